// The eight stage bosses' shared intro, through the stage tick in each boss room of the
// placeholder set: the hero walks in (Right held) as the scroll into the room leaves him,
// the boss takes his control, and he stands where he stopped until the gauge is full and his
// control comes back. A hero who dies as an intro begins is restarted all the same.
#include <gtest/gtest.h>

#include <string>

#include "engine/game.h"
#include "engine/keys.h"
#include "engine/stagedata.h"
#include "stage/boss.h"
#include "stage/hero.h"
#include "tests/stage_play.h"

namespace vqx {
namespace {

struct IntroCase {
  const char* Stage;
  int Room;
  double HeroX, HeroY;  // on the room's floor, at its left
  // Ticks after his control goes in which the boss's own intro still moves him (the walk into
  // the room, the drop off the ground); from then on he stands still.
  int Settle;
};

// One boss room: the hero walking in, the intro run until his control comes back.
void WalkIntoTheIntro(const IntroCase& c) {
  test::StagePlay p;
  TGame& g = p.g();
  const int room = c.Room;
  p.EnterPlaying(c.Stage, room);
  TVoltaro& h = p.hero();
  ASSERT_EQ(g.FStage->BossScene, room);
  p.ClearObjects();
  p.Stand(c.HeroX, c.HeroY);
  h.FScriptInvincible = 1;  // nothing the boss does on his way in knocks him about
  p.rig.Key(VK_RIGHT, true);
  p.Pass(10);
  ASSERT_EQ(h.FState, hsWalk);
  // As a scroll that reaches the room leaves him: the room loaded, his control given back.
  g.ChangeScene(room, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
  h.FControl = 1;
  const TBoss* boss = nullptr;
  for (TBoss* b : g.FEnemies->OfType<TBoss>()) boss = b;
  ASSERT_NE(boss, nullptr);
  int t = 0;
  while (h.FControl == 1 && t < 60) p.Pass(), ++t;
  ASSERT_EQ(h.FControl, 0) << "the intro takes his control";
  p.Pass(c.Settle);
  const int x = h.FX;
  int still = 0;
  for (; still < 2000 && h.FControl == 0; ++still) {
    ASSERT_EQ(h.FState, hsStand) << "tick " << still;
    ASSERT_EQ(h.FX, x) << "tick " << still;
    p.Pass();
  }
  EXPECT_GT(still, 100) << "the intro's length";
  EXPECT_EQ(h.FControl, 1) << "given back at the full gauge";
  EXPECT_EQ(g.FCurrentBoss.Get(), boss);
  EXPECT_EQ(boss->FHP, kBossFullHP);
  p.rig.Key(VK_RIGHT, false);
}

TEST(BossIntros, AHeroWhoWalksInStopsAndStandsStillUntilHisControlComesBack) {
  const IntroCase cases[] = {
      {"kablo", 14, 3598, 161, 0},  {"nimbo", 11, 6671, 161, 40}, {"scrapo", 15, 4878, 833, 0},
      {"rendo", 9, 3112, 161, 1},   {"glacio", 11, 3087, 609, 0}, {"velox", 16, 6671, 1057, 0},
      {"duskel", 6, 4150, 1057, 0}, {"hoppo", 13, 3598, 609, 0},
  };
  for (const IntroCase& c : cases) {
    SCOPED_TRACE(c.Stage);
    WalkIntoTheIntro(c);
  }
}

// In the rematch room the storm boss does not walk the hero in: a hero walking there when he
// comes stops at once, as in the other intros.
TEST(BossIntros, InTheRematchRoomTheStormBossStopsAWalkingHeroAtOnce) {
  test::StagePlay p;
  p.EnterPlaying("morbek4", 0);
  TGame& g = p.g();
  TVoltaro& h = p.hero();
  g.FEnemies->Clear();
  p.Stand(100);
  p.rig.Key(VK_RIGHT, true);
  p.Pass(10);
  ASSERT_EQ(h.FState, hsWalk);
  g.SpawnObject("nimboman,10,0");
  p.Pass();
  ASSERT_EQ(h.FControl, 0);
  const int x = h.FX;
  for (int t = 0; t < 60; ++t) {
    ASSERT_EQ(h.FState, hsStand) << "tick " << t;
    ASSERT_EQ(h.FX, x) << "tick " << t;
    p.Pass();
  }
  p.rig.Key(VK_RIGHT, false);
}

// Every room whose boss or rival takes the hero's control as it comes: entered from its
// start and walked into, the hero killed on the tick the intro has taken his control. Whatever the intro
// then does with him (walks him, stands him, gives his control back), the death's fade-out
// and the restart at the checkpoint follow.
TEST(BossIntros, AHeroWhoDiesAsTheIntroTakesHisControlIsRestartedAtTheCheckpoint) {
  const struct {
    const char* Stage;
    int Room;
  } rooms[] = {
      {"kablo", 14},  {"nimbo", 11},   {"scrapo", 15},  {"rendo", 9},    {"glacio", 11}, {"velox", 16},
      {"duskel", 6},  {"hoppo", 13},   {"duskel", 9},   {"morbek1", 6},  {"morbek1", 9}, {"morbek2", 6},
      {"morbek2", 8}, {"morbek3", 13}, {"morbek4", 11}, {"morbek4", 12}, {"morbek4", 2}, {"morbek4", 9},
  };
  for (const auto& r : rooms) {
    SCOPED_TRACE(std::string(r.Stage) + " " + std::to_string(r.Room));
    test::StagePlay p;
    TGame& g = p.g();
    p.EnterPlaying(r.Stage, r.Room);
    TVoltaro& h = p.hero();
    int t = 0;
    p.rig.Key(VK_RIGHT, true);  // on into the room, where some bosses wait for him
    while (!(h.FReady == 1 && h.FControl == 0) && t < 2000) p.Pass(), ++t;
    p.rig.Key(VK_RIGHT, false);
    ASSERT_LT(t, 2000) << "the intro takes his control once he has landed";
    const int checkpoint = g.FCheckpoint, lives = g.FLives;
    h.Die();
    int left = 600;
    while (h.FState != hsReady && left > 0) p.Pass(), --left;
    ASSERT_EQ(h.FState, hsReady) << "restarted; state " << int(h.FState) << " HP " << h.FHP;
    EXPECT_EQ(g.FSceneNo, checkpoint);
    EXPECT_EQ(h.FHP, kHeroMaxHP);
    EXPECT_EQ(g.FLives, lives - 1);
  }
}

}  // namespace
}  // namespace vqx
