// Where the map drawing finds the hero (the spotlight's light point).
#include "engine/game.h"
#include "stage/hero.h"

namespace vqx {

bool TGame::HeroPosition(int& x, int& y) const {
  const TVoltaro* hero = FVoltaro;
  x = hero ? hero->FX : 0;
  y = hero ? hero->FY : 0;
  return hero != nullptr;
}

}  // namespace vqx
