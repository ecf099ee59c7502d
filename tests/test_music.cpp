// Music: the player's rules on the simulated device, the tune-format check, and the tunes
// of the placeholder set in the running game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/resources.h"
#include "platform/audio_formats.h"
#include "platform/headless.h"
#include "platform/headless_audio.h"
#include "tests/test_support.h"
#include "tools/writers/writers.h"

namespace vqx {
namespace {

using namespace std::string_literals;

// The player with its own working folder holding a tune for every key of the list: each
// 1 s long, "duskel_intro" 2 s, and "title" bytes that no decoder reads.
class MusicRig {
 public:
  // The constructor writes the tunes, enters the folder and only then makes the platform; the
  // paths in the list are relative, so the player finds the files only from inside it. A key given
  // as `skip` stays in the list but gets no file.
  explicit MusicRig(const std::string& skip = "") {
    for (const TResourceEntry& e : ResourceEntries(ResourceText("BGM_LIST"))) {
      if (e.Key == skip) continue;
      std::string path = e.Path;
      // The list writes its paths with backslashes; on disk they need forward slashes to land in
      // subfolders.
      for (char& c : path)
        if (c == '\\') c = '/';
      if (e.Key == "title")
        dir.write(path, "PTTUNE--not a format any decoder reads");
      else
        dir.write(path, writers::TuneFile(200 + 10.0 * static_cast<double>(e.Key.size()),
                                          e.Key == "duskel_intro" ? 2.0 : 1.0));
    }
    char cwd[4096];
    oldCwd_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
    if (chdir(dir.path().c_str()) != 0) throw std::runtime_error("cannot enter " + dir.path());
    host = std::make_unique<plat::HeadlessPlatform>(dir.path());
  }
  // The player goes before the platform because it works on a reference to the platform's music
  // device, and the old working folder is restored before `dir` itself is destroyed.
  ~MusicRig() {
    bgm.reset();
    host.reset();
    // A failed return is passed over, since a throw out of a destructor would end the program.
    if (chdir(oldCwd_.c_str()) != 0) {
    }
  }
  TBGM& Make(bool enabled) {
    bgm = std::make_unique<TBGM>(enabled, *host->music);
    return *bgm;
  }
  // The cast to a reference throws std::bad_cast should the platform's music not be the simulated
  // device.
  plat::HeadlessMusic& device() { return dynamic_cast<plat::HeadlessMusic&>(*host->music); }
  // Simulated time moves only by this call, so thirty seconds of a tune cost the test no waiting.
  void Advance(double seconds) { host->clock.now += seconds; }
  // Drops the field before the first tab and keeps the lines whose rest begins with `prefix`:
  // "0\tbgm release" gives "bgm release". In a line without a tab, npos + 1 wraps to 0 and the
  // whole line is compared.
  std::vector<std::string> Events(const std::string& prefix) const {
    std::vector<std::string> r;
    for (const std::string& l : host->log.lines) {
      const size_t tab = l.find('\t');
      if (l.compare(tab + 1, prefix.size(), prefix) == 0) r.push_back(l.substr(tab + 1));
    }
    return r;
  }

  // Declared first so that it is destroyed last, after the player and platform that use the
  // folder.
  test::TempDir dir;
  std::unique_ptr<plat::HeadlessPlatform> host;
  std::unique_ptr<TBGM> bgm;

 private:
  std::string oldCwd_;
};

// With the alternative asked for, "duskel" turns into "duskel_a", while "DUSKEL" still finds its
// tune but gets the plain "duskel"; "start" stays as it is.
TEST(MusicPlayer, AlternativeTuneRuleIsCaseSensitiveAndTheLookupIsNot) {
  MusicRig rig;
  TBGM& bgm = rig.Make(true);
  struct Case {
    const char* key;
    bool alt;
    const char* plays;
  };
  const Case cases[] = {
      {"duskel", true, "duskel_a"}, {"duskel", false, "duskel"},     {"DUSKEL", true, "duskel"},
      {"Duskel", true, "duskel"},   {"duskel_a", false, "duskel_a"}, {"KABLO", false, "kablo"},
      {"start", true, "start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    bgm.Play(c.key, true, c.alt);
    EXPECT_EQ(rig.device().tune(), c.plays);
    EXPECT_TRUE(bgm.IsPlaying());
  }
}

TEST(MusicPlayer, TunesEndFadeAndRestart) {
  MusicRig rig;
  TBGM& bgm = rig.Make(true);
  // Once: streams for the length in its header.
  bgm.Play("duskel_intro", kBgmOnce, kBgmNoAlt);
  // 1.9 s lies inside the 2 s tune, and 0.2 s more makes 2.1 s, past its end.
  rig.Advance(1.9);
  EXPECT_TRUE(bgm.IsPlaying());
  rig.Advance(0.2);
  EXPECT_FALSE(bgm.IsPlaying());
  // Looping: never ends by itself, stops at once.
  bgm.Play("kablo", kBgmLoop, kBgmNoAlt);
  rig.Advance(30.0);
  EXPECT_TRUE(bgm.IsPlaying());
  bgm.Stop();
  EXPECT_FALSE(bgm.IsPlaying());
  // A fade ends after its time.
  bgm.Play("kablo", kBgmLoop, kBgmNoAlt);
  // The time is in milliseconds: at 0.45 s the fade still runs, at 0.55 s it is over.
  bgm.FadeOut(500);
  rig.Advance(0.45);
  EXPECT_TRUE(bgm.IsPlaying());
  rig.Advance(0.1);
  EXPECT_FALSE(bgm.IsPlaying());
  // Playing the running tune again starts it from its beginning.
  bgm.Play("victory", kBgmOnce, kBgmNoAlt);
  rig.Advance(0.8);
  bgm.Play("victory", kBgmOnce, kBgmNoAlt);
  // 1.6 s after the first start the 1 s tune would be over; it still plays because the second
  // start is only 0.8 s old. Another 0.3 s makes 1.1 s and ends it.
  rig.Advance(0.8);
  EXPECT_TRUE(bgm.IsPlaying());
  rig.Advance(0.3);
  EXPECT_FALSE(bgm.IsPlaying());
  // A tune no decoder reads plays nothing.
  bgm.Play("title", kBgmLoop, kBgmNoAlt);
  EXPECT_FALSE(bgm.IsPlaying());
}

TEST(MusicPlayer, DrivesTheDeviceInTheLibrarysOrder) {
  MusicRig rig;
  {
    TBGM& bgm = rig.Make(true);
    EXPECT_EQ(rig.Events("open\tbgm\\").size(), 33u);
    EXPECT_EQ(rig.Events("bgm").size(), 1u);  // readied once, after every tune is read
    // Cleared so that the list compared below begins with the calls made by Play.
    rig.host->log.lines.clear();
    bgm.Play("Select", kBgmLoop, kBgmNoAlt);
    bgm.FadeOut(100);
    // Destroying the player logs the last stop and the release. The reference `bgm` dangles from
    // here on, hence the inner block; the log belongs to the platform and stays readable.
    rig.bgm.reset();
  }
  const std::vector<std::string> calls = rig.Events("bgm");
  const std::vector<std::string> expected = {
      "bgm stop\t", "bgm read\tselect\t", "bgm loop\t1", "bgm start\tselect", "bgm fadeout\tselect\t100",
      "bgm stop\tselect", "bgm release"};
  ASSERT_EQ(calls.size(), expected.size());
  // rfind from position 0 tests for a beginning, so the expected entries may leave out a line's
  // trailing fields.
  for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].rfind(expected[i], 0), 0u) << calls[i];
}

TEST(MusicPlayer, SwitchedOffReadsNothingAndIgnoresEveryKey) {
  MusicRig rig;
  TBGM& bgm = rig.Make(false);
  // With music on, an unknown key ends the program, as the death test below shows; here it must
  // pass unnoticed.
  bgm.Play("no such tune", kBgmLoop, kBgmAlt);
  bgm.FadeOut(100);
  bgm.Stop();
  EXPECT_FALSE(bgm.IsPlaying());
  rig.bgm.reset();
  // The streamed front() is evaluated only when the check fails, so it is not called on an empty
  // log.
  EXPECT_TRUE(rig.host->log.lines.empty()) << rig.host->log.lines.front();
}

// EXPECT_EXIT runs its statement in a child process, so the exit leaves the test itself running.
// An absent key is found out at Play, a missing file already when the player is made.
TEST(MusicPlayerDeathTest, AbsentKeyAndMissingFileEndTheProgram) {
  {
    MusicRig rig;
    TBGM& bgm = rig.Make(true);
    EXPECT_EXIT(bgm.Play("kabloo", kBgmOnce, kBgmNoAlt), ::testing::ExitedWithCode(3),
                "FATAL\tＢＧＭキー「kabloo」が見つかりません");
  }
  {
    MusicRig rig("weapon");
    // The pattern is a regular expression: the dot after "bgm" matches the path's backslash, and
    // the escaped one a real dot.
    EXPECT_EXIT(rig.Make(true), ::testing::ExitedWithCode(3), "FATAL\tCannot open file \"bgm.weapon\\.pttune\"");
  }
}

TEST(TuneFormats, OnlyKnownSignaturesPlay) {
  auto detect = [](const std::string& bytes) {
    return plat::DetectTuneFormat(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  };
  // 1084 bytes is the shortest buffer that holds the four-byte tag at 1080; likewise 48 bytes for
  // the one at 44.
  std::string mod(1084, '\0');
  mod.replace(1080, 4, "M.K.");
  std::string mod8 = mod;
  mod8.replace(1080, 4, "8CHN");
  std::string s3m(48, '\0');
  s3m.replace(44, 4, "SCRM");
  // "OpusHead" lands at byte 28, behind a 27-byte Ogg page header and one segment entry; it tells
  // Opus from plain Ogg.
  std::string opus = "OggS" + std::string(24, '\0') + "OpusHead";
  struct Case {
    std::string bytes;
    plat::TuneFormat format;
  };
  // The s suffix keeps the zero bytes inside a literal, which would otherwise end at the first
  // one. Among the refused cases are a RIFF file that is not WAVE and a buffer long enough for the
  // module tag but without it.
  const Case cases[] = {
      {writers::TuneFile(440, 0.01), plat::TuneFormat::Wav},
      {"FORM\0\0\0\0AIFF"s, plat::TuneFormat::Aiff},
      {"OggS\0\x02"s, plat::TuneFormat::Ogg},
      {opus, plat::TuneFormat::Opus},
      {"fLaC\0\0\0\x22"s, plat::TuneFormat::Flac},
      {"ID3\x04", plat::TuneFormat::Mp3},
      {"\xFF\xFB\x90\x64", plat::TuneFormat::Mp3},
      {"MThd\0\0\0\x06"s, plat::TuneFormat::Midi},
      {"Extended Module: tune", plat::TuneFormat::Xm},
      {"IMPMtune", plat::TuneFormat::It},
      {s3m, plat::TuneFormat::S3m},
      {mod, plat::TuneFormat::Mod},
      {mod8, plat::TuneFormat::Mod},
      {"", plat::TuneFormat::None},
      {"PTTUNE", plat::TuneFormat::None},
      {"RIFF\0\0\0\0AVI "s, plat::TuneFormat::None},
      {std::string(1084, 'x'), plat::TuneFormat::None},
      {"\xFF\xFF\xFF\xFF", plat::TuneFormat::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes.substr(0, 12)));
    EXPECT_EQ(static_cast<int>(detect(c.bytes)), static_cast<int>(c.format));
  }
}

// The placeholder tunes in the running game: every key plays, "duskel_intro" ends by
// itself, and the game's creation reads them only with music on.
TEST(MusicInGame, PlaceholderTunesPlay) {
  const std::string& content = test::ContentDir();
  if (access((content + "/bgm").c_str(), F_OK) != 0) GTEST_SKIP() << "the placeholder content has no bgm/";
  test::GameRig rig("[Sound]\r\nBGM=1\r\nSE=0\r\n");
  TGame& g = rig.game();
  for (const TResourceEntry& e : ResourceEntries(ResourceText("BGM_LIST"))) {
    SCOPED_TRACE(e.Key);
    g.FBGM->Play(e.Key, kBgmOnce, kBgmNoAlt);
    EXPECT_TRUE(g.FBGM->IsPlaying());
  }
  // The clock alone moves on here, so that no scene changes the tune meanwhile.
  g.FBGM->Play("duskel_intro", kBgmOnce, kBgmNoAlt);
  int ticks = 0;
  // The bound of 3600 ticks, one simulated minute, keeps a tune that does not end from hanging the
  // test; the check below then fails.
  while (g.FBGM->IsPlaying() && ticks < 60 * 60) {
    rig.host->clock.now += 1.0 / 60;
    ++ticks;
  }
  EXPECT_GT(ticks, 0);
  EXPECT_LT(ticks, 60 * 60);
  g.FBGM->Play("duskel", kBgmLoop, kBgmAlt);
  rig.host->clock.now += 60.0;
  EXPECT_TRUE(g.FBGM->IsPlaying());
}

}  // namespace
}  // namespace vqx
