// The spawn makers of the jungle stage's own objects (enemies/rendo) and the maker of its
// sky behind the tyrant lizard, made by class name, for the composing top.
#pragma once

#include "stage/factory.h"

namespace vqx {

TSpawnMakerRows RendoSpawnMakers();
TObjectMakerRows RendoObjectMakers();

}  // namespace vqx
