// The nimbo boss in his room of the placeholder "nimbo" stage (section 11: X 6656 to 7167 on
// the top screen row, top limit 0, floor top at 192, holes in row 13 at the room's left end
// and a pit through rows 12 and 13 at X 7008-7039, the map solid from X 7040 on; the boss
// spawned at X 6816), driven through the stage tick: the intro from the walk-in to the full
// gauge, the four phases with their columns, charges, bolt, gale and sparks from start to
// end, the bolt's headings and trail, the sparks, what hurts him, and the defeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "bosses/nimbo/nimboman.h"
#include "enemies/nimbo/nubelo.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/enemy_attack.h"
#include "stage/hero_attack.h"
#include "stage/stage_clear.h"
#include "tests/fixture_content.h"
#include "tests/stage_play.h"
#include "tests/test_common_enemies.h"
#include "tools/writers/writers.h"

namespace vqx {
namespace {

using test::TStillShot;

constexpr int kRoomLeft = 6656, kSpawnX = kRoomLeft + 160;
constexpr int kPitX = kRoomLeft + 352;  // the pit at the room's right end
constexpr int kFloat = 144, kTopY = 47, kDriftY = 132;

struct BossRoom : test::StagePlay {
  explicit BossRoom(const std::string& configIni = "", const std::string& key = "nimbo", int section = 11)
      : test::StagePlay(test::ContentDir(), configIni) {
    EnterPlaying(key, section);
    for (TNimboMan* b : g().FEnemies->OfType<TNimboMan>()) boss = b;
    controlAtEntry = hero().FControl;
    // The hero standing in the room facing right, as the intro has taken his control.
    Stand(kRoomLeft + 44);
    hero().FDir = 0;
    hero().FControl = 0;
  }
  // Runs until the boss is in `state` (at most `limit` ticks); answers the ticks run. Held,
  // the hero is stood back where he was before every tick, so that the gale does not carry
  // him into the pit.
  int RunTo(uint8_t state, int limit = 2000, bool held = false) {
    int t = 0;
    const double x = hero().FExactX;
    while (boss->FState != state && t < limit) {
      if (held) Stand(x);
      Pass(), ++t;
    }
    EXPECT_EQ(boss->FState, state);
    return t;
  }
  // The intro to its end; the hero then out of harm's way.
  void Intro() {
    RunTo(TNimboMan::nsBolt);
    hero().FScriptInvincible = 1;
  }
  TNimboMan* boss = nullptr;
  uint8_t controlAtEntry = 1;
};

TEST(NimboMan, TheIntroWalksTheHeroInComesDownChargesOnItsColumnAndFillsTheGauge) {
  BossRoom p;
  TGame& g = p.g();
  TNimboMan* b = p.boss;
  TVoltaro& hero = p.hero();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->FActive, 1);
  EXPECT_EQ(g.FCurrentBoss.Get(), b);
  EXPECT_EQ(b->FSpawnY, 0) << "the room's top";
  EXPECT_EQ(b->FX, kSpawnX);
  EXPECT_EQ(p.cam().Right, kRoomLeft + 512 - 128) << "the room narrowed to 384 px";
  EXPECT_FALSE(RectIsSet(b->FDamageBox));
  // The first tick that objects act after the fade-in was the intro's first.
  EXPECT_EQ(b->FCounter, 1);
  EXPECT_EQ(p.controlAtEntry, 0);
  // 1-39: the hero walks in; at 40 he stands.
  const double x = hero.FExactX;
  int walked = 0;
  while (b->FCounter < 40) {
    p.Pass(), ++walked;
    EXPECT_EQ(hero.FState, b->FCounter == 41 ? hsStand : hsWalk);
  }
  EXPECT_EQ(walked, 39);
  EXPECT_GT(hero.FExactX - x, 30);
  p.Pass();
  EXPECT_EQ(hero.FState, hsStand);
  // 60: the tune, channel 0 muted.
  size_t log = p.LogSize();
  while (b->FCounter < 60) p.Pass();
  EXPECT_FALSE(p.Logged("bgm start\tboss1", log));
  p.Pass();
  EXPECT_TRUE(p.Logged("bgm start\tboss1", log));
  EXPECT_EQ(g.FSE->Component().GetChannel(0)->Volume(), -10000);
  // From 91 he comes down: 4 px a tick to 128, then 2 to 144; then the flourish at 180.
  while (b->FCounter < 91) p.Pass();
  EXPECT_EQ(b->FY, -48);
  std::vector<int> steps;
  int y = b->FY;
  while (b->FCounter < 180) {
    p.Pass();
    steps.push_back(b->FY - y);
    y = b->FY;
  }
  ASSERT_EQ(steps.size(), 44u + 8u + 1u);
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], i < 44 ? 4 : i < 52 ? 2 : 0) << i;
  EXPECT_EQ(b->FY, kFloat);
  EXPECT_EQ(b->FAnimIndex, nmFlourish);
  EXPECT_EQ(b->FAnimTick, 1) << "drawn on the tick it began";
  // 200: thunder and the flash; 220: the column onto him from above his screen row.
  log = p.LogSize();
  while (b->FCounter < 201) p.Pass();
  EXPECT_TRUE(p.Logged("\tthunder\t", log));
  EXPECT_GT(g.FFlash, 0);
  while (b->FCounter < 221) p.Pass();
  std::vector<TNubeloThunder*> columns = p.All<TNubeloThunder>(*g.FEnemyAttacks);
  ASSERT_EQ(columns.size(), 1u);
  TNubeloThunder* column = columns[0];
  EXPECT_EQ(column->FX, kSpawnX + 8);
  EXPECT_EQ(column->FStartY, -32);
  EXPECT_EQ(column->FY, -24) << "it fell in the tick it was made";
  // It strikes once its point (X + 16, Y + 15) is in his touch box (top 148): at Y 136.
  const TRef<TNubeloThunder> ref(column);
  while (column->FStruck == 0 && b->FCounter < 300) p.Pass();
  EXPECT_EQ(column->FStruckY, 136);
  EXPECT_EQ(b->FCounter, 241);
  EXPECT_EQ(p.All<TLightning>(*g.FEffects).size(), 1u);
  EXPECT_EQ(b->FAnimIndex, 7) << "the flourish holds";
  log = p.LogSize();
  p.Pass();
  EXPECT_EQ(b->FAnimIndex, nmCharge);
  EXPECT_TRUE(p.Logged("\tthunder\t", log));
  EXPECT_FALSE(RectIsSet(b->FGuardBox)) << "no guard box in the intro";
  // The charge: six loops of entries 8-10, then the pose and the gauge.
  int charged = 0;
  while (b->FBarShown == 0 && charged < 100) p.Pass(), ++charged;
  EXPECT_EQ(charged, 36);
  EXPECT_EQ(b->FCounter, 300);
  EXPECT_EQ(b->FAnimIndex, nmPose + 1 - 1) << "entry 12, 60 ticks";
  EXPECT_FALSE(ref) << "the column has sunk into him";
  // The fill: from counter 401, "hprecover" looping on channel 7; 10 every third count.
  log = p.LogSize();
  std::vector<int> fills;
  int hp = b->FHP;
  while (b->FState == TNimboMan::nsIntro && b->FCounter < 600) {
    const int c = b->FCounter;
    p.Pass();
    if (b->FHP != hp) fills.push_back(c), hp = b->FHP;
  }
  EXPECT_TRUE(p.Logged("se play\t7\thprecover\tloop", log));
  ASSERT_EQ(fills.size(), 27u);
  EXPECT_EQ(fills.front(), 403);
  EXPECT_EQ(fills.back(), 481);
  EXPECT_EQ(b->FHP, 280);
  EXPECT_EQ(b->FState, TNimboMan::nsBolt);
  EXPECT_EQ(b->FDamageBox, b->FSavedBoxes.Damage);
  EXPECT_EQ(hero.FControl, 1);
  EXPECT_FALSE(g.FSE->IsPlaying(7));
  EXPECT_EQ(g.FSE->Component().GetChannel(0)->Volume(), 0);
}

TEST(NimboMan, TheBoltPhaseRisesChargesTurnsShotsAwayAndBoltsAtTheHero) {
  BossRoom p;
  TGame& g = p.g();
  TNimboMan* b = p.boss;
  p.Intro();
  TVoltaro& hero = p.hero();
  // 30 counts afloat, then up to the room's top: 2 px a tick to 80, then 1 to 47.
  int t = 0;
  while (b->FCounter < 30) p.Pass(), ++t;
  EXPECT_EQ(t, 30);
  EXPECT_EQ(b->FY, kFloat);
  std::vector<int> rise;
  int y = b->FY;
  while (b->FCounter == 30 && rise.size() < 200) {
    p.Pass();
    rise.push_back(y - b->FY);
    y = b->FY;
  }
  ASSERT_EQ(rise.size(), 32u + 33u + 1u);
  for (size_t i = 0; i < rise.size(); ++i) EXPECT_EQ(rise[i], i < 32 ? 2 : i < 65 ? 1 : 0) << i;
  EXPECT_EQ(b->FY, kTopY);
  // 31: thunder; 51: the column; the strike starts the charge, with the guard box.
  while (b->FCounter < 52) p.Pass();
  ASSERT_EQ(p.All<TNubeloThunder>(*g.FEnemyAttacks).size(), 1u);
  while (b->FAnimIndex != nmCharge && b->FCounter < 119) p.Pass();
  ASSERT_EQ(b->FAnimIndex, nmCharge);
  EXPECT_EQ(b->FGuardBox, b->FTouchBox);
  // A shot meets the guard box: turned away, no damage.
  auto* shot = new TStillShot(&g, b->FX + 20, b->FY + 20, wkBuster);
  g.FHeroAttacks->Add(shot);
  const TRef<TStillShot> shotRef(shot);
  p.Pass();
  EXPECT_EQ(b->FHP, 280);
  ASSERT_TRUE(shotRef);
  EXPECT_EQ(shot->Reflected, 1);
  g.FHeroAttacks->Remove(shot);
  // The charge's end: the bolt at (X, Y + 36); the hero far to the left: 225 degrees.
  hero.SetX(kRoomLeft + 40);
  while (b->FAnimIndex != nmBolted && b->FCounter < 119) p.Pass();
  ASSERT_EQ(b->FAnimIndex, nmBolted);
  EXPECT_FALSE(RectIsSet(b->FGuardBox));
  std::vector<TNimboThunder1*> bolts = p.All<TNimboThunder1>(*g.FEnemyAttacks);
  ASSERT_EQ(bolts.size(), 1u);
  EXPECT_EQ(bolts[0]->FHeading, 225);
  EXPECT_EQ(bolts[0]->FStartY, kTopY + 36);
  // At 119 on the held entry: the gale phase, without the wind step.
  while (b->FState == TNimboMan::nsBolt) p.Pass();
  EXPECT_EQ(b->FState, TNimboMan::nsGale);
  EXPECT_EQ(b->FCounter, 0);
  EXPECT_EQ(b->FAnimIndex, nmFloat);
}

// The bolt's heading by where the hero stands from the bolt's start (the boss's X): straight
// down under him, steep within 64 px (after its shift), flat beyond.
TEST(NimboMan, TheBoltsHeadingFollowsTheHerosDistance) {
  struct Case {
    int heroDx;  // hero X - the bolt's X at creation
    int heading, shift, firstFrame;
    TRect box;
    uint8_t dir;
  };
  const Case cases[] = {
      {0, 270, 8, 30, {8, 0, 23, 31}, 0},  {31, 270, 8, 30, {8, 0, 23, 31}, 0}, {-31, 270, 8, 30, {8, 0, 23, 31}, 0},
      {32, 300, 16, 6, {9, 0, 21, 31}, 0}, {80, 300, 16, 6, {9, 0, 21, 31}, 0}, {81, 315, 16, 12, {5, 3, 22, 24}, 0},
      {-32, 240, 8, 6, {9, 0, 21, 31}, 1}, {-56, 240, 8, 6, {9, 0, 21, 31}, 1}, {-57, 225, 8, 12, {5, 3, 22, 24}, 1},
  };
  BossRoom p;
  TGame& g = p.g();
  p.boss->FActive = 2;  // he stands aside
  TVoltaro& hero = p.hero();
  hero.FScriptInvincible = 1;
  const int x = kRoomLeft + 160, y = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heroDx);
    hero.SetX(x + c.heroDx);
    auto* bolt = new TNimboThunder1(&g, x, y, 0, g.FVoltaro);
    EXPECT_EQ(bolt->FHeading, c.heading);
    EXPECT_EQ(bolt->FX, x + c.shift);
    EXPECT_EQ(bolt->FAnimFrames[0], c.firstFrame);
    EXPECT_EQ(bolt->FAnimFrames[5], c.firstFrame + 5);
    EXPECT_EQ(bolt->FTouchBox, c.box);
    EXPECT_EQ(bolt->FDir, c.dir);
    g.AddEnemyAttack(bolt);
    // 6 px a tick along the table angle.
    const double ex = bolt->FExactX, ey = bolt->FExactY;
    p.Pass();
    EXPECT_NEAR(bolt->FExactX - ex, TableCos(c.heading) * 6, 1e-9);
    EXPECT_NEAR(bolt->FExactY - ey, TableNegSin(c.heading) * 6, 1e-9);
    g.FEnemyAttacks->Clear();
  }
}

TEST(NimboMan, ABoltBreaksOnTheFloorIntoFourSparksItsTrailHurtsAndSinksAway) {
  BossRoom p;
  TGame& g = p.g();
  p.boss->FActive = 2;  // he stands aside
  TVoltaro& hero = p.hero();
  const int x = kRoomLeft + 160;
  // Straight down at X x (made 8 px to the left of it, over the hero).
  hero.SetX(x);
  auto* bolt = new TNimboThunder1(&g, x - 8, 0, 0, g.FVoltaro);
  ASSERT_EQ(bolt->FHeading, 270);
  ASSERT_EQ(bolt->FX, x);
  p.Stand(x + 150);  // aside, short of the pit
  hero.FScriptInvincible = 1;
  g.AddEnemyAttack(bolt);
  // The floor (top 192) under its point (X + 16, Y + 24): the impact at Y 168, with sparks.
  int t = 0;
  while (bolt->FImpact == 0 && t < 100) p.Pass(), ++t;
  EXPECT_EQ(t, 28);
  EXPECT_EQ(bolt->FImpactY, 168);
  std::vector<TNimboThunder2*> sparks = p.All<TNimboThunder2>(*g.FEnemyAttacks);
  ASSERT_EQ(sparks.size(), 4u);
  const double speeds[4] = {6.0, 2.5, 6.0, 2.5};
  const uint8_t dirs[4] = {0, 0, 1, 1};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(sparks[i]->FY, 168);
    EXPECT_EQ(sparks[i]->FSpeed, speeds[i]);
    EXPECT_EQ(sparks[i]->FDir, dirs[i]);
  }
  std::vector<TSinglePyoon*> blasts = p.All<TSinglePyoon>(*g.FEffects);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->FX, x);
  EXPECT_EQ(blasts[0]->FY, 168 + 8) << "8 px on along its heading";
  // After the impact it sinks on, its trail with it, and is gone 64 px past the impact.
  const TRef<TNimboThunder1> ref(bolt);
  int after = 0;
  while (ref && after < 40) p.Pass(), ++after;
  EXPECT_EQ(after, 11) << "64 px at 6 a tick";
  // The trail hurts like the head: the head gone past him, a hero stepping into its column
  // is hit by the cell behind it.
  g.FEnemyAttacks->Clear();
  hero.FScriptInvincible = 0;
  hero.FInvulTimer = 0;
  hero.SetState(hsAir, 0);
  hero.FHover = 1;
  hero.SetY(60);
  hero.SetX(x);
  bolt = new TNimboThunder1(&g, x - 8, 0, 0, g.FVoltaro);
  hero.SetX(x + 100);
  g.AddEnemyAttack(bolt);
  const TRef<TNimboThunder1> second(bolt);
  for (t = 0; second && bolt->FY < 60 + 40 && t < 100; ++t) p.Pass();
  ASSERT_TRUE(second);
  EXPECT_EQ(bolt->FImpact, 0);
  const int hp = hero.FHP;
  hero.SetX(x);
  p.Pass();
  EXPECT_EQ(hero.FHP, hp - 2 * g.FEnemyDamage);
  hero.FHover = 0;
}

TEST(NimboMan, SparksSpeedUpInHalfPixelsAndBurstWhereTheFloorEnds) {
  BossRoom p;
  TGame& g = p.g();
  p.boss->FActive = 2;
  p.Stand(kRoomLeft + 260);
  p.hero().FScriptInvincible = 1;
  p.cam().SetX(kRoomLeft + 128);  // the view over the pit
  // Toward the pit: 2.5 px a tick after five ticks of half a pixel more each.
  auto* s = new TNimboThunder2(&g, kRoomLeft + 200, 176, 0, g.FVoltaro, 2.5);
  g.AddEnemyAttack(s);
  const TRef<TNimboThunder2> ref(s);
  std::vector<double> steps;
  double x = s->FExactX;
  for (int i = 0; i < 7; ++i) {
    p.Pass();
    steps.push_back(s->FExactX - x);
    x = s->FExactX;
  }
  EXPECT_EQ(steps, (std::vector<double>{0.5, 1.0, 1.5, 2.0, 2.5, 2.5, 2.5}));
  const size_t log = p.LogSize();
  while (ref) p.Pass();
  EXPECT_TRUE(p.Logged("se play\t4\texplosion\tonce", log));
  std::vector<TSinglePyoon*> blasts = p.All<TSinglePyoon>(*g.FEffects);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_GE(blasts[0]->FX + 16, kPitX) << "over the pit";
  // Out of view it leaves silently.
  auto* away = new TNimboThunder2(&g, kPitX + 12, 176, 1, g.FVoltaro, 6.0);
  p.cam().SetX(kRoomLeft - 600);
  g.AddEnemyAttack(away);
  const TRef<TNimboThunder2> awayRef(away);
  const size_t before = p.LogSize();
  p.Pass();
  EXPECT_FALSE(awayRef) << "over the pit already";
  EXPECT_FALSE(p.Logged("\texplosion\t", before));
}

TEST(NimboMan, TheGaleBlowsAfterItsChargeAndPushesOnlyAHeroFreeOfEveryStatus) {
  BossRoom p;
  TGame& g = p.g();
  TNimboMan* b = p.boss;
  p.Intro();
  p.RunTo(TNimboMan::nsGale);
  // Back down: 2 px a tick to 113, then 1 to 144; the counter then starts.
  int t = 0;
  while (b->FCounter == 0 && t < 200) p.Pass(), ++t;
  EXPECT_EQ(b->FY, kFloat);
  EXPECT_EQ(t, 33 + 31 + 1);
  // 10 thunder, 31 the column; the charge; its end brings the gale with a chance flip.
  while (b->FAnimIndex != nmRelease && b->FCounter < 400) {
    p.Stand(kRoomLeft + 200);
    p.hero().FScriptInvincible = 1;
    p.Pass();
  }
  ASSERT_EQ(b->FAnimIndex, nmRelease);
  EXPECT_EQ(g.FWeather, kWeatherGale);
  EXPECT_EQ(g.FPCKey, "nimboman") << "the boss room's palette change";
  EXPECT_FALSE(RectIsSet(b->FGuardBox));
  // The wind at the end of every full tick: 1.5 px a tick, the way the flip says.
  TVoltaro& hero = p.hero();
  for (const uint8_t flip : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(flip);
    g.FWeatherFlip = flip;
    p.Stand(kRoomLeft + 200);
    hero.FScriptInvincible = 1;
    const double x = hero.FExactX;
    p.Pass();
    EXPECT_NEAR(hero.FExactX - x, flip == 0 ? 1.5 : -1.5, 1e-9);
  }
  // Frozen he is not pushed.
  p.Stand(kRoomLeft + 200);
  hero.FFrozenTimer = 30;
  hero.FScriptInvincible = 1;
  const double held = hero.FExactX;
  p.Pass();
  EXPECT_EQ(hero.FExactX, held);
  hero.FFrozenTimer = 0;
  // On the held entry past 150: the sparks phase.
  p.RunTo(TNimboMan::nsSparks);
  EXPECT_EQ(b->FCounter, 0);
  EXPECT_EQ(b->FAnimIndex, nmFloat);
}

TEST(NimboMan, TheGalesFlipIsAFiftyFiftyDraw) {
  for (const int draw : {49, 50}) {
    SCOPED_TRACE(draw);
    BossRoom p;
    TNimboMan* b = p.boss;
    p.Intro();
    p.RunTo(TNimboMan::nsGale);
    while (!(b->FAnimIndex == nmCharge && b->FAnimLoops == 6)) p.Pass();
    for (uint32_t seed = 1;; ++seed) {
      RandSeed(seed);
      if (Random(100) == draw) {
        RandSeed(seed);
        break;
      }
    }
    p.Pass();
    ASSERT_EQ(b->FAnimIndex, nmRelease);
    EXPECT_EQ(p.g().FWeatherFlip, draw < 50 ? 0 : 1);
  }
}

TEST(NimboMan, TheSparksPhaseChargesTwiceAndTheDriftTurnsOverTheHolesThenTheBoltAgain) {
  BossRoom p;
  TGame& g = p.g();
  TNimboMan* b = p.boss;
  p.Intro();
  p.RunTo(TNimboMan::nsSparks, 2000, true);
  // Two charges 150 counts apart, each releasing four sparks from (X, Y + 32).
  std::vector<int> releases;
  while (b->FState == TNimboMan::nsSparks) {
    const int c = b->FCounter;
    const int entry = b->FAnimIndex;
    p.Stand(kRoomLeft + 44);
    p.Pass();
    if (entry != nmRelease && b->FAnimIndex == nmRelease) {
      releases.push_back(c);
      int fresh = 0;
      for (TNimboThunder2* s : p.All<TNimboThunder2>(*g.FEnemyAttacks))
        if (s->FY == kFloat + 32 && std::abs(s->FX - b->FX) <= 1) ++fresh;
      EXPECT_EQ(fresh, 4);
    }
  }
  ASSERT_EQ(releases.size(), 2u);
  EXPECT_EQ(releases[1] - releases[0], 150);
  EXPECT_EQ(b->FCounter, 0);
  EXPECT_EQ(g.FWeather, kWeatherGale) << "the gale blows on into the drift";
  // The drift: 12 px up to 132, then the gale ends.
  int t = 0;
  while (b->FCounter == 0 && t < 50) p.Pass(), ++t;
  EXPECT_EQ(t, 13);
  EXPECT_EQ(b->FY, kDriftY);
  EXPECT_EQ(g.FWeather, kWeatherNone);
  EXPECT_EQ(g.FPCState, 2) << "its palette change stopped";
  // He drifts up to 1.5 px a tick toward the hero and turns where row 13 (80 px below his
  // side) is open: at the holes of the room's left end he snaps onto the tile edge and
  // faces right; at the pit of its right end, left.
  TVoltaro& hero = p.hero();
  auto driftTo = [&](int heroX, int bossX, uint8_t turnTo, int snapped) {
    p.Stand(heroX);
    hero.FScriptInvincible = 1;
    b->SetX(bossX);
    b->FDir = turnTo == 0 ? 1 : 0;
    b->FSpeedX = 0;
    std::vector<int> speeds;
    while (b->FDir != turnTo && b->FCounter < 290) {
      p.Pass();
      speeds.push_back(b->FSpeedX);
    }
    ASSERT_EQ(b->FDir, turnTo);
    EXPECT_EQ(b->FX, snapped);
    EXPECT_EQ(b->FSpeedX, 0);
    ASSERT_GT(speeds.size(), 13u);
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(std::abs(speeds[i]), static_cast<int>(i) + 1) << i;
    EXPECT_EQ(std::abs(speeds[12]), 12);
  };
  driftTo(kRoomLeft + 60, kRoomLeft + 80, 0, kRoomLeft + 16);
  driftTo(kPitX - 28, kPitX - 128, 1, kPitX - 31);
  // 300: down to 144 and the bolt again.
  while (b->FCounter < 300) p.Pass();
  t = 0;
  while (b->FState == TNimboMan::nsDrift && t < 50) p.Pass(), ++t;
  EXPECT_EQ(t, 12 + 1);
  EXPECT_EQ(b->FState, TNimboMan::nsBolt);
  EXPECT_EQ(b->FY, kFloat);
  EXPECT_EQ(b->FSpeedX, 0);
}

TEST(NimboMan, DamageByWeaponKindAndTheDefeatEndTheWeather) {
  BossRoom p;
  TGame& g = p.g();
  TNimboMan* b = p.boss;
  p.Intro();
  struct Case {
    uint8_t kind;
    int damage;
  };
  for (const Case& c : {Case{wkBuster, 10}, Case{wkChargeShot, 20}, Case{wkCracker, 10}, Case{wkStrike, 20},
                        Case{wkFlameWheel, 10}, Case{wkNoise2, 20}, Case{wkBubbleWrap, 40}, Case{wkFist, 30}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    while (b->FInvulTimer > 0) b->FCounter = 0, p.Pass();
    b->FCounter = 0;  // afloat, no column coming
    const int hp = b->FHP;
    g.FHeroAttacks->Add(new TStillShot(&g, b->FX + 20, b->FY + 20, c.kind));
    p.Pass();
    EXPECT_EQ(hp - b->FHP, c.damage);
    g.FHeroAttacks->Clear();
  }
  // Defeated in the gale: the weather and its palette change end; the stage clear.
  g.SetWeather(kWeatherGale);
  ASSERT_EQ(g.FPCKey, "nimboman");
  while (b->FActive == 1) {
    while (b->FInvulTimer > 0) b->FCounter = 0, p.Pass();
    b->FCounter = 0;
    g.FHeroAttacks->Add(new TStillShot(&g, b->FX + 20, b->FY + 20, wkBubbleWrap));
    p.Pass();
  }
  EXPECT_EQ(g.FWeather, kWeatherNone);
  EXPECT_EQ(g.FPCState, 2);
  EXPECT_EQ(g.FLastBoss, bnNimbo);
  EXPECT_EQ(g.FCurrentBoss.Get(), nullptr);
  ASSERT_EQ(g.FEnemyAttacks->Count(), 1);
  EXPECT_NE(dynamic_cast<TStageClear*>(g.FEnemyAttacks->First()), nullptr);
}

TEST(NimboMan, DefeatedBeforeHeStaysAwayButStillNarrowsTheRoom) {
  BossRoom p("[Boss]\r\nNimboMan=1\r\n");
  ASSERT_NE(p.boss, nullptr);
  EXPECT_EQ(p.boss->FActive, 0);
  EXPECT_EQ(p.g().FNewWeapon, 0);
  EXPECT_EQ(p.cam().Right, kRoomLeft + 384);
  TStageClear* s = nullptr;
  for (TStageClear* e : p.g().FEnemyAttacks->OfType<TStageClear>()) s = e;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->FMode, TStageClear::kWalkOutOnly);
}

TEST(NimboMan, InTheRematchRoomTheHeroIsNotWalkedIn) {
  test::StagePlay p;
  p.EnterPlaying("morbek4", 0);
  TGame& g = p.g();
  g.FEnemies->Clear();
  p.Stand(100);
  g.SpawnObject("nimboman,10,0");
  TNimboMan* b = nullptr;
  for (TNimboMan* e : g.FEnemies->OfType<TNimboMan>()) b = e;
  ASSERT_NE(b, nullptr);
  const double x = p.hero().FExactX;
  p.Pass(20);
  EXPECT_EQ(p.hero().FState, hsStand);
  EXPECT_EQ(p.hero().FExactX, x);
  EXPECT_EQ(p.hero().FControl, 0);
}

// A record whose touch box misses the column's point would leave the fight waiting for ever
// for a strike: it ends the program at his creation, naming the record's box line.
TEST(NimboMan, ATouchBoxThatMissesHisColumnIsAContentError) {
  test::FixtureContent content;
  std::string data = writers::Scramble(content.dir.read("stg/enemydata.dat"));
  const size_t at = data.find("nimboman\r\n");
  ASSERT_NE(at, std::string::npos);
  size_t line = at;
  for (int i = 0; i < 5; ++i) line = data.find("\r\n", line) + 2;
  const size_t end = data.find("\r\n", line);
  data.replace(line, end - line, "26,4,40,44,8,4,40,44,0,0,0,0,0,0,0,0");
  content.dir.write("stg/enemydata.dat", writers::Scramble(data));
  test::StagePlay p(content.path());
  p.EnterPlaying("morbek4", 0);
  EXPECT_EXIT(p.g().SpawnObject("nimboman,10,0"), ::testing::ExitedWithCode(3), "enemydata.dat.*nimboman.*X 24");
}

}  // namespace
}  // namespace vqx
