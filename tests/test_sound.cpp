// Sound effects: the RIFF reader, the player's channel rules on the simulated device and the
// failure paths. (The SDL_mixer devices have their own test program, tests/sdl/.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/resources.h"
#include "engine/riff.h"
#include "engine/sound.h"
#include "platform/headless.h"
#include "platform/headless_audio.h"
#include "tests/test_support.h"
#include "tools/writers/writers.h"

namespace vqx {
namespace {

using writers::PcmFormat;
using writers::PcmWave;
using writers::RiffFile;

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A 16-bit mono effect of 22,050 Hz lasting the given number of samples.
std::string Effect(size_t samples) { return PcmWave(22050, 16, 1, writers::ToneSamples(22050, 440, samples)); }

std::string Le32(uint32_t v) {
  std::string s;
  writers::Put32(s, 0, v);
  return s;
}

// ---------------------------------------------------------------------------------------
// The chunk reader

struct WaveCase {
  const char* name;
  std::string file;
  TWaveResult result;
  size_t samples;  // bytes of samples when the result is Ok
};

std::vector<WaveCase> WaveCases() {
  const std::string fmt = PcmFormat(22050, 16, 1);
  const std::string data(400, '\x10');
  std::vector<WaveCase> c;
  c.push_back({"plain", RiffFile("WAVE", {{"fmt ", fmt}, {"data", data}}), TWaveResult::Ok, 400});
  c.push_back({"empty file", "", TWaveResult::NotWave, 0});
  c.push_back({"short header", "RIFF\x04", TWaveResult::NotWave, 0});
  c.push_back({"not riff", std::string(64, 'x'), TWaveResult::NotWave, 0});
  c.push_back({"other form", RiffFile("AVI ", {{"fmt ", fmt}, {"data", data}}), TWaveResult::NotWave, 0});
  c.push_back({"junk chunk before the form",
               "JUNK" + Le32(3) + "abc" + std::string(1, '\0') + RiffFile("WAVE", {{"fmt ", fmt}, {"data", data}}),
               TWaveResult::Ok, 400});
  c.push_back({"no fmt", RiffFile("WAVE", {{"data", data}}), TWaveResult::NoFmt, 0});
  c.push_back({"fmt too short", RiffFile("WAVE", {{"fmt ", fmt.substr(0, 14)}, {"data", data}}), TWaveResult::BadFmt, 0});
  c.push_back({"fmt past the end", RiffFile("WAVE", {{"fmt ", fmt}}).substr(0, 12 + 8 + 10), TWaveResult::BadFmt, 0});
  c.push_back({"no data", RiffFile("WAVE", {{"fmt ", fmt}}), TWaveResult::NoData, 0});
  c.push_back({"data before fmt", RiffFile("WAVE", {{"data", data}, {"fmt ", fmt}}), TWaveResult::NoData, 0});
  c.push_back({"odd chunk padded", RiffFile("WAVE", {{"LIST", "abc"}, {"fmt ", fmt}, {"fact", "x"}, {"data", data}}),
               TWaveResult::Ok, 400});
  {
    // The same odd chunk without its pad byte: the next header is read one byte early.
    std::string f = "WAVE" + std::string("LIST") + Le32(3) + "abc" + "fmt " + Le32(16) + fmt + "data" + Le32(400) + data;
    c.push_back({"odd chunk unpadded", "RIFF" + Le32(static_cast<uint32_t>(f.size())) + f, TWaveResult::NoFmt, 0});
  }
  c.push_back({"odd 8-bit data", RiffFile("WAVE", {{"fmt ", PcmFormat(11025, 8, 1)}, {"data", "12345"}}),
               TWaveResult::Ok, 5});
  {
    std::string f = RiffFile("WAVE", {{"fmt ", fmt}, {"data", data}});
    c.push_back({"truncated data keeps whole blocks", f.substr(0, f.size() - 101), TWaveResult::Ok, 298});
    std::string huge = f;
    writers::Put32(huge, 4, 0xFFFFFFFFu);
    writers::Put32(huge, 12 + 8 + 16 + 4, 0xFFFFFFFFu);
    c.push_back({"sizes past the end", huge, TWaveResult::Ok, 400});
  }
  c.push_back({"zero-length data", RiffFile("WAVE", {{"fmt ", fmt}, {"data", ""}}), TWaveResult::Rejected, 0});
  c.push_back({"three bytes of data", RiffFile("WAVE", {{"fmt ", PcmFormat(11025, 8, 1)}, {"data", "123"}}),
               TWaveResult::Rejected, 0});
  c.push_back({"adpcm tag", RiffFile("WAVE", {{"fmt ", PcmFormat(22050, 16, 1, 2)}, {"data", data}}),
               TWaveResult::Rejected, 0});
  c.push_back({"float tag", RiffFile("WAVE", {{"fmt ", PcmFormat(22050, 32, 1, 3)}, {"data", data}}),
               TWaveResult::Rejected, 0});
  c.push_back({"24-bit", RiffFile("WAVE", {{"fmt ", PcmFormat(22050, 24, 1)}, {"data", data}}), TWaveResult::Rejected, 0});
  c.push_back({"no channels", RiffFile("WAVE", {{"fmt ", PcmFormat(22050, 16, 0)}, {"data", data}}),
               TWaveResult::Rejected, 0});
  c.push_back({"rate 0", RiffFile("WAVE", {{"fmt ", PcmFormat(0, 16, 1)}, {"data", data}}), TWaveResult::Rejected, 0});
  {
    std::string badRate = fmt;
    writers::Put32(badRate, 8, 1000);  // byte rate that does not match the block size
    c.push_back({"inconsistent byte rate", RiffFile("WAVE", {{"fmt ", badRate}, {"data", data}}),
                 TWaveResult::Rejected, 0});
  }
  return c;
}

TEST(RiffReader, ReadsWaveFilesStepByStep) {
  for (const WaveCase& c : WaveCases()) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> file = Bytes(c.file);
    const TWaveFile w = ReadWaveFile(file);
    EXPECT_EQ(static_cast<int>(w.Result), static_cast<int>(c.result));
    if (c.result == TWaveResult::Ok) {
      EXPECT_EQ(w.Samples.size(), c.samples);
      ASSERT_FALSE(w.Samples.empty());
      EXPECT_GE(w.Samples.data(), file.data());
      EXPECT_LE(w.Samples.data() + w.Samples.size(), file.data() + file.size());
    }
  }
}

TEST(RiffReader, DescentsStayInsideTheirParent) {
  // "data" inside a LIST chunk is not found from the WAVE level's fmt position onwards,
  // and a chunk is not found past the end of the chunk entered.
  const std::string inner = RiffFile("WAVE", {{"fmt ", PcmFormat(22050, 16, 1)}, {"LIST", "data\x04\0\0\0abcd"}});
  const std::vector<uint8_t> file = Bytes(inner + "data" + Le32(4) + "wxyz");
  TRiffReader r(file);
  TRiffChunk riff, chunk;
  ASSERT_TRUE(r.DescendRiff("WAVE", riff));
  ASSERT_TRUE(r.Descend("fmt ", chunk));
  r.Ascend();
  EXPECT_FALSE(r.Descend("data", chunk));
  EXPECT_EQ(static_cast<int>(ReadWaveFile(file).Result), static_cast<int>(TWaveResult::NoData));
}

// Random damage to valid files: the reader never reads outside the bytes and gives only
// samples made of whole blocks of an accepted format.
TEST(RiffReader, SurvivesDamagedFiles) {
  std::mt19937 rng(12345);
  const std::vector<std::string> seeds = {
      Effect(300), PcmWave(8000, 8, 2, writers::ToneSamples(8000, 300, 51)),
      RiffFile("WAVE", {{"LIST", "abc"}, {"fmt ", PcmFormat(44100, 16, 2) + "xx"}, {"data", std::string(40, 'd')}})};
  int ok = 0;
  for (int iter = 0; iter < 20000; ++iter) {
    std::string f = seeds[static_cast<size_t>(iter) % seeds.size()];
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      const uint32_t kind = static_cast<uint32_t>(rng() % 5);
      if (f.empty()) break;
      const size_t at = rng() % f.size();
      if (kind == 0) f[at] = static_cast<char>(rng());
      else if (kind == 1) f.resize(at);
      else if (kind == 2 && at + 4 <= f.size()) writers::Put32(f, at, static_cast<uint32_t>(rng()));
      else if (kind == 3) f.insert(at, std::string(1 + rng() % 7, static_cast<char>(rng())));
      else if (kind == 4 && f.size() >= 8) {
        // Aim at the size fields of the header chunks.
        const size_t field = std::vector<size_t>{4, 16, 40}[rng() % 3];
        if (field + 4 <= f.size()) writers::Put32(f, field, static_cast<uint32_t>(rng() % 100000));
      }
    }
    // A copy of exactly the file's size, so that any read past it is a read outside.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[f.size() + 1]);
    std::copy(f.begin(), f.end(), exact.get());
    std::span<const uint8_t> bytes(exact.get(), f.size());
    const TWaveFile w = ReadWaveFile(bytes);
    if (w.Result != TWaveResult::Ok) continue;
    ++ok;
    ASSERT_GE(w.Samples.data(), bytes.data());
    ASSERT_LE(w.Samples.data() + w.Samples.size(), bytes.data() + bytes.size());
    ASSERT_EQ(w.Format.FormatTag, 1);
    ASSERT_GT(w.Format.BlockAlign, 0);
    ASSERT_EQ(w.Samples.size() % w.Format.BlockAlign, 0u);
    ASSERT_GE(w.Samples.size(), 4u);
  }
  EXPECT_GT(ok, 100);  // the damage leaves enough readable files to check the samples
}

// ---------------------------------------------------------------------------------------
// The player on the simulated device

// The player with its own working folder holding the given effect files.
class SoundRig {
 public:
  explicit SoundRig(const std::vector<std::pair<std::string, std::string>>& files, bool noDevice = false) {
    for (const auto& [name, bytes] : files) dir.write(name, bytes);
    char cwd[4096];
    oldCwd_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
    if (chdir(dir.path().c_str()) != 0) throw std::runtime_error("cannot enter " + dir.path());
    if (noDevice) setenv("VQX_HEADLESS_NO_SOUND", "1", 1);
    host = std::make_unique<plat::HeadlessPlatform>(dir.path());
    unsetenv("VQX_HEADLESS_NO_SOUND");
  }
  ~SoundRig() {
    se.reset();
    host.reset();
    if (chdir(oldCwd_.c_str()) != 0) {
    }
  }
  TSE& Make(bool enabled) {
    se = std::make_unique<TSE>(enabled, *host->sound);
    return *se;
  }
  plat::HeadlessSound& device() { return dynamic_cast<plat::HeadlessSound&>(*host->sound); }
  void Advance(double seconds) { host->clock.now += seconds; }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& l : host->log.lines)
      if (l.find("\t" + prefix) != std::string::npos) ++n;
    return n;
  }

  test::TempDir dir;
  std::unique_ptr<plat::HeadlessPlatform> host;
  std::unique_ptr<TSE> se;

 private:
  std::string oldCwd_;
};

// athit 0.1 s, tyakuti 0.05 s, charge_loop 0.2 s; every other key of the list has no file.
std::vector<std::pair<std::string, std::string>> SomeEffects() {
  return {{"se/athit.wav", Effect(2205)}, {"se/tyakuti.wav", Effect(1102)}, {"se/charge_loop.wav", Effect(4410)}};
}

TEST(SoundPlayer, ChannelMinusOneTakesTheFirstIdleOfTwoToSeven) {
  SoundRig rig(SomeEffects());
  TSE& se = rig.Make(true);
  EXPECT_EQ(se.Play("charge_loop", kSeLoop, 0, kSeNoForce), 0);
  EXPECT_EQ(se.Play("charge_loop", kSeLoop, 1, kSeNoForce), 1);
  for (int ch = 2; ch <= 7; ++ch) EXPECT_EQ(se.Play("athit", kSeOnce, kSeAnyChannel, kSeNoForce), ch);
  const int plays = rig.Count("se play");
  // All of 2 to 7 busy: nothing plays, forced or not, and no key changes.
  EXPECT_EQ(se.Play("tyakuti", kSeOnce, kSeAnyChannel, kSeNoForce), -1);
  EXPECT_EQ(se.Play("tyakuti", kSeOnce, kSeAnyChannel, kSeForce), -1);
  EXPECT_EQ(rig.Count("se play"), plays);
  for (int ch = 2; ch <= 7; ++ch) EXPECT_EQ(se.FChannelKeys[static_cast<size_t>(ch)], "athit");
  // A stopped channel is the first idle one; ended effects free theirs.
  se.Stop(4);
  EXPECT_EQ(se.Play("tyakuti", kSeOnce, kSeAnyChannel, kSeNoForce), 4);
  rig.Advance(0.1);
  EXPECT_EQ(se.Play("tyakuti", kSeOnce, kSeAnyChannel, kSeNoForce), 2);
  EXPECT_TRUE(se.IsPlaying(0));  // the loops on 0 and 1 were never candidates
  EXPECT_TRUE(se.IsPlaying(1));
}

TEST(SoundPlayer, BusyChannelPlaysOnlyWhenForced) {
  SoundRig rig(SomeEffects());
  TSE& se = rig.Make(true);
  ASSERT_EQ(se.Play("charge_loop", kSeLoop, 0, kSeNoForce), 0);
  rig.Advance(5.0);
  EXPECT_TRUE(se.IsPlaying(0));  // a loop never ends by itself
  EXPECT_EQ(se.Play("athit", kSeOnce, 0, kSeNoForce), -1);
  EXPECT_EQ(se.FChannelKeys[0], "charge_loop");
  EXPECT_TRUE(se.IsPlaying(0));
  // Forced: the loop is cut and the one-shot runs its own length.
  EXPECT_EQ(se.Play("athit", kSeOnce, 0, kSeForce), 0);
  EXPECT_EQ(se.FChannelKeys[0], "athit");
  rig.Advance(0.09);
  EXPECT_TRUE(se.IsPlaying(0));
  rig.Advance(0.011);
  EXPECT_FALSE(se.IsPlaying(0));
  // Idle again: an unforced play starts.
  EXPECT_EQ(se.Play("tyakuti", kSeOnce, 0, kSeNoForce), 0);
  EXPECT_TRUE(se.IsPlaying(0));
  // A forced replay of the running effect starts it from the beginning.
  rig.Advance(0.04);
  EXPECT_EQ(se.Play("tyakuti", kSeOnce, 0, kSeForce), 0);
  rig.Advance(0.04);
  EXPECT_TRUE(se.IsPlaying(0));
}

TEST(SoundPlayer, MuteLastsUntilTheNextPlay) {
  SoundRig rig(SomeEffects());
  TSE& se = rig.Make(true);
  plat::HeadlessSound& dev = rig.device();
  ASSERT_EQ(se.Play("charge_loop", kSeLoop, 0, kSeNoForce), 0);
  se.Mute(0);
  EXPECT_TRUE(se.IsPlaying(0));  // muted, still playing
  EXPECT_FALSE(dev.audible(0));
  rig.Advance(1.0);
  EXPECT_FALSE(dev.audible(0));
  // The next play on the channel is heard at full volume.
  ASSERT_EQ(se.Play("athit", kSeOnce, 0, kSeForce), 0);
  EXPECT_TRUE(dev.audible(0));
  EXPECT_EQ(dev.volume(0), 0);
  // Unmute brings a muted effect back.
  se.Mute(0);
  EXPECT_FALSE(dev.audible(0));
  se.Unmute(0);
  EXPECT_TRUE(dev.audible(0));
  // A mute on an idle channel does not carry over to its next effect either.
  se.Mute(3);
  ASSERT_EQ(se.Play("athit", kSeOnce, 3, kSeNoForce), 3);
  EXPECT_TRUE(dev.audible(3));
}

TEST(SoundPlayer, ChannelKeysKeepTheCallersSpelling) {
  SoundRig rig(SomeEffects());
  TSE& se = rig.Make(true);
  EXPECT_EQ(se.Play("AtHit", kSeOnce, kSeAnyChannel, kSeNoForce), 2);
  EXPECT_EQ(se.Play("CHARGE_LOOP", kSeLoop, 6, kSeNoForce), 6);
  EXPECT_EQ(se.FChannelKeys[2], "AtHit");
  EXPECT_EQ(se.FChannelKeys[6], "CHARGE_LOOP");
  EXPECT_TRUE(se.IsPlaying(6));
  // A listed key whose file is missing takes its channel and its key, and sounds nothing.
  EXPECT_EQ(se.Play("buster", kSeOnce, 7, kSeNoForce), 7);
  EXPECT_EQ(se.FChannelKeys[7], "buster");
  EXPECT_FALSE(se.IsPlaying(7));
  se.Stop(6);
  EXPECT_EQ(se.FChannelKeys[6], "");
  EXPECT_FALSE(se.IsPlaying(6));
  EXPECT_EQ(se.FChannelKeys[2], "AtHit");
  se.Stop(-1);
  for (const std::string& k : se.FChannelKeys) EXPECT_EQ(k, "");
  EXPECT_FALSE(se.IsPlaying(2));
  EXPECT_FALSE(se.IsPlaying(-1));
}

TEST(SoundPlayer, LoadsTheListWithTheDuplicateAndSkipsBadFiles) {
  std::vector<std::pair<std::string, std::string>> files = SomeEffects();
  files.push_back({"se/buster.wav", "not a wave file at all"});
  files.push_back({"se/charge.wav", RiffFile("WAVE", {{"fmt ", PcmFormat(22050, 16, 1)}, {"data", ""}})});
  files.push_back({"se/block.wav", Effect(2205).substr(0, 30)});
  SoundRig rig(files);
  TSE& se = rig.Make(true);
  int opens = 0, tyakutiOpens = 0;
  for (const std::string& l : rig.host->log.lines) {
    if (l.find("\topen\tse\\") != std::string::npos) ++opens;
    if (l.find("\topen\tse\\tyakuti.wav") != std::string::npos) ++tyakutiOpens;
  }
  EXPECT_EQ(opens, 77);
  EXPECT_EQ(tyakutiOpens, 2);
  // Buffers for the three good files, "tyakuti" twice; the bad ones have none.
  EXPECT_EQ(rig.Count("se create"), 4);
  EXPECT_EQ(rig.device().buffersLive(), 4);
  EXPECT_EQ(se.Play("tyakuti", kSeOnce, kSeAnyChannel, kSeNoForce), 2);
  EXPECT_TRUE(se.IsPlaying(2));
  for (const char* bad : {"buster", "charge", "block"}) {
    SCOPED_TRACE(bad);
    const int ch = se.Play(bad, kSeOnce, kSeAnyChannel, kSeNoForce);
    EXPECT_EQ(ch, 3);
    EXPECT_FALSE(se.IsPlaying(ch));
  }
  // Freeing the player stops every channel and releases every buffer.
  se.Play("charge_loop", kSeLoop, 0, kSeNoForce);
  rig.se.reset();
  EXPECT_EQ(rig.device().buffersLive(), 0);
  for (int ch = 0; ch < 8; ++ch) EXPECT_FALSE(rig.device().busy(ch));
}

TEST(SoundPlayer, SwitchedOffReadsNothingAndLooksNothingUp) {
  SoundRig rig(SomeEffects());
  TSE& se = rig.Make(false);
  EXPECT_EQ(se.Play("no such key", kSeOnce, kSeAnyChannel, kSeNoForce), -1);
  EXPECT_EQ(se.Play("athit", kSeOnce, 0, kSeForce), -1);
  EXPECT_EQ(se.Play("athit", kSeOnce, 99, kSeForce), -1);
  se.Stop(-1);
  se.Stop(42);
  se.Mute(-7);
  se.Unmute(0);
  EXPECT_FALSE(se.IsPlaying(0));
  EXPECT_FALSE(se.IsPlaying(99));
  // Not a single file opened or device call made.
  EXPECT_TRUE(rig.host->log.lines.empty()) << rig.host->log.lines.front();
}

TEST(SoundPlayer, NoSoundDeviceRunsSilently) {
  SoundRig rig(SomeEffects(), /*noDevice=*/true);
  TSE& se = rig.Make(true);
  EXPECT_EQ(rig.Count("open"), 0);  // nothing is read
  EXPECT_EQ(se.Play("athit", kSeOnce, kSeAnyChannel, kSeNoForce), 2);
  EXPECT_FALSE(se.IsPlaying(2));
  EXPECT_EQ(se.FChannelKeys[2], "athit");
  EXPECT_EQ(se.Play("charge_loop", kSeLoop, 0, kSeNoForce), 0);
  EXPECT_FALSE(se.IsPlaying(0));
  EXPECT_EXIT(se.Play("nokey", kSeOnce, kSeAnyChannel, kSeNoForce), ::testing::ExitedWithCode(3),
              "ＳＥキー「nokey」が見つかりません");
}

TEST(SoundPlayerDeathTest, AbsentKeyEndsTheProgram) {
  SoundRig rig(SomeEffects());
  TSE& se = rig.Make(true);
  EXPECT_EXIT(se.Play("Athitt", kSeOnce, kSeAnyChannel, kSeNoForce), ::testing::ExitedWithCode(3),
              "FATAL\tＳＥキー「Athitt」が見つかりません");
}

TEST(SoundPlayerDeathTest, InvalidChannelEndsTheProgramWithItsMessage) {
  SoundRig rig(SomeEffects());
  TSE& se = rig.Make(true);
  struct Call {
    const char* name;
    int channel;
    void (*call)(TSE&, int);
  };
  const Call calls[] = {
      {"play 8", 8, [](TSE& s, int c) { s.Play("athit", 0, c, false); }},
      {"play -2", -2, [](TSE& s, int c) { s.Play("athit", 0, c, true); }},
      {"stop 8", 8, [](TSE& s, int c) { s.Stop(c); }},
      {"mute -1", -1, [](TSE& s, int c) { s.Mute(c); }},
      {"unmute 9", 9, [](TSE& s, int c) { s.Unmute(c); }},
      {"is playing 8", 8, [](TSE& s, int c) { s.IsPlaying(c); }},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.name);
    const std::string msg = "チャンネル番号" + std::to_string(c.channel) + "は無効です、0～7の範囲で指定してください";
    EXPECT_EXIT(c.call(se, c.channel), ::testing::ExitedWithCode(4), msg);
  }
  // Below -1, stopping and asking do nothing.
  se.Stop(-2);
  EXPECT_FALSE(se.IsPlaying(-2));
}

// A device whose buffer creation fails with a device error code.
class FailingSound : public plat::HeadlessSound {
 public:
  using HeadlessSound::HeadlessSound;
  int createBuffer(const plat::WaveFormat&, std::span<const uint8_t>, std::span<const uint8_t>) override {
    return static_cast<int>(0x88780064u);
  }
};

TEST(SoundPlayerDeathTest, FailingDeviceCallEndsTheProgramWithItsMessage) {
  SoundRig rig(SomeEffects());
  FailingSound failing(rig.host->clock, rig.host->log, true);
  EXPECT_EXIT(TSE(true, failing), ::testing::ExitedWithCode(4),
              "サウンドバッファの作成に失敗しました\\(Error Code\\(88780064\\)\\)");
}

// ---------------------------------------------------------------------------------------
// In the game

bool ContentHasSounds() {
  const std::string& dir = test::ContentDir();
  return access((dir + "/se").c_str(), F_OK) == 0 && access((dir + "/bgm").c_str(), F_OK) == 0;
}

TEST(SoundInGame, ResetKeyStopsEveryChannelAndTheTune) {
  if (!ContentHasSounds()) GTEST_SKIP() << "the placeholder content has no se/ and bgm/";
  test::GameRig rig("[Sound]\r\nBGM=1\r\nSE=1\r\n");
  TGame& g = rig.game();
  ASSERT_TRUE(g.FSE && g.FBGM);
  rig.Pass();
  EXPECT_EQ(g.FSE->Play("charge_loop", kSeLoop, 7, kSeNoForce), 7);
  g.FBGM->Play("kablo", kBgmLoop, kBgmNoAlt);
  EXPECT_TRUE(g.FSE->IsPlaying(7));
  EXPECT_TRUE(g.FBGM->IsPlaying());
  rig.Key(82, true);
  rig.Pass();
  rig.Key(82, false);
  EXPECT_FALSE(g.FSE->IsPlaying(7));
  EXPECT_EQ(g.FSE->FChannelKeys[7], "");
  EXPECT_FALSE(g.FBGM->IsPlaying());
}

TEST(SoundInGame, SwitchesOffLoadNoSoundOrTune) {
  if (!ContentHasSounds()) GTEST_SKIP() << "the placeholder content has no se/ and bgm/";
  test::GameRig rig("[Sound]\r\nBGM=0\r\nSE=0\r\n");
  for (const std::string& l : rig.host->log.lines) {
    EXPECT_EQ(l.find("\topen\tse\\"), std::string::npos) << l;
    EXPECT_EQ(l.find("\topen\tbgm\\"), std::string::npos) << l;
    EXPECT_EQ(l.find("\tse "), std::string::npos) << l;
    EXPECT_EQ(l.find("\tbgm "), std::string::npos) << l;
  }
  EXPECT_EQ(rig.game().FSE->Play("no such key", kSeOnce, kSeAnyChannel, kSeNoForce), -1);
  rig.game().FBGM->Play("no such key", kBgmOnce, kBgmNoAlt);
}

// Every effect of the placeholder set loads into a buffer and plays for its length.
TEST(SoundInGame, PlaceholderEffectsAllPlay) {
  if (!ContentHasSounds()) GTEST_SKIP() << "the placeholder content has no se/ and bgm/";
  test::GameRig rig("[Sound]\r\nBGM=0\r\nSE=1\r\n");
  TGame& g = rig.game();
  auto* dev = dynamic_cast<plat::HeadlessSound*>(rig.host->sound.get());
  ASSERT_NE(dev, nullptr);
  EXPECT_EQ(dev->buffersLive(), 77);
  for (const TResourceEntry& e : ResourceEntries(ResourceText("SE_LIST"))) {
    SCOPED_TRACE(e.Key);
    ASSERT_EQ(g.FSE->Play(e.Key, kSeOnce, 7, kSeForce), 7);
    EXPECT_TRUE(g.FSE->IsPlaying(7));
  }
}

}  // namespace
}  // namespace vqx
