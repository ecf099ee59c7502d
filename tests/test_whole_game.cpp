// The whole game through the real tick, on the headless platform with the keys a player
// would press: from the opening through the title and the stage select into each of the
// eight stages, each played from its first section by its route (tests/routes/) to its
// boss's defeat, stage clear and weapon-get screen, back to the stage select; then the
// laboratory, the saucer flight, the fortress map and the four fortress stages from their
// entries, the last one through the capsule room, every rematch, the count jets and the
// walking machine to the villain capsule's defeat, its closing scenes and the ending, and on
// to a new game. The enemies do no damage and the hero's shots four times the usual, so that
// every fight ends the same way.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bosses/mcapsule/mcapsule.h"
#include "bosses/mmachine/mmachine.h"
#include "enemies/morbek4/morbek4_gimmicks.h"
#include "engine/game.h"
#include "engine/scenes.h"
#include "stage/boss.h"
#include "stage/hero.h"
#include "tests/routes/route_player.h"
#include "tests/routes/stage_routes.h"

namespace vqx {
namespace {

using test::RouteRecord;
using test::RoutePlayer;
using test::StageRoute;

// The boss whose weapon `weapon` is.
int WeaponBossOf(int weapon) {
  for (int boss = 0; boss <= 8; ++boss)
    if (WeaponOfBoss(boss) == weapon) return boss;
  return -1;
}

// What a stage's route must show in the whole game as in its own test.
void ExpectRoute(const StageRoute& route, const RouteRecord& rec) {
  EXPECT_EQ(rec.sections, route.sections) << ::testing::PrintToString(rec.sections) << "; last " << rec.where;
  for (const auto& [section, cls] : route.meets) EXPECT_TRUE(rec.Saw(section, cls)) << cls << " in section " << section;
  EXPECT_TRUE(rec.losses.empty()) << "no life lost; " << ::testing::PrintToString(rec.losses) << "; " << rec.where;
}

// The seed of the game's random numbers: 1, or VQX_WHOLE_GAME_SEED, for trying the routes'
// hold on chance.
uint32_t Seed() {
  const char* env = std::getenv("VQX_WHOLE_GAME_SEED");
  return env ? static_cast<uint32_t>(std::stoul(env)) : 1;
}

TEST(WholeGame, FromTheOpeningThroughEveryStageTheLaboratoryAndTheFortressStages) {
  RoutePlayer p("", Seed());
  TGame& g = p.g();
  ASSERT_TRUE(p.PlayUntil([&] { return g.FScene == kSceneStageSelect; }, 6000)) << "the title's game start";
  EXPECT_EQ(p.scenes.back(), kSceneOpening) << "the opening and the title are one scene";
  EXPECT_TRUE(g.FBossSet.none());
  const std::vector<const StageRoute*> routes = test::MainRoutes();
  ASSERT_EQ(routes.size(), 12u);
  TBossSet beaten;
  int themed = 0;
  for (const StageRoute* route : routes) {
    if (route->fortress) break;
    ++themed;
    SCOPED_TRACE(route->name);
    p.scenes.clear();
    // The weapons of the bosses beaten so far, and no other, from the stage's start.
    TBossSet inPlay;
    bool weaponsSeen = false;
    p.watch = [&] {
      if (g.FScene != kSceneStage) return;
      inPlay = g.FBossSet;
      if (weaponsSeen) return;
      weaponsSeen = true;
      for (int weapon = 1; weapon <= 8; ++weapon)
        EXPECT_EQ(g.FVoltaro->WeaponAvailable(weapon), beaten.test(static_cast<size_t>(WeaponBossOf(weapon))))
            << weapon;
    };
    const RouteRecord rec = p.PlayStage(*route);
    p.watch = nullptr;
    ExpectRoute(*route, rec);
    ASSERT_TRUE(rec.finished) << "still in the stage: " << rec.where;
    ASSERT_EQ(rec.after, kSceneWeaponGet) << "the boss's defeat; " << rec.where;
    EXPECT_EQ(inPlay, beaten) << "recorded only by the weapon-get screen";
    beaten.set(static_cast<size_t>(route->cell));
    ASSERT_TRUE(p.PlayUntil([&] { return g.FScene != kSceneWeaponGet; }, 3000));
    EXPECT_EQ(g.FBossSet, beaten);
    EXPECT_EQ(g.FLastBoss, route->cell);
    EXPECT_EQ(WeaponBossOf(WeaponOfBoss(route->cell)), route->cell) << "his weapon";
    if (themed < 8) {
      ASSERT_TRUE(p.PlayUntil([&] { return g.FScene == kSceneStageSelect; }, 3000));
      EXPECT_EQ(p.scenes, (std::vector<int>{kSceneStageSelect, kSceneStage, kSceneWeaponGet, kSceneGameOver}))
          << ::testing::PrintToString(p.scenes);
    }
  }
  EXPECT_EQ(themed, 8);
  EXPECT_TRUE(g.FScarloMet1 && g.FScarloMet2) << "both meetings with the elder brother";

  // After the eighth: the laboratory, then the select with the fortress open; the saucer
  // flies to the map, which starts the first fortress stage.
  EXPECT_EQ(g.FScene, kSceneLaboratory);
  p.scenes.clear();
  const int lives = g.FLives;
  for (const StageRoute* route : routes) {
    if (!route->fortress) continue;
    SCOPED_TRACE(route->name);
    p.scenes.clear();
    TBossSet rematches;
    // The last fortress stage: each rematch's boss met in his room and beaten, the rematch
    // set gaining his bit, back in the capsule room (after the eighth on to section 10); the
    // count jets, the walking machine, and the villain capsule's defeat and closing scenes.
    std::map<int, bool> met;
    int from = -1;
    bool jetCounted = false, machineBeaten = false, heldAtDefeat = false;
    std::vector<int> capsuleStates, pages;
    long long heroLeft = -1;
    p.watch = [&] {
      if (g.FScene != kSceneStage || route->fortress != 4) return;
      const int s = g.FSceneNo;
      if (from >= kFirstRematchRoom && from <= kLastRematchRoom && s != from) {
        const int boss = CapsuleBoss(from);
        SCOPED_TRACE(from);
        EXPECT_TRUE(met[from]) << "his boss in the room";
        EXPECT_EQ(g.FLastBoss, boss);
        rematches.set(static_cast<size_t>(boss));
        EXPECT_EQ(g.FRematchSet, rematches);
        EXPECT_EQ(s, rematches.count() < 8 ? 1 : 10);
      }
      from = s;
      for (TBoss* b : g.FEnemies->OfType<TBoss>()) met[s] = met[s] || b->FBossNo == CapsuleBoss(s);
      for (TCountJet* j : g.FEnemies->OfType<TCountJet>()) jetCounted = jetCounted || j->Counting();
      for (TMMachine* m : g.FEnemies->OfType<TMMachine>())
        machineBeaten = machineBeaten || m->FState == TMMachine::msDefeated;
      for (TMCapsule* c : g.FEnemies->OfType<TMCapsule>()) {
        if (c->FState >= TMCapsule::csDefeated && capsuleStates.empty()) heldAtDefeat = g.FVoltaro->FControl == 0;
        if (c->FState >= TMCapsule::csDefeated && (capsuleStates.empty() || capsuleStates.back() != c->FState))
          capsuleStates.push_back(c->FState);
        if (c->FPage >= 0 && (pages.empty() || pages.back() != c->FPage)) pages.push_back(c->FPage);
      }
      if (heroLeft < 0 && !capsuleStates.empty() && g.FVoltaro->FState == hsTeleportLeave)
        heroLeft = static_cast<long long>(p.Log().size());
    };
    const size_t logFrom = p.Log().size();
    const RouteRecord rec = p.PlayStage(*route);
    p.watch = nullptr;
    ExpectRoute(*route, rec);
    ASSERT_TRUE(rec.finished) << "still in the stage: " << rec.where;
    EXPECT_EQ(g.FBossSet, beaten) << "a fortress boss gives no weapon";
    EXPECT_GE(g.FLives, lives);
    if (route->fortress == 1)
      EXPECT_EQ(std::vector<int>(p.scenes.begin(), p.scenes.end() - 1),
                (std::vector<int>{kSceneLaboratory, kSceneGameOver, kSceneStageSelect, kSceneSaucerFlight,
                                  kSceneFortressMap}))
          << "the select's thunder opens the fortress, the saucer flies to the map; "
          << ::testing::PrintToString(p.scenes);
    else
      EXPECT_EQ(p.scenes.front(), kSceneFortressMap) << "no stage clear, no weapon-get screen";
    if (route->fortress < 4) {
      ASSERT_EQ(rec.after, kSceneFortressMap) << rec.where;
      EXPECT_EQ(g.FFortressStage, route->fortress + 1);
      continue;
    }
    ASSERT_EQ(rec.after, kSceneEnding) << rec.where;
    EXPECT_TRUE(rematches.count() == 8) << ::testing::PrintToString(rematches.count());
    EXPECT_TRUE(jetCounted) << "the hero landed on a count jet";
    EXPECT_TRUE(machineBeaten);
    EXPECT_TRUE(heldAtDefeat) << "the capsule holds the hero";
    // The closing scenes: the wreck and the villain (the victory tune), the rival's three
    // pages and his beam-up, the hero's teleport out; the view fades to the ending.
    EXPECT_EQ(capsuleStates, (std::vector<int>{TMCapsule::csDefeated, TMCapsule::csVillain, TMCapsule::csRival}));
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2})) << "the rival's three pages";
    long long victory = -1;
    for (size_t i = logFrom; i < p.Log().size() && victory < 0; ++i)
      if (p.Log()[i].find("bgm start\tvictory2") != std::string::npos) victory = static_cast<long long>(i);
    EXPECT_GE(victory, 0) << "the victory tune";
    EXPECT_GT(heroLeft, victory) << "the hero teleports out after it";
  }
  EXPECT_EQ(g.FScene, kSceneEnding);

  // The ending to the continue screen with the game cleared, the title, a new game's select.
  const size_t sceneFrom = p.scenes.size() - 1;
  EXPECT_EQ(g.FCleared, 0);
  ASSERT_TRUE(p.PlayUntil([&] { return g.FScene == kSceneGameOver; }, 11000)) << "the ending's end";
  EXPECT_NE(g.FCleared, 0) << "the continue screen shows the all-clear grid";
  ASSERT_TRUE(p.PlayUntil([&] { return g.FScene == kSceneStageSelect; }, 3000)) << "a new game";
  std::vector<int> after(p.scenes.begin() + static_cast<std::ptrdiff_t>(sceneFrom), p.scenes.end());
  after.push_back(g.FScene);  // the select, not entered by a pass yet
  EXPECT_EQ(after, (std::vector<int>{kSceneStage, kSceneEnding, kSceneGameOver, kSceneOpening, kSceneStageSelect}))
      << ::testing::PrintToString(after);
}

// The ending, requested as the last stage's end requests it, runs through to the continue
// screen with the game cleared, and on to the title and a new game's stage select.
TEST(WholeGame, TheEndingToTheContinueScreensAllClearGridAndTheTitle) {
  RoutePlayer p;
  TGame& g = p.g();
  EXPECT_EQ(g.FCleared, 0);
  g.FNextScene = kSceneEnding;
  ASSERT_TRUE(p.PlayUntil([&] { return g.FScene == kSceneGameOver; }, 11000));
  EXPECT_NE(g.FCleared, 0) << "the continue screen shows the all-clear grid";
  ASSERT_TRUE(p.PlayUntil([&] { return g.FScene == kSceneStageSelect; }, 3000));
  ASSERT_GE(p.scenes.size(), 3u);
  EXPECT_EQ(std::vector<int>(p.scenes.end() - 3, p.scenes.end()),
            (std::vector<int>{kSceneEnding, kSceneGameOver, kSceneOpening}))
      << ::testing::PrintToString(p.scenes);
}

}  // namespace
}  // namespace vqx
