#include "tools/content/placeholder.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/assets.h"
#include "engine/resources.h"
#include "tools/content/additions.h"
#include "tools/content/canvas.h"
#include "tools/content/weapons.h"

namespace vqx::content {

using writers::StageMap;

namespace {

constexpr int kScreenColumns = 16, kScreenRows = 14;
// Chips of the placeholder maps (none of them a push chip or chip 31).
constexpr uint16_t kFloorTop = 1, kFloor = 17, kWall = 2, kPlatform = 3, kLadder = 4, kTestChip = 40;
constexpr uint16_t kRailing = 96;  // a hollow front-layer chip
constexpr uint8_t kSolid = 15, kLadderAttr = 3;

uint32_t Hash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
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

// The opening's palette changes: every upper entry (128-254) darkens a row a step, then
// goes black, in five steps over `frames` ticks; forward it fades a picture out, backward in.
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

CBitmap8 Elevator() {
  Canvas c(256, 224, 16 + 9);
  for (int x = 0; x < 256; x += 32) c.Fill(x, 0, 4, 224, 32 + 9);
  for (int y = 0; y < 224; y += 56) c.Fill(0, y, 256, 2, 48 + 9);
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

std::string Join(const std::vector<int>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
  return s;
}

// The sections along the map from left to right: in number order, except that the engine
// test room of "morbek4" (sections 0, 13 and 14) comes first.
std::vector<size_t> MapOrder(const StageLayout& l) {
  std::vector<size_t> order;
  if (l.Key == "morbek4" && l.Screens.size() > 14) order = {0, 13, 14};
  for (size_t i = 0; i < l.Screens.size(); ++i)
    if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
  return order;
}

// Screens left of section n on the map (all screens for n past the last section).
int ScreensBefore(const StageLayout& l, size_t n) {
  int s = 0;
  for (size_t i : MapOrder(l)) {
    if (i == n) break;
    s += l.Screens[i];
  }
  return s;
}

// The engine test room, "morbek4" sections 0, 13 and 14: section 0 is two screens with a
// two-tile pit at its left end (open down to the map's bottom; the stage kills a hero who
// falls 224 pixels below the view) and an exit right into section 13, whose door at its
// right end leads into section 14, a dead end. Section 13 is the stage's continue section
// and 14 its boss section, so the checkpoint moves on with the hero.
constexpr int kTestDoorColumn = 47;
constexpr uint16_t kDoorChip = 5;
bool IsTestRoom(const StageLayout& l) { return l.Key == "morbek4" && l.Screens.size() > 14; }

bool Write(const std::string& dir, const std::string& gamePath, const std::string& bytes, std::string& error) {
  std::string rel = gamePath;
  for (char& ch : rel)
    if (ch == '\\') ch = '/';
  if (writers::WriteFileMakingFolders(dir + "/" + rel, bytes)) return true;
  error = "cannot write " + dir + "/" + rel;
  return false;
}

// What the map passes of particular stages need to be seen: kablo's opaque back layer with
// chip 0 behind which the liquid shows; front chips in the spotlight sections (nimbo 3,
// morbek3 1-3), which show only near the hero; nimbo's storm chips 138-143 (section 2), which
// the storm swaps for 154-159.
void AddPassTiles(StageMap& m, const StageLayout& l) {
  if (l.Key == "kablo") {
    for (int row = 0; row < m.Rows(); ++row)
      for (int col = 0; col < m.Columns(); ++col)
        if (m.Back[static_cast<size_t>(row * m.Columns() + col)] == 65535) m.SetBack(col, row, 0);
  }
  auto railings = [&](size_t section) {
    if (section >= l.Screens.size()) return;
    const int x0 = ScreensBefore(l, section) * kScreenColumns, w = l.Screens[section] * kScreenColumns;
    for (int row = 2; row < 12; row += 3)
      for (int col = x0 + 1; col < x0 + w - 1; col += 2) m.SetFront(col, row, kRailing);
  };
  if (l.Key == "nimbo") {
    railings(3);
    const int x0 = ScreensBefore(l, 2) * kScreenColumns;
    for (int i = 0; i < 6; ++i) m.SetFront(x0 + 5 + i, 4, static_cast<uint16_t>(138 + i));
  }
  if (l.Key == "morbek3")
    for (size_t section : {1, 2, 3}) railings(section);
}

}  // namespace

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

const std::vector<const ContentAddition*>& ContentAdditions() {
  static const std::vector<const ContentAddition*> additions = {&KabloContent(), &WeaponGetContent()};
  return additions;
}

const std::vector<StageLayout>& StageLayouts() {
  // Maps cover every cell that the stages' own scripts address. Every section that the
  // stages' scripts enter, jump to or make a checkpoint exists; each is one screen wide, side
  // by side along the top screen row.
  auto screens = [](size_t count, int first = 1) {
    std::vector<int> v(count, 1);
    v[0] = first;
    return v;
  };
  static const std::vector<StageLayout> layouts = {
      {"kablo", screens(15), 143, 71, 2, 3},    {"nimbo", screens(12), 404, 14, 2, 3},
      {"scrapo", screens(17), 0, 0, 2, 3},      {"glacio", screens(4), 0, 0, 2, 3},
      {"demo", {1, 1}, 0, 0, 0, 1},             {"velox", screens(16), 0, 0, 2, 3},
      {"duskel", screens(21), 260, 111, 2, 3},  {"hoppo", screens(11), 240, 0, 2, 3},
      {"morbek4", screens(15, 2), 0, 28, 13, 14}, {"rendo", screens(9), 304, 0, 2, 3},
      {"morbek1", screens(9), 351, 14, 2, 3},   {"morbek2", screens(9), 0, 0, 2, 3},
      {"morbek3", screens(16), 175, 100, 2, 3}, {"labo", {1, 1}, 0, 0, 0, 1},
  };
  static const std::vector<StageLayout> edited = [] {
    std::vector<StageLayout> v = layouts;
    for (StageLayout& l : v)
      for (const ContentAddition* a : ContentAdditions()) a->EditLayout(l);
    return v;
  }();
  return edited;
}

StageMap StageMapOf(const StageLayout& l) {
  const int sectionColumns = ScreensBefore(l, l.Screens.size()) * kScreenColumns;
  const int columns = std::max(sectionColumns, l.MinColumns);
  const int rows = std::max(kScreenRows, l.MinRows);
  StageMap m(columns * 16, rows * 16);
  const bool plain = l.Key == "demo" || l.Key == "labo";  // walls and floor only
  for (size_t n = 0; n < l.Screens.size(); ++n) {
    const int x0 = ScreensBefore(l, n) * kScreenColumns, w = l.Screens[n] * kScreenColumns;
    for (int x = x0; x < x0 + w; ++x) {
      m.SetTile(x, 12, kFloorTop, kSolid);
      m.SetTile(x, 13, kFloor, kSolid);
    }
    if (!plain) {
      // A ledge reached by a ladder.
      for (int x = x0 + 8; x < x0 + 12; ++x) m.SetTile(x, 8, kPlatform, kSolid);
      for (int y = 8; y < 12; ++y) m.SetTile(x0 + 12, y, kLadder, kLadderAttr);
    }
  }
  for (int y = 0; y < 12; ++y) {
    if (!IsTestRoom(l)) m.SetTile(0, y, kWall, kSolid);
    m.SetTile(sectionColumns - 1, y, kWall, kSolid);
  }
  if (l.Key == "morbek4") m.SetBack(10, 11, kTestChip);  // the engine test room's animated chip
  if (IsTestRoom(l)) {
    for (int x = 0; x < 2; ++x)
      for (int y = 12; y < 14; ++y) m.SetTile(x, y, 65535, 0);  // the pit
    for (int y = 10; y < 14; ++y) m.SetFront(kTestDoorColumn, y, kDoorChip);
  }
  for (const ContentAddition* a : ContentAdditions()) a->EditMap(l, m);
  AddPassTiles(m, l);
  AddWeaponRange(m, l);
  return m;
}

// Every item in the engine test room (section 0), standing on the floor (tile row 11): the
// capsules, lives and tanks two tiles apart, then the plates and equipment side by side;
// kind-2 capsules hold marks 1-4, kind-1 pickups marks 4-7. Then the item robot.
std::vector<std::string> TestRoomSpawns() {
  return {"hpsmall,6,11,1", "hpbig,8,11,2", "wpsmall,10,11,3", "wpbig,12,11,4", "oneup,14,11,4",
          "lifpot,16,11,5", "ampot,18,11,6", "omnipot,20,11,7", "dplate,22,11", "aplate,23,11",
          "kplate,24,11",   "oplate,25,11", "dj,26,11",        "exit,27,11",    "eb,28,11",
          "tomko,24,5"};
}

// The common enemies, met on the way through "hoppo": the cannon in section 1, the flyers in
// section 2, the walkers and hoppers in sections 3 and 4. Columns are given from the
// section's left end.
std::vector<std::string> CommonEnemySpawns(const StageLayout& l, size_t n) {
  if (l.Key != "hoppo") return {};
  std::vector<std::string> lines;
  switch (n) {
    case 1: lines = {"dcanon,9,10"}; break;
    case 2: lines = {"tpropellern,6,3,cdLeft", "ondulo,14,3,cdLeft", "cfn24,3,6"}; break;
    case 3: lines = {"pforce,14,9", "bufoli,6,10+1", "capulo,3,10"}; break;
    case 4: lines = {"stribulo,14,11", "btank,2,9+4,cdRight"}; break;
    case 5: lines = {"cbomb,13,10,cbLeft", "bblock,3,9,5,8,7,7,0,0"}; break;
    default: break;
  }
  // Every X field (the block trio has three) moves by the section's first column.
  const int x0 = ScreensBefore(l, n) * kScreenColumns;
  for (std::string& line : lines) {
    std::vector<std::string> f;
    for (size_t at = 0, next = 0; next != std::string::npos; at = next + 1) {
      next = line.find(',', at);
      f.push_back(line.substr(at, next == std::string::npos ? std::string::npos : next - at));
    }
    const size_t xs = f[0] == "bblock" ? 3 : 1;
    for (size_t i = 0; i < xs; ++i) {
      std::string& x = f[1 + 2 * i];
      const size_t sign = x.find_first_of("+-");
      x = std::to_string(x0 + std::stoi(x.substr(0, sign))) + (sign == std::string::npos ? "" : x.substr(sign));
    }
    line.clear();
    for (size_t i = 0; i < f.size(); ++i) line += (i ? "," : "") + f[i];
  }
  return lines;
}

writers::SceneBlock SceneBlockOf(const StageLayout& l) {
  writers::SceneBlock b;
  b.Key = l.Key;
  std::vector<std::string> anims;
  if (l.Key == "morbek4") anims.push_back("40,41,42");
  b.StageWide = writers::StageWideLines(l.ContinueScene, l.BossScene, anims);
  for (size_t n = 0; n < l.Screens.size(); ++n) {
    const int left = ScreensBefore(l, n), right = left + l.Screens[n];
    const std::string camera = Join({left * kScreenColumns + 2, 10, left, 0, right, 1});
    // The exit at the right end leads to the section to the right on the map.
    const std::vector<size_t> order = MapOrder(l);
    const size_t at = static_cast<size_t>(std::find(order.begin(), order.end(), n) - order.begin());
    std::vector<std::string> exits;
    if (IsTestRoom(l) && n == 13)
      exits.push_back(Join({kTestDoorColumn, 10}) + ",sdShatter,14," + Join({kDoorChip, 0}));
    else if (at + 1 < order.size() && !(IsTestRoom(l) && n == 14))
      exits.push_back(Join({right * kScreenColumns - 1, 10}) + ",sdRight," + std::to_string(order[at + 1]));
    SectionParts parts{camera, exits, IsTestRoom(l) && n == 0 ? TestRoomSpawns() : CommonEnemySpawns(l, n)};
    for (std::string& line : WeaponRangeSpawns(l, n)) parts.Spawns.push_back(line);
    for (const ContentAddition* a : ContentAdditions()) a->EditSection(l, n, parts);
    b.Sections.push_back(writers::SectionLines(parts.Camera, parts.Exits, parts.Spawns));
  }
  return b;
}

// The fixture enemy of the tests: a 16 x 16 enemy with 20 HP, power 2, touch and damage boxes
// over the whole cell and no guard or solid box, showing cells 0 and 1. No class takes this
// key (the hit spark's sheet) as its data key.
std::vector<writers::EnemyRecord> EnemyRecords() {
  writers::EnemyRecord fixture;
  fixture.Key = "damage";
  fixture.HP = 20;
  fixture.Power = 2;
  fixture.Boxes = "0,0,15,15,0,0,15,15,0,0,0,0,0,0,0,0";
  fixture.Animation = "0,1,-1;8,8,0";
  std::vector<writers::EnemyRecord> records = {fixture};
  // The common enemies. Boxes: touch, damage, guard, solid. The entries that the classes
  // watch: the cannon fires in entry 6 (100 ticks); the propeller robot holds entries 3-4
  // while it bombs; the helmet hides in entry 0 (held), opens through 1-2, tests in 3, hops
  // in 4, walks in 5, loops back to 3 and closes through 7 back to 0; the frog sits in 0-2
  // (looping) and jumps in 4 (held); the step walker steps in 3 and lands in 4, looping back
  // to 1; the crawler crawls in 0-1 and stops in 5 (held); the tank drives in 0-1 and its
  // rider flies in 3 (held); the block builds up through 0-4 and holds the full cell 4.
  auto add = [&](const char* key, int hp, int w, int h, int power, const char* boxes, const char* anim) {
    writers::EnemyRecord r;
    r.Key = key;
    r.HP = hp;
    r.Width = w;
    r.Height = h;
    r.Power = power;
    r.Boxes = boxes;
    r.Animation = anim;
    records.push_back(r);
  };
  add("dcanon", 30, 32, 32, 2, "4,6,28,31,4,6,28,31,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,1,-1;10,10,10,10,10,10,100,0");
  add("tpropellern", 30, 32, 32, 2, "6,4,26,28,6,4,26,28,0,0,0,0,0,0,0,0", "0,1,-1,2,3,-4;4,4,0,4,4,0");
  add("cfn24", 10, 32, 32, 2, "6,6,26,26,6,6,26,26,0,0,0,0,0,0,0,0", "0,1,-1;8,8,0");
  add("ondulo", 20, 32, 32, 2, "6,8,26,24,6,8,26,24,0,0,0,0,0,0,0,0", "0,1,-1;6,6,0");
  add("capulo", 30, 32, 32, 2, "6,8,26,26,6,8,26,26,4,4,28,26,0,0,0,0",
      "0,1,2,2,3,4,-4,1,-1;0,8,8,4,20,30,0,8,0");
  add("bufoli", 30, 32, 32, 2, "4,12,28,31,4,12,28,31,0,0,0,0,0,0,0,0", "0,1,0,-1,2;10,10,10,0,0");
  add("pforce", 40, 48, 48, 3, "12,8,36,47,12,8,36,47,0,0,0,0,0,0,0,0", "0,1,2,3,4,-2;20,10,10,10,10,0");
  add("stribulo", 40, 32, 16, 2, "2,2,30,15,2,2,30,15,0,0,0,0,0,0,0,0", "0,1,-1,0,0,2;6,6,0,0,0,0");
  add("btank", 40, 48, 48, 2, "12,4,36,47,16,4,32,24,0,0,0,0,0,0,0,0", "0,1,-1,2;8,8,0,0");
  add("cbomb", 10, 32, 32, 2, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "0;0");
  add("bblock", 10, 16, 16, 0, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,15,15", "0,1,2,3,4;4,4,4,4,0");
  for (const ContentAddition* a : ContentAdditions()) a->AddRecords(records);
  return records;
}

CBitmap8 PlaceholderBitmap(const std::string& key) {
  for (const ContentAddition* a : ContentAdditions()) {
    CBitmap8 b;
    if (a->MakeBitmap(key, b)) return b;
  }
  if (key == "text") return FontBitmap();
  if (key == "bosstext") return BossText();
  if (key == "weather") return Weather();
  if (key == "yakueki") return Liquid();
  if (key == "select") return SelectScreen();
  if (key == "sel_cursor") return SelCursor();
  if (key == "sel_start1") return SelBand();
  if (key == "morbek_face") return FortressFace();
  if (key == "elevator") return Elevator();
  if (key == "voltaro") return HeroSheet();
  if (key == "volt_warp") return WarpSheet();
  if (key == "bar") return Gauges(11, 3);
  if (key == "bar_boss") return Gauges(14, 1);
  if (key == "footice") return FootIce();
  if (key == "rendoman_beto") return Goo();
  if (key.rfind("stg_", 0) == 0) return ChipSheet(512);
  if (key == "item") return CellSheet(key, 128, 608);  // 16 x 16 cells; weapon colour rows down to 608
  if (key.rfind("op_", 0) == 0) return OpeningBitmap(key);
  // The hero's shots and the shared effects, sized for their cells.
  if (key == "buster" || key == "buster_s") return EffectSheet(key, 32, 32, 8, 2);  // frames 0-10
  if (key == "dako_buster") return EffectSheet(key, 32, 32, 2, 1);
  if (key == "kemuri") return EffectSheet(key, 8, 8, 3, 1);
  if (key == "pyoon") return EffectSheet(key, 32, 32, 3, 1);
  if (key == "sibuki") return EffectSheet(key, 32, 32, 4, 1);
  if (key == "awa") return EffectSheet(key, 8, 8, 1, 1);
  if (key == "vulnerable") return EffectSheet(key, 32, 16, 4, 1);
  if (key == "bomb") return EffectSheet(key, 64, 64, 4, 4);
  if (CBitmap8 sheet; WeaponSheet(key, sheet)) return sheet;
  return CellSheet(key, 256, 256);
}

bool WritePlaceholderSet(const std::string& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot make " + dir + ": " + ec.message();
    return false;
  }

  // No debug start switch: the game starts with the opening (scene 0).
  const std::vector<writers::IniEntry> config = writers::DefaultConfig();
  if (!Write(dir, "config.ini", writers::IniText(config), error)) return false;

  const CPalette palette = writers::BasePalette();
  for (const TResourceEntry& e : ResourceEntries(ResourceText("BMP_LIST")))
    if (!Write(dir, e.Path, writers::BitmapFile(PlaceholderBitmap(e.Key), palette), error)) return false;

  std::vector<writers::SceneBlock> blocks;
  for (const StageLayout& l : StageLayouts()) {
    if (!Write(dir, "stg\\" + l.Key + ".dat", writers::StageFile(StageMapOf(l)), error)) return false;
    blocks.push_back(SceneBlockOf(l));
  }
  if (!Write(dir, std::string(kSceneDataPath), writers::SceneDataFile(blocks), error)) return false;
  if (!Write(dir, std::string(kEnemyDataPath), writers::EnemyDataFile(EnemyRecords()), error)) return false;

  for (const TResourceEntry& e : ResourceEntries(ResourceText("PC_LIST")))
    if (!Write(dir, e.Path,
               e.Key == "fade" || e.Key == "op_boss" ? OpeningFadeChange(30)
                                                     : writers::PaletteChangeText(60, {{16, 32, 48, 64}}),
               error))
      return false;

  int n = 0;
  for (const TResourceEntry& e : ResourceEntries(ResourceText("BGM_LIST")))
    if (!Write(dir, e.Path, writers::TuneFile(220.0 + 15.0 * n++, 1.0), error)) return false;

  // Sound effects: whole periods of a square tone, so that looping ones loop cleanly.
  std::set<std::string> written;
  n = 0;
  for (const TResourceEntry& e : ResourceEntries(ResourceText("SE_LIST"))) {
    if (!written.insert(e.Key).second) continue;
    const size_t period = 30 + static_cast<size_t>(n) * 2;
    const size_t periods = (2205 + static_cast<size_t>(n % 8) * 600) / period + 1;  // 0.1 to 0.3 s
    std::vector<int16_t> samples =
        writers::ToneSamples(22050, 22050.0 / static_cast<double>(period), period * periods);
    if (!Write(dir, e.Path, writers::PcmWave(22050, 16, 1, samples), error)) return false;
    ++n;
  }
  return true;
}

}  // namespace vqx::content
