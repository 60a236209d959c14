/*
 * A property page that edits the buttons of one ThemedToolbar, one button at a time. buildControls
 * places widgets at twip positions converted to pixels and wires their signals. The scroll bar
 * picks a button index, and showButton loads that button's properties into the fields with
 * m_filling set, so the loading does not mark the page changed. Edits stay in the fields until
 * applyTo writes them all to m_shownIndex. That happens on ApplyChanges, and before the page
 * switches index or toolbar, inserts, removes or moves. A ControlError raised by the toolbar is
 * shown through reported and message.
 */
#include "controls/toolbar/toolbar_property_page.h"

#include "controls/toolbar/themed_toolbar.h"
#include "platform/control_error.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fonts.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace {

// message maps IconCritical to a critical box and every other value to a warning.
enum { IconCritical = 16, IconExclamation = 48 };

// A rectangle given in twips, in pixels.
QRect twips(int left, int top, int width, int height)
{
    // Each value is converted on its own, so a rectangle's far edge comes from its converted
    // width, not from converting left + width.
    return QRect(pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width),
                 pixelsFromTwips(height));
}

template<class W>
W *place(W *widget, const QRect &rect)
{
    widget->setGeometry(rect);
    return widget;
}

// The page's 16 x 16 button pictures.
enum class PageIcon { Cross, Left, Right, Folder };

QIcon pageIcon(PageIcon kind)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case PageIcon::Cross:
        painter.setPen(QPen(QColor(200, 0, 0), 3));
        painter.drawLine(3, 3, 12, 12);
        painter.drawLine(12, 3, 3, 12);
        break;
    case PageIcon::Left:
    case PageIcon::Right: {
        const bool left = kind == PageIcon::Left;
        const QPointF tip(left ? 2 : 14, 8);
        const QPointF back(left ? 10 : 6, 8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 128));
        painter.drawPolygon(QPolygonF{tip, QPointF(back.x(), 2), QPointF(back.x(), 14)});
        painter.drawRect(QRectF(left ? 9 : 2, 6, 5, 4));
        break;
    }
    case PageIcon::Folder:
        painter.setPen(QColor(128, 96, 0));
        painter.setBrush(QColor(255, 210, 60));
        painter.drawRect(QRectF(1.5, 4.5, 13, 9));
        painter.drawRect(QRectF(1.5, 2.5, 5, 2));
        break;
    }
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

QFont ellipsisFont()
{
    return fontFromPoints(QStringLiteral("Arial Black"), 8.25);
}

// The destructor restores the cursor, so every return from showButton ends the wait cursor.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Each list entry carries its size as item data, and applyTo reads that data back.
const int IconSizes[] = {16, 24, 32, 48, 64, 128};

} // namespace

ppgThemedToolbar::ppgThemedToolbar(QWidget *parent)
    : PropertyPage(parent)
{
    buildControls();
    // Everything stays disabled until a toolbar with buttons is selected.
    enableTagged(false);
}

void ppgThemedToolbar::buildControls()
{
    setWindowTitle(QStringLiteral("Toolbar buttons"));
    setFixedSize(pixelsFromTwips(5625), pixelsFromTwips(4410));
    setFont(fontFromPoints(QStringLiteral("MS Sans Serif"), 8));

    m_frame3 = place(new QGroupBox(QStringLiteral("Toolbar button creation:"), this),
                     twips(120, 90, 5445, 735));
    // m_lblHdr holds the labels by row, with entry 8 being the colour label made later. m_txtField
    // holds the index (0), key (1), caption (2), tooltip (3) and font name (4).
    m_lblHdr.resize(10, nullptr);
    m_txtField.resize(5, nullptr);
    m_lblHdr[0] = place(new QLabel(QStringLiteral("Index:"), m_frame3), twips(420, 330, 435, 195));
    m_txtField[0] = place(new QLineEdit(m_frame3), twips(960, 285, 690, 285));
    m_txtField[0]->setReadOnly(true);
    m_hsbIDX = place(new QScrollBar(Qt::Horizontal, m_frame3), twips(1725, 285, 465, 285));
    m_hsbIDX->setRange(1, 1);
    auto *insert =
        place(new QPushButton(QStringLiteral("&Insert"), m_frame3), twips(2310, 240, 1050, 375));
    insert->setToolTip(QStringLiteral("Add Button"));
    // The order of m_btnAction matters: 0 is Insert, 1 Remove, 2 Left and 3 Right, and the
    // connections and m_tagged rely on these indices.
    m_btnAction.push_back(insert);
    const std::pair<PageIcon, const char *> actions[] = {{PageIcon::Cross, "Remove Button"},
                                                         {PageIcon::Left, "Move Button Left"},
                                                         {PageIcon::Right, "Move Button Right"}};
    int left = 3420;
    for (const auto &[icon, tip] : actions) {
        auto *button = place(new QToolButton(m_frame3), twips(left, 240, 375, 375));
        button->setIcon(pageIcon(icon));
        button->setToolTip(QString::fromLatin1(tip));
        m_btnAction.push_back(button);
        left += 435;
    }

    m_frame1 = place(new QGroupBox(QStringLiteral("Toolbar button properties:"), this),
                     twips(120, 960, 5415, 3315));
    // Entries 0 and 8 are null because those labels are created in other frames.
    const char *labels[] = {nullptr,      "Type:",      "Key:",   "Caption:", "ToolTipText:",
                            "Icon size:", "Alignment:", "State:", nullptr,    "Font:"};
    const int labelTops[] = {0, 390, 750, 1110, 1470, 1830, 2190, 2550, 0, 2910};
    for (int i = 1; i <= 9; ++i) {
        if (labels[i]) {
            m_lblHdr[i] = place(new QLabel(QString::fromLatin1(labels[i]), m_frame1),
                                twips(150, labelTops[i], 1000, 195));
        }
    }
    m_cboType = place(new QComboBox(m_frame1), twips(1155, 330, 1320, 315));
    m_cboType->addItems({QStringLiteral("Button"), QStringLiteral("Separator")});
    m_txtField[1] = place(new QLineEdit(m_frame1), twips(1155, 705, 1320, 285));
    m_txtField[2] = place(new QLineEdit(m_frame1), twips(1155, 1050, 1320, 285));
    m_txtField[3] = place(new QLineEdit(m_frame1), twips(1155, 1395, 1890, 285));
    m_cboIconSize = place(new QComboBox(m_frame1), twips(1155, 1740, 810, 315));
    for (int size : IconSizes) {
        m_cboIconSize->addItem(QString::number(size), size);
    }
    m_cboBtnAlign = place(new QComboBox(m_frame1), twips(1155, 2115, 1860, 315));
    m_cboBtnAlign->addItems(
        {QStringLiteral("IconLeftTextRight"), QStringLiteral("IconRightTextLeft"),
         QStringLiteral("IconTopTextBottom"), QStringLiteral("IconBottomTextTop")});
    m_cboBtnAlign->setToolTip(QStringLiteral("Button and icon aligment"));
    m_cboState = place(new QComboBox(m_frame1), twips(1155, 2490, 1320, 315));
    m_cboState->addItems({QStringLiteral("Normal"), QStringLiteral("Over"),
                          QStringLiteral("Pressed"), QStringLiteral("OverDown"),
                          QStringLiteral("Selected"), QStringLiteral("Disabled")});
    m_cboState->setToolTip(QStringLiteral("Button state"));
    m_txtField[4] = place(new QLineEdit(m_frame1), twips(1155, 2850, 1890, 285));
    m_txtField[4]->setReadOnly(true);
    m_cmdBrowseFont =
        place(new QPushButton(QStringLiteral("..."), m_frame1), twips(3060, 2850, 285, 285));
    m_cmdBrowseFont->setFont(ellipsisFont());

    m_frame4 =
        place(new QGroupBox(QStringLiteral("Style:"), m_frame1), twips(2880, 330, 2415, 735));
    // The style list belongs to m_frame1 and sits over the top of the Style group box, where the
    // group's title runs; raise keeps it above that box.
    m_cboStyle = place(new QComboBox(m_frame1), twips(3450, 270, 1710, 315));
    m_cboStyle->addItems({QStringLiteral("Normal button"), QStringLiteral("Check button"),
                          QStringLiteral("Dropdown button")});
    m_cboStyle->raise();
    m_chkCheck =
        place(new QCheckBox(QStringLiteral("Checked"), m_frame4), twips(660, 360, 1125, 225));
    // styleChosen enables the check box for check and drop-down styles only.
    m_chkCheck->setEnabled(false);

    m_frame5 = place(new QFrame(m_frame1), twips(3375, 1162, 1920, 870));
    m_chkUseMask =
        place(new QCheckBox(QStringLiteral("&UseMaskColor"), m_frame5), twips(180, 0, 1365, 285));
    m_lblHdr[8] =
        place(new QLabel(QStringLiteral("C&olour:"), m_frame5), twips(315, 405, 495, 195));
    m_shpCol = place(new QFrame(m_frame5), twips(945, 360, 555, 285));
    m_shpCol->setFrameShape(QFrame::Box);
    m_shpCol->setAutoFillBackground(true);
    m_cmdBrowse =
        place(new QPushButton(QStringLiteral("..."), m_frame5), twips(1500, 360, 285, 285));
    m_cmdBrowse->setFont(ellipsisFont());
    m_lblHdr[8]->setBuddy(m_cmdBrowse);

    m_frame2 =
        place(new QGroupBox(QStringLiteral("&Picture:"), m_frame1), twips(3495, 2130, 1800, 1050));
    m_picImg = place(new QLabel(m_frame2), twips(270, 270, 480, 480));
    m_btnBrowse = place(new QToolButton(m_frame2), twips(945, 435, 375, 375));
    m_btnBrowse->setIcon(pageIcon(PageIcon::Folder));
    m_btnBrowse->setToolTip(QStringLiteral("Browse Picture"));
    m_btnClear = place(new QToolButton(m_frame2), twips(1320, 435, 375, 375));
    m_btnClear->setIcon(pageIcon(PageIcon::Cross));
    m_btnClear->setToolTip(QStringLiteral("Clear Picture"));

    // Labels lead to their fields (their access keys, where they have one).
    const std::pair<int, QWidget *> buddies[] = {
        {0, m_txtField[0]}, {1, m_cboType},     {2, m_txtField[1]},
        {3, m_txtField[2]}, {4, m_txtField[3]}, {5, m_cboIconSize},
        {6, m_cboBtnAlign}, {7, m_cboState},    {9, m_txtField[4]}};
    for (const auto &[label, field] : buddies) {
        m_lblHdr[label]->setBuddy(field);
    }

    // These widgets are switched on and off together. Insert (m_btnAction[0]) is not among them,
    // so a button can always be added.
    m_tagged = std::vector<QWidget *>{
        m_txtField[0], m_hsbIDX,    m_btnAction[1], m_btnAction[2],  m_btnAction[3], m_lblHdr[1],
        m_cboType,     m_lblHdr[2], m_txtField[1],  m_lblHdr[3],     m_txtField[2],  m_lblHdr[4],
        m_txtField[3], m_lblHdr[5], m_cboIconSize,  m_lblHdr[6],     m_cboBtnAlign,  m_lblHdr[7],
        m_cboState,    m_lblHdr[9], m_txtField[4],  m_cmdBrowseFont, m_cboStyle,     m_frame5,
        m_chkUseMask,  m_lblHdr[8], m_cmdBrowse,    m_frame2,        m_btnBrowse,    m_btnClear};
    // The swatch and the preview background start in the default mask colour.
    setMaskColor(m_maskColor);
    // Texts are as wide as this desktop's fonts make them.
    for (QLabel *label : m_lblHdr) {
        if (label) {
            label->adjustSize();
        }
    }
    m_chkUseMask->adjustSize();

    // Code that sets the scroll bar's range or value blocks its signals, then calls showButton
    // itself when needed.
    connect(m_hsbIDX, &QScrollBar::valueChanged, this, [this] { showButton(); });
    connect(m_btnAction[0], &QAbstractButton::clicked, this, [this] { insertClicked(); });
    connect(m_btnAction[1], &QAbstractButton::clicked, this, [this] { removeClicked(); });
    connect(m_btnAction[2], &QAbstractButton::clicked, this, [this] { moveClicked(0); });
    connect(m_btnAction[3], &QAbstractButton::clicked, this, [this] { moveClicked(1); });
    // While showButton loads fields these handlers are skipped, and showButton calls them once at
    // the end.
    connect(m_cboType, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) {
            typeChosen();
        }
    });
    connect(m_cboStyle, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) {
            styleChosen();
        }
    });
    for (QComboBox *list : {m_cboIconSize, m_cboBtnAlign, m_cboState}) {
        connect(list, &QComboBox::currentIndexChanged, this, [this] { fieldEdited(); });
    }
    // clicked is emitted only by user clicks, not by setChecked, so loading a button does not mark
    // the page changed through these.
    for (QCheckBox *box : {m_chkCheck, m_chkUseMask}) {
        connect(box, &QCheckBox::clicked, this, [this] { fieldEdited(); });
    }
    for (int i = 1; i <= 4; ++i) {
        // textChanged fires on setText as well, which is why fieldEdited tests m_filling. The
        // index field is not connected.
        connect(m_txtField[i], &QLineEdit::textChanged, this, [this] { fieldEdited(); });
    }
    for (QLineEdit *field : m_txtField) {
        field->installEventFilter(this);
    }
    connect(m_btnBrowse, &QToolButton::clicked, this, [this] { browsePicture(); });
    connect(m_btnClear, &QToolButton::clicked, this, [this] { clearPicture(); });
    connect(m_cmdBrowse, &QPushButton::clicked, this, [this] { browseMaskColor(); });
    connect(m_cmdBrowseFont, &QPushButton::clicked, this, [this] { browseFont(); });
}

bool ppgThemedToolbar::eventFilter(QObject *watched, QEvent *event)
{
    // Every field selects its whole text when it gains focus.
    auto *field = qobject_cast<QLineEdit *>(watched);
    if (field && event->type() == QEvent::FocusIn) {
        field->selectAll();
    } else if (field == m_txtField[4] && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // In the font field, any key with text other than a single digit beeps and is swallowed.
        // Backspace and keys without text, such as the arrows, pass through.
        const bool digit = key->text().size() == 1 && key->text().at(0).isDigit();
        if (!digit && key->key() != Qt::Key_Backspace && !key->text().isEmpty()) {
            QApplication::beep();
            return true;
        }
    }
    return PropertyPage::eventFilter(watched, event);
}

template<class Call>
bool ppgThemedToolbar::reported(Call &&call)
{
    // Only ControlError is caught. An empty description becomes "Error N", and false tells the
    // caller to stop.
    try {
        call();
        return true;
    } catch (const ControlError &error) {
        message(error.description().isEmpty() ? QStringLiteral("Error %1").arg(error.number())
                                              : error.description(),
                IconExclamation);
        return false;
    }
}

void ppgThemedToolbar::message(const QString &text, int icon)
{
    MessageRequest request;
    // The box's title is the application's display name.
    request.title = QGuiApplication::applicationDisplayName();
    request.text = text;
    request.icon = icon == IconCritical ? MessageIcon::Critical : MessageIcon::Warning;
    request.owner = this;
    dialogs().message(request);
}

void ppgThemedToolbar::enableTagged(bool enabled)
{
    for (QWidget *control : m_tagged) {
        control->setEnabled(enabled);
    }
}

void ppgThemedToolbar::EnableFieldsForType(bool enabled)
{
    // The type list, the index controls, the Type and Key labels and the font's browse button are
    // absent here, so they keep whatever enableTagged gave them.
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_lblHdr[3],   m_lblHdr[4],   m_lblHdr[5],   m_lblHdr[6],   m_lblHdr[7],
             m_lblHdr[8],   m_lblHdr[9],   m_txtField[1], m_txtField[2], m_txtField[3],
             m_txtField[4], m_cboIconSize, m_cboBtnAlign, m_cboState,    m_cboStyle,
             m_chkCheck,    m_frame4,      m_frame5,      m_frame2,      m_chkUseMask,
             m_btnBrowse,   m_btnClear,    m_cmdBrowse}) {
        control->setEnabled(enabled);
    }
}

// ---- the designer's notifications ------------------------------------------------------------

void ppgThemedToolbar::SelectionChanged()
{
    auto *selected = firstSelected<ThemedToolbar>();
    if (!selected) {
        return;
    }
    // Reselecting the toolbar already being edited keeps the fields as they are.
    if (m_editedToolbar && m_editedToolbar->hWnd() == selected->hWnd()) {
        return;
    }
    // Edits still pending go into the toolbar they were made for, while it is there.
    if (Changed() && m_editedToolbar) {
        // An error here is reported, but the page still switches to the new toolbar.
        reported([&] { applyTo(m_shownIndex); });
    }
    m_editedToolbar = selected;
    // With m_shownIndex at 0, any apply that showButton attempts does nothing, because applyTo
    // ignores indices below 1.
    m_shownIndex = 0;
    const int count = selected->ButtonCount();
    if (count != 0) {
        {
            // The blocker stops a clamped value from calling showButton before the new toolbar's
            // index range is in place.
            const QSignalBlocker blocker(m_hsbIDX);
            m_hsbIDX->setMaximum(count);
        }
        showButton();
    } else {
        enableTagged(false);
    }
    setChanged(false);
}

void ppgThemedToolbar::ApplyChanges()
{
    applyTo(m_shownIndex);
}

void ppgThemedToolbar::applyTo(int i)
{
    ThemedToolbar *toolbar = m_editedToolbar;
    // Indices outside 1 to ButtonCount are ignored.
    if (!toolbar || i < 1 || i > toolbar->ButtonCount()) {
        return;
    }
    // A list without a choice (a separator's) writes 0.
    auto position = [](const QComboBox *list) { return std::max(list->currentIndex(), 0); };
    toolbar->setBtnType(i, m_cboType->currentIndex() == 1 ? 1 : 0);
    toolbar->setBtnKey(i, m_txtField[1]->text());
    toolbar->setBtnCaption(i, m_txtField[2]->text());
    toolbar->setBtnToolTipText(i, m_txtField[3]->text());
    toolbar->setBtnIconSize(i, short(m_cboIconSize->currentData().toInt()));
    toolbar->setBtnAlignment(i, position(m_cboBtnAlign));
    toolbar->setBtnState(i, short(position(m_cboState)));
    toolbar->setBtnUseMaskColor(i, m_chkUseMask->isChecked());
    toolbar->setBtnMaskColor(i, m_maskColor);
    // With no font chosen, the button's font is not written.
    if (m_editedFont) {
        toolbar->setBtnFont(i, *m_editedFont);
    }
    toolbar->setBtnIcon(i, m_picture);
    toolbar->setBtnStyle(i, position(m_cboStyle));
    toolbar->setBtnValue(i, m_chkCheck->isChecked());
}

// ---- showing a button -------------------------------------------------------------------------

void ppgThemedToolbar::showButton()
{
    ThemedToolbar *toolbar = m_editedToolbar;
    if (!toolbar) {
        return;
    }
    const WaitCursor wait;
    const int idx = m_hsbIDX->value();
    // Pending edits go to the button they were made on before the fields are reloaded.
    if (Changed() && idx != m_shownIndex) {
        reported([&] { applyTo(m_shownIndex); });
    }
    m_shownIndex = idx;
    m_txtField[0]->setText(QString::number(idx));
    const int count = toolbar->ButtonCount();
    if (idx > count) {
        message(QStringLiteral("Button index '%1' not found.").arg(idx), IconCritical);
        enableTagged(false);
        return;
    }
    enableTagged(true);
    // Left is off on the first button and Right is off on the last.
    m_btnAction[2]->setEnabled(idx != 1);
    m_btnAction[3]->setEnabled(idx != count);
    m_filling = true;
    m_cboType->setCurrentIndex(toolbar->BtnType(idx) == 0 ? 0 : 1);
    m_txtField[1]->setText(toolbar->BtnKey(idx));
    m_txtField[2]->setText(toolbar->BtnCaption(idx));
    m_txtField[3]->setText(toolbar->BtnToolTipText(idx));
    m_editedFont = toolbar->BtnFont(idx);
    m_txtField[4]->setText(m_editedFont ? m_editedFont->family() : QString());
    const int sizeEntry = m_cboIconSize->findData(int(toolbar->BtnIconSize(idx)));
    // A size missing from the list shows the first entry, 16.
    m_cboIconSize->setCurrentIndex(std::max(sizeEntry, 0));
    m_cboBtnAlign->setCurrentIndex(toolbar->BtnAlignment(idx));
    m_cboState->setCurrentIndex(toolbar->btnState(idx));
    m_chkUseMask->setChecked(toolbar->BtnUseMaskColor(idx));
    setMaskColor(toolbar->BtnMaskColor(idx));
    setPreview(toolbar->BtnIcon(idx));
    m_chkCheck->setChecked(toolbar->BtnValue(idx));
    m_cboStyle->setCurrentIndex(toolbar->BtnStyle(idx));
    m_filling = false;
    // The type and the style take their effect on the other fields as a user's choice would.
    typeChosen();
    styleChosen();
    setChanged(false);
}

void ppgThemedToolbar::typeChosen()
{
    setChanged(true);
    const bool separator = m_cboType->currentIndex() == 1;
    if (separator) {
        // The caller's m_filling is restored rather than reset, so clearing fields keeps whatever
        // suppression was already in force.
        const bool filling = m_filling;
        m_filling = true;
        m_txtField[1]->clear();
        m_txtField[2]->clear();
        m_txtField[3]->clear();
        // The icon size becomes 16, and the other lists get no choice (-1).
        m_cboIconSize->setCurrentIndex(0);
        m_cboBtnAlign->setCurrentIndex(-1);
        m_cboState->setCurrentIndex(-1);
        m_cboStyle->setCurrentIndex(-1);
        setPreview({});
        m_chkCheck->setChecked(false);
        m_filling = filling;
    }
    EnableFieldsForType(!separator);
}

void ppgThemedToolbar::styleChosen()
{
    setChanged(true);
    if (m_cboType->currentIndex() == 1) {
        return; // a separator's fields stay off
    }
    // An index of -1, meaning no choice, counts as normal.
    const bool normal = m_cboStyle->currentIndex() <= 0;
    m_chkCheck->setEnabled(!normal);
    if (normal) {
        m_chkCheck->setChecked(false);
    }
}

void ppgThemedToolbar::fieldEdited()
{
    if (!m_filling) {
        setChanged(true);
    }
}

// ---- creation buttons ---------------------------------------------------------------------------

void ppgThemedToolbar::insertClicked()
{
    ThemedToolbar *toolbar = m_editedToolbar;
    if (!toolbar) {
        return;
    }
    // If writing the pending edits fails, no button is added.
    if (Changed() && !reported([&] { applyTo(m_shownIndex); })) {
        return;
    }
    short r = 0;
    if (!reported([&] {
            r = toolbar->AddButton(0, {}, {}, {}, 16, 0, {}, DefaultButtonForeColor, std::nullopt,
                                   0, 0, true, DefaultButtonMaskColor);
        })) {
        return;
    }
    // r serves as both the new maximum and the shown index, so the new button is shown as the last
    // one. A result of 0 is treated as failure.
    if (r != 0) {
        {
            const QSignalBlocker blocker(m_hsbIDX);
            m_hsbIDX->setMaximum(r);
            m_hsbIDX->setValue(r);
        }
        showButton();
    } else {
        message(QStringLiteral("Unable to add button"), IconCritical);
    }
    setChanged(true);
}

void ppgThemedToolbar::removeClicked()
{
    ThemedToolbar *toolbar = m_editedToolbar;
    if (!toolbar) {
        return;
    }
    if (Changed() && !reported([&] { applyTo(m_shownIndex); })) {
        return;
    }
    // The changed flag is cleared before deleting so the deleted button's fields are not written
    // to whichever button takes its index.
    setChanged(false);
    const int old = m_hsbIDX->value();
    const short r = toolbar->DeleteButton(old);
    if (r == -1) {
        message(QStringLiteral("Unable to delete button"), IconCritical);
        return;
    }
    {
        const QSignalBlocker blocker(m_hsbIDX);
        // r is taken as the number of buttons left. For example, deleting button 5 of 5 gives r =
        // 4, so the maximum becomes 4 and the value min(5, 4) = 4. Deleting the only button gives
        // a range of 1 to 1 and switches the fields off.
        m_hsbIDX->setMaximum(std::max<int>(r, 1));
        m_hsbIDX->setValue(std::min<int>(old, std::max<int>(r, 1)));
    }
    if (r > 0) {
        m_shownIndex = 0; // the shown button is gone: nothing pending to write
        showButton();
        setChanged(true);
    } else {
        m_shownIndex = 0;
        enableTagged(false);
    }
}

void ppgThemedToolbar::moveClicked(int direction)
{
    ThemedToolbar *toolbar = m_editedToolbar;
    if (!toolbar) {
        return;
    }
    const int cur = m_hsbIDX->value();
    // Both bounds are checked before anything is written.
    if (direction == 0 && cur <= 1) {
        message(QStringLiteral("Button cannot be moved any further left."), IconExclamation);
        return;
    }
    if (direction == 1 && cur >= toolbar->ButtonCount()) {
        message(QStringLiteral("Button cannot be moved any further right."), IconExclamation);
        return;
    }
    // The fields are written even when unchanged, so the toolbar holds them before the button
    // moves.
    if (!reported([&] { applyTo(m_shownIndex); })) {
        return;
    }
    const short r = toolbar->MoveButton(cur, direction);
    if (r != 0) {
        // With the index at r and the flag cleared, showButton, reached through valueChanged,
        // writes nothing before reloading. The page is then marked changed in any case.
        m_shownIndex = r;
        setChanged(false);
        m_hsbIDX->setValue(r);
    }
    setChanged(true);
}

// ---- picture, colour and font ----------------------------------------------------------------

void ppgThemedToolbar::setPreview(const Picture &picture)
{
    m_picture = picture;
    // An empty preview keeps a 480-twip square so its placement stays the same.
    if (picture.isNull()) {
        m_picImg->clear();
        m_picImg->resize(pixelsFromTwips(480), pixelsFromTwips(480));
    } else {
        m_picImg->setPixmap(QPixmap::fromImage(picture.image));
        m_picImg->resize(picture.image.size());
    }
    ShowPicturePreview();
}

void ppgThemedToolbar::ShowPicturePreview()
{
    // The preview is centred left of the browse button and low in the group box. In twips, an
    // empty 480-twip preview sits at about x = (945 - 480) / 2 and y = (1050 - 480 + 150) / 2 =
    // 360.
    m_picImg->move((m_btnBrowse->x() - m_picImg->width()) / 2,
                   (m_frame2->height() - m_picImg->height() + pixelsFromTwips(150)) / 2);
}

void ppgThemedToolbar::setMaskColor(OleColor color)
{
    m_maskColor = color;
    QPalette palette = m_shpCol->palette();
    // The mask colour fills both the swatch and the preview's background.
    palette.setColor(QPalette::Window, toQColor(color));
    m_shpCol->setPalette(palette);
    QPalette preview = m_picImg->palette();
    preview.setColor(QPalette::Window, toQColor(color));
    m_picImg->setPalette(preview);
}

void ppgThemedToolbar::browsePicture()
{
    ThemedToolbar *toolbar = m_editedToolbar;
    if (!toolbar) {
        return;
    }
    const QString nul(QChar(0));
    // Description and pattern pairs are separated by NUL characters, with a NUL after the last.
    const QString filter = QStringLiteral("Pictures (*.ico)") + nul + QStringLiteral("*.ico") +
                           nul + QStringLiteral("All Files (*.*)") + nul + QStringLiteral("*.*") +
                           nul;
    const QString path = toolbar->ShowOpen(filter, 5, QString(), QStringLiteral("Browse Picture"));
    if (path.isEmpty()) {
        return;
    }
    QImage loaded(path);
    if (loaded.isNull()) {
        // Nothing changes: the previous picture stays, and so does the changed flag.
        message(QStringLiteral("Invalid picture"), IconExclamation);
        return;
    }
    // The picture as the preview shows it: its transparent parts in the mask colour.
    QImage composed(loaded.size(), QImage::Format_RGB32);
    composed.fill(toQColor(m_maskColor));
    QPainter painter(&composed);
    painter.drawImage(0, 0, loaded);
    painter.end();
    setPreview(Picture::bitmap(composed));
    setChanged(true);
}

void ppgThemedToolbar::clearPicture()
{
    setPreview({});
    setChanged(true);
}

void ppgThemedToolbar::browseMaskColor()
{
    ThemedToolbar *toolbar = m_editedToolbar;
    if (!toolbar) {
        return;
    }
    const qint64 chosen = toolbar->ShowColor(this, m_maskColor);
    // A result of -1 means no colour was chosen, and nothing changes.
    if (chosen != -1) {
        setMaskColor(static_cast<OleColor>(chosen));
        setChanged(true);
    }
}

void ppgThemedToolbar::browseFont()
{
    ThemedToolbar *toolbar = m_editedToolbar;
    if (!toolbar) {
        return;
    }
    // The dialog starts from the chosen font, or the default button font when none is set. The
    // result is kept only when ShowFont returns true.
    QFont font = m_editedFont ? *m_editedFont : defaultButtonFont();
    if (toolbar->ShowFont(font)) {
        m_editedFont = font;
        m_txtField[4]->setText(font.family());
        setChanged(true);
    }
}
