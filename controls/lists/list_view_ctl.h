#pragma once

#include "platform/colors.h"
#include "platform/forms/form_control.h"
#include "platform/image_list.h"
#include "platform/listview/list_view_window.h"

#include <QFrame>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class ListViewEvents;
class StdFont;

// The list-view control: hosts the system's list view (report, icon, small-icon and list
// modes) and gives its host the list view's columns, items, states, styles and events.
//
// The control keeps no copy of the list: every member reads or changes the list-view window,
// which exists from Initialize on. Before Initialize members answer False, 0 or an empty text
// and most property sets are dropped; BorderStyle, RaiseSubItemPrePaint, HeaderFixedWidth and
// ScaleMode act at once. Indexes out of range give the same failure answers and change
// nothing. ViewMode outside 0..3 raises ControlError(380).
//
// A form control ("ListViewCtl", see addListControls); it persists nothing. Events are raised
// synchronously from the list view's own handling; a handler may call back into the control,
// even clear it.
class ListViewCtl : public FormWidget<QFrame>
{
    Q_OBJECT

public:
    using Style = ListViewWindow::Style;
    enum ScaleModeConstants {
        vbUser = 0,
        vbTwips = 1,
        vbPoints = 2,
        vbPixels = 3,
        vbCharacters = 4,
        vbInches = 5,
        vbMillimeters = 6,
        vbCentimeters = 7,
    };

    explicit ListViewCtl(QWidget *parent = nullptr);
    ~ListViewCtl() override;

    // Window, image lists, background.
    bool Initialize();
    bool InitializeImageListSmall(int ImageWidth = 16, int ImageHeight = 16);
    bool InitializeImageListLarge(int ImageWidth = 32, int ImageHeight = 32);
    bool InitializeImageListHeader(int ImageWidth = 16, int ImageHeight = 16);
    // The index of the first image added, -1 when the image list refused it, 0 without a list.
    // MaskColor -1 adds without a mask; any other value (also 0, black) is the transparent colour.
    int ImageListSmall_AddBitmap(const QImage &hBitmap, OleColor MaskColor = 0xFFFFFFFFu);
    int ImageListSmall_AddIcon(const QImage &hIcon);
    int ImageListLarge_AddBitmap(const QImage &hBitmap, OleColor MaskColor = 0xFFFFFFFFu);
    int ImageListLarge_AddIcon(const QImage &hIcon);
    int ImageListHeader_AddBitmap(const QImage &hBitmap, OleColor MaskColor = 0xFFFFFFFFu);
    int ImageListHeader_AddIcon(const QImage &hIcon);
    // Tiles a local picture (a path or a file: URL) behind the items; False for anything else.
    bool BackgroundPictureSet(const QString &URL);
    void Refresh();

    // Properties of the window.
    int ViewMode() const { return m_viewMode; }
    void setViewMode(int mode);
    OleColor BackColor() const;
    void setBackColor(OleColor color);
    OleColor ForeColor() const;
    void setForeColor(OleColor color);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    // The control's own font object: a change of any of its properties re-fonts the list.
    StdFont *Font() const { return m_font; }
    // Copies `font` into the control's font object and re-fonts the list; `font` is not kept.
    void setFont(const StdFont &font);
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool enabled);
    int ScaleMode() const { return m_scaleMode; }
    // vbUser to vbCentimeters; vbUser keeps the scale in use (pixels at first). Values outside
    // 0..7 are ignored.
    void setScaleMode(int mode);
    bool RaiseSubItemPrePaint() const { return m_raiseSubItemPrePaint; }
    void setRaiseSubItemPrePaint(bool raise) { m_raiseSubItemPrePaint = raise; }
    bool HeaderFixedWidth() const { return m_headerFixedWidth; }
    void setHeaderFixedWidth(bool fixed);
    bool HeaderFlat() const { return m_headerFlat; }
    void setHeaderFlat(bool flat);

    // Style switches: each reads the list view's style bit (HideSelection and MultiSelect its
    // opposite); set before Initialize, the value is dropped.
    bool LabelEdit() const { return styleSwitch(Style::EditLabels, false); }
    void setLabelEdit(bool on) { setStyleSwitch(Style::EditLabels, false, on); }
    bool HideSelection() const { return styleSwitch(Style::ShowSelectionAlways, true); }
    void setHideSelection(bool on) { setStyleSwitch(Style::ShowSelectionAlways, true, on); }
    bool MultiSelect() const { return styleSwitch(Style::SingleSelection, true); }
    void setMultiSelect(bool on) { setStyleSwitch(Style::SingleSelection, true, on); }
    bool HeaderHide() const { return styleSwitch(Style::NoColumnHeader, false); }
    void setHeaderHide(bool on) { setStyleSwitch(Style::NoColumnHeader, false, on); }
    bool GridLines() const { return styleSwitch(Style::GridLines, false); }
    void setGridLines(bool on) { setStyleSwitch(Style::GridLines, false, on); }
    bool SubItemImages() const { return styleSwitch(Style::SubItemImages, false); }
    void setSubItemImages(bool on) { setStyleSwitch(Style::SubItemImages, false, on); }
    bool CheckBoxes() const { return styleSwitch(Style::CheckBoxes, false); }
    void setCheckBoxes(bool on) { setStyleSwitch(Style::CheckBoxes, false, on); }
    bool TrackSelect() const { return styleSwitch(Style::TrackSelect, false); }
    void setTrackSelect(bool on) { setStyleSwitch(Style::TrackSelect, false, on); }
    bool HeaderDragDrop() const { return styleSwitch(Style::HeaderDragDrop, false); }
    void setHeaderDragDrop(bool on) { setStyleSwitch(Style::HeaderDragDrop, false, on); }
    bool FullRowSelect() const { return styleSwitch(Style::FullRowSelect, false); }
    void setFullRowSelect(bool on) { setStyleSwitch(Style::FullRowSelect, false, on); }
    bool OneClickActivate() const { return styleSwitch(Style::OneClickActivate, false); }
    void setOneClickActivate(bool on) { setStyleSwitch(Style::OneClickActivate, false, on); }
    bool ScrollBarFlat() const { return styleSwitch(Style::FlatScrollBars, false); }
    void setScrollBarFlat(bool on) { setStyleSwitch(Style::FlatScrollBars, false, on); }
    bool UnderlineHot() const { return styleSwitch(Style::UnderlineHot, false); }
    void setUnderlineHot(bool on) { setStyleSwitch(Style::UnderlineHot, false, on); }
    bool LabelTips() const { return styleSwitch(Style::LabelTips, false); }
    void setLabelTips(bool on) { setStyleSwitch(Style::LabelTips, false, on); }

    // Columns.
    bool ColumnAdd(int Column, const QString &Text, int Width, int Align = 0, int Icon = -1);
    bool ColumnRemove(int Column);
    bool ColumnAutosize(int Column, int AutosizeType = -1);
    int ColumnCount() const;
    QString ColumnText(int Column) const;
    void setColumnText(int Column, const QString &text);
    int ColumnWidth(int Column) const;
    void setColumnWidth(int Column, int width);
    int ColumnAlign(int Column) const;
    void setColumnAlign(int Column, int align);
    int ColumnIcon(int Column) const;
    void setColumnIcon(int Column, int icon);

    // Items and sub-items.
    bool ItemAdd(int Item, const QString &Text, int Indent, int Icon);
    bool ItemRemove(int Item);
    bool ItemEnsureVisible(int Item);
    int ItemFindText(const QString &Text, int StartItem = -1, int Coincidence = 2) const;
    int ItemFindState(int StartItem = -1, int State = 2) const;
    int ItemHitTest(float X, float Y) const;
    bool SubItemSet(int Item, int SubItem, const QString &Text, int Icon);
    bool Clear();
    // Clear, then for each row i: ItemAdd(i, first text, 0, Icon) and SubItemSet(i, c, text c,
    // Icon) for the other texts, in one batch: the list view is reset once, not per cell.
    bool replaceItems(const std::vector<QStringList> &rows, int Icon);
    // Sorting is not offered: False, and the order stays.
    bool Sort(int Column = 0, int SortOrder = 1, int SortType = 0);
    int Count() const;
    int SelectedCount() const;
    QString ItemText(int Item) const;
    void setItemText(int Item, const QString &text);
    int ItemIcon(int Item) const;
    void setItemIcon(int Item, int icon);
    int ItemIndent(int Item) const;
    void setItemIndent(int Item, int indent);
    bool ItemSelected(int Item) const;
    // Item -1 selects or deselects every item and leaves the focus; selecting one focuses it.
    void setItemSelected(int Item, bool selected);
    bool ItemFocused(int Item) const;
    void setItemFocused(int Item, bool focused);
    bool ItemChecked(int Item) const;
    void setItemChecked(int Item, bool checked);
    bool ItemGhosted(int Item) const;
    void setItemGhosted(int Item, bool ghosted);
    QString SubItemText(int Item, int SubItem) const;
    void setSubItemText(int Item, int SubItem, const QString &text);
    int SubItemIcon(int Item, int SubItem) const;
    void setSubItemIcon(int Item, int SubItem, int icon);

    // For the events and tests: the hosted list view (null before Initialize), the first-item
    // flag, and pixels -> ScaleMode units across (X) and down (Y).
    ListViewWindow *listView() const { return m_listView; }
    bool firstItemFlag() const { return m_firstItem; }
    float scaledX(int pixels) const;
    float scaledY(int pixels) const;
    // Makes the control the active control of its form (in-place activation).
    void ActivateInPlace();

signals:
    void Click();
    void DblClick();
    void ItemClick(int Item);
    void ItemCheck(int Item);
    void ColumnClick(int Column);
    void ColumnRightClick(int Column);
    void KeyDown(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyUp(int KeyCode, int Shift);
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void MouseEnter();
    void MouseLeave();
    void BeforeLabelEdit(int &Cancel);
    void AfterLabelEdit(int &Cancel, const QString &NewString);
    void Resize();
    void OnSubItemPrePaint(int Item, int SubItem, OleColor &TextBackColor, OleColor &TextForeColor,
                           bool &Process);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int addToImageList(const std::shared_ptr<ImageList> &list, const QImage &image, OleColor mask,
                       bool icon);
    using ImageListKind = ListViewWindow::ImageListKind;
    bool replaceImageList(std::shared_ptr<ImageList> &list, ImageListKind kind, int width,
                          int height);
    void applyBorder();
    void layoutListView();
    void applyFont();
    bool styleSwitch(Style style, bool inverted) const;
    void setStyleSwitch(Style style, bool inverted, bool on);
    bool hasHeader() const;

    QPointer<ListViewWindow> m_listView;
    std::unique_ptr<ListViewEvents> m_events;
    StdFont *m_font = nullptr;
    std::shared_ptr<ImageList> m_smallImages;
    std::shared_ptr<ImageList> m_largeImages;
    std::shared_ptr<ImageList> m_headerImages;
    bool m_headerKnown = false;
    bool m_firstItem = false;

    int m_viewMode = 0;
    int m_borderStyle = 0;
    int m_scaleMode = vbPixels;
    // ScaleMode units in one pixel; a character is twice as high as it is wide.
    double m_unitsPerPixelX = 1.0;
    double m_unitsPerPixelY = 1.0;
    bool m_raiseSubItemPrePaint = false;
    bool m_headerFixedWidth = false;
    bool m_headerFlat = false;
};
