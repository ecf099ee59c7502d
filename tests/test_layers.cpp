// The layers of the sources: no file includes a file of a higher layer, by folder
// (platform < engine < stage < enemies < bosses < screens < compose < tools; the tests may
// include anything), only the SDL platform includes SDL, and the game's layers include no
// particular platform (the SDL one or the headless stand-in).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace vqx {
namespace {

namespace fs = std::filesystem;

const std::map<std::string, int>& Ranks() {
  static const std::map<std::string, int> ranks = {
      {"platform", 0}, {"engine", 1}, {"stage", 2}, {"enemies", 3}, {"bosses", 4},
      {"screens", 5},  {"compose", 6}, {"tools", 7}, {"tests", 8},
  };
  return ranks;
}

struct TInclude {
  std::string File;  // relative to the source root
  int Line = 0;
  std::string Target;
  bool Angled = false;
};

// Every #include of every .h and .cpp file under the layer folders.
std::vector<TInclude> ScanIncludes(const fs::path& root, int& files) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  std::vector<TInclude> found;
  files = 0;
  for (const auto& [folder, rank] : Ranks()) {
    if (folder == "tests" || !fs::exists(root / folder)) continue;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      ++files;
      std::ifstream in(e.path());
      std::string text;
      for (int n = 1; std::getline(in, text); ++n) {
        std::smatch m;
        if (std::regex_search(text, m, include))
          found.push_back({fs::relative(e.path(), root).generic_string(), n, m[2].str(), m[1].str() == "<"});
      }
    }
  }
  return found;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.find('/')); }

// The faults of a list of includes: a higher layer, SDL outside the SDL platform, a
// particular platform inside the game's layers.
std::vector<std::string> Faults(const std::vector<TInclude>& includes) {
  std::vector<std::string> faults;
  for (const TInclude& inc : includes) {
    const std::string where = inc.File + ":" + std::to_string(inc.Line) + " includes " + inc.Target;
    const std::string from = FolderOf(inc.File);
    const int fromRank = Ranks().at(from);
    if (inc.Angled) {
      if (inc.Target.starts_with("SDL") && !inc.File.starts_with("platform/sdl"))
        faults.push_back(where + ": only the SDL platform uses SDL");
      continue;
    }
    const std::string to = FolderOf(inc.Target);
    const auto rank = Ranks().find(to);
    if (rank == Ranks().end()) continue;
    if (rank->second > fromRank) faults.push_back(where + ": " + to + " lies above " + from);
    const bool particular = inc.Target.starts_with("platform/sdl") || inc.Target.starts_with("platform/headless");
    if (particular && fromRank >= Ranks().at("engine") && fromRank <= Ranks().at("compose"))
      faults.push_back(where + ": the game's layers see only platform/platform.h");
  }
  return faults;
}

TEST(Layers, NoFileIncludesAHigherLayer) {
  int files = 0;
  const std::vector<TInclude> includes = ScanIncludes(VQX_SOURCE_DIR, files);
  ASSERT_GT(files, 100) << "the sources are not under " << VQX_SOURCE_DIR;
  ASSERT_GT(includes.size(), 500u);
  for (const std::string& fault : Faults(includes)) ADD_FAILURE() << fault;
}

TEST(Layers, TheRulesCatchEachKindOfFault) {
  struct Case {
    TInclude include;
    bool fault;
  };
  const Case cases[] = {
      {{"engine/stagemap.cpp", 3, "stage/hero.h", false}, true},
      {{"stage/factory.cpp", 11, "enemies/common_blocks.h", false}, true},
      {{"enemies/common_walkers.cpp", 1, "bosses/bosses.h", false}, true},
      {{"screens/opening.cpp", 1, "compose/compose.h", false}, true},
      {{"compose/compose.cpp", 1, "tools/state_json.h", false}, true},
      {{"tools/driver.cpp", 1, "tests/test_support.h", false}, true},
      {{"engine/game.cpp", 1, "SDL.h", true}, true},
      {{"stage/hero.cpp", 1, "platform/headless.h", false}, true},
      {{"compose/compose.cpp", 1, "platform/sdl_platform.h", false}, true},
      // Same layer, lower layers, the platform's interface, the standard library.
      {{"stage/factory.cpp", 1, "stage/factory.h", false}, false},
      {{"compose/compose.cpp", 1, "screens/scenes.h", false}, false},
      {{"enemies/common_makers.cpp", 1, "stage/spawn_makers.h", false}, false},
      {{"engine/game.h", 1, "platform/platform.h", false}, false},
      {{"platform/sdl_audio.cpp", 1, "SDL_mixer.h", true}, false},
      {{"tools/main.cpp", 1, "platform/sdl_platform.h", false}, false},
      {{"engine/game.h", 1, "vector", true}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Faults({c.include}).size(), c.fault ? 1u : 0u) << c.include.Target;
}

}  // namespace
}  // namespace vqx
