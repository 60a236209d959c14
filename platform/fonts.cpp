#include "platform/fonts.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <cmath>

void installFontSubstitutions()
{
    const QString sans = QStringLiteral("Liberation Sans");
    QFont::insertSubstitutions(QStringLiteral("Ariel"),
                               QStringList{sans, QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               QStringList{sans, QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{sans, QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               QStringList{QStringLiteral("DejaVu Sans"), sans});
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

QFont fontFromHeight(const QString &face, int height, int weight, bool italic, bool underline)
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
