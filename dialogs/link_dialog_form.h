#pragma once

#include "dialogs/balloon_window.h"
#include "dialogs/link_dialog.h"

#include <array>

class BoxPanel;
class GelButton;
class Image;
class Label;
class QLineEdit;

// The link dialog: a title with an icon, two prompts with their text boxes (the target with a
// "..." browse button beside it, then the name), "Cancel" and "OK". The target box has the
// focus; Enter in either box presses "OK"; Escape and closing the window press "Cancel".
class LinkDialogForm : public BalloonWindow
{
    Q_OBJECT

public:
    explicit LinkDialogForm(QWidget *parent = nullptr);

    // Closes any open auto-closing box, then lays out, shapes and places the hidden dialog.
    void prepare(const LinkRequest &request);
    LinkResult result() const;

    BoxPanel *linkPanel() const { return m_panel; }
    Label *Label3() const { return m_title; }
    Label *Label2(int index) const;
    QLineEdit *Text1(int index) const;
    Image *Lpic() const { return m_icon; }
    GelButton *cmdbrowse() const { return m_browse; }
    GelButton *nCmd(int index) const;

protected:
    bool escapeRequested() override;
    QList<QRect> essentialRects() const override;
    void showEvent(QShowEvent *event) override;

private:
    void cmdbrowse_Click();
    void nCmd_Click(int index);

    BoxPanel *m_panel = nullptr;
    Label *m_title = nullptr;
    Image *m_icon = nullptr;
    std::array<Label *, 2> m_prompts{};
    std::array<QLineEdit *, 2> m_texts{};
    GelButton *m_browse = nullptr;
    std::array<GelButton *, 2> m_buttons{};
    std::int16_t m_msgResult = -1;
    bool m_answered = false;
};
