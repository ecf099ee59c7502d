// The frame loop: pacing, the speed divider, skipped ticks, the inactive window, the shake,
// the reset key, the scene machine and start-up from config.ini.
#include <gtest/gtest.h>

#include "engine/game.h"
#include "engine/mainwindow.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

using test::GameRig;

// The scene changes among the driver's events.
std::vector<std::string> SceneEvents(const std::vector<std::string>& lines) {
  std::vector<std::string> r;
  for (const std::string& l : lines)
    if (l.find("\tscene ") != std::string::npos) r.push_back(l);
  return r;
}

TEST(Pacing, SleepsYieldsOrRunsByTheTwoThresholds) {
  GameRig rig;
  auto& clock = rig.host->clock;
  TMainWindow& w = *rig.window;
  struct Step { double sinceLast; bool runs; int sleep; };
  // Each step sets the clock to PaceLast + sinceLast and calls the idle handler.
  const Step steps[] = {
      {0.0, false, 16}, {0.0055, false, 11}, {0.0156, false, 1}, {0.01566666667, false, 0},
      {0.0166, false, 0}, {0.01666666667 + 1e-9, true, -1}, {0.02, true, -1},
  };
  for (const Step& s : steps) {
    w.PaceLast = 100.0;
    clock.now = 100.0 + s.sinceLast;
    clock.sleeps.clear();
    const uint32_t before = w.IdleFrameCount;
    w.OnIdle();
    SCOPED_TRACE(s.sinceLast);
    EXPECT_EQ(w.IdleFrameCount - before, s.runs ? 1u : 0u);
    if (s.runs) {
      EXPECT_TRUE(clock.sleeps.empty());
    } else {
      ASSERT_EQ(clock.sleeps.size(), 1u);
      EXPECT_EQ(static_cast<int>(clock.sleeps[0]), s.sleep);
    }
  }
}

TEST(Pacing, ScheduleAdvancesByAFrameAndDropsAfterAStall) {
  GameRig rig;
  TMainWindow& w = *rig.window;
  auto& clock = rig.host->clock;
  w.PaceLast = 10.0;
  clock.now = 10.02;
  w.OnIdle();
  EXPECT_DOUBLE_EQ(w.PaceLast, 10.0 + kFrameSeconds);  // 0.0033 behind: kept
  clock.now = 11.0;
  w.OnIdle();
  EXPECT_DOUBLE_EQ(w.PaceLast, 11.0);  // a stall: dropped, not caught up
}

TEST(Pacing, ShiftBypassesThePacingOnlyWithShiftSkip) {
  for (bool skip : {false, true}) {
    GameRig rig(skip ? "[Debug]\nShiftSkip=1\n" : "");
    TMainWindow& w = *rig.window;
    rig.Key(16, true);
    w.PaceLast = rig.host->clock.now = 50.0;
    const uint32_t before = w.IdleFrameCount;
    w.OnIdle();
    w.OnIdle();
    EXPECT_EQ(w.IdleFrameCount - before, skip ? 2u : 0u);
  }
}

TEST(FrameLoop, SpeedDividerRunsTicksOnEveryNthPass) {
  GameRig rig("[Debug]\nSpeed=3\n");
  std::vector<uint32_t> tickPasses;
  for (int pass = 0; pass < 10; ++pass) {
    const uint32_t before = rig.game().FTick;
    rig.Pass();
    if (rig.game().FTick != before) tickPasses.push_back(static_cast<uint32_t>(pass));
  }
  EXPECT_EQ(tickPasses, (std::vector<uint32_t>{0, 3, 6, 9}));
}

TEST(FrameLoop, NegativeSpeedStopsTicksUntilASpeedKey) {
  GameRig rig("[Debug]\nSpeed=-1\n");
  rig.Passes(20);
  EXPECT_EQ(rig.game().FTick, 1u);  // only pass 0
  rig.Key(113, true);               // F2: every second pass
  rig.Passes(4);                    // passes 20-23
  EXPECT_EQ(rig.game().FTick, 3u);
  EXPECT_EQ(rig.window->SpeedDivider, 2u);
  rig.Key(113, false);
  rig.Key(112, true);  // F1 wins over F4 when both are held
  rig.Key(115, true);
  rig.Passes(3);
  EXPECT_EQ(rig.window->SpeedDivider, 1u);
  EXPECT_EQ(rig.game().FTick, 6u);
}

TEST(FrameLoop, InactiveWindowCopiesThePictureAndCountsSkippedTicksButRunsNoTick) {
  GameRig rig;
  rig.Passes(2);
  rig.game().SkipTicks(3);
  rig.host->video.active = false;
  const int presents = rig.host->video.presents;
  rig.Passes(5);
  EXPECT_EQ(rig.game().FTick, 2u);
  EXPECT_EQ(rig.game().FSkipTicks, 0);
  EXPECT_EQ(rig.host->video.presents - presents, 5);
  rig.host->video.active = true;
  rig.Pass();
  EXPECT_EQ(rig.game().FTick, 3u);
}

TEST(FrameLoop, ShakeOffsetsFollowThePassCount) {
  GameRig rig("[Window]\nSize=2\n");
  rig.Pass();  // the opening stops any shake as it is entered
  rig.game().StartShake(6, 3, 0);
  std::vector<int> dys;
  for (int i = 0; i < 7; ++i) {
    rig.Pass();
    dys.push_back(rig.host->video.lastDy);
    EXPECT_EQ(rig.host->video.lastDx, 0);
  }
  // Counts 6, 5, 4, 3, 2, 1: mod 4 of 2 or 3 goes up; scaled by the window size.
  EXPECT_EQ(dys, (std::vector<int>{-6, 6, 6, -6, -6, 6, 0}));
  rig.game().StartShake(2, 1, 1);
  rig.game().SkipTicks(5);  // a shake counts passes, also skipped ones
  rig.Pass();
  EXPECT_EQ(rig.host->video.lastDx, -2);
  rig.Pass();
  EXPECT_EQ(rig.host->video.lastDx, 2);
  EXPECT_EQ(rig.game().FShakeCount, 0);
}

// What the driver switches off: events kept in memory (its --log file still gets each one)
// and the copy of the picture into the window (presents are still counted and placed).
TEST(HeadlessPlatform, EventsAndWindowCopiesAreKeptOnlyWhenAsked) {
  GameRig rig;
  test::TempDir dir;
  rig.host->log.keepLines = false;
  rig.host->log.lines.clear();
  rig.host->video.keepPicture = false;
  const std::vector<uint8_t> window = rig.host->video.window;
  rig.Pass();  // enters the start scene: an event
  EXPECT_TRUE(rig.host->log.lines.empty());
  EXPECT_EQ(rig.host->video.window, window);
  EXPECT_EQ(rig.host->video.presents, 1);
  rig.host->log.openFile(dir.file("log"));
  rig.game().StartShake(1, 2, 1);
  rig.Pass();
  rig.host->log.event("probe");
  EXPECT_TRUE(rig.host->log.lines.empty());
  EXPECT_EQ(test::ReadLines(dir.file("log")).back(), "1\tprobe");
  EXPECT_EQ(rig.host->video.lastDx, 2);
  EXPECT_EQ(rig.host->video.window, window);
  rig.host->video.keepPicture = true;
  rig.host->log.keepLines = true;
  rig.Pass();
  EXPECT_EQ(rig.host->video.window, rig.game().FRGBBuffer);
  rig.host->log.event("kept");
  EXPECT_EQ(rig.host->log.lines, (std::vector<std::string>{"2\tkept"}));
}

TEST(SceneMachine, StartSceneIsEnteredOnTheFirstTickWithoutALeave) {
  GameRig rig("[Debug]\nGoSelect=1\n");
  EXPECT_EQ(rig.game().FScene, kNoScene);
  EXPECT_EQ(rig.game().FNextScene, 1);
  rig.host->log.lines.clear();
  rig.Pass();
  EXPECT_EQ(rig.game().FScene, 1);
  EXPECT_EQ(rig.game().FNextScene, kNoScene);
  EXPECT_EQ(SceneEvents(rig.host->log.lines), (std::vector<std::string>{"0\tscene enter\t1"}));
}

TEST(SceneMachine, LastRequestWinsAndIsServedAtTheNextTick) {
  GameRig rig;
  rig.Pass();
  rig.game().FNextScene = 3;
  rig.game().FNextScene = 4;
  EXPECT_EQ(rig.game().FScene, 0);
  rig.host->log.lines.clear();
  rig.Pass();
  EXPECT_EQ(rig.game().FScene, 4);
  EXPECT_EQ(SceneEvents(rig.host->log.lines),
            (std::vector<std::string>{"1\tscene leave\t0", "1\tscene enter\t4"}));
  rig.game().FNextScene = 4;  // a request of the current scene leaves and enters it again
  rig.host->log.lines.clear();
  rig.Pass();
  EXPECT_EQ(SceneEvents(rig.host->log.lines),
            (std::vector<std::string>{"2\tscene leave\t4", "2\tscene enter\t4"}));
}

TEST(ResetKey, ResetsProgressRequestsTheTitleAndSkips30Ticks) {
  GameRig rig("[Debug]\nGoSelect=1\nStartLife=7\nShortcut=1\n[Boss]\nHoppoMan=1\n[Item]\nSS=1\n"
              "[Damage]\nVoltaroATK=50\n[Key]\nAttack=90\n");
  TGame& g = rig.game();
  EXPECT_EQ(g.FStageKey, "morbek4");
  EXPECT_EQ(g.FLives, 7);
  EXPECT_TRUE(g.FBossSet.test(0));
  EXPECT_EQ(g.FScarloMet1, 1);  // the shield means both meetings took place
  EXPECT_EQ(g.FScarloMet2, 1);
  rig.Passes(3);
  g.FLastBoss = 5;
  rig.Key(82, true);
  rig.Pass();  // tick 4 resets
  rig.Key(82, false);
  EXPECT_EQ(g.FSkipTicks, 30);
  EXPECT_EQ(g.FNextScene, 0);
  EXPECT_EQ(g.FLives, 2);
  EXPECT_TRUE(g.FBossSet.none());
  EXPECT_TRUE(g.FItemSet.none());
  EXPECT_EQ(g.FScarloMet1, 0);
  EXPECT_EQ(g.FLastBoss, -1);
  EXPECT_EQ(g.FStageKey, "");
  EXPECT_EQ(g.FTick, 0u);
  EXPECT_EQ(g.FFadeState, 0);  // a fade-in starts
  EXPECT_EQ(g.FUpperLevel, 16);
  // The configured damage, keys and debug switches survive.
  EXPECT_EQ(g.FHeroDamage, 50);
  EXPECT_EQ(g.FAttackKey, 90);
  EXPECT_EQ(g.FShortcut, 1);
  rig.Passes(30);
  EXPECT_EQ(g.FTick, 0u);
  EXPECT_EQ(g.FScene, 1);
  rig.Pass();
  EXPECT_EQ(g.FTick, 1u);
  EXPECT_EQ(g.FScene, 0);
}

TEST(ResetKey, EveryTickWhileHeldResetsAgain) {
  GameRig rig;
  rig.Key(82, true);
  rig.Pass();
  EXPECT_EQ(rig.game().FSkipTicks, 30);
  rig.Passes(30);
  rig.Pass();  // the next tick resets once more
  EXPECT_EQ(rig.game().FSkipTicks, 30);
}

TEST(Startup, ConfiguredProgressAndTanks) {
  GameRig rig("[Boss]\nGlacioMan=1\nScrapoMan=1\nDuskelMan=1\n[Item]\nA=1\nESC=1\n[Event]\nNimboScarlo=1\n"
              "[Debug]\nFullCan=1\nStartLife=0\n[Damage]\nEnemyATK=9\n");
  TGame& g = rig.game();
  EXPECT_EQ(g.FBossSet.to_ulong(), (1ul << 1) | (1ul << 5) | (1ul << 8));
  EXPECT_EQ(g.FItemSet.to_ulong(), (1ul << 1) | (1ul << 7));
  EXPECT_EQ(g.FScarloMet1, 1);
  EXPECT_EQ(g.FScarloMet2, 0);
  EXPECT_EQ(g.FEnergyTanks, 4);
  EXPECT_EQ(g.FWeaponTanks, 4);
  EXPECT_EQ(g.FSuperTanks, 1);
  EXPECT_EQ(g.FLives, 0);
  EXPECT_EQ(g.FEnemyDamage, 0);
  EXPECT_EQ(rig.host->video.caption(), "Voltaro-QX");
  EXPECT_EQ(rig.host->video.width, 256);
  EXPECT_EQ(rig.host->video.height, 224);
}

TEST(Keys, SameKeyOnBothSlotsReadsDifferentlyOnTheEdges) {
  GameRig rig("[Key]\nAttack=90\nJump=90\n");
  TGame& g = rig.game();
  rig.Pass();
  rig.Key(90, true);
  rig.Pass();
  EXPECT_EQ(g.FKeys[0], kKeyWentDown);
  EXPECT_EQ(g.FKeys[1], kKeyHeld);
  EXPECT_TRUE(g.KeyPressed(0));
  EXPECT_TRUE(g.KeyDown(1));
  EXPECT_FALSE(g.KeyPressed(1));
  rig.Key(90, false);
  rig.Pass();
  EXPECT_EQ(g.FKeys[0], kKeyWentUp);
  EXPECT_EQ(g.FKeys[1], kKeyUp);
  EXPECT_TRUE(g.KeyReleased(0));
  EXPECT_TRUE(g.KeyIdle(1));
  EXPECT_EQ(g.FKeys[53], kKeyUp);  // Print Screen idle
  EXPECT_EQ(g.FKeys[9], 0);        // never written
  EXPECT_FALSE(g.KeyUp(300));
}

}  // namespace
}  // namespace vqx
