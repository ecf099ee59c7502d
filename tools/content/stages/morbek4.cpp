// The placeholder "morbek4", whose first sections are the engine test room: sections 0, 13
// and 14 come first on the map. Section 0 is two screens with a two-tile pit at its left end
// (open below the top screen row: the stage kills a hero who falls 224 pixels below the
// view), the animated chip 40 at (10, 11) and an exit right into section 13, whose door
// at its right end leads into section 14. Section 13 is the stage's continue
// section and 14 its boss section, so the checkpoint moves on with the hero. Every item
// stands in section 0, and the item robot; section 13 is the weapon range (weapons.h). The
// map is at least 28 tiles high.
//
// The rest is the last fortress stage's own way: a hole at section 14's right end drops the
// hero into section 15, the way down (tiles 0-63 x 14-55), onto its floor in row 54, which
// he walks left along to its wall in column 6 and a hole of one tile beside it, where the
// view has come to the map's left edge; through it he drops into the capsule room (section
// 1, on the map's fifth screen row at its left end: tiles 0-15 x 56-69, walled in under that
// floor), between the capsules of sections 7 and 8. The eight capsules lead into
// the rematch rooms 2-9, each walled in and holding its stage boss (one screen each, the
// storm boss's room 5 two), with solid map beside the first and the last. Each offers what
// its boss's own room does: the ice boss's (2) a ceiling three rows deep in its view and a
// floor, solid beneath, whose top row the map holds in its icy form (chips 6 and 7, the ice
// attribute), which the room's script (and the restart in it) turns into solid floor six
// chips on; the scrap boss's (4) and the racer's (6) a ceiling in the view's top row, the
// castle boss's (8) one two rows deep, his floor solid beneath. The coil boss's room (7) lies
// a screen row lower, under its column of the top row, which is solid: as in his own room
// its ceiling is a row above the view (the top row's floor, row 12, with row 13 open), so
// that his leap with the hero meets it and the hero he holds stays clear of it, and the map
// is solid behind its walls and under its floor. The rest lie on the top row, under the open top
// of the map, as their bosses' rooms do.
// Section 10 (the way on after the eighth rematch, tiles 48-63 x 56-69, under the way down's
// floor) crosses a pit on count jets and goes on right into section 11, the fortress's last
// room (tiles 64-79 x 56-69), where its scroll ends: the walking machine's fight, its floor
// running a screen and a half past both sides of the view (into section 10's, short of its
// pit) and the map open above it for the big jump; the machine's defeat moves on to section
// 12 in the same room, where the villain capsule comes down. Its closing scenes use that
// room's view: the hero's spot at X 1104 and the wreck's at (1184, 944) on the floor of row
// 68, and the map open above for the villain's rise and the rival's fall. Below the
// fifth screen row the map is open for a screen, so that the count jets' pit is lost in.
#include <string>
#include <vector>

#include "bosses/mcapsule/mcapsule.h"
#include "bosses/mmachine/mmachine.h"
#include "enemies/morbek4/morbek4_gimmicks.h"
#include "tools/content/canvas.h"
#include "tools/content/records.h"
#include "tools/content/sheets.h"
#include "tools/content/stages/stages.h"
#include "tools/content/weapons.h"

namespace vqx::content {

namespace {

constexpr int kTestDoorColumn = 47;
constexpr uint16_t kDoorChip = 5, kTestChip = 40;

constexpr size_t kNimboRematchRoom = 5;
constexpr size_t kCapsuleRoom = 1, kJetRoom = 10, kMachineRoom = 11, kVillainRoom = 12, kWayDown = 15;
// The rooms off the top row: their first tile column and row.
constexpr int kCapsuleColumn = 0, kRoomRow = 56;
constexpr int kJetColumn = 48, kVillainColumn = 64;
// The walking machine's floor reaches this many columns past each side of its view.
constexpr int kMachineFloorMargin = 24;
// The count jets' pit, in columns from section 10's left end.
constexpr int kPitFrom = 6, kPitTo = 7;
// The hole at section 14's right end, in columns from its left end; the way down's last
// column and its floor row, and the hole in that floor over the capsule room beside the way
// down's left wall: a hero who walks into the wall drops through it with his X at 102, clear
// of both capsules under it.
constexpr int kHoleFrom = 12, kHoleTo = 14;
constexpr int kWayDownTo = 63, kWayDownFloor = 54;
constexpr int kWayDownWall = 6, kDrop = 7;
// The storm boss turns his drift where the floor's lower row has holes, 80 px under him: two
// columns in from the room's left wall and the two at the right end of its narrowed view, so
// that, as in his own room, a hero at either end of the view stands clear of him.
constexpr int kDriftTurns[] = {1, 2, 22, 23};
// The map reaches a screen below the fifth screen row.
constexpr int kMapRows = kRoomRow + 2 * kScreenRows;
// The rematch rooms: the coil boss's room a screen row down; the rows of each room's ceiling
// in its view; the ice boss's floor chips in their icy form (the solid ones six on).
constexpr size_t kCoilRematchRoom = 7;
constexpr int kCoilRoomRow = kScreenRows, kRockColumns = 4;
constexpr uint16_t kIcyFloorChip = 6;
int RematchRoomRow(size_t room) { return room == kCoilRematchRoom ? kCoilRoomRow : 0; }
int RematchCeilingRows(size_t room) {
  switch (room) {
    case 2:
      return 3;
    case 4:
    case 6:
      return 1;
    case 8:
      return 2;
    default:
      return 0;
  }
}
// The rooms whose bosses' own rooms are solid under the floor.
bool SolidUnderFloor(size_t room) { return room == 2 || room == kCoilRematchRoom || room == 8; }

// A room's two walls: columns c0 and c1, rows [r0, r1).
void Walls(writers::StageMap& m, int c0, int c1, int r0, int r1) {
  for (int c : {c0, c1}) FillTiles(m, c, c + 1, r0, r1, kWall, kSolid);
}

void Tiles(writers::StageMap& m, const StageLayout& l) {
  m.SetBack(10, 11, kTestChip);
  ClearTiles(m, 0, 2, 12, 14);  // the pit
  for (int y = 10; y < 14; ++y) m.SetFront(kTestDoorColumn, y, kDoorChip);
  AddWeaponRange(m);
  // The capsule room: the floor (row 68) and two ledges a side (rows 60 and 64), each side
  // with a ladder up to the top ledge, so that the capsules stand at (1 | 13, 58 | 62 | 66)
  // and (6 | 8, 66).
  GroundTiles(m, kCapsuleColumn, kCapsuleColumn + 16, kRoomRow + 12, kRoomRow + 14);
  Walls(m, kCapsuleColumn, kCapsuleColumn + 15, kRoomRow, kRoomRow + 12);
  for (int row : {kRoomRow + 4, kRoomRow + 8})
    for (int c = 1; c <= 3; ++c) {
      m.SetTile(kCapsuleColumn + c, row, kPlatform, kSolid);
      m.SetTile(kCapsuleColumn + 15 - c, row, kPlatform, kSolid);
    }
  for (int row = kRoomRow + 4; row < kRoomRow + 12; ++row) {
    m.SetTile(kCapsuleColumn + 4, row, kLadder, kLadderAttr);
    m.SetTile(kCapsuleColumn + 11, row, kLadder, kLadderAttr);
  }
  // Section 14's hole, a wall behind it, and the way down's floor over the capsule room and
  // section 10, with the hole down into the capsule room.
  const int fourteen = FirstColumn(l, 14);
  ClearTiles(m, fourteen + kHoleFrom, fourteen + kHoleTo + 1, 12, 14);
  FillTiles(m, fourteen + kScreenColumns - 1, fourteen + kScreenColumns, 0, 12, kWall, kSolid);
  GroundTiles(m, 0, kWayDownTo + 1, kWayDownFloor, kWayDownFloor + 2);
  FillTiles(m, kWayDownWall, kWayDownWall + 1, kScreenRows, kWayDownFloor, kWall, kSolid);
  ClearTiles(m, kDrop, kDrop + 1, kWayDownFloor, kWayDownFloor + 2);
  // The rematch rooms are walled in, with no ledge or ladder, as the bosses' own rooms: a boss
  // who slides or charges stays in his own. The top row's sections that lie elsewhere leave
  // solid map beside the first room and the last.
  for (size_t room = 2; room <= 9; ++room) {
    const int first = FirstColumn(l, room), last = first + l.Screens[room] * kScreenColumns - 1;
    const int top = RematchRoomRow(room);
    if (top > 0) {
      // A screen row down: solid over it (its column of the top row), four columns thick beside
      // it (under the rooms beside it on the top row) and a screen deep under it, its ceiling's
      // row open under the solid.
      FillTiles(m, first, last + 1, 0, top, kWall, kSolid);
      FillTiles(m, first - kRockColumns, last + kRockColumns + 1, top, top + 2 * kScreenRows, kWall, kSolid);
      ClearTiles(m, first + 1, last, top - 1, top + 12);
      GroundTiles(m, first, last + 1, top + 12, top + 14);
      continue;
    }
    Walls(m, first, last, 0, 12);
    ClearLedge(m, l, room);
    FillTiles(m, first + 1, last, 0, RematchCeilingRows(room), kWall, kSolid);
    if (SolidUnderFloor(room)) FillTiles(m, first, last + 1, kScreenRows, 2 * kScreenRows, kWall, kSolid);
  }
  // The ice boss's floor in its icy form.
  for (int c = FirstColumn(l, 2) + 1; c < FirstColumn(l, 2) + kScreenColumns - 1; ++c)
    m.SetTile(c, 12, static_cast<uint16_t>(kIcyFloorChip + c % 2), kIceAttr);
  for (size_t n : {kCapsuleRoom, kJetRoom, kMachineRoom, kVillainRoom, kWayDown}) {
    const int first = FirstColumn(l, n);
    FillTiles(m, first, first + l.Screens[n] * kScreenColumns, 0, 14, kWall, kSolid);
  }
  const int storm = FirstColumn(l, kNimboRematchRoom);
  for (int c : kDriftTurns) ClearTiles(m, storm + c, storm + c + 1, 13, 14);
  // Section 10 under the way down's floor: its left wall, and the count jets' pit open down
  // past the view.
  FillTiles(m, kJetColumn, kJetColumn + 1, kRoomRow, kRoomRow + 12, kWall, kSolid);
  // The last room: no walls (the walking machine walks out of the view on either side); its
  // floor runs on as section 10's.
  GroundTiles(m, kVillainColumn - kMachineFloorMargin, kVillainColumn + 16 + kMachineFloorMargin, kRoomRow + 12,
              kRoomRow + 14);
  ClearTiles(m, kJetColumn + kPitFrom, kJetColumn + kPitTo + 1, kRoomRow + 12, kMapRows);
}

// A room off the top row: the start tile and the view's screens.
std::string RoomCamera(int column, int row, int startColumn, int startRow) {
  const int sx = column / kScreenColumns, sy = row / kScreenRows;
  return Join({column + startColumn, row + startRow, sx, sy, sx + 1, sy + 1});
}

// The way down's view spans its four screens from the second screen row to its floor, so that
// its scroll down through the hole ends on the capsule room's view.
bool Camera(const StageLayout& l, size_t n, std::string& line) {
  if (n == kCoilRematchRoom)
    line = RoomCamera(FirstColumn(l, n), kCoilRoomRow, 2, 10);
  else if (n == kCapsuleRoom)
    line = RoomCamera(kCapsuleColumn, kRoomRow, 7, 10);
  else if (n == kJetRoom)
    line = RoomCamera(kJetColumn, kRoomRow, 2, 10);
  else if (n == kMachineRoom || n == kVillainRoom)
    line = RoomCamera(kVillainColumn, kRoomRow, 5, 10);
  else if (n == kWayDown)
    line = Join({kWayDownTo - 8, kWayDownFloor - 2, 0, 1, (kWayDownTo + 1) / kScreenColumns, kRoomRow / kScreenRows});
  else
    return false;
  return true;
}

// Section 13 leaves by its door into 14, 14 down its hole into the way down, that down the
// hole in its floor into the capsule room, and section 10 right into the last room, where
// its scroll ends on that room's view. The capsule room, the rematch rooms and the machine's
// and the villain's rooms have no exit: the capsules, the stage clear and the machine's end
// lead on.
bool Exits(const StageLayout& l, size_t n, std::vector<std::string>& exits) {
  if (n == 13) exits.push_back(Join({kTestDoorColumn, 10}) + ",sdShatter,14," + Join({kDoorChip, 0}));
  if (n == 14) exits.push_back(Join({FirstColumn(l, 14) + kHoleFrom, 12}) + ",sdDown," + std::to_string(kWayDown));
  if (n == kWayDown)
    exits.push_back(Join({kWayDownWall, kWayDownFloor + 1}) + ",sdDown," + std::to_string(kCapsuleRoom));
  if (n == kJetRoom)
    exits.push_back(Join({kJetColumn + kScreenColumns - 1, kRoomRow + 10}) + ",sdRight," +
                    std::to_string(kMachineRoom));
  return n != 0;
}

// The boss of each rematch room, placed as in its own stage's room where that fits a
// one-screen room.
std::vector<std::string> RematchBoss(int room) {
  switch (room) {
    case 2: return {"glacioman,10,10,cdLeft"};
    case 3: return {"rendoman,10,10,cdLeft"};
    case 4: return {"scrapoman,11,8,cdLeft"};
    case 5: return {"nimboman,10,0"};
    case 6: return {"veloxman,11,10,cdLeft"};
    case 7:
      return {"hoppoman,10," + std::to_string(kCoilRoomRow + 10) + ",cdLeft"};
    case 8: return {"duskelman,10,10,cdLeft"};
    case 9: return {"kabloman,10,11"};
    default: return {};
  }
}

// Every item on the floor of section 0 (tile row 11): the capsules, lives and tanks two
// tiles apart, then the plates and equipment side by side; kind-2 capsules hold marks 1-4,
// kind-1 pickups marks 4-7. Then the item robot.
std::vector<std::string> Spawns(const StageLayout& l, size_t n) {
  if (n == kCapsuleRoom)
    return {"capsule,1,58,2", "capsule,13,58,3", "capsule,1,62,4", "capsule,13,62,5",
            "capsule,1,66,6", "capsule,6,66,7",  "capsule,8,66,8", "capsule,13,66,9"};
  if (n >= 2 && n <= 9) return PlaceInSection(l, n, RematchBoss(static_cast<int>(n)));
  if (n == kJetRoom)
    return {"countjet," + Join({kJetColumn + 4, kRoomRow + 10}), "countjet," + Join({kJetColumn + 11, kRoomRow + 6})};
  // The machine must be the room's first enemy.
  if (n == kMachineRoom) return {"mmachine," + Join({kVillainColumn + 10, kRoomRow + 10}) + ",cdLeft"};
  if (n == kVillainRoom) return {"mcapsule," + Join({kVillainColumn + 6, kRoomRow + 4})};
  if (n == kWayDown) return {};
  if (n != 0) return WeaponRangeSpawns(n);
  return {"hpsmall,6,11,1", "hpbig,8,11,2", "wpsmall,10,11,3", "wpbig,12,11,4", "oneup,14,11,4",
          "lifpot,16,11,5", "ampot,18,11,6", "omnipot,20,11,7", "dplate,22,11", "aplate,23,11",
          "kplate,24,11",   "oplate,25,11", "dj,26,11",        "exit,27,11",    "eb,28,11",
          "tomko,24,5"};
}

std::vector<writers::EnemyRecord> Records() {
  // The jet makes its animation itself; the record gives its size and HP (no boxes: its
  // solid box is its own).
  return {Record("countjet", 10, 64, 32, 0, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", Animation().Show(0, 0))};
}

constexpr uint8_t kSteel = 16 + 4, kSteelLight = 32 + 4, kGlass = 32 + 12, kPurple = 16 + 5, kPurpleLight = 32 + 5;

bool Sheet(const std::string& key, CBitmap8& out) {
  if (key == "mmachine") {
    // The body: a wide hull on its hips.
    Canvas c(96, 144, kTransparent);
    c.Fill(16, 24, 64, 64, kSteel);
    c.Frame(16, 24, 64, 64, kSteelLight);
    c.Fill(28, 88, 40, 20, kSteel);
    c.Small(20, 28, "MMACHINE", kWhite);
    out = c.bitmap();
  } else if (key == "mfoot") {
    // A leg from the hip down to its foot at the cell's bottom.
    Canvas c(64, 144, kTransparent);
    c.Fill(14, 60, 12, 72, kSteelLight);
    c.Fill(6, 132, 40, 12, kSteel);
    c.Frame(6, 132, 40, 12, kSteelLight);
    out = c.bitmap();
  } else if (key == "mjoint") {
    Canvas c(64, 64, kTransparent);
    for (int x : {0, 32}) {
      c.Fill(x + 4, 4, 16, 16, x ? kSteel : kSteelLight);
      c.Frame(x + 4, 4, 16, 16, kWhite);
    }
    out = c.bitmap();
  } else if (key == "mface") {
    Canvas c(192, 32, kTransparent);
    for (int f = 0; f < 6; ++f) {
      c.Fill(f * 32 + 4, 6, 24, 20, kGlass);
      c.Fill(f * 32 + 8 + f * 2, 12, 6, 6, f == 5 ? kGlass : kBlack);  // the eye; blinked at 5
      c.Small(f * 32 + 2, 26, std::to_string(f), kWhite);
    }
    out = c.bitmap();
  } else if (key == "capsule") {
    // The open capsule's light: two 16 x 16 frames.
    Canvas c(32, 16, kTransparent);
    c.Fill(4, 2, 8, 12, kGlass);
    c.Fill(20, 2, 8, 12, kWhite);
    c.Frame(3, 1, 10, 14, kPurpleLight);
    c.Frame(19, 1, 10, 14, kPurpleLight);
    out = c.bitmap();
  } else if (key == "countjet") {
    // 64 x 32 cells, four a row: the jet's frames 0, 3, ..., 15, each followed by its three
    // flame pictures; the platform on the right half (its solid box).
    Canvas c(256, 160, kTransparent);
    for (int f = 0; f < 20; ++f) {
      const int x = f % 4 * 64, y = f / 4 * 32;
      c.Fill(x + 32, y + 10, 32, 14, kSteel);
      c.Frame(x + 32, y + 10, 32, 14, kSteelLight);
      if (f % 3 != 0) c.Fill(x + 34 - (f % 3) * 6, y + 26, 8 + (f % 3) * 6, 5, kPurpleLight);  // the flame
      c.Small(x + 36, y + 14, std::to_string(f / 3), kWhite);
    }
    out = c.bitmap();
  } else if (key == "morbek") {
    // The villain, 64 x 32, four a row: 0-2 out of the wreck, 4-5 cowering, 6-7 pacing, 8-9
    // dazed, 15 rising.
    out = EffectSheet(key, 64, 32, 4, 4);
  } else if (key == "morbek_scrapo1") {
    out = EffectSheet(key, 32, 32, 3, 1);
  } else if (key == "morbek_scrapo2") {
    out = EffectSheet(key, 64, 32, 1, 1);
  } else if (key == "morbek_scrapo3") {
    out = EffectSheet(key, 16, 16, 5, 1);
  } else if (key == "mcapsule") {
    // 80 x 64 cells, four a row: 0-3 closed to open, 4-7 charged, 12-15 teleporting.
    Canvas c(320, 256, kTransparent);
    for (int f = 0; f < 16; ++f) {
      const int x = f % 4 * 80, y = f / 4 * 64;
      const uint8_t body = f >= 4 && f <= 7 ? kWhite : kPurple;
      const int w = f >= 12 ? 40 - (f - 11) * 8 : 40;
      c.Fill(x + 40 - w / 2, y + 8, w, 40, body);
      c.Frame(x + 40 - w / 2, y + 8, w, 40, kPurpleLight);
      if (f <= 3) c.Fill(x + 24, y + 8 - f * 2, 32, 4, kPurpleLight);  // the lid
      c.Small(x + 2, y + 2, std::to_string(f), kWhite);
    }
    out = c.bitmap();
  } else {
    return false;
  }
  return true;
}

}  // namespace

StageContent Morbek4Stage() {
  StageContent s;
  // The storm boss's rematch room is two screens wide, as his own stage's room: he narrows
  // the view's right limit by half a screen when he comes.
  std::vector<int> screens = Screens(16, 2);
  screens[kNimboRematchRoom] = 2;
  s.Layout = {.Key = "morbek4",
              .Screens = screens,
              .MinRows = kMapRows,
              .ContinueScene = 13,
              .BossScene = 14,
              .FirstOnMap = {0, 13, 14},
              .LeftWall = false};
  s.ChipAnims = {"40,41,42"};
  s.AddTiles = Tiles;
  s.Camera = Camera;
  s.Exits = Exits;
  s.Spawns = Spawns;
  s.Records = Records;
  s.Sheet = Sheet;
  return s;
}

}  // namespace vqx::content
