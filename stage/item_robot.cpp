/*
 * Runs a robot that walks to the hero, throws one random pickup and flies off. Action chooses the
 * step by animation entry: Walk jumps to the opening entries, and the animation then leads to the
 * throw and the flight. The gift is shared through FHelperItem; when that reads null after a
 * throw, FHelperReady is cleared, which keeps CheckSpawn from waking the robot.
 */
#include "stage/item_robot.h"

#include <cstdlib>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/random.h"
#include "stage/hero.h"
#include "stage/item.h"

namespace vqx {

TTomko::TTomko(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero) {
  // Down onto the ground below the placement (outside the map nothing is open, so this ends
  // at the map's bottom at the latest).
  int settled = FY;
  while (game->IsTileOpen(FX + 16, settled + 31)) ++settled;
  // The foot row FY + 31 ends on the ground's first row: ground at 160 gives FY 129, matching the
  // landing in Walk.
  SetY(settled);
  FBitmap = game->FBitmaps->Find("tomko");
  FWidth = FHeight = 32;
  game->FHelperItem = nullptr;
  SetAnim("3,6,3,7,-1", "5,5,5,5,0");
  SetAnim("3,4,8,3,2,1,0", "30,10,30,60,5,5,0", OpenFirst);
}

void TTomko::CheckSpawn() {
  if (FGame->FHelperReady == 0) return;  // unseen and idle
  FActive = 1;
  const TVoltaro* hero = FHero;
  FDir = hero && hero->FX < FX ? 1 : 0;
}

void TTomko::TendGift(TItem& item) {
  TGame& g = *FGame;
  // Renewed each tick and above 60, so TItem::Draw does not start blinking while the robot acts.
  item.FCounter = kGiftLife;
  if (item.FFalling == 0) return;
  if (FThrowDir == 0) {
    item.AddX(kDrift);
    // Snaps flush against the wall: FX 101 gives 117 / 16 * 16 - 16 = 96.
    if (g.IsTileBlocked(item.FX + 16, item.FY + 8) || g.IsTileBlocked(item.FX + 16, item.FY + 16))
      item.SetX((item.FX + 16) / 16 * 16 - 16);
  } else {
    item.AddX(-kDrift);
    if (g.IsTileBlocked(item.FX, item.FY + 8) || g.IsTileBlocked(item.FX, item.FY + 16))
      item.SetX(item.FX / 16 * 16 + 16);
  }
}

void TTomko::Walk() {
  TGame& g = *FGame;
  if (g.IsTileOpen(FX + 8, FY + 31) && g.IsTileOpen(FX + 23, FY + 31)) {
    AddY(FSpeedY / 4.0);
    ++FSpeedY;
    if (g.IsTileBlocked(FX + 8, FY + 31) || g.IsTileBlocked(FX + 23, FY + 31)) {
      SetY((FY + 31) / 16 * 16 - 31);
      FSpeedY = 0;
    }
    return;
  }
  const TVoltaro* hero = FHero;
  if (!hero) return;
  if (std::abs(FX - hero->FX) > kNear) {
    AddX(FDir == 0 ? 1 : -1);
  } else {
    FAnimIndex = OpenFirst;
    FAnimTick = 0;
    // Walking has counted loops too; without this reset Thrown would be true before the throw.
    FAnimLoops = 0;
  }
}

void TTomko::ThrowGift() {
  TGame& g = *FGame;
  // Of the values 0 to 31, 12 give big health, 11 big weapon energy, 4 a life, 2 each tank and 1
  // the super tank.
  const int n = Random(32);
  g.FHelperItem = nullptr;
  const int x = FDir == 0 ? FX + 8 : FX;
  TVoltaro* hero = FHero;
  TItem* item = nullptr;
  if (n <= 11)
    item = new THPBig(&g, x, FY, hero, ikDropped, -1);
  else if (n <= 22)
    item = new TWPBig(&g, x, FY, hero, ikDropped, -1);
  else if (n <= 26)
    item = new TOneUp(&g, x, FY, hero, ikDropped, -1);
  else if (n <= 28)
    item = new TLifpot(&g, x, FY, hero, ikDropped, -1);
  else if (n <= 30)
    item = new TAmpot(&g, x, FY, hero, ikDropped, -1);
  else
    item = new TOmnipot(&g, x, FY, hero, ikDropped, -1);
  // Replaces the constructor's -10, so the gift rises up to 120 / 4 = 30 px.
  item->FSpeedY = kThrowSpeed;
  // The robot acts in the stage tick, whose lists exist.
  g.FEnemyAttacks->Add(item);
  g.FHelperItem = item;
  FThrowDir = FDir;
  FAnimLoops = 1;  // thrown
}

void TTomko::Action() {
  TGame& g = *FGame;
  // The gift: kept alive and drifting; once it has gone, the robot is done for good.
  if (TItem* item = g.FHelperItem)
    TendGift(*item);
  else if (Thrown() && FAnimIndex >= ThrowEntry)
    g.FHelperReady = 0;

  if (FAnimIndex >= 0 && FAnimIndex <= WalkLast)
    Walk();
  else if (FAnimIndex == ThrowEntry && FAnimTick == 1)
    ThrowGift();
  else if (FAnimIndex == FlyOff && FY > g.FCamera->Top - 224)
    AddY(-kFlySpeed);
}

}  // namespace vqx
