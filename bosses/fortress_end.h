// The end that the fortress bosses share: after their own blasts and flash, the hero walks to
// the middle of the view and teleports out, and the fortress map then shows the next stage.
#pragma once

#include <cstdint>

namespace vqx {

class TBoss;

// What sets one machine's end apart: the counter at each step, the pace of its first blasts and
// the area they fall in.
struct TFortressMachineEnd {
  int blasts;   // the first blast
  int rapid;    // from here a blast every 5 ticks, up to the flash
  int flash;    // the flash: the machine is no longer drawn and the shaking ends
  int victory;  // the victory tune
  int walk;     // the walk out (FortressBossWalkOut) from here on
  // The first blasts come closer together as the counter nears this: the next one is
  // 20 - Trunc(counter / pace * 15) ticks after the last.
  double pace;
  int spreadX, spreadY;  // a blast falls up to this far right of and below (FX + 16, FY + 16)
  int nextStage;         // FFortressStage after the teleport
};

// The end of a fortress machine, called every tick from its defeat on (its counter at 0 and
// nextBlast at end.blasts then), after whatever the machine does by itself each tick: the blasts
// ("explosion" on the effect channel), the flash that sets `hidden`, the victory tune, the
// counter run up to end.walk, and from there FortressBossWalkOut.
void FortressMachineEnd(TBoss& boss, const TFortressMachineEnd& end, int& nextBlast, uint8_t& hidden);

// The walk and the teleport on the boss's counter, called every tick from counter `walkAt` on:
// at walkAt the hero is stopped (his control off, his weapons and every sound stopped, once)
// and, as soon as he stands, walks or slides, turned to the view's middle and set walking by
// script: the counter moves to walkAt + 1. There he walks until he is within 3 px of the
// middle; then he teleports out ("teleportout" on channel 1), his script invincibility ends,
// FFortressStage becomes nextStage and the counter moves on once more (the end is done).
void FortressBossWalkOut(TBoss& boss, int walkAt, int nextStage);

}  // namespace vqx
