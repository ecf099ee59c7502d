// The nimbo stage's enemies, placed by their spawn lines in a plain section of the
// placeholder "nimbo" and driven through the stage tick: the diving flock, the storm robots
// and the thunder column, the sine flier, the egg bird with its egg and chicks, the shield
// soldier and its shot, and the wind fan. For each its path over ticks, when it turns, fires
// or changes state, what hurts it, its death and drop.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "enemies/nimbo/avinno.h"
#include "enemies/nimbo/bohuu.h"
#include "enemies/nimbo/gardo.h"
#include "enemies/nimbo/hennobo.h"
#include "enemies/nimbo/nubelo.h"
#include "enemies/nimbo/sinuro.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero_attack.h"
#include "stage/item.h"
#include "tests/nimbo_play.h"

namespace vqx {
namespace {

using test::kNimboLeft;
using test::kStandY;
using test::NimboPlay;
using test::TStillShot;

// The seed whose first Random(n) is `draw`.
void SeedFor(int n, int draw) {
  for (uint32_t seed = 1;; ++seed) {
    RandSeed(seed);
    if (Random(n) == draw) {
      RandSeed(seed);
      return;
    }
  }
}

// ---- The flock ----

TEST(NimboFlock, TheLeaderBringsItsFollowersDivesAtTheHeroAndTheyDiveWhereItDid) {
  NimboPlay p;
  TGame& g = p.g();
  p.Shielded();
  auto* leader = p.Spawn<TAvinnoA>("avinno", 12, "5,cdRight");
  ASSERT_NE(leader, nullptr);
  const int x0 = kNimboLeft + 192;
  // The followers are made first, 24 px apart behind it, and stand ahead of it in the list.
  std::vector<TAvinnoB*> f = p.All<TAvinnoB>(*g.FEnemies);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(g.FEnemies->Last(), leader);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(leader->FFollowers[static_cast<size_t>(i)].Get(), f[static_cast<size_t>(i)]);
    EXPECT_EQ(f[static_cast<size_t>(i)]->FX, x0 - 24 * (i + 1)) << "behind a leader facing right";
    EXPECT_EQ(f[static_cast<size_t>(i)]->FActive, 0);
  }
  // Its spawn point in view: it comes, faces the hero (left of it) and brings them 32 px
  // apart behind it, in its direction.
  p.Pass();
  EXPECT_EQ(leader->FActive, 1);
  EXPECT_EQ(leader->FDir, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(f[static_cast<size_t>(i)]->FActive, 1);
    EXPECT_EQ(f[static_cast<size_t>(i)]->FDir, 1);
    EXPECT_EQ(f[static_cast<size_t>(i)]->FX, x0 + 32 * (i + 1));
  }
  // 2 px a tick, a pixel down on ticks ending in 0 and up on those ending in 5; it dives
  // once the hero's X + 32 reaches its X, down and back at 315 degrees, and levels out at
  // his height.
  const int heroX = p.hero().FX;
  int t = 0;
  std::vector<int> diveAt(4, 0), levelAt(4, 0);
  while (levelAt[3] == 0 || levelAt[0] == 0 || levelAt[1] == 0 || levelAt[2] == 0) {
    if (t > 400) break;
    std::vector<double> xs = {f[0]->FExactX, f[1]->FExactX, f[2]->FExactX, leader->FExactX};
    std::vector<double> ys = {f[0]->FExactY, f[1]->FExactY, f[2]->FExactY, leader->FExactY};
    std::vector<uint8_t> states = {f[0]->FState, f[1]->FState, f[2]->FState, leader->FState};
    p.Pass(), ++t;
    const uint32_t tick = g.FTick % 10;
    const double bob = tick == 0 ? 1 : tick == 5 ? -1 : 0;
    for (size_t i = 0; i < 4; ++i) {
      TEnemy* bird = i < 3 ? static_cast<TEnemy*>(f[i]) : leader;
      const uint8_t now = i < 3 ? f[i]->FState : leader->FState;
      if (states[i] == asDiving) {
        EXPECT_NEAR(bird->FExactX - xs[i], 0.7071 * 2, 1e-9) << i;
        EXPECT_NEAR(bird->FExactY - ys[i], 0.7071 * 2 + bob, 1e-9) << i;
      } else {
        EXPECT_NEAR(bird->FExactX - xs[i], -2, 1e-9) << i;
        EXPECT_NEAR(bird->FExactY - ys[i], bob, 1e-9) << i;
      }
      if (states[i] == asFlying && now == asDiving) {
        diveAt[i] = t;
        EXPECT_EQ(bird->FAnimIndex, aeDive);
      }
      if (states[i] == asDiving && now == asFlyingOn) {
        levelAt[i] = t;
        EXPECT_EQ(bird->FAnimIndex, aeFly);
      }
    }
  }
  EXPECT_EQ(diveAt[3], (x0 - (heroX + 32)) / 2);
  EXPECT_EQ(leader->FDiveX, heroX + 32);
  EXPECT_GE(leader->FDiveY, p.hero().FY);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(diveAt[static_cast<size_t>(i)] - diveAt[3], 16 * (i + 1)) << "32 px behind at 2 a tick";
    EXPECT_GE(f[static_cast<size_t>(i)]->FY, leader->FDiveY);
  }
}

TEST(NimboFlock, ShotDownTheLeaderSendsTheFlockStraightOnAndComesBackOnlyWhenNoneIsActive) {
  NimboPlay p;
  TGame& g = p.g();
  p.Shielded();
  auto* leader = p.Spawn<TAvinnoA>("avinno", 12, "5,cdLeft");
  std::vector<TAvinnoB*> f = p.All<TAvinnoB>(*g.FEnemies);
  p.Pass(3);
  ASSERT_EQ(leader->FState, asFlying);
  // One buster shot (10) takes its 10 HP.
  p.Shoot(leader->FX + 12, leader->FY + 12);
  p.Pass();
  EXPECT_EQ(leader->FActive, 0);
  EXPECT_LE(leader->FHP, 0);
  // The followers, ahead of it in the list, see it on the next tick.
  for (TAvinnoB* b : f) EXPECT_EQ(b->FState, asFlying);
  p.Pass();
  for (TAvinnoB* b : f) EXPECT_EQ(b->FState, asFlyingOn) << "straight on";
  EXPECT_EQ(p.All<TSinglePyoon>(*g.FEffects).size(), 1u);
  // They fly on past the hero without diving, and stay while the leader could not come back:
  // out of view and with the leader inactive they go.
  int t = 0;
  while (f[2]->FActive == 1 && t < 400) {
    p.Pass(), ++t;
    for (TAvinnoB* b : f) EXPECT_EQ(b->FState, asFlyingOn);
    if (f[2]->FActive == 1) {
      EXPECT_EQ(leader->FActive, 0) << "not while a follower is active";
    }
  }
  EXPECT_EQ(f[2]->FActive, 0);
  EXPECT_LT(f[2]->FX, p.cam().X - 4 * 32) << "only far out of view";
  // The leader's spawn point out of view and back: it comes again with all three.
  p.cam().SetX(kNimboLeft + 1000);
  p.Pass();
  p.cam().SetX(kNimboLeft);
  p.Pass();
  EXPECT_EQ(leader->FActive, 1);
  EXPECT_EQ(leader->FHP, 10);
  for (TAvinnoB* b : f) EXPECT_EQ(b->FActive, 1);
}

TEST(NimboFlock, InTheFirstRendoSectionItTakesItsOtherBitmap) {
  test::StagePlay p;
  p.EnterPlaying("rendo", 0);
  p.g().SpawnObject("avinno,10,4,cdLeft");
  TAvinnoA* leader = nullptr;
  for (TAvinnoA* a : p.g().FEnemies->OfType<TAvinnoA>()) leader = a;
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->FBitmap, p.g().FBitmaps->Find("avinno_a"));
  for (TAvinnoB* b : p.g().FEnemies->OfType<TAvinnoB>()) EXPECT_EQ(b->FBitmap, p.g().FBitmaps->Find("avinno_a"));
}

// ---- The storm robots and the thunder column ----

TEST(NimboStorm, TheThunderVariantWaitsRisesDropsOneColumnAndSinksSwaying) {
  NimboPlay p;
  TGame& g = p.g();
  p.Shielded();
  auto* n = p.Spawn<TNubelo>("nubelo", 6, "10,1");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->FThunder, 1);
  const int x = kNimboLeft + 96, y = 160;
  p.Pass();
  ASSERT_EQ(n->FActive, 1);
  // The hero 63 px away: it waits its 75 ticks, then rises 3 px a tick.
  p.hero().SetX(x - 63);
  int t = 0;
  while (n->FState == TNubelo::nsWaiting && t < 200) p.Pass(), ++t;
  EXPECT_EQ(t, 75);
  std::vector<int> rise;
  int last = n->FY;
  while (n->FState == TNubelo::nsRising) {
    p.Pass();
    rise.push_back(last - n->FY);
    last = n->FY;
  }
  ASSERT_EQ(rise.size(), 66u);
  for (int d : rise) EXPECT_EQ(d, 3);
  EXPECT_EQ(n->FY, y - 198);
  // Thunder: entries 6 to 14; the sound on entry 7, one column at entry 13 from (X, Y + 32).
  EXPECT_EQ(n->FState, TNubelo::nsThundering);
  EXPECT_EQ(n->FAnimIndex, neThunder);
  size_t log = p.LogSize();
  int columns = 0;
  t = 0;
  while (n->FState == TNubelo::nsThundering && t < 300) {
    const int before = static_cast<int>(p.All<TNubeloThunder>(*g.FEnemyAttacks).size());
    p.Pass(), ++t;
    const std::vector<TNubeloThunder*> cs = p.All<TNubeloThunder>(*g.FEnemyAttacks);
    if (static_cast<int>(cs.size()) > before) {
      ++columns;
      EXPECT_EQ(cs.back()->FX, x);
      EXPECT_EQ(cs.back()->FStartY, n->FY + 32);
      EXPECT_EQ(cs.back()->FBoss.Get(), nullptr);
      EXPECT_EQ(t, 7 * 6) << "entries 6-12 of six ticks";
    }
  }
  EXPECT_EQ(columns, 1);
  EXPECT_TRUE(p.Logged("\tthunder\t", log));
  EXPECT_EQ(t, 7 * 6 + 6 + 29) << "entry 13, then its count from 1 past 30 in entry 14";
  // Sinking 1.5 px a tick, swaying 16 px by the sine of its phase (7 degrees a tick).
  EXPECT_EQ(n->FState, TNubelo::nsSinking);
  int phase = 0;
  while (n->FState == TNubelo::nsSinking) {
    const double yBefore = n->FExactY;
    p.Pass();
    if (n->FState != TNubelo::nsSinking) break;
    EXPECT_NEAR(n->FExactY - yBefore, 1.5, 1e-9);
    EXPECT_NEAR(n->FExactX, x + TableNegSin(phase) * 16, 1e-9);
    phase += 7;
  }
  EXPECT_EQ(n->FX, x);
  EXPECT_GE(n->FY, y);
  EXPECT_EQ(n->FState, TNubelo::nsWaiting);
  EXPECT_EQ(n->FPhase, 0);
}

TEST(NimboStorm, ThePlainVariantRisesAndSinksWithoutThunderAndAFarHeroIsWaitedFor) {
  NimboPlay p;
  TGame& g = p.g();
  p.Shielded();
  auto* n = p.Spawn<TNubelo>("nubelo", 6, "10,0");
  ASSERT_EQ(n->FThunder, 0);
  p.Pass();
  p.hero().SetX(kNimboLeft + 96 + 64);  // one pixel too far
  p.Pass(150);
  EXPECT_EQ(n->FState, TNubelo::nsWaiting);
  p.hero().SetX(kNimboLeft + 96 + 63);
  p.Pass();
  EXPECT_EQ(n->FState, TNubelo::nsRising);
  int t = 0;
  while (n->FState != TNubelo::nsWaiting && t < 400) {
    p.Pass(), ++t;
    EXPECT_NE(n->FState, TNubelo::nsThundering);
  }
  EXPECT_TRUE(p.All<TNubeloThunder>(*g.FEnemyAttacks).empty());
}

TEST(NimboStorm, ItSpawnsAndSleepsByItsXAlone) {
  // Asleep once more than two cells left of the view or one cell right of it, whatever its
  // height; back once its spawn X has been out of view and is in it again.
  struct Case {
    int camX;  // the view's X on the tick it is tested
    uint8_t active;
  };
  const int x = kNimboLeft + 96;
  for (const Case& c : {Case{x - 256 - 32, 1}, Case{x - 256 - 33, 0}, Case{x + 64, 1}, Case{x + 65, 0}}) {
    SCOPED_TRACE(c.camX);
    NimboPlay p;
    p.Shielded();
    auto* n = p.Spawn<TNubelo>("nubelo", 6, "0-320,0");  // far above the view
    p.Pass();
    ASSERT_EQ(n->FActive, 1) << "its height does not count";
    p.cam().SetX(c.camX);
    p.Pass();
    EXPECT_EQ(n->FActive, c.active);
  }
}

TEST(NimboStorm, TheColumnFallsEightPixelsATickGrowsItsTrailAndHurts) {
  NimboPlay p;
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  auto* c = new TNubeloThunder(&g, hero.FX, -40, g.FVoltaro, nullptr);
  g.AddEnemyAttack(c);
  EXPECT_EQ(c->FPower, 2);
  EXPECT_FALSE(RectIsSet(c->FDamageBox));
  const TRef<TNubeloThunder> ref(c);
  // Its touch box reaches up over the trail: 16 px for every 16 fallen, three at most.
  std::vector<int> tops;
  const int hp = hero.FHP;
  for (int t = 1; t <= 8 && hero.FHP == hp; ++t) {
    p.Pass();
    EXPECT_EQ(c->FY, -40 + 8 * t);
    tops.push_back(c->FTouchBox.Top);
  }
  EXPECT_EQ(tops, (std::vector<int>{0, -16, -16, -32, -32, -48, -48, -48}));
  // It reaches the hero's head: the power of 2.
  while (hero.FHP == hp && ref) p.Pass();
  EXPECT_EQ(hero.FHP, hp - 2 * g.FEnemyDamage);
  // It leaves 288 px below the view's top.
  hero.FScriptInvincible = 1;
  while (ref) p.Pass();
  EXPECT_GE(p.cam().Y + 288, 0);
}

// ---- The sine flier ----

TEST(NimboSinuro, ItFliesItsSpawnDirectionOnASineWaveFrom180Degrees) {
  NimboPlay p;
  p.Shielded();
  auto* s = p.Spawn<TSinuro>("sinuro", 12, "6,cdRight");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->FDir, 1) << "made facing the hero";
  EXPECT_EQ(s->FPhase, 180);
  p.Pass();
  EXPECT_EQ(s->FDir, 0) << "the spawn line's direction once it comes";
  const int x = kNimboLeft + 192, y = 96;
  // 100 ticks keep it in view; its phase wraps to 0 at 360 on the way.
  for (int t = 1; t <= 100; ++t) {
    p.Pass();
    const int phase = (180 + 2 * (t - 1)) % 360;
    EXPECT_NEAR(s->FExactX, x + 0.75 * t, 1e-9) << t;
    EXPECT_NEAR(s->FExactY, y + std::sin(phase * std::numbers::pi / 180.0) * 24, 1e-9) << t;
  }
  EXPECT_EQ(s->FPhase, (180 + 200) % 360);
}

// ---- The egg bird ----

TEST(NimboHennobo, TheBirdDropsItsEggNearTheHeroWhichHatchesIntoAPatternOfChicks) {
  NimboPlay p;
  TGame& g = p.g();
  p.Shielded();
  auto* bird = p.Spawn<THennobo>("hennobo", 14, "4,cdRight");
  ASSERT_NE(bird, nullptr);
  p.Pass();
  EXPECT_EQ(bird->FDir, 1) << "it faces the hero";
  const int heroX = p.hero().FX;
  int t = 0;
  while (bird->FDropped == 0 && t < 300) {
    const double x = bird->FExactX;
    p.Pass(), ++t;
    EXPECT_NEAR(bird->FExactX - x, -2, 1e-9);
  }
  EXPECT_EQ(bird->FX, heroX + 32);
  EXPECT_EQ(bird->FAnimIndex, heDropped);
  EXPECT_EQ(bird->FTouchBox.Bottom, bird->FSavedBoxes.Touch.Bottom - 22);
  EXPECT_EQ(bird->FDamageBox.Bottom, bird->FSavedBoxes.Damage.Bottom - 22);
  std::vector<THennoEgg*> eggs = p.All<THennoEgg>(*g.FEnemyAttacks);
  ASSERT_EQ(eggs.size(), 1u);
  THennoEgg* egg = eggs[0];
  // The broken shell leaves the list soon after the hatch: watched by reference from here.
  const TRef<THennoEgg> shell(egg);
  EXPECT_EQ(egg->FHP, 20);
  EXPECT_EQ(egg->FPower, 2);
  // It falls, a quarter pixel faster each tick, until a corner of its box meets the floor.
  SeedFor(4, 1);
  const size_t log = p.LogSize();
  while (shell && egg->FHatched == 0) p.Pass();
  ASSERT_TRUE(shell) << "hatched on the floor, not fallen out";
  EXPECT_TRUE(p.Logged("\tbubble\t", log));
  EXPECT_FALSE(RectIsSet(egg->FTouchBox));
  EXPECT_EQ(egg->FSpeedY, -4);
  EXPECT_EQ(egg->FPattern, 1);
  std::vector<THennoSmall*> chicks = p.All<THennoSmall>(*g.FEnemyAttacks);
  ASSERT_EQ(chicks.size(), 8u);
  const TPoint pattern1[] = {{16, 16}, {-16, -16}, {16, -16}, {-16, 16}, {32, 32}, {-32, -32}, {32, -32}, {-32, 32}};
  const int sx = chicks[0]->FX, sy = chicks[0]->FY;
  EXPECT_EQ(sx, egg->FX - 8);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(chicks[i]->FTargetX, sx + pattern1[i].X);
    EXPECT_EQ(chicks[i]->FTargetY, sy + pattern1[i].Y);
  }
  // From their tick 6 they step 2 px a tick to their places; at 90 they set off at the hero.
  THennoSmall* c = chicks[4];
  p.Pass(5);
  EXPECT_EQ(c->FX, sx);
  p.Pass();
  EXPECT_EQ(c->FX, sx + 2);
  EXPECT_EQ(c->FY, sy + 2);
  while (c->FCounter < 89) p.Pass();
  EXPECT_EQ(c->FInPlace, 1);
  EXPECT_EQ(c->FX, sx + 32);
  p.Pass();
  TVoltaro& hero = p.hero();
  const double a = std::atan2(static_cast<double>(hero.FY - c->FY), static_cast<double>(hero.FX - c->FX));
  EXPECT_DOUBLE_EQ(c->FAngle, a);
  EXPECT_EQ(c->FDir, std::abs(a) < std::numbers::pi / 2 ? 0 : 1);
  const double x = c->FExactX, y = c->FExactY;
  p.Pass();
  EXPECT_NEAR(c->FExactX - x, std::cos(a) * 2, 1e-9);
  EXPECT_NEAR(c->FExactY - y, std::sin(a) * 2, 1e-9);
  // The shell has fallen out of the room by now, or does so soon.
  int ticks = 0;
  while (shell && ticks < 200) p.Pass(), ++ticks;
  EXPECT_FALSE(shell);
}

TEST(NimboHennobo, PatternThreeHatchesNineChicks) {
  for (int pattern = 0; pattern < 4; ++pattern) {
    SCOPED_TRACE(pattern);
    NimboPlay p;
    TGame& g = p.g();
    p.Shielded();
    auto* egg = new THennoEgg(&g, p.left + 100, 100, g.FVoltaro);
    g.AddEnemyAttack(egg);
    SeedFor(4, pattern);
    while (egg->FHatched == 0) p.Pass();
    EXPECT_EQ(p.All<THennoSmall>(*g.FEnemyAttacks).size(), pattern == 3 ? 9u : 8u);
    EXPECT_GE(egg->FY + 25, 192) << "on the floor";
  }
}

TEST(NimboHennobo, ShotBeforeItsDropTheBirdExplodesAndDropsTwice) {
  for (const bool dropped : {false, true}) {
    SCOPED_TRACE(dropped);
    NimboPlay p;
    TGame& g = p.g();
    p.Shielded();
    auto* bird = p.Spawn<THennobo>("hennobo", 14, "4,cdLeft");
    p.Pass(2);
    if (dropped) {
      while (bird->FDropped == 0) p.Pass();
      g.FEnemyAttacks->Clear();
    }
    bird->FHP = 10;
    // A draw of 16-19 drops a big health capsule each time.
    SeedFor(128, 16);
    p.Shoot(bird->FX + 12, bird->FY + 8);
    p.Pass();
    EXPECT_EQ(bird->FActive, 0);
    std::vector<TSinglePyoon*> blasts = p.All<TSinglePyoon>(*g.FEffects);
    ASSERT_EQ(blasts.size(), dropped ? 1u : 2u);
    EXPECT_EQ(blasts[0]->FY, bird->FY);
    if (!dropped) {
      EXPECT_EQ(blasts[1]->FY, bird->FY + 16);
    }
    EXPECT_GE(p.All<TItem>(*g.FEnemyAttacks).size(), 1u);
  }
}

TEST(NimboHennobo, AChickBurstsOnTheHeroAndAShotChickMayDropAnItem) {
  NimboPlay p;
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  auto* onHero = new THennoSmall(&g, hero.FX + 8, hero.FY + 8, hero.FX + 8, hero.FY + 8, g.FVoltaro);
  g.AddEnemyAttack(onHero);
  const TRef<THennoSmall> ref(onHero);
  const int hp = hero.FHP;
  p.Pass();
  EXPECT_EQ(hero.FHP, hp - 1 * g.FEnemyDamage);
  EXPECT_FALSE(ref) << "it bursts on him";
  EXPECT_EQ(p.All<TSinglePyoon>(*g.FEffects).size(), 1u);
  // Shot: 10 HP, a drop by the table (16: a big health capsule) and the burst.
  hero.FScriptInvincible = 1;
  g.FEffects->Clear();
  auto* shot = new THennoSmall(&g, p.left + 150, 100, p.left + 150, 100, g.FVoltaro);
  g.AddEnemyAttack(shot);
  const TRef<THennoSmall> shotRef(shot);
  SeedFor(128, 16);
  p.Shoot(p.left + 154, 104);
  p.Pass();
  EXPECT_FALSE(shotRef);
  EXPECT_EQ(p.All<THPBig>(*g.FEnemyAttacks).size(), 1u);
  std::vector<TSinglePyoon*> blasts = p.All<TSinglePyoon>(*g.FEffects);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->FX, p.left + 150 - 8);
}

TEST(NimboHennobo, AChickLeavesTheViewOnlyWhenOlderThan180Ticks) {
  NimboPlay p;
  TGame& g = p.g();
  p.Shielded();
  // Far enough left that its run at the hero from tick 90 does not bring it into view.
  auto* c = new THennoSmall(&g, p.left - 600, 100, p.left - 600, 100, g.FVoltaro);
  g.AddEnemyAttack(c);
  const TRef<THennoSmall> ref(c);
  int t = 0;
  while (ref && t < 400) p.Pass(), ++t;
  EXPECT_FALSE(ref);
  EXPECT_EQ(t, 181);
}

// ---- The shield soldier ----

TEST(NimboGardo, ItFacesTheHeroWithTheBoxesOfItsFacingAndChoosesEvery61Ticks) {
  NimboPlay p;
  TGame& g = p.g();
  p.Shielded();
  auto* s = p.Spawn<TGardo>("gardo", 14, "9");
  ASSERT_NE(s, nullptr);
  const int x = kNimboLeft + 224;
  EXPECT_EQ(s->FY, 145) << "a pixel below its spawn line";
  p.Pass(2);  // it comes, then acts
  ASSERT_EQ(s->FActive, 1);
  EXPECT_EQ(s->FY, 145);
  // The hero left of it: facing left, the left boxes; right of it: the record's.
  EXPECT_EQ(s->FDir, 1);
  EXPECT_EQ(s->FTouchBox, (TRect{1, 22, 21, 47}));
  EXPECT_EQ(s->FDamageBox, (TRect{10, 22, 21, 47}));
  EXPECT_EQ(s->FGuardBox, (TRect{1, 26, 12, 47}));
  p.hero().SetX(x + 40);
  p.Pass();
  EXPECT_EQ(s->FDir, 0);
  EXPECT_EQ(s->FGuardBox, s->FSavedBoxes.Guard);
  p.hero().SetX(x - 100);
  // Its count runs on entry 0: the choice comes on the tick it passes 60.
  SeedFor(6, 0);
  while (s->FCounter < 60) p.Pass();
  const size_t log = p.LogSize();
  p.Pass();
  EXPECT_EQ(s->FAnimIndex, geShoot);
  EXPECT_EQ(s->FCounter, 0);
  // The shot on entry 4's first tick: "minishot" on channel 7 and a shot at X - 4, Y + 24.
  int t = 0;
  bool lowered = false;
  while (p.All<TGardoAt>(*g.FEnemyAttacks).empty() && t < 100) {
    p.Pass(), ++t;
    if (s->FAnimIndex == geLower) lowered = !RectIsSet(s->FGuardBox);
  }
  EXPECT_TRUE(lowered) << "the shield is down in entry 3";
  EXPECT_EQ(t, 6 + 6 + 6 - 1 + 1);
  EXPECT_TRUE(p.Logged("se play\t7\tminishot\tonce", log));
  std::vector<TGardoAt*> shots = p.All<TGardoAt>(*g.FEnemyAttacks);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->FX, x - 4 - 4) << "it flew 4 px in its first tick";
  EXPECT_EQ(shots[0]->FY, 145 + 24);
  EXPECT_EQ(shots[0]->FDir, 1);
  EXPECT_EQ(shots[0]->FShieldProof, 0) << "the hero's shield destroys it";
  // Back to standing with the shield up; it never moved from its spot.
  while (s->FAnimIndex != geStand) p.Pass();
  p.Pass();
  EXPECT_EQ(s->FX, x);
  EXPECT_EQ(s->FGuardBox, (TRect{1, 26, 12, 47}));
}

TEST(NimboGardo, ItJumpsAtMinus20OrMinus24AndLandsOnItsFloorRow) {
  for (const int draw : {4, 5}) {
    SCOPED_TRACE(draw);
    NimboPlay p;
    p.Shielded();
    auto* s = p.Spawn<TGardo>("gardo", 14, "9");
    p.Pass();
    SeedFor(6, draw);
    while (s->FAnimIndex == geStand) p.Pass();
    EXPECT_EQ(s->FAnimIndex, geCrouch);
    EXPECT_EQ(s->FSpeedY, draw == 4 ? -20 : -24);
    EXPECT_FALSE(RectIsSet(s->FGuardBox));
    int top = s->FY, t = 0;
    while (s->FAnimIndex != geStand && t < 200) {
      p.Pass(), ++t;
      top = std::min(top, s->FY);
      if (s->FAnimIndex == geAir) {
        EXPECT_FALSE(RectIsSet(s->FGuardBox));
      }
    }
    EXPECT_EQ(s->FY, 145);
    EXPECT_EQ(s->FSpeedY, 0);
    // Rising by speed / 4 while the speed grows by 1: 52.5 or 75 px up.
    EXPECT_EQ(145 - top, draw == 4 ? 53 : 75);
  }
}

TEST(NimboGardo, TheShieldTurnsShotsAwayAndTheDamageBoxTakesThemFromBehind) {
  NimboPlay p;
  TGame& g = p.g();
  p.Shielded();
  auto* s = p.Spawn<TGardo>("gardo", 14, "9");
  p.Pass(2);
  ASSERT_EQ(s->FDir, 1);
  const int x = kNimboLeft + 224;
  // From the front (its left): the shield, reflected.
  TStillShot* front = p.Shoot(x + 2, 145 + 30, wkBuster, 8);
  const TRef<TStillShot> frontRef(front);
  p.Pass();
  EXPECT_EQ(s->FHP, 30);
  ASSERT_TRUE(frontRef);
  EXPECT_EQ(front->Reflected, 1);
  g.FHeroAttacks->Clear();
  // Behind the shield, in the damage box: 10.
  p.Shoot(x + 14, 145 + 22, wkBuster, 4);
  p.Pass();
  EXPECT_EQ(s->FHP, 20);
}

// ---- The wind fan ----

TEST(NimboBohuu, ItDrawsTheHeroInThenBlowsHimAwayForBlowsOf180Ticks) {
  NimboPlay p;
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  p.Shielded();
  auto* fan = p.Spawn<TBohuu>("bohuu", 14, "10,cdRight");
  ASSERT_NE(fan, nullptr);
  const int x = kNimboLeft + 224;
  EXPECT_EQ(fan->FDir, 1) << "it faces the hero";
  EXPECT_EQ(fan->FMode, 0) << "facing left it first moves him right, toward itself";
  p.Stand(x - 100);
  hero.FControl = 0;
  p.Pass();
  EXPECT_EQ(fan->FMode, 0);
  // Entry 0 for 10 ticks (the first was the tick it came); then blowing, "wind" on channel 6.
  const size_t log = p.LogSize();
  int t = 0;
  while (fan->FAnimIndex == beStart) p.Pass(), ++t;
  EXPECT_EQ(t, 9);
  std::vector<double> moved;
  double hx = hero.FExactX;
  for (int i = 0; i < 180; ++i) {
    p.Pass();
    moved.push_back(hero.FExactX - hx);
    hx = hero.FExactX;
  }
  EXPECT_TRUE(p.Logged("se play\t6\twind\t", log));
  // Drawn in until he is at it (100 px at 0.75 a tick).
  for (size_t i = 0; i < 133; ++i) EXPECT_NEAR(moved[i], 0.75, 1e-9) << i;
  EXPECT_EQ(hero.FX, x);
  // At 180 blowing ticks: the wind stops, the pause; its last entry turns the wind.
  EXPECT_EQ(fan->FAnimIndex, bePause);
  EXPECT_FALSE(g.FSE->IsPlaying(6));
  while (fan->FAnimIndex != beBlow) {
    const double before = hero.FExactX;
    p.Pass();
    if (fan->FAnimIndex != beBlow) {
      EXPECT_EQ(hero.FExactX, before) << "no wind in the pause";
    }
  }
  EXPECT_EQ(fan->FMode, 1);
  p.Stand(x - 60);
  hero.FControl = 0;
  hx = hero.FExactX;
  p.Pass(2);
  EXPECT_NEAR(hero.FExactX - hx, -1.5, 1e-9) << "now away from it";
}

TEST(NimboBohuu, TheWindMissesAHeroBehindItOnALadderOrOutOfItsReach) {
  struct Case {
    const char* what;
    int dx, dy;  // hero - fan
    uint8_t state;
    bool moved;
  };
  const Case cases[] = {
      {"in front, 127 across", -127, 0, hsStand, true},
      {"128 across", -128, 0, hsStand, false},
      {"73 up", -60, -73, hsAir, true},
      {"74 up", -60, -74, hsAir, false},
      {"behind it", 20, 0, hsStand, false},
      {"on a ladder", -60, 0, hsLadder, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NimboPlay p;
    TVoltaro& hero = p.hero();
    p.Shielded();
    auto* fan = p.Spawn<TBohuu>("bohuu", 14, "10,cdLeft");
    const int x = kNimboLeft + 224, y = 160;
    p.Stand(x - 100);
    hero.FControl = 0;
    p.Pass();
    while (fan->FAnimIndex != beBlow) p.Pass();
    hero.SetX(x + c.dx);
    hero.SetY(y + c.dy);
    hero.FState = c.state;
    hero.FHover = 1;
    const double before = hero.FExactX;
    p.Pass();
    EXPECT_EQ(hero.FExactX != before, c.moved);
    hero.FHover = 0;
  }
}

TEST(NimboBohuu, ItsDeathAndItsSleepStopTheWind) {
  NimboPlay p;
  TGame& g = p.g();
  p.Shielded();
  auto* fan = p.Spawn<TBohuu>("bohuu", 14, "10,cdLeft");
  p.Pass();
  while (!g.FSE->IsPlaying(6)) p.Pass();
  fan->FHP = 10;
  p.Shoot(fan->FX + 12, fan->FY + 12);
  p.Pass();
  EXPECT_EQ(fan->FActive, 0);
  EXPECT_FALSE(g.FSE->IsPlaying(6));
  // Back, blowing, then out of view: asleep and silent.
  p.cam().SetX(kNimboLeft + 1000);
  p.Pass();
  p.cam().SetX(kNimboLeft);
  p.Pass();
  ASSERT_EQ(fan->FActive, 1);
  while (!g.FSE->IsPlaying(6)) p.Pass();
  p.cam().SetX(kNimboLeft + 700);
  p.Pass();
  EXPECT_EQ(fan->FActive, 0);
  EXPECT_FALSE(g.FSE->IsPlaying(6));
}

}  // namespace
}  // namespace vqx
