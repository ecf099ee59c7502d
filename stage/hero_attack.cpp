// The hero-attack base.
#include "stage/hero_attack.h"

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"

namespace vqx {

TVAObj::TVAObj(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner) : TRealObj(game, x, y, dir) {
  FSpeedX = FSpeedY = 0;
  FCounter = 0;
  FHP = 300;
  FOwner = owner;
  FPierceOnKill = 1;
  FPierceAlways = 0;
  FPassGuard = 0;
  ClearAnim();
  ClearBoxes();
}

TVAObj::~TVAObj() = default;

bool TVAObj::IsGone() {
  // Without a game or camera the view is taken to start at 0, 0.
  const int camX = FGame && FGame->FCamera ? FGame->FCamera->X : 0;
  const int camY = FGame && FGame->FCamera ? FGame->FCamera->Y : 0;
  // All four comparisons are strict: with the camera at X 100 and a width of 16, an attack at FX
  // 84 is gone and one at 85 stays.
  const bool inView = camX - FWidth < FX && FX < camX + 256 && camY - FHeight < FY && FY < camY + 224;
  return !(inView && FHP > 0);
}

void TVAObj::Explode() {
  // Made before the removal, because it reads the position and direction from this object.
  FGame->FEffects->Make<TSinglePyoon>(FGame, static_cast<double>(FX), static_cast<double>(FY), FDir);
  FGame->FHeroAttacks->Remove(this);
}

void TVAObj::Reflect() {
  FGame->FSE->Play("atreflect", kSeOnce, kSeWeaponChannel, kSeForce);
  // Must come last, since it frees the attack.
  Explode();
}

void TVAObj::HitTarget(TEnemy* target) { (void)target; }

}  // namespace vqx
