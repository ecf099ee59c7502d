// SDL_mixer devices. The mixer is opened once, when the first of the two devices starts
// (44.1 kHz, 16-bit stereo, 1024-frame buffer), with eight channels for the effects.
#include "platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/audio_formats.h"

namespace vqx::plat {
namespace {

enum class MixerState { Closed, Open, Failed };
MixerState g_mixer = MixerState::Closed;

bool MixerOpen() {
  openSdlAudio();
  return g_mixer == MixerState::Open;
}

void PutLe16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
void PutLe32(std::vector<uint8_t>& v, uint32_t x) {
  PutLe16(v, x & 0xFFFF);
  PutLe16(v, x >> 16);
}

// A plain PCM WAVE file of the samples the game's own reader took from the effect file,
// so that the mixer converts exactly what the game decided to play.
std::vector<uint8_t> CanonicalWave(const WaveFormat& f, std::span<const uint8_t> pcm) {
  std::vector<uint8_t> v;
  v.reserve(44 + pcm.size());
  const uint32_t size = static_cast<uint32_t>(pcm.size());
  v.insert(v.end(), {'R', 'I', 'F', 'F'});
  PutLe32(v, 36 + size);
  v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe32(v, 16);
  PutLe16(v, f.tag);
  PutLe16(v, f.channels);
  PutLe32(v, f.rate);
  PutLe32(v, f.avgBytes);
  PutLe16(v, f.blockAlign);
  PutLe16(v, f.bits);
  v.insert(v.end(), {'d', 'a', 't', 'a'});
  PutLe32(v, size);
  v.insert(v.end(), pcm.begin(), pcm.end());
  return v;
}

class SdlSound : public SoundDevice {
 public:
  ~SdlSound() override {
    if (g_mixer != MixerState::Open) return;
    Mix_HaltChannel(-1);
    for (Mix_Chunk*& c : chunks_)
      if (c) Mix_FreeChunk(c);
  }

  bool start() override {
    started_ = MixerOpen();
    return started_;
  }

  int createBuffer(const WaveFormat& fmt, std::span<const uint8_t>, std::span<const uint8_t> pcm) override {
    if (!started_) return -1;
    std::vector<uint8_t> wav = CanonicalWave(fmt, pcm);
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (!rw) return -1;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);  // converted into the chunk's own memory
    if (!chunk) return -1;
    chunks_.push_back(chunk);
    return static_cast<int>(chunks_.size()) - 1;
  }

  void releaseBuffer(int id) override {
    if (id < 0 || id >= static_cast<int>(chunks_.size()) || !chunks_[static_cast<size_t>(id)]) return;
    for (int ch = 0; ch < kChannels; ++ch)
      if (bound_[ch] == id) {
        Mix_HaltChannel(ch);
        bound_[ch] = -1;
      }
    Mix_FreeChunk(chunks_[static_cast<size_t>(id)]);
    chunks_[static_cast<size_t>(id)] = nullptr;
  }

  void bind(int ch, int bufferId) override {
    if (!valid(ch)) return;
    Mix_HaltChannel(ch);
    bound_[ch] = (bufferId >= 0 && bufferId < static_cast<int>(chunks_.size()) && chunks_[static_cast<size_t>(bufferId)])
                     ? bufferId
                     : -1;
    Mix_Volume(ch, MIX_MAX_VOLUME);
  }

  void play(int ch, bool loop) override {
    if (!valid(ch) || bound_[ch] < 0) return;
    // The mixer keeps a channel's volume between plays; a fresh play is at full volume.
    Mix_Volume(ch, MIX_MAX_VOLUME);
    Mix_PlayChannel(ch, chunks_[static_cast<size_t>(bound_[ch])], loop ? -1 : 0);
  }

  void stop(int ch) override {
    if (valid(ch)) Mix_HaltChannel(ch);
  }

  void setVolume(int ch, int centibels) override {
    if (!valid(ch)) return;
    int v = MIX_MAX_VOLUME;
    if (centibels <= -10000)
      v = 0;
    else if (centibels < 0)
      v = static_cast<int>(std::lround(MIX_MAX_VOLUME * std::pow(10.0, centibels / 2000.0)));
    Mix_Volume(ch, v);
  }

  bool busy(int ch) override { return valid(ch) && bound_[ch] >= 0 && Mix_Playing(ch) != 0; }

 private:
  static constexpr int kChannels = 8;
  bool valid(int ch) const { return started_ && ch >= 0 && ch < kChannels; }

  bool started_ = false;
  std::vector<Mix_Chunk*> chunks_;
  int bound_[kChannels] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

class SdlMusic : public MusicDevice {
 public:
  ~SdlMusic() override { release(); }

  void ready() override { ready_ = MixerOpen(); }

  void read(const uint8_t* bytes, size_t size) override {
    if (!ready_) return;
    // A fade-out in progress would make freeing the tune wait for it: halt first.
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    if (DetectTuneFormat(bytes, size) == TuneFormat::None || size > 0x7FFFFFFF) return;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (rw) music_ = Mix_LoadMUS_RW(rw, 1);  // the bytes stay with the game for the whole run
  }

  void setLoop(bool loop) override { loop_ = loop; }

  void start() override {
    if (!ready_ || !music_) return;
    // Starting waits for a running fade-out to finish: halt first.
    Mix_HaltMusic();
    Mix_PlayMusic(music_, loop_ ? -1 : 1);
  }

  void stop() override {
    if (ready_) Mix_HaltMusic();
  }

  void fadeOut(int ms) override {
    if (!ready_ || !Mix_PlayingMusic()) return;
    if (ms <= 0)
      Mix_HaltMusic();
    else
      Mix_FadeOutMusic(ms);
  }

  bool isStreaming() override { return ready_ && Mix_PlayingMusic() != 0; }

  void release() override {
    if (!ready_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
  }

 private:
  bool ready_ = false, loop_ = false;
  Mix_Music* music_ = nullptr;
};

}  // namespace

void openSdlAudio() {
  if (g_mixer != MixerState::Closed) return;
  g_mixer = MixerState::Failed;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "Voltaro-QX: no sound device: %s\n", SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC | MIX_INIT_MOD | MIX_INIT_MP3 | MIX_INIT_OPUS | MIX_INIT_MID);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    std::fprintf(stderr, "Voltaro-QX: no sound device: %s\n", Mix_GetError());
    Mix_Quit();
    // The audio subsystem stays initialised until SDL_Quit: closing it here waits for SDL's
    // device hotplug thread (up to a tenth of a second) before the game can show anything.
    return;
  }
  Mix_AllocateChannels(8);
  g_mixer = MixerState::Open;
}

void shutdownSdlAudio() {
  if (g_mixer == MixerState::Open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  g_mixer = MixerState::Closed;
}

std::unique_ptr<SoundDevice> makeSdlSound() { return std::make_unique<SdlSound>(); }
std::unique_ptr<MusicDevice> makeSdlMusic() { return std::make_unique<SdlMusic>(); }

}  // namespace vqx::plat
