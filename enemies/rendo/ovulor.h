// The jungle's egg TOvulor: it wobbles once in warning when the hero comes within 85 px,
// and when he comes within 64 px, or shoots it, it wobbles, cracks open scattering shell
// pieces and lets out a hatchling that walks at the hero and jumps at him. The egg cannot be
// worn down (its HP is held at 280); the hatchling has the HP of the record.
#pragma once

#include <array>
#include <cstdint>

#include "stage/enemy.h"

namespace vqx {

class TOvulor : public TEnemy {
 public:
  // The entries of its animation (made by the constructor).
  enum TEntry : int {
    eStill = 0,   // held
    eWobble = 1,  // 1-4, then the jump eWobbleLoop back to eWobble (a loop is 32 ticks)
    eWobbleLast = 4,
    eWobbleLoop = 5,
    eCrack = 11,  // 11-15: shell pieces 0, 1, 2 fly off on tick 1 of 11, 12, 13
    eCrackLast = 15,
    eHatch = 21,     // take-off
    eHatchAir = 22,  // in the air (held)
    eHatchLanded = 23,
    eHatchRise = 24,
    eWalk = 25,  // 25-28, then the jump eWalkLoop back to eWalk
    eWalkLoop = 29,
    eJump = 30,  // jumping at the hero (held)
  };
  static constexpr int kEggHP = 280;
  // The loop count that marks the hatching wobble (two loops later the shell cracks).
  static constexpr int kHatchingLoops = 100;
  static constexpr int kPieces = 10;  // pieces 0-6 are used

  struct TPiece {
    uint8_t Active = 0;
    double X = 0, Y = 0;
    int SpeedX = 0, SpeedY = 0;  // quarter pixels a tick
    int Cell = 0;
  };

  TOvulor(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void Respawn() override;
  void ShotArrived(TVAObj* shot) override;

  std::array<TPiece, kPieces> FPieces{};

 private:
  void Hatch();
  void Walk();
  void JumpAtHero();
  void StartPiece(int n, double x, double y, int speedX, int speedY, int cell);
};

}  // namespace vqx
