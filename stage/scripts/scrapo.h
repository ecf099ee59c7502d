// The scrapo stage's unit: the lightning, the elevator shafts that chain sections, and the
// scrolling backdrop behind the elevator sections.
#pragma once

#include <cstdint>

#include "engine/stage_unit.h"

namespace vqx {

class CBitmap8;

class TScrapoUnit : public TStageUnit {
 public:
  void SectionScript(TGame& game, int scene, int previous, uint8_t weather) override;
  // The lightning: the flicker restarts four times every 240 ticks, each time with its own
  // length.
  void StageFrameHooks(TGame& game) override;
  // With a backdrop: its 256 x 224 picture drawn opaque twice, at x = FBackdropX - camera X
  // and y = FBackdropScroll mod FBackdropWrap (the remainder keeping the sign) and y - 224.
  void DrawBackdrop(TGame& game, const TTileRange& range) override;

  // The scrolling backdrop: its picture (none: no backdrop), map X, vertical scroll, the
  // scroll's start value (the elevator rides scroll it from there) and the wrap height.
  CBitmap8* FBackdropBitmap = nullptr;
  int FBackdropX = 0, FBackdropScroll = 0, FBackdropScrollStart = 0, FBackdropWrap = 224;
};

// The scrapo unit while scrapo is the current stage, else null.
TScrapoUnit* ScrapoUnitOf(TGame& game);

}  // namespace vqx
