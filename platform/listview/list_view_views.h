#pragma once

#include <QHeaderView>
#include <QListView>
#include <QTreeView>

class ListViewWindow;

// What both views of the list view do alike: send their input through the list-view window as
// window messages, report clicks and double clicks to the parent, and open each paint with
// the custom-draw pre-paint stage.
class ViewInput
{
public:
    explicit ViewInput(ListViewWindow *window)
        : m_window(window)
    {}

    // Follows the item under the mouse.
    void track(QAbstractItemView *view, const QEvent *event);
    void pressed(QAbstractItemView *view, const QMouseEvent *event);
    // After the view handled a release: NM_CLICK or NM_RCLICK for a press that began here.
    void released(QAbstractItemView *view, const QMouseEvent *event);
    void doubleClicked(QAbstractItemView *view, const QMouseEvent *event);
    // Keys the list view has no use for (Qt's select-all): true when `event` is one of them.
    static bool isForeignKey(QKeyEvent *event);
    void beginPaint();

private:
    void notifyClick(QAbstractItemView *view, const QMouseEvent *event, int code);

    ListViewWindow *m_window;
    Qt::MouseButton m_pressedButton = Qt::NoButton;
};

// The report mode's header: a column's image stands right of its title.
class ListHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit ListHeaderView(QWidget *parent);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;
};

// The report mode: one row per item, a column per sub-item, the header on top.
class ReportView : public QTreeView
{
    Q_OBJECT

public:
    explicit ReportView(ListViewWindow *window);

    // The width the column's contents need.
    using QTreeView::sizeHintForColumn;
    // The height of every row (the rows are alike); 0 without rows.
    int uniformRowHeight() const;

protected:
    bool event(QEvent *event) override;
    void updateGeometries() override;
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void drawGridLines();

    ListViewWindow *m_window;
    ViewInput m_input;
};

// The icon, small-icon and list modes.
class IconView : public QListView
{
    Q_OBJECT

public:
    explicit IconView(ListViewWindow *window);

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ListViewWindow *m_window;
    ViewInput m_input;
};
