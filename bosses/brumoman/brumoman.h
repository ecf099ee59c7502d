// The boss of the first fortress stage, the strong-arm robot TBrumoman, with his boulder
// TBrumoRock and its fragments TRockBroken.
//
// He falls into the room, flexes and fills his gauge, then hops: every landing shakes the
// room, and a boulder falls out of the ceiling (which comes down a tile row with each one,
// columns 337-350 of the stage, at most to row 4); he runs at it and punches it to the left,
// where it breaks on the wall. A boulder that the hero knocks to the right breaks on him and
// costs him 40. Now and then he dashes left instead and, catching the hero, carries him off
// and hurls him into the ceiling (a hole the ceiling then mends). Only his head takes hits;
// his body turns shots back.
//
// Beaten, he sinks away while the room shakes and blasts go off, the victory tune plays, the
// hero walks to the middle of the view and teleports out, and the fortress map shows the
// second fortress stage.
#pragma once

#include <cstdint>

#include "engine/object.h"
#include "stage/boss.h"
#include "stage/enemy_attack.h"

namespace vqx {

class CBitmap8;
class TBrumoRock;
class TGame;
class TVAObj;
class TVoltaro;

// Animation entries of TBrumoman.
enum : int {
  bmFalling = 0,     // falling in (held)
  bmFlex = 1,        // 1-4 up to bmFlexed
  bmFlexed = 5,      // held during the fill
  bmUnflex = 6,      // 6-9 back to bmFlexEnd
  bmFlexEnd = 10,    // held
  bmStand = 14,      // 30 ticks
  bmCrouch = 15,     // 5 ticks
  bmRise = 16,       // 16-17 rising (18 back to 16)
  bmFall = 19,       // 19-20 falling (21 back to 19)
  bmQuakeLand = 24,  // 24-26 the landing
  bmArmsUp = 27,     // 27-30 arms raised (31 back to 27)
  bmRun = 34,        // 34-35 (36 back to 34)
  bmPunch = 37,      // 37-38 (39 back to 37)
  bmWalkBack = 41,   // 41-42 (43 back to 41)
  bmWindUp = 45,     // 45-46 (47 back to 45)
  bmDash = 50,       // 50-51 (52 back to 50)
  bmCarry = 55,      // 55-56 (57 back to 55)
  bmThrow = 60,      // 60 the throw, 61 held up, 62 let go, 63 to bmWalkBack
  bmThrown = 61,
  bmLetGo = 62,
  bmDefeated = 66,   // held
};
// The sinking image of the defeat: the 64 x 80 cell at this corner of his sheet.
inline constexpr int kBrumoSinkX = 192, kBrumoSinkY = 320;

// The boss room's ceiling in the stage: the columns a boulder lowers and the throw tests.
inline constexpr int kCeilingFirstColumn = 337, kCeilingLastColumn = 350;
inline constexpr int kCeilingLowestRow = 4;

class TBrumoman : public TBoss {
 public:
  enum : uint8_t { bsIntro = 0, bsQuake = 1, bsDash = 2, bsThrow = 3, bsDefeated = 4 };
  static constexpr int kBossNumber = 10;
  // The counter of the end script.
  enum : int { kEndFlash = 420, kEndVictory = 480, kEndWalk = 720 };

  // Placed above the room's top right, whatever the spawn line says.
  TBrumoman(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  // A shot on his guard or his head during the dash stops him and pushes him back.
  void ShotGuarded(TVAObj* shot) override;
  void ShotArrived(TVAObj* shot) override;
  // His own end (no stage clear, no weapon).
  void Die() override;

  // The ceiling's lowest row whose chip in column 337 is set, looking at rows `from` down to
  // 1 (0 when none is).
  int LowestCeilingRow(int from) const;

  uint8_t FState = bsIntro;
  TRef<TBrumoRock> FRock;
  int FJumps = 0;      // take-offs; the bounces of the sinking image once defeated
  int FPushTimer = 0;
  uint8_t FSinking = 0;
  double FSinkY = 0;
  int FNextBlast = 0;
  const CBitmap8* FHeroBitmap = nullptr;
  int FThrowY = 0;     // the hero's Y where the throw met the ceiling
  uint8_t FHidden = 0;  // no longer drawn (the end's flash)

 private:
  void Intro();
  void Quake();
  void Dash();
  void Throw();
  void EndScript();
  // Y by the vertical speed / 4, which grows by 1 a tick up to `max`.
  void FallStep(int max);
  // Landed on the floor under (X + 32, Y + 79): the snap, "eq" and a short shake.
  bool Landed();
  // Back to the right of the room at 1.5 px a tick; true once there.
  bool WalkBack();
  void Grab();
  void HoldHero(int y);
  void StartPush();
  void SetEntry(int entry);
  // The held hero's picture while the boss carries him.
  void DrawHeldHero();
};

// A boulder out of the ceiling: it falls, bounces once and rests, can be stood on and pushed
// against, breaks on the hero's head while falling, and slides when punched (left, to break on
// the wall) or knocked right by the claw or the charged noise (to break on the boss).
class TBrumoRock : public TEAObj {
 public:
  // The ceiling comes down a row first; then the boulder is placed over the room.
  TBrumoRock(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, TBrumoman* owner);
  void Action() override;
  // Drawn only by its boss (with 0); the enemy attacks' own pass draws nothing.
  void Draw(uint8_t visible) override;
  void ShotHit(TVAObj* shot) override;
  // It breaks: six fragments, and its boss may make the next one.
  void Die() override;
  void StopHeroHead() override;
  void LandHero() override;
  void BlockHeroLeft() override;
  void BlockHeroRight() override;
  bool CheckSolidSide(int side) override;
  bool IsGone() override { return FGone != 0; }

  bool Falling() const { return FCounter == 0; }

  double FCarry = 0;
  uint8_t FHeroOn = 0;
  int FBounces = 0;
  uint8_t FGone = 0;
  TRef<TBrumoman> FOwner;

 private:
  // Breaks on the hero, hurting him by its power when nothing else holds him.
  void BreakOnHero(bool unlessScripted);
};

// A harmless fragment of a broken boulder.
class TRockBroken : public TEAObj {
 public:
  TRockBroken(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
};

// The ceiling of the boss room comes down a row (nothing once it reaches row 4).
void LowerBrumoCeiling(TGame& game);
// After a throw: every ceiling row of the room whose attribute in column 337 is solid is
// solid again in all its columns.
void MendBrumoCeiling(TGame& game);

}  // namespace vqx
