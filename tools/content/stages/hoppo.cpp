// The placeholder "hoppo": fourteen sections on a map at least 240 tiles wide and three
// screen rows deep, the cells its scripts rewrite. The common enemies are met on the
// way through it: the cannon in section 1, the flyers in section 2, the walkers and hoppers in
// sections 3 and 4, the bomb and the block trio in section 5. The coil stage's own objects
// follow: the coil pads on floor, ceiling and walls in section 6, the bouncy block and the
// hopping coil in 7 (no ledge there), the big coil robot on the floor in 8 and on the ceiling in 9 (a ceiling
// of two rows), punch blocks in 10, whose right end leads into section 11: the wall room,
// screens 11 and 12 of all three screen rows. From the top row's floor the hero drops to its
// floor in row 34, right of the marked punch block, which stands right of the wall of columns
// 176-177, rows 30-33, at the room's left limit; the punch that shoves the wall past that
// limit opens the way left into section 12, the approach: from the floor of row 34 down to the
// floor of row 40 under screen 10, then right along the passage under the wall room to the
// door of section 13, the boss room (screen 14 of the third row), walled at both ends, with a
// ceiling row a row above its view.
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
constexpr uint16_t kDoorChip = 5;
// The lower rooms. The wall room's view takes screens 11 and 12 of all three screen rows: the
// top row's floor reaches from its left end to column 183, and its floor in row 34 (under the
// wall) from column 168, the approach's upper step, to its right end. The approach's view
// takes screens 10 to 13 of the second and third rows: below the step lies the floor of row 40
// from column 160 on, under the passage of rows 36-39 that leads right beneath the wall room's
// floor and the rock of screen 13 (rows 26-35) to the boss room's door in column 223. The boss
// room in screen 14 of the third row has its floor in row 40 and its ceiling in row 26, a row
// above the view. The boss's leap with the hero from that floor meets this ceiling with his
// top at y 432, so the hero he holds there (1 px higher) is clear of it; a ceiling in row 27,
// just above the view, stops him at y 445 with the held hero's head inside the ceiling row,
// where the hero's own collision fights the hold every tick.
constexpr int kWallRoomLeft = 11, kWallRoomRight = 13, kLowRow = 2;
constexpr int kWallRoomFloor = kHoppoWallRow + kHoppoWallRows, kBossFloor = kLowRow * kScreenRows + 12;
constexpr int kBossCeiling = kLowRow * kScreenRows - 2;
constexpr int kTopFloorEnd = 184;  // the wall room's top-row floor ends left of this column
constexpr int kStepColumn = 168;   // the approach's upper step begins here
constexpr int kApproachLeft = 10, kBossScreen = 14;
constexpr int kPassageTop = kWallRoomFloor + 2;  // the passage's rows 36-39 under the step and the wall room

void AddTiles(writers::StageMap& m, const StageLayout& l) {
  // The hopping coil's way to the hero has no ledge to cut its hops short; the big coil
  // robot's floor has none to turn at; the one upside down hangs from a ceiling of two rows.
  ClearLedge(m, l, kCoilRoom);
  ClearLedge(m, l, kRobotRoom);
  FillTiles(m, FirstColumn(l, kCeilingRoom), FirstColumn(l, kCeilingRoom + 1), 0, 2, kWall, kSolid);
  // The wall room: the top row's floor up to the drop, then its floor under the wall, which
  // goes on left as the approach's step. The wall's cells stay open in the map: the marked
  // punch block makes them solid while the wall stands, so a wall already shoved away leaves
  // nothing behind.
  const int right = kWallRoomRight * kScreenColumns;
  ClearLedge(m, l, kWallRoom);
  ClearLedge(m, l, kApproach);
  ClearTiles(m, kTopFloorEnd, right, 12, 14);
  GroundTiles(m, kStepColumn, right, kWallRoomFloor, kWallRoomFloor + 2);
  ClearTiles(m, kHoppoWallColumn, kHoppoWallColumn + 2, kHoppoWallRow, kWallRoomFloor);
  // The approach: the floor of row 40 from below the step to the boss room's right wall and
  // the rock of screen 13 over the passage, solid behind the boss room's left wall down to the
  // door; the room's walls and ceiling. Its right wall is the map's last column, and off the
  // map every cell counts as blocked.
  const int boss = kBossScreen * kScreenColumns;
  GroundTiles(m, kApproachLeft * kScreenColumns, boss + kScreenColumns, kBossFloor, kBossFloor + 2);
  FillTiles(m, right, boss, kBossCeiling, kPassageTop, kWall, kSolid);
  FillTiles(m, boss, boss + 1, kBossCeiling + 1, kBossFloor, kWall, kSolid);
  FillTiles(m, boss + kScreenColumns - 1, boss + kScreenColumns, kBossCeiling + 1, kBossFloor, kWall, kSolid);
  // The doorway in the left wall behind the door, solid but drawn open: the door passage
  // walks the hero through it, and the door closes over it behind him.
  FillTiles(m, boss, boss + 1, kPassageTop, kBossFloor, kNoChip, kSolid);
  FillTiles(m, boss, boss + kScreenColumns, kBossCeiling, kBossCeiling + 1, kWall, kSolid);
}

bool Camera(const StageLayout&, size_t n, std::string& line) {
  switch (n) {
    case kWallRoom:
      line = Join({kHoppoWallColumn + 2, 10, kWallRoomLeft, 0, kWallRoomRight, kLowRow + 1});
      return true;
    case kApproach:
      // The restart point after a fall in the boss room: on the step, right of its coil pads.
      line = Join({kStepColumn + 5, kWallRoomFloor - 2, kApproachLeft, kLowRow - 1, kBossScreen, kLowRow + 1});
      return true;
    case kBossRoom:
      line = Join({kBossScreen * kScreenColumns + 2, kBossFloor - 2, kBossScreen, kLowRow, kBossScreen + 1, kLowRow + 1});
      return true;
    default: return false;
  }
}

bool Exits(const StageLayout&, size_t n, std::vector<std::string>& exits) {
  switch (n) {
    case kWallRoom:
      // Left through the wall's place, once the wall is gone.
      exits = {Join({kHoppoWallColumn, kWallRoomFloor - 2}) + ",sdLeft," + std::to_string(kApproach)};
      return true;
    case kApproach:
      // The boss room's door: its chips in the passage's last column, closing behind the hero
      // in the room's left wall.
      exits = {Join({kBossScreen * kScreenColumns - 1, kPassageTop}) + ",sdShatter," + std::to_string(kBossRoom) + "," +
               Join({kDoorChip, 0})};
      return true;
    case kBossRoom: exits.clear(); return true;
    default: return false;
  }
}

// A spawn line at tile column `column` of the map.
std::string At(const std::string& key, int column, const std::string& rest) {
  return key + "," + std::to_string(column) + "," + rest;
}

// Columns from the section's left end (the approach's in map columns).
std::vector<std::string> Spawns(const StageLayout& l, size_t n) {
  std::vector<std::string> lines;
  switch (n) {
    case 1: lines = {"dcanon,9,10"}; break;
    case 2:
      lines = {"tpropellern,10,3,cdLeft", "ondulo,14,3,cdLeft", "cfn24,3,6"};
      break;
    case 3: lines = {"pforce,14,9", "bufoli,6,10+1", "capulo,3,10"}; break;
    case 4: lines = {"stribulo,14,11", "btank,2,9+4,cdRight"}; break;
    case 5: lines = {"cbomb,13,10,cbLeft", "bblock,3,9,5,8,7,7,0,0"}; break;
    // The right-pushing wall pads hang over the floor, above the head of the hero the scroll
    // from section 5 leaves beside them and of one the left-pushing pad drives back.
    case 6:
      lines = {"coil1,13,12,Up,2", "coil1,8,9,Down,2", "coil2,1,8,Right,2", "coil2,6,11,Left,1"};
      break;
    case kCoilRoom: lines = {"byon_block,6,6,cdRight", "coiln,13,9,cdLeft"}; break;
    case kRobotRoom: lines = {"bobba_roo,12,9,Normal"}; break;
    case kCeilingRoom: lines = {"bobba_roo,10,2,Reverse"}; break;
    case kBlockRoom: lines = {"pblock,2,10,Up", "pblock,13,7,Down"}; break;
    // The marked block right of the wall (column 179 of the map), standing on the floor: its
    // fist at full reach ends at the wall's left face.
    case kWallRoom:
      lines = {"pblock,3," + std::to_string(kHoppoWallRow + 2) + ",Left,wall"};
      break;
    // The approach's lines in map columns: the coil pads on the step, an unmarked block where
    // the wall room's stands (seen over the passage), the hopping coil in the passage.
    case kApproach:
      return {At("coil1", kStepColumn + 2, std::to_string(kWallRoomFloor) + ",Up,2"),
              At("pblock", kHoppoWallColumn + 3, std::to_string(kHoppoWallRow + 2) + ",Left"),
              At("coiln", 200, std::to_string(kBossFloor - 3) + ",cdLeft")};
    // The boss room lies one screen right of its place on the top row.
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
