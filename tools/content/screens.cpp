// The screens' pictures of the placeholder set.
#include "tools/content/screens.h"

#include <vector>

#include "tools/content/between_stages.h"
#include "tools/content/canvas.h"
#include "tools/content/ending.h"
#include "tools/content/sheets.h"
#include "tools/writers/writers.h"

namespace vqx::content {

namespace {

CBitmap8 Screen(const std::string& title, uint8_t background) {
  Canvas c(256, 224, background);
  c.Frame(0, 0, 256, 224, kWhite);
  c.LargeText((256 - 6 * static_cast<int>(title.size())) / 2, 16, title, kWhite);
  return c.bitmap();
}

// The stage-select grid: the 32 x 32 portrait of cell n at ((n mod 3) x 80 + 32,
// (n div 3) x 64 + 32), each on a colour of its own with the boss's initial, inside the
// 48 x 48 frame the cursor covers.
CBitmap8 SelectScreen() {
  static const char initials[9] = {'H', 'G', 'R', 'N', 'M', 'S', 'V', 'K', 'D'};
  Canvas c(256, 224, 16 + 2);
  c.Frame(0, 0, 256, 224, kWhite);
  c.LargeText(92, 12, "SELECT", kWhite);
  for (int n = 0; n < 9; ++n) {
    const int x = (n % 3) * 80 + 32, y = (n / 3) * 64 + 32;
    c.Frame(x - 8, y - 8, 48, 48, 16 + 1);
    c.Fill(x, y, 32, 32, static_cast<uint8_t>(32 + 1 + n));
    c.Frame(x, y, 32, 32, kWhite);
    c.Large(x + 13, y + 12, static_cast<char32_t>(initials[n]), kWhite);
  }
  return c.bitmap();
}

// The stage-select cursor: three 48 x 48 frames of corner brackets, transparent inside.
CBitmap8 SelCursor() {
  Canvas c(144, 48, kTransparent);
  for (int f = 0; f < 3; ++f) {
    const uint8_t colour = static_cast<uint8_t>(kWhite + f);
    const int x0 = f * 48;
    for (int cx : {0, 36})
      for (int cy : {0, 36}) {
        c.Fill(x0 + cx, cy + (cy ? 10 : 0), 12, 2, colour);
        c.Fill(x0 + cx + (cx ? 10 : 0), cy, 2, 12, colour);
      }
  }
  return c.bitmap();
}

// The band of the boss intro: 256 x 64 with stripes along its edges.
CBitmap8 SelBand() {
  Canvas c(256, 64, 16 + 12);
  c.Fill(0, 0, 256, 3, kWhite);
  c.Fill(0, 61, 256, 3, kWhite);
  for (int x = 0; x < 256; x += 16) c.Fill(x, 5, 8, 2, 32 + 12);
  return c.bitmap();
}

// The fortress face shown on the opened fortress cell: one 32 x 32 cell.
CBitmap8 FortressFace() {
  Canvas c(32, 32, kTransparent);
  c.Fill(4, 4, 24, 24, 16 + 6);
  c.Frame(4, 4, 24, 24, kWhite);
  c.Fill(9, 11, 4, 4, 48 + 6);
  c.Fill(19, 11, 4, 4, 48 + 6);
  c.Fill(10, 21, 12, 2, kBlack);
  return c.bitmap();
}

// ---- The opening and the title ----

// Label text of the 3 x 5 font: upper case, digits and '-' (other characters become '-').
std::string Label(const std::string& key) {
  std::string s;
  for (char ch : key) s += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') ? ch : '-';
  return s;
}

// A picture of the opening in the upper palette entries (128-254), which the palette
// changes "fade" and "op_boss" darken: framed, a core, and its key.
CBitmap8 OpeningPicture(const std::string& key, int w, int h) {
  const int hue = static_cast<int>(1 + Hash(key) % 14);
  Canvas c(w, h, static_cast<uint8_t>(128 + 16 + hue));
  c.Frame(0, 0, w, h, static_cast<uint8_t>(128 + 48 + hue));
  c.Fill(w / 4, h / 4, w / 2, h / 2, static_cast<uint8_t>(128 + 32 + hue));
  c.Small(3, 3, Label(key), static_cast<uint8_t>(128 + 48 + hue));
  return c.bitmap();
}

// A single-cell figure on transparent (the hero and the rival of the last scene).
CBitmap8 OpeningFigure(const std::string& key, int w, int h) {
  const int hue = static_cast<int>(1 + Hash(key) % 14);
  Canvas c(w, h, kTransparent);
  c.Fill(w / 4, h / 8, w / 2, h * 3 / 4, static_cast<uint8_t>(128 + 32 + hue));
  c.Frame(w / 4, h / 8, w / 2, h * 3 / 4, static_cast<uint8_t>(128 + 48 + hue));
  c.Small(w / 4 + 2, h / 8 + 2, Label(key), kWhite);
  return c.bitmap();
}

// "op_presents": eight 88 x 30 cells side by side, a light sweeping over the word.
CBitmap8 OpeningPresents() {
  Canvas c(88 * 8, 30, kTransparent);
  for (int n = 0; n < 8; ++n) {
    const int x = n * 88;
    c.LargeText(x + 20, 11, "PRESENTS", kWhite);
    if (n > 0) c.Fill(x + 4 + (n - 1) * 12, 4, 4, 22, static_cast<uint8_t>(48 + 11));
  }
  return c.bitmap();
}

// "op_title": the name and the menu, its entries right of the cursor's two places (x 40,
// y 135 and 151).
CBitmap8 TitleScreen() {
  CBitmap8 b = Screen("VOLTARO-QX", kBlack);
  for (int y = 48; y < 88; ++y)  // a band under the name
    for (int x = 40; x < 216; ++x) b.Pixels[static_cast<size_t>(y * 256 + x)] = 16 + 4;
  Canvas c(256, 224, kBlack);
  c.bitmap() = b;
  c.LargeText((256 - 6 * 10) / 2, 64, "VOLTARO-QX", kWhite);
  c.LargeText(52, 135, "START", kWhite);
  c.LargeText(52, 151, "PASSWORD", kWhite);
  return c.bitmap();
}

// "op_cursor": a 4 x 8 arrow pointing right.
CBitmap8 TitleCursor() {
  Canvas c(4, 8, kTransparent);
  for (int x = 0; x < 4; ++x) c.Fill(x, x, 1, 8 - 2 * x, 48 + 11);
  return c.bitmap();
}

CBitmap8 OpeningBitmap(const std::string& key) {
  struct Size { const char* Key; int W, H; };
  static const Size pictures[] = {
      {"op_morbek1", 192, 128}, {"op_morbek2", 192, 128}, {"op_morbek3", 192, 128}, {"op_morbek4", 192, 128},
      {"op_morbek5", 192, 128}, {"op_morbek6", 192, 128}, {"op_morbek7", 192, 128}, {"op_newspaper", 192, 128},
      {"op_glacio", 128, 96},   {"op_scrapo", 128, 96},   {"op_kablo", 128, 96},    {"op_nimbo", 128, 96},
      {"op_hoppo", 128, 96},    {"op_rendo", 128, 96},    {"op_duskel", 128, 96},   {"op_velox", 128, 96},
      {"op_town", 256, 128},    {"op_back", 256, 135},
  };
  for (const Size& s : pictures)
    if (key == s.Key) return OpeningPicture(key, s.W, s.H);
  if (key == "op_volt") return OpeningFigure(key, 64, 64);
  if (key == "op_kresh") return OpeningFigure(key, 96, 64);
  if (key == "op_presents") return OpeningPresents();
  if (key == "op_title") return TitleScreen();
  if (key == "op_cursor") return TitleCursor();
  // "op_mini": ten 16 x 16 cells, the blasts (0-3 and 4-6) and the small robot (8-9).
  return EffectSheet(key, 16, 16, 10, 1);
}

}  // namespace

std::string OpeningFadeChange(int frames) {
  std::vector<std::vector<int>> lines;
  for (int slot = 128; slot < 255; ++slot) {
    std::vector<int> list = {slot};
    for (int step = (slot / 16) % 4, colour = slot; step > 0; --step) list.push_back(colour -= 16);
    while (list.size() < 5) list.push_back(kBlack);
    lines.push_back(list);
  }
  return writers::PaletteChangeText(frames, lines);
}

bool ScreenSheet(const std::string& key, CBitmap8& out) {
  if (WeaponGetSheet(key, out) || BetweenStagesSheet(key, out) || EndingSheet(key, out)) return true;
  if (key == "select") {
    out = SelectScreen();
  } else if (key == "sel_cursor") {
    out = SelCursor();
  } else if (key == "sel_start1") {
    out = SelBand();
  } else if (key == "morbek_face") {
    out = FortressFace();
  } else if (key.rfind("op_", 0) == 0) {
    out = OpeningBitmap(key);
  } else {
    return false;
  }
  return true;
}

}  // namespace vqx::content
