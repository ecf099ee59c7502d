// libFuzzer target: the enemy-data text reader on arbitrary (unscrambled) bytes.
#include "engine/assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<vqx::TEnemyData> records;
  std::string error;
  vqx::ParseEnemyData({reinterpret_cast<const char*>(data), size}, records, error);
  return 0;
}
