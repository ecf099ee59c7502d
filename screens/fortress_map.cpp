// Scene 6: fortress map.
#include "engine/game.h"
#include "screens/scenes.h"

namespace vqx {

void EnterFortressMap(TGame& game) { (void)game; }
void RunFortressMap(TGame& game) { (void)game; }
void LeaveFortressMap(TGame& game) { (void)game; }

}  // namespace vqx
