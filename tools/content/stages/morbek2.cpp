// The placeholder "morbek2", the second fortress stage: nine sections on a map of 160 x 120
// tiles. Sections 0-4 are one screen each along the top row. Section 5 is a shaft one screen
// wide and eight tall (columns 80-95): from a lip at its top left (columns 80-83, row 12) the
// hero drops down a corridor one tile wide (column 94, walled on its right by column 95) to
// the floor of the bottom screen row (row 110, rows 12-13 of that screen row, the floor of
// everything below), past a mass of rock filling the rest of the shaft's foot (columns 80-93
// from row 91 down), and walks right into the rival's room under columns 95-97.
// The rival's fight writes attributes into the map, which is not read again: his arrival
// opens column 96, rows 82-105, and his leaving makes them solid again; his defeat opens the
// block of columns 83-92, rows 92-104. All of them are drawn as wall and stand where nobody
// can reach them while they are open: the block inside the rock (which is solid around it),
// column 96 behind the corridor's wall (column 95), over the way in (rows 108-109 under a
// solid ceiling) and behind the room's wall (column 97). The shaft's exit fires only on its
// floor, once the view has followed the hero down to the room's top.
//   6: the rival's room, screen row 7, columns 96-127: the rival makes it one screen
//      (96-111) and opens the second when he leaves. Standing on the floor he is at Y 1713,
//      so that his landings out of the air (which wait until he is below the room's bottom
//      limit - 112, 1680) and his drop-in (which does not) put him on one floor; the test of
//      his second hop for the arena floor at Y 1664 then never holds;
//   7: the checkpoint after the rival (columns 128-143), its exit a door in column 143;
//   8: the turtle's room (columns 144-159): walled left (the wall the door leads through, the
//      one its charge hits) and right, a ceiling on row 97; the door column behind the left
//      wall, the rows above the ceiling and the map's edge behind the right wall are solid.
#include <string>
#include <vector>

#include "bosses/kame/kame.h"
#include "bosses/superkresh/superkresh.h"
#include "tools/content/canvas.h"
#include "tools/content/records.h"
#include "tools/content/sheets.h"
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {

constexpr int kShaft = 5, kRivalRoom = 6, kCheckpoint = 7, kBossRoom = 8;
constexpr int kFloorRow = 110, kLastRow = 119;
constexpr int kRoomTop = 98;  // the top tile row of the bottom screen row
constexpr int kLip = 4;       // the shaft's lip: its first columns keep the top floor
constexpr int kRockTop = 91;  // the rock at the shaft's foot, left of its corridor
constexpr int kCorridor = kSuperKreshBlockRight + 2;  // the corridor down the shaft, one tile wide (94)
constexpr uint16_t kDoorChip = 5;
constexpr int kDoorRow = kFloorRow - 4;
constexpr int kWayInRow = kFloorRow - 2;  // the way from the shaft into the room: rows 108-109

std::vector<int> Layout() { return {1, 1, 1, 1, 1, 1, 2, 1, 1}; }

void Tiles(writers::StageMap& m, const StageLayout& l) {
  const int shaft = FirstColumn(l, kShaft);
  // The shaft: no ledge, ladder or floor but the lip.
  ClearLedge(m, l, kShaft);
  ClearTiles(m, shaft + kLip, shaft + 16, 12, 14);
  // The rock, with the block that the rival's defeat opens inside it: wall, its top row drawn
  // as a floor's top.
  GroundTiles(m, shaft, kCorridor, kRockTop, kFloorRow, kWall);
  // The corridor's right wall and the shaft's right side (column 96, which the rival opens)
  // down to the way into the room, two tiles high; the room's wall in front of column 96. So
  // what he opens is closed in on the left, below and on the right: nobody gets into it.
  FillTiles(m, kCorridor + 1, kSuperKreshColumn + 1, 14, kWayInRow, kWall, kSolid);
  for (int row = kRoomTop; row < kWayInRow; ++row) m.SetTile(kSuperKreshColumn + 1, row, kWall, kSolid);
  // The floor of the bottom screen row, from the shaft to the turtle's room.
  const int boss = FirstColumn(l, kBossRoom);
  GroundTiles(m, shaft, boss + 16, kFloorRow, kLastRow + 1);
  // The turtle's room: its walls, the door column behind the left one, and its ceiling with
  // the screen row above it.
  for (int row = kRoomTop; row < kFloorRow; ++row) {
    m.SetTile(boss - 1, row, kWall, kSolid);
    m.SetTile(boss, row, kWall, kSolid);
    m.SetTile(boss + 15, row, kWall, kSolid);
  }
  FillTiles(m, boss - 1, boss + 16, kRoomTop - kScreenRows, kRoomTop, kWall, kSolid);
}

// The bottom screen row's sections: their camera and start on row 108 (standing on the floor).
bool Camera(const StageLayout& l, size_t n, std::string& line) {
  if (n == kShaft) {
    line = Join({FirstColumn(l, n) + 2, 10, ScreensBefore(l, n), 0, ScreensBefore(l, n) + 1, 8});
    return true;
  }
  if (n < kRivalRoom) return false;
  const int left = ScreensBefore(l, n);
  line = Join({FirstColumn(l, n) + 2, kFloorRow - 2, left, 7, left + l.Screens[n], 8});
  return true;
}

bool Exits(const StageLayout& l, size_t n, std::vector<std::string>& exits) {
  switch (n) {
    case kShaft:
    case kRivalRoom: {
      // The shaft's exit waits until the hero stands on its floor (the view has come down with
      // him to the room's top); the room's fires on his way over the floor.
      const int right = FirstColumn(l, n + 1) - 1;
      const int row = n == kShaft ? kFloorRow - 2 : kFloorRow - 3;
      exits.push_back(Join({right, row}) + ",sdRight," + std::to_string(n + 1));
      return true;
    }
    case kCheckpoint:
      exits.push_back(Join({FirstColumn(l, kBossRoom) - 1, kDoorRow}) + ",sdShatter," + std::to_string(kBossRoom) +
                      "," + Join({kDoorChip, 0}));
      return true;
    case kBossRoom: return true;
    default: return false;
  }
}

std::vector<std::string> Spawns(const StageLayout& l, size_t n) {
  switch (n) {
    case kRivalRoom: return PlaceInSection(l, n, {"superkresh,10,100"});
    case kBossRoom: return PlaceInSection(l, n, {"kame,8,100"});
    default: return {};
  }
}

std::vector<writers::EnemyRecord> Records() {
  // Both make their animations themselves; the records give HP (a multiple of 10; the
  // intro fills it to 280), size, power and boxes.
  return {
      Record("superkresh", 100, 48, 48, 4, "16,22,31,47,16,22,31,47,0,0,0,0,0,0,0,0",
             Animation().At(skFalling).Show(0, 0)),
      Record("kame", 100, 128, 80, 4, "32,16,116,79,16,42,31,69,32,16,116,79,0,0,0,0",
             Animation().At(kmShut).Show(0, 0)),
  };
}

constexpr uint8_t kBlue = 32 + 4, kBlueLight = 48 + 4, kGreen = 32 + 10, kGreenLight = 48 + 10;
constexpr uint8_t kShellColour = 16 + 10, kShellLight = 32 + 11;

// The joined rival: 48 x 48 cells, 24 a row and eight rows: row 0 the frames 0-20 with the
// armless 18-20 at columns 21-23, row 1 the shooting pose (and the arm, frames 33-35), row 2
// the kneeling and beaming frames 57-64, then the shooting row of those and the glow rows.
CBitmap8 RivalSheet() {
  constexpr int kColumns = 24, kRows = 8;
  Canvas c(kColumns * 48, kRows * 48, kTransparent);
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) {
      const int x = col * 48, y = row * 48;
      const bool glow = row >= 3;
      const uint8_t body = glow ? static_cast<uint8_t>(kBlue + 16 * (row % 2)) : kBlue;
      const uint8_t light = glow ? kWhite : kBlueLight;
      if (row == 1 && col >= 9 && col <= 11) {
        // The rocket arm.
        c.Fill(x + 24, y + 28, 14, 11, kBlueLight);
        c.Frame(x + 24, y + 28, 14, 11, kWhite);
        continue;
      }
      const bool kneel = row >= 2 && col >= 9 && col <= 16;  // frames 57-64 and their rows
      const int top = kneel ? 30 : 20;
      c.Fill(x + 18, y + top, 12, 8, light);                   // head
      c.Fill(x + 26, y + top + 2, 2, 2, kBlack);               // eye, facing right
      c.Fill(x + 16, y + top + 8, 16, kneel ? 10 : 12, body);  // body
      if (!(row == 0 && col >= 21)) c.Fill(x + 32, y + top + 10, 6, 4, light);  // the arm
      if (row == 1) c.Fill(x + 36, y + 30, 10, 4, kWhite);                      // the buster out
      if (!kneel) c.Fill(x + 17, y + 40, 14, 8, body);                          // legs
      c.Small(x + 1, y + 1, std::to_string(row * kColumns + col), kWhite);
    }
  return c.bitmap();
}

// The wolf: 48 x 32 cells, four a row.
CBitmap8 WolfSheet() {
  Canvas c(192, 96, kTransparent);
  for (int f = 0; f < 12; ++f) {
    const int x = f % 4 * 48, y = f / 4 * 32;
    c.Fill(x + 8, y + 12, 28, 12, kGreen);    // body
    c.Fill(x + 34, y + 6, 10, 10, kGreenLight);  // head, facing right
    c.Fill(x + 10, y + 24, 4, 8, kGreen);     // legs
    c.Fill(x + 30, y + 24, 4, 8, kGreen);
    c.Small(x + 1, y + 1, std::to_string(f), kWhite);
  }
  return c.bitmap();
}

// The turtle: 128 x 80 cells, eight a row, drawn facing right (it is shown mirrored, facing
// left): frames 0-14 (the head out more the further the opening), the lids at columns 1-3 of
// row 2, the shell's back at (0, 240) and its front at (384, 240).
CBitmap8 TurtleSheet() {
  Canvas c(1024, 320, kTransparent);
  // x of a part of the picture facing left, in the cell facing right.
  auto fill = [&c](int cellX, int y, int x, int w, int h, uint8_t colour) { c.Fill(cellX + 128 - x - w, y, w, h, colour); };
  auto frame = [&c](int cellX, int y, int x, int w, int h, uint8_t colour) {
    c.Frame(cellX + 128 - x - w, y, w, h, colour);
  };
  for (int f = 0; f <= 14; ++f) {
    const int x = f % 8 * 128, y = f / 8 * 80;
    const int out = f <= 9 ? f : 9;
    if (f != 10) {
      fill(x, y + 16, 32, 85, 64, kShellColour);  // shell
      frame(x, y + 16, 32, 85, 64, kShellLight);
    }
    fill(x, y + 44, 16 + (9 - out) * 2, 16, 24, kGreenLight);  // head
    fill(x, y + 50, 18 + (9 - out) * 2, 3, 3, kBlack);
    fill(x, y + 70, 40, 14, 10, kGreen);  // feet
    fill(x, y + 70, 96, 14, 10, kGreen);
    c.Small(x + 2, y + 2, std::to_string(f), kWhite);
  }
  for (int lid = 1; lid <= 3; ++lid) {
    const int x = lid * 128, y = 160;
    fill(x, y + 16 + (lid - 1) * 6, 32, 85, 20, kShellLight);
    c.Small(x + 2, y + 2, "LID" + std::to_string(lid), kWhite);
  }
  fill(0, 240 + 36, 32, 85, 44, kShellColour);  // the shell's back
  frame(0, 240 + 36, 32, 85, 44, kShellLight);
  fill(384, 240 + 60, 32, 85, 20, kShellLight);  // its front
  return c.bitmap();
}

bool Sheet(const std::string& key, CBitmap8& out) {
  if (key == "superkresh")
    out = RivalSheet();
  else if (key == "lupex")
    out = WolfSheet();
  else if (key == "kame")
    out = TurtleSheet();
  else if (key == "kame_jet1")
    out = EffectSheet(key, 64, 64, 3, 1);
  else if (key == "kame_jet2")
    out = EffectSheet(key, 64, 32, 3, 1);
  else if (key == "kame_number")
    out = EffectSheet(key, 16, 16, 2, 1);
  else if (key == "kame_fire")
    out = EffectSheet(key, 32, 32, 4, 1);
  else if (key == "kame_mini")
    out = EffectSheet(key, 32, 32, 10, 1);
  else
    return false;
  return true;
}

}  // namespace

StageContent Morbek2Stage() {
  StageContent s;
  s.Layout = {.Key = "morbek2", .Screens = Layout(), .MinColumns = 160, .MinRows = kLastRow + 1, .ContinueScene = 2,
              .BossScene = kBossRoom};
  s.AddTiles = Tiles;
  s.Camera = Camera;
  s.Exits = Exits;
  s.Spawns = Spawns;
  s.Records = Records;
  s.Sheet = Sheet;
  return s;
}

}  // namespace vqx::content
