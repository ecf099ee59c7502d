// The bosses' group: the spawn makers of the bosses and rivals (each under bosses/<name>/)
// and the makers of their objects that stage code creates by class name (the goo pieces
// "TBetoBroken"), for the composing top. A boss adds its rows to the tables of
// bosses/bosses.cpp.
#pragma once

#include "stage/factory.h"

namespace vqx {

TSpawnMakerRows BossSpawnMakers();
TObjectMakerRows BossObjectMakers();

}  // namespace vqx
