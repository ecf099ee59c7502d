// The turret and its shot, the boomerang thrower, the bat and the press, placed by their
// spawn lines in the placeholder castle's section 1 and driven through the stage tick.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "enemies/duskel/castle_enemies.h"
#include "enemies/duskel/zombies.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero_attack.h"
#include "tests/test_duskel.h"

namespace vqx {
namespace {

using test::CastlePlay;
constexpr double kPi = std::numbers::pi;

// ---- The turret ----

// The turret stands on the ledge facing left; the hero below, to its right.
TEST(Zankro, FiresOnEnteringItsFireEntryAndTauntsThreeTimesOverWhenTheShotHits) {
  CastlePlay p;
  auto* t = p.Spawn<TZankro>("zankro,25,6,cdLeft");  // (400, 96)
  ASSERT_NE(t, nullptr);
  p.Stand(470);
  int fired = 0;
  TZankroAt* shot = nullptr;
  for (int i = 1; i <= 200 && !shot; ++i) {
    p.Pass();
    if ((shot = p.FirstOf<TZankroAt>(*p.g().FEnemyAttacks))) fired = i;
  }
  ASSERT_NE(shot, nullptr);
  // Activated on pass 1; entries 0-7 take 125 ticks.
  EXPECT_EQ(fired, 1 + 125);
  EXPECT_EQ(t->FDir, 0) << "it turned to the hero";
  // Aimed at the hero's middle (482, 173) from (428, 112): steeper than 45 degrees, held at 45.
  EXPECT_DOUBLE_EQ(shot->FAngle, kPi / 4);
  EXPECT_EQ(shot->FX, 430);  // one 3 px step already
  EXPECT_EQ(shot->FY, 114);
  EXPECT_EQ(p.Plays("generalea"), 1);
  // The shot hits the hero, who loses two notches; the turret starts its taunt.
  const int hp = p.hero().FHP;
  int hit = 0;
  for (int i = 1; i <= 60 && !hit; ++i) {
    p.Pass();
    if (t->FAnimIndex == TZankro::eTauntStart) hit = i;
  }
  ASSERT_NE(hit, 0);
  EXPECT_EQ(p.hero().FHP, hp - 2 * p.g().FEnemyDamage);
  EXPECT_NE(p.FirstOf<TZankroAt>(*p.g().FEnemyAttacks), nullptr) << "the shot flies on";
  // The taunt: the laugh three times, then the bow three times, and the watch again.
  std::vector<int> entries = {t->FAnimIndex};
  int ticks = 0;
  while (t->FAnimIndex != TZankro::eWatch && ticks < 400) {
    p.Pass();
    ++ticks;
    if (t->FAnimIndex != entries.back()) entries.push_back(t->FAnimIndex);
  }
  // (Seen after each tick: a looping entry that the next tick cuts short shows once.)
  const std::vector<int> expect = {30, 11, 12, 13, 12, 13, 12, 13, 15, 16, 17, 18, 19, 20, 21,
                                   22, 23, 24, 25, 26, 27, 28, 27, 28, 27, 28, 27, 28, 0};
  EXPECT_EQ(entries, expect);
  // The rest of entry 30, the laugh (11-13, 12-13, 12, the last 13 cut short into 15), 16-22,
  // the bow (23-28, 27-28, 27-28, 27) and the last 28, cut short into entry 0.
  EXPECT_EQ(ticks, 19 + 6 * 5 + 5 + (20 + 5 + 10 + 10 + 5 + 10 + 20) + 6 * 5 + 5 * 5 + 1);
  // 125 ticks of watching later it fires again.
  p.Pass(124);
  EXPECT_EQ(p.Plays("generalea"), 1);
  p.Pass();
  EXPECT_EQ(p.Plays("generalea"), 2);
}

// The shot holds its turret by a reference that goes with it: once the section's enemies are
// cleared the shot still hurts, and no one taunts.
TEST(Zankro, AShotWhoseTurretIsGoneStillHurts) {
  CastlePlay p;
  p.Spawn<TZankro>("zankro,25,6,cdLeft");
  p.Stand(470);
  TZankroAt* shot = nullptr;
  for (int i = 0; i < 200 && !shot; ++i) {
    p.Pass();
    shot = p.FirstOf<TZankroAt>(*p.g().FEnemyAttacks);
  }
  ASSERT_NE(shot, nullptr);
  p.g().FEnemies->Clear();
  EXPECT_EQ(shot->FOwner.Get(), nullptr);
  const int hp = p.hero().FHP;
  for (int i = 0; i < 60 && p.hero().FHP == hp; ++i) p.Pass();
  EXPECT_EQ(p.hero().FHP, hp - 2 * p.g().FEnemyDamage);
}

// The shot's angle by the turret's facing (set while it watches) and the hero's place when it
// fires: toward his middle, held within 45 degrees of level facing right, kept out of the
// quarter behind it facing left.
TEST(Zankro, ShotAimsAtTheHeroWithinItsFacing) {
  struct Case {
    const char* line;
    double watchX;      // the hero while it turns to him
    double aimX, aimY;  // the hero when it fires
    uint8_t dir;
    double angle;
  };
  const Case cases[] = {
      {"zankro,24,9+13", 480, 480, 161, 0, 0},          // level in front: straight
      {"zankro,30,9+13", 400, 560, 161, 1, 0},          // level behind, facing left: right
      {"zankro,22,10", 400, 400, 97, 0, -kPi / 4},      // steeply above, facing right
      {"zankro,24,2", 480, 430, 161, 0, kPi / 4},       // steeply below, facing right
      {"zankro,30,2", 470, 470, 161, 1, 3 * kPi / 4},   // steeply below, facing left
      {"zankro,30,10", 400, 400, 97, 1, -3 * kPi / 4},  // above left, facing left
      {"zankro,24,2", 400, 400, 161, 0, 0},             // right under its muzzle
      {"zankro,30,2", 464, 464, 161, 1, kPi},           // under its muzzle, facing left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line + std::string(" aim ") + std::to_string(c.aimX));
    CastlePlay p;
    auto* t = p.Spawn<TZankro>(c.line);
    p.Stand(c.watchX);
    p.Pass(2);
    ASSERT_EQ(t->FDir, c.dir);
    t->FAnimIndex = 7;  // the last tick of the entry before it fires
    t->FAnimTick = 4;
    p.Stand(c.aimX, c.aimY);
    p.Pass(2);
    auto* shot = p.FirstOf<TZankroAt>(*p.g().FEnemyAttacks);
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->FAngle, c.angle, 1e-12);
    EXPECT_EQ(shot->FOwner.Get(), t);
    const double x = shot->FExactX, y = shot->FExactY;
    p.Pass();
    EXPECT_NEAR(shot->FExactX - x, 3 * std::cos(c.angle), 1e-9);
    EXPECT_NEAR(shot->FExactY - y, 3 * std::sin(c.angle), 1e-9);
  }
}

TEST(Zankro, ThreeBusterHitsDestroyItAndTheShieldDestroysItsShot) {
  CastlePlay p;
  auto* t = p.Spawn<TZankro>("zankro,25,6,cdLeft");
  p.Pass();
  for (int hit = 1; hit <= 3; ++hit) {
    p.Shoot(410, 110, wkBuster);
    p.Pass();
    EXPECT_EQ(t->FHP, 30 - 10 * hit) << hit;
  }
  EXPECT_EQ(t->FActive, 0);
  EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1);
  // Its shot, met by the hero's shield (weapon 13, held before him while he stands), is gone
  // with the reflection sound.
  p.hero().FWeapon = 13;
  p.hero().FDir = 0;
  p.g().AddEnemyAttack(new TZankroAt(&p.g(), 480, 175, 0, p.g().FVoltaro, t));
  p.Pass();
  EXPECT_EQ(p.CountOf<TZankroAt>(*p.g().FEnemyAttacks), 0);
  EXPECT_EQ(p.Plays("atreflect"), 1);
  EXPECT_EQ(p.hero().FHP, 280);
}

// ---- The thrower ----

// The thrower hangs under the ceiling at (576, 64); its middle is at x 600.
TEST(Boomel, WaitsWithoutBoxesDropsOnAHeroWithin32PxAndCanBeHurtOnlyOnceLanded) {
  CastlePlay p;
  auto* b = p.Spawn<TBoomel>("boomel,36,4");
  p.Stand(420);
  p.Pass(2);
  ASSERT_EQ(b->FActive, 1);
  // Waiting, shots pass it by.
  auto* passing = p.Shoot(590, 80, wkBuster);
  p.Pass();
  EXPECT_EQ(passing->Reflected, 0);
  EXPECT_EQ(b->FHP, 30);
  p.g().FHeroAttacks->Remove(passing);
  // 33 px away it still waits; 32 px and it drops.
  p.Stand(600 - 33 - 16);
  p.Pass(3);
  EXPECT_EQ(b->FAnimIndex, TBoomel::eWait);
  p.Stand(600 - 32 - 16);
  p.Pass();
  EXPECT_EQ(b->FAnimIndex, TBoomel::eDrop);
  p.Stand(420);  // out from under it
  // It falls speed / 4 a tick, speed up by one: 81 px to the floor (y 145) in 26 ticks.
  int landed = 0;
  for (int i = 1; i <= 40 && !landed; ++i) {
    p.Pass();
    if (b->FAnimIndex == TBoomel::eLand) landed = i;
  }
  EXPECT_EQ(landed, 26);
  EXPECT_EQ(b->FY, 145);
  EXPECT_EQ(b->FSpeedY, 0);
  // Its guard turns shots away until tick 0 of entry 3, 60 ticks after landing.
  auto* guarded = p.Shoot(596, 170, wkBuster);
  p.Pass();
  EXPECT_EQ(guarded->Reflected, 1);
  EXPECT_EQ(b->FHP, 30);
  p.g().FHeroAttacks->Remove(guarded);
  p.Pass(59);
  EXPECT_EQ(b->FAnimIndex, TBoomel::eUnguard);
  EXPECT_FALSE(RectIsSet(b->FGuardBox));
  EXPECT_TRUE(RectIsSet(b->FDamageBox));
  for (int hit = 1; hit <= 3; ++hit) {
    p.Shoot(596, 170, wkBuster);
    p.Pass();
  }
  EXPECT_EQ(b->FActive, 0);
  // Its burst lies 8 px lower than an enemy's.
  auto* burst = p.FirstOf<TSinglePyoon>(*p.g().FEffects);
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->FX, 576 + 8);
  EXPECT_EQ(burst->FY, 145 + 8 + 8);
}

TEST(Boomel, ThrowsOnItsThrowEntryCatchesTheBoomerangThenHopsRightAndNextTimeLeft) {
  CastlePlay p;
  auto* b = p.Spawn<TBoomel>("boomel,36,4");
  p.Pass();
  p.Stand(570);
  p.Pass();
  p.Stand(420);  // the hero to its left
  int landed = 0;
  for (int i = 1; i <= 40 && !landed; ++i) {
    p.Pass();
    if (b->FAnimIndex == TBoomel::eLand) landed = i;
  }
  ASSERT_NE(landed, 0);
  // Landed, 127 ticks on, on the last tick of entry 9, it throws toward the hero.
  int thrown = 0;
  for (int i = 1; i <= 200 && !thrown; ++i) {
    p.Pass();
    if (p.CountOf<TBoomelAt>(*p.g().FEnemyAttacks) == 1) thrown = i;
  }
  EXPECT_EQ(thrown, 127);
  EXPECT_EQ(b->FDir, 1);
  auto* boomerang = p.FirstOf<TBoomelAt>(*p.g().FEnemyAttacks);
  ASSERT_NE(boomerang, nullptr);
  EXPECT_EQ(b->FBoomerang.Get(), boomerang);
  EXPECT_EQ(boomerang->FStartX, 576 - 8);
  EXPECT_EQ(boomerang->FFlipped, 1);
  EXPECT_EQ(p.g().FSE->FChannelKeys[kSeEffectChannel], "spin");
  // It waits empty-handed until the boomerang is back within 8 px of its middle.
  int caught = 0;
  for (int i = 1; i <= 300 && !caught; ++i) {
    p.Pass();
    if (p.CountOf<TBoomelAt>(*p.g().FEnemyAttacks) == 0) caught = i;
    if (!caught) {
      EXPECT_EQ(b->FAnimIndex >= TBoomel::eEmpty - 1 && b->FAnimIndex <= TBoomel::eEmpty, true) << i;
    }
  }
  ASSERT_NE(caught, 0);
  EXPECT_EQ(b->FAnimIndex, TBoomel::eCaught);
  EXPECT_EQ(p.g().FSE->FChannelKeys[kSeEffectChannel], "armreturn");
  // 35 ticks later the first hop starts: rightward at 1.7 px a tick, speed -16.
  p.Pass(34);
  EXPECT_EQ(b->FAnimIndex, TBoomel::eHop);
  const double x0 = b->FExactX;
  p.Pass();
  EXPECT_EQ(b->FDir, 0);
  EXPECT_NEAR(b->FExactX - x0, 1.7, 1e-9);
  EXPECT_EQ(b->FTouchBox.Top, b->FSavedBoxes.Touch.Top - 6) << "raised while it hops";
  int down = 0;
  for (int i = 1; i <= 80 && !down; ++i) {
    p.Pass();
    if (b->FAnimIndex == TBoomel::eAim) down = i;
  }
  ASSERT_NE(down, 0);
  EXPECT_EQ(b->FY, 145);
  EXPECT_TRUE(b->FTouchBox == b->FSavedBoxes.Touch);
  EXPECT_GE(p.Plays("etyakuti"), 1);
  // The next hop, after the next throw and catch, goes left.
  int second = 0;
  for (int i = 1; i <= 600 && !second; ++i) {
    p.Pass();
    if (b->FAnimIndex == TBoomel::eHop) second = i;
  }
  ASSERT_NE(second, 0);
  p.Pass();
  EXPECT_EQ(b->FDir, 1);
}

// The boomerang alone, thrown right from x 400: out 64 px at 15/8 px a tick, slowing by one
// eighth a tick to a stop, then back at up to 20/8; rising at first, sinking on the way back.
// It may leave the view sideways and come back, and goes only above or below it.
TEST(BoomelAt, FliesOutTurnsAndIsGoneOnlyWhenItLeavesTheViewUpOrDown) {
  CastlePlay p;
  p.Stand(360);
  auto* b = new TBoomelAt(&p.g(), 400, 120, 0, p.g().FVoltaro);
  p.g().AddEnemyAttack(b);
  const TRef<TBoomelAt> live(b);
  struct Row {
    int tick, x, y, returning;
  };
  // Out: x 400 + 1.875 t, y 120 - 0.375 t; 64 px out after tick 35, slower from tick 36,
  // stopped and turned on tick 50.
  const Row rows[] = {{1, 401, 119, 0},  {34, 463, 107, 0}, {35, 465, 106, 0}, {36, 467, 106, 0},
                      {48, 478, 104, 0}, {50, 478, 104, 1}, {51, 478, 104, 1}, {70, 452, 109, 1}};
  int tick = 0;
  for (const Row& r : rows) {
    p.Pass(r.tick - tick);
    tick = r.tick;
    ASSERT_TRUE(live) << r.tick;
    EXPECT_EQ(b->FX, r.x) << "tick " << r.tick;
    EXPECT_EQ(b->FY, r.y) << "tick " << r.tick;
    EXPECT_EQ(b->FReturning, r.returning) << "tick " << r.tick;
  }
  // Far out to the left of the view it stays, as long as it is level with it.
  b->SetX(-200);
  p.Pass(5);
  EXPECT_TRUE(live);
  // Below the view it is gone.
  b->SetY(224);
  p.Pass();
  EXPECT_FALSE(live);
  // A shot meets its guard box and is turned away; the boomerang flies on.
  auto* again = new TBoomelAt(&p.g(), 400, 120, 0, p.g().FVoltaro);
  p.g().AddEnemyAttack(again);
  auto* shot = p.Shoot(412, 130, wkBuster);
  p.Pass();
  EXPECT_EQ(shot->Reflected, 1);
  EXPECT_EQ(p.CountOf<TBoomelAt>(*p.g().FEnemyAttacks), 1);
}

// A thrower whose boomerang went (here the section's attacks were cleared) does not wait for
// ever: it takes up a new one at once, without the catching sound.
TEST(Boomel, ABoomerangThatIsGoneEndsTheWaitWithoutTheCatch) {
  CastlePlay p;
  auto* b = p.Spawn<TBoomel>("boomel,36,4");
  p.Pass();
  p.Stand(570);
  p.Pass();
  p.Stand(420);
  for (int i = 0; i < 400 && b->FAnimIndex != TBoomel::eEmpty; ++i) p.Pass();
  ASSERT_EQ(b->FAnimIndex, TBoomel::eEmpty);
  p.Pass(3);
  ASSERT_EQ(b->FAnimIndex, TBoomel::eEmpty);
  const int sounds = p.Plays("armreturn");
  p.g().FEnemyAttacks->Clear();
  EXPECT_EQ(b->FBoomerang.Get(), nullptr);
  p.Pass();
  EXPECT_EQ(b->FAnimIndex, TBoomel::eCaught);
  EXPECT_EQ(b->FCounter, 0);
  EXPECT_EQ(p.Plays("armreturn"), sounds);
}

// ---- The bat ----

// Under the ceiling (row 3) at x 480: it climbs to it at its activation.
TEST(Noctilo, HangsDropsNearTheHeroHomesAtHimAndFliesBackUpAfterTouchingHim) {
  CastlePlay p;
  p.Stand(380);
  auto* n = p.Spawn<TNoctilo>("noctilo,30,4");
  p.Pass();
  ASSERT_EQ(n->FActive, 1);
  EXPECT_EQ(n->FY, 61) << "climbed until y + 2 met the ceiling";
  EXPECT_TRUE(n->FGuardBox == n->FTouchBox);
  // A shot at the hanging bat is turned away.
  auto* turned = p.Shoot(490, 70, wkBuster);
  p.Pass();
  EXPECT_EQ(turned->Reflected, 1);
  p.g().FHeroAttacks->Remove(turned);
  EXPECT_EQ(n->FAnimIndex, TNoctilo::eHang) << "the hero is 100 px away";
  // 48 px away it drops: 10 ticks still, 20 down, 10 back up, then off at the hero.
  p.Stand(480 + 48);
  struct Row {
    int tick, y, mode;
  };
  const Row rows[] = {{1, 61, 0}, {10, 61, 0}, {11, 62, 0}, {30, 81, 0}, {31, 80, 0}, {40, 71, 1}};
  int tick = 0;
  for (const Row& r : rows) {
    p.Pass(r.tick - tick);
    tick = r.tick;
    EXPECT_EQ(n->FY, r.y) << "tick " << r.tick;
    EXPECT_EQ(n->FMode, r.mode) << "tick " << r.tick;
  }
  EXPECT_FALSE(RectIsSet(n->FGuardBox));
  // Homing: 0.8 px a tick toward the hero.
  const double x0 = n->FExactX, y0 = n->FExactY;
  p.Pass();
  EXPECT_NEAR(std::hypot(n->FExactX - x0, n->FExactY - y0), 0.8, 1e-9);
  EXPECT_GT(n->FExactX, x0);
  EXPECT_GT(n->FExactY, y0);
  // It reaches him and, having touched him, flies back up 2.4 px a tick to the ceiling.
  int touched = 0;
  for (int i = 1; i <= 300 && !touched; ++i) {
    p.Stand(480 + 48);
    p.hero().FInvulTimer = 0;
    p.Pass();
    if (n->FMode == TNoctilo::mBack) touched = i;
  }
  ASSERT_NE(touched, 0);
  EXPECT_LT(p.hero().FHP, 280);
  double y = n->FExactY;
  p.Pass();
  EXPECT_NEAR(n->FExactY - y, -2.4, 1e-9);
  int home = 0;
  for (int i = 1; i <= 100 && !home; ++i) {
    p.Pass();
    if (n->FMode == TNoctilo::mHang) home = i;
  }
  ASSERT_NE(home, 0);
  EXPECT_EQ(n->FY, 62);
  EXPECT_EQ(n->FAnimIndex, TNoctilo::eLand);
  // It rests: 20 ticks landing, then 120 on the ceiling before it drops again.
  p.hero().FInvulTimer = 200;
  int dropped = 0;
  for (int i = 1; i <= 300 && !dropped; ++i) {
    p.Stand(n->FX);
    p.Pass();
    if (n->FAnimIndex == TNoctilo::eDrop) dropped = i;
  }
  EXPECT_EQ(dropped, 20 + 120);
}

TEST(Noctilo, InFlightTwoBusterHitsDestroyIt) {
  CastlePlay p;
  auto* n = p.Spawn<TNoctilo>("noctilo,30,4");
  p.Pass(45);
  ASSERT_EQ(n->FMode, TNoctilo::mHome);
  for (int hit = 1; hit <= 2; ++hit) {
    p.Shoot(n->FX + 12, n->FY + 8, wkBuster);
    p.Pass();
  }
  EXPECT_EQ(n->FActive, 0);
  EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1);
}

// ---- The press ----

TEST(Press, APlacementOnATileBoundaryHangs121PxHigher) {
  CastlePlay p(512);
  auto* on = p.Spawn<TPress>("press,41,3");
  auto* off = p.Spawn<TPress>("press,37,3+1");
  p.Pass();
  ASSERT_EQ(on->FActive, 1);
  ASSERT_EQ(off->FActive, 1);
  EXPECT_EQ(on->FY, 48 - 121);
  EXPECT_EQ(on->FSpawnY, 48 - 121);
  EXPECT_EQ(off->FY, 49);
  // Activated again, it does not climb further.
  on->Respawn();
  EXPECT_EQ(on->FY, 48 - 121);
}

// Over the floor at x 656-719, bottom row y + 143: shakes, falls, quakes, rests, rises.
TEST(Press, ShakesThirtyTicksFallsWithAQuakeRestsSixtyTicksAndRisesBack) {
  CastlePlay p(512);
  auto* press = p.Spawn<TPress>("press,41,3");
  p.Pass(3);
  EXPECT_EQ(press->FCounter, 0) << "the hero is far";
  p.Stand(688 - 16 - 57);  // 57 px between the middles
  p.Pass(3);
  EXPECT_EQ(press->FCounter, 0);
  p.Stand(688 - 16 - 56 - 60);  // then out of its way, once it started
  p.Stand(688 - 16 - 56);
  p.Pass();
  EXPECT_EQ(press->FCounter, 1);
  p.Stand(400);
  // Shaking: counts 2-29 move it -1, -1, +1, +1, ...; at 30 it is back and falls.
  std::vector<int> xs;
  for (int i = 0; i < 28; ++i) {
    p.Pass();
    xs.push_back(press->FX - 656);
  }
  const std::vector<int> expect = {-1, -2, -1, 0,  -1, -2, -1, 0,  -1, -2, -1, 0,  -1, -2,
                                   -1, 0,  -1, -2, -1, 0,  -1, -2, -1, 0,  -1, -2, -1, 0};
  EXPECT_EQ(xs, expect);
  EXPECT_EQ(press->FY, -73);
  // Falling 122 px: 28 ticks speeding up to 7 px a tick, then 4 more.
  int landed = 0;
  for (int i = 1; i <= 60 && !landed; ++i) {
    p.Pass();
    if (press->FLanded == 1) landed = i;
  }
  EXPECT_EQ(landed, 32);
  EXPECT_EQ(press->FY, 192 - 143);
  EXPECT_EQ(press->FX, 656);
  EXPECT_EQ(p.Plays("eq"), 1);
  EXPECT_EQ(p.g().FShakeDir, 0);
  EXPECT_GT(p.g().FShakeCount, 50);
  // Resting 60 ticks, then rising 1 px a tick with "lift" (unforced) on channel 4.
  p.Pass(60);
  EXPECT_EQ(press->FY, 49);
  p.Pass();
  EXPECT_EQ(press->FY, 48);
  EXPECT_EQ(p.g().FSE->FChannelKeys[kSeEffectChannel], "lift");
  p.Pass(121);
  EXPECT_EQ(press->FY, -73);
  EXPECT_EQ(press->FLanded, 0);
  EXPECT_EQ(press->FCounter, 0);
}

// A hero caught beside or under the falling press: he is stood up, takes its power with a
// knock-back and is put out to the side nearer his middle.
TEST(Press, SquashesAHeroItPinsUnlessHeIsInvincible) {
  struct Case {
    const char* what;
    double x;
    uint8_t state;
    bool invincible;
    bool hurt;
  };
  const Case cases[] = {
      {"standing under its left half", 660, hsStand, false, true},
      {"standing under its right half", 700, hsStand, false, true},
      {"invincible", 660, hsStand, true, false},
      {"sliding under its left half", 662, hsSlide, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CastlePlay p(512);
    auto* press = p.Spawn<TPress>("press,41,3");
    p.Stand(c.x);
    p.Pass(40);  // it shakes and starts falling
    ASSERT_GT(press->FY, -73);
    const int hp = p.hero().FHP;
    bool under = true, pushedOut = false;
    for (int i = 0; i < 40 && press->FLanded == 0; ++i) {
      TVoltaro& hero = p.hero();
      if (c.invincible) hero.FInvulTimer = 200;
      // A slide that goes on under the press, until it comes down on him.
      if (c.state == hsSlide && under) {
        hero.SetState(hsSlide, 0);
        hero.FSlideTimer = 10;
        hero.SetX(c.x);
        hero.SetY(161);
        under = press->FY + 143 + press->FSpeedY / 4 < 161 + 16 - 1;
      }
      p.Pass();
      const int hx = p.hero().FX + 16;
      pushedOut = pushedOut || hx < 656 || hx > 719;
    }
    EXPECT_EQ(press->FLanded, 1);
    EXPECT_EQ(p.hero().FHP < hp, c.hurt);
    if (c.hurt) {
      EXPECT_EQ(p.hero().FHP, hp - 4 * p.g().FEnemyDamage);
    }
    EXPECT_TRUE(pushedOut) << "he is put out from under it";
    EXPECT_EQ(p.hero().FX + 16 > 688, c.x + 16 > 688);
  }
}

TEST(Press, AHeroInTheAirIsStoppedUnderItAndOneStandingOnItRidesItUp) {
  CastlePlay p(512);
  auto* press = p.Spawn<TPress>("press,41,3");
  p.Stand(640);
  p.Pass(40);
  // Jumping into the falling press: his head is stopped under it.
  TVoltaro& hero = p.hero();
  hero.SetState(hsAir, 0);
  hero.SetX(670);
  hero.SetY(press->FY + 143 - 4);
  hero.FSpeedY = -20;
  p.Pass();
  EXPECT_EQ(hero.FY, press->FY + 143 - 1);
  EXPECT_GE(hero.FSpeedY, 0);
  EXPECT_EQ(hero.FHP, 280) << "no squash in the air";
  while (press->FLanded == 0) p.Pass();
  // On top of it while it rests, then carried up with it.
  p.Pass(5);
  p.Stand(670, press->FY - 31);
  for (int i = 0; i < 60 && press->FCounter < 60; ++i) p.Pass();
  ASSERT_EQ(press->FCounter, 60);
  std::vector<int> gap, heroY;
  for (int i = 0; i < 5; ++i) {
    p.Pass();
    gap.push_back(press->FY + press->FSolidBox.Top - 31 - p.hero().FY);
    heroY.push_back(p.hero().FY);
  }
  EXPECT_EQ(gap, std::vector<int>(5, 0)) << "he stays on its top";
  EXPECT_EQ(heroY, (std::vector<int>{17, 16, 15, 14, 13}));
  EXPECT_EQ(p.hero().FState, hsStand);
}

// A shot that a guard box makes burst is gone for the rest of the tick: the charged shot that
// a dormant zombie turns away does not go on to hurt the thrower standing behind it.
TEST(Guards, AShotThatBurstsOnAGuardHitsNothingBehindIt) {
  CastlePlay p;
  auto* z = p.Spawn<TZombie>("zombie,28,9,normal");
  auto* b = p.Spawn<TBoomel>("boomel,28,9+1");
  p.Pass();
  ASSERT_EQ(z->FActive, 1);
  // The thrower stands landed and open to shots, right behind the zombie.
  b->FAnimIndex = TBoomel::eAim;
  b->FAnimTick = 0;
  b->SetY(145);
  b->SetBoxes(b->FSavedBoxes);
  b->FGuardBox = TRect{};
  p.Stand(360);
  auto* shot = new TChargeShot(&p.g(), 460, 160, 0, p.g().FVoltaro);
  shot->SetX(z->FX + 12);
  shot->SetY(z->FY + 16);
  p.g().AddHeroAttack(shot);
  const TRef<TVAObj> live(shot);
  p.Pass();
  EXPECT_FALSE(live) << "it burst on the zombie's guard";
  EXPECT_EQ(b->FHP, 30);
  EXPECT_EQ(z->FHP, 40);
}

}  // namespace
}  // namespace vqx
