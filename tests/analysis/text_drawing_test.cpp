/*
 * Tests of the text helpers that draw into a QImage through a DeviceContext: Draw_Text,
 * Draw_Symbol, Get_Text_Width, Measure_Text, Make_Text_Font and symbolCharacter. The helpers
 * collect the set of non-background pixels, look for an exact colour, or draw a sample at (10, 10)
 * on blue. Comparisons are made between such pixel sets, or against measurements from the same
 * fonts, in the same run.
 */
#include "analysis/text_drawing.h"
#include "platform/gdi/device_context.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>

#include <set>

// Glyph pixels are never compared with stored pictures: fonts differ between machines. The
// checks are on colours present, bounds, and two drawings made in the same run.

namespace {

constexpr OleColor Red = rgbColor(255, 0, 0);

// Compares the whole QRgb. Format_RGB32 pixels read back with full alpha, as qRgb builds them, so
// equal colours compare equal.
std::set<std::pair<int, int>> inkOf(const QImage &image, QRgb background)
{
    std::set<std::pair<int, int>> ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                ink.emplace(x, y);
            }
        }
    }
    return ink;
}

bool hasColor(const QImage &image, OleColor color)
{
    // The OleColor is converted once through toQColor so it can be compared with the image's QRgb
    // pixels exactly.
    const QRgb wanted = toQColor(color).rgb();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == wanted) {
                return true;
            }
        }
    }
    return false;
}

// Drawn on blue, which is neither the text colour nor an emboss colour.
QImage drawn(const QString &text, std::int16_t enabled, OleColor color)
{
    QImage image(160, 50, QImage::Format_RGB32);
    image.fill(Qt::blue);
    DeviceContext dc(&image);
    Draw_Text(&dc, 10, 10, text, enabled, color, 0, 0, 0, 24, 0, 0);
    return image;
}

} // namespace

TEST(TextDrawing, NullContextDrawsNothing)
{
    // A null context draws nothing: both draw calls return 0, and Measure_Text returns 1, the
    // width of empty text.
    EXPECT_EQ(Draw_Text(nullptr, 0, 0, QStringLiteral("x"), TextEnabled, 0, 0, 0, 0, 16, 0, 0), 0);
    QString text = QStringLiteral("keep");
    EXPECT_EQ(Draw_Symbol(nullptr, 0, 0, text, TextEnabled, 0, 0, 0, 0, 16, 0, 0, 0), 0);
    EXPECT_EQ(Measure_Text(nullptr, QStringLiteral("abc")), 1);
}

TEST(TextDrawing, TheTextFaceIsLiberationSansAtItsCellHeight)
{
    for (const int height : {12, 16, 18, 24, 34}) {
        SCOPED_TRACE(height);
        // The requested face name is passed as written, and the font must resolve to Liberation
        // Sans. Ascent plus descent must lie within 2 pixels under the requested cell height.
        const QFont font = Make_Text_Font(QStringLiteral("Ariel"), height, 0, 0, false, false);
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
        const QFontMetrics metrics(font);
        EXPECT_LE(metrics.ascent() + metrics.descent(), height);
        EXPECT_GE(metrics.ascent() + metrics.descent(), height - 2);
    }
    // Weight 1 asks for the thinnest weight the face has: still Liberation Sans, regular.
    const QFontInfo thinnest(Make_Text_Font(QStringLiteral("Ariel"), 16, 0, 1, false, false));
    EXPECT_EQ(thinnest.family(), QStringLiteral("Liberation Sans"));
    const QString sample = QStringLiteral("Interquartile Range 0.123");
    // Weight 1 must give the same advance as weight 400, so a thinnest-weight request falls back
    // to the regular face.
    EXPECT_EQ(QFontMetrics(Make_Text_Font(QStringLiteral("Ariel"), 16, 0, 1, false, false))
                  .horizontalAdvance(sample),
              QFontMetrics(Make_Text_Font(QStringLiteral("Ariel"), 16, 0, 400, false, false))
                  .horizontalAdvance(sample));
}

// Only -1 counts as enabled. Any other value, 1 included, draws the embossed disabled look in the
// system highlight and shadow colours instead of the text colour.
TEST(TextDrawing, EnabledMustBeExactlyMinusOne)
{
    struct Row
    {
        const char *name;
        std::int16_t enabled;
        bool embossed;
    };
    const Row rows[] = {
        {"-1 draws normally", -1, false},
        {"1 is not true enough: disabled look", 1, true},
        {"0 disabled", 0, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QImage image = drawn(QStringLiteral("Mean 47"), row.enabled, Red);
        EXPECT_EQ(hasColor(image, Red), !row.embossed);
        EXPECT_EQ(hasColor(image, systemColor(COLOR_BTNHIGHLIGHT)) ||
                      hasColor(image, systemColor(COLOR_BTNSHADOW)),
                  row.embossed);
    }
}

TEST(TextDrawing, DisabledLookHasBothEmbossColours)
{
    QImage image(160, 50, QImage::Format_RGB32);
    image.fill(Qt::blue);
    DeviceContext dc(&image);
    Draw_Text(&dc, 10, 10, QStringLiteral("Freq"), 0, Red, 0, 0, 0, 24, 0, 0);
    EXPECT_TRUE(hasColor(image, systemColor(COLOR_BTNHIGHLIGHT)));
    EXPECT_TRUE(hasColor(image, systemColor(COLOR_BTNSHADOW)));
    EXPECT_FALSE(hasColor(image, Red));
}

TEST(TextDrawing, MnemonicUnderlinesTheNextCharacter)
{
    const QRgb blue = qRgb(0, 0, 255);
    const auto plain = inkOf(drawn(QStringLiteral("AB"), TextEnabled, 0), blue);
    // The only difference between "AB" and "A&B" should be the underline: no letter pixel may
    // change, and the extra pixels must lie on at most two rows.
    const auto marked = inkOf(drawn(QStringLiteral("A&B"), TextEnabled, 0), blue);
    std::set<std::pair<int, int>> extra;
    for (const auto &p : marked) {
        if (!plain.count(p)) {
            extra.insert(p);
        }
    }
    for (const auto &p : plain) {
        EXPECT_TRUE(marked.count(p)) << "the letters themselves are unchanged";
    }
    ASSERT_FALSE(extra.empty());
    std::set<int> rows;
    int left = INT_MAX;
    for (const auto &[x, y] : extra) {
        rows.insert(y);
        left = std::min(left, x);
    }
    EXPECT_LE(rows.size(), 2u) << "an underline, not a glyph";
    // Get_Text_Width is the advance plus 1, so widthOfA is A's advance. The underline may start at
    // most one pixel left of where B begins.
    const int widthOfA = Get_Text_Width(24, 0, QStringLiteral("A")) - 1;
    EXPECT_GE(left, 10 + widthOfA - 1) << "under B, not under A";

    // "&&" draws what a plain "&" without mnemonics draws.
    const auto doubled = inkOf(drawn(QStringLiteral("&&"), TextEnabled, 0), blue);
    QImage image(160, 50, QImage::Format_RGB32);
    image.fill(Qt::blue);
    DeviceContext dc(&image);
    dc.setFont(Make_Text_Font(QStringLiteral("Ariel"), 24, 0, 0, false, false));
    dc.setTextColor(0);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.drawText(10, 10, QStringLiteral("&"), false);
    EXPECT_EQ(doubled, inkOf(image, blue));
}

TEST(TextDrawing, DrawTextRestoresTheContextAndLeavesItTransparent)
{
    QImage image(50, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    DeviceContext dc(&image);
    const QFont font = Make_Text_Font(QStringLiteral("Ariel"), 12, 0, 700, false, false);
    dc.setFont(font);
    dc.setTextColor(Red);
    dc.setBackgroundMode(BackgroundMode::Opaque);
    // Draw_Text gives back the caller's font and text colour, but it leaves the background mode
    // transparent even when it was opaque before.
    Draw_Text(&dc, 0, 0, QStringLiteral("x"), TextEnabled, 0, 0, 1, 1, 20, 0, 0);
    EXPECT_EQ(dc.font(), font);
    EXPECT_EQ(dc.textColor(), Red);
    EXPECT_EQ(dc.backgroundMode(), BackgroundMode::Transparent);
}

TEST(TextDrawing, TextWidths)
{
    const QFont face = Make_Text_Font(QStringLiteral("Ariel"), 18, 0, 1, false, false);
    const QFontMetrics metrics(deviceTextFont(face));
    struct Row
    {
        const char *name;
        const char *text;
        int expected;
    };
    // The expected width is the device font's advance plus 1, so empty text measures 1, and '&' is
    // measured as an ordinary character.
    const Row rows[] = {
        {"empty text measures 1", "", 1},
        {"plain", "Freq", metrics.horizontalAdvance(QStringLiteral("Freq")) + 1},
        {"& counted as a character", "A&B", metrics.horizontalAdvance(QStringLiteral("A&B")) + 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Get_Text_Width(18, 0, QString::fromUtf8(row.text)), row.expected);
    }
    EXPECT_GT(Get_Text_Width(18, 0, QStringLiteral("A&B")),
              Get_Text_Width(18, 0, QStringLiteral("AB")));
    EXPECT_GT(Get_Text_Width(36, 0, QStringLiteral("Freq")),
              Get_Text_Width(18, 0, QStringLiteral("Freq")));
    EXPECT_GT(Get_Text_Width(18, 20, QStringLiteral("Freq")),
              Get_Text_Width(18, 0, QStringLiteral("Freq")))
        << "an explicit character width widens the text";
}

TEST(TextDrawing, MeasuredWidthCoversTheDrawnText)
{
    const QString text = QStringLiteral("Estimated Mean = 53.33 to 2 d.p.");
    QImage image(400, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    DeviceContext dc(&image);
    // The rightmost ink must fall within the measured width and no more than 6 pixels short of it.
    Draw_Text(&dc, 0, 5, text, TextEnabled, 0, 1, 0, 0, 24, 0, 0);
    int right = 0;
    for (const auto &p : inkOf(image, qRgb(255, 255, 255))) {
        right = std::max(right, p.first);
    }
    const int width = Get_Text_Width(24, 0, text);
    EXPECT_LE(right, width);
    EXPECT_GE(right, width - 6);
}

TEST(TextDrawing, SymbolCodes)
{
    struct Row
    {
        int code;
        char16_t expected;
    };
    const Row rows[] = {
        {0x70, u'π'}, {0x71, u'θ'}, {0xD6, u'√'},    {0x61, u'α'},    {0x62, u'β'},    {0x64, u'δ'},
        {0x6D, u'μ'}, {0x73, u'σ'}, {0xA3, u'≤'},    {0xB3, u'≥'},    {0xB1, u'±'},    {0xB4, u'×'},
        {0xB8, u'÷'}, {0xB9, u'≠'}, {0xBB, u'≈'},    {0xE5, u'∑'},    {0x53, u'Σ'},    {0x30, u'0'},
        {0x2B, u'+'}, {0x2D, u'−'}, {0x80, u'\x80'}, {0x10, u'\x10'}, {0xFF, u'\xFF'},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.code);
        // Codes 0x80, 0x10 and 0xFF map to the same code point; codes outside 0 to 255 give empty
        // text.
        EXPECT_EQ(symbolCharacter(row.code), QString(QChar(row.expected)));
    }
    EXPECT_TRUE(symbolCharacter(256).isEmpty());
    EXPECT_TRUE(symbolCharacter(-1).isEmpty());
}

TEST(TextDrawing, DrawSymbolDrawsItsCodeNotItsText)
{
    struct Row
    {
        int symbol;
        const char16_t *expected;
    };
    const Row rows[] = {{0, u"π"}, {1, u"θ"}, {2, u"√"}, {0x61, u"α"}, {0xB1, u"±"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.symbol);
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        DeviceContext dc(&image);
        dc.setBackgroundMode(BackgroundMode::Transparent);
        QString text = QStringLiteral("ignored");
        // Draw_Symbol ignores the text it is given and writes back the character it drew,
        // returning nonzero. Symbols 0, 1 and 2 give π, θ and √, unlike symbolCharacter's codes,
        // while larger codes follow symbolCharacter's table.
        EXPECT_NE(Draw_Symbol(&dc, 5, 5, text, TextEnabled, Red, 0, 0, 0, 24, 0, 0, row.symbol), 0);
        EXPECT_EQ(text, QString::fromUtf16(row.expected));
        EXPECT_TRUE(hasColor(image, Red));
    }

    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    DeviceContext dc(&image);
    QString text = QStringLiteral("kept");
    // An unknown symbol returns 0, leaves the text unchanged and draws nothing.
    EXPECT_EQ(Draw_Symbol(&dc, 5, 5, text, TextEnabled, Red, 0, 0, 0, 24, 0, 0, 256), 0);
    EXPECT_EQ(text, QStringLiteral("kept"));
    EXPECT_FALSE(hasColor(image, Red));
}

TEST(TextDrawing, DrawSymbolKeepsTheBackgroundMode)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    DeviceContext dc(&image);
    dc.setBackgroundMode(BackgroundMode::Opaque);
    dc.setBackgroundColor(rgbColor(0, 0, 255));
    QString text;
    // Unlike Draw_Text, Draw_Symbol keeps an opaque background, so the cell behind the symbol is
    // painted in the context's blue.
    Draw_Symbol(&dc, 5, 5, text, TextEnabled, Red, 0, 0, 0, 20, 0, 0, 2);
    EXPECT_EQ(dc.backgroundMode(), BackgroundMode::Opaque);
    EXPECT_TRUE(hasColor(image, rgbColor(0, 0, 255))) << "an opaque context paints the cell";
}
