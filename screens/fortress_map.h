// Scene 6, the fortress map: before every fortress stage the villain's castle under
// lightning, then a map on which a dotted path grows from the last fortress stage to the next
// one, whose marker blinks; then the fortress stage that FFortressStage names. Entering the
// map empties the rematch set.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/stage_unit.h"

namespace vqx {

class CBitmap8;
class TGame;

struct TFortressMapScene {
  bool Entered = false;  // between the scene's enter and its leave
  int State = 0;    // 0 castle view, 1 path growing, 2 path complete
  int Counter = 0;
  int Target = 2;   // the marker of the next fortress stage: FFortressStage + 1 (2-5)
  int PenX = 0, PenY = 0;
  uint8_t Double = 0;  // the path is drawn as a double line
  const CBitmap8* Castle = nullptr;  // "morbek_castle1"
  const CBitmap8* Map = nullptr;     // "morbek_castle2"
  const CBitmap8* Mark = nullptr;    // "morbek_mark"
};

// The running scene's values, or null while scene 6 is not entered.
const TFortressMapScene* FortressMapScene();

struct TMapPoint {
  int X, Y;
};
// Markers 1-5 (top-left of their 16 x 16 cells): the start, stages 2-4, the castle.
inline constexpr std::array<TMapPoint, 5> kMapMarkers = {{{24, 168}, {72, 136}, {120, 72}, {168, 50}, {168, 152}}};
// Segment n (1-4) leads from marker n to marker n + 1: the pen's start and the letters.
struct TMapSegment {
  TMapPoint Start;
  std::string_view Path;
};
inline constexpr std::array<TMapSegment, 4> kMapSegments = {{
    {{36, 174}, "rrrrrrBuuuuuuuArrr"},
    {{84, 142}, "rrrrBuuuuuuuuArBuuuuuuArrr"},
    {{126, 72}, "uuArBuArrEuArrDdFrrr"},
    {{174, 62}, "ddddddddddddddddddddddd"},
}};

// The stages of fortress stages 1-4, which the map leads into.
inline constexpr std::array<std::string_view, 4> kFortressStageKeys = {kStageMorbek1, kStageMorbek2, kStageMorbek3,
                                                                        kStageMorbek4};

// Scene ticks of the castle view.
inline constexpr int kCastleTuneTick = 30, kLightning1Tick = 630, kLightning2Tick = 690, kCastleEndTick = 750;

}  // namespace vqx
