#include "core/analysis_views/data_sets.h"

#include "analysis/maths.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::int32_t itemValue(QStringView item, int places)
{
    const double scaled = Round_To(Val(item), places) * std::pow(10.0, places);
    if (std::isnan(scaled)) {
        return 0;
    }
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    return std::int32_t(std::nearbyint(std::clamp(scaled, lowest, highest)));
}

DataSet dataSetOf(const QStringList &items, int places)
{
    DataSet set;
    set.reserve(size_t(items.size()));
    for (const QString &item : items) {
        set.push_back(itemValue(item, places));
    }
    return set;
}

QString setListing(std::span<const std::int32_t> set)
{
    QString listing = QStringLiteral("\r\n");
    listing.reserve(2 + qsizetype(set.size()) * 6);
    for (const std::int32_t value : set) {
        listing += QString::number(value) + QStringLiteral(", ");
    }
    return listing;
}

QString pairListing(std::span<const std::int32_t> visual, std::span<const std::int32_t> audio)
{
    QString listing;
    const size_t rows = std::min(visual.size(), audio.size());
    for (size_t i = 0; i < rows; ++i) {
        listing += QLatin1Char('(') + QString::number(visual[i]) + QLatin1Char(',') +
                   QString::number(audio[i]) + QStringLiteral("), ");
    }
    return listing;
}
