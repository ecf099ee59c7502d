// End to end through the driver with scripted keys: the second fortress stage played from its
// first section, down the shaft into the rival's room, the joined rival beaten and beamed
// away, through the door to the turtle machine, its defeat, the hero's teleport, the fortress
// map and the third fortress stage; and the third stage's flying machine from its room to its
// defeat, the fortress map and the last fortress stage. The enemies do no damage and the
// hero's shots are stronger than usual, so that the fights end whatever they throw at him.
#include <gtest/gtest.h>

#include <filesystem>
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

struct PlayRun {
  std::vector<std::string> states, log;
};

PlayRun Play(const std::string& stage, int passes, const std::string& keys, int attack) {
  TempDir dir;
  std::filesystem::copy(test::ContentDir(), dir.path(), std::filesystem::copy_options::recursive);
  dir.write("config.ini", "[Damage]\r\nVoltaroATK=" + std::to_string(attack) + "\r\nEnemyATK=0\r\n");
  dir.write("keys.txt", keys);
  const test::RunResult r = RunDriver("--dir " + ShellQuote(dir.path()) + " --passes " + std::to_string(passes) +
                                      " --stage " + stage + " --keys " + ShellQuote(dir.file("keys.txt")) +
                                      " --state " + ShellQuote(dir.file("s.json")) + " --log " +
                                      ShellQuote(dir.file("log.txt")));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  return {ReadLines(dir.file("s.json")), ReadLines(dir.file("log.txt"))};
}

std::string Keys(int from, int passes, int every, int vk, int hold) {
  std::string keys;
  for (int p = from; p < passes; p += every)
    keys += std::to_string(p) + " " + std::to_string(vk) + " 1\n" + std::to_string(p + hold) + " " +
            std::to_string(vk) + " 0\n";
  return keys;
}

TEST(Fortress23Route, TheSecondStageFromItsFirstSectionPastTheRivalToTheTurtlesDefeatAndTheThirdStage) {
  // Right held from the landing through sections 0-5 and the shaft into the rival's room
  // (near pass 1723), then left and right tapped in turns so that the shots go both ways;
  // right again from when he has beamed away (near 5700) through section 7 and the door,
  // released in the turtle's room (entered near 6434), where the hero stays at its left.
  constexpr int kPasses = 11500;
  std::string keys = "170 39 1\n1790 39 0\n5750 39 1\n6440 39 0\n";
  int vk = 37;
  for (int p = 2300; p < 5600; p += 70, vk = vk == 37 ? 39 : 37)
    keys += std::to_string(p) + " " + std::to_string(vk) + " 1\n" + std::to_string(p + 6) + " " +
            std::to_string(vk) + " 0\n";
  keys += Keys(200, kPasses, 40, 90, 20) + Keys(200, kPasses, 8, 88, 3);
  const PlayRun r = Play("morbek2,0", kPasses, keys, 400);
  ASSERT_EQ(r.states.size(), static_cast<size_t>(kPasses));
  std::vector<long long> scenes, sections;
  bool rivalMet = false, wolfMet = false, turtleMet = false, miniMet = false;
  long long checkpoint7 = -1;
  for (const std::string& s : r.states) {
    const long long scene = JsonInt(s, "FScene");
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    EXPECT_EQ(JsonRaw(s, "FBossSet"), "[]") << "a fortress boss gives no weapon";
    if (scene != 2 || JsonRaw(s, "FStageKey") != "\"morbek2\"") continue;
    const long long section = JsonInt(s, "FSceneNo");
    if (sections.empty() || sections.back() != section) sections.push_back(section);
    const std::string enemies = JsonRaw(s, "EnemyObjects"), attacks = JsonRaw(s, "EnemyAttackObjects");
    if (section == 6 && enemies.find("TSuperKresh") != std::string::npos) rivalMet = true;
    if (section == 6 && attacks.find("TSuperLupex") != std::string::npos) wolfMet = true;
    if (section == 8 && enemies.find("TKame") != std::string::npos) turtleMet = true;
    if (attacks.find("TKameMini") != std::string::npos) miniMet = true;
    if (checkpoint7 < 0 && JsonInt(s, "FCheckpoint") == 7 && section == 6) checkpoint7 = JsonInt(s, "pass");
  }
  EXPECT_EQ(scenes, (std::vector<long long>{2, 6, 2})) << "no stage clear, no weapon-get screen";
  EXPECT_EQ(sections, (std::vector<long long>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(rivalMet);
  EXPECT_TRUE(wolfMet);
  EXPECT_TRUE(turtleMet);
  EXPECT_TRUE(miniMet);
  // The rival's tune, his leaving with the checkpoint 7 and the stage tune back.
  const long long rivalTune = LoggedAt(r.log, {"bgm start\tsuperkresh"});
  ASSERT_GT(rivalTune, 0);
  EXPECT_GT(checkpoint7, rivalTune);
  EXPECT_GE(LoggedAt(r.log, {"bgm start\tmorbek2"}, rivalTune), checkpoint7);
  // The turtle: its tune, the victory, the fortress map and the third stage's first section.
  const long long bossTune = LoggedAt(r.log, {"bgm start\tboss2"});
  const long long victory = LoggedAt(r.log, {"bgm start\tvictory"});
  const long long mapEntered = LoggedAt(r.log, {"scene enter\t6"});
  EXPECT_GT(bossTune, checkpoint7);
  EXPECT_GT(victory, bossTune);
  EXPECT_GT(mapEntered, victory);
  EXPECT_GT(LoggedAt(r.log, {"bgm start\tmorbek3"}), mapEntered);
  const std::string& last = r.states.back();
  EXPECT_EQ(JsonRaw(last, "FStageKey"), "\"morbek3\"");
  EXPECT_EQ(JsonInt(last, "FSceneNo"), 0);
  EXPECT_EQ(JsonInt(last, "FFortressStage"), 3);
}

TEST(Fortress23Route, TheFlyingMachineFromItsRoomToItsDefeatTheFortressMapAndTheLastStage) {
  // Each second from the full gauge on: right 40 passes (keeping up with the scrolling), a
  // tap left to turn to the machine and a jump, the buster every 6 passes throughout.
  constexpr int kPasses = 5000;
  std::string keys;
  for (int p = 700; p < kPasses; p += 60)
    keys += std::to_string(p) + " 39 1\n" + std::to_string(p + 40) + " 39 0\n" + std::to_string(p + 41) + " 37 1\n" +
            std::to_string(p + 43) + " 37 0\n" + std::to_string(p + 44) + " 90 1\n" + std::to_string(p + 58) +
            " 90 0\n";
  keys += Keys(600, kPasses, 6, 88, 3);
  const PlayRun r = Play("morbek3,13", kPasses, keys, 1500);
  ASSERT_EQ(r.states.size(), static_cast<size_t>(kPasses));
  std::vector<long long> scenes;
  long long wrapped = 0, lastCamera = -1;
  for (const std::string& s : r.states) {
    const long long scene = JsonInt(s, "FScene");
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    if (scene == 2 && JsonRaw(s, "FStageKey") == "\"morbek3\"") {
      const long long cx = JsonInt(s, "CameraX");
      if (lastCamera >= 0 && cx < lastCamera - 100) ++wrapped;
      lastCamera = cx;
    }
  }
  EXPECT_EQ(scenes, (std::vector<long long>{2, 6, 2}));
  EXPECT_GE(wrapped, 1) << "the room jumped back at least once";
  const long long victory = LoggedAt(r.log, {"bgm start\tvictory"});
  EXPECT_GT(victory, LoggedAt(r.log, {"bgm start\tboss2"}));
  EXPECT_GT(LoggedAt(r.log, {"bgm start\tmorbek4"}), LoggedAt(r.log, {"scene enter\t6"}));
  const std::string& last = r.states.back();
  EXPECT_EQ(JsonRaw(last, "FStageKey"), "\"morbek4\"");
  EXPECT_EQ(JsonInt(last, "FFortressStage"), 4);
}

}  // namespace
}  // namespace vqx
