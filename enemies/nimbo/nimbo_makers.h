// The spawn makers of the nimbo stage's own objects (enemies/nimbo/), for the composing top.
#pragma once

#include "stage/factory.h"

namespace vqx {

TSpawnMakerRows NimboSpawnMakers();

}  // namespace vqx
