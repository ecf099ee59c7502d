// The placeholder content set: every file of the five resource lists, the two data files,
// config.ini and the program folder's palette bitmap, so that the game starts and every
// scene can be reached without authored content.
//
// Where its pieces are: the stages, each in its own file tools/content/stages/<key>.cpp
// (its layout and sections, spawn lines, the records of its own classes and its own
// sheets), listed in stages/stages.cpp; the records of the groups that many stages share in
// common_enemies.cpp, built by records.h's Animation from the entry names of each class;
// the screens' pictures in screens.cpp; the hero's weapons' sheets and the test room's
// weapon range in weapons.cpp; the pause menu's pictures, the pickups' sheet and the item
// robot's in pause_menu.cpp; the shared sheets in sheets.cpp.
#pragma once

#include <string>

#include "engine/bitmap.h"

namespace vqx::content {

// The bitmap of a BMP_LIST key: a stage's own sheet, a screen's picture, or a shared sheet.
CBitmap8 PlaceholderBitmap(const std::string& key);

// Writes the whole set into `dir` (created when missing); false with a message on failure.
bool WritePlaceholderSet(const std::string& dir, std::string& error);

}  // namespace vqx::content
