// Game over and continue through the real tick: the caption and the menu on their passes,
// the keys it ignores, the menu inside and outside the fortress and where each choice leads,
// the screen after the ending, the screen's picture, the way from a lost game, and a
// password read off this screen and typed in on the password screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screens/game_over.h"
#include "screens/password_entry.h"
#include "tests/screen_rig.h"
#include "tests/stage_play.h"

namespace vqx {
namespace {

using namespace test;

class GameOverRig : public ScreenRig {
 public:
  GameOverRig(const std::string& stageKey, uint8_t fromGameOver, const std::function<void(TGame&)>& more = {})
      : ScreenRig(4, [&](TGame& g) {
          g.FStageKey = stageKey;
          g.FFromGameOver = fromGameOver;
          g.FadeOut();  // the scene before it faded out
          g.FFadeLevel = 0;
          g.FFadeState = 2;
          if (more) more(g);
        }) {}
  const TGameOverScene& s() {
    const TGameOverScene* p = GameOverScene();
    if (!p) throw std::runtime_error("the continue screen is not running");
    return *p;
  }
  // Runs to the first pass that takes input (the scene's 62nd).
  void ToMenu() { Pass(61 - passes); }
};

// The screen as drawn on a pass whose scene pass counter was `counter`.
Picture Expected(GameOverRig& r, int counter) {
  TGame& g = r.game();
  const TGameOverScene& s = r.s();
  const CBitmap8& font = r.Bitmap("text");
  Picture p;
  p.Cell(r.Bitmap("password"), 0, 0, 0, 0, 256, 224, false);
  if (g.FCleared) {
    p.Text(font, kSecretPasswordText, 70, 196);
  } else if (counter <= 60 && g.FFromGameOver) {
    p.Text(font, kGameOverText, -65536, 196);
  } else {
    if (counter > 60) p.Cell(r.Bitmap("op_cursor"), 60, s.InFortress ? 198 : s.Item == 0 ? 186 : 206, 0, 0, 4, 8, true);
    if (s.InFortress) {
      p.Text(font, kContinueText, 70, 198);
    } else {
      p.Text(font, kStageSelectText, 70, 186);
      p.Text(font, kContinueText, 70, 206);
    }
  }
  for (int row = 0; row < 8; ++row)
    for (int col = 1; col <= 8; ++col)
      if (uint8_t v = PasswordCellAt(s.Grid, {col, row}))
        p.Cell(r.Bitmap("passcursor"), (col - 1) * 16 + 36, row * 16 + 34, v == 1 ? 0 : 8, 0, 8, 8, true);
  return p;
}

TEST(GameOverScreen, CaptionForASecondThenTheMenuWithItsCursor) {
  GameOverRig r("kablo", 1, [](TGame& g) {
    g.FBossSet.set(7);
    g.FItemSet.set(0);
  });
  EXPECT_EQ(r.s().Grid, EncodePassword(r.game().FBossSet, r.game().FItemSet, false));
  EXPECT_EQ(r.s().Item, 0);
  EXPECT_EQ(r.s().InFortress, 0);
  auto events = r.Events();
  EXPECT_EQ(CountEvents(events, "bgm start\tpass2"), 1);
  EXPECT_EQ(CountEvents(events, "bgm loop\t1"), 1);
  EXPECT_EQ(r.game().FFadeState, 0);
  ExpectPicture(r.game(), Expected(r, 0), "first pass");
  r.Pass(60);  // scene passes 1-60
  ExpectPicture(r.game(), Expected(r, 60), "pass 60");
  r.Pass();
  ExpectPicture(r.game(), Expected(r, 61), "pass 61: the menu");
  r.Tap(kVkDown);
  ExpectPicture(r.game(), Expected(r, 63), "CONTINUE");
  EXPECT_EQ(r.s().Item, 1);

  // Not after something other than a game over: the menu from the start, without cursor.
  GameOverRig q("kablo", 0);
  ExpectPicture(q.game(), Expected(q, 0), "no game over");
  // Inside the fortress: CONTINUE alone.
  GameOverRig f("morbek3", 1);
  f.Pass(70);
  EXPECT_EQ(f.s().InFortress, 1);
  EXPECT_EQ(f.s().Item, 1);
  ExpectPicture(f.game(), Expected(f, 70), "fortress");
}

TEST(GameOverScreen, KeysOfTheFirstSecondAndDuringAFadeAreIgnored) {
  GameOverRig r("glacio", 1);
  for (int i = 0; i < 29; ++i) {  // keys on scene passes 1-58 (each tap is two passes)
    r.Tap(i % 2 ? kVkDown : kVkAttack);
  }
  r.Pass(60 - r.passes);
  r.Key(kVkAttack, true);  // goes down on the scene's 61st pass (counter 60): ignored
  r.Pass();
  r.Key(kVkAttack, false);
  r.Pass();
  EXPECT_EQ(r.s().Item, 0);
  EXPECT_EQ(r.game().FFadeState, 2);
  r.Tap(kVkDown);
  EXPECT_EQ(r.s().Item, 1);
  r.Tap(kVkAttack);
  EXPECT_EQ(r.game().FFadeState, 1);
  r.Tap(kVkUp);  // during the fade-out: nothing
  EXPECT_EQ(r.s().Item, 1);
}

TEST(GameOverScreen, TheMenuAndWhereEachChoiceLeads) {
  struct Case {
    const char* what;
    const char* key;
    uint8_t fromGameOver;
    std::vector<int> keys;
    int scene;
    int fortressStage;  // afterwards (2 before)
  };
  const int U = kVkUp, D = kVkDown, A = kVkAttack, Q = kVkQ;
  const Case cases[] = {
      {"stage select", "hoppo", 1, {A}, 1, 2},
      {"continue", "hoppo", 1, {D, A}, 2, 2},
      {"continue with Q", "velox", 0, {D, Q}, 2, 2},
      {"down, up, stage select", "velox", 1, {D, U, Q}, 1, 2},
      {"down twice stays", "duskel", 1, {D, D, A}, 2, 2},
      {"fortress: Up does nothing", "morbek2", 1, {U, A}, 2, 2},
      {"fortress after a game over replays its stage", "morbek2", 1, {A}, 2, 2},
      {"fortress otherwise: on to the next fortress stage", "morbek2", 0, {Q}, 6, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameOverRig r(c.key, c.fromGameOver, [](TGame& g) { g.FFortressStage = 2; });
    r.ToMenu();
    for (int k : c.keys) r.Tap(k);
    r.Events();
    ASSERT_TRUE(r.RunUntil([&] { return r.game().FNextScene != kNoScene; }, 30));
    EXPECT_EQ(r.game().FNextScene, c.scene);
    EXPECT_EQ(r.game().FFortressStage, c.fortressStage);
    EXPECT_EQ(r.game().FStageKey, c.key);
    EXPECT_EQ(r.game().FSkipTicks, 60);
    EXPECT_EQ(r.game().FFadeLevel, 0);
    EXPECT_EQ(CountEvents(r.Events(), "bgm stop"), 1);
    r.Pass(61);
    EXPECT_EQ(r.game().FScene, c.scene);
  }
  // Up with a confirm in the same tick inside the fortress: Up takes the tick.
  GameOverRig r("morbek1", 1);
  r.ToMenu();
  r.Tap({kVkUp, kVkAttack});
  EXPECT_EQ(r.game().FFadeState, 2);
  r.Tap({kVkDown, kVkAttack});  // item 1 and Down: no case for it, so the confirm counts
  EXPECT_EQ(r.game().FFadeState, 1);
}

TEST(GameOverScreen, AfterTheEndingTheSecretPasswordLeadsToTheTitle) {
  GameOverRig r("morbek4", 0, [](TGame& g) {
    g.FCleared = 1;
    g.FBossSet.set(1);
    g.FLives = 6;
  });
  EXPECT_EQ(r.s().Grid, EncodePassword({}, {}, true));
  r.Pass(70);
  ExpectPicture(r.game(), Expected(r, 70), "secret password");
  r.Tap(kVkDown);
  r.Tap(kVkAttack);
  ASSERT_TRUE(r.RunUntil([&] { return r.game().FFadeLevel == 0; }, 20));
  // The next pass finds black: it resets the game to the title and draws nothing.
  std::fill(r.game().FFrameBuffer.begin(), r.game().FFrameBuffer.end(), uint8_t{7});
  r.Pass();
  EXPECT_EQ(r.game().FFrameBuffer, std::vector<uint8_t>(256 * 224, 7));
  EXPECT_EQ(r.game().FNextScene, 0);
  EXPECT_EQ(r.game().FSkipTicks, 30);
  EXPECT_EQ(r.game().FCleared, 0);
  EXPECT_TRUE(r.game().FBossSet.none());
  EXPECT_EQ(r.game().FLives, 2);
  EXPECT_EQ(r.game().FStageKey, "");
  r.Pass(31);
  EXPECT_EQ(r.game().FScene, 0);

  // Left another way, the screen still clears FCleared.
  GameOverRig q("kablo", 0, [](TGame& g) { g.FCleared = 1; });
  q.game().FNextScene = 1;
  q.Pass();
  EXPECT_EQ(q.game().FCleared, 0);
}

TEST(GameOverScreen, ALostGameLeadsHereAndOnToTheStageSelectOrTheStage) {
  for (int choice = 0; choice < 2; ++choice) {
    StagePlay play;
    play.EnterPlaying("hoppo", 0);
    play.g().FLives = 0;
    play.g().FFromGameOver = 0;
    play.hero().Die();
    for (int i = 0; i < 600 && play.g().FScene != 4; ++i) play.Pass();
    ASSERT_EQ(play.g().FScene, 4);
    ASSERT_NE(GameOverScene(), nullptr);
    EXPECT_EQ(play.g().FFromGameOver, 1);
    EXPECT_EQ(GameOverScene()->InFortress, 0);
    play.Pass(70);
    if (choice == 1) play.Tap(kVkDown), play.Pass();
    play.Tap(kVkAttack);
    for (int i = 0; i < 200 && play.g().FScene == 4; ++i) play.Pass();
    EXPECT_EQ(play.g().FScene, choice == 0 ? 1 : 2);
    EXPECT_EQ(play.g().FStageKey, "hoppo");
  }
}

// The dots of the continue screen, read off its picture: a cell shows a dot where its
// middle pixel is that of a dot cell of "passcursor".
TPasswordGrid ReadShownPassword(ScreenRig& r) {
  const CBitmap8& sheet = r.Bitmap("passcursor");
  const uint8_t dot1 = sheet.Pixels[static_cast<size_t>(3 * sheet.Width + 3)];
  const uint8_t dot2 = sheet.Pixels[static_cast<size_t>(3 * sheet.Width + 8 + 3)];
  TPasswordGrid grid{};
  for (int row = 0; row < 8; ++row)
    for (int col = 1; col <= 8; ++col) {
      const uint8_t px = r.game().FFrameBuffer[static_cast<size_t>((row * 16 + 34 + 3) * 256 + (col - 1) * 16 + 36 + 3)];
      SetPasswordCell(grid, {col, row}, px == dot1 ? 1 : px == dot2 ? 2 : 0);
    }
  return grid;
}

TEST(PasswordRoundTrip, WrittenDownOnTheContinueScreenAndTypedInOnThePasswordScreen) {
  struct State {
    std::vector<int> bosses, items;
  };
  const State states[] = {
      {{}, {}},
      {{0, 1, 2, 3, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {{5}, {9}},        // the bird: a shifted colour-2 dot
      {{3, 7}, {1, 9}},  // shifted again, other cells
      {{0, 6, 8}, {2, 3, 7}},
  };
  for (const State& st : states) {
    TBossSet bosses, items;
    for (int b : st.bosses) bosses.set(static_cast<size_t>(b));
    for (int i : st.items) items.set(static_cast<size_t>(i));
    TPasswordGrid shown;
    {
      GameOverRig r("scrapo", 1, [&](TGame& g) {
        g.FBossSet = bosses;
        g.FBossSet.set(4);
        g.FItemSet = items;
      });
      r.Pass(5);
      shown = ReadShownPassword(r);
    }
    int dots = 0;
    for (uint8_t v : shown) dots += v != 0;
    EXPECT_EQ(dots, 6);
    // A new game: the dots typed in where they stand, then OK.
    ScreenRig e(3);
    auto& s = *PasswordEntryScene();
    for (int row = 0; row < 8; ++row)
      for (int col = 1; col <= 8; ++col)
        if (uint8_t v = PasswordCellAt(shown, {col, row})) {
          e.Tap(v == 2 ? kVkA : kVkS);
          while (s.Column < col) e.Tap(kVkRight);
          while (s.Column > col) e.Tap(kVkLeft);
          while (s.Row < row + 1) e.Tap(kVkDown);
          while (s.Row > row + 1) e.Tap(kVkUp);
          e.Tap(kVkAttack);
        }
    while (s.Column < 9) e.Tap(kVkRight);
    e.Tap(kVkDown);
    e.Tap(kVkAttack);
    EXPECT_EQ(s.Message, kPasswordOkText);
    EXPECT_EQ(e.game().FBossSet, bosses);
    EXPECT_EQ(e.game().FItemSet, items);
    ASSERT_TRUE(e.RunUntil([&] { return e.game().FScene == 1; }, 200));
  }
}

}  // namespace
}  // namespace vqx
