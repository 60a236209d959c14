#pragma once

#include "controls/buttons/tab_strip_geometry.h"
#include "controls/buttons/tab_strip_painter.h"
#include "platform/colors.h"
#include "platform/forms/form_control.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

class PropertyBag;
class TabSurface;

// A row of 1 to 10 tabs standing on a rounded body. A press on a tab makes it the active tab,
// drawn raised and joined to the body; the others stand lower with a gradient. The strip holds
// no page content: the host draws the chosen page in its AfterTabChange handler, raised after
// every full redraw (a resize, Refresh, any property set but DisabledTabColor, a press that
// picks another tab), also when the active tab did not change.
//
// A form control ("PageTabs" in form files, see addButtonControls). The window is cut to the
// shape of the tabs and the body. A redraw asked for while AfterTabChange runs (a handler that
// sets a property or resizes the strip) runs once after the handler returns, and raises the
// event again only when ActiveTab then differs from the index the handler was given.
class PageTabs : public FormWidget<QWidget>
{
    Q_OBJECT

public:
    explicit PageTabs(QWidget *parent = nullptr);

    // Field Index of the captions. Throws ControlError(381) for an index outside 0..9 or
    // beyond the fields the caption text holds.
    QString Caption(int Index) const;
    // Replaces field Index (the separators stay); the same limits as reading.
    void setCaption(int Index, const QString &caption);
    // The whole caption text, every caption followed by "|".
    QString Captions() const { return m_captions; }

    int NumberOfTabs() const { return m_numberOfTabs; }
    // 1..10, else ControlError(380) and nothing changes. A count not above ActiveTab makes the
    // first tab active.
    void setNumberOfTabs(int count);
    int FirstTabLeft() const { return m_firstTabLeft; }
    // A 16-bit value: beyond it, ControlError(6) and nothing changes.
    void setFirstTabLeft(int left);
    int ActiveTab() const { return m_activeTab; }
    // 0..NumberOfTabs - 1, else ControlError(380) and nothing changes.
    void setActiveTab(int index);

    OleColor TabBodyColor() const { return m_colors.tabBody; }
    void setTabBodyColor(OleColor color);
    OleColor DisabledTabColor() const { return m_colors.disabledTab; }
    // Redraws the body only; the tabs take the colour at the next full redraw.
    void setDisabledTabColor(OleColor color);
    OleColor BorderDarkColor() const { return m_colors.borderDark; }
    void setBorderDarkColor(OleColor color);
    OleColor BorderLightColor() const { return m_colors.borderLight; }
    void setBorderLightColor(OleColor color);
    OleColor InactiveTabTextColor() const { return m_colors.inactiveText; }
    void setInactiveTabTextColor(OleColor color);
    OleColor ActiveTabTextColor() const { return m_colors.activeText; }
    void setActiveTabTextColor(OleColor color);
    OleColor HighlightColor1() const { return m_colors.highlight1; }
    void setHighlightColor1(OleColor color);
    OleColor HighlightColor2() const { return m_colors.highlight2; }
    void setHighlightColor2(OleColor color);
    OleColor HighlightColor3() const { return m_colors.highlight3; }
    void setHighlightColor3(OleColor color);
    OleColor HighlightColor4() const { return m_colors.highlight4; }
    void setHighlightColor4(OleColor color);
    OleColor ControlBackcolor() const { return m_colors.controlBack; }
    void setControlBackcolor(OleColor color);

    QWidget *hWnd() { return this; }
    void Refresh();

    void InitProperties() override;
    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

    // The row of tabs as last drawn, the window shape, and the three surfaces' images.
    const TabRow &tabRow() const { return m_row; }
    const QRegion &windowRegion() const { return m_region; }
    const QImage &bodyImage() const { return m_image; }
    // The whole control as it shows: body, strip and active tab, outside the shape in
    // `outside`.
    QImage composedImage(QColor outside = Qt::transparent) const;
    QRect stripGeometry() const;
    QRect highlightGeometry() const;

    static constexpr int StripLeft = 3;
    static constexpr int StripTop = 2;
    static constexpr int StripHeight = 17;

signals:
    // The active tab's index, a copy: writing it changes nothing.
    void AfterTabChange(short Index);
    void PropertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void stripPressed(QMouseEvent *event);
    // Redraws everything and raises AfterTabChange (or defers both while the event runs).
    void DrawTabs();
    void drawAll();
    void DrawBody();
    void ShowActiveTab();
    void raiseAfterTabChange();
    TabRow measure() const;
    TabStripColors resolvedColors() const;
    bool markChanged(const char *name);
    void setColor(OleColor &field, OleColor color, const char *name);

    QString m_captions;
    int m_numberOfTabs = 4;
    int m_firstTabLeft = 2;
    int m_activeTab = 0;
    TabStripColors m_colors;
    TabRow m_row;
    QRegion m_region;
    QImage m_image;
    TabSurface *m_strip = nullptr;
    TabSurface *m_highlight = nullptr;
    bool m_inEvent = false;
    bool m_redrawPending = false;
};
