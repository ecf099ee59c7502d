// voltaro: the game.
#include "engine/mainwindow.h"
#include "platform/sdl_platform.h"

int main(int, char**) {
  auto host = vqx::plat::makeSdlPlatform();
  {
    vqx::TMainWindow window(host->platform());
    window.FormCreate();
    while (host->platform().video.pumpEvents()) window.OnIdle();
    window.FormDestroy();
  }
  host.reset();
  return 0;
}
