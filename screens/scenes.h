// The scene routines of the screens: every scene but stage play (scene 2, stage/stage_scene.h).
// Each gets the game object; the composing top puts them into the scene table.
#pragma once

namespace vqx {

class TGame;

// 0 opening and title
void EnterOpening(TGame& game);
void RunOpening(TGame& game);
void LeaveOpening(TGame& game);
// 1 stage select
void EnterStageSelect(TGame& game);
void RunStageSelect(TGame& game);
void LeaveStageSelect(TGame& game);
// 3 password entry
void EnterPasswordEntry(TGame& game);
void RunPasswordEntry(TGame& game);
void LeavePasswordEntry(TGame& game);
// 4 game over and continue
void EnterGameOverScreen(TGame& game);
void RunGameOverScreen(TGame& game);
void LeaveGameOverScreen(TGame& game);
// 5 weapon get
void EnterWeaponGet(TGame& game);
void RunWeaponGet(TGame& game);
void LeaveWeaponGet(TGame& game);
// 6 fortress map
void EnterFortressMap(TGame& game);
void RunFortressMap(TGame& game);
void LeaveFortressMap(TGame& game);
// 7 laboratory scene
void EnterFortressIntro(TGame& game);
void RunFortressIntro(TGame& game);
void LeaveFortressIntro(TGame& game);
// 8 ending
void EnterEnding(TGame& game);
void RunEnding(TGame& game);
void LeaveEnding(TGame& game);
// 9 saucer flight
void EnterFortressFlight(TGame& game);
void RunFortressFlight(TGame& game);
void LeaveFortressFlight(TGame& game);

}  // namespace vqx
