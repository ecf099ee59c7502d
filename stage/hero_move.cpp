// The hero's movement primitives: moves with the camera following, the jump, the adaptor's air
// dash, the slide, the walking step and the ice and slide physics.
#include <cmath>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/hero.h"

namespace vqx {

void TVoltaro::MoveX(uint8_t followCamera, double dx) {
  AddX(dx);
  if (followCamera == 1) FGame->FCamera->ScrollX(FX, dx, FExactX);
}

void TVoltaro::MoveY(uint8_t followCamera, double dy) {
  AddY(dy);
  if (followCamera == 1) FGame->FCamera->ScrollY(FY, dy);
}

void TVoltaro::Jump() {
  // The air cell sits 5 px lower than the standing one; the landing snap takes it back.
  MoveY(kFollowCamera, 5);
  if (FGame->IsIceTile(FX + 10, FY + 32) || FGame->IsIceTile(FX + 21, FY + 32)) FSpeedX = 0;
  FSpeedY = FInWater ? -21 : -20;
  SetState(hsAir, 0);
}

void TVoltaro::JetDash() {
  FSpeedX = 0;
  FSpeedY = 0;
  FJetTimer = 20;
  FJetAllowed = 0;
  FGame->FSE->Play("jet", kSeOnce, kSeHeroChannel, kSeForce);
}

void TVoltaro::Slide() {
  if (FWeapon == 11 && FAdaptorOn) return;
  if (FGame->IsIceTile(FX + 3, FY + 32) || FGame->IsIceTile(FX + 15, FY + 32) || FGame->IsIceTile(FX + 28, FY + 32))
    FSpeedX = 0;
  SetState(hsSlide, 0);
  FSlideTimer = 26;
  FSlideDir = FDir;
  FShootTimer = 0;
}

void TVoltaro::StepWalk() {
  double step = (FState == hsWalk && FAnimIndex == 0) ? 0.2 : 1.4;
  if (FDir == 1) step = -step;
  FStepSpeed = step;
  MoveX(kFollowCamera, step);
}

void TVoltaro::WalkPhysics() {
  // Momentum in units of 1.4/30 px a tick: a full walking step is 30.
  if (FStepSpeed != 0) FSpeedX = Trunc(FStepSpeed / 1.4 * 30);
  MoveX(kFollowCamera, FSpeedX * 1.4 / 30);
  if (FState == hsWalk) {
    if (FDir == 0 && FSpeedX < 30) ++FSpeedX;
    if (FDir == 1 && FSpeedX > -30) --FSpeedX;
  } else if (FState == hsStand) {
    if (FSpeedX > 0) --FSpeedX;
    if (FSpeedX < 0) ++FSpeedX;
  }
  const bool left = FGame->IsTileBlocked(FX + 10, FY + 32) && !FGame->IsIceTile(FX + 10, FY + 32);
  const bool right = FGame->IsTileBlocked(FX + 21, FY + 32) && !FGame->IsIceTile(FX + 21, FY + 32);
  if (left && right) FSpeedX = 0;
}

void TVoltaro::SlidePhysics() {
  const bool ice = FGame->IsIceTile(FX + 3, FY + 32) || FGame->IsIceTile(FX + 15, FY + 32) ||
                   FGame->IsIceTile(FX + 28, FY + 32);
  if (FSpeedX == 0 || ice || FGame->FStageInfo->Icy) {
    MoveX(kFollowCamera, FSlideDir == 0 ? 2.5 : -2.5);
  } else if (FSpeedX > 0 && FDir == 1) {
    --FSpeedX;  // momentum against the slide runs out before he moves
  } else if (FSpeedX < 0 && FDir == 0) {
    ++FSpeedX;
  }
}

}  // namespace vqx
