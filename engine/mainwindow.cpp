#include "engine/mainwindow.h"

#include <cmath>

#include "engine/random.h"
#include "engine/screenshot.h"

namespace vqx {

TMainWindow::~TMainWindow() = default;

void TMainWindow::FormCreate() {
  // 1-2. Caption while loading; config.ini from the program folder; the window size.
  std::vector<uint8_t> ini;
  std::string msg;
  if (FPlatform.files.exists(FPlatform.files.exeDir() + "config.ini"))
    FPlatform.files.readAll(FPlatform.files.exeDir() + "config.ini", ini, msg);
  Settings = TIniFile(ini);
  // 3. Every other value, with its corrections.
  Config = ReadConfig(Settings);
  WindowScale = Config.windowScale;
  FPlatform.video.open(kViewWidth * WindowScale, kViewHeight * WindowScale, "Now Loading...");
  SpeedDivider = Config.speedDivider;
  // 4. Random seed, pacing clock.
  RandSeed(SeedOverride ? *SeedOverride
                        : static_cast<uint32_t>(std::fmod(FPlatform.clock.seconds() * 1e6, 4294967296.0)));
  PaceNow = 0;
  PaceLast = 0;
  // 5. The game object: loads everything, resets progress, requests the start scene.
  Game = std::make_unique<TGame>(FPlatform, FParts, WindowScale, FPlatform.files.exeDir(), FrameBitmapInfo,
                                 Config.startScene, Config.bgm, Config.se, Config.attackKey, Config.jumpKey);
  TGame& g = *Game;
  // 6. Stage key and the configured damage.
  g.FStageKey = kStageMorbek4;
  g.FStartScene = 0;
  g.FHeroDamage = Config.heroDamage;
  g.FEnemyDamage = Config.enemyDamage;
  g.FShortcut = Config.shortcut ? 1 : 0;
  // 7. Configured bosses and items.
  g.FBossSet.reset();
  g.FItemSet.reset();
  for (int i = 0; i < 8; ++i)
    if (Config.bosses[i]) g.FBossSet.set(static_cast<size_t>(kConfigBossBits[i]));
  for (int i = 0; i < 10; ++i)
    if (Config.items[i]) g.FItemSet.set(static_cast<size_t>(i));
  // 8. Meetings with the elder brother; owning the shield means both took place.
  if (Config.nimboScarlo) g.FScarloMet1 = 1;
  if (Config.veloxScarlo) {
    g.FScarloMet1 = 1;
    g.FScarloMet2 = 1;
  }
  if (g.FItemSet.test(4)) {
    g.FScarloMet1 = 1;
    g.FScarloMet2 = 1;
  }
  // 9. Full energy tanks.
  if (Config.fullCan) {
    g.FEnergyTanks = 4;
    g.FWeaponTanks = 4;
    g.FSuperTanks = 1;
  }
  // 10. Lives, Shift skip.
  g.FLives = Config.startLife;
  g.FShiftSkip = Config.shiftSkip ? 1 : 0;
  // 11. Running.
  FPlatform.video.setCaption("Voltaro-QX");
  IdleFrameCount = 0;
}

void TMainWindow::FormDestroy() {
  if (!Game) return;
  if (Game->FScene < kNoScene) {
    Game->LogEvent("scene leave\t" + std::to_string(Game->FScene));
    Game->SceneRoutines(Game->FScene).leave(*Game);
  }
  Game.reset();
}

void TMainWindow::OnIdle() {
  PaceNow = FPlatform.clock.seconds();
  const double d = PaceNow - PaceLast;
  const bool bypass = Game && Game->FShiftSkip != 0 && FPlatform.input.isKeyDown(VK_SHIFT);
  if (!bypass) {
    if (d < kPaceSleepBelow) {
      FPlatform.clock.sleepMs(static_cast<uint32_t>((16 - static_cast<int64_t>(std::trunc(d * 1000))) & 255));
      return;
    }
    if (d < kFrameSeconds) {
      FPlatform.clock.sleepMs(0);
      return;
    }
  }
  Pass();
}

void TMainWindow::Pass() {
  TGame& g = *Game;
  // 3. Speed keys, read directly.
  static const int kSpeedKeys[4] = {VK_F1, VK_F2, VK_F3, VK_F4};
  for (int i = 0; i < 4; ++i)
    if (FPlatform.input.isKeyDown(kSpeedKeys[i])) {
      SpeedDivider = static_cast<uint32_t>(i + 1);
      break;
    }
  // 4. A skipped tick, or the tick when the window is active.
  bool ranTick = false;
  if (g.FSkipTicks > 0)
    --g.FSkipTicks;
  else if (FPlatform.video.isActive())
    ranTick = MainRoutine();
  // 5. The picture, shifted while a shake runs.
  const int w = kViewWidth * g.FScale, h = kViewHeight * g.FScale;
  if (g.FShakeCount == 0) {
    FPlatform.video.present(g.FRGBBuffer.data(), w, h, 0, 0);
  } else {
    const int phase = g.FShakeCount % 4;
    const int offset = (phase == 2 || phase == 3) ? -g.FShakeAmp : g.FShakeAmp;
    --g.FShakeCount;
    if (g.FShakeDir == 0)
      FPlatform.video.present(g.FRGBBuffer.data(), w, h, 0, offset * g.FScale);
    else
      FPlatform.video.present(g.FRGBBuffer.data(), w, h, offset * g.FScale, 0);
  }
  // 6. The schedule, dropped after a stall or a clock jump.
  PaceLast += kFrameSeconds;
  if (PaceNow - PaceLast > kFrameSeconds || PaceNow - PaceLast < 0) PaceLast = PaceNow;
  // 7.
  ++IdleFrameCount;
  // 8. One screenshot per press, on a pass whose tick polled the keys.
  if (ranTick && g.FKeys[kSlotPrintScreen] == kKeyWentDown) TakeScreenshot(g);
}

bool TMainWindow::MainRoutine() {
  TGame& g = *Game;
  if (SpeedDivider != 1 && IdleFrameCount % SpeedDivider != 0) return false;
  ++g.FTick;
  g.PollKeys();
  g.RunScene();
  if (FPlatform.input.isKeyDown(VK_RESET)) g.ResetToTitle();
  g.UpdatePicture();
  return true;
}

}  // namespace vqx
