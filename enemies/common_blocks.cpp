// The count-down bomb and the appearing-block trio.
#include "enemies/common_blocks.h"

#include <iterator>
#include <string>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/enemy_attack.h"
#include "stage/hero.h"

namespace vqx {

// ---- The count-down bomb ----

TCBomb::TCBomb(TGame* game, int x, int y, uint8_t mount, TVoltaro* hero)
    : TEnemy(game, x, y, 0, hero, "cbomb"), FMount(mount) {
  // The entries up to eBlinkLoop, each mount with its own eight cells, then the jump.
  const int frames[] = {0, 1, 5, 2, 5, 3, 5, 4, 7, 5};
  // The jump is appended right after these cells, so their count must equal its index, 10. A cell
  // added without moving the enum stops the build.
  static_assert(std::size(frames) == eBlinkLoop);
  std::string list;
  // Mount 2 adds 16, for example, which gives 16,17,21,18,21,19,21,20,23,21.
  for (int f : frames) list += std::to_string(f + 8 * mount) + ",";
  // A jump is written as minus the target entry plus one: eBlink is 8, so -9 goes back to entry 8.
  SetAnim(list + std::to_string(-(eBlink + 1)), "0,15,5,15,5,15,5,15,2,2,0", eIdle, "cbomb");
  static const TRect kBoxes[3] = {{6, 8, 27, 23}, {8, 5, 23, 26}, {4, 8, 25, 23}};
  // A mount above 2 falls back to the box of mount 0.
  const TRect box = kBoxes[mount <= 2 ? mount : 0];
  FSavedBoxes.Guard = FSavedBoxes.Solid = box;
  SetBoxes(FSavedBoxes);
}

// Standing on it starts the count-down for mount 1 alone, and the idle test keeps a second landing
// from restarting it. The base still lands the hero in all cases.
void TCBomb::LandHero() {
  if (FMount == 1 && FAnimIndex == eIdle) FAnimIndex = eCountdown, FAnimTick = 0;
  TEnemy::LandHero();
}

void TCBomb::BlockHeroLeft() {
  if (FMount == 0 && FAnimIndex == eIdle) FAnimIndex = eCountdown, FAnimTick = 0;
  TEnemy::BlockHeroLeft();
}

void TCBomb::BlockHeroRight() {
  if (FMount == 2 && FAnimIndex == eIdle) FAnimIndex = eCountdown, FAnimTick = 0;
  TEnemy::BlockHeroRight();
}

// FCounter runs from the start of the count-down: a beep every 20 ticks from 0 to 60, matching the
// 15 + 5 tick pairs of the animation, then the burst at 80.
void TCBomb::Action() {
  if (FAnimIndex == eIdle) return;  // not started
  if (FCounter == 0 || FCounter == 20 || FCounter == 40 || FCounter == 60)
    FGame->FSE->Play("countdown", kSeOnce, kSeAnyChannel, kSeForce);
  if (FCounter == 80) {
    FGame->FSE->Play("d6s2", kSeOnce, kSeAnyChannel, kSeForce);
    FGame->AddEnemyAttack(new TGeneralBomb(FGame, FX - 16, FY - 16, 0, FHero, 2));
    FActive = 0;
    FSpawnState = 0;
    return;
  }
  ++FCounter;
}

void TCBomb::Draw(uint8_t visible) {
  // Just started, it pops 4 px out of its mounting for 10 ticks.
  const int x = FX, y = FY;
  // The shift is for the picture alone, so FX and FY are put back after drawing and the position
  // used elsewhere stays on the mounting.
  if (FAnimIndex == eCountdown && FAnimTick < 10) {
    if (FMount == 0) FX += 4;
    if (FMount == 1) FY += 4;
    if (FMount == 2) FX -= 4;
  }
  TEnemy::Draw(visible);
  FX = x;
  FY = y;
}

// ---- The appearing-block trio ----

TBBlock::TBBlock(TGame* game, const std::array<TPoint, 3>& positions, int phase, int delay, TVoltaro* hero)
    : TEnemy(game, 0, 0, 0, hero, "bblock"), FPositions(positions), FPhase(phase), FDelay(delay) {
  FActive = 1;
  FTargetable = 0;
}

// Moves this one object onto one of its three blocks. n must be 0 to 2; callers rule out the -1 of
// Building and Staying first.
void TBBlock::PlaceAt(int n) {
  SetX(FPositions[static_cast<size_t>(n)].X);
  SetY(FPositions[static_cast<size_t>(n)].Y);
}

// After the delay the phase changes every 60 ticks, a cycle of 240. Block 0 builds in phase 0 and
// stays in phase 1 while block 1 builds; in phase 3 block 2 stays and nothing builds.
void TBBlock::Action() {
  if (FDelay > 0) {
    --FDelay;
    return;
  }
  ++FCounter;
  if (FCounter % 60 == 0) {
    FPhase = FPhase >= 3 ? 0 : FPhase + 1;
    FAnimIndex = eBuild;
    FAnimTick = 0;
  }
  if (FAnimIndex == eBuild && FAnimTick == 1) {
    // Phase 3 has no building block, so the place of block 2 decides whether the sound is heard.
    const int n = Building() >= 0 ? Building() : 2;
    const int x = FPositions[static_cast<size_t>(n)].X, camX = FGame->FCamera->X;
    // A block partly inside the 256 px wide view counts as on screen.
    if (x + FWidth > camX && x < camX + 256) FGame->FSE->Play("block", kSeOnce, kSeScreenChannel, kSeNoForce);
  }
}

void TBBlock::Draw(uint8_t visible) {
  if (FDelay > 0) return;
  if (visible != 0) {
    if (Staying() >= 0) {
      PlaceAt(Staying());
      DrawCell(kFullCell);
    }
    if (Building() >= 0 && FAnimIndex >= 0 && FAnimIndex < kAnimEntries) {
      PlaceAt(Building());
      DrawCell(FAnimFrames[static_cast<size_t>(FAnimIndex)]);
    }
  }
  // Stepped even when not visible, so blinking or hiding does not hold up the build animation;
  // during the delay it stands still.
  StepAnim();
}

// Tests both present blocks with the one solid box by moving the object to each in turn. Side 0 is
// the hero's head, 1 his right, 2 his left, anything else his feet; true means a block has
// answered the contact.
bool TBBlock::CheckSolidSide(int side) {
  TVoltaro* hero = FHero;
  if (!hero || FDelay > 0 || !RectIsSet(FSolidBox)) return false;
  TPoint points[3];
  int n = HeroContactPoints(*hero, side, points);
  // A standing or walking hero never bumps his head on a block; a sliding hero's sides are
  // nearer his middle.
  if (side == 0 && (hero->FState == hsStand || hero->FState == hsWalk)) n = 0;
  if ((side == 1 || side == 2) && hero->FState == hsSlide) {
    const int dx = side == 1 ? 21 : 10;
    points[0] = {hero->FX + dx, hero->FY + 15};
    points[1] = {hero->FX + dx, hero->FY + 30};
    n = 2;
  }
  // The staying block goes first and the first hit returns, so it wins when he touches both.
  const int order[2] = {Staying(), Building()};
  for (int at : order) {
    if (at < 0) continue;
    PlaceAt(at);
    for (int i = 0; i < n; ++i) {
      if (!PointInSolidBox(points[i].X, points[i].Y)) continue;
      FCurrent = at;
      if (side == 1 || side == 2) {
        // Walking into a block he already overlaps: he is put on top instead.
        const int dx = side == 1 ? 19 : 12;
        // These points lie 2 px further inside him than the sliding ones, 19 against 21 on the
        // right and 12 against 10 on the left.
        if (PointInSolidBox(hero->FX + dx, hero->FY + 12) || PointInSolidBox(hero->FX + dx, hero->FY + 20))
          LandHero();
        else if (side == 1)
          BlockHeroLeft();
        else
          BlockHeroRight();
      } else if (side == 0) {
        StopHeroHead();
      } else {
        LandHero();
      }
      SolidTouched();
      return true;
    }
  }
  return false;
}

// Drawing and testing leave the object on whichever block came last, so these four handlers return
// it to the touched one before the base acts.
void TBBlock::StopHeroHead() {
  PlaceAt(FCurrent);
  TEnemy::StopHeroHead();
}
void TBBlock::LandHero() {
  PlaceAt(FCurrent);
  TEnemy::LandHero();
}
void TBBlock::BlockHeroLeft() {
  PlaceAt(FCurrent);
  TEnemy::BlockHeroLeft();
}
void TBBlock::BlockHeroRight() {
  PlaceAt(FCurrent);
  TEnemy::BlockHeroRight();
}

}  // namespace vqx
