// The boss base through the stage tick, on a fixture boss: what InitBoss makes of a boss by
// stage and progress, the hit flash and its phases, the ignored second hit, the gauge of the
// status display, and the defeat with what it leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/game.h"
#include "stage/effect.h"
#include "stage/enemy_attack.h"
#include "stage/item.h"
#include "tests/boss_fixture.h"
#include "tools/writers/writers.h"

namespace vqx {
namespace {

using test::BossPlay;
using test::TFixtureBoss;

TEST(Boss, InitBossByStageAndProgress) {
  struct Case {
    const char* stage;
    int section;
    bool defeated;
    uint8_t active, newWeapon;
    int walkOuts;  // stage clears in mode 1
  };
  const Case cases[] = {
      {"glacio", 0, false, 1, 1, 0},
      {"glacio", 0, true, 0, 0, 1},
      // The fortress bosses give no weapon and are fought whatever the progress says.
      {"morbek1", 0, true, 1, 0, 0},
      {"morbek4", 0, true, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stage) + (c.defeated ? " defeated" : ""));
    BossPlay p(c.stage, c.section);
    if (c.defeated) p.g().FBossSet.set(1);
    p.g().FNewWeapon = 7;
    TFixtureBoss* b = p.AddBoss(160, 176, 1, false);
    EXPECT_EQ(p.g().FCurrentBoss.Get(), b);
    EXPECT_EQ(b->FActive, c.active);
    EXPECT_EQ(b->FPower, 4);
    EXPECT_FALSE(RectIsSet(b->FDamageBox)) << "the intro restores it";
    EXPECT_EQ(b->FBarShown, 0);
    EXPECT_EQ(p.g().FNewWeapon, c.newWeapon);
    int walkOuts = 0;
    for (TStageClear* s : p.g().FEnemyAttacks->OfType<TStageClear>()) {
      walkOuts += s->FMode == TStageClear::kWalkOutOnly;
      EXPECT_EQ(s->FCounter, TStageClear::kWalkStart);
      EXPECT_EQ(s->FX, p.hero().FX) << "put at the hero";
    }
    EXPECT_EQ(walkOuts, c.walkOuts);
    // An inactive boss neither acts nor shows; an active one acts every tick in view or not.
    b->SetX(4000);
    p.Pass(3);
    EXPECT_EQ(b->Acted, c.active ? 3 : 0);
    EXPECT_EQ(b->FActive, c.active);
  }
}

// What the tick draws at the boss: 'B' its cell, 'S' the spark, '.' nothing.
char Shown(TGame& g) {
  const uint8_t at = g.FFrameBuffer[static_cast<size_t>(104 * 256 + 168)];  // inside the cell
  const uint8_t out = g.FFrameBuffer[static_cast<size_t>(90 * 256 + 154)];  // spark only
  if (out == 201) return 'S';
  return at == 200 ? 'B' : '.';
}

TEST(Boss, AHitFlashesSparkBossNothingThreeTicksEachAndASecondHitIsIgnored) {
  BossPlay p("glacio", 0);
  TGame& g = p.g();
  const CBitmap8 cell = writers::SolidBitmap(16, 32, 200), spark = writers::SolidBitmap(32, 32, 201);
  TFixtureBoss* b = p.AddBoss(160, 96, 1);
  b->FBitmap = &cell;
  b->FDamageBitmap = &spark;
  b->FHP = 30;
  p.Pass();
  EXPECT_EQ(Shown(g), 'B');
  p.Shoot(164, 100);
  std::string shown;
  for (int i = 0; i < 62; ++i) {
    if (i == 30) p.Shoot(164, 100);  // within the 60 ticks: no damage, no new flash
    p.Pass();
    shown += Shown(g);
  }
  EXPECT_EQ(b->FHP, 20);
  EXPECT_TRUE(g.FHeroAttacks->IsEmpty()) << "both shots were used up";
  // The hit's own tick first: the timers at 59, phase (59 mod 9) div 3 = 1.
  std::string expect;
  for (int t = 59; t >= 1; --t) expect += "BS."[(t % 9) / 3];
  expect += "BBB";  // both timers out together
  EXPECT_EQ(shown, expect);
  // Once the invulnerability is over a hit counts again, and the spark follows its offset.
  b->FSparkX = 2;
  b->FSparkY = 20;
  p.Shoot(164, 100);
  p.Pass();
  EXPECT_EQ(b->FHP, 10);
  EXPECT_EQ(g.FFrameBuffer[static_cast<size_t>((96 + 20) * 256 + 162)], 201);
  EXPECT_NE(g.FFrameBuffer[static_cast<size_t>(90 * 256 + 154)], 201);
}

TEST(Boss, ASheetNarrowerThanTheCellDrawsNothing) {
  BossPlay p("glacio", 0);
  const CBitmap8 narrow = writers::SolidBitmap(8, 64, 200);
  TFixtureBoss* b = p.AddBoss(160, 96, 1);
  b->FBitmap = &narrow;
  p.Pass();
  EXPECT_NE(p.g().FFrameBuffer[static_cast<size_t>(100 * 256 + 162)], 200);
}

TEST(Boss, TheGaugeShowsOnceTheBarIsSetAndGoesWithTheBoss) {
  BossPlay p("glacio", 0);
  TGame& g = p.g();
  TFixtureBoss* b = p.AddBoss(160, 96, 7, false);
  const CBitmap8* bar = g.FBitmaps->Find("bar_boss");
  auto gaugeRow = [&](int y) {  // the gauge's pixels at x 40-47 on row y
    std::vector<uint8_t> r;
    for (int x = 40; x < 48; ++x) r.push_back(g.FFrameBuffer[static_cast<size_t>(y * 256 + x)]);
    return r;
  };
  auto barRow = [&](int y) {  // the sheet's column of boss 7 (b = 2)
    std::vector<uint8_t> r;
    for (int x = 18; x < 26; ++x) r.push_back(bar->Pixels[static_cast<size_t>((y - 17) * bar->Width + x)]);
    return r;
  };
  p.Pass();
  EXPECT_NE(gaugeRow(59), barRow(59)) << "no gauge before the bar shows";
  b->Reveal();
  b->FHP = 200;  // 8 notches missing: 16 black rows from the top
  p.Pass();
  EXPECT_EQ(gaugeRow(17 + 15), std::vector<uint8_t>(8, 15));
  EXPECT_EQ(gaugeRow(17 + 16), barRow(17 + 16));
  EXPECT_EQ(gaugeRow(59), barRow(59));
  EXPECT_EQ(gaugeRow(71), barRow(71));
  g.FEnemies->Clear();
  EXPECT_EQ(g.FCurrentBoss.Get(), nullptr) << "a boss freed by a section change leaves no gauge";
  p.Pass();
  EXPECT_NE(gaugeRow(59), barRow(59));
}

TEST(Boss, DefeatClearsTheEnemyAttacksAndLeavesTheStageClear) {
  BossPlay p("glacio", 0);
  TGame& g = p.g();
  TFixtureBoss* b = p.AddBoss(160, 160, 1);
  b->FHP = 10;
  g.AddEnemyAttack(new TGeneralEA(&g, 200, 100, 180, 0.0, g.FVoltaro, 2));
  g.AddEnemyAttack(new THPSmall(&g, 220, 176, g.FVoltaro, ikDropped, -1));
  const size_t before = p.LogSize();
  p.Shoot(164, 164);
  p.Pass();
  EXPECT_EQ(b->FActive, 0);
  EXPECT_EQ(b->FSpawnState, 0);
  EXPECT_TRUE(g.FEnemies->Contains(b)) << "it stays in the list, inactive";
  EXPECT_EQ(g.FCurrentBoss.Get(), nullptr);
  ASSERT_EQ(g.FEnemyAttacks->Count(), 1);
  auto* clear = dynamic_cast<TStageClear*>(g.FEnemyAttacks->First());
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->FMode, TStageClear::kVictory);
  EXPECT_EQ(clear->FX, 160);
  EXPECT_EQ(g.FLastBoss, 1);
  EXPECT_EQ(p.hero().FScriptInvincible, 1);
  auto* pyoon = p.Find<TPyoon>(*g.FEffects);
  ASSERT_NE(pyoon, nullptr);
  EXPECT_EQ(pyoon->FY, 160 + (16 - 32) / 2);
  EXPECT_GE(p.EventAt("se play\t", before), 0);
  EXPECT_GE(p.EventAt("\tpyoon\tonce", before), 0);
  EXPECT_GE(p.EventAt("bgm stop", before), 0);
  // The dead boss is not drawn and not hit again.
  p.Shoot(164, 164);
  p.Pass();
  EXPECT_EQ(b->FHP, 0);
}

TEST(Boss, InTheRematchRoomTheDefeatDropsABigCapsuleAtTheTouchBoxCentre) {
  BossPlay p("morbek4", 0);
  TGame& g = p.g();
  TFixtureBoss* b = p.AddBoss(160, 100, 2);
  b->FTouchBox = {0, 0, 47, 31};  // its centred 16 x 16 square at (15, 7)
  b->FHP = 10;
  p.Shoot(164, 104);
  p.Pass();
  EXPECT_EQ(g.FLastBoss, 2);
  EXPECT_EQ(p.hero().FScriptInvincible, 0);
  ASSERT_EQ(g.FEnemyAttacks->Count(), 2);
  auto* capsule = dynamic_cast<THPBig*>(g.FEnemyAttacks->First());
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->FKind, ikDropped);
  EXPECT_EQ(capsule->FSlot, -1);
  EXPECT_EQ(capsule->FX, 160 + 15);
  EXPECT_EQ(capsule->FY, 100 + 7);
  auto* clear = dynamic_cast<TStageClear*>(g.FEnemyAttacks->Last());
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->FRematch, 1);
}

TEST(Boss, TheFillEndsExactlyFullWhateverTheRecordsHP) {
  BossPlay p("glacio", 0);
  TFixtureBoss* b = p.AddBoss(160, 100, 1, false);
  b->FHP = 265;
  EXPECT_FALSE(b->FillGauge(10));
  EXPECT_EQ(b->FHP, 275);
  EXPECT_TRUE(b->FillGauge(10));
  EXPECT_EQ(b->FHP, 280);
}

}  // namespace
}  // namespace vqx
