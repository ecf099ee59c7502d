// The kablo boss in his room of the placeholder "kablo" stage (section 14: floor top at 192,
// walls in columns 224 and 239, the boss spawned at (3744, 304) below the floor), driven
// through the stage tick: the intro from the stopped hero to the full gauge, the idle
// minute and its choice, both attack chains with their objects from start to end, the
// bubble trap and its keys, the pushes and the ride, the damage table, the wall clamp and
// the defeat.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/kablo/kabloman.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/enemy_attack.h"
#include "stage/stage_clear.h"
#include "stage/weapons/support_fist_bird.h"
#include "tests/stage_play.h"
#include "tests/test_common_enemies.h"

namespace vqx {
namespace {

using test::TStillShot;

constexpr int kSpawnY = 304, kStandY = 149;

struct BossRoom : test::StagePlay {
  BossRoom() {
    EnterPlaying("kablo", 14);
    for (TKabloMan* b : g().FEnemies->OfType<TKabloMan>()) boss = b;
    controlAtEntry = hero().FControl;
    // The hero standing in the room, as the intro has stopped him.
    Stand(3620);
    hero().FControl = 0;
  }
  // Runs the intro to its end: the boss idles with a full gauge.
  void Intro() {
    for (int i = 0; i < 1000 && boss->FState == TKabloMan::ksIntro; ++i) Pass();
    ASSERT_EQ(boss->FState, TKabloMan::ksIdle);
  }
  // From idling, the chain that Random(100) = draw chooses (below 50: the wraps).
  void Choose(int draw) {
    ASSERT_EQ(boss->FState, TKabloMan::ksIdle);
    while (boss->FCounter < 59) Pass();
    for (uint32_t seed = 1;; ++seed) {
      RandSeed(seed);
      if (Random(100) == draw) {
        RandSeed(seed);
        break;
      }
    }
    Pass();
  }
  TKabloMan* boss = nullptr;
  uint8_t controlAtEntry = 1;
};

TEST(KabloMan, TheIntroStopsTheHeroRisesDropsPosesAndFillsTheGauge) {
  BossRoom p;
  TGame& g = p.g();
  TKabloMan* b = p.boss;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->FActive, 1);
  EXPECT_EQ(b->FSpawnY, kSpawnY);
  EXPECT_EQ(g.FCurrentBoss.Get(), b);
  EXPECT_EQ(g.FNewWeapon, 1);
  // 0-59: the hero stops (an airborne one drifts right); at 59 the tune, channel 0 muted.
  // The first tick that objects act after the fade-in was the intro's first.
  EXPECT_EQ(b->FCounter, 1);
  EXPECT_EQ(p.controlAtEntry, 0);
  p.hero().SetState(hsWalk, 0);
  size_t log = p.LogSize();
  p.Pass();
  EXPECT_EQ(p.hero().FState, hsStand);
  p.hero().SetState(hsAir, 0);
  p.hero().FHover = 1;
  const double hx = p.hero().FExactX;
  p.Pass();
  EXPECT_NEAR(p.hero().FExactX - hx, 0.5, 1e-9);
  p.hero().FHover = 0;
  while (b->FCounter < 59) p.Pass();
  EXPECT_FALSE(p.Logged("bgm start\tboss1", log));
  p.Pass();
  EXPECT_TRUE(p.Logged("bgm start\tboss1", log));
  EXPECT_EQ(g.FSE->Component().GetChannel(0)->Volume(), -10000) << "channel 0 muted";
  // 60: 192 px up in the bubble, wobbling a quarter pixel by the tick counter.
  int rose = 0;
  while (b->FCounter == 60 && rose < 400) {
    const double x = b->FExactX;
    const uint32_t tick = g.FTick + 1;
    p.Pass(), ++rose;
    EXPECT_NEAR(b->FExactX - x, tick % 60 < 30 ? -0.25 : 0.25, 1e-9);
  }
  EXPECT_EQ(rose, 192);
  EXPECT_EQ(b->FY, kSpawnY - 192);
  EXPECT_EQ(b->FAnimIndex, keAir);
  EXPECT_EQ(g.FSE->FChannelKeys[2], "bubble");
  // 61: the drop onto the floor.
  int fell = 0;
  while (b->FCounter == 61 && fell < 100) p.Pass(), ++fell;
  EXPECT_EQ(b->FY, kStandY);
  EXPECT_EQ(b->FAnimIndex, keCrouch);
  EXPECT_EQ(b->FSpeedY, 0);
  // 62-79 a pause; at 80 the pose and the gauge.
  int paused = 0;
  while (b->FBarShown == 0 && paused < 100) p.Pass(), ++paused;
  EXPECT_EQ(paused, 18);
  EXPECT_EQ(b->FAnimIndex, kePose);
  EXPECT_FALSE(RectIsSet(b->FDamageBox));
  int posed = 0;
  while (b->FAnimIndex != keFill && posed < 200) p.Pass(), ++posed;
  EXPECT_EQ(posed, 60 + 6 + 6 + 3 - 1) << "the pose's first tick was drawn on the tick it began";
  // The fill: "hprecover" looping on channel 7, 10 HP every third tick to 280.
  log = p.LogSize();
  std::vector<int> steps;
  int last = b->FHP;
  for (int t = 1; t <= 200 && b->FState == TKabloMan::ksIntro; ++t) {
    p.Pass();
    if (b->FHP != last) steps.push_back(t), last = b->FHP;
  }
  EXPECT_TRUE(p.Logged("se play\t7\thprecover\tloop", log));
  ASSERT_EQ(steps.size(), 27u);
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], 3);
  EXPECT_EQ(b->FHP, 280);
  EXPECT_EQ(b->FState, TKabloMan::ksIdle);
  EXPECT_EQ(b->FAnimIndex, keStand);
  EXPECT_EQ(b->FDamageBox, b->FSavedBoxes.Damage);
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_FALSE(g.FSE->IsPlaying(7));
  EXPECT_EQ(g.FSE->Component().GetChannel(0)->Volume(), 0);
}

TEST(KabloMan, TheWrapChainThrowsThreeWrapsSeventyTicksApartThenHopsAtTheHero) {
  BossRoom p;
  TGame& g = p.g();
  TKabloMan* b = p.boss;
  p.Intro();
  p.hero().FScriptInvincible = 1;
  p.Choose(49);
  ASSERT_EQ(b->FState, TKabloMan::ksWraps);
  EXPECT_EQ(b->FAnimIndex, keAim) << "entry 12 lasts the one tick of the choice";
  std::vector<int> thrownAt;
  int t = 0;
  while (b->FState == TKabloMan::ksWraps && t < 400) {
    const size_t n = p.All<THazaroWrap>(*g.FEnemyAttacks).size();
    p.Pass(), ++t;
    const std::vector<THazaroWrap*> wraps = p.All<THazaroWrap>(*g.FEnemyAttacks);
    if (wraps.size() > n) {
      thrownAt.push_back(t);
      THazaroWrap* w = wraps.back();
      EXPECT_EQ(w->FDir, 1) << "toward the hero";
      EXPECT_NEAR(w->FExactX, b->FX - 7 - 0.6, 1e-9);
      EXPECT_EQ(w->FBaseY, b->FY + 12);
    }
  }
  ASSERT_EQ(thrownAt.size(), 3u);
  EXPECT_EQ(thrownAt[1] - thrownAt[0], 70);
  EXPECT_EQ(thrownAt[2] - thrownAt[1], 70);
  // The hop: 11 ticks crouched, then up at -26 and 0.75 px a tick toward the hero.
  EXPECT_EQ(b->FState, TKabloMan::ksHop);
  int crouched = 0;
  while (b->FAnimIndex == keCrouch && crouched < 50) p.Pass(), ++crouched;
  EXPECT_EQ(crouched, 11);
  const double x = b->FExactX;
  int flight = 0;
  while (b->FAnimIndex == keAir && flight < 100) p.Pass(), ++flight;
  EXPECT_GT(flight, 20);
  EXPECT_NEAR(b->FExactX - x, -0.75 * flight, 1e-6);
  EXPECT_EQ(b->FY, kStandY);
  EXPECT_NE(b->FSpeedY, 0) << "the landed crouch";
  int landed = 0;
  while (b->FState == TKabloMan::ksHop && landed < 50) p.Pass(), ++landed;
  EXPECT_EQ(landed, 11);
  EXPECT_EQ(b->FState, TKabloMan::ksIdle);
  EXPECT_EQ(b->FSpeedY, 0);
}

TEST(KabloMan, AWrapRisesOncePastTheHeroBelowItsLineAndLeavesABombThatExplodes) {
  BossRoom p;
  TGame& g = p.g();
  p.boss->FActive = 2;  // the boss stands aside
  p.Stand(3700);
  p.hero().FScriptInvincible = 1;
  auto* w = new THazaroWrap(&g, 3680, 120, 1, g.FVoltaro);
  g.AddEnemyAttack(w);
  EXPECT_EQ(w->FHP, 280);
  const TRef<THazaroWrap> ref(w);
  // Before it has passed the hero it never rises; past him, only while sin(phase) < 0.
  int t = 0;
  while (w->FRising == 0 && t < 400) {
    p.Pass(), ++t;
    if (w->FRising == 0) {
      EXPECT_NEAR(w->FExactY, 120 - std::sin(w->FPhase) * 16, 1e-9);
    }
  }
  ASSERT_EQ(w->FRising, 1);
  EXPECT_LE(w->FX, p.hero().FX);
  EXPECT_LT(std::sin(w->FPhase), 0);
  // It rises, faster up to 2 px a tick, to the top of the map, and leaves its bomb.
  while (ref && t < 800) p.Pass(), ++t;
  EXPECT_FALSE(ref);
  std::vector<THazaroBomb*> bombs = p.All<THazaroBomb>(*g.FEnemyAttacks);
  ASSERT_EQ(bombs.size(), 1u);
  THazaroBomb* bomb = bombs[0];
  EXPECT_EQ(p.All<TSingleSprite>(*g.FEffects).size(), 1u);
  // The bomb falls onto the floor, blinks after 60 ticks and explodes at 120.
  const TRef<THazaroBomb> bombRef(bomb);
  int life = 0;
  std::string blink;
  while (bombRef && life < 200) {
    p.Pass(), ++life;
    if (bombRef && life > 55 && life <= 70) blink += static_cast<char>('0' + bomb->FAnimIndex);
  }
  EXPECT_EQ(life, 120);
  // Counters 56-70: still, then from 61 entry 1 while the counter mod 10 is 5 or more.
  EXPECT_EQ(blink, "000000000111110");
  std::vector<TGeneralBomb*> blasts = p.All<TGeneralBomb>(*g.FEnemyAttacks);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->FPower, 3);
  EXPECT_EQ(blasts[0]->FY, 192 - 19 - 16);
}

TEST(KabloMan, AWrapTrapsTheHeroInABubbleThatSixteenKeyPressesBurst) {
  BossRoom p;
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  p.boss->FActive = 2;
  p.Stand(3650);
  hero.FScriptInvincible = 1;
  g.AddEnemyAttack(new THazaroWrap(&g, 3690, 170, 1, g.FVoltaro));
  int t = 0;
  while (p.All<THazaroBubble>(*g.FEnemyAttacks).empty() && t < 100) p.Pass(), ++t;
  std::vector<THazaroBubble*> bubbles = p.All<THazaroBubble>(*g.FEnemyAttacks);
  ASSERT_EQ(bubbles.size(), 1u);
  THazaroBubble* bubble = bubbles[0];
  EXPECT_TRUE(p.All<THazaroWrap>(*g.FEnemyAttacks).empty()) << "the wrap is used up";
  EXPECT_EQ(bubble->FHP, 80);
  EXPECT_EQ(bubble->FDir, 1);
  // A second wrap flies through while the bubble is up.
  auto* second = new THazaroWrap(&g, hero.FX + 30, hero.FY, 1, g.FVoltaro);
  g.AddEnemyAttack(second);
  const TRef<THazaroWrap> secondRef(second);
  // Held inside: his X is the bubble's + 8, Y its Y, as it rises and drifts left.
  p.Pass();
  EXPECT_NEAR(hero.FExactX, bubble->FExactX + 8 + 0.2, 1e-9);
  p.Pass(10);
  EXPECT_LT(bubble->FSpeedY, -5);
  EXPECT_EQ(p.All<THazaroBubble>(*g.FEnemyAttacks).size(), 1u);
  if (secondRef) {
    EXPECT_GT(second->FHP, 0);
  }
  // Five keys at once take 25; then single presses down to the burst.
  const TRef<THazaroBubble> ref(bubble);
  for (int vk : {int{VK_UP}, int{VK_DOWN}, int{VK_LEFT}, int{VK_RIGHT}, 90}) p.rig.Key(vk, true);
  p.Pass();
  for (int vk : {int{VK_UP}, int{VK_DOWN}, int{VK_LEFT}, int{VK_RIGHT}, 90}) p.rig.Key(vk, false);
  ASSERT_TRUE(ref);
  EXPECT_EQ(bubble->FHP, 55);
  p.Pass();
  int presses = 0;
  while (ref && presses < 20) p.Tap(VK_UP), p.Pass(), ++presses;
  EXPECT_EQ(presses, 11);
  EXPECT_FALSE(ref);
  // Burst under open space: his fall starts from rest; the bubble leaves a bomb.
  EXPECT_EQ(p.All<THazaroBomb>(*g.FEnemyAttacks).size(), 1u);
  EXPECT_GE(hero.FSpeedY, 0);
  EXPECT_LE(hero.FSpeedY, 2);
}

TEST(KabloMan, InTheBubbleTheHeroIsKeptOutOfTheAirAndTheSlide) {
  BossRoom p;
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  p.boss->FActive = 2;
  hero.FScriptInvincible = 1;
  auto* bubble = new THazaroBubble(&g, hero.FX - 8, hero.FY - 4, 0, g.FVoltaro);
  g.AddEnemyAttack(bubble);
  hero.SetState(hsAir, 0);
  int t = 0;
  while (hero.FState == hsAir && t < 20) p.Pass(), ++t;
  EXPECT_EQ(t, 7) << "6 ticks counted after the first";
  hero.SetState(hsSlide, 0);
  t = 0;
  while (hero.FState == hsSlide && t < 20) p.Pass(), ++t;
  EXPECT_EQ(t, 11);
}

TEST(KabloMan, TheBubbleChainPushesWithThreeSidewaysBubblesAndRidesHimUpOnFour) {
  BossRoom p;
  TGame& g = p.g();
  TKabloMan* b = p.boss;
  TVoltaro& hero = p.hero();
  p.Intro();
  hero.FScriptInvincible = 1;
  p.Choose(50);
  ASSERT_EQ(b->FState, TKabloMan::ksSideBubbles);
  EXPECT_EQ(b->FAnimIndex, keSideCall + 1);
  std::vector<int> ys;
  int t = 0;
  while (b->FState == TKabloMan::ksSideBubbles && t < 200) {
    p.Pass(), ++t;
    std::vector<TYokoAwa*> side = p.All<TYokoAwa>(*g.FEnemyAttacks);
    if (side.size() > ys.size()) ys.push_back(side.back()->FY);
  }
  EXPECT_EQ(ys, (std::vector<int>{kStandY - 4, kStandY + 10, kStandY + 24}));
  EXPECT_EQ(t, 12 + 80) << "12 more ticks to the held entry, 80 on it";
  // Rising bubbles on the game ticks that are multiples of 50, under the hero's X.
  EXPECT_EQ(b->FState, TKabloMan::ksRisingBubbles);
  std::vector<uint32_t> risingAt;
  while (b->FState == TKabloMan::ksRisingBubbles && t < 600) {
    const size_t n = p.All<TTateAwa>(*g.FEnemyAttacks).size();
    hero.SetState(hsStand, 0);
    hero.SetY(161);
    hero.SetX(3620);
    p.Pass(), ++t;
    std::vector<TTateAwa*> rising = p.All<TTateAwa>(*g.FEnemyAttacks);
    if (rising.size() > n) {
      risingAt.push_back(g.FTick);
      EXPECT_EQ(rising.back()->FX, 3620);
      EXPECT_EQ(rising.back()->FY, kStandY + 28);
    }
  }
  ASSERT_EQ(risingAt.size(), 4u);
  for (uint32_t tick : risingAt) EXPECT_EQ(tick % 50, 0u);
  EXPECT_EQ(b->FState, TKabloMan::ksWraps) << "then the wraps";
}

TEST(KabloMan, ASidewaysBubblePushesTheHeroAwayAndBurstsAtTheWall) {
  BossRoom p;
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  p.boss->FActive = 2;
  hero.FScriptInvincible = 1;
  auto* s = new TYokoAwa(&g, hero.FX + 20, hero.FY + 4, 1, g.FVoltaro);
  g.AddEnemyAttack(s);
  EXPECT_EQ(s->FHP, 20);
  int t = 0;
  while (hero.FSpeedX == 0 && t < 40) p.Pass(), ++t;
  EXPECT_EQ(hero.FSpeedX, -36) << "pushed left";
  p.Pass();
  EXPECT_EQ(hero.FSpeedX, -36) << "again while it touches him";
  // It flies on to the left wall (column 224) and bursts there.
  const TRef<TYokoAwa> ref(s);
  p.Stand(3760);
  while (ref && t < 400) p.Pass(), ++t;
  EXPECT_FALSE(ref);
  EXPECT_EQ(p.All<TSingleSprite>(*g.FEffects).size(), 1u);
}

TEST(KabloMan, ARisingBubbleCarriesAHeroWhoLandsOnItToTheCeiling) {
  BossRoom p;
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  p.boss->FActive = 2;
  hero.FScriptInvincible = 1;
  // Away from the hero it waits 30 ticks; under him (its top just above his feet) it
  // carries him off at once.
  auto* away = new TTateAwa(&g, hero.FX + 80, kStandY + 28, 0, g.FVoltaro);
  g.AddEnemyAttack(away);
  p.Pass(30);
  EXPECT_EQ(away->FY, kStandY + 28);
  p.Pass();
  EXPECT_NEAR(away->FExactY, kStandY + 28 - 1.5, 1e-9);
  auto* r = new TTateAwa(&g, hero.FX, kStandY + 28, 0, g.FVoltaro);
  g.AddEnemyAttack(r);
  p.Pass(2);
  EXPECT_LT(r->FY, kStandY + 28);
  const TRef<TTateAwa> ref(r);
  int t = 0, ridden = 0;
  while (ref && r->FAnimIndex != taBurst && t < 400) {
    p.Pass(), ++t;
    if (ref && hero.FY == r->FY + 10 - 31) ++ridden;
  }
  EXPECT_GT(ridden, 50);
  EXPECT_LT(hero.FY, 100);
  ASSERT_TRUE(ref);
  EXPECT_TRUE(g.IsTileBlocked(r->FX + 15, r->FY + 1));
  const size_t log = p.LogSize();
  int burst = 0;
  while (ref && burst < 20) p.Pass(), ++burst;
  EXPECT_EQ(burst, 6);
  EXPECT_TRUE(p.Logged("\tbubble\t", log));
}

TEST(KabloMan, DamageByWeaponKindTheWallClampAndTheDefeat) {
  BossRoom p;
  TGame& g = p.g();
  TKabloMan* b = p.boss;
  p.Intro();
  p.hero().FScriptInvincible = 1;
  struct Case {
    uint8_t kind;
    int damage;
  };
  for (const Case& c : {Case{wkBuster, 10}, Case{wkCracker, 40}, Case{wkChargeShot, 20}, Case{wkBubbleWrap, 0},
                        Case{wkFist, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    while (b->FInvulTimer > 0) p.Pass();
    const int hp = b->FHP;
    auto* shot = new TStillShot(&g, b->FX + 20, b->FY + 20, c.kind);
    g.FHeroAttacks->Add(shot);
    const TRef<TStillShot> ref(shot);
    p.Pass();
    EXPECT_EQ(hp - b->FHP, c.damage);
    if (c.damage == 0) {
      ASSERT_TRUE(ref);
      EXPECT_EQ(shot->Reflected, 1);
      g.FHeroAttacks->Remove(shot);
    }
  }
  // Pushed into the right wall (column 239), he is put back beside it.
  b->SetX(3790);  // X + 40 in column 239
  p.Pass();
  EXPECT_EQ(b->FX, 239 * 16 - 40);
  // Defeated: no attacks left, the stage clear in their place.
  while (b->FActive == 1) {
    while (b->FInvulTimer > 0) p.Pass();
    g.FHeroAttacks->Add(new TStillShot(&g, b->FX + 20, b->FY + 20, wkCracker));
    p.Pass();
  }
  EXPECT_EQ(g.FLastBoss, bnKablo);
  ASSERT_EQ(g.FEnemyAttacks->Count(), 1);
  EXPECT_NE(dynamic_cast<TStageClear*>(g.FEnemyAttacks->First()), nullptr);
}

TEST(KabloMan, TheFistDoesHimNoHarmAndHurtsTheHeroFourNotchesOnItsWayBack) {
  BossRoom p;
  TGame& g = p.g();
  TKabloMan* b = p.boss;
  p.Intro();
  TVoltaro& hero = p.hero();
  auto* fist = new TKnukko(&g, b->FX - 20, b->FY + 12, 0, &hero);
  g.FHeroAttacks->Add(fist);
  const TRef<TKnukko> ref(fist);
  int t = 0;
  while (ref && fist->FMode == TKnukko::Out && t < 40) p.Pass(), ++t;
  ASSERT_TRUE(ref);
  EXPECT_EQ(b->FHP, 280);
  EXPECT_EQ(fist->FHarmful, 1);
  while (ref && t < 200) p.Pass(), ++t;
  EXPECT_FALSE(ref) << "back in the hand";
  EXPECT_EQ(hero.FHP, 280 - 4 * g.FEnemyDamage);
}

TEST(KabloMan, DefeatedBeforeHeDoesNotAppearAndTheHeroWalksOut) {
  test::StagePlay p(test::ContentDir(), "[Boss]\r\nKabloMan=1\r\n");
  p.EnterPlaying("kablo", 14);
  TKabloMan* b = nullptr;
  for (TKabloMan* e : p.g().FEnemies->OfType<TKabloMan>()) b = e;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->FActive, 0);
  EXPECT_EQ(p.g().FNewWeapon, 0);
  TStageClear* s = nullptr;
  for (TStageClear* e : p.g().FEnemyAttacks->OfType<TStageClear>()) s = e;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->FMode, TStageClear::kWalkOutOnly);
}

}  // namespace
}  // namespace vqx
