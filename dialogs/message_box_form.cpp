/*
 * Builds the balloon message box's controls once at fixed design positions, then fits them to each
 * request. prepare sizes the form from iWidth and grows the panel to the wrapped message. It may
 * replace the message label with a picture drawing its maths notation, then places the buttons,
 * icon, default button and balloon in that order. Each button answers through the number in its
 * Tag, which SetupButtons writes; answer() stores that number and ends exec with it, and result()
 * adds the check box's offset.
 */
#include "dialogs/message_box_form.h"

#include "analysis/text_drawing.h"
#include "controls/buttons/gel_button.h"
#include "dialogs/box_controls.h"
#include "dialogs/box_panel.h"
#include "dialogs/icon_strip.h"
#include "dialogs/maths_notation.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>

namespace {

// The box as designed, in twips.
constexpr int DesignWidthPixels = 337;
// Button size in twips.
constexpr double ButtonWidth = 1140;
constexpr double ButtonHeight = 405;
constexpr double MessageFontPoints = 9.75;

// Widths and line spacing of the charts' text face.
class TextFaceMetrics : public NotationMetrics
{
public:
    // Widths come from the same text helpers that Draw_Answer draws with.
    int textWidth(int height, const QString &text) const override
    {
        return Get_Text_Width(height, 0, text);
    }
    int lineHeight(int height) const override
    {
        return QFontMetrics(Make_Text_Font(QStringLiteral("Ariel"), height, 0, 1, false, false))
            .height();
    }
};

} // namespace

MessageBoxForm::MessageBoxForm(QWidget *parent)
    : BalloonWindow(parent)
{
    setObjectName(QStringLiteral("msgFrm"));
    m_panel = makePanel(this, 0);
    setPanel(m_panel);
    m_title = makeTitleLabel(m_panel, QStringLiteral("LblTitle"), 360, 30, 4215, 225);
    m_icon = makeIconImage(m_panel, QStringLiteral("P1"), 60, 30);
    m_message =
        makeMessageLabel(m_panel, QStringLiteral("lblmsg"), 60, 450, 4590, 240, MessageFontPoints);
    m_picture = new PictureBox(m_panel);
    m_picture->setName(QStringLiteral("Picmsg"));
    m_picture->setScaleMode(PictureBox::vbPixels);
    m_picture->Move(3780, 165, 780, 330);
    m_picture->setVisible(false);
    m_check = makeCheckBox(m_panel, QStringLiteral("Check1"), 105, 1620, 4470, 255);
    // These lefts hold only until SetupButtons moves each shown button.
    const double lefts[] = {0, 1800, 3555};
    for (int i = 0; i < 3; ++i) {
        GelButton *button = makeBoxButton(m_panel, QStringLiteral("cmd1"), i);
        button->Move(lefts[i], 1905, ButtonWidth, ButtonHeight);
        // The Tag is read at click time, so the box answers with the number SetupButtons wrote for
        // the current set.
        connect(button, &GelButton::Click, this,
                [this, button] { answer(static_cast<std::int16_t>(button->Tag().toShort())); });
        m_buttons[i] = button;
    }
    addDragSource(m_title);
    addDragSource(m_icon);
    addDragSource(m_message);
    addDragSource(m_picture);
}

GelButton *MessageBoxForm::cmd1(int index) const
{
    // Out-of-range indexes give null rather than reading past the array.
    return index >= 0 && index < 3 ? m_buttons[index] : nullptr;
}

GelButton *MessageBoxForm::buttonAnswering(std::int16_t number) const
{
    for (const BoxButton &button : m_set.buttons) {
        if (button.number == number) {
            return m_buttons[button.slot];
        }
    }
    return nullptr;
}

void MessageBoxForm::prepare(const MsgBoxRequest &request)
{
    // Reset so result() reports 0 until a button answers.
    m_msgResult = 0;
    m_title->setCaption(request.mCaption);
    m_message->setCaption(request.mPrompt);
    // iWidth is in twips; 0 keeps the design width of 337 pixels, which makes the panel 307 pixels
    // wide.
    const int formWidth = request.iWidth != 0 ? pixelsFromTwips(request.iWidth) : DesignWidthPixels;
    double fontPoints = MessageFontPoints;
    if (request.iFontSize != 0) {
        fontPoints = request.iFontSize;
        m_message->setFont(messageFont(fontPoints));
    }
    setBack_Color(boxBackColor(request.mColor));
    if (request.Intensity != 0) {
        setProperty("Tag", QString::number(request.Intensity));
    }

    const int panelWidth = formWidth - 30;
    m_panel->setBackColor(Back_Color());
    m_panel->Move(8 * TwipsPerPixel, 30 * TwipsPerPixel, panelWidth * TwipsPerPixel,
                  m_panel->Height());
    m_panel->setVisible(true);

    m_message->setWidth(TwipsPerPixel * panelWidth - 130);
    // The label reports its wrapped height for the new width; a negative answer is clamped to an
    // empty label.
    const int messagePixels = m_message->heightForWidth(m_message->width());
    m_message->setHeight(twipsFromPixels(std::max(messagePixels, 0)));
    const double messageBottom = m_message->Top() + m_message->Height();
    // The panel leaves 900 twips below the message for the check box and the buttons; the division
    // truncates to whole pixels.
    const int panelHeight = static_cast<int>((messageBottom + 900) / TwipsPerPixel);
    m_panel->setHeight(twipsFromPixels(panelHeight));

    // Set before Draw_Answer, which reads it. Draw_Answer also comes after the label's height is
    // set, since the picture copies the label's rectangle.
    m_fontPoints = fontPoints;
    // When notation is drawn, the picture covers the label's place and the label is hidden.
    if (Draw_Answer()) {
        m_message->setVisible(false);
    }
    if (!request.CheckboxTxt.isEmpty()) {
        setCheckBoxBack(m_check, Back_Color());
        // The check box sits 70 twips below the message, inside the 900-twip space left above.
        m_check->move(m_message->x(), pixelsFromTwips(messageBottom + 70));
        m_check->setText(request.CheckboxTxt);
        m_check->setVisible(true);
    }
    setFormSize(QSize(formWidth, panelHeight + 65));
    // These run after the panel's final height is set, because the button row's top is measured
    // from it; the balloon is drawn last, once the size is known.
    SetupButtons(request.mFlags, request.Btn1, request.Btn2, request.Btn3);
    SetDisplayIcon(request.mFlags);
    SetDefaultButton(request.mFlags);
    DrawBalloon(request.NoPointer, request.X, request.Y, request.Intensity);
}

void MessageBoxForm::SetupButtons(std::int32_t flags, const QString &b1, const QString &b2,
                                  const QString &b3)
{
    m_set = buttonSetFor(flags, b1, b2, b3);
    // The button row sits 100 twips above the panel's bottom.
    const double top = m_panel->Height() - ButtonHeight - 100;
    const std::vector<double> lefts =
        buttonLefts(m_set.slotCount, m_panel->Width(), m_buttons[0]->Width());
    // All three buttons are hidden first so a button from an earlier set does not stay shown.
    for (GelButton *button : m_buttons) {
        button->setVisible(false);
    }
    for (const BoxButton &entry : m_set.buttons) {
        GelButton *button = m_buttons[entry.slot];
        button->setCaption(entry.caption);
        button->setTag(QString::number(entry.number));
        button->Move(static_cast<float>(lefts[entry.slot]), static_cast<float>(top));
        button->setVisible(true);
    }
}

void MessageBoxForm::SetDisplayIcon(std::int32_t flags)
{
    if (!::SetDisplayIcon(*m_icon, flags, Back_Color())) {
        // When the helper reports no icon, the title moves left to the message's edge, where the
        // icon otherwise sits.
        m_title->setLeft(m_message->Left());
    }
}

void MessageBoxForm::SetDefaultButton(std::int32_t flags)
{
    m_defaultButton = defaultButtonForFlags(flags);
}

bool MessageBoxForm::Draw_Answer()
{
    const int height = notationTextHeight(m_fontPoints);
    // The picture takes the label's rectangle, so the notation wraps in the same width the message
    // had.
    m_picture->Move(m_message->Left(), m_message->Top(), m_message->Width(), m_message->Height());
    m_picture->setBackColor(Back_Color());
    const std::vector<NotationRun> runs =
        layoutNotation(m_message->Caption(), height, m_picture->width(), TextFaceMetrics());
    if (runs.empty()) {
        return false;
    }
    DeviceContext &dc = m_picture->hDC();
    for (const NotationRun &run : runs) {
        if (run.kind == NotationRun::Text) {
            Draw_Text(&dc, run.x, run.y, run.text, TextEnabled, 0, 1, 0, 0, run.height, 0, 0);
        } else {
            QString drawn;
            Draw_Symbol(&dc, run.x, run.y, drawn, TextEnabled, 0, 1, 0, 0, run.height, 0, 0,
                        run.kind == NotationRun::Pi ? 0 : 2);
        }
    }
    m_picture->Refresh();
    m_picture->setVisible(true);
    return true;
}

std::int16_t MessageBoxForm::result() const
{
    // The check box counts only where prepare showed it, whether or not the window itself is still
    // showing. Example: button 6 with the box ticked gives 106.
    const bool ticked = m_check->isVisibleTo(m_panel) && m_check->isChecked();
    return static_cast<std::int16_t>(m_msgResult + (ticked ? CheckedAnswerOffset : 0));
}

void MessageBoxForm::answer(std::int16_t number)
{
    m_msgResult = number;
    // done ends exec with the same number.
    done(number);
}

QList<QRect> MessageBoxForm::essentialRects() const
{
    QList<QRect> rects;
    for (const BoxButton &entry : m_set.buttons) {
        // Button geometry is relative to the panel; moving it by the panel's position gives form
        // coordinates.
        rects << m_buttons[entry.slot]->geometry().translated(m_panel->pos());
    }
    return rects;
}

bool MessageBoxForm::escapeRequested()
{
    // False leaves the box open, so Escape and closing do nothing for sets without Cancel.
    if (!m_set.hasCancel) {
        return false;
    }
    answer(AnswerCancel);
    return true;
}

bool MessageBoxForm::event(QEvent *event)
{
    const bool shown = event->type() == QEvent::Show;
    if (shown || event->type() == QEvent::WindowActivate) {
        // The default button comes to the top whenever the box is activated.
        GelButton *chosen = m_defaultButton > 0 ? m_buttons[m_defaultButton - 1] : nullptr;
        if (chosen && chosen->Visible()) {
            chosen->raise();
        }
        // It takes the focus once, when the box shows, so Enter presses it; a button the
        // person moved the focus to keeps it when the box is activated again.
        if (shown) {
            if (!chosen || !chosen->Visible()) {
                // With no default button, or a hidden one, the first button of the set takes the
                // focus.
                chosen = m_set.buttons.empty() ? nullptr : m_buttons[m_set.buttons.front().slot];
            }
            if (chosen) {
                chosen->setFocus(Qt::ActiveWindowFocusReason);
            }
        }
    }
    return BalloonWindow::event(event);
}
