// The castle's haunted van and its shots.
#include "enemies/duskel/van.h"

#include <cstdlib>

#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "engine/stagemap.h"
#include "stage/effect.h"
#include "stage/hero.h"

namespace vqx {

namespace {

// Mode 0: the settled count, the palette change, the first bounce.
constexpr int kSettled = 10;
// The counts run on from kSettled (10), so the palette change comes 30 ticks after the van settles
// and the first bounce 60 ticks after.
constexpr int kArriveFlash = 40;
constexpr int kArriveBounce = 70;
// Mode 1: the turn and the opening on the closed entry, the choice on the open one.
constexpr int kTurn = 30;
// FCounter stands still while the opening entries play, then runs on from 60, so the choice falls
// on the 40th tick of the open entry.
constexpr int kOpen = 60;
constexpr int kChoose = 100;
// Mode 4's counts.
constexpr int kWreckFall = 180;
constexpr int kWreckMove = 211;
constexpr int kRamBlink = 241;
constexpr int kWallBreak = 301;
constexpr int kFleeEnd = 270;
constexpr int kFleeFall = 271;
constexpr int kFleeBlink = 301;
constexpr int kFloorBreak = 331;

// A value's position is its entry number. A negative value -n jumps to entry n - 1: the -11 at
// entry 17 goes back to 10, the -1 at entry 35 to 0.
constexpr std::string_view kVanFrames =
    "0,1,2,3,4,7,0,0,0,0,"        // 0-9
    "7,8,9,10,11,12,13,-11,7,0,"  // 10-19
    "14,15,14,15,14,15,7,0,0,0,"  // 20-29
    "4,3,2,1,0,-1,0,0,0,0,"       // 30-39
    "7,4,3,2,1,0";                // 40-45
// One duration for each entry of kVanFrames, so the two lists must stay aligned. A 0 on a frame
// holds it until the code sets another entry. The firing entries 21, 23 and 25 start 17 ticks
// apart (15 + 2).
constexpr std::string_view kVanDurations =
    "0,7,7,20,7,0,0,0,0,0,"
    "6,6,6,6,6,6,6,0,0,0,"
    "30,15,2,15,2,30,0,0,0,0,"
    "7,20,7,7,60,0,0,0,0,0,"
    "30,7,20,7,7,0";

void Backward(TGame& g, const char* key) {
  g.StartPaletteChange(key);
  g.PaletteChangeBackward();
}

}  // namespace

TVan::TVan(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "van") {
  TGame& g = *game;
  FEyeHP = FHP;
  ClearAnim();
  SetAnim(kVanFrames, kVanDurations, 0, "van");
  const TCamera& cam = *g.FCamera;
  SetX(cam.Left + 128);
  // Its lowest 16 px start inside the view, the rest above it.
  SetY(cam.Top - FHeight + 16);
  // CheckSpawn is empty, so the van has to switch itself on.
  FActive = 1;
  FSpawnState = 0;
  auto* a = new TTransparentRect(&g, 0, 0, hero);
  a->FGuardBox = {0, 0, 59, 36};
  auto* b = new TTransparentRect(&g, 0, 0, hero);
  b->FGuardBox = {0, 0, 32, 72};
  // The shields act from the enemy attack list; the van keeps references to move them along and to
  // take them out again in Die.
  g.AddEnemyAttack(a);
  g.AddEnemyAttack(b);
  FShieldA = a;
  FShieldB = b;
  SetBoxes();
}

int TVan::Frame() const {
  return FAnimIndex >= 0 && FAnimIndex < kAnimEntries ? FAnimFrames[static_cast<size_t>(FAnimIndex)] : -1;
}

// Resetting the tick matters: Action rebuilds the boxes and Volley fires on tick 0 of an entry.
void TVan::SetEntry(int entry) {
  FAnimIndex = entry;
  FAnimTick = 0;
}

// True just before the animation leaves the entry. A held entry has duration 0, so this is not
// true for it.
bool TVan::LastTickOf(int entry) const {
  return FAnimIndex == entry && FAnimTick + 1 == FAnimDurations[static_cast<size_t>(entry)];
}

// Centre to centre, positive when the hero is to the right. Without a hero it is 0, which FaceHero
// takes as no reason to turn.
int TVan::HeroDistance() const {
  const TVoltaro* hero = FHero;
  return hero ? (hero->FX + hero->FWidth / 2) - (FX + FWidth / 2) : 0;
}

void TVan::SetBoxes() {
  const int f = Frame();
  // The top of the touch box rises as the van opens: 44 when closed, 32 and 20 on frames 1 and 2,
  // then 9.
  const int u = f == 0 ? 0 : f == 1 ? -12 : f == 2 ? -24 : -35;
  // This cancels the 5 px that FaceHero adds to X on a turn to the left, so the touch box stays
  // put in the world: 23 - 5 + 5 = 23.
  const int shift = FDir == 1 ? -5 : 0;
  FTouchBox = {23 + shift, 44 + u, 104 + shift, 107};
  FGuardBox = {23 + shift, 82, 104 + shift, 107};  // the bumper
  if (f == 0) {
    const int eyes = FDir == 1 ? -32 : 0;
    FDamageBox = {55 + eyes, 57, 104 + eyes, 70};
  } else if (f <= 3) {
    FDamageBox = FGuardBox;  // opening: nothing but reflection
  } else {
    const int open = FDir == 1 ? -4 : 0;
    FDamageBox = {47 + open, 50, 84 + open, 76};
  }
  FShieldAX = FDir == 1 ? 40 : 28;
  FShieldY = u + 45;
}

void TVan::PlaceShields() {
  const int f = Frame();
  if (TTransparentRect* a = FShieldA) {
    a->SetX(FX + FShieldAX);
    a->SetY(FY + FShieldY);
  }
  if (TTransparentRect* b = FShieldB) {
    // The second shield covers the van on frames 1 to 4 and is parked at the world's origin
    // otherwise.
    const bool opening = f >= 1 && f <= 4;
    b->SetX(opening ? FX + 45 : 0);
    b->SetY(opening ? FY + FShieldY : 0);
  }
}

// FSpeedY is in quarter pixels, so the fall tops out at 7 px a tick. Landing leaves FSpeedY as it
// was; the caller must zero it or set the next hop.
bool TVan::FallStep() {
  TGame& g = *FGame;
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
  if (!g.IsTileBlocked(FX + 64, FY + 108)) return false;
  // Puts the feet on the tile's top edge: with FY 695 the probe is at 803, which rounds down to
  // 800, so FY becomes 692.
  SetY((FY + 108) / 16 * 16 - 108);
  if (FMode <= mFloat) {
    PlayOnce(g, "eq", kSeEffectChannel);
    g.StartShake(20, 1, 0);
  }
  return true;
}

// The 5 px shift moves the van away from the hero, which widens the distance, so a turn can't flip
// straight back. At distance 0 it keeps its facing.
void TVan::FaceHero() {
  const int d = HeroDistance();
  if (FDir == 0 && d < 0) {
    AddX(5);
    FDir = 1;
  } else if (FDir == 1 && d > 0) {
    AddX(-5);
    FDir = 0;
  }
}

void TVan::SetHopSpeed() {
  // The big hop takes a little over 50 ticks on level floor, so distance / 52 carries the van to
  // about where the hero stood at take-off: 104 px gives 2 px a tick.
  const double v = FCounter <= 1 ? 0.7 : std::abs(HeroDistance()) / 52.0;
  FMoveSpeed = FDir == 1 ? -v : v;
}

// The order counts: FCounter 0 selects the small hop's speed, the closed entry must be set before
// SetBoxes reads the frame, and FaceHero must come before the boxes and the speed, which both
// depend on FDir.
void TVan::StartBounce() {
  FCounter = 0;
  SetEntry(eClosed);
  FaceHero();
  SetBoxes();
  FMode = mBounce;
  // Rising from 20 quarter pixels and losing one a tick, a small hop climbs about 52 px (210 / 4).
  FSpeedY = -20;
  SetHopSpeed();
  FAnimLoops = 0;
}

void TVan::Puff() {
  TGame& g = *FGame;
  PlayOnce(g, "explosion", kSeEffectChannel);
  const int dx = Random(48);
  const int dy = Random(64);
  g.AddEffect(new TSinglePyoon(&g, FX + 32 + dx, FY + 32 + dy, 0));
}

// n must be 0 to 2, the size of kRight. The left angles 190, 180 and 170 mirror 350, 0 and 10.
void TVan::FireVolleyShot(int n) {
  TGame& g = *FGame;
  PlayOnce(g, "generalea", kSeAnyChannel);
  static constexpr int kRight[3] = {350, 0, 10};
  if (FDir == 1)
    g.AddEnemyAttack(new TVanAt(&g, FX + 41, FY + 61, 190 - 10 * n, FHero));
  else
    g.AddEnemyAttack(new TVanAt(&g, FX + 71, FY + 61, kRight[n], FHero));
}

void TVan::DropRandomShot() {
  TGame& g = *FGame;
  const int dx = Random(60);
  g.AddEnemyAttack(new TVanAtRandom(&g, FX + 28 + dx - (FDir == 1 ? 5 : 0), FY + 40, FHero));
}

void TVan::Action() {
  switch (FMode) {
    case mArrive:
      Arrive();
      break;
    case mBounce:
      Bounce();
      break;
    case mVolley:
      Volley();
      break;
    case mFloat:
      Float();
      break;
    case mDestroyed:
      Destroyed();
      return;
    default:
      return;
  }
  if (FMode > mFloat) return;  // destroyed in this tick's step
  // Boxes are rebuilt on an entry's first tick, so code that turns the van in the middle of an
  // entry calls SetBoxes itself.
  if (FAnimTick == 0) SetBoxes();
  PlaceShields();
}

void TVan::Arrive() {
  TGame& g = *FGame;
  // FCounter is 0 on the first drop, 1 after the rebound and kSettled after the second landing. A
  // landing counts once the van is below the view's top.
  if (FCounter < kSettled) {
    if (FallStep() && FY > g.FCamera->Top) {
      if (FCounter == 0) {
        FSpeedY = -20;
        FCounter = 1;
      } else {
        FSpeedY = 0;
        FCounter = kSettled;
      }
    } else if (FSpeedY >= 0 && g.IsTileBlocked(FX + 64, FY + 108)) {
      FSpeedY = 0;  // above the view's top: it waits on the floor there
    }
    return;
  }
  ++FCounter;
  if (FCounter == kArriveFlash) Backward(g, "van_eyes");
  if (FCounter == kArriveBounce) StartBounce();
}

void TVan::Bounce() {
  TGame& g = *FGame;
  AddX(FMoveSpeed);
  if (FDir == 0 && g.IsTileBlocked(FX + 104, FY + 74)) {
    SetX((FX + 104) / 16 * 16 - 104);
    FMoveSpeed = -FMoveSpeed;
  } else if (FDir == 1 && g.IsTileBlocked(FX + 23, FY + 74)) {
    // -7 is 16 - 23: it puts the left probe on the first pixel past the wall. A probe at 165 gives
    // FX 153, and 153 + 23 = 176.
    SetX((FX + 23) / 16 * 16 - 7);
    FMoveSpeed = 0;
  }
  if (FCounter <= 1) {
    if (FallStep()) {
      if (FCounter == 0) {
        FSpeedY = -20;
      } else {
        FaceHero();
        SetBoxes();
        FSpeedY = -26;
      }
      // The count must go up before SetHopSpeed, so that the second landing picks the speed by
      // distance for the big hop.
      ++FCounter;
      SetHopSpeed();
    }
    return;
  }
  if (FCounter == 2) {
    if (FallStep()) {
      FCounter = 3;
      FMoveSpeed = 0;
      FSpeedY = 0;
    }
    return;
  }
  if (FAnimIndex == eClosed) {
    ++FCounter;
    if (FCounter == kTurn) {
      FaceHero();
      SetBoxes();
    }
    if (FCounter == kOpen) SetEntry(eOpening);
  } else if (FAnimIndex == eOpen) {
    ++FCounter;
    if (FCounter == kChoose) {
      // Volley and Float both start from a count of 0; in Float it also means that the van is
      // still in the air.
      FCounter = 0;
      FAnimTick = 0;
      if (Random(2) == 0) {
        SetEntry(eVolley);
        FMode = mVolley;
      } else {
        SetEntry(eFloat);
        FMode = mFloat;
        FAnimLoops = 0;
      }
    }
  }
}

void TVan::Volley() {
  // Frame 15 leaves out entries 22 and 24, so (index - 21) / 2 gives shots 0, 1 and 2 on entries
  // 21, 23 and 25.
  if (FAnimTick == 0 && Frame() == 15 && FAnimIndex >= 21 && FAnimIndex <= 25) FireVolleyShot((FAnimIndex - 21) / 2);
  if (FAnimIndex == eVolleyEnd) {
    ++FCounter;
    if (FCounter > 29) {
      SetEntry(eClose);
      FCounter = 0;
    }
  }
  // The new bounce starts on the closing's last tick, before the jump entry that follows it.
  if (LastTickOf(eClosed2)) StartBounce();
}

void TVan::Float() {
  if (FCounter == 0) {
    if (FAnimIndex >= eFloat && FAnimIndex < eFloatEnd) {
      AddY(-0.3);
      if (FGame->FTick % 14 == 0) DropRandomShot();
      // One pass is seven entries of 6 ticks, so three passes take about 126 ticks, lifting the
      // van some 38 px and dropping about nine shots.
      if (FAnimIndex == eFloat && FAnimTick == 0 && FAnimLoops > 2) SetEntry(eFloatEnd);
    } else if (FAnimIndex == eFloatEnd) {
      // FSpeedY is still 0 from the big hop's landing, so the descent starts from rest.
      if (FallStep()) {
        FSpeedY = 0;
        FCounter = 1;
      }
    }
    return;
  }
  ++FCounter;
  if (FCounter == 30) SetEntry(eClose);
  if (LastTickOf(eClosed2)) StartBounce();
}

void TVan::TakeDamage(int damage) {
  TGame& g = *FGame;
  // The frame at the moment of the hit picks the pool; either one running out ends the fight.
  if (Frame() > 3) {
    FHP = HPAfterHeroHit(FHP, damage, g.FHeroDamage);
    Backward(g, "van_all");
  } else {
    FEyeHP = HPAfterHeroHit(FEyeHP, damage, g.FHeroDamage);
    Backward(g, "van_eyes");
  }
  if (FHP <= 0 || FEyeHP <= 0) Die();
}

// FActive stays set, so that Action can go on to play the wreck's end; Broken clears it. Nulling
// the references makes PlaceShields skip the removed shields.
void TVan::Die() {
  TGame& g = *FGame;
  FTouchBox = FDamageBox = FGuardBox = TRect{};
  if (TTransparentRect* a = FShieldA) g.FEnemyAttacks->Remove(a);
  if (TTransparentRect* b = FShieldB) g.FEnemyAttacks->Remove(b);
  FShieldA = nullptr;
  FShieldB = nullptr;
  FMode = mDestroyed;
  FSpeedX = FSpeedY = 0;
  FMoveSpeed = 0;
  FCounter = 0;
  FBodyDestroyed = FHP <= 0 ? 1 : 0;
}

void TVan::Destroyed() {
  TGame& g = *FGame;
  const uint32_t tick = g.FTick;
  int& c = FCounter;
  // 1.
  if (c < kWreckFall) {
    if (tick % 9 == 0) Puff();
    ++c;
    return;
  }
  // 2.
  if (c == kWreckFall) {
    if (tick % 9 == 0) Puff();
    if (FallStep()) {
      PlayOnce(g, "eq", kSeAnyChannel);
      g.StartShake(20, 1, 0);
      FSpeedX = FSpeedY = 0;
      ++c;
    }
    return;
  }
  if (FBodyDestroyed == 0) {
    // 3. The eyes gone: it rams the right wall.
    if (c < kWreckMove) {
      if (tick % 9 == 0) Puff();
      ++c;
      return;
    }
    if (c == kWreckMove) {
      FDir = 0;
      // It gains a quarter pixel a tick up to 5 px a tick. The count stays at kWreckMove until the
      // wall is reached, however far that is.
      if (FSpeedX < 20) ++FSpeedX;
      AddX(FSpeedX / 4.0);
      if (tick % 9 == 0) Puff();
      if (tick % 15 == 0) Backward(g, "van_eyes");
      if (g.IsTileBlocked(FX + 104, FY + 74)) {
        PlayOnce(g, "eq", kSeAnyChannel);
        g.StartShake(20, 1, 1);
        SetX((FX + 104) / 16 * 16 - 104);
        ++c;
      }
      return;
    }
    if (c < kRamBlink) {
      if (tick % 9 == 0) Puff();
    } else {
      if (tick % 18 == 0) Puff();
      FVisible = tick % 4 < 2 ? 1 : 0;
    }
    ++c;
    if (c == kWallBreak) BreakWall();
    return;
  }
  // 4. The body gone: it closes and flees left.
  if (c == kWreckFall + 1) {
    if (FAnimIndex < eWreck || FAnimIndex > eWreckShut) {
      const int f = Frame();
      // From frame 4 down, entry 45 - f shows the same frame f (frame 4 is entry 41, frame 0 entry
      // 45), so the closing picks up without a jump.
      SetEntry(f >= 7 ? eWreck : eWreckShut - std::max(f, 0));
    }
    if (FAnimIndex == eWreckShut) ++c;
    return;
  }
  if (c < kWreckMove) {
    if (tick % 9 == 0) Puff();
    ++c;
    if (c == kWreckMove) {
      FDir = FX > g.FCamera->Left + 24 ? 1 : 0;
      // The flight takes the 60 counts 211 to 270, so it ends at the view's left limit: from 300
      // px away it moves 5 px a tick.
      FMoveSpeed = (g.FCamera->Left - FX) / 60.0;
    }
    return;
  }
  if (c <= kFleeEnd) {
    AddX(FMoveSpeed);
    // Over the 60 ticks it climbs 60 px and sinks back 2 px five times, about 50 px net.
    AddY(-1);
    if (tick % 12 == 0) {
      Puff();
      AddY(2);
    }
    if (tick % 15 == 0) Backward(g, "van_eyes");
    ++c;
    return;
  }
  if (c == kFleeFall) {
    if (tick % 12 == 0) Puff();
    if (FallStep()) {
      PlayOnce(g, "eq", kSeAnyChannel);
      g.StartShake(20, 1, 0);
      FSpeedY = 0;
      ++c;
    }
    return;
  }
  if (c < kFleeBlink) {
    if (tick % 12 == 0) Puff();
  } else {
    if (tick % 18 == 0) Puff();
    FVisible = tick % 4 < 2 ? 1 : 0;
  }
  ++c;
  if (c == kFloorBreak) BreakFloor();
}

void TVan::Broken() {
  TGame& g = *FGame;
  FActive = 0;
  FSpawnState = 0;
  AddSinglePyoon(g, FX + (FWidth - 32) / 2, FY + (FHeight - 32) / 2);
  DropItem(-1, -1);
  PlayOnce(g, "d6s2", kSeAnyChannel);
}

void TVan::BreakWall() {
  TGame& g = *FGame;
  Broken();
  for (int row = kWallFirstRow; row <= kWallLastRow; ++row) {
    g.SetBackChip(kWallColumn, row, kNoChip);
    // Chip and attribute go together: clearing the chip alone would leave an unseen wall.
    g.SetTileAttr(kWallColumn, row, kAttrEmpty);
    // The burst starts 8 px up and left of its cell: column 191 is at 3056, row 50 at 800.
    AddSinglePyoon(g, 3048, 792 + 16 * (row - kWallFirstRow));
  }
}

void TVan::BreakFloor() {
  TGame& g = *FGame;
  Broken();
  for (int col = kFloorFirstColumn; col <= kFloorLastColumn; ++col) {
    const int i = col - kFloorFirstColumn;
    for (int row = kFloorFirstRow; row <= kFloorLastRow; ++row) {
      g.SetBackChip(col, row, kNoChip);
      g.SetTileAttr(col, row, kAttrEmpty);
    }
    AddSinglePyoon(g, 2840 + 16 * i, 856);
    AddSinglePyoon(g, 2840 + 16 * i, 872);
  }
}

void TVan::Draw(uint8_t visible) {
  if (FVisible == 0) return;
  TGame& g = *FGame;
  const int frame = Frame();
  // A wreck holds its animation, but while it closes after the body's destruction.
  const bool held = FMode == mDestroyed && !(FBodyDestroyed == 1 && FCounter > kWreckFall);
  if (held) {
    if (visible != 0) DrawCell(frame);
  } else {
    TEnemy::Draw(visible);
  }
  const bool floating = FMode == mFloat && FAnimIndex != eFloatEnd && FCounter == 0;
  const bool fleeing = FMode == mDestroyed && FBodyDestroyed == 1 && FCounter >= kWreckMove && FCounter <= kFleeEnd;
  if (visible == 0 || !(floating || fleeing) || !FBitmap) return;
  const TCamera& cam = *g.FCamera;
  // Four overlay cells, 5 ticks each, repeating every 20 ticks.
  const int sx = kOverlayX + FWidth * static_cast<int>((g.FTick % 20) / 5);
  g.DrawBitmap(FBitmap, FX - cam.X, FY - cam.Y, sx, kOverlayY, FWidth, FHeight, FDir, kDrawTransparent, kUpright);
}

// ---------------------------------------------------------------------------------------

TVanAt::TVanAt(TGame* game, int x, int y, int angle, TVoltaro* hero) : TGeneralEA(game, x, y, angle, 3.0, hero, 4) {
  FBitmap = game->FBitmaps->Find("van_at");
  FWidth = FHeight = 16;
  FTouchBox = {3, 4, 12, 11};
}

TVanAtRandom::TVanAtRandom(TGame* game, int x, int y, TVoltaro* hero) : TEAObj(game, x, y, 0, hero) {
  FBitmap = game->FBitmaps->Find("van_at");
  FWidth = FHeight = 16;
  FPower = 4;
  FShieldProof = 0;
  FTouchBox = {3, 4, 12, 11};
  SetAnim("0", "0");
}

void TVanAtRandom::Action() {
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
  // FKicked keeps this to one kick, as the speed reaches 14 again on the way down. The sideways
  // speed is 6 to 11 quarter pixels, so 1.5 to 2.75 px a tick.
  if (FKicked == 0 && FSpeedY >= 14) {
    FKicked = 1;
    const int speed = 6 + Random(6);
    FSpeedXQ = Random(2) == 0 ? -speed : speed;
    FSpeedY = -16;
  }
  if (FKicked != 0) AddX(FSpeedXQ / 4.0);
}

}  // namespace vqx
