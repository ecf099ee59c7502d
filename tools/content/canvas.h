// Drawing helpers of the placeholder content generator: simple shapes and two small
// pixel fonts on an 8-bit bitmap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/bitmap.h"

namespace vqx::content {

inline constexpr uint8_t kTransparent = 255;
inline constexpr uint8_t kBlack = 15;
inline constexpr uint8_t kWhite = 48;

class Canvas {
 public:
  Canvas(int width, int height, uint8_t fill);
  void Set(int x, int y, uint8_t colour);
  void Fill(int x, int y, int w, int h, uint8_t colour);
  void Frame(int x, int y, int w, int h, uint8_t colour);
  // Text in the 3 x 5 font (digits, letters A-Z, '-', '_'; lower case is drawn as upper
  // case), 4 pixels a character. Returns the width drawn.
  int Small(int x, int y, std::string_view text, uint8_t colour);
  // One character of the 5 x 7 font (digits, letters A-Z and the punctuation of the game's
  // font); false when the font lacks it.
  bool Large(int x, int y, char32_t ch, uint8_t colour);
  int LargeText(int x, int y, std::string_view ascii, uint8_t colour);
  CBitmap8& bitmap() { return b_; }

 private:
  CBitmap8 b_;
};

// The 256 characters of the game's font table, cell by cell.
const std::u32string& FontTable();
// The romanised reading of a kana of the font ("ka", "n"), with `small` set for the small
// kana; empty for other characters.
std::string KanaReading(char32_t ch, bool& small, bool& katakana);

// The 128 x 128 font bitmap "text": cell i (8 x 8 at ((i mod 16) x 8, (i div 16) x 8)) shows
// character i of the font table in colour 48 on transparent.
CBitmap8 FontBitmap();

}  // namespace vqx::content
