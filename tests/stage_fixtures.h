// Small stage fixtures for the map tests: a map written as a stage file and read back by the
// game's own reader, so that a test can build its expectations from the written map.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/assets.h"
#include "engine/stagedata.h"
#include "tools/writers/writers.h"

namespace vqx::test {

// The stage record of a written map, as the stage reader makes it.
inline TStageData ReadStage(const writers::StageMap& map) {
  const std::string file = writers::StageFile(map);
  TStageData stage;
  std::string error;
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  EXPECT_TRUE(DecodeStage(bytes, "stg\\fixture.dat", stage, false, error)) << error;
  return stage;
}

// Division and remainder rounding toward minus infinity (how a pixel maps to its tile when
// the map is looked at as a picture).
inline int FloorDiv(int a, int b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }
inline int FloorMod(int a, int b) { return a - FloorDiv(a, b) * b; }

}  // namespace vqx::test
