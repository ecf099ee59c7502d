// libFuzzer target: the 256-colour bitmap reader on arbitrary bytes.
#include "engine/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vqx::CBitmap8 bitmap;
  vqx::CPalette palette;
  std::string error;
  if (vqx::DecodeBitmap8({data, size}, "x.bmp", &bitmap, &palette, error) &&
      bitmap.Pixels.size() != static_cast<size_t>(bitmap.Width) * static_cast<size_t>(bitmap.Height))
    __builtin_trap();
  vqx::DecodeBitmap8({data, size}, "x.bmp", nullptr, &palette, error);
  return 0;
}
