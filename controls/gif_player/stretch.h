#pragma once

// How a GIF of canvasWidth x canvasHeight is shown in an area of width x height pixels.
struct StretchSize
{
    int width = 0;
    int height = 0;
    float zoomX = 1;
    float zoomY = 1;
};

// Stretch modes: 0 none (actual size, a smaller area clips), 1 fit keeping proportions (also
// any unknown mode), 2 fill the area, 3 fit keeping proportions but never enlarge, 4 actual
// size. Ratios are single precision and sizes round halves to even. An empty canvas gives the
// area unchanged at zoom 1.
StretchSize calcStretchSize(int width, int height, int canvasWidth, int canvasHeight, int mode);
