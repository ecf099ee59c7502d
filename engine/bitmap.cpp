#include "engine/bitmap.h"

#include <cstring>

namespace vqx {

namespace {
void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}
}  // namespace

std::vector<uint8_t> EncodeBitmap8(const CBitmap8& bmp, const CPalette& pal) {
  const uint32_t stride = (static_cast<uint32_t>(bmp.Width) + 3) & ~3u;
  const uint32_t image = stride * static_cast<uint32_t>(bmp.Height);
  std::vector<uint8_t> b(1078 + image, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  Put32(b, 10, 1078);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(bmp.Width));
  Put32(b, 22, static_cast<uint32_t>(bmp.Height));
  Put16(b, 26, 1);
  Put16(b, 28, 8);
  Put32(b, 34, image);
  Put32(b, 38, 2835);
  Put32(b, 42, 2835);
  Put32(b, 46, 256);
  for (int i = 0; i < 256; ++i) std::memcpy(&b[54 + i * 4], &pal.bgr[static_cast<size_t>(i) * 3], 3);
  for (int y = 0; y < bmp.Height; ++y) {
    const size_t src = static_cast<size_t>(y) * static_cast<size_t>(bmp.Width);
    const size_t dst = 1078 + static_cast<size_t>(bmp.Height - 1 - y) * stride;
    if (src + static_cast<size_t>(bmp.Width) <= bmp.Pixels.size())
      std::memcpy(&b[dst], &bmp.Pixels[src], static_cast<size_t>(bmp.Width));
  }
  return b;
}

}  // namespace vqx
