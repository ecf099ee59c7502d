// Where the map drawing finds the hero (the spotlight's light point).
#include "engine/game.h"

namespace vqx {

// The hero's class is only declared so far, so no hero can be registered in FVoltaro and the
// answer is always "no hero". The hero's own unit takes this function over once TVoltaro is
// defined: x, y := FVoltaro's FX, FY, true while FVoltaro is set.
bool TGame::HeroPosition(int& x, int& y) const {
  x = 0;
  y = 0;
  return false;
}

}  // namespace vqx
