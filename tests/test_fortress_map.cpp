// The fortress map through the real tick: the castle view with its fade, tune and
// lightning, the growing path with its sound, the fade-out and the fortress stage it starts;
// the pictures for the first and the last fortress stage; a fortress stage out of range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/fortress_map.h"
#include "screens/game_over.h"
#include "tests/screen_rig.h"

namespace vqx {
namespace {

using namespace test;

class MapRig : public ScreenRig {
 public:
  explicit MapRig(int fortressStage)
      : ScreenRig(6, [&](TGame& g) {
          g.FFortressStage = fortressStage;
          g.FRematchSet.set(3);
          g.FRematchSet.set(8);
          g.FStageKey = "morbek1";
          g.FFadeLevel = 0;  // the scene before it faded out
          g.FFadeState = 2;
        }) {}
  const TFortressMapScene& s() {
    const TFortressMapScene* p = FortressMapScene();
    if (!p) throw std::runtime_error("the fortress map is not running");
    return *p;
  }
};

// The map as drawn: the letters of the path as the table of path letters gives them.
Picture ExpectedMap(MapRig& r) {
  const TFortressMapScene& s = r.s();
  const CBitmap8& mark = r.Bitmap("morbek_mark");
  Picture p;
  if (s.State == 0) {
    p.Cell(r.Bitmap("morbek_castle1"), 0, 0, 0, 0, 256, 224, false);
    return p;
  }
  p.Cell(r.Bitmap("morbek_castle2"), 0, 0, 0, 0, 256, 224, false);
  bool twin = false;
  auto segment = [&](int n, size_t letters) {
    int x = kMapSegments[static_cast<size_t>(n - 1)].Start.X, y = kMapSegments[static_cast<size_t>(n - 1)].Start.Y;
    const std::string_view path = kMapSegments[static_cast<size_t>(n - 1)].Path;
    for (size_t i = 0; i < letters && i < path.size(); ++i) {
      const char l = path[i];
      int sx = 0, sy = 0, dx = 0, dy = 0;
      switch (l) {
        case 'r': sx = 0, sy = 16, dx = 4; break;
        case 'u': sx = 4, sy = 16, dy = -4; break;
        case 'd': sx = 4, sy = 16, dy = 4; break;
        case 'A': sx = 0, sy = 24, dx = 4; break;
        case 'B': sx = 4, sy = 24, dy = -4; break;
        case 'C': sx = 0, sy = 20, dx = 4; break;
        case 'D': sx = 4, sy = 20, dy = 4; break;
        case 'E': sx = 0, sy = 28, dy = -4; break;
        case 'F': sx = 4, sy = 28, dx = 4; break;
      }
      p.Cell(mark, x, y, sx, sy, 4, 4, true);
      if (twin) {
        if (l == 'r') p.Cell(mark, x, y + 16, 0, 16, 4, 4, true);
        if (l == 'u' || l == 'd') p.Cell(mark, x, y + 8, 4, 16, 4, 4, true);
        if (l == 'A') p.Cell(mark, x, y + 16, 0, 20, 4, 4, true);
        if (l == 'D') p.Cell(mark, x, y + 16, 4, 24, 4, 4, true);
      }
      if (l == 'E') twin = true;
      if (l == 'F') twin = false;
      x += dx;
      y += dy;
    }
  };
  for (int n = 1; n <= s.Target - 2; ++n) segment(n, 100);
  segment(s.Target - 1, s.State == 2 ? 100 : s.Counter > 0 ? static_cast<size_t>(2 * (s.Counter / 4)) : 0);
  const bool blink = r.game().FTick % 20 < 10;
  for (int m = 1; m <= 5; ++m) {
    int sx = m == 5 ? 32 : 0;
    if (m == s.Target && blink) sx += 16;
    p.Cell(mark, kMapMarkers[static_cast<size_t>(m - 1)].X, kMapMarkers[static_cast<size_t>(m - 1)].Y, sx, 0, 16, 16,
           true);
  }
  return p;
}

TEST(FortressMap, TheWholeTimelineToTheFirstFortressStage) {
  MapRig r(1);
  EXPECT_EQ(r.s().Target, 2);
  EXPECT_TRUE(r.game().FRematchSet.none());
  // The castle view fades itself in over the first 16 ticks.
  EXPECT_EQ(r.game().FFadeLevel, 1);
  r.Pass(14);
  EXPECT_EQ(r.game().FFadeLevel, 15);
  r.Pass();
  EXPECT_EQ(r.game().FFadeLevel, 16);
  r.Events();
  r.Pass(30 - r.passes);
  auto events = r.Events();
  EXPECT_EQ(CountEvents(events, "bgm start\tcastle"), 1);
  EXPECT_EQ(CountEvents(events, "bgm loop\t0"), 1);
  // Lightning on ticks 630 and 690.
  for (int tick : {630, 690}) {
    r.Pass(tick - 1 - r.passes);
    EXPECT_EQ(r.game().FPCKey, tick == 630 ? "" : "morbek_castle");
    r.Events();
    r.Pass();
    EXPECT_EQ(r.game().FPCKey, "morbek_castle");
    EXPECT_EQ(r.game().FPCStep, 1);  // started this tick, stepped at its end
    EXPECT_EQ(CountEvents(r.Events(), "thunder\tonce"), 1);
  }
  r.Pass(749 - r.passes);
  EXPECT_EQ(r.s().State, 0);
  r.Pass();
  EXPECT_EQ(r.s().State, 1);
  EXPECT_EQ(r.s().Counter, -60);
  r.Events();
  // 61 ticks later the path starts with its sound, looping on channel 4.
  r.Pass(60);
  EXPECT_EQ(CountEvents(r.Events(), "se play"), 0);
  r.Pass();
  EXPECT_EQ(r.s().Counter, 1);
  EXPECT_EQ(CountEvents(r.Events(), "se play\t4\tmorbek_root\tloop"), 1);
  // The first segment has 18 letters: complete when the counter reaches 36.
  r.Pass(34);
  EXPECT_EQ(r.s().State, 1);
  r.Pass();
  EXPECT_EQ(r.s().State, 2);
  EXPECT_EQ(r.s().Counter, 0);
  r.Pass(4);
  EXPECT_EQ(CountEvents(r.Events(), "se stop\t4"), 0);
  r.Pass();
  EXPECT_EQ(CountEvents(r.Events(), "se stop\t4"), 1);
  // 90 ticks stand, then the map fades itself out, one level a tick.
  r.Pass(85);
  EXPECT_EQ(r.game().FFadeLevel, 16);
  r.Pass();
  EXPECT_EQ(r.game().FFadeLevel, 15);
  r.Pass(15);
  EXPECT_EQ(r.game().FFadeLevel, 0);
  EXPECT_EQ(r.game().FNextScene, kNoScene);
  r.Pass();
  EXPECT_EQ(r.game().FNextScene, 2);
  EXPECT_EQ(r.game().FSkipTicks, 120);
  EXPECT_EQ(r.game().FStageKey, "morbek1");
  EXPECT_EQ(r.game().FFortressStage, 1);
  r.Pass(121);
  EXPECT_EQ(r.game().FScene, 2);
  EXPECT_EQ(r.game().FStageKey, "morbek1");
}

TEST(FortressMap, ThePathGrowsTwoLettersEveryFourTicksAndTheTargetBlinks) {
  {
    MapRig r(1);
    r.Pass(6);
    ExpectPicture(r.game(), ExpectedMap(r), "castle view");
    r.Pass(750 - r.passes + 60);  // counter 0: no letter yet
    ASSERT_EQ(r.s().Counter, 0);
    ExpectPicture(r.game(), ExpectedMap(r), "counter 0");
    for (int i = 0; i < 4; ++i) {
      r.Pass(i == 0 ? 7 : 9);  // counters 7, 16, 25, 34
      ExpectPicture(r.game(), ExpectedMap(r), "counter " + std::to_string(r.s().Counter));
    }
    r.Pass(5);
    ASSERT_EQ(r.s().State, 2);
    ExpectPicture(r.game(), ExpectedMap(r), "complete");
  }
  // Before the fourth fortress stage segments 1-3 stand whole, the double line of segment 3
  // included, and the castle marker blinks.
  MapRig r(4);
  EXPECT_EQ(r.s().Target, 5);
  r.Pass(750 + 60 + 20 - r.passes);
  for (int i = 0; i < 12; ++i) {
    r.Pass(3);
    ExpectPicture(r.game(), ExpectedMap(r), "last stage, tick " + std::to_string(r.game().FTick));
  }
  ASSERT_TRUE(r.RunUntil([&] { return r.game().FNextScene == 2; }, 300));
  EXPECT_EQ(r.game().FStageKey, "morbek4");
}

TEST(FortressMap, AFortressStageOutsideOneToFourIsTheFirst) {
  for (int stage : {5, 0, -3, 1000}) {
    SCOPED_TRACE(stage);
    MapRig r(stage);
    EXPECT_EQ(r.game().FFortressStage, 1);
    EXPECT_EQ(r.s().Target, 2);
    r.Pass(900);
    ExpectPicture(r.game(), ExpectedMap(r), "map");
    ASSERT_TRUE(r.RunUntil([&] { return r.game().FNextScene == 2; }, 300));
    EXPECT_EQ(r.game().FStageKey, "morbek1");
  }
  // The way there: the continue screen after the last fortress stage, reached other than by
  // a game over, counts on to stage 5.
  ScreenRig r(4, [](TGame& g) {
    g.FStageKey = "morbek4";
    g.FFortressStage = 4;
    g.FFromGameOver = 0;
  });
  r.Pass(70);
  r.Tap(kVkAttack);
  ASSERT_TRUE(r.RunUntil([&] { return r.game().FScene == 6; }, 200));
  ASSERT_NE(FortressMapScene(), nullptr);
  EXPECT_EQ(FortressMapScene()->Target, 2);
  ASSERT_TRUE(r.RunUntil([&] { return r.game().FScene == 2; }, 1500));
  EXPECT_EQ(r.game().FStageKey, "morbek1");
}

TEST(FortressMap, TheDriverStartsItWithTheProgressSet) {
  TempDir out;
  const RunResult r = RunDriver("--dir " + ShellQuote(ContentDir()) +
                                " --passes 1100 --scene 6 --set FFortressStage=3 --set FStageKey=morbek2 --state " +
                                ShellQuote(out.file("s")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = ReadLines(out.file("s"));
  ASSERT_EQ(states.size(), 1100u);
  EXPECT_EQ(JsonInt(states[0], "FScene"), 6);
  EXPECT_EQ(JsonInt(states[0], "FFortressStage"), 3);
  EXPECT_EQ(JsonInt(states.back(), "FScene"), 2);
  EXPECT_EQ(JsonRaw(states.back(), "FStageKey"), "\"morbek3\"");
  for (const char* bad : {"--set FFortressStage", "--set =1", "--set FFortressStage=x", "--set FLives=3"}) {
    const RunResult b = RunDriver("--dir " + ShellQuote(ContentDir()) + " --passes 1 " + bad);
    EXPECT_EQ(b.exitCode, 2) << bad;
  }
}

}  // namespace
}  // namespace vqx
