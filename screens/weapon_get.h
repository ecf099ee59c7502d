// Scene 5, weapon get: after the first victory over a themed stage's boss. It records the
// boss as defeated, slides in the backdrop and the boss's pose, names the weapon and then
// demonstrates it with a hero of its own in the small "demo" stage, before it leads to the
// continue screen (scene 4) or, once all eight bosses are defeated, to the laboratory
// (scene 7).
//
// The steps: 0 the fade-in and the tune; 1 the backdrop slides in (256 to -2, 6 px a tick);
// 2 the pose slides in (-158 to 100) and the flash; 3 33 ticks later the caption; 4 the upper
// palette entries fade out; 5 the demonstration (weapons 1-8 each by a script of fire calls,
// until the script's last tick has passed and the weapon's attacks are gone); 6 a key or 180
// ticks, the fade-out and the next scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vqx {

class CBitmap8;
class TGame;
class TVoltaro;

// The screen's state while it runs.
struct TWeaponGetState {
  int Step = 0;
  int Counter = 0;
  const CBitmap8* Back = nullptr;  // "wpget_back"
  int BackX = 256;
  const CBitmap8* Pose = nullptr;  // "wpget_v", taken at step 2
  int PoseX = -158;
  int PoseSrcX = 632, PoseSrcY = 0;  // the plain pose until step 3
  uint8_t Caption = 0;
  std::u16string Name;
  uint8_t Demo = 0;
  int Weapon = 0;  // the weapon demonstrated, 0 none
  std::unique_ptr<TVoltaro> Hero;
  std::string SavedStageKey;
};
const TWeaponGetState& WeaponGetState();

// The weapon's name by boss number (full-width, "；" between its two lines), and its pose
// cell (column and row of 158 x 143 cells); "ＮＯ　ＷＥＡＰＯＮ" and cell (0, 0) for a boss
// that gives none.
const char16_t* WeaponGetName(int boss);
void WeaponGetPoseCell(int boss, int& column, int& row);
// The last tick of the demonstration's script: the step ends from it on, once the weapon's
// attacks are gone.
int WeaponGetScriptEnd(int weapon);

}  // namespace vqx
