/*
 * Loads forms from JSON text through FormLoader and checks the FormControls it gives back.
 * Controls are built by type, nested into their containers, placed with file positions scaled to
 * pixels, handed their properties, and grouped into control arrays when they carry an index.
 * Refused input must report an error and leave the host widget with no children, wherever in the
 * file the fault lies. The ControlArray tests drive events, Load and Unload on arrays taken from a
 * loaded form, and expect ControlError numbers for calls the array refuses.
 */
#include "platform/control_error.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form_loader.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer_control.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTest>

#include <vector>

namespace {

// Shared form: a frame holding a two-element Label1 array, a text box whose properties come as a
// values map with an order list, and a hidden label with font settings and a Tag. Positions are in
// file units that the loader turns into pixels.
const QByteArray panelForm = R"({
  "properties": {"Caption": "Tavvik Reaction Times"},
  "controls": [
    {"type": "Frame", "name": "pSettings", "left": 120, "top": 240, "width": 4500, "height": 3000,
     "properties": {"Caption": "Settings"},
     "controls": [
       {"type": "Label", "name": "Label1", "index": 0, "left": 1234.5, "top": 300, "width": 1800,
        "height": 255, "properties": {"Caption": "Number of Tavviks:", "BackStyle": 0}},
       {"type": "Label", "name": "Label1", "index": 1, "left": 120, "top": 900, "width": 1800,
        "height": 255, "properties": {"Caption": "Number of attempts:"}}
     ]},
    {"type": "TextBox", "name": "t1", "left": 4800, "top": 0, "width": 3000, "height": 1500,
     "properties": {"values": {"MultiLine": true, "Text": "a"}, "order": ["MultiLine", "Text"]}},
    {"type": "Label", "name": "Label5", "left": 0, "top": 0, "width": 1500, "height": 300,
     "visible": false, "properties": {"Caption": "Data Collected:", "FontName": "Tahoma",
     "FontSize": 9, "FontBold": true, "Tag": "counter"}}
  ]
})";

// Gives a widget's place in its parent's children list, which Qt keeps in stacking order with the
// lowest first; the widget must have a parent or the call dereferences null.
int stackPosition(const QWidget *widget)
{
    return static_cast<int>(
        widget->parentWidget()->children().indexOf(const_cast<QWidget *>(widget)));
}

} // namespace

TEST(FormLoader, BuildsPlacesAndHandsEachControlItsSettings)
{
    QWidget host;
    QString error;
    const std::optional<FormControls> form = FormLoader().load(panelForm, &host, &error);
    ASSERT_TRUE(form.has_value()) << error.toStdString();
    // Form properties and control names are looked up without regard to case: "caption" and
    // "psettings" find entries spelled otherwise in the file.
    EXPECT_EQ(form->formProperties().ReadProperty(QStringLiteral("caption")).toString(),
              QStringLiteral("Tavvik Reaction Times"));

    auto *frame = form->control<Frame>(QStringLiteral("psettings"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->parentWidget(), &host);
    // File units become pixels at 15 to one: left 120 gives 8, top 240 gives 16, width 4500 gives
    // 300 and height 3000 gives 200.
    EXPECT_EQ(frame->geometry(), QRect(8, 16, 300, 200));
    EXPECT_EQ(frame->Caption(), QStringLiteral("Settings"));

    ControlArray *labels = form->array(QStringLiteral("Label1"));
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->Count(), 2);
    auto *first = labels->item<Label>(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parentWidget(), frame) << "placed inside its container";
    // Left keeps the file's fractional 1234.5 in file units, not the whole-pixel position the
    // widget got.
    EXPECT_EQ(first->Left(), 1234.5f);
    EXPECT_EQ(first->Index(), 0);
    EXPECT_EQ(first->Name(), QStringLiteral("Label1"));
    EXPECT_EQ(first->Caption(), QStringLiteral("Number of Tavviks:"));
    // BackStyle 0 in the file reads back as Label::vbTransparent.
    EXPECT_EQ(first->BackStyle(), Label::vbTransparent);
    // The property bag keeps the values read from the file next to the typed accessors.
    EXPECT_EQ(first->propertyBag().ReadProperty(QStringLiteral("Caption")).toString(),
              QStringLiteral("Number of Tavviks:"));
    // Label1 names an array, so control() gives null for it; its elements are reached only through
    // array().
    EXPECT_EQ(form->control(QStringLiteral("Label1")), nullptr) << "an array is not a control";

    auto *text = form->control<TextBox>(QStringLiteral("t1"));
    ASSERT_NE(text, nullptr);
    // Both entries of the values map take effect on the text box.
    EXPECT_TRUE(text->MultiLine());
    EXPECT_EQ(text->Text(), QStringLiteral("a"));

    auto *counter = form->control<Label>(QStringLiteral("Label5"));
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->Visible());
    EXPECT_EQ(counter->Tag(), QStringLiteral("counter"));
    EXPECT_TRUE(counter->font().bold());
    // FontSize 9 is expected as a 12-pixel font, which is 9 × 96 / 72.
    EXPECT_EQ(counter->font().pixelSize(), 12);
    host.resize(420, 240);
    host.show();
    // Saves a picture of the shown host under the build output path.
    host.grab().save(buildOutputPath("form_loader_panel.png"));
    // A false visible in the file keeps the label hidden after the host is shown, while the text
    // box shows.
    EXPECT_FALSE(counter->isVisible());
    EXPECT_TRUE(text->isVisible());

    // The label came after the text box in the file but lies beneath it.
    EXPECT_LT(stackPosition(counter), stackPosition(text));
    // Also keeps the text box no more than two places after the frame among the host's children.
    EXPECT_LT(stackPosition(text), stackPosition(frame) + 3);
}

// Each row is a file the loader must refuse; most put a valid control first, so the empty host
// shows that controls built before the fault are removed as well.
TEST(FormLoader, RefusedFilesLeaveNothingBehind)
{
    struct Row
    {
        const char *name;
        QByteArray json;
    };
    // A complete Label used as the valid control ahead of each fault; used twice it makes the
    // duplicate name.
    const QByteArray good = R"({"type": "Label", "name": "ok", "width": 100, "height": 100})";
    // Names compare without case, so "OK" with an index clashes with the single control "ok"; an
    // index must be a whole number not below zero, a width not negative, and a position a number
    // rather than text.
    const std::vector<Row> rows = {
        {"not JSON", "{controls: ["},
        {"a list at the top", "[]"},
        {"controls not a list", R"({"controls": {}})"},
        {"control not an object", "{\"controls\": [" + good + ", 5]}"},
        {"unknown type", "{\"controls\": [" + good + R"(, {"type": "Gauge", "name": "g"}]})"},
        {"no name", "{\"controls\": [" + good + R"(, {"type": "Label"}]})"},
        {"name used twice", "{\"controls\": [" + good + ", " + good + "]}"},
        {"array and single of one name",
         "{\"controls\": [" + good + R"(, {"type": "Label", "name": "OK", "index": 0}]})"},
        {"index given twice",
         R"({"controls": [{"type": "Label", "name": "a", "index": 2}, {"type": "Label", "name": "a", "index": 2}]})"},
        {"array of mixed types",
         R"({"controls": [{"type": "Label", "name": "a", "index": 0}, {"type": "Shape", "name": "a", "index": 1}]})"},
        {"negative index", R"({"controls": [{"type": "Label", "name": "a", "index": -1}]})"},
        {"fractional index", R"({"controls": [{"type": "Label", "name": "a", "index": 1.5}]})"},
        {"negative width",
         "{\"controls\": [" + good + R"(, {"type": "Label", "name": "w", "width": -15}]})"},
        {"position as text", R"({"controls": [{"type": "Label", "name": "w", "left": "10"}]})"},
        {"bad child deep inside", R"({"controls": [{"type": "Frame", "name": "f", "controls": [)" +
                                      good + R"(, {"type": "Nope", "name": "n"}]}]})"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QWidget host;
        QString error;
        // A refusal gives no value, sets the error text, and leaves the host childless.
        EXPECT_FALSE(FormLoader().load(row.json, &host, &error).has_value());
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(host.children().isEmpty()) << "left behind: " << host.children().size();
    }
}

TEST(FormLoader, NestingIsBounded)
{
    // Builds 40 frames each inside the next, f39 outermost and f0 innermost; the loader must
    // refuse this depth and still leave nothing in the host.
    QByteArray json = R"({"type": "Frame", "name": "f0"})";
    for (int i = 1; i < 40; ++i) {
        json = QByteArray(R"({"type": "Frame", "name": "f)") + QByteArray::number(i) +
               R"(", "controls": [)" + json + "]}";
    }
    QWidget host;
    QString error;
    EXPECT_FALSE(FormLoader().load("{\"controls\": [" + json + "]}", &host, &error).has_value());
    EXPECT_TRUE(host.children().isEmpty());
}

TEST(FormLoader, MissingFileAndCustomTypes)
{
    QWidget host;
    QString error;
    // A path that does not exist gives false together with an error text.
    EXPECT_FALSE(FormLoader().loadFile(QStringLiteral("/no/such/form.json"), &host, &error));
    EXPECT_FALSE(error.isEmpty());

    FormControlRegistry registry;
    // A registry maps a type name to a factory that takes the parent widget; here the name
    // "Caption" builds a Label.
    registry.add(QStringLiteral("Caption"), [](QWidget *parent) { return new Label(parent); });
    const auto form = FormLoader(registry).load(
        R"({"controls": [{"type": "Caption", "name": "c", "properties": {"Caption": "x"}}]})",
        &host, &error);
    ASSERT_TRUE(form.has_value()) << error.toStdString();
    EXPECT_EQ(form->control<Label>(QStringLiteral("c"))->Caption(), QStringLiteral("x"));
    // A loader given this registry knows only its types, so the built-in "Label" type is refused.
    EXPECT_FALSE(FormLoader(registry).load(R"({"controls": [{"type": "Label", "name": "l"}]})",
                                           &host, &error));
}

TEST(FormLoader, ImagePictureFromBase64)
{
    // Encodes a 3 by 2 red image as PNG in memory; the form carries those bytes as base64 under
    // Picture.
    QImage red(3, 2, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    const QByteArray json = R"({"controls": [{"type": "Image", "name": "IMmsg", "properties":
        {"Picture": {"base64": ")" +
                            png.toBase64() + R"("}}}]})";
    QWidget host;
    const auto form = FormLoader().load(json, &host);
    ASSERT_TRUE(form.has_value());
    const auto *image = form->control<Image>(QStringLiteral("IMmsg"));
    ASSERT_NE(image, nullptr);
    // The decoded PNG is expected as a Bitmap picture of the same size.
    EXPECT_EQ(image->picture().type, PictureType::Bitmap);
    EXPECT_EQ(image->picture().image.size(), QSize(3, 2));
}

TEST(ControlArray, EventsCarryTheIndexAndReachLoadedElements)
{
    QWidget host;
    host.resize(300, 200);
    const auto form = FormLoader().load(panelForm, &host);
    ASSERT_TRUE(form.has_value());
    host.show();
    ControlArray *labels = form->array(QStringLiteral("Label1"));
    std::vector<int> clicked;
    // onEvent binds the handler to every element and passes the element's index before the event's
    // own arguments; elements loaded later are bound too, as the click on element 3 shows.
    labels->onEvent(&Label::Click, [&clicked](int index) { clicked.push_back(index); });
    std::vector<std::pair<int, float>> downs;
    // MouseDown's x arrives in file units: the click at pixel x 3 below gives 45, which is 3 × 15.
    labels->onEvent(&Label::MouseDown, [&downs](int index, int, int, float x, float) {
        downs.push_back({index, x});
    });

    QTest::mouseClick(labels->item<Label>(1), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(clicked, std::vector<int>({1}));

    // Load(3) makes a new element copied from element 0: caption, Left and parent come from it,
    // and it starts hidden.
    auto *loaded = dynamic_cast<Label *>(labels->Load(3));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Index(), 3);
    EXPECT_EQ(loaded->Caption(), QStringLiteral("Number of Tavviks:")) << "copied from element 0";
    EXPECT_EQ(loaded->Left(), 1234.5f);
    EXPECT_EQ(loaded->parentWidget(), labels->item<Label>(0)->parentWidget());
    EXPECT_FALSE(loaded->Visible());
    // Index 2 was never loaded, so UBound is 3 while Count is 3, for elements 0, 1 and 3.
    EXPECT_EQ(labels->UBound(), 3);
    EXPECT_EQ(labels->Count(), 3);
    // A hidden label gets no click, so it is shown first.
    loaded->setVisible(true);
    QTest::mouseClick(loaded, Qt::LeftButton, {}, QPoint(3, 2));
    EXPECT_EQ(clicked, std::vector<int>({1, 3}));
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[1], std::make_pair(3, 45.0f));
}

TEST(ControlArray, LoadAndUnloadErrors)
{
    QWidget host;
    const auto form = FormLoader().load(panelForm, &host);
    ASSERT_TRUE(form.has_value());
    ControlArray *labels = form->array(QStringLiteral("Label1"));
    // Runs a call that must throw ControlError and checks its number; a call that returns normally
    // fails the test.
    auto expectError = [](int number, const std::function<void()> &call) {
        try {
            call();
            ADD_FAILURE() << "no error " << number;
        } catch (const ControlError &error) {
            EXPECT_EQ(error.number(), number);
        }
    };
    // Loading an index already present raises 360; indices -1 and 32768 raise 340.
    expectError(360, [&] { labels->Load(1); });
    expectError(340, [&] { labels->Load(-1); });
    expectError(340, [&] { labels->Load(32768); });
    // Unloading element 0, which came from the form file, raises 362; unloading an index with no
    // element raises 340.
    expectError(362, [&] { labels->Unload(0); });
    expectError(340, [&] { labels->Unload(7); });

    labels->Load(2);
    // The QPointer becomes null once the element's widget is destroyed.
    QPointer<QWidget> element = labels->at(2)->widget();
    // Unload frees the index at once, while the widget itself is deleted later.
    labels->Unload(2);
    EXPECT_EQ(labels->at(2), nullptr);
    EXPECT_EQ(labels->Count(), 2);
    expectError(340, [&] { labels->Unload(2); });
    // Delivering the deferred deletes destroys the unloaded widget, which clears the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(element.isNull());
    EXPECT_NE(labels->Load(2), nullptr) << "an unloaded index can be loaded again";

    // An array with no elements has UBound -1, one below LBound 0, and Load(0) on it raises 340.
    ControlArray empty(QStringLiteral("none"));
    EXPECT_EQ(empty.LBound(), 0);
    EXPECT_EQ(empty.UBound(), -1);
    EXPECT_EQ(empty.at(0), nullptr);
    expectError(340, [&] { empty.Load(0); });
}

TEST(FormLoader, TimerFromAFormFileIsNeverShown)
{
    QWidget host;
    const auto form = FormLoader().load(
        R"({"controls": [{"type": "Timer", "name": "Timer1", "left": 60, "top": 60,
            "properties": {"Interval": 1, "Enabled": false}}]})",
        &host);
    ASSERT_TRUE(form.has_value());
    auto *timer = form->control<TimerControl>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Interval(), 1);
    EXPECT_FALSE(timer->isRunning());
    timer->setEnabled(true);
    // Once enabled, an Interval of 1 reports an effective interval of 16.
    EXPECT_EQ(timer->effectiveInterval(), 16);
    host.show();
    // Though the file gives it a left and top, the timer stays hidden after the host is shown.
    EXPECT_FALSE(timer->isVisible());
}
