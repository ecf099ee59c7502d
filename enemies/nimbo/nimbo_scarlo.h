// The elder brother's first meeting, TNimboScarlo: a story event of the nimbo stage.
//
// Once the hero stands, his control is taken; he is walked left to X 4640 (the meeting
// point of the nimbo map) and turns right. The tune stops and the brother's whistle sounds;
// the brother beams down onto his spawn point, gives his hint in two dialogue pages (the
// status display is off while they show) and beams away. Then the first meeting is recorded
// (FScarloMet1), the stage tune starts again and the hero's control comes back. With either
// meeting recorded already the object stays inactive for good.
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

// Animation entries of TNimboScarlo (its constructor sets them; the record's are replaced).
enum : int {
  seBeam = 0,      // held: the beam
  seAppear = 1,    // 1-2 materialising
  seStand = 3,     // held
  seVanish = 4,    // 4-5 dematerialising
  seBeamAway = 6,  // held
};
inline constexpr std::string_view kNimboScarloFrames = "0,1,2,3,2,1,0";
inline constexpr std::string_view kNimboScarloDurations = "0,3,3,0,3,3,0";

// The two pages of the hint.
inline constexpr std::array<std::u16string_view, 2> kNimboScarloPage1 = {u"ひさしふ゛りた゛な、ホ゛ルタロ。",
                                                                         u"いいことを　おしえてやろう。"};
inline constexpr std::array<std::u16string_view, 3> kNimboScarloPage2 = {
    u"とくしゅふ゛きは　てきにたいして", u"つかうた゛けし゛ゃなく、とくていのは゛しょて゛",
    u"つかうと　いろんなことか゛　おきるはす゛た゛。"};

class TNimboScarlo : public TScarloMeeting {
 public:
  enum : uint8_t { ssPositioning = 0, ssBeamingDown = 1, ssTalking = 2, ssLeaving = 3 };
  // The nimbo map's meeting point: the hero is walked left until his X is at most this.
  static constexpr int kMeetingX = 4640;

  TNimboScarlo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  // The brother, then the dialogue band while a page shows.
  void Draw(uint8_t visible) override;

  // The lines of page 1 or 2 (empty for any other number).
  static std::span<const std::u16string_view> PageLines(int page);
  // The characters of a page.
  static int PageChars(int page);

  uint8_t FState = ssPositioning;
  int FLandY = 0;
  int FPage = 0;       // 0 none, 1 or 2
  int FCharTicks = 0;  // the typewriter's counts
  int FPageWait = 0;   // ticks the complete page has waited

 private:
  void Position();
  void Talk();
  void DrawDialogue();
};

}  // namespace vqx
