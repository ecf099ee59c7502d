// The pause menu of stage play: Q opens it while the hero is under control, and while
// TStageSceneState::MenuClosed is 0 the menu's own tick (RunPauseMenu) takes the place of
// everything after the refill step. It chooses a weapon, uses the energy tanks and, with the
// exit unit in a themed stage whose boss is already defeated, leaves the stage for the
// continue screen. Its state is the stage scene's (stage/stage_scene.h), set back at every
// entry of the scene.
//
// The screen: weapon slot i (0-14) stands for weapon p = i + 1, drawn in column p mod 2 and
// row p div 2 of the weapon grid (the buster is p = 0, top left); below the grid the bottom
// row holds the exit (cursor 15) right of the three tanks (16, 17, 18).
//
// The cursor moves by the rules of MenuCursorRight ... MenuCursorUp: an odd cursor (-1, 1,
// 3, ...) stands in the left column and an even one in the right column; Right on the right
// column acts as Left and Left on the left column as Right, so both wrap round the row. A
// move that lands plays "select" on channel 7; a few moves play it even where the cursor
// stays put, and a few that find nothing stay silent.
#pragma once

#include <array>
#include <cstdint>

namespace vqx {

class TGame;

// The slot flags: slot i offered for weapon i + 1 (15 used of 16).
using TMenuSlots = std::array<uint8_t, 16>;

// Cursor positions besides the weapon slots 0-14.
inline constexpr int kMenuBuster = -1;
inline constexpr int kMenuExit = 15;
inline constexpr int kMenuEnergyTank = 16;
inline constexpr int kMenuWeaponTank = 17;
inline constexpr int kMenuSuperTank = 18;

// Which slots the menu offers: 0-7 by the bosses 1, 3, 5, 6, 2, 8, 7 and 0 defeated; 8 (the
// dog coil) always; 9 the dog jet (item 5); 10 the power adaptor (all four plates, items
// 0-3); 11 the support bird (item 9); 12 the shield (item 4); 13 and 14 never.
TMenuSlots BuildMenuSlots(const TGame& game);

// A cursor move: where the cursor goes and whether "select" plays.
struct TMenuMove {
  int Cursor = kMenuBuster;
  bool Select = false;
  bool operator==(const TMenuMove&) const = default;
};
// Right and Left in the bottom row pass 16 - 17 - 18, and from 18 on to the exit only with
// the exit unit owned (exitOwned); Left from the exit goes to the super tank.
TMenuMove MenuCursorRight(const TMenuSlots& slots, int cursor, bool exitOwned);
TMenuMove MenuCursorLeft(const TMenuSlots& slots, int cursor);
// Down and Up pass between the grid and the bottom row: Down from the bottom row goes to the
// buster, Up from the buster's row to the energy tank.
TMenuMove MenuCursorDown(const TMenuSlots& slots, int cursor);
TMenuMove MenuCursorUp(const TMenuSlots& slots, int cursor);

// Q in stage play: the slots and the cursor on the hero's weapon, the stage fades out,
// channels 0 and 1 are muted, "menu" plays.
void OpenPauseMenu(TGame& game);
// One tick of the open menu: its fades, the tank refills, the keys, the picture.
void RunPauseMenu(TGame& game);
// The weapon under the cursor becomes the hero's (a change also clears his attacks, his
// charge and pose, undocks the adaptor, sends every dog jet away and drops the shield's
// guard box); "start" plays and the menu fades out.
void CloseMenuWithWeapon(TGame& game);
// The menu's picture over the whole frame.
void DrawPauseMenu(TGame& game);

}  // namespace vqx
