// The scrap yard's boss in his room of the placeholder "scrapo" stage (section 15: x 4864 to
// 5120 on the fourth screen row, floor top at 864, walls in columns 304 and 319, the boss
// spawned at (4992, 832) facing left), driven through the stage tick: the intro out of the
// floor and the fill, the quake jump that sinks the hero and the ceiling scrap, the block
// from its pieces to its smash, the ring from its orbit to the trap and its keys, the hops
// and the long jump's shot, the damage table and the defeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bosses/scrapo/scrapo_dust.h"
#include "bosses/scrapo/scrapoman.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/stage_clear.h"
#include "tests/test_scrapo.h"

namespace vqx {
namespace {

using test::TStillShot;
using M = TScrapoMan;

constexpr int kRoomLeft = 4864, kFloorTop = 864, kBossStandY = kFloorTop - 63, kHeroStandY = kFloorTop - 31;

struct BossRoom : test::ScrapoPlay {
  BossRoom() {
    EnterPlaying("scrapo", 15);
    for (M* b : g().FEnemies->OfType<M>()) boss = b;
    controlAtEntry = hero().FControl;
    Stand(4900, kHeroStandY);
    hero().FControl = 0;  // as the intro's first tick left him
  }
  template <class T>
  T* First(TTwinList& list) {
    for (T* o : list.OfType<T>()) return o;
    return nullptr;
  }
  // Passes until the condition holds (at most `limit`); the number of passes.
  template <class F>
  int Until(F done, int limit = 3000) {
    int n = 0;
    while (!done() && n < limit) Pass(), ++n;
    return n;
  }
  // Runs the intro to its end.
  void Intro() {
    Until([&] { return boss->FState != M::ssIntro; });
    ASSERT_EQ(boss->FState, M::ssQuake);
  }
  // From the quake phase to the block phase (the hero kept off the floor meanwhile).
  void ToBlock() {
    Intro();
    hero().FHover = 1;
    hero().SetState(hsAir, 0);
    Until([&] { return boss->FState == M::ssBlock; });
    hero().FHover = 0;
    Stand(4900, kHeroStandY);
    ASSERT_EQ(boss->FState, M::ssBlock);
  }
  // After the intro, to the quake's landing and the tick after it, when a hero on the floor
  // sinks; the ceiling scrap is kept off him.
  void Sink() {
    Until([&] { return boss->FAnimIndex == M::eAfterQuake; }, 300);
    Pass();
    for (TScrapoDust2* d : All<TScrapoDust2>(*g().FEnemyAttacks)) d->FTouchBox = TRect{};
  }
  M* boss = nullptr;
  uint8_t controlAtEntry = 1;
};

TEST(ScrapoMan, TheIntroStopsTheHeroRainsDebrisJumpsOutOfTheFloorAndFillsTheGauge) {
  BossRoom p;
  TGame& g = p.g();
  M* b = p.boss;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(g.FCurrentBoss.Get(), b);
  EXPECT_EQ(b->FY, 3 * 224 + 192) << "hidden in the floor, at the bottom of his screen row";
  EXPECT_EQ(p.controlAtEntry, 0);
  EXPECT_FALSE(RectIsSet(b->FDamageBox));
  EXPECT_EQ(b->FTouchBox.Left, b->FSavedBoxes.Touch.Left + 16) << "facing left";
  // The invisible floor: 16 px in from the left limit, 6 px under the floor's top.
  auto* asiba = p.First<TScrapoAsiba>(*g.FEnemyAttacks);
  ASSERT_NE(asiba, nullptr);
  EXPECT_EQ(asiba->FX, kRoomLeft + 16);
  EXPECT_EQ(asiba->FY, kFloorTop + 6);
  // The tune and the mute at 60; the debris every fifth count from 80 to 230.
  size_t log = p.LogSize();
  std::vector<int> debrisAt;
  int landedAt = -1;
  for (int c = b->FCounter; b->FAnimIndex < M::eLanded && c < 400; c = b->FCounter) {
    const int y = b->FY;
    p.Pass();
    for (TScrapoDust1* d : p.All<TScrapoDust1>(*g.FEffects))
      if (d->FCounter == 1) debrisAt.push_back(c);  // it acted once: new this tick
    if (c == 60) {  // NOLINT
      EXPECT_TRUE(p.Logged("bgm start\tboss1", log));
      EXPECT_EQ(g.FSE->Component().GetChannel(0)->Volume(), -10000);
    }
    if (c < 200) {
      EXPECT_EQ(b->FY, y) << c;
    }
    if (c == 201) {
      EXPECT_NEAR(b->FExactY - y, -37 / 4.0, 1e-9) << "the jump at -37 quarter pixels";
    }
    if (b->FAnimIndex == M::eLanded) landedAt = c;
  }
  ASSERT_FALSE(debrisAt.empty());
  EXPECT_EQ(debrisAt.front(), 80);
  for (size_t i = 1; i < debrisAt.size(); ++i) EXPECT_EQ(debrisAt[i] - debrisAt[i - 1], 5);
  EXPECT_GT(landedAt, 230);
  for (TScrapoDust1* d : p.All<TScrapoDust1>(*g.FEffects)) EXPECT_LE(d->FY, 896 - 48) << "not below the limit - 48";
  // The landing: on the floor, the gauge shown, the quake.
  EXPECT_EQ(b->FY, kBossStandY);
  EXPECT_EQ(b->FBarShown, 1);
  EXPECT_EQ(g.FShakeCount, 60 - 1);
  EXPECT_TRUE(p.Logged("\teq\t", log));
  // The debris explodes where it lands.
  p.Until([&] { return p.CountOf<TScrapoDust1>(*g.FEffects) == 0; }, 200);
  EXPECT_EQ(p.CountOf<TScrapoDust1>(*g.FEffects), 0);
  // The pose, then the fill: 10 every fourth tick of the held entry after its 20th.
  p.Until([&] { return b->FAnimIndex == M::eFill; }, 200);
  log = p.LogSize();
  std::vector<int> steps;
  int last = b->FHP, t = 0;
  while (b->FState == M::ssIntro && t < 300) {
    p.Pass(), ++t;
    if (b->FHP != last) steps.push_back(b->FAnimTick), last = b->FHP;
  }
  EXPECT_TRUE(p.Logged("se play\t7\thprecover\tloop", log));
  ASSERT_EQ(steps.size(), 27u);
  EXPECT_EQ(steps[0], 24);
  EXPECT_EQ(b->FHP, kBossFullHP);
  EXPECT_EQ(b->FState, M::ssQuake);
  EXPECT_EQ(b->FAnimIndex, M::eWindUp);
  EXPECT_EQ(b->FAnimTick, 0);
  EXPECT_EQ(b->FCounter, 0);
  EXPECT_EQ(b->FDamageBox, b->FTouchBox) << "restored, shifted with the facing";
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_FALSE(g.FSE->IsPlaying(7));
  EXPECT_EQ(g.FSE->Component().GetChannel(0)->Volume(), 0);
}

TEST(ScrapoMan, TheIntroCarriesAnAirborneHeroRightOnlyLeftOfX4640) {
  struct Case {
    double x;
    bool air;
    double moved;
  };
  for (const Case k : {Case{4620, true, 0.2}, Case{4640, true, 0}, Case{4620, false, 0}}) {
    SCOPED_TRACE(k.x + (k.air ? 1000 : 0));
    test::ScrapoPlay p(14, k.x, kHeroStandY);  // the room before the boss's, x 4608-4864
    p.g().SpawnObject("scrapoman,300,52,cdLeft");
    p.Pass();
    if (k.air) {
      p.hero().SetState(hsAir, 0);
      p.hero().FHover = 1;
    }
    const double x = p.hero().FExactX;
    p.Pass();
    EXPECT_NEAR(p.hero().FExactX - x, k.moved, 1e-9);
  }
}

TEST(ScrapoMan, TheQuakeSinksAGroundedHeroOntoTheHiddenFloorAndFreesHimAtCount210) {
  BossRoom p;
  TGame& g = p.g();
  M* b = p.boss;
  p.Intro();
  p.Stand(4900, kHeroStandY);
  // The wind-up, the jump at -29 and the landing on the floor.
  p.Until([&] { return b->FAnimIndex == M::eRising; }, 100);
  int top = b->FY;
  bool wentTop = false, wentFalling = false;
  p.Until([&] {
    top = std::min(top, b->FY);
    wentTop |= b->FAnimIndex == M::eTop;
    wentFalling |= b->FAnimIndex == M::eFalling;
    return b->FAnimIndex == M::eAfterQuake;
  }, 200);
  EXPECT_TRUE(wentTop && wentFalling);
  EXPECT_LT(top, kBossStandY - 90);
  EXPECT_EQ(b->FY, kBossStandY);
  EXPECT_EQ(g.FShakeCount, 60 - 1);
  // Five scraps over the room's ceiling, waiting 0 to 160 ticks.
  std::vector<int> delays;
  for (TScrapoDust2* d : p.All<TScrapoDust2>(*g.FEnemyAttacks)) {
    delays.push_back(d->FDelay);
    EXPECT_GE(d->FX, kRoomLeft);
    EXPECT_LT(d->FX, kRoomLeft + 256);
  }
  EXPECT_EQ(delays, (std::vector<int>{0, 40, 80, 120, 160}));
  // On the next tick the hero sinks 6 px, the two cells under him opened.
  TVoltaro& h = p.hero();
  EXPECT_EQ(h.FControl, 1);
  p.Pass();
  EXPECT_EQ(h.FControl, 0);
  EXPECT_EQ(h.FY, kHeroStandY + 6);
  const int col = h.FX / 16, row = (h.FY + 28) / 16;
  EXPECT_EQ(row, kFloorTop / 16);
  EXPECT_EQ(g.TileAttr(col * 16, row * 16), 0);
  EXPECT_EQ(g.TileAttr((col + 1) * 16, row * 16), 0);
  EXPECT_EQ(g.TileAttr((col + 2) * 16, row * 16), 15);
  // He stands on the hidden floor meanwhile. (The ceiling scrap is kept off him here.)
  for (TScrapoDust2* d : p.All<TScrapoDust2>(*g.FEnemyAttacks)) d->FTouchBox = TRect{};
  p.Pass(100);
  EXPECT_EQ(h.FY, kHeroStandY + 6);
  EXPECT_EQ(h.FState, hsStand);
  // Freed at 210: the cells solid again, 6 px up, control back; the block phase at 240.
  p.Until([&] { return b->FCounter == 209; }, 300);
  EXPECT_EQ(h.FControl, 0);
  p.Pass();
  EXPECT_EQ(h.FControl, 1);
  EXPECT_EQ(h.FY, kHeroStandY);
  EXPECT_EQ(g.TileAttr(col * 16, row * 16), 15);
  EXPECT_EQ(g.TileAttr((col + 1) * 16, row * 16), 15);
  p.Until([&] { return b->FState != M::ssQuake; }, 100);
  EXPECT_EQ(b->FState, M::ssBlock);
  EXPECT_EQ(b->FCounter, 0);
  EXPECT_EQ(b->FGuardBox, b->FTouchBox) << "shots glance off him while he builds";
}

// The hidden floor reaches from wall to wall: a hero at either end of the room when the
// quake lands (against the wall or a step short of it) sinks onto it and stands there, alive,
// until he is freed.
TEST(ScrapoMan, AHeroSunkAtEitherEndOfTheRoomStandsOnTheHiddenFloor) {
  struct Case {
    int key;     // the wall he walks up to
    int short_;  // then the pixels he stands short of it
  };
  for (const Case c : {Case{VK_LEFT, 0}, Case{VK_RIGHT, 0}, Case{VK_RIGHT, 1}, Case{VK_RIGHT, 8}, Case{VK_RIGHT, 15}}) {
    SCOPED_TRACE(::testing::Message() << c.key << " " << c.short_);
    BossRoom p;
    p.Intro();
    p.Stand(c.key == VK_LEFT ? 4890 : 5080, kHeroStandY);
    p.rig.Key(c.key, true);
    p.Pass(40);
    p.rig.Key(c.key, false);
    p.Stand(p.hero().FX + (c.key == VK_LEFT ? c.short_ : -c.short_), kHeroStandY);
    const int x = p.hero().FX;
    p.Sink();
    ASSERT_EQ(p.boss->FSunk, 1);
    p.Pass(100);
    EXPECT_EQ(p.hero().FState, hsStand);
    EXPECT_EQ(p.hero().FY, kHeroStandY + 6) << "at x " << x;
  }
}

TEST(ScrapoMan, AHeroInTheAirOrNotFreeOfStatusAtTheLandingIsNotSunk) {
  for (int k : {0, 1}) {
    SCOPED_TRACE(k);
    BossRoom p;
    M* b = p.boss;
    p.Intro();
    p.Until([&] { return b->FAnimIndex == M::eFalling; }, 200);
    if (k == 0) {
      p.hero().SetState(hsAir, 0);
      p.hero().FHover = 1;
      p.Until([&] { return b->FCounter >= 30; }, 100);  // in the air while the sinking may come
    } else {
      p.Stand(4900, kHeroStandY);
      p.hero().FFootIceTimer = 500;  // a status that keeps him where he stands
      p.hero().FControl = 1;
    }
    p.Until([&] { return b->FAnimIndex == M::eAfterQuake; }, 100);
    p.Pass();
    if (k == 1) {
      EXPECT_GE(b->FCounter, 30) << "no sinking this time";
      p.hero().FFootIceTimer = 0;
      p.Pass();
    }
    p.hero().FHover = 0;
    p.Stand(4900, kHeroStandY);
    p.Pass(5);
    EXPECT_EQ(p.hero().FControl, 1);
    EXPECT_EQ(p.hero().FY, kHeroStandY);
    EXPECT_EQ(p.g().TileAttr(4900, kFloorTop), 15);
  }
}

TEST(ScrapoMan, TheFreeClosesTheCellsOpenedAtTheSinkingThoughTheHeroHasMovedSince) {
  BossRoom p;
  TGame& g = p.g();
  M* b = p.boss;
  p.Intro();
  p.Stand(4908, kHeroStandY);  // column 306, the cell right of him 307
  p.Sink();
  ASSERT_EQ(p.hero().FControl, 0);
  EXPECT_EQ(g.TileAttr(306 * 16, kFloorTop), 0);
  EXPECT_EQ(g.TileAttr(307 * 16, kFloorTop), 0);
  // A knock-back carries him half a pixel a tick; 10 px left, into column 305.
  p.hero().SetX(4898);
  p.Until([&] { return b->FCounter == 210; }, 300);
  ASSERT_EQ(p.hero().FControl, 1);
  for (int c = 304; c <= 308; ++c) EXPECT_EQ(g.TileAttr(c * 16, kFloorTop), 15) << c << ": no hole left";
}

TEST(ScrapoMan, CeilingScrapGlancesShotsOffAndFreesASunkHeroItHurts) {
  BossRoom p;
  TGame& g = p.g();
  M* b = p.boss;
  p.Intro();
  p.Until([&] { return b->FAnimIndex == M::eAfterQuake; }, 200);
  p.Pass();
  ASSERT_EQ(p.hero().FControl, 0);
  std::vector<TScrapoDust2*> scraps = p.All<TScrapoDust2>(*g.FEnemyAttacks);
  ASSERT_EQ(scraps.size(), 5u);
  const TRef<TScrapoDust2> first(scraps[0]);
  for (size_t i = 1; i < scraps.size(); ++i) scraps[i]->FTouchBox = TRect{};
  // A shot glances off its guard box.
  p.Pass(5);
  auto* shot = new TStillShot(&g, first->FX + 4, first->FY + 4, 0);
  g.FHeroAttacks->Add(shot);
  p.Pass();
  EXPECT_GT(shot->Reflected, 0);
  EXPECT_NE(first.Get(), nullptr);
  g.FHeroAttacks->Remove(shot);
  // Dropped onto the hero: 2 notches, and he is freed out of the floor.
  first->SetX(p.hero().FX + 8);
  first->SetY(p.hero().FY - 24);
  const int hp = p.hero().FHP;
  const int col = p.hero().FX / 16;
  p.Until([&] { return p.hero().FControl != 0; }, 30);
  EXPECT_EQ(p.hero().FHP, hp - 2 * g.FEnemyDamage);
  EXPECT_EQ(g.TileAttr(col * 16, kFloorTop), 15);
  EXPECT_EQ(g.TileAttr((col + 1) * 16, kFloorTop), 15);
  EXPECT_EQ(b->FSunk, 0);
  // Another falls on to the floor and breaks up.
  const TRef<TScrapoDust2> other(scraps[1]);
  p.Until([&] { return other.Get() == nullptr; }, 200);
  EXPECT_EQ(other.Get(), nullptr);
  EXPECT_GT(p.CountOf<TScrapoBroken>(*g.FEffects), 0);
}

TEST(ScrapoMan, TheBlockFormsHeldAtFullHpThenTheKickSlidesItIntoTheHeroAgainstTheWallOnce) {
  BossRoom p;
  TGame& g = p.g();
  M* b = p.boss;
  p.ToBlock();
  p.hero().FScriptInvincible = 0;
  p.Until([&] { return b->FCounter == 60; }, 100);
  auto* block = p.First<TScrapoDust3>(*g.FEnemyAttacks);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(b->FBlock.Get(), block);
  EXPECT_EQ(block->FX, b->FX - 9) << "in front of him, facing left";
  EXPECT_EQ(block->FY, b->FY + 16);
  EXPECT_EQ(block->FTouchBox, (TRect{17, 18, 30, 26}));
  // Its boxes grow every 30 ticks; shots while it settles cannot wear it down.
  const TRect grown[] = {{16, 16, 31, 30}, {9, 9, 37, 36}, {8, 9, 39, 40}};
  for (const TRect& r : grown) {
    p.Pass(30);
    EXPECT_EQ(block->FTouchBox, r);
    EXPECT_EQ(block->FDamageBox, r);
  }
  EXPECT_EQ(block->FSolidBox, (TRect{10, 10, 36, 39}));
  g.FHeroAttacks->Add(new TStillShot(&g, block->FX + 20, block->FY + 20, 0));
  p.Pass();
  EXPECT_LT(block->FHP, TScrapoDust3::kHP);
  p.Pass();
  EXPECT_EQ(block->FHP, TScrapoDust3::kHP);
  p.Until([&] { return block->FMoving == 1; }, 100);
  // The kick: on entry 26's second tick it starts at 1 quarter pixel and speeds up.
  p.Until([&] { return block->FSpeedX != 0; }, 200);
  EXPECT_EQ(b->FAnimIndex, M::eKickStart);
  EXPECT_EQ(block->FSpeedX, -2) << "-1 from the kick, then its first step";
  p.Stand(4882, kHeroStandY);  // against the left wall
  block->FTouchBox = TRect{};  // no contact damage: only the pinch counts
  const int hp = p.hero().FHP;
  p.Until([&] { return block->FCounter != 0; }, 300);
  EXPECT_EQ(block->FCounter, 1) << "stopped for good";
  EXPECT_EQ(block->FSpeedX, 0);
  EXPECT_EQ(p.hero().FHP, hp - 2 * g.FEnemyDamage);
  EXPECT_EQ(p.hero().FKnockTimer > 0, true);
  const int x = block->FX;
  p.Pass(40);
  EXPECT_EQ(block->FX, x);
  EXPECT_EQ(p.hero().FHP, hp - 2 * g.FEnemyDamage) << "once";
}

// The room played as the stage select enters it, with no keys: the hero stays where he lands,
// near the left wall, and the kicked block slides into him. Its contact hurts him and knocks
// him back against the wall, where the block pins him four ticks later, while he is still
// invincible: that pin hurts him no more.
TEST(ScrapoMan, TheBlockThatHitsTheHeroAndThenPinsHimAgainstTheWallHurtsHimOnce) {
  test::ScrapoPlay p;
  p.EnterPlaying("scrapo", 15);
  TGame& g = p.g();
  std::vector<int> hp{p.hero().FHP};
  TScrapoDust3* block = nullptr;
  bool pinned = false;
  p.Until(
      [&] {
        if (p.hero().FHP != hp.back()) hp.push_back(p.hero().FHP);
        for (TScrapoDust3* b : g.FEnemyAttacks->OfType<TScrapoDust3>()) block = b;
        if (block && block->FSpeedX != 0 && p.hero().FKnockTimer > 0) pinned = pinned || block->FPinned;
        return block && block->FMoving == 1 && block->FCounter == 1;  // its slide over
      },
      1500);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->FCounter, 1) << "stopped at him";
  EXPECT_TRUE(pinned) << "pressing him against the wall";
  EXPECT_EQ(hp, (std::vector<int>{kHeroMaxHP, kHeroMaxHP - 2 * g.FEnemyDamage}));
}

TEST(ScrapoMan, HeFliesOffTheTopLandsOnTheBlockWhereverItStoppedSmashesItAndGathersTheRing) {
  BossRoom p;
  TGame& g = p.g();
  M* b = p.boss;
  p.ToBlock();
  p.hero().FScriptInvincible = 1;
  p.hero().FHover = 1;
  p.hero().SetState(hsAir, 0);
  p.hero().SetY(700);
  p.Until([&] { return b->FSpeedY == -1 && b->FAnimIndex <= M::eSpinLoop; }, 600);
  ASSERT_EQ(b->FSpeedY, -1);
  EXPECT_FALSE(RectIsSet(b->FGuardBox));
  const TRef<TScrapoDust3> block(p.First<TScrapoDust3>(*g.FEnemyAttacks));
  ASSERT_NE(block.Get(), nullptr);
  int y = b->FY;
  p.Pass();
  EXPECT_EQ(b->FY, y - 8);
  p.Until([&] { return b->FSpeedY == 1; }, 200);
  // Over the block: its X facing left becomes his, then the turn's 20 px, facing right.
  EXPECT_EQ(b->FDir, 0);
  EXPECT_EQ(b->FX, block->FX - 16 + 20);
  const int blockX = block->FX, blockY = block->FY;
  size_t log = p.LogSize();
  p.Until([&] { return block.Get() == nullptr; }, 200);
  EXPECT_EQ(b->FBlock.Get(), nullptr);
  EXPECT_EQ(b->FSmashed, 1);
  EXPECT_TRUE(p.Logged("se play\t5\texplosion", log));
  bool broken = false;
  for (TScrapoBroken* e : p.All<TScrapoBroken>(*g.FEffects)) broken |= e->FX == blockX + 16 && e->FY == blockY + 16;
  EXPECT_TRUE(broken);
  p.Until([&] { return b->FState != M::ssBlock; }, 100);
  EXPECT_EQ(b->FState, M::ssRing);
  EXPECT_EQ(b->FY, kBossStandY);
  p.Pass();
  auto* ring = p.First<TScrapoDust4>(*g.FEnemyAttacks);
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(b->FRing.Get(), ring);
  EXPECT_FALSE(RectIsSet(b->FDamageBox)) << "he cannot be hurt while he gathers it";
  EXPECT_EQ(ring->FX, b->FX + 16) << "facing right";
  EXPECT_EQ(ring->FY, b->FY + 32);
}

TEST(ScrapoMan, ASmashBeforeTheLandingStillLeadsToTheRing) {
  BossRoom p;
  TGame& g = p.g();
  M* b = p.boss;
  p.ToBlock();
  p.hero().FScriptInvincible = 1;
  p.Until([&] { return b->FSpeedY == 1 && b->FAnimIndex <= M::eSpinLoop; }, 800);
  const TRef<TScrapoDust3> block(p.First<TScrapoDust3>(*g.FEnemyAttacks));
  ASSERT_NE(block.Get(), nullptr);
  // The block held 48 px above the floor: he smashes it several ticks before he lands.
  int smashedBeforeLanding = 0;
  while (b->FState == M::ssBlock && smashedBeforeLanding < 400) {
    if (block) block->SetY(kFloorTop - 40 - 48);
    p.Pass();
    if (!b->FBlock && b->FAnimIndex <= M::eSpinLoop) ++smashedBeforeLanding;
  }
  EXPECT_GT(smashedBeforeLanding, 1);
  EXPECT_EQ(b->FState, M::ssRing);
}

TEST(ScrapoMan, WithTheBlockShotDownTheDropEndsInAPauseAndTheHops) {
  BossRoom p;
  TGame& g = p.g();
  M* b = p.boss;
  p.ToBlock();
  p.hero().FScriptInvincible = 1;
  p.Until([&] { return b->FBlock && b->FBlock->FMoving == 1; }, 400);
  const TRef<TScrapoDust3> block = b->FBlock;
  ASSERT_NE(block.Get(), nullptr);
  block->FHP = 1;
  g.FHeroAttacks->Add(new TStillShot(&g, block->FX + 20, block->FY + 20, 0));
  p.Pass();
  EXPECT_EQ(block.Get(), nullptr);
  EXPECT_EQ(b->FBlock.Get(), nullptr);
  p.Until([&] { return b->FState != M::ssBlock; }, 1000);
  EXPECT_EQ(b->FState, M::ssHops);
  EXPECT_EQ(b->FAnimIndex, M::ePause);
  const int paused = p.Until([&] { return b->FAnimIndex != M::ePause; }, 100);
  EXPECT_EQ(paused, 60 - 1) << "the pause's first tick was drawn on the tick it began";
  EXPECT_EQ(b->FAnimIndex, M::eHopCrouch);
}

TEST(ScrapoMan, ABlockGoneBeforeTheKickLeavesHimNothingToKickAndHeTakesOffAllTheSame) {
  BossRoom p;
  TGame& g = p.g();
  M* b = p.boss;
  p.ToBlock();
  p.hero().FScriptInvincible = 1;
  p.Until([&] { return b->FCounter == 100; }, 200);
  TScrapoDust3* block = b->FBlock;
  ASSERT_NE(block, nullptr);
  g.FEnemyAttacks->Remove(block);  // as the view test or a list clear would
  EXPECT_EQ(b->FBlock.Get(), nullptr);
  p.Until([&] { return b->FCounter == 210; }, 200);
  EXPECT_EQ(b->FAnimIndex, M::eKickHeld);
  p.Until([&] { return b->FState != M::ssBlock; }, 1000);
  EXPECT_EQ(b->FState, M::ssHops);
}

// The ring phase reached with the hero kept out of the way.
struct RingRoom : BossRoom {
  RingRoom() {
    ToBlock();
    hero().FScriptInvincible = 1;
    hero().FHover = 1;
    hero().SetState(hsAir, 0);
    hero().SetY(700);
    Until([&] { return boss->FState == M::ssRing; }, 1500);
    hero().FHover = 0;
    hero().FScriptInvincible = 0;
    Stand(4900, kHeroStandY);
    Pass();
    ring = First<TScrapoDust4>(*g().FEnemyAttacks);
  }
  // The ring thrown, the hero standing in its stream until it holds him; the boss stands aside.
  void TrapHero() {
    const TRef<TScrapoDust4> r = ring;
    hero().FScriptInvincible = 1;
    Until([&] { return r->FMode == TScrapoDust4::rmThrown; }, 400);
    hero().FScriptInvincible = 0;
    hero().FInvulTimer = 0;
    Stand(Trunc(r->FPieces[0].X) - 20, kHeroStandY);
    Until([&] { return r->FMode == TScrapoDust4::rmHolding; }, 100);
    ASSERT_EQ(r->FMode, TScrapoDust4::rmHolding);
    boss->FActive = 2;
  }
  TRef<TScrapoDust4> ring;
};

TEST(ScrapoMan, TheRingOrbitsInAGrowingEllipseTakesShotsOnItsPiecesAndIgnoresTheBird) {
  RingRoom p;
  TGame& g = p.g();
  const TRef<TScrapoDust4> r = p.ring;
  ASSERT_NE(r.Get(), nullptr);
  p.Pass(59);
  EXPECT_EQ(r->FCounter, 60);
  double maxX = 0, maxY = 0;
  for (const auto& piece : r->FPieces) {
    maxX = std::max(maxX, std::abs(piece.X - r->FExactX));
    maxY = std::max(maxY, std::abs(piece.Y - r->FExactY));
  }
  EXPECT_LE(maxX, 16 + 1e-9);
  EXPECT_LE(maxY, 24 + 1e-9);
  EXPECT_GT(maxY, 12);
  // The bird passes; a buster shot on a piece takes its damage.
  const auto& piece = r->FPieces[0];
  const TRef<TStillShot> bird(new TStillShot(&g, Trunc(piece.X) + 4, Trunc(piece.Y) + 4, wkBird));
  g.FHeroAttacks->Add(bird);
  const int hp = r->FHP;
  p.Pass();
  EXPECT_EQ(r->FHP, hp);
  EXPECT_NE(bird.Get(), nullptr);
  g.FHeroAttacks->Remove(bird);
  const TRef<TStillShot> shot(new TStillShot(&g, Trunc(r->FPieces[0].X) + 4, Trunc(r->FPieces[0].Y) + 4, wkBuster));
  g.FHeroAttacks->Add(shot);
  p.Pass();
  EXPECT_LT(r->FHP, hp);
  EXPECT_EQ(shot.Get(), nullptr) << "used up";
}

TEST(ScrapoMan, TheThrownRingStreamsTheBossesWayTurnsWithHimAndTrapsTheHeroFor28Presses) {
  RingRoom p;
  TGame& g = p.g();
  M* b = p.boss;
  const TRef<TScrapoDust4> r = p.ring;
  ASSERT_NE(r.Get(), nullptr);
  p.hero().FScriptInvincible = 1;
  p.Until([&] { return r->FMode == TScrapoDust4::rmThrown; }, 400);
  ASSERT_EQ(r->FMode, TScrapoDust4::rmThrown);
  EXPECT_EQ(b->FDamageBox, b->FTouchBox);
  // The stream goes his way (he turned to face the hero, at his left) and turns with him.
  const int dir = b->FDir;
  EXPECT_EQ(dir, 1);
  p.Pass(10);
  const double x = r->FPieces[0].X;
  p.Pass();
  EXPECT_LT(r->FPieces[0].X, x);
  b->FDir = 0;
  const double x2 = r->FPieces[0].X;
  p.Pass();
  EXPECT_GT(r->FPieces[0].X, x2);
  b->FDir = static_cast<uint8_t>(dir);
  // It catches the hero where he stands: no damage, control off, held.
  p.hero().FScriptInvincible = 0;
  p.hero().FInvulTimer = 0;
  p.Stand(Trunc(r->FPieces[0].X) - 20, kHeroStandY);
  const int hp = p.hero().FHP;
  p.Until([&] { return r->FMode == TScrapoDust4::rmHolding; }, 100);
  ASSERT_EQ(r->FMode, TScrapoDust4::rmHolding);
  EXPECT_EQ(p.hero().FHP, hp);
  EXPECT_EQ(p.hero().FControl, 0);
  EXPECT_EQ(r->FCounter, 280);
  b->FActive = 2;  // he stands aside now
  const int heldX = r->FHeldX;
  // Two keys on one tick count once; 28 ticks of presses at 100 % set him free.
  int presses = 0;
  while (r && presses < 40) {
    p.rig.Key(VK_LEFT, true);
    p.rig.Key(g.FJumpKey, true);
    p.Pass();
    p.rig.Key(VK_LEFT, false);
    p.rig.Key(g.FJumpKey, false);
    p.Pass();
    ++presses;
    if (r) {
      EXPECT_NEAR(p.hero().FExactX, heldX, 0.5) << "put back each tick; his knock-back moves half a pixel";
      EXPECT_EQ(p.hero().FKnockTimer, 1) << "held at 2, counted down by his drawing";
    }
  }
  EXPECT_EQ(presses, 28);
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_EQ(b->FRing.Get(), nullptr);
}

// The grip wears by 10 at the hero's damage setting each tick of presses: 7 ticks at 400 %,
// 40 at 75 %, one at any setting from 214,748,365 % up (where 10 x the setting wrapped, in 32
// bits, to a wear of nothing and he was held for good).
TEST(ScrapoMan, TheTrappedHeroPressesFreeInTicksThatFollowTheDamageSetting) {
  struct Case {
    int percent, presses;
  };
  for (const Case c : {Case{400, 7}, Case{75, 40}, Case{214748365, 1}, Case{2147483647, 1}}) {
    SCOPED_TRACE(c.percent);
    RingRoom p;
    TGame& g = p.g();
    const TRef<TScrapoDust4> r = p.ring;
    ASSERT_NE(r.Get(), nullptr);
    ASSERT_NO_FATAL_FAILURE(p.TrapHero());
    g.FHeroDamage = c.percent;
    int presses = 0;
    while (r && presses < 60) {
      p.rig.Key(VK_RIGHT, true);
      p.Pass();
      p.rig.Key(VK_RIGHT, false);
      p.Pass();
      ++presses;
    }
    EXPECT_EQ(presses, c.presses);
    EXPECT_EQ(p.hero().FControl, 1);
  }
}

TEST(ScrapoMan, AHitFromSomethingElseLetsTheTrappedHeroGo) {
  RingRoom p;
  const TRef<TScrapoDust4> r = p.ring;
  ASSERT_NE(r.Get(), nullptr);
  ASSERT_NO_FATAL_FAILURE(p.TrapHero());
  p.Pass(5);
  ASSERT_NE(r.Get(), nullptr);
  p.hero().TakeDamage(1, hkKnockBack, kWithKnockBack);
  p.Pass();
  EXPECT_EQ(r.Get(), nullptr);
  EXPECT_EQ(p.hero().FControl, 1);
}

TEST(ScrapoMan, HopsAtTheHeroUntilAWallThenLongJumpsBackFiringAnAimedShotTwiceThenQuakes) {
  RingRoom p;
  TGame& g = p.g();
  M* b = p.boss;
  p.hero().FScriptInvincible = 1;
  p.Until([&] { return b->FState == M::ssHops; }, 600);
  ASSERT_EQ(b->FState, M::ssHops);
  // The hop speed: the distance to the hero / 50, within 1.85 and 2.2.
  p.Until([&] { return b->FAnimIndex == M::eHopCrouch; }, 100);
  const double d = std::abs(b->FX - 4900) / 50.0;
  p.Until([&] { return b->FAnimIndex == M::eHopAir; }, 100);
  EXPECT_DOUBLE_EQ(b->FHopSpeed, std::clamp(d, 1.85, 2.2));
  int longJumps = 0, shots = 0;
  std::vector<int> dirsAtLongJump;
  int n = 0;
  while (b->FState == M::ssHops && n < 3000) {
    const int before = b->FAnimIndex;
    const int shotsBefore = p.CountOf<TScrapoDust5>(*g.FEnemyAttacks);
    p.Pass(), ++n;
    if (before != M::eLongCrouch && b->FAnimIndex == M::eLongCrouch) ++longJumps, dirsAtLongJump.push_back(b->FDir);
    if (p.CountOf<TScrapoDust5>(*g.FEnemyAttacks) > shotsBefore) {
      ++shots;
      TScrapoDust5* s = nullptr;
      for (TScrapoDust5* o : p.All<TScrapoDust5>(*g.FEnemyAttacks)) s = o;
      EXPECT_EQ(b->FAnimIndex, M::eLongFire);
      EXPECT_NEAR(std::hypot(s->FExactX - (b->FX + 24), s->FExactY - (b->FY + 24)), 6, 7) << "6 px a tick";
    }
  }
  EXPECT_EQ(longJumps, 2);
  EXPECT_EQ(shots, 2);
  // A shot breaks up on what it meets; the fragments fall out of the view.
  p.Until([&] { return p.CountOf<TScrapoDust5>(*g.FEnemyAttacks) == 0; }, 300);
  EXPECT_EQ(p.CountOf<TScrapoDust5>(*g.FEnemyAttacks), 0);
  EXPECT_EQ(b->FState, M::ssQuake);
  EXPECT_EQ(b->FCounter, 0);
}

TEST(ScrapoMan, TheDamageTableAndTheDefeatThatFreesASunkHeroAndLeavesTheStageClear) {
  struct Case {
    uint8_t kind;
    int damage;
  };
  for (const Case k : {Case{wkStrike, 40}, Case{wkCracker, 10}, Case{wkFlameWheel, 0}}) {
    SCOPED_TRACE(static_cast<int>(k.kind));
    BossRoom p;
    TGame& g = p.g();
    M* b = p.boss;
    p.Intro();
    p.hero().FScriptInvincible = 1;
    auto* shot = new TStillShot(&g, b->FX + b->FDamageBox.Left + 4, b->FY + 30, k.kind);
    g.FHeroAttacks->Add(shot);
    p.Pass();
    EXPECT_EQ(b->FHP, kBossFullHP - k.damage);
    if (k.damage == 0) {
      EXPECT_GT(shot->Reflected, 0);
    }
  }
  BossRoom p;
  TGame& g = p.g();
  M* b = p.boss;
  p.Intro();
  p.Stand(4900, kHeroStandY);
  p.Sink();
  ASSERT_EQ(b->FSunk, 1);
  const int col = p.hero().FX / 16;
  b->FHP = 5;
  g.FHeroAttacks->Add(new TStillShot(&g, b->FX + b->FDamageBox.Left + 4, b->FY + 30, wkBuster));
  p.Pass();
  EXPECT_EQ(g.FCurrentBoss.Get(), nullptr);
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_EQ(p.hero().FY, kHeroStandY);
  EXPECT_EQ(g.TileAttr(col * 16, kFloorTop), 15);
  EXPECT_EQ(g.TileAttr((col + 1) * 16, kFloorTop), 15);
  EXPECT_EQ(p.CountOf<TStageClear>(*g.FEnemyAttacks), 1);
  EXPECT_EQ(p.CountOf<TScrapoDust2>(*g.FEnemyAttacks), 0) << "the attacks are gone";
  EXPECT_EQ(g.FLastBoss, bnScrapo);
}

// A death in the scrap yard reads the map again at the restart: floor cells opened under a
// sunk hero are solid again whatever became of the boss's own free.
TEST(ScrapoMan, AHeroWhoDiesSunkRestartsOnTheMapAsItsFileHasIt) {
  BossRoom p;
  TGame& g = p.g();
  p.Intro();
  p.Stand(4900, kHeroStandY);
  p.Sink();
  ASSERT_EQ(p.boss->FSunk, 1);
  const int col = p.hero().FX / 16;
  ASSERT_EQ(g.TileAttr(col * 16, kFloorTop), 0);
  // A cell the free never touches, opened as well: only the reload can close it.
  g.SetTileAttr(col + 4, kFloorTop / 16, 0);
  p.hero().TakeDamage(kHeroMaxHP, hkKnockBack, kWithKnockBack);
  ASSERT_EQ(p.hero().FState, hsDead);
  const int restartAt = p.Until([&] { return g.FRestart == 1; }, 400);
  EXPECT_GE(restartAt, 299);
  EXPECT_EQ(g.TileAttr((col + 4) * 16, kFloorTop), 15);
  p.Pass();
  EXPECT_EQ(g.FRestart, 0);
  for (int c = col; c <= col + 4; ++c) EXPECT_EQ(g.TileAttr(c * 16, kFloorTop), 15) << c;
}

// Played with random keys at the shipped settings, the room keeps him inside its view: his
// body (the touch box, 16 px further right while he faces left) never crosses its left or
// right limit, whatever his hops, long jumps, turns and drops do near the walls.
TEST(ScrapoMan, RandomPlayKeepsHimInsideTheRoom) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    test::ScrapoPlay p;
    p.EnterPlaying("scrapo", 15);
    TGame& g = p.g();
    std::mt19937 keys(seed);
    const int kKeys[] = {VK_LEFT, VK_RIGHT, g.FJumpKey, g.FAttackKey};
    int nearLeft = 0, nearRight = 0;
    for (int pass = 0; pass < 6000 && g.FSceneNo == 15; ++pass) {
      if (pass % 8 == 0)
        for (const int k : kKeys) p.rig.Key(k, keys() % 3 == 0);
      p.Pass();
      for (const M* b : g.FEnemies->OfType<M>()) {
        const int left = b->FX + b->FSavedBoxes.Touch.Left + (b->FDir == 1 ? 16 : 0);
        const int right = b->FX + b->FSavedBoxes.Touch.Right + (b->FDir == 1 ? 16 : 0);
        ASSERT_GE(left, p.cam().Left) << "pass " << pass << " state " << int{b->FState};
        ASSERT_LE(right, p.cam().Right) << "pass " << pass << " state " << int{b->FState};
        nearLeft += left < p.cam().Left + 24;
        nearRight += right > p.cam().Right - 24;
      }
    }
    EXPECT_GT(nearLeft + nearRight, 0) << "he came to a wall";
  }
}

TEST(ScrapoAsiba, AColumnSolidToTheTopEndsTheSearchAtTheTopLimit) {
  test::ScrapoPlay p(15, 4900, kHeroStandY);
  TGame& g = p.g();
  const int x = kRoomLeft + 16;
  for (int row = 0; row < kFloorTop / 16; ++row) g.SetTileAttr(x / 16, row, 15);
  auto* a = new TScrapoAsiba(&g, g.FVoltaro);
  g.AddEnemyAttack(a);
  EXPECT_EQ(a->FX, x);
  EXPECT_EQ(a->FY, p.cam().Bottom - 16 + 6);
}

}  // namespace
}  // namespace vqx
