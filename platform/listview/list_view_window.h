#pragma once

#include "platform/image_list.h"
#include "platform/listview/list_view_types.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class ItemStateReporter;
class ListViewModel;
class ListViewDelegate;
class ReportView;
class IconView;
class QAbstractItemView;
class QHeaderView;
class QItemSelection;
class QItemSelectionModel;
#include <QLineEdit>
class QModelIndex;
class QStackedLayout;
class QTimer;

// The system's list view as one window: items with sub-items, columns with a header, item
// states, three image lists, view modes and styles, and notifications to the parent.
//
// The report mode is a tree view, the icon, small-icon and list modes a list view, both over
// one model and one selection model, so switching modes keeps the items, the selection and the
// focus. Everything the user does to either view reaches this window first as a window
// message (mouse, keys, focus), so hooks on this window see the list view's input as hooks on
// the system's window would; what the list view reports goes to the parent as WM_NOTIFY with a
// record from list_view_types.h.
//
// Item and column indexes out of range give the failure answer (false, -1, 0 or an empty text)
// and change nothing. Notifications are sent synchronously; a parent may change the list from
// inside one.
class ListViewWindow : public QWidget
{
    Q_OBJECT

public:
    enum class Style {
        EditLabels,
        ShowSelectionAlways,
        SingleSelection,
        NoColumnHeader,
        GridLines,
        SubItemImages,
        CheckBoxes,
        TrackSelect,
        HeaderDragDrop,
        FullRowSelect,
        OneClickActivate,
        FlatScrollBars,
        UnderlineHot,
        LabelTips,
    };
    enum class ImageListKind { Normal, Small, Header };

    struct HitTestInfo
    {
        int item = -1;
        int subItem = 0;
        quint32 flags = LVHT_NOWHERE;
    };

    explicit ListViewWindow(QWidget *parent = nullptr);
    ~ListViewWindow() override;

    ListViewMode viewMode() const { return m_viewMode; }
    void setViewMode(ListViewMode mode);
    bool hasStyle(Style style) const;
    void setStyle(Style style, bool on);
    // The header's push-button look (and its clicks).
    bool headerButtons() const { return m_headerButtons; }
    void setHeaderButtons(bool buttons);
    // Whether the user may drag column widths; widths set by code apply either way.
    void setUserColumnResize(bool allowed);

    QColor backColor() const;
    void setBackColor(const QColor &color);
    QColor textColor() const;
    void setTextColor(const QColor &color);
    // The colour behind item texts; an invalid colour lets the background show through.
    QColor textBackColor() const { return m_textBackColor; }
    void setTextBackColor(const QColor &color);
    // Tiles `picture` over the background colour, which stays as it is; false for a null
    // picture.
    bool setBackgroundImage(const QImage &picture);
    void setListFont(const QFont &font);

    // Shares the list: the window keeps it alive while it draws from it. Null takes it away.
    void setImageList(ImageListKind kind, std::shared_ptr<const ImageList> images);
    std::shared_ptr<const ImageList> imageList(ImageListKind kind) const;

    // Columns.
    int columnCount() const;
    // Inserts an empty column at `column` (beyond the last appends); its index, or -1.
    int insertColumn(int column);
    bool deleteColumn(int column);
    // Describes the column; false when it does not exist.
    bool setColumn(int column, const QString &text, int width, int align, int image);
    bool setColumnText(int column, const QString &text);
    bool setColumnAlign(int column, int align);
    bool setColumnImage(int column, int image);
    QString columnText(int column) const;
    int columnAlign(int column) const;
    // The column's image, -1 for none or no column.
    int columnImage(int column) const;
    int columnWidth(int column) const;
    // A width, or -1 to fit the contents, -2 to fit the contents and the header text.
    bool setColumnWidth(int column, int width);
    QHeaderView *header() const;

    // Items.
    int itemCount() const;
    // Inserts at `item` (beyond the end appends); the index used, or -1.
    int insertItem(int item, const QString &text, int indent, int image, qintptr lParam);
    bool deleteItem(int item);
    bool deleteAllItems();
    // Every item replaced by `rows`, top first: row i's texts are item i's text and its
    // sub-items' (those beyond the last column are dropped), each cell with image `image`, and
    // lParam i. The same items as deleting all and inserting and filling each in turn, with one
    // reset of the views instead of a notification per cell.
    void replaceAllItems(const std::vector<QStringList> &rows, int image);
    bool setItemText(int item, int subItem, const QString &text);
    // The text, or an empty text for an item or sub-item that does not exist.
    QString itemText(int item, int subItem) const;
    bool setItemImage(int item, int subItem, int image);
    int itemImage(int item, int subItem) const;
    bool setItemIndent(int item, int indent);
    int itemIndent(int item) const;
    // The item's state bits within `mask`; 0 for no item.
    quint32 itemState(int item, quint32 mask) const;
    // Item -1 sets the state of every item.
    bool setItemState(int item, quint32 state, quint32 mask);
    int selectedCount() const;
    // The first item after `start` (-1: from the top) having every state of `flags`; -1 when none.
    int nextItem(int start, quint32 flags) const;
    // The first item after `start` whose text matches (LVFI_STRING, LVFI_PARTIAL, LVFI_WRAP);
    // -1 when none, or for other flags.
    int findItem(int start, quint32 flags, const QString &text) const;
    bool ensureVisible(int item);
    // What lies at `point` (client coordinates of this window, header included).
    HitTestInfo hitTest(const QPoint &point) const;
    // The item under the mouse (-1 none); hot items show so while the list activates or selects
    // by hovering, and with TrackSelect an item the mouse rests on for the hover time is
    // selected.
    int hotItem() const { return m_hotItem; }
    void setHotItem(int item);
    static constexpr int HoverTime = 400;
    // The label editor while an edit is in progress, else null.
    QLineEdit *editControl() const { return m_editor; }
    bool editLabel(int item);

    // The view showing now (the report view in report mode).
    QAbstractItemView *activeView() const;
    void repaintItems();
    // The area items are drawn in, as client coordinates of this window.
    QRect itemArea() const;
    // For the report view, after it placed its header, scroll bars and rows: while there are
    // more rows than it shows, it is made just short enough that the last row it shows is
    // whole (the strip left below it is this window's); with every row shown, or in the other
    // modes, it fills the window.
    void keepWholeRows();

    // Sends a notification to the parent; its answer (0 without a parent).
    LResult notifyParent(NmHdr &header, int code);

    // For the views: runs one input event through this window as its messages (hooks first)
    // and the view's own handling `own` once (none when hooks keep every message). The event
    // ends here either way: accepted, true.
    bool funnel(QEvent *event, QWidget *source, const std::function<bool()> &own);
    // The modifier keys of the input being funnelled (the application's when there is none).
    Qt::KeyboardModifiers inputModifiers() const;
    ListViewModel *model() const { return m_model; }
    ListViewDelegate *delegate() const { return m_delegate; }
    void setEditor(QLineEdit *editor);

protected:
    bool event(QEvent *event) override;

private:
    bool applyItemState(int item, quint32 state, quint32 mask);
    // Whether `event` is the press that opens a double click (it follows the previous press).
    bool isDoubleClickPress(const QEvent *event);
    void applySelectionMode();
    void applyHeaderStyle();
    void applyBackground();

    ListViewModel *m_model = nullptr;
    QItemSelectionModel *m_selection = nullptr;
    ItemStateReporter *m_states = nullptr;
    ListViewDelegate *m_delegate = nullptr;
    ReportView *m_report = nullptr;
    IconView *m_icons = nullptr;
    QStackedLayout *m_stack = nullptr;
    ListViewMode m_viewMode = ListViewMode::List;
    quint32 m_styles = 0;
    bool m_headerButtons = true;
    QColor m_textBackColor;
    QImage m_backgroundImage;
    std::shared_ptr<const ImageList> m_normalImages;
    std::shared_ptr<const ImageList> m_smallImages;
    QPointer<QLineEdit> m_editor;
    int m_hotItem = -1;
    QTimer *m_hoverTimer = nullptr;

    // The last press, to tell the press of a double click.
    Qt::MouseButton m_lastPressButton = Qt::NoButton;
    quint64 m_lastPressTime = 0;
    QPoint m_lastPressAt;

    // The input event being funnelled, and whether its own handling ran.
    QEvent *m_pendingEvent = nullptr;
    const std::function<bool()> *m_pendingOwn = nullptr;
    bool m_ownDone = false;
};
