#include "stage/weapons/dog_jet.h"

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/sound.h"
#include "stage/hero.h"

namespace vqx {

namespace {
// Its top: the rider's feet stand on row 22.
constexpr TRect kDeck{4, 22, 28, 31};
}  // namespace

TDakoJet::TDakoJet(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  SetX(dir == 0 ? x + 24 : x - 24);
  SetY(game->FCamera->Y - 31);  // just above the view
  FTargetY = hero ? hero->FY : y;
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("dako");
  SetAnim("0", "0", Folded);
  SetAnim("1,2,3,6,7", "5,5,30,5,0", UnfoldFirst);
  SetAnim("7,8,-7", "4,4,0", Flying);
  SetAnim("2,1,0", "5,5,0", FoldFirst);
  FPower = 0;
}

void TDakoJet::Leave(uint8_t entry) {
  FJetState = Leaving;
  FAnimIndex = entry;
  FAnimTick = 0;
}

void TDakoJet::CountDrain() {
  ++FCounter;
  if (FCounter % kDrainEvery != 0) return;
  if (TVoltaro* hero = FHero) hero->SpendEnergy(kWeapon, kDrain);
}

void TDakoJet::Action() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  switch (FJetState) {
    case Dropping: {
      AddY(6);
      if (FY < FTargetY - 56) break;
      if (!g.IsTileBlocked(FX + 9, FY + 31) && !g.IsTileBlocked(FX + 22, FY + 31)) break;
      // A floor under it: it lands when that floor is no more than 32 px above the hero and
      // there is room for its body; over any other floor it gives up once it is in view.
      const int heroY = hero ? hero->FY : FTargetY;
      if (FY >= heroY - 32 && !g.IsTileBlocked(FX + 9, FY + 16) && !g.IsTileBlocked(FX + 22, FY + 16)) {
        SetY((FY + 31) / 16 * 16 - 31);
        FJetState = Unfolding;
        FAnimIndex = UnfoldFirst;
        FAnimTick = 0;
      } else if (FY >= g.FCamera->Y) {
        Leave(FoldSecond);
      }
      break;
    }
    case Unfolding:
      if (FAnimIndex == Unfolded) {
        FJetState = Waiting;
        FSolidBox = kDeck;
      }
      break;
    case Waiting:
      break;  // the hero's first landing sets it off
    case Carrying: {
      AddX(FDir == 0 ? FSpeed : -FSpeed);
      CountDrain();
      const bool wall = FDir == 0 ? g.IsTileBlocked(FX + 30, FY + 26) : g.IsTileBlocked(FX + 1, FY + 26);
      const bool spent = !hero || hero->FEnergy[kWeapon] <= 0;
      if (wall || spent) {
        Leave(FoldFirst);
        FSolidBox = TRect{};
        if (FRidden != 0 && hero) {
          // The rider is dropped into the air.
          hero->MoveY(kCameraStays, 6);
          hero->SetState(hsAir, 0);
          hero->FSpeedY = 0;
        }
      }
      break;
    }
    default:
      if (FAnimIndex == RiseAway) AddY(-6);
      break;
  }
  FRidden = 0;
}

void TDakoJet::LandHero() {
  TVoltaro* rider = FHero;
  if (!rider) return;
  TVoltaro& hero = *rider;
  TGame& g = *FGame;
  if (hero.FState == hsAir) {
    if (hero.FSpeedY <= 0) return;  // on the way up it does not hold him
    hero.FSpeedY = 0;
    hero.SetState(hsStand, 1);
    hero.PlaySound("tyakuti", kSeHeroChannel);
    if (FJetState == Waiting) {
      FJetState = Carrying;
      FAnimIndex = Flying;
      FAnimTick = 0;
    }
    hero.SetY(FY + FSolidBox.Top - 31);
    return;
  }
  if (FJetState != Carrying) return;
  if (FCarrying) {
    // A landing asked for inside the rider's own wall collision below (a solid enemy that
    // pushes back a sliding hero asks his floor again) only holds him on the deck: carrying
    // him on from there would meet that enemy again, and again, without end.
    hero.SetY(FY + FSolidBox.Top - 31);
    return;
  }
  FCarrying = true;
  hero.MoveX(kFollowCamera, FDir == 0 ? FSpeed : -FSpeed);
  FSpeed = hero.FDir == FDir ? kSpeedWith : kSpeedAgainst;
  hero.CollideWalls(1);
  FCarrying = false;
  CountDrain();
  // The rider steers it up and down with the arrows held, read from the key state itself.
  if (g.IsVirtualKeyDown(VK_DOWN) && !g.IsTileBlocked(FX + 28, FY + 31) && !g.IsTileBlocked(FX + 3, FY + 31)) {
    AddY(1);
    hero.MoveY(kFollowCamera, 1);
  } else if (g.IsVirtualKeyDown(VK_UP) && !g.IsTileBlocked(FX + 28, FY - 3) && !g.IsTileBlocked(FX + 3, FY - 3)) {
    AddY(-1);
    hero.MoveY(kFollowCamera, -1);
  }
  hero.SetY(FY + FSolidBox.Top - 31);
  FRidden = 1;
}

bool DakoJetOut(TGame& game) {
  if (!game.FEnemyAttacks) return false;
  for (TDakoJet* jet : game.FEnemyAttacks->OfType<TDakoJet>()) {
    (void)jet;
    return true;
  }
  return false;
}

void RemoveDakoJets(TGame& game) {
  if (!game.FEnemyAttacks) return;
  for (TDakoJet* jet : game.FEnemyAttacks->OfType<TDakoJet>()) game.FEnemyAttacks->Remove(jet);
}

}  // namespace vqx
