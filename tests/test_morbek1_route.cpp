// End to end through the driver with scripted keys: the first fortress stage played from its
// first section, over the floor panels and under the path platforms, into the rival's room
// and through its door once he has beamed away, on to the strong-arm robot's room, the fight
// to his defeat, the hero's teleport, the fortress map and the next fortress stage. The
// enemies do no damage and the hero's shots four times the usual, so that both fights end
// the same way whatever they throw at him.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_support.h"

namespace vqx {
namespace {

using test::JsonInt;
using test::JsonRaw;
using test::LoggedAt;
using test::ReadLines;
using test::RunDriver;
using test::ShellQuote;
using test::TempDir;

TEST(Morbek1Route, FromTheFirstSectionPastTheRivalToTheRobotsDefeatTheFortressMapAndTheNextStage) {
  TempDir dir;
  test::LayOutFight(dir);
  // Right held from the landing through sections 0-5 into the rival's room (entered near
  // pass 3185), again from when he has given the control back (4330) through his door,
  // section 7 and section 8 up its steps to the boss door (the boss room near 5785), then
  // not: the hero stays at the room's left. A jump every 40 passes over the whole run and the
  // buster every 8.
  constexpr int kPasses = 12500;
  std::string keys = "170 39 1\n3190 39 0\n4340 39 1\n5790 39 0\n";
  for (int p = 200; p < kPasses; p += 40) keys += std::to_string(p) + " 90 1\n" + std::to_string(p + 20) + " 90 0\n";
  for (int p = 200; p < kPasses; p += 8) keys += std::to_string(p) + " 88 1\n" + std::to_string(p + 3) + " 88 0\n";
  dir.write("keys.txt", keys);
  const test::RunResult r =
      RunDriver("--dir " + ShellQuote(dir.path()) + " --passes " + std::to_string(kPasses) + " --stage morbek1,0 --keys " +
                ShellQuote(dir.file("keys.txt")) + " --state " + ShellQuote(dir.file("s.json")) + " --log " +
                ShellQuote(dir.file("log.txt")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = ReadLines(dir.file("s.json"));
  ASSERT_EQ(states.size(), static_cast<size_t>(kPasses));
  const std::vector<std::string> log = ReadLines(dir.file("log.txt"));

  // The scenes in order, the sections of the stage in order, and what each step met.
  std::vector<long long> scenes, sections;
  long long firstPassIn7 = -1, teleportPass = -1, panelPalette = -1;
  bool rivalMet = false, bossMet = false, stageClear = false;
  for (const std::string& s : states) {
    const long long scene = JsonInt(s, "FScene");
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    EXPECT_EQ(JsonRaw(s, "FBossSet"), "[]") << "a fortress boss gives no weapon";
    EXPECT_EQ(JsonInt(s, "FLives"), 2);
    if (scene != 2 || JsonRaw(s, "FStageKey") != "\"morbek1\"") continue;
    const long long section = JsonInt(s, "FSceneNo"), pass = JsonInt(s, "pass");
    if (sections.empty() || sections.back() != section) sections.push_back(section);
    const std::string enemies = JsonRaw(s, "EnemyObjects");
    if (section <= 5 && panelPalette < 0 && JsonRaw(s, "FPCKey") == "\"morbek1\"") panelPalette = section;
    if (section == 6 && enemies.find("TMorbek1Kresh") != std::string::npos) rivalMet = true;
    if (section == 7 && firstPassIn7 < 0) firstPassIn7 = pass;
    if (section == 9 && enemies.find("TBrumoman") != std::string::npos) bossMet = true;
    if (JsonRaw(s, "EnemyAttackObjects").find("TStageClear") != std::string::npos) stageClear = true;
    if (teleportPass < 0 && JsonInt(s, "FFortressStage") == 2) teleportPass = pass;
  }
  EXPECT_EQ(scenes, (std::vector<long long>{2, 6, 2})) << "no stage clear, no weapon-get screen";
  EXPECT_EQ(sections, (std::vector<long long>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(panelPalette, 0) << "the first panel drives the stage's palette change";
  EXPECT_TRUE(rivalMet);
  EXPECT_TRUE(bossMet);
  EXPECT_FALSE(stageClear);

  // The rival: his tune, then the stage's tune again once he has beamed away, and only then
  // the door on to section 7.
  const long long rivalTune = LoggedAt(log, {"bgm start\tkresh"});
  const long long rivalGone = LoggedAt(log, {"se play", "teleportout"});
  const long long stageTuneBack = LoggedAt(log, {"bgm start\tmorbek1"}, rivalTune);
  ASSERT_GT(rivalTune, 0);
  EXPECT_GT(rivalGone, rivalTune);
  EXPECT_GT(stageTuneBack, rivalGone);
  EXPECT_GT(firstPassIn7, stageTuneBack);

  // The robot: his tune, the victory, the hero's teleport out, then the fortress map with its
  // own tune, and the next fortress stage from its first section.
  const long long bossTune = LoggedAt(log, {"bgm start\tboss2"});
  const long long victory = LoggedAt(log, {"bgm start\tvictory"});
  const long long mapEntered = LoggedAt(log, {"scene enter\t6"});
  const long long mapTune = LoggedAt(log, {"bgm start\tcastle"});
  const long long nextStage = LoggedAt(log, {"bgm start\tmorbek2"});
  EXPECT_GT(bossTune, firstPassIn7);
  EXPECT_GT(victory, bossTune);
  EXPECT_GT(teleportPass, victory);
  EXPECT_GT(mapEntered, teleportPass);
  EXPECT_GT(mapTune, mapEntered);
  EXPECT_GT(nextStage, mapTune);
  const std::string& last = states.back();
  EXPECT_EQ(JsonInt(last, "FScene"), 2);
  EXPECT_EQ(JsonRaw(last, "FStageKey"), "\"morbek2\"");
  EXPECT_EQ(JsonInt(last, "FSceneNo"), 0);
  EXPECT_EQ(JsonInt(last, "FFortressStage"), 2);
}

// Started in the boss room (--stage morbek1,9), the fight goes the same way to the fortress
// map, and the next fortress stage starts at its first section, not at the boss room's
// number (which that stage's placeholder does not have).
TEST(Morbek1Route, FromTheBossRoomTheNextFortressStageStartsAtItsFirstSection) {
  TempDir dir;
  test::LayOutFight(dir);
  // No arrow key: the hero stays at the room's left (his jumps there land him on the sill now
  // and then, from where his shots pass over the robot's head); a jump every 48 passes and the
  // buster every 8 from the full gauge on.
  constexpr int kPasses = 5400;
  std::string keys;
  for (int p = 600; p < kPasses; p += 48) keys += std::to_string(p) + " 90 1\n" + std::to_string(p + 24) + " 90 0\n";
  for (int p = 600; p < kPasses; p += 8) keys += std::to_string(p) + " 88 1\n" + std::to_string(p + 3) + " 88 0\n";
  dir.write("keys.txt", keys);
  const test::RunResult r = RunDriver("--dir " + ShellQuote(dir.path()) + " --passes " + std::to_string(kPasses) +
                                      " --stage morbek1,9 --keys " + ShellQuote(dir.file("keys.txt")) + " --state " +
                                      ShellQuote(dir.file("s.json")) + " --log " + ShellQuote(dir.file("log.txt")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = ReadLines(dir.file("s.json"));
  ASSERT_EQ(states.size(), static_cast<size_t>(kPasses));
  const std::vector<std::string> log = ReadLines(dir.file("log.txt"));
  std::vector<long long> scenes;
  for (const std::string& s : states) {
    const long long scene = JsonInt(s, "FScene");
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
  }
  EXPECT_EQ(scenes, (std::vector<long long>{2, 6, 2}));
  EXPECT_GT(LoggedAt(log, {"bgm start\tvictory"}), 0);
  EXPECT_GT(LoggedAt(log, {"bgm start\tmorbek2"}), LoggedAt(log, {"scene enter\t6"}));
  const std::string& last = states.back();
  EXPECT_EQ(JsonRaw(last, "FStageKey"), "\"morbek2\"");
  EXPECT_EQ(JsonInt(last, "FSceneNo"), 0);
  EXPECT_EQ(JsonInt(last, "FFortressStage"), 2);
}

}  // namespace
}  // namespace vqx
