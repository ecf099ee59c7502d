// The ice cracker and the thunder strike through the real tick from the press of Attack:
// the hold at the buster, the paths by aim and facing, the break on a wall into six shards
// that fly through walls, the strike's split on whatever it hits, costs and the one-at-a-time
// limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/bitmap.h"
#include "engine/camera.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/enemy_attack.h"
#include "stage/weapons/cracker_strike.h"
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

struct CrackerCase {
  const char* name;
  int aimKey;  // 0 none, else the arrow held with the press
  uint8_t dir;
  Pos held;           // where it waits, ticks 1-8 after the press
  double dx, dy;      // each step from tick 9 on
};

TEST(IceCracker, HeldNineTicksThenFliesAtItsAngle) {
  WeaponWorld w;
  // Fired standing at X 200, Y 161: from X + 24 (right) or X - 23 (left), Y + 3.
  const std::vector<CrackerCase> cases = {
      {"straight right", 0, 0, {224, 164}, 4, 0},
      {"up right", VK_UP, 0, {224, 164}, 2.8284, -2.8284},
      {"down right", VK_DOWN, 0, {224, 164}, 2.8284, 2.8284},
      {"straight left", 0, 1, {177, 164}, -4, 0},
      {"up left", VK_UP, 1, {177, 164}, -2.8284, -2.8284},
      {"down left", VK_DOWN, 1, {177, 164}, -2.8284, 2.8284},
  };
  for (const CrackerCase& c : cases) {
    SCOPED_TRACE(c.name);
    w.Arm(1, kHeroX, c.dir, kCamX);
    if (c.aimKey) w.Key(c.aimKey, true);
    w.Press();
    if (c.aimKey) w.Key(c.aimKey, false);
    TVGCracker* k = FirstAttack<TVGCracker>(w.g());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(w.Energy(1), 270);
    EXPECT_EQ(w.ChannelKey(0), "gcracker");
    EXPECT_EQ(k->FDir, c.dir);
    for (int tick = 1; tick <= 10; ++tick) {
      w.Tick();
      const int steps = tick < 9 ? 0 : tick - 8;
      const Pos expect{Trunc(c.held.x + steps * c.dx), Trunc(c.held.y + steps * c.dy)};
      EXPECT_EQ(PosOf(*k), expect) << "tick " << tick;
    }
  }
}

TEST(IceCracker, HeldAtTheBusterAsTheHeroMoves) {
  WeaponWorld w;
  TVoltaro& h = w.hero();
  // In the air the cracker waits at Y - 4 and follows him up and down; on a ladder at Y - 2.
  w.Arm(1, kHeroX, 0, kCamX, 100, hsAir);
  h.FHover = 1;
  w.Press();
  TVGCracker* k = FirstAttack<TVGCracker>(w.g());
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(PosOf(*k), (Pos{224, 96}));
  h.SetY(90);
  w.Tick();
  EXPECT_EQ(PosOf(*k), (Pos{224, 86}));
  const int ladderX = test::HeroMapLayout::LadderX - 8;
  w.Arm(1, ladderX, 0, ladderX - 100, 120, hsLadder);
  w.Press();
  k = FirstAttack<TVGCracker>(w.g());
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(PosOf(*k), (Pos{ladderX + 24, 118}));
}

TEST(IceCracker, AWallBreaksItIntoSixShardsThatFlyThroughWalls) {
  WeaponWorld w;
  TGame& g = w.g();
  // Aimed down from X 200 it meets the floor (row 12, Y 192) with its lower probes on its
  // third step, tick 11.
  w.Arm(1, kHeroX, 0, kCamX);
  w.Key(VK_DOWN, true);
  w.Press();
  w.Key(VK_DOWN, false);
  TRef<TVGCracker> k(FirstAttack<TVGCracker>(g));
  w.Tick(10);
  ASSERT_TRUE(k);
  w.Tick();
  EXPECT_FALSE(k);
  EXPECT_EQ(w.ChannelKey(0), "atreflect");
  EXPECT_EQ(g.FEffects->Count(), 0);  // it leaves without an explosion
  const Pos at{Trunc(224 + 3 * 2.8284), Trunc(164 + 3 * 2.8284)};
  std::vector<TVGMini*> shards = AttacksOf<TVGMini>(g);
  ASSERT_EQ(shards.size(), 6u);
  struct Step {
    int angle;
    double dx, dy;
  };
  const Step steps[6] = {{30, 3.464, -2}, {90, 0, -4}, {150, -3.464, -2}, {210, -3.464, 2}, {270, 0, 4}, {330, 3.464, 2}};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(shards[i]->FAngle, steps[i].angle);
    EXPECT_EQ(PosOf(*shards[i]), at);  // made after the walk had passed: not moved yet
    EXPECT_EQ(shards[i]->FWeaponKind, wkCrackerMini);
  }
  w.Tick(8);
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(steps[i].angle);
    EXPECT_EQ(PosOf(*shards[i]), (Pos{Trunc(at.x + 8 * steps[i].dx), Trunc(at.y + 8 * steps[i].dy)}));
  }
  // The one going straight down is inside the floor by now, and flies on.
  EXPECT_TRUE(g.IsTileBlocked(shards[4]->FX + 16, shards[4]->FY + 16));
  // They leave with the view, without explosions.
  w.Tick(80);
  EXPECT_EQ(g.FHeroAttacks->Count(), 0);
  EXPECT_EQ(g.FEffects->Count(), 0);
}

TEST(IceCracker, FiredIntoAnAdjacentWallItBreaksWhileHeld) {
  WeaponWorld w;
  TGame& g = w.g();
  // The wall of column 30 (X 480): standing at X 440 the cracker waits at X 464, its right
  // probes inside the wall.
  w.Arm(1, 440, 0, 300);
  w.Press();
  ASSERT_EQ(AttacksOf<TVGCracker>(g).size(), 1u);
  w.Tick();
  EXPECT_TRUE(AttacksOf<TVGCracker>(g).empty());
  std::vector<TVGMini*> shards = AttacksOf<TVGMini>(g);
  ASSERT_EQ(shards.size(), 6u);
  for (TVGMini* s : shards) EXPECT_EQ(PosOf(*s), (Pos{464, 164}));
}

TEST(IceCracker, OneAtATimeForTenEnergy) {
  WeaponWorld w;
  TGame& g = w.g();
  w.Arm(1, 64, 0, 0);
  w.Press();
  EXPECT_EQ(g.FHeroAttacks->Count(), 1);
  w.Tick(3);
  w.Press();  // one is out: nothing
  EXPECT_EQ(g.FHeroAttacks->Count(), 1);
  EXPECT_EQ(w.Energy(1), 270);
  for (int i = 0; i < 100 && g.FHeroAttacks->Count() > 0; ++i) w.Tick();
  ASSERT_EQ(g.FHeroAttacks->Count(), 0);
  w.Press();
  EXPECT_EQ(g.FHeroAttacks->Count(), 1);
  EXPECT_EQ(w.Energy(1), 260);
  // Below 10 nothing fires.
  w.Arm(1, 64, 0, 0);
  w.hero().FEnergy[1] = 9;
  w.Press();
  EXPECT_EQ(g.FHeroAttacks->Count(), 0);
  EXPECT_EQ(w.Energy(1), 9);
}

// ---- The thunder strike ----

TEST(ThunderStrike, HeldEightTicksThenFliesForward) {
  WeaponWorld w;
  TGame& g = w.g();
  struct Case {
    uint8_t dir;
    Pos held;
    int step;
    TRect box;
  };
  for (const Case& c : {Case{0, {201, 164}, 4, {22, 6, 40, 24}}, Case{1, {183, 164}, -4, {7, 6, 25, 24}}}) {
    SCOPED_TRACE(int{c.dir});
    w.Arm(2, kHeroX, c.dir, kCamX);
    w.Press();
    TElekronStrike* s = FirstAttack<TElekronStrike>(g);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(w.Energy(2), 270);
    EXPECT_EQ(w.ChannelKey(0), "estrike");
    EXPECT_EQ(s->FTouchBox, c.box);
    EXPECT_EQ(s->FWidth, 48);
    for (int tick = 1; tick <= 12; ++tick) {
      w.Tick();
      const int steps = tick < 8 ? 0 : tick - 7;
      EXPECT_EQ(PosOf(*s), (Pos{c.held.x + steps * c.step, c.held.y})) << "tick " << tick;
    }
  }
}

TEST(ThunderStrike, FlickersInTheRowBelowOnThreeTicksOfSix) {
  WeaponWorld w;
  TGame& g = w.g();
  const CBitmap8* sheet = g.FBitmaps->Find("estrike");
  ASSERT_NE(sheet->Pixels[0], sheet->Pixels[static_cast<size_t>(32 * sheet->Width)]);  // the rows differ
  w.Arm(2, kHeroX, 0, kCamX);
  w.Press();
  TElekronStrike* s = FirstAttack<TElekronStrike>(g);
  w.Tick(11);
  for (int tick = 12; tick <= 17; ++tick) {
    w.Tick();
    // Drawn after this tick's action: its counter is the tick.
    const int frame = s->FAnimIndex == 4 ? 6 : 7;  // entries 4 and 5 show frames 6 and 7
    const int lowerRow = tick % 6 < 3 ? 32 : 0;
    const uint8_t drawn = g.FFrameBuffer[static_cast<size_t>((s->FY - g.FCamera->Y) * 256 + (s->FX - kCamX))];
    SCOPED_TRACE(tick);
    // The cell's top-left pixel is its frame colour.
    EXPECT_EQ(drawn, sheet->Pixels[static_cast<size_t>(lowerRow * sheet->Width + frame * 48)]);
  }
}

TEST(ThunderStrike, AHitSplitsItIntoTwoThatHitOnceEach) {
  WeaponWorld w;
  TGame& g = w.g();
  w.Arm(2, kHeroX, 0, kCamX);
  auto* target = w.Target(290, 172, 0, 100);
  InitDamageTable(target->FDamageTable);  // kind 5: 30, kind 6: 10
  w.Press();
  TRef<TElekronStrike> s(FirstAttack<TElekronStrike>(g));
  int splitAt = 0;
  Pos last{};
  for (int tick = 1; tick <= 40 && !splitAt; ++tick) {
    if (s) last = PosOf(*s);
    w.Tick();
    if (!s) splitAt = tick;
  }
  // Its box (X + 22 to X + 40) meets the target's (290 to 305) once X is past 250: on its
  // 13th step.
  EXPECT_EQ(splitAt, 7 + 13);
  EXPECT_EQ(target->FHP, 70);
  EXPECT_EQ(w.ChannelKey(0), "thunder");
  std::vector<TMiniStrike*> minis = AttacksOf<TMiniStrike>(g);
  ASSERT_EQ(minis.size(), 2u);
  const Pos at{last.x + 4, last.y};
  EXPECT_EQ(PosOf(*minis[0]), at);
  EXPECT_EQ(PosOf(*minis[1]), at);
  EXPECT_EQ(minis[0]->FVertical, TMiniStrike::Up);
  EXPECT_EQ(minis[1]->FVertical, TMiniStrike::Down);
  // Each hits once and flies on: 4 px a tick up and down.
  w.Tick();
  EXPECT_EQ(target->FHP, 50);
  EXPECT_EQ(minis[0]->FTouchBox, TRect{});
  w.Tick(2);
  EXPECT_EQ(target->FHP, 50);
  EXPECT_EQ(PosOf(*minis[0]), (Pos{at.x, at.y - 12}));
  EXPECT_EQ(PosOf(*minis[1]), (Pos{at.x, at.y + 12}));
  EXPECT_EQ(g.FHeroAttacks->Count(), 2);
}

// An enemy attack that can be shot: a still 16 x 16 box.
class TShootable : public TEAObj {
 public:
  TShootable(TGame* g, int x, int y) : TEAObj(g, x, y, 0, g->FVoltaro) {
    FWidth = FHeight = 16;
    FHP = 100;
    FDamageBox = TRect{0, 0, 15, 15};
  }
  void Action() override {}
  bool IsGone() override { return false; }
};

TEST(ThunderStrike, AnEnemyAttackSplitsItToo) {
  WeaponWorld w;
  TGame& g = w.g();
  w.Arm(2, kHeroX, 0, kCamX);
  auto* bullet = g.FEnemyAttacks->Make<TShootable>(&g, 290, 172);
  w.Press();
  TRef<TElekronStrike> s(FirstAttack<TElekronStrike>(g));
  for (int tick = 0; tick < 40 && s; ++tick) w.Tick();
  EXPECT_FALSE(s);
  EXPECT_EQ(bullet->FHP, 70);
  EXPECT_EQ(AttacksOf<TMiniStrike>(g).size(), 2u);
}

}  // namespace
}  // namespace vqx
