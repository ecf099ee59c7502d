// Small pieces that the section code and the stage units' scripts share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/game.h"

namespace vqx {

// value + by, held at the ends of the integer range (far off any map).
inline int AddClamped(int value, int64_t by) {
  return static_cast<int>(
      std::clamp<int64_t>(value + by, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A tile of the current stage by column and row: the back chip and the attribute.
inline void SetTile(TGame& game, int column, int row, uint16_t chip, uint8_t attr) {
  game.SetBackChip(column, row, chip);
  game.SetTileAttr(column, row, attr);
}

// The palette change is at its start or has run through: start `key` again.
inline void LoopPalette(TGame& game, const std::string& key, int at) {
  if (game.FPCStep == 0 || game.FPCStep == at) game.StartPaletteChange(key);
}

}  // namespace vqx
