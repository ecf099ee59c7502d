// A player's way of keeping clear of what a rival throws at the hero, for the routes of the
// fortress stages' rival fights: each pass the route foresees, from what it sees, where each
// danger (the rival's body, a shot) will be over the next passes, tries the hero's few
// choices (stand, walk left or right, each with a jump now, a little later or none) against
// them and takes the one that stays clear longest, the plainest among equals.
#pragma once

#include <functional>
#include <vector>

#include "tests/routes/foresee.h"
#include "tests/routes/route.h"

namespace vqx::test {

// A danger foreseen: its box on each coming pass (at[0] one pass ahead).
using DodgeTrack = std::vector<Box>;

// The room the hero moves in: the X he keeps to (the map and the view's limits hold him as
// they do), and the gravity he falls with (passes a step of his fall speed: 1, or 2 for half
// gravity).
struct DodgeRoom {
  double minX, maxX;
  int gravityTicks = 1;
};

// Where the hero would be on each coming pass of one of his choices.
struct DodgeStep {
  double x, y;
  bool air;
};
// The dangers that his choice itself brings about (a shot fired once he is level with its
// gun), added to `more` from the passes of the choice.
using DodgeReaction = std::function<void(const std::vector<DodgeStep>& hero, std::vector<DodgeTrack>& more)>;

// The choice for this pass.
struct DodgeChoice {
  int walk = 0;       // -1 left, 0 none, 1 right
  bool jump = false;  // press Jump now
  bool hop = false;   // a short hop: Jump let go soon (now, when he is already rising)
};

// The hero's choice over `horizon` passes; `prefer` (-1, 0, 1) is the way he would rather
// walk when more than one choice stays clear, `keepFrom` the X of a danger he would rather
// not end near; `react` adds the dangers that each choice itself brings about.
DodgeChoice ChooseDodge(const RouteTick& t, const DodgeRoom& room, const std::vector<DodgeTrack>& dangers, int horizon,
                        int prefer, double keepFrom, const DodgeReaction& react);
// Holds the keys of a choice: the walk (never out of the room's X), and Jump held while he
// rises.
void HoldDodge(const RouteTick& t, RouteKeys& k, const DodgeRoom& room, const DodgeChoice& c);

// The charged buster: Attack held to charge it, let go once it is full and its shot, from
// where the hero is and the way he faces, would meet the target's damage box.
void ChargeAt(const RouteTick& t, RouteKeys& k, const TRealObj& target);

// A shot's track: its touch box moved `speed` px a pass its way (FDir 0 right).
DodgeTrack ShotTrack(const TRealObj& shot, double speed, int horizon);
// The track of a shot not yet fired: its touch box `box` at (x, y) on pass `from` (from 0,
// the coming pass), then moved `step` px a pass.
DodgeTrack ShotTrackFrom(int from, double x, double y, const TRect& box, double step, int horizon);

// The fortress rival's shots (both his fights fire them alike): his plain buster flies 4 px
// a pass; his charged shot 5 in the first fortress stage, 4 in the second.
inline constexpr double kRivalBusterSpeed = 4;
// The track of the shot the rival fires on pass `pass` (from 0, the coming pass) with his
// cell at (x, y): aimed left when his X + 16 is at or right of the hero's X `heroX`, else
// right; the charged shot from 13 px left of his cell or 29 right, the plain one from 6 left
// or 23 right, 18 px below his top; there on the pass after `pass`, then moved `speed` px a
// pass.
DodgeTrack RivalShotTrack(int pass, double x, double y, double heroX, bool charged, double speed, int horizon);
// The tracks of the rival's shots in flight, added to `dangers`: his plain busters and his
// charged shots, these at `chargedSpeed`.
void AddRivalShotsInFlight(const TGame& g, double chargedSpeed, int horizon, std::vector<DodgeTrack>& dangers);

}  // namespace vqx::test
