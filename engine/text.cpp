#include "engine/text.h"

namespace vqx {

namespace {
// Sixteen characters a row; "　" (the ideographic space) fills the unused cells, and the
// first of them (cell 19) is what a space finds.
constexpr char16_t kFontChars[] =
    u"世界征服計画平和日々研究所体開始"  // from cell 0
    u"目覚街　　　　　　　　　　　　　"  // from cell 16
    u"　　　　　　　　　　　　　　　　"  // from cell 32
    u"　　ｒ　　　　　　　　　　　　　"  // from cell 48
    u"　ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ"  // from cell 64
    u"ＰＱＲＳＴＵＶＷＸＹＺ．’－　　"  // from cell 80
    u"　　　　　　　　　　　　　　　　"  // from cell 96
    u"　　　　　　　　　。、をっゃゅょ"  // from cell 112
    u"０１２３４５６７８９あいうえおか"  // from cell 128
    u"きくけこさしすせそたちつてとなに"  // from cell 144
    u"ぬねのはひふへほまみむめもやゆよ"  // from cell 160
    u"らりるれろわんァィゥェォッャュョ"  // from cell 176
    u"゛゜ー…！？％／：『アイウエオカ"  // from cell 192
    u"キクケコサシスセソタチツテトナニ"  // from cell 208
    u"ヌネノハヒフヘホマミムメモヤユヨ"  // from cell 224
    u"ラリルレロワン』　　　　　　　　"  // from cell 240
    ;
static_assert(sizeof(kFontChars) / sizeof(char16_t) == kFontCells + 1, "the font has 256 cells");
}  // namespace

const std::u16string_view kFontTable(kFontChars, kFontCells);

int FontIndex(char16_t c) {
  for (int i = 0; i < kFontCells; ++i)
    if (kFontTable[static_cast<size_t>(i)] == c) return i;
  return 0;
}

}  // namespace vqx
