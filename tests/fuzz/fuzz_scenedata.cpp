// libFuzzer target: the scene-data text reader on arbitrary (unscrambled) bytes.
#include "engine/assets.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vqx::fuzz::UseThrowingPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vqx;
  std::vector<TSceneBlock> blocks;
  std::string error;
  try {
    if (ParseSceneData(fuzz::Text(data, size), "stg\\scenedata.dat", blocks, error)) {
      // Every stage has at least its part for the whole stage, and each section its line.
      for (const TSceneBlock& b : blocks) {
        if (b.Sections.empty() || b.FirstLines.size() != b.Sections.size()) fuzz::Finding();
        for (int first : b.FirstLines)
          if (first < 1) fuzz::Finding();
      }
    } else if (error.find("stg\\scenedata.dat") == std::string::npos) {
      fuzz::Finding();  // the message names the file
    }
  } catch (const fuzz::FatalError&) {
    fuzz::Finding();
  }
  return 0;
}
