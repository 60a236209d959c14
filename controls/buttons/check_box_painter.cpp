#include "controls/buttons/check_box_look.h"

#include "platform/twips.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <array>

namespace {

QString pictureFile(CheckPicture picture)
{
    static const std::array<const char *, 4> looks = {"idle", "mouseover", "pushed", "disabled"};
    static const std::array<const char *, 3> values = {"unchecked", "checked", "greyed"};
    return QStringLiteral(":/res/pictures/check/%1_%2.png")
        .arg(QLatin1String(looks[static_cast<size_t>(picture.look)]),
             QLatin1String(values[static_cast<size_t>(picture.value)]));
}

} // namespace

std::optional<CheckPicture> checkPicture(CheckPictureLook look, int value)
{
    if (value < 0 || value > 2) {
        return std::nullopt;
    }
    return CheckPicture{look, value};
}

const QImage &checkPictureImage(CheckPicture picture)
{
    // The pictures are constant resources: loaded once, on first use.
    static const std::array<QImage, 12> images = [] {
        std::array<QImage, 12> loaded;
        for (int look = 0; look < 4; ++look) {
            for (int value = 0; value < 3; ++value) {
                const CheckPicture which{static_cast<CheckPictureLook>(look), value};
                QImage image(pictureFile(which));
                if (image.isNull()) {
                    // A missing resource shows as an empty box rather than nothing at all.
                    image = QImage(CheckBoxGeometry::PictureSize, CheckBoxGeometry::PictureSize,
                                   QImage::Format_ARGB32_Premultiplied);
                    image.fill(Qt::white);
                }
                loaded[static_cast<size_t>(look * 3 + value)] =
                    image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            }
        }
        return loaded;
    }();
    return images[static_cast<size_t>(static_cast<int>(picture.look) * 3 + picture.value)];
}

CheckBoxGeometry checkBoxGeometry(QSize size)
{
    constexpr int side = CheckBoxGeometry::PictureSize;
    CheckBoxGeometry geometry;
    const int pictureTop = roundEven((size.height() - side) / 2.0);
    geometry.picture = QRect(CheckBoxGeometry::PartLeft, pictureTop, side, side);
    geometry.caption = QRect(CheckBoxGeometry::PartLeft, 0,
                             std::max(0, size.width() - CheckBoxGeometry::PartLeft), size.height());
    geometry.text = geometry.caption.adjusted(CheckBoxGeometry::TextOffset, 0, 0, 0);
    return geometry;
}

QImage paintCheckBox(const CheckBoxLook &look)
{
    QImage image(look.size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(toQColor(look.backColor));
    QPainter painter(&image);
    const CheckBoxGeometry geometry = checkBoxGeometry(look.size);

    painter.setFont(look.font);
    painter.setPen(toQColor(look.captionColor));
    // A lone "&" marks the access key (underlined), "&&" shows one ampersand. A caption box
    // tall enough for two lines breaks a long caption between words, as an ordinary check box
    // does; a one-line box keeps its caption on that line.
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    if (geometry.text.height() >= 2 * QFontMetrics(look.font).lineSpacing()) {
        flags |= Qt::TextWordWrap;
    }
    painter.drawText(geometry.text, flags, look.caption);

    if (look.picture) {
        painter.drawImage(geometry.picture.topLeft(), checkPictureImage(*look.picture));
    }
    return image;
}
