// The maps and scene-data blocks of the placeholder stages, from each stage's layout and
// what its own file adds.
#include <algorithm>

#include "tools/content/stage_content.h"

namespace vqx::content {

using writers::StageMap;

// Turns a stage's layout and hooks into its tile map and its scene-data block. MapOrder decides
// which section lies where, ScreensBefore turns that order into an offset in screens, and the
// section drawing, camera lines and default exits take their columns from it. StageMapOf draws the
// common tiles and then hands the map to the stage's AddTiles, while SceneBlockOf asks the other
// hooks section by section and fills in defaults.
std::vector<int> Screens(size_t count, int first) {
  std::vector<int> v(count, 1);
  v[0] = first;
  return v;
}

// The sections named in FirstOnMap come first, the rest follow by rising index: four sections with
// FirstOnMap {2} give 2, 0, 1, 3.
std::vector<size_t> MapOrder(const StageLayout& l) {
  std::vector<size_t> order = l.FirstOnMap;
  for (size_t i = 0; i < l.Screens.size(); ++i)
    if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
  return order;
}

// An n that is not in the order never stops the loop, so the sum is the width of all sections;
// StageMapOf relies on this.
int ScreensBefore(const StageLayout& l, size_t n) {
  int s = 0;
  for (size_t i : MapOrder(l)) {
    if (i == n) break;
    s += l.Screens[i];
  }
  return s;
}

std::string Join(const std::vector<int>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
  return s;
}

std::vector<std::string> PlaceInSection(const StageLayout& l, size_t n, std::vector<std::string> lines) {
  const int x0 = FirstColumn(l, n);
  for (std::string& line : lines) {
    std::vector<std::string> f;
    // The last field is pushed before the npos test ends the loop, and empty fields are kept, so
    // the line joins up again unchanged.
    for (size_t at = 0, next = 0; next != std::string::npos; at = next + 1) {
      next = line.find(',', at);
      f.push_back(line.substr(at, next == std::string::npos ? std::string::npos : next - at));
    }
    // A bblock line holds three X,Y pairs, so its X fields are 1, 3 and 5; other lines have theirs
    // in field 1.
    const size_t xs = f[0] == "bblock" ? 3 : 1;
    for (size_t i = 0; i < xs; ++i) {
      std::string& x = f[1 + 2 * i];
      // Only the number before the sign moves, the suffix is kept: "5+8" in a section starting at
      // column 16 becomes "21+8". The column itself must therefore carry no sign.
      const size_t sign = x.find_first_of("+-");
      x = std::to_string(x0 + std::stoi(x.substr(0, sign))) + (sign == std::string::npos ? "" : x.substr(sign));
    }
    line.clear();
    for (size_t i = 0; i < f.size(); ++i) line += (i ? "," : "") + f[i];
  }
  return lines;
}

void FillTiles(StageMap& m, int c0, int c1, int r0, int r1, uint16_t chip, uint8_t attr) {
  for (int c = c0; c < c1; ++c)
    for (int r = r0; r < r1; ++r) m.SetTile(c, r, chip, attr);
}

void ClearTiles(StageMap& m, int c0, int c1, int r0, int r1) { FillTiles(m, c0, c1, r0, r1, kNoChip, 0); }

void ClearCells(StageMap& m, int c0, int c1, int r0, int r1) {
  ClearTiles(m, c0, c1, r0, r1);
  for (int c = c0; c < c1; ++c)
    for (int r = r0; r < r1; ++r) m.SetFront(c, r, kNoChip);
}

void GroundTiles(StageMap& m, int c0, int c1, int r0, int r1, uint16_t body) {
  // The min keeps the top row from being drawn when the block is empty (r1 not above r0).
  FillTiles(m, c0, c1, r0, std::min(r0 + 1, r1), kFloorTop, kSolid);
  FillTiles(m, c0, c1, r0 + 1, r1, body, kSolid);
}

void AddRailings(StageMap& m, const StageLayout& l, size_t section) {
  if (section >= l.Screens.size()) return;
  const int x0 = FirstColumn(l, section), w = l.Screens[section] * kScreenColumns;
  // The section's first and last columns stay free: one screen at column 0 gets columns 1, 3 and
  // so on to 13.
  for (int row = 2; row < 12; row += 3)
    for (int col = x0 + 1; col < x0 + w - 1; col += 2) m.SetFront(col, row, kRailing);
}

namespace {

// A section's floor (rows 12 and 13) and, unless the stage is plain, its ledge (row 8, columns
// 8-11 from the section's left end) and the ladder up to it (column 12, from the ledge down to
// the floor).
constexpr int kFloorRow = 12, kLedgeFrom = 8, kLedgeTo = 12, kLedgeRow = 8, kLadderColumn = 12;

}  // namespace

StageMap StageMapOf(const StageContent& stage) {
  const StageLayout& l = stage.Layout;
  const int sectionColumns = FirstColumn(l, l.Screens.size());
  const int columns = std::max(sectionColumns, l.MinColumns);
  const int rows = std::max(kScreenRows, l.MinRows);
  StageMap m(columns * 16, rows * 16);
  for (size_t n = 0; n < l.Screens.size(); ++n) {
    const int x0 = FirstColumn(l, n), w = l.Screens[n] * kScreenColumns;
    GroundTiles(m, x0, x0 + w, kFloorRow, kFloorRow + 2);
    if (!l.Plain) {
      // A ledge reached by a ladder.
      FillTiles(m, x0 + kLedgeFrom, x0 + kLedgeTo, kLedgeRow, kLedgeRow + 1, kPlatform, kSolid);
      FillTiles(m, x0 + kLadderColumn, x0 + kLadderColumn + 1, kLedgeRow, kFloorRow, kLadder, kLadderAttr);
    }
  }
  // The right wall stands at the end of the last section, which is not the map's last column when
  // MinColumns is larger.
  for (int y = 0; y < 12; ++y) {
    if (l.LeftWall) m.SetTile(0, y, kWall, kSolid);
    m.SetTile(sectionColumns - 1, y, kWall, kSolid);
  }
  // Runs last, so that the stage's own tiles replace the common ones.
  if (stage.AddTiles) stage.AddTiles(m, l);
  return m;
}

// Empties these cells whatever they hold by now, so call it before drawing anything of the stage's
// own there.
void ClearLedge(StageMap& m, const StageLayout& l, size_t section) {
  const int x0 = FirstColumn(l, section);
  ClearTiles(m, x0 + kLedgeFrom, x0 + kLedgeTo, kLedgeRow, kLedgeRow + 1);
  ClearTiles(m, x0 + kLadderColumn, x0 + kLadderColumn + 1, kLedgeRow, kFloorRow);
}

void FloodSection(StageMap& m, const StageLayout& l, size_t section, int waterTop, int dryColumns) {
  const int x0 = FirstColumn(l, section), w = l.Screens[section] * kScreenColumns;
  // Water alone would not remove the ledge or ladder above waterTop or in the dry columns.
  ClearLedge(m, l, section);
  FillTiles(m, x0, x0 + w - dryColumns, waterTop, kFloorRow, kWaterChip, kWaterAttr);
}

writers::SceneBlock SceneBlockOf(const StageContent& stage) {
  const StageLayout& l = stage.Layout;
  writers::SceneBlock b;
  b.Key = l.Key;
  b.StageWide = writers::StageWideLines(l.ContinueScene, l.BossScene, stage.ChipAnims);
  const std::vector<size_t> order = MapOrder(l);
  // Goes by section index, not map order, because exits name their targets by index.
  for (size_t n = 0; n < l.Screens.size(); ++n) {
    const int left = ScreensBefore(l, n), right = left + l.Screens[n];
    std::string camera = Join({left * kScreenColumns + 2, 10, left, 0, right, 1});
    // The result is ignored: the hook changes the line in place, so one that returns false must
    // leave it untouched.
    if (stage.Camera) stage.Camera(l, n, camera);
    // Unless the stage sets them, the exit at the right end leads to the section to the
    // right on the map.
    std::vector<std::string> exits;
    const size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), n) - order.begin());
    // A hook returning true with no exits leaves the section without one; after false, the default
    // is added to whatever the hook pushed. The last section on the map gets no default.
    if (!(stage.Exits && stage.Exits(l, n, exits)) && at + 1 < order.size())
      exits.push_back(Join({right * kScreenColumns - 1, 10}) + ",sdRight," + std::to_string(order[at + 1]));
    b.Sections.push_back(
        writers::SectionLines(camera, exits, stage.Spawns ? stage.Spawns(l, n) : std::vector<std::string>{}));
  }
  return b;
}

}  // namespace vqx::content
