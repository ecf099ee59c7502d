// End to end through the driver with scripted keys: the last fortress stage's way on after
// the rematches, played from section 10 over the count jets' pit into the last room, the
// walking machine's fight to its defeat and end, the villain capsule coming down into the same
// room, its fight to its defeat with charged shots, and its closing scenes into the ending.
// The enemies do no damage and the hero's shots twenty-eight times the usual (one plain shot
// empties the machine's gauge, one charged shot the capsule's), so that both fights end the
// same way whatever they do.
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

TEST(Morbek4Route, FromSectionTenOverTheCountJetsToTheMachinesDefeatTheVillainCapsulesDefeatAndTheEnding) {
  TempDir dir;
  test::LayOutFight(dir);  // with the hero's shots stronger still:
  dir.write("config.ini", "[Damage]\r\nVoltaroATK=2800\r\nEnemyATK=0\r\n");
  // Right held from the landing over the pit (onto the count jet, which the hero's walk runs
  // into) into the last room; a jump every 40 passes and the buster every 8 while the machine
  // fights, walking left and right by turns from 2000. From 3000 the charged shot: X held 100
  // passes with a jump at the end, and a short walk every 230 passes (after the capsule's
  // defeat X going down each 120 passes turns the rival's pages).
  constexpr int kPasses = 12000;
  std::string keys = "60 39 1\n600 39 0\n";
  for (int p = 80; p < 3000; p += 40) keys += std::to_string(p) + " 90 1\n" + std::to_string(p + 22) + " 90 0\n";
  for (int p = 80; p < 3000; p += 8) keys += std::to_string(p) + " 88 1\n" + std::to_string(p + 3) + " 88 0\n";
  bool left = true;
  for (int p = 2000; p < 3000; p += 90, left = !left)
    keys += std::to_string(p) + (left ? " 37 1\n" : " 39 1\n") + std::to_string(p + 60) + (left ? " 37 0\n" : " 39 0\n");
  for (int p = 3000; p < kPasses; p += 120)
    keys += std::to_string(p) + " 88 1\n" + std::to_string(p + 100) + " 88 0\n" + std::to_string(p + 88) + " 90 1\n" +
            std::to_string(p + 108) + " 90 0\n";
  left = true;
  for (int p = 3000; p < kPasses; p += 230, left = !left)
    keys += std::to_string(p) + (left ? " 37 1\n" : " 39 1\n") + std::to_string(p + 40) + (left ? " 37 0\n" : " 39 0\n");
  dir.write("keys.txt", keys);
  const test::RunResult r =
      RunDriver("--dir " + ShellQuote(dir.path()) + " --passes " + std::to_string(kPasses) + " --stage morbek4,10 --keys " +
                ShellQuote(dir.file("keys.txt")) + " --state " + ShellQuote(dir.file("s.json")) + " --log " +
                ShellQuote(dir.file("log.txt")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = ReadLines(dir.file("s.json"));
  ASSERT_EQ(states.size(), static_cast<size_t>(kPasses));
  const std::vector<std::string> log = ReadLines(dir.file("log.txt"));

  std::vector<long long> sections;
  bool jetRidden = false, machineMet = false, capsuleMet = false;
  long long capsuleFrom = -1, lastMachine = -1;
  long long ending = -1, fadeBefore = -1;
  for (const std::string& s : states) {
    if (JsonInt(s, "FScene") == 8) {
      ending = JsonInt(s, "pass");
      break;
    }
    fadeBefore = JsonInt(s, "FFadeLevel");
    ASSERT_EQ(JsonInt(s, "FScene"), 2);
    EXPECT_EQ(JsonInt(s, "FLives"), 2) << "no life lost";
    const long long section = JsonInt(s, "FSceneNo"), pass = JsonInt(s, "pass");
    if (sections.empty() || sections.back() != section) sections.push_back(section);
    const std::string enemies = JsonRaw(s, "EnemyObjects");
    if (section == 10 && JsonInt(s, "HeroY") == 1056 + 10 - 31) jetRidden = true;  // on a jet of row 66
    if (section == 11 && enemies.find("TMMachine") != std::string::npos) machineMet = true, lastMachine = pass;
    if (section == 12 && enemies.find("TMCapsule") != std::string::npos && capsuleFrom < 0) capsuleFrom = pass;
    if (section == 12) capsuleMet = capsuleMet || enemies.find("TMCapsule") != std::string::npos;
  }
  EXPECT_EQ(sections, (std::vector<long long>{10, 11, 12}));
  EXPECT_TRUE(jetRidden) << "the hero stood on a count jet";
  EXPECT_TRUE(machineMet);
  EXPECT_TRUE(capsuleMet);
  // The machine: its tune, its defeat (the tune stops), 630 ticks of its end, then the
  // capsule's room at once.
  const long long machineTune = LoggedAt(log, {"bgm start\tboss2"});
  ASSERT_GT(machineTune, 0);
  const long long machineDown = LoggedAt(log, {"bgm stop\tboss2"}, machineTune + 1);
  ASSERT_GT(machineDown, machineTune);
  EXPECT_EQ(lastMachine, machineDown + 630);
  EXPECT_EQ(capsuleFrom, machineDown + 631);
  // The capsule: its tune, and its defeat, after which it holds the hero.
  const long long capsuleTune = LoggedAt(log, {"bgm start\tboss3"}, capsuleFrom);
  ASSERT_GT(capsuleTune, capsuleFrom);
  const long long capsuleDown = LoggedAt(log, {"bgm stop\tboss3"}, capsuleTune + 1);
  ASSERT_GT(capsuleDown, capsuleTune) << "the capsule beaten";
  // Its closing scenes: the victory tune, the alarm, the heavy piece's thud, the wolf, the
  // rival's landing and beam-up, the collapse's rumble, the hero's teleport; then the ending.
  long long at = capsuleDown;
  for (const std::vector<std::string>& step :
       std::vector<std::vector<std::string>>{{"bgm start", "victory2"},
                                             {"se play\t7\talert\tloop"},
                                             {"se play\t1\tetyakuti"},
                                             {"se play", "sirokuma"},
                                             {"se play", "teleportin"},
                                             {"se play", "teleportout"},
                                             {"se play\t0\tdcrasher\tloop"},
                                             {"se play", "teleportout"}}) {
    const long long next = LoggedAt(log, step, at + 1);
    EXPECT_GT(next, at) << ::testing::PrintToString(step);
    if (next > at) at = next;
  }
  ASSERT_GT(ending, at) << "the ending after the fade";
  EXPECT_EQ(fadeBefore, 0) << "requested once the view was black";
}


TEST(Morbek4Route, IntoACapsuleToTheSpringBossRematchAndBackBesideItsClosedCapsule) {
  TempDir dir;
  test::LayOutFight(dir);  // with the hero's shots stronger still:
  dir.write("config.ini", "[Damage]\r\nVoltaroATK=2800\r\nEnemyATK=0\r\n");
  // From the capsule room's start (X 112) 14 passes left, into the capsule of section 7 (the
  // spring boss) at X 104; in his room the buster every 8 passes and a jump every 40.
  constexpr int kPasses = 2000;
  std::string keys = "220 37 1\n234 37 0\n";
  for (int p = 600; p < kPasses; p += 8) keys += std::to_string(p) + " 88 1\n" + std::to_string(p + 3) + " 88 0\n";
  for (int p = 600; p < kPasses; p += 40) keys += std::to_string(p) + " 90 1\n" + std::to_string(p + 20) + " 90 0\n";
  dir.write("keys.txt", keys);
  const test::RunResult r =
      RunDriver("--dir " + ShellQuote(dir.path()) + " --passes " + std::to_string(kPasses) + " --stage morbek4,1 --keys " +
                ShellQuote(dir.file("keys.txt")) + " --state " + ShellQuote(dir.file("s.json")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = ReadLines(dir.file("s.json"));
  ASSERT_EQ(states.size(), static_cast<size_t>(kPasses));
  std::vector<long long> sections;
  bool bossMet = false;
  for (const std::string& s : states) {
    const long long section = JsonInt(s, "FSceneNo");
    if (sections.empty() || sections.back() != section) sections.push_back(section);
    if (section == 7 && JsonRaw(s, "EnemyObjects").find("THoppoMan") != std::string::npos) bossMet = true;
  }
  EXPECT_EQ(sections, (std::vector<long long>{1, 7, 1}));
  EXPECT_TRUE(bossMet);
  const std::string& last = states.back();
  EXPECT_EQ(JsonRaw(last, "FRematchSet"), "[0]");
  EXPECT_EQ(JsonInt(last, "HeroX"), 96) << "back at the spring boss's capsule";
  EXPECT_EQ(JsonInt(last, "HeroState"), 0);
  EXPECT_EQ(JsonInt(last, "FFadeLevel"), 16);
}

}  // namespace
}  // namespace vqx
