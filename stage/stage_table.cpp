// The stage table and the stage entry's lookup: the only place where a stage key is compared.
#include "stage/stage_table.h"

#include <memory>
#include <utility>

#include "engine/game.h"
#include "stage/scripts/units.h"

namespace vqx {

namespace {

using Id = TStageId;

// Every stage, with what is constant about it; a fact left out has the default of
// TStageInfo (a stage with nothing special).
constexpr TStageInfo kStages[] = {
    {.Key = kStageHoppo, .Id = Id::Hoppo, .Boss = 0, .MakeUnit = MakeHoppoUnit},
    {.Key = kStageGlacio, .Id = Id::Glacio, .Boss = 1, .Pit = true, .Icy = true, .IceRoom = 11},
    {.Key = kStageRendo, .Id = Id::Rendo, .Boss = 2, .Pit = true, .Rise = 63, .MakeUnit = MakeRendoUnit},
    {.Key = kStageNimbo, .Id = Id::Nimbo, .Boss = 3, .Pit = true, .ShowsWeather = true, .MakeUnit = MakeNimboUnit},
    {.Key = kStageScrapo, .Id = Id::Scrapo, .Boss = 5, .Pit = true, .ReloadOnDeath = true,
     .MakeUnit = MakeScrapoUnit},
    {.Key = kStageVelox, .Id = Id::Velox, .Boss = 6, .MakeUnit = MakeVeloxUnit},
    {.Key = kStageKablo, .Id = Id::Kablo, .Boss = 7, .PushChips = true, .RisingLiquid = true,
     .MakeUnit = MakeKabloUnit},
    {.Key = kStageDuskel, .Id = Id::Duskel, .Boss = 8, .Pit = true, .WeatherKeepsUpperLevel = true,
     .MakeUnit = MakeDuskelUnit},
    {.Key = kStageMorbek1, .Id = Id::Morbek1, .Boss = 4, .Pit = true, .Fortress = true, .MakeUnit = MakeMorbek1Unit},
    {.Key = kStageMorbek2, .Id = Id::Morbek2, .Boss = 4, .Pit = true, .Fortress = true, .ConveyorLeft = 718,
     .ConveyorRight = 719, .MakeUnit = MakeMorbek2Unit},
    {.Key = kStageMorbek3, .Id = Id::Morbek3, .Boss = 4, .Fortress = true, .ConveyorLeft = 510, .ConveyorRight = 511,
     .MakeUnit = MakeMorbek3Unit},
    {.Key = kStageMorbek4, .Id = Id::Morbek4, .Boss = 4, .Pit = true, .Fortress = true, .PushChips = true,
     .IceRoom = 2, .ShowsWeather = true, .MakeUnit = MakeMorbek4Unit},
    {.Key = kStageDemo, .Id = Id::Demo},
    {.Key = kStageLabo, .Id = Id::Labo},
};

}  // namespace

// Walks the table from the top and returns the first row whose key is equal, so a key entered
// twice would reach only its first row. The rows last as long as the program, which lets
// SelectStage keep the address of the result.
const TStageInfo& StageInfoOf(std::string_view key) {
  for (const TStageInfo& info : kStages)
    if (key == info.Key) return info;
  // An unknown or empty key ends here, so callers get a usable row and need no null check.
  return kPlainStage;
}

// The key is taken by value because EnterStageScene passes the game's own FStageKey: the copy
// keeps the text intact while that same field is assigned.
void SelectStage(TGame& game, std::string key) {
  // The lookup must come before the move below, which may leave key empty.
  const TStageInfo& info = StageInfoOf(key);
  game.FStageKey = std::move(key);
  game.FStageInfo = &info;
  // A row without a maker, such as glacio's, gets the plain base unit, so the tick can call the
  // unit's hooks without testing for null.
  game.FStageUnit = info.MakeUnit ? info.MakeUnit() : std::make_unique<TStageUnit>();
}

// A row without a boss keeps the number passed in; morbek2 with current 7 gives 4. Boss 0 is a
// real number, hoppo's, so it cannot be tested as "none".
int StageBossOf(const TStageInfo& info, int current) { return info.Boss == kNoStageBoss ? current : info.Boss; }

}  // namespace vqx
