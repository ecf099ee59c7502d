// Scene 4, game over and continue: the password of the current progress on the 8 x 8 grid
// and a two-item menu, STAGE SELECT and CONTINUE (inside the fortress only CONTINUE). After a
// game over GAME OVER stands for the first second; after the ending the screen shows the
// all-clear password under SECRET PASSWORD and leads back to the title.
#pragma once

#include <cstdint>

#include "screens/password_grid.h"

namespace vqx {

class CBitmap8;
class TGame;

struct TGameOverScene {
  bool Entered = false;    // between the scene's enter and its leave
  int Passes = 0;          // passes since entry
  TPasswordGrid Grid{};    // the password shown
  int Item = 0;            // 0 STAGE SELECT, 1 CONTINUE
  uint8_t InFortress = 0;  // FStageKey was a fortress stage on entry
  const CBitmap8* Screen = nullptr;  // "password"
  const CBitmap8* Sheet = nullptr;   // "passcursor"
  const CBitmap8* Cursor = nullptr;  // "op_cursor"
};

// The running screen's values, or null while scene 4 is not entered.
const TGameOverScene* GameOverScene();

inline constexpr char16_t kGameOverText[] = u"ＧＡＭＥ　ＯＶＥＲ";
inline constexpr char16_t kStageSelectText[] = u"ＳＴＡＧＥ　ＳＥＬＥＣＴ";
inline constexpr char16_t kContinueText[] = u"ＣＯＮＴＩＮＵＥ";
inline constexpr char16_t kSecretPasswordText[] = u"ＳＥＣＲＥＴ　ＰＡＳＳＷＯＲＤ";

}  // namespace vqx
