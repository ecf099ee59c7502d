// The hero: creation, Reset, the states with their animations and touch boxes, his sounds
// and the small queries other objects ask.
#include "stage/hero.h"

#include "engine/assets.h"
#include "engine/game.h"
#include "engine/sound.h"

#include <string>

namespace vqx {

TVoltaro::TVoltaro(TGame* game) : TRealObj(game) {
  FBitmap = game->FBitmaps->Find("voltaro");
  FHudBitmap = game->FBitmaps->Find("bar");
  FFootIceBitmap = game->FBitmaps->Find("footice");
  FWarpBitmap = game->FBitmaps->Find("volt_warp");
  FGooBitmap = game->FBitmaps->Find("rendoman_beto");
  ClearBoxes();
  Reset();
  FEnergy.fill(kHeroMaxHP);
}

TVoltaro::~TVoltaro() = default;

void TVoltaro::Reset() {
  FHP = kHeroMaxHP;
  FGame->FBarHP = 0;
  FWidth = 32;
  FHeight = 32;
  SetX(0);
  SetY(0);
  FSpeedX = 0;
  FSpeedY = 0;
  FWeapon = 0;
  FStepSpeed = 0;
  FPushSpeed = 0;
  FDir = 0;
  FSlideDir = 0;
  FVisible = 1;
  FAdaptorOn = 0;
  FFistReady = 1;
  FDockTimer = 0;
  FShootTimer = FCharge = FSlideTimer = FKnockTimer = FInvulTimer = 0;
  FShockTimer = FShockMeter = FFrozenTimer = FFootIceTimer = FDeathTimer = 0;
  FJetTimer = FGrabTimer = FStunTimer = FGooTimer = 0;
  FCounter = 0;
  FJetAllowed = 1;
  FAutoWalk = 0;
  FHover = 0;
  FInWater = 0;
  FControl = 1;
  FScriptInvincible = 0;
  FJumpCut = 1;
  FReady = 0;
  FHudOn = 1;
  // A restart starts without the boxes he died with: no touch box while he beams in, and no
  // guard box of a shield that Reset has just taken away with the weapon.
  ClearBoxes();
}

int TVoltaro::WarpGroup() const {
  if (FWeapon >= 1 && FWeapon <= 8) return 3 * (FWeapon + 1);
  if (FWeapon == 9 || FWeapon == 10 || FWeapon == 11 || FWeapon == 13) return 3;
  return 0;
}

void TVoltaro::SetState(int state, int variant) {
  // A dead hero stays dead until the restart puts him back in READY: an intro or a script
  // that walks, stands or drops him would stop his death's fade-out and restart for good.
  if (FState == hsDead && state != hsReady) return;
  ClearAnim();
  const uint8_t old = FState;
  FOldState = old;
  FState = static_cast<uint8_t>(state);
  if (state != hsAir) FJetAllowed = 1;

  auto stand = [&](bool landing) {
    if (landing)
      SetAnim("16,13,14,-2", "4,180,10,0");
    else
      SetAnim("13,14,-1", "180,10,0");
    FTouchBox = kHeroStandBox;
  };
  auto walk = [&] {
    SetAnim("15,16,17,18,17,-2", "7,7,7,7,7,7,7");
    FTouchBox = kHeroStandBox;
  };
  auto warp = [&](bool in) {
    FSpeedX = 0;
    FJetTimer = 0;
    const int g = WarpGroup();
    const std::string a = std::to_string(g), b = std::to_string(g + 1), c = std::to_string(g + 2);
    if (in)
      SetAnim(a + "," + b + "," + c, "0,3,4");
    else
      SetAnim(c + "," + b + "," + a, "3,3,0");
  };

  switch (state) {
    case hsStand: {
      FJumpCut = 1;
      const bool iceL = FGame->IsIceTile(FX + 10, FY + 32), iceR = FGame->IsIceTile(FX + 21, FY + 32);
      const bool held = FGame->IsVirtualKeyDown(VK_RIGHT) || FGame->IsVirtualKeyDown(VK_LEFT);
      if (old == hsSlide && iceL && iceR) {
        // A slide that ends on ice leaves him gliding on in his facing.
        FSpeedX = FDir == 0 ? 30 : -30;
        stand(false);
      } else if (!held || FControl != 1) {
        stand(variant == 1);
      } else {
        // A direction held with control: straight into the walk, past its slow first step.
        FState = hsWalk;
        walk();
        FAnimIndex = 1;
        if (iceL || iceR) FSpeedX = FDir == 0 ? 30 : -30;
      }
      break;
    }
    case hsWalk:
      walk();
      break;
    case hsAir:
      SetAnim("19", "0");
      FTouchBox = kHeroAirBox;
      if (FGame->IsIceTile(FX, FY + 32) || FGame->IsIceTile(FX + 32, FY + 32)) FSpeedX = 0;
      break;
    case hsSlide:
      SetAnim("12", "0");
      FTouchBox = kHeroSlideBox;
      break;
    case hsLadder:
      SetAnim("21,22,23,23", "0,0,0,0");
      FTouchBox = kHeroLadderBox;
      break;
    case hsTeleportIn:
      warp(true);
      FShootTimer = 0;
      break;
    case hsTeleportOut:
    case hsTeleportHeld:
    case hsTeleportLeave:
      warp(false);
      break;
    case hsReady:
      SetAnim("4", "0");
      break;
    default:  // dead: nothing else
      break;
  }
  if (old == hsTeleportIn) FSpeedX = 0;
}

void TVoltaro::PlaySound(std::string_view key, int channel) {
  if (FCharge >= 30 || FKnockTimer != 0) return;
  FGame->FSE->Play(key, kSeOnce, channel, kSeForce);
}

void TVoltaro::StopActions() {
  FControl = 0;
  if (FState == hsWalk || FState == hsSlide) SetState(hsStand, 0);
  if (FSpeedY < 0) FSpeedY = 0;
  FJetTimer = 0;
  FCharge = 0;
  FGame->FSE->Stop(kSeWeaponChannel);
}

bool TVoltaro::IsInvincible() const { return FInvulTimer > 0 || FScriptInvincible != 0; }

bool TVoltaro::IsStatusFree() const {
  return FKnockTimer == 0 && FFrozenTimer == 0 && FFootIceTimer == 0 && FShockTimer == 0 && FShockMeter == 0 &&
         FGrabTimer == 0 && FStunTimer == 0 && FGooTimer == 0;
}

bool TVoltaro::ShieldTouches(const TRealObj& attack) const {
  const int64_t gl = int64_t{FX} + FGuardBox.Left, gt = int64_t{FY} + FGuardBox.Top;
  const int64_t gr = int64_t{FX} + FGuardBox.Right, gb = int64_t{FY} + FGuardBox.Bottom;
  const int64_t al = int64_t{attack.FX} + attack.FTouchBox.Left, at = int64_t{attack.FY} + attack.FTouchBox.Top;
  const int64_t ar = int64_t{attack.FX} + attack.FTouchBox.Right, ab = int64_t{attack.FY} + attack.FTouchBox.Bottom;
  return gl < ar && gr > al && gt < ab && gb > at;
}

}  // namespace vqx
