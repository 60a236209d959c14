/*
 * Checks the screen helpers: the twip position that centres a form on a screen, the screen size
 * against the primary screen, and that centring a real widget moves its frame without resizing it.
 */
#include "common/screen.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The expected values imply 15 twips per pixel: 1024 × 15 = 15360 and (15360 − 6000) / 2 = 4680; a
// form taller than the screen gets a negative top, and an odd difference keeps its half twip.
TEST(Screen, CentredPositionInTwips)
{
    const struct
    {
        const char *name;
        QSize screen;
        QSizeF form;
        QPointF expected;
    } rows[] = {
        {"form smaller than the screen", {1024, 768}, {6000, 4500}, {4680, 3510}},
        {"form taller than the screen", {1024, 768}, {6000, 13520}, {4680, -1000}},
        {"odd difference keeps its half twip", {1024, 768}, {6001, 4500}, {4679.5, 3510}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(centeredPosition(row.screen, row.form), row.expected);
    }
}

TEST(Screen, ScreenSizeIsThePrimaryScreen)
{
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(Get_Screen_Size(), QPoint(size.width(), size.height()));
}

TEST(Screen, CenterFormMovesTheWindow)
{
    QWidget form;
    form.resize(400, 300);
    Center_Form(form);
    const QPoint screen = Get_Screen_Size();
    const QSize outer = form.frameGeometry().size();
    EXPECT_EQ(form.frameGeometry().topLeft(),
              QPoint((screen.x() - outer.width()) / 2, (screen.y() - outer.height()) / 2));
    EXPECT_EQ(form.size(), QSize(400, 300));
}

} // namespace
