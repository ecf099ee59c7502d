// The stage map: tile queries, the bounds-checked tile writers, chip animations, the two map
// passes with the passes that particular stages need, the liquid surface and the weather.
#include "engine/stagemap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/object.h"
#include "engine/palette.h"
#include "engine/parse.h"
#include "engine/stagedata.h"

namespace vqx {

namespace {

// A game without a current stage reads as a map with no tiles at all.
const TStageData& StageOf(const TGame& game) {
  static const TStageData empty;
  return game.FStage ? *game.FStage : empty;
}

// A view coordinate from a difference of stage coordinates; values beyond the int range are
// held at its ends (far off the view either way).
int ViewCoord(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::max()));
}

// Every chip of a layer in the tile range that lies on the map and is not 65535.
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
uint16_t ShownChip(const TGame& game, uint16_t chip) {
  uint16_t out = kNoChip;
  if (game.AnimatedChip(chip, out) && out != kNoChip) return out;
  return chip;
}

// Chip c of the stage's chip sheet: the 16 x 16 cell at ((c mod 16) x 16, (c div 16) x 16).
// A chip beyond the sheet draws nothing (the source rectangle is clipped to the bitmap).
void DrawChip(TGame& game, uint16_t chip, int x, int y, uint8_t mode) {
  game.DrawBitmap(game.FTileBitmap, x, y, (chip % 16) * 16, (chip / 16) * 16, 16, 16, 0, mode, 0);
}

// The big background object's turn in the back-layer pass: drawn, then its action.
void RunBackObject(TGame& game) {
  TRealObj* obj = game.FBackObject.get();
  if (!obj) return;
  obj->Draw(1);
  if (game.FBackObject.get() == obj) obj->Action();  // unless its drawing replaced it
}

bool IsAttr(const TGame& game, int x, int y, uint8_t attr) {
  const TTileLayer<uint8_t>& attrs = StageOf(game).Attrs;
  const int column = x / 16, row = y / 16;
  return attrs.Contains(column, row) && attrs.Get(column, row) == attr;
}

uint16_t BackChipAt(const TGame& game, int x, int y) { return StageOf(game).Layer1.Get(x / 16, y / 16, kNoChip); }

}  // namespace

// ---- Tile queries ----

uint8_t TGame::TileAttr(int x, int y) const { return StageOf(*this).Attrs.Get(x / 16, y / 16, kAttrOutside); }

bool TGame::IsTileBlocked(int x, int y) const {
  if (x < 0 || y < 0) return true;
  const TTileLayer<uint8_t>& attrs = StageOf(*this).Attrs;
  const int column = x / 16, row = y / 16;
  if (!attrs.Contains(column, row)) return true;
  const uint8_t a = attrs.Get(column, row);
  return a == kAttrSpikes || a == kAttrIce || a == kAttrSolid || a == kAttrSolid2;
}

bool TGame::IsTileOpen(int x, int y) const {
  const TTileLayer<uint8_t>& attrs = StageOf(*this).Attrs;
  const int column = x / 16, row = y / 16;
  if (!attrs.Contains(column, row)) return false;
  const uint8_t a = attrs.Get(column, row);
  return a == kAttrEmpty || a == kAttrWater;
}

bool TGame::IsIceTile(int x, int y) const { return IsAttr(*this, x, y, kAttrIce); }
bool TGame::IsSpikeTile(int x, int y) const { return IsAttr(*this, x, y, kAttrSpikes); }
bool TGame::IsWaterTile(int x, int y) const { return IsAttr(*this, x, y, kAttrWater); }
bool TGame::IsLadderTile(int x, int y) const { return IsAttr(*this, x, y, kAttrLadder); }

bool TGame::IsChip31(int x, int y) const { return BackChipAt(*this, x, y) == 31; }

bool TGame::IsPushChip(int x, int y) const {
  const uint16_t chip = BackChipAt(*this, x, y);
  return chip == 76 || chip == 318 || chip == 125 || chip == 334;
}

// ---- Tile cells ----

uint16_t TGame::BackChip(int column, int row) const { return StageOf(*this).Layer1.Get(column, row, kNoChip); }
uint16_t TGame::FrontChip(int column, int row) const { return StageOf(*this).Layer2.Get(column, row, kNoChip); }

void TGame::SetBackChip(int column, int row, uint16_t chip) {
  if (FStage) FStage->Layer1.Set(column, row, chip);
}
void TGame::SetFrontChip(int column, int row, uint16_t chip) {
  if (FStage) FStage->Layer2.Set(column, row, chip);
}
void TGame::SetTileAttr(int column, int row, uint8_t attr) {
  if (FStage) FStage->Attrs.Set(column, row, attr);
}

// ---- Chip animations ----

void TGame::ClearChipAnims(TStageData& stage) {
  for (TChipAnim& a : stage.ChipAnims) {
    a.Chip = -1;
    a.Count = 0;
    a.Frames.fill(0);
  }
}

void TGame::AddChipAnim(TStageData& stage, std::string_view line) {
  const TCommaText items(line);
  if (items.Count() == 0) return;
  // Every number is read, so a malformed one ends the program even when it is not kept.
  std::vector<int> numbers;
  numbers.reserve(static_cast<size_t>(items.Count()));
  for (int i = 0; i < items.Count(); ++i) numbers.push_back(items.Int(i));

  auto free =
      std::find_if(stage.ChipAnims.begin(), stage.ChipAnims.end(), [](const TChipAnim& a) { return a.Count == 0; });
  if (free == stage.ChipAnims.end()) return;  // every entry taken: the line is left out
  const size_t kept = std::min<size_t>(numbers.size() - 1, free->Frames.size());
  free->Chip = static_cast<int16_t>(numbers[0]);
  free->Count = static_cast<uint8_t>(kept);
  for (size_t i = 0; i < kept; ++i) free->Frames[i] = static_cast<int16_t>(numbers[i + 1]);
}

bool TGame::AnimatedChip(uint16_t chip, uint16_t& out) const {
  if (FChipAnimOn == 0 || !FStage) return false;
  const int16_t wanted = static_cast<int16_t>(chip);
  for (const TChipAnim& a : FStage->ChipAnims) {
    if (a.Chip == -1) return false;
    if (a.Chip != wanted) continue;
    const uint32_t t = FTick % (static_cast<uint32_t>(a.Count) * 10 + 10);
    out = t < 10 ? kNoChip : static_cast<uint16_t>(a.Frames[t / 10 - 1]);
    return true;
  }
  return false;
}

// ---- Map passes ----

TTileRange StageTileRange(TGame& game, uint8_t clamp) {
  TCamera& camera = *game.FCamera;
  if (clamp == 1) camera.Clamp();
  TTileRange r;
  r.CamX = camera.X;
  r.CamY = camera.Y;
  r.C0 = camera.X / 16;
  r.C1 = r.C0 + 16;
  r.R0 = camera.Y / 16;
  r.R1 = r.R0 + 14;
  if (clamp == 1) {
    r.C1 = std::min(r.C1, camera.Right / 16);
    r.R1 = std::min(r.R1, camera.Bottom / 16);
  }
  return r;
}

void DrawFrontNearLight(TGame& game, const TTileRange& range, int lightX, int lightY) {
  ForEachChip(range, StageOf(game).Layer2, [&](uint16_t chip, int x, int y) {
    if (std::llabs(int64_t{x} - lightX) <= 64 && std::llabs(int64_t{y} - lightY) <= 64)
      DrawChip(game, ShownChip(game, chip), x, y, 1);
  });
}

bool IsSpotlightSection(const TGame& game) {
  const int s = game.FSceneNo;
  return (game.FStageKey == "nimbo" && (s == 3 || s == 4)) || (game.FStageKey == "morbek3" && s >= 1 && s <= 3);
}

bool IsStormWeather(const TGame& game) { return game.FStageKey == "nimbo" && game.FWeather == 2; }

void TGame::DrawStageBack(uint8_t clamp) {
  if (!FTileBitmap) return;
  FillRect(0, 0, kViewWidth, kViewHeight, kColourBlack);
  const TTileRange range = StageTileRange(*this, clamp);
  const TStageData& stage = StageOf(*this);

  if (FStageKey == "kablo") {
    // The liquid shows only behind the special chip's tiles.
    ForEachChip(range, stage.Layer1, [&](uint16_t chip, int x, int y) {
      if (chip == FSpecialChip) DrawChip(*this, chip, x, y, 0);
    });
    DrawLiquid();
    ForEachChip(range, stage.Layer1, [&](uint16_t chip, int x, int y) {
      if (chip != FSpecialChip) DrawChip(*this, ShownChip(*this, chip), x, y, 0);
    });
    return;
  }

  if (FStageKey == "scrapo" && FBackdropBitmap) {
    const int y = FBackdropWrap != 0 ? FBackdropScroll % FBackdropWrap : FBackdropScroll;
    const int x = ViewCoord(int64_t{FBackdropX} - range.CamX);
    DrawBitmap(FBackdropBitmap, x, y, 0, 0, kViewWidth, kViewHeight, 0, 0, 0);
    DrawBitmap(FBackdropBitmap, x, ViewCoord(int64_t{y} - kViewHeight), 0, 0, kViewWidth, kViewHeight, 0, 0, 0);
  }
  if (FBackObject && FBackObjectOverTiles == 0) RunBackObject(*this);
  ForEachChip(range, stage.Layer1,
              [&](uint16_t chip, int x, int y) { DrawChip(*this, ShownChip(*this, chip), x, y, 1); });
  if (FStageKey == "morbek3" && (FSceneNo == 14 || FSceneNo == 15)) DrawLiquid();

  const bool spotlight = IsSpotlightSection(*this);
  const bool storm = IsStormWeather(*this);
  // The light point follows the hero; with no hero there is no light, and the front layer
  // stays dark in these sections.
  int lightX = 0, lightY = 0;
  bool lit = false;
  if (spotlight) {
    int hx = 0, hy = 0;
    lit = HeroPosition(hx, hy);
    lightX = ViewCoord(int64_t{hx} + 8 - range.CamX);
    lightY = ViewCoord(int64_t{hy} + 8 - range.CamY);
  }
  if (FBackObject && FBackObjectOverTiles != 0) RunBackObject(*this);
  FNimboForeground = 0;
  if (storm) {
    bool replaced = false;
    ForEachChip(range, stage.Layer2, [&](uint16_t chip, int x, int y) {
      if (chip >= 138 && chip <= 143) {
        chip = static_cast<uint16_t>(chip + 16);
        replaced = true;
      }
      DrawChip(*this, chip, x, y, 1);
    });
    if (replaced) FNimboForeground = 1;
  } else if (spotlight && lit) {
    DrawFrontNearLight(*this, range, lightX, lightY);
  }
}

void TGame::DrawStageFront(uint8_t clamp) {
  if (!FTileBitmap) return;
  const TTileRange range = StageTileRange(*this, clamp);
  if (!IsSpotlightSection(*this) && FNimboForeground == 0)
    ForEachChip(range, StageOf(*this).Layer2,
                [&](uint16_t chip, int x, int y) { DrawChip(*this, ShownChip(*this, chip), x, y, 1); });

  if (FStageKey != "nimbo" && FStageKey != "morbek4") return;
  int srcX = 0;
  uint8_t mirror = 0;
  if (FWeather == 1) {
    srcX = static_cast<int>((FTick % 18) / 6 * 32);
    mirror = FWeatherFlip == 1 ? 1 : 0;
  } else if (FWeather == 2) {
    srcX = static_cast<int>((FTick % 80) / 20 * 32 + 96);
  } else {
    return;
  }
  const int offX = range.CamX % 32, offY = range.CamY % 32;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 9; ++j) DrawBitmap(FWeatherBitmap, 32 * j - offX, 32 * i - offY, srcX, 0, 32, 32, mirror, 1, 0);
}

// ---- Liquid surface ----

void TGame::StartLiquid(int level) {
  FLiquidOn = 1;
  FLiquidY = level;
  FLiquidExactY = level;
  FLiquidBase = level;
  FLiquidFalling = 0;
  FLiquidBitmap = FBitmaps ? FBitmaps->Find("yakueki") : nullptr;
}

void TGame::ClearLiquid() {
  FLiquidOn = 0;
  FLiquidY = 0;
  FLiquidExactY = 0;
  FLiquidBase = 0;
  FLiquidFalling = 0;
  FLiquidBitmap = nullptr;
}

void TGame::UpdateLiquid() {
  if (FLiquidOn != 1 || FStageKey != "kablo") return;
  const int64_t h = int64_t{FLiquidBase} - FLiquidY;  // the height risen
  if (FLiquidFalling == 0) {
    if (h <= 15)
      FLiquidExactY -= 0.25;
    else if (h < 96)
      FLiquidExactY -= 0.5;
    else if (h < 112)
      FLiquidExactY -= 0.25;
    else
      FLiquidFalling = 1;
  } else {
    if (h > 96)
      FLiquidExactY += 0.25;
    else if (h > 16)
      FLiquidExactY += 0.5;
    else if (h > 0)
      FLiquidExactY += 0.25;
    else
      FLiquidFalling = 0;
  }
  FLiquidY = Trunc(FLiquidExactY);
}

void TGame::DrawLiquid() {
  if (FLiquidOn != 1) return;
  const int f = static_cast<int>((FTick % 60) / 20);
  const int camX = FCamera->X, camY = FCamera->Y;
  const int y = ViewCoord(int64_t{FLiquidY} - camY);
  if (FStageKey == "kablo") {
    // The surface covers view columns 16 to 223 whatever the camera's X.
    for (int i = 0; i < 6; ++i) DrawBitmap(FLiquidBitmap, 16 + 32 * i, y, 32 * f, 0, 32, 32, 0, 1, 0);
    DrawBitmap(FLiquidBitmap, 208, y, 32 * f, 0, 16, 32, 0, 1, 0);
  } else if (FStageKey == "morbek3") {
    const int offX = camX % 32;
    for (int i = 0; i < 9; ++i) DrawBitmap(FLiquidBitmap, 32 * i - offX, y, 32 * f, 0, 32, 196, 0, 1, 0);
  }
}

// ---- Weather ----

void TGame::SetWeather(int mode) {
  if (FScene != 2) return;
  if (FStageKey != "duskel") FUpperLevel = 16;
  if (mode == 0) {
    FWeather = 0;
  } else if (mode == 1) {
    FWeatherFlip = 1;
    FWeather = 1;
    if (FStageKey == "nimbo")
      StartPaletteChange(FSceneNo == 11 ? "nimboman" : "teruteru");
    else if (FStageKey == "morbek4")
      StartPaletteChange("nimboman_a");
  } else if (mode == 2) {
    FWeather = 2;
    StopPaletteChange();
  }
}

}  // namespace vqx
