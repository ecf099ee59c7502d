#include "platform/sdl_window_copy.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace vqx::plat {
namespace {

uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// The colour at p (blue, green, red) as 0x00RRGGBB.
uint32_t Colour(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16; }

// The four channel orders of 32-bit pixels: the pixel value made from 0x00RRGGBB (the alpha
// or unused byte is added by the caller).
enum class Order { Xrgb, Xbgr, Rgbx, Bgrx };
uint32_t ByteSwap(uint32_t v) { return v >> 24 | (v >> 8 & 0xFF00u) | (v << 8 & 0xFF0000u) | v << 24; }
template <Order O>
uint32_t Pack(uint32_t rgb) {
  if constexpr (O == Order::Xrgb) return rgb;
  if constexpr (O == Order::Xbgr) return ByteSwap(rgb) >> 8;
  if constexpr (O == Order::Rgbx) return rgb << 8;
  return ByteSwap(rgb);
}

// A span of n pixels into a 32-bit surface of one of the four orders: four pixels (twelve
// source bytes) are read as three words and written as four.
template <Order O>
void SpanPacked(const uint8_t* src, uint8_t* dst, int n, uint32_t alpha) {
  int i = 0;
  for (; i + 4 <= n; i += 4, src += 12, dst += 16) {
    const uint32_t w0 = Load32(src), w1 = Load32(src + 4), w2 = Load32(src + 8);
    const uint32_t px[4] = {
        Pack<O>(w0 & 0xFFFFFFu) | alpha,
        Pack<O>((w0 >> 24 | w1 << 8) & 0xFFFFFFu) | alpha,
        Pack<O>((w1 >> 16 | w2 << 16) & 0xFFFFFFu) | alpha,
        Pack<O>(w2 >> 8) | alpha,
    };
    std::memcpy(dst, px, 16);
  }
  for (; i < n; ++i, src += 3, dst += 4) {
    const uint32_t px = Pack<O>(Colour(src)) | alpha;
    std::memcpy(dst, &px, 4);
  }
}

// Every other format (16- and 24-bit, indexed, channels of other sizes): each colour is
// mapped by SDL once per copy and kept in a small direct-mapped table (a picture of the game
// holds at most 256 colours).
class MappedColours {
 public:
  explicit MappedColours(const SDL_PixelFormat* f) : format_(f) { keys_.fill(kEmpty); }
  uint32_t Map(uint32_t colour) {
    const size_t slot = (colour * 2654435761u) >> (32 - kBits);
    if (keys_[slot] != colour) {
      keys_[slot] = colour;
      values_[slot] = SDL_MapRGB(format_, static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                                 static_cast<Uint8>(colour));
    }
    return values_[slot];
  }

 private:
  static constexpr int kBits = 10;
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;  // no 24-bit colour has this key
  const SDL_PixelFormat* format_;
  std::array<uint32_t, size_t{1} << kBits> keys_, values_;
};

}  // namespace

void CopyPictureToSurface(const uint8_t* src, int w, int h, int dx, int dy, SDL_Surface* s) {
  if (!src || !s || !s->pixels || w <= 0 || h <= 0) return;
  const SDL_PixelFormat* f = s->format;
  const int bpp = f->BytesPerPixel;
  // The picture's columns and (top-down) rows that land inside the surface.
  const int x0 = std::max(0, -dx), x1 = std::min(w, s->w - dx);
  const int y0 = std::max(0, -dy), y1 = std::min(h, s->h - dy);
  if (x0 >= x1 || y0 >= y1) return;
  const int n = x1 - x0;
  const size_t srcStride = static_cast<size_t>((w * 3 + 3) & ~3);
  auto srcRow = [&](int y) { return src + static_cast<size_t>(h - 1 - y) * srcStride + static_cast<size_t>(x0) * 3; };
  auto dstRow = [&](int y) {
    return static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y + dy) * static_cast<size_t>(s->pitch) +
           static_cast<size_t>(x0 + dx) * static_cast<size_t>(bpp);
  };

  // A row the same as the one above it (every row of a scaled pixel's block but the first)
  // is copied from the surface row already made.
  auto rows = [&](auto span) {
    for (int y = y0; y < y1; ++y) {
      if (y > y0 && std::memcmp(srcRow(y), srcRow(y - 1), static_cast<size_t>(n) * 3) == 0)
        std::memcpy(dstRow(y), dstRow(y - 1), static_cast<size_t>(n) * static_cast<size_t>(bpp));
      else
        span(srcRow(y), dstRow(y));
    }
  };
  const bool direct32 = bpp == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && !f->palette;
  auto shifts = [&](int r, int g, int b) { return f->Rshift == r && f->Gshift == g && f->Bshift == b; };
  auto packed = [&](auto span) { rows([&](const uint8_t* p, uint8_t* d) { span(p, d, n, f->Amask); }); };
  if (direct32 && shifts(16, 8, 0)) {
    packed(SpanPacked<Order::Xrgb>);
  } else if (direct32 && shifts(0, 8, 16)) {
    packed(SpanPacked<Order::Xbgr>);
  } else if (direct32 && shifts(24, 16, 8)) {
    packed(SpanPacked<Order::Rgbx>);
  } else if (direct32 && shifts(8, 16, 24)) {
    packed(SpanPacked<Order::Bgrx>);
  } else {
    MappedColours colours(f);
    rows([&](const uint8_t* p, uint8_t* d) {
      for (int i = 0; i < n; ++i, p += 3, d += bpp) {
        const uint32_t px = colours.Map(Colour(p));
        std::memcpy(d, &px, static_cast<size_t>(bpp));
      }
    });
  }
}

}  // namespace vqx::plat
