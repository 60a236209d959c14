#pragma once

#include "dialogs/balloon_window.h"

#include <QString>

#include <cstdint>
#include <memory>

class BoxPanel;
class Image;
class Label;
class TimerHost;

// What a caller of MsgAuto_box gives, by its parameters' names.
struct AutoBoxRequest
{
    QString mPrompt{};
    std::int32_t mFlags = 0; // only the icon bits (& 0x70) are used
    QString mCaption{};
    std::int16_t nTime = 0; // seconds until the box closes itself, 0 to 32; 0: never
    bool NoPointer = false;
    OleColor mColor = 0;
    float X = 0;
    float Y = 0;
    std::int16_t Intensity = 0;
};

// Shows a notice that stays on top, does not wait and closes itself after nTime seconds, or
// when its close mark is clicked; returns an empty text at once. nTime above 32 throws
// ControlError(6) and a negative one ControlError(380), before anything is shown.
QString MsgAuto_box(const QString &mPrompt, std::int32_t mFlags, const QString &mCaption,
                    std::int16_t nTime, bool NoPointer = false, OleColor mColor = 0, float X = 0,
                    float Y = 0, std::int16_t Intensity = 0);

// The auto-closing box: a title with an icon, a large message and a close mark in the corner
// (grey, orange while the pointer has been over it, dark orange while pressed). It cannot be
// dragged, and neither Escape nor the window manager closes it. Its own window, so its timer
// closes nothing else.
class AutoBoxForm : public BalloonWindow
{
    Q_OBJECT

public:
    // The id of the closing timer on the box's timer host.
    static constexpr int Timer1 = 1;

    // `timers` drives the closing timer (not owned; tests pass a fake); null uses the event loop.
    explicit AutoBoxForm(TimerHost *timers = nullptr, QWidget *parent = nullptr);
    ~AutoBoxForm() override;

    // Checks nTime (ControlError 6 above 32, 380 below 0), lays the box out, shapes it, shows it
    // without waiting and starts its timer.
    void showBox(const AutoBoxRequest &request);
    // Closes the box (stops its timer); the window is deleted afterwards.
    void unload();

    BoxPanel *autoPanel() const { return m_panel; }
    Label *aTitle() const { return m_title; }
    Label *aMsg() const { return m_message; }
    Image *aPic() const { return m_icon; }
    Image *command1() const { return m_closeMark; }
    const TimerHost &timers() const { return *m_timers; }

protected:
    QList<QRect> essentialRects() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCloseMark(int icon);

    std::unique_ptr<TimerHost> m_ownTimers;
    TimerHost *m_timers = nullptr;
    BoxPanel *m_panel = nullptr;
    Label *m_title = nullptr;
    Image *m_icon = nullptr;
    Label *m_message = nullptr;
    Image *m_closeMark = nullptr;
    bool m_unloaded = false;
};
