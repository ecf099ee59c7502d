// The kablo stage's part of the placeholder set: the crab's room (section 6) and the flooded
// room its death leads to (section 7), the room before the boss with the D plate (13) and
// the boss room (14); the records and sheets of the crab, the boss and their attacks.
//
// Sections lie side by side along the top screen row, one screen each (section n at
// columns 16n to 16n + 15). The crab's room is closed: a wall at its left edge (the scroll
// from section 5 carries the hero past it) ends the crab's leap, and it has no exit; the
// crab's death warps to section 7, whose view reaches down to a floor in row 54 just under
// the liquid's surface (848) across screens 6 and 7, with a ladder in column 116 back up to
// the top row and the exit on to section 8. The boss room is the map's last screen, walled
// at both ends, the boss rising from below its floor.
#include <algorithm>
#include <string>
#include <vector>

#include "bosses/kablo/kabloman.h"
#include "enemies/kablo/chelaro.h"
#include "tools/content/additions.h"

namespace vqx::content {

namespace {

constexpr int kColumns = 16;  // a screen
constexpr int kCrabRoom = 6, kFlooded = 7, kApproach = 13, kBossRoom = 14;
constexpr uint16_t kFloorTop = 1, kFloor = 17, kWall = 2, kLadder = 4, kNoChip = 65535;
constexpr uint8_t kSolid = 15, kLadderAttr = 3;
// The flooded room: its floor row and the ladder's column.
constexpr int kFloodedFloor = 54, kFloodedLadder = 116;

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
  std::string f, d;
  for (int i = 0; i < count; ++i) {
    f += (i ? "," : "") + std::to_string(frames[static_cast<size_t>(i)]);
    d += (i ? "," : "") + std::to_string(durations[static_cast<size_t>(i)]);
  }
  return f + ";" + d;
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
void ClearLedge(writers::StageMap& m, int section) {
  const int x0 = section * kColumns;
  for (int c = x0 + 8; c < x0 + 12; ++c) m.SetTile(c, 8, kNoChip, 0);
  for (int row = 8; row < 12; ++row) m.SetTile(x0 + 12, row, kNoChip, 0);
}

class TKabloContent : public ContentAddition {
 public:
  void AddRecords(std::vector<writers::EnemyRecord>& records) const override {
    writers::EnemyRecord crab;
    crab.Key = "chelaro";
    crab.HP = 280;  // both regimes: volleys only, then leaps below 270
    crab.Width = 64;
    crab.Height = 48;
    crab.Power = 2;
    crab.Boxes = "6,8,60,47,6,8,60,47,0,0,0,0,0,0,0,0";
    crab.Animation = ChelaroAnimation();
    records.push_back(crab);
    writers::EnemyRecord boss;
    boss.Key = "kabloman";
    boss.HP = 10;  // a multiple of 10: the intro fills it to 280
    boss.Width = 48;
    boss.Height = 48;
    boss.Power = 4;
    boss.Boxes = "10,6,38,47,10,6,38,47,0,0,0,0,0,0,0,0";
    boss.Animation = std::string(kKabloFrames) + ";" + std::string(kKabloDurations);
    records.push_back(boss);
  }

  bool MakeBitmap(const std::string& key, CBitmap8& out) const override {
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

  void EditLayout(StageLayout& layout) const override {
    if (layout.Key == "kablo") layout.BossScene = kBossRoom;
  }

  void EditMap(const StageLayout& layout, writers::StageMap& m) const override {
    if (layout.Key != "kablo") return;
    Wall(m, kCrabRoom * kColumns);
    ClearLedge(m, kCrabRoom);
    for (int c = kCrabRoom * kColumns; c < (kFlooded + 1) * kColumns; ++c) {
      m.SetTile(c, kFloodedFloor, kFloorTop, kSolid);
      m.SetTile(c, kFloodedFloor + 1, kFloor, kSolid);
    }
    for (int row = 12; row < kFloodedFloor; ++row) m.SetTile(kFloodedLadder, row, kLadder, kLadderAttr);
    Wall(m, kBossRoom * kColumns);
    ClearLedge(m, kBossRoom);
  }

  void EditSection(const StageLayout& layout, size_t section, SectionParts& parts) const override {
    if (layout.Key != "kablo") return;
    switch (section) {
      case kCrabRoom:
        parts.Exits.clear();  // the crab's death leads on
        parts.Spawns.push_back("chelaro," + std::to_string(kCrabRoom * kColumns + 10) + ",9");
        break;
      case kFlooded:
        parts.Camera = std::to_string(kCrabRoom * kColumns + 2) + ",10," + std::to_string(kCrabRoom) + ",0," +
                       std::to_string(kFlooded + 1) + ",4";
        break;
      case kApproach:
        parts.Spawns.push_back("dplate," + std::to_string(kApproach * kColumns + 4) + ",11");
        break;
      case kBossRoom:
        parts.Spawns.push_back("kabloman," + std::to_string(kBossRoom * kColumns + 10) + ",19");
        break;
      default:
        break;
    }
  }
};

}  // namespace

const ContentAddition& KabloContent() {
  static const TKabloContent content;
  return content;
}

}  // namespace vqx::content
