// The ending's pictures of the placeholder set.
#include "tools/content/ending.h"

#include <string>

#include "tools/content/canvas.h"
#include "tools/content/sheets.h"

namespace vqx::content {

namespace {

constexpr uint8_t kStone = 16 + 1, kStoneLight = 32 + 1, kFire = 48 + 6, kGrass = 16 + 10, kSoil = 32 + 7;

// "ed_castle": six 96 x 96 cells in a row: the whole fortress (0), the fortress on fire (1),
// then four cells of its collapse, each lower than the one before.
CBitmap8 Castle() {
  Canvas c(96 * 6, 96, kTransparent);
  for (int n = 0; n < 6; ++n) {
    const int x = n * 96;
    const int sunk = n < 2 ? 0 : 12 + (n - 2) * 12;
    c.Fill(x + 16, 40 + sunk, 64, 56 - sunk, kStone);      // the hall
    c.Fill(x + 40, 8 + sunk, 16, 88 - sunk, kStoneLight);  // the tower
    c.Fill(x + 8, 24 + sunk, 12, 72 - sunk, kStoneLight);
    c.Fill(x + 76, 24 + sunk, 12, 72 - sunk, kStoneLight);
    if (n >= 1)
      for (int k = 0; k < 4; ++k) c.Fill(x + 20 + k * 16 + (n % 2) * 4, 44 + sunk + (k % 2) * 10, 6, 6, kFire);
    c.Small(x + 2, 2, std::to_string(n), kWhite);
  }
  return c.bitmap();
}

// "ed_ground": three 96 x 112 cells of the cliff the hero stands on, the grass waving.
CBitmap8 Ground() {
  Canvas c(96 * 3, 112, kTransparent);
  for (int n = 0; n < 3; ++n) {
    const int x = n * 96;
    c.Fill(x, 72, 96, 40, kSoil);
    for (int k = 0; k < 12; ++k) c.Fill(x + k * 8 + n * 2, 64 + (k + n) % 3 * 2, 3, 8, kGrass);
    c.Small(x + 2, 104, std::to_string(n), kWhite);
  }
  return c.bitmap();
}

// "ed_voltaro": eight 48 x 112 cells of the hero from behind, his scarf blowing.
CBitmap8 Watcher() {
  Canvas c(48 * 8, 112, kTransparent);
  for (int n = 0; n < 8; ++n) {
    const int x = n * 48;
    c.Fill(x + 16, 36, 16, 14, 32 + 8);  // head
    c.Fill(x + 12, 50, 24, 22, 16 + 8);  // body
    c.Fill(x + 14, 72, 8, 14, 16 + 8);   // legs
    c.Fill(x + 26, 72, 8, 14, 16 + 8);
    c.Fill(x + 30, 50 + n % 4, 14, 3, 48 + 2);  // the scarf
    c.Small(x + 2, 2, std::to_string(n), kWhite);
  }
  return c.bitmap();
}

// "ed_kresh1" and "ed_kresh2": the rival, a full-screen picture each.
CBitmap8 RivalPicture(const std::string& key, uint8_t hue) {
  Canvas c(256, 224, static_cast<uint8_t>(16 + hue));
  c.Frame(0, 0, 256, 224, kWhite);
  c.Fill(96, 48, 64, 56, static_cast<uint8_t>(32 + hue));  // head
  c.Fill(112, 68, 8, 6, kBlack);                           // eyes
  c.Fill(136, 68, 8, 6, kBlack);
  c.Fill(72, 104, 112, 120, static_cast<uint8_t>(48 + hue));  // shoulders
  c.Small(4, 4, key == "ed_kresh1" ? "ED-KRESH1" : "ED-KRESH2", kWhite);
  return c.bitmap();
}

// "ed_star": three 16 x 16 stars, larger for the faster thirds.
CBitmap8 Stars() {
  Canvas c(48, 16, kTransparent);
  for (int n = 0; n < 3; ++n) {
    const int r = n + 1;
    c.Fill(n * 16 + 8 - r, 8, 2 * r + 1, 1, kWhite);
    c.Fill(n * 16 + 8, 8 - r, 1, 2 * r + 1, kWhite);
  }
  return c.bitmap();
}

// "ed_staff": the staff roll, 256 x 1820 of credits on transparent, the last line at the
// bottom of the view once the roll has stopped.
CBitmap8 StaffRoll() {
  Canvas c(256, 1820, kTransparent);
  struct Line {
    int Y;
    const char* Text;
  };
  static const Line lines[] = {
      {240, "VOLTARO-QX"},      {320, "STAFF"},        {400, "GAME DESIGN"}, {424, "PLACEHOLDER"},
      {520, "PROGRAM"},         {544, "PLACEHOLDER"},  {640, "GRAPHICS"},    {664, "PLACEHOLDER"},
      {760, "MUSIC"},           {784, "PLACEHOLDER"},  {880, "SOUND"},       {904, "PLACEHOLDER"},
      {1000, "STAGE DESIGN"},   {1024, "PLACEHOLDER"}, {1120, "TEST PLAY"},  {1144, "PLACEHOLDER"},
      {1300, "SPECIAL THANKS"}, {1324, "YOU"},         {1716, "THE END"},
  };
  for (const Line& l : lines) {
    const std::string text = l.Text;
    c.LargeText((256 - 6 * static_cast<int>(text.size())) / 2, l.Y, text, kWhite);
  }
  for (int y = 0; y < 1820; y += 260) c.Small(2, y + 2, std::to_string(y), 48 + 5);
  return c.bitmap();
}

// A boss sheet for the parade's cards, for the bosses whose stage draws none of its own (a
// stage's sheet comes first): cells of the boss's size, numbered, on the 256 x 256 of the
// generic sheet that it stands in for.
CBitmap8 ParadeBoss(const std::string& key, int cellW, int cellH) {
  const CBitmap8 cells = EffectSheet(key, cellW, cellH, 256 / cellW, 256 / cellH);
  Canvas c(256, 256, kTransparent);
  for (int y = 0; y < cells.Height; ++y)
    for (int x = 0; x < cells.Width; ++x) c.Set(x, y, cells.Pixels[static_cast<size_t>(y * cells.Width + x)]);
  return c.bitmap();
}

}  // namespace

bool EndingSheet(const std::string& key, CBitmap8& out) {
  if (key == "ed_castle")
    out = Castle();
  else if (key == "ed_ground")
    out = Ground();
  else if (key == "ed_voltaro")
    out = Watcher();
  else if (key == "ed_kresh1")
    out = RivalPicture(key, 3);
  else if (key == "ed_kresh2")
    out = RivalPicture(key, 5);
  else if (key == "ed_star")
    out = Stars();
  else if (key == "ed_bomb")
    out = EffectSheet(key, 16, 16, 4, 1);
  else if (key == "ed_staff")
    out = StaffRoll();
  else if (key == "hoppoman" || key == "duskelman" || key == "veloxman")
    out = ParadeBoss(key, 48, 48);
  else if (key == "rendoman")
    out = ParadeBoss(key, 64, 48);
  else
    return false;
  return true;
}

}  // namespace vqx::content
