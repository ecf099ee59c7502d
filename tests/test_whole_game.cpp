// The whole game through the real tick, on the headless platform with keys pressed by the
// scene in view: from the opening through the title and the stage select into each of the
// eight stages (started at the boss room, as the driver's --stage does), each boss's defeat,
// stage clear and weapon-get screen, back to the stage select; then the laboratory, the
// saucer flight, the fortress map and the fortress stages, the last one from its entry through
// the capsule room, every rematch, the count jets and the walking machine to the villain
// capsule's defeat, its closing scenes and the ending. The enemies do no damage and the hero's
// shots four times the usual, so that every fight ends the same way.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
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
      // From its entry, played by LastFortressKeys.
      {"morbek4", {4, 0, 0, 0, 0, false, false, false}},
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
  // The events logged so far (tunes, sounds), in order.
  const std::vector<std::string>& Log() const { return rig_.host->log.lines; }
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
      section_ = -1;
      for (int vk : {kX, kZ, kLeft, kUp, kRight, kDown}) rig_.Key(vk, false);
    }
    const int t = inScene_++;
    if (game.FScene == kSceneStage && game.FSceneNo != section_) {
      section_ = game.FSceneNo;
      inSection_ = 0;
      if (game.FStageKey == "morbek4") sections.push_back(section_);
    }
    const int inSection = inSection_++;
    if (game.FScene == kSceneStage && game.FVoltaro && game.FVoltaro->FState == hsDead) heroDied = true;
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
        if (game.FStageKey == "morbek4") {
          LastFortressKeys(game, inSection);
          break;
        }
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

  void Keys(std::initializer_list<int> down) {
    for (int vk : {kX, kZ, kLeft, kUp, kRight, kDown}) rig_.Key(vk, false);
    for (int vk : down) rig_.Key(vk, true);
  }
  void LastFortressKeys(TGame& game, int t);
  void CapsuleRoomKeys(TGame& game);
  void VillainCapsuleKeys(TGame& game, int t);

  test::TempDir dir_;
  test::GameRig rig_;
  int inScene_ = 0, section_ = -1, inSection_ = 0;

 public:
  std::vector<int> sections;  // the last fortress stage's sections, in the order entered
  bool heroDied = false;
};

// The capsules of the capsule room in the order the hero goes into them: the four on the
// floor from the way in on the right (the first one stands in his way), then up the left
// ladder to the two on the left ledges, and up the right one to the two on the right.
constexpr int kCapsuleOrder[8] = {9, 8, 7, 6, 4, 2, 5, 3};

TCapsule* NextCapsule(TGame& g) {
  for (int destination : kCapsuleOrder)
    for (TCapsule* c : g.FEnemies->OfType<TCapsule>())
      if (c->FDestination == destination && c->FDone == 0) return c;
  return nullptr;
}

// In the capsule room: on the capsule's level, walk into it; below it, walk to the ladder on
// its side and climb (to the top for the upper ledge, for the middle ledge let go with a jump
// towards it just above its top); above it, walk off the ledge towards the room's middle.
void WholeGame::CapsuleRoomKeys(TGame& g) {
  Keys({});
  TVoltaro& h = *g.FVoltaro;
  TCapsule* c = NextCapsule(g);
  if (!c || h.FControl == 0) return;
  // Where he stands in it; the ladders of columns 4 and 11 as he takes them.
  const int tx = c->FX + 8 - 16, ty = c->FY + 1;
  const bool left = tx < 128;
  const int ladder = left ? 56 : 168, side = left ? kLeft : kRight;
  auto toward = [&](int x) {
    if (h.FX < x - 1) rig_.Key(kRight, true);
    if (h.FX > x + 1) rig_.Key(kLeft, true);
  };
  if (h.FState == hsLadder) {
    if (ty > 960 && h.FY <= ty - 3)
      Keys({kZ, side});
    else
      rig_.Key(kUp, true);
  } else if (h.FState == hsAir) {
    if (h.FY < ty) toward(tx);
  } else if (h.FY >= ty - 2 && h.FY <= ty + 2) {
    toward(tx);
  } else if (h.FY < ty) {
    toward(112);
  } else if (h.FX >= ladder - 3 && h.FX <= ladder + 3) {
    rig_.Key(kUp, true);
  } else {
    toward(ladder);
  }
}

// The villain capsule: only a charged shot hurts it. X held all the time; while it shows
// itself, turned towards it, with a jump when it hangs above the shot's line, and X let go
// for one pass (the shot) once the charge is full and the line meets it. Beaten, X tapped.
void WholeGame::VillainCapsuleKeys(TGame& g, int t) {
  Keys({kX});
  const TVoltaro& h = *g.FVoltaro;
  const TMCapsule* c = nullptr;
  for (TMCapsule* m : g.FEnemies->OfType<TMCapsule>()) c = m;
  if (c && c->FState >= TMCapsule::csDefeated) {
    Keys({});
    Tap(kX, t, 100, 3);  // its closing scenes: Attack pressed now and then turns the rival's pages
    return;
  }
  if (!c || h.FControl == 0 || c->FState != TMCapsule::csShown) return;
  const int centre = c->FX + TMCapsule::kWidth / 2, line = h.FY + 16;
  const bool behind = h.FDir == 0 ? centre < h.FX + 16 : centre > h.FX + 16;
  const bool onFloor = h.FState == hsStand || h.FState == hsWalk;
  if (behind && onFloor) {
    rig_.Key(h.FDir == 0 ? kLeft : kRight, true);
    return;
  }
  const bool meets = line >= c->FY + 8 && line <= c->FY + TMCapsule::kHeight - 8;
  if (!meets && line > c->FY + TMCapsule::kHeight - 8) {
    if (onFloor || h.FSpeedY < 0) rig_.Key(kZ, true);
  }
  if (meets && h.FCharge >= 90) rig_.Key(kX, false);
}

// The last fortress stage from its entry: right through the test room's sections 0, 13 and
// 14 and down its hole, left along the way down into the capsule room; the capsules, the
// rematches (the buster every 8 passes, a jump every 40, turned towards the boss), section 10
// right over the count jets, the walking machine (the buster and jumps, walking left and right
// by turns after a while), the villain capsule (VillainCapsuleKeys).
void WholeGame::LastFortressKeys(TGame& g, int t) {
  const int s = g.FSceneNo;
  if (s == 0 || s == 13 || s == 14 || s == 15) {
    Keys({s == 15 ? kLeft : kRight});
    return;
  }
  if (s == 1) {
    CapsuleRoomKeys(g);
    return;
  }
  Keys({});
  if (s >= kFirstRematchRoom && s <= kLastRematchRoom) {
    Tap(kX, t, 8, 3);
    Tap(kZ, t, 40, 20);
    // Turned towards the boss with a short tap when it has got behind him.
    const TVoltaro& h = *g.FVoltaro;
    if (const TBoss* b = g.FCurrentBoss; b && h.FControl && t % 20 < 2) {
      const bool behind = h.FDir == 0 ? b->FX + b->FWidth / 2 < h.FX + 16 : b->FX + b->FWidth / 2 > h.FX + 16;
      if (behind) rig_.Key(h.FDir == 0 ? kLeft : kRight, true);
    }
  } else if (s == 10) {
    rig_.Key(kRight, true);  // onto the first jet with a jump, and over the pit
    Tap(kZ, t, 40, 22);
  } else if (s == 11) {
    Tap(kX, t, 8, 3);
    Tap(kZ, t, 40, 22);
    if (t >= 600) rig_.Key(t / 90 % 2 ? kRight : kLeft, t % 90 < 60);
  } else if (s == 12) {
    VillainCapsuleKeys(g, t);
  }
}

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
  EXPECT_TRUE(g.FRematchSet.none());

  // Through the test room (its pickups on the way: a life among them) and the way down into
  // the capsule room.
  ASSERT_TRUE(w.PlayUntil([&] { return g.FSceneNo == 1; }, 3000)) << "into the capsule room";

  // Into each capsule in turn: its boss met in its room and beaten, the rematch set gaining
  // his bit, and back beside the capsule (after the eighth on to section 10).
  const int lives = g.FLives;
  TBossSet rematches;
  for (int room : kCapsuleOrder) {
    SCOPED_TRACE(room);
    const int boss = CapsuleBoss(room);
    ASSERT_TRUE(w.PlayUntil([&] { return g.FSceneNo != 1; }, 3000)) << "into the capsule";
    ASSERT_EQ(g.FSceneNo, room);
    bool met = false;
    ASSERT_TRUE(w.PlayUntil(
        [&] {
          for (TBoss* b : g.FEnemies->OfType<TBoss>()) met = met || b->FBossNo == boss;
          return g.FSceneNo != room;
        },
        9000))
        << "the rematch";
    EXPECT_TRUE(met) << "his boss in the room";
    EXPECT_EQ(g.FLastBoss, boss);
    rematches.set(static_cast<size_t>(boss));
    EXPECT_EQ(g.FRematchSet, rematches);
    EXPECT_EQ(g.FBossSet, beaten) << "a rematch gives no weapon";
    EXPECT_EQ(g.FScene, kSceneStage) << "no stage clear screen, no weapon-get screen";
    ASSERT_EQ(g.FSceneNo, rematches.count() < 8 ? 1 : 10);
  }
  // Section 10: over the pit on the count jets into the last room.
  bool jetCounted = false;
  ASSERT_TRUE(w.PlayUntil(
      [&] {
        for (TCountJet* j : g.FEnemies->OfType<TCountJet>()) jetCounted = jetCounted || j->Counting();
        return g.FSceneNo != 10;
      },
      3000));
  EXPECT_TRUE(jetCounted) << "the hero landed on a count jet";
  ASSERT_EQ(g.FSceneNo, 11);
  // Section 11: the walking machine to its defeat and its end, then the villain capsule.
  bool machineMet = false, machineBeaten = false;
  ASSERT_TRUE(w.PlayUntil(
      [&] {
        for (TMMachine* m : g.FEnemies->OfType<TMMachine>()) {
          machineMet = true;
          machineBeaten = machineBeaten || m->FState == TMMachine::msDefeated;
        }
        return g.FSceneNo != 11;
      },
      9000));
  EXPECT_TRUE(machineMet);
  EXPECT_TRUE(machineBeaten);
  ASSERT_EQ(g.FSceneNo, 12);
  TMCapsule* capsule = nullptr;
  for (TMCapsule* c : g.FEnemies->OfType<TMCapsule>()) capsule = c;
  ASSERT_NE(capsule, nullptr);
  const TRef<TMCapsule> villain(capsule);
  ASSERT_TRUE(w.PlayUntil([&] { return !villain || villain->FState == TMCapsule::csDefeated; }, 9000))
      << "the villain capsule beaten";
  ASSERT_TRUE(villain);
  EXPECT_EQ(g.FVoltaro->FControl, 0) << "the capsule holds the hero";
  EXPECT_EQ(w.sections,
            (std::vector<int>{0, 13, 14, 15, 1, 9, 1, 8, 1, 7, 1, 6, 1, 4, 1, 2, 1, 5, 1, 3, 10, 11, 12}))
      << ::testing::PrintToString(w.sections);
  EXPECT_EQ(g.FLives, lives);
  EXPECT_FALSE(w.heroDied) << "no life lost";
  EXPECT_EQ(g.FBossSet, beaten) << "the fortress gives no weapon";

  // The capsule's closing scenes: the wreck and the villain (the victory tune), the rival's
  // three pages and his beam-up, the hero's teleport out; the view fades to the ending.
  const size_t sceneFrom = w.scenes.size() - 1, logFrom = w.Log().size();
  std::vector<int> states, pages;
  long long heroLeft = -1;
  ASSERT_TRUE(w.PlayUntil(
      [&] {
        if (villain) {
          if (states.empty() || states.back() != villain->FState) states.push_back(villain->FState);
          if (villain->FPage >= 0 && (pages.empty() || pages.back() != villain->FPage)) pages.push_back(villain->FPage);
        }
        if (heroLeft < 0 && g.FScene == kSceneStage && g.FVoltaro->FState == hsTeleportLeave)
          heroLeft = static_cast<long long>(w.Log().size());
        return g.FScene == kSceneEnding;
      },
      9000))
      << "the ending";
  EXPECT_EQ(states, (std::vector<int>{TMCapsule::csDefeated, TMCapsule::csVillain, TMCapsule::csRival}));
  EXPECT_EQ(pages, (std::vector<int>{0, 1, 2})) << "the rival's three pages";
  long long victory = -1;
  for (size_t i = logFrom; i < w.Log().size() && victory < 0; ++i)
    if (w.Log()[i].find("bgm start\tvictory2") != std::string::npos) victory = static_cast<long long>(i);
  EXPECT_GE(victory, 0) << "the victory tune";
  EXPECT_GT(heroLeft, victory) << "the hero teleports out after it";
  EXPECT_EQ(g.FLives, lives);
  EXPECT_EQ(g.FBossSet, beaten);

  // The ending to the continue screen with the game cleared, the title, a new game's select.
  EXPECT_EQ(g.FCleared, 0);
  ASSERT_TRUE(w.PlayUntil([&] { return g.FScene == kSceneGameOver; }, 11000)) << "the ending's end";
  EXPECT_NE(g.FCleared, 0) << "the continue screen shows the all-clear grid";
  ASSERT_TRUE(w.PlayUntil([&] { return g.FScene == kSceneStageSelect; }, 3000)) << "a new game";
  std::vector<int> after(w.scenes.begin() + static_cast<std::ptrdiff_t>(sceneFrom), w.scenes.end());
  after.push_back(g.FScene);  // the select, not entered by a pass yet
  EXPECT_EQ(after, (std::vector<int>{kSceneStage, kSceneEnding, kSceneGameOver, kSceneOpening, kSceneStageSelect}))
      << ::testing::PrintToString(after);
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
