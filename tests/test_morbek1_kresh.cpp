// The rival's first duel in his room of the placeholder "morbek1" (section 6: x 3840-4095,
// walls in columns 239-240 and 255-256, the floor's top at 192, the door from section 5 at
// column 239, the door to section 7 at column 255 as the room's first trigger), driven
// through the stage tick: the drop-in that closes the room, both pages and the fill, the
// stands, jumps and shots of the duel with the charge, the straight-up jump, the damage
// table and the hits before the duel, the retreat, the last page, the teleport that opens
// the door, and the way on through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/kresh/morbek1_kresh.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "tests/test_morbek1.h"

namespace vqx {
namespace {

using test::Morbek1Play;

constexpr int kRoomX = 3840, kRoomRight = 4096;
constexpr int kLandedY = 192 - 47;
constexpr int kAttackKey = 88;

struct RivalRoom : Morbek1Play {
  // The room as the hero enters it: the fade-in's last tick was the rival's first.
  RivalRoom() : Morbek1Play(test::kRivalRoom, -1, false) {
    rival = Find<TMorbek1Kresh>(*g().FEnemies);
    controlAtEntry = hero().FControl;
  }
  // Passes until his state is `state`.
  int UntilState(uint8_t state, int limit = 3000) {
    return While([&] { return rival->FState != state; }, limit);
  }
  // From the start to the duel: the pages wait out their 180 ticks.
  void ToDuel() {
    UntilState(TMorbek1Kresh::ksDuel);
    ASSERT_EQ(rival->FState, TMorbek1Kresh::ksDuel);
  }
  void Hold(bool down) { rig.Key(kAttackKey, down); }
  TMorbek1Kresh* rival = nullptr;
  uint8_t controlAtEntry = 1;
};

TEST(Morbek1Kresh, DropsInClosingTheRoomStandsThirtyTicksAndStartsToSpeak) {
  RivalRoom p;
  TGame& g = p.g();
  TMorbek1Kresh* r = p.rival;
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(g.FCurrentBoss.Get(), r);
  EXPECT_EQ(r->FBossNo, 9);
  EXPECT_EQ(g.FNewWeapon, 0) << "a fortress boss gives no weapon";
  EXPECT_EQ(r->FX, kRoomRight - 64) << "the spawn line's place is not used";
  EXPECT_TRUE(p.Logged("bgm start\tkresh"));
  EXPECT_EQ(r->FDamageBox.Left, 16) << "he can be hit from the start";
  EXPECT_EQ(r->FTouchBox.Right, 35);
  // His first tick closed the room (the door, trigger 0, is kept but ends the list) and
  // stopped the hero.
  EXPECT_EQ(r->FCounter, 1);
  EXPECT_EQ(r->FY, -48 + 8) << "from just above the room's top";
  EXPECT_EQ(g.FTriggers[0].Kind, 0);
  EXPECT_EQ(g.FTriggers[0].X, (kRoomRight / 16 - 1) * 16);
  EXPECT_EQ(p.controlAtEntry, 0);
  // 8 px a tick onto the floor.
  const size_t log = p.LogSize();
  const int fell = p.While([&] { return r->FAnimIndex == mkFalling; }, 100);
  EXPECT_EQ(fell, 24);
  EXPECT_EQ(r->FY, kLandedY);
  EXPECT_TRUE(p.Logged("\tteleportin\tonce", log));
  // The landing's two pictures, then 30 ticks standing.
  const int arrive = p.While([&] { return r->FAnimIndex != mkArrived; }, 100);
  EXPECT_EQ(arrive, 5) << "the landing tick's own drawing was the first";
  const int stood = p.While([&] { return r->FState == TMorbek1Kresh::ksDropIn; }, 100);
  EXPECT_EQ(stood, 30);
  EXPECT_EQ(r->FPage, 0);
  EXPECT_EQ(p.hero().FHudOn, 0);
  EXPECT_EQ(r->FBarShown, 0);
}

TEST(Morbek1Kresh, TypesTheFirstPageByTheKeyTheSecondAtThreeATickThenFillsTheGauge) {
  RivalRoom p;
  TGame& g = p.g();
  TMorbek1Kresh* r = p.rival;
  EXPECT_EQ(r->PageTicks(0), 5 * 55);
  EXPECT_EQ(r->PageTicks(1), 5 * 20);
  EXPECT_EQ(r->PageTicks(2), 5 * 22);
  p.UntilState(TMorbek1Kresh::ksDialogue);
  // Page 0: a tick a tick; the first character shows after five, in the band at (48, 8).
  auto letterShown = [&] {
    for (int y = 8; y < 16; ++y)
      for (int x = 48; x < 56; ++x)
        if (g.FFrameBuffer[static_cast<size_t>(y * 256 + x)] != 15) return true;
    return false;
  };
  p.Pass(4);
  EXPECT_EQ(r->FCharTicks, 4);
  EXPECT_FALSE(letterShown());
  EXPECT_EQ(g.FFrameBuffer[2 * 256 + 2], 15) << "the band";
  p.Pass();
  EXPECT_EQ(r->FCharTicks, 5);
  EXPECT_TRUE(letterShown());
  // Held, ten a tick; the complete page waits while the key stays down.
  p.Hold(true);
  const int typed = p.While([&] { return r->FCharTicks < r->PageTicks(0); }, 100);
  EXPECT_EQ(typed, (275 - 5 + 9) / 10);
  p.Pass(50);
  EXPECT_EQ(r->FPage, 0);
  EXPECT_EQ(r->FPageWait, 50);
  // Let go: page 1, which types itself at exactly 3 a tick, held or not.
  p.Hold(false);
  p.Pass();
  EXPECT_EQ(r->FPage, 1);
  EXPECT_EQ(r->FCharTicks, 0);
  p.Hold(true);
  p.Pass(10);
  EXPECT_EQ(r->FCharTicks, 30);
  p.Hold(false);
  p.Pass(23);
  EXPECT_EQ(r->FCharTicks, 99);
  p.Pass();
  EXPECT_EQ(r->FCharTicks, 100) << "held at the page's length";
  // Left alone, a complete page goes after 180 ticks.
  const size_t log = p.LogSize();
  const int waited = p.While([&] { return r->FPage == 1; }, 400);
  EXPECT_EQ(waited, 180);
  EXPECT_EQ(r->FPage, -1);
  EXPECT_EQ(r->FCounter, 1);
  EXPECT_EQ(r->FBarShown, 1);
  EXPECT_EQ(p.hero().FHudOn, 1);
  // The fill: "hprecover" on channel 7 at once, 10 every fourth tick from 100 to 280.
  std::vector<int> steps;
  int last = r->FHP;
  for (int t = 1; t <= 200 && r->FState == TMorbek1Kresh::ksDialogue; ++t) {
    p.Pass();
    if (r->FHP != last) steps.push_back(t), last = r->FHP;
  }
  EXPECT_TRUE(p.Logged("se play\t7\thprecover\tloop", log));
  ASSERT_EQ(steps.size(), 18u);
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], 4 * static_cast<int>(i + 1)) << i;
  EXPECT_EQ(r->FHP, 280);
  EXPECT_EQ(r->FState, TMorbek1Kresh::ksDuel);
  EXPECT_EQ(r->FAnimIndex, mkStand);
  EXPECT_EQ(r->FSpeedY, 0);
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_TRUE(p.Logged("se stop\t7", log));
}

TEST(Morbek1Kresh, DuelsLongStandShotJumpAtTheHeroSixLandingsAndTheChargedShot) {
  RivalRoom p;
  TGame& g = p.g();
  TMorbek1Kresh* r = p.rival;
  p.ToDuel();
  TVoltaro& h = p.hero();
  h.FScriptInvincible = 1;  // level with him and standing still
  // The long stand: at tick 10 the plain shot (he is level with the hero), at 20 the jump.
  EXPECT_EQ(r->FJumps, 6);
  size_t log = p.LogSize();
  p.Pass(9);
  EXPECT_EQ(p.All<TKreshBuster>(*g.FEnemyAttacks).size(), 0u);
  p.Pass();
  std::vector<TKreshBuster*> shots = p.All<TKreshBuster>(*g.FEnemyAttacks);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->FX, r->FX - 6 - 4) << "facing the hero on his left; it flew on this tick already";
  EXPECT_EQ(shots[0]->FY, r->FY + 18);
  EXPECT_EQ(shots[0]->FDir, 1);
  EXPECT_EQ(r->FShotPose, 14);
  EXPECT_EQ(r->FBusterWait, 49);
  EXPECT_TRUE(p.Logged("se play\t4\tbuster\tonce", log));
  const int shotX = shots[0]->FX;
  p.Pass(9);
  EXPECT_EQ(shots[0]->FX, shotX - 36) << "4 px a tick";
  EXPECT_EQ(r->FAnimIndex, mkStand);
  p.Pass();
  EXPECT_EQ(r->FAnimIndex, mkAir);
  EXPECT_EQ(r->FJumps, 0);
  EXPECT_EQ(r->FMoveDir, 1);
  EXPECT_TRUE(r->FSpeedY == -24 || r->FSpeedY == -20) << r->FSpeedY;
  // In the air: 1.4 px a tick across, the speed in quarter pixels rising by one.
  const double x = r->FExactX;
  const int speed = r->FSpeedY, y = r->FY;
  p.Pass();
  EXPECT_NEAR(r->FExactX, x - 1.4, 1e-9);
  EXPECT_EQ(r->FY, static_cast<int>(y + speed / 4.0));
  // Six landings, each with "tyakuti" and three ticks of the landing pose; the charge
  // starts at the fifth stand's tick 10 and is ready for the long stand.
  std::vector<int> landings;
  int chargeStartedAt = -1;
  log = p.LogSize();
  for (int t = 0; t < 2000 && !(r->FJumps == 6 && r->FAnimIndex == mkStand); ++t) {
    const int jumps = r->FJumps;
    p.Pass();
    if (r->FJumps != jumps) {
      landings.push_back(t);
      EXPECT_EQ(r->FAnimIndex, mkLanding);
      EXPECT_EQ(r->FY, kLandedY);
    }
    if (chargeStartedAt < 0 && r->FCharge > 0) {
      chargeStartedAt = t;
      EXPECT_EQ(r->FJumps, 4);
      EXPECT_EQ(r->FCharge, 26) << "25, and counted on the same tick";
    }
  }
  EXPECT_EQ(landings.size(), 6u);
  EXPECT_GE(chargeStartedAt, 0);
  EXPECT_TRUE(p.Logged("se play\t4\tcharge\tonce", log));
  EXPECT_TRUE(p.Logged("se play\t4\tcharge_loop\tloop", log));
  EXPECT_GE(r->FCharge, TMorbek1Kresh::kChargeShotAt);
  // The long stand's tick 10: the charged shot, 5 px a tick in this stage, power 4.
  p.Pass(10);
  std::vector<TKreshShot*> charged = p.All<TKreshShot>(*g.FEnemyAttacks);
  ASSERT_EQ(charged.size(), 1u);
  EXPECT_EQ(r->FCharge, 0);
  EXPECT_EQ(charged[0]->FPower, 4);
  EXPECT_EQ(charged[0]->FX, r->FDir == 0 ? r->FX + 29 + 5 : r->FX - 13 - 5);
  EXPECT_TRUE(p.Logged("se play\t4\tchargeshot\tonce", log));
  const int cx = charged[0]->FX;
  p.Pass(2);
  EXPECT_EQ(charged[0]->FX - cx, charged[0]->FDir == 0 ? 10 : -10);
}

TEST(Morbek1Kresh, AChargedHeroShotOutMakesTheShortStandsJumpGoStraightUp) {
  RivalRoom p;
  TGame& g = p.g();
  TMorbek1Kresh* r = p.rival;
  p.ToDuel();
  p.hero().FScriptInvincible = 1;
  p.hero().SetY(20);  // never level with him: no shots that would delay the jumps
  p.hero().FHover = 1;
  p.hero().SetState(hsAir, 0);
  // The long stand's jump goes across whatever the hero has out.
  p.Pass(19);
  g.FHeroAttacks->Add(new TChargeShot(&g, kRoomX + 20, 20, 1, &p.hero()));
  p.Pass();
  ASSERT_EQ(r->FAnimIndex, mkAir);
  EXPECT_EQ(r->FMoveOn, 1);
  // The next short stand: the shot out at tick 10, the jump goes straight up.
  p.While([&] { return r->FAnimIndex != mkStand; }, 200);
  p.Pass(9);
  g.FHeroAttacks->Add(new TChargeShot(&g, kRoomX + 20, 20, 1, &p.hero()));
  p.Pass();
  ASSERT_EQ(r->FAnimIndex, mkAir);
  EXPECT_EQ(r->FMoveOn, 0);
  const int x = r->FX;
  p.While([&] { return r->FAnimIndex == mkAir; }, 200);
  EXPECT_EQ(r->FX, x);
  // Without one the next goes across again.
  p.While([&] { return r->FAnimIndex != mkAir; }, 200);
  EXPECT_EQ(r->FMoveOn, 1);
}

TEST(Morbek1Kresh, TakesTheDamageOfItsTableAndBeforeTheDuelAHitLeavesHimTenHP) {
  struct Case {
    uint8_t Kind;
    int Damage;
  };
  const Case table[] = {{wkBuster, 10}, {wkMiniShot, 10}, {wkChargeShot, 20}, {wkCracker, 20},
                        {wkCrackerMini, 10}, {wkStrike, 20}, {wkStrikeMini, 20}, {wkScrapShield, 10},
                        {wkFlameWheel, 20}, {wkClaw, 10}, {wkNoise1, 20}, {wkNoise2, 20},
                        {wkBubbleWrap, 20}, {wkBubbleBomb, 20}, {wkCoil1, 10}, {wkCoil2, 20},
                        {wkFist, 60}};
  RivalRoom p;
  TMorbek1Kresh* r = p.rival;
  p.ToDuel();
  p.hero().FScriptInvincible = 1;
  for (const Case& c : table) {
    SCOPED_TRACE(static_cast<int>(c.Kind));
    r->FHP = 280;
    r->FInvulTimer = 0;
    p.Shoot(r->FX + 20, r->FY + 30, c.Kind);
    p.Pass();
    EXPECT_EQ(r->FHP, 280 - c.Damage);
    EXPECT_EQ(r->FInvulTimer, 59);
    p.g().FHeroAttacks->Clear();
  }
  // A second hit while he blinks does nothing.
  r->FHP = 280;
  r->FInvulTimer = 0;
  p.Shoot(r->FX + 20, r->FY + 30, wkFist);
  p.Pass();
  p.Shoot(r->FX + 20, r->FY + 30, wkFist);
  p.Pass();
  EXPECT_EQ(r->FHP, 220);

  // Before the duel: a fist already out hits him in the drop-in and in the dialogue, but he
  // keeps 10 HP and the fill still ends at 280.
  RivalRoom q;
  q.g().FHeroDamage = 75;  // 45 a fist: steps of the fill that miss 280
  TMorbek1Kresh* s = q.rival;
  q.Pass(20);
  for (int i = 0; i < 4; ++i) {
    s->FInvulTimer = 0;
    q.Shoot(s->FX + 20, s->FY + 30, wkFist);
    q.Pass();
    q.g().FHeroAttacks->Clear();
  }
  EXPECT_EQ(s->FHP, 10);
  EXPECT_EQ(s->FState, TMorbek1Kresh::ksDropIn);
  q.UntilState(TMorbek1Kresh::ksDialogue);
  s->FInvulTimer = 0;
  q.Shoot(s->FX + 20, s->FY + 30, wkFist);
  q.Pass();
  EXPECT_EQ(s->FHP, 10);
  EXPECT_EQ(s->FState, TMorbek1Kresh::ksDialogue);
  s->FHP = 55;
  q.ToDuel();
  EXPECT_EQ(s->FHP, 280);
  EXPECT_EQ(q.hero().FControl, 1);
}

TEST(Morbek1Kresh, BeatenHeRetreatsRightKneelsSpeaksBeamsAwayAndTheDoorLeadsOn) {
  RivalRoom p;
  TGame& g = p.g();
  TMorbek1Kresh* r = p.rival;
  p.ToDuel();
  TVoltaro& h = p.hero();
  h.FScriptInvincible = 1;
  // The blow that empties him, in the air half way across the room.
  p.While([&] { return !(r->FAnimIndex == mkAir && r->FX < kRoomRight - 140); }, 1000);
  r->FHP = 10;
  r->FInvulTimer = 0;
  size_t log = p.LogSize();
  p.Shoot(r->FX + 20, r->FY + 30, wkBuster);
  p.Pass();
  EXPECT_EQ(r->FState, TMorbek1Kresh::ksRetreat);
  EXPECT_EQ(r->FHP, 10);
  EXPECT_FALSE(RectIsSet(r->FTouchBox));
  EXPECT_FALSE(RectIsSet(r->FDamageBox));
  EXPECT_EQ(r->FCharge, 0);
  EXPECT_EQ(r->FShotPose, 0);
  EXPECT_EQ(h.FControl, 0);
  EXPECT_TRUE(p.Logged("se stop\t4", log));
  EXPECT_TRUE(p.Logged("bgm stop", log));
  EXPECT_EQ(g.FCurrentBoss.Get(), r) << "the gauge stays";
  EXPECT_TRUE(r->FActive);
  // Smoking every eighth tick, he jumps right until he is far enough right.
  int puffs = 0, kneelAt = -1;
  for (int t = 0; t < 1000 && r->FState == TMorbek1Kresh::ksRetreat; ++t) {
    const size_t before = p.LogSize();
    p.Pass();
    if (p.Logged("se play\t4\texplosion\tonce", before)) {
      ++puffs;
      EXPECT_EQ(g.FTick % 8, 0u);
    }
    if (kneelAt < 0 && r->FAnimIndex == mkKneel) {
      kneelAt = t;
      EXPECT_TRUE(r->FX > kRoomRight - 88 || r->FJumps == 6) << r->FX;
      EXPECT_EQ(r->FDir, 1) << "facing the hero";
    }
  }
  EXPECT_GE(kneelAt, 0);
  EXPECT_GT(puffs, 5);
  ASSERT_EQ(r->FState, TMorbek1Kresh::ksLastPage);
  EXPECT_EQ(r->FPage, 2);
  EXPECT_EQ(r->FBarShown, 0);
  EXPECT_EQ(h.FHudOn, 0);
  EXPECT_EQ(h.FDir, 0) << "the hero turns to him";
  // The last page, then "teleportout" and the beam.
  log = p.LogSize();
  const int page = p.While([&] { return r->FState == TMorbek1Kresh::ksLastPage; }, 1000);
  EXPECT_EQ(page, 110 + 180);
  EXPECT_EQ(r->FPage, -1);
  EXPECT_EQ(r->FBarShown, 1);
  EXPECT_EQ(h.FHudOn, 1);
  EXPECT_TRUE(p.Logged("\tteleportout\tonce", log));
  EXPECT_EQ(r->FState, TMorbek1Kresh::ksLeaving);
  const int y = p.While([&] { return r->FAnimIndex != mkBeam; }, 100);
  EXPECT_EQ(y, 5);
  // 8 px a tick until he is above the view, then ten ticks more.
  const int rise = p.While([&] { return r->FActive == 1; }, 200);
  EXPECT_EQ(rise, (kLandedY + 48) / 8 + 10);
  EXPECT_TRUE(p.Logged("bgm start\tmorbek1", log));
  EXPECT_EQ(h.FControl, 1);
  EXPECT_EQ(g.FCurrentBoss.Get(), nullptr);
  EXPECT_EQ(g.FTriggers[0].Kind, 6);
  EXPECT_TRUE(g.FEnemies->Contains(r)) << "inactive, it stays until the section changes";
  // The door to the right takes the hero on to section 7.
  h.FScriptInvincible = 0;
  p.rig.Key(VK_RIGHT, true);
  p.While([&] { return g.FSceneNo == test::kRivalRoom; }, 600);
  p.rig.Key(VK_RIGHT, false);
  EXPECT_EQ(g.FSceneNo, 7);
  EXPECT_TRUE(p.Logged("\tshatter\tonce", log));
}

TEST(KreshShots, ThePlainShotFliesFourPxAndHurtsByTwoTheChargedOneFourPxOutsideTheFirstFortress) {
  test::CommonPlay p;  // the engine test room, "morbek4"
  TGame& g = p.g();
  auto* plain = new TKreshBuster(&g, 150, 160, 1, &p.hero());
  auto* charged = new TKreshShot(&g, 100, 60, 0, &p.hero());
  g.AddEnemyAttack(plain);
  g.AddEnemyAttack(charged);
  EXPECT_EQ(plain->FPower, 2);
  EXPECT_EQ(plain->FTouchBox.Top, 13);
  EXPECT_EQ(charged->FTouchBox.Bottom, 26);
  EXPECT_EQ(plain->FShieldProof, 1);
  // Its frames: 0-5 two ticks each, then 3-5 round and round.
  const int kFrames[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 3, 3, 4, 4, 5, 5, 3, 3};
  for (int t = 0; t < 20; ++t) {
    EXPECT_EQ(charged->FAnimFrames[static_cast<size_t>(charged->FAnimIndex)], kFrames[t]) << t;
    p.Pass();
    if (t == 4) {
      EXPECT_EQ(plain->FX, 130);
      EXPECT_EQ(charged->FX, 120) << "4 px a tick in another stage";
    }
  }
  // The plain shot meets the hero standing at 40: 2 notches.
  const int hp = p.hero().FHP;
  for (int t = 0; t < 100 && p.hero().FHP == hp; ++t) p.Pass();
  EXPECT_EQ(hp - p.hero().FHP, 2 * g.FEnemyDamage);
}

}  // namespace
}  // namespace vqx
