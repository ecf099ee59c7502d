// The pause menu's place in the stage tick.
#include "stage/pause_menu.h"

#include "engine/game.h"

namespace vqx {

void OpenPauseMenu(TGame& game) { (void)game; }

void RunPauseMenu(TGame& game) { (void)game; }

}  // namespace vqx
