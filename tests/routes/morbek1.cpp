// The first fortress stage from its first section: right over the floor panels and under the
// path platforms (sections 0-5) into the rival's room (6), where the hero stands and fires
// until the rival has beamed away, then right through its door and sections 7 and 8 into
// the strong-arm robot's room (9), where he stays at the room's left. A jump every 40
// passes and the buster every 8 throughout.
#include "engine/game.h"
#include "stage/hero.h"
#include "tests/routes/stage_routes.h"

namespace vqx::test {

namespace {

void Keys(RouteTick& t, RouteKeys& k) {
  const int s = t.section;
  if (s <= 5 || s == 7 || s == 8 || (s == 6 && !SeesInView(t.g, "TMorbek1Kresh"))) k.Hold(kVkRight);
  JumpNowAndThen(t, k);
  Fire(t, k);
}

}  // namespace

std::vector<StageRoute> Morbek1Routes() {
  return {{"morbek1",
           "morbek1",
           -1,
           1,
           Keys,
           {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
           {{0, "TPanel"}, {6, "TMorbek1Kresh"}, {9, "TBrumoman"}},
           15000}};
}

}  // namespace vqx::test
