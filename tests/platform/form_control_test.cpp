/*
 * Tests the behaviour all form controls share, using Label as the control. Positions are kept in
 * twips exactly as set and placed in pixels at 15 twips per pixel, with halves rounded to even.
 * Negative sizes raise a ControlError and change nothing. The control's own Visible flag is kept
 * apart from Qt's isVisible, which also depends on the host. Free helpers turn mouse buttons and
 * modifiers into bit codes, read colours from a property bag and strip access-key ampersands from
 * captions.
 */
#include "platform/control_error.h"
#include "platform/forms/form_control.h"
#include "platform/forms/label.h"

#include <gtest/gtest.h>

#include <QWidget>

TEST(FormControl, TwipsReadBackExactlyAndPlaceAtNearestEvenPixels)
{
    QWidget host;
    Label label(&host);
    label.Move(123.4f, 7.5f, 1000.3f, 22.5f);
    // The getters return the floats given to Move, not values recomputed from the pixel geometry.
    EXPECT_EQ(label.Left(), 123.4f);
    EXPECT_EQ(label.Top(), 7.5f);
    EXPECT_EQ(label.Width(), 1000.3f);
    EXPECT_EQ(label.Height(), 22.5f);
    // 8.23 -> 8, 0.5 -> 0 (even), 66.69 -> 67, 1.5 -> 2 (even)
    EXPECT_EQ(label.geometry(), QRect(8, 0, 67, 2));
    // 37.5 twips is 2.5 pixels, which rounds to the even 2; only the left edge moves.
    label.setLeft(37.5f);
    EXPECT_EQ(label.Left(), 37.5f);
    EXPECT_EQ(label.x(), 2);
    EXPECT_EQ(label.Width(), 1000.3f) << "other values untouched";
}

TEST(FormControl, NegativeSizeIsError380)
{
    QWidget host;
    Label label(&host);
    label.Move(0, 0, 300, 300);
    // The unary + turns each captureless lambda into a plain function pointer, so all three share
    // one type and fit in one initializer list.
    for (auto set : {+[](Label &l) { l.setWidth(-1); }, +[](Label &l) { l.setHeight(-15); },
                     +[](Label &l) { l.Move(0, 0, -1, 10); }}) {
        try {
            set(label);
            ADD_FAILURE() << "no error raised";
        } catch (const ControlError &error) {
            EXPECT_EQ(error.number(), 380);
        }
    }
    // Each refused size leaves the earlier 300 by 300 in place.
    EXPECT_EQ(label.Width(), 300.0f);
    EXPECT_EQ(label.Height(), 300.0f);
}

TEST(FormControl, OwnVisibleIsKeptApartFromTheAncestors)
{
    QWidget host;
    Label shown(&host);
    Label hidden(&host);
    hidden.setVisible(false);
    EXPECT_TRUE(shown.Visible()) << "a control is visible unless told otherwise";
    EXPECT_FALSE(shown.isVisible()) << "its host is not shown yet";

    host.show();
    EXPECT_TRUE(shown.isVisible());
    EXPECT_FALSE(hidden.isVisible());
    EXPECT_FALSE(hidden.Visible());

    host.hide();
    EXPECT_TRUE(shown.Visible()) << "hiding the host leaves the control's own flag";
    EXPECT_FALSE(shown.isVisible());
    // hide() clears the control's own flag, just as setVisible(false) does.
    shown.hide();
    host.show();
    EXPECT_FALSE(shown.Visible());
    EXPECT_FALSE(shown.isVisible()) << "showing the host does not bring it back";

    // A new control takes its visibility from the shown host at once.
    Label added(&host);
    EXPECT_TRUE(added.isVisible()) << "added to a shown form, it shows at once";
}

TEST(FormControl, MouseCodes)
{
    // Buttons add as bits (left 1, right 2, middle 4), so middle with left is 5; modifiers do the
    // same with shift 1, control 2 and alt 4.
    EXPECT_EQ(buttonCode(Qt::LeftButton), 1);
    EXPECT_EQ(buttonCode(Qt::RightButton), 2);
    EXPECT_EQ(buttonCode(Qt::MiddleButton | Qt::LeftButton), 5);
    EXPECT_EQ(shiftCode(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(shiftCode(Qt::ControlModifier), 2);
    EXPECT_EQ(shiftCode(Qt::NoModifier), 0);
}

TEST(FormControl, ColourSettings)
{
    struct Row
    {
        const char *name;
        QVariant value;
        OleColor expected;
    };
    // A whole number that fits 32 bits unsigned is kept, and a negative one wraps: -2147483633 +
    // 4294967296 = 0x8000000F. Hex with &H or 0x, with or without a trailing &, is parsed; other
    // text, a fraction or a value past 32 bits gives the default 7.
    const Row rows[] = {
        {"missing", QVariant(), 7},
        {"number", 255.0, 255},
        {"system colour as unsigned", 2147483663.0, 0x8000000Fu},
        {"system colour as signed", -2147483633.0, 0x8000000Fu},
        {"hex with trailing &", QStringLiteral("&H8000000F&"), 0x8000000Fu},
        {"hex lower case", QStringLiteral("&hff00"), 0xFF00u},
        {"C hex", QStringLiteral("0x123456"), 0x123456u},
        {"text that is no colour", QStringLiteral("red"), 7},
        {"fraction", 1.5, 7},
        {"too large", 5e9, 7},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PropertyBag bag;
        if (row.value.isValid()) {
            bag.WriteProperty(QStringLiteral("BackColor"), row.value);
        }
        // Written as BackColor and read as backcolor, so the lookup ignores case.
        EXPECT_EQ(colorProperty(bag, QStringLiteral("backcolor"), 7), row.expected);
    }
}

TEST(FormControl, CaptionDisplayText)
{
    struct Row
    {
        const char *name;
        const char *caption;
        const char *shown;
    };
    // A doubled & shows one &, and a single & before a character is dropped; in a&&&b the pair
    // gives & and the third is dropped before b. A trailing & with nothing after it stays.
    const Row rows[] = {
        {"double ampersand", "Compare visual && audio", "Compare visual & audio"},
        {"access key marker dropped", "&Open", "Open"},
        {"three in a row", "a&&&b", "a&b"},
        {"trailing single stays", "end&", "end&"},
        {"empty", "", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(captionDisplayText(QString::fromUtf8(row.caption)), QString::fromUtf8(row.shown));
    }
}
