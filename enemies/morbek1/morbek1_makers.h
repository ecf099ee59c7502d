// The spawn makers of the first fortress stage's objects (enemies/morbek1/), for the composing
// top.
#pragma once

#include "stage/factory.h"

namespace vqx {

TSpawnMakerRows Morbek1SpawnMakers();

}  // namespace vqx
