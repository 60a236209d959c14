/*
 * Tests the property page for PageTabs inside a PropertyPageFrame. The fixture places two
 * initialised strips on a form in design mode, attaches the page and selects both strips. The page
 * fills its fields from the first strip: count, active tab, and the caption at the scroll bar's
 * index. Edits set Changed, and frame.apply writes them to the first strip only. The tests check
 * how the fields fill, that captions edited at several indexes survive scrolling, that ActiveTab
 * is applied before the count, and that bad input gives an error code and leaves the strip
 * untouched.
 */
#include "controls/buttons/page_tabs.h"
#include "controls/buttons/page_tabs_property_page.h"
#include "platform/forms/ambient.h"
#include "platform/forms/property_bag.h"
#include "platform/propertypage/property_page_frame.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>

namespace {

// Two tab strips on a form in design mode, the first of them selected in the designer's frame
// with the tab strip's page.
class PageTabsPropertyPageTest : public ::testing::Test
{
protected:
    // Design mode is set before the strips exist. Each strip is owned by the form, and the frame
    // gets the page and the two-strip selection last.
    void SetUp() override
    {
        setDesignMode(&form, true);
        for (PageTabs *&tabs : strips) {
            tabs = new PageTabs(&form);
            tabs->InitProperties();
            tabs->resize(260, 60);
        }
        page = new PageTabsPropertyPage;
        frame.setPage(page);
        frame.setSelectedControls({strips[0], strips[1]});
    }

    QWidget form;
    PageTabs *strips[2] = {};
    PropertyPageFrame frame;
    PageTabsPropertyPage *page = nullptr;
};

// Reselecting after the first strip changes refills the fields from it and ignores the second
// strip's count. A fresh fill leaves Changed false.
TEST_F(PageTabsPropertyPageTest, SelectionFillsTheFieldsFromTheFirstStripUnchanged)
{
    strips[0]->setNumberOfTabs(6);
    strips[0]->setActiveTab(4);
    strips[1]->setNumberOfTabs(2);
    frame.setSelectedControls({strips[0], strips[1]});
    EXPECT_EQ(page->txtNumberOfTabs()->text(), QStringLiteral("6"));
    EXPECT_EQ(page->txtActiveTab()->text(), QStringLiteral("4"));
    EXPECT_EQ(page->txtIndex()->text(), QStringLiteral("0"));
    EXPECT_EQ(page->txtCaption()->text(), QStringLiteral("Tab0"));
    EXPECT_FALSE(page->Changed());
}

// Scrolling fills the caption for that index, as with "Tab3" at 3. A caption edited at an index is
// kept while scrolling away and back, and apply writes every edited caption.
TEST_F(PageTabsPropertyPageTest, ScrollingRefillsTheCaptionAndKeepsAnEditedOne)
{
    page->HScroll1()->setValue(3);
    EXPECT_EQ(page->txtIndex()->text(), QStringLiteral("3"));
    EXPECT_EQ(page->txtCaption()->text(), QStringLiteral("Tab3"));
    EXPECT_FALSE(page->Changed());

    page->txtCaption()->setText(QStringLiteral("Spread"));
    EXPECT_TRUE(page->Changed());
    page->HScroll1()->setValue(1);
    EXPECT_EQ(page->txtCaption()->text(), QStringLiteral("Tab1"));
    page->txtCaption()->setText(QStringLiteral("Medians"));
    page->HScroll1()->setValue(3);
    EXPECT_EQ(page->txtCaption()->text(), QStringLiteral("Spread"));

    ASSERT_TRUE(frame.apply());
    EXPECT_EQ(strips[0]->Caption(1), QStringLiteral("Medians"));
    EXPECT_EQ(strips[0]->Caption(3), QStringLiteral("Spread"));
    EXPECT_FALSE(page->Changed());
}

// ActiveTab is applied before NumberOfTabs. A count not above the active index resets the active
// tab to 0, and "2.5" rounds to even, giving 2.
TEST_F(PageTabsPropertyPageTest, ApplySetsActiveTabBeforeTheCount)
{
    struct Row
    {
        const char *name;
        int activeBefore;
        const char *active;
        const char *count;
        int activeAfter;
        int countAfter;
    };
    const Row rows[] = {
        {"lowering the count to the active index resets it", 0, "3", "3", 0, 3},
        {"lowering the count below the active index resets it", 0, "3", "2", 0, 2},
        {"a count above the active index keeps it", 0, "3", "5", 3, 5},
        {"rounded halves to even", 0, "2.5", "4", 2, 4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        strips[0]->setNumberOfTabs(4);
        strips[0]->setActiveTab(row.activeBefore);
        frame.setSelectedControls({strips[0], strips[1]});
        std::vector<std::pair<QString, int>> events;
        // Records each property's value at the moment of its notification, to show the order and
        // the intermediate state.
        QObject::connect(strips[0], &PageTabs::PropertyChanged, [&](const QString &name) {
            events.emplace_back(name, name == "ActiveTab" ? strips[0]->ActiveTab()
                                                          : strips[0]->NumberOfTabs());
        });
        page->txtActiveTab()->setText(QString::fromLatin1(row.active));
        page->txtNumberOfTabs()->setText(QString::fromLatin1(row.count));
        ASSERT_TRUE(frame.apply());
        EXPECT_EQ(strips[0]->ActiveTab(), row.activeAfter);
        EXPECT_EQ(strips[0]->NumberOfTabs(), row.countAfter);
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[0].first, QStringLiteral("ActiveTab"));
        EXPECT_EQ(events[1].first, QStringLiteral("NumberOfTabs"));
        // The lambda captures this pass's local list by reference, so it must be disconnected
        // before the list goes out of scope.
        strips[0]->disconnect();
    }
}

// Each row sets one bad field. A non-number gives 13, a count beyond 16 bits gives 6, a value out
// of range gives 380, and a caption index beyond the strip's fields gives 381. Apply fails,
// Changed stays set, and the strip's saved settings are unchanged.
TEST_F(PageTabsPropertyPageTest, InvalidInputAppliesNothing)
{
    struct Row
    {
        const char *name;
        const char *active;
        const char *count;
        const char *caption;
        int scrollTo;
        int error;
    };
    const Row rows[] = {
        {"active tab no number", "x", "4", "Means", 0, 13},
        {"count no number", "1", "four", "Means", 0, 13},
        {"count beyond 16 bits", "1", "70000", "Means", 0, 6},
        {"active tab beyond the current count", "5", "6", "Means", 0, 380},
        {"count 0", "0", "0", "Means", 0, 380},
        {"count 11", "0", "11", "Means", 0, 380},
        {"caption beyond the strip's fields", "1", "4", "Means", 9, 381},
        {"active tab out of range is found before a count that is no number", "7", "four", "Means",
         0, 380},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Resets the strip so each row starts from the same nine-field caption setting.
        strips[0]->InitProperties();
        // Nine fields: index 9 is beyond them.
        PropertyBag nine;
        nine.WriteProperty(QStringLiteral("Caption"), QStringLiteral("A|B|C|D|E|F|G|H|I|"));
        strips[0]->ReadProperties(nine);
        frame.setSelectedControls({strips[0], strips[1]});
        PropertyBag before;
        strips[0]->WriteProperties(before);

        page->HScroll1()->setValue(row.scrollTo);
        page->txtActiveTab()->setText(QString::fromLatin1(row.active));
        page->txtNumberOfTabs()->setText(QString::fromLatin1(row.count));
        page->txtCaption()->setText(QString::fromLatin1(row.caption));
        int error = 0;
        EXPECT_FALSE(frame.apply(&error));
        EXPECT_EQ(error, row.error);
        EXPECT_TRUE(page->Changed());
        PropertyBag after;
        strips[0]->WriteProperties(after);
        EXPECT_EQ(after, before);
        // Scrolls back to index 0 so the next row starts where the others did.
        page->HScroll1()->setValue(0);
    }
}

// With two strips selected, apply changes only the first. The second's saved settings stay as they
// were.
TEST_F(PageTabsPropertyPageTest, OnlyTheFirstSelectedStripChanges)
{
    PropertyBag second;
    strips[1]->WriteProperties(second);
    page->txtActiveTab()->setText(QStringLiteral("1"));
    page->txtNumberOfTabs()->setText(QStringLiteral("2"));
    page->txtCaption()->setText(QStringLiteral("Means"));
    ASSERT_TRUE(frame.apply());
    EXPECT_EQ(strips[0]->ActiveTab(), 1);
    EXPECT_EQ(strips[0]->NumberOfTabs(), 2);
    EXPECT_EQ(strips[0]->Caption(0), QStringLiteral("Means"));
    PropertyBag after;
    strips[1]->WriteProperties(after);
    EXPECT_EQ(after, second);
}

} // namespace
