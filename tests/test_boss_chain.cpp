// End to end through the driver with scripted keys: from the room before the kablo boss
// (where the D plate lies) into the boss room, the fight to the boss's defeat, the stage
// clear, the weapon-get screen and on to the continue screen, with the progress recorded on
// the way. The enemies do no damage and the hero's shots four times the usual, so that the
// fight ends the same way whatever it throws at him.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace vqx {
namespace {

using test::JsonInt;
using test::JsonRaw;
using test::ReadLines;
using test::RunDriver;
using test::ShellQuote;
using test::TempDir;

TEST(BossChain, FromTheKabloBossRoomThroughTheStageClearAndTheWeaponGetToTheContinueScreen) {
  TempDir dir;
  std::filesystem::copy(test::ContentDir(), dir.path(), std::filesystem::copy_options::recursive);
  dir.write("config.ini", "[Damage]\r\nVoltaroATK=400\r\nEnemyATK=0\r\n");
  // Right held from his landing through the scroll into the boss room; then the buster
  // every 8 passes (X, virtual key 88) until well after the boss's defeat (the stage clear
  // starts near pass 1270). The weapon-get screen then ends by itself, and no key takes the
  // continue screen's menu on to the stage select.
  std::string keys = "170 39 1\n430 39 0\n";
  for (int p = 700; p <= 2000; p += 8) keys += std::to_string(p) + " 88 1\n" + std::to_string(p + 3) + " 88 0\n";
  dir.write("keys.txt", keys);
  const test::RunResult r = RunDriver("--dir " + ShellQuote(dir.path()) + " --passes 3200 --stage kablo,13 --keys " +
                                      ShellQuote(dir.file("keys.txt")) + " --state " + ShellQuote(dir.file("s.json")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = ReadLines(dir.file("s.json"));
  ASSERT_EQ(states.size(), 3200u);
  // The scenes in order, and what each step leaves in the progress.
  std::vector<long long> scenes;
  bool plateBeforeBoss = false, bossFought = false, stageClear = false;
  for (const std::string& s : states) {
    const long long scene = JsonInt(s, "FScene");
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    if (scene != 2) continue;
    const long long section = JsonInt(s, "FSceneNo");
    if (section == 14 && !bossFought) plateBeforeBoss = JsonRaw(s, "FItemSet") == "[0]";
    if (section == 14 && JsonRaw(s, "EnemyObjects").find("TKabloMan") != std::string::npos) bossFought = true;
    if (JsonRaw(s, "EnemyAttackObjects").find("TStageClear") != std::string::npos) stageClear = true;
    EXPECT_EQ(JsonRaw(s, "FBossSet"), "[]") << "recorded only by the weapon-get screen";
  }
  EXPECT_EQ(scenes, (std::vector<long long>{2, 5, 4}));
  EXPECT_TRUE(plateBeforeBoss) << "the D plate taken in section 13";
  EXPECT_TRUE(bossFought);
  EXPECT_TRUE(stageClear);
  EXPECT_EQ(JsonRaw(states.back(), "FBossSet"), "[7]");
  EXPECT_EQ(JsonRaw(states.back(), "FItemSet"), "[0]");
  EXPECT_EQ(JsonRaw(states.back(), "FStageKey"), "\"kablo\"") << "restored by the weapon-get screen";
}

}  // namespace
}  // namespace vqx
