// The settings of config.ini, read once at start-up with their corrections.
#pragma once

#include <cstdint>

#include "engine/ini.h"

namespace vqx {

struct TConfig {
  uint8_t windowScale = 1;
  bool bgm = true, se = true;
  int attackKey = 88, jumpKey = 90;
  uint8_t startScene = 0;
  uint32_t speedDivider = 1;
  int startLife = 2;
  int heroDamage = 100;   // percent of the hero's damage
  int enemyDamage = 10;   // the enemy percent div 10
  bool shortcut = false;
  bool bosses[8] = {};    // HoppoMan .. DuskelMan: boss bits 0, 1, 2, 3, 5, 6, 7, 8
  bool items[10] = {};    // D .. PIPO: item bits 0-9
  bool nimboScarlo = false, veloxScarlo = false;
  bool fullCan = false;
  bool shiftSkip = false;
};

// Boss bits of the [Boss] keys, in reading order.
inline constexpr int kConfigBossBits[8] = {0, 1, 2, 3, 5, 6, 7, 8};

TConfig ReadConfig(const TIniFile& ini);

}  // namespace vqx
