#pragma once

#include "dialogs/balloon_window.h"
#include "dialogs/input_box.h"

// The input box: a title with an icon, the message, a one-line text box, "Cancel" and "OK", and
// an optional check box on the buttons' row. The text box has the focus and Enter presses
// "OK"; Escape and closing the window press "Cancel".
class InputBoxForm : public BalloonWindow
{
    Q_OBJECT

public:
    explicit InputBoxForm(QWidget *parent = nullptr);

    // Lays out, shapes and places the hidden box for `request`.
    void prepare(const InputBoxRequest &request);
    // What was answered; not accepted until "OK" took a text.
    InputBoxResult result() const;

    BoxPanel *inputPanel() const { return m_panel; }
    Label *iTitle() const { return m_title; }
    Label *iMsg() const { return m_message; }
    Image *iPic() const { return m_icon; }
    QLineEdit *iTxt() const { return m_text; }
    QPushButton *iCmd(int index) const;
    QCheckBox *Check2() const { return m_check; }

protected:
    bool escapeRequested() override;
    QList<QRect> essentialRects() const override;
    void showEvent(QShowEvent *event) override;

private:
    void iCmd_Click(int index);

    BoxPanel *m_panel = nullptr;
    Label *m_title = nullptr;
    Label *m_message = nullptr;
    Image *m_icon = nullptr;
    QLineEdit *m_text = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_ok = nullptr;
    QCheckBox *m_check = nullptr;
    std::int16_t m_msgResult = -1;
    bool m_answered = false;
};
