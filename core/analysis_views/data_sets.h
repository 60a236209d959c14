#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <vector>

// The analysis data sets: the results lists' texts (seconds) as whole numbers of hundredths,
// thousandths or ten-thousandths of a second.

using DataSet = std::vector<std::int32_t>;

// One result text as a data-set value: the text read as a number ("." as decimal point, 0 when
// it is no number), rounded to `places` decimal places (halves away from zero), scaled by
// 10^places and taken to the nearest whole number. A value beyond the 32-bit range is clamped
// to it (only an edited data file holds one).
std::int32_t itemValue(QStringView item, int places);

// Every text of `items` as a value.
DataSet dataSetOf(const QStringList &items, int places);

// The listing of a set: a line break, then every value followed by ", ", the last one too.
QString setListing(std::span<const std::int32_t> set);

// The listing of the compare pairs: "(v,a), " for every row both sets have, no line break.
QString pairListing(std::span<const std::int32_t> visual, std::span<const std::int32_t> audio);

// The listing boxes' messages.
inline const QString NoResultsMessage =
    QStringLiteral("\r\nYou currently have no recorded reaction times to analyse!");
// The Compare view with visual results but fewer than two audio results beside them.
inline const QString NoAudioResultsMessage =
    QStringLiteral("\r\nYou need audio reaction times as well to make this comparison.");
inline const QString TooFewResultsMessage =
    QStringLiteral("\r\nYou need at least 3 recorded reation times to do this analysis.");
