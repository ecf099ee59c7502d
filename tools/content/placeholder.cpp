#include "tools/content/placeholder.h"

#include <filesystem>
#include <set>

#include "engine/assets.h"
#include "engine/resources.h"
#include "tools/content/canvas.h"

namespace vqx::content {

using writers::StageMap;

namespace {

constexpr int kScreenColumns = 16, kScreenRows = 14;
// Chips of the placeholder maps (none of them a push chip or chip 31).
constexpr uint16_t kFloorTop = 1, kFloor = 17, kWall = 2, kPlatform = 3, kLadder = 4, kTestChip = 40;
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
    c.Fill(x, y, 16, 16, static_cast<uint8_t>(32 + hue));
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

CBitmap8 SelectScreen() {
  Canvas c(256, 224, kBlack);
  c.Frame(0, 0, 256, 224, kWhite);
  c.LargeText(92, 12, "SELECT", kWhite);
  for (int n = 0; n < 9; ++n) c.Frame(56 + (n % 3) * 52, 40 + (n / 3) * 56, 40, 40, static_cast<uint8_t>(49 + n));
  return c.bitmap();
}

CBitmap8 Elevator() {
  Canvas c(256, 224, 16 + 9);
  for (int x = 0; x < 256; x += 32) c.Fill(x, 0, 4, 224, 32 + 9);
  for (int y = 0; y < 224; y += 56) c.Fill(0, y, 256, 2, 48 + 9);
  return c.bitmap();
}

std::string Join(const std::vector<int>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
  return s;
}

// Screens before section n of a layout.
int ScreensBefore(const StageLayout& l, size_t n) {
  int s = 0;
  for (size_t i = 0; i < n && i < l.Screens.size(); ++i) s += l.Screens[i];
  return s;
}

bool Write(const std::string& dir, const std::string& gamePath, const std::string& bytes, std::string& error) {
  std::string rel = gamePath;
  for (char& ch : rel)
    if (ch == '\\') ch = '/';
  if (writers::WriteFileMakingFolders(dir + "/" + rel, bytes)) return true;
  error = "cannot write " + dir + "/" + rel;
  return false;
}

}  // namespace

const std::vector<StageLayout>& StageLayouts() {
  // Maps cover every cell that the stages' own scripts address.
  static const std::vector<StageLayout> layouts = {
      {"kablo", {1, 1, 1, 1}, 143, 71, 2, 3},   {"nimbo", {1, 1, 1, 1}, 404, 14, 2, 3},
      {"scrapo", {1, 1, 1, 1}, 0, 0, 2, 3},     {"glacio", {1, 1, 1, 1}, 0, 0, 2, 3},
      {"demo", {1, 1}, 0, 0, 0, 1},             {"velox", {1, 1, 1, 1}, 0, 0, 2, 3},
      {"duskel", {1, 1, 1, 1}, 260, 111, 2, 3}, {"hoppo", {1, 1, 1, 1}, 0, 0, 2, 3},
      {"morbek4", {2, 1, 1, 1}, 0, 0, 2, 3},    {"rendo", {1, 1, 1, 1}, 0, 0, 2, 3},
      {"morbek1", {1, 1, 1, 1}, 351, 14, 2, 3}, {"morbek2", {1, 1, 1, 1}, 0, 0, 2, 3},
      {"morbek3", {1, 1, 1, 1}, 175, 100, 2, 3}, {"labo", {1, 1}, 0, 0, 0, 1},
  };
  return layouts;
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
    m.SetTile(0, y, kWall, kSolid);
    m.SetTile(sectionColumns - 1, y, kWall, kSolid);
  }
  if (l.Key == "morbek4") m.SetBack(10, 11, kTestChip);  // the engine test room's animated chip
  return m;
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
    std::vector<std::string> exits;
    if (n + 1 < l.Screens.size())
      exits.push_back(Join({right * kScreenColumns - 1, 10}) + ",sdRight," + std::to_string(n + 1));
    b.Sections.push_back(writers::SectionLines(camera, exits));
  }
  return b;
}

std::vector<writers::EnemyRecord> EnemyRecords() { return {}; }

CBitmap8 PlaceholderBitmap(const std::string& key) {
  if (key == "text") return FontBitmap();
  if (key == "bosstext") return BossText();
  if (key == "weather") return Weather();
  if (key == "yakueki") return Liquid();
  if (key == "select") return SelectScreen();
  if (key == "elevator") return Elevator();
  if (key.rfind("stg_", 0) == 0) return ChipSheet(512);
  if (key == "op_title") return Screen("VOLTARO-QX", kBlack);
  return CellSheet(key, 256, 256);
}

bool WritePlaceholderSet(const std::string& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot make " + dir + ": " + ec.message();
    return false;
  }

  std::vector<writers::IniEntry> config = writers::DefaultConfig();
  for (auto& e : config)
    if (e.key == "GoSelect") e.value = "1";  // the stage select: the first scene with something to show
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
    if (!Write(dir, e.Path, writers::PaletteChangeText(60, {{16, 32, 48, 64}}), error)) return false;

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
