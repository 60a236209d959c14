/*
 * Builds and runs the input balloon: the constructor creates the controls at their designed
 * places, and prepare re-lays them around the prompt's wrapped height. It then sizes the panel and
 * form, draws the balloon and sets the icon. Clicks, Enter and Escape all go through iCmd_Click,
 * which records the answer in m_msgResult and m_answered before ending the dialog. result reads
 * those two fields together with the text and check box.
 */
#include "dialogs/input_box_form.h"

#include "dialogs/box_controls.h"
#include "dialogs/box_panel.h"
#include "dialogs/icon_strip.h"
#include "dialogs/message_box_request.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int DesignWidthPixels = 337;
constexpr double ButtonWidth = 915;
constexpr double ButtonHeight = 360;
constexpr double TextHeight = 315;

} // namespace

QString InputBoxResult::joinedText() const
{
    if (!accepted) {
        return {};
    }
    // The ¬ character (U+00AC) is appended only for a ticked box; an unticked answer is the bare
    // text.
    return checked ? text + QChar(0x00AC) : text;
}

InputBoxForm::InputBoxForm(QWidget *parent)
    : BalloonWindow(parent)
{
    setObjectName(QStringLiteral("msgFrm"));
    // Index 1 marks this as the input panel among the boxes' panels.
    m_panel = makePanel(this, 1);
    setPanel(m_panel);
    m_icon = makeIconImage(m_panel, QStringLiteral("iPic"), 45, 30);
    m_title = makeTitleLabel(m_panel, QStringLiteral("iTitle"), 375, 45, 4215, 225);
    m_message = makePromptLabel(m_panel, QStringLiteral("iMsg"), 75, 465, 4530, 195);
    m_message->setWordWrap(true);
    m_text = new QLineEdit(m_panel);
    m_text->setObjectName(QStringLiteral("iTxt"));
    m_text->setFont(formFont());
    placeTwips(m_text, 75, 1485, 4545, TextHeight);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), m_panel);
    m_cancel->setObjectName(QStringLiteral("iCmd0"));
    m_ok = new QPushButton(QStringLiteral("OK"), m_panel);
    m_ok->setObjectName(QStringLiteral("iCmd1"));
    // With auto-default off, Enter is handled only through the text box's returnPressed connection
    // below.
    for (QPushButton *button : {m_cancel, m_ok}) {
        button->setFont(formFont());
        button->setAutoDefault(false);
    }
    placeTwips(m_cancel, 2730, 1860, ButtonWidth, ButtonHeight);
    placeTwips(m_ok, 3690, 1860, ButtonWidth, ButtonHeight);
    m_check = makeCheckBox(m_panel, QStringLiteral("Check2"), 60, 1830, 2595, 465);
    setCheckBoxBack(m_check, rgbColor(255, 255, 192));
    // Index 0 is Cancel and 1 is OK, matching iCmd.
    connect(m_cancel, &QPushButton::clicked, this, [this] { iCmd_Click(0); });
    connect(m_ok, &QPushButton::clicked, this, [this] { iCmd_Click(1); });
    connect(m_text, &QLineEdit::returnPressed, this, [this] { iCmd_Click(1); });
    // Title, icon and message are registered as drag sources with the balloon window.
    addDragSource(m_title);
    addDragSource(m_icon);
    addDragSource(m_message);
}

QPushButton *InputBoxForm::iCmd(int index) const
{
    return index == 0 ? m_cancel : index == 1 ? m_ok : nullptr;
}

void InputBoxForm::prepare(const InputBoxRequest &request)
{
    // Reset first so a form used again does not report an earlier answer.
    m_answered = false;
    m_msgResult = -1;
    m_title->setCaption(request.mCaption);
    m_message->setCaption(request.mPrompt);
    setBack_Color(boxBackColor(request.mColor));
    if (request.Intensity != 0) {
        setProperty("Tag", QString::number(request.Intensity));
    }
    // The panel is 30 pixels narrower than the form and sits 8 pixels in and 30 down.
    const int panelWidth = DesignWidthPixels - 30;
    m_panel->setBackColor(Back_Color());
    m_panel->Move(8 * TwipsPerPixel, 30 * TwipsPerPixel, panelWidth * TwipsPerPixel,
                  m_panel->Height());
    m_panel->setVisible(true);

    // The layout in twips, as designed.
    const double messageLeft = m_message->Left();
    m_message->setWidth(TwipsPerPixel * panelWidth - 130);
    // heightForWidth gives -1 when the label has no height-for-width, so the result is clamped at
    // 0 before being turned into twips.
    m_message->setHeight(
        twipsFromPixels(std::max(0, m_message->heightForWidth(m_message->width()))));
    // Each row stacks on the one above, and the whole layout follows the prompt's height. For a
    // message top of 465 and height 195, the text box lands at 960 and the buttons at 1345.
    const double textTop = m_message->Top() + m_message->Height() + 300;
    const double textWidth = m_message->Width();
    placeTwips(m_text, messageLeft, textTop, textWidth, TextHeight);
    const double buttonTop = textTop + TextHeight + 70;
    // OK is right-aligned with the text box, and Cancel sits 70 twips to its left.
    const double okLeft = messageLeft + textWidth - ButtonWidth;
    const double cancelLeft = okLeft - ButtonWidth - 70;
    placeTwips(m_ok, okLeft, buttonTop, ButtonWidth, ButtonHeight);
    placeTwips(m_cancel, cancelLeft, buttonTop, ButtonWidth, ButtonHeight);
    if (!request.CheckboxTxt.isEmpty()) {
        setCheckBoxBack(m_check, Back_Color());
        // The check box shares the buttons' row and stops 10 twips short of Cancel.
        placeTwips(m_check, messageLeft, buttonTop, cancelLeft - messageLeft - 10, 465);
        m_check->setText(request.CheckboxTxt);
        m_check->setVisible(true);
    }
    // Truncated to whole pixels; the form adds 65 pixels to the panel for the space above and
    // below it.
    const int panelHeight = static_cast<int>((buttonTop + ButtonHeight + 115) / TwipsPerPixel);
    m_panel->setHeight(twipsFromPixels(panelHeight));
    setFormSize(QSize(DesignWidthPixels, panelHeight + 65));
    m_text->setText(request.DefaultText);

    DrawBalloon(request.NoPointer, request.X, request.Y, request.Intensity);
    if (!SetDisplayIcon(*m_icon, request.mFlags, Back_Color())) {
        // With no icon, the title moves left to line up with the message.
        m_title->setLeft(messageLeft);
    }
}

InputBoxResult InputBoxForm::result() const
{
    // Cancel leaves m_msgResult at -1, so only a finished OK gives an accepted result.
    if (!m_answered || m_msgResult == -1) {
        return {};
    }
    // The tick counts only while the check box is shown on the panel.
    return {true, m_text->text(), m_check->isVisibleTo(m_panel) && m_check->isChecked()};
}

void InputBoxForm::iCmd_Click(int index)
{
    if (index == 0) {
        m_msgResult = -1;
        m_answered = true;
        done(0);
        return;
    }
    // OK with an empty text keeps the box open and unanswered.
    m_msgResult = 0;
    if (m_text->text().isEmpty()) {
        return;
    }
    m_answered = true;
    done(1);
}

bool InputBoxForm::escapeRequested()
{
    // Escape answers Cancel; returning true reports it as handled.
    iCmd_Click(0);
    return true;
}

QList<QRect> InputBoxForm::essentialRects() const
{
    // Button geometries are relative to the panel, so they are shifted by the panel's position
    // into window coordinates.
    return {m_ok->geometry().translated(m_panel->pos()),
            m_cancel->geometry().translated(m_panel->pos())};
}

void InputBoxForm::showEvent(QShowEvent *event)
{
    BalloonWindow::showEvent(event);
    // Focus is given after the base show so typing goes straight into the text box.
    m_text->setFocus(Qt::ActiveWindowFocusReason);
}
