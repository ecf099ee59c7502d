// Scene 2, stage play: the scene's own state, the tick's pieces that the section code and the
// stage units share, and the makers through which section scripts reach classes of higher
// layers.
//
// Sources:
//   stage_scene.cpp  EnterStageScene (with the stage table's lookup), RunStageScene (the tick
//                    in its fixed order), LeaveStageScene, the refill step, the still frame
//   pause_menu.cpp   the pause menu: its slots, cursor, tanks, weapon choice, exit, picture
//   sections.cpp     TGame::LoadScene, ChangeScene with the unit's section script, the exits
//                    and their scroll and door transitions, MoveAttachedWeapons
//   stage_table.cpp  the stage table: each stage's constant facts and the maker of its unit
//   scripts/*.cpp    each stage's unit: section scripts, frame hooks, restart fix-ups,
//                    transition hooks, its map passes and its own fields
//   factory.cpp      TGame::SpawnObject and the makers of the big background objects
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/game.h"
#include "stage/hero.h"

namespace vqx {

class CBitmap8;
class TRealObj;

// The scene routines of scene 2.
void EnterStageScene(TGame& game);
void RunStageScene(TGame& game);
void LeaveStageScene(TGame& game);

// The scene's own state: it lives as long as the program and is set back on every entry.
struct TStageSceneState {
  uint8_t MenuClosed = 1;                    // 0 while the pause menu is open
  const CBitmap8* MenuBitmap = nullptr;      // "menu" while the menu shows, and until its fade-out ends
  const CBitmap8* MenuItemBitmap = nullptr;  // "menuitem"
  const CBitmap8* HeroSheet = nullptr;       // "voltaro", for the menu's preview
  const CBitmap8* ItemBitmap = nullptr;      // "item"
  std::array<uint8_t, 16> MenuSlots{};       // weapon slots offered by the menu
  int MenuCursor = -1;                       // -1 the buster, 0-14 a slot, 15 the exit, 16-18 the tanks
  int MenuSavedCursor = -1;                  // the cursor on the hero's weapon when the menu opened
  uint8_t MenuRefillHP = 0, MenuRefillWeapons = 0, MenuExit = 0;
  // A copy of the frame buffer, shown while the world is frozen. One buffer for the
  // program's whole run: nothing is allocated on entry.
  std::array<uint8_t, kFrameBufferSize> StillFrame{};
  // The hero of the scene; FVoltaro refers to him while he exists.
  std::unique_ptr<TVoltaro> Hero;
};
TStageSceneState& StageScene();

// The section exits of the tick: tests the six triggers and runs one step of the transition
// of the one that fires. True when that step drew its own frame and the tick ends there.
bool RunSectionExits(TGame& game);
// Whether trigger t fires for the hero where he stands.
bool TriggerFires(const TGame& game, const TVoltaro& hero, const TSceneTrigger& t);
// Run on every tick of a transition (besides the unit's TransitionHooks): the hero's weapons
// that travel with him.
void MoveAttachedWeapons(TGame& game);

// Ticks of the door passage: the door opens on counters 0, 8, 16 and 24, the hero walks
// through on 25 to 88, the door behind him closes on 89, 97, 105 and 113, and the counter
// 114 switches the section.
inline constexpr int kDoorWalkFrom = 25, kDoorCloseFrom = 89, kDoorSwitchAt = 114;

// The big background objects that section scripts make: the lion-truck road of the velox
// stage (TSisiScroll) and the tyrant lizard of the rendo stage (TKingBack at x, y, facing
// dir), each by the maker of its class that the composing top handed down (stage/factory.h);
// null when no group exports one.
std::unique_ptr<TRealObj> MakeSisiScroll(TGame& game);
std::unique_ptr<TRealObj> MakeKingBack(TGame& game, int x, int y, uint8_t dir);

}  // namespace vqx
