// The first fortress stage's floor gimmicks: the path platforms TKaiten, which travel round
// closed paths of 16-px steps carrying the hero and spin (no longer solid) wherever the map's
// front layer holds the spin chip, and the invisible floor panels TPanel, which only sense the
// hero. While the hero stands on either, the stage's palette change "morbek1" runs one step a
// tick forward; once he has left, two steps a tick back.
//
// Both are active from creation and never spawn or sleep by the camera. A flag that the hero's
// collision sets during a tick (FRidden, FStoodOn) is read and cleared at the end of the
// object's next Action, so the Action sees the contact of the tick before and the drawing
// sees this tick's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "stage/enemy.h"

namespace vqx {

class TGame;
class TVoltaro;

// The front-layer chip that makes a path platform spin.
inline constexpr uint16_t kKaitenSpinChip = 510;
// The stage's palette change that the platforms and panels drive.
inline constexpr std::string_view kMorbek1PaletteChange = "morbek1";

// The closed paths, one letter a 16-px step: r right, d down, l left, u up.
inline constexpr std::string_view kKaitenPaths[] = {
    "rrrrrddddddddllllluuuuuuuu",
    "rrrrrrrrddddlllllllluuuu",
    "rrrrdddrrrrrddllldddlllllluuuuuuuu",
    "rrrrrrrrrrrddllllllllllluu",
    "rrrrrruurrrrrrrddddddllllllllllllluuuu",
    "rrrrddddddddlllluuuuuuuu",
    "rrrrddddddlllluuuuuu",
    "rrrrrrrrddddddddddddddddllllllllluuuuurrrrrruuuullllluuuuuuu",
    "rrdddddddddlluuuuuuuuu",
};
inline constexpr int kKaitenPathCount = 9;

// One tick of the palette drive of a platform or panel: touched (the hero stood on it during
// the tick before) loads "morbek1" when no change is loaded, holds it and steps it up to its
// frame count; otherwise, while paletteOn, it steps back by two down to 0, where paletteOn
// ends. touched is cleared.
void DriveMorbek1Palette(TGame& game, uint8_t& touched, uint8_t& paletteOn);

class TKaiten : public TEnemy {
 public:
  // Animation entries: eStill (frame 0, held), then the spin from eSpin (frames 2, 4, ..., 14,
  // 0 of 3 ticks each, eSpinLoop jumping back to eSpin).
  enum TEntry : int { eStill = 0, eSpin = 1, eSpinLoop = 9 };
  static constexpr int kStepTicks = 16;  // ticks of one letter (one 16-px step)

  // The platform stands 8 px left and 7 px up of (x, y). A path number outside 0-8 gives an
  // empty path (the platform stands still, but draws and carries as usual); the 1-based start
  // step is held inside the path.
  TKaiten(TGame* game, int x, int y, int pathNo, int startStep, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  void LandHero() override;
  // Its sides hold only a hero in the air.
  void BlockHeroLeft() override;
  void BlockHeroRight() override;

  bool Spinning() const { return FAnimIndex != eStill; }
  // The letter of the current step ('\0' on an empty path).
  char Letter() const;

  std::u16string FPath;
  int FStep = 1;  // 1-based
  uint8_t FRidden = 0;
  uint8_t FPaletteOn = 0;
};

class TPanel : public TEnemy {
 public:
  // Invisible, width tiles wide; its solid box reaches 4 px above it.
  TPanel(TGame* game, int x, int y, int width, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override { (void)visible; }
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  // It never holds the hero: every reaction is empty; a contact only marks him standing on it.
  void StopHeroHead() override {}
  void LandHero() override {}
  void BlockHeroLeft() override {}
  void BlockHeroRight() override {}
  void SolidTouched() override;

  uint8_t FStoodOn = 0;
  uint8_t FPaletteOn = 0;
};

}  // namespace vqx
