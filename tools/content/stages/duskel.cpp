// The placeholder "duskel": twenty-one sections on a map of 24 screens by 8 screen rows (at
// least 260 x 111 tiles, the cells its scripts rewrite). Its chips are drawn in the upper
// palette half, so that the castle's light level shows.
//
// The way through: section 0 (the intro moon, a dormant zombie; its script widens its view
// by 96 px to the right, and the exit at the widened view's right end leads into section 1,
// whose script starts its view 96 px further right), 1 (two screens under a ceiling: the
// turret on the ledge, two bats, the thrower and the press), 2 (the continue section, three
// screens wide and five screen rows tall: a pit in its floor drops the hero into the zombies'
// ground at the fifth screen row, where the setter raises them at its nine points, each on a
// floor and the robot wrecks at points 1 and 6; a last step down before its exit leaves the
// view at the fifth screen row's top, as the next room's), then along the fifth screen row
// the candle room, dark but for its candles, in two sections: 3 (five screens: a dormant
// zombie and a hunzel) and 4 (two screens from x 2816 under the van's room: a dormant zombie
// and the ladder up into that room), 5 (three screens from x 3328, where the background
// moon stands: a hunzel and its wolf variant) and 6, the boss room. A ladder in the moonlit
// room's floor (column 232) leads down section 11 to the foot of the lift's shaft (section
// 12), whose ride ends level with that floor beside the boss room; walking on over the
// ladder's top and the shaft's mouth leads into the boss room as well. Down on the shaft's
// mouth climbs down into the shaft (section 14, the shaft and the way down seen whole, without
// the lift), whose foot he comes down on, and from where the way down's ladder leads back up.
// Section 13, with no way into it and none out, is the lift's shaft from its top (row 70) down
// to the lift's floor (its start), whose upper part its script empties (rows 70-97, columns
// 241-254) and whose first door it shows open: the walls of the shaft, the floor and the lift's
// walls below row 97 hold the hero in its view. Sections 15-20 stay one screen each on the top
// row, with no way into them and none out. The elevator doors' back chips lie at columns
// 247-248 and 256-259, rows 75-78.
//
// Every join is placed so that the view goes on where the scroll leaves it: each room's view
// holds the camera where the hero leaves the room before, and the hero ends the scroll inside
// the picture, clear of the walls. The boss room and the brother's room are walled in solid.
#include <algorithm>

#include "bosses/duskel/duskelman.h"
#include "enemies/duskel/castle_enemies.h"
#include "enemies/duskel/light.h"
#include "enemies/duskel/van.h"
#include "enemies/duskel/zombies.h"
#include "tools/content/canvas.h"
#include "tools/content/records.h"
#include "tools/content/sheets.h"
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {

constexpr int kBandRow = 4;                              // the screen row of the lower way
constexpr int kBandTop = kBandRow * kScreenRows;         // tile row 56
constexpr int kBandFloor = kBandTop + 12;                // tile row 68
constexpr int kBandStart = kBandFloor - 2;               // the hero's row standing on it
constexpr int kBandBottom = kBandTop + kScreenRows - 1;  // tile row 69
constexpr int kPitFirst = 62, kPitLast = 66;             // section 2's pit in the top floor
// Section 0's exit: the last column of its view once its script has widened it by 96 px.
constexpr int kFirstExit = (kScreenColumns * 16 + 96) / 16 - 1;
// Section 2's last step down, from column 91 to its exit: its floor level with the candle
// room's. Walking down onto it (with the view following from the setter's ground above) the
// view comes down to the fifth screen row's top, where the candle room's stays.
constexpr int kStepDown = 91;
// The candle room: section 3 (screens 6-10) and section 4 (screens 11-12, under the van's
// room, so that the view there starts where that room's does).
constexpr int kCandleLeft = 6, kCandleSplit = 11, kCandleRight = 13;  // in screens
constexpr size_t kCandleEast = 4;
constexpr int kMoonLeft = 13, kMoonRight = 16;  // section 5
constexpr int kMoonBump = 228;                  // its one-tile bump (columns 228-229)
constexpr int kBossLeft = 16, kBossRight = 17;  // section 6
// The boss room's left wall: the view's first column, so that the hero the scroll from the
// moonlit room (or the lift) leaves 14 px into the view stands clear of it.
constexpr int kBossWall = kBossLeft * kScreenColumns;
constexpr int kBossRightWall = kBossRight * kScreenColumns - 1;
constexpr uint16_t kDoorShut = 6, kDoorOpen = 7, kDoorFar = 8;
// A side way along the fourth screen row, over the candle room and the moonlit room: a ladder
// in the candle room (section 4, column 177) climbs into the haunted van's room (section 7:
// the screen at column 11, with the wall at column 191, rows 50-53, and the floor at columns
// 178-181, rows 54-55, that the van breaks). The ladder comes up in a low passage at the
// room's left (columns 177-179, two tiles high under a wall down to row 51), where the van,
// stopped by that wall at every height of its hops, cannot reach a hero who waits; he walks
// out of it to fight. The broken floor drops the hero back into the candle room; the broken
// wall leads into the passage (section 8), whose door opens the elder brother's room
// (section 9; its first exit the door on its left, which the brother shuts and his gift
// reopens), walled two tiles thick and solid above, and on through its right door into
// section 10, whose hole drops into the moonlit room.
constexpr size_t kVanRoom = 7, kPassage = 8, kBrotherRoom = 9, kDropRoom = 10;
constexpr int kSideRow = 3, kSideFloor = 54;      // the side way's screen row and floor row
constexpr int kSideLadder = 177;                  // the candle room's ladder column
constexpr int kLowLast = 179, kLowTop = 52;       // the van room's low passage: its last column, top row
constexpr int kDropFirst = 230, kDropLast = 233;  // section 10's hole
constexpr int kBrotherColumn = 8;                 // the brother's arrival, from his room's left
// The lift's shaft (section 12): columns 240-255 from row 70 down to the lift's floor at row
// 110 (its ledges and itself). Above its foot (from row 105 up) walls stand beside the lift's
// columns, so that the zombies out of the doors cannot push its rider off; its third stop
// ends level with the fifth screen row's floor, beside the boss room, which it leads into.
constexpr size_t kLiftRoom = 12, kShaftRoom = 13;
constexpr int kShaftLeft = 240, kShaftRight = 255, kShaftTop = 70, kLiftRow = 110;
constexpr int kMouthLeft = 244, kMouthRight = 251;  // the lift's columns
constexpr int kRailLast = kLiftRow - 5;             // the walls beside the lift: rows 70-105
// The way down to the lift (section 11, screen 14 from the sixth screen row to the eighth):
// a ladder from the moonlit room's floor (its top in the floor, like the shaft's mouth; where
// the hero climbing down it has the view at the screen's left) down to a floor level with
// the shaft's foot, a left wall in the view, and an opening in the shaft's left wall to walk
// through.
constexpr size_t kWayDown = 11;
// Into the shaft through its mouth (section 14): down on the mouth's ladder tops, he climbs
// down past them and falls; the exit fires for every place where Down grabs them (the hero's
// X 3888-4015), and the view the scroll leaves over the mouth, anywhere from X 3776 to 3840,
// lies in the section's (the way down's screen and the shaft's).
constexpr size_t kIntoTheShaft = 14;
constexpr int kWayLadder = 232;
constexpr int kWayLeft = 224, kWayScreen = kWayLeft / kScreenColumns;
constexpr int kOpeningTop = kLiftRow - 4;  // rows 106-109 of the shaft's left wall
constexpr int kVanScreen = 11, kVanRow = kSideRow;
constexpr int kVanLeft = kVanScreen * kScreenColumns, kVanFloor = kSideFloor;
// The screen of side-way section n (7-10), and its first column.
int SideScreen(size_t n) { return kVanScreen + static_cast<int>(n - kVanRoom); }
int SideLeft(size_t n) { return SideScreen(n) * kScreenColumns; }
constexpr uint16_t kRoomDoor = 5;
// The brother's room: its walls two tiles thick just outside its view (for his dash), a door
// in each (the left one in its inner column 207, the passage's in 206; the right one in 224).
constexpr int kDuelLeftWall = 206, kDuelRightWall = 224;

void Solid(writers::StageMap& m, int col, int row, uint16_t chip = kFloor) { m.SetTile(col, row, chip, kSolid); }

// A floor whose top is row `top`, solid down to the band's last row, over columns
// [fromCol, toCol).
void BandGround(writers::StageMap& m, int fromCol, int toCol, int top) {
  GroundTiles(m, fromCol, toCol, top, kBandBottom + 1);
}

void AddTiles(writers::StageMap& m, const StageLayout& l) {
  // Section 1: a ceiling at row 3 for the bats and the thrower, with a slot over the press.
  const int s1 = FirstColumn(l, 1);
  FillTiles(m, s1, s1 + 25, 3, 4, kWall, kSolid);
  FillTiles(m, s1 + 29, s1 + 2 * kScreenColumns, 3, 4, kWall, kSolid);
  // Section 2: the pit, and the zombies' ground in the band below (floor tops by the
  // setter's points: each point's zombie stands on the floor three rows under it), then the
  // step down to the candle room's floor, which runs on along the band to the boss room.
  ClearTiles(m, kPitFirst, kPitLast + 1, 12, 14);
  BandGround(m, 48, 59, kBandTop + 12);
  BandGround(m, 59, 64, kBandTop + 10);
  BandGround(m, 64, 75, kBandTop + 8);
  BandGround(m, 75, kStepDown, kBandTop + 10);
  BandGround(m, kStepDown, kBossRightWall + 1, kBandFloor);
  FillTiles(m, 48, 49, kBandTop, kBandTop + 10, kWall, kSolid);
  // The band on to the boss room: a one-tile bump in each room for the hunzels' hops, the
  // boss room's walls.
  for (int col : {150, 151, kMoonBump, kMoonBump + 1}) Solid(m, col, kBandFloor - 1, kWall);
  // The boss room: a ceiling two rows deep for the bat to crawl along and the walls (the hero
  // comes in beside the left one), so that his noise balls come back within the view; solid
  // above the ceiling, behind the right wall and under the floor, so that nothing of the
  // fight finds open map past them.
  FillTiles(m, kBossWall, kBossRightWall + 1, kBandTop, kBandTop + 2, kWall, kSolid);
  for (int row = kBandTop; row < kBandFloor; ++row) {
    Solid(m, kBossWall, row, kWall);
    Solid(m, kBossRightWall, row, kWall);
  }
  const int behind = kBossRightWall + kScreenColumns + 1;  // past the solid a screen wide behind the right wall
  FillTiles(m, kBossWall, behind, kSideRow * kScreenRows, kBandTop, kWall, kSolid);
  FillTiles(m, kBossRightWall + 1, behind, kBandTop, kBandBottom + 1, kWall, kSolid);
  FillTiles(m, kBossWall + 1, behind, kBandBottom + 1, 8 * kScreenRows, kFloor, kSolid);
  // The side way's floor, from the van's room to section 10 (with its hole).
  GroundTiles(m, kVanLeft, kDropFirst, kSideFloor, kSideFloor + 2);
  GroundTiles(m, kDropLast + 1, SideLeft(kDropRoom + 1), kSideFloor, kSideFloor + 2);
  // The van's room: its left wall, the wall it rams, the low passage by the left wall; the
  // ladder up from the candle room.
  for (int row = kVanRow * kScreenRows; row < kVanFloor; ++row) {
    Solid(m, kVanLeft, row, kWall);
    Solid(m, kVanLeft + kScreenColumns - 1, row, kWall);
  }
  FillTiles(m, kVanLeft + 1, kLowLast + 1, kVanRow * kScreenRows, kLowTop, kWall, kSolid);
  for (int row = kSideFloor; row < kBandFloor; ++row) m.SetTile(kSideLadder, row, kLadder, kLadderAttr);
  // The lift's shaft, and the walls beside the lift above its foot.
  for (int row = kShaftTop; row <= kLiftRow + 1; ++row) {
    Solid(m, kShaftLeft - 1, row, kWall);
    Solid(m, kShaftRight + 1, row, kWall);
  }
  for (int row = kShaftTop; row <= kRailLast; ++row) {
    Solid(m, kMouthLeft - 1, row, kWall);
    Solid(m, kMouthRight + 1, row, kWall);
  }
  for (int col = kShaftLeft; col <= kShaftRight; ++col) Solid(m, col, kLiftRow, kFloorTop);
  // The shaft's mouth in the lower way's floor, where the lift ends level with it: a ladder's
  // top over an open row, which holds the hero walking the moonlit room but lets the lift's
  // rider through.
  FillTiles(m, kMouthLeft, kMouthRight + 1, kBandFloor, kBandFloor + 1, kLadder, kLadderAttr);
  ClearTiles(m, kMouthLeft, kMouthRight + 1, kBandFloor + 1, kBandFloor + 2);
  // The way down to the shaft's foot.
  for (int row = kBandFloor; row < kLiftRow; ++row) m.SetTile(kWayLadder, row, kLadder, kLadderAttr);
  GroundTiles(m, kWayLeft, kShaftLeft - 1, kLiftRow, kLiftRow + 2);
  for (int row = kShaftTop; row < kLiftRow; ++row) Solid(m, kWayLeft, row, kWall);
  ClearTiles(m, kShaftLeft - 1, kShaftLeft, kOpeningTop, kLiftRow);
  // The brother's room: walls two tiles thick just outside its view (for his dash), solid
  // above it, a door in each wall.
  const int b0 = SideLeft(kBrotherRoom), b1 = b0 + kScreenColumns;
  for (int row = kSideRow * kScreenRows; row < kSideFloor; ++row) {
    for (int col : {kDuelLeftWall, kDuelLeftWall + 1, kDuelRightWall, kDuelRightWall + 1}) Solid(m, col, row, kWall);
  }
  FillTiles(m, b0 - 2, b1 + 2, (kSideRow - 1) * kScreenRows, kSideRow * kScreenRows, kWall, kSolid);
  for (int row = kSideFloor - 2; row < kSideFloor + 2; ++row)
    for (int col : {kDuelLeftWall, kDuelLeftWall + 1, kDuelRightWall}) m.SetFront(col, row, kRoomDoor);
  // The elevator doors' back chips: door 1 shut, its open picture, the far door.
  for (int row = 75; row <= 78; ++row) {
    for (int col : {247, 248}) m.SetBack(col, row, kDoorShut);
    for (int col : {256, 257}) m.SetBack(col, row, kDoorOpen);
    for (int col : {258, 259}) m.SetBack(col, row, kDoorFar);
  }
}

// The sections off the top row: start, then left, top, right, bottom in screens.
bool Camera(const StageLayout&, size_t n, std::string& line) {
  auto band = [&](int left, int right, int startColumn) {
    line = Join({startColumn, kBandStart, left, kBandRow, right, kBandRow + 1});
  };
  switch (n) {
    case 1:
      // Its start inside the view its script moves 96 px to the right.
      line = Join({kFirstExit + 2, 10, 1, 0, 3, 1});
      return true;
    case 2:
      line = Join({50, 10, 3, 0, 6, kBandRow + 1});
      return true;
    case 3:
      band(kCandleLeft, kCandleSplit, kCandleLeft * kScreenColumns + 2);
      return true;
    case kCandleEast:
      band(kCandleSplit, kCandleRight, kCandleSplit * kScreenColumns + 2);
      return true;
    case 5:
      band(kMoonLeft, kMoonRight, kMoonLeft * kScreenColumns + 2);
      return true;
    case kVanRoom:
      // Its start in the low passage beside the ladder's top, out of the van's reach.
      line = Join({kSideLadder + 1, kSideFloor - 2, kVanScreen, kSideRow, kVanScreen + 1, kSideRow + 1});
      return true;
    case kPassage:
    case kBrotherRoom:
    case kDropRoom:
      line = Join({SideLeft(n) + 3, kSideFloor - 2, SideScreen(n), kSideRow, SideScreen(n) + 1, kSideRow + 1});
      return true;
    case kLiftRoom:
      line = Join({kShaftLeft + 1, kLiftRow - 2, kShaftLeft / kScreenColumns, 7, kShaftLeft / kScreenColumns + 1, 8});
      return true;
    case kShaftRoom:
      line = Join({kShaftLeft + 1, kLiftRow - 2, kShaftLeft / kScreenColumns, kShaftTop / kScreenRows,
                   kShaftLeft / kScreenColumns + 1, 8});
      return true;
    case kWayDown:
      line = Join({kWayLeft + 2, kLiftRow - 2, kWayScreen, kBandRow + 1, kWayScreen + 1, 8});
      return true;
    case kIntoTheShaft:
      line = Join({kWayLeft + 2, kLiftRow - 2, kWayScreen, kBandRow + 1, kWayScreen + 2, 8});
      return true;
    case 6:
      band(kBossLeft, kBossRight, kBossWall + 2);
      return true;
    default:
      return false;
  }
}

bool Exits(const StageLayout&, size_t n, std::vector<std::string>& exits) {
  auto right = [&](int rightScreen, int row, int target) {
    exits.push_back(Join({rightScreen * kScreenColumns - 1, row}) + ",sdRight," + std::to_string(target));
  };
  switch (n) {
    case 0:
      exits.push_back(Join({kFirstExit, 10}) + ",sdRight,1");
      return true;
    case 2:
      right(6, kBandTop + 8, 3);
      return true;  // on the floor two rows higher
    case 3:
      right(kCandleSplit, kBandStart, static_cast<int>(kCandleEast));
      return true;
    case kCandleEast:
      right(kCandleRight, kBandStart, 5);
      exits.push_back(Join({kVanLeft, kBandTop}) + ",sdLadder," + std::to_string(kVanRoom));  // up the ladder
      return true;
    case 5:
      right(kMoonRight, kBandStart, 6);
      // Down the ladder (the hero on it stands a little left of its column), and down the
      // shaft's mouth.
      exits.push_back(Join({kWayLadder - 1, kBandFloor + 1}) + ",sdDown," + std::to_string(kWayDown));
      exits.push_back(Join({kMouthLeft - 1, kBandFloor + 1}) + ",sdDown," + std::to_string(kIntoTheShaft));
      return true;
    case kIntoTheShaft:
      // Up the way down's ladder into the moonlit room, once at the top of the view.
      exits.push_back(Join({kWayLeft, kBandFloor + 2}) + ",sdLadder,5");
      return true;
    case kWayDown:
      // Through the shaft's wall onto the ledge beside the lift.
      exits.push_back(Join({kShaftLeft - 1, kLiftRow - 2}) + ",sdRight," + std::to_string(kLiftRoom));
      return true;
    case kLiftRoom:
      // At the top, on into the boss room; at the foot, back the way down.
      exits.push_back(Join({kShaftRight, kBandStart}) + ",sdRight,6");
      exits.push_back(Join({kShaftLeft, kLiftRow - 2}) + ",sdLeft," + std::to_string(kWayDown));
      return true;
    case kVanRoom:
      // Through the rammed wall into the passage; down the broken floor or the ladder into
      // the candle room.
      right(SideScreen(kVanRoom) + 1, kSideFloor - 2, static_cast<int>(kPassage));
      exits.push_back(Join({kVanLeft, kSideFloor + 1}) + ",sdDown," + std::to_string(kCandleEast));
      return true;
    case kPassage:
      exits.push_back(Join({kDuelLeftWall, kSideFloor - 2}) + ",sdShatter," + std::to_string(kBrotherRoom) + "," +
                      Join({kRoomDoor, 0}));
      return true;
    case kBrotherRoom:
      // First the door on the left, which the brother shuts and his gift reopens. The hero it
      // walks through stands clear of the passage's door.
      exits.push_back(Join({kDuelLeftWall + 1, kSideFloor - 2}) + ",sdShatterSp," + std::to_string(kPassage) + "," +
                      Join({kRoomDoor, 0}));
      exits.push_back(Join({kDuelRightWall, kSideFloor - 2}) + ",sdShatter," + std::to_string(kDropRoom) + "," +
                      Join({kRoomDoor, 0}));
      return true;
    case kDropRoom:
      exits.push_back(Join({kDropFirst, kSideFloor + 1}) + ",sdDown,5");  // into the moonlit room
      return true;
    case 6:
      return true;
    default:
      return n >= 13;  // no way into sections 13 and 15-20, and none out of them
  }
}

std::vector<std::string> Spawns(const StageLayout& l, size_t n) {
  std::vector<std::string> lines;
  switch (n) {
    case 0:
      lines = {"moon,0,0,first", "zombie,14,9,normal"};
      break;
    case 1:
      lines = {"zankro,9,6,cdLeft", "noctilo,14,4", "noctilo,17,4", "boomel,20,4", "press,25,3"};
      break;

    default:
      break;
  }
  lines = PlaceInSection(l, n, lines);
  switch (n) {
    case 2:
      lines = {"zombiesetter,0,0", "zombie,55,65,ground", "zombie,59,61,robot", "zombie,71,61,ground"};
      break;
    case 3:
      lines = {"candlemaster,0,0", "candle,104,66",        "candle,128,66",
               "candle,160,66",    "zombie,118,64,normal", "hunzel,140,65,cdLeft"};
      break;
    case kCandleEast:
      lines = {"candlemaster,0,0", "candle,190,66", "zombie,196,64,normal"};
      break;
    case 5:
      lines = {"moon,0,0,hunzel", "hunzel,220,65,cdLeft", "hunzel,240,65,cdLeft,w"};
      break;
    case 6:
      lines = {"duskelman,264,66,cdLeft"};
      break;
    case kVanRoom:
      lines = {"van,0,0,cdLeft"};
      break;
    case kBrotherRoom:
      // He comes down 8 columns from the room's left, where he leaps back to after the duel
      // and hands the shield over: thrown from there, 2 px a tick towards the hero, it comes
      // down 88 px further left, on the hero walked to his spot 32 px from the view's left.
      lines = {"scarlo," + std::to_string(SideLeft(kBrotherRoom) + kBrotherColumn) + "," +
               std::to_string(kSideFloor - 3) + ",cdLeft"};
      break;
    case kLiftRoom:
      // The lift, and the idle zombies its doors bring out (ground zombies wake only by the
      // setter, which this room has not).
      lines = {"ev_duskel,244,110", "duskelkresh,250,106,cdLeft"};
      for (int i = 0; i < 6; ++i) lines.push_back("zombie," + std::to_string(241 + 2 * i) + ",104,ground");
      break;
    default:
      break;
  }
  return lines;
}

std::vector<writers::EnemyRecord> Records() {
  using A = Animation;
  // Their constructors make the animations; the records hold a still first entry.
  const A zankro = A().At(TZankro::eWatch).Show(0, 0);
  const A boomel = A().At(TBoomel::eWait).Show(0, 0);
  const A noctilo = A().At(TNoctilo::eHang).Show(0, 0);
  const A press = A().Show(0, 0);
  const A zombie = A().At(TZombie::eRise).Show(0, 0);
  const A hunzel = A().At(THunzel::eWalk).Show(0, 0);
  // The candle burns from eLit and flickers back to eLit, never to the unlit entry.
  const A candle = A().At(TCandle::eUnlit).Show(0, 0).At(TCandle::eLit).Show(1, 6).Show(2, 6).JumpTo(TCandle::eLit);
  // The boss's table is his own; the record holds the same. HP 10 fills to 280.
  writers::EnemyRecord boss;
  boss.Key = "duskelman";
  boss.HP = 10;
  boss.Width = 48;
  boss.Height = 48;
  boss.Power = 4;
  boss.Boxes = "10,6,38,44,10,6,38,44,0,0,0,0,0,0,0,0";
  boss.Animation = std::string(kDuskelManFrames) + ";" + std::string(kDuskelManDurations);
  // The van's constructor makes its animation and boxes; 128 x 112 cells.
  const A van = A().At(TVan::eClosed).Show(0, 0);
  const A kresh = A().Show(0, 0);
  return {
      boss,
      Record("duskelkresh", 10, 32, 32, 2, "4,4,28,28,4,4,28,28,0,0,0,0,0,0,0,0", kresh),
      Record("van", 60, 128, 112, 4, "23,44,104,107,55,57,104,70,23,82,104,107,0,0,0,0", van),
      Record("zankro", 30, 32, 32, 2, "4,6,28,31,4,6,28,31,0,0,0,0,0,0,0,0", zankro),
      // Guarded by its arms until it lands; then its body can be shot.
      Record("boomel", 30, 48, 48, 2, "12,8,36,47,14,10,34,44,8,4,40,47,0,0,0,0", boomel),
      Record("noctilo", 20, 32, 32, 2, "6,2,26,22,6,2,26,22,0,0,0,0,0,0,0,0", noctilo),
      // Harmless to touch and turning shots away; it squashes, and it can be stood on.
      Record("press", 100, 64, 144, 4, "0,0,0,0,0,0,0,0,0,0,63,143,0,0,63,143", press),
      Record("zombie", 40, 48, 48, 2, "14,6,34,44,14,6,34,44,0,0,0,0,0,0,0,0", zombie),
      Record("candle", 10, 16, 32, 0, "0,0,0,0,2,2,14,31,0,0,0,0,0,0,0,0", candle),
      Record("hunzel", 30, 64, 48, 3, "20,12,44,47,20,12,44,47,0,0,0,0,0,0,0,0", hunzel),
  };
}

// ---- Sheets ----

void Disc(Canvas& c, int cx, int cy, int r, uint8_t colour) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x)
      if (x * x + y * y <= r * r) c.Set(cx + x, cy + y, colour);
}

void Number(Canvas& c, int x, int y, int n) { c.Small(x + 1, y + 1, std::to_string(n), kWhite); }

// "zankro": 18 cells of 32 x 32, six a row: a turret facing right, its barrel up in the
// firing cells (2, 3), its face laughing in the taunt cells (4-17).
CBitmap8 TurretSheet() {
  Canvas c(6 * 32, 3 * 32, kTransparent);
  for (int f = 0; f < 18; ++f) {
    const int x = (f % 6) * 32, y = (f / 6) * 32;
    c.Fill(x + 6, y + 16, 20, 16, 16 + 9);  // base
    Disc(c, x + 16, y + 14, 8, 32 + 9);     // dome
    const int lift = f == 2 || f == 3 ? 4 : 0;
    c.Fill(x + 20, y + 10 - lift, 12, 4, 48 + 9);               // barrel
    if (f >= 4) c.Fill(x + 11, y + 17 + f % 3, 10, 2, kBlack);  // laughing mouth
    Number(c, x, y, f);
  }
  return c.bitmap();
}

// "boomel": 12 cells of 48 x 48, six a row: a thrower facing right, its arm back (7-8),
// throwing (9-10), empty-handed (11).
CBitmap8 ThrowerSheet() {
  Canvas c(6 * 48, 2 * 48, kTransparent);
  for (int f = 0; f < 12; ++f) {
    const int x = (f % 6) * 48, y = (f / 6) * 48;
    const int crouch = f >= 4 && f <= 6 ? 5 : 0;
    c.Fill(x + 14, y + 12 + crouch, 20, 26 - crouch, 32 + 4);  // body
    Disc(c, x + 24, y + 10 + crouch, 7, 48 + 4);               // head
    c.Fill(x + 28, y + 8 + crouch, 3, 3, kBlack);              // eye
    c.Fill(x + 16, y + 38, 6, 10, 16 + 4);                     // legs
    c.Fill(x + 26, y + 38, 6, 10, 16 + 4);
    const int arm = f == 7 || f == 8 ? -10 : f == 9 || f == 10 ? 12 : 4;
    c.Fill(x + 24 + std::min(arm, 0), y + 20, 10 + std::abs(arm), 4, 48 + 4);
    if (f < 9 || f == 12) Disc(c, x + 34 + arm, y + 22, 5, 48 + 11);  // the boomerang in hand
    Number(c, x, y, f);
  }
  return c.bitmap();
}

// "boomel_at": four cells of 32 x 32, a boomerang turning.
CBitmap8 BoomerangSheet() {
  Canvas c(4 * 32, 32, kTransparent);
  for (int f = 0; f < 4; ++f) {
    const int x = f * 32;
    const bool even = f % 2 == 0;
    c.Fill(x + 6, even ? 6 : 20, 20, 6, 48 + 11);
    c.Fill(even ? x + 6 : x + 20, 6, 6, 20, 48 + 11);
  }
  return c.bitmap();
}

// "noctilo": five cells of 32 x 32: a bat hanging with folded wings (0), then opening them.
CBitmap8 BatSheet() {
  Canvas c(5 * 32, 32, kTransparent);
  for (int f = 0; f < 5; ++f) {
    const int x = f * 32;
    Disc(c, x + 16, 12, 6, 32 + 10);
    c.Fill(x + 13, 10, 2, 2, 48 + 1);
    c.Fill(x + 18, 10, 2, 2, 48 + 1);
    const int span = f == 0 ? 4 : 6 + f * 2, lift = f % 2 == 0 ? 6 : 0;
    c.Fill(x + 10 - span, 8 + lift, span, 6, 16 + 10);
    c.Fill(x + 22, 8 + lift, span, 6, 16 + 10);
  }
  return c.bitmap();
}

// "press": one cell of 64 x 144: the shaft and the heavy plate at its foot.
CBitmap8 PressSheet() {
  Canvas c(64, 144, kTransparent);
  c.Fill(24, 0, 16, 112, 16 + 13);
  for (int y = 4; y < 112; y += 12) c.Fill(22, y, 20, 3, 32 + 13);
  c.Fill(0, 112, 64, 32, 32 + 13);
  c.Frame(0, 112, 64, 32, 48 + 13);
  for (int x = 4; x < 64; x += 8) c.Fill(x, 140, 4, 4, 48 + 13);  // its teeth
  return c.bitmap();
}

// "zombie": 54 cells of 48 x 48, six a row. Frames 0-10 rise and stir (the head is part of
// them), 11 is the mark of its rising place, 13-15 climb and fall, 18-27 walk and collapse
// without head and hand; the head of frame f is cell f + 12, the hand cell f + 24.
CBitmap8 ZombieSheet() {
  Canvas c(6 * 48, 9 * 48, kTransparent);
  const uint8_t body = 32 + 6, dark = 16 + 6, head = 48 + 6;
  for (int f = 0; f < 54; ++f) {
    const int x = (f % 6) * 48, y = (f / 6) * 48;
    if (f == TZombie::kMarkRow * 6 + TZombie::kMarkColumn) {
      c.Fill(x + 8, y + 40, 32, 4, 16 + 7);  // the mark: churned earth
      c.Fill(x + 14, y + 36, 20, 4, 16 + 7);
    } else if (f <= 15) {
      const int sink = f <= 4 ? (4 - f) * 8 : 0;  // rising from the ground
      c.Fill(x + 16, y + 14 + sink, 16, 30 - sink > 0 ? 30 - sink : 1, body);
      Disc(c, x + 24, y + 10 + sink, 6, head);
      c.Fill(x + 30, y + 20 + sink, 12, 4, dark);
    } else if (f >= 18 && f <= 27) {
      const int fall = f >= 21 ? (f - 20) * 3 : 0;  // collapsing
      c.Fill(x + 16, y + 14 + fall, 16, 30 - fall, body);
      c.Fill(x + 16 + (f % 2) * 2, y + 40, 6, 4, dark);
      c.Fill(x + 26 - (f % 2) * 2, y + 40, 6, 4, dark);
    } else if (f >= 30 && f <= 39) {
      const int fall = f >= 33 ? (f - 32) * 3 : 0;
      Disc(c, x + 24, y + 10 + fall, 6, head);
      c.Fill(x + 26, y + 8 + fall, 2, 2, kBlack);
    } else if (f >= 42 && f <= 51) {
      const int fall = f >= 45 ? (f - 44) * 3 : 0;
      c.Fill(x + 30, y + 20 + fall, 12, 4, dark);
    }
    if (f <= 27) Number(c, x, y, f);
  }
  return c.bitmap();
}

// "zombie_head" (two cells: the head, then the head turned) and "zombie_hand" (one cell) of
// 48 x 48: the head's bottom at row 31 between columns 14 and 33, the hand's at row 39 about
// column 22, where a falling part lands.
CBitmap8 PartSheet(bool headPart) {
  Canvas c(headPart ? 96 : 48, 48, kTransparent);
  if (headPart) {
    for (int f = 0; f < 2; ++f) {
      Disc(c, f * 48 + 24, 24, 7, 48 + 6);
      c.Fill(f * 48 + (f == 0 ? 27 : 19), 21, 2, 2, kBlack);
    }
  } else {
    c.Fill(16, 34, 12, 6, 16 + 6);
  }
  return c.bitmap();
}

// "robot": the wreck a zombie climbs out of, 80 x 32.
CBitmap8 RobotSheet() {
  Canvas c(80, 32, kTransparent);
  c.Fill(4, 12, 60, 20, 16 + 8);
  c.Fill(54, 4, 22, 16, 32 + 8);
  c.Fill(66, 8, 4, 4, kBlack);
  c.Frame(4, 12, 60, 20, 48 + 8);
  return c.bitmap();
}

// "window": the elevator doors' windows, three cells of 32 x 64 (door 0 and 2, door 1, door 3).
CBitmap8 WindowSheet() {
  Canvas c(96, 64, kTransparent);
  for (int f = 0; f < 3; ++f) {
    c.Frame(f * 32, 0, 32, 64, 48 + 12);
    c.Fill(f * 32 + 4, 4, 24, 24, static_cast<uint8_t>(16 + 12 + f));
    Number(c, f * 32 + 2, 40, f);
  }
  return c.bitmap();
}

// "candle": three cells of 16 x 32: unlit, then two flames.
CBitmap8 CandleSheet() {
  Canvas c(3 * 16, 32, kTransparent);
  for (int f = 0; f < 3; ++f) {
    const int x = f * 16;
    c.Fill(x + 5, 14, 6, 18, 48 + 0);
    c.Fill(x + 7, 11, 2, 3, kBlack);
    if (f > 0) {
      c.Fill(x + 6, f == 1 ? 3 : 4, 4, 8, 48 + 3);
      c.Fill(x + 7, f == 1 ? 6 : 7, 2, 4, 48 + 1);
    }
  }
  return c.bitmap();
}

// "moon": ten cells of 32 x 32, from the new moon (0, its outline only) to the full moon (9).
CBitmap8 MoonSheet() {
  Canvas c(10 * 32, 32, kTransparent);
  for (int f = 0; f < 10; ++f) {
    const int x = f * 32;
    for (int y = -12; y <= 12; ++y)
      for (int dx = -12; dx <= 12; ++dx) {
        const int d = dx * dx + y * y;
        if (d > 144) continue;
        const bool lit = dx > 12 - f * 24 / 9 - 1;  // the lit part grows from the right
        if (lit || d > 121) c.Set(x + 16 + dx, 16 + y, lit ? 48 + 3 : 16 + 3);
      }
  }
  return c.bitmap();
}

// "hunzel": 12 cells of 64 x 48, six a row: the hunzel facing right walking (0-1), crouched
// (2), noticing (4), changing (5-7); the wolf (8-11).
CBitmap8 HunzelSheet() {
  Canvas c(6 * 64, 2 * 48, kTransparent);
  for (int f = 0; f < 12; ++f) {
    const int x = (f % 6) * 64, y = (f / 6) * 48;
    if (f < 8) {
      const int low = f == 2 ? 6 : 0;
      c.Fill(x + 22, y + 14 + low, 20, 26 - low, 32 + 2);
      Disc(c, x + 34, y + 10 + low, 7, 48 + 2);
      c.Fill(x + 37, y + 8 + low, 2, 2, kBlack);
      c.Fill(x + 24 + (f % 2) * 3, y + 40, 5, 8, 16 + 2);
      c.Fill(x + 34 - (f % 2) * 3, y + 40, 5, 8, 16 + 2);
      if (f >= 5) c.Fill(x + 16, y + 20, (f - 4) * 4, 6, 16 + 11);  // the wolf coming out
    } else {
      c.Fill(x + 14, y + 26, 34, 14, 16 + 11);                      // body
      c.Fill(x + 40, y + 20 - (f == 11 ? 4 : 0), 14, 12, 32 + 11);  // head
      c.Fill(x + 49, y + 23, 2, 2, kWhite);
      c.Fill(x + 16, y + 40, 5, 8, 16 + 11);
      c.Fill(x + 40, y + 40, 5, 8, 16 + 11);
    }
    Number(c, x, y, f);
  }
  return c.bitmap();
}

// The stage's chips in the upper half of the palette, which the light level darkens.
CBitmap8 DarkChips() {
  CBitmap8 b = ChipSheet(512);
  for (uint8_t& p : b.Pixels)
    if (p < 128) p = static_cast<uint8_t>(p + 128);
  return b;
}

bool Sheet(const std::string& key, CBitmap8& out) {
  if (key == "stg_duskel")
    out = DarkChips();
  else if (key == "zankro")
    out = TurretSheet();
  else if (key == "boomel")
    out = ThrowerSheet();
  else if (key == "boomel_at")
    out = BoomerangSheet();
  else if (key == "noctilo")
    out = BatSheet();
  else if (key == "press")
    out = PressSheet();
  else if (key == "zombie")
    out = ZombieSheet();
  else if (key == "zombie_head")
    out = PartSheet(true);
  else if (key == "zombie_hand")
    out = PartSheet(false);
  else if (key == "zombie_kemuri")
    out = EffectSheet(key, 16, 16, 4, 1);
  else if (key == "robot")
    out = RobotSheet();
  else if (key == "window")
    out = WindowSheet();
  else if (key == "candle")
    out = CandleSheet();
  else if (key == "moon")
    out = MoonSheet();
  else if (key == "hunzel")
    out = HunzelSheet();
  else if (key == "van")  // 16 cells of 128 x 112, the overlay cells from (384, 256)
    out = EffectSheet(key, 128, 112, 7, 4);
  else if (key == "van_at")
    out = EffectSheet(key, 16, 16, 1, 1);
  else if (key == "ev_duskel")
    out = EffectSheet(key, 128, 32, 3, 1);
  else if (key == "ev_asiba")
    out = EffectSheet(key, 64, 16, 1, 1);
  else if (key == "duskelman")
    out = EffectSheet(key, 48, 48, 8, 4);
  else if (key == "duskelman_beam")  // the head's frames, the trail's cells in rows 1 and 2
    out = EffectSheet(key, 32, 32, 4, 3);
  else if (key == "duskelman_kn1" || key == "duskelman_kn2")
    out = EffectSheet(key, 32, 32, 3, 1);
  else if (key == "hunzel_notice")
    out = EffectSheet(key, 16, 16, 2, 1);
  else
    return false;
  return true;
}

}  // namespace

StageContent DuskelStage() {
  StageContent s;
  std::vector<int> screens = Screens(21);
  screens[1] = 2;
  screens[2] = 3;
  s.Layout = {.Key = "duskel",
              .Screens = screens,
              .MinColumns = 260,
              .MinRows = 8 * kScreenRows,
              .ContinueScene = 2,
              .BossScene = 6};
  s.AddTiles = AddTiles;
  s.Camera = Camera;
  s.Exits = Exits;
  s.Spawns = Spawns;
  s.Records = Records;
  s.Sheet = Sheet;
  return s;
}

}  // namespace vqx::content
