// A stage played as a player plays it: each pass of stage play a route chooses the keys to
// hold from what the hero sees (his section, place and state, the objects about him), from
// the stage's first section to its boss's defeat and the scene that follows. The same route
// plays the stage in its own test (tests/test_stage_routes.cpp) and in the whole game
// (tests/test_whole_game.cpp), so it must not rely on the random numbers' order or on the
// pass a section is entered: it reacts to what it sees.
//
// Routes only press keys: they never move the hero, switch sections or set a checkpoint.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"

namespace vqx {
class TGame;
class TVoltaro;
}  // namespace vqx

namespace vqx::test {

// Windows virtual-key codes of the keys the game reads.
inline constexpr int kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;
inline constexpr int kVkAttack = 88, kVkJump = 90, kVkMenu = 81;  // X, Z, Q
inline constexpr int kVkA = 65, kVkS = 83;                        // the previous and the next weapon

// The keys held for the coming pass; every key is up unless the route holds it.
class RouteKeys {
 public:
  void Clear() { down_.fill(false); }
  void Hold(int vk, bool on = true) { down_[static_cast<size_t>(vk)] = on; }
  void Release(int vk) { Hold(vk, false); }
  bool Held(int vk) const { return down_[static_cast<size_t>(vk)]; }
  // Held on the first `hold` passes of every `every`, as counted by `t`.
  void Pulse(int vk, int t, int every, int hold) {
    if (t % every < hold) Hold(vk);
  }
  const std::array<bool, 256>& Down() const { return down_; }

 private:
  std::array<bool, 256> down_{};
};

// What a route sees before a pass of stage play (after the stage has faded in or not: the
// route decides itself what to do while the hero has no control).
struct RouteTick {
  TGame& g;
  TVoltaro& h;
  int section;    // the section in play
  int inSection;  // passes since the section was entered (0 on its first)
  int inStage;    // passes since the stage was entered
  // The route's own notes, emptied when the stage starts.
  std::map<std::string, long long>& memo;
};

using RouteKeysFn = void (*)(RouteTick&, RouteKeys&);

struct StageRoute {
  std::string name;   // the route's name: the stage key, or the key and the way ("duskel-side")
  std::string stage;  // the stage key
  int cell;           // its cell on the stage select; -1 for a fortress stage
  int fortress;       // the fortress stage's number (1-4), 0 for a themed stage
  RouteKeysFn keys;
  // The sections the route passes, in the order it enters them.
  std::vector<int> sections;
  // The set pieces it meets: an object of the class (an enemy, enemy attack, effect or hero
  // attack, or the section's big background object) seen in the section.
  std::vector<std::pair<int, std::string>> meets;
  int passLimit;  // from the stage's entry to the scene after it
};

// Every route: first the main way of each stage in the whole game's order (the eight themed
// stages, then the four fortress stages), then the side ways.
const std::vector<StageRoute>& StageRoutes();
const StageRoute& RouteNamed(const std::string& name);
// The main routes in the whole game's order, themed stages first.
std::vector<const StageRoute*> MainRoutes();

// Small steps shared by the routes.
// Holds Left or Right towards world X `x` (the hero's X, his cell's left edge) unless he is
// within `slack` px of it; answers whether he is there.
bool WalkToward(const RouteTick& t, RouteKeys& k, double x, double slack = 2);
// Faces the hero towards world X `x` (a short tap while he stands).
void FaceToward(const RouteTick& t, RouteKeys& k, double x);
// The buster: Attack tapped every 8 passes.
void Fire(const RouteTick& t, RouteKeys& k);
// Jump held on the first 20 of every 40 passes of the stage.
void JumpNowAndThen(const RouteTick& t, RouteKeys& k);
// The usual way on: Right held, a jump every 40 passes and the buster every 8.
void RunRight(const RouteTick& t, RouteKeys& k);
// Jump kept held while the hero rises, for a jump's full height.
void HoldJumpWhileRising(const RouteTick& t, RouteKeys& k);
// Turned towards the room's boss (the game's current boss) while the hero has control.
void FaceBoss(const RouteTick& t, RouteKeys& k);
// Whether the hero stands or walks on a floor.
bool OnFloor(const TVoltaro& h);
// The first object of class T in the list, or null.
template <class T>
T* FirstOf(TTwinList& list) {
  for (T* o : list.OfType<T>()) return o;
  return nullptr;
}
// The class of the stage boss numbered `boss` (0-8, 4 none).
const char* BossClass(int boss);
// Whether an object of the named class (without the namespace) is in any of the lists or is
// the big background object.
bool Sees(const TGame& g, const std::string& cls);
// Whether such an object is in the view (its cell overlapping it).
bool SeesInView(const TGame& g, const std::string& cls);

}  // namespace vqx::test
