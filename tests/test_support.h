// Shared helpers of the tests: temporary folders, running the driver, reading its output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vqx::test {

// Whether this is the sanitizer build (which sets no address-space limit and leaves some
// platform parts out).
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// A fresh folder under /tmp, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;  // makes subfolders
  std::string read(const std::string& name) const;

 private:
  std::string path_;
};

struct RunResult {
  int exitCode = -1;
  std::string out, err;
};
// Runs a command line through the shell, capturing standard output and error.
RunResult Run(const std::string& commandLine);
// Runs voltaro-driver with the given arguments.
RunResult RunDriver(const std::string& args);

std::vector<std::string> ReadLines(const std::string& path);
// The pass of the first line of a driver log (lines "pass<TAB>...") from pass `from` on that
// holds every one of `parts`, or -1.
long long LoggedAt(const std::vector<std::string>& log, const std::vector<std::string>& parts, long long from = 0);
// The integer value of "field" in a one-line JSON object (no nesting needed).
long long JsonInt(const std::string& json, const std::string& field);
std::string JsonRaw(const std::string& json, const std::string& field);

std::string ShellQuote(const std::string& s);

}  // namespace vqx::test

#include <memory>

#include "engine/mainwindow.h"
#include "platform/headless.h"

namespace vqx::test {

// A folder holding a complete placeholder content set, made once per test process.
const std::string& ContentDir();

// A copy of the placeholder set in `dir` with a config.ini in which the enemies do no damage
// and the hero's shots do four times the usual, so that a driver run through a whole fight
// ends the same way whatever the enemies throw.
void LayOutFight(const TempDir& dir);

// The real game on the headless platform: the working folder is the placeholder content,
// the program folder a fresh folder with the given config.ini (and the palette bitmap). The
// game gets the composing top's parts, or the given ones, and its random numbers from `seed`.
class GameRig {
 public:
  explicit GameRig(const std::string& configIni = "", const std::string& contentDir = ContentDir(),
                   const TGameParts* parts = nullptr, uint32_t seed = 1);
  ~GameRig();
  // One pass of the frame loop after 1/60 s of simulated time, as the driver runs it.
  void Pass();
  void Passes(int n) {
    for (int i = 0; i < n; ++i) Pass();
  }
  void Key(int vk, bool down) { host->input.down[static_cast<size_t>(vk)] = down; }
  TGame& game() { return *window->game(); }

  TempDir programDir;
  std::unique_ptr<plat::HeadlessPlatform> host;
  std::unique_ptr<TMainWindow> window;

 private:
  std::string oldCwd_;
};

}  // namespace vqx::test
