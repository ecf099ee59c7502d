// Sections: the section blocks, the exit table, the scroll and door transitions driven
// through the stage tick, the checkpoint, and the section scripts on fixture maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/object.h"
#include "engine/stagedata.h"
#include "stage/hero.h"
#include "stage/scripts/scrapo.h"
#include "stage/stage_scene.h"
#include "stage/stage_table.h"
#include "tests/stage_play.h"
#include "tests/asset_fixtures.h"
#include "tests/fixture_content.h"
#include "tests/stage_fixtures.h"
#include "tests/test_support.h"
#include "tools/writers/writers.h"

namespace vqx {
namespace {

using test::FixtureContent;
using test::GameRig;

// The game in stage play, entered as the stage select does.
struct StagePlay : test::StagePlay {
  using test::StagePlay::StagePlay;
  // The hero standing on the floor at x, under control, not moving.
  void Stand(double x, double y = 160) {
    test::StagePlay::Stand(x, y);
    hero().FSpeedX = 0;
  }
  // Sections are switched through the tick by a warp.
  void Warp(int section) {
    g().FWarpScene = section;
    rig.Pass();
  }
  int Plays(const std::string& key) const {
    int n = 0;
    for (const std::string& l : rig.host->log.lines)
      if (l.find("\tse play\t") != std::string::npos && l.find("\t" + key + "\t") != std::string::npos) ++n;
    return n;
  }

};

// ---- Section blocks ----

TEST(SectionBlock, CameraExitsAndDoorTiles) {
  StagePlay p;
  p.Enter("glacio", 0);
  TGame& g = p.g();
  for (int row = 3; row < 7; ++row) {
    g.SetFrontChip(8, row, 1);
    g.SetFrontChip(11, row, 1);
  }
  const TPoint start = g.LoadScene({"[Camera]", "3,9,1,2,4,5", "[SceneChange]",
                                    "1,2,sdUp,7",    // 0
                                    "3,4,sdWhat,8",  // unknown: adds nothing, does not end the list
                                    "5,6,sdRight,9", "7,3,sdShatter,10,77,9", "12,3,sdShatterSp,11,-1,4",
                                    "1,1,sdDown,12", "2,2,sdLeft,13", "3,3,sdLadder,14",  // the seventh is dropped
                                    "[Enemy]"});
  EXPECT_EQ(start, (TPoint{48, 144}));
  EXPECT_EQ(p.cam().Left, 256);
  EXPECT_EQ(p.cam().Top, 448);
  EXPECT_EQ(p.cam().Right, 1024);
  EXPECT_EQ(p.cam().Bottom, 1120);
  struct Want {
    int x, y, kind, target, a, b;
  };
  const Want want[6] = {{16, 32, 1, 7, 0, 0},    {80, 96, 2, 9, 0, 0},  {112, 48, 6, 10, 77, 9},
                        {192, 48, 7, 11, -1, 4}, {16, 16, 3, 12, 0, 0}, {32, 32, 4, 13, 0, 0}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const TSceneTrigger& t = g.FTriggers[static_cast<size_t>(i)];
    EXPECT_EQ(t.X, want[i].x);
    EXPECT_EQ(t.Y, want[i].y);
    EXPECT_EQ(t.Kind, want[i].kind);
    EXPECT_EQ(t.Target, want[i].target);
    EXPECT_EQ(t.A, want[i].a);
    EXPECT_EQ(t.B, want[i].b);
    EXPECT_EQ(t.Counter, 0);
  }
  // Doors: the closed door in column x, rows y to y + 3; the far side's column emptied.
  for (int row = 3; row < 7; ++row) {
    EXPECT_EQ(g.FrontChip(7, row), 77);
    EXPECT_EQ(g.FrontChip(8, row), kNoChip);
    EXPECT_EQ(g.FrontChip(12, row), 65535);  // door chip -1
    EXPECT_EQ(g.FrontChip(11, row), kNoChip);
  }
  // A reload clears the table (and the counters) first.
  g.FTriggers[0].Counter = 40;
  g.LoadScene({"[Camera]", "0,0,0,0,1,1", "[SceneChange]", "[Enemy]"});
  for (const TSceneTrigger& t : g.FTriggers) {
    EXPECT_EQ(t.Kind, 0);
    EXPECT_EQ(t.Counter, 0);
  }
}

TEST(SectionBlock, DoorsAtTheMapEdgesWriteOnlyCellsOnTheMap) {
  StagePlay p;
  p.Enter("glacio", 0);
  TGame& g = p.g();
  const int last = g.FStage->Layer2.Columns() - 1;
  const int bottom = g.FStage->Layer2.Rows() - 1;  // the doors' fourth row lies below the map
  const std::string right = std::to_string(last), top = std::to_string(bottom - 2);
  g.LoadScene({"[Camera]", "0,0,0,0,1,1", "[SceneChange]", "0," + top + ",sdShatterSp,1,9,0",
               right + "," + top + ",sdShatter,1,9,0", "[Enemy]"});
  EXPECT_EQ(g.FrontChip(0, bottom - 2), 9);
  EXPECT_EQ(g.FrontChip(last, bottom + 1), kNoChip);  // off the map: nothing written, nothing read
  EXPECT_EQ(g.FrontChip(last, bottom), 9);
}

TEST(SectionBlock, BadBlocksEndTheProgramNamingStageAndSection) {
  StagePlay p;
  p.Enter("glacio", 1);
  TGame& g = p.g();
  const std::string where = "stg\\scenedata.dat が正しくありません：ステージ「glacio」のセクション1";
  EXPECT_EXIT(g.LoadScene({"[Camera]", "0,0,0,0,1,1", "[Enemy]"}), ::testing::ExitedWithCode(3),
              test::FatalLine(where + "に「[SceneChange]」がありません"));
  EXPECT_EXIT(g.LoadScene({"[SceneChange]", "[Enemy]"}), ::testing::ExitedWithCode(3),
              test::FatalLine(where + "に「[Camera]」がありません"));
  EXPECT_EXIT(g.LoadScene({"[Camera]", "0,0,0,0,1,1", "[SceneChange]"}), ::testing::ExitedWithCode(3),
              test::FatalLine(where + "に「[Enemy]」がありません"));
  EXPECT_EXIT(g.LoadScene({"[Camera]", "0,0,0,0,1,1", "[Enemy]", "[SceneChange]"}), ::testing::ExitedWithCode(3),
              "FATAL\t.*セクション1で「\\[Enemy\\]」が「\\[SceneChange\\]」より前にあります");
  EXPECT_EXIT(g.LoadScene({"[Camera]", "0,0,0,0,1,1", "[SceneChange]", "x,1,sdUp,2", "[Enemy]"}),
              ::testing::ExitedWithCode(3), test::FatalLine("'x' is not a valid integer value"));
  EXPECT_EXIT(g.LoadScene({"[Camera]", "0,0,0,0,1", "[SceneChange]", "[Enemy]"}), ::testing::ExitedWithCode(3),
              "FATAL\t");
  // Pixels within the content range: tiles x 16 and screens x 256 or 224 up to 16,777,216
  // either way; one more is a content error.
  const TPoint far = g.LoadScene({"[Camera]", "1048576,-1048576,-65536,0,65536,74898", "[SceneChange]",
                                  "1048576,-1048576,sdUp,2", "[Enemy]"});
  EXPECT_EQ(far, (TPoint{16777216, -16777216}));
  EXPECT_EQ(p.cam().Left, -16777216);
  EXPECT_EQ(p.cam().Right, 16777216);
  EXPECT_EQ(p.cam().Bottom, 74898 * 224);
  EXPECT_EQ(g.FTriggers[0].X, 16777216);
  const std::string range = "の値%sが-16777216～16777216の範囲にありません";
  struct Bad {
    std::vector<std::string> lines;
    std::string line, value;
  };
  const Bad bad[] = {
      {{"[Camera]", "1048577,10,0,0,1,1", "[SceneChange]", "[Enemy]"}, "1048577,10,0,0,1,1", "1048577"},
      {{"[Camera]", "0,-2147483648,0,0,1,1", "[SceneChange]", "[Enemy]"}, "0,-2147483648,0,0,1,1", "-2147483648"},
      {{"[Camera]", "0,0,0,0,65537,1", "[SceneChange]", "[Enemy]"}, "0,0,0,0,65537,1", "65537"},
      {{"[Camera]", "0,0,0,-74899,1,1", "[SceneChange]", "[Enemy]"}, "0,0,0,-74899,1,1", "-74899"},
      {{"[Camera]", "0,0,0,0,1,1", "[SceneChange]", "2147483647,1,sdUp,2", "[Enemy]"}, "2147483647,1,sdUp,2",
       "2147483647"},
  };
  for (const Bad& b : bad) {
    std::string tail = range;
    tail.replace(tail.find("%s"), 2, b.value);
    EXPECT_EXIT(g.LoadScene(b.lines), ::testing::ExitedWithCode(3),
                test::FatalLine(where + "の行「" + b.line + "」" + tail));
  }
  // A section number the stage does not have (a boss section of 0 makes the checkpoint -1).
  EXPECT_EXIT(g.ChangeScene(-1, kKeepTravellers, kClearEnemies, kClearEnemyAttacks), ::testing::ExitedWithCode(3),
              test::FatalLine("Too Large SceneNum(glacio):-1"));
}

// Lines of the scene data's own sections: a bad one names the file and its line.
TEST(SectionBlock, BadLinesOfTheFileNameTheirLine) {
  struct Case {
    const char* what;
    std::string from, to;  // a line of the glacio block's section 1, and what replaces it
    std::string message;   // after "stg\scenedata.dat N" (N the replaced line)
    bool noCannonRecord = false;  // the enemy data without the cannon's record
  };
  const Case cases[] = {
      {"a camera value out of range", "", "1048577,10,0,0,1,1",
       " が正しくありません：%d行目「1048577,10,0,0,1,1」の値1048577が-16777216～16777216の範囲にありません"},
      {"a camera value that is no number", "", "2,10,x,0,1,1", " %d行目：'x' is not a valid integer value"},
      {"an exit value that is no number", "[SceneChange]", "[SceneChange]\r\nx,10,sdUp,2",
       " %d行目：'x' is not a valid integer value"},
      {"a spawn line that cannot be read", "[Enemy]", "[Enemy]\r\noneup,1048577,11,1",
       " %d行目：ステージ「glacio」のシーン1の[Enemy]の行「oneup,1048577,11,1」が読めません（field 1 '1048577' is "
       "outside -16777216 to 16777216）"},
      {"a spawned enemy without its record", "[Enemy]", "[Enemy]\r\ndcanon,3,10", " %d行目：エネミーデータキー：dcanonが見つかりません",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureContent content;
    std::string text = content.SceneText();
    const size_t section = text.find("\r\n*1\r\n", text.find("<glacio>\r\n"));
    size_t at = 0;
    std::string from = c.from;
    if (from.empty()) {  // the camera line: the one after "[Camera]"
      at = text.find("[Camera]\r\n", section) + 10;
      from = text.substr(at, text.find("\r\n", at) - at);
    } else {
      at = text.find(from + "\r\n", section);
    }
    text.replace(at, from.size(), c.to);
    content.SetSceneText(text);
    if (c.noCannonRecord) {
      std::vector<TEnemyData> records;
      std::string error;
      ASSERT_TRUE(ParseEnemyData(writers::Scramble(content.dir.read("stg/enemydata.dat")), records, error));
      std::vector<writers::EnemyRecord> kept;
      for (const TEnemyData& r : records)
        if (r.Key != "dcanon") kept.push_back({r.Key, r.HP, r.Width, r.Height, r.Power, r.Boxes, r.Animation});
      content.dir.write("stg/enemydata.dat", writers::EnemyDataFile(kept));
    }
    // The line that goes wrong is the replacement's last one.
    const int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at + c.to.size()), '\n')) + 1;
    std::string message = c.message;
    message.replace(message.find("%d"), 2, std::to_string(line));
    EXPECT_EXIT(
        {
          StagePlay p(content.path());
          p.Enter("glacio", 1);
        },
        ::testing::ExitedWithCode(3), test::FatalLine("stg\\scenedata.dat" + message));
  }
}

// ---- Exits ----

TEST(SectionExits, FiringRules) {
  StagePlay p;
  p.Enter("glacio", 0);
  TVoltaro& h = p.hero();
  struct Case {
    int kind, x, y;  // trigger
    int hx, hy;      // hero
    int state, dir;
    bool fires;
  };
  const Case cases[] = {
      {1, 100, 50, 100, 50, hsStand, 0, true},
      {1, 100, 50, 99, 50, hsStand, 0, false},
      {1, 100, 50, 100, 51, hsStand, 0, false},
      {2, 100, 160, 92, 160, hsStand, 0, true},
      {2, 100, 160, 91, 160, hsStand, 0, false},
      {2, 100, 160, 92, 159, hsStand, 0, false},
      // Another 224-pixel screen row than the trigger: no exit.
      {2, 100, 160, 200, 224, hsStand, 0, false},
      {2, 100, 224, 200, 300, hsStand, 0, true},
      {3, 100, 200, 227, 200, hsStand, 0, true},
      {3, 100, 200, 228, 200, hsStand, 0, false},
      {3, 100, 200, 99, 300, hsStand, 0, false},
      {4, 100, 160, 100, 170, hsStand, 0, true},
      {4, 100, 160, 101, 170, hsStand, 0, false},
      {4, 100, 160, 0, 230, hsStand, 0, false},
      {5, 300, 100, 300, 100, hsLadder, 0, true},
      {5, 300, 100, 300, 100, hsAir, 0, false},
      {5, 300, 100, 512, 100, hsLadder, 0, false},  // another 256-pixel screen column
      {6, 100, 160, 76, 158, hsStand, 1, true},
      {6, 100, 160, 75, 158, hsStand, 1, false},
      {6, 100, 160, 76, 157, hsStand, 1, false},
      {7, 100, 160, 108, 158, hsStand, 1, true},
      {7, 100, 160, 108, 158, hsStand, 0, false},
      {7, 100, 160, 109, 158, hsStand, 1, false},
      {129, 100, 160, 100, 160, hsStand, 0, false},  // kinds above 128 never fire
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " hero " << c.hx << "," << c.hy);
    h.SetState(c.state, 0);
    h.FDir = static_cast<uint8_t>(c.dir);
    h.SetX(c.hx);
    h.SetY(c.hy);
    TSceneTrigger t;
    t.X = c.x;
    t.Y = c.y;
    t.Kind = static_cast<uint8_t>(c.kind);
    EXPECT_EQ(TriggerFires(p.g(), h, t), c.fires);
  }
}

// A scroll exit of each kind, set up in glacio section 0 and run through the tick: the camera
// moves 4 pixels a tick and the hero his share, the tick count is a screen's, and the next
// tick switches to the target section with the hero under control again.
TEST(SectionExits, ScrollsTakeTheirTicksAndMoveTheHero) {
  struct Case {
    const char* name;
    int kind, tx, ty;  // trigger
    double hx, hy;     // hero
    int camX, camY;    // camera
    int top;           // top limit (the others 0, 256, 224)
    int ticks;
    double dx, dy;
    int dcx, dcy;
  };
  const Case cases[] = {
      {"up", 1, 0, 16, 32, 0, 0, 224, 224, 56, 0, -0.5, 0, -4},
      {"right", 2, 248, 160, 240, 160, 0, 0, 0, 64, 0.6, 0, 4, 0},
      {"down", 3, 0, 150, 32, 160, 0, 0, 0, 56, 0, 0.4, 0, 4},
      {"left", 4, 40, 160, 32, 160, 0, 0, 0, 64, -0.4, 0, -4, 0},
      {"ladder", 5, 16, 120, 32, 100, 0, 224, 224, 56, 0, -0.5, 0, -4},
  };
  StagePlay p;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.EnterPlaying("glacio", 0);
    TGame& g = p.g();
    p.Stand(c.hx, c.hy);
    if (c.kind == 5) p.hero().SetState(hsLadder, 0);
    g.ClearTriggers();
    g.AddTrigger({c.tx, c.ty}, static_cast<uint8_t>(c.kind), 1, 0, 0);
    p.cam().SetLeft(0);
    p.cam().SetTop(c.top);
    p.cam().SetRight(256);
    p.cam().SetBottom(224);
    p.cam().SetX(c.camX);
    p.cam().SetY(c.camY);
    if (c.kind == 1) g.StartLiquid(200);
    int ticks = 0;
    for (;;) {
      const double x0 = p.hero().FExactX, y0 = p.hero().FExactY;
      const int cx0 = p.cam().X, cy0 = p.cam().Y;
      p.Pass();
      if (g.FSceneNo != 0) break;
      ++ticks;
      ASSERT_LE(ticks, 70);
      EXPECT_EQ(p.hero().FControl, 0);
      EXPECT_NEAR(p.hero().FExactX - x0, c.dx, 1e-9);
      EXPECT_NEAR(p.hero().FExactY - y0, c.dy, 1e-9);
      EXPECT_EQ(p.cam().X - cx0, c.dcx);
      EXPECT_EQ(p.cam().Y - cy0, c.dcy);
      if (c.kind == 1) {
        EXPECT_EQ(g.FLiquidOn, 0);  // switched off on the first scroll tick
      }
    }
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(g.FSceneNo, 1);
    EXPECT_EQ(p.hero().FControl, 1);
  }
}

// The door of a section, right and left, through the tick: open bottom-up on ticks 0, 8, 16
// and 24, walk 64 ticks (54.4 pixels) with the view 256 pixels on, close top-down on ticks 89,
// 97, 105 and 113, and switch on the 115th tick.
TEST(SectionExits, DoorPassageTimings) {
  StagePlay p;
  for (const int kind : {6, 7}) {
    SCOPED_TRACE(kind);
    const bool right = kind == 6;
    p.EnterPlaying("glacio", 0);
    TGame& g = p.g();
    const int column = right ? 10 : 5, row = 9, door = 88;
    g.ClearTriggers();
    g.AddTrigger({column * 16, row * 16}, static_cast<uint8_t>(kind), 1, door, 0);
    for (int r = row; r < row + 4; ++r) {
      g.SetFrontChip(column, r, door);
      g.SetFrontChip(right ? column + 1 : column - 1, r, kNoChip);
    }
    const double x0 = right ? column * 16 - 24 : column * 16 + 8;
    p.Stand(x0, 160);
    p.hero().FDir = right ? 0 : 1;
    p.hero().FShootTimer = 5;
    p.cam().SetX(0);
    const int shatter0 = p.Plays("shatter");
    const int side = right ? column + 1 : column - 1;
    for (int t = 0; t <= 113; ++t) {
      SCOPED_TRACE(t);
      p.Pass();
      ASSERT_EQ(g.FSceneNo, 0);
      EXPECT_EQ(g.FTriggers[0].Counter, t + 1);
      EXPECT_EQ(p.hero().FControl, 0);
      // Opening: after tick t the rows below row + 3 - t div 8 are open.
      for (int r = 0; r < 4; ++r) {
        const bool open = t >= (3 - r) * 8;
        EXPECT_EQ(g.FrontChip(column, row + r), open ? kNoChip : door) << "row " << r;
        const bool closed = t >= 89 + r * 8;
        EXPECT_EQ(g.FrontChip(side, row + r), closed ? door : kNoChip) << "row " << r;
      }
      const int walked = std::clamp(t - 24, 0, 64);
      EXPECT_NEAR(p.hero().FExactX, x0 + (right ? 0.85 : -0.85) * walked, 1e-9);
      // The view walks along, then jumps to the right limit (or the left limit - 256).
      EXPECT_EQ(p.cam().X, t < 89 ? (right ? 4 : -4) * walked : (right ? 256 : -256));
      if (t == 0) {
        EXPECT_EQ(p.hero().FShootTimer, 0);
      }
      EXPECT_EQ(p.Plays("shatter") - shatter0, t >= 89 ? 2 : 1);
    }
    p.hero().FSpeedY = 9;
    p.Pass();  // the 115th tick
    EXPECT_EQ(g.FSceneNo, 1);
    EXPECT_EQ(p.hero().FControl, 1);
    EXPECT_EQ(p.hero().FSpeedY, 0);
  }
}

// The test room, walked as a player walks it: right out of section 0 (a scroll), through the
// door of section 13 into section 14; the checkpoint follows the continue section (13) and
// stays before the boss section (14).
TEST(SectionExits, TestRoomWalkThroughScrollAndDoor) {
  StagePlay p;
  p.Enter("morbek4", 0);
  TGame& g = p.g();
  for (int i = 0; i < 400 && !p.hero().FReady; ++i) p.Pass();
  ASSERT_EQ(p.hero().FReady, 1);
  EXPECT_EQ(g.FCheckpoint, 0);
  p.rig.Key(VK_RIGHT, true);
  int scroll = 0;
  for (int i = 0; i < 1500 && g.FSceneNo == 0; ++i) {
    p.Pass();
    if (g.FSceneNo == 0 && p.hero().FControl == 0) ++scroll;
  }
  ASSERT_EQ(g.FSceneNo, 13);
  EXPECT_EQ(scroll, 64);
  EXPECT_EQ(g.FCheckpoint, 13);
  // Section 13 closed its door when it loaded: column 47 holds it, column 48 is open.
  EXPECT_EQ(g.FrontChip(47, 10), 5);
  EXPECT_EQ(g.FrontChip(48, 10), kNoChip);
  int door = 0;
  for (int i = 0; i < 1500 && g.FSceneNo == 13; ++i) {
    p.Pass();
    if (g.FSceneNo == 13 && p.hero().FControl == 0) ++door;
  }
  p.rig.Key(VK_RIGHT, false);
  ASSERT_EQ(g.FSceneNo, 14);
  EXPECT_EQ(door, 114);
  EXPECT_EQ(g.FCheckpoint, 13);                                    // the section before the boss section
  for (int r = 10; r < 14; ++r) EXPECT_EQ(g.FrontChip(48, r), 5);  // shut behind him
  EXPECT_EQ(p.cam().X, 768);
}

// ---- ChangeScene ----

// An object that stays through a section change when asked.
class Keeper : public TRealObj {
 public:
  Keeper(TGame* g, bool keep) : TRealObj(g), keep_(keep) {}
  void Action() override {}
  bool OutlivesSectionChange() const override { return keep_; }

 private:
  bool keep_;
};

TEST(ChangeScene, ListsFlagsAndCheckpoint) {
  StagePlay p;
  p.Enter("glacio", 0);
  TGame& g = p.g();
  auto fill = [&] {
    for (TTwinList* l : {g.FHeroAttacks.get(), g.FEffects.get(), g.FEnemies.get(), g.FEnemyAttacks.get()}) {
      l->Add(new Keeper(&g, true));
      l->Add(new Keeper(&g, false));
    }
  };
  fill();
  g.FTriggersOn = 0;
  g.FChipAnimOn = 0;
  g.StartLiquid(100);
  const TPoint start = g.ChangeScene(1, kKeepTravellers, kClearEnemies, kKeepEnemyAttacks);
  EXPECT_EQ(start, (TPoint{18 * 16, 160}));
  EXPECT_EQ(g.FHeroAttacks->Count(), 1);
  EXPECT_EQ(g.FEffects->Count(), 1);
  EXPECT_EQ(g.FEnemies->Count(), 0);
  EXPECT_EQ(g.FEnemyAttacks->Count(), 2);
  EXPECT_EQ(g.FTriggersOn, 1);
  EXPECT_EQ(g.FChipAnimOn, 1);
  EXPECT_EQ(g.FLiquidOn, 0);
  EXPECT_EQ(g.FSceneNo, 1);
  g.ChangeScene(1, kClearAll, kKeepEnemies, kClearEnemyAttacks);
  EXPECT_EQ(g.FHeroAttacks->Count(), 0);
  EXPECT_EQ(g.FEffects->Count(), 0);
  EXPECT_EQ(g.FEnemyAttacks->Count(), 0);

  // The checkpoint: glacio's continue section is 2, its boss section the stage's "[Boss]".
  const int boss = g.FStage->BossScene;
  ASSERT_EQ(g.FStage->ContinueScene, 2);
  ASSERT_GT(boss, 3);
  g.FCheckpoint = 0;
  g.ChangeScene(1, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
  EXPECT_EQ(g.FCheckpoint, 0);
  g.ChangeScene(2, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
  EXPECT_EQ(g.FCheckpoint, 2);
  g.FCheckpoint = 0;
  g.ChangeScene(3, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
  EXPECT_EQ(g.FCheckpoint, 0);
  g.ChangeScene(boss, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
  EXPECT_EQ(g.FCheckpoint, boss - 1);
}

TEST(ChangeScene, RestartIntoContinueAndBossSections) {
  StagePlay p;
  p.EnterPlaying("glacio", 0);
  TGame& g = p.g();
  const int boss = g.FStage->BossScene;
  for (const auto& [checkpoint, after] : {std::pair{2, 2}, std::pair{boss, boss - 1}, std::pair{1, 1}}) {
    SCOPED_TRACE(checkpoint);
    g.FCheckpoint = checkpoint;
    g.FRestart = 1;
    p.Pass();
    EXPECT_EQ(g.FSceneNo, checkpoint);
    EXPECT_EQ(g.FCheckpoint, after);
  }
}

// ---- Section scripts on fixture maps ----

uint16_t Pattern(int c, int r) { return static_cast<uint16_t>((c * 37 + r * 101) % 3000 + 1); }

writers::StageMap PatternMap(int columns, int rows) {
  writers::StageMap m(columns * 16, rows * 16);
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r) {
      m.SetBack(c, r, Pattern(c, r));
      m.SetFront(c, r, static_cast<uint16_t>(Pattern(c, r) + 5000));
      m.SetAttr(c, r, static_cast<uint8_t>((c + r) % 2 ? 0 : 3));
    }
  return m;
}

class SectionScripts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    content = new FixtureContent();
    content->Stage("kablo", PatternMap(150, 72));
    content->Stage("morbek3", PatternMap(180, 100));
    content->Stage("nimbo", PatternMap(410, 14));
    writers::StageMap duskel = PatternMap(262, 112);
    for (int c = 238; c <= 257; ++c)
      for (int r = 68; r <= 99; ++r) duskel.SetAttr(c, r, 15);
    content->Stage("duskel", duskel);
    writers::StageMap morbek4 = PatternMap(120, 28);
    for (int c = 60; c < 120; ++c)
      for (int r = 0; r < 28; ++r) morbek4.SetAttr(c, r, 4);
    content->Stage("morbek4", morbek4);
    content->Stage("rendo", PatternMap(304, 14));
    content->Stage("morbek1", PatternMap(340, 14));
    content->AddExits("duskel", 8, {"1,10,sdShatter,7,3,0", "2,10,sdShatter,7,3,0"});
    content->AddExits("duskel", 20, {"1,40,sdDown,7", "2,40,sdDown,7", "3,40,sdDown,7"});
  }
  static void TearDownTestSuite() {
    delete content;
    content = nullptr;
  }
  void SetUp() override { play = std::make_unique<StagePlay>(content->path()); }

  // Enters the stage (its map as the file holds it) and, still fading in so that nothing acts,
  // warps through the given sections.
  void Visit(const std::string& key, std::initializer_list<int> sections, const std::function<void()>& before = {}) {
    play->Enter(key, 0);
    g().FStages->Reload(key);
    if (before) before();
    for (int s : sections) {
      play->Warp(s);
      ASSERT_EQ(g().FFadeState, 0);
    }
  }
  TGame& g() { return play->g(); }
  TVoltaro& hero() { return play->hero(); }

  static FixtureContent* content;
  std::unique_ptr<StagePlay> play;
};
FixtureContent* SectionScripts::content = nullptr;

TEST_F(SectionScripts, KabloFloodedCorridor) {
  Visit("kablo", {5});
  EXPECT_EQ(g().FSceneNo, 5);
  EXPECT_EQ(hero().FInWater, 1);
  for (int c = 128; c <= 143; ++c) {
    SCOPED_TRACE(c);
    const bool in = c >= 129 && c <= 142;
    EXPECT_EQ(g().BackChip(c, 70), in ? 269 : Pattern(c, 70));
    EXPECT_EQ(g().TileAttr(c * 16, 70 * 16), in ? 2 : (c + 70) % 2 ? 0 : 3);
    EXPECT_EQ(g().BackChip(c, 69), Pattern(c, 69));
  }
  Visit("kablo", {7});
  for (int c = 129; c <= 142; ++c) {
    EXPECT_EQ(g().BackChip(c, 70), 124);
    EXPECT_TRUE(g().IsWaterTile(c * 16, 70 * 16));
  }
  EXPECT_EQ(g().FLiquidOn, 1);
  EXPECT_EQ(g().FLiquidY, 848);
  EXPECT_EQ(g().FPCKey, "yakueki");
  EXPECT_EQ(hero().FState, hsAir);
  EXPECT_EQ(hero().FInWater, 1);
  EXPECT_EQ(play->cam().Y, play->cam().Bottom - 224);
}

TEST_F(SectionScripts, Morbek3Pool) {
  Visit("morbek3", {12});
  for (int c = 160; c <= 175; ++c) {
    const bool in = c >= 161 && c <= 174;
    EXPECT_EQ(g().BackChip(c, 98), in ? 30 : Pattern(c, 98)) << c;
    EXPECT_EQ(g().IsSpikeTile(c * 16, 98 * 16), in) << c;
  }
  // Entered from section 13: the pool fills, the hero floats in it.
  Visit("morbek3", {13, 14});
  for (int c = 161; c <= 174; ++c) {
    EXPECT_EQ(g().BackChip(c, 98), Pattern(c, 99)) << c;
    EXPECT_TRUE(g().IsWaterTile(c * 16, 98 * 16)) << c;
  }
  EXPECT_EQ(g().FLiquidY, 792);
  EXPECT_EQ(hero().FState, hsAir);
  EXPECT_EQ(hero().FInWater, 1);
  // Entered another way: the palette change stands at its end.
  Visit("morbek3", {15, 14});
  EXPECT_EQ(g().FPCStep, g().FPCData.Frames);
  EXPECT_EQ(hero().FInWater, 0);
}

TEST_F(SectionScripts, NimboBridgeAndWeather) {
  Visit("nimbo", {10});
  EXPECT_EQ(g().BackChip(400, 12), Pattern(400, 12));
  EXPECT_EQ(g().BackChip(401, 12), 193);
  EXPECT_EQ(g().BackChip(402, 12), 163);
  EXPECT_EQ(g().BackChip(403, 12), 194);
  EXPECT_EQ(g().BackChip(404, 12), Pattern(404, 12));
  // The weather comes back in sections 0-4; section 1 starts the gale under the hero.
  Visit("nimbo", {}, [&] { g().SetWeather(kWeatherStorm); });
  play->Warp(2);
  EXPECT_EQ(g().FWeather, 2);
  play->Warp(5);
  EXPECT_EQ(g().FWeather, 0);
  EXPECT_EQ(g().FUpperLevel, 16);
  hero().SetX(6 * 256 + 10);
  play->Warp(1);
  EXPECT_EQ(g().FWeather, 1);
  EXPECT_EQ(g().FPCKey, "teruteru");
}

TEST_F(SectionScripts, DuskelRoomsAndExits) {
  Visit("duskel", {5});
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g().BackChip(178 + i, 54), 98 + i % 2);
    EXPECT_EQ(g().BackChip(178 + i, 55), 32 + i % 2);
    EXPECT_EQ(g().TileAttr((178 + i) * 16, 54 * 16), 15);
  }
  EXPECT_EQ(g().BackChip(182, 54), Pattern(182, 54));
  for (int r = 50; r <= 53; ++r) EXPECT_EQ(g().BackChip(191, r), 50);
  EXPECT_EQ(g().BackChip(191, 49), Pattern(191, 49));
  EXPECT_EQ(g().FUpperLevel, 16);
  play->Warp(6);
  EXPECT_EQ(g().FCheckpoint, 5);

  Visit("duskel", {12});
  for (int c = 240; c <= 255; ++c) {
    const bool in = (c >= 241 && c <= 243) || (c >= 252 && c <= 254);
    EXPECT_EQ(g().BackChip(c, 110), in ? 135 : Pattern(c, 110)) << c;
  }
  Visit("duskel", {13});
  for (int r = 75; r <= 78; ++r) {
    EXPECT_EQ(g().BackChip(247, r), Pattern(258, r));
    EXPECT_EQ(g().BackChip(248, r), Pattern(259, r));
    EXPECT_EQ(g().BackChip(249, r), Pattern(249, r));
  }
  for (int c = 240; c <= 255; ++c)
    for (int r : {69, 70, 97, 98}) {
      const bool cleared = c >= 241 && c <= 254 && r >= 70 && r <= 97;
      EXPECT_EQ(g().TileAttr(c * 16, r * 16), cleared ? 0 : 15) << c << "," << r;
    }

  // Back from section 9 with the shield: the first door of section 8 is shut (kind 0 also
  // ends the list there). Without the shield both stay.
  Visit("duskel", {9, 8});
  EXPECT_EQ(g().FTriggers[0].Kind, 6);
  Visit("duskel", {9, 8}, [&] { g().FItemSet.set(4); });
  EXPECT_EQ(g().FTriggers[0].Kind, 0);
  EXPECT_EQ(g().FTriggers[1].Kind, 6);
  g().FItemSet.reset(4);
  play->Warp(20);
  EXPECT_EQ(g().FTriggers[0].Kind, 3);
  EXPECT_EQ(g().FTriggers[1].Kind, 0);
  EXPECT_EQ(g().FTriggers[2].Kind, 0);
}

TEST_F(SectionScripts, Morbek4IceRoomAndCheckpoints) {
  Visit("morbek4", {2});
  const TCamera& cam = play->cam();
  for (int c = 70; c < 110; ++c)
    for (int r = 0; r < 16; ++r) {
      const bool in = c >= cam.Left / 16 && c < cam.Right / 16 && r >= cam.Top / 16 + 8 && r < cam.Bottom / 16;
      EXPECT_EQ(g().TileAttr(c * 16, r * 16), in ? 15 : 4) << c << "," << r;
      EXPECT_EQ(g().BackChip(c, r), Pattern(c, r) + (in ? 6 : 0)) << c << "," << r;
    }
  g().FRematchSet.set(3);
  play->Warp(10);
  EXPECT_EQ(g().FCheckpoint, 10);
  play->Warp(0);
  EXPECT_TRUE(g().FRematchSet.none());
}

TEST_F(SectionScripts, ScrapoShaftsChainSections) {
  Visit("scrapo", {});
  play->Stand(100, 1000);
  play->Warp(10);
  EXPECT_EQ(g().FSceneNo, 14);
  EXPECT_EQ(hero().FY, 104);
  EXPECT_EQ(hero().FState, hsLadder);
  play->Warp(16);
  EXPECT_EQ(g().FSceneNo, 9);
  EXPECT_EQ(hero().FY, 1000);
  play->Warp(1);
  const TScrapoUnit& scrapo = *ScrapoUnitOf(g());
  EXPECT_EQ(scrapo.FBackdropX, 1024);
  EXPECT_EQ(scrapo.FBackdropScroll, 1568);
  EXPECT_NE(scrapo.FBackdropBitmap, nullptr);
  play->Warp(4);
  EXPECT_EQ(scrapo.FBackdropBitmap, nullptr);
}

TEST_F(SectionScripts, CameraLimitScripts) {
  Visit("duskel", {});
  EXPECT_EQ(play->cam().Right, 256 + 96);  // section 0
  play->Warp(1);
  EXPECT_EQ(play->cam().Left, 256 + 96);
  Visit("rendo", {4});
  EXPECT_EQ(play->cam().Left, 3 * 256 - 48);  // the placeholder's section 4 view starts a screen back
  play->Warp(5);
  EXPECT_EQ(play->cam().Right, 6 * 256 + 48);
  hero().SetState(hsAir, 0);
  play->Warp(4);
  EXPECT_EQ(play->cam().Left, 4352);
  EXPECT_EQ(play->cam().Right, 4864);
  play->Warp(7);
  EXPECT_EQ(play->cam().Left, 7 * 256 + 48);
  Visit("morbek1", {2, 3});
  EXPECT_EQ(g().FCheckpoint, 3);
}

TEST_F(SectionScripts, ReloadsRestoreTheMap) {
  // rendo 0 reads the map again while the hero is in its first screen.
  Visit("rendo", {1});
  g().SetBackChip(5, 5, 1);
  hero().SetX(300);
  play->Warp(0);
  EXPECT_EQ(g().BackChip(5, 5), 1);
  hero().SetX(255);
  play->Warp(0);
  EXPECT_EQ(g().BackChip(5, 5), Pattern(5, 5));
  // morbek1: a restart into section 8 reads the map again and clears column 336's front
  // tiles on rows 5-8.
  Visit("morbek1", {8});
  g().SetBackChip(7, 7, 1);
  g().FCheckpoint = 8;
  g().FRestart = 1;
  play->Pass();
  EXPECT_EQ(g().FSceneNo, 8);
  EXPECT_EQ(g().BackChip(7, 7), Pattern(7, 7));
  for (int r = 4; r <= 9; ++r)
    EXPECT_EQ(g().FrontChip(336, r), r >= 5 && r <= 8 ? kNoChip : Pattern(336, r) + 5000) << r;
}

TEST_F(SectionScripts, SmallMapsTakeNoWritesOffTheMap) {
  // A kablo map far smaller than the cells its scripts write: nothing is written, nothing breaks.
  Visit("glacio", {});
  TStageData small = test::ReadStage(PatternMap(20, 14));
  TStageData* own = g().FStage;
  g().FStage = &small;
  SelectStage(g(), "kablo");
  for (int s : {5, 7}) g().ChangeScene(s, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
  SelectStage(g(), "duskel");
  for (int s : {5, 7, 12, 13}) g().ChangeScene(s, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
  for (int c = 0; c < 20; ++c)
    for (int r = 0; r < 14; ++r) EXPECT_EQ(small.Layer1.Get(c, r), Pattern(c, r));
  g().FStage = own;
  SelectStage(g(), "glacio");
}

}  // namespace
}  // namespace vqx
