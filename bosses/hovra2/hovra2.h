// The boss of the third fortress stage, the flying machine THovra2, with its ridable missiles
// THovra2Missile, the segments of its beam THovra2Beam and the bombs of its hatches
// THovra2Bomb.
//
// It hangs at the left of the view while the whole room scrolls right by itself, 1 px a tick;
// at x 3536 the view, the hero and every object jump back 192 px (the room's map repeats every
// 192 px from x 3344), so the room never ends. It bobs up and down firing volleys of missiles
// that the hero can ride, sweeps a beam of 15 segments across the floor, and dashes forward
// dropping bombs from two hatches. Its hull turns shots back; only its front takes hits, which
// show as a change of its colours. Beaten, it sinks while blasts go off, and the fortress map
// shows the last fortress stage.
#pragma once

#include <array>
#include <cstdint>

#include "bosses/fortress_end.h"
#include "engine/object.h"
#include "stage/boss.h"
#include "stage/enemy_attack.h"

namespace vqx {

class CBitmap8;
class TGame;
class THovra2Beam;
class TVoltaro;

// The room scrolls back by kHovra2Wrap once its left limit reaches kHovra2WrapAt.
inline constexpr int kHovra2WrapAt = 3536, kHovra2Wrap = 192, kHovra2RepeatFrom = 3344;

class THovra2 : public TBoss {
 public:
  enum : uint8_t { hvIntro = 0, hvMissiles = 1, hvBeam = 2, hvDash = 3, hvDefeated = 4 };
  // Animation entries.
  enum : int { hoBody = 0 };
  static constexpr int kBossNumber = 13;
  static constexpr int kBeamSegments = 15;
  // The end after its defeat, on its counter: the blasts, the flash, the victory tune, the walk
  // out and the fortress map's next stage.
  static constexpr TFortressMachineEnd kEnd{.blasts = 90,
                                            .rapid = 390,
                                            .flash = 480,
                                            .victory = 540,
                                            .walk = 780,
                                            .pace = 390.0,
                                            .spreadX = 64,
                                            .spreadY = 80,
                                            .nextStage = 4};

  THovra2(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void TakeDamage(int damage) override;
  // Its own end (no stage clear).
  void Die() override;

  // The step of a hatch's picture by its timer, -1 for none.
  static int HatchStep(int timer);

  uint8_t FState = hvIntro;
  int FMissiles = 0;
  double FBob = 0;
  std::array<TRef<THovra2Beam>, kBeamSegments> FBeams;
  double FBeamAngle = 0;
  int FHatch1 = 0, FHatch2 = 0;
  int FNextBlast = 0;
  uint8_t FHidden = 0;
  const CBitmap8* FJet = nullptr;
  const CBitmap8* FEyes = nullptr;
  const CBitmap8* FHatch = nullptr;

 private:
  void Scroll();
  void Intro();
  void Missiles();
  void Beam();
  void Dash();
  void EndScript();
  void Bob();
  void LayOutBeam();
  void ParkBeam();
  void Missile();
  void DrawPart(const CBitmap8* bitmap, int x, int y, int srcX, int srcY, int w, int h) const;
};

// A missile that flies right ever faster (up to 4 px a tick): the hero can stand on it, and
// its nose hurts him when he is pressed against it, and then it explodes.
class THovra2Missile : public TEAObj {
 public:
  THovra2Missile(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void LandHero() override;
  void BlockHeroRight() override;
  void Die() override;
};

// A segment of the beam: placed by its boss, harmful, never leaving.
class THovra2Beam : public TEAObj {
 public:
  THovra2Beam(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override {}
  bool IsGone() override { return false; }
};

// A bomb out of a hatch: it falls with its given horizontal speed (quarter px) and explodes on
// the floor or on the hero.
class THovra2Bomb : public TEAObj {
 public:
  THovra2Bomb(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int speedX);
  void Action() override;
  void HeroTouched() override;
  void Die() override;
};

}  // namespace vqx
