// The composing top: the one unit above every layer. It knows the scenes of stage/ and
// screens/ and the groups that export spawn makers (the stage layer's items, enemies/common,
// the bosses), binds the groups' makers to the stage layer's key table, and hands all of it
// to the game at start-up through the parts given to TMainWindow:
//
//   vqx::TMainWindow window(platform, vqx::GameParts());
//
// A fault of the binding (a maker whose key has no row, a key bound twice, a table token
// that is not understood) ends the program on the first call, naming it.
#pragma once

#include "engine/parts.h"
#include "stage/factory.h"

namespace vqx {

// The parts of the game, bound on the first call (the platform must be current by then,
// for the fatal message); they live as long as the program.
const TGameParts& GameParts();

// The groups' spawn-maker rows and makers by class name, as GameParts binds them.
std::span<const TSpawnMakerRows> SpawnMakerGroups();
std::span<const TObjectMakerRows> ObjectMakerGroups();

}  // namespace vqx
