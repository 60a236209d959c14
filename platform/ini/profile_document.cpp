#include "platform/ini/profile_document.h"

#include <QStringDecoder>

namespace {

const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

enum class LineKind { Other, Header, Entry };

struct ParsedLine
{
    LineKind kind = LineKind::Other;
    QByteArray name;  // section or key name, trimmed
    QByteArray value; // the raw text after "=", untrimmed
};

ParsedLine parseLine(const QByteArray &line)
{
    const QByteArray text = line.trimmed();
    if (text.startsWith('[')) {
        const qsizetype close = text.indexOf(']');
        if (close < 0) {
            return {};
        }
        return {LineKind::Header, text.mid(1, close - 1).trimmed(), {}};
    }
    if (text.isEmpty() || text.startsWith(';')) {
        return {};
    }
    const qsizetype equals = text.indexOf('=');
    if (equals <= 0) {
        return {};
    }
    const QByteArray name = text.left(equals).trimmed();
    if (name.isEmpty()) {
        return {};
    }
    const qsizetype rawEquals = line.indexOf('=');
    return {LineKind::Entry, name, line.mid(rawEquals + 1)};
}

QString decodeText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError()) {
        return text;
    }
    return QString::fromLatin1(bytes);
}

QString foldedName(QByteArrayView bytes)
{
    return decodeText(bytes).toCaseFolded();
}

// One pair of matching quotes round the whole value is not part of it.
QByteArray unquoted(QByteArray value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

bool holdsLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) ||
           text.contains(QChar(0));
}

} // namespace

ProfileDocument ProfileDocument::parse(QByteArrayView bytes)
{
    ProfileDocument document;
    document.m_sections.emplace_back();
    QByteArrayView rest = bytes;
    if (rest.startsWith(Utf8Bom)) {
        document.m_bom = true;
        rest = rest.sliced(Utf8Bom.size());
    }
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        const QByteArray lineBytes = line.toByteArray();
        const ParsedLine parsed = parseLine(lineBytes);
        if (parsed.kind == LineKind::Header) {
            Section section;
            section.header = lineBytes;
            document.m_sections.push_back(std::move(section));
            const QString name = foldedName(parsed.name);
            if (!document.m_sectionIndex.contains(name)) {
                document.m_sectionIndex.insert(name, int(document.m_sections.size()) - 1);
            }
        } else {
            document.addLine(document.m_sections.back(), lineBytes);
        }
    }
    return document;
}

void ProfileDocument::addLine(Section &section, QByteArray line)
{
    const int index = int(section.lines.size());
    const ParsedLine parsed = parseLine(line);
    if (parsed.kind == LineKind::Entry) {
        const QString name = foldedName(parsed.name);
        if (!section.keys.contains(name)) {
            section.keys.insert(name, index);
        }
        section.lastEntry = index;
    }
    if (!line.trimmed().isEmpty()) {
        section.lastNonBlank = index;
    }
    section.lines.push_back(std::move(line));
}

const ProfileDocument::Section *ProfileDocument::findSection(QStringView name) const
{
    const auto found = m_sectionIndex.constFind(name.trimmed().toString().toCaseFolded());
    return found == m_sectionIndex.constEnd() ? nullptr : &m_sections[size_t(*found)];
}

ProfileDocument::Section *ProfileDocument::findSection(QStringView name)
{
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

std::optional<QString> ProfileDocument::value(QStringView section, QStringView key) const
{
    const Section *found = findSection(section);
    if (!found) {
        return std::nullopt;
    }
    const auto line = found->keys.constFind(key.trimmed().toString().toCaseFolded());
    if (line == found->keys.constEnd()) {
        return std::nullopt;
    }
    const ParsedLine parsed = parseLine(found->lines[size_t(*line)]);
    return decodeText(unquoted(parsed.value.trimmed()));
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
    Section *target = findSection(sectionName);
    if (!target) {
        Section added;
        added.header = '[' + sectionName.toUtf8() + ']';
        m_sections.push_back(std::move(added));
        m_sectionIndex.insert(sectionName.toCaseFolded(), int(m_sections.size()) - 1);
        target = &m_sections.back();
    }
    const auto existing = target->keys.constFind(keyName.toCaseFolded());
    if (existing != target->keys.constEnd()) {
        // The key keeps the spelling it has in the file.
        QByteArray &line = target->lines[size_t(*existing)];
        line = parseLine(line).name + '=' + value.toUtf8();
        return true;
    }
    // After the section's last line that holds anything, so the blank lines that separate it
    // from the next section stay where they are. Only blank lines follow that point, so no
    // index in `keys` moves.
    const int position = target->lastNonBlank + 1;
    target->lines.insert(target->lines.begin() + position, keyName.toUtf8() + '=' + value.toUtf8());
    target->keys.insert(keyName.toCaseFolded(), position);
    target->lastEntry = position;
    target->lastNonBlank = position;
    return true;
}

QByteArray ProfileDocument::toBytes() const
{
    QByteArray bytes;
    if (m_bom) {
        bytes += Utf8Bom;
    }
    for (const Section &section : m_sections) {
        if (!section.header.isEmpty()) {
            bytes += section.header + "\r\n";
        }
        for (const QByteArray &line : section.lines) {
            bytes += line + "\r\n";
        }
    }
    return bytes;
}
