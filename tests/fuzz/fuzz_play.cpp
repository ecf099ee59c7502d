// libFuzzer target: stage play on content that the fuzzer changes. The placeholder content
// set is written once; each input replaces one part of it, the game starts on it as the
// program does, enters stage play in the stage the part belongs to and plays a few hundred
// ticks with keys drawn from the input. Bad content ends the game with a fatal message,
// which is an accepted outcome here; a crash, a hang or a sanitizer report is a finding.
//
// An input is a mode byte, a key seed byte and the part:
//   mode 0, a stage file:          "<stage key>\n" and the file's bytes; played in section 0;
//   mode 1, a scene-data section:  "<stage key>\n<section>\n" and the section's lines (the
//                                  last section is the part for the whole stage); played in
//                                  that section (section 0 for the stage-wide part);
//   mode 2, an enemy record:       its seven lines; it replaces the record of its key (the
//                                  record of the seed byte's number when no record has the
//                                  key) and is played where a spawn line names the key.
// An input naming no stage, or no section of its stage, is left out.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "compose/compose.h"
#include "engine/assets.h"
#include "engine/fatal.h"
#include "engine/game.h"
#include "engine/mainwindow.h"
#include "engine/resources.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/content/placeholder.h"
#include "tools/writers/writers.h"

namespace {

using namespace vqx;

constexpr int kPasses = 300;  // five seconds: the fade-in, READY and the teleport, then play

struct Content {
  std::string dir;                      // the placeholder set, also the working folder
  std::vector<std::string> stageKeys;   // of STG_LIST
  std::vector<std::string> sceneLines;  // the unscrambled scene data, line by line
  std::vector<TSceneBlock> blocks;
  std::vector<std::string> enemyLines;  // the unscrambled enemy data, line by line
  std::vector<TEnemyData> records;
};
Content gContent;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes) {
  if (!writers::WriteFile(path, bytes)) {
    std::fprintf(stderr, "fuzz_play: cannot write %s\n", path.c_str());
    std::abort();
  }
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

const TSceneBlock* BlockOf(const std::string& key) {
  for (const TSceneBlock& b : gContent.blocks)
    if (SameText(b.Key, key)) return &b;
  return nullptr;
}

bool IsStageKey(const std::string& key) {
  for (const std::string& k : gContent.stageKeys)
    if (k == key) return true;
  return false;
}

// The stage and section whose spawn lines name an enemy key; the engine test room when none.
std::pair<std::string, int> WhereSpawned(const std::string& key) {
  for (const TSceneBlock& b : gContent.blocks)
    for (size_t n = 0; n + 1 < b.Sections.size(); ++n)
      for (const std::string& line : b.Sections[n])
        if (line.substr(0, line.find(',')) == key) return {b.Key, static_cast<int>(n)};
  return {"morbek4", 0};
}

// The line at the start of text (without its line break) and the rest after it.
std::string TakeLine(std::string_view& text) {
  const size_t end = text.find('\n');
  std::string line(text.substr(0, end));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  return line;
}

// Puts the original files back and the changed one in; false for an input that names nothing.
bool Prepare(uint8_t mode, uint8_t seed, std::string_view part, std::string& key, int& section) {
  static std::string changedStage;  // the stage file the previous input replaced
  if (!changedStage.empty()) {
    WriteFile(gContent.dir + "/stg/" + changedStage + ".dat", ReadFile(gContent.dir + "/original/" + changedStage + ".dat"));
    changedStage.clear();
  }
  std::vector<std::string> scene = gContent.sceneLines, enemies = gContent.enemyLines;
  section = 0;
  switch (mode % 3) {
    case 0: {
      key = TakeLine(part);
      if (!IsStageKey(key)) return false;
      changedStage = key;
      WriteFile(gContent.dir + "/stg/" + key + ".dat", std::string(part));
      break;
    }
    case 1: {
      key = TakeLine(part);
      const TSceneBlock* block = BlockOf(key);
      int n = 0;
      if (!block || !IsStageKey(key) || !TryStrToInt(TakeLine(part), n) || n < 0 ||
          n >= static_cast<int>(block->Sections.size()))
        return false;
      const auto at = scene.begin() + (block->FirstLines[static_cast<size_t>(n)] - 1);
      const auto end = at + static_cast<std::ptrdiff_t>(block->Sections[static_cast<size_t>(n)].size());
      const std::vector<std::string> lines = SplitLines(part);
      scene.insert(scene.erase(at, end), lines.begin(), lines.end());
      section = n + 1 < static_cast<int>(block->Sections.size()) ? n : 0;
      break;
    }
    default: {
      std::vector<std::string> lines = SplitLines(part);
      lines.resize(7);
      size_t r = seed % gContent.records.size();
      for (size_t i = 0; i < gContent.records.size(); ++i)
        if (gContent.records[i].Key == lines[0]) r = i;
      const auto at = enemies.begin() + (gContent.records[r].Line - 1);
      std::copy(lines.begin(), lines.end(), at);
      const auto [stage, n] = WhereSpawned(lines[0]);
      key = stage;
      section = n;
      break;
    }
  }
  WriteFile(gContent.dir + "/stg/scenedata.dat", writers::Scramble(JoinLines(scene)));
  WriteFile(gContent.dir + "/stg/enemydata.dat", writers::Scramble(JoinLines(enemies)));
  return true;
}

// Keys for the hero: mostly on to the right, firing and jumping in bursts, now and then back
// to the left, up or down, or another weapon.
void StepKeys(std::mt19937& rng, std::array<bool, 256>& down) {
  struct Key {
    int vk;
    uint32_t goDown, goUp;  // a change with a chance of 1 in these
  };
  static const Key kKeys[] = {{39, 4, 40}, {37, 60, 6}, {38, 40, 8}, {40, 40, 8},
                              {88, 6, 6},  {90, 10, 8}, {65, 200, 2}, {83, 200, 2}};
  for (const Key& k : kKeys) {
    bool& d = down[static_cast<size_t>(k.vk)];
    if (rng() % (d ? k.goUp : k.goDown) == 0) d = !d;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace vqx;
  char tmpl[] = "/tmp/vqx-fuzz-play.XXXXXX";
  if (!::mkdtemp(tmpl)) std::abort();
  gContent.dir = tmpl;
  std::string error;
  if (!content::WritePlaceholderSet(gContent.dir, error)) {
    std::fprintf(stderr, "fuzz_play: %s\n", error.c_str());
    std::abort();
  }
  // The original stage files, to put back after an input that replaced one.
  std::filesystem::create_directories(gContent.dir + "/original");
  for (const TResourceEntry& e : ResourceEntries(ResourceText("STG_LIST"))) {
    gContent.stageKeys.push_back(e.Key);
    std::filesystem::copy_file(gContent.dir + "/stg/" + e.Key + ".dat", gContent.dir + "/original/" + e.Key + ".dat");
  }
  const std::string scene = writers::Scramble(ReadFile(gContent.dir + "/stg/scenedata.dat"));
  const std::string enemies = writers::Scramble(ReadFile(gContent.dir + "/stg/enemydata.dat"));
  gContent.sceneLines = SplitLines(scene);
  gContent.enemyLines = SplitLines(enemies);
  if (!ParseSceneData(scene, kSceneDataPath, gContent.blocks, error) ||
      !ParseEnemyData(enemies, gContent.records, error) || gContent.records.empty()) {
    std::fprintf(stderr, "fuzz_play: the placeholder data do not read: %s\n", error.c_str());
    std::abort();
  }
  // The folder goes with the process.
  static const struct Cleanup {
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(gContent.dir, ec);
    }
  } cleanup;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vqx;
  if (size < 2) return 0;
  std::string key;
  int section = 0;
  if (!Prepare(data[0], data[1], fuzz::Text(data + 2, size - 2), key, section)) return 0;

  // The content is read from the working folder, as the program reads it; the fuzzer's own
  // folders are named relative to the folder it was started in.
  char started[4096];
  if (!::getcwd(started, sizeof started) || ::chdir(gContent.dir.c_str()) != 0) std::abort();
  plat::HeadlessPlatform host(gContent.dir + "/", false);
  fuzz::ThrowingDialogs dialogs(host.log);
  plat::Platform platform{host.video, host.input, host.clock, *host.files, dialogs, *host.sound, *host.music, host.log};
  plat::setCurrent(&platform);
  std::mt19937 rng(data[1]);
  {
    TMainWindow window(platform, GameParts());
    window.SeedOverride = data[1];
    try {
      window.FormCreate();
      // What the stage select leaves behind when it starts a stage.
      TGame& g = *window.game();
      g.FStageKey = key;
      g.FStartScene = section;
      g.FAltMusic = 0;
      g.FNextScene = 2;
      for (int pass = 0; pass < kPasses; ++pass) {
        StepKeys(rng, host.input.down);
        host.clock.now += 1.0 / 60.0;
        window.UnpacedPass();
      }
    } catch (const fuzz::FatalError&) {
      // Bad content ends the game: an accepted outcome. (A game object whose creation it
      // ended is no game object.)
      if (!window.game()) vqx::Game = nullptr;
    }
    // The game's own shutdown: the current scene is left and the game freed (also after a
    // fatal message, which the program would not survive, so that the next input starts
    // from nothing).
    try {
      window.FormDestroy();
    } catch (const fuzz::FatalError&) {
    }
  }
  plat::setCurrent(nullptr);
  if (::chdir(started) != 0) std::abort();
  return 0;
}
