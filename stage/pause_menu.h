// The pause menu's place in the stage tick: Q opens it (OpenPauseMenu) while the hero is
// under control, and while TStageSceneState::MenuClosed is 0 the menu's own tick
// (RunPauseMenu) takes the place of everything after the refill step.
#pragma once

namespace vqx {

class TGame;

// Opening the menu leaves MenuClosed at 1: nothing is muted or faded and play runs on.
void OpenPauseMenu(TGame& game);
// The tick of an open menu; with MenuClosed never 0 the stage tick does not reach it.
void RunPauseMenu(TGame& game);

}  // namespace vqx
