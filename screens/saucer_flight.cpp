// Scene 9: saucer flight to the fortress.
#include "engine/game.h"
#include "screens/scenes.h"

namespace vqx {

void EnterFortressFlight(TGame& game) { (void)game; }
void RunFortressFlight(TGame& game) { (void)game; }
void LeaveFortressFlight(TGame& game) { (void)game; }

}  // namespace vqx
