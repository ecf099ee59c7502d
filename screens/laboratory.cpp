// Scene 7: laboratory scene.
#include "engine/game.h"
#include "engine/scenes.h"

namespace vqx {

void EnterFortressIntro(TGame& game) { (void)game; }
void RunFortressIntro() {}
void LeaveFortressIntro() {}

}  // namespace vqx
