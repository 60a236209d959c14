#include "core/analysis_views/data_sets.h"

#include "analysis/maths.h"
#include "platform/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

namespace {

double powerOfTen(int places)
{
    static constexpr double powers[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
    return places >= 0 && places < int(std::size(powers)) ? powers[places] : std::pow(10.0, places);
}

// The common case, a plain decimal text of at most 15 significant digits ("0.34567"), rounded
// on its digits: such a text is exactly what Round_To reads back from the number, so the result
// is the same, without the round trips through binary and decimal text. Nothing for any other
// text.
std::optional<std::int32_t> plainDecimalValue(QStringView item, int places)
{
    qsizetype i = 0;
    const qsizetype n = item.size();
    while (i < n && (item[i] == u' ' || item[i] == u'\t')) {
        ++i;
    }
    bool negative = false;
    if (i < n && (item[i] == u'-' || item[i] == u'+')) {
        negative = item[i] == u'-';
        ++i;
    }
    std::int64_t scaled = 0;
    int significant = 0;
    int fraction = -1; // digits read after the point; -1 before it
    bool anyDigit = false;
    bool roundUp = false;
    for (; i < n; ++i) {
        const char16_t c = item[i].unicode();
        if (c == u'.' && fraction < 0) {
            fraction = 0;
            continue;
        }
        if (c < u'0' || c > u'9') {
            break;
        }
        anyDigit = true;
        if (significant > 0 || c != u'0') {
            if (++significant > 15) {
                return std::nullopt;
            }
        }
        if (fraction >= places) {
            // The first digit past the kept places decides; a half goes away from zero.
            if (fraction == places) {
                roundUp = c >= u'5';
            }
            ++fraction;
            continue;
        }
        scaled = scaled * 10 + (c - u'0');
        if (fraction >= 0) {
            ++fraction;
        }
    }
    // An exponent, or a number whose scaling could pass 64 bits, takes the general way.
    if (!anyDigit || (i < n && (item[i] == u'e' || item[i] == u'E')) || significant + places > 18) {
        return std::nullopt;
    }
    for (int kept = std::max(fraction, 0); kept < places; ++kept) {
        scaled *= 10;
    }
    if (roundUp) {
        ++scaled;
    }
    if (negative) {
        scaled = -scaled;
    }
    return std::int32_t(std::clamp<std::int64_t>(scaled, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::int32_t itemValue(QStringView item, int places)
{
    if (const std::optional<std::int32_t> value = plainDecimalValue(item, places)) {
        return *value;
    }
    const double scaled = Round_To(Val(item), places) * powerOfTen(places);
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
    // Built as bytes and converted once: a refresh lists up to 32,767 values.
    std::string listing = "\r\n";
    listing.reserve(2 + set.size() * 8);
    char digits[16];
    for (const std::int32_t value : set) {
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        listing.append(digits, end);
        listing += ", ";
    }
    return QString::fromLatin1(listing.data(), qsizetype(listing.size()));
}

QString pairListing(std::span<const std::int32_t> visual, std::span<const std::int32_t> audio)
{
    // Built as bytes and converted once, as the set's listing is.
    const size_t rows = std::min(visual.size(), audio.size());
    std::string listing;
    listing.reserve(rows * 12);
    char digits[16];
    for (size_t i = 0; i < rows; ++i) {
        listing += '(';
        listing.append(digits, std::to_chars(digits, digits + sizeof digits, visual[i]).ptr);
        listing += ',';
        listing.append(digits, std::to_chars(digits, digits + sizeof digits, audio[i]).ptr);
        listing += "), ";
    }
    return QString::fromLatin1(listing.data(), qsizetype(listing.size()));
}
