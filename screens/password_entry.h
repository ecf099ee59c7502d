// Scene 3, password entry: up to three dots of each of two colours placed on the 8 x 8
// password grid with a blinking cursor; the colour is chosen with the two buttons right of
// the grid or with 'A' and 'S', and the OK button below them checks the password. A valid
// one restores the progress and leads to the stage select; an invalid one shows an error
// line.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "screens/password_grid.h"

namespace vqx {

class CBitmap8;
class TGame;

// The screen's values while it is entered.
struct TPasswordEntryScene {
  bool Entered = false;  // between the scene's enter and its leave
  int Passes = 0;       // passes since entry
  int Column = 1;       // 1-8 on the grid; 9 and 10 on the panel right of it
  int Row = 1;          // 1-8 (rows A-H)
  uint8_t Upper = 1;    // on the panel: 1 the colour buttons (9 colour 2, 10 colour 1), 0 OK
  uint8_t Colour = 1;   // the colour the next dot gets
  TPasswordGrid Grid{};
  std::array<int, 2> Counts{};  // dots of colour 1 and of colour 2 on the grid
  std::u16string Message;       // the line under the grid; empty for none
  const CBitmap8* Screen = nullptr;  // "password"
  const CBitmap8* Sheet = nullptr;   // "passcursor"
};

// The running screen's values, or null while scene 3 is not entered.
const TPasswordEntryScene* PasswordEntryScene();

// The two lines under the grid.
inline constexpr char16_t kPasswordOkText[] = u"ＰＡＳＳＷＯＲＤ　ＯＫ";
inline constexpr char16_t kPasswordErrorText[] = u"ＰＡＳＳ　ＷＯＲＤ　ＥＲＲＯＲ";

// Cells of "passcursor" (all drawn with colour 255 transparent).
struct TPassSheetCell {
  int X, Y, W, H;
};
inline constexpr TPassSheetCell kPassDot1{0, 0, 8, 8};
inline constexpr TPassSheetCell kPassDot2{8, 0, 8, 8};
inline constexpr TPassSheetCell kPassColourMarker{16, 0, 8, 8};
inline constexpr TPassSheetCell kPassSquareCursor{0, 8, 12, 12};
inline constexpr TPassSheetCell kPassOkCursor{12, 8, 29, 11};

// Where a dot of the grid is drawn, on this screen and on the continue screen.
inline int PasswordDotX(int column) { return (column - 1) * 16 + 36; }
inline int PasswordDotY(int row) { return (row - 1) * 16 + 34; }  // row 1-8
// The dots of a grid with the dot cells of "passcursor".
void DrawPasswordDots(TGame& game, const CBitmap8* sheet, const TPasswordGrid& grid);

}  // namespace vqx
