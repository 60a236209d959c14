#pragma once

#include "platform/forms/form_control.h"

#include <QLabel>

// A label: its Caption shown word-wrapped within its width, "&&" as "&". Change is raised
// when the Caption takes a different text. Note: setAlignment here takes the form's
// alignment number, not Qt flags.
class Label : public FormWidget<QLabel>
{
    Q_OBJECT
public:
    enum AlignmentConstants { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };
    enum BackStyleConstants { vbTransparent = 0, vbOpaque = 1 };

    explicit Label(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // 0 left, 1 right, 2 centre; any other value is ignored.
    int Alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    // 0 transparent, 1 opaque; any other value is ignored.
    int BackStyle() const { return m_backStyle; }
    void setBackStyle(int style);
    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor color);
    OleColor ForeColor() const { return m_foreColor; }
    void setForeColor(OleColor color);

    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;
    bool isLightweight() const override { return true; }

signals:
    void Change();
    void Click();
    // X and Y in twips from the label's top-left corner.
    void MouseDown(int Button, int Shift, float X, float Y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColors();

    QString m_caption;
    int m_alignment = vbLeftJustify;
    int m_backStyle = vbOpaque;
    OleColor m_backColor = 0x8000000Fu; // button face
    OleColor m_foreColor = 0x80000012u; // button text
    bool m_pressed = false;
};
