#include "engine/screenshot.h"

#include "engine/game.h"

namespace vqx {

void TakeScreenshot(TGame& game) { (void)game; }
bool WriteFramePicture(TGame& game, const std::string& path) {
  (void)game;
  (void)path;
  return false;
}
bool WriteWindowPicture(const uint8_t* bgrBottomUp, int w, int h, const std::string& path) {
  (void)bgrBottomUp;
  (void)w;
  (void)h;
  (void)path;
  return false;
}

}  // namespace vqx
