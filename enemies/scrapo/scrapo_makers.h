// The spawn makers of the scrap yard's objects (enemies/scrapo/), for the composing top.
#pragma once

#include "stage/factory.h"

namespace vqx {

TSpawnMakerRows ScrapoSpawnMakers();

}  // namespace vqx
