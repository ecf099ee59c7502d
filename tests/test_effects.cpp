// The shared effects through the real stage tick: the lifetimes of the one-shot animations,
// the death explosion's rings, bubbles, splashes, the mini-boss death with its blasts and its
// warp, the weapon-get orbs, the ice fragments, the propeller, and the effects the hero
// leaves behind.
#include <gtest/gtest.h>

#include <functional>

#include "engine/camera.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "tests/test_hero_fixture.h"

namespace vqx {
namespace {

using test::HeroWorld;
using test::kStandY;

// Ticks an effect stays in the effect list (at most limit).
int Lifetime(HeroWorld& w, TRealObj* effect, int limit = 2000) {
  TRef<TRealObj> ref(effect);
  int n = 0;
  while (ref && n < limit) {
    w.Tick();
    ++n;
  }
  return n;
}

// The hero out of the way, standing still at the room's left.
void Quiet(HeroWorld& w) {
  w.Place(64, kStandY, hsStand);
  w.g().FCamera->SetX(0);
  w.g().FCamera->SetY(0);
}

struct LifeCase {
  const char* name;
  std::function<TRealObj*(TGame&)> make;
  int ticks;  // ticks shown; it is removed at the removal step of the next one
};

TEST(Effects, OneShotLifetimes) {
  HeroWorld w;
  TGame& g = w.g();
  const std::vector<LifeCase> cases = {
      {"kemuri", [](TGame& game) { return game.FEffects->Make<TKemuri>(&game, 100.0, 100.0, uint8_t{0}); }, 12},
      {"single pyoon", [](TGame& game) { return game.FEffects->Make<TSinglePyoon>(&game, 100.0, 100.0, uint8_t{0}); },
       12},
      {"sibuki", [](TGame& game) { return game.FEffects->Make<TSibuki>(&game, 100.0, 100.0, uint8_t{0}); }, 40},
      {"d6s2", [](TGame& game) { return game.FEffects->Make<TD6S2>(&game, 100.0, 100.0, uint8_t{0}); }, 16},
      {"lightning", [](TGame& game) { return game.FEffects->Make<TLightning>(&game, 100.0, 100.0, uint8_t{0}); }, 24},
      {"single sprite",
       [](TGame& game) {
         return game.FEffects->Make<TSingleSprite>(&game, 100.0, 100.0, uint8_t{0}, "item", 16, 16, 3, 7);
       },
       7},
      {"vulnerable",
       [](TGame& game) {
         return game.FEffects->Make<TVulnerable>(&game, 100.0, 100.0, uint8_t{0}, game.FVoltaro.Get());
       },
       20},
  };
  for (const LifeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Quiet(w);
    g.FEffects->Clear(kClearAll);
    TRealObj* e = c.make(g);
    EXPECT_EQ(Lifetime(w, e), c.ticks + 1);
  }
}

TEST(Effects, EffectsHoldWhileTheWorldDoesNotAnimate) {
  HeroWorld w;
  TGame& g = w.g();
  Quiet(w);
  TRef<TRealObj> e(g.FEffects->Make<TKemuri>(&g, 100.0, 100.0, uint8_t{0}));
  g.FAnimate = 0;
  w.Tick(30);
  EXPECT_TRUE(e);
  g.FAnimate = 1;
  EXPECT_EQ(Lifetime(w, e), 13);
}

TEST(Effects, TheDeathExplosionSpreadsUntilTheSlowRingIsWide) {
  HeroWorld w;
  TGame& g = w.g();
  Quiet(w);
  auto* p = g.FEffects->Make<TPyoon>(&g, 200.0, 100.0, uint8_t{0});
  w.Tick();
  EXPECT_NEAR(p->FExactX, 201.2, 1e-9);       // itself: fast, at 0 degrees
  EXPECT_NEAR(p->FOrbY[2], 100 - 1.2, 1e-9);  // orb 2: fast, straight up
  EXPECT_NEAR(p->FOrbX[8], 200.6, 1e-9);      // orb 8: slow, at 0 degrees
  EXPECT_NEAR(p->FOrbX[12], 199.4, 1e-9);     // orb 12: slow, at 180 degrees
  // A shift of the world moves every orb.
  p->AddX(10);
  EXPECT_NEAR(p->FOrbX[8], 210.6, 1e-9);
  EXPECT_NEAR(p->FOrbX[12], 209.4, 1e-9);
  // Gone once orbs 8 and 12 are more than 512 px apart: 1.2 px a tick, on the 427th tick.
  EXPECT_EQ(1 + Lifetime(w, p), 427);
}

TEST(Effects, ABubbleRisesWobblingAndEndsOutOfTheWater) {
  HeroWorld w;
  TGame& g = w.g();
  Quiet(w);
  const int poolX = test::HeroMapLayout::PoolX + 40;
  g.FCamera->SetX(poolX - 100);
  auto* a = g.FEffects->Make<TAwa>(&g, static_cast<double>(poolX), 220.0);
  w.Tick(4);
  EXPECT_NEAR(a->FExactY, 220 - 6.0, 1e-9);
  EXPECT_NEAR(a->FExactX, poolX + 4 * 0.3, 1e-9);
  w.Tick(6);
  EXPECT_NEAR(a->FExactX, poolX, 1e-9);  // five ticks right, five left
  // The pool's water rows start at Y 192: out of the water, the bubble goes.
  const int lived = 10 + Lifetime(w, a);
  EXPECT_EQ(lived, 19);  // Y 191.5 on the 19th tick: the first out of the water
}

TEST(Effects, ASplashKeepsToTheLiquidSurface) {
  HeroWorld w;
  TGame& g = w.g();
  Quiet(w);
  auto* s = g.FEffects->Make<TSibuki>(&g, 100.0, 50.0, uint8_t{0});
  w.Tick();
  EXPECT_EQ(s->FY, 50);  // no liquid: it stays
  g.FLiquidOn = 1;
  g.FLiquidY = 150;
  w.Tick();
  EXPECT_EQ(s->FY, g.FLiquidY - 4);
  g.FLiquidOn = 0;
}

TEST(Effects, TheMiniBossDeathBlastsNineTimesAndWarps) {
  HeroWorld w;
  TGame& g = w.g();
  Quiet(w);
  g.FWarpScene = -1;
  auto* e = g.FEffects->Make<TBossEnd>(&g, 100.0, 60.0, 32, 32, g.FBitmaps->Find("item"), 2, uint8_t{0}, 3);
  TRef<TRealObj> ref(e);
  int blasts = 0, ticks = 0;
  while (ref && ticks < 300) {
    const int before = g.FEffects->Count();
    w.Tick();
    ++ticks;
    if (!ref) break;
    EXPECT_EQ(g.FWarpScene, -1);
    if (g.FEffects->Count() > before) {
      ++blasts;
      auto* d = dynamic_cast<TD6S2*>(g.FEffects->Last());
      ASSERT_TRUE(d);
      EXPECT_GE(d->FX, 100);
      EXPECT_LT(d->FX, 116);  // within half the width
      EXPECT_EQ(g.FSE->FChannelKeys[7], "d6s2");
    }
  }
  EXPECT_EQ(blasts, 9);
  EXPECT_EQ(ticks, 240);
  // Freed while the hero lives: the stage switches to its section on the next tick.
  EXPECT_EQ(g.FWarpScene, 3);
  EXPECT_EQ(g.FSceneNo, 0);
  w.Tick();
  EXPECT_EQ(g.FSceneNo, 3);
}

TEST(Effects, TheMiniBossDeathAfterTheHerosDeathDoesNotWarp) {
  HeroWorld w;
  TGame& g = w.g();
  Quiet(w);
  g.FWarpScene = -1;
  TRef<TRealObj> ref(
      g.FEffects->Make<TBossEnd>(&g, 100.0, 60.0, 1, 1, g.FBitmaps->Find("item"), 2, uint8_t{0}, 3));
  w.hero().FHP = 0;
  g.FEffects->Clear(kClearAll);
  EXPECT_FALSE(ref);
  EXPECT_EQ(g.FWarpScene, -1);
}

TEST(Effects, TheWeaponGetOrbsSpiralFourTimesThenSilenceEverything) {
  HeroWorld w;
  TGame& g = w.g();
  Quiet(w);
  auto* e = g.FEffects->Make<TEnergy>(&g, 120.0, 100.0, uint8_t{0});
  int energyChannel = -1;
  for (int c = 2; c < 8; ++c)
    if (g.FSE->FChannelKeys[static_cast<size_t>(c)] == "energy") energyChannel = c;
  ASSERT_GE(energyChannel, 2);
  w.Tick();
  // The first tick: on the circle of radius 100 at angle 0, orbs at 90, 180, 270.
  EXPECT_EQ(e->FX, 220);
  EXPECT_EQ(e->FOrbY[1], 0);
  EXPECT_EQ(e->FOrbX[2], 20);
  EXPECT_EQ(e->FOrbY[3], 200);
  g.FSE->Play("teleportout", kSeOnce, 1, kSeForce);
  // Four spirals of 41 ticks; it is found gone at the removal step of the last.
  EXPECT_EQ(1 + Lifetime(w, e), 4 * 41);
  for (int c = 0; c < 8; ++c) EXPECT_FALSE(g.FSE->IsPlaying(c)) << c;
}

TEST(Effects, IceFragmentsFallBounceOnceAndEndBelowTheView) {
  HeroWorld w;
  TGame& g = w.g();
  Quiet(w);
  auto* k = g.FEffects->Make<TKumoIce>(&g, 100.0, 150.0, 0, uint8_t{1});
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(k->FPartX[static_cast<size_t>(i)], 100 + 2 * i - 4, 1e-9);
    EXPECT_GE(k->FPartY[static_cast<size_t>(i)], 142);
    EXPECT_LE(k->FPartY[static_cast<size_t>(i)], 153);
    EXPECT_LE(k->FPartSpeed[static_cast<size_t>(i)], -10);
    EXPECT_GE(k->FPartSpeed[static_cast<size_t>(i)], -17);
  }
  // Over the floor they all bounce once and then fall into it, staying in view.
  w.Tick(40);
  for (uint8_t b : k->FBounced) EXPECT_EQ(b, 1);
  EXPECT_EQ(g.FEffects->Count(), 1);
  g.FEffects->Clear(kClearAll);
  // Over the pit they fall below the view and end.
  auto* p = g.FEffects->Make<TKumoIce>(&g, 8.0, 150.0, 1, uint8_t{0});
  const int lived = Lifetime(w, p);
  EXPECT_GT(lived, 20);
  EXPECT_LT(lived, 150);
}

TEST(Effects, ThePropellerFliesUpOutOfTheView) {
  HeroWorld w;
  TGame& g = w.g();
  Quiet(w);
  auto* p = g.FEffects->Make<TPropeller>(&g, 100.0, 100.0, uint8_t{0});
  w.Tick(30);
  EXPECT_EQ(p->FSpeedY, -24);
  const int lived = 30 + Lifetime(w, p);
  EXPECT_GT(lived, 30);
  EXPECT_LT(lived, 60);
}

TEST(Effects, TheHerosHitMarkFollowsHim) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  Quiet(w);
  h.TakeDamage(1, hkKnockBack, kWithKnockBack);
  TVulnerable* mark = nullptr;
  for (TRealObj* e : *g.FEffects)
    if (auto* v = dynamic_cast<TVulnerable*>(e)) mark = v;
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->FY, h.FY - 8);
  w.Tick(5);
  EXPECT_EQ(mark->FX, h.FX);  // knocked back, he took it along
}

TEST(Effects, TheSlideLeavesDust) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Place(200, kStandY, hsStand);
  g.FEffects->Clear(kClearAll);
  w.Key(VK_DOWN, true);
  w.Key(90, true);
  w.Tick();
  w.Key(90, false);
  ASSERT_EQ(h.FState, hsSlide);
  TRealObj* dust = nullptr;
  for (int i = 0; i < 10 && !dust; ++i) {
    w.Tick();
    for (TRealObj* e : *g.FEffects)
      if (dynamic_cast<TKemuri*>(e)) dust = e;
  }
  w.Key(VK_DOWN, false);
  ASSERT_TRUE(dust);
  EXPECT_EQ(dust->FY, kStandY + 24);
  EXPECT_EQ(dust->FDir, 0);
}

}  // namespace
}  // namespace vqx
