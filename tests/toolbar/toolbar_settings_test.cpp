/*
 * Tests for how the toolbar stores and restores its settings through a PropertyBag. They cover the
 * defaults of a freshly placed toolbar, which keys are written and in what order, full round
 * trips, and rejection of unusable stored values. Further cases cover icons naming compiled-in
 * resources, how stored states and flags behave once the toolbar runs, loading through the form
 * loader, and the message shown when termination fails. LoadedToolbar reads a bag into a toolbar
 * on a shown host and clicks buttons at their computed centres.
 */
#include "toolbar_test_support.h"

#include "controls/toolbar/toolbar_controls.h"
#include "controls/toolbar/toolbar_surface.h"
#include "platform/control_error.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/fonts.h"
#include "platform/forms/ambient.h"
#include "platform/forms/form_loader.h"
#include "platform/forms/property_bag.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// A toolbar on a shown host, its settings read from `bag` at run time.
class LoadedToolbar : public ::testing::Test
{
protected:
    // The bag is read before the width is set, so RequiredWidth reflects the loaded buttons. The
    // window must be exposed before the clicks that follow are sent.
    void load(const PropertyBag &bag)
    {
        host.resize(500, 100);
        toolbar = new ThemedToolbar(&host);
        toolbar->ReadProperties(bag);
        // The host gives a loaded toolbar its stored size: here the size its buttons need.
        toolbar->setWidth(float(toolbar->RequiredWidth()));
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    void click(int index)
    {
        // The centre comes from the button's layout in strip pixels. For example, Left 2 and Width
        // 24 give x = 14.
        const ToolbarButton &b = toolbar->button(index);
        const QPoint at(b.Left + b.Width / 2, b.Top + b.RHeight / 2);
        // Two moves, so the pointer moves whatever the last test left it on.
        QTest::mouseMove(toolbar->strip(), at + QPoint(1, 0));
        QTest::mouseMove(toolbar->strip(), at);
        QTest::mouseClick(toolbar->strip(), Qt::LeftButton, {}, at);
    }

    QWidget host;
    ThemedToolbar *toolbar = nullptr;
};

// The bag holds a single check-style button with the given value and state; every other key keeps
// its default.
PropertyBag oneCheckButton(bool value, int state)
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("ButtonCount"), 1);
    bag.WriteProperty(QStringLiteral("BtnStyle1"), BtnStyleCheck);
    bag.WriteProperty(QStringLiteral("BtnValue1"), value);
    bag.WriteProperty(QStringLiteral("BtnState1"), state);
    return bag;
}

// Nothing sets a menu title before the bag is written, so the reloaded toolbar shows no colour
// menu, although the freshly placed one reports ShowMenuColor() true.
TEST(ToolbarSettings, FreshlyPlacedToolbarAndItsReloadWithoutATitle)
{
    QWidget host;
    setDesignMode(&host, true);
    auto *toolbar = new ThemedToolbar(&host);
    toolbar->InitProperties();
    EXPECT_EQ(toolbar->Width(), 400.0f);
    EXPECT_EQ(toolbar->Height(), 435.0f);
    EXPECT_EQ(toolbar->ButtonCount(), 0);
    EXPECT_EQ(toolbar->ThemeColor(), 5);
    EXPECT_TRUE(toolbar->ShowMenuColor());
    PropertyBag bag;
    toolbar->WriteProperties(bag);
    auto *reloaded = new ThemedToolbar(&host);
    reloaded->ReadProperties(bag);
    EXPECT_FALSE(reloaded->ShowMenuColor());
}

// A default-constructed toolbar with one AddButton() writes only seven keys, in this order. The
// button sits at 2,2 and is 24 by 24 pixels.
TEST(ToolbarSettings, OneDefaultButtonStoresOnlyWhatDiffersFromItsDefaults)
{
    ThemedToolbar toolbar;
    toolbar.AddButton();
    PropertyBag bag;
    toolbar.WriteProperties(bag);
    const QStringList expected{QStringLiteral("BackColor"), QStringLiteral("ButtonCount"),
                               QStringLiteral("BtnFont1"),  QStringLiteral("BtnLeft1"),
                               QStringLiteral("BtnTop1"),   QStringLiteral("BtnWidth1"),
                               QStringLiteral("BtnHeight1")};
    EXPECT_EQ(bag.keys(), expected);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("BtnLeft1")).toInt(), 2);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("BtnTop1")).toInt(), 2);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("BtnWidth1")).toInt(), 24);
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("BtnHeight1")).toInt(), 24);
}

// The first nine keys are toolbar-wide, with ButtonCount followed by the set menu items and then
// the title. The button keys start at index 9 with BtnCaption1, and BtnHeight1 comes before
// BtnUseMaskColor1.
TEST(ToolbarSettings, EverySettingRoundTripsInItsOrder)
{
    QWidget host;
    setDesignMode(&host, true);
    auto *toolbar = new ThemedToolbar(&host);
    toolbar->AddButton(0, QStringLiteral("&Go"), QStringLiteral("go"),
                       squareBitmap(24, Qt::green, Qt::red), 24, 2, QStringLiteral("Tip"),
                       rgbColor(1, 2, 3), fontFromPoints(QStringLiteral("Arial"), 10, true), 2, 4,
                       false, rgbColor(0, 255, 0));
    toolbar->AddButton(1);
    toolbar->setBtnValue(1, true);
    toolbar->setThemeColor(3);
    toolbar->setNoMoveBar(true);
    toolbar->setReverseGradient(true);
    toolbar->setMenuLanguage(1);
    toolbar->setCMenuItemTitle(QStringLiteral("Theme"));
    toolbar->setCMenuItem1(QStringLiteral("Blue"));
    toolbar->setCMenuItem6(QStringLiteral("Auto"));
    toolbar->setBackColor(rgbColor(128, 128, 128));
    PropertyBag saved;
    toolbar->WriteProperties(saved);
    const QStringList head = saved.keys().mid(0, 9);
    const QStringList expectedHead{
        QStringLiteral("BackColor"),     QStringLiteral("ThemeColor"),
        QStringLiteral("NoMoveBar"),     QStringLiteral("ReverseGradient"),
        QStringLiteral("MenuLanguage"),  QStringLiteral("ButtonCount"),
        QStringLiteral("cMenuItem1"),    QStringLiteral("cMenuItem6"),
        QStringLiteral("cMenuItemTitle")};
    EXPECT_EQ(head, expectedHead);
    EXPECT_EQ(saved.keys().indexOf(QStringLiteral("BtnCaption1")), 9);
    EXPECT_LT(saved.keys().indexOf(QStringLiteral("BtnHeight1")),
              saved.keys().indexOf(QStringLiteral("BtnUseMaskColor1")));

    // Width is not among the keys written in the previous test, so it is copied across by hand
    // before reading. Writing the reload again must then reproduce every key and value in the same
    // order.
    auto *reloaded = new ThemedToolbar(&host);
    reloaded->setWidth(toolbar->Width());
    reloaded->ReadProperties(saved);
    PropertyBag again;
    reloaded->WriteProperties(again);
    EXPECT_EQ(again.keys(), saved.keys());
    for (const QString &key : saved.keys()) {
        EXPECT_EQ(again.ReadProperty(key), saved.ReadProperty(key)) << key.toStdString();
    }
    EXPECT_EQ(reloaded->BtnCaption(1), QStringLiteral("&Go"));
    EXPECT_EQ(reloaded->BtnFont(1)->bold(), true);
    EXPECT_EQ(reloaded->BtnIcon(1).type, PictureType::Bitmap);
    // For a 24-pixel squareBitmap the red square covers 6 to 17, so pixel (12,12) is red.
    EXPECT_EQ(reloaded->BtnIcon(1).image.pixel(12, 12), QColor(Qt::red).rgb());
    EXPECT_TRUE(reloaded->ShowMenuColor());
}

// A text theme colour, a count of 99999 and a text NoMoveBar each leave their default: 5, 0 and
// false.
TEST(ToolbarSettings, UnusableStoredValuesKeepTheirDefaults)
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("ThemeColor"), QStringLiteral("dark"));
    bag.WriteProperty(QStringLiteral("ButtonCount"), 99999);
    bag.WriteProperty(QStringLiteral("NoMoveBar"), QStringLiteral("perhaps"));
    ThemedToolbar toolbar;
    toolbar.ReadProperties(bag);
    EXPECT_EQ(toolbar.ThemeColor(), 5);
    EXPECT_EQ(toolbar.ButtonCount(), 0);
    EXPECT_FALSE(toolbar.NoMoveBar());

    // The second bag is read into the same toolbar. A count of 2 is accepted, while the
    // out-of-range icon size and state fall back to 16 and 0. The text icon, the numeric font and
    // a resource path outside the compiled-in pictures all leave their fields empty.
    PropertyBag buttons;
    buttons.WriteProperty(QStringLiteral("ButtonCount"), 2);
    buttons.WriteProperty(QStringLiteral("BtnIconSize1"), 1e9);
    buttons.WriteProperty(QStringLiteral("BtnState1"), 17);
    buttons.WriteProperty(QStringLiteral("BtnIcon2"), QStringLiteral("not a picture"));
    buttons.WriteProperty(QStringLiteral("BtnFont2"), 12);
    buttons.WriteProperty(
        QStringLiteral("BtnIcon1"),
        QVariantMap{{QStringLiteral("kind"), QStringLiteral("icon")},
                    {QStringLiteral("resource"), QStringLiteral("/etc/hostname")}});
    toolbar.ReadProperties(buttons);
    EXPECT_TRUE(toolbar.BtnIcon(1).isNull()); // only compiled-in pictures are named
    ASSERT_EQ(toolbar.ButtonCount(), 2);
    EXPECT_EQ(toolbar.BtnIconSize(1), 16);
    EXPECT_EQ(toolbar.btnState(1), 0);
    EXPECT_TRUE(toolbar.BtnIcon(2).isNull());
    EXPECT_FALSE(toolbar.BtnFont(2).has_value());
}

// A ":/" resource path loads as an Icon picture 16 pixels wide and also produces the button's
// display icon.
TEST(ToolbarSettings, StoredIconMayNameACompiledInPicture)
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("ButtonCount"), 1);
    bag.WriteProperty(
        QStringLiteral("BtnIcon1"),
        QVariantMap{{QStringLiteral("kind"), QStringLiteral("icon")},
                    {QStringLiteral("resource"), QStringLiteral(":/res/icons/app16.png")}});
    ThemedToolbar toolbar;
    toolbar.ReadProperties(bag);
    EXPECT_EQ(toolbar.BtnIcon(1).type, PictureType::Icon);
    EXPECT_EQ(toolbar.BtnIcon(1).width(), 16);
    EXPECT_FALSE(toolbar.view(1).DisplayIcon.isNull());
}

// Stored state 5 makes the button draw disabled and ignore clicks. BtnEnabled() still reports
// true.
TEST_F(LoadedToolbar, StoredDisabledStateWinsOverStoredEnabledFlag)
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("ButtonCount"), 1);
    bag.WriteProperty(QStringLiteral("BtnState1"), 5);
    load(bag);
    QSignalSpy clicks(toolbar, &ThemedToolbar::ButtonClick);
    click(1);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(toolbar->BtnEnabled(1));
    EXPECT_EQ(toolbar->view(1).DrawnState, BtnDisabled);
}

// A stored down state with value true draws the button down. The next click releases it.
TEST_F(LoadedToolbar, CheckButtonStoredDownIsDownAndReleasesOnTheNextClick)
{
    load(oneCheckButton(true, BtnDown));
    EXPECT_EQ(toolbar->view(1).DrawnState, BtnDown);
    click(1);
    EXPECT_FALSE(toolbar->BtnValue(1));
}

// Value true with a normal state draws the button up and clears ValueCopy, so the next click sets
// the value and draws it down.
TEST_F(LoadedToolbar, CheckButtonStoredUpWithAValueIsDrawnUpAndGoesDown)
{
    load(oneCheckButton(true, BtnNormal));
    // Painting it up dropped its down flag.
    EXPECT_FALSE(toolbar->view(1).ValueCopy);
    click(1);
    EXPECT_TRUE(toolbar->BtnValue(1));
    EXPECT_EQ(toolbar->view(1).DrawnState, BtnDown);
}

// A stored Enabled false is only reported by Enabled(); the button still raises ButtonClick when
// clicked.
TEST_F(LoadedToolbar, StoredDisabledToolbarIsAFlagOnly)
{
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("Enabled"), false);
    bag.WriteProperty(QStringLiteral("ButtonCount"), 1);
    load(bag);
    EXPECT_FALSE(toolbar->Enabled());
    QSignalSpy clicks(toolbar, &ThemedToolbar::ButtonClick);
    click(1);
    EXPECT_EQ(clicks.count(), 1);
}

// The form gives size in twips and properties by name. Enabled false is kept as a flag while the
// widget stays enabled. The palette follows theme 3, the pop-up exists, and adding the nine
// entries leaves the stored 4755 by 675 size unchanged.
TEST(ToolbarSettings, MainWindowsStoredInstanceLoadsFromAFormFile)
{
    FormControlRegistry registry = FormControlRegistry::standard();
    addToolbarControls(registry);
    const QByteArray form = R"({"controls": [{"type": "ThemedToolbar", "name": "ThemedToolbar1",
        "left": 0, "top": 0, "width": 4755, "height": 675,
        "properties": {"BackColor": 8421504, "ThemeColor": 3, "NoMoveBar": true,
                       "Enabled": false}}]})";
    QWidget host;
    const auto controls = FormLoader(registry).load(form, &host);
    ASSERT_TRUE(controls);
    auto *toolbar = controls->control<ThemedToolbar>(QStringLiteral("ThemedToolbar1"));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->ThemeColor(), 3);
    EXPECT_TRUE(toolbar->NoMoveBar());
    EXPECT_FALSE(toolbar->Enabled());
    EXPECT_TRUE(toolbar->isEnabled());
    EXPECT_FALSE(toolbar->ShowMenuColor());
    EXPECT_NE(toolbar->popup(), nullptr);
    EXPECT_EQ(toolbar->palette(), themePalette(3, false));
    addMainWindowEntries(*toolbar);
    EXPECT_EQ(toolbar->Width(), 4755.0f);
    EXPECT_EQ(toolbar->Height(), 675.0f);
}

// A check that throws error 9 is silent. Error 5 gives one critical message built as "Error
// <description>" and "Error number <n>" on two lines.
TEST(ToolbarSettings, DestructionReportsOnlyUnexpectedErrors)
{
    ScriptedDialogs dialogs;
    ScopedDialogs scope(dialogs);
    {
        ThemedToolbar quiet;
        quiet.setTerminateCheck([] { throw ControlError(9); });
    }
    EXPECT_TRUE(dialogs.messages().empty());
    {
        ThemedToolbar failing;
        failing.setTerminateCheck([] { throw ControlError(5, QStringLiteral("Bad call")); });
    }
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Error Terminating Toolbar Control"));
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Error Bad call\nError number 5"));
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Critical);
}

} // namespace
