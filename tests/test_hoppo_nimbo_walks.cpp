// The placeholder stages "hoppo" and "nimbo" as a player meets them at the shipped [Damage]
// settings, through the stage tick: every exit walked into from just before it (the objects
// of the section left behind taken away), the view's steps through the join, and then the
// hero standing 60 passes with no key down where the exit leaves him; every restart point
// after a death; the limits of every section; and the places of the issues the layouts had:
// hoppo's wall room, section 6's wall pads, the approach's door and floors, nimbo's boss
// room beyond its lowered limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/hoppo/hoppo_pads.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/random.h"
#include "engine/stagedata.h"
#include "engine/stagemap.h"
#include "stage/hero.h"
#include "tests/layout_checks.h"
#include "tests/stage_play.h"

namespace vqx {
namespace {

constexpr int kStandY = 161;  // standing on the floor of rows 12-13

struct Exit {
  const char* Stage;
  int From, To;
  double X, Y;                                  // where the hero stands before it
  int ViewY;                                    // the view's top there (-1: the screen row he stands in)
  int Key;                                      // held into the exit
  void (*Prepare)(test::StagePlay&) = nullptr;  // what the player does first
};

// The random numbers' seeds each walk is tried with.
constexpr uint32_t kSeeds[] = {1, 2, 3};

// Walks into the exit and stands 60 passes where it leaves him.
void WalkThrough(const Exit& e, uint32_t seed) {
  SCOPED_TRACE(std::string(e.Stage) + " " + std::to_string(e.From) + " -> " + std::to_string(e.To) + ", seed " +
               std::to_string(seed));
  test::ShippedPlay p;
  TGame& g = p.g();
  p.EnterPlaying(e.Stage, e.From);
  RandSeed(seed);
  TVoltaro& h = p.hero();
  if (e.Prepare) e.Prepare(p);
  p.ClearObjects();
  p.Stand(e.X, e.Y);
  h.FDir = e.Key == VK_LEFT ? 1 : 0;
  p.cam().CenterOn(h.FX, h.FY);
  if (e.ViewY >= 0) p.cam().SetY(e.ViewY);
  p.cam().Clamp();
  p.Pass();
  // The view goes on at most 16 px a pass but where a door's passage sets it.
  test::ViewWatch view(g);
  test::HoldUntil(p, {e.Key}, 1500, [&] { return g.FSceneNo == e.To && h.FControl == 1; }, &view);
  ASSERT_EQ(g.FSceneNo, e.To);
  ASSERT_EQ(h.FControl, 1);
  EXPECT_LE(view.largestButDoors.px, 16) << "the view jumps at the join: " << view.largestButDoors.at;
  // He comes to a stop, then stands.
  test::HoldUntil(p, {}, 20, [&] { return h.FState == hsStand; }, &view);
  EXPECT_LE(view.largestButDoors.px, 16) << "the view jumps after the join: " << view.largestButDoors.at;
  // 60 passes with no key down: no hit, push or knock-back, the hero standing where he is on
  // a floor inside the picture, not in a solid tile, and the view put, under limits that hold
  // it.
  EXPECT_EQ(test::StandFault(p), "") << "section " << g.FSceneNo;
}

// Dies in the section with `checkpoint` reached before (as the way there reaches it) and
// restarts there, to stand 60 passes.
void DieAndRestart(const char* stage, int section, int checkpoint, uint32_t seed) {
  SCOPED_TRACE(std::string(stage) + " " + std::to_string(section) + ", seed " + std::to_string(seed));
  test::ShippedPlay p;
  TGame& g = p.g();
  p.EnterPlaying(stage, section);
  RandSeed(seed);
  g.FCheckpoint = checkpoint;
  p.Pass(20);
  EXPECT_EQ(test::RestartFault(p, checkpoint), "");
}

void DieAndRestart(const char* stage, int section, int checkpoint) {
  for (uint32_t seed : kSeeds) DieAndRestart(stage, section, checkpoint, seed);
}

// ---------------------------------------------------------------------------------------
// hoppo

constexpr int kHoppoBlockRoom = 10, kHoppoWallRoom = 11, kHoppoApproach = 12, kHoppoBossRoom = 13;
constexpr int kWallRoomFloorY = 544 - 31, kPassageY = 640 - 31;
constexpr int kWallRoomViewY = 352;  // where the view comes to rest after the drop from the top row

TPBlock* MarkedBlock(test::StagePlay& p) {
  for (TPBlock* b : p.g().FEnemies->OfType<TPBlock>())
    if (b->FWallOn == 1) return b;
  return nullptr;
}

// The hero standing on the wall room's floor at x, its view over him, out of harm's way.
void InTheWallRoom(test::StagePlay& p, double x) {
  p.Stand(x, kWallRoomFloorY);
  p.cam().SetY(kWallRoomViewY);
  p.hero().FScriptInvincible = 1;
}

// In the wall room, right of the marked block, until its punch has shoved the wall away.
void ShoveTheWall(test::StagePlay& p) {
  InTheWallRoom(p, 2910);
  for (int t = 0; t < 600 && MarkedBlock(p); ++t) p.Pass();
  ASSERT_EQ(MarkedBlock(p), nullptr);
  p.hero().FScriptInvincible = 0;
}

TEST(HoppoWalks, EveryExitLeavesTheHeroStandingUnhurtWithTheViewGoingOn) {
  std::vector<Exit> exits;
  for (int s = 0; s <= kHoppoBlockRoom; ++s)
    exits.push_back({"hoppo", s, s + 1, 256.0 * (s + 1) - 60, kStandY, -1, VK_RIGHT});
  exits.push_back({"hoppo", kHoppoWallRoom, kHoppoApproach, 2836, kWallRoomFloorY, kWallRoomViewY, VK_LEFT, ShoveTheWall});
  exits.push_back({"hoppo", kHoppoApproach, kHoppoBossRoom, 3500, kPassageY, 448, VK_RIGHT});  // through the door
  for (const Exit& e : exits)
    for (uint32_t seed : kSeeds) WalkThrough(e, seed);
}

TEST(HoppoWalks, EveryRestartPointStandsOnAFloorUnhurt) {
  DieAndRestart("hoppo", 2, 2);
  DieAndRestart("hoppo", 7, 2);
  DieAndRestart("hoppo", kHoppoApproach, kHoppoApproach);
  DieAndRestart("hoppo", kHoppoBossRoom, kHoppoApproach);
}

TEST(HoppoWalks, EverySectionsLimitsHoldAWholeView) {
  EXPECT_EQ(test::SectionsWithNoView("hoppo", kHoppoBossRoom + 1), "");
}

// The marked block of the wall room at full reach: its fist ends at the wall's left face, not
// past it, where a hero against the wall would stand.
TEST(HoppoWalks, TheMarkedBlocksFistStaysBehindTheWall) {
  test::ShippedPlay p;
  p.EnterPlaying("hoppo", kHoppoWallRoom);
  TPBlock* b = MarkedBlock(p);
  ASSERT_NE(b, nullptr);
  InTheWallRoom(p, b->FX + 110);
  int reach = kHoppoWallX + 32, punches = 0;
  for (int t = 0; t < 400 && punches == 0; ++t) {
    p.Pass();
    if (b->FTouchBox.Right > b->FTouchBox.Left) {
      reach = std::min(reach, b->FX + b->FTouchBox.Left);
      if (b->FAnimIndex == pbFistOutFrom + 8) punches = 1;
    }
  }
  ASSERT_EQ(punches, 1);
  EXPECT_GE(reach, kHoppoWallX);
}

// The first punch of the wall room's marked block shoves the wall out of the room: its tiles
// are free before that punch is over, so the hero who waits for it waits for one punch only.
TEST(HoppoWalks, TheWallRoomsFirstPunchFreesTheWallsTiles) {
  test::ShippedPlay p;
  TGame& g = p.g();
  p.EnterPlaying("hoppo", kHoppoWallRoom);
  TPBlock* b = MarkedBlock(p);
  ASSERT_NE(b, nullptr);
  InTheWallRoom(p, b->FX + 110);
  bool out = false;
  for (int t = 0; t < 600 && !(out && b->FAnimIndex == 0); ++t) {
    p.Pass();
    out = out || b->FAnimIndex >= pbFistOutFrom;
  }
  ASSERT_TRUE(out) << "no punch";
  EXPECT_EQ(b->FWallOn, 0) << "the wall still stands after the first punch, at X " << b->FWallX;
  EXPECT_EQ(g.TileAttr(kHoppoWallColumn * 16, kHoppoWallRow * 16), 0);
  EXPECT_EQ(g.FStageMarks[kHoppoWallMark], 1);
}

// Walking right only from the scroll into section 6, the hero is never pushed right: a
// right-pushing pad does not send him back into the left-pushing one.
TEST(HoppoWalks, WalkingOnlyThroughTheWallPadsNoPadPushesTheHeroBackRight) {
  test::ShippedPlay p;
  p.EnterPlaying("hoppo", 5);
  p.ClearObjects();
  p.Stand(256 * 6 - 60);
  p.rig.Key(VK_RIGHT, true);
  int pushedLeft = 0, pushedRight = 0;
  for (int t = 0; t < 500; ++t) {
    p.Pass();
    if (p.g().FSceneNo != 6) continue;
    pushedLeft += p.hero().FPushSpeed < 0 ? 1 : 0;
    pushedRight += p.hero().FPushSpeed > 0 ? 1 : 0;
  }
  test::ReleaseKeys(p);
  ASSERT_EQ(p.g().FSceneNo, 6);
  EXPECT_GT(pushedLeft, 0) << "the left-pushing pad sends him back";
  EXPECT_EQ(pushedRight, 0);
}

// From the approach's passage into the boss room the hero walks through a door: wherever his
// body crosses a solid tile on the way, no wall is drawn there (the door has opened).
TEST(HoppoWalks, IntoTheBossRoomTheHeroPassesThroughAnOpenDoorNotAWall) {
  test::ShippedPlay p;
  TGame& g = p.g();
  p.EnterPlaying("hoppo", kHoppoApproach);
  TVoltaro& h = p.hero();
  p.ClearObjects();
  // Where the passage meets the boss room's wall, on its floor.
  p.Stand(14 * 256 - 80, kPassageY);
  p.cam().CenterOn(h.FX, h.FY);
  p.cam().Clamp();
  p.rig.Key(VK_RIGHT, true);
  int crossed = 0;
  for (int t = 0; t < 600 && !(g.FSceneNo == kHoppoBossRoom && h.FControl == 1); ++t) {
    p.Pass();
    for (int dy : {2, 16, 30})
      for (int dx : {10, 21}) {
        const int x = h.FX + dx, y = h.FY + dy;
        if (!g.IsTileBlocked(x, y)) continue;
        ++crossed;
        EXPECT_EQ(g.BackChip(x / 16, y / 16), kNoChip) << "a wall drawn over him at (" << x << ", " << y << ")";
        EXPECT_EQ(g.FrontChip(x / 16, y / 16), kNoChip) << "a closed door drawn over him at (" << x << ", " << y << ")";
      }
  }
  test::ReleaseKeys(p);
  ASSERT_EQ(g.FSceneNo, kHoppoBossRoom);
  EXPECT_GT(crossed, 0) << "through the room's wall";
}

// Where the views of the lower rooms reach the map's bottom edge, the map's last row is solid:
// no open pit runs down to the edge under a floor the hero stands on.
TEST(HoppoWalks, UnderTheLowerRoomsFloorsNoPitRunsToTheMapsBottomEdge) {
  for (int s : {kHoppoWallRoom, kHoppoApproach, kHoppoBossRoom}) {
    SCOPED_TRACE(s);
    test::ShippedPlay p;
    p.EnterPlaying("hoppo", s);
    TGame& g = p.g();
    const TCamera& c = p.cam();
    const int lastRow = StageMapOf(g).Attrs.Rows() - 1;
    ASSERT_EQ(c.Bottom, (lastRow + 1) * 16) << "the view reaches the map's bottom edge";
    std::string open;
    EXPECT_TRUE(test::AllSolid(g, c.Left / 16, c.Right / 16, lastRow, lastRow + 1, open)) << open;
  }
}

// ---------------------------------------------------------------------------------------
// nimbo

constexpr int kNimboBossRoom = 11;

// Sections 0-8 two screens wide, the meeting's (9) seven, section 10 one, the boss room's left at X 6656.
constexpr int kNimboBossRoomX = 6656;
int NimboExitX(int section) {
  return section < 9 ? 512 * (section + 1) - 16 : section == 9 ? kNimboBossRoomX - 256 - 16 : kNimboBossRoomX - 16;
}

TEST(NimboWalks, EveryExitLeavesTheHeroStandingUnhurtWithTheViewGoingOn) {
  for (int s = 0; s < kNimboBossRoom; ++s)
    for (uint32_t seed : kSeeds)
      WalkThrough({"nimbo", s, s + 1, NimboExitX(s) - 50.0, kStandY, -1, VK_RIGHT}, seed);
}

TEST(NimboWalks, EveryRestartPointStandsOnAFloorUnhurt) {
  DieAndRestart("nimbo", 2, 2);
  DieAndRestart("nimbo", 7, 2);
  DieAndRestart("nimbo", 10, 10);
  DieAndRestart("nimbo", kNimboBossRoom, 10);
}

TEST(NimboWalks, EverySectionsLimitsHoldAWholeView) {
  EXPECT_EQ(test::SectionsWithNoView("nimbo", kNimboBossRoom + 1), "");
}

// The boss lowers the room's right limit by 128, to the far side of the pit. A hero who
// jumps the pit from its left edge is held at that limit with no floor under him: he falls
// into the pit, as the gale's pit means, and does not stand on floor outside the picture.
TEST(NimboWalks, AHeroJumpingTheBossRoomsPitFindsNoFloorBeyondIt) {
  test::ShippedPlay p;
  p.EnterPlaying("nimbo", kNimboBossRoom);
  TVoltaro& h = p.hero();
  const int right = kNimboBossRoomX + 384;
  ASSERT_EQ(p.cam().Right, right);
  p.ClearObjects();
  p.Stand(right - 48);
  p.cam().SetX(right - 256);
  h.FDir = 0;
  p.rig.Key(VK_RIGHT, true);
  p.rig.Key(90, true);
  for (int t = 0; t < 120 && h.FHP > 0 && !(t > 10 && (h.FState == hsStand || h.FState == hsWalk)); ++t) p.Pass();
  test::ReleaseKeys(p);
  EXPECT_FALSE(h.FState == hsStand || h.FState == hsWalk) << "standing at X " << h.FX << " beyond the pit";
  EXPECT_LE(h.FX + 21, p.cam().X + 256);
  for (int s = 0; s < 120 && h.FHP > 0; ++s) p.Pass();
  EXPECT_EQ(h.FHP, 0) << "lost in the pit";
}

}  // namespace
}  // namespace vqx
