// libFuzzer target: the scene-data text reader on arbitrary (unscrambled) bytes.
#include "engine/assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<vqx::TSceneBlock> blocks;
  std::string error;
  if (vqx::ParseSceneData({reinterpret_cast<const char*>(data), size}, "stg\\scenedata.dat", blocks, error))
    for (const vqx::TSceneBlock& b : blocks)
      if (b.Sections.empty()) __builtin_trap();
  return 0;
}
