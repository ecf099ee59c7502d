// The password grid: every progress state round-trips through the encoder and the decoder,
// the colour-2 row shift, the all-clear pattern, the rejected grids, and what a password
// writes into the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/password_grid.h"
#include "tests/screen_rig.h"

namespace vqx {
namespace {

// Progress state n (bits 0-17): bits 0-7 the bosses 0, 1, 2, 3, 5, 6, 7, 8, bits 8-17 the
// items 0-9.
void StateOf(uint32_t n, TBossSet& bosses, TBossSet& items) {
  bosses.reset();
  items.reset();
  for (int k = 0; k < 8; ++k)
    if (n & (1u << k)) bosses.set(static_cast<size_t>(kPasswordBossBits[k]));
  for (int k = 0; k < 10; ++k)
    if (n & (1u << (8 + k))) items.set(static_cast<size_t>(k));
}

void Count(const TPasswordGrid& g, int& c1, int& c2) {
  c1 = c2 = 0;
  for (uint8_t v : g) {
    c1 += v == 1;
    c2 += v == 2;
  }
}

// A grid from cell names, colour 1 then colour 2, placed as the player places them (no
// shift: each dot on the cell named).
TPasswordGrid Entered(std::initializer_list<const char*> colour1, std::initializer_list<const char*> colour2) {
  TPasswordGrid g{};
  for (const char* c : colour1) SetPasswordCell(g, PasswordCell(c), 1);
  for (const char* c : colour2) SetPasswordCell(g, PasswordCell(c), 2);
  return g;
}

std::vector<std::string> Dots(const TPasswordGrid& g) {
  std::vector<std::string> r;
  for (int row = 0; row < 8; ++row)
    for (int col = 1; col <= 8; ++col)
      if (uint8_t v = PasswordCellAt(g, {col, row}))
        r.push_back(std::to_string(v) + ":" + std::to_string(col) + static_cast<char>('A' + row));
  return r;
}

TEST(PasswordGrid, EveryProgressStateRoundTripsAndNoneShowsTheAllClearPattern) {
  for (uint32_t n = 0; n < (1u << 18); ++n) {
    TBossSet bosses, items;
    StateOf(n, bosses, items);
    const TPasswordGrid grid = EncodePassword(bosses, items, false);
    int c1 = 0, c2 = 0;
    Count(grid, c1, c2);
    TPasswordProgress p;
    const bool ok = DecodePassword(grid, c1, c2, p);
    if (!ok || p.AllClear || p.Bosses != bosses || p.Items != items || c1 != 3 || c2 != 3) {
      ADD_FAILURE() << "progress state " << n << ": ok " << ok << ", all clear " << p.AllClear << ", dots " << c1
                    << "/" << c2;
      return;
    }
  }
}

TEST(PasswordGrid, CellNamesAndTheDotsOfFixedStates) {
  EXPECT_EQ(PasswordCell("1A"), (TPasswordCell{1, 0}));
  EXPECT_EQ(PasswordCell("8H"), (TPasswordCell{8, 7}));
  for (const char* bad : {"0A", "9A", "1I", "1a", "1", "1AB"}) EXPECT_EQ(PasswordCell(bad).Column, 0) << bad;

  // Nothing owned: each group's empty-subset cell.
  EXPECT_EQ(Dots(EncodePassword({}, {}, false)),
            (std::vector<std::string>{"1:1A", "1:3A", "1:5A", "2:3C", "2:5C", "2:7C"}));
  // Every flag: the full-subset cells.
  TBossSet all, allItems;
  for (int b : kPasswordBossBits) all.set(static_cast<size_t>(b));
  for (size_t i = 0; i < 10; ++i) allItems.set(i);
  EXPECT_EQ(Dots(EncodePassword(all, allItems, false)),
            (std::vector<std::string>{"1:2D", "1:4D", "1:6D", "2:4F", "2:6F", "2:8F"}));
  // The support bird (item 9) moves the middle colour-1 dot to 3C, where the dot of items
  // 0-2 would stand: that one is shown four rows lower, at 3G.
  TBossSet bird;
  bird.set(9);
  const TPasswordGrid shifted = EncodePassword({}, bird, false);
  EXPECT_EQ(Dots(shifted), (std::vector<std::string>{"1:1A", "1:5A", "1:3C", "2:5C", "2:7C", "2:3G"}));
  // The fortress bit 4, item bits above 9 and everything else are not carried.
  TBossSet extraBosses, extraItems;
  extraBosses.set(4);
  extraBosses.set(200);
  extraItems.set(10);
  EXPECT_EQ(EncodePassword(extraBosses, extraItems, false), EncodePassword({}, {}, false));
  // Cleared: the all-clear pattern whatever the progress.
  EXPECT_EQ(Dots(EncodePassword(all, allItems, true)),
            (std::vector<std::string>{"1:6A", "2:1B", "2:8C", "1:2F", "2:3G", "1:7H"}));
  EXPECT_EQ(EncodePassword({}, {}, true), EncodePassword(all, allItems, true));
}

TEST(PasswordGrid, AColourTwoDotReadsAtTheShiftedCellOnlyUnderAColourOneDot) {
  // 3C holds colour 1: its colour-2 dot is the one at 3G.
  EXPECT_TRUE(IsDot2At(Entered({"3C"}, {"3G"}), PasswordCell("3C")));
  EXPECT_FALSE(IsDot2At(Entered({"3C"}, {}), PasswordCell("3C")));
  // 3C free: the dot on 3C itself; a dot at 3G alone is nobody's.
  EXPECT_TRUE(IsDot2At(Entered({}, {"3C"}), PasswordCell("3C")));
  EXPECT_FALSE(IsDot2At(Entered({}, {"3G"}), PasswordCell("3C")));
  // Columns without a shift (7): a colour-1 dot on the cell means no colour-2 dot there.
  EXPECT_FALSE(IsDot2At(Entered({"7C"}, {"7G"}), PasswordCell("7C")));
  // A colour-1 dot low in a shifting column would look past the bottom row: nothing is read
  // outside the grid.
  for (const char* low : {"3E", "4F", "5G", "6H"}) {
    SCOPED_TRACE(low);
    EXPECT_FALSE(IsDot2At(Entered({low}, {}), PasswordCell(low)));
  }
  // Both ways of entering a shown shifted password pass.
  TBossSet bird;
  bird.set(9);
  int c1 = 0, c2 = 0;
  TPasswordProgress p;
  const TPasswordGrid shown = EncodePassword({}, bird, false);
  Count(shown, c1, c2);
  ASSERT_TRUE(DecodePassword(shown, c1, c2, p));
  EXPECT_EQ(p.Items, bird);
  // The same items with the bird elsewhere: items 0-2 none at 3C itself (no colour 1 there).
  ASSERT_TRUE(DecodePassword(Entered({"1A", "4A", "5A"}, {"3C", "5C", "7C"}), 3, 3, p));
  EXPECT_TRUE(p.Bosses.test(3));
  EXPECT_TRUE(p.Items.none());

  EXPECT_TRUE(ColumnHasOneDot(Entered({"3C"}, {"3G"}), 3, 2));
  EXPECT_FALSE(ColumnHasOneDot(Entered({"3A", "3B"}, {}), 3, 1));
  EXPECT_FALSE(ColumnHasOneDot(Entered({"3A"}, {}), 0, 1));
  EXPECT_FALSE(ColumnHasOneDot(Entered({"3A"}, {}), 9, 1));
}

TEST(PasswordGrid, GridsThatAreNoPasswordAreRejected) {
  struct Case {
    const char* what;
    TPasswordGrid grid;
    int c1, c2;
  };
  const Case cases[] = {
      {"empty", TPasswordGrid{}, 0, 0},
      {"a fourth colour-1 dot", Entered({"1A", "3A", "5A", "6D"}, {"3C", "5C", "7C"}), 4, 3},
      {"a fourth colour-2 dot", Entered({"1A", "3A", "5A"}, {"3C", "5C", "7C", "8F"}), 3, 4},
      {"two colour-2 dots", Entered({"1A", "3A", "5A"}, {"3C", "5C"}), 3, 2},
      // The bosses-0-2 dot moved into the pair of bosses 3, 5 and the bird: that pair has
      // dots in both columns, and the first pair none.
      {"a dot in another group's pair", Entered({"4B", "3A", "5A"}, {"3C", "5C", "7C"}), 3, 3},
      {"a colour-1 dot outside every pair", Entered({"7A", "3A", "5A"}, {"3C", "5C", "7C"}), 3, 3},
      {"a colour-2 dot outside every pair", Entered({"1A", "3A", "5A"}, {"1C", "5C", "7C"}), 3, 3},
      // A group's cell left: rows G and H belong to no group.
      {"a colour-2 dot shifted with nothing above it", Entered({"1A", "3A", "5A"}, {"3G", "5C", "7C"}), 3, 3},
      {"one pair holding two dots", Entered({"1A", "2B", "5A"}, {"3C", "5C", "7C"}), 3, 3},
      // Five of the six all-clear cells are not the pattern, nor a password.
      {"the all-clear pattern less one cell", Entered({"2F", "6A", "7H"}, {"1B", "8C"}), 3, 2},
  };
  for (const Case& c : cases) {
    TPasswordProgress p;
    p.Bosses.set(77);
    EXPECT_FALSE(DecodePassword(c.grid, c.c1, c.c2, p)) << c.what;
    EXPECT_TRUE(p.Bosses.test(77) && !p.AllClear) << c.what << ": a failed check changes nothing";
  }
  // The all-clear pattern is tested before the counts (it is six dots, but the counts the
  // screen hands over do not matter for it).
  TPasswordProgress p;
  EXPECT_TRUE(DecodePassword(EncodePassword({}, {}, true), 0, 0, p));
  EXPECT_TRUE(p.AllClear);
  EXPECT_TRUE(DecodePassword(Entered({"2F", "6A", "7H", "1A"}, {"1B", "8C", "3G", "5C"}), 4, 4, p));
  EXPECT_TRUE(p.AllClear);
}

TEST(PasswordGrid, CheckPasswordWritesExactlyWhatThePasswordHolds) {
  test::ScreenRig r(1, {}, "[Debug]\nGoSelect=1\n");
  TGame& g = r.game();
  auto setOthers = [&] {
    g.FLives = 7;
    g.FEnergyTanks = 1;
    g.FWeaponTanks = 2;
    g.FSuperTanks = 0;
    g.FFortressStage = 2;
    g.FStageKey = "rendo";
    g.FScarloMet1 = 0;
    g.FScarloMet2 = 0;
  };
  // An ordinary password: bosses 0 and 7, the bird; bit 4 and item 12 go.
  setOthers();
  g.FBossSet.reset();
  g.FBossSet.set(4);
  g.FBossSet.set(3);
  g.FItemSet.reset();
  g.FItemSet.set(12);
  g.FItemSet.set(1);
  TBossSet bosses, items;
  bosses.set(0);
  bosses.set(7);
  items.set(9);
  const TPasswordGrid grid = EncodePassword(bosses, items, false);
  ASSERT_TRUE(CheckPassword(g, grid, 3, 3));
  EXPECT_EQ(g.FBossSet, bosses);
  EXPECT_EQ(g.FItemSet, items);
  EXPECT_EQ(g.FLives, 7);
  EXPECT_EQ(g.FEnergyTanks, 1);
  EXPECT_EQ(g.FWeaponTanks, 2);
  EXPECT_EQ(g.FFortressStage, 2);
  EXPECT_EQ(g.FStageKey, "rendo");
  EXPECT_EQ(g.FScarloMet1, 0);

  // A failing check changes nothing.
  const TBossSet before = g.FBossSet;
  EXPECT_FALSE(CheckPassword(g, TPasswordGrid{}, 0, 0));
  EXPECT_EQ(g.FBossSet, before);
  EXPECT_EQ(g.FItemSet, items);

  // The all-clear pattern: everything, the fortress bit too; the lives stay.
  setOthers();
  ASSERT_TRUE(CheckPassword(g, EncodePassword({}, {}, true), 3, 3));
  for (size_t b = 0; b <= 8; ++b) EXPECT_TRUE(g.FBossSet.test(b)) << b;
  EXPECT_EQ(g.FBossSet.count(), 9u);
  EXPECT_EQ(g.FItemSet.count(), 10u);
  EXPECT_TRUE(g.FItemSet.test(9));
  EXPECT_EQ(g.FScarloMet1, 1);
  EXPECT_EQ(g.FScarloMet2, 1);
  EXPECT_EQ(g.FFortressStage, 4);
  EXPECT_EQ(g.FStageKey, "morbek4");
  EXPECT_EQ(g.FEnergyTanks, 4);
  EXPECT_EQ(g.FWeaponTanks, 4);
  EXPECT_EQ(g.FSuperTanks, 1);
  EXPECT_EQ(g.FLives, 7);

  // The continue screen's grid follows the game's progress and FCleared.
  g.FCleared = 0;
  EXPECT_EQ(BuildPasswordGrid(g), EncodePassword(g.FBossSet, g.FItemSet, false));
  g.FCleared = 1;
  EXPECT_EQ(BuildPasswordGrid(g), EncodePassword({}, {}, true));
  g.FCleared = 0;
}

}  // namespace
}  // namespace vqx
