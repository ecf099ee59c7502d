// The placeholder "kablo": fifteen sections of one screen on a map of at least 143 x 84
// tiles, the cells its scripts rewrite. Its back layer is opaque, chip 0 where nothing else
// stands: the chip behind which its map pass shows the liquid.
//
// Section 5 is a flooded corridor: its script has the hero in water as he comes in, and the
// water fills it from its left end (where the scroll from section 4 leaves him) to a dry
// stretch at its right end. The cells that the scripts of sections 5 and 7 rewrite (row 70,
// columns 129-142: spikes, then water) are the bottom of the pool in section 8.
//
// The crab's room is section 6, closed: a wall at its left edge (the scroll from section 5
// carries the hero past it) ends the crab's leap, and it has no exit; the crab's death warps
// to section 7, which puts the hero's top on the liquid's surface (848). Its view reaches down
// across screens 6 and 7 to a floor in row 55, 32 px (a hero's height) under that surface, so
// that riding the surface at its lowest he stands on the floor's top and nothing in the room
// touches his sides; its start point stands on that floor, where the script's view (at the
// bottom of its limits) has him, as the crab's end does. A ladder in column 116 leads from the
// floor up through the top row to a ledge in row 4, which runs right to the exit on to section
// 8 (a wall under its end keeps the top row's floor from it): climbing that high takes the
// view up to the map's top, where section 8's view begins, so that the scroll goes on without
// a jump.
//
// Section 8 is the pool room, its view the screen column 8 from the map's top to its bottom
// (six screens): the ledge goes on across it as a bridge to the exit on to section 9, over a
// shaft that the liquid fills (its surface at 848 again) down to the pool at its foot, on the
// floor of row 71, where the cells of row 70 lie (the map holds them as water, as section 7's
// script leaves them before the hero can come here). A ladder from the bridge (column 135)
// leads down through the liquid to the pool, the view following the hero down. The D plate
// lies in section 13, before the boss room; the boss room is the map's last screen (section
// 14), walled at both ends, the boss rising from below its floor.
#include <algorithm>
#include <string>
#include <vector>

#include "bosses/kablo/kabloman.h"
#include "enemies/kablo/chelaro.h"
#include "tools/content/sheets.h"
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {

constexpr int kCorridor = 5, kCrabRoom = 6, kFlooded = 7, kPoolRoom = 8, kApproach = 13, kBossRoom = 14;
// The flooded corridor's water: its top row, and its dry columns at the right end.
constexpr int kCorridorWaterTop = 3, kCorridorDry = 4;
// The flooded room: its floor row (its top 32 px under the surface's start, 848), the
// ladder's column and the row of the ledge it leads up to, with the exit over it.
constexpr int kFloodedFloor = 55, kFloodedLadder = 116, kExitLedge = 4;
// The pool room: the row of the pool's cells (the scripts' row 70) over its floor, its ladder's
// column from its left end, and the map's rows, down to the bottom of the room's sixth screen.
constexpr int kPoolRow = 70, kPoolLadder = 7, kPoolScreens = 6;
constexpr int kMapRows = kPoolScreens * kScreenRows;

struct TAnimEntry {
  int Entry, Frame, Duration;
};

// "frames;durations" of a record, entry by entry (every entry up to the last one named).
std::string AnimationLine(const std::vector<TAnimEntry>& entries) {
  int count = 0;
  for (const TAnimEntry& e : entries) count = std::max(count, e.Entry + 1);
  std::vector<int> frames(static_cast<size_t>(count), 0), durations(static_cast<size_t>(count), 0);
  for (const TAnimEntry& e : entries) {
    frames[static_cast<size_t>(e.Entry)] = e.Frame;
    durations[static_cast<size_t>(e.Entry)] = e.Duration;
  }
  return Join(frames) + ";" + Join(durations);
}

// A jump back to `entry`.
constexpr int JumpTo(int entry) { return -(entry + 1); }

std::string ChelaroAnimation() {
  std::vector<TAnimEntry> e;
  for (int i = ceWalk; i <= ceWalkLast; ++i) e.push_back({i, (i - ceWalk) % 4, 8});
  e.push_back({ceWalkLoop, JumpTo(ceWalk), 0});
  e.push_back({ceShootLevel, 4, 0});
  e.push_back({ceShootUp, 5, 0});
  e.push_back({ceBigBubbles, 6, 0});
  e.push_back({ceBigBubbles2, 7, 0});
  e.push_back({ceLiftOff, 8, 20});
  e.push_back({ceBoost, 9, 8});
  for (int i = ceLeap; i <= ceLeapLast; ++i) e.push_back({i, 10 + i - ceLeap, 3});
  e.push_back({ceLeapLoop, JumpTo(ceLeap), 0});
  e.push_back({ceBounce, 13, 0});
  e.push_back({ceHopHome, 14, 0});
  return AnimationLine(e);
}

void Wall(writers::StageMap& m, int column) {
  for (int row = 0; row < 12; ++row) m.SetTile(column, row, kWall, kSolid);
}

void AddTiles(writers::StageMap& m, const StageLayout& l) {
  FloodSection(m, l, kCorridor, kCorridorWaterTop, kCorridorDry);
  Wall(m, FirstColumn(l, kCrabRoom));
  ClearLedge(m, l, kCrabRoom);
  GroundTiles(m, FirstColumn(l, kCrabRoom), FirstColumn(l, kFlooded + 1), kFloodedFloor, kFloodedFloor + 2);
  for (int row = kExitLedge; row < kFloodedFloor; ++row) m.SetTile(kFloodedLadder, row, kLadder, kLadderAttr);
  const int exitColumn = FirstColumn(l, kFlooded + 1) - 1;
  FillTiles(m, kFloodedLadder + 1, exitColumn + 1, kExitLedge, kExitLedge + 1, kPlatform, kSolid);
  FillTiles(m, exitColumn, exitColumn + 1, kExitLedge + 1, 12, kWall, kSolid);
  // The pool room: the bridge over a shaft walled at both sides down to the pool, the pool's
  // cells on a floor solid to the map's bottom, and the ladder from the bridge down to the pool.
  const int pool = FirstColumn(l, kPoolRoom), poolRight = pool + kScreenColumns - 1;
  ClearLedge(m, l, kPoolRoom);
  ClearTiles(m, pool + 1, poolRight, 12, kPoolRow);
  for (int row = kExitLedge + 1; row <= kPoolRow; ++row) {
    m.SetTile(pool, row, kWall, kSolid);
    m.SetTile(poolRight, row, kWall, kSolid);
  }
  FillTiles(m, pool + 1, poolRight, kPoolRow, kPoolRow + 1, kWaterChip, kWaterAttr);
  GroundTiles(m, pool, poolRight + 1, kPoolRow + 1, kMapRows);
  FillTiles(m, pool, poolRight + 1, kExitLedge, kExitLedge + 1, kPlatform, kSolid);
  for (int row = kExitLedge; row < kPoolRow; ++row) m.SetTile(pool + kPoolLadder, row, kLadder, kLadderAttr);
  Wall(m, FirstColumn(l, kBossRoom));
  ClearLedge(m, l, kBossRoom);
  // The opaque back layer.
  for (int row = 0; row < m.Rows(); ++row)
    for (int col = 0; col < m.Columns(); ++col)
      if (m.Back[static_cast<size_t>(row * m.Columns() + col)] == kNoChip) m.SetBack(col, row, 0);
}

// The flooded room's view: screens 6 and 7, from the top row down to row 3 (Y 896), its start
// on the floor under the liquid. The pool room's: its six screens, its start on the bridge.
bool Camera(const StageLayout& l, size_t n, std::string& line) {
  if (n == kFlooded) {
    line = Join({FirstColumn(l, kCrabRoom) + 2, kFloodedFloor - 2, ScreensBefore(l, kCrabRoom), 0,
                 ScreensBefore(l, kFlooded) + 1, 4});
    return true;
  }
  if (n == kPoolRoom) {
    const int screen = ScreensBefore(l, kPoolRoom);
    line = Join({FirstColumn(l, kPoolRoom) + 2, kExitLedge - 2, screen, 0, screen + 1, kPoolScreens});
    return true;
  }
  return false;
}

// The crab's room has no exit: its death leads on. The flooded room's and the pool room's are
// over their ledges.
bool Exits(const StageLayout& l, size_t n, std::vector<std::string>& exits) {
  if (n == kFlooded || n == kPoolRoom)
    exits = {Join({FirstColumn(l, n + 1) - 1, kExitLedge - 2}) + ",sdRight," + std::to_string(n + 1)};
  else if (n == kCrabRoom)
    exits.clear();
  else
    return false;
  return true;
}

std::vector<std::string> Spawns(const StageLayout& l, size_t n) {
  switch (n) {
    case kCrabRoom: return PlaceInSection(l, n, {"chelaro,10,9"});
    case kApproach: return PlaceInSection(l, n, {"dplate,4,11"});
    case kBossRoom: return PlaceInSection(l, n, {"kabloman,10,19"});
    default: return {};
  }
}

std::vector<writers::EnemyRecord> Records() {
  writers::EnemyRecord crab;
  crab.Key = "chelaro";
  crab.HP = 280;  // both regimes: volleys only, then leaps below 270
  crab.Width = 64;
  crab.Height = 48;
  crab.Power = 2;
  crab.Boxes = "6,8,60,47,6,8,60,47,0,0,0,0,0,0,0,0";
  crab.Animation = ChelaroAnimation();
  writers::EnemyRecord boss;
  boss.Key = "kabloman";
  boss.HP = 10;  // a multiple of 10: the intro fills it to 280
  boss.Width = 48;
  boss.Height = 48;
  boss.Power = 4;
  boss.Boxes = "10,6,38,47,10,6,38,47,0,0,0,0,0,0,0,0";
  boss.Animation = std::string(kKabloFrames) + ";" + std::string(kKabloDurations);
  return {crab, boss};
}

bool Sheet(const std::string& key, CBitmap8& out) {
  if (key == "chelaro")
    out = EffectSheet(key, 64, 48, 8, 2);  // frames 0-14
  else if (key == "kanitama" || key == "hwrap")
    out = EffectSheet(key, 32, 32, 8, 2);  // frames 0-15 / 0-10
  else if (key == "kabloman")
    out = EffectSheet(key, 48, 48, 16, 4);  // frames 0-23 and the bubble breaking at (144, 144)
  else
    return false;
  return true;
}

}  // namespace

StageContent KabloStage() {
  StageContent s;
  s.Layout = {.Key = "kablo",
              .Screens = Screens(15),
              .MinColumns = 143,
              .MinRows = kMapRows,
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
