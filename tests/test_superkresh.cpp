// The joined rival in his room of the placeholder "morbek2" (section 6: the view x 1536-1791,
// y 1568-1791, the floor's top at 1760, where he stands at Y 1713), driven through the stage
// tick: the one-screen room and the wait above it, the drop-in, the wolf's arrival and the
// joining, the fill, the hero's half gravity, the dash that turns shots back, the hopping
// volleys, the rocket arm, what hurts him, and the defeat from the kneeling to his leaving.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bosses/kresh/morbek1_kresh.h"
#include "bosses/superkresh/superkresh.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/sound.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "tests/test_fortress23.h"

namespace vqx {
namespace {

using test::FortressPlay;
using test::kM2FloorTop;

constexpr int kLeft = 1536, kTop = 1568, kBottom = 1792;
constexpr int kStandY = kM2FloorTop - 47;

struct RivalRoom : FortressPlay {
  RivalRoom() : FortressPlay("morbek2", 6) { rival = Find<TSuperKresh>(*g().FEnemies); }
  // The hero standing at the room's left, out of harm's way.
  void HeroLeft() { HeroAside(kLeft + 16, kM2FloorTop); }
  // From here to the first tick of the fight (pages let go by their waits).
  void ToFight() {
    HeroLeft();
    While([&] { return rival->FState < TSuperKresh::ssAir; }, 4000);
    ASSERT_EQ(rival->FState, TSuperKresh::ssAir);
  }
  TSuperKresh* rival = nullptr;
};

TEST(SuperKresh, TheRoomBecomesOneScreenHeWaitsAboveItUntilTheHeroStandsThenDropsIn) {
  RivalRoom p;
  TGame& g = p.g();
  TSuperKresh* k = p.rival;
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->FBossNo, 11);
  EXPECT_EQ(g.FCurrentBoss.Get(), k);
  EXPECT_EQ(p.cam().Right, kLeft + 256) << "the section's two screens become one";
  EXPECT_EQ(p.cam().Top, kBottom - 224);
  EXPECT_EQ(k->FX, kLeft + 256 - 80);
  EXPECT_EQ(k->FY, kTop - 96);
  // The column on the room's left is open (the stage has it solid).
  for (int row = kSuperKreshColumnTop; row <= kSuperKreshColumnBottom; ++row)
    EXPECT_EQ(g.TileAttr(kSuperKreshColumn * 16, row * 16), 0) << row;
  // A hero in the air at the room's left edge (in the way in under its wall) is pushed right;
  // the rival waits.
  p.hero().SetState(hsAir, 0);
  p.hero().SetX(kLeft + 2);
  p.hero().SetY(kM2FloorTop - 32);
  p.hero().FSpeedY = 0;
  const double x = p.hero().FExactX;
  p.Pass();
  EXPECT_NEAR(p.hero().FExactX - x, 1.4, 1e-9);
  EXPECT_EQ(k->FY, kTop - 96);
  EXPECT_FALSE(p.Logged("bgm start\tsuperkresh"));
  // Once he stands: the tune, and the drop at 8 px a tick onto the floor.
  p.HeroLeft();
  const int fell = p.While([&] { return k->FAnimIndex == skFalling; }, 100);
  EXPECT_EQ(fell, 31);
  EXPECT_EQ(k->FY, kStandY);
  EXPECT_TRUE(p.Logged("bgm start\tsuperkresh"));
  EXPECT_EQ(g.FSE->FChannelKeys[2], "teleportin");
  // 30 ticks standing, then the first page with the hero's status display off.
  p.While([&] { return k->FState == TSuperKresh::ssDropIn; }, 100);
  EXPECT_EQ(k->FPage, 0);
  EXPECT_EQ(p.hero().FHudOn, 0);
}

TEST(SuperKresh, TheWolfBeamsInGrowlsLeapsUpAndTheyJoinInAFlashThenTheGaugeFills) {
  RivalRoom p;
  TGame& g = p.g();
  TSuperKresh* k = p.rival;
  p.HeroLeft();
  p.While([&] { return k->FState != TSuperKresh::ssJoin; }, 3000);
  EXPECT_EQ(p.hero().FHudOn, 1);
  const TRef<TSuperLupex> wolf = p.Find<TSuperLupex>(*g.FEnemyAttacks);
  ASSERT_NE(wolf.Get(), nullptr);
  EXPECT_EQ(k->FWolf.Get(), wolf.Get());
  EXPECT_EQ(wolf->FX, k->FX + 36);
  EXPECT_EQ(wolf->FDir, 1);
  // It beams in onto the floor, growls on the second tick of its entry 15 and leaps at
  // 110 degrees until it is 6 px right of him.
  p.While([&] { return wolf->FAnimIndex == TSuperLupex::lxFalling; }, 100);
  EXPECT_EQ(wolf->FY, kM2FloorTop - 31);
  size_t log = p.LogSize();
  p.While([&] { return !(wolf->FAnimIndex == TSuperLupex::lxGrowl && wolf->FAnimTick == 1); }, 200);
  EXPECT_FALSE(p.Logged("sirokuma", log));
  p.Pass();
  EXPECT_TRUE(p.Logged("sirokuma", log));
  p.While([&] { return wolf->FAnimIndex < TSuperLupex::lxLeap; }, 200);
  const double wx = wolf->FExactX, wy = wolf->FExactY;
  p.Pass();
  EXPECT_NEAR(wolf->FExactX - wx, 4 * std::cos(110 * 3.14159265358979 / 180), 0.05);
  EXPECT_NEAR(wolf->FExactY - wy, -4 * std::sin(110 * 3.14159265358979 / 180), 0.05);
  p.While([&] { return !wolf->Arrived(); }, 100);
  EXPECT_EQ(wolf->FX, k->FX + 6);
  // Ten ticks later he jumps; above the wolf they join.
  const int waited = p.While([&] { return k->FAnimIndex != skJump; }, 100);
  EXPECT_EQ(waited, 10);
  EXPECT_EQ(k->FSpeedY, -21);
  log = p.LogSize();
  p.While([&] { return k->FAnimIndex != skJoin; }, 100);
  EXPECT_LT(k->FY + 8, 1697);
  EXPECT_EQ(wolf.Get(), nullptr) << "the wolf is gone";
  EXPECT_EQ(k->FWolf.Get(), nullptr);
  EXPECT_EQ(g.FFlash, 60 - 1);
  EXPECT_TRUE(p.Logged("\tstart\tonce", log));
  // The flash loops three times, the joined form waits for the flash's end, the power-up
  // loops five times, then he lands and fills his gauge.
  p.While([&] { return k->FAnimIndex != skPowerUp; }, 200);
  EXPECT_EQ(g.FFlash, 0);
  EXPECT_EQ(k->FDamageBox, k->FTouchBox);
  p.While([&] { return k->FAnimIndex != skStand; }, 200);
  EXPECT_EQ(k->FY, kStandY);
  EXPECT_EQ(k->FBarShown, 1);
  EXPECT_EQ(k->FHP, 100);
  const int fill = p.While([&] { return k->FState == TSuperKresh::ssJoin; }, 200);
  EXPECT_EQ(fill, 18 * 4);
  EXPECT_EQ(k->FHP, 280);
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_EQ(k->FAnimIndex, skRising);
}

TEST(SuperKresh, WhileHeActsTheHeroFallsWithHalfGravity) {
  RivalRoom p;
  TSuperKresh* k = p.rival;
  p.ToFight();
  auto speedAfter = [&](int ticks) {
    p.hero().SetState(hsAir, 0);
    p.hero().SetX(kLeft + 20);
    p.hero().SetY(kTop + 20);
    p.hero().FSpeedY = 0;
    p.hero().FJetTimer = 0;
    p.Pass(ticks);
    return p.hero().FSpeedY;
  };
  const int with = speedAfter(10);
  k->FActive = 0;
  const int without = speedAfter(10);
  EXPECT_EQ(without - with, 5) << "one less on every odd tick";
}

TEST(SuperKresh, TheDashTurnsShotsBackUntilThePowerUp) {
  RivalRoom p;
  TSuperKresh* k = p.rival;
  p.ToFight();
  p.While([&] { return k->FAnimIndex != skDash; }, 300);
  EXPECT_EQ(k->FGuardBox, (TRect{16, 22, 31, 47}));
  EXPECT_FALSE(RectIsSet(k->FDamageBox));
  auto* shot = p.Shoot(k->FX + 20, k->FY + 30, wkBuster);
  p.Pass();
  EXPECT_EQ(shot->Reflected, 1);
  EXPECT_EQ(k->FHP, 280);
  p.g().FHeroAttacks->Remove(shot);
  p.While([&] { return k->FAnimIndex != skPowerUp; }, 300);
  EXPECT_EQ(k->FDamageBox, (TRect{16, 22, 31, 47}));
  EXPECT_FALSE(RectIsSet(k->FGuardBox));
}

TEST(SuperKresh, AHoppingVolleyIsThreeShotsTheFirstChargedOnceHisHPIs140OrLess) {
  for (const int hp : {150, 140}) {
    SCOPED_TRACE(hp);
    RivalRoom p;
    TGame& g = p.g();
    TSuperKresh* k = p.rival;
    p.ToFight();
    p.While([&] { return k->FState != TSuperKresh::ssHop; }, 1500);
    g.FEnemyAttacks->Clear();
    k->FHP = hp;
    k->FShotWait = 0;
    // The hero level with him as he takes off.
    p.HeroAside(k->FX - 100, kM2FloorTop);
    p.While([&] { return p.CountOf<TKreshShot>(*g.FEnemyAttacks) + p.CountOf<TKreshBuster>(*g.FEnemyAttacks) == 0; },
            300);
    EXPECT_EQ(k->FShotWait, 50);
    EXPECT_EQ(p.CountOf<TKreshShot>(*g.FEnemyAttacks), hp <= 140 ? 1 : 0);
    EXPECT_EQ(p.CountOf<TKreshBuster>(*g.FEnemyAttacks), hp <= 140 ? 0 : 1);
    const int first = p.CountOf<TKreshShot>(*g.FEnemyAttacks) + p.CountOf<TKreshBuster>(*g.FEnemyAttacks);
    p.Pass(8);
    EXPECT_EQ(k->FShotWait, 42);
    EXPECT_EQ(p.CountOf<TKreshBuster>(*g.FEnemyAttacks) + p.CountOf<TKreshShot>(*g.FEnemyAttacks), first + 1);
    p.Pass(8);
    EXPECT_EQ(p.CountOf<TKreshBuster>(*g.FEnemyAttacks) + p.CountOf<TKreshShot>(*g.FEnemyAttacks), first + 2);
    EXPECT_EQ(p.CountOf<TKreshShot>(*g.FEnemyAttacks), hp <= 140 ? 1 : 0) << "the follow-ups are plain";
  }
}

TEST(SuperKresh, TheRocketArmFliesOutAndBackEvenWhenHeIsBeatenMeanwhile) {
  RivalRoom p;
  TGame& g = p.g();
  TSuperKresh* k = p.rival;
  p.ToFight();
  p.While([&] { return p.Find<TKreshArm>(*g.FEnemyAttacks) == nullptr; }, 3000);
  const TRef<TKreshArm> arm = p.Find<TKreshArm>(*g.FEnemyAttacks);
  ASSERT_NE(arm.Get(), nullptr);
  EXPECT_EQ(k->FArmHome, 0);
  EXPECT_EQ(arm->FPower, 6);
  EXPECT_FALSE(arm->IsGone());
  // 4 px a tick.
  const double ax = arm->FExactX, ay = arm->FExactY;
  p.Pass();
  ASSERT_NE(arm.Get(), nullptr);
  EXPECT_NEAR(std::hypot(arm->FExactX - ax, arm->FExactY - ay), 4, 1e-6);
  // Beaten now: the arm still comes home.
  k->FHP = 10;
  k->FInvulTimer = 0;
  k->TakeDamage(20);
  EXPECT_EQ(k->FState, TSuperKresh::ssDefeated);
  const size_t log = p.LogSize();
  p.While([&] { return arm.Get() != nullptr; }, 600);
  EXPECT_EQ(k->FArmHome, 1);
  EXPECT_TRUE(p.Logged("armreturn", log));
}

TEST(SuperKresh, WhatHurtsHimAndByHowMuchAndNoHitEndsTheFightBeforeItStarts) {
  RivalRoom p;
  TSuperKresh* k = p.rival;
  p.HeroLeft();
  p.While([&] { return k->FState != TSuperKresh::ssDialogue; }, 300);
  // Before the fight a hit leaves him 10 at least.
  k->FHP = 15;
  p.Shoot(k->FX + 20, k->FY + 30, wkChargeShot);
  p.Pass();
  EXPECT_EQ(k->FHP, 10);
  EXPECT_EQ(k->FState, TSuperKresh::ssDialogue);
  p.ToFight();
  struct Case {
    uint8_t kind;
    int damage;
  };
  for (const Case& c : {Case{wkBuster, 10}, Case{wkChargeShot, 20}, Case{14, 10}, Case{16, 40}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    p.While([&] { return !RectIsSet(k->FDamageBox); }, 600);
    k->FInvulTimer = 0;
    k->FHP = 200;
    p.Shoot(k->FX + 20, k->FY + 30, c.kind);
    p.Pass();
    EXPECT_EQ(k->FHP, 200 - c.damage);
    EXPECT_EQ(k->FInvulTimer, 59);
  }
}

TEST(SuperKresh, AHitDuringTheFillWithAnotherShotStrengthStillLetsTheFillEndAt280) {
  RivalRoom p;
  TGame& g = p.g();
  TSuperKresh* k = p.rival;
  p.HeroLeft();
  p.While([&] { return k->FAnimIndex != skStand || k->FState != TSuperKresh::ssJoin; }, 4000);
  p.Pass(20);
  // A shot of 130 % takes 13: his HP is no longer a multiple of the fill's step.
  g.FHeroDamage = 130;
  ASSERT_EQ(k->FHP % 10, 0);
  p.Shoot(k->FX + 20, k->FY + 30, wkBuster);
  p.Pass();
  EXPECT_EQ(k->FHP % 10, 7);
  p.While([&] { return k->FState == TSuperKresh::ssJoin; }, 300);
  EXPECT_EQ(k->FState, TSuperKresh::ssAir);
  EXPECT_EQ(k->FHP, 280);
  EXPECT_EQ(p.hero().FControl, 1);
}

TEST(SuperKresh, BeatenHeKneelsSpeaksBeamsAwayAndTheRoomOpensWithCheckpoint7) {
  RivalRoom p;
  TGame& g = p.g();
  TSuperKresh* k = p.rival;
  p.ToFight();
  p.While([&] { return !RectIsSet(k->FDamageBox); }, 600);
  k->FHP = 10;
  p.Shoot(k->FX + 20, k->FY + 30, wkBuster);
  p.Pass();
  ASSERT_EQ(k->FState, TSuperKresh::ssDefeated);
  EXPECT_EQ(k->FHP, 10) << "he is never beaten to 0";
  EXPECT_FALSE(RectIsSet(k->FTouchBox));
  EXPECT_EQ(p.hero().FControl, 0);
  EXPECT_EQ(p.hero().FDir, k->FDir == 0 ? 1 : 0) << "they face each other";
  EXPECT_TRUE(p.Logged("bgm stop"));
  // The block of the shaft is open.
  for (int c = kSuperKreshBlockLeft; c <= kSuperKreshBlockRight; ++c)
    for (int row = kSuperKreshBlockTop; row <= kSuperKreshBlockBottom; ++row)
      ASSERT_EQ(g.TileAttr(c * 16, row * 16), 0) << c << "," << row;
  // Down to the floor, kneeling; 90 ticks later the last page.
  p.While([&] { return k->FAnimIndex != skKneel; }, 300);
  EXPECT_EQ(k->FY, kStandY);
  const int kneel = p.While([&] { return k->FState == TSuperKresh::ssDefeated; }, 200);
  EXPECT_EQ(kneel, 90);
  EXPECT_EQ(k->FPage, 2);
  EXPECT_EQ(k->FBarShown, 0);
  p.While([&] { return k->FState == TSuperKresh::ssLastPage; }, 1000);
  EXPECT_EQ(k->FState, TSuperKresh::ssLeaving);
  EXPECT_TRUE(p.Logged("teleportout"));
  // Up and away; 10 ticks after he left the view the room opens.
  p.While([&] { return k->FActive == 1; }, 300);
  EXPECT_TRUE(p.Logged("bgm start\tmorbek2"));
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_EQ(g.FCurrentBoss.Get(), nullptr);
  EXPECT_EQ(p.cam().Right, kLeft + 512);
  EXPECT_EQ(g.FChipAnimOn, 0);
  EXPECT_EQ(g.FCheckpoint, 7);
  for (int row = kSuperKreshColumnTop; row <= kSuperKreshColumnBottom; ++row)
    EXPECT_EQ(g.TileAttr(kSuperKreshColumn * 16, row * 16), 15) << row;
  // The hero's half gravity is over.
  p.hero().SetState(hsAir, 0);
  p.hero().SetY(kTop + 20);
  p.hero().FSpeedY = 0;
  p.Pass(10);
  EXPECT_EQ(p.hero().FSpeedY, 10);
}

}  // namespace
}  // namespace vqx
