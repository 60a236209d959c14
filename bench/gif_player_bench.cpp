// The GIF player's costly paths, each beside a reference measured in the same run:
// - loading an animal GIF into the control (parse, rebuild and decode every frame, compose
//   frame 1) against giflib decoding the same bytes on its own (DGifSlurp);
// - putting one stretched, mirrored frame on the window at 90 x 322 pixels (a step to a frame
//   shown before: its kept picture, synchronous repaint) against a plain blit of that size;
// - composing such frames afresh (frames 1 and 2 of a new composition: draw, scale, dispose),
//   against the same blit.
#include "controls/gif_player/frame_composer.h"
#include "controls/gif_player/gif_animation.h"
#include "controls/gif_player/gif_player.h"
#include "controls/gif_player/stretch.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <QFile>
#include <QPainter>
#include <QTest>

#include <cstring>

namespace {

QByteArray resource(const char *name)
{
    QFile file(QStringLiteral(":/res/gif/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Reader
{
    const QByteArray *bytes;
    qsizetype position = 0;
};

int readBytes(GifFileType *gif, GifByteType *out, int length)
{
    auto *reader = static_cast<Reader *>(gif->UserData);
    const auto count = std::min<qsizetype>(length, reader->bytes->size() - reader->position);
    std::memcpy(out, reader->bytes->constData() + reader->position, size_t(count));
    reader->position += count;
    return int(count);
}

void ReferenceGiflibSlurp(benchmark::State &state)
{
    const QByteArray bytes = resource("row1.gif");
    for (auto _ : state) {
        Reader reader{&bytes};
        int error = 0;
        GifFileType *gif = DGifOpen(&reader, readBytes, &error);
        if (!gif || DGifSlurp(gif) != GIF_OK) {
            state.SkipWithError("giflib could not read row1.gif");
        }
        benchmark::DoNotOptimize(gif->SavedImages);
        DGifCloseFile(gif, &error);
    }
}
BENCHMARK(ReferenceGiflibSlurp);

void LoadAnimalGif(benchmark::State &state)
{
    const QByteArray bytes = resource("row1.gif");
    GifPlayer player;
    player.resize(90, 322);
    player.setDelayAnimation(0);
    player.setStretch(3);
    for (auto _ : state) {
        if (!player.LoadAnimatedGIF_Array(bytes)) {
            state.SkipWithError("row1.gif did not load");
        }
    }
}
BENCHMARK(LoadAnimalGif);

void ReferenceBlit90x322(benchmark::State &state)
{
    QImage source(90, 322, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::red);
    QImage target(90, 322, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(0, 0, source);
    }
}
BENCHMARK(ReferenceBlit90x322);

void PaintStretchedMirroredFrame(benchmark::State &state)
{
    // The listener's 110 x 394 canvas shrunk into 90 x 322 and mirrored.
    GifPlayer player;
    player.resize(90, 322);
    player.setDelayAnimation(0);
    player.setStretch(2);
    player.LoadAnimatedGIF_Array(resource("listener.gif"));
    player.setMirrored(1);
    player.show();
    if (!QTest::qWaitForWindowExposed(&player)) {
        state.SkipWithError("the player was not exposed");
    }
    player.setAction(0);
    for (auto _ : state) {
        player.setAction(3);
    }
}
BENCHMARK(PaintStretchedMirroredFrame)->Unit(benchmark::kMicrosecond);

void ComposeStretchedMirroredFrames(benchmark::State &state)
{
    const QByteArray bytes = resource("listener.gif");
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                        size_t(bytes.size()));
    GifAnimation animation;
    if (animation.parse(data) < 2 || !animation.createStrip(false)) {
        state.SkipWithError("listener.gif did not load");
        return;
    }
    animation.decodeFrames(1, animation.frameCount(), data);
    animation.mirrorFrames(true, false, 1, animation.frameCount());
    const StretchSize fit =
        calcStretchSize(90, 322, animation.canvasWidth(), animation.canvasHeight(), 2);
    FrameComposer composer;
    for (auto _ : state) {
        composer.setUp(animation);
        composer.compose(animation, 1, fit.zoomX, fit.zoomY);
        benchmark::DoNotOptimize(composer.compose(animation, 2, fit.zoomX, fit.zoomY));
    }
}
BENCHMARK(ComposeStretchedMirroredFrames)->Unit(benchmark::kMicrosecond);

} // namespace
