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
// A fatal error writes its message to standard error and ends with exit code 3.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/mainwindow.h"
#include "engine/screenshot.h"
#include "platform/headless.h"
#include "tools/state_json.h"

namespace {

[[noreturn]] void Usage(const std::string& why) {
  std::fprintf(stderr, "voltaro-driver: %s\n", why.c_str());
  std::fprintf(stderr,
               "usage: voltaro-driver [--dir DIR] [--passes N] [--keys FILE] [--inactive A-B] [--seed N]\n"
               "                      [--state FILE] [--frame PASS=FILE] [--window PASS=FILE] [--log FILE]\n");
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

}  // namespace

int main(int argc, char** argv) {
  std::string dir = ".", keysFile, stateFile, logFile;
  unsigned long passes = 0;
  std::optional<uint32_t> seed;
  std::vector<std::pair<unsigned long, unsigned long>> inactive;
  std::multimap<unsigned long, std::string> frames, windows;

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
  if (!logFile.empty()) host.log.openFile(logFile);
  std::ofstream state;
  if (!stateFile.empty()) state.open(stateFile, std::ios::binary | std::ios::trunc);

  vqx::TMainWindow window(host.platform());
  window.SeedOverride = seed;
  window.FormCreate();
  for (unsigned long pass = 0; pass < passes; ++pass) {
    host.log.pass = static_cast<uint32_t>(pass);
    auto [from, to] = keys.equal_range(pass);
    for (auto it = from; it != to; ++it) host.input.down[static_cast<size_t>(it->second.vk)] = it->second.down;
    bool active = true;
    for (auto [a, b] : inactive)
      if (pass >= a && pass <= b) active = false;
    host.video.active = active;
    host.clock.now += 1.0 / 60.0;
    window.UnpacedPass();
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
