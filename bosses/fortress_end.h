// The end that the fortress bosses share: after their own blasts and flash, the hero walks to
// the middle of the view and teleports out, and the fortress map then shows the next stage.
#pragma once

namespace vqx {

class TBoss;

// The walk and the teleport on the boss's counter, called every tick from counter `walkAt` on:
// at walkAt the hero is stopped (his control off, his weapons and every sound stopped, once)
// and, as soon as he stands, walks or slides, turned to the view's middle and set walking by
// script: the counter moves to walkAt + 1. There he walks until he is within 3 px of the
// middle; then he teleports out ("teleportout" on channel 1), his script invincibility ends,
// FFortressStage becomes nextStage and the counter moves on once more (the end is done).
void FortressBossWalkOut(TBoss& boss, int walkAt, int nextStage);

}  // namespace vqx
