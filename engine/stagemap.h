// The stage map's helpers beside the TGame members (engine/stagemap.cpp): tile attributes,
// the visible tile range shared by the two map passes, and the drawing pieces that the passes
// and the stage units' own passes share.
//
// Tile queries take stage pixels. A pixel's tile is X div 16, Y div 16 with truncation toward
// zero, so pixels -15 to -1 fall in column or row 0; a tile is outside when its column or row
// lies off the map. Outside, the attribute reads 15 and every "is" query answers false, except
// IsTileBlocked, which answers true for every negative X or Y as well as for outside tiles.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/stagedata.h"

namespace vqx {

class TGame;

// Tile attributes.
inline constexpr uint8_t kAttrEmpty = 0;
inline constexpr uint8_t kAttrWater = 1;
inline constexpr uint8_t kAttrSpikes = 2;
inline constexpr uint8_t kAttrLadder = 3;
inline constexpr uint8_t kAttrIce = 4;
inline constexpr uint8_t kAttrSolid = 15;
inline constexpr uint8_t kAttrSolid2 = 31;
// The attribute of a tile off the map.
inline constexpr uint8_t kAttrOutside = 15;

// The tiles drawn by a map pass: columns C0 to C1 and rows R0 to R1 (those on the map), tile
// (c, k) at view ((c - C0) * 16 - CamX mod 16, (k - R0) * 16 - CamY mod 16), mod keeping the
// sign of the camera coordinate.
struct TTileRange {
  int C0 = 0, C1 = 0, R0 = 0, R1 = 0;
  int CamX = 0, CamY = 0;
  int ViewX(int column) const { return (column - C0) * 16 - CamX % 16; }
  int ViewY(int row) const { return (row - R0) * 16 - CamY % 16; }
};

// The camera clamped to its limits first when clamp is 1; then 17 columns and 15 rows from
// the camera's tile, with clamp 1 cut at the right and bottom limits' tiles.
TTileRange StageTileRange(TGame& game, uint8_t clamp);

// The map that the passes draw: the current stage, or a map with no tiles while there is none.
const TStageData& StageMapOf(const TGame& game);

// Every chip of a layer in the tile range that lies on the map and is not 65535, with its
// view position.
template <class F>
void ForEachChip(const TTileRange& range, const TTileLayer<uint16_t>& layer, F&& f) {
  const int c0 = std::max(range.C0, 0), c1 = std::min(range.C1, layer.Columns() - 1);
  const int r0 = std::max(range.R0, 0), r1 = std::min(range.R1, layer.Rows() - 1);
  for (int row = r0; row <= r1; ++row)
    for (int column = c0; column <= c1; ++column) {
      const uint16_t chip = layer.Get(column, row, kNoChip);
      if (chip == kNoChip) continue;
      f(chip, range.ViewX(column), range.ViewY(row));
    }
}

// The chip shown for a map chip: its animation's current replacement, or itself.
uint16_t ShownChip(const TGame& game, uint16_t chip);
// Chip c of the stage's chip sheet: the 16 x 16 cell at ((c mod 16) x 16, (c div 16) x 16).
// A chip beyond the sheet draws nothing (the source rectangle is clipped to the bitmap).
void DrawChip(TGame& game, uint16_t chip, int x, int y, uint8_t mode);
// A view coordinate from a difference of stage coordinates; values beyond the int range are
// held at its ends (far off the view either way).
int ViewCoord(int64_t v);

// Front chips only near the light point: animated, colour 255 transparent, a tile drawn when
// its view position lies within 64 pixels of (lightX, lightY) in both directions.
void DrawFrontNearLight(TGame& game, const TTileRange& range, int lightX, int lightY);

}  // namespace vqx
