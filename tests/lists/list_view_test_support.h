#pragma once

#include "controls/lists/list_view_ctl.h"
#include "platform/colors.h"
#include "platform/control_error.h"
#include "platform/forms/std_font.h"
#include "platform/listview/list_view_window.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QWidget>

#include <functional>
#include <memory>

// A host form with one list-view control, hidden unless shown.
struct ListViewHost
{
    std::unique_ptr<QWidget> form;
    ListViewCtl *view = nullptr;

    QAbstractItemView *items() const { return view->listView()->activeView(); }
};

inline ListViewHost makeListView(int width = 520, int height = 220)
{
    ListViewHost host;
    host.form = std::make_unique<QWidget>();
    host.form->resize(width + 40, height + 40);
    host.view = new ListViewCtl(host.form.get());
    host.view->setGeometry(20, 20, width, height);
    return host;
}

// The main window's rank table set-up: the columns, styles and 12-point font it asks for.
inline void setUpRankTable(ListViewCtl &view)
{
    view.Initialize();
    view.InitializeImageListSmall();
    view.InitializeImageListLarge();
    view.InitializeImageListHeader();
    const struct
    {
        const char *text;
        int width;
    } columns[] = {{"Visual(x)", 80}, {"Rank (Rx)", 85}, {"Audio(y)", 80},
                   {"Rank (Ry)", 85}, {"d (Rx-Ry)", 85}, {"d^2", 75}};
    for (int column = 0; column < 6; ++column) {
        view.ColumnAdd(column, QString::fromLatin1(columns[column].text), columns[column].width, 0);
    }
    view.setRaiseSubItemPrePaint(true);
    view.setBackColor(rgbColor(255, 255, 225));
    view.setBorderStyle(0);
    view.setViewMode(1);
    view.setCheckBoxes(false);
    view.setGridLines(false);
    view.setFullRowSelect(true);
    view.setHeaderFlat(true);
    view.setMultiSelect(false);
    view.Font()->setSize(12);
}

// The rank table's fill: each row goes in at the top, then its five other cells.
inline void fillRankRows(ListViewCtl &view, const std::vector<std::array<const char *, 6>> &rows)
{
    view.Clear();
    for (const auto &row : rows) {
        view.ItemAdd(0, QString::fromLatin1(row[0]), 0, 0);
        for (int column = 1; column < 6; ++column) {
            view.SubItemSet(0, column, QString::fromLatin1(row[column]), 0);
        }
    }
}

// The error number `action` raises, 0 when it raises none.
inline int listViewErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ControlError &error) {
        return error.number();
    }
    return 0;
}
