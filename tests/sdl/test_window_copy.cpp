// The SDL platform's window copy: the 24-bit picture into surfaces of every kind of format,
// against SDL's own mapping of each pixel, with single and repeated rows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/sdl_window_copy.h"

namespace vqx::plat {
namespace {

// The copy as SDL maps it, one pixel at a time.
void MappedCopy(const std::vector<uint8_t>& src, int w, int h, int dx, int dy, SDL_Surface* s) {
  const size_t stride = static_cast<size_t>((w * 3 + 3) & ~3);
  const SDL_PixelFormat* f = s->format;
  for (int y = 0; y < h; ++y) {
    const int ty = y + dy;
    if (ty < 0 || ty >= s->h) continue;
    const uint8_t* row = src.data() + static_cast<size_t>(h - 1 - y) * stride;
    uint8_t* dst = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(ty) * static_cast<size_t>(s->pitch);
    for (int x = 0; x < w; ++x) {
      const int tx = x + dx;
      if (tx < 0 || tx >= s->w) continue;
      const Uint32 px = SDL_MapRGB(f, row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
      std::memcpy(dst + tx * f->BytesPerPixel, &px, f->BytesPerPixel);
    }
  }
}

struct Surface {
  Surface(Uint32 format, int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 0, format)) {}
  ~Surface() { SDL_FreeSurface(s); }
  std::vector<uint8_t> bytes() const {
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    return {p, p + static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h)};
  }
  void fill(const std::vector<uint8_t>& bytes) { std::memcpy(s->pixels, bytes.data(), bytes.size()); }
  SDL_Surface* s;
};

// A picture of a few colours (as the game's are) with runs, or of random bytes (many colours,
// so that the general path's table of mapped colours is overwritten again and again); its
// rows come in blocks of `rows` equal ones, as a scaled picture's do.
std::vector<uint8_t> Picture(int w, int h, bool manyColours, int rows, std::mt19937& rng) {
  const size_t stride = static_cast<size_t>((w * 3 + 3) & ~3);
  std::vector<uint8_t> p(stride * static_cast<size_t>(h));
  std::vector<uint32_t> colours(40);
  for (uint32_t& c : colours) c = rng() & 0xFFFFFF;
  colours[0] = 0xFFFFFF;
  colours[1] = 0;
  for (int y = 0; y < h; ++y) {
    uint8_t* row = &p[static_cast<size_t>(y) * stride];
    if (y % rows != 0) {
      std::memcpy(row, row - stride, static_cast<size_t>(w) * 3);
      continue;
    }
    for (int x = 0; x < w; ++x) {
      const uint32_t c = manyColours ? static_cast<uint32_t>(rng()) : colours[static_cast<size_t>((x / 5 + y / 3 + (y * x) % 7)) % colours.size()];
      row[x * 3] = static_cast<uint8_t>(c);
      row[x * 3 + 1] = static_cast<uint8_t>(c >> 8);
      row[x * 3 + 2] = static_cast<uint8_t>(c >> 16);
    }
  }
  return p;
}

TEST(WindowCopy, EveryFormatGetsSDLsValueForEveryPixelAtEveryOffset) {
  struct Format {
    Uint32 format;
    const char* name;
  };
  const Format formats[] = {
      {SDL_PIXELFORMAT_RGB888, "RGB888"},     {SDL_PIXELFORMAT_ARGB8888, "ARGB8888"},
      {SDL_PIXELFORMAT_BGR888, "BGR888"},     {SDL_PIXELFORMAT_ABGR8888, "ABGR8888"},
      {SDL_PIXELFORMAT_RGBA8888, "RGBA8888"}, {SDL_PIXELFORMAT_BGRA8888, "BGRA8888"},
      {SDL_PIXELFORMAT_RGBX8888, "RGBX8888"}, {SDL_PIXELFORMAT_BGRX8888, "BGRX8888"},
      {SDL_PIXELFORMAT_RGB24, "RGB24"},       {SDL_PIXELFORMAT_BGR24, "BGR24"},
      {SDL_PIXELFORMAT_RGB565, "RGB565"},     {SDL_PIXELFORMAT_ARGB1555, "ARGB1555"},
      {SDL_PIXELFORMAT_RGB332, "RGB332"},     {SDL_PIXELFORMAT_INDEX8, "INDEX8"},
  };
  // Shake offsets of the frame loop (both axes, both signs), one past every edge, and a
  // surface smaller than the picture.
  struct Offset {
    int dx, dy;
  };
  const Offset offsets[] = {{0, 0}, {0, 6}, {0, -6}, {6, 0}, {-6, 0}, {0, 9}, {-9, 0}, {300, 0}, {0, -300}};
  const int w = 2 * 51, h = 2 * 37;  // odd widths in pixels and in blocks of four
  std::mt19937 rng(2024);
  for (const Format& f : formats)
    for (auto [manyColours, rows] : {std::pair{false, 1}, std::pair{true, 1}, std::pair{false, 3}, std::pair{true, 2}})
      for (auto [sw, sh] : {std::pair{w, h}, std::pair{w - 13, h - 5}}) {
        SCOPED_TRACE(::testing::Message() << f.name << (manyColours ? " many colours" : "") << " rows " << rows
                                          << " surface " << sw << "x" << sh);
        Surface got(f.format, sw, sh), want(f.format, sw, sh);
        ASSERT_NE(got.s, nullptr) << SDL_GetError();
        if (SDL_ISPIXELFORMAT_INDEXED(f.format)) {
          std::vector<SDL_Color> colours(256);
          for (SDL_Color& c : colours) c = {static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), 255};
          SDL_SetPaletteColors(got.s->format->palette, colours.data(), 0, 256);
          SDL_SetPaletteColors(want.s->format->palette, colours.data(), 0, 256);
        }
        // What the window showed before: pixels the picture does not cover keep it.
        std::vector<uint8_t> before(got.bytes().size());
        for (uint8_t& b : before) b = static_cast<uint8_t>(rng());
        const std::vector<uint8_t> picture = Picture(w, h, manyColours, rows, rng);
        for (Offset o : offsets) {
          SCOPED_TRACE(::testing::Message() << "offset " << o.dx << "," << o.dy);
          got.fill(before);
          want.fill(before);
          CopyPictureToSurface(picture.data(), w, h, o.dx, o.dy, got.s);
          MappedCopy(picture, w, h, o.dx, o.dy, want.s);
          ASSERT_EQ(got.bytes(), want.bytes());
        }
      }
}

TEST(WindowCopy, NothingToCopyLeavesTheSurfaceAlone) {
  Surface s(SDL_PIXELFORMAT_RGB888, 8, 8);
  std::memset(s.s->pixels, 0x5A, static_cast<size_t>(s.s->pitch) * 8);
  const std::vector<uint8_t> before = s.bytes();
  std::vector<uint8_t> picture(8 * 3 * 8, 0x11);
  CopyPictureToSurface(nullptr, 8, 8, 0, 0, s.s);
  CopyPictureToSurface(picture.data(), 0, 8, 0, 0, s.s);
  CopyPictureToSurface(picture.data(), 8, 8, 8, 0, s.s);
  CopyPictureToSurface(picture.data(), 8, 8, 0, -8, s.s);
  CopyPictureToSurface(picture.data(), 8, 8, 0, 0, nullptr);
  EXPECT_EQ(s.bytes(), before);
}

}  // namespace
}  // namespace vqx::plat
