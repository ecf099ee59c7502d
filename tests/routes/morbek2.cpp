// The second fortress stage from its first section: right through sections 0-5 and down the
// shaft into the rival's room (6); there Left and Right are tapped in turns, so that the
// shots go both ways, until the rival joined with his wolf has beamed away; then right
// through section 7 and the door into the turtle machine's room (8), where the hero stays
// at the room's left. A jump every 40 passes and the buster every 8 throughout.
#include "engine/game.h"
#include "stage/hero.h"
#include "tests/routes/stage_routes.h"

namespace vqx::test {

namespace {

void Keys(RouteTick& t, RouteKeys& k) {
  const int s = t.section, n = t.inSection;
  if (s == 6 && SeesInView(t.g, "TSuperKresh")) {
    if (n >= 500 && n % 70 < 6) k.Hold(n / 70 % 2 ? kVkRight : kVkLeft);
  } else if (s != 8) {
    k.Hold(kVkRight);
  }
  JumpNowAndThen(t, k);
  Fire(t, k);
}

}  // namespace

std::vector<StageRoute> Morbek2Routes() {
  return {{"morbek2",
           "morbek2",
           -1,
           2,
           Keys,
           {0, 1, 2, 3, 4, 5, 6, 7, 8},
           {{6, "TSuperKresh"}, {6, "TSuperLupex"}, {8, "TKame"}, {8, "TKameMini"}},
           15000}};
}

}  // namespace vqx::test
