/*
 * Implements the tab strip control out of three images: the body (m_image), which also gives the
 * window shape; the inactive tabs on m_strip; and the active tab on m_highlight, raised above the
 * strip. Each setter checks its value, stores it, raises PropertyChanged and, if the control
 * survived the handler, redraws through DrawTabs, which runs drawAll and then raiseAfterTabChange.
 * While an AfterTabChange handler runs, DrawTabs only marks a redraw as pending, and
 * raiseAfterTabChange works it off after the handler returns. QPointer checks stop any member
 * access after a handler has deleted the control.
 */
#include "controls/buttons/page_tabs.h"

#include "common/drawing.h"
#include "controls/buttons/tab_surface.h"
#include "platform/control_error.h"
#include "platform/forms/property_bag.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/window_shape.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <limits>

namespace {

// Error numbers for ControlError: 380 for a bad count or index, 381 for a bad caption index, 6 for
// FirstTabLeft out of range.
constexpr int InvalidPropertyValue = 380;
constexpr int InvalidArrayIndex = 381;
constexpr int Overflow = 6;

// Ten captions, each ended by "|". It is the initial, fallback and write-default text.
const QString DefaultCaptions =
    QStringLiteral("Tab0|Tab1|Tab2|Tab3|Tab4|Tab5|Tab6|Tab7|Tab8|Tab9|");

// The colour settings: key, default, and the member of TabStripColors they fill, in the order
// they are stored.
struct ColorSetting
{
    const char *key;
    OleColor defaultValue;
    OleColor TabStripColors::*field;
};
// The read and write order. setDefaultColors, resolvedColors, ReadProperties and WriteProperties
// all walk this table, so a new colour needs only an entry here.
constexpr ColorSetting ColorSettings[] = {
    {"TabBodyColor", 0xFFFFFF, &TabStripColors::tabBody},
    {"DisabledTabColor", 0xFFC0C0, &TabStripColors::disabledTab},
    {"BorderDarkColor", 0x8000000Du, &TabStripColors::borderDark},
    {"BorderLightColor", 0x80000003u, &TabStripColors::borderLight},
    {"InactiveTabTextColor", 0xFFFFFF, &TabStripColors::inactiveText},
    {"ActiveTabTextColor", 0xFF0000, &TabStripColors::activeText},
    {"HighlightColor1", 0x40C0, &TabStripColors::highlight1},
    {"HighlightColor2", 0x80FF, &TabStripColors::highlight2},
    {"HighlightColor3", 0x80C0FF, &TabStripColors::highlight3},
    {"HighlightColor4", 0xC0E0FF, &TabStripColors::highlight4},
    {"ControlBackcolor", 0xFFFFFF, &TabStripColors::controlBack},
};

// Nothing for a missing key or a value that does not convert to int, such as the string "abc". The
// caller then keeps its default.
std::optional<int> storedInt(const PropertyBag &bag, const QString &key)
{
    const QVariant value = bag.ReadProperty(key);
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!value.isValid() || !ok) {
        return std::nullopt;
    }
    return number;
}

void setDefaultColors(TabStripColors &colors)
{
    for (const ColorSetting &setting : ColorSettings) {
        colors.*setting.field = setting.defaultValue;
    }
}

} // namespace

PageTabs::PageTabs(QWidget *parent)
    : FormWidget<QWidget>(parent)
    , m_captions(DefaultCaptions)
    , m_strip(new TabSurface(this))
    , m_highlight(new TabSurface(this))
{
    setDefaultColors(m_colors);
    // Only the strip gets a press handler.
    m_strip->setOnPress([this](QMouseEvent *event) { stripPressed(event); });
    // The active tab's cover lies above the strip and takes presses on it (and on the parts of
    // its neighbours it overlaps) without choosing a tab.
    m_highlight->raise();
}

// ---- properties ---------------------------------------------------------------------------

QString PageTabs::Caption(int Index) const
{
    // NumberOfTabs is not consulted: a field beyond the shown tabs can still be read, but not one
    // past the fields the text holds.
    if (Index < 0 || Index >= TabRow::MaxTabs || Index >= TabCaptions::fieldCount(m_captions)) {
        throw ControlError(InvalidArrayIndex, QStringLiteral("Invalid property array index"),
                           QStringLiteral("PageTabs"));
    }
    return TabCaptions::field(m_captions, Index);
}

void PageTabs::setCaption(int Index, const QString &caption)
{
    if (Index < 0 || Index >= TabRow::MaxTabs || Index >= TabCaptions::fieldCount(m_captions)) {
        throw ControlError(InvalidArrayIndex, QStringLiteral("Invalid property array index"),
                           QStringLiteral("PageTabs"));
    }
    // The redraw comes before PropertyChanged here; nothing follows markChanged, so its result is
    // not needed.
    m_captions = TabCaptions::replaceField(m_captions, Index, caption);
    DrawTabs();
    markChanged("Caption");
}

void PageTabs::setNumberOfTabs(int count)
{
    if (count < 1 || count > TabRow::MaxTabs) {
        throw ControlError(InvalidPropertyValue, QStringLiteral("Invalid property value"),
                           QStringLiteral("PageTabs"));
    }
    // Done before the count is stored so ActiveTab stays within 0..count - 1. Active 5 with a new
    // count of 5 becomes 0.
    if (count <= m_activeTab) {
        m_activeTab = 0;
    }
    m_numberOfTabs = count;
    // Skips the redraw when a PropertyChanged handler deleted the control.
    if (markChanged("NumberOfTabs")) {
        DrawTabs();
    }
}

void PageTabs::setFirstTabLeft(int left)
{
    // The qint16 limits are -32768..32767.
    if (left < std::numeric_limits<qint16>::min() || left > std::numeric_limits<qint16>::max()) {
        throw ControlError(Overflow, QStringLiteral("Overflow"), QStringLiteral("PageTabs"));
    }
    m_firstTabLeft = left;
    if (markChanged("FirstTabLeft")) {
        DrawTabs();
    }
}

void PageTabs::setActiveTab(int index)
{
    if (index < 0 || index >= m_numberOfTabs) {
        throw ControlError(InvalidPropertyValue, QStringLiteral("Invalid property value"),
                           QStringLiteral("PageTabs"));
    }
    m_activeTab = index;
    if (markChanged("ActiveTab")) {
        DrawTabs();
    }
}

// Shared by the colour setters; `field` is a member of m_colors.
void PageTabs::setColor(OleColor &field, OleColor color, const char *name)
{
    field = color;
    if (markChanged(name)) {
        DrawTabs();
    }
}

void PageTabs::setTabBodyColor(OleColor color)
{
    setColor(m_colors.tabBody, color, "TabBodyColor");
}

void PageTabs::setDisabledTabColor(OleColor color)
{
    // Redraws only the body and repaints, without DrawTabs, so no AfterTabChange is raised.
    m_colors.disabledTab = color;
    if (markChanged("DisabledTabColor")) {
        DrawBody();
        update();
    }
}

void PageTabs::setBorderDarkColor(OleColor color)
{
    setColor(m_colors.borderDark, color, "BorderDarkColor");
}

void PageTabs::setBorderLightColor(OleColor color)
{
    setColor(m_colors.borderLight, color, "BorderLightColor");
}

void PageTabs::setInactiveTabTextColor(OleColor color)
{
    setColor(m_colors.inactiveText, color, "InactiveTabTextColor");
}

void PageTabs::setActiveTabTextColor(OleColor color)
{
    setColor(m_colors.activeText, color, "ActiveTabTextColor");
}

void PageTabs::setHighlightColor1(OleColor color)
{
    setColor(m_colors.highlight1, color, "HighlightColor1");
}

void PageTabs::setHighlightColor2(OleColor color)
{
    setColor(m_colors.highlight2, color, "HighlightColor2");
}

void PageTabs::setHighlightColor3(OleColor color)
{
    setColor(m_colors.highlight3, color, "HighlightColor3");
}

void PageTabs::setHighlightColor4(OleColor color)
{
    setColor(m_colors.highlight4, color, "HighlightColor4");
}

void PageTabs::setControlBackcolor(OleColor color)
{
    setColor(m_colors.controlBack, color, "ControlBackcolor");
}

// The QPointer becomes null when a slot connected directly deletes the control during the emit. A
// false result tells the caller to touch no members.
bool PageTabs::markChanged(const char *name)
{
    QPointer<PageTabs> alive(this);
    emit PropertyChanged(QString::fromLatin1(name));
    return !alive.isNull();
}

void PageTabs::Refresh()
{
    DrawTabs();
}

// ---- drawing ------------------------------------------------------------------------------

TabRow PageTabs::measure() const
{
    // Text widths come from the control's current font and feed measureTabs.
    DeviceContext dc;
    dc.setFont(font());
    return measureTabs(m_captions, m_numberOfTabs, m_firstTabLeft,
                       [&dc](const QString &text) { return dc.textExtent(text).width(); });
}

// Colours are kept as set and translated at each draw, so stored values are written back
// unchanged.
TabStripColors PageTabs::resolvedColors() const
{
    TabStripColors colors = m_colors;
    for (const ColorSetting &setting : ColorSettings) {
        colors.*setting.field = Translate_Color(colors.*setting.field);
    }
    return colors;
}

QRect PageTabs::stripGeometry() const
{
    // With no tabs measured, the strip spans the control from StripLeft. Otherwise it ends at
    // m_row.end(). Either way it is at least one pixel wide.
    const int stripWidth = m_row.count > 0 ? m_row.end() : std::max(1, width() - StripLeft);
    return QRect(StripLeft, StripTop, std::max(1, stripWidth), StripHeight);
}

QRect PageTabs::highlightGeometry() const
{
    if (m_row.count == 0) {
        return {};
    }
    // The setters and ReadProperties keep m_activeTab within 0..NumberOfTabs - 1. Example: a tab
    // at 40 and 50 wide gives QRect(38, 0, 56, 21).
    const auto a = static_cast<size_t>(m_activeTab);
    // Placed by the tab's strip position in control coordinates, two pixels up and left,
    // and six wider: it overlaps its neighbours and reaches the top rows.
    return QRect(m_row.left[a] - 2, StripTop - 2, m_row.width[a] + 6, StripHeight + 4);
}

void PageTabs::DrawBody()
{
    // Measures on its own rather than using m_row: drawAll measures only after the body, and
    // setDisabledTabColor calls DrawBody alone. An empty region clears the shape so the whole
    // rectangle shows.
    m_region = tabStripRegion(measure(), m_activeTab, width(), height());
    if (m_region.isEmpty()) {
        clearWindowShape(*this);
    } else {
        setWindowShape(*this, m_region);
    }
    // Never smaller than 1 x 1, so a zero-size control still has a usable image.
    m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    paintTabBody(m_image, resolvedColors());
}

void PageTabs::ShowActiveTab()
{
    const TabStripColors colors = resolvedColors();
    // The surface is placed first; the active tab is then painted into its image.
    m_highlight->setSurfaceGeometry(highlightGeometry());
    paintActiveTab(m_highlight->image(), TabCaptions::field(m_captions, m_activeTab), font(),
                   colors);
    m_highlight->update();
}

void PageTabs::drawAll()
{
    // Order matters: the body first, then m_row, which sizes the strip and which ShowActiveTab
    // reads through highlightGeometry.
    DrawBody();
    m_row = measure();
    m_strip->setSurfaceGeometry(stripGeometry());
    paintInactiveTabs(m_strip->image(), m_row, m_captions, font(), resolvedColors());
    m_strip->update();
    ShowActiveTab();
    update();
}

void PageTabs::DrawTabs()
{
    // Set only by raiseAfterTabChange around its emit.
    if (m_inEvent) {
        // Asked for by an AfterTabChange handler: runs once it has returned.
        m_redrawPending = true;
        return;
    }
    drawAll();
    raiseAfterTabChange();
}

void PageTabs::raiseAfterTabChange()
{
    QPointer<PageTabs> alive(this);
    // Raises the event with m_inEvent set and clears the flag only if the control still exists.
    // The result says whether it does.
    auto raise = [this, &alive](short index) {
        m_inEvent = true;
        emit AfterTabChange(index);
        if (alive) {
            m_inEvent = false;
        }
        return !alive.isNull();
    };
    short index = static_cast<short>(m_activeTab);
    if (!raise(index)) {
        return;
    }
    // Example: a handler given 2 sets ActiveTab to 3, so one redraw follows and then raise(3). If
    // that handler sets a colour, there is one more redraw but no event, since the index is still
    // 3. The flag is cleared before drawing so a request made in the next event counts again.
    while (m_redrawPending) {
        m_redrawPending = false;
        drawAll();
        if (m_activeTab != index) {
            index = static_cast<short>(m_activeTab);
            if (!raise(index)) {
                return;
            }
        }
    }
}

QImage PageTabs::composedImage(QColor outside) const
{
    // Pixels outside the window region keep `outside`. The strip and the active tab are drawn at
    // their widget positions, over the body.
    QImage composed(m_image.size(), QImage::Format_ARGB32);
    composed.fill(outside);
    QPainter painter(&composed);
    painter.setClipRegion(m_region.isEmpty() ? QRegion(composed.rect()) : m_region);
    painter.drawImage(0, 0, m_image);
    painter.drawImage(m_strip->geometry().topLeft(), m_strip->image());
    painter.drawImage(m_highlight->geometry().topLeft(), m_highlight->image());
    return composed;
}

void PageTabs::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Only the body; the two surfaces are child widgets that paint themselves.
    painter.drawImage(0, 0, m_image);
}

void PageTabs::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Every resize is a full redraw and raises AfterTabChange.
    DrawTabs();
}

// ---- mouse --------------------------------------------------------------------------------

void PageTabs::mousePressEvent(QMouseEvent *event)
{
    // The body takes presses without doing anything; they never reach the host.
    event->accept();
}

void PageTabs::stripPressed(QMouseEvent *event)
{
    // A negative result means no tab under the pointer. A press on the active tab changes nothing.
    const int tab = tabAt(m_row, event->position().toPoint().x());
    if (tab < 0 || tab == m_activeTab) {
        return;
    }
    // Picked by the user: not a changed setting.
    m_activeTab = tab;
    // No PropertyChanged is raised, but DrawTabs still raises AfterTabChange with the new index.
    DrawTabs();
}

// ---- settings -----------------------------------------------------------------------------

void PageTabs::InitProperties()
{
    // Resets the fields only; nothing is drawn here.
    m_captions = DefaultCaptions;
    m_numberOfTabs = 4;
    m_firstTabLeft = 2;
    m_activeTab = 0;
    setDefaultColors(m_colors);
}

void PageTabs::ReadProperties(const PropertyBag &bag)
{
    // A stored value of the wrong type, or a count or index outside the strip's limits, is
    // passed over and the default kept.
    const QVariant captions = bag.ReadProperty(QStringLiteral("Caption"), DefaultCaptions);
    // Only a string is accepted; any other stored type gives the default text.
    m_captions = captions.typeId() == QMetaType::QString ? captions.toString() : DefaultCaptions;
    const int count = storedInt(bag, QStringLiteral("NumberOfTabs")).value_or(4);
    m_numberOfTabs = count >= 1 && count <= TabRow::MaxTabs ? count : 4;
    const int firstLeft = storedInt(bag, QStringLiteral("FirstTabLeft")).value_or(2);
    // True only within the qint16 range: 40000 casts to -25536, differs, and gives 2.
    m_firstTabLeft = firstLeft == static_cast<qint16>(firstLeft) ? firstLeft : 2;
    const int active = storedInt(bag, QStringLiteral("ActiveTab")).value_or(0);
    // Checked against the count just read, so NumberOfTabs must be read first.
    m_activeTab = active >= 0 && active < m_numberOfTabs ? active : 0;
    for (const ColorSetting &setting : ColorSettings) {
        m_colors.*setting.field =
            colorProperty(bag, QString::fromLatin1(setting.key), setting.defaultValue);
    }
}

void PageTabs::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("Caption"), m_captions, DefaultCaptions);
    bag.WriteProperty(QStringLiteral("NumberOfTabs"), m_numberOfTabs, 4);
    bag.WriteProperty(QStringLiteral("FirstTabLeft"), m_firstTabLeft, 2);
    bag.WriteProperty(QStringLiteral("ActiveTab"), m_activeTab, 0);
    // Each colour is written as stored, untranslated, against its table default.
    for (const ColorSetting &setting : ColorSettings) {
        bag.WriteProperty(QString::fromLatin1(setting.key), colorValue(m_colors.*setting.field),
                          colorValue(setting.defaultValue));
    }
}
