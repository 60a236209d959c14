/*
 * Implements a drawable picture box backed by an offscreen QImage that a DeviceContext draws into.
 * The image is built lazily: Cls only records a pending clear with its colour and size, and
 * syncImageSize carries it out, then fits the image to the widget size, keeping earlier drawing at
 * the top left over the back colour. hDC, image, Point and paintEvent each call syncImageSize
 * first, so drawing and reading use an image of the current size. The Picture bytes are decoded on
 * first use and drawn beneath each clear.
 */
#include "platform/forms/picture_box.h"

#include "platform/twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace {

constexpr OleColor DefaultBackColor = 0x80000000u | COLOR_BTNFACE;
constexpr OleColor DefaultForeColor = 0x80000000u | COLOR_BTNTEXT;

} // namespace

PictureBox::PictureBox(QWidget *parent)
    : FormWidget<QWidget>(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The context starts with a one-pixel pen, a null black brush and a transparent text
    // background, the same defaults that ReadProperties and WriteProperties use.
    m_dc.setPen(1, m_foreColor);
    m_dc.setTextColor(m_foreColor);
    m_dc.setBrush(rgbColor(0, 0, 0), BrushStyle::Null);
    m_dc.setBackgroundMode(BackgroundMode::Transparent);
    m_dc.setBackgroundColor(m_backColor);
    m_dc.setFont(font());
    // The context keeps the address of m_image; later code only assigns new images to this member,
    // so the address stays valid.
    m_dc.setImage(&m_image);
    m_clearColor = toQColor(m_backColor);
    // expandedTo turns any negative dimension into 0.
    m_clearedSize = size().expandedTo(QSize(0, 0));
}

DeviceContext &PictureBox::hDC()
{
    syncImageSize();
    return m_dc;
}

const QImage &PictureBox::image() const
{
    syncImageSize();
    return m_image;
}

void PictureBox::ReadProperties(const PropertyBag &bag)
{
    setBackColor(colorProperty(bag, QStringLiteral("BackColor"), DefaultBackColor));
    setForeColor(colorProperty(bag, QStringLiteral("ForeColor"), DefaultForeColor));
    setFillColor(colorProperty(bag, QStringLiteral("FillColor"), rgbColor(0, 0, 0)));
    setFillStyle(bag.ReadProperty(QStringLiteral("FillStyle"), int(vbFSTransparent)).toInt());
    setDrawWidth(bag.ReadProperty(QStringLiteral("DrawWidth"), 1).toInt());
    setDrawStyle(bag.ReadProperty(QStringLiteral("DrawStyle"), int(vbSolid)).toInt());
    setScaleMode(bag.ReadProperty(QStringLiteral("ScaleMode"), int(vbTwips)).toInt());
    setFontTransparent(bag.ReadProperty(QStringLiteral("FontTransparent"), true).toBool());
    const QByteArray picture = bag.ReadProperty(QStringLiteral("Picture")).toByteArray();
    if (!picture.isEmpty()) {
        // Only the bytes are kept here, and decoding waits until Picture is first needed. An empty
        // value leaves the current picture as it is.
        m_picture = QImage();
        m_pictureBytes = picture;
        m_picturePending = true;
        Cls();
    }
}

const QImage &PictureBox::Picture() const
{
    if (m_picturePending) {
        m_picturePending = false;
        // Decoded once for each new setting; bytes that do not decode are discarded, which leaves
        // no picture.
        m_picture = QImage::fromData(m_pictureBytes).convertToFormat(QImage::Format_ARGB32);
        if (m_picture.isNull()) {
            m_pictureBytes.clear();
        }
    }
    return m_picture;
}

void PictureBox::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("BackColor"), m_backColor, DefaultBackColor);
    bag.WriteProperty(QStringLiteral("ForeColor"), m_foreColor, DefaultForeColor);
    bag.WriteProperty(QStringLiteral("FillColor"), m_dc.brushColor(), rgbColor(0, 0, 0));
    bag.WriteProperty(QStringLiteral("FillStyle"), m_fillStyle, int(vbFSTransparent));
    bag.WriteProperty(QStringLiteral("DrawWidth"), m_dc.penWidth(), 1);
    bag.WriteProperty(QStringLiteral("DrawStyle"), m_drawStyle, int(vbSolid));
    bag.WriteProperty(QStringLiteral("ScaleMode"), m_scaleMode, int(vbTwips));
    bag.WriteProperty(QStringLiteral("FontTransparent"), FontTransparent(), true);
    Picture(); // bytes that do not decode are not written
    bag.WriteProperty(QStringLiteral("Picture"), m_pictureBytes, QByteArray());
}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    // A picture set from code has no source bytes, so WriteProperties does not save it.
    m_pictureBytes.clear();
    m_picturePending = false;
    Cls();
}

void PictureBox::setScaleMode(int mode)
{
    if (mode == vbTwips || mode == vbPixels) {
        m_scaleMode = mode;
    }
}

float PictureBox::ScaleWidth() const
{
    return fromPixels(width());
}

float PictureBox::ScaleHeight() const
{
    return fromPixels(height());
}

void PictureBox::setBackColor(OleColor color)
{
    m_backColor = color;
    m_dc.setBackgroundColor(color);
    Cls();
}

void PictureBox::setForeColor(OleColor color)
{
    m_foreColor = color;
    m_dc.setPenColor(color);
    m_dc.setTextColor(color);
}

void PictureBox::setDrawWidth(int width)
{
    // Widths below 1 become 1; for example, 0 or -3 draws a one-pixel line.
    m_dc.setPenWidth(std::max(1, width));
}

void PictureBox::setDrawStyle(int style)
{
    m_drawStyle = style;
    // Any style other than dot or invisible draws solid, while m_drawStyle keeps the number as
    // given so that it is written back unchanged.
    m_dc.setPenStyle(style == vbDot         ? PenStyle::Dot
                     : style == vbInvisible ? PenStyle::Null
                                            : PenStyle::Solid);
}

void PictureBox::setFillColor(OleColor color)
{
    // The current brush style is kept, so a colour set while FillStyle is transparent takes effect
    // once FillStyle becomes solid.
    m_dc.setBrush(color, m_dc.brushStyle());
}

void PictureBox::setFillStyle(int style)
{
    m_fillStyle = style;
    m_dc.setBrush(m_dc.brushColor(), style == vbFSSolid ? BrushStyle::Solid : BrushStyle::Null);
}

bool PictureBox::FontTransparent() const
{
    return m_dc.backgroundMode() == BackgroundMode::Transparent;
}

void PictureBox::setFontTransparent(bool transparent)
{
    m_dc.setBackgroundMode(transparent ? BackgroundMode::Transparent : BackgroundMode::Opaque);
}

void PictureBox::Cls()
{
    // Dropping the image and setting m_cleared puts off the fill until syncImageSize, so resizes
    // before the next draw cost nothing.
    m_image = QImage();
    m_cleared = true;
    m_clearColor = toQColor(m_backColor);
    m_clearedSize = size().expandedTo(QSize(0, 0));
    // The current drawing position goes back to the top left.
    m_dc.moveTo(0, 0);
    update();
}

void PictureBox::Refresh()
{
    repaint();
}

OleColor PictureBox::Point(float x, float y) const
{
    syncImageSize();
    // x and y are in the current ScaleMode; for example, with twips and a TwipsPerPixel of 15, x =
    // 44 becomes floor(2.93) = pixel 2.
    return m_dc.pixel(toPixels(x), toPixels(y));
}

float PictureBox::fromPixels(int pixels) const
{
    return m_scaleMode == vbTwips ? twipsFromPixels(pixels) : static_cast<float>(pixels);
}

int PictureBox::toPixels(float units) const
{
    const double pixels = m_scaleMode == vbTwips ? units / double{TwipsPerPixel} : units;
    // floor rather than truncation, so small negative values map to -1 instead of 0; for example,
    // -0.5 pixels gives -1.
    return static_cast<int>(std::floor(pixels));
}

void PictureBox::paintEvent(QPaintEvent *)
{
    syncImageSize();
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_image);
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The image is fitted to the new size before Resize is raised.
    followSize();
    reportSize();
}

void PictureBox::geometryApplied()
{
    // reportSize emits only when the size differs from the one last reported, so repeated calls at
    // the same size raise Resize once.
    reportSize();
}

void PictureBox::reportSize()
{
    if (size() == m_reportedSize) {
        return;
    }
    m_reportedSize = size();
    emit Resize();
}

void PictureBox::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Text drawn after this uses the new font, while text already drawn stays as it is.
        m_dc.setFont(font());
    }
}

void PictureBox::followSize() const
{
    // The same clear at another size: the back colour everywhere, the picture at the top left.
    if (m_cleared && m_clearColor == toQColor(m_backColor)) {
        // Only the recorded size changes; the image itself is still built at the next sync.
        m_clearedSize = size().expandedTo(QSize(0, 0));
        return;
    }
    // Otherwise the existing or pending image is fitted now, so its content is kept at the top
    // left.
    syncImageSize();
}

void PictureBox::syncImageSize() const
{
    if (m_cleared) {
        m_cleared = false;
        // A pending clear becomes the back colour at the size recorded by the last Cls or
        // followSize, with the picture painted at the top left.
        m_image = QImage(m_clearedSize, QImage::Format_RGB32);
        m_image.setDevicePixelRatio(1.0);
        m_image.fill(m_clearColor);
        const QImage &picture = Picture();
        if (!m_image.isNull() && !picture.isNull()) {
            QPainter painter(&m_image);
            painter.drawImage(QPoint(0, 0), picture);
        }
    }
    const QSize wanted = size().expandedTo(QSize(0, 0));
    // When the image already matches the widget size, there is nothing to do.
    if (!m_image.isNull() && m_image.size() == wanted) {
        return;
    }
    QImage resized(wanted, QImage::Format_RGB32);
    resized.setDevicePixelRatio(1.0);
    resized.fill(toQColor(m_backColor));
    const QImage &picture = Picture();
    // The picture goes beneath the old opaque image, so it shows only where the widget grew. For
    // example, going from 100x100 to 150x100, only the strip from x = 100 to 149 gets the back
    // colour and picture.
    if (!resized.isNull() && (!m_image.isNull() || !picture.isNull())) {
        QPainter painter(&resized);
        painter.drawImage(QPoint(0, 0), picture);
        painter.drawImage(QPoint(0, 0), m_image);
    }
    m_image = std::move(resized);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    const QPointF at = event->position();
    // Positions are floored to whole pixels and then converted, so they follow ScaleMode: pixels
    // under vbPixels, twips otherwise.
    emit MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()),
                   fromPixels(static_cast<int>(std::floor(at.x()))),
                   fromPixels(static_cast<int>(std::floor(at.y()))));
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    // buttons() gives the set of buttons held, because a move has no single button of its own.
    emit MouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()),
                   fromPixels(static_cast<int>(std::floor(at.x()))),
                   fromPixels(static_cast<int>(std::floor(at.y()))));
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(at.toPoint());
    m_pressed = false;
    // A MouseUp handler may destroy this control; the QPointer keeps Click from being emitted on a
    // deleted object.
    QPointer<PictureBox> alive(this);
    emit MouseUp(buttonCode(event->button()), shiftCode(event->modifiers()),
                 fromPixels(static_cast<int>(std::floor(at.x()))),
                 fromPixels(static_cast<int>(std::floor(at.y()))));
    if (alive && click) {
        emit Click();
    }
}
