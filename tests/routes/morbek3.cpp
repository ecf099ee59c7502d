// The third fortress stage from its first section: right through sections 0-12 with a jump
// every 40 passes (over the spotlight rooms 1-3 and up the step at section 12's right end)
// into the flying machine's room (13), which scrolls on by itself. There the hero keeps
// 100-150 px right of the machine's left edge, jumps so that the top of his jump meets its
// front (the only part that takes shots) at the low end of its bob, and turns to it and
// fires when the shot's line meets the front.
#include "bosses/hovra2/hovra2.h"
#include "engine/game.h"
#include "stage/hero.h"
#include "tests/routes/stage_routes.h"

namespace vqx::test {

namespace {

// The machine's front, relative to its cell: the damage box.
constexpr int kFrontTop = 32, kFrontBottom = 57;

void Keys(RouteTick& t, RouteKeys& k) {
  if (t.section != 13) return RunRight(t, k);
  const THovra2* m = nullptr;
  for (THovra2* b : t.g.FEnemies->OfType<THovra2>()) m = b;
  const TVoltaro& h = t.h;
  if (!m || h.FControl == 0 || m->FState == THovra2::hvDefeated) return;
  // Between 100 and 150 px right of the machine's left edge, from where a shot to the left
  // meets its front before its hull; the view's scroll carries the machine on, so he walks
  // after it.
  const int d = h.FX - m->FX;
  if (d < 100) k.Hold(kVkRight);
  if (d > 150) k.Hold(kVkLeft);
  const bool onFloor = h.FState == hsStand || h.FState == hsWalk;
  // Its bob is lowest at phase 0 (2 pi); the top of a jump comes some 22 ticks after it.
  if (onFloor && m->FBob > 4.3 && m->FBob < 5.4) k.Hold(kVkJump);
  HoldJumpWhileRising(t, k);
  // A shot's line (its box is 13-18 px below its origin, 4 px above the hero's top in the
  // air, 3 px below it on the floor) against the front; turned left for the pass of the shot.
  const int line = h.FY + (h.FState == hsAir ? 9 : 16);
  long long& last = t.memo["shot"];
  if (line + 5 >= m->FY + kFrontTop && line <= m->FY + kFrontBottom && t.inStage - last >= 10) {
    k.Release(kVkRight);
    k.Hold(kVkLeft);
    k.Hold(kVkAttack);
    last = t.inStage;
  }
}

}  // namespace

std::vector<StageRoute> Morbek3Routes() {
  return {{"morbek3",
           "morbek3",
           -1,
           3,
           Keys,
           {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
           {{13, "THovra2"}, {13, "THovra2Missile"}},
           16000}};
}

}  // namespace vqx::test
