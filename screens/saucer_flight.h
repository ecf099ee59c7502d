// The scientist's saucer flying to the villain's castle: scene 9 (from the stage select, when
// the fortress is chosen before the first fortress stage was reached) and the last two
// phases of the laboratory scene (when Up is held at its end). Both end in the fortress map
// with the first fortress stage. The flight reads no key.
//
// Both scenes stand on the same set-up: the four object lists, the "labo" stage with its
// section 0 for the hero's landing point, and a hero who is not registered as FVoltaro until
// the laboratory registers him.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/sound.h"

namespace vqx {

class CBitmap8;
class TGame;
class TVoltaro;

// The set-up shared by the laboratory scene and the saucer flight.
struct TLabStage {
  bool Entered = false;            // between EnterLabStage and LeaveLabStage
  std::unique_ptr<TVoltaro> Hero;  // the scene's hero; FVoltaro only while registered
  std::string SavedStageKey;       // FStageKey on entry
  TPoint Start{};                  // the start point of "labo" section 0
  const CBitmap8* Room = nullptr;       // "labo"
  const CBitmap8* Scientist = nullptr;  // "pelliq", 32 x 32 cells
  const CBitmap8* Saucer = nullptr;     // "morbek_ufo", 64 x 48 cells, four a row
  const CBitmap8* Castle = nullptr;     // "morbek_castle1"
};

// Takes the four bitmaps, creates the object lists, saves the stage key and enters the
// "labo" stage (its row of the stage table, its stage record and section 0 for the start
// point), and the hero, unregistered, beaming in (state 5) at the start X above the view
// (Y -31), landing at the start Y, control off, facing left.
void EnterLabStage(TGame& game, TLabStage& stage);
// FVoltaro none, the hero and the four lists freed, the camera reset.
void LeaveLabStage(TGame& game, TLabStage& stage);

// The flight: phase 2 the approach, phase 3 the flight to the castle.
struct TSaucerFlight {
  int Phase = 2;
  int Counter = 0;
  double X = 256.0, Y = 88.0;  // the saucer's top-left corner
  int Frame = 5;               // cell of "morbek_ufo"
  int FrameCounter = 0;
  int ThirdY = 88;             // the third cell (frame 4) over the saucer
  double CastleY = 224.0;      // the castle picture rising from below
  double Theta = 0.0;          // heading in radians, y growing downward

  // The values the approach starts with.
  void Start() { *this = TSaucerFlight{}; }
  // One tick of the flight: the motion by the counter, then the picture.
  void Run(TGame& game, const TLabStage& stage);
};

// Frame f of "morbek_ufo": column (f mod 4) x 64, row (f div 4) x 48.
inline constexpr int kSaucerWidth = 64, kSaucerHeight = 48;
inline constexpr int kSaucerExhaustRow = 96;
inline constexpr int kSaucerChannel = kSeScreenChannel;
// The counter of phase 3 at which the saucer has gone.
inline constexpr int kSaucerGoneTick = 280;

// The running flight of scene 9, or null while scene 9 is not entered.
const TSaucerFlight* FortressFlight();
const TLabStage* FortressFlightStage();

}  // namespace vqx
