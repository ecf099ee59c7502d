// voltaro-driver: runs the real game object on the headless platform, pass by pass, with
// scripted keys and no pacing (each pass is exactly 1/60 s of simulated time).
//
//   --dir DIR          program folder and working folder (default: the current folder)
//   --passes N         paced passes to run (numbered from 0, each pass's IdleFrameCount)
//   --keys FILE        lines "PASS VK 1" (key goes down before that pass), "PASS VK 0" (up)
//   --inactive A-B     the window is inactive on passes A to B (may be repeated)
//   --seed N           seed of the random generator
//   --state FILE       one JSON object per pass
//   --frame PASS=FILE  the picture after that pass as an 8-bit BMP (may be repeated)
//   --window PASS=FILE the window's 24-bit picture after that pass (may be repeated)
//   --log FILE         one line per event with its pass number
//   --stage KEY,N      after start-up, stage play in stage KEY at section N, as if the stage
//                      select had chosen it (a test entry; the restart section is still 0)
//   --scene N          after start-up, scene N (0-9) in place of the configured start scene
//   --last-boss N      after start-up, N as the boss defeated last (FLastBoss), as a stage
//                      clear leaves it for the weapon-get screen (--scene 5)
//   --set FIELD=VALUE  after start-up, a field of the game's progress, for the screens between
//                      the stages (may be repeated): FStageKey, FFortressStage, FFromGameOver,
//                      FCleared, FNewWeapon, FLastBoss (applied after --last-boss)
//   --random-keys      random play: before every pass the keys go down and up at random,
//                      drawn from the seed (scripted keys are applied after them)
// A fatal error writes its message to standard error and ends with exit code 3.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "compose/compose.h"
#include "engine/mainwindow.h"
#include "engine/screenshot.h"
#include "platform/headless.h"
#include "tools/state_json.h"

namespace {

[[noreturn]] void Usage(const std::string& why) {
  std::fprintf(stderr, "voltaro-driver: %s\n", why.c_str());
  std::fprintf(stderr,
               "usage: voltaro-driver [--dir DIR] [--passes N] [--keys FILE] [--inactive A-B] [--seed N]\n"
               "                      [--state FILE] [--frame PASS=FILE] [--window PASS=FILE] [--log FILE]\n"
               "                      [--stage KEY,N] [--scene N] [--last-boss N] [--set FIELD=VALUE]\n"
               "                      [--random-keys]\n");
  std::exit(2);
}

unsigned long ParseNumber(const std::string& s, const char* what) {
  char* end = nullptr;
  errno = 0;
  unsigned long v = std::strtoul(s.c_str(), &end, 10);
  if (s.empty() || *end != 0 || errno != 0) Usage(std::string("bad ") + what + ": " + s);
  return v;
}

struct KeyEvent {
  int vk;
  bool down;
};

// Random play: before each pass every key of the table may change. A key that is up goes
// down with a chance of 1 in Down, one that is down goes up with a chance of 1 in Up, so
// the hero walks, jumps and fires in bursts, menus see presses, and the rare keys (reset,
// speed, screenshot, the debug shortcuts) come now and then. Left and Right follow a mood
// that changes every 300 to 900 passes: mostly onwards to the right (through the sections),
// sometimes back to the left, sometimes standing about. The keys are drawn from a generator
// of the driver's own, so the game's random numbers stay those of its seed.
struct RandomKey {
  int vk;
  uint32_t down, up;
};
constexpr int kLeft = 37, kRight = 39;
constexpr RandomKey kRandomKeys[] = {
    {kLeft, 0, 0},  {kRight, 0, 0}, {38, 30, 8},    {40, 30, 8},     // Left, Right (moods), Up, Down
    {88, 10, 6},    {90, 12, 8},                                     // X, Z (attack, jump)
    {65, 150, 3},   {83, 150, 3},   {81, 200, 3},                    // A, S (weapons), Q
    {27, 1500, 3},  {16, 800, 20},                                   // Esc, Shift
    {112, 600, 3},  {113, 5000, 3}, {114, 8000, 3}, {115, 8000, 3},  // F1-F4 (speed)
    {121, 3000, 3}, {122, 3000, 3}, {123, 3000, 3},                  // F10-F12
    {82, 20000, 10}, {44, 10000, 3},                                 // R (reset), Print Screen
};

class RandomKeys {
 public:
  explicit RandomKeys(uint32_t seed) : rng_(seed ^ 0x9E3779B9u) {}
  void Step(std::array<bool, 256>& down) {
    if (moodPasses_ == 0) {
      const uint32_t r = static_cast<uint32_t>(rng_() % 10);
      mood_ = r < 6 ? kRight : r < 9 ? kLeft : 0;
      moodPasses_ = static_cast<uint32_t>(300 + rng_() % 601);
    }
    --moodPasses_;
    for (RandomKey k : kRandomKeys) {
      if (k.vk == kLeft || k.vk == kRight) {
        if (mood_ == 0) k = {k.vk, 40, 6};
        else k = k.vk == mood_ ? RandomKey{k.vk, 6, 20} : RandomKey{k.vk, 60, 4};
      }
      bool& d = down[static_cast<size_t>(k.vk)];
      if (rng_() % (d ? k.up : k.down) == 0) d = !d;
    }
  }

 private:
  std::mt19937 rng_;
  int mood_ = 0;
  uint32_t moodPasses_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::string dir = ".", keysFile, stateFile, logFile, stageKey;
  std::optional<int> stageSection, startScene, lastBoss;
  bool randomKeys = false;
  unsigned long passes = 0;
  std::optional<uint32_t> seed;
  std::vector<std::pair<unsigned long, unsigned long>> inactive;
  std::multimap<unsigned long, std::string> frames, windows;
  std::vector<std::pair<std::string, std::string>> sets;

  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage("missing value after " + a);
      return argv[++i];
    };
    auto passFile = [&](std::multimap<unsigned long, std::string>& into) {
      std::string v = value();
      size_t eq = v.find('=');
      if (eq == std::string::npos) Usage("expected PASS=FILE: " + v);
      into.emplace(ParseNumber(v.substr(0, eq), "pass"), v.substr(eq + 1));
    };
    if (a == "--dir") dir = value();
    else if (a == "--passes") passes = ParseNumber(value(), "pass count");
    else if (a == "--keys") keysFile = value();
    else if (a == "--seed") seed = static_cast<uint32_t>(ParseNumber(value(), "seed"));
    else if (a == "--state") stateFile = value();
    else if (a == "--log") logFile = value();
    else if (a == "--frame") passFile(frames);
    else if (a == "--window") passFile(windows);
    else if (a == "--stage") {
      std::string v = value();
      size_t comma = v.find(',');
      if (comma == std::string::npos || comma == 0 || comma + 1 >= v.size() || v[comma + 1] == '-' ||
          v.size() - comma > 10)
        Usage("expected KEY,N: " + v);
      stageKey = v.substr(0, comma);
      stageSection = static_cast<int>(ParseNumber(v.substr(comma + 1), "section"));
    }
    else if (a == "--scene") {
      startScene = static_cast<int>(ParseNumber(value(), "scene"));
      if (*startScene > 9) Usage("scene must be 0-9");
    } else if (a == "--last-boss") {
      lastBoss = static_cast<int>(ParseNumber(value(), "boss number"));
    } else if (a == "--set") {
      std::string v = value();
      size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0) Usage("expected FIELD=VALUE: " + v);
      sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--random-keys") randomKeys = true;
    else if (a == "--inactive") {
      std::string v = value();
      size_t dash = v.find('-');
      if (dash == std::string::npos) Usage("expected A-B: " + v);
      inactive.emplace_back(ParseNumber(v.substr(0, dash), "pass"), ParseNumber(v.substr(dash + 1), "pass"));
    } else Usage("unknown option " + a);
  }

  std::multimap<unsigned long, KeyEvent> keys;
  if (!keysFile.empty()) {
    std::ifstream in(keysFile);
    if (!in) Usage("cannot read " + keysFile);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream ls(line);
      unsigned long pass;
      int vk, down;
      if (line.empty() || line[0] == '#') continue;
      if (!(ls >> pass >> vk >> down) || vk < 0 || vk > 255) Usage("bad key line: " + line);
      keys.emplace(pass, KeyEvent{vk, down != 0});
    }
  }

  // Output files are named relative to the folder the driver was started in.
  auto absolute = [](const std::string& p) {
    if (p.empty() || p[0] == '/') return p;
    char cwd[4096];
    return std::string(getcwd(cwd, sizeof cwd) ? cwd : ".") + "/" + p;
  };
  stateFile = absolute(stateFile);
  logFile = absolute(logFile);
  for (auto* m : {&frames, &windows})
    for (auto& [pass, file] : *m) file = absolute(file);

  if (chdir(dir.c_str()) != 0) Usage("cannot enter " + dir);
  char cwd[4096];
  vqx::plat::HeadlessPlatform host(getcwd(cwd, sizeof cwd) ? cwd : ".");
  // The driver's own costs stay below the game's: events go only to the --log file, and the
  // window's picture is kept only up to the last pass whose window is dumped.
  host.log.keepLines = false;
  if (!logFile.empty()) host.log.openFile(logFile);
  const bool windowDumps = !windows.empty();
  const unsigned long lastWindowDump = windowDumps ? windows.rbegin()->first : 0;
  std::ofstream state;
  if (!stateFile.empty()) state.open(stateFile, std::ios::binary | std::ios::trunc);

  vqx::TMainWindow window(host.platform(), vqx::GameParts());
  window.SeedOverride = seed;
  window.FormCreate();
  if (startScene) window.game()->FNextScene = static_cast<uint8_t>(*startScene);
  if (lastBoss) window.game()->FLastBoss = *lastBoss;
  for (const auto& set : sets) {
    const std::string& field = set.first;
    const std::string& v = set.second;
    vqx::TGame& g = *window.game();
    auto number = [&](long lo, long hi) {
      char* end = nullptr;
      errno = 0;
      const long n = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end != 0 || errno != 0 || n < lo || n > hi) Usage("bad value of " + field + ": " + v);
      return static_cast<int>(n);
    };
    if (field == "FStageKey") g.FStageKey = v;
    else if (field == "FFortressStage") g.FFortressStage = number(-1000, 1000);
    else if (field == "FFromGameOver") g.FFromGameOver = static_cast<uint8_t>(number(0, 255));
    else if (field == "FCleared") g.FCleared = static_cast<uint8_t>(number(0, 255));
    else if (field == "FNewWeapon") g.FNewWeapon = static_cast<uint8_t>(number(0, 255));
    else if (field == "FLastBoss") g.FLastBoss = number(-1, 255);
    else Usage("--set knows no field " + field);
  }
  if (stageSection) {
    // What the stage select leaves behind when it starts a stage.
    vqx::TGame& g = *window.game();
    g.FStageKey = stageKey;
    g.FStartScene = *stageSection;
    g.FAltMusic = 0;
    g.FNextScene = vqx::kSceneStage;
  }
  RandomKeys randomKeyDraws(seed.value_or(0));
  for (unsigned long pass = 0; pass < passes; ++pass) {
    host.log.pass = static_cast<uint32_t>(pass);
    if (randomKeys) randomKeyDraws.Step(host.input.down);
    auto [from, to] = keys.equal_range(pass);
    for (auto it = from; it != to; ++it) host.input.down[static_cast<size_t>(it->second.vk)] = it->second.down;
    bool active = true;
    for (auto [a, b] : inactive)
      if (pass >= a && pass <= b) active = false;
    host.video.active = active;
    host.video.keepPicture = windowDumps && pass <= lastWindowDump;
    host.clock.now += 1.0 / 60.0;
    window.UnpacedPass();
    // The section of --stage holds for its stage only: a stage that play goes on to (the next
    // fortress stage after the fortress map) starts at its first section, as in the game.
    if (stageSection && window.game()->FStageKey != stageKey) window.game()->FStartScene = 0;
    if (state.is_open()) state << vqx::StateJson(window, static_cast<uint32_t>(pass)) << '\n';
    auto [ff, ft] = frames.equal_range(pass);
    for (auto it = ff; it != ft; ++it)
      if (!vqx::WriteFramePicture(*window.game(), it->second))
        std::fprintf(stderr, "voltaro-driver: cannot write %s\n", it->second.c_str());
    auto [wf, wt] = windows.equal_range(pass);
    for (auto it = wf; it != wt; ++it)
      if (!vqx::WriteWindowPicture(host.video.window.data(), host.video.width, host.video.height, it->second))
        std::fprintf(stderr, "voltaro-driver: cannot write %s\n", it->second.c_str());
  }
  window.FormDestroy();
  return 0;
}
