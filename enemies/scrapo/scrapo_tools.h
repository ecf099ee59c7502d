// Small pieces shared by the scrap-yard stage's objects: entry jumps, steps by the facing,
// the base of the machinery that is always in play, and the side rule of the lifts.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/object.h"
#include "stage/enemy.h"

namespace vqx {

class TVoltaro;

namespace scrapo {

// The animation goes to `entry`, at its first tick.
inline void GoToEntry(TRealObj& o, int entry) {
  o.FAnimIndex = entry;
  o.FAnimTick = 0;
}

// A step forward by the facing (0 right, 1 left).
inline double Forward(uint8_t dir, double step) { return dir == 0 ? step : -step; }

// The hero's sides meet a lift-like solid box only below its top: his Y must be greater than
// T - 29 on the ground or T - 23 in the air, T being the object's Y plus its solid box's top.
bool LiftSideApplies(const TRealObj& obj, const TVoltaro& hero);

}  // namespace scrapo

// The machinery of the stage (lava, lifts, the generator, chains, magnets, propeller rides):
// active from creation, never spawned or put to sleep by the camera, no homing target.
class TScrapoFixture : public TEnemy {
 public:
  TScrapoFixture(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, std::string_view name);
  void CheckSpawn() override {}
  void CheckDespawn() override {}
};

}  // namespace vqx
