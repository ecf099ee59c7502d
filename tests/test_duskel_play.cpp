// The placeholder castle played through the driver with scripted keys, as a player would: from
// the first section, held by the intro moon, past the turret, the bats, the thrower and the
// press, down the pit into the zombies' ground, through the dark candle room (its two
// sections) and the moonlit room of the hunzels, into the boss room.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace vqx {
namespace {

constexpr int VK_RIGHT = 39;

// Right held from pass 150 on; a jump every 45 passes, a shot every 30.
std::string WalkingKeys(int passes) {
  std::string keys = "150 " + std::to_string(VK_RIGHT) + " 1\n";
  std::map<int, std::vector<std::string>> at;
  for (int t = 200; t < passes; t += 45) {
    at[t].push_back("90 1");
    at[t + 16].push_back("90 0");
  }
  for (int t = 210; t < passes; t += 30) {
    at[t].push_back("88 1");
    at[t + 2].push_back("88 0");
  }
  for (const auto& [t, list] : at)
    for (const std::string& k : list) keys += std::to_string(t) + " " + k + "\n";
  return keys;
}

bool Has(const std::string& line, const std::string& cls) {
  return line.find("{\"class\":\"" + cls + "\"") != std::string::npos;
}

TEST(DuskelPlay, FromTheFirstSectionToTheBossRoomMeetingEveryObjectOnTheWay) {
  test::TempDir dir;
  const int passes = 4200;
  dir.write("keys", WalkingKeys(passes));
  const test::RunResult r =
      test::RunDriver("--dir " + test::ShellQuote(test::ContentDir()) + " --passes " + std::to_string(passes) +
                      " --stage duskel,0 --keys " + test::ShellQuote(dir.file("keys")) + " --state " +
                      test::ShellQuote(dir.file("state")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> lines = test::ReadLines(dir.file("state"));
  ASSERT_EQ(lines.size(), static_cast<size_t>(passes));
  std::vector<int> sections;
  std::map<int, std::set<std::string>> met;
  std::map<int, std::set<int>> levels;
  bool held = false;
  const char* classes[] = {"TMoon",         "TZombie",   "TZankro", "TZankroAt",     "TNoctilo",
                           "TBoomel",       "TBoomelAt", "TPress",  "TZombieSetter", "TZombieKemuri",
                           "TCandleMaster", "TCandle",   "THunzel", "TNotice"};
  for (const std::string& line : lines) {
    const int s = static_cast<int>(test::JsonInt(line, "FSceneNo"));
    if (sections.empty() || sections.back() != s) sections.push_back(s);
    for (const char* c : classes)
      if (Has(line, c)) met[s].insert(c);
    levels[s].insert(static_cast<int>(test::JsonInt(line, "FUpperLevel")));
    held = held || (s == 0 && test::JsonInt(line, "HeroState") == 0 && test::JsonInt(line, "HeroControl") == 0);
  }
  EXPECT_EQ(sections, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(test::JsonInt(lines.back(), "FCheckpoint"), 5) << "the boss room's checkpoint";
  EXPECT_GT(test::JsonInt(lines.back(), "HeroHP"), 0);
  EXPECT_EQ(test::JsonInt(lines.back(), "FLives"), 2) << "no life lost on the way";
  // What the player met, room by room.
  EXPECT_EQ(met[0], (std::set<std::string>{"TMoon", "TZombie"}));
  EXPECT_EQ(met[1], (std::set<std::string>{"TZankro", "TZankroAt", "TNoctilo", "TBoomel", "TBoomelAt", "TPress"}));
  EXPECT_EQ(met[2], (std::set<std::string>{"TZombieSetter", "TZombie", "TZombieKemuri"}));
  EXPECT_EQ(met[3], (std::set<std::string>{"TCandleMaster", "TCandle", "TZombie", "THunzel", "TNotice"}));
  EXPECT_EQ(met[4], (std::set<std::string>{"TCandleMaster", "TCandle", "TZombie"}));
  EXPECT_TRUE(met[5].count("TMoon") && met[5].count("THunzel"));
  // The intro moon held the standing hero and brightened the castle from 7 to 15; the candle
  // room went dark; the moonlit room is fully lit.
  EXPECT_TRUE(held);
  EXPECT_EQ(*levels[0].begin(), 7);
  EXPECT_EQ(*levels[0].rbegin(), 15);
  EXPECT_EQ(*levels[3].begin(), 0);
  EXPECT_EQ(*levels[4].rbegin(), 0) << "its second section dark as well";
  EXPECT_EQ(*levels[5].rbegin(), 16);
}

}  // namespace
}  // namespace vqx
