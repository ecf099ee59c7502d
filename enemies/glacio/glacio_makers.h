// The spawn makers of the ice stage's objects (enemies/glacio/), for the composing top.
#pragma once

#include "stage/factory.h"

namespace vqx {

TSpawnMakerRows GlacioSpawnMakers();

}  // namespace vqx
