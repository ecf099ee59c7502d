// The car stage's boss and his attacks.
#include "bosses/velox/veloxman.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "enemies/velox/velox_tools.h"
#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

namespace {

constexpr double kPi = std::numbers::pi;

// The intro: the hero stops at 1, the tune starts at 30.
constexpr int kHeroStops = 1, kTuneStarts = 30;
// The pause on the floor after the throw, and the suction's and slowing down's counts.
constexpr int kLandedPause = 30, kSuckAtLeast = 60, kSuckAtMost = 180, kSlowing = 90;
// The charge's counts: the random windows for the start, the latest start, the run
// announced, the run; the pose's turn and the next choice.
constexpr int kRunAnnounced = 90, kRunStarts = 95, kLatestStart = 80;
constexpr int kTurnAt = 10, kChooseAt = 20;
// A wall this far ahead at full speed starts the braking.
constexpr int kBrakeAhead = 34;

}  // namespace

// ---------------------------------------------------------------------------------------
// TVeloxMan

TVeloxMan::TVeloxMan(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TBoss(game, x, y, dir, hero, "veloxman", bnVelox) {
  struct Entry {
    int Kind, Damage;
  };
  static constexpr Entry kDamage[] = {{wkCracker, 10},     {wkCrackerMini, 10}, {wkStrike, 0},      {wkStrikeMini, 0},
                                      {wkScrapShield, 10}, {wkFlameWheel, 0},   {wkClaw, 10},       {wkNoise1, 30},
                                      {wkNoise2, 60},      {wkBubbleWrap, 10},  {wkBubbleBomb, 10}, {wkCoil1, 10},
                                      {wkCoil2, 10},       {wkFist, 20}};
  for (const Entry& e : kDamage) FDamageTable[static_cast<size_t>(e.Kind)] = e.Damage;
  ClearAnim();
  SetAnim(kVeloxFrames, kVeloxDurations, 0, "veloxman");
  FSparkY = 16;
  FCarRuns = 0;
  FRamPush = 0;
  FWheel = nullptr;
  // Above his screen row; he drops into it.
  SetY(FY / 224 * 224 - 48);
  SetMode(vsIntro);
  SetFacing(1);
}

void TVeloxMan::SetEntry(int entry) {
  FAnimIndex = entry;
  FAnimTick = 0;
}

void TVeloxMan::SetFacing(uint8_t dir) {
  FDir = dir;
  FTouchBox = FSavedBoxes.Touch;
  FDamageBox = FSavedBoxes.Damage;
  FGuardBox = TRect{};
  FSparkX = 0;
  if (dir == 1) {
    FTouchBox.Left -= 4;
    FTouchBox.Right -= 4;
    FDamageBox = FTouchBox;
  }
}

void TVeloxMan::SetMode(uint8_t state) {
  FState = state;
  FAnimTick = 0;
  FAnimLoops = 0;
  FSpeedX = 0;
  FCounter = 0;
  switch (state) {
    case vsRing:
      FAnimIndex = veRingOut;
      break;
    case vsSuction:
      FAnimIndex = veSuckStart;
      break;
    case vsCharges:
      FAnimIndex = veCar;
      break;
    default:
      FAnimIndex = veFall;
      break;
  }
}

void TVeloxMan::Turn() {
  if (FDir == 1) {
    SetFacing(0);
    AddX(-4);
  } else {
    SetFacing(1);
    AddX(4);
  }
}

void TVeloxMan::GuardUp() {
  FDamageBox = TRect{};
  FGuardBox = FDir == 1 ? TRect{0, 27, 38, 47} : TRect{9, 27, 47, 47};
}

void TVeloxMan::Exhaust() {
  TGame& g = *FGame;
  const bool left = FDir == 1;
  if (FState == vsCharges) {
    g.AddEffect(new TVeloxGas(&g, left ? FX + 32 : FX, FY + 32, FDir));
    return;
  }
  g.AddEffect(new TVeloxGas(&g, left ? FX + 22 : FX + 12, FY + 7, FDir));
  g.AddEffect(new TVeloxGas(&g, left ? FX + 15 : FX + 17, FY + 6, FDir));
}

void TVeloxMan::FallStep() {
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
}

bool TVeloxMan::Land() {
  if (!FGame->IsTileBlocked(FX + 24, FY + 47)) return false;
  SetY(SnapOntoTile(FY, 47));
  PlayOnce(*FGame, "etyakuti");
  return true;
}

void TVeloxMan::Action() {
  switch (FState) {
    case vsIntro:
      Intro();
      break;
    case vsRing:
      Ring();
      break;
    case vsSuction:
      Suction();
      break;
    case vsCharges:
      Charges();
      break;
    default:
      break;
  }
}

void TVeloxMan::Intro() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  ++FCounter;
  if (FCounter == kHeroStops) TakeHeroControl();
  if (FCounter < kTuneStarts) return;
  if (FCounter == kTuneStarts) {
    g.FBGM->Play("boss1", kBgmLoop, kBgmNoAlt);
    g.FSE->Mute(kSeWeaponChannel);
  }
  if (FAnimIndex == veFall) {
    // 1. The drop into the room.
    FallStep();
    if (FY > g.FCamera->Y && Land()) {
      FSpeedY = 0;
      SetEntry(veFall + 1);
      FBarShown = 1;
    }
  } else if (FAnimIndex >= veRev && FAnimIndex < veFill) {
    // 2. Revving.
    if (FCounter % 8 == 0) Exhaust();
  } else if (FAnimIndex == veFill) {
    // 3. The fill, on the held entry's own clock. Hits during the intro can leave HP off the
    // multiples of 10: the gauge is capped, and the fill ends once it is full.
    ++FAnimTick;
    if (FAnimTick == 1) g.FSE->Play("hprecover", kSeLoop, kSeScreenChannel, kSeNoForce);
    if (FAnimTick % 4 == 0 && FillGauge(10)) {
      SetFacing(1);
      if (hero) hero->FControl = 1;
      g.FSE->Unmute(kSeWeaponChannel);
      SetMode(vsRing);
      g.FSE->Stop(kSeScreenChannel);
    }
  }
}

void TVeloxMan::Ring() {
  TGame& g = *FGame;
  const int wx = FDir == 1 ? FX - 3 : FX + 3, wy = FY + 3;
  // 1. The ring in his hands.
  if (TVeloxCindrelWheel* w = FWheel) {
    w->SetX(wx);
    w->SetY(wy);
  }
  // 2. Handed over.
  if (FAnimIndex == veRingGiven && FAnimTick == 1) {
    auto* w = new TVeloxCindrelWheel(&g, wx, wy, FDir, FHero);
    g.AddEnemyAttack(w);
    FWheel = w;
    PlayOnce(g, "cwheel");
  }
  // 3. The jump, to its top.
  if (FAnimIndex == veJump) {
    FallStep();
    if (FAnimTick == 0) {
      FSpeedY = -26;
      FAnimTick = 1;
    } else if (FAnimTick == 1 && FSpeedY == 0) {
      SetEntry(veThrow);
    }
  }
  // 4. The throw, the fall back and the pause.
  if (FAnimIndex == veThrown && FAnimTick == 1) {
    if (TVeloxCindrelWheel* w = FWheel) w->Throw();
    FWheel = nullptr;
  }
  if (FAnimIndex == veDrop) {
    FallStep();
    if (Land()) {
      SetEntry(veDrop + 1);
      FSpeedY = 0;
    }
  }
  if (FAnimIndex == veLanded && ++FCounter > kLandedPause) {
    FCounter = 0;
    SetMode(vsSuction);
  }
}

void TVeloxMan::Suction() {
  TVoltaro* hero = FHero;
  if (FAnimIndex >= veSuck && FAnimIndex <= veSuckLoop) {
    // 1. The hero pulled toward X + 8 while he is not invincible.
    if (hero && hero->FInvulTimer == 0) {
      if (FX + 8 > hero->FX)
        hero->MoveX(kFollowCamera, 2);
      else if (hero->FX > FX + 8)
        hero->MoveX(kFollowCamera, -2);
    }
    if (FCounter % 8 == 0) Exhaust();
    ++FCounter;
    if ((FCounter >= kSuckAtLeast && Random(120) == 0) || FCounter == kSuckAtMost) {
      SetEntry(veSlow);
      FCounter = 0;
    }
  } else if (FAnimIndex >= veSlow) {
    // 2. Slowing down, then the car.
    if (++FCounter == kSlowing) SetMode(vsCharges);
  }
}

void TVeloxMan::Charges() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  // 1. A rammed hero flies on; against a wall he takes 2 notches, once.
  if (FRamPush != 0 && hero) {
    hero->MoveX(kFollowCamera, FRamPush / 4.0);
    FRamPush += FRamPush > 0 ? -1 : 1;
    if (hero->CollideWalls(1)) {
      hero->TakeDamage(2, hkKnockBack, kWithKnockBack);
      FRamPush = 0;
    }
  }
  // 2. The engine.
  if (FAnimIndex == veDrive && FAnimTick == 0 && FAnimLoops == 0)
    g.FSE->Play("velox_charge", kSeLoop, kSeEffectChannel, kSeForce);
  if (FAnimIndex >= veDrive && FAnimIndex <= veStopped && g.FTick % 8 == 0) Exhaust();
  if (FAnimIndex == veCar && FAnimTick == 1) GuardUp();
  // 3. The charge: a random start, the run, the braking before the wall.
  if (FAnimIndex >= veDrive && FAnimIndex <= veStopped) {
    ++FCounter;
    const int c = FCounter;
    if ((c >= 10 && c < 30 && Random(20) == 0) || (c >= 60 && c < kLatestStart && Random(20) == 0) || c == kLatestStart)
      FCounter = kRunAnnounced;
    if (FCounter == kRunAnnounced) g.FSE->Play("velox_run", kSeOnce, kSeEffectChannel, kSeForce);
    if (FCounter == kRunStarts) FSpeedX = kFullSpeed;
    const bool left = FDir == 1;
    AddX(left ? -FSpeedX / 2.0 : FSpeedX / 2.0);
    if (left && g.IsTileBlocked(FX - 4, FY + 24))
      SetX((FX - 4) / 16 * 16 + 19);
    else if (!left && g.IsTileBlocked(FX + 51, FY + 24))
      SetX((FX + 51) / 16 * 16 - 51);
    if (FSpeedX == kFullSpeed) {
      if (g.IsTileBlocked(left ? FX - kBrakeAhead : FX + 47 + kBrakeAhead, FY + 24)) {
        FSpeedX = kFullSpeed - 1;
        SetEntry(veBrake);
      }
    } else if (FSpeedX > 0) {
      --FSpeedX;
    }
    if (FAnimIndex == veBraked && FAnimTick == 1) SetFacing(FDir);
    if (FAnimIndex == veStopped) FCounter = 0;
  }
  // 4. Standing: he turns round and chooses between another charge and the flame ring.
  if (FAnimIndex == veStanding) {
    ++FCounter;
    if (FCounter == kTurnAt) Turn();
    if (FCounter == kChooseAt) {
      ++FCarRuns;
      bool ring = true;
      switch (FCarRuns) {
        case 1:
          ring = Random(100) < 15;
          break;
        case 2:
          ring = Random(85) < 50;
          break;
        case 3:
          ring = Random(35) < 15;
          break;
        default:
          break;
      }
      if (ring) {
        SetMode(vsRing);
        FCarRuns = 0;
      } else {
        FCounter = 0;
        SetEntry(veCar);
        FAnimLoops = 0;
        FSpeedX = 0;
      }
    }
  }
  // 5. A hero moving against a wall at his height is hurt.
  if (hero && hero->FSpeedX != 0 &&
      (g.IsTileBlocked(hero->FX + 10, FY + 16) || g.IsTileBlocked(hero->FX + 21, FY + 16)))
    hero->TakeDamage(2, hkKnockBack, kWithKnockBack);
}

void TVeloxMan::HeroTouched() {
  TBoss::HeroTouched();
  TVoltaro* hero = FHero;
  if (!hero || FRamPush != 0 || FState != vsCharges || FSpeedX != kFullSpeed) return;
  if (FDir == 1 && hero->FX < FX + 8)
    FRamPush = -kRamPush;
  else if (FDir == 0 && FX + 8 < hero->FX)
    FRamPush = kRamPush;
}

// ---------------------------------------------------------------------------------------
// The flame ring

TVeloxCindrelWheel::TVeloxCindrelWheel(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("velox_cw1");
  FWidth = FHeight = 48;
  FPower = 2;
  FHitKind = hkShock;
  FTouchBox = {4, 4, 43, 43};
}

void TVeloxCindrelWheel::Action() {
  TGame& g = *FGame;
  FPhase += FDir == 1 ? -kTurn : kTurn;
  switch (FMode) {
    case cmHeld:
      FRadius = std::min(FRadius + kGrow, kMaxRadius);
      break;
    case cmThrown:
      AddX(std::cos(FHeading) * 4);
      AddY(std::sin(FHeading) * 4);
      if (g.IsTileBlocked(FX + 24, FY + 43)) {
        SetY(SnapOntoTile(FY, 43));
        FMode = cmRolling;
      }
      break;
    case cmRolling:
      if (++FCounter > 20) AddX(FDir == 1 ? -4 : 4);
      break;
    case cmClimbing:
      AddY(-4);
      if (g.IsTileBlocked(FX + 24, FY)) {
        Break();
        return;
      }
      break;
    default:
      break;
  }
  if ((FMode == cmThrown || FMode == cmRolling) && (g.IsTileBlocked(FX, FY + 24) || g.IsTileBlocked(FX + 47, FY + 24)))
    FMode = cmClimbing;
}

void TVeloxCindrelWheel::Break() {
  TGame& g = *FGame;
  for (int i = 0; i < 4; ++i) {
    const double a = i * kPi / 2 + FPhase;
    const int dx = static_cast<int>(std::trunc(std::cos(a) * FRadius));
    const int dy = static_cast<int>(std::trunc(std::sin(a) * FRadius));
    g.AddEnemyAttack(new TVeloxFlame(&g, FX + dx + 24, FY + dy, FDir, FHero, FX));
  }
  g.FEnemyAttacks->Remove(this);
}

void TVeloxCindrelWheel::Throw() {
  FMode = cmThrown;
  if (TVoltaro* hero = FHero) FHeading = std::atan2(hero->FY - FY - 8, hero->FX - FX - 8);
  // Thrown back behind him it falls straight down. (A hero above and behind, whose heading
  // is negative, still gets an upward throw when facing right.)
  if ((FDir == 1 && FHeading < kPi / 2) || (FDir == 0 && FHeading > kPi / 2)) FHeading = kPi / 2;
}

void TVeloxCindrelWheel::Draw(uint8_t visible) {
  TGame& g = *FGame;
  ++FAnimTick;
  if (visible == 0) return;
  const TCamera& cam = *g.FCamera;
  const CBitmap8* flame = g.FBitmaps->Find("velox_cw1");
  const CBitmap8* spark = g.FBitmaps->Find("velox_cw2");
  const int column = FAnimTick % 10 / 5 * 16;
  for (int i = 0; i < 4; ++i) {
    const double a = i * kPi / 2 + FPhase, b = i * kPi / 2 + FPhase / 2;
    const int fx = FX + static_cast<int>(std::trunc(std::cos(a) * FRadius)) + 16;
    const int fy = FY + static_cast<int>(std::trunc(std::sin(a) * FRadius)) + 16;
    g.DrawBitmap(flame, fx - cam.X, fy - cam.Y, column, 0, 16, 16, kNoMirror, kDrawTransparent, kUpright);
    const int sx = FX + static_cast<int>(std::trunc(std::cos(b) * FRadius)) + 16;
    const int sy = FY + static_cast<int>(std::trunc(std::sin(b) * FRadius)) + 8;
    g.DrawBitmap(spark, sx - cam.X, sy - cam.Y, column, 0, 16, 16, kNoMirror, kDrawTransparent, kUpright);
  }
}

// ---------------------------------------------------------------------------------------
// The flames

TVeloxFlame::TVeloxFlame(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int originX)
    : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("velox_cw3");
  FWidth = 8;
  FHeight = 32;
  FPower = 2;
  FHitKind = hkKnockBack;
  ClearAnim();
  SetAnim("0,1,-1", "5,5,0", vfSmall);
  SetAnim("2,3,-4", "5,5,0", vfMedium);
  SetAnim("4,5,-7", "5,5,0", vfLarge);
  SetSize(vfSmall);
  int speed = 0;
  if (TVoltaro* h = FHero) speed = h->FX - originX - 8;
  // Never back the way the ring went, into the wall it climbed.
  if ((dir == 0 && speed > 0) || (dir == 1 && speed < 0))
    speed = 0;
  else
    speed = std::clamp(speed, -kMaxSpeed, kMaxSpeed);
  FSpeedX = speed;
}

void TVeloxFlame::SetSize(int entry) {
  FAnimIndex = entry;
  FAnimTick = 0;
  const int top = entry == vfLarge ? 2 : entry == vfMedium ? 12 : 22;
  FTouchBox = {0, top, 7, 31};
}

void TVeloxFlame::Action() {
  TGame& g = *FGame;
  if (FCounter == 0) {
    AddX(FSpeedX / 36.0);
    AddY(FSpeedY / 4.0);
    if (FSpeedY < 28) ++FSpeedY;
    if (g.IsTileBlocked(FX + 4, FY + 31)) {
      SetY(SnapOntoTile(FY, 31));
      FCounter = 1;
      SetSize(vfMedium);
    }
    return;
  }
  ++FCounter;
  if (FCounter == 10) SetSize(vfLarge);
  if (FCounter == 70) SetSize(vfMedium);
  if (FCounter == 90) SetSize(vfSmall);
}

// Burnt out. (One that falls out of the view lands at the latest on the map's bottom edge,
// which counts as blocked, and burns out there.)
bool TVeloxFlame::IsGone() { return FCounter >= kBurn; }

// ---------------------------------------------------------------------------------------
// The exhaust

TVeloxGas::TVeloxGas(TGame* game, double x, double y, uint8_t dir) : TEFObj(game, x, y, dir) {
  FBitmap = game->FBitmaps->Find("exgus");
  FWidth = FHeight = 16;
  SetAnim("0,1,2,3", "4,4,4,4");
}

void TVeloxGas::Action() {
  AddX(FDir == 1 ? 1.0 : -1.0);
  AddY(-0.1);
}

}  // namespace vqx
