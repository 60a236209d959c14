#pragma once

#include "controls/buttons/drop_down_panel_look.h"
#include "platform/colors.h"
#include "platform/forms/form_control.h"

#include <QFont>
#include <QImage>
#include <QTimer>
#include <QWidget>

class PropertyBag;

// A titled panel that shows only its title bar while collapsed and grows to ExpandedHeight when
// it opens, so the controls the host puts inside it show only while it is open. OpenOn 1 opens
// it when the pointer moves over it, 2 when its title is clicked (a second click closes it), 3
// only when the host calls Expand; with 1 and 2 a pointer poll closes it once the pointer has
// left. The title bar is a gradient (or a solid colour on the first run, before the settings
// file existed), an optional picture at its right end, an optional border and the title text.
//
// A form control ("DDFrm" in form files, see addButtonControls). Heights are twips. At run time
// the panel is collapsed each time it is shown; Collapse and the pointer's opening and closing
// work only at run time. Setting TitleHeight or ExpandedHeight changes no height until the next
// Expand, Collapse or show. The form controls inside it are placed from the corner inside its
// frame, and the frame stays drawn over them.
class DDFrm : public FormWidget<QWidget>
{
    Q_OBJECT

public:
    explicit DDFrm(QWidget *parent = nullptr);

    int DDAppearance() const { return m_appearance; }
    void setDDAppearance(int appearance);
    int DDBorderStyle() const { return m_borderStyle; }
    void setDDBorderStyle(int style);
    void Collapse();
    QWidget *hWnd() { return this; }
    bool Collapsed() const { return m_collapsed; }
    int CollapsedHeight() const;
    void DrawTitle();
    void Expand();
    bool Expanded() const { return !m_collapsed; }
    int ExpandedHeight() const { return m_expandedHeight; }
    void setExpandedHeight(int twips);
    int HoverTime() const { return m_hoverTime; }
    void setHoverTime(int value);
    OleColor TitleBorderColor() const { return m_titleBorderColor; }
    void setTitleBorderColor(OleColor color);
    int TitleGradient() const { return m_titleGradient; }
    void setTitleGradient(int gradient);
    int TitleHeight() const { return m_titleHeight; }
    void setTitleHeight(int twips);
    int TitleFontsize() const;
    void setTitleFontsize(float points);
    bool TitleFontBold() const { return m_titleFontBold; }
    void setTitleFontBold(bool on);
    bool TitleFontItalic() const { return m_titleFontItalic; }
    void setTitleFontItalic(bool on);
    bool TitleFontUnderline() const { return m_titleFontUnderline; }
    void setTitleFontUnderline(bool on);
    int UseIcon() const { return m_useIcon; }
    void setUseIcon(int use);
    int OpenOn() const { return m_openOn; }
    void setOpenOn(int openOn);
    QString Title() const { return m_title; }
    void setTitle(const QString &title);
    int TitleAlign() const { return m_titleAlign; }
    // 0 left, 1 right, 2 centre; any other value throws ControlError(380) and changes nothing.
    void setTitleAlign(int alignment);
    int TitleAppearance() const { return m_titleAppearance; }
    void setTitleAppearance(int appearance);
    int TitleBorder() const { return m_titleBorder; }
    // Kept as a 16-bit value: beyond it, ControlError(6) and nothing changes.
    void setTitleBorder(int border);
    OleColor TitleBackColor() const { return m_titleBackColor; }
    void setTitleBackColor(OleColor color);
    OleColor TitleEndColor() const { return m_titleEndColor; }
    void setTitleEndColor(OleColor color);
    OleColor TitleForeColor() const { return m_titleForeColor; }
    void setTitleForeColor(OleColor color);
    OleColor DDBackColor() const { return m_backColor; }
    void setDDBackColor(OleColor color);

    void InitProperties() override;
    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

    // The title label's caption (the title with the spaces of its alignment) and place.
    QString labelCaption() const;
    QRect labelRect() const;
    DropDownPanelLook look() const;
    const QImage &image() const { return m_image; }
    bool isPolling() const { return m_timer.isActive(); }

signals:
    void BeforeExpand();
    void AfterCollapse();
    // Declared for hosts; nothing raises it.
    void Hover();
    void PropertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // One tick of the pointer poll (tests call it with a scripted cursor source).
    void pollPointer();
    // The pointer at `pos`, pixels of the inner area.
    void pointerMoved(const QPoint &pos);

private:
    int borderWidth() const;
    QSize innerSize() const;
    QFont labelFont() const;
    int labelHeight() const;
    void titleClicked();
    // Puts a form control inside the panel at its Left and Top from the inner corner.
    void placeChild(QWidget *child) const;
    void placeChildren();
    void updateFrameCover();
    void changed(const char *name, bool redraw);

    QString m_title;
    int m_titleHeight = 0;
    int m_expandedHeight = 0;
    bool m_collapsed = false;
    qint16 m_titleBorder = 0;
    OleColor m_titleBackColor = 0;
    OleColor m_titleEndColor = 0;
    OleColor m_titleBorderColor = 0;
    int m_titleGradient = 0;
    int m_openOn = 0;
    int m_useIcon = 0;
    int m_hoverTime = 0;

    // The surface's and the label's own settings, as designed.
    int m_borderStyle = 1;
    int m_appearance = 1;
    OleColor m_backColor = 0x8000000Fu;
    int m_titleAlign = 0;
    int m_titleAppearance = 0;
    OleColor m_titleForeColor = 0x80000007u;
    float m_titleFontSize = 8.25f;
    bool m_titleFontBold = true;
    bool m_titleFontItalic = false;
    bool m_titleFontUnderline = false;

    bool m_labelPressed = false;
    // Draws the frame over the controls inside the panel; takes no mouse input.
    QWidget *m_frameCover = nullptr;
    QTimer m_timer;
    QImage m_image;
};
