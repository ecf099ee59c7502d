// The main window: settings, start-up, the paced frame loop and shutdown.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/config.h"
#include "engine/game.h"
#include "engine/ini.h"
#include "platform/platform.h"

namespace vqx {

inline constexpr double kPaceSleepBelow = 0.01566666667;
inline constexpr double kFrameSeconds = 0.01666666667;

class TMainWindow {
 public:
  // The parts are what the composing top hands down to the game it creates.
  TMainWindow(plat::Platform& platform, const TGameParts& parts) : FPlatform(platform), FParts(parts) {}
  ~TMainWindow();

  void FormCreate();
  void FormDestroy();
  // One paced pass: waits out the 1/60 s schedule, then runs Pass.
  void OnIdle();
  // The pass proper (steps after the pacing): speed keys, skipped ticks or the tick, the
  // picture copy with the shake, the schedule, the pass count and the screenshot.
  void Pass();
  // A pass without the pacing, at the clock's current time (the test driver's pass).
  void UnpacedPass() {
    PaceNow = FPlatform.clock.seconds();
    Pass();
  }
  // One game tick; false when the speed divider leaves this pass out.
  bool MainRoutine();

  TGame* game() { return Game.get(); }
  const TConfig& config() const { return Config; }

  plat::Platform& FPlatform;
  const TGameParts& FParts;
  std::optional<uint32_t> SeedOverride;  // the test driver's fixed seed
  TIniFile Settings;
  TConfig Config;
  std::unique_ptr<TGame> Game;
  uint8_t WindowScale = 1;
  TBitmapInfo FrameBitmapInfo{};
  uint32_t SpeedDivider = 1;
  uint32_t IdleFrameCount = 0;
  double PaceNow = 0, PaceLast = 0;
};

}  // namespace vqx
