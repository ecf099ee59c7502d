// The diving birds of the nimbo stage: a leader TAvinnoA with three followers TAvinnoB.
//
// Only the leader spawns, and only while none of its followers is active; it brings them
// along 32 px apart behind it. They fly 2 px a tick and bob a pixel; the leader dives at
// 2 px a tick (down and back, at 225 or 315 degrees) once it has reached the hero and levels
// out at his height. The followers dive where the leader began its dive and level out where
// it ended it; with the leader shot down they fly straight on.
#pragma once

#include <array>
#include <cstdint>

#include "stage/enemy.h"

namespace vqx {

class TAvinnoB;

// Animation entries of the record "avinno".
enum : int {
  aeFly = 0,   // flying: a loop that stays below aeDive
  aeDive = 3,  // diving
};

// The flock's states.
enum : uint8_t { asFlying = 0, asDiving = 1, asFlyingOn = 2 };

class TAvinnoA : public TEnemy {
 public:
  static constexpr int kFollowers = 3;

  // Makes its three followers and adds them to the enemy list ahead of itself.
  TAvinnoA(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  // Armed once the spawn point was out of view; back when it is in view and no follower is
  // active, bringing the followers along.
  void CheckSpawn() override;
  // Faces the hero, flies, no dive marks.
  void Respawn() override;

  uint8_t FState = asFlying;
  std::array<TRef<TAvinnoB>, kFollowers> FFollowers;
  int FDiveX = -1;  // where the dive began (-1 not yet)
  int FDiveY = -1;  // the height where it ended (-1 not yet)
};

class TAvinnoB : public TEnemy {
 public:
  TAvinnoB(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, TAvinnoA* leader);
  void Action() override;
  // Never by itself: the leader brings it.
  void CheckSpawn() override {}
  // Only far out of view, and only while the leader is inactive.
  void CheckDespawn() override;
  // Flying, in the leader's direction.
  void Respawn() override;

  uint8_t FState = asFlying;
  TRef<TAvinnoA> FLeader;
};

}  // namespace vqx
