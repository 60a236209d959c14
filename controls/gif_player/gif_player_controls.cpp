/*
 * Registers "GifPlayer" with the form control registry, so form files can create a GifPlayer
 * widget.
 */
#include "controls/gif_player/gif_player_controls.h"

#include "controls/gif_player/gif_player.h"
#include "platform/forms/form_loader.h"

void addGifPlayerControls(FormControlRegistry &registry)
{
    registry.add(QStringLiteral("GifPlayer"),
                 [](QWidget *parent) -> FormControl * { return new GifPlayer(parent); });
}
