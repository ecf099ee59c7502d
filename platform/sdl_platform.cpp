/*
 * Runs the game on SDL2: a window with a software surface, keyboard polling, the performance
 * clock, message boxes and a log that discards its events. makeSdlPlatform starts SDL and then
 * builds one host, which owns these devices along with the file access and the two audio devices,
 * gathers them in a Platform and makes that the current one. The dialogs borrow the video object's
 * window as the parent of their boxes. Key state and focus change as pumpEvents drains SDL's
 * queue, so it has to be called regularly. Audio stays closed until initAudio or the first audio
 * device opens it.
 */
#include "platform/sdl_platform.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/common.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_window_copy.h"

namespace vqx::plat {
namespace {

class SdlVideo : public Video {
 public:
  ~SdlVideo() override {
    if (window_) SDL_DestroyWindow(window_);
  }
  void open(int w, int h, std::string_view caption) override {
    if (window_) {
      setCaption(caption);
      return;
    }
    std::string c(caption);
    // The game draws every pixel itself: the window surface is a plain framebuffer, not a
    // texture of a 3D renderer (which on a software GL stack costs threads, memory and a
    // slow start). A user's SDL_FRAMEBUFFER_ACCELERATION setting in the environment wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow(c.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    // After a failure window_ stays null: captions and pictures are then ignored, isActive returns
    // false and message boxes have no parent.
    if (!window_) {
      std::fprintf(stderr, "Voltaro-QX: cannot open the window: %s\n", SDL_GetError());
      return;
    }
    // The drivers without a window system never give a window the input focus.
    const char* driver = SDL_GetCurrentVideoDriver();
    noFocus_ = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
    // Fill the window surface black once; from then on only copies touch it.
    if (SDL_Surface* s = SDL_GetWindowSurface(window_)) {
      SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
      SDL_UpdateWindowSurface(window_);
    }
  }
  void setCaption(std::string_view caption) override {
    if (!window_) return;
    std::string c(caption);
    SDL_SetWindowTitle(window_, c.c_str());
  }
  // Empties the whole queue, even after a close request. quit_ is never reset, so once the user
  // has asked to close, every later call returns false too.
  bool pumpEvents() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) quit_ = true;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
    }
    return !quit_;
  }
  // The window has the input focus; on a driver that has no focus at all it always counts
  // as active, so that the game runs there too.
  bool isActive() override {
    return window_ && (noFocus_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0);
  }
  void present(const uint8_t* src, int w, int h, int dx, int dy) override {
    if (!window_ || !src) return;
    // Fetched again for each picture, because SDL may replace the surface when the window changes;
    // a kept pointer could go stale.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    CopyPictureToSurface(src, w, h, dx, dy, s);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    SDL_UpdateWindowSurface(window_);
  }
  SDL_Window* window() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  bool noFocus_ = false;
  bool quit_ = false;
};

class SdlInput : public Input {
 public:
  // Letters and digits go through the current keyboard layout: 81 (Q) becomes SDLK_a + 16, SDLK_q,
  // and then whichever physical key types q. A character with no key on the layout counts as up.
  // The remaining keys are looked up by fixed position, and codes not listed are up.
  bool isKeyDown(int vk) override {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    auto sc = [&](SDL_Scancode c) { return keys[c] != 0; };
    if (vk >= 'A' && vk <= 'Z') {
      SDL_Scancode c = SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(SDLK_a + (vk - 'A')));
      return c != SDL_SCANCODE_UNKNOWN && sc(c);
    }
    if (vk >= '0' && vk <= '9') {
      SDL_Scancode c = SDL_GetScancodeFromKey(static_cast<SDL_Keycode>(SDLK_0 + (vk - '0')));
      return c != SDL_SCANCODE_UNKNOWN && sc(c);
    }
    // SDL numbers F1 to F12 consecutively, so 116 gives F1 + 4, which is F5.
    if (vk >= 112 && vk <= 123) return sc(static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (vk - 112)));
    switch (vk) {
      case 16: return sc(SDL_SCANCODE_LSHIFT) || sc(SDL_SCANCODE_RSHIFT);
      case 17: return sc(SDL_SCANCODE_LCTRL) || sc(SDL_SCANCODE_RCTRL);
      case 13: return sc(SDL_SCANCODE_RETURN);
      case 27: return sc(SDL_SCANCODE_ESCAPE);
      case 32: return sc(SDL_SCANCODE_SPACE);
      case 37: return sc(SDL_SCANCODE_LEFT);
      case 38: return sc(SDL_SCANCODE_UP);
      case 39: return sc(SDL_SCANCODE_RIGHT);
      case 40: return sc(SDL_SCANCODE_DOWN);
      case 44: return sc(SDL_SCANCODE_PRINTSCREEN);
      default: return false;
    }
  }
};

class SdlClock : public Clock {
 public:
  // Both values become double before dividing, which keeps the fraction: 5,000,000 ticks at
  // 10,000,000 per second give 0.5. The starting point is arbitrary, so only differences between
  // two readings mean anything.
  double seconds() override {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  }
  void sleepMs(uint32_t ms) override {
    if (ms == 0)
      SDL_Delay(0);
    else
      SDL_Delay(ms);
  }
  LocalTime localNow() override { return localTimeNow(); }
};

class SdlDialogs : public Dialogs {
 public:
  explicit SdlDialogs(SdlVideo& video) : video_(video) {}
  // The text goes to standard error first, so it is kept even if the box cannot be shown. _Exit
  // runs no destructors or exit handlers, so the host's teardown is skipped.
  [[noreturn]] void fatalExit(std::string_view msg) override {
    std::string m(msg);
    std::fprintf(stderr, "Voltaro-QX: %s\n", m.c_str());
    std::fflush(stderr);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Voltaro-QX", m.c_str(), video_.window());
    std::_Exit(3);
  }
  [[noreturn]] void haltSilently(std::string_view why) override {
    std::string m(why);
    std::fprintf(stderr, "Voltaro-QX: %s\n", m.c_str());
    std::fflush(stderr);
    std::_Exit(4);
  }
  void messageBox(std::string_view caption, std::string_view text) override {
    std::string c(caption), t(text);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, c.c_str(), t.c_str(), video_.window()) != 0)
      std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  }
  bool askYesNo(std::string_view caption, std::string_view text) override {
    std::string c(caption), t(text);
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, video_.window(), c.c_str(), t.c_str(), 2, buttons, nullptr};
    int pressed = 0;
    // A box that cannot be shown counts as No, and so does one closed without a button, since only
    // the value 1 means Yes.
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
      std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
      return false;
    }
    return pressed == 1;
  }

 private:
  SdlVideo& video_;
};

class NullLog : public EventLog {
 public:
  void event(std::string_view) override {}
};

class SdlHost : public SdlPlatformHost {
 public:
  // The audio devices are only created here; the mixer is not opened yet. Platform holds
  // references, so everything it names must exist before it is built and must outlive it.
  SdlHost() {
    std::string exe = programPath();
    files_ = std::make_unique<PosixFiles>(folderOf(exe), exe, nullptr);
    dialogs_ = std::make_unique<SdlDialogs>(video_);
    sound_ = makeSdlSound();
    music_ = makeSdlMusic();
    platform_ = std::make_unique<Platform>(Platform{video_, input_, clock_, *files_, *dialogs_, *sound_, *music_, log_});
    setCurrent(platform_.get());
  }
  // The order matters: the current platform is withdrawn first, then the devices free their tune
  // and chunks while the mixer is still open, and only then are the mixer and SDL shut down.
  ~SdlHost() override {
    setCurrent(nullptr);
    music_.reset();
    sound_.reset();
    shutdownSdlAudio();
    SDL_Quit();
  }
  Platform& platform() override { return *platform_; }
  void initAudio() override { openSdlAudio(); }

 private:
  SdlVideo video_;
  SdlInput input_;
  SdlClock clock_;
  NullLog log_;
  std::unique_ptr<PosixFiles> files_;
  std::unique_ptr<SdlDialogs> dialogs_;
  std::unique_ptr<SoundDevice> sound_;
  std::unique_ptr<MusicDevice> music_;
  std::unique_ptr<Platform> platform_;
};

}  // namespace

// Audio is left out of SDL_Init because openSdlAudio starts that subsystem itself. A failed start
// is only reported, and the host is still returned.
std::unique_ptr<SdlPlatformHost> makeSdlPlatform() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
    std::fprintf(stderr, "Voltaro-QX: SDL_Init failed: %s\n", SDL_GetError());
  return std::make_unique<SdlHost>();
}

}  // namespace vqx::plat
