// The elder brother's duel in the castle through the real tick, in his room of the placeholder
// "duskel" (section 9: x 3328-3583 on the fourth screen row, the view from y 672, the floor
// top at 864, walls just outside the view, the door on the left as the first trigger), and
// through the driver from his arrival to the shield taken and the door out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bosses/duskel/scarlo.h"
#include "engine/keys.h"
#include "engine/sound.h"
#include "stage/hero_attack.h"
#include "tests/test_duskel.h"

namespace vqx {
namespace {

using test::JsonInt;
using test::JsonRaw;

constexpr int kRoomLeft = 3328, kRoomTop = 672;
constexpr int kStandY = 864 - 31;
constexpr int VK_X = 88;

struct BrotherRoom : test::DuskelPlay {
  explicit BrotherRoom(bool met1 = true, bool met2 = true, bool shield = false)
      : DuskelPlay(9, kRoomLeft + 40, kStandY, kRoomLeft, kRoomTop) {
    g().FScarloMet1 = met1 ? 1 : 0;
    g().FScarloMet2 = met2 ? 1 : 0;
    if (shield) g().FItemSet.set(TScarlo::kShieldSlot);
    brother = Spawn<TScarlo>("scarlo,219,51,cdLeft");
  }
  // Through the arrival and the first page (Attack released at its end) to the duel.
  void ToTheDuel() {
    ASSERT_GT(Until([&] { return brother->FPage == 0; }), 0);
    ASSERT_GT(Until([&] { return brother->FElapsed == 5 * TScarlo::PageChars(0); }), 0);
    rig.Key(VK_X, true);
    Pass();
    rig.Key(VK_X, false);
    ASSERT_GT(Until([&] { return brother->FState >= TScarlo::ssShoot; }), 0);
  }
  // The brother set standing at the start of his aim to the left (his back open to the right).
  void AimLeft() {
    brother->FState = TScarlo::ssShoot;
    brother->FAnimIndex = scAim;
    brother->FAnimTick = 0;
    brother->FAnimLoops = 3;
    brother->FCounter = 0;
    brother->FDir = 1;
  }
  TScarlo* brother = nullptr;
};

TEST(Scarlo, ComesOnlyAfterBothMeetingsAndWhileTheShieldIsMissing) {
  struct Case {
    bool Met1, Met2, Shield;
    uint8_t Active;
  };
  const Case cases[] = {
      {true, true, false, 1}, {false, true, false, 0}, {true, false, false, 0}, {true, true, true, 0}};
  for (const Case& c : cases) {
    BrotherRoom p(c.Met1, c.Met2, c.Shield);
    const uint8_t door = p.g().FTriggers[0].Kind;
    EXPECT_EQ(p.brother->FActive, c.Active) << c.Met1 << c.Met2 << c.Shield;
    if (c.Active == 1) {
      EXPECT_EQ(door, 0) << "every exit shut";
    } else {
      EXPECT_EQ(door, 7) << "the room's door stays open";
      p.Pass(300);
      EXPECT_EQ(p.brother->FActive, 0) << "for good";
      EXPECT_EQ(p.hero().FControl, 1);
    }
  }
}

// The arrival: the hero stopped, the whistle at 30, the fall from 240 at 8 px a tick; the
// first page 60 ticks after the landing, typed one character per 5 ticks, and ended after
// 180 ticks complete; 60 ticks later the duel.
TEST(Scarlo, ArrivesWithHisWhistleSpeaksHisFirstPageAndThenDuels) {
  BrotherRoom p;
  TScarlo& s = *p.brother;
  EXPECT_EQ(s.FY, kRoomTop - 32);
  p.Pass();
  EXPECT_EQ(p.hero().FControl, 0);
  p.Pass(28);
  EXPECT_EQ(p.Plays("scarlo"), 0);
  const int stops = p.Events("bgm stop");
  p.Pass();
  EXPECT_EQ(p.Plays("scarlo"), 1);
  EXPECT_EQ(p.Events("bgm stop"), stops + 1) << "the stage tune stops with the whistle";
  p.Pass(209);
  EXPECT_EQ(s.FY, kRoomTop - 32) << "count 239";
  p.Pass();
  EXPECT_EQ(s.FY, kRoomTop - 24);
  const int fell = p.Until([&] { return s.FState == TScarlo::ssFirstPage; });
  EXPECT_EQ(s.FY, kStandY);
  EXPECT_EQ(fell, (kStandY - (kRoomTop - 24) + 7) / 8) << "8 px a tick onto the floor";
  EXPECT_EQ(p.Plays("teleportin"), 1);
  EXPECT_EQ(p.Until([&] { return s.FPage == 0; }), 60);
  EXPECT_EQ(p.hero().FHudOn, 0);
  EXPECT_EQ(p.Events("bgm start\tboss1"), 1);
  EXPECT_EQ(TScarlo::PageChars(0), 38);
  EXPECT_EQ(p.Until([&] { return s.FElapsed == 190; }), 190);
  EXPECT_EQ(p.Until([&] { return s.FPage == -2; }), 180);
  EXPECT_EQ(p.hero().FHudOn, 1);
  EXPECT_EQ(p.Until([&] { return p.hero().FControl == 1; }), 59);
  EXPECT_TRUE(s.FState == TScarlo::ssShoot || s.FState == TScarlo::ssJumps);
}

// He duels with his record's HP, a duel's full 280 (no gauge fills it), so that one hit does
// not end the duel: it takes 28 buster shots at his back, each once his invulnerability after
// the last has run out.
TEST(Scarlo, DuelsWithADuelsFullHPSoThatOneHitDoesNotEndIt) {
  BrotherRoom p;
  TScarlo& s = *p.brother;
  EXPECT_EQ(s.FHP, 280);
  p.hero().FScriptInvincible = 1;  // out of the duel's way
  p.ToTheDuel();
  EXPECT_EQ(s.FHP, 280);
  int hits = 0;
  while (s.FState != TScarlo::ssBeaten && hits < 40) {
    // On the floor once more and no longer invulnerable; then standing, aiming to the left:
    // his back is open.
    ASSERT_GT(p.Until([&] { return s.FInvulTimer == 0 && s.FY == kStandY; }, 600), 0);
    p.AimLeft();
    p.Pass();
    p.g().FEnemyAttacks->Clear();
    p.g().FHeroAttacks->Clear();
    const int hp = s.FHP;
    p.Shoot(s.FX + 20, s.FY + 16, wkBuster, 4);
    p.Pass();
    ASSERT_EQ(s.FHP, hp - 10) << "hit " << hits + 1;
    ++hits;
    if (hits == 1) {
      EXPECT_NE(s.FState, TScarlo::ssBeaten) << "one hit does not end the duel";
    }
  }
  EXPECT_EQ(s.FState, TScarlo::ssBeaten);
  EXPECT_EQ(hits, 28);
}

// Attack held types ten times faster; released on a complete page it ends the page at once.
TEST(Scarlo, AttackHeldSpeedsTheTypingAndItsReleaseEndsAFullPage) {
  BrotherRoom p;
  TScarlo& s = *p.brother;
  ASSERT_GT(p.Until([&] { return s.FPage == 0; }), 0);
  p.rig.Key(VK_X, true);
  EXPECT_EQ(p.Until([&] { return s.FElapsed == 190; }), 19);
  p.Pass(5);
  EXPECT_EQ(s.FPage, 0) << "held, the full page waits";
  p.rig.Key(VK_X, false);
  p.Pass();
  EXPECT_EQ(s.FPage, -2);
}

// His shield turns away shots at his front (here while he stands aiming); at his back they
// hit, and a hit leaves him invulnerable for 60 ticks.
TEST(Scarlo, TheShieldTurnsAwayShotsAtHisFrontAndAHitLeavesHimInvulnerable) {
  BrotherRoom p;
  TScarlo& s = *p.brother;
  p.ToTheDuel();
  p.AimLeft();
  s.FHP = 50;
  p.g().FEnemyAttacks->Clear();
  p.Pass();
  ASSERT_TRUE(RectIsSet(s.FGuardBox));
  auto* front = p.Shoot(s.FX + 8, s.FY + 16, wkBuster, 4);
  p.Pass();
  EXPECT_EQ(front->Reflected, 1);
  EXPECT_EQ(s.FHP, 50);
  p.g().FHeroAttacks->Clear();
  p.Shoot(s.FX + 20, s.FY + 16, wkBuster, 4);  // his back (he faces left)
  p.Pass();
  EXPECT_EQ(s.FHP, 40);
  EXPECT_EQ(s.FInvulTimer, 59);
  p.g().FHeroAttacks->Clear();
  p.Shoot(s.FX + 20, s.FY + 16, wkBuster, 4);
  p.Pass();
  EXPECT_EQ(s.FHP, 40) << "invulnerable";
}

// The charged train: four shots of 5.0, 4.8, 4.6 and 4.4 px a tick waiting 0, 1, 2 and 3
// ticks, so that they leave one after another and spread out.
TEST(Scarlo, TheChargedTrainLeavesOneShotATickAndSpreadsOut) {
  BrotherRoom p;
  TScarlo& s = *p.brother;
  p.ToTheDuel();
  p.g().FEnemyAttacks->Clear();
  s.FState = TScarlo::ssCharge;
  s.FCounter = 0;
  s.FCharge = 179;
  s.SetX(kRoomLeft + 160);
  p.Stand(kRoomLeft + 40);
  p.Pass();
  std::vector<TScarloShot*> shots;
  for (TScarloShot* t : p.g().FEnemyAttacks->OfType<TScarloShot>()) shots.push_back(t);
  ASSERT_EQ(shots.size(), 4u);
  const double speeds[] = {5.0, 4.8, 4.6, 4.4};
  std::vector<int> startX;
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(shots[i]->FSpeed, speeds[i]);
    EXPECT_EQ(shots[i]->FDelay, i == 0 ? 0 : static_cast<int>(i) - 1) << "one tick of its delay passed";
    EXPECT_EQ(shots[i]->FDir, 1);
    startX.push_back(shots[i]->FX);
  }
  EXPECT_EQ(p.Plays("chargeshot"), 1);
  p.Pass(10);
  // Shot i has flown 11 - i ticks.
  for (size_t i = 0; i < 4; ++i)
    EXPECT_NEAR(shots[i]->FExactX, s.FX - 16 - speeds[i] * (11 - static_cast<int>(i)), 1e-9) << i;
}

// A defeat during the charge's loop stops the loop on his channel (it would play on through
// the talk).
TEST(Scarlo, ADefeatDuringTheChargeLoopStopsIt) {
  BrotherRoom p;
  TScarlo& s = *p.brother;
  p.ToTheDuel();
  s.FState = TScarlo::ssCharge;
  s.FCounter = 0;
  s.FCharge = 89;
  s.FDir = 1;
  p.Pass();
  ASSERT_EQ(p.g().FSE->FChannelKeys[kSeEffectChannel], "charge_loop");
  ASSERT_TRUE(p.g().FSE->IsPlaying(kSeEffectChannel));
  s.FHP = 1;
  p.Shoot(s.FX + 20, s.FY + 16, wkBuster, 4);
  p.Pass();
  EXPECT_EQ(s.FState, TScarlo::ssBeaten);
  EXPECT_FALSE(p.g().FSE->IsPlaying(kSeEffectChannel));
  EXPECT_EQ(p.hero().FScriptInvincible, 1);
  EXPECT_FALSE(RectIsSet(s.FTouchBox));
}

// With his spawn point where he is beaten, the leap back still has a speed and lands in
// place; the hero is walked to the view's left + 32 meanwhile; then the talk.
TEST(Scarlo, BeatenOnHisSpawnPointHeLeapsInPlaceWhileTheHeroIsWalkedToHisSpot) {
  BrotherRoom p;
  TScarlo& s = *p.brother;
  p.ToTheDuel();
  p.g().FEnemyAttacks->Clear();
  p.AimLeft();
  s.SetX(s.FSpawnX);
  p.Stand(kRoomLeft + 120);
  s.FHP = 1;
  p.Pass();
  p.Shoot(s.FX + 20, s.FY + 16, wkBuster, 4);
  p.Pass();
  ASSERT_EQ(s.FState, TScarlo::ssBeaten);
  ASSERT_GT(p.Until([&] { return s.FSpeed != 0; }, 200), 0);
  EXPECT_DOUBLE_EQ(s.FSpeed, 0.001);
  EXPECT_EQ(p.Until([&] { return s.FState == TScarlo::ssTalk; }, 600) > 0, true);
  EXPECT_NEAR(s.FX, s.FSpawnX, 1);
  EXPECT_LE(std::abs(p.hero().FX - (kRoomLeft + 32)), 2);
  EXPECT_EQ(p.hero().FDir, 0);
  EXPECT_EQ(s.FDir, 1);
  EXPECT_EQ(s.FPage, 1);
  EXPECT_EQ(p.hero().FHudOn, 0);
}

// The whole meeting through the driver, both meetings recorded in config.ini: the arrival and
// the first page (Attack held and released), the duel with the buster held down, his defeat
// and the talk, the shield handed over: he arrived where the shield, thrown towards the hero,
// comes down on the hero waiting at his spot, who takes it there before control is back;
// then the door on the room's left (reopened by the gift) takes him back to section 8.
TEST(ScarloDuel, FromHisArrivalThroughTheDuelToTheShieldTakenAndTheDoorOut) {
  test::TempDir dir;
  std::filesystem::copy(test::ContentDir(), dir.path(), std::filesystem::copy_options::recursive);
  dir.write("config.ini", "[Damage]\r\nEnemyATK=0\r\n[Event]\r\nNimboScarlo=1\r\nVeloxScarlo=1\r\n");
  std::string keys;
  const auto key = [&](int at, int vk, int held) {
    keys += std::to_string(at) + " " + std::to_string(vk) + " 1\n" + std::to_string(at + held) + " " +
            std::to_string(vk) + " 0\n";
  };
  // The first page; then the buster every 30 passes and a jump every 120 through the duel
  // (his full 280 HP: some 4000 passes) and the talk, whose pages the taps turn.
  key(420, 88, 20);
  for (int p = 560; p < 6400; p += 30) {
    key(p, 88, 3);
    if ((p - 560) % 120 == 0) key(p, 90, 14);
  }
  key(6800, 37, 250);
  dir.write("keys.txt", keys);
  const int passes = 7200;
  const test::RunResult r = test::RunDriver(
      "--dir " + test::ShellQuote(dir.path()) + " --passes " + std::to_string(passes) + " --stage duskel,9 --keys " +
      test::ShellQuote(dir.file("keys.txt")) + " --state " + test::ShellQuote(dir.file("s.json")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = test::ReadLines(dir.file("s.json"));
  ASSERT_EQ(states.size(), static_cast<size_t>(passes));
  std::vector<long long> sections;
  bool shots = false, shield = false, shieldBeforeTaken = false;
  int back = -1;
  long long takenAtX = -1, takenWithControl = -1;
  for (const std::string& s : states) {
    if (takenAtX < 0 && JsonRaw(s, "FItemSet") == "[4]") {
      takenAtX = JsonInt(s, "HeroX");
      takenWithControl = JsonInt(s, "HeroControl");
    }
    const long long section = JsonInt(s, "FSceneNo");
    if (sections.empty() || sections.back() != section) sections.push_back(section);
    if (back < 0 && takenAtX >= 0 && JsonInt(s, "HeroControl") == 1) back = static_cast<int>(JsonInt(s, "pass"));
    const std::string attacks = JsonRaw(s, "EnemyAttackObjects");
    shots = shots || attacks.find("TScarloAt") != std::string::npos;
    if (attacks.find("TScarloShield") != std::string::npos) {
      shield = true;
      shieldBeforeTaken = shieldBeforeTaken || JsonRaw(s, "FItemSet") == "[]";
    }
  }
  EXPECT_TRUE(shots);
  EXPECT_TRUE(shield && shieldBeforeTaken);
  EXPECT_LE(std::abs(takenAtX - (kRoomLeft + 32)), 2) << takenAtX << ": at the hero's spot";
  EXPECT_EQ(takenWithControl, 0) << "handed over while he waits";
  EXPECT_GT(back, 0) << "control back after the gift";
  EXPECT_LT(back, 6800) << back << ": before the walk to the door";
  EXPECT_EQ(sections, (std::vector<long long>{9, 8})) << "out through the reopened door";
  EXPECT_EQ(JsonRaw(states.back(), "FItemSet"), "[4]");
  EXPECT_EQ(JsonInt(states.back(), "HeroControl"), 1);
  EXPECT_GT(JsonInt(states.back(), "HeroHP"), 0);
}

}  // namespace
}  // namespace vqx
