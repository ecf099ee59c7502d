// The spawn makers of the kablo stage's own objects (enemies/kablo/), for the composing top.
#pragma once

#include "stage/factory.h"

namespace vqx {

TSpawnMakerRows KabloSpawnMakers();

}  // namespace vqx
