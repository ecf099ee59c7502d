// The placeholder "morbek1", the first fortress stage: ten sections side by side on a map of
// 22 screens (352 columns), so that the boss room is the last screen, columns 336-351, where
// the strong-arm robot's ceiling (columns 337-350, rows 0-1 solid, rows 2-4 open) and the
// door column 336 lie. The floor runs through on row 12, so the way through is walkable; the
// gimmicks lie over it:
//   0 (four screens, the fortress map's entry): a floor panel, a path platform shuttling just
//     over the floor and two higher ones, one of them crossing spin chips;
//   1, 2: path platforms on the other paths over two floor panels;
//   3 (the continue section): the two longest paths that fit a screen's height;
//   4 (three screens): platforms with the sheet "kaiten_a", one spinning in the middle;
//   5: a wide panel;
//   6: the rival's room, walled two tiles thick, entered by a door from section 5, its only
//      exit a door at its right end (trigger 0);
//   7: panels and a platform that starts halfway along its path;
//   8 (three screens): the way to the boss door, up three steps to the door's sill on row 9:
//      the door stands in column 335, rows 5-8, where a restart's fix-up expects it (the map
//      holds its closed tiles in columns 335 and 336, as the door shows from either side);
//   9: the boss room, walled two tiles thick (the door column and the map's edge behind),
//      the sill going on a tile into it.
// Every platform's path lies inside the view and the map, and its lowest point stays clear of
// the head of a hero standing on the floor. The tallest paths (0, 2, 5, 8, eight and nine
// steps) reach rows 0-1, where spin chips drop a rider before his head could leave the
// picture; path 7 (sixteen steps) is taller than a screen and is not placed.
// The front chip 510 marks where the platforms spin; it is drawn hollow in the stage's chip
// sheet. Placed objects: every path but 7 once or more, the panels, the rival and the boss.
#include <string>
#include <vector>

#include "bosses/brumoman/brumoman.h"
#include "bosses/kresh/morbek1_kresh.h"
#include "enemies/morbek1/morbek1_platforms.h"
#include "tools/content/canvas.h"
#include "tools/content/records.h"
#include "tools/content/sheets.h"
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {

constexpr int kRivalRoom = 6, kApproach = 8, kBossRoom = 9;
constexpr uint16_t kDoorChip = 5;
constexpr int kRivalDoorRow = 8;
// The boss door: column 335, rows 5-8 (the restart fix-up empties column 336 on those rows),
// its sill the top of the last step on row 9.
constexpr int kBossDoorColumn = kCeilingFirstColumn - 2, kBossDoorRow = 5, kSillRow = kBossDoorRow + 4;

std::vector<int> Layout() { return {4, 2, 2, 2, 3, 2, 1, 2, 3, 1}; }

void Wall(writers::StageMap& m, int column, int toRow = 11) {
  for (int row = 0; row <= toRow; ++row) m.SetTile(column, row, kWall, kSolid);
}

void SpinChips(writers::StageMap& m, int column, int fromRow, int toRow) {
  for (int row = fromRow; row <= toRow; ++row) m.SetFront(column, row, kKaitenSpinChip);
}

// A path platform's spawn: its tile (column from the section's left end) and a pixel offset
// down from that row, its path and its start step.
struct PlatformLine {
  int Column, Row, Down, Path, Step;
};

std::vector<PlatformLine> Platforms(size_t n) {
  switch (n) {
    case 0:
      return {{17, 7, 0, 3, 1}, {30, 1, 0, 5, 1}, {44, 9, 0, 6, 11}};
    case 1:
      return {{6, 1, 0, 0, 1}};
    case 2:
      return {{3, 5, 0, 1, 1}, {20, 0, 9, 8, 1}};
    case 3:
      return {{4, 5, 0, 4, 1}, {19, 1, 0, 2, 1}};
    case 4:
      return {{4, 7, 0, 3, 1}, {18, 5, 0, 4, 1}, {38, 3, 0, 6, 1}};
    case 7:
      return {{14, 5, 0, 1, 5}};
    default:
      return {};
  }
}

std::string SpawnLine(const PlatformLine& p) {
  return "kaiten," + std::to_string(p.Column) + "," + std::to_string(p.Row) +
         (p.Down ? "+" + std::to_string(p.Down) : "") + "," + std::to_string(p.Path) + "," + std::to_string(p.Step);
}

// A platform whose rider would stand with his top above the picture (the platform above Y 26)
// spins there: the spin chip on every tile of rows 0-1 that its path's corner passes (the
// platform stands 8 px left and 7 px up of its spawn point, a pixel a tick along its path).
void SpinAtTheTop(writers::StageMap& m, int x0, const PlatformLine& p) {
  const std::string_view path = kKaitenPaths[p.Path];
  int x = (x0 + p.Column) * 16 - 8, y = p.Row * 16 + p.Down - 7;
  for (size_t i = 0; i < path.size(); ++i) {
    const size_t letter = (static_cast<size_t>(p.Step) - 1 + i) % path.size();
    for (int t = 0; t < TKaiten::kStepTicks; ++t) {
      x += path[letter] == 'r' ? 1 : path[letter] == 'l' ? -1 : 0;
      y += path[letter] == 'd' ? 1 : path[letter] == 'u' ? -1 : 0;
      if (y < 32) m.SetFront(x / 16, y / 16, kKaitenSpinChip);
    }
  }
}

// The three steps up to the boss door's sill: two columns on row 11, two on row 10, and the
// sill on row 9 up to the door.
void StepsToTheDoor(writers::StageMap& m) {
  const int first = kBossDoorColumn - 9;
  for (int c = first; c <= kBossDoorColumn; ++c) {
    const int top = c < first + 2 ? 11 : c < first + 4 ? 10 : kSillRow;
    m.SetTile(c, top, kFloorTop, kSolid);
    for (int row = top + 1; row <= 12; ++row) m.SetTile(c, row, kFloor, kSolid);
  }
}

// The sill goes on past the door a tile into the boss room, on row 9 over column 337 (left of
// where the boss and his boulders come down), so that the door's walk of 54 px leaves the
// hero standing on it, his left foot over it; from there he steps down onto the floor. It
// holds him from above only, as a ladder's top does: under it a boulder knocked left slides
// on to the wall and breaks there, and a hero on the floor, or one that a boulder pushes along
// in a jump, passes under it to the wall.
void SillInTheRoom(writers::StageMap& m) { m.SetTile(kCeilingFirstColumn, kSillRow, kPlatform, kLadderAttr); }

void Tiles(writers::StageMap& m, const StageLayout& l) {
  // Section 0: spin chips on the way of the low platform shuttling right and back (row 8,
  // columns 22-23, on its way back left) and of the one on path 5 (column 33, rows 5-6, on
  // its way down).
  const int s0 = FirstColumn(l, 0);
  m.SetFront(s0 + 22, 8, kKaitenSpinChip);
  m.SetFront(s0 + 23, 8, kKaitenSpinChip);
  SpinChips(m, s0 + 33, 5, 6);
  // Section 4: the middle platform spins over three tiles of its way back left (row 8).
  const int s4 = FirstColumn(l, 4);
  for (int c = s4 + 22; c < s4 + 25; ++c) m.SetFront(c, 8, kKaitenSpinChip);
  // The platforms take the place of the sections' ledge and ladder; no two paths cross.
  for (size_t n = 0; n < l.Screens.size(); ++n) {
    if (Platforms(n).empty()) continue;
    ClearLedge(m, l, n);
    for (const PlatformLine& p : Platforms(n)) SpinAtTheTop(m, FirstColumn(l, n), p);
  }
  // The rival's room: no ledge; two tiles of wall on either side, a door in each.
  const int r = FirstColumn(l, kRivalRoom);
  ClearLedge(m, l, kRivalRoom);
  for (int c : {r - 1, r, r + 15, r + 16}) Wall(m, c);
  // The way to the boss room: the steps, the wall the door stands in, its closed tiles (the
  // door's own and those of the boss room's side, which the section's entry empties).
  StepsToTheDoor(m);
  Wall(m, kBossDoorColumn, kSillRow - 1);
  for (int row = kBossDoorRow; row < kSillRow; ++row) {
    m.SetFront(kBossDoorColumn, row, kDoorChip);
    m.SetFront(kBossDoorColumn + 1, row, kDoorChip);
  }
  // The boss room: the wall the door leads through, no ledge, and the ceiling.
  ClearLedge(m, l, kBossRoom);
  Wall(m, kCeilingFirstColumn - 1);
  SillInTheRoom(m);
  for (int c = kCeilingFirstColumn; c <= kCeilingLastColumn; ++c)
    for (int row = 0; row < 2; ++row) {
      m.SetTile(c, row, kWall, kSolid);
      m.SetFront(c, row, kWall);
    }
}

bool Exits(const StageLayout& l, size_t n, std::vector<std::string>& exits) {
  switch (n) {
    case kRivalRoom - 1:
    case kRivalRoom: {
      // The doors into the room and out of it; the way out is the room's first trigger, which
      // the rival closes and reopens.
      const int door = FirstColumn(l, n + 1) - 1;
      exits.push_back(Join({door, kRivalDoorRow}) + ",sdShatter," + std::to_string(n + 1) + "," + Join({kDoorChip, 0}));
      return true;
    }
    case kApproach:
      exits.push_back(Join({kBossDoorColumn, kBossDoorRow}) + ",sdShatter," + std::to_string(kBossRoom) + "," +
                      Join({kDoorChip, 0}));
      return true;
    case kBossRoom: return true;
    default: return false;
  }
}

std::vector<std::string> Spawns(const StageLayout& l, size_t n) {
  std::vector<std::string> lines;
  switch (n) {
    case 0:
      lines = {"panel,5,12,3"};
      break;
    case 1:
      lines = {"panel,2,12,2", "panel,24,12,2"};
      break;
    case 2:
      lines = {"panel,14,12,4"};
      break;
    case 4:
      lines = {"panel,30,12,3"};
      break;
    case 5: lines = {"panel,6,12,8"}; break;
    case kRivalRoom: lines = {"morbek1kresh,10,10"}; break;
    case 7:
      lines = {"panel,3,12,2", "panel,22,12,3"};
      break;
    case kBossRoom: lines = {"brumoman,10,8"}; break;
    default: break;
  }
  for (const PlatformLine& p : Platforms(n)) lines.push_back(SpawnLine(p));
  return PlaceInSection(l, n, lines);
}

std::vector<writers::EnemyRecord> Records() {
  // Both make their animations themselves; the records give HP (a multiple of 10, the
  // intro fills it to 280), size, power and boxes.
  const Animation still = Animation().Show(0, 0);
  return {
      Record("morbek1kresh", 100, 48, 48, 4, "12,22,35,47,16,22,31,47,0,0,0,0,0,0,0,0", still),
      Record("brumoman", 10, 64, 80, 4, "16,32,47,79,16,32,31,47,16,48,47,79,0,0,0,0", still),
  };
}

constexpr uint8_t kMetal = 16 + 8, kMetalLight = 32 + 8, kRed = 32 + 3, kRedLight = 48 + 3;

// A path platform's sheet: 16 cells a row of 32 x 32; row 0 the frames (the even ones and
// their second pictures), row 1 the ridden pictures.
CBitmap8 PlatformSheet(uint8_t body, uint8_t light) {
  Canvas c(512, 64, kTransparent);
  for (int row = 0; row < 2; ++row)
    for (int f = 0; f < 16; ++f) {
      const int x = f * 32, y = row * 32;
      // The spin narrows the plate by the frame.
      const int half = 14 - (f / 2 % 4) * 3;
      c.Fill(x + 16 - half, y + 4, 2 * half, 16, row ? light : body);
      c.Frame(x + 16 - half, y + 4, 2 * half, 16, row ? kWhite : light);
      c.Fill(x + 14, y + 20, 4, 6 + f % 2 * 3, light);
      c.Small(x + 2, y + 22, std::to_string(f), kWhite);
    }
  return c.bitmap();
}

// The rival: 48 x 48 cells, 16 a row and seven rows (the frames, the shooting row, the
// charge rows, the kneeling frames 45-49).
CBitmap8 RivalSheet() {
  Canvas c(768, 336, kTransparent);
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 16; ++col) {
      const int x = col * 48, y = row * 48, frame = row * 16 + col;
      const uint8_t body = static_cast<uint8_t>(32 + 1 + (row == 1 ? 6 : row >= 2 ? row + 7 : 1));
      const uint8_t light = static_cast<uint8_t>(body + 16);
      const bool kneel = frame >= 45 && frame <= 49;
      const int top = kneel ? 30 : 22;
      c.Fill(x + 18, y + top, 12, 8, light);                 // head
      c.Fill(x + 26, y + top + 2, 2, 2, kBlack);             // eye, facing right
      c.Fill(x + 16, y + top + 8, 16, kneel ? 10 : 12, body);  // body
      if (row == 1) c.Fill(x + 32, y + 32, 10, 4, light);    // the buster out
      if (!kneel) c.Fill(x + 17, y + 42, 14, 6, body);       // legs
      c.Small(x + 1, y + 1, std::to_string(frame), kWhite);
    }
  return c.bitmap();
}

// The strong-arm robot: 64 x 80 cells, 8 a row and five rows; the sinking image at
// (192, 320).
CBitmap8 BossSheet() {
  Canvas c(512, 400, kTransparent);
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 8; ++col) {
      const int x = col * 64, y = row * 80, frame = row * 8 + col;
      c.Fill(x + 18, y + 32, 12, 14, kRedLight);  // head
      c.Fill(x + 20, y + 36, 3, 3, kBlack);       // eye, facing left
      c.Fill(x + 16, y + 48, 32, 24, kRed);       // body
      c.Fill(x + 4 + frame % 3 * 2, y + 50, 12, 8, kRedLight);  // arm
      c.Fill(x + 18, y + 72, 10, 8, kRed);        // legs
      c.Fill(x + 36, y + 72, 10, 8, kRed);
      c.Small(x + 2, y + 2, std::to_string(frame), kWhite);
    }
  // The sinking image: the body without head and arms.
  c.Fill(192, 320, 64, 80, kTransparent);
  c.Fill(192 + 16, 320 + 40, 32, 32, kRed);
  c.Frame(192 + 16, 320 + 40, 32, 32, kRedLight);
  return c.bitmap();
}

bool Sheet(const std::string& key, CBitmap8& out) {
  if (key == "kaiten")
    out = PlatformSheet(kMetal, kMetalLight);
  else if (key == "kaiten_a")
    out = PlatformSheet(kRed, kRedLight);
  else if (key == "morbek1kresh")
    out = RivalSheet();
  else if (key == "kresh_buster")
    out = EffectSheet(key, 32, 32, 8, 2);  // frames 0-5 the charged shot, 10 the plain one
  else if (key == "brumoman")
    out = BossSheet();
  else if (key == "brumoman_rock") {
    // The 48 x 48 boulder at the left; the 16 x 16 fragments 3, 4, 8 and 9 (five a row).
    Canvas c(80, 48, kTransparent);
    c.Fill(4, 2, 40, 44, kMetal);
    c.Frame(4, 2, 40, 44, kMetalLight);
    for (int f : {3, 4, 8, 9}) c.Fill(f % 5 * 16 + 3 + f % 2 * 2, f / 5 * 16 + 4, 9, 8, kMetalLight);
    out = c.bitmap();
  } else if (key == "stg_morbek1") {
    // The chips, the spin chip hollow so that the platforms show through it.
    out = ChipSheet(512);
    const int x0 = kKaitenSpinChip % 16 * 16, y0 = kKaitenSpinChip / 16 * 16;
    for (int y = 1; y < 15; ++y)
      for (int x = 1; x < 15; ++x) out.Pixels[static_cast<size_t>((y0 + y) * out.Width + x0 + x)] = kTransparent;
  } else {
    return false;
  }
  return true;
}

}  // namespace

StageContent Morbek1Stage() {
  StageContent s;
  s.Layout = {.Key = "morbek1", .Screens = Layout(), .MinColumns = 352, .MinRows = 14, .ContinueScene = 3,
              .BossScene = kBossRoom};
  s.AddTiles = Tiles;
  s.Exits = Exits;
  s.Spawns = Spawns;
  s.Records = Records;
  s.Sheet = Sheet;
  return s;
}

}  // namespace vqx::content
