/*
 * Wraps a QPlainTextEdit as a form text box whose Text uses CRLF line ends while the document
 * holds LF. A long read-only multi-line text is shown pre-wrapped at blanks, with the unwrapped
 * text kept in m_wrappedText. That text is re-wrapped when the width or font changes, and shown
 * plainly again when the box becomes editable or single-line; copying maps back to the unwrapped
 * text. Text set while the box is hidden waits in m_pendingText until showEvent. Change is raised
 * through publishChange, only when the text read back differs from the last one published.
 */
#include "platform/forms/text_box.h"

#include <QFontMetricsF>
#include <QMimeData>
#include <QTextCursor>

TextBox::TextBox(QWidget *parent)
    : FormWidget<QPlainTextEdit>(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setScrollBars(vbSBNone);
    applyColors();
    // Every document edit, including the setPlainText calls made here, goes through publishChange.
    connect(this, &QPlainTextEdit::textChanged, this, &TextBox::publishChange);
}

QString TextBox::Text() const
{
    QString text = plainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

QString TextBox::plainText() const
{
    // Pending text comes first, so a hidden box reports what was set, not its emptied document.
    if (m_pendingText) {
        return *m_pendingText;
    }
    return m_wrappedText ? *m_wrappedText : toPlainText();
}

void TextBox::showText(const QString &plain)
{
    // Only long, read-only, multi-line text is wrapped here; when wrapAtBlanks declines, the text
    // is shown as is.
    if (isReadOnly() && m_multiLine && plain.size() >= LongText) {
        const qreal width = wrapWidth();
        if (std::optional<WrappedText> wrapped =
                wrapAtBlanks(plain, QFontMetricsF(font()), width)) {
            m_wrappedText = plain;
            m_wrapped = std::move(*wrapped);
            m_wrappedWidth = width;
            setPlainText(m_wrapped.display);
            return;
        }
    }
    m_wrappedText.reset();
    m_wrapped = {};
    setPlainText(plain);
}

// The width a line of the document may take: the viewport's less the document's margins.
qreal TextBox::wrapWidth() const
{
    return viewport()->width() - 2 * document()->documentMargin();
}

void TextBox::setLocked(bool locked)
{
    setReadOnly(locked);
    if (m_wrappedText && !locked) {
        // A copy is passed because showText resets m_wrappedText, which would destroy a string
        // passed by reference before it is shown. Editable text is shown unwrapped, so edits
        // change the real text.
        showText(QString(*m_wrappedText));
    }
}

void TextBox::resizeEvent(QResizeEvent *event)
{
    FormWidget<QPlainTextEdit>::resizeEvent(event);
    // Only a change in usable width needs a new wrap.
    if (m_wrappedText && wrapWidth() != m_wrappedWidth) {
        showText(QString(*m_wrappedText));
    }
}

void TextBox::changeEvent(QEvent *event)
{
    FormWidget<QPlainTextEdit>::changeEvent(event);
    // New font metrics change where lines break.
    if (event->type() == QEvent::FontChange && m_wrappedText) {
        showText(QString(*m_wrappedText));
    }
}

QMimeData *TextBox::createMimeDataFromSelection() const
{
    if (!m_wrappedText) {
        return FormWidget<QPlainTextEdit>::createMimeDataFromSelection();
    }
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    // The selection's positions are in the wrapped display; unwrapped maps them back so the copied
    // text has none of the inserted breaks.
    data->setText(unwrapped(m_wrapped, cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void TextBox::setText(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The comparison comes after converting CRLF, so setting the same text in either form does
    // nothing and raises no Change.
    if (plain == plainText()) {
        return;
    }
    if (isVisible()) {
        m_pendingText.reset();
        showText(plain);
        return;
    }
    // While the box is hidden nothing is laid out; showEvent shows the kept text.
    m_pendingText = std::move(plain);
    m_wrappedText.reset();
    if (document()->isEmpty()) {
        // Clearing an empty document gives no textChanged, so the change is published directly;
        // publishChange reads the pending text.
        publishChange();
    } else {
        // Emptied now, so that the held-back resize lays out nothing; publishes the change.
        setPlainText(QString());
    }
}

void TextBox::showEvent(QShowEvent *event)
{
    if (m_pendingText) {
        // Moved out and reset before showText, so from now on plainText reads the wrapped text or
        // the document.
        const QString text = std::move(*m_pendingText);
        m_pendingText.reset();
        showText(text);
    }
    FormWidget<QPlainTextEdit>::showEvent(event);
}

void TextBox::publishChange()
{
    const QString text = plainText();
    // Example: clearing a hidden box's document emits textChanged, but plainText returns the
    // pending text, so Change is raised once for it. It is not raised again when showEvent
    // displays the same text.
    if (text == m_publishedText) {
        return;
    }
    m_publishedText = text;
    emit Change();
}

void TextBox::setMultiLine(bool multiLine)
{
    m_multiLine = multiLine;
    setLineWrapMode(multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    if (m_wrappedText && !multiLine) {
        showText(QString(*m_wrappedText));
    }
}

void TextBox::setScrollBars(int scrollBars)
{
    // Values outside vbSBNone to vbBoth are ignored; vbHorizontal and vbVertical are tested as
    // separate bits.
    if (scrollBars < vbSBNone || scrollBars > vbBoth) {
        return;
    }
    m_scrollBars = scrollBars;
    setHorizontalScrollBarPolicy((scrollBars & vbHorizontal) ? Qt::ScrollBarAlwaysOn
                                                             : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((scrollBars & vbVertical) ? Qt::ScrollBarAlwaysOn
                                                         : Qt::ScrollBarAlwaysOff);
}

void TextBox::setBackColor(OleColor color)
{
    m_backColor = color;
    applyColors();
}

void TextBox::setForeColor(OleColor color)
{
    m_foreColor = color;
    applyColors();
}

void TextBox::applyColors()
{
    QPalette palette = this->palette();
    // Base is the text area's background and Text its foreground.
    palette.setColor(QPalette::Base, toQColor(m_backColor));
    palette.setColor(QPalette::Text, toQColor(m_foreColor));
    setPalette(palette);
}

void TextBox::ReadProperties(const PropertyBag &bag)
{
    // MultiLine and Locked are set before Text so the text is shown under its final wrapping
    // rules. The colours go straight to the fields and are applied once.
    setMultiLine(bag.ReadProperty(QStringLiteral("MultiLine"), false).toBool());
    setScrollBars(bag.ReadProperty(QStringLiteral("ScrollBars"), int(vbSBNone)).toInt());
    setLocked(bag.ReadProperty(QStringLiteral("Locked"), false).toBool());
    m_backColor = colorProperty(bag, QStringLiteral("BackColor"), 0x80000005u);
    m_foreColor = colorProperty(bag, QStringLiteral("ForeColor"), 0x80000008u);
    applyColors();
    setText(bag.ReadProperty(QStringLiteral("Text")).toString());
}

void TextBox::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("MultiLine"), m_multiLine, false);
    bag.WriteProperty(QStringLiteral("ScrollBars"), m_scrollBars, int(vbSBNone));
    bag.WriteProperty(QStringLiteral("Locked"), Locked(), false);
    bag.WriteProperty(QStringLiteral("BackColor"), m_backColor, 0x80000005u);
    bag.WriteProperty(QStringLiteral("ForeColor"), m_foreColor, 0x80000008u);
    // Text() gives CRLF line ends, a form that setText also accepts.
    bag.WriteProperty(QStringLiteral("Text"), Text(), QString());
}
