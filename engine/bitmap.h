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

}  // namespace vqx
