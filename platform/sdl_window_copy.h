// The window copy of the SDL platform: the game's 24-bit picture into the window surface.
#pragma once

#include <cstdint>

struct SDL_Surface;

namespace vqx::plat {

// Copies a 24-bit BGR picture stored bottom row first (stride 3*w, padded to 4) into the
// surface with the picture's top-left corner at (dx, dy), clipped to the surface; surface
// pixels it does not cover keep their values. Every pixel gets the value SDL_MapRGB gives
// its colour in the surface's format: 32-bit formats of 8-bit channels are packed directly,
// any other format goes through a cache of mapped colours. The caller locks the surface
// when it needs locking.
void CopyPictureToSurface(const uint8_t* bgrBottomUp, int w, int h, int dx, int dy, SDL_Surface* surface);

}  // namespace vqx::plat
