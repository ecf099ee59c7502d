// The password grid: cell tables, encoder and decoder.
#include "screens/password_grid.h"

#include <string>

namespace vqx {

namespace {

// A flag of a group: a bit of FBossSet or of FItemSet.
struct TPasswordFlag {
  bool Item = false;
  int Bit = 0;
};

// A group: its colour, its three flags (bits 0, 1, 2 of a subset) and where its eight cells
// lie. The colour-1 groups fill rows A-D of their column pair, the column being bit 0 of
// the subset and the row the two bits above it. The colour-2 groups fill rows C-F, the row
// being the low two bits and the column bit 2.
struct TPasswordGroup {
  int Colour = 1;
  TPasswordFlag Flags[3];
  int FirstColumn = 1;  // the group's column pair: FirstColumn and FirstColumn + 1
};

constexpr TPasswordGroup kGroups[6] = {
    {1, {{false, 0}, {false, 1}, {false, 2}}, 1},
    {1, {{false, 3}, {false, 5}, {true, 9}}, 3},
    {1, {{false, 6}, {false, 7}, {false, 8}}, 5},
    {2, {{true, 0}, {true, 1}, {true, 2}}, 3},
    {2, {{true, 3}, {true, 4}, {true, 5}}, 5},
    {2, {{true, 6}, {true, 7}, {true, 8}}, 7},
};

// The cell of subset s (0-7) of group g.
constexpr TPasswordCell GroupCell(const TPasswordGroup& g, int s) {
  if (g.Colour == 1) return {g.FirstColumn + (s & 1), s >> 1};
  return {g.FirstColumn + ((s >> 2) & 1), 2 + (s & 3)};
}

// Rows a colour-2 dot moves down where its cell holds a colour-1 dot: columns 3-6 are the
// ones whose cells both colours use (rows C and D); the moved dot lands in row G or H,
// which no group uses.
constexpr int kShiftRows[kPasswordSide + 1] = {0, 0, 0, 4, 4, 4, 4, 0, 0};

constexpr int ShiftOf(int column) { return column >= 1 && column <= kPasswordSide ? kShiftRows[column] : 0; }

bool Inside(TPasswordCell c) { return c.Column >= 1 && c.Column <= kPasswordSide && c.Row >= 0 && c.Row < kPasswordSide; }

size_t IndexOf(TPasswordCell c) { return static_cast<size_t>(c.Row * kPasswordSide + (c.Column - 1)); }

bool FlagSet(const TPasswordFlag& f, const TBossSet& bosses, const TBossSet& items) {
  return (f.Item ? items : bosses).test(static_cast<size_t>(f.Bit));
}

}  // namespace

const std::array<TPasswordCell, 3> kAllClearColour1 = {PasswordCell("2F"), PasswordCell("6A"), PasswordCell("7H")};
const std::array<TPasswordCell, 3> kAllClearColour2 = {PasswordCell("1B"), PasswordCell("8C"), PasswordCell("3G")};

uint8_t PasswordCellAt(const TPasswordGrid& grid, TPasswordCell cell) {
  return Inside(cell) ? grid[IndexOf(cell)] : 0;
}

void SetPasswordCell(TPasswordGrid& grid, TPasswordCell cell, uint8_t value) {
  if (Inside(cell)) grid[IndexOf(cell)] = value;
}

// ---- Encoder ----

void PlacePasswordDot(TPasswordGrid& grid, TPasswordCell cell, int colour) {
  if (!Inside(cell)) return;
  if (colour == 1) {
    SetPasswordCell(grid, cell, 1);
    return;
  }
  const int shift = ShiftOf(cell.Column);
  if (PasswordCellAt(grid, cell) == 1 && shift != 0) cell.Row += shift;
  SetPasswordCell(grid, cell, 2);
}

TPasswordGrid EncodePassword(const TBossSet& bosses, const TBossSet& items, bool cleared) {
  TPasswordGrid grid{};
  if (cleared) {
    for (TPasswordCell c : kAllClearColour1) PlacePasswordDot(grid, c, 1);
    for (TPasswordCell c : kAllClearColour2) PlacePasswordDot(grid, c, 2);
    return grid;
  }
  // The groups are in colour order, so every colour-1 dot is down before the first
  // colour-2 dot. A group's subset is the set of its flags that are set (which is the first
  // subset found when testing from all three down to none).
  for (const TPasswordGroup& g : kGroups) {
    int s = 0;
    for (int k = 0; k < 3; ++k)
      if (FlagSet(g.Flags[k], bosses, items)) s |= 1 << k;
    PlacePasswordDot(grid, GroupCell(g, s), g.Colour);
  }
  return grid;
}

TPasswordGrid BuildPasswordGrid(const TGame& game) {
  return EncodePassword(game.FBossSet, game.FItemSet, game.FCleared != 0);
}

// ---- Decoder ----

bool IsDot1At(const TPasswordGrid& grid, TPasswordCell cell) { return PasswordCellAt(grid, cell) == 1; }

bool IsDot2At(const TPasswordGrid& grid, TPasswordCell cell) {
  if (!Inside(cell)) return false;
  if (PasswordCellAt(grid, cell) == 1) {
    const int shift = ShiftOf(cell.Column);
    return shift != 0 && PasswordCellAt(grid, {cell.Column, cell.Row + shift}) == 2;
  }
  return PasswordCellAt(grid, cell) == 2;
}

bool ColumnHasOneDot(const TPasswordGrid& grid, int column, int colour) {
  if (column < 1 || column > kPasswordSide) return false;
  int n = 0;
  for (int row = 0; row < kPasswordSide; ++row)
    if (PasswordCellAt(grid, {column, row}) == colour) ++n;
  return n == 1;
}

bool DecodePassword(const TPasswordGrid& grid, int count1, int count2, TPasswordProgress& progress) {
  // 1. The all-clear pattern, before the counts and the rules.
  bool allClear = true;
  for (TPasswordCell c : kAllClearColour1) allClear = allClear && IsDot1At(grid, c);
  for (TPasswordCell c : kAllClearColour2) allClear = allClear && IsDot2At(grid, c);
  if (allClear) {
    progress = TPasswordProgress{};
    progress.AllClear = true;
    return true;
  }
  // 2. Three dots of each colour.
  if (count1 != 3 || count2 != 3) return false;
  // 3. In each group's column pair, one column holds exactly one dot of the group's colour
  // and the other does not.
  for (const TPasswordGroup& g : kGroups)
    if (ColumnHasOneDot(grid, g.FirstColumn, g.Colour) == ColumnHasOneDot(grid, g.FirstColumn + 1, g.Colour))
      return false;
  // 4. Every group present; the flags of the subsets found.
  TBossSet bosses, items;
  for (const TPasswordGroup& g : kGroups) {
    bool present = false;
    for (int s = 0; s < 8; ++s) {
      const TPasswordCell c = GroupCell(g, s);
      if (!(g.Colour == 1 ? IsDot1At(grid, c) : IsDot2At(grid, c))) continue;
      present = true;
      for (int k = 0; k < 3; ++k)
        if (s & (1 << k)) (g.Flags[k].Item ? items : bosses).set(static_cast<size_t>(g.Flags[k].Bit));
    }
    if (!present) return false;
  }
  // 5.
  progress.AllClear = false;
  progress.Bosses = bosses;
  progress.Items = items;
  return true;
}

bool CheckPassword(TGame& game, const TPasswordGrid& grid, int count1, int count2) {
  TPasswordProgress p;
  if (!DecodePassword(grid, count1, count2, p)) return false;
  if (p.AllClear) {
    game.FBossSet.reset();
    for (size_t bit = 0; bit <= 8; ++bit) game.FBossSet.set(bit);
    game.FItemSet.reset();
    for (size_t bit = 0; bit < kPasswordItemBits; ++bit) game.FItemSet.set(bit);
    game.FScarloMet1 = 1;
    game.FScarloMet2 = 1;
    game.FFortressStage = 4;
    game.FStageKey = std::string(kStageMorbek4);
    game.FEnergyTanks = 4;
    game.FWeaponTanks = 4;
    game.FSuperTanks = 1;
    return true;
  }
  game.FBossSet = p.Bosses;
  game.FItemSet = p.Items;
  return true;
}

}  // namespace vqx
