#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>

#include <cstring>
#include <optional>

// The syntax of settings and data files, read as the Windows profile-string functions read
// them. Everything that reads such a file walks it through here, so the rules exist once:
// - a file saved as UTF-16 (little- or big-endian) with a byte-order mark is decoded to text
//   first, and a file whose lines end in CR alone (no LF anywhere) has those CRs read as line
//   ends (decodeProfileText); otherwise lines end in LF, a CR before it dropped, and a lone CR
//   is part of its line;
// - a line "[name]" (blanks round it, anything after "]") starts a section; a line "name=value"
//   with a name that is not empty is an entry; a line starting with ";", a blank line and any
//   other line are passed over;
// - names are trimmed and compared case-folded; values are trimmed and lose one pair of
//   matching quotes (profileValue); bytes are UTF-8 where valid, Latin-1 otherwise
//   (profileString);
// - only the first section of a name and the first key of a name within it count.

// Whether every byte is 7-bit ASCII (names of that kind fold without a decoder).
bool isAscii(QByteArrayView bytes);

// How a file's bytes hold its text: 8-bit (UTF-8 where valid, Latin-1 otherwise, with or
// without a UTF-8 byte-order mark), or UTF-16 with a byte-order mark.
enum class ProfileEncoding { EightBit, Utf16LE, Utf16BE };

struct DecodedProfileText
{
    // The bytes to walk when they differ from the file's own: UTF-16 as UTF-8 (its byte-order
    // mark as UTF-8's), and CR-only line ends as LF. Nothing for every other file, which is
    // walked as it is. The walk passes over one UTF-8 mark at the start (profileTextStart); a
    // U+FEFF after it is text, in every encoding.
    std::optional<QByteArray> text;
    ProfileEncoding encoding = ProfileEncoding::EightBit;
    // False when the bytes are not the text of their encoding: UTF-16 that does not decode
    // (an odd number of bytes, a lone surrogate) or that holds a NUL character (UTF-32 has the
    // same mark), or 8-bit text holding a NUL byte (UTF-16 without a mark, or no text at all).
    // The walk still reads what it can, but text written back would not be the file's text.
    bool decodable = true;
};

DecodedProfileText decodeProfileText(QByteArrayView bytes);

// decodeProfileText(bytes).text.
std::optional<QByteArray> decodedProfileText(QByteArrayView bytes);

// `text` (UTF-8 as the walk reads it, with the file's mark) in `encoding`, every character
// kept: the mark becomes the encoding's own, and a UTF-16 text without one is given one.
QByteArray encodedProfileText(QByteArrayView text, ProfileEncoding encoding);

// Where the walk starts: past a UTF-8 byte-order mark.
qsizetype profileTextStart(QByteArrayView text);

enum class ProfileLineKind { Other, Header, Entry };

struct ProfileLine
{
    ProfileLineKind kind = ProfileLineKind::Other;
    QByteArrayView name;  // section or key name, trimmed
    QByteArrayView value; // the raw text after "=", untrimmed
};

// One line, without its line end.
ProfileLine parseProfileLine(QByteArrayView line);

// The line starting at `offset`: its bytes without the line end, and where the next one starts.
struct ProfileTextLine
{
    QByteArrayView text;
    qsizetype next = 0;
};

inline ProfileTextLine profileLineAt(QByteArrayView text, qsizetype offset)
{
    const char *start = text.data() + offset;
    const size_t left = size_t(text.size() - offset);
    const char *newline = static_cast<const char *>(std::memchr(start, '\n', left));
    const size_t length = newline ? size_t(newline - start) : left;
    QByteArrayView line(start, qsizetype(length));
    if (line.endsWith('\r')) {
        line.chop(1);
    }
    return {line, newline ? offset + qsizetype(length) + 1 : text.size()};
}

// Calls visit(offset, line) for every line from `from` on, in file order.
template<class Visit>
void forEachProfileLine(QByteArrayView text, qsizetype from, Visit visit)
{
    for (qsizetype offset = from; offset < text.size();) {
        const ProfileTextLine line = profileLineAt(text, offset);
        visit(offset, line.text);
        offset = line.next;
    }
}

// A value as read: trimmed and without one pair of matching quotes round it.
QByteArrayView profileValue(QByteArrayView raw);

// Bytes as text: UTF-8 when they are valid UTF-8, Latin-1 otherwise.
QString profileString(QByteArrayView bytes);

// A name as the rules compare it: case-folded.
QString foldedProfileName(QByteArrayView name);

// Whether `name` is `folded` (lower case) once folded.
bool profileNameIs(QByteArrayView name, QLatin1StringView folded);

// Calls visit(name, value) for every entry of the first section named `section` (lower case),
// in file order, the value read with profileValue. `text` is what decodedProfileText gave, or
// the file's bytes when it gave nothing. One pass over the bytes, where a lookup per key would
// cost a search each.
template<class Visit>
void forEachProfileEntry(QByteArrayView text, QLatin1StringView section, Visit visit)
{
    bool inSection = false;
    for (qsizetype offset = profileTextStart(text); offset < text.size();) {
        const ProfileTextLine line = profileLineAt(text, offset);
        offset = line.next;
        const ProfileLine parsed = parseProfileLine(line.text);
        if (parsed.kind == ProfileLineKind::Header) {
            if (inSection) {
                return; // only the first section of the name counts
            }
            inSection = profileNameIs(parsed.name, section);
        } else if (parsed.kind == ProfileLineKind::Entry && inSection) {
            visit(parsed.name, profileValue(parsed.value));
        }
    }
}
