// The storm robot and the thunder column.
#include "enemies/nimbo/nubelo.h"

#include <algorithm>
#include <cstdlib>

#include "enemies/nimbo/nimbo_common.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"

namespace vqx {

namespace {

// Runs a robot that rises, may drop a thunder column and sinks back to its spot, and the column
// itself. The robot's Action is a ring of states: waiting, rising, thundering for the variant
// only, sinking, waiting. The column joins the game's enemy attacks and moves by itself from then
// on. Its trail grows with the distance fallen since FStartY and, after a strike, shrinks from
// below with the distance since FStruckY. Action, Draw and IsGone work from these same heights, so
// their 16 px steps and limit of three must agree.
constexpr int kWaitTicks = 75;
constexpr int kReach = 63;  // how near the hero must come
constexpr int kRiseHeight = 196;
constexpr int kHoldTicks = 30;  // counted in the held thunder entry

// The column's trail segment: the 32 x 16 cell at (128, 32) of its bitmap.
constexpr int kSegmentX = 128, kSegmentY = 32;

}  // namespace

// ---------------------------------------------------------------------------------------
// The storm robot

TNubelo::TNubelo(TGame* game, int x, int y, TVoltaro* hero, uint8_t thunder)
    : TEnemy(game, x, y, 0, hero, "nubelo"), FThunder(thunder) {}

void TNubelo::Respawn() {
  TEnemy::Respawn();
  FState = nsWaiting;
  FPhase = 0;
}

bool TNubelo::SpawnXInView() const {
  const int camX = FGame->FCamera->X;
  return camX - FWidth <= FSpawnX && FSpawnX <= camX + 256;
}

void TNubelo::CheckSpawn() {
  if (FSpawnState == 0) {
    if (!SpawnXInView()) FSpawnState = 1;
  } else if (FSpawnState == 1 && SpawnXInView()) {
    FActive = 1;
    Respawn();
  }
}

void TNubelo::CheckDespawn() {
  const int camX = FGame->FCamera->X;
  // One width farther out on both sides than SpawnXInView, so that it does not fall asleep right
  // after waking at the edge.
  if (FX < camX - 2 * FWidth || FX > camX + FWidth + 256) {
    FActive = 0;
    FSpawnState = 0;
  }
}

void TNubelo::Action() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  switch (FState) {
    case nsWaiting:
      ++FCounter;
      if (FCounter >= kWaitTicks && hero && std::abs(hero->FX - FX) <= kReach) FState = nsRising;
      break;
    case nsRising:
      AddY(-3);
      // Steps of 3 first pass 196 on the 66th tick, at 198 px; sinking at 1.5 then takes 132
      // ticks.
      if (FSpawnY - FY >= kRiseHeight) {
        if (FThunder != 0) {
          FState = nsThundering;
          SetEntry(*this, neThunder);
          FCounter = 0;
        } else {
          FState = nsSinking;
        }
      }
      break;
    case nsThundering:
      if (FAnimIndex == neThunderSound && FAnimTick == 0) g.FSE->Play("thunder", kSeOnce, kSeAnyChannel, kSeForce);
      if (FAnimIndex == neThunderDrop && FCounter == 0) {
        g.AddEnemyAttack(new TNubeloThunder(&g, FX, FY + 32, hero, nullptr));
        // Marks the column as dropped, since entry 13 can last several ticks. The hold counts on
        // from this 1, so it passes 30 on its 30th tick.
        FCounter = 1;
      }
      if (FAnimIndex == neThunderHold && ++FCounter > kHoldTicks) {
        FState = nsSinking;
        SetEntry(*this, neIdle);
      }
      break;
    default:  // sinking, swaying 16 px either way
      AddY(1.5);
      SetX(FSpawnX + TableNegSin(FPhase) * 16);
      FPhase += 7;
      if (FY >= FSpawnY) {
        SetX(FSpawnX);
        FState = nsWaiting;
        FCounter = 0;
        FPhase = 0;
      }
      break;
  }
}

// ---------------------------------------------------------------------------------------
// The thunder column

TNubeloThunder::TNubeloThunder(TGame* game, int x, int y, TVoltaro* hero, TRealObj* boss)
    : TEAObj(game, x, y, 0, hero), FStartY(y), FBoss(boss) {
  FBitmap = game->FBitmaps->Find("nubelo");
  FWidth = FHeight = 32;
  FPower = 2;
  FHitKind = 0;
  FTouchBox = FCreatedBox = {10, 0, 21, 31};
  SetAnim("10", "0");
}

void TNubeloThunder::Action() {
  AddY(8);
  // The trail above the head hurts too.
  const int n = std::min(3, (FY - FStartY) / 16);
  // After 4 ticks it has fallen 32 px: two segments, and the box top moves from 0 to -32.
  FTouchBox.Top = FCreatedBox.Top - 16 * n;
  TRealObj* boss = FBoss;
  if (boss && FStruck == 0 && PointInBox(FX + 16, FY + 15, boss->FX, boss->FY, boss->FTouchBox)) {
    FStruck = 1;
    FGame->AddEffect(new TLightning(FGame, FX, FY, 0));
    FStruckY = FY;
  }
  if (FStruck != 0) {
    // It sinks into him: the lower segments go.
    const int m = std::min(3, (FY - FStruckY) / 16);
    FTouchBox.Bottom = FCreatedBox.Bottom - 16 * m;
  }
}

void TNubeloThunder::DrawSegment(int i) const {
  const TCamera& cam = *FGame->FCamera;
  FGame->DrawBitmap(FBitmap, FX - cam.X, FY - 16 * i - cam.Y, kSegmentX, kSegmentY, 32, 16, kNoMirror, kDrawTransparent,
                    kUpright);
}

void TNubeloThunder::Draw(uint8_t visible) {
  if (FStruck == 0) {
    TEAObj::Draw(visible);
    if (visible == 0) return;
    const int n = std::min(3, (FY - FStartY) / 16);
    for (int i = 1; i <= n; ++i) DrawSegment(i);
    return;
  }
  if (visible == 0) return;
  const int m = std::min(3, (FY - FStruckY) / 16);
  // The head is no longer drawn; segment 0 takes its place until m reaches 1.
  for (int i = 3; i >= m; --i) DrawSegment(i);
}

bool TNubeloThunder::IsGone() {
  if (FStruck != 0) return FY - FStruckY >= 48;
  // By then the top segment, 48 px above the head, is 240 px below the view's top.
  return FY >= FGame->FCamera->Y + 288;
}

}  // namespace vqx
