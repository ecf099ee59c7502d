// The game program itself, started as a player starts it, in a virtual X display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/test_support.h"
#include "tools/writers/writers.h"

namespace vqx {
namespace {

using test::Run;
using test::ShellQuote;
using test::TempDir;

bool HaveXvfb() { return Run("command -v xvfb-run && command -v xwininfo").exitCode == 0; }

// Copies the program and links the placeholder content beside it, with the given settings.
void LayOut(const TempDir& dir, const std::string& configIni) {
  std::filesystem::copy_file(VQX_GAME, dir.file("voltaro"));
  for (auto& entry : std::filesystem::directory_iterator(test::ContentDir())) {
    const std::string name = entry.path().filename().string();
    if (name != "config.ini") std::filesystem::create_directory_symlink(entry.path(), dir.file(name));
  }
  dir.write("config.ini", configIni);
}

TEST(GameWindow, OpensAtTheConfiguredScaleAndClosesCleanly) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run or xwininfo missing";
  for (int scale : {1, 3}) {
    TempDir dir;
    LayOut(dir, "[Window]\nSize=" + std::to_string(scale) + "\n[Sound]\nBGM=0\nSE=0\n");
    // Start the game, find its window, then close it the way the window manager does. The
    // display number is searched from its own base, so that other tests starting a virtual
    // display at the same moment cannot take the same one.
    const std::string script =
        "cd " + ShellQuote(dir.path()) +
        "; ./voltaro & pid=$!; for i in $(seq 300); do"
        " xwininfo -name Voltaro-QX >/dev/null 2>&1 && break; sleep 0.1; done;"
        " xwininfo -name Voltaro-QX | grep -E 'Width|Height'; sleep 0.5; kill -TERM $pid; wait $pid; echo exit=$?";
    auto r = test::Run("timeout 60 xvfb-run -a -n 150 -s '-screen 0 1024x768x24' bash -c " + ShellQuote(script));
    SCOPED_TRACE(r.out + r.err);
    EXPECT_NE(r.out.find("Width: " + std::to_string(256 * scale)), std::string::npos);
    EXPECT_NE(r.out.find("Height: " + std::to_string(224 * scale)), std::string::npos);
    EXPECT_NE(r.out.find("exit=0"), std::string::npos);
  }
}

// Without a display (SDL's dummy video driver, which gives no window the input focus) the
// window counts as active and the game ticks: stage play, entered on the first tick, meets a
// spawn line it cannot read and ends with its message, where a game that never ticked would
// only load its content and wait for the end signal.
TEST(GameWindow, WithoutADisplayTheGameTicks) {
  namespace fs = std::filesystem;
  TempDir dir;
  fs::copy_file(VQX_GAME, dir.file("voltaro"));
  for (auto& entry : fs::directory_iterator(test::ContentDir())) {
    const std::string name = entry.path().filename().string();
    if (name != "config.ini" && name != "stg") fs::create_directory_symlink(entry.path(), dir.file(name));
  }
  fs::create_directories(dir.file("stg"));
  for (auto& entry : fs::directory_iterator(fs::path(test::ContentDir()) / "stg"))
    if (entry.path().filename() != "scenedata.dat")
      fs::create_symlink(entry.path(), fs::path(dir.file("stg")) / entry.path().filename());
  const std::string from = (fs::path(test::ContentDir()) / "stg" / "scenedata.dat").string();
  std::string scene;
  {
    std::ifstream in(from, std::ios::binary);
    scene.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  scene = writers::Scramble(scene);
  const size_t block = scene.find("<morbek4>\r\n");
  const size_t enemies = scene.find("[Enemy]\r\n", scene.find("\r\n*0\r\n", block)) + 9;
  scene.insert(enemies, "oneup,x,11,1\r\n");
  dir.write("stg/scenedata.dat", writers::Scramble(scene));
  dir.write("config.ini", "[Sound]\nBGM=0\nSE=0\n[Debug]\nGoAction=1\n");
  const auto r = test::Run("bash -c " + ShellQuote("cd " + ShellQuote(dir.path()) +
                                                   " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 30 ./voltaro;"
                                                   " echo exit=$?"));
  SCOPED_TRACE(r.out + r.err);
  EXPECT_NE(r.out.find("exit=3"), std::string::npos);
  EXPECT_NE(r.err.find("の[Enemy]の行「oneup,x,11,1」が読めません"), std::string::npos);
}

// The game draws every pixel itself, so its window is a plain framebuffer: no GL library is
// loaded (a software GL stack would bring its threads and memory). A user's
// SDL_FRAMEBUFFER_ACCELERATION setting still wins: with 1, SDL takes a GL renderer when the
// machine has a GL driver.
TEST(GameWindow, PlainFramebufferUnlessTheUserAsksForAcceleration) {
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run or xwininfo missing";
  // The GL drivers that SDL loads and unloads again leave blocks behind that LeakSanitizer
  // can no longer put down to a library: the sanitizer build leaves out the accelerated window.
  const bool haveGl = !test::kSanitized && test::Run("ls /usr/lib/*/libGLX_mesa.so.0").exitCode == 0;
  for (const std::string setting : {"", "1"}) {
    if (!setting.empty() && !haveGl) continue;
    SCOPED_TRACE("SDL_FRAMEBUFFER_ACCELERATION=" + setting);
    TempDir dir;
    LayOut(dir, "[Window]\nSize=2\n[Sound]\nBGM=0\nSE=0\n");
    const std::string env = setting.empty() ? "unset SDL_FRAMEBUFFER_ACCELERATION; " : "export SDL_FRAMEBUFFER_ACCELERATION=" + setting + "; ";
    const std::string script =
        env + "cd " + ShellQuote(dir.path()) +
        "; ./voltaro & pid=$!; for i in $(seq 300); do"
        " xwininfo -name Voltaro-QX >/dev/null 2>&1 && break; sleep 0.1; done; sleep 0.3;"
        " echo gl=$(grep -c -E 'libGL|_dri\\.so' /proc/$pid/maps); kill -TERM $pid; wait $pid; echo exit=$?";
    auto r = test::Run("timeout 60 xvfb-run -a -n 250 -s '-screen 0 1024x768x24' bash -c " + ShellQuote(script));
    SCOPED_TRACE(r.out + r.err);
    if (setting.empty())
      EXPECT_NE(r.out.find("gl=0\n"), std::string::npos);
    else
      EXPECT_EQ(r.out.find("gl=0\n"), std::string::npos);
    EXPECT_NE(r.out.find("exit=0"), std::string::npos);
  }
}

}  // namespace
}  // namespace vqx
