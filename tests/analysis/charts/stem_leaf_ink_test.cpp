#include "analysis/charts/charts.h"
#include "tests/analysis/charts/chart_test_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <functional>
#include <set>
#include <string>

using namespace charttest;

namespace {

// A box of `box` pixels as the chart sees it, drawn into an image `Overhang` pixels wider, so
// that ink past the box's right edge shows instead of being cut off by the image.
class OverhangCanvas : public RecordingCanvas
{
public:
    static constexpr int Overhang = 60;

    explicit OverhangCanvas(QSize box)
        : RecordingCanvas(box + QSize(Overhang, 0), Back)
        , m_boxWidth(box.width())
    {}

    int width() const override { return m_boxWidth; }

private:
    int m_boxWidth;
};

// The application font for the time of one case, as a desktop may set it.
class ScopedApplicationFont
{
public:
    explicit ScopedApplicationFont(const std::function<void(QFont &)> &change)
        : m_saved(QGuiApplication::font())
    {
        QFont font = m_saved;
        change(font);
        QGuiApplication::setFont(font);
    }
    ~ScopedApplicationFont() { QGuiApplication::setFont(m_saved); }
    ScopedApplicationFont(const ScopedApplicationFont &) = delete;
    ScopedApplicationFont &operator=(const ScopedApplicationFont &) = delete;

private:
    QFont m_saved;
};

// The rightmost pixel in rows top..top + height - 1 that is not the background; -1 for none.
int rightmostInk(const QImage &image, int top, int height)
{
    int right = -1;
    for (int y = std::max(top, 0); y < std::min(top + height, image.height()); ++y) {
        for (int x = image.width() - 1; x > right; --x) {
            if ((image.pixel(x, y) & 0xffffffu) != (toQColor(Back).rgb() & 0xffffffu)) {
                right = x;
                break;
            }
        }
    }
    return right;
}

} // namespace

// The lines of a long row are cut where their measure reaches the box's edge: what is drawn
// must end there too. Checked on the pixels drawn, in boxes of the form's width (417), the
// smallest window's (507), a little wider (519) and a full HD window's (773), and with
// application fonts that carry spacing of their own, which device-context text must not take
// on when it is drawn unless it is measured with it too.
TEST(StemLeafInk, EveryLeafLineEndsInsideTheBoxAndFullLinesUseTheRoom)
{
    struct Font
    {
        const char *name;
        std::function<void(QFont &)> change;
    };
    const Font fonts[] = {
        {"the platform's application font", [](QFont &) {}},
        {"an application font with word spacing", [](QFont &font) { font.setWordSpacing(0.5); }},
        {"an application font with letter spacing",
         [](QFont &font) { font.setLetterSpacing(QFont::PercentageSpacing, 104); }},
    };
    for (const Font &font : fonts) {
        const ScopedApplicationFont applied(font.change);
        // Lines that go on over a further line, in every case of this font.
        int wrapped = 0;
        for (const int width : {417, 507, 519, 600, 773}) {
            for (const int leaves : {48, 60, 500}) {
                SCOPED_TRACE(std::string(font.name) + ", " + std::to_string(leaves) +
                             " leaves on one stem in a box " + std::to_string(width) + " wide");
                // One long row of every leaf digit in turn, between two short rows.
                QStringList texts{"0.35", "0.51", "0.58"};
                for (int i = 0; i < leaves; ++i) {
                    texts << QStringLiteral("0.4%1").arg(i % 10);
                }
                ChartInputs inputs;
                inputs.stemLeafCaption = QStringLiteral("Hide Leaves");
                inputs.visualResults = texts;
                inputs.visualData = 1;
                OverhangCanvas canvas(QSize(width, 323));
                Draw_Stem_Leaf(canvas, inputs);
                if (width == 417 && leaves == 60) {
                    canvas.image().save(
                        buildOutputPath(QStringLiteral("stem_leaf_ink_%1.png").arg(&font - fonts)));
                }

                // A leaf line drawn where no stem is goes on the row of the line above it.
                std::set<int> rowTops;
                std::vector<RecordedText> lines;
                for (const RecordedText &text : canvas.texts()) {
                    if (text.options.color == ChartColor::Black) {
                        rowTops.insert(text.at.y());
                    } else if (!text.text.startsWith(u"Key")) {
                        lines.push_back(text);
                    }
                }
                ASSERT_GE(lines.size(), 3u);
                // The line whose ink reaches furthest right, and its ink's last column.
                const RecordedText *furthest = nullptr;
                int furthestRight = -1;
                for (std::size_t k = 0; k < lines.size(); ++k) {
                    const RecordedText &line = lines[k];
                    const int right =
                        rightmostInk(canvas.image(), line.at.y(), line.options.height);
                    EXPECT_GE(right, line.at.x()) << "a line of leaves is drawn";
                    if (right > furthestRight) {
                        furthest = &line;
                        furthestRight = right;
                    }
                    if (k + 1 < lines.size() && !rowTops.count(lines[k + 1].at.y())) {
                        ++wrapped;
                        // A leaf at 12 pixels is about 9 pixels wide: a line that would have
                        // left room for two more was cut too early.
                        EXPECT_GE(right, width - 20)
                            << "a line that goes on reaches close to the edge: \""
                            << line.text.toStdString() << "\"";
                    }
                }
                EXPECT_LT(furthestRight, width)
                    << "ink ends inside the box; the line at " << furthest->at.y() << ": \""
                    << furthest->text.toStdString() << "\"";
            }
        }
        EXPECT_GT(wrapped, 0) << font.name << ": long rows go on over further lines";
    }
}
