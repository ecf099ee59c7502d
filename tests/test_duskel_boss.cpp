// The duskel boss, the bat robot, through the real tick in his room of the placeholder castle
// (section 6: x 4096-4351, a ceiling over rows 56-57, walls at columns 256 and 271, the floor
// top at 1088), and through the driver from his room to the stage select.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bosses/duskel/duskelman.h"
#include "engine/bitmap.h"
#include "engine/sound.h"
#include "screens/stage_select.h"
#include "stage/hero_attack.h"
#include "stage/stage_clear.h"
#include "tests/test_duskel.h"

namespace vqx {
namespace {

using test::JsonInt;
using test::JsonRaw;

constexpr int kRoomLeft = 4096, kRoomTop = 896;
constexpr int kHeroFloorY = 1057;   // the hero standing on the room's floor
constexpr int kBossFloorY = 1041;   // the boss standing on it: 1088 + 47 snapped, less 47
constexpr int kBossCeilingY = 943;  // rising, he stops where (X + 24, Y - 16) meets row 57

struct BossRoom : test::DuskelPlay {
  explicit BossRoom(double heroX = 4150) : DuskelPlay(6, heroX, kHeroFloorY, kRoomLeft, kRoomTop) {
    boss = Spawn<TDuskelMan>("duskelman,264,66,cdLeft");
  }
  // Past the intro to the first tick of his rise.
  void ToTheRise() {
    ASSERT_GT(Until([&] { return boss->FState == TDuskelMan::dsRise; }), 0);
  }
  TDuskelMan* boss = nullptr;
};

TEST(DuskelMan, IntroComesDownFillsTheGaugeThenRisesToTheCeilingAndCrawls) {
  BossRoom p;
  TDuskelMan& b = *p.boss;
  EXPECT_EQ(b.FX, 4352 - 48 - 16);
  EXPECT_EQ(b.FY, kRoomTop - 48);
  p.Pass();
  EXPECT_EQ(p.hero().FControl, 0) << "on the intro's first count";
  p.Pass(28);
  EXPECT_EQ(b.FY, kRoomTop - 48) << "still above the room";
  EXPECT_EQ(p.Events("bgm start\tboss1"), 0);
  p.Pass();
  EXPECT_EQ(p.Events("bgm start\tboss1"), 1) << "count 30";
  EXPECT_EQ(b.FAnimIndex, deFly);
  // He comes down 1 px a tick onto the floor.
  const int landed = p.Until([&] { return b.FAnimIndex >= dePose; });
  EXPECT_EQ(landed, kBossFloorY - (kRoomTop - 48));
  EXPECT_EQ(b.FY, kBossFloorY);
  EXPECT_EQ(b.FBarShown, 1);
  EXPECT_EQ(p.Plays("etyakuti"), 1);
  EXPECT_FALSE(RectIsSet(b.FDamageBox)) << "no harm during the intro";
  // The pose, then the fill: 10 every fourth count on entries 13-16, up to exactly 280.
  const int hp0 = b.FHP;
  ASSERT_GT(p.Until([&] { return b.FAnimIndex == deFillFirst; }), 0);
  const int filled = p.Until([&] { return b.FHP == kBossFullHP; });
  EXPECT_EQ(filled, (kBossFullHP - hp0) / 10 * 4);
  EXPECT_EQ(b.FAnimIndex, deFillEnd);
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_TRUE(RectIsSet(b.FDamageBox));
  // The rest of entry 17 (its first tick was the fill's last), then 15 counts of entry 18.
  EXPECT_EQ(p.Until([&] { return b.FState == TDuskelMan::dsRise; }), 9 + 15);
  const int rose = p.Until([&] { return b.FState == TDuskelMan::dsCrawl; });
  EXPECT_EQ(rose, kBossFloorY - kBossCeilingY);
  EXPECT_EQ(b.FY, kBossCeilingY);
  EXPECT_EQ(b.FCounter, 0);
}

// A record whose HP reaches 280 before the held fill entry ends the fill there all the same,
// and the gauge never goes past 280 (the fill would otherwise run on for ever on entry 16).
TEST(DuskelMan, AFillThatReachesTheFullGaugeEarlyEndsAtExactly280) {
  BossRoom p;
  TDuskelMan& b = *p.boss;
  ASSERT_GT(p.Until([&] { return b.FAnimIndex == deFillFirst; }), 0);
  b.FHP = 250;
  int most = 0;
  const int ended = p.Until([&] {
    most = std::max(most, b.FHP);
    return p.hero().FControl == 1;
  });
  EXPECT_EQ(ended, 12) << "three steps of four counts";
  EXPECT_EQ(most, kBossFullHP);
  EXPECT_EQ(b.FAnimIndex, deFillEnd);
  EXPECT_GT(p.Until([&] { return b.FState == TDuskelMan::dsRise; }), 0);
}

// The swoop: from crawl count 150 a 1-in-30 chance; the dive does not hurt but grabs, the
// hold carries the hero up and drains a notch every 30 ticks into the boss until he is free.
TEST(DuskelMan, TheSwoopGrabsWithoutHarmAndTheHoldDrainsTheHeroIntoTheBoss) {
  BossRoom p;
  TDuskelMan& b = *p.boss;
  p.ToTheRise();
  ASSERT_GT(p.Until([&] { return b.FState == TDuskelMan::dsCrawl; }), 0);
  // No swoop before 150 counts of crawling.
  const int swoop = p.Until([&] { return b.FAnimIndex == deSwoop; });
  ASSERT_GE(swoop, TDuskelMan::kSwoopFrom);
  EXPECT_EQ(b.FPower, 0);
  EXPECT_EQ(b.FSwoops, 1);
  // The hero stands still under the dive: it reaches him and grabs him.
  p.Stand(p.hero().FX);
  p.hero().FControl = 0;
  const int hp = p.hero().FHP;
  ASSERT_GT(p.Until([&] { return b.FState == TDuskelMan::dsHold; }, 200), 0);
  EXPECT_EQ(p.hero().FHP, hp) << "the dive itself does no harm";
  EXPECT_EQ(p.hero().FDir, b.FDir);
  EXPECT_GT(p.hero().FGrabTimer, 0);
  b.FHP = 100;
  // Held: placed by him, a notch every 30 ticks, the boss gaining as much.
  std::vector<int> heroHP, bossHP;
  for (int t = 0; t < 61; ++t) {
    p.Pass();
    heroHP.push_back(p.hero().FHP);
    bossHP.push_back(b.FHP);
    ASSERT_EQ(p.hero().FX, b.FDir == 0 ? b.FX + 16 : b.FX);
    ASSERT_EQ(p.hero().FY, b.FY + 18);
  }
  EXPECT_EQ(heroHP.front(), hp - 10);
  EXPECT_EQ(heroHP[29], hp - 10);
  EXPECT_EQ(heroHP[30], hp - 20);
  EXPECT_EQ(heroHP[60], hp - 30);
  EXPECT_EQ(bossHP[60], 130);
  // Freed (the grab timer out): flying again, then the rise 40 counts later.
  p.hero().FGrabTimer = 0;
  p.Pass();
  EXPECT_LT(b.FAnimIndex, deHold);
  EXPECT_EQ(b.FCounter, -10);
  EXPECT_EQ(p.Until([&] { return b.FState == TDuskelMan::dsRise; }), 40);
  EXPECT_EQ(b.FSwoops, 0);
}

// The hero's noise shots do no harm: met while he rises they are taken in, and he answers
// with a charged ball; then he rises again.
TEST(DuskelMan, TheHerosNoiseShotIsTakenInAndAnsweredWithAChargedBall) {
  BossRoom p;
  TDuskelMan& b = *p.boss;
  p.ToTheRise();
  p.Pass(5);
  const int hp = b.FHP;
  auto* shot = p.Shoot(b.FX + 20, b.FY + 20, wkNoise1);
  p.Pass();
  EXPECT_EQ(shot->Reflected, 1);
  EXPECT_EQ(b.FHP, hp);
  EXPECT_EQ(b.FState, TDuskelMan::dsAnswer);
  p.g().FHeroAttacks->Clear();
  ASSERT_GT(p.Until([&] { return p.CountOf<TDuskelNoise2>(*p.g().FEnemyAttacks) == 1; }, 120), 0);
  EXPECT_EQ(p.Plays("kn2"), 1);
  EXPECT_GT(p.Until([&] { return b.FState == TDuskelMan::dsRise; }, 60), 0);
  // A buster shot hurts him as usual.
  p.Pass(70);
  p.Shoot(b.FX + 20, b.FY + 20, wkBuster);
  p.Pass();
  EXPECT_LT(b.FHP, hp);
}

// The whole fight cycle from the landing: he crawls to the wall, comes down beside it, fires
// two beams, then two noise balls that come back off the far wall; each taken back is
// returned charged; then he rises again.
TEST(DuskelMan, LandingBeamsAndNoiseBallsThenTheRise) {
  BossRoom p(4300);
  TDuskelMan& b = *p.boss;
  p.ToTheRise();
  ASSERT_GT(p.Until([&] { return b.FState == TDuskelMan::dsCrawl; }), 0);
  // Two swoops that miss (the hero out of reach at the room's right end, invincible).
  p.hero().FScriptInvincible = 1;
  ASSERT_GT(p.Until([&] { return b.FState == TDuskelMan::dsLand; }, 3000), 0);
  ASSERT_GT(p.Until([&] { return b.FState == TDuskelMan::dsBeam; }, 600), 0);
  EXPECT_EQ(b.FY, kBossFloorY);
  const bool byLeftWall = b.FX < 4200;
  EXPECT_EQ(b.FDir, byLeftWall ? 0 : 1) << "facing the room";
  int beams = 0, balls = 0, charged = 0;
  int beamAt = -1;
  const int cycle = p.Until(
      [&] {
        const int n = p.CountOf<TDuskelBeam>(*p.g().FEnemyAttacks);
        if (n > beams && beamAt < 0) beamAt = p.Plays("hwrap");
        beams = std::max(beams, n);
        balls = std::max(balls, p.CountOf<TDuskelNoise1>(*p.g().FEnemyAttacks));
        charged = std::max(charged, p.CountOf<TDuskelNoise2>(*p.g().FEnemyAttacks));
        return b.FState == TDuskelMan::dsRise;
      },
      2000);
  ASSERT_GT(cycle, 0);
  EXPECT_EQ(p.Plays("hwrap"), 2) << "two beams";
  EXPECT_EQ(p.Plays("kn1"), 2) << "two noise balls";
  EXPECT_EQ(p.Plays("kn2"), 2) << "both came back and were answered";
  EXPECT_GE(balls, 1);
  EXPECT_GE(charged, 1);
  EXPECT_FALSE(RectIsSet(b.FGuardBox));
}

// A noise ball that is gone before it came back (here: taken away at once) counts as lost:
// he goes on to wait for the second, and without it rises, with no charged answer.
TEST(DuskelMan, ANoiseBallThatIsGoneIsLostWithoutAnAnswer) {
  BossRoom p;
  TDuskelMan& b = *p.boss;
  p.ToTheRise();
  b.FState = TDuskelMan::dsNoise;
  b.FAnimIndex = deNoise;
  b.FAnimTick = 0;
  b.SetX(4120);
  b.SetY(kBossFloorY);
  b.FDir = 0;
  auto ballsOut = [&] { return p.CountOf<TDuskelNoise1>(*p.g().FEnemyAttacks); };
  ASSERT_GT(p.Until([&] { return ballsOut() == 1; }, 60), 0);
  EXPECT_EQ(b.FNoiseA.Get(), p.FirstOf<TDuskelNoise1>(*p.g().FEnemyAttacks));
  p.g().FEnemyAttacks->Clear();
  ASSERT_GT(p.Until([&] { return b.FAnimIndex == deWaitA || b.FAnimIndex == deAfterA; }, 200), 0);
  p.Pass();
  EXPECT_EQ(b.FAnimIndex, deAfterA) << "on to the second ball's wait";
  EXPECT_EQ(p.CountOf<TDuskelNoise2>(*p.g().FEnemyAttacks), 0);
  // Ball B went out meanwhile; it too goes.
  p.g().FEnemyAttacks->Clear();
  ASSERT_GT(p.Until([&] { return b.FState == TDuskelMan::dsRise; }, 120), 0);
  EXPECT_EQ(p.Plays("kn2"), 0);
  EXPECT_EQ(b.FNoiseA.Get(), nullptr);
  EXPECT_EQ(b.FNoiseB.Get(), nullptr);
}

// The beam: 1.5 px a tick on a wave of 12 px about its line; it stuns the hero once.
TEST(DuskelMan, TheBeamWavesAlongItsLineAndStunsOnce) {
  BossRoom p(4320);  // behind the beam
  p.g().FEnemies->Clear();
  auto* beam = new TDuskelBeam(&p.g(), 4200, 1040, 1, p.g().FVoltaro);
  p.g().FEnemyAttacks->Add(beam);
  const TRef<TDuskelBeam> live(beam);
  struct Row {
    int Tick, X, Y;
  };
  // X = 4200 - 1.5 t; Y = 1040 + Trunc(12 cos(pi/2 + t pi/32)).
  const Row rows[] = {{1, 4198, 1038}, {8, 4188, 1031}, {16, 4176, 1028}, {40, 4140, 1048}, {48, 4128, 1052}};
  int t = 0;
  for (const Row& r : rows) {
    p.Pass(r.Tick - t);
    t = r.Tick;
    ASSERT_TRUE(live);
    EXPECT_EQ(beam->FX, r.X) << r.Tick;
    EXPECT_EQ(beam->FY, r.Y) << r.Tick;
  }
  // Into the hero.
  p.Stand(beam->FX, beam->FY - 8);
  p.hero().FControl = 0;
  p.Pass();
  EXPECT_EQ(p.hero().FStunTimer, 179);
  EXPECT_FALSE(RectIsSet(beam->FTouchBox));
  p.hero().FStunTimer = 0;
  p.Pass();
  EXPECT_EQ(p.hero().FStunTimer, 0);
}

// His defeat ends the hero's stun, and leaves the stage clear.
TEST(DuskelMan, HisDefeatEndsTheHerosStunAndLeavesTheStageClear) {
  BossRoom p;
  TDuskelMan& b = *p.boss;
  p.ToTheRise();
  b.FHP = 5;
  p.hero().FStunTimer = 120;
  p.Shoot(b.FX + 20, b.FY + 20, wkBuster);
  p.Pass();
  EXPECT_EQ(b.FActive, 0);
  EXPECT_EQ(p.hero().FStunTimer, 0);
  EXPECT_EQ(p.CountOf<TStageClear>(*p.g().FEnemyAttacks), 1);
}

// The chain as a player meets it: the fight in his room (the hero walking to and fro,
// jumping and firing), the stage clear, the weapon-get screen with his weapon, the continue
// screen and the stage select with his cell beaten.
TEST(DuskelBossChain, FromHisRoomThroughTheFightTheStageClearAndTheWeaponGetToTheSelect) {
  test::TempDir dir;
  test::LayOutFight(dir);
  std::string keys;
  const auto key = [&](int at, int vk, int held) {
    keys += std::to_string(at) + " " + std::to_string(vk) + " 1\n" + std::to_string(at + held) + " " +
            std::to_string(vk) + " 0\n";
  };
  for (int p = 500; p < 3700; p += 120) {
    key(p, 39, 60), key(p + 60, 37, 60);
    for (int q = p; q < p + 120; q += 10) key(q, 88, 3);
    for (int q = p; q < p + 120; q += 40) key(q, 90, 14);
  }
  for (int p = 3700; p < 4900; p += 40) key(p, 88, 3);
  dir.write("keys.txt", keys);
  const int passes = 5000;
  const test::RunResult r = test::RunDriver(
      "--dir " + test::ShellQuote(dir.path()) + " --passes " + std::to_string(passes) + " --stage duskel,6 --keys " +
      test::ShellQuote(dir.file("keys.txt")) + " --state " + test::ShellQuote(dir.file("s.json")) + " --frame " +
      std::to_string(passes - 1) + "=" + test::ShellQuote(dir.file("select.bmp")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = test::ReadLines(dir.file("s.json"));
  ASSERT_EQ(states.size(), static_cast<size_t>(passes));
  std::vector<long long> scenes;
  bool beam = false, noise = false, charged = false, stageClear = false, weaponShown = false;
  for (const std::string& s : states) {
    const long long scene = JsonInt(s, "FScene");
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    if (scene == 5 && JsonInt(s, "HeroWeapon") == WeaponOfBoss(bnDuskel)) weaponShown = true;
    if (scene != 2) continue;
    const std::string attacks = JsonRaw(s, "EnemyAttackObjects");
    beam = beam || attacks.find("TDuskelBeam") != std::string::npos;
    noise = noise || attacks.find("TDuskelNoise1") != std::string::npos;
    charged = charged || attacks.find("TDuskelNoise2") != std::string::npos;
    stageClear = stageClear || attacks.find("TStageClear") != std::string::npos;
    EXPECT_EQ(JsonRaw(s, "FBossSet"), "[]");
  }
  EXPECT_EQ(scenes, (std::vector<long long>{2, 5, 4, 1}));
  EXPECT_TRUE(beam && noise && charged) << "the whole cycle of his attacks";
  EXPECT_TRUE(stageClear);
  EXPECT_TRUE(weaponShown);
  EXPECT_EQ(JsonRaw(states.back(), "FBossSet"), "[8]");
  // The stage select: his cell dark (no letter plate belongs to it).
  std::vector<uint8_t> bytes;
  {
    std::ifstream in(dir.file("select.bmp"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  CBitmap8 frame;
  std::string error;
  ASSERT_TRUE(DecodeBitmap8(bytes, "select.bmp", &frame, nullptr, error)) << error;
  auto at = [&](int x, int y) { return frame.Pixels[static_cast<size_t>(y * frame.Width + x)]; };
  const int x0 = SelPortraitX(bnDuskel), y0 = SelPortraitY(bnDuskel);
  const uint8_t dark = at(x0, y0);
  for (int y = y0; y < y0 + 32; ++y)
    for (int x = x0; x < x0 + 32; ++x) ASSERT_EQ(at(x, y), dark) << x << "," << y;
  EXPECT_NE(at(SelPortraitX(1) + 2, SelPortraitY(1) + 2), dark) << "an unbeaten cell keeps its portrait";
}

}  // namespace
}  // namespace vqx
