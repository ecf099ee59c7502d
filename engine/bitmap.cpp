/*
 * Converts between 8-bit Windows BMP files and a picture of one byte per pixel with a 256-colour
 * palette. The loaders read the whole file through plat::Files and pass the bytes to
 * DecodeBitmap8, which checks the headers before it fills the outputs the caller asked for.
 * LoadBitmap8 and LoadPalette end the program on failure, while TryLoadBitmap8 hands the message
 * back. Rows in memory run from the top without padding; in the file they run from the bottom,
 * each padded to a multiple of 4 bytes.
 */
#include "engine/bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/bytes.h"
#include "engine/fatal.h"
#include "platform/platform.h"

namespace vqx {

namespace {

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;
// The two headers take 14 + 40 = 54 bytes, and 256 colours of 4 bytes follow, so the pixels start
// at 54 + 1024 = 1078.
constexpr size_t kColourTable = 54;
constexpr size_t kPixels = 1078;
// The largest picture read: 8192 x 8192 pixels. A larger size in a header is taken as a
// damaged header rather than a picture.
constexpr int64_t kMaxPixels = int64_t{1} << 26;
constexpr std::string_view kTooLarge = " は大きすぎて読み込めません";
}  // namespace

std::vector<uint8_t> EncodeBitmap8(const CBitmap8& bmp, const CPalette& pal) {
  // Rounds the width up to a multiple of 4: 5 becomes 8, and 8 stays 8.
  const uint32_t stride = (static_cast<uint32_t>(bmp.Width) + 3) & ~3u;
  const uint32_t image = stride * static_cast<uint32_t>(bmp.Height);
  // The zero fill supplies the row padding, the fourth byte of each colour and the header fields
  // not set below, among them the compression field, where 0 means uncompressed.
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
  for (size_t i = 0; i < 256; ++i) std::memcpy(&b[54 + i * 4], &pal.bgr[i * 3], 3);
  for (int y = 0; y < bmp.Height; ++y) {
    const size_t src = static_cast<size_t>(y) * static_cast<size_t>(bmp.Width);
    const size_t dst = 1078 + static_cast<size_t>(bmp.Height - 1 - y) * stride;
    // A row that would reach past the end of Pixels is left as zeros.
    if (src + static_cast<size_t>(bmp.Width) <= bmp.Pixels.size())
      std::memcpy(&b[dst], &bmp.Pixels[src], static_cast<size_t>(bmp.Width));
  }
  return b;
}

// Either output may be null and is then skipped. The picture is built aside and moved in at the
// end, so a failure leaves *bitmap as it was.
bool DecodeBitmap8(std::span<const uint8_t> b, std::string_view name, CBitmap8* bitmap, CPalette* palette,
                   std::string& error, int64_t room) {
  const std::string file(name);
  if (b.size() < kFileHeader || b[0] != 'B' || b[1] != 'M') {
    error = file + " はビットマップではありません";
    return false;
  }
  // The length is tested first, so the header reads from here on stay inside the data.
  if (b.size() < kFileHeader + kInfoHeader || Get32(b, 14) != kInfoHeader) {
    error = file + " はWindows形式のビットマップではありません";
    return false;
  }
  if (Get16(b, 28) != 8) {
    error = file + " は256色ビットマップでないので読み込めません";
    return false;
  }
  const int32_t width = static_cast<int32_t>(Get32(b, 18));
  const int32_t height = static_cast<int32_t>(Get32(b, 22));
  // Multiplied in 64 bits, since 65536 x 65536 would overflow 32. A caller that wants only the
  // palette skips the size checks.
  if (bitmap && (width <= 0 || height <= 0 || int64_t{width} * height > kMaxPixels)) {
    // Top-down (negative height) and empty pictures are not the format the game reads.
    error = file + " はWindows形式のビットマップではありません";
    return false;
  }
  if (bitmap && int64_t{width} * height > room) {
    error = file + std::string(kTooLarge);
    return false;
  }

  if (palette) {
    // Colours missing from a short file stay black.
    palette->bgr.fill(0);
    for (size_t i = 0; i < 256; ++i) {
      const size_t at = kColourTable + i * 4;
      if (at + 3 > b.size()) break;
      std::memcpy(&palette->bgr[i * 3], &b[at], 3);
    }
  }
  if (bitmap) {
    const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
    const size_t stride = (w + 3) & ~size_t{3};
    CBitmap8 out;
    out.Width = width;
    out.Height = height;
    try {
      out.Pixels.assign(w * h, 0);
    } catch (const std::bad_alloc&) {
      error = file + std::string(kTooLarge);
      return false;
    }
    for (size_t y = 0; y < h; ++y) {
      const size_t at = kPixels + (h - 1 - y) * stride;  // the bottom row is stored first
      // In a cut-off file the top rows are the missing ones, as they are stored last. They stay 0,
      // and the loop goes on because lower rows lie earlier in the file.
      if (at >= b.size()) continue;
      const size_t n = std::min(w, b.size() - at);
      std::memcpy(&out.Pixels[y * w], &b[at], n);
    }
    *bitmap = std::move(out);
  }
  return true;
}

namespace {
// Reads a bitmap file; `openFailure` receives the platform's message when it cannot be read.
bool ReadBitmapFile(plat::Files& files, std::string_view gamePath, CBitmap8* bitmap, CPalette* palette,
                    std::string& error, bool& openFailure, int64_t room = INT64_MAX) {
  std::vector<uint8_t> bytes;
  openFailure = false;
  if (!files.readAll(gamePath, bytes, error)) {
    openFailure = true;
    return false;
  }
  return DecodeBitmap8(bytes, gamePath, bitmap, palette, error, room);
}
}  // namespace

// A null budget means no limit. Otherwise the picture must fit into what is left, and its pixel
// count is then taken off for the caller's next load.
CBitmap8 LoadBitmap8(plat::Files& files, std::string_view gamePath, int64_t* budget) {
  CBitmap8 bitmap;
  std::string error;
  bool openFailure = false;
  if (!ReadBitmapFile(files, gamePath, &bitmap, nullptr, error, openFailure, budget ? *budget : INT64_MAX))
    FatalExit(openFailure ? std::string(gamePath) + " が開けません" : error);
  if (budget) *budget -= static_cast<int64_t>(bitmap.Pixels.size());
  return bitmap;
}

CBitmap8 LoadBitmap8(std::string_view gamePath) { return LoadBitmap8(plat::current().files, gamePath); }

CPalette LoadPalette(plat::Files& files, std::string_view gamePath) {
  CPalette palette;
  std::string error;
  bool openFailure = false;
  if (!ReadBitmapFile(files, gamePath, nullptr, &palette, error, openFailure))
    FatalExit(openFailure ? std::string(gamePath) + " が開けません" : error);
  return palette;
}

CPalette LoadPalette(std::string_view gamePath) { return LoadPalette(plat::current().files, gamePath); }

// The message may come from the platform or from the decoder; the caller is not told which.
bool TryLoadBitmap8(std::string_view gamePath, CBitmap8& bitmap, CPalette* palette, std::string& platformMsg) {
  bool openFailure = false;
  return ReadBitmapFile(plat::current().files, gamePath, &bitmap, palette, platformMsg, openFailure);
}

}  // namespace vqx
