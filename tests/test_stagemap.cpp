// The stage map's rules: tile queries at the map's edges and beyond, the tile writers, chip
// animations, the scene data applied at creation, the liquid surface's motion and the weather.
#include <gtest/gtest.h>

#include <optional>

#include "engine/assets.h"
#include "engine/game.h"
#include "engine/stagemap.h"
#include "stage/stage_table.h"
#include "tests/asset_fixtures.h"
#include "tests/stage_fixtures.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

using test::GameRig;
using writers::StageMap;

class StageMapRig : public ::testing::Test {
 protected:
  void SetUp() override { rig = std::make_unique<GameRig>(); }
  TGame& game() { return rig->game(); }
  void Use(TStageData& stage) { game().FStage = &stage; }
  std::unique_ptr<GameRig> rig;
};

// ---- Tile queries ----

// A 4 x 3 tile map (64 x 48 pixels) whose corner tiles differ in attribute and back chip.
StageMap CornerMap() {
  StageMap m(64, 48);
  m.SetTile(0, 0, 31, kAttrWater);    // top left: water, chip 31
  m.SetTile(3, 0, 76, kAttrIce);      // top right: ice, a push chip
  m.SetTile(0, 2, 334, kAttrLadder);  // bottom left: ladder, a push chip
  m.SetTile(3, 2, 318, kAttrEmpty);   // bottom right: empty, a push chip
  m.SetTile(1, 1, 125, kAttrSolid2);
  return m;
}

// What every query answers for one pixel.
struct Answers {
  int attr;
  bool blocked, open, ice, spike, water, ladder, chip31, push;
  bool operator==(const Answers&) const = default;
};

Answers Ask(const TGame& g, int x, int y) {
  return {g.TileAttr(x, y),    g.IsTileBlocked(x, y), g.IsTileOpen(x, y), g.IsIceTile(x, y), g.IsSpikeTile(x, y),
          g.IsWaterTile(x, y), g.IsLadderTile(x, y),  g.IsChip31(x, y),   g.IsPushChip(x, y)};
}

void PrintTo(const Answers& a, std::ostream* os) {
  *os << "attr " << a.attr << " blocked " << a.blocked << " open " << a.open << " ice " << a.ice << " spike " << a.spike
      << " water " << a.water << " ladder " << a.ladder << " chip31 " << a.chip31 << " push " << a.push;
}

TEST_F(StageMapRig, TileQueriesAtTheEdgesAndBeyond) {
  TStageData stage = test::ReadStage(CornerMap());
  Use(stage);
  // Pixel coordinate -> the tile it falls in (truncating division), or none when outside.
  struct Coord {
    int pixel;
    std::optional<int> tile;
  };
  const Coord xs[] = {{-16, std::nullopt}, {-15, 0}, {-1, 0}, {0, 0}, {63, 3}, {64, std::nullopt}};
  const Coord ys[] = {{-16, std::nullopt}, {-15, 0}, {-1, 0}, {0, 0}, {47, 2}, {48, std::nullopt}};
  // The corner tiles' answers, written out.
  const Answers outside{15, true, false, false, false, false, false, false, false};
  auto corner = [](int column, int row) -> Answers {
    if (column == 0 && row == 0) return {1, false, true, false, false, true, false, true, false};
    if (column == 3 && row == 0) return {4, true, false, true, false, false, false, false, true};
    if (column == 0 && row == 2) return {3, false, false, false, false, false, true, false, true};
    return {0, false, true, false, false, false, false, false, true};
  };
  for (const Coord& x : xs)
    for (const Coord& y : ys) {
      SCOPED_TRACE("x " + std::to_string(x.pixel) + " y " + std::to_string(y.pixel));
      Answers want = x.tile && y.tile ? corner(*x.tile, *y.tile) : outside;
      // Only the blocked test takes every negative coordinate as outside.
      if (x.pixel < 0 || y.pixel < 0) want.blocked = true;
      EXPECT_EQ(Ask(game(), x.pixel, y.pixel), want);
    }
}

TEST_F(StageMapRig, EachAttributeAnswersItsQuery) {
  StageMap m(64, 48);
  struct Case {
    uint8_t attr;
    bool blocked, open, ice, spike, water, ladder;
  };
  const Case cases[] = {
      {0, false, true, false, false, false, false},  {1, false, true, false, false, true, false},
      {2, true, false, false, true, false, false},   {3, false, false, false, false, false, true},
      {4, true, false, true, false, false, false},   {15, true, false, false, false, false, false},
      {31, true, false, false, false, false, false}, {7, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.attr));
    m.SetAttr(1, 1, c.attr);
    TStageData stage = test::ReadStage(m);
    Use(stage);
    const Answers want{c.attr, c.blocked, c.open, c.ice, c.spike, c.water, c.ladder, false, false};
    EXPECT_EQ(Ask(game(), 16, 31), want);
    EXPECT_EQ(Ask(game(), 31, 16), want);
  }
  game().FStage = nullptr;
}

TEST_F(StageMapRig, PushChipsAndChip31AreBackLayerChips) {
  StageMap m(64, 16);
  m.SetBack(0, 0, 31);
  m.SetFront(1, 0, 31);  // a front chip does not count
  m.SetBack(2, 0, 125);
  m.SetBack(3, 0, 77);
  TStageData stage = test::ReadStage(m);
  Use(stage);
  EXPECT_TRUE(game().IsChip31(5, 5));
  EXPECT_FALSE(game().IsChip31(21, 5));
  EXPECT_TRUE(game().IsPushChip(40, 0));
  EXPECT_FALSE(game().IsPushChip(50, 0));
  EXPECT_FALSE(game().IsChip31(5, 16));  // below the map
  game().FStage = nullptr;
}

TEST_F(StageMapRig, WithoutAStageEveryTileIsOutside) {
  game().FStage = nullptr;
  for (int p : {-1, 0, 100})
    EXPECT_EQ(Ask(game(), p, p), (Answers{15, true, false, false, false, false, false, false, false}));
  game().SetBackChip(0, 0, 1);  // nothing to write into, nothing happens
  game().SetTileAttr(0, 0, 1);
  EXPECT_EQ(game().BackChip(0, 0), kNoChip);
}

TEST_F(StageMapRig, WritersChangeOnlyCellsOnTheMap) {
  StageMap m(64, 48);
  TStageData stage = test::ReadStage(m);
  Use(stage);
  const TStageData before = stage;
  // Hard-coded cells of stage objects written into a smaller map leave it as it is.
  const int cells[][2] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {129, 70}, {-2147483647 - 1, 5}, {5, 2147483647}};
  for (const auto& c : cells) {
    game().SetBackChip(c[0], c[1], 269);
    game().SetFrontChip(c[0], c[1], 269);
    game().SetTileAttr(c[0], c[1], kAttrSpikes);
    EXPECT_EQ(game().BackChip(c[0], c[1]), kNoChip);
    EXPECT_EQ(game().FrontChip(c[0], c[1]), kNoChip);
  }
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(stage.Layer1.Get(col, row), before.Layer1.Get(col, row));
      EXPECT_EQ(stage.Layer2.Get(col, row), before.Layer2.Get(col, row));
      EXPECT_EQ(stage.Attrs.Get(col, row), before.Attrs.Get(col, row));
    }
  // The last cell of the map takes the write.
  game().SetBackChip(3, 2, 269);
  game().SetFrontChip(3, 2, 12);
  game().SetTileAttr(3, 2, kAttrSpikes);
  EXPECT_EQ(game().BackChip(3, 2), 269);
  EXPECT_EQ(game().FrontChip(3, 2), 12);
  EXPECT_TRUE(game().IsSpikeTile(63, 47));
  game().FStage = nullptr;
}

// ---- Chip animations ----

// The chip the drawers show for a chip at the game's current tick.
uint16_t Shown(const TGame& g, uint16_t chip) {
  uint16_t out = 0;
  return g.AnimatedChip(chip, out) && out != kNoChip ? out : chip;
}

TEST_F(StageMapRig, ChipAnimationCyclesWithTheTickCounter) {
  TStageData stage = test::ReadStage(StageMap(16, 16));
  Use(stage);
  game().ClearChipAnims(stage);
  game().AddChipAnim(stage, "40,41,42");
  game().AddChipAnim(stage, "7,-1,8");  // a replacement of -1 shows the chip itself
  for (uint32_t tick = 1000; tick < 1000 + 60; ++tick) {
    game().FTick = tick;
    const uint16_t want[] = {40, 41, 42};
    EXPECT_EQ(Shown(game(), 40), want[tick % 30 / 10]) << tick;
    const uint16_t want7[] = {7, 7, 8};
    EXPECT_EQ(Shown(game(), 7), want7[tick % 30 / 10]) << tick;
  }
  EXPECT_EQ(Shown(game(), 41), 41);  // a replacement is not animated itself
  game().FTick = 15;
  game().FChipAnimOn = 0;
  uint16_t out = 0;
  EXPECT_FALSE(game().AnimatedChip(40, out));
  game().FChipAnimOn = 2;  // any value but 0 runs them
  EXPECT_EQ(Shown(game(), 40), 41);
  game().FChipAnimOn = 1;
  game().FStage = nullptr;
}

TEST_F(StageMapRig, AddChipAnimFillsTheFirstEntryWithoutReplacements) {
  TStageData stage;
  game().ClearChipAnims(stage);
  game().AddChipAnim(stage, "30");  // takes entry 0 but leaves its count at 0 ...
  EXPECT_EQ(stage.ChipAnims[0].Chip, 30);
  EXPECT_EQ(stage.ChipAnims[0].Count, 0);
  game().AddChipAnim(stage, "31,32");  // ... so the next line takes it again
  EXPECT_EQ(stage.ChipAnims[0].Chip, 31);
  EXPECT_EQ(stage.ChipAnims[0].Count, 1);
  EXPECT_EQ(stage.ChipAnims[1].Chip, -1);
  game().AddChipAnim(stage, "");  // an empty line adds nothing
  EXPECT_EQ(stage.ChipAnims[1].Chip, -1);
}

TEST_F(StageMapRig, AnimationSearchStopsAtTheFirstFreeEntry) {
  TStageData stage = test::ReadStage(StageMap(16, 16));
  Use(stage);
  game().ClearChipAnims(stage);
  stage.ChipAnims[1].Chip = 50;  // behind a free entry
  stage.ChipAnims[1].Count = 1;
  stage.ChipAnims[1].Frames[0] = 51;
  game().FTick = 10;
  uint16_t out = 0;
  EXPECT_FALSE(game().AnimatedChip(50, out));
  game().FStage = nullptr;
}

TEST_F(StageMapRig, LongLinesKeepTheirFirst32ReplacementsAndSurplusLinesAreLeftOut) {
  TStageData stage = test::ReadStage(StageMap(16, 16));
  Use(stage);
  game().ClearChipAnims(stage);
  std::string line = "500";
  for (int i = 0; i < 40; ++i) line += "," + std::to_string(600 + i);
  game().AddChipAnim(stage, line);
  EXPECT_EQ(stage.ChipAnims[0].Count, 32);
  EXPECT_EQ(stage.ChipAnims[0].Frames[31], 631);
  EXPECT_EQ(stage.ChipAnims[1].Chip, -1);  // nothing spilled into the next entry
  // The cycle is the chip and 32 replacements, 10 ticks each.
  game().FTick = 330 * 7 + 329;
  EXPECT_EQ(Shown(game(), 500), 631);
  game().FTick = 330 * 8;
  EXPECT_EQ(Shown(game(), 500), 500);

  for (int n = 1; n < 64; ++n) game().AddChipAnim(stage, std::to_string(n) + ",9");
  game().AddChipAnim(stage, "1000,9");  // no entry is free any more
  for (int n = 1; n < 64; ++n) EXPECT_EQ(stage.ChipAnims[static_cast<size_t>(n)].Chip, n);
  EXPECT_EQ(stage.ChipAnims[0].Chip, 500);
  game().FTick = 10;
  EXPECT_EQ(Shown(game(), 1000), 1000);
  EXPECT_EQ(Shown(game(), 63), 9);
  game().FStage = nullptr;
}

TEST_F(StageMapRig, MalformedChipAnimationLineEndsTheProgram) {
  TStageData stage;
  game().ClearChipAnims(stage);
  EXPECT_EXIT(game().AddChipAnim(stage, "40,x1"), ::testing::ExitedWithCode(3),
              test::FatalLine("'x1' is not a valid integer value"));
}

// ---- Scene data at creation ----

TEST_F(StageMapRig, CreationAppliesTheSceneDataOfEveryStage) {
  for (const std::string& key : game().FSceneData->Keys()) {
    SCOPED_TRACE(key);
    const TStageData* stage = game().FStages->Find(key);
    EXPECT_NE(stage->ContinueScene, -1);
    EXPECT_GE(stage->BossScene, 1);
  }
  // The engine test room's animated chip.
  const TStageData* room = game().FStages->Find("morbek4");
  EXPECT_EQ(room->ChipAnims[0].Chip, 40);
  EXPECT_EQ(room->ChipAnims[0].Count, 2);
  EXPECT_EQ(room->ChipAnims[1].Chip, -1);
}

class SceneDataApply : public StageMapRig {
 protected:
  // Replaces the game's scene data by a fixture file and applies it.
  void Apply(const std::vector<writers::SceneBlock>& blocks) {
    dir.write("scenedata.dat", writers::SceneDataFile(blocks));
    game().FSceneData = std::make_unique<TSceneDataList>(game().FPlatform.files, dir.file("scenedata.dat"));
    game().ApplySceneData();
  }
  static writers::SceneBlock Block(const std::string& key, std::vector<std::string> stageWide) {
    writers::SceneBlock b;
    b.Key = key;
    b.StageWide = std::move(stageWide);
    b.Sections = {writers::SectionLines("2,10,0,0,1,1"), writers::SectionLines("2,10,1,0,2,1")};
    return b;
  }
  test::TempDir dir;
};

TEST_F(SceneDataApply, StageWidePartGivesSectionsAndAnimations) {
  TStageData* hoppo = game().FStages->Find("hoppo");
  hoppo->ChipAnims[5].Chip = 77;  // left over from before: cleared
  hoppo->ChipAnims[5].Count = 3;
  Apply({Block("nosuchstage", writers::StageWideLines(9, 9)),
         Block("Hoppo", {"[Continue]", "5", "[Boss]", "7", "[ChipAnim]", "10,11", "20", "30,31,32"})});
  EXPECT_EQ(hoppo->ContinueScene, 5);
  EXPECT_EQ(hoppo->BossScene, 7);
  EXPECT_EQ(hoppo->ChipAnims[0].Chip, 10);
  EXPECT_EQ(hoppo->ChipAnims[0].Count, 1);
  EXPECT_EQ(hoppo->ChipAnims[1].Chip, 30);  // "20" took entry 1 without replacements
  EXPECT_EQ(hoppo->ChipAnims[1].Count, 2);
  EXPECT_EQ(hoppo->ChipAnims[1].Frames[1], 32);
  EXPECT_EQ(hoppo->ChipAnims[2].Chip, -1);
  EXPECT_EQ(hoppo->ChipAnims[5].Chip, -1);
  EXPECT_EQ(hoppo->ChipAnims[5].Count, 0);
}

TEST_F(SceneDataApply, MissingHeaderOrNumberEndsTheProgram) {
  const std::string file = dir.file("scenedata.dat");
  EXPECT_EXIT(Apply({Block("glacio", {"[Continue]", "2", "[ChipAnim]"})}), ::testing::ExitedWithCode(3),
              test::FatalLine(file + " が正しくありません：ステージ「glacio」のセクション2に「[Boss]」がありません"));
  EXPECT_EXIT(
      Apply({Block("glacio", {"[Continue]", "2", "[Boss]", "3"})}), ::testing::ExitedWithCode(3),
      test::FatalLine(file + " が正しくありません：ステージ「glacio」のセクション2に「[ChipAnim]」がありません"));
  EXPECT_EXIT(Apply({Block("glacio", {"[Continue]", "two", "[Boss]", "3", "[ChipAnim]"})}),
              ::testing::ExitedWithCode(3), test::FatalLine(file + " 7行目：'two' is not a valid integer value"));
  // (Lines 1-5: the key list, the block's start and "*all"; the chip animation "[Continue]"
  // is line 7.)
  EXPECT_EXIT(Apply({Block("glacio", {"[ChipAnim]", "[Continue]", "2", "[Boss]", "3"})}), ::testing::ExitedWithCode(3),
              test::FatalLine(file + " 7行目：'[Continue]' is not a valid integer value"));
  // "[Boss]" as the block's last line: the number line is missing (no line to name).
  EXPECT_EXIT(Apply({Block("glacio", {"[Continue]", "2", "[ChipAnim]", "[Boss]"})}), ::testing::ExitedWithCode(3),
              test::FatalLine("'' is not a valid integer value"));
}

// ---- Liquid surface ----

TEST_F(StageMapRig, LiquidRisesAndSinksOverItsWholePeriod) {
  SelectStage(game(), "kablo");
  game().StartLiquid(848);
  EXPECT_EQ(game().FLiquidBitmap, game().FBitmaps->Find("yakueki"));
  // The steps of a whole period: (ticks, step per tick) while rising, the turn, then falling.
  struct Leg {
    int ticks;
    double step;
  };
  const Leg legs[] = {{61, -0.25}, {160, -0.5}, {64, -0.25}, {1, 0},   // up to 111.25 above the start
                      {61, 0.25},  {160, 0.5},  {64, 0.25},  {1, 0}};  // back down, then the turn
  for (int round = 0; round < 2; ++round) {
    double exact = 848;
    int tick = 0;
    for (size_t leg = 0; leg < std::size(legs); ++leg) {
      for (int i = 0; i < legs[leg].ticks; ++i, ++tick) {
        game().UpdateLiquid();
        exact += legs[leg].step;
        ASSERT_DOUBLE_EQ(game().FLiquidExactY, exact) << "round " << round << " tick " << tick;
        ASSERT_EQ(game().FLiquidY, Trunc(exact)) << tick;
      }
      // The direction turns on the last tick of the fourth and eighth legs.
      if (leg == 3) {
        EXPECT_EQ(game().FLiquidFalling, 1);
      }
      if (leg == 2) {
        EXPECT_EQ(game().FLiquidY, 848 - 112);  // the highest point
        EXPECT_EQ(game().FLiquidFalling, 0);
      }
    }
    EXPECT_EQ(tick, 572);
    EXPECT_EQ(game().FLiquidY, 848);
    EXPECT_EQ(game().FLiquidFalling, 0);
  }
}

TEST_F(StageMapRig, LiquidMovesOnlyInKabloWhileOn) {
  SelectStage(game(), "morbek3");
  game().StartLiquid(792);
  game().UpdateLiquid();
  EXPECT_EQ(game().FLiquidExactY, 792);
  SelectStage(game(), "kablo");
  game().FLiquidOn = 2;  // only 1 is on
  game().UpdateLiquid();
  EXPECT_EQ(game().FLiquidExactY, 792);
  game().FLiquidOn = 1;
  game().UpdateLiquid();
  EXPECT_EQ(game().FLiquidExactY, 791.75);
  EXPECT_EQ(game().FLiquidY, 791);
  game().ClearLiquid();
  EXPECT_EQ(game().FLiquidOn, 0);
  EXPECT_EQ(game().FLiquidY, 0);
  EXPECT_EQ(game().FLiquidBase, 0);
  EXPECT_EQ(game().FLiquidBitmap, nullptr);
}

// ---- Weather ----

TEST(Weather, SetWeatherInTheStageScene) {
  GameRig rig("[Debug]\nGoAction=1\n");
  rig.Pass();
  TGame& g = rig.game();
  ASSERT_EQ(g.FScene, 2);
  struct Case {
    const char* stage;
    int section, mode;
    int weather, flip, upper;
    const char* pcKey;  // "" : no palette change running
  };
  const Case cases[] = {
      {"nimbo", 11, 1, 1, 1, 16, "nimboman"},    {"nimbo", 3, 1, 1, 1, 16, "teruteru"},
      {"morbek4", 0, 1, 1, 1, 16, "nimboman_a"}, {"glacio", 0, 1, 1, 1, 16, "kablo"},
      {"duskel", 0, 1, 1, 1, 5, "kablo"},        {"nimbo", 0, 2, 2, 0, 16, ""},
      {"nimbo", 0, 0, 0, 0, 16, "kablo"},        {"nimbo", 0, 3, 9, 0, 16, "kablo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stage) + " " + std::to_string(c.section) + " mode " + std::to_string(c.mode));
    SelectStage(g, c.stage);
    g.FSceneNo = c.section;
    g.FWeather = 9;
    g.FWeatherFlip = 0;
    g.FUpperLevel = 5;
    g.StartPaletteChange("kablo");  // the palette change running before
    g.SetWeather(c.mode);
    EXPECT_EQ(g.FWeather, c.weather);
    EXPECT_EQ(g.FWeatherFlip, c.flip);
    EXPECT_EQ(g.FUpperLevel, c.upper);
    EXPECT_EQ(g.FPCKey, c.pcKey);
    EXPECT_EQ(g.FPCState, std::string(c.pcKey).empty() ? 2 : 0);
  }
}

TEST(Weather, SetWeatherOutsideTheStageSceneDoesNothing) {
  GameRig rig;
  rig.Pass();
  TGame& g = rig.game();
  ASSERT_NE(g.FScene, 2);
  SelectStage(g, "nimbo");
  g.FUpperLevel = 5;
  g.FWeather = 0;
  g.StopPaletteChange();
  for (int mode : {1, 2, 0}) {
    g.SetWeather(mode);
    EXPECT_EQ(g.FWeather, 0);
    EXPECT_EQ(g.FUpperLevel, 5);
    EXPECT_EQ(g.FPCKey, "");
  }
}

}  // namespace
}  // namespace vqx
