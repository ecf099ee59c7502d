#include "engine/keys.h"

namespace vqx {

int TKeyControl::Query(int vk) {
  const bool wasDown = vk >= 0 && vk < 256 && down_[vk];
  const bool isDown = input_.isKeyDown(vk);
  if (vk >= 0 && vk < 256) down_[vk] = isDown;
  if (isDown) return wasDown ? kKeyHeld : kKeyWentDown;
  return wasDown ? kKeyWentUp : kKeyUp;
}

}  // namespace vqx
