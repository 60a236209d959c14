#include "core/data_files/rtd_file.h"

#include "platform/ini/profile.h"
#include "platform/ini/profile_document.h"
#include "platform/number_text.h"

#include <algorithm>

namespace {

const QString InfoSection = QStringLiteral("RTDINFO");
const QString DataSection = QStringLiteral("DATA");

QString dataKey(int number)
{
    return QStringLiteral("Data") + QString::number(number);
}

int intValue(const ProfileDocument &document, const QString &key)
{
    const std::optional<QString> value = document.value(InfoSection, key);
    return value ? profileIntValue(*value) : 0;
}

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

} // namespace

std::optional<QByteArray> rtdFileText(const RtdSaveData &data)
{
    ProfileDocument document = ProfileDocument::parse({});
    const qsizetype count = data.visual.size();
    bool stored =
        document.setValue(InfoSection, QStringLiteral("Viks"), data.viks) &&
        document.setValue(InfoSection, QStringLiteral("Attempts"), data.attempts) &&
        document.setValue(InfoSection, QStringLiteral("DataItems"), QString::number(count)) &&
        document.setValue(InfoSection, QStringLiteral("Sample"), QString::number(data.sample));
    const bool compare = data.sample == 1;
    for (qsizetype i = 0; stored && i < count; ++i) {
        QString item = data.visual[i];
        if (compare) {
            item += QLatin1Char(',') + data.audio.value(i);
        }
        stored = document.setValue(DataSection, dataKey(int(i + 1)), item);
    }
    if (!stored) {
        return std::nullopt;
    }
    return document.toBytes();
}

RtdContents readRtdFile(QByteArrayView bytes)
{
    const ProfileDocument document = ProfileDocument::parse(bytes);
    RtdContents contents;
    contents.compare = intValue(document, QStringLiteral("Sample")) == 1;
    const int viks = intValue(document, QStringLiteral("Viks"));
    if (viks >= 1 && viks <= 5) {
        contents.viks = viks;
    }
    const int attempts = intValue(document, QStringLiteral("Attempts"));
    if (attempts >= 4 && attempts <= 10) {
        contents.attempts = attempts;
    }

    // The count is only a hint: a hostile file may claim two billion items. Read no further
    // than the list can hold, and keep no more than the file has.
    const int claimed = std::clamp(intValue(document, QStringLiteral("DataItems")), 0, MaxRtdItems);
    std::vector<std::optional<QString>> items(static_cast<size_t>(claimed));
    int present = 0;
    for (int i = 1; i <= claimed; ++i) {
        std::optional<QString> value = document.value(DataSection, dataKey(i));
        if (value) {
            items[size_t(i - 1)] = value->left(RtdItemLength);
            present = i;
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
        contents.visual << formatDouble(Val(pair->first));
        contents.audio << formatDouble(Val(pair->second));
    }
    return contents;
}
