// Scene 6: fortress map.
#include "engine/game.h"
#include "engine/scenes.h"

namespace vqx {

void EnterFortressMap(TGame& game) { (void)game; }
void RunFortressMap() {}
void LeaveFortressMap() {}

}  // namespace vqx
