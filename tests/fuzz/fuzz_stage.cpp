// libFuzzer target: the stage-file reader on arbitrary bytes.
#include "engine/assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vqx::TStageData stage;
  std::string error;
  if (vqx::DecodeStage({data, size}, "stg\\x.dat", stage, false, error) &&
      size != 12 + 5 * static_cast<size_t>(stage.Layer1.Columns()) * static_cast<size_t>(stage.Layer1.Rows()))
    __builtin_trap();
  return 0;
}
