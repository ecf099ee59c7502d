// The driver's entries for the long random play: a start scene chosen on the command line,
// and random keys drawn from the seed, the same for the same seed.
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
}  // namespace vqx
