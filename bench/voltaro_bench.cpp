// voltaro-bench: what the game costs a frame, on the placeholder content (Google Benchmark).
//
//   StagePass/SECTION/SCALE    one pass of the frame loop in stage play (tick, output palette,
//                              expansion and the headless window copy), keys scripted
//   ExpandVsMemcpy/SCALE       the palette and expansion step, timed pass by pass against a
//                              memcpy of the same number of output bytes (ratio = median
//                              expansion / median memcpy); /portable is the code that runs
//                              on processors without AVX-512 byte permutes
//   WindowCopy/FORMAT/SCALE    the SDL platform's window copy into a surface of that format;
//                              MapRGBPerPixel is the same copy through one SDL_MapRGB call a pixel
//   StartupToFirstFrame        the game object created from the placeholder content and its
//                              first pass presented (headless, scale 3)
//
// It measures and prints; it asserts nothing about the figures. After Google Benchmark's table
// a summary gives the figures as ratios of this run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compose/compose.h"
#include "engine/game.h"
#include "engine/mainwindow.h"
#include "engine/palette.h"
#include "platform/headless.h"
#include "platform/sdl_window_copy.h"
#include "stage/hero.h"
#include "tests/test_support.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMicroseconds = 1e6 / 60.0;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Figures for the summary, by name; the last run of a benchmark leaves its own.
std::map<std::string, double>& Figures() {
  static std::map<std::string, double> figures;
  return figures;
}

std::string ConfigFor(int scale) { return "[Window]\nSize=" + std::to_string(scale) + "\n"; }

// Stage play entered the way the stage select enters it, past its fade-in.
struct Stage {
  const char* key;
  int section;
  const char* name;
};
constexpr Stage kStages[] = {
    {"morbek4", 0, "testroom"},  // every item and the item robot: the most objects
    {"hoppo", 2, "flyers"},      // the propeller robot, the wave flyer and the flying turret
    {"hoppo", 3, "walkers"},     // the helmet, the frog and the step walker
};

void EnterStage(vqx::test::GameRig& rig, const Stage& stage) {
  vqx::TGame& g = rig.game();
  g.FStageKey = stage.key;
  g.FStartScene = stage.section;
  g.FAltMusic = 0;
  g.FNextScene = vqx::kSceneStage;
  rig.Passes(17);
}

// Stage play in a rig of its own, with the keys of a round of 600 passes: the hero runs
// right and back left over the 100 pixels from where he starts (so that he stays in the
// section, away from the pit of the test room), jumps every 40 passes and fires every 10.
struct StageRound {
  StageRound(int scale, const Stage& stage) : rig(ConfigFor(scale)) {
    rig.host->log.keepLines = false;  // as the driver runs: no event kept in memory
    EnterStage(rig, stage);
    startX = rig.game().FVoltaro->FX;
  }
  void Pass(int n) {
    const int x = rig.game().FVoltaro->FX;
    if (x >= startX + 100) right = false;
    if (x <= startX + 16) right = true;
    rig.Key(39, right);
    rig.Key(37, !right);
    rig.Key(90, n % 40 < 12);
    rig.Key(88, n % 10 == 0);
    rig.Pass();
  }
  vqx::test::GameRig rig;
  int startX = 0;
  bool right = true;
};
constexpr int kRoundPasses = 600;

void StagePass(benchmark::State& state, const Stage& stage, int scale) {
  auto round = std::make_unique<StageRound>(scale, stage);
  std::vector<double> passes;
  int n = 0;
  for (auto _ : state) {
    if (n == kRoundPasses) {  // a fresh round from the section's start
      n = 0;
      round.reset();  // first: a rig restores the working folder it found
      round = std::make_unique<StageRound>(scale, stage);
    }
    const auto t0 = Clock::now();
    round->Pass(n++);
    const auto t1 = Clock::now();
    passes.push_back(Micros(t1 - t0));
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  double mean = 0;
  for (double p : passes) mean += p;
  mean /= static_cast<double>(std::max<size_t>(1, passes.size()));
  state.counters["median_us"] = Median(passes);
  state.counters["frame_%"] = 100 * mean / kFrameMicroseconds;
  const std::string name = std::string("stage pass ") + stage.name + " scale " + std::to_string(scale);
  Figures()[name + " us"] = mean;
  Figures()[name + " frame_%"] = 100 * mean / kFrameMicroseconds;
}

// A frame buffer as stage play leaves it, with the game's base palette.
struct FrameSample {
  std::vector<uint8_t> frame;
  vqx::CPalette base;
};
const FrameSample& Sample() {
  static const FrameSample sample = [] {
    StageRound round(1, kStages[0]);
    for (int n = 0; n < 240; ++n) round.Pass(n);
    return FrameSample{round.rig.game().FFrameBuffer, *round.rig.game().FBasePalette};
  }();
  return sample;
}

void ExpandVsMemcpy(benchmark::State& state, int scale, bool portable) {
  const auto code = portable ? vqx::ExpandCode::Portable : vqx::ExpandCode::Fastest;
  const FrameSample& sample = Sample();
  vqx::CPalette palette;
  std::vector<uint8_t> rgb;
  vqx::ExpandPicture(sample.frame, palette, scale, rgb, code);
  std::vector<uint8_t> from(rgb.size(), 0x5A), to(rgb.size());
  std::vector<double> expand, copy;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    vqx::FadePalette(sample.base, palette, 16, 16);
    vqx::ExpandPicture(sample.frame, palette, scale, rgb, code);
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    copy.push_back(Micros(t1 - t0));
    expand.push_back(Micros(t2 - t1));
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  benchmark::DoNotOptimize(to.data());
  const double ratio = Median(expand) / std::max(1e-9, Median(copy));
  state.counters["expand_us"] = Median(expand);
  state.counters["memcpy_us"] = Median(copy);
  state.counters["ratio"] = ratio;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(rgb.size()));
  Figures()["expand scale " + std::to_string(scale) + (portable ? " portable" : "") + " ratio"] = ratio;
}

// The window copy of a picture of stage play into an SDL surface of the window's size.
const std::vector<uint8_t>& Picture(int scale) {
  static std::map<int, std::vector<uint8_t>> pictures;
  std::vector<uint8_t>& p = pictures[scale];
  if (p.empty()) {
    vqx::CPalette palette;
    vqx::FadePalette(Sample().base, palette, 16, 16);
    vqx::ExpandPicture(Sample().frame, palette, scale, p);
  }
  return p;
}

struct SurfaceFormat {
  Uint32 format;
  const char* name;
};
constexpr SurfaceFormat kFormats[] = {
    {SDL_PIXELFORMAT_RGB888, "XRGB8888"},    // X11's and the dummy driver's window surface
    {SDL_PIXELFORMAT_ABGR8888, "ABGR8888"},  // a 32-bit format of another channel order
    {SDL_PIXELFORMAT_RGB565, "RGB565"},      // the general conversion
};

void WindowCopy(benchmark::State& state, const SurfaceFormat& f, int scale, bool perPixel) {
  const int w = vqx::kViewWidth * scale, h = vqx::kViewHeight * scale;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 0, f.format);
  if (!s) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  const std::vector<uint8_t>& picture = Picture(scale);
  const int stride = (w * 3 + 3) & ~3;
  std::vector<double> times;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (!perPixel) {
      vqx::plat::CopyPictureToSurface(picture.data(), w, h, 0, 0, s);
    } else {
      for (int y = 0; y < h; ++y) {
        const uint8_t* row = picture.data() + static_cast<size_t>(h - 1 - y) * stride;
        uint8_t* dst = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < w; ++x) {
          const Uint32 px = SDL_MapRGB(s->format, row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
          std::memcpy(dst + x * s->format->BytesPerPixel, &px, s->format->BytesPerPixel);
        }
      }
    }
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    times.push_back(Micros(t1 - t0));
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  SDL_FreeSurface(s);
  state.counters["median_us"] = Median(times);
  state.counters["frame_%"] = 100 * Median(times) / kFrameMicroseconds;
  Figures()[std::string("window copy ") + (perPixel ? "per pixel " : "") + f.name + " scale " + std::to_string(scale)] =
      Median(times);
}

void StartupToFirstFrame(benchmark::State& state) {
  // A program folder with its config.ini and the palette bitmap, beside the content.
  vqx::test::GameRig prepared(ConfigFor(3));
  const std::string programDir = prepared.programDir.path();
  std::vector<double> times;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    vqx::plat::HeadlessPlatform host(programDir);
    host.log.keepLines = false;
    vqx::TMainWindow window(host.platform(), vqx::GameParts());
    window.SeedOverride = 1;
    window.FormCreate();
    host.clock.now += 1.0 / 60.0;
    window.UnpacedPass();
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(host.video.presents);
    times.push_back(Micros(t1 - t0) / 1000);
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    state.PauseTiming();
    window.FormDestroy();
    state.ResumeTiming();
  }
  state.counters["median_ms"] = Median(times);
  Figures()["startup to first frame ms"] = Median(times);
}

void Register() {
  auto add = [](const std::string& name, auto run, double minTime) {
    return benchmark::RegisterBenchmark(name.c_str(), run)->UseManualTime()->MinTime(minTime);
  };
  for (const Stage& st : kStages)
    for (int scale = 1; scale <= 3; ++scale)
      add(std::string("StagePass/") + st.name + "/" + std::to_string(scale),
          [&st, scale](benchmark::State& s) { StagePass(s, st, scale); }, 0.15)
          ->Unit(benchmark::kMicrosecond);
  for (bool portable : {false, true})
    for (int scale = 1; scale <= 3; ++scale)
      add("ExpandVsMemcpy/" + std::to_string(scale) + (portable ? "/portable" : ""),
          [scale, portable](benchmark::State& s) { ExpandVsMemcpy(s, scale, portable); }, 0.1)
          ->Unit(benchmark::kMicrosecond);
  for (const SurfaceFormat& f : kFormats)
    for (int scale : {1, 3})
      add(std::string("WindowCopy/") + f.name + "/" + std::to_string(scale),
          [&f, scale](benchmark::State& s) { WindowCopy(s, f, scale, false); }, 0.1)
          ->Unit(benchmark::kMicrosecond);
  add("WindowCopy/XRGB8888/3/MapRGBPerPixel", [](benchmark::State& s) { WindowCopy(s, kFormats[0], 3, true); }, 0.1)
      ->Unit(benchmark::kMicrosecond);
  add("StartupToFirstFrame", StartupToFirstFrame, 0.3)->Unit(benchmark::kMillisecond);
}

void PrintSummary() {
  auto& f = Figures();
  auto get = [&](const std::string& name) {
    auto it = f.find(name);
    return it == f.end() ? -1.0 : it->second;
  };
  std::printf("\nSummary (figures of this run; the game's goals in brackets; -1: left out by a filter)\n");
  std::printf("  palette and expansion / memcpy of the output, median of alternating runs [scale 3: 1.3, 1 and 2: 2]\n");
  std::printf("    %-28s", vqx::ExpandHasFasterCode() ? "AVX-512 byte permutes:" : "portable code (no AVX-512):");
  for (int s = 1; s <= 3; ++s) std::printf("  scale %d %5.2fx", s, get("expand scale " + std::to_string(s) + " ratio"));
  std::printf("\n    %-28s", "portable code:");
  for (int s = 1; s <= 3; ++s)
    std::printf("  scale %d %5.2fx", s, get("expand scale " + std::to_string(s) + " portable ratio"));
  std::printf("\n  stage pass (tick and picture output), mean, share of the 16.67 ms frame [scale 3: 2 %%]\n");
  for (const Stage& st : kStages) {
    std::printf("    %-28s", st.name);
    for (int s = 1; s <= 3; ++s) {
      const std::string name = std::string("stage pass ") + st.name + " scale " + std::to_string(s);
      std::printf("  scale %d %6.1f us %4.2f %%", s, get(name + " us"), get(name + " frame_%"));
    }
    std::printf("\n");
  }
  std::printf("  window copy into a surface of the window's size, median\n");
  for (const SurfaceFormat& fmt : kFormats) {
    std::printf("    %-28s", fmt.name);
    for (int s : {1, 3})
      std::printf("  scale %d %7.1f us", s, get(std::string("window copy ") + fmt.name + " scale " + std::to_string(s)));
    std::printf("\n");
  }
  std::printf("    %-28s  scale 3 %7.1f us\n", "one SDL_MapRGB a pixel:", get("window copy per pixel XRGB8888 scale 3"));
  std::printf("  start-up to the first frame, headless, scale 3, median: %.1f ms\n", get("startup to first frame ms"));
}

}  // namespace

int main(int argc, char** argv) {
  // The placeholder content is made in a temporary folder (removed at exit) before anything
  // is timed; the working folder is restored after each game.
  (void)vqx::test::ContentDir();
  Register();
  // Plain text unless asked otherwise: the figures usually end up in a log.
  std::vector<char*> args(argv, argv + argc);
  static char noColour[] = "--benchmark_color=false";
  if (std::none_of(args.begin(), args.end(), [](const char* a) { return std::strncmp(a, "--benchmark_color", 17) == 0; }))
    args.insert(args.begin() + 1, noColour);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  PrintSummary();
  benchmark::Shutdown();
  return 0;
}
