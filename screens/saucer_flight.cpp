// Scene 9: saucer flight to the fortress.
#include "engine/game.h"
#include "engine/scenes.h"

namespace vqx {

void EnterFortressFlight(TGame& game) { (void)game; }
void RunFortressFlight() {}
void LeaveFortressFlight() {}

}  // namespace vqx
