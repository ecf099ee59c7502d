// The crane (chains, magnets, scrap blocks and their debris) and the propeller rides
// (platforms, the dispenser, its blocks and their sparks).
#include "enemies/scrapo/scrapo_rides.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/keys.h"
#include "engine/sound.h"
#include "stage/hero.h"

namespace vqx {

using scrapo::Forward;
using scrapo::GoToEntry;

namespace {
constexpr int kVkLeft = 37, kVkRight = 39;

// Out of the view vertically: not strictly between camera Y - height and camera Y + 224.
bool OutOfViewVertically(const TRealObj& o) {
  // Both bounds are exclusive: with the camera at 224 and a height of 32, an object at 192 or 448
  // is out, and one at 193 or 447 is in.
  const int camY = o.FGame->FCamera->Y;
  return !(camY - o.FHeight < o.FY && o.FY < camY + 224);
}

// Takes the position separately from the object's own, so that the chain can repeat one cell and a
// platform can be drawn lower than it stands. A cell without a source draws nothing.
void DrawAt(const TRealObj& o, int cell, int x, int y) {
  int srcX = 0, srcY = 0;
  if (!o.CellSource(cell, srcX, srcY)) return;
  const TCamera& cam = *o.FGame->FCamera;
  o.FGame->DrawBitmap(o.FBitmap, x - cam.X, y - cam.Y, srcX, srcY, o.FWidth, o.FHeight, o.FDir, kDrawTransparent,
                      kUpright);
}
}  // namespace

// ---- The chain ----

TChain::TChain(TGame* game, int x, int y, TVoltaro* hero) : TScrapoFixture(game, x, y / 224 * 224, 0, hero, "chain") {}

// Twenty steps of 0.75 climb exactly 15 pixels, which is not yet enough; the next makes 15.75, and
// adding 16 leaves the chain 0.25 below its spawn point. As the cells are 16 apart, the jump does
// not show.
void TChain::Action() {
  if (!FRunning) return;
  AddY(-0.75);
  if (FSpawnY - FExactY > 15) AddY(16);  // an endless scroll
}

void TChain::Draw(uint8_t visible) {
  if (visible && FAnimIndex >= 0 && FAnimIndex < kAnimEntries)
    for (int i = 0; i < kCells; ++i) DrawAt(*this, FAnimFrames[FAnimIndex], FX, FY + 16 * i);
  StepAnim();
}

// ---- The magnet ----

TMagnet::TMagnet(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TScrapoFixture(game, x, y, dir, hero, "magnet") {}

void TMagnet::Run(bool on) {
  FRunning = on ? 1 : 0;
  GoToEntry(*this, on ? eRunning : eStopped);
}

void TMagnet::Action() {
  if (!FColumnRead) {
    // Its chain is the object listed just before it; the first of the list uses its own X.
    FColumnRead = 1;
    // Looked up on the first tick and not in the constructor, because the magnet joins the list
    // only after it is made.
    const TRealObj* before = nullptr;
    for (TRealObj* o : *FGame->FEnemies) {
      if (o == this) break;
      before = o;
    }
    FColumnX = before ? before->FX : FX;
  }
  if (FRunning) Shuttle();
  CatchHero();
}

// Travels from the spawn point to kReach away and back. Facing the spawn direction means outbound;
// each end does its work with the block, puts X exactly on the end so that overshoot does not add
// up, and turns round.
void TMagnet::Shuttle() {
  TGame& g = *FGame;
  const double farX = FSpawnX + (FSpawnDir == 0 ? kReach : -kReach);
  AddX(Forward(FDir, kSpeed));
  if (FDir == FSpawnDir) {
    if (FSpawnDir == 0 ? FExactX < farX : FExactX > farX) return;
    // The far end: drop what it carries and put a new block on the chain.
    if (FBlock && FBlock->FBlockState == TMagnetDust::dsCarried) FBlock->Drop();
    GoToEntry(*this, eRunning);
    // The new block starts 208 pixels down the magnet's 224-pixel screen: a magnet at Y 250 gives
    // 224 + 208 = 432.
    auto* block = new TMagnetDust(&g, FColumnX, FY / 224 * 224 + 208, FHero, this);
    g.AddEnemyAttack(block);
    FBlock = block;
    SetX(farX);
  } else {
    if (FSpawnDir == 0 ? FExactX > FSpawnX : FExactX < FSpawnX) return;
    // The spawn end: grab the block from the chain unless the hero stands on it.
    TMagnetDust* block = FBlock;
    if (block && block->FBlockState == TMagnetDust::dsOnChain && block->FStoodOn == 0 && FAnimIndex < eHolding) {
      block->FBlockState = TMagnetDust::dsCarried;
      // Without a solid box the hero cannot land on a carried block.
      block->FSolidBox = TRect{};
      GoToEntry(*this, eHolding);
    }
    SetX(FSpawnX);
  }
  FDir = FDir == 0 ? 1 : 0;
}

// Holds an airborne hero who is 32 to 64 pixels below the magnet's Y and at most 20 to either
// side; leaving that window sets the animation back to running.
void TMagnet::CatchHero() {
  TVoltaro* hero = FHero;
  if (!hero || hero->FState != hsAir) return;
  const bool in = hero->FY >= FY + 32 && hero->FY <= FY + 64 && std::abs(hero->FX - FX) <= 20;
  if (!in) {
    if (FHolding) {
      FHolding = 0;
      GoToEntry(*this, eRunning);
    }
    return;
  }
  if (!FHolding) {
    FHolding = 1;
    GoToEntry(*this, eHolding);
  }
  // The lift is limited to one pixel a tick and ends at 32 below the magnet: from 40 below he
  // rises by 1, from 32.5 by only 0.5. Clearing his speed afterwards keeps the fall from building
  // up.
  const double up = std::max(-1.0, (FY + 32) - hero->FExactY);
  if (up < 0) hero->MoveY(kFollowCamera, up);
  hero->FSpeedY = 0;
  // Draws him sideways by a pixel a tick towards one left of the magnet's X.
  if (hero->FX < FX - 1)
    hero->MoveX(kFollowCamera, 1);
  else if (hero->FX > FX - 1)
    hero->MoveX(kFollowCamera, -1);
  // The two arrow keys are read from the keyboard's state, not from the key slots.
  if (FDir == 0 && FGame->IsVirtualKeyDown(kVkRight))
    hero->MoveX(kFollowCamera, kSpeed);
  else if (FDir == 1 && FGame->IsVirtualKeyDown(kVkLeft))
    hero->MoveX(kFollowCamera, -kSpeed);
}

// ---- The scrap block ----

TMagnetDust::TMagnetDust(TGame* game, int x, int y, TVoltaro* hero, TMagnet* magnet)
    : TEAObj(game, x, y, 0, hero), FMagnet(magnet) {
  FWidth = 16;
  FHeight = 32;
  FBitmap = game->FBitmaps->Find("magnet_dust");
  SetAnim("0", "0");
  FHP = 10;
  FPower = 0;
  FDamageBox = FSolidBox = TRect{1, 1, 14, 30};
}

void TMagnetDust::Action() {
  TGame& g = *FGame;
  switch (FBlockState) {
    case dsOnChain:
      // The same pace as the chain's, so the block stays in step with it.
      if (FRising) AddY(-0.75);
      break;
    case dsCarried: {
      ++FCounter;
      // The counter runs only while the block is carried, so each block sheds at most two pieces
      // of debris.
      if (FCounter == 50 || FCounter == 90) g.AddEnemyAttack(new TMagnetDustAt(&g, FX, FY, FHero));
      if (const TMagnet* m = FMagnet) {
        // Closes in on a point 8 right of the magnet's X by at most 1.25 a tick, so a gap of 5
        // takes four ticks if the magnet stands still. The block also rises until it hangs 32
        // below.
        const double to = m->FExactX + 8 - FExactX;
        AddX(std::clamp(to, -1.25, 1.25));
        if (FY - m->FY > 32) AddY(-0.6);
      }
      break;
    }
    default:
      // The speed is in quarter pixels: the fall starts at 0.25 a tick and levels off at 7.
      if (FSpeedY < 28) ++FSpeedY;
      AddY(FSpeedY / 4.0);
      break;
  }
  FStoodOn = 0;  // the hero's landing of this tick sets it again
}

// Leaving the view sideways does not remove the block.
bool TMagnetDust::IsGone() { return OutOfViewVertically(*this); }

void TMagnetDust::Die() {
  TGame& g = *FGame;
  if (TMagnet* m = FMagnet) {
    if (m->FAnimIndex > 6) GoToEntry(*m, TMagnet::eRunning);
    if (m->FBlock == this) m->FBlock = nullptr;  // an older block leaves the current one alone
  }
  AddSinglePyoon(g, FX - 8, FY);
  g.FEnemyAttacks->Remove(this);
}

void TMagnetDust::LandHero() {
  TVoltaro& hero = *FHero;
  if (FGame->IsTileBlocked(hero.FX + 16, hero.FY + 4)) {
    // Pressed into the ceiling: hurt, and down through the block.
    FSolidBox = TRect{};
    hero.TakeDamage(2, hkKnockBack, kWithKnockBack);
    // The jump loses its speed at once, so the hero drops instead of rising.
    hero.Jump();
    hero.FSpeedY = 0;
    return;
  }
  if (hero.FState == hsStand || hero.FState == hsWalk) {
    hero.MoveY(kFollowCamera, -0.75);
  } else if (hero.FState == hsAir && hero.FSpeedY > 0) {
    hero.FSpeedY = 0;
    hero.SetState(hsStand, 0);
    hero.PlaySound("tyakuti", kSeHeroChannel);
  }
  FStoodOn = 1;
  // The box's top is 1, so a block at Y 400 puts the hero at 370.
  hero.SetY(FY + FSolidBox.Top - 31);
}

void TMagnetDust::BlockHeroLeft() {
  if (scrapo::LiftSideApplies(*this, *FHero)) TEAObj::BlockHeroLeft();
}

void TMagnetDust::BlockHeroRight() {
  if (scrapo::LiftSideApplies(*this, *FHero)) TEAObj::BlockHeroRight();
}

TMagnetDustAt::TMagnetDustAt(TGame* game, int x, int y, TVoltaro* hero) : TEAObj(game, x, y, 0, hero) {
  FWidth = FHeight = 16;
  FBitmap = game->FBitmaps->Find("magnet_dust");
  SetAnim("1", "0");
  FHP = 280;
  FPower = 1;
  FTouchBox = TRect{4, 3, 11, 10};
}

void TMagnetDustAt::Action() {
  if (FSpeedY < 24) ++FSpeedY;
  AddY(FSpeedY / 4.0);
}

// ---- The propeller platform ----

TPropelleride::TPropelleride(TGame* game, int x, int y, int angle, TVoltaro* hero)
    : TScrapoFixture(game, x, y, 0, hero, "propelleride"), FAngle(angle) {
  // The platform moves itself by angle; these steps are the same motion split into X and Y, for
  // carrying the hero in LandHero().
  FStepX = TableCos(angle) * kStep;
  FStepY = TableNegSin(angle) * kStep;
}

// Moves out in ticks 0 to 119, waits, moves back in 240 to 359 and waits for the rest of the
// cycle. FMoveTick keeps the tick just used, because the counter has already advanced when
// LandHero() needs it.
void TPropelleride::Action() {
  const int t = FCounter;
  FMoveTick = t;
  if (t < 120)
    MoveByAngle(FAngle, kStep);
  else if (t >= 240 && t < 360)
    MoveByAngle(FAngle + 180, kStep);
  FCounter = (t + 1) % kCycle;
  if (TPropDust* block = FBlock) {
    block->SetX(FExactX);
    block->SetY(FExactY - 16);
  }
  // It sinks under a load: the hero stood on it last tick, or a block rides it.
  if (FLoaded) {
    // This is a depth and not a speed: it grows to 3 under a load, and Draw() doubles it to 6
    // pixels while FY stays unchanged.
    if (FSpeedY < 3) ++FSpeedY;
  } else if (FSpeedY > 0) {
    --FSpeedY;
  }
  // Cleared after it has been read, unless a block rides; LandHero() must set it anew each tick
  // the hero stands here.
  FLoaded = FBlock ? 1 : 0;
}

// The two spin cells alternate every three ticks, 6 and 7 under a load. Without one, tick 113
// gives spin 1 and bank 2, so cell 5.
int TPropelleride::PropellerFrame() const {
  const int t = FPropTick, spin = (t % 6) / 3;
  if (FLoaded) return spin + 6;
  const int b = t <= 107 ? 0 : t <= 111 ? 1 : t <= 115 ? 2 : 1;
  return spin + 2 * b;
}

void TPropelleride::Draw(uint8_t visible) {
  if (visible) DrawAt(*this, PropellerFrame(), FX, FY + FSpeedY * 2);
  FPropTick = (FPropTick + 1) % 120;
}

void TPropelleride::LandHero() {
  TVoltaro& hero = *FHero;
  if (hero.FState == hsAir) {
    // A rising hero passes through the platform from below.
    if (hero.FSpeedY <= 0) return;
    hero.FSpeedY = 0;
    hero.SetState(hsStand, 1);
    hero.PlaySound("tyakuti", kSeHeroChannel);
  } else if (FMoveTick < 120) {
    hero.MoveX(kFollowCamera, FStepX);
    hero.MoveY(kFollowCamera, FStepY);
  } else if (FMoveTick >= 240 && FMoveTick < 360) {
    hero.MoveX(kFollowCamera, -FStepX);
    hero.MoveY(kFollowCamera, -FStepY);
  }
  hero.SetY(FY + FSolidBox.Top - 30);
  FLoaded = 1;
}

void TPropelleride::BlockHeroLeft() {
  if (scrapo::LiftSideApplies(*this, *FHero)) TEnemy::BlockHeroLeft();
}

void TPropelleride::BlockHeroRight() {
  if (scrapo::LiftSideApplies(*this, *FHero)) TEnemy::BlockHeroRight();
}

// ---- The dispenser ----

TPropDustGen::TPropDustGen(TGame* game, TVoltaro* hero) : TCameraSetter(game, hero) { FTargetable = 0; }

void TPropDustGen::Action() {
  static constexpr int kFirst[] = {3344, 3410, 3536, 3600, 3664, 3792};
  static constexpr int kSecond[] = {3408, 3536, 3664, 3792};
  if (FCounter == 120)
    for (int x : kFirst) DropAt(x);
  else if (FCounter == 360)
    for (int x : kSecond) DropAt(x);
  FCounter = (FCounter + 1) % kCycle;
}

// Drops nothing where a block is already within 2 pixels of the column. Near the hero, within 32
// pixels, it also holds back, but only while some other block exists; with none left, one falls
// even above him.
void TPropDustGen::DropAt(int x) {
  TGame& g = *FGame;
  bool any = false;
  for (TPropDust* d : g.FEnemyAttacks->OfType<TPropDust>()) {
    any = true;
    if (std::abs(d->FX - x) <= 2) return;
  }
  if (any && FHero && std::abs(FHero->FX - x) <= 32) return;
  g.AddEnemyAttack(new TPropDust(&g, x, TPropDust::kDropY, FHero));
}

// ---- The propeller block and its sparks ----

TPropDust::TPropDust(TGame* game, int x, int y, TVoltaro* hero) : TEAObj(game, x, y, 0, hero) {
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("scrapolava");
  SetAnim("0", "0");
  FHP = 10;
  FPower = 0;
  FSolidBox = FDamageBox = TRect{3, 4, 28, 27};
}

void TPropDust::Action() {
  TGame& g = *FGame;
  if (!FOnRide) {
    if (FSpeedY < 28) ++FSpeedY;
    AddY(FSpeedY / 4.0);
    // A platform at Y 300 catches the block once it reaches 284, if their X differ by at most 2.
    for (TPropelleride* p : g.FEnemies->OfType<TPropelleride>())
      if (std::abs(p->FX - FX) <= 2 && FY + 16 >= p->FY) {
        FOnRide = 1;
        SetX(p->FExactX);
        SetY(p->FExactY - 16);
        FSolidBox = TRect{};
        p->FBlock = this;
        // The block sits 16 above the platform, so a top of -13 lies 3 below the block's upper
        // edge. One box now serves both, as the block's own has been emptied.
        p->FSolidBox = TRect{4, -13, 27, 20};  // the hero stands on the block through it
        FRide = p;
        g.FSE->Play("scrapo_tyakuti", kSeOnce, kSeScreenChannel, kSeNoForce);
        break;
      }
    return;
  }
  ++FCounter;
  // Counted from the landing, so the first pair of sparks, one to each side, comes 120 ticks
  // later.
  if (FCounter % 120 == 0) {
    g.AddEnemyAttack(new TPropDustAt(&g, FX, FY, 0, FHero));
    g.AddEnemyAttack(new TPropDustAt(&g, FX, FY, 1, FHero));
    g.FSE->Play("generalea", kSeOnce, kSeCoilChannel, kSeNoForce);
  }
}

// On a platform only the vertical test counts, so the block is not lost when its ride carries it
// out sideways.
bool TPropDust::IsGone() { return FOnRide ? OutOfViewVertically(*this) : TEAObj::IsGone(); }

void TPropDust::Die() {
  TGame& g = *FGame;
  AddSinglePyoon(g, FX, FY);
  // The platform must forget the block and get its own box back, or it would stay loaded and hold
  // the hero at the block's height.
  if (TPropelleride* p = FRide; FOnRide && p) {
    p->FBlock = nullptr;
    p->FSolidBox = p->FSavedBoxes.Solid;
  }
  g.FEnemyAttacks->Remove(this);
}

TPropDustAt::TPropDustAt(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("scrapolava");
  SetAnim("1", "0");
  FHP = 280;
  FPower = 1;
  FTouchBox = TRect{12, 12, 19, 19};
}

void TPropDustAt::Action() {
  AddX(Forward(FDir, 1.5));
  ++FCounter;
  // Steps up a pixel at tick 5 and down again at tick 10, so the spark is back at its height after
  // every 15 pixels of travel.
  if (FCounter % 5 == 0) AddY(FCounter % 10 == 0 ? 1 : -1);
}

}  // namespace vqx
