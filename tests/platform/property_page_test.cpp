/*
 * Tests PropertyPageFrame with a page that counts calls. The frame hands the page its selected
 * controls, leaving out any deleted since, and enables its apply button only while the page
 * reports a change. On apply it turns a ControlError thrown by the page into a false result and a
 * kept error number. The same file also tests textToInteger16 and textToInteger32, with the error
 * numbers they throw, and the scoped override of CursorSource.
 */
#include "platform/control_error.h"
#include "platform/cursor.h"
#include "platform/cursor_source.h"
#include "platform/forms/text_to_number.h"
#include "platform/propertypage/property_page.h"
#include "platform/propertypage/property_page_frame.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

// A page that writes down what the frame tells it and fails its apply when asked to.
class RecordingPage : public PropertyPage
{
public:
    int selections = 0;
    int applies = 0;
    // A nonzero value makes ApplyChanges throw a ControlError with that number after counting the
    // call.
    int failWith = 0;

    void SelectionChanged() override { ++selections; }
    void ApplyChanges() override
    {
        ++applies;
        if (failWith != 0) {
            throw ControlError(failWith);
        }
    }
};

} // namespace

TEST(PropertyPageFrame, HandsThePageItsSelectionAndAppliesIt)
{
    PropertyPageFrame frame;
    auto *page = new RecordingPage;
    frame.setPage(page);
    QWidget first;
    auto second = std::make_unique<QWidget>();
    frame.setSelectedControls({&first, second.get()});
    EXPECT_EQ(page->selections, 1);
    // The controls come back in the order given, and the first is the one firstSelected returns.
    EXPECT_EQ(page->SelectedControls(), (QList<QWidget *>{&first, second.get()}));
    EXPECT_EQ(page->firstSelected<QWidget>(), &first);

    // A control deleted since is left out.
    second.reset();
    EXPECT_EQ(page->SelectedControls(), QList<QWidget *>{&first});

    // The apply button is found as the frame's first QPushButton child.
    auto *applyButton = frame.findChild<QPushButton *>();
    ASSERT_NE(applyButton, nullptr);
    EXPECT_FALSE(applyButton->isEnabled());
    page->setChanged(true);
    EXPECT_TRUE(applyButton->isEnabled());

    page->failWith = 380;
    int error = 0;
    // The thrown ControlError is caught: apply returns false, the number is written out and kept
    // as lastError, and Changed stays set so the page can be applied again.
    EXPECT_FALSE(frame.apply(&error));
    EXPECT_EQ(error, 380);
    EXPECT_EQ(frame.lastError(), 380);
    EXPECT_TRUE(page->Changed());

    page->failWith = 0;
    // A click runs apply again; this time it succeeds, clears Changed and the kept error, and
    // disables the button.
    applyButton->click();
    EXPECT_EQ(page->applies, 2);
    EXPECT_FALSE(page->Changed());
    EXPECT_FALSE(frame.lastError().has_value());
    EXPECT_FALSE(applyButton->isEnabled());
}

TEST(TextToNumber, ConvertsAsTheRuntimeAssigns)
{
    struct Row
    {
        const char *name;
        const char *text;
        int value;
        int error;
    };
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Text that is not a
    // number throws 13, and values outside -32768 to 32767 throw 6.
    const Row rows[] = {
        {"plain", "7", 7, 0},
        {"blanks around", "  12 ", 12, 0},
        {"negative", "-3", -3, 0},
        {"half rounds to even down", "2.5", 2, 0},
        {"half rounds to even up", "3.5", 4, 0},
        {"exponent", "1e2", 100, 0},
        {"hexadecimal", "&H1F", 31, 0},
        {"octal", "&O17", 15, 0},
        {"largest", "32767", 32767, 0},
        {"smallest", "-32768", -32768, 0},
        {"empty", "", 0, 13},
        {"letters", "four", 0, 13},
        {"trailing letters", "4x", 0, 13},
        {"infinity", "inf", 0, 13},
        {"not a number", "nan", 0, 13},
        {"bare hex mark", "&H", 0, 13},
        {"comma decimal", "2,5", 0, 13},
        {"too large", "32768", 0, 6},
        {"too small", "-32769", 0, 6},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A row that expects an error fails on the first check if nothing is thrown; a thrown
        // error is compared with the row's number.
        try {
            const int value = textToInteger16(QString::fromLatin1(row.text));
            EXPECT_EQ(row.error, 0);
            EXPECT_EQ(value, row.value);
        } catch (const ControlError &error) {
            EXPECT_EQ(error.number(), row.error);
        }
    }
    // 70000 is beyond 16 bits, yet it fits the 32-bit conversion.
    EXPECT_EQ(textToInteger32(QStringLiteral("70000")), 70000);
}

TEST(CursorSource, OverrideReplacesTheSourceForItsScope)
{
    QWidget widget;
    {
        ScopedCursorPosition position(QPoint(5, 6));
        // Inside this scope the cursor position is fixed and every widgetAt call returns the given
        // widget, whatever point is passed.
        CursorSource::Override source([&widget](const QPoint &) { return &widget; });
        EXPECT_EQ(CursorSource::position(), QPoint(5, 6));
        EXPECT_EQ(CursorSource::widgetAt(QPoint(0, 0)), &widget);
    }
    // Once both guards leave scope the real lookup is back, so a far-off point no longer gives the
    // widget.
    EXPECT_NE(CursorSource::widgetAt(QPoint(-10000, -10000)), &widget);
}
