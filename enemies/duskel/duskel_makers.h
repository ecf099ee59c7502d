// The spawn makers of the haunted castle's own objects (enemies/duskel), for the composing top.
#pragma once

#include "stage/factory.h"

namespace vqx {

TSpawnMakerRows DuskelSpawnMakers();

}  // namespace vqx
