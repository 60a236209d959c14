// The drop-down panel, the check box and the tab strip as a form file places them: made by
// name, handed their settings, and answering the members the main window uses.
#include "controls/buttons/button_controls.h"
#include "controls/buttons/check_box.h"
#include "controls/buttons/drop_down_panel.h"
#include "controls/buttons/page_tabs.h"
#include "platform/forms/form_loader.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// The BackColor -2147483633 is 0x8000000F taken as a signed 32-bit value, and the test reads it
// back as 0x8000000F; 16777215 is 0xFFFFFF. The sizes are in the units that ExpandedHeight reports
// unchanged (2400).
const QByteArray SettingsForm = R"({"controls": [
  {"type": "DDFrm", "name": "DD2", "left": 120, "top": 120, "width": 1500, "height": 2400,
   "properties": {"Title": "6", "TitleHeight": 300, "TitleBackColor": 16777215, "True": true}},
  {"type": "Check", "name": "Check4", "left": 120, "top": 2700, "width": 2400, "height": 285,
   "properties": {"Value": 1, "Caption": "Compare visual && audio", "ForeColor": 0,
                  "BackColor": -2147483633}},
  {"type": "PageTabs", "name": "Tab1", "left": 120, "top": 3200, "width": 4500, "height": 3000,
   "properties": {"Caption": "Means|Medians|Spread|", "NumberOfTabs": 3}}
]})";

// The standard registry together with the button controls, so that the type names DDFrm, Check and
// PageTabs can be resolved.
FormControlRegistry buttonRegistry()
{
    FormControlRegistry registry = FormControlRegistry::standard();
    addButtonControls(registry);
    return registry;
}

} // namespace

TEST(PanelControlsForm, LoadsEachControlWithItsSettings)
{
    QWidget host;
    host.resize(400, 500);
    QString error;
    // load returns an empty optional on failure and fills error, which the assertion then prints.
    const auto form = FormLoader(buttonRegistry()).load(SettingsForm, &host, &error);
    ASSERT_TRUE(form.has_value()) << error.toStdString();

    auto *panel = form->control<DDFrm>(QStringLiteral("DD2"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Title(), QStringLiteral("6"));
    EXPECT_EQ(panel->TitleHeight(), 300);
    EXPECT_EQ(panel->TitleBackColor(), 0xFFFFFFu);
    EXPECT_EQ(panel->ExpandedHeight(), 2400);

    auto *check = form->control<Check>(QStringLiteral("Check4"));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->Value(), 1);
    // The doubled ampersand is kept as stored; it is not reduced to one.
    EXPECT_EQ(check->Caption(), QStringLiteral("Compare visual && audio"));
    EXPECT_EQ(check->BackColor(), 0x8000000Fu);

    auto *tabs = form->control<PageTabs>(QStringLiteral("Tab1"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->NumberOfTabs(), 3);
    EXPECT_EQ(tabs->Caption(1), QStringLiteral("Medians"));
}

TEST(PanelControlsForm, MainWindowMembersAnswerAtRunTime)
{
    QWidget host;
    host.resize(400, 500);
    const auto form = FormLoader(buttonRegistry()).load(SettingsForm, &host);
    ASSERT_TRUE(form.has_value());
    auto *panel = form->control<DDFrm>(QStringLiteral("DD2"));
    auto *check = form->control<Check>(QStringLiteral("Check4"));
    auto *tabs = form->control<PageTabs>(QStringLiteral("Tab1"));
    QSignalSpy changes(tabs, &PageTabs::AfterTabChange);
    QSignalSpy clicks(check, &Check::Click);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    // Shown at run time, the panel is down to its title bar (and 3-D frame).
    EXPECT_TRUE(panel->Collapsed());
    EXPECT_EQ(panel->height(), 20 + 4);
    // The expanded height 1800 becomes a height of 120 pixels, which is 1800 / 15.
    panel->setExpandedHeight(1800);
    panel->Expand();
    EXPECT_EQ(panel->height(), 120);
    panel->Collapse();
    // Collapse returns to the 24 pixels the panel had when first shown.
    EXPECT_EQ(panel->height(), 24);

    check->setValue(0);
    // A value set from code raises no Click.
    EXPECT_TRUE(clicks.isEmpty());
    // A real click at x 7 on the middle row turns 0 into 1 and raises exactly one Click.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(7, check->height() / 2));
    EXPECT_EQ(check->Value(), 1);
    EXPECT_EQ(clicks.size(), 1);

    changes.clear();
    tabs->setActiveTab(2);
    ASSERT_EQ(changes.size(), 1);
    // The event carries the new index as a short.
    EXPECT_EQ(changes.at(0).at(0).value<short>(), 2);
}
