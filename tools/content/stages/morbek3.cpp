// The placeholder "morbek3": sixteen sections of one screen on a map of at least 175 x 112
// tiles (eight screen rows), the cells its scripts rewrite. Sections 1-3, where its spotlight
// pass shows front chips only near the hero, have railings.
//
// Section 13 (columns 208-223) is the flying machine's room, which scrolls on by itself over
// sections 14 and 15: from x 3344 (column 209) on, the map repeats every 192 px (12 columns),
// so those screens have no ledge or ladder, and a railing post stands every 12 columns to show
// the repeat. Their floor is a row higher (its top at y 176), so that the machine's front,
// which bobs at 48-121, can be shot from a jump as well as from its missiles. The room has
// no exit. Section 12 steps up to that floor at its right end (its last three columns), so
// that the hero walks into the room on its floor, not 16 px inside it; its exit lies a row
// higher to match. Section 15, the last screen the room scrolls over, starts the hero on that
// floor.
//
// Section 14 is also the pool (its script fills it to the surface at y 792): its view lies
// under the machine's screens, from y 224 down to y 896, with the pool's floor in row 52, a
// ledge at its right in row 18 (its start) and a ladder in column 236 from the pool up to the
// ledge. It has no exit either.
//
// Section 12 is flooded, as its script has the hero in water when he comes in: the water fills
// it from its left end to a dry stretch before the step. The cells that the scripts of
// sections 12 and 14 rewrite (row 98, columns 161-174: spikes, then the chips of row 99 with
// water) are the bottom row of a basin of water on a floor in row 99, walled in at both ends,
// at the foot of section 11: its view spans screens 10 and 11 from the map's top down to its
// bottom, and a ladder in column 176, from its floor beside the basin's right wall, leads down
// to a floor in row 106, under the basin, where the view has come down to show it.
#include "bosses/hovra2/hovra2.h"
#include "tools/content/canvas.h"
#include "tools/content/records.h"
#include "tools/content/sheets.h"
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {

constexpr int kBossRoom = 13, kApproach = kBossRoom - 1;
constexpr int kBossFloorRow = 11;
constexpr int kPool = 14;
constexpr int kPoolFloorRow = 52, kPoolLedgeRow = 18, kPoolLadder = 12;  // the ladder's column in the section
// The flooded approach: the water's top row, and its dry columns before the step.
constexpr int kWaterTop = 3, kDryColumns = 5;
// The basin at the foot of section 11, under section 10: its walls' columns, its top row and
// its floor's row; section 11's ladder down beside it (its column from the section's left end)
// and the floor under the basin where that ladder ends.
constexpr int kBasinLeft = 160, kBasinRight = 175, kBasinTop = 95, kBasinFloor = 99;
constexpr size_t kDescent = 11;
constexpr int kDescentLadder = 0, kUnderFloor = 106;
constexpr int kMapRows = 8 * kScreenRows;

void PassTiles(writers::StageMap& m, const StageLayout& l) {
  for (size_t section = 1; section <= 3; ++section) AddRailings(m, l, section);
  // The flying machine's room and the screens it scrolls over: flat, repeating.
  for (size_t section = kBossRoom; section < l.Screens.size(); ++section) {
    const int x0 = FirstColumn(l, section);
    ClearLedge(m, l, section);
    GroundTiles(m, x0, x0 + l.Screens[section] * kScreenColumns, kBossFloorRow, kBossFloorRow + 2);
  }
  // The flooded approach, and the step up at its right end.
  FloodSection(m, l, kApproach, kWaterTop, kDryColumns);
  GroundTiles(m, FirstColumn(l, kBossRoom) - 3, FirstColumn(l, kBossRoom), kBossFloorRow, kBossFloorRow + 2);
  const int from = kHovra2RepeatFrom / 16, columns = kHovra2Wrap / 16;
  for (int c = from + 4; c < FirstColumn(l, l.Screens.size()) - 1; c += columns)
    for (int row = 8; row < kBossFloorRow; ++row) m.SetFront(c, row, kRailing);
  // The pool under them.
  const int x0 = FirstColumn(l, kPool), x1 = FirstColumn(l, kPool + 1), ladder = x0 + kPoolLadder;
  GroundTiles(m, x0, x1, kPoolFloorRow, kPoolFloorRow + 2);
  FillTiles(m, ladder + 1, x1, kPoolLedgeRow, kPoolLedgeRow + 1, kPlatform, kSolid);
  for (int row = kPoolLedgeRow; row < kPoolFloorRow; ++row) m.SetTile(ladder, row, kLadder, kLadderAttr);
  // The basin, on its floor over the room under it, and the ladder from section 11's floor
  // down beside it to that room's floor.
  for (int row = kBasinTop - 1; row <= kBasinFloor; ++row) {
    m.SetTile(kBasinLeft, row, kWall, kSolid);
    m.SetTile(kBasinRight, row, kWall, kSolid);
  }
  FillTiles(m, kBasinLeft + 1, kBasinRight, kBasinTop, kBasinFloor, kWaterChip, kWaterAttr);
  FillTiles(m, kBasinLeft + 1, kBasinRight, kBasinFloor, kBasinFloor + 1, kFloorTop, kSolid);
  for (int row = kBasinFloor + 1; row < kUnderFloor; ++row) m.SetTile(kBasinLeft, row, kWall, kSolid);
  const int descent = FirstColumn(l, kDescent);
  GroundTiles(m, kBasinLeft, descent + kScreenColumns, kUnderFloor, kMapRows);
  for (int row = 12; row < kUnderFloor; ++row) m.SetTile(descent + kDescentLadder, row, kLadder, kLadderAttr);
}

// The room's start, and that of the last screen it scrolls over, stands on its floor; the
// pool's on its ledge, its view from screen row 1 to 3. Section 11's view spans screens 10 and
// 11 down to the map's bottom.
bool Camera(const StageLayout& l, size_t n, std::string& line) {
  if (n == kBossRoom || n == kPool + 1) {
    line = Join({FirstColumn(l, n) + 2, kBossFloorRow - 2, ScreensBefore(l, n), 0, ScreensBefore(l, n) + 1, 1});
    return true;
  }
  if (n == kDescent) {
    line =
        Join({FirstColumn(l, n) + 2, 10, ScreensBefore(l, n) - 1, 0, ScreensBefore(l, n) + 1, kMapRows / kScreenRows});
    return true;
  }
  if (n == kPool) {
    line = Join(
        {FirstColumn(l, n) + kPoolLadder + 2, kPoolLedgeRow - 2, ScreensBefore(l, n), 1, ScreensBefore(l, n) + 1, 4});
    return true;
  }
  return false;
}

bool Exits(const StageLayout& l, size_t n, std::vector<std::string>& exits) {
  if (n == kApproach) {
    exits = {Join({FirstColumn(l, kBossRoom) - 1, kBossFloorRow - 2}) + ",sdRight," + std::to_string(kBossRoom)};
    return true;
  }
  return n == kBossRoom || n == kPool;
}

std::vector<std::string> Spawns(const StageLayout& l, size_t n) {
  if (n != kBossRoom) return {};
  return PlaceInSection(l, n, {"hovra2,1,0"});
}

std::vector<writers::EnemyRecord> Records() {
  // It makes its animation itself; the record gives HP (a multiple of 10; the intro fills it
  // to 280), size, power and boxes.
  return {Record("hovra2", 100, 144, 144, 4, "12,9,79,132,80,32,95,57,12,9,79,132,0,0,0,0",
                 Animation().At(THovra2::hoBody).Show(0, 0))};
}

constexpr uint8_t kHull = 16 + 6, kHullLight = 32 + 6, kRed = 32 + 3;

// The machine: one 144 x 144 cell, its front (the damage box) to the right.
CBitmap8 BodySheet() {
  Canvas c(144, 144, kTransparent);
  c.Fill(12, 9, 68, 124, kHull);
  c.Frame(12, 9, 68, 124, kHullLight);
  c.Fill(80, 32, 16, 26, kRed);
  c.Frame(80, 32, 16, 26, kWhite);
  c.Small(16, 12, "HOVRA2", kWhite);
  return c.bitmap();
}

bool Sheet(const std::string& key, CBitmap8& out) {
  if (key == "hovra2")
    out = BodySheet();
  else if (key == "hovra2_jet")
    out = EffectSheet(key, 48, 48, 4, 1);
  else if (key == "hovra2_eyes")
    out = EffectSheet(key, 48, 16, 1, 3);
  else if (key == "hovra2_hatch")
    out = EffectSheet(key, 48, 48, 2, 4);
  else if (key == "hovra2_missile")
    out = EffectSheet(key, 64, 32, 4, 1);
  else if (key == "hovra2_beam")
    out = EffectSheet(key, 16, 16, 4, 1);
  else if (key == "hovra2_bomb")
    out = EffectSheet(key, 32, 32, 1, 1);
  else
    return false;
  return true;
}

}  // namespace

StageContent Morbek3Stage() {
  StageContent s;
  s.Layout = {.Key = "morbek3",
              .Screens = Screens(16),
              .MinColumns = 175,
              .MinRows = kMapRows,
              .ContinueScene = 2,
              .BossScene = kBossRoom};
  s.AddTiles = PassTiles;
  s.Camera = Camera;
  s.Exits = Exits;
  s.Spawns = Spawns;
  s.Records = Records;
  s.Sheet = Sheet;
  return s;
}

}  // namespace vqx::content
