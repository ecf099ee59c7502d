// The spawn makers of the coil stage's objects (enemies/hoppo/), for the composing top.
#pragma once

#include "stage/factory.h"

namespace vqx {

TSpawnMakerRows HoppoSpawnMakers();

}  // namespace vqx
