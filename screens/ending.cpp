// Scene 8: ending.
#include "engine/game.h"
#include "screens/scenes.h"

namespace vqx {

void EnterEnding(TGame& game) { (void)game; }
void RunEnding(TGame& game) { (void)game; }
void LeaveEnding(TGame& game) { (void)game; }

}  // namespace vqx
