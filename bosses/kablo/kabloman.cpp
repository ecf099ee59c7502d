// The kablo stage's boss and his attacks.
#include "bosses/kablo/kabloman.h"

#include <cmath>

#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/music.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "stage/weapons/support_fist_bird.h"

namespace vqx {

namespace {

// The intro's counter: the wait with the hero stopped, the rise, the drop, the pause, the fill.
constexpr int kIntroWait = 60;
// The same value as kIntroWait, so the wait's last increment starts the rise by itself. The three
// phase values lie below kFillFrom, and from kLanded the counter runs on through a pause of 18
// ticks.
constexpr int kRising = 60;
constexpr int kDropping = 61;
constexpr int kLanded = 62;
constexpr int kFillFrom = 80;
// How far he rises in his bubble before he drops.
constexpr int kRiseHeight = 192;
// The idle minute before a chain, and the chains' counts.
constexpr int kIdleTicks = 60;
constexpr int kWraps = 3;
constexpr int kRisingBubbles = 4;

// The wrap's step along its path: 2.5 degrees.
constexpr double kPhaseStep = 0.0436332313;

// Tells whether a hero is already held in a bubble, for THazaroWrap::Trap.
bool AnyBubble(TTwinList& attacks) {
  for (THazaroBubble* b : attacks.OfType<THazaroBubble>())
    if (b) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TKabloMan

TKabloMan::TKabloMan(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TBoss(game, x, y, dir, hero, "kabloman", bnKablo) {
  FState = ksIntro;
  struct Entry {
    int Kind, Damage;
  };
  static constexpr Entry kDamage[] = {{wkCracker, 40},   {wkCrackerMini, 30}, {wkStrike, 10},     {wkStrikeMini, 10},
                                      {wkFlameWheel, 40}, {wkClaw, 10},        {wkNoise1, 10},     {wkNoise2, 20},
                                      {wkBubbleWrap, 0},  {wkBubbleBomb, 0},   {wkCoil1, 10},      {wkCoil2, 10},
                                      {wkFist, 0}};
  for (const Entry& e : kDamage) FDamageTable[static_cast<size_t>(e.Kind)] = e.Damage;
  ClearAnim();
  SetAnim(kKabloFrames, kKabloDurations, 0, "kabloman");
}

// Starts the entry from its first tick; code that tests FAnimTick relies on the reset.
void TKabloMan::SetEntry(int entry) {
  FAnimIndex = entry;
  FAnimTick = 0;
}

// At equal X he faces right, and without a hero he keeps his direction.
void TKabloMan::FaceHero() {
  if (TVoltaro* hero = FHero) FDir = hero->FX >= FX ? 0 : 1;
}

// The speed is in quarter pixels and tops out at 7 px a tick. He moves before the speed grows, so
// a hop's first step uses the full take-off speed.
void TKabloMan::FallStep() {
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
}

// Probes one point on each side and snaps X to the tile's edge. With FX at 125 the right probe is
// at 165, in the tile from 160, so X becomes 120.
void TKabloMan::ClampToWalls() {
  TGame& g = *FGame;
  if (g.IsTileBlocked(FX + 40, FY + 16))
    SetX((FX + 40) / 16 * 16 - 40);
  else if (g.IsTileBlocked(FX + 8, FY + 16))
    SetX((FX + 8) / 16 * 16 + 8);
}

// Idling leads either straight to the wraps, or through the side bubbles and rising bubbles to the
// wraps. The hop follows the wraps and leads back to idling. FCounter is shared by all these
// states, so each one hands it on at 0.
void TKabloMan::Action() {
  switch (FState) {
    case ksIntro: Intro(); break;
    case ksIdle: Idle(); break;
    case ksWraps: Wraps(); break;
    case ksHop: Hop(); break;
    case ksSideBubbles: SideBubbles(); break;
    case ksRisingBubbles: RisingBubbles(); break;
    default: break;
  }
  if (FState != ksIntro) ClampToWalls();
}

void TKabloMan::Intro() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  if (FCounter < kIntroWait) {
    // 1. The hero stops where he is; the tune starts and his weapon channel goes quiet.
    if (hero) {
      // Control is taken once, on the first tick. A hero in the air drifts on half a pixel a tick
      // until he lands and can be stopped.
      if (FCounter == 0) TakeHeroControl();
      if (hero->FState == hsAir)
        hero->MoveX(kFollowCamera, 0.5);
      else
        StopWalkingHero();
    }
    if (FCounter == kIntroWait - 1) {
      g.FBGM->Play("boss1", kBgmLoop, kBgmNoAlt);
      g.FSE->Mute(kSeWeaponChannel);
    }
    ++FCounter;
  } else if (FCounter == kRising) {
    // 2. Rising in the bubble, wobbling.
    AddX(g.FTick % 60 < 30 ? -0.25 : 0.25);
    AddY(-1);
    // At 1 px a tick the rise takes 192 ticks.
    if (FSpawnY - FY >= kRiseHeight) {
      FCounter = kDropping;
      SetEntry(keAir);
      PlayOnce(g, "bubble");
    }
  } else if (FCounter == kDropping) {
    // 3. The drop.
    FallStep();
    if (g.IsTileBlocked(FX + 24, FY + 43)) {
      PlayOnce(g, "etyakuti");
      FCounter = kLanded;
      SetEntry(keCrouch);
      // Puts his foot, at Y + 43, on the tile's first pixel row. A fall of at most 7 px a tick
      // cannot carry it far enough in for the extra 4 px to reach the next tile.
      SetY((FY + 47) / 16 * 16 - 43);
      // Hop tells its take-off crouch from its landed crouch by this speed, so it must be 0 before
      // the first hop.
      FSpeedY = 0;
    }
  } else if (FCounter < kFillFrom) {
    // 4. A pause, then the pose with the gauge shown.
    ++FCounter;
    // From here the counter stands still at 80 until the animation reaches keFill.
    if (FCounter == kFillFrom) {
      SetEntry(kePose);
      FBarShown = 1;
    }
  } else if (FAnimIndex == keFill) {
    // 5. The fill: 10 every third tick until full.
    if (FCounter == kFillFrom) g.FSE->Play("hprecover", kSeLoop, kSeScreenChannel, kSeNoForce);
    ++FCounter;
    // The counter goes from 80 to 81 on the first tick of the fill, so the first 10 are added at
    // once.
    if (FCounter % 3 == 0 && FillGauge(10)) {
      FDamageBox = FSavedBoxes.Damage;
      FState = ksIdle;
      SetEntry(keStand);
      FCounter = 0;
      g.FSE->Stop(kSeScreenChannel);
      if (hero) hero->FControl = 1;
      g.FSE->Unmute(kSeWeaponChannel);
    }
  }
}

void TKabloMan::Idle() {
  ++FCounter;
  FaceHero();
  // He turns with the hero for the whole wait, and the draw falls on its 60th tick.
  if (FCounter != kIdleTicks) return;
  if (Random(100) < 50) {
    FState = ksWraps;
    SetEntry(keThrow);
  } else {
    FState = ksSideBubbles;
    SetEntry(keSideCall);
  }
  FCounter = 0;
}

void TKabloMan::Wraps() {
  TGame& g = *FGame;
  // Throws once per pass of the animation. The direction set here also serves the hop that
  // follows, which does not turn to the hero again.
  if (EntryBegins(keThrowing)) {
    FaceHero();
    g.AddEnemyAttack(new THazaroWrap(&g, FDir == 0 ? FX + 24 : FX - 7, FY + 12, FDir, FHero));
    ++FCounter;
  }
  // After the third throw he holds the aim for more than 50 ticks before he hops.
  if (FCounter >= kWraps && FAnimIndex == keAim && FAnimTick > 50) {
    FState = ksHop;
    FCounter = 0;
    SetEntry(keCrouch);
  }
}

void TKabloMan::Hop() {
  TGame& g = *FGame;
  if (FAnimIndex == keCrouch && FSpeedY == 0) {
    // 1. Crouching: the take-off.
    if (++FCounter > 10) {
      SetEntry(keAir);
      // With a start of 6.5 px a tick he is back at floor level after 53 ticks, having gone about
      // 40 px sideways.
      FSpeedY = -26;
      FCounter = 0;
    }
  } else if (FAnimIndex == keAir) {
    // 2. Toward the hero, until he lands; the speed he lands with marks the landed crouch.
    AddX(FDir == 0 ? 0.75 : -0.75);
    // The fall step comes before the floor test: on the first tick it lifts his foot off the
    // floor, which would otherwise count as a landing.
    FallStep();
    if (g.IsTileBlocked(FX + 24, FY + 43)) {
      PlayOnce(g, "etyakuti");
      SetY((FY + 43) / 16 * 16 - 43);
      SetEntry(keCrouch);
    }
  } else if (FAnimIndex == keCrouch) {
    // 3. Landed: back to idling.
    if (++FCounter > 10) {
      FCounter = 0;
      // Clearing the landing speed lets the next hop begin with its take-off crouch.
      FSpeedY = 0;
      SetEntry(keStand);
      FState = ksIdle;
    }
  }
}

void TKabloMan::SideBubbles() {
  TGame& g = *FGame;
  if (FAnimIndex != keSideHold) return;
  ++FCounter;
  if (FCounter == 30 || FCounter == 35 || FCounter == 40) {
    // The three bubbles come out at 4 px above FY, then 10 and 24 px below it.
    const int y = FY + (FCounter - 30) / 5 * 14 - 4;
    g.AddEnemyAttack(new TYokoAwa(&g, FDir == 0 ? FX + 24 : FX - 8, y, FDir, FHero));
  }
  if (FCounter == 80) {
    FCounter = 0;
    SetEntry(keCall);
    FState = ksRisingBubbles;
  }
}

void TKabloMan::RisingBubbles() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  // This runs on the game's clock, not on his own, so the first bubble can come up to 49 ticks
  // after the state begins. Without a hero none are made and the state lasts.
  if (g.FTick % 50 == 0 && hero) {
    g.AddEnemyAttack(new TTateAwa(&g, hero->FX, FY + 28, 0, hero));
    ++FCounter;
  }
  if (FCounter == kRisingBubbles) {
    FState = ksWraps;
    SetEntry(keThrow);
    FCounter = 0;
    FaceHero();
  }
}

void TKabloMan::Draw(uint8_t visible) {
  TBoss::Draw(visible);
  // For the first ticks of the drop, while the speed is below 8, another cell of his sheet is
  // drawn over him.
  if (FState == ksIntro && FCounter == kDropping && FSpeedY < 8) {
    const TCamera& cam = *FGame->FCamera;
    FGame->DrawBitmap(FBitmap, FX - cam.X, FY - cam.Y, 3 * 48, 3 * 48, 48, 48, kNoMirror, kDrawTransparent, kUpright);
  }
}

void TKabloMan::ShotArrived(TVAObj* shot) {
  if (shot->FWeaponKind != wkFist) return;
  // The cast gives null for a shot of another class, which is then left alone.
  if (auto* fist = dynamic_cast<TKnukko*>(shot)) fist->MarkHarmful();
}

// ---------------------------------------------------------------------------------------
// The wrapped bomb

THazaroWrap::THazaroWrap(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEAObj(game, x, y, dir, hero), FBaseY(y) {
  FBitmap = game->FBitmaps->Find("hwrap");
  FWidth = FHeight = 32;
  FHP = 280;
  FPower = 0;
  FSolidBox = FDamageBox = {7, 8, 23, 24};
  SetAnim("0,1,0,2,-1", "10,10,10,10,0");
}

// Flies a sine path until FRising is set, then climbs while still drifting sideways. It is set at
// a wall, or once the wrap has passed the hero in the lower half of the wave.
void THazaroWrap::Action() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  AddX(FDir == 0 ? 0.6 : -0.6);
  if (FDir == 1) {
    if (g.IsTileBlocked(FX + 7, FY + 8)) {
      SetX((FX + 7) / 16 * 16 + 7);
      FRising = 1;
    } else if (hero && hero->FX >= FX && std::sin(FPhase) < 0) {
      FRising = 1;
    }
  } else {
    if (g.IsTileBlocked(FX + 23, FY + 8)) {
      SetX((FX + 23) / 16 * 16 - 23);
      FRising = 1;
    } else if (hero && hero->FX <= FX && std::sin(FPhase) < 0) {
      FRising = 1;
    }
  }
  if (FRising == 0) {
    FPhase += kPhaseStep;
    // The first half of the wave goes up, as the sine is subtracted. At 2.5 degrees a tick a full
    // wave takes 144 ticks and covers about 86 px.
    SetY(FBaseY - std::sin(FPhase) * 16);
  } else {
    AddY(FSpeedY / 8.0);
    // The climb gains an eighth of a pixel a tick, up to 2 px a tick.
    if (FSpeedY > -16) --FSpeedY;
  }
}

bool THazaroWrap::IsGone() {
  // A wrap that was shot down or has trapped the hero goes without leaving a bomb. This test must
  // come before the ceiling test.
  if (FHP <= 0) return true;
  TGame& g = *FGame;
  if (FRising == 0 || !g.IsTileBlocked(FX + 15, FY + 8)) return false;
  // At the ceiling: the bomb.
  g.AddEnemyAttack(new THazaroBomb(&g, FX, FY, 0, FHero));
  g.AddEffect(new TSingleSprite(&g, FX, FY, 0, "kanitama", 32, 32, 11, 4));
  PlayOnce(g, "bubble");
  return true;
}

void THazaroWrap::Trap() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  if (FHP <= 0 || !hero || AnyBubble(*g.FEnemyAttacks)) return;  // one bubble at a time
  g.AddEnemyAttack(new THazaroBubble(&g, hero->FX - 8, hero->FY - 4, FDir, hero));
  // Ends the wrap through IsGone, so the bubble takes its place.
  FHP = 0;
}

// ---------------------------------------------------------------------------------------
// The bomb

THazaroBomb::THazaroBomb(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("hwrap");
  FWidth = FHeight = 32;
  FPower = 0;
  SetAnim("3,4", "0,0");
}

void THazaroBomb::Action() {
  TGame& g = *FGame;
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
  if (g.IsTileBlocked(FX + 15, FY + 19)) {
    SetY((FY + 19) / 16 * 16 - 19);
    FSpeedY = 0;
  }
  // The fuse runs from the start, also during the fall: after 60 ticks the two cells alternate
  // every 5 ticks, and at 120 it explodes.
  ++FCounter;
  if (FCounter > 60) FAnimIndex = FCounter % 10 >= 5 ? 1 : 0;
  if (FCounter == 120) {
    g.AddEnemyAttack(new TGeneralBomb(&g, FX - 16, FY - 16, 0, FHero, 3));
    g.FSE->Play("d6s2", kSeOnce, kSeAnyChannel, kSeForce);
    g.FEnemyAttacks->Remove(this);
  }
}

// ---------------------------------------------------------------------------------------
// The bubble with the hero inside

THazaroBubble::THazaroBubble(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("kabloman");
  FWidth = FHeight = 48;
  FHP = 80;
  FPower = 0;
  FSolidBox = FDamageBox = {0, 0, 47, 47};
  SetAnim("23", "0");
}

// Carries the hero along, with his place set from the bubble's before it moves. It ends at the
// ceiling through IsGone, or through Die when its points run out.
void THazaroBubble::Action() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  // 1. The hero held inside; the drift and the rise.
  if (hero) {
    hero->SetX(FExactX + 8);
    hero->SetY(FExactY);
  }
  if (FDir == 1) {
    AddX(-0.2);
    if (g.IsTileBlocked(FX + 6, FY + 24)) SetX((FX + 6) / 16 * 16 + 10);
  } else {
    AddX(0.2);
    if (g.IsTileBlocked(FX + 41, FY + 24)) SetX((FX + 41) / 16 * 16 - 41);
  }
  AddY(FSpeedY / 16.0);
  // The speed stops at -32, which is 2 px a tick upward.
  if (FSpeedY >= -31) --FSpeedY;
  if (!hero) return;
  // 2. He stays out of the air and the slide.
  auto keep = [&](uint8_t state, int& count, int ticks) {
    // The count runs only while he is in the given state and is not reset when he leaves it early,
    // so short jumps add up to the same limit.
    if (hero->FState != state) return;
    if (count == 0) {
      count = ticks;
    } else if (--count == 0) {
      hero->SetState(hsStand, 0);
    }
  };
  keep(hsAir, FAirCount, 6);
  keep(hsSlide, FSlideCount, 10);
  // 3. Every key pressed this tick takes 5.
  int pressed = 0;
  for (int slot : {kSlotUp, kSlotDown, kSlotLeft, kSlotRight, kSlotJump})
    if (g.KeyPressed(slot)) ++pressed;
  // From 80 points it takes 16 key presses to break free, and two keys pressed in the same tick
  // count as two.
  FHP -= 5 * pressed;
  if (FHP <= 0) Die();
}

// Shared by both ways of ending. The 8 px offsets centre the 32 px bomb in the 48 px bubble.
void THazaroBubble::Burst() {
  TGame& g = *FGame;
  g.AddEffect(new TSingleSprite(&g, FX, FY, 0, "kabloman", 48, 48, 17, 4));
  g.AddEnemyAttack(new THazaroBomb(&g, FX + 8, FY + 8, 0, FHero));
  PlayOnce(g, "bubble");
}

bool THazaroBubble::IsGone() {
  if (!FGame->IsTileBlocked(FX + 24, FY + 8)) return false;
  Burst();
  return true;
}

void THazaroBubble::Die() {
  Burst();
  // Burst below open space, the hero falls from there.
  TVoltaro* hero = FHero;
  if (hero && !FGame->IsTileBlocked(FX + 24, FY + 8)) hero->FSpeedY = 0;
  TEAObj::Die();
}

// ---------------------------------------------------------------------------------------
// The sideways bubble

TYokoAwa::TYokoAwa(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("hwrap");
  FWidth = FHeight = 32;
  FHP = 20;
  FPower = 0;
  FSolidBox = FDamageBox = {8, 8, 23, 23};
  SetAnim("5,6,-1", "10,10,0");
}

// No wall stops it; IsGone pops it once its centre is inside a blocked tile.
void TYokoAwa::Action() { AddX(FDir == 0 ? 0.75 : -0.75); }

bool TYokoAwa::IsGone() {
  TGame& g = *FGame;
  if (!g.IsTileBlocked(FX + 16, FY + 16)) return false;
  g.AddEffect(new TSingleSprite(&g, FX, FY, 0, "kanitama", 32, 32, 11, 4));
  return true;
}

void TYokoAwa::Push() {
  // Drives him away from the bubble; at equal X he goes left.
  if (TVoltaro* hero = FHero) hero->FSpeedX = FX < hero->FX ? 36 : -36;
}

// ---------------------------------------------------------------------------------------
// The rising bubble

TTateAwa::TTateAwa(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("hwrap");
  FWidth = FHeight = 32;
  FPower = 0;
  FSolidBox = {8, 10, 23, 16};
  SetAnim("7,8,9,10", "30,0,0,10");
}

void TTateAwa::Action() {
  // The 30 ticks of waiting and the burst are timed by the animation, so it does not move in
  // either.
  if (FAnimIndex == taWait || FAnimIndex == taBurst) return;
  // Set again each tick, so the ridden entry lasts only as long as LandHero keeps setting it.
  FAnimIndex = taRise;
  AddY(-1.5);
  if (FGame->IsTileBlocked(FX + 15, FY + 1)) {
    FAnimIndex = taBurst;
    FAnimTick = 0;
  }
}

bool TTateAwa::IsGone() {
  // The burst entry shows for a few ticks before the bubble is taken away.
  if (FAnimIndex != taBurst || FAnimTick <= 5) return false;
  TGame& g = *FGame;
  g.AddEffect(new TSingleSprite(&g, FX, FY, 0, "kanitama", 32, 32, 11, 4));
  PlayOnce(g, "bubble");
  return true;
}

void TTateAwa::LandHero() {
  FAnimIndex = taRidden;
  TEAObj::LandHero();
}

}  // namespace vqx
