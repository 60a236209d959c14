#pragma once

#include "core/main_window/main_controls.h"
#include "core/main_window/main_hooks.h"
#include "core/main_window/restore_size.h"

#include <QImage>
#include <QSize>
#include <QWidget>

#include <memory>
#include <optional>

class FormControls;
class MainLayout;
class ResultsLists;
class ViewCommands;

// The program's one working window: a toolbar strip along the top, the results panel along the
// left edge, and the central area where the recording panel, the audio panel or one of the
// three analysis pages is shown. Its controls come from the form file
// ":/res/forms/main_window.json" and are reached by their names through controls().
//
// The experiment and the data files attach in attachMainWindowParts (main_window_parts.cpp),
// which runs in the constructor before anything else uses the controls: they connect to the
// controls' events and fill hooks() with what the window's own commands call.
class MainFrm : public QWidget
{
    Q_OBJECT

public:
    // The client area the window is designed for: 11775 x 9255 twips.
    static constexpr QSize DesignClientSize{785, 617};
    // The smallest outer size of the window, frame included.
    static constexpr QSize MinimumOuterSize{785, 656};
    // The frame's margins where the window system reports none (a window not yet mapped).
    static constexpr QSize FallbackFrameMargins{16, 39};

    explicit MainFrm(QWidget *parent = nullptr);
    ~MainFrm() override;

    MainControls &controls() { return m_controls; }
    const MainControls &controls() const { return m_controls; }
    MainFrmHooks &hooks() { return m_hooks; }
    // The controls as the form file built them, for names controls() does not list.
    const FormControls &form() const;

    // False from the first accepted result until the results are saved or a file is opened.
    bool Data_Saved = true;
    // Set once the Groups or the Compare data have been built; never reset.
    bool Grouped_Ready = false;
    bool Compare_Ready = false;

    // The set-up of the first show; runs once (later calls do nothing).
    void Form_Load();
    bool isLoaded() const { return m_loaded; }

    // Results lists: see results_lists.h.
    void arange_data_lists();
    // Sets the results counter to "Data Collected: (n)" with n the rows of cl2, and runs
    // Label5_Change, also when the text is unchanged.
    void Show_Results_Count();

    // Views: see views.h.
    void Label5_Change();
    void Settings_Enabled(bool value);
    void Stop_All_Timers();
    void ThemedToolbar1_ButtonClick(int btnIndex, const QString &sKey);
    // Drops a run under way and a pending result, as Cancel does; Clear calls it, and Open
    // once it goes ahead.
    void Drop_Run();
    // The audio stage of compare mode comes up or goes: see ViewCommands::setAudioStage.
    void setAudioStage(bool up);

    // Layout: see layout.h.
    void Form_Resize();

    // The composed background: white at the top, RGB(50, 50, 50) at the window's outer bottom
    // edge, so the client area ends a little short of the darkest grey.
    const QImage &backgroundImage() const { return m_background; }
    // The client size that keeps the outer size at or above MinimumOuterSize.
    QSize minimumClientSize() const;

protected:
    // The frame's margins as the window system reports them: empty until a window manager
    // has framed the window, or where there is none.
    virtual QSize reportedFrameMargins() const;
    // The size of the screen the window is on; empty when there is none.
    virtual QSize screenSize() const;
    // Sets the minimum and maximum size from the frame and the screen known now. Runs at
    // set-up, when shown, when a window manager frames the window (which moves it) and when
    // the window goes to another screen.
    void applySizeLimits();

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void loadForm();
    void connectHandlers();
    void Form_Paint();
    void Ptoolbar_Resize();
    QSize frameMargins() const;
    // Tells m_restoreSize the size and the state now.
    void noteRestoreSize();
    bool confirmClose();
    void shutDown();

    std::unique_ptr<FormControls> m_form;
    MainControls m_controls;
    MainFrmHooks m_hooks;
    RestoreSize m_restoreSize;
    std::unique_ptr<MainLayout> m_layout;
    std::unique_ptr<ResultsLists> m_results;
    std::unique_ptr<ViewCommands> m_views;
    QImage m_background;
    bool m_loaded = false;
    bool m_closing = false;
};

// Where the experiment and the data files attach to a new main window (main_window_parts.cpp).
void attachMainWindowParts(MainFrm &form);
