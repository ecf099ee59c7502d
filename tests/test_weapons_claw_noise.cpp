// The claw and the noise through the real tick from the press of Attack: the claw at the
// hand with a box of its own on each entry, once a hit per entry through guard boxes; the
// noise's growth, flight, bounces off walls (at most seven) and the hero's catch that charges
// him, and the charged noise it lets him fire.
#include <gtest/gtest.h>

#include <vector>

#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/weapons/claw_noise.h"
#include "tests/test_weapons.h"

namespace vqx {
namespace {

using test::AttacksOf;
using test::FirstAttack;
using test::kStandY;
using test::Pos;
using test::PosOf;
using test::VK_ATTACK;
using test::WeaponWorld;

constexpr int kHeroX = 200, kCamX = 100;

TEST(Claw, StaysAtTheHandWithABoxOfItsOwnOnEachEntry) {
  WeaponWorld w;
  TGame& g = w.g();
  struct Case {
    uint8_t dir;
    int x;
    TRect boxes[5];  // widened by 4 px, mirrored in the 48-px cell facing left
  };
  const Case cases[2] = {
      {0, kHeroX + 4, {{-4, 12, 19, 26}, {0, 13, 35, 28}, {6, 8, 42, 29}, {27, 7, 50, 29}, {36, 7, 51, 25}}},
      {1, kHeroX - 20, {{28, 12, 51, 26}, {12, 13, 47, 28}, {5, 8, 41, 29}, {-3, 7, 20, 29}, {-4, 7, 11, 25}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.dir});
    w.Arm(5, kHeroX, c.dir, kCamX);
    w.Press();
    TRef<TRendoClaw> claw(FirstAttack<TRendoClaw>(g));
    ASSERT_TRUE(claw);
    EXPECT_EQ(w.Energy(5), 270);
    EXPECT_EQ(w.hero().FShootTimer, 20);
    EXPECT_EQ(w.ChannelKey(2), "claw");  // the first idle channel
    EXPECT_EQ(PosOf(*claw), (Pos{c.x, kStandY}));
    EXPECT_EQ(claw->FTouchBox, c.boxes[0]);
    // Four ticks an entry; each entry's box comes with it.
    for (int tick = 1; tick <= 17; ++tick) {
      w.Tick();
      ASSERT_TRUE(claw) << "tick " << tick;
      EXPECT_EQ(claw->FTouchBox, c.boxes[(tick + 1) / 4]) << "tick " << tick;
    }
    w.Tick();  // tick 2 of the last entry
    EXPECT_FALSE(claw);
    EXPECT_EQ(g.FEffects->Count(), 0);
  }
  // It follows the hand: X + 4 (right), his Y standing, Y - 6 in the air, Y - 4 on a ladder.
  w.Arm(5, kHeroX, 0, kCamX);
  w.Press();
  TRendoClaw* claw = FirstAttack<TRendoClaw>(g);
  TVoltaro& h = w.hero();
  h.SetState(hsAir, 0);
  h.FHover = 1;
  h.SetX(210);
  h.SetY(120);
  w.Tick();
  EXPECT_EQ(PosOf(*claw), (Pos{214, 114}));
  h.FDir = 1;
  w.Tick();
  EXPECT_EQ(PosOf(*claw), (Pos{190, 114}));
  EXPECT_EQ(claw->FDir, 1);
}

TEST(Claw, HitsOncePerEntryThroughAGuardBox) {
  for (bool guarded : {false, true}) {
    SCOPED_TRACE(guarded ? "guarded" : "open");
    WeaponWorld w;
    TGame& g = w.g();
    w.Arm(5, kHeroX, 0, kCamX);
    // A target that entries 1-4 reach (X 236-251, Y 173-188); kind 9 takes 20.
    auto* target = w.Target(kHeroX + 36, kStandY + 12, 0, 1000);
    InitDamageTable(target->FDamageTable);
    if (guarded) target->FGuardBox = target->FDamageBox;
    w.Press();
    TRef<TRendoClaw> claw(FirstAttack<TRendoClaw>(g));
    std::vector<int> hp;
    for (int tick = 1; tick <= 18; ++tick) {
      w.Tick();
      hp.push_back(target->FHP);
    }
    EXPECT_FALSE(claw);
    EXPECT_EQ(target->FHP, 1000 - 4 * 20);
    // One hit on each of entries 1 (ticks 4-7), 2, 3 and 4 (ticks 16-17), on its first tick.
    for (int tick : {4, 8, 12, 16}) EXPECT_EQ(hp[static_cast<size_t>(tick - 2)] - hp[static_cast<size_t>(tick - 1)], 20) << tick;
  }
}

// The fixture map with a wall of column 14 (X 224-239) at the hero's height.
writers::StageMap WalledMap(std::initializer_list<int> columns) {
  writers::StageMap m = test::HeroFixtureMap();
  for (int c : columns)
    for (int r = 9; r <= 11; ++r) m.SetTile(c, r, 1, 15);
  return m;
}

struct NoiseRow {
  int tick;
  int x;
  uint8_t dir;
  int bounces;
};

TEST(Noise, GrowsFliesBouncesOffAWallAndIsCaughtBackCharged) {
  WeaponWorld w({}, WalledMap({14}));
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Arm(6, 100, 0, 0);
  w.Press();
  TRef<TKlaxoNoise1> noise(FirstAttack<TKlaxoNoise1>(g));
  ASSERT_TRUE(noise);
  EXPECT_EQ(w.Energy(6), 270);
  EXPECT_EQ(w.ChannelKey(0), "kn1");
  EXPECT_EQ(PosOf(*noise), (Pos{129, kStandY + 11}));  // X + 29, Y + 11 standing
  EXPECT_EQ(noise->FTouchBox, (TRect{3, 5, 6, 10}));
  // Still while it grows (the press and 7 ticks), then 3 px a tick. Its box's front edge
  // (box right - 3) meets the wall at X 224 on tick 30: 3 px a tick on into it for 4 ticks,
  // then it turns, leaps 13 px back, grows again for 4 ticks and flies home.
  const std::vector<NoiseRow> rows = {
      {7, 129, 0, 0},  {8, 132, 0, 0},  {29, 195, 0, 0}, {30, 198, 0, 1}, {33, 207, 0, 1},
      {34, 197, 1, 1}, {37, 197, 1, 1}, {38, 194, 1, 1}, {62, 122, 1, 1},
  };
  int tick = 0;
  for (const NoiseRow& r : rows) {
    w.Tick(r.tick - tick);
    tick = r.tick;
    SCOPED_TRACE(r.tick);
    ASSERT_TRUE(noise);
    EXPECT_EQ(noise->FX, r.x);
    EXPECT_EQ(noise->FY, kStandY + 11);
    EXPECT_EQ(noise->FDir, r.dir);
    EXPECT_EQ(noise->FBounces, r.bounces);
  }
  EXPECT_EQ(noise->FLastBounceX, 198);
  // Back at the hero: caught. The charge counts on by itself from 30.
  w.Tick();
  EXPECT_FALSE(noise);
  EXPECT_EQ(h.FCharge, 31);
  EXPECT_EQ(w.ChannelKey(0), "charge");
  EXPECT_EQ(g.FEffects->Count(), 0);
  w.Tick(58);
  EXPECT_EQ(h.FCharge, 89);
  w.Tick();
  EXPECT_EQ(h.FCharge, 90);
  EXPECT_EQ(w.ChannelKey(0), "charge_loop");
  EXPECT_TRUE(g.FSE->IsPlaying(0));
  // The press fires the charged noise, for nothing.
  w.Press();
  EXPECT_EQ(h.FCharge, 0);
  TKlaxoNoise2* charged = FirstAttack<TKlaxoNoise2>(g);
  ASSERT_NE(charged, nullptr);
  EXPECT_EQ(PosOf(*charged), (Pos{131, kStandY + 3}));
  EXPECT_EQ(charged->FTouchBox, (TRect{1, 10, 7, 20}));
  EXPECT_EQ(w.Energy(6), 270);
  EXPECT_EQ(w.ChannelKey(0), "kn2");
  // Entries 0-4 take 8 ticks (with the press); then 3 px a tick.
  w.Tick(7);
  EXPECT_EQ(charged->FX, 131);
  w.Tick();
  EXPECT_EQ(charged->FX, 134);
}

TEST(Noise, AfterSevenBouncesItFliesOnThroughWalls) {
  WeaponWorld w({}, WalledMap({4, 14}));
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Arm(6, 100, 0, 0);
  w.Press();
  TRef<TKlaxoNoise1> noise(FirstAttack<TKlaxoNoise1>(g));
  // The hero keeps out of its way, high above.
  h.SetState(hsAir, 0);
  h.FHover = 1;
  h.SetY(20);
  // Between the walls of columns 4 and 14 it bounces off the right one first, so the
  // seventh bounce, off the right one again, sends it left for good: through column 4.
  int bounces = 0, through = 0;
  for (int tick = 0; tick < 600 && noise && !through; ++tick) {
    w.Tick();
    if (!noise) break;
    EXPECT_LE(noise->FX, 240) << tick;
    if (noise->FBounces != bounces) {
      bounces = noise->FBounces;
      EXPECT_EQ(noise->FX > 160, bounces % 2 == 1) << "bounce " << bounces << " off the wrong wall";
    }
    if (noise->FX < 48) through = tick;
  }
  ASSERT_NE(through, 0);
  ASSERT_TRUE(noise);
  EXPECT_EQ(noise->FBounces, 7);
  EXPECT_EQ(noise->FBouncing, 0);
  EXPECT_EQ(noise->FDir, 1);
  for (int t = 0; t < 100 && noise; ++t) w.Tick();
  EXPECT_FALSE(noise);  // gone with the view
}

TEST(Noise, TwoInFlightAtMostAndAReflectionRemovesIt) {
  WeaponWorld w;
  TGame& g = w.g();
  w.Arm(6, kHeroX, 0, kCamX);
  w.Press();
  w.Tick();
  w.Press();
  w.Tick();
  w.Press();
  EXPECT_EQ(AttacksOf<TKlaxoNoise1>(g).size(), 2u);
  EXPECT_EQ(w.Energy(6), 260);
  // A guard box ahead: "atreflect" and the noise is gone without an explosion.
  auto* guard = w.Target(300, kStandY + 8, 10, 20);
  guard->FGuardBox = guard->FDamageBox;
  guard->FDamageBox = TRect{};
  for (int t = 0; t < 60 && g.FHeroAttacks->Count() > 0; ++t) w.Tick();
  EXPECT_EQ(g.FHeroAttacks->Count(), 0);
  EXPECT_EQ(w.ChannelKey(0), "atreflect");
  EXPECT_EQ(g.FEffects->Count(), 0);
}

}  // namespace
}  // namespace vqx
