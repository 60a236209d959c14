#pragma once

#include "platform/image_list.h"
#include "controls/lists/list_geometry.h"
#include "controls/lists/list_item_value.h"
#include "controls/lists/list_painter.h"
#include "controls/lists/owner_list_model.h"
#include "platform/colors.h"
#include "platform/forms/form_control.h"
#include "platform/picture/picture.h"

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QTimer>

#include <optional>

class PropertyBag;
class QScrollBar;
class ListSurface;

// The owner-drawn list box: text items with optional icons, single or multiple selection, its
// own scroll bar, eight highlight styles, in-place editing, and events named as the hosts
// expect them.
//
// A form control: form files place it in twips and hand it its settings (type "OwnerList",
// see addListControls).
//
// Members given a bad argument raise ControlError (381 bad list index, 380 bad TopIndex, 9
// negative index, 6 overflow) and leave the control as it was. Events are raised synchronously
// and a handler may call back into the control.
class OwnerList : public FormWidget<QFrame>
{
    Q_OBJECT

public:
    explicit OwnerList(QWidget *parent = nullptr);
    ~OwnerList() override;

    // Items and selection.
    void AddItem(const ListItemValue &Text, int Icon = 0, int IconSelected = 0);
    void InsertItem(int Index, const ListItemValue &Text, int Icon = 0, int IconSelected = 0);
    // An omitted text or a numeric 0 leaves the text; an icon below 0 leaves the icon.
    void ModifyItem(int Index, const std::optional<ListItemValue> &Text = std::nullopt,
                    int Icon = -1, int IconSelected = -1);
    void RemoveItem(int Index);
    int FindFirst(const QString &FindString, int StartIndex = 0, bool StartWith = false) const;
    void Clear();
    void Order();

    int ListCount() const { return m_model.count(); }
    int ListIndex() const { return m_listIndex; }
    // Raises ListIndexChange on every write, also of the current value; never Click.
    void setListIndex(int value);
    int TopIndex() const;
    void setTopIndex(int value);
    int SelectedCount() const { return m_model.selectedCount(); }

    // Index ListCount() addresses the spare record that the next AddItem fills.
    QString ItemText(int Index) const;
    void setItemText(int Index, const QString &text);
    int ItemIcon(int Index) const;
    void setItemIcon(int Index, int icon);
    int ItemIconSelected(int Index) const;
    void setItemIconSelected(int Index, int icon);
    bool ItemSelected(int Index) const;
    void setItemSelected(int Index, bool selected);

    int SelectMode() const { return m_selectMode; }
    void setSelectMode(int mode);
    int SelectModeStyle() const { return m_selectModeStyle; }
    void setSelectModeStyle(int style);
    int OrderType() const { return m_orderType; }
    void setOrderType(int type) { m_orderType = type; }

    // Layout and painting.
    void SetImageList(const Picture &Image, OleColor MaskColor, int Iconsize);
    // Loads the strip from a file: error 53 when it does not exist, 481 when it is no picture.
    void SetImageList(const QString &fileName, OleColor MaskColor, int Iconsize);
    void Refresh();

    OleColor BackNormal() const { return m_backNormal; }
    void setBackNormal(OleColor color);
    OleColor BackSelected() const { return m_backSelected; }
    void setBackSelected(OleColor color);
    OleColor BackSelectedG1() const { return m_backSelectedG1; }
    void setBackSelectedG1(OleColor color);
    OleColor BackSelectedG2() const { return m_backSelectedG2; }
    void setBackSelectedG2(OleColor color);
    OleColor BoxBorder() const { return m_boxBorder; }
    void setBoxBorder(OleColor color);
    OleColor FontNormal() const { return m_fontNormal; }
    void setFontNormal(OleColor color);
    OleColor FontSelected() const { return m_fontSelected; }
    void setFontSelected(OleColor color);
    int BackStyle() const { return m_backStyle; }
    void setBackStyle(int style);
    int Alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    int BoxOffset() const { return m_boxOffset; }
    // Kept only when at most half the row height; repaints either way.
    void setBoxOffset(int offset);
    int BoxRadius() const { return m_boxRadius; }
    void setBoxRadius(int radius);
    int ItemOffset() const { return m_itemOffset; }
    // Kept only when at most the row height; repaints either way.
    void setItemOffset(int offset);
    int ItemTextLeft() const { return m_itemTextLeft; }
    void setItemTextLeft(int left);
    int ItemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);
    bool ItemHeightAuto() const { return m_itemHeightAuto; }
    void setItemHeightAuto(bool automatic);
    int ScrollBarWidth() const { return m_scrollBarWidth; }
    // At least 9, at most half the inner width.
    void setScrollBarWidth(int width);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);
    // The Focus setting (whether the current row shows a focus rectangle); its setter has its
    // own name, since QWidget::setFocus gives the keyboard focus.
    bool Focus() const { return m_focus; }
    void setFocusRectangle(bool show);
    bool DisabledIcons() const { return m_disabledIcons; }
    void setDisabledIcons(bool disabled);
    bool SingleIcon() const { return m_singleIcon; }
    void setSingleIcon(bool single) { m_singleIcon = single; }
    const Picture &SelectionPicture() const { return m_selectionPicture; }
    void setSelectionPicture(const Picture &picture);
    // The font is the widget's own (QWidget::font / setFont); a change runs the layout.
    QFont Font() const { return font(); }

    // Mouse, keyboard, editing.
    bool HoverSelection() const { return m_hoverSelection; }
    void setHoverSelection(bool hover);
    void StartEdit();
    void EndEdit(bool Modify = false);

    // Settings.
    void InitProperties() override;
    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;
    QString TTipText() const { return m_toolTipText; }
    void setTTipText(const QString &text);
    int Appearance() const { return m_appearance; }
    void setAppearance(int appearance);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    // The list's own setting, whatever its form's state.
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);
    const Picture &MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const Picture &icon);
    // The drawing surface: where the rows, the tooltip and the mouse pointer live.
    QWidget *hWnd() const;

    // For tests and benchmarks: the layout in force, the composed surface, the parts.
    int visibleRows() const { return m_geometry.visibleRows; }
    int rowHeight() const { return m_geometry.rowHeight; }
    const ListGeometry &rowGeometry() const { return m_geometry; }
    const QImage &surfaceImage() const { return m_image; }
    QScrollBar *scrollBar() const { return m_bar; }
    QWidget *editor() const { return m_editor; }
    bool isEditing() const { return m_editOpen; }
    int autoScrollInterval() const;
    bool isAutoScrolling() const { return m_autoScrollTimer.isActive(); }
    void redrawAll();

signals:
    void Click();
    void DblClick();
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);
    void ListIndexChange();
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void Scroll();
    void TopIndexChange();
    void PropertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Layout and painting.
    void ensureLayout();
    void runLayout();
    int textHeight() const;
    void updateScrollBar();
    void drawItem(int index);
    void updateFocusRect();
    void restoreBackground();
    void resolveColors();
    void applyFrame();
    RowPaint rowSnapshot(int index, int row) const;
    bool isVisibleIndex(int index) const;

    // Input.
    void surfaceMouseDown(int button, int shift, float x, float y);
    void surfaceMouseMove(int buttons, int shift, float x, float y);
    void surfaceMouseUp(int button, int shift, float x, float y, bool inside);
    void surfaceDoubleClick();
    void autoScroll(int direction);
    void autoScrollStep();
    void stopAutoScroll();
    void barChange(int value);
    void barScroll(int value);
    void focusMoved(QWidget *now);
    bool editorKey(QKeyEvent *event);
    void closeEdit(bool store);

    OwnerListModel m_model;
    int m_listIndex = -1;
    int m_lastIndex = -1;
    bool m_scrollIntoView = true;
    int m_orderType = 0;
    int m_selectMode = 0;
    int m_selectModeStyle = 0;

    ListSurface *m_surface = nullptr;
    QScrollBar *m_bar = nullptr;
    ListGeometry m_geometry;
    ListLook m_look;
    QImage m_image;
    QImage m_background;
    QSize m_laidOutSize;
    bool m_inLayout = false;
    // The item whose focus rectangle is on the surface now, -1 for none.
    int m_focusRow = -1;

    OleColor m_backNormal = 0x80000005;
    OleColor m_backSelected = 0x8000000D;
    OleColor m_backSelectedG1 = 0x8000000D;
    OleColor m_backSelectedG2 = 0x80000005;
    OleColor m_boxBorder = 0x8000000E;
    OleColor m_fontNormal = 0x80000008;
    OleColor m_fontSelected = 0x8000000E;
    int m_backStyle = 1;
    int m_alignment = 0;
    int m_boxOffset = 1;
    int m_boxRadius = 0;
    int m_itemOffset = 0;
    int m_itemTextLeft = 2;
    int m_itemHeight = 0;
    bool m_itemHeightAuto = true;
    int m_scrollBarWidth = 13;
    bool m_wordWrap = true;
    bool m_focus = true;
    bool m_disabledIcons = true;
    bool m_singleIcon = false;
    Picture m_selectionPicture;
    ImageList m_imageList;

    bool m_mouseDown = false;
    double m_lastY = -1;
    int m_mouseY = 0;
    bool m_dragValue = false;
    bool m_hasFocus = false;
    int m_lastTop = 0;
    bool m_hoverSelection = false;
    // The press being released came as a double click: its release raises no Click.
    bool m_pressWasDoubleClick = false;
    bool m_pressed = false;
    QTimer m_autoScrollTimer;
    int m_autoScrollDirection = 0;

    QMetaObject::Connection m_focusConnection;
    QPointer<QWidget> m_editor;
    bool m_editOpen = false;

    QString m_toolTipText;
    int m_appearance = 1;
    int m_borderStyle = 0;
    int m_mousePointer = 0;
    Picture m_mouseIcon;
};
