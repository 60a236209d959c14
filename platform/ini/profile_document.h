#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// The text of one INI file, parsed with the rules of the Windows profile-string functions:
// section and key names are not case-sensitive, blanks round names and values do not count, a
// value loses one pair of surrounding quotes when read, and only the first section of a name
// and the first key of a name within it count. Every line the parser does not understand
// (comments, blank lines, entries before the first section, lines without "=") is kept as it
// is, so a write changes nothing but the entry it writes.
//
// Bytes pass through: a line is decoded as UTF-8 when it is valid UTF-8 and as Latin-1
// otherwise, so files written on Windows read as they were written and lines this program does
// not write keep their exact bytes. What this program writes is UTF-8.
class ProfileDocument
{
public:
    // Reads CRLF and LF line ends alike. A lone CR does not end a line (nor does it for the
    // Windows profile functions): it stays part of the line's text.
    static ProfileDocument parse(QByteArrayView bytes);

    // The value of `key` in `section`, trimmed and unquoted; nothing when either is missing.
    std::optional<QString> value(QStringView section, QStringView key) const;

    // Replaces the value of the first `key` of the first `section` in place, or adds the key
    // after the last entry of that section, or adds the section at the end. Returns false, and
    // changes nothing, for text that cannot be stored on one line: a line break anywhere, an
    // empty name, "=" in a key, "]" in a section name.
    bool setValue(const QString &section, const QString &key, const QString &value);

    // The file's bytes, every line ending in CRLF.
    QByteArray toBytes() const;

private:
    struct Section
    {
        QByteArray header; // the "[name]" line as read; empty for the lines before any section
        std::vector<QByteArray> lines;
        QHash<QString, int> keys; // case-folded key name -> index into lines (first wins)
        int lastEntry = -1;       // index of the last key line, -1 when there is none
        int lastNonBlank = -1;    // index of the last line with something on it
    };

    void addLine(Section &section, QByteArray line);
    Section *findSection(QStringView name);
    const Section *findSection(QStringView name) const;

    std::vector<Section> m_sections;    // m_sections[0] holds the lines before the first header
    QHash<QString, int> m_sectionIndex; // case-folded name -> first section of that name
    bool m_bom = false;                 // a UTF-8 byte-order mark, kept when written back
};
