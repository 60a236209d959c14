#pragma once

#include "platform/listview/list_view_types.h"

#include <QStyledItemDelegate>

class ListViewWindow;

// Draws the list view's cells through the style, from the list view's own state: the image of
// the mode's image list, the indent, the check box, full-row or first-column selection, the
// colours, and the colours a parent sets through custom draw. It also runs label editing with
// the begin and end notifications.
class ListViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ListViewDelegate(ListViewWindow *window);

    // The parent's answer to the pre-paint stage of the paint that begins.
    void beginPaint(LResult answer);
    QColor gridColor() const;
    // The style option for the cell as it would be drawn, without custom draw.
    QStyleOptionViewItem cellOption(const QWidget *view, const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    void indent(QStyleOptionViewItem *option, const QModelIndex &index) const;

    ListViewWindow *m_window;
    LResult m_paintAnswer = CDRF_DODEFAULT;
    mutable int m_rowAnswerItem = -1;
    mutable LResult m_rowAnswer = CDRF_DODEFAULT;
};
