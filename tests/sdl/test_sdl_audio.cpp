// The SDL_mixer devices of the SDL platform, on SDL's dummy audio driver (no sound card
// needed): a channel plays as long as its effect lasts, a tune streams while it loops and
// as long as it lasts without the loop, and bytes no decoder reads play nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/riff.h"
#include "platform/sdl_audio.h"
#include "tools/writers/writers.h"

namespace vqx {
namespace {

using writers::PcmWave;

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A 16-bit mono effect of 22,050 Hz lasting the given number of samples.
std::string Effect(size_t samples) { return PcmWave(22050, 16, 1, writers::ToneSamples(22050, 440, samples)); }

double SecondsWhile(const std::function<bool()>& cond, double limit) {
  const auto t0 = std::chrono::steady_clock::now();
  for (;;) {
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!cond() || t > limit) return t;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(SdlAudio, ChannelsAndTunesKeepTheirTimeOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto sound = plat::makeSdlSound();
  auto music = plat::makeSdlMusic();
  ASSERT_TRUE(sound->start());
  const std::vector<uint8_t> file = Bytes(Effect(6615));  // 0.3 s
  const TWaveFile w = ReadWaveFile(file);
  plat::WaveFormat f{w.Format.FormatTag, w.Format.Channels, w.Format.SamplesPerSec, w.Format.AvgBytesPerSec,
                     w.Format.BlockAlign, w.Format.BitsPerSample};
  const int id = sound->createBuffer(f, file, w.Samples);
  ASSERT_GE(id, 0);
  sound->bind(3, id);
  sound->setVolume(3, -10000);
  sound->bind(3, id);
  sound->play(3, false);
  const double busy = SecondsWhile([&] { return sound->busy(3); }, 5.0);
  EXPECT_NEAR(busy, 0.3, 0.15);

  music->ready();
  const std::string tune = writers::TuneFile(330, 0.25);
  music->read(reinterpret_cast<const uint8_t*>(tune.data()), tune.size());
  music->setLoop(true);
  music->start();
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  EXPECT_TRUE(music->isStreaming());
  music->stop();
  EXPECT_FALSE(music->isStreaming());
  music->setLoop(false);
  music->start();
  EXPECT_NEAR(SecondsWhile([&] { return music->isStreaming(); }, 5.0), 0.25, 0.15);
  const std::string junk(4000, 'j');
  music->read(reinterpret_cast<const uint8_t*>(junk.data()), junk.size());
  music->start();
  EXPECT_FALSE(music->isStreaming());
  music->release();
  sound->releaseBuffer(id);
  music.reset();
  sound.reset();
  plat::shutdownSdlAudio();
}
}  // namespace
}  // namespace vqx
