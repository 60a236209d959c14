/*
 * Pairs each way of saving text with what makes its bytes: an encoding name with a function from
 * text to bytes, and a line-end name with its characters. withLineEnds builds the text from lines,
 * and an encoding turns that text into a file's contents.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The ways a text editor may save a settings or data file: its encodings and line ends.

struct TextEncoding
{
    const char *name;
    QByteArray (*encode)(const QString &text);
};

inline QByteArray utf16LeWithMark(const QString &text)
{
    // Each UTF-16 code unit goes out low byte first; a character beyond 16 bits is already two
    // surrogate units in the QString and goes out as both.
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

inline QByteArray utf16BeWithMark(const QString &text)
{
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return bytes;
}

inline const TextEncoding TextEncodings[] = {
    {"UTF-8", [](const QString &text) { return text.toUtf8(); }},
    {"UTF-8 with a byte-order mark",
     [](const QString &text) { return QByteArray("\xEF\xBB\xBF") + text.toUtf8(); }},
    {"UTF-16LE with a byte-order mark", utf16LeWithMark},
    {"UTF-16BE with a byte-order mark", utf16BeWithMark},
};

struct LineEnd
{
    const char *name;
    const char *end;
};

inline const LineEnd LineEnds[] = {{"LF", "\n"}, {"CRLF", "\r\n"}, {"CR", "\r"}};

// Every line followed by `end`.
inline QString withLineEnds(const QStringList &lines, const LineEnd &end)
{
    // The last line gets an end too, so {"a","b"} with CRLF gives "a\r\nb\r\n".
    return lines.join(QLatin1String(end.end)) + QLatin1String(end.end);
}
