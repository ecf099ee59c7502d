// The stage table and the stage units: every key selects its own row and unit (the key
// compared exactly), each entry makes a fresh unit, the reset key leaves no stage behind, and
// the last fortress stage's section 11 goes on once the walking machine stands parked.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "engine/game.h"
#include "engine/keys.h"
#include "engine/object.h"
#include "engine/stage_unit.h"
#include "stage/enemy.h"
#include "stage/scripts/kablo.h"
#include "stage/scripts/nimbo.h"
#include "stage/scripts/scrapo.h"
#include "stage/stage_table.h"
#include "tests/stage_play.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

bool PlainUnit(const TGame& g) {
  const TStageUnit& unit = *g.FStageUnit;
  return typeid(unit) == typeid(TStageUnit);
}

TEST(StageTable, EachKeySelectsItsRowAndUnitAndOtherKeysThePlainStage) {
  test::GameRig rig;
  TGame& g = rig.game();
  struct Case {
    const char* key;
    TStageId id;
    bool ownUnit;
  };
  const Case cases[] = {
      {"hoppo", TStageId::Hoppo, true},     {"glacio", TStageId::Glacio, false},
      {"rendo", TStageId::Rendo, true},     {"nimbo", TStageId::Nimbo, true},
      {"scrapo", TStageId::Scrapo, true},   {"velox", TStageId::Velox, true},
      {"kablo", TStageId::Kablo, true},     {"duskel", TStageId::Duskel, true},
      {"morbek1", TStageId::Morbek1, true}, {"morbek2", TStageId::Morbek2, true},
      {"morbek3", TStageId::Morbek3, true}, {"morbek4", TStageId::Morbek4, true},
      {"demo", TStageId::Demo, false},      {"labo", TStageId::Labo, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    SelectStage(g, c.key);
    EXPECT_EQ(g.FStageKey, c.key);
    EXPECT_EQ(g.StageId(), c.id);
    EXPECT_EQ(g.FStageInfo->Key, c.key);
    EXPECT_EQ(PlainUnit(g), !c.ownUnit);
    EXPECT_EQ(KabloUnitOf(g) != nullptr, c.id == TStageId::Kablo);
    EXPECT_EQ(NimboUnitOf(g) != nullptr, c.id == TStageId::Nimbo);
    EXPECT_EQ(ScrapoUnitOf(g) != nullptr, c.id == TStageId::Scrapo);
  }
  // Keys compare exactly: another spelling, no key or an unknown one is a stage with nothing
  // special, and the key stays as given.
  for (const char* key : {"Kablo", "KABLO", "kablo ", "", "morbek5", "stage"}) {
    SCOPED_TRACE(std::string("'") + key + "'");
    SelectStage(g, key);
    EXPECT_EQ(g.FStageKey, key);
    EXPECT_EQ(g.StageId(), TStageId::None);
    EXPECT_EQ(g.FStageInfo, &kPlainStage);
    EXPECT_TRUE(PlainUnit(g));
  }
}

TEST(StageTable, EachEntryMakesAFreshUnitAndTheResetLeavesNoStage) {
  test::StagePlay p;
  TGame& g = p.g();
  p.Enter("kablo", 0);
  ASSERT_NE(KabloUnitOf(g), nullptr);
  KabloUnitOf(g)->FSpecialChip = 9;
  g.FNextScene = 1;
  p.Pass();
  p.Enter("kablo", 0);
  EXPECT_EQ(KabloUnitOf(g)->FSpecialChip, 0);  // the entry starts the special chip at 0
  g.FNextScene = 1;
  p.Pass();
  p.Enter("nimbo", 0);
  EXPECT_EQ(g.StageId(), TStageId::Nimbo);
  EXPECT_EQ(KabloUnitOf(g), nullptr);
  ASSERT_NE(NimboUnitOf(g), nullptr);
  // The reset key clears the stage key; nothing of nimbo is left.
  p.rig.Key(VK_RESET, true);
  p.Pass();
  p.rig.Key(VK_RESET, false);
  EXPECT_EQ(g.FStageKey, "");
  EXPECT_EQ(g.StageId(), TStageId::None);
  EXPECT_TRUE(PlainUnit(g));
}

// Stands in for the villain's walking machine: parked once inactive.
class TParkedMachine : public TEnemy {
 public:
  explicit TParkedMachine(TGame* g) : TEnemy(g, 0, 0, 0, g->FVoltaro) {}
  void Action() override {}
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  bool IsParkedWalkingMachine() const override { return FActive == 0; }
};

// Any other enemy.
class TIdleEnemy : public TEnemy {
 public:
  explicit TIdleEnemy(TGame* g) : TEnemy(g, 0, 0, 0, g->FVoltaro) {}
  void Action() override {}
  void CheckSpawn() override {}
  void CheckDespawn() override {}
};

TEST(StageTable, Morbek4Section11GoesOnOnceTheFirstEnemyIsTheParkedWalkingMachine) {
  struct Case {
    const char* what;
    const char* key;
    bool machineFirst;
    uint8_t active;
    bool goesOn;
  };
  const Case cases[] = {
      {"parked machine first", "morbek4", true, 0, true},
      {"machine still active", "morbek4", true, 1, false},
      {"parked machine behind another enemy", "morbek4", false, 0, false},
      {"another stage's section 11", "nimbo", true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::StagePlay p;
    TGame& g = p.g();
    p.EnterPlaying(c.key, 11);
    g.FEnemies->Clear(kClearAll);
    if (!c.machineFirst) g.AddEnemy(new TIdleEnemy(&g));
    auto* machine = new TParkedMachine(&g);
    machine->FActive = c.active;
    g.AddEnemy(machine);
    p.Pass();
    EXPECT_EQ(g.FSceneNo, c.goesOn ? 12 : 11);
  }
}

}  // namespace
}  // namespace vqx
