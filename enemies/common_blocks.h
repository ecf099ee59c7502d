// Common solid objects: the count-down bomb TCBomb (mounted on a wall, floor or ceiling; the
// hero starts it by walking into or standing on its face) and the appearing-block trio
// TBBlock (three blocks that build up one after another, each standing a while).
#pragma once

#include <array>
#include <cstdint>

#include "engine/parse.h"
#include "stage/enemy.h"

namespace vqx {

class TCBomb : public TEnemy {
 public:
  // The entries of its animation: idle in eIdle (held, its record's only entry); the
  // count-down blinks from eCountdown; from eBlink it blinks on to the jump eBlinkLoop back
  // to eBlink.
  enum TEntry : int { eIdle = 0, eCountdown = 1, eBlink = 8, eBlinkLoop = 10 };

  // Mount 0 faces left ("cbLeft"), 1 up ("cbUp"), 2 right ("cbRight").
  TCBomb(TGame* game, int x, int y, uint8_t mount, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void LandHero() override;
  void BlockHeroLeft() override;
  void BlockHeroRight() override;

  uint8_t FMount = 0;
};

class TBBlock : public TEnemy {
 public:
  // The entries of its record's animation: a block builds up from eBuild to eFull (held).
  enum TEntry : int { eBuild = 0, eFull = 4 };
  // The sheet's cell of the fully shown block, drawn for the block that stays.
  static constexpr int kFullCell = 4;

  TBBlock(TGame* game, const std::array<TPoint, 3>& positions, int phase, int delay, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void CheckDespawn() override {}
  void StopHeroHead() override;
  void LandHero() override;
  void BlockHeroLeft() override;
  void BlockHeroRight() override;
  bool CheckSolidSide(int side) override;

  std::array<TPoint, 3> FPositions{};
  int FPhase = 0;    // 0-3: which blocks build up and which stay
  int FCurrent = 0;  // the position the hero last touched
  int FDelay = 0;    // ticks before the cycle starts

 private:
  // The building block's position (-1 in phase 3) and the staying one's (-1 in phase 0).
  int Building() const { return FPhase <= 2 ? FPhase : -1; }
  int Staying() const { return FPhase >= 1 ? FPhase - 1 : -1; }
  void PlaceAt(int n);
};

}  // namespace vqx
