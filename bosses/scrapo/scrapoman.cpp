// The scrap yard's boss.
#include "bosses/scrapo/scrapoman.h"

#include <algorithm>
#include <cmath>

#include "bosses/scrapo/scrapo_dust.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/sound.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

namespace {

// The intro's counter: the hero stops, the tune, the debris, the jump out of the floor.
constexpr int kTuneAt = 60;
constexpr int kDebrisFrom = 80, kDebrisTo = 230, kDebrisEvery = 5;
constexpr int kJumpAt = 200;
// The quake phase's counter: the hero sinks until 30, is freed from 210, the phase ends at 240.
constexpr int kSinkUntil = 30, kFreeFrom = 210, kQuakeEnd = 240;
constexpr int kCeilingScraps = 5, kCeilingScrapEvery = 40;
// The block phase's counter: the block at 60, the kick at 210; the flight's speeds (the
// vertical speed marks the way: -1 up, 1 down).
constexpr int kBlockAt = 60, kKickAt = 210, kFlightUp = -1, kFlightDown = 1, kFlightStep = 8;
// The ring phase: it is gathered for 90 ticks.
constexpr int kGatherTicks = 90;
// The hops: the speed is the distance to the hero / 50, within these.
constexpr double kHopMin = 1.85, kHopMax = 2.2;
constexpr double kLongJumpStep = 3.5, kRingHopStep = 1.2;
constexpr int kLongJumps = 2;

}  // namespace

TScrapoMan::TScrapoMan(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TBoss(game, x, y, dir, hero, "scrapoman", bnScrapo) {
  struct Entry {
    int Kind, Damage;
  };
  static constexpr Entry kDamage[] = {{wkCracker, 10},   {wkCrackerMini, 10}, {wkStrike, 40},     {wkStrikeMini, 40},
                                      {wkFlameWheel, 0},  {wkClaw, 20},        {wkNoise1, 10},     {wkNoise2, 20},
                                      {wkBubbleWrap, 10}, {wkBubbleBomb, 10},  {wkCoil1, 10},      {wkCoil2, 10},
                                      {wkFist, 20}};
  for (const Entry& e : kDamage) FDamageTable[static_cast<size_t>(e.Kind)] = e.Damage;
  SetBoxes();
  // Hidden in the floor: the bottom of his screen row.
  SetY(y / kViewHeight * kViewHeight + 192);
  FState = ssIntro;
  game->AddEnemyAttack(new TScrapoAsiba(game, hero));
}

void TScrapoMan::SetEntry(int entry) {
  FAnimIndex = entry;
  FAnimTick = 0;
}

void TScrapoMan::SetBoxes() {
  TRect box = FSavedBoxes.Touch;
  if (FDir == 1) {
    box.Left += 16;
    box.Right += 16;
  }
  for (TRect* b : {&FTouchBox, &FDamageBox, &FGuardBox})
    if (RectIsSet(*b)) *b = box;
  FSparkX = FDir == 1 ? 24 : 8;
  FSparkY = 24;
}

void TScrapoMan::Turn() {
  if (FDir == 1) {
    AddX(20);
    FDir = 0;
  } else {
    AddX(-20);
    FDir = 1;
  }
  SetBoxes();
}

void TScrapoMan::SetMode(uint8_t state) {
  FState = state;
  switch (state) {
    case ssQuake:
      SetEntry(eWindUp);
      FSpeedY = -29;
      break;
    case ssBlock:
      FGuardBox = FTouchBox;
      SetEntry(eBuild);
      break;
    case ssRing:
      SetEntry(eDropHeld);
      FSpeedY = -27;
      break;
    case ssHops:
      SetEntry(eHopCrouch);
      FSpeedY = -27;
      break;
    default: break;
  }
}

void TScrapoMan::FallStep() {
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
}

void TScrapoMan::SnapToFloor() { SetY((FY + 63) / 16 * 16 - 63); }

bool TScrapoMan::OnFloor(int probeX) const { return FGame->IsTileBlocked(FX + probeX, FY + 63); }

void TScrapoMan::Quake() {
  FGame->StartShake(60, 1, 0);
  FGame->FSE->Play("eq", kSeOnce, kSeAnyChannel, kSeForce);
}

void TScrapoMan::LandingSound(const char* key) { FGame->FSE->Play(key, kSeOnce, kSeAnyChannel, kSeForce); }

void TScrapoMan::SinkHero() {
  TVoltaro* hero = FHero;
  if (!hero) return;
  TGame& g = *FGame;
  hero->FControl = 0;
  hero->SetState(hsStand, 0);
  hero->MoveY(kFollowCamera, 6);
  FSunkColumn = hero->FX / 16;
  FSunkRow = (hero->FY + 28) / 16;
  g.SetTileAttr(FSunkColumn, FSunkRow, 0);
  g.SetTileAttr(FSunkColumn + 1, FSunkRow, 0);
  FSunk = 1;
}

void TScrapoMan::FreeHero() {
  TVoltaro* hero = FHero;
  if (!hero) return;
  hero->FControl = 1;
  if (FSunk == 0) return;
  // The cells opened at the sinking, wherever a knock-back has moved him since.
  FGame->SetTileAttr(FSunkColumn, FSunkRow, 15);
  FGame->SetTileAttr(FSunkColumn + 1, FSunkRow, 15);
  FSunk = 0;
  hero->MoveY(kFollowCamera, -6);
}

void TScrapoMan::Action() {
  switch (FState) {
    case ssIntro: Intro(); break;
    case ssQuake: QuakeJump(); break;
    case ssBlock: Block(); break;
    case ssRing: Ring(); break;
    case ssHops: Hops(); break;
    default: break;
  }
}

void TScrapoMan::Intro() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  // 1. An airborne hero near the room's left edge is carried clear of it.
  if (hero && hero->FX < kIntroPushX && hero->FState == hsAir) hero->MoveX(kFollowCamera, 0.2);
  // 2.
  if (FCounter == 0) TakeHeroControl();
  if (FCounter == kTuneAt) {
    g.FBGM->Play("boss1", kBgmLoop, kBgmNoAlt);
    g.FSE->Mute(kSeWeaponChannel);
  }
  if (FCounter >= kDebrisFrom && FCounter <= kDebrisTo && FCounter % kDebrisEvery == 0)
    g.AddEffect(new TScrapoDust1(&g, FX + 24, FY + 32, FDir));
  // 3. The jump out of the floor and the landing.
  if (FAnimIndex < eLanded) {
    if (FCounter == kJumpAt) FSpeedY = -37;
    if (FCounter > kJumpAt) {
      FallStep();
      if (FSpeedY > 0 && OnFloor(32)) {
        FSpeedY = 0;
        SetEntry(eLanded);
        SnapToFloor();
        FBarShown = 1;
        Quake();
      }
    }
  }
  // 4. The fill, by the held entry's tick.
  if (FAnimIndex == eFill) {
    ++FAnimTick;
    if (FAnimTick % 4 == 0 && FAnimTick > 20) {
      g.FSE->Play("hprecover", kSeLoop, kSeScreenChannel, kSeNoForce);
      if (FillGauge(10)) {
        FDamageBox = FSavedBoxes.Touch;
        SetMode(ssQuake);
        FAnimTick = -1;  // 0 once the drawing has stepped it
        FCounter = -1;   // 0 after the count below
        g.FSE->Stop(kSeScreenChannel);
        SetBoxes();
        if (hero) hero->FControl = 1;
        g.FSE->Unmute(kSeWeaponChannel);
      }
    }
  }
  ++FCounter;
}

void TScrapoMan::QuakeJump() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  if (FAnimIndex >= eRising && FAnimIndex <= eFalling) {
    // 1. The jump and its landing.
    FallStep();
    if (FSpeedY == -9) FAnimIndex = eTop;
    if (FSpeedY == 9) FAnimIndex = eFalling;
    if (OnFloor(32)) {
      SnapToFloor();
      SetEntry(eAfterQuake);
      Quake();
      for (int i = 0; i < kCeilingScraps; ++i)
        g.AddEnemyAttack(new TScrapoDust2(&g, FX, FY, FHero, i * kCeilingScrapEvery));
    }
  } else if (FAnimIndex == eAfterQuake || FAnimIndex == eAfterQuakeHeld) {
    // 2. A hero standing on the floor below him sinks into it.
    ++FCounter;
    if (FCounter < kSinkUntil && hero && hero->FControl != 0 &&
        (hero->FState == hsStand || hero->FState == hsWalk || hero->FState == hsSlide) && hero->FY > FY + 24) {
      if (!hero->IsStatusFree())
        FCounter = kSinkUntil;  // not this time
      else
        SinkHero();
    }
    if (FCounter >= kFreeFrom && hero && hero->FControl == 0) FreeHero();
    if (FCounter == kQuakeEnd) {
      SetMode(ssBlock);
      FAnimTick = 0;
      FCounter = 0;
    }
  }
}

void TScrapoMan::Block() {
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  ++FCounter;
  // 1-2. The block, and the kick that sends it sliding.
  if (FCounter == kBlockAt && !FBlock) {
    auto* block = new TScrapoDust3(&g, FDir == 0 ? FX + 24 : FX - 9, FY + 16, FHero, this);
    FBlock = block;
    g.AddEnemyAttack(block);
    FSpeedY = 0;
  }
  // A block gone before the kick (shot down by a strong weapon while it settles, or out of
  // the view) leaves nothing to kick: he takes off all the same, or he would build for ever.
  if (FCounter == kKickAt) SetEntry(FBlock ? eKick : eKickHeld);
  if (AtTick(eKickStart, 1))
    if (TScrapoDust3* block = FBlock) block->FSpeedX = FDir == 0 ? 1 : -1;
  // 3. Off into the air.
  if (FAnimIndex == eKickHeld) {
    ++FAnimTick;
    if (FAnimTick == 15) {
      SetEntry(eSpin);
      FSpeedY = kFlightUp;
      FGuardBox = TRect{};
    }
  }
  if (FAnimIndex >= eSpin && FAnimIndex <= eSpinLoop) {
    if (FSpeedY == kFlightUp) {
      // 4. Up out of the view, then over the block (or a room edge) and about turn.
      AddY(-kFlightStep);
      if (FY + 64 < cam.Top - kViewHeight) {
        if (const TScrapoDust3* block = FBlock)
          SetX(FDir == 0 ? block->FX : block->FX - 16);
        else
          SetX(FDir == 0 ? cam.Right - 96 : cam.Left + 16);
        Turn();
        FSpeedY = kFlightDown;
        FSmashed = 0;
      }
    } else if (FSpeedY == kFlightDown) {
      // 5. Down onto the block. The smash counts for the whole drop, also when it came a
      // tick or more before the landing (a block resting higher than his floor).
      AddY(kFlightStep);
      if (TScrapoDust3* block = FBlock; block && block->FY < FY + 24) {
        g.AddEffect(new TScrapoBroken(&g, block->FX + 16, block->FY + 16, 0));
        g.FSE->Play("explosion", kSeOnce, kSeScrapChannel, kSeForce);
        g.FEnemyAttacks->Remove(block);
        FBlock = nullptr;
        FSmashed = 1;
      }
      if (FY > cam.Top && OnFloor(32)) {
        SnapToFloor();
        FSpeedY = 0;
        SetEntry(eDropLanded);
      }
    }
  }
  // 6. Landed: the ring after a smashed block, else the hops after a pause.
  if (FAnimIndex == eDropHeld) {
    FAnimTick = 0;
    FCounter = 0;
    if (FSmashed) {
      SetMode(ssRing);
    } else {
      SetMode(ssHops);
      SetEntry(ePause);
    }
  }
}

void TScrapoMan::Ring() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  if (FAnimIndex == eDropHeld) {
    // 1. The ring gathers in front of him.
    ++FCounter;
    if (FCounter == 1) {
      FDamageBox = TRect{};
      auto* ring = new TScrapoDust4(&g, FDir == 0 ? FX + 16 : FX + 32, FY + 32, FHero, this);
      FRing = ring;
      g.AddEnemyAttack(ring);
    }
    if (FCounter > kGatherTicks) SetEntry(eRingCrouch);
  } else if (FAnimIndex == eRingHop) {
    // 2. A hop forward.
    AddX(FDir == 0 ? kRingHopStep : -kRingHopStep);
    FallStep();
    if (OnFloor(24)) {
      SnapToFloor();
      FSpeedY = 0;
      FCounter = 0;
      SetEntry(eRingLand);
    }
  } else if (AtTick(eRingLand, 1)) {
    // 3.
    LandingSound("scrapo_tyakuti");
  } else if (AtTick(eRingTurn, 1)) {
    if (hero && ((FDir == 1 && hero->FX > FX) || (FDir == 0 && hero->FX < FX))) Turn();
  } else if (AtTick(eThrow, 1)) {
    // 4. The throw.
    if (TScrapoDust4* ring = FRing) {
      ring->Throw();
      FRing = nullptr;
    }
    FDamageBox = FSavedBoxes.Touch;
    SetBoxes();
  } else if (FAnimIndex == eThrowEnd) {
    // 5.
    SetMode(ssHops);
    FAnimTick = 0;
    FCounter = 0;
  }
}

bool TScrapoMan::StopAtWalls() {
  TGame& g = *FGame;
  if (FDir == 0 && g.IsTileBlocked(FX + 36, FY + 32)) {
    SetX((FX + 36) / 16 * 16 - 36);
    return true;
  }
  if (FDir == 1 && g.IsTileBlocked(FX + 27, FY + 32)) {
    SetX((FX + 27) / 16 * 16 + 16 - 27);
    return true;
  }
  return false;
}

void TScrapoMan::Hops() {
  TVoltaro* hero = FHero;
  if (AtTick(eHopCrouch, 1)) {
    // 1. Aimed at the hero.
    const double d = hero ? std::abs(FX - hero->FX) / 50.0 : kHopMin;
    FHopSpeed = std::clamp(d, kHopMin, kHopMax);
    FHitWall = 0;
  } else if (FAnimIndex == eHopAir) {
    // 2. A hop; after one that met a wall, the long jump back.
    AddX(FDir == 0 ? FHopSpeed : -FHopSpeed);
    if (StopAtWalls()) {
      FHopSpeed = 0;
      FHitWall = 1;
    }
    FallStep();
    if (OnFloor(32)) {
      LandingSound("scrapo_tyakuti");
      SnapToFloor();
      if (FHitWall == 0) {
        SetEntry(eHopCrouch);
        FSpeedY = -27;
      } else {
        SetEntry(eLongCrouch);
        FSpeedY = -29;
        Turn();
        ++FCounter;
      }
    }
  } else if (FAnimIndex >= eLongRise && FAnimIndex <= eLongFall) {
    // 3. The long jump and its shot.
    AddX(FDir == 0 ? kLongJumpStep : -kLongJumpStep);
    StopAtWalls();
    FallStep();
    if (FAnimIndex == eLongRise && FSpeedY > -14) SetEntry(eLongTop);
    if (AtTick(eLongFire, 1)) FGame->AddEnemyAttack(new TScrapoDust5(FGame, FX + 24, FY + 24, FHero));
    if (OnFloor(32)) {
      SnapToFloor();
      LandingSound("scrapo_tyakuti");
      SetEntry(eLongLand);
    }
  } else if (FAnimIndex == eLongHeld) {
    // 4. Turned back, then more hops or the quake jump.
    ++FAnimTick;
    if (FAnimTick == 1) Turn();
    if (FAnimTick == 30) {
      if (FCounter < kLongJumps) {
        SetMode(ssHops);
        FAnimTick = 0;
      } else {
        SetMode(ssQuake);
        FAnimTick = 0;
        FCounter = 0;
      }
    }
  }
}

void TScrapoMan::Die() {
  TVoltaro* hero = FHero;
  if (hero && hero->FControl == 0) FreeHero();
  TBoss::Die();
}

}  // namespace vqx
