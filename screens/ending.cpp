// Scene 8: ending.
#include "engine/game.h"
#include "engine/scenes.h"

namespace vqx {

void EnterEnding(TGame& game) { (void)game; }
void RunEnding() {}
void LeaveEnding() {}

}  // namespace vqx
