// The "velox" stage from its first section to its boss, with the buster alone. The way: the
// chase truck (0) and the walled truck (1) shot down, the ladder behind the wall up onto a
// ledge over the wheel loop (2), whose wheels are jumped over one by one; the road (3) and
// the fire blocks (4), passed while their bars are out; the ladder up onto the way back, left
// under the downward bars (5) past the wheels and tyre stacks (6, 7) to the spreading fire
// (8), escaped up the ladder onto the raised floor and left off it; on left past the shooters
// and the wheels (9) and up the ladder onto the top road (10), into the elder brother's
// meeting (11), where he walks in; right past the last fire block (12), down the lion truck's
// road (13-15), where the truck is shot down (14), and into the boss room (16).
#include <algorithm>
#include <vector>

#include "bosses/velox/veloxman.h"
#include "enemies/velox/velox_fire.h"
#include "enemies/velox/velox_gimmicks.h"
#include "enemies/velox/velox_lion.h"
#include "enemies/velox/velox_road.h"
#include "enemies/velox/velox_scarlo.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "stage/hero.h"
#include "tests/routes/stage_routes.h"

namespace vqx::test {

namespace {

// Places of the placeholder map on the way (world pixels): the ladders' columns, and the
// heights that tell the floors of a section apart (the hero's Y standing on them).
constexpr int kWallLadder = 1408;   // behind the walled truck, up into the wheel loop
constexpr int kLoopFloorY = 913;    // section 2: on the loop's floor (above it: on the ladder's ledge)
constexpr int kClimbLadder = 3792;  // section 4's right end, up onto the way back
constexpr int kPastBlocks = 3740;   // section 4: right of its blocks
constexpr int kLedgeLadder = 2416;  // section 8: up onto the raised floor
constexpr int kLedgeY = 580;        // section 8: above this he stands on the raised floor (545)
constexpr int kBackLadder = 1824;   // section 9: up onto the top road
constexpr int kTruckReach = 130;    // section 14: how far right of the lion truck he shoots from

// Faces towards x and fires.
void FireAt(const RouteTick& t, RouteKeys& k, double x) {
  FaceToward(t, k, x);
  Fire(t, k);
}

// A jump: Jump held from the ground until the hero is past the top of it.
void Jump(const RouteTick& t, RouteKeys& k) {
  if (OnFloor(t.h)) k.Hold(kVkJump);
  HoldJumpWhileRising(t, k);
}

// The X of the first wheel of the loop's bottom row at or right of x (a large X if none).
int NextWheelX(TGame& g, int x) {
  int best = 1 << 20;
  for (TWheel* w : g.FEnemies->OfType<TWheel>())
    if (w->FY == TWheel::kBottom && w->FX >= x && w->FX < best) best = w->FX;
  return best;
}

// One step of a wheel along the loop, as the wheel takes it.
void WheelStep(int& x, int& y) {
  if (x <= TWheel::kLeft && y <= TWheel::kTop) {
    x = TWheel::kRight;
    y = TWheel::kTop;
  }
  if (x <= TWheel::kLeft)
    --y;
  else if (y > TWheel::kBottom - 1)
    --x;
  else if (x >= TWheel::kRight)
    ++y;
}

// The first tick on which a wheel's solid box, (2, 2)-(33, 35) widened by `margin`, would hold
// one of the hero's side points if he went on right (a step of 1.4 px and his shove
// FSpeedX / 8, decaying, a tick), jumping now or walking; 0 if none before he lands again
// (jumping) or in `horizon` ticks (walking). The air cell sits 5 px below the standing one and
// rises at 20 quarter pixels.
int WheelContact(TGame& g, const TVoltaro& h, bool jump, int horizon, int margin) {
  struct Spot {
    int x, y;
  };
  std::vector<Spot> wheels;
  for (TWheel* w : g.FEnemies->OfType<TWheel>()) wheels.push_back({w->FX, w->FY});
  double x = h.FExactX, y = jump ? h.FY + 5 : h.FY;
  int sx = h.FSpeedX, sy = -20;
  const int kAir[3] = {3, 15, 24}, kStand[3] = {9, 20, 30};
  for (int tick = 1; tick <= horizon; ++tick) {
    x += 1.4 + sx / 8.0;
    if (sx != 0) sx += sx > 0 ? -1 : 1;
    if (jump) {
      y += sy / 4.0;
      if (sy < 28) ++sy;
      if (sy > 0 && y >= h.FY + 5) return 0;  // down again
    }
    for (Spot& w : wheels) {
      WheelStep(w.x, w.y);
      for (int side : {10, 21}) {
        const double px = x + side;
        if (px < w.x + 2 - margin || px > w.x + 33 + margin) continue;
        for (int dy : jump ? kAir : kStand) {
          const double py = y + dy;
          if (py >= w.y + 2 - margin && py <= w.y + 35 + margin) return tick;
        }
      }
    }
  }
  return 0;
}

// Ticks before a fire block's bar next burns (0 while it burns).
int TicksBeforeFlame(const TFireBlock& b) {
  if (b.FBarLength > 0) return 0;
  const int period = b.FFirstPhase == 1 ? b.FPeriod1 : b.FPeriod2;
  return period + TFireBlock::kIdle - b.FCounter;
}

// The x a fire block and its full bar cover: its cell, and a sideways bar's reach.
void BlockSpan(const TFireBlock& b, int& left, int& right) {
  left = b.FX;
  right = b.FX + 32;
  if (b.FBarDir == TFireBlock::kBarRight) right = b.FX + 24 + TFireBlock::kMaxBar;
  if (b.FBarDir == TFireBlock::kBarLeft) left = b.FX + 13 - TFireBlock::kMaxBar;
}

// Walks on in `dir` (0 right, 1 left) past the fire blocks. Blocks whose spans lie less than
// 40 px apart are passed as one stretch: the hero waits short of it until every bar in it
// stays out for as long as he takes to walk past it, then crosses it without stopping,
// jumping over each block on the floor (`overBlocks`; blocks in a ceiling he walks under).
void PastBlocks(const RouteTick& t, RouteKeys& k, int dir, bool overBlocks) {
  const TVoltaro& h = t.h;
  const int way = dir == 0 ? kVkRight : kVkLeft;
  const int heroLeft = h.FX + 8, heroRight = h.FX + 24;  // his body, about
  if (h.FState == hsAir) {
    k.Hold(way);
    Jump(t, k);
    return;
  }
  // The blocks in walking order, merged into stretches; the first stretch not yet behind
  // the hero.
  std::vector<TFireBlock*> blocks;
  for (TFireBlock* b : t.g.FEnemies->OfType<TFireBlock>()) blocks.push_back(b);
  std::sort(blocks.begin(), blocks.end(),
            [&](const TFireBlock* a, const TFireBlock* b) { return dir == 0 ? a->FX < b->FX : a->FX > b->FX; });
  struct Stretch {
    int from, to;
    std::vector<TFireBlock*> blocks;
  };
  std::vector<Stretch> stretches;
  for (TFireBlock* b : blocks) {
    int l = 0, r = 0;
    BlockSpan(*b, l, r);
    if (!stretches.empty() && (dir == 0 ? l - stretches.back().to : stretches.back().from - r) < 40) {
      Stretch& last = stretches.back();
      last.from = std::min(last.from, l);
      last.to = std::max(last.to, r);
      last.blocks.push_back(b);
    } else {
      stretches.push_back({l, r, {b}});
    }
  }
  const Stretch* next = nullptr;
  for (const Stretch& st : stretches)
    if (dir == 0 ? st.to > heroLeft : st.from < heroRight) {
      next = &st;
      break;
    }
  if (!next) {
    k.Hold(way);
    return;
  }
  const std::vector<TFireBlock*>& stretch = next->blocks;
  const int distance = dir == 0 ? next->from - heroRight : heroLeft - next->to;
  const long long id = stretch.front()->FX;  // the stretch, by its first block
  const auto crossing = t.memo.find("crossing");
  if (distance > -4 && (crossing == t.memo.end() || crossing->second != id)) {
    // Short of the stretch: on until 8 px before it, then only once it is safe.
    bool safe = true;
    for (TFireBlock* b : stretch) {
      int l = 0, r = 0;
      BlockSpan(*b, l, r);
      const int walk = dir == 0 ? r - heroLeft : heroRight - l;
      safe = safe && TicksBeforeFlame(*b) > walk / 1.4 + 20;
    }
    if (distance > 8) {
      k.Hold(way);
    } else if (safe) {
      t.memo["crossing"] = id;
      k.Hold(way);
    }
    return;
  }
  // Crossing: over each block on the floor from 12 px short of it (or against it: his cell
  // then overlaps the block's by 10 px).
  k.Hold(way);
  if (overBlocks)
    for (TFireBlock* b : stretch) {
      const int gap = dir == 0 ? b->FX - (h.FX + 32) : h.FX - (b->FX + 32);
      if (gap >= -12 && gap <= 12) Jump(t, k);
    }
}

// Up the ladder whose column starts at x: to its foot, then Up held.
void Climb(const RouteTick& t, RouteKeys& k, int ladderX) {
  if (t.h.FState == hsLadder) {
    k.Hold(kVkUp);
    return;
  }
  if (WalkToward(t, k, ladderX - 8, 4)) k.Hold(kVkUp);
}

void Keys(RouteTick& t, RouteKeys& k) {
  TGame& g = t.g;
  TVoltaro& h = t.h;
  switch (t.section) {
    case 0: {
      // The chase truck pins the hero at X 384 and drives in behind him; facing it, the
      // buster until it is gone, then on to the exit it kept shut.
      TTruckGardo* truck = FirstOf<TTruckGardo>(*g.FEnemies);
      if (truck && truck->FActive && truck->FIntroWait == 0) {
        FireAt(t, k, truck->FX + 32);
      } else {
        k.Hold(kVkRight);
        Fire(t, k);
      }
      break;
    }
    case 1: {
      // The walled truck shot down; behind its wall the ladder up.
      TTruckGardo* truck = FirstOf<TTruckGardo>(*g.FEnemies);
      if (truck && truck->FActive) {
        FireAt(t, k, truck->FX + 32);
        if (h.FX + 32 < truck->FX - 16) k.Hold(kVkRight);
      } else {
        Climb(t, k, kWallLadder);
      }
      break;
    }
    case 2: {
      // Up the ladder (no wheel shoves a climbing hero) onto its ledge over the loop's floor,
      // then off its right end as the wheel ahead passes under it, 66-85 px right of the hero:
      // he comes down on the floor behind it (the drop takes 53 ticks) with the next one 40-55
      // px ahead of him, and walks into his jump over it.
      if (h.FState == hsLadder) {
        k.Hold(kVkUp);
        break;
      }
      if (OnFloor(h) && h.FY < kLoopFloorY) {
        const int ahead = NextWheelX(g, h.FX - 23);
        if (ahead >= h.FX + 66 && ahead <= h.FX + 85) k.Hold(kVkRight);
        break;
      }
      // Then right along the loop's bottom, the wheels coming at 1 px a tick: each jumped
      // over on a tick a jump passes it without touching its sides; a wheel too close to be
      // jumped (one coming down the loop's right side in front of him) is backed away from.
      if (h.FState == hsAir) {
        k.Hold(kVkRight);
        Jump(t, k);
        break;
      }
      const int walk = WheelContact(g, h, false, 25, 0);
      if (walk == 0) {
        k.Hold(kVkRight);
      } else if (WheelContact(g, h, true, 80, 3) == 0) {
        k.Hold(kVkRight);
        Jump(t, k);
      } else {
        k.Hold(walk <= 12 ? kVkLeft : kVkRight);
      }
      break;
    }
    case 3:
      k.Hold(kVkRight);
      Fire(t, k);
      break;
    case 4:
      // The blocks on the floor, then the ladder at the right end, whose scroll takes him
      // into section 5.
      if (h.FX < kPastBlocks && h.FState != hsLadder)
        PastBlocks(t, k, 0, true);
      else
        Climb(t, k, kClimbLadder);
      break;
    case 5:
      // Off the ladder's top, then left under the bars.
      if (h.FState == hsLadder) {
        k.Hold(kVkUp);
        break;
      }
      PastBlocks(t, k, 1, false);
      Fire(t, k);
      break;
    case 7:
      PastBlocks(t, k, 1, true);
      Fire(t, k);
      break;
    case 8:
      // The spreading fire starts 400 ticks after the hero comes in under the raised floor's
      // left end and runs right along the floor below: up the ladder onto the raised floor
      // and left off it.
      if (h.FState == hsLadder)
        k.Hold(kVkUp);
      else if (h.FY > kLedgeY)
        Climb(t, k, kLedgeLadder);
      else
        k.Hold(kVkLeft);
      break;
    case 6:
      k.Hold(kVkLeft);
      Fire(t, k);
      break;
    case 9:
      // Left past the shooters and the wheels to the ladder and up it.
      Climb(t, k, kBackLadder);
      if (h.FState != hsLadder) Fire(t, k);  // a shot on the ladder holds him there
      break;
    case 10:
      // Off the ladder's top, then right along the top road.
      k.Hold(h.FState == hsLadder ? kVkUp : kVkRight);
      break;
    case 11: {
      // The meeting takes the hero's control from his entry and gives it back at its end;
      // the talk's pages are turned with Attack.
      TVeloxScarlo* brother = FirstOf<TVeloxScarlo>(*g.FEnemies);
      if (brother && brother->FActive) {
        if (brother->FPhase == TVeloxScarlo::vsTalk) k.Pulse(kVkAttack, t.inSection, 40, 20);
      } else {
        k.Hold(kVkRight);
      }
      break;
    }
    case 12:
      PastBlocks(t, k, 0, true);
      Fire(t, k);
      break;
    case 14: {
      // The lion truck: from kTruckReach px right of it, once it has opened its jaw and sent out its
      // first cars, shots at its face until it breaks; a jump over each car racing out low.
      TSisiTruck* truck = FirstOf<TSisiTruck>(*g.FEnemies);
      if (!truck || !truck->FAlive) {
        k.Hold(kVkRight);
        break;
      }
      for (TMiniSisi* car : g.FEnemyAttacks->OfType<TMiniSisi>()) {
        t.memo["cars"] = 1;
        const int gap = h.FX - (car->FX + 48);
        if (car->FDir == 0 && car->FY > h.FY && gap > 0 && gap < 30 && OnFloor(h)) Jump(t, k);
      }
      if (h.FState == hsAir) {
        Jump(t, k);
      } else if (WalkToward(t, k, truck->FX + kTruckReach, 8) && t.memo.count("cars")) {
        FireAt(t, k, truck->FX);
      }
      break;
    }
    case 16: {
      // The boss: after his intro (which takes the hero's control), facing him, the buster.
      TVeloxMan* boss = FirstOf<TVeloxMan>(*g.FEnemies);
      if (boss) FireAt(t, k, boss->FX + 24);
      break;
    }
    default:
      k.Hold(kVkRight);
      Fire(t, k);
      break;
  }
}

}  // namespace

std::vector<StageRoute> VeloxRoutes() {
  const std::vector<std::pair<int, std::string>> meets = {
      {0, "TTruckGardo"},   {0, "TVeloxTirono"},        {1, "TTruckGardo"},    {2, "TWheel"},
      {3, "TCSV1"},         {3, "TVeloxTirono"},        {3, "TTrisko"},        {3, "TTWheel"},
      {3, "TNormalSignal"}, {3, "TSpecialSignal"},      {4, "TFireBlock"},     {5, "TFireBlock"},
      {6, "TTWheel"},       {7, "TFireBlockW"},         {8, "TDeathFire"},     {9, "TVeloxTirono"},
      {9, "TTrisko"},       {11, "TVeloxScarlo"},       {11, "TNormalSignal"}, {12, "TFireBlock"},
      {14, "TSisiTruck"},   {14, "TSisiWheel"},         {14, "TMiniSisi"},     {14, "TSisiBroken"},
      {16, "TVeloxMan"},    {16, "TVeloxCindrelWheel"},
  };
  // The stage takes 11000-12000 passes.
  return {{"velox", "velox", 6, 0, Keys, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, meets, 15000}};
}

}  // namespace vqx::test
