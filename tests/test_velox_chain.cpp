// End to end through the driver with scripted keys: from the lion truck's section of the
// car stage past the truck into the boss room, the fight to the velox boss's defeat, the
// stage clear, the weapon-get screen and on to the stage select; and the whole stage from
// its first section to the boss's defeat with the keys of its route. The enemies do no
// damage and the hero's shots four times the usual, so that the fight ends the same way
// whatever the boss throws at him.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "enemies/velox/velox_scarlo.h"
#include "engine/game.h"
#include "engine/scenes.h"
#include "stage/boss.h"
#include "stage/hero.h"
#include "tests/bitmap_file.h"
#include "tests/routes/route.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

using test::JsonInt;
using test::JsonRaw;
using test::ReadBitmap;
using test::ReadLines;
using test::RunDriver;
using test::ShellQuote;
using test::TempDir;

TEST(VeloxChain, FromTheLionTruckThroughTheBossesDefeatTheWeaponGetAndTheBeatenCell) {
  TempDir dir;
  test::LayOutFight(dir);
  // Right held from his landing past the truck, through the scroll into the quiet road of
  // section 15 and through the next into the boss room; then the buster every 8 passes until
  // well after the boss's defeat; the keys then rest until one X takes the continue screen to
  // the stage select.
  std::string keys = "170 39 1\n850 39 0\n";
  for (int p = 950; p <= 2550; p += 8) keys += std::to_string(p) + " 88 1\n" + std::to_string(p + 3) + " 88 0\n";
  keys += "3650 88 1\n3653 88 0\n";
  dir.write("keys.txt", keys);
  const int passes = 3950;
  const test::RunResult r = RunDriver("--dir " + ShellQuote(dir.path()) + " --passes " + std::to_string(passes) +
                                      " --stage velox,14 --keys " + ShellQuote(dir.file("keys.txt")) + " --state " +
                                      ShellQuote(dir.file("s.json")) + " --frame " + std::to_string(passes - 1) + "=" +
                                      ShellQuote(dir.file("select.bmp")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = ReadLines(dir.file("s.json"));
  ASSERT_EQ(states.size(), static_cast<size_t>(passes));
  std::vector<long long> scenes;
  bool truckMet = false, bossFought = false, ringThrown = false, stageClear = false, weaponShown = false;
  for (const std::string& s : states) {
    const long long scene = JsonInt(s, "FScene");
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    if (scene == 5 && JsonInt(s, "HeroWeapon") == WeaponOfBoss(bnVelox)) weaponShown = true;
    if (scene != 2) continue;
    const long long section = JsonInt(s, "FSceneNo");
    const std::string enemies = JsonRaw(s, "EnemyObjects"), attacks = JsonRaw(s, "EnemyAttackObjects");
    if (section == 14 && attacks.find("TMiniSisi") != std::string::npos) truckMet = true;
    if (section == 16 && enemies.find("TVeloxMan") != std::string::npos) bossFought = true;
    if (attacks.find("TVeloxCindrelWheel") != std::string::npos) ringThrown = true;
    if (attacks.find("TStageClear") != std::string::npos) stageClear = true;
    EXPECT_EQ(JsonRaw(s, "FBossSet"), "[]") << "recorded only by the weapon-get screen";
  }
  EXPECT_EQ(scenes, (std::vector<long long>{2, 5, 4, 1}));
  EXPECT_TRUE(weaponShown) << "his weapon on the weapon-get screen";
  EXPECT_TRUE(truckMet);
  EXPECT_TRUE(bossFought);
  EXPECT_TRUE(ringThrown);
  EXPECT_TRUE(stageClear);
  EXPECT_EQ(JsonRaw(states.back(), "FBossSet"), "[6]");
  EXPECT_EQ(JsonRaw(states.back(), "FStageKey"), "\"velox\"") << "restored by the weapon-get screen";
  // The stage select: his cell (6: x 32, y 160) dark; it has no letter plate.
  const CBitmap8 frame = ReadBitmap(dir.file("select.bmp"));
  ASSERT_EQ(frame.Width, 256);
  for (int y = 160; y < 192; ++y)
    for (int x = 32; x < 64; ++x) ASSERT_EQ(frame.Pixels[static_cast<size_t>(y * 256 + x)], 15) << x << "," << y;
}

// The keys of the stage's route (tests/routes/velox.cpp), as the driver's key lines: the
// route plays the stage in process from the driver's start (stage play at section 0 right
// after start-up, the same folder and seed) and every change of a key is written at its pass.
// `passes` is set to the pass the stage play ended, plus `after`.
std::string RouteKeyLines(const TempDir& dir, uint32_t seed, int after, int& passes) {
  test::GameRig rig(dir.read("config.ini"), dir.path(), nullptr, seed);
  TGame& g = rig.game();
  g.FStageKey = "velox";
  g.FStartScene = 0;
  g.FAltMusic = 0;
  g.FNextScene = kSceneStage;
  const test::StageRoute& route = test::RouteNamed("velox");
  std::map<std::string, long long> memo;
  test::RouteKeys held;
  std::string lines;
  int section = -1, inSection = 0, inStage = 0, pass = 0;
  for (; pass < route.passLimit + 200; ++pass) {
    test::RouteKeys keys;
    if (g.FScene == kSceneStage && g.FVoltaro) {
      if (g.FSceneNo != section) {
        section = g.FSceneNo;
        inSection = 0;
      }
      test::RouteTick t{g, *g.FVoltaro, section, inSection++, inStage++, memo};
      route.keys(t, keys);
    } else if (inStage > 0) {
      break;  // stage play is over
    }
    for (int vk = 0; vk < 256; ++vk)
      if (keys.Held(vk) != held.Held(vk)) {
        lines += std::to_string(pass) + " " + std::to_string(vk) + " " + (keys.Held(vk) ? "1" : "0") + "\n";
        rig.Key(vk, keys.Held(vk));
      }
    held = keys;
    rig.Pass();
  }
  for (int vk = 0; vk < 256; ++vk)
    if (held.Held(vk)) lines += std::to_string(pass) + " " + std::to_string(vk) + " 0\n";
  passes = pass + after;
  return lines;
}

// The whole stage from its first section through the driver, with the keys of the stage's
// route: the hero passes both trucks, the wheel loop, the road with its lights and wheels,
// the fire blocks and the spreading fire, climbs onto the way back and onto the top road, is
// walked to the elder brother's meeting in section 11 (the first meeting recorded by the
// configuration), passes the lion truck and ends the fight; the weapon-get screen follows.
TEST(VeloxChain, FromTheFirstSectionThroughTheMeetingAndTheLionTruckToTheBossesDefeat) {
  TempDir dir;
  std::filesystem::copy(test::ContentDir(), dir.path(), std::filesystem::copy_options::recursive);
  dir.write("config.ini", "[Damage]\r\nVoltaroATK=400\r\nEnemyATK=0\r\n[Event]\r\nNimboScarlo=1\r\n");
  constexpr uint32_t kSeed = 1;
  int passes = 0;
  dir.write("keys.txt", RouteKeyLines(dir, kSeed, 120, passes));
  const test::RunResult r = RunDriver("--dir " + ShellQuote(dir.path()) + " --passes " + std::to_string(passes) +
                                      " --seed " + std::to_string(kSeed) + " --stage velox,0 --keys " +
                                      ShellQuote(dir.file("keys.txt")) + " --state " + ShellQuote(dir.file("s.json")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = ReadLines(dir.file("s.json"));
  ASSERT_EQ(states.size(), static_cast<size_t>(passes));
  std::vector<long long> sections, scenes;
  bool walkedIn = false, metIn11 = false, truckMet = false, stageClear = false;
  for (const std::string& s : states) {
    const long long scene = JsonInt(s, "FScene");
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    if (scene != 2) continue;
    const long long section = JsonInt(s, "FSceneNo");
    if (sections.empty() || sections.back() != section) sections.push_back(section);
    if (section == 11 && JsonInt(s, "HeroControl") == 0 && JsonInt(s, "HeroState") == hsWalk &&
        JsonInt(s, "HeroX") < TVeloxScarlo::kMeetingX)
      walkedIn = true;
    if (section == 11 && JsonInt(s, "FScarloMet2") == 1) metIn11 = true;
    if (section == 14 && JsonRaw(s, "EnemyAttackObjects").find("TMiniSisi") != std::string::npos) truckMet = true;
    if (JsonRaw(s, "EnemyAttackObjects").find("TStageClear") != std::string::npos) stageClear = true;
  }
  EXPECT_EQ(sections, (std::vector<long long>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(scenes, (std::vector<long long>{2, 5})) << "on to the weapon-get screen";
  EXPECT_TRUE(walkedIn) << "walked in to the meeting point";
  EXPECT_TRUE(metIn11) << "the second meeting recorded in its section";
  EXPECT_TRUE(truckMet);
  EXPECT_TRUE(stageClear);
  EXPECT_EQ(JsonRaw(states.back(), "FBossSet"), "[6]");
}

}  // namespace
}  // namespace vqx
