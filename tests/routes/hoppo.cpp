// The "hoppo" stage from its first section: right with a jump every 40 passes and the buster
// every 8, past the common enemies (sections 1-5), over the coil pads (6), the bouncy block
// and the hopping coil (7), the big coil robots on the floor and the ceiling (8, 9), the
// punch blocks (10) and down the hole into the wall room (11), whose marked punch block
// shoves its wall away, along the approach (12) into the boss room (13). There the hero
// stays where he comes in, turned towards the boss, and fires.
#include "engine/game.h"
#include "stage/boss.h"
#include "stage/hero.h"
#include "tests/routes/stage_routes.h"

namespace vqx::test {

namespace {

constexpr int kBossRoom = 13;

void Keys(RouteTick& t, RouteKeys& k) {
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
            {kBossRoom, "THoppoMan"}},
           9000}};
}

}  // namespace vqx::test
