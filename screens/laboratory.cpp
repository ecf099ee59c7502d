// Scene 7: laboratory scene.
#include "engine/game.h"
#include "screens/scenes.h"

namespace vqx {

void EnterFortressIntro(TGame& game) { (void)game; }
void RunFortressIntro(TGame& game) { (void)game; }
void LeaveFortressIntro(TGame& game) { (void)game; }

}  // namespace vqx
