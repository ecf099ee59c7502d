// The support robots through the real tick from the press of Attack: the dog's drop with its
// landing rule (it lands, gives up in view, or falls out of it), the launch that throws the
// hero up, in water and out, and its leaving; the docking from the call to the equipped
// adaptor over the frozen world and its still frame; the fist's flights, homing, return and
// its harmful return; the bird's choice of target and the one-hit kill it pays for.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/camera.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/enemy_attack.h"
#include "stage/item.h"
#include "stage/stage_scene.h"
#include "stage/weapons/support_dog.h"
#include "stage/weapons/support_fist_bird.h"
#include "tests/stage_play.h"
#include "tests/test_weapons.h"

namespace vqx {
namespace {

using test::AttacksOf;
using test::FirstAttack;
using test::kStandY;
using test::Pos;
using test::PosOf;
using test::VK_ATTACK;
using test::VK_JUMP;
using test::WeaponWorld;

// ---- The dog coil ----

TEST(DogCoil, DropsInAheadLandsAndThrowsAFallingHeroUp) {
  WeaponWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Arm(9, 100, 0, 0);
  w.Press();
  TRef<TDakoCoil> dog(FirstAttack<TDakoCoil>(g));
  ASSERT_TRUE(dog);
  EXPECT_EQ(PosOf(*dog), (Pos{124, -31}));  // 24 px ahead, 31 px above the view
  EXPECT_EQ(w.Energy(9), 280);              // calling costs nothing
  // 6 px a tick down to the floor: Y 161 on tick 32, the landing taking it to entry 3 on 41.
  w.Tick(31);
  EXPECT_EQ(dog->FY, -31 + 31 * 6);
  EXPECT_EQ(dog->FMode, TDakoCoil::Dropping);
  w.Tick();
  EXPECT_EQ(dog->FY, 161);
  EXPECT_EQ(dog->FMode, TDakoCoil::Landed);
  w.Tick(9);
  EXPECT_EQ(dog->FAnimIndex, TDakoCoil::Waiting);
  // While it is out, Attack fires the dog's busters, three at most.
  for (int i = 0; i < 4; ++i) {
    w.Press();
    w.Tick();
  }
  EXPECT_EQ(AttacksOf<TBuster>(g).size(), 3u);
  EXPECT_EQ(AttacksOf<TBuster>(g)[0]->FBitmap, g.FBitmaps->Find("dako_buster"));
  // The hero drops onto it: his point (X + 12, Y + 25) in its launch area (132-148, 177-185).
  h.SetState(hsAir, 0);
  h.SetX(120);
  h.SetY(140);
  h.FSpeedY = 4;
  w.Key(VK_JUMP, true);  // held through the rise: letting go does not cut it
  int launched = 0;
  for (int t = 1; t <= 20 && !launched; ++t) {
    w.Tick();
    if (dog->FAnimIndex == TDakoCoil::Launch) launched = t;
  }
  ASSERT_NE(launched, 0);
  EXPECT_EQ(w.Energy(9), 260);
  EXPECT_EQ(h.FJumpCut, 0);
  EXPECT_EQ(w.ChannelKey(1), "tyakuti");
  // Thrown at -28 quarter pixels: 7 px up on the launch tick, then 6.75, 6.5 ...
  const double y0 = h.FExactY;
  w.Key(VK_JUMP, false);
  w.Tick();
  EXPECT_DOUBLE_EQ(h.FExactY, y0 - 6.75);
  EXPECT_EQ(h.FSpeedY, -26);
  w.Tick(3);
  EXPECT_EQ(h.FSpeedY, -23);
}

TEST(DogCoil, InWaterItThrowsAtMinus25) {
  WeaponWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  const int x = test::HeroMapLayout::PoolX + 8;
  w.Arm(9, x, 0, x - 100, 224 - 31);  // on the pool's floor
  w.Press();
  TRef<TDakoCoil> dog(FirstAttack<TDakoCoil>(g));
  for (int t = 0; t < 60 && dog->FAnimIndex != TDakoCoil::Waiting; ++t) w.Tick();
  ASSERT_EQ(dog->FAnimIndex, TDakoCoil::Waiting);
  EXPECT_EQ(dog->FY, 224 - 31);
  h.SetState(hsAir, 0);
  h.SetX(x + 20);
  h.SetY(182);
  h.FSpeedY = 4;
  h.FInWater = 1;
  for (int t = 0; t < 60 && dog->FAnimIndex != TDakoCoil::Launch; ++t) w.Tick();
  ASSERT_EQ(dog->FAnimIndex, TDakoCoil::Launch);
  EXPECT_EQ(h.FInWater, 1);
  // The launch, then the water's slow pull (one every third tick).
  EXPECT_EQ(h.FSpeedY, g.FTick % 3 == 0 ? -24 : -25);
}

TEST(DogCoil, LeavesAfter300TicksWaitingOr90AfterALaunch) {
  WeaponWorld w;
  TGame& g = w.g();
  w.Arm(9, 100, 0, 0);
  w.Press();
  TRef<TDakoCoil> dog(FirstAttack<TDakoCoil>(g));
  w.Tick(32);  // landed
  w.Tick(299);
  EXPECT_EQ(dog->FMode, TDakoCoil::Landed);
  w.Tick();
  EXPECT_EQ(dog->FMode, TDakoCoil::Leaving);
  EXPECT_EQ(dog->FAnimIndex, TDakoCoil::FoldFirst);
  // It folds up (10 ticks with this one), then rises 6 px a tick until it is 32 px above
  // the view.
  w.Tick(9);
  EXPECT_EQ(dog->FY, 161);
  w.Tick();
  EXPECT_EQ(dog->FY, 155);
  w.Tick(31);
  ASSERT_TRUE(dog);
  EXPECT_EQ(dog->FY, -31);
  w.Tick();
  EXPECT_FALSE(dog);
  // The weapon may be switched again and the dog called again.
  w.Press();
  EXPECT_EQ(AttacksOf<TDakoCoil>(g).size(), 1u);
  // After a launch it goes 90 ticks later.
  w.Arm(9, 100, 0, 0);
  w.Press();
  dog = FirstAttack<TDakoCoil>(g);
  w.Tick(42);
  TVoltaro& h = w.hero();
  h.SetState(hsAir, 0);
  h.SetX(120);
  h.SetY(152);  // his point at Y 177, the top of the launch area
  h.FSpeedY = 4;
  w.Tick();
  ASSERT_EQ(dog->FAnimIndex, TDakoCoil::Launch);
  w.Tick(89);
  EXPECT_EQ(dog->FMode, TDakoCoil::Landed);
  w.Tick();
  EXPECT_EQ(dog->FMode, TDakoCoil::Leaving);
}

// The fixture map with a block of columns 8-10, rows 9-11, ahead of a hero at X 100: its top
// (Y 144) is 48 px above his floor.
writers::StageMap StepMap() {
  writers::StageMap m = test::HeroFixtureMap();
  for (int c = 8; c <= 10; ++c)
    for (int r = 9; r <= 11; ++r) m.SetTile(c, r, 1, 15);
  return m;
}

TEST(DogCoil, OverAFloorTooHighItGivesUpInViewAndLeaves) {
  WeaponWorld w({}, StepMap());
  TGame& g = w.g();
  w.Arm(9, 100, 0, 0);
  w.Press();
  TRef<TDakoCoil> dog(FirstAttack<TDakoCoil>(g));
  // Past the line 56 px above the hero's Y at the call it meets the block's top at Y 113:
  // more than 32 px above him. It gives up there, folds up and rises away.
  w.Tick(23);
  EXPECT_EQ(dog->FMode, TDakoCoil::Dropping);
  w.Tick();
  EXPECT_EQ(dog->FY, 113);
  EXPECT_EQ(dog->FMode, TDakoCoil::Leaving);
  EXPECT_EQ(dog->FAnimIndex, TDakoCoil::FoldFirst);
  for (int t = 0; t < 60 && dog; ++t) w.Tick();
  EXPECT_FALSE(dog);
  EXPECT_EQ(w.Energy(9), 280);
  // The hero can call it again.
  w.Press();
  EXPECT_EQ(AttacksOf<TDakoCoil>(g).size(), 1u);
}

TEST(DogCoil, WithNoFloorUnderItFallsOutOfTheView) {
  WeaponWorld w;
  TGame& g = w.g();
  // Facing left at the pit's edge: the dog comes down over the pit (X 6).
  w.Arm(9, 30, 1, 0);
  w.Press();
  TRef<TDakoCoil> dog(FirstAttack<TDakoCoil>(g));
  ASSERT_EQ(dog->FX, 6);
  w.Tick(42);
  ASSERT_TRUE(dog);
  EXPECT_EQ(dog->FMode, TDakoCoil::Dropping);
  EXPECT_EQ(dog->FY, -31 + 42 * 6);
  w.Tick();  // at Y 227, below the view
  EXPECT_FALSE(dog);
}

// ---- The docking ----

struct DockWatch {
  int frozenFrom = 0, approachEnd = 0, combined = 0, equipped = 0;
  Pos dogAtApproachEnd{};
};

TEST(Docking, FromTheCallToTheAdaptorOverTheFrozenWorld) {
  WeaponWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Arm(11, 100, 0, 0);
  // A bullet in the air that the frozen world stops.
  auto* bullet = g.FEnemyAttacks->Make<TGeneralEA>(&g, 230, 40, 180, 0.5, &h, 1);
  w.Press();
  TRef<TDakoEquip> dog(FirstAttack<TDakoEquip>(g));
  ASSERT_TRUE(dog);
  EXPECT_EQ(PosOf(*dog), (Pos{124, -31}));
  DockWatch seen;
  int bulletX = 0;
  for (int t = 1; t <= 160; ++t) {
    w.Tick();
    if (!seen.frozenFrom && g.FWorldFrozen) {
      seen.frozenFrom = t;
      bulletX = bullet->FX;
      EXPECT_EQ(h.FControl, 0);
      EXPECT_EQ(h.FState, hsStand);
      EXPECT_EQ(dog->FMode, TDakoEquip::Approaching);
      EXPECT_EQ(dog->FDir, 1);  // it faces the hero
    }
    if (dog && !seen.approachEnd && dog->FMode == TDakoEquip::Descending) {
      seen.approachEnd = t;
      seen.dogAtApproachEnd = PosOf(*dog);
    }
    if (!seen.combined && seen.frozenFrom && !dog) seen.combined = t;
    if (!seen.equipped && h.FAdaptorOn) seen.equipped = t;
    if (g.FWorldFrozen && t > seen.frozenFrom) {
      // Nothing else moves, and the picture is the still frame with the hero over it: the
      // bullet's corner shows as it was.
      EXPECT_EQ(bullet->FX, bulletX);
      const size_t at = static_cast<size_t>(40 * 256 + 230);
      EXPECT_EQ(g.FFrameBuffer[at], StageScene().StillFrame[at]);
    }
  }
  // Landed on tick 32, on entry 3 from tick 42; docking on its 5th tick there.
  EXPECT_EQ(seen.frozenFrom, 46);
  // 15 ticks to 48 px above the hero, 30 ticks of waiting, a drop of 8 px a tick.
  EXPECT_EQ(seen.approachEnd, 61);
  EXPECT_EQ(seen.dogAtApproachEnd, (Pos{100, 113}));
  EXPECT_EQ(seen.combined, 97);
  EXPECT_TRUE(std::find(g.FSE->FChannelKeys.begin() + 2, g.FSE->FChannelKeys.end(), "combine") !=
              g.FSE->FChannelKeys.end());
  // The docking pose counts 51 ticks from the touch; then the world runs again.
  EXPECT_EQ(seen.equipped, 97 + 50);
  EXPECT_EQ(g.FWorldFrozen, 0);
  EXPECT_EQ(h.FControl, 1);
  EXPECT_EQ(h.FFistReady, 1);
  EXPECT_EQ(h.FDockTimer, 0);
  EXPECT_NE(bullet->FX, bulletX);
}

TEST(Docking, OnALadderTheTouchIsCountedByTheLoopCount) {
  WeaponWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  const int x = test::HeroMapLayout::LadderX - 8;
  w.Arm(11, x, 0, x - 100, 120, hsLadder);
  w.Press();
  TRef<TDakoEquip> dog(FirstAttack<TDakoEquip>(g));
  int combined = 0, equipped = 0;
  for (int t = 1; t <= 200 && !equipped; ++t) {
    w.Tick();
    if (!combined && g.FWorldFrozen && !dog) combined = t;
    if (!equipped && h.FAdaptorOn) equipped = t;
    if (g.FWorldFrozen && !combined) {
      EXPECT_EQ(h.FDockTimer, 0) << t;  // his ladder pose does not count
    }
  }
  ASSERT_NE(combined, 0);
  EXPECT_EQ(h.FState, hsLadder);
  EXPECT_EQ(equipped, combined + 50);
}

TEST(Docking, TheDogWaits120TicksAtMostForAFreeHero) {
  WeaponWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Arm(11, 100, 0, 0);
  w.Press();
  TRef<TDakoEquip> dog(FirstAttack<TDakoEquip>(g));
  w.Tick(41);
  ASSERT_EQ(dog->FAnimIndex, TDakoEquip::Waiting);
  h.FKnockTimer = 500;  // not free of his status
  w.Tick(119);
  EXPECT_EQ(dog->FMode, TDakoEquip::DroppingOrWaiting);
  w.Tick();
  EXPECT_EQ(dog->FMode, TDakoEquip::Leaving);
  EXPECT_EQ(g.FWorldFrozen, 0);
  for (int t = 0; t < 60 && dog; ++t) w.Tick();
  EXPECT_FALSE(dog);
  EXPECT_EQ(h.FAdaptorOn, 0);
}

// ---- The fist ----

// The hero docked and holding Attack for 95 ticks: its release sends the fist.
void Charge(WeaponWorld& w) {
  TVoltaro& h = w.hero();
  h.FAdaptorOn = 1;
  h.FFistReady = 1;
  w.Key(VK_ATTACK, true);
  w.Tick(95);
  w.g().FHeroAttacks->Clear(kClearAll);  // the buster of the press
  h.FFistReady = 1;
  w.Key(VK_ATTACK, false);
  w.Tick();
}

TEST(Fist, FliesSixtyFourPxStraightAndComesBackToTheHand) {
  WeaponWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Arm(11, 100, 0, 0);
  Charge(w);
  TRef<TKnukko> fist(FirstAttack<TKnukko>(g));
  ASSERT_TRUE(fist);
  EXPECT_EQ(PosOf(*fist), (Pos{111, kStandY}));
  EXPECT_EQ(h.FFistReady, 0);
  EXPECT_EQ(h.FCharge, 0);
  EXPECT_EQ(w.ChannelKey(0), "hwrap");
  // Nothing more while it is away.
  w.Press();
  EXPECT_EQ(g.FHeroAttacks->Count(), 1);
  w.Tick(14);
  EXPECT_EQ(fist->FX, 111 + 4 * 15);
  EXPECT_EQ(fist->FMode, TKnukko::Out);
  w.Tick();
  EXPECT_EQ(fist->FX, 111 + 4 * 16);
  EXPECT_EQ(fist->FMode, TKnukko::Returning);  // 64 px flown
  w.Tick();
  EXPECT_EQ(fist->FX, 171);
  EXPECT_EQ(fist->FDir, 1);
  // Home once within 8 px of the hero (X 108): on its 17th tick back.
  w.Tick(15);
  ASSERT_TRUE(fist);
  EXPECT_EQ(fist->FX, 111);
  w.Tick();
  EXPECT_FALSE(fist);
  EXPECT_EQ(h.FFistReady, 1);
  EXPECT_EQ(w.ChannelKey(0), "armreturn");
  EXPECT_EQ(h.FHP, kHeroMaxHP);
}

TEST(Fist, WithTheHomingItemItChasesTheNearestEnemyAhead) {
  WeaponWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  g.FItemSet.set(ibHoming);
  // Nothing ahead (only behind): 96 px straight.
  w.Arm(11, 100, 0, 0);
  w.Target(40, 150);
  Charge(w);
  TKnukko* fist = FirstAttack<TKnukko>(g);
  EXPECT_EQ(fist->FHoming, 0);
  EXPECT_EQ(fist->FRange, 96);
  w.Tick(23);
  EXPECT_EQ(fist->FMode, TKnukko::Out);
  w.Tick();
  EXPECT_EQ(fist->FMode, TKnukko::Returning);
  // Ahead, in view: the nearest is chased, turning 10 degrees a tick.
  w.Arm(11, 100, 0, 0);
  auto* far = w.Target(230, 100, 40, 100);
  auto* near = w.Target(180, 90, 40, 100);
  Charge(w);
  fist = FirstAttack<TKnukko>(g);
  ASSERT_EQ(fist->FHoming, 1);
  EXPECT_EQ(fist->FTarget.Get(), near);
  std::vector<int> headings;
  for (int t = 0; t < 40 && near->FHP == 100; ++t) {
    w.Tick();
    if (fist->FMode == TKnukko::Out) headings.push_back(fist->FHeading);
  }
  EXPECT_EQ(near->FHP, 60);
  EXPECT_EQ(far->FHP, 100);
  EXPECT_EQ(fist->FMode, TKnukko::Returning);
  EXPECT_EQ(fist->FTouchBox, TRect{});
  for (size_t i = 1; i < headings.size(); ++i) {
    const int turn = std::abs(headings[i] - headings[i - 1]);
    EXPECT_TRUE(turn == 0 || turn == 10 || turn == 350) << i;
  }
  (void)h;
}

TEST(Fist, ATargetThatGoesSendsItBack) {
  WeaponWorld w;
  TGame& g = w.g();
  g.FItemSet.set(ibHoming);
  w.Arm(11, 100, 0, 0);
  auto* target = w.Target(200, 60, 40, 100);
  Charge(w);
  TKnukko* fist = FirstAttack<TKnukko>(g);
  ASSERT_EQ(fist->FTarget.Get(), target);
  w.Tick(3);
  g.FEnemies->Remove(target);  // freed: the fist's handle reads nothing
  EXPECT_EQ(fist->FTarget.Get(), nullptr);
  w.Tick();
  EXPECT_EQ(fist->FMode, TKnukko::Returning);
  // And one that leaves the view.
  w.Arm(11, 100, 0, 0);
  target = w.Target(200, 60, 40, 100);
  Charge(w);
  fist = FirstAttack<TKnukko>(g);
  w.Tick(2);
  target->SetX(400);
  w.Tick();
  EXPECT_EQ(fist->FMode, TKnukko::Returning);
}

TEST(Fist, MarkedHarmfulItsReturnHurtsTheHeroForFour) {
  WeaponWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Arm(11, 100, 0, 0);
  Charge(w);
  TRef<TKnukko> fist(FirstAttack<TKnukko>(g));
  fist->MarkHarmful();
  for (int t = 0; t < 60 && fist; ++t) w.Tick();
  EXPECT_FALSE(fist);
  EXPECT_EQ(h.FHP, kHeroMaxHP - 4 * g.FEnemyDamage);
  EXPECT_EQ(h.FKnockTimer, 29);  // knocked back (counted once by the drawing)
  EXPECT_EQ(h.FFistReady, 1);
  // A return that kills him: his attacks go with him while the fist's own turn runs.
  w.Arm(11, 100, 0, 0);
  Charge(w);
  fist = FirstAttack<TKnukko>(g);
  fist->MarkHarmful();
  h.FHP = 30;
  for (int t = 0; t < 60 && fist; ++t) w.Tick();
  EXPECT_FALSE(fist);
  EXPECT_EQ(h.FState, hsDead);
  EXPECT_EQ(g.FHeroAttacks->Count(), 0);
  EXPECT_NE(w.ChannelKey(0), "armreturn");
}

TEST(Fist, ClearedAwayItLeavesTheHandFree) {
  WeaponWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Arm(11, 100, 0, 0);
  Charge(w);
  ASSERT_EQ(h.FFistReady, 0);
  // A section change that takes everything, as the rematch capsules' does.
  g.ChangeScene(1, kClearAll, kClearEnemies, kClearEnemyAttacks);
  EXPECT_EQ(g.FHeroAttacks->Count(), 0);
  EXPECT_EQ(h.FFistReady, 1);
  w.Press();
  EXPECT_EQ(AttacksOf<TBuster>(g).size(), 1u);  // the adaptor shoots again
}

// In the test room: the fist out as the hero walks into the exit is called back during the
// scroll and comes home; a shot of his that is out stays behind.
TEST(Fist, ASectionChangeKeepsItAndTheScrollCallsItBack) {
  test::StagePlay p;
  p.EnterPlaying("morbek4", 0);
  TGame& g = p.g();
  for (int i = 0; i < 400 && !p.hero().FReady; ++i) p.Pass();
  TVoltaro& h = p.hero();
  p.Stand(440);
  p.cam().SetX(256);
  h.FWeapon = 11;
  h.FAdaptorOn = 1;
  h.FireKnukko();
  TRef<TKnukko> fist(FirstAttack<TKnukko>(g));
  // Away from the section change, Clear(kKeepTravellers) leaves it.
  g.FHeroAttacks->Clear(kKeepTravellers);
  ASSERT_TRUE(fist);
  p.rig.Key(VK_RIGHT, true);
  bool recalledInScroll = false;
  for (int i = 0; i < 400 && g.FSceneNo == 0; ++i) {
    p.Pass();
    if (fist && h.FControl == 0 && fist->FMode == TKnukko::Returning) recalledInScroll = true;
  }
  p.rig.Key(VK_RIGHT, false);
  ASSERT_EQ(g.FSceneNo, 13);
  EXPECT_TRUE(recalledInScroll || !fist);
  for (int i = 0; i < 100 && fist; ++i) p.Pass();
  EXPECT_FALSE(fist);
  EXPECT_EQ(h.FFistReady, 1);
}

// ---- The bird ----

struct BirdWorld : WeaponWorld {
  BirdWorld() { Arm(12, 100, 0, 0); }
  TPipo* Call() {
    Press();
    return FirstAttack<TPipo>(g());
  }
  // Until it perches (or the ticks run out).
  void Perch(TPipo* bird, int ticks = 120) {
    for (int t = 0; t < ticks && bird->FMode != TPipo::Perched; ++t) Tick();
  }
};

TEST(Bird, EntersAtTheViewsCornerAndPerchesBehindAndAboveTheHero) {
  BirdWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  TPipo* bird = w.Call();
  ASSERT_NE(bird, nullptr);
  EXPECT_EQ(PosOf(*bird), (Pos{-16, -16}));
  EXPECT_EQ(bird->FMode, TPipo::Following);
  EXPECT_EQ(w.ChannelKey(0), "pipo");
  EXPECT_EQ(w.Energy(12), 280);
  // 3 px a tick toward (X - 16, Y - 20): 186 px away.
  w.Tick();
  EXPECT_NEAR(std::hypot(bird->FExactX - 84, bird->FExactY - 141), std::hypot(100, 157) - 3, 1e-9);
  w.Perch(bird);
  EXPECT_LE(std::hypot(bird->FExactX - 84, bird->FExactY - 141), 2);
  EXPECT_EQ(bird->FDir, 0);
  // Perched with the hero facing its way, it keeps to the point's X.
  w.Tick();
  EXPECT_EQ(bird->FExactX, 84);
  EXPECT_EQ(bird->FMode, TPipo::Perched);
  // Attack now shoots busters.
  w.Press();
  EXPECT_EQ(AttacksOf<TBuster>(g).size(), 1u);
  // The hero turns: the point moves to his other side, the bird follows.
  h.FDir = 1;
  w.Tick();
  EXPECT_EQ(bird->FMode, TPipo::Following);
  w.Perch(bird);
  EXPECT_LE(std::hypot(bird->FExactX - 116, bird->FExactY - 141), 2);
  EXPECT_EQ(bird->FDir, 1);
}

TEST(Bird, PicksTheFirstWeakTargetableEnemyInViewAndFinishesIt) {
  BirdWorld w;
  // In list order: each of these is passed over.
  auto* boss = w.Target(150, 60, 40, 50);
  boss->BirdMay = false;  // a boss, or one of the big set pieces
  w.Target(160, 60, 40, 160);  // 160 HP or more
  w.Target(170, 60, 40, 50)->FTargetable = 0;
  w.Target(180, 60, 40, 50)->FActive = 0;
  w.Target(300, 60, 40, 50);             // outside the view
  w.Target(200, 60, 40, 50)->FDamageBox = TRect{};  // no damage box
  auto* prey = w.Target(220, 150, 40, 159);
  TPipo* bird = w.Call();
  w.Perch(bird);
  ASSERT_EQ(bird->FMode, TPipo::Perched);
  w.Tick();
  EXPECT_EQ(bird->FMode, TPipo::Attacking);
  EXPECT_EQ(bird->FTarget.Get(), prey);
  EXPECT_EQ(bird->FTouchBox, (TRect{7, 7, 23, 23}));
  // It turns toward it 10 degrees a tick and flies 3 px.
  for (int t = 0; t < 120 && prey->FActive == 1; ++t) w.Tick();
  EXPECT_LE(prey->FHP, 0);  // one hit: its kind-17 damage was its HP
  EXPECT_EQ(prey->FDamageTable[wkBird], 159);
  EXPECT_EQ(w.Energy(12), 280 - 159);
  EXPECT_EQ(bird->FMode, TPipo::Following);
  EXPECT_EQ(bird->FTouchBox, TRect{});
  EXPECT_EQ(boss->FHP, 50);
}

TEST(Bird, ABigEnemyInItsWayTakesOnlyTheOrdinaryDamage) {
  BirdWorld w;
  TGame& g = w.g();
  // The prey straight ahead of the perch, a boss between them on the bird's line.
  auto* prey = w.Target(230, 150, 40, 20);
  auto* boss = w.Target(150, 150, 0, 200);
  InitDamageTable(boss->FDamageTable);  // kind 17: 40
  boss->BirdMay = false;
  TPipo* bird = w.Call();
  w.Perch(bird);
  for (int t = 0; t < 120 && boss->FHP == 200; ++t) w.Tick();
  EXPECT_EQ(boss->FHP, 160);
  EXPECT_EQ(boss->FDamageTable[wkBird], 40);
  EXPECT_EQ(w.Energy(12), 240);
  EXPECT_EQ(prey->FHP, 20);
  (void)g;
}

TEST(Bird, LeavesWhenItsEnergyIsSpent) {
  BirdWorld w;
  TGame& g = w.g();
  w.hero().FEnergy[12] = 15;
  auto* prey = w.Target(220, 150, 40, 20);
  TRef<TPipo> bird(w.Call());
  w.Perch(bird);
  for (int t = 0; t < 120 && prey->FActive == 1; ++t) w.Tick();
  EXPECT_EQ(w.Energy(12), 0);  // not below 0
  w.Tick();
  EXPECT_EQ(bird->FMode, TPipo::Leaving);
  // Up and right at 45 degrees until it is out of the view.
  const double x = bird->FExactX, y = bird->FExactY;
  w.Tick();
  EXPECT_NEAR(bird->FExactX - x, 3 * 0.7071, 1e-9);
  EXPECT_NEAR(bird->FExactY - y, -3 * 0.7071, 1e-9);
  for (int t = 0; t < 200 && bird; ++t) w.Tick();
  EXPECT_FALSE(bird);
  // With no energy it is not called again: Attack shoots a buster.
  w.Press();
  EXPECT_TRUE(AttacksOf<TPipo>(g).empty());
  EXPECT_EQ(AttacksOf<TBuster>(g).size(), 1u);
}

TEST(Bird, ATargetThatGoesIsDropped) {
  BirdWorld w;
  TGame& g = w.g();
  auto* prey = w.Target(220, 150, 40, 20);
  TPipo* bird = w.Call();
  w.Perch(bird);
  w.Tick(2);
  ASSERT_EQ(bird->FMode, TPipo::Attacking);
  g.FEnemies->Remove(prey);
  w.Tick();
  EXPECT_EQ(bird->FMode, TPipo::Following);
  EXPECT_EQ(bird->FHeading, -1);
  EXPECT_EQ(bird->FTouchBox, TRect{});
  EXPECT_EQ(bird->FTarget.Get(), nullptr);
  // A guard box sends it back too, with "atreflect".
  auto* guard = w.Target(220, 150, 40, 20);
  guard->FGuardBox = guard->FDamageBox;
  w.Perch(bird);
  for (int t = 0; t < 120 && w.ChannelKey(0) != "atreflect"; ++t) w.Tick();
  EXPECT_EQ(w.ChannelKey(0), "atreflect");
  EXPECT_EQ(bird->FMode, TPipo::Following);
}

}  // namespace
}  // namespace vqx
