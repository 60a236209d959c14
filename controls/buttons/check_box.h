#pragma once

#include "controls/buttons/check_box_look.h"
#include "platform/colors.h"
#include "platform/forms/form_control.h"

#include <QFont>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <optional>

class PropertyBag;

// The three-state check box: Value 0 (unchecked), 1 (checked) or 2 (greyed), shown as one of
// twelve small state pictures beside the caption. A press of any button but the right one
// toggles the value (0 -> 1, 1 -> 0, 2 -> 0) and shows the pressed picture; the release raises
// Click. While enabled at run time it shows the pointer-over picture while the pointer is over
// either part. The toolkit reports the pointer coming in (an enter event, sent too when the box
// or its window is shown under the pointer), but not always its going: a fast move out of the
// window can leave the box without a leave event. So from the enter it polls the pointer every
// 10 ms until a poll finds it elsewhere; while the pointer is away nothing runs.
//
// A form control ("Check" in form files, see addButtonControls). The box is one widget whose
// parts are the state picture and the caption beside it (checkBoxGeometry); a press on either
// part is the same press, a double click on the picture is DblClick, and on the caption it is a
// second press. Enabled is the control's own flag, not QWidget's: a disabled box swallows the
// mouse, raises nothing and keeps its disabled picture.
class Check : public FormWidget<QWidget>
{
    Q_OBJECT

public:
    explicit Check(QWidget *parent = nullptr);

    // Reading shows the idle (or disabled) picture of the value first, as the box always has.
    int Value();
    // Stores the value and shows its idle (or disabled) picture; a value outside 0..2 is kept
    // but changes no picture. Raises no event and does not notify.
    void setValue(int value);
    QFont Font() const { return font(); }
    void setFont(const QFont &font);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor color);
    OleColor ForeColor() const { return m_foreColor; }
    // Colours the caption at once, also while disabled.
    void setForeColor(OleColor color);
    OleColor DisabledColor() const { return m_disabledColor; }
    // Shows from the next Enabled set or resize.
    void setDisabledColor(OleColor color);

    void InitProperties() override;
    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

    // What is shown: the picture last assigned, the caption's colour, the composed image.
    std::optional<CheckPicture> shownPicture() const { return m_picture; }
    OleColor captionColor() const { return m_captionColor; }
    CheckBoxLook look() const;
    const QImage &image() const { return m_image; }
    bool isPolling() const { return m_timer.isActive(); }

    static constexpr int PollMilliseconds = 10;

signals:
    void Click();
    void DblClick();
    // Button 1 left, 2 right, 4 middle; X, Y in twips from the part's top-left corner. A
    // handler may change the arguments: Button is read back, and 2 keeps the value.
    void MouseDown(short &Button, short &Shift, float &X, float &Y);
    // A persisted setting changed (the host's cue to save again).
    void PropertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    // One tick of the pointer poll (tests call it with a scripted cursor source).
    void pollPointer();

private:
    enum class Part { None, Picture, Caption };
    Part partAt(const QPoint &pos) const;
    void press(const QMouseEvent *event, Part part);
    void release(const QMouseEvent *event);
    void showPicture(CheckPictureLook look);
    void showRestingPicture();
    void showPointerPicture(bool overPart);
    void setCaptionColor(OleColor color);
    bool followsPointer() const;
    void startPoll();
    void refresh();
    bool notify(const QString &name);
    QFont ambientFont() const;

    int m_value = 0;
    bool m_enabled = false;
    bool m_eventsEnabled = false;
    OleColor m_foreColor = 0;
    OleColor m_disabledColor = 0;
    // The caption part's own settings, as an ordinary check box keeps them.
    QString m_caption;
    OleColor m_captionColor = 0x800000;
    OleColor m_backColor = 0xFFFFFF;

    std::optional<CheckPicture> m_picture;
    Part m_pressedPart = Part::None;
    // A press showing the pressed picture stopped the poll; its release starts it again.
    bool m_pressHoldsPoll = false;
    QTimer m_timer;
    QImage m_image;
};
