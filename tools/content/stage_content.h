// One stage of the placeholder set and the pieces that every stage's own file
// (tools/content/stages/<key>.cpp) builds it from.
//
// A stage's sections lie side by side along the top screen row of its map, section n being
// Screens[n] screens wide; each has a floor (tile rows 12 and 13), a ledge reached by a
// ladder (unless the stage is plain), a start point on its left and an exit at its right end
// into the section next to it on the map. A stage's file gives its layout and whatever it
// adds: its own tiles, exits, spawn lines, chip animations, the records of its classes and
// its own sheets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/bitmap.h"
#include "engine/stagedata.h"
#include "tools/writers/writers.h"

namespace vqx::content {

inline constexpr int kScreenColumns = 16, kScreenRows = 14;
// Chips of the placeholder maps (none of them a push chip or chip 31).
inline constexpr uint16_t kFloorTop = 1, kFloor = 17, kWall = 2, kPlatform = 3, kLadder = 4, kWaterChip = 6;
inline constexpr uint16_t kRailing = 96;  // a hollow front-layer chip
inline constexpr uint8_t kSolid = 15, kLadderAttr = 3, kWaterAttr = 1, kIceAttr = 4;

struct StageLayout {
  std::string Key;
  std::vector<int> Screens;
  int MinColumns = 0, MinRows = 0;  // the map is at least this large
  int ContinueScene = 0, BossScene = 1;
  std::vector<size_t> FirstOnMap{};  // sections placed first on the map, the rest follow in order
  bool Plain = false;              // walls and floor only
  bool LeftWall = true;            // a wall in the map's first column
};

struct StageContent {
  StageLayout Layout;
  // The stage's own tiles, written after the common ones.
  void (*AddTiles)(writers::StageMap& map, const StageLayout& layout) = nullptr;
  // Section n's "[Camera]" line when the stage sets it itself (true), instead of the start
  // tile (2, 10) and the limits of its screens on the top row.
  bool (*Camera)(const StageLayout& layout, size_t n, std::string& line) = nullptr;
  // Section n's exit lines when the stage sets them itself (true), instead of the exit into
  // the next section on the map.
  bool (*Exits)(const StageLayout& layout, size_t n, std::vector<std::string>& exits) = nullptr;
  // Section n's spawn lines.
  std::vector<std::string> (*Spawns)(const StageLayout& layout, size_t n) = nullptr;
  std::vector<std::string> ChipAnims;  // the stage-wide "[ChipAnim]" lines
  // The enemy records of the stage's own classes.
  std::vector<writers::EnemyRecord> (*Records)() = nullptr;
  // The stage's own sheet of a BMP_LIST key: true with the bitmap when it has one.
  bool (*Sheet)(const std::string& key, CBitmap8& out) = nullptr;
};

// A layout's section screens: `count` sections of one screen, the first `first` wide.
std::vector<int> Screens(size_t count, int first = 1);
// The sections in map order, left to right.
std::vector<size_t> MapOrder(const StageLayout& layout);
// Screens left of section n on the map (all screens for n past the last section).
int ScreensBefore(const StageLayout& layout, size_t n);
// The first tile column of section n.
inline int FirstColumn(const StageLayout& layout, size_t n) { return ScreensBefore(layout, n) * kScreenColumns; }
std::string Join(const std::vector<int>& values);
// Spawn lines written with columns from section n's left end, moved onto the map: every X
// field (the appearing-block trio has three) gets the section's first column added.
std::vector<std::string> PlaceInSection(const StageLayout& layout, size_t n, std::vector<std::string> lines);
// Blocks of tiles: columns c0 to c1 and rows r0 to r1, the ends c1 and r1 left out. Every
// cell goes through the map's bounds-checked writers, so a block may reach off the map.
//
// Back chip `chip` and attribute `attr` in every cell.
void FillTiles(writers::StageMap& map, int c0, int c1, int r0, int r1, uint16_t chip, uint8_t attr);
// No back chip (kNoChip) and attribute 0; the front layer is left as it is.
void ClearTiles(writers::StageMap& map, int c0, int c1, int r0, int r1);
// As ClearTiles, and no front chip either: the cells emptied in every layer.
void ClearCells(writers::StageMap& map, int c0, int c1, int r0, int r1);
// Solid ground: its top row r0 the floor's top chip, the rows under it `body`.
void GroundTiles(writers::StageMap& map, int c0, int c1, int r0, int r1, uint16_t body = kFloor);
// Railing chips over a section's front layer (rows 2, 5, 8, 11, every other column), so
// that a pass that shows front chips only near the hero has something to show.
void AddRailings(writers::StageMap& map, const StageLayout& layout, size_t section);

// The map and the scene-data block of a stage.
writers::StageMap StageMapOf(const StageContent& stage);
writers::SceneBlock SceneBlockOf(const StageContent& stage);

// Takes out the ledge and its ladder that StageMapOf draws in a section of a stage that is not
// plain, leaving those tiles empty.
void ClearLedge(writers::StageMap& map, const StageLayout& layout, size_t section);
// A flooded section: its ledge taken out and water (kWaterChip, kWaterAttr) from its left end
// to `dryColumns` columns short of its right end, from row `waterTop` down to the floor.
void FloodSection(writers::StageMap& map, const StageLayout& layout, size_t section, int waterTop, int dryColumns);

}  // namespace vqx::content
