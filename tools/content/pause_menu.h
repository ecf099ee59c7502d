// The placeholder pictures of the pause menu and its helpers: the menu's screen "menu", its
// cell sheet "menuitem" (icons, name strips, gauges, tanks, the exit unit, the equipment and
// the letter plates, each at the place the menu takes it from), the pickups' sheet "item"
// (16 x 16 cells, a colour a cell row, so that the weapon colours and the menu's item preview
// show which row they read) and the item robot's sheet "tomko".
#pragma once

#include <string>

#include "engine/bitmap.h"

namespace vqx::content {

// The sheet of one of those keys; false for any other key.
bool PauseMenuSheet(const std::string& key, CBitmap8& out);

}  // namespace vqx::content
