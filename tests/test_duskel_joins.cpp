// The placeholder castle as a player meets it at the shipped settings: every exit walked into
// as a player does (to the room's end, onto a ladder he sees, down a hole, onto the lift), the
// view going on where each scroll leaves it, and the hero, who arrives inside the picture and
// clear of the walls, standing unhurt and unpushed on a floor for 60 passes with no keys;
// each section's limits after its script; and the restarts after a death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "enemies/duskel/elevator.h"
#include "enemies/duskel/van.h"
#include "tests/layout_checks.h"
#include "tests/routes/route.h"
#include "tests/test_duskel.h"

namespace vqx {
namespace {

constexpr int VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_JUMP = 90;
constexpr int kMaxViewStep = 16;  // px a pass, except at doors
constexpr int kMaxHeroStep = 4;   // px a pass sideways: more is a snap or a push

// The castle at the shipped settings, the hero landed at the section's start.
struct Castle : test::ShippedPlay {
  explicit Castle(int section) {
    EnterPlaying("duskel", section);
    test::UntilLanded(*this);
  }
  // The first column of the section's view whose tile at `row` is a ladder's, or -1.
  int LadderIn(int row) {
    for (int x = cam().Left; x < cam().Right; x += 16)
      if (g().IsLadderTile(x, row * 16)) return x / 16;
    return -1;
  }
};

// Keys of one pass toward the exit; the walk jumps over what stops it.
using Approach = std::function<void(Castle&)>;

struct Walker {
  int lastX = 0, stuck = 0;
  // Toward world X `x` (the hero's X), jumping when stopped; answers whether he is there.
  bool Toward(Castle& c, double x) {
    TVoltaro& h = c.hero();
    if (std::abs(h.FX - x) <= 2) return true;
    c.rig.Key(h.FX < x ? VK_RIGHT : VK_LEFT, true);
    stuck = h.FX == lastX ? stuck + 1 : 0;
    lastX = h.FX;
    if (stuck > 2 && stuck < 20) c.rig.Key(VK_JUMP, true);
    if (stuck >= 20) stuck = 0;
    return false;
  }
};

Approach Walk(double x) {
  auto w = std::make_shared<Walker>();
  return [w, x](Castle& c) { w->Toward(c, x); };
}

// Onto the first ladder in the section's view at `row` (up: at his middle; down: under his
// feet), else on to the right; then along it.
Approach Ladder(bool up) {
  auto w = std::make_shared<Walker>();
  return [w, up](Castle& c) {
    TVoltaro& h = c.hero();
    const int key = up ? VK_UP : VK_DOWN;
    if (h.FState == hsLadder) {
      c.rig.Key(key, true);
      return;
    }
    const int col = c.LadderIn((h.FY + (up ? 16 : 32)) / 16);
    if (col < 0) {
      w->Toward(c, 1e9);
      return;
    }
    if (w->Toward(c, col * 16 - 8)) c.rig.Key(key, true);
  };
}

// Onto the shaft's mouth (the lift's columns in the moonlit room's floor), then Down.
Approach Mouth() {
  auto w = std::make_shared<Walker>();
  return [w](Castle& c) {
    if (c.hero().FState == hsLadder || w->Toward(c, 3952)) c.rig.Key(VK_DOWN, true);
  };
}

// Onto the lift, standing still while it rises and stops, off it at the top.
Approach Lift() {
  return [](Castle& c) {
    const TEvDuskel* lift = test::FirstOf<TEvDuskel>(*c.g().FEnemies);
    if (!lift || lift->FPhase == TEvDuskel::lpWaiting || lift->FFloor == TEvDuskel::kLastFloor)
      c.rig.Key(VK_RIGHT, true);
  };
}

// The van of the room beaten, its eyes first (it rams its wall open) or its body (it breaks
// the floor), and the map broken.
void BeatVan(Castle& c, bool eyes) {
  TVan* v = test::FirstOf<TVan>(*c.g().FEnemies);
  ASSERT_NE(v, nullptr);
  c.Pass(150);
  (eyes ? v->FEyeHP : v->FHP) = 0;
  v->Die();
  for (int i = 0; i < 800 && v->FActive != 0; ++i) c.Pass();
  ASSERT_EQ(v->FActive, 0);
}

struct ExitCase {
  const char* name;
  int from, to;
  std::function<Approach()> approach;
  std::function<void(Castle&)> prepare;
};

void PrintTo(const ExitCase& e, std::ostream* os) { *os << e.name; }

class CastleExits : public ::testing::TestWithParam<ExitCase> {};

TEST_P(CastleExits, TheViewGoesOnAndTheHeroStandsUnhurtWhereTheExitLeavesHim) {
  const ExitCase& e = GetParam();
  Castle c(e.from);
  TGame& g = c.g();
  TVoltaro& h = c.hero();
  ASSERT_EQ(g.FSceneNo, e.from);
  h.FScriptInvincible = 1;  // nothing of the rooms' own hurts him on his way
  if (e.prepare) e.prepare(c);
  const Approach keys = e.approach();
  int camX = c.cam().X, camY = c.cam().Y, heroX = h.FX, section = g.FSceneNo;
  uint8_t state = h.FState;
  std::vector<int> sections{section};
  // On to the exit and through it, then as a player goes on: along the ladder he took, down
  // where he fell, until he stands.
  int pass = 0;
  for (; pass < 9000; ++pass) {
    const bool arrived = g.FSceneNo == e.to;
    if (arrived && h.FState == hsStand) break;
    test::ReleaseKeys(c);
    if (!arrived || h.FState == hsLadder) keys(c);
    const bool door = test::InDoor(g);
    c.Pass();
    if (g.FSceneNo != section) {
      section = g.FSceneNo;
      sections.push_back(section);
      EXPECT_TRUE(test::HoldsAView(c.cam())) << "section " << section << ": " << test::LimitsText(c.cam());
    }
    if (!door && !test::InDoor(g)) {
      EXPECT_LE(std::abs(c.cam().X - camX), kMaxViewStep) << "the view jumps, pass " << pass << " in " << section;
      EXPECT_LE(std::abs(c.cam().Y - camY), kMaxViewStep) << "the view jumps, pass " << pass << " in " << section;
      // From the exit on (a room's own pushers, such as the press, push him on his way there).
      if (g.FSceneNo == e.to && (h.FState != hsLadder || state == hsLadder)) {
        EXPECT_LE(std::abs(h.FX - heroX), kMaxHeroStep)
            << "snapped or pushed, pass " << pass << " in " << section << " from x " << heroX << " to " << h.FX
            << " state " << int{h.FState};
      }
      EXPECT_GE(h.FX + 10, c.cam().X) << "out of the picture, pass " << pass << " in " << section;
      EXPECT_LE(h.FX + 21, c.cam().X + 256) << "out of the picture, pass " << pass << " in " << section;
    }
    camX = c.cam().X, camY = c.cam().Y, heroX = h.FX, state = h.FState;
    if (::testing::Test::HasFailure()) break;
  }
  ASSERT_EQ(g.FSceneNo, e.to) << "after " << pass << " passes; " << ::testing::PrintToString(sections);
  ASSERT_EQ(h.FState, hsStand);
  // Still, no keys: no hit, push or knock-back, the view put.
  h.FScriptInvincible = 0;
  EXPECT_EQ(test::StandFault(c), "");
}

const ExitCase kExits[] = {
    {"IntoTheCastle", 0, 1, [] { return Walk(1e9); }, nullptr},
    {"IntoTheZombiesGround", 1, 2, [] { return Walk(1e9); }, nullptr},
    {"IntoTheCandleRoom", 2, 3, [] { return Walk(1e9); }, nullptr},
    {"OnThroughTheCandleRoom", 3, 4, [] { return Walk(1e9); }, nullptr},
    {"IntoTheMoonlitRoom", 4, 5, [] { return Walk(1e9); }, nullptr},
    {"UpTheCandleRoomsLadderIntoTheVansRoom", 3, 7, [] { return Ladder(true); }, nullptr},
    {"DownTheLadderFromTheVansRoom", 7, 4, [] { return Ladder(false); }, nullptr},
    {"DownThroughTheFloorTheVanBroke", 7, 4, [] { return Walk(2864); }, [](Castle& c) { BeatVan(c, false); }},
    {"ThroughTheWallTheVanRammed", 7, 8, [] { return Walk(1e9); }, [](Castle& c) { BeatVan(c, true); }},
    {"ThroughThePassagesDoor", 8, 9, [] { return Walk(1e9); }, nullptr},
    {"BackThroughTheBrothersLeftDoor", 9, 8, [] { return Walk(0); }, nullptr},
    {"OnThroughTheBrothersRightDoor", 9, 10, [] { return Walk(1e9); }, nullptr},
    {"DownTheHoleIntoTheMoonlitRoom", 10, 5, [] { return Walk(3696); }, nullptr},
    {"IntoTheBossRoom", 5, 6, [] { return Walk(1e9); }, nullptr},
    {"DownTheMoonlitRoomsLadderToTheLift", 5, 11, [] { return Ladder(false); }, nullptr},
    {"DownTheShaftsMouthToItsFoot", 5, 14, [] { return Mouth(); }, nullptr},
    {"UpFromTheShaftByTheWayDownsLadder", 14, 5, [] { return Ladder(true); }, nullptr},
    {"OntoTheLiftsLedge", 11, 12, [] { return Walk(1e9); }, nullptr},
    {"BackFromTheLiftsLedge", 12, 11, [] { return Walk(0); }, nullptr},
    {"UpOnTheLiftIntoTheBossRoom", 12, 6, [] { return Lift(); }, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Duskel, CastleExits, ::testing::ValuesIn(kExits),
                         [](const auto& p) { return std::string(p.param.name); });

// Arrived by the candle room's ladder, or at the van room's start, a hero who waits there is
// never stood on: the van, hopping at him again and again, stops at the wall of the low
// passage he waits in. (He is kept from harm here, so that only where the van's body goes is
// watched.)
TEST(CastleArrivals, TheVanNeverStandsOnAHeroWaitingWhereHeComesIntoItsRoom) {
  for (bool byLadder : {true, false}) {
    SCOPED_TRACE(byLadder ? "up the ladder" : "at the start");
    Castle c(byLadder ? 3 : 7);
    TGame& g = c.g();
    TVoltaro& h = c.hero();
    h.FScriptInvincible = 1;
    const Approach up = Ladder(true);
    for (int t = 0; t < 3000 && !(g.FSceneNo == 7 && h.FState == hsStand); ++t) {
      test::ReleaseKeys(c);
      up(c);
      c.Pass();
    }
    ASSERT_EQ(g.FSceneNo, 7);
    ASSERT_EQ(h.FState, hsStand);
    test::ReleaseKeys(c);
    const TVan* van = test::FirstOf<TVan>(*g.FEnemies);
    ASSERT_NE(van, nullptr);
    const TVan& v = *van;
    const int x = h.FX;
    int nearest = v.FX, touches = 0;
    for (int t = 0; t < 1200; ++t) {
      c.Pass();
      nearest = std::min(nearest, v.FX);
      const TRect& b = v.FTouchBox;
      const TRect& a = h.FTouchBox;
      if (RectIsSet(b) && v.FX + b.Left <= h.FX + a.Right && h.FX + a.Left <= v.FX + b.Right &&
          v.FY + b.Top <= h.FY + a.Bottom && h.FY + a.Top <= v.FY + b.Bottom)
        ++touches;
    }
    EXPECT_LT(nearest, 2880) << "it came to him";
    EXPECT_EQ(touches, 0) << "its body over him";
    EXPECT_EQ(h.FX, x);
  }
}

// The boss room and the brother's room are walled in solid: the boss room over its ceiling,
// behind its right wall and under its floor (its left wall is the way in, which the scroll
// from the moonlit room or the lift passes), the brother's room in walls two tiles thick on
// either side (their doors the way in and out) and above.
TEST(CastleRooms, TheBossRoomAndTheBrothersRoomAreSolidBehindTheirWalls) {
  struct Block {
    int section, fromCol, toCol, fromRow, toRow;
  };
  const Block blocks[] = {
      {6, 256, 271, 42, 57},   // over the boss room, down to its ceiling
      {6, 256, 256, 56, 67},   // its left wall
      {6, 271, 287, 42, 69},   // its right wall and behind it
      {6, 257, 287, 68, 111},  // its floor and under it
      {9, 206, 207, 42, 53},   // the brother's room's left wall
      {9, 224, 225, 42, 53},   // its right wall
      {9, 206, 225, 28, 41},   // above it
  };
  for (const Block& b : blocks) {
    test::ShippedPlay p;
    p.Enter("duskel", b.section);
    std::string open;
    EXPECT_TRUE(test::AllSolid(p.g(), b.fromCol, b.toCol + 1, b.fromRow, b.toRow + 1, open))
        << "section " << b.section << ": " << open;
  }
}

// A death in the first rooms restarts the stage at its start; in the continue section (2), there;
// in the boss room, in the moonlit room before it. He beams in onto a floor and stands there
// unhurt, the view put, for 60 passes.
TEST(CastleRestarts, AfterADeathTheHeroStandsOnAFloorUnhurtAtEachRestartPoint) {
  struct Case {
    int diesIn, restartsIn;
  };
  for (const Case& k : {Case{1, 0}, Case{2, 2}, Case{6, 5}}) {
    SCOPED_TRACE(k.diesIn);
    Castle c(k.diesIn);
    EXPECT_EQ(test::RestartFault(c, k.restartsIn), "");
  }
}

// Every section's limits after its script leave the view room: left <= right - 256 and
// top <= bottom - 224; entered at its start point (as the stage select's debug entry and the
// restarts do), the hero beams in onto a floor inside the view and stands there.
TEST(CastleSections, EachSectionsLimitsHoldTheViewAfterItsScriptAndItsStartLiesInIt) {
  for (int n = 0; n <= 20; ++n) {
    SCOPED_TRACE(n);
    test::ShippedPlay p;
    p.Enter("duskel", n);
    ASSERT_EQ(p.g().FSceneNo, n);
    EXPECT_TRUE(test::HoldsAView(p.cam())) << test::LimitsText(p.cam());
    TVoltaro& h = p.hero();
    for (int t = 0; t < 400 && !(h.FState == hsStand && h.FReady == 1); ++t) p.Pass();
    ASSERT_EQ(h.FState, hsStand);
    const int x = h.FX;
    p.Pass(10);
    EXPECT_EQ(h.FX, x) << "held by the view's limits";
    EXPECT_GE(h.FX + 10, p.cam().Left);
    EXPECT_LE(h.FX + 21, p.cam().Right);
    EXPECT_FALSE(test::HeroInSolid(p.g(), h));
  }
}

}  // namespace
}  // namespace vqx
