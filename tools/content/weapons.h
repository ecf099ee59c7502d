// The placeholder content of the hero's weapons and support robots: their sheets, and the
// weapon range of the engine test room ("morbek4" section 13, the room the exit of section 0
// leads into), where each weapon can show what it does: a wall hanging from a ceiling, a
// pool of water and a floating mine as a target.
#pragma once

#include <string>
#include <vector>

#include "engine/bitmap.h"
#include "tools/content/stage_content.h"

namespace vqx::content {

// The sheet of a weapon's or a support robot's key; false for any other key.
bool WeaponSheet(const std::string& key, CBitmap8& sheet);

// The weapon range: section 13 of "morbek4", tile columns 32-47; the hero walks through it
// along the floor (rows 10-11) to the door at its right end.
struct WeaponRange {
  static constexpr size_t Section = 13;
  static constexpr int WallColumn = 36, WallTop = 5, WallBottom = 9;  // hanging from the ceiling
  static constexpr int CeilingRow = 5, CeilingLeft = 32, CeilingRight = 35;
  static constexpr int PoolLeft = 38, PoolRight = 39, PoolTop = 10, PoolBottom = 11;  // on the floor
  static constexpr int TargetColumn = 38, TargetRow = 4;                              // the floating mine
};
// Its cells on the test room's map, and its spawn lines (none for other sections).
void AddWeaponRange(writers::StageMap& map);
std::vector<std::string> WeaponRangeSpawns(size_t section);

}  // namespace vqx::content
