/*
 * Paints the list box into an off-screen QImage: the empty background, each row with its selection
 * style, icon and text, the focus rectangle as a pixel toggle, and the design-time preview.
 * ListLook carries the shared appearance and RowPaint carries one row's rectangles and content.
 * Wherever Gradient_DIB is called, any QPainter open on the same surface is ended first and begun
 * again afterwards. The preview draws its text with a painter closed inside its own scope, and
 * only then toggles the focus rectangle pixel by pixel.
 */
#include "controls/lists/list_painter.h"

#include "common/drawing.h"
#include "platform/twips.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr float LightenPercent = 60.0f;

// Each of styles 0 to 6 has a case in paintListRow. Any other value paints the row as unselected.
bool isKnownStyle(int style)
{
    return style >= 0 && style <= 6;
}

void fillSolid(QPainter &painter, const QRect &rect, OleColor color)
{
    painter.fillRect(rect, toQColor(color));
}

// The selection colour ANDed into what is already drawn: it tints background and icon alike.
void fillPattern(QPainter &painter, const QRect &rect, OleColor color)
{
    // Saving and restoring the composition mode lets later fills on the same painter draw
    // normally.
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.fillRect(rect, toQColor(color));
    painter.restore();
}

// A rounded box inset on every side, 1-pixel border inside the box; `radius` is the corner
// ellipse's width and height.
void drawRoundBox(QPainter &painter, const QRect &rect, int inset, int radius, OleColor fill,
                  OleColor pen)
{
    // Example: inset 1 on a 100x16 row gives a 98x14 box. Once the inset consumes the row, nothing
    // is drawn.
    const QRect box = rect.adjusted(inset, inset, -inset, -inset);
    if (box.width() < 1 || box.height() < 1) {
        return;
    }
    painter.save();
    painter.setPen(QPen(toQColor(pen), 1));
    painter.setBrush(toQColor(fill));
    // The outline is one pixel smaller than the box so that the 1-pixel pen stays inside it.
    const QRect outline(box.left(), box.top(), box.width() - 1, box.height() - 1);
    if (radius > 0) {
        // Qt takes radii, so the corner ellipse's width and height are halved.
        painter.drawRoundedRect(outline, radius / 2.0, radius / 2.0);
    } else {
        painter.drawRect(outline);
    }
    painter.restore();
}

QImage greyed(const QImage &icon)
{
    QImage grey = icon.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Maps grey levels 0..255 onto 128..255, rounding down, and keeps alpha: black becomes
            // 128 and white becomes 255, which lightens the icon.
            const int value = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(value, value, value, qAlpha(line[x]));
        }
    }
    return grey;
}

void paintUnselectedBackground(QImage &surface, QPainter &painter, const ListLook &look,
                               const QRect &rect)
{
    // Here only BackStyle 1 fills flat, and every other value draws the ramp.
    if (look.backStyle == 1) {
        fillSolid(painter, rect, look.backNormal);
    } else {
        // The painter is closed while Gradient_DIB works on the surface, then reopened for the
        // icon and text that follow.
        painter.end();
        Gradient_DIB(surface, rect.x(), rect.y(), rect.width(), rect.height(), look.backNormal,
                     Lighten_Color(look.backNormal, LightenPercent), 0);
        painter.begin(&surface);
    }
}

} // namespace

void paintListBackground(QImage &surface, const ListLook &look)
{
    if (look.backStyle == 0) {
        Gradient_DIB(surface, 0, 0, surface.width(), surface.height(), look.backNormal,
                     Lighten_Color(look.backNormal, LightenPercent), 0);
    } else {
        surface.fill(toQColor(look.backNormal));
    }
}

void paintListRow(QImage &surface, const ListLook &look, const RowPaint &row)
{
    // With an unknown style the row also gets the normal font colour and no underline.
    const bool selected = row.selected && isKnownStyle(look.selectModeStyle);
    const QRect &r = row.row;
    QPainter painter(&surface);
    // Centres the icon vertically. Row 16 with icon 10 gives roundEven(3.0) = 3. Row 16 with icon
    // 11 gives 2.5, which rounds to even, 2.
    const QPoint iconAt(look.itemOffset,
                        r.top() + roundEven((look.rowHeight - look.iconSize) / 2.0));
    bool iconDrawn = false;

    if (selected) {
        switch (look.selectModeStyle) {
        case 0:
            fillSolid(painter, r, look.backSelected);
            break;
        // Background and icon are drawn first and the icon is marked as drawn, so the AND fill
        // tints both and the icon is not redrawn untinted afterwards.
        case 1:
            fillSolid(painter, r, look.backNormal);
            if (!row.icon.isNull()) {
                painter.drawImage(iconAt, row.icon);
            }
            iconDrawn = true;
            fillPattern(painter, r, look.backSelected);
            break;
        case 2:
        case 3:
            painter.end();
            Gradient_DIB(surface, r.x(), r.y(), r.width(), r.height(), look.gradient1,
                         look.gradient2, look.selectModeStyle == 2 ? 1 : 0);
            painter.begin(&surface);
            break;
        case 4:
            fillSolid(painter, r, look.backNormal);
            drawRoundBox(painter, r, look.boxOffset, look.boxRadius, look.backSelected,
                         look.boxBorder);
            break;
        case 5:
            // Style 5 keeps the normal background. Only the underline and the selected font colour
            // mark the row.
            fillSolid(painter, r, look.backNormal);
            break;
        case 6:
            if (!look.selectionPicture.isNull()) {
                // The picture is stretched across the row from x 0 to its right edge, at the
                // look's row height.
                painter.drawImage(QRect(0, r.top(), r.right() + 1, look.rowHeight),
                                  look.selectionPicture);
            } else {
                fillSolid(painter, r, look.backSelected);
            }
            break;
        }
    } else {
        paintUnselectedBackground(surface, painter, look, r);
    }

    // The greyed copy is rebuilt on every paint.
    if (!iconDrawn && !row.icon.isNull()) {
        painter.drawImage(iconAt, row.iconGreyed ? greyed(row.icon) : row.icon);
    }

    QFont font = look.font;
    font.setUnderline(selected && look.selectModeStyle == 5);
    painter.setFont(font);
    painter.setPen(toQColor(selected ? look.fontSelected : look.fontNormal));
    int flags = 0;
    // Lines break only between words, at blanks: Qt would also break a long number after its
    // point, and the row, one line high, would show "0." for 0.2999... A word wider than the
    // row is cut at the row's edge instead.
    const bool breaksAtBlanks =
        std::any_of(row.caption.begin(), row.caption.end(), [](QChar c) { return c.isSpace(); });
    // With word wrap the text is top-aligned and follows Alignment (1 centre, 2 right, anything
    // else left). Without it the text is a single left-aligned line, vertically centred.
    if (look.wordWrap) {
        flags = Qt::AlignTop | (breaksAtBlanks ? Qt::TextWordWrap : Qt::TextSingleLine);
        flags |= look.alignment == 1   ? Qt::AlignHCenter
                 : look.alignment == 2 ? Qt::AlignRight
                                       : Qt::AlignLeft;
    } else {
        flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    }
    // Clipping to the text rectangle keeps wrapped or long text out of neighbouring rows.
    painter.setClipRect(row.text);
    painter.drawText(row.text, flags, row.caption);
}

void toggleFocusRect(QImage &surface, const QRect &rect)
{
    // Clipping to the surface keeps the direct scanLine writes inside the image.
    const QRect r = rect.intersected(surface.rect());
    if (r.isEmpty()) {
        return;
    }
    auto invert = [&surface](int x, int y) {
        // Only pixels with an even x + y flip, which gives a dotted border. XOR touches RGB alone,
        // so alpha is kept and a second XOR restores the pixel.
        if ((x + y) % 2 == 0) {
            auto *line = reinterpret_cast<QRgb *>(surface.scanLine(y));
            line[x] ^= 0x00FFFFFFu;
        }
    };
    // The top and bottom edges take the corners, and the side loop starts one row lower and stops
    // one row higher. No corner is flipped twice, which would undo it.
    for (int x = r.left(); x <= r.right(); ++x) {
        invert(x, r.top());
        // A rectangle one pixel high flips its single line once, not twice.
        if (r.bottom() != r.top()) {
            invert(x, r.bottom());
        }
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        invert(r.left(), y);
        if (r.right() != r.left()) {
            invert(r.right(), y);
        }
    }
}

void paintListPreview(QImage &surface, const ListLook &look, const QString &name, int itemTextLeft,
                      int width)
{
    paintListBackground(surface, look);
    {
        QPainter painter(&surface);
        painter.setFont(look.font);
        painter.setPen(toQColor(look.fontNormal));
        const int top = look.itemOffset;
        // Left alignment starts at the item text left plus the offset. Centred text uses the whole
        // width, and right-aligned text stops itemOffset short of the right edge.
        QRect text(itemTextLeft + look.itemOffset, top, width, look.rowHeight);
        int flags = Qt::AlignTop | Qt::TextSingleLine;
        if (look.alignment == 1) {
            text = QRect(0, top, width, look.rowHeight);
            flags |= Qt::AlignHCenter;
        } else if (look.alignment == 2) {
            text = QRect(0, top, width - look.itemOffset, look.rowHeight);
            flags |= Qt::AlignRight;
        }
        painter.drawText(text, flags, name);
    }
    // Runs after the text painter has closed, since the toggle writes pixels directly.
    toggleFocusRect(surface, QRect(0, 0, width, look.rowHeight));
}
