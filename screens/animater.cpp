// Scene sprites.
#include "screens/animater.h"

namespace vqx {

TAnimater::TAnimater(TGame* game, double x, double y, uint8_t dir) : TEFObj(game, x, y, dir) {}

void TAnimater::CenterX() { SetX((256 - FWidth) / 2); }

TAutoAnimater::TAutoAnimater(TGame* game, double x, double y, uint8_t dir) : TEFObj(game, x, y, dir) {}

}  // namespace vqx
