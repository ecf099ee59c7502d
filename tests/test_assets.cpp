// The resource lists' readers: stages (with reloading), bitmaps and palette changes; load
// order, key rules and every message.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/assets.h"
#include "tests/asset_fixtures.h"

namespace vqx {
namespace {

using test::AssetFolder;
using test::FatalLine;
using writers::StageFile;
using writers::StageMap;

// A map whose back chip of (c, r) is 100 c + r, front chip 1000 + that, attribute c + r.
StageMap Numbered(int w, int h) {
  // Sizes are in pixels and a tile is 16 by 16, so 256 x 224 gives 16 columns and 14 rows. The
  // chip values tell column from row: (2, 3) holds back chip 203, front chip 1203 and attribute 5,
  // while (3, 2) would hold 302. A reader that swapped the indices would therefore show up in the
  // chip layers.
  StageMap m(w, h);
  for (int r = 0; r < m.Rows(); ++r)
    for (int c = 0; c < m.Columns(); ++c) {
      m.SetBack(c, r, static_cast<uint16_t>(100 * c + r));
      m.SetFront(c, r, static_cast<uint16_t>(1000 + 100 * c + r));
      m.SetAttr(c, r, static_cast<uint8_t>(c + r));
    }
  return m;
}

// The span only views the string's bytes, so the string has to outlive it; callers keep the file
// in a local while it is decoded.
std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// ---- Stages ----

TEST(StageFileRead, LayersAreStoredRowByRowAndIndexedByColumnThenRow) {
  // The 12 header bytes are three 32-bit fields (identifier, width, height), and each tile takes
  // two 16-bit chips and an 8-bit attribute, hence the 5 in the size below.
  const std::string file = StageFile(Numbered(256, 224));
  ASSERT_EQ(file.size(), 1132u);  // 14 x 16 tiles x 5 + 12
  TStageData s;
  std::string error;
  ASSERT_TRUE(DecodeStage(Bytes(file), "stg\\a.dat", s, false, error)) << error;
  EXPECT_EQ(s.Width, 256);
  EXPECT_EQ(s.Height, 224);
  // The file has no field for either scene, so a fresh read leaves both at -1.
  EXPECT_EQ(s.ContinueScene, -1);
  EXPECT_EQ(s.BossScene, -1);
  ASSERT_EQ(s.Layer1.Columns(), 16);
  ASSERT_EQ(s.Layer1.Rows(), 14);
  // The first and last column and row are among the samples, so a layer shifted by one tile or
  // stored column by column fails here.
  for (int c : {0, 1, 15})
    for (int r : {0, 5, 13}) {
      EXPECT_EQ(s.Layer1.Get(c, r), 100 * c + r);
      EXPECT_EQ(s.Layer2.Get(c, r), 1000 + 100 * c + r);
      EXPECT_EQ(s.Attrs.Get(c, r), c + r);
    }
  // Off the layers: the caller's value, and writes change nothing.
  EXPECT_EQ(s.Attrs.Get(16, 0, 15), 15);
  // The third argument of Get is what comes back outside the layer, while the third argument of
  // Set is the value to store. Rows run from 0 to 13, so row 14 is the first one Set refuses.
  EXPECT_EQ(s.Layer1.Get(-1, 0, 7), 7);
  EXPECT_FALSE(s.Layer1.Set(0, 14, 5));
  EXPECT_TRUE(s.Layer1.Set(15, 13, 5));
  EXPECT_EQ(s.Layer1.Get(15, 13), 5);
}

// One damaged file and the end of the message it must give; the path is put in front when the
// expected line is built.
struct BadStage {
  const char* what;
  std::string bytes;
  std::string suffix;  // the message after the path
};

// A stage file with zeroed tiles whose count is given apart from the width and height, so a case
// can make the length agree with the sizes or contradict them. Negative sizes go through the cast
// with their bits unchanged.
std::string Header(uint32_t id, int32_t w, int32_t h, size_t tiles) {
  std::string f;
  writers::Put32(f, 0, id);
  writers::Put32(f, 4, static_cast<uint32_t>(w));
  writers::Put32(f, 8, static_cast<uint32_t>(h));
  f.resize(12 + 5 * tiles, '\0');
  return f;
}

TEST(StageFileRead, BadIdentifiersAndSizesEndTheProgram) {
  // The valid file is 1132 bytes, so this one has 1133, and its first 1131 bytes are the file that
  // is one byte short.
  std::string oneTooMany = StageFile(Numbered(256, 224)) + "x";
  // The identifier is judged before the size, so files too short to hold one get the identifier
  // message. The number ending the other messages is 8 + 2 x (width / 16) x (height / 16) with
  // whole-number division: 256 x 224 gives 8 + 2 x 224 = 456, width 24 with height 16 gives 10,
  // and height -224 gives 8 - 448 = -440. A file cut after the width counts as having no rows and
  // gives 8.
  const BadStage cases[] = {
      {"one byte too many", oneTooMany, " は正しいステージデータではありません456"},
      {"one byte short", oneTooMany.substr(0, 1131), " は正しいステージデータではありません456"},
      {"identifier 4001", Header(4001, 256, 224, 224), " は正しいステージデータではありません。IDエラー"},
      {"empty file", "", " は正しいステージデータではありません。IDエラー"},
      {"cut in the identifier", Header(4000, 16, 16, 1).substr(0, 3), " は正しいステージデータではありません。IDエラー"},
      {"cut after the width", Header(4000, 256, 224, 0).substr(0, 8), " は正しいステージデータではありません8"},
      // Sizes whose byte count matches (w x h) div 256 but that are not whole tiles.
      {"width 8", Header(4000, 8, 512, 16), " は正しいステージデータではありません8"},
      {"width 24", Header(4000, 24, 16, 1), " は正しいステージデータではありません10"},
      {"zero width", Header(4000, 0, 224, 0), " は正しいステージデータではありません8"},
      {"negative size", Header(4000, -256, -224, 224), " は正しいステージデータではありません456"},
      {"negative height", Header(4000, 256, -224, 0), " は正しいステージデータではありません-440"},
      // The size product overflows 32 bits; the message's number is computed in 64.
      {"huge", Header(4000, 0x7FFFFFF0, 0x7FFFFFF0, 0), " は正しいステージデータではありません36028796482093066"},
  };
  for (const BadStage& bad : cases) {
    SCOPED_TRACE(bad.what);
    AssetFolder folder;
    folder.Write("stg\\kablo.dat", bad.bytes);
    // The list is built in a child process, which must exit with code 3 and print the fatal line;
    // the test process itself goes on to the next case.
    EXPECT_EXIT(TSTGList(folder.files(), "stg\\kablo.dat\r\n"), ::testing::ExitedWithCode(3),
                FatalLine("stg\\kablo.dat" + bad.suffix));
  }
}

TEST(StageList, MissingFileShowsThePlatformsOpenMessage) {
  AssetFolder folder;
  std::string expected;
  std::vector<uint8_t> dummy;
  // The expected text is taken from the file layer itself, so the test does not fix the platform's
  // wording, only that the list passes it on unchanged.
  ASSERT_FALSE(folder.files().readAll("stg\\kablo.dat", dummy, expected));
  EXPECT_EXIT(TSTGList(folder.files(), "stg\\kablo.dat\r\n"), ::testing::ExitedWithCode(3), FatalLine(expected));
}

// Only regular files are opened: a FIFO (whose open would wait for a writer), a device or a
// folder in place of a content file gets the file-open message at once. A file that is there
// but cannot be opened ends the program with the platform's file-open message; the bitmap
// reader words it its own way.
TEST(ContentFiles, OnlyRegularFilesAreOpened) {
  AssetFolder folder;
  // mkfifo and symlink do not create parent folders, so stg, pc and image have to exist before the
  // calls below.
  folder.Write("stg\\placeholder", "");
  folder.Write("pc\\placeholder", "");
  folder.Write("image\\placeholder", "");
  // The mode lets the owner read the FIFO, so a refusal comes from the kind of file and not from
  // its permissions.
  ASSERT_EQ(::mkfifo(folder.dir.file("stg/kablo.dat").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(folder.dir.file("stg/enemydata.dat").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(folder.dir.file("pc/x.pc").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(folder.dir.file("image/x.bmp").c_str(), 0644), 0);
  // Opening the link would succeed and read as an empty file, so the check has to look at what the
  // link leads to.
  ASSERT_EQ(::symlink("/dev/null", folder.dir.file("stg/null.dat").c_str()), 0);
  std::filesystem::create_directories(folder.dir.file("stg/folder.dat"));
  struct Case {
    const char* path;
    std::string message;
  };
  const Case cases[] = {
      {"stg\\kablo.dat", "Cannot open file \"stg\\kablo.dat\". Not a regular file"},
      {"stg\\null.dat", "Cannot open file \"stg\\null.dat\". Not a regular file"},
      {"stg\\folder.dat", "Cannot open file \"stg\\folder.dat\". Is a directory"},
  };
  for (const Case& c : cases) {
    // The file layer is asked directly first; the lists below must then end the program with the
    // same text.
    std::vector<uint8_t> bytes;
    std::string message;
    EXPECT_FALSE(folder.files().readAll(c.path, bytes, message)) << c.path;
    EXPECT_EQ(message, c.message);
  }
  EXPECT_EXIT(TSTGList(folder.files(), "stg\\kablo.dat\r\n"), ::testing::ExitedWithCode(3),
              FatalLine(cases[0].message));
  EXPECT_EXIT(TEnemyDataList(folder.files()), ::testing::ExitedWithCode(3),
              FatalLine("Cannot open file \"stg\\enemydata.dat\". Not a regular file"));
  EXPECT_EXIT(TPCList(folder.files(), "pc\\x.pc\r\n"), ::testing::ExitedWithCode(3),
              FatalLine("Cannot open file \"pc\\x.pc\". Not a regular file"));
  EXPECT_EXIT(LoadBitmap8(folder.files(), "image\\x.bmp"), ::testing::ExitedWithCode(3),
              FatalLine("image\\x.bmp が開けません"));
}

// The whole start-up with a FIFO in place of a stage file ends at once with the message.
TEST(ContentFiles, AFifoInPlaceOfAStageFileEndsTheStartUp) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  // The content folder is mirrored with links, and only stg is made as a real folder, so that one
  // of its files can be replaced without touching the shared content.
  for (const auto& e : fs::directory_iterator(test::ContentDir()))
    if (e.path().filename() != "stg") fs::create_symlink(e.path(), fs::path(dir.path()) / e.path().filename());
  fs::create_directories(dir.file("stg"));
  for (const auto& e : fs::directory_iterator(fs::path(test::ContentDir()) / "stg"))
    if (e.path().filename() != "nimbo.dat") fs::create_symlink(e.path(), fs::path(dir.file("stg")) / e.path().filename());
  ASSERT_EQ(::mkfifo(dir.file("stg/nimbo.dat").c_str(), 0644), 0);
  // If the open waited for a writer, timeout would end the driver after 60 seconds with its own
  // exit code 124, and the check for 3 would fail instead of the test hanging.
  const test::RunResult r =
      test::Run("timeout 60 " + test::ShellQuote(VQX_DRIVER) + " --dir " + test::ShellQuote(dir.path()) + " --passes 1");
  EXPECT_EQ(r.exitCode, 3) << r.err;
  EXPECT_NE(r.err.find("Cannot open file \"stg\\nimbo.dat\". Not a regular file"), std::string::npos) << r.err;
}

// The enemy data, the scene data and a palette change that are there but cannot be opened (a
// folder or a FIFO in their place; a file without read permission where the tests do not run
// as root) end the start-up with the platform's file-open message, not the reader's "not
// found", and at once: the FIFO's open does not wait for a writer.
TEST(ContentFiles, ADataFileThatIsThereButCannotBeOpenedGetsTheFileOpenMessage) {
  namespace fs = std::filesystem;
  struct File {
    const char* folder;
    const char* name;
    const char* gamePath;
  };
  const File files[] = {{"stg", "enemydata.dat", "stg\\enemydata.dat"},
                        {"stg", "scenedata.dat", "stg\\scenedata.dat"},
                        {"pc", "fade.pc", "pc\\fade.pc"}};
  // What stands in place of the data file; each kind is tried with each file, every time in a
  // fresh mirror of the content.
  enum Kind { kFolder, kFifo, kUnreadable };
  struct Way {
    Kind kind;
    const char* what;
    const char* reason;
  };
  const Way ways[] = {{kFolder, "a folder", "Is a directory"},
                      {kFifo, "a FIFO", "Not a regular file"},
                      {kUnreadable, "no read permission", "Permission denied"}};
  for (const File& f : files)
    for (const Way& w : ways) {
      SCOPED_TRACE(std::string(f.gamePath) + " as " + w.what);
      if (w.kind == kUnreadable && ::geteuid() == 0) continue;  // root reads it all the same
      test::TempDir dir;
      for (const auto& e : fs::directory_iterator(test::ContentDir()))
        if (e.path().filename() != f.folder) fs::create_symlink(e.path(), fs::path(dir.path()) / e.path().filename());
      fs::create_directories(dir.file(f.folder));
      for (const auto& e : fs::directory_iterator(fs::path(test::ContentDir()) / f.folder))
        if (e.path().filename() != f.name)
          fs::create_symlink(e.path(), fs::path(dir.file(f.folder)) / e.path().filename());
      const std::string target = dir.file(std::string(f.folder) + "/" + f.name);
      if (w.kind == kFolder) fs::create_directories(target);
      if (w.kind == kFifo) {
        ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0);
      }
      // This case needs a copy: chmod follows links, so on a linked file it would take the
      // permissions away from the shared content file.
      if (w.kind == kUnreadable) {
        fs::copy_file(fs::path(test::ContentDir()) / f.folder / f.name, target);
        ASSERT_EQ(::chmod(target.c_str(), 0), 0);
      }
      const test::RunResult r = test::Run("timeout 60 " + test::ShellQuote(VQX_DRIVER) + " --dir " +
                                          test::ShellQuote(dir.path()) + " --passes 1");
      EXPECT_EQ(r.exitCode, 3) << r.err;
      // The line break at the end of the searched text makes the reason the last thing on the
      // line, so a message with more words after it does not pass.
      EXPECT_NE(r.err.find("FATAL\tCannot open file \"" + std::string(f.gamePath) + "\". " + w.reason + "\n"),
                std::string::npos)
          << r.err;
    }
}

// Beta comes first both in the list text and in byte order ('B' is 0x42, 'a' is 0x61), so only an
// order that ignores case reports alpha.
TEST(StageList, FilesLoadInCaseInsensitiveOrderAndKeysIgnoreCase) {
  AssetFolder folder;
  // Both files are broken: the one first in case-insensitive path order is reported.
  folder.Write("stg\\Beta.dat", "bad");
  folder.Write("stg\\alpha.dat", "bad");
  EXPECT_EXIT(TSTGList(folder.files(), "stg\\Beta.dat\r\nstg\\alpha.dat\r\n"), ::testing::ExitedWithCode(3),
              FatalLine("stg\\alpha.dat は正しいステージデータではありません。IDエラー"));

  // The broken files were read only in the child process, so they can now be overwritten with
  // valid ones. The different widths tell which record a key finds.
  folder.Write("stg\\Beta.dat", StageFile(Numbered(256, 224)));
  folder.Write("stg\\alpha.dat", StageFile(Numbered(512, 224)));
  TSTGList list(folder.files(), "stg\\Beta.dat\r\nstg\\alpha.dat\r\n");
  EXPECT_EQ(list.Count(), 2u);
  ASSERT_NE(list.TryFind("ALPHA"), nullptr);
  EXPECT_EQ(list.Find("ALPHA")->Width, 512);
  EXPECT_EQ(list.Find("beta")->Width, 256);
  EXPECT_EQ(list.TryFind("gamma"), nullptr);
  // TryFind answers a null pointer for an unknown key, whereas Find ends the program.
  EXPECT_EXIT(list.Find("gamma"), ::testing::ExitedWithCode(3), FatalLine("ＳＴＧキー「gamma」が見つかりません"));
}

TEST(StageList, ReloadRestoresTheLayersAndKeepsTheRest) {
  AssetFolder folder;
  folder.Write("stg\\rendo.dat", StageFile(Numbered(256, 224)));
  TSTGList list(folder.files(), "stg\\rendo.dat\r\n");
  // The pointer is kept across the reloads below, so Reload has to refill this same record and not
  // put a new one in its place.
  TStageData* s = list.Find("rendo");
  s->ContinueScene = 3;
  s->BossScene = 7;
  s->ChipAnims[0].Chip = 40;
  s->Layer1.Set(2, 3, 999);
  s->Layer2.Set(2, 3, 999);
  s->Attrs.Set(2, 3, 31);
  list.Reload("RENDO");
  // These are the written map's values at column 2, row 3: 100 x 2 + 3, the same plus 1000, and 2
  // + 3.
  EXPECT_EQ(s->Layer1.Get(2, 3), 203);
  EXPECT_EQ(s->Layer2.Get(2, 3), 1203);
  EXPECT_EQ(s->Attrs.Get(2, 3), 5);
  EXPECT_EQ(s->ContinueScene, 3);
  EXPECT_EQ(s->BossScene, 7);
  EXPECT_EQ(s->ChipAnims[0].Chip, 40);

  // A file of another size resizes the layers; the record's own size stays.
  folder.Write("stg\\rendo.dat", StageFile(Numbered(512, 448)));
  list.Reload("rendo");
  // After such a reload the record's width no longer tells the layer's size: 256 / 16 is 16, but
  // the layer has 32 columns. Code that walks the layers has to use their own Columns and Rows.
  EXPECT_EQ(s->Width, 256);
  EXPECT_EQ(s->Layer1.Columns(), 32);
  EXPECT_EQ(s->Attrs.Rows(), 28);
  EXPECT_EQ(s->Layer1.Get(31, 27), 3127);

  // The static form takes the record and the path directly. A missing file gets a message of its
  // own here, not the file-open message that building the list gives.
  TStageData other;
  EXPECT_EXIT(TSTGList::Reload(folder.files(), other, "stg\\none.dat"), ::testing::ExitedWithCode(3),
              FatalLine("ステージリロード失敗。存在しないファイル名：stg\\none.dat"));
  // The second argument of StageFile sets the identifier. A reload checks the identifier and the
  // length as the first load does, with the same messages.
  folder.Write("stg\\rendo.dat", StageFile(Numbered(256, 224), 4001));
  EXPECT_EXIT(list.Reload("rendo"), ::testing::ExitedWithCode(3),
              FatalLine("stg\\rendo.dat は正しいステージデータではありません。IDエラー"));
  folder.Write("stg\\rendo.dat", StageFile(Numbered(256, 224)) + "x");
  EXPECT_EXIT(list.Reload("rendo"), ::testing::ExitedWithCode(3),
              FatalLine("stg\\rendo.dat は正しいステージデータではありません456"));
}

// ---- Bitmaps ----

TEST(BitmapList, KeysIgnoreCaseAndAMissingKeyEndsTheProgram) {
  AssetFolder folder;
  const CPalette pal = writers::BasePalette();
  folder.Write("image\\text.bmp", writers::BitmapFile(writers::SolidBitmap(128, 128, 7), pal));
  folder.Write("image\\bar.bmp", writers::BitmapFile(writers::SolidBitmap(8, 8, 9), pal));
  TBMPList list(folder.files(), "image\\text.bmp\r\nimage\\bar.bmp\r\n");
  ASSERT_NE(list.TryFind("TEXT"), nullptr);
  // Both spellings must give the same object, not two equal copies.
  EXPECT_EQ(list.Find("TEXT"), list.Find("text"));
  EXPECT_EQ(list.Find("text")->Width, 128);
  EXPECT_EQ(list.Find("Bar")->Pixels[0], 9);
  EXPECT_EXIT(list.Find("none"), ::testing::ExitedWithCode(3), FatalLine("ＢＭＰキー「none」が見つかりません"));
}

// None of the files exists, so the one reported shows which was tried first; in the order of the
// list text it would be zeta.
TEST(BitmapList, TheFirstBrokenFileInSortedOrderIsReported) {
  AssetFolder folder;
  EXPECT_EXIT(TBMPList(folder.files(), "image\\zeta.bmp\r\nimage\\Alpha.bmp\r\nimage\\beta.bmp\r\n"),
              ::testing::ExitedWithCode(3), FatalLine("image\\Alpha.bmp が開けません"));
}

// ---- Palette changes ----

TEST(PaletteChangeFile, ListsHoldTheirSlotAndAreLengthenedToTheLongest) {
  TPaletteChange pc;
  std::string error;
  // The first line is the frame count. In each further line the first number is both the slot and
  // the first value of its list, so 16,32,48 has length 3, and 17,33 is filled up to that length
  // by repeating its last value, 33.
  ASSERT_TRUE(ParsePaletteChange("60\r\n16,32,48\r\n17,33\r\n", "pc\\x.pc", pc, error)) << error;
  EXPECT_EQ(pc.Frames, 60);
  EXPECT_EQ(pc.Length, 3);
  EXPECT_EQ(pc.Lists[16], (std::vector<uint8_t>{16, 32, 48}));
  EXPECT_EQ(pc.Lists[17], (std::vector<uint8_t>{17, 33, 33}));
  // Slots that no line names keep an empty list; they are not filled up to the common length.
  for (size_t s = 0; s < 256; ++s)
    if (s != 16 && s != 17) {
      EXPECT_TRUE(pc.Lists[s].empty()) << s;
    }
}

TEST(PaletteChangeFile, LaterLinesReplaceValuesWrapAndListsStopAt255) {
  // The line for slot 0 has 300 values, 0 to 299, which is more than a list holds.
  std::string many = "0";
  for (int i = 1; i < 300; ++i) many += "," + std::to_string(i);
  TPaletteChange pc;
  std::string error;
  // LF lines, no final line break, a blank line, and a slot given twice.
  ASSERT_TRUE(ParsePaletteChange("30\n5,1,2,3,4\n\n5,300,-1\n" + many, "pc\\x.pc", pc, error)) << error;
  EXPECT_EQ(pc.Frames, 30);
  EXPECT_EQ(pc.Length, 255);
  // The second line for slot 5 replaces the first one whole, leaving 5, 44, 255; the list is then
  // filled up with its last value to the 255 entries of slot 0.
  ASSERT_EQ(pc.Lists[5].size(), 255u);
  EXPECT_EQ(pc.Lists[5][0], 5);
  EXPECT_EQ(pc.Lists[5][1], 44);   // 300 as a byte
  EXPECT_EQ(pc.Lists[5][2], 255);  // -1 as a byte
  EXPECT_EQ(pc.Lists[5][254], 255);
  // Slot 0 keeps its first 255 values, 0 to 254, and the rest of the line is dropped.
  EXPECT_EQ(pc.Lists[0][254], 254);
}

TEST(PaletteChangeFile, SlotsOutsideTheTableAndBadNumbersAreRefused) {
  struct Case {
    std::string text, error;
  };
  const Case cases[] = {
      {"60\r\n16,32\r\n256,1\r\n",
       "パレットチェンジ用ファイルpc\\x.pcが正しくありません：3行目「256,1」のパレット番号が0～255の範囲にありません"},
      {"60\r\n-1,5\r\n",
       "パレットチェンジ用ファイルpc\\x.pcが正しくありません：2行目「-1,5」のパレット番号が0～255の範囲にありません"},
      {"", "パレットチェンジ用ファイルpc\\x.pcが正しくありません：フレーム数の行がありません"},
      // Numbers that are none name the file and the line.
      {"sixty\r\n16,32\r\n", "pc\\x.pc 1行目：'sixty' is not a valid integer value"},
      {"60\r\n16,,32\r\n", "pc\\x.pc 2行目：'' is not a valid integer value"},
      {"60\r\n16,32 \r\n", "pc\\x.pc 2行目：'32 ' is not a valid integer value"},
      {"60\r\n\r\n16,x\r\n", "pc\\x.pc 3行目：'x' is not a valid integer value"},  // a blank line counts
      // The frame count: the steps run up to it and back down from it.
      {"16777217\r\n16,32\r\n",
       "パレットチェンジ用ファイルpc\\x.pcが正しくありません：1行目「16777217」のフレーム数が-16777216～16777216の範囲にありません"},
      {"-2147483648\r\n16,32\r\n",
       "パレットチェンジ用ファイルpc\\x.pcが正しくありません：1行目「-2147483648」のフレーム数が-16777216～16777216の範囲にありません"},
  };
  for (const Case& c : cases) {
    TPaletteChange pc;
    std::string error;
    EXPECT_FALSE(ParsePaletteChange(c.text, "pc\\x.pc", pc, error));
    EXPECT_EQ(error, c.error);
  }
  AssetFolder folder;
  // Through the list, the parser's message ends the program unchanged.
  folder.Write("pc\\x.pc", cases[0].text);
  EXPECT_EXIT(TPCList(folder.files(), "pc\\x.pc\r\n"), ::testing::ExitedWithCode(3), FatalLine(cases[0].error));
}

TEST(PaletteChangeList, KeysMatchExactlyAndMissingFilesOrKeysEndTheProgram) {
  AssetFolder folder;
  folder.Write("pc\\fade.pc", "60\r\n16,32,48,64\r\n");
  folder.Write("pc\\Flash.pc", "8\r\n15,48\r\n");
  TPCList list(folder.files(), "pc\\fade.pc\r\npc\\Flash.pc\r\n");
  EXPECT_EQ(list.Find("fade").Length, 4);
  EXPECT_EQ(list.Find("Flash").Frames, 8);
  // Unlike stage and bitmap keys, palette change keys are compared with their case, so neither
  // flash nor FADE finds its file.
  EXPECT_EQ(list.TryFind("flash"), nullptr);
  EXPECT_EXIT(list.Find("FADE"), ::testing::ExitedWithCode(3), FatalLine("パレットチェンジ用キーFADEが見つかりません"));
  // The first file is there and valid, so the message must name the second one.
  EXPECT_EXIT(TPCList(folder.files(), "pc\\fade.pc\r\npc\\none.pc\r\n"), ::testing::ExitedWithCode(3),
              FatalLine("パレットチェンジ用ファイルpc\\none.pcが見つかりません"));
}

// ---- List texts ----

TEST(ResourceLists, KeysAreFileNamesWithoutFolderAndExtension) {
  // Only the last dot starts the extension, so a.b.wav keeps a.b, and a name with neither folder
  // nor extension is its own key.
  EXPECT_EQ(ResourceKey("stg\\kablo.dat"), "kablo");
  EXPECT_EQ(ResourceKey("image\\blatto-mo.bmp"), "blatto-mo");
  EXPECT_EQ(ResourceKey("se\\a.b.wav"), "a.b");
  EXPECT_EQ(ResourceKey("plain"), "plain");
  // The blank line makes no entry, and the entries come sorted by path without regard to case, A
  // before b although b is listed first. Keys keep their case and paths stay whole.
  const auto entries = ResourceEntries("image\\b.bmp\nimage\\A.bmp\r\n\r\nimage\\c.bmp");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Key, "A");
  EXPECT_EQ(entries[1].Key, "b");
  EXPECT_EQ(entries[2].Path, "image\\c.bmp");
}

TEST(ResourceLists, LinesSplitAtEveryKindOfLineBreak) {
  // A CR LF pair is one break, not two. A break at the very end adds no empty line, but a blank
  // line in the middle is kept.
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\r\n"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(SplitLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
  // The three leading bytes are the UTF-8 byte order mark, which must not become part of the first
  // line.
  EXPECT_EQ(SplitLines("\xEF\xBB\xBFkey"), (std::vector<std::string>{"key"}));
  EXPECT_TRUE(SplitLines("").empty());
}

}  // namespace
}  // namespace vqx
