// Print Screen: the window's picture saved on the template "image\select.bmp" in its
// colours, once per press; failures show the platform's message and play goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/bitmap.h"
#include "engine/game.h"
#include "engine/screenshot.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

// Drives the real game with scripted key presses and checks what Print Screen leaves behind. Two
// plain tests first cover the file name and the colour matching on their own. The fixture then
// puts a known pattern in the frame buffer and writes a template whose colour table runs the other
// way, so a frame index v has to come out as 255 - v, which copied indices would fail. Results are
// read from the host's log lines and from the saved file decoded again. Start must run first,
// since it creates the rig that the key presses, passes and log lookups use.
constexpr int kPrintScreen = 44;
constexpr const char* kShotName = "zqvle20260102030405006.bmp";  // the headless clock's time

TEST(ScreenshotName, SeventeenDigitsOfLocalTime) {
  EXPECT_EQ(ScreenshotName({2026, 1, 2, 3, 4, 5, 6}), "zqvle20260102030405006.bmp");
  EXPECT_EQ(ScreenshotName({1999, 12, 31, 23, 59, 59, 999}), "zqvle19991231235959999.bmp");
  // Short fields are padded with zeros: year 812 becomes 0812 and 40 milliseconds becomes 040, so
  // the digits stay 17.
  EXPECT_EQ(ScreenshotName({812, 7, 8, 0, 0, 0, 40}), "zqvle08120708000000040.bmp");
}

// Each entry is three bytes in the order blue, green, red, so entry i starts at byte i * 3.
void SetColour(CPalette& p, int i, int b, int g, int r) {
  p.bgr[static_cast<size_t>(i) * 3] = static_cast<uint8_t>(b);
  p.bgr[static_cast<size_t>(i) * 3 + 1] = static_cast<uint8_t>(g);
  p.bgr[static_cast<size_t>(i) * 3 + 2] = static_cast<uint8_t>(r);
}

TEST(NearestColourIndex, ExactFirstThenLeastSquaredDistanceThenLowestIndex) {
  CPalette table;
  // White everywhere else keeps the unused entries far from the dark colours looked up below, and
  // makes index 0 the lowest of many equal whites.
  for (int i = 0; i < 256; ++i) SetColour(table, i, 255, 255, 255);
  SetColour(table, 9, 10, 20, 30);
  SetColour(table, 7, 10, 20, 30);  // the same colour at a lower index
  SetColour(table, 30, 4, 4, 0);    // from black: squared 32, summed 8
  SetColour(table, 20, 0, 0, 6);    // from black: squared 36, summed 6
  SetColour(table, 41, 60, 50, 0);
  SetColour(table, 40, 50, 60, 0);  // as far from (50, 50, 0) as 41
  EXPECT_EQ(NearestColourIndex(table, 10, 20, 30), 7);
  // Summed differences would choose 20 (6 against 8); squared distance chooses 30 (32 against 36).
  EXPECT_EQ(NearestColourIndex(table, 0, 0, 0), 30);
  // Both candidates are at squared distance 100, so the lower index wins although 41 was set
  // first.
  EXPECT_EQ(NearestColourIndex(table, 50, 50, 0), 40);
  EXPECT_EQ(NearestColourIndex(table, 255, 255, 255), 0);
  EXPECT_EQ(NearestColourIndex(table, 254, 255, 255), 0);
}

// Blue alone equals i, so no two entries match and each colour has exactly one exact match in any
// reordering of the table.
CPalette UniquePalette() {
  CPalette p;
  for (int i = 0; i < 256; ++i) SetColour(p, i, i, 255 - i, i ^ 0x5A);
  return p;
}

CBitmap8 Filled(int w, int h, uint8_t v) {
  CBitmap8 b;
  b.Width = w;
  b.Height = h;
  b.Pixels.assign(static_cast<size_t>(w * h), v);
  return b;
}

// The real game with no scene running, working in a folder of the test's own: a picture
// drawn into the frame buffer stays there from pass to pass.
class ScreenshotRig : public ::testing::Test {
 protected:
  void Start(const std::string& config = "") {
    rig = std::make_unique<test::GameRig>(config);
    TGame& g = rig->game();
    g.FScene = kNoScene;
    g.FNextScene = kNoScene;
    *g.FBasePalette = UniquePalette();
    g.FFadeState = 2;
    g.FFadeLevel = 16;
    // Within a row x ^ y takes each value from 0 to 255 once, so a shifted or wrongly scaled
    // picture gives wrong pixels.
    for (int y = 0; y < 224; ++y)
      for (int x = 0; x < 256; ++x) g.FFrameBuffer[static_cast<size_t>(y * 256 + x)] = static_cast<uint8_t>(x ^ y);
    ASSERT_EQ(chdir(work.path().c_str()), 0);  // the rig returns to its folder when it goes
  }
  // The template, with the unique colours in reverse order as its colour table.
  void WriteTemplate(const CBitmap8& b) {
    CPalette reversed;
    const CPalette u = UniquePalette();
    for (int i = 0; i < 256; ++i)
      std::copy_n(&u.bgr[static_cast<size_t>(255 - i) * 3], 3, &reversed.bgr[static_cast<size_t>(i) * 3]);
    const std::vector<uint8_t> bytes = EncodeBitmap8(b, reversed);
    // Building the string from an iterator pair keeps the zero bytes of the bitmap; a C string
    // would end at the first one.
    work.write("image/select.bmp", std::string(bytes.begin(), bytes.end()));
  }
  TGame& game() { return rig->game(); }
  // Returns whole log lines with a field that starts with the given text. The number before the
  // first tab is the pass, which the timing tests below compare.
  std::vector<std::string> Events(const std::string& what) {
    std::vector<std::string> r;
    for (const std::string& line : rig->host->log.lines)
      if (line.find("\t" + what) != std::string::npos) r.push_back(line);
    return r;
  }
  // Decodes a saved screenshot.
  bool ReadShot(CBitmap8& b, CPalette& p) {
    const std::string bytes = work.read(kShotName);
    std::string error;
    return DecodeBitmap8(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), kShotName, &b, &p,
                         error);
  }
  // Declared before rig so that it is destroyed after it: the rig leaves this folder before the
  // folder's owner goes.
  test::TempDir work;
  std::unique_ptr<test::GameRig> rig;
};

TEST_F(ScreenshotRig, HoldsTheWindowPictureInTheTemplatesColoursAtTheScale) {
  Start("[Window]\nSize=2\n");
  WriteTemplate(Filled(256, 224, 0));
  rig->Key(kPrintScreen, true);
  rig->Pass();
  ASSERT_EQ(Events("write").size(), 1u);
  EXPECT_EQ(Events("write")[0], "0\twrite\t" + std::string(kShotName));
  CBitmap8 shot;
  CPalette table;
  ASSERT_TRUE(ReadShot(shot, table));
  ASSERT_EQ(shot.Width, 512);
  ASSERT_EQ(shot.Height, 448);
  EXPECT_EQ(table.bgr[0], 255);  // the template's colour table
  for (int y = 0; y < 448; ++y)
    for (int x = 0; x < 512; ++x) {
      // At scale 2 each frame pixel covers a 2 x 2 block: shot pixel (5, 2) is frame pixel (2, 1),
      // index 3, saved as 252.
      const int frameIndex = (x / 2) ^ (y / 2);
      ASSERT_EQ(shot.Pixels[static_cast<size_t>(y * 512 + x)], 255 - frameIndex) << x << "," << y;
    }
}

TEST_F(ScreenshotRig, SmallerTemplateHoldsTheTopLeftOfThePicture) {
  Start("[Window]\nSize=2\n");
  WriteTemplate(Filled(64, 32, 9));
  rig->Key(kPrintScreen, true);
  rig->Pass();
  CBitmap8 shot;
  CPalette table;
  ASSERT_TRUE(ReadShot(shot, table));
  // The template is enlarged by the window scale too, so 64 x 32 gives 128 x 64.
  ASSERT_EQ(shot.Width, 128);
  ASSERT_EQ(shot.Height, 64);
  EXPECT_EQ(shot.Pixels[0], 255);
  // The last shot pixel (127, 63) is frame pixel (63, 31): 63 ^ 31 is 32, saved as 223.
  EXPECT_EQ(shot.Pixels[static_cast<size_t>(63 * 128 + 127)], 255 - (63 ^ 31));
}

TEST_F(ScreenshotRig, LargerTemplateKeepsItsOwnPixelsBeyondThePicture) {
  Start();
  WriteTemplate(Filled(300, 250, 9));
  rig->Key(kPrintScreen, true);
  rig->Pass();
  CBitmap8 shot;
  CPalette table;
  ASSERT_TRUE(ReadShot(shot, table));
  ASSERT_EQ(shot.Width, 300);
  ASSERT_EQ(shot.Height, 250);
  // The picture's last pixel, then its neighbours one column right and one row down, which keep
  // the template's index 9 unchanged.
  EXPECT_EQ(shot.Pixels[static_cast<size_t>(223 * 300 + 255)], 255 - (255 ^ 223));
  EXPECT_EQ(shot.Pixels[static_cast<size_t>(223 * 300 + 256)], 9);
  EXPECT_EQ(shot.Pixels[static_cast<size_t>(224 * 300 + 0)], 9);
}

TEST_F(ScreenshotRig, OnePressSavesOneFile) {
  Start();
  WriteTemplate(Filled(256, 224, 0));
  rig->Key(kPrintScreen, true);
  rig->Passes(5);
  EXPECT_EQ(Events("write").size(), 1u);
  rig->Key(kPrintScreen, false);
  // The release needs a pass of its own; without it the key would go up and down again between two
  // polls.
  rig->Pass();
  rig->Key(kPrintScreen, true);
  rig->Passes(2);
  EXPECT_EQ(Events("write").size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(work.file(kShotName)));
}

TEST_F(ScreenshotRig, OnePressSavesOneFileWhileTicksAreSkipped) {
  Start();
  WriteTemplate(Filled(256, 224, 0));
  rig->Pass();
  game().SkipTicks(3);
  rig->Key(kPrintScreen, true);
  rig->Passes(8);  // passes 1-3 skip their ticks; pass 4 polls the key
  const std::vector<std::string> writes = Events("write");
  ASSERT_EQ(writes.size(), 1u);
  // Comparing the tab as well keeps a pass such as 40 from matching.
  EXPECT_EQ(writes[0].substr(0, 2), "4\t");
}

TEST_F(ScreenshotRig, OnePressSavesOneFileWithASpeedDivider) {
  Start("[Debug]\nSpeed=3\n");
  WriteTemplate(Filled(256, 224, 0));
  rig->Pass();                   // pass 0 ticks
  rig->Key(kPrintScreen, true);  // held from pass 1; the tick of pass 3 sees it go down
  // Passes 1 to 11 include the ticks of passes 3, 6 and 9, so the key is seen held on three ticks
  // and must still save once.
  rig->Passes(11);
  const std::vector<std::string> writes = Events("write");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].substr(0, 2), "3\t");
}

TEST_F(ScreenshotRig, MissingTemplateShowsThePlatformMessageAndPlayGoesOn) {
  Start();
  rig->Key(kPrintScreen, true);
  rig->Pass();
  const std::vector<std::string> boxes = Events("MSGBOX");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Cannot open file \"image\\select.bmp\""), std::string::npos) << boxes[0];
  EXPECT_TRUE(Events("write").empty());
  // The tick count must still advance by one on the next pass, which shows that the message did
  // not stop the game.
  const uint32_t tick = game().FTick;
  rig->Pass();
  EXPECT_EQ(game().FTick, tick + 1);
}

TEST_F(ScreenshotRig, TemplateThatIsNotA256ColourBitmapShowsItsMessage) {
  Start();
  // The file exists and opens, so the failure comes from its contents: a bitmap file begins with
  // "BM".
  work.write("image/select.bmp", "XX this is not a bitmap at all");
  rig->Key(kPrintScreen, true);
  rig->Pass();
  const std::vector<std::string> boxes = Events("MSGBOX");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("select.bmp"), std::string::npos) << boxes[0];
  EXPECT_TRUE(Events("write").empty());
}

TEST_F(ScreenshotRig, FileThatCannotBeWrittenShowsThePlatformMessage) {
  Start();
  WriteTemplate(Filled(256, 224, 0));
  std::filesystem::create_directory(work.file(kShotName));  // a folder where the file would go
  rig->Key(kPrintScreen, true);
  rig->Pass();
  const std::vector<std::string> boxes = Events("MSGBOX");
  ASSERT_EQ(boxes.size(), 1u);
  // The message must name the screenshot, not the template, which was read without trouble here.
  EXPECT_NE(boxes[0].find("Cannot open file \"" + std::string(kShotName) + "\""), std::string::npos) << boxes[0];
  const uint32_t tick = game().FTick;
  rig->Pass();
  EXPECT_EQ(game().FTick, tick + 1);
}

}  // namespace
}  // namespace vqx
