#pragma once

#include "dialogs/balloon_window.h"
#include "dialogs/box_flags.h"
#include "dialogs/message_box_request.h"

#include <array>
#include <cstdint>

class BoxPanel;
class GelButton;
class Image;
class Label;
class PictureBox;
class QCheckBox;

// The balloon message box: a title with an icon, the message (its maths notation drawn when it
// has any), an optional check box and one to three push buttons. prepare() lays the box out,
// shapes and places it; the box then waits, shown, until a button answers. Enter presses the
// focused button, which is the default one; Escape and closing the window answer Cancel where
// the set has one and are ignored otherwise.
class MessageBoxForm : public BalloonWindow
{
    Q_OBJECT

public:
    explicit MessageBoxForm(QWidget *parent = nullptr);

    // Lays out, shapes and places the hidden box for `request`.
    void prepare(const MsgBoxRequest &request);
    // The number of the button that answered (0 while none has), plus 100 when the check box is
    // ticked.
    std::int16_t result() const;
    std::int16_t Msg_Result() const { return m_msgResult; }
    // The default button, 1 to 3, or 0 for none.
    int Default_Button() const { return m_defaultButton; }

    // The box's parts, for its callers' tests.
    BoxPanel *messagePanel() const { return m_panel; }
    Label *LblTitle() const { return m_title; }
    Label *lblmsg() const { return m_message; }
    Image *P1() const { return m_icon; }
    PictureBox *Picmsg() const { return m_picture; }
    QCheckBox *Check1() const { return m_check; }
    GelButton *cmd1(int index) const;
    // The shown button answering `number`, or null.
    GelButton *buttonAnswering(std::int16_t number) const;

protected:
    QList<QRect> essentialRects() const override;
    bool escapeRequested() override;
    bool event(QEvent *event) override;

private:
    void SetupButtons(std::int32_t flags, const QString &b1, const QString &b2, const QString &b3);
    void SetDisplayIcon(std::int32_t flags);
    void SetDefaultButton(std::int32_t flags);
    // Renders the message's maths notation over the label; true when anything was drawn.
    bool Draw_Answer();
    void answer(std::int16_t number);

    BoxPanel *m_panel = nullptr;
    Label *m_title = nullptr;
    Image *m_icon = nullptr;
    Label *m_message = nullptr;
    PictureBox *m_picture = nullptr;
    QCheckBox *m_check = nullptr;
    std::array<GelButton *, 3> m_buttons{};
    ButtonSet m_set;
    std::int16_t m_msgResult = 0;
    int m_defaultButton = 0;
    double m_fontPoints = 9.75;
};
