// libFuzzer target: the palette-change text reader on arbitrary bytes.
#include "engine/assets.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vqx::fuzz::UseThrowingPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vqx;
  TPaletteChange change;
  std::string error;
  try {
    if (ParsePaletteChange(fuzz::Text(data, size), "pc\\x.pc", change, error)) {
      for (size_t slot = 0; slot < change.Lists.size(); ++slot) {
        const auto& list = change.Lists[slot];
        // Every list that is there has the common length and holds its slot first.
        if (!list.empty() && (list.size() != static_cast<size_t>(change.Length) || list[0] != slot))
          fuzz::Finding();
      }
    } else if (error.empty()) {
      fuzz::Finding();
    }
  } catch (const fuzz::FatalError&) {
    fuzz::Finding();
  }
  return 0;
}
