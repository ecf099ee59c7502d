// Scene 0, the opening and the title: a fixed timeline of pictures, palette-change fades,
// tunes and typed captions in phases 0-5, then the title with its two-entry menu (start or
// password) in phases 9 and 10. Attack or Q at full brightness skips to the title; the title
// left waiting for 900 ticks resets the game and plays the opening again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object.h"

namespace vqx {

class TAnimater;
class TGame;

// The scene's own state while it is entered.
struct TOpeningScene {
  TGame* Game = nullptr;
  int Phase = 0;  // 0-5 the opening, 9 to the title, 10 the title
  int T = 0;      // ticks of the phase
  std::u16string Caption;  // empty: none
  int CaptionX = -65536, CaptionY = -65536;
  int CaptionCounter = 0;  // characters shown: counter div 7
  int Choice = 0;          // 0 start, 1 password
  int ChosenScene = 0;
  int Idle = 0;            // waiting ticks of the title
  TRef<TAnimater> Presents, Picture, Small, Hero, Rival;
  TRef<TAnimater> Title, Cursor;
};

// The running scene's state, or null while scene 0 is not entered.
const TOpeningScene* OpeningScene();

// Caption no. 1 to 11 of the opening (empty for any other number).
std::u16string_view OpeningCaption(int no);

// A small blast over the town: a single explosion re-dressed as a 16 x 16 "op_mini" blast.
void SpawnOpeningBlast();

}  // namespace vqx
