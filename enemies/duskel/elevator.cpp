// The castle's lift and its breaking floor.
#include "enemies/duskel/elevator.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "enemies/duskel/zombies.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/palette.h"
#include "engine/sound.h"
#include "engine/stagemap.h"
#include "stage/hero.h"

namespace vqx {

namespace {

// In tiles of 16 pixels: the lift's 8 make its width of 128 and a ledge's 4 make 64, so these go
// together with the FWidth set in the constructors.
constexpr int kLiftTiles = 8, kLedgeTiles = 4;
constexpr int kMaskHeight = 112;
constexpr int kHighLift = 1120;  // the mask's width changes below this
constexpr int kReleaseCount = 60;

// Round half to even, as the camera limit is rounded.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// ---- The ledges ----

TEvAsiba::TEvAsiba(TGame* game, int x, int y, TVoltaro* hero) : TEAObj(game, x, y, 0, hero) {
  FBitmap = game->FBitmaps->Find("ev_asiba");
  FWidth = 64;
  FHeight = 16;
  FPower = 0;
  SetAnim("0", "0");
}

// FCounter is both trigger and clock: 0 waits, the lift's Wait sets 1, and that first tick clears
// the tiles before the piece has moved, while FX and FY still name them. The left ledge at 3840,
// 1760 clears columns 240 to 243 of row 110.
void TEvAsiba::Action() {
  if (FCounter == 0) return;
  TGame& g = *FGame;
  if (FCounter == 1) {
    const int col = FX / 16, row = FY / 16;
    for (int i = 0; i < kLedgeTiles; ++i) {
      g.SetBackChip(col + i, row, 65535);
      g.SetTileAttr(col + i, row, kAttrEmpty);
    }
  }
  ++FCounter;
  // FSpeedY counts quarter pixels and gains one a tick up to 28, so the fall levels off at 7
  // pixels a tick.
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
}

// Kept while it waits for the lift, so that the lift can always let it go.
bool TEvAsiba::IsGone() { return FCounter != 0 && TEAObj::IsGone(); }

// ---- The lift ----

TEvDuskel::TEvDuskel(TGame* game, int x, int y, TVoltaro* hero) : TEnemy(game, x, y, 0, hero) {
  TGame& g = *game;
  FBitmap = g.FBitmaps->Find("ev_duskel");
  FWidth = 128;
  FHeight = 32;
  FSolidBox = {0, 0, 127, 31};
  // Entry 0 is the lift at rest; entries 1 and 2 alternate, since the -2 in entry 3 jumps back to
  // entry 1. Wait and Rise choose between the two by setting FAnimIndex.
  SetAnim("0,1,2,-2", "0,5,5,0");
  FActive = 1;
  FSpawnState = 0;
  auto* left = new TEvAsiba(&g, kLeftLedgeX, kLedgeY, hero);
  auto* right = new TEvAsiba(&g, kRightLedgeX, kLedgeY, hero);
  g.AddEnemyAttack(left);
  g.AddEnemyAttack(right);
  FLedges[0] = left;
  FLedges[1] = right;
}

TZombie* TEvDuskel::FindIdleZombie() const {
  for (TZombie* z : FGame->FEnemies->OfType<TZombie>())
    if (z->FActive == 0) return z;
  return nullptr;
}

bool TEvDuskel::AnyZombieActive() const {
  for (TZombie* z : FGame->FEnemies->OfType<TZombie>())
    if (z->FActive != 0) return true;
  return false;
}

// Zombies are reused, not created here, so a wave cannot have more of them than the enemy list
// holds. On false nothing has changed, and the caller may try again on a later tick.
bool TEvDuskel::DoorSpawn(int door, int height) {
  TZombie* z = FindIdleZombie();
  if (!z) return false;
  z->Respawn();
  z->FSpawnY = height;
  z->SetMode("elevator", door);
  return true;
}

// Works on the row the lift is in at the moment of the call. Rise makes it solid at a stop and
// Release empties the same row, which holds because the lift does not move while stopped.
void TEvDuskel::SetRowAttr(uint8_t attr) {
  const int col = FX / 16, row = FY / 16;
  for (int i = 0; i < kLiftTiles; ++i) FGame->SetTileAttr(col + i, row, attr);
}

void TEvDuskel::Action() {
  switch (FPhase) {
    case lpWaiting:
      Wait();
      break;
    case lpRising:
      Rise();
      break;
    case lpStopped:
      Stopped();
      break;
    default:
      break;
  }
}

void TEvDuskel::Wait() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  // 1.
  if (g.FUpperLevel < 16) ++g.FUpperLevel;
  if (!hero) return;
  // 2.
  if (FCounter == 0) {
    if (hero->FX > FX + 32) {
      FCounter = 1;
      hero->StopActions();
      hero->SetX(FX + 32);
    }
    return;
  }
  // 3. The hero pinned; the quake, the ledges, the start.
  hero->SetX(FX + 32);
  ++FCounter;
  if (FCounter == kQuake) {
    g.StartShake(120, 1, 0);
    g.FSE->Play("eq", kSeOnce, kSeAnyChannel, kSeForce);
    // A second step in this tick, from 60 to 61, so 120 and 180 come one tick sooner; the equality
    // tests below still meet both.
    ++FCounter;
  }
  if (FCounter == kLedgesFall)
    for (TRef<TEvAsiba>& l : FLedges)
      if (TEvAsiba* a = l) a->FCounter = 1;
  if (FCounter == kHold) {
    FCounter = 0;
    FPhase = lpRising;
    FAnimIndex = 1;
    FAnimTick = 0;
    hero->FControl = 1;
    // FLiftY is the camera's top limit with its fraction, not the lift's own Y; Rise needs it
    // because the limit is set in whole pixels.
    FLiftY = g.FCamera->Top;
    SetRowAttr(kAttrEmpty);
  }
}

void TEvDuskel::Rise() {
  TGame& g = *FGame;
  TCamera& cam = *g.FCamera;
  const int target = kFirstStop - kStopStep * FFloor;
  // 1.
  if (g.FTick % 8 == 0) g.StartShake(8, 1, 0);
  // 2.
  if (cam.Top <= target) {
    cam.SetTop(target);
    cam.SetBottom(target + kStopStep);
    FPhase = lpStopped;
    FAnimIndex = 0;
    FAnimTick = 0;
    // FWave is left alone: the doors on the way have raised it to 2, which is where the scripts of
    // both floors begin.
    FCounter = 0;
    ++FFloor;
    if (FFloor <= 2) SetRowAttr(kAttrSolid);
    return;
  }
  // 3.
  const int c = std::abs(cam.Top - target);
  // Slow at both ends, fast between. On a trip of 224 pixels, c = 210 gives 0.5, 180 gives 0.75,
  // 100 gives 1, 30 gives 0.75 and 10 gives 0.5.
  const double d = c >= 49 && c <= 175 ? 1.0 : c >= 25 && c <= 199 ? 0.75 : 0.5;
  FLiftY -= d;
  cam.SetTop(RoundEven(FLiftY));
  cam.SetBottom(cam.Top + kStopStep);
  cam.SetY(cam.Top);
  AddY(-d);
  // 4. The rider goes up with it.
  if (TVoltaro* hero = FHero) {
    hero->CollideFloor();
    if (g.FOnSolid != 0) {
      hero->MoveY(kFollowCamera, -d);
      // On his feet he is set at a fixed height over the lift, so that rounding cannot open a gap;
      // in other states he is just shifted by the step.
      if (hero->FState == hsStand || hero->FState == hsWalk || hero->FState == hsSlide) hero->SetY(FY - 31);
      hero->CollideFloor();
    }
  }
  // 5. Doors on the way.
  if (FFloor == 0 || FFloor == 1) {
    const int height = FFloor == 0 ? kFloor1Height : kFloor2Height;
    const int first = FFloor == 0 ? 0 : 2, second = FFloor == 0 ? 2 : 0;
    // Steps this near the stop are below one pixel, so the rounded c may repeat a value but cannot
    // skip 32 or 1. FWave keeps a repeat from opening the door twice, and it advances even if no
    // zombie was idle.
    if (c == 32 && FWave == 0) {
      DoorSpawn(first, height);
      ++FWave;
    } else if (c == 1 && FWave == 1) {
      DoorSpawn(second, height);
      ++FWave;
    }
  }
}

// With needEach a door without an idle zombie stays open for a later call: if {0, 2} finds one
// zombie, bit 0 is set and the result is false, and the next call tries door 2 alone. Without
// needEach such a door is skipped for good, so the first call returns true.
bool TEvDuskel::Doors(std::initializer_list<int> doors, int height, bool needEach) {
  bool all = true;
  for (int door : doors) {
    const uint8_t bit = static_cast<uint8_t>(1 << door);
    if ((FDoorsDone & bit) != 0) continue;
    if (DoorSpawn(door, height) || !needEach)
      FDoorsDone = static_cast<uint8_t>(FDoorsDone | bit);
    else
      all = false;
  }
  if (all) FDoorsDone = 0;
  return all;
}

void TEvDuskel::LeaveWave() {
  FCounter = 0;
  ++FWave;
  FDoorsDone = 0;
}

// FFloor already names the next target, since Rise raised it on arrival. FWave goes back to 0 so
// that the doors on the next ride can open.
void TEvDuskel::Release() {
  FCounter = 0;
  FPhase = lpRising;
  FWave = 0;
  FDoorsDone = 0;
  SetRowAttr(kAttrEmpty);
}

void TEvDuskel::Stopped() {
  if (FFloor == 1)
    Floor1();
  else if (FFloor == 2)
    Floor2();
  // The third stop is the last: the lift stays.
}

void TEvDuskel::Floor1() {
  const int h = kFloor1Height;
  switch (FWave) {
    case 2:
      if (FCounter == 0) {
        if (!AnyZombieActive()) FCounter = 1;
        return;
      }
      ++FCounter;
      if (FCounter == 2) DoorSpawn(2, h);
      if (FCounter == 30) DoorSpawn(0, h);
      if (FCounter > 60 && !AnyZombieActive()) LeaveWave();
      return;
    case 3:
      if (FCounter == 0) {
        if (Doors({0, 2}, h, true)) FCounter = 1;
        return;
      }
      ++FCounter;
      // One idle zombie is enough here, so the next wave may start while others still fight.
      if (FCounter >= 61 && FindIdleZombie()) LeaveWave();
      return;
    case 4:
      if (FCounter == 0) {
        if (DoorSpawn(2, h)) FCounter = 1;
      } else if (FCounter == 1) {
        if (DoorSpawn(0, h)) FCounter = 2;
      } else if (!AnyZombieActive()) {
        // The count goes on just in ticks without an active zombie: from 2 to 60, that is 58 such
        // ticks before the lift leaves.
        ++FCounter;
        if (FCounter == kReleaseCount) Release();
      }
      return;
    default:
      return;
  }
}

void TEvDuskel::Floor2() {
  const int h = kFloor2Height;
  switch (FWave) {
    case 2:
      if (FCounter == 0) {
        if (AnyZombieActive()) return;
      }
      // Steps of two: the first tick already gives 2 and opens the doors, and the limit is passed
      // at 62, on the 31st tick.
      FCounter += 2;
      if (FCounter == 2) Doors({0, 2}, h, false);
      if (FCounter > 60 && FindIdleZombie()) LeaveWave();
      return;
    case 3:
    case 4:
    case 5:
      if (FCounter == 0) {
        if (FWave == 3)
          Doors({1}, h, false);
        else if (FWave == 4)
          Doors({2, 3}, h, false);
        else
          Doors({0, 2}, h, false);
        FCounter = 1;
        return;
      }
      if (!AnyZombieActive()) LeaveWave();
      return;
    case 6:
      if (FCounter == 0) {
        Doors({0, 3}, h, false);
        FCounter = 1;
        return;
      }
      if (!AnyZombieActive()) {
        ++FCounter;
        if (FCounter == kReleaseCount) Release();
      }
      return;
    default:
      return;
  }
}

void TEvDuskel::Draw(uint8_t visible) {
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  int width = 0;
  if (FY <= kHighLift && FFloor < kLastFloor)
    width = 192;
  else if (FY > kHighLift && FPhase != lpWaiting)
    width = 256;
  // Drawn before the lift's own picture, so that it lies behind it.
  if (visible != 0 && width > 0) g.FillRect(0, FY - cam.Y, width, kMaskHeight, kColourBlack);
  TEnemy::Draw(visible);
}

// ---- The inert one ----

TDuskelKresh::TDuskelKresh(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEnemy(game, x, y, dir, hero, "duskelkresh") {}

}  // namespace vqx
