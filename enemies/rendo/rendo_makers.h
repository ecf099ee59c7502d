// The spawn makers of the jungle stage's own objects (enemies/rendo), for the composing top.
#pragma once

#include "stage/factory.h"

namespace vqx {

TSpawnMakerRows RendoSpawnMakers();

}  // namespace vqx
