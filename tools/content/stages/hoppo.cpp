// The placeholder "hoppo": fourteen sections on a map at least 240 tiles wide and three
// screen rows deep, the cells its scripts rewrite. The common enemies are met on the
// way through it: the cannon in section 1, the flyers in section 2, the walkers and hoppers in
// sections 3 and 4, the bomb and the block trio in section 5. The coil stage's own objects
// follow: the coil pads on floor, ceiling and walls in section 6, the bouncy block and the
// hopping coil in 7 (no ledge there), the big coil robot on the floor in 8 and on the ceiling in 9 (a ceiling
// of two rows), punch blocks in 10, where a hole in the floor leads down into section 11: the wall room over screens
// 10 to 12 of the second and third screen rows, where the marked punch block stands right of
// the wall of columns 176-177, rows 30-33, on a floor in row 34. Right of it section 12, the
// approach (screen 13 of the third row), steps down to the floor of row 40 of section 13, the
// boss room (screen 14), walled at both ends, with a ceiling row a row above its view.
#include <string>
#include <vector>

#include "bosses/hoppo/hoppoman.h"
#include "enemies/hoppo/hoppo_hoppers.h"
#include "enemies/hoppo/hoppo_pads.h"
#include "tools/content/records.h"
#include "tools/content/sheets.h"
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {

constexpr int kCoilRoom = 7, kRobotRoom = 8, kCeilingRoom = 9, kBlockRoom = 10, kWallRoom = 11, kApproach = 12, kBossRoom = 13;
constexpr uint16_t kNoChip = 65535;
// The lower rooms: the wall room over screens 10 to 12 of the second and third screen rows
// (its floor in row 34, under the wall), the approach in screen 13 and the boss room in screen
// 14 of the third row (their floor in row 40, the boss room's ceiling in row 26, a row above
// the view). The boss's leap with the hero from that floor meets this ceiling with his top at
// y 432, so the hero he holds there (1 px higher) is clear of it; a ceiling in row 27, just
// above the view, stops him at y 445 with the held hero's head inside the ceiling row, where
// the hero's own collision fights the hold every tick.
constexpr int kWallRoomLeft = 10, kWallRoomRight = 13, kLowRow = 2;
constexpr int kWallRoomFloor = kHoppoWallRow + kHoppoWallRows, kBossFloor = kLowRow * kScreenRows + 12;
constexpr int kBossCeiling = kLowRow * kScreenRows - 2;
constexpr int kApproachScreen = 13, kBossScreen = 14;
// The hole in the block room's floor, down into the wall room: its columns from the
// section's left end.
constexpr int kHoleFrom = 6, kHoleTo = 9;

void Wall(writers::StageMap& m, int column, int fromRow, int toRow) {
  for (int row = fromRow; row < toRow; ++row) m.SetTile(column, row, kWall, kSolid);
}

void Floor(writers::StageMap& m, int fromColumn, int toColumn, int row) {
  for (int c = fromColumn; c < toColumn; ++c) {
    m.SetTile(c, row, kFloorTop, kSolid);
    m.SetTile(c, row + 1, kFloor, kSolid);
  }
}

// The ledge and ladder that every placeholder section has, taken out of a room.
void ClearLedge(writers::StageMap& m, const StageLayout& l, size_t section) {
  const int x0 = FirstColumn(l, section);
  for (int c = x0 + 8; c < x0 + 12; ++c) m.SetTile(c, 8, kNoChip, 0);
  for (int row = 8; row < 12; ++row) m.SetTile(x0 + 12, row, kNoChip, 0);
}

void AddTiles(writers::StageMap& m, const StageLayout& l) {
  // The hopping coil's way to the hero has no ledge to cut its hops short; the big coil
  // robot's floor has none to turn at; the one upside down hangs from a ceiling of two rows.
  ClearLedge(m, l, kCoilRoom);
  ClearLedge(m, l, kRobotRoom);
  for (int c = FirstColumn(l, kCeilingRoom); c < FirstColumn(l, kCeilingRoom + 1); ++c)
    for (int row = 0; row < 2; ++row) m.SetTile(c, row, kWall, kSolid);
  // The hole down from the block room.
  const int x0 = FirstColumn(l, kBlockRoom);
  for (int c = x0 + kHoleFrom; c < x0 + kHoleTo; ++c)
    for (int row = 12; row < 14; ++row) m.SetTile(c, row, kNoChip, 0);
  // The wall room: a floor and a wall at its left end. The wall's cells stay open in the map:
  // the marked punch block makes them solid while the wall stands, so a wall already shoved
  // away leaves nothing behind.
  const int left = kWallRoomLeft * kScreenColumns, right = kWallRoomRight * kScreenColumns;
  Floor(m, left, right + 8, kWallRoomFloor);
  Wall(m, left, kScreenRows, kWallRoomFloor);
  for (int c = kHoppoWallColumn; c < kHoppoWallColumn + 2; ++c)
    for (int row = kHoppoWallRow; row < kWallRoomFloor; ++row) m.SetTile(c, row, kNoChip, 0);
  // The approach steps down to the boss room's floor; the boss room has walls at both ends
  // up to its ceiling row, a row above its view.
  const int approach = kApproachScreen * kScreenColumns, boss = kBossScreen * kScreenColumns;
  Floor(m, approach + 8, boss + kScreenColumns, kBossFloor);
  Wall(m, boss, kBossCeiling + 1, kBossFloor);
  Wall(m, boss + kScreenColumns - 1, kBossCeiling + 1, kBossFloor);
  for (int c = boss; c < boss + kScreenColumns; ++c) m.SetTile(c, kBossCeiling, kWall, kSolid);
}

bool Camera(const StageLayout&, size_t n, std::string& line) {
  switch (n) {
    case kWallRoom:
      line = Join({kWallRoomLeft * kScreenColumns + 2, kWallRoomFloor - 2, kWallRoomLeft, kLowRow - 1, kWallRoomRight,
                   kLowRow + 1});
      return true;
    case kApproach:
      line = Join({kApproachScreen * kScreenColumns + 2, kWallRoomFloor - 2, kApproachScreen, kLowRow,
                   kApproachScreen + 1, kLowRow + 1});
      return true;
    case kBossRoom:
      line = Join({kBossScreen * kScreenColumns + 2, kBossFloor - 2, kBossScreen, kLowRow, kBossScreen + 1, kLowRow + 1});
      return true;
    default: return false;
  }
}

bool Exits(const StageLayout& l, size_t n, std::vector<std::string>& exits) {
  switch (n) {
    case kBlockRoom:
      // Down the hole.
      exits = {Join({FirstColumn(l, kBlockRoom) + kHoleFrom, 12}) + ",sdDown," + std::to_string(kWallRoom)};
      return true;
    case kWallRoom:
      exits = {Join({kWallRoomRight * kScreenColumns - 1, kWallRoomFloor - 2}) + ",sdRight," + std::to_string(kApproach)};
      return true;
    case kApproach:
      exits = {Join({kBossScreen * kScreenColumns - 1, kBossFloor - 2}) + ",sdRight," + std::to_string(kBossRoom)};
      return true;
    case kBossRoom: exits.clear(); return true;
    default: return false;
  }
}

// Columns from the section's left end.
std::vector<std::string> Spawns(const StageLayout& l, size_t n) {
  std::vector<std::string> lines;
  switch (n) {
    case 1: lines = {"dcanon,9,10"}; break;
    case 2: lines = {"tpropellern,6,3,cdLeft", "ondulo,14,3,cdLeft", "cfn24,3,6"}; break;
    case 3: lines = {"pforce,14,9", "bufoli,6,10+1", "capulo,3,10"}; break;
    case 4: lines = {"stribulo,14,11", "btank,2,9+4,cdRight"}; break;
    case 5: lines = {"cbomb,13,10,cbLeft", "bblock,3,9,5,8,7,7,0,0"}; break;
    case 6:
      lines = {"coil1,13,12,Up,2", "coil1,8,9,Down,2", "coil2,1,10,Right,2", "coil2,6,11,Left,1"};
      break;
    case kCoilRoom: lines = {"byon_block,6,6,cdRight", "coiln,13,9,cdLeft"}; break;
    case kRobotRoom: lines = {"bobba_roo,12,9,Normal"}; break;
    case kCeilingRoom: lines = {"bobba_roo,10,2,Reverse"}; break;
    case kBlockRoom: lines = {"pblock,2,10,Up", "pblock,13,7,Down"}; break;
    // The marked block right of the wall (column 178 of the map), standing on the floor.
    case kWallRoom:
      lines = {"pblock,2," + std::to_string(kHoppoWallRow + 2) + ",Left,wall", "pblock,7,32,Right"};
      break;
    // The approach and the boss room lie one screen right of their places on the top row.
    case kApproach: lines = {"coil1,19,34,Up,2", "coiln,27,37,cdLeft"}; break;
    case kBossRoom: lines = {"hoppoman,26,37"}; break;
    default: break;
  }
  return PlaceInSection(l, n, lines);
}

std::vector<writers::EnemyRecord> Records() {
  using A = Animation;
  writers::EnemyRecord boss;
  boss.Key = "hoppoman";
  boss.HP = 10;  // a multiple of 10: the intro fills it to 280
  boss.Width = 48;
  boss.Height = 48;
  boss.Power = 4;
  boss.Boxes = "8,4,39,47,8,4,39,47,0,0,0,0,0,0,0,0";
  boss.Animation = std::string(kHoppoFrames) + ";" + std::string(kHoppoDurations);
  return {
      // The pads and the block replace their animations; power 0: their touch does nothing.
      Record("coil1", 280, 16, 32, 0, "0,16,15,31,0,0,0,0,0,0,0,0,0,16,15,31", A().At(cpRest).Show(0, 0)),
      Record("coil2", 280, 32, 16, 0, "0,0,31,15,0,0,0,0,0,0,0,0,0,0,15,15", A().At(cpRest).Show(0, 0)),
      Record("byon_block", 280, 32, 32, 0, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,31,31", A().At(bbRest).Show(0, 0)),
      Record("coiln", 30, 32, 48, 2, "8,10,23,47,8,10,23,47,0,0,0,0,0,0,0,0", A().At(cnCrouch).Show(0, 10)),
      // Its boxes follow the frame.
      Record("bobba_roo", 60, 64, 80, 3, "0,22,47,47,0,22,47,47,0,0,0,0,0,0,0,0", A().At(brGather).Show(8, 4)),
      boss,
  };
}

bool Sheet(const std::string& key, CBitmap8& out) {
  if (key == "coil1")
    out = EffectSheet(key, 16, 32, 10, 1);  // frames 0-9 (ceiling pads 5-9)
  else if (key == "coil2" || key == "coil2_a")
    out = EffectSheet(key, 32, 16, 10, 1);  // frames 0-9 (left pads the odd ones)
  else if (key == "byon_block")
    out = EffectSheet(key, 32, 32, 12, 1);  // frames 0-11
  else if (key == "coiln" || key == "coiln_a")
    out = EffectSheet(key, 32, 48, 10, 1);  // frames 0-9
  else if (key == "bobba_roo")
    out = EffectSheet(key, 64, 80, 8, 5);  // frames 0-39
  else if (key == "pblock_y")
    out = EffectSheet(key, 48, 96, 12, 1);  // frames 0-11
  else if (key == "pblock_x")
    out = EffectSheet(key, 96, 48, 6, 2);  // frames 0-11
  else if (key == "hoppoman")
    out = EffectSheet(key, 48, 48, 16, 3);  // frames 0-38
  else if (key == "hoppoman_punch")
    out = EffectSheet(key, 32, 32, 3, 1);  // the link and the two fists
  else if (key == "hoppoman_coil")
    out = EffectSheet(key, 32, 32, 3, 1);
  else
    return false;
  return true;
}

}  // namespace

StageContent HoppoStage() {
  StageContent s;
  s.Layout = {.Key = "hoppo",
              .Screens = Screens(14),
              .MinColumns = 240,
              .MinRows = (kLowRow + 1) * kScreenRows,
              .ContinueScene = 2,
              .BossScene = kBossRoom};
  s.AddTiles = AddTiles;
  s.Camera = Camera;
  s.Exits = Exits;
  s.Spawns = Spawns;
  s.Records = Records;
  s.Sheet = Sheet;
  return s;
}

}  // namespace vqx::content
