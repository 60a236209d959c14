#pragma once

#include "dialogs/input_box.h"
#include "dialogs/link_dialog.h"
#include "dialogs/message_box_request.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <vector>

// The balloon message box, the program's own modal box. msg_Box shows a box and waits until a
// button answers; it returns the button's number (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore,
// 6 Yes, 7 No, or 1 to 3 for the custom set 6), plus 100 when the box's check box was ticked.
//
//   mFlags & 7:     0 or 7 "OK"; 1 "OK" "Cancel"; 2 "Abort" "Retry" "Ignore"; 3 "Yes" "No"
//                   "Cancel"; 4 "Yes" "No"; 5 "Retry" "Cancel"; 6 Btn1, Btn2, Btn3 (each only
//                   when not empty; none at all gives one "OK")
//   mFlags & 0x70:  the icon: 0x10 error, 0x20 question, 0x30 warning, 0x40 information,
//                   0x50 people, 0x60 keys, 0x70 magnifier; 0 none
//   mFlags & 0x300: the default button, which has the focus: 0 the first, 0x100 the second,
//                   0x200 the third, 0x300 none
//
// The box's pointer aims at (X, Y) in screen pixels, or at the mouse pointer when X or Y is 0;
// NoPointer centres the box without a pointer. Escape and closing the window answer 2 where the
// set has "Cancel" and do nothing otherwise. An iWidth that leaves the message no room (a
// negative one, or under about 580 twips) throws ControlError(380) before anything shows.
//
// Tests answer boxes without a person by installing a ScriptedMessageBoxes with
// ScopedMessageBoxes: no window is shown and the request is recorded.
std::int16_t msg_Box(const QString &mPrompt, std::int32_t mFlags = 0, const QString &mCaption = {},
                     bool NoPointer = false, const QString &CheckboxTxt = {},
                     const QString &Btn1 = {}, const QString &Btn2 = {}, const QString &Btn3 = {},
                     OleColor mColor = 0, float X = 0, float Y = 0, std::int16_t Intensity = 0,
                     std::int32_t iWidth = 0, std::int32_t iFontSize = 0);

// What stands behind msg_Box, input_box and File_Link: the real balloon boxes unless a test
// installed others.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    virtual std::int16_t msgBox(const MsgBoxRequest &request) = 0;
    virtual InputBoxResult inputBox(const InputBoxRequest &request) = 0;
    virtual LinkResult fileLink(const LinkRequest &request) = 0;
};

MessageBoxes &messageBoxes();

// Installs `provider` for its lifetime and puts the previous one back afterwards.
class ScopedMessageBoxes
{
public:
    explicit ScopedMessageBoxes(MessageBoxes &provider);
    ~ScopedMessageBoxes();
    ScopedMessageBoxes(const ScopedMessageBoxes &) = delete;
    ScopedMessageBoxes &operator=(const ScopedMessageBoxes &) = delete;

private:
    MessageBoxes *m_previous;
};

// Answers boxes from a script, in order, and records every request. When the script runs dry a
// message box answers as if closed with Escape where it can be (2 for a set with "Cancel"), else
// with its default button's number (the first button's when it has none); an input box or a
// link dialog answers Cancel. Each of these counts in unscripted().
class ScriptedMessageBoxes : public MessageBoxes
{
public:
    void answer(std::int16_t result) { m_answers.push_back(result); }
    void answerInput(InputBoxResult result) { m_inputAnswers.push_back(std::move(result)); }
    void answerLink(LinkResult result) { m_linkAnswers.push_back(std::move(result)); }

    std::int16_t msgBox(const MsgBoxRequest &request) override;
    InputBoxResult inputBox(const InputBoxRequest &request) override;
    LinkResult fileLink(const LinkRequest &request) override;

    const std::vector<MsgBoxRequest> &requests() const { return m_requests; }
    const std::vector<InputBoxRequest> &inputRequests() const { return m_inputRequests; }
    const std::vector<LinkRequest> &linkRequests() const { return m_linkRequests; }
    int unscripted() const { return m_unscripted; }

private:
    std::deque<std::int16_t> m_answers;
    std::deque<InputBoxResult> m_inputAnswers;
    std::deque<LinkResult> m_linkAnswers;
    std::vector<MsgBoxRequest> m_requests;
    std::vector<InputBoxRequest> m_inputRequests;
    std::vector<LinkRequest> m_linkRequests;
    int m_unscripted = 0;
};

// The answer a box of `flags` (with the custom captions) gives when nobody presses a button:
// 2 where it has "Cancel", else its default button's number, else its first button's.
std::int16_t unattendedAnswer(std::int32_t flags, const QString &btn1 = {},
                              const QString &btn2 = {}, const QString &btn3 = {});
