// End to end: the test driver runs the game on a copy of the placeholder set.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/test_support.h"
#include "tools/writers/writers.h"

namespace vqx {
namespace {

using test::ContentDir;
using test::JsonInt;
using test::ReadLines;
using test::RunDriver;
using test::ShellQuote;
using test::TempDir;

// Each sound setting gets its own temporary copy of the content, so neither run sees files left by
// the other, and SCOPED_TRACE names the setting that failed.
TEST(DriverOnPlaceholderSet, SixHundredPassesToTheStageSelectWithSoundOnAndOff) {
  for (const char* sound : {"1", "0"}) {
    SCOPED_TRACE(sound);
    TempDir dir;
    std::filesystem::copy(ContentDir(), dir.path(), std::filesystem::copy_options::recursive);
    std::vector<writers::IniEntry> config = writers::DefaultConfig();
    // Entries are matched by key and the rest keep their defaults; a key absent from the defaults
    // would be skipped silently, not added.
    for (auto& e : config) {
      if (e.key == "GoSelect") e.value = "1";
      if (e.key == "BGM" || e.key == "SE") e.value = sound;
    }
    dir.write("config.ini", writers::IniText(config));
    const test::RunResult r =
        RunDriver("--dir " + ShellQuote(dir.path()) + " --passes 600 --state " + ShellQuote(dir.file("state.json")));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> states = ReadLines(dir.file("state.json"));
    // Must stay an ASSERT: back() below is undefined on an empty list. One state line per pass,
    // the last with FTick 600.
    ASSERT_EQ(states.size(), 600u);
    EXPECT_EQ(JsonInt(states.back(), "FTick"), 600);
    EXPECT_EQ(JsonInt(states.back(), "FScene"), 1);
  }
}

TEST(DriverOnPlaceholderSet, ABrokenContentFileStopsStartUpWithItsMessage) {
  TempDir dir;
  std::filesystem::copy(ContentDir(), dir.path(), std::filesystem::copy_options::recursive);
  // The stage itself is well formed; the single trailing byte is the only fault.
  dir.write("stg/kablo.dat", writers::StageFile(writers::StageMap(256, 224)) + "x");
  const test::RunResult r = RunDriver("--dir " + ShellQuote(dir.path()) + " --passes 1");
  EXPECT_EQ(r.exitCode, 3);
  // Matched as a substring, so other error output around the message does no harm.
  EXPECT_NE(r.err.find("FATAL\tstg\\kablo.dat は正しいステージデータではありません456"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vqx
