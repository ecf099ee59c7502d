// The fire hazards of the car stage and its road's camera setter: blocks that shoot a flame
// bar on two alternating timings and that the ice weapon freezes into a platform for a while
// (TFireBlock with a vertical bar, TFireBlockW with a horizontal one), a fire that starts
// after a delay and spreads along the floor up to a wall, lethal over its whole length
// (TDeathFire), and TCSV1, which opens the view to the right. None has an enemy record: their
// HP is 0 and their boxes are their own. All are always active.
#pragma once

#include <cstdint>
#include <string_view>

#include "stage/enemy.h"

namespace vqx {

class CBitmap8;

class TFireBlock : public TEnemy {
 public:
  // The bar's directions.
  enum TBarDir : uint8_t { kBarUp = 0, kBarDown = 1, kBarRight = 2, kBarLeft = 3 };
  // Each phase waits P + kIdle ticks, then grows the bar kBarStep px a tick to kMaxBar, holds
  // it kHoldTicks when the phase holds, and shrinks it again.
  static constexpr int kIdle = 108, kWarmUp = 90;
  static constexpr int kMaxBar = 64, kBarStep = 4, kHoldTicks = 30;
  static constexpr int kMinBar = 10;  // a shorter bar neither hurts nor freezes
  static constexpr int kFrozenTicks = 180, kFrozenFlash = 29;
  static constexpr int kFlickerWrap = 3000;

  // pictureSet 1 the "fireblock_w" pictures, 0 the "fireblock_g" ones; a hold flag holds the
  // full bar in its phase when it is not 0; start is the first phase's counter.
  TFireBlock(TGame* game, int x, int y, uint8_t barDir, TVoltaro* hero, int period1, int period2, int hold1, int hold2,
             int start, int pictureSet);
  void Action() override;
  void Draw(uint8_t visible) override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  bool HitByShot(TVAObj* shot) override;

  uint8_t FBarDir = kBarUp;
  int FPeriod1 = 0, FPeriod2 = 0;
  uint8_t FHold1 = 0, FHold2 = 0;
  uint8_t FFirstPhase = 1;  // 1 while phase 1 runs
  int FBarLength = 0;       // 0 to 64 px
  int FFrozen = 0;          // ticks left frozen
  const CBitmap8* FBarBitmap = nullptr;

 protected:
  TFireBlock(TGame* game, int x, int y, uint8_t barDir, TVoltaro* hero, int period1, int period2, int hold1, int hold2,
             int start, std::string_view blockKey, std::string_view barKey);

 private:
  int Period() const { return FFirstPhase == 1 ? FPeriod1 : FPeriod2; }
  bool Holds() const { return (FFirstPhase == 1 ? FHold1 : FHold2) != 0; }
  // The touch and damage boxes of the bar as long as it is now.
  void SetBarBoxes();
  void DrawBar();
};

// The block with a horizontal bar (directions 2 right and 3 left): pictures "fireblock_g3"
// and "fireblock_g4", the bar "firebar_a".
class TFireBlockW : public TFireBlock {
 public:
  TFireBlockW(TGame* game, int x, int y, uint8_t barDir, TVoltaro* hero, int period1, int period2, int hold1, int hold2,
              int start);
};

// The spreading fire: after FDelay ticks it spreads 4 px a tick along its direction until
// its front meets a wall; its touch box reaches from its start to the front.
class TDeathFire : public TEnemy {
 public:
  static constexpr int kSpread = 4;
  static constexpr int kStopped = -1;  // FSpeedX once the fire has met its wall

  TDeathFire(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int delay);
  void Action() override;
  void Draw(uint8_t visible) override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}

  int FDelay = 0;
};

// Widens the view's right limit 4 px a tick up to X 3584.
class TCSV1 : public TCameraSetter {
 public:
  static constexpr int kRightLimit = 3584, kStep = 4;

  TCSV1(TGame* game, TVoltaro* hero) : TCameraSetter(game, hero) {}
  void Action() override;
};

}  // namespace vqx
