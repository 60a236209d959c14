#pragma once

#include "controls/lists/owner_list.h"
#include "platform/control_error.h"
#include "platform/fonts.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QWidget>

#include <functional>
#include <memory>

// A host form for one list box, with a fixed font, so rows have a known height.
struct ListHost
{
    std::unique_ptr<QWidget> form;
    OwnerList *list = nullptr;

    int rowHeight() const { return list->rowHeight(); }
};

inline QFont testFont()
{
    return fontFromHeight(QStringLiteral("Arial"), 16);
}

// A list `rows` rows high and `width` pixels wide holding `items` ("item 0", "item 1", ...);
// hidden unless `show`.
inline ListHost makeList(int items, int rows = 6, int width = 120, bool show = false)
{
    ListHost host;
    host.form = std::make_unique<QWidget>();
    host.form->setFont(testFont());
    host.form->resize(width + 40, 400);
    host.list = new OwnerList(host.form.get());
    host.list->setName(QStringLiteral("clTest"));
    const int rowHeight = QFontMetrics(testFont()).height();
    host.list->setGeometry(10, 10, width, rows * rowHeight);
    for (int i = 0; i < items; ++i) {
        host.list->AddItem(QStringLiteral("item %1").arg(i));
    }
    if (show) {
        host.form->show();
    }
    return host;
}

// The error number `action` raises, 0 when it raises none.
inline int errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ControlError &error) {
        return error.number();
    }
    return 0;
}

// The indexes whose selection flag is set.
inline std::vector<int> selectedIndexes(const OwnerList &list)
{
    std::vector<int> result;
    for (int i = 0; i < list.ListCount(); ++i) {
        if (list.ItemSelected(i)) {
            result.push_back(i);
        }
    }
    return result;
}

// Counts of every event of one list.
struct EventSpies
{
    explicit EventSpies(OwnerList *list)
        : click(list, &OwnerList::Click)
        , dblClick(list, &OwnerList::DblClick)
        , listIndexChange(list, &OwnerList::ListIndexChange)
        , scroll(list, &OwnerList::Scroll)
        , topIndexChange(list, &OwnerList::TopIndexChange)
        , mouseDown(list, &OwnerList::MouseDown)
        , mouseUp(list, &OwnerList::MouseUp)
        , keyDown(list, &OwnerList::KeyDown)
    {}
    QSignalSpy click;
    QSignalSpy dblClick;
    QSignalSpy listIndexChange;
    QSignalSpy scroll;
    QSignalSpy topIndexChange;
    QSignalSpy mouseDown;
    QSignalSpy mouseUp;
    QSignalSpy keyDown;
};
