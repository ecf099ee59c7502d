// Scene 8, the ending, after the villain's capsule is beaten: the fortress collapses while
// the hero watches (state 0), two pictures of the rival (1), the eight stage bosses on
// typed name cards over a moving star field (2), the staff roll (3), and at the end Attack
// or Jump marks the game cleared and leads to the continue screen (5).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "stage/effect.h"

namespace vqx {

class TAnimater;
class TGame;

// The star field of the boss parade: Count 16 x 16 stars of "ed_star" in two bands, each
// third of them drifting left at its own speed (1, 2, 3 pixels a tick) and coming back in
// from the right. It never goes by itself.
class TMoveStar : public TEFObj {
 public:
  TMoveStar(TGame* game, double x, double y, uint8_t dir, int count);
  void Action() override;
  void Draw(uint8_t visible) override;
  bool IsGone() override { return false; }
  // The third (0-2) a star belongs to: its speed - 1 and its cell's column.
  int Third(int i) const;

  std::vector<int> FStarX, FStarY;
};

// The scene's state while it is entered.
struct TEndingScene {
  TGame* Game = nullptr;
  int State = 0;  // 0 collapse, 1 rival, 2 parade, 3 staff roll, 5 waiting for the last key
  int Counter = 0;
  int NextBlast = 0;  // the counter of the next castle blast
  int Typed = 0;      // the card's typed counter: counter div 8 characters are shown
  std::u16string Line1, Line2;
  TRef<TAnimater> Castle, Ground, Hero, Parade;  // Hero also shows the rival, the band and the roll
  TRef<TMoveStar> Stars;
};

// The running scene's state, or null while scene 8 is not entered.
const TEndingScene* EndingScene();

// A boss card of the parade: the boss's sheet, animation, cell size, offset from the
// centred stand on the band, and its two lines.
struct TBossCard {
  const char* Bitmap;
  const char* Frames;
  const char* Durations;
  int Width, Height, Dx, Dy;
  std::u16string_view Line1, Line2;
};
extern const std::array<TBossCard, 8> kBossCards;
inline constexpr std::u16string_view kBossHeading = u"ＢＯＳＳ　ＣＨＡＲＡＣＴＥＲＳ";

// The scene's timeline.
inline constexpr int kEndFirstBlast = 60, kEndSilentBlasts = 480, kEndLastBlast = 540;
inline constexpr int kEndQuiet = 180, kEndTune = 480, kEndWatch = 540, kEndFlashBack = 600;
inline constexpr int kEndCollapseFade = 1500, kEndCollapse = 1560;
inline constexpr int kEndSecondRival = 300, kEndRivalFade = 660, kEndRival = 690;
inline constexpr int kEndHeading = -60, kEndCardStep = 180, kEndCardShow = 60, kEndHold = 300;
inline constexpr int kEndTicksPerChar = 8;
inline constexpr int kEndRollIn = 30, kEndRollStart = 60, kEndRollHeight = 1820;
inline constexpr int kEndBlank = 20, kEndLeave = 30;
inline constexpr uint8_t kEndBack = 141, kEndBlankColour = 13;
inline constexpr int kEndLineY = 104, kEndLine1X = 24, kEndLine2X = 160;

}  // namespace vqx
