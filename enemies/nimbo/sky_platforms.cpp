// The circling cloud, the falling platform and the spark.
#include "enemies/nimbo/sky_platforms.h"

#include <cmath>
#include <numbers>

#include "enemies/nimbo/nimbo_common.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

namespace {

bool IsIce(uint8_t kind) { return kind == wkCracker || kind == wkCrackerMini; }
bool IsThunder(uint8_t kind) { return kind == wkStrike || kind == wkStrikeMini; }

}  // namespace

// ---------------------------------------------------------------------------------------
// The circling cloud

TKumo::TKumo(TGame* game, int x, int y, TVoltaro* hero, int radiusX, int radiusY, int phase)
    : TEnemy(game, x, y, 0, hero, "kumo"), FRadiusX(radiusX), FRadiusY(radiusY), FPhase(phase) {
  SetX(static_cast<double>(FSpawnX) + FRadiusX);
  FActive = 1;
  FTargetable = 0;
  if (game->FWeather == kWeatherGale) {
    FAnimFrames[keCloud] = 8;
    FAnimFrames[keCloudLast] = 9;
  }
}

void TKumo::Action() {
  TGame& g = *FGame;
  FHP = 280;
  const double x = FExactX, y = FExactY;
  const double a = (FPhase / 10) * std::numbers::pi / 180.0;
  SetX(FSpawnX + std::cos(a) * FRadiusX);
  SetY(FSpawnY + std::sin(a) * FRadiusY);
  FPhase += 7;
  if (FPhase >= 3600) FPhase = 0;
  FMoveX = FExactX - x;
  FMoveY = FExactY - y;
  if (FState == ksFrozen) {
    if (++FCounter > kFrozenTicks) {
      FCounter = 0;
      FState = ksBrokenFree;
      SetEntry(*this, keBrokenFree);
      g.AddEffect(new TKumoIce(&g, FX, FY, 1, 0));
      g.FSE->Play("turara_break", kSeOnce, kSeWeaponChannel, kSeForce);
    }
  } else if (FState == ksElectrified) {
    if (++FCounter > kElectrifiedTicks) {
      FCounter = 0;
      FState = ksNormal;
      FTouchBox = TRect{};
      SetEntry(*this, keCloud);
    }
  }
}

bool TKumo::HitByShot(TVAObj* shot) {
  if (!IsIce(shot->FWeaponKind) && !IsThunder(shot->FWeaponKind)) return false;
  return TEnemy::HitByShot(shot);
}

void TKumo::ShotArrived(TVAObj* shot) {
  if (FState != ksNormal) return;
  if (IsIce(shot->FWeaponKind)) {
    // Iced over for good: shots pass through it from now on.
    FState = ksFrozen;
    SetEntry(*this, keFrozen);
    FDamageBox = TRect{};
  } else if (IsThunder(shot->FWeaponKind)) {
    FState = ksElectrified;
    SetEntry(*this, keElectrified);
    FTouchBox = FSolidBox;
  }
}

void TKumo::LandHero() {
  TVoltaro& hero = *FHero;
  if (hero.FState == hsStand || hero.FState == hsWalk) {
    hero.MoveX(kFollowCamera, FMoveX);
    hero.MoveY(kFollowCamera, FMoveY);
  } else if (hero.FState == hsAir) {
    if (hero.FSpeedY <= 0) return;  // still rising: he passes through
    hero.FSpeedY = 0;
    hero.SetState(hsStand, 1);
    hero.PlaySound("tyakuti", kSeHeroChannel);
  }
  hero.SetY(FY + FSolidBox.Top - 29);
}

// ---------------------------------------------------------------------------------------
// The falling platform

TNimboAsiba::TNimboAsiba(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEnemy(game, x, y, dir, hero, "nimboasiba") {
  FActive = 1;
  FTargetable = 0;
}

void TNimboAsiba::Action() {
  TGame& g = *FGame;
  ++FCounter;
  if (FCounter == 1 && g.StageId() == TStageId::Nimbo) {
    // The bridge of the nimbo map's section 10 gives way, wherever the platform stands.
    for (int column = 401; column <= 403; ++column) g.SetBackChip(column, 12, 443);
  }
  if (FCounter >= kFallFrom) {
    if (FSpeedY < 28) ++FSpeedY;
    AddY(FSpeedY / 4.0);
  }
}

void TNimboAsiba::Draw(uint8_t visible) {
  if (FCounter < kShakeFrom || FCounter > kShakeTo) {
    TEnemy::Draw(visible);
    return;
  }
  // A pixel's shake, in the first cell.
  int srcX = 0, srcY = 0;
  if (visible == 0 || !CellSource(0, srcX, srcY)) return;
  const TCamera& cam = *FGame->FCamera;
  FGame->DrawBitmap(FBitmap, FX - cam.X, FY + (FCounter % 6) / 3 - cam.Y, srcX, srcY, FWidth, FHeight, FDir,
                    kDrawTransparent, kUpright);
}

void TNimboAsiba::CheckDespawn() {
  const int camY = FGame->FCamera->Y;
  if (FY < camY - 2 * FHeight || FY > camY + FHeight + 224) {
    FActive = 0;
    FSpawnState = 2;  // never again
  }
}

// ---------------------------------------------------------------------------------------
// The spark
//
// Each entry first hides for 4 ticks and then shows for its 4; the last tick of entry 3 starts
// a pause of 32 hidden ticks, after which entry 0 starts over (with its own 4 hidden ticks).
// While hidden the animation stands still. Sparks in odd 64-px columns of the section begin
// with the long pause, so that neighbouring columns blink out of step.

TBiriBiri::TBiriBiri(TGame* game, double x, double y, uint8_t dir) : TEFObj(game, x, y, dir) {
  FBitmap = game->FBitmaps->Find("nimbo_biribiri");
  FWidth = 32;
  FHeight = 64;
  SetAnim("0,1,2,3,-1", "4,4,4,4,0");
  const int column = (FX - game->FCamera->Left) / 64;
  if (column % 2 != 0) {
    FAnimIndex = 3;
    FAnimTick = 3;
    FEntryShown = 1;
  }
}

void TBiriBiri::Action() {
  if (FHidden > 0 && --FHidden > 0) return;
  if (FLongPause != 0) {
    // The pause is over: entry 0 again.
    FLongPause = 0;
    FAnimIndex = 0;
    FAnimTick = 0;
    FEntryShown = 0;
  }
  if (FAnimIndex == 3 && FAnimTick == FAnimDurations[3] - 1) {
    FHidden = kLongHide;
    FLongPause = 1;
  } else if (FAnimTick == 0 && FEntryShown == 0) {
    FHidden = kShortHide;
    FEntryShown = 1;
  }
}

void TBiriBiri::Draw(uint8_t visible) {
  if (FHidden > 0) return;
  TEFObj::Draw(visible);
}

void TBiriBiri::OnAnimFrame(int, int) { FEntryShown = 0; }
void TBiriBiri::OnAnimLoop(int, int) { FEntryShown = 0; }

}  // namespace vqx
