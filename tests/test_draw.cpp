// Drawing primitives: bitmap cells at the edges of the view, clipping of the source, mirror
// and flip, filled rectangles, the dotted rows, text in the font, boss names, the dialogue.
#include <gtest/gtest.h>

#include "engine/game.h"
#include "engine/text.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

constexpr uint8_t kBack = 252;  // what the frame buffer holds before a test draws (no sheet value)

// A sheet whose pixel (x, y) holds y * width + x (kept below 255).
CBitmap8 Numbered(int w, int h) {
  CBitmap8 b;
  b.Width = w;
  b.Height = h;
  b.Pixels.resize(static_cast<size_t>(w * h));
  for (int i = 0; i < w * h; ++i) b.Pixels[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 250);
  return b;
}

class DrawRig : public ::testing::Test {
 protected:
  void SetUp() override {
    rig = std::make_unique<test::GameRig>();
    Clear();
  }
  TGame& game() { return rig->game(); }
  void Clear() { std::fill(game().FFrameBuffer.begin(), game().FFrameBuffer.end(), kBack); }
  uint8_t At(int x, int y) { return game().FFrameBuffer[static_cast<size_t>(y * 256 + x)]; }
  int Changed() {
    return static_cast<int>(
        std::count_if(game().FFrameBuffer.begin(), game().FFrameBuffer.end(), [](uint8_t v) { return v != kBack; }));
  }
  std::unique_ptr<test::GameRig> rig;
};

// The 16 x 15 sheet: a cell of its full size shows value row * 16 + column.
TEST_F(DrawRig, CellAtTheLeftEdgeShowsOnlyWhatIsInside) {
  const CBitmap8 sheet = Numbered(16, 15);
  game().DrawBitmap(&sheet, -15, 0, 0, 0, 16, 15, kNoMirror, kDrawTransparent, kUpright);
  EXPECT_EQ(Changed(), 15);
  for (int y = 0; y < 15; ++y) EXPECT_EQ(At(0, y), y * 16 + 15);
  Clear();
  game().DrawBitmap(&sheet, -16, 0, 0, 0, 16, 15, kNoMirror, kDrawTransparent, kUpright);
  game().DrawBitmap(&sheet, 256, 0, 0, 0, 16, 15, kNoMirror, kDrawTransparent, kUpright);
  game().DrawBitmap(&sheet, 0, -15, 0, 0, 16, 15, kNoMirror, kDrawTransparent, kUpright);
  game().DrawBitmap(&sheet, 0, 224, 0, 0, 16, 15, kNoMirror, kDrawTransparent, kUpright);
  game().DrawBitmap(nullptr, 0, 0, 0, 0, 16, 15, kNoMirror, kDrawTransparent, kUpright);
  EXPECT_EQ(Changed(), 0);
  game().DrawBitmap(&sheet, 250, 220, 0, 0, 16, 15, kNoMirror, kDrawOpaque, kUpright);  // bottom-right corner
  EXPECT_EQ(Changed(), 6 * 4);
  EXPECT_EQ(At(255, 223), 3 * 16 + 5);
}

TEST_F(DrawRig, MirroredCellPartlyOffTheLeftShowsItsLeftPartAtTheRight) {
  const CBitmap8 sheet = Numbered(16, 15);
  game().DrawBitmap(&sheet, -10, 5, 0, 0, 16, 15, kMirror, kDrawTransparent, kUpright);
  EXPECT_EQ(Changed(), 6 * 15);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(At(x, 5), 5 - x);  // source columns 5 ... 0
  EXPECT_EQ(At(5, 19), 14 * 16);
}

TEST_F(DrawRig, VerticalFlipOnlyInModeOne) {
  const CBitmap8 sheet = Numbered(16, 15);
  game().DrawBitmap(&sheet, 0, 0, 0, 0, 16, 15, kNoMirror, kDrawOpaque, kUpsideDown);  // opaque: upright all the same
  EXPECT_EQ(At(3, 0), 3);
  EXPECT_EQ(At(3, 14), 14 * 16 + 3);
  game().DrawBitmap(&sheet, 0, 0, 0, 0, 16, 15, kNoMirror, kDrawTransparent, kUpsideDown);
  EXPECT_EQ(At(3, 0), 14 * 16 + 3);
  EXPECT_EQ(At(3, 14), 3);
  game().DrawBitmap(&sheet, 100, 0, 0, 0, 16, 15, kMirror, kDrawTransparent, kUpsideDown);  // both
  EXPECT_EQ(At(100, 0), 14 * 16 + 15);
  // A flipped cell past the bottom edge: its upper source rows, drawn lowest, are cut.
  game().DrawBitmap(&sheet, 200, 214, 0, 0, 16, 15, kNoMirror, kDrawTransparent, kUpsideDown);
  EXPECT_EQ(At(200, 214), 14 * 16);
  EXPECT_EQ(At(200, 223), 5 * 16);
}

TEST_F(DrawRig, ModeOneSkipsColour255AndModeZeroCopiesIt) {
  CBitmap8 sheet = Numbered(4, 1);
  sheet.Pixels[1] = 255;
  game().DrawBitmap(&sheet, 10, 10, 0, 0, 4, 1, kNoMirror, kDrawTransparent, kUpright);
  EXPECT_EQ(At(10, 10), 0);
  EXPECT_EQ(At(11, 10), kBack);
  EXPECT_EQ(At(12, 10), 2);
  game().DrawBitmap(&sheet, 10, 11, 0, 0, 4, 1, kNoMirror, kDrawOpaque, kUpright);
  EXPECT_EQ(At(11, 11), 255);
}

TEST_F(DrawRig, FlagsOtherThanZeroOrOneDrawNothing) {
  const CBitmap8 sheet = Numbered(16, 15);
  struct Case { uint8_t hflip, mode, vflip; bool draws; };
  const Case cases[] = {
      {2, 1, 0, false}, {255, 1, 0, false}, {255, 0, 0, false}, {0, 2, 0, false},
      {0, 1, 2, false}, {0, 0, 2, true},  // mode 0 never flips, whatever the flag
  };
  for (const Case& c : cases) {
    Clear();
    game().DrawBitmap(&sheet, 0, 0, 0, 0, 16, 15, c.hflip, c.mode, c.vflip);
    EXPECT_EQ(Changed() > 0, c.draws) << int(c.hflip) << " " << int(c.mode) << " " << int(c.vflip);
  }
  EXPECT_EQ(At(0, 0), 0);
}

TEST_F(DrawRig, CentringTruncatesTowardZero) {
  const CBitmap8 wide = Numbered(301, 1);
  struct Case { int w, h, x, y; };
  for (Case c : {Case{16, 15, 120, 104}, Case{17, 1, 119, 111}, Case{301, 1, -22, 111}}) {
    Clear();
    game().DrawBitmap(&wide, -65536, -65536, 0, 0, c.w, c.h, kNoMirror, kDrawOpaque, kUpright);
    SCOPED_TRACE(c.w);
    const int firstCol = std::max(c.x, 0);
    EXPECT_EQ(At(firstCol, c.y), (firstCol - c.x) % 250);  // the source column at the left
    if (c.x > 0) {
      EXPECT_EQ(At(c.x - 1, c.y), kBack);
    }
  }
}

// The source rectangle is clipped to the bitmap: cells reaching past the sheet draw only
// their part inside it (no read outside the pixels).
TEST_F(DrawRig, SourceRectangleIsClippedToTheBitmap) {
  const CBitmap8 sheet = Numbered(16, 15);
  // Columns 10-25 of a 16-wide sheet.
  game().DrawBitmap(&sheet, 20, 20, 10, 0, 16, 15, kNoMirror, kDrawTransparent, kUpright);
  EXPECT_EQ(Changed(), 6 * 15);
  EXPECT_EQ(At(20, 20), 10);
  EXPECT_EQ(At(25, 20), 15);
  EXPECT_EQ(At(26, 20), kBack);
  Clear();
  // Mirrored: the part moves right.
  game().DrawBitmap(&sheet, 20, 20, 10, 0, 16, 15, kMirror, kDrawTransparent, kUpright);
  EXPECT_EQ(Changed(), 6 * 15);
  EXPECT_EQ(At(29, 20), kBack);
  EXPECT_EQ(At(30, 20), 15);
  EXPECT_EQ(At(35, 20), 10);
  Clear();
  game().DrawBitmap(&sheet, 20, 20, -4, -2, 8, 4, kNoMirror, kDrawOpaque, kUpright);  // negative source corner
  EXPECT_EQ(Changed(), 4 * 2);
  EXPECT_EQ(At(24, 22), 0);
  EXPECT_EQ(At(23, 22), kBack);
  Clear();
  game().DrawBitmap(&sheet, 0, 0, 0, 400, 16, 16, kNoMirror, kDrawTransparent, kUpright);  // a chip beyond the sheet
  game().DrawBitmap(&sheet, 0, 0, 16, 0, 16, 16, kNoMirror, kDrawTransparent, kUpsideDown);
  EXPECT_EQ(Changed(), 0);
  CBitmap8 shortData = Numbered(16, 15);
  shortData.Pixels.resize(16 * 3);  // fewer pixel rows than its height says
  game().DrawBitmap(&shortData, 0, 0, 0, 0, 16, 15, kNoMirror, kDrawOpaque, kUpright);
  EXPECT_EQ(Changed(), 16 * 3);
  CBitmap8 empty;
  game().DrawBitmap(&empty, 0, 0, 0, 0, 16, 15, kNoMirror, kDrawOpaque, kUpright);
  EXPECT_EQ(Changed(), 16 * 3);
}

TEST_F(DrawRig, FillRectAndDotRowsClipToTheBuffer) {
  game().FillRect(-10, 5, 300, 2, 3);
  for (int x = 0; x < 256; ++x) ASSERT_EQ(At(x, 5), 3);
  EXPECT_EQ(Changed(), 512);
  game().FillRect(0, 0, 0, 10, 4);
  game().FillRect(0, 0, 10, -1, 4);
  EXPECT_EQ(Changed(), 512);
  game().FillRect(250, 220, 100, 100, 4);
  EXPECT_EQ(Changed(), 512 + 6 * 4);

  Clear();
  game().DrawDotRows(-3, 100, 10, 99, 9);  // dots at -3, -1, 1, 3, 5 on rows 103 and 104
  std::vector<int> dots;
  for (int x = 0; x < 256; ++x)
    if (At(x, 103) == 9) dots.push_back(x);
  EXPECT_EQ(dots, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(At(5, 104), 9);
  EXPECT_EQ(Changed(), 6);
  game().DrawDotRows(250, 220, 20, 1, 9);  // row 223 inside, row 224 not
  EXPECT_EQ(Changed(), 6 + 3);
}

// A font whose cell i shows value i at its top-left pixel and 254 right of it; the rest is
// transparent.
CBitmap8 TestFont() {
  CBitmap8 f;
  f.Width = 128;
  f.Height = 128;
  f.Pixels.assign(128 * 128, 255);
  for (int i = 0; i < 255; ++i) {
    const int x = (i % 16) * 8, y = (i / 16) * 8;
    f.Pixels[static_cast<size_t>(y * 128 + x)] = static_cast<uint8_t>(i);
    f.Pixels[static_cast<size_t>(y * 128 + x + 1)] = 254;
  }
  return f;
}

class TextRig : public DrawRig {
 protected:
  void SetUp() override {
    DrawRig::SetUp();
    font = TestFont();
    game().FFontBitmap = &font;
  }
  void TearDown() override { game().FFontBitmap = nullptr; }
  // The cells drawn, as (x, y, cell), in reading order of the buffer.
  struct Cell {
    int x, y, cell;
    bool operator==(const Cell&) const = default;
  };
  std::vector<Cell> Cells() {
    std::vector<Cell> r;
    for (int y = 0; y < 224; ++y)
      for (int x = 0; x < 255; ++x)
        if (At(x + 1, y) == 254 && At(x, y) != kBack) r.push_back({x, y, At(x, y)});
    return r;
  }
  CBitmap8 font;
};

TEST(FontTable, CellsOfTheTable) {
  ASSERT_EQ(kFontTable.size(), 256u);
  struct Case { char16_t c; int cell; };
  for (Case k : {Case{u'世', 0}, Case{u'始', 15}, Case{u'目', 16}, Case{u'街', 18}, Case{u'　', 19},
                 Case{u'ｒ', 50}, Case{u'Ａ', 65}, Case{u'Ｏ', 79}, Case{u'Ｐ', 80}, Case{u'Ｚ', 90},
                 Case{u'．', 91}, Case{u'’', 92}, Case{u'－', 93}, Case{u'。', 121}, Case{u'ょ', 127},
                 Case{u'０', 128}, Case{u'９', 137}, Case{u'あ', 138}, Case{u'に', 159}, Case{u'ぬ', 160},
                 Case{u'ん', 182}, Case{u'ァ', 183}, Case{u'ョ', 191}, Case{u'゛', 192}, Case{u'゜', 193},
                 Case{u'ー', 194}, Case{u'…', 195}, Case{u'！', 196}, Case{u'『', 201}, Case{u'ア', 202},
                 Case{u'ニ', 223}, Case{u'ヨ', 239}, Case{u'ラ', 240}, Case{u'ン', 246}, Case{u'』', 247},
                 Case{u'A', 0}, Case{u' ', 0}, Case{u'ガ', 0}, Case{u'；', 0}}) {
    EXPECT_EQ(FontIndex(k.c), k.cell) << int(k.c);
  }
  // Apart from the spaces, every character appears once.
  int spaces = 0;
  for (int i = 0; i < 256; ++i) {
    if (kFontTable[static_cast<size_t>(i)] == u'　') {
      ++spaces;
      continue;
    }
    EXPECT_EQ(FontIndex(kFontTable[static_cast<size_t>(i)]), i);
  }
  EXPECT_EQ(spaces, 80);
}

TEST_F(TextRig, LineBreaksAndTheCharacterLimit) {
  game().DrawText(u"ＡＢ；ＣＤ", 16, 40, 3);
  EXPECT_EQ(Cells(), (std::vector<Cell>{{16, 40, 65}, {24, 40, 66}}));
  Clear();
  game().DrawText(u"ＡＢ；ＣＤ", 16, 40, 4);
  EXPECT_EQ(Cells(), (std::vector<Cell>{{16, 40, 65}, {24, 40, 66}, {16, 50, 67}}));
  Clear();
  game().DrawText(u"ＡＢ；ＣＤ", 16, 40, 255);
  EXPECT_EQ(Cells().size(), 4u);
  Clear();
  game().DrawText(u"ＡＢ", 16, 40, 0);
  game().DrawText(u"ＡＢ", 16, 40, -5);
  EXPECT_EQ(Changed(), 0);
}

TEST_F(TextRig, CentringAndCellsOfOddCharacters) {
  game().DrawText(u"ＡＢＣＤＥＦＧＨＩＪ", -65536, -65536, 255);
  std::vector<Cell> cells = Cells();
  ASSERT_EQ(cells.size(), 10u);
  EXPECT_EQ(cells[0], (Cell{88, 108, 65}));
  Clear();
  game().DrawText(u"ＡＢ；ＣＤ", -65536, 0, 255);  // the semicolon counts in the length
  EXPECT_EQ(Cells()[0], (Cell{108, 0, 65}));
  Clear();
  game().DrawText(u"ホ゛ルタロ　A", 0, 0, 255);
  EXPECT_EQ(Cells(), (std::vector<Cell>{{0, 0, 231}, {8, 0, 192}, {16, 0, 242}, {24, 0, 217}, {32, 0, 244},
                                        {40, 0, 19}, {48, 0, 0}}));
}

TEST_F(TextRig, LengthIsHeldInAByte) {
  const std::u16string full(256, u'Ａ');
  game().DrawText(full, 0, 0, 1000);
  EXPECT_EQ(Changed(), 0);
  game().DrawText(full + u"Ｂ", 0, 0, 1000);  // 257 characters: the first one
  EXPECT_EQ(Cells(), (std::vector<Cell>{{0, 0, 65}}));
  Clear();
  game().DrawText(std::u16string(255, u'Ｃ'), 0, 0, 1000);
  EXPECT_EQ(Cells().size(), 32u);  // the 33rd and later cells lie beyond the right edge
}

TEST_F(TextRig, TextWithoutAFontDrawsNothing) {
  game().FFontBitmap = nullptr;
  game().DrawText(u"ＡＢ", 0, 0, 255);
  EXPECT_EQ(Changed(), 0);
}

TEST_F(DrawRig, BossTextDrawsItsStripTransparently) {
  CBitmap8 names;
  names.Width = 80;
  names.Height = 48;
  names.Pixels.assign(80 * 48, 255);
  for (int strip = 0; strip < 3; ++strip)
    names.Pixels[static_cast<size_t>((strip * 16 + 1) * 80 + 2)] = static_cast<uint8_t>(strip + 1);
  game().FBossTextBitmap = &names;
  game().DrawBossText(2, 10, 20);
  EXPECT_EQ(Changed(), 1);
  EXPECT_EQ(At(12, 21), 3);
  game().DrawBossText(5, 10, 20);  // beyond the bitmap: nothing
  EXPECT_EQ(Changed(), 1);
  game().FBossTextBitmap = nullptr;
}

TEST_F(TextRig, DialogueRevealsOneCharacterPerStep) {
  const std::u16string_view page[] = {u"ＡＢＣＤ", u"ＥＦＧ"};
  struct Case { int elapsed; bool done; std::vector<int> shown; };
  const Case cases[] = {
      {0, false, {}},
      {7, false, {65}},
      {22, false, {65, 66, 67, 68}},
      {27, false, {65, 66, 67, 68, 69}},
      {34, false, {65, 66, 67, 68, 69, 70}},
      {35, true, {65, 66, 67, 68, 69, 70, 71}},
      {500, true, {65, 66, 67, 68, 69, 70, 71}},
  };
  for (const Case& c : cases) {
    Clear();
    int total = -1;
    const bool done = game().DrawMessage(page, 2, c.elapsed, 5, total);
    SCOPED_TRACE(c.elapsed);
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(total, c.done ? 35 : -1);
    std::vector<int> shown;
    for (const Cell& cell : Cells()) {
      shown.push_back(cell.cell);
      EXPECT_EQ(cell.y, cell.cell < 69 ? 8 : 24);
      EXPECT_EQ(cell.x, 48 + 8 * (cell.cell < 69 ? cell.cell - 65 : cell.cell - 69));
    }
    EXPECT_EQ(shown, c.shown);
    // The band covers the top 64 rows, and nothing below.
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 256; ++x) {
        const uint8_t v = At(x, y);
        ASSERT_TRUE(v == 15 || v == 254 || (v >= 65 && v <= 71)) << x << "," << y;
      }
    for (int x = 0; x < 256; ++x) ASSERT_EQ(At(x, 64), kBack);
  }
}

TEST_F(TextRig, DialogueEdgeCases) {
  int total = -1;
  const std::vector<std::u16string> lines = {u"ＡＢ"};
  EXPECT_TRUE(game().DrawMessage(lines, 0, 0, 5, total));  // an empty page is complete
  EXPECT_EQ(total, 0);
  EXPECT_TRUE(game().DrawMessage(lines, 9, 10, 5, total));  // more lines asked than given
  EXPECT_EQ(total, 10);
  EXPECT_FALSE(game().DrawMessage(lines, 1, -3, 0, total));
  EXPECT_EQ(Cells().size(), 0u);
}

}  // namespace
}  // namespace vqx
