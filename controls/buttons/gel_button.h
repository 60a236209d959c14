#pragma once

#include "controls/buttons/button_look.h"
#include "platform/colors.h"
#include "platform/forms/form_control.h"
#include "platform/picture/picture.h"
#include "platform/winmsg/message_hooks.h"
#include "platform/winmsg/mouse_leave.h"

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QWidget>

#include <optional>

class PropertyBag;

// The program's owner-drawn push button: eight styles, colour schemes, a picture beside the
// caption, a checked look, and Click on a mouse click or on Enter released after Enter was
// pressed on it.
//
// A form control ("GelButton" in form files, see addButtonControls). Nothing is drawn until the
// settings are in (InitProperties or ReadProperties). Enabled is the button's own flag, not
// QWidget's: a disabled button still takes the focus, sees the
// pointer and shows its hover look; only the mouse, click and key handlers ignore the input
// (and swallow it, so nothing falls through to the parent).
//
// Hover comes from the button's own window hooks (WM_MOUSEMOVE and WM_MOUSELEAVE after the
// button's handling), made at run time when settings are read.
class GelButton : public FormWidget<QWidget>
{
    Q_OBJECT

public:
    explicit GelButton(QWidget *parent = nullptr);
    ~GelButton() override;

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool Checked() const { return m_checked; }
    void setChecked(bool checked);
    int Style() const { return m_style; }
    void setStyle(int style);
    int PictureAlignment() const { return m_pictureAlignment; }
    void setPictureAlignment(int alignment);
    const ::Picture &Picture() const { return m_picture; }
    void setPicture(const ::Picture &picture);
    QFont Font() const { return font(); }
    void setFont(const QFont &font);
    OleColor ForeColor() const { return m_foreColor; }
    void setForeColor(OleColor color);

    OleColor ColorButtonUp() const { return m_colorButtonUp; }
    void setColorButtonUp(OleColor color);
    OleColor ColorButtonHover() const { return m_colorButtonHover; }
    void setColorButtonHover(OleColor color);
    OleColor ColorButtonDown() const { return m_colorButtonDown; }
    void setColorButtonDown(OleColor color);
    OleColor ColorBright() const { return m_colorBright; }
    void setColorBright(OleColor color);
    // 1 to 6 set the four colours of a built-in scheme; any number is then kept.
    int ColorScheme() const { return m_colorScheme; }
    void setColorScheme(int scheme);
    // Kept within -100..100.
    int BorderBrightness() const { return m_borderBrightness; }
    void setBorderBrightness(int brightness);

    bool IconHighLite() const { return m_iconHighLite; }
    void setIconHighLite(bool on);
    OleColor IconHighLiteColor() const { return m_iconHighLiteColor; }
    void setIconHighLiteColor(OleColor color);
    bool CaptionHighLite() const { return m_captionHighLite; }
    void setCaptionHighLite(bool on);
    OleColor CaptionHighLiteColor() const { return m_captionHighLiteColor; }
    void setCaptionHighLiteColor(OleColor color);
    // The pointer over the button is the pointing hand; takes effect when settings are next read.
    bool DisplayHand() const { return m_displayHand; }
    void setDisplayHand(bool on) { m_displayHand = on; }

    // Draws picture and caption for a state over the current face.
    void DrawIconWCaption(int vState);
    static OleColor BlendColors(OleColor color1, OleColor color2, int &percentage);
    static void GetRGB(int &r, int &g, int &b, OleColor color);

    // First placement on a form: the default colours, the caption from the control's Name.
    void InitProperties() override;
    // The settings in their stored order, straight into the fields; at run time the button then
    // hooks its own window for the hover look.
    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

    // What the next redraw of `state` would paint (the checked look wins).
    GelButtonLook look(int state) const;
    // The composed image shown by paintEvent.
    const QImage &image() const { return m_image; }
    // The radius of the last rounded shape (0 until one was built) and the inner region of the
    // current shape (empty for the styles without one).
    int cornerRadius() const { return m_cornerRadius; }
    const QRegion &innerRegion() const { return m_innerRegion; }
    bool isHovered() const { return m_hover; }

signals:
    void Status(const QString &sStatus); // declared for hosts, never raised
    void Click();
    void DblClick();
    void MouseEnter();
    void MouseLeave();
    void MouseMove(short Button, short Shift, float X, float Y);
    void MouseUp(short Button, short Shift, float X, float Y);
    void MouseDown(short Button, short Shift, float X, float Y);
    // A persisted setting changed (the host's cue to save again).
    void PropertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // Tests take the path of a system without mouse-leave tracking; read at ReadProperties.
    void setMouseLeaveTrackingOffered(bool offered) { m_trackingOffered = offered; }
    const MessageHooks &hooks() const { return m_hooks; }

private:
    // The single entry of all painting.
    void DrawButton(int state);
    // Rebuilds the window shape and the inner region for the style and size.
    void CreateRegion();
    void hookedMessage(bool before, bool &handled, WinMessageId message, WParam wParam,
                       LParam lParam);
    void pressTransition(short button, short shift, float x, float y);
    void releaseTransition(short button, short shift, float x, float y);
    // Whether a point of the button's own coordinates is on it (inside its shape).
    bool hitButton(const QPoint &pos) const;
    // Notifies the host; false when the button did not survive the handlers.
    bool notify(const QString &name);
    void setSchemeColor(OleColor &field, OleColor color, const char *name);
    std::optional<OleColor> parentBackColor() const;
    QFont ambientFont() const;

    QString m_caption;
    ::Picture m_picture;
    int m_pictureAlignment = 0;
    int m_style = 0;
    bool m_checked = false;
    bool m_enabled = true;
    OleColor m_colorButtonUp = 0;
    OleColor m_colorButtonHover = 0;
    OleColor m_colorButtonDown = 0;
    OleColor m_colorBright = 0;
    OleColor m_foreColor = 0;
    int m_colorScheme = 0;
    int m_borderBrightness = 0;
    bool m_iconHighLite = false;
    OleColor m_iconHighLiteColor = 0;
    bool m_captionHighLite = false;
    OleColor m_captionHighLiteColor = 0;
    bool m_displayHand = false;

    bool m_hover = false;
    bool m_focus = false;
    bool m_ready = false;
    // A left press on the button that its release may turn into a click.
    bool m_pressedInside = false;
    // Enter was pressed on this button and not yet released.
    bool m_enterPressed = false;
    int m_cornerRadius = 0;
    QRegion m_innerRegion;
    QImage m_image;

    bool m_trackingOffered = true;
    MouseLeaveTracking m_tracking;
    MessageHooks m_hooks;
};
