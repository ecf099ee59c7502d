// The stage-object factory: the argument shapes of the key table as spawn lines ->
// (class, list, arguments), malformed lines, the objects that lines make in stage play, and
// every row that has a maker spawned and run on the placeholder set.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "compose/compose.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/object.h"
#include "stage/factory.h"
#include "stage/item.h"
#include "tests/parts_without.h"
#include "tests/stage_play.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

TEST(Factory, ArgumentShapesOfTheKeyTable) {
  struct Case {
    const char* line;
    const char* cls;  // "" creates nothing
    char list;
    int x, y, dir;  // dir -1: no direction is passed
    std::vector<int> ints;
    std::string word;
  };
  const Case cases[] = {
      // Items: kind and slot.
      {"oneup,12,11,4", "TOneUp", 'A', 192, 176, -1, {1, 4}, ""},
      {"hpbig,8,11,2", "THPBig", 'A', 128, 176, -1, {2, 2}, ""},
      {"omnipot,1,1,31", "TOmnipot", 'A', 16, 16, -1, {1, 31}, ""},
      {"dplate,14,11", "TDplate", 'A', 224, 176, -1, {3, 0}, ""},
      {"oplate,14,11,cdRight", "TOplate", 'A', 224, 176, -1, {3, 3}, ""},
      {"dj,0,0", "TDJ", 'A', 0, 0, -1, {3, 5}, ""},
      {"exit,0,0", "TExit", 'A', 0, 0, -1, {3, 7}, ""},
      {"eb,0,0", "TEB", 'A', 0, 0, -1, {3, 8}, ""},
      // Coordinates and the direction.
      {"capulo,10,5", "TCapulo", 'E', 160, 86, 1, {}, ""},
      {"capulo,10,5,cdRight", "TCapulo", 'E', 160, 86, 0, {}, ""},
      {"capulo,10,5,cdLeft", "TCapulo", 'E', 160, 86, 1, {}, ""},
      {"btank,10+8,10-8", "TBTank", 'E', 168, 152, 1, {}, ""},
      {"btank,0-3,0+0,cdRight", "TBTank", 'E', -3, 0, 0, {}, ""},
      // The ends of the content range: 16,777,216 pixels either way.
      {"btank,1048576,0-16777216", "TBTank", 'E', 16777216, -16777216, 1, {}, ""},
      {"btank,1048575+16,1-16777232", "TBTank", 'E', 16777216, -16777216, 1, {}, ""},
      {"kumo,1,1,16777216,-16777216,0", "TKumo", 'E', 16, 16, -1, {16777216, -16777216, 0}, ""},
      {"capulo_run,1,1,cdRight", "TCapuloRun", 'E', 16, 17, 0, {}, ""},
      {"chelaro,1,1,cdRight", "TChelaro", 'E', 16, 16, 1, {}, ""},
      {"gardo,1,1", "TGardo", 'E', 16, 16, 0, {}, ""},
      {"fireblock_g4,1,1,5,6,7,8,9", "TFireBlockW", 'E', 16, 16, 3, {5, 6, 7, 8, 9, 0}, ""},
      {"fireblock_w2,1,1,5,6,7,8,9", "TFireBlock", 'E', 16, 16, 1, {5, 6, 7, 8, 9, 1}, ""},
      // Words and mounts.
      {"cbomb,1,1,cbUp", "TCBomb", 'E', 16, 16, 1, {}, ""},
      {"cbomb,1,1,cbRight", "TCBomb", 'E', 16, 16, 2, {}, ""},
      {"cbomb,1,1,cbDown", "", 'E', 16, 16, 0, {}, ""},
      {"teruteru,1,1,Rain", "TTeruteru", 'E', 16, 16, 1, {}, ""},
      {"teruteru,1,1,rain", "", 'E', 16, 16, 0, {}, ""},
      {"zombie,1,1,left", "TZombie", 'E', 16, 16, -1, {}, "left"},
      {"coil2,1,1,up,3", "CreateCoilRow", 'E', 16, 16, -1, {3}, "up"},
      {"bobba_roo,1,1,cdRight,w", "TBobbaroo", 'E', 16, 16, 0, {}, "cdRight"},
      // Flags.
      {"pblock,1,1,a", "TPBlock", 'E', 16, 16, -1, {0}, "a"},
      {"pblock,1,1,a,b", "TPBlock", 'E', 16, 16, -1, {1}, "a"},
      {"sirokuma,1,1,cdLeft,x", "TSirokuma", 'E', 16, 16, 1, {1}, ""},
      {"sirokuma,1,1,cdLeft,x,y", "TSirokuma", 'E', 16, 16, 1, {0}, ""},
      {"nubelo,1,1,1", "TNubelo", 'E', 16, 16, -1, {1}, ""},
      {"nubelo,1,1,2", "TNubelo", 'E', 16, 16, -1, {0}, ""},
      {"nubelo,1,1", "TNubelo", 'E', 16, 16, -1, {0}, ""},
      {"lift_small,1,1,true", "TLiftSmall", 'E', 16, 16, -1, {1}, ""},
      {"blatto-mo,1,1,cdRight", "TBlattomo", 'E', 16, 16, 0, {0}, ""},
      {"blatto-mo,1,1,cdRight,1", "TBlattomo", 'E', 16, 16, 0, {1}, ""},
      // Integers, some tiles passed as pixels.
      {"sattacker,1,1,cdRight,2,3", "TSAttacker", 'E', 16, 16, 0, {32, 48}, ""},
      {"meltice,1,1,4", "TMeltIce", 'E', 16, 16, 0, {64}, ""},
      {"kumo,1,1,7,8,9", "TKumo", 'E', 16, 16, -1, {7, 8, 9}, ""},
      {"elevator,1,1,x,12", "TElevatorController", 'E', 16, 16, 0, {12}, ""},
      {"capsule,6,66,3", "TCapsule", 'E', 96, 1056, -1, {3}, ""},
      // Lists and the rest.
      {"iceasiba,1,1", "TIceAsiba", 'A', 16, 16, 0, {}, ""},
      {"biribiri,1,1,cdRight", "TBiriBiri", 'F', 16, 16, 0, {}, ""},
      {"css,0,0", "TCameraSetterS", 'E', 0, 0, -1, {}, ""},
      {"tomko,24,5", "TTomko", 'E', 384, 80, 0, {}, ""},
      {"nosuchkey,1,1", "", 'E', 16, 16, 1, {}, ""},
      {"Oneup,1,1,1", "", 'E', 16, 16, 1, {}, ""},  // keys are exact
  };
  for (const Case& c : cases) {
    TSpawnArgs a;
    std::string error;
    ASSERT_TRUE(ParseSpawnLine(c.line, a, error)) << c.line << ": " << error;
    EXPECT_EQ(a.Class, c.cls) << c.line;
    if (a.Class.empty()) continue;
    EXPECT_EQ(a.List, c.list) << c.line;
    EXPECT_EQ(a.X, c.x) << c.line;
    EXPECT_EQ(a.Y, c.y) << c.line;
    EXPECT_EQ(a.Dir, c.dir) << c.line;
    EXPECT_EQ(a.Ints, c.ints) << c.line;
    EXPECT_EQ(a.Word, c.word) << c.line;
  }
  TSpawnArgs b;
  std::string error;
  ASSERT_TRUE(ParseSpawnLine("bblock,1,2,3+1,4-1,5,6,7,8", b, error));
  EXPECT_EQ(b.Points, (std::vector<int>{16, 32, 49, 63, 80, 96}));
  EXPECT_EQ(b.Ints, (std::vector<int>{7, 8}));
}

TEST(Factory, MalformedLines) {
  const char* lines[] = {
      "",                   // no key, no coordinates
      "oneup",              // no X
      "oneup,1",            // no Y
      "oneup,1,2",          // the slot is missing
      "oneup,1,2,x",        // the slot is not a number
      "oneup,12abc,2,1",    // nor is X
      "btank,1,2+,cdRight", // an empty offset
      "nosuchkey,a,1",      // every line has coordinates
      "cbomb,1,1",          // the mount word is missing
      "kumo,1,1,7,8",       // too few integers
      "sattacker,1,1,cdRight,2,x",
      "bblock,1,2,3,4,5",
      "btank,-1,0",         // a coordinate splits at its sign: "" is no tile number
      // Past the ends of the content range.
      "btank,1048577,0", "btank,0,0-16777217", "btank,1048576+1,0", "btank,134217727,0",
      "kumo,1,1,16777217,0,0", "kumo,1,1,0,-2147483648,0", "oneup,1,2,2147483647",
  };
  for (const char* line : lines) {
    TSpawnArgs a;
    std::string error;
    EXPECT_FALSE(ParseSpawnLine(line, a, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
}

struct Play {
  explicit Play(const TGameParts* parts = nullptr) : rig("", test::ContentDir(), parts) {
    g().FStageKey = "morbek4";
    g().FStartScene = 0;
    g().FNextScene = 2;
    rig.Passes(17);
  }
  TGame& g() { return rig.game(); }
  test::GameRig rig;
};

TEST(Factory, SpawnLinesMakeTheirObjectsAndStopOnAMalformedOne) {
  // Every row of the game has its maker: the parts leave the count jet's unbound.
  test::PartsWithout parts("countjet");
  Play p(parts.get());
  TGame& g = p.g();
  g.FEnemyAttacks->Clear();
  g.FEnemies->Clear();  // the room's item robot
  g.SpawnObject("oneup,12,11,4");
  g.SpawnObject("nosuchkey,1,1");
  // A row whose class no group makes: nothing.
  std::string unmade;
  for (const TSpawnRow& r : SpawnTable())
    if (unmade.empty() && r.List == 'E' && r.Extras.empty() && r.Dir != kDirMount && r.Dir != kDirMode &&
        !g.FParts.Stage->SpawnMaker(r.Key))
      unmade = std::string(r.Key) + ",1,1";
  ASSERT_FALSE(unmade.empty());
  g.SpawnObject(unmade);
  g.SpawnObject("eb,3,4");
  ASSERT_EQ(g.FEnemyAttacks->Count(), 2);
  auto* life = dynamic_cast<TOneUp*>(g.FEnemyAttacks->First());
  ASSERT_TRUE(life);
  EXPECT_EQ(life->FX, 192);
  EXPECT_EQ(life->FY, 176);
  EXPECT_EQ(life->FKind, ikStageVisit);
  EXPECT_EQ(life->FSlot, 4);
  auto* eb = dynamic_cast<TEB*>(g.FEnemyAttacks->Last());
  ASSERT_TRUE(eb);
  EXPECT_EQ(eb->FKind, ikPermanent);
  EXPECT_EQ(eb->FSlot, ibBalancer);
  EXPECT_EQ(g.FEnemies->Count(), 0);
  EXPECT_EXIT(g.SpawnObject("hpsmall,3,x,1"), ::testing::ExitedWithCode(3),
              "FATAL.*morbek4.*0.*hpsmall,3,x,1");
}

TEST(Factory, TheDriverStateListsEachListsObjects) {
  test::TempDir dir;
  const test::RunResult r = test::RunDriver("--dir " + test::ShellQuote(test::ContentDir()) +
                                            " --passes 30 --stage morbek4,0 --state " +
                                            test::ShellQuote(dir.file("state.json")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = test::ReadLines(dir.file("state.json"));
  ASSERT_FALSE(states.empty());
  const std::string attacks = test::JsonRaw(states.back(), "EnemyAttackObjects");
  EXPECT_EQ(attacks.rfind("[{\"class\":\"THPSmall\",\"x\":96,\"y\":176}", 0), 0u) << attacks;
  EXPECT_NE(attacks.find("{\"class\":\"TEB\",\"x\":448,\"y\":176}"), std::string::npos) << attacks;
  // The item robot, settled on the floor, walks toward the hero from its place at x 384.
  const std::string enemies = test::JsonRaw(states.back(), "EnemyObjects");
  EXPECT_EQ(enemies.rfind("[{\"class\":\"TTomko\",\"x\":", 0), 0u) << enemies;
  EXPECT_NE(enemies.find("\"y\":161}]"), std::string::npos) << enemies;
}

// A spawn line that gives a row every field it may read: X at tile 10, Y at tile 8, then
// numbers (which serve as integers, words, directions and coordinates alike), or the first
// word of a row that takes a mount or a mode (or of the coil rows, whose word picks the pads).
std::string SampleLine(const TSpawnRow& row) {
  std::vector<std::string> f = {std::string(row.Key), "10", "8", "2", "2", "2", "2", "2", "2"};
  if (row.Dir == kDirMount) f[3] = "cbLeft";
  if (row.Dir == kDirMode) f[3] = "Normal";
  // The coil rows' word picks the pads; another word places none.
  if (row.Key == "coil1" || row.Key == "coil2") f[3] = "Up";
  std::string line;
  for (size_t i = 0; i < f.size(); ++i) line += (i ? "," : "") + f[i];
  return line;
}

TTwinList& ListOf(TGame& g, char list) {
  return list == 'A' ? *g.FEnemyAttacks : list == 'F' ? *g.FEffects : *g.FEnemies;
}

// The object(s) of one row in the test room, then 600 ticks of the hero walking at them and
// back, jumping and shooting. Runs in a child process: a fatal message (a missing record, an
// argument the row does not pass) or a crash ends only the child, and the test names the
// row; the child ends with 0 when all went well.
[[noreturn]] void SpawnAndRun(test::StagePlay& p, const TSpawnRow& row, const std::string& line) {
  TGame& g = p.g();
  TTwinList& list = ListOf(g, row.List);
  const int before = list.Count();
  g.SpawnObject(line);
  if (list.Count() <= before) {
    std::fprintf(stderr, "\"%s\" made nothing in list %c\n", line.c_str(), row.List);
    std::_Exit(1);
  }
  for (int t = 0; t < 600; ++t) {
    p.rig.Key(VK_RIGHT, t % 240 < 120);
    p.rig.Key(VK_LEFT, t % 240 >= 120);
    p.rig.Key('X', t % 10 == 0);
    p.rig.Key('Z', t % 37 < 12);
    p.Pass();
  }
  std::_Exit(0);
}

TEST(Factory, EveryRowWithAMakerSpawnsAndRunsOnThePlaceholderSet) {
  const std::vector<std::string_view> keys = GameParts().Stage->KeysWithMakers();
  ASSERT_FALSE(keys.empty());
  test::StagePlay p;
  p.EnterPlaying("morbek4", 0);
  p.Stand(40);
  p.g().FEnemies->Clear();
  p.g().FEnemyAttacks->Clear();
  for (const std::string_view key : keys) {
    const TSpawnRow* row = nullptr;
    for (const TSpawnRow& r : SpawnTable())
      if (r.Key == key) row = &r;
    ASSERT_NE(row, nullptr) << key;
    const std::string line = SampleLine(*row);
    EXPECT_EXIT(SpawnAndRun(p, *row, line), ::testing::ExitedWithCode(0), "") << line;
  }
}

}  // namespace
}  // namespace vqx
