// The stage map: tile queries, the bounds-checked tile writers, chip animations, the two map
// passes with what the stage's unit adds to them, the liquid surface and the weather.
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
#include "engine/stage_unit.h"
#include "engine/stagedata.h"

namespace vqx {

namespace {

// The big background object's turn in the back-layer pass: drawn, then its action.
void RunBackObject(TGame& game) {
  TRealObj* obj = game.FBackObject.get();
  if (!obj) return;
  obj->Draw(kVisible);
  // After Draw the old pointer is compared but not followed, since the object may be gone by then.
  if (game.FBackObject.get() == obj) obj->Action();  // unless its drawing replaced it
}

bool IsAttr(const TGame& game, int x, int y, uint8_t attr) {
  const TTileLayer<uint8_t>& attrs = StageMapOf(game).Attrs;
  const int column = x / 16, row = y / 16;
  // Contains is tested first because Get returns 0 off the map, which could otherwise pass for a
  // real attribute.
  return attrs.Contains(column, row) && attrs.Get(column, row) == attr;
}

uint16_t BackChipAt(const TGame& game, int x, int y) { return StageMapOf(game).Layer1.Get(x / 16, y / 16, kNoChip); }

}  // namespace

const TStageData& StageMapOf(const TGame& game) {
  // Without a stage the queries see a map of no cells, so each lookup falls outside and callers
  // need no null test.
  static const TStageData empty;
  return game.FStage ? *game.FStage : empty;
}

int ViewCoord(int64_t v) {
  // The lower limit is one above the smallest int, so the result can be negated without overflow.
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::max()));
}

uint16_t ShownChip(const TGame& game, uint16_t chip) {
  uint16_t out = kNoChip;
  // AnimatedChip answers kNoChip during the chip's own turn in the cycle; the chip is then shown
  // as itself.
  if (game.AnimatedChip(chip, out) && out != kNoChip) return out;
  return chip;
}

void DrawChip(TGame& game, uint16_t chip, int x, int y, uint8_t mode) {
  // The tile bitmap has 16 chips to a row: chip 76 is cut from x 192, y 64.
  game.DrawBitmap(game.FTileBitmap, x, y, (chip % 16) * 16, (chip / 16) * 16, 16, 16, kNoMirror, mode, kUpright);
}

// ---- Tile queries ----

uint8_t TGame::TileAttr(int x, int y) const { return StageMapOf(*this).Attrs.Get(x / 16, y / 16, kAttrOutside); }

bool TGame::IsTileBlocked(int x, int y) const {
  // Division rounds toward zero, so without this test positions -15 to -1 would be looked up in
  // column or row 0.
  if (x < 0 || y < 0) return true;
  const TTileLayer<uint8_t>& attrs = StageMapOf(*this).Attrs;
  const int column = x / 16, row = y / 16;
  if (!attrs.Contains(column, row)) return true;
  const uint8_t a = attrs.Get(column, row);
  return a == kAttrSpikes || a == kAttrIce || a == kAttrSolid || a == kAttrSolid2;
}

// Not the opposite of IsTileBlocked: a ladder is on neither list. Off the map a tile is blocked
// and not open.
bool TGame::IsTileOpen(int x, int y) const {
  const TTileLayer<uint8_t>& attrs = StageMapOf(*this).Attrs;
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

uint16_t TGame::BackChip(int column, int row) const { return StageMapOf(*this).Layer1.Get(column, row, kNoChip); }
uint16_t TGame::FrontChip(int column, int row) const { return StageMapOf(*this).Layer2.Get(column, row, kNoChip); }

// The three writers take tile cells, not pixels like the queries above, and do nothing without a
// stage.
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
    // Both values matter: Chip -1 ends the search in AnimatedChip, and Count 0 marks the entry as
    // free for AddChipAnim.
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
  // The first number is the chip and the rest its replacements, those past 32 being dropped:
  // "5,6,7" gives Chip 5, Count 2 and Frames 6, 7. A line with the chip alone keeps Count 0, so
  // the next line takes the same entry.
  const size_t kept = std::min<size_t>(numbers.size() - 1, free->Frames.size());
  free->Chip = static_cast<int16_t>(numbers[0]);
  free->Count = static_cast<uint8_t>(kept);
  for (size_t i = 0; i < kept; ++i) free->Frames[i] = static_cast<int16_t>(numbers[i + 1]);
}

bool TGame::AnimatedChip(uint16_t chip, uint16_t& out) const {
  if (FChipAnimOn == 0 || !FStage) return false;
  const int16_t wanted = static_cast<int16_t>(chip);
  for (const TChipAnim& a : FStage->ChipAnims) {
    // Entries are filled from the front, so the first free one ends the search. Chip 65535 becomes
    // -1 as a signed number and stops here too, before it could match.
    if (a.Chip == -1) return false;
    if (a.Chip != wanted) continue;
    // A cycle gives 10 ticks to the chip itself and 10 to each replacement. With Count 2 it lasts
    // 30 ticks: 0 to 9 the chip, 10 to 19 Frames[0], 20 to 29 Frames[1].
    const uint32_t t = FTick % (static_cast<uint32_t>(a.Count) * 10 + 10);
    out = t < 10 ? kNoChip : static_cast<uint16_t>(a.Frames[t / 10 - 1]);
    return true;
  }
  return false;
}

// ---- Map passes ----

TTileRange StageTileRange(TGame& game, uint8_t clamp) {
  TCamera& camera = *game.FCamera;
  // The camera is clamped before its position is read, so the range and both map passes use the
  // corrected place. With another clamp value the range may run past the camera's limits.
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
  ForEachChip(range, StageMapOf(game).Layer2, [&](uint16_t chip, int x, int y) {
    // The lit area is a square, as x and y are tested apart. The differences are taken in 64 bits
    // so that far coordinates cannot overflow.
    if (std::llabs(int64_t{x} - lightX) <= 64 && std::llabs(int64_t{y} - lightY) <= 64)
      DrawChip(game, ShownChip(game, chip), x, y, kDrawTransparent);
  });
}

void TGame::DrawStageBack(uint8_t clamp) {
  if (!FTileBitmap) return;
  FillRect(0, 0, kViewWidth, kViewHeight, kColourBlack);
  const TTileRange range = StageTileRange(*this, clamp);
  TStageUnit& unit = *FStageUnit;
  // When the unit draws the pass itself, the big background object gets no turn here: it is
  // neither drawn nor acts.
  if (unit.DrawBackPass(*this, range)) return;

  unit.DrawBackdrop(*this, range);
  // FBackObjectOverTiles picks the object's turn: at 0 it comes before the back chips, which then
  // cover it, otherwise after them.
  if (FBackObject && FBackObjectOverTiles == 0) RunBackObject(*this);
  ForEachChip(range, StageMapOf(*this).Layer1,
              [&](uint16_t chip, int x, int y) { DrawChip(*this, ShownChip(*this, chip), x, y, kDrawTransparent); });
  unit.DrawOverBackLayer(*this, range);
  if (FBackObject && FBackObjectOverTiles != 0) RunBackObject(*this);
  unit.DrawFrontBehindObjects(*this, range);
}

void TGame::DrawStageFront(uint8_t clamp) {
  if (!FTileBitmap) return;
  const TTileRange range = StageTileRange(*this, clamp);
  if (!FStageUnit->IsSpotlightSection(*this) && !FStageUnit->FrontLayerDrawnBehind(*this))
    ForEachChip(range, StageMapOf(*this).Layer2,
                [&](uint16_t chip, int x, int y) { DrawChip(*this, ShownChip(*this, chip), x, y, kDrawTransparent); });

  if (!FStageInfo->ShowsWeather) return;
  int srcX = 0;
  uint8_t mirror = kNoMirror;
  if (FWeather == kWeatherGale) {
    // Three cells of 6 ticks each: at tick 13 the cell at x 64 is shown.
    srcX = static_cast<int>((FTick % 18) / 6 * 32);
    mirror = FWeatherFlip == 1 ? kMirror : kNoMirror;
  } else if (FWeather == kWeatherStorm) {
    // Four cells of 20 ticks each, starting at x 96: at tick 45 the cell at x 160 is shown.
    srcX = static_cast<int>((FTick % 80) / 20 * 32 + 96);
  } else {
    return;
  }
  // The offsets tie the 32-pixel pattern to the map, so it scrolls with the camera. At CamX 40 the
  // first column starts at -8 and the ninth ends at 280.
  const int offX = range.CamX % 32, offY = range.CamY % 32;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 9; ++j)
      DrawBitmap(FWeatherBitmap, 32 * j - offX, 32 * i - offY, srcX, 0, 32, 32, mirror, kDrawTransparent, kUpright);
}

// ---- Liquid surface ----

void TGame::StartLiquid(int level) {
  FLiquidOn = 1;
  FLiquidY = level;
  // The exact level carries the quarter pixels that FLiquidY, a whole number, would lose between
  // ticks; the base stays put as the mark the rise is measured from.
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
  if (FLiquidOn != 1 || !FStageInfo->RisingLiquid) return;
  const int64_t h = int64_t{FLiquidBase} - FLiquidY;  // the height risen
  // Rising means a smaller y. The surface moves a quarter pixel a tick near both ends and half a
  // pixel between them, and turns at 112 pixels above the base and again at the base: from a base
  // of 200 it climbs to 88 and returns. The tick that turns it does not move it.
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
  // Three cells of 20 ticks each: tick 45 shows cell 2.
  const int frame = static_cast<int>((FTick % 60) / 20);
  FStageUnit->DrawLiquidSurface(*this, ViewCoord(int64_t{FLiquidY} - FCamera->Y), frame);
}

// ---- Weather ----

void TGame::SetWeather(int mode) {
  if (FScene != kSceneStage) return;
  // This happens for every mode, also when the weather is switched off, unless the stage keeps its
  // own level.
  if (!FStageInfo->WeatherKeepsUpperLevel) FUpperLevel = 16;
  if (mode == kWeatherNone) {
    FWeather = kWeatherNone;
  } else if (mode == kWeatherGale) {
    FWeatherFlip = 1;
    // The weather is set before StartGale, so the stage's unit already finds the gale on.
    FWeather = kWeatherGale;
    FStageUnit->StartGale(*this);
  } else if (mode == kWeatherStorm) {
    FWeather = kWeatherStorm;
    StopPaletteChange();
  }
}

}  // namespace vqx
