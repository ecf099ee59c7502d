// The "hoppo" stage from its first section: right with a jump every 40 passes and the buster
// every 8, past the common enemies (sections 1-5), over the coil pads (6), the bouncy block
// and the hopping coil (7), the big coil robots on the floor and the ceiling (8, 9) and the
// punch blocks (10) into the wall room (11), where the hero drops from the top row's floor to
// the floor right of the marked punch block and waits there until its punch has shoved the
// wall away; then, while the block rests, he jumps it and goes left through the wall's place
// into the approach (12), left off its step down to the passage and right along it through
// the boss room's door (13). There he stays where he comes in, turned towards the boss, and
// fires.
#include "enemies/hoppo/hoppo_pads.h"
#include "engine/game.h"
#include "stage/boss.h"
#include "stage/hero.h"
#include "tests/routes/stage_routes.h"

namespace vqx::test {

namespace {

constexpr int kWallRoom = 11, kApproach = 12, kBossRoom = 13;
constexpr int kLowFloorY = 480;  // below this the hero is on the wall room's floor or under it
constexpr int kWaitX = 2910;     // right of the marked block's body (X 2872-2895)
constexpr int kPassageY = 560;   // below this he is in the approach's passage (standing at Y 609)

void WallRoom(RouteTick& t, RouteKeys& k) {
  const TVoltaro& h = t.h;
  long long& going = t.memo["wall room: going"];
  if (t.inSection == 0) going = 0;  // entered afresh (also on a new life, which restarts before it)
  if (h.FY < kLowFloorY) {
    // The top row's floor, then the drop.
    k.Hold(kVkRight);
    Fire(t, k);
    return;
  }
  const TPBlock* block = FirstOf<TPBlock>(*t.g.FEnemies);
  if (going == 0) {
    if (!WalkToward(t, k, kWaitX, 3) || !OnFloor(h)) return;
    // The wall gone and the block at rest, with the time of a crossing before its warning.
    if (block && (block->FWallOn != 0 || block->FAnimIndex != 0 || block->FCounter > 100)) return;
    going = 1;
  }
  k.Hold(kVkLeft);
  if (OnFloor(h) && h.FX > 2880 && h.FX < kWaitX + 8) k.Hold(kVkJump);
  HoldJumpWhileRising(t, k);
}

// Left off the step (where a restart puts him too), then right along the passage.
void Approach(RouteTick& t, RouteKeys& k) {
  if (t.h.FY < kPassageY) return k.Hold(kVkLeft);
  RunRight(t, k);
}

void Keys(RouteTick& t, RouteKeys& k) {
  if (t.section == kWallRoom) return WallRoom(t, k);
  if (t.section == kApproach) return Approach(t, k);
  if (t.section != kBossRoom) return RunRight(t, k);
  Fire(t, k);
  FaceBoss(t, k);
}

}  // namespace

std::vector<StageRoute> HoppoRoutes() {
  return {{"hoppo",
           "hoppo",
           0,
           0,
           Keys,
           {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
           {{6, "TCoil1"},
            {6, "TCoil2"},
            {7, "TByonBlock"},
            {7, "TCoiln"},
            {8, "TBobbaroo"},
            {9, "TBobbaroo"},
            {10, "TPBlock"},
            {11, "TPBlock"},
            {12, "TCoiln"},
            {kBossRoom, "THoppoMan"}},
           9000}};
}

}  // namespace vqx::test
