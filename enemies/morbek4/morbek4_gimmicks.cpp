// The count jets and the rematch capsules of the last fortress stage.
#include "enemies/morbek4/morbek4_gimmicks.h"

#include <cstdlib>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/sound.h"
#include "stage/boss.h"
#include "stage/enemy_attack.h"
#include "stage/hero.h"

namespace vqx {

namespace {

constexpr int kJetWidth = 64, kJetHeight = 32;
constexpr double kJetDrift = 0.5;
// Three jet-flame pictures follow each countdown frame.
constexpr int kFlameFrames = 3, kFlameTicks = 3;

constexpr int kCapsuleCell = 16;
constexpr int kCapsuleShift = 8;
// The hero fits the capsule: his Y from its Y to 32 px below, his centre within 4 px.
constexpr int kCapsuleDepth = 48, kCapsuleCentre = 4;

}  // namespace

// ---------------------------------------------------------------------------------------
// The count jet

TCountJet::TCountJet(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "countjet") {
  FWidth = kJetWidth;
  FHeight = kJetHeight;
  FSavedBoxes.Solid = TRect{32, 10, 63, 31};
  ClearAnim();
  SetAnim("0,3,6,9,12,15", "0,50,50,50,50,0", eIdle, "countjet");
}

void TCountJet::LandHero() {
  TEnemy::LandHero();
  TVoltaro& hero = *FHero;
  if (Counting()) {
    hero.MoveX(kFollowCamera, kJetDrift);
  } else {
    FAnimIndex = eCount1;
    FAnimTick = 0;
  }
}

void TCountJet::Action() {
  if (!Counting()) return;
  AddX(kJetDrift);
  if (FAnimIndex != eLast) return;
  if (++FCounter < kCountTicks) return;
  TGame& g = *FGame;
  g.AddEnemyAttack(new TGeneralBomb(&g, FX + 8, FY - 8, 0, FHero, kBlastPower));
  g.FSE->Play("d6s2", kSeOnce, kSeEffectChannel, kSeForce);
  FActive = 0;
  FSpawnState = 0;
}

void TCountJet::OnAnimFrame(int, int newIndex) {
  if (newIndex >= eCount2 && newIndex <= eLast) FGame->FSE->Play("countdown", kSeOnce, kSeScreenChannel, kSeForce);
}

void TCountJet::Draw(uint8_t visible) {
  if (visible != 0) {
    int frame = FAnimFrames[static_cast<size_t>(FAnimIndex)];
    if (Counting()) frame += static_cast<int>(FGame->FTick % (kFlameFrames * kFlameTicks) / kFlameTicks);
    DrawCell(frame);
  }
  StepAnim();
}

// ---------------------------------------------------------------------------------------
// The rematch capsule

int CapsuleBoss(int destination) {
  switch (destination) {
    case 2: return bnGlacio;
    case 3: return bnRendo;
    case 4: return bnScrapo;
    case 5: return bnNimbo;
    case 6: return bnVelox;
    case 7: return bnHoppo;
    case 8: return bnDuskel;
    case 9: return bnKablo;
    default: return bnHoppo;
  }
}

TCapsule::TCapsule(TGame* game, int x, int y, int destination, TVoltaro* hero) : TEnemy(game, x, y, 0, hero) {
  TGame& g = *game;
  FDestination = destination;
  FBoss = static_cast<uint8_t>(CapsuleBoss(destination));
  FDone = BossSetHas(g.FRematchSet, FBoss) ? 1 : 0;
  const bool open = destination < kFirstRematchRoom || FDone == 0;
  const uint16_t* chips = open ? kOpenChips : kClosedChips;
  // The map's own writers leave out tiles beyond its edges.
  const int column = FX / 16, row = FY / 16 + 1;
  g.SetFrontChip(column, row, chips[0]);
  g.SetFrontChip(column + 1, row, chips[1]);
  g.SetFrontChip(column, row + 1, chips[2]);
  g.SetFrontChip(column + 1, row + 1, chips[3]);
  FWidth = FHeight = kCapsuleCell;
  ClearBoxes();
  FSavedBoxes = TBoxes{};
  if (!open) {
    FActive = 0;
    FSpawnState = 0;
    return;
  }
  FActive = 1;
  FSpawnState = 0;
  FBitmap = g.FBitmaps->Find("capsule");
  ClearAnim();
  SetAnim("0,1,-1", "10,10,0", 0, "capsule");
  SetX(FX + kCapsuleShift);
  FSpawnX = FX;
  FEntered = 0;
}

void TCapsule::Action() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  if (!hero) return;
  if (g.FSceneNo < FDestination) {
    TakeHero(*hero);
    return;
  }
  // 3. In the boss's room the picture fades back in; then the capsule's work is done.
  if (FEntered == 0) return;
  if (g.FFadeLevel < 16) ++g.FFadeLevel;
  if (g.FFadeLevel >= 16) FActive = 0;
}

void TCapsule::TakeHero(TVoltaro& hero) {
  TGame& g = *FGame;
  // 2. A hero standing centred in the capsule (not jumping through it, not beaming in).
  if (hero.FState != hsTeleportIn && hero.FState != hsTeleportHeld && hero.FY >= FY &&
      hero.FY + 16 < FY + kCapsuleDepth && CentreDelta(FX, FWidth, hero.FX, hero.FWidth, true) <= kCapsuleCentre) {
    hero.SetState(hsTeleportHeld, 0);
    hero.FCharge = 0;
    g.FSE->Stop(kSeWeaponChannel);
    FEntered = 1;
  }
  if (hero.FState != hsTeleportHeld || FEntered == 0) return;
  ++FCounter;
  if (FCounter < kFadeFrom) return;
  // The fade level is a byte: it stops at 0, where the teleport happens.
  if (g.FFadeLevel > 0) --g.FFadeLevel;
  if (g.FFadeLevel == 0) Teleport(hero);
}

void TCapsule::Teleport(TVoltaro& hero) {
  TGame& g = *FGame;
  // The enemies stay (this capsule with them, to fade the room in).
  const TPoint start = g.ChangeScene(FDestination, kClearAll, kKeepEnemies, kClearEnemyAttacks);
  g.FCamera->CenterOn(start.X, start.Y);
  hero.FFistReady = 1;
  hero.SetState(hsTeleportIn, 0);
  hero.SetX(start.X);
  hero.FLandY = FBoss == bnScrapo ? start.Y - 6 : start.Y;
  hero.SetY(start.Y / 224 * 224 - 31);
  hero.FDir = 0;
  FCounter = 0;
  g.StopPaletteChange();
}

void TCapsule::Draw(uint8_t visible) {
  if (FDone == 0 && visible != 0) DrawCell(FAnimFrames[static_cast<size_t>(FAnimIndex)]);
  StepAnim();
}

}  // namespace vqx
