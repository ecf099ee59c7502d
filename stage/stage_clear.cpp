// The stage-clear sequence: victory, the walk to the middle, the weapon and the teleport out;
// in the rematch room the way back to the capsule room.
#include "stage/stage_clear.h"

#include <cstdlib>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/sound.h"
#include "engine/stage_unit.h"
#include "stage/boss.h"
#include "stage/effect.h"
#include "stage/hero.h"

namespace vqx {

namespace {

// The walk ends this close to the target.
constexpr int kNearTarget = 4;
// The jump that lifts the hero into the orbs.
constexpr int kJumpSpeed = -30;
// The rematch teleport starts this many ticks after the capsule has gone.
constexpr int kRematchWait = 15;
// Sections of "morbek4": the capsule room, and the way on after the eighth rematch.
constexpr int kCapsuleRoom = 1;
constexpr int kAfterRematches = 10;

// A walking or sliding hero stands.
void StandStill(TVoltaro& hero) {
  if (hero.FState == hsWalk || hero.FState == hsSlide) hero.SetState(hsStand, 0);
}

}  // namespace

void StopHeroWeapons(TGame& g, TVoltaro& hero) {
  hero.FCharge = 0;
  hero.FShootTimer = 0;
  hero.FJetTimer = 0;
  if (g.FHeroAttacks) g.FHeroAttacks->Clear(kClearAll);
}

bool RematchCapsuleCell(int boss, int& column, int& row) {
  struct Cell {
    int Boss, Column, Row;
  };
  static constexpr Cell kCells[8] = {{0, 6, 66},  {1, 1, 58},  {2, 13, 58}, {3, 13, 62},
                                     {5, 1, 62},  {6, 1, 66},  {7, 13, 66}, {8, 8, 66}};
  for (const Cell& c : kCells)
    if (c.Boss == boss) {
      column = c.Column;
      row = c.Row;
      return true;
    }
  return false;
}

TStageClear::TStageClear(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, uint8_t mode)
    : TEAObj(game, x, y, dir, hero), FMode(mode) {
  if (mode == kWalkOutOnly) {
    FCounter = kWalkStart;
    if (hero) {
      SetX(hero->FExactX);
      SetY(hero->FExactY);
      hero->FControl = 0;
      StandStill(*hero);
    }
  }
  FWidth = FHeight = 8;
  FPower = 0;
  FBitmap = nullptr;
  ClearBoxes();
  FRematch = game->StageId() == TStageId::Morbek4 ? 1 : 0;
  FTeleported = 0;
}

void TStageClear::Action() {
  TVoltaro* hero = FHero;
  if (!hero) return;
  if (FRematch == 0)
    ActOrdinary(*hero);
  else
    ActRematch(*hero);
}

void TStageClear::ActOrdinary(TVoltaro& hero) {
  TGame& g = *FGame;
  // The sequence starts over while the hero is dead.
  if (hero.FHP <= 0) FCounter = 0;
  bool advance = true;
  switch (FCounter) {
    case kVictoryTune:
      g.FBGM->Play("victory", kBgmOnce, kBgmNoAlt);
      hero.FControl = 0;
      StopHeroWeapons(g, hero);
      g.FSE->Stop(kSeAllChannels);
      StandStill(hero);
      break;
    case kWalkStart:
      hero.FControl = 0;
      if (hero.FState == hsAir) {
        advance = false;  // walked only after landing
        break;
      }
      FTargetX = g.FCamera->X + 112;
      FWalkDir = hero.FX > FTargetX ? 1 : 0;
      hero.FDir = FWalkDir;
      hero.FAutoWalk = 1;
      StopHeroWeapons(g, hero);
      g.FSE->Stop(kSeAllChannels);
      g.FBGM->Stop();
      // The weather boss's first defeat: he stays where he is.
      if (g.StageId() == TStageId::Nimbo && !BossSetHas(g.FBossSet, bnNimbo)) FTargetX = hero.FX;
      break;
    case kWalk:
      if (std::abs(hero.FX - FTargetX) > kNearTarget) {
        if (hero.FState == hsStand || hero.FState == hsSlide)
          hero.SetState(hsWalk, 0);
        else if (hero.FState == hsWalk)
          hero.StepWalk();
        advance = false;
      } else if (hero.FState == hsAir) {
        advance = false;
      } else if (FMode == kWalkOutOnly) {
        FCounter = kTeleport;
        advance = false;
      } else {
        hero.FAutoWalk = 0;
        hero.Jump();
        hero.FSpeedY = kJumpSpeed;
        g.FSE->Play("teleportout", kSeOnce, kSeHeroChannel, kSeForce);
      }
      break;
    case kHoverWait:
      // He hovers on the way down once his speed is 18. A ceiling that cut his jump short
      // can land him before: then he hovers where he stands, or the sequence would wait for
      // ever.
      if (hero.FSpeedY != kHoverSpeed && hero.FState == hsAir) {
        advance = false;
        break;
      }
      SetY(hero.FExactY);
      hero.FHover = 1;
      g.AddEffect(new TEnergy(&g, hero.FX, hero.FY, 0));
      break;
    case kOrbs:
      hero.SetY(FExactY);
      if (g.FEffects && !g.FEffects->IsEmpty()) {
        advance = false;
        break;
      }
      hero.FSpeedY = 0;
      hero.FHover = 0;
      hero.FWeapon = WeaponOfBoss(g.FLastBoss);
      break;
    case kTeleport:
      if (hero.FState != hsStand && hero.FState != hsWalk) {
        advance = false;
        break;
      }
      hero.SetState(hsTeleportOut, 0);
      g.FSE->Play("teleportout", kSeOnce, kSeHeroChannel, kSeForce);
      break;
    default:
      break;
  }
  if (advance) ++FCounter;
}

void TStageClear::ActRematch(TVoltaro& hero) {
  TGame& g = *FGame;
  if (hero.FHP <= 0) return;
  // 1. The capsule the boss dropped has been taken (or has gone): the hero teleports out.
  if (FTeleported == 0) {
    if (g.FEnemyAttacks->Count() == 1 && g.FEnemyAttacks->First() == this) {
      ++FCounter;
      if (FCounter >= kRematchWait && hero.FState < hsAir) {
        hero.SetState(hsTeleportLeave, 0);
        g.FSE->Play("teleportout", kSeOnce, kSeAnyChannel, kSeForce);
        FTeleported = 1;
        BossSetAdd(g.FRematchSet, g.FLastBoss);
      }
    }
    return;
  }
  // 2. Risen out of the room: the picture fades out, and the hero arrives back.
  if (hero.FState == hsTeleportLeave) {
    if (g.FCamera->Top - hero.FY > 32) {
      if (g.FFadeLevel > 0) --g.FFadeLevel;
      if (g.FFadeLevel == 0) ArriveBack(hero);
    }
    return;
  }
  // 3. The picture fades in again while he is in the capsule room's part of the map.
  if (hero.FX < 240 && hero.FY < 1104) {
    if (g.FFadeLevel < 16) ++g.FFadeLevel;
    if (g.FFadeLevel >= 16) {
      g.FBGM->Play(g.FStageKey, kBgmLoop, kBgmNoAlt);
      g.FEnemyAttacks->Remove(this);
    }
  }
}

void TStageClear::ArriveBack(TVoltaro& hero) {
  TGame& g = *FGame;
  // The section change keeps the enemy-attack list, and this object with it.
  TPoint start;
  const bool allWon = g.AllRematchesWon();
  if (allWon) {
    start = g.ChangeScene(kAfterRematches, kClearAll, kClearEnemies, kKeepEnemyAttacks);
    g.FCheckpoint = kAfterRematches;
  } else {
    start = g.ChangeScene(kCapsuleRoom, kClearAll, kClearEnemies, kKeepEnemyAttacks);
  }
  g.FCamera->CenterOn(start.X, start.Y);
  hero.FFistReady = 1;
  hero.SetState(hsTeleportIn, 0);
  hero.SetX(start.X);
  hero.FLandY = start.Y;
  hero.SetY(start.Y / 224 * 224 - 31);
  hero.FDir = 0;
  FCounter = 0;
  int column = 0, row = 0;
  if (!allWon && RematchCapsuleCell(g.FLastBoss, column, row)) {
    hero.SetX(column * 16);
    hero.FLandY = row * 16 + 1;
    hero.SetY(row * 16 - 63);
  }
}

}  // namespace vqx
