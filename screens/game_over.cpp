// Scene 4: game over and continue, with the password.
#include "engine/game.h"
#include "screens/scenes.h"

namespace vqx {

void EnterGameOverScreen(TGame& game) { (void)game; }
void RunGameOverScreen(TGame& game) { (void)game; }
void LeaveGameOverScreen(TGame& game) { (void)game; }

}  // namespace vqx
