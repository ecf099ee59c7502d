// The scrap shield and the flame wheel through the real tick from the press of Attack: the
// shield's orbit (radius, step, the 40 ticks of closing in), the throw, six hits to a piece
// and its fall, the journey into the next section; the wheel's hold, launch, roll, landing
// and trail, its scatter at a wall or a guard box, its end in water and the liquid, and who
// it goes on through.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/weapons/shield_wheel.h"
#include "tests/stage_play.h"
#include "tests/test_weapons.h"

namespace vqx {
namespace {

using test::AttacksOf;
using test::EffectsOf;
using test::FirstAttack;
using test::kStandY;
using test::Pos;
using test::PosOf;
using test::VK_ATTACK;
using test::WeaponWorld;

constexpr int kHeroX = 200, kCamX = 100;
// The circle's centre: the hero's (X + 8, Y + 12).
constexpr int kCX = kHeroX + 8, kCY = kStandY + 12;

double Radius(const TRealObj& piece) { return std::hypot(piece.FExactX - kCX, piece.FExactY - kCY); }

TEST(ScrapShield, ThreePiecesCloseInThenOrbitAt24PxAndTwelveDegreesATick) {
  WeaponWorld w;
  TGame& g = w.g();
  w.Arm(3, kHeroX, 0, kCamX);
  w.Press();
  std::vector<TScrapoShield*> pieces = AttacksOf<TScrapoShield>(g);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(w.Energy(3), 250);
  EXPECT_EQ(w.hero().FShootTimer, 24);
  for (TScrapoShield* p : pieces) {
    EXPECT_EQ(PosOf(*p), (Pos{kHeroX, kStandY}));  // made at the hero
    EXPECT_EQ(p->FHP, 60);
    EXPECT_EQ(p->FMode, TScrapoShield::Spreading);
    EXPECT_GE(p->FSecondFrame, 4);
    EXPECT_LE(p->FSecondFrame, 8);
    EXPECT_LE(p->FOwnFrame, 3);
  }
  // Pieces 1, 2 and 3 start at 120, 240 and 360 degrees (y down) and move on 12 a tick.
  struct Row {
    int tick;
    size_t piece;
    Pos at;
  };
  const std::vector<Row> rows = {
      {1, 2, {231, 177}},  // 12 degrees
      {2, 2, {229, 182}},  // 24
      {11, 2, {191, 190}}, // 132
      {23, 2, {210, 149}}, // 276
      {1, 0, {191, 190}},  // 132
      {1, 1, {200, 150}},  // 252
  };
  int tick = 0;
  for (const Row& r : rows) {
    if (r.tick < tick) tick = 0, w.Arm(3, kHeroX, 0, kCamX), w.Press(), pieces = AttacksOf<TScrapoShield>(g);
    w.Tick(r.tick - tick);
    tick = r.tick;
    SCOPED_TRACE(testing::Message() << "tick " << r.tick << " piece " << r.piece + 1);
    EXPECT_EQ(PosOf(*pieces[r.piece]), r.at);
  }
  // On the circle all the while; the closing in ends after 40 ticks.
  w.Arm(3, kHeroX, 0, kCamX);
  w.Press();
  pieces = AttacksOf<TScrapoShield>(g);
  for (int t = 1; t <= 60; ++t) {
    w.Tick();
    for (TScrapoShield* p : pieces) EXPECT_NEAR(Radius(*p), 24, 0.01) << "tick " << t;
    EXPECT_EQ(pieces[0]->FMode, t < 40 ? TScrapoShield::Spreading : TScrapoShield::Orbiting) << "tick " << t;
  }
}

TEST(ScrapShield, ThrownOnAPressOnceOrbitingThreePxATick) {
  WeaponWorld w;
  TGame& g = w.g();
  w.Arm(3, kHeroX, 0, kCamX);
  w.Press();
  std::vector<TScrapoShield*> pieces = AttacksOf<TScrapoShield>(g);
  w.Tick(20);
  w.Press();  // still closing in: nothing
  EXPECT_EQ(pieces[0]->FMode, TScrapoShield::Spreading);
  EXPECT_NE(w.ChannelKey(0), "thunder");
  EXPECT_EQ(w.Energy(3), 250);  // and no second shield
  EXPECT_EQ(g.FHeroAttacks->Count(), 3);
  w.Tick(30);
  std::vector<double> r0;
  for (TScrapoShield* p : pieces) r0.push_back(Radius(*p));
  w.Press();  // they orbited once more before the hero threw them
  EXPECT_EQ(w.ChannelKey(0), "thunder");
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(pieces[i]->FMode, TScrapoShield::Thrown);
    EXPECT_NEAR(Radius(*pieces[i]), r0[i], 0.01);
  }
  w.Tick(10);  // outward along their angles
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(Radius(*pieces[i]), r0[i] + 30, 0.01);
  // Out of the view widened by 32 px they go, without an explosion.
  for (int t = 0; t < 120 && g.FHeroAttacks->Count() > 0; ++t) w.Tick();
  EXPECT_EQ(g.FHeroAttacks->Count(), 0);
  EXPECT_EQ(g.FEffects->Count(), 0);
}

TEST(ScrapShield, SixHitsBreakAPieceAndItFallsApart) {
  WeaponWorld w;
  TGame& g = w.g();
  w.Arm(3, kHeroX, 0, kCamX);
  // A target on the circle's right side, taking 10 (the default of kind 7) from each hit.
  auto* target = w.Target(kCX + 20, kCY - 8, 0, 1000);
  InitDamageTable(target->FDamageTable);
  w.Press();
  std::vector<TRef<TScrapoShield>> pieces;
  for (TScrapoShield* p : AttacksOf<TScrapoShield>(g)) pieces.emplace_back(p);
  int broken = -1, tick = 0;
  for (; tick < 200 && broken < 0; ++tick) {
    w.Tick();
    for (size_t i = 0; i < 3; ++i)
      if (!pieces[i]) broken = static_cast<int>(i);
  }
  ASSERT_GE(broken, 0);
  int hits = 6;  // the broken one's
  for (auto& p : pieces)
    if (p) hits += (60 - p->FHP) / 10;
  EXPECT_EQ(target->FHP, 1000 - 10 * hits);
  EXPECT_EQ(EffectsOf<TScrapoEffect>(g), 1);
  EXPECT_EQ(EffectsOf<TSinglePyoon>(g), 1);
  // The two fragments fall away below the room.
  for (int t = 0; t < 200 && EffectsOf<TScrapoEffect>(g) > 0; ++t) w.Tick();
  EXPECT_EQ(EffectsOf<TScrapoEffect>(g), 0);
}

TEST(ScrapShield, AThrownPieceWornOutExplodesInTheRemovalPass) {
  WeaponWorld w;
  TGame& g = w.g();
  w.Arm(3, kHeroX, 0, kCamX);
  w.Press();
  w.Tick(45);
  TScrapoShield* p = AttacksOf<TScrapoShield>(g)[2];
  TRef<TScrapoShield> live(p);
  p->FHP = 10;
  w.Press();
  ASSERT_EQ(p->FMode, TScrapoShield::Thrown);
  // A target two steps ahead on its way out.
  const double dx = 3 * std::cos(p->FTheta), dy = 3 * std::sin(p->FTheta);
  auto* target = w.Target(Trunc(p->FExactX + 2 * dx), Trunc(p->FExactY + 2 * dy), 10, 1000);
  for (int t = 0; t < 10 && live; ++t) w.Tick();
  EXPECT_FALSE(live);
  EXPECT_EQ(target->FHP, 990);  // one hit
  EXPECT_EQ(EffectsOf<TScrapoEffect>(g), 1);
}

// In the test room: the hero walks out right into section 13 with his shield about him.
TEST(ScrapShield, ThePiecesGoWithTheHeroIntoTheNextSection) {
  test::StagePlay p;
  p.EnterPlaying("morbek4", 0);
  TGame& g = p.g();
  for (int i = 0; i < 400 && !p.hero().FReady; ++i) p.Pass();
  TVoltaro& h = p.hero();
  h.FWeapon = 3;
  p.Tap(VK_ATTACK);
  ASSERT_EQ(AttacksOf<TScrapoShield>(g).size(), 3u);
  g.FHeroAttacks->Make<TBuster>(&g, h.FX, h.FY, uint8_t{1}, &h, uint8_t{0});  // a shot that does not go along
  p.rig.Key(VK_RIGHT, true);
  double thetaBefore = 0;
  int scroll = 0;
  for (int i = 0; i < 1500 && g.FSceneNo == 0; ++i) {
    if (h.FControl) thetaBefore = AttacksOf<TScrapoShield>(g)[0]->FTheta;
    p.Pass();
    if (g.FSceneNo == 0 && h.FControl == 0) ++scroll;
  }
  p.rig.Key(VK_RIGHT, false);
  ASSERT_EQ(g.FSceneNo, 13);
  std::vector<TScrapoShield*> pieces = AttacksOf<TScrapoShield>(g);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(g.FHeroAttacks->Count(), 3);  // the shot stayed behind
  // They orbited through every frame of the scroll (and the tick it ended on).
  EXPECT_NEAR(pieces[0]->FTheta - thetaBefore, (scroll + 1) * std::numbers::pi / 15, 1e-9);
  const double r = std::hypot(pieces[0]->FExactX - (h.FX + 8), pieces[0]->FExactY - (h.FY + 12));
  EXPECT_NEAR(r, 24, 2.0);
}

// ---- The flame wheel ----

struct RollRow {
  int tick;
  Pos at;
  int trails;  // flames left behind so far
};

TEST(FlameWheel, HeldThenLaunchedItRollsLandsAndLeavesATrail) {
  WeaponWorld w;
  TGame& g = w.g();
  w.Arm(4, kHeroX, 0, kCamX);
  w.Press();  // pressed and at once released: it rolls off once held 30 ticks
  TCindrelWheel* wheel = FirstAttack<TCindrelWheel>(g);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(w.Energy(4), 260);
  EXPECT_EQ(w.ChannelKey(0), "cwheel");
  EXPECT_EQ(w.hero().FShootTimer, 24);
  // Launched by the hero on tick 30 (after it had acted), it rolls 3.5 px a tick from tick 31
  // and drops the 3 px onto the floor (speeds 0, 1, 2, ... quarter pixels), landing at Y 164;
  // on the ground it leaves a flame at X + 8, Y + 16 whenever X mod 16 is 2 or less.
  const std::vector<RollRow> rows = {
      {29, {200, 161}, 0}, {30, {200, 161}, 0}, {31, {203, 161}, 0}, {34, {214, 162}, 0},
      {36, {221, 164}, 0}, {37, {224, 164}, 1}, {41, {238, 164}, 1}, {42, {242, 164}, 2},
  };
  int tick = 0;
  for (const RollRow& r : rows) {
    w.Tick(r.tick - tick);
    tick = r.tick;
    SCOPED_TRACE(r.tick);
    EXPECT_EQ(wheel->FMode, r.tick < 30 ? TCindrelWheel::Held : TCindrelWheel::Rolling);
    EXPECT_EQ(PosOf(*wheel), r.at);
    EXPECT_EQ(EffectsOf<TCindrelEffect>(g), r.trails);
  }
  std::vector<TCindrelEffect*> trail;
  for (TCindrelEffect* e : g.FEffects->OfType<TCindrelEffect>()) trail.push_back(e);
  EXPECT_EQ(PosOf(*trail[0]), (Pos{232, 180}));
  EXPECT_EQ(PosOf(*trail[1]), (Pos{250, 180}));
  // A flame of the trail lasts 15 ticks: the first, left on tick 37, goes on tick 52.
  TRef<TCindrelEffect> first(trail[0]);
  w.Tick(9);
  EXPECT_TRUE(first);
  w.Tick();
  EXPECT_FALSE(first);
}

TEST(FlameWheel, HeldOnItLaunchesItselfAt90) {
  WeaponWorld w;
  TGame& g = w.g();
  w.Arm(4, kHeroX, 0, kCamX);
  w.Key(VK_ATTACK, true);
  w.Tick();
  TCindrelWheel* wheel = FirstAttack<TCindrelWheel>(g);
  ASSERT_NE(wheel, nullptr);
  w.Tick(89);
  EXPECT_EQ(wheel->FMode, TCindrelWheel::Held);
  w.Tick();
  EXPECT_EQ(wheel->FMode, TCindrelWheel::Rolling);
  EXPECT_EQ(wheel->FX, kHeroX);
  w.Tick();
  EXPECT_EQ(wheel->FX, kHeroX + 3);
  w.Key(VK_ATTACK, false);
}

TEST(FlameWheel, AWallScattersItIntoFourFallingFlames) {
  WeaponWorld w;
  TGame& g = w.g();
  // The wall of column 30 (X 480) ahead: its probes at X + 16 reach it from X 464.
  w.Arm(4, 450, 0, 300);
  w.Key(VK_ATTACK, true);
  w.Tick(91);  // the press, then 90 ticks held: off it goes
  w.Key(VK_ATTACK, false);
  TRef<TCindrelWheel> wheel(FirstAttack<TCindrelWheel>(g));
  ASSERT_TRUE(wheel);
  w.Tick();
  EXPECT_EQ(wheel->FX, 453);
  w.Tick(2);
  EXPECT_EQ(wheel->FMode, TCindrelWheel::Rolling);  // at 460
  w.Tick();
  EXPECT_EQ(wheel->FMode, TCindrelWheel::Scattered);  // at 464
  EXPECT_EQ(wheel->FX, 464);
  EXPECT_EQ(wheel->FTouchBox, TRect{});
  EXPECT_EQ(wheel->FWidth, 16);
  EXPECT_EQ(wheel->FBitmap, g.FBitmaps->Find("va_cind_w2"));
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_GE(wheel->FFlameX[i], 464 - 8);
    EXPECT_LT(wheel->FFlameX[i], 464 + 8);
    EXPECT_GE(wheel->FFlameY[i], 161 - 8);
    EXPECT_LT(wheel->FFlameY[i], 161 + 8);
  }
  // Flames 0 and 1 drift left, 2 and 3 right, all falling faster (speeds 0, 1, 2, ...).
  const auto x0 = wheel->FFlameX, y0 = wheel->FFlameY;
  w.Tick(4);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(wheel->FFlameX[i], x0[i] + (i < 2 ? -4 : 4));
    EXPECT_DOUBLE_EQ(wheel->FFlameY[i], y0[i] + (0 + 1 + 2 + 3) / 4.0);
  }
  // Gone once all four are below the view, without an explosion.
  for (int t = 0; t < 100 && wheel; ++t) w.Tick();
  EXPECT_FALSE(wheel);
  EXPECT_EQ(EffectsOf<TSinglePyoon>(g), 0);
}

TEST(FlameWheel, FizzlesInWaterAndInTheLiquid) {
  WeaponWorld w;
  TGame& g = w.g();
  // Standing in the pool (columns 52-59, its floor on row 14): at once.
  w.Arm(4, test::HeroMapLayout::PoolX + 32, 0, test::HeroMapLayout::PoolX - 64, 224 - 31);
  w.Press();
  ASSERT_EQ(AttacksOf<TCindrelWheel>(g).size(), 1u);
  w.Tick();
  EXPECT_TRUE(AttacksOf<TCindrelWheel>(g).empty());
  EXPECT_EQ(EffectsOf<TAwa>(g), 3);
  EXPECT_EQ(EffectsOf<TSinglePyoon>(g), 0);
  // Rolled off the floor into the pool.
  w.Arm(4, test::HeroMapLayout::PoolX - 90, 0, test::HeroMapLayout::PoolX - 160);
  w.Key(VK_ATTACK, true);
  w.Tick();
  w.Key(VK_ATTACK, false);
  TRef<TCindrelWheel> wheel(FirstAttack<TCindrelWheel>(g));
  for (int t = 0; t < 80 && wheel; ++t) w.Tick();
  EXPECT_FALSE(wheel);
  EXPECT_GE(EffectsOf<TAwa>(g), 1);  // those made above the surface are gone at once
  EXPECT_EQ(EffectsOf<TSinglePyoon>(g), 0);
  // The liquid: once its surface is above the wheel's Y + 4.
  w.Arm(4, kHeroX, 0, kCamX);
  g.StartLiquid(kStandY + 4);
  w.Press();
  w.Tick();
  EXPECT_EQ(AttacksOf<TCindrelWheel>(g).size(), 1u);  // the surface at Y + 4: not yet
  g.StartLiquid(kStandY + 3);
  w.Tick();
  EXPECT_TRUE(AttacksOf<TCindrelWheel>(g).empty());
  g.ClearLiquid();
}

TEST(FlameWheel, GoesOnThroughWhatItDestroysAndScattersOnAGuard) {
  WeaponWorld w;
  TGame& g = w.g();
  w.Arm(4, kHeroX, 0, kCamX);
  TRef<TEnemy> weak(w.Target(260, 170, 0, 20));
  auto* strong = w.Target(300, 170, 0, 100);
  InitDamageTable(weak->FDamageTable);  // kind 8: 40
  InitDamageTable(strong->FDamageTable);
  w.Key(VK_ATTACK, true);
  w.Tick(91);
  w.Key(VK_ATTACK, false);
  TRef<TCindrelWheel> wheel(FirstAttack<TCindrelWheel>(g));
  for (int t = 0; t < 60 && wheel; ++t) w.Tick();
  EXPECT_TRUE(!weak || weak->FHP <= 0);
  EXPECT_EQ(strong->FHP, 60);  // only damaged: the wheel is used up
  EXPECT_FALSE(wheel);
  EXPECT_EQ(w.ChannelKey(0), "athit");
  // A guard box scatters it.
  w.Arm(4, kHeroX, 0, kCamX);
  auto* guard = w.Target(260, 170, 10, 20);
  guard->FGuardBox = guard->FDamageBox;
  guard->FDamageBox = TRect{};
  w.Key(VK_ATTACK, true);
  w.Tick(91);
  w.Key(VK_ATTACK, false);
  wheel = FirstAttack<TCindrelWheel>(g);
  for (int t = 0; t < 60 && wheel->FMode != TCindrelWheel::Scattered; ++t) w.Tick();
  EXPECT_EQ(wheel->FMode, TCindrelWheel::Scattered);
  EXPECT_LT(wheel->FX, 260);
  EXPECT_EQ(guard->FHP, 20);
}

}  // namespace
}  // namespace vqx
