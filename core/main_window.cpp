#include "core/main_window.h"

#include "common/drawing.h"
#include "common/program_state.h"
#include "common/sounds.h"
#include "common/stopwatch.h"
#include "controls/buttons/gel_button.h"
#include "controls/lists/owner_list.h"
#include "core/main_window/layout.h"
#include "core/main_window/results_lists.h"
#include "core/main_window/views.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fonts.h"
#include "platform/forms/form_loader.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/std_font.h"
#include "platform/forms/timer_control.h"
#include "platform/log.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

QIcon programIcon()
{
    QIcon icon;
    for (const QString &name :
         {QStringLiteral(":/res/icons/app32.png"), QStringLiteral(":/res/icons/app16.png")}) {
        if (QFile::exists(name)) {
            icon.addFile(name);
        }
    }
    return icon;
}

struct ToolbarEntry
{
    const char *key;
    int tile;
    const char *toolTip;
    int style;
};

// The toolbar's buttons in order; a null key is a separator.
constexpr ToolbarEntry ToolbarEntries[] = {
    {"Open", 1, "Open Data File.", -1},
    {"Clear", 2, "New Data File (clear data)", -1},
    {"Save", 3, "Save Data File", -1},
    {nullptr, 0, nullptr, 0},
    {"Record", 4, "Record Tavvik reaction times", 1},
    {nullptr, 0, nullptr, 0},
    {"Averages", 5, "Averages and Ranges", 1},
    {"Groups", 6, "Grouped Data", 1},
    {"Compare", 7, "Compare visual and audio", 1},
};

struct RankColumn
{
    const char *text;
    int width;
};

constexpr RankColumn RankColumns[] = {{"Visual(x)", 80}, {"Rank (Rx)", 85}, {"Audio(y)", 80},
                                      {"Rank (Ry)", 85}, {"d (Rx-Ry)", 85}, {"d^2", 75}};

} // namespace

MainFrm::MainFrm(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(Program_Title);
    const QIcon icon = programIcon();
    if (!icon.isNull()) {
        setWindowIcon(icon);
    }
    // The gradient covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(DesignClientSize);
    // The form's font, which controls without one of their own take.
    setFont(fontFromPoints(QStringLiteral("MS Sans Serif"), 8.25));
    loadForm();
    m_results = std::make_unique<ResultsLists>(*this, m_controls);
    m_views = std::make_unique<ViewCommands>(*this, m_controls, m_hooks);
    m_layout = std::make_unique<MainLayout>(
        m_controls, [this] { arange_data_lists(); }, [this] { runHook(m_hooks.List1_Click); });
    connectHandlers();
    applySizeLimits();
    attachMainWindowParts(*this);
}

MainFrm::~MainFrm()
{
    if (Main_Form == this) {
        Main_Form = nullptr;
    }
}

void MainFrm::loadForm()
{
    m_form = std::make_unique<FormControls>(loadMainForm(*this, m_controls));
}

const FormControls &MainFrm::form() const
{
    return *m_form;
}

void MainFrm::connectHandlers()
{
    MainControls &c = m_controls;
    connect(
        c.ThemedToolbar1, &ToolbarControl::ButtonClick, this,
        [this](int btnIndex, const QString &sKey) { ThemedToolbar1_ButtonClick(btnIndex, sKey); });
    connect(c.Label5, &Label::Change, this, [this] { Label5_Change(); });
    connect(c.Check4, &CheckControl::Click, this, [this] { m_results->Check4_Click(); });
    connect(c.cl2, &OwnerList::MouseDown, this, [this] { m_results->cl2_Mouse(); });
    connect(c.cl2, &OwnerList::MouseUp, this, [this] { m_results->cl2_Mouse(); });
    connect(c.CL4, &OwnerList::MouseDown, this, [this] { m_results->CL4_Mouse(); });
    connect(c.CL4, &OwnerList::MouseUp, this, [this] { m_results->CL4_Mouse(); });
    connect(c.cmdRemove, &GelButton::Click, this, [this] { m_results->cmdRemove_Click(); });
    connect(c.List1, &ListBox::Click, this, [this] { runHook(m_hooks.List1_Click); });
    connect(c.List2, &ListBox::Click, this, [this] { runHook(m_hooks.List2_Click); });
    connect(c.Ptoolbar, &PictureBox::Resize, this, [this] { Ptoolbar_Resize(); });
}

void MainFrm::Form_Load()
{
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    MainControls &c = m_controls;
    applySizeLimits();
    Watch_Handle = New_StopWatch();

    // Accuracy list: hundredths from the start.
    for (const char *accuracy : {"1/100 th", "1/1000 th", "1/10000 th"}) {
        c.cl3->AddItem(QString::fromLatin1(accuracy));
    }
    c.cl3->setBorderStyle(1);
    // The list keeps whole rows; its stored height less the border holds only two of the three
    // choices, so it is made tall enough for all three before the panel takes its height.
    const int frame = c.cl3->height() - c.cl3->contentsRect().height();
    const int rows = c.cl3->ListCount() * c.cl3->rowHeight() + frame;
    if (rows > c.cl3->height()) {
        c.cl3->setHeight(twipsFromPixels(rows));
    }
    c.DD3->setExpandedHeight(c.DD3->TitleHeight() + static_cast<int>(c.cl3->Height()));
    c.cl3->Move(0, 300, c.DD3->Width(), c.cl3->Height());
    c.cl3->setListIndex(0);

    // Number of animals and of attempts: selecting runs their click handlers.
    c.dd1->setExpandedHeight(static_cast<int>(c.List1->Height()) + c.dd1->TitleHeight());
    c.List1->Move(0, c.dd1->TitleHeight(), c.dd1->Width(), c.List1->Height());
    c.List1->setListIndex(2);
    c.DD2->setExpandedHeight(static_cast<int>(c.List2->Height()) + c.DD2->TitleHeight());
    c.List2->Move(0, c.DD2->TitleHeight(), c.DD2->Width(), c.List2->Height());
    c.List2->setListIndex(0);

    ToolbarControl &toolbar = *c.ThemedToolbar1;
    const QImage icons = Bitmap_Resource(ToolbarBitmapId);
    for (const ToolbarEntry &entry : ToolbarEntries) {
        if (!entry.key) {
            toolbar.AddButton(1);
            continue;
        }
        toolbar.AddButton(
            0, QString(), QString::fromLatin1(entry.key),
            Res_Bitmap_Tile(ResBitmapTile, static_cast<qint16>(entry.tile), 32, icons), 32, 0,
            QString::fromLatin1(entry.toolTip), 0x80000008u, std::nullopt, entry.style, 0, true,
            rgbColor(0, 255, 0));
    }
    toolbar.setBtnValue(ViewCommands::Record, true);
    toolbar.setThemeColor(3);
    toolbar.setVisible(true);
    // The toolbar sets its own height when resized; the strip takes it.
    toolbar.setHeight(32);
    for (int button : {ViewCommands::Averages, ViewCommands::Groups, ViewCommands::Compare}) {
        toolbar.setBtnEnabled(button, false);
    }
    toolbar.setTop(0);
    c.Ptoolbar->setHeight(toolbar.Height());

    for (PictureBox *page : c.p4) {
        page->setBackColor(Color_Back);
    }
    for (OwnerList *attempts : {c.cl1, c.cl5}) {
        attempts->setBorderStyle(1);
        attempts->setHeight(1710);
    }
    arange_data_lists();
    c.cmdRemove->setLeft(0);
    c.piclbl->Move(0, c.piclbl->Top(), c.P2->Width(), c.piclbl->Height());
    c.piclbl->setBackColor(Color_Shade);
    c.cl2->setTop(c.piclbl->Top() + c.piclbl->Height());
    c.CL4->setTop(c.cl2->Top());
    CheckControl &visual = *c.Check5[0];
    CheckControl &audio = *c.Check5[1];
    visual.Move(10, (c.piclbl->Height() - visual.Height()) / 2);
    visual.setBackColor(Color_Shade);
    visual.setValue(1);
    visual.setForeColor(rgbColor(255, 255, 255));
    audio.Move(c.CL4->Left() + 10, visual.Top());
    audio.setBackColor(Color_Shade);
    audio.setForeColor(rgbColor(255, 255, 255));

    ListViewControl &ranks = *c.ListViewCtl1;
    ranks.Initialize();
    ranks.InitializeImageListSmall();
    ranks.InitializeImageListLarge();
    ranks.InitializeImageListHeader();
    int column = 0;
    for (const RankColumn &rank : RankColumns) {
        ranks.ColumnAdd(column++, QString::fromLatin1(rank.text), rank.width, 0);
    }
    ranks.setRaiseSubItemPrePaint(true);
    ranks.setBackColor(rgbColor(241, 241, 217));
    ranks.setBorderStyle(0);
    ranks.setViewMode(1);
    ranks.setCheckBoxes(false);
    ranks.setGridLines(false);
    ranks.setFullRowSelect(true);
    ranks.setHeaderFlat(true);
    ranks.setMultiSelect(false);
    ranks.Font()->setSize(12);

    c.P2->setBackColor(Color_Back);
    c.Label2->setBackColor(Color_Mid);
    runHook(m_hooks.startVisualIdle);
    Form_Resize();
}

void MainFrm::arange_data_lists()
{
    m_results->arange_data_lists();
}

void MainFrm::Show_Results_Count()
{
    const QString caption = QStringLiteral("Data Collected: (%1)").arg(m_controls.cl2->ListCount());
    // A changed caption raises Change itself; an unchanged one must still bring the
    // recording view back (a file with the same count replaces what a view shows).
    if (caption == m_controls.Label5->Caption()) {
        Label5_Change();
    } else {
        m_controls.Label5->setCaption(caption);
    }
}

void MainFrm::Label5_Change()
{
    m_views->Label5_Change();
}

void MainFrm::Settings_Enabled(bool value)
{
    m_views->Settings_Enabled(value);
}

void MainFrm::Stop_All_Timers()
{
    m_views->Stop_All_Timers();
}

void MainFrm::ThemedToolbar1_ButtonClick(int btnIndex, const QString &sKey)
{
    m_views->ThemedToolbar1_ButtonClick(btnIndex, sKey);
}

void MainFrm::Drop_Run()
{
    runHook(m_hooks.dropRun);
}

void MainFrm::setAudioStage(bool up)
{
    m_views->setAudioStage(up);
}

void MainFrm::Form_Resize()
{
    if (isMinimized() || !m_loaded) {
        return;
    }
    m_layout->Form_Resize(twipsFromPixels(width()), twipsFromPixels(height()));
}

QSize MainFrm::reportedFrameMargins() const
{
    return frameGeometry().size() - geometry().size();
}

QSize MainFrm::screenSize() const
{
    const QScreen *shownOn = screen();
    return shownOn ? shownOn->geometry().size() : QSize();
}

QSize MainFrm::frameMargins() const
{
    // A maximised window may have a title bar and no side borders (0 x 19 under openbox).
    const QSize margins = reportedFrameMargins();
    return margins.isNull() ? FallbackFrameMargins : margins;
}

QSize MainFrm::minimumClientSize() const
{
    return MinimumOuterSize - frameMargins();
}

void MainFrm::noteRestoreSize()
{
    m_restoreSize.note(size(), isMaximized() || isFullScreen());
}

void MainFrm::applySizeLimits()
{
    // A maximised window's frame (often a title bar alone) says nothing of the frame it gets
    // back: its minimum stays, or the manager restores it to a size grown by the difference.
    // Nor does the frame read just after a restore, which may still be the maximised one.
    noteRestoreSize();
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // The manager decides the size of a maximised window, within the maximum it was last
        // told. A maximum from the normal frame (or from a frame read before the maximised
        // one reached the window) would keep the window short of the screen, and no later
        // event need come to correct it: the window sets none while maximised.
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        return;
    }
    setMinimumSize(m_restoreSize.bound(minimumClientSize()));
    // At most the screen; a screen smaller than the minimum window sets no maximum (the two
    // limits would contradict each other). The maximum never goes below the present size: a
    // window manager that restores the window reports the new frame and state before the new
    // size, and a maximum below the old size would make the window shrink itself against the
    // manager. The next resize brings the maximum down to the screen.
    const QSize screenArea = screenSize();
    if (screenArea.width() >= MinimumOuterSize.width() &&
        screenArea.height() >= MinimumOuterSize.height()) {
        setMaximumSize((screenArea - frameMargins()).expandedTo(size()));
    } else {
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void MainFrm::Form_Paint()
{
    // The ramp runs to the window's outer height, not the client height, as the original's
    // did: the bottom of the client area stays a shade lighter than the end colour.
    const int outerHeight = std::max(frameGeometry().height(), height());
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    Gradient_Fill_Rect(image, 0, 0, width(), outerHeight, rgbColor(255, 255, 255),
                       rgbColor(50, 50, 50), true);
    m_background = std::move(image);
    update();
}

void MainFrm::Ptoolbar_Resize()
{
    PictureBox &strip = *m_controls.Ptoolbar;
    QImage *image = strip.hDC().image();
    if (!image || image->isNull()) {
        return;
    }
    Gradient_Fill_Rect(*image, 0, 0, pixelsFromTwips(strip.ScaleWidth()),
                       pixelsFromTwips(strip.Height()), Color_Light, Color_Mid, true);
    strip.update();
}

void MainFrm::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.drawImage(0, 0, m_background);
}

void MainFrm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The form loads before its first resize, as the runtime loads a form before showing it.
    Form_Load();
    applySizeLimits();
    Form_Resize();
    Form_Paint();
}

void MainFrm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // A window manager reports its frame after the window is shown, in the move that places
    // the window inside the frame; until then the limits stand on the fallback margins.
    applySizeLimits();
}

void MainFrm::showEvent(QShowEvent *event)
{
    Form_Load();
    QWidget::showEvent(event);
    if (QWindow *window = windowHandle()) {
        connect(window, &QWindow::screenChanged, this, &MainFrm::applySizeLimits,
                Qt::UniqueConnection);
    }
    applySizeLimits();
    Form_Paint();
}

void MainFrm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    // A maximise is noted before the manager's resize, with the size it will give back, and
    // the limits follow the new state at once.
    applySizeLimits();
    // Restored from the task bar: the layout skipped while minimised is made now.
    if (!isMinimized()) {
        Form_Resize();
    }
}

bool MainFrm::confirmClose()
{
    if (m_controls.cl2->ListCount() == 0 || Data_Saved) {
        return true;
    }
    const MessageAnswer answer = dialogs().message(
        {QStringLiteral("Close"),
         QStringLiteral("You have Collected Data that has not yet been saved!\n"
                        "Closing will remove this data\n\nDo you wish to continue?"),
         MessageIcon::Question, MessageButtons::YesNo, this});
    return answer == MessageAnswer::Yes;
}

void MainFrm::shutDown()
{
    // Every timer stops (the walker's too), the sound ends and so does a pending run: nothing
    // of the experiment may go on once the window is gone.
    m_controls.Timer1->setEnabled(false);
    runHook(m_hooks.closeDown);
    Stop_Sound();
}

void MainFrm::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    m_closing = true;
    shutDown();
    event->accept();
}
