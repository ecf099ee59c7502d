// Scene 0: opening and title.
#include "engine/game.h"
#include "engine/scenes.h"

namespace vqx {

void EnterOpening(TGame& game) { (void)game; }
void RunOpening() {}
void LeaveOpening() {}

}  // namespace vqx
