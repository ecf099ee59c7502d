// Three gimmicks of the car stage: a loop of eight wheels that circulate like a paternoster
// and shove the hero sideways (TWheel, placed by CreateWheelLoop), a traffic light whose
// lamps cycle (TNormalSignal), and a special traffic light that a thunder shot switches on
// and that, at the end of its lamp cycle, drops the homing fist part (TSpecialSignal). All
// three are always active: they never spawn or despawn.
#pragma once

#include <cstdint>

#include "stage/enemy.h"

namespace vqx {

class CBitmap8;
class TGame;

// One wheel of the loop: 1 px a tick along a closed path (left along the bottom row at Y
// 908, up the left side at X 1152, across to X 1888 at the top and down the right side).
// The hero cannot stand on it; running into a side shoves him back.
class TWheel : public TEnemy {
 public:
  // The entries of its animation (made by the constructor): eStill (held), the push from
  // ePush to the jump ePushLoop back to eStill.
  enum TEntry : int { eStill = 0, ePush = 1, ePushLoop = 10 };
  static constexpr int kLeft = 1152, kRight = 1888, kTop = 836, kBottom = 908;
  static constexpr int kShove = 30;  // the hero's side push, eighths of a pixel a tick

  TWheel(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  void LandHero() override {}
  void BlockHeroLeft() override;
  void BlockHeroRight() override;

 private:
  void StartPush();
};

// The eight wheels of the loop, at their fixed places whatever the spawn line says: one at
// (1152, 836) and seven along the bottom row, 110 px apart.
void CreateWheelLoop(TGame& game);

// A traffic light whose three lamps (drawn from the stage's chip sheet over the unlit light
// of the map) are lit 30 ticks each in turn, then 30 ticks none.
class TNormalSignal : public TEnemy {
 public:
  static constexpr int kLampX = 112, kLampY = 144;  // the lit lamps in "stg_velox"
  static constexpr int kLampTicks = 30, kCycle = 120;

  TNormalSignal(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}
};

// Draws lamp e (0 to 2; 3 none) of a light at (x, y) from the stage's chip sheet.
void DrawSignalLamp(TGame& game, const CBitmap8* sheet, int x, int y, int e);

// The special light: only a thunder shot switches it on. Its lamps then blink for 59 ticks
// and cycle once, and 179 ticks after the hit it drops the homing fist part and goes out for
// good. Once the part is owned the light stays out.
class TSpecialSignal : public TEnemy {
 public:
  static constexpr int kBlinkEnd = 60, kDropAt = 180;
  static constexpr int kDropBit = 6;  // the item bit of the homing fist part

  TSpecialSignal(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  bool HitByShot(TVAObj* shot) override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}
};

}  // namespace vqx
