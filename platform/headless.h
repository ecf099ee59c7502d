// Headless platform for the tests and the test driver: no window, keys set by a script,
// a simulated clock, the window's picture kept in memory, message boxes logged, and fatal
// exits written to standard error with exit code 3.
#pragma once

#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/common.h"

namespace vqx::plat {

class HeadlessLog : public EventLog {
 public:
  void event(std::string_view text) override;
  void openFile(const std::string& path);
  uint32_t pass = 0;              // pass number written in front of each line
  bool keepLines = true;          // off: nothing is kept in memory (the file still gets every line)
  std::vector<std::string> lines;  // every event, "PASS\ttext"
 private:
  std::ofstream file_;
};

class HeadlessVideo : public Video {
 public:
  void open(int w, int h, std::string_view caption) override;
  void setCaption(std::string_view caption) override { caption_ = caption; }
  bool pumpEvents() override { return !closeRequested; }
  bool isActive() override { return active; }
  void present(const uint8_t* bgrBottomUp, int w, int h, int dx, int dy) override;

  const std::string& caption() const { return caption_; }
  int width = 0, height = 0;
  std::vector<uint8_t> window;  // BGR, bottom row first, stride width*3 padded to 4
  bool keepPicture = true;      // off: presents are counted but `window` is left as it is
  int lastDx = 0, lastDy = 0, presents = 0;
  bool active = true, closeRequested = false;

 private:
  std::string caption_;
};

class HeadlessInput : public Input {
 public:
  bool isKeyDown(int vk) override { return vk >= 0 && vk < 256 && down[static_cast<size_t>(vk)]; }
  std::array<bool, 256> down{};
};

class HeadlessClock : public Clock {
 public:
  double seconds() override { return now; }
  void sleepMs(uint32_t ms) override { now += ms / 1000.0; sleeps.push_back(ms); }
  LocalTime localNow() override { return fixedTime; }
  double now = 0;
  std::vector<uint32_t> sleeps;
  LocalTime fixedTime{2026, 1, 2, 3, 4, 5, 6};
};

class HeadlessDialogs : public Dialogs {
 public:
  explicit HeadlessDialogs(EventLog& log) : log_(log) {}
  [[noreturn]] void fatalExit(std::string_view msg) override;
  [[noreturn]] void haltSilently(std::string_view why) override;
  void messageBox(std::string_view caption, std::string_view text) override;
  bool askYesNo(std::string_view caption, std::string_view text) override;
  bool yesNoAnswer = false;  // VQX_HEAPCHECK_ANSWER=yes sets it at creation
 private:
  EventLog& log_;
};

// Builds and owns the headless platform and makes it the current one.
class HeadlessPlatform {
 public:
  // exeDir: the folder used as program folder (trailing '/' added when missing).
  explicit HeadlessPlatform(const std::string& exeDir, bool makeCurrent = true);
  ~HeadlessPlatform();
  Platform& platform() { return *platform_; }

  HeadlessLog log;
  HeadlessVideo video;
  HeadlessInput input;
  HeadlessClock clock;
  std::unique_ptr<PosixFiles> files;
  std::unique_ptr<HeadlessDialogs> dialogs;
  std::unique_ptr<SoundDevice> sound;
  std::unique_ptr<MusicDevice> music;

 private:
  std::unique_ptr<Platform> platform_;
  bool madeCurrent_;
};

// Simulated devices of the headless platform (defined with the sound layer).
std::unique_ptr<SoundDevice> makeHeadlessSound(Clock& clock, EventLog& log);
std::unique_ptr<MusicDevice> makeHeadlessMusic(Clock& clock, EventLog& log);

}  // namespace vqx::plat
