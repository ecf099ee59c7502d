/*
 * Saves pictures of the game as bitmap files. TakeScreenshot enlarges a template bitmap by the
 * window scale, maps the window's 24-bit picture to the template's colours and saves it under a
 * name made from the local time, showing failures in a message box. WriteFramePicture saves the
 * 8-bit frame buffer with the output palette, and WriteWindowPicture a 24-bit picture passed in;
 * both report failure by returning false. The game's buffers are read but not changed.
 */
#include "engine/screenshot.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <unordered_map>

#include "engine/bitmap.h"
#include "engine/bytes.h"
#include "engine/game.h"

namespace vqx {

namespace {

constexpr const char* kScreenshotTemplate = "image\\select.bmp";
constexpr const char* kCaption = "Voltaro-QX";
// A canvas beyond this many pixels is refused rather than allocated.
constexpr int64_t kMaxCanvasPixels = int64_t{1} << 26;

bool WriteHostFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

std::string ScreenshotName(const plat::LocalTime& t) {
  char digits[64];
  // Fixed widths with leading zeros make the names sort by time, and the milliseconds tell apart
  // shots taken within one second.
  std::snprintf(digits, sizeof digits, "%04d%02d%02d%02d%02d%02d%03d", t.year, t.month, t.day, t.hour, t.minute,
                t.second, t.ms);
  return std::string("zqvle") + digits + ".bmp";
}

// Compares by the sum of the squared differences of the three channels. An exact match ends the
// search at once; among equally near colours the lowest index wins, because a later one must be
// strictly nearer.
uint8_t NearestColourIndex(const CPalette& table, uint8_t blue, uint8_t green, uint8_t red) {
  int best = 0;
  int bestDistance = -1;
  for (int i = 0; i < 256; ++i) {
    const uint8_t* c = &table.bgr[static_cast<size_t>(i) * 3];
    const int db = c[0] - blue, dg = c[1] - green, dr = c[2] - red;
    const int distance = db * db + dg * dg + dr * dr;
    if (distance == 0) return static_cast<uint8_t>(i);
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<uint8_t>(best);
}

void TakeScreenshot(TGame& game) {
  plat::Platform& platform = game.FPlatform;
  // The template: its colour table and size (times the window scale).
  CBitmap8 canvas;
  CPalette table;
  std::string msg;
  if (!TryLoadBitmap8(kScreenshotTemplate, canvas, &table, msg)) {
    platform.dialogs.messageBox(kCaption, msg);
    return;
  }
  const int s = game.FScale;
  // Worked out in 64 bits so that the size can be tested before it is narrowed to int.
  const int64_t width = int64_t{canvas.Width} * s, height = int64_t{canvas.Height} * s;
  if (width <= 0 || height <= 0 || width * height > kMaxCanvasPixels) {
    platform.dialogs.messageBox(kCaption, "Bitmap image is not valid");
    return;
  }
  // Resizing keeps the template's pixels at the top left; the new area is colour 0.
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height), 0);
  for (int64_t y = 0; y < canvas.Height; ++y)
    for (int64_t x = 0; x < canvas.Width; ++x) {
      const size_t from = static_cast<size_t>(y * canvas.Width + x);
      // If the template holds fewer pixels than its size calls for, the rest stay colour 0.
      if (from < canvas.Pixels.size()) pixels[static_cast<size_t>(y * width + x)] = canvas.Pixels[from];
    }
  // The size is changed after the copy, because the copy needs the old width as the length of a
  // source row.
  canvas.Width = static_cast<int>(width);
  canvas.Height = static_cast<int>(height);
  canvas.Pixels = std::move(pixels);

  // The window's picture at (0, 0), 1:1, each colour mapped to the template's table.
  const int64_t pw = int64_t{kViewWidth} * s, ph = int64_t{kViewHeight} * s;
  const size_t stride = static_cast<size_t>(pw) * 3;
  // If the picture buffer is too small for this scale, the drawing is skipped and the enlarged
  // template is saved as it is.
  if (game.FRGBBuffer.size() >= stride * static_cast<size_t>(ph)) {
    // Remembers the index found for each colour, so the search through 256 entries runs once per
    // distinct colour and not once per pixel.
    std::unordered_map<uint32_t, uint8_t> mapped;
    for (int64_t y = 0; y < ph && y < height; ++y) {
      // The window's picture is stored bottom row first, so the rows are read in reverse: at scale
      // 2, y = 0 reads row 447.
      const uint8_t* row = game.FRGBBuffer.data() + static_cast<size_t>(ph - 1 - y) * stride;
      for (int64_t x = 0; x < pw && x < width; ++x) {
        const uint8_t* c = row + x * 3;
        const uint32_t key = uint32_t{c[0]} | uint32_t{c[1]} << 8 | uint32_t{c[2]} << 16;
        auto it = mapped.find(key);
        if (it == mapped.end()) it = mapped.emplace(key, NearestColourIndex(table, c[0], c[1], c[2])).first;
        canvas.Pixels[static_cast<size_t>(y * width + x)] = it->second;
      }
    }
  }

  const std::string name = ScreenshotName(platform.clock.localNow());
  const std::vector<uint8_t> bytes = EncodeBitmap8(canvas, table);
  if (!platform.files.writeAll(name, bytes, msg)) platform.dialogs.messageBox(kCaption, msg);
}

bool WriteFramePicture(TGame& game, const std::string& path) {
  // The copy below takes kFrameBufferSize bytes, so a shorter buffer must be turned away first.
  if (game.FFrameBuffer.size() < static_cast<size_t>(kFrameBufferSize)) return false;
  CBitmap8 frame;
  frame.Width = kViewWidth;
  frame.Height = kViewHeight;
  frame.Pixels.assign(game.FFrameBuffer.begin(), game.FFrameBuffer.begin() + kFrameBufferSize);
  // FPalette is the palette after fades and palette changes, so the file shows the colours as
  // UpdatePicture last built them.
  return WriteHostFile(path, EncodeBitmap8(frame, game.FPalette));
}

bool WriteWindowPicture(const uint8_t* bgrBottomUp, int w, int h, const std::string& path) {
  if (!bgrBottomUp || w <= 0 || h <= 0) return false;
  // Rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, rounded up to 16.
  // The caller's rows must have the same padding, since the image is copied in one piece.
  const uint32_t stride = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
  const uint32_t image = stride * static_cast<uint32_t>(h);
  // The 54 bytes are the 14-byte file header and the 40-byte information header. Fields not set
  // below stay zero, which for the compression field means plain pixels.
  std::vector<uint8_t> b(54 + static_cast<size_t>(image), 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(w));
  // A positive height means bottom row first, which matches the order of the rows passed in.
  Put32(b, 22, static_cast<uint32_t>(h));
  Put16(b, 26, 1);
  Put16(b, 28, 24);
  Put32(b, 34, image);
  Put32(b, 38, 2835);
  Put32(b, 42, 2835);
  std::memcpy(b.data() + 54, bgrBottomUp, image);
  return WriteHostFile(path, b);
}

}  // namespace vqx
