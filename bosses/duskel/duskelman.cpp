// The duskel stage's boss and his attacks.
#include "bosses/duskel/duskelman.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/music.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

namespace {

// The intro's counter: the hero stopped, the tune, the descent.
constexpr int kHeroStops = 1;
constexpr int kTune = 30;
constexpr int kFillSound = 1;
constexpr int kPoseEnd = 14;
// The hold: his counter after the hero is let go, and the rise after it.
constexpr int kLetGo = -10;
// Counted up from kLetGo, so the rise starts 40 ticks after the hero is let go (-10 to 30).
constexpr int kRiseAfterHold = 30;
// Crawling: the pause after a swoop, the chance of a swoop and of a landing.
constexpr int kAfterSwoop = -30;
constexpr int kSwoopChance = 30;
// The dive's first speed in fifths of a pixel, lowered by 1 a tick: 32 ticks down to zero and (32
// + 31 + ... + 1) / 5 = 105.6 px of descent where no floor comes first.
constexpr int kSwoopSpeed = 32;
constexpr int kLandPause = -30;
// The beam phase's loops of the pose.
constexpr int kBeamFireLoop = 4;
constexpr int kBeamLoops = 8;
constexpr int kTakeLoops = 4;
constexpr int kCatchDistance = 16;
// The hold's place of the hero, and the flap sound's frame.
constexpr int kFlapFrame = 10;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

// ---------------------------------------------------------------------------------------
// TDuskelMan

TDuskelMan::TDuskelMan(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TBoss(game, x, y, dir, hero, "duskelman", bnDuskel) {
  struct Entry {
    int Kind, Damage;
  };
  static constexpr Entry kDamage[] = {{wkCracker, 10},     {wkCrackerMini, 10}, {wkStrike, 10},     {wkStrikeMini, 10},
                                      {wkScrapShield, 10}, {wkFlameWheel, 10},  {wkClaw, 10},       {wkNoise1, 0},
                                      {wkNoise2, 0},       {wkBubbleWrap, 10},  {wkBubbleBomb, 10}, {wkCoil1, 30},
                                      {wkCoil2, 60},       {wkFist, 40}};
  for (const Entry& e : kDamage) FDamageTable[static_cast<size_t>(e.Kind)] = e.Damage;
  ClearAnim();
  SetAnim(kDuskelManFrames, kDuskelManDurations, 0, "duskelman");
  FSparkY = 10;
  FState = dsIntro;
  FSwoopSpeed = 0;
  const TCamera& cam = *game->FCamera;
  // The spawn point is not used: he starts one body (48) and one tile (16) in from the camera's
  // right limit, and 48 px above its top.
  SetX(cam.Right - 48 - 16);
  SetY(cam.Top - 48);
}

// Restarts the entry but leaves FAnimLoops alone, so a caller that goes on to count loops has to
// zero it as well.
void TDuskelMan::SetEntry(int entry) {
  FAnimIndex = entry;
  FAnimTick = 0;
}

int TDuskelMan::Frame() const {
  return FAnimIndex >= 0 && FAnimIndex < kAnimEntries ? FAnimFrames[static_cast<size_t>(FAnimIndex)] : -1;
}

// Ticks run from 0, so an entry of 8 ticks answers true at tick 7. A held entry has duration 0 and
// does not match.
bool TDuskelMan::LastTickOf(int entry) const {
  return FAnimIndex == entry && FAnimTick + 1 == FAnimDurations[static_cast<size_t>(entry)];
}

bool TDuskelMan::AtFloor() const { return FGame->IsTileBlocked(FX + 24, FY + 47); }
bool TDuskelMan::AtCeiling() const { return FGame->IsTileBlocked(FX + 24, FY - 16); }
// Puts his bottom row on the floor tile's first row, so AtFloor stays true: with FY = 100 the
// bottom is 147, in the tile from 144, and FY becomes 97.
void TDuskelMan::SnapToFloor() { SetY((FY + 47) / 16 * 16 - 47); }

void TDuskelMan::FaceHero() {
  TVoltaro* hero = FHero;
  if (!hero) return;
  if (hero->FX > FX + 10)
    FDir = 0;
  else if (hero->FX < FX + 8)
    FDir = 1;
}

void TDuskelMan::Rise() {
  FState = dsRise;
  SetEntry(deFly);
  FCounter = 0;
  FSwoops = 0;
}

void TDuskelMan::Crawl() {
  FState = dsCrawl;
  if (FAnimIndex > 5) SetEntry(deFly);
  FCounter = 0;
  FTurnDir = FDir;
}

void TDuskelMan::Grab() {
  FState = dsHold;
  FCounter = 0;
  SetEntry(deHold);
  FSpeedY = 0;
  FDrainTick = 0;
  FSwoops = 0;
  if (TVoltaro* hero = FHero) {
    hero->FGrabTimer = kGrabTicks;
    hero->FDir = FDir;
  }
}

void TDuskelMan::Land() {
  FState = dsLand;
  FCounter = kLandPause;
  FSwoopSpeed = 0;
}

void TDuskelMan::BeamPhase() {
  FState = dsBeam;
  SetEntry(deBeam);
  FAnimLoops = 0;
  FCounter = 0;
}

void TDuskelMan::NoisePhase() {
  FState = dsNoise;
  SetEntry(deNoise);
  FAnimLoops = 0;
  FCounter = 0;
}

void TDuskelMan::Absorb() {
  // Read before SetEntry replaces it. The low pictures (19 and the beam's 30 and 31) lead to
  // deTakeA, whose return shows picture 19 and fires low; flying pictures lead to deTakeB and the
  // high shot.
  const int f = Frame();
  FState = dsAnswer;
  SetEntry(f == 16 || f == 19 || f == 30 || f == 31 ? deTakeA : deTakeB);
  FAnimLoops = 0;
  FCounter = 0;
}

void TDuskelMan::FireBeam() {
  TGame& g = *FGame;
  PlayOnce(g, "hwrap");
  // Both offsets mirror about his 48 px body for a cell 32 px wide: 48 - 32 - 26 = -10. The two
  // ball methods do the same with 36 and -20.
  g.AddEnemyAttack(new TDuskelBeam(&g, FDir == 0 ? FX + 26 : FX - 10, FY + 12, FDir, FHero));
}

void TDuskelMan::FireNoise() {
  TGame& g = *FGame;
  PlayOnce(g, "kn1");
  const bool low = Frame() == 19;
  auto* ball = new TDuskelNoise1(&g, FDir == 0 ? FX + 36 : FX - 20, FY + (low ? 16 : 6), FDir, FHero);
  g.AddEnemyAttack(ball);
  if (low)
    FNoiseA = ball;
  else
    FNoiseB = ball;
}

void TDuskelMan::FireCharged() {
  TGame& g = *FGame;
  PlayOnce(g, "kn2");
  const bool low = Frame() == 19;
  g.AddEnemyAttack(new TDuskelNoise2(&g, FDir == 0 ? FX + 36 : FX - 20, FY + (low ? 16 : 6), FDir, FHero));
}

void TDuskelMan::Action() {
  switch (FState) {
    case dsIntro:
      Intro();
      break;
    case dsRise:
      Rising();
      break;
    case dsCrawl:
      Crawling();
      break;
    case dsHold:
      Holding();
      break;
    case dsLand:
      Landing();
      break;
    case dsBeam:
      Beam();
      break;
    case dsNoise:
      Noise();
      break;
    case dsAnswer:
      Answer();
      break;
    default:
      break;
  }
  // The wing flap.
  if (Frame() == kFlapFrame && FAnimTick == 1) PlayOnce(*FGame, "habataki");
}

void TDuskelMan::Intro() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  // The steps go by the animation entry, with FCounter restarted for each. Entries 7-12 and
  // deFillEnd match no branch and just play through.
  if (FAnimIndex <= 4) {
    // 1. The hero stops; the tune; the descent onto the floor.
    ++FCounter;
    if (FCounter == kHeroStops && hero) {
      TakeHeroControl();
      hero->FSpeedY = 0;
      hero->FJetTimer = 0;
      hero->FSlideTimer = 0;
    }
    if (FCounter == kTune) {
      g.FBGM->Play("boss1", kBgmLoop, kBgmNoAlt);
      g.FSE->Mute(kSeWeaponChannel);
      SetEntry(deFly);
    }
    if (FCounter > kTune) {
      AddY(1);
      if (FY > g.FCamera->Y && AtFloor()) {
        SnapToFloor();
        PlayOnce(g, "etyakuti");
        SetEntry(dePose);
        FCounter = 0;
        FBarShown = 1;
      }
    }
  } else if (FAnimIndex >= deFillFirst && FAnimIndex <= deFill) {
    // 2. The fill, 10 every fourth count. It ends once the gauge is full, also when the
    // record's HP reaches it before the held entry (the pose then goes on from entry 17).
    ++FCounter;
    if (FCounter == kFillSound) g.FSE->Play("hprecover", kSeLoop, kSeScreenChannel, kSeNoForce);
    // FillGauge runs only on counts divisible by 4, as the first test cuts the second off. The
    // damage box comes back once it reports a full gauge.
    if (FCounter % 4 == 0 && FillGauge(10)) {
      if (hero) hero->FControl = 1;
      g.FSE->Unmute(kSeWeaponChannel);
      SetEntry(deFillEnd);
      g.FSE->Stop(kSeScreenChannel);
      FCounter = 0;
      FDamageBox = FSavedBoxes.Damage;
    }
  } else if (FAnimIndex == dePoseEnd) {
    // 3.
    ++FCounter;
    if (FCounter > kPoseEnd) Rise();
  }
}

void TDuskelMan::Rising() {
  AddY(-1);
  if (AtCeiling()) Crawl();
}

// Looks 8 px ahead of his leading edge (FX + 55 is the right edge 47 plus 8). With a wall there he
// moves at `slow` and the edge itself is tested; otherwise he moves at `fast`. There is no snap,
// so a true result leaves the edge inside the wall's tile.
bool TDuskelMan::CrawlStep(double slow, double fast) {
  TGame& g = *FGame;
  if (FTurnDir == 0) {
    if (g.IsTileBlocked(FX + 55, FY)) {
      AddX(slow);
      return g.IsTileBlocked(FX + 47, FY);
    }
    AddX(fast);
    return false;
  }
  if (g.IsTileBlocked(FX - 8, FY)) {
    AddX(-slow);
    return g.IsTileBlocked(FX, FY);
  }
  AddX(-fast);
  return false;
}

void TDuskelMan::Crawling() {
  TVoltaro* hero = FHero;
  // The swoop stays inside dsCrawl and is told apart by its entries, which is why HeroTouched
  // tests both the state and the entry.
  if (FAnimIndex >= deSwoop && FAnimIndex <= deClimb) {
    Swoop();
    return;
  }
  // 1.
  if (FAnimIndex < 5) FaceHero();
  if (FCounter < 0) {
    // 2. The pause after a swoop; then perhaps the landing.
    ++FCounter;
    if (FCounter == 0) {
      FTurnDir = hero && FX + 8 < hero->FX ? 0 : 1;
      // One swoop gives a landing 3 times in 10, two or more give it surely. Otherwise FCounter is
      // now 0 and the crawl counts to kSwoopFrom again.
      if ((FSwoops > 0 && Random(10) < 3) || FSwoops >= 2) Land();
    }
    return;
  }
  // 3. Along the ceiling, turning at the walls.
  if (CrawlStep(0.5, 1.0)) FTurnDir = static_cast<uint8_t>(1 - FTurnDir);
  ++FCounter;
  if (FCounter >= kSwoopFrom && Random(kSwoopChance) == 0) {
    SetEntry(deSwoop);
    FSpeedY = kSwoopSpeed;
    // The aim is taken at the wind-up and not corrected later: a hero at FX + 72 gives (72 - 8) /
    // 32 = 2 px a tick, which covers the 64 px in the 32 ticks of the dive.
    FSwoopSpeed = hero ? (hero->FX - FX - 8) / 32.0 : 0.0;
    FPower = 0;  // the dive grabs instead of hurting
    ++FSwoops;
  }
}

void TDuskelMan::Swoop() {
  TGame& g = *FGame;
  // 4.
  if (LastTickOf(deSwoop)) PlayOnce(g, "pounce");
  if (FAnimIndex == deSwoop) return;
  AddX(FAnimIndex == deDive ? FSwoopSpeed : FSwoopSpeed / 2);
  if (g.IsTileBlocked(FX + 47, FY))
    SetX((FX + 47) / 16 * 16 - 47);
  else if (g.IsTileBlocked(FX, FY))
    SetX(FX / 16 * 16 + 16);
  AddY(FSpeedY / 5.0);
  // Positive is down. The speed runs through zero into the climb, where -32 caps it at 6.4 px a
  // tick.
  if (FSpeedY > -32) --FSpeedY;
  if (FSpeedY == 0) {
    // The bottom of the dive.
    SetEntry(deClimb);
    FDir = static_cast<uint8_t>(1 - FDir);
    // From the bottom on, touching him hurts again: the climb has the record's power, or 4 without
    // a record.
    FPower = FData ? FData->Power : 4;
  } else if (FSpeedY < 0 && AtCeiling()) {
    // Sets his top one tile below the ceiling's lower edge: FY = 60 has the probe at 44, in the
    // tile from 32, and gives 64.
    SetY((FY - 16) / 16 * 16 + 32);
    FSpeedY = 0;
    Crawl();
    FCounter = kAfterSwoop;
  } else if (FSpeedY > 0 && AtFloor()) {
    // The floor does not end the dive: he is put back onto it and slides along until FSpeedY has
    // counted down to zero.
    SnapToFloor();
  }
}

void TDuskelMan::HeroTouched() {
  if (FState == dsCrawl && FAnimIndex == deDive) Grab();
}

void TDuskelMan::Holding() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  // 1.
  AddY(-1);
  if (AtCeiling()) SetY((FY - 16) / 16 * 16 + 32);
  if (FAnimIndex < deHold) {
    ++FCounter;
    if (FCounter == kRiseAfterHold) Rise();
    return;
  }
  if (hero && hero->FGrabTimer > 0 && hero->FHP > 0) {
    // 2. Carried and drained.
    hero->SetX(FDir == 0 ? FX + 16 : FX);
    hero->SetY(FY + 18);
    if (FDrainTick % kDrainEvery == 0) {
      hero->TakeDamage(1, hkKnockBack, kNoKnockBack);
      FHP = std::min(HPAfterDamage(FHP, -1, g.FEnemyDamage), kBossFullHP);  // what the hero lost
    }
    ++FDrainTick;
    return;
  }
  // 3. Let go: flying again.
  SetEntry(FAnimIndex - 25);
  FCounter = kLetGo;
}

// FCounter is the step: negative is the pause, 0 the crawl to a wall, above 0 the descent. The
// crawl goes by FTurnDir, which Crawling set toward the hero just before Land.
void TDuskelMan::Landing() {
  if (FCounter < 0) {
    ++FCounter;
    return;
  }
  if (FCounter == 0) {
    FaceHero();
    if (CrawlStep(0.5, 1.0)) {
      FDir = static_cast<uint8_t>(1 - FTurnDir);  // facing the room
      ++FCounter;
    }
    return;
  }
  AddY(1);
  if (AtFloor()) {
    SnapToFloor();
    PlayOnce(*FGame, "etyakuti");
    BeamPhase();
  }
}

void TDuskelMan::Beam() {
  if (FCounter < 2) {
    if (FAnimLoops == kBeamFireLoop && FAnimIndex == deBeamLoop && FAnimTick == 1) FireBeam();
    if (FAnimLoops >= kBeamLoops) {
      ++FCounter;
      FAnimIndex = deBeam;
      // The tick is set ahead, which SetEntry would undo: after the first beam 15 of deBeam's 30
      // ticks are left, after the second none. FCounter is then 2, and the balls follow when
      // FAnimTick is next 1.
      FAnimTick = 15 * FCounter;
      FAnimLoops = 0;
    }
  } else if (FAnimTick == 1) {
    NoisePhase();
  }
}

void TDuskelMan::WaitForBall(TRef<TDuskelNoise1>& ball, int take, int lost) {
  TDuskelNoise1* b = ball;
  if (!b) {
    // Gone before it came back: no answer for it.
    ball = nullptr;
    if (lost < 0)
      Rise();
    else
      SetEntry(lost);
    return;
  }
  if (CentreDelta(FX, FWidth, b->FX, b->FWidth, true) > kCatchDistance) return;
  SetEntry(take);
  FAnimLoops = 0;
  FGame->FEnemyAttacks->Remove(b);
  ball = nullptr;
  // With the guard box up ShotGuarded takes in no further shot; the box comes down again when the
  // charged ball leaves.
  FGuardBox = FTouchBox;
}

// The table carries the phase from entry to entry; the code steps in to fire, to leave the held
// waits and the taking loops, and to finish. The half-pixel steps cancel: 5 ticks of deNoiseUp
// lift him 2.5 px and 5 of deNoiseDown bring him back.
void TDuskelMan::Noise() {
  // 1.
  if ((FAnimIndex == deNoiseA || FAnimIndex == deNoiseB) && FAnimTick == 7) FireNoise();
  // 2.
  if (FAnimIndex == deWaitA) {
    WaitForBall(FNoiseA, deTakeA, deAfterA);
    return;
  }
  if (FAnimIndex == deWaitB) {
    WaitForBall(FNoiseB, deTakeB, -1);
    return;
  }
  // 3.
  if (FAnimIndex == deTakeA && FAnimLoops >= kTakeLoops) {
    SetEntry(deReturnA);
    FAnimLoops = 0;
  } else if (FAnimIndex == deReturnA && FAnimTick == 7) {
    FireCharged();
    FGuardBox = TRect{};
  } else if (FAnimIndex == deTakeB && FAnimLoops >= kTakeLoops) {
    SetEntry(deReturnB);
    FAnimLoops = 0;
  } else if (FAnimIndex == deReturnB && FAnimTick == 7) {
    FireCharged();
    FGuardBox = TRect{};
  }
  // 4.
  if (FAnimIndex == deNoiseUp || FAnimIndex == deRiseB)
    AddY(-0.5);
  else if (FAnimIndex == deNoiseDown || FAnimIndex == deLowerB)
    AddY(0.5);
  if (LastTickOf(deNoiseEnd)) Rise();
}

void TDuskelMan::Answer() {
  if (FAnimIndex == deTakeA && FAnimLoops >= kTakeLoops) {
    SetEntry(deReturnA);
    FAnimLoops = 0;
  } else if (FAnimIndex == deTakeB && FAnimLoops >= kTakeLoops) {
    SetEntry(deReturnB);
    FAnimLoops = 0;
  }
  if ((FAnimIndex == deReturnA || FAnimIndex == deReturnB) && FAnimTick == 7) {
    FireCharged();
    FGuardBox = TRect{};
  }
  // Rises on the return's last tick, before the table can run on: past deReturnA lie the entries
  // that wait for ball B.
  if (LastTickOf(deReturnA) || LastTickOf(deReturnB)) Rise();
}

void TDuskelMan::ShotGuarded(TVAObj* shot) {
  if (!shot || (shot->FWeaponKind != wkNoise1 && shot->FWeaponKind != wkNoise2)) return;
  if (RectIsSet(FGuardBox)) return;
  if (FState == dsRise || FState == dsLand || FState == dsBeam || FState == dsNoise) Absorb();
}

void TDuskelMan::Die() {
  if (TVoltaro* hero = FHero) hero->FStunTimer = 0;
  TBoss::Die();
}

// ---------------------------------------------------------------------------------------
// The beam and the balls

TDuskelBeam::TDuskelBeam(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("duskelman_beam");
  FWidth = FHeight = 32;
  FPower = 0;
  FHitKind = hkStunned;
  FTouchBox = {10, 9, 22, 21};
  SetAnim("0,1,2,3,-1", "5,5,5,5,0");
  // The cosine of pi / 2 is 0, so the beam leaves on its centre line; as the phase grows the
  // cosine turns negative, which takes it up first. 16 ticks later, at pi, it is 12 px above the
  // line.
  FPhase = kPi / 2;
  FStartX = x;
  FCentreY = y;
}

void TDuskelBeam::Action() {
  AddX(FDir == 0 ? 1.5 : -1.5);
  FPhase += kPi / 32;
  SetY(FCentreY + 12 * std::cos(FPhase));
}

void TDuskelBeam::Draw(uint8_t visible) {
  if (visible != 0 && FFlashTimer == 0) {
    const int frame = FAnimIndex >= 0 && FAnimIndex < kAnimEntries ? FAnimFrames[static_cast<size_t>(FAnimIndex)] : -1;
    int sx = 0, sy = 0;
    const TCamera& cam = *FGame->FCamera;
    const int run = std::abs(FStartX - FX);
    // The trail: rows 1 and 2 of the sheet, in the head's column, on the wave behind it.
    for (int i = 1; i <= 2; ++i) {
      if (run < 8 * i || !CellSource(frame, sx, sy)) continue;
      const int tx = FX + (FDir == 1 ? 6 * i : -6 * i);
      // The lag matches the distance: pi / 8 is 4 ticks of phase, in which the head flies 4 * 1.5
      // = 6 px.
      const int ty = FCentreY + Trunc(12 * std::cos(FPhase - kPi / 8 * i));
      FGame->DrawBitmap(FBitmap, tx - cam.X, ty - cam.Y, sx, sy + FHeight * i, FWidth, FHeight, FDir, kDrawTransparent,
                        kUpright);
    }
  }
  TEAObj::Draw(visible);
}

void TDuskelBeam::HeroTouched() { FTouchBox = TRect{}; }  // it stuns once

TDuskelNoise1::TDuskelNoise1(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("duskelman_kn1");
  FWidth = FHeight = 32;
  FPower = 2;
  FHitKind = hkKnockBack;
  FTouchBox = {4, 8, 27, 23};
  SetAnim("0,1,2,-1", "5,5,5,0");
}

void TDuskelNoise1::Action() {
  AddX(FDir == 0 ? 2 : -2);
  // FTurned lets this happen once. Just after the turn the ball can still overlap the wall, and
  // testing again would flip it back and forth. On its way back walls no longer matter to it.
  if (FTurned == 0 && (FGame->IsTileBlocked(FX + 4, FY + 16) || FGame->IsTileBlocked(FX + 27, FY + 16))) {
    FDir = static_cast<uint8_t>(1 - FDir);
    FTurned = 1;
  }
}

TDuskelNoise2::TDuskelNoise2(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("duskelman_kn2");
  FWidth = FHeight = 32;
  FPower = 4;
  FHitKind = hkKnockBack;
  FTouchBox = {1, 4, 30, 25};
  SetAnim("0,1,2,-1", "5,5,5,0");
}

void TDuskelNoise2::Action() { AddX(FDir == 0 ? 2 : -2); }

}  // namespace vqx
