// The spawn makers of the car stage's own objects (enemies/velox) and its objects made by
// class name, for the composing top.
#pragma once

#include "stage/factory.h"

namespace vqx {

TSpawnMakerRows VeloxEnemySpawnMakers();
// The objects that the stage's script makes by class name (the road "TSisiScroll").
TObjectMakerRows VeloxObjectMakers();

}  // namespace vqx
