// Scene 5: weapon get.
#include "engine/game.h"
#include "screens/scenes.h"

namespace vqx {

void EnterWeaponGet(TGame& game) { (void)game; }
void RunWeaponGet(TGame& game) { (void)game; }
void LeaveWeaponGet(TGame& game) { (void)game; }

}  // namespace vqx
