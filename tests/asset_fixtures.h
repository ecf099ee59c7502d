// Small helpers of the asset-reader tests: a folder that is both program and working
// folder on the headless platform, and exact-message patterns for death tests.
#pragma once

#include <unistd.h>

#include <memory>
#include <string>

#include "platform/headless.h"
#include "tests/test_support.h"
#include "tools/writers/writers.h"

namespace vqx::test {

// A pattern matching the text literally (for EXPECT_EXIT with the reader's exact message).
inline std::string Literal(const std::string& text) {
  std::string r;
  for (char c : text) {
    if (std::string_view(".[]()*+?{}|^$\\").find(c) != std::string_view::npos) r += '\\';
    r += c;
  }
  return r;
}
// The whole fatal line as the headless platform writes it.
inline std::string FatalLine(const std::string& msg) { return "FATAL\t" + Literal(msg) + "\n"; }

// A fresh folder made the working folder and the program folder of a headless platform.
class AssetFolder {
 public:
  AssetFolder() {
    char cwd[4096];
    old_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
    if (chdir(dir.path().c_str()) != 0) std::abort();
    host = std::make_unique<plat::HeadlessPlatform>(dir.path());
  }
  ~AssetFolder() {
    host.reset();
    if (chdir(old_.c_str()) != 0) {
    }
  }
  // Writes a file by the game's path ("stg\\kablo.dat").
  void Write(const std::string& gamePath, const std::string& bytes) const {
    std::string p = gamePath;
    for (char& c : p)
      if (c == '\\') c = '/';
    dir.write(p, bytes);
  }
  plat::Files& files() { return *host->files; }

  TempDir dir;
  std::unique_ptr<plat::HeadlessPlatform> host;

 private:
  std::string old_;
};

}  // namespace vqx::test
