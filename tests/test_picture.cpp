// The end of every tick: flash, fade, palette change, output palette and the 24-bit picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/game.h"
#include "engine/palette.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

using test::GameRig;

// Entry i has blue i, so an output colour tells which base entry it came from.
CPalette UniquePalette() {
  CPalette p;
  for (int i = 0; i < 256; ++i) {
    p.bgr[static_cast<size_t>(i) * 3] = static_cast<uint8_t>(i);
    p.bgr[static_cast<size_t>(i) * 3 + 1] = static_cast<uint8_t>(255 - i);
    p.bgr[static_cast<size_t>(i) * 3 + 2] = static_cast<uint8_t>(i ^ 0x5A);
  }
  return p;
}

// The base entry an output entry shows.
int Shown(const CPalette& out, int i) { return out.bgr[static_cast<size_t>(i) * 3]; }

// Rows darker for a fade level, as the game's fade table gives them (level 0 turns everything
// black; as the upper level it is four rows).
int RowsDarker(int level) {
  if (level >= 13) return 0;
  if (level >= 9) return 1;
  if (level >= 5) return 2;
  if (level >= 1) return 3;
  return 4;
}

// The real game with no scene running, the unique palette as base and the fade idle at full
// brightness: a pass's tick only polls the keys and builds the picture.
class PictureRig : public ::testing::Test {
 protected:
  void SetUp() override {
    rig = std::make_unique<GameRig>(config());
    TGame& g = game();
    g.FScene = kNoScene;
    g.FNextScene = kNoScene;
    *g.FBasePalette = UniquePalette();
    g.FFadeState = 2;
    g.FFadeLevel = 16;
    g.FUpperLevel = 16;
  }
  virtual std::string config() { return ""; }
  TGame& game() { return rig->game(); }
  // One pass that runs a tick, with the frame buffer cleared first as a scene would draw it.
  void Tick(uint8_t fill = 0) {
    std::fill(game().FFrameBuffer.begin(), game().FFrameBuffer.end(), fill);
    const uint32_t before = game().FTick;
    rig->Pass();
    ASSERT_EQ(game().FTick, before + 1);
  }
  std::unique_ptr<GameRig> rig;
};

TEST(FadePalette, LevelsAndUpperLevelGiveTheRowsOfTheFadeTable) {
  const CPalette base = UniquePalette();
  for (int level = 0; level <= 16; ++level)
    for (int upper : {0, 1, 4, 5, 8, 9, 12, 13, 16}) {
      CPalette out;
      FadePalette(base, out, level, upper);
      SCOPED_TRACE(::testing::Message() << "level " << level << " upper " << upper);
      for (int i = 0; i < 256; ++i) {
        int want;
        if (level == 0) {
          want = 15;
        } else if (i < 128) {
          want = i - 16 * RowsDarker(level);
          if (want < 0) want = 15;
        } else {
          want = i - 16 * (RowsDarker(level) + RowsDarker(upper));
          if (want < 128) want = 15;
        }
        ASSERT_EQ(Shown(out, i), want) << "entry " << i;
      }
    }
}

TEST(FadePalette, EdgesOfTheTable) {
  const CPalette base = UniquePalette();
  CPalette out;
  FadePalette(base, out, 12, 16);  // every entry 16 lower; 0-15 black
  EXPECT_EQ(Shown(out, 0), 15);
  EXPECT_EQ(Shown(out, 15), 15);
  EXPECT_EQ(Shown(out, 16), 0);
  EXPECT_EQ(Shown(out, 143), 15);  // 127: would borrow from the lower half
  EXPECT_EQ(Shown(out, 144), 128);
  FadePalette(base, out, 13, 16);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(Shown(out, i), i);
  FadePalette(base, out, 16, 0);  // upper level 0 with full level
  EXPECT_EQ(Shown(out, 127), 127);
  EXPECT_EQ(Shown(out, 128), 15);
  EXPECT_EQ(Shown(out, 191), 15);
  EXPECT_EQ(Shown(out, 192), 128);
  EXPECT_EQ(Shown(out, 255), 191);
  FadePalette(base, out, 200, 200);  // levels above 16 count as 16
  for (int i = 0; i < 256; ++i) ASSERT_EQ(Shown(out, i), i);
}

TEST_F(PictureRig, FadeInUsesLevelsOneToSixteenThenGoesIdle) {
  game().FadeIn();
  for (int t = 1; t <= 16; ++t) {
    Tick();
    SCOPED_TRACE(t);
    EXPECT_EQ(game().FFadeLevel, t);
    EXPECT_EQ(Shown(game().FPalette, 100), 100 - 16 * RowsDarker(t));
    EXPECT_EQ(game().FFadeState, t == 16 ? 2 : 0);
  }
  Tick();
  EXPECT_EQ(game().FFadeLevel, 16);
}

TEST_F(PictureRig, FadeOutEndsAllBlackAndIdle) {
  game().FadeOut();
  for (int t = 1; t <= 16; ++t) {
    Tick();
    EXPECT_EQ(game().FFadeLevel, 16 - t);
  }
  EXPECT_EQ(game().FFadeState, 2);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(Shown(game().FPalette, i), 15);
  Tick();
  EXPECT_EQ(game().FFadeLevel, 0);
}

// A level written outside the fade's direction stops the fade at its bound instead of
// wrapping the byte around.
TEST_F(PictureRig, FadeLevelStopsAtItsBoundsWhateverAWriterLeftInIt) {
  game().FadeOut();
  Tick();
  game().FFadeLevel = 0;  // as a restart writes it while the fade-out runs
  Tick();
  EXPECT_EQ(game().FFadeLevel, 0);
  EXPECT_EQ(game().FFadeState, 2);
  EXPECT_EQ(Shown(game().FPalette, 200), 15);

  game().FadeIn();
  Tick();
  game().FFadeLevel = 40;  // above full while fading in
  Tick();
  EXPECT_EQ(game().FFadeLevel, 40);
  EXPECT_EQ(game().FFadeState, 2);
  EXPECT_EQ(Shown(game().FPalette, 200), 200);
  game().FFadeLevel = 255;
  game().FFadeState = 0;
  Tick();
  EXPECT_EQ(game().FFadeLevel, 255);
  EXPECT_EQ(game().FFadeState, 2);
}

TEST_F(PictureRig, FlashCoversThePictureOnTheFirstTwoTicksOfEveryFour) {
  struct Case { int frames; std::vector<int> ticks; };
  const Case cases[] = {
      {30, {1, 2, 5, 6, 9, 10, 13, 14, 17, 18, 21, 22, 25, 26, 29, 30}},
      {3, {2, 3}},
      {1, {1}},
      {0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    game().Flash(c.frames);
    std::vector<int> flashed;
    for (int t = 1; t <= c.frames + 4; ++t) {
      Tick(7);
      const auto& fb = game().FFrameBuffer;
      const bool all48 = std::all_of(fb.begin(), fb.end(), [](uint8_t v) { return v == 48; });
      const bool none = std::all_of(fb.begin(), fb.end(), [](uint8_t v) { return v == 7; });
      ASSERT_TRUE(all48 || none) << "tick " << t;
      if (all48) flashed.push_back(t);
    }
    EXPECT_EQ(flashed, c.ticks);
    EXPECT_EQ(game().FFlash, 0);
  }
}

// The flash fills the frame buffer before the fade step and the palette are made, and the
// picture is expanded last: a flash during a fade-out shows colour 48 of that tick's level.
TEST_F(PictureRig, FlashFadeAndExpansionComeInThatOrder) {
  game().FadeOut();
  game().FFadeLevel = 13;
  game().Flash(2);
  Tick(7);  // level 12: one row darker; flash value 1 fills
  EXPECT_EQ(game().FFadeLevel, 12);
  EXPECT_EQ(game().FRGBBuffer[0], 48 - 16);
  EXPECT_EQ(game().FRGBBuffer[game().FRGBBuffer.size() - 3], 48 - 16);
}

TPaletteChange FourStepRecord(int frames) {
  TPaletteChange rec;
  rec.Frames = frames;
  rec.Length = 4;
  rec.Lists[16] = {16, 32, 48, 64};
  rec.Lists[200] = {200, 210, 220, 230};
  rec.Lists[130] = {130, 20, 20, 20};  // an upper slot replaced by a lower colour
  return rec;
}

std::vector<int> Runs(std::initializer_list<std::pair<int, int>> runs) {
  std::vector<int> v;
  for (auto [value, count] : runs) v.insert(v.end(), static_cast<size_t>(count), value);
  return v;
}

class PaletteChangeRig : public PictureRig {
 protected:
  // A record set as StartPaletteChange leaves it, without the palette-change list.
  void Start(const TPaletteChange& rec) {
    game().FPCKey = "test";
    game().FPCData = rec;
    game().PaletteChangeForward();
  }
  // What slot 16 shows on each tick of the running palette change.
  std::vector<int> RunChange(int ticks) {
    std::vector<int> shown;
    for (int i = 0; i < ticks; ++i) {
      rig->Pass();
      shown.push_back(Shown(game().FPalette, 16));
    }
    return shown;
  }
};

TEST_F(PaletteChangeRig, SixtyFramesOfFourStepsRunForwardAndBackward) {
  Start(FourStepRecord(60));
  EXPECT_EQ(RunChange(62), Runs({{16, 15}, {32, 15}, {48, 15}, {64, 17}}));
  EXPECT_EQ(game().FPCState, 2);
  EXPECT_EQ(game().FPCStep, 60);  // a finished change stays at its last step
  game().PaletteChangeBackward();
  EXPECT_EQ(game().FPCStep, 60);
  EXPECT_EQ(RunChange(62), Runs({{64, 14}, {48, 15}, {32, 15}, {16, 18}}));
  EXPECT_EQ(game().FPCState, 2);
  EXPECT_EQ(game().FPCStep, 0);
}

TEST_F(PaletteChangeRig, TheFadeWorksOnTopOfTheReplacement) {
  Start(FourStepRecord(60));
  rig->Passes(20);  // step 20: index 1
  game().FFadeLevel = 12;
  game().FUpperLevel = 12;
  rig->Pass();
  const CPalette& out = game().FPalette;
  EXPECT_EQ(Shown(out, 16), 32 - 16);
  EXPECT_EQ(Shown(out, 200), 210 - 32);  // both levels darken the upper half
  EXPECT_EQ(Shown(out, 130), 15);        // never a colour from below 128
  EXPECT_EQ(Shown(out, 17), 1);          // a slot without a list keeps its own colour
  game().FFadeLevel = 0;
  rig->Pass();
  EXPECT_EQ(Shown(game().FPalette, 16), 15);
}

TEST_F(PaletteChangeRig, StopReturnsToThePlainFadeAtOnce) {
  Start(FourStepRecord(60));
  rig->Passes(61);
  EXPECT_EQ(Shown(game().FPalette, 16), 64);
  game().StopPaletteChange();
  EXPECT_TRUE(game().FPCKey.empty());
  EXPECT_EQ(game().FPCState, 2);
  EXPECT_EQ(game().FPCStep, 0);
  rig->Pass();
  EXPECT_EQ(Shown(game().FPalette, 16), 16);
}

TEST_F(PaletteChangeRig, HeldStateIsSteppedOnlyByItsOwner) {
  Start(FourStepRecord(60));
  game().FPCState = 3;
  game().FPCStep = 40;
  rig->Passes(3);
  EXPECT_EQ(game().FPCStep, 40);
  EXPECT_EQ(Shown(game().FPalette, 16), 48);
}

// Records whose step length Frames div Length would be 0: each step lasts one tick; a record
// without steps is the plain fade; a record without frames shows its last step.
TEST_F(PaletteChangeRig, ShortAndEmptyRecordsStepSafely) {
  Start(FourStepRecord(6));  // the six frames a stage hook writes
  EXPECT_EQ(RunChange(8), (std::vector<int>{16, 32, 48, 64, 64, 64, 64, 64}));
  Start(FourStepRecord(2));
  EXPECT_EQ(RunChange(3), (std::vector<int>{16, 32, 32}));

  TPaletteChange none;
  none.Frames = 60;  // no slot lines: no steps
  Start(none);
  EXPECT_EQ(RunChange(2), (std::vector<int>{16, 16}));
  game().FFadeLevel = 9;
  rig->Pass();
  EXPECT_EQ(Shown(game().FPalette, 16), 0);

  TPaletteChange noFrames = FourStepRecord(0);
  game().FFadeLevel = 16;
  Start(noFrames);
  EXPECT_EQ(RunChange(2), (std::vector<int>{64, 64}));
}

TEST_F(PaletteChangeRig, StartTakesACopyOfTheListsRecord) {
  game().StartPaletteChange("fade");
  const TPaletteChange& listed = game().FPCList->Find("fade");
  EXPECT_EQ(game().FPCKey, "fade");
  EXPECT_EQ(game().FPCState, 0);
  EXPECT_EQ(game().FPCStep, 0);
  EXPECT_EQ(game().FPCData.Frames, listed.Frames);
  EXPECT_EQ(game().FPCData.Length, listed.Length);
  EXPECT_NE(&game().FPCData, &listed);
  EXPECT_EXIT(game().StartPaletteChange("Fade"), ::testing::ExitedWithCode(3), "Fade");
}

TEST(PaletteChangeIndex, StepIndexesTruncateAndClamp) {
  const TPaletteChange rec = FourStepRecord(60);
  struct Case { int step, index; };
  for (Case c : {Case{-20, 0}, Case{0, 0}, Case{1, 0}, Case{15, 0}, Case{16, 1}, Case{45, 2}, Case{46, 3},
                 Case{60, 3}, Case{500, 3}}) {
    EXPECT_EQ(PaletteChangeIndex(c.step, rec), c.index) << c.step;
  }
  TPaletteChange shortList = rec;
  shortList.Lists[16] = {16, 32};  // a list shorter than the steps keeps its last value
  CPalette out;
  ChangePalette(UniquePalette(), out, 60, shortList, 16, 16);
  EXPECT_EQ(Shown(out, 16), 32);
}

class ScaledPictureRig : public PictureRig, public ::testing::WithParamInterface<int> {
 protected:
  std::string config() override { return "[Window]\nSize=" + std::to_string(GetParam()) + "\n"; }
};

TEST_P(ScaledPictureRig, EachPixelBecomesAnSBySBlockInBottomUpRows) {
  const int s = GetParam();
  auto& fb = game().FFrameBuffer;
  rig->Pass();
  for (int y = 0; y < 224; ++y)
    for (int x = 0; x < 256; ++x) fb[static_cast<size_t>(y * 256 + x)] = static_cast<uint8_t>(x * 7 + y * 13);
  game().UpdatePicture();
  const auto& rgb = game().FRGBBuffer;
  const size_t stride = static_cast<size_t>(768 * s);
  ASSERT_EQ(stride % 4, 0u);
  ASSERT_EQ(rgb.size(), stride * static_cast<size_t>(224 * s));
  for (int y = 0; y < 224; ++y)
    for (int x = 0; x < 256; ++x) {
      const uint8_t index = fb[static_cast<size_t>(y * 256 + x)];
      for (int ky = 0; ky < s; ++ky)
        for (int kx = 0; kx < s; ++kx) {
          const size_t row = static_cast<size_t>((223 - y) * s + ky);
          const uint8_t* px = &rgb[row * stride + static_cast<size_t>((x * s + kx) * 3)];
          ASSERT_EQ(std::memcmp(px, &game().FPalette.bgr[index * 3u], 3), 0) << x << "," << y;
        }
    }
  // The picture the window shows is that buffer, stored the same way.
  rig->Pass();
  EXPECT_EQ(rig->host->video.window, game().FRGBBuffer);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledPictureRig, ::testing::Values(1, 2, 3));

// Both expansion codes (the fastest this processor has and the portable one) against the
// definition, on random indexes and a random palette: every byte of the picture, so that a
// store running past its block or its row shows. Scales outside 1-3 are clamped; a short
// frame buffer leaves the picture as it was, at its size.
TEST(ExpandPicture, BothCodesGiveEveryPixelsBlockAtEveryScale) {
  std::mt19937 rng(21);
  CPalette palette;
  for (uint8_t& b : palette.bgr) b = static_cast<uint8_t>(rng());
  std::vector<uint8_t> frame(256 * 224);
  for (uint8_t& i : frame) i = static_cast<uint8_t>(rng());
  frame[0] = 255;  // both ends of a row and of the picture, at the top entry
  frame[255] = 255;
  frame[223 * 256 + 255] = 255;
  for (int scale : {1, 2, 3, 0, 4}) {
    const int s = std::clamp(scale, 1, 3);
    const size_t stride = 768u * static_cast<size_t>(s);
    std::vector<uint8_t> want(stride * 224u * static_cast<size_t>(s));
    const size_t n = static_cast<size_t>(s);
    for (size_t y = 0; y < 224; ++y)
      for (size_t x = 0; x < 256; ++x)
        for (size_t ky = 0; ky < n; ++ky)
          for (size_t kx = 0; kx < n; ++kx)
            std::memcpy(&want[((223 - y) * n + ky) * stride + (x * n + kx) * 3], &palette.bgr[frame[y * 256 + x] * 3u], 3);
    for (ExpandCode code : {ExpandCode::Fastest, ExpandCode::Portable}) {
      SCOPED_TRACE(::testing::Message() << "scale " << scale << (code == ExpandCode::Portable ? " portable" : ""));
      std::vector<uint8_t> rgb;
      ExpandPicture(frame, palette, scale, rgb, code);
      ASSERT_EQ(rgb.size(), want.size());
      for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(rgb[i], want[i]) << "byte " << i;
      const std::vector<uint8_t> before = rgb;
      ExpandPicture(std::vector<uint8_t>(100, 7), palette, scale, rgb, code);
      EXPECT_EQ(rgb, before);
    }
  }
}

TEST_F(PictureRig, PictureIsExpandedOnlyOnPassesThatRunATick) {
  rig->Pass();
  const std::vector<uint8_t> before = game().FRGBBuffer;
  std::fill(game().FFrameBuffer.begin(), game().FFrameBuffer.end(), 99);
  game().SkipTicks(2);
  rig->Passes(2);
  EXPECT_EQ(game().FRGBBuffer, before);
  rig->host->video.active = false;
  rig->Pass();
  EXPECT_EQ(game().FRGBBuffer, before);
  rig->host->video.active = true;
  rig->Pass();
  EXPECT_EQ(game().FRGBBuffer[0], 99);
}

TEST_F(PictureRig, ShakeLeavesTheUncoveredStripAsTheWindowShowedIt) {
  rig->Pass();
  auto& rgb = game().FRGBBuffer;
  std::fill(rgb.begin(), rgb.end(), 0x11);
  game().SkipTicks(10);  // no tick rebuilds the picture
  rig->Pass();
  std::fill(rgb.begin(), rgb.end(), 0x22);
  game().StartShake(1, 2, 0);  // count 1: shifted down by 2
  rig->Pass();
  const auto& win = rig->host->video.window;
  const size_t stride = 768;
  // Bottom-up rows: the top two rows of the window are the last two stored.
  for (size_t row = 0; row < 224; ++row) {
    const uint8_t want = row >= 222 ? 0x11 : 0x22;
    ASSERT_EQ(win[row * stride], want) << row;
    ASSERT_EQ(win[row * stride + stride - 1], want) << row;
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                               static_cast<uint8_t>(b[at + 2]) << 16) |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

// A --window dump shows the --frame dump of the same pass (indexes and output palette),
// each pixel as an s x s block.
void ExpectWindowShowsFrame(const std::string& f, const std::string& w, size_t s) {
  ASSERT_EQ(f.size(), 1078u + 256 * 224);
  ASSERT_EQ(w.size(), 54u + 768 * 224 * s * s);
  for (size_t row = 0; row < 224 * s; ++row)
    for (size_t x = 0; x < 256 * s; ++x) {
      const size_t index = static_cast<uint8_t>(f[1078 + row / s * 256 + x / s]);
      ASSERT_EQ(w.substr(54 + row * 768 * s + x * 3, 3), f.substr(54 + index * 4, 3)) << x << "," << row;
    }
}

// The driver's --frame dump (indexes and output palette) and --window dump (24-bit) of the
// same pass agree pixel for pixel.
TEST(DriverDumps, FrameAndWindowPicturesOfAPass) {
  test::TempDir out;
  test::RunResult r = test::RunDriver("--dir " + test::ShellQuote(test::ContentDir()) + " --passes 20 --frame 19=" +
                                      test::ShellQuote(out.file("f.bmp")) + " --window 19=" +
                                      test::ShellQuote(out.file("w.bmp")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string f = ReadFile(out.file("f.bmp")), w = ReadFile(out.file("w.bmp"));
  ASSERT_EQ(f.size(), 1078u + 256 * 224);
  ASSERT_GE(w.size(), 54u);
  EXPECT_EQ(f.substr(0, 2), "BM");
  EXPECT_EQ(U32(f, 18), 256u);
  EXPECT_EQ(U32(f, 22), 224u);
  EXPECT_EQ(U32(f, 28) & 0xFFFF, 8u);
  EXPECT_EQ(w.substr(0, 2), "BM");
  EXPECT_EQ(U32(w, 10), 54u);
  EXPECT_EQ(U32(w, 18), 256u);
  EXPECT_EQ(U32(w, 22), 224u);
  EXPECT_EQ(U32(w, 28) & 0xFFFF, 24u);
  ASSERT_EQ(w.size(), 54u + 768 * 224);
  ExpectWindowShowsFrame(f, w, 1);
}

// The driver keeps the window's picture only up to its last window dump; every dump before
// it is still the picture of its own pass (here at scale 3, during the first scene's fade-in).
TEST(DriverDumps, WindowPicturesOfSeveralPassesAtScaleThree) {
  test::TempDir dir;
  std::filesystem::copy(test::ContentDir(), dir.path(), std::filesystem::copy_options::recursive);
  dir.write("config.ini", "[Window]\nSize=3\n");
  std::string args = "--dir " + test::ShellQuote(dir.path()) + " --passes 30";
  const int passes[] = {4, 8, 12};  // each the first of a brighter fade step
  for (int p : passes)
    args += " --frame " + std::to_string(p) + "=" + test::ShellQuote(dir.file("f" + std::to_string(p) + ".bmp")) +
            " --window " + std::to_string(p) + "=" + test::ShellQuote(dir.file("w" + std::to_string(p) + ".bmp"));
  test::RunResult r = test::RunDriver(args);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string previous;
  for (int p : passes) {
    SCOPED_TRACE(p);
    const std::string f = ReadFile(dir.file("f" + std::to_string(p) + ".bmp"));
    const std::string w = ReadFile(dir.file("w" + std::to_string(p) + ".bmp"));
    EXPECT_NE(w, previous);
    ExpectWindowShowsFrame(f, w, 3);
    previous = w;
  }
}

}  // namespace
}  // namespace vqx
