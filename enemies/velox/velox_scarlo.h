// The elder brother's second meeting, TVeloxScarlo: a story event of the car stage.
//
// Once the first meeting is recorded and the second is not, the hero's control is taken and
// he is walked right to X 2336 (a hero already past it only stops). The tune stops and the
// brother's whistle sounds; the brother beams down onto his spawn point and asks whether the
// hero collects the letter plates: with all four owned he says so and warns him (pages 0,
// 2, 3, 4), else he tells him to collect them (pages 0, 1). He beams away; the second
// meeting is recorded (FScarloMet2), the stage tune starts again and the hero's control and
// status display come back.
//
// The dialogue types one character per 5 counts, ten counts a tick while Attack is held; a
// complete page turns when Attack is released or after 180 ticks.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "enemies/common_meeting.h"

namespace vqx {

class TVeloxScarlo : public TScarloMeeting {
 public:
  // Animation entries (its constructor sets them; the record's are replaced).
  enum TEntry : int {
    eBeam = 0,  // held: the beam
    eLand = 1,  // 1-2 landing, 3 standing (held)
    eStand = 3,
    eLeave = 4,     // 4-5 leaving
    eBeamAway = 6,  // held: the beam
  };
  enum : uint8_t { vsWalkIn = 0, vsDescend = 1, vsTalk = 2, vsLeave = 3 };
  // The hero is walked right until his X is at least this.
  static constexpr int kMeetingX = 2336;
  static constexpr int kPages = 5;
  static constexpr int kTalkOver = 100;  // FPage after the last page
  static constexpr int kNoPage = -1;     // FPage before the talk

  TVeloxScarlo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  // The brother, then the dialogue window while a page shows.
  void Draw(uint8_t visible) override;

  // The lines of a page (none for a number that is not a page).
  static std::span<const std::u16string_view> PageLines(int page);
  // The characters of a page.
  static int PageChars(int page);

  uint8_t FPhase = vsWalkIn;
  int FTargetY = 0;
  int FPage = kNoPage;
  int FElapsed = 0;   // the typewriter's counts on the page
  int FPageWait = 0;  // ticks the complete page has waited

 private:
  void WalkIn();
  void Talk();
  void DrawDialogue();
};

}  // namespace vqx
