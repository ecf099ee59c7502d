/*
 * Compares a key's current state with its remembered one to detect presses and releases.
 */
#include "engine/keys.h"

namespace vqx {

int TKeyControl::Query(int vk) {
  // Codes outside 0 to 255 keep no history, so they never report held or went up.
  const bool inRange = vk >= 0 && vk < 256;
  const bool wasDown = inRange && down_[static_cast<size_t>(vk)];
  const bool isDown = input_.isKeyDown(vk);
  if (inRange) down_[static_cast<size_t>(vk)] = isDown;
  if (isDown) return wasDown ? kKeyHeld : kKeyWentDown;
  return wasDown ? kKeyWentUp : kKeyUp;
}

}  // namespace vqx
