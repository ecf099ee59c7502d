// The rival's first duel and his two shots.
#include "bosses/kresh/morbek1_kresh.h"

#include <algorithm>
#include <cstdlib>

#include "enemies/common_dialogue.h"
#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/parse.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "stage/weapons/bomb_coil.h"
#include "stage/weapons/claw_noise.h"
#include "stage/weapons/support_fist_bird.h"

namespace vqx {

namespace {

constexpr int kFallSpeedMax = 28;
constexpr double kSideStep = 1.4;  // px a tick across the room
constexpr int kBusterWaitTicks = 50;
constexpr int kChargeStart = 25;
// The retreat ends this far left of the room's right limit.
constexpr int kRetreatMargin = 88;

// The dialogue pages ("　" the full-width space).
const std::vector<std::vector<std::u16string>>& Pages() {
  static const std::vector<std::vector<std::u16string>> pages = {
      {u"またあったな………", u"モルヘ゛クは　おまえを　おそれているか゛、", u"おまえなと゛　オレひとりて゛　し゛ゅうふ゛んた゛！"},
      {u"　　　", u"かくこ゛しな、ホ゛ルタロ！！", u"　　　"},
      {u"くそっ！", u"きょうのところは　ひきあけ゛た゛！！"},
  };
  return pages;
}

// The hero's attacks that make his next jump go straight up.
bool HeroHasDodgedWeapon(TTwinList* attacks) {
  if (!attacks) return false;
  for (TRealObj* a : *attacks)
    if (dynamic_cast<TChargeShot*>(a) || dynamic_cast<TKnukko*>(a) || dynamic_cast<TZiboCoil2*>(a) ||
        dynamic_cast<TKlaxoNoise2*>(a))
      return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The rival

TMorbek1Kresh::TMorbek1Kresh(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TKreshRival(game, x, y, dir, hero, "morbek1kresh", kBossNumber) {
  TGame& g = *game;
  // 1. Both boxes from the start (the cell and the rest are the rival's): he can be hit before
  // the duel.
  FState = ksDropIn;
  FTouchBox = TRect{12, 22, 35, 47};
  FDamageBox = TRect{16, 22, 31, 47};
  // 2.
  g.FBGM->Stop();
  g.FBGM->Play("kresh", kBgmLoop, kBgmNoAlt);
  // 3. Just above the room's top right.
  SetX(g.FCamera->Right - 64);
  SetY(g.FCamera->Top - 48);
  // 4.
  FJumps = 6;
  FJumpSpeed = -24;
  FMoveDir = 1;
  FMoveOn = 1;
  FPages = Pages();
  static constexpr int kDamage[] = {10, 10, 20, 20, 10, 20, 20, 10, 20, 10, 20, 20, 20, 20, 10, 20, 60};
  for (size_t kind = 0; kind < std::size(kDamage); ++kind) FDamageTable[kind] = kDamage[kind];
  ClearAnim();
  SetAnim("0,1,2,5", "0,3,3,0", mkFalling, "morbek1kresh");
  SetAnim("7,5,6", "3,0,0", mkLanding, "morbek1kresh");
  SetAnim("45,46,47,48,49,-11", "5,5,5,5,5,0", mkKneel, "morbek1kresh");
  SetAnim("2,1,0", "3,3,0", mkBeamUp, "morbek1kresh");
  // 5.
  if (TVoltaro* h = FHero) h->StopActions();
}

void TMorbek1Kresh::SetEntry(int entry) {
  FAnimIndex = entry;
  FAnimTick = 0;
}

void TMorbek1Kresh::Action() {
  switch (FState) {
    case ksDropIn: DropIn(); break;
    case ksDialogue: Dialogue(); break;
    case ksDuel: Duel(); break;
    case ksRetreat: Retreat(); break;
    case ksLastPage: LastPage(); break;
    case ksLeaving: Leaving(); break;
    default: break;
  }
}

void TMorbek1Kresh::DropIn() {
  TGame& g = *FGame;
  if (FAnimIndex == mkFalling) {
    // 1. The room closes behind the hero; the drop onto the floor.
    ++FCounter;
    if (FCounter == 1) {
      if (TVoltaro* hero = FHero) hero->StopActions();
      g.FTriggers[0].Kind = 0;
    }
    if (DropStep()) SetEntry(mkArrive);
  } else if (FAnimIndex == mkArrived) {
    // 2. He stands 30 ticks, then speaks.
    if (StandAfterDrop()) FState = ksDialogue;
  }
}

void TMorbek1Kresh::Dialogue() {
  TVoltaro* hero = FHero;
  if (FCounter == 0) {
    // 1. The two pages: the second types itself at 3 a tick.
    if (!TypePage(TypingGrowth())) return;
    if (FPage == 1) {
      FPage = -1;
      FCounter = 1;
      if (hero) hero->FHudOn = 1;
      FBarShown = 1;
    } else {
      ++FPage;
    }
    return;
  }
  // 2. The fill: the vertical speed is its clock; 10 every fourth tick.
  if (FillStep()) {
    FState = ksDuel;
    SetEntry(mkStand);
    FCounter = 0;
    FSpeedY = 0;
  }
}

void TMorbek1Kresh::Jump() {
  SetEntry(mkAir);
  FSpeedY = FJumpSpeed;
  FMoveOn = 1;
}

bool TMorbek1Kresh::FallStep(bool sideways) {
  TGame& g = *FGame;
  AddY(FSpeedY / 4.0);
  if (FSpeedY < kFallSpeedMax) ++FSpeedY;
  if (g.IsTileBlocked(FX + 16, FY + 47) || g.IsTileBlocked(FX + 31, FY + 47)) {
    PlayOnce(g, "tyakuti", kSeAnyChannel);
    SetY((FY + 47) / 16 * 16 - 47);
    ++FJumps;
    SetEntry(mkLanding);
    FCounter = 0;
    return true;
  }
  // Across the room, turning at a wall.
  if (FMoveDir == 0) {
    if (sideways) AddX(kSideStep);
    if (g.IsTileBlocked(FX + 33, FY + 21) || g.IsTileBlocked(FX + 33, FY + 34) || g.IsTileBlocked(FX + 33, FY + 47))
      FMoveDir = 1;
  } else {
    if (sideways) AddX(-kSideStep);
    if (g.IsTileBlocked(FX + 14, FY + 21) || g.IsTileBlocked(FX + 14, FY + 34) || g.IsTileBlocked(FX + 14, FY + 47))
      FMoveDir = 0;
  }
  return false;
}

void TMorbek1Kresh::PlainShotCheck() {
  TVoltaro* hero = FHero;
  if (FBusterWait == 0 && FCharge == 0 && hero && std::abs(FY + 16 - hero->FY) <= 10) PlainShot();
}

void TMorbek1Kresh::PlainShot() {
  TGame& g = *FGame;
  FShotPose = kShotPoseTicks;
  FBusterWait = kBusterWaitTicks;
  PlayOnce(g, "buster", kSeEffectChannel);
  FireBuster();
}

void TMorbek1Kresh::Duel() {
  TGame& g = *FGame;
  if (FAnimIndex == mkStand && FJumps == 6) {
    // 1. The long stand: the charged shot (or a plain one), then a jump at the hero.
    ++FCounter;
    if (FCounter == 10) {
      if (FCharge >= kChargeShotAt)
        ChargedShot();
      else
        PlainShotCheck();
      FJumpSpeed = Random(2) == 0 ? -24 : -20;
    }
    if (FCounter == 20) {
      FCounter = 0;
      FJumps = 0;
      Jump();
      AimAtHero();
      FMoveDir = FDir;
    }
  } else if (FAnimIndex == mkStand) {
    // 2. A short stand; the fifth of a cycle starts the charge.
    ++FCounter;
    if (FCounter == 10) {
      if (FJumps == 4) {
        FCharge = kChargeStart;
        FJumpSpeed = Random(2) == 0 ? -24 : -20;
      }
      PlainShotCheck();
      if (FShotPose == 0) {
        Jump();
        if (HeroHasDodgedWeapon(g.FHeroAttacks.get())) FMoveOn = 0;
      }
    }
    if (FCounter >= 30) Jump();
  } else if (FAnimIndex == mkAir) {
    // 3.
    if (!FallStep(FMoveOn == 1)) PlainShotCheck();
  }
  // 4. The charge and the timers.
  if (FCharge > 0) {
    ++FCharge;
    if (FCharge == 30) PlayOnce(g, "charge", kSeEffectChannel);
    if (FCharge == kChargeShotAt) g.FSE->Play("charge_loop", kSeLoop, kSeEffectChannel, kSeForce);
  }
  if (FShotPose > 0) --FShotPose;
  if (FBusterWait > 0) --FBusterWait;
}

void TMorbek1Kresh::TakeDamage(int damage) {
  if (FState >= ksDuel) {
    TBoss::TakeDamage(damage);
    return;
  }
  if (FInvulTimer != 0) return;
  FHP = std::max(kLeastHP, HPAfterHeroHit(FHP, damage, FGame->FHeroDamage));
  FHitFlash = kBossHitTicks;
  FInvulTimer = kBossHitTicks;
}

void TMorbek1Kresh::Die() {
  GoDown();
  FTouchBox = FDamageBox = TRect{};
  FState = ksRetreat;
  if (TVoltaro* hero = FHero) hero->StopActions();
}

void TMorbek1Kresh::Retreat() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  if (g.FTick % 8 == 0) Smoke();
  const bool standing = FAnimIndex == mkStand || (FAnimIndex >= mkKneel && FAnimIndex <= mkKneelLoop);
  if (standing && FJumps != 6 && FX <= g.FCamera->Right - kRetreatMargin) {
    // 1. Another jump to the right.
    if (++FCounter == 10) {
      if (FJumps == 4) FJumpSpeed = -24;
      FDir = 0;
      FMoveDir = 0;
      FCounter = 0;
      Jump();
    }
  } else if (standing) {
    // 2. Far enough: he kneels, and then speaks once the hero is still alive.
    ++FCounter;
    if (FCounter == 5) {
      SetEntry(mkKneel);
      AimAtHero();
      FMoveDir = FDir;
    }
    if (FCounter == 60 && hero && hero->FHP > 0) {
      OpenLastPage(*hero);
      FState = ksLastPage;
      hero->FDir = FDir == 0 ? 1 : 0;
    }
  } else if (FAnimIndex == mkAir) {
    // 3.
    FallStep(true);
  }
}

void TMorbek1Kresh::LastPage() {
  if (!LastPageDone()) return;
  FState = ksLeaving;
  SetEntry(mkBeamUp);
  FPageWait = 0;
}

void TMorbek1Kresh::Leaving() {
  // Gone: the tune, the hero's control and the room's exit come back.
  if (BeamUp(mkBeam, "morbek1")) FGame->FTriggers[0].Kind = 6;
}

void TMorbek1Kresh::Draw(uint8_t visible) {
  // 1. The dialogue band, before his body.
  DrawDialoguePage(*FGame, FPages, FPage, FCharTicks, kTicksPerChar);
  // 2-3. The animation, his cell, the flash and the blink.
  TBoss::Draw(visible);
}

void TMorbek1Kresh::DrawBody(int frame) {
  int rowShift = 0;
  uint8_t mirror = FMoveDir;
  if (FShotPose > 0) {
    rowShift = 1;  // the shooting pose is the row below
    mirror = FDir;
  } else if (FCharge >= 30) {
    rowShift = ChargeColour(FCharge);
  }
  DrawSheetCell(frame, 0, rowShift, mirror);
}

// ---------------------------------------------------------------------------------------
// The shots

TKreshBuster::TKreshBuster(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("kresh_buster");
  FWidth = FHeight = 32;
  SetAnim("10", "0");
  FTouchBox = TRect{8, 13, 22, 18};
  FPower = 2;
  FHitKind = hkKnockBack;
}

void TKreshBuster::Action() { AddX(FDir == 0 ? 4 : -4); }

TKreshShot::TKreshShot(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("kresh_buster");
  FWidth = FHeight = 32;
  SetAnim("0,1,2,3,4,5,-4", "2,2,2,2,2,2,0");
  FTouchBox = TRect{0, 5, 31, 26};
  FPower = 4;
  FHitKind = hkKnockBack;
}

void TKreshShot::Action() {
  const double speed = FGame->StageId() == TStageId::Morbek1 ? 5 : 4;
  AddX(FDir == 0 ? speed : -speed);
}

}  // namespace vqx
