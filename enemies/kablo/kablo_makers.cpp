// The kablo stage's rows of the spawn table's makers.
#include "enemies/kablo/kablo_makers.h"

#include "enemies/kablo/chelaro.h"
#include "stage/spawn_makers.h"

namespace vqx {

namespace {

// clang-format off
constexpr TSpawnMakerRow kKabloMakers[] = {
  {"chelaro", MakeEnemy<TChelaro>},
};
// clang-format on

}  // namespace

TSpawnMakerRows KabloSpawnMakers() { return kKabloMakers; }

}  // namespace vqx
