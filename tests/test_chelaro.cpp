// The crab mini-boss in its room of the placeholder "kablo" stage (section 6: floor top at
// 192, a wall in column 96, the crab spawned at (1696, 144)), driven through the stage tick:
// its pacing legs and volleys, the return home when the hero gets behind it, the choice of
// the leap below 270 HP and the whole leap, the bubbles' flights, pops and splits, the hit
// and its palette change, and the death that floods the room (section 7).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/kablo/chelaro.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/item.h"
#include "tests/stage_play.h"
#include "tests/test_common_enemies.h"

namespace vqx {
namespace {

using test::TStillShot;

constexpr int kSpawnX = 1696, kSpawnY = 144;

struct CrabRoom : test::StagePlay {
  explicit CrabRoom(const std::string& stage = "kablo", int section = 6) {
    EnterPlaying(stage, section);
    Stand(1560);
    hero().FScriptInvincible = 1;  // out of the way of the crab's shots
    for (TChelaro* c : g().FEnemies->OfType<TChelaro>()) crab = c;
  }
  // Passes until the crab's entry is `entry` (at most `limit`); the passes run.
  int Until(int entry, int limit = 2000) {
    int n = 0;
    while (crab->FAnimIndex != entry && n < limit) Pass(), ++n;
    EXPECT_EQ(crab->FAnimIndex, entry);
    return n;
  }
  TChelaro* crab = nullptr;
};

// A seed whose next Random(5) is `draw`.
uint32_t SeedDrawing(int draw) {
  for (uint32_t seed = 1;; ++seed) {
    RandSeed(seed);
    if (Random(5) == draw) return seed;
  }
}

TEST(Chelaro, PacesLeftThenFiresThreeBubblesThenPacesHomeForTheBigBubbles) {
  CrabRoom p;
  TChelaro* c = p.crab;
  ASSERT_NE(c, nullptr);
  p.Pass();
  ASSERT_EQ(c->FActive, 1);
  EXPECT_EQ(c->FDir, 1);
  EXPECT_EQ(c->FWalkLeft, 1);
  // The left leg at 0.3 px a tick, until more than 48 px left of the spawn point.
  const int legLeft = p.Until(ceShootLevel);
  EXPECT_EQ(c->FX, kSpawnX - 49);
  EXPECT_NEAR(legLeft, 48 / 0.3, 1);
  // Shots at 20, 50 and 80 ticks, straight ahead at the standing hero.
  std::vector<int> shotAt;
  for (int t = 1; t <= 100; ++t) {
    const size_t before = p.All<TKanitama>(*p.g().FEnemyAttacks).size();
    p.Pass();
    if (p.All<TKanitama>(*p.g().FEnemyAttacks).size() > before) shotAt.push_back(t);
  }
  EXPECT_EQ(shotAt, (std::vector<int>{20, 50, 80}));
  EXPECT_EQ(c->FAnimIndex, ceWalk);
  EXPECT_EQ(c->FWalkLeft, 0);
  // The right leg back to the spawn X, then the big bubbles at 30, 37, 44.
  p.Until(ceBigBubbles);
  EXPECT_EQ(c->FX, kSpawnX);
  std::vector<TKaniawaB*> big;
  for (int t = 1; t <= 60; ++t) {
    p.Pass();
    if (t == 30 || t == 37 || t == 44) {
      big = p.All<TKaniawaB>(*p.g().FEnemyAttacks);
      ASSERT_EQ(big.size(), static_cast<size_t>((t - 30) / 7 + 1)) << t;
    }
  }
  ASSERT_EQ(big.size(), 3u);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(big[static_cast<size_t>(n)]->FAngle, 160 + 10 * n);
  EXPECT_EQ(c->FAnimIndex, ceWalk);
  EXPECT_EQ(c->FWalkLeft, 1);
}

TEST(Chelaro, TheVolleyAimsLevelOrUpByTheHerosHeight) {
  struct Case {
    int heroY;
    int entry, dx, dy, angle;
    TRect touch;
  };
  const Case cases[] = {{161, ceShootLevel, 7, 22, 180, {2, 11, 29, 22}}, {100, ceShootUp, 15, 2, 150, {3, 7, 28, 23}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.heroY);
    CrabRoom p;
    TChelaro* c = p.crab;
    p.Until(ceShootLevel);
    p.hero().SetY(k.heroY);
    p.hero().FHover = 1;
    for (int t = 1; t < 20; ++t) p.Pass();
    const size_t log = p.rig.host->log.lines.size();
    p.Pass();
    EXPECT_EQ(c->FAnimIndex, k.entry);
    std::vector<TKanitama*> shots = p.All<TKanitama>(*p.g().FEnemyAttacks);
    ASSERT_EQ(shots.size(), 1u);
    TKanitama* s = shots[0];
    EXPECT_EQ(s->FAngle, k.angle);
    EXPECT_EQ(s->FTouchBox, k.touch);
    EXPECT_EQ(s->FPower, 4);
    // Made in the crab's Action, the shot has made its first move in the same tick.
    const double ux = k.angle == 180 ? -1 : -0.866, uy = k.angle == 180 ? 0 : -0.5;
    EXPECT_NEAR(s->FExactX, c->FX + k.dx + 3.5 * ux, 1e-9);
    EXPECT_NEAR(s->FExactY, c->FY + k.dy + 3.5 * uy, 1e-9);
    bool sound = false;
    for (size_t i = log; i < p.rig.host->log.lines.size(); ++i)
      sound = sound || p.rig.host->log.lines[i].find("\tminishot\t") != std::string::npos;
    EXPECT_TRUE(sound);
    const double x = s->FExactX, y = s->FExactY;
    p.Pass();
    EXPECT_NEAR(s->FExactX - x, 3.5 * (k.angle == 180 ? -1 : -0.866), 1e-9);
    EXPECT_NEAR(s->FExactY - y, k.angle == 180 ? 0 : -1.75, 1e-9);
  }
}

TEST(Chelaro, AHeroBehindItSendsItHomeAtDoubleSpeed) {
  CrabRoom p;
  TChelaro* c = p.crab;
  p.Pass(40);  // 12 px down the left leg
  const double x = c->FExactX;
  p.hero().SetX(c->FX + 17);
  const int tick = c->FAnimTick, entry = c->FAnimIndex;
  p.Pass();
  EXPECT_NEAR(c->FExactX - x, 0.75, 1e-9);
  EXPECT_EQ(c->FWalkLeft, 1);
  // The walk's tick ran twice (once more in the Action, once in the drawing).
  EXPECT_TRUE(c->FAnimIndex != entry || c->FAnimTick == tick + 2);
  for (int i = 0; i < 40; ++i) {
    p.hero().SetX(c->FX + 17);
    p.Pass();
  }
  EXPECT_EQ(c->FX, kSpawnX) << "never beyond its spawn point";
  EXPECT_EQ(c->FWalkLeft, 1);
}

TEST(Chelaro, BelowTwoHundredSeventyFourVolleysInFiveBecomeTheLeap) {
  struct Case {
    int hp, draw;
    int entry;
  };
  const Case cases[] = {{280, 1, ceShootLevel}, {270, 3, ceShootLevel}, {269, 0, ceShootLevel},
                        {269, 1, ceLiftOff},    {269, 4, ceLiftOff}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.hp) + " drawing " + std::to_string(k.draw));
    CrabRoom p;
    TChelaro* c = p.crab;
    p.Pass();
    c->FHP = k.hp;
    c->SetX(kSpawnX - 48.75);  // the next step takes it past 48 px
    const uint32_t seed = SeedDrawing(k.draw);
    RandSeed(seed);
    p.Pass();
    EXPECT_EQ(c->FAnimIndex, k.entry);
    EXPECT_EQ(RandSeedValue() != seed, k.hp < 270) << "a draw only below 270";
    EXPECT_EQ(c->FPower, k.entry == ceLiftOff ? 4 : 2);
    EXPECT_EQ(c->FGuardBox, k.entry == ceLiftOff ? c->FDamageBox : TRect{});
  }
}

TEST(Chelaro, TheLeapLiftsDashesToTheWallQuakesBouncesAndHopsHome) {
  CrabRoom p;
  TGame& g = p.g();
  TChelaro* c = p.crab;
  p.Pass();
  c->FHP = 200;
  c->SetX(kSpawnX - 48.75);
  RandSeed(SeedDrawing(2));
  p.Pass();
  ASSERT_EQ(c->FAnimIndex, ceLiftOff);
  // Lift-off: 0.4 px a tick up; shots are reflected meanwhile.
  const double y0 = c->FExactY;
  auto* shot = new TStillShot(&g, c->FX + 20, c->FY + 20, 0);
  g.FHeroAttacks->Add(shot);
  p.Pass();
  EXPECT_NEAR(c->FExactY - y0, -0.4, 1e-9);
  EXPECT_EQ(shot->Reflected, 1);
  EXPECT_EQ(c->FHP, 200);
  g.FHeroAttacks->Remove(shot);
  // The boost sound on tick 5 of its entry.
  p.Until(ceBoost);
  int boostAt = -1;
  for (int t = 0; t < 10 && boostAt < 0; ++t) {
    if (c->FAnimIndex == ceBoost && c->FAnimTick == 5) boostAt = t;
    p.Pass();
  }
  EXPECT_GE(boostAt, 0);
  EXPECT_EQ(g.FSE->FChannelKeys[7], "boost");
  // The dash: 4 px a tick to the wall in column 96 (its probe at X + 16).
  p.Until(ceLeap);
  double x = c->FExactX;
  int dash = 0;
  while (c->FAnimIndex >= ceLeap && c->FAnimIndex <= ceLeapLast && dash < 100) {
    x = c->FExactX;
    p.Pass(), ++dash;
    if (c->FAnimIndex != ceBounce) {
      EXPECT_NEAR(c->FExactX - x, -4.0, 1e-9);
    }
  }
  ASSERT_EQ(c->FAnimIndex, ceBounce);
  EXPECT_LE(c->FX + 16, 96 * 16 + 15);
  EXPECT_GT(c->FX + 20, 96 * 16 + 15);
  EXPECT_EQ(c->FCounter, 1);
  EXPECT_FALSE(RectIsSet(c->FGuardBox));
  EXPECT_EQ(c->FSpeedY, -16);
  EXPECT_EQ(g.FShakeDir, 1);
  EXPECT_GE(g.FShakeCount, 43);
  EXPECT_EQ(g.FSE->FChannelKeys[7], "eq");
  EXPECT_EQ(c->FPower, 4);
  // The bounce: back right 0.5 px a tick while in the air, down onto its floor; the hop
  // home from counter 90.
  p.Pass(89);
  EXPECT_EQ(c->FAnimIndex, ceBounce);
  EXPECT_EQ(c->FCounter, 90);
  p.Pass();
  EXPECT_EQ(c->FAnimIndex, ceHopHome);
  EXPECT_EQ(c->FY, kSpawnY);
  EXPECT_EQ(c->FSpeedY, -32);
  x = c->FExactX;
  p.Pass();
  EXPECT_NEAR(c->FExactX - x, 2.2, 1e-9);
  EXPECT_LT(c->FY, kSpawnY) << "a hop";
  p.Until(ceWalk);
  EXPECT_EQ(c->FX, kSpawnX);
  EXPECT_EQ(c->FY, kSpawnY);
  EXPECT_EQ(c->FPower, 2);
  EXPECT_EQ(c->FWalkLeft, 1);
  EXPECT_EQ(c->FCounter, 0);
}

TEST(Chelaro, BigBubblesPopAtTheWallIntoTwoGoingDownRightAndSplitLeftWhenShot) {
  CrabRoom p;
  TGame& g = p.g();
  TChelaro* c = p.crab;
  p.Pass();
  c->FActive = 2;  // it stands aside, drawn but not acting
  auto* b = new TKaniawaB(&g, 1600, 150, g.FVoltaro, 180);
  g.AddEnemyAttack(b);
  EXPECT_EQ(b->FHP, 20);
  EXPECT_EQ(b->FPower, 3);
  const TRef<TKaniawaB> ref(b);
  int flew = 0;
  while (ref && b->FAnimIndex <= kbFloatLast && flew < 100) p.Pass(), ++flew;
  ASSERT_TRUE(ref);
  EXPECT_EQ(b->FAnimIndex, kbPop);
  EXPECT_FALSE(RectIsSet(b->FTouchBox));
  EXPECT_FALSE(RectIsSet(b->FDamageBox));
  EXPECT_LE(b->FX + 2, 96 * 16 + 15) << "popped on the wall";
  const int px = b->FX, py = b->FY;
  while (ref && flew < 200) p.Pass(), ++flew;
  EXPECT_FALSE(ref);
  std::vector<TKaniawaS*> small = p.All<TKaniawaS>(*g.FEnemyAttacks);
  ASSERT_EQ(small.size(), 2u);
  for (TKaniawaS* s : small) {
    EXPECT_GE(s->FAngle, 280);
    EXPECT_LE(s->FAngle, 310);
    EXPECT_EQ(s->FAngle % 10, 0);
    EXPECT_NEAR(s->FX, px, 2);
    EXPECT_NEAR(s->FY, py, 2);
    EXPECT_EQ(s->FHP, 10);
    EXPECT_EQ(s->FPower, 2);
  }
  // The small ones pop on the floor, keeping their boxes, and go.
  const TRef<TKaniawaS> first(small[0]);
  int fell = 0;
  while (first && first->FAnimIndex < kbPop && fell < 200) p.Pass(), ++fell;
  ASSERT_TRUE(first);
  EXPECT_TRUE(RectIsSet(first->FTouchBox));
  EXPECT_TRUE(g.IsTileBlocked(first->FX + 16, first->FY + 16));
  p.Pass(8);
  EXPECT_FALSE(first);
  // Shot down (20 HP, two buster hits), a big bubble splits into two heading left.
  g.FEnemyAttacks->Clear();
  auto* b2 = new TKaniawaB(&g, 1700, 100, g.FVoltaro, 170);
  g.AddEnemyAttack(b2);
  const TRef<TKaniawaB> ref2(b2);
  for (int hit = 0; hit < 2; ++hit) {
    ASSERT_TRUE(ref2);
    g.FHeroAttacks->Add(new TStillShot(&g, b2->FX + 12, b2->FY + 12, 0));
    p.Pass();
  }
  EXPECT_FALSE(ref2);
  std::vector<int> angles;
  for (TKaniawaS* s : p.All<TKaniawaS>(*g.FEnemyAttacks)) angles.push_back(s->FAngle);
  EXPECT_EQ(angles, (std::vector<int>{170, 190}));
}

TEST(Chelaro, AHitRunsItsPaletteChangeBackwardAndItsDeathFloodsTheRoom) {
  CrabRoom p;
  TGame& g = p.g();
  TChelaro* c = p.crab;
  p.Pass();
  g.FHeroAttacks->Add(new TStillShot(&g, c->FX + 30, c->FY + 20, 0));
  p.Pass();
  EXPECT_EQ(c->FHP, 270);
  EXPECT_EQ(c->FFlashTimer, 0) << "no blink";
  EXPECT_EQ(g.FPCKey, "chelaro");
  EXPECT_EQ(g.FPCState, 1);
  // The death: a sure drop and the mini-boss death with event code 7; no small burst.
  c->FHP = 10;
  g.FEnemyAttacks->Clear();
  g.FHeroAttacks->Add(new TStillShot(&g, c->FX + 30, c->FY + 20, 0));
  p.Pass();
  EXPECT_EQ(c->FActive, 0);
  EXPECT_EQ(c->FSpawnState, 0);
  std::vector<TBossEnd*> end = p.All<TBossEnd>(*g.FEffects);
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0]->FEventCode, 7);
  EXPECT_EQ(end[0]->FWidth, 64);
  EXPECT_EQ(end[0]->FHeight, 48);
  EXPECT_TRUE(p.All<TSinglePyoon>(*g.FEffects).empty());
  EXPECT_EQ(p.All<TItem>(*g.FEnemyAttacks).size(), 1u) << "the drop is sure";
  // 240 ticks of blasts; then the stage switches to section 7, the flooded room.
  for (int i = 0; i < 300 && g.FSceneNo == 6; ++i) p.Pass();
  EXPECT_EQ(g.FSceneNo, 7);
  EXPECT_EQ(g.FLiquidOn, 1);
  EXPECT_EQ(p.cam().Top, 0);
  EXPECT_EQ(p.cam().Bottom, 896);
  p.Pass(2);
  EXPECT_EQ(p.hero().FInWater, 1);
  EXPECT_EQ(p.hero().FY, g.FLiquidY) << "he rides the surface";
}

// The flooded room takes the hero in where the crab's room left him: his top on the surface
// (848), his feet just over the floor's top (880) and nothing at his sides, so that he stays
// where he came in without a key and swims either way from there.
TEST(Chelaro, TheFloodedRoomTakesTheHeroInWhereHeStoodWithTheFloorUnderTheSurface) {
  CrabRoom p;
  TGame& g = p.g();
  p.Pass();
  p.crab->FHP = 10;
  g.FEnemyAttacks->Clear();
  g.FHeroAttacks->Add(new TStillShot(&g, p.crab->FX + 30, p.crab->FY + 20, 0));
  for (int i = 0; i < 400 && g.FSceneNo == 6; ++i) p.Pass();
  ASSERT_EQ(g.FSceneNo, 7);
  TVoltaro& h = p.hero();
  EXPECT_EQ(h.FY, 848) << "his top on the surface";
  EXPECT_EQ(h.FInWater, 1);
  EXPECT_FALSE(g.IsTileBlocked(h.FX + 16, h.FY + 31)) << "his feet clear of the floor";
  EXPECT_TRUE(g.IsTileBlocked(h.FX + 16, h.FY + 32)) << "the floor's top right under them";
  const double x = h.FX;
  for (int i = 0; i < 40; ++i) {
    p.Pass();
    ASSERT_EQ(h.FX, x) << "moved by himself after " << i << " ticks";
    ASSERT_NEAR(h.FY, g.FLiquidY, 1) << "riding the rising surface";
  }
  // He swims right and back left, 1.4 px a tick, riding the surface.
  p.rig.Key(VK_RIGHT, true);
  p.Pass(30);
  p.rig.Key(VK_RIGHT, false);
  EXPECT_NEAR(h.FX, x + 42, 1.5);
  p.rig.Key(VK_LEFT, true);
  p.Pass(30);
  p.rig.Key(VK_LEFT, false);
  EXPECT_NEAR(h.FX, x, 1.5);
  EXPECT_NEAR(h.FY, g.FLiquidY, 1);
}

TEST(Chelaro, ItsDeathNamesTheSectionOfItsStage) {
  struct Case {
    const char* stage;
    int code;
  };
  for (const Case& k : {Case{"morbek3", 14}, Case{"glacio", 0}}) {
    SCOPED_TRACE(k.stage);
    test::StagePlay p;
    p.EnterPlaying(k.stage, 0);
    p.Stand(40);
    p.g().FEnemies->Clear();
    p.g().SpawnObject("chelaro,10,9");
    TChelaro* c = nullptr;
    for (TChelaro* e : p.g().FEnemies->OfType<TChelaro>()) c = e;
    ASSERT_NE(c, nullptr);
    p.Pass();
    c->FHP = 10;
    p.g().FHeroAttacks->Add(new TStillShot(&p.g(), c->FX + 30, c->FY + 20, 0));
    p.Pass();
    TBossEnd* end = nullptr;
    for (TBossEnd* e : p.g().FEffects->OfType<TBossEnd>()) end = e;
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->FEventCode, k.code);
  }
}

}  // namespace
}  // namespace vqx
