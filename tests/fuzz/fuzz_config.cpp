// libFuzzer target: config.ini on arbitrary bytes: the ini reader and every setting with its
// corrections.
#include "engine/config.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vqx::fuzz::UseThrowingPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vqx;
  try {
    const TIniFile ini(std::span<const uint8_t>(data, size));
    const TConfig c = ReadConfig(ini);
    if (c.windowScale < 1 || c.windowScale > 3) fuzz::Finding();
    if ((c.attackKey != 88 && c.attackKey != 90) || (c.jumpKey != 88 && c.jumpKey != 90)) fuzz::Finding();
    if (c.startScene > 8 || c.speedDivider == 0) fuzz::Finding();
    if (c.startLife < 0 || c.startLife > 9 || c.heroDamage < 0 || c.enemyDamage < 0) fuzz::Finding();
    // Reads of keys that are not there give the default.
    std::string s;
    if (ini.ReadString("No Such Section", "Key", s) || ini.ReadInteger("No Such Section", "Key", -7) != -7)
      fuzz::Finding();
  } catch (const fuzz::FatalError&) {
    fuzz::Finding();  // a bad setting takes its default, it never ends the program
  }
  return 0;
}
