// What the composing top (compose/) hands down to the game at start-up: the routines of the
// ten scenes, the tables of the stage layer (the spawn table bound to its makers, the makers
// of the objects that stage code creates by class name), which the engine keeps for stage
// play without reading them, and where the hero stands, which the map drawing asks for.
#pragma once

#include <array>

#include "engine/scenes.h"

namespace vqx {

class TGame;
class TStageParts;  // stage/factory.h

struct TGameParts {
  std::array<TSceneRoutines, kSceneCount> Scenes{};
  const TStageParts* Stage = nullptr;
};

}  // namespace vqx
