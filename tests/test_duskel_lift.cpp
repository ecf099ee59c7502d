// The castle's lift through the real tick in its shaft of the placeholder castle (section 12:
// x 3840-4095, the first view from y 1568, the floor of the ledges and the lift at row 110,
// walls beside the lift's columns 244-251 from row 105 up), the way down to it from the moonlit room
// (section 11), and through the driver from the shaft's foot to the boss room.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "enemies/duskel/elevator.h"
#include "enemies/duskel/zombies.h"
#include "engine/stagemap.h"
#include "tests/test_duskel.h"

namespace vqx {
namespace {

using test::JsonInt;
using test::JsonRaw;

constexpr int kShaftLeft = 3840, kFirstTop = 1568;
constexpr int kLiftX = 3904, kLiftY = 1760;
constexpr int kStandY = kLiftY - 31;
constexpr int VK_RIGHT = 39;

struct Shaft : test::DuskelPlay {
  explicit Shaft(int zombies = 0) : DuskelPlay(12, kShaftLeft + 16, kStandY, kShaftLeft, kFirstTop) {
    for (int i = 0; i < zombies; ++i) g().SpawnObject("zombie," + std::to_string(241 + 2 * i) + ",104,ground");
    lift = Spawn<TEvDuskel>("ev_duskel,244,110");
  }
  // The hero walks right onto the lift until it holds him.
  void StepOn() {
    rig.Key(VK_RIGHT, true);
    ASSERT_GT(Until([&] { return lift->FCounter > 0; }, 200), 0);
  }
  int ActiveZombies() {
    int n = 0;
    for (TZombie* z : g().FEnemies->OfType<TZombie>()) n += z->FActive != 0 ? 1 : 0;
    return n;
  }
  TEvDuskel* lift = nullptr;
};

// The start: the hero pinned at X + 32 (still pressing on) for 180 ticks, the quake at 60, the
// ledges breaking away at 120, the rise at 180 with his control back.
TEST(CastleLift, PinsTheHeroBreaksTheLedgesAwayAndStartsRising) {
  Shaft p;
  TEvDuskel& lift = *p.lift;
  p.g().FUpperLevel = 10;
  p.StepOn();
  EXPECT_EQ(p.hero().FX, kLiftX + 32);
  EXPECT_EQ(p.hero().FControl, 0);
  const int quakes = p.Plays("eq");
  std::vector<int> xs;
  int quakeAt = -1, ledgesAt = -1;
  const int start = p.Until([&] {
    xs.push_back(p.hero().FX);
    if (quakeAt < 0 && p.Plays("eq") > quakes) quakeAt = lift.FCounter;
    if (ledgesAt < 0 && p.g().TileAttr(kShaftLeft + 16, kLiftY) == kAttrEmpty) ledgesAt = lift.FCounter;
    return lift.FPhase == TEvDuskel::lpRising;
  });
  p.rig.Key(VK_RIGHT, false);
  EXPECT_EQ(start, 178) << "counts 1 to 180, skipping one at the quake";
  for (int x : xs) ASSERT_EQ(x, kLiftX + 32);
  EXPECT_EQ(quakeAt, 61);
  EXPECT_EQ(p.g().FShakeCount > 0 || quakeAt > 0, true);
  EXPECT_EQ(ledgesAt, 120) << "let go by the lift, the ledges act on the same tick";
  EXPECT_EQ(p.g().FUpperLevel, 16);
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_DOUBLE_EQ(lift.FLiftY, kFirstTop);
  for (int c = 0; c < 8; ++c) EXPECT_EQ(p.g().TileAttr(kLiftX + 16 * c, kLiftY), kAttrEmpty) << c;
  for (int c = 0; c < 4; ++c) EXPECT_EQ(p.g().TileAttr(4032 + 16 * c, kLiftY), kAttrEmpty) << c;
  EXPECT_EQ(p.CountOf<TEvAsiba>(*p.g().FEnemyAttacks), 0) << "fallen out of view";
}

// A ledge out of view before the lift lets it go stays, and falls when let go.
TEST(CastleLift, ALedgeOutOfViewStaysUntilTheLiftLetsItGo) {
  Shaft p;
  TEvAsiba* left = p.FirstOf<TEvAsiba>(*p.g().FEnemyAttacks);
  ASSERT_NE(left, nullptr);
  const TRef<TEvAsiba> live(left);
  left->SetY(kLiftY + 600);  // far below the view
  p.Pass(5);
  ASSERT_TRUE(live) << "kept out of view";
  left->SetY(kLiftY);
  p.StepOn();
  ASSERT_GT(p.Until([&] { return p.lift->FCounter >= TEvDuskel::kLedgesFall + 1; }), 0);
  p.Pass(10);
  ASSERT_TRUE(live);
  EXPECT_GT(left->FY, kLiftY) << "falling";
  EXPECT_EQ(p.g().TileAttr(kShaftLeft, kLiftY), kAttrEmpty) << "its tiles cleared";
}

// The rise to the first stop: the step by the distance to it, the rider carried, the camera's
// limits ending at 1344 and 1568; the doors on the way at distances 32 and 1.
TEST(CastleLift, RisesByDistanceCarriesTheRiderAndStopsAtTheFirstFloor) {
  Shaft p(4);
  TEvDuskel& lift = *p.lift;
  p.StepOn();
  p.rig.Key(VK_RIGHT, false);
  ASSERT_GT(p.Until([&] { return lift.FPhase == TEvDuskel::lpRising; }), 0);
  ASSERT_GT(p.Until([&] { return lift.FPhase == TEvDuskel::lpStopped; }), 0);
  EXPECT_EQ(p.cam().Top, 1344);
  EXPECT_EQ(p.cam().Bottom, 1568);
  EXPECT_EQ(lift.FY, kLiftY - 224);
  EXPECT_EQ(lift.FFloor, 1);
  EXPECT_EQ(lift.FWave, 2);
  EXPECT_EQ(p.hero().FY, lift.FY - 31) << "carried";
  for (int c = 0; c < 8; ++c) EXPECT_EQ(p.g().TileAttr(kLiftX + 16 * c, lift.FY), kAttrSolid) << c;
  // The two doors' zombies, at 1456 + 16 and at doors 0 and 2.
  std::set<int> doorX;
  for (TZombie* z : p.g().FEnemies->OfType<TZombie>())
    if (z->FActive != 0 && z->FMode == TZombie::mElevator) doorX.insert(z->FSpawnX);
  EXPECT_EQ(doorX, (std::set<int>{TZombie::kDoorX[0], TZombie::kDoorX[2]}));
  EXPECT_EQ(p.ActiveZombies(), 2);
}

// At the first stop the zombies out of the doors walk into a rider who stands still and knock
// him about; the walls beside the lift keep him on it, and it carries him on to its second
// stop. (Pushed off onto a floor beside it, he would be left there below the view as it rose,
// which ends him by the pit rule.)
TEST(CastleLift, TheDoorsZombiesCannotPushAStandingRiderOffIt) {
  Shaft p(6);
  TEvDuskel& lift = *p.lift;
  p.StepOn();
  p.rig.Key(VK_RIGHT, false);
  TVoltaro& h = p.hero();
  bool knocked = false;
  int off = 0;
  const int ticks = p.Until(
      [&] {
        knocked = knocked || h.FKnockTimer > 0;
        if (h.FState != hsAir && (h.FX + 10 < lift.FX || h.FX + 21 > lift.FX + lift.FWidth - 1)) ++off;
        return lift.FFloor == 2 || h.FState == hsDead;
      },
      4000);
  ASSERT_GT(ticks, 0);
  EXPECT_TRUE(knocked) << "the zombies came at him";
  EXPECT_EQ(off, 0) << "ticks he stood off the lift";
  ASSERT_NE(h.FState, hsDead);
  EXPECT_EQ(lift.FFloor, 2);
  EXPECT_EQ(h.FY, lift.FY - 31) << "carried";
}

// The step of the rise by the distance c to the stop: 0.5 beyond 199 and below 25, 0.75 from
// 25 and to 199, 1.0 from 49 to 175.
TEST(CastleLift, TheStepOfTheRiseFollowsTheDistanceToTheStop) {
  Shaft p;
  TEvDuskel& lift = *p.lift;
  p.StepOn();
  p.rig.Key(VK_RIGHT, false);
  ASSERT_GT(p.Until([&] { return lift.FPhase == TEvDuskel::lpRising; }), 0);
  std::vector<std::pair<int, double>> seen;
  while (lift.FPhase == TEvDuskel::lpRising) {
    const int c = std::abs(p.cam().Top - 1344);
    const double y = lift.FExactY;
    p.Pass();
    if (lift.FPhase == TEvDuskel::lpRising) seen.emplace_back(c, y - lift.FExactY);
    ASSERT_LT(seen.size(), 1000u);
  }
  ASSERT_FALSE(seen.empty());
  for (const auto& [c, d] : seen) {
    const double want = c >= 49 && c <= 175 ? 1.0 : c >= 25 && c <= 199 ? 0.75 : 0.5;
    ASSERT_DOUBLE_EQ(d, want) << c;
  }
  EXPECT_EQ(seen.front().first, 224);
}

// With no zombie in the shaft the door spawns do nothing; the first floor's waits for no
// active zombie pass at once, and its wait for an idle one (wave 3) never does.
TEST(CastleLift, WithoutZombiesTheFirstFloorsWaitForAnIdleZombieNeverEnds) {
  Shaft p;
  TEvDuskel& lift = *p.lift;
  p.StepOn();
  p.rig.Key(VK_RIGHT, false);
  ASSERT_GT(p.Until([&] { return lift.FPhase == TEvDuskel::lpStopped; }), 0);
  EXPECT_EQ(lift.FWave, 2) << "the doors on the way counted all the same";
  ASSERT_GT(p.Until([&] { return lift.FWave == 3; }, 100), 0);
  p.Pass(2000);
  EXPECT_EQ(lift.FWave, 3);
  EXPECT_EQ(lift.FPhase, TEvDuskel::lpStopped);
  EXPECT_EQ(p.cam().Top, 1344);
}

// The way to the lift: from the moonlit room (section 5) down the ladder in its floor, the
// view scrolling down into section 11 and following the hero down to the floor at the
// shaft's foot, then through the shaft's wall onto the ledge beside the lift (section 12),
// whose view is the lift's first; back to the left he is in section 11 again. Walking on
// over the ladder's top he stays on the moonlit room's floor.
TEST(CastleLiftWay, DownTheLadderInTheMoonlitRoomToTheShaftsFootAndBack) {
  constexpr int VK_LEFT = 37, VK_DOWN = 40;
  constexpr int kLadderX = 3704, kFloorY = test::kBandFloorY - 31;
  test::DuskelPlay p(5, kLadderX - 20, kFloorY, 3584, 896);  // past the bump
  TVoltaro& h = p.hero();
  p.rig.Key(VK_RIGHT, true);
  p.Pass(60);
  p.rig.Key(VK_RIGHT, false);
  EXPECT_GT(h.FX, kLadderX + 32);
  EXPECT_EQ(h.FY, kFloorY) << "over the ladder's top";
  EXPECT_EQ(p.g().FSceneNo, 5);
  p.Stand(kLadderX);
  p.rig.Key(VK_DOWN, true);
  ASSERT_GT(p.Until([&] { return p.g().FSceneNo == 11; }, 400), 0);
  EXPECT_EQ(h.FState, hsLadder);
  EXPECT_EQ(p.cam().Top, 1120);
  EXPECT_EQ(p.cam().Bottom, 1792);
  ASSERT_GT(p.Until([&] { return h.FState == hsStand; }, 1000), 0);
  p.rig.Key(VK_DOWN, false);
  EXPECT_EQ(h.FY, kStandY) << "level with the lift";
  EXPECT_EQ(p.cam().GetY(), kFirstTop);
  p.rig.Key(VK_RIGHT, true);
  ASSERT_GT(p.Until([&] { return p.g().FSceneNo == 12; }, 300), 0);
  p.rig.Key(VK_RIGHT, false);
  p.Pass();
  EXPECT_EQ(h.FY, kStandY);
  EXPECT_GE(h.FX, kShaftLeft);
  EXPECT_LT(h.FX, kLiftX);
  EXPECT_EQ(p.cam().GetX(), kShaftLeft);
  EXPECT_EQ(p.cam().GetY(), kFirstTop);
  const TEvDuskel* lift = p.FirstOf<TEvDuskel>(*p.g().FEnemies);
  ASSERT_NE(lift, nullptr);
  EXPECT_EQ(lift->FPhase, TEvDuskel::lpWaiting);
  p.rig.Key(VK_LEFT, true);
  ASSERT_GT(p.Until([&] { return p.g().FSceneNo == 11; }, 300), 0);
  p.rig.Key(VK_LEFT, false);
}

// The whole ride through the driver: onto the lift, its three stops with the camera's limits
// exactly at 1344/1568, 1120/1344 and 896/1120, zombies out of the doors at each floor (the
// hero turning and firing both ways), and off at the top into the boss room.
TEST(CastleLiftRide, FromTheShaftsFootThroughItsThreeStopsIntoTheBossRoom) {
  test::TempDir dir;
  std::string keys = "200 39 1\n300 39 0\n";
  for (int p = 420; p < 4500; p += 30)
    for (const auto& [at, vk, down] : std::vector<std::tuple<int, int, int>>{{p, 37, 1},
                                                                             {p + 1, 37, 0},
                                                                             {p + 2, 88, 1},
                                                                             {p + 5, 88, 0},
                                                                             {p + 15, 39, 1},
                                                                             {p + 16, 39, 0},
                                                                             {p + 17, 88, 1},
                                                                             {p + 20, 88, 0}})
      keys += std::to_string(at) + " " + std::to_string(vk) + " " + std::to_string(down) + "\n";
  keys += "4600 39 1\n4800 39 0\n";
  std::filesystem::copy(test::ContentDir(), dir.path(), std::filesystem::copy_options::recursive);
  dir.write("config.ini", "[Damage]\r\nEnemyATK=0\r\n");
  dir.write("keys", keys);
  const std::string content = dir.path();
  const int passes = 5000;
  const test::RunResult r = test::RunDriver(
      "--dir " + test::ShellQuote(content) + " --passes " + std::to_string(passes) + " --stage duskel,12 --keys " +
      test::ShellQuote(dir.file("keys")) + " --state " + test::ShellQuote(dir.file("state")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> lines = test::ReadLines(dir.file("state"));
  ASSERT_EQ(lines.size(), static_cast<size_t>(passes));
  std::vector<long long> sections, stops;
  std::set<long long> doorX;
  long long lastY = -1;
  int sameY = 0;
  for (const std::string& s : lines) {
    const long long section = JsonInt(s, "FSceneNo");
    if (sections.empty() || sections.back() != section) sections.push_back(section);
    if (section != 12) continue;
    const long long y = JsonInt(s, "CameraY");
    sameY = y == lastY ? sameY + 1 : 0;
    lastY = y;
    if (sameY == 30 && (stops.empty() || stops.back() != y)) stops.push_back(y);
    const std::string enemies = JsonRaw(s, "EnemyObjects");
    for (int x : TZombie::kDoorX)
      if (enemies.find("{\"class\":\"TZombie\",\"x\":" + std::to_string(x) + ",") != std::string::npos) doorX.insert(x);
  }
  EXPECT_EQ(stops, (std::vector<long long>{1568, 1344, 1120, 896}));
  EXPECT_EQ(doorX.size(), 3u) << "zombies out of all three doors";
  EXPECT_EQ(sections, (std::vector<long long>{12, 6}));
  EXPECT_GT(JsonInt(lines.back(), "HeroHP"), 0);
  EXPECT_EQ(JsonInt(lines.back(), "FLives"), 2);
}

}  // namespace
}  // namespace vqx
