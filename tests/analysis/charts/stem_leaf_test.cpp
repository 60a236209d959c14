/*
 * Tests stem-and-leaf drawing. hundredthsOf turns result texts into hundredths, stemLeafRows
 * groups them under stems from the lowest with gap rows kept, stemRowHeight picks a row height
 * from the row count and room, and Draw_Stem_Leaf draws stems, leaves and a key on a recording
 * canvas. Cases check exact positions for small inputs, the leaf font shrinking, which result list
 * is read, long rows carried over further lines, and stems cut off with a note. shownIn checks
 * that every text lies inside the box and clear of the others, and sorts the texts into stems,
 * note and leaves.
 */
#include "analysis/charts/charts.h"
#include "analysis/charts/stem_leaf_rows.h"
#include "analysis/text_drawing.h"
#include "tests/analysis/charts/chart_test_support.h"

#include <gtest/gtest.h>

#include <map>

using namespace charttest;

namespace {

// "Hide Leaves" means leaves shown and "Show Leaves" stems only; visualData 1 reads visualResults,
// while SourceLists sets it to 0 to read audioResults.
ChartInputs leavesShown(const QStringList &visual, bool open = true)
{
    ChartInputs inputs;
    inputs.stemLeafCaption = open ? QStringLiteral("Hide Leaves") : QStringLiteral("Show Leaves");
    inputs.visualResults = visual;
    inputs.visualData = 1;
    return inputs;
}

// The key text, drawn bottom right in Value colour; shownIn keeps it out of the leaves.
QString key()
{
    return QStringLiteral("Key: 7|3 = 0.73 seconds");
}

// What a drawing shows, once each text is found inside the box and clear of every other: the
// stems top down, the note that tells the stems left out, and the leaves in the order drawn.
struct Shown
{
    QStringList stems;
    QString note;
    QString leaves;
};

// Each cell is the measured width less one, at least one pixel, by the font height, and is tested
// against every earlier cell, so an overlap is caught whichever text comes first. Black texts are
// stems unless they begin with an ellipsis, which makes them the single note; any other text but
// the key adds to the leaves in drawing order.
Shown shownIn(const RecordingCanvas &canvas, QSize box)
{
    Shown shown;
    std::vector<QRect> cells;
    for (const RecordedText &text : canvas.texts()) {
        const int width = Get_Text_Width(text.options.height, 0, text.text) - 1;
        const QRect cell(text.at, QSize(std::max(width, 1), text.options.height));
        EXPECT_TRUE(QRect(QPoint(0, 0), box).contains(cell))
            << text.text.toStdString() << " at " << text.at.x() << "," << text.at.y();
        for (const QRect &other : cells) {
            EXPECT_FALSE(cell.intersects(other)) << text.text.toStdString();
        }
        cells.push_back(cell);
        EXPECT_GE(text.options.height, 12) << text.text.toStdString();
        if (text.options.color == ChartColor::Black && text.text.startsWith(u'\u2026')) {
            EXPECT_TRUE(shown.note.isEmpty()) << "one note";
            shown.note = text.text;
        } else if (text.options.color == ChartColor::Black) {
            shown.stems << text.text;
        } else if (text.text != key()) {
            shown.leaves += text.text;
        }
    }
    return shown;
}

} // namespace

TEST(StemLeaf, ListTextsInHundredths)
{
    // Texts are rounded to hundredths: 0.125 becomes 13, 0.456 becomes 46 and 0.31245 becomes 31;
    // the eight texts give seven values.
    EXPECT_EQ(hundredthsOf({"0.73", "0.125", "0.29", "1.05", "0.31245", "0.456", "abc", "1e300"}),
              (std::vector<std::int32_t>{73, 13, 29, 105, 31, 46, 0}));
}

TEST(StemLeaf, Rows)
{
    struct Row
    {
        const char *name;
        QStringList texts;
        int lo;
        QStringList leaves;
        int rowHeight;
    };
    // lo is the lowest stem, and leaves holds one string per stem from lo up, each leaf after a
    // space and in ascending order, with an empty string for a stem without values, as 0.61, 0.47,
    // 0.42 leave stem 5 empty.
    const Row rows[] = {
        {"one value", {"0.73"}, 7, {" 3"}, 34},
        {"a gap row stays", {"0.61", "0.47", "0.42"}, 4, {" 2 7", "", " 1"}, 34},
        {"repeated leaves in order", {"0.78", "0.73", "0.73"}, 7, {" 3 3 8"}, 34},
        {"two-digit stems",
         {"0.25", "0.38", "0.45", "0.51", "0.66", "0.72", "0.84", "0.97", "1.05", "1.12"},
         2,
         {" 5", " 8", " 5", " 1", " 6", " 2", " 4", " 7", " 5", " 2"},
         26},
        {"values outside 10..999 left out", {"0.05", "0.44", "12.5", "-0.3"}, 4, {" 4"}, 34},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const StemLeafRows stems = stemLeafRows(hundredthsOf(row.texts));
        EXPECT_EQ(stems.lo, row.lo);
        EXPECT_EQ(QStringList(stems.leaves.begin(), stems.leaves.end()), row.leaves);
        EXPECT_EQ(stemRowHeight(stems.count()), row.rowHeight);
    }
    // Up to 8 rows keep 34 pixels, 9 to 11 take 26 and 12 take 18.
    EXPECT_EQ(stemRowHeight(8), 34);
    EXPECT_EQ(stemRowHeight(9), 26);
    EXPECT_EQ(stemRowHeight(11), 26);
    EXPECT_EQ(stemRowHeight(12), 18);
}

TEST(StemLeaf, OneValueLayout)
{
    RecordingCanvas canvas(QSize(600, 400), Back);
    Draw_Stem_Leaf(canvas, leavesShown({"0.73"}));
    const auto texts = canvas.texts();
    ASSERT_EQ(texts.size(), 3u);
    // In a 600 x 400 box the one stem "7" stands at (60, 40) at the 34-pixel row height, its
    // leaves at x 90 in Value colour, and the key 24 high, 30 pixels in from the right edge at y
    // 360.
    EXPECT_EQ(texts[0], (RecordedText{{60, 40}, "7", {.height = 34}}));
    EXPECT_EQ(texts[1], (RecordedText{{90, 40}, " 3", {.height = 34, .color = ChartColor::Value}}));
    EXPECT_EQ(texts[2], (RecordedText{{600 - Get_Text_Width(24, 0, key()) - 30, 360},
                                      key(),
                                      {.height = 24, .color = ChartColor::Value}}));
    // The 3-wide divider at x 86 spans the single row, from 40 to 74.
    EXPECT_EQ(segments(canvas), (std::vector<std::pair<QPoint, QPoint>>{{{86, 40}, {86, 74}}}));
    EXPECT_EQ(canvas.lines()[0].width, 3);
    // The drawing ends by refreshing and setting the canvas scale back to twips.
    EXPECT_EQ(canvas.log().mid(canvas.log().size() - 2), (QStringList{"refresh", "scale twips"}));
}

TEST(StemLeaf, TwoDigitStemsShiftLeft)
{
    RecordingCanvas canvas(QSize(600, 400), Back);
    // 0.25 to 1.12 give stems 2 to 11, ten rows of 26; with the caption closed only stems are
    // drawn, no leaves or key, and two-digit stems start at x 47 instead of 60.
    Draw_Stem_Leaf(canvas, leavesShown({"0.25", "1.12", "1.05"}, false));
    const auto texts = canvas.texts();
    ASSERT_EQ(texts.size(), 10u) << "stems only while the leaves are hidden";
    EXPECT_EQ(texts[0], (RecordedText{{60, 40}, "2", {.height = 26}}));
    EXPECT_EQ(texts[8], (RecordedText{{47, 40 + 8 * 26}, "10", {.height = 26}}));
    EXPECT_EQ(texts[9].at, QPoint(47, 40 + 9 * 26));
}

TEST(StemLeaf, ManyLeavesShrinkTogetherButNotBelow12)
{
    struct Row
    {
        const char *name;
        int leaves;
        int width;
        bool shrunk;
        bool atLeast12;
    };
    const Row rows[] = {
        {"a few leaves keep the row height", 5, 600, false, false},
        {"a long row shrinks", 40, 600, true, false},
        {"a very long row stops at 12", 400, 600, true, true},
        {"a row that just fits where the leaves start", 28, 600, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // n leaves of 4 on stem 4 and one leaf of 1 on stem 5; the two stems are recorded first,
        // so all[2] and all[3] are the two leaf rows, which share one height while stems stay at
        // 34.
        QStringList texts(row.leaves, QStringLiteral("0.44"));
        texts << "0.51";
        RecordingCanvas canvas(QSize(row.width, 400), Back);
        Draw_Stem_Leaf(canvas, leavesShown(texts));
        const auto all = canvas.texts();
        const RecordedText &leaves = all[2];
        const RecordedText &other = all[3];
        EXPECT_EQ(leaves.options.height, other.options.height) << "one height for all rows";
        EXPECT_EQ(leaves.options.height < 34, row.shrunk);
        if (row.atLeast12) {
            EXPECT_EQ(leaves.options.height, 12);
        } else {
            // A row not held at the 12-pixel floor must end within the box width.
            EXPECT_LE(leaves.at.x() + Get_Text_Width(leaves.options.height, 0, leaves.text),
                      row.width);
        }
        EXPECT_EQ(all[0].options.height, 34) << "stems keep the row height";
    }
}

TEST(StemLeaf, SourceLists)
{
    {
        SCOPED_TRACE("audio list");
        ChartInputs inputs = leavesShown({"0.44", "0.48"});
        inputs.visualData = 0;
        inputs.audioResults = {"0.31", "0.36"};
        RecordingCanvas canvas(QSize(600, 400), Back);
        Draw_Stem_Leaf(canvas, inputs);
        EXPECT_EQ(textsOf(canvas), (QStringList{"3", " 1 6", key()}));
    }
    {
        SCOPED_TRACE("shorter audio list: no phantom zeros");
        // With three visual results and one audio result, only the audio value is drawn, with no
        // zeros for the places the audio list lacks.
        ChartInputs inputs = leavesShown({"0.44", "0.48", "0.52"});
        inputs.visualData = 0;
        inputs.audioResults = {"0.31"};
        RecordingCanvas canvas(QSize(600, 400), Back);
        Draw_Stem_Leaf(canvas, inputs);
        EXPECT_EQ(textsOf(canvas), (QStringList{"3", " 1", key()}));
    }
    {
        SCOPED_TRACE("longer audio list: every value");
        ChartInputs inputs = leavesShown({"0.44"});
        inputs.visualData = 0;
        inputs.audioResults = {"0.31", "0.32", "0.33"};
        RecordingCanvas canvas(QSize(600, 400), Back);
        Draw_Stem_Leaf(canvas, inputs);
        EXPECT_EQ(textsOf(canvas), (QStringList{"3", " 1 2 3", key()}));
    }
    {
        SCOPED_TRACE("empty visual list: the box stays cleared");
        // With the visual list read and empty, nothing is drawn after clearing, although the audio
        // list holds a value; the pen and colour are still set and the scale restored.
        ChartInputs inputs = leavesShown({});
        inputs.audioResults = {"0.31"};
        RecordingCanvas canvas(QSize(600, 400), Back);
        Draw_Stem_Leaf(canvas, inputs);
        EXPECT_EQ(canvas.log(), (QStringList{"clear", "scale pixels", "penWidth 3",
                                             "foreColor 000000", "scale twips"}));
    }
    {
        SCOPED_TRACE("accuracy does not matter");
        // 0.125 is read as 13 hundredths, stem 1 leaf 3, whatever accuracyIndex is.
        ChartInputs inputs = leavesShown({"0.125"});
        inputs.accuracyIndex = 2;
        RecordingCanvas canvas(QSize(600, 400), Back);
        Draw_Stem_Leaf(canvas, inputs);
        EXPECT_EQ(textsOf(canvas), (QStringList{"1", " 3", key()}));
    }
}

TEST(StemLeaf, LongRowsGoOnOverFurtherLinesInsideTheBox)
{
    // PicSL is 323 pixels high, 507 wide at the smallest window and 773 on a 1920 x 1080 screen.
    struct Row
    {
        std::string name;
        int leaves;
        int width;
        bool everyLeaf;
    };
    std::vector<Row> rows;
    // Each leaf count in both widths must show every leaf exactly once; 3000 leaves are more than
    // the narrow box can hold.
    for (const int width : {507, 773}) {
        for (const int leaves : {28, 48, 60, 500}) {
            rows.push_back(
                {std::to_string(leaves) + " leaves in a box " + std::to_string(width) + " wide",
                 leaves, width, true});
        }
    }
    rows.push_back({"more than the box can hold ends in an ellipsis", 3000, 507, false});
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // One long row of every leaf digit in turn, between two short rows.
        QStringList texts{"0.35", "0.51", "0.58"};
        for (int i = 0; i < row.leaves; ++i) {
            texts << QStringLiteral("0.4%1").arg(i % 10);
        }
        QString longRow;
        for (int digit = 0; digit < 10; ++digit) {
            // The long row in sorted order: digit d occurs (leaves + 9 - d) / 10 times, so 28
            // leaves give three each of 0 to 7 and two each of 8 and 9.
            longRow += QStringLiteral(" %1").arg(digit).repeated((row.leaves + 9 - digit) / 10);
        }
        RecordingCanvas canvas(QSize(row.width, 323), Back);
        Draw_Stem_Leaf(canvas, leavesShown(texts));

        const Shown shown = shownIn(canvas, QSize(row.width, 323));
        const QString &drawn = shown.leaves;
        EXPECT_EQ(shown.stems.size(), 3);
        if (row.everyLeaf) {
            // Stem 3's leaf 5, then the whole long row of stem 4, then stem 5's leaves 1 and 8.
            EXPECT_EQ(drawn.toStdString(), (" 5" + longRow + " 1 8").toStdString())
                << "every leaf once, in order";
        } else {
            const qsizetype cut = drawn.indexOf(QStringLiteral(" \u2026"));
            ASSERT_GT(cut, 0);
            // Before the ellipsis the leaves match the start of what a full drawing would show;
            // after it only stem 5's leaves remain, so the cut ends stem 4's row.
            EXPECT_EQ(drawn.left(cut), (" 5" + longRow).left(cut));
            EXPECT_EQ(drawn.mid(cut + 2), QStringLiteral(" 1 8"));
        }
    }
}

TEST(StemLeaf, EveryStemIsShownClearOfTheKeyOrTheCutIsTold)
{
    // Results from under 0.2 s to 1.7 s and beyond, in the box the window gives: 323 pixels
    // high, 507 wide at the smallest window and 773 at 1920 x 1080. Below its top margin it
    // holds 24 rows of 12 pixels, of which 23 stems and the note when they do not all fit; above
    // the key 21 rows, 20 stems and the note.
    // What one box shows: the stems from the lowest, and the note below them (none when every
    // stem shows).
    struct Shows
    {
        int stems;
        std::string note;
    };
    struct Case
    {
        std::string name;
        std::vector<std::int32_t> values; // in hundredths
        Shows narrow;                     // 507 wide, leaves shown
        Shows wide;                       // 773 wide, leaves shown
        Shows hidden;                     // leaves hidden, in either box
        // A row of leaves ends in an ellipsis.
        bool rowCut = false;
    };
    // n stems shown and no note.
    const auto every = [](int stems) { return Shows{stems, {}}; };
    // `count` results on `stem`, their leaves 0 to 9 in turn.
    const auto onStem = [](int stem, int count) {
        std::vector<std::int32_t> values;
        for (int i = 0; i < count; ++i) {
            values.push_back(stem * 10 + i % 10);
        }
        return values;
    };
    // One result on each stem from `first` to `last`, and `more` on `last`.
    const auto oneEach = [&](int first, int last, int more) {
        // oneEach(1, 24, 29) gives 24 stems, 30 results on stem 24 and one on each of the others.
        std::vector<std::int32_t> values = onStem(last, more);
        for (int stem = first; stem <= last; ++stem) {
            values.push_back(stem * 10 + stem % 10);
        }
        return values;
    };
    std::vector<Case> cases;
    for (const int stems : {17, 18, 19, 20}) {
        // A few leaves a stem, none on some, a long row on stem 3.
        std::vector<std::int32_t> values = onStem(3, 25);
        for (int stem = 1; stem <= stems; ++stem) {
            // The first and last stems get one leaf and the rest (stem * 3) % 4, so every fourth
            // stem is empty yet still takes a row.
            const int leaves = stem == 1 || stem == stems ? 1 : (stem * 3) % 4;
            for (int i = 0; i < leaves; ++i) {
                values.push_back(stem * 10 + (stem + 3 * i) % 10);
            }
        }
        cases.push_back(
            {std::to_string(stems) + " stems", values, every(stems), every(stems), every(stems)});
    }
    cases.push_back({"one result on each stem 2 to 11 and 16 on stem 12: the last row reaches "
                     "under the key",
                     oneEach(2, 12, 15), every(11), every(11), every(11)});
    cases.push_back({"17 stems with 20 results on the last", oneEach(1, 17, 19), every(17),
                     every(17), every(17)});
    cases.push_back({"21 stems with 30 results on the last", oneEach(1, 21, 29), every(21),
                     every(21), every(21)});
    // Stems 21 to 23 hold one result each and stem 24 holds thirty, which is where the note's 33
    // comes from.
    cases.push_back({"24 stems with 30 results on the last: in the narrow box the leaves reach "
                     "the key, and above it 21 rows fit",
                     oneEach(1, 24, 29),
                     {20, "\u2026 stems 21 to 24 not shown (33 results)"},
                     every(24),
                     every(24)});
    {
        std::vector<std::int32_t> values = oneEach(1, 22, 0);
        // 100 more results on stem 3 make a row longer than one line, so rowCut expects an
        // ellipsis when leaves are shown.
        const auto more = onStem(3, 100);
        values.insert(values.end(), more.begin(), more.end());
        cases.push_back({"22 stems, a row too long for one line in rows closer than the lines "
                         "of a long row",
                         values, every(22), every(22), every(22), true});
    }
    const auto cutTo23 = [](const std::string &note) { return Shows{23, note}; };
    {
        // One result on each of 25 stems: 23 show and the note counts the 2 left.
        const Shows cut = cutTo23("\u2026 stems 24 to 25 not shown (2 results)");
        cases.push_back({"25 stems", oneEach(1, 25, 0), cut, cut, cut});
    }
    {
        // Stems 2 to 35 are 34 rows; 2 to 24 show and 25 to 35 hold 11 results.
        const Shows cut = cutTo23("\u2026 stems 25 to 35 not shown (11 results)");
        cases.push_back({"results from 0.2 s to 3.5 s", oneEach(2, 35, 0), cut, cut, cut});
    }
    {
        std::vector<std::int32_t> values = onStem(2, 8);
        for (const int stem : {3, 4, 5}) {
            const auto more = onStem(stem, 12);
            values.insert(values.end(), more.begin(), more.end());
        }
        // 350 hundredths is stem 35, so stems 6 to 34 are empty yet counted, the cut falls at stem
        // 25 as in the case before, and only one result lies behind it.
        values.push_back(350);
        const Shows cut = cutTo23("\u2026 stems 25 to 35 not shown (1 result)");
        cases.push_back(
            {"a class from 0.2 s to 0.6 s and one result of 3.5 s", values, cut, cut, cut});
    }
    {
        // Stems 1 to 99: 23 show and 76 results are left.
        const Shows cut = cutTo23("\u2026 stems 24 to 99 not shown (76 results)");
        cases.push_back({"every stem from 0.1 s to 9.9 s", oneEach(1, 99, 0), cut, cut, cut});
    }

    for (const Case &c : cases) {
        std::vector<std::int32_t> values = c.values;
        // Sorting first makes the texts ascend and builds each stem's expected leaves in order;
        // everyStem lists each stem from lowest to highest, empty ones included.
        std::sort(values.begin(), values.end());
        QStringList texts;
        std::map<int, QString> leavesOf;
        for (const std::int32_t value : values) {
            texts << QString::number(value / 100.0);
            leavesOf[value / 10] += QStringLiteral(" %1").arg(value % 10);
        }
        QStringList everyStem;
        for (int stem = values.front() / 10; stem <= values.back() / 10; ++stem) {
            everyStem << QString::number(stem);
        }
        for (const int width : {507, 773}) {
            for (const bool open : {true, false}) {
                SCOPED_TRACE(c.name + " in a box " + std::to_string(width) + " wide, leaves " +
                             (open ? "shown" : "hidden"));
                // A closed box expects hidden in either width; an open one takes narrow at 507 and
                // wide at 773.
                const Shows &expected = !open ? c.hidden : width == 507 ? c.narrow : c.wide;
                RecordingCanvas canvas(QSize(width, 323), Back);
                Draw_Stem_Leaf(canvas, leavesShown(texts, open));
                const Shown shown = shownIn(canvas, QSize(width, 323));
                EXPECT_EQ(shown.stems, everyStem.mid(0, expected.stems))
                    << "the stems from the lowest, in order";
                EXPECT_EQ(shown.note.toStdString(), expected.note);
                QString expectedLeaves;
                for (const QString &stem : shown.stems) {
                    expectedLeaves += leavesOf[stem.toInt()];
                }
                const qsizetype cut = shown.leaves.indexOf(QStringLiteral(" \u2026"));
                // An ellipsis is expected only when leaves are shown and the case has a row too
                // long to finish.
                EXPECT_EQ(cut >= 0, open && c.rowCut);
                if (cut >= 0) {
                    // The leaves up to the ellipsis, and after it every leaf of the next rows.
                    EXPECT_EQ(shown.leaves.left(cut), expectedLeaves.left(cut));
                    // After the ellipsis the text must be a tail of the expected leaves, as the
                    // rows after the cut are drawn in full.
                    EXPECT_TRUE(expectedLeaves.endsWith(shown.leaves.mid(cut + 2)));
                } else {
                    EXPECT_EQ(shown.leaves.toStdString(), open ? expectedLeaves.toStdString() : "")
                        << "every leaf of the stems shown once, in order";
                }
            }
        }
    }
    EXPECT_EQ(stemRowHeight(16, 291), 18) << "rows that fit keep their height";
    // 17 rows of 17 take 289 of 291 pixels where 18 would take 306, while 16 rows of 18 take 288
    // and so keep 18.
    EXPECT_EQ(stemRowHeight(17, 291), 17);
    EXPECT_EQ(stemRowHeight(40, 291), 12) << "never below 12";
}
