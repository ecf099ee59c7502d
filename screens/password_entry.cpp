// Scene 3: password entry.
#include "engine/game.h"
#include "screens/scenes.h"

namespace vqx {

void EnterPasswordEntry(TGame& game) { (void)game; }
void RunPasswordEntry(TGame& game) { (void)game; }
void LeavePasswordEntry(TGame& game) { (void)game; }

}  // namespace vqx
