// SDL_mixer sound-effect and music devices.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace vqx::plat {

// Opens the shared mixer device once (no-op when it is open or cannot be opened).
void openSdlAudio();
void shutdownSdlAudio();
std::unique_ptr<SoundDevice> makeSdlSound();
std::unique_ptr<MusicDevice> makeSdlMusic();

}  // namespace vqx::plat
