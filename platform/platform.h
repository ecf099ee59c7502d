// The game's window onto the operating system. Nothing outside platform/ talks to SDL or
// the C library's process, clock and file calls directly for game behaviour: the engine
// sees only these interfaces. Two implementations exist: the SDL one the game runs on,
// and a headless one used by the tests and the test driver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vqx::plat {

struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
};

// Window and picture.
class Video {
 public:
  virtual ~Video() = default;
  // Opens the centred, fixed-size window (no-op for a second call: the size is fixed).
  virtual void open(int w, int h, std::string_view caption) = 0;
  virtual void setCaption(std::string_view caption) = 0;
  // Drains pending window events; false once the user asked to close the window.
  virtual bool pumpEvents() = 0;
  // True while the window has the input focus.
  virtual bool isActive() = 0;
  // Copies a 24-bit BGR picture stored bottom row first (stride 3*w, padded to 4) into the
  // window at (dx, dy). Window pixels the picture does not cover keep what they showed.
  virtual void present(const uint8_t* bgrBottomUp, int w, int h, int dx, int dy) = 0;
};

// Key state by Windows virtual-key code (16 Shift, 27 Esc, 37-40 arrows, 44 Print Screen,
// 48-57 digits, 65-90 letters, 112-123 F1-F12).
class Input {
 public:
  virtual ~Input() = default;
  virtual bool isKeyDown(int vk) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double seconds() = 0;            // monotonic performance clock
  virtual void sleepMs(uint32_t ms) = 0;   // 0 yields
  virtual LocalTime localNow() = 0;
};

// Files are named by the game's own paths ("stg\kablo.dat", relative to the working folder,
// or absolute). Backslashes are folder separators; when the exact name does not exist a
// case-insensitive match in the same folder is used, as on the file system the content was
// authored for.
class Files {
 public:
  virtual ~Files() = default;
  virtual std::string exeDir() = 0;   // the program's folder, with a trailing '/'
  virtual std::string exePath() = 0;  // the program file's full path
  virtual bool exists(std::string_view gamePath) = 0;
  // On failure, platformMsg holds the platform's file-open message for that path.
  virtual bool readAll(std::string_view gamePath, std::vector<uint8_t>& out, std::string& platformMsg) = 0;
  virtual bool writeAll(std::string_view gamePath, std::span<const uint8_t> data, std::string& platformMsg) = 0;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Shows the message in an error box and ends the process at once (exit code 3).
  [[noreturn]] virtual void fatalExit(std::string_view msg) = 0;
  // Ends the process without a box (exit code 4); the reason goes to standard error.
  [[noreturn]] virtual void haltSilently(std::string_view why) = 0;
  virtual void messageBox(std::string_view caption, std::string_view text) = 0;
  virtual bool askYesNo(std::string_view caption, std::string_view text) = 0;
};

// Format of a PCM sound buffer.
struct WaveFormat {
  uint16_t tag = 0, channels = 0;
  uint32_t rate = 0, avgBytes = 0;
  uint16_t blockAlign = 0, bits = 0;
};

// Sound-effect device: buffers made from wave files, eight channels playing duplicates.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  virtual bool start() = 0;  // false: no sound device, the game runs silently
  // Makes a static buffer of the whole RIFF file (pcm is its "data" chunk). -1: the device
  // does not take this data (no buffer); below -1: the device failed with that code.
  virtual int createBuffer(const WaveFormat& fmt, std::span<const uint8_t> riffFile,
                           std::span<const uint8_t> pcm) = 0;
  // The effect's key, for the device's own records (the test driver's log).
  virtual void nameBuffer(int id, std::string_view key) { (void)id; (void)key; }
  virtual void releaseBuffer(int id) = 0;
  virtual void bind(int ch, int bufferId) = 0;  // a fresh duplicate on the channel; -1 none
  virtual void play(int ch, bool loop) = 0;     // from the start, at full volume
  virtual void stop(int ch) = 0;
  virtual void setVolume(int ch, int centibels) = 0;  // 0 full, -10000 silent
  virtual bool busy(int ch) = 0;
};

// Music device: one tune at a time, handed the bytes of a tune file.
class MusicDevice {
 public:
  virtual ~MusicDevice() = default;
  virtual void ready() = 0;
  // The key of the tune the next read hands over, for the device's own records.
  virtual void nameTune(std::string_view key) { (void)key; }
  virtual void read(const uint8_t* bytes, size_t size) = 0;
  virtual void setLoop(bool loop) = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual void fadeOut(int ms) = 0;
  virtual bool isStreaming() = 0;
  virtual void release() = 0;
};

// Event log of the test driver (scene changes, sound and music calls, files opened,
// message boxes); the game's own build discards it.
class EventLog {
 public:
  virtual ~EventLog() = default;
  virtual void event(std::string_view text) = 0;
};

struct Platform {
  Video& video;
  Input& input;
  Clock& clock;
  Files& files;
  Dialogs& dialogs;
  SoundDevice& sound;
  MusicDevice& music;
  EventLog& log;
};

// The platform in use by the running program; set once at start-up.
Platform& current();
void setCurrent(Platform* p);
bool hasCurrent();

// Path helpers shared by both implementations (no operating-system calls of their own
// beyond directory listing).
std::string toHostPath(std::string_view gamePath);
// Resolves a host path, falling back to a case-insensitive match of each missing part.
std::string resolveCaseInsensitive(const std::string& hostPath);

}  // namespace vqx::plat
