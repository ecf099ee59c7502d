// The placeholder "rendo": ten sections on a map at least 304 x 28 tiles, the cells its
// scripts rewrite. The jungle's own objects are met on the way through it: the egg in
// section 0, the plated walker in section 1, two floating logs over a pit in section 2 (whose
// view goes a screen further on, to a hole by a wall that drops into the arena below), the
// tyrant lizard in section 3 (one screen, a screen lower: it drops in, takes a stride and
// fights there; its death opens the way on, along a passage under section 4 and up a ladder
// into it), two burnable trees with a beehive in section 4 (its view down over the
// passage too), the support bird's cage in section 5, sections 6 (two screens) and 7 whose
// views fit their scripts' limits, the rideable dinosaur in section 8 (three screens: a gap
// it jumps, a low ceiling it ducks under and a step where it turns) and, through a door at its
// right end, the boss in the room of section 9, walled two tiles thick on the left and solid
// behind its right wall.
#include "bosses/rendo/rendoman.h"
#include "enemies/rendo/dorsaplax.h"
#include "enemies/rendo/king.h"
#include "enemies/rendo/ovulor.h"
#include "enemies/rendo/rendo_platforms.h"
#include "enemies/rendo/rendo_trees.h"
#include "tools/content/canvas.h"
#include "tools/content/records.h"
#include "tools/content/sheets.h"
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {

constexpr size_t kLogSection = 2, kKingSection = 3, kTreeSection = 4, kJailSection = 5, kRideSection = 8,
                 kBossRoom = 9;
// Section 6 is two screens wide: its view begins where section 5's scroll ends. Section 7's
// script moves its view's left limit 48 px on.
constexpr size_t kWideSection = 6, kLeftLimitSection = 7;
// The trees' chips (front layer, passable): the trunk's left and right columns, three rows
// a pattern (their charred versions are 26 lower), the leaves and the branch.
constexpr uint16_t kTrunkLeft[3] = {307, 323, 339}, kTrunkRight[3] = {308, 324, 340};
constexpr uint16_t kLeaves = 290, kBranch = 294;
// The back chip behind a trunk that a fire turns into a ladder.
constexpr uint16_t kLadderBack = 47;
// Columns from the section's left end. The log pit is open to the map's bottom, 224 px
// below the view: a fall into it is lost.
constexpr int kPitFirst = 4, kPitLast = 11;
constexpr int kGapFirst = 20, kGapLast = 22;          // the dinosaur's gap
constexpr int kCeilingFirst = 28, kCeilingLast = 31;  // its low ceiling (row 8 only)
constexpr int kStepFirst = 40, kStepLast = 41;        // its step (rows 10-11)
// The boss room's door: in the ride's last column (rows 8-11, on the floor), the first of the
// two wall columns it leads through.
constexpr uint16_t kDoorChip = 5;
constexpr int kDoorRow = 8;

// A tree of the front layer: a two-column trunk from `top` down to the floor (rows to 11)
// and a crown of leaves over it (rows top - 2 and top - 1, `half` columns either side).
void Tree(writers::StageMap& m, int col, int top, int half) {
  for (int row = top; row < 12; ++row) {
    m.SetFront(col, row, kTrunkLeft[(row - top) % 3]);
    m.SetFront(col + 1, row, kTrunkRight[(row - top) % 3]);
    m.SetBack(col, row, kLadderBack);  // climbable once burnt
  }
  for (int row = top - 2; row < top; ++row)
    for (int c = col - half; c <= col + 1 + half; ++c) m.SetFront(c, row, kLeaves);
}

void AddTrees(writers::StageMap& m, const StageLayout& l) {
  const int x0 = FirstColumn(l, kTreeSection);
  ClearLedge(m, l, kTreeSection);
  // The first tree with a branch to its right (row 7, columns 6-8) and the hive under it;
  // the second, further on, a trunk and crown alone.
  Tree(m, x0 + 4, 6, 2);
  for (int c = x0 + 6; c <= x0 + 8; ++c) m.SetFront(c, 7, kBranch);
  Tree(m, x0 + 12, 7, 1);
}

// The lizard's arena lies a screen lower (rows 14-27, its floor in rows 26-27), so that it
// drops in from inside the map. The hero comes down into it from section 2, whose view goes
// on over the arena's top screen to a hole (columns 11-13) by a wall (column 15): the
// down exit there scrolls the view straight down onto the arena, the hero at its right end,
// clear of the lizard that drops in at the view's left edge. A ladder at the arena's right end
// (column 14, rows 16-25, up past the lizard's head: a place to shoot it from, which the head
// reaches only from the lizard's foremost stand) stays inside the view, so that the arena has
// no way out while the lizard lives. Its death opens the view two screens to the right, over
// the passage that goes on at the arena's level under sections 4 and 5 (between walls at
// both ends); at the passage's start a ladder (section 4's column 1) climbs through section
// 4's floor, and the exit near its top leads up into section 4.
constexpr int kArenaFloor = 26, kArenaLadder = 14, kArenaLadderTop = 16;
constexpr int kHoleFirst = 11, kHoleLast = 13, kHoleWall = 15;  // columns of the arena's top screen
constexpr int kPassageScreens = 2, kPassageLadder = 1;          // the ladder: a column of section 4

void AddArena(writers::StageMap& m, const StageLayout& l) {
  const int x0 = FirstColumn(l, kKingSection), passage = FirstColumn(l, kTreeSection);
  const int end = passage + kPassageScreens * kScreenColumns;
  // The floor up there is a tile thick over the lizard's drop (its lower row keeps its look
  // but lets the lizard's feet through), and open at the hole.
  for (int col = x0; col < x0 + kHoleFirst; ++col) m.SetAttr(col, 13, 0);
  ClearTiles(m, x0 + kHoleFirst, x0 + kHoleLast + 1, 12, 14);
  for (int row = 0; row < 12; ++row) m.SetTile(x0 + kHoleWall, row, kWall, kSolid);
  GroundTiles(m, x0, end, kArenaFloor, kArenaFloor + 2);
  for (int row = kArenaLadderTop; row < kArenaFloor; ++row) m.SetTile(x0 + kArenaLadder, row, kLadder, kLadderAttr);
  for (int row = kScreenRows; row < kArenaFloor; ++row) {
    m.SetTile(x0 - 1, row, kWall, kSolid);
    m.SetTile(end - 1, row, kWall, kSolid);
  }
  for (int row = 12; row < kArenaFloor; ++row) m.SetTile(passage + kPassageLadder, row, kLadder, kLadderAttr);
}

// Section 5's script moves its view's right limit 48 px on.
constexpr int kJailRightMore = 48;

// The logs' section leads down into the arena; the arena's way out is up the passage's
// ladder into section 4. Section 5's exit lies at its view's right end, past its screen,
// where the scroll into section 6 starts from. The ride ends at the boss room's door.
bool Exits(const StageLayout& l, size_t n, std::vector<std::string>& exits) {
  const std::string to = "," + std::to_string(n + 1);
  if (n == kRideSection)
    exits = {Join({FirstColumn(l, kBossRoom) - 1, kDoorRow}) + ",sdShatter" + to + "," + Join({kDoorChip, 0})};
  else if (n == kLogSection)
    exits = {Join({FirstColumn(l, kKingSection) + kHoleFirst - 1, 13}) + ",sdDown" + to};
  else if (n == kKingSection)
    exits = {Join({FirstColumn(l, kTreeSection), kScreenRows}) + ",sdLadder" + to};
  else if (n == kJailSection)
    exits = {Join({FirstColumn(l, n + 1) + kJailRightMore / 16 - 1, 10}) + ",sdRight" + to};
  else
    return false;
  return true;
}

// The views. The logs' section: a screen further on, over the arena's top screen. The arena:
// a screen lower than the others; its start at its right end, where the hero comes down. The
// trees' section: a screen further back (its script takes 48 px off that), so that the view
// the ladder's scroll leaves, anywhere from the arena's ladder on, lies within it; and a
// screen down, over the passage, so that going back down the ladder goes back into the
// passage. Section 7: a screen further back (its script adds 48 px), so that the view the
// scroll from section 6 leaves at section 6's right end lies within it.
bool Camera(const StageLayout& l, size_t n, std::string& line) {
  const int left = ScreensBefore(l, n), right = left + l.Screens[n], start = FirstColumn(l, n) + 2;
  if (n == kLogSection)
    line = Join({start, 10, left, 0, right + 1, 1});
  else if (n == kKingSection)
    line = Join({FirstColumn(l, n) + kHoleFirst, kArenaFloor - 2, left, 1, right, 2});
  else if (n == kTreeSection)
    line = Join({start, 10, left - 1, 0, right, 2});
  else if (n == kLeftLimitSection)
    line = Join({start, 10, left - 1, 0, right, 1});
  else
    return false;
  return true;
}

// The boss room: its left wall two columns thick (the ride's last column and the room's
// first), which the door leads through, the map solid behind its right wall. A pounce that
// meets a wall, and the step he takes on after it, leave him in the wall with his middle over
// its outer column, from where he jumps back into the room; a wall of one column would let him
// through onto the ride's floor. The door shows closed from either side (the ride's
// entry empties the room's column).
void AddBossRoom(writers::StageMap& m, const StageLayout& l) {
  const int x0 = FirstColumn(l, kBossRoom), x1 = x0 + l.Screens[kBossRoom] * kScreenColumns;
  ClearLedge(m, l, kBossRoom);
  FillTiles(m, x0 - 1, x0 + 1, 0, 12, kWall, kSolid);
  for (int col : {x0 - 1, x0})
    for (int row = kDoorRow; row < kDoorRow + 4; ++row) m.SetFront(col, row, kDoorChip);
  FillTiles(m, x1, m.Columns(), 0, kScreenRows, kWall, kSolid);
  // Foliage at the top of the columns he comes down from before a pounce.
  for (int row = 0; row < 2; ++row) {
    m.SetFront(x0 + 2, row, kLeaves);
    m.SetFront(x0 + 13, row, kLeaves);
  }
}

void AddTiles(writers::StageMap& m, const StageLayout& l) {
  const int logs = FirstColumn(l, kLogSection), ride = FirstColumn(l, kRideSection);
  ClearTiles(m, logs + kPitFirst, logs + kPitLast + 1, 8, 14);  // no ledge over the pit
  ClearTiles(m, ride + kGapFirst, ride + kGapLast + 1, 12, 14);
  FillTiles(m, ride + kCeilingFirst, ride + kCeilingLast + 1, 8, 9, kPlatform, kSolid);
  FillTiles(m, ride + kStepFirst, ride + kStepLast + 1, 10, 12, kWall, kSolid);
  // No ledge where the walker and the dinosaur walk through it, nor over the pit.
  for (size_t n : {size_t{1}, kLogSection, kKingSection, kJailSection, kRideSection}) ClearLedge(m, l, n);
  AddArena(m, l);
  AddTrees(m, l);
  AddBossRoom(m, l);
}

std::vector<std::string> Spawns(const StageLayout& l, size_t n) {
  std::vector<std::string> lines;
  switch (n) {
    case 0:
      lines = {"ovulor,10,10"};
      break;
    case 1:
      lines = {"dorsaplax,9,8"};
      break;
    // Floating, their tops a pixel below the floor's.
    case kLogSection:
      lines = {"maruta,4,12,0", "maruta,8,12,1"};
      break;
    // The lizard drops in at once: its spawn column is the one left of the view's, so that of
    // its stands (16 px left of the view's edge, 2 and 45 px right of it) only the foremost
    // brings its head to the hero's ladder. The line holds its map column (left of the
    // section, where PlaceInSection's columns do not reach).
    case kKingSection:
      return {"king," + std::to_string(FirstColumn(l, n) - 1) + ",0,cdRight"};
    // The first tree's region holds its crown, trunk and branch; the hive hangs from the
    // branch (its branch tile is column 8, row 7).
    case kTreeSection:
      lines = {"tree,2,4,7,8", "hive,7,7", "tree,11,5,4,7"};
      break;
    // The cage's pivot: it hangs 32 px below, at the height of the hero's shots.
    case kJailSection:
      lines = {"jail,6,7"};
      break;
    case kRideSection:
      lines = {"saddlor,4,7,cdRight"};
      break;
    case kBossRoom:
      lines = {"rendoman,8,8,cdRight"};
      break;
    default:
      break;
  }
  return PlaceInSection(l, n, lines);
}

std::vector<writers::EnemyRecord> Records() {
  // Their constructors make the animations; the records hold a still first entry.
  const Animation walker = Animation().At(TDorsaplax::eWalk).Show(0, 0);
  const Animation egg = Animation().At(TOvulor::eStill).Show(0, 0);
  const Animation dinosaur = Animation().At(TSaddlor::eAsleep).Show(0, 0);
  const Animation king = Animation().At(TKing::eDrop).Show(0, 0);
  const Animation hive = Animation().At(THive::eHang).Show(0, 0);
  const Animation boss = Animation().At(TRendoMan::eSpin).Show(0, 0);
  return {
      // Facing right: the body, the head low at the front (where the hero's shots fly), the
      // plates on the back turn shots away.
      Record("dorsaplax", 120, 96, 64, 4, "8,8,88,63,60,24,90,52,16,0,56,24,0,0,0,0", walker),
      // The hatchling's numbers (the egg holds 280 HP itself).
      Record("ovulor", 30, 32, 32, 2, "6,4,26,31,6,4,26,31,0,0,0,0,0,0,0,0", egg),
      // Harmless to touch, so that a rider is not hurt; the head can be shot.
      Record("saddlor", 80, 112, 80, 0, "20,24,90,71,84,8,108,36,0,0,0,0,0,0,0,0", dinosaur),
      // Its boxes follow its frames (set by the class); below 400 HP so that its pauses at
      // a footfall never shrink to nothing.
      Record("king", 200, 208, 160, 4, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", king),
      Record("hive", 30, 48, 24, 2, "10,4,38,23,10,4,38,23,0,0,0,0,0,0,0,0", hive),
      // The intro fills the gauge from 0; the boxes follow his frames.
      Record("rendoman", 0, 64, 48, 4, "13,13,35,44,13,13,35,44,0,0,0,0,0,0,0,0", boss),
  };
}

// "dorsaplax": 36 cells of 96 x 64, six a row: a plated walker facing right.
CBitmap8 WalkerSheet() {
  Canvas c(6 * 96, 6 * 64, kTransparent);
  for (int f = 0; f < 36; ++f) {
    const int x = (f % 6) * 96, y = (f / 6) * 64, stride = (f % 4) * 3;
    // body
    c.Fill(x + 8, y + 22, 72, 30, 32 + 10);
    // head, low at the front
    c.Fill(x + 60, y + 24, 30, 24, 32 + 11);
    // eye
    c.Fill(x + 82, y + 30, 4, 4, kWhite);
    for (int p = 0; p < 4; ++p) c.Fill(x + 16 + p * 10, y + 4 + (p % 2) * 4, 8, 18, 16 + 5);  // plates
    // legs
    c.Fill(x + 16 + stride, y + 52, 10, 12, 16 + 10);
    c.Fill(x + 56 - stride, y + 52, 10, 12, 16 + 10);
    c.Small(x + 2, y + 2, std::to_string(f), kWhite);
  }
  return c.bitmap();
}

// "ovulor": 24 cells of 32 x 32, six a row: the egg (0-6), the shell pieces (7-11), the
// hatchling (12-21).
CBitmap8 EggSheet() {
  Canvas c(6 * 32, 4 * 32, kTransparent);
  for (int f = 0; f < 24; ++f) {
    const int x = (f % 6) * 32, y = (f / 6) * 32;
    if (f <= 6) {
      const int tilt = f == 1 ? -2 : f == 2 ? 2 : 0;
      c.Fill(x + 8 + tilt, y + 6, 16, 26, 48 + 3);
      c.Fill(x + 6 + tilt, y + 12, 20, 16, 48 + 3);
      if (f >= 3) c.Fill(x + 8, y + 14 + (f - 3) * 2, 16, 2, kBlack);  // the crack
    } else if (f <= 11) {
      c.Fill(x + 12, y + 12, 8, 6, 48 + 3);
    } else {
      c.Fill(x + 8, y + 12, 16, 14, 32 + 6);
      c.Fill(x + 18, y + 8, 10, 8, 32 + 6);
      c.Fill(x + 10 + (f % 2) * 4, y + 26, 4, 6, 16 + 6);
      c.Fill(x + 18 - (f % 2) * 4, y + 26, 4, 6, 16 + 6);
    }
    c.Small(x + 1, y + 1, std::to_string(f), kWhite);
  }
  return c.bitmap();
}

// "saddlor": 24 cells of 112 x 80, six a row: the dinosaur facing right, its saddle drawn
// where the saddle box of the frame lies.
CBitmap8 DinosaurSheet() {
  static constexpr TPoint kSaddle[24] = {
      {42, 48}, {42, 48}, {39, 36}, {44, 28}, {44, 28}, {44, 28}, {44, 23}, {44, 24},
      {44, 25}, {44, 23}, {44, 24}, {44, 25}, {44, 48}, {44, 16}, {44, 20}, {44, 48},
      {44, 36}, {44, 23}, {45, 23}, {45, 24}, {45, 25}, {45, 23}, {45, 24}, {45, 25},
  };
  Canvas c(6 * 112, 4 * 80, kTransparent);
  for (int f = 0; f < 24; ++f) {
    const int x = (f % 6) * 112, y = (f / 6) * 80;
    const int a = kSaddle[f].X, b = kSaddle[f].Y;
    const int body = b + 6, head = f <= 2 ? 44 : f >= 18 ? 40 : 8;  // asleep and ducked: head low
    // body under the saddle
    c.Fill(x + 24, y + body, 64, 66 - b > 8 ? 66 - b : 8, 32 + 2);
    // neck
    c.Fill(x + 82, y + head + 8, 10, body + 12 - head - 8 > 4 ? body + 12 - head - 8 : 4, 32 + 2);
    // head
    c.Fill(x + 84, y + head, 24, 18, 32 + 3);
    // eye
    c.Fill(x + 100, y + head + 4, 3, 3, kWhite);
    // tail
    c.Fill(x + 8, y + body + 4, 18, 6, 32 + 2);
    // legs
    c.Fill(x + 30 + (f % 3) * 2, y + 60, 10, 12, 16 + 2);
    c.Fill(x + 70 - (f % 3) * 2, y + 60, 10, 12, 16 + 2);
    // the saddle
    c.Fill(x + a, y + b - 2, 27, 8, 48 + 9);
    c.Small(x + 2, y + 2, std::to_string(f), kWhite);
  }
  return c.bitmap();
}

// "maruta": 18 cells of 48 x 16, three a row: rising (column 0, lower in the first rows),
// floating (column 1), sinking (column 2, lower in the later rows).
CBitmap8 LogSheet() {
  Canvas c(3 * 48, 6 * 16, kTransparent);
  for (int f = 0; f < 18; ++f) {
    const int col = f % 3, row = f / 3, x = col * 48, y = row * 16;
    const int down = col == 0 ? 12 - 2 * row : col == 2 ? 2 * row : 0;
    const int h = 8 + down > 16 ? 16 - down - 1 : 8;
    if (h > 0) {
      c.Fill(x + 8, y + 1 + down, 32, h, 16 + 4);
      c.Fill(x + 36, y + 2 + down, 3, h > 2 ? h - 2 : 1, 32 + 4);
    }
  }
  return c.bitmap();
}

// "king": ten cells of 208 x 160, five a row: the lizard facing right, its jaw at the point
// the class reads for each frame (the head cell "king_ago" is drawn there).
CBitmap8 KingSheet() {
  static constexpr TPoint kJaw[10] = {{152, 40}, {152, 34}, {152, 33}, {152, 33}, {152, 32},
                                      {152, 40}, {152, 34}, {152, 33}, {152, 33}, {152, 32}};
  Canvas c(5 * 208, 2 * 160, kTransparent);
  for (int f = 0; f < 10; ++f) {
    const int x = (f % 5) * 208, y = (f / 5) * 160, jx = kJaw[f].X, jy = kJaw[f].Y;
    const int stride = (f % 5) * 6;
    // body, the touch and guard box
    c.Fill(x + jx - 120, y + jy - 8, 112, 90, 32 + 9);
    // tail
    c.Fill(x + 4, y + jy + 30, 30, 14, 32 + 9);
    // neck under the head
    c.Fill(x + jx - 16, y + jy + 4, 20, 40, 32 + 9);
    // legs, one of them forward by the frame
    c.Fill(x + 60 + stride, y + jy + 82, 22, 160 - jy - 82, 16 + 9);
    c.Fill(x + 110 - stride, y + jy + 82, 22, 160 - jy - 82, 16 + 9);
    c.Small(x + 2, y + 2, std::to_string(f), kWhite);
  }
  return c.bitmap();
}

// "king_ago": the head, three 48 x 48 cells: jaw closed, half open, open.
CBitmap8 JawSheet() {
  Canvas c(3 * 48, 48, kTransparent);
  for (int i = 0; i < 3; ++i) {
    c.Fill(i * 48, 0, 48, 20, 32 + 10);
    c.Fill(i * 48 + 36, 4, 4, 4, kWhite);
    c.Fill(i * 48, 20 + i * 6, 44, 12, 32 + 10);
  }
  return c.bitmap();
}

// "hive": six cells of 48 x 24: hanging, swinging left and right, falling.
CBitmap8 HiveSheet() {
  Canvas c(6 * 48, 24, kTransparent);
  static constexpr int kTilt[6] = {0, -2, -4, 2, 4, 0};
  for (int f = 0; f < 6; ++f) {
    const int x = f * 48 + kTilt[f];
    c.Fill(x + 14, 6, 20, 18, 48 + 10);
    c.Fill(x + 20, 0, 8, 6, 16 + 10);
    c.Fill(x + 16, 12, 16, 2, kBlack);
  }
  return c.bitmap();
}

// "jail": the cage, 64 x 48.
CBitmap8 CageSheet() {
  Canvas c(64, 48, kTransparent);
  c.Frame(0, 0, 64, 48, 16 + 8);
  for (int x = 8; x < 64; x += 8) c.Fill(x, 0, 2, 48, 16 + 8);
  c.Fill(0, 0, 64, 4, 16 + 8);
  return c.bitmap();
}

bool Sheet(const std::string& key, CBitmap8& out) {
  if (key == "dorsaplax")
    out = WalkerSheet();
  else if (key == "dorsaplax_at")
    out = EffectSheet(key, 32, 32, 10, 4);  // the missile's cells c and c + 10
  else if (key == "ovulor")
    out = EggSheet();
  else if (key == "saddlor")
    out = DinosaurSheet();
  else if (key == "maruta")
    out = LogSheet();
  else if (key == "king")
    out = KingSheet();
  else if (key == "king_ago")
    out = JawSheet();
  else if (key == "king_at")
    out = EffectSheet(key, 32, 32, 3, 1);
  else if (key == "king_fire")
    out = EffectSheet(key, 32, 32, 9, 1);
  else if (key == "bee")
    out = EffectSheet(key, 32, 32, 4, 1);
  else if (key == "hive")
    out = HiveSheet();
  else if (key == "jail")
    out = CageSheet();
  else if (key == "jail_chain")
    out = EffectSheet(key, 16, 16, 1, 1);
  else if (key == "rendoman")
    out = EffectSheet(key, 64, 48, 6, 5);  // frames 0-29
  else if (key == "rendoman_claw")
    out = EffectSheet(key, 64, 32, 5, 1);
  else
    return false;
  return true;
}

}  // namespace

StageContent RendoStage() {
  StageContent s;
  std::vector<int> screens = Screens(10);
  screens[kWideSection] = 2;
  screens[kRideSection] = 3;
  s.Layout = {.Key = "rendo",
              .Screens = screens,
              .MinColumns = 304,
              .MinRows = 28,
              .ContinueScene = 2,
              .BossScene = static_cast<int>(kBossRoom)};
  s.AddTiles = AddTiles;
  s.Camera = Camera;
  s.Exits = Exits;
  s.Spawns = Spawns;
  s.Records = Records;
  s.Sheet = Sheet;
  return s;
}

}  // namespace vqx::content
