// The ten scenes: enter (given the game object), run (once a tick) and leave routines.
#pragma once

#include <cstdint>

namespace vqx {

class TGame;

struct TSceneRoutines {
  const char* name;
  void (*enter)(TGame& game);
  void (*run)();
  void (*leave)();
};

// Scenes 0 to 9.
const TSceneRoutines& SceneRoutines(uint8_t scene);

// 0 opening and title
void EnterOpening(TGame& game);
void RunOpening();
void LeaveOpening();
// 1 stage select
void EnterStageSelect(TGame& game);
void RunStageSelect();
void LeaveStageSelect();
// 2 stage play
void EnterStageScene(TGame& game);
void RunStageScene();
void LeaveStageScene();
// 3 password entry
void EnterPasswordEntry(TGame& game);
void RunPasswordEntry();
void LeavePasswordEntry();
// 4 game over and continue
void EnterGameOverScreen(TGame& game);
void RunGameOverScreen();
void LeaveGameOverScreen();
// 5 weapon get
void EnterWeaponGet(TGame& game);
void RunWeaponGet();
void LeaveWeaponGet();
// 6 fortress map
void EnterFortressMap(TGame& game);
void RunFortressMap();
void LeaveFortressMap();
// 7 laboratory scene
void EnterFortressIntro(TGame& game);
void RunFortressIntro();
void LeaveFortressIntro();
// 8 ending
void EnterEnding(TGame& game);
void RunEnding();
void LeaveEnding();
// 9 saucer flight
void EnterFortressFlight(TGame& game);
void RunFortressFlight();
void LeaveFortressFlight();

}  // namespace vqx
