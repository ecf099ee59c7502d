// Every stage played as a player plays it, through the real tick on the placeholder content:
// from the progress the whole game has made before it, the stage is picked (a themed stage
// and the first fortress stage on the stage select, a later fortress stage from the fortress
// map) and played by its route's keys from its first section through every section of its
// way, meeting its set pieces, to its boss's defeat and on: a themed stage to its weapon-get
// screen and the weapon, a fortress stage to the fortress map and the next fortress stage,
// the last one to the ending. In this play the enemies do no damage and the hero's shots
// four times the usual (see tests/routes/route_player.h), and the hero loses no life on the
// way. Further down, the same routes are played into each stage's boss room at the settings
// a player gets, where the enemies' hurt may cost lives but no pit or deadly tile may.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/game.h"
#include "engine/scenes.h"
#include "stage/hero.h"
#include "tests/routes/route_player.h"

namespace vqx {
namespace {

using test::RouteRecord;
using test::RoutePlayer;
using test::StageRoute;

struct RouteCase {
  std::string name;
  uint32_t seed;
};

// Each route with the random numbers of each seed; VQX_ROUTE_SEEDS (as "1,2,3") names
// other seeds, for trying a route's hold on chance.
std::vector<RouteCase> Cases() {
  std::vector<uint32_t> seeds;
  const char* env = std::getenv("VQX_ROUTE_SEEDS");
  std::stringstream list(env ? env : "1,2");
  for (std::string seed; std::getline(list, seed, ',');)
    if (!seed.empty()) seeds.push_back(static_cast<uint32_t>(std::stoul(seed)));
  std::vector<RouteCase> cases;
  for (const StageRoute& r : test::StageRoutes())
    for (uint32_t seed : seeds) cases.push_back({r.name, seed});
  return cases;
}

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name << " seed " << c.seed; }

class StageRoutes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(StageRoutes, FromTheFirstSectionThroughItsWayToTheBossAndOn) {
  const StageRoute& route = test::RouteNamed(GetParam().name);
  RoutePlayer p(test::ProgressBefore(route), GetParam().seed);
  TGame& g = p.g();
  p.Begin(route);
  const TBossSet before = g.FBossSet;
  const int lives = g.FLives;
  int firstSection = -1;
  TBossSet inPlay;
  p.watch = [&] {
    if (firstSection < 0) firstSection = g.FSceneNo;
    if (g.FScene == kSceneStage) inPlay = g.FBossSet;
  };
  const RouteRecord rec = p.PlayStage(route);
  EXPECT_EQ(firstSection, 0) << "entered at its first section";
  EXPECT_EQ(rec.sections, route.sections) << ::testing::PrintToString(rec.sections) << "; last " << rec.where;
  for (const auto& [section, cls] : route.meets) EXPECT_TRUE(rec.Saw(section, cls)) << cls << " in section " << section;
  EXPECT_TRUE(rec.losses.empty()) << ::testing::PrintToString(rec.losses) << "; " << rec.where;
  ASSERT_TRUE(rec.finished) << "still in the stage: " << rec.where;
  EXPECT_GE(g.FLives, lives) << "no life lost";
  if (route.fortress == 0) {
    // The boss's defeat, the stage clear and the weapon-get screen, which records him.
    ASSERT_EQ(rec.after, kSceneWeaponGet) << rec.where;
    EXPECT_EQ(inPlay, before) << "recorded only by the weapon-get screen";
    ASSERT_TRUE(p.PlayUntil([&] { return g.FScene != kSceneWeaponGet; }, 3000));
    TBossSet beaten = before;
    beaten.set(static_cast<size_t>(route.cell));
    EXPECT_EQ(g.FBossSet, beaten);
    EXPECT_EQ(g.FLastBoss, route.cell);
  } else if (route.fortress < 4) {
    // The fortress boss's end: the fortress map, then the next fortress stage from its start.
    ASSERT_EQ(rec.after, kSceneFortressMap) << rec.where;
    EXPECT_EQ(g.FFortressStage, route.fortress + 1);
    const std::string next = "morbek" + std::to_string(route.fortress + 1);
    ASSERT_TRUE(p.PlayUntil([&] { return g.FScene == kSceneStage && g.FStageKey == next; }, 3000));
    EXPECT_EQ(g.FSceneNo, 0);
    EXPECT_EQ(g.FBossSet, before) << "a fortress boss gives no weapon";
  } else {
    // The villain capsule's defeat and its closing scenes lead to the ending.
    ASSERT_EQ(rec.after, kSceneEnding) << rec.where;
    EXPECT_EQ(g.FBossSet, before);
  }
}

std::string CaseName(const ::testing::TestParamInfo<RouteCase>& param) {
  std::string name = param.param.name;
  for (char& ch : name)
    if (ch == '-') ch = '_';
  return name + "_seed" + std::to_string(param.param.seed);
}

INSTANTIATE_TEST_SUITE_P(Play, StageRoutes, ::testing::ValuesIn(Cases()), CaseName);

// The same routes at the settings a player gets (the placeholder set's own config.ini, with
// nine lives): the hurt the enemies do may cost lives on the way, but the way itself does
// not. Each reaches its stage's boss room without a life lost to a pit or a deadly tile
// (the scrap yard's lava pools are such tiles); a game over is played on from the continue.
class StageRoutesAtShippedSettings : public ::testing::TestWithParam<RouteCase> {};

TEST_P(StageRoutesAtShippedSettings, ReachTheBossRoomWithoutALifeLostToAPitOrADeadlyTile) {
  const StageRoute& route = test::RouteNamed(GetParam().name);
  RoutePlayer p(test::ProgressBefore(route), GetParam().seed, test::RouteDamage::Shipped);
  TGame& g = p.g();
  p.Begin(route);
  // The last section of the way is its boss's room (in the last fortress stage the capsule's).
  bool inBossRoom = false;
  p.watch = [&] { inBossRoom = inBossRoom || (g.FScene == kSceneStage && g.FSceneNo == route.sections.back()); };
  StageRoute slower = route;
  slower.passLimit = 4 * route.passLimit;  // the hero's shots at a quarter of the routes' strength
  RouteRecord rec = p.PlayStageUntil(slower, [&] { return inBossRoom; });
  std::vector<std::pair<std::string, std::string>> losses = rec.losses;
  // A game over leads through the continue screen back into the stage: played on from there
  // while passes are left.
  for (int used = rec.passes; !inBossRoom && rec.finished && rec.after == kSceneGameOver && used < slower.passLimit;
       used += rec.passes) {
    StageRoute rest = slower;
    rest.passLimit = slower.passLimit - used;
    rec = p.PlayStageUntil(rest, [&] { return inBossRoom; });
    losses.insert(losses.end(), rec.losses.begin(), rec.losses.end());
  }
  EXPECT_TRUE(inBossRoom) << "last " << rec.where << "; sections " << ::testing::PrintToString(rec.sections);
  for (const auto& [cause, where] : losses) EXPECT_EQ(cause, "hit") << "a life lost at " << where;
}

INSTANTIATE_TEST_SUITE_P(Play, StageRoutesAtShippedSettings, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace vqx
