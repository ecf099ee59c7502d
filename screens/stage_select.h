// Scene 1, stage select: a cursor over the 3 x 3 grid of boss portraits (cell = row x 3 +
// column, the cell number being the boss number, cell 4 the fortress). A confirmed boss that
// is not yet defeated is introduced (band, sprite, star streaks, name and subtitle) before
// its stage starts; a defeated boss's stage and the opened fortress start at once.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/object.h"

namespace vqx {

class CBitmap8;
class TGame;

// The star background of the intro: 30 streaks above and 30 below the band.
class TStar : public TRealObj {
 public:
  static constexpr int kStreaks = 30;
  struct TStreak {
    int X = 0, Y = 0, Length = 0, Speed = 0;  // pixels, pixels per tick
  };

  explicit TStar(TGame* game);
  void Action() override;
  void Draw(uint8_t visible) override;
  // The colour of streak i (upper and lower alike).
  static uint8_t StreakColour(int i);

  std::array<TStreak, kStreaks> FUpper{}, FLower{};
};

// The cursor; after the confirm it becomes the boss sprite and runs the intro timeline.
class TSelCursor : public TRealObj {
 public:
  explicit TSelCursor(TGame* game);
  ~TSelCursor() override;
  void Action() override;
  void Draw(uint8_t visible) override;
  // FStageKey of the cell; the fortress first corrects FFortressStage to 1-4.
  void SetStageKey();

  int FCell = 4;
  uint8_t FSelecting = 1;
  uint8_t FIntro = 0;
  uint8_t FSkipIntro = 0;
  uint8_t FAllDefeated = 0;
  uint8_t FFortressEvent = 0;
  std::unique_ptr<TStar> FStars;
  const CBitmap8* FBand = nullptr;
  int FBandX = 0, FBandY = 0;
  std::u16string FSubtitle1, FSubtitle2;
  const CBitmap8* FFaceBitmap = nullptr;

 private:
  // False when the tick ends with the input (a confirm on the locked fortress).
  bool Input();
  void Intro();
  void StartSprite();
};

// Grid geometry of cell c.
inline int SelPortraitX(int cell) { return (cell % 3) * 80 + 32; }
inline int SelPortraitY(int cell) { return (cell / 3) * 64 + 32; }
inline int SelCursorX(int cell) { return (cell % 3) * 80 + 24; }
inline int SelCursorY(int cell) { return (cell / 3) * 64 + 24; }

// The cursor of the running stage select, or null while the scene is not entered.
TSelCursor* StageSelectCursor();
// Passes the scene has run since it was entered.
int StageSelectPasses();

}  // namespace vqx
