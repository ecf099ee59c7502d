// The real game on one of the screens between the stages, requested directly with the
// progress set beforehand, and the expected pictures those screens are compared with.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/bitmap.h"
#include "engine/game.h"
#include "engine/text.h"
#include "tests/test_support.h"

namespace vqx::test {

inline constexpr int kVkUp = 38, kVkDown = 40, kVkLeft = 37, kVkRight = 39, kVkAttack = 88, kVkJump = 90,
                     kVkA = 'A', kVkS = 'S', kVkQ = 'Q';

class ScreenRig {
 public:
  // The game after start-up; `before` sets the progress, then scene `scene` is requested and
  // the first pass (which enters it) runs.
  explicit ScreenRig(int scene, const std::function<void(TGame&)>& before = {}, const std::string& ini = "")
      : rig(ini) {
    if (before) before(game());
    game().FNextScene = static_cast<uint8_t>(scene);
    Pass();
  }
  TGame& game() { return rig.game(); }
  // Passes run since the rig was made (the first one entered the scene).
  int passes = 0;
  void Pass(int n = 1) {
    for (int i = 0; i < n; ++i, ++passes) rig.Pass();
  }
  void Key(int vk, bool down) { rig.Key(vk, down); }
  // The keys go down before one pass and up before the next, which runs too.
  void Tap(std::initializer_list<int> vks) {
    for (int vk : vks) rig.Key(vk, true);
    Pass();
    for (int vk : vks) rig.Key(vk, false);
    Pass();
  }
  void Tap(int vk) { Tap({vk}); }
  // Passes until `done` holds after one (at most `limit`); false when it never did.
  bool RunUntil(const std::function<bool()>& done, int limit = 5000) {
    for (int i = 0; i < limit; ++i) {
      Pass();
      if (done()) return true;
    }
    return false;
  }
  // Events logged since the last call, without their pass numbers.
  std::vector<std::string> Events() {
    std::vector<std::string> r;
    for (const std::string& l : rig.host->log.lines) r.push_back(l.substr(l.find('\t') + 1));
    rig.host->log.lines.clear();
    return r;
  }
  const CBitmap8& Bitmap(const char* key) { return *game().FBitmaps->Find(key); }

  GameRig rig;
};

inline int CountEvents(const std::vector<std::string>& events, std::string_view text) {
  int n = 0;
  for (const std::string& e : events) n += e.find(text) != std::string::npos ? 1 : 0;
  return n;
}

// A picture computed from the sheets pixel by pixel, to compare with the frame buffer.
struct Picture {
  std::vector<uint8_t> px = std::vector<uint8_t>(256 * 224, 0);
  void Cell(const CBitmap8& b, int x, int y, int sx, int sy, int w, int h, bool transparent) {
    for (int dy = 0; dy < h; ++dy)
      for (int dx = 0; dx < w; ++dx) {
        const int X = x + dx, Y = y + dy, col = sx + dx, row = sy + dy;
        if (X < 0 || X >= 256 || Y < 0 || Y >= 224 || col < 0 || col >= b.Width || row < 0 || row >= b.Height)
          continue;
        const uint8_t c = b.Pixels[static_cast<size_t>(row * b.Width + col)];
        if (!transparent || c != 255) px[static_cast<size_t>(Y * 256 + X)] = c;
      }
  }
  void Fill(int x, int y, int w, int h, uint8_t colour) {
    for (int Y = std::max(y, 0); Y < std::min(y + h, 224); ++Y)
      for (int X = std::max(x, 0); X < std::min(x + w, 256); ++X) px[static_cast<size_t>(Y * 256 + X)] = colour;
  }
  // A text in the font "text"; -65536 as x centres it by its length.
  void Text(const CBitmap8& font, std::u16string_view s, int x, int y) {
    if (x == -65536) x = (256 - 8 * static_cast<int>(s.size())) / 2;
    for (size_t i = 0; i < s.size(); ++i) {
      const int cell = FontIndex(s[i]);
      Cell(font, x + 8 * static_cast<int>(i), y, (cell % 16) * 8, (cell / 16) * 8, 8, 8, true);
    }
  }
  uint8_t At(int x, int y) const { return px[static_cast<size_t>(y * 256 + x)]; }
};

inline void ExpectPicture(const TGame& g, const Picture& want, const std::string& what) {
  int wrong = 0;
  for (int i = 0; i < 256 * 224; ++i)
    if (g.FFrameBuffer[static_cast<size_t>(i)] != want.px[static_cast<size_t>(i)] && ++wrong <= 3)
      ADD_FAILURE() << what << ": pixel " << i % 256 << "," << i / 256 << " is "
                    << int(g.FFrameBuffer[static_cast<size_t>(i)]) << ", not " << int(want.px[static_cast<size_t>(i)]);
  EXPECT_EQ(wrong, 0) << what;
}

}  // namespace vqx::test
