/*
 * Draws rectangles and two bitmap fonts into an 8-bit bitmap, and composes the font sheet from
 * them. Every pixel after construction goes through the clipped writes in Set and Fill, so shapes
 * and glyphs may hang over an edge. FontBitmap takes its characters from FontTable and tries, in
 * turn, the large font, a kana reading in the small font, and a framed box for what is left. The
 * glyph, character and reading tables are static, built at first use and only read afterwards.
 */
#include "tools/content/canvas.h"

#include <algorithm>
#include <array>
#include <map>

namespace vqx::content {

namespace {

// 3 x 5 glyphs, one string of 15 '0'/'1' per character, rows top first.
const std::map<char, const char*>& SmallFont() {
  // Small reads indices 0 to 14 without a length check, so each string needs its full 15 digits.
  // 'T', for example, splits into 111 and four times 010: a bar with a stem under it.
  static const std::map<char, const char*> f = {
      {'A', "010101111101101"}, {'B', "110101110101110"}, {'C', "011100100100011"}, {'D', "110101101101110"},
      {'E', "111100110100111"}, {'F', "111100110100100"}, {'G', "011100101101011"}, {'H', "101101111101101"},
      {'I', "111010010010111"}, {'J', "001001001101010"}, {'K', "101101110101101"}, {'L', "100100100100111"},
      {'M', "101111111101101"}, {'N', "110101101101101"}, {'O', "010101101101010"}, {'P', "110101110100100"},
      {'Q', "010101101110011"}, {'R', "110101110101101"}, {'S', "011100010001110"}, {'T', "111010010010010"},
      {'U', "101101101101111"}, {'V', "101101101101010"}, {'W', "101101111111101"}, {'X', "101101010101101"},
      {'Y', "101101010010010"}, {'Z', "111001010100111"}, {'0', "111101101101111"}, {'1', "010110010010111"},
      {'2', "110001010100111"}, {'3', "110001010001110"}, {'4', "101101111001001"}, {'5', "111100110001110"},
      {'6', "011100111101111"}, {'7', "111001010010010"}, {'8', "111101111101111"}, {'9', "111101111001110"},
      {'-', "000000111000000"}, {'_', "000000000000111"},
  };
  return f;
}

// 5 x 7 glyphs, 35 '0'/'1' per character.
const std::map<char32_t, const char*>& LargeFont() {
  // Keyed by char32_t because the punctuation is full-width. Full-width capitals and digits need
  // no entries, as Large folds them to ASCII first; an ASCII '-' or '.' has no entry here. Each
  // string needs all 35 digits.
  static const std::map<char32_t, const char*> f = {
      {U'A', "01110100011000111111100011000110001"}, {U'B', "11110100011000111110100011000111110"},
      {U'C', "01110100011000010000100001000101110"}, {U'D', "11110100011000110001100011000111110"},
      {U'E', "11111100001000011110100001000011111"}, {U'F', "11111100001000011110100001000010000"},
      {U'G', "01110100011000010111100011000101111"}, {U'H', "10001100011000111111100011000110001"},
      {U'I', "01110001000010000100001000010001110"}, {U'J', "00111000100001000010000101001001100"},
      {U'K', "10001100101010011000101001001010001"}, {U'L', "10000100001000010000100001000011111"},
      {U'M', "10001110111010110101100011000110001"}, {U'N', "10001100011100110101100111000110001"},
      {U'O', "01110100011000110001100011000101110"}, {U'P', "11110100011000111110100001000010000"},
      {U'Q', "01110100011000110001101011001001101"}, {U'R', "11110100011000111110101001001010001"},
      {U'S', "01111100001000001110000010000111110"}, {U'T', "11111001000010000100001000010000100"},
      {U'U', "10001100011000110001100011000101110"}, {U'V', "10001100011000110001100010101000100"},
      {U'W', "10001100011000110101101011010101010"}, {U'X', "10001100010101000100010101000110001"},
      {U'Y', "10001100010101000100001000010000100"}, {U'Z', "11111000010001000100010001000011111"},
      {U'0', "01110100011001110101110011000101110"}, {U'1', "00100011000010000100001000010001110"},
      {U'2', "01110100010000100010001000100011111"}, {U'3', "11111000100010000010000011000101110"},
      {U'4', "00010001100101010010111110001000010"}, {U'5', "11111100001111000001000011000101110"},
      {U'6', "00110010001000011110100011000101110"}, {U'7', "11111000010001000100010000100001000"},
      {U'8', "01110100011000101110100011000101110"}, {U'9', "01110100011000101111000010001001100"},
      {U'．', "00000000000000000000000000110001100"}, {U'’', "00100001000100000000000000000000000"},
      {U'－', "00000000000000011111000000000000000"}, {U'。', "00000000000000000000111001010011100"},
      {U'、', "00000000000000000000000000100000100"}, {U'！', "00100001000010000100001000000000100"},
      {U'？', "01110100010000100010001000000000100"}, {U'％', "11000110010001000100010001001100011"},
      {U'／', "00000000010001000100010001000000000"}, {U'：', "00000011000110000000011000110000000"},
      {U'『', "11110100001011010100101001010010000"}, {U'』', "00001001010010100101101000010111110"},
      {U'…', "00000000000000000000000000000010101"}, {U'゛', "00101001010000000000000000000000000"},
      {U'゜', "00111001010011100000000000000000000"}, {U'ｒ', "00000000001011011001100001000010000"},
      {U'ー', "00000000000000011111000000000000000"},
  };
  return f;
}

// Both ranges run in ASCII order, so one offset converts them: U'Ｃ' is 2 past U'Ａ' and becomes
// U'C'. Anything else passes unchanged, including the lower-case U'ｒ', which has a glyph of its
// own.
char32_t FullWidthToAscii(char32_t c) {
  if (c >= U'Ａ' && c <= U'Ｚ') return U'A' + (c - U'Ａ');
  if (c >= U'０' && c <= U'９') return U'0' + (c - U'０');
  return c;
}

// Takes the sequence length from the lead byte's top bits, then appends six bits per following
// byte. E3 81 82 starts as 3, becomes 0xC1, then 0x3042 (あ). The input must be well-formed UTF-8,
// since nothing is validated or reported.
std::u32string Utf8To32(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    // Plain char may be signed, and a negative value would pass the test for ASCII below.
    const auto c = static_cast<unsigned char>(s[i]);
    char32_t v;
    size_t n;
    if (c < 0x80) { v = c; n = 1; }
    else if ((c >> 5) == 6) { v = c & 0x1F; n = 2; }
    else if ((c >> 4) == 14) { v = c & 0x0F; n = 3; }
    else { v = c & 0x07; n = 4; }
    // The second condition keeps a sequence cut off at the end from reading past the string;
    // adding n to i then ends the outer loop.
    for (size_t k = 1; k < n && i + k < s.size(); ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(v);
    i += n;
  }
  return out;
}

}  // namespace

// Pixels lie row by row, one byte each and without padding, which is the layout Set and Fill index
// into. Neither size may be negative.
Canvas::Canvas(int width, int height, uint8_t fill) {
  b_.Width = width;
  b_.Height = height;
  b_.Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
}

void Canvas::Set(int x, int y, uint8_t colour) {
  if (x >= 0 && y >= 0 && x < b_.Width && y < b_.Height)
    b_.Pixels[static_cast<size_t>(y) * static_cast<size_t>(b_.Width) + static_cast<size_t>(x)] = colour;
}

// The rectangle is clipped once, before the loops: x = -2 with w = 5 paints columns 0 to 2. A zero
// or negative size paints nothing.
void Canvas::Fill(int x, int y, int w, int h, uint8_t colour) {
  for (int j = std::max(y, 0); j < std::min(y + h, b_.Height); ++j)
    for (int i = std::max(x, 0); i < std::min(x + w, b_.Width); ++i)
      b_.Pixels[static_cast<size_t>(j) * static_cast<size_t>(b_.Width) + static_cast<size_t>(i)] = colour;
}

// The border lies inside the w x h area: x = 0 with w = 12 puts the sides on columns 0 and 11.
// Both sizes must be at least 1, because the far edges are placed at x + w - 1 and y + h - 1.
void Canvas::Frame(int x, int y, int w, int h, uint8_t colour) {
  Fill(x, y, w, 1, colour);
  Fill(x, y + h - 1, w, 1, colour);
  Fill(x, y, 1, h, colour);
  Fill(x + w - 1, y, 1, h, colour);
}

// The returned width counts the blank column after the last glyph, so "ka" gives 8 although its
// pixels span 7.
int Canvas::Small(int x, int y, std::string_view text, uint8_t colour) {
  int cx = x;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    auto it = SmallFont().find(c);
    if (it != SmallFont().end())
      for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 3; ++i)
          if (it->second[j * 3 + i] == '1') Set(cx + i, y + j, colour);
    // Advances for characters without a glyph too, so a space leaves a gap.
    cx += 4;
  }
  return cx - x;
}

// Only the '1' pixels are painted and the background stays. Nothing is drawn before returning
// false, which lets FontBitmap try another way for the same cell.
bool Canvas::Large(int x, int y, char32_t ch, uint8_t colour) {
  auto it = LargeFont().find(FullWidthToAscii(ch));
  if (it == LargeFont().end()) return false;
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 5; ++i)
      if (it->second[j * 5 + i] == '1') Set(x + i, y + j, colour);
  return true;
}

// Steps 6 pixels a character, five for the glyph and one gap. The result of Large is ignored, so a
// character it lacks becomes a blank of the same width.
int Canvas::LargeText(int x, int y, std::string_view ascii, uint8_t colour) {
  int cx = x;
  for (char c : ascii) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    Large(cx, y, static_cast<char32_t>(c), colour);
    cx += 6;
  }
  return cx - x;
}

// The position in the string is the cell number, 16 to a row: Ａ in row 4, column 1 is cell 65.
// Full-width spaces hold the empty cells, and removing one would shift all cells after it.
const std::u32string& FontTable() {
  static const std::u32string table = [] {
    const char* rows[16] = {
        "世界征服計画平和日々研究所体開始", "目覚街　　　　　　　　　　　　　",
        "　　　　　　　　　　　　　　　　", "　　ｒ　　　　　　　　　　　　　",
        "　ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ", "ＰＱＲＳＴＵＶＷＸＹＺ．’－　　",
        "　　　　　　　　　　　　　　　　", "　　　　　　　　　。、をっゃゅょ",
        "０１２３４５６７８９あいうえおか", "きくけこさしすせそたちつてとなに",
        "ぬねのはひふへほまみむめもやゆよ", "らりるれろわんァィゥェォッャュョ",
        "゛゜ー…！？％／：『アイウエオカ", "キクケコサシスセソタチツテトナニ",
        "ヌネノハヒフヘホマミムメモヤユヨ", "ラリルレロワン』　　　　　　　　",
    };
    std::u32string t;
    for (const char* r : rows) t += Utf8To32(r);
    return t;
  }();
  return table;
}

// Writes both flags on every path. The list holds no voiced kana, so those give an empty reading
// like any other unknown character.
std::string KanaReading(char32_t ch, bool& small, bool& katakana) {
  static const std::map<char32_t, std::string> readings = [] {
    // Hiragana from U+3041, two code points per syllable where a voiced form follows.
    const char* list[] = {
        "ぁ:a*", "あ:a",  "ぃ:i*", "い:i",  "ぅ:u*", "う:u",  "ぇ:e*", "え:e",  "ぉ:o*", "お:o",
        "か:ka", "き:ki", "く:ku", "け:ke", "こ:ko", "さ:sa", "し:si", "す:su", "せ:se", "そ:so",
        "た:ta", "ち:ti", "っ:tu*", "つ:tu", "て:te", "と:to", "な:na", "に:ni", "ぬ:nu", "ね:ne",
        "の:no", "は:ha", "ひ:hi", "ふ:hu", "へ:he", "ほ:ho", "ま:ma", "み:mi", "む:mu", "め:me",
        "も:mo", "ゃ:ya*", "や:ya", "ゅ:yu*", "ゆ:yu", "ょ:yo*", "よ:yo", "ら:ra", "り:ri", "る:ru",
        "れ:re", "ろ:ro", "わ:wa", "を:wo", "ん:n",
    };
    std::map<char32_t, std::string> m;
    for (const char* e : list) {
      // Decoded first because a kana takes several bytes; s[0] is then the whole character. The
      // text after the colon is kept with its '*', which marks a small kana.
      const std::u32string s = Utf8To32(e);
      m[s[0]] = std::string(e).substr(std::string(e).find(':') + 1);
    }
    return m;
  }();
  // Katakana in this range lie 0x60 above their hiragana, so one list serves both: ア (30A2) is
  // looked up as あ (3042).
  katakana = ch >= 0x30A1 && ch <= 0x30F6;
  const char32_t hira = katakana ? ch - 0x60 : ch;
  auto it = readings.find(hira);
  if (it == readings.end()) {
    small = katakana = false;
    return {};
  }
  std::string r = it->second;
  small = !r.empty() && r.back() == '*';
  if (small) r.pop_back();
  return r;
}

CBitmap8 FontBitmap() {
  Canvas c(128, 128, kTransparent);
  const std::u32string& table = FontTable();
  for (int i = 0; i < 256 && i < static_cast<int>(table.size()); ++i) {
    const int x = (i % 16) * 8, y = (i / 16) * 8;
    const char32_t ch = table[static_cast<size_t>(i)];
    if (ch == U'　') continue;  // the full-width space stays empty
    // Tested before Large, whose font also has this mark but only five pixels wide.
    if (ch == U'ー') {           // the long vowel mark: a line across the cell
      c.Fill(x, y + 3, 7, 1, kWhite);
      continue;
    }
    // Starting one column in leaves columns 0, 6 and 7 and the bottom row empty, so neighbouring
    // cells do not touch.
    if (c.Large(x + 1, y, ch, kWhite)) continue;
    bool small = false, katakana = false;
    const std::string reading = KanaReading(ch, small, katakana);
    if (!reading.empty()) {
      // Kana show their reading in the small font; katakana are underlined, small kana
      // carry a dot in the bottom-right corner.
      const int x0 = reading.size() == 1 ? x + 2 : x;
      // Two letters take 7 pixels and start at the cell's edge. The text fills rows 1 to 5, which
      // keeps row 7 free for the marks below; the underline stops at column 6, so the dot at
      // column 7 stays distinct on a small katakana.
      c.Small(x0, y + 1, reading, kWhite);
      if (katakana) c.Fill(x, y + 7, 7, 1, kWhite);
      if (small) c.Set(x + 7, y + 7, kWhite);
      continue;
    }
    // Kanji: a framed box with the cell number's bits inside.
    c.Frame(x, y, 8, 8, kWhite);
    // Bits go three to a row, lowest first. Cell 18 gives 19, bits 0, 1 and 4: two dots in the
    // upper row and the middle one below. Adding 1 gives cell 0 a dot as well.
    for (int bit = 0; bit < 6; ++bit)
      if (((i + 1) >> bit) & 1) c.Set(x + 2 + (bit % 3) * 2, y + 2 + (bit / 3) * 2, kWhite);
  }
  return c.bitmap();
}

}  // namespace vqx::content
