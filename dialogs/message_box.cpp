/*
 * Routes msg_Box, input_box and File_Link through whichever MessageBoxes messageBoxes() returns.
 * That is the provider a ScopedMessageBoxes installed, or else a single function-static
 * BalloonMessageBoxes that shows the real modal forms. ScriptedMessageBoxes stands in for tests:
 * it records each request and replays queued answers in order.
 */
#include "dialogs/message_box.h"

#include "dialogs/box_flags.h"
#include "dialogs/input_box_form.h"
#include "dialogs/link_dialog_form.h"
#include "dialogs/message_box_form.h"

namespace {

class BalloonMessageBoxes : public MessageBoxes
{
public:
    // Each box is a fresh form on the stack: prepare lays it out, exec blocks until it closes, and
    // the answer is read from the form afterwards rather than from exec's return value.
    std::int16_t msgBox(const MsgBoxRequest &request) override
    {
        MessageBoxForm form;
        form.prepare(request);
        form.exec();
        return form.result();
    }

    InputBoxResult inputBox(const InputBoxRequest &request) override
    {
        InputBoxForm form;
        form.prepare(request);
        form.exec();
        return form.result();
    }

    LinkResult fileLink(const LinkRequest &request) override
    {
        LinkDialogForm form;
        form.prepare(request);
        form.exec();
        return form.result();
    }
};

template<class Answer, class Request>
Answer nextAnswer(std::deque<Answer> &answers, std::vector<Request> &requests,
                  const Request &request, int &unscripted)
{
    // The request is recorded before the script is checked, so the record stays complete when
    // answers run out; an exhausted script gives a value-initialized Answer.
    requests.push_back(request);
    if (answers.empty()) {
        ++unscripted;
        return {};
    }
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

// Null means no provider is installed, and the balloon boxes answer.
MessageBoxes *installedBoxes = nullptr;

MessageBoxes &balloonBoxes()
{
    static BalloonMessageBoxes instance;
    return instance;
}

} // namespace

std::int16_t msg_Box(const QString &mPrompt, std::int32_t mFlags, const QString &mCaption,
                     bool NoPointer, const QString &CheckboxTxt, const QString &Btn1,
                     const QString &Btn2, const QString &Btn3, OleColor mColor, float X, float Y,
                     std::int16_t Intensity, std::int32_t iWidth, std::int32_t iFontSize)
{
    const MsgBoxRequest request{mPrompt, mFlags,    mCaption, NoPointer, CheckboxTxt,
                                Btn1,    Btn2,      Btn3,     mColor,    X,
                                Y,       Intensity, iWidth,   iFontSize};
    return messageBoxes().msgBox(request);
}

InputBoxResult input_box(const QString &mPrompt, std::int32_t mFlags, const QString &mCaption,
                         const QString &DefaultText, bool NoPointer, const QString &CheckboxTxt,
                         OleColor mColor, float X, float Y, std::int16_t Intensity)
{
    return messageBoxes().inputBox(
        {mPrompt, mFlags, mCaption, DefaultText, NoPointer, CheckboxTxt, mColor, X, Y, Intensity});
}

LinkResult File_Link(const QString &mPrompt, std::int32_t mFlags, const QString &mCaption,
                     const QString &DefaultText, bool NoPointer, OleColor mColor, float X, float Y,
                     std::int16_t Intensity)
{
    return messageBoxes().fileLink(
        {mPrompt, mFlags, mCaption, DefaultText, NoPointer, mColor, X, Y, Intensity});
}

MessageBoxes &messageBoxes()
{
    return installedBoxes ? *installedBoxes : balloonBoxes();
}

// Scopes must end in reverse order of creation, because each destructor puts back the pointer it
// saw. Ending an outer scope first would leave the inner scope's provider installed after that
// scope is gone.
ScopedMessageBoxes::ScopedMessageBoxes(MessageBoxes &provider)
    : m_previous(installedBoxes)
{
    installedBoxes = &provider;
}

ScopedMessageBoxes::~ScopedMessageBoxes()
{
    installedBoxes = m_previous;
}

std::int16_t ScriptedMessageBoxes::msgBox(const MsgBoxRequest &request)
{
    m_requests.push_back(request);
    if (m_answers.empty()) {
        ++m_unscripted;
        // Unlike the other two, an exhausted message-box script answers as an unattended box
        // would, rather than with a value-initialized result.
        return unattendedAnswer(request.mFlags, request.Btn1, request.Btn2, request.Btn3);
    }
    const std::int16_t result = m_answers.front();
    m_answers.pop_front();
    return result;
}

InputBoxResult ScriptedMessageBoxes::inputBox(const InputBoxRequest &request)
{
    return nextAnswer(m_inputAnswers, m_inputRequests, request, m_unscripted);
}

LinkResult ScriptedMessageBoxes::fileLink(const LinkRequest &request)
{
    return nextAnswer(m_linkAnswers, m_linkRequests, request, m_unscripted);
}

std::int16_t unattendedAnswer(std::int32_t flags, const QString &btn1, const QString &btn2,
                              const QString &btn3)
{
    const ButtonSet set = buttonSetFor(flags, btn1, btn2, btn3);
    if (set.hasCancel) {
        return AnswerCancel;
    }
    // defaultButtonForFlags gives 1 to 3, or 0 for none; slot -1 then matches no button and the
    // first button answers. Example: flags 4 | 0x100 has no Cancel and default 2, so the button in
    // slot 1 answers.
    const int slot = defaultButtonForFlags(flags) - 1;
    for (const BoxButton &button : set.buttons) {
        if (button.slot == slot) {
            return button.number;
        }
    }
    return set.buttons.front().number;
}
