// Simulated sound and music devices of the headless platform. Time is the headless clock:
// a one-shot effect keeps its channel busy for its samples' length at its byte rate, a
// looping one until stopped; a tune that does not loop streams for the length its WAV
// header gives, a fade ends after its time. Every call is written to the event log.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio_formats.h"
#include "platform/platform.h"

namespace vqx::plat {

class HeadlessSound : public SoundDevice {
 public:
  HeadlessSound(Clock& clock, EventLog& log, bool deviceAvailable)
      : clock_(clock), log_(log), deviceAvailable_(deviceAvailable) {}
  bool start() override;
  int createBuffer(const WaveFormat& fmt, std::span<const uint8_t> riffFile, std::span<const uint8_t> pcm) override;
  void nameBuffer(int id, std::string_view key) override;
  void releaseBuffer(int id) override;
  void bind(int ch, int bufferId) override;
  void play(int ch, bool loop) override;
  void stop(int ch) override;
  void setVolume(int ch, int centibels) override;
  bool busy(int ch) override;

  // Inspection for tests (no log line): the channel sounds and is not silenced.
  bool audible(int ch) const;
  int volume(int ch) const;
  int buffersLive() const;

 private:
  struct Buffer {
    bool live = false;
    std::string key;
    int64_t lengthUs = 0;
  };
  struct Channel {
    int buffer = -1;
    bool playing = false, loop = false;
    int64_t startUs = 0;
    int volume = 0;
  };
  int64_t nowUs() const;
  bool valid(int ch) const { return ch >= 0 && ch < static_cast<int>(channels_.size()); }
  bool sounding(const Channel& c) const;
  std::string keyOf(int bufferId) const;
  void log(const std::string& text) { log_.event(text); }

  Clock& clock_;
  EventLog& log_;
  bool deviceAvailable_;
  std::vector<Buffer> buffers_;
  std::array<Channel, 8> channels_{};
};

class HeadlessMusic : public MusicDevice {
 public:
  HeadlessMusic(Clock& clock, EventLog& log) : clock_(clock), log_(log) {}
  void ready() override;
  void nameTune(std::string_view key) override { name_ = key; }
  void read(const uint8_t* bytes, size_t size) override;
  void setLoop(bool loop) override;
  void start() override;
  void stop() override;
  void fadeOut(int ms) override;
  bool isStreaming() override;
  void release() override;

  // Inspection for tests (no log line).
  bool streaming() const;
  const std::string& tune() const { return name_; }

 private:
  int64_t nowUs() const;

  Clock& clock_;
  EventLog& log_;
  std::string name_;
  TuneFormat format_ = TuneFormat::None;
  int64_t lengthUs_ = -1;  // -1: not known, the tune streams until stopped
  bool loop_ = false, playing_ = false;
  int64_t endUs_ = 0, fadeEndUs_ = 0;
};

}  // namespace vqx::plat
