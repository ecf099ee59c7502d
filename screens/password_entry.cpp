// Scene 3: password entry.
#include "engine/game.h"
#include "engine/scenes.h"

namespace vqx {

void EnterPasswordEntry(TGame& game) { (void)game; }
void RunPasswordEntry() {}
void LeavePasswordEntry() {}

}  // namespace vqx
