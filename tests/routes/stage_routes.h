// Each stage's routes, one file each (tests/routes/<key>.cpp): its main way first, then its
// side ways.
#pragma once

#include <vector>

#include "tests/routes/route.h"

namespace vqx::test {

std::vector<StageRoute> HoppoRoutes();
std::vector<StageRoute> GlacioRoutes();
std::vector<StageRoute> RendoRoutes();
std::vector<StageRoute> NimboRoutes();
std::vector<StageRoute> ScrapoRoutes();
std::vector<StageRoute> VeloxRoutes();
std::vector<StageRoute> KabloRoutes();
std::vector<StageRoute> DuskelRoutes();
std::vector<StageRoute> Morbek1Routes();
std::vector<StageRoute> Morbek2Routes();
std::vector<StageRoute> Morbek3Routes();
std::vector<StageRoute> Morbek4Routes();

// The capsules of the last fortress stage's capsule room, in the order its route takes them.
extern const int kCapsuleOrder[8];

}  // namespace vqx::test
