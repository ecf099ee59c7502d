// The coil stage's boss and his attacks.
#include "bosses/hoppo/hoppoman.h"

#include <cmath>
#include <numbers>

#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

namespace {

// The fill: the counter of entry heFill at which the sound starts, and the step.
constexpr int kFillSound = 16;
// The magnetised pull, ticks.
constexpr int kMagnetTicks = 300;

}  // namespace

// ---------------------------------------------------------------------------------------
// THoppoMan

THoppoMan::THoppoMan(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TBoss(game, x, y, dir, hero, "hoppoman", bnHoppo) {
  struct Entry {
    int Kind, Damage;
  };
  static constexpr Entry kDamage[] = {
      {wkCracker, 10},    {wkCrackerMini, 10}, {wkStrike, 0},      {wkStrikeMini, 0},  {wkScrapShield, 10},
      {wkFlameWheel, 10}, {wkClaw, 40},        {wkNoise1, 10},     {wkNoise2, 20},     {wkBubbleWrap, 10},
      {wkBubbleBomb, 10}, {wkCoil1, 0},        {wkCoil2, 0},       {wkFist, 20}};
  // Only the listed weapon kinds are overwritten; other entries of the table keep what they held
  // before. The two strikes and the two coils get 0.
  for (const Entry& e : kDamage) FDamageTable[static_cast<size_t>(e.Kind)] = e.Damage;
  ClearAnim();
  SetAnim(kHoppoFrames, kHoppoDurations, 0, "hoppoman");
  FSparkY = 16;
  FState = hsIntro;
  FBounces = 0;
  FDir = 1;
  FHeroBitmap = game->FBitmaps->Find("voltaro");
  const TCamera& cam = *game->FCamera;
  SetX(cam.GetLeft() + (256 - 48) / 2);
  // He starts one body height (48 px) above the screen, centred by the 104 px offset in X, and
  // hangs there until Intro lets him fall.
  SetY(cam.GetTop() - 48);
  SetEntry(heRising);
}

// Leaves FAnimLoops alone, so code that later waits for a number of loops has to zero it itself,
// as Hop, Punch and the others do.
void THoppoMan::SetEntry(int entry, int tick) {
  FAnimIndex = entry;
  FAnimTick = tick;
}

// True on one tick per pass through the entry, which lets callers hang a single action on the end
// of an animation.
bool THoppoMan::LastTickOf(int entry) const {
  return FAnimIndex == entry && FAnimTick + 1 == FAnimDurations[static_cast<size_t>(entry)];
}

// Speed is in quarter pixels. The cap of 28 means 7 px a tick, less than a 16 px tile, so a fall
// cannot skip the floor tile that Landed probes.
void THoppoMan::FallStep() {
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
}

// Tests nothing while rising, so a jump can pass up through a tile. On contact it moves him and
// plays the sound, so call it once per tick and after FallStep. With FY = 150 the feet are at 197,
// the tile starts at 192 and FY becomes 145. FSpeedY is left as it is; the caller or the next Jump
// resets it.
bool THoppoMan::Landed() {
  if (FSpeedY <= 0 || !FGame->IsTileBlocked(FX + 24, FY + 47)) return false;
  SetY((FY + 47) / 16 * 16 - 47);
  PlayOnce(*FGame, "etyakuti");
  return true;
}

// The equality works because FallStep raises the speed by exactly 1 a tick, so a jump begun at -26
// or -12 passes through -5.
void THoppoMan::RiseOn() {
  if (FAnimIndex == heRising && FSpeedY == -5) SetEntry(heTop);
}

// The X windows mirror each other around a 48 px boss and a 32 px hero: 22 to 38 on one side
// becomes -22 to -6 on the other. A hero who is knocked back or blinking cannot be taken, which
// also stops a new grab right after a throw.
bool THoppoMan::GrabTest(bool magnetised) const {
  const TVoltaro* hero = FHero;
  if (!hero || hero->FHP <= 0 || hero->FKnockTimer != 0 || hero->FInvulTimer != 0) return false;
  const bool inX = FDir == 0 ? hero->FX >= FX + 22 && hero->FX <= FX + 38 : hero->FX >= FX - 22 && hero->FX <= FX - 6;
  const bool inY = magnetised ? hero->FY >= FY && hero->FY <= FY + 16 : hero->FY > FY + 4 && hero->FY <= FY + 16;
  return inX && inY;
}

// The start of each round, reached from the intro, the coils, the throw and the magnet. FCounter =
// 0 marks the first jump as the one that aims for the middle, and clearing the guard box undoes
// what Magnetise set.
void THoppoMan::Hop() {
  FState = hsToMiddle;
  SetEntry(heStand);
  FAnimLoops = 0;
  FCounter = 0;
  FGuardBox = {};
  FDir = FGame->FCamera->GetLeft() + 128 < FX + 24 ? 1 : 0;
}

// Begins at the top of a jump. No FallStep runs in this state until entry heFalling, so he hangs
// in the air while he punches.
void THoppoMan::PunchPhase() {
  FState = hsPunches;
  SetEntry(heWindUp);
  FAnimLoops = 0;
  FCounter = 0;
  FStep = 0;
}

void THoppoMan::CoilPhase() {
  FState = hsCoils;
  SetEntry(heStand);
  FAnimLoops = 0;
  FCounter = 0;
  FStep = 0;
}

// Caught in mid-hop he first has to fall to the floor; on the ground he crouches at once. All
// three boxes stay empty until the throw in Holding restores touch and damage, and the hero stays
// hidden and without control until then.
void THoppoMan::Grab() {
  FState = hsHolding;
  SetEntry(FAnimIndex >= heRising && FAnimIndex <= heFalling ? heGrabFall : heCrouch);
  FAnimLoops = 0;
  FCounter = 0;
  FStep = 0;
  FTouchBox = FDamageBox = FGuardBox = {};
  if (TVoltaro* hero = FHero) {
    hero->FControl = 0;
    hero->FVisible = 0;
    hero->FScriptInvincible = 1;
    hero->FShootTimer = 0;
  }
}

// From -26 the speeds add up to 351 quarter pixels, a rise of nearly 88 px, and he is back at
// floor height after about 52 ticks. The hop speeds divide by 52 for that reason. The entry is not
// changed here.
void THoppoMan::Jump() {
  FSpeedY = -26;
  PlayOnce(*FGame, "byon");
}

void THoppoMan::Punch() {
  TGame& g = *FGame;
  PlayOnce(g, "hwrap");
  SetEntry(hePunching);
  FAnimLoops = 0;
  FCounter = 0;
  ++FStep;
  if (TVoltaro* hero = FHero) FDir = FX + 24 >= hero->FX + 16 ? 1 : 0;
  g.AddEnemyAttack(new THoppoManPunch(&g, FDir == 0 ? FX + 3 : FX + 12, FY + 3, FDir, FHero));
}

// Zeroing the speed cuts a hop short, and Magnetised then drops him from where he is. The guard
// box takes over the whole touch box until Hop or Grab clears it.
void THoppoMan::Magnetise() {
  FState = hsMagnetised;
  SetEntry(heStand);
  FAnimLoops = 0;
  FCounter = 0;
  FStep = 0;
  FSpeedY = 0;
  FGuardBox = FTouchBox;
}

// A strike that lands while he is already magnetised starts the state again, with the pull counter
// back at 0. During the intro, the punches and the hold it has no effect.
void THoppoMan::ShotGuarded(TVAObj* shot) {
  if (FState != hsToMiddle && FState != hsCoils && FState != hsMagnetised) return;
  if (shot->FWeaponKind == wkStrike || shot->FWeaponKind == wkStrikeMini) Magnetise();
}

void THoppoMan::Action() {
  switch (FState) {
    case hsIntro: Intro(); break;
    case hsToMiddle: ToMiddle(); break;
    case hsPunches: Punches(); break;
    case hsCoils: Coils(); break;
    case hsHolding: Holding(); break;
    case hsMagnetised: Magnetised(); break;
    default: break;
  }
}

void THoppoMan::Intro() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  // 1. Falling in and bouncing.
  if (FAnimIndex >= heRising && FAnimIndex <= heFalling) {
    // One counter times the whole entrance: control is taken on tick 1, the music starts on 30 and
    // he falls from 31.
    ++FCounter;
    if (FCounter == 1 && hero) {
      TakeHeroControl();
      hero->FSpeedY = 0;
      hero->FJetTimer = 0;
      hero->FSlideTimer = 0;
    }
    if (FCounter == 30) {
      g.FBGM->Play("boss1", kBgmLoop, kBgmNoAlt);
      g.FSE->Mute(kSeWeaponChannel);
    }
    if (FCounter >= 31) {
      if (FBounces > 0) {
        AddX(1);
        if (g.IsTileBlocked(FX + 47, FY + 24)) SetX((FX + 47) / 16 * 16 - 47);
      }
      FallStep();
      RiseOn();
      // Landing counts only once he is below the top of the screen, so tiles up there do not catch
      // him on the way in.
      if (FY > g.FCamera->GetTop() && Landed()) SetEntry(heSquash);
    }
  }
  // 2. The bounces.
  if (LastTickOf(heSquashEnd)) {
    SetEntry(heRising);
    ++FBounces;
    // The first landing bounces at -26, the second at -12, the third ends in the pose. FCounter
    // must go back to 0 there, since the fill waits for it to equal kFillSound.
    if (FBounces > 2) {
      FBounces = 0;
      SetEntry(heIntroPose);
      FCounter = 0;
    } else {
      PlayOnce(g, "byon");
      FSpeedY = FBounces == 1 ? -26 : -12;
    }
  }
  // 3. The gauge.
  if (FAnimIndex == heBarShown && FAnimTick == 1) FBarShown = 1;
  if (FAnimIndex == heFill) {
    ++FCounter;
    if (FCounter == kFillSound) g.FSE->Play("hprecover", kSeLoop, kSeScreenChannel, kSeNoForce);
    // The order of the conditions matters: FillGauge runs only on every fourth tick, first at 20,
    // and its result ends the intro.
    if (FCounter > kFillSound && FCounter % 4 == 0 && FillGauge(10)) {
      if (hero) hero->FControl = 1;
      g.FSE->Unmute(kSeWeaponChannel);
      g.FSE->Stop(kSeScreenChannel);
      FDamageBox = FSavedBoxes.Damage;
      Hop();
    }
  }
}

void THoppoMan::ToMiddle() {
  TGame& g = *FGame;
  // 1. One standing bounce, the squash, the jump.
  if (FAnimIndex <= heStandLast && FAnimLoops == 1) SetEntry(heSquash);
  if (LastTickOf(heSquashEnd)) {
    Jump();
    // FCounter counts landings, so only the first jump travels. With the camera at 0 and FX = 0
    // the way is 128 - 24 = 104 px, or 2 px a tick.
    FHopSpeed = FCounter != 0 ? 0 : ((g.FCamera->GetLeft() + 128) - (FX + 24)) / 52.0;
  }
  // 2. The hop: to the middle, then straight up; the punches from the top of the second.
  if (FAnimIndex >= heRising && FAnimIndex <= heFalling) {
    AddX(FHopSpeed);
    FallStep();
    RiseOn();
    // Checked before Landed and only after one landing, so the first hop passes its top and comes
    // down normally.
    if (FSpeedY == 0 && FCounter == 1) {
      PunchPhase();
    } else if (Landed()) {
      SetEntry(heSquash);
      ++FCounter;
    }
  }
}

void THoppoMan::Punches() {
  TGame& g = *FGame;
  // 1. After two wind-ups, the punch.
  if (FAnimIndex >= heWindUp && FAnimIndex <= heWindUpLoop && FAnimLoops == 2) Punch();
  // 2. The punch's minute, the recoil, then the next punch or the drop.
  if (FAnimIndex >= hePunching && FAnimIndex <= heRecoil) {
    ++FCounter;
    if (FCounter == 60) SetEntry(heRecoil);
    if (LastTickOf(heRecoil)) {
      // FStep rises twice per punch, once in Punch and once here. It reads 2 after the first
      // recoil, which is below 3 and winds up again, and 4 after the second, which sends him down:
      // two punches in all.
      ++FStep;
      if (FStep < 3) {
        SetEntry(heWindUp);
        FAnimLoops = 0;
      } else {
        SetEntry(heFalling);
        FSpeedY = 0;
      }
    }
  }
  // 3. Down to the floor, then the coils (none while attacks are still out).
  if (FAnimIndex == heFalling) {
    FallStep();
    if (Landed()) {
      SetEntry(heSquash);
      ++FCounter;
    }
  }
  if (LastTickOf(heSquashEnd)) {
    CoilPhase();
    // Step 1 skips the throw and goes straight to the chase hops.
    if (!g.FEnemyAttacks->IsEmpty()) FStep = 1;
  }
}

// FStep drives the state: 0 is the throw, 1 to 3 are the hops, each landing adding one, and 4
// waits out one standing loop before the next round.
void THoppoMan::Coils() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  if (FStep == 0) {
    // 1. The throw.
    if (FAnimIndex == heStand && FAnimLoops == 1) SetEntry(heThrow);
    if (FAnimIndex == heThrowEnd && FAnimTick == 1) {
      const int x = FDir == 0 ? FX + 16 : FX;
      g.AddEnemyAttack(new THoppoManCoil(&g, x, FY + 10, 0, FHero));
      g.AddEnemyAttack(new THoppoManCoil(&g, x, FY + 10, 1, FHero));
      PlayOnce(g, "hwrap");
    }
    if (LastTickOf(heThrowEnd)) {
      SetEntry(heStand);
      FAnimLoops = 0;
      FStep = 1;
    }
    return;
  }
  if (FStep >= 4) {
    if (FAnimIndex == heStand && FAnimLoops == 1) Hop();
    return;
  }
  // 2. The three chase hops.
  if (GrabTest(false)) {
    // Tested before any movement and on every tick of the hops, so he can catch the hero in the
    // air as well as on the ground.
    Grab();
    return;
  }
  if (FAnimIndex == heStand && FAnimLoops == 1) SetEntry(heSquash);
  if (FAnimIndex == heSquash + 1 && FAnimTick == 1 && hero) FDir = hero->FX + 16 < FX + 24 ? 1 : 0;
  if (LastTickOf(heSquashEnd)) {
    Jump();
    const int heroX = hero ? hero->FX : FX;
    // Aims his centre at the hero's near edge. Facing 0 with FX = 100 and the hero at 228 gives
    // 104 / 52 = 2 px a tick, which brings the hero to about FX + 24, inside the window of
    // GrabTest. The hero's position is read once, at take-off.
    FHopSpeed = FDir == 0 ? (heroX - FX - 24) / 52.0 : (heroX + 32 - FX - 24) / 52.0;
  }
  if (FAnimIndex >= heRising && FAnimIndex <= heFalling) {
    AddX(FHopSpeed);
    // Puts his edge on the first column past the tile: FX = 20 probes 30, in the tile from 16 to
    // 31, and FX becomes 22.
    if (FDir == 1 && g.IsTileBlocked(FX + 10, FY + 24))
      SetX((FX + 10) / 16 * 16 + 6);
    else if (FDir == 0 && g.IsTileBlocked(FX + 38, FY + 24))
      SetX((FX + 38) / 16 * 16 - 38);
    FallStep();
    RiseOn();
    if (Landed()) {
      SetEntry(heStand);
      FAnimLoops = 0;
      ++FStep;
    }
  }
}

int THoppoMan::HeldX() const { return FDir == 0 ? FX + 25 : FX - 9; }

// Goes by the frame shown rather than the entry, so entries that share a frame hold the hero at
// the same height.
int THoppoMan::HeldY() const {
  const int frame =
      FAnimIndex >= 0 && FAnimIndex < kAnimEntries ? FAnimFrames[static_cast<size_t>(FAnimIndex)] : 0;
  switch (frame) {
    case 32: return FY + 15;
    case 33: return FY + 8;
    case 34: return FY + 3;
    case 35: return FY - 6;
    case 36: return FY - 1;
    default: return FY;
  }
}

// FStep orders the hold: 0 up to the slam, 1 the hang and the fall, 2 the throw, 3 the pause.
void THoppoMan::Holding() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  // 1. The hero goes where the boss holds him.
  if (FAnimIndex < heGrabDone && hero) {
    hero->SetX(HeldX());
    hero->SetY(HeldY());
  }
  // 2. Falling with him: no crouch.
  if (FAnimIndex == heGrabFall) {
    FallStep();
    if (Landed()) {
      FSpeedY = 0;
      SetEntry(heCrouch, 60);
    }
  }
  // 3. The leap to the ceiling.
  if (LastTickOf(heCrouchEnd)) {
    Jump();
    // Has to follow Jump, which sets -26. At -39 the leap can reach 195 px.
    FSpeedY = -39;
  }
  // 4. The slam, the hang, the fall.
  if ((FAnimIndex == heGrabRise || FAnimIndex == heCeiling) && FStep == 0) {
    FallStep();
    // Without a ceiling in reach the top of the leap is the slam, so that the two never
    // fall through the floor.
    if (g.IsTileBlocked(FX + 24, FY - 2) || FSpeedY >= 0) {
      FSpeedY = 0;
      PlayOnce(g, "eq");
      g.StartShake(60, 1, 0);
      if (hero) hero->TakeDamage(6, hkKnockBack, kWithKnockBack);
      FStep = 1;
      SetEntry(FAnimIndex + 1);
    }
  } else if ((FAnimIndex == heGrabRise || FAnimIndex == heCeiling) && FStep == 1) {
    // FCounter is still 0 from Grab, so he hangs for 10 ticks before falling.
    if (FCounter < 10) {
      ++FCounter;
    } else {
      FallStep();
      if (Landed()) {
        FSpeedY = 0;
        FStep = 2;
        SetEntry(FAnimIndex + 1, 1);
      }
    }
  } else if (FStep == 2) {
    // 5. The throw.
    if (LastTickOf(heThrowHero)) {
      if (hero && hero->FHP > 0) {
        hero->FControl = 1;
        hero->FVisible = 1;
        hero->FScriptInvincible = 0;
        // The hero flies off behind the boss, against his facing. The 90 ticks of FInvulTimer set
        // below keep GrabTest false for a while.
        hero->FSpeedX = FDir == 0 ? -45 : 45;
        hero->FSpeedY = -14;
        hero->SetState(hsAir, 0);
        hero->FKnockTimer = 0;
        hero->FInvulTimer = 90;
      }
      FStep = 3;
      FCounter = 0;
      FTouchBox = FSavedBoxes.Touch;
      FDamageBox = FSavedBoxes.Damage;
    } else if (hero && hero->FHP > 0) {
      // A timer that has run out is filled again, so the hero stays in his hit state until the
      // throw.
      if (hero->FKnockTimer == 0) hero->FKnockTimer = 30;
      if (hero->FInvulTimer == 0) hero->FInvulTimer = 90;
    }
  } else if (FStep == 3) {
    // 6. A breath, then the next round.
    if (++FCounter == 30) Hop();
  }
}

void THoppoMan::Magnetised() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  // 1. Facing the hero; close enough, the grab.
  if (hero) FDir = FX + 8 < hero->FX ? 0 : 1;
  if (GrabTest(true)) {
    Grab();
    return;
  }
  // 2. Down to the floor first.
  if (FAnimIndex < 30) {
    FallStep();
    if (Landed()) SetEntry(heMagnet);
  }
  // 3. The pull.
  if (FAnimIndex >= hePulse) {
    if ((FAnimIndex == hePulse || FAnimIndex == hePulse + 2 || FAnimIndex == hePulse + 4) && FAnimTick == 1)
      g.FSE->Play("estrike", kSeOnce, kSeEffectChannel, kSeForce);
    // The pull rests while the hero is knocked back. It draws his centre (FX + 16) to the boss's
    // centre (FX + 24), 2 px a tick, and stops when they match.
    if (hero && hero->FKnockTimer == 0) {
      if (hero->FX < FX + 8)
        hero->MoveX(kFollowCamera, 2);
      else if (hero->FX > FX + 8)
        hero->MoveX(kFollowCamera, -2);
      hero->CollideWalls(1);
    }
    // Counts only in the pulse entries, so the time spent falling does not shorten the pull.
    if (++FCounter > kMagnetTicks) Hop();
  }
}

void THoppoMan::Draw(uint8_t visible) {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  if (FState == hsHolding && FAnimIndex < heGrabDone && hero && hero->FHP > 0) {
    // The hero's timers count as his own drawing would count them.
    if (hero->FKnockTimer > 0 && --hero->FKnockTimer == 0) g.FSE->Unmute(kSeHeroChannel);
    if (hero->FInvulTimer > 0) --hero->FInvulTimer;
    int srcX = 256, srcY = hero->FSheetRow;
    bool drawn = true;
    if (hero->FKnockTimer > 0) {
      // A cycle of 9 ticks in thirds: normal cell, knocked cell, hidden. A timer of 13 gives 13 %
      // 9 = 4 and 4 / 3 = 1, the knocked cell.
      const int k = (hero->FKnockTimer % 9) / 3;
      if (k == 1) {
        srcX = 352;
        srcY = 0;
      } else if (k == 2) {
        drawn = false;
      }
    } else if (hero->FInvulTimer > 0 && (hero->FInvulTimer % 6) / 3 == 1) {
      drawn = false;
    }
    const TCamera& cam = *g.FCamera;
    if (drawn)
      g.DrawBitmap(FHeroBitmap, HeldX() - cam.X, HeldY() - cam.Y, srcX, srcY, 32, 32, hero->FDir, kDrawTransparent,
                   kUpright);
  }
  // Drawn after the hero, so that the boss covers the one he holds.
  TBoss::Draw(visible);
}

// ---------------------------------------------------------------------------------------
// The fist on a chain

THoppoManPunch::THoppoManPunch(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEAObj(game, x, y, dir, hero), FBaseX(x), FBaseY(y) {
  FBitmap = game->FBitmaps->Find("hoppoman_punch");
  FWidth = FHeight = 32;
  FPower = 3;
  FTouchBox = FGuardBox = {5, 14, 26, 28};
  for (int i = 0; i < 5; ++i) {
    FLinkX[i] = x;
    FLinkY[i] = y;
  }
  const TVoltaro* h = hero;
  if (!h || h->FX == x)
    FHeading = std::numbers::pi / 2;
  else
    FHeading = std::atan2(static_cast<double>(h->FY - y), static_cast<double>(h->FX - x));
  // Y points down, so pi / 2 is straight down. Within 36 degrees of it the fist uses cell 2: a
  // hero 50 px across and 100 px below is about 27 degrees off and gets it, one at 100 and 100 is
  // 45 off and gets cell 1.
  FFistCell = std::abs(FHeading - std::numbers::pi / 2) <= std::numbers::pi / 5 ? 2 : 1;
}

// Goes out for 20 ticks at 8 px (160 px), holds for 20, comes back for 20 and is removed, which
// matches the 60 ticks THoppoMan::Punches waits before the recoil. The links sit at sixths of the
// way going out and at sevenths coming back, so they trail nearer the base.
void THoppoManPunch::Action() {
  const int c = FCounter;
  auto links = [&](double parts) {
    for (int i = 0; i < 5; ++i) {
      FLinkX[i] = FBaseX + (i + 1) * (FExactX - FBaseX) / parts;
      FLinkY[i] = FBaseY + (i + 1) * (FExactY - FBaseY) / parts;
    }
  };
  if (c < 20) {
    SetX(FExactX + 8 * std::cos(FHeading));
    SetY(FExactY + 8 * std::sin(FHeading));
    links(6);
  } else if (c < 40) {
    // held out
  } else if (c < 60) {
    SetX(FExactX - 8 * std::cos(FHeading));
    SetY(FExactY - 8 * std::sin(FHeading));
    links(7);
  } else {
    FGame->FEnemyAttacks->Remove(this);
    // Leaves at once, so that nothing touches the object after its removal.
    return;
  }
  ++FCounter;
}

void THoppoManPunch::Draw(uint8_t visible) {
  if (FFlashTimer > 0) {
    // Counts down before the visibility test, so the flash runs out even while the fist is not
    // drawn.
    --FFlashTimer;
    if ((FFlashTimer % 8) / 4 == 1) return;
  }
  if (visible == 0 || !FBitmap) return;
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  auto cell = [&](int x, int y, int srcX) {
    g.DrawBitmap(FBitmap, x - cam.X, y - cam.Y, srcX, 0, 32, 32, FDir, kDrawTransparent, kUpright);
  };
  cell(FBaseX, FBaseY, 0);
  for (int i = 0; i < 5; ++i) cell(Trunc(FLinkX[i]), Trunc(FLinkY[i]), 0);
  cell(FX, FY, 32 * FFistCell);
}

// ---------------------------------------------------------------------------------------
// The bouncing coil

THoppoManCoil::THoppoManCoil(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("hoppoman_coil");
  FWidth = FHeight = 32;
  FHP = 20;
  FPower = 2;
  FTouchBox = {12, 12, 19, 31};
  FDamageBox = {12, 15, 19, 31};
  // Entry 0 is held until a bounce selects entry 1; the next three last 5 ticks each and -1 leads
  // back to entry 0.
  SetAnim("2,1,0,1,-1", "0,5,5,5,0");
}

void THoppoManCoil::Action() {
  TGame& g = *FGame;
  AddX(FDir == 0 ? 1.5 : -1.5);
  if (g.IsTileBlocked(FDir == 0 ? FX + 19 : FX + 12, FY + 23)) FDir = FDir == 0 ? 1 : 0;
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
  // Only entry 0 can bounce. The 15 ticks of the squash are over in time, because a bounce at -16
  // does not turn downwards until its 17th tick.
  if (FAnimIndex == 0 && FSpeedY > 0 && g.IsTileBlocked(FX + 16, FY + 31)) {
    SetY((FY + 31) / 16 * 16 - 31);
    FSpeedY = -16;
    FAnimIndex = 1;
    FAnimTick = 0;
  }
  if (FAnimIndex == 1 && FAnimTick == 1) g.FSE->Play("coil1", kSeOnce, kSeEffectChannel, kSeForce);
}

void THoppoManCoil::Die() {
  // The effect takes its position before the base class ends the coil.
  AddSinglePyoon(*FGame, FX, FY);
  TEAObj::Die();
}

}  // namespace vqx
