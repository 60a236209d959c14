/*
 * Implements a form-control panel that collapses to its title bar and expands to ExpandedHeight. A
 * pointer move over the panel starts a 1 ms poll; each tick reads the cursor's screen position and
 * collapses the panel once the cursor is outside the window, while clicks on the title label
 * toggle it for OpenOn 2. Property setters store a field, emit PropertyChanged and usually redraw.
 * DrawTitle renders the whole panel through paintDropDownPanel into m_image, which paintEvent
 * copies out. A FrameCover child repaints the frame ring of that same image above the hosted
 * controls, and an event filter keeps each control at its Left/Top offset from the inner corner.
 */
#include "controls/buttons/drop_down_panel.h"

#include "common/program_state.h"
#include "platform/control_error.h"
#include "platform/cursor_source.h"
#include "platform/fonts.h"
#include "platform/forms/ambient.h"
#include "platform/forms/property_bag.h"
#include "platform/forms/timer_control.h"
#include "platform/twips.h"

#include <QChildEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>
#include <limits>

namespace {

// ControlError number thrown by setTitleAlign for an alignment outside 0..2.
constexpr int InvalidPropertyValue = 380;
// ControlError number thrown by setTitleBorder when the value does not fit in 16 bits.
constexpr int Overflow = 6;
// Face for labelFont; size, bold, italic and underline come from the title font fields.
const QString LabelFace = QStringLiteral("MS Sans Serif");

// A stored whole number; nullopt when missing or of another type (the caller keeps its
// default).
std::optional<int> storedInt(const PropertyBag &bag, const QString &key)
{
    const QVariant value = bag.ReadProperty(key);
    bool ok = false;
    const int number = value.toInt(&ok);
    // A missing key gives an invalid variant; a value that does not convert to a whole number
    // leaves ok false. Either way the caller falls back.
    if (!value.isValid() || !ok) {
        return std::nullopt;
    }
    return number;
}

int readInt(const PropertyBag &bag, const QString &key, int fallback)
{
    return storedInt(bag, key).value_or(fallback);
}

// A stored height in twips, kept only within what a window can be (0 to 32767 pixels).
int readHeight(const PropertyBag &bag, const QString &key, int fallback)
{
    // Pixels times 15 twips per pixel; a stored -1 or 500000 gives the fallback instead.
    constexpr int MaxTwips = 32767 * 15;
    const int twips = readInt(bag, key, fallback);
    return twips >= 0 && twips <= MaxTwips ? twips : fallback;
}

// A height the panel takes: a negative setting opens or closes it to nothing rather than
// failing inside the pointer's and the show's handling.
float panelHeight(int twips)
{
    // For example, -240 twips becomes 0, so setHeight never gets a negative height.
    return static_cast<float>(std::max(0, twips));
}

// The panel's frame drawn again over the controls inside it, so that they show only inside
// it, as in a window whose children are clipped to its inner area.
class FrameCover : public QWidget
{
public:
    // As a child of the panel it shares the panel's coordinates, so the panel image lines up pixel
    // for pixel.
    explicit FrameCover(DDFrm *panel)
        : QWidget(panel)
        , m_panel(panel)
    {
        // Clicks and moves pass through the cover to the controls and the panel beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setBorder(int border)
    {
        m_border = border;
        // With no border there is no ring to draw, so the cover is hidden.
        setVisible(border > 0);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QRect all = rect();
        QPainter painter(this);
        // Clips to a ring border pixels wide. On a 100 x 50 panel with border 2 the hole is the 96
        // x 46 rectangle at (2, 2), and only the outer 2 pixels are painted.
        painter.setClipRegion(QRegion(all).subtracted(
            QRegion(all.adjusted(m_border, m_border, -m_border, -m_border))));
        // Copies the panel's own image, so the ring matches the frame the panel drew.
        painter.drawImage(0, 0, m_panel->image());
    }

private:
    DDFrm *m_panel;
    int m_border = 0;
};

} // namespace

DDFrm::DDFrm(QWidget *parent)
    : FormWidget<QWidget>(parent)
{
    // Moves without a button are what open the panel.
    setMouseTracking(true);
    // The pointer poll: a 1 ms timer, which ticks at the system's rate.
    m_timer.setInterval(TimerControl::SystemTickMilliseconds);
    // Each tick checks whether the cursor has left and collapses the panel if so.
    connect(&m_timer, &QTimer::timeout, this, &DDFrm::pollPointer);
    m_frameCover = new FrameCover(this);
    // Sizes the cover and sets its border before the first paint.
    updateFrameCover();
}

// ---- heights ------------------------------------------------------------------------------

int DDFrm::CollapsedHeight() const
{
    if (m_borderStyle != 1) {
        // Without border style 1 the panel has no frame, so the collapsed height is the title
        // height alone.
        return m_titleHeight;
    }
    // Two frame pixels at the top and two at the bottom for appearance 1 (see borderWidth), else
    // one each. For example, 240 twips plus 4 × TwipsPerPixel.
    const int frame = m_appearance == 1 ? 4 : 2;
    return roundEven(m_titleHeight + frame * TwipsPerPixel);
}

void DDFrm::Expand()
{
    if (!m_collapsed) {
        return;
    }
    // A BeforeExpand handler may destroy the panel; the guard stops the height change on a deleted
    // object.
    QPointer<DDFrm> alive(this);
    emit BeforeExpand();
    if (!alive) {
        return;
    }
    // Unlike Collapse, this runs in design mode too. The collapsed flag changes only after the
    // height is set.
    setHeight(panelHeight(m_expandedHeight));
    m_collapsed = false;
}

void DDFrm::Collapse()
{
    // A panel in design mode never collapses, so it keeps its designed height.
    if (!isUserMode(this) || m_collapsed) {
        return;
    }
    setHeight(panelHeight(CollapsedHeight()));
    m_collapsed = true;
    // Emitted after the flag is set, so a handler sees Collapsed() true.
    emit AfterCollapse();
}

// ---- pointer ------------------------------------------------------------------------------

void DDFrm::pointerMoved(const QPoint &pos)
{
    if (!isUserMode(this)) {
        return;
    }
    // OpenOn 3 never polls. OpenOn 1 and 2 start the poll on any move, even one that does not open
    // the panel.
    if (!m_timer.isActive() && m_openOn != 3) {
        m_timer.start();
    }
    const QSize inner = innerSize();
    // Bounds are inclusive, so a point on the far edge (x == width) still counts as inside.
    if (m_openOn == 1 && pos.x() >= 0 && pos.x() <= inner.width() && pos.y() >= 0 &&
        pos.y() <= inner.height()) {
        Expand();
    }
}

void DDFrm::pollPointer()
{
    const QPoint cursor = CursorSource::position();
    // The window's rectangle on the screen, its right and bottom edge coordinates counted in.
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const int right = topLeft.x() + width();
    const int bottom = topLeft.y() + height();
    // The right and bottom coordinates are one past the last pixel and still count as inside, so a
    // cursor on that line keeps the panel open.
    if (cursor.x() >= topLeft.x() && cursor.x() <= right && cursor.y() >= topLeft.y() &&
        cursor.y() <= bottom) {
        return;
    }
    // The poll stops before collapsing; the next pointer move restarts it.
    m_timer.stop();
    Collapse();
}

void DDFrm::titleClicked()
{
    // Only OpenOn 2 responds to clicks; 1 and 3 ignore the title entirely.
    if (m_openOn != 2) {
        return;
    }
    if (m_collapsed) {
        Expand();
    } else {
        Collapse();
    }
}

void DDFrm::mouseMoveEvent(QMouseEvent *event)
{
    // A move over the title label is a move over the surface at the same place.
    const int b = borderWidth();
    // Widget coordinates minus the border give inner-area coordinates, the same space labelRect
    // and pointerMoved use.
    pointerMoved(event->position().toPoint() - QPoint(b, b));
}

void DDFrm::mousePressEvent(QMouseEvent *event)
{
    const int b = borderWidth();
    const QPoint pos = event->position().toPoint() - QPoint(b, b);
    // A click is recorded only when a left-button press lands on the label.
    m_labelPressed = event->button() == Qt::LeftButton && labelRect().contains(pos);
}

void DDFrm::mouseReleaseEvent(QMouseEvent *event)
{
    const int b = borderWidth();
    const QPoint pos = event->position().toPoint() - QPoint(b, b);
    // The release must also land on the label, so dragging off the label cancels the click.
    const bool click =
        m_labelPressed && event->button() == Qt::LeftButton && labelRect().contains(pos);
    m_labelPressed = false;
    if (click) {
        titleClicked();
    }
}

void DDFrm::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is the title's double click, not another click: a
    // quick double click on an OpenOn 2 title opens the panel once.
    event->accept();
    m_labelPressed = false;
}

// ---- controls inside ----------------------------------------------------------------------

void DDFrm::childEvent(QChildEvent *event)
{
    // Runs the base handling first, then adjusts the panel's own state.
    QWidget::childEvent(event);
    QObject *child = event->child();
    // Non-widget children and the cover itself are not placed or filtered.
    if (!child->isWidgetType() || child == m_frameCover) {
        return;
    }
    if (event->type() == QEvent::ChildAdded) {
        // Every move of the child is corrected to the inner corner.
        child->installEventFilter(this);
    } else if (event->type() == QEvent::ChildPolished && m_frameCover) {
        // On polish the cover is raised again, keeping it above controls added after it.
        m_frameCover->raise();
    }
}

bool DDFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move && watched->parent() == this && watched->isWidgetType()) {
        // placeChild may move the child, which sends another Move. That second pass finds the
        // child already in place, so it stops.
        placeChild(static_cast<QWidget *>(watched));
    }
    // Returns the base result, so the move event still reaches the child.
    return QWidget::eventFilter(watched, event);
}

void DDFrm::placeChild(QWidget *child) const
{
    const auto *control = dynamic_cast<const FormControl *>(child);
    // Only form controls have Left/Top; other widgets keep wherever they were put.
    if (!control || child == m_frameCover) {
        return;
    }
    const int b = borderWidth();
    // Left and Top are twips from the inner corner, converted to pixels and shifted by the frame
    // width.
    const QPoint inside(pixelsFromTwips(control->Left()) + b, pixelsFromTwips(control->Top()) + b);
    // The equality check ends the Move → filter → move loop.
    if (child->pos() != inside) {
        child->move(inside);
    }
}

void DDFrm::placeChildren()
{
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        placeChild(child);
    }
    // A border change also resizes the cover's ring.
    updateFrameCover();
}

void DDFrm::updateFrameCover()
{
    // The cast holds because the constructor always creates a FrameCover here.
    auto *cover = static_cast<FrameCover *>(m_frameCover);
    cover->setGeometry(rect());
    cover->setBorder(borderWidth());
    cover->raise();
}

// ---- layout and drawing -------------------------------------------------------------------

int DDFrm::borderWidth() const
{
    if (m_borderStyle != 1) {
        return 0;
    }
    // 2 for the three-dimensional frame, 1 for the flat line; this matches
    // DropDownPanelLook::borderWidth.
    return m_appearance == 1 ? 2 : 1;
}

QSize DDFrm::innerSize() const
{
    const int b = borderWidth();
    // Clamped to zero when the panel is narrower or shorter than its two frame edges.
    return QSize(std::max(0, width() - 2 * b), std::max(0, height() - 2 * b));
}

QFont DDFrm::labelFont() const
{
    QFont font = fontFromPoints(LabelFace, m_titleFontSize, m_titleFontBold);
    font.setItalic(m_titleFontItalic);
    font.setUnderline(m_titleFontUnderline);
    return font;
}

int DDFrm::labelHeight() const
{
    return QFontMetrics(labelFont()).height();
}

QString DDFrm::labelCaption() const
{
    switch (m_titleAlign) {
    case 0:
        // Left alignment pads one space before the title, right alignment one after; centre adds
        // none.
        return QLatin1Char(' ') + m_title;
    case 1:
        return m_title + QLatin1Char(' ');
    default:
        return m_title;
    }
}

QRect DDFrm::labelRect() const
{
    // Autosized to its text, then centred in the title bar and as wide as the inner area.
    const int height = labelHeight();
    // Centres the label within the title bar: (title twips − label height in twips) / 2, converted
    // to pixels.
    const int top = pixelsFromTwips((m_titleHeight - height * TwipsPerPixel) / 2.0);
    return QRect(0, top, innerSize().width(), height);
}

DropDownPanelLook DDFrm::look() const
{
    DropDownPanelLook look;
    look.size = size();
    look.borderWidth = borderWidth();
    look.backColor = m_backColor;
    look.titleHeight = pixelsFromTwips(m_titleHeight);
    look.titleWidth = width();
    // Ini_Existed chooses between the two-colour gradient and a solid TitleBackColor.
    look.gradient = Ini_Existed;
    // Only TitleGradient 2 gives a vertical gradient; every other value gives a horizontal one.
    look.verticalGradient = m_titleGradient == 2;
    look.titleBackColor = m_titleBackColor;
    look.titleEndColor = m_titleEndColor;
    // Only the value 1 turns on the border; the same goes for the icon below.
    look.titleBorder = m_titleBorder == 1;
    look.titleBorderColor = m_titleBorderColor;
    look.useIcon = m_useIcon == 1;
    look.label = labelRect();
    look.labelCaption = labelCaption();
    look.labelAlignment = m_titleAlign;
    look.labelFont = labelFont();
    look.labelForeColor = m_titleForeColor;
    return look;
}

void DDFrm::DrawTitle()
{
    // Every redraw rebuilds the whole image from look(), so any field change shows in full.
    m_image = paintDropDownPanel(look());
    update();
    // The cover paints from the same image, so it must repaint too.
    m_frameCover->update();
}

void DDFrm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

void DDFrm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_frameCover->setGeometry(rect());
    if (!isUserMode(this)) {
        // In design mode, whatever height the panel is resized to becomes its ExpandedHeight.
        m_expandedHeight = static_cast<int>(std::lround(Height()));
    }
    DrawTitle();
}

void DDFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each show at run time starts collapsed, whatever state the panel had before.
    if (isUserMode(this)) {
        // Shown collapsed, without AfterCollapse.
        setHeight(panelHeight(CollapsedHeight()));
        m_collapsed = true;
    }
    DrawTitle();
}

void DDFrm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // No poll runs while the panel is hidden.
    m_timer.stop();
}

// ---- properties ---------------------------------------------------------------------------

void DDFrm::changed(const char *name, bool redraw)
{
    // A PropertyChanged handler may delete the panel, so the redraw happens only if it survives.
    QPointer<DDFrm> alive(this);
    emit PropertyChanged(QString::fromLatin1(name));
    if (alive && redraw) {
        DrawTitle();
    }
}

void DDFrm::setDDAppearance(int appearance)
{
    m_appearance = appearance;
    // Border width depends on appearance, so the controls and the cover move before the redraw.
    placeChildren();
    DrawTitle();
    // Already redrawn above, so no second redraw here.
    changed("Appearance", false);
}

void DDFrm::setDDBorderStyle(int style)
{
    m_borderStyle = style;
    placeChildren();
    DrawTitle();
    changed("DDBorderStyle", false);
}

void DDFrm::setExpandedHeight(int twips)
{
    m_expandedHeight = twips;
    changed("ExpandedHeight", false);
}

void DDFrm::setHoverTime(int value)
{
    m_hoverTime = value;
    changed("HoverTime", false);
}

void DDFrm::setTitleBorderColor(OleColor color)
{
    m_titleBorderColor = color;
    changed("TitleBorderColor", true);
}

void DDFrm::setTitleGradient(int gradient)
{
    m_titleGradient = gradient;
    changed("TitleGradient", false);
}

void DDFrm::setTitleHeight(int twips)
{
    m_titleHeight = twips;
    changed("TitleHeight", true);
}

int DDFrm::TitleFontsize() const
{
    // Rounds the stored float for the getter; for example, 8.25 reads back as 8.
    return roundEven(m_titleFontSize);
}

void DDFrm::setTitleFontsize(float points)
{
    m_titleFontSize = points;
    changed("TitleFontsize", true);
}

void DDFrm::setTitleFontBold(bool on)
{
    m_titleFontBold = on;
    changed("TitleFontBold", true);
}

void DDFrm::setTitleFontItalic(bool on)
{
    m_titleFontItalic = on;
    changed("TitleFontItalic", true);
}

void DDFrm::setTitleFontUnderline(bool on)
{
    m_titleFontUnderline = on;
    changed("TitleFontUnderline", true);
}

void DDFrm::setUseIcon(int use)
{
    m_useIcon = use;
    changed("UseIcon", false);
}

void DDFrm::setOpenOn(int openOn)
{
    m_openOn = openOn;
    changed("OpenOn", false);
}

void DDFrm::setTitle(const QString &title)
{
    m_title = title;
    changed("Title", true);
}

void DDFrm::setTitleAlign(int alignment)
{
    // Checked before anything changes, so a throw leaves the old alignment in place.
    if (alignment < 0 || alignment > 2) {
        throw ControlError(InvalidPropertyValue, QStringLiteral("Invalid property value"),
                           QStringLiteral("DDFrm"));
    }
    m_titleAlign = alignment;
    // The caption takes the spaces of the new alignment.
    QPointer<DDFrm> alive(this);
    // setTitle emits "Title" and redraws with the new padding, so one call emits two notifications
    // and redraws twice.
    setTitle(m_title);
    if (alive) {
        changed("TitleAlign", true);
    }
}

void DDFrm::setTitleAppearance(int appearance)
{
    m_titleAppearance = appearance;
    changed("TitleAppearance", true);
}

void DDFrm::setTitleBorder(int border)
{
    // The qint16 range is -32768..32767; for example, 40000 throws Overflow and leaves the border
    // as it was.
    if (border < std::numeric_limits<qint16>::min() ||
        border > std::numeric_limits<qint16>::max()) {
        throw ControlError(Overflow, QStringLiteral("Overflow"), QStringLiteral("DDFrm"));
    }
    m_titleBorder = static_cast<qint16>(border);
    changed("TitleBorder", true);
}

void DDFrm::setTitleBackColor(OleColor color)
{
    m_titleBackColor = color;
    changed("TitleBackColor", true);
}

void DDFrm::setTitleEndColor(OleColor color)
{
    m_titleEndColor = color;
    changed("TitleEndColor", true);
}

void DDFrm::setTitleForeColor(OleColor color)
{
    m_titleForeColor = color;
    changed("TitleForeColor", true);
}

void DDFrm::setDDBackColor(OleColor color)
{
    m_backColor = color;
    // Redraws first, so PropertyChanged handlers see the new colour already drawn.
    DrawTitle();
    changed("DDBackColor", false);
}

// ---- settings -----------------------------------------------------------------------------

void DDFrm::InitProperties()
{
    // Defaults for a newly placed panel: it opens on its current height, and its title is its
    // name.
    m_expandedHeight = static_cast<int>(std::lround(Height()));
    m_title = Name();
    m_openOn = 1;
    m_useIcon = 0;
    m_titleGradient = 0;
    m_hoverTime = -1;
    m_titleAlign = 0;
    DrawTitle();
}

void DDFrm::ReadProperties(const PropertyBag &bag)
{
    // Straight into the fields and parts, in the stored order; one redraw at the end shows
    // the same as the sets would have. A stored value of the wrong type, or a TitleAlign
    // outside 0..2, is passed over and the default kept, so one bad entry cannot stop the
    // host form from loading.
    m_title = bag.ReadProperty(QStringLiteral("Title"), QString()).toString();
    const int align = readInt(bag, QStringLiteral("TitleAlign"), 0);
    // An out-of-range value such as 5 becomes left alignment (0) rather than an error.
    m_titleAlign = align >= 0 && align <= 2 ? align : 0;
    const int border = readInt(bag, QStringLiteral("TitleBorder"), 0);
    // A value that changes when narrowed to 16 bits (for example, 40000) becomes 0.
    m_titleBorder = static_cast<qint16>(border == static_cast<qint16>(border) ? border : 0);
    m_titleAppearance = readInt(bag, QStringLiteral("TitleAppearance"), 0);
    m_expandedHeight =
        readHeight(bag, QStringLiteral("ExpandedHeight"), static_cast<int>(std::lround(Height())));
    m_openOn = readInt(bag, QStringLiteral("OpenOn"), 1);
    m_useIcon = readInt(bag, QStringLiteral("UseIcon"), 0);
    m_titleGradient = readInt(bag, QStringLiteral("TitleGradient"), 0);
    m_borderStyle = readInt(bag, QStringLiteral("DDBorderStyle"), 1);
    m_appearance = readInt(bag, QStringLiteral("Appearance"), 1);
    m_hoverTime = readInt(bag, QStringLiteral("HoverTime"), -1);
    m_backColor = colorProperty(bag, QStringLiteral("DDBackColor"), 0x8000000Fu);
    m_titleBackColor = colorProperty(bag, QStringLiteral("TitleBackColor"), 0x80000004u);
    m_titleEndColor = colorProperty(bag, QStringLiteral("TitleEndColor"), 0xFFFFFF);
    m_titleBorderColor = colorProperty(bag, QStringLiteral("TitleBorderColor"), 0x80000003u);
    m_titleForeColor = colorProperty(bag, QStringLiteral("TitleForeColor"), 0x80000007u);
    m_titleHeight = readHeight(bag, QStringLiteral("TitleHeight"), 240);
    bool sizeOk = false;
    const float size = bag.ReadProperty(QStringLiteral("TitleFontsize"), 8).toFloat(&sizeOk);
    // A zero, negative, infinite or unreadable size falls back to 8 points.
    m_titleFontSize = sizeOk && size > 0 && std::isfinite(size) ? size : 8.0f;
    // The bold flag's key is "True", as the stored forms have it.
    m_titleFontBold = bag.ReadProperty(QStringLiteral("True"), true).toBool();
    // The border style and appearance just read may change the border width, so the controls are
    // placed again.
    placeChildren();
    DrawTitle();
}

void DDFrm::WriteProperties(PropertyBag &bag) const
{
    // Uses the same keys that ReadProperties reads, so a saved form loads back the same values.
    bag.WriteProperty(QStringLiteral("Title"), m_title, QString());
    bag.WriteProperty(QStringLiteral("TitleAlign"), m_titleAlign);
    bag.WriteProperty(QStringLiteral("TitleBorder"), m_titleBorder);
    bag.WriteProperty(QStringLiteral("TitleAppearance"), m_titleAppearance);
    bag.WriteProperty(QStringLiteral("ExpandedHeight"), m_expandedHeight);
    bag.WriteProperty(QStringLiteral("OpenOn"), m_openOn);
    bag.WriteProperty(QStringLiteral("UseIcon"), m_useIcon);
    bag.WriteProperty(QStringLiteral("TitleGradient"), m_titleGradient);
    bag.WriteProperty(QStringLiteral("DDBorderStyle"), m_borderStyle);
    bag.WriteProperty(QStringLiteral("Appearance"), m_appearance);
    bag.WriteProperty(QStringLiteral("HoverTime"), m_hoverTime);
    bag.WriteProperty(QStringLiteral("DDBackColor"), colorValue(m_backColor));
    bag.WriteProperty(QStringLiteral("TitleBackColor"), colorValue(m_titleBackColor));
    bag.WriteProperty(QStringLiteral("TitleEndColor"), colorValue(m_titleEndColor));
    bag.WriteProperty(QStringLiteral("TitleBorderColor"), colorValue(m_titleBorderColor));
    bag.WriteProperty(QStringLiteral("TitleForeColor"), colorValue(m_titleForeColor));
    bag.WriteProperty(QStringLiteral("TitleHeight"), m_titleHeight);
    bag.WriteProperty(QStringLiteral("TitleFontsize"), m_titleFontSize);
    bag.WriteProperty(QStringLiteral("True"), m_titleFontBold);
}
