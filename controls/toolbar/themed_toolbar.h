#pragma once

#include "controls/toolbar/toolbar_button.h"
#include "controls/toolbar/toolbar_layout.h"
#include "controls/toolbar/toolbar_palette.h"
#include "platform/colors.h"
#include "platform/forms/form_control.h"
#include "platform/picture/picture.h"
#include "platform/winmsg/message_hooks.h"
#include "platform/winmsg/mouse_leave.h"

#include <QFont>
#include <QRect>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ToolbarSurface;

// The themed toolbar: a strip of icon and caption buttons and separators in one of six colour
// themes, with a grip on the left, a chevron on the right that opens a pop-up with the buttons
// that do not fit, and a small theme menu in that pop-up.
//
// Buttons are numbered from 1 in the order they were added (separators count); index 0 is a
// blank element that is never a button but is a valid index. A left-button release on an enabled
// button raises ButtonClick, after a check or drop-down button has toggled its Value. The host
// keeps groups of check buttons exclusive itself by setting BtnValue of the others.
//
// The control sets its own height to what its buttons need (at least 29 pixels) whenever it is
// resized, and its width to what they need whenever buttons change.
//
// A form control ("ThemedToolbar" in form files, see addToolbarControls). At run time the
// settings reader makes the pop-up and hooks the strip, the chevron and the pop-up for
// MouseEnter and MouseLeave.
//
// Bad arguments raise ControlError and change nothing: 9 for a button index outside
// 0..ButtonCount, 13 for a ChangeBtnProperty value of the wrong type, 6 for a size beyond the
// 16-bit range.
class ThemedToolbar : public FormWidget<QWidget>
{
    Q_OBJECT

public:
    explicit ThemedToolbar(QWidget *parent = nullptr);
    ~ThemedToolbar() override;

    // ---- buttons ----
    // Appends a button (m_Type 0) or a separator (any other type); returns its index, the new
    // ButtonCount. A disabled state (5) gives a disabled button.
    short AddButton(int m_Type = 0, const QString &m_Caption = {}, const QString &m_Key = {},
                    const ::Picture &m_Icon = {}, short m_IconSize = 16, int m_BtnAlignment = 0,
                    const QString &m_ToolTip = {}, OleColor m_ForeColor = DefaultButtonForeColor,
                    const std::optional<QFont> &m_Font = std::nullopt, int m_Style = 0,
                    int m_State = 0, bool m_UseMaskColor = true,
                    OleColor m_MaskColor = DefaultButtonMaskColor);
    // Sets attribute intOption (1 caption, 2 enabled, 3 key, 4 icon, 5 icon size, 6 tool tip,
    // 7 fore colour, 8 style, 9 state, 10 value, 11 font, 12 alignment, 13 type, 14 use mask
    // colour, 15 mask colour) of button intI, then lays out and repaints; other codes do nothing.
    void ChangeBtnProperty(int intOption, int intI, const QVariant &newValue);
    // The new ButtonCount; -1 for an index outside 1..ButtonCount; 0 on an empty toolbar.
    short DeleteButton(int Index);
    // Swaps a button with its left (0) or right (1) neighbour; its new index, 0 when it cannot.
    short MoveButton(int Index, int lDirection);

    // ---- common dialogs ----
    // The chosen colour, or -1 when cancelled. Sixteen custom colours are kept per toolbar.
    qint64 ShowColor(QWidget *hWndParent, OleColor DefColor);
    // The chosen path, or "" when cancelled. Empty arguments take "All Files (*.*)", the
    // program's folder and the program's title; filters are "description NUL pattern NUL" pairs.
    QString ShowOpen(const QString &mFilter = {}, int mFlags = 0, const QString &mInitDir = {},
                     const QString &mTitle = {});
    // True when a font was confirmed; MyFont then takes its name, size and styles.
    bool ShowFont(QFont &MyFont);

    // ---- indexed properties (index 0..ButtonCount, else ControlError 9) ----
    QString BtnCaption(int Index) const;
    void setBtnCaption(int Index, const QString &value);
    bool BtnEnabled(int Index) const;
    void setBtnEnabled(int Index, bool value);
    ::Picture BtnIcon(int Index) const;
    void setBtnIcon(int Index, const ::Picture &value);
    short BtnIconSize(int Index) const;
    void setBtnIconSize(int Index, short value);
    QString BtnToolTipText(int Index) const;
    void setBtnToolTipText(int Index, const QString &value);
    QString BtnKey(int Index) const;
    void setBtnKey(int Index, const QString &value);
    int BtnAlignment(int Index) const;
    void setBtnAlignment(int Index, int value);
    int BtnType(int Index) const;
    void setBtnType(int Index, int value);
    int BtnStyle(int Index) const;
    void setBtnStyle(int Index, int value);
    OleColor BtnForeColor(int Index) const;
    void setBtnForeColor(int Index, OleColor value);
    // Nothing when the button has no font of its own (it is drawn in the default font).
    std::optional<QFont> BtnFont(int Index) const;
    void setBtnFont(int Index, const QFont &value);
    short btnState(int Index) const;
    void setBtnState(int Index, short value);
    bool BtnValue(int Index) const;
    void setBtnValue(int Index, bool value);
    bool BtnUseMaskColor(int Index) const;
    void setBtnUseMaskColor(int Index, bool value);
    OleColor BtnMaskColor(int Index) const;
    void setBtnMaskColor(int Index, OleColor value);
    // Geometry in pixels; setting stores the field only (no layout, no repaint).
    short BtnLeft(int Index) const;
    void setBtnLeft(int Index, short value);
    short BtnTop(int Index) const;
    void setBtnTop(int Index, short value);
    short BtnWidth(int Index) const;
    void setBtnWidth(int Index, short value);
    short btnHeight(int Index) const;
    void setBtnHeight(int Index, short value);
    short btnRHeight(int Index) const;
    void setBtnRHeight(int Index, short value);

    // ---- toolbar properties ----
    bool NoMoveBar() const { return m_noMoveBar; }
    void setNoMoveBar(bool value);
    QWidget *hWnd() { return this; }
    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor value);
    short ButtonCount() const { return static_cast<short>(m_buttons.size() - 1); }
    bool IsStrech() const { return m_isStrech; }
    void setIsStrech(bool value);
    bool ReverseGradient() const { return m_reverseGradient; }
    void setReverseGradient(bool value);
    int ThemeColor() const { return m_themeColor; }
    void setThemeColor(int value);
    int MenuLanguage() const { return m_menuLanguage; }
    void setMenuLanguage(int value);
    bool ShowMenuColor() const { return m_showMenuColor; }
    void setShowMenuColor(bool value);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool value);
    // Item n (1..6) of the pop-up's theme menu; "" for other numbers.
    QString cMenuItem(int n) const;
    void setCMenuItem(int n, const QString &value);
    QString cMenuItem1() const { return cMenuItem(1); }
    void setCMenuItem1(const QString &v) { setCMenuItem(1, v); }
    QString cMenuItem2() const { return cMenuItem(2); }
    void setCMenuItem2(const QString &v) { setCMenuItem(2, v); }
    QString cMenuItem3() const { return cMenuItem(3); }
    void setCMenuItem3(const QString &v) { setCMenuItem(3, v); }
    QString cMenuItem4() const { return cMenuItem(4); }
    void setCMenuItem4(const QString &v) { setCMenuItem(4, v); }
    QString cMenuItem5() const { return cMenuItem(5); }
    void setCMenuItem5(const QString &v) { setCMenuItem(5, v); }
    QString cMenuItem6() const { return cMenuItem(6); }
    void setCMenuItem6(const QString &v) { setCMenuItem(6, v); }
    QString cMenuItemTitle() const { return m_menuTitle; }
    void setCMenuItemTitle(const QString &value);

    // The control's own size in twips; the toolbar then applies its own height and minimum width.
    void setWidth(float width);
    void setHeight(float height);
    // The width in twips the buttons need.
    int RequiredWidth() const { return m_requiredWidth; }

    // ---- life cycle ----
    void InitProperties() override;
    void ReadProperties(const PropertyBag &bag) override;
    // The first error writing a key (the others are still written); nothing when all went in.
    void WriteProperties(PropertyBag &bag) const override;
    // The host's ambient back colour changed ("BackColor"); other names are ignored.
    void AmbientChanged(const QString &PropertyName);

    // ---- what tests and the property page look at ----
    const ToolbarPalette &palette() const { return m_palette; }
    const ToolbarButton &button(int index) const { return m_buttons.at(index); }
    const ButtonView &view(int index) const { return m_views.at(index); }
    int hotIndex() const { return m_hotIndex; }
    int chevronState() const { return m_chevronState; }
    ToolbarSurface *grip() const { return m_picLeft; }
    ToolbarSurface *strip() const { return m_picTB; }
    ToolbarSurface *chevron() const { return m_picRight; }
    // The pop-up (made when settings are read at run time; null before).
    ToolbarSurface *popup() const { return m_popup.get(); }
    bool isPopupVisible() const;
    const PopupLayout &popupLayout() const { return m_popupLayout; }
    int hotMenuRow() const { return m_hotMenuRow; }

    // Seams: how captions are measured, where the automatic theme reads the desktop's colour
    // scheme, whether the system offers mouse-leave tracking (read when settings are read),
    // and what destruction reports (an error other than 9 and 398 is shown in a box).
    void setTextMeasure(TextMeasure measure);
    void setColorSchemeSource(ColorSchemeSource source);
    void setMouseLeaveTrackingOffered(bool offered) { m_trackingOffered = offered; }
    void setTerminateCheck(std::function<void()> check) { m_terminateCheck = std::move(check); }
    const MessageHooks &hooks() const { return m_hooks; }

signals:
    void MouseEnter();
    void MouseLeave();
    void Status(const QString &sStatus); // declared for hosts, never raised
    void ThemeColorClick(short themeIndex);
    void ButtonClick(short btnIndex, const QString &sKey, short iLeft, short iTop, short iWidth,
                     short iHeight, bool blnVisible);
    // The grip's mouse, in the grip's pixels.
    void MouseMove(short Button, short Shift, float X, float Y);
    void MouseUp(short Button, short Shift, float X, float Y);
    void MouseDown(short Button, short Shift, float X, float Y);
    // A persisted setting changed (the host's cue to save again).
    void PropertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class ThemedToolbarTestAccess;

    // model
    void checkIndex(int index) const;
    // Runs a change that may raise: on a ControlError the buttons are put back.
    template<class Change>
    void guarded(Change &&change);
    // Notifies the host; false when the toolbar did not survive the handlers.
    bool notify(const QString &name);
    void reportTerminateError(int number, const QString &description);

    // layout and painting (themed_toolbar_layout.cpp)
    void CalcButtonSizes(int from, bool doResize);
    void applyRequiredWidth();
    void UserControl_Resize();
    bool ArrangeButtons();
    void layoutChildren();
    int stripHeight() const;
    int innerWidth() const;
    int gripWidth() const { return m_noMoveBar ? 0 : GripWidth; }
    OleColor ambientBackColor() const;
    void ApplyThemeColors();
    void RedrawToolbar();
    void RedrawButtonRange(bool bBackground, int iFrom, int iTo);
    void RefreshButton(int index);
    void DrawButton(int state, int index);
    void DrawMoveBar();
    void DrawChevron(OleColor top, OleColor bottom);
    void drawChevronNormal();
    void SetControlRegion();
    void PrepareButtonIcon(int index);
    void repaintAll();

    // mouse (themed_toolbar_mouse.cpp)
    void stripMouseMove(int button, int shift, float x, float y);
    void stripMouseDown(int button, int shift, float x, float y);
    void stripMouseUp(int button, int shift, float x, float y);
    void stripDblClick();
    void chevronMouseDown(int button, int shift, float x, float y);
    void chevronMouseUp(int button, int shift, float x, float y);
    void installTracking();
    void zSubclass_Proc(bool bBefore, QWidget *window, WinMessageId uMsg);
    void raiseButtonClick(int index, bool visible);

    // pop-up (themed_toolbar_popup.cpp)
    void CreateChevronPopup();
    void ShowChevronPopup();
    void hidePopup();
    void DrawChevronPopup();
    void DrawPopupButton(int state, const QRect &rc, int index);
    void DrawPopupMenu(int mode, int row);
    void DrawPopupMenuRow(int w, int x, int y, bool hot);
    bool isMenuOpen() const;
    void popupMouseMove(int button, int shift, float x, float y);
    void popupMouseDown(int button, int shift, float x, float y);
    void popupMouseUp(int button, int shift, float x, float y);
    QFont popupFont() const;

    std::vector<ToolbarButton> m_buttons;
    std::vector<ButtonView> m_views;

    bool m_noMoveBar = false;
    OleColor m_backColor = 0x8000000Fu;
    bool m_isStrech = false;
    bool m_reverseGradient = false;
    int m_themeColor = ThemeAutomatic;
    int m_menuLanguage = 2;
    bool m_showMenuColor = true;
    bool m_enabled = true;
    std::array<QString, 6> m_menuItems;
    QString m_menuTitle;
    int m_requiredWidth = MinimumWidthTwips;
    ToolbarPalette m_palette{};
    QString m_themeColorName = QStringLiteral("Classic");

    int m_hotIndex = -1;
    int m_lastHotIndex = 0;
    int m_hotDrawState = 0;
    QRect m_hotRect;
    int m_pressedMouseButton = 0;
    int m_chevronState = 0;

    PopupLayout m_popupLayout;
    QRect m_hotCellRect;
    int m_hotMenuRow = -1;

    bool m_inResize = false;
    QSize m_lastStripSize;
    QSize m_laidOutSize;
    bool m_inControl = false;

    TextMeasure m_measure;
    ColorSchemeSource m_colorSchemeSource;
    std::function<void()> m_terminateCheck;

    // Kept between calls of the common dialogs.
    std::array<OleColor, 16> m_customColors{};
    int m_openFilterIndex = 0;

    ToolbarSurface *m_picLeft = nullptr;
    ToolbarSurface *m_picTB = nullptr;
    ToolbarSurface *m_picRight = nullptr;
    std::unique_ptr<ToolbarSurface> m_popup;

    bool m_trackingOffered = true;
    MouseLeaveTracking m_tracking;
    MessageHooks m_hooks;
};
