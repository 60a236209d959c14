// The chevron pop-up: the buttons that do not fit on the strip as a grid of cells, and the
// small theme menu below them.
#include "controls/toolbar/themed_toolbar.h"

#include "controls/toolbar/toolbar_icons.h"
#include "controls/toolbar/toolbar_painter.h"
#include "controls/toolbar/toolbar_primitives.h"
#include "controls/toolbar/toolbar_surface.h"
#include "platform/twips.h"

#include <QPointer>

namespace {

constexpr OleColor Black = rgbColor(0, 0, 0);
constexpr OleColor White = rgbColor(255, 255, 255);
constexpr OleColor GreyText = rgbColor(128, 128, 128);

} // namespace

QFont ThemedToolbar::popupFont() const
{
    return defaultButtonFont();
}

bool ThemedToolbar::isPopupVisible() const
{
    return m_popup && m_popup->isVisible();
}

void ThemedToolbar::hidePopup()
{
    if (m_popup) {
        m_popup->hide();
    }
}

void ThemedToolbar::hideEvent(QHideEvent *)
{
    // The pop-up is a window of its own: it goes with the toolbar.
    hidePopup();
}

// The pop-up is created once and owned by m_popup. With no parent it is a frameless, always-on-top
// tool window that shows without activating and never takes focus. Its mouse signals feed the
// pop-up handlers below. ShowChevronPopup does nothing until this has run.
void ThemedToolbar::CreateChevronPopup()
{
    if (m_popup) {
        return;
    }
    m_popup = std::make_unique<ToolbarSurface>(nullptr, Qt::Tool | Qt::FramelessWindowHint |
                                                            Qt::WindowStaysOnTopHint);
    m_popup->setAttribute(Qt::WA_ShowWithoutActivating);
    m_popup->setFocusPolicy(Qt::NoFocus);
    m_popup->setObjectName(QStringLiteral("picChevron"));
    ToolbarSurface *popup = m_popup.get();
    connect(popup, &ToolbarSurface::MouseMove, this, &ThemedToolbar::popupMouseMove);
    connect(popup, &ToolbarSurface::MouseDown, this, &ThemedToolbar::popupMouseDown);
    connect(popup, &ToolbarSurface::MouseUp, this, &ThemedToolbar::popupMouseUp);
}

void ThemedToolbar::ShowChevronPopup()
{
    if (!m_popup) {
        return;
    }
    // The pop-up hangs below the toolbar, right edge on the toolbar's right edge in global
    // coordinates. A toolbar at global x 100, 300 wide, with a layout 120 wide puts the pop-up at
    // x 280. The layout is recomputed on each show from the current views and menu items.
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const int right = topLeft.x() + width();
    const int bottom = topLeft.y() + height();
    QStringList items(m_menuItems.begin(), m_menuItems.end());
    m_popupLayout = layoutChevronPopup(m_buttons, m_views, m_showMenuColor, m_menuTitle, items,
                                       popupFont(), m_measure);
    m_popup->setSurfaceGeometry(
        QRect(right - m_popupLayout.width, bottom, m_popupLayout.width, m_popupLayout.height));
    m_popup->show();
    DrawChevronPopup();
}

bool ThemedToolbar::isMenuOpen() const
{
    // popupMouseDown grows the pop-up past the layout height to open the menu, so any extra height
    // means the menu is open.
    return m_popup && m_popup->height() > m_popupLayout.height;
}

// Views are indexed 1 to ButtonCount. Only buttons hidden from the strip, separators excepted, get
// a cell, drawn in their DrawnState. The menu title sits below a line one PopupMenuRowHeight above
// the bottom. The commit comes last, and popupMouseMove calls clearToCommitted before drawing each
// hot cell.
void ThemedToolbar::DrawChevronPopup()
{
    m_popup->clearAll();
    QImage &image = m_popup->image();
    const int sw = image.width();
    const int sh = image.height();
    drawFrameRect(image, 0, 0, sw - 1, sh - 1, m_palette[6]);
    for (int i = 1; i <= ButtonCount(); ++i) {
        const ButtonView &v = m_views[i];
        if (!v.Shown && !m_buttons[i].isSeparator()) {
            DrawPopupButton(v.DrawnState, QRect(v.PopLeft, v.PopTop, v.PopWidth, v.PopHeight), i);
        }
    }
    if (m_showMenuColor) {
        drawLine(image, 0, sh - PopupMenuRowHeight, sw, sh - PopupMenuRowHeight, m_palette[6]);
        DrawPopupMenu(0, 0);
    }
    m_popup->refresh();
    m_popup->commit();
}

void ThemedToolbar::DrawPopupButton(int state, const QRect &rc, int index)
{
    QImage &image = m_popup->image();
    const ToolbarButton &b = m_buttons[index];
    const ButtonView &v = m_views[index];
    OleColor fill = 0;
    bool filled = true;
    // Hot, pressed-or-hot-down and down each take their own palette fill; normal and disabled
    // cells get none.
    switch (state) {
    case BtnHot:
        fill = m_palette[14];
        break;
    case BtnPressed:
    case BtnHotDown:
        fill = m_palette[15];
        break;
    case BtnDown:
        fill = m_palette[16];
        break;
    default:
        filled = false;
        break;
    }
    if (filled) {
        drawGradientRect(image, fill, fill, rc, 0, true, Black);
    }
    const int x = rc.x();
    const int y = rc.y();
    const int w = rc.width();
    const int h = rc.height();
    const bool icon = !b.Icon.isNull();
    QRect caption = rectFromEdges(x + 4, y + 3, x + w - 4, y + h - 4);
    // The 16-pixel icon is centred unless there is also a caption; then it moves left and the
    // caption starts 24 pixels in. A cell at x 10, y 0, 100 by 24 centres the icon at (52, 4);
    // with a caption the icon goes to (14, 4) and the caption starts at x 34.
    QPoint iconAt(roundEven((w - 16) / 2.0 + x), roundEven((h - 16) / 2.0 + y));
    if (icon && !b.Caption.isEmpty()) {
        iconAt = QPoint(x + 4, roundEven((h - 16) / 2.0 + y));
        caption = rectFromEdges(x + 24, y + 3, x + w - 4, y + h - 4);
    }
    drawCaptionText(image, b.Caption, state == BtnDisabled ? GreyText : Black, caption, popupFont(),
                    false);
    if (icon) {
        drawButtonIcon(image, iconAt.x(), iconAt.y(), 16, 16, v.DisplayIcon, b.MaskColor,
                       b.UseMaskColor, state == BtnDisabled);
    }
    // The drop-down arrow sits 11 pixels left of the cell's right edge, halfway down.
    if (b.Style == BtnStyleDropDown) {
        drawDropDownArrow(image, x + w - 11, (h - 2) / 2.0 + y);
    }
    m_popup->refresh();
}

void ThemedToolbar::DrawPopupMenu(int mode, int row)
{
    QImage &image = m_popup->image();
    const int sw = image.width();
    // Row 0 is the title at the layout's bottom, and item row k lies k row heights lower. Item
    // rows show only once popupMouseDown has grown the pop-up. With height 100 and a row height of
    // 22, row 0 starts at 78 and row 2 at 122.
    const int y0 = m_popupLayout.height - PopupMenuRowHeight + PopupMenuRowHeight * row;
    // The title rectangle is 20 high and inset by 1; item rows are 22 high and inset by 2.
    const QRect rc = row == 0 ? QRect(1, y0 + 1, sw - 3, 20) : QRect(2, y0, sw - 5, 22);
    // Mode 0 is the idle white look and mode 1 the hot look; the title takes the pressed fill
    // while the menu is open. Mode 2 is the open-menu look and fills only the title. Item rows in
    // mode 2 get just their text over the strip popupMouseDown draws.
    if (mode == 0) {
        drawGradientRect(image, White, White, rc, 0, true, White);
    } else if (mode == 1 && row != 0) {
        drawGradientRect(image, m_palette[14], m_palette[14], rc, 0, true, m_palette[7]);
    } else if (mode == 1) {
        if (isMenuOpen()) {
            drawGradientRect(image, m_palette[15], m_palette[15], rc, 0, true, m_palette[4]);
        } else {
            drawGradientRect(image, m_palette[14], m_palette[14], rc, 0, true, m_palette[2]);
        }
    } else if (mode == 2 && row == 0) {
        drawGradientRect(image, m_palette[4], m_palette[5], rc, 0, true, m_palette[4]);
    }
    // Rows beyond menuRows are drawn with empty text.
    const QString text =
        row < m_popupLayout.menuRows.size() ? m_popupLayout.menuRows[row] : QString();
    if (row == 0) {
        drawCaptionText(image, text, Black, rectFromEdges(4, y0, sw - 9, y0 + 21), popupFont(),
                        true);
        drawDropDownArrow(image, sw - 15, y0 + 9.7);
    } else {
        // The check mark goes on the item row whose index minus 1 equals m_themeColor, the same
        // mapping popupMouseDown uses when a row is chosen.
        if (m_themeColor == row - 1) {
            DrawPopupMenuRow(24, 0, y0, mode == 1);
        }
        drawCaptionText(image, text, Black, rectFromEdges(33, y0, sw - 13, y0 + 23), popupFont(),
                        false);
    }
    m_popup->refresh();
}

// Draws a 20-pixel box at (x+3, y+1), then a tick of two-pixel strokes. With w 24 the centre h is
// 12: three strokes step down from x+10 to x+12, then four rise from x+13 to x+16.
void ThemedToolbar::DrawPopupMenuRow(int w, int x, int y, bool hot)
{
    QImage &image = m_popup->image();
    const OleColor fill = hot ? m_palette[15] : m_palette[16];
    drawGradientRect(image, fill, fill, QRect(x + 3, y + 1, 20, 20), 0, true, m_palette[7]);
    const int h = w / 2;
    for (int i = 0; i <= 2; ++i) {
        drawLine(image, h + x - 2 + i, y + h - 2 + i, h + x - 2 + i, y + h + i, Black);
    }
    for (int i = 1; i <= 4; ++i) {
        drawLine(image, h + x + i, y + h - i, h + x + i, y + h - i + 2, Black);
    }
}

void ThemedToolbar::popupMouseMove(int, int, float x, float y)
{
    // Ignored while a press is held. Every move returns both surfaces to their committed images,
    // so no hot look lingers on the strip or the pop-up.
    if (m_hotDrawState == BtnPressed) {
        return;
    }
    m_popup->clearToCommitted();
    m_popup->refresh();
    m_picTB->clearToCommitted();
    m_picTB->refresh();
    m_hotIndex = hitTestButton(m_buttons, m_views, true, roundEven(x), roundEven(y));
    if (m_hotIndex == -1) {
        m_hotMenuRow = -1;
        if (!m_showMenuColor) {
            return;
        }
        m_popup->setToolTip(QString());
        // Menu rows are hit-tested only below the title row's top. Row k spans from top plus k
        // rows to height plus k rows, both ends exclusive. With height 100 and rows of 22, y 90 is
        // row 0 and y 130 is row 2. y exactly 100 hits nothing and leaves m_hotMenuRow at -1.
        const int top = m_popupLayout.height - PopupMenuRowHeight;
        if (y <= top) {
            return;
        }
        // k runs up to itemCount inclusive, covering the title plus every item.
        for (int k = 0; k <= m_popupLayout.itemCount(); ++k) {
            if (top + PopupMenuRowHeight * k < y &&
                y < m_popupLayout.height + PopupMenuRowHeight * k) {
                DrawPopupMenu(1, k);
                m_hotMenuRow = k;
                break;
            }
        }
        return;
    }
    m_hotMenuRow = -1;
    const ToolbarButton &b = m_buttons[m_hotIndex];
    const ButtonView &v = m_views[m_hotIndex];
    // A disabled cell stays the hot index but gets no hot look, and popupMouseDown checks it
    // again.
    if (b.State == BtnDisabled) {
        return;
    }
    m_hotDrawState = b.isToggle() && v.ValueCopy ? BtnHotDown : BtnHot;
    // The cell is kept so the down and up handlers redraw the same one.
    m_hotCellRect = QRect(v.PopLeft, v.PopTop, v.PopWidth, v.PopHeight);
    DrawPopupButton(m_hotDrawState, m_hotCellRect, m_hotIndex);
    m_popup->setToolTip(b.ToolTipText);
}

void ThemedToolbar::popupMouseDown(int button, int, float, float y)
{
    if (button != 1) {
        return;
    }
    if (m_hotIndex != -1) {
        if (m_buttons[m_hotIndex].State == BtnDisabled) {
            return;
        }
        // Pressing a cell draws it pressed and freezes popupMouseMove until popupMouseUp.
        m_hotDrawState = BtnPressed;
        DrawPopupButton(BtnPressed, m_hotCellRect, m_hotIndex);
        m_pressedMouseButton = button;
        return;
    }
    if (!m_showMenuColor) {
        return;
    }
    const int n = m_popupLayout.itemCount();
    // Opening adds one row height per item plus 3 pixels, and closing subtracts a grow recomputed
    // from the current layout. With 4 items of 22 the pop-up grows by 91.
    const int grow = PopupMenuRowHeight * n + 3;
    const int layoutHeight = m_popupLayout.height;
    QImage *image = &m_popup->image();
    if (!isMenuOpen()) {
        m_popup->setSurfaceGeometry(m_popup->geometry().adjusted(0, 0, 0, grow));
        image = &m_popup->image();
        const int sw = image->width();
        drawFrameRect(*image, 0, layoutHeight - 1, sw - 1, grow, m_palette[6]);
        // A 25-pixel gradient strip runs down the left of the item rows. Then every row, title
        // included, is drawn in mode 2 and the result is committed.
        drawGradientRect(*image, m_palette[0], m_palette[1],
                         QRect(1, layoutHeight + 1, 25, PopupMenuRowHeight * n), 1, false, 0);
        for (int row = 0; row <= n; ++row) {
            DrawPopupMenu(2, row);
        }
        m_popup->refresh();
        m_popup->commit();
        return;
    }
    // A choice needs an item row under the pointer; the margin and the rows' boundary lines
    // only close the menu.
    const int chosen = y > layoutHeight && m_hotMenuRow >= 1 ? m_hotMenuRow - 1 : -1;
    if (chosen >= 0) {
        // The host hears of the choice while the pop-up still has its open menu's size.
        hidePopup();
        m_chevronState = 0;
        drawChevronNormal();
        m_themeColor = chosen;
        m_hotMenuRow = -1;
        const QPointer<ThemedToolbar> self(this);
        emit ThemeColorClick(short(chosen));
        // A ThemeColorClick slot may destroy the toolbar or its pop-up, so both are checked before
        // shrinking.
        if (!self || !m_popup) {
            return;
        }
    }
    // The shrink happens even when the pop-up was just hidden, and the title returns to its idle
    // look.
    m_popup->setSurfaceGeometry(m_popup->geometry().adjusted(0, 0, 0, -grow));
    DrawPopupMenu(0, 0);
    m_popup->refresh();
    m_popup->commit();
}

void ThemedToolbar::popupMouseUp(int button, int, float, float)
{
    if (button != 1 || m_hotIndex == -1) {
        return;
    }
    const int index = m_hotIndex;
    ToolbarButton &b = m_buttons[index];
    ButtonView &v = m_views[index];
    // Only hidden, enabled, non-separator buttons click from the pop-up.
    if (b.State == BtnDisabled || b.isSeparator() || v.Shown) {
        return;
    }
    // Toggles flip as on the strip. A plain button returns to normal, which also ends the pressed
    // freeze.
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
    } else {
        m_hotDrawState = BtnNormal;
    }
    DrawPopupButton(m_hotDrawState, m_hotCellRect, index);
    m_pressedMouseButton = button;
    if (b.Style == BtnStyleDropDown && m_hotDrawState == BtnDown) {
        // A drop-down button shows up again at once; its Value stays True.
        m_hotDrawState = BtnNormal;
        v.DrawnState = BtnNormal;
        v.ValueCopy = false;
        RefreshButton(index);
        m_lastHotIndex = -1;
    }
    // Every pop-up click closes the pop-up and resets the chevron before ButtonClick is raised
    // with the pop-up cell's geometry.
    hidePopup();
    m_chevronState = 0;
    drawChevronNormal();
    raiseButtonClick(index, false);
}
