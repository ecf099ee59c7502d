// The villain capsule of the last fortress stage through the stage tick, in its room of the
// placeholder "morbek4" (section 12: view 1024-1280 x 896-1120, the floor's top at 1088): the
// intro, the teleports between its eight points, the shots, the lightning with its ball and
// waves, what hurts it, and its defeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bosses/mcapsule/mcapsule.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "tests/test_morbek4.h"

namespace vqx {
namespace {

using test::kVillainRoomFloor;
using test::kVillainRoomX;
using test::Morbek4Play;

struct CapsulePlay : Morbek4Play {
  CapsulePlay() : Morbek4Play(12, false, "[Damage]\r\nEnemyATK=0\r\n") { c = Find<TMCapsule>(*g().FEnemies); }
  void ToTheFight() {
    While([&] { return c->FState == TMCapsule::csIntro; }, 1000);
  }
  // Through the first absence to its first appearance.
  void ToShown() {
    ToTheFight();
    While([&] { return c->FState != TMCapsule::csShown; }, 400);
  }
  TMCapsule* c = nullptr;
};

TEST(MCapsule, TheIntroComesDownOpensAndFillsTheGaugeShownEmptyFromTheStart) {
  CapsulePlay p;
  TMCapsule* c = p.c;
  ASSERT_NE(c, nullptr);
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  EXPECT_EQ(g.FCurrentBoss, c);
  EXPECT_EQ(c->FBarShown, 1);
  EXPECT_EQ(c->FBossNo, 15);
  EXPECT_EQ(c->FX, kVillainRoomX + 88);
  EXPECT_FALSE(RectIsSet(c->FTouchBox));
  EXPECT_FALSE(RectIsSet(c->FDamageBox));
  // The hero has lost control; at 59 the tune; at 60 the capsule comes down 1.5 px a tick
  // until 40 px into the view.
  p.While([&] { return c->FCounter < 60; }, 200);
  EXPECT_EQ(hero.FControl, 0);
  EXPECT_EQ(p.Count("bgm start\tboss3"), 1);
  EXPECT_EQ(c->FY, p.cam().Top - 64);
  const double y0 = c->FExactY;
  p.Pass(10);
  EXPECT_DOUBLE_EQ(c->FExactY, y0 + 15);
  EXPECT_EQ(c->FCounter, 60);
  p.While([&] { return c->FCounter == 60; }, 200);
  EXPECT_GE(c->FExactY, p.cam().Top + 40);
  EXPECT_LT(c->FExactY, p.cam().Top + 41.5);
  // At 90 it opens.
  p.While([&] { return c->FCounter < 90; }, 100);
  EXPECT_EQ(c->FAnimIndex, TMCapsule::eOpening);
  p.Pass(20);
  EXPECT_EQ(c->FAnimIndex, TMCapsule::eOpen);
  // At 150 the fill: 10 every 4 ticks of its own clock, exactly to 280.
  p.While([&] { return c->FCounter < 150; }, 100);
  int fill = 0, last = 0;
  while (c->FState == TMCapsule::csIntro && fill < 400) {
    p.Pass();
    ++fill;
    if (c->FHP != last) {
      EXPECT_EQ(c->FHP, last + 10);
      last = c->FHP;
    }
  }
  EXPECT_EQ(c->FHP, 280);
  EXPECT_EQ(fill, 112);
  EXPECT_EQ(hero.FControl, 1);
  // It goes away with its boxes still live: it can be hit while it closes.
  EXPECT_EQ(c->FState, TMCapsule::csAway);
  EXPECT_TRUE(RectIsSet(c->FTouchBox));
  EXPECT_TRUE(RectIsSet(c->FDamageBox));
}

TEST(MCapsule, AwayForOneHundredEightyTicksThenAtOneOfItsEightPointsShotsAtNinetyAndAwayAtOneHundredTwentyUnhit) {
  CapsulePlay p;
  TMCapsule* c = p.c;
  TGame& g = p.g();
  p.ToTheFight();
  // The flash as the teleport ends, and the capsule out of the view.
  int away = 0;
  bool flashed = false;
  while (c->FState == TMCapsule::csAway && away < 400) {
    p.Pass();
    ++away;
    if (g.FFlash > 0 && !flashed) {
      flashed = true;
      EXPECT_EQ(c->FY, p.cam().Top - 128);
    }
  }
  EXPECT_TRUE(flashed);
  EXPECT_EQ(away, 181) << "180 ticks counted, and the flash's tick that counts nothing";
  ASSERT_EQ(c->FState, TMCapsule::csShown);
  EXPECT_NE(std::find(c->FPoints.begin(), c->FPoints.end(), TPoint{c->FX, c->FY}), c->FPoints.end());
  EXPECT_TRUE(RectIsSet(c->FDamageBox));
  EXPECT_EQ(c->FHits, 0);
  // The shots at 90: four, on their diagonals.
  p.Pass(89);
  EXPECT_TRUE(p.All<TMAttack>(*g.FEnemyAttacks).empty());
  p.Pass();
  auto shots = p.All<TMAttack>(*g.FEnemyAttacks);
  ASSERT_EQ(shots.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(shots[static_cast<size_t>(i)]->FIndex, i);
  // Not hit: away again at 120, without the lightning.
  p.Pass(30);
  EXPECT_EQ(c->FState, TMCapsule::csAway);
  EXPECT_FALSE(RectIsSet(c->FDamageBox)) << "out of reach in every later absence";
}

TEST(MCapsule, OnlyItsFewWeaponsHurtItTheBusterIsTurnedBackAndTwoHitsFortyTicksApartBothCount) {
  CapsulePlay p;
  TMCapsule* c = p.c;
  p.ToShown();
  struct Row {
    uint8_t kind;
    int damage;
  };
  const Row rows[] = {{wkBuster, 0}, {wkMiniShot, 0}, {wkChargeShot, 10}, {wkCracker, 10}, {wkCrackerMini, 10},
                      {wkStrike, 0}, {wkFlameWheel, 0}, {wkCoil1, 10}, {wkCoil2, 20}, {wkFist, 10}};
  for (const Row& r : rows) EXPECT_EQ(c->FDamageTable[r.kind], r.damage) << int{r.kind};
  // A buster shot over its damage box is turned back.
  auto* shot = p.Shoot(c->FX + 30, c->FY + 20, wkBuster);
  p.Pass();
  EXPECT_EQ(shot->Reflected, 1);
  EXPECT_EQ(c->FHP, 280);
  // A charged shot takes 10; the invulnerability falls twice a tick: 30 ticks.
  p.Shoot(c->FX + 30, c->FY + 20, wkChargeShot);
  p.Pass();
  EXPECT_EQ(c->FHP, 270);
  EXPECT_EQ(c->FHits, 1);
  EXPECT_EQ(p.g().FPCKey, "mcapsule");
  p.Pass(28);
  EXPECT_GT(c->FInvulTimer, 0);
  p.Pass(2);
  EXPECT_EQ(c->FInvulTimer, 0);
  p.Pass(9);
  ASSERT_EQ(c->FState, TMCapsule::csShown);
  p.Shoot(c->FX + 30, c->FY + 20, wkChargeShot);
  p.Pass();
  EXPECT_EQ(c->FHP, 260);
  EXPECT_EQ(c->FHits, 2);
}

TEST(MCapsule, HitWhileShownItCallsTheBoltsChargesDropsTheBallAndTheBallBreaksIntoFourWaves) {
  CapsulePlay p;
  TMCapsule* c = p.c;
  TGame& g = p.g();
  p.ToShown();
  c->TakeDamage(10);
  p.While([&] { return c->FState == TMCapsule::csShown; }, 200);
  ASSERT_EQ(c->FState, TMCapsule::csLightning);
  EXPECT_FALSE(RectIsSet(c->FDamageBox));
  // At 15 the bolts, from above the view; they reach it, charge it and shrink into it.
  p.Pass(15);
  auto* bolt = p.Find<TMThunder>(*g.FEnemyAttacks);
  ASSERT_NE(bolt, nullptr);
  EXPECT_EQ(bolt->FX, c->FX - 10);
  const TRef<TMThunder> ref(bolt);
  p.While([&] { return c->FSpeedX == 0; }, 100);
  EXPECT_EQ(c->FAnimIndex, TMCapsule::eCharged);
  p.Pass(4);
  EXPECT_FALSE(ref) << "shrunk into the capsule";
  // Frames 6 and 7 six times over, then open again, and the ball at 20.
  p.While([&] { return c->FSpeedX == 1; }, 200);
  EXPECT_EQ(c->FAnimIndex, TMCapsule::eOpen);
  p.Pass(20);
  auto* ball = p.Find<TMThunderBall>(*g.FEnemyAttacks);
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->FX, c->FX + 24);
  EXPECT_EQ(ball->FPower, 4);
  // The ball falls 6 px a tick and breaks on the floor: two waves each way, 1/4 and 1/8.
  p.While([&] { return p.Find<TMThunderBall>(*g.FEnemyAttacks) != nullptr; }, 100);
  auto waves = p.All<TMThunderWave>(*g.FEnemyAttacks);
  ASSERT_EQ(waves.size(), 4u);
  const int dirs[] = {1, 1, 0, 0}, divisors[] = {4, 8, 4, 8};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(waves[i]->FDir, dirs[i]);
    EXPECT_EQ(waves[i]->FSpeedY, divisors[i]);
    EXPECT_EQ(waves[i]->FY + 21, kVillainRoomFloor);
    EXPECT_EQ(waves[i]->FCounter, -10) << "made by the walk's last object, they start next tick";
  }
  const double x = waves[2]->FExactX;
  p.Pass(10);
  EXPECT_DOUBLE_EQ(waves[2]->FExactX, x) << "a 10-tick wait";
  p.Pass(4);
  EXPECT_DOUBLE_EQ(waves[2]->FExactX, x + (0 + 1 + 2 + 3) / 4.0);
  EXPECT_DOUBLE_EQ(waves[3]->FExactX, x + (0 + 1 + 2 + 3) / 8.0);
  EXPECT_DOUBLE_EQ(waves[0]->FExactX, x - (0 + 1 + 2 + 3) / 4.0);
  // At 40 the capsule goes away.
  p.While([&] { return c->FState == TMCapsule::csLightning; }, 100);
  EXPECT_EQ(c->FState, TMCapsule::csAway);
}

TEST(MCapsule, AShotFliesOutStopsAimsTwiceAndPassesThroughAHeroWhoIsNotFreeOfStatus) {
  CapsulePlay p;
  TGame& g = p.g();
  g.FEnemies->Clear();
  TVoltaro& hero = p.hero();
  p.Stand(kVillainRoomX + 40, kVillainRoomFloor - 31);
  auto* shot = new TMAttack(&g, kVillainRoomX + 128, 960, 0, g.FVoltaro, 1);  // 135 degrees: up left
  g.AddEnemyAttack(shot);
  const TRef<TMAttack> ref(shot);
  p.Pass();
  EXPECT_NEAR(shot->FExactX, kVillainRoomX + 128 - 4.4 * 0.7071, 1e-9);
  EXPECT_NEAR(shot->FExactY, 960 - 4.4 * 0.7071, 1e-9);
  p.Pass(17);
  EXPECT_EQ(shot->FCounter, -18);
  EXPECT_EQ(shot->FSpeedX, 1);
  const double x = shot->FExactX, y = shot->FExactY;
  p.Pass(17);
  EXPECT_DOUBLE_EQ(shot->FExactX, x) << "it stands 18 ticks";
  p.Pass();
  EXPECT_EQ(shot->FCounter, 0);
  EXPECT_NEAR(shot->FAngle, std::atan2(hero.FExactY - y, hero.FExactX - x), 1e-9);
  // Into a frozen hero it passes; a free one it hits and is gone.
  hero.FFrozenTimer = 100;
  p.While([&] { return !(shot->FTouchBox.Left + shot->FX < hero.FX + 24 && shot->FX + 8 > hero.FX); }, 200);
  p.Pass(2);
  EXPECT_TRUE(ref) << "not taken by a frozen hero";
  // A free hero: the shot that meets him is gone.
  hero.FFrozenTimer = 0;
  p.Stand(kVillainRoomX + 40, kVillainRoomFloor - 31);
  auto* still = new TMAttack(&g, hero.FX, hero.FY + 4, 0, g.FVoltaro, 0);
  still->FCounter = -5;
  g.AddEnemyAttack(still);
  const TRef<TMAttack> met(still);
  p.Pass();
  EXPECT_FALSE(met);
}

TEST(MCapsule, BeatenItEndsInItsDefeatedStateHoldingTheHeroWithItsShotsCleared) {
  CapsulePlay p;
  TMCapsule* c = p.c;
  TGame& g = p.g();
  p.ToShown();
  p.While([&] { return p.All<TMAttack>(*g.FEnemyAttacks).empty(); }, 200);
  c->FHP = 10;
  c->FInvulTimer = 0;
  c->TakeDamage(10);
  EXPECT_EQ(c->FState, TMCapsule::csDefeated);
  EXPECT_EQ(c->FHP, 0);
  EXPECT_FALSE(RectIsSet(c->FTouchBox));
  EXPECT_TRUE(p.All<TMAttack>(*g.FEnemyAttacks).empty());
  TVoltaro& hero = p.hero();
  EXPECT_EQ(hero.FControl, 0);
  EXPECT_EQ(hero.FScriptInvincible, 1);
  EXPECT_EQ(hero.FDir, hero.FX >= 1104 ? 1 : 0);
  EXPECT_EQ(g.FCurrentBoss, c) << "no stage clear";
  p.Pass(100);
  EXPECT_TRUE(g.FEnemies->Contains(c));
}

}  // namespace
}  // namespace vqx
