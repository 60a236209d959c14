#pragma once

#include <QRgb>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// One image of a GIF as the block walk finds it: where it stands on the canvas, how it is shown,
// and where its blocks lie in the file. Pixels are decoded later, frame by frame.
struct GifFrame
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int delay = 0;   // ms; 0 without a graphic control extension
    int palette = 0; // column of GifStructure::palettes: 0 global, k the k-th local table
    int transIndex = 0;
    bool transparent = false;
    int disposal = 0; // 0 and 1 keep the frame, 2 clears its area, 3 restores what was there

    // 0-based file offsets: the frame's first block (its graphic control extension, else its
    // image descriptor), and the image block from the separator up to the byte after its data,
    // cut at the end of the file.
    int64_t firstBlock = 0;
    int64_t imageOffset = 0;
    int64_t imageLength = 0;
    bool hasControlExtension() const { return firstBlock != imageOffset; }
};

using GifPalette = std::array<QRgb, 256>;

// The structure of one GIF file. A rejected file has no frames.
struct GifStructure
{
    std::vector<GifFrame> frames;
    // Column 0 is the global table (all black when the file has none), column k the k-th
    // local table in file order. Entries beyond a table's size are black.
    std::vector<GifPalette> palettes;
    // The bounding box of all frames from the origin, not the header's screen size.
    int canvasWidth = 0;
    int canvasHeight = 0;
    int loopCount = 0; // 0 = endless
};

// What a GIF may demand before it is rejected, so that a small file cannot make us allocate
// without bound: the strip keeps every frame side by side at canvas height, the composite one
// canvas of 4-byte pixels.
struct GifLimits
{
    int maxDimension = 16384;
    int64_t maxCanvasPixels = int64_t(16) * 1024 * 1024;
    int64_t maxStripPixels = int64_t(64) * 1024 * 1024;
    int maxFrames = 10000;
};

// Walks the block structure of GIF87a/GIF89a data. Signatures are compared without regard to
// case. Data that end early keep the frames that were complete; a frame whose image data are
// cut off is kept with the bytes that are there. A wrong signature, a frame without any colour
// table, or a file beyond the limits yields no frames.
GifStructure parseGifStructure(std::span<const uint8_t> data, const GifLimits &limits = {});
