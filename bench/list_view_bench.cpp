// The list view filled the way the rank table fills it, at the list's full size of 32,767
// rows: Clear, then each row inserted at the top with its five other cells, then the visible
// page repainted; and the same rows given in one batch. The reference appends the same rows to a
// plain QTreeWidget and repaints it, measured in the same run, so the figures read as ratios.

#include "controls/lists/list_view_ctl.h"

#include <benchmark/benchmark.h>

#include <QTreeWidget>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int RowCount = 32767;

const std::vector<std::array<QString, 6>> &rows()
{
    static const std::vector<std::array<QString, 6>> texts = [] {
        std::vector<std::array<QString, 6>> result(RowCount);
        for (int row = 0; row < RowCount; ++row) {
            for (int column = 0; column < 6; ++column) {
                result[static_cast<size_t>(row)][static_cast<size_t>(column)] =
                    QString::number((row * 7 + column * 13) % 997 / 4.0);
            }
        }
        return result;
    }();
    return texts;
}

ListViewCtl *rankTable(QWidget &form)
{
    auto *view = new ListViewCtl(&form);
    view->setGeometry(0, 0, 520, 300);
    view->Initialize();
    view->InitializeImageListSmall();
    for (int column = 0; column < 6; ++column) {
        view->ColumnAdd(column, QStringLiteral("c%1").arg(column), 80);
    }
    view->setViewMode(1);
    view->setFullRowSelect(true);
    view->setRaiseSubItemPrePaint(true);
    return view;
}

void ListViewRankTableFill(benchmark::State &state)
{
    QWidget form;
    ListViewCtl *view = rankTable(form);
    for (auto _ : state) {
        view->Clear();
        for (const auto &row : rows()) {
            view->ItemAdd(0, row[0], 0, 0);
            for (int column = 1; column < 6; ++column) {
                view->SubItemSet(0, column, row[static_cast<size_t>(column)], 0);
            }
        }
        benchmark::DoNotOptimize(view->grab());
    }
}
BENCHMARK(ListViewRankTableFill)->Unit(benchmark::kMillisecond);

// The same rows in one batch, as the program fills the rank table.
void ListViewRankTableBatch(benchmark::State &state)
{
    QWidget form;
    ListViewCtl *view = rankTable(form);
    std::vector<QStringList> texts;
    for (const auto &row : rows()) {
        texts.push_back(QStringList(row.begin(), row.end()));
    }
    for (auto _ : state) {
        view->replaceItems(texts, 0);
        benchmark::DoNotOptimize(view->grab());
    }
}
BENCHMARK(ListViewRankTableBatch)->Unit(benchmark::kMillisecond);

void ReferenceTreeWidgetAppend(benchmark::State &state)
{
    QWidget form;
    auto *tree = new QTreeWidget(&form);
    tree->setGeometry(0, 0, 520, 300);
    tree->setColumnCount(6);
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    for (auto _ : state) {
        tree->clear();
        for (const auto &row : rows()) {
            auto *item = new QTreeWidgetItem(tree);
            for (int column = 0; column < 6; ++column) {
                item->setText(column, row[static_cast<size_t>(column)]);
            }
        }
        benchmark::DoNotOptimize(tree->grab());
    }
}
BENCHMARK(ReferenceTreeWidgetAppend)->Unit(benchmark::kMillisecond);

} // namespace
