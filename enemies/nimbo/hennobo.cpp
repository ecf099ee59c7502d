// The egg bird, its egg and the chicks.
#include "enemies/nimbo/hennobo.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <span>

#include "enemies/nimbo/nimbo_common.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"

namespace vqx {

namespace {

// Where the chicks go, from the hatching point, by pattern.
constexpr TPoint kPattern0[] = {{16, -32}, {32, -16}, {32, 16}, {16, 32}, {-16, 32}, {-32, 16}, {-32, -16}, {-16, -32}};
constexpr TPoint kPattern1[] = {{16, 16}, {-16, -16}, {16, -16}, {-16, 16}, {32, 32}, {-32, -32}, {32, -32}, {-32, 32}};
constexpr TPoint kPattern2[] = {{16, 16}, {-16, -16}, {16, -16}, {-16, 16}, {32, -8}, {0, -32}, {-32, -24}, {16, -32}};
// Nine places on the two diagonals, one of them the hatching point itself; the chick sent to {0,
// 0} just waits there to aim.
constexpr TPoint kPattern3[] = {{0, 0},   {16, -16},  {-16, 16}, {16, 16},  {-16, -16},
                                {32, 32}, {-32, -32}, {48, 48},  {-48, -48}};

std::span<const TPoint> PatternTargets(int pattern) {
  switch (pattern) {
    case 0:
      return kPattern0;
    case 1:
      return kPattern1;
    case 2:
      return kPattern2;
    default:
      return kPattern3;
  }
}

// The chick's ticks: when it starts for its place, when it sets off at the hero, and how old
// it must be before it may leave by the view.
constexpr int kChickMoves = 6;
// This also ends the move to the place. Ticks 6 to 89 allow 84 steps of 2 px, and the farthest
// offset, 48, needs 24, so the chicks stand still well before they aim.
constexpr int kChickAims = 90;
constexpr int kChickLeaves = 180;

}  // namespace

// ---------------------------------------------------------------------------------------
// The bird

THennobo::THennobo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "hennobo") {
  FDir = FacingHero(x, hero);
}

void THennobo::Respawn() {
  TEnemy::Respawn();
  FDir = FacingHero(FX, FHero);
  FDropped = 0;
}

void THennobo::Action() {
  // FDir isn't updated here, so the bird flies on past the hero instead of turning after him.
  AddX(FDir == 0 ? 2 : -2);
  TVoltaro* hero = FHero;
  if (FDropped == 0 && hero && std::abs(hero->FX - FX) <= kDropReach) {
    FDropped = 1;
    FAnimIndex = heDropped;
    FAnimTick = 0;
    FTouchBox.Bottom = FSavedBoxes.Touch.Bottom - kEggHeight;
    FDamageBox.Bottom = FSavedBoxes.Damage.Bottom - kEggHeight;
    FGame->AddEnemyAttack(new THennoEgg(FGame, FX, FY + 16, hero));
  }
}

void THennobo::Die() {
  TGame& g = *FGame;
  // The base Die isn't called, so the bird takes itself out of play here.
  FActive = 0;
  FSpawnState = 0;
  const int x = FX + Trunc((FWidth - 32) / 2.0);
  AddSinglePyoon(g, x, FY);
  DropItem(-1, -1);
  if (FDropped == 0) {
    // The egg goes up with it.
    AddSinglePyoon(g, x, FY + 16);
    DropItem(FX + (FWidth - 16) / 2, FY + (FHeight - 16) / 2 + 16);
  }
}

// ---------------------------------------------------------------------------------------
// The egg

THennoEgg::THennoEgg(TGame* game, int x, int y, TVoltaro* hero) : TEAObj(game, x, y, 0, hero) {
  FBitmap = game->FBitmaps->Find("henno_egg");
  FWidth = FHeight = 32;
  FHP = 20;
  FPower = 2;
  FHitKind = 0;
  SetAnim("0,1", "0,0");
  FTouchBox = FDamageBox = {6, 6, 26, 25};
}

void THennoEgg::Action() {
  if (FHatched != 0) ++FCounter;
  // The speed is in quarter pixels and grows to 28, that is 7 px a tick. The shell falls by the
  // same steps, but without the floor test it drops through the ground.
  if (FSpeedY < 28) ++FSpeedY;
  AddY(FSpeedY / 4.0);
  if (FHatched == 0 && (FGame->IsTileBlocked(FX + FTouchBox.Left, FY + FTouchBox.Bottom) ||
                        FGame->IsTileBlocked(FX + FTouchBox.Right, FY + FTouchBox.Bottom)))
    Hatch();
}

void THennoEgg::Hatch() {
  TGame& g = *FGame;
  FTouchBox = FDamageBox = TRect{};
  FHatched = 1;
  // A small hop for the shell: the next ticks move it 0.75, 0.5 and 0.25 px up, 1.5 px in all,
  // before it falls.
  FSpeedY = -4;
  g.FSE->Play("bubble", kSeOnce, kSeAnyChannel, kSeForce);
  FPattern = Random(4);
  // The targets are relative to this point: with the egg at (100, 80) the chicks start at (92,
  // 72), and the offset {32, -16} gives the place (124, 56).
  const int sx = FX - 8, sy = FY - 8;
  for (const TPoint& t : PatternTargets(FPattern))
    g.AddEnemyAttack(new THennoSmall(&g, sx, sy, sx + t.X, sy + t.Y, FHero));
}

void THennoEgg::Draw(uint8_t visible) {
  if (FHatched == 0) {
    TEAObj::Draw(visible);
    return;
  }
  // The two halves of the shell fly apart, shown four ticks in eight.
  if (visible == 0 || !FBitmap || FCounter % 8 > 3) return;
  const TCamera& cam = *FGame->FCamera;
  const int y = FY - cam.Y;
  // Both halves start from FX and move half a pixel a tick: at FCounter 20 they are 10 px to its
  // left and right.
  FGame->DrawBitmap(FBitmap, Trunc(FX - FCounter / 2.0) - cam.X, y, 32, 0, 16, 32, kNoMirror, kDrawTransparent,
                    kUpright);
  FGame->DrawBitmap(FBitmap, Trunc(FX + FCounter / 2.0) - cam.X, y, 48, 0, 16, 32, kNoMirror, kDrawTransparent,
                    kUpright);
}

bool THennoEgg::IsGone() {
  if (FHatched == 0) return TEAObj::IsGone();
  return FY > FGame->FCamera->Bottom;
}

void THennoEgg::Die() {
  AddSinglePyoon(*FGame, FX, FY);
  TEAObj::Die();
}

// ---------------------------------------------------------------------------------------
// The chicks

THennoSmall::THennoSmall(TGame* game, int x, int y, int targetX, int targetY, TVoltaro* hero)
    : TEAObj(game, x, y, 0, hero), FTargetX(targetX), FTargetY(targetY) {
  FBitmap = game->FBitmaps->Find("henno_small");
  FWidth = FHeight = 16;
  FHP = 10;
  FPower = 1;
  FHitKind = 0;
  SetAnim("0,1,2,3,-1", "5,5,5,5,0");
  FTouchBox = FDamageBox = {4, 4, 11, 11};
}

void THennoSmall::Action() {
  ++FCounter;
  if (FCounter >= kChickMoves && FCounter < kChickAims && FInPlace == 0) {
    // The axes step separately, so an offset of {32, -16} takes 8 ticks slantwise and then 8
    // straight across.
    SetX(StepToward(FX, FTargetX, 2));
    SetY(StepToward(FY, FTargetY, 2));
    if (FX == FTargetX && FY == FTargetY) FInPlace = 1;
  }
  TVoltaro* hero = FHero;
  if (FCounter == kChickAims && hero) {
    // The angle is taken once. With the hero 30 px to the right and 40 px below, each later tick
    // adds 1.2 and 1.6 px; without a hero it stays 0 and the chick flies right.
    FAngle = std::atan2(static_cast<double>(hero->FY - FY), static_cast<double>(hero->FX - FX));
    FDir = std::abs(FAngle) < std::numbers::pi / 2 ? 0 : 1;
  } else if (FCounter > kChickAims) {
    AddX(std::cos(FAngle) * 2);
    AddY(std::sin(FAngle) * 2);
  }
}

// A chick hatched near the edge may pass out of view on the way to its place; the age limit keeps
// it until it has aimed and set off.
bool THennoSmall::IsGone() { return FCounter > kChickLeaves && TEAObj::IsGone(); }

void THennoSmall::Burst() { AddSinglePyoon(*FGame, FX - 8, FY - 8); }

void THennoSmall::HeroTouched() {
  // Burst reads the chick's position, so it comes before the removal. DropItem isn't called on
  // this path, only in Die.
  Burst();
  FGame->FEnemyAttacks->Remove(this);
}

void THennoSmall::Die() {
  DropItem();
  Burst();
  TEAObj::Die();
}

}  // namespace vqx
