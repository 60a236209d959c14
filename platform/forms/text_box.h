#pragma once

#include "platform/forms/form_control.h"

#include <QPlainTextEdit>

// A text box. Text is exchanged with CRLF line ends (as the program writes them) and shown
// with plain line breaks. Change is raised when the text becomes different, whether the
// program or the user changed it. Locked makes it read-only (still selectable).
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

private:
    void publishChange();
    void applyColors();

    QString m_publishedText;
    bool m_multiLine = false;
    int m_scrollBars = vbSBNone;
    OleColor m_backColor = 0x80000005u; // window
    OleColor m_foreColor = 0x80000008u; // window text
};
