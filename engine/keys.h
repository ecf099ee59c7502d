// Keyboard: the previous state of every virtual key, polled into the game's key slots.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace vqx {

// Key slot states.
enum : int { kKeyHeld = 1, kKeyUp = 2, kKeyWentDown = 3, kKeyWentUp = 4 };

// Key slots.
enum : int {
  kSlotAttack = 0, kSlotJump = 1, kSlotUp = 2, kSlotDown = 3, kSlotRight = 4, kSlotLeft = 5,
  kSlotA = 6, kSlotS = 7, kSlotQ = 8, kSlotF1 = 40, kSlotF12 = 51, kSlotEsc = 52, kSlotPrintScreen = 53,
};

// Virtual keys the game reads.
enum : int {
  VK_SHIFT = 16, VK_ESCAPE = 27, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
  VK_SNAPSHOT = 44, VK_F1 = 112, VK_F2 = 113, VK_F3 = 114, VK_F4 = 115, VK_RESET = 82,
};

class TKeyControl {
 public:
  explicit TKeyControl(plat::Input& input) : input_(input) {}
  // The state of the key since the previous query of the same key.
  int Query(int virtualKey);

 private:
  plat::Input& input_;
  std::array<bool, 256> down_{};
};

}  // namespace vqx
