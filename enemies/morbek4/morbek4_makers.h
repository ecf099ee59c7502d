// The spawn makers of the last fortress stage's objects (enemies/morbek4/), for the composing
// top.
#pragma once

#include "stage/factory.h"

namespace vqx {

TSpawnMakerRows Morbek4SpawnMakers();

}  // namespace vqx
