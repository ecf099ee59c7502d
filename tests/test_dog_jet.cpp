// The dog jet through the real tick from the press of Attack with weapon 10: its drop, landing
// and unfolding, its giving up over a floor too high and its fall over a pit; the ride with
// its speeds, the steering by Up and Down, the drain of the jet's energy (twice as fast while
// ridden), the rider dropped at a wall and when the energy is spent; the busters and the
// weapon lock while it is out; its wait for a rider until it leaves the view.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/sound.h"
#include "stage/enemy.h"
#include "stage/hero_attack.h"
#include "stage/weapons/dog_jet.h"
#include "tests/test_weapons.h"

namespace vqx {
namespace {

using test::kStandY;
using test::Pos;
using test::PosOf;
using test::WeaponWorld;

constexpr int VK_S = 'S';

// A long flat floor (rows 12-13 from column 2; the pit at columns 0-1 is the fixture's) with
// a wall on column 24, rows 9-11 (X 384).
writers::StageMap JetMap() {
  writers::StageMap m(128 * 16, 28 * 16);
  for (int c = 2; c < 128; ++c) {
    m.SetTile(c, 12, 1, 15);
    m.SetTile(c, 13, 1, 15);
  }
  for (int r = 9; r <= 11; ++r) m.SetTile(24, r, 1, 15);
  return m;
}
constexpr int kWallX = 384;

TDakoJet* Jet(TGame& g) {
  for (TDakoJet* j : g.FEnemyAttacks->OfType<TDakoJet>()) return j;
  return nullptr;
}

struct JetWorld : WeaponWorld {
  explicit JetWorld(const writers::StageMap& map = JetMap()) : WeaponWorld({}, map) {}
  // Weapon 10 at x facing right; the jet called and on until it waits unfolded (77 ticks).
  TDakoJet* CallAndUnfold(int x = 100) {
    Arm(10, x, 0, 0);
    Press();
    TDakoJet* jet = Jet(g());
    for (int t = 0; t < 100 && jet && jet->FJetState != TDakoJet::Waiting; ++t) Tick();
    return jet;
  }
  // The hero falls onto the waiting jet (his feet over its deck) and it sets off.
  void Board(TDakoJet& jet) {
    Place(jet.FX - 4, jet.FY - 11, hsAir, 4);
    for (int t = 0; t < 20 && jet.FJetState == TDakoJet::Waiting; ++t) Tick();
  }
};

TEST(DogJet, CalledItDropsInAheadLandsAndUnfolds) {
  JetWorld w;
  TGame& g = w.g();
  w.Arm(10, 100, 0, 0);
  w.Press();
  TRef<TDakoJet> jet(Jet(g));
  ASSERT_TRUE(jet);
  EXPECT_TRUE(g.FHeroAttacks->IsEmpty());  // it is an enemy attack, not a hero attack
  EXPECT_EQ(PosOf(*jet), (Pos{124, -31}));  // 24 px ahead, 31 px above the view
  EXPECT_EQ(jet->FTargetY, kStandY);
  EXPECT_EQ(w.Energy(10), 280);  // calling costs nothing
  EXPECT_EQ(jet->FPower, 0);
  EXPECT_FALSE(RectIsSet(jet->FTouchBox));
  // 6 px a tick down onto the floor (Y 161 on the 32nd tick).
  w.Tick(31);
  EXPECT_EQ(jet->FY, -31 + 31 * 6);
  EXPECT_EQ(jet->FJetState, TDakoJet::Dropping);
  w.Tick();
  EXPECT_EQ(jet->FY, kStandY);
  EXPECT_EQ(jet->FJetState, TDakoJet::Unfolding);
  EXPECT_EQ(jet->FAnimIndex, TDakoJet::UnfoldFirst);
  EXPECT_FALSE(RectIsSet(jet->FSolidBox));
  // Unfolding takes 45 ticks; then its deck is solid.
  w.Tick(44);
  EXPECT_EQ(jet->FJetState, TDakoJet::Unfolding);
  w.Tick();
  EXPECT_EQ(jet->FJetState, TDakoJet::Waiting);
  EXPECT_EQ(jet->FSolidBox, (TRect{4, 22, 28, 31}));
  // While it is out, weapon 10 cannot be switched away ...
  w.Tap(VK_S);
  w.Tick();
  EXPECT_EQ(w.hero().FWeapon, 10);
  // ... and Attack fires the dog's busters, three at most, with 10 of energy at least.
  for (int i = 0; i < 4; ++i) {
    w.Press();
    w.Tick();
  }
  ASSERT_EQ(test::AttacksOf<TBuster>(g).size(), 3u);
  EXPECT_EQ(test::AttacksOf<TBuster>(g)[0]->FBitmap, g.FBitmaps->Find("dako_buster"));
  g.FHeroAttacks->Clear(kClearAll);
  w.hero().FEnergy[10] = 9;
  w.Press();
  EXPECT_TRUE(g.FHeroAttacks->IsEmpty());
  // It waits for a rider as long as it is in view.
  w.Tick(600);
  ASSERT_TRUE(jet);
  EXPECT_EQ(jet->FJetState, TDakoJet::Waiting);
  g.FCamera->SetLeft(0);
  w.Place(600, kStandY, hsStand);
  g.FCamera->SetX(400);
  w.Tick();
  EXPECT_FALSE(jet);
  // Once it is gone the weapon may be switched again.
  w.Tick();
  w.Tap(VK_S);
  w.Tick();
  EXPECT_EQ(w.hero().FWeapon, 0);
}

TEST(DogJet, OverAFloorTooHighItGivesUpInViewAndOverAPitItFallsAway) {
  // A block of columns 8-10, rows 9-11 ahead of the hero: its top (Y 144) is 48 px above his
  // floor.
  writers::StageMap m = JetMap();
  for (int c = 8; c <= 10; ++c)
    for (int r = 9; r <= 11; ++r) m.SetTile(c, r, 1, 15);
  JetWorld w(m);
  TGame& g = w.g();
  w.Arm(10, 100, 0, 0);
  w.Press();
  TRef<TDakoJet> jet(Jet(g));
  w.Tick(23);
  EXPECT_EQ(jet->FJetState, TDakoJet::Dropping);
  w.Tick();
  EXPECT_EQ(jet->FY, 113);
  EXPECT_EQ(jet->FJetState, TDakoJet::Leaving);
  EXPECT_EQ(jet->FAnimIndex, TDakoJet::FoldSecond);
  // Folded 5 ticks after (its last entry reached in the drawing of the fourth), it rises 6 px
  // a tick and is gone above the view.
  w.Tick(4);
  EXPECT_EQ(jet->FAnimIndex, TDakoJet::RiseAway);
  EXPECT_EQ(jet->FY, 113);
  w.Tick();
  EXPECT_EQ(jet->FY, 107);
  for (int t = 0; t < 40 && jet; ++t) w.Tick();
  EXPECT_FALSE(jet);
  // Facing left at the pit's edge it comes down over the pit (X 6), falls past the hero and
  // out of the view.
  w.Arm(10, 30, 1, 0);
  w.Press();
  jet = Jet(g);
  ASSERT_EQ(jet->FX, 6);
  w.Tick(42);
  ASSERT_TRUE(jet);
  EXPECT_EQ(jet->FJetState, TDakoJet::Dropping);
  w.Tick();  // at Y 227, below the view
  EXPECT_FALSE(jet);
}

TEST(DogJet, TheRideCarriesTheHeroAndTheArrowsSteerIt) {
  JetWorld w;
  TVoltaro& h = w.hero();
  TRef<TDakoJet> jet(w.CallAndUnfold());
  ASSERT_TRUE(jet);
  w.Board(*jet);
  ASSERT_EQ(jet->FJetState, TDakoJet::Carrying);
  EXPECT_EQ(jet->FAnimIndex, TDakoJet::Flying);
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(h.FSpeedY, 0);
  EXPECT_EQ(h.FY, kStandY + 22 - 31);  // his feet on its deck
  EXPECT_EQ(w.ChannelKey(1), "tyakuti");
  // Facing its way he goes 1.4 px a tick with it; facing back it slows to 1.0.
  for (int t = 0; t < 5; ++t) {
    const double jx = jet->FExactX, hx = h.FExactX;
    w.Tick();
    EXPECT_NEAR(jet->FExactX - jx, 1.4, 1e-9);
    EXPECT_NEAR(h.FExactX - hx, 1.4, 1e-9);
  }
  h.FDir = 1;
  w.Tick();  // the landing of this tick sees him facing back
  for (int t = 0; t < 5; ++t) {
    const double jx = jet->FExactX, hx = h.FExactX;
    w.Tick();
    EXPECT_NEAR(jet->FExactX - jx, 1.0, 1e-9);
    EXPECT_NEAR(h.FExactX - hx, 1.0, 1e-9);
  }
  h.FDir = 0;
  // Up held: both rise 1 px a tick; Down held: both sink back until the deck meets the floor.
  w.Key(VK_UP, true);
  w.Tick(8);
  EXPECT_EQ(jet->FY, kStandY - 8);
  EXPECT_EQ(h.FY, kStandY - 8 - 9);
  w.Key(VK_UP, false);
  w.Key(VK_DOWN, true);
  w.Tick(4);
  EXPECT_EQ(jet->FY, kStandY - 4);
  w.Tick(10);
  EXPECT_EQ(jet->FY, kStandY);
  EXPECT_EQ(h.FY, kStandY - 9);
  w.Key(VK_DOWN, false);
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(jet->FJetState, TDakoJet::Carrying);
}

TEST(DogJet, ItDrainsItsEnergyTwiceAsFastRiddenAndLeavesWhenItIsSpent) {
  JetWorld w;
  TVoltaro& h = w.hero();
  TRef<TDakoJet> jet(w.CallAndUnfold());
  w.Board(*jet);
  ASSERT_EQ(jet->FJetState, TDakoJet::Carrying);
  // The ticks between two steps down of the energy: 30 ridden.
  auto nextDrain = [&] {
    const int e = w.Energy(10);
    int t = 0;
    while (w.Energy(10) == e && t < 200) {
      w.Tick();
      ++t;
    }
    return t;
  };
  EXPECT_EQ(nextDrain(), 30);
  EXPECT_EQ(w.Energy(10), 270);
  EXPECT_EQ(nextDrain(), 30);
  EXPECT_EQ(w.Energy(10), 260);
  // Left alone it goes on, draining every 60 ticks.
  w.Place(40, kStandY, hsStand);
  EXPECT_EQ(nextDrain(), 60);
  EXPECT_EQ(w.Energy(10), 250);
  EXPECT_EQ(jet->FJetState, TDakoJet::Carrying);
  // With the energy spent under the rider, it drops him 6 px into the air and leaves.
  w.Place(jet->FX - 4, jet->FY - 11, hsAir, 4);
  for (int t = 0; t < 20 && h.FState != hsStand; ++t) w.Tick();
  ASSERT_EQ(h.FY, jet->FY - 9);
  h.FEnergy[10] = 10;
  int y = h.FY, ticks = 0;
  while (jet->FJetState == TDakoJet::Carrying && ticks < 60) {
    y = h.FY;
    w.Tick();
    ++ticks;
  }
  EXPECT_LE(ticks, 31);
  EXPECT_EQ(w.Energy(10), 0);
  ASSERT_EQ(jet->FJetState, TDakoJet::Leaving);
  EXPECT_EQ(jet->FAnimIndex, TDakoJet::FoldFirst);
  EXPECT_FALSE(RectIsSet(jet->FSolidBox));
  EXPECT_EQ(h.FState, hsAir);
  EXPECT_GE(h.FY, y + 6);  // dropped, then his own fall
  // It folds up for 10 ticks and rises away.
  for (int t = 0; t < 60 && jet; ++t) w.Tick();
  EXPECT_FALSE(jet);
  // A new one may be called (with energy).
  h.FEnergy[10] = 280;
  w.Arm(10, 100, 0, 0);
  w.Press();
  EXPECT_TRUE(Jet(w.g()));
}

TEST(DogJet, RiddenIntoAWallItDropsTheHeroAndLeaves) {
  JetWorld w;
  TVoltaro& h = w.hero();
  TRef<TDakoJet> jet(w.CallAndUnfold());
  w.Board(*jet);
  ASSERT_EQ(jet->FJetState, TDakoJet::Carrying);
  // The probe (X + 30, Y + 26) meets the wall's column once X reaches 354.
  int y = h.FY;
  for (int t = 0; t < 400 && jet->FJetState == TDakoJet::Carrying; ++t) {
    y = h.FY;
    w.Tick();
  }
  ASSERT_EQ(jet->FJetState, TDakoJet::Leaving);
  EXPECT_GE(jet->FX + 30, kWallX);
  EXPECT_LT(jet->FX + 30 - 1.4, kWallX);
  EXPECT_EQ(h.FState, hsAir);
  EXPECT_EQ(h.FSpeedY, 1);  // 0 after the drop, then his fall step
  EXPECT_NEAR(h.FY, y + 6, 1);
  EXPECT_LT(h.FX + 21, kWallX);
  // He lands on the floor below.
  for (int t = 0; t < 30 && h.FState == hsAir; ++t) w.Tick();
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(h.FY, kStandY);
}

// A solid enemy hanging just above the jet's deck, its underside level with a sliding rider's
// feet less one pixel: it pushes back the sliding hero, whose floor it then asks again.
class TLowBlock : public TEnemy {
 public:
  TLowBlock(TGame* g, int x, int y) : TEnemy(g, x, y, 0, g->FVoltaro) {
    FActive = 1;
    FSolidBox = TRect{0, 0, 15, 21};
  }
  void Action() override {}
  void CheckSpawn() override {}
  void CheckDespawn() override {}
};

TEST(DogJet, ASlidingRiderPushedBackByASolidEnemyStaysOnTheDeck) {
  JetWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  TRef<TDakoJet> jet(w.CallAndUnfold());
  w.Board(*jet);
  ASSERT_EQ(jet->FJetState, TDakoJet::Carrying);
  // The block 40 px ahead of the jet, its box over Y 161-182: the sliding rider's side
  // (X + 28, Y + 15 ... Y + 30) but not his feet (Y + 31) nor his head. He slides into it
  // while still on the deck; it pushes him back and asks his floor, whose landing on the jet
  // carries him into it again.
  const int bx = jet->FX + 40;
  g.FEnemies->Make<TLowBlock>(&g, bx, kStandY);
  h.SetState(hsSlide, 0);
  h.FSlideTimer = 26;
  h.FSlideDir = 0;
  for (int t = 0; t < 20 && h.FState == hsSlide; ++t) w.Tick();
  // The push ended the slide; he stands on the deck behind the block.
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(h.FY, jet->FY - 9);
  EXPECT_LE(h.FX + 28, bx + 2);
  EXPECT_GE(h.FX + 3, jet->FX + 4);
  w.Tick(5);
  EXPECT_EQ(jet->FJetState, TDakoJet::Carrying);
}

}  // namespace
}  // namespace vqx
