// The walking machine of the last fortress stage through the stage tick, in its room of the
// placeholder "morbek4" (section 11: view 1024-1280 x 896-1120, the floor's top at 1088 from
// 640 to 1664): the intro's walk-in and fill, the hops, the big jump onto the hero's half,
// the walk with its minis and jumps, hits, the defeat's end script and the move on to the
// capsule room.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "bosses/mcapsule/mcapsule.h"
#include "bosses/mmachine/mmachine.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/random.h"
#include "stage/effect.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "tests/test_morbek4.h"

namespace vqx {
namespace {

using test::kMachineRoomFloor;
using test::kMachineRoomX;
using test::Morbek4Play;

struct MachinePlay : Morbek4Play {
  MachinePlay() : Morbek4Play(11, false, "[Damage]\r\nEnemyATK=0\r\n") {
    m = Find<TMMachine>(*g().FEnemies);
    EXPECT_EQ(g().FEnemies->First(), m) << "the room's first enemy";
  }
  // The body's Y when the planted foot stands on the floor: its probe on the floor's top.
  bool OnFloor() const {
    const double angle = m->FPlanted == 0 ? m->FLegB : m->FLegA;
    const int probe = Trunc(m->CrankY(angle)) - m->FCrouchPx + 144;
    return probe == kMachineRoomFloor;
  }
  // Through the intro to the end of the fill.
  void ToTheFight() {
    While([&] { return m->FState == TMMachine::msIntro; }, 3000);
  }
  TMMachine* m = nullptr;
};

TEST(MMachine, TheIntroWalksTheHeroInWalksTheMachineInTenStepsShowsItsFaceAndFillsTheGauge) {
  MachinePlay p;
  TMMachine* m = p.m;
  ASSERT_NE(m, nullptr);
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  // Created beyond the right limit, facing left, 0 HP, its boxes live already.
  EXPECT_GE(m->FX, p.cam().Right) << "beyond the view's right";
  EXPECT_EQ(m->FDir, 1);
  EXPECT_EQ(m->FHP, 0);
  EXPECT_EQ(m->FBossNo, 14);
  EXPECT_TRUE(RectIsSet(m->FTouchBox));
  // The hero walks to the view's left + 32 and stands facing right; the tune.
  p.While([&] { return m->FPhase < 2; }, 400);
  EXPECT_LE(std::abs(hero.FX - (kMachineRoomX + 32)), 2);
  EXPECT_EQ(hero.FDir, 0);
  EXPECT_EQ(hero.FState, hsStand);
  EXPECT_EQ(hero.FControl, 0);
  EXPECT_EQ(p.Count("bgm start\tboss2"), 1);
  EXPECT_EQ(p.cam().Top, p.cam().Bottom - 224);
  // The walk-in: ten steps at 1/128; within a step the planted foot stays put and the body
  // stands on it.
  int steps = m->FSteps, planted = m->FPlanted;
  double foot = m->FFootX;
  int ticks = 0;
  std::set<int> stepTicks;
  while (m->FPhase == 2 && ticks < 2000) {
    p.Pass();
    ++ticks;
    if (m->FSteps != steps) {
      stepTicks.insert(ticks);
      EXPECT_NE(m->FPlanted, planted) << "a step changes the planted leg";
    } else if (m->FCounter <= 0 && m->FPhase == 2) {
      EXPECT_NEAR(m->FFootX, foot, 1e-6) << "tick " << ticks;
      EXPECT_TRUE(p.OnFloor()) << "tick " << ticks;
    }
    steps = m->FSteps;
    planted = m->FPlanted;
    foot = m->FFootX;
  }
  EXPECT_EQ(m->FSteps, 10);
  EXPECT_EQ(stepTicks.size(), 10u);
  EXPECT_LT(m->FX, p.cam().Right - 96) << "it has walked into the view";
  // The face: frames 1-4 at 60-75, the gauge shown at 76.
  EXPECT_EQ(m->FPhase, 3);
  p.Pass(59);
  EXPECT_EQ(m->FFace, 0);
  p.Pass();
  EXPECT_EQ(m->FFace, 1);
  p.Pass(15);
  EXPECT_EQ(m->FFace, 4);
  EXPECT_EQ(m->FBarShown, 0);
  p.Pass();
  EXPECT_EQ(m->FPhase, 4);
  EXPECT_EQ(m->FBarShown, 1);
  EXPECT_EQ(g.FCurrentBoss, m);
  // The fill: 10 every 4 ticks, exactly to 280; then the hero's control and the hops.
  int fill = 0, last = 0;
  while (m->FState == TMMachine::msIntro && fill < 400) {
    p.Pass();
    ++fill;
    if (m->FHP != last) {
      EXPECT_EQ(fill % 4, 0) << fill;
      EXPECT_EQ(m->FHP, last + 10);
      last = m->FHP;
    }
  }
  EXPECT_EQ(fill, 112);
  EXPECT_EQ(m->FHP, 280);
  EXPECT_EQ(m->FState, TMMachine::msHops);
  EXPECT_EQ(hero.FControl, 1);
  EXPECT_EQ(m->FFace, 4);
}

TEST(MMachine, BeforeItsGaugeIsFullAHitDoesNothing) {
  MachinePlay p;
  TMMachine* m = p.m;
  p.While([&] { return m->FPhase < 3; }, 2000);
  // A charged shot on its damage box (mirrored: facing left).
  p.Shoot(m->FX + 40, m->FY + 80, wkChargeShot);
  p.Pass();
  m->TakeDamage(20);
  EXPECT_EQ(m->FState, TMMachine::msIntro);
  EXPECT_EQ(m->FActive, 1);
  EXPECT_EQ(m->FHP, 0);
  p.ToTheFight();
  EXPECT_EQ(m->FHP, 280);
}

TEST(MMachine, HitsTakeTheirTableNoSparkNoBlinkAndTheMMachinePaletteUntilTheInvulnerabilityEnds) {
  MachinePlay p;
  TMMachine* m = p.m;
  p.ToTheFight();
  struct Row {
    uint8_t kind;
    int damage;
  };
  const Row rows[] = {{wkBuster, 10}, {wkChargeShot, 20}, {wkStrike, 20}, {wkScrapShield, 0}, {wkClaw, 0}, {wkFist, 10}};
  for (const Row& r : rows) {
    m->FInvulTimer = 0;
    const int hp = m->FHP;
    m->TakeDamage(m->FDamageTable[r.kind]);
    EXPECT_EQ(hp - m->FHP, r.damage) << int{r.kind};
  }
  m->FInvulTimer = 0;
  m->TakeDamage(10);
  EXPECT_EQ(m->FInvulTimer, 60);
  EXPECT_EQ(m->FHitFlash, 0);
  const int hp = m->FHP;
  m->TakeDamage(10);
  EXPECT_EQ(m->FHP, hp) << "invulnerable";
  EXPECT_EQ(p.g().FPCKey, "mmachine");
  EXPECT_EQ(p.g().FPCState, 1) << "run backward";
}

TEST(MMachine, SixHopsThenTheBigJumpComesDownOnTheHerosHalfAndBreaksTheMinis) {
  for (int heroAt : {200, 20}) {
    SCOPED_TRACE(heroAt);
    MachinePlay p;
    TMMachine* m = p.m;
    p.ToTheFight();
    TGame& g = p.g();
    // Six hops to the left, each landing shaking the room.
    int landings = 0;
    int steps = 0;
    p.While([&] {
      if (m->FSteps != steps) ++landings, steps = m->FSteps;
      return m->FState == TMMachine::msHops;
    }, 2000);
    EXPECT_EQ(landings, 6);
    EXPECT_EQ(m->FState, TMMachine::msBigJump);
    // Up out of the view.
    p.Stand(kMachineRoomX + heroAt, kMachineRoomFloor - 31);
    g.AddEnemyAttack(new TMiniMachine(&g, kMachineRoomX + 100, kMachineRoomFloor - 48, 0, g.FVoltaro, 0));
    p.While([&] { return m->FCounter == 0; }, 1000);
    EXPECT_LT(m->FY, p.cam().Bottom - 448);
    const bool right = heroAt + 16 > 128;
    EXPECT_EQ(m->FX, right ? kMachineRoomX + 160 : kMachineRoomX);
    EXPECT_EQ(m->FDir, right ? 1 : 0);
    p.Stand(kMachineRoomX + heroAt, kMachineRoomFloor - 31);
    // Down onto the floor: the minis go, and the walk or the hops follow.
    p.While([&] { return m->FState == TMMachine::msBigJump; }, 1000);
    EXPECT_TRUE(p.OnFloor());
    EXPECT_EQ(p.Find<TMiniMachine>(*g.FEnemyAttacks), nullptr);
    EXPECT_TRUE(m->FState == TMMachine::msWalk || m->FState == TMMachine::msHops);
    EXPECT_EQ(m->FSpeedY, 10) << "the landing's bounce";
  }
}

TEST(MMachine, TheWalkThrowsTwoMinisAndAPuffJumpsOntoTheHeroWhileTheyLiveThenWalksOutIntoTheBigJump) {
  MachinePlay p;
  TMMachine* m = p.m;
  p.ToTheFight();
  TGame& g = p.g();
  // As after a big jump's landing facing right at the view's left.
  m->SetX(kMachineRoomX);
  m->SetFacing(0);
  m->Gait(0);
  m->FState = TMMachine::msWalk;
  m->FPhase = 0;
  m->FPlanted = 0;
  m->FSteps = 0;
  m->FCounter = 0;
  m->FSpeedX = TMMachine::kNone;
  m->FSpeedY = 10;
  p.Stand(kMachineRoomX + 200, kMachineRoomFloor - 31);
  // The top of the bounce: two minis and a puff.
  p.Pass(9);
  EXPECT_EQ(p.All<TMiniMachine>(*g.FEnemyAttacks).size(), 0u);
  p.Pass();
  auto minis = p.All<TMiniMachine>(*g.FEnemyAttacks);
  ASSERT_EQ(minis.size(), 2u);
  EXPECT_EQ(minis[0]->FSpeedX, 1);
  EXPECT_EQ(minis[1]->FSpeedX, 12);
  EXPECT_EQ(minis[0]->FX, m->FX + 16);
  EXPECT_EQ(minis[0]->FY, m->FY - 44 - 4) << "after its first tick's rise";
  auto* gas = p.Find<TMGas>(*g.FEffects);
  ASSERT_NE(gas, nullptr);
  EXPECT_EQ(gas->FX, m->FX - 11);
  // Four steps, then the jumps onto the hero (he is ahead of its aim point).
  p.While([&] { return m->FPhase < 2; }, 1000);
  EXPECT_EQ(m->FSteps, 4);
  EXPECT_EQ(m->FPhase, 2);
  EXPECT_GE(m->FHopStep, 0.2);
  EXPECT_NEAR(m->FHopStep, (p.hero().FX - (m->FX + 42)) / 28.0, 0.2);
  // With the hero kept ahead of it the jumps go on; once he is behind, it walks out to the
  // right and jumps up out of the view.
  p.While([&] { return m->FPhase == 2; }, 2000);
  EXPECT_EQ(m->FPhase, 3);
  p.While([&] { return m->FState == TMMachine::msWalk; }, 3000);
  EXPECT_EQ(m->FState, TMMachine::msBigJump);
  EXPECT_GT(m->FX, kMachineRoomX + 208);
}

TEST(MMachine, AMiniIsThrownInAnArcLandsFacesTheHeroAndWalksAtHimTurningAfterHim) {
  MachinePlay p;
  TGame& g = p.g();
  g.FEnemies->Clear();
  p.Stand(kMachineRoomX + 20, kMachineRoomFloor - 31);
  auto* mini = new TMiniMachine(&g, kMachineRoomX + 150, kMachineRoomFloor - 120, 0, g.FVoltaro, 12);
  g.AddEnemyAttack(mini);
  const TRef<TMiniMachine> ref(mini);
  // The arc: 3 px a tick to the right, up at -16/4 px a tick, falling faster by 1/4 a tick.
  p.Pass();
  EXPECT_DOUBLE_EQ(mini->FExactX, kMachineRoomX + 153);
  EXPECT_DOUBLE_EQ(mini->FExactY, kMachineRoomFloor - 124);
  p.Pass();
  EXPECT_DOUBLE_EQ(mini->FExactY, kMachineRoomFloor - 124 - 3.75);
  p.While([&] { return mini->FAnimIndex == TMiniMachine::eThrown; }, 200);
  EXPECT_EQ(mini->FY, kMachineRoomFloor - 47) << "its foot on the floor";
  // Entries 1 and 2 (5 ticks each); on entry 2's last tick it turns to the hero on its left.
  p.While([&] { return mini->FAnimIndex < TMiniMachine::eWalk; }, 20);
  EXPECT_EQ(mini->FDir, 1);
  EXPECT_GE(mini->FCounter, 58);
  const double x = mini->FExactX;
  p.Pass(50);
  EXPECT_DOUBLE_EQ(mini->FExactX, x) << "it stands while its counter runs";
  p.While([&] { return mini->FCounter > 0; }, 20);
  p.Pass(10);
  EXPECT_NEAR(mini->FExactX, x - 1.9 * 10, 2);
  // Shot down: HP 160, the burst.
  for (int i = 0; i < 40 && ref; ++i) {
    p.Shoot(mini->FX + 20, mini->FY + 30, wkBuster);
    p.Pass();
  }
  EXPECT_FALSE(ref);
  EXPECT_NE(p.Find<TSinglePyoon>(*g.FEffects), nullptr);
}

TEST(MMachine, BeatenItBlastsFlashesAtFiveHundredFortyParksAtSixHundredThirtyAndTheCapsuleRoomFollows) {
  MachinePlay p;
  TMMachine* m = p.m;
  p.ToTheFight();
  TGame& g = p.g();
  g.AddEnemyAttack(new TMiniMachine(&g, kMachineRoomX + 100, kMachineRoomFloor - 48, 0, g.FVoltaro, 0));
  m->FInvulTimer = 0;
  m->TakeDamage(280);
  EXPECT_EQ(m->FState, TMMachine::msDefeated);
  EXPECT_FALSE(RectIsSet(m->FTouchBox));
  EXPECT_FALSE(RectIsSet(m->FDamageBox));
  EXPECT_EQ(p.Find<TMiniMachine>(*g.FEnemyAttacks), nullptr);
  EXPECT_EQ(g.FCurrentBoss, m) << "the gauge stays, at 0";
  EXPECT_EQ(m->FHP, 0);
  // The blasts: at 60, then 20 - Trunc(c / 450 * 15) apart, from 450 on every 5.
  std::vector<int> blasts;
  size_t pyoons = p.All<TSinglePyoon>(*g.FEffects).size();  // the mini's
  for (int c = 1; c <= 629; ++c) {
    p.Pass();
    ASSERT_EQ(m->FCounter, c);
    size_t n = 0;
    for (TSinglePyoon* e : g.FEffects->OfType<TSinglePyoon>()) (void)e, ++n;
    if (n > pyoons) blasts.push_back(c);
    pyoons = n;
    if (c == 539) {
      EXPECT_NE(m->FBitmap, nullptr);
    }
    if (c == 540) {
      EXPECT_EQ(m->FBitmap, nullptr);
      EXPECT_EQ(g.FFlash, 16 - 1);
    }
  }
  ASSERT_GE(blasts.size(), 3u);
  EXPECT_EQ(blasts[0], 60);
  EXPECT_EQ(blasts[1], 78);
  EXPECT_EQ(blasts[2], 96);
  EXPECT_EQ(m->FActive, 1);
  p.Pass();
  EXPECT_EQ(m->FActive, 0);
  EXPECT_EQ(g.FSceneNo, 11);
  // The section's hook: the parked machine, first in the list, leads to section 12.
  p.Pass();
  EXPECT_EQ(g.FSceneNo, 12);
  EXPECT_NE(p.Find<TMCapsule>(*g.FEnemies), nullptr);
  EXPECT_EQ(p.Find<TMMachine>(*g.FEnemies), nullptr);
}

TEST(MMachine, OffTheMapTheSettlingStopsInsteadOfHoldingTheGame) {
  MachinePlay p;
  TMMachine* m = p.m;
  TGame& g = p.g();
  const int width = g.FStage->Attrs.Columns() * 16;
  m->SetX(width + 400);
  m->Gait(0);
  EXPECT_LT(m->FY, 0) << "risen until its probe left the map's top";
  m->SetX(kMachineRoomX + 80);
  m->SetY(kMachineRoomFloor - 300);
  m->Gait(0);
  EXPECT_TRUE(p.OnFloor());
}

}  // namespace
}  // namespace vqx
