// Asset lists and data files.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vqx {

// One palette-change file.
struct TPaletteChange {
  int Frames = 0;  // ticks of the whole change
  int Length = 0;  // number of steps
  std::array<std::vector<uint8_t>, 256> Lists;  // an empty list: the slot is never replaced
};

class TBMPList {};
class TSTGList {};
class TEnemyDataList {};
class TSceneDataList {};
class TPCList {};

}  // namespace vqx
