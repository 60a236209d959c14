// The toolbar's mouse: hot, pressed and toggled looks on the strip, the chevron's own handlers,
// and the enter/leave tracking of the strip, the chevron and the pop-up.
#include "controls/toolbar/themed_toolbar.h"

#include "controls/toolbar/toolbar_surface.h"
#include "platform/cursor.h"
#include "platform/twips.h"

#include <QPointer>

// Ignored while a strip press is held, so the pressed look stays until stripMouseUp changes
// m_hotDrawState. Otherwise the strip is hit-tested at rounded coordinates (false here, true for
// the pop-up). A miss clears the tooltip, forgets the last hot button and restores the committed
// image, which removes any hot look.
void ThemedToolbar::stripMouseMove(int button, int, float x, float y)
{
    if (m_hotDrawState == BtnPressed) {
        return;
    }
    m_hotIndex = hitTestButton(m_buttons, m_views, false, roundEven(x), roundEven(y));
    if (m_hotIndex == -1) {
        m_picTB->setToolTip(QString());
        m_lastHotIndex = -1;
        m_picTB->clearToCommitted();
        m_picTB->refresh();
        return;
    }
    const ToolbarButton &b = m_buttons[m_hotIndex];
    // A hidden or disabled button, or a move with any mouse button held, draws nothing but leaves
    // m_hotIndex set. stripMouseDown therefore still sees the index and makes its own disabled
    // check.
    if (!m_views[m_hotIndex].Shown || b.State == BtnDisabled || button != 0) {
        return;
    }
    // Repeated moves over one button only refresh the tooltip. Setting m_lastHotIndex to -1
    // elsewhere forces the next move to redraw.
    if (m_lastHotIndex == m_hotIndex) {
        m_picTB->setToolTip(b.ToolTipText);
        return;
    }
    m_lastHotIndex = m_hotIndex;
    m_picTB->clearToCommitted();
    // A toggle that is on is drawn hot-and-down, so hovering never hides its state.
    m_hotDrawState = b.isToggle() && m_views[m_hotIndex].ValueCopy ? BtnHotDown : BtnHot;
    m_hotRect = QRect(b.Left, b.Top, b.Width, b.RHeight);
    DrawButton(m_hotDrawState, m_hotIndex);
    m_picTB->setToolTip(b.ToolTipText);
    // Reaching a strip button closes the pop-up and returns the chevron to its normal state 0.
    hidePopup();
    m_chevronState = 0;
    drawChevronNormal();
}

// Only button code 1 presses, and Type 1 and disabled buttons are skipped. BtnPressed freezes
// stripMouseMove and popupMouseMove until a mouse-up changes m_hotDrawState.
void ThemedToolbar::stripMouseDown(int button, int, float, float)
{
    if (button != 1 || m_hotIndex == -1) {
        return;
    }
    const ToolbarButton &b = m_buttons[m_hotIndex];
    if (b.Type == 1 || b.State == BtnDisabled) {
        return;
    }
    m_hotDrawState = BtnPressed;
    DrawButton(BtnPressed, m_hotIndex);
    m_pressedMouseButton = button;
}

void ThemedToolbar::stripMouseUp(int button, int, float, float)
{
    if (button != 1 || m_hotIndex == -1) {
        return;
    }
    const int index = m_hotIndex;
    ToolbarButton &b = m_buttons[index];
    ButtonView &v = m_views[index];
    if (b.Type == 1 || b.State == BtnDisabled) {
        return;
    }
    // A toggle flips Value and copies it to ValueCopy and DrawnState. m_lastHotIndex -1 makes the
    // next move redraw it hot. A plain button goes back to hot.
    if (b.isToggle()) {
        if (v.ValueCopy) {
            m_hotDrawState = BtnNormal;
            b.Value = false;
        } else {
            m_hotDrawState = BtnDown;
            b.Value = true;
        }
        v.ValueCopy = b.Value;
        v.DrawnState = m_hotDrawState;
        RefreshButton(index);
        m_lastHotIndex = -1;
    } else {
        m_hotDrawState = BtnHot;
        DrawButton(BtnHot, index);
    }
    m_pressedMouseButton = button;
    // A ButtonClick slot may delete the toolbar, so self is checked before any member is used
    // afterwards.
    const QPointer<ThemedToolbar> self(this);
    raiseButtonClick(index, true);
    // A click that opened a dialog can come back with the pointer elsewhere, the leave held
    // back by the dialog: it is taken now, so the button keeps no hot look.
    if (self && m_inControl &&
        !m_picTB->rect().contains(m_picTB->mapFromGlobal(cursorPosition()))) {
        // Runs the after-message leave branch directly.
        zSubclass_Proc(false, m_picTB, WM_MOUSELEAVE);
    }
}

void ThemedToolbar::raiseButtonClick(int index, bool visible)
{
    const ToolbarButton &b = m_buttons[index];
    const ButtonView &v = m_views[index];
    if (visible) {
        // Geometry is reported in twips, truncated to short. A strip button's left edge is shifted
        // by the strip's x inside the toolbar: Left 10 with the strip at x 20 gives 30 pixels
        // times TwipsPerPixel. For a pop-up button the left is the toolbar's width, and the rest
        // comes from the pop-up cell.
        emit ButtonClick(short(index), b.Key, short((b.Left + m_picTB->x()) * TwipsPerPixel),
                         short(b.Top * TwipsPerPixel), short(b.Width * TwipsPerPixel),
                         short(b.RHeight * TwipsPerPixel), true);
    } else {
        emit ButtonClick(short(index), b.Key, short(width() * TwipsPerPixel),
                         short(v.PopTop * TwipsPerPixel), short(v.PopWidth * TwipsPerPixel),
                         short(v.PopHeight * TwipsPerPixel), false);
    }
}

void ThemedToolbar::stripDblClick()
{
    if (m_hotIndex == -1 || m_buttons[m_hotIndex].State == BtnDisabled) {
        return;
    }
    // A double-click is handled as a fresh press; stripMouseDown does not use the coordinates.
    stripMouseDown(1, 0, 1.0f, 1.0f);
}

void ThemedToolbar::chevronMouseDown(int button, int, float, float)
{
    // Any code but 2 first draws the chevron pressed (state 2). A press while the pop-up is open
    // closes it, so the chevron toggles the pop-up. It opens only when the menu colour or stretch
    // flag is set, and only if CreateChevronPopup has run.
    if (button == 2) {
        return;
    }
    m_chevronState = 2;
    DrawChevron(m_palette[11], m_palette[10]);
    if (isPopupVisible()) {
        hidePopup();
        m_chevronState = 0;
        drawChevronNormal();
    } else if (m_showMenuColor || m_isStrech) {
        ShowChevronPopup();
    }
}

void ThemedToolbar::chevronMouseUp(int button, int, float, float)
{
    // While the pop-up is open the chevron keeps its pressed state 2.
    if (button == 1 && !isPopupVisible()) {
        m_chevronState = 0;
        drawChevronNormal();
    }
}

void ThemedToolbar::installTracking()
{
    m_tracking.startUp(m_trackingOffered);
    if (!m_tracking.trackingAvailable()) {
        return;
    }
    // Each window is subclassed once, so a later call also picks up a pop-up created after the
    // first call. A null pop-up is skipped.
    for (QWidget *window : {static_cast<QWidget *>(m_picTB), static_cast<QWidget *>(m_picRight),
                            static_cast<QWidget *>(m_popup.get())}) {
        if (window && !m_hooks.isSubclassed(window) && m_hooks.sc_Subclass(window)) {
            m_hooks.sc_AddMessage(window, WM_MOUSEMOVE, MSG_AFTER);
            m_hooks.sc_AddMessage(window, WM_MOUSELEAVE, MSG_AFTER);
        }
    }
}

void ThemedToolbar::zSubclass_Proc(bool bBefore, QWidget *window, WinMessageId uMsg)
{
    // Only after-messages are handled. The three windows share m_inControl, so each leave clears
    // it and the next move over any of them emits MouseEnter again.
    if (bBefore) {
        return;
    }
    const QPointer<ThemedToolbar> self(this);
    // Returns false when a MouseEnter slot destroyed the toolbar, and the chevron branch then
    // stops.
    auto enter = [&] {
        if (m_inControl) {
            return true;
        }
        m_inControl = true;
        m_tracking.TrackMouseLeave(window);
        emit MouseEnter();
        return !self.isNull();
    };
    if (window == m_picTB) {
        if (uMsg == WM_MOUSEMOVE) {
            enter();
        } else if (uMsg == WM_MOUSELEAVE) {
            m_inControl = false;
            emit MouseLeave();
            if (!self) {
                return;
            }
            m_picTB->clearToCommitted();
            m_picTB->refresh();
            // After a round trip through QColor, the back colour is compared with the ambient one
            // and reset to it on each strip leave where they differ.
            const OleColor ambient = ambientBackColor();
            if (fromQColor(toQColor(m_backColor)) != ambient) {
                m_backColor = ambient;
            }
        }
    } else if (window == m_picRight) {
        if (uMsg == WM_MOUSEMOVE) {
            if (!enter()) {
                return;
            }
            // Only a normal chevron turns hot (1), and a pressed one keeps its look. The leave
            // branch below likewise clears only the hot state.
            if (m_chevronState == 0) {
                m_chevronState = 1;
                DrawChevron(m_palette[13], m_palette[12]);
            }
        } else if (uMsg == WM_MOUSELEAVE) {
            m_inControl = false;
            emit MouseLeave();
            if (!self) {
                return;
            }
            m_picRight->refresh();
            if (m_chevronState == 1) {
                m_chevronState = 0;
                drawChevronNormal();
            }
        }
    } else if (window == m_popup.get()) {
        if (uMsg == WM_MOUSEMOVE) {
            enter();
        } else if (uMsg == WM_MOUSELEAVE) {
            m_inControl = false;
            emit MouseLeave();
            if (!self) {
                return;
            }
            // Leaving the pop-up closes it and resets the chevron.
            hidePopup();
            m_chevronState = 0;
            drawChevronNormal();
        }
    }
}
