// The game's own 8x8 font of full-width characters: the bitmap "text" holds 16 x 16 cells,
// cell i at ((i mod 16) * 8, (i div 16) * 8), showing character i of the font table.
#pragma once

#include <array>
#include <string_view>

namespace vqx {

inline constexpr int kFontCells = 256;
inline constexpr int kFontCellSize = 8;

// The 256 characters of the font, cell by cell.
extern const std::u16string_view kFontTable;

// The cell of a character: the first equal table entry, 0 when the table lacks it.
int FontIndex(char16_t c);

// The full-width semicolon that starts a new line of a drawn text.
inline constexpr char16_t kLineBreakChar = u'；';

}  // namespace vqx
