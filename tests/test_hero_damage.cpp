// The hero's damage: every hit kind's effect and duration through the real stage tick (hits
// given between ticks, as the objects that hit him call it), the key mashing that ends a
// status early, the dead hero, and the damage product in 64 bits.
#include <gtest/gtest.h>

#include "engine/sound.h"
#include "tests/test_hero_fixture.h"

namespace vqx {
namespace {

using test::HeroWorld;
using test::kStandY;

constexpr int kX = 64;  // open floor
constexpr int VK_X = 88, VK_Z = 90;
constexpr int kLeft = VK_LEFT, kRight = VK_RIGHT, kUp = VK_UP, kDown = VK_DOWN;

int Volume(TGame& g, int channel) { return g.FSE->Component().GetChannel(channel)->Volume(); }

TEST(HeroDamage, KnockBackLasts30TicksAndInvincibility90) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Place(kX + 100, kStandY, hsStand);
  h.TakeDamage(4, hkKnockBack, kWithKnockBack);
  EXPECT_EQ(h.FHP, 280 - 4 * 10);
  EXPECT_EQ(h.FKnockTimer, 30);
  EXPECT_TRUE(h.IsInvincible());
  EXPECT_FALSE(h.IsStatusFree());
  EXPECT_EQ(g.FSE->FChannelKeys[7], "damage");
  EXPECT_EQ(Volume(g, 1), -10000);  // the teleport/jet channel is muted meanwhile
  const double x0 = h.FExactX;
  w.Tick(29);
  EXPECT_EQ(h.FKnockTimer, 1);
  EXPECT_EQ(Volume(g, 1), -10000);
  w.Tick();
  EXPECT_EQ(h.FKnockTimer, 0);
  EXPECT_EQ(Volume(g, 1), 0);
  EXPECT_NEAR(h.FExactX, x0 - 15.0, 1e-9);  // 0.5 px a tick backwards, 30 ticks
  EXPECT_TRUE(h.IsStatusFree());
  w.Tick(59);
  EXPECT_TRUE(h.IsInvincible());
  w.Tick();
  EXPECT_FALSE(h.IsInvincible());
  // Idle timers stay at rest.
  w.Tick(20);
  EXPECT_EQ(h.FKnockTimer, 0);
  EXPECT_EQ(h.FInvulTimer, 0);
  EXPECT_TRUE(h.IsStatusFree());
}

TEST(HeroDamage, ShockHurtsEvery36TicksUnlessMashedOff) {
  HeroWorld w;
  TVoltaro& h = w.hero();
  w.Place(kX + 100, kStandY, hsStand);
  h.TakeDamage(2, hkShock, kWithKnockBack);
  EXPECT_EQ(h.FHP, 260);
  EXPECT_EQ(h.FShockTimer, 180);
  EXPECT_EQ(h.FShockMeter, 180);
  EXPECT_EQ(h.FInvulTimer, 180);
  w.Tick(180);
  EXPECT_EQ(h.FShockTimer, 0);
  // Given before his action (as by an object that acts before him), the shock's first tick
  // at 180 left is a multiple of 36 too: hurt at 180, 144, 108, 72 and 36 ticks left. (A
  // contact hit comes after the action, and the drawing counts 180 down before he acts.)
  EXPECT_EQ(h.FHP, 260 - 5 * 10);
  EXPECT_EQ(h.FInvulTimer, 90);    // the end of the shock
  EXPECT_TRUE(h.IsStatusFree());

  // Four slots pressed on one tick take 20 off the meter; held keys take nothing more.
  w.Place(kX + 100, kStandY, hsStand);
  h.TakeDamage(2, hkShock, kWithKnockBack);
  for (int vk : {VK_X, VK_Z, kLeft, kRight}) w.Key(vk, true);
  w.Tick();
  EXPECT_EQ(h.FShockMeter, 180 - 20 - 1);
  w.Tick();
  EXPECT_EQ(h.FShockMeter, 180 - 20 - 2);
  for (int vk : {VK_X, VK_Z, kLeft, kRight}) w.Key(vk, false);
  w.Tick();  // the keys go up
  int taps = 0;
  for (; taps < 60 && h.FShockTimer > 0; ++taps) w.Tap(taps % 2 ? VK_X : VK_Z);
  EXPECT_EQ(taps, 27);  // from 157: 5 a press and 1 a drawn tick
  EXPECT_EQ(h.FShockTimer, 0);
  EXPECT_EQ(h.FShockMeter, 0);
}

TEST(HeroDamage, FrozenThawsAfter180TicksAndAnyHitThawsWithAKnockBack) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Place(kX + 100, kStandY, hsStand);
  h.TakeDamage(1, hkFrozen, kWithKnockBack);
  EXPECT_EQ(h.FFrozenTimer, 180);
  EXPECT_EQ(h.FKnockTimer, 0);
  w.Key(VK_RIGHT, true);
  w.Tick(10);
  w.Key(VK_RIGHT, false);
  EXPECT_EQ(h.FX, kX + 100);        // he cannot move
  EXPECT_EQ(h.FFrozenTimer, 165);  // the press took 5 off, the drawing 1 a tick
  w.Tick(164);
  EXPECT_EQ(h.FFrozenTimer, 1);
  w.Tick();
  EXPECT_EQ(h.FFrozenTimer, 0);
  EXPECT_EQ(g.FSE->FChannelKeys[2], "turara_break");

  // Frozen again, hit by a freezing shot: only thawed (no new freeze), with the common hit.
  w.Place(kX + 100, kStandY, hsStand);
  h.TakeDamage(1, hkFrozen, kWithKnockBack);
  w.Tick(5);
  h.TakeDamage(1, hkFrozen, kNoKnockBack);
  EXPECT_EQ(h.FFrozenTimer, 0);
  EXPECT_EQ(h.FKnockTimer, 30);
  EXPECT_EQ(h.FInvulTimer, 90);
  EXPECT_EQ(g.FSE->FChannelKeys[7], "damage");
}

TEST(HeroDamage, StunStopsHimAndRunsOut) {
  HeroWorld w;
  TVoltaro& h = w.hero();
  w.Place(kX + 100, kStandY, hsWalk);
  h.TakeDamage(0, hkStunned, kWithKnockBack);
  EXPECT_EQ(h.FHP, 280);
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(h.FStunTimer, 180);
  w.Key(VK_RIGHT, true);
  w.Tick(179);
  EXPECT_EQ(h.FX, kX + 100);
  EXPECT_EQ(h.FStunTimer, 1);
  w.Tick(2);
  EXPECT_EQ(h.FStunTimer, 0);
  w.Tick(10);
  EXPECT_GT(h.FX, kX + 100);  // walks again
  w.Key(VK_RIGHT, false);

  // In the air he stays in the air and falls.
  w.Place(kX, 100, hsAir, -8);
  h.TakeDamage(0, hkStunned, kWithKnockBack);
  EXPECT_EQ(h.FState, hsAir);
  EXPECT_EQ(h.FSpeedY, 0);
  w.Tick(30);
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(h.FY, kStandY);
}

TEST(HeroDamage, FootIcePinsHimWithoutControlUntilBrokenOrMashed) {
  HeroWorld w;
  TVoltaro& h = w.hero();
  w.Place(kX + 100, kStandY + 3, hsWalk);
  h.TakeDamage(1, hkFootIce, kWithKnockBack);
  EXPECT_EQ(h.FFootIceTimer, 180);
  EXPECT_EQ(h.FControl, 0);
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(h.FY, kStandY);  // snapped onto the floor
  w.Tick(180);
  EXPECT_EQ(h.FFootIceTimer, 0);
  EXPECT_EQ(h.FControl, 1);

  w.Place(kX + 100, kStandY, hsStand);
  h.TakeDamage(1, hkFootIce, kWithKnockBack);
  int taps = 0;
  for (; taps < 60 && h.FFootIceTimer > 0; ++taps) w.Tap(taps % 2 ? VK_X : VK_Z);
  EXPECT_EQ(taps, 30);
  EXPECT_EQ(h.FControl, 1);
}

TEST(HeroDamage, GooHoldsJumpsAndSlidesAndShakesOff) {
  HeroWorld w;
  TVoltaro& h = w.hero();
  // Power 0 while sliding ends the slide; with power it only damages.
  w.Place(kX + 100, kStandY, hsSlide);
  h.FSlideTimer = 20;
  h.TakeDamage(0, hkGoo, kWithKnockBack);
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(h.FGooTimer, 300);
  w.Place(kX + 100, kStandY, hsSlide);
  h.FSlideTimer = 20;
  h.TakeDamage(1, hkGoo, kWithKnockBack);
  EXPECT_EQ(h.FState, hsSlide);
  EXPECT_EQ(h.FGooTimer, 0);
  EXPECT_EQ(h.FHP, 270);

  // In goo: no jump, but he walks.
  w.Place(kX + 100, kStandY, hsStand);
  h.TakeDamage(0, hkGoo, kWithKnockBack);
  w.Tap(VK_Z);
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_GT(h.FGooTimer, 280);
  w.Key(VK_RIGHT, true);
  w.Tick(10);
  w.Key(VK_RIGHT, false);
  EXPECT_GT(h.FX, kX + 100);
  // The goo runs out in 300 drawn ticks.
  w.Place(kX + 100, kStandY, hsStand);
  h.TakeDamage(0, hkGoo, kWithKnockBack);
  w.Tick(299);
  EXPECT_EQ(h.FGooTimer, 1);
  w.Tick();
  EXPECT_EQ(h.FGooTimer, 0);
  // Each press takes 7 off.
  h.TakeDamage(0, hkGoo, kWithKnockBack);
  w.Tap(VK_X);
  EXPECT_EQ(h.FGooTimer, 300 - 7 - 1);
  // A knock-back hit shakes it off and hurts as usual.
  h.TakeDamage(2, hkKnockBack, kNoKnockBack);
  EXPECT_EQ(h.FGooTimer, 0);
  EXPECT_EQ(h.FKnockTimer, 30);
  EXPECT_EQ(h.FInvulTimer, 90);
}

TEST(HeroDamage, GrabEndsWhenItsTimerRunsOutOrIsMashedOff) {
  HeroWorld w;
  TVoltaro& h = w.hero();
  w.Place(kX + 100, kStandY, hsStand);
  h.FGrabTimer = 40;  // a grabbing enemy writes it
  w.Tick(10);
  EXPECT_EQ(h.FKnockTimer, 29);  // held in the hurt pose
  EXPECT_EQ(h.FGrabTimer, 30);
  for (int vk : {VK_X, VK_Z, kLeft, kRight, kUp, kDown}) w.Key(vk, true);
  w.Tick();
  for (int vk : {VK_X, VK_Z, kLeft, kRight, kUp, kDown}) w.Key(vk, false);
  EXPECT_EQ(h.FGrabTimer, 0);
  EXPECT_EQ(h.FKnockTimer, 0);
}

TEST(HeroDamage, LadderHitsDropHimAndDeadHeroesTakeNothing) {
  HeroWorld w;
  TVoltaro& h = w.hero();
  w.Place(test::HeroMapLayout::LadderX - 8, 120, hsLadder);
  h.TakeDamage(1, hkKnockBack, kWithKnockBack);
  EXPECT_EQ(h.FState, hsAir);

  w.Place(kX + 100, kStandY, hsStand);
  h.TakeDamage(28, hkKnockBack, kWithKnockBack);
  EXPECT_EQ(h.FState, hsDead);
  EXPECT_EQ(h.FHP, 0);
  const int lives = w.g().FLives;
  h.TakeDamage(5, hkKnockBack, kWithKnockBack);
  h.TakeDamage(0, hkStunned, kWithKnockBack);
  h.TakeDamage(0, hkGoo, kWithKnockBack);
  EXPECT_EQ(h.FState, hsDead);
  EXPECT_EQ(h.FStunTimer, 0);
  EXPECT_EQ(h.FGooTimer, 0);
  EXPECT_EQ(w.g().FLives, lives);
}

TEST(HeroDamage, AHugeEnemyFactorStillKills) {
  // EnemyATK 2,000,000,000 % makes the factor 200,000,000; spikes (1000) would overflow a
  // 32-bit product into a positive HP.
  HeroWorld w(test::ConfigValues{{"EnemyATK", "2000000000"}});
  TVoltaro& h = w.hero();
  ASSERT_EQ(w.g().FEnemyDamage, 200000000);
  w.Place(test::HeroMapLayout::SpikesX + 14, kStandY, hsStand);
  w.Tick();
  EXPECT_EQ(h.FState, hsDead);
  EXPECT_EQ(h.FHP, 0);
}

TEST(HeroDamage, ATimerSetBelowZeroEndsItsStatusOnce) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Place(kX + 100, kStandY, hsStand);
  h.FFrozenTimer = -3;
  g.FSE->FChannelKeys[2].clear();
  w.Tick();
  EXPECT_EQ(h.FFrozenTimer, 0);
  EXPECT_EQ(g.FSE->FChannelKeys[2], "turara_break");
  g.FSE->FChannelKeys[2].clear();
  g.FSE->FChannelKeys[3].clear();
  w.Tick(30);
  EXPECT_EQ(g.FSE->FChannelKeys[2], "");  // no thaw on every tick afterwards
  EXPECT_EQ(g.FSE->FChannelKeys[3], "");
}

TEST(HeroDamage, HurtSparesAnInvincibleHeroAndOtherwiseIsTheOrdinaryHit) {
  HeroWorld w;
  TVoltaro& h = w.hero();
  w.Place(kX + 100, kStandY, hsStand);
  EXPECT_TRUE(h.Hurt(2, hkKnockBack, kWithKnockBack));
  EXPECT_EQ(h.FHP, 280 - 2 * 10);
  EXPECT_EQ(h.FKnockTimer, 30);
  EXPECT_EQ(h.FInvulTimer, 90);
  // Still invincible: nothing, not even a status of damage 0.
  EXPECT_FALSE(h.Hurt(4, hkKnockBack, kWithKnockBack));
  EXPECT_FALSE(h.Hurt(0, hkStunned, kWithKnockBack));
  EXPECT_EQ(h.FHP, 260);
  EXPECT_EQ(h.FKnockTimer, 30);
  EXPECT_EQ(h.FInvulTimer, 90);
  EXPECT_EQ(h.FStunTimer, 0);
  // Invincible by script, with no timer running.
  w.Place(kX + 100, kStandY, hsStand);
  const int hp = h.FHP;
  h.FScriptInvincible = 1;
  EXPECT_FALSE(h.Hurt(2, hkKnockBack, kWithKnockBack));
  EXPECT_EQ(h.FHP, hp);
  EXPECT_EQ(h.FKnockTimer, 0);
  h.FScriptInvincible = 0;
  // Once the invincibility has run out he is hurt again.
  h.FInvulTimer = 1;
  w.Tick();
  ASSERT_FALSE(h.IsInvincible());
  EXPECT_TRUE(h.Hurt(0, hkStunned, kWithKnockBack));
  EXPECT_EQ(h.FStunTimer, 180);
  EXPECT_EQ(h.FHP, hp);
  // TakeDamage itself still lands on an invincible hero, for the hits that must.
  h.FInvulTimer = 50;
  h.TakeDamage(1, hkKnockBack, kWithKnockBack);
  EXPECT_EQ(h.FHP, hp - 10);
}

}  // namespace
}  // namespace vqx
