/*
 * Binds scene numbers to their enter, run and leave routines and looks them up.
 */
#include "engine/scenes.h"

namespace vqx {

namespace {
// A row's position is its scene number, so the order must match the kScene constants.
const TSceneRoutines kScenes[10] = {
    {"opening", EnterOpening, RunOpening, LeaveOpening},
    {"stage select", EnterStageSelect, RunStageSelect, LeaveStageSelect},
    {"stage play", EnterStageScene, RunStageScene, LeaveStageScene},
    {"password entry", EnterPasswordEntry, RunPasswordEntry, LeavePasswordEntry},
    {"game over", EnterGameOverScreen, RunGameOverScreen, LeaveGameOverScreen},
    {"weapon get", EnterWeaponGet, RunWeaponGet, LeaveWeaponGet},
    {"fortress map", EnterFortressMap, RunFortressMap, LeaveFortressMap},
    {"laboratory", EnterFortressIntro, RunFortressIntro, LeaveFortressIntro},
    {"ending", EnterEnding, RunEnding, LeaveEnding},
    {"saucer flight", EnterFortressFlight, RunFortressFlight, LeaveFortressFlight},
};
}  // namespace

// Numbers from 10 up, kNoScene included, give the opening's routines, which keeps the index inside
// the table.
const TSceneRoutines& SceneRoutines(uint8_t scene) { return kScenes[scene < 10 ? scene : 0]; }

}  // namespace vqx
