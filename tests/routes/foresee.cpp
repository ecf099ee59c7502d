/*
 * Works out a shot's vertical span from the hero's current height and pose.
 */
#include "tests/routes/foresee.h"

#include <algorithm>

#include "stage/hero.h"

namespace vqx::test {

void ShotLine(const TVoltaro& h, int weapon, int& top, int& bottom) {
  const int origin = h.FY + (h.FState == hsAir ? -4 : 3);
  struct Line {
    int top, bottom;
  };
  static constexpr Line kLines[] = {{5, 26}, {9, 21}, {6, 24}, {5, 26}, {5, 26}, {5, 26}, {0, 16}, {5, 26}, {5, 26}};
  // Clamped to stay inside the table: in the air at FY 100, weapon 12 reads row 8 and spans 101 to
  // 122.
  const Line& l = kLines[std::clamp(weapon, 0, 8)];
  top = origin + l.top;
  bottom = origin + l.bottom;
}

}  // namespace vqx::test
