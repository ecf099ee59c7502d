// The hero-attack base and the buster shots in the stage tick: flights, reflection (the
// buster turns back once without a touch box, the other shots explode), the removal pass
// (freed outside the view, exploding with HP 0), flags and sheets.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/enemy.h"
#include "stage/hero_attack.h"
#include "tests/test_hero_fixture.h"

namespace vqx {
namespace {

using test::HeroWorld;
using test::kStandY;

constexpr double kShotY = 100;

struct Flags {
  const char* name;
  int kind;
  uint8_t onKill, always, guard;
  TRect touch;
};

TEST(HeroAttacks, KindsFlagsAndTouchBoxes) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  TBuster b(&g, 10, 20, 0, &h, 0);
  TMiniShot m(&g, 10, 20, 0, &h);
  TChargeShot c(&g, 10, 20, 0, &h);
  const std::vector<std::pair<TVAObj*, Flags>> shots = {
      {&b, {"buster", wkBuster, 0, 0, 0, {12, 13, 19, 18}}},
      {&m, {"mini shot", wkMiniShot, 1, 0, 0, {5, 10, 27, 21}}},
      {&c, {"charge shot", wkChargeShot, 1, 0, 0, {0, 5, 31, 26}}},
  };
  for (const auto& [shot, f] : shots) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(shot->FWeaponKind, f.kind);
    EXPECT_EQ(shot->FPierceOnKill, f.onKill);
    EXPECT_EQ(shot->FPierceAlways, f.always);
    EXPECT_EQ(shot->FPassGuard, f.guard);
    EXPECT_EQ(shot->FTouchBox, f.touch);
    EXPECT_EQ(shot->FHP, 300);
    EXPECT_EQ(shot->FOwner.Get(), &h);
    EXPECT_EQ(shot->FWidth, 32);
    EXPECT_EQ(shot->FBitmap, g.FBitmaps->Find("buster"));
  }
  TBuster dog(&g, 10, 20, 0, &h, 1);
  EXPECT_EQ(dog.FBitmap, g.FBitmaps->Find("dako_buster"));
}

TEST(HeroAttacks, FlightsAndAnimations) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Place(64, kStandY, hsStand);
  g.FCamera->SetX(0);
  auto* b = g.FHeroAttacks->Make<TBuster>(&g, 100.0, kShotY, uint8_t{1}, &h, uint8_t{0});
  auto* m = g.FHeroAttacks->Make<TMiniShot>(&g, 100.0, kShotY, uint8_t{0}, &h);
  auto* c = g.FHeroAttacks->Make<TChargeShot>(&g, 100.0, kShotY, uint8_t{1}, &h);
  w.Tick(3);
  EXPECT_EQ(b->FX, 100 - 12);
  EXPECT_EQ(m->FX, 100 + 15);
  EXPECT_EQ(c->FX, 100 - 15);
  EXPECT_EQ(b->FY, kShotY);
  // The charge shot runs frames 0-5 two ticks each (three ticks drawn so far: frame 1),
  // then loops over 3-5.
  std::vector<int> frames;
  for (int i = 0; i < 9; ++i) {
    frames.push_back(c->FAnimFrames[static_cast<size_t>(c->FAnimIndex)]);
    w.Tick(2);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 3, 4, 5, 3}));
}

TEST(HeroAttacks, TheBusterIsReflectedOnceAndFliesBackUp) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Place(64, kStandY, hsStand);
  g.FCamera->SetX(0);
  auto* b = g.FHeroAttacks->Make<TBuster>(&g, 100.0, kShotY, uint8_t{0}, &h, uint8_t{0});
  g.FSE->Stop(kSeAllChannels);
  b->Reflect();
  EXPECT_EQ(b->FReflected, 1);
  EXPECT_EQ(b->FTouchBox, TRect{});
  EXPECT_EQ(g.FSE->FChannelKeys[0], "atreflect");
  EXPECT_EQ(g.FHeroAttacks->Count(), 1);  // kept
  g.FSE->FChannelKeys[0].clear();
  b->Reflect();  // a second reflection does nothing
  EXPECT_EQ(g.FSE->FChannelKeys[0], "");
  w.Tick(5);
  // Back (left) and up at 45 degrees, 4 px a tick.
  EXPECT_NEAR(b->FExactX, 100 - 5 * 4 * 0.7071, 0.01);
  EXPECT_NEAR(b->FExactY, kShotY - 5 * 4 * 0.7071, 0.01);
  // It flies on until it leaves the view, and goes without an explosion.
  for (int i = 0; i < 60 && g.FHeroAttacks->Count(); ++i) w.Tick();
  EXPECT_EQ(g.FHeroAttacks->Count(), 0);
  EXPECT_EQ(g.FEffects->Count(), 0);
}

TEST(HeroAttacks, OtherShotsExplodeWhenReflected) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Place(64, kStandY, hsStand);
  auto* m = g.FHeroAttacks->Make<TMiniShot>(&g, 120.0, kShotY, uint8_t{0}, &h);
  m->Reflect();
  EXPECT_EQ(g.FHeroAttacks->Count(), 0);
  EXPECT_EQ(g.FSE->FChannelKeys[0], "atreflect");
  ASSERT_EQ(g.FEffects->Count(), 1);
  auto* boom = dynamic_cast<TSinglePyoon*>(g.FEffects->First());
  ASSERT_TRUE(boom);
  EXPECT_EQ(boom->FX, 120);
  EXPECT_EQ(boom->FY, kShotY);
}

TEST(HeroAttacks, HitsPlayTheHitSoundAndAcceptNoTarget) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  TBuster b(&g, 10, 20, 0, &h, 0);
  TChargeShot c(&g, 10, 20, 0, &h);
  for (TVAObj* shot : {static_cast<TVAObj*>(&b), static_cast<TVAObj*>(&c)}) {
    g.FSE->FChannelKeys[0].clear();
    shot->HitTarget(nullptr);
    EXPECT_EQ(g.FSE->FChannelKeys[0], "athit");
  }
}

TEST(HeroAttacks, TheRemovalPassFreesOrExplodes) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Place(64, kStandY, hsStand);
  g.FCamera->SetX(0);
  g.FCamera->SetY(0);
  // In the view widened by the shot's own size on the left and top only.
  struct Case {
    double x, y;
    bool gone;
  };
  for (const Case& c : {Case{-31, 10, false}, Case{-32, 10, true}, Case{255, 10, false}, Case{256, 10, true},
                        Case{10, -31, false}, Case{10, -32, true}, Case{10, 223, false}, Case{10, 224, true}}) {
    TBuster b(&g, c.x, c.y, 0, &h, 0);
    EXPECT_EQ(b.IsGone(), c.gone) << c.x << "," << c.y;
  }
  // HP 0 in the view: removed through the explosion.
  auto* m = g.FHeroAttacks->Make<TMiniShot>(&g, 100.0, kShotY, uint8_t{0}, &h);
  m->FHP = 0;
  w.Tick();
  EXPECT_EQ(g.FHeroAttacks->Count(), 0);
  ASSERT_EQ(g.FEffects->Count(), 1);
  EXPECT_TRUE(dynamic_cast<TSinglePyoon*>(g.FEffects->First()));
  g.FEffects->Clear(kClearAll);
  // HP 0 outside the view: the explosion too, at its position.
  auto* far = g.FHeroAttacks->Make<TBuster>(&g, 600.0, kShotY, uint8_t{0}, &h, uint8_t{0});
  far->FHP = 0;
  w.Tick();
  EXPECT_EQ(g.FHeroAttacks->Count(), 0);
  ASSERT_EQ(g.FEffects->Count(), 1);
  EXPECT_EQ(g.FEffects->First()->FX, 604);
  // HP above 0 outside the view: freed quietly.
  g.FEffects->Clear(kClearAll);
  g.FHeroAttacks->Make<TBuster>(&g, 600.0, kShotY, uint8_t{0}, &h, uint8_t{0});
  w.Tick();
  EXPECT_EQ(g.FHeroAttacks->Count(), 0);
  EXPECT_EQ(g.FEffects->Count(), 0);
}

TEST(HeroAttacks, TheOwnerReadsNullOnceTheHeroIsGone) {
  HeroWorld w;
  TGame& g = w.g();
  auto* hero = new TVoltaro(&g);
  TBuster b(&g, 10, 20, 0, hero, 0);
  EXPECT_EQ(b.FOwner.Get(), hero);
  delete hero;
  EXPECT_EQ(b.FOwner.Get(), nullptr);
}

// A still 16 x 16 target on the shots' line (the fixture record "damage": 20 HP), with a
// guard box over its cell or a damage box and the given damage for every weapon kind.
class TTarget : public TEnemy {
 public:
  TTarget(TGame* g, int x, int y, bool guard, int damage) : TEnemy(g, x, y, 1, g->FVoltaro, "damage") {
    FActive = 1;
    if (guard) {
      FGuardBox = TRect{0, 0, 15, 15};
      FDamageBox = TRect{};
    }
    FDamageTable.fill(damage);
  }
  void Action() override {}
  void CheckDespawn() override {}
};

// The hero standing at X 64 facing right; his shots fly at Y kStandY + 3, their touch boxes
// from Y + 5 to Y + 26.
struct Range {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  Range() {
    w.Place(64, kStandY, hsStand);
    g.FCamera->SetX(0);
    g.FEnemies->Clear(kClearAll);
    g.FEffects->Clear(kClearAll);
  }
  TTarget* Target(int x, bool guard, int damage = 10) {
    return g.FEnemies->Make<TTarget>(&g, x, kStandY + 8, guard, damage);
  }
  template <class T>
  int Count(TTwinList& l) {
    int n = 0;
    for (TRealObj* o : l) n += dynamic_cast<T*>(o) != nullptr;
    return n;
  }
};

TEST(HeroAttacks, AGuardBoxTurnsTheBusterBackAndExplodesTheOthers) {
  Range r;
  TRef<TEnemy> target(r.Target(150, true));
  r.w.Tap(88);  // X, Attack
  r.w.Tick();
  auto* b = dynamic_cast<TBuster*>(r.g.FHeroAttacks->First());
  ASSERT_TRUE(b);
  for (int i = 0; i < 30 && !b->FReflected; ++i) r.w.Tick();
  EXPECT_EQ(b->FReflected, 1);
  EXPECT_EQ(r.g.FSE->FChannelKeys[0], "atreflect");
  const int x = b->FX;
  r.w.Tick(3);
  EXPECT_LT(b->FX, x);  // on its way back and up, through the guard box untouched
  EXPECT_LT(b->FY, kStandY + 3);
  EXPECT_EQ(target->FHP, 20);
  EXPECT_EQ(r.g.FEffects->Count(), 0);
  // A charge shot is not turned back: it explodes on the guard box.
  r.g.FHeroAttacks->Clear(kClearAll);
  auto* c = r.g.FHeroAttacks->Make<TChargeShot>(&r.g, 90.0, static_cast<double>(kStandY + 3), uint8_t{0}, &r.h);
  TRef<TRealObj> live(c);
  for (int i = 0; i < 30 && live; ++i) r.w.Tick();
  EXPECT_FALSE(live);
  EXPECT_EQ(r.Count<TSinglePyoon>(*r.g.FEffects), 1);
  EXPECT_EQ(target->FHP, 20);
}

TEST(HeroAttacks, AChargeShotGoesOnThroughWhatItDestroysABusterIsUsedUp) {
  Range r;
  TRef<TEnemy> first(r.Target(120, false, 30));
  TRef<TEnemy> second(r.Target(180, false, 10));
  auto* c = r.g.FHeroAttacks->Make<TChargeShot>(&r.g, 70.0, static_cast<double>(kStandY + 3), uint8_t{0}, &r.h);
  TRef<TRealObj> live(c);
  for (int i = 0; i < 40 && second && second->FHP == 20; ++i) r.w.Tick();
  EXPECT_TRUE(!first || first->FHP <= 0);  // destroyed, the shot flew on
  ASSERT_TRUE(second);
  EXPECT_EQ(second->FHP, 10);  // only damaged: the shot is used up
  EXPECT_FALSE(live);
  // A buster is used up even by a target it destroys.
  r.g.FEnemies->Clear(kClearAll);
  TRef<TEnemy> weak(r.Target(120, false, 30));
  TRef<TEnemy> behind(r.Target(160, false, 10));
  r.g.FHeroAttacks->Make<TBuster>(&r.g, 70.0, static_cast<double>(kStandY + 3), uint8_t{0}, &r.h, uint8_t{0});
  r.w.Tick(40);
  EXPECT_TRUE(!weak || weak->FHP <= 0);
  ASSERT_TRUE(behind);
  EXPECT_EQ(behind->FHP, 20);
  EXPECT_EQ(r.g.FHeroAttacks->Count(), 0);
}

}  // namespace
}  // namespace vqx
