// TScarloMeeting: the steps the elder brother's two meetings with the hero (TNimboScarlo in
// the weather stage, TVeloxScarlo in the car stage) take alike.
//
// He waits just above the screen row of his landing point while the hero is walked to the
// meeting point; then the tune stops, his whistle sounds and he beams down. After the talk he
// beams up out of view, the meeting is recorded and the stage tune and the hero's control
// come back. Each meeting keeps its own walk, talk and dialogue window.
#pragma once

#include <cstdint>
#include <string_view>

#include "stage/enemy.h"

namespace vqx {

class TScarloMeeting : public TEnemy {
 public:
  static constexpr int kTicksPerChar = 5;
  static constexpr int kPageWait = 180;

  // Active from creation or never.
  void CheckSpawn() override {}
  void CheckDespawn() override {}

 protected:
  // The record "scarlo".
  TScarloMeeting(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);

  // Puts him just above the screen row of `landY`, no homing target; unless the meeting is
  // `due` he stays inactive for good. Returns `due`.
  bool HoldAbove(int landY, bool due);
  // One step of the walk to the meeting point: a standing or sliding hero starts walking, a
  // walking one takes his step; false for a hero in any other state.
  static bool WalkHeroOn(TVoltaro& hero);
  // One tick of the wait once the hero is in place: the tune stops and the whistle sounds at
  // count 30; true at 240, when the beam comes down.
  bool WaitForBeam();
  // One tick of the beam down, 8 px a tick onto `landY`; on arrival the counter starts again,
  // animation entry `landEntry` and "teleportin": true.
  bool BeamDown(int landY, int landEntry);
  // The talk is over: "teleportout", animation entry `leaveEntry`, the counter from 0.
  void StartLeaving(int leaveEntry);
  // One tick of the leave: nothing until the animation shows the beam (`beamEntry`), then up
  // 8 px a tick until out of view, and 60 ticks more. Then true: inactive, the meeting
  // recorded in `met`, the stage tune `tune` looping again and the hero's control back.
  bool BeamUp(int beamEntry, uint8_t& met, std::string_view tune);
};

}  // namespace vqx
