#pragma once

#include "platform/forms/form_control.h"

#include <QPlainTextEdit>

#include <optional>

// A text box. Text is exchanged with CRLF line ends (as the program writes them) and shown
// with plain line breaks. Change is raised when the text becomes different, whether the
// program or the user changed it. Locked makes it read-only (still selectable).
//
// Text given to a hidden box is laid out when the box is shown, once, for the size it is shown
// at: a wrapped line of a few hundred thousand characters takes tens of milliseconds to lay
// out, and Qt lays it out at each change and again when a hidden box's held-back resize
// arrives. Until then Text() gives the new text and the widget's own document is empty.
class TextBox : public FormWidget<QPlainTextEdit>
{
    Q_OBJECT
public:
    enum ScrollBarsConstants { vbSBNone = 0, vbHorizontal = 1, vbVertical = 2, vbBoth = 3 };

    explicit TextBox(QWidget *parent = nullptr);

    QString Text() const;
    void setText(const QString &text);
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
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

signals:
    void Change();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The text as Text() gives it, with plain line breaks.
    QString plainText() const;
    void publishChange();
    void applyColors();

    QString m_publishedText;
    // Text set while hidden, shown with the box.
    std::optional<QString> m_pendingText;
    bool m_multiLine = false;
    int m_scrollBars = vbSBNone;
    OleColor m_backColor = 0x80000005u; // window
    OleColor m_foreColor = 0x80000008u; // window text
};
