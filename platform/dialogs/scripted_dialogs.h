#pragma once

#include "platform/dialogs/dialogs.h"

#include <deque>
#include <vector>

// A dialog provider for tests: records every request and answers from a script, in order.
// When the script for a kind runs dry it answers as if the user cancelled (the box's escape
// answer, or nothing) and counts the request in `unscripted()`.
class ScriptedDialogs : public Dialogs
{
public:
    void answerMessage(MessageAnswer answer) { m_messageAnswers.push_back(answer); }
    void answerFile(std::optional<QString> path) { m_fileAnswers.push_back(std::move(path)); }
    void answerColor(std::optional<QColor> color) { m_colorAnswers.push_back(color); }
    void answerFont(std::optional<QFont> font) { m_fontAnswers.push_back(std::move(font)); }
    // The custom colours a confirmed colour answer leaves (otherwise the request's are kept).
    void answerCustomColors(QList<QColor> colors) { m_customAnswer = std::move(colors); }

    MessageAnswer message(const MessageRequest &request) override;
    std::optional<QString> file(const FileDialogRequest &request) override;
    std::optional<QColor> color(const ColorDialogRequest &request) override;
    std::optional<QFont> font(const FontDialogRequest &request) override;
    QList<QColor> customColors() const override { return m_customColors; }

    const std::vector<MessageRequest> &messages() const { return m_messages; }
    const std::vector<FileDialogRequest> &fileRequests() const { return m_files; }
    const std::vector<ColorDialogRequest> &colorRequests() const { return m_colors; }
    const std::vector<FontDialogRequest> &fontRequests() const { return m_fonts; }
    int unscripted() const { return m_unscripted; }

private:
    std::deque<MessageAnswer> m_messageAnswers;
    std::deque<std::optional<QString>> m_fileAnswers;
    std::deque<std::optional<QColor>> m_colorAnswers;
    std::deque<std::optional<QFont>> m_fontAnswers;
    std::vector<MessageRequest> m_messages;
    std::vector<FileDialogRequest> m_files;
    std::vector<ColorDialogRequest> m_colors;
    std::vector<FontDialogRequest> m_fonts;
    int m_unscripted = 0;
    std::optional<QList<QColor>> m_customAnswer;
    QList<QColor> m_customColors;
};
