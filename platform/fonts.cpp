#include "platform/fonts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

void installFontSubstitutions()
{
    const QString sans = QStringLiteral("Liberation Sans");
    QFont::insertSubstitutions(QStringLiteral("Ariel"),
                               QStringList{sans, QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               QStringList{sans, QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{sans, QStringLiteral("DejaVu Sans")});
    // DejaVu Sans Condensed rather than DejaVu Sans: the same humanist design, and narrow
    // enough that every Tahoma text of the main window fits where the form places it (DejaVu
    // Sans cuts the attempt lines of a run once their list shows its scroll bar); its line
    // height keeps the results lists at their 19-pixel rows, which Liberation Sans does not.
    QFont::insertSubstitutions(
        QStringLiteral("Tahoma"),
        QStringList{QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"), sans});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               QStringList{QStringLiteral("Comic Neue"), sans});
}

QFont fontFromPoints(const QString &face, double pointSize, bool bold)
{
    QFont font(face);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pointSize * 96.0 / 72.0))));
    font.setBold(bold);
    return font;
}

namespace {

QFont measuredFont(const QString &face, int height, int weight, bool italic, bool underline)
{
    QFont font(face);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight == 0 ? 400 : weight, 1, 1000)));
    font.setItalic(italic);
    font.setUnderline(underline);
    if (height == 0) {
        font.setPixelSize(16);
        return font;
    }
    const int wanted = std::abs(height);
    font.setPixelSize(wanted);
    if (height > 0) {
        // The largest pixel size whose ascent + descent fits the cell height asked for: a
        // proportional first guess, then single steps (metrics are rounded per size).
        auto cellAt = [&font](int pixelSize) {
            QFont probe = font;
            probe.setPixelSize(pixelSize);
            const QFontMetrics metrics(probe);
            return metrics.ascent() + metrics.descent();
        };
        const int cell = cellAt(wanted);
        int size = cell > wanted ? std::max(1, static_cast<int>(std::lround(
                                                   wanted * static_cast<double>(wanted) / cell)))
                                 : wanted;
        while (size > 1 && cellAt(size) > wanted) {
            --size;
        }
        while (size < wanted && cellAt(size + 1) <= wanted) {
            ++size;
        }
        font.setPixelSize(size);
    }
    return font;
}

// Measuring takes several font loads, and a new font object resolves its engine again: charts
// ask for the same few fonts over and over, so each one made is kept and shared. The fonts go
// with the application object, before the font engines they hold do.
struct FontCache
{
    std::mutex mutex;
    std::map<std::tuple<QString, int, int, bool, bool>, QFont> fonts;
    bool clearedWithApplication = false;
};

FontCache &fontCache()
{
    static FontCache cache;
    return cache;
}

void clearFontCache()
{
    FontCache &cache = fontCache();
    const std::lock_guard lock(cache.mutex);
    cache.fonts.clear();
    cache.clearedWithApplication = false;
}

} // namespace

QFont fontFromHeight(const QString &face, int height, int weight, bool italic, bool underline)
{
    FontCache &cache = fontCache();
    const auto key = std::make_tuple(face, height, weight, italic, underline);
    const std::lock_guard lock(cache.mutex);
    const auto known = cache.fonts.find(key);
    if (known != cache.fonts.end()) {
        return known->second;
    }
    if (!cache.clearedWithApplication) {
        qAddPostRoutine(clearFontCache);
        cache.clearedWithApplication = true;
    }
    return cache.fonts.emplace(key, measuredFont(face, height, weight, italic, underline))
        .first->second;
}
