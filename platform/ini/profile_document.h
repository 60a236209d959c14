#pragma once

#include "platform/ini/profile_syntax.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

// The text of one INI file, parsed with the rules of the Windows profile-string functions
// (profile_syntax.h, whose walk it is built on): section and key names are not case-sensitive,
// blanks round names and values do not count, a value loses one pair of surrounding quotes when
// read, and only the first section of a name and the first key of a name within it count. Every
// line the parser does not understand (comments, blank lines, entries before the first section,
// lines without "=") is kept as it is, so a write changes nothing but the entry it writes.
//
// Bytes pass through: a line is decoded as UTF-8 when it is valid UTF-8 and as Latin-1
// otherwise, so files written on Windows read as they were written and lines this program does
// not write keep their exact bytes. A file read as UTF-16 is written back in the same UTF-16
// with its byte-order mark, every other file as 8-bit text (what this program writes is UTF-8);
// every line ends in CRLF.
//
// Settings and data files come from outside, so the parsed form stays small whatever the
// content: the text is kept as read and indexed by offsets (8 bytes per section header and per
// entry, nothing per other line), so a parse needs at most about 7 times the file's size. What
// is written after parsing is kept beside the text.
class ProfileDocument
{
public:
    // Reads CRLF and LF line ends alike, and CR alone in a file without LF; a lone CR among LF
    // line ends stays part of its line's text. UTF-16 (either byte order) with a byte-order mark
    // is decoded first.
    // Files over 4 GB are not supported (offsets are 32-bit); callers cap the size long
    // before.
    static ProfileDocument parse(QByteArrayView bytes) { return fromBytes(bytes.toByteArray()); }
    // The same for bytes the caller hands over: they are shared, not copied.
    static ProfileDocument fromBytes(QByteArray bytes);

    // The value of `key` in `section`, trimmed and unquoted; nothing when either is missing.
    std::optional<QString> value(QStringView section, QStringView key) const;

    // Replaces the value of the first `key` of the first `section` in place, or adds the key
    // after the last entry of that section, or adds the section at the end. Returns false, and
    // changes nothing, for text that cannot be stored on one line: a line break anywhere, an
    // empty name, "=" in a key, "]" in a section name.
    bool setValue(const QString &section, const QString &key, const QString &value);

    // The file's bytes, every line ending in CRLF, in the encoding the text was read in.
    QByteArray toBytes() const;

    // False when the bytes read were not text the parser can decode (see DecodedProfileText):
    // values read as far as they go, but toBytes() would not give the file's own text back.
    bool isDecodable() const { return m_decodable; }

private:
    // A section of the text as read, from the start of its header line (the start of the text
    // for the lines before any header) to the start of the next header line. Sections added by
    // setValue have no text: both offsets are NoText.
    struct Section
    {
        quint32 begin = 0;
        quint32 end = 0;
    };
    // A hashed name and what it leads to: a section index, or a line's offset for a key. Slots
    // are sorted by hash, then by target, so the first match that verifies is the first of its
    // name.
    struct Slot
    {
        quint32 hash = 0;
        quint32 target = 0;
        bool operator<(const Slot &other) const
        {
            return hash != other.hash ? hash < other.hash : target < other.target;
        }
    };
    // Lines added to a section, written before the line at `before` (the first of the blank
    // lines that end the section, or the section's end), so the blank lines that separate it
    // from the next section stay where they are.
    struct Appendix
    {
        quint32 before = 0;
        std::vector<QByteArray> lines;
    };
    static constexpr quint32 NoText = 0xFFFFFFFFu;

    bool hasHeader(quint32 section) const { return section > 0; }
    quint32 bodyBegin(quint32 section) const;
    std::optional<quint32> findSection(const QString &folded) const;
    std::optional<quint32> findKeyLine(quint32 section, const QString &folded) const;
    const QByteArray *findAddedLine(quint32 section, const QString &folded) const;
    quint32 insertionPoint(quint32 section) const;

    QByteArray m_text; // as walked: UTF-16 decoded to UTF-8, CR-only line ends as LF
    ProfileEncoding m_encoding = ProfileEncoding::EightBit;
    bool m_decodable = true;
    quint32 m_start = 0; // past the file's byte-order mark (as UTF-8's), written back with it
    std::vector<Section> m_sections; // [0] holds the lines before the first header
    std::vector<Slot> m_sectionSlots;
    std::vector<Slot> m_keySlots; // hash of (section, key) -> offset of the entry's line

    std::unordered_map<quint32, QByteArray> m_replaced;     // line offset -> the line written
    std::unordered_map<quint32, Appendix> m_appended;       // section -> lines added to it
    std::unordered_map<quint32, QByteArray> m_addedHeaders; // section -> header line
    QHash<QString, quint32> m_addedSections;                // folded name -> section
    QHash<QString, quint32> m_addedKeys; // section, NUL, folded key -> index in its appendix
};
