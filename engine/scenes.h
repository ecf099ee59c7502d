// The scene machine's table: the enter (given the game object), run (once a tick) and leave
// routines of the game's ten scenes. The composing top (compose/) fills it and hands it to
// the game at start-up, together with the stage layer's tables (engine/parts.h).
#pragma once

#include <cstdint>

namespace vqx {

class TGame;

inline constexpr int kSceneCount = 10;

// The scene numbers (the game's FScene and FNextScene; kNoScene, 10, is none).
inline constexpr uint8_t kSceneOpening = 0;  // the opening and the title
inline constexpr uint8_t kSceneStageSelect = 1;
inline constexpr uint8_t kSceneStage = 2;  // stage play
inline constexpr uint8_t kScenePasswordEntry = 3;
inline constexpr uint8_t kSceneGameOver = 4;
inline constexpr uint8_t kSceneWeaponGet = 5;
inline constexpr uint8_t kSceneFortressMap = 6;
inline constexpr uint8_t kSceneLaboratory = 7;
inline constexpr uint8_t kSceneEnding = 8;
inline constexpr uint8_t kSceneSaucerFlight = 9;

struct TSceneRoutines {
  const char* name = nullptr;
  void (*enter)(TGame& game) = nullptr;
  void (*run)(TGame& game) = nullptr;
  void (*leave)(TGame& game) = nullptr;
};

}  // namespace vqx
