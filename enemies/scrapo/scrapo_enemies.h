// The scrap yard's ordinary enemies: the running helmet TCapuloRun (opens, fires a fan of
// three, runs a stretch and hides), the propeller helmet TCapuloHeli (drops in at a random
// column, fires two diagonal shots, leaves for good), the ball thrower TLobbito with its ball
// TLobbitoAt (near and far arcs, three throws a cycle), the cockroach TBlattomo (crawls on
// floors, walls and ceilings) and its nest TBlattoden (lets roaches out while at most one is
// about).
#pragma once

#include <cstdint>

#include "stage/enemy.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TCapuloRun : public TEnemy {
 public:
  // The entries of its record's animation: hidden in eHide (held); opening from eOpen, which
  // leads to eFire; running in eRun to the jump eRunLoop back to eRun; closing from eClose
  // (at least five ticks) to the jump eCloseLoop back to eHide.
  enum TEntry : int { eHide = 0, eOpen = 1, eFire = 3, eRun = 4, eRunLoop = 6, eClose = 7, eCloseLoop = 8 };

  TCapuloRun(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override;

  double FRunLeft = 0;  // pixels of running left

 private:
  bool OnGround() const;
};

class TCapuloHeli : public TEnemy {
 public:
  // Placed by the camera at creation: a random column of the view, 32 px above it.
  TCapuloHeli(TGame* game, int x, int y, TVoltaro* hero, int delay);
  void Action() override;
  void CheckSpawn() override {}
  void CheckDespawn() override;

  int FDelay = 0;
  uint8_t FPhase = 0;  // 0 waiting, 1 flying
};

class TLobbito : public TEnemy {
 public:
  // The entries of its record's animation: watching in eWatch (held); winding up in eWind
  // to eWindLast and the jump back to eWind; throwing in eThrow to eThrowRelease (a ball
  // leaves on its first tick) and the jump back to eThrow. The far poses lie one 32-pixel
  // row lower in the sheet.
  enum TEntry : int {
    eWatch = 0, eWind = 1, eWindLast = 2, eWindLoop = 3, eThrow = 5, eThrowRelease = 6, eThrowLoop = 7
  };

  TLobbito(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override;
  void Draw(uint8_t visible) override;

  uint8_t FFar = 0;  // the far arc was chosen
};

// The ball: flies FThrowSpeed px a tick forward and falls by FSpeedY quarter pixels.
class TLobbitoAt : public TEAObj {
 public:
  static constexpr int kFrame = 6;
  TLobbitoAt(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, double speedX, int speedY);
  void Action() override;
  void Die() override;

  double FThrowSpeed = 0;
};

class TBlattomo : public TEnemy {
 public:
  // States.
  enum TState : uint8_t { bsIdle = 0, bsCrawl = 1, bsJump = 2, bsFall = 3, bsCorner = 4 };

  TBlattomo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, uint8_t onCeiling);
  void Action() override;
  void Respawn() override;
  void CheckSpawn() override;
  void Draw(uint8_t visible) override;
  // Enters a state on a surface (onWall 1: a wall): its own animation, counter and vertical
  // speed 0, the state's boxes by the surface and facing, and its sound.
  void SetState(uint8_t state, uint8_t onWall);

  uint8_t FState = bsIdle;
  uint8_t FOnWall = 0;
  double FJumpSpeed = 0;
  uint8_t FUpside = 0;  // floor or ceiling: 1 the ceiling; wall: 1 moving down
  uint8_t FStartUpside = 0;
  uint8_t FHidden = 0;  // spawns only through a nest

 private:
  void Idle();
  void Crawl();
  void JumpStep();
  void FallStep();
  void Corner();
  void FaceHero();
};

class TBlattoden : public TEnemy {
 public:
  // The entries of its record's animation: shut in eShut (held); opening from eOpen, which
  // leads to eRelease (timed, then back to eShut).
  enum TEntry : int { eShut = 0, eOpen = 1, eRelease = 4 };

  TBlattoden(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Die() override;

 private:
  // Puts an inactive roach back into play at the nest, on the floor.
  void Release(TBlattomo& roach);
};

// How many roaches of the enemy list are active.
int ActiveRoaches(TGame& game);

}  // namespace vqx
