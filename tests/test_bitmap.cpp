// Reading 256-colour bitmap files: rows and padding, the fixed offsets, the four checks
// with their messages, damaged sizes and short files.
#include <gtest/gtest.h>

#include "engine/bitmap.h"
#include "tests/asset_fixtures.h"

namespace vqx {
namespace {

using test::AssetFolder;
using test::FatalLine;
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
