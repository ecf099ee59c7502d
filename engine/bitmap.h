// 256-colour bitmaps and palettes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vqx {

namespace plat {
class Files;
}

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

// Reading 256-colour bitmap files. The colour table is always taken from offset 54 and the
// pixels from offset 1078, whatever the file header says. Rows are stored bottom first,
// each padded to a multiple of 4 bytes; rows missing at the end of a short file read as
// colour 0.
//
// Decodes the bytes of a file named `name` (used in the messages). The bitmap and the
// palette are each filled when given; a null bitmap skips the size checks. A picture of
// more than `room` pixels (one byte each), or one whose pixels cannot be allocated, fails
// with " は大きすぎて読み込めません". On failure the reader's message is in `error`.
bool DecodeBitmap8(std::span<const uint8_t> bytes, std::string_view name, CBitmap8* bitmap, CPalette* palette,
                   std::string& error, int64_t room = INT64_MAX);

// The most bytes the pictures of the bitmap list take together. A header may declare a
// picture its file does not hold (the missing rows read as colour 0), so a few hundred
// kilobytes of headers could otherwise ask for more memory than a machine has; the game's
// own pictures need a small part of this.
inline constexpr int64_t kBitmapBudget = int64_t{256} << 20;

// The bitmap of a file by the game's path; any failure ends the program with its message
// (" が開けません", " はビットマップではありません", " はWindows形式のビットマップではありません",
// " は256色ビットマップでないので読み込めません", " は大きすぎて読み込めません"). With a
// budget, the picture may take at most what is left of it and takes its size off it.
CBitmap8 LoadBitmap8(plat::Files& files, std::string_view gamePath, int64_t* budget = nullptr);
CBitmap8 LoadBitmap8(std::string_view gamePath);
// The colour table of a file, with the same checks (the picture's size is not looked at).
CPalette LoadPalette(plat::Files& files, std::string_view gamePath);
CPalette LoadPalette(std::string_view gamePath);

// As LoadBitmap8, but a failure returns false with the platform's file-open message, or the
// reader's message for a file that is not a usable bitmap, and play goes on. The palette
// receives the file's colour table when given.
bool TryLoadBitmap8(std::string_view gamePath, CBitmap8& bitmap, CPalette* palette, std::string& platformMsg);

}  // namespace vqx
