// The weapon-get screen through the frame loop: its entry (the boss recorded, the demo room
// and its hero), the slides, the flash and the caption, the fade of the upper entries, the
// demonstration script of each of the eight weapons with its end, the leave and the next
// scene; without a weapon (a debug start) it skips the demonstration.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "compose/compose.h"
#include "engine/scenes.h"
#include "engine/sound.h"
#include "screens/weapon_get.h"
#include "stage/hero.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

struct WeaponGet {
  explicit WeaponGet(int boss, const std::string& config = "", const TGameParts* parts = nullptr)
      : rig(config, test::ContentDir(), parts) {
    rig.Pass();
    g().FLastBoss = boss;
    g().FStageKey = "kablo";
    g().FUpperLevel = 5;  // as a dark stage may leave it
    g().FNextScene = 5;
    rig.Pass();
  }
  TGame& g() { return rig.game(); }
  const TWeaponGetState& s() const { return WeaponGetState(); }
  TVoltaro& hero() { return *s().Hero; }
  // Passes until step `step` (at most `limit`); answers the passes run.
  int Until(int step, int limit = 3000) {
    int n = 0;
    while (s().Step != step && n < limit) rig.Pass(), ++n;
    EXPECT_EQ(s().Step, step);
    return n;
  }
  test::GameRig rig;
};

TEST(WeaponGet, EntryRecordsTheBossAndSetsUpTheDemoRoomWithItsHero) {
  WeaponGet w(7);
  TGame& g = w.g();
  EXPECT_EQ(g.FScene, 5);
  EXPECT_TRUE(g.FBossSet.test(7));
  EXPECT_EQ(g.FStageKey, "demo");
  EXPECT_EQ(g.FStage, g.FStages->Find("demo"));
  ASSERT_NE(w.s().Hero, nullptr);
  EXPECT_EQ(g.FVoltaro.Get(), w.s().Hero.get());
  EXPECT_EQ(w.hero().FState, hsStand);
  EXPECT_EQ(w.hero().FX, 32);
  EXPECT_EQ(w.hero().FY, 161) << "the start point's Y + 1";
  EXPECT_EQ(w.hero().FControl, 0);
  EXPECT_EQ(g.FUpperLevel, 16) << "whatever the scene before left";
  EXPECT_EQ(g.FPCState, 2);
  ASSERT_TRUE(g.FHeroAttacks && g.FEffects && g.FEnemies && g.FEnemyAttacks);
  EXPECT_EQ(w.s().Name, u"ＨＡＺＡＲＯ；　　　　ＷＲＡＰ");
  EXPECT_EQ(w.s().Step, 1) << "step 0 ran on the entering tick";
}

TEST(WeaponGet, TheSlidesTheFlashTheCaptionAndTheFadeOfTheUpperEntries) {
  WeaponGet w(7);
  TGame& g = w.g();
  // The backdrop: 256 down to -2 in 43 moves of 6, then the pose sheet is taken.
  EXPECT_EQ(w.Until(2), 44);
  EXPECT_EQ(w.s().BackX, -2);
  EXPECT_NE(w.s().Pose, nullptr);
  EXPECT_EQ(w.s().PoseSrcX, 632);
  // The pose: -158 up to 100 in 43 moves; then the flash and "start".
  EXPECT_EQ(w.Until(3), 44);
  EXPECT_EQ(w.s().PoseX, 100);
  EXPECT_EQ(g.FSE->FChannelKeys[2], "start");
  EXPECT_GT(g.FFlash, 0);
  // 33 ticks after the flash: the caption, and the pose of the boss (cell 2, 1).
  EXPECT_EQ(w.Until(4), 33);
  EXPECT_EQ(w.s().Caption, 1);
  EXPECT_EQ(w.s().PoseSrcX, 2 * 158);
  EXPECT_EQ(w.s().PoseSrcY, 143);
  // The name's second line ("　　　　ＷＲＡＰ") 10 px under its first, at x 48 after four
  // spaces; the caption at (16, 54).
  auto inked = [&](int x0, int y0, int w0, int h0) {
    for (int y = y0; y < y0 + h0; ++y)
      for (int x = x0; x < x0 + w0; ++x)
        if (g.FFrameBuffer[static_cast<size_t>(y * 256 + x)] == 48) return true;
    return false;
  };
  EXPECT_TRUE(inked(16, 54, 64, 8));
  EXPECT_TRUE(inked(16, 70, 48, 8));
  EXPECT_TRUE(inked(48, 80, 32, 8));
  EXPECT_FALSE(inked(16, 80, 32, 8));
  // 60 ticks; the upper entries fade 16 to 0 with the counter waiting; 60 more.
  w.rig.Passes(60);
  EXPECT_EQ(g.FUpperLevel, 16);
  w.rig.Pass();
  EXPECT_EQ(g.FUpperLevel, 15);
  w.rig.Passes(15);
  EXPECT_EQ(g.FUpperLevel, 0);
  EXPECT_EQ(w.s().Counter, 60);
  EXPECT_EQ(w.s().Demo, 0);
  EXPECT_EQ(w.Until(5), 60) << "the counter runs on from 60 past 119";
  EXPECT_EQ(w.s().Demo, 1);
  EXPECT_EQ(w.hero().FWeapon, 7);
}

// Per weapon: the ticks of step 5 on which the weapon's energy was spent, and the tick the
// screen went on to step 6.
struct Demo {
  std::vector<int> spent;
  int end = 0;
  int attacks = 0;  // hero attacks seen at once, at most
};
Demo RunDemo(int boss) {
  WeaponGet w(boss);
  w.Until(5);
  const int weapon = w.s().Weapon;
  Demo d;
  int energy = w.hero().FEnergy[static_cast<size_t>(weapon)];
  for (int t = 1; t <= 1500 && w.s().Step == 5; ++t) {
    w.rig.Pass();
    const int e = w.hero().FEnergy[static_cast<size_t>(weapon)];
    if (e < energy) d.spent.push_back(t);
    energy = e;
    d.attacks = std::max(d.attacks, w.g().FHeroAttacks->Count());
    d.end = t;
  }
  EXPECT_EQ(w.s().Step, 6);
  EXPECT_TRUE(w.g().FHeroAttacks->IsEmpty());
  return d;
}

TEST(WeaponGet, EachWeaponsDemonstrationFiresOnItsTicksAndEndsOnceItsAttacksAreGone) {
  struct Case {
    int boss, weapon;
    std::vector<int> spent;  // the fire calls that cost energy
  };
  // A jump at 90 (speed -20) is at its top on tick 110, at speed -5 on tick 105; the
  // coils fire when the 15-tick pose set at 30 and 270 is down to 5.
  const Case cases[] = {
      {1, 1, {30, 110, 180}},  // cracker: straight, at the top, up
      {3, 2, {30, 110, 180}},  // strike
      {5, 3, {30, 180}},       // shield: raised twice (the throws are free)
      {6, 4, {30, 150}},       // wheel: fired twice (the launches are free)
      {2, 5, {30, 105, 180}},  // claw: standing, rising at -5, standing
      {8, 6, {30}},            // noise (the charged shot is free)
      {7, 7, {30, 120, 180}},  // bubble bomb: forward, forward fast after the walk, the mine
      {0, 8, {40, 280}},       // coils: a pair, a charged pair
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("weapon " + std::to_string(c.weapon));
    ASSERT_EQ(WeaponOfBoss(c.boss), c.weapon);
    const Demo d = RunDemo(c.boss);
    EXPECT_EQ(d.spent, c.spent);
    EXPECT_GE(d.end, WeaponGetScriptEnd(c.weapon));
    EXPECT_GT(d.attacks, 0);
  }
}

TEST(WeaponGet, TheNoiseComesBackChargesTheHeroAndTheChargedShotFollows) {
  WeaponGet w(8);
  w.Until(5);
  TVoltaro& hero = w.hero();
  int charged = 0, looping = 0;
  for (int t = 1; t < 240; ++t) {
    w.rig.Pass();
    if (hero.FCharge >= 30 && !charged) charged = t;
    if (w.g().FSE->FChannelKeys[0] == "charge_loop" && !looping) looping = t;
  }
  ASSERT_GT(charged, 30) << "caught on its way back";
  // Caught at 30 and counted on in the same tick, the charge reaches 90 59 ticks later.
  EXPECT_EQ(looping, charged + 59);
  w.rig.Pass();  // 240
  EXPECT_EQ(hero.FCharge, 0);
  EXPECT_EQ(w.g().FHeroAttacks->Count(), 1);
}

TEST(WeaponGet, TheBubbleBombDemonstrationWalksTheHeroThirtyTicks) {
  WeaponGet w(7);
  w.Until(5);
  TVoltaro& hero = w.hero();
  w.rig.Passes(89);
  const double x = hero.FExactX;
  w.rig.Pass();  // 90: he walks
  EXPECT_EQ(hero.FState, hsWalk);
  w.rig.Passes(29);
  // 30 steps: the slow first ones of the walk, then 1.4 px a tick.
  EXPECT_GT(hero.FExactX - x, 20);
  EXPECT_LT(hero.FExactX - x, 30 * 1.4 + 1e-9);
  w.rig.Pass();  // 120: he stands and fires
  EXPECT_EQ(hero.FState, hsStand);
}

// The game's parts with the two scenes that follow the weapon get (the continue screen and the
// laboratory) entered and run as scenes that do nothing, so that what the weapon get's leave
// leaves shows after the change.
const TGameParts* QuietNextScenes() {
  static const TGameParts parts = [] {
    TGameParts p = GameParts();
    for (uint8_t scene : {kSceneGameOver, kSceneLaboratory}) {
      p.Scenes[scene].enter = [](TGame&) {};
      p.Scenes[scene].run = [](TGame&) {};
      p.Scenes[scene].leave = [](TGame&) {};
    }
    return p;
  }();
  return &parts;
}

TEST(WeaponGet, AKeyOrThreeSecondsLeadOnToTheContinueScreenOrAfterTheEighthToTheLaboratory) {
  struct Case {
    bool allEight;
    bool key;
    int scene;
  };
  for (const Case& c : {Case{false, false, 4}, Case{false, true, 4}, Case{true, false, 7}}) {
    SCOPED_TRACE(std::to_string(c.scene) + (c.key ? " by key" : ""));
    WeaponGet w(1, "", QuietNextScenes());
    TGame& g = w.g();
    if (c.allEight)
      for (int b : {0, 2, 3, 5, 6, 7, 8}) g.FBossSet.set(static_cast<size_t>(b));
    w.Until(6);
    g.FFromGameOver = 1;
    int counted = 0;
    if (c.key) {
      w.rig.Passes(10);
      w.rig.Key('Q', true);
      w.rig.Pass();
      w.rig.Key('Q', false);
      counted = 11;
    } else {
      while (g.FFadeState != 1 && counted < 400) w.rig.Pass(), ++counted;
      EXPECT_EQ(counted, 180);
    }
    EXPECT_EQ(g.FFadeState, 1);
    for (int i = 0; i < 40 && g.FNextScene == 10; ++i) w.rig.Pass();
    EXPECT_EQ(g.FNextScene, c.scene);
    EXPECT_EQ(g.FSkipTicks, 60);
    EXPECT_EQ(g.FFromGameOver, c.allEight ? 1 : 0);
    // The leave: no hero, no lists, the camera reset, the stage key back, full brightness.
    g.FUpperLevel = 3;
    for (int i = 0; i < 100 && g.FScene == 5; ++i) w.rig.Pass();
    EXPECT_EQ(g.FScene, c.scene);
    EXPECT_EQ(g.FVoltaro.Get(), nullptr);
    EXPECT_EQ(w.s().Hero, nullptr);
    EXPECT_FALSE(g.FHeroAttacks);
    EXPECT_EQ(g.FStageKey, "kablo");
    EXPECT_EQ(g.FUpperLevel, 16);
    EXPECT_EQ(g.FCamera->X, 0);
  }
}

TEST(WeaponGet, ADebugStartWithoutAWeaponShowsNoWeaponAndSkipsTheDemonstration) {
  test::GameRig rig("[Debug]\r\nGoWeapon=1\r\n");
  rig.Pass();
  TGame& g = rig.game();
  ASSERT_EQ(g.FScene, 5);
  EXPECT_EQ(g.FLastBoss, -1);
  EXPECT_TRUE(g.FBossSet.none());
  EXPECT_EQ(WeaponGetState().Name, u"ＮＯ　ＷＥＡＰＯＮ");
  int n = 0;
  while (WeaponGetState().Step != 6 && n < 2000) rig.Pass(), ++n;
  ASSERT_EQ(WeaponGetState().Step, 6);
  EXPECT_EQ(WeaponGetState().Weapon, 0);
  for (int i = 0; i < 400 && g.FScene == 5; ++i) rig.Pass();
  EXPECT_EQ(g.FScene, 4);
}

}  // namespace
}  // namespace vqx
