#pragma once

#include "platform/forms/form_control.h"

#include <QGroupBox>

// A frame: a container with a Caption in its border ("&&" as "&"); BorderStyle 0 draws
// neither border nor caption. Controls inside it are placed from its top-left corner.
class Frame : public FormWidget<QGroupBox>
{
    Q_OBJECT
public:
    explicit Frame(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // 0 none, 1 fixed single; any other value is ignored.
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor color);
    OleColor ForeColor() const { return m_foreColor; }
    void setForeColor(OleColor color);

    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyLook();

    QString m_caption;
    int m_borderStyle = 1;
    OleColor m_backColor = 0x8000000Fu;
    OleColor m_foreColor = 0x80000012u;
};
