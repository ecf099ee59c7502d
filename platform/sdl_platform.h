// The SDL2 platform the game runs on.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace vqx::plat {

class SdlPlatformHost {
 public:
  virtual ~SdlPlatformHost() = default;
  virtual Platform& platform() = 0;
  // Opens the audio device when sound effects or music are on (called before the game
  // object is created).
  virtual void initAudio() = 0;
};

// Initialises SDL's video and event subsystems and makes the platform current.
std::unique_ptr<SdlPlatformHost> makeSdlPlatform();

}  // namespace vqx::plat
