// The tank, the helmet, the frog, the step walker and the spiked crawler.
#include "enemies/common_walkers.h"

#include <cstdlib>

#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/enemy_attack.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

namespace {

// One pixel step forward by the facing.
double Forward(uint8_t dir, double step) { return dir == 0 ? step : -step; }

const char* CrawlerSheet(const TGame& g) {
  if (g.StageId() == TStageId::Kablo && g.FSceneNo == 9) return "stribulo_a";
  if (g.StageId() == TStageId::Scrapo && g.FSceneNo == 12) return "stribulo_c";
  if (g.StageId() == TStageId::Glacio && g.FSceneNo == 7) return "stribulo_b";
  if (g.StageId() == TStageId::Hoppo && g.FSceneNo == 4) return "stribulo_d";
  if (g.StageId() == TStageId::Rendo && g.FSceneNo == 1) return "stribulo_e";
  if (g.StageId() == TStageId::Morbek2) return "stribulo_f";
  if (g.StageId() == TStageId::Morbek3) return "stribulo_g";
  return "stribulo";
}

}  // namespace

// ---- The tank ----

TBTank::TBTank(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "btank") {}

// The lower body has its own hit points, filled here from the record; FBaseHP is 0 until then.
// Going back to phase 0 also undoes an earlier change to the rider.
void TBTank::Respawn() {
  TEnemy::Respawn();
  FPhase = 0;
  FBaseHP = FData->HP;
  FSwoopSpeed = 0;
}

void TBTank::Action() {
  if (FPhase == 0)
    Drive();
  else
    Swoop();
}

// Drives along the floor to its end or a wall, pauses 30 ticks and turns.
void TBTank::Drive() {
  // FCounter is the pause left. Set to 30, it holds the tank for 29 ticks and turns it on the
  // 30th.
  if (FCounter != 0) {
    --FCounter;
    if (FCounter > 0)
      --FAnimTick;  // held: the drawing steps it on again
    else
      FDir = FDir == 0 ? 1 : 0;
    return;
  }
  bool go = false;
  if (FDir == 0) {
    // Both probes lie at the front edge, one at body height and one at floor height. Exactly one
    // of them must be clear: both clear means the floor ends, both filled means a wall.
    const bool a = FGame->TileAttr(FX + 35, FY + 32) == 0, b = FGame->TileAttr(FX + 35, FY + 47) == 0;
    // Going right it also stops at the view's right edge; going left there is no such limit.
    go = a != b && FGame->FCamera->Right >= FX + 38;
  } else {
    const bool a = FGame->TileAttr(FX + 12, FY + 32) == 0, b = FGame->TileAttr(FX + 12, FY + 47) == 0;
    go = a != b;
  }
  if (go)
    AddX(Forward(FDir, 1.0));
  else
    FCounter = 30;
}

// Rises 49 px, waits, then dives in a U of 73 ticks at the hero and back up.
void TBTank::Swoop() {
  // FCounter gives the stage: below 60 it rises and then waits, at 60 the dive is set up, at 61 it
  // dives. The facing follows the hero throughout, but the dive keeps the course it was given.
  const TVoltaro& hero = *FHero;
  FDir = hero.FX > FX ? 0 : 1;
  if (FCounter < 60) {
    if (FSpawnY - FY <= 48)
      AddY(-1.0);
    else
      ++FCounter;
  } else if (FCounter == 60) {
    // The dive aims 32 px past the hero. With FX 100 and the hero at 172 the speed is (172 + 32 -
    // 100) / 72, about 1.44 px a tick.
    FSwoopSpeed = (FDir == 0 ? hero.FX + 32 - FX : hero.FX - 32 - FX) / 72.0;
    FSpeedY = 36;
    ++FCounter;
  } else {
    AddX(FSwoopSpeed);
    AddY(FSpeedY / 10.0);
    // FSpeedY runs from 36 down to -36, 73 steps whose sum is zero, so the dive ends at the height
    // where it began. Its deepest point is 66.6 px below that.
    --FSpeedY;
    if (FSpeedY < -36) FCounter = 0;
  }
}

// Returns true only if the shot is removed here. False means that it missed, flies on through the
// tank, or was already gone after its own HitTarget or the damage.
bool TBTank::HitByShot(TVAObj* shot) {
  // The calls below may remove the shot, so it is held by a reference that is tested before each
  // further use.
  const TRef<TVAObj> live(shot);
  if (!RectIsSet(shot->FTouchBox)) return false;
  // Kept from before the hit: the shot that destroys the lower body changes FPhase but must still
  // be treated as a hit on the tank.
  const uint8_t phase = FPhase;
  const int damage = DamageFor(FDamageTable, shot->FWeaponKind);
  if (BoxesMeet(*shot, shot->FTouchBox, *this, FDamageBox)) {
    // The rider (in phase 1 the whole of what is left).
    TakeDamage(damage);
    if (live) shot->HitTarget(phase == 0 ? nullptr : this);
  } else if (phase == 0 && BoxesMeet(*shot, shot->FTouchBox, *this, FBaseBox)) {
    // The lower body is tried only when the rider was not hit, so one shot never damages both.
    FBaseHP = HPAfterHeroHit(FBaseHP, damage, FGame->FHeroDamage);
    if (FBaseHP > 0) {
      FFlashTimer = 7;
    } else {
      // The lower body is gone: the rider takes off with half the record's HP.
      RestartAnim(*this, eRider);
      FPhase = 1;
      FHP = FData->HP / 2;
      // The touch box shrinks to the rider's, so the lost lower body no longer touches the hero.
      FTouchBox = FDamageBox;
      FCounter = 0;
    }
    if (live) shot->HitTarget(this);
  } else {
    return false;
  }
  if (!live) return false;
  // A shot with FPierceOnKill flies on once the rider's HP is used up; one with FPierceAlways
  // passes through the tank, but not through the lone rider.
  if ((shot->FPierceOnKill != 0 && FHP <= 0) || (phase == 0 && shot->FPierceAlways != 0)) return false;
  FGame->FHeroAttacks->Remove(shot);
  return true;
}

// ---- The helmet ----

TCapulo::TCapulo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "capulo") {}

void TCapulo::Respawn() {
  TEnemy::Respawn();
  FHideTime = 0;
}

void TCapulo::Action() {
  TGame& g = *FGame;
  const TVoltaro& hero = *FHero;
  // 1. Bubbles on a beat of its own.
  const uint32_t beat = static_cast<uint32_t>(96 + FSpawnX % 32);
  if (beat != 0 && g.FTick % beat == 0) g.AddEffect(new TAwa(&g, FDir == 0 ? FX + 20 : FX + 4, FY + 8));
  // 2. Gravity in quarter pixels.
  if (FSpeedY < 8) ++FSpeedY;
  // The fall is limited to 8 quarters, 2 px a tick. A hop sets -24 in step 5, so its first move,
  // on the next tick, is -23 / 4 = -5.75 px.
  AddY(FSpeedY / 4.0);
  // 3. Ceiling, or the liquid surface for a rising helmet.
  if (g.FLiquidOn && FSpeedY < 0 && FY <= g.FLiquidY) {
    SetY(g.FLiquidY);
    FSpeedY = 0;
  } else if (g.IsTileBlocked(FX + 16, FY + 6)) {
    // Puts the head probe on the first pixel below the blocked tile: FY 100 probes 106 in the tile
    // from 96 to 111, and FY becomes 106, with the probe at 112.
    SetY((FY + 6) / 16 * 16 + 10);
  }
  // 4. Floor.
  if (g.IsTileBlocked(FX + 16, FY + 26)) {
    FSpeedY = 0;
    // Puts the foot probe on the tile's top pixel: FY 100 probes 126 in the tile starting at 112,
    // and FY becomes 86.
    SetY((FY + 26) / 16 * 16 - 26);
  }
  // 5. By entry.
  const bool atSurface = g.FLiquidOn && g.FLiquidY >= FY;
  switch (FAnimIndex) {
    case eHide: {
      const bool grounded = g.IsTileBlocked(FX + 16, FY + 31);
      // Time in the air does not count towards opening.
      if (grounded) ++FHideTime;
      FDir = hero.FX > FX ? 0 : 1;
      // Hidden, it has no damage box. Opening swaps the boxes: the guard box is emptied and the
      // saved damage box comes back; closing does the reverse.
      FDamageBox = TRect{};
      if (FHideTime > 60 && grounded && std::abs(FX - hero.FX) <= 112) {
        RestartAnim(*this, eOpen);
        FHideTime = 0;
        FGuardBox = TRect{};
        FDamageBox = FSavedBoxes.Damage;
      }
      break;
    }
    case eLook:
      // FCounter holds the number of walks since it opened. The walk entry's jump leads back here,
      // so after the second walk it closes.
      if (FCounter > 1) {
        RestartAnim(*this, eClose);
        FCounter = 0;
        FGuardBox = FSavedBoxes.Guard;
        FDamageBox = TRect{};
      }
      break;
    case eHop:
      // Tick 1 comes once in the entry, so the hop gets its upward speed once. At the liquid
      // surface it gets none and does not move forward either.
      if (FAnimTick == 1) FSpeedY = atSurface ? 0 : -24;
      if (!atSurface) AddX(Forward(FDir, 1.0));
      break;
    case eWalk:
      if (FAnimTick == 1) ++FCounter;
      if (!atSurface) {
        AddX(Forward(FDir, 1.0));
        // Only the first walk after opening fires, so there is one shot for each time it opens.
        if (FAnimTick == 1 && FCounter == 1) {
          g.FSE->Play("generalea", kSeOnce, kSeAnyChannel, kSeForce);
          const bool right = FDir == 0;
          g.AddEnemyAttack(new TGeneralEA(&g, right ? FX + 7 : FX - 7, FY + 5, right ? 0 : 180, 1.5, FHero, 1));
        }
      }
      break;
    default: break;
  }
  // 6. Walls.
  if (g.IsTileBlocked(FX + 8, FY + 16))
    SetX((FX + 8) / 16 * 16 + 8);
  else if (g.IsTileBlocked(FX + 25, FY + 16))
    SetX((FX + 25) / 16 * 16 - 25);
}

// ---- The frog ----

TBufoli::TBufoli(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "bufoli") {
  if (game->StageId() == TStageId::Morbek2) FBitmap = game->FBitmaps->Find("bufoli_a");
}

void TBufoli::RideConveyor() {
  TGame& g = *FGame;
  // Coordinates left of or above the map must be caught before the division: -5 / 16 is 0 and
  // would read the first column. 65535 matches neither conveyor chip.
  auto chip = [&](int x, int y) { return x < 0 || y < 0 ? 65535 : static_cast<int>(g.FrontChip(x / 16, y / 16)); };
  const int a = chip(FX + 25, FY + 32), b = chip(FX + 3, FY + 32);
  // Either foot is enough. With one foot on each kind, 718 wins and the frog goes left.
  if (a == 718 || b == 718) {
    AddX(-0.4);
    if (g.IsTileBlocked(FX + 3, FY + 4) || g.IsTileBlocked(FX + 3, FY + 20)) SetX((FX + 3) / 16 * 16 + 13);
  } else if (a == 719 || b == 719) {
    AddX(0.4);
    if (g.IsTileBlocked(FX + 28, FY + 4) || g.IsTileBlocked(FX + 28, FY + 20)) SetX((FX + 28) / 16 * 16 - 28);
  }
}

void TBufoli::Jump() {
  TGame& g = *FGame;
  // The speed before gravity is added decides both this tick's move and whether the frog is
  // rising. From -24, in fifths of a pixel, a free jump climbs 300 / 5 = 60 px.
  const int speed = FSpeedY;
  AddY(speed / 5.0);
  if (FSpeedY < 20) ++FSpeedY;
  if (speed < 0 && (g.IsTileBlocked(FX + 26, FY + 4) || g.IsTileBlocked(FX + 5, FY + 4))) {
    FSpeedY = 0;
    SetY((FY + 4) / 16 * 16 + 12);
  } else if (g.IsTileBlocked(FX + 26, FY + 20) || g.IsTileBlocked(FX + 5, FY + 20)) {
    RestartAnim(*this, eSit);
    // Sets FY + 31 on the floor tile's top edge: a probe at 165 lies in the tile from 160, so FY
    // becomes 129.
    SetY((FY + 20) / 16 * 16 - 31);
    g.FSE->Play("etyakuti", kSeOnce, kSeAnyChannel, kSeForce);
    // Undoes the larger boxes that Action set for the jump.
    FTouchBox = FDamageBox = FSavedBoxes.Touch;
  }
  AddX(Forward(FDir, 1.0));
  if (FDir == 0) {
    if (g.IsTileBlocked(FX + 28, FY + 4) || g.IsTileBlocked(FX + 28, FY + 20)) {
      SetX((FX + 28) / 16 * 16 - 28);
      // A wall turns the frog in mid-air, and the jump goes on the other way.
      FDir = 1;
    }
  } else if (g.IsTileBlocked(FX + 3, FY + 4) || g.IsTileBlocked(FX + 3, FY + 20)) {
    FDir = 0;
    SetX((FX + 3) / 16 * 16 + 13);
  }
}

void TBufoli::Action() {
  if (FGame->StageId() == TStageId::Morbek2 && FAnimIndex >= eSit && FAnimIndex <= eSitLoop) RideConveyor();
  if (FAnimIndex == eSitLast && FAnimLoops == 2) {
    FDir = FX >= FHero->FX ? 1 : 0;
    // Cleared so that the next sit has to count its two loops afresh.
    FAnimLoops = 0;
    RestartAnim(*this, eJump);
    FSpeedY = -24;
    FTouchBox = FDamageBox = TRect{4, 4, 28, 31};
  }
  if (FAnimIndex == eJump) Jump();
}

// ---- The step walker ----

TPForce::TPForce(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "pforce") {
  if (game->StageId() == TStageId::Nimbo && game->FSceneNo == 1) FBitmap = game->FBitmaps->Find("pforce_a");
  if (game->StageId() == TStageId::Glacio && game->FSceneNo == 0) FBitmap = game->FBitmaps->Find("pforce_b");
}

void TPForce::Respawn() {
  // The loop below then lowers it pixel by pixel until the floor probe is no longer open, so a
  // spawn point needs ground somewhere beneath it.
  TEnemy::Respawn();
  while (FGame->IsTileOpen(FX + 24, FY + 47)) AddY(1.0);
}

void TPForce::Action() {
  TGame& g = *FGame;
  if (FAnimIndex == eStep && FAnimTick == 0) {
    // The whole step happens in one tick, at the start of the entry; the animation only leads up
    // to it and away from it.
    AddX(Forward(FDir, 28.0));
    // A wall or a pit ahead turns it.
    const int x = FDir == 1 ? FX + 17 : FX + 30;
    // Body height blocked is a wall; body and floor height both open is a pit. Going back to eLift
    // skips the landing entry and so its sound, and the next step goes the other way.
    if (g.IsTileBlocked(x, FY + 25) || (g.IsTileOpen(x, FY + 20) && g.IsTileOpen(x, FY + 48))) {
      FDir = FDir == 0 ? 1 : 0;
      RestartAnim(*this, eLift);
    }
  }
  if (FAnimIndex == eLand && FAnimTick == 0) g.FSE->Play("etyakuti", kSeOnce, kSeAnyChannel, kSeForce);
}

// ---- The spiked crawler ----

TSTribulo::TSTribulo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEnemy(game, x, y, dir, hero, "stribulo") {
  FBitmap = game->FBitmaps->Find(CrawlerSheet(*game));
  // Only the bubble-bomb wrap and the bubble bomb hurt it.
  FDamageTable.fill(0);
  FDamageTable[12] = FDamageTable[13] = 40;
}

void TSTribulo::CheckSpawn() {
  // While FSpawnAllowed is not 1 the crawler does not appear by the usual spawn check.
  if (FSpawnAllowed == 1) TEnemy::CheckSpawn();
}

void TSTribulo::Respawn() {
  TEnemy::Respawn();
  FStunTimer = 0;
  FSpeed = 0;
  while (FGame->IsTileOpen(FX + 16, FY + 15)) AddY(1.0);
}

void TSTribulo::ShotArrived(TVAObj* shot) {
  (void)shot;
  // A further hit sets the full 60 ticks again rather than adding to them.
  if (FActive == 1) FStunTimer = 60;
}

void TSTribulo::Action() {
  TGame& g = *FGame;
  // 1. Dashes at a hero on its level, with a puff behind it as it speeds up.
  const double speed = std::abs(FHero->FY - FY) <= 16 && FStunTimer == 0 ? 2.0 : 0.75;
  // Compared with the last tick's speed, so the puff comes once at the start of a dash, not on
  // each tick of it.
  if (speed == 2.0 && FSpeed != 2.0) {
    // During a turn FDir still holds the old facing. The dash ends the turn in this same tick, so
    // the puff is placed for the facing to come.
    const uint8_t facing = FCounter != 0 ? (FDir == 0 ? 1 : 0) : FDir;
    if (facing == 0)
      g.AddEffect(new TKemuri(&g, FX - 8, FY + 8, 1));
    else
      g.AddEffect(new TKemuri(&g, FX + 32, FY + 8, 0));
  }
  FSpeed = speed;
  if (FCounter != 0) {
    // 2. Turning.
    --FCounter;
    // A hero on its level cuts the 60-tick pause short: it turns and is ready to dash at once. A
    // stunned crawler cannot do this, as its speed is held at 0.75.
    if (FSpeed == 2.0 || FCounter == 0) {
      FCounter = 0;
      RestartAnim(*this, eCrawl);
      FDir = FDir == 0 ? 1 : 0;
    }
  } else if (FStunTimer == 0) {
    // 3. Crawls along a floor edge: body height open, floor height blocked, no ladder.
    const int x = FDir == 0 ? FX + 22 : FX + 9;
    const bool a = g.IsTileOpen(x, FY + 8), b = g.IsTileOpen(x, FY + 16);
    if (a != b && !g.IsLadderTile(x, FY + 8) && !g.IsLadderTile(x, FY + 16)) {
      AddX(Forward(FDir, FSpeed));
    } else {
      FCounter = 60;
      RestartAnim(*this, eStop);
    }
  }
  // 4. Stunned by a shot.
  if (FStunTimer > 0) {
    // A turn goes on counting during the stun and may have just restarted the crawl; this puts the
    // stopped entry back.
    if (FAnimIndex != eStop) RestartAnim(*this, eStop);
    if (--FStunTimer == 0) RestartAnim(*this, eCrawl);
  }
}

}  // namespace vqx
