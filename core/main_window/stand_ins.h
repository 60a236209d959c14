#pragma once

#include "platform/colors.h"
#include "platform/forms/form_control.h"
#include "platform/picture/picture.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <vector>

class FormControlRegistry;

// A plain stand-in for the program's toolbar, offering the members the main window uses with
// the same names, until the real toolbar takes its place in the form file. It draws a row of
// icon buttons, pressed ones framed, disabled ones faded.

class StandInToolbar : public FormWidget<QWidget>
{
    Q_OBJECT
public:
    explicit StandInToolbar(QWidget *parent = nullptr);
    // A button (m_Type 0) or a separator (1); returns its position from 1. Style 1 and 2 make
    // check buttons.
    int AddButton(int m_Type = 0, const QString &m_Caption = {}, const QString &m_Key = {},
                  const Picture &m_Icon = {}, int m_IconSize = 16, int m_BtnAlignment = 0,
                  const QString &m_ToolTip = {}, OleColor m_ForeColor = 0x80000012u,
                  int m_Style = -1, int m_State = 0, bool m_UseMaskColor = false,
                  OleColor m_MaskColor = 0);
    int ButtonCount() const { return static_cast<int>(m_buttons.size()); }
    bool BtnValue(int index) const;
    void setBtnValue(int index, bool value);
    bool BtnEnabled(int index) const;
    void setBtnEnabled(int index, bool enabled);
    QString BtnKey(int index) const;
    QString BtnToolTip(int index) const;
    int ThemeColor() const { return m_theme; }
    void setThemeColor(int theme);
    // The rectangle of button `index` in the toolbar's pixels; empty out of range.
    QRect buttonRect(int index) const;

signals:
    void ButtonClick(int btnIndex, const QString &sKey, int iLeft, int iTop, int iWidth,
                     int iHeight, bool blnVisible);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Button
    {
        bool separator = false;
        QString key;
        QString toolTip;
        QImage icon;
        bool check = false;
        bool value = false;
        bool enabled = true;
    };
    const Button *at(int index) const;
    int buttonAt(QPoint point) const;
    void fitHeight();

    std::vector<Button> m_buttons;
    int m_theme = 0;
    int m_pressed = 0;
};

// Adds the stand-in to a registry as "StandInToolbar".
void addStandInControls(FormControlRegistry &registry);
