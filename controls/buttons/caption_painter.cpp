#include "controls/buttons/caption_painter.h"

#include "platform/gdi/device_context.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace {

// The pixels of a picture that take part in a silhouette or an emboss: an icon's opaque pixels;
// for a bitmap, every opaque pixel that is not white (the mono conversion of a bitmap treats
// its white background as paper).
QImage inkMask(const Picture &picture)
{
    const QImage source = picture.image.convertToFormat(QImage::Format_ARGB32);
    QImage mask(source.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(mask.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const bool opaque = qAlpha(in[x]) >= 128;
            const bool white = (in[x] & 0x00FFFFFFu) == 0x00FFFFFFu;
            if (opaque && (picture.type == PictureType::Icon || !white)) {
                out[x] = 0xFF000000u;
            }
        }
    }
    return mask;
}

// The mask filled with one colour.
QImage silhouette(const QImage &mask, const QColor &color)
{
    QImage image = mask;
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

void drawCaption(DeviceContext &dc, const GelButtonLook &look, QPoint at)
{
    const bool highlight = look.state == GelHover && look.captionHighLite;
    dc.setTextColor(highlight ? look.captionHighLiteColor : look.foreColor);
    // Disabled: the system's emboss, which ignores the text colour.
    dc.drawText(at.x(), at.y(), look.caption, true, !look.enabled);
}

void drawPicture(QPainter &painter, const GelButtonLook &look, QPoint at)
{
    const Picture &picture = look.picture;
    if (!look.enabled) {
        const QImage mask = inkMask(picture);
        painter.drawImage(at + QPoint(1, 1),
                          silhouette(mask, toQColor(0x80000000u | COLOR_BTNHIGHLIGHT)));
        painter.drawImage(at, silhouette(mask, toQColor(0x80000000u | COLOR_BTNSHADOW)));
        return;
    }
    if (look.state == GelHover && look.iconHighLite) {
        painter.drawImage(at, silhouette(inkMask(picture), toQColor(look.iconHighLiteColor)));
        return;
    }
    // A bitmap is drawn as it is, background and all; a picture that carries its own
    // transparency (a PNG) lets the face show through it rather than turning it black.
    painter.drawImage(at, picture.image);
}

} // namespace

CaptionLayout layoutIconAndCaption(int alignment, int state, QSize surface, QSize picture,
                                   QSize caption, int margin)
{
    const int W = surface.width();
    const int H = surface.height();
    const int PW = picture.width();
    const int PH = picture.height();
    const int CW = caption.width();
    const int CH = caption.height();
    const int captionX = std::abs(W / 2 - CW / 2);
    CaptionLayout layout;
    switch (alignment) {
    case 0:
        layout.picture = {(W - PW) / 2 + 1, (H - (PH + CH)) / 2 + 1};
        layout.caption = {captionX, std::abs(H / 2 + PH / 2 - CH / 2)};
        break;
    case 1:
        layout.picture = {(W - PW) / 2, (H - PH + CH) / 2 + 1};
        layout.caption = {captionX, std::abs(H / 2 - (PH + CH) / 2)};
        break;
    case 2:
        layout.picture = {margin, (H - PH) / 2 + 1};
        layout.caption = {captionX, std::abs(H / 2 - CH / 2)};
        break;
    case 3:
        layout.picture = {W - margin - PW, (H - PH) / 2 + 1};
        layout.caption = {captionX, std::abs(H / 2 - CH / 2)};
        break;
    default:
        break;
    }
    if (state == GelPressed) {
        layout.picture += QPoint(1, 1);
        layout.caption += QPoint(1, 1);
    }
    return layout;
}

QSize captionSize(const GelButtonLook &look)
{
    if (look.caption.isEmpty()) {
        return {0, 0};
    }
    DeviceContext dc;
    dc.setFont(look.font);
    return dc.textExtent(look.caption, false);
}

void DrawIconWCaption(QImage &surface, const GelButtonLook &look)
{
    const bool hasPicture = !look.picture.isNull();
    const QSize pictureSize = hasPicture ? look.picture.image.size() : QSize(0, 0);
    const int margin = look.cornerRadius != 0 ? look.cornerRadius : 8;
    const CaptionLayout layout = layoutIconAndCaption(
        look.pictureAlignment, look.state, surface.size(), pictureSize, captionSize(look), margin);
    if (!look.caption.isEmpty()) {
        DeviceContext dc(&surface);
        dc.setFont(look.font);
        dc.setBackgroundMode(BackgroundMode::Transparent);
        drawCaption(dc, look, layout.caption);
    }
    if (hasPicture) {
        QPainter painter(&surface);
        drawPicture(painter, look, layout.picture);
    }
}
