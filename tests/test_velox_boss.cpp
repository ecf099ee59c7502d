// The car stage's boss in his room of the placeholder "velox" (section 16: the view at
// (3584, 224), tile walls in columns 224 and 239, a ceiling in row 14, the floor's top at y
// 416; he is spawned at x 3760 facing left), driven through the stage tick: the drop and
// the fill, the flame ring from his hands to its flames, the suction, the car charges with
// the ram and the choice after each, his damage table and his defeat.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "bosses/velox/veloxman.h"
#include "engine/music.h"
#include "engine/random.h"
#include "stage/boss.h"
#include "stage/hero_attack.h"
#include "stage/stage_clear.h"
#include "tests/test_velox.h"

namespace vqx {
namespace {

using test::TStillShot;

constexpr int kBossSection = 16;
constexpr int kRoomLeft = 3584, kRoomTop = test::kUpperTop;
constexpr int kStandY = test::kUpperFloor - 47;  // on the floor: Y + 47 in its top row (spawned at x 3760)
constexpr int kHeroX = kRoomLeft + 44;
constexpr int kHeroY = test::kUpperFloor - 32;
constexpr double kPi = std::numbers::pi;

struct BossRoom : test::VeloxPlay {
  BossRoom() : test::VeloxPlay(kBossSection, false) {
    boss = LastOf<TVeloxMan>(*g().FEnemies);
    Stand(kHeroX, kHeroY);
    hero().FControl = 0;
  }
  // Runs the intro to its end.
  void Intro() {
    for (int i = 0; i < 2000 && boss->FState == TVeloxMan::vsIntro; ++i) Pass();
    ASSERT_EQ(boss->FState, TVeloxMan::vsRing);
  }
  // Runs until the boss stands on `entry` (at most `limit` ticks); false if he never does.
  bool RunTo(int entry, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (boss->FAnimIndex == entry) return true;
      Pass();
    }
    return boss->FAnimIndex == entry;
  }
  // Seeds the generator so that its next Random(n) is `draw`.
  static void NextDraw(int n, int draw) {
    for (uint32_t seed = 1;; ++seed) {
      RandSeed(seed);
      if (Random(n) == draw) {
        RandSeed(seed);
        return;
      }
    }
  }
  TVeloxMan* boss = nullptr;
};

TEST(VeloxMan, TheIntroDropsHimIntoTheRoomRevsAndFillsTheGaugeEveryFourthTick) {
  BossRoom p;
  TGame& g = p.g();
  TVeloxMan* b = p.boss;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(g.FCurrentBoss.Get(), b);
  EXPECT_EQ(b->FState, TVeloxMan::vsIntro);
  EXPECT_EQ(b->FDir, 1);
  // The damage box is his already (facing left, 4 px left of the record's): hits count.
  EXPECT_EQ(b->FDamageBox, (TRect{6, 8, 37, 47}));
  EXPECT_EQ(b->FTouchBox, b->FDamageBox);
  // Until 30 he waits above his screen row with the hero stopped; then the tune, channel 0
  // muted.
  while (b->FCounter < 29) p.Pass();
  EXPECT_EQ(b->FY, kRoomTop - 48);
  EXPECT_EQ(p.hero().FControl, 0);
  EXPECT_EQ(p.Events("bgm start\tboss1"), 0);
  p.Pass();
  EXPECT_EQ(p.Events("bgm start\tboss1"), 1);
  EXPECT_EQ(g.FSE->Component().GetChannel(0)->Volume(), -10000);
  // The drop, through the ceiling above the view, onto the floor.
  int fell = 0;
  while (b->FAnimIndex == veFall && fell < 200) p.Pass(), ++fell;
  EXPECT_EQ(b->FY, kStandY);
  EXPECT_EQ(b->FSpeedY, 0);
  EXPECT_EQ(b->FBarShown, 1);
  EXPECT_EQ(p.Played("etyakuti"), 1);
  // Revving: two puffs every eighth count, drifting right (he faces left) and up.
  ASSERT_TRUE(p.RunTo(veRev));
  auto fresh = [&] {
    int n = 0;
    for (TVeloxGas* gas : g.FEffects->OfType<TVeloxGas>()) n += gas->FAnimIndex == 0 && gas->FAnimTick == 1;
    return n;
  };
  int puffs = 0, ticks = 0;
  while (b->FAnimIndex < veFill && ticks < 200) {
    const int counter = b->FCounter + 1;
    p.Pass(), ++ticks;
    EXPECT_EQ(fresh(), counter % 8 == 0 ? 2 : 0) << counter;
    puffs += fresh();
  }
  EXPECT_GE(puffs, 10);
  // The fill on the held entry's own clock: "hprecover" at its tick 1, 10 every 4 ticks from
  // 10 to 280 (108 ticks), then control back, channel 0 on, channel 7 off, the flame ring.
  ASSERT_EQ(b->FAnimIndex, veFill);
  ASSERT_EQ(b->FAnimTick, 0);
  TVeloxGas* gas = p.LastOf<TVeloxGas>(*g.FEffects);
  ASSERT_NE(gas, nullptr);
  const double gx = gas->FExactX, gy = gas->FExactY;
  int filled = 0;
  while (b->FState == TVeloxMan::vsIntro && filled < 400) {
    const int hp = b->FHP;
    p.Pass(), ++filled;
    if (filled == 1) {
      EXPECT_EQ(g.FSE->FChannelKeys[kSeScreenChannel], "hprecover");
      EXPECT_NEAR(gas->FExactX - gx, 1.0, 1e-9) << "the puff drifts back (right) and up";
      EXPECT_NEAR(gas->FExactY - gy, -0.1, 1e-9);
    }
    if (b->FState == TVeloxMan::vsIntro) {
      EXPECT_EQ(b->FHP - hp, filled % 4 == 0 ? 10 : 0) << filled;
    }
  }
  EXPECT_EQ(filled, 108);
  EXPECT_EQ(b->FHP, kBossFullHP);
  EXPECT_EQ(b->FAnimIndex, veRingOut);
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_FALSE(g.FSE->IsPlaying(kSeScreenChannel));
  EXPECT_EQ(g.FSE->Component().GetChannel(0)->Volume(), 0);
}

TEST(VeloxMan, HitsDuringTheFillLeaveTheGaugeOffTheTensAndItStillEndsFull) {
  BossRoom p;
  TGame& g = p.g();
  TVeloxMan* b = p.boss;
  ASSERT_TRUE(p.RunTo(veFill));
  while (b->FHP < 100) p.Pass();
  g.FHeroDamage = 50;  // the buster's 10 takes 5
  const int hp = b->FHP;
  p.Shoot(b->FX + 16, b->FY + 20, wkBuster);
  p.Pass();
  EXPECT_EQ((b->FHP - hp + 100) % 10, 5) << "hit while filling";
  p.Intro();
  EXPECT_EQ(b->FHP, kBossFullHP);
}

TEST(VeloxMan, TheFlameRingIsHeldThrownRollsClimbsTheWallAndBreaksIntoFlamesThatBurnOut) {
  BossRoom p;
  TGame& g = p.g();
  TVeloxMan* b = p.boss;
  p.Intro();
  // The hero ahead of him, on the floor.
  p.Stand(kHeroX, kHeroY);
  p.hero().FInvulTimer = 1000;
  // 1. Entry 27, tick 1: the ring in his hands, "cwheel".
  ASSERT_TRUE(p.RunTo(veRingGiven));
  p.Pass();
  EXPECT_EQ(p.CountOf<TVeloxCindrelWheel>(*g.FEnemyAttacks), 0);
  p.Pass();
  TVeloxCindrelWheel* w = b->FWheel;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->FMode, TVeloxCindrelWheel::cmHeld);
  EXPECT_EQ(w->FX, b->FX - 3);
  EXPECT_EQ(w->FY, b->FY + 3);
  EXPECT_EQ(w->FPower, 2);
  EXPECT_EQ(w->FHitKind, hkShock);
  EXPECT_EQ(p.Played("cwheel"), 1);
  // It turns back a sixteenth of pi a tick (he faces left) and its radius grows to 16.
  const double phase = w->FPhase;
  p.Pass();
  EXPECT_NEAR(w->FPhase - phase, -TVeloxCindrelWheel::kTurn, 1e-9);
  // 2. The jump: -26, held in his hands to the top, where he hangs.
  ASSERT_TRUE(p.RunTo(veJump));
  int rose = 0;
  while (b->FAnimIndex == veJump && rose < 100) {
    const int by = b->FY;  // the ring is placed before he moves
    p.Pass(), ++rose;
    if (b->FWheel) {
      EXPECT_EQ(w->FY, by + 3);
    }
  }
  EXPECT_EQ(b->FAnimIndex, veThrow);
  EXPECT_EQ(b->FY, kStandY - 88) << "26 + 25 + ... + 1 quarter pixels up, the exact 369 - 87.75 truncated";
  EXPECT_DOUBLE_EQ(w->FRadius, TVeloxCindrelWheel::kMaxRadius);
  // 3. Entry 31, tick 1: thrown at the hero, ahead and below, as aimed.
  ASSERT_TRUE(p.RunTo(veThrown));
  p.Pass(), p.Pass();
  ASSERT_EQ(w->FMode, TVeloxCindrelWheel::cmThrown);
  EXPECT_EQ(b->FWheel.Get(), nullptr);
  EXPECT_GT(w->FHeading, kPi / 2);
  // 4. The ring on the floor: 20 ticks, then 4 px a tick left to the wall, up it to the
  // ceiling, and four flames.
  int t = 0;
  while (w->FMode == TVeloxCindrelWheel::cmThrown && t < 200) p.Pass(), ++t;
  ASSERT_EQ(w->FMode, TVeloxCindrelWheel::cmRolling);
  EXPECT_EQ(w->FY, test::kUpperFloor - 43);
  const int x0 = w->FX;
  for (int i = 0; i < 20; ++i) p.Pass();
  EXPECT_EQ(w->FX, x0);
  p.Pass();
  EXPECT_EQ(w->FX, x0 - 4);
  TRef<TVeloxCindrelWheel> ring = w;
  // He falls back meanwhile.
  ASSERT_TRUE(p.RunTo(veLanded, 60));
  EXPECT_EQ(b->FY, kStandY);
  t = 0;
  while (ring && ring->FMode != TVeloxCindrelWheel::cmClimbing && t < 200) p.Pass(), ++t;
  ASSERT_TRUE(ring);
  EXPECT_LE(ring->FX, kRoomLeft + 16);
  const int wallX = ring->FX;
  t = 0;
  while (ring && t < 200) {
    const int y = ring->FY;
    p.Pass(), ++t;
    if (ring) {
      EXPECT_EQ(ring->FY, y - 4);
    }
    if (ring) {
      EXPECT_EQ(ring->FX, wallX);
    }
  }
  EXPECT_FALSE(ring);
  std::vector<TVeloxFlame*> flames;
  for (TVeloxFlame* f : g.FEnemyAttacks->OfType<TVeloxFlame>()) flames.push_back(f);
  ASSERT_EQ(flames.size(), 4u);
  // The flames fly toward the room, where the hero is: hero X - the ring's X - 8 36ths of a
  // pixel a tick (at most 85).
  for (TVeloxFlame* f : flames) EXPECT_EQ(f->FSpeedX, std::min(p.hero().FX - wallX - 8, TVeloxFlame::kMaxSpeed));
  TRef<TVeloxFlame> flame = flames[0];
  t = 0;
  while (flame && flame->FCounter == 0 && t < 200) p.Pass(), ++t;
  ASSERT_TRUE(flame);
  EXPECT_EQ(flame->FY, test::kUpperFloor - 31);
  EXPECT_GT(flame->FX, wallX);
  // Burning: medium, large at 10, medium at 70, small at 90, gone at 100.
  struct Step {
    int Counter, Entry, Top;
  };
  const Step steps[] = {{1, vfMedium, 12}, {10, vfLarge, 2}, {69, vfLarge, 2}, {70, vfMedium, 12}, {90, vfSmall, 22}};
  for (const Step& s : steps) {
    while (flame && flame->FCounter < s.Counter) p.Pass();
    ASSERT_TRUE(flame);
    EXPECT_EQ(flame->FTouchBox.Top, s.Top) << s.Counter;
    EXPECT_GE(flame->FAnimIndex, s.Entry) << s.Counter;
    EXPECT_LE(flame->FAnimIndex, s.Entry + 2) << s.Counter;
  }
  while (flame && flame->FCounter < 99) p.Pass();
  ASSERT_TRUE(flame);
  p.Pass();
  EXPECT_FALSE(flame);
}

TEST(VeloxMan, ARingThrownBackBehindHimFallsStraightDown) {
  // The hero ahead of him (left) gets the aimed throw; behind him (right, below) the ring
  // falls straight down.
  struct Case {
    int HeroX;
    bool StraightDown;
  };
  for (const Case& c : {Case{kRoomLeft + 34, false}, Case{kRoomLeft + 210, true}}) {
    BossRoom p;
    TVeloxMan* b = p.boss;
    p.Intro();
    p.hero().FInvulTimer = 5000;
    ASSERT_TRUE(p.RunTo(veThrown));
    p.Stand(c.HeroX, kHeroY);
    TRef<TVeloxCindrelWheel> w = b->FWheel;
    ASSERT_TRUE(w);
    p.Pass(), p.Pass();
    ASSERT_EQ(w->FMode, TVeloxCindrelWheel::cmThrown);
    const double aimed = std::atan2(kHeroY - w->FY - 8, c.HeroX - w->FX - 8);
    if (c.StraightDown) {
      EXPECT_LT(aimed, kPi / 2);
      EXPECT_DOUBLE_EQ(w->FHeading, kPi / 2) << c.HeroX;
    } else {
      EXPECT_NEAR(w->FHeading, aimed, 0.05) << c.HeroX;
    }
  }
}

TEST(VeloxMan, TheSuctionPullsTheHeroTwoPixelsATickUnlessHeIsInvincible) {
  BossRoom p;
  TVeloxMan* b = p.boss;
  p.Intro();
  p.hero().FInvulTimer = 5000;
  ASSERT_TRUE(p.RunTo(veSuckStart));
  EXPECT_EQ(b->FState, TVeloxMan::vsSuction);
  ASSERT_TRUE(p.RunTo(veSuck));
  p.g().FEnemyAttacks->Clear();  // the flames
  // Invincible: he stays.
  p.Stand(kHeroX, kHeroY);
  p.hero().FControl = 0;
  p.hero().FInvulTimer = 20;
  p.Pass();
  EXPECT_EQ(p.hero().FX, kHeroX);
  // Not invincible: 2 px a tick toward X + 8.
  p.hero().FInvulTimer = 0;
  for (int i = 1; i <= 5; ++i) {
    p.Pass();

    EXPECT_EQ(p.hero().FX, kHeroX + 2 * i);
  }
  // It ends between counts 60 and 180; 90 ticks of slowing down, then the car.
  int sucked = b->FCounter;
  while (b->FAnimIndex < veSlow && sucked < 400) {
    p.hero().FInvulTimer = 1000;
    p.Pass(), ++sucked;
  }
  EXPECT_GE(sucked, 60);
  EXPECT_LE(sucked, 180);
  int slowing = 0;
  while (b->FState == TVeloxMan::vsSuction && slowing < 200) p.Pass(), ++slowing;
  EXPECT_EQ(slowing, 90);
  EXPECT_EQ(b->FAnimIndex, veCar);
}

// Runs a room to the car charges, the hero out of the way.
void ToCharges(BossRoom& p) {
  p.Intro();
  for (int i = 0; i < 3000 && p.boss->FState != TVeloxMan::vsCharges; ++i) {
    p.hero().FInvulTimer = 1000;
    p.Pass();
  }
  ASSERT_EQ(p.boss->FState, TVeloxMan::vsCharges);
}

TEST(VeloxMan, ACarChargeGuardsRunsAtRandomOrAtEightyAndBrakesBeforeTheWall) {
  BossRoom p;
  TGame& g = p.g();
  TVeloxMan* b = p.boss;
  ToCharges(p);
  // Entry 55, tick 1: only the front guard.
  p.Pass(), p.Pass();
  EXPECT_EQ(b->FDamageBox, TRect{});
  EXPECT_EQ(b->FGuardBox, (TRect{0, 27, 38, 47}));
  // A shot meets the guard.
  p.hero().FInvulTimer = 1000;
  TRef<TStillShot> shot = p.Shoot(b->FX + 10, b->FY + 36, wkBuster);
  const int hp = b->FHP;
  p.Pass();
  EXPECT_EQ(b->FHP, hp);
  ASSERT_TRUE(shot);
  EXPECT_GT(shot->Reflected, 0);
  g.FHeroAttacks->Clear();
  // Entry 59: "velox_charge" looping on channel 4; the start at the latest at count 80,
  // "velox_run" then, and 5 ticks later 6 px a tick.
  ASSERT_TRUE(p.RunTo(veDrive));
  p.Pass();
  EXPECT_EQ(g.FSE->FChannelKeys[kSeEffectChannel], "velox_charge");
  int t = 0;
  while (b->FCounter < 90 && t < 200) {
    p.hero().FInvulTimer = 1000;
    p.Pass(), ++t;
  }
  EXPECT_LE(t, 80);
  EXPECT_EQ(b->FCounter, 90);
  EXPECT_EQ(g.FSE->FChannelKeys[kSeEffectChannel], "velox_run");
  const int x = b->FX;
  for (int i = 0; i < 4; ++i) p.Pass();
  EXPECT_EQ(b->FX, x);
  p.Pass();
  EXPECT_EQ(b->FSpeedX, TVeloxMan::kFullSpeed);
  EXPECT_EQ(b->FX, x - 6);
  // A wall 34 px ahead: the braking, 11 down to 0, the damage box back on entry 63.
  t = 0;
  while (b->FAnimIndex != veBrake && t < 200) {
    p.hero().FInvulTimer = 1000;
    p.Pass(), ++t;
  }
  EXPECT_TRUE(g.IsTileBlocked(b->FX - 34, b->FY + 24));
  EXPECT_FALSE(g.IsTileBlocked(b->FX - 34 + 6, b->FY + 24));
  EXPECT_EQ(b->FSpeedX, TVeloxMan::kFullSpeed - 1);
  ASSERT_TRUE(p.RunTo(veBraked));
  p.Pass(2);
  EXPECT_EQ(b->FDamageBox, (TRect{6, 8, 37, 47}));
  EXPECT_EQ(b->FGuardBox, TRect{});
  ASSERT_TRUE(p.RunTo(veStanding));
  EXPECT_GE(b->FX, kRoomLeft + 16) << "never into the wall";
  EXPECT_EQ(b->FSpeedX, 0);
  // Standing: he turns at 10 (4 px the new way).
  const int sx = b->FX;
  while (b->FCounter < 10) p.Pass();
  EXPECT_EQ(b->FDir, 0);
  EXPECT_EQ(b->FX, sx - 4);
}

TEST(VeloxMan, AfterEachChargeTheRunsMadeDecideBetweenAnotherAndTheFlameRing) {
  // Runs made, the range of the draw, the draw, the flame ring chosen.
  struct Case {
    int Runs, Range, Draw;
    bool Ring;
  };
  const Case cases[] = {{1, 100, 14, true}, {1, 100, 15, false}, {2, 85, 49, true}, {2, 85, 50, false},
                        {3, 35, 14, true},  {3, 35, 15, false},  {4, 0, 0, true}};
  for (const Case& c : cases) {
    BossRoom p;
    TVeloxMan* b = p.boss;
    ToCharges(p);
    b->FCarRuns = c.Runs - 1;
    ASSERT_TRUE(p.RunTo(veStanding));
    while (b->FCounter < 19) {
      p.hero().FInvulTimer = 1000;
      p.Pass();
    }
    if (c.Range > 0) BossRoom::NextDraw(c.Range, c.Draw);
    p.Pass();
    if (c.Ring) {
      EXPECT_EQ(b->FState, TVeloxMan::vsRing) << c.Runs << " " << c.Draw;
      EXPECT_EQ(b->FCarRuns, 0);
    } else {
      EXPECT_EQ(b->FState, TVeloxMan::vsCharges) << c.Runs << " " << c.Draw;
      EXPECT_EQ(b->FAnimIndex, veCar);
      EXPECT_EQ(b->FCarRuns, c.Runs);
    }
  }
}

TEST(VeloxMan, AHeroHitAtFullSpeedIsRammedAndAgainstTheWallTakesTwoNotchesOnce) {
  BossRoom p;
  TGame& g = p.g();
  TVeloxMan* b = p.boss;
  ToCharges(p);
  int t = 0;
  while (b->FSpeedX != TVeloxMan::kFullSpeed && t < 300) {
    p.hero().FInvulTimer = 1000;
    p.Pass(), ++t;
  }
  ASSERT_EQ(b->FSpeedX, TVeloxMan::kFullSpeed);
  // The hero just ahead, open to contact.
  g.FEnemyAttacks->Clear();
  p.hero().FHP = kHeroMaxHP;
  p.Stand(b->FX - 40, kHeroY);
  p.hero().FControl = 0;
  p.hero().FInvulTimer = 0;
  t = 0;
  while (b->FRamPush == 0 && t < 30) p.Pass(), ++t;
  ASSERT_EQ(b->FRamPush, -TVeloxMan::kRamPush);
  const int hp = p.hero().FHP;
  // Pushed left a quarter of the push a tick, the push easing by 1, into the wall.
  const double x = p.hero().FExactX;
  p.Pass();
  EXPECT_EQ(b->FRamPush, -TVeloxMan::kRamPush + 1);
  EXPECT_LE(p.hero().FExactX - x, -TVeloxMan::kRamPush / 4.0 + 1e-9);
  t = 0;
  while (b->FRamPush != 0 && t < 60) p.Pass(), ++t;
  EXPECT_EQ(b->FRamPush, 0);
  EXPECT_LE(p.hero().FX + 10, kRoomLeft + 16 + 1) << "against the wall";
  EXPECT_LT(p.hero().FHP, hp) << "the ram's 2 notches";
  const int after = p.hero().FHP;
  for (int i = 0; i < 20; ++i) {
    p.hero().FInvulTimer = 1000;
    p.Pass();
  }
  EXPECT_EQ(p.hero().FHP, after) << "once";
}

TEST(VeloxMan, HisDamageTableReflectsTheStrikeAndTheFlameWheelAndTakesSixtyFromTheChargedNoise) {
  TDamageTable defaults{};
  InitDamageTable(defaults);
  struct Case {
    int Kind, Damage;
  };
  const Case cases[] = {{wkBuster, defaults[wkBuster]},
                        {wkCracker, 10},
                        {wkStrike, 0},
                        {wkFlameWheel, 0},
                        {wkNoise1, 30},
                        {wkNoise2, 60},
                        {wkFist, 20}};
  BossRoom p;
  TVeloxMan* b = p.boss;
  p.Intro();
  for (const Case& c : cases) {
    b->FInvulTimer = 0;
    b->FHitFlash = 0;
    b->FHP = kBossFullHP;
    TStillShot* shot = p.Shoot(b->FX + 16, b->FY + 20, static_cast<uint8_t>(c.Kind));
    TRef<TStillShot> ref = shot;
    p.hero().FInvulTimer = 1000;
    p.Pass();
    EXPECT_EQ(kBossFullHP - b->FHP, c.Damage) << c.Kind;
    if (c.Damage == 0 && ref) {
      EXPECT_GT(ref->Reflected, 0) << c.Kind;
    }
    p.g().FHeroAttacks->Clear();
  }
}

TEST(VeloxMan, DefeatedHoldingTheRingHeLeavesTheStageClearAndHisHandleReadsNone) {
  BossRoom p;
  TGame& g = p.g();
  TVeloxMan* b = p.boss;
  p.Intro();
  p.hero().FInvulTimer = 1000;
  ASSERT_TRUE(p.RunTo(veJumpStart));
  ASSERT_TRUE(b->FWheel);
  b->FInvulTimer = 0;
  b->FHP = 1;
  p.Shoot(b->FX + 16, b->FY + 20, wkBuster);
  p.Pass();
  EXPECT_EQ(b->FActive, 0);
  EXPECT_EQ(g.FCurrentBoss.Get(), nullptr);
  EXPECT_FALSE(b->FWheel) << "the list clear took the ring";
  EXPECT_EQ(p.CountOf<TVeloxCindrelWheel>(*g.FEnemyAttacks), 0);
  EXPECT_EQ(p.CountOf<TStageClear>(*g.FEnemyAttacks), 1);
  EXPECT_EQ(g.FLastBoss, bnVelox);
  p.Pass(100);
}

}  // namespace
}  // namespace vqx
