/*
 * Sets the backdrop on section entry, chains section 10 to 14 and 16 to 9 with the hero moved
 * along, and times the palette flicker by tick. SectionScript fills the fields that DrawBackdrop
 * reads; a section without a case leaves them alone, so a backdrop lasts until section 0 or 4
 * clears it.
 */
#include "stage/scripts/scrapo.h"

#include <memory>

#include "engine/assets.h"
#include "engine/game.h"
#include "engine/stagemap.h"
#include "stage/hero.h"
#include "stage/scripts/units.h"

namespace vqx {

std::unique_ptr<TStageUnit> MakeScrapoUnit() { return std::make_unique<TScrapoUnit>(); }

TScrapoUnit* ScrapoUnitOf(TGame& game) { return dynamic_cast<TScrapoUnit*>(game.FStageUnit.get()); }

void TScrapoUnit::SectionScript(TGame& g, int scene, int, uint8_t) {
  TVoltaro* hero = g.FVoltaro;
  auto backdrop = [this, &g](int x) {
    FBackdropBitmap = g.FBitmaps->Find("elevator");
    FBackdropX = x;
    FBackdropScroll = 1568;
    FBackdropScrollStart = 1568;
  };
  switch (scene) {
    case 0:
    case 4:
      FBackdropBitmap = nullptr;
      FBackdropX = 0;
      FBackdropScroll = 0;
      FBackdropScrollStart = 0;
      break;
    case 1:
      backdrop(1024);
      break;
    case 6:
      backdrop(2816);
      break;
    case 10:
      // The elevator shaft: the hero rides 896 pixels up onto the ladder of section 14.
      if (hero) {
        hero->MoveY(kFollowCamera, -896);
        hero->SetState(hsLadder, 0);
      }
      // ChangeScene calls this script again for section 14, which has no case, so the nesting ends
      // there.
      g.ChangeScene(14, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
      break;
    case 16:
      if (hero) hero->MoveY(kFollowCamera, 896);
      g.ChangeScene(9, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
      break;
    default:
      break;
  }
}

void TScrapoUnit::StageFrameHooks(TGame& g) {
  static const int kAt[] = {0, 48, 54, 72}, kFrames[] = {32, 6, 6, 80};
  // Tick 294 gives 54, for instance, and restarts with length 6.
  for (int i = 0; i < 4; ++i)
    if (g.FTick % 240 == static_cast<uint32_t>(kAt[i])) {
      g.StopPaletteChange();
      g.StartPaletteChange("scrapo");
      g.FPCData.Frames = kFrames[i];
    }
}

void TScrapoUnit::DrawBackdrop(TGame& g, const TTileRange& range) {
  if (!FBackdropBitmap) return;
  // A wrap of 0 would divide by zero, so it skips the remainder. The start 1568 is 7 x 224 and
  // gives 0; 1600 gives 32, and the second copy at -192 fills the rows above.
  const int y = FBackdropWrap != 0 ? FBackdropScroll % FBackdropWrap : FBackdropScroll;
  const int x = ViewCoord(int64_t{FBackdropX} - range.CamX);
  g.DrawBitmap(FBackdropBitmap, x, y, 0, 0, kViewWidth, kViewHeight, kNoMirror, kDrawOpaque, kUpright);
  g.DrawBitmap(FBackdropBitmap, x, ViewCoord(int64_t{y} - kViewHeight), 0, 0, kViewWidth, kViewHeight, kNoMirror,
               kDrawOpaque, kUpright);
}

}  // namespace vqx
