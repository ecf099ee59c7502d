// Scene 3: password entry.
#include "screens/password_entry.h"

#include "engine/assets.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/music.h"
#include "engine/scenes.h"
#include "engine/sound.h"
#include "screens/scenes.h"

namespace vqx {

namespace {

constexpr int kCentre = -65536;
constexpr int kMessageY = 196;
constexpr int kPanelLeft = 9, kPanelRight = 10;

TPasswordEntryScene Scene;

void DrawCell(TGame& g, const CBitmap8* sheet, const TPassSheetCell& c, int x, int y) {
  g.DrawBitmap(sheet, x, y, c.X, c.Y, c.W, c.H, kNoMirror, kDrawTransparent, kUpright);
}

bool OnGrid(const TPasswordEntryScene& s) { return s.Column <= kPasswordSide; }

// Attack on a grid cell: the current colour's dot there is taken away; otherwise, while
// fewer than three of that colour are placed, the cell gets one (a dot of the other colour
// there is taken away first).
void ToggleDot(TPasswordEntryScene& s) {
  const TPasswordCell cell{s.Column, s.Row - 1};
  const uint8_t here = PasswordCellAt(s.Grid, cell);
  const size_t mine = s.Colour == 2 ? 1 : 0, other = 1 - mine;
  if (here == s.Colour) {
    SetPasswordCell(s.Grid, cell, 0);
    --s.Counts[mine];
  } else if (s.Counts[mine] < 3) {
    if (here != 0) --s.Counts[other];
    SetPasswordCell(s.Grid, cell, s.Colour);
    ++s.Counts[mine];
  }
}

void PressOk(TPasswordEntryScene& s, TGame& g) {
  if (CheckPassword(g, s.Grid, s.Counts[0], s.Counts[1])) {
    g.FSE->Play("start", kSeOnce, kSeAnyChannel, kSeForce);
    s.Message = kPasswordOkText;
    g.FadeOut();
  } else {
    g.FSE->Play("error", kSeOnce, kSeScreenChannel, kSeForce);
    s.Message = kPasswordErrorText;
  }
}

// The first of Up, Down, Right, Left, 'A', 'S' and Attack that went down this tick, and no
// other, whether or not it can act.
void Input(TPasswordEntryScene& s, TGame& g) {
  constexpr int kOrder[] = {kSlotUp, kSlotDown, kSlotRight, kSlotLeft, kSlotA, kSlotS, kSlotAttack};
  int key = -1;
  for (int slot : kOrder)
    if (g.KeyPressed(slot)) {
      key = slot;
      break;
    }
  if (key < 0) return;
  if (key != kSlotA && key != kSlotS && s.Message == kPasswordErrorText) s.Message.clear();
  switch (key) {
    case kSlotUp:
      if (OnGrid(s)) {
        if (s.Row > 1) --s.Row;
      } else {
        s.Upper = 1;
      }
      break;
    case kSlotDown:
      if (OnGrid(s)) {
        if (s.Row < kPasswordSide) ++s.Row;
      } else {
        s.Upper = 0;
      }
      break;
    case kSlotRight:
      if (s.Column >= 1 && s.Column <= kPanelLeft) ++s.Column;
      break;
    case kSlotLeft:
      if (s.Column >= 2 && s.Column <= kPanelLeft) {
        --s.Column;
      } else if (s.Column == kPanelRight) {
        s.Column = kPanelLeft;
        s.Upper = 1;
      }
      break;
    case kSlotA:
      s.Colour = 2;
      break;
    case kSlotS:
      s.Colour = 1;
      break;
    default:  // Attack
      if (OnGrid(s))
        ToggleDot(s);
      else if (s.Upper != 0)
        s.Colour = s.Column == kPanelLeft ? 2 : 1;
      else
        PressOk(s, g);
      break;
  }
}

void Draw(TPasswordEntryScene& s, TGame& g) {
  g.DrawBitmap(s.Screen, 0, 0, 0, 0, 256, 224, kNoMirror, kDrawOpaque, kUpright);
  // The cursor blinks: three ticks on, three off.
  if (g.FTick % 6 < 3) {
    if (OnGrid(s))
      DrawCell(g, s.Sheet, kPassSquareCursor, (s.Column - 1) * 16 + 34, (s.Row - 1) * 16 + 32);
    else if (s.Upper != 0)
      DrawCell(g, s.Sheet, kPassSquareCursor, s.Column == kPanelLeft ? 198 : 214, 54);
    else
      DrawCell(g, s.Sheet, kPassOkCursor, 197, 110);
  }
  DrawCell(g, s.Sheet, kPassColourMarker, s.Colour == 1 ? 216 : 200, 65);
  DrawPasswordDots(g, s.Sheet, s.Grid);
  if (!s.Message.empty()) g.DrawText(s.Message, kCentre, kMessageY);
}

}  // namespace

void DrawPasswordDots(TGame& game, const CBitmap8* sheet, const TPasswordGrid& grid) {
  for (int row = 1; row <= kPasswordSide; ++row)
    for (int column = 1; column <= kPasswordSide; ++column) {
      const uint8_t dot = PasswordCellAt(grid, {column, row - 1});
      if (dot == 1 || dot == 2)
        DrawCell(game, sheet, dot == 1 ? kPassDot1 : kPassDot2, PasswordDotX(column), PasswordDotY(row));
    }
}

const TPasswordEntryScene* PasswordEntryScene() { return Scene.Entered ? &Scene : nullptr; }

void EnterPasswordEntry(TGame& game) {
  Scene = TPasswordEntryScene{};
  Scene.Entered = true;
  Scene.Screen = game.FBitmaps->Find("password");
  Scene.Sheet = game.FBitmaps->Find("passcursor");
}

void RunPasswordEntry(TGame& g) {
  if (!Scene.Entered) return;
  TPasswordEntryScene& s = Scene;
  // 1. The fade-in and the tune; once a fade-out has come to black, the stage select.
  if (s.Passes == 0) {
    g.FadeIn();
    g.FBGM->Play("pass2", kBgmLoop, kBgmNoAlt);
  } else if (g.FFadeLevel == 0) {
    g.FBGM->Stop();
    g.SkipTicks(60);
    g.FNextScene = kSceneStageSelect;
  }
  // 2. Input is taken on every pass, during the fades too.
  Input(s, g);
  // 3.
  Draw(s, g);
  // 4.
  ++s.Passes;
}

void LeavePasswordEntry(TGame& game) {
  (void)game;
  Scene.Entered = false;
}

}  // namespace vqx
