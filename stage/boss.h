// The boss base TBoss: every boss and rival is one. It is the game's current boss
// (TGame::FCurrentBoss, which reads null once the boss is gone) while its room lasts, and the
// hero's status display shows its energy bar from FBarBitmap while FBarShown is set: the
// column of its boss number, the missing part by its HP.
//
// This is the part of the base that the stage layer reads; the bosses set the fields.
#pragma once

#include <cstdint>
#include <string_view>

#include "stage/enemy.h"

namespace vqx {

class CBitmap8;

class TBoss : public TEnemy {
 public:
  using TEnemy::TEnemy;
  // The support bird never picks a boss.
  bool BirdMayTarget() const override { return false; }

  const CBitmap8* FBarBitmap = nullptr;  // "bar_boss"
  uint8_t FBarShown = 0;                 // 1 while the status display shows the bar
  int FBossNo = 0;                       // boss number 0-15
};

}  // namespace vqx
