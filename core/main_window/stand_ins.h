#pragma once

#include "platform/colors.h"
#include "platform/forms/form_control.h"
#include "platform/picture/picture.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <vector>

class FormControlRegistry;
class QTreeWidget;

// Plain stand-ins for the program's own check box, drop-down panel, tab strip, toolbar and
// list view, offering the members the main window uses with the same names, until the real
// controls take their place in the form file. Each draws only what a user needs to work the
// window: a box and caption, a title strip, tab captions, a row of buttons, a table.

class StandInCheck : public FormWidget<QWidget>
{
    Q_OBJECT
public:
    explicit StandInCheck(QWidget *parent = nullptr);
    // 0 unticked, 1 ticked, 2 greyed; writing raises no Click.
    int Value() const { return m_value; }
    void setValue(int value);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    void setBackColor(OleColor color);
    void setForeColor(OleColor color);
    void ReadProperties(const PropertyBag &bag) override;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_value = 0;
    QString m_caption;
    OleColor m_backColor = 0x8000000Fu;
    OleColor m_foreColor = 0x80000012u;
    bool m_pressed = false;
};

class StandInDropDown : public FormWidget<QWidget>
{
    Q_OBJECT
public:
    explicit StandInDropDown(QWidget *parent = nullptr);
    QString Title() const { return m_title; }
    void setTitle(const QString &title);
    int TitleHeight() const { return 300; }
    int ExpandedHeight() const { return m_expandedHeight; }
    void setExpandedHeight(int twips) { m_expandedHeight = twips; }
    OleColor TitleBackColor() const { return m_titleBackColor; }
    void setTitleBackColor(OleColor color);
    // Opens to ExpandedHeight or closes to the title strip.
    void Expand();
    void Collapse();
    bool isExpanded() const { return m_expanded; }
    void ReadProperties(const PropertyBag &bag) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_title;
    int m_expandedHeight = 0;
    OleColor m_titleBackColor = rgbColor(255, 255, 255);
    bool m_expanded = false;
};

class StandInPageTabs : public FormWidget<QWidget>
{
    Q_OBJECT
public:
    explicit StandInPageTabs(QWidget *parent = nullptr);
    int ActiveTab() const { return m_activeTab; }
    // Selects the tab and raises AfterTabChange, also when it is unchanged.
    void setActiveTab(int index);
    int TabCount() const { return static_cast<int>(m_captions.size()); }
    QString TabCaption(int index) const { return m_captions.value(index); }
    void ReadProperties(const PropertyBag &bag) override;

signals:
    void AfterTabChange(int Index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect tabRect(int index) const;

    QStringList m_captions;
    int m_activeTab = 0;
};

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

class StandInListView : public FormWidget<QWidget>
{
    Q_OBJECT
public:
    explicit StandInListView(QWidget *parent = nullptr);
    bool Initialize() { return true; }
    bool InitializeImageListSmall() { return true; }
    bool InitializeImageListLarge() { return true; }
    bool InitializeImageListHeader() { return true; }
    bool ColumnAdd(int Column, const QString &Text, int Width, int Align = 0);
    int ColumnCount() const;
    QString ColumnText(int Column) const;
    bool Clear();
    bool ItemAdd(int Item, const QString &Text, int Indent = 0, int Icon = 0);
    bool SubItemSet(int Item, int SubItem, const QString &Text, int Icon = 0);
    int ItemCount() const;
    void setBackColor(OleColor color);
    void setViewMode(int) {}
    void setBorderStyle(int) {}
    void setFullRowSelect(bool) {}

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QTreeWidget *m_table;
};

// Adds the stand-ins to a registry as "StandInCheck", "StandInDropDown", "StandInPageTabs",
// "StandInToolbar" and "StandInListView".
void addStandInControls(FormControlRegistry &registry);
