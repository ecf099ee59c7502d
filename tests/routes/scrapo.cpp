// The "scrapo" stage from its first section to its boss: right through the helmets and
// roaches of section 0; the lava pools of sections 1 and 4 iced over with the ice cracker
// when he has it, else jumped while the drops over them hang or sink (the falls of 1 and 6
// pour onto shelves above the way); the elevator rides of sections 2 and 7 waited out;
// the crasher of section 5 shot at; over the lifts of section 12 from the small one onto the
// ledge; along the idle crane of section 13; across the lava moat of section 11 on the
// propeller platforms (on at the start floor, over with the first one, jumps along the three
// that fly in step, onto the last one and off at the landing) and down to its lower level;
// down the shaft through 16 into 9, up the one through 10 into 14, past the second crasher,
// and the boss of section 15, fought with the buster.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "bosses/scrapo/scrapoman.h"
#include "enemies/scrapo/scrapo_lava.h"
#include "enemies/scrapo/scrapo_rides.h"
#include "engine/game.h"
#include "stage/hero.h"
#include "tests/routes/stage_routes.h"

namespace vqx::test {

namespace {

constexpr int kBuster = 0, kIceCracker = 1;

// A full jump: Jump pressed while he stands, held while he rises. Called on every pass the
// route wants him to jump (again as soon as he lands).
void Jump(RouteTick& t, RouteKeys& k) {
  const bool held = t.memo["jump"] != 0;
  if (OnFloor(t.h)) {
    if (!held) k.Hold(kVkJump);
  } else if (t.h.FState == hsAir && t.h.FSpeedY < 0 && held) {
    k.Hold(kVkJump);
  }
}

// Takes the weapon (the buster or the ice cracker) with a tap of 'S' or 'A'; the switch is
// refused while a shot of his is on screen. Answers whether he holds it.
bool Take(RouteTick& t, RouteKeys& k, int weapon) {
  if (t.h.FWeapon == weapon) return true;
  if (t.memo["switch"] == 0 && t.g.FHeroAttacks->Count() == 0) k.Hold(weapon == kIceCracker ? kVkS : kVkA);
  return false;
}

// Walks right with the buster firing; a wall ahead (no headway for a few passes) is jumped.
void Onward(RouteTick& t, RouteKeys& k) {
  const TVoltaro& h = t.h;
  long long& lastX = t.memo["lastX"];
  long long& still = t.memo["still"];
  if (static_cast<long long>(h.FX) == lastX && OnFloor(h))
    ++still;
  else
    still = 0;
  lastX = static_cast<long long>(h.FX);
  k.Hold(kVkRight);
  if (still > 3 || h.FState == hsAir) Jump(t, k);
  if (Take(t, k, kBuster)) Fire(t, k);
}

// Whether the drop over the pool could meet him on a jump taken now (some 42 passes in the
// air): one falling, or hanging with less than that left before it falls.
bool DropComing(TGame& g) {
  for (TScrapoLava* d : g.FEnemies->OfType<TScrapoLava>())
    if (d->FActive && d->FFalling && d->FCounter >= TScrapoLava::kHangTicks - 50) return true;
  return false;
}

// The lava pools of sections 1 and 4. With the ice cracker and energy for a shot, the pool is
// iced over from 34 px before it (the cracker fired down at it); without, it is jumped from
// a run-up (his feet clear of the lava at the take-off, past it at the landing 59 px on)
// while the drop over it cannot meet him. Then on with the buster.
void LavaRoom(RouteTick& t, RouteKeys& k) {
  const TVoltaro& h = t.h;
  THLava* pool = FirstOf<THLava>(*t.g.FEnemies);
  if (!pool || !pool->FMolten || h.FX + 10 > pool->FX + pool->FLength) {
    Onward(t, k);
    return;
  }
  if (h.WeaponAvailable(kIceCracker) && h.FEnergy[kIceCracker] >= 10) {
    if (!WalkToward(t, k, pool->FX - 34, 1) || !OnFloor(h)) return;
    FaceToward(t, k, pool->FX + 32);
    if (Take(t, k, kIceCracker) && h.FDir == 0) {
      k.Hold(kVkDown);
      k.Pulse(kVkAttack, t.inSection, 20, 3);
    }
    return;
  }
  if (Take(t, k, kBuster)) Fire(t, k);
  if (h.FState == hsAir) {
    k.Hold(kVkRight);
    Jump(t, k);
    return;
  }
  const double takeoff = pool->FX - 28;
  if (DropComing(t.g)) {
    WalkToward(t, k, takeoff - 16, 1);
  } else if (WalkToward(t, k, takeoff, 2)) {
    k.Hold(kVkRight);
    Jump(t, k);
  }
}

// ---- Section 11: the propeller ride ----

constexpr int kStartRight = 3407;   // the start floor's right end
constexpr int kLandingLeft = 3824;  // the landing after the moat
constexpr int kLowerLevel = 545;    // below it, the lower level

// The platform he stands on, or null.
TPropelleride* Under(const TVoltaro& h, TGame& g) {
  if (!OnFloor(h)) return nullptr;
  for (TPropelleride* p : g.FEnemies->OfType<TPropelleride>())
    if (std::abs(h.FX - p->FX) <= 20 && std::abs(h.FY + 30 - (p->FY + p->FSolidBox.Top)) <= 2) return p;
  return nullptr;
}

// A block on its way down onto the platform (one lands on it when it reaches it).
bool BlockComing(TGame& g, const TPropelleride& p) {
  for (TPropDust* d : g.FEnemyAttacks->OfType<TPropDust>())
    if (!d->FOnRide && std::abs(d->FX - p.FX) <= 4 && d->FY < p.FY) return true;
  return false;
}

// Whether a spark could meet him on a jump taken now (about 40 passes at 1.4 px a pass to
// the right, 52 px up and down): one flying at him within reach of his way.
bool SparksAbout(const TVoltaro& h, TGame& g) {
  auto inRange = [&h](const TRealObj& o) { return o.FY >= h.FY - 68 && o.FY <= h.FY + 40; };
  for (TPropDustAt* s : g.FEnemyAttacks->OfType<TPropDustAt>()) {
    const double dx = s->FX - h.FX;
    const bool towards = s->FDir == 0 ? dx < 0 : dx > 0;
    if (inRange(*s) && (std::abs(dx) < 24 || (towards && s->FDir == 1 && dx < 110))) return true;
  }
  return false;
}

// From the platform (or floor) he stands on to `next`: a walk when it joins his at his
// height or lower, else a jump; in the air he steers over it.
void Across(RouteTick& t, RouteKeys& k, const TPropelleride& next) {
  const TVoltaro& h = t.h;
  if (h.FState == hsAir) {
    if (h.FX < next.FX - 4) k.Hold(kVkRight);
    Jump(t, k);
    return;
  }
  const int top = next.FY + next.FSolidBox.Top, feet = static_cast<int>(h.FY) + 31;
  const double gap = next.FX + next.FSolidBox.Left - (h.FX + 21);
  if (top >= feet - 2 && gap <= 14) {
    k.Hold(kVkRight);
    return;
  }
  k.Hold(kVkRight);
  if (gap <= 40) Jump(t, k);
}

// Across the moat. Waiting, he stands on the middle of his platform: a spark that hits him
// there knocks him back 15 px, not off it. The jumps are taken low (the camera stays put and
// keeps every block in view) and from block to block where the platforms carry one (the
// sparks fly at the platforms' height, under his feet).
void Ride(RouteTick& t, RouteKeys& k) {
  const TVoltaro& h = t.h;
  TGame& g = t.g;
  std::vector<TPropelleride*> p;
  for (TPropelleride* r : g.FEnemies->OfType<TPropelleride>()) p.push_back(r);
  if (h.FY >= kLowerLevel || p.size() != 5) {
    Onward(t, k);
    return;
  }
  if (h.FX >= kLandingLeft - 10 && OnFloor(h)) {
    // The landing: off its end to the lower level.
    k.Hold(kVkRight);
    return;
  }
  if (h.FY < 200) {
    // The ledge he enters on: off it, then straight down onto the start floor.
    if (OnFloor(h)) k.Hold(kVkRight);
    return;
  }
  TPropelleride* on = Under(h, g);
  int at = -1;  // -1 the start floor (or in the air), 0-4 the platforms
  for (size_t i = 0; i < p.size(); ++i)
    if (p[i] == on) at = static_cast<int>(i);
  if (h.FState == hsAir) {
    // Steering a jump onto the platform he is heading for.
    const long long target = t.memo["ride"];
    if (target >= 0 && target < 5) Across(t, k, *p[static_cast<size_t>(target)]);
    if (target == 5 && h.FX < kLandingLeft + 8) k.Hold(kVkRight);
    return;
  }
  if (at < 0) {
    // The start floor: wait by its end for the first platform at home, past the drop
    // that may load it; on it then.
    t.memo["ride"] = 0;
    TPropelleride& first = *p[0];
    const bool home = first.FX <= 3409 && first.FCounter >= 405 && first.FCounter <= 470 && !BlockComing(g, first);
    if (!home) {
      WalkToward(t, k, kStartRight - 24, 1);
      return;
    }
    Across(t, k, first);
    return;
  }
  const TPropelleride& cur = *p[static_cast<size_t>(at)];
  if (at == 4) {
    // The last platform back on its way home: a jump onto the landing.
    t.memo["ride"] = 5;
    if (cur.FX >= 3772 && !SparksAbout(h, g)) {
      k.Hold(kVkRight);
      Jump(t, k);
    } else {
      WalkToward(t, k, cur.FX, 2);
    }
    return;
  }
  TPropelleride& next = *p[static_cast<size_t>(at + 1)];
  bool go = false;
  switch (at) {
    case 0:  // the first one near the next, which is on its way down to meet it
      go = cur.FX >= 3495 && next.FY >= 360;
      break;
    case 1:
    case 2:  // the three in step, low, with the blocks dropped for them landed
      go = cur.FY >= 350 && !BlockComing(g, cur) && !BlockComing(g, next);
      break;
    case 3:  // the last one come to meet them
      go = next.FX <= 3700;
      break;
    default:
      break;
  }
  if (!go || SparksAbout(h, g)) {
    WalkToward(t, k, cur.FX, 2);
    return;
  }
  t.memo["ride"] = at + 1;
  // Jumps are taken from the platform's right end.
  const double gap = next.FX + next.FSolidBox.Left - (h.FX + 21);
  if (gap > 20 && h.FX < cur.FX + 10) {
    k.Hold(kVkRight);
    return;
  }
  Across(t, k, next);
}

// ---- Section 15: the boss ----

constexpr int kBossRoomLeft = 4880, kBossRoomRight = 5090;  // where the hero can stand

// Kept some 90 px from him on the side with more room, turned to him, the buster firing.
void Boss(RouteTick& t, RouteKeys& k) {
  const TVoltaro& h = t.h;
  const TScrapoMan* b = FirstOf<TScrapoMan>(*t.g.FEnemies);
  if (!b || h.FControl == 0) return;
  const double centre = b->FX + 32;
  double want = centre < (kBossRoomLeft + kBossRoomRight + 32) / 2 ? centre + 74 : centre - 106;
  want = std::fmax(kBossRoomLeft, std::fmin(kBossRoomRight, want));
  if (std::abs(h.FX - want) > 24) {
    WalkToward(t, k, want, 1);
  } else {
    const bool behind = h.FDir == 0 ? centre < h.FX + 16 : centre > h.FX + 16;
    if (behind && OnFloor(h) && t.inSection % 6 == 0) k.Hold(h.FDir == 0 ? kVkLeft : kVkRight);
  }
  if (Take(t, k, kBuster)) Fire(t, k);
}

void Keys(RouteTick& t, RouteKeys& k) {
  switch (t.section) {
    case 1:
    case 4:
      LavaRoom(t, k);
      break;
    case 11:
      Ride(t, k);
      break;
    case 15:
      Boss(t, k);
      break;
    default:
      Onward(t, k);
      break;
  }
  t.memo["jump"] = k.Held(kVkJump);
  t.memo["switch"] = k.Held(kVkA) || k.Held(kVkS);
}

}  // namespace

std::vector<StageRoute> ScrapoRoutes() {
  return {{"scrapo",
           "scrapo",
           5,
           0,
           Keys,
           {0, 1, 2, 3, 4, 5, 12, 8, 6, 7, 13, 11, 9, 14, 15},
           {{0, "TCapuloRun"},
            {0, "TCapuloHeli"},
            {0, "TLobbito"},
            {0, "TBlattomo"},
            {0, "TBlattoden"},
            {1, "TScrapoLava"},
            {1, "THLava"},
            {1, "TVLava1"},
            {2, "TElevatorController"},
            {4, "THLava"},
            {5, "TDCrasher"},
            {12, "TLiftSmall"},
            {12, "TLiftBig"},
            {12, "TDynamo"},
            {6, "TVLava2"},
            {7, "TElevatorController"},
            {13, "TChain"},
            {13, "TMagnet"},
            {13, "TDynamo"},
            {11, "TPropelleride"},
            {11, "TPropDustGen"},
            {11, "TPropDust"},
            {11, "TPropDustAt"},
            {14, "TDCrasher"},
            {15, "TScrapoMan"}},
           12500}};
}

}  // namespace vqx::test
