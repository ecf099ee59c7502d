// Output palettes and the 24-bit picture. Fades never compute colours: the base palette is
// laid out in rows of 16, each row one brightness step darker than the next, and a faded
// colour is the same column in a darker row.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets.h"
#include "engine/bitmap.h"

namespace vqx {

inline constexpr uint8_t kColourBlack = 15;
inline constexpr uint8_t kColourFlash = 48;
inline constexpr uint8_t kColourTransparent = 255;

// Rows of 16 entries that a fade level darkens by, times 16: levels 13-16 none, 9-12 one,
// 5-8 two, 1-4 three (level 0 is all black and handled by the builders).
int FadeOffset(int level);

// The faded palette: entries 0-127 darkened by Level, 128-255 by Level and Upper, never
// borrowing a colour from below 128; Level 0 is black throughout.
void FadePalette(const CPalette& source, CPalette& out, int level, int upper);

// The palette of step Step of a palette change, faded the same way. A record without steps
// gives the plain fade; a record with fewer frames than steps shows each step one tick.
void ChangePalette(const CPalette& source, CPalette& out, int step, const TPaletteChange& record, int level,
                   int upper);

// The step index of a palette change at Step: 0 to the record's steps - 1, or -1 when the
// record has no steps.
int PaletteChangeIndex(int step, const TPaletteChange& record);

// Which code expands the picture: the fastest this processor has, or the portable code
// (the same bytes; the tests compare the two).
enum class ExpandCode { Fastest, Portable };
// True when the fastest code is not the portable one on this processor.
bool ExpandHasFasterCode();

// Expands the 256 x 224 frame buffer into the 24-bit picture at the given scale: blue, green,
// red, bottom row first, 768 * scale bytes a row, each pixel an s x s block.
void ExpandPicture(const std::vector<uint8_t>& frame, const CPalette& palette, int scale, std::vector<uint8_t>& rgb,
                   ExpandCode code = ExpandCode::Fastest);

}  // namespace vqx
