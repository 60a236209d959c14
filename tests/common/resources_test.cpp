/*
 * Checks the pictures compiled into the program's Qt resources. Animated GIFs are read from their
 * resource bytes through giflib, with a Reader as giflib's user data and readFromBytes as its read
 * callback, then slurped whole so each frame's size, transparent colour and delay and the
 * NETSCAPE2.0 loop count can be checked. Still pictures, check-box images and keyed bitmap strips
 * are loaded as QImage, and the program icon is checked at each size for clear corners and a
 * matching outline.
 */
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstring>
#include <memory>

// The compiled-in pictures: other code places them at fixed positions and steps the animals
// frame by frame, so their sizes and frame counts are part of the program.

namespace {

// Deleter for GifPtr: closes the decoder with DGifCloseFile when the pointer is reset or
// destroyed.
struct GifCloser
{
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifPtr = std::unique_ptr<GifFileType, GifCloser>;

// The bytes giflib reads from and the position reached so far; it is handed to DGifOpen as user
// data, so it must stay alive while the decoder reads.
struct Reader
{
    QByteArray data;
    qsizetype offset = 0;
};

// Read callback for giflib: copies up to length bytes from the current offset and advances it.
// Near the end it copies only what is left, e.g. 10 bytes for a request of 256, and at the end 0,
// which giflib sees as a short read.
int readFromBytes(GifFileType *gif, GifByteType *buffer, int length)
{
    auto *reader = static_cast<Reader *>(gif->UserData);
    const qsizetype available = std::min<qsizetype>(length, reader->data.size() - reader->offset);
    std::memcpy(buffer, reader->data.constData() + reader->offset, size_t(available));
    reader->offset += available;
    return int(available);
}

QByteArray resourceBytes(const QString &name)
{
    QFile file(QStringLiteral(":/res/") + name);
    // Empty when the resource cannot be opened; the tests treat that as a failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads a whole GIF through giflib; null when it does not parse.
GifPtr slurp(Reader &reader)
{
    int error = 0;
    // DGifOpen starts reading through readFromBytes at once, taking the header before it returns.
    GifPtr gif(DGifOpen(&reader, readFromBytes, &error));
    // On a failed slurp, returning nullptr destroys gif, so GifCloser still closes the decoder.
    if (!gif || DGifSlurp(gif.get()) != GIF_OK) {
        return nullptr;
    }
    return gif;
}

int netscapeLoopCount(const SavedImage &first)
{
    for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
        const ExtensionBlock &block = first.ExtensionBlocks[i];
        const ExtensionBlock &data = first.ExtensionBlocks[i + 1];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3) {
            return data.Bytes[1] | (data.Bytes[2] << 8);
        }
    }
    return -1;
}

} // namespace

TEST(Resources, animatedGifsHaveTheirSizeFramesAndTransparency)
{
    const struct
    {
        const char *name;
        int width;
        int height;
        int minFrames;
        int exactFrames; // 0: any count from minFrames
    } rows[] = {
        {"gif/row1.gif", 90, 322, 4, 0},
        {"gif/row2.gif", 90, 322, 4, 0},
        {"gif/listener.gif", 110, 394, 3, 0},
        {"gif/walker.gif", 179, 174, 14, 14},
        {"gif/message_record.gif", 225, 178, 1, 0},
        {"gif/message_audio.gif", 218, 183, 1, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Reader reader{resourceBytes(QString::fromLatin1(row.name))};
        ASSERT_FALSE(reader.data.isEmpty());
        const GifPtr gif = slurp(reader);
        ASSERT_TRUE(gif);
        EXPECT_EQ(gif->SWidth, row.width);
        EXPECT_EQ(gif->SHeight, row.height);
        if (row.exactFrames) {
            EXPECT_EQ(gif->ImageCount, row.exactFrames);
        } else {
            EXPECT_GE(gif->ImageCount, row.minFrames);
        }
        ASSERT_NE(gif->SColorMap, nullptr);
        // A GIF colour table holds at most 256 entries.
        EXPECT_LE(gif->SColorMap->ColorCount, 256);
        for (int i = 0; i < gif->ImageCount; ++i) {
            GraphicsControlBlock control{};
            ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), i, &control), GIF_OK);
            // The corner is always background: it must show the panel behind the animal.
            ASSERT_NE(control.TransparentColor, NO_TRANSPARENT_COLOR);
            // RasterBits[0] is the frame's top-left pixel, which must carry the transparent index.
            EXPECT_EQ(gif->SavedImages[i].RasterBits[0], control.TransparentColor);
            // Each frame must cover the whole logical screen.
            EXPECT_EQ(gif->SavedImages[i].ImageDesc.Width, row.width);
            EXPECT_EQ(gif->SavedImages[i].ImageDesc.Height, row.height);
        }
    }
}

TEST(Resources, rowAnimalsPlayOnceAndWalkerFramesLastAtLeast100ms)
{
    for (const char *name : {"gif/row1.gif", "gif/row2.gif"}) {
        SCOPED_TRACE(name);
        Reader reader{resourceBytes(QString::fromLatin1(name))};
        const GifPtr gif = slurp(reader);
        ASSERT_TRUE(gif);
        // A loop count of 1 is what the test name reads as playing once.
        EXPECT_EQ(netscapeLoopCount(gif->SavedImages[0]), 1);
    }
    Reader reader{resourceBytes(QStringLiteral("gif/walker.gif"))};
    const GifPtr walker = slurp(reader);
    ASSERT_TRUE(walker);
    for (int i = 0; i < walker->ImageCount; ++i) {
        SCOPED_TRACE(i + 1);
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(walker.get(), i, &control), GIF_OK);
        // GIF delays count hundredths of a second, so 10 is the 100 ms floor.
        EXPECT_GE(control.DelayTime, 10);
    }
}

TEST(Resources, picturesHaveTheirSize)
{
    const struct
    {
        const char *name;
        int width;
        int height;
    } rows[] = {
        {"pictures/panel_background.png", 817, 390},
        {"pictures/sum_d2.png", 43, 20},
        {"pictures/spearman_formula.png", 151, 69},
        {"bitmaps/toolbar.bmp", 224, 32},
        {"bitmaps/panel_title.bmp", 18, 18},
        {"bitmaps/msgbox_icons.bmp", 192, 16},
        {"icons/app32.png", 32, 32},
        {"icons/app16.png", 16, 16},
        {"icons/info16.png", 16, 16},
        {"icons/propertypage_remove.png", 16, 16},
        {"icons/propertypage_left.png", 16, 16},
        {"icons/propertypage_right.png", 16, 16},
        {"icons/propertypage_browse.png", 16, 16},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QImage image(QStringLiteral(":/res/") + QString::fromLatin1(row.name));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), row.width);
        EXPECT_EQ(image.height(), row.height);
    }
    // Four looks times three values give twelve check-box images, each 13 x 13.
    for (const char *look : {"idle", "mouseover", "pushed", "disabled"}) {
        for (const char *value : {"unchecked", "checked", "greyed"}) {
            const QString name = QStringLiteral(":/res/pictures/check/%1_%2.png")
                                     .arg(QLatin1String(look), QLatin1String(value));
            SCOPED_TRACE(name.toStdString());
            const QImage image(name);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(13, 13));
        }
    }
}

// Each tile of a keyed strip must show the exact key round its picture and draw something:
// a key one step off would paint a green frame round every toolbar button.
TEST(Resources, keyedBitmapsUseExactGreenInEveryTile)
{
    const struct
    {
        const char *name;
        int tile;
    } rows[] = {
        {"bitmaps/toolbar.bmp", 32},
        {"bitmaps/msgbox_icons.bmp", 16},
        {"bitmaps/panel_title.bmp", 18},
    };
    const QRgb key = qRgb(0, 255, 0);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QImage image = QImage(QStringLiteral(":/res/") + QString::fromLatin1(row.name))
                                 .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull());
        // Tiles are taken left to right at the row's tile width; each tile is scanned over the
        // whole image height.
        for (int left = 0; left < image.width(); left += row.tile) {
            SCOPED_TRACE(left / row.tile + 1);
            EXPECT_EQ(image.pixel(left, 0), key);
            int drawn = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = left; x < left + row.tile; ++x) {
                    drawn += image.pixel(x, y) != key ? 1 : 0;
                }
            }
            // More than an eighth of each tile must differ from the key: 32 * 32 / 8 = 128 pixels
            // for the toolbar, 16 * 16 / 8 = 32 for the message icons, 18 * 18 / 8 = 40 for the
            // panel title.
            EXPECT_GT(drawn, row.tile * row.tile / 8);
        }
    }
}

// The program's icon, in the window and in the desktop's icon theme, is one rounded tile at
// every size: its four corners are clear alike, and its outline runs along the foot as it does
// along the top and the sides (checked where the outline is a whole pixel wide).
TEST(Resources, programIconIsARoundedTileAtEverySize)
{
    // The larger sizes come from the desktop icon theme folder in the source tree, found relative
    // to the fixtures folder.
    const QString theme = QStringLiteral(TAVVIK_FIXTURES_DIR "/../../resources/desktop/icons/%1/"
                                                             "tavvik-reaction-times.png");
    const struct
    {
        int size;
        QString path;
    } rows[] = {
        {16, QStringLiteral(":/res/icons/app16.png")},
        {32, QStringLiteral(":/res/icons/app32.png")},
        {48, theme.arg(48)},
        {64, theme.arg(64)},
        {128, theme.arg(128)},
        {256, theme.arg(256)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.size);
        const QImage icon = QImage(row.path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(row.size, row.size));
        // For size 32, last is 31 and middle is 16.
        const int last = row.size - 1;
        const int middle = row.size / 2;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)}) {
            EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << ", " << corner.y();
        }
        if (row.size >= 32) {
            // The bottom, left and right midpoints must match the top midpoint, so the outline has
            // the same colour on all four sides.
            EXPECT_EQ(icon.pixel(middle, last), icon.pixel(middle, 0));
            EXPECT_EQ(icon.pixel(0, middle), icon.pixel(middle, 0));
            EXPECT_EQ(icon.pixel(last, middle), icon.pixel(middle, 0));
        }
    }
}
