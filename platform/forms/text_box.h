#pragma once

#include "platform/forms/form_control.h"
#include "platform/forms/word_wrap.h"

#include <QPlainTextEdit>

#include <optional>

// A text box. Text is exchanged with CRLF line ends (as the program writes them) and shown
// with plain line breaks. Change is raised when the text becomes different, whether the
// program or the user changed it. Locked makes it read-only (still selectable).
//
// Long text in a locked multi-line box (a listing of thousands of values) is held broken into
// its lines, each a paragraph of the document, at the places where word wrap breaks it: Qt lays
// out a paragraph whole, and one line of a few hundred thousand characters takes tens of
// milliseconds, while a paragraph per line is laid out only when shown. The box looks the same,
// and what the user copies is the text as given. Text given to a hidden box is shown when the
// box is shown, for the size it is shown at; until then Text() gives the new text and the
// widget's own document is empty.
class TextBox : public FormWidget<QPlainTextEdit>
{
    Q_OBJECT
public:
    enum ScrollBarsConstants { vbSBNone = 0, vbHorizontal = 1, vbVertical = 2, vbBoth = 3 };

    explicit TextBox(QWidget *parent = nullptr);

    QString Text() const;
    void setText(const QString &text);
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked);
    // Without MultiLine the text does not wrap.
    bool MultiLine() const { return m_multiLine; }
    void setMultiLine(bool multiLine);
    int ScrollBars() const { return m_scrollBars; }
    void setScrollBars(int scrollBars);
    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor color);
    OleColor ForeColor() const { return m_foreColor; }
    void setForeColor(OleColor color);

    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

    // Texts at least this long in a locked multi-line box are held broken into lines.
    static constexpr qsizetype LongText = 4096;

signals:
    void Change();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // The text as Text() gives it, with plain line breaks.
    QString plainText() const;
    // Puts `plain` into the document, broken into lines where that is wanted.
    void showText(const QString &plain);
    qreal wrapWidth() const;
    void publishChange();
    void applyColors();

    QString m_publishedText;
    // Text set while hidden, shown with the box.
    std::optional<QString> m_pendingText;
    // The text the document shows broken into lines, and the width it was broken for.
    std::optional<QString> m_wrappedText;
    WrappedText m_wrapped;
    qreal m_wrappedWidth = 0;
    bool m_multiLine = false;
    int m_scrollBars = vbSBNone;
    OleColor m_backColor = 0x80000005u; // window
    OleColor m_foreColor = 0x80000008u; // window text
};
