// Drawing primitives into the frame buffer.
#include "engine/game.h"

namespace vqx {

void TGame::DrawBitmap(const CBitmap8* bitmap, int x, int y, int srcX, int srcY, int w, int h, uint8_t hflip,
                       uint8_t mode, uint8_t vflip) {
  (void)bitmap, (void)x, (void)y, (void)srcX, (void)srcY, (void)w, (void)h, (void)hflip, (void)mode, (void)vflip;
}

}  // namespace vqx
