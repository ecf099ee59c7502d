// The fixed cannon, the propeller robot and its bombs.
#include "enemies/common_turrets.h"

#include <cstdlib>
#include <string>

#include "engine/assets.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"

namespace vqx {

namespace {

// The cannon's sheet: each stage paints it in its own colours.
const char* CanonSheet(const TGame& g) {
  if (g.StageId() == TStageId::Scrapo && g.FSceneNo == 8) return "dcanon_a";
  if (g.StageId() == TStageId::Scrapo && g.FSceneNo == 9) return "dcanon_f";
  if (g.StageId() == TStageId::Scrapo && g.FSceneNo == 15) return "dcanon_c";
  if (g.StageId() == TStageId::Morbek2) return "dcanon_e";
  return "dcanon";
}

// The propeller robot's sheet, shared by its bombs.
const char* PropellerSheet(const TGame& g) {
  if (g.StageId() == TStageId::Scrapo && g.FSceneNo == 0) return "tpropellern_a";
  if (g.StageId() == TStageId::Hoppo && g.FSceneNo == 7) return "tpropellern_b";
  if (g.StageId() == TStageId::Morbek2) return "tpropellern_c";
  return "tpropellern";
}

}  // namespace

// ---- The fixed cannon ----

TDCanon::TDCanon(TGame* game, int x, int y, TVoltaro* hero) : TEnemy(game, x, y, 0, hero, "dcanon") {
  // Set after the base constructor has run with the record's name, so the stage's own sheet is the
  // one that stays.
  FBitmap = game->FBitmaps->Find(CanonSheet(*game));
}

// The shots are timed by the animation alone: outside ticks 20 and 80 of the firing entry nothing
// happens here.
void TDCanon::Action() {
  if (FAnimIndex != eFire || (FAnimTick != 20 && FAnimTick != 80)) return;
  // Volley 0: 225 then 315 degrees; volley 1: 180 then 0. The left-going shots start at the
  // muzzle's left end.
  const bool first = FAnimTick == 20;
  const int angle = FVolley == 0 ? (first ? 225 : 315) : (first ? 180 : 0);
  const int x = angle == 180 || angle == 225 ? FX + 3 : FX + 22;
  FGame->AddEnemyAttack(new TGeneralEA(FGame, x, FY + 9, angle, 1.5, FHero, 2));
  FGame->FSE->Play("generalea", kSeOnce, kSeScreenChannel, kSeNoForce);
  // Switched only after the second shot, so both shots of a volley read the same FVolley.
  if (!first) FVolley = FVolley == 0 ? 1 : 0;
}

// ---- The propeller robot ----

TTPropellern::TTPropellern(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEnemy(game, x, y, dir, hero, "tpropellern") {
  FBitmap = game->FBitmaps->Find(PropellerSheet(*game));
}

void TTPropellern::Respawn() {
  TEnemy::Respawn();
  // A robot that went away in the middle of a bomb run starts again hovering, not with bombs still
  // due.
  FBombTimer = 0;
}

void TTPropellern::Die() {
  TEnemy::Die();
  FGame->AddEffect(new TPropeller(FGame, FX, FY, FDir));
}

void TTPropellern::Fire() {
  FGame->FSE->Play("generalea", kSeOnce, kSeScreenChannel, kSeNoForce);
  // The height difference picks the slope: under 32 px a level shot, under 64 a 45 degree one,
  // beyond that a steep one. A hero 40 px away on the right gets angle 315, started from FX + 22,
  // FY + 23. The difference is absolute, so a hero above is also shot at downwards.
  const int d = std::abs(FY - FHero->FY);
  const bool right = FDir == 0;
  int angle = 0, x = 0, y = 0;
  if (d < 32) {
    angle = right ? 0 : 180, x = right ? FX + 25 : FX - 1, y = FY + 14;
  } else if (d < 64) {
    angle = right ? 315 : 225, x = right ? FX + 22 : FX + 2, y = FY + 23;
  } else {
    angle = right ? 290 : 250, x = right ? FX + 20 : FX + 4, y = FY + 28;
  }
  FGame->AddEnemyAttack(new TGeneralEA(FGame, x, y, angle, 1.5, FHero, 2));
}

void TTPropellern::Action() {
  const TVoltaro& hero = *FHero;
  // The bomb run starts over a hero below, on a 32-tick beat.
  if (FBombTimer == 0 && std::abs(FX - hero.FX) <= 16 && hero.FY > FY && FCounter < 120 && FGame->FTick % 32 == 0) {
    // The run lasts 120 ticks, with bombs at 100 and 50 left, which is 20 and 70 ticks after the
    // start. FCounter stands still meanwhile, so the hover cycle goes on where it stopped.
    FBombTimer = 120;
    FAnimIndex = eBomb;
    FAnimTick = 0;
    return;
  }
  if (FBombTimer > 0) {
    --FBombTimer;
    const bool right = FDir == 0;
    if (FBombTimer == 100) FGame->AddEnemyAttack(new TTPBomb(FGame, right ? FX - 7 : FX - 11, FY + 15, FHero));
    if (FBombTimer == 50) FGame->AddEnemyAttack(new TTPBomb(FGame, right ? FX + 10 : FX + 5, FY + 15, FHero));
    if (FBombTimer == 0) {
      FAnimIndex = eHover;
      FAnimTick = 0;
    }
    return;
  }
  // The facing is renewed only when the count is a multiple of 32, so the robot can keep its back
  // to a hero who has just passed it.
  if (FCounter % 32 == 0) FDir = hero.FX > FX ? 0 : 1;
  // Random skips of 5 vary the time to the first shot. They stop at 100, so the count reaches at
  // most 105 this way and cannot jump over 120, the first firing count.
  if (FCounter < 100 && Random(10) == 0) FCounter += 5;
  ++FCounter;
  if (FCounter == 120 || FCounter == 150 || FCounter == 180) Fire();
  // Taken before the counter is reset, so the tick at 210 still counts as standing still.
  const bool still = FCounter >= 120 && FCounter <= 210;
  if (FCounter == 210) FCounter = 0;
  if (still) return;
  // Works like a spring: the speed grows while the robot is less than 24 px below its spawn point
  // and shrinks beyond that, which swings it around that height.
  AddY(FSpeedY / 48.0);
  if (FY - FSpawnY < 24)
    ++FSpeedY;
  else
    --FSpeedY;
}

// ---- The propeller robot's bomb ----

TTPBomb::TTPBomb(TGame* game, int x, int y, TVoltaro* hero) : TEAObj(game, x, y, 0, hero) {
  FPower = 2;
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find(PropellerSheet(*game));
  SetAnim("4,5,-1", "10,10,0");
  FTouchBox = {13, 9, 19, 21};
}

void TTPBomb::Burst() {
  FGame->FSE->Play("explosion", kSeOnce, kSeAnyChannel, kSeForce);
  FGame->AddEffect(new TSinglePyoon(FGame, FX, FY, 0));
  FGame->FEnemyAttacks->Remove(this);
}

void TTPBomb::Action() {
  // The speed is in eighths of a pixel and stops growing at 28, or 3.5 px a tick.
  if (FSpeedY < 28) ++FSpeedY;
  AddY(FSpeedY / 8.0);
  if (FGame->IsTileBlocked(FX + 16, FY + 21)) Burst();
}

void TTPBomb::HeroTouched() {
  // The bomb may already have burst on a tile and been removed; the check keeps it from bursting
  // twice.
  if (!IsRemoved()) Burst();
}

}  // namespace vqx
