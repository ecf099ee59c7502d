// What the rival's two fights do alike.
#include "bosses/kresh/kresh_rival.h"

#include "bosses/kresh/morbek1_kresh.h"
#include "enemies/common_dialogue.h"
#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"

namespace vqx {

namespace {

// Runs the beats that both of the rival's fights share as one-tick steps: a fight's state code
// calls a step each tick and moves on when it returns true. The steps hand over through shared
// fields, above all FCounter, which the drop, the stand and the last page leave at 0 because the
// next count waits for an exact value. FillStep counts on FSpeedY instead and leaves its reset to
// the caller.
constexpr int kStandTicks = 30;  // his stand after the drop
constexpr int kGoneTicks = 10;   // out of the room until he is gone
constexpr int kFillStep = 10;    // HP every fourth tick of the fill

}  // namespace

TKreshRival::TKreshRival(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, std::string_view name, int bossNo)
    : TBoss(game, x, y, dir, hero, name, bossNo) {
  FWidth = FHeight = kCell;
  FBitmap = game->FBitmaps->Find(name);
  FGuardBox = FSolidBox = TRect{};
  FActive = 1;
  FPower = 4;
  FSparkY = 16;
}

int TKreshRival::PageTicks(int page) const { return DialoguePageTicks(FPages, page, kTicksPerChar); }

bool TKreshRival::DropStep() {
  TGame& g = *FGame;
  AddY(kBeamSpeed);
  // Tiles count only once his top is below the view's top edge, so blocked tiles above the room
  // don't stop the drop.
  if (!(g.FCamera->Top < FY && g.IsTileBlocked(FX + 24, FY + 47))) return false;
  SetY(SnapOntoTile(FY, 47));
  PlayOnce(g, "teleportin", kSeAnyChannel);
  FCounter = 0;
  return true;
}

bool TKreshRival::StandAfterDrop() {
  if (++FCounter != kStandTicks) return false;
  FCounter = 0;
  FPage = 0;
  if (TVoltaro* hero = FHero) hero->FHudOn = 0;
  return true;
}

int TKreshRival::TypingGrowth() const {
  if (FPage == 1) return 3;
  return FGame->KeyDown(kSlotAttack) ? 10 : 1;
}

bool TKreshRival::TypePage(int growth) {
  return TypeDialoguePage(*FGame, PageTicks(FPage), growth, kPageWait, FCharTicks, FPageWait);
}

bool TKreshRival::FillStep() {
  TGame& g = *FGame;
  ++FSpeedY;
  if (FSpeedY == 1) g.FSE->Play("hprecover", kSeLoop, kSeScreenChannel, kSeNoForce);
  // The clock test short-circuits, so FillGauge is called on ticks 4, 8, 12 and so on. FSpeedY has
  // to be 0 when the fill starts, or the loop set off at 1 is missed.
  if (FSpeedY % 4 != 0 || !FillGauge(kFillStep)) return false;
  if (TVoltaro* hero = FHero) hero->FControl = 1;
  g.FSE->Stop(kSeScreenChannel);
  return true;
}

void TKreshRival::AimAtHero() {
  if (TVoltaro* hero = FHero) FDir = FX + 16 >= hero->FX ? 1 : 0;
}

void TKreshRival::FireBuster() {
  TGame& g = *FGame;
  AimAtHero();
  g.AddEnemyAttack(new TKreshBuster(&g, FDir == 0 ? FX + 23 : FX - 6, FY + 18, FDir, FHero));
}

void TKreshRival::ChargedShot() {
  TGame& g = *FGame;
  FShotPose = kShotPoseTicks;
  FCharge = 0;
  PlayOnce(g, "chargeshot", kSeEffectChannel);
  AimAtHero();
  // The left offset mirrors the right one for a 32 px shot in the 48 px cell: 48 - 32 - 29 = -13.
  g.AddEnemyAttack(new TKreshShot(&g, FDir == 0 ? FX + 29 : FX - 13, FY + 18, FDir, FHero));
}

void TKreshRival::Smoke() {
  TGame& g = *FGame;
  PlayOnce(g, "explosion", kSeEffectChannel);
  // Drawn into locals because C++ leaves the evaluation order of arguments open; this way dx takes
  // the first random number.
  const int dx = Random(16);
  const int dy = Random(16);
  g.AddEffect(new TSinglePyoon(&g, FX + dx, FY + 8 + dy, 0));
}

void TKreshRival::GoDown() {
  TGame& g = *FGame;
  FHP = kLeastHP;
  FCharge = 0;
  FShotPose = 0;
  g.FSE->Stop(kSeEffectChannel);
  g.FBGM->Stop();
  FCounter = 0;
}

void TKreshRival::OpenLastPage(TVoltaro& hero) {
  FCounter = 0;
  FPage = kLastPage;
  hero.FHudOn = 0;
  FBarShown = 0;
}

bool TKreshRival::LastPageDone() {
  TGame& g = *FGame;
  if (!TypePage(TypingGrowth())) return false;
  FPage = -1;
  if (TVoltaro* hero = FHero) hero->FHudOn = 1;
  FBarShown = 1;
  PlayOnce(g, "teleportout", kSeAnyChannel);
  FCounter = 0;
  return true;
}

bool TKreshRival::BeamUp(int beamEntry, std::string_view tune) {
  TGame& g = *FGame;
  if (FAnimIndex != beamEntry) return false;
  AddY(-kBeamSpeed);
  // No tick counts until his whole cell is above the view; he keeps rising while the ten run.
  if (FY + kCell >= g.FCamera->Top) return false;
  if (++FCounter != kGoneTicks) return false;
  FActive = 0;
  g.FBGM->Play(tune, kBgmLoop, kBgmNoAlt);
  if (TVoltaro* hero = FHero) hero->FControl = 1;
  g.FCurrentBoss = nullptr;
  return true;
}

void TKreshRival::DrawSheetCell(int frame, int columnShift, int rowShift, uint8_t mirror) {
  if (!FBitmap || frame < 0) return;
  const int columns = FBitmap->Width / kCell;
  if (columns <= 0) return;
  const TCamera& cam = *FGame->FCamera;
  // With ten columns, frame 13 and a row shift of 1 read the sheet at x = 3 * 48 = 144, y = (1 +
  // 1) * 48 = 96.
  FGame->DrawBitmap(FBitmap, FX - cam.X, FY - cam.Y, (frame % columns + columnShift) * kCell,
                    (frame / columns + rowShift) * kCell, kCell, kCell, mirror, kDrawTransparent, kUpright);
}

}  // namespace vqx
