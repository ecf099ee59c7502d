// Effects: the purely visual objects of the effect list (explosions, smoke, bubbles,
// splashes, the weapon-get orbs, the mini-boss death). They never touch the hero or his
// attacks; they act while objects run, are drawn after the enemies and attacks, and are
// removed when IsGone holds.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/object.h"

namespace vqx {

class TGame;
class TVoltaro;

class TEFObj : public TRealObj {
 public:
  // Game, position, speeds 0, direction, counter 0, animation and boxes cleared.
  TEFObj(TGame* game, double x, double y, uint8_t dir);
  // Effects without a behaviour of their own do nothing a tick.
  void Action() override {}
  // True when the current animation entry has duration 0.
  virtual bool IsGone();
};

// Slide dust: 8x8 "kemuri", frames 0-2, 4 ticks each.
class TKemuri : public TEFObj {
 public:
  TKemuri(TGame* game, double x, double y, uint8_t dir);
};

// One explosion orb: 32x32 "pyoon", frames 0-2, 4 ticks each.
class TSinglePyoon : public TEFObj {
 public:
  TSinglePyoon(TGame* game, double x, double y, uint8_t dir);
};

// The death explosion: sixteen orbs in two rings, gone once the slow ring is wider than
// 512 px.
class TPyoon : public TEFObj {
 public:
  TPyoon(TGame* game, double x, double y, uint8_t dir);
  void AddX(double dx) override;
  void AddY(double dy) override;
  void Action() override;
  void Draw(uint8_t visible) override;
  bool IsGone() override;
  // Orbs 1-15 (index 0 unused: orb 0 is the object itself).
  std::array<double, 16> FOrbX{}, FOrbY{};
};

// A splash on the liquid surface: 32x32 "sibuki", frames 0-3, 10 ticks each.
class TSibuki : public TEFObj {
 public:
  TSibuki(TGame* game, double x, double y, uint8_t dir);
  void Action() override;
};

// An air bubble: 8x8 "awa", rises and wobbles until it leaves the water.
class TAwa : public TEFObj {
 public:
  TAwa(TGame* game, double x, double y);
  void Action() override;
  bool IsGone() override;
};

// The harmless blast: 64x64 "bomb", frames 0-15, 1 tick each.
class TD6S2 : public TEFObj {
 public:
  TD6S2(TGame* game, double x, double y, uint8_t dir);
};

// The mini-boss death: the held frame blinks while nine blasts go off; when it is freed
// while the hero lives, the stage warps to the event code's section.
class TBossEnd : public TEFObj {
 public:
  TBossEnd(TGame* game, double x, double y, int width, int height, const CBitmap8* bitmap, int frame,
           uint8_t dir, int eventCode);
  ~TBossEnd() override;
  void Action() override;
  void Draw(uint8_t visible) override;
  bool IsGone() override;
  int FEventCode = -1;
};

// One frame of any bitmap for a number of ticks.
class TSingleSprite : public TEFObj {
 public:
  TSingleSprite(TGame* game, double x, double y, uint8_t dir, std::string_view bitmapKey, int width,
                int height, int frame, int ticks);
};

// The hit mark over the hero: 32x16 "vulnerable", frames 0-3, 5 ticks each, at his X.
class TVulnerable : public TEFObj {
 public:
  TVulnerable(TGame* game, double x, double y, uint8_t dir, TVoltaro* hero);
  void Draw(uint8_t visible) override;
  TRef<TVoltaro> FHero;
};

// The weapon-get orbs: four orbs spiralling in four times; "energy" loops meanwhile and
// every channel stops when it ends.
class TEnergy : public TEFObj {
 public:
  TEnergy(TGame* game, double x, double y, uint8_t dir);
  void Action() override;
  void Draw(uint8_t visible) override;
  bool IsGone() override;
  double FCentreX = 0, FCentreY = 0;
  int FAngle = 0;
  double FRadius = 100.0;
  std::array<int, 4> FOrbX{}, FOrbY{};  // orbs 1-3
};

// Five falling ice or cloud fragments.
class TKumoIce : public TEFObj {
 public:
  TKumoIce(TGame* game, double x, double y, int variant, uint8_t isIce);
  void Action() override;
  void Draw(uint8_t visible) override;
  bool IsGone() override;
  int FVariant = 0;
  uint8_t FIsIce = 0;
  std::array<double, 5> FPartX{}, FPartY{}, FStep{};
  std::array<int, 5> FPartSpeed{};
  std::array<uint8_t, 5> FBounced{};
};

// The lightning: 32x32 "nimbo_thunder", frames 0-5, 4 ticks each.
class TLightning : public TEFObj {
 public:
  TLightning(TGame* game, double x, double y, uint8_t dir);
};

// A propeller flying off upward until it is above the view.
class TPropeller : public TEFObj {
 public:
  TPropeller(TGame* game, double x, double y, uint8_t dir);
  void Action() override;
  bool IsGone() override;
};

}  // namespace vqx
