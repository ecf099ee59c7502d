// The effect base and the shared effects.
#include "stage/effect.h"

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/hero.h"

namespace vqx {

namespace {
// Without a game or camera the offset is 0, so world coordinates serve as screen coordinates.
int CamX(const TGame* g) { return g && g->FCamera ? g->FCamera->X : 0; }
int CamY(const TGame* g) { return g && g->FCamera ? g->FCamera->Y : 0; }
}  // namespace

// The base starts with no animation and no boxes; a derived constructor runs afterwards and sets
// its own animation.
TEFObj::TEFObj(TGame* game, double x, double y, uint8_t dir) : TRealObj(game, x, y, dir) {
  FSpeedX = FSpeedY = 0;
  FCounter = 0;
  ClearAnim();
  ClearBoxes();
}

// By default an effect ends when its animation comes to a hold. One that loops, or that holds a
// single cell from the start, needs its own IsGone.
bool TEFObj::IsGone() { return AnimHolds(); }

// ---- One-shot animations ----

TKemuri::TKemuri(TGame* game, double x, double y, uint8_t dir) : TEFObj(game, x, y, dir) {
  FBitmap = game->FBitmaps->Find("kemuri");
  FWidth = FHeight = 8;
  // Three cells of 4 ticks give a life of 12 ticks; the cleared entry after them has duration 0,
  // which ends the effect.
  SetAnim("0,1,2", "4,4,4");
}

TSinglePyoon::TSinglePyoon(TGame* game, double x, double y, uint8_t dir) : TEFObj(game, x, y, dir) {
  FBitmap = game->FBitmaps->Find("pyoon");
  FWidth = FHeight = 32;
  SetAnim("0,1,2", "4,4,4");
}

TD6S2::TD6S2(TGame* game, double x, double y, uint8_t dir) : TEFObj(game, x, y, dir) {
  FBitmap = game->FBitmaps->Find("bomb");
  FWidth = FHeight = 64;
  SetAnim("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
}

TLightning::TLightning(TGame* game, double x, double y, uint8_t dir) : TEFObj(game, x, y, dir) {
  FBitmap = game->FBitmaps->Find("nimbo_thunder");
  FWidth = FHeight = 32;
  SetAnim("0,1,2,3,4,5", "4,4,4,4,4,4");
}

TSingleSprite::TSingleSprite(TGame* game, double x, double y, uint8_t dir, std::string_view bitmapKey, int width,
                             int height, int frame, int ticks)
    : TEFObj(game, x, y, dir) {
  FBitmap = game->FBitmaps->Find(bitmapKey);
  FWidth = width;
  FHeight = height;
  FAnimFrames[0] = frame;
  FAnimDurations[0] = ticks;  // then entry 1, of duration 0, ends it
}

// ---- The death explosion ----

TPyoon::TPyoon(TGame* game, double x, double y, uint8_t dir) : TEFObj(game, x, y, dir) {
  FBitmap = game->FBitmaps->Find("pyoon");
  FWidth = FHeight = 32;
  SetAnim("0,1,2,-1", "5,5,5,5");
  // Every orb starts at the object's position. Entry 0 is neither moved nor drawn later, because
  // the object itself is that orb.
  for (size_t i = 0; i < FOrbX.size(); ++i) {
    FOrbX[i] = x;
    FOrbY[i] = y;
  }
}

// Shifts the separately stored orbs with the object, so that the ring keeps its shape. IsGone
// compares two orbs and is not affected by such a shift.
void TPyoon::AddX(double dx) {
  TEFObj::AddX(dx);
  for (size_t i = 1; i < FOrbX.size(); ++i) FOrbX[i] += dx;
}

void TPyoon::AddY(double dy) {
  TEFObj::AddY(dy);
  for (size_t i = 1; i < FOrbY.size(); ++i) FOrbY[i] += dy;
}

void TPyoon::Action() {
  // Orbs 1-7: the fast ring at 45, 90, ... 315 degrees; 8-15: the slow ring at 0, 45, ...
  // 315; the object itself is the fast orb at 0 degrees.
  for (int i = 1; i <= 7; ++i) {
    // Speeds are pixels a tick along the angle: orb 1, at 45 degrees, gains about 0.85 px to the
    // right and 0.85 px upwards.
    FOrbX[static_cast<size_t>(i)] += TableCos(45 * i) * 1.2;
    FOrbY[static_cast<size_t>(i)] += TableNegSin(45 * i) * 1.2;
  }
  for (int i = 8; i <= 15; ++i) {
    FOrbX[static_cast<size_t>(i)] += TableCos(45 * (i - 8)) * 0.6;
    FOrbY[static_cast<size_t>(i)] += TableNegSin(45 * (i - 8)) * 0.6;
  }
  MoveByAngle(0, 1.2);
}

void TPyoon::Draw(uint8_t visible) {
  if (visible != 0 && FBitmap && FAnimIndex >= 0 && FAnimIndex < kAnimEntries) {
    int srcX = 0, srcY = 0;
    if (CellSource(FAnimFrames[static_cast<size_t>(FAnimIndex)], srcX, srcY))
      for (size_t i = 1; i < FOrbX.size(); ++i)
        FGame->DrawBitmap(FBitmap, Trunc(FOrbX[i]) - CamX(FGame), Trunc(FOrbY[i]) - CamY(FGame), srcX, srcY, FWidth,
                          FHeight, kNoMirror, kDrawTransparent, kUpright);
  }
  // The base draws the object's own orb, the sixteenth of the explosion, and is called even when
  // the others are skipped.
  TEFObj::Draw(visible);
}

// Orbs 8 and 12 are the slow ones at 0 and 180 degrees and part by 1.2 px a tick, so the gap
// passes 512 after 427 ticks. The fast orbs have then flown about 512 px each.
bool TPyoon::IsGone() { return FOrbX[8] - FOrbX[12] > 512; }

// ---- Water ----

TSibuki::TSibuki(TGame* game, double x, double y, uint8_t dir) : TEFObj(game, x, y, dir) {
  FBitmap = game->FBitmaps->Find("sibuki");
  FWidth = FHeight = 32;
  SetAnim("0,1,2,3", "10,10,10,10");
}

void TSibuki::Action() {
  // Keeps the splash 4 px above a liquid surface that may move; with the liquid off it stays where
  // it was made.
  if (FGame->FLiquidOn != 0) SetY(FGame->FLiquidY - 4);
}

TAwa::TAwa(TGame* game, double x, double y) : TEFObj(game, x, y, 0) {
  FBitmap = game->FBitmaps->Find("awa");
  FWidth = FHeight = 8;
  SetAnim("0", "0");
}

void TAwa::Action() {
  SetY(FExactY - 1.5);
  // Counting before the test gives five ticks right and five left in every ten, a sway of 1.5 px
  // with no lasting drift.
  ++FCounter;
  if (FCounter % 10 < 5)
    SetX(FExactX + 0.3);
  else
    SetX(FExactX - 0.3);
}

bool TAwa::IsGone() {
  // Without a liquid level the water is made of tiles, and the bubble ends on leaving them;
  // otherwise it ends at the surface.
  if (FGame->FLiquidOn == 0) return !FGame->IsWaterTile(FX, FY);
  return FY <= FGame->FLiquidY;
}

// ---- The mini-boss death ----

TBossEnd::TBossEnd(TGame* game, double x, double y, int width, int height, const CBitmap8* bitmap, int frame,
                   uint8_t dir, int eventCode)
    : TEFObj(game, x, y, dir), FEventCode(eventCode) {
  FBitmap = bitmap;
  FWidth = width;
  FHeight = height;
  FAnimFrames[0] = frame;
  // Duration 0 holds the one cell, so the end comes from FCounter in IsGone and not from the
  // animation.
  FAnimDurations[0] = 0;
}

TBossEnd::~TBossEnd() {
  // Freed at its end or with its list: while the hero lives the stage switches to the
  // section of the event code on its next tick.
  TVoltaro* hero = FGame ? FGame->FVoltaro.Get() : nullptr;
  if (hero && hero->FHP > 0) FGame->FWarpScene = FEventCode;
}

void TBossEnd::Action() {
  // Bursts fall on counts 0, 25, ... 200, nine in all. The remaining ticks up to 240 let the last
  // 16-tick explosion finish before the section switch.
  if (FCounter % 25 == 0 && FCounter <= 200) {
    FGame->FSE->Play("d6s2", kSeOnce, kSeScreenChannel, kSeForce);
    const int dx = Random(FWidth / 2);
    const int dy = Random(FHeight / 2);
    FGame->FEffects->Make<TD6S2>(FGame, static_cast<double>(FX + dx), static_cast<double>(FY + dy), FDir);
  }
  ++FCounter;
}

void TBossEnd::Draw(uint8_t visible) { TEFObj::Draw(FCounter % 6 <= 2 ? visible : kInvisible); }

bool TBossEnd::IsGone() { return FCounter >= 240; }

// ---- The hit mark ----

TVulnerable::TVulnerable(TGame* game, double x, double y, uint8_t dir, TVoltaro* hero)
    : TEFObj(game, x, y, dir), FHero(hero) {
  FBitmap = game->FBitmaps->Find("vulnerable");
  FWidth = 32;
  FHeight = 16;
  SetAnim("0,1,2,3", "5,5,5,5");
}

void TVulnerable::Draw(uint8_t visible) {
  // Only X follows the hero; the height stays as created. Once the reference reads null the mark
  // stays in place.
  if (TVoltaro* hero = FHero.Get()) SetX(hero->FExactX);
  TEFObj::Draw(visible);
}

// ---- The weapon-get orbs ----

TEnergy::TEnergy(TGame* game, double x, double y, uint8_t dir)
    : TEFObj(game, x, y, dir), FCentreX(x), FCentreY(y) {
  FBitmap = game->FBitmaps->Find("pyoon");
  FWidth = FHeight = 32;
  SetAnim("0,1,2,-1", "5,5,5,5");
  game->FSE->Play("energy", kSeLoop, kSeAnyChannel, kSeForce);
}

void TEnergy::Action() {
  // Each tick starts again from the fixed centre, so the spiral gathers no rounding error; the
  // other three orbs sit 90 degrees apart on the same radius.
  SetX(FCentreX);
  SetY(FCentreY);
  MoveByAngle(FAngle, FRadius);
  for (int i = 1; i <= 3; ++i) {
    const int a = FAngle + 90 * i;
    FOrbX[static_cast<size_t>(i)] = Trunc(FCentreX + TableCos(a % 360) * FRadius);
    FOrbY[static_cast<size_t>(i)] = Trunc(FCentreY + TableNegSin(a % 360) * FRadius);
  }
  FRadius -= 2.5;
  // From 100 the radius takes 41 ticks to fall below 0, and each restart counts one finished sweep
  // in FCounter.
  if (FRadius < 0) {
    FRadius = 100.0;
    ++FCounter;
  }
  FAngle += 10;
}

void TEnergy::Draw(uint8_t visible) {
  if (visible != 0 && FBitmap && FAnimIndex >= 0 && FAnimIndex < kAnimEntries) {
    int srcX = 0, srcY = 0;
    if (CellSource(FAnimFrames[static_cast<size_t>(FAnimIndex)], srcX, srcY))
      for (size_t i = 1; i <= 3; ++i)
        FGame->DrawBitmap(FBitmap, FOrbX[i] - CamX(FGame), FOrbY[i] - CamY(FGame), srcX, srcY, FWidth, FHeight,
                          kNoMirror, kDrawTransparent, kUpright);
  }
  TEFObj::Draw(visible);
}

// Not a pure query: once the fourth sweep is done, a call also silences all sound channels, which
// ends the loop started in the constructor.
bool TEnergy::IsGone() {
  if (FCounter <= 3) return false;
  FGame->FSE->Stop(kSeAllChannels);
  return true;
}

// ---- Ice and cloud fragments ----

TKumoIce::TKumoIce(TGame* game, double x, double y, int variant, uint8_t isIce)
    : TEFObj(game, x, y, 0), FVariant(variant), FIsIce(isIce) {
  FBitmap = game->FBitmaps->Find(isIce != 0 ? "glacioman_wp1" : "kumo");
  FWidth = FHeight = 16;
  for (int i = 0; i < 5; ++i) {
    const size_t n = static_cast<size_t>(i);
    FPartX[n] = x + 2 * i - 4;
    FPartY[n] = y - 8 + Random(12);
    // The outer pieces drift fastest: -0.4, -0.2, 0, 0.2 and 0.4 px a tick, so the five fan out.
    FStep[n] = (i - 2) / 5.0;
    FPartSpeed[n] = -10 - Random(8);
  }
}

void TKumoIce::Action() {
  for (size_t n = 0; n < 5; ++n) {
    // Vertical speed is in quarter pixels: it grows by 1 a tick up to 20, a fall of 5 px a tick.
    if (FPartSpeed[n] < 20) ++FPartSpeed[n];
    FPartX[n] += FStep[n];
    FPartY[n] += FPartSpeed[n] / 4.0;
    // The tile is tested at the centre of the 16 px piece. Each piece bounces once and then falls
    // through the ground, which lets it reach the lower edge that IsGone waits for.
    if (FBounced[n] == 0 && FGame->IsTileBlocked(Trunc(FPartX[n]) + 8, Trunc(FPartY[n]) + 8)) {
      FBounced[n] = 1;
      FPartSpeed[n] = -12;
    }
  }
}

void TKumoIce::Draw(uint8_t visible) {
  if (visible == 0 || !FBitmap || FGame->FTick % 6 > 2) return;
  for (int i = 0; i < 5; ++i) {
    int srcX = 0, srcY = 0;
    if (FIsIce != 0) {
      // Gives 0, 16, 32, 48 and 0 again: the fifth piece reuses the first cell.
      srcX = 16 * i % 64;
      srcY = 32;
    } else {
      srcX = FVariant == 1 ? 64 : 80;
    }
    FGame->DrawBitmap(FBitmap, Trunc(FPartX[static_cast<size_t>(i)]) - CamX(FGame),
                      Trunc(FPartY[static_cast<size_t>(i)]) - CamY(FGame), srcX, srcY, 16, 16, kNoMirror,
                      kDrawTransparent, kUpright);
  }
}

bool TKumoIce::IsGone() {
  // One piece still above the view's lower edge keeps the whole group alive.
  for (double y : FPartY)
    if (!(y > CamY(FGame) + 224)) return false;
  return true;
}

// ---- The propeller ----

TPropeller::TPropeller(TGame* game, double x, double y, uint8_t dir) : TEFObj(game, x, y, dir) {
  const bool alt = game->StageId() == TStageId::Scrapo && game->FSceneNo == 0;
  FBitmap = game->FBitmaps->Find(alt ? "tpropellern_a" : "tpropellern");
  FWidth = FHeight = 32;
  SetAnim("6,7,-1", "4,4,4");
}

void TPropeller::Action() {
  // FSpeedY is in quarter pixels and starts at 0; it stops falling at -24, a climb of 6 px a tick.
  SetY(FExactY + FSpeedY / 4.0);
  if (FSpeedY >= -23) --FSpeedY;
}

// Gone only when its lower edge has passed above the top of the view.
bool TPropeller::IsGone() { return FY + FHeight < CamY(FGame); }

}  // namespace vqx
