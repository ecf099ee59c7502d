// The hero's damage and the six hit kinds, the ends of the status effects, his death and the
// preparation of a restart.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/sound.h"
#include "engine/stagedata.h"
#include "engine/stagemap.h"
#include "stage/hero.h"

namespace vqx {

void TVoltaro::TakeDamage(int damage, int hitKind, uint8_t knockBack) {
  TGame& g = *FGame;
  if (damage == 0) {
    // A pure status, for two kinds only; a dead hero takes none (it would stand him up again).
    if (FHP <= 0) return;
    if (hitKind == hkStunned) {
      FStunTimer = 180;
      FSpeedY = 0;
      FJetTimer = 0;
      if (FState != hsAir) SetState(hsStand, 0);
    } else if (hitKind == hkGoo) {
      FGooTimer = 300;
      FShootTimer = 0;
      FCharge = 0;
      g.FSE->Stop(kSeWeaponChannel);
      if (FState == hsSlide) {
        SetState(hsStand, 0);
      } else if (FState == hsAir && FSpeedY < 0) {
        FSpeedY = 0;
        FJetTimer = 0;
      }
    }
    return;
  }
  if (damage > 0 && FHP <= 0) return;

  // Spikes hit with 1000 and the configured factor has no upper bound.
  FHP = HPAfterDamage(FHP, damage, g.FEnemyDamage);
  FShootTimer = 0;
  FSpeedY = 0;
  FSpeedX = 0;
  FStepSpeed = 0;
  FJetTimer = 0;
  if (FWeapon == 8 && FCharge < 0) FCharge = 0;  // the pending charged coil is lost

  if (FHP <= 0) {
    Die();
    return;
  }

  if (FFrozenTimer > 0) {
    Thaw();
    CommonHit();
    return;
  }
  if (FFootIceTimer > 0) {
    BreakFootIce();
    CommonHit();
    return;
  }
  if (FGooTimer > 0 && hitKind != hkGoo) {
    ShakeOffGoo();
    CommonHit();
    return;
  }

  switch (hitKind) {
    case hkKnockBack:
      FKnockTimer = 30;
      FInvulTimer = 90;
      if (knockBack == 1) AddHitMark(*this, FX, FY - 8);
      g.FSE->Play("damage", kSeOnce, kSeScreenChannel, kSeForce);
      g.FSE->Mute(kSeHeroChannel);  // until the knock-back ends
      FStunTimer = 0;
      break;
    case hkShock:
      FShockTimer = 180;
      FShockMeter = 180;
      FInvulTimer = 180;
      g.FSE->Play("damage", kSeOnce, kSeScreenChannel, kSeForce);
      break;
    case hkFrozen:
      FFrozenTimer = 180;
      g.FSE->Play("turara_make", kSeOnce, kSeAnyChannel, kSeForce);
      break;
    case hkFootIce:
      FFootIceTimer = 180;
      FControl = 0;
      SetState(hsStand, 0);
      g.FSE->Play("turara_make", kSeOnce, kSeAnyChannel, kSeForce);
      SetY((FY + 31) / 16 * 16 - 31);
      break;
    default:  // stun and goo with damage: only the damage
      break;
  }
  if (FState == hsLadder) {
    SetState(hsAir, 0);
    FSpeedY = 0;
  }
}

void TVoltaro::CommonHit() {
  FKnockTimer = 30;
  FInvulTimer = 90;
  AddHitMark(*this, FX, FY - 8);
  FGame->FSE->Play("damage", kSeOnce, kSeScreenChannel, kSeForce);
  FGame->FSE->Mute(kSeHeroChannel);
}

bool TVoltaro::Hurt(int damage, int hitKind, uint8_t knockBack) {
  if (IsInvincible()) return false;
  TakeDamage(damage, hitKind, knockBack);
  return true;
}

void TVoltaro::EndShock() {
  FShockTimer = 0;
  FShockMeter = 0;
  FInvulTimer = 90;
  FKnockTimer = 0;
}

void TVoltaro::Thaw() {
  AddIceShards(*this, FX + 8, FY + 8);
  FFrozenTimer = 0;
  FGame->FSE->Play("turara_break", kSeOnce, kSeAnyChannel, kSeForce);
}

void TVoltaro::ShakeOffGoo() {
  AddGooPieces(*this, FX, FY);
  FGooTimer = 0;
}

void TVoltaro::BreakFootIce() {
  FControl = 1;
  AddIceShards(*this, FX + 8, FY + 8);
  FFootIceTimer = 0;
  FGame->FSE->Play("turara_break", kSeOnce, kSeAnyChannel, kSeForce);
}

void TVoltaro::EndGrab() {
  FGrabTimer = 0;
  FKnockTimer = 0;
  FSpeedY = 0;
}

void TVoltaro::Die() {
  TGame& g = *FGame;
  // A second call on a dead hero (a crushing lift tests him again) takes no second life.
  if (FState == hsDead && FHP <= 0) return;
  // His attacks and support robots go with him. A list clear is safe even while that list is
  // being walked (a harmful fist may be what killed him).
  if (g.FHeroAttacks) g.FHeroAttacks->Clear(kClearAll);
  FHP = 0;
  g.FBarHP = 0;
  FSpeedX = 0;
  FCharge = 0;
  g.FSE->Stop(kSeAllChannels);
  g.FSE->Play("pyoon", kSeOnce, kSeAnyChannel, kSeForce);
  FControl = 0;
  if (FY < g.FCamera->Y + 224) AddDeathExplosion(*this, FX, FY);
  FState = hsDead;  // written directly, not through SetState
  g.FBGM->Stop();
  FReady = 0;
  g.FLives -= 1;
}

void TVoltaro::PrepareRestart() {
  TGame& g = *FGame;
  g.FHelperReady = 1;
  g.StopPaletteChange();
  g.StopShake();
  const int iceRoomSection = g.FStageInfo->IceRoom;
  const bool iceRoom = iceRoomSection >= 0 && g.FSceneNo == iceRoomSection;
  if (!iceRoom || !g.FStage) return;
  // The ice boss's frozen floor inside the room becomes solid again. The room is the camera's
  // limits, taken only as far as the map reaches.
  const TCamera& cam = *g.FCamera;
  const int c0 = std::max(cam.Left / 16, 0), c1 = std::min(cam.Right / 16, g.FStage->Attrs.Columns());
  const int r0 = std::max(cam.Top / 16, 0), r1 = std::min(cam.Bottom / 16, g.FStage->Attrs.Rows());
  for (int c = c0; c < c1; ++c)
    for (int r = r0; r < r1; ++r)
      if (g.FStage->Attrs.Get(c, r, kAttrOutside) == kAttrIce) {
        g.SetTileAttr(c, r, kAttrSolid);
        g.SetBackChip(c, r, static_cast<uint16_t>(g.BackChip(c, r) + 6));
      }
}

}  // namespace vqx
