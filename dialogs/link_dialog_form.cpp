/*
 * Builds and runs the link balloon, which asks for a target and a name in two text boxes. The
 * constructor places the controls and wires the buttons, browse and Enter in both boxes to
 * nCmd_Click. prepare closes visible auto-closing boxes, resets the answer, lays the button row
 * under the second text box and sizes the panel and form. It then draws the balloon and sets the
 * icon. nCmd_Click sets m_msgResult and m_answered and ends the dialog, and result reads both text
 * boxes once OK has passed validation.
 */
#include "dialogs/link_dialog_form.h"

#include "common/file_helpers.h"
#include "common/program_state.h"
#include "controls/buttons/gel_button.h"
#include "dialogs/auto_box.h"
#include "dialogs/box_controls.h"
#include "dialogs/box_panel.h"
#include "dialogs/icon_strip.h"
#include "dialogs/message_box_request.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/twips.h"

#include <QApplication>
#include <QLineEdit>

namespace {

constexpr int DesignWidthPixels = 337;

// Where the text boxes are designed: left, top, width, height in twips.
constexpr double TextLeft = 45;
constexpr double TextTops[] = {765, 1440};
constexpr double TextWidth = 4155;
constexpr double TextHeight = 315;

void closeAutoBoxes()
{
    // Every visible top-level AutoBoxForm is unloaded; other windows and hidden auto boxes are
    // left alone.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<AutoBoxForm *>(window); box && box->isVisible()) {
            box->unload();
        }
    }
}

bool isBlank(const QString &text)
{
    // Whitespace counts as empty, so "  " is refused like "".
    return text.trimmed().isEmpty();
}

} // namespace

QString LinkResult::joinedText() const
{
    // The ¬ separator is always present in an accepted answer, even though both parts are also
    // non-blank then.
    return accepted ? target + QChar(0x00AC) + name : QString();
}

LinkDialogForm::LinkDialogForm(QWidget *parent)
    : BalloonWindow(parent)
{
    setObjectName(QStringLiteral("msgFrm"));
    // Index 3 marks this as the link panel.
    m_panel = makePanel(this, 3);
    setPanel(m_panel);
    m_icon = makeIconImage(m_panel, QStringLiteral("Lpic"), 0, 30);
    m_title = makeTitleLabel(m_panel, QStringLiteral("Label3"), 330, 45, 4215, 225);
    m_prompts[0] = makePromptLabel(m_panel, QStringLiteral("Label2"), 0, 480, 4530, 195);
    // Both prompts share the name "Label2" and are told apart by the index set below.
    m_prompts[1] = makePromptLabel(m_panel, QStringLiteral("Label2"), 15, 1170, 4530, 195);
    for (int i = 0; i < 2; ++i) {
        m_prompts[i]->setIndex(i);
        m_texts[i] = new QLineEdit(m_panel);
        m_texts[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        m_texts[i]->setFont(formFont());
        placeTwips(m_texts[i], TextLeft, TextTops[i], TextWidth, TextHeight);
        // Enter in either text box acts as OK (index 0), which then checks both boxes.
        connect(m_texts[i], &QLineEdit::returnPressed, this, [this] { nCmd_Click(0); });
    }
    // Index -1 keeps the browse button out of the nCmd pair.
    m_browse = makeBoxButton(m_panel, QStringLiteral("cmdbrowse"), -1, QStringLiteral("..."));
    m_browse->Move(4230, 750, 345, 375);
    connect(m_browse, &GelButton::Click, this, &LinkDialogForm::cmdbrowse_Click);
    // Here index 0 is OK and index 1 is Cancel, the reverse of the input box's iCmd.
    m_buttons[0] = makeBoxButton(m_panel, QStringLiteral("nCmd"), 0, QStringLiteral("OK"));
    m_buttons[0]->Move(3480, 1875, 1110, 330);
    m_buttons[1] = makeBoxButton(m_panel, QStringLiteral("nCmd"), 1, QStringLiteral("Cancel"));
    m_buttons[1]->Move(2325, 1890, 1110, 330);
    for (int i = 0; i < 2; ++i) {
        // makeBoxButton leaves its buttons hidden, so OK and Cancel are shown here; browse waits
        // for prepare.
        m_buttons[i]->setVisible(true);
        connect(m_buttons[i], &GelButton::Click, this, [this, i] { nCmd_Click(i); });
    }
    addDragSource(m_title);
    addDragSource(m_icon);
    addDragSource(m_prompts[0]);
    addDragSource(m_prompts[1]);
}

Label *LinkDialogForm::Label2(int index) const
{
    return index == 0 || index == 1 ? m_prompts[index] : nullptr;
}

QLineEdit *LinkDialogForm::Text1(int index) const
{
    return index == 0 || index == 1 ? m_texts[index] : nullptr;
}

GelButton *LinkDialogForm::nCmd(int index) const
{
    return index == 0 || index == 1 ? m_buttons[index] : nullptr;
}

void LinkDialogForm::prepare(const LinkRequest &request)
{
    // Visible auto-closing boxes are closed before this box is laid out.
    closeAutoBoxes();
    m_answered = false;
    m_msgResult = -1;
    m_title->setCaption(request.mCaption);
    m_prompts[0]->setCaption(QStringLiteral("Enter the File or URL to create a link with:"));
    m_prompts[1]->setCaption(QStringLiteral("Enter a name for this link:"));
    setBack_Color(boxBackColor(request.mColor));
    if (request.Intensity != 0) {
        setProperty("Tag", QString::number(request.Intensity));
    }
    const int panelWidth = DesignWidthPixels - 30;
    m_panel->setBackColor(Back_Color());
    m_panel->Move(8 * TwipsPerPixel, 30 * TwipsPerPixel, panelWidth * TwipsPerPixel,
                  m_panel->Height());
    m_panel->setVisible(true);

    // The browse button sits at the right end of the first text box, at 4200 twips across and 765
    // down.
    m_browse->Move(TextLeft + TextWidth, TextTops[0]);
    m_browse->setVisible(true);
    // The row sits 70 twips below the second text box: 1440 + 315 + 70 = 1825.
    const double buttonTop = TextTops[1] + TextHeight + 70;
    for (GelButton *button : m_buttons) {
        button->setTop(static_cast<float>(buttonTop));
    }
    // With the 330-twip button height, the panel's height comes from 1825 + 330 + 115 = 2270
    // twips, truncated to whole pixels.
    const int panelHeight =
        static_cast<int>((m_buttons[0]->Top() + m_buttons[0]->Height() + 115) / TwipsPerPixel);
    m_panel->setHeight(twipsFromPixels(panelHeight));
    setFormSize(QSize(DesignWidthPixels, panelHeight + 65));

    DrawBalloon(request.NoPointer, request.X, request.Y, request.Intensity);
    // Without an icon the title keeps its place.
    SetDisplayIcon(*m_icon, request.mFlags, Back_Color());
}

LinkResult LinkDialogForm::result() const
{
    // Cancel leaves m_msgResult at -1; only an OK that passed both checks is accepted.
    if (!m_answered || m_msgResult == -1) {
        return {};
    }
    // Texts are returned as typed; trimming is used only for the blank check.
    return {true, m_texts[0]->text(), m_texts[1]->text()};
}

void LinkDialogForm::cmdbrowse_Click()
{
    QString fileName;
    QString fileTitle;
    // The filter is display text and pattern separated by NUL characters and ended by two, the
    // common-dialog filter format.
    const bool chosen = Show_File_Dialog(
        fileName, fileTitle, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, this,
        App_Path, QStringLiteral(" Select the file to create a link for :"),
        QStringLiteral("All file types") + QChar(0) + QStringLiteral("*.*") + QChar(0) + QChar(0),
        false);
    // A cancelled or empty choice leaves both text boxes unchanged.
    if (!chosen || fileName.isEmpty()) {
        return;
    }
    m_texts[0]->setText(fileName);
    m_texts[1]->setText(fileTitle);
    // The suggested name is selected and focused, so typing replaces it.
    m_texts[1]->selectAll();
    m_texts[1]->setFocus(Qt::OtherFocusReason);
}

void LinkDialogForm::nCmd_Click(int index)
{
    if (index == 1) {
        m_msgResult = -1;
        m_answered = true;
        done(0);
        return;
    }
    // The target is checked before the name, so when both are blank only the target message shows;
    // either refusal keeps the dialog open.
    m_msgResult = 0;
    if (isBlank(m_texts[0]->text())) {
        dialogs().message({QStringLiteral("Invalid Filename"),
                           QStringLiteral("You must enter a valid file path or a correctly "
                                          "formatted URL."),
                           MessageIcon::Information, MessageButtons::Ok, this});
        return;
    }
    if (isBlank(m_texts[1]->text())) {
        dialogs().message({QStringLiteral("Invalid name"),
                           QStringLiteral("You must enter a Name for the link"),
                           MessageIcon::Information, MessageButtons::Ok, this});
        return;
    }
    m_answered = true;
    done(1);
}

bool LinkDialogForm::escapeRequested()
{
    // Escape answers Cancel, and returning true reports it as handled.
    nCmd_Click(1);
    return true;
}

QList<QRect> LinkDialogForm::essentialRects() const
{
    // Button geometries are shifted by the panel's position into window coordinates.
    return {m_buttons[0]->geometry().translated(m_panel->pos()),
            m_buttons[1]->geometry().translated(m_panel->pos())};
}

void LinkDialogForm::showEvent(QShowEvent *event)
{
    BalloonWindow::showEvent(event);
    // The target box takes the focus once the window has been shown.
    m_texts[0]->setFocus(Qt::ActiveWindowFocusReason);
}
