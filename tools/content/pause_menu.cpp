#include "tools/content/pause_menu.h"

#include <cstdint>
#include <string>

#include "tools/content/canvas.h"

namespace vqx::content {

namespace {

// The weapons' names by weapon number (0 the buster).
const char* const kWeaponNames[14] = {"BUSTER",     "ICE CRACKER",   "THUNDER STRIKE", "SCRAP SHIELD", "FLAME WHEEL",
                                      "CLAW",       "NOISE",         "BUBBLE BOMB",    "BOUNCING COIL", "DOG COIL",
                                      "DOG JET",    "POWER ADAPTOR", "SUPPORT BIRD",   "SHIELD"};

// A weapon's 16 x 16 icon: its number on a colour of its own, bright and framed white when
// selected.
void Icon(Canvas& c, int x, int y, int weapon, bool sel) {
  const uint8_t hue = static_cast<uint8_t>(1 + weapon % 14);
  c.Fill(x, y, 16, 16, static_cast<uint8_t>((sel ? 48 : 32) + hue));
  c.Frame(x, y, 16, 16, sel ? kWhite : static_cast<uint8_t>(16 + hue));
  c.Small(x + 2, y + 5, std::to_string(weapon), sel ? kBlack : kWhite);
}

// A 64 x 7 name strip.
void NameStrip(Canvas& c, int x, int y, const char* name, bool sel) {
  c.Fill(x, y, 64, 7, sel ? static_cast<uint8_t>(32 + 9) : static_cast<uint8_t>(16 + 1));
  c.Small(x + 1, y + 1, name, sel ? kWhite : static_cast<uint8_t>(32 + 8));
}

// A 55 x 8 gauge: notches every other column on black.
void Gauge(Canvas& c, int x, int y, bool sel) {
  c.Fill(x, y, 55, 8, kBlack);
  for (int i = 0; i < 55; i += 2) c.Fill(x + i, y + 1, 1, 6, sel ? static_cast<uint8_t>(48 + 10) : static_cast<uint8_t>(32 + 10));
}

// A 16 x w picture of a thing with a letter: the tanks, the exit unit, the equipment, the
// plates.
void Thing(Canvas& c, int x, int y, int w, int h, uint8_t colour, char letter, bool lit) {
  c.Fill(x, y, w, h, lit ? static_cast<uint8_t>(colour + 16) : colour);
  c.Frame(x, y, w, h, lit ? kWhite : static_cast<uint8_t>(colour - 16));
  c.Large(x + (w - 5) / 2, y + (h - 7) / 2, static_cast<char32_t>(letter), lit ? kBlack : kWhite);
}

// "menu": the screen under the cells. The buster's own row (icon, name, gauge, unselected),
// the health bar (x 49-104, y 33-38), frames round the preview, the plates and the places of
// the bottom row.
CBitmap8 MenuScreen() {
  Canvas c(256, 224, 16 + 4);
  c.Frame(0, 0, 256, 224, kWhite);
  c.LargeText(96, 2, "PAUSE", kWhite);
  c.Frame(15, 10, 34, 34, 32 + 8);   // the hero's preview
  c.Small(56, 26, "LIFE", kWhite);
  for (int x = 49; x <= 104; ++x) c.Fill(x, 33, 1, 6, x % 2 == 0 ? 48 + 4 : 32 + 4);
  c.Frame(143, 23, 66, 18, 32 + 8);  // the plates
  Icon(c, 24, 56, 0, false);
  NameStrip(c, 49, 57, kWeaponNames[0], false);
  Gauge(c, 49, 64, false);
  c.Frame(15, 183, 18, 26, 32 + 8);   // the homing part
  c.Frame(47, 183, 18, 26, 32 + 8);   // the balancer
  for (int t = 0; t < 3; ++t) c.Frame(79 + 24 * t, 183, 18, 18, 32 + 8);
  c.Frame(163, 186, 18, 18, 32 + 8);  // the item preview
  c.Small(188, 194, "X", kWhite);     // the lives, a digit at (200, 193)
  c.Frame(223, 183, 18, 26, 32 + 8);  // the exit unit
  return c.bitmap();
}

// "menuitem", 256 x 224: the icons at (0 | 16 selected, p x 16); the name strips of slot i
// at (128 | 64 selected, 7i + 23) and the buster's selected one at (64, 16); the gauges at
// (64, 0 | 8 selected); the homing part (32, 0) and the balancer (48, 0), 16 x 24; the tanks
// at (32 | 48 lit, 32 / 48 / 64); the exit unit at (32 | 48 lit, 80), 16 x 24; the plates D,
// A, K, O at (32, 176), (48, 176), (32, 192), (48, 192).
CBitmap8 MenuItems() {
  Canvas c(256, 224, kTransparent);
  for (int p = 0; p < 14; ++p) {
    Icon(c, 0, p * 16, p, false);
    Icon(c, 16, p * 16, p, true);
  }
  for (int i = 0; i <= 12; ++i) {
    NameStrip(c, 64, 7 * i + 23, kWeaponNames[i + 1], true);
    NameStrip(c, 128, 7 * i + 23, kWeaponNames[i + 1], false);
  }
  NameStrip(c, 64, 16, kWeaponNames[0], true);
  Gauge(c, 64, 0, false);
  Gauge(c, 64, 8, true);
  Thing(c, 32, 0, 16, 24, 32 + 3, 'H', false);
  Thing(c, 48, 0, 16, 24, 32 + 5, 'B', false);
  const char tanks[3] = {'E', 'W', 'S'};
  for (int t = 0; t < 3; ++t) {
    Thing(c, 32, 32 + 16 * t, 16, 16, 32 + 6, tanks[t], false);
    Thing(c, 48, 32 + 16 * t, 16, 16, 32 + 6, tanks[t], true);
  }
  Thing(c, 32, 80, 16, 24, 32 + 11, 'X', false);
  Thing(c, 48, 80, 16, 24, 32 + 11, 'X', true);
  const char plates[4] = {'D', 'A', 'K', 'O'};
  for (int n = 0; n < 4; ++n) Thing(c, 32 + 16 * (n % 2), 176 + 16 * (n / 2), 16, 16, 32 + 2, plates[n], false);
  return c.bitmap();
}

// "item", 128 x 608: 16 x 16 cells, eight a row, each framed and numbered in its row's
// colour (the weapon colours shift the cells by whole rows).
CBitmap8 ItemSheet() {
  Canvas c(128, 608, kTransparent);
  for (int row = 0; row < 38; ++row)
    for (int col = 0; col < 8; ++col) {
      const int x = col * 16, y = row * 16;
      const uint8_t colour = static_cast<uint8_t>(48 + 1 + row % 14);
      c.Frame(x, y, 16, 16, colour);
      c.Fill(x + 3, y + 9, 10, 4, colour);
      c.Small(x + 2, y + 2, std::to_string(row * 8 + col), kWhite);
    }
  return c.bitmap();
}

// "tomko", 288 x 32: nine 32 x 32 cells of the item robot: a box on legs (0 closed and
// flying, 1-3 closed to open, 4 open, 6 and 7 the walk, 8 throwing).
CBitmap8 TomkoSheet() {
  Canvas c(288, 32, kTransparent);
  for (int n = 0; n < 9; ++n) {
    const int x = n * 32;
    const uint8_t body = 32 + 13, light = 48 + 13;
    c.Fill(x + 8, 10, 16, 14, body);
    c.Frame(x + 8, 10, 16, 14, light);
    const int lid = n >= 1 && n <= 5 ? n : n == 8 ? 5 : 0;  // the lid opens upward
    c.Fill(x + 8, 9 - lid, 16, 2, light);
    const int stride = n == 6 ? 3 : n == 7 ? -3 : 0;
    c.Fill(x + 10 + stride, 24, 3, 8, body);
    c.Fill(x + 19 - stride, 24, 3, 8, body);
    if (n == 8) c.Fill(x + 24, 12, 6, 3, light);  // the throwing arm
    c.Small(x + 1, 1, std::to_string(n), kWhite);
  }
  return c.bitmap();
}

}  // namespace

bool PauseMenuSheet(const std::string& key, CBitmap8& out) {
  if (key == "menu")
    out = MenuScreen();
  else if (key == "menuitem")
    out = MenuItems();
  else if (key == "item")
    out = ItemSheet();
  else if (key == "tomko")
    out = TomkoSheet();
  else
    return false;
  return true;
}

}  // namespace vqx::content
