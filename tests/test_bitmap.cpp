// Reading 256-colour bitmap files: rows and padding, the fixed offsets, the four checks
// with their messages, damaged sizes and short files; headers that ask for more memory than
// the list's budget or the machine has.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "engine/assets.h"
#include "engine/bitmap.h"
#include "tests/asset_fixtures.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

using test::AssetFolder;
using test::FatalLine;
using test::kSanitized;  // its own reserve of address space: no limit can be set under it
using writers::BitmapFile;

// A bitmap whose pixel (x, y) is (x + 16 y) mod 251.
CBitmap8 Numbered(int w, int h) {
  CBitmap8 b;
  b.Width = w;
  b.Height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Pixels.push_back(static_cast<uint8_t>((x + 16 * y) % 251));
  return b;
}

CPalette Ramp() {
  CPalette p;
  for (size_t i = 0; i < 768; ++i) p.bgr[i] = static_cast<uint8_t>(i * 7 + 3);
  return p;
}

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(BitmapRead, RowsArePaddedToFourBytesAndStoredBottomFirst) {
  for (int width : {13, 16, 1, 255}) {
    SCOPED_TRACE(width);
    const CBitmap8 src = Numbered(width, 5);
    std::string file = BitmapFile(src, Ramp());
    const size_t stride = static_cast<size_t>((width + 3) / 4 * 4);
    ASSERT_EQ(file.size(), 1078 + stride * 5);
    // Padding bytes of a written file hold garbage here: the reader must skip, not read, them.
    for (size_t row = 0; row < 5; ++row)
      for (size_t p = static_cast<size_t>(width); p < stride; ++p) file[1078 + row * stride + p] = '\x77';
    CBitmap8 out;
    CPalette pal;
    std::string error;
    ASSERT_TRUE(DecodeBitmap8(Bytes(file), "x.bmp", &out, &pal, error)) << error;
    EXPECT_EQ(out.Width, width);
    EXPECT_EQ(out.Height, 5);
    EXPECT_EQ(out.Pixels, src.Pixels);
    EXPECT_EQ(pal.bgr, Ramp().bgr);
    // The first stored row is the bottom one.
    EXPECT_EQ(static_cast<uint8_t>(file[1078]), src.Pixels[static_cast<size_t>(4 * width)]);
  }
}

TEST(BitmapRead, ColourTableAndPixelsComeFromTheFixedOffsets) {
  const CBitmap8 src = Numbered(16, 4);
  std::string file = BitmapFile(src, Ramp());
  writers::Put32(file, 10, 2000);  // a pixel offset other than 1078
  writers::Put32(file, 46, 16);    // a colour count other than 256
  CBitmap8 out;
  CPalette pal;
  std::string error;
  ASSERT_TRUE(DecodeBitmap8(Bytes(file), "x.bmp", &out, &pal, error));
  EXPECT_EQ(out.Pixels, src.Pixels);
  EXPECT_EQ(pal.bgr, Ramp().bgr);
}

TEST(BitmapRead, ShortPixelDataReadsAsColourZero) {
  const CBitmap8 src = Numbered(16, 4);
  std::string file = BitmapFile(src, Ramp());
  file.resize(1078 + 16 * 2 + 5);  // the bottom two rows and 5 bytes of the third
  CBitmap8 out;
  std::string error;
  ASSERT_TRUE(DecodeBitmap8(Bytes(file), "x.bmp", &out, nullptr, error));
  ASSERT_EQ(out.Pixels.size(), 64u);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) {
      const size_t i = static_cast<size_t>(y * 16 + x);
      const bool stored = y >= 2 || (y == 1 && x < 5);
      EXPECT_EQ(out.Pixels[i], stored ? src.Pixels[i] : 0) << x << "," << y;
    }
  // A colour table cut short keeps the entries that are there and zeroes the rest.
  file.resize(54 + 4 * 10 + 2);
  CPalette pal;
  ASSERT_TRUE(DecodeBitmap8(Bytes(file), "x.bmp", nullptr, &pal, error));
  for (size_t i = 0; i < 30; ++i) EXPECT_EQ(pal.bgr[i], Ramp().bgr[i]);
  for (size_t i = 30; i < 768; ++i) EXPECT_EQ(pal.bgr[i], 0);
}

struct BadFile {
  const char* what;
  void (*damage)(std::string&);
  const char* suffix;  // the message after the file name
};

const BadFile kBadFiles[] = {
    {"magic XX", [](std::string& f) { f[0] = 'X', f[1] = 'X'; }, " はビットマップではありません"},
    {"empty file", [](std::string& f) { f.clear(); }, " はビットマップではありません"},
    {"cut inside the file header", [](std::string& f) { f.resize(9); }, " はビットマップではありません"},
    {"12-byte header", [](std::string& f) { writers::Put32(f, 14, 12); }, " はWindows形式のビットマップではありません"},
    {"cut inside the info header", [](std::string& f) { f.resize(30); }, " はWindows形式のビットマップではありません"},
    {"24 bits", [](std::string& f) { writers::Put16(f, 28, 24); }, " は256色ビットマップでないので読み込めません"},
    {"4 bits", [](std::string& f) { writers::Put16(f, 28, 4); }, " は256色ビットマップでないので読み込めません"},
    {"zero width", [](std::string& f) { writers::Put32(f, 18, 0); }, " はWindows形式のビットマップではありません"},
    {"negative width", [](std::string& f) { writers::Put32(f, 18, static_cast<uint32_t>(-13)); },
     " はWindows形式のビットマップではありません"},
    {"zero height", [](std::string& f) { writers::Put32(f, 22, 0); }, " はWindows形式のビットマップではありません"},
    {"top-down rows", [](std::string& f) { writers::Put32(f, 22, static_cast<uint32_t>(-4)); },
     " はWindows形式のビットマップではありません"},
    {"huge size", [](std::string& f) { writers::Put32(f, 18, 0x7FFFFFFF), writers::Put32(f, 22, 0x7FFFFFFF); },
     " はWindows形式のビットマップではありません"},
};

TEST(BitmapRead, EveryCheckEndsTheProgramWithItsMessage) {
  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.what);
    AssetFolder folder;
    std::string file = BitmapFile(Numbered(16, 4), Ramp());
    bad.damage(file);
    folder.Write("image\\bad.bmp", file);
    EXPECT_EXIT(LoadBitmap8(folder.files(), "image\\bad.bmp"), ::testing::ExitedWithCode(3),
                FatalLine(std::string("image\\bad.bmp") + bad.suffix));
    // The non-fatal reader gives the same message and leaves the bitmap alone.
    CBitmap8 out = Numbered(2, 2);
    std::string msg;
    EXPECT_FALSE(TryLoadBitmap8("image\\bad.bmp", out, nullptr, msg));
    EXPECT_EQ(msg, std::string("image\\bad.bmp") + bad.suffix);
    EXPECT_EQ(out.Width, 2);
  }
}

TEST(BitmapRead, MissingFileEndsTheProgramWithTheOpenMessage) {
  AssetFolder folder;
  EXPECT_EXIT(LoadBitmap8(folder.files(), "image\\none.bmp"), ::testing::ExitedWithCode(3),
              FatalLine("image\\none.bmp が開けません"));
  EXPECT_EXIT(LoadPalette(folder.files(), "image\\none.bmp"), ::testing::ExitedWithCode(3),
              FatalLine("image\\none.bmp が開けません"));
  CBitmap8 out;
  std::string msg;
  EXPECT_FALSE(TryLoadBitmap8("image\\none.bmp", out, nullptr, msg));
  EXPECT_NE(msg.find("image\\none.bmp"), std::string::npos) << msg;  // the platform's own message
}

// A 1,078-byte file (headers and colour table, no pixels) whose header declares w x h.
std::string HeaderOnly(int w, int h) {
  std::string file = BitmapFile(Numbered(16, 4), Ramp());
  file.resize(1078);
  writers::Put32(file, 18, static_cast<uint32_t>(w));
  writers::Put32(file, 22, static_cast<uint32_t>(h));
  return file;
}

// The pictures of the list take at most the budget together: the one that would go past it
// ends the program with its message, whatever it holds itself.
TEST(BitmapRead, ThePicturesOfTheListTakeAtMostTheBudgetTogether) {
  AssetFolder folder;
  folder.Write("image\\a.bmp", BitmapFile(Numbered(16, 4), Ramp()));  // 64 bytes
  folder.Write("image\\b.bmp", HeaderOnly(2048, 2048));               // 4 MiB declared, none held
  folder.Write("image\\c.bmp", BitmapFile(Numbered(13, 7), Ramp()));  // 91 bytes
  const std::string list = "image\\a.bmp\r\nimage\\b.bmp\r\nimage\\c.bmp\r\n";
  const int64_t all = 64 + 2048 * 2048 + 91;
  const TBMPList fits(folder.files(), list, all);
  EXPECT_EQ(fits.Count(), 3u);
  EXPECT_EXIT(TBMPList(folder.files(), list, all - 1), ::testing::ExitedWithCode(3),
              FatalLine("image\\c.bmp は大きすぎて読み込めません"));
  EXPECT_EXIT(TBMPList(folder.files(), list, 2048 * 2048), ::testing::ExitedWithCode(3),
              FatalLine("image\\b.bmp は大きすぎて読み込めません"));
  // The list's own budget: the largest picture read (8192 x 8192) goes in four times.
  EXPECT_EQ(kBitmapBudget, 4 * int64_t{8192} * 8192);
}

// Below an address-space limit, a picture or a file that cannot be had ends the program with
// the bitmap's message naming it, never with an uncaught allocation failure.
TEST(BitmapRead, APictureOrFileThatCannotBeAllocatedEndsWithTheBitmapsMessage) {
  if (kSanitized) GTEST_SKIP() << "no address-space limit under the sanitizers";
  AssetFolder folder;
  folder.Write("image\\big.bmp", HeaderOnly(8192, 8192));  // 64 MiB of pixels declared
  {
    std::ofstream huge(folder.dir.file("image/huge.bmp"), std::ios::binary);  // a 4 GiB file, sparse
  }
  std::filesystem::resize_file(folder.dir.file("image/huge.bmp"), uint64_t{4} << 30);
  // The limit: what the test has mapped now and 32 MiB more.
  auto limit = [] {
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    const rlim_t bytes = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{32} << 20);
    const rlimit r{bytes, bytes};
    if (::setrlimit(RLIMIT_AS, &r) != 0) std::_Exit(9);
  };
  EXPECT_EXIT((limit(), LoadBitmap8(folder.files(), "image\\big.bmp")), ::testing::ExitedWithCode(3),
              FatalLine("image\\big.bmp は大きすぎて読み込めません"));
  EXPECT_EXIT((limit(), LoadBitmap8(folder.files(), "image\\huge.bmp")), ::testing::ExitedWithCode(3),
              FatalLine("image\\huge.bmp が開けません"));
  EXPECT_EXIT((limit(), TSTGList(folder.files(), "image\\huge.bmp\r\n")), ::testing::ExitedWithCode(3),
              FatalLine("Cannot open file \"image\\huge.bmp\". Cannot allocate memory"));
}

// The whole start-up under a 1 GiB address-space limit, with 40 of the placeholder bitmaps
// replaced by 1,078-byte files that declare 8192 x 8192 (2.5 GiB together): the budget stops it
// at one of them with its message, not an uncaught allocation failure.
TEST(BitmapRead, HeadersThatAskForMoreThanTheMachineHasEndTheStartUpWithTheirMessage) {
  if (kSanitized) GTEST_SKIP() << "no address-space limit under the sanitizers";
  namespace fs = std::filesystem;
  test::TempDir dir;
  for (const auto& e : fs::directory_iterator(test::ContentDir()))
    if (e.path().filename() != "image") fs::create_symlink(e.path(), fs::path(dir.path()) / e.path().filename());
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::path(test::ContentDir()) / "image"))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_GT(names.size(), 300u);
  std::set<std::string> big;
  for (size_t i = 0; i < names.size(); ++i) {
    const fs::path to = fs::path(dir.file("image")) / names[i];
    fs::create_directories(to.parent_path());
    if (i % 7 == 3 && big.size() < 40 && names[i] != "voltaro.bmp") {
      dir.write("image/" + names[i], HeaderOnly(8192, 8192));
      big.insert("image\\" + names[i]);
    } else {
      fs::create_symlink(fs::path(test::ContentDir()) / "image" / names[i], to);
    }
  }
  ASSERT_EQ(big.size(), 40u);
  const test::RunResult r = test::Run("ulimit -v 1048576 && exec " + test::ShellQuote(VQX_DRIVER) + " --dir " +
                                      test::ShellQuote(dir.path()) + " --passes 1");
  ASSERT_EQ(r.exitCode, 3) << r.err;
  const std::string tail = " は大きすぎて読み込めません\n";
  const size_t at = r.err.find("FATAL\t"), end = r.err.find(tail);
  ASSERT_NE(at, std::string::npos) << r.err;
  ASSERT_NE(end, std::string::npos) << r.err;
  EXPECT_EQ(big.count(r.err.substr(at + 6, end - at - 6)), 1u) << r.err;
}

TEST(BitmapRead, PaletteReaderMakesTheFourChecksButIgnoresThePictureSize) {
  AssetFolder folder;
  std::string file = BitmapFile(Numbered(16, 4), Ramp());
  writers::Put32(file, 18, 0);
  writers::Put32(file, 22, static_cast<uint32_t>(-1));
  folder.Write("image\\voltaro.bmp", file);
  EXPECT_EQ(LoadPalette(folder.files(), "image\\voltaro.bmp").bgr, Ramp().bgr);
  writers::Put16(file, 28, 24);
  folder.Write("image\\voltaro.bmp", file);
  EXPECT_EXIT(LoadPalette(folder.files(), "image\\voltaro.bmp"), ::testing::ExitedWithCode(3),
              FatalLine("image\\voltaro.bmp は256色ビットマップでないので読み込めません"));
}

TEST(BitmapRead, TryLoadGivesPictureAndColourTable) {
  AssetFolder folder;
  const CBitmap8 src = Numbered(13, 7);
  folder.Write("image\\select.bmp", BitmapFile(src, Ramp()));
  CBitmap8 out;
  CPalette pal;
  std::string msg;
  ASSERT_TRUE(TryLoadBitmap8("image\\select.bmp", out, &pal, msg)) << msg;
  EXPECT_EQ(out.Pixels, src.Pixels);
  EXPECT_EQ(pal.bgr, Ramp().bgr);
}

}  // namespace
}  // namespace vqx
