// The joints between the layers: the binding of the groups' spawn makers to the key table
// and its start-up faults, the checked reads of spawn arguments, the objects that stage code
// makes by class name through the makers handed down, and the hero's attacks that follow
// him through a section change.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "compose/compose.h"
#include "enemies/velox/velox_lion.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "platform/headless.h"
#include "stage/enemy.h"
#include "stage/factory.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "tests/asset_fixtures.h"
#include "tests/stage_play.h"

namespace vqx {
namespace {

// The makers do nothing, since the binding tests only compare their addresses. Two of them are
// needed so that a key bound twice can name different makers.
void MakerA(TGame&, const TSpawnArgs&) {}
void MakerB(TGame&, const TSpawnArgs&) {}
TRealObj* NoObject(TGame&, int, int, uint8_t, TVoltaro*) { return nullptr; }

// The case owns its rows, and the groups handed to the binding are only views of them. A case
// therefore has to outlive the parts that were bound from it.
struct BindCase {
  const char* name;
  std::vector<TSpawnRow> table;
  std::vector<std::vector<TSpawnMakerRow>> spawns;
  std::vector<std::vector<TObjectMakerRow>> objects;
  const char* error;  // "" binds
};

bool Bind(const BindCase& c, TStageParts& parts, std::string& error) {
  // Each inner vector turns into a view of its rows, without copying them. The outer vectors are
  // local and last only for the call.
  std::vector<TSpawnMakerRows> spawns(c.spawns.begin(), c.spawns.end());
  std::vector<TObjectMakerRows> objects(c.objects.begin(), c.objects.end());
  return parts.Bind(c.table, spawns, objects, error);
}

TEST(SpawnBinding, EveryFaultIsNamed) {
  // This row holds one of each accepted form of token, and the faulty tokens below are near misses
  // of these: a missing number, a second digit, another multiplier, an empty value.
  const TSpawnRow a{"aa", "TA", 'E', kDirLine, 0, "i3 w4 c1 f5=x n>4 n=5 i6*16"};
  const TSpawnRow b{"bb", "TB", 'A', kDirNone, 2, "pts"};
  // The tokens under test go into a second row after a sound one, so the message has to name the
  // row at fault, "cc", and not simply the first.
  auto withExtras = [&](const char* extras) { return std::vector<TSpawnRow>{a, {"cc", "TC", 'E', 0, 0, extras}}; };
  const std::vector<BindCase> cases = {
      {"sound", {a, b}, {{{"aa", MakerA}}, {}}, {{{"TSisiScroll", NoObject}}}, ""},
      {"no groups", {a, b}, {}, {}, ""},
      // The table's own faults.
      {"token i", withExtras("i3 i"), {}, {}, "spawn table row \"cc\": token \"i\" is not understood"},
      {"token x3", withExtras("x3"), {}, {}, "spawn table row \"cc\": token \"x3\" is not understood"},
      {"token i3*8", withExtras("i3*8"), {}, {}, "token \"i3*8\" is not understood"},
      {"token c12", withExtras("c12"), {}, {}, "token \"c12\" is not understood"},
      {"token w", withExtras("w"), {}, {}, "token \"w\" is not understood"},
      {"token f3", withExtras("f3"), {}, {}, "token \"f3\" is not understood"},
      {"token f3=", withExtras("f3="), {}, {}, "token \"f3=\" is not understood"},
      {"token n>x", withExtras("n>x"), {}, {}, "token \"n>x\" is not understood"},
      {"token n>44", withExtras("n>44"), {}, {}, "token \"n>44\" is not understood"},
      {"two spaces", withExtras("i3  i4"), {}, {}, "token \"\" is not understood"},
      {"trailing space", withExtras("i3 "), {}, {}, "token \"\" is not understood"},
      {"list", {{"dd", "TD", 'Q', kDirLine, 0, ""}}, {}, {}, "spawn table row \"dd\": list 'Q' is not E, A or F"},
      {"direction", {{"dd", "TD", 'E', 4, 0, ""}}, {}, {}, "spawn table row \"dd\": direction 4 is not understood"},
      {"no key", {{"", "TD", 'E', 0, 0, ""}}, {}, {}, "spawn table row without a key (class TD)"},
      {"no class", {{"dd", "", 'E', 0, 0, ""}}, {}, {}, "spawn table row \"dd\" names no class"},
      {"key twice", {a, b, a}, {}, {}, "spawn table key \"aa\" appears twice"},
      // The makers' faults.
      {"unknown key", {a, b}, {{{"aa", MakerA}, {"zz", MakerB}}}, {}, "spawn maker \"zz\" has no row in the spawn table"},
      {"bound twice", {a, b}, {{{"aa", MakerA}}, {{"bb", MakerA}, {"aa", MakerB}}}, {}, "spawn maker \"aa\" is bound twice"},
      {"no maker", {a, b}, {{{"bb", nullptr}}}, {}, "spawn maker \"bb\" has no maker"},
      {"unknown class", {a, b}, {}, {{{"TFoo", NoObject}}}, "object maker \"TFoo\" is not a class that stage code creates by name"},
      {"class twice", {a, b}, {}, {{{"TKingBack", NoObject}}, {{"TKingBack", NoObject}}}, "object maker \"TKingBack\" is bound twice"},
      {"no object maker", {a, b}, {}, {{{"TBetoBroken", nullptr}}}, "object maker \"TBetoBroken\" has no maker"},
  };
  // Every case gets fresh parts and an empty message, so nothing bound or reported by one case can
  // reach the next.
  for (const BindCase& c : cases) {
    SCOPED_TRACE(c.name);
    TStageParts parts;
    std::string error;
    const bool bound = Bind(c, parts, error);
    EXPECT_EQ(bound, std::string(c.error).empty());
    if (!bound) {
      // A substring is enough, which lets a case give just the telling part of its message.
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  // What the sound binding answers.
  TStageParts parts;
  std::string error;
  ASSERT_TRUE(Bind(cases[0], parts, error)) << error;
  EXPECT_EQ(parts.SpawnMaker("aa"), &MakerA);
  // A key with a row but no maker answers null, the same as a key that is in no table. Binding
  // does not demand a maker for every row.
  EXPECT_EQ(parts.SpawnMaker("bb"), nullptr);
  EXPECT_EQ(parts.SpawnMaker("zz"), nullptr);
  EXPECT_EQ(parts.KeysWithMakers(), std::vector<std::string_view>{"aa"});
  EXPECT_EQ(parts.ObjectMaker("TSisiScroll"), &NoObject);
  // This class may be bound by name, as the "class twice" case shows, but the sound case binds no
  // maker for it and so the answer is null.
  EXPECT_EQ(parts.ObjectMaker("TKingBack"), nullptr);
  // The game's own table and groups bind.
  ASSERT_TRUE(parts.Bind(SpawnTable(), SpawnMakerGroups(), ObjectMakerGroups(), error)) << error;
  EXPECT_FALSE(parts.KeysWithMakers().empty());
}

// EXPECT_EXIT runs its block in a child process, so the exit with code 3 ends that child and the
// test goes on. The platform host is created inside the block and belongs to the child as well.
TEST(SpawnBinding, AFaultEndsStartUpWithItsMessage) {
  // The first token is sound and the second is not, so the message must name "q" alone.
  const TSpawnRow rows[] = {{"aa", "TA", 'E', kDirLine, 0, "i3 q"}};
  EXPECT_EXIT(
      {
        test::TempDir dir;
        plat::HeadlessPlatform host(dir.path());
        (void)BindStageParts(rows, {}, {});
      },
      ::testing::ExitedWithCode(3), test::FatalLine("spawn table row \"aa\": token \"q\" is not understood"));
  // Here the table itself is sound, and the fault lies in the maker for "ab", a key that has no
  // row in it.
  const TSpawnRow table[] = {{"aa", "TA", 'E', kDirLine, 0, ""}};
  const TSpawnMakerRow makers[] = {{"ab", MakerA}};
  const TSpawnMakerRows groups[] = {makers};
  EXPECT_EXIT(
      {
        test::TempDir dir;
        plat::HeadlessPlatform host(dir.path());
        (void)BindStageParts(table, groups, {});
      },
      ::testing::ExitedWithCode(3), test::FatalLine("spawn maker \"ab\" has no row in the spawn table"));
}

// ---- Games whose stage parts the test binds ----

// An object made by a test maker: where and how it was made, how often it acted.
class TStandIn : public TEnemy {
 public:
  TStandIn(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero) {}
  void Action() override { ++Acts; }
  int Acts = 0;
};
// The tag is stored in FCounter, where a test can read back which of the three makers built the
// object: 1 for the road, 2 for the lizard, 3 for the goo pieces.
template <int Tag>
TRealObj* MakeStandIn(TGame& game, int x, int y, uint8_t dir, TVoltaro* hero) {
  auto* o = new TStandIn(&game, x, y, dir, hero);
  o->FCounter = Tag;
  return o;
}

// Makers are plain function pointers and can carry no state, so the word that was read is passed
// out through a global.
std::string gWord;
void ReadsAWord(TGame&, const TSpawnArgs& a) { gWord = a.WordArg(); }
// Argument indexes start at 0, so index 3 asks for a fourth integer.
void ReadsAFourthInt(TGame&, const TSpawnArgs& a) { (void)a.IntArg(3); }
void ReadsAPoint(TGame&, const TSpawnArgs& a) { (void)a.PointArg(0); }
void ReadsAWordItHasNot(TGame&, const TSpawnArgs& a) { (void)a.WordArg(); }
void ReadsADirection(TGame&, const TSpawnArgs& a) { (void)a.DirArg(); }

// The game's parts with the stage tables bound by the test: the game's groups (less the
// makers of the keys the test binds itself) plus the test's makers of those keys, and
// stand-ins for the classes made by name.
class TestParts {
 public:
  TestParts() {
    // Rows of the game whose key also stands in kMakers are left out. With both present, the
    // binding would fail with "is bound twice".
    for (const TSpawnMakerRows& group : SpawnMakerGroups())
      for (const TSpawnMakerRow& row : group)
        if (std::none_of(std::begin(kMakers), std::end(kMakers), [&](const TSpawnMakerRow& m) { return m.Key == row.Key; }))
          gameRows_.push_back(row);
    // The views are taken only after gameRows_ is complete, because a later push_back could move
    // its storage and leave the view pointing at freed memory.
    groups_ = {gameRows_, kMakers};
    std::string error;
    if (!stage_.Bind(SpawnTable(), groups_, std::span<const TObjectMakerRows>(&objects_, 1), error))
      ADD_FAILURE() << error;
    // Everything except the stage tables stays as in the game. Stage points at a member of this
    // object, so a copy would still refer to the original's tables.
    parts_ = GameParts();
    parts_.Stage = &stage_;
  }
  const TGameParts* get() const { return &parts_; }

 private:
  // The keys are real ones from the spawn table. Their rows still decide which arguments reach the
  // maker, and each maker then asks for one that its row does not pass, apart from "pblock", which
  // does get its word.
  static constexpr TSpawnMakerRow kMakers[] = {
      {"pblock", ReadsAWord}, {"kumo", ReadsAFourthInt}, {"mcapsule", ReadsAPoint},
      {"nubelo", ReadsAWordItHasNot}, {"csg2", ReadsADirection},
  };
  static constexpr TObjectMakerRow kObjects[] = {
      {"TSisiScroll", MakeStandIn<1>}, {"TKingBack", MakeStandIn<2>}, {"TBetoBroken", MakeStandIn<3>}};
  std::vector<TSpawnMakerRow> gameRows_;
  std::vector<TSpawnMakerRows> groups_;
  TObjectMakerRows objects_{kObjects};
  TStageParts stage_;
  TGameParts parts_;
};

struct BoundPlay {
  BoundPlay() : rig("", test::ContentDir(), parts.get()) {}
  TGame& g() { return rig.game(); }
  // The fields describe the section to enter and the single pass carries the entry out, so the
  // section's objects exist when this returns.
  void Enter(const std::string& key, int section) {
    g().FStageKey = key;
    g().FStartScene = section;
    g().FNextScene = 2;
    rig.Pass();
  }
  // The order of these two members matters: the rig is built with a pointer into parts, so parts
  // must be constructed first and destroyed last.
  TestParts parts;
  test::GameRig rig;
};

TEST(SpawnArgs, AnArgumentTheRowDoesNotPassEndsTheProgramNamingTheLine) {
  BoundPlay p;
  p.Enter("morbek4", 0);
  TGame& g = p.g();
  // A read that succeeds comes first, which shows that the test's makers are really in use before
  // the failing reads are tried.
  g.SpawnObject("pblock,1,1,left");
  EXPECT_EQ(gWord, "left");
  // The expected text names the stage, the section, the whole spawn line and the reason. Stage and
  // section are fixed in it, so it only fits the section entered above.
  auto message = [](const std::string& line, const std::string& what) {
    return test::FatalLine("ステージ「morbek4」のシーン0の[Enemy]の行「" + line + "」が読めません（" + what + "）");
  };
  // The line is well formed and spawns normally up to the maker. It is the read of the absent
  // argument that ends the program with code 3, where a default value would hide the mistake.
  EXPECT_EXIT(g.SpawnObject("kumo,1,1,7,8,9"), ::testing::ExitedWithCode(3),
              message("kumo,1,1,7,8,9", "the row passes no integer argument 3"));
  EXPECT_EXIT(g.SpawnObject("mcapsule,1,1,7"), ::testing::ExitedWithCode(3),
              message("mcapsule,1,1,7", "the row passes no point 0"));
  EXPECT_EXIT(g.SpawnObject("nubelo,1,1,1"), ::testing::ExitedWithCode(3),
              message("nubelo,1,1,1", "the row passes no word"));
  EXPECT_EXIT(g.SpawnObject("csg2,1,1,cdRight"), ::testing::ExitedWithCode(3),
              message("csg2,1,1,cdRight", "the row passes no direction"));
}

TEST(NamedObjects, SectionScriptsAndTheHeroMakeThemByTheMakersHandedDown) {
  {
    // The velox road: over the tiles, acted on by the map drawing once a tick.
    BoundPlay p;
    p.Enter("velox", 13);
    TGame& g = p.g();
    // The cast gives null if the game's own class had been made, so this also proves that the
    // maker handed down was the one used.
    auto* road = dynamic_cast<TStandIn*>(g.FBackObject.get());
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->FCounter, 1);
    EXPECT_EQ(g.FBackObjectOverTiles, 1);
    const int acts = road->Acts;
    p.rig.Passes(20);
    // Exactly 20 more acts in 20 passes rules out both a road that is left out of the tick and one
    // that acts twice in it.
    EXPECT_EQ(road->Acts, acts + 20);
  }
  {
    // The rendo lizard: at (0, 0) facing right, behind the tiles.
    BoundPlay p;
    p.Enter("rendo", 3);
    TGame& g = p.g();
    auto* king = dynamic_cast<TStandIn*>(g.FBackObject.get());
    ASSERT_NE(king, nullptr);
    EXPECT_EQ(king->FCounter, 2);
    EXPECT_EQ(king->FX, 0);
    EXPECT_EQ(king->FY, 0);
    EXPECT_EQ(king->FDir, 0);
    EXPECT_EQ(g.FBackObjectOverTiles, 0);
  }
  {
    // The goo pieces: an enemy attack where the hero stands when he shakes the goo off.
    BoundPlay p;
    p.Enter("morbek4", 0);
    TGame& g = p.g();
    // The hero has to be ready before the key press is tried. The limit of 400 passes keeps the
    // wait from running forever.
    for (int i = 0; i < 400 && !g.FVoltaro->FReady; ++i) p.rig.Pass();
    TVoltaro& hero = *g.FVoltaro;
    g.FEnemyAttacks->Clear();
    // With 5 still on the timer, reaching 0 within one pass comes from the key press and not from
    // waiting the goo out.
    hero.FGooTimer = 5;
    p.rig.Key('X', true);
    p.rig.Pass();
    p.rig.Key('X', false);
    EXPECT_EQ(hero.FGooTimer, 0);
    TStandIn* pieces = nullptr;
    for (TStandIn* o : g.FEnemyAttacks->OfType<TStandIn>()) pieces = o;
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(pieces->FCounter, 3);
    EXPECT_EQ(pieces->FX, hero.FX);
    EXPECT_EQ(pieces->FY, hero.FY);
  }
  // With the game's own parts the car stage's group makes the road.
  test::StagePlay p;
  p.Enter("velox", 13);
  EXPECT_NE(dynamic_cast<TSisiScroll*>(p.g().FBackObject.get()), nullptr);
}

// ---- Attacks that follow the hero ----

// A hero attack that keeps to the hero; it may travel with him through section changes.
class TFollower : public TVAObj {
 public:
  // One flag answers both questions below, whether the attack outlives a section change and
  // whether it follows the hero, so two instances can differ in nothing else.
  TFollower(TGame* g, bool follows) : TVAObj(g, g->FVoltaro->FX, g->FVoltaro->FY, 0, g->FVoltaro), follows_(follows) {
    FWidth = FHeight = 8;
  }
  void Action() override {
    SetX(FOwner->FX);
    SetY(FOwner->FY);
  }
  bool OutlivesSectionChange() const override { return follows_; }
  bool FollowsHero() const override { return follows_; }
  // Following reuses the normal action, so the attack sits on the hero during a scroll just as it
  // does in play, while the separate counter tells the two kinds of call apart.
  void FollowHero() override {
    ++Followed;
    Action();
  }
  void Draw(uint8_t visible) override {
    // The count goes up before the base class draws, so it records the call itself, whatever the
    // visible argument is.
    ++Drawn;
    TVAObj::Draw(visible);
  }
  int Followed = 0, Drawn = 0;

 private:
  bool follows_;
};

TEST(SectionExits, AttacksThatFollowTheHeroMoveAndShowOnEveryScrollFrame) {
  test::StagePlay p;
  p.Enter("morbek4", 0);
  TGame& g = p.g();
  for (int i = 0; i < 400 && !p.hero().FReady; ++i) p.Pass();
  g.FEnemyAttacks->Clear();
  auto* follower = g.FHeroAttacks->Make<TFollower>(&g, true);
  auto* other = g.FHeroAttacks->Make<TFollower>(&g, false);
  // The second attack is expected to be destroyed on the way. The reference shows when that has
  // happened, and the bare pointer may be read only while the reference still holds.
  const TRef<TFollower> otherRef(other);
  p.rig.Key(VK_RIGHT, true);
  int frames = 0, followed = 0, drawn = 0, otherDrawn = 0;
  for (int i = 0; i < 1500 && g.FSceneNo == 0; ++i) {
    // The counters are taken before the pass so that its own share can be added up afterwards.
    const int f0 = follower->Followed, d0 = follower->Drawn, o0 = otherRef ? other->Drawn : 0;
    p.Pass();
    // Scroll frames are the passes on which the hero has no control while the section number is
    // still the old one. The pass that switches the section is not counted.
    if (g.FSceneNo == 0 && p.hero().FControl == 0) {
      ++frames;
      followed += follower->Followed - f0;
      drawn += follower->Drawn - d0;
      if (otherRef) otherDrawn += other->Drawn - o0;
    }
  }
  p.rig.Key(VK_RIGHT, false);
  // The sums below mean nothing unless the exit was really taken, so a walk that ended at the 1500
  // limit stops the test here.
  ASSERT_EQ(g.FSceneNo, 13);
  EXPECT_EQ(frames, 64);
  EXPECT_EQ(followed, frames);
  EXPECT_EQ(drawn, frames);
  // The attack that does not follow must not be drawn on a single one of the 64 frames, even while
  // it still exists.
  EXPECT_EQ(otherDrawn, 0);
  EXPECT_EQ(otherRef ? other->Followed : 0, 0);
  // The follower came along; the other went with the section change.
  EXPECT_EQ(follower->List(), g.FHeroAttacks.get());
  EXPECT_FALSE(otherRef);
}

}  // namespace
}  // namespace vqx
