// Scene 5: weapon get.
#include "engine/game.h"
#include "engine/scenes.h"

namespace vqx {

void EnterWeaponGet(TGame& game) { (void)game; }
void RunWeaponGet() {}
void LeaveWeaponGet() {}

}  // namespace vqx
