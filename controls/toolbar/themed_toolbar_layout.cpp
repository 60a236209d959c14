// The toolbar's layout and painting glue: measuring, resizing, arranging the strip, and the
// redraw routines that compose the pictures' images.
#include "controls/toolbar/themed_toolbar.h"

#include "controls/toolbar/toolbar_icons.h"
#include "controls/toolbar/toolbar_painter.h"
#include "controls/toolbar/toolbar_surface.h"
#include "platform/control_error.h"
#include "platform/forms/ambient.h"
#include "platform/forms/frame.h"
#include "platform/forms/picture_box.h"
#include "platform/gdi/window_shape.h"
#include "platform/twips.h"

#include <algorithm>

namespace {

// Re-entry guard for the resize handling, which sets the control's own size.
class ResizeGuard
{
public:
    // Sets the shared flag for as long as the guard lives, so resizes made inside
    // UserControl_Resize do not start it again through setWidth, setHeight or resizeEvent. The
    // destructor sets the flag to false rather than back to its earlier value.
    explicit ResizeGuard(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~ResizeGuard() { m_flag = false; }
    ResizeGuard(const ResizeGuard &) = delete;
    ResizeGuard &operator=(const ResizeGuard &) = delete;

private:
    bool &m_flag;
};

} // namespace

// The strip's pixel height, which layoutChildren sets to the control's own height; button
// measuring, row heights and painting all take it from here.
int ThemedToolbar::stripHeight() const
{
    return m_picTB->height();
}

int ThemedToolbar::innerWidth() const
{
    return width();
}

// Finds the colour around the control for the grip and the chevron. It tries, in order, a picture
// box parent, a frame parent, a numeric "BackColor" property on any other parent, and then that
// parent's window palette colour. With no parent it uses the system button-face colour.
OleColor ThemedToolbar::ambientBackColor() const
{
    const QWidget *parent = parentWidget();
    if (const auto *box = qobject_cast<const PictureBox *>(parent)) {
        return fromQColor(toQColor(box->BackColor()));
    }
    if (const auto *frame = qobject_cast<const Frame *>(parent)) {
        return fromQColor(toQColor(frame->BackColor()));
    }
    if (parent) {
        const QVariant value = parent->property("BackColor");
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        if (ok) {
            return fromQColor(toQColor(static_cast<OleColor>(number)));
        }
        return fromQColor(parent->palette().color(QPalette::Window));
    }
    return systemColor(COLOR_BTNFACE);
}

// Runs the resize handling only when the pixel size really changed. That handling may then
// overrule the height and raise the width to the minimum.
void ThemedToolbar::setWidth(float width)
{
    const QSize before = size();
    FormControl::setWidth(width);
    if (size() != before) {
        UserControl_Resize();
    }
}

void ThemedToolbar::setHeight(float height)
{
    const QSize before = size();
    FormControl::setHeight(height);
    if (size() != before) {
        UserControl_Resize();
    }
}

// m_laidOutSize is recorded at the end of UserControl_Resize, so a resize to the size already laid
// out does nothing here.
void ThemedToolbar::resizeEvent(QResizeEvent *)
{
    // Sizes set through the form control run the handling at once; this catches the others.
    if (!m_inResize && size() != m_laidOutSize) {
        UserControl_Resize();
    }
}

// Measures the buttons from index `from` on and stores the width they need. With doResize it sets
// that width through the form control directly, then runs the resize handling itself.
void ThemedToolbar::CalcButtonSizes(int from, bool doResize)
{
    m_requiredWidth = calcButtonSizes(m_buttons, from, stripHeight(), gripWidth(), m_measure);
    if (doResize) {
        FormControl::setWidth(float(m_requiredWidth));
        UserControl_Resize();
    }
}

// Goes through this class's setWidth, so layout and repaint follow only when the width actually
// changes.
void ThemedToolbar::applyRequiredWidth()
{
    setWidth(float(m_requiredWidth));
}

// The grip takes GripWidth pixels at the left, or none and is hidden under NoMoveBar. The strip
// starts after the grip and is at least 1200 pixels wide, so it runs under the chevron. The
// chevron sits at the right edge and is raised above the strip. For example, at width 800 the
// chevron starts at 800 - ChevronWidth.
void ThemedToolbar::layoutChildren()
{
    const int h = height();
    const int w = innerWidth();
    m_picLeft->setSurfaceGeometry(QRect(0, 0, m_noMoveBar ? 0 : GripWidth, h));
    m_picLeft->setVisible(!m_noMoveBar);
    m_picTB->setSurfaceGeometry(QRect(gripWidth(), 0, std::max(1200, w), h));
    m_picRight->setSurfaceGeometry(QRect(w - ChevronWidth, 0, ChevronWidth, h));
    m_picRight->raise();
}

// The order matters. The height follows the buttons, the children are placed, the pop-up is closed
// and the row heights are refreshed before anything is drawn. The background is redrawn only for a
// strip of new size, and the buttons are arranged before the chevron is drawn.
void ThemedToolbar::UserControl_Resize()
{
    if (m_inResize) {
        return;
    }
    const ResizeGuard guard(m_inResize);
    if (FormControl::Width() < MinimumWidthTwips) {
        FormControl::setWidth(MinimumWidthTwips);
    }
    const int h = requiredHeightTwips(m_buttons);
    FormControl::setHeight(float(h));
    layoutChildren();
    hidePopup();
    updateRHeights(m_buttons, stripHeight());
    if (m_picTB->size() != m_lastStripSize) {
        // A strip that changed size gets its background again before the buttons go on it.
        m_lastStripSize = m_picTB->size();
        RedrawToolbar();
    }
    // ArrangeButtons is true when some button did not fit; the chevron drawn next reads this flag.
    m_isStrech = ArrangeButtons();
    drawChevronNormal();
    SetControlRegion();
    // Outside user mode every button is measured again and the whole strip and all buttons are
    // repainted.
    if (!isUserMode(this)) {
        try {
            m_requiredWidth = calcButtonSizes(m_buttons, 1, stripHeight(), gripWidth(), m_measure);
        } catch (const ControlError &) {
            // Measured before, when the buttons were added; the sizes stay as they were.
        }
        FormControl::setHeight(float(h));
        RedrawToolbar();
        RedrawButtonRange(false, 1, -1);
    }
    m_laidOutSize = size();
}

// Walks from the last button to the first against the room between grip and chevron. A button
// whose right edge passes that room is marked hidden and its area is painted over with background.
// For example, with 200 pixels of room, a button at Left 150 with Width 60 ends at 210 and is
// hidden. The result is true when any button was hidden.
bool ThemedToolbar::ArrangeButtons()
{
    const int available = innerWidth() - gripWidth() - ChevronWidth;
    const int sh = stripHeight();
    bool hidden = false;
    for (int i = ButtonCount(); i >= 1; --i) {
        ToolbarButton &b = m_buttons[i];
        if (b.Left + b.Width > available) {
            m_views[i].Shown = false;
            paintStripBackgroundRect(m_picTB->image(), m_palette,
                                     QRect(b.Left, 0, b.Width + 1, sh - 2));
            hidden = true;
        } else {
            m_views[i].Shown = true;
            if (b.isSeparator()) {
                paintSeparator(m_picTB->image(), m_palette[6], b.Left, b.Top, b.RHeight);
            } else {
                DrawButton(m_views[i].DrawnState, i);
            }
        }
    }
    m_picTB->refresh();
    m_picTB->commit();
    return hidden;
}

// A fixed theme takes its colours from the theme table. The automatic theme reads the scheme name
// from the colour-scheme source, keeps it, and builds the palette from it.
void ThemedToolbar::ApplyThemeColors()
{
    if (m_themeColor != ThemeAutomatic) {
        m_palette = themePalette(m_themeColor, m_reverseGradient);
        return;
    }
    m_themeColorName = m_colorSchemeSource();
    m_palette = systemPalette(m_themeColorName, m_reverseGradient);
}

// Clears the strip, draws the grip and paints the full background, then commits. No buttons are
// drawn here; ArrangeButtons or RedrawButtonRange put them back on.
void ThemedToolbar::RedrawToolbar()
{
    m_picTB->clearAll();
    if (!m_noMoveBar) {
        DrawMoveBar();
    }
    paintStripBackground(m_picTB->image(), m_palette);
    m_picTB->refresh();
    drawChevronNormal();
    m_picTB->commit();
}

// An iTo of -1 or past the end means through the last button, and iFrom is raised to at least 1.
// The background rectangle runs from one pixel left of iFrom to two past iTo's right edge. For
// example, Left 30 to Left 90 with Width 24 gives x 29 and width 87. For the last button alone it
// runs to the strip's edge less 2, and from button 1 it starts at 0. Hidden buttons are skipped.
void ThemedToolbar::RedrawButtonRange(bool bBackground, int iFrom, int iTo)
{
    const int count = ButtonCount();
    if (count == 0) {
        return;
    }
    // Drawn on the committed image, not over a transient hot look: committing that look would
    // keep it after the pointer has left. The next move over a button draws its hot look anew.
    m_picTB->clearToCommitted();
    m_lastHotIndex = -1;
    if (!m_noMoveBar) {
        DrawMoveBar();
    }
    drawChevronNormal();
    if (iTo == -1 || iTo > count) {
        iTo = count;
    }
    iFrom = std::max(iFrom, 1);
    if (bBackground) {
        const int sw = m_picTB->width();
        const int sh = stripHeight();
        QRect rc;
        if (iFrom == count) {
            rc = QRect(m_buttons[iFrom].Left, 0, sw - m_buttons[iFrom].Left - 2, sh - 2);
        } else {
            rc = QRect(m_buttons[iFrom].Left - 1, 0,
                       m_buttons[iTo].Left - m_buttons[iFrom].Left + m_buttons[iTo].Width + 3,
                       sh - 2);
        }
        if (iFrom == 1) {
            rc.moveLeft(0);
        }
        paintStripBackgroundRect(m_picTB->image(), m_palette, rc);
    }
    for (int i = iFrom; i <= iTo; ++i) {
        if (!m_views[i].Shown) {
            continue;
        }
        const ToolbarButton &b = m_buttons[i];
        if (b.isSeparator()) {
            paintSeparator(m_picTB->image(), m_palette[6], b.Left, b.Top, b.RHeight);
        } else {
            DrawButton(m_views[i].DrawnState, i);
        }
    }
    m_picTB->refresh();
    m_picTB->commit();
}

// Starts from the committed image, so any earlier hot look is dropped. A drawn button is
// committed, and a hidden one leaves the image as it was committed.
void ThemedToolbar::RefreshButton(int index)
{
    m_picTB->clearToCommitted();
    // A button left out of the strip is not drawn on it (it would show beside the chevron).
    if (m_views[index].Shown) {
        DrawButton(m_views[index].DrawnState, index);
        m_picTB->commit();
    }
    m_picTB->refresh();
}

// Some state and style pairs clear the button's displayed value copy before it is painted.
void ThemedToolbar::DrawButton(int state, int index)
{
    const ToolbarButton &b = m_buttons[index];
    ButtonView &v = m_views[index];
    if (drawingResetsValue(state, b.Style)) {
        v.ValueCopy = false;
    }
    paintButton(m_picTB->image(), buttonLook(b, v, state, stripHeight()), m_palette, m_measure);
    m_picTB->refresh();
}

void ThemedToolbar::DrawMoveBar()
{
    paintGrip(m_picLeft->image(), m_palette, ambientBackColor(), stripHeight());
    m_picLeft->refresh();
}

void ThemedToolbar::DrawChevron(OleColor top, OleColor bottom)
{
    paintChevron(m_picRight->image(), m_palette, top, bottom, ambientBackColor(), m_showMenuColor,
                 m_isStrech);
    m_picRight->refresh();
}

void ThemedToolbar::drawChevronNormal()
{
    DrawChevron(m_palette[9], m_palette[8]);
}

// An empty region removes the shape or mask, so the whole rectangle shows again.
void ThemedToolbar::SetControlRegion()
{
    const QRegion region = toolbarRegion(width(), height());
    if (isWindow()) {
        // A top-level toolbar takes the shape where the window system can give it one.
        if (region.isEmpty()) {
            clearWindowShape(*this);
        } else {
            setWindowShape(*this, region);
        }
    } else if (region.isEmpty()) {
        clearMask();
    } else {
        setMask(region);
    }
}

// The display form of the icon is kept in the view and used when the button is painted.
void ThemedToolbar::PrepareButtonIcon(int index)
{
    m_views[index].DisplayIcon = prepareDisplayIcon(m_buttons[index].Icon);
}
