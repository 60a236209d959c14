/*
 * Implements a word-wrapped plain-text label whose caption, alignment, back style and colours come
 * from form settings. The colour and style setters store their value and call applyColors, which
 * writes the palette and fills the background only for opaque labels; an application palette
 * change runs it again. setCaption raises Change only when the text differs. A press reports its
 * position in twips, and Click needs a left press followed by a left release inside the label.
 */
#include "platform/forms/label.h"

#include "platform/twips.h"

#include <QMouseEvent>

Label::Label(QWidget *parent)
    : FormWidget<QLabel>(parent)
{
    setWordWrap(true);
    // The Qt base version is called by name, because this class's setAlignment takes an alignment
    // number.
    QLabel::setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text keeps a Caption that contains "<" from being read as markup.
    setTextFormat(Qt::PlainText);
    applyColors();
}

void Label::setCaption(const QString &caption)
{
    if (caption == m_caption) {
        return;
    }
    m_caption = caption;
    // Only the shown text goes through captionDisplayText, so Caption returns exactly the string
    // that was set.
    setText(captionDisplayText(caption));
    emit Change();
}

void Label::setAlignment(int alignment)
{
    Qt::Alignment horizontal;
    switch (alignment) {
    // Vertical alignment is always top, and only the horizontal part varies. Values outside 0 to 2
    // leave both the stored number and the widget unchanged.
    case vbLeftJustify:
        horizontal = Qt::AlignLeft;
        break;
    case vbRightJustify:
        horizontal = Qt::AlignRight;
        break;
    case vbCenter:
        horizontal = Qt::AlignHCenter;
        break;
    default:
        return;
    }
    m_alignment = alignment;
    QLabel::setAlignment(horizontal | Qt::AlignTop);
}

void Label::setBackStyle(int style)
{
    if (style != vbTransparent && style != vbOpaque) {
        return;
    }
    m_backStyle = style;
    applyColors();
}

void Label::setBackColor(OleColor color)
{
    m_backColor = color;
    applyColors();
}

void Label::setForeColor(OleColor color)
{
    m_foreColor = color;
    applyColors();
}

void Label::applyColors()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(m_backColor));
    palette.setColor(QPalette::WindowText, toQColor(m_foreColor));
    setPalette(palette);
    // Without the fill, a transparent label lets whatever is beneath it show through; the Window
    // colour stays in the palette either way.
    setAutoFillBackground(m_backStyle == vbOpaque);
}

void Label::changeEvent(QEvent *event)
{
    // System colours follow the application palette.
    if (event->type() == QEvent::ApplicationPaletteChange) {
        applyColors();
    }
    QLabel::changeEvent(event);
}

void Label::ReadProperties(const PropertyBag &bag)
{
    // Every value goes through its setter, so a bad Alignment or BackStyle number keeps the
    // current one, and a non-empty Caption raises Change while the form loads.
    setCaption(bag.ReadProperty(QStringLiteral("Caption")).toString());
    setAlignment(bag.ReadProperty(QStringLiteral("Alignment"), vbLeftJustify).toInt());
    setBackStyle(bag.ReadProperty(QStringLiteral("BackStyle"), vbOpaque).toInt());
    setBackColor(colorProperty(bag, QStringLiteral("BackColor"), 0x8000000Fu));
    setForeColor(colorProperty(bag, QStringLiteral("ForeColor"), 0x80000012u));
}

void Label::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("Caption"), m_caption, QString());
    bag.WriteProperty(QStringLiteral("Alignment"), m_alignment, int(vbLeftJustify));
    bag.WriteProperty(QStringLiteral("BackStyle"), m_backStyle, int(vbOpaque));
    bag.WriteProperty(QStringLiteral("BackColor"), m_backColor, 0x8000000Fu);
    bag.WriteProperty(QStringLiteral("ForeColor"), m_foreColor, 0x80000012u);
}

void Label::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    const QPointF at = event->position();
    emit MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()),
                   static_cast<float>(at.x() * TwipsPerPixel),
                   static_cast<float>(at.y() * TwipsPerPixel));
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click) {
        emit Click();
    }
}
