/*
 * Renders every button style in every state, then colour schemes 1 to 6 on styles 2 to 7, into one
 * sheet saved for a person to inspect; the only assertions are that the files save. renderButton
 * imitates the screen: it paints onto the backdrop and, for shaped styles, clips the result to
 * roundRegion so pixels outside the window shape turn transparent. Each cell is placed by its
 * column (state) and its row (style or scheme) with a fixed gap.
 */
#include "controls/buttons/button_colors.h"
#include "controls/buttons/button_painter.h"
#include "controls/buttons/round_shape.h"
#include "platform/fonts.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

constexpr OleColor Backdrop = 0xC0D2D2; // the program's back colour RGB(210, 210, 192)

// A 16 x 16 antialiased circle, giving a picture with soft edges next to the caption.
Picture smallIcon()
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(220, 60, 40));
    painter.setPen(QColor(120, 20, 10));
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return Picture::icon(image);
}

// One button as the screen shows it: its image where its window shape lets it through.
QImage renderButton(GelButtonLook look, QSize size)
{
    const auto radius = radiusForStyle(look.style, size.width(), size.height());
    // Same radius rule as lookFor in the face tests: a shaped style never gets radius 0.
    look.cornerRadius = radius ? std::max(*radius, 1) : 0;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(toQColor(Backdrop));
    paintGelButton(image, look);
    // Styles without a shape are shown as painted, backdrop included.
    if (!radius) {
        return image;
    }
    const QRegion shape = roundRegion(0, 0, size.width(), size.height(), *radius);
    QImage shaped(size, QImage::Format_ARGB32_Premultiplied);
    shaped.fill(Qt::transparent);
    QPainter painter(&shaped);
    // Only pixels inside the shape are copied; the rest stay transparent, so the sheet's backdrop
    // shows through the cut corners.
    painter.setClipRegion(shape);
    painter.drawImage(0, 0, image);
    return shaped;
}

GelButtonLook baseLook(int style)
{
    GelButtonLook look;
    look.style = style;
    look.backdrop = Backdrop;
    look.caption = QStringLiteral("&Start");
    look.font = fontFromPoints(QStringLiteral("MS Sans Serif"), 8);
    return look;
}

// Every style in every state, then the colour schemes on the shaped styles, in one picture
// for a person to look at: build/button_gallery.png.
TEST(ButtonGallery, WritesEveryStyleInEveryState)
{
    const QSize cell(96, 28);
    const int gap = 8;
    struct Column
    {
        const char *name;
        int state;
        bool enabled;
        bool picture;
        bool highlight;
    };
    const Column columns[] = {
        {"normal", GelNormal, true, false, false},
        {"pressed", GelPressed, true, false, false},
        {"focused", GelFocused, true, false, false},
        {"hover", GelHover, true, false, false},
        {"checked", GelChecked, true, false, false},
        {"disabled", GelNormal, false, false, false},
        {"picture", GelNormal, true, true, false},
        {"hover lit", GelHover, true, true, true},
        {"disabled pic", GelNormal, false, true, false},
    };
    const int columnCount = static_cast<int>(std::size(columns));
    // Eight style rows (0 to 7), one spare row left blank, then six scheme rows at rows 9 to 14.
    const int rows = 8 + 1 + 6;
    QImage sheet((cell.width() + gap) * columnCount + gap, (cell.height() + gap) * rows + gap,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(toQColor(Backdrop));
    QPainter painter(&sheet);
    for (int style = 0; style <= 7; ++style) {
        for (int c = 0; c < columnCount; ++c) {
            GelButtonLook look = baseLook(style);
            look.state = columns[c].state;
            look.enabled = columns[c].enabled;
            if (columns[c].picture) {
                look.picture = smallIcon();
                look.pictureAlignment = 2;
            }
            look.captionHighLite = columns[c].highlight;
            look.iconHighLite = columns[c].highlight;
            painter.drawImage(gap + c * (cell.width() + gap), gap + style * (cell.height() + gap),
                              renderButton(look, cell));
        }
    }
    for (int scheme = 1; scheme <= 6; ++scheme) {
        for (int style = 2; style <= 7; ++style) {
            GelButtonLook look = baseLook(style);
            // Dereferenced without a check; colorScheme returns a value for 1 to 6, as
            // SchemesSetTheirFourColours confirms.
            const SchemeColors colors = *colorScheme(scheme);
            look.colorButtonUp = colors.up;
            look.colorButtonHover = colors.hover;
            look.colorButtonDown = colors.down;
            look.colorBright = colors.bright;
            look.foreColor = 0xFFFFFF;
            // Odd schemes show the normal state and even ones hover, so each scheme appears in one
            // of the two.
            look.state = scheme % 2 ? GelNormal : GelHover;
            painter.drawImage(gap + (style - 2) * (cell.width() + gap),
                              gap + (8 + scheme) * (cell.height() + gap), renderButton(look, cell));
        }
    }
    // The painter must be ended before the sheet is saved and copied below.
    painter.end();
    const QString path = buildOutputPath(QStringLiteral("button_gallery.png"));
    ASSERT_TRUE(sheet.save(path));
    // The first columns three times as large, for the pixels at the corners and the frames.
    const QImage zoom = sheet.copy(0, 0, 4 * (cell.width() + gap) + gap, sheet.height())
                            .scaled(3 * (4 * (cell.width() + gap) + gap), 3 * sheet.height());
    ASSERT_TRUE(zoom.save(buildOutputPath(QStringLiteral("button_gallery_zoom.png"))));
}

} // namespace
