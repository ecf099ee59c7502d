// The path platforms and the floor panels of the first fortress stage, with the palette drive
// they share.
#include "enemies/morbek1/morbek1_platforms.h"

#include <algorithm>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "engine/stagedata.h"
#include "stage/hero.h"

namespace vqx {

namespace {

// The section of "morbek1" whose platforms use the sheet "kaiten_a".
constexpr int kAltSheetSection = 4;
constexpr int kCell = 32;
constexpr TRect kKaitenSolid{2, 4, 29, 19};

bool OnFoot(const TVoltaro& hero) {
  return hero.FState == hsStand || hero.FState == hsWalk || hero.FState == hsSlide;
}

}  // namespace

// FPCStep belongs to the game and is shared by all platforms and panels; paletteOn marks an object
// that still has to run it back. Ten ticks of contact take it from 0 to 10, and five ticks without
// bring it back; from 9 it goes 7, 5, 3, 1 and is then caught at 0.
void DriveMorbek1Palette(TGame& g, uint8_t& touched, uint8_t& paletteOn) {
  if (touched) {
    if (g.FPCKey.empty()) g.StartPaletteChange(std::string(kMorbek1PaletteChange));
    g.FPCState = kPcHeld;
    if (g.FPCStep < g.FPCData.Frames) ++g.FPCStep;
    paletteOn = 1;
  } else if (paletteOn) {
    g.FPCStep -= 2;
    if (g.FPCStep <= 0) {
      g.FPCStep = 0;
      paletteOn = 0;
    }
  }
  // The collision has to set the flag anew each tick, or the contact counts as ended.
  touched = 0;
}

// ---------------------------------------------------------------------------------------
// The path platform

TKaiten::TKaiten(TGame* game, int x, int y, int pathNo, int startStep, TVoltaro* hero)
    : TEnemy(game, x, y, 0, hero) {
  TGame& g = *game;
  FWidth = FHeight = kCell;
  const bool alt = g.StageId() == TStageId::Morbek1 && g.FSceneNo == kAltSheetSection;
  FBitmap = g.FBitmaps->Find(alt ? "kaiten_a" : "kaiten");
  // The second copy is what Action restores after a spin, which empties FSolidBox.
  FSolidBox = FSavedBoxes.Solid = kKaitenSolid;
  FActive = 1;
  ClearAnim();
  SetAnim("0,2,4,6,8,10,12,14,0,-2", "0,3,3,3,3,3,3,3,3,0");
  SetX(x - 8);
  SetY(y - 7);
  if (pathNo >= 0 && pathNo < kKaitenPathCount) {
    const std::string_view path = kKaitenPaths[pathNo];
    FPath.assign(path.begin(), path.end());
  }
  // The inner max keeps the range valid on an empty path, where the step becomes 1. A start step
  // past the end becomes the last one.
  FStep = std::clamp(startStep, 1, std::max<int>(1, static_cast<int>(FPath.size())));
}

char TKaiten::Letter() const {
  if (FStep < 1 || FStep > static_cast<int>(FPath.size())) return '\0';
  return static_cast<char>(FPath[static_cast<size_t>(FStep - 1)]);
}

void TKaiten::Action() {
  TGame& g = *FGame;
  // 1-2. One pixel the way of the current letter; each letter lasts 16 ticks.
  switch (Letter()) {
    case 'r': AddX(1); break;
    case 'l': AddX(-1); break;
    case 'd': AddY(1); break;
    case 'u': AddY(-1); break;
    default: break;
  }
  if (++FCounter >= kStepTicks) {
    FCounter = 0;
    if (!FPath.empty()) FStep = FStep >= static_cast<int>(FPath.size()) ? 1 : FStep + 1;
  }
  // 3. The spin chip of the front layer at its tile (off the map there is no chip).
  const uint16_t chip = g.FrontChip(FX / 16, FY / 16);
  // Only the spin chip starts a spin and only kNoChip ends it, so another chip leaves the state as
  // it is.
  if (!Spinning() && chip == kKaitenSpinChip) {
    FAnimIndex = eSpin;
    FAnimTick = 0;
    FSolidBox = TRect{};
  } else if (Spinning() && chip == kNoChip) {
    FAnimIndex = eStill;
    FAnimTick = 0;
    FSolidBox = FSavedBoxes.Solid;
  }
  // 4.
  DriveMorbek1Palette(g, FRidden, FPaletteOn);
}

void TKaiten::LandHero() {
  TVoltaro& hero = *FHero;
  if (hero.FState == hsAir && hero.FSpeedY > 0) {
    hero.FSpeedY = 0;
    hero.SetState(hsStand, 1);
    hero.PlaySound("etyakuti", kSeHeroChannel);
  }
  // With the box top at 4 this is FY - 26. It is set on every contact, so he keeps to the surface
  // as the platform moves.
  hero.SetY(FY + FSolidBox.Top - 30);
  if (!OnFoot(hero)) return;
  FRidden = 1;
  // SetY above follows the height only; without this step a platform moving sideways would slide
  // away under him.
  switch (Letter()) {
    case 'r': hero.MoveX(kFollowCamera, 1); break;
    case 'l': hero.MoveX(kFollowCamera, -1); break;
    case 'd': hero.MoveY(kFollowCamera, 1); break;
    case 'u': hero.MoveY(kFollowCamera, -1); break;
    default: break;
  }
}

void TKaiten::BlockHeroLeft() {
  if (FHero->FState == hsAir) TEnemy::BlockHeroLeft();
}

void TKaiten::BlockHeroRight() {
  if (FHero->FState == hsAir) TEnemy::BlockHeroRight();
}

void TKaiten::Draw(uint8_t visible) {
  const TGame& g = *FGame;
  if (visible && FBitmap && FAnimIndex >= 0 && FAnimIndex < kAnimEntries) {
    const int frame = FAnimFrames[static_cast<size_t>(FAnimIndex)];
    const int columns = FBitmap->Width / kCell, rows = FBitmap->Height / kCell;
    if (frame >= 0 && columns > 0 && rows > 0) {
      // Two pictures a frame, ten ticks each; standing on it, the still platform shows the
      // sheet's last row.
      const int column = frame % columns + static_cast<int>(g.FTick % 20) / 10;
      const int row = !Spinning() && FRidden ? rows - 1 : frame / columns;
      const TCamera& cam = *g.FCamera;
      FGame->DrawBitmap(FBitmap, FX - cam.X, FY - cam.Y, column * kCell, row * kCell, kCell, kCell, FDir,
                        kDrawTransparent, kUpright);
    }
  }
  // Kept outside the visibility test, so the spin keeps its time while the platform is out of
  // view.
  StepAnim();
}

// ---------------------------------------------------------------------------------------
// The floor panel

TPanel::TPanel(TGame* game, int x, int y, int width, TVoltaro* hero) : TEnemy(game, x, y, 0, hero) {
  FBitmap = nullptr;
  FWidth = width * 16;
  FHeight = 16;
  // The right and bottom edges are inclusive: 3 tiles give 0 to 47.
  FSolidBox = FSavedBoxes.Solid = TRect{0, -4, width * 16 - 1, 15};
  FActive = 1;
}

void TPanel::Action() { DriveMorbek1Palette(*FGame, FStoodOn, FPaletteOn); }

void TPanel::SolidTouched() {
  const TVoltaro& hero = *FHero;
  // A hero standing on a surface at FY has his own Y 30 px above it, as in TKaiten::LandHero, and
  // passes with 6 px to spare; one touching the panel from the side or below does not count.
  if (hero.FY + 24 < FY && OnFoot(hero)) FStoodOn = 1;
}

}  // namespace vqx
