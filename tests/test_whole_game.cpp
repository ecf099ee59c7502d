// The whole game through the real tick, on the headless platform with keys pressed by the
// scene in view: from the opening through the title and the stage select into each of the
// eight stages (started at the boss room, as the driver's --stage does), each boss's defeat,
// stage clear and weapon-get screen, back to the stage select; then the laboratory, the
// saucer flight, the fortress map and the fortress stages. The enemies do no damage and the
// hero's shots four times the usual, so that every fight ends the same way.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/scenes.h"
#include "stage/hero.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

constexpr int kX = 88, kZ = 90, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

// How one stage is played from its boss room: the section, the passes right is held after
// the stage starts, and the pass the fight's keys start.
struct TStagePlan {
  int Cell, Section, WalkFrom, WalkTo, FightFrom;
  bool Weave;  // left and right in turns with jumps, for a boss that comes from both sides
  bool Jump;   // a jump every 40 passes, from where he stands
  bool Chase;  // each second right 40 passes after a scrolling room, a tap left and a jump
};

const std::map<std::string, TStagePlan>& Plans() {
  static const std::map<std::string, TStagePlan> plans = {
      {"hoppo", {0, 12, 170, 420, 700, false, false, false}},
      {"glacio", {1, 10, 100, 400, 900, false, false, false}},
      {"rendo", {2, 9, 0, 0, 560, false, false, false}},
      {"nimbo", {3, 10, 170, 400, 700, true, false, false}},
      {"scrapo", {5, 14, 20, 400, 500, false, false, false}},
      {"velox", {6, 15, 170, 600, 700, false, false, false}},
      {"kablo", {7, 13, 170, 430, 700, false, false, false}},
      {"duskel", {8, 6, 0, 0, 500, true, false, false}},
      {"morbek1", {4, 9, 0, 0, 600, true, false, false}},
      {"morbek2", {4, 8, 0, 0, 600, false, true, false}},
      {"morbek3", {4, 13, 0, 0, 700, false, false, true}},
      {"morbek4", {4, 0, 0, 0, 1 << 30, false, false, false}},  // its entry only
  };
  return plans;
}

// The boss whose weapon `weapon` is.
int WeaponBossOf(int weapon) {
  for (int boss = 0; boss <= 8; ++boss)
    if (WeaponOfBoss(boss) == weapon) return boss;
  return -1;
}

// The game kept in one process, so that the progress goes on from stage to stage.
class WholeGame {
 public:
  WholeGame() : dir_(), rig_(Layout(dir_), dir_.path()) {}
  TGame& g() { return rig_.game(); }

  // Passes until `done` holds (or `limit` passes), pressing what the scene in view asks.
  bool PlayUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // The cell the stage select is to confirm next.
  int target = 0;
  std::vector<int> scenes;  // every scene entered, in order

 private:
  static std::string Layout(const test::TempDir& dir) {
    test::LayOutFight(dir);
    return dir.read("config.ini");
  }
  void Tap(int vk, int t, int every, int hold) { rig_.Key(vk, t % every < hold); }
  void Step() {
    TGame& game = g();
    if (scenes.empty() || scenes.back() != game.FScene) {
      scenes.push_back(game.FScene);
      inScene_ = 0;
      for (int vk : {kX, kZ, kLeft, kUp, kRight, kDown}) rig_.Key(vk, false);
    }
    const int t = inScene_++;
    if (game.FScene != kSceneStage) {
      // The boss room of the stage about to start, as the checkpoint of a restart.
      auto plan = Plans().find(game.FStageKey);
      if (plan != Plans().end()) game.FStartScene = plan->second.Section;
    }
    switch (game.FScene) {
      case kSceneStageSelect: {
        // From the middle cell, where the cursor starts: across, then down, then confirm;
        // again every 1500 passes while the select lasts (the thunder takes no keys).
        const int s = t % 1500 - 200;
        std::vector<int> taps;
        for (int i = 0; i < target % 3 - 1; ++i) taps.push_back(kRight);
        for (int i = 0; i < 1 - target % 3; ++i) taps.push_back(kLeft);
        for (int i = 0; i < target / 3 - 1; ++i) taps.push_back(kDown);
        for (int i = 0; i < 1 - target / 3; ++i) taps.push_back(kUp);
        taps.push_back(kX);
        for (int vk : {kX, kLeft, kUp, kRight, kDown}) rig_.Key(vk, false);
        if (s >= 0 && s / 12 < static_cast<int>(taps.size()) && s % 12 < 3)
          rig_.Key(taps[static_cast<size_t>(s / 12)], true);
        break;
      }
      case kSceneStage: {
        const TStagePlan& plan = Plans().at(game.FStageKey);
        rig_.Key(kRight, t >= plan.WalkFrom && t < plan.WalkTo);
        if (t < plan.FightFrom) break;
        const int f = t - plan.FightFrom;
        Tap(kX, f, 8, 3);
        if (plan.Jump) Tap(kZ, f, 40, 20);
        if (plan.Chase) {
          rig_.Key(kRight, f % 60 < 40);
          rig_.Key(kLeft, f % 60 >= 41 && f % 60 < 43);
          rig_.Key(kZ, f % 60 >= 44 && f % 60 < 58);
        }
        if (plan.Weave) {
          rig_.Key(kRight, f % 120 < 40);
          rig_.Key(kLeft, f % 120 >= 60 && f % 120 < 100);
          Tap(kZ, f, 40, 14);
        }
        break;
      }
      case kSceneEnding:
        if (t >= 10200) Tap(kX, t, 100, 2);  // from the end of the staff roll on
        break;
      case kSceneWeaponGet:
      case kSceneFortressMap:
      case kSceneSaucerFlight:
        break;  // these end by themselves
      default:
        Tap(kX, t, 40, 3);  // the opening, the title, the continue screen, the laboratory
        break;
    }
    rig_.Pass();
  }

  test::TempDir dir_;
  test::GameRig rig_;
  int inScene_ = 0;
};

TEST(WholeGame, FromTheOpeningThroughEveryStageTheLaboratoryAndTheFortressStages) {
  WholeGame w;
  TGame& g = w.g();
  ASSERT_TRUE(w.PlayUntil([&] { return g.FScene == kSceneStageSelect; }, 6000)) << "the title's game start";
  EXPECT_EQ(w.scenes.back(), kSceneOpening) << "the opening and the title are one scene";
  EXPECT_TRUE(g.FBossSet.none());
  const std::vector<std::pair<std::string, int>> order = {{"hoppo", 1},  {"glacio", 2}, {"rendo", 3}, {"nimbo", 4},
                                                          {"scrapo", 5}, {"velox", 6},  {"kablo", 7}, {"duskel", 8}};
  TBossSet beaten;
  for (const auto& [key, bit] : order) {
    SCOPED_TRACE(key);
    const TStagePlan& plan = Plans().at(key);
    w.target = plan.Cell;
    w.scenes.clear();
    ASSERT_TRUE(w.PlayUntil([&] { return g.FScene == kSceneStage && g.FVoltaro; }, 4000));
    EXPECT_EQ(g.FStageKey, key);
    EXPECT_EQ(g.FSceneNo, plan.Section);
    // The weapons of the bosses beaten so far, and no other.
    for (int weapon = 1; weapon <= 8; ++weapon)
      EXPECT_EQ(g.FVoltaro->WeaponAvailable(weapon), beaten.test(static_cast<size_t>(WeaponBossOf(weapon)))) << weapon;
    TBossSet inPlay;
    ASSERT_TRUE(w.PlayUntil(
        [&] {
          if (g.FScene == kSceneStage) inPlay = g.FBossSet;
          return g.FScene == kSceneWeaponGet;
        },
        9000))
        << "the boss's defeat";
    EXPECT_EQ(inPlay, beaten) << "recorded only by the weapon-get screen";
    beaten.set(static_cast<size_t>(plan.Cell));
    ASSERT_TRUE(w.PlayUntil([&] { return g.FScene != kSceneWeaponGet; }, 3000));
    EXPECT_EQ(g.FBossSet, beaten);
    EXPECT_EQ(g.FLastBoss, plan.Cell);
    EXPECT_EQ(WeaponBossOf(WeaponOfBoss(plan.Cell)), plan.Cell) << "his weapon";
    if (bit < 8) {
      ASSERT_TRUE(w.PlayUntil([&] { return g.FScene == kSceneStageSelect; }, 3000));
      EXPECT_EQ(w.scenes, (std::vector<int>{kSceneStageSelect, kSceneStage, kSceneWeaponGet, kSceneGameOver}))
          << ::testing::PrintToString(w.scenes);
    }
  }
  // After the eighth: the laboratory, then the select with the fortress open.
  EXPECT_EQ(g.FScene, kSceneLaboratory);
  w.target = 4;
  w.scenes.clear();
  ASSERT_TRUE(w.PlayUntil([&] { return g.FScene == kSceneStage; }, 8000));
  EXPECT_EQ(w.scenes, (std::vector<int>{kSceneLaboratory, kSceneGameOver, kSceneStageSelect, kSceneSaucerFlight,
                                        kSceneFortressMap}))
      << "the select's thunder opens the fortress, the saucer flies to the map";
  EXPECT_EQ(g.FStageKey, "morbek1");
  EXPECT_EQ(g.FSceneNo, 9);
  for (const char* next : {"morbek2", "morbek3", "morbek4"}) {
    SCOPED_TRACE(next);
    ASSERT_TRUE(w.PlayUntil([&] { return g.FStageKey == next; }, 9000))
        << g.FStageKey << " " << static_cast<int>(g.FScene) << " " << ::testing::PrintToString(w.scenes);
    w.scenes.clear();
    ASSERT_TRUE(w.PlayUntil([&] { return g.FScene == kSceneStage; }, 3000));
    EXPECT_EQ(w.scenes, (std::vector<int>{kSceneFortressMap})) << "no stage clear, no weapon-get screen";
    EXPECT_EQ(g.FBossSet, beaten) << "a fortress boss gives no weapon";
  }
  EXPECT_EQ(g.FFortressStage, 4);
  EXPECT_EQ(g.FSceneNo, 0) << "the last fortress stage from its entry";
}

// The ending, requested as the last stage's end requests it, runs through to the continue
// screen with the game cleared, and on to the title and a new game's stage select.
TEST(WholeGame, TheEndingToTheContinueScreensAllClearGridAndTheTitle) {
  WholeGame w;
  TGame& g = w.g();
  EXPECT_EQ(g.FCleared, 0);
  g.FNextScene = kSceneEnding;
  ASSERT_TRUE(w.PlayUntil([&] { return g.FScene == kSceneGameOver; }, 11000));
  EXPECT_NE(g.FCleared, 0) << "the continue screen shows the all-clear grid";
  ASSERT_TRUE(w.PlayUntil([&] { return g.FScene == kSceneStageSelect; }, 3000));
  ASSERT_GE(w.scenes.size(), 3u);
  EXPECT_EQ(std::vector<int>(w.scenes.end() - 3, w.scenes.end()),
            (std::vector<int>{kSceneEnding, kSceneGameOver, kSceneOpening}))
      << ::testing::PrintToString(w.scenes);
}

}  // namespace
}  // namespace vqx
