// Password entry through the real tick: cursor moves and their edges, one key a tick, dot
// placing with its limits, the colour buttons, every error path of OK, a valid password with
// its fade-out and request, the screen's picture, and the way from the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/opening.h"
#include "screens/password_entry.h"
#include "tests/screen_rig.h"

namespace vqx {
namespace {

using namespace test;

class EntryRig : public ScreenRig {
 public:
  explicit EntryRig(const std::function<void(TGame&)>& before = {}) : ScreenRig(3, before) {}
  const TPasswordEntryScene& s() {
    const TPasswordEntryScene* p = PasswordEntryScene();
    if (!p) throw std::runtime_error("the password entry is not running");
    return *p;
  }
  void Taps(int vk, int n) {
    for (int i = 0; i < n; ++i) Tap(vk);
  }
  // The cursor to a grid cell (column 1-8, row 1-8) from anywhere.
  void GoTo(int column, int row) {
    while (s().Column > 8) Tap(kVkLeft);
    while (s().Column < column) Tap(kVkRight);
    while (s().Column > column) Tap(kVkLeft);
    while (s().Row < row) Tap(kVkDown);
    while (s().Row > row) Tap(kVkUp);
  }
  void Place(TPasswordCell c, int colour) {
    Tap(colour == 2 ? kVkA : kVkS);
    GoTo(c.Column, c.Row + 1);
    Tap(kVkAttack);
  }
  // Every dot of a grid placed as shown, then OK.
  void Type(const TPasswordGrid& grid) {
    for (int row = 0; row < 8; ++row)
      for (int col = 1; col <= 8; ++col)
        if (uint8_t v = PasswordCellAt(grid, {col, row})) Place({col, row}, v);
    PressOk();
  }
  void PressOk() {
    while (s().Column < 9) Tap(kVkRight);
    if (s().Upper != 0) Tap(kVkDown);
    Tap(kVkAttack);
  }
};

struct Where {
  int column, row, upper;
  bool operator==(const Where&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Where& w) {
  return o << "(" << w.column << "," << w.row << "," << w.upper << ")";
}

TEST(PasswordEntryCursor, MovesOverTheGridAndThePanel) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    Where at;
  };
  const int U = kVkUp, D = kVkDown, L = kVkLeft, R = kVkRight;
  const Case cases[] = {
      {"start", {}, {1, 1, 1}},
      {"Up on row 1 and Left on column 1 do nothing", {U, L}, {1, 1, 1}},
      {"down to row 8 and no further", {D, D, D, D, D, D, D, D, D}, {1, 8, 1}},
      {"right into the panel's upper part and no further than 10", {R, R, R, R, R, R, R, R, R, R}, {10, 1, 1}},
      {"Down and Up on the panel switch its parts", {R, R, R, R, R, R, R, R, D, D, U}, {9, 1, 1}},
      {"from 8 the panel is entered in the part it is set to", {R, R, R, R, R, R, R, R, D, L, R}, {9, 1, 0}},
      {"Left from OK at 10 lands on the colour-2 button", {R, R, R, R, R, R, R, R, R, D, L}, {9, 1, 1}},
      {"Left from OK at 9 goes to the grid in the last row", {D, D, D, R, R, R, R, R, R, R, R, D, L}, {8, 4, 0}},
      {"rows move on the grid only", {D, R, R, R, R, R, R, R, R, U, L, D}, {8, 3, 1}},
  };
  for (const Case& c : cases) {
    EntryRig r;
    for (int k : c.keys) r.Tap(k);
    EXPECT_EQ((Where{r.s().Column, r.s().Row, r.s().Upper}), c.at) << c.what;
  }
}

TEST(PasswordEntryCursor, OnlyTheFirstKeyThatWentDownIsHandled) {
  {  // Up comes before Down; on row 1 it cannot act, and Down is not looked at
    EntryRig r;
    r.Tap({kVkUp, kVkDown});
    EXPECT_EQ(r.s().Row, 1);
  }
  {
    EntryRig r;
    r.Tap({kVkDown, kVkRight});
    EXPECT_EQ((Where{r.s().Column, r.s().Row, 1}), (Where{1, 2, 1}));
  }
  {  // Right before 'A', 'A' before Attack
    EntryRig r;
    r.Tap({kVkRight, kVkA});
    EXPECT_EQ(r.s().Column, 2);
    EXPECT_EQ(r.s().Colour, 1);
    r.Tap({kVkA, kVkAttack});
    EXPECT_EQ(r.s().Colour, 2);
    EXPECT_EQ(r.s().Counts[1], 0);
  }
  {  // a held key acts once
    EntryRig r;
    r.Key(kVkDown, true);
    r.Pass(10);
    EXPECT_EQ(r.s().Row, 2);
  }
}

TEST(PasswordEntryDots, ThreeOfEachColourAndTheOtherColourIsReplaced) {
  EntryRig r;
  auto cell = [&](const char* n) { return PasswordCellAt(r.s().Grid, PasswordCell(n)); };
  r.Place(PasswordCell("1A"), 1);
  r.Place(PasswordCell("2A"), 1);
  r.Place(PasswordCell("3A"), 1);
  EXPECT_EQ(r.s().Counts[0], 3);
  r.Place(PasswordCell("4A"), 1);  // a fourth: nothing
  EXPECT_EQ(cell("4A"), 0);
  EXPECT_EQ(r.s().Counts[0], 3);
  // Attack on a dot of the current colour takes it away; then there is room again.
  r.Place(PasswordCell("2A"), 1);
  EXPECT_EQ(cell("2A"), 0);
  EXPECT_EQ(r.s().Counts[0], 2);
  // A colour-2 dot on a colour-1 dot replaces it, one count moving across.
  r.Place(PasswordCell("1A"), 2);
  EXPECT_EQ(cell("1A"), 2);
  EXPECT_EQ(r.s().Counts[0], 1);
  EXPECT_EQ(r.s().Counts[1], 1);
  // With three colour-2 dots placed, a fourth does not replace the colour-1 dot either.
  r.Place(PasswordCell("5B"), 2);
  r.Place(PasswordCell("6B"), 2);
  r.Place(PasswordCell("3A"), 2);
  EXPECT_EQ(cell("3A"), 1);
  EXPECT_EQ(r.s().Counts[0], 1);
  EXPECT_EQ(r.s().Counts[1], 3);
  // The colour buttons: column 9 colour 2, column 10 colour 1; 'S' and 'A' the same.
  r.GoTo(8, 1);
  r.Tap(kVkS);
  r.Tap(kVkRight);
  r.Tap(kVkAttack);
  EXPECT_EQ(r.s().Colour, 2);
  r.Tap(kVkRight);
  r.Tap(kVkAttack);
  EXPECT_EQ(r.s().Colour, 1);
  // Nothing of this makes a sound.
  EXPECT_EQ(CountEvents(r.Events(), "se play"), 0);
}

TEST(PasswordEntryOk, EveryWrongGridGivesTheErrorAndChangesNothing) {
  TBossSet bosses;
  bosses.set(2);
  bosses.set(4);
  auto set = [&](TGame& g) {
    g.FBossSet = bosses;
    g.FItemSet.set(3);
  };
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int>> dots;
  };
  const Case cases[] = {
      {"empty", {}},
      {"colour 1 only", {{"1A", 1}, {"3A", 1}, {"5A", 1}}},
      {"two colour-2 dots", {{"1A", 1}, {"3A", 1}, {"5A", 1}, {"3C", 2}, {"5C", 2}}},
      {"a dot in another group's pair", {{"4B", 1}, {"3A", 1}, {"5A", 1}, {"3C", 2}, {"5C", 2}, {"7C", 2}}},
      {"a colour-2 dot in row G with nothing above", {{"1A", 1}, {"3A", 1}, {"5A", 1}, {"3G", 2}, {"5C", 2}, {"7C", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntryRig r(set);
    for (auto [name, colour] : c.dots) r.Place(PasswordCell(name), colour);
    r.Events();
    r.PressOk();
    const auto events = r.Events();
    EXPECT_EQ(CountEvents(events, "se play\t7\terror\tonce"), 1);
    EXPECT_EQ(CountEvents(events, "se play"), 1);
    EXPECT_EQ(r.s().Message, kPasswordErrorText);
    EXPECT_EQ(r.game().FBossSet, bosses);
    EXPECT_EQ(r.game().FItemSet.count(), 1u);
    EXPECT_EQ(r.game().FFadeState, 2);
    EXPECT_EQ(r.game().FNextScene, kNoScene);
  }
}

TEST(PasswordEntryOk, TheErrorLineStaysUntilAMoveOrAttack) {
  for (int key : {kVkUp, kVkDown, kVkLeft, kVkRight}) {
    EntryRig r;
    r.PressOk();
    ASSERT_EQ(r.s().Message, kPasswordErrorText);
    r.Tap(kVkA);
    r.Tap(kVkS);
    EXPECT_EQ(r.s().Message, kPasswordErrorText);
    r.Pass(100);
    EXPECT_EQ(r.s().Message, kPasswordErrorText);
    r.Tap(key);
    EXPECT_TRUE(r.s().Message.empty()) << key;
  }
  // Attack on OK again: the check runs again and gives the error again.
  EntryRig r;
  r.PressOk();
  r.Events();
  r.Tap(kVkAttack);
  EXPECT_EQ(r.s().Message, kPasswordErrorText);
  EXPECT_EQ(CountEvents(r.Events(), "error\tonce"), 1);
}

TEST(PasswordEntryOk, AValidPasswordRestoresFadesOutAndLeadsToTheStageSelect) {
  TBossSet bosses, items;
  for (int b : {0, 3, 6, 8}) bosses.set(static_cast<size_t>(b));
  for (int i : {0, 4, 5, 9}) items.set(static_cast<size_t>(i));
  EntryRig r([](TGame& g) {
    g.FBossSet.set(4);
    g.FItemSet.set(12);
    g.FLives = 5;
  });
  r.Type(EncodePassword(bosses, items, false));
  // The tap's first pass pressed OK: the progress is written as the fade-out starts.
  EXPECT_EQ(r.game().FBossSet, bosses);
  EXPECT_EQ(r.game().FItemSet, items);
  EXPECT_EQ(r.game().FLives, 5);
  EXPECT_EQ(r.s().Message, kPasswordOkText);
  auto events = r.Events();
  EXPECT_EQ(CountEvents(events, "se play\t2\tstart\tonce"), 1);
  EXPECT_EQ(r.game().FFadeState, 1);
  EXPECT_EQ(r.game().FFadeLevel, 14);  // the tap's two passes
  // OK again during the fade-out: checked again, "start" again, the fade from the top.
  r.Pass(4);
  r.Tap(kVkAttack);
  EXPECT_EQ(r.game().FFadeLevel, 14);
  EXPECT_EQ(CountEvents(r.Events(), "start\tonce"), 1);
  // The OK line stays through the moves.
  r.Tap(kVkUp);
  EXPECT_EQ(r.s().Message, kPasswordOkText);
  // The pass that finds black stops the tune, skips 60 ticks and asks for the stage select.
  ASSERT_TRUE(r.RunUntil([&] { return r.game().FNextScene == 1; }, 40));
  EXPECT_EQ(r.game().FFadeLevel, 0);
  EXPECT_EQ(r.game().FSkipTicks, 60);
  events = r.Events();
  EXPECT_EQ(CountEvents(events, "bgm stop\tpass2"), 1);
  r.Pass(61);
  EXPECT_EQ(r.game().FScene, 1);
  EXPECT_EQ(r.game().FBossSet, bosses);
}

TEST(PasswordEntryPicture, GridDotsCursorMarkerAndMessage) {
  EntryRig r;
  r.Place(PasswordCell("2C"), 1);
  r.Place(PasswordCell("7H"), 2);
  r.Tap(kVkRight);
  r.PressOk();  // an error: the line shows
  // Colour 2 is chosen, the cursor on OK.
  const CBitmap8& sheet = r.Bitmap("passcursor");
  for (int i = 0; i < 6; ++i) {
    r.Pass();
    Picture p;
    p.Cell(r.Bitmap("password"), 0, 0, 0, 0, 256, 224, false);
    if (r.game().FTick % 6 < 3) p.Cell(sheet, 197, 110, 12, 8, 29, 11, true);
    p.Cell(sheet, 200, 65, 16, 0, 8, 8, true);
    p.Cell(sheet, 1 * 16 + 36, 2 * 16 + 34, 0, 0, 8, 8, true);
    p.Cell(sheet, 6 * 16 + 36, 7 * 16 + 34, 8, 0, 8, 8, true);
    p.Text(r.Bitmap("text"), kPasswordErrorText, -65536, 196);
    ExpectPicture(r.game(), p, "tick " + std::to_string(r.game().FTick));
  }
  // The square cursor on the grid and on the colour-1 button, colour 1's marker.
  r.GoTo(3, 5);
  r.Tap(kVkS);
  for (int i = 0; i < 6; ++i) {
    r.Pass();
    Picture p;
    p.Cell(r.Bitmap("password"), 0, 0, 0, 0, 256, 224, false);
    if (r.game().FTick % 6 < 3) p.Cell(sheet, 2 * 16 + 34, 4 * 16 + 32, 0, 8, 12, 12, true);
    p.Cell(sheet, 216, 65, 16, 0, 8, 8, true);
    p.Cell(sheet, 1 * 16 + 36, 2 * 16 + 34, 0, 0, 8, 8, true);
    p.Cell(sheet, 6 * 16 + 36, 7 * 16 + 34, 8, 0, 8, 8, true);
    ExpectPicture(r.game(), p, "grid tick " + std::to_string(r.game().FTick));
  }
  while (r.s().Column < 10) r.Tap(kVkRight);
  r.Tap(kVkUp);
  r.Pass();
  if (r.game().FTick % 6 >= 3) r.Pass(3);
  Picture p;
  p.Cell(r.Bitmap("password"), 0, 0, 0, 0, 256, 224, false);
  p.Cell(sheet, 214, 54, 0, 8, 12, 12, true);
  p.Cell(sheet, 216, 65, 16, 0, 8, 8, true);
  p.Cell(sheet, 1 * 16 + 36, 2 * 16 + 34, 0, 0, 8, 8, true);
  p.Cell(sheet, 6 * 16 + 36, 7 * 16 + 34, 8, 0, 8, 8, true);
  ExpectPicture(r.game(), p, "colour-1 button");
}

TEST(PasswordEntryFromTheTitle, ThePasswordOptionLeadsHereAndOnToTheStageSelect) {
  GameRig rig;
  auto tap = [&](int vk) {
    rig.Key(vk, true);
    rig.Pass();
    rig.Key(vk, false);
    rig.Pass();
  };
  // Skip the opening at full brightness, wait for the title, choose PASSWORD.
  rig.Passes(16);
  tap(kVkAttack);
  rig.Passes(70);
  ASSERT_NE(OpeningScene(), nullptr);
  ASSERT_EQ(OpeningScene()->Phase, 10);
  tap(kVkDown);
  tap(kVkAttack);
  for (int i = 0; i < 400 && rig.game().FScene != 3; ++i) rig.Pass();
  ASSERT_EQ(rig.game().FScene, 3);
  ASSERT_NE(PasswordEntryScene(), nullptr);
  // The all-clear pattern, typed in.
  const std::pair<const char*, int> dots[] = {{"2F", 1}, {"6A", 1}, {"7H", 1}, {"1B", 2}, {"8C", 2}, {"3G", 2}};
  auto& s = *PasswordEntryScene();
  auto go = [&](TPasswordCell c) {
    while (s.Column > 8) tap(kVkLeft);
    while (s.Column < c.Column) tap(kVkRight);
    while (s.Column > c.Column) tap(kVkLeft);
    while (s.Row < c.Row + 1) tap(kVkDown);
    while (s.Row > c.Row + 1) tap(kVkUp);
  };
  for (auto [name, colour] : dots) {
    tap(colour == 2 ? kVkA : kVkS);
    go(PasswordCell(name));
    tap(kVkAttack);
  }
  while (s.Column < 9) tap(kVkRight);
  tap(kVkDown);
  tap(kVkAttack);
  for (int i = 0; i < 200 && rig.game().FScene != 1; ++i) rig.Pass();
  EXPECT_EQ(rig.game().FScene, 1);
  EXPECT_EQ(rig.game().FBossSet.count(), 9u);
  EXPECT_EQ(rig.game().FItemSet.count(), 10u);
  EXPECT_EQ(rig.game().FFortressStage, 4);
  EXPECT_EQ(rig.game().FStageKey, "morbek4");
}

}  // namespace
}  // namespace vqx
