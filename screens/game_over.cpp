// Scene 4: game over and continue, with the password.
#include "engine/game.h"
#include "engine/scenes.h"

namespace vqx {

void EnterGameOverScreen(TGame& game) { (void)game; }
void RunGameOverScreen() {}
void LeaveGameOverScreen() {}

}  // namespace vqx
