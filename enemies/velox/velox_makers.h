// The spawn makers of the car stage's own objects (enemies/velox), for the composing top.
#pragma once

#include "stage/factory.h"

namespace vqx {

TSpawnMakerRows VeloxEnemySpawnMakers();

}  // namespace vqx
