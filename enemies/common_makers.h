// The spawn makers of the common enemies (enemies/common_*), for the composing top.
#pragma once

#include "stage/factory.h"

namespace vqx {

TSpawnMakerRows CommonEnemySpawnMakers();

}  // namespace vqx
