// The driver's entries for the long random play: a start scene chosen on the command line,
// and random keys drawn from the seed, the same for the same seed; and the script's list of
// boss rooms, which it plays again at the largest damage settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "engine/assets.h"
#include "engine/game.h"
#include "stage/boss.h"
#include "tests/stage_play.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

using test::JsonInt;
using test::ReadLines;
using test::RunDriver;
using test::ShellQuote;
using test::TempDir;

// A copy of the placeholder set with the default settings (start in scene 0).
void LayOut(const TempDir& dir) {
  std::filesystem::copy(test::ContentDir(), dir.path(), std::filesystem::copy_options::recursive);
  dir.write("config.ini", "");
}

TEST(RandomPlayDriver, SceneOptionRequestsThatSceneAfterStartUp) {
  TempDir dir;
  LayOut(dir);
  for (int scene : {0, 6, 7, 9}) {
    SCOPED_TRACE(scene);
    const test::RunResult r = RunDriver("--dir " + ShellQuote(dir.path()) + " --passes 2 --scene " +
                                        std::to_string(scene) + " --state " + ShellQuote(dir.file("s.json")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(JsonInt(ReadLines(dir.file("s.json")).at(0), "FScene"), scene);
  }
  EXPECT_EQ(RunDriver("--dir " + ShellQuote(dir.path()) + " --scene 10").exitCode, 2);
}

TEST(RandomPlayDriver, RandomKeysFollowTheSeedAndMoveTheHero) {
  TempDir dir;
  LayOut(dir);
  auto play = [&](const std::string& options) {
    const std::string state = dir.file("state.json");
    const test::RunResult r = RunDriver("--dir " + ShellQuote(dir.path()) + " --passes 600 --stage hoppo,0 " +
                                        options + " --state " + ShellQuote(state));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return ReadLines(state);
  };
  const std::vector<std::string> still = play("--seed 5");
  const std::vector<std::string> a = play("--seed 5 --random-keys");
  const std::vector<std::string> b = play("--seed 5 --random-keys");
  const std::vector<std::string> c = play("--seed 6 --random-keys");
  ASSERT_EQ(a.size(), 600u);
  EXPECT_EQ(a, b);  // one seed, one run
  EXPECT_NE(a, c);
  // Without keys the hero stands where he landed; with them he gets about.
  auto spread = [](const std::vector<std::string>& states) {
    long long lo = 1 << 30, hi = -(1 << 30);
    for (const std::string& s : states)
      if (s.find("\"HeroX\"") != std::string::npos) {
        lo = std::min(lo, JsonInt(s, "HeroX"));
        hi = std::max(hi, JsonInt(s, "HeroX"));
      }
    return hi - lo;
  };
  EXPECT_EQ(spread(still), 0);
  EXPECT_GT(spread(a), 32);
}

// Every section of the placeholder set that holds a boss (the stage bosses, the rivals, the
// fortress bosses and the rematch rooms) is among tools/random_play.sh's boss rooms, each of
// which it plays at VoltaroATK 2147483647 (and EnemyATK 2147483647): damage arithmetic that
// overflows in a new boss then shows in the sanitizer build's random play.
TEST(RandomPlayStarts, EveryBossRoomIsPlayedAtTheLargestDamageSettings) {
  std::string script;
  for (const std::string& line : ReadLines(std::string(VQX_SOURCE_DIR) + "/tools/random_play.sh"))
    script += line + "\n";
  const size_t from = script.find("\nboss_rooms=(\n"), to = script.find("\n)\n", from);
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  const std::string rooms = script.substr(from, to - from);
  std::set<std::string> listed;
  const std::regex stage("--stage ([a-z0-9]+,[0-9]+)");
  for (auto it = std::sregex_iterator(rooms.begin(), rooms.end(), stage); it != std::sregex_iterator(); ++it)
    listed.insert((*it)[1]);
  const std::string loop = script.substr(to);
  EXPECT_NE(loop.find("[Damage];VoltaroATK=2147483647 |"), std::string::npos);
  EXPECT_NE(loop.find("[Damage];VoltaroATK=2147483647;EnemyATK=2147483647 |"), std::string::npos);

  test::StagePlay p;
  std::set<std::string> found;
  for (const std::string& key : p.g().FSceneData->Keys()) {
    if (key == "demo" || key == "labo") continue;                  // the weapon-get and laboratory scenes' maps
    const int sections = p.g().FSceneData->SectionCount(key) - 1;  // the last is the whole stage's part
    for (int n = 0; n < sections; ++n) {
      p.Enter(key, n);
      p.Pass();
      if (p.g().FScene != kSceneStage || p.g().FStageKey != key) continue;  // not a room of play
      for (TBoss* b : p.g().FEnemies->OfType<TBoss>()) {
        (void)b;
        found.insert(key + "," + std::to_string(n));
      }
    }
  }
  EXPECT_GE(found.size(), 20u) << "the boss rooms of the placeholder set";
  for (const std::string& room : found) EXPECT_EQ(listed.count(room), 1u) << room << " holds a boss";
}

}  // namespace
}  // namespace vqx
