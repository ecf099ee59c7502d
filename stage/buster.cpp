// The buster's three shots: the plain shot, the half-charged shot and the charge shot.
#include "engine/assets.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

namespace {
// "buster_s" while the owner holds the shield (weapon 13), else "buster".
const CBitmap8* ShotSheet(TGame* game, TVoltaro* owner) {
  // The sheet is looked up once, while the shot is constructed, so a later weapon change leaves a
  // flying shot's picture alone. A null owner gets "buster".
  return game->FBitmaps->Find(owner && owner->FWeapon == 13 ? "buster_s" : "buster");
}
}  // namespace

void TBusterShot::HitTarget(TEnemy* target) {
  (void)target;
  FGame->FSE->Play("athit", kSeOnce, kSeWeaponChannel, kSeForce);
}

// A non-zero fromDog swaps only the sheet and the animation; size, touch box and flight are the
// same for both.
TBuster::TBuster(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner, uint8_t fromDog)
    : TBusterShot(game, x, y, dir, owner) {
  FWeaponKind = wkBuster;
  FPierceOnKill = 0;
  FWidth = FHeight = 32;
  if (fromDog != 0) {
    FBitmap = game->FBitmaps->Find("dako_buster");
    SetAnim("0,1,-1", "10,10,0");
  } else {
    FBitmap = ShotSheet(game, owner);
    SetAnim("10", "0");
  }
  FTouchBox = TRect{12, 13, 19, 18};
}

void TBuster::Action() {
  // Direction 0 flies right. A reflected shot goes back and up, at 135 degrees after a rightward
  // flight and at 45 after a leftward one, about 2.8 px a tick on each axis.
  if (FReflected != 0)
    MoveByAngle(FDir == 0 ? 135 : 45, 4);
  else
    AddX(FDir == 0 ? 4 : -4);
}

void TBuster::Reflect() {
  // FReflected latches: a second call neither replays the sound nor changes the course, which
  // Action picks from the flag.
  if (FReflected != 0) return;
  FGame->FSE->Play("atreflect", kSeOnce, kSeWeaponChannel, kSeForce);
  FTouchBox = TRect{};
  FReflected = 1;
}

TMiniShot::TMiniShot(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner)
    : TBusterShot(game, x, y, dir, owner) {
  FWeaponKind = wkMiniShot;
  FPierceOnKill = 1;
  FWidth = FHeight = 32;
  FBitmap = ShotSheet(game, owner);
  SetAnim("6,7,8,9,-1", "2,2,2,2,2");
  FTouchBox = TRect{5, 10, 27, 21};
}

void TMiniShot::Action() { AddX(FDir == 0 ? 5 : -5); }

TChargeShot::TChargeShot(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner)
    : TBusterShot(game, x, y, dir, owner) {
  FWeaponKind = wkChargeShot;
  FPierceOnKill = 1;
  FWidth = FHeight = 32;
  FBitmap = ShotSheet(game, owner);
  SetAnim("0,1,2,3,4,5,-4", "2,2,2,2,2,2,2");
  FTouchBox = TRect{0, 5, 31, 26};
}

void TChargeShot::Action() { AddX(FDir == 0 ? 5 : -5); }

}  // namespace vqx
