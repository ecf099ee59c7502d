// The flying machine, its missiles, its beam and its bombs.
#include "bosses/hovra2/hovra2.h"

#include <cmath>
#include <numbers>

#include "bosses/fortress_end.h"
#include "bosses/fortress_hits.h"
#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/music.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

namespace {

// Runs a boss fight in a room that scrolls by itself. Each tick Action moves the view and the boss
// first, then runs the step for FState: the intro, then missiles, beam and dash in a loop until
// Die switches to the end script. FCounter, FSpeedX and FSpeedY serve the boss's states as clocks
// and flags, so a change of state must reset the ones the next state reads. The beam's segments
// are made once and parked at (0, 0) between uses, while missiles and bombs are made as needed.
constexpr int kSize = 144;
constexpr double kPi = std::numbers::pi;
constexpr int kBobRange = 24;
constexpr int kMissileEvery = 50;
constexpr uint8_t kVertical = 0;  // StartShake's direction

}  // namespace

// ---------------------------------------------------------------------------------------
// The flying machine

THovra2::THovra2(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TBoss(game, x, y, dir, hero, "hovra2", kBossNumber) {
  TGame& g = *game;
  g.StopPaletteChange();
  FWidth = FHeight = kSize;
  FBitmap = g.FBitmaps->Find("hovra2");
  FState = hvIntro;
  FActive = 1;
  FPower = 4;
  FMissiles = 0;
  // The segments live for the whole fight and are only moved, never made again. Their IsGone is
  // false, so parking them is what takes them out of play.
  for (TRef<THovra2Beam>& segment : FBeams) {
    THovra2Beam* beam = new THovra2Beam(&g, 0, 0, 0, hero);
    g.AddEnemyAttack(beam);
    segment = beam;
  }
  FJet = g.FBitmaps->Find("hovra2_jet");
  FEyes = g.FBitmaps->Find("hovra2_eyes");
  FHatch = g.FBitmaps->Find("hovra2_hatch");
  // The hull turns shots back; its front takes hits. Live once the gauge is full.
  FSavedBoxes.Touch = TRect{12, 9, 79, 132};
  FSavedBoxes.Guard = TRect{12, 9, 79, 132};
  FSavedBoxes.Damage = TRect{80, 32, 95, 57};
  FSavedBoxes.Solid = TRect{};
  ClearBoxes();
  // It is 144 px high, so at 176 px above the view its lower edge is still 32 px out of sight.
  SetY(g.FCamera->Top - 176);
  FSpawnY = g.FCamera->Top + 40;  // the centre of the bobbing
  // The cosine is 0 here, so the first Bob puts it exactly at FSpawnY, where the descent ends, and
  // it moves on downward without a jump.
  FBob = 3 * kPi / 2;
  FDamageTable.fill(0);
  FDamageTable[wkBuster] = 10;
  FDamageTable[wkMiniShot] = 10;
  FDamageTable[wkChargeShot] = 10;
  FDamageTable[7] = 20;
  FDamageTable[9] = 30;
  FDamageTable[10] = 20;
  FDamageTable[11] = 40;
  ClearAnim();
  SetAnim("0", "0", hoBody, "hovra2");
}

// Swings 24 px either way around FSpawnY. A step of pi / 48 makes one cycle last 96 ticks, and
// taking off 2 pi keeps the phase from growing.
void THovra2::Bob() {
  SetY(FSpawnY + std::cos(FBob) * kBobRange);
  FBob += kPi / 48;
  if (FBob > 2 * kPi) FBob -= 2 * kPi;
}

// Places the segments 16 px apart from a point on the hull along FBeamAngle. The boss moves every
// tick, so Beam calls this again each tick after Bob.
void THovra2::LayOutBeam() {
  TGame& g = *FGame;
  double x = FX + 72, y = FY + 20;
  bool parked = false;
  for (TRef<THovra2Beam>& ref : FBeams) {
    THovra2Beam* segment = ref;
    if (!segment) continue;
    if (parked) {
      segment->SetX(0);
      segment->SetY(0);
      continue;
    }
    segment->SetX(x);
    segment->SetY(y);
    // The segment that reaches a blocked tile is still placed, and the ones after it are parked,
    // so the beam ends at the floor.
    if (!(x == 0 && y == 0) && g.IsTileBlocked(Trunc(x) + 8, Trunc(y) + 12)) {
      parked = true;
      continue;
    }
    x += std::cos(FBeamAngle) * 16;
    y += std::sin(FBeamAngle) * 16;
  }
}

void THovra2::ParkBeam() {
  for (TRef<THovra2Beam>& ref : FBeams)
    if (THovra2Beam* segment = ref) {
      segment->SetX(0);
      segment->SetY(0);
    }
}

void THovra2::Missile() {
  TGame& g = *FGame;
  ++FMissiles;
  g.AddEnemyAttack(new THovra2Missile(&g, FX + 32, FY + 96, 0, FHero));
  PlayOnce(g, "pounce", kSeEffectChannel);
}

void THovra2::Scroll() {
  TGame& g = *FGame;
  TCamera& cam = *g.FCamera;
  TVoltaro* hero = FHero;
  // 1. The view moves right a pixel, and the boss with it.
  const int left = cam.Left + 1;
  cam.SetLeft(left);
  cam.SetRight(left + 256);
  cam.SetX(left);
  // Missiles and Beam set X again from the view, but Dash only adds to it and needs this pixel to
  // keep pace.
  AddX(1);
  // 2. Far enough: everything goes back 192 px, where the map is the same. The hero's move
  // comes before the view's: a hero left of the view's middle would otherwise scroll the view
  // a further 192 px on, and the rest of the tick would take everything in the view's right
  // part for gone. Set last, the view is exactly 192 px back, and nothing visible changes.
  if (left >= kHovra2WrapAt) {
    // At a left limit of 3536 the view goes back to 3344.
    const int back = left - kHovra2Wrap;
    if (hero) hero->MoveX(kFollowCamera, -kHovra2Wrap);
    cam.SetLeft(back);
    cam.SetRight(back + 256);
    cam.SetX(back);
    for (TTwinList* list : {g.FHeroAttacks.get(), g.FEffects.get(), g.FEnemies.get(), g.FEnemyAttacks.get()})
      if (list)
        for (TRealObj* obj : *list) obj->AddX(-kHovra2Wrap);
  }
  // 3. The hero stays in front of it.
  if (hero && hero->FX < FX + 48) hero->SetX(FX + 48);
}

void THovra2::Action() {
  // The range test relies on the order of the state values: the intro lies below it and the defeat
  // above it, so neither scrolls.
  if (FState >= hvMissiles && FState <= hvDash) Scroll();
  switch (FState) {
    case hvIntro: Intro(); break;
    case hvMissiles: Missiles(); break;
    case hvBeam: Beam(); break;
    case hvDash: Dash(); break;
    case hvDefeated: EndScript(); break;
    default: break;
  }
}

// FSpeedX splits the intro: 0 for the entrance, 1 for the filling of the gauge. In the entrance
// FCounter is the step number, raised at the start of each tick.
void THovra2::Intro() {
  TGame& g = *FGame;
  TCamera& cam = *g.FCamera;
  TVoltaro* hero = FHero;
  if (FSpeedX == 0) {
    ++FCounter;
    if (FCounter == 1) {
      // 1. The hero stops.
      if (hero) {
        hero->FControl = 0;
        if (hero->FSpeedY < 0) hero->FSpeedY = 0;
        hero->FJetTimer = 0;
        if (hero->FState == hsSlide) hero->SetState(hsStand, 0);
      }
      g.FSE->Mute(kSeWeaponChannel);
    } else if (FCounter == 2) {
      // 2. Once he is on his feet he walks right, and the room opens a little.
      if (!hero || (hero->FState != hsStand && hero->FState != hsWalk)) {
        // Undoing the increment repeats this step next tick. Without a hero the intro waits here.
        --FCounter;
        return;
      }
      hero->FDir = 0;
      hero->SetState(hsWalk, 0);
      hero->FAutoWalk = 1;
      cam.SetRight(cam.Right + 16);
    } else if (FCounter == 3) {
      // 3. Up to 48 px before the room's right end; the boss comes in at the left.
      if (hero && hero->FX < cam.Right - 48) {
        hero->StepWalk();
        --FCounter;
        return;
      }
      if (hero) {
        hero->FDir = 1;
        hero->FAutoWalk = 0;
        hero->SetState(hsStand, 0);
      }
      g.FBGM->Play("boss2", kBgmLoop, kBgmNoAlt);
      g.FCurrentBoss = this;
      FBarShown = 1;
      cam.SetLeft(cam.Right - 256);
      SetX(cam.Left + 16);
    } else {
      // 4. Down to the middle of its bobbing.
      if (FExactY < FSpawnY) {
        AddY(2);
        return;
      }
      FSpeedX = 1;
      FSpeedY = 0;
      Bob();
    }
    return;
  }
  // 5. The fill while it bobs; the vertical speed is its clock.
  Bob();
  ++FSpeedY;
  if (FSpeedY == 1) g.FSE->Play("hprecover", kSeLoop, kSeScreenChannel, kSeNoForce);
  // The gauge gains 10 every fourth tick. Only when it is full do the saved boxes go in and the
  // hero get his control back.
  if (FSpeedY % 4 == 0 && FillGauge(10)) {
    if (hero) hero->FControl = 1;
    g.FSE->Stop(kSeScreenChannel);
    g.FSE->Unmute(kSeWeaponChannel);
    FState = hvMissiles;
    SetBoxes(FSavedBoxes);
    FCounter = 0;
    FSpeedX = FSpeedY = 0;
  }
}

void THovra2::Missiles() {
  TGame& g = *FGame;
  SetX(g.FCamera->Left + 16);
  Bob();
  // The counter runs on through the volley, so a decision falls on every 50th tick. The first
  // three always fire, the fourth to sixth depend on the draw, and a failed draw or a sixth
  // missile leads to the beam.
  if (++FCounter % kMissileEvery != 0) return;
  // A volley of 3 to 6.
  if ((FMissiles < 3 || Random(100) < 60) && FMissiles < 6) {
    Missile();
    return;
  }
  FMissiles = 0;
  FState = hvBeam;
  // Starting below zero holds the beam still for 119 ticks before the sweep begins at 60.
  FCounter = -60;
  FBeamAngle = 2 * kPi / 5;
  LayOutBeam();
  g.FSE->Play("beam", kSeLoop, kSeEffectChannel, kSeForce);
}

void THovra2::Beam() {
  TGame& g = *FGame;
  SetX(g.FCamera->Left + 16);
  Bob();
  LayOutBeam();
  ++FCounter;
  // The sweep step is 0.9 degrees. From 72 degrees, 25 steps bring the beam to 49.5, further
  // forward since Y grows downward; it returns to 72, goes to 49.5 again and ends at 67.5 after 20
  // steps.
  constexpr double kSweep = kPi / 200;
  if (FCounter >= 60 && FCounter <= 84)
    FBeamAngle -= kSweep;
  else if (FCounter >= 85 && FCounter <= 109)
    FBeamAngle += kSweep;
  else if (FCounter >= 110 && FCounter <= 134)
    FBeamAngle -= kSweep;
  else if (FCounter >= 135 && FCounter <= 154)
    FBeamAngle += kSweep;
  else if (FCounter == 155) {
    FState = hvDash;
    FCounter = 0;
    FSpeedX = 0;  // the hatches are not done
    FMissiles = 6;
    g.FSE->Stop(kSeEffectChannel);
    ParkBeam();
  }
}

// Scroll has already added the view's pixel, so these moves are relative to the view. Going from
// 16 to 130 px takes 57 ticks, and coming back at 1 px a tick takes 114.
void THovra2::Dash() {
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  Bob();
  if (FCounter == 0) {
    // 1. Forward.
    AddX(2);
    if (FX > cam.Left + 128) FCounter = 1;
    return;
  }
  // 2. Drifting back, the hatches dropping their bombs.
  AddX(-1);
  // The timer counts down from 60 and the bomb leaves at 30, when HatchStep gives its last opening
  // step.
  if (FHatch1 > 0 && --FHatch1 == 30) g.AddEnemyAttack(new THovra2Bomb(&g, FX + 98, FY + 14, 0, FHero, 8));
  if (FHatch2 > 0 && --FHatch2 == 30) g.AddEnemyAttack(new THovra2Bomb(&g, FX + 17, FY + 11, 0, FHero, 8));
  if (FX > cam.Left + 16 && FSpeedX == 0) {
    if (FX <= cam.X + 120 && FHatch1 == 0) {
      FHatch1 = 60;
    } else if (FX <= cam.X + 96 && FHatch2 == 0) {
      FHatch2 = 60;
      // FSpeedX is a flag here. Without it the first hatch would open again once its timer ran
      // out, as the boss is still left of the 120 px mark.
      FSpeedX = 1;
    }
  }
  // Both timers must have run out, so that no bomb is left over for the next dash.
  if (FX <= cam.Left + 16 && FHatch1 == 0 && FHatch2 == 0) {
    SetX(cam.Left + 16);
    FState = hvMissiles;
    FMissiles = 0;
    FCounter = 0;
  }
}

void THovra2::TakeDamage(int damage) { FortressMachineHit(*this, damage, "hovra2"); }

// Clears the boxes and resets the counter, which is the clock of the end script. The state change
// also stops the scrolling.
void THovra2::Die() {
  TGame& g = *FGame;
  if (FHP < 0) FHP = 0;
  FTouchBox = FDamageBox = FGuardBox = TRect{};
  FState = hvDefeated;
  g.FBGM->Stop();
  if (TVoltaro* hero = FHero) hero->FScriptInvincible = 1;
  g.FSE->Stop(kSeEffectChannel);
  FCounter = 0;
  FSpeedX = FSpeedY = 0;
  FNextBlast = kEnd.blasts;
  // The segments would otherwise stay where they were and go on hurting the hero.
  ParkBeam();
  g.StartShake(6000, 1, kVertical);
}

void THovra2::EndScript() {
  AddY(0.1);
  FortressMachineEnd(*this, kEnd, FNextBlast, FHidden);
}

// The picture opens from 54 down to 30 and closes again by 23. Step 0 and -1 both draw nothing,
// since Draw asks for a step above 0.
int THovra2::HatchStep(int timer) {
  if (timer >= 55 && timer <= 60) return 0;
  if (timer >= 50 && timer <= 54) return 1;
  if (timer >= 35 && timer <= 49) return 2;
  if (timer >= 30 && timer <= 34) return 3;
  if (timer >= 25 && timer <= 29) return 2;
  if (timer >= 23 && timer <= 24) return 1;
  if (timer >= 20 && timer <= 22) return 0;
  return -1;
}

void THovra2::DrawPart(const CBitmap8* bitmap, int x, int y, int srcX, int srcY, int w, int h) const {
  if (!bitmap) return;
  const TCamera& cam = *FGame->FCamera;
  FGame->DrawBitmap(bitmap, x - cam.X, y - cam.Y, srcX, srcY, w, h, kNoMirror, kDrawTransparent, kUpright);
}

void THovra2::Draw(uint8_t visible) {
  TGame& g = *FGame;
  if (FHidden) return;
  // 1.
  const int frame = FAnimIndex >= 0 && FAnimIndex < kAnimEntries ? FAnimFrames[static_cast<size_t>(FAnimIndex)] : -1;
  if (visible) DrawCell(frame);
  StepAnim(false);
  // 2. A hit shows as its own colours, again and again while it is invulnerable.
  FortressMachineHitColours(*this, "hovra2");
  // 3. The jet.
  if (FState != hvDefeated) DrawPart(FJet, FX - 2, FY + 122, static_cast<int>(g.FTick / 2 % 4) * 48, 0, 48, 48);
  // 4. The eyes follow a hero above them, and show the hit.
  TVoltaro* hero = FHero;
  // The hit look comes before the gaze. Timer values 51 to 55 use the row at 32, and the others
  // from 41 up use the row at 16.
  if (FInvulTimer >= 41)
    DrawPart(FEyes, FX + 48, FY + 32, 0, FInvulTimer >= 51 && FInvulTimer <= 55 ? 32 : 16, 48, 16);
  else if (hero && hero->FY < FY + 32)
    DrawPart(FEyes, FX + 48, FY + 32, 0, 0, 48, 16);
  // 5. The hatches.
  if (FState == hvDash) {
    const int s1 = HatchStep(FHatch1), s2 = HatchStep(FHatch2);
    if (s1 > 0) DrawPart(FHatch, FX + 96, FY, 48, s1 * 48, 48, 48);
    if (s2 > 0) DrawPart(FHatch, FX, FY, 0, s2 * 48, 48, 48);
  }
}

// ---------------------------------------------------------------------------------------
// The missile

THovra2Missile::THovra2Missile(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("hovra2_missile");
  FWidth = 64;
  FHeight = 32;
  SetAnim("0,1,2,3,-1", "2,2,2,2,0");
  FHP = 1;
  FPower = 0;
  FTouchBox = TRect{};
  FSolidBox = FDamageBox = TRect{41, 10, 62, 21};
}

void THovra2Missile::Action() {
  // The speed is in tenths of a pixel: 0.1 px on the first tick and 4 px from the 40th on. It
  // outruns the scrolling view once the value passes 10.
  if (FSpeedX < 40) ++FSpeedX;
  AddX(FSpeedX / 10.0);
}

void THovra2Missile::LandHero() {
  TEAObj::LandHero();
  // The rider gets the same step as the missile, so he keeps his place on it.
  if (TVoltaro* hero = FHero) hero->MoveX(kFollowCamera, FSpeedX / 10.0);
}

// The missile explodes on this contact even when the hero cannot be hurt at the moment.
void THovra2Missile::BlockHeroRight() {
  TEAObj::BlockHeroRight();
  TVoltaro* hero = FHero;
  if (hero && hero->IsStatusFree() && !hero->FScriptInvincible) hero->TakeDamage(2, hkKnockBack, kWithKnockBack);
  Die();
}

void THovra2Missile::Die() {
  TGame& g = *FGame;
  PlayOnce(g, "explosion", kSeAnyChannel);
  g.AddEffect(new TSinglePyoon(&g, FX + 32, FY, 0));
  if (g.FEnemyAttacks) g.FEnemyAttacks->Remove(this);
}

// ---------------------------------------------------------------------------------------
// The beam

THovra2Beam::THovra2Beam(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("hovra2_beam");
  FWidth = FHeight = 16;
  SetAnim("0,1,2,3,-1", "2,2,2,2,0");
  FPower = 2;
  FTouchBox = TRect{1, 1, 14, 14};
}

// ---------------------------------------------------------------------------------------
// The bomb

THovra2Bomb::THovra2Bomb(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int speedX)
    : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("hovra2_bomb");
  FWidth = FHeight = 32;
  SetAnim("0", "0");
  FHP = 1;
  FPower = 2;
  FTouchBox = FDamageBox = TRect{4, 4, 27, 27};
  FSpeedX = speedX;
  PlayOnce(*game, "boostmini", kSeEffectChannel);
}

// Both speeds are in quarter pixels: a given speed of 8 is 2 px a tick, and the fall grows to at
// most 7 px a tick.
void THovra2Bomb::Action() {
  AddX(FSpeedX / 4.0);
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
  if (FGame->IsTileBlocked(FX + 16, FY + 27)) Die();
}

void THovra2Bomb::HeroTouched() { Die(); }

// Leaves a TGeneralBomb in its place, for the floor and the hero alike. Removing itself comes
// last, as its position and hero are needed before that.
void THovra2Bomb::Die() {
  TGame& g = *FGame;
  g.FSE->Play("d6s2", kSeOnce, 5, kSeForce);
  g.AddEnemyAttack(new TGeneralBomb(&g, FX - 8, FY - 8, 0, FHero, 2));
  if (g.FEnemyAttacks) g.FEnemyAttacks->Remove(this);
}

}  // namespace vqx
