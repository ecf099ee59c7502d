// Scene 2: stage play.
#include "engine/game.h"
#include "engine/scenes.h"

namespace vqx {

void EnterStageScene(TGame& game) { (void)game; }
void RunStageScene() {}
void LeaveStageScene() {}

}  // namespace vqx
