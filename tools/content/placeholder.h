// The placeholder content set: every file of the five resource lists, the two data files,
// config.ini and the program folder's palette bitmap, so that the game starts and every
// scene can be reached without authored content.
#pragma once

#include <string>
#include <vector>

#include "tools/writers/writers.h"

namespace vqx::content {

// One stage of the placeholder set: its sections lie side by side along the top screen row
// of the map, section n being Screens[n] screens wide.
struct StageLayout {
  std::string Key;
  std::vector<int> Screens;
  int MinColumns = 0, MinRows = 0;  // the map is at least this large
  int ContinueScene = 0, BossScene = 1;
};
const std::vector<StageLayout>& StageLayouts();

// The map and the scene-data block of a stage layout.
writers::StageMap StageMapOf(const StageLayout& layout);
writers::SceneBlock SceneBlockOf(const StageLayout& layout);
// The enemy records of the placeholder set.
std::vector<writers::EnemyRecord> EnemyRecords();
// The bitmap of a BMP_LIST key.
CBitmap8 PlaceholderBitmap(const std::string& key);
// An effect or shot sheet: cells of the given size, each framed and with a filled core so
// that the object shows where it is, numbered when there is room; coloured by the key.
CBitmap8 EffectSheet(const std::string& key, int cellW, int cellH, int columns, int rows);
CBitmap8 EffectSheet(int cellW, int cellH, int columns, int rows, uint8_t colour);
// The colour of a key's effect sheet (one of the 14 bright colours).
uint8_t KeyColour(const std::string& key);

// Writes the whole set into `dir` (created when missing); false with a message on failure.
bool WritePlaceholderSet(const std::string& dir, std::string& error);

}  // namespace vqx::content
