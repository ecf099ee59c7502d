// A boss fight played as a player plays it: the keys of one pass chosen from what the hero
// sees. Each pass the hero's next moves (standing, walking either way, with or without a
// jump) are tried against where the boss and its attacks are heading, and the one that keeps
// him clear longest is taken, the fight's own wish (a place to keep to, a jump) where several
// do as well. He fires his chosen weapon when its shot's line meets the boss, shakes himself
// free of whatever holds him, and once the boss is beaten takes the health it leaves.
#pragma once

#include "tests/routes/route.h"

namespace vqx {
class TBoss;
}

namespace vqx::test {

// How the hero fights a boss.
struct FightPlan {
  int weapon = 0;  // 0 the buster (charged shots), 1-8 a boss weapon
  // Where he keeps: this far from the boss's centre, on the side a shot can hurt it from (its
  // guard box away from him), else on the side with more room.
  int distance = 96;
  // The side he keeps to instead (1 right, -1 left, 0 as above), for the boss as it is now.
  int (*side)(const TBoss& boss) = nullptr;
};

// The keys of one pass of a fight against the room's boss (the game's current boss, or the
// first boss in the enemy list); once it is beaten, the way to the health it left.
void FightKeys(RouteTick& t, RouteKeys& k, const FightPlan& plan);

// Takes the weapon with taps of 'S' (on) or 'A' (back), which the game allows only while no
// shot of his is out. Answers whether he holds it.
bool TakeWeapon(RouteTick& t, RouteKeys& k, int weapon);

}  // namespace vqx::test
