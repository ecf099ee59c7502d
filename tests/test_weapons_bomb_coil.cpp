// The bubble bomb and the bouncing coil through the real tick from the press of Attack: the
// bubble's hold, float and rise by aim, its bombs (two at a wall, one on a hit), what a bomb
// hurts; the mines on the floor and their time; the coil pair's pose, flight, bounces,
// squash, bump under a ceiling and explosion at a wall, and the charged pair's heights.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/assets.h"
#include "engine/bitmap.h"
#include "engine/camera.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/weapons/bomb_coil.h"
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

// Under the low ceiling of the fixture (row 8, X 1600-1711).
constexpr int kCeilingHeroX = 1600, kCeilingCamX = 1500;

struct WrapRow {
  int tick;
  Pos at;
};

TEST(BubbleBomb, HeldNineTicksThenFloatsRisingEverFasterAndBurstsTwiceAtACeiling) {
  WeaponWorld w;
  TGame& g = w.g();
  w.Arm(7, kCeilingHeroX, 0, kCeilingCamX);
  w.Press();
  TRef<TVHazaroWrap> wrap(FirstAttack<TVHazaroWrap>(g));
  ASSERT_TRUE(wrap);
  EXPECT_EQ(w.Energy(7), 260);
  EXPECT_EQ(w.ChannelKey(0), "hwrap");
  // Held at X + 20, Y + 2 (ticks 1-8); then 1 px a tick forward and up by the speed / 16,
  // the speed 0, -1, -2, ...: after n steps it has risen n(n - 1) / 32 px.
  const std::vector<WrapRow> rows = {
      {1, {1620, 163}}, {8, {1620, 163}}, {9, {1621, 163}}, {10, {1622, 162}}, {20, {1632, 158}}, {37, {1649, 137}},
  };
  int tick = 0;
  for (const WrapRow& r : rows) {
    w.Tick(r.tick - tick);
    tick = r.tick;
    ASSERT_TRUE(wrap);
    EXPECT_EQ(PosOf(*wrap), r.at) << "tick " << r.tick;
  }
  // The 30th step lifts its upper probes (Y + 8) into the ceiling: a bomb, and a second one
  // when the removal pass finds it burst.
  w.Tick();
  EXPECT_FALSE(wrap);
  std::vector<TVHazaroBomb*> bombs = AttacksOf<TVHazaroBomb>(g);
  ASSERT_EQ(bombs.size(), 2u);
  for (TVHazaroBomb* b : bombs) {
    EXPECT_EQ(PosOf(*b), (Pos{1650 - 16, 135 - 16}));
    EXPECT_EQ(b->FWidth, 64);
    EXPECT_EQ(b->FTouchBox, (TRect{11, 11, 53, 53}));
  }
  EXPECT_EQ(w.ChannelKey(0), "d6s2");
  EXPECT_EQ(g.FEffects->Count(), 0);
  // A bomb lasts 16 ticks.
  TRef<TVHazaroBomb> bomb(bombs[0]);
  w.Tick(15);
  EXPECT_TRUE(bomb);
  w.Tick();
  EXPECT_FALSE(bomb);
  EXPECT_EQ(g.FHeroAttacks->Count(), 0);
}

TEST(BubbleBomb, AimsByTheArrowsAndRisesAtMost2Point5PxATick) {
  WeaponWorld w;
  TGame& g = w.g();
  struct Case {
    const char* name;
    int key;
    double step;
  };
  // It keeps the facing it was fired with: an arrow held either way makes it fast.
  for (const Case& c : {Case{"forward", 0, 1}, Case{"fast, an arrow sideways", VK_LEFT, 2}, Case{"slow, up", VK_UP, 0.25}}) {
    SCOPED_TRACE(c.name);
    w.Arm(7, 200, 0, 100);
    if (c.key) w.Key(c.key, true);
    w.Press();
    if (c.key) w.Key(c.key, false);
    TVHazaroWrap* wrap = FirstAttack<TVHazaroWrap>(g);
    ASSERT_NE(wrap, nullptr);
    w.Hero()->SetX(200);  // the arrow may have turned and walked him: the wrap leaves from here
    w.Tick(20);
    const double x = wrap->FExactX;
    w.Tick();
    EXPECT_EQ(wrap->FDir, 0);
    EXPECT_DOUBLE_EQ(wrap->FExactX - x, c.step);
  }
  // Past 40 steps it rises 2.5 px a tick.
  w.Arm(7, 200, 0, 100);
  w.Key(VK_UP, true);
  w.Press();
  w.Key(VK_UP, false);
  TVHazaroWrap* wrap = FirstAttack<TVHazaroWrap>(g);
  w.Tick(8 + 45);
  const double y = wrap->FExactY;
  w.Tick();
  EXPECT_DOUBLE_EQ(wrap->FExactY - y, -2.5);
}

TEST(BubbleBomb, AHitMakesOneBombThatHurtsAllItTouchesOnce) {
  WeaponWorld w;
  TGame& g = w.g();
  w.Arm(7, 200, 0, 100);
  auto* first = w.Target(236, 170, 0, 100);
  auto* second = w.Target(250, 150, 0, 100);
  InitDamageTable(first->FDamageTable);  // kinds 12 and 13: 20
  InitDamageTable(second->FDamageTable);
  // Made at X 220, the wrap's box (X + 9 to X + 22) meets the first target at once.
  w.Press();
  EXPECT_TRUE(AttacksOf<TVHazaroWrap>(g).empty());  // used up by the hit
  EXPECT_EQ(first->FHP, 80);
  std::vector<TVHazaroBomb*> bombs = AttacksOf<TVHazaroBomb>(g);
  ASSERT_EQ(bombs.size(), 1u);
  EXPECT_EQ(PosOf(*bombs[0]), (Pos{220 - 16, 163 - 16}));
  // The bomb hurts both targets on its first hit, then never again.
  w.Tick();
  EXPECT_EQ(first->FHP, 60);
  EXPECT_EQ(second->FHP, 80);
  w.Tick();
  EXPECT_EQ(bombs[0]->FTouchBox, TRect{});
  w.Tick(5);
  EXPECT_EQ(first->FHP, 60);
  EXPECT_EQ(second->FHP, 80);
}

TEST(BubbleBomb, OneBubbleAtATimeWhileItOrItsBombIsOut) {
  WeaponWorld w;
  TGame& g = w.g();
  w.Arm(7, kCeilingHeroX, 0, kCeilingCamX);
  w.Press();
  w.Tick(5);
  w.Press();
  EXPECT_EQ(g.FHeroAttacks->Count(), 1);
  w.Tick(33);  // burst at the ceiling: two bombs out
  ASSERT_EQ(AttacksOf<TVHazaroBomb>(g).size(), 2u);
  w.Press();
  EXPECT_TRUE(AttacksOf<TVHazaroWrap>(g).empty());
  EXPECT_EQ(w.Energy(7), 260);
  w.Tick(16);
  w.Press();
  EXPECT_EQ(AttacksOf<TVHazaroWrap>(g).size(), 1u);
  EXPECT_EQ(w.Energy(7), 240);
}

TEST(BubbleBomb, MinesLieOnTheFloorBurstAfter132TicksAndThreeAtMost) {
  WeaponWorld w;
  TGame& g = w.g();
  w.Arm(7, 200, 0, 100);
  w.Key(VK_DOWN, true);
  w.Press();
  TRef<TVHazaroTrap> mine(FirstAttack<TVHazaroTrap>(g));
  ASSERT_TRUE(mine);
  EXPECT_EQ(PosOf(*mine), (Pos{220, 163}));
  EXPECT_EQ(w.Energy(7), 260);
  EXPECT_TRUE(AttacksOf<TVHazaroWrap>(g).empty());
  // It falls (speeds 0, 1, 2, ... quarter pixels) until its probes at Y + 19 meet the floor,
  // and is put back on it every tick after, however fast it falls.
  w.Tick(9);
  EXPECT_EQ(mine->FY, 163 + (0 + 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8) / 4);
  w.Tick();
  EXPECT_EQ(mine->FY, 192 - 19);
  w.Tick(40);
  EXPECT_EQ(mine->FY, 192 - 19);
  EXPECT_EQ(mine->FSpeedY, 20);
  // Two more, then no more.
  for (int i = 0; i < 3; ++i) {
    w.Press();
    w.Tick();
  }
  w.Key(VK_DOWN, false);
  EXPECT_EQ(AttacksOf<TVHazaroTrap>(g).size(), 3u);
  EXPECT_EQ(w.Energy(7), 220);
  EXPECT_TRUE(AttacksOf<TVHazaroWrap>(g).empty());
  // The first bursts 132 ticks after it was laid: two bombs where it lies.
  w.Tick(132 - 1 - 50 - 6);
  ASSERT_TRUE(mine);
  w.Tick();
  EXPECT_FALSE(mine);
  std::vector<TVHazaroBomb*> bombs = AttacksOf<TVHazaroBomb>(g);
  ASSERT_EQ(bombs.size(), 2u);
  EXPECT_EQ(PosOf(*bombs[0]), (Pos{220 - 16, 173 - 16}));
  EXPECT_EQ(PosOf(*bombs[1]), (Pos{220 - 16, 173 - 16}));
}

// ---- The coils ----

struct CoilRow {
  int tick;  // after the press
  Pos at;
  int entry;
};

TEST(BouncingCoil, APairLeavesTwelveTicksAfterThePressAndBounces) {
  WeaponWorld w;
  TGame& g = w.g();
  w.Arm(8, 100, 0, 0);
  w.Press();
  EXPECT_EQ(w.hero().FShootTimer, 18);
  w.Tick(11);
  EXPECT_TRUE(AttacksOf<TZiboCoil1>(g).empty());
  EXPECT_EQ(w.Energy(8), 280);
  w.Tick();
  std::vector<TZiboCoil1*> pair = AttacksOf<TZiboCoil1>(g);
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(w.Energy(8), 270);
  EXPECT_EQ(w.ChannelKey(0), "zibocoil");
  // Standing facing right: X + 26 and X - 7, Y - 5.
  EXPECT_EQ(PosOf(*pair[0]), (Pos{126, 156}));
  EXPECT_EQ(pair[0]->FDir, 0);
  EXPECT_EQ(PosOf(*pair[1]), (Pos{93, 156}));
  EXPECT_EQ(pair[1]->FDir, 1);
  // 2 px a tick, falling onto the floor (its probes at Y + 29 on row 12) on tick 20; the
  // first landing bounces at once at -16, up 34 px; the second squashes it for 6 ticks.
  const std::vector<CoilRow> rows = {
      {13, {128, 156}, 0}, {19, {140, 161}, 0},  {20, {142, 163}, 4}, {21, {144, 159}, 5}, {36, {174, 129}, 6},
      {52, {206, 159}, 6}, {53, {208, 163}, 1}, {58, {208, 163}, 4}, {59, {210, 159}, 4}, {74, {240, 129}, 6},
  };
  TZiboCoil1* coil = pair[0];
  int tick = 12;
  for (const CoilRow& r : rows) {
    w.Tick(r.tick - tick);
    tick = r.tick;
    SCOPED_TRACE(r.tick);
    EXPECT_EQ(PosOf(*coil), r.at);
    EXPECT_EQ(coil->FAnimIndex, r.entry);
    if (r.tick == 20) {
      EXPECT_EQ(w.ChannelKey(6), "coil1");
    }
  }
}

TEST(BouncingCoil, TwoPairsInFlightAtMost) {
  WeaponWorld w;
  TGame& g = w.g();
  w.Arm(8, 100, 0, 0);
  w.Press();
  w.Tick(17);
  EXPECT_EQ(g.FHeroAttacks->Count(), 2);
  w.Press();  // the pose is over: a second pair
  w.Tick(17);
  EXPECT_EQ(g.FHeroAttacks->Count(), 4);
  w.Press();
  EXPECT_EQ(w.hero().FShootTimer, 0);
  w.Tick(17);
  EXPECT_EQ(g.FHeroAttacks->Count(), 4);
  EXPECT_EQ(w.Energy(8), 260);
}

writers::StageMap CoilMap(bool wall) {
  writers::StageMap m = test::HeroFixtureMap();
  if (wall)
    for (int r = 9; r <= 11; ++r) m.SetTile(14, r, 1, 15);  // X 224-239
  else
    for (int c = 12; c <= 25; ++c) m.SetTile(c, 9, 1, 15);  // a ceiling over X 192-415, Y 144-159
  return m;
}

TEST(BouncingCoil, AWallExplodesItAndACeilingBumpsItBack) {
  {
    WeaponWorld w({}, CoilMap(true));
    TGame& g = w.g();
    w.Arm(8, 100, 0, 0);
    w.Press();
    w.Tick(12);
    TRef<TZiboCoil1> coil(AttacksOf<TZiboCoil1>(g)[0]);
    // After its squash it steps on to X 212, its front probe (X + 13) in the wall: gone.
    w.Tick(59 - 12);
    ASSERT_TRUE(coil);
    EXPECT_EQ(coil->FX, 210);
    w.Tick();
    EXPECT_FALSE(coil);
    EXPECT_EQ(w.ChannelKey(6), "explosion");
    std::vector<TSinglePyoon*> blasts;
    for (TSinglePyoon* e : g.FEffects->OfType<TSinglePyoon>()) blasts.push_back(e);
    ASSERT_FALSE(blasts.empty());
    EXPECT_EQ(PosOf(*blasts.back()), (Pos{212 - 8, 159}));
  }
  {
    WeaponWorld w({}, CoilMap(false));
    TGame& g = w.g();
    w.Arm(8, 150, 0, 50);
    w.Press();
    w.Tick(12);
    TZiboCoil1* coil = AttacksOf<TZiboCoil1>(g)[0];
    // Its bounce rises into the ceiling on tick 25 (its probe at Y + 14 on row 9): put under
    // it at Y 146 and sent down; it stands still for 3 ticks, then falls, and lands on entry 0:
    // at once into the next bounce.
    const std::vector<CoilRow> rows = {
        {24, {200, 148}, 6}, {25, {202, 146}, 7}, {28, {202, 146}, 0}, {29, {204, 148}, 0}, {34, {214, 163}, 4},
    };
    int tick = 12;
    for (const CoilRow& r : rows) {
      w.Tick(r.tick - tick);
      tick = r.tick;
      SCOPED_TRACE(r.tick);
      EXPECT_EQ(PosOf(*coil), r.at);
      EXPECT_EQ(coil->FAnimIndex, r.entry);
    }
    EXPECT_EQ(coil->FSpeedY, -16);
  }
}

// The highest point of the coil's first bounce, up to its next landing (or until it leaves
// the view on the way down).
int Apex(WeaponWorld& w, TZiboCoil* c) {
  TRef<TZiboCoil> coil(c);
  int top = coil->FY;
  for (int t = 0; t < 80; ++t) {
    w.Tick();
    if (!coil) break;
    top = std::min(top, coil->FY);
    if (coil->FAnimIndex == TZiboCoil::SquashFirst) break;
  }
  return top;
}

TEST(BouncingCoil, TheChargedPairBouncesHighLowOrNormal) {
  struct Case {
    const char* mode;
    int key;
    int apex;  // 163 less the rise of a bounce at -30, -8 or -24
  };
  for (const Case& c : {Case{"High", VK_UP, 46}, Case{"Low", VK_DOWN, 154}, Case{"Normal", 0, 88}}) {
    SCOPED_TRACE(c.mode);
    WeaponWorld w;
    TGame& g = w.g();
    w.Arm(8, 100, 0, 0);
    TVoltaro& h = w.hero();
    // The press fires a plain pair; held on after its pose, Attack charges.
    w.Key(VK_ATTACK, true);
    w.Tick(18);
    EXPECT_EQ(h.FCharge, 0);
    w.Tick(90);
    EXPECT_EQ(h.FCharge, 90);
    EXPECT_EQ(w.ChannelKey(0), "charge_loop");
    g.FHeroAttacks->Clear(kClearAll);
    w.Key(VK_ATTACK, false);
    w.Tick();
    EXPECT_EQ(h.FCharge, -1);
    EXPECT_EQ(h.FShootTimer, 18);
    EXPECT_FALSE(g.FSE->IsPlaying(0));
    if (c.key) w.Key(c.key, true);
    w.Tick(12);
    if (c.key) w.Key(c.key, false);
    std::vector<TZiboCoil2*> pair = AttacksOf<TZiboCoil2>(g);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(h.FCharge, 0);
    EXPECT_EQ(w.Energy(8), 280 - 10 - 20);
    EXPECT_EQ(pair[0]->FWeaponKind, wkCoil2);
    EXPECT_EQ(PosOf(*pair[0]), (Pos{126, 156}));
    EXPECT_EQ(Apex(w, pair[0]), c.apex);
  }
}

TEST(BouncingCoil, AChargeReleasedBelow90IsLostAndTheChargedColoursAlternate) {
  WeaponWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Arm(8, 100, 0, 0);
  w.Key(VK_ATTACK, true);
  w.Tick(18 + 60);
  EXPECT_EQ(h.FCharge, 60);
  w.Key(VK_ATTACK, false);
  w.Tick();
  EXPECT_EQ(h.FCharge, 0);
  EXPECT_EQ(h.FShootTimer, 0);
  w.Tick(20);
  EXPECT_TRUE(AttacksOf<TZiboCoil2>(g).empty());
  // The charged coil shows frame + 4 for 10 ticks, then frame + 8, by turns.
  const CBitmap8* sheet = g.FBitmaps->Find("va_zibo_c");
  const uint8_t plus4 = sheet->Pixels[static_cast<size_t>(32 * sheet->Width)];
  const uint8_t plus8 = sheet->Pixels[static_cast<size_t>(64 * sheet->Width)];
  ASSERT_NE(plus4, plus8);
  auto* coil = g.FHeroAttacks->Make<TZiboCoil2>(&g, 60.0, 100.0, uint8_t{0}, &h, "Normal");
  for (int tick = 1; tick <= 25; ++tick) {
    w.Tick();
    const uint8_t drawn = g.FFrameBuffer[static_cast<size_t>(coil->FY * 256 + coil->FX)];
    EXPECT_EQ(drawn, tick / 10 % 2 == 0 ? plus4 : plus8) << tick;
  }
}

}  // namespace
}  // namespace vqx
