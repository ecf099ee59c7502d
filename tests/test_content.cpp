// The placeholder content set: every listed file, the base palette, legible sheets, stage
// maps that hold a hero, scene data with all 14 stages, and a game that starts on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/assets.h"
#include "engine/fatal.h"
#include "engine/game.h"
#include "compose/compose.h"
#include "engine/mainwindow.h"
#include "engine/resources.h"
#include "tests/asset_fixtures.h"

namespace vqx {
namespace {

using test::ContentDir;
using test::FatalLine;

// The placeholder set as the working folder of a headless platform.
class ContentSet : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    // If getcwd fails, "." is kept, and TearDown then stays in the content folder.
    old_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
    // The working folder changes before the platform is created, because the asset paths in these
    // tests are relative. A failure here returns before host_ is set; the test body is then
    // skipped, but TearDown still runs.
    ASSERT_EQ(chdir(ContentDir().c_str()), 0);
    host_ = std::make_unique<plat::HeadlessPlatform>(ContentDir());
  }
  void TearDown() override {
    // The platform goes while its content folder is still the working folder. reset() on an empty
    // pointer does nothing, so this also holds after a SetUp that stopped early.
    host_.reset();
    if (chdir(old_.c_str()) != 0) {
    }
  }
  // The reference points into host_ and is valid from the end of SetUp until TearDown.
  plat::Files& files() { return *host_->files; }
  std::unique_ptr<plat::HeadlessPlatform> host_;
  std::string old_;
};

// The sum of the three colour bytes, from 0 for black to 765 for white. The index must lie within
// 0 to 255, since nothing checks it.
int Brightness(const CPalette& p, int i) {
  const size_t at = static_cast<size_t>(i) * 3;
  return p.bgr[at] + p.bgr[at + 1] + p.bgr[at + 2];
}

TEST(BasePalette, DistinctColoursInRowsOfBrightnessSteps) {
  const CPalette p = writers::BasePalette();
  std::set<std::array<uint8_t, 3>> colours;
  for (int i = 0; i < 256; ++i) {
    const size_t at = static_cast<size_t>(i) * 3;
    // The set drops equal triples, so its final size of 256 proves that no two entries share a
    // colour.
    colours.insert({p.bgr[at], p.bgr[at + 1], p.bgr[at + 2]});
    if (i != 15) {
      EXPECT_GT(Brightness(p, i), 0) << "only entry 15 is black: " << i;
    }
    // Within each group of four rows, a row is darker than the one below it in the table.
    if (i % 64 >= 16 && i != 31) {
      EXPECT_LT(Brightness(p, i - 16), Brightness(p, i)) << i;
    }
  }
  EXPECT_EQ(colours.size(), 256u);
  EXPECT_EQ(Brightness(p, 15), 0);
  // A sum of 765 needs all three bytes at 255, so entry 48 is pure white.
  EXPECT_EQ(Brightness(p, 48), 3 * 255);
  EXPECT_EQ(p.bgr[255 * 3 + 0], 255);  // magenta: blue and red full, no green
  EXPECT_EQ(p.bgr[255 * 3 + 1], 0);
  EXPECT_EQ(p.bgr[255 * 3 + 2], 255);
}

TEST_F(ContentSet, EveryListedFileIsThere) {
  struct Folder {
    const char* list;
    size_t distinct;
  };
  for (const Folder& f : {Folder{"STG_LIST", 14}, Folder{"BMP_LIST", 312}, Folder{"BGM_LIST", 33},
                          Folder{"SE_LIST", 76}, Folder{"PC_LIST", 28}}) {
    // Paths are counted and not entries: two keys that name the same file add one path to the set,
    // while the existence check still runs for each entry.
    std::set<std::string> paths;
    for (const TResourceEntry& e : ResourceEntries(ResourceText(f.list))) {
      EXPECT_TRUE(files().exists(e.Path)) << e.Path;
      paths.insert(e.Path);
    }
    EXPECT_EQ(paths.size(), f.distinct) << f.list;
  }
  for (const char* p : {"config.ini", "stg\\enemydata.dat", "stg\\scenedata.dat", "image\\blatto-mo.bmp"})
    EXPECT_TRUE(files().exists(p)) << p;
}

TEST_F(ContentSet, BitmapsCarryTheBasePaletteAndTheSizesTheirUsersRead) {
  TBMPList list(files());
  ASSERT_EQ(list.Count(), 312u);
  const CPalette base = writers::BasePalette();
  for (const TResourceEntry& e : ResourceEntries(ResourceText("BMP_LIST")))
    ASSERT_EQ(LoadPalette(files(), e.Path).bgr, base.bgr) << e.Path;
  // These sizes are exact, not minimums. The text sheet, for one, must be 128 by 128, because the
  // font test below computes its offsets from a row length of 128.
  struct Size {
    const char* key;
    int w, h;
  };
  for (const Size& s : {Size{"text", 128, 128}, Size{"bosstext", 80, 144}, Size{"weather", 224, 32},
                        Size{"yakueki", 96, 196}, Size{"select", 256, 224}, Size{"elevator", 256, 224},
                        Size{"stg_kablo", 256, 512}, Size{"stg_morbek4", 256, 512}, Size{"bar", 256, 256}}) {
    const CBitmap8* b = list.Find(s.key);
    EXPECT_EQ(b->Width, s.w) << s.key;
    EXPECT_EQ(b->Height, s.h) << s.key;
  }
}

TEST_F(ContentSet, FontCellsAreDistinctForEveryCharacterOfTheTable) {
  const CBitmap8 font = LoadBitmap8(files(), "image\\text.bmp");
  // Cells as 64-pixel strings; blank cells are the full-width spaces.
  std::map<std::string, int> seen;
  int blank = 0;
  for (int i = 0; i < 256; ++i) {
    std::string cell;
    // The sheet holds 16 by 16 cells of 8 by 8 pixels. Cell 17 is in row 1, column 1, so its first
    // pixel is at (1 * 8 + 0) * 128 + 1 * 8 = 1032.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        cell.push_back(static_cast<char>(font.Pixels[static_cast<size_t>(((i / 16) * 8 + y) * 128 + (i % 16) * 8 + x)]));
    // Only two palette entries may occur: 255, the magenta that fills blank cells, and 48, the
    // white of the base palette.
    for (char c : cell) ASSERT_TRUE(c == static_cast<char>(255) || c == static_cast<char>(48)) << i;
    // Blank cells are all alike and would count as duplicates, so they are counted apart. With 80
    // of them, the other 176 cells must all differ.
    if (cell == std::string(64, static_cast<char>(255))) {
      ++blank;
      continue;
    }
    // emplace keeps the earlier entry when the pattern is known, so it->second is the first cell
    // with that look and the message can name both.
    auto [it, fresh] = seen.emplace(cell, i);
    EXPECT_TRUE(fresh) << "cells " << it->second << " and " << i << " look alike";
  }
  EXPECT_EQ(blank, 80);  // the table's full-width spaces
}

TEST_F(ContentSet, SceneDataHoldsEveryStageWithValidBlocks) {
  TSTGList stages(files());
  TSceneDataList scenes(files());
  std::vector<std::string> keys = scenes.Keys();
  ASSERT_EQ(keys.size(), 14u);
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    TStageData* stage = stages.Find(key);
    const int count = scenes.SectionCount(key);
    // At least two numbered sections and the stage part, which is stored last at index count - 1.
    ASSERT_GE(count, 3);
    const int last = count - 1;
    const TSceneLines& wide = scenes.GetScene(key, last);
    // FindHeader gives the index of the header line, and the value is on the line after it. A
    // missing header ends the program inside FindHeader, so the index used here belongs to a
    // header that was found.
    const int boss = StrToInt(wide[scenes.FindHeader(key, last, "[Boss]") + 1]);
    const int cont = StrToInt(wide[scenes.FindHeader(key, last, "[Continue]") + 1]);
    // A boss section of 0 would make the checkpoint before it section -1, which GetScene refuses.
    EXPECT_GE(boss, 1);
    EXPECT_LT(boss, last);
    EXPECT_LT(cont, last);
    const size_t anims = scenes.FindHeader(key, last, "[ChipAnim]");
    // The loop runs to the end of the stage part, so [ChipAnim] has to be its last header: a
    // header line after it has no comma and would fail.
    for (size_t i = anims + 1; i < wide.size(); ++i) EXPECT_NE(wide[i].find(','), std::string::npos);
    for (int n = 0; n < last; ++n) {
      SCOPED_TRACE(n);
      const TSceneLines& lines = scenes.GetScene(key, n);
      const size_t cam = scenes.FindHeader(key, n, "[Camera]");
      const size_t exits = scenes.FindHeader(key, n, "[SceneChange]");
      const size_t enemies = scenes.FindHeader(key, n, "[Enemy]");
      // The lines between the two headers are taken as the exits. In the other order the exit loop
      // below would run zero times and check nothing.
      EXPECT_LT(exits, enemies);
      std::vector<int> v;
      std::string field;
      // The added comma closes the last field, so "2,10,0,0,2,1" yields six numbers and not five.
      for (char c : lines[cam + 1] + ",") {
        if (c == ',') v.push_back(StrToInt(field)), field.clear();
        else field += c;
      }
      ASSERT_EQ(v.size(), 6u);
      // The start tile is open (air, or the water of a flooded section) and a solid floor lies
      // below it (or ice, which the ice boss's rematch room holds and its script makes solid);
      // the view stays on the map.
      const int col = v[0], row = v[1];
      // The third arguments, 15 here and 0 for the floor, are values that the following checks
      // refuse. A lookup that hands its third argument back therefore fails the test.
      const uint8_t start = stage->Attrs.Get(col, row, 15);
      EXPECT_TRUE(start == 0 || start == 1) << static_cast<int>(start);
      const uint8_t floor = stage->Attrs.Get(col, row + 2, 0);
      EXPECT_TRUE(floor == 15 || floor == 4) << static_cast<int>(floor);
      EXPECT_LE(v[4] * 256, stage->Width);
      EXPECT_LE(v[5] * 224, stage->Height);
      EXPECT_GE(col * 16, v[2] * 256);
      EXPECT_LT(col * 16, v[4] * 256);
      // Exits lead to sections that exist.
      for (size_t i = exits + 1; i < enemies; ++i) {
        const std::string& e = lines[i];
        // The target is the field after the last comma: "31,10,sdRight,13" leads to section 13. It
        // must stay below last, because that index is the stage part and no room.
        const int target = StrToInt(e.substr(e.rfind(',') + 1));
        EXPECT_GE(target, 0);
        EXPECT_LT(target, last);
      }
    }
  }
  // The engine test room: two screens, floor rows 12-13, chip 40 at (10, 11), exit right.
  TStageData* room = stages.Find("morbek4");
  EXPECT_EQ(room->Layer1.Get(10, 11), 40);
  EXPECT_EQ(room->Attrs.Get(20, 13), 15);
  EXPECT_EQ(scenes.GetScene("morbek4", 0)[1], "2,10,0,0,2,1");
  EXPECT_EQ(scenes.GetScene("morbek4", 0)[3], "31,10,sdRight,13");
  // Maps cover the cells that stage scripts rewrite.
  EXPECT_GE(stages.Find("nimbo")->Layer1.Columns(), 404);
  EXPECT_GE(stages.Find("duskel")->Layer1.Rows(), 111);
  EXPECT_GE(stages.Find("kablo")->Layer1.Rows(), 71);
}

TEST_F(ContentSet, PaletteChangesAndSoundsAreShortValidFiles) {
  TPCList pcs(files());
  EXPECT_EQ(pcs.Count(), 28u);
  EXPECT_LE(pcs.Find("scrapo").Length, 6);
  EXPECT_GE(pcs.Find("fade").Frames, pcs.Find("fade").Length);
  for (const char* list : {"SE_LIST", "BGM_LIST"}) {
    for (const TResourceEntry& e : ResourceEntries(ResourceText(list))) {
      std::vector<uint8_t> b;
      std::string msg;
      ASSERT_TRUE(files().readAll(e.Path, b, msg));
      // The sample data starts at byte 44, so 48 bytes mean at least two samples. Stopping here
      // also keeps the fixed offsets below, up to byte 43, inside the vector.
      ASSERT_GE(b.size(), 48u);
      EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
      EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
      EXPECT_EQ(b[20] | b[21] << 8, 1);  // PCM
      EXPECT_EQ(b[22], 1);               // mono
      EXPECT_EQ(b[24] | b[25] << 8 | b[26] << 16, 22050);
      EXPECT_EQ(b[34], 16);
      uint32_t data = 0;  // the data chunk's size
      // The size is little-endian. The cast comes before the shift because a byte would otherwise
      // be promoted to int, and its top bit shifted by 24 would reach the sign.
      for (size_t i = 0; i < 4; ++i) data |= static_cast<uint32_t>(b[40 + i]) << (8 * i);
      EXPECT_EQ(b.size(), 44u + data);
      // 22050 samples of two bytes make 44100 bytes a second, so the limit of 0.5 seconds is 22050
      // bytes of data.
      const double seconds = data / 44100.0;
      if (std::string(list) == "SE_LIST") {
        EXPECT_GE(seconds, 0.05) << e.Path;
        EXPECT_LE(seconds, 0.5) << e.Path;
      } else {
        EXPECT_GE(seconds, 0.5) << e.Path;
        EXPECT_LE(seconds, 2.0) << e.Path;
      }
    }
  }
}

// The game started on the placeholder set takes its palette from the program folder and
// every asset from the working folder.
TEST(ContentGame, CreationLoadsEveryListFromTheSet) {
  test::TempDir programDir;
  CPalette own = writers::BasePalette();
  own.bgr[0] = 1;  // tells the program folder's palette from the working folder's
  programDir.write("image/voltaro.bmp", writers::BitmapFile(writers::SolidBitmap(4, 4, 0), own));
  // The configuration is written to the program folder too, with music and sounds switched off.
  programDir.write("config.ini", "[Sound]\r\nBGM=0\r\nSE=0\r\n");
  char cwd[4096];
  const std::string old = getcwd(cwd, sizeof cwd) ? cwd : ".";
  ASSERT_EQ(chdir(ContentDir().c_str()), 0);
  {
    plat::HeadlessPlatform host(programDir.path());
    TMainWindow window(host.platform(), GameParts());
    window.FormCreate();
    TGame& g = *window.game();
    EXPECT_EQ(g.FBasePalette->bgr, own.bgr);
    // These compare addresses: the game has to use the bitmaps owned by its list and not copies of
    // them.
    EXPECT_EQ(g.FFontBitmap, g.FBitmaps->Find("text"));
    EXPECT_EQ(g.FBossTextBitmap, g.FBitmaps->Find("bosstext"));
    EXPECT_EQ(g.FWeatherBitmap, g.FBitmaps->Find("weather"));
    EXPECT_EQ(g.FStages->Count(), 14u);
    EXPECT_EQ(g.FPCList->Count(), 28u);
    EXPECT_EQ(g.FSceneData->Keys().size(), 14u);
    // Bitmaps load before the stages, which load before the data files.
    std::vector<std::string> opened;
    // A log line has fields separated by tabs, and the path of an open is the last one. The order
    // of the lines is the order of loading.
    for (const std::string& l : host.log.lines)
      if (l.find("\topen\t") != std::string::npos) opened.push_back(l.substr(l.rfind('\t') + 1));
    // A path that was never opened gets opened.size(), which is behind every real position. The
    // last check rules this out for alert.pc, and the chain before it then does so for
    // scenedata.dat, enemydata.dat and velox.dat.
    auto at = [&](const std::string& p) { return std::find(opened.begin(), opened.end(), p) - opened.begin(); };
    EXPECT_LT(at(programDir.path() + "/image\\voltaro.bmp"), at("image\\bar.bmp"));
    EXPECT_LT(at("image\\yakueki.bmp"), at("stg\\demo.dat"));
    EXPECT_LT(at("stg\\velox.dat"), at("stg\\enemydata.dat"));
    EXPECT_LT(at("stg\\enemydata.dat"), at("stg\\scenedata.dat"));
    EXPECT_LT(at("stg\\scenedata.dat"), at("pc\\alert.pc"));
    EXPECT_LT(at("pc\\alert.pc"), static_cast<std::ptrdiff_t>(opened.size()));
    // FormDestroy runs before the block ends, and the block ends before the working folder is
    // restored, so window and platform are gone by then.
    window.FormDestroy();
  }
  EXPECT_EQ(chdir(old.c_str()), 0);
}

TEST(ContentGame, AMissingProgramFolderPaletteEndsStartUp) {
  test::TempDir programDir;
  char cwd[4096];
  const std::string old = getcwd(cwd, sizeof cwd) ? cwd : ".";
  ASSERT_EQ(chdir(ContentDir().c_str()), 0);
  // The whole start-up is inside the death test and runs in a child process. The test process goes
  // on and can restore its folder. The program folder is empty, while the working folder holds the
  // full set, so the message must carry the program folder's path.
  EXPECT_EXIT(
      {
        plat::HeadlessPlatform host(programDir.path());
        TMainWindow window(host.platform(), GameParts());
        window.FormCreate();
      },
      ::testing::ExitedWithCode(3), FatalLine(programDir.path() + "/image\\voltaro.bmp が開けません"));
  EXPECT_EQ(chdir(old.c_str()), 0);
}

}  // namespace
}  // namespace vqx
