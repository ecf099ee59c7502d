// The hero's collision with the map and with solid objects: walls, floors, ceilings, ladders,
// spikes, pits, water and the liquid surface, push chips.
//
// Probes are pixel offsets from his top-left corner. A snap onto a tile edge after a probe at
// Y + d is Y := ((Y + d) div 16) x 16 - d, with division toward zero. Once a spike or a pit has
// killed him (state 8) the routines return at once: nothing may turn the dead hero back into a
// standing or falling one, or he would never restart.
#include "engine/actor_steps.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/hero.h"

namespace vqx {

bool TVoltaro::SpikeAt(int x, int y) const { return FGame->IsSpikeTile(x, y); }

void TVoltaro::SpikeDeath() { TakeDamage(1000, hkKnockBack, kWithKnockBack); }

bool TVoltaro::CollideWalls(uint8_t checkSolids) {
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  // 1. The camera's limits hold him.
  if (FX + 10 < cam.Left) SetX(cam.Left - 10);
  if (cam.Right < FX + 21) SetX(cam.Right - 21);

  // 2. Solid objects: enemies until one answers, then the enemy attacks the same way.
  if (checkSolids) {
    bool a = false, b = false;
    AskSolids(*this, true, 1, 2, a, b);
    AskSolids(*this, false, 1, 2, a, b);
  }
  if (FState == hsDead) return false;

  bool wall = false;
  auto walls = [&](int r0, int r1, int r2, bool three) {
    const int x = FX, y = FY;
    const bool left = g.IsTileBlocked(x + 10, y + r0) || g.IsTileBlocked(x + 10, y + r1) ||
                      (three && g.IsTileBlocked(x + 10, y + r2));
    if (left) {
      SetX((x + 10) / 16 * 16 + 6);
      return true;
    }
    const bool right = g.IsTileBlocked(x + 21, y + r0) || g.IsTileBlocked(x + 21, y + r1) ||
                       (three && g.IsTileBlocked(x + 21, y + r2));
    if (right) {
      SetX((x + 21) / 16 * 16 - 22);
      return true;
    }
    return false;
  };

  switch (FState) {
    case hsStand:
    case hsWalk:
      wall = walls(9, 20, 30, true);
      break;
    case hsAir:
      if (!IsInvincible() && (SpikeAt(FX + 10, FY + 15) || SpikeAt(FX + 21, FY + 15))) {
        SpikeDeath();
        return false;
      }
      wall = walls(3, 15, 24, true);
      break;
    case hsSlide:
      wall = walls(15, 30, 0, false);
      if (wall) SetState(hsStand, 0);
      break;
    default:
      break;
  }

  // 7. Push chips (conveyors) of the stages that have them.
  if (FState <= hsSlide && g.FStageInfo->PushChips) {
    bool pushed = true;
    if (g.IsPushChip(FX + 9, FY + 16))
      FSpeedX = 40;
    else if (g.IsPushChip(FX + 22, FY + 16))
      FSpeedX = -40;
    else
      pushed = false;
    if (pushed && FState == hsAir && g.IsVirtualKeyDown(g.FJumpKey) && FControl) FSpeedY = -24;
  }
  return wall;
}

uint8_t TVoltaro::CollideFloor() {
  TGame& g = *FGame;
  TCamera& cam = *g.FCamera;

  // 1. At most the stage's rise limit (mostly 32 px) above the camera's top limit.
  const int rise = g.FStageInfo->Rise;
  if (FY < cam.Top - rise) SetY(cam.Top - rise);

  // 2. Pits.
  if (g.FStageInfo->Pit && FHP > 0 && FY - cam.Y > 224) {
    const int hp = FHP;
    Die();
    g.FBarHP = hp;  // the gauge keeps the health he fell with
    MoveY(kFollowCamera, -32);
    return 0;
  }

  // 3. Solid objects: enemies first; the enemy attacks only when no enemy answered.
  g.FOnSolid = 0;
  bool head = false, feet = false;
  if (AskSolids(*this, true, 0, 3, head, feet) || AskSolids(*this, false, 0, 3, head, feet)) g.FOnSolid = 1;
  if (FState == hsDead) return 0;

  uint8_t result = head ? 1 : 0;
  const bool invincible = IsInvincible();
  bool water = false;  // run the water and liquid steps

  switch (FState) {
    case hsAir: {
      if (!invincible && (SpikeAt(FX + 10, FY + 2) || SpikeAt(FX + 21, FY + 2))) {
        SpikeDeath();
        return 0;
      }
      if (g.IsTileBlocked(FX + 10, FY + 2) || g.IsTileBlocked(FX + 21, FY + 2)) {
        if (FSpeedY < 0) FSpeedY = 0;
        SetY(FY < 0 ? -2 : ((FY + 2) / 16 + 1) * 16 - 2);
      }
      if (!invincible && (SpikeAt(FX + 10, FY + 25) || SpikeAt(FX + 21, FY + 25))) {
        SpikeDeath();
        return 0;
      }
      const bool footBlocked = g.IsTileBlocked(FX + 10, FY + 25) || g.IsTileBlocked(FX + 21, FY + 25);
      if (g.FLiquidOn == 1 && FInWater) {
        if (FSpeedY > 0 && footBlocked) {
          SetY(SnapOntoTile(FY, 25));  // rests on the bottom, still in the air state
          FSpeedY = 0;
        }
      } else if (FSpeedY > 0) {
        // A ladder's top holds him when the tile above his foot probe, at his middle (y+16),
        // is open; lower down he is already past the top and falls on along the ladder.
        auto ladderTop = [&](int x) { return g.IsLadderTile(x, FY + 25) && g.IsTileOpen(x, FY + 16); };
        if (footBlocked || ladderTop(FX + 10) || ladderTop(FX + 21)) {
          if (!g.IsChip31(FX + 10, FY + 25) && !g.IsChip31(FX + 21, FY + 25)) PlaySound("tyakuti", kSeHeroChannel);
          SetY(SnapOntoTile(FY, 31));
          SetState(hsStand, 1);
          FSpeedY = 0;
        }
      }
      water = true;
      break;
    }
    case hsSlide: {
      if (!invincible && (SpikeAt(FX + 3, FY + 31) || SpikeAt(FX + 15, FY + 31) || SpikeAt(FX + 28, FY + 31))) {
        SpikeDeath();
        return 0;
      }
      const bool floor = g.IsTileBlocked(FX + 3, FY + 31) || g.IsTileBlocked(FX + 15, FY + 31) ||
                         g.IsTileBlocked(FX + 28, FY + 31);
      if (!feet && !floor) {
        FSpeedY = 0;
        SetState(hsAir, 0);
        SetY(FExactY + 12);
      } else if (head || g.IsTileBlocked(FX + 10, FY + 14) || g.IsTileBlocked(FX + 21, FY + 14)) {
        result = 1;  // no room to stand up
      }
      break;
    }
    case hsLadder: {
      // Climbing out of the liquid: out of it once his top is above the surface (the liquid
      // steps below are not run on a ladder).
      if (g.FLiquidOn == 1 && FInWater && FY < g.FLiquidY) LeaveLiquid();
      const int x = FX + 16;
      if (g.IsTileBlocked(x, FY + 31)) {
        SetY(SnapOntoTile(FY, 31));
        FSpeedY = 0;
        SetState(hsStand, 0);
        result = 1;
      } else if (g.IsLadderTile(x, FY + 9) && !g.IsLadderTile(x, FY + 11)) {
        SetState(hsAir, 0);  // climbed down past the ladder's lower end
        FSpeedY = 0;
        result = 1;
      } else if (g.IsLadderTile(x, FY + 25) && !g.IsLadderTile(x, FY + 23)) {
        FSpeedY = 0;  // up on the ladder's top
        SetState(hsStand, 0);
        SetY(SnapOntoTile(FY, 31));
        result = 1;
      } else if (g.IsLadderTile(x, FY + 9) || g.IsLadderTile(x, FY + 25)) {
        // still on the ladder
      } else {
        SetState(hsAir, 0);
        FSpeedY = 0;
        result = 1;
      }
      break;
    }
    case hsStand:
    case hsWalk: {
      if (!invincible && (SpikeAt(FX + 10, FY + 31) || SpikeAt(FX + 21, FY + 31) || SpikeAt(FX + 10, FY + 2) ||
                          SpikeAt(FX + 21, FY + 2))) {
        SpikeDeath();
        return 0;
      }
      if (g.IsTileBlocked(FX + 10, FY + 31) || g.IsTileBlocked(FX + 21, FY + 31)) SetY(SnapOntoTile(FY, 31));
      if (!feet && g.IsTileOpen(FX + 10, FY + 31) && g.IsTileOpen(FX + 21, FY + 31)) {
        MoveY(kCameraStays, 6);  // walks off the edge
        SetState(hsAir, 0);
        FSpeedY = 0;
      }
      if (g.FLiquidOn == 1 && !FInWater && FY >= g.FLiquidY) {
        PlaySound("waterin", kSeAnyChannel);
        FInWater = 1;
        SetState(hsAir, 0);
        FSpeedY = 0;
      }
      water = true;
      break;
    }
    default:  // states 5-10: limits, pits and solid objects only
      return result;
  }

  if (!water || FState > hsAir) return result;

  if (g.FLiquidOn != 1) {
    // 8. Plain water.
    const bool inWaterTile = g.IsWaterTile(FX + 16, FY + 16);
    if (FInWater && !inWaterTile) {
      if (FSpeedY >= -20) FSpeedY = FSpeedY * 3 / 4;
      FInWater = 0;
      AddSplash(*this, FX, (FY + 31) / 16 * 16 - 16);
      PlaySound("waterin", kSeAnyChannel);
    } else if (!FInWater && inWaterTile) {
      if (FSpeedY > 21) FSpeedY = 21;
      FInWater = 1;
      AddSplash(*this, FX, (FY + 16) / 16 * 16 - 16);
      PlaySound("waterin", kSeAnyChannel);
    }
  } else {
    // 9. The liquid surface.
    if (FInWater && g.FLiquidY >= FY) {
      if (g.FLiquidFalling && (g.IsTileBlocked(FX + 10, FY + 26) || g.IsTileBlocked(FX + 21, FY + 26))) {
        SetState(hsStand, 0);  // steps out onto the floor the sinking surface uncovers
        SetY((FY + 26) / 16 * 16 - 31);
        PlaySound("waterin", kSeAnyChannel);
        FInWater = 0;
        return result;
      }
      SetY(g.FLiquidY);  // his top rides the surface
    } else if (!FInWater && FY >= g.FLiquidY) {
      PlaySound("waterin", kSeAnyChannel);
      FInWater = 1;
      AddSplash(*this, FX, FY);
    }
  }
  return result;
}

}  // namespace vqx
