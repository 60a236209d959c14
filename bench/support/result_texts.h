#pragma once

#include "platform/number_text.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <random>

// `count` results as the results lists hold them (seconds rounded to 5 places), drawn around
// 0.45 s and kept within 0.1 to 1.7 s; the same seed gives the same results.
inline QStringList resultTexts(unsigned seed, int count)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> seconds(0.45, 0.15);
    QStringList texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i) {
        texts << formatDouble(std::round(std::clamp(seconds(random), 0.1, 1.7) * 1e5) / 1e5);
    }
    return texts;
}
