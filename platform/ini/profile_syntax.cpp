#include "platform/ini/profile_syntax.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

constexpr QByteArrayView Utf8Mark("\xEF\xBB\xBF");

// Every decoder here converts a U+FEFF at the start of what it decodes, where Qt's would drop it
// as a byte-order mark: a file's mark stays in the text the walk reads (as UTF-8's mark), which
// the walk passes over and a write puts back, so every file has exactly one mark, in every
// encoding, and a U+FEFF after it is a character like any other. A mark dropped by a decoder
// would be one U+FEFF lost at every save.
constexpr QStringConverter::Flags KeepMark =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

} // namespace

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

DecodedProfileText decodeProfileText(QByteArrayView bytes)
{
    DecodedProfileText decoded;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes.front() == '\xFF';
        decoded.encoding = little ? ProfileEncoding::Utf16LE : ProfileEncoding::Utf16BE;
        // The mark is decoded with the text, so the walk finds it as UTF-8's mark. The decoder
        // passes an odd last byte and a last lone surrogate over without an error: checked
        // apart.
        QStringDecoder utf16(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE, KeepMark);
        const QString text = utf16(bytes);
        decoded.decodable = !utf16.hasError() && bytes.size() % 2 == 0 && text.isValidUtf16() &&
                            !text.contains(QChar(0));
        decoded.text = text.toUtf8();
        bytes = *decoded.text;
    } else {
        decoded.decodable = !bytes.contains('\0');
    }
    if (!bytes.isEmpty() && !bytes.contains('\n') && bytes.contains('\r')) {
        QByteArray lines = bytes.toByteArray();
        lines.replace('\r', '\n');
        decoded.text = std::move(lines);
    }
    return decoded;
}

std::optional<QByteArray> decodedProfileText(QByteArrayView bytes)
{
    return decodeProfileText(bytes).text;
}

QByteArray encodedProfileText(QByteArrayView text, ProfileEncoding encoding)
{
    if (encoding == ProfileEncoding::EightBit) {
        return text.toByteArray();
    }
    const bool little = encoding == ProfileEncoding::Utf16LE;
    QStringDecoder utf8(QStringDecoder::Utf8, KeepMark);
    QString characters = utf8(text);
    if (profileTextStart(text) == 0) {
        characters.prepend(QChar::ByteOrderMark);
    }
    QStringEncoder utf16(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
    return utf16(characters);
}

qsizetype profileTextStart(QByteArrayView text)
{
    return text.startsWith(Utf8Mark) ? Utf8Mark.size() : 0;
}

ProfileLine parseProfileLine(QByteArrayView line)
{
    const QByteArrayView text = line.trimmed();
    if (text.startsWith('[')) {
        const qsizetype close = text.indexOf(']');
        if (close < 0) {
            return {};
        }
        return {ProfileLineKind::Header, text.sliced(1, close - 1).trimmed(), {}};
    }
    if (text.isEmpty() || text.startsWith(';')) {
        return {};
    }
    const qsizetype equals = text.indexOf('=');
    if (equals <= 0) {
        return {};
    }
    const QByteArrayView name = text.first(equals).trimmed();
    if (name.isEmpty()) {
        return {};
    }
    return {ProfileLineKind::Entry, name, line.sliced(line.indexOf('=') + 1)};
}

QByteArrayView profileValue(QByteArrayView raw)
{
    const QByteArrayView value = raw.trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.sliced(1, value.size() - 2);
    }
    return value;
}

QString profileString(QByteArrayView bytes)
{
    if (isAscii(bytes)) {
        return QString::fromLatin1(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, KeepMark);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QString foldedProfileName(QByteArrayView name)
{
    return isAscii(name) ? QString::fromLatin1(name).toLower() : profileString(name).toCaseFolded();
}

bool profileNameIs(QByteArrayView name, QLatin1StringView folded)
{
    if (isAscii(name)) {
        return name.size() == folded.size() &&
               QLatin1StringView(name).compare(folded, Qt::CaseInsensitive) == 0;
    }
    return foldedProfileName(name) == folded;
}
