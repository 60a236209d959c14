#include "core/data_files/rtd_file.h"

#include "platform/ini/profile.h"
#include "platform/ini/profile_document.h"
#include "platform/number_text.h"

#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <string>

namespace {

const QString InfoSection = QStringLiteral("RTDINFO");
const QString DataSection = QStringLiteral("DATA");

// An item written where the decimal separator is a comma: one comma and no point.
bool isDecimalCommaNumber(QStringView text)
{
    return text.count(QLatin1Char(',')) == 1 && !text.contains(QLatin1Char('.'));
}

QString withDecimalPoint(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

// Splits a compare item into its visual and audio texts; nothing when it holds no comma.
std::optional<std::pair<QString, QString>> splitPair(const QString &item)
{
    if (item.count(QLatin1Char(',')) == 3 && !item.contains(QLatin1Char('.'))) {
        // "0,35,0,41": two numbers, each with a decimal comma.
        const qsizetype second = item.indexOf(QLatin1Char(','), item.indexOf(QLatin1Char(',')) + 1);
        return std::pair{withDecimalPoint(item.left(second)),
                         withDecimalPoint(item.mid(second + 1))};
    }
    const qsizetype comma = item.indexOf(QLatin1Char(','));
    if (comma < 0) {
        return std::nullopt;
    }
    return std::pair{item.left(comma), item.mid(comma + 1)};
}

// Writes `text` at `out` when it is plain ASCII with no line break (or NUL) and returns the end
// of what was written; nullptr otherwise, with nothing meaningful written. Result texts are
// ASCII numbers, so this is the path every save takes.
char *copyAsciiValue(char *out, QStringView text)
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80 || unit == u'\r' || unit == u'\n' || unit == 0) {
            return nullptr;
        }
        *out++ = char(unit);
    }
    return out;
}

// Text that an entry can hold: no line break (nor NUL) anywhere in it.
bool storableValue(QStringView text)
{
    return !text.contains(u'\r') && !text.contains(u'\n') && !text.contains(QChar(0));
}

// Appends one entry's value; false when the text cannot be stored on one line.
bool appendValue(QByteArray &bytes, const QString &text)
{
    const qsizetype at = bytes.size();
    bytes.resize(at + text.size());
    if (copyAsciiValue(bytes.data() + at, text)) {
        return true;
    }
    bytes.truncate(at);
    if (!storableValue(text)) {
        return false;
    }
    bytes += text.toUtf8();
    return true;
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

QString decodedText(QByteArrayView bytes)
{
    if (isAscii(bytes)) {
        return QString::fromLatin1(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// A name as the profile functions compare it: case-folded. Nearly every name is ASCII and is
// folded in place.
QString foldedName(QByteArrayView name)
{
    return isAscii(name) ? QString::fromLatin1(name).toLower() : decodedText(name).toCaseFolded();
}

bool nameIs(QByteArrayView name, QLatin1StringView folded)
{
    if (isAscii(name)) {
        return name.size() == folded.size() &&
               QLatin1StringView(name).compare(folded, Qt::CaseInsensitive) == 0;
    }
    return foldedName(name) == folded;
}

// n for a key named "Data<n>" in any case, n from 1 without leading zeros; 0 for any other
// name.
int dataKeyNumber(QByteArrayView name)
{
    if (!isAscii(name)) {
        // Letters beyond ASCII may fold to ASCII ones.
        const QByteArray folded = foldedName(name).toUtf8();
        return isAscii(folded) ? dataKeyNumber(folded) : 0;
    }
    if (name.size() < 5 || name.size() > 9 ||
        name.first(4).compare("data", Qt::CaseInsensitive) != 0) {
        return 0;
    }
    const QByteArrayView digits = name.sliced(4);
    if (digits.front() == '0') {
        return 0;
    }
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return 0;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

// Calls visit(name, value) for every entry of the first section named `section` (folded), in
// file order, with the profile functions' reading: the name trimmed, the value trimmed and
// stripped of one pair of quotes. One pass over the bytes, where a lookup per key would cost a
// search each.
template<class Visit>
void forEachEntry(QByteArrayView bytes, QLatin1StringView section, Visit visit)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.sliced(3);
    }
    bool inSection = false;
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        QByteArrayView line = end < 0 ? bytes : bytes.first(end);
        bytes = end < 0 ? QByteArrayView() : bytes.sliced(end + 1);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        const QByteArrayView text = line.trimmed();
        if (text.startsWith('[')) {
            const qsizetype close = text.indexOf(']');
            if (close < 0) {
                continue; // no header: a line the profile rules pass over
            }
            if (inSection) {
                return; // only the first section of the name counts
            }
            inSection = nameIs(text.sliced(1, close - 1).trimmed(), section);
            continue;
        }
        const qsizetype equals = text.indexOf('=');
        if (!inSection || text.startsWith(';') || equals <= 0) {
            continue;
        }
        const QByteArrayView name = text.first(equals).trimmed();
        QByteArrayView value = line.sliced(line.indexOf('=') + 1).trimmed();
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.sliced(1, value.size() - 2);
        }
        visit(name, value);
    }
}

// The settings of "RTDINFO" as whole numbers, 0 when missing, as GetPrivateProfileInt reads
// them.
struct InfoNumbers
{
    int viks = 0;
    int attempts = 0;
    int dataItems = 0;
    int sample = 0;
};

InfoNumbers infoNumbers(QByteArrayView bytes)
{
    struct Key
    {
        QLatin1StringView name;
        int InfoNumbers::*field;
        bool seen = false;
    };
    Key keys[] = {{QLatin1StringView("viks"), &InfoNumbers::viks},
                  {QLatin1StringView("attempts"), &InfoNumbers::attempts},
                  {QLatin1StringView("dataitems"), &InfoNumbers::dataItems},
                  {QLatin1StringView("sample"), &InfoNumbers::sample}};
    InfoNumbers numbers;
    forEachEntry(bytes, QLatin1StringView("rtdinfo"),
                 [&](QByteArrayView name, QByteArrayView value) {
                     for (Key &key : keys) {
                         if (!key.seen && nameIs(name, key.name)) {
                             key.seen = true;
                             numbers.*key.field = profileIntValue(decodedText(value));
                         }
                     }
                 });
    return numbers;
}

// The general form of a plain decimal text (blanks, sign, digits, point, digits) of at most 15
// significant digits, written from its own digits: what formatDouble(Val(text)) gives, as the
// number reads back to those digits. Nothing for other texts.
std::optional<QString> plainNumberText(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r')) {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const auto isDigit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    std::string digits;
    while (isDigit(i)) {
        digits += char(text[i++].unicode());
    }
    const qsizetype point = qsizetype(digits.size());
    if (i < n && text[i] == u'.') {
        ++i;
        while (isDigit(i)) {
            digits += char(text[i++].unicode());
        }
    }
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        const qsizetype sign = i + 1 < n && (text[i + 1] == u'+' || text[i + 1] == u'-') ? 2 : 1;
        if (isDigit(i + sign)) {
            return std::nullopt; // an exponent: the general way
        }
    }
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return QStringLiteral("0"); // no number, or zero of either sign
    }
    const size_t last = digits.find_last_not_of('0');
    const int exponent = int(point) - int(first) - 1;
    if (last - first + 1 > 15 || exponent < -4 || exponent >= 15) {
        return std::nullopt;
    }
    const std::string significant = digits.substr(first, last - first + 1);
    std::string result = negative ? "-" : "";
    if (exponent < 0) {
        result += "0." + std::string(size_t(-exponent - 1), '0') + significant;
    } else if (significant.size() <= size_t(exponent + 1)) {
        result += significant + std::string(size_t(exponent + 1) - significant.size(), '0');
    } else {
        result += significant.substr(0, size_t(exponent + 1)) + '.' +
                  significant.substr(size_t(exponent + 1));
    }
    return QString::fromLatin1(result.data(), qsizetype(result.size()));
}

} // namespace

QString valText(QStringView text)
{
    if (std::optional<QString> plain = plainNumberText(text)) {
        return *plain;
    }
    return formatDouble(Val(text));
}

std::vector<std::optional<QString>> rtdDataEntries(QByteArrayView bytes, int limit)
{
    std::vector<std::optional<QString>> entries(size_t(std::max(limit, 0)));
    forEachEntry(bytes, QLatin1StringView("data"), [&](QByteArrayView name, QByteArrayView value) {
        const int number = dataKeyNumber(name);
        // Another key, out of range, or not the first of its name.
        if (number >= 1 && number <= limit && !entries[size_t(number - 1)]) {
            entries[size_t(number - 1)] = decodedText(value);
        }
    });
    return entries;
}

std::optional<QByteArray> rtdFileText(const RtdSaveData &data)
{
    ProfileDocument info = ProfileDocument::parse({});
    const qsizetype count = data.visual.size();
    if (!info.setValue(InfoSection, QStringLiteral("Viks"), data.viks) ||
        !info.setValue(InfoSection, QStringLiteral("Attempts"), data.attempts) ||
        !info.setValue(InfoSection, QStringLiteral("DataItems"), QString::number(count)) ||
        !info.setValue(InfoSection, QStringLiteral("Sample"), QString::number(data.sample))) {
        return std::nullopt;
    }
    // The results are composed as the text the document would write for them, one entry after
    // the other under a new section after the settings: the same bytes as 32,767 single writes
    // through the document, at a fraction of their cost, and written once by the caller.
    QByteArray text = info.toBytes();
    text.reserve(text.size() + 10 + count * 32);
    text += "[DATA]\r\n";
    const bool compare = data.sample == 1;
    for (qsizetype i = 0; i < count; ++i) {
        // "Data" + up to ten digits + "=", written in place.
        const qsizetype at = text.size();
        text.resize(at + 15);
        char *out = text.data() + at;
        out = std::copy_n("Data", 4, out);
        out = std::to_chars(out, out + 10, i + 1).ptr;
        *out++ = '=';
        text.truncate(out - text.constData());
        if (!appendValue(text, data.visual[i])) {
            return std::nullopt;
        }
        if (compare) {
            text.append(',');
            if (!appendValue(text, data.audio.value(i))) {
                return std::nullopt;
            }
        }
        text.append("\r\n", 2);
    }
    return text;
}

RtdContents readRtdFile(QByteArrayView bytes)
{
    const InfoNumbers info = infoNumbers(bytes);
    RtdContents contents;
    contents.compare = info.sample == 1;
    if (info.viks >= 1 && info.viks <= 5) {
        contents.viks = info.viks;
    }
    if (info.attempts >= 4 && info.attempts <= 10) {
        contents.attempts = info.attempts;
    }

    // The count is only a hint: a hostile file may claim two billion items. Read no further
    // than the list can hold, and keep no more than the file has.
    const int claimed = std::clamp(info.dataItems, 0, MaxRtdItems);
    std::vector<std::optional<QString>> items = rtdDataEntries(bytes, claimed);
    int present = 0;
    for (int i = 0; i < int(items.size()); ++i) {
        if (items[size_t(i)]) {
            *items[size_t(i)] = items[size_t(i)]->left(RtdItemLength);
            present = i + 1;
        }
    }
    items.resize(size_t(present));

    for (const std::optional<QString> &item : items) {
        if (!contents.compare) {
            const QString text = item.value_or(QString());
            contents.visual << (isDecimalCommaNumber(text) ? withDecimalPoint(text) : text);
            continue;
        }
        const auto pair = item ? splitPair(*item) : std::nullopt;
        if (!pair) {
            continue;
        }
        contents.visual << valText(pair->first);
        contents.audio << valText(pair->second);
    }
    return contents;
}
