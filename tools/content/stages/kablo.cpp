// The placeholder "kablo": fifteen sections of one screen on a map of at least 143 x 71
// tiles, the cells its scripts rewrite. Its back layer is opaque, chip 0 where nothing else
// stands: the chip behind which its map pass shows the liquid.
//
// The crab's room is section 6, closed: a wall at its left edge (the scroll from section 5
// carries the hero past it) ends the crab's leap, and it has no exit; the crab's death warps
// to section 7, which puts the hero's top on the liquid's surface (848). Its view reaches down
// across screens 6 and 7 to a floor in row 55, 32 px (a hero's height) under that surface, so
// that riding the surface at its lowest he stands on the floor's top and nothing in the room
// touches his sides; a ladder in column 116 leads from the floor back up to the top row and
// the exit on to section 8. The D plate lies in section 13, before the boss room; the boss room
// is the map's last screen (section 14), walled at both ends, the boss rising from below its
// floor.
#include <algorithm>
#include <string>
#include <vector>

#include "bosses/kablo/kabloman.h"
#include "enemies/kablo/chelaro.h"
#include "tools/content/sheets.h"
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {

constexpr int kCrabRoom = 6, kFlooded = 7, kApproach = 13, kBossRoom = 14;
constexpr uint16_t kNoChip = 65535;
// The flooded room: its floor row (its top 32 px under the surface's start, 848) and the
// ladder's column.
constexpr int kFloodedFloor = 55, kFloodedLadder = 116;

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

// The ledge and ladder that every placeholder section has, taken out of a room.
void ClearLedge(writers::StageMap& m, const StageLayout& l, size_t section) {
  const int x0 = FirstColumn(l, section);
  for (int c = x0 + 8; c < x0 + 12; ++c) m.SetTile(c, 8, kNoChip, 0);
  for (int row = 8; row < 12; ++row) m.SetTile(x0 + 12, row, kNoChip, 0);
}

void AddTiles(writers::StageMap& m, const StageLayout& l) {
  Wall(m, FirstColumn(l, kCrabRoom));
  ClearLedge(m, l, kCrabRoom);
  for (int c = FirstColumn(l, kCrabRoom); c < FirstColumn(l, kFlooded + 1); ++c) {
    m.SetTile(c, kFloodedFloor, kFloorTop, kSolid);
    m.SetTile(c, kFloodedFloor + 1, kFloor, kSolid);
  }
  for (int row = 12; row < kFloodedFloor; ++row) m.SetTile(kFloodedLadder, row, kLadder, kLadderAttr);
  Wall(m, FirstColumn(l, kBossRoom));
  ClearLedge(m, l, kBossRoom);
  // The opaque back layer.
  for (int row = 0; row < m.Rows(); ++row)
    for (int col = 0; col < m.Columns(); ++col)
      if (m.Back[static_cast<size_t>(row * m.Columns() + col)] == kNoChip) m.SetBack(col, row, 0);
}

// The flooded room's view: screens 6 and 7, from the top row down to row 3 (Y 896).
bool Camera(const StageLayout& l, size_t n, std::string& line) {
  if (n != kFlooded) return false;
  line = Join({FirstColumn(l, kCrabRoom) + 2, 10, ScreensBefore(l, kCrabRoom), 0, ScreensBefore(l, kFlooded) + 1, 4});
  return true;
}

// The crab's room has no exit: its death leads on.
bool Exits(const StageLayout&, size_t n, std::vector<std::string>& exits) {
  if (n != kCrabRoom) return false;
  exits.clear();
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
  s.Layout = {.Key = "kablo", .Screens = Screens(15), .MinColumns = 143, .MinRows = 71, .ContinueScene = 2,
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
