// The rendo stage's boss and his attacks.
#include "bosses/rendo/rendoman.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
#include "stage/weapons/shield_wheel.h"

namespace vqx {

namespace {

// Angles come in two forms here: MoveByAngle takes degrees with up positive (50 climbs to the
// right), while the pounce heading is in radians with y down, and only that one needs this factor.
constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kMove = 7.0;  // px a tick of his flights, leaps, rolls and pounces
constexpr int kIntroWait = 60;
constexpr int kCellWidth = 64;

// The box of a frame, relative to the cell; none for frames without one.
TRect FrameBox(int frame) {
  // Boxes are left, top, right, bottom for facing 0; UpdateBoxes mirrors them for facing 1. The
  // negative loop marks in the table also fall to the default and give no box.
  switch (frame) {
    case 0: return {13, 13, 35, 44};
    case 1: return {15, 23, 37, 47};
    case 2: return {6, 21, 28, 47};
    case 3: return {7, 23, 33, 47};
    case 4: return {14, 21, 32, 47};
    case 5: case 6: case 7: case 8: case 9: return {6, 21, 28, 47};
    case 11: case 12: case 13: case 14: return {7, 20, 27, 47};
    case 15: case 16: return {9, 18, 31, 47};
    case 17: case 18: case 19: return {19, 15, 51, 44};
    case 20: case 26: case 27: return {8, 18, 58, 43};
    case 21: case 22: return {8, 13, 42, 47};
    case 25: case 28: case 29: return {10, 13, 55, 45};
    default: return {};
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TRendoMan

TRendoMan::TRendoMan(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TBoss(game, x, y, dir, hero, "rendoman", bnRendo) {
  struct Entry {
    int Kind, Damage;
  };
  static constexpr Entry kDamage[] = {{wkCracker, 60},  {wkCrackerMini, 40}, {wkStrike, 10},     {wkStrikeMini, 10},
                                      {wkScrapShield, 10}, {wkFlameWheel, 40}, {wkClaw, 10},       {wkNoise1, 10},
                                      {wkNoise2, 20},   {wkBubbleWrap, 0},   {wkBubbleBomb, 0},  {wkCoil1, 10},
                                      {wkCoil2, 10},    {wkFist, 20}};
  for (const Entry& e : kDamage) FDamageTable[static_cast<size_t>(e.Kind)] = e.Damage;
  // The third argument is the first entry a string fills. A negative value -n sends him to entry
  // n-1, so -7 ends the crouch in eAir (6) and -60 loops the climb at 59. A changed start
  // therefore needs its jump value and the TEntry numbers changed with it.
  ClearAnim();
  SetAnim("0,19,18,17,-1", "4,4,4,4,0", eSpin);
  SetAnim("0,4,1,4", "0,4,4,0", eAir);
  SetAnim("15,16,15", "4,4,0", eGrip);
  SetAnim("0,17,18,19,-21", "4,4,4,4,0", eRoll);
  SetAnim("4,3,2,9,8,7,6,5,6,2,3,4", "60,5,5,5,5,5,5,5,5,30,7,0", eFlourish);
  SetAnim("4,-7", "4,0", eCrouch);
  SetAnim("4,3,14,13,12,11,1,4", "20,2,2,2,2,10,2,0", eClaw);
  SetAnim("15,21,22,-60", "2,2,2,0", eClimb);
  SetAnim("20,26,27,-65", "2,2,2,0", eFlatPounce);
  SetAnim("25,28,29,-70", "2,2,2,0", eSteepPounce, "rendoman");
  FSparkY = 16;
  FState = rsIntro;
  FDir = 0;
  const TCamera& cam = *game->FCamera;
  // One cell width left of the view, so he starts just out of sight; the Y centres his 48 px cell
  // in a 224 px high view.
  SetX(cam.Left - 64);
  SetY(cam.Top + (224 - 48) / 2);
}

void TRendoMan::SetEntry(int entry) {
  // The tick restarts with the entry, so that it runs its full duration. The boxes are not
  // touched: a caller that wants them to fit the new frame calls UpdateBoxes afterwards.
  FAnimIndex = entry;
  FAnimTick = 0;
}

bool TRendoMan::LastTick() const {
  // Entries with duration 0 don't match here, and the range check keeps a stray index out of the
  // table.
  return FAnimIndex >= 0 && FAnimIndex < kAnimEntries &&
         FAnimTick + 1 == FAnimDurations[static_cast<size_t>(FAnimIndex)];
}

void TRendoMan::FallStep() {
  // FSpeedY is in quarter pixels, so the cap of 28 is 7 px a tick. From the jump's -22 he climbs
  // (22 + 21 + ... + 1) / 4 = 63.25 px and is back at his starting height after 45 steps.
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
}

void TRendoMan::UpdateBoxes() {
  const int frame = FAnimIndex >= 0 && FAnimIndex < kAnimEntries ? FAnimFrames[static_cast<size_t>(FAnimIndex)] : -1;
  TRect box = FrameBox(frame);
  FSparkX = 8;
  if (FDir == 1) {
    if (RectIsSet(box)) MirrorBoxX(box, kCellWidth);
    FSparkX = 24;
  }
  // FState decides what a shot meets: in rsJump the box takes damage, in rsWall the same box
  // guards instead. The intro leaves the boxes as they were. Set FState before calling this, or
  // the boxes follow the old state.
  switch (FState) {
    case rsJump:
      FTouchBox = FDamageBox = box;
      FGuardBox = TRect{};
      break;
    case rsWall:
      FTouchBox = FGuardBox = box;
      FDamageBox = TRect{};
      break;
    default:
      break;
  }
}

// The body sits off the middle of the 64 px cell, so mirroring alone would throw him sideways.
// Standing frame 4 spans 14-32, mirrored 32-50; the 23 px shift brings that to 9-27, close to
// where he stood.
void TRendoMan::Turn() {
  if (FDir == 1) {
    FDir = 0;
    AddX(23);
  } else {
    FDir = 1;
    AddX(-23);
  }
  UpdateBoxes();
}

void TRendoMan::FaceHero() {
  const TVoltaro* hero = FHero;
  if (!hero) return;
  // Both tests use the same point in the room, because Turn moves FX by 23. At FX 100 facing 0 he
  // turns for a hero left of 106; he is then at 77, and 77 + 29 is 106 again, so he doesn't flip
  // back and forth.
  if ((FDir == 0 && hero->FX < FX + 6) || (FDir == 1 && FX + 29 < hero->FX)) Turn();
}

void TRendoMan::JumpStart() {
  SetEntry(eCrouch);
  UpdateBoxes();
  FSpeedY = -22;
  const int heroX = FHero ? FHero->FX : FX;
  // 44 is about the number of ticks the jump lasts, so he comes down near the hero: 154 px ahead
  // at facing 0 gives (154 - 22) / 44 = 3 px a tick. The value has no sign; JumpAndClaw takes the
  // direction from FDir.
  FSpeed = FDir == 0 ? std::abs(heroX - FX - 22) / 44.0 : std::abs(FX + 8 - heroX) / 44.0;
  // Each short hop in a row makes another one less likely, and an aimed jump clears the count.
  if (Random(3) > FShortHops) {
    FSpeed = 24.0 / 44.0;
    ++FShortHops;
  } else {
    FShortHops = 0;
  }
}

void TRendoMan::Claw() {
  TGame& g = *FGame;
  PlayOnce(g, "claw");
  ++FClaws;
  g.AddEnemyAttack(new TRendoManClaw(&g, FDir == 0 ? FX + 14 : FX - 14, FY + 15, FDir, FHero));
}

void TRendoMan::Goo() {
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  // Five drops, 50 ticks apart, are all made now; each waits out its own delay at the top of the
  // view.
  for (int delay = 0; delay <= 200; delay += 50)
    g.AddEnemyAttack(new TBetoFall(&g, cam.Left + 16 + Random(192), cam.Top, 0, FHero, delay));
}

void TRendoMan::EnterWall() {
  // The state comes first because UpdateBoxes reads it: from here on he guards. FSpeed is cleared
  // as it later holds the pounce heading, and the claw and hit counts that brought him here start
  // over.
  FState = rsWall;
  SetEntry(eCrouch);
  UpdateBoxes();
  FSpeed = 0;
  FClaws = 0;
  FHits = 0;
  FShortHops = 0;
}

void TRendoMan::ShotArrived(TVAObj* shot) {
  if (FInvulTimer != 0) return;
  const uint8_t kind = shot->FWeaponKind;
  // Two hits send him to the wall, so 100 makes a single shot of these three kinds enough. The
  // count is read only when he stands or has finished a claw, so a jump under way is completed
  // first.
  FHits += kind == wkCracker || kind == wkCrackerMini || kind == wkFlameWheel ? 100 : 1;
}

void TRendoMan::Die() {
  TBoss::Die();
  if (TVoltaro* hero = FHero) {
    // He may die while the hero is stuck in goo or without control, so both are undone here.
    if (hero->FGooTimer >= 0) hero->ShakeOffGoo();
    hero->FControl = 1;
  }
}

void TRendoMan::Action() {
  switch (FState) {
    case rsIntro: Intro(); break;
    case rsJump: JumpAndClaw(); break;
    case rsWall: WallAndPounce(); break;
    default: break;
  }
}

void TRendoMan::Intro() {
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  TVoltaro* hero = FHero;
  ++FCounter;
  // 1. The hero stops and is put off the ground; the tune.
  if (FCounter == 1 && hero) {
    TakeHeroControl();  // a walking or sliding hero now stands
    if (hero->FState == hsStand) {
      hero->SetY(hero->FExactY + 6);
      hero->SetState(hsAir, 0);
    }
    hero->FSpeedY = 0;
    hero->FJetTimer = 0;
    hero->FSlideTimer = 0;
  }
  if (FCounter == kIntroWait) {
    g.FBGM->Play("boss1", kBgmLoop, kBgmNoAlt);
    g.FSE->Mute(kSeWeaponChannel);
  }
  // In the intro FSpeedX is the step number, 0 to 3, not a speed, and in the last step FSpeedY
  // counts the ticks of the fill. Both are given back their usual use when the fight starts.
  if (FCounter < kIntroWait) return;
  switch (FSpeedX) {
    case 0:
      // 2. Along the floor from the left.
      if (FAnimIndex >= eSpin && FAnimIndex <= eSpinLast) {
        MoveByAngle(340, kMove);
        // Tiles count only once he is inside the view, so nothing left of it stops his entrance.
        if (FX > cam.Left && g.IsTileBlocked(FX + 32, FY + 40)) {
          // His feet are 47 px down the cell, so this puts them on the tile's top: at FY 165 the
          // probe is at 205, the tile starts at 192, and FY becomes 145.
          SetY((FY + 40) / 16 * 16 - 47);
          PlayOnce(g, "etyakuti");
          SetEntry(eLand);
        }
      } else if (FAnimIndex == eStand) {
        if (++FAnimTick >= 4) {
          FSpeedX = 1;
          SetEntry(eSpin);
        }
      }
      break;
    case 1:
      // 3. Up to the right wall and a grip.
      if (FAnimIndex >= eSpin && FAnimIndex <= eSpinLast) {
        MoveByAngle(50, kMove);
        if (g.IsTileBlocked(FX + 47, FY + 24)) {
          // The mirrored grip frame ends 55 px into the cell, which is the 64 - 9 here, so his box
          // meets the wall's face: at FX 200 the tile starts at 240 and FX becomes 185.
          SetX((FX + 47) / 16 * 16 - 64 + 9);
          PlayOnce(g, "etyakuti");
          FDir = 1;
          SetEntry(eGrip);
        }
      } else if (FAnimIndex == eGripHeld) {
        if (++FAnimTick >= 4) {
          FSpeedX = 2;
          FDir = 0;
          SetEntry(eRoll);
        }
      }
      break;
    case 2:
      // 4. Out of the top of the view, then down at the right.
      if (FAnimIndex >= eRoll && FAnimIndex <= eRollLast) {
        MoveByAngle(135, kMove);
        // He flies on until he is 192 px above the view, which gives a pause before he drops in at
        // the right.
        if (cam.Top > FY + 192) {
          SetX(cam.Right - 64 - 32);
          SetY(cam.Top);
          FDir = 1;
          SetEntry(eAir);
          FSpeedY = 0;
        }
      } else if (FAnimIndex == eAir) {
        FallStep();
        if (g.IsTileBlocked(FX + 32, FY + 47)) {
          SetY((FY + 47) / 16 * 16 - 47);
          FSpeedX = 3;
          PlayOnce(g, "etyakuti");
          FSpeedY = 0;
          SetEntry(eLand);
          FBarShown = 1;
        }
      }
      break;
    default:
      // 5. The flourish and the fill.
      if (FAnimIndex == eStand) {
        SetEntry(eFlourish);
      } else if (FAnimIndex == eFill) {
        ++FSpeedY;
        if (FSpeedY == 1) g.FSE->Play("hprecover", kSeLoop, kSeScreenChannel, kSeNoForce);
        // FillGauge is reached only on every fourth tick, and its true answer ends the intro.
        if (FSpeedY > 1 && FSpeedY % 4 == 0 && FillGauge(10)) {
          if (hero) hero->FControl = 1;
          g.FSE->Unmute(kSeWeaponChannel);
          g.FSE->Stop(kSeScreenChannel);
          // The state is switched before JumpStart so that its UpdateBoxes already gives him the
          // fighting boxes.
          FState = rsJump;
          FSpeedX = 0;
          FCounter = 0;
          JumpStart();
        }
      }
      break;
  }
}

void TRendoMan::JumpAndClaw() {
  TGame& g = *FGame;
  const TVoltaro* hero = FHero;
  switch (FAnimIndex) {
    case eAir:
      // 1. The jump, stopped by the walls.
      AddX(FDir == 0 ? FSpeed : -FSpeed);
      // The probe point is set back to the wall's near face, so he slides down along it: at FX 150
      // the probe is at 186, the tile starts at 176, and FX becomes 140.
      if (FDir == 0 && g.IsTileBlocked(FX + 36, FY + 24))
        SetX((FX + 36) / 16 * 16 - 36);
      else if (FDir == 1 && g.IsTileBlocked(FX + 27, FY + 24))
        SetX((FX + 27) / 16 * 16 + 16 - 27);
      FallStep();
      // The probe is 3 px above his feet, so the floor he stands on doesn't count as a landing
      // when he takes off.
      if (g.IsTileBlocked(FX + 32, FY + 44)) {
        PlayOnce(g, "etyakuti");
        SetY((FY + 44) / 16 * 16 - 47);
        SetEntry(eLand);
        UpdateBoxes();
        FSpeedY = 0;
      }
      break;
    case eStand:
      // 2. A jump at the hero, or a claw when he is close ahead.
      if (++FCounter > 4) {
        FaceHero();
        if (FHits >= 2) {
          EnterWall();
        } else {
          JumpStart();
          FCounter = 0;
          // After FaceHero the hero is ahead of him, so at FX 100 and facing 0 this picks a hero
          // at 106 to 147. The claw entry replaces the crouch JumpStart has just set; a jump after
          // the claw gets its speeds from a new JumpStart.
          if (hero && ((FDir == 0 && hero->FX + 16 < FX + 64) || (FDir == 1 && hero->FX + 16 > FX))) {
            SetEntry(eClaw);
            UpdateBoxes();
          }
        }
      }
      break;
    case eClawStrike:
      // 3.
      if (LastTick()) Claw();
      break;
    case eClawEnd:
      // 4.
      if (++FCounter > 5) {
        FaceHero();
        if (FClaws >= 4 || FHits >= 2) {
          EnterWall();
        } else {
          JumpStart();
          FCounter = 0;
        }
      }
      break;
    default:
      break;
  }
}

double TRendoMan::AimHeading() const {
  const TVoltaro* hero = FHero;
  // Without a hero the target is his own reference point, which the next line turns into a nearly
  // vertical pounce.
  const int hx = hero ? hero->FX : FX + 16, hy = hero ? hero->FY : FY + 16;
  if (FX + 16 == hx) return (FDir == 0 ? 85 : 95) * kDeg;
  const double h = std::atan2(static_cast<double>(hy - FY - 16), static_cast<double>(hx - FX - 16));
  // The clamp keeps the pounce downward and ahead of him. At facing 0, a hero 100 px right and 100
  // px below gives 45 degrees, which stays; 200 right and 50 below gives 14, raised to 25.
  return FDir == 0 ? std::clamp(h, 25 * kDeg, 85 * kDeg) : std::clamp(h, 95 * kDeg, 155 * kDeg);
}

void TRendoMan::WallAndPounce() {
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  const int entry = FAnimIndex;
  if (entry == eAir) {
    // 1. The leap back to the wall behind him.
    if (FDir == 0) {
      MoveByAngle(150, kMove);
      if (g.IsTileBlocked(FX + 13, FY + 24)) {
        PlayOnce(g, "etyakuti");
        // The grip frame's box starts 9 px into the cell, so + 7 lays it against the tile's right
        // edge: at FX 5 the tile starts at 16, FX becomes 23 and the box starts at 32.
        SetX((FX + 13) / 16 * 16 + 7);
        SetEntry(eGrip);
      }
    } else {
      MoveByAngle(30, kMove);
      if (g.IsTileBlocked(FX + 50, FY + 24)) {
        PlayOnce(g, "etyakuti");
        SetX((FX + 50) / 16 * 16 - 54);
        SetEntry(eGrip);
      }
    }
  } else if (entry == eGripHeld) {
    // 2.
    if (++FCounter > 4) {
      FCounter = 0;
      SetEntry(eRoll);
      // He rolls away from his facing, so he must turn to leave this wall: from the left wall he
      // goes from facing 0 to 1 and rolls up to the right.
      Turn();
    }
  } else if (entry >= eRoll && entry <= eRollLast) {
    // 3. Rolling up and across to the other wall.
    bool hit = false;
    if (FDir == 0) {
      MoveByAngle(150, kMove);
      if ((hit = g.IsTileBlocked(FX + 13, FY + 24))) SetX((FX + 13) / 16 * 16 + 8);
    } else {
      MoveByAngle(30, kMove);
      if ((hit = g.IsTileBlocked(FX + 50, FY + 24))) SetX((FX + 50) / 16 * 16 - 55);
    }
    if (hit) {
      PlayOnce(g, "etyakuti");
      SetEntry(eClimb);
    }
  } else if (entry >= eClimb && entry <= eClimbLast) {
    // 4-5. On the wall: the goo, the move to the top of the other side, the pounce.
    if (FCounter < 120) {
      // FCounter is the script of this part: goo at 60, the change of side at 120, 121 held while
      // he comes down, the aim at 176 and the attack at 182.
      ++FCounter;
      if (FCounter == 60) Goo();
    } else if (FCounter == 120) {
      if (FDir == 0) {
        SetX(cam.Right - 64 - 7);
        FDir = 1;
      } else {
        SetX(cam.Left + 7);
        FDir = 0;
      }
      SetY(cam.Top);
      ++FCounter;
    } else if (FCounter == 121) {
      // Down out of the foliage (a cell outside the map counts as empty).
      if (g.FrontChip((FX + 32) / 16, FY / 16) != 65535)
        AddY(1);
      else
        ++FCounter;
    } else {
      ++FCounter;
      // The heading is fixed six ticks before the pounce and not corrected later, so a hero who
      // moves in that time can get out of its path.
      if (FCounter == 176) FSpeed = AimHeading();
      if (FCounter >= 182) {
        FCounter = 0;
        if (Random(100) < 20) {
          // One way down is a plain drop: eSpin falls straight from where he is, with FSpeedY
          // cleared so that it starts from rest.
          SetEntry(eSpin);
          FSpeedY = 0;
          UpdateBoxes();
        } else {
          PlayOnce(g, "pounce");
          const double limit = (FDir == 0 ? 55 : 125) * kDeg;
          SetEntry(FSpeed <= limit ? eFlatPounce : eSteepPounce);
          UpdateBoxes();
        }
      }
    }
  } else if (entry >= eFlatPounce && entry <= ePounceLast) {
    // 6. The pounce.
    AddX(std::cos(FSpeed) * kMove);
    AddY(std::sin(FSpeed) * kMove);
    if (g.IsTileBlocked(FX + 32, FY + 44)) {
      // Entry 1, not eSpin, because eSpin would start the drop at once. Entries 1 to 3 play first,
      // the end of 3 moves him 12 px forward, and the loop back to 0 then lets him fall to the
      // floor and land.
      SetEntry(1);
      FAnimLoops = 0;
      UpdateBoxes();
      FSpeedY = 0;
    }
  } else if (entry == eSpin) {
    // 7. Dropping straight down.
    FAnimTick = 0;
    FallStep();
    if (g.IsTileBlocked(FX + 32, FY + 44)) {
      PlayOnce(g, "etyakuti");
      SetY((FY + 44) / 16 * 16 - 47);
      SetEntry(eLand);
      UpdateBoxes();
      FSpeedY = 0;
      FCounter = 0;
    }
  } else if (entry == eSpinLast) {
    if (LastTick()) AddX(FDir == 0 ? 12 : -12);
  } else if (entry == eStand) {
    // 8.
    if (++FCounter > 4) {
      // Set before JumpStart, whose UpdateBoxes then makes him open to damage again.
      FState = rsJump;
      JumpStart();
      FCounter = 0;
      FaceHero();
    }
  }
}

// ---------------------------------------------------------------------------------------
// The claw

TRendoManClaw::TRendoManClaw(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FWidth = 64;
  FHeight = 32;
  FBitmap = game->FBitmaps->Find("rendoman_claw");
  FPower = 2;
  FTouchBox = FGuardBox = TRect{4, 2, 52, 28};
  SetAnim("0,1,2,3,4", "2,2,2,2,2");
}

void TRendoManClaw::OnAnimFrame(int, int) {
  // Only the left edge moves, so the box narrows as the swipe goes on: after four frame changes it
  // runs from 36 to 52 instead of 4 to 52.
  FTouchBox.Left += 8;
  FGuardBox.Left += 8;
}

bool TRendoManClaw::IsGone() { return AnimHolds(); }

bool TRendoManClaw::HitByShot(TVAObj* shot) {
  if (!RectIsSet(shot->FTouchBox) || !BoxesMeet(*shot, shot->FTouchBox, *this, FGuardBox)) return false;
  // ShotGuarded reports through FConverted, since it returns nothing. Other shots than the
  // buster's leave it false, and the answer is then the same as for a miss.
  FConverted = false;
  ShotGuarded(shot);
  return FConverted;
}

void TRendoManClaw::ShotGuarded(TVAObj* shot) {
  if (shot->FWeaponKind != wkBuster) return;
  TGame& g = *FGame;
  // The shot's place and facing are read before it is removed below; the copy flies the opposite
  // way.
  g.AddEnemyAttack(new TRendoBuster(&g, shot->FX, shot->FY, shot->FDir == 0 ? 1 : 0, FHero));
  g.FSE->Play("atreflect", kSeOnce, kSeWeaponChannel, kSeForce);
  g.FHeroAttacks->Remove(shot);
  FConverted = true;
}

TRendoBuster::TRendoBuster(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("buster");
  FPower = 1;
  FTouchBox = TRect{12, 13, 19, 18};
  SetAnim("11", "0");
}

void TRendoBuster::Action() { AddX(FDir == 0 ? 4 : -4); }

// ---------------------------------------------------------------------------------------
// The goo

TBetoFall::TBetoFall(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int delay)
    : TEAObj(game, x, y, dir, hero), FDelay(delay) {
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("rendoman_beto");
  FPower = 0;
  // Only the falling drop carries the goo hit; landing clears it, and the puddle holds the hero
  // through HeroTouched instead.
  FHitKind = hkGoo;
  FTouchBox = TRect{7, 8, 24, 23};
  SetAnim("0,3,6,7,8", "0,5,5,5,0", eDrop);
}

void TBetoFall::Break() {
  TGame& g = *FGame;
  // The pieces take their place from this drop, so they are added before it is removed. Callers do
  // nothing more with the drop after this.
  g.AddEnemyAttack(new TBetoBroken(&g, FX, FY + 4, 0, FHero));
  g.FEnemyAttacks->Remove(this);
}

void TBetoFall::Action() {
  TGame& g = *FGame;
  // 1. The delay, then the drop.
  if (FCounter <= FDelay) {
    if (FCounter == FDelay) g.FSE->Play("fall", kSeOnce, kSeEffectChannel, kSeForce);
    ++FCounter;
    return;
  }
  if (FAnimIndex == eDrop) {
    AddY(FSpeedY / 4.0);
    // Quarter pixels again, so the drop falls at 5 px a tick at most.
    if (FSpeedY < 20) ++FSpeedY;
    if (g.IsTileBlocked(FX + 16, FY + 20)) {
      PlayOnce(g, "mucus");
      SetY((FY + 20) / 16 * 16 - 24);
      FHitKind = 0;
      FTouchBox = FDamageBox = TRect{6, 21, 25, 24};
      FAnimIndex = eSplash;
      FAnimTick = 0;
    }
    return;
  }
  if (FAnimIndex != ePuddle) return;
  // 2. The puddle.
  ++FCounter;
  TVoltaro* hero = FHero;
  if (FHolding == 1) {
    // Each key pressed in a tick takes 7 more counts off the hold. With a delay of 100, an empty
    // puddle breaks at count 160 and one holding the hero at 460 if he does nothing.
    for (int slot = 0; slot <= 5; ++slot)
      if (g.KeyPressed(slot)) FCounter += 7;
    if (FCounter >= FDelay + 360 || (hero && hero->FKnockTimer > 0)) {
      if (hero) hero->FControl = 1;
      Break();
    }
  } else if (FCounter >= FDelay + 60) {
    Break();
  }
}

void TBetoFall::HeroTouched() {
  TGame& g = *FGame;
  if (FAnimIndex == eDrop) {
    g.FEnemyAttacks->Remove(this);  // its goo is on the hero now
    return;
  }
  TVoltaro* hero = FHero;
  // A hero without control is passed over, so a puddle doesn't take him again while he is held,
  // and one in the air isn't caught.
  if (!hero || hero->FControl == 0 || hero->FState == hsAir) return;
  hero->FControl = 0;
  hero->FCharge = 0;
  g.FSE->Stop(kSeWeaponChannel);
  hero->SetState(hsStand, 0);
  hero->FShootTimer = 0;
  FHolding = 1;
}

bool TBetoFall::HitByShot(TVAObj* shot) {
  if (FAnimIndex == eDrop || shot->FWeaponKind != wkFlameWheel ||
      !BoxesMeet(*shot, shot->FTouchBox, *this, FDamageBox))
    return false;
  TGame& g = *FGame;
  g.AddEffect(new TKemuri(&g, FX + 4, FY + 8, 0));
  g.AddEffect(new TKemuri(&g, FX + 20, FY + 8, 0));
  if (auto* wheel = dynamic_cast<TCindrelWheel*>(shot)) wheel->Scatter();
  // The hero gets control back here because the puddle goes without passing through the release in
  // Action.
  if (FHolding == 1)
    if (TVoltaro* hero = FHero) hero->FControl = 1;
  g.FEnemyAttacks->Remove(this);
  return true;
}

TBetoBroken::TBetoBroken(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("rendoman_beto");
  FSpeedY = -10;
}

void TBetoBroken::Action() {
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
  ++FCounter;
}

void TBetoBroken::Draw(uint8_t) {
  const TCamera& cam = *FGame->FCamera;
  const double c = FCounter;
  // FCounter spreads the pieces at -0.4, 0.1 and 0.6 px a tick: at 20 they are 8 px left, 2 px
  // right and 12 px right of FX, the middle one 4 px lower. All three share one fall.
  for (int i = 0; i < 3; ++i)
    FGame->DrawBitmap(FBitmap, FX + Trunc(c / 2 * (i - 1) + c / 10) - cam.X, FY + 4 * (i % 2) - cam.Y, 32 * i, 32, 32,
                      32, kNoMirror, kDrawTransparent, kUpright);
}

}  // namespace vqx
