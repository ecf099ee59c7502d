// libFuzzer target: the 256-colour bitmap reader on arbitrary bytes.
#include "engine/bitmap.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vqx::fuzz::UseThrowingPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vqx;
  CBitmap8 bitmap;
  CPalette palette;
  std::string error;
  try {
    if (DecodeBitmap8({data, size}, "x.bmp", &bitmap, &palette, error)) {
      if (bitmap.Width <= 0 || bitmap.Height <= 0 ||
          bitmap.Pixels.size() != static_cast<size_t>(bitmap.Width) * static_cast<size_t>(bitmap.Height))
        fuzz::Finding();
    } else if (!error.starts_with("x.bmp ")) {
      fuzz::Finding();  // every message names the file
    }
    // The palette alone (the base palette's read) skips the size checks.
    error.clear();
    DecodeBitmap8({data, size}, "x.bmp", nullptr, &palette, error);
  } catch (const fuzz::FatalError&) {
    fuzz::Finding();  // the decoder reports through its message, never ends the program itself
  }
  return 0;
}
