#include "tools/content/weapons.h"

#include <string_view>

#include "tools/content/sheets.h"

namespace vqx::content {

namespace {

// Rows of cells side by side, each row in a colour of its own (the strike's flicker row, the
// charged coils' colours).
CBitmap8 RowSheet(const std::string& key, int cellW, int cellH, int columns, int rows) {
  const int first = KeyColour(key) - 49;
  CBitmap8 sheet = EffectSheet(cellW, cellH, columns, 1, static_cast<uint8_t>(49 + first));
  for (int r = 1; r < rows; ++r) {
    const CBitmap8 row = EffectSheet(cellW, cellH, columns, 1, static_cast<uint8_t>(49 + (first + 5 * r) % 14));
    sheet.Pixels.insert(sheet.Pixels.end(), row.Pixels.begin(), row.Pixels.end());
    sheet.Height += row.Height;
  }
  return sheet;
}

}  // namespace

bool WeaponSheet(const std::string& key, CBitmap8& sheet) {
  struct Sheet {
    std::string_view Key;
    int CellW, CellH, Columns, Rows;
  };
  // Cell sizes and the frames each class shows.
  static constexpr Sheet kSheets[] = {
      {"va_gcracker", 32, 32, 5, 1},   // the cracker 0-3, the shard 4
      {"estrike", 48, 32, 8, 2},       // frames 0-7, and the flicker row below
      {"va_scrapo_s", 16, 16, 10, 1},  // pieces 0-8, the closing-in cell 9
      {"va_cind_w1", 32, 32, 12, 1},   // lighting 0-5, burning 6-11
      {"va_cind_w2", 16, 16, 10, 1},   // the flames 0-3, the trail 5-9
      {"va_rendoc", 48, 32, 5, 1},     {"va_kn1", 32, 16, 6, 1},   {"va_kn2", 48, 32, 7, 1},
      {"va_hwrap", 32, 32, 8, 1},      // the bubble 0-4, the mine 5-7
      {"va_zibo_c", 16, 32, 4, 3},     // frames 0-3, and the charged colours 4-7 and 8-11
      {"dako", 32, 32, 14, 1},         {"knukko", 32, 32, 3, 1},   {"pipo", 32, 32, 4, 1},
  };
  for (const Sheet& s : kSheets)
    if (key == s.Key) {
      sheet = RowSheet(key, s.CellW, s.CellH, s.Columns, s.Rows);
      return true;
    }
  return false;
}

void AddWeaponRange(writers::StageMap& map) {
  using R = WeaponRange;
  for (int c = R::CeilingLeft; c <= R::CeilingRight; ++c) map.SetTile(c, R::CeilingRow, kWall, kSolid);
  for (int r = R::WallTop; r <= R::WallBottom; ++r) map.SetTile(R::WallColumn, r, kWall, kSolid);
  for (int c = R::PoolLeft; c <= R::PoolRight; ++c)
    for (int r = R::PoolTop; r <= R::PoolBottom; ++r) map.SetTile(c, r, kWaterChip, kWaterAttr);
}

std::vector<std::string> WeaponRangeSpawns(size_t section) {
  if (section != WeaponRange::Section) return {};
  return {"cfn24," + std::to_string(WeaponRange::TargetColumn) + "," + std::to_string(WeaponRange::TargetRow)};
}

}  // namespace vqx::content
