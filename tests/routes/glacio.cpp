// The "glacio" stage from its first section: right with a jump every 40 passes and the
// buster every 8 over the meltable ice and the foothold over the pit (section 2), past the
// skater and the icicle walker (3), the bear and the bomb sled (4), the bear that calls
// icicles and down the hole (5) and the shaft (6) onto the upper level of section 7. There
// left along the upper level to its left end and down onto the lower one, then right under
// the icicle walkers to its exit; on through the foothold over the pit (8), the icicle walker
// and the sled (9) and the O plate's room (10) into the boss room (11), where the hero stays
// where he comes in, turned towards the boss, and fires.
#include "engine/game.h"
#include "stage/boss.h"
#include "stage/hero.h"
#include "tests/routes/stage_routes.h"

namespace vqx::test {

namespace {

constexpr int kLevels = 7, kBossRoom = 11;
// The lower level's floor top in section 7; a hero below this line stands on it.
constexpr int kLowerLevel = 560;

void Keys(RouteTick& t, RouteKeys& k) {
  Fire(t, k);
  if (t.section == kBossRoom) {
    FaceBoss(t, k);
    return;
  }
  long long& down = t.memo["down"];
  if (t.section == kLevels && !down) {
    down = t.h.FY > kLowerLevel;
    k.Hold(kVkLeft);
    return;
  }
  k.Hold(kVkRight);
  JumpNowAndThen(t, k);
}

}  // namespace

std::vector<StageRoute> GlacioRoutes() {
  return {{"glacio",
           "glacio",
           1,
           0,
           Keys,
           {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
           {{2, "TMeltIce"},
            {2, "TIceAsiba"},
            {3, "TSAttacker"},
            {3, "TTuraraTeku"},
            {4, "TSirokuma"},
            {4, "TBombSleigh"},
            {5, "TSirokuma"},
            {kLevels, "TCameraSetterG2"},
            {kLevels, "TTuraraTeku"},
            {8, "TIceAsiba"},
            {9, "TBombSleigh"},
            {kBossRoom, "TGlacioMan"}},
           12000}};
}

}  // namespace vqx::test
