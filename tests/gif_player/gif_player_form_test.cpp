/*
 * Loads a GifPlayer from a JSON form description through FormLoader, using the standard registry
 * with the GifPlayer controls added. It then checks three things: the control as placed, a
 * run-time copy made by the control array's Load, and how hiding the host interacts with the
 * player's own Visible and Action. RowForm builds the host and keeps the loaded controls. row and
 * animal return null when the load failed, so the tests can assert instead of crashing.
 */
#include "controls/gif_player/gif_player.h"
#include "controls/gif_player/gif_player_controls.h"
#include "platform/forms/form_loader.h"
#include "tests/gif_player/gif_test_data.h"
#include "tests/support/wait_until.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A host with one row of animals: element 0 of "Row" carries the GIF, a Tag and a stretch.
struct RowForm
{
    QWidget host;
    std::optional<FormControls> controls;

    RowForm()
    {
        host.resize(400, 300);
        // The GIF goes into the form as Base64 text under the base64 key of the GIF property.
        const QByteArray gif = readFixture(QStringLiteral("three_frames_disposal1.gif")).toBase64();
        // Position and size are in twips. At 15 twips per pixel, 1650.5, 525, 1350 and 4830 become
        // the pixel rectangle (110, 35, 90, 322), with 1650.5 / 15 = 110.03 giving 110.
        const QJsonObject element{
            {QStringLiteral("type"), QStringLiteral("GifPlayer")},
            {QStringLiteral("name"), QStringLiteral("Row")},
            {QStringLiteral("index"), 0},
            {QStringLiteral("left"), 1650.5},
            {QStringLiteral("top"), 525},
            {QStringLiteral("width"), 1350},
            {QStringLiteral("height"), 4830},
            {QStringLiteral("properties"),
             QJsonObject{{QStringLiteral("GIF"),
                          QJsonObject{{QStringLiteral("base64"), QString::fromLatin1(gif)}}},
                         {QStringLiteral("Stretch"), 3},
                         {QStringLiteral("Tag"), QStringLiteral("1")}}}};
        const QJsonObject form{{QStringLiteral("controls"), QJsonArray{element}}};
        FormControlRegistry registry = FormControlRegistry::standard();
        addGifPlayerControls(registry);
        QString error;
        // An empty result means the load failed, and error then holds the reason that the
        // expectation prints.
        controls = FormLoader(registry).load(QJsonDocument(form).toJson(), &host, &error);
        EXPECT_TRUE(controls) << error.toStdString();
    }

    ControlArray *row() const
    {
        return controls ? controls->array(QStringLiteral("Row")) : nullptr;
    }
    GifPlayer *animal(int index) const { return row() ? row()->item<GifPlayer>(index) : nullptr; }
};

TEST(GifPlayerForm, FormFilePlacesTheAnimalInTwipsWithItsSettings)
{
    RowForm form;
    GifPlayer *animal = form.animal(0);
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(animal->Name(), QStringLiteral("Row"));
    EXPECT_EQ(animal->Index(), 0);
    EXPECT_EQ(animal->Tag(), QStringLiteral("1"));
    EXPECT_EQ(animal->Left(), 1650.5f) << "read back as stored, not from pixels";
    EXPECT_EQ(animal->Height(), 4830.0f);
    EXPECT_EQ(animal->geometry(), QRect(110, 35, 90, 322));
    EXPECT_EQ(animal->Stretch(), 3);
    EXPECT_EQ(animal->FrameCount(), 3);
    EXPECT_TRUE(animal->Visible());
}

TEST(GifPlayerForm, RunTimeLoadCopiesElementZero)
{
    RowForm form;
    ASSERT_NE(form.row(), nullptr);
    std::vector<int> pressed;
    // The array-wide handler gets the element's index first, which tells the run-time copy apart
    // from element 0.
    form.row()->onEvent(&GifPlayer::MouseDown,
                        [&](int index, short, short, float, float) { pressed.push_back(index); });
    form.host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.host));

    // Load(1) makes element 1 from element 0. The test expects the same GIF, Stretch, Tag and twip
    // size, but with the new element hidden.
    form.row()->Load(1);
    GifPlayer *loaded = form.animal(1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Index(), 1);
    EXPECT_EQ(loaded->FrameCount(), 3);
    EXPECT_EQ(loaded->Stretch(), 3);
    EXPECT_EQ(loaded->Tag(), QStringLiteral("1"));
    EXPECT_EQ(loaded->Width(), 1350.0f);
    EXPECT_EQ(loaded->Top(), 525.0f);
    EXPECT_FALSE(loaded->Visible()) << "a loaded element waits to be shown";

    loaded->setLeft(3000);
    loaded->setVisible(true);
    EXPECT_TRUE(loaded->isVisible());
    QTest::mouseClick(loaded, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(pressed, std::vector<int>{1});

    // The count is polled rather than read at once, because the element may go only after Unload
    // returns.
    form.row()->Unload(1);
    EXPECT_TRUE(
        waitUntilEqual([&] { return form.row()->Count(); }, 1, "the count of the control array"));
}

TEST(GifPlayerForm, testNoRestartWhenTheContainerIsShownAgain)
{
    RowForm form;
    GifPlayer *animal = form.animal(0);
    ASSERT_NE(animal, nullptr);
    form.host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.host));
    // Action 1 means playing; hiding the control itself changes it to 2, paused.
    animal->setAction(1);
    ASSERT_EQ(animal->Action(), 1);

    // Hidden by its host: paused, and its own Visible is False.
    animal->setVisible(false);
    EXPECT_FALSE(animal->Visible());
    EXPECT_EQ(animal->Action(), 2);

    // The container hidden and shown again leaves it hidden and paused.
    form.host.hide();
    form.host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.host));
    // Visible reports the control's own setting, while isVisible also depends on whether the host
    // is shown.
    EXPECT_FALSE(animal->Visible());
    EXPECT_FALSE(animal->isVisible());
    EXPECT_EQ(animal->Action(), 2);

    // A shown animal stays Visible while its container is hidden.
    animal->setVisible(true);
    form.host.hide();
    EXPECT_TRUE(animal->Visible());
}

} // namespace
