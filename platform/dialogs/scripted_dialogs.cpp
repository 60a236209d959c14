/*
 * Each call records its request first and then takes the next answer from that kind's own queue.
 * An empty queue leaves the cancel default in place (the escape answer or nothing) and increments
 * the shared unscripted count. A scripted nullopt counts as a scripted cancel, not an unscripted
 * one.
 */
#include "platform/dialogs/scripted_dialogs.h"

namespace {

// Moves the next scripted answer into `answer`; false when the script has run dry.
template<typename T>
bool takeAnswer(std::deque<T> &script, T &answer)
{
    if (script.empty()) {
        return false;
    }
    answer = script.front();
    script.pop_front();
    return true;
}

} // namespace

MessageAnswer ScriptedDialogs::message(const MessageRequest &request)
{
    m_messages.push_back(request);
    // Set before takeAnswer so that a dry script returns the escape answer; a YesNo box answers
    // No.
    MessageAnswer answer = escapeAnswer(request.buttons);
    if (!takeAnswer(m_messageAnswers, answer)) {
        ++m_unscripted;
    }
    return answer;
}

std::optional<QString> ScriptedDialogs::file(const FileDialogRequest &request)
{
    m_files.push_back(request);
    std::optional<QString> answer;
    if (!takeAnswer(m_fileAnswers, answer)) {
        ++m_unscripted;
    }
    return answer;
}

std::optional<QColor> ScriptedDialogs::color(const ColorDialogRequest &request)
{
    m_colors.push_back(request);
    std::optional<QColor> answer;
    if (!takeAnswer(m_colorAnswers, answer)) {
        ++m_unscripted;
    }
    // Only a confirmed colour changes customColors. It takes the answerCustomColors list if one
    // was set, which lasts for every later call, and otherwise the request's list, even an empty
    // one.
    if (answer) {
        m_customColors = m_customAnswer ? *m_customAnswer : request.customColors;
    }
    return answer;
}

std::optional<QFont> ScriptedDialogs::font(const FontDialogRequest &request)
{
    m_fonts.push_back(request);
    std::optional<QFont> answer;
    if (!takeAnswer(m_fontAnswers, answer)) {
        ++m_unscripted;
    }
    return answer;
}
