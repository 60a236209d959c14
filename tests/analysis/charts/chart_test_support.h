#pragma once

#include "analysis/data_summary.h"
#include "analysis/maths.h"
#include "analysis/recording_canvas.h"
#include "analysis/text_drawing.h"
#include "platform/gdi/device_context.h"
#include "platform/twips.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <ostream>

// Readable failure messages for recorded calls.
inline void PrintTo(const RecordedText &text, std::ostream *out)
{
    *out << "text \"" << text.text.toStdString() << "\" at " << text.at.x() << "," << text.at.y()
         << " height " << text.options.height << " weight " << text.options.weight << " colour "
         << std::hex << text.options.color << std::dec << (text.options.enabled ? "" : " disabled");
}

inline void PrintTo(const RecordedLine &line, std::ostream *out)
{
    *out << "line " << line.from.x() << "," << line.from.y() << " -> " << line.to.x() << ","
         << line.to.y() << " pen " << line.width << " colour " << std::hex << line.color
         << std::dec;
}

namespace charttest {

inline constexpr OleColor Back = rgbColor(255, 255, 255);

using Values = std::vector<std::int32_t>;

// The Averages view's summary of a sorted set, as the view computes it.
inline Data_Summary summaryOf(Values sorted, std::int16_t accuracy = 0)
{
    std::sort(sorted.begin(), sorted.end());
    Data_Summary s;
    s.Count = static_cast<std::int32_t>(sorted.size());
    s.Lowest = sorted.front();
    s.Highest = sorted.back();
    s.Range = s.Highest - s.Lowest;
    s.Median = Get_Median(sorted);
    s.Q1 = Get_Lower_Quartile(sorted);
    s.Q3 = Get_Upper_Quartile(sorted);
    s.IQR = s.Q3 - s.Q1;
    s.Accuracy_Index = accuracy;
    s.Lower_Outlier_Limit = Get_Lower_Fence(s);
    s.Upper_Outlier_Limit = Get_Upper_Fence(s);
    return s;
}

// The lines drawn, as from-to pairs.
inline std::vector<std::pair<QPoint, QPoint>> segments(const RecordingCanvas &canvas)
{
    std::vector<std::pair<QPoint, QPoint>> result;
    for (const RecordedLine &line : canvas.lines()) {
        result.emplace_back(line.from, line.to);
    }
    return result;
}

inline QStringList textsOf(const RecordingCanvas &canvas)
{
    QStringList result;
    for (const RecordedText &text : canvas.texts()) {
        result << text.text;
    }
    return result;
}

// The pixels the glyphs of a recorded text cover, from the metrics of the font it is drawn in,
// in the form a device context draws it (its cell's top-left corner at the recorded point, the
// baseline an ascent below).
inline QRect inkOf(const RecordedText &text)
{
    const TextOptions &o = text.options;
    const QFontMetrics metrics(deviceTextFont(Make_Text_Font(
        QStringLiteral("Ariel"), o.height, o.width, o.weight, o.italic, o.underline)));
    return metrics.tightBoundingRect(text.text).translated(text.at.x(),
                                                           text.at.y() + metrics.ascent());
}

// The first two of `texts` whose glyphs overlap, or one whose glyphs reach out of a box of
// `size`, described for a failure message; empty when every text is clear and inside.
inline std::string textClash(const std::vector<RecordedText> &texts, QSize size)
{
    const auto name = [](const RecordedText &t) {
        return "\"" + t.text.toStdString() + "\" at " + std::to_string(t.at.x()) + "," +
               std::to_string(t.at.y());
    };
    std::vector<QRect> inks;
    for (const RecordedText &text : texts) {
        const QRect ink = inkOf(text);
        if (!QRect(QPoint(0, 0), size).contains(ink)) {
            return name(text) + " reaches out of the box";
        }
        for (std::size_t i = 0; i < inks.size(); ++i) {
            if (ink.intersects(inks[i])) {
                return name(text) + " overlaps " + name(texts[i]);
            }
        }
        inks.push_back(ink);
    }
    return {};
}

inline int countOf(const QImage &image, OleColor color)
{
    const QRgb wanted = toQColor(color).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            count += (row[x] | 0xff000000u) == (wanted | 0xff000000u) ? 1 : 0;
        }
    }
    return count;
}

} // namespace charttest
