// The "glacio" stage from its first section to its boss. (Not yet written: right held, a
// jump every 40 passes and the buster every 8.)
#include "tests/routes/stage_routes.h"

namespace vqx::test {

namespace {

void Keys(RouteTick& t, RouteKeys& k) {
  k.Hold(kVkRight);
  k.Pulse(kVkJump, t.inStage, 40, 20);
  Fire(t, k);
}

}  // namespace

std::vector<StageRoute> GlacioRoutes() { return {{"glacio", "glacio", 1, 0, Keys, {0}, {}, 20000}}; }

}  // namespace vqx::test
