// Stage play through the real tick: entry and its fade-in, the restart after a death, the
// debug restart, the refill pause, the frozen world and its still frame, the warp, the big
// background object, the stage hooks and the scene's leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/object.h"
#include "engine/stagedata.h"
#include "stage/hero.h"
#include "stage/stage_scene.h"
#include "stage/stage_table.h"
#include "tests/stage_play.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

using test::GameRig;

struct StagePlay : test::StagePlay {
  void EnterPlaying(const std::string& key, int section) {
    test::StagePlay::EnterPlaying(key, section);
    ASSERT_EQ(g().FFadeState, 2);
  }
  // Until the hero has landed from his teleport.
  void Land() {
    for (int i = 0; i < 400 && !hero().FReady; ++i) rig.Pass();
    ASSERT_EQ(hero().FReady, 1);
  }
  // The picture of the map layers alone at this moment.
  std::vector<uint8_t> MapOnly() {
    const std::vector<uint8_t> saved = g().FFrameBuffer;
    g().DrawStageBack(kClampCamera);
    g().DrawStageFront(kClampCamera);
    std::vector<uint8_t> map = g().FFrameBuffer;
    g().FFrameBuffer = saved;
    return map;
  }
  std::vector<uint8_t> BackOnly() {
    const std::vector<uint8_t> saved = g().FFrameBuffer;
    g().DrawStageBack(kClampCamera);
    std::vector<uint8_t> back = g().FFrameBuffer;
    g().FFrameBuffer = saved;
    return back;
  }
};

// ---- Entry ----

TEST(StageScene, EntryFadesInDrawingOnlyTheMap) {
  StagePlay p;
  p.Enter("morbek4", 0);
  TGame& g = p.g();
  EXPECT_EQ(g.FScene, 2);
  EXPECT_EQ(g.FStage, g.FStages->Find("morbek4"));
  EXPECT_EQ(g.FTileBitmap, g.FBitmaps->Find("stg_morbek4"));
  EXPECT_EQ(g.FStageBoss, 4);
  EXPECT_EQ(g.FCheckpoint, 0);
  EXPECT_EQ(p.Events("bgm start"), 1);
  // The hero READY above the start point (2, 10): X 32, landing at 160, Y 0 - 31.
  EXPECT_EQ(p.hero().FState, hsReady);
  EXPECT_EQ(p.hero().FX, 32);
  EXPECT_EQ(p.hero().FLandY, 160);
  EXPECT_EQ(p.hero().FY, -31);
  EXPECT_EQ(p.cam().X, 0);  // centred on x - 112, clamped by the map pass
  // 16 ticks of fade-in (the entry tick the first): the map layers alone, nothing acts.
  for (int t = 1; t <= 16; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(g.FFadeLevel, t);
    EXPECT_EQ(g.FFrameBuffer, p.MapOnly());
    EXPECT_EQ(p.hero().FCounter, 0);
    if (t < 16) {
      EXPECT_EQ(g.FFadeState, 0);
      p.Pass();
    }
  }
  EXPECT_EQ(g.FFadeState, 2);
  p.Pass();
  EXPECT_EQ(p.hero().FCounter, 1);         // the hero acts
  EXPECT_NE(g.FFrameBuffer, p.MapOnly());  // and is drawn, with the status display
}

TEST(StageScene, StageBossesByKey) {
  StagePlay p;
  const std::pair<const char*, int> bosses[] = {
      {"kablo", 7}, {"nimbo", 3}, {"scrapo", 5},  {"glacio", 1},  {"velox", 6},   {"duskel", 8},
      {"hoppo", 0}, {"rendo", 2}, {"morbek1", 4}, {"morbek2", 4}, {"morbek3", 4}, {"morbek4", 4},
  };
  for (const auto& [key, boss] : bosses) {
    p.Enter(key, 0);
    EXPECT_EQ(p.g().FStageBoss, boss) << key;
  }
  EXPECT_EQ(StageBossOf(StageInfoOf("demo"), 7), 7);
  EXPECT_EQ(StageBossOf(StageInfoOf("labo"), -100), -100);
  EXPECT_EQ(StageBossOf(StageInfoOf("Kablo"), -100), -100);  // keys compare exactly
}

// The entry's weather reset counts although the scene machine makes the stage scene current
// only after its enter routine: the darkness of duskel and the storm of nimbo do not carry
// over into the next stage.
TEST(StageScene, EntryResetsTheWeatherOfTheStageBefore) {
  StagePlay p;
  TGame& g = p.g();
  p.EnterPlaying("duskel", 0);
  EXPECT_EQ(g.FUpperLevel, 7);
  g.FNextScene = 1;
  p.Pass();
  p.Enter("glacio", 0);
  EXPECT_EQ(g.FUpperLevel, 16);
  p.EnterPlaying("nimbo", 0);
  g.SetWeather(kWeatherStorm);
  g.FNextScene = 1;
  p.Pass();
  p.Enter("morbek4", 0);
  EXPECT_EQ(g.FWeather, 0);
}

TEST(StageScene, DriverEntersAStageSection) {
  test::TempDir out;
  const test::RunResult r = test::RunDriver("--dir " + test::ShellQuote(test::ContentDir()) +
                                            " --passes 3 --stage glacio,1 --state " + test::ShellQuote(out.file("s")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> lines = test::ReadLines(out.file("s"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(test::JsonInt(lines[0], "FScene"), 2);
  EXPECT_EQ(test::JsonRaw(lines[0], "FStageKey"), "\"glacio\"");
  EXPECT_EQ(test::JsonInt(lines[0], "FSceneNo"), 1);
  EXPECT_EQ(test::JsonInt(lines[0], "FCheckpoint"), 0);
  EXPECT_EQ(test::JsonInt(lines[0], "FWarpScene"), -1);
  EXPECT_EQ(test::JsonInt(lines[0], "HeroX"), 18 * 16);
  EXPECT_EQ(test::JsonInt(lines[0], "HeroY"), -31);
  EXPECT_EQ(test::JsonInt(lines[0], "HeroHP"), kHeroMaxHP);
  EXPECT_EQ(test::JsonInt(lines[0], "HeroState"), hsReady);
  EXPECT_EQ(test::JsonInt(lines[0], "Enemies"), 0);
  const test::RunResult bad =
      test::RunDriver("--dir " + test::ShellQuote(test::ContentDir()) + " --passes 1 --stage nowhere,0");
  EXPECT_EQ(bad.exitCode, 3);
  EXPECT_NE(bad.err.find("ＳＴＧキー「nowhere」が見つかりません"), std::string::npos) << bad.err;
  EXPECT_EQ(test::RunDriver("--stage glacio").exitCode, 2);
}

// ---- Death and restart ----

// Into the pit of the test room: the hero dies, the picture fades out, and the restart tick
// reloads the checkpoint section without drawing; the stage then fades in again.
TEST(StageScene, PitDeathRestartsAtTheCheckpoint) {
  StagePlay p;
  p.Enter("morbek4", 0);
  TGame& g = p.g();
  p.Land();
  const int lives = g.FLives;
  p.rig.Key(VK_LEFT, true);
  for (int i = 0; i < 300 && p.hero().FState != hsDead; ++i) p.Pass();
  p.rig.Key(VK_LEFT, false);
  ASSERT_EQ(p.hero().FState, hsDead);
  EXPECT_EQ(g.FLives, lives - 1);
  int ticks = 0;
  while (g.FRestart == 0 && ticks < 400) {
    p.Pass();
    ++ticks;
  }
  ASSERT_EQ(g.FRestart, 1);
  EXPECT_EQ(g.FFadeLevel, 0);
  const std::vector<uint8_t> before = g.FFrameBuffer;
  p.Pass();  // the restart tick
  EXPECT_EQ(g.FFrameBuffer, before);
  EXPECT_EQ(g.FRestart, 0);
  EXPECT_EQ(g.FSceneNo, 0);
  EXPECT_EQ(g.FFadeState, 0);
  EXPECT_EQ(g.FFadeLevel, 1);
  EXPECT_EQ(p.hero().FState, hsReady);
  EXPECT_EQ(p.hero().FX, 32);
  EXPECT_EQ(p.hero().FY, -31);
  EXPECT_EQ(p.hero().FHP, kHeroMaxHP);
  EXPECT_EQ(g.FLives, lives - 1);
  p.Pass(15);
  EXPECT_EQ(g.FFadeLevel, 16);
  EXPECT_EQ(g.FFadeState, 2);
}

// A death behind the door (boss section 14) restarts in section 13, the section before it.
TEST(StageScene, DeathInTheBossSectionRestartsBeforeIt) {
  StagePlay p;
  p.Enter("morbek4", 14);
  TGame& g = p.g();
  EXPECT_EQ(g.FCheckpoint, 13);
  p.Land();
  p.hero().Die();
  for (int i = 0; i < 500 && g.FRestart == 0; ++i) p.Pass();
  ASSERT_EQ(g.FRestart, 1);
  p.Pass();
  EXPECT_EQ(g.FSceneNo, 13);
  EXPECT_EQ(g.FCheckpoint, 13);
  EXPECT_EQ(p.hero().FX, 34 * 16);
  EXPECT_EQ(p.hero().FLandY, 160);
  EXPECT_EQ(p.hero().FState, hsReady);
}

TEST(StageScene, DebugRestartWithEsc) {
  StagePlay p;
  p.EnterPlaying("glacio", 0);
  TGame& g = p.g();
  p.Stand(100);
  // Off without [Debug] Shortcut.
  p.Tap(VK_ESCAPE);
  EXPECT_EQ(g.FRestart, 0);
  EXPECT_EQ(g.FFadeState, 2);
  EXPECT_EQ(p.hero().FState, hsStand);
  g.FShortcut = 1;
  // Not for a dead hero.
  p.hero().FHP = 0;
  p.Tap(VK_ESCAPE);
  EXPECT_EQ(g.FFadeState, 2);
  p.hero().FHP = kHeroMaxHP;
  // The restart is served in the same tick; a warp asked for before it is dropped.
  p.g().FWarpScene = 2;
  p.Pass();
  ASSERT_EQ(g.FSceneNo, 2);  // glacio's continue section
  EXPECT_EQ(g.FCheckpoint, 2);
  p.Stand(100);
  g.FWorldFrozen = 1;
  g.FWarpScene = 1;
  p.Tap(VK_ESCAPE);
  EXPECT_EQ(g.FSceneNo, 2);
  EXPECT_EQ(g.FWarpScene, -1);
  EXPECT_EQ(g.FWorldFrozen, 0);
  EXPECT_EQ(g.FFadeState, 0);
  EXPECT_EQ(p.hero().FState, hsReady);
  p.Pass(3);
  EXPECT_EQ(g.FSceneNo, 2);
}

// While the menu's closing fade-out runs, Esc is not taken (the restart's fade-in would never
// let the closing fade end); at level 0 the stage fades in and the menu is gone.
TEST(StageScene, MenuClosingFadeIgnoresEscAndEndsInAFadeIn) {
  StagePlay p;
  p.EnterPlaying("glacio", 0);
  TGame& g = p.g();
  g.FShortcut = 1;
  p.Stand(100);
  TStageSceneState& s = StageScene();
  s.MenuBitmap = g.FBitmaps->Find("menu");
  g.FadeOut();
  g.FFadeLevel = 3;
  p.Tap(VK_ESCAPE);
  EXPECT_EQ(g.FRestart, 0);
  EXPECT_EQ(g.FSceneNo, 0);
  EXPECT_NE(s.MenuBitmap, nullptr);
  p.Pass(2);  // the fade-out reaches level 0
  EXPECT_EQ(g.FFadeLevel, 0);
  p.Pass();
  EXPECT_EQ(s.MenuBitmap, nullptr);
  EXPECT_EQ(g.FFadeState, 0);
  EXPECT_EQ(g.FFadeLevel, 1);
}

// ---- Refills ----

TEST(StageScene, HealthRefillPausesTheObjects) {
  StagePlay p;
  p.EnterPlaying("glacio", 0);
  TGame& g = p.g();
  p.Stand(100);
  p.Pass();
  TVoltaro& h = p.hero();
  h.FHP = 200;
  g.FRefillHP = 50;
  g.FObjectsRun = 0;
  g.FAnimate = 0;
  p.rig.Key(VK_RIGHT, true);
  int steps = 0;
  while (g.FRefillHP > 0 && steps < 40) {
    const int hp = h.FHP;
    p.Pass();
    ++steps;
    EXPECT_EQ(h.FHP - hp, g.FTick % 3 == 0 ? 10 : 0) << g.FTick;
    if (g.FRefillHP > 0) {
      EXPECT_EQ(h.FX, 100);  // the hero stands still: no action runs
      EXPECT_EQ(g.FObjectsRun, 0);
    }
  }
  EXPECT_EQ(h.FHP, 250);
  EXPECT_EQ(g.FObjectsRun, 1);
  EXPECT_EQ(g.FAnimate, 1);
  p.Pass(10);
  EXPECT_GT(h.FX, 100);  // walking again
  p.rig.Key(VK_RIGHT, false);

  // 100 points at 275: one step to 285, cut to 280.
  h.FHP = 275;
  g.FRefillHP = 100;
  g.FObjectsRun = 0;
  for (int i = 0; i < 3 && g.FRefillHP > 0; ++i) p.Pass();
  EXPECT_EQ(g.FRefillHP, 0);
  EXPECT_EQ(h.FHP, 280);
  EXPECT_EQ(g.FObjectsRun, 1);
}

TEST(StageScene, WeaponRefillCutsTheRefilledWeapon) {
  StagePlay p;
  p.EnterPlaying("glacio", 0);
  TGame& g = p.g();
  p.Stand(100);
  TVoltaro& h = p.hero();
  h.FEnergy[0] = 275;
  h.FEnergy[3] = 270;
  g.FRefillWeapon = 100;
  g.FRefillIndex = 3;
  g.FObjectsRun = 0;
  for (int i = 0; i < 3 && g.FRefillWeapon > 0; ++i) p.Pass();
  EXPECT_EQ(g.FRefillWeapon, 0);
  EXPECT_EQ(h.FEnergy[3], 280);
  EXPECT_EQ(h.FEnergy[0], 275);
  EXPECT_EQ(g.FRefillIndex, 0);
  EXPECT_EQ(g.FObjectsRun, 1);
}

// A hero killed during the pause gets no more health: he stays dead, and the pause ends.
TEST(StageScene, RefillEndsForADeadHero) {
  StagePlay p;
  p.EnterPlaying("glacio", 0);
  TGame& g = p.g();
  p.Stand(100);
  const int lives = g.FLives;
  g.FRefillHP = 200;
  g.FObjectsRun = 0;
  g.FAnimate = 0;
  p.hero().Die();
  p.Pass();
  EXPECT_EQ(g.FRefillHP, 0);
  EXPECT_EQ(g.FObjectsRun, 1);
  EXPECT_EQ(g.FAnimate, 1);
  p.Pass(30);
  EXPECT_EQ(p.hero().FHP, 0);
  EXPECT_EQ(p.hero().FState, hsDead);
  EXPECT_EQ(g.FLives, lives - 1);
}

// ---- Frozen world and still frame ----

TEST(StageScene, StillFrameAndFrozenWorld) {
  StagePlay p;
  p.EnterPlaying("glacio", 0);
  TGame& g = p.g();
  p.Stand(160);
  p.Pass();
  TStageSceneState& s = StageScene();
  // The capture holds the stage without the hero.
  g.FCaptureFrame = 1;
  p.Pass();
  EXPECT_EQ(g.FCaptureFrame, 0);
  const std::vector<uint8_t> back = p.BackOnly();
  EXPECT_TRUE(std::equal(s.StillFrame.begin(), s.StillFrame.end(), back.begin()));
  EXPECT_NE(g.FFrameBuffer, back);  // the hero is drawn over it
  // Frozen: the still frame is shown under the live hero; the map is not drawn anew.
  g.FWorldFrozen = 1;
  g.SetBackChip(3, 3, 200);
  g.FCaptureFrame = 1;
  p.Pass();
  EXPECT_EQ(g.FCaptureFrame, 1);  // the frozen tick ends early
  auto tile = [&](const std::vector<uint8_t>& f, int i) {
    return f[static_cast<size_t>((48 + i / 16) * 256 + 48 + i % 16)];
  };
  for (int i = 0; i < 256; ++i)
    ASSERT_EQ(tile(g.FFrameBuffer, i), s.StillFrame[static_cast<size_t>((48 + i / 16) * 256 + 48 + i % 16)]);
  g.FCaptureFrame = 0;
  g.FWorldFrozen = 0;
  p.Pass();
  const std::vector<uint8_t> now = p.BackOnly();
  for (int i = 0; i < 256; ++i) ASSERT_EQ(tile(g.FFrameBuffer, i), tile(now, i));
  bool changed = false;
  for (int i = 0; i < 256; ++i)
    changed |= tile(now, i) != s.StillFrame[static_cast<size_t>((48 + i / 16) * 256 + 48 + i % 16)];
  EXPECT_TRUE(changed);
}

// ---- Warp and background objects ----

TEST(StageScene, WarpKeepsTheHeroWhereHeIs) {
  StagePlay p;
  p.EnterPlaying("glacio", 0);
  TGame& g = p.g();
  p.Stand(300);  // already inside section 1's limits
  g.FWarpScene = 1;
  p.Pass();
  EXPECT_EQ(g.FSceneNo, 1);
  EXPECT_EQ(g.FWarpScene, -1);
  EXPECT_EQ(p.hero().FX, 300);
  EXPECT_EQ(p.hero().FState, hsStand);
}

// A big background object that switches the section from its own Action, in a section
// whose script frees it: it finishes its Action, and goes only on the next tick.
class SectionSwitcher : public TRealObj {
 public:
  explicit SectionSwitcher(TGame* g, int target) : TRealObj(g), target_(target) { ++alive; }
  ~SectionSwitcher() override { --alive; }
  void Action() override {
    ++acted;
    if (target_ >= 0) FGame->ChangeScene(target_, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
    aliveAfter = alive > 0 && FGame->FBackObject.get() != this;
    ++FCounter;
    FSpeedX = 9;
  }
  static inline int alive = 0, acted = 0;
  static inline bool aliveAfter = false;

 private:
  int target_;
};

TEST(StageScene, BackObjectFreedByItsOwnSectionChange) {
  StagePlay p;
  p.EnterPlaying("rendo", 1);
  TGame& g = p.g();
  SectionSwitcher::alive = SectionSwitcher::acted = 0;
  g.FBackObject = std::make_unique<SectionSwitcher>(&g, 2);
  p.Pass();
  EXPECT_EQ(SectionSwitcher::acted, 1);
  EXPECT_TRUE(SectionSwitcher::aliveAfter);
  EXPECT_EQ(g.FSceneNo, 2);
  EXPECT_EQ(g.FBackObject, nullptr);
  p.Pass();
  EXPECT_EQ(SectionSwitcher::alive, 0);
  EXPECT_EQ(SectionSwitcher::acted, 1);

  // Rendo 3 and 4 keep it and stop it; velox keeps it only in 13-15.
  g.FBackObject = std::make_unique<SectionSwitcher>(&g, -1);
  g.FWarpScene = 3;
  p.Pass();
  ASSERT_NE(g.FBackObject, nullptr);
  p.Pass();
  EXPECT_EQ(g.FBackObject->FCounter, 2);
  g.FWarpScene = 4;
  p.Pass();
  ASSERT_NE(g.FBackObject, nullptr);
  EXPECT_EQ(g.FBackObject->FCounter, 1);  // set back by the section change, then it acted once
  g.FWarpScene = 5;
  p.Pass(2);
  EXPECT_EQ(g.FBackObject, nullptr);
  EXPECT_EQ(SectionSwitcher::alive, 0);
  p.EnterPlaying("velox", 13);
  g.FBackObject = std::make_unique<SectionSwitcher>(&g, -1);
  g.FWarpScene = 15;
  p.Pass();
  EXPECT_NE(g.FBackObject, nullptr);
  g.FWarpScene = 2;
  p.Pass(2);
  EXPECT_EQ(g.FBackObject, nullptr);
  EXPECT_EQ(SectionSwitcher::alive, 0);
}

// ---- Stage hooks ----

TEST(StageScene, FrameHooksMoveCheckpointsAndLimits) {
  StagePlay p;
  TGame& g = p.g();
  // morbek3: checkpoint 7 becomes 6; 0 becomes 6 once the hero is past X 2048.
  p.EnterPlaying("morbek3", 0);
  p.Stand(100);
  g.FCheckpoint = 7;
  p.Pass();
  EXPECT_EQ(g.FCheckpoint, 6);
  g.FCheckpoint = 0;
  p.Pass();
  EXPECT_EQ(g.FCheckpoint, 0);
  p.Stand(2049, 100);  // above the exit's row
  p.Pass();
  EXPECT_EQ(g.FCheckpoint, 6);
  // morbek1 section 0: the left limit by the hero's place.
  p.EnterPlaying("morbek1", 0);
  p.Stand(2129, 100);
  p.hero().FHover = 1;
  p.Pass();
  EXPECT_EQ(p.cam().Left, 2048);
  p.Stand(2000, 100);
  p.Pass();
  EXPECT_EQ(p.cam().Left, 0);
  // kablo loops its palette change outside sections 4-7.
  p.EnterPlaying("kablo", 0);
  p.Pass();
  EXPECT_EQ(g.FPCKey, "kablo");
  EXPECT_EQ(g.FPCState, 0);
  // scrapo's lightning: at tick 48 of 240 the flicker restarts with 6 frames.
  p.EnterPlaying("scrapo", 2);
  while ((g.FTick + 1) % 240 != 48) p.Pass();
  p.Pass();
  EXPECT_EQ(g.FPCKey, "scrapo");
  EXPECT_EQ(g.FPCData.Frames, 6);
}

// The palette loops of two hooks, tick by tick through the real tick. A restart shows as a
// palette change at its first step (the picture's step follows the hook in the same tick).
TEST(StageScene, ScrapoLightningAndRendoWaterfallRestartOnTheirTicks) {
  StagePlay p;
  TGame& g = p.g();
  auto restarted = [&](const char* key) { return g.FPCKey == key && g.FPCState == 0 && g.FPCStep == 1; };
  // scrapo: ticks 0, 48, 54 and 72 of every 240, with 32, 6, 6 and 80 frames.
  p.EnterPlaying("scrapo", 2);
  p.Stand(100);
  while (g.FTick % 240 != 239) p.Pass();
  std::vector<std::pair<int, int>> seen;  // (tick of the period, frames) of each restart
  for (int i = 0; i < 480; ++i) {
    p.Pass();
    if (restarted("scrapo")) seen.emplace_back(static_cast<int>(g.FTick % 240), g.FPCData.Frames);
  }
  const std::vector<std::pair<int, int>> period = {{0, 32}, {48, 6}, {54, 6}, {72, 80}};
  std::vector<std::pair<int, int>> expected = period;
  expected.insert(expected.end(), period.begin(), period.end());
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(p.hero().FState, hsStand);  // nothing ended a tick early meanwhile
  // rendo section 0: "taki" starts again on the tick after its last step, every time.
  p.EnterPlaying("rendo", 0);
  p.Stand(100);
  const int frames = g.FPCList->Find("taki").Frames;
  ASSERT_GT(frames, 1);
  std::vector<uint32_t> starts;
  for (int i = 0; i < 3 * frames + 2; ++i) {
    p.Pass();
    if (restarted("taki")) starts.push_back(g.FTick);
  }
  ASSERT_GE(starts.size(), 3u);
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], static_cast<uint32_t>(frames));
  // Section 1 has no waterfall.
  p.EnterPlaying("rendo", 1);
  p.Stand(100);
  p.Pass(2 * frames);
  EXPECT_NE(g.FPCKey, "taki");
}

TEST(StageScene, Morbek4Section10FadesInByItself) {
  StagePlay p;
  p.EnterPlaying("morbek4", 10);
  TGame& g = p.g();
  EXPECT_EQ(g.FCheckpoint, 10);
  const int tunes = p.Events("bgm start");
  g.FFadeLevel = 0;
  p.Pass();
  EXPECT_EQ(g.FFadeLevel, 1);
  EXPECT_EQ(p.Events("bgm start"), tunes + 1);
  p.Pass(15);
  EXPECT_EQ(g.FFadeLevel, 16);
  EXPECT_EQ(p.Events("bgm start"), tunes + 1);
}

// A death there fades out as everywhere and restarts at the checkpoint: the section's own
// fade-in waits while the hero lies dead.
TEST(StageScene, Morbek4Section10RestartsAfterADeath) {
  StagePlay p;
  p.EnterPlaying("morbek4", 10);
  TGame& g = p.g();
  p.Pass(20);
  ASSERT_EQ(g.FFadeLevel, 16);
  p.hero().TakeDamage(1000, hkKnockBack, kWithKnockBack);
  ASSERT_LE(p.hero().FHP, 0);
  int t = 0;
  while (p.hero().FState != hsReady && t < 600) {
    p.Pass();
    ++t;
  }
  EXPECT_EQ(p.hero().FState, hsReady);
  EXPECT_EQ(p.hero().FHP, 280);
  EXPECT_EQ(g.FSceneNo, 10);
}

TEST(StageScene, TransitionHooksRunOnEveryTransitionTick) {
  StagePlay p;
  TGame& g = p.g();
  // duskel 16: the upper half brightens on every sixth tick of a transition.
  p.EnterPlaying("duskel", 16);
  p.Stand(100);
  g.FUpperLevel = 4;
  g.ClearTriggers();
  g.AddTrigger({0, 150}, 3, 17, 0, 0);  // down
  int ticks = 0, rises = 0;
  while (g.FSceneNo == 16 && ticks < 60) {
    const uint8_t before = g.FUpperLevel;
    p.Pass();
    if (g.FSceneNo != 16) break;
    ++ticks;
    if (g.FUpperLevel != before) {
      ++rises;
      EXPECT_EQ(g.FTick % 6, 0u);
    }
  }
  EXPECT_EQ(ticks, 56);
  EXPECT_GE(rises, 9);
  // duskel 4: a scroll down stops the chip animations while it runs.
  p.EnterPlaying("duskel", 4);
  p.Stand(100);
  g.ClearTriggers();
  g.AddTrigger({0, 150}, 3, 5, 0, 0);
  p.Pass();
  EXPECT_EQ(g.FChipAnimOn, 0);
  // morbek2 5: a scroll right stops a running palette change.
  p.EnterPlaying("morbek2", 5);
  p.Stand(240);
  g.StartPaletteChange("morbek2_1");
  g.ClearTriggers();
  g.AddTrigger({248, 160}, 2, 6, 0, 0);
  p.Pass();
  EXPECT_EQ(g.FPCState, 2);
}

// ---- Leave ----

TEST(StageScene, LeaveFreesTheHeroListsAndBackObject) {
  StagePlay p;
  p.EnterPlaying("glacio", 0);
  TGame& g = p.g();
  SectionSwitcher::alive = 0;
  g.FBackObject = std::make_unique<SectionSwitcher>(&g, -1);
  g.FNextScene = 1;
  p.Pass();
  EXPECT_EQ(g.FScene, 1);
  EXPECT_EQ(g.FVoltaro, nullptr);
  EXPECT_EQ(StageScene().Hero, nullptr);
  EXPECT_EQ(g.FBackObject, nullptr);
  EXPECT_EQ(SectionSwitcher::alive, 0);
  EXPECT_EQ(p.cam().Right, 256);
  EXPECT_EQ(p.cam().Bottom, 224);
}

}  // namespace
}  // namespace vqx
