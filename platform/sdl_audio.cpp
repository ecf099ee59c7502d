// SDL_mixer devices. For now silent; the sound layer fills them in.
#include "platform/sdl_audio.h"

namespace vqx::plat {
namespace {

class NullSound : public SoundDevice {
 public:
  bool start() override { return false; }
  int createBuffer(const WaveFormat&, std::span<const uint8_t>, std::span<const uint8_t>) override { return -1; }
  void releaseBuffer(int) override {}
  void bind(int, int) override {}
  void play(int, bool) override {}
  void stop(int) override {}
  void setVolume(int, int) override {}
  bool busy(int) override { return false; }
};

class NullMusic : public MusicDevice {
 public:
  void ready() override {}
  void read(const uint8_t*, size_t) override {}
  void setLoop(bool) override {}
  void start() override {}
  void stop() override {}
  void fadeOut(int) override {}
  bool isStreaming() override { return false; }
  void release() override {}
};

}  // namespace

void openSdlAudio() {}
void shutdownSdlAudio() {}
std::unique_ptr<SoundDevice> makeSdlSound() { return std::make_unique<NullSound>(); }
std::unique_ptr<MusicDevice> makeSdlMusic() { return std::make_unique<NullMusic>(); }

}  // namespace vqx::plat
