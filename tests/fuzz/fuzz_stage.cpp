// libFuzzer target: the stage-file reader on arbitrary bytes, as loaded at start-up and as
// reloaded into a record that keeps its size.
#include "engine/assets.h"
#include "tests/fuzz/fuzz_support.h"

// Runs once before the first input, so a fatal exit inside the reader reaches the target as a
// FatalError it can catch.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vqx::fuzz::UseThrowingPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vqx;
  try {
    // Each round starts from a fresh record preset to 32 x 16, so the checks below can tell a kept
    // size from one taken from the file.
    for (bool keepSize : {false, true}) {
      TStageData stage;
      stage.Width = 32;
      stage.Height = 16;
      std::string error;
      if (DecodeStage({data, size}, "stg\\x.dat", stage, keepSize, error)) {
        const size_t tiles = static_cast<size_t>(stage.Layer1.Columns()) * static_cast<size_t>(stage.Layer1.Rows());
        // An accepted file has exactly 12 bytes plus 5 per tile: a 2 x 1 map takes 22, and one
        // byte more or less must be refused.
        if (size != 12 + 5 * tiles || tiles == 0) fuzz::Finding();
        if (stage.Layer2.Columns() != stage.Layer1.Columns() || stage.Attrs.Rows() != stage.Layer1.Rows())
          fuzz::Finding();
        if (!keepSize && (stage.Width != 16 * stage.Layer1.Columns() || stage.Height != 16 * stage.Layer1.Rows()))
          fuzz::Finding();
        if (keepSize && (stage.Width != 32 || stage.Height != 16)) fuzz::Finding();
      } else if (!error.starts_with("stg\\x.dat ")) {
        fuzz::Finding();
      }
    }
  } catch (const fuzz::FatalError&) {
    fuzz::Finding();
  }
  return 0;
}
