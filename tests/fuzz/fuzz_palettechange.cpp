// libFuzzer target: the palette-change text reader on arbitrary bytes.
#include "engine/assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vqx::TPaletteChange change;
  std::string error;
  if (vqx::ParsePaletteChange({reinterpret_cast<const char*>(data), size}, "pc\\x.pc", change, error))
    for (const auto& list : change.Lists)
      if (!list.empty() && list.size() != static_cast<size_t>(change.Length)) __builtin_trap();
  return 0;
}
