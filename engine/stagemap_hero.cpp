// Where the map drawing finds the hero (the spotlight's light point): the stage layer
// answers through the parts the composing top handed down.
#include "engine/game.h"

namespace vqx {

bool TGame::HeroPosition(int& x, int& y) const {
  x = y = 0;
  return FParts.HeroPosition && FParts.HeroPosition(*this, x, y);
}

}  // namespace vqx
