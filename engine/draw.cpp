// Drawing primitives into the 8-bit frame buffer, clipped to it: bitmap cells, filled
// rectangles, the dotted bar texture, text in the game's font, boss-name strips and the
// dialogue window.
#include <algorithm>
#include <cstdint>

#include "engine/game.h"
#include "engine/palette.h"
#include "engine/text.h"

namespace vqx {

namespace {
constexpr int kCentre = -65536;
// A text's length is held in a byte: 256 characters count as none.
size_t TextLength(std::u16string_view text) { return text.size() & 0xFF; }
}  // namespace

void TGame::DrawBitmap(const CBitmap8* bitmap, int x, int y, int srcX, int srcY, int w, int h, uint8_t hflip,
                       uint8_t mode, uint8_t vflip) {
  if (!bitmap) return;
  if (mode > 1 || hflip > 1) return;
  if (mode == 1 && vflip > 1) return;
  if (mode == 0) vflip = 0;  // an opaque cell is always drawn upright
  if (FFrameBuffer.size() < static_cast<size_t>(kFrameBufferSize)) return;

  const int64_t W = w, H = h;
  const int64_t X = x == kCentre ? (kViewWidth - W) / 2 : x;
  const int64_t Y = y == kCentre ? (kViewHeight - H) / 2 : y;
  if (X >= kViewWidth || X + W <= 0 || Y >= kViewHeight || Y + H <= 0) return;
  int64_t x0 = std::max<int64_t>(X, 0), x1 = std::min<int64_t>(X + W - 1, kViewWidth - 1);
  int64_t y0 = std::max<int64_t>(Y, 0), y1 = std::min<int64_t>(Y + H - 1, kViewHeight - 1);

  // The source rectangle is clipped to the bitmap as well: only destination pixels whose
  // source pixel lies inside it are drawn.
  const int64_t bw = bitmap->Width;
  if (bw <= 0 || bitmap->Height <= 0) return;
  const int64_t bh = std::min<int64_t>(bitmap->Height, static_cast<int64_t>(bitmap->Pixels.size()) / bw);
  if (bh <= 0) return;
  const int64_t sx = srcX, sy = srcY;
  if (hflip == 0) {  // source column sx + (dx - X)
    x0 = std::max(x0, X - sx);
    x1 = std::min(x1, X - sx + bw - 1);
  } else {  // source column sx + (X + W - 1 - dx)
    x0 = std::max(x0, sx + X + W - bw);
    x1 = std::min(x1, sx + X + W - 1);
  }
  if (vflip == 0) {
    y0 = std::max(y0, Y - sy);
    y1 = std::min(y1, Y - sy + bh - 1);
  } else {
    y0 = std::max(y0, sy + Y + H - bh);
    y1 = std::min(y1, sy + Y + H - 1);
  }
  if (x0 > x1 || y0 > y1) return;

  const uint8_t* pixels = bitmap->Pixels.data();
  for (int64_t dy = y0; dy <= y1; ++dy) {
    const int64_t row = vflip ? sy + (Y + H - 1 - dy) : sy + (dy - Y);
    const uint8_t* src = pixels + row * bw;
    uint8_t* dst = FFrameBuffer.data() + dy * kViewWidth;
    for (int64_t dx = x0; dx <= x1; ++dx) {
      const int64_t col = hflip ? sx + (X + W - 1 - dx) : sx + (dx - X);
      const uint8_t c = src[col];
      if (mode == 0 || c != kColourTransparent) dst[dx] = c;
    }
  }
}

void TGame::FillRect(int x, int y, int w, int h, uint8_t colour) {
  if (w < 1 || h < 1) return;
  if (FFrameBuffer.size() < static_cast<size_t>(kFrameBufferSize)) return;
  const int64_t x0 = std::max<int64_t>(x, 0), x1 = std::min<int64_t>(int64_t{x} + w - 1, kViewWidth - 1);
  const int64_t y0 = std::max<int64_t>(y, 0), y1 = std::min<int64_t>(int64_t{y} + h - 1, kViewHeight - 1);
  if (x0 > x1 || y0 > y1) return;
  for (int64_t row = y0; row <= y1; ++row) {
    uint8_t* dst = FFrameBuffer.data() + row * kViewWidth;
    std::fill(dst + x0, dst + x1 + 1, colour);
  }
}

void TGame::DrawDotRows(int x, int y, int w, int h, uint8_t colour) {
  (void)h;  // the texture is always two rows
  if (FFrameBuffer.size() < static_cast<size_t>(kFrameBufferSize)) return;
  const int64_t end = int64_t{x} + w;
  for (int64_t row = int64_t{y} + 3; row <= int64_t{y} + 4; ++row) {
    if (row < 0 || row >= kViewHeight) continue;
    int64_t px = x;
    if (px < 0) px += ((-px + 1) / 2) * 2;  // the first dot inside the buffer, same parity
    for (; px < end && px < kViewWidth; px += 2) FFrameBuffer[static_cast<size_t>(row * kViewWidth + px)] = colour;
  }
}

void TGame::DrawText(std::u16string_view text, int x, int y, int maxChars) {
  if (maxChars <= 0) return;
  const size_t length = TextLength(text);
  int64_t left = x == kCentre ? (kViewWidth - 8 * static_cast<int64_t>(length)) / 2 : x;
  int64_t top = y == kCentre ? 108 : y;
  int64_t column = 1;
  for (size_t i = 0; i < length && i < static_cast<size_t>(maxChars); ++i) {
    const char16_t c = text[i];
    if (c == kLineBreakChar) {
      column = 1;
      top += 10;
      continue;
    }
    const int cell = FontIndex(c);
    const int64_t cx = left + 8 * (column - 1);
    // Cells wholly outside the view are left out before they reach the int arguments.
    if (cx > -8 && cx < kViewWidth && top > -8 && top < kViewHeight)
      DrawBitmap(FFontBitmap, static_cast<int>(cx), static_cast<int>(top), (cell % 16) * kFontCellSize,
                 (cell / 16) * kFontCellSize, kFontCellSize, kFontCellSize, kNoMirror, kDrawTransparent, kUpright);
    ++column;
  }
}

void TGame::DrawBossText(int row, int x, int y) {
  const int64_t srcY = int64_t{row} * 16;
  if (srcY < INT32_MIN || srcY > INT32_MAX) return;
  DrawBitmap(FBossTextBitmap, x, y, 0, static_cast<int>(srcY), 80, 16, kNoMirror, kDrawTransparent, kUpright);
}

bool TGame::DrawMessage(std::span<const std::u16string_view> lines, int count, int elapsed, int ticksPerChar,
                        int& total) {
  FillRect(0, 0, kViewWidth, 64, kColourBlack);
  count = static_cast<int>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(lines.size())));
  if (count == 0) {  // an empty page has nothing left to reveal
    total = 0;
    return true;
  }
  bool done = false;
  int64_t f = 0;  // characters of the lines so far
  for (int e = 0; e < count; ++e) {
    const std::u16string_view line = lines[static_cast<size_t>(e)];
    const int64_t length = static_cast<int64_t>(TextLength(line));
    const int top = 8 + 16 * e;
    DrawText(line, 48, top, 255);
    f += length;
    if (int64_t{elapsed} < int64_t{ticksPerChar} * f) {
      // Not yet revealed in full: cover all but the characters shown so far.
      int64_t n = ticksPerChar > 0 ? int64_t{elapsed} / ticksPerChar - (f - length) : 0;
      n = std::clamp<int64_t>(n, 0, length);
      FillRect(48 + 8 * static_cast<int>(n), top, kViewWidth, 8, kColourBlack);
    } else if (e == count - 1) {
      total = static_cast<int>(int64_t{ticksPerChar} * f);
      done = true;
    }
  }
  return done;
}

bool TGame::DrawMessage(std::span<const std::u16string> lines, int count, int elapsed, int ticksPerChar,
                        int& total) {
  std::vector<std::u16string_view> views(lines.begin(), lines.end());
  return DrawMessage(std::span<const std::u16string_view>(views), count, elapsed, ticksPerChar, total);
}

}  // namespace vqx
