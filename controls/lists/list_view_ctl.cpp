/*
 * Wraps a ListViewWindow child as a form control and exposes the host's methods for items,
 * columns, image lists, colours and font. Item, image-list and colour methods need Initialize,
 * which creates the child view and the ListViewEvents hooks. Before that, those getters return
 * false, 0 or empty text and the setters do nothing. Image lists are held here as shared pointers
 * and handed to the view, but the header list reaches the view only once a first column exists, as
 * tracked by m_headerKnown. Most column accessors go through hasHeader, and host coordinates are
 * converted with the unit-per-pixel factors that setScaleMode sets.
 */
#include "controls/lists/list_view_ctl.h"

#include "controls/lists/list_view_events.h"
#include "platform/control_error.h"
#include "platform/file_read.h"
#include "platform/forms/std_font.h"
#include "platform/listview/list_view_window.h"
#include "platform/picture/picture_loader.h"
#include "platform/twips.h"

#include <QResizeEvent>
#include <QUrl>

namespace {

using Kind = ListViewWindow::ImageListKind;

// The control's surface resolution: the list view's font is made for it.
constexpr int LogicalDotsPerInch = 96;

} // namespace

// The font is a child QObject. Its change signal reapplies it to the view.
ListViewCtl::ListViewCtl(QWidget *parent)
    : FormWidget<QFrame>(parent)
    , m_font(new StdFont(this))
{
    setFocusPolicy(Qt::StrongFocus);
    connect(m_font, &StdFont::FontChanged, this, [this] { applyFont(); });
    applyBorder();
}

// Hooks go first, so no event reaches a control that is half gone; the form forgets the
// control as its active one with the pointer it holds.
ListViewCtl::~ListViewCtl()
{
    m_events.reset();
}

bool ListViewCtl::Initialize()
{
    // A second call returns false and keeps the existing view.
    if (m_listView) {
        return false;
    }
    m_listView = new ListViewWindow(this);
    // The view fills the frame's contents rectangle, inside the border.
    m_listView->setGeometry(contentsRect());
    setFocusProxy(m_listView);
    m_listView->show();
    // Applies a HeaderFixedWidth that was set before initialisation.
    m_listView->setUserColumnResize(!m_headerFixedWidth);
    m_events = std::make_unique<ListViewEvents>(this);
    return true;
}

bool ListViewCtl::replaceImageList(std::shared_ptr<ImageList> &list, ImageListKind kind, int width,
                                   int height)
{
    if (!m_listView) {
        return false;
    }
    auto created = std::make_shared<ImageList>(width, height);
    // If the new list reports a width below 1, the call fails and the previous list stays in
    // place.
    if (created->width() < 1) {
        return false;
    }
    // The view takes the new list before the old one goes; it shares ownership besides.
    if (kind != Kind::Header || m_headerKnown) {
        // The header list waits until a first column exists, and ColumnAdd hands it over at that
        // point.
        m_listView->setImageList(kind, created);
    }
    // The previous list is released only now, after the view already holds the new one.
    list = std::move(created);
    return true;
}

bool ListViewCtl::InitializeImageListSmall(int ImageWidth, int ImageHeight)
{
    return replaceImageList(m_smallImages, Kind::Small, ImageWidth, ImageHeight);
}

bool ListViewCtl::InitializeImageListLarge(int ImageWidth, int ImageHeight)
{
    return replaceImageList(m_largeImages, Kind::Normal, ImageWidth, ImageHeight);
}

bool ListViewCtl::InitializeImageListHeader(int ImageWidth, int ImageHeight)
{
    return replaceImageList(m_headerImages, Kind::Header, ImageWidth, ImageHeight);
}

int ListViewCtl::addToImageList(const std::shared_ptr<ImageList> &list, const QImage &image,
                                OleColor mask, bool icon)
{
    // With no list initialised, the reported index is 0.
    if (!list) {
        return 0;
    }
    // Icons pass mask 0, which goes unused because they are added whole.
    const int index = icon ? list->addIcon(image) : list->addStrip(image, mask);
    if (m_listView) {
        m_listView->repaintItems();
    }
    return index;
}

int ListViewCtl::ImageListSmall_AddBitmap(const QImage &hBitmap, OleColor MaskColor)
{
    return addToImageList(m_smallImages, hBitmap, MaskColor, false);
}

int ListViewCtl::ImageListSmall_AddIcon(const QImage &hIcon)
{
    return addToImageList(m_smallImages, hIcon, 0, true);
}

int ListViewCtl::ImageListLarge_AddBitmap(const QImage &hBitmap, OleColor MaskColor)
{
    return addToImageList(m_largeImages, hBitmap, MaskColor, false);
}

int ListViewCtl::ImageListLarge_AddIcon(const QImage &hIcon)
{
    return addToImageList(m_largeImages, hIcon, 0, true);
}

int ListViewCtl::ImageListHeader_AddBitmap(const QImage &hBitmap, OleColor MaskColor)
{
    return addToImageList(m_headerImages, hBitmap, MaskColor, false);
}

int ListViewCtl::ImageListHeader_AddIcon(const QImage &hIcon)
{
    return addToImageList(m_headerImages, hIcon, 0, true);
}

// Only local pictures: the program's windows use no network, so an http address is refused
// like a picture that cannot be loaded.
bool ListViewCtl::BackgroundPictureSet(const QString &URL)
{
    if (!m_listView || URL.isEmpty()) {
        return false;
    }
    QString path = URL;
    const QUrl url(URL);
    if (url.isLocalFile()) {
        path = url.toLocalFile();
    } else if (!url.scheme().isEmpty() && url.scheme().size() > 1) {
        return false;
    }
    // Read as every outside file: a named pipe or a device would block or never end.
    const std::optional<QByteArray> bytes = readRegularFile(path);
    if (!bytes) {
        return false;
    }
    const Picture picture = pictureFromBytes(*bytes);
    // A picture the view will not accept as background also fails the call.
    if (picture.isNull() || !m_listView->setBackgroundImage(picture.image)) {
        return false;
    }
    // After a background picture, the text background becomes an invalid QColor. setBackColor
    // later sets it back to a real colour.
    m_listView->setTextBackColor(QColor());
    return true;
}

void ListViewCtl::Refresh()
{
    update();
    if (m_listView) {
        m_listView->repaintItems();
    }
}

void ListViewCtl::setViewMode(int mode)
{
    // The range is checked before the view is, so a bad mode raises ControlError even before
    // Initialize. A valid mode is not stored while there is no view.
    if (mode < 0 || mode > 3) {
        throw ControlError(380);
    }
    if (!m_listView) {
        return;
    }
    m_viewMode = mode;
    m_listView->setViewMode(static_cast<ListViewMode>(mode));
}

OleColor ListViewCtl::BackColor() const
{
    return m_listView ? fromQColor(m_listView->backColor()) : 0;
}

void ListViewCtl::setBackColor(OleColor color)
{
    if (!m_listView) {
        return;
    }
    const QColor translated = toQColor(color);
    // The colour goes to both the view and the text background, replacing the invalid text colour
    // left by a background picture.
    m_listView->setBackColor(translated);
    m_listView->setTextBackColor(translated);
    Refresh();
}

OleColor ListViewCtl::ForeColor() const
{
    return m_listView ? fromQColor(m_listView->textColor()) : 0;
}

void ListViewCtl::setForeColor(OleColor color)
{
    if (!m_listView) {
        return;
    }
    m_listView->setTextColor(toQColor(color));
    Refresh();
}

void ListViewCtl::setBorderStyle(int style)
{
    // Any value is stored. applyBorder changes the frame only for 0, 1 and 2, and the view is then
    // refitted to the new contents rectangle.
    m_borderStyle = style;
    applyBorder();
    layoutListView();
}

void ListViewCtl::applyBorder()
{
    switch (m_borderStyle) {
    case 0:
        setFrameStyle(QFrame::NoFrame);
        break;
    case 1:
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        break;
    case 2:
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        setLineWidth(2);
        break;
    default:
        break; // stored, the border stays as it is
    }
}

void ListViewCtl::layoutListView()
{
    if (!m_listView) {
        return;
    }
    m_listView->setGeometry(contentsRect());
    // Resize is emitted on every layout, including from setBorderStyle when the size has not
    // changed.
    emit Resize();
}

void ListViewCtl::resizeEvent(QResizeEvent *event)
{
    FormWidget<QFrame>::resizeEvent(event);
    layoutListView();
}

void ListViewCtl::setFont(const StdFont &font)
{
    // Assigning the font to itself is skipped. Otherwise FontChanged is blocked during the copy so
    // that applyFont runs only once, below.
    if (&font != m_font) {
        const QSignalBlocker quiet(m_font);
        m_font->assign(font);
    }
    applyFont();
}

void ListViewCtl::applyFont()
{
    if (m_listView) {
        m_listView->setListFont(m_font->toQFont(LogicalDotsPerInch));
    }
}

void ListViewCtl::setEnabled(bool enabled)
{
    // Before Initialize the call is ignored and the frame keeps its enabled state.
    if (!m_listView) {
        return;
    }
    // Calls the QFrame version directly, then mirrors the state to the view.
    QFrame::setEnabled(enabled);
    m_listView->setEnabled(enabled);
}

void ListViewCtl::setScaleMode(int mode)
{
    // Twips in one unit of each mode, across and down; vbUser (0) has none of its own.
    struct Unit
    {
        double across;
        double down;
    };
    // Indexed by mode from vbUser (0) to 7. Character units differ across (120) and down (240), so
    // X and Y need separate factors.
    static constexpr Unit twipsPerUnit[] = {
        {0.0, 0.0},
        {1.0, 1.0},
        {20.0, 20.0},
        {double(TwipsPerPixel), double(TwipsPerPixel)},
        {120.0, 240.0},
        {1440.0, 1440.0},
        {1440.0 / 25.4, 1440.0 / 25.4},
        {14400.0 / 25.4, 14400.0 / 25.4},
    };
    // Out-of-range modes are ignored. vbUser is stored but keeps whatever factors the last other
    // mode set.
    if (mode < vbUser || mode > vbCentimeters) {
        return;
    }
    m_scaleMode = mode;
    if (mode == vbUser) {
        return;
    }
    // Units per pixel. Mode 3 gives exactly 1, and mode 2 gives TwipsPerPixel / 20.
    m_unitsPerPixelX = TwipsPerPixel / twipsPerUnit[mode].across;
    m_unitsPerPixelY = TwipsPerPixel / twipsPerUnit[mode].down;
}

float ListViewCtl::scaledX(int pixels) const
{
    // Converts pixels to the current scale units. ItemHitTest divides by the same factors to go
    // back.
    return static_cast<float>(pixels * m_unitsPerPixelX);
}

float ListViewCtl::scaledY(int pixels) const
{
    return static_cast<float>(pixels * m_unitsPerPixelY);
}

void ListViewCtl::setHeaderFixedWidth(bool fixed)
{
    // Stored even without a view, so that Initialize can apply it later.
    m_headerFixedWidth = fixed;
    if (m_listView) {
        m_listView->setUserColumnResize(!fixed);
    }
}

void ListViewCtl::setHeaderFlat(bool flat)
{
    // Unlike HeaderFixedWidth, nothing is stored before Initialize.
    if (!m_listView) {
        return;
    }
    m_headerFlat = flat;
    m_listView->setHeaderButtons(!flat);
}

bool ListViewCtl::styleSwitch(Style style, bool inverted) const
{
    // inverted makes the property read the opposite of the view's style bit: with inverted set, a
    // cleared style reads true. Without a view the result is false.
    return m_listView && m_listView->hasStyle(style) != inverted;
}

void ListViewCtl::setStyleSwitch(Style style, bool inverted, bool on)
{
    if (m_listView) {
        // Writing on != inverted sets the style bit so that styleSwitch reads back on.
        m_listView->setStyle(style, on != inverted);
    }
}

bool ListViewCtl::hasHeader() const
{
    return m_listView && m_headerKnown;
}

bool ListViewCtl::ColumnAdd(int Column, const QString &Text, int Width, int Align, int Icon)
{
    if (!m_listView) {
        return false;
    }
    // Whether this is the first column is checked before inserting.
    const bool first = m_listView->columnCount() == 0;
    const int at = m_listView->insertColumn(Column);
    if (at < 0) {
        return false;
    }
    // The first column makes the header known and hands the view the header image list, which may
    // be null. Below, column 0 is always left-aligned, Align keeps only its low two bits, and any
    // negative Icon becomes -1.
    if (first) {
        m_headerKnown = true;
        m_listView->setImageList(Kind::Header, m_headerImages);
    }
    // The column is described where it went: an index beyond the last column appends.
    return m_listView->setColumn(at, Text, Width, at == 0 ? 0 : (Align & 3), Icon < 0 ? -1 : Icon);
}

bool ListViewCtl::ColumnRemove(int Column)
{
    if (!m_listView || !m_listView->deleteColumn(Column)) {
        return false;
    }
    // Removing the last column forgets the header, so the hasHeader accessors stop acting until
    // the next ColumnAdd.
    if (m_listView->columnCount() == 0) {
        m_headerKnown = false;
    }
    return true;
}

bool ListViewCtl::ColumnAutosize(int Column, int AutosizeType)
{
    // -1 fits the contents, -2 the contents and the title; a width of 0 or more is taken as is.
    if (!m_listView || AutosizeType < -2) {
        return false;
    }
    return m_listView->setColumnWidth(Column, AutosizeType);
}

int ListViewCtl::ColumnCount() const
{
    return m_listView ? m_listView->columnCount() : 0;
}

QString ListViewCtl::ColumnText(int Column) const
{
    return hasHeader() ? m_listView->columnText(Column) : QString();
}

void ListViewCtl::setColumnText(int Column, const QString &text)
{
    if (hasHeader()) {
        m_listView->setColumnText(Column, text);
    }
}

int ListViewCtl::ColumnWidth(int Column) const
{
    return hasHeader() ? m_listView->columnWidth(Column) : 0;
}

void ListViewCtl::setColumnWidth(int Column, int width)
{
    if (hasHeader()) {
        m_listView->setColumnWidth(Column, width);
    }
}

int ListViewCtl::ColumnAlign(int Column) const
{
    return hasHeader() ? m_listView->columnAlign(Column) : 0;
}

void ListViewCtl::setColumnAlign(int Column, int align)
{
    if (hasHeader()) {
        m_listView->setColumnAlign(Column, Column == 0 ? 0 : align);
    }
}

int ListViewCtl::ColumnIcon(int Column) const
{
    // Unlike its neighbours, this reads the icon whenever a view exists, with or without columns.
    return m_listView ? m_listView->columnImage(Column) : 0;
}

void ListViewCtl::setColumnIcon(int Column, int icon)
{
    if (hasHeader()) {
        // Without a header image list, any icon becomes -1.
        m_listView->setColumnImage(Column, icon >= 0 && m_headerImages ? icon : -1);
    }
}

bool ListViewCtl::ItemAdd(int Item, const QString &Text, int Indent, int Icon)
{
    if (!m_listView) {
        return false;
    }
    // QPointer tracks whether the control is destroyed during setItemFocused below. After that, no
    // member may be touched.
    const QPointer<ListViewCtl> self(this);
    const bool inserted = m_listView->insertItem(Item, Text, Indent, Icon, Item) >= 0;
    // Only when the list now holds exactly one item does that item get the focus and m_firstItem
    // become true.
    if (m_listView->itemCount() == 1) {
        m_firstItem = true;
        setItemFocused(0, true);
        if (!self) {
            return inserted;
        }
    } else {
        m_firstItem = false;
    }
    return inserted;
}

bool ListViewCtl::ItemRemove(int Item)
{
    return m_listView && m_listView->deleteItem(Item);
}

bool ListViewCtl::ItemEnsureVisible(int Item)
{
    return m_listView && m_listView->ensureVisible(Item);
}

int ListViewCtl::ItemFindText(const QString &Text, int StartItem, int Coincidence) const
{
    if (!m_listView) {
        return 0;
    }
    return m_listView->findItem(StartItem, static_cast<quint32>(Coincidence), Text);
}

int ListViewCtl::ItemFindState(int StartItem, int State) const
{
    if (!m_listView) {
        return 0;
    }
    return m_listView->nextItem(StartItem, static_cast<quint32>(State));
}

int ListViewCtl::ItemHitTest(float X, float Y) const
{
    if (!m_listView) {
        return 0;
    }
    // Converts host coordinates from scale units back to pixels, rounding halves to even.
    const QPoint at(roundEven(X / m_unitsPerPixelX), roundEven(Y / m_unitsPerPixelY));
    return m_listView->hitTest(at).item;
}

bool ListViewCtl::SubItemSet(int Item, int SubItem, const QString &Text, int Icon)
{
    if (!m_listView) {
        return false;
    }
    // Text is set first. If that fails, the icon is not set.
    return m_listView->setItemText(Item, SubItem, Text) &&
           m_listView->setItemImage(Item, SubItem, Icon);
}

bool ListViewCtl::Clear()
{
    return m_listView && m_listView->deleteAllItems();
}

bool ListViewCtl::replaceItems(const std::vector<QStringList> &rows, int Icon)
{
    if (!m_listView) {
        return false;
    }
    m_listView->replaceAllItems(rows, Icon);
    // As ItemAdd leaves it: the first item inserted took the focus, and the flag tells whether
    // the last insertion was that first one (no insertion leaves it alone).
    if (!rows.empty()) {
        m_firstItem = rows.size() == 1;
        setItemFocused(0, true);
    }
    return true;
}

bool ListViewCtl::Sort(int Column, int SortOrder, int SortType)
{
    Q_UNUSED(Column);
    Q_UNUSED(SortOrder);
    Q_UNUSED(SortType);
    return false;
}

int ListViewCtl::Count() const
{
    return m_listView ? m_listView->itemCount() : 0;
}

int ListViewCtl::SelectedCount() const
{
    return m_listView ? m_listView->selectedCount() : 0;
}

QString ListViewCtl::ItemText(int Item) const
{
    return m_listView ? m_listView->itemText(Item, 0) : QString();
}

void ListViewCtl::setItemText(int Item, const QString &text)
{
    if (m_listView) {
        m_listView->setItemText(Item, 0, text);
    }
}

int ListViewCtl::ItemIcon(int Item) const
{
    return m_listView ? m_listView->itemImage(Item, 0) : 0;
}

void ListViewCtl::setItemIcon(int Item, int icon)
{
    if (m_listView) {
        m_listView->setItemImage(Item, 0, icon);
    }
}

int ListViewCtl::ItemIndent(int Item) const
{
    return m_listView ? m_listView->itemIndent(Item) : 0;
}

void ListViewCtl::setItemIndent(int Item, int indent)
{
    if (m_listView) {
        m_listView->setItemIndent(Item, indent);
    }
}

bool ListViewCtl::ItemSelected(int Item) const
{
    return m_listView && m_listView->itemState(Item, LVIS_SELECTED) != 0;
}

void ListViewCtl::setItemSelected(int Item, bool selected)
{
    if (!m_listView) {
        return;
    }
    quint32 mask = LVIS_SELECTED;
    quint32 state = selected ? LVIS_SELECTED : 0;
    // Selecting a non-negative Item also moves the focus to it. Deselecting leaves the focus where
    // it is.
    if (Item >= 0 && selected) {
        mask |= LVIS_FOCUSED;
        state |= LVIS_FOCUSED;
    }
    m_listView->setItemState(Item, state, mask);
}

bool ListViewCtl::ItemFocused(int Item) const
{
    return m_listView && m_listView->itemState(Item, LVIS_FOCUSED) != 0;
}

void ListViewCtl::setItemFocused(int Item, bool focused)
{
    if (m_listView) {
        m_listView->setItemState(Item, focused ? LVIS_FOCUSED : 0, LVIS_FOCUSED);
    }
}

bool ListViewCtl::ItemChecked(int Item) const
{
    return m_listView && (m_listView->itemState(Item, 0xFFFFF000u) & 0x2000u) == 0x2000u;
}

void ListViewCtl::setItemChecked(int Item, bool checked)
{
    if (m_listView) {
        // Either value replaces every state bit under the 0xFFFFF000 mask, which is the same range
        // ItemChecked reads.
        m_listView->setItemState(Item, stateImageBits(checked ? 2 : 1), 0xFFFFF000u);
    }
}

bool ListViewCtl::ItemGhosted(int Item) const
{
    return m_listView && m_listView->itemState(Item, LVIS_CUT) != 0;
}

void ListViewCtl::setItemGhosted(int Item, bool ghosted)
{
    if (m_listView) {
        m_listView->setItemState(Item, ghosted ? LVIS_CUT : 0, LVIS_CUT);
    }
}

QString ListViewCtl::SubItemText(int Item, int SubItem) const
{
    return m_listView ? m_listView->itemText(Item, SubItem) : QString();
}

void ListViewCtl::setSubItemText(int Item, int SubItem, const QString &text)
{
    if (m_listView) {
        m_listView->setItemText(Item, SubItem, text);
    }
}

int ListViewCtl::SubItemIcon(int Item, int SubItem) const
{
    return m_listView ? m_listView->itemImage(Item, SubItem) : 0;
}

void ListViewCtl::setSubItemIcon(int Item, int SubItem, int icon)
{
    if (m_listView) {
        m_listView->setItemImage(Item, SubItem, icon);
    }
}

void ListViewCtl::ActivateInPlace()
{
    // Before Initialize there are no hooks, and nothing happens.
    if (m_events) {
        m_events->activateInPlace();
    }
}
