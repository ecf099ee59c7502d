// Sheets of the placeholder set that many users share: the generic cell, effect and chip
// sheets, and the shared pictures (the font, the boss names, the weather, the liquid, the
// hero's sheets, the gauges).
#pragma once

#include <cstdint>
#include <string>

#include "engine/bitmap.h"

namespace vqx::content {

uint32_t Hash(const std::string& s);
// A sheet of outlined, numbered 32 x 32 cells on transparent, in a colour of its own.
CBitmap8 CellSheet(const std::string& key, int width, int height);
// An effect or shot sheet: cells of the given size, each framed and with a filled core so
// that the object shows where it is, numbered when there is room.
CBitmap8 EffectSheet(const std::string& key, int cellW, int cellH, int columns, int rows);
// The same in a given colour; the colour of a key's effect sheet (one of 14 bright ones).
CBitmap8 EffectSheet(int cellW, int cellH, int columns, int rows, uint8_t colour);
uint8_t KeyColour(const std::string& key);
// A chip sheet: 16 chips a row, each 16 x 16 with its number on a colour of its own.
CBitmap8 ChipSheet(int height);

// The shared sheet of a BMP_LIST key; a key that no one draws specially gets a 256 x 256
// cell sheet.
CBitmap8 SharedSheet(const std::string& key);

}  // namespace vqx::content
