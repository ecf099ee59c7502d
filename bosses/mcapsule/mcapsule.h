// The villain's capsule TMCapsule, the last boss (the last fortress stage's section 12), with
// its attacks: the shots TMAttack, the lightning bolts TMThunder, the lightning ball
// TMThunderBall and the floor waves it breaks into, TMThunderWave.
//
// The capsule comes down into the view, opens and fills its gauge, then teleports from one of
// eight fixed points to another. Each time it shows itself it fires four shots that fly out
// diagonally, stop and aim at the hero twice; when it was hit while shown it calls down a pair
// of bolts, charges, and drops a ball that splits into four waves running along the floor.
// Only a few weapons hurt it. Beaten, it stops in its defeated state (the closing scenes are
// not part of it yet).
#pragma once

#include <array>
#include <cstdint>

#include "engine/geometry.h"
#include "stage/boss.h"
#include "stage/enemy_attack.h"

namespace vqx {

class CBitmap8;
class TGame;
class TVoltaro;

class TMCapsule : public TBoss {
 public:
  enum : uint8_t { csIntro = 0, csAway = 1, csShown = 2, csLightning = 3, csDefeated = 4 };
  // Animation entries.
  enum TEntry : int {
    eClosed = 0,     // held
    eOpening = 1,    // 1-2
    eOpen = 3,       // held
    eAway = 5,       // 5-8 teleporting away
    eAwayLast = 8,
    eIn = 12,        // 12-15 teleporting in, then eOpen
    eCharged = 20,   // 20-23, looping from 22
  };
  static constexpr int kBossNumber = 15;
  static constexpr int kWidth = 80, kHeight = 64;
  // The state clock's steps.
  enum : int {
    kIntroTune = 59, kIntroDescend = 60, kIntroOpen = 90, kIntroFill = 150,
    kAwayTicks = 180, kShowShots = 90, kShowEnd = 120,
    kBoltAt = 15, kBallAt = 20, kLightningEnd = 40,
  };
  // The appearance points (world coordinates of the top-left corner).
  static constexpr std::array<TPoint, 8> kPoints = {{{1024, 928}, {1144, 928}, {1152, 944}, {1080, 960},
                                                     {1200, 976}, {1024, 984}, {1192, 992}, {1024, 1024}}};

  // Placed above the view's middle, its empty gauge shown at once, whatever the spawn line says.
  TMCapsule(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void TakeDamage(int damage) override;
  // Its own end: no explosion object, no stage clear.
  void Die() override;

  void TeleportAway();
  void TeleportIn();
  void StartLightning();
  void FireShots();
  void ClearShots();

  uint8_t FState = csIntro;
  const CBitmap8* FCockpitBitmap = nullptr;
  int FNextBlastTick = 0;
  int FHits = 0;
  std::array<TPoint, 8> FPoints = kPoints;
  int FPage = -1;
  int FCharTicks = 0, FPageWait = 0;

 private:
  void Intro();
  void Away();
  void Shown();
  void Lightning();
  void SetEntry(int entry);
  void LiveBoxes();
  void NoBoxes();
};

// One of the capsule's four shots: out along its diagonal for 18 ticks, 18 ticks still, then
// it aims at the hero and flies, and again; the third flight goes on out of the view. It
// shocks, hits or freezes, by the kind drawn at its creation, and passes through a hero who is
// not free of every status.
class TMAttack : public TEAObj {
 public:
  TMAttack(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int index);
  void Action() override;
  bool IsGone() override;
  bool TouchesHero() override;
  void HeroTouched() override;

  int FIndex = 0;
  double FAngle = 0;
  int FKind = 0;  // the Random(3) of its creation
};

class TMCapsule;

// The pair of bolts out of the sky, 70 px apart: they come down onto the capsule, charge it
// and shrink into it. Harmless.
class TMThunder : public TEAObj {
 public:
  TMThunder(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, TMCapsule* owner);
  void Action() override;
  void Draw(uint8_t visible) override;

  TRef<TMCapsule> FOwner;
};

// The lightning ball: it falls and breaks on the floor into four waves.
class TMThunderBall : public TEAObj {
 public:
  TMThunderBall(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
};

// A wave along the floor: after 10 ticks it runs off, faster by 1/divisor px a tick each tick.
class TMThunderWave : public TEAObj {
 public:
  TMThunderWave(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int divisor);
  void Action() override;
};

}  // namespace vqx
