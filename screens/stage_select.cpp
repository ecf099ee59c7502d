// Scene 1: stage select.
#include "engine/game.h"
#include "engine/scenes.h"

namespace vqx {

void EnterStageSelect(TGame& game) { (void)game; }
void RunStageSelect() {}
void LeaveStageSelect() {}

}  // namespace vqx
