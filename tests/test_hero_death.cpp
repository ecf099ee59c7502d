// The hero's death and restart through the real stage tick: a pit and spikes, the gauge after
// a pit death, the fade and the restart at the checkpoint, the last life, a stage without
// pits, the ice floors restored before a restart, and the dead hero that nothing may stand up
// again.
#include <gtest/gtest.h>

#include "engine/music.h"
#include "engine/sound.h"
#include "engine/stagedata.h"
#include "stage/stage_table.h"
#include "tests/test_hero_fixture.h"

namespace vqx {
namespace {

using test::HeroMapLayout;
using test::HeroWorld;
using test::kStandY;

// Ticks until the hero is back in READY after a death (at most max).
int TicksToRestart(HeroWorld& w, int max = 500) {
  for (int t = 1; t <= max; ++t) {
    w.Tick();
    if (w.hero().FState == hsReady) return t;
  }
  return -1;
}

// An attack whose action kills the hero (as a harmful fist does), then uses itself again.
class KillerShot : public TRealObj {
 public:
  using TRealObj::TRealObj;
  void Action() override {
    FGame->FVoltaro->TakeDamage(1000, hkKnockBack, kWithKnockBack);
    FCounter += 1;
  }
};

TEST(HeroDeath, PitDeathKeepsTheGaugeAndRestartsAtTheCheckpoint) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  const int lives = g.FLives;
  h.FHP = 150;
  h.FGuardBox = TRect{21, 8, 26, 31};  // a shield raised when he fell
  w.Key(VK_LEFT, true);
  int t = 0;
  while (h.FState != hsDead && t < 200) {
    w.Tick();
    ++t;
  }
  w.Key(VK_LEFT, false);
  ASSERT_EQ(h.FState, hsDead);
  EXPECT_EQ(h.FHP, 0);
  EXPECT_EQ(g.FBarHP, 150);  // the gauge shows the health he fell with
  EXPECT_EQ(g.FLives, lives - 1);
  EXPECT_GT(h.FY - g.FCamera->Y, 224 - 32);
  EXPECT_LE(h.FY - g.FCamera->Y, 224 - 32 + 8);  // moved 32 px up from just below the view
  EXPECT_EQ(h.FControl, 0);
  EXPECT_EQ(h.FReady, 0);
  EXPECT_FALSE(g.FBGM->IsPlaying());

  // 300 ticks counted from the tick after the death, then the fade-out of 16 steps, then the
  // restart tick.
  w.Tick(300);
  EXPECT_EQ(g.FFadeState, 2);
  w.Tick();
  EXPECT_EQ(g.FFadeState, 1);
  const int more = TicksToRestart(w);
  EXPECT_GE(more, 16);
  EXPECT_LE(more, 20);
  EXPECT_EQ(h.FHP, 280);
  EXPECT_EQ(g.FBarHP, 0);
  EXPECT_EQ(h.FTouchBox, TRect{});  // no box he died with while he beams in
  EXPECT_EQ(h.FGuardBox, TRect{});
  EXPECT_EQ(h.FWeapon, 0);
  EXPECT_EQ(g.FLives, lives - 1);
  for (int i = 0; i < 200 && !h.FReady; ++i) w.Tick();
  EXPECT_EQ(h.FReady, 1);
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(h.FX, 48);
  EXPECT_EQ(h.FY, kStandY);
}

TEST(HeroDeath, SpikesKillAndTheLastLifeLeadsToTheContinueScreen) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  g.FLives = 0;
  g.FCheckpoint = 2;
  w.Place(HeroMapLayout::SpikesX + 14, kStandY, hsStand);
  w.Tick();
  ASSERT_EQ(h.FState, hsDead);
  EXPECT_EQ(g.FBarHP, 0);
  EXPECT_EQ(g.FLives, -1);
  EXPECT_EQ(g.FSE->FChannelKeys[2], "pyoon");
  for (int i = 0; i < 400 && g.FRestart == 0 && g.FNextScene == kNoScene; ++i) w.Tick();
  EXPECT_EQ(g.FNextScene, 4);
  EXPECT_EQ(g.FLives, 2);
  EXPECT_EQ(g.FCheckpoint, 0);
  EXPECT_EQ(g.FFromGameOver, 1);
}

TEST(HeroDeath, NoPitDeathOutsideThePitStages) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  SelectStage(g, "velox");  // the same map, under a stage without pits
  w.Place(0, kStandY, hsStand);
  w.Tick(120);
  EXPECT_GT(h.FY - g.FCamera->Y, 224);
  EXPECT_EQ(h.FHP, 280);
  EXPECT_EQ(h.FState, hsStand);  // on the map's bottom edge: outside the map is solid
  EXPECT_EQ(h.FY, 448 - 31);
  SelectStage(g, "morbek4");
  w.Tick();
  EXPECT_EQ(h.FState, hsDead);
}

TEST(HeroDeath, AKillInTheCollisionIsNotUndoneAndTheRestartComes) {
  // Spikes at the head while nothing is under the feet: without care the walk-off that
  // follows would put the dead hero into the air state, and he would never restart.
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  g.SetTileAttr(0, 5, 2);
  g.SetTileAttr(1, 5, 2);
  w.Place(0, 80, hsStand);
  w.Tick();
  ASSERT_EQ(h.FHP, 0);
  EXPECT_EQ(h.FState, hsDead);
  // A stun given to the dead hero does not stand him up either.
  h.TakeDamage(0, hkStunned, kWithKnockBack);
  EXPECT_EQ(h.FState, hsDead);
  EXPECT_GT(TicksToRestart(w), 300);
}

TEST(HeroDeath, KilledByHisOwnAttackWhileTheAttacksAct) {
  HeroWorld w;
  TGame& g = w.g();
  w.Place(64, kStandY, hsStand);
  g.FHeroAttacks->Make<KillerShot>(&g, 100.0, 100.0);
  g.FHeroAttacks->Make<KillerShot>(&g, 120.0, 100.0);
  w.Tick();
  EXPECT_EQ(w.hero().FState, hsDead);
  EXPECT_EQ(g.FHeroAttacks->Count(), 0);  // the death clears the list the walk stood in
}

TEST(HeroDeath, TheIceBossRoomsFloorsAreRestoredWithinTheMap) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  // The ice boss has frozen some floor; the room's limits reach far beyond the map.
  for (int c = 60; c < 64; ++c) {
    g.SetTileAttr(c, 12, 4);
    g.SetBackChip(c, 12, 7);
  }
  g.SetTileAttr(127, 27, 4);  // the map's last cell
  g.SetBackChip(127, 27, 7);
  g.FSceneNo = 2;
  g.FCamera->SetLeft(-100000);
  g.FCamera->SetTop(-100000);
  g.FCamera->SetRight(1000000);
  g.FCamera->SetBottom(1000000);
  w.Place(HeroMapLayout::SpikesX + 14, kStandY, hsStand);
  w.Tick();
  ASSERT_EQ(h.FState, hsDead);
  ASSERT_GT(TicksToRestart(w), 300);
  for (int c = 60; c < 64; ++c) {
    EXPECT_EQ(g.TileAttr(c * 16, 12 * 16), 15);
    EXPECT_EQ(g.BackChip(c, 12), 13);
  }
  EXPECT_EQ(g.TileAttr(127 * 16, 27 * 16), 15);
  EXPECT_EQ(g.TileAttr(66 * 16, 12 * 16), 15);  // the fixture's ice row too
  EXPECT_EQ(g.BackChip(66, 12), 13);
}

TEST(HeroDeath, NoIceRestoreOutsideTheIceBossRooms) {
  HeroWorld w;
  TGame& g = w.g();
  w.Place(HeroMapLayout::SpikesX + 14, kStandY, hsStand);
  w.Tick();
  ASSERT_GT(TicksToRestart(w), 300);
  EXPECT_EQ(g.TileAttr(66 * 16, 12 * 16), 4);
  EXPECT_EQ(g.BackChip(66, 12), 7);
}

}  // namespace
}  // namespace vqx
