// The makers of the stage units, one per stage that does something specially; the stage
// table (stage/stage_table.cpp) names them. Each unit lies in stage/scripts/<key>.cpp.
#pragma once

#include <memory>

#include "engine/stage_unit.h"

namespace vqx {

std::unique_ptr<TStageUnit> MakeHoppoUnit();
std::unique_ptr<TStageUnit> MakeRendoUnit();
std::unique_ptr<TStageUnit> MakeNimboUnit();
std::unique_ptr<TStageUnit> MakeScrapoUnit();
std::unique_ptr<TStageUnit> MakeVeloxUnit();
std::unique_ptr<TStageUnit> MakeKabloUnit();
std::unique_ptr<TStageUnit> MakeDuskelUnit();
std::unique_ptr<TStageUnit> MakeMorbek1Unit();
std::unique_ptr<TStageUnit> MakeMorbek2Unit();
std::unique_ptr<TStageUnit> MakeMorbek3Unit();
std::unique_ptr<TStageUnit> MakeMorbek4Unit();

}  // namespace vqx
