/*
 * Runs the ice cracker with its shards and the thunder strike with its two halves. Both parents
 * start in held entries that HoldAtBuster positions, then fly once the animation has passed
 * HeldLast, so the SetAnim durations decide when they leave. Each parent adds its children to the
 * hero attacks at its own position, passes on its owner and sets its HP to 0. The cracker does so
 * at a wall, the strike on a hit.
 */
#include "stage/weapons/cracker_strike.h"

#include "engine/assets.h"
#include "engine/game.h"
#include "stage/hero.h"
#include "stage/weapons/weapon_parts.h"

namespace vqx {

namespace {
// The cracker and the strike wait at the buster where they were fired.
constexpr THoldPlace kCrackerHold{24, 23, -4, -2, 3};
constexpr THoldPlace kStrikeHold{1, 17, -4, -2, 3};
// Mirror images in a 48 px picture: 47 - 40 = 7 and 47 - 22 = 25. Change them together.
constexpr TRect kStrikeBoxRight{22, 6, 40, 24}, kStrikeBoxLeft{7, 6, 25, 24};
}  // namespace

// ---- The ice cracker ----

TVGCracker::TVGCracker(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner, int aim)
    : TVAObj(game, x, y, dir, owner) {
  FWeaponKind = wkCracker;
  FPierceOnKill = 0;
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("va_gcracker");
  SetAnim("0,1,2,3", "3,3,3,0");
  FTouchBox = TRect{10, 9, 22, 21};
  static constexpr int kRight[3] = {45, 315, 0}, kLeft[3] = {135, 225, 180};
  // Any aim outside 0 to 2 flies straight, which also keeps the table index in range.
  const int a = aim >= 0 && aim <= 2 ? aim : 2;
  FAngle = dir == 0 ? kRight[a] : kLeft[a];
}

void TVGCracker::Action() {
  TVoltaro* hero = FOwner;
  if (FAnimIndex <= HeldLast) {
    if (hero) HoldAtBuster(*this, *hero, kCrackerHold);
  } else {
    MoveByAngle(FAngle, 4);
  }
  TGame& g = *FGame;
  // Tested while held too, so a cracker held into a wall breaks there without ever flying.
  if (g.IsTileBlocked(FX + 10, FY + 9) || g.IsTileBlocked(FX + 22, FY + 21) || g.IsTileBlocked(FX + 10, FY + 21) ||
      g.IsTileBlocked(FX + 22, FY + 9)) {
    PlayOnChannelZero(g, "atreflect");
    // The shards leave 60 degrees apart, none of them level. Their box has the same middle as the
    // cracker's, (16, 15), so the same X and Y start them at its centre.
    for (int angle : {30, 90, 150, 210, 270, 330}) g.AddHeroAttack(new TVGMini(&g, FX, FY, hero, angle));
    FHP = 0;  // leaves through its silent Explode
  }
}

void TVGCracker::Explode() { FGame->FHeroAttacks->Remove(this); }

void TVGCracker::HitTarget(TEnemy* target) {
  (void)target;
  PlayOnChannelZero(*FGame, "athit");
}

// The direction passed on is a fixed 0, since the angle alone decides the flight.
TVGMini::TVGMini(TGame* game, double x, double y, TVoltaro* owner, int angle)
    : TVAObj(game, x, y, 0, owner), FAngle(angle) {
  FWeaponKind = wkCrackerMini;
  FPierceOnKill = 0;
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("va_gcracker");
  SetAnim("4", "0");
  FTouchBox = TRect{12, 11, 20, 19};
}

void TVGMini::Action() { MoveByAngle(FAngle, 4); }

void TVGMini::Explode() { FGame->FHeroAttacks->Remove(this); }

void TVGMini::HitTarget(TEnemy* target) {
  (void)target;
  PlayOnChannelZero(*FGame, "athit");
}

// ---- The thunder strike ----

TElekronStrike::TElekronStrike(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner)
    : TVAObj(game, x, y, dir, owner) {
  FWeaponKind = wkStrike;
  FPierceOnKill = 0;
  FWidth = 48;
  FHeight = 32;
  FBitmap = game->FBitmaps->Find("estrike");
  // The flight loops over frames 6 and 7; frames 4 and 5 of the same bitmap belong to the halves.
  SetAnim("0,1,2,3,6,7,-5", "2,2,2,2,4,4,0");
  FTouchBox = dir == 0 ? kStrikeBoxRight : kStrikeBoxLeft;
}

void TElekronStrike::Action() {
  if (FAnimIndex <= HeldLast) {
    if (TVoltaro* hero = FOwner) HoldAtBuster(*this, *hero, kStrikeHold);
  } else {
    AddX(FDir == 0 ? 4 : -4);
  }
  // Counts in the held phase as well, so the flicker in Draw does not wait for the flight.
  ++FCounter;
}

void TElekronStrike::Draw(uint8_t visible) {
  if (visible != 0 && FAnimIndex >= 0 && FAnimIndex < kAnimEntries)
    DrawCellAt(*this, FAnimFrames[static_cast<size_t>(FAnimIndex)], FX, FY, FCounter % 6 < 3 ? FHeight : 0);
  // Needed on hidden ticks too: without it the entry would not pass HeldLast and the strike would
  // stay at the buster.
  StepAnim();
}

void TElekronStrike::HitTarget(TEnemy* target) {
  (void)target;
  TGame& g = *FGame;
  TVoltaro* hero = FOwner;
  // Both halves get FDir only for their frame and touch box; their movement is purely vertical.
  g.AddHeroAttack(new TMiniStrike(&g, FX, FY, FDir, hero, TMiniStrike::Up));
  g.AddHeroAttack(new TMiniStrike(&g, FX, FY, FDir, hero, TMiniStrike::Down));
  PlayOnChannelZero(g, "thunder");
  FHP = 0;
}

TMiniStrike::TMiniStrike(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner, uint8_t vertical)
    : TVAObj(game, x, y, dir, owner), FVertical(vertical) {
  FWeaponKind = wkStrikeMini;
  FPierceOnKill = 0;
  FPierceAlways = 1;
  FWidth = 48;
  FHeight = 32;
  FBitmap = game->FBitmaps->Find("estrike");
  SetAnim("4,5,-1", "2,2,2");
  FTouchBox = dir == 0 ? kStrikeBoxRight : kStrikeBoxLeft;
}

void TMiniStrike::Action() {
  AddY(FVertical == Up ? -4 : 4);
  ++FCounter;
}

void TMiniStrike::Draw(uint8_t visible) {
  // The colour row changes every 4 ticks here, against every 3 for the whole strike.
  if (visible != 0 && FAnimIndex >= 0 && FAnimIndex < kAnimEntries)
    DrawCellAt(*this, FAnimFrames[static_cast<size_t>(FAnimIndex)], FX, FY, FCounter % 8 < 4 ? FHeight : 0);
  StepAnim();
}

void TMiniStrike::Reflect() { Explode(); }

void TMiniStrike::HitTarget(TEnemy* target) {
  (void)target;
  // No later step here sets the box again, so the half flies on as a picture without hitting
  // anything more.
  FTouchBox = TRect{};
}

}  // namespace vqx
