// The shared sheets of the placeholder set.
#include "tools/content/sheets.h"

#include "tools/content/canvas.h"

namespace vqx::content {

uint32_t Hash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// A sheet of outlined, numbered 32 x 32 cells on transparent, in a colour of its own.
CBitmap8 CellSheet(const std::string& key, int width, int height) {
  const uint8_t colour = static_cast<uint8_t>(48 + 1 + Hash(key) % 14);
  Canvas c(width, height, kTransparent);
  int n = 0;
  for (int y = 0; y + 32 <= height; y += 32)
    for (int x = 0; x + 32 <= width; x += 32, ++n) {
      c.Frame(x, y, 32, 32, colour);
      c.Small(x + 2, y + 2, std::to_string(n), colour);
    }
  c.Small(2, height - 7, key, kWhite);
  return c.bitmap();
}

// An effect or shot sheet: cells of the given size, each framed and with a filled core so
// that the object shows where it is, numbered when there is room.
uint8_t KeyColour(const std::string& key) { return static_cast<uint8_t>(48 + 1 + Hash(key) % 14); }

CBitmap8 EffectSheet(const std::string& key, int cellW, int cellH, int columns, int rows) {
  return EffectSheet(cellW, cellH, columns, rows, KeyColour(key));
}

CBitmap8 EffectSheet(int cellW, int cellH, int columns, int rows, uint8_t colour) {
  Canvas c(cellW * columns, cellH * rows, kTransparent);
  for (int n = 0; n < columns * rows; ++n) {
    const int x = (n % columns) * cellW, y = (n / columns) * cellH;
    c.Frame(x, y, cellW, cellH, colour);
    c.Fill(x + cellW / 4, y + cellH / 4, cellW / 2, cellH / 2, colour);
    if (cellW >= 16 && cellH >= 16) c.Small(x + 2, y + 2, std::to_string(n), kWhite);
  }
  return c.bitmap();
}

// A chip sheet: 16 chips a row, each 16 x 16 with its number on a colour of its own.
CBitmap8 ChipSheet(int height) {
  Canvas c(256, height, kTransparent);
  for (int n = 0; n < 16 * (height / 16); ++n) {
    const int x = (n % 16) * 16, y = (n / 16) * 16;
    const int hue = 1 + n % 14;
    // Front-layer chips (row 6 and rows 8-9: the railing and the nimbo storm chips) are
    // hollow, so that objects behind them stay visible.
    const bool hollow = (n >= 96 && n < 112) || (n >= 128 && n < 160);
    if (!hollow) c.Fill(x, y, 16, 16, static_cast<uint8_t>(32 + hue));
    c.Frame(x, y, 16, 16, static_cast<uint8_t>(16 + hue));
    const std::string digits = std::to_string(n);
    c.Small(x + (16 - 4 * static_cast<int>(digits.size()) + 1) / 2, y + 5, digits, kWhite);
  }
  return c.bitmap();
}

namespace {

CBitmap8 BossText() {
  static const char* names[9] = {"HOPPO", "GLACIO", "RENDO", "NIMBO", "MORBEK", "SCRAPO", "VELOX", "KABLO", "DUSKEL"};
  Canvas c(80, 144, kTransparent);
  for (int n = 0; n < 9; ++n) {
    c.LargeText((80 - 6 * static_cast<int>(std::string(names[n]).size())) / 2, n * 16 + 4, names[n], kWhite);
    c.Frame(0, n * 16, 80, 16, static_cast<uint8_t>(32 + 1 + n));
  }
  return c.bitmap();
}

CBitmap8 Weather() {
  Canvas c(224, 32, kTransparent);
  for (int cell = 0; cell < 7; ++cell) {
    const int x0 = cell * 32;
    // Rain streaks, shifted by the cell so that the frames move; cells 3-6 are denser.
    const int gap = cell < 3 ? 8 : 5;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if ((x + y / 2 + cell * 3) % gap == 0 && (y + cell * 5) % 6 < 3) c.Set(x0 + x, y, 56);
    c.Small(x0 + 1, 26, std::to_string(cell), kWhite);
  }
  return c.bitmap();
}

CBitmap8 Liquid() {
  Canvas c(96, 196, kTransparent);
  for (int f = 0; f < 3; ++f) {
    for (int x = 0; x < 32; ++x) {
      const int top = ((x / 4 + f) % 4 == 0) ? 1 : 0;
      c.Fill(f * 32 + x, top, 1, 196 - top, 37);
      c.Set(f * 32 + x, top, 53);
    }
  }
  return c.bitmap();
}

// The hero sheet "voltaro": 12 cells of 32 x 32 a row, 73 rows (the weapon colour rows and
// status rows reach y 2336). Each cell shows a small robot, its colour by the row's group of
// two (a weapon's still and shooting rows), its legs by the column, and the cell's number.
CBitmap8 HeroSheet() {
  Canvas c(384, 2336, kTransparent);
  for (int row = 0; row < 73; ++row)
    for (int col = 0; col < 12; ++col) {
      const int x = col * 32, y = row * 32;
      const int hue = row < 10 ? 8 : 1 + (row / 2) % 14;
      const uint8_t body = static_cast<uint8_t>(32 + hue), light = static_cast<uint8_t>(48 + hue);
      c.Fill(x + 11, y + 7, 10, 8, light);   // head
      c.Fill(x + 18, y + 9, 2, 2, kBlack);   // eye, facing right
      c.Fill(x + 10, y + 15, 12, 10, body);  // body
      c.Fill(x + 20, y + 17, 6, 3, light);   // arm
      const int stride = (col % 3) * 2;
      c.Fill(x + 10 + stride / 2, y + 25, 4, 7, body);  // legs
      c.Fill(x + 18 - stride / 2, y + 25, 4, 7, body);
      c.Small(x + 1, y + 1, std::to_string(row * 12 + col), kWhite);
    }
  return c.bitmap();
}

// The warp sheet "volt_warp": 3 cells a row, 10 rows (a colour group of three cells each):
// the beam, then the beam opening into the hero's outline.
CBitmap8 WarpSheet() {
  Canvas c(96, 320, kTransparent);
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 3; ++col) {
      const int x = col * 32, y = row * 32;
      const uint8_t colour = static_cast<uint8_t>(48 + 1 + row);
      const int w = 4 + col * 6;
      c.Fill(x + 16 - w / 2, y + (col == 2 ? 8 : 0), w, col == 2 ? 24 : 32, colour);
    }
  return c.bitmap();
}

// Gauges: 8 x 56 cells side by side every 9 pixels, in rows of 56: 28 notches of 2 pixels,
// on a 256 x 256 sheet.
CBitmap8 Gauges(int cells, int rows) {
  Canvas c(256, 256, kTransparent);
  for (int row = 0; row < rows; ++row)
    for (int n = 0; n < cells; ++n) {
      const uint8_t colour = static_cast<uint8_t>(48 + 1 + (n + row * 3) % 14);
      const int x = n * 9, y = row * 56;
      c.Fill(x, y, 8, 56, kBlack);
      for (int notch = 0; notch < 28; ++notch) c.Fill(x + 1, y + notch * 2, 6, 1, colour);
    }
  return c.bitmap();
}

// "footice": the block of ice round the hero's feet, 32 x 16.
CBitmap8 FootIce() {
  Canvas c(32, 16, kTransparent);
  c.Fill(4, 2, 24, 14, 48 + 7);
  c.Frame(4, 2, 24, 14, kWhite);
  return c.bitmap();
}

// "rendoman_beto": the goo, 96 x 128 in 32 x 32 cells; row 32 the three flying pieces, row 96
// the three stages of the goo over the hero.
CBitmap8 Goo() {
  Canvas c(96, 128, kTransparent);
  for (int i = 0; i < 3; ++i) {
    c.Fill(i * 32 + 10, 32 + 10, 12, 10, 32 + 4);
    c.Fill(i * 32 + 6 + i * 2, 96 + 12 + i * 4, 20 - i * 4, 20 - i * 4, 32 + 4);
    c.Frame(i * 32, 0, 32, 32, 16 + 4);
  }
  return c.bitmap();
}

}  // namespace

CBitmap8 SharedSheet(const std::string& key) {
  if (key == "text") return FontBitmap();
  if (key == "bosstext") return BossText();
  if (key == "weather") return Weather();
  if (key == "yakueki") return Liquid();
  if (key == "voltaro") return HeroSheet();
  if (key == "volt_warp") return WarpSheet();
  if (key == "bar") return Gauges(11, 3);
  if (key == "bar_boss") return Gauges(14, 1);
  if (key == "footice") return FootIce();
  if (key == "rendoman_beto") return Goo();
  if (key.rfind("stg_", 0) == 0) return ChipSheet(512);
  // The hero's shots and the shared effects, sized for their cells.
  if (key == "buster" || key == "buster_s") return EffectSheet(key, 32, 32, 8, 2);  // frames 0-10
  if (key == "dako_buster") return EffectSheet(key, 32, 32, 2, 1);
  if (key == "kemuri") return EffectSheet(key, 8, 8, 3, 1);
  if (key == "pyoon") return EffectSheet(key, 32, 32, 3, 1);
  if (key == "sibuki") return EffectSheet(key, 32, 32, 4, 1);
  if (key == "awa") return EffectSheet(key, 8, 8, 1, 1);
  if (key == "vulnerable") return EffectSheet(key, 32, 16, 4, 1);
  if (key == "bomb") return EffectSheet(key, 64, 64, 4, 4);
  return CellSheet(key, 256, 256);
}

}  // namespace vqx::content
