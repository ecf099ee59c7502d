// What the checks over every stage share (tests/test_stage_checks.cpp, tests/test_boss_rooms.cpp):
// the stages of play, and one exit of a section taken through the real tick with the hero
// placed where a player meets it. The judgements of where he may stand and the steps of play
// they are built on are tests/layout_checks.h's.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game.h"
#include "stage/hero.h"
#include "tests/layout_checks.h"
#include "tests/stage_play.h"

namespace vqx::test {

// Every stage key of the scene data but the weapon-get and laboratory maps, in the scene
// data's order.
const std::vector<std::string>& PlayStages();
// The sections of stage `key` (the scene data's blocks but the stage-wide last one).
int SectionCountOf(TGame& g, const std::string& key);
// The same, read from a game of its own.
int SectionCountOf(const std::string& key);

// A boss or a mid-boss, active or not.
bool IsFightClass(const TRealObj& o);
// An active boss or mid-boss (with health left, when `alive`): what a room's fight is.
bool IsFight(const TRealObj& o, bool alive = false);
// He rides the rising liquid's surface (he lags behind it by its last steps).
bool RidesLiquid(const TGame& g, const TVoltaro& h);
// A free slot of a section's exits, where their list ends. A slot that an object of the room
// shuts as it comes (its kind 0, its place and target kept) is not free: its exit is met once
// the room's fight is over.
bool FreeSlot(const TSceneTrigger& t);
// The exits that section `section` of stage `key` loads with, by their slot, entered at the
// shipped settings; none for a section whose script passes the hero on at once (the scrap
// yard's shafts: the exits of where he is taken are those he meets).
std::vector<std::pair<int, TSceneTrigger>> ExitsOf(const std::string& key, int section);
// "kablo 5 exit 0 (right to 6)".
std::string ExitName(const std::string& key, int section, int index, const TSceneTrigger& t);

// How the hero meets an exit: where he is put, in what state, and the keys he then holds
// until the exit takes him.
struct ExitApproach {
  int x = 0, y = 0;
  uint8_t state = hsStand;
  std::vector<int> keys;
  std::string how;  // for messages
  bool ladder = false;  // he takes it along a ladder (up it, or down from its top), the keys climbing
};
// A ride on the way to an exit (a lift that carries him to it): boarded from (x, y) with
// `keys` held until `aboard` holds, then ridden with no key, every enemy of the classes in
// `defeat` that comes at him on the way defeated as a player's shots defeat it, until `over`
// holds.
struct ExitRide {
  int x = 0, y = 0;
  std::vector<int> keys;
  std::function<bool(TGame&)> aboard, over;
  std::vector<std::string> defeat;
  std::string how;  // for messages
};

// The way to an exit where the map alone does not give it: places he stands on first (the
// room's controllers set their limits there), then a ride.
struct ExitWay {
  std::vector<std::pair<int, int>> via;
  std::optional<ExitRide> ride = std::nullopt;
};

// One pass of an exit's trip: the view as drawn and the hero after the pass.
struct TripPass {
  int camX = 0, camY = 0;
  int heroX = 0, heroY = 0, hp = 0;
  int section = 0;
  uint8_t state = 0;
};
enum class TripPhase { Approach, Transition, Arrived };

// What one trip to an exit (or a warp) was.
struct ExitTrip {
  TSceneTrigger trigger;    // as loaded with the section (then any exit that carries him on)
  std::string approachHow;  // where he was put
  int firedAt = -1;         // the first pass of the transition
  int arrivedAt = -1;       // the pass that loaded the section he came to (-1 while on the way)
  bool ladder = false;      // the approach climbs a ladder: he may arrive on it
  std::vector<int> keys;    // the approach's keys
};
using TripWatch = std::function<void(TripPhase, int pass, const TripPass&)>;

// Takes exit `index` of `section` of stage `key`: the stage entered at that section (its
// fight, if it holds one, ended first: a player meets a fight room's exits after it), the
// hero put at the approach (the place the map gives near the trigger, after the places
// on his way where the room's controllers open the limits to it, and after the way's ride
// with the limits it leaves) with the view where a player
// who walked there has it, and the approach's keys held until the section changes; then no
// key for `after` passes once he stands (a fall, and exits that carry him on into further
// sections, add theirs). Until the section changes the hero is kept from harm (a tick of
// invulnerability refreshed before every pass), so that the source section's objects do not
// stop him on his way. `watch` is called after every pass from the approach on. Answers an
// empty string, or why the exit could not be taken.
std::string TakeExit(StagePlay& p, const std::string& key, int section, int index, const ExitWay* way, int after,
                     ExitTrip& trip, const TripWatch& watch);
// The warp of a fight's end (a mid-boss whose end switches the section): the section entered,
// its fight ended as in TakeExit up to the warp's request, the warp's tick, then no key
// as after an exit. The trip's transition is the fight's end.
std::string TakeWarp(StagePlay& p, const std::string& key, int section, int after, ExitTrip& trip,
                     const TripWatch& watch);

}  // namespace vqx::test
