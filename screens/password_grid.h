// The password grid: progress carried from one play to the next as coloured dots on an 8 x 8
// grid. Columns are numbered 1-8 from the left, rows lettered A-H from the top; a cell is
// named by its column digit and row letter ("1A" top-left, "8H" bottom-right). Each cell
// holds 0 (empty), 1 (a colour-1 dot) or 2 (a colour-2 dot); a grid is stored row by row
// from row A, column 1 first.
//
// A password holds 18 flags in six groups of three; each group owns eight cells, one for
// each subset of its flags, so that one dot per group tells which of its flags are set:
//   colour 1: {bosses 0, 1, 2}  {bosses 3, 5, item 9}  {bosses 6, 7, 8}
//   colour 2: {items 0, 1, 2}   {items 3, 4, 5}        {items 6, 7, 8}
// Nothing else is carried (the fortress boss bit 4, lives, tanks, fortress progress and the
// meetings with the elder brother are not). A colour-2 dot whose cell already holds a
// colour-1 dot is moved four rows down in the columns where the two colours share cells
// (3-6). After the ending the continue screen shows the fixed all-clear pattern, which,
// entered, restores the whole game's progress.
//
// The continue screen builds its display grid with the encoder; the password screen checks
// its entry grid with the decoder. Both are plain functions over a grid, so that they can be
// checked over every progress state.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/game.h"

namespace vqx {

inline constexpr int kPasswordSide = 8;
inline constexpr int kPasswordCells = kPasswordSide * kPasswordSide;

// One grid: 64 cells row by row, each 0, 1 or 2.
using TPasswordGrid = std::array<uint8_t, kPasswordCells>;

// A cell by its column (1-8) and row (0-7 for A-H).
struct TPasswordCell {
  int Column = 1;
  int Row = 0;
  constexpr bool operator==(const TPasswordCell&) const = default;
};

// The cell of a name such as "2F" (column digit, row letter); a name that is not one gives
// column 0, which no grid query accepts.
constexpr TPasswordCell PasswordCell(std::string_view name) {
  if (name.size() != 2 || name[0] < '1' || name[0] > '8' || name[1] < 'A' || name[1] > 'H') return {0, 0};
  return {name[0] - '0', name[1] - 'A'};
}

// The byte of a cell in the grid (0 for a cell outside it).
uint8_t PasswordCellAt(const TPasswordGrid& grid, TPasswordCell cell);
void SetPasswordCell(TPasswordGrid& grid, TPasswordCell cell, uint8_t value);

// The six cells of the all-clear pattern "2F 6A 7H 1B 8C 3G", the colour-1 cells first.
extern const std::array<TPasswordCell, 3> kAllClearColour1;
extern const std::array<TPasswordCell, 3> kAllClearColour2;

// ---- Encoder side ----

// Colour 1 writes 1 at the cell. Colour 2: where the cell holds 1 and its column shifts, the
// dot goes to the cell four rows lower; otherwise to the cell itself; 2 is written there.
void PlacePasswordDot(TPasswordGrid& grid, TPasswordCell cell, int colour);
// The grid of a progress: the all-clear pattern when cleared, else one dot per group (the
// colour-1 groups first, so that the colour-2 dots see them).
TPasswordGrid EncodePassword(const TBossSet& bosses, const TBossSet& items, bool cleared);
// The continue screen's grid of the game's progress (FBossSet, FItemSet, FCleared).
TPasswordGrid BuildPasswordGrid(const TGame& game);

// ---- Decoder side ----

// The cell holds a colour-1 dot.
bool IsDot1At(const TPasswordGrid& grid, TPasswordCell cell);
// Where the named cell holds a colour-1 dot: its column shifts and the shifted cell holds a
// colour-2 dot. Otherwise: the named cell holds a colour-2 dot.
bool IsDot2At(const TPasswordGrid& grid, TPasswordCell cell);
// Exactly one of the column's eight cells holds that colour.
bool ColumnHasOneDot(const TPasswordGrid& grid, int column, int colour);

// What an entry grid restores.
struct TPasswordProgress {
  bool AllClear = false;  // the all-clear pattern: the whole game's progress
  TBossSet Bosses;        // an ordinary password: exactly these bosses ...
  TBossSet Items;         // ... and these items
};

// Validates an entry grid with its two dot counts (colour 1, colour 2): the all-clear
// pattern first, then three dots of each colour, the column-pair rules and one dot in every
// group. False when it is not a password (progress then untouched).
bool DecodePassword(const TPasswordGrid& grid, int count1, int count2, TPasswordProgress& progress);
// DecodePassword, and on success the progress written into the game: an ordinary password
// replaces FBossSet and FItemSet exactly; the all-clear pattern gives every boss (the
// fortress bit too) and item, both meetings, fortress stage 4 ("morbek4") and full tanks.
// Lives and everything else keep their values.
bool CheckPassword(TGame& game, const TPasswordGrid& grid, int count1, int count2);

// The boss bits and item bits that a password carries.
inline constexpr int kPasswordBossBits[8] = {0, 1, 2, 3, 5, 6, 7, 8};
inline constexpr int kPasswordItemBits = 10;  // items 0-9

}  // namespace vqx
