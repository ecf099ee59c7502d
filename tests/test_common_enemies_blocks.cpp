// The count-down bomb and the appearing-block trio through the stage tick: what starts the
// bomb, its count-down and burst; the trio's phases, delay and solidity under the hero.
#include <gtest/gtest.h>

#include <string>

#include "enemies/common_blocks.h"
#include "engine/keys.h"
#include "engine/sound.h"
#include "stage/enemy_attack.h"
#include "tests/test_common_enemies.h"

namespace vqx {
namespace {

using test::CommonPlay;
using test::TStillShot;

// ---- The count-down bomb ----

TEST(CBomb, OnlyTheThreeMountWordsPlaceABomb) {
  // Each refused spelling misses an accepted word in a different way: an unknown name, the wrong
  // letter case, and the mount's number in place of its word. None may leave an object behind.
  CommonPlay p;
  for (const char* word : {"cbDown", "cbleft", "1"}) p.g().SpawnObject(std::string("cbomb,8,10,") + word);
  EXPECT_EQ(p.g().FEnemies->Count(), 0);
  const char* words[] = {"cbLeft", "cbUp", "cbRight"};
  // The position of a word in the list is the mount number the bomb must store. The second
  // animation frame moves on 8 for each mount, so the three expect 1, 9 and 17.
  for (int m = 0; m < 3; ++m) {
    auto* b = p.Spawn<TCBomb>(std::string("cbomb,8,10,") + words[m]);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->FMount, m);
    EXPECT_EQ(b->FDir, 0);
    EXPECT_EQ(b->FAnimFrames[1], 1 + 8 * m);
  }
}

TEST(CBomb, StandingOnAFaceLeftBombDoesNotStartItWalkingIntoItsLeftFaceDoes) {
  CommonPlay p;
  auto* b = p.Spawn<TCBomb>("cbomb,8,10,cbLeft");  // solid (134, 168)-(155, 183)
  // The hero's Y lies 31 px above the surface he stands on, so the solid top at 168 puts him at
  // 137. Thirty ticks there must not set off the bomb.
  p.Stand(126, 168 - 31);
  p.Pass(30);
  EXPECT_EQ(p.hero().FY, 137) << "stood on";
  EXPECT_EQ(b->FAnimIndex, 0);
  // Shots are reflected.
  auto* shot = new TStillShot(&p.g(), 140, 170, 0);
  p.g().FHeroAttacks->Add(shot);
  p.Pass();
  EXPECT_EQ(shot->Reflected, 1);
  // The reflected shot is still in the list, so it is taken out by hand before the walk.
  p.g().FHeroAttacks->Remove(shot);

  // Starting at X 90 leaves him a short walk right to the face at 134. His X stops 22 px before
  // it, at 112.
  p.Stand(90);
  p.rig.Key(VK_RIGHT, true);
  int started = 0;
  for (int i = 1; i <= 60 && !started; ++i) {
    p.Pass();
    if (b->FAnimIndex != 0) started = i;
  }
  p.rig.Key(VK_RIGHT, false);
  ASSERT_NE(started, 0);
  EXPECT_EQ(p.hero().FX, 134 - 22) << "blocked by its face";
  // Counts 0 to 80, one a tick from the tick after the start: the burst on the 81st.
  int burst = 0;
  for (int i = 1; i <= 100 && !burst; ++i) {
    p.Pass();
    if (b->FActive == 0) burst = i;
  }
  EXPECT_EQ(burst, 81);
  ASSERT_EQ(p.CountOf<TGeneralBomb>(*p.g().FEnemyAttacks), 1);
  for (TGeneralBomb* g : p.g().FEnemyAttacks->OfType<TGeneralBomb>()) {
    EXPECT_EQ(g->FPower, 2);
    // The spawn line's tile (8, 10) is the point (128, 160), and the burst starts 16 px up and
    // left of it, at (112, 144).
    EXPECT_EQ(g->FX, 128 - 16);
    EXPECT_EQ(g->FY, 160 - 16);
  }
  EXPECT_EQ(b->FSpawnState, 0);
}

TEST(CBomb, StandingOnAFloorBombStartsIt) {
  CommonPlay p;
  auto* b = p.Spawn<TCBomb>("cbomb,8,10,cbUp");  // solid (136, 165)-(151, 186)
  p.Stand(126, 165 - 31);
  p.Pass(2);
  EXPECT_EQ(b->FAnimIndex, 1);
  bool countdown = false;
  // Every channel is searched, so the check holds whichever one the sound was given.
  for (const std::string& k : p.g().FSE->FChannelKeys) countdown = countdown || k == "countdown";
  EXPECT_TRUE(countdown);
}

// ---- The appearing-block trio ----

// Positions (64, 144), (96, 128), (128, 112): the hero stands on the first at (60, 113).
TEST(BBlock, ThePhasesStepEverySixtyTicksAndOnlyTheDrawnBlocksAreSolid) {
  CommonPlay p;
  auto* b = p.Spawn<TBBlock>("bblock,4,9,6,8,8,7,0,0");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->FActive, 1);
  EXPECT_EQ(b->FTargetable, 0);
  p.Stand(60, 113);
  // Tick 59 is the last of phase 0 and tick 60 turns the phase.
  p.Pass(59);
  EXPECT_EQ(b->FPhase, 0);
  EXPECT_EQ(p.hero().FY, 113) << "standing on the building block";
  p.Pass();
  EXPECT_EQ(b->FPhase, 1);
  p.Pass(2);
  EXPECT_EQ(p.g().FSE->FChannelKeys[7], "block");
  // By now 59 + 1 + 2 + 57 = 119 ticks have run, so the next one is the 120th and starts phase 2.
  p.Pass(57);
  EXPECT_EQ(p.hero().FY, 113) << "the first block stays in phase 1";
  p.Pass(1);
  EXPECT_EQ(b->FPhase, 2);
  p.Pass(20);
  EXPECT_GT(p.hero().FY, 113) << "gone in phase 2: he falls";
}

TEST(BBlock, ADelayShowsNothingAndIsNotSolidAndPhase3HasOnlyTheThirdBlock) {
  {
    CommonPlay p;
    auto* b = p.Spawn<TBBlock>("bblock,4,9,6,8,8,7,0,30");
    p.Stand(60, 113);
    p.Pass(10);
    EXPECT_GT(p.hero().FY, 113) << "not solid during the delay";
    // The delay loses one a tick: 30 less 10 passes leaves 20.
    EXPECT_EQ(b->FDelay, 20);
  }
  {
    CommonPlay p;
    p.Spawn<TBBlock>("bblock,4,9,6,8,8,7,3,0");
    p.Stand(60, 113);
    p.Pass(10);
    EXPECT_GT(p.hero().FY, 113) << "the first block is not there in phase 3";
  }
  {
    CommonPlay p;
    auto* b = p.Spawn<TBBlock>("bblock,4,9,6,8,8,7,3,0");
    // The third block's top is at 112, which gives a standing Y of 112 - 31 = 81.
    p.Stand(124, 112 - 31);
    p.Pass(10);
    EXPECT_EQ(p.hero().FY, 81) << "standing on the third";
    EXPECT_EQ(b->FCurrent, 2);
  }
}

}  // namespace
}  // namespace vqx
