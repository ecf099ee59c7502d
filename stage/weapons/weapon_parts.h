// What the hero's weapons and support robots share: their sounds, the place at the buster
// where a shot is held before it leaves, drawing a cell of the object's sheet elsewhere than
// at its position, and the heading turn of the homing robots.
#pragma once

#include <cstdint>
#include <string_view>

namespace vqx {

class TGame;
class TRealObj;
class TVoltaro;

// Channel 0 is playing the effect key (the one it started last).
bool ChannelZeroPlays(TGame& game, std::string_view key);
// The key once, forced, on channel 0 (the hero's weapons' channel).
void PlayOnChannelZero(TGame& game, std::string_view key);

// Where a shot held at the buster sits: the hero's X plus `right` facing right or minus
// `left` facing left; his Y plus `air` in the air, `ladder` on a ladder, `other` otherwise.
struct THoldPlace {
  int Right, Left, Air, Ladder, Other;
};
void HoldAtBuster(TRealObj& shot, const TVoltaro& hero, const THoldPlace& place);

// Draws cell `cell` of obj's sheet (obj's cell size, mirrored by its facing, colour 255
// transparent) with its top-left corner at stage pixel (x, y), the source moved down by
// rowShift pixels (a colour row of the same frame).
void DrawCellAt(const TRealObj& obj, int cell, int x, int y, int rowShift = 0);

// The heading turn of the fist and the bird: heading h (-1 none) toward the table angle a
// (-1 none) by at most 10 degrees, the shorter way round; the result in 0-359, or -1 while
// neither is known.
int TurnHeading(int h, int a);
// The turn above, then a step of speed along the new heading, facing right for headings
// 0-90 and 270-359 and left otherwise. Answers the new heading.
int TurnAndMove(TRealObj& obj, int heading, int angle, double speed);

}  // namespace vqx
