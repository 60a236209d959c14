/*
 * Indexes one INI text by offsets and keeps every edit beside the text rather than in it.
 * fromBytes walks the lines twice: first to count headers and entries, then to record each
 * section's byte range and a hashed slot for every header and entry. It then sorts the slots so
 * that a lookup can start at the first slot of a hash and confirm each candidate by folding the
 * name on the line itself. setValue records an edit in one of three places: m_replaced for a
 * rewritten line, m_appended and m_addedKeys for new keys, and m_addedHeaders and m_addedSections
 * for new sections. value consults the same maps, and toBytes merges the text with them section by
 * section.
 */
#include "platform/ini/profile_document.h"

#include "platform/ini/profile_syntax.h"

#include <algorithm>

namespace {

// toBytes writes this mark back when m_start is past 0, since the sections start after the mark
// and never copy it.
const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// The document's own lines are read by offset: its text is never larger than 4 GB.
struct Line
{
    QByteArrayView text;
    quint32 next = 0;
};

// Narrows the next offset to 32 bits, which holds because the text is under 4 GB.
Line lineAt(const QByteArray &text, quint32 offset)
{
    const ProfileTextLine line = profileLineAt(text, offset);
    return {line.text, quint32(line.next)};
}

QString foldedName(QStringView name)
{
    return name.trimmed().toString().toCaseFolded();
}

// Names are hashed over the UTF-8 of their case-folded text, so that the parser can hash a
// plain ASCII name (nearly every name) straight from its bytes without building a string.
quint32 foldedHash(const QString &folded, size_t seed)
{
    // Must give the same number as nameHash for the same name, or lookups built from fromBytes'
    // slots would miss.
    return quint32(qHash(folded.toUtf8(), seed));
}

// Folding an ASCII name only lower-cases it, so the lowered bytes equal the UTF-8 of its folded
// text; "Name" is hashed as "name". A name over 64 bytes, or one with any byte of 0x80 or above,
// takes the decoding path instead. For keys the seed is the section index, so the same key in two
// sections usually hashes apart.
quint32 nameHash(QByteArrayView name, size_t seed)
{
    char lower[64];
    if (name.size() > qsizetype(sizeof lower)) {
        return foldedHash(foldedProfileName(name), seed);
    }
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c & 0x80) {
            return foldedHash(foldedProfileName(name), seed);
        }
        lower[i] = c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
    }
    return quint32(qHash(QByteArrayView(lower, name.size()), seed));
}

// setValue refuses CR, LF or NUL anywhere, checked before trimming, so a trailing newline is
// refused too.
bool holdsLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) ||
           text.contains(QChar(0));
}

// Writes no blanks round "=" and stores the value as UTF-8 as given; the caller chooses the name's
// spelling.
QByteArray entryLine(QByteArrayView name, const QString &value)
{
    return name.toByteArray() + '=' + value.toUtf8();
}

} // namespace

ProfileDocument ProfileDocument::fromBytes(QByteArray bytes)
{
    ProfileDocument document;
    DecodedProfileText decoded = decodeProfileText(bytes);
    document.m_encoding = decoded.encoding;
    document.m_decodable = decoded.decodable;
    // With no rewritten text, the caller's bytes are moved in rather than copied.
    document.m_text = decoded.text ? std::move(*decoded.text) : std::move(bytes);
    document.m_start = quint32(profileTextStart(document.m_text));
    // Counted first so that every table is allocated once at its exact size.
    size_t headers = 0;
    size_t entries = 0;
    forEachProfileLine(document.m_text, document.m_start, [&](qsizetype, QByteArrayView line) {
        const ProfileLineKind kind = parseProfileLine(line).kind;
        headers += kind == ProfileLineKind::Header;
        entries += kind == ProfileLineKind::Entry;
    });
    document.m_sections.reserve(headers + 1);
    document.m_sectionSlots.reserve(headers);
    document.m_keySlots.reserve(entries);

    // Section 0 holds the lines before the first header; when a header is the first line, its
    // range stays empty.
    document.m_sections.push_back({document.m_start, document.m_start});
    forEachProfileLine(document.m_text, document.m_start, [&](qsizetype at, QByteArrayView line) {
        const quint32 offset = quint32(at);
        const ProfileLine parsed = parseProfileLine(line);
        const quint32 section = quint32(document.m_sections.size() - 1);
        if (parsed.kind == ProfileLineKind::Header) {
            // A header closes the previous section at its own offset.
            document.m_sections.back().end = offset;
            document.m_sections.push_back({offset, offset});
            document.m_sectionSlots.push_back({nameHash(parsed.name, 0), section + 1});
        } else if (parsed.kind == ProfileLineKind::Entry) {
            document.m_keySlots.push_back({nameHash(parsed.name, section), offset});
        }
    });
    // The last section runs to the end of the text.
    document.m_sections.back().end = quint32(document.m_text.size());
    // Sorting by hash, then target, puts the lower section index or earlier offset first among
    // equal hashes, so the first section or key of a name wins.
    std::sort(document.m_sectionSlots.begin(), document.m_sectionSlots.end());
    std::sort(document.m_keySlots.begin(), document.m_keySlots.end());
    return document;
}

quint32 ProfileDocument::bodyBegin(quint32 section) const
{
    const quint32 begin = m_sections[section].begin;
    return hasHeader(section) ? lineAt(m_text, begin).next : begin;
}

// Hashes can collide, so each candidate header is parsed again and its folded name compared. Added
// sections are searched only when the file holds none of the name.
std::optional<quint32> ProfileDocument::findSection(const QString &folded) const
{
    const quint32 hash = foldedHash(folded, 0);
    auto slot = std::lower_bound(m_sectionSlots.begin(), m_sectionSlots.end(), Slot{hash, 0});
    for (; slot != m_sectionSlots.end() && slot->hash == hash; ++slot) {
        const Line header = lineAt(m_text, m_sections[slot->target].begin);
        if (foldedProfileName(parseProfileLine(header.text).name) == folded) {
            return slot->target;
        }
    }
    const auto added = m_addedSections.constFind(folded);
    if (added != m_addedSections.constEnd()) {
        return *added;
    }
    return std::nullopt;
}

std::optional<quint32> ProfileDocument::findKeyLine(quint32 section, const QString &folded) const
{
    const Section &range = m_sections[section];
    // A section added by setValue has no lines in the text.
    if (range.begin == NoText) {
        return std::nullopt;
    }
    const quint32 hash = foldedHash(folded, section);
    auto slot = std::lower_bound(m_keySlots.begin(), m_keySlots.end(), Slot{hash, 0});
    for (; slot != m_keySlots.end() && slot->hash == hash; ++slot) {
        // Key hashes of other sections can coincide with this one's, so only offsets inside this
        // section's range are accepted.
        if (slot->target < range.begin || slot->target >= range.end) {
            continue;
        }
        const Line line = lineAt(m_text, slot->target);
        if (foldedProfileName(parseProfileLine(line.text).name) == folded) {
            return slot->target;
        }
    }
    return std::nullopt;
}

const QByteArray *ProfileDocument::findAddedLine(quint32 section, const QString &folded) const
{
    const auto index = m_addedKeys.constFind(QString::number(section) + QChar(0) + folded);
    if (index == m_addedKeys.constEnd()) {
        return nullptr;
    }
    return &m_appended.at(section).lines[*index];
}

// Returns the offset just past the last non-blank line of the body; comment lines count as
// non-blank. For "[s]\na=1\n\n[t]" the body starts at 4, "a=1" ends at 8 and the section at 9, so
// 8 is returned and added keys land before the blank line.
quint32 ProfileDocument::insertionPoint(quint32 section) const
{
    const Section &range = m_sections[section];
    if (range.begin == NoText) {
        return NoText;
    }
    quint32 point = bodyBegin(section);
    for (quint32 offset = point; offset < range.end;) {
        const Line line = lineAt(m_text, offset);
        offset = line.next;
        if (!line.text.trimmed().isEmpty()) {
            point = offset;
        }
    }
    return point;
}

std::optional<QString> ProfileDocument::value(QStringView section, QStringView key) const
{
    const std::optional<quint32> found = findSection(foldedName(section));
    if (!found) {
        return std::nullopt;
    }
    const QString foldedKey = foldedName(key);
    QByteArrayView line;
    if (const std::optional<quint32> offset = findKeyLine(*found, foldedKey)) {
        // A line already rewritten is read from m_replaced, not from the text.
        const auto replaced = m_replaced.find(*offset);
        line = replaced != m_replaced.end() ? QByteArrayView(replaced->second)
                                            : lineAt(m_text, *offset).text;
    } else if (const QByteArray *added = findAddedLine(*found, foldedKey)) {
        line = *added;
    } else {
        return std::nullopt;
    }
    return profileString(profileValue(parseProfileLine(line).value));
}

bool ProfileDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    if (holdsLineBreak(section) || holdsLineBreak(key) || holdsLineBreak(value) ||
        sectionName.isEmpty() || sectionName.contains(QLatin1Char(']')) || keyName.isEmpty() ||
        keyName.contains(QLatin1Char('=')) || keyName.startsWith(QLatin1Char(';')) ||
        keyName.startsWith(QLatin1Char('['))) {
        return false;
    }
    const QString foldedSection = sectionName.toCaseFolded();
    std::optional<quint32> target = findSection(foldedSection);
    if (!target) {
        // A new section gets the next index after all existing ones; NoText marks it as having no
        // text.
        target = quint32(m_sections.size());
        m_sections.push_back({NoText, NoText});
        m_addedHeaders.emplace(*target, '[' + sectionName.toUtf8() + ']');
        m_addedSections.insert(foldedSection, *target);
    }
    // An existing key keeps the spelling it has in the file.
    const QString foldedKey = keyName.toCaseFolded();
    if (const std::optional<quint32> offset = findKeyLine(*target, foldedKey)) {
        const auto replaced = m_replaced.find(*offset);
        const QByteArrayView line = replaced != m_replaced.end() ? QByteArrayView(replaced->second)
                                                                 : lineAt(m_text, *offset).text;
        // The name is taken from the current line, rewritten or not, so the key keeps its spelling
        // in the file.
        m_replaced[*offset] = entryLine(parseProfileLine(line).name, value);
        return true;
    }
    const QString addedKey = QString::number(*target) + QChar(0) + foldedKey;
    // before is fixed when the section's first key is added; the text never changes, so the offset
    // stays valid.
    auto [appendix, created] = m_appended.try_emplace(*target);
    if (created) {
        appendix->second.before = insertionPoint(*target);
    }
    std::vector<QByteArray> &lines = appendix->second.lines;
    const auto existing = m_addedKeys.constFind(addedKey);
    // A key added earlier is rewritten in place, keeping the spelling of its first write.
    if (existing != m_addedKeys.constEnd()) {
        QByteArray &line = lines[*existing];
        line = entryLine(parseProfileLine(line).name, value);
        return true;
    }
    lines.push_back(entryLine(keyName.toUtf8(), value));
    m_addedKeys.insert(addedKey, quint32(lines.size() - 1));
    return true;
}

QByteArray ProfileDocument::toBytes() const
{
    QByteArray bytes;
    // A quarter extra allows for CR before each LF and for added lines; growth past it still
    // works.
    bytes.reserve(m_text.size() + m_text.size() / 4 + 64);
    if (m_start > 0) {
        bytes += Utf8Bom;
    }
    const auto writeLine = [&bytes](QByteArrayView line) {
        bytes += line;
        bytes += "\r\n";
    };
    for (quint32 section = 0; section < m_sections.size(); ++section) {
        const Section &range = m_sections[section];
        const auto appendix = m_appended.find(section);
        const Appendix *added = appendix == m_appended.end() ? nullptr : &appendix->second;
        const auto writeAdded = [&] {
            for (const QByteArray &line : added->lines) {
                writeLine(line);
            }
        };
        if (range.begin == NoText) {
            // Added sections follow every section of the text, in the order setValue created them.
            writeLine(m_addedHeaders.at(section));
            if (added) {
                writeAdded();
            }
            continue;
        }
        quint32 offset = range.begin;
        if (hasHeader(section)) {
            const Line header = lineAt(m_text, offset);
            writeLine(header.text);
            offset = header.next;
        }
        while (offset < range.end) {
            // When before is the section's end, this never matches; the check after the loop
            // writes the added lines then.
            if (added && offset == added->before) {
                writeAdded();
            }
            const Line line = lineAt(m_text, offset);
            const auto replaced = m_replaced.find(offset);
            writeLine(replaced != m_replaced.end() ? QByteArrayView(replaced->second) : line.text);
            offset = line.next;
        }
        if (added && added->before >= range.end) {
            writeAdded();
        }
    }
    // For UTF-16 the UTF-8 mark written at the start becomes that encoding's mark, and one is
    // added when missing.
    return m_encoding == ProfileEncoding::EightBit ? bytes : encodedProfileText(bytes, m_encoding);
}
