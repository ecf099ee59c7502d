// The turtle machine, its fireballs and its mini turtles.
#include "bosses/kame/kame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

constexpr int kWidth = 128, kHeight = 80;
// The cap on the vertical speed, which is kept in quarter pixels: 28 moves a falling machine or
// mini 7 px a tick.
constexpr int kFallMax = 28;
constexpr int kShieldLeft = 52, kShieldTop = 40, kShieldRight = 102, kShieldBottom = 79;
constexpr int kMiniSize = 32;
constexpr double kPi = std::numbers::pi;
constexpr uint8_t kVertical = 0, kHorizontal = 1;  // StartShake's direction

}  // namespace

// ---------------------------------------------------------------------------------------
// The turtle

TKame::TKame(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TBoss(game, x, y, dir, hero, "kame", kBossNumber) {
  TGame& g = *game;
  FWidth = kWidth;
  FHeight = kHeight;
  FBitmap = g.FBitmaps->Find("kame");
  FJet1 = g.FBitmaps->Find("kame_jet1");
  FJet2 = g.FBitmaps->Find("kame_jet2");
  FNumber = g.FBitmaps->Find("kame_number");
  FState = ksIntro;
  FActive = 1;
  FPower = 4;
  FCount = 0;
  FJetOn = FShellOn = 0;
  // The boxes are only stored here. ClearBoxes leaves the machine without them through the drop
  // and the fill, and Intro puts them in place when the fight starts.
  FShield = nullptr;
  // The shell turns shots back; only the head takes hits. Live once the gauge is full.
  FSavedBoxes.Touch = TRect{32, 16, 116, 79};
  FSavedBoxes.Guard = TRect{32, 16, 116, 79};
  FSavedBoxes.Damage = TRect{16, 42, 31, 69};
  FSavedBoxes.Solid = TRect{};
  ClearBoxes();
  SetX(g.FCamera->Right - 143);
  SetY(g.FCamera->Top - 80);
  // A weapon without an entry below keeps 0.
  FDamageTable.fill(0);
  FDamageTable[wkBuster] = 10;
  FDamageTable[wkMiniShot] = 10;
  FDamageTable[wkChargeShot] = 20;
  FDamageTable[12] = 10;
  FDamageTable[13] = 10;
  FDamageTable[14] = 20;
  FDamageTable[15] = 30;
  ClearAnim();
  const char* key = "kame";
  // The five calls fill one shared table, so the entry numbers in the header must match the
  // lengths of these lists: ten cells from kmOpen end at kmOpened, ten from kmClose end at
  // kmClosed. A duration of 0 holds its cell until the code changes the entry.
  SetAnim("0", "0", kmShut, key);
  SetAnim("0,1,2,3,4,5,6,7,8,9", "5,5,5,5,5,5,5,5,5,0", kmOpen, key);
  SetAnim("14", "0", kmFire, key);
  SetAnim("9,8,7,6,5,4,3,2,1,0", "5,5,5,5,5,5,5,5,5,0", kmClose, key);
  SetAnim("10", "0", kmLifted, key);
}

void TKame::SetEntry(int entry) {
  FAnimIndex = entry;
  FAnimTick = 0;
  FAnimLoops = 0;
  FHold = 0;
}

// Every mode starts from these zeros, because FCounter is its step number or clock and the two
// speeds also serve as wait timers. FCount and FLastMode are left to the callers.
void TKame::ResetMode() {
  FAnimTick = 0;
  FCounter = 0;
  FSpeedX = FSpeedY = 0;
  FHold = 0;
}

void TKame::ToFire() {
  // Saved before FState changes. Fire reads it to pick the next mode: after a jet comes the shell,
  // after the intro or the shell comes the jet.
  FLastMode = FState;
  FState = ksFire;
  FAnimIndex = kmFire;
  ResetMode();
  FCount = 0;
}

void TKame::ToJet() {
  FLastMode = FState;
  FState = ksJet;
  FAnimIndex = kmClose;
  ResetMode();
  FCount = 0;
}

void TKame::ToShell() {
  FLastMode = FState;
  FState = ksShell;
  FAnimIndex = kmClose;
  ResetMode();
  // In shell mode FCount is the number of the minis. It picks their behaviour and the digit drawn
  // on the shell, so it must not change until the mode ends.
  FCount = 1 + Random(3);
  // The shell is drawn 26 px above the body's own Y while it sits on it. Step 6 of Shell lifts it
  // back to this same distance.
  FShellY = FY - 26;
  FLidFrame = 0;
}

void TKame::Action() {
  switch (FState) {
    case ksIntro: Intro(); break;
    case ksFire: Fire(); break;
    case ksJet: Jet(); break;
    case ksShell: Shell(); break;
    case ksDefeated: EndScript(); break;
    default: break;
  }
}

void TKame::Intro() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  // The animation entry tells the parts of the intro apart: shut for the wait and the drop, opened
  // for the fill. In the entries between them nothing runs here, and Draw moves the animation on.
  if (FAnimIndex == kmShut) {
    ++FCounter;
    if (FCounter == 1 && hero) {
      // 1. The hero stops.
      hero->FControl = 0;
      g.FSE->Mute(kSeWeaponChannel);
      if (hero->FSpeedY < 0) hero->FSpeedY = 0;
      hero->FJetTimer = 0;
      if (hero->FState == hsWalk || hero->FState == hsSlide) hero->SetState(hsStand, 0);
    }
    if (FCounter == 60) g.FBGM->Play("boss2", kBgmLoop, kBgmNoAlt);
    if (FCounter <= 60) return;
    // 2. The drop and one bounce.
    AddY(FSpeedY / 4.0);
    // From rest the drop gains a quarter pixel a tick each tick, up to 7 px a tick.
    if (FSpeedY < kFallMax) ++FSpeedY;
    // Floor tiles count only once the whole machine is below the top of the view; before that, a
    // tile above the room could stop it.
    if (g.FCamera->Top < FY && g.IsTileBlocked(FX + 64, FY + 79)) {
      SetY(SnapOntoTile(FY, 79));
      FSpeedY = 0;
      // FCount tells the two landings apart. The first sends it back up at 3 px a tick, the second
      // opens it and brings up the gauge.
      if (FCount == 0) {
        PlayOnce(g, "eq", kSeAnyChannel);
        g.StartShake(90, 1, kVertical);
        FCount = 1;
        FSpeedY = -12;
      } else {
        FCount = 0;
        FCounter = 0;
        SetEntry(kmOpen);
        FAnimTick = -56;  // 3. the first frame holds 60 ticks
        g.FCurrentBoss = this;
        FBarShown = 1;
      }
    }
  } else if (FAnimIndex == kmOpened) {
    // 4. The fill; the vertical speed is its clock.
    ++FSpeedY;
    if (FSpeedY == 31) g.FSE->Play("hprecover", kSeLoop, kSeScreenChannel, kSeNoForce);
    // FillGauge runs at 32, 36, 40 and so on, since the tests before it cut the call off on the
    // other ticks. Its true ends the intro.
    if (FSpeedY > 31 && FSpeedY % 4 == 0 && FillGauge(10)) {
      if (hero) hero->FControl = 1;
      g.FSE->Stop(kSeScreenChannel);
      g.FSE->Unmute(kSeWeaponChannel);
      SetBoxes(FSavedBoxes);
      // The resting place. Jet and shell mode return to exactly this spot, so it is taken after
      // the landing has settled the position.
      FHomeX = FX;
      FHomeY = FY;
      ToFire();
    }
  }
}

void TKame::Fire() {
  TGame& g = *FGame;
  ++FCounter;
  if (FCounter % 60 == 0) {
    // A chain leaves at tick 30 and the choice falls at tick 60. With FCount at 1 there is a 25 in
    // 100 chance of a second chain; with FCount at 2 the mode always ends.
    if (FCount < 2 && Random(100) < 25)
      FCounter = 0;
    else if (FLastMode == ksJet)
      ToShell();
    else
      ToJet();
  } else if (FCounter % 30 == 0) {
    ++FCount;
    PlayOnce(g, "fire", kSeAnyChannel);
    // Each fireball gets the one before it as its leader, and the first gets null, which makes it
    // the one that homes.
    TKameFire* leader = nullptr;
    for (int i = 0; i < 4; ++i) {
      TKameFire* fire = new TKameFire(&g, FX - 8, FY + 40, 1, FHero, i, leader);
      g.AddEnemyAttack(fire);
      leader = fire;
    }
  }
}

bool TKame::Closing() {
  // Testing the tick as well as the entry clears the box once, as the head goes in. The opening
  // gives it back in the same way from FSavedBoxes.
  if (FAnimIndex == kmCloseHead && FAnimTick == 1) FDamageBox = TRect{};
  if (FAnimIndex != kmClosed) return false;
  // The closed picture stands for five ticks. FHold is cleared on the way out because the opening
  // of jet mode counts with it too.
  if (++FHold < 5) return false;
  FHold = 0;
  return true;
}

void TKame::Jet() {
  TGame& g = *FGame;
  // The animation entry chooses between closing, flight (shut) and opening. Within the flight
  // FCounter is the step number, and the speeds double as timers.
  if (FAnimIndex >= kmClose && FAnimIndex <= kmClosed) {
    // 1.
    if (Closing()) {
      SetEntry(kmShut);
      FJetOn = 1;
    }
    return;
  }
  if (FAnimIndex == kmShut) {
    switch (FCounter) {
      case 0:
        // 2. A wait, up 16 px over its resting place, then the boost.
        if (FSpeedX < 30) {
          ++FSpeedX;
          return;
        }
        if (FHomeY - FY < 16) {
          AddY(-1);
          return;
        }
        PlayOnce(g, "boost", kSeEffectChannel);
        FCounter = 1;
        FSpeedX = FSpeedY = 0;
        break;
      case 1:
        // 3. The charge into the left wall.
        AddX(-FSpeedX / 6.0);
        if (FSpeedX < 36) ++FSpeedX;
        if (g.IsTileBlocked(FX + 32, FY + 40)) {
          PlayOnce(g, "eq", kSeEffectChannel);
          g.StartShake(30, 1, kHorizontal);
          // Puts the probed column just right of the wall tile: with FX + 32 at 30 the tile starts
          // at 16, FX becomes 0 and the probe stands at 32.
          SetX((FX + 32) / 16 * 16 - 16);
          FCounter = 2;
          FSpeedX = FSpeedY = 0;
        }
        break;
      case 2:
        // 4. Back to its place; perhaps another charge.
        if (FSpeedY < 5) {
          ++FSpeedY;
          return;
        }
        AddX(2.4);
        if (FX >= FHomeX) {
          SetX(FHomeX);
          ++FCount;
          // FCount holds the charges already made, so four is the limit. Before that, each return
          // has a 40 in 100 chance of another.
          if (FCount < 4 && Random(100) < 40) {
            FCounter = 0;
            FSpeedX = 25;
          } else {
            FCounter = 3;
          }
        }
        break;
      case 3:
        // 5. Down onto its place, and open.
        if (FY < FHomeY) {
          AddY(1);
          return;
        }
        SetY(FHomeY);
        FCounter = 4;
        FJetOn = 0;
        // Leaving kmShut is what ends the flight: from the next tick on, the code below the switch
        // handles the opening.
        SetEntry(kmOpen);
        FSpeedY = 0;
        break;
      default: break;
    }
    return;
  }
  // 6. The opening.
  if (FAnimIndex == kmOpenHead && FAnimTick == 1) FDamageBox = FSavedBoxes.Damage;
  if (FAnimIndex == kmOpened && ++FHold >= 5) ToFire();
}

bool TKame::MinisLeft() const {
  // True at the first mini found, whatever it is doing, including one still inside the shell.
  if (!FGame->FEnemyAttacks) return false;
  for (TKameMini* mini : FGame->FEnemyAttacks->OfType<TKameMini>()) {
    (void)mini;
    return true;
  }
  return false;
}

// Safe to call with no guard standing. Both the return onto the shell and the defeat use it, or
// the invisible guard would stay in the room.
void TKame::RemoveShield() {
  if (TTransparentRect* shield = FShield)
    if (FGame->FEnemyAttacks) FGame->FEnemyAttacks->Remove(shield);
  FShield = nullptr;
}

void TKame::Shell() {
  TGame& g = *FGame;
  if (FAnimIndex >= kmClose && FAnimIndex <= kmClosed) {
    // 1.
    if (Closing()) {
      PlayOnce(g, "boost", kSeAnyChannel);
      SetEntry(kmLifted);
      FJetOn = 1;
      FShellOn = 1;
    }
    return;
  }
  // FCounter is the step, and FSpeedX is a clock in all the steps after the first. X does not
  // change in this mode, so shell, guard and minis stay lined up.
  switch (FCounter) {
    case 0:
      // 2. The shell drops to the floor; a guard stands in its place.
      if (!g.IsTileBlocked(FX + 64, FShellY + 79)) {
        ++FShellY;
        break;
      }
      FCounter = 1;
      {
        TTransparentRect* shield = new TTransparentRect(&g, FHomeX, FHomeY, FHero);
        shield->FGuardBox = TRect{kShieldLeft, kShieldTop, kShieldRight, kShieldBottom};
        g.AddEnemyAttack(shield);
        FShield = shield;
      }
      break;
    case 1:
      // 3. The body rises out of view.
      ++FSpeedX;
      // It hovers for the first ticks, then climbs 4 px a tick while the lids open in two stages,
      // at 40 and 45.
      if (FSpeedX >= 30) AddY(-4);
      if (FSpeedX == 40 || FSpeedX == 45) FLidFrame = std::min(FLidFrame + 1, 2);
      if (FSpeedX == 45) PlayOnce(g, "armreturn", kSeAnyChannel);
      if (FY + 80 < g.FCamera->Top) {
        FJetOn = 0;
        FCounter = 2;
        // The clock starts at 60, so the first mini comes 60 ticks later and the other two follow
        // 120 ticks apart.
        FSpeedX = 60;
      }
      break;
    case 2:
      ++FSpeedX;
      // FJetOn splits this step in two: off while the body waits out of view, on while it comes
      // back down.
      if (FJetOn == 0) {
        // 4. Three minis of one number; it waits until none is left.
        if (FSpeedX == 120 || FSpeedX == 240 || FSpeedX == 360)
          g.AddEnemyAttack(new TKameMini(&g, FX + 61, FShellY + 46, 1, FHero, FCount));
        // The clock test matters as much as the search: if the first mini were destroyed early,
        // the body would otherwise return before the third was sent.
        if (FSpeedX > 360 && !MinisLeft()) {
          FJetOn = 1;
          FSpeedX = 0;
        }
      } else {
        // 5. Back down onto the shell.
        if (FSpeedX == 5 || FSpeedX == 10) FLidFrame = std::max(FLidFrame - 1, 0);
        if (FSpeedX == 10) PlayOnce(g, "armreturn", kSeAnyChannel);
        AddY(4);
        if (FY >= FHomeY) {
          SetY(FHomeY);
          PlayOnce(g, "eq", kSeAnyChannel);
          g.StartShake(30, 1, kVertical);
          FCounter = 3;
          FSpeedX = 0;
          FJetOn = 0;
          // The guard goes on the tick the body is back in place, as its own guard box covers the
          // shell again from here.
          RemoveShield();
        }
      }
      break;
    default:
      // 6. The shell comes up to the body; it opens.
      if (FShellOn && FY - FShellY < 26) --FShellY;
      if (FAnimIndex == kmLifted) {
        if (++FSpeedX >= 30) SetEntry(kmOpen);
      } else {
        if (FAnimIndex == kmOpenHead && FAnimTick == 1) FDamageBox = FSavedBoxes.Damage;
        if (FAnimIndex == kmOpened) {
          // The opened cell takes over from the separately drawn shell, so the two must change on
          // the same tick.
          FShellOn = 0;
          ToFire();
        }
      }
      break;
  }
}

void TKame::TakeDamage(int damage) { FortressMachineHit(*this, damage, "kame"); }

void TKame::Die() {
  TGame& g = *FGame;
  // Keeps a last hit larger than the remaining HP from leaving the gauge below zero.
  if (FHP < 0) FHP = 0;
  // Without boxes the wreck neither hurts the hero nor takes another hit while the end runs.
  FTouchBox = FDamageBox = FGuardBox = TRect{};
  FState = ksDefeated;
  g.FBGM->Stop();
  if (TVoltaro* hero = FHero) hero->FScriptInvincible = 1;
  // The end script runs on this counter, and kEnd's times are measured from this zero.
  FCounter = 0;
  FNextBlast = kEnd.blasts;
  FSpeedX = FSpeedY = 0;
  RemoveShield();
  FJetOn = FShellOn = 0;
  g.StartShake(6000, 1, kVertical);
}

void TKame::EndScript() {
  // Draw still steps the animation every tick. Clearing the tick here holds the picture the
  // machine was beaten in.
  FAnimTick = 0;
  FortressMachineEnd(*this, kEnd, FNextBlast, FHidden);
}

void TKame::DrawPart(const CBitmap8* bitmap, int x, int y, int srcX, int srcY, int w, int h, uint8_t mirror) const {
  if (!bitmap) return;
  const TCamera& cam = *FGame->FCamera;
  FGame->DrawBitmap(bitmap, x - cam.X, y - cam.Y, srcX, srcY, w, h, mirror, kDrawTransparent, kUpright);
}

void TKame::Draw(uint8_t visible) {
  (void)visible;
  TGame& g = *FGame;
  if (FHidden) return;
  // 1. The shell apart from the body, with its number.
  if (FShellOn) {
    DrawPart(FBitmap, FX, FY, kKameShellX, kKameShellY, kWidth, kHeight, FDir);
    DrawPart(FBitmap, FX, FShellY, (FLidFrame + 1) * kWidth, kKameLidRow * kHeight, kWidth, kHeight, FDir);
    // Number 1 has no picture of its own here; 2 uses the first cell of the number sheet and 3 the
    // second, 16 px on.
    if (FCount >= 2) DrawPart(FNumber, FX + 44, FShellY + 40, (FCount - 2) * 16, 0, 16, 16, FDir);
  }
  // 2. A hit shows as its own colours, again and again while it is invulnerable.
  StepAnim(false);
  FortressMachineHitColours(*this, "kame");
  // 3.
  const int frame = FAnimIndex >= 0 && FAnimIndex < kAnimEntries ? FAnimFrames[static_cast<size_t>(FAnimIndex)] : -1;
  DrawCell(frame);
  // 4. The jets.
  if (FJetOn) {
    // Three pictures of two ticks each: FTick % 6 / 2 gives 0, 1 or 2, so the source column is 0,
    // 64 or 128.
    const int column = static_cast<int>(g.FTick % 6 / 2) * 64;
    if (FState == ksJet && FCounter == 1)
      DrawPart(FJet2, FX + 95, FY + 49, column, 0, 64, 32, kMirror);
    else if (FState == ksJet || FState == ksShell)
      DrawPart(FJet1, FX + 51, FY + 65, column, 0, 64, 64, FDir);
  }
  // 5. The minis still in the shell, behind its front.
  if (FState == ksShell && FCounter == 2 && g.FEnemyAttacks) {
    for (TKameMini* mini : g.FEnemyAttacks->OfType<TKameMini>()) {
      // A mini that is out draws itself. One still inside is drawn here, and the shell's front
      // goes over it at once, so that it seems to come from behind.
      if (mini->FOut) continue;
      mini->DrawPicture();
      DrawPart(FBitmap, FX, FShellY, kKameFrontX, kKameFrontY, kWidth, kHeight, FDir);
    }
  }
}

// ---------------------------------------------------------------------------------------
// The fireballs

TKameFire::TKameFire(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int index, TKameFire* leader)
    : TEAObj(game, x, y, dir, hero), FLeader(leader) {
  FBitmap = game->FBitmaps->Find("kame_fire");
  FWidth = FHeight = 32;
  SetAnim("0,1,2,3,-1", "6,6,6,6,0");
  FPower = 2;
  FHitKind = hkShock;
  FTouchBox = TRect{9, 6, 23, 29};
  FDamageBox = TRect{};
  // The four start 0, 6, 12 and 18 ticks after the launch. At 1.25 px a tick that spaces them 7.5
  // px apart.
  FDelay = 6 * index;
  TVoltaro* h = FHero;
  FTargetY = h ? h->FY : y;
}

void TKameFire::Action() {
  TGame& g = *FGame;
  // 1.
  if (FCounter < FDelay) {
    ++FCounter;
    return;
  }
  // 2.
  AddX(-1.25);
  TKameFire* leader = FLeader;
  // Once its centre is past the left edge of the view, a follower lets go of its leader and homes
  // by itself from then on.
  if (leader && FX + 16 < g.FCamera->Left) {
    FLeader = nullptr;
    leader = nullptr;
  }
  if (leader) {
    // A follower moves only when it is at least 1.5 px off its leader's height, and by half of
    // that. The gap keeps it from trembling around the right height, and makes the chain bend like
    // a tail.
    if (leader->FExactY - FExactY >= 1.5)
      AddY(0.75);
    else if (FExactY - leader->FExactY >= 1.5)
      AddY(-0.75);
    return;
  }
  // 3. The first homes on the hero's height.
  if (FExactY < FTargetY)
    AddY(std::min(0.5, FTargetY - FExactY));
  else if (FExactY > FTargetY)
    AddY(-std::min(0.5, FExactY - FTargetY));
  if (g.FTick % 20 == 0)
    if (TVoltaro* hero = FHero; hero && hero->FX < FX + 16) FTargetY = hero->FY;
}

// ---------------------------------------------------------------------------------------
// The mini turtles

TKameMini::TKameMini(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int number)
    : TEAObj(game, x, y, dir, hero), FNumber(number) {
  FBitmap = game->FBitmaps->Find("kame_mini");
  FWidth = FHeight = kMiniSize;
  FPower = 3;
  FHP = 30;
  FTouchBox = TRect{4, 16, 27, 31};
  // No damage box yet: inside the shell it cannot be hit. msOut sets the box once it is 16 px out.
  FDamageBox = TRect{};
  FStartX = x;
  FStartY = y;
  FOut = 0;
  FVisibleH = kMiniSize;
  ClearAnim();
  SetAnim("0,1,2,-1", "7,7,7,0", kmWalk, "kame_mini");
  // The -8 jumps back to entry 7, one after kmSpin, so the first cell of the spin shows once and
  // the other five repeat.
  SetAnim("3,5,6,7,8,9,-8", "5,3,3,3,3,3,0", kmSpin, "kame_mini");
  SetAnim("5,3", "3,0", kmHop, "kame_mini");
}

bool TKameMini::Blocked(int dx, int dy) const { return FGame->IsTileBlocked(FX + dx, FY + dy); }

void TKameMini::SetEntry(int entry) {
  FAnimIndex = entry;
  FAnimTick = 0;
  FAnimLoops = 0;
}

void TKameMini::SideWalls() {
  // Only the wall in the direction of travel is tested, so after the turn the same wall cannot
  // turn it again. At FX 37 the tile spans 32 to 47 and it is set to 48.
  if (FAirX < 0 && Blocked(0, 24)) {
    SetX(FX / 16 * 16 + 16);
    FAirX = -FAirX;
    FDir = 0;
  } else if (FAirX > 0 && Blocked(31, 24)) {
    SetX((FX + 31) / 16 * 16 - 31);
    FAirX = -FAirX;
    FDir = 1;
  }
}

bool TKameMini::FallStep() {
  AddX(FAirX);
  SideWalls();
  AddY(FSpeedY / 4.0);
  if (FSpeedY < kFallMax) ++FSpeedY;
  // The floor counts only on the way down, or a jump would end on the ground it starts from. A
  // jump at -16 takes 16 ticks to rise 136 quarters, which is 34 px.
  if (FSpeedY > 0 && Blocked(16, 31)) {
    SetY(SnapOntoTile(FY, 31));
    FSpeedY = 0;
    return true;
  }
  return false;
}

void TKameMini::GoHome() {
  // To 48 px left of the shell, facing that point; then up onto the shell's floor and in.
  const double target = FStartX - 48;
  const double d = target - FExactX;
  // Flight and clamping leave any fraction in X. Walking in half pixels until no more than 0.5 is
  // left, then snapping, ends the walk for certain.
  if (std::abs(d) > 0.5) {
    FDir = d < 0 ? 1 : 0;
    AddX(d < 0 ? -0.5 : 0.5);
    return;
  }
  SetX(target);
  SetY(FStartY);
  // Back inside, it is drawn by the boss behind the shell's front again, and no longer by its own
  // Draw.
  FOut = 0;
  FDir = 0;
  FStep = msIn;
}

void TKameMini::Action() {
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  TVoltaro* hero = FHero;
  switch (FStep) {
    case msOut:
      // 1. Out of the shell; 16 px out it can be hit, 48 px out it steps down.
      AddX(-0.5);
      if (FStartX - FX >= 16) FDamageBox = FTouchBox;
      if (FStartX - FX >= 48) {
        AddY(2);
        FOut = 1;
        if (FNumber == 1) {
          FStep = msHopper;
          // The hop comes when the counter reaches a multiple of 100, so the first follows after
          // 40 ticks and the later ones 100 ticks apart.
          FCounter = 60;
        } else {
          FStep = msWait;
          FCounter = 20;
        }
      }
      break;
    case msWait:
      if (--FCounter > 0) break;
      SetEntry(kmSpin);
      PlayOnce(g, "spin", kSeEffectChannel);
      FStep = msSpin;
      break;
    case msSpin:
      // SetEntry cleared FAnimLoops when the spin began, so this waits for three rounds of it.
      if (FAnimLoops < 3) break;
      FStep = FNumber == 2 ? msRise : msSink;
      break;
    case msHopper:
      // 2. Walking and hopping; turned at the left wall, home on the way back.
      if (FDir == 1) {
        AddX(-0.5);
        if (Blocked(0, 16)) FDir = 0;
      } else {
        AddX(0.5);
      }
      // The walk above goes on in the air. FAirX stays 0 for this number, so FallStep adds only
      // the vertical part. The return home is tested below, on the ground only.
      if (FFalling) {
        if (FallStep()) {
          FFalling = 0;
          SetEntry(kmWalk);
        }
        break;
      }
      if (FDir == 0 && FStartX - FX <= 48) {
        SetY(FStartY);
        FOut = 0;
        FStep = msIn;
        break;
      }
      if (++FCounter % 100 == 0) {
        FSpeedY = -16;
        FFalling = 1;
        PlayOnce(g, "byon", kSeAnyChannel);
        SetEntry(kmHop);
      }
      break;
    case msRise:
      // 3. Up to the top of the room, then off at the hero, bouncing.
      AddY(-1.5);
      if (FY <= cam.Top + 48) {
        FStep = msFly;
        // Y grows downward, so an angle of pi / 2 is straight down. It is used when there is no
        // hero or he is exactly below.
        if (!hero || hero->FX == FX)
          FHeading = kPi / 2;
        else
          FHeading = std::atan2(hero->FY - FY, hero->FX - FX);
      }
      break;
    case msFly: {
      AddX(std::cos(FHeading) * 4);
      AddY(std::sin(FHeading) * 4);
      const double s = std::sin(FHeading), c = std::cos(FHeading);
      bool bounced = false;
      // One surface a tick, floor and ceiling before walls. Negating the angle turns the vertical
      // part round and keeps the horizontal one.
      if (s < 0 && Blocked(16, 16)) {
        SetY(FY / 16 * 16 + 16);
        FHeading = -FHeading;
        bounced = true;
      } else if (s > 0 && Blocked(16, 31)) {
        SetY(SnapOntoTile(FY, 31));
        FHeading = -FHeading;
        bounced = true;
      } else if ((c < 0 && Blocked(0, 24)) || (c > 0 && Blocked(31, 24))) {
        if (c < 0)
          SetX(FX / 16 * 16 + 16);
        else
          SetX((FX + 31) / 16 * 16 - 31);
        // Mirrors the horizontal part and keeps the angle between -pi and pi: 0.5 becomes about
        // 2.64, and -0.5 becomes about -2.64.
        FHeading = FHeading >= 0 ? kPi - FHeading : -kPi - FHeading;
        bounced = true;
      }
      // The tenth bounce ends the flight. The fall keeps the sideways speed of the heading just
      // turned.
      if (bounced && ++FBounces >= 10) {
        FStep = msFall;
        FAirX = std::cos(FHeading) * 4;
        FSpeedY = 0;
      }
      break;
    }
    case msFall:
      if (FallStep()) {
        FStep = msRest;
        FCounter = 30;
        FAirX = 0;
        SetEntry(kmWalk);
      }
      break;
    case msSink:
      // 4. Down into the floor, out again under the hero, and a jump.
      AddY(1);
      // Y grows by as much as the visible height shrinks, so the lower edge of the picture stays
      // at the floor line and the mini seems to sink into it.
      if (FVisibleH > 0) --FVisibleH;
      if (FY >= cam.Bottom + 90) {
        const int x = hero ? hero->FX : FX;
        // Keeps it 16 px inside the view on both sides; the 32 is its own width.
        SetX(std::clamp(x, cam.Left + 16, cam.Right - 16 - 32));
        FStep = msEmerge;
      }
      break;
    case msEmerge:
      AddY(-1);
      // The reverse of sinking: from 32 px above the bottom of the view, each pixel of rise shows
      // one more row.
      if (FY < cam.Bottom - 32 && FVisibleH < kMiniSize) ++FVisibleH;
      // It jumps once its lowest row is clear of the floor. The second test keeps a spot below the
      // view, where there may be no tile, from counting as clear.
      if (!Blocked(16, 31) && FY < cam.Bottom) {
        FVisibleH = kMiniSize;
        FSpeedY = -16;
        FDir = hero && hero->FX < FX ? 1 : 0;
        FAirX = FDir == 1 ? -1.5 : 1.5;
        FStep = msFall;
      }
      break;
    case msRest:
      if (--FCounter <= 0) FStep = msHome;
      break;
    case msHome: GoHome(); break;
    case msIn:
      AddX(0.5);
      if (FX >= FStartX) {
        // Its removal is what the boss waits for in MinisLeft. Nothing may touch the mini after
        // this call, hence the return.
        if (g.FEnemyAttacks) g.FEnemyAttacks->Remove(this);
        return;
      }
      break;
    default: break;
  }
}

void TKameMini::DrawPicture() const {
  int srcX = 0, srcY = 0;
  const int frame = FAnimIndex >= 0 && FAnimIndex < kAnimEntries ? FAnimFrames[static_cast<size_t>(FAnimIndex)] : -1;
  // Nothing is drawn when it is wholly in the floor or the entry has no cell.
  if (FVisibleH <= 0 || !CellSource(frame, srcX, srcY)) return;
  const TCamera& cam = *FGame->FCamera;
  FGame->DrawBitmap(FBitmap, FX - cam.X, FY - cam.Y, srcX, srcY, kMiniSize, FVisibleH, FDir, kDrawTransparent,
                    kUpright);
}

void TKameMini::Draw(uint8_t visible) {
  if (FFlashTimer > 0) {
    --FFlashTimer;
    // After a hit it is hidden for four ticks out of eight. Leaving here also skips StepAnim, so
    // the animation stands still in those ticks.
    if ((FFlashTimer % 8) / 4 == 1) return;
  }
  if (FOut && visible) DrawPicture();
  // Runs for a mini inside the shell as well, so the picture the boss draws for it keeps walking.
  StepAnim();
}

void TKameMini::Die() {
  TGame& g = *FGame;
  g.AddEffect(new TSinglePyoon(&g, FX, FY, 0));
  // The effect and the item take their place from the mini, so both come before it is removed from
  // the list.
  DropItem();
  if (g.FEnemyAttacks) g.FEnemyAttacks->Remove(this);
}

}  // namespace vqx
