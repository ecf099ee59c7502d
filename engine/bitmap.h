// 256-colour bitmaps and palettes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vqx {

// 256 colours as blue, green, red bytes.
struct CPalette {
  std::array<uint8_t, 768> bgr{};
};

// An 8-bit bitmap, rows top first.
class CBitmap8 {
 public:
  int Width = 0, Height = 0;
  std::vector<uint8_t> Pixels;  // Width * Height colour indexes, row 0 at the top
};

// A 256-colour Windows bitmap file of the bitmap: 14-byte file header, 40-byte info header,
// the colour table at 54 (blue, green, red, 0), pixels at 1078, rows bottom first, each
// padded to a multiple of 4 bytes.
std::vector<uint8_t> EncodeBitmap8(const CBitmap8& bitmap, const CPalette& palette);

}  // namespace vqx
