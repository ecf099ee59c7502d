/*
 * Moves, draws and retires the parts of two hero weapons and the short-lived effects they shed.
 * Each weapon object is a small state machine on FMode: Action picks the movement for the mode,
 * Draw picks the cells, and IsGone decides by mode whether the object may leave. A shield piece
 * takes its place from the hero, its angle and a counter, all of which Action and Draw share. The
 * wheel changes mode through Launch and Scatter, and once scattered it lives on only as four flame
 * positions.
 */
#include "stage/weapons/shield_wheel.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/random.h"
#include "stage/hero.h"
#include "stage/weapons/weapon_parts.h"

namespace vqx {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr TRect kShieldBox{-2, -2, 17, 17};
constexpr int kOrbitRadius = 24;
constexpr int kSpreadingFrame = 9;  // the hitting piece's own cell while the pieces close in

// A point at distance r and angle a (radians, y down) from (x, y), the offsets truncated.
void PointOnCircle(int x, int y, double r, double a, int& px, int& py) {
  px = x + Trunc(r * std::cos(a));
  py = y + Trunc(r * std::sin(a));
}
}  // namespace

// ---- The scrap shield ----

TScrapoShield::TScrapoShield(TGame* game, TVoltaro* owner, int index)
    : TVAObj(game, owner ? owner->FX : 0, owner ? owner->FY : 0, 0, owner) {
  FWeaponKind = wkScrapShield;
  FPierceOnKill = 1;
  FPierceAlways = 1;
  FHP = 60;
  FWidth = FHeight = 16;
  FBitmap = game->FBitmaps->Find("va_scrapo_s");
  // Index 1 starts at 120 degrees, 2 at 240 and 3 at 360, which is the same place as 0.
  FTheta = index * 2 * kPi / 3;
  FCounter = 40;
  FSecondFrame = Random(5) + 4;
  FOwnFrame = Random(4);
  SetAnim(std::to_string(FOwnFrame), "0");
  FTouchBox = kShieldBox;
}

bool TScrapoShield::Centre(int& x, int& y) const {
  const TVoltaro* hero = FOwner;
  if (!hero) return false;
  x = hero->FX + 8;
  y = hero->FY + 12;
  return true;
}

void TScrapoShield::Action() {
  FTouchBox = kShieldBox;
  // The counter runs only while spreading: it starts at 40, so the 40th call brings it to 0 and
  // begins the orbit.
  if (FMode == Spreading && --FCounter < 1) FMode = Orbiting;
  // FTheta no longer advances here, so the piece flies straight along the angle it had when
  // thrown. The return also skips the HP test below; IsGone takes out a thrown piece that breaks.
  if (FMode == Thrown) {
    AddX(3 * std::cos(FTheta));
    AddY(3 * std::sin(FTheta));
    return;
  }
  if (FHP <= 0) {
    Explode();
    return;
  }
  FTheta += kPi / 15;
  int cx = 0, cy = 0;
  // Without a hero the angle has moved on but the piece stays put. With one, the object itself
  // circles at 24 px even while spreading; only the drawn scrap starts farther out.
  if (!Centre(cx, cy)) return;
  SetX(cx + kOrbitRadius * std::cos(FTheta));
  SetY(cy + kOrbitRadius * std::sin(FTheta));
}

void TScrapoShield::Draw(uint8_t visible) {
  if (visible != 0) {
    int cx = 0, cy = 0, x = 0, y = 0;
    const bool centred = Centre(cx, cy);
    switch (FMode) {
      case Spreading:
        DrawCellAt(*this, kSpreadingFrame, FX, FY);
        if (centred) {
          // A counter of 40 stands for 24 + 104 = 128 px and 10 for 50 px; at 0 the radius meets
          // the orbit's 24 px, so the change of mode shows no jump.
          const double r = kOrbitRadius + 2.6 * FCounter;
          PointOnCircle(cx, cy, r, FTheta, x, y);
          DrawCellAt(*this, FOwnFrame, x, y);
          // The second piece trails by 60 degrees, half the gap between two shield objects, so
          // three objects show six evenly spaced pieces.
          PointOnCircle(cx, cy, r, FTheta - kPi / 3, x, y);
          DrawCellAt(*this, FSecondFrame, x, y);
        }
        break;
      case Orbiting:
        DrawCellAt(*this, FOwnFrame, FX, FY);
        if (centred) {
          PointOnCircle(cx, cy, kOrbitRadius, FTheta - kPi / 3, x, y);
          DrawCellAt(*this, FSecondFrame, x, y);
        }
        break;
      default:
        DrawCellAt(*this, FOwnFrame, FX, FY);
        // Half a turn from the flight angle puts the second piece 24 px straight behind the first.
        // No hero is needed for this.
        PointOnCircle(FX, FY, kOrbitRadius, FTheta - kPi, x, y);
        DrawCellAt(*this, FSecondFrame, x, y);
        break;
    }
  }
  // Stepped outside the visibility test, so the animation keeps its pace while the piece is not
  // drawn.
  StepAnim();
}

bool TScrapoShield::IsGone() {
  if (FMode != Thrown) return false;
  const TCamera& cam = *FGame->FCamera;
  // With a size of 16 the margin is 32 px on each side of the 256 by 224 view.
  const bool inside = cam.X - 2 * FWidth < FX && FX < cam.X + 256 + 2 * FWidth && cam.Y - 2 * FHeight < FY &&
                      FY < cam.Y + 224 + 2 * FHeight;
  return !inside || FHP <= 0;
}

void TScrapoShield::Explode() {
  FGame->AddEffect(new TScrapoEffect(FGame, FX, FY, FDir));
  TVAObj::Explode();
}

void TScrapoShield::HitTarget(TEnemy* target) {
  (void)target;
  FHP -= 10;
  PlayOnChannelZero(*FGame, "athit");
}

TScrapoEffect::TScrapoEffect(TGame* game, double x, double y, uint8_t dir) : TEFObj(game, x, y, dir) {
  FBitmap = game->FBitmaps->Find("va_scrapo_s");
  FWidth = FHeight = 16;
  for (size_t i = 0; i < 2; ++i) {
    const int dx = Random(32);
    const int dy = Random(32);
    const int speed = Random(5);
    const int frame = Random(7);
    FPartX[i] = x - 16 + dx;
    FPartY[i] = y - 16 + dy;
    // Quarter pixels a tick: -5 to -9, so a fragment first hops up by 1.25 to 2.25 px before it
    // falls.
    FPartSpeed[i] = -5 - speed;
    FPartFrame[i] = 2 + frame;
  }
}

void TScrapoEffect::Action() {
  for (size_t i = 0; i < 2; ++i) {
    FPartY[i] += FPartSpeed[i] / 4.0;
    // The fall speed stops growing at 28, which is 7 px a tick.
    if (FPartSpeed[i] < 28) ++FPartSpeed[i];
  }
}

void TScrapoEffect::Draw(uint8_t visible) {
  if (visible == 0) return;
  for (size_t i = 0; i < 2; ++i) DrawCellAt(*this, FPartFrame[i], Trunc(FPartX[i]), Trunc(FPartY[i]));
}

bool TScrapoEffect::IsGone() {
  const int bottom = FGame->FCamera->Bottom;
  return Trunc(FPartY[0]) >= bottom && Trunc(FPartY[1]) >= bottom;
}

// ---- The flame wheel ----

TCindrelWheel::TCindrelWheel(TGame* game, TVoltaro* owner)
    : TVAObj(game, owner ? owner->FX : 0, owner ? owner->FY : 0, owner ? owner->FDir : 0, owner) {
  FWeaponKind = wkFlameWheel;
  FPierceOnKill = 1;
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("va_cind_w1");
  SetAnim("0,1,2,3,4,5", "3,3,3,3,3,3", Lighting);
  SetAnim("6,7,8,9,10,11,-7", "6,6,6,6,6,6,0", BurningFirst);
  FTouchBox = TRect{2, 2, 29, 29};
}

bool TCindrelWheel::InWater() const {
  const TGame& g = *FGame;
  if (g.FLiquidOn == 0) return g.IsWaterTile(FX + 16, FY + 16);
  return g.FLiquidY < FY + 4;
}

void TCindrelWheel::Action() {
  TGame& g = *FGame;
  // Tested before the modes, so a wheel still held fizzles as well; scattered flames are exempt.
  if (FMode != Scattered && InWater()) {
    // It fizzles out in three bubbles.
    for (int i = 0; i < 3; ++i) {
      const int dx = Random(32);
      const int dy = Random(8);
      g.AddEffect(new TAwa(&g, FX - 8 + dx, FY + 16 + dy));
    }
    g.FHeroAttacks->Remove(this);
    return;
  }
  switch (FMode) {
    case Held:
      if (TVoltaro* hero = FOwner) {
        SetX(hero->FX);
        SetY(hero->FY);
        FDir = hero->FDir;
      }
      // The count goes on without a hero too, so a held wheel cannot stay held for good.
      if (++FCounter == 90) Launch();
      break;
    case Rolling:
      StepAnim();  // it burns twice as fast while rolling
      AddX(FDir == 0 ? 3.5 : -3.5);
      // Both probes lie on the centre column, so the front half overlaps a wall before the wheel
      // scatters. The break then skips this tick's fall and trail.
      if (g.IsTileBlocked(FX + 16, FY + 8) || g.IsTileBlocked(FX + 16, FY + 24)) {
        Scatter();
        break;
      }
      AddY(FSpeedY / 4.0);
      if (FSpeedY < 28) ++FSpeedY;
      if (g.IsTileBlocked(FX + 16, FY + 28)) {
        // Puts the probe row on the floor tile's top: FY 106 probes 134, which rounds down to 128
        // and gives FY 100. Left at 106, the lower wall probe at FY + 24 would lie inside the
        // floor on the next tick and scatter the wheel.
        SetY((FY + 28) / 16 * 16 - 28);
        // The next drop then starts from rest instead of with the speed gathered on the floor.
        FSpeedY = 0;
        // The remainder takes the sign of X: every column left of the map's edge leaves one.
        if (FX % 16 <= 2) g.AddEffect(new TCindrelEffect(&g, FX + 8, FY + 16, FDir));
      }
      break;
    default:
      for (size_t i = 0; i < 4; ++i) {
        // Flames 0 and 1 drift left, 2 and 3 right; all four share one fall speed, capped at 5 px
        // a tick.
        FFlameX[i] += i < 2 ? -1 : 1;
        FFlameY[i] += FSpeedY / 4.0;
      }
      if (FSpeedY < 20) ++FSpeedY;
      break;
  }
}

void TCindrelWheel::Launch() {
  if (TVoltaro* hero = FOwner) FDir = hero->FDir;
  FMode = Rolling;
}

void TCindrelWheel::Scatter() {
  FBitmap = FGame->FBitmaps->Find("va_cind_w2");
  // The size changes along with the bitmap because DrawCellAt cuts its cell by FWidth and FHeight.
  FWidth = FHeight = 16;
  FTouchBox = TRect{};
  FMode = Scattered;
  FSpeedY = 0;
  for (size_t i = 0; i < 4; ++i) {
    const int dx = Random(16);
    const int dy = Random(16);
    FFlameX[i] = FX - 8 + dx;
    FFlameY[i] = FY - 8 + dy;
  }
}

void TCindrelWheel::Draw(uint8_t visible) {
  if (FMode != Scattered) {
    TVAObj::Draw(visible);
    return;
  }
  // The flames flicker: shown for three ticks, hidden for the next three.
  if (visible == 0 || FGame->FTick % 6 > 2) return;
  for (size_t i = 0; i < 4; ++i) DrawCellAt(*this, static_cast<int>(i), Trunc(FFlameX[i]), Trunc(FFlameY[i]));
}

bool TCindrelWheel::IsGone() {
  switch (FMode) {
    case Held:
      return false;
    case Rolling:
      return TVAObj::IsGone();  // out of view, or HP below 1
    default: {
      // One flame still above the view's bottom edge keeps the whole object; drifting out sideways
      // does not count.
      const int bottom = FGame->FCamera->Y + 224;
      for (double y : FFlameY)
        if (Trunc(y) < bottom) return false;
      return true;
    }
  }
}

void TCindrelWheel::HitTarget(TEnemy* target) {
  (void)target;
  PlayOnChannelZero(*FGame, "athit");
}

TCindrelEffect::TCindrelEffect(TGame* game, double x, double y, uint8_t dir) : TEFObj(game, x, y, dir) {
  FBitmap = game->FBitmaps->Find("va_cind_w2");
  FWidth = FHeight = 16;
  SetAnim("5,6,7,8,9", "3,3,3,3,3");
}

}  // namespace vqx
