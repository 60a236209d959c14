#include "core/data_files/rtd_file.h"

#include "platform/ini/profile.h"
#include "platform/ini/profile_document.h"
#include "platform/ini/profile_syntax.h"
#include "platform/number_text.h"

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

// n for a key named "Data<n>" in any case, n from 1 without leading zeros; 0 for any other
// name.
int dataKeyNumber(QByteArrayView name)
{
    if (!isAscii(name)) {
        // Letters beyond ASCII may fold to ASCII ones.
        const QByteArray folded = foldedProfileName(name).toUtf8();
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
    forEachProfileEntry(bytes, QLatin1StringView("rtdinfo"),
                        [&](QByteArrayView name, QByteArrayView value) {
                            for (Key &key : keys) {
                                if (!key.seen && profileNameIs(name, key.name)) {
                                    key.seen = true;
                                    numbers.*key.field = profileIntValue(profileString(value));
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

// The values of the keys "Data1" to "Data<limit>" of the "DATA" section, as views into
// `text`, and which of them are present (the first key of each name counts). Views, not
// strings: a file of the largest size would otherwise hold every item twice while the lists
// are built.
struct DataValues
{
    std::vector<QByteArrayView> values;
    std::vector<bool> present;
};

DataValues dataValues(QByteArrayView text, int limit)
{
    DataValues data;
    data.values.resize(size_t(std::max(limit, 0)));
    data.present.resize(data.values.size());
    forEachProfileEntry(
        text, QLatin1StringView("data"), [&](QByteArrayView name, QByteArrayView value) {
            const int number = dataKeyNumber(name);
            // Another key, out of range, or not the first of its name.
            if (number >= 1 && number <= limit && !data.present[size_t(number - 1)]) {
                data.values[size_t(number - 1)] = value;
                data.present[size_t(number - 1)] = true;
            }
        });
    return data;
}

} // namespace

QString valText(QStringView text)
{
    if (std::optional<QString> plain = plainNumberText(text)) {
        return *plain;
    }
    return formatDouble(Val(text));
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
    // A file saved as UTF-16 or with CR line ends is decoded once, for both walks.
    const std::optional<QByteArray> decoded = decodedProfileText(bytes);
    if (decoded) {
        bytes = *decoded;
    }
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
    const DataValues data = dataValues(bytes, claimed);
    const auto last = std::find(data.present.rbegin(), data.present.rend(), true);
    const qsizetype present = qsizetype(data.present.rend() - last);
    contents.visual.reserve(present);
    if (contents.compare) {
        contents.audio.reserve(present);
    }
    for (qsizetype i = 0; i < present; ++i) {
        const QString item = data.present[size_t(i)]
                                 ? profileString(data.values[size_t(i)]).left(RtdItemLength)
                                 : QString();
        if (!contents.compare) {
            contents.visual << (isDecimalCommaNumber(item) ? withDecimalPoint(item) : item);
            continue;
        }
        const auto pair = data.present[size_t(i)] ? splitPair(item) : std::nullopt;
        if (!pair) {
            continue;
        }
        contents.visual << valText(pair->first);
        contents.audio << valText(pair->second);
    }
    return contents;
}
