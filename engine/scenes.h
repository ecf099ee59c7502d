// The scene machine's table: the enter (given the game object), run (once a tick) and leave
// routines of the game's ten scenes. The composing top (compose/) fills it and hands it to
// the game at start-up, together with the stage layer's tables (engine/parts.h).
#pragma once

#include <cstdint>

namespace vqx {

class TGame;

inline constexpr int kSceneCount = 10;

struct TSceneRoutines {
  const char* name = nullptr;
  void (*enter)(TGame& game) = nullptr;
  void (*run)(TGame& game) = nullptr;
  void (*leave)(TGame& game) = nullptr;
};

}  // namespace vqx
