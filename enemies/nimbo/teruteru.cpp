// The weather charm.
#include "enemies/nimbo/teruteru.h"

#include "enemies/nimbo/nimbo_common.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "stage/scripts/script_tools.h"

namespace vqx {

namespace {

// The camera rules of the nimbo map's first two sections: past the column that leads on,
// the view may not turn back; down in the lower part, the left limit opens again.
struct TCameraRule {
  int Section;
  int PastX;  // hero X above this: left := right - 256
  int DownY;  // else hero Y at or below this: left := OpenLeft
  int OpenLeft;
};
constexpr TCameraRule kCameraRules[] = {{0, 1648, 1217, 0}, {1, 2672, 945, 1536}};

}  // namespace

TTeruteru::TTeruteru(TGame* game, int x, int y, TVoltaro* hero, uint8_t variant)
    : TEnemy(game, x, y, 1, hero, "teruteru"), FVariant(variant) {
  FActive = 1;
  FSpawnState = 0;
  // The weather the section before left behind (the section change resets it only after its
  // objects are made).
  const uint8_t w = game->FWeather;
  const int s = game->FSceneNo;
  if ((w != 0 && s == 0) || (w == 2 && s == 1)) {
    SetY(y + kFallDepth);
    FState = tsShotDown;
  }
  if (w == 1 || s == 1) FAnimIndex = teRain;
}

void TTeruteru::Action() {
  FDir = FacingHero(FX, FHero);
  FHP = 280;
  if (FState == tsHanging) {
    SetY(FSpawnY + TableNegSin(FPhase) * 24);
    FPhase += 5;
    if (FPhase >= 360) FPhase = 0;
  } else if (FAnimIndex == teFall || FAnimIndex == teFrozenFall) {
    if (++FCounter > 30) {
      AddY(FSpeedY / 8.0);
      if (FSpeedY < 56) ++FSpeedY;
      // It creeps onto the line: the speed starts again from 0 below it.
      if (FY >= FGame->FCamera->Top + kFallDepth) FSpeedY = 0;
    }
  }
  CameraRules();
}

void TTeruteru::ShotArrived(TVAObj* shot) {
  if (FState != tsHanging) return;
  TGame& g = *FGame;
  if (g.FWeather == kWeatherNone) {
    g.SetWeather(kWeatherGale);
    FAnimIndex = teShotDown;
  } else if (g.FWeather == kWeatherGale && (shot->FWeaponKind == wkCracker || shot->FWeaponKind == wkCrackerMini)) {
    g.SetWeather(kWeatherStorm);
    FAnimIndex = teFrozen;
  } else {
    return;
  }
  FState = tsShotDown;
  FAnimTick = 0;
}

void TTeruteru::CameraRules() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  if (g.StageId() != TStageId::Nimbo || !hero) return;
  TCamera& cam = *g.FCamera;
  for (const TCameraRule& r : kCameraRules) {
    if (g.FSceneNo != r.Section) continue;
    if (hero->FX > r.PastX)
      cam.SetLeft(AddClamped(cam.Right, -256));
    else if (hero->FY >= r.DownY)
      cam.SetLeft(r.OpenLeft);
  }
}

}  // namespace vqx
