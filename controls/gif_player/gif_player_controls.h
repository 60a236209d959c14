#pragma once

class FormControlRegistry;

// Lets form files name the GIF player: "GifPlayer".
void addGifPlayerControls(FormControlRegistry &registry);
