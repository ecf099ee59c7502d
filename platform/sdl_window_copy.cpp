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

// A span of n pixels into a surface whose pixel is 0xAARRGGBB or 0x00RRGGBB: four pixels
// (twelve source bytes) are read as three words and written as four.
void SpanXrgb(const uint8_t* src, uint8_t* dst, int n, uint32_t alpha) {
  int i = 0;
  for (; i + 4 <= n; i += 4, src += 12, dst += 16) {
    const uint32_t w0 = Load32(src), w1 = Load32(src + 4), w2 = Load32(src + 8);
    const uint32_t px[4] = {
        (w0 & 0xFFFFFFu) | alpha,
        ((w0 >> 24 | w1 << 8) & 0xFFFFFFu) | alpha,
        ((w1 >> 16 | w2 << 16) & 0xFFFFFFu) | alpha,
        (w2 >> 8) | alpha,
    };
    std::memcpy(dst, px, 16);
  }
  for (; i < n; ++i, src += 3, dst += 4) {
    const uint32_t px = Colour(src) | alpha;
    std::memcpy(dst, &px, 4);
  }
}

// Any other 32-bit format of 8-bit channels.
void SpanShifted(const uint8_t* src, uint8_t* dst, int n, const SDL_PixelFormat& f) {
  const int rs = f.Rshift, gs = f.Gshift, bs = f.Bshift;
  const uint32_t alpha = f.Amask;
  for (int i = 0; i < n; ++i, src += 3, dst += 4) {
    const uint32_t px = uint32_t{src[2]} << rs | uint32_t{src[1]} << gs | uint32_t{src[0]} << bs | alpha;
    std::memcpy(dst, &px, 4);
  }
}

// Every other format (16- and 24-bit, indexed): each colour is mapped by SDL once per copy
// and kept in a small direct-mapped table (a picture holds at most 256 colours).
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

  const bool direct32 = bpp == 4 && f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && !f->palette;
  if (direct32 && f->Rshift == 16 && f->Gshift == 8 && f->Bshift == 0) {
    for (int y = y0; y < y1; ++y) SpanXrgb(srcRow(y), dstRow(y), n, f->Amask);
  } else if (direct32) {
    for (int y = y0; y < y1; ++y) SpanShifted(srcRow(y), dstRow(y), n, *f);
  } else {
    MappedColours colours(f);
    for (int y = y0; y < y1; ++y) {
      const uint8_t* p = srcRow(y);
      uint8_t* d = dstRow(y);
      for (int i = 0; i < n; ++i, p += 3, d += bpp) {
        const uint32_t px = colours.Map(Colour(p));
        std::memcpy(d, &px, static_cast<size_t>(bpp));
      }
    }
  }
}

}  // namespace vqx::plat
