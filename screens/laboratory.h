// Scene 7, the laboratory, after the weapon get of the eighth boss: the hero beams in, the
// good scientist tells him in two dialogue pages that the rival stole the power-up design,
// the hero walks right and beams out, and after a dark pause the continue screen follows.
// Up held at the end of the pause fades in the saucer flight instead, which leads to the
// fortress map with the first fortress stage.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "screens/saucer_flight.h"

namespace vqx {

struct TLaboratoryScene {
  TLabStage Stage;
  int Phase = 0;     // 0 dialogue, 1 departure, 2 and 3 the saucer flight
  int Counter = 0;
  int Mode = 1;      // the scientist's cell 0-3; 2 and 3 take turns while he talks
  int Mouth = 0;     // ticks of the current talking cell
  int Page = -1;     // the running dialogue page, -1 none
  int Elapsed = 0;   // the page's typewriter count
  int Wait = 0;      // ticks the complete page has stood
  uint8_t RoomShown = 1;   // the room picture and the scientist, until the dark pause
  uint8_t TuneStopped = 0;
  TSaucerFlight Flight;
};

// The running scene, or null while scene 7 is not entered.
const TLaboratoryScene* LaboratoryScene();

// The two dialogue pages of three lines.
inline constexpr std::array<std::array<std::u16string_view, 3>, 2> kLabPages = {{
    {u"おお……ホ゛ルタロ………", u"クレシュとなのる　ロホ゛ットか゛", u"おそってきて………"},
    {u"おまえと　タ゛コの", u"ハ゜ワーアッフ゜せっけいす゛を、", u"うは゛って　いったのし゛ゃ………！！"},
}};

// Ticks of phase 0 and where the scientist stands.
inline constexpr int kLabArriveTick = 30, kLabFaceTick = 80, kLabTalkTick = 110;
inline constexpr int kScientistX = 64, kScientistY = 128;
// Counters of phase 1.
inline constexpr int kLabWalkTick = 29, kLabLeaveTick = 30, kLabDarkTick = 31, kLabChoiceTick = 90;
// The hero beams out once he is right of this X.
inline constexpr int kLabExitX = 192;

}  // namespace vqx
