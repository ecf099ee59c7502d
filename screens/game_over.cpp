// Scene 4: game over and continue.
#include "screens/game_over.h"

#include "engine/assets.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/music.h"
#include "engine/scenes.h"
#include "screens/password_entry.h"
#include "screens/scenes.h"
#include "stage/stage_table.h"

namespace vqx {

namespace {

constexpr int kCentre = -65536;
constexpr int kQuietPasses = 60;  // no input, and GAME OVER instead of the menu
constexpr int kTextX = 70, kCursorX = 60;
constexpr int kStageSelectY = 186, kContinueY = 206, kFortressY = 198, kCaptionY = 196;

TGameOverScene Scene;

void Input(TGameOverScene& s, TGame& g) {
  if (g.FFadeLevel == 16) {
    if (s.Item == 0 && g.KeyPressed(kSlotDown)) {
      s.Item = 1;
    } else if (s.Item == 1 && g.KeyPressed(kSlotUp)) {
      if (s.InFortress == 0) s.Item = 0;  // inside the fortress Up does nothing, and takes the tick
    } else if (g.KeyPressed(kSlotAttack) || g.KeyPressed(kSlotQ)) {
      g.FadeOut();
    }
  }
}

// The tick that finds the fade-out at black; false when the game went back to the title
// (the pass ends there).
bool Leave(TGameOverScene& s, TGame& g) {
  g.FBGM->Stop();
  g.SkipTicks(60);
  if (g.FCleared != 0) {
    g.ResetToTitle();
    return false;
  }
  if (s.Item == 0) {
    g.FNextScene = kSceneStageSelect;
  } else if (g.FFromGameOver == 0 && s.InFortress != 0) {
    ++g.FFortressStage;
    g.FNextScene = kSceneFortressMap;
  } else {
    g.FNextScene = kSceneStage;
  }
  return true;
}

void Draw(TGameOverScene& s, TGame& g) {
  g.DrawBitmap(s.Screen, 0, 0, 0, 0, 256, 224, kNoMirror, kDrawOpaque, kUpright);
  if (g.FCleared != 0) {
    g.DrawText(kSecretPasswordText, kTextX, kCaptionY);
  } else if (s.Passes <= kQuietPasses && g.FFromGameOver != 0) {
    g.DrawText(kGameOverText, kCentre, kCaptionY);
  } else {
    if (s.Passes > kQuietPasses) {
      const int y = s.InFortress != 0 ? kFortressY : s.Item == 0 ? kStageSelectY : kContinueY;
      g.DrawBitmap(s.Cursor, kCursorX, y, 0, 0, 4, 8, kNoMirror, kDrawTransparent, kUpright);
    }
    if (s.InFortress != 0) {
      g.DrawText(kContinueText, kTextX, kFortressY);
    } else {
      g.DrawText(kStageSelectText, kTextX, kStageSelectY);
      g.DrawText(kContinueText, kTextX, kContinueY);
    }
  }
  DrawPasswordDots(g, s.Sheet, s.Grid);
}

}  // namespace

const TGameOverScene* GameOverScene() { return Scene.Entered ? &Scene : nullptr; }

void EnterGameOverScreen(TGame& game) {
  Scene = TGameOverScene{};
  Scene.Entered = true;
  Scene.Screen = game.FBitmaps->Find("password");
  Scene.Sheet = game.FBitmaps->Find("passcursor");
  Scene.Cursor = game.FBitmaps->Find("op_cursor");
  Scene.Grid = BuildPasswordGrid(game);
  // CONTINUE enters FStageKey again: inside the fortress when its row is a fortress stage's.
  Scene.InFortress = StageInfoOf(game.FStageKey).Fortress ? 1 : 0;
  Scene.Item = Scene.InFortress != 0 ? 1 : 0;
}

void RunGameOverScreen(TGame& g) {
  if (!Scene.Entered) return;
  TGameOverScene& s = Scene;
  // 1.
  if (s.Passes == 0) {
    g.FadeIn();
    g.FBGM->Play("pass2", kBgmLoop, kBgmNoAlt);
  }
  // 2. Input after the first second, at full brightness; the request at black.
  if (s.Passes > kQuietPasses) {
    Input(s, g);
    if (g.FFadeLevel == 0 && !Leave(s, g)) return;
  }
  // 3.
  Draw(s, g);
  // 4.
  ++s.Passes;
}

void LeaveGameOverScreen(TGame& game) {
  if (Scene.Entered) game.FCleared = 0;
  Scene.Entered = false;
}

}  // namespace vqx
