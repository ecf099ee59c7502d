// The lava pools, falls and drops and the splash of a drop on frozen lava.
#include "enemies/scrapo/scrapo_lava.h"

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

using scrapo::GoToEntry;

namespace {
// Refilled on each tick by the Action of the pool and the falls, so shots do not wear lava down.
constexpr int kLavaHP = 280;
constexpr uint8_t kDeadly = 2, kFrozen = 15;
}  // namespace

bool FreezesLava(const TVAObj& shot) { return shot.FWeaponKind == wkCracker || shot.FWeaponKind == wkCrackerMini; }

// ---- The pool ----

THLava::THLava(TGame* game, int x, int y, TVoltaro* hero, int length)
    : TScrapoFixture(game, x, y, 0, hero, "hlava"), FLength(length) {
  FTouchBox.Right = FLength;
  FDamageBox = TRect{FTouchBox.Left, -2, FLength, FTouchBox.Bottom};
  MarkTiles(kDeadly);
}

void THLava::MarkTiles(uint8_t attr) {
  if (FLength < 16) return;
  const int tx = FX / 16, ty = FY / 16;
  // Whole tiles only, in one row: a length of 40 marks two tiles, and the last 8 px are drawn but
  // not marked.
  for (int i = 0; i < FLength / 16; ++i) FGame->SetTileAttr(tx + i, ty, attr);
}

void THLava::Action() { FHP = kLavaHP; }

bool THLava::HitByShot(TVAObj* shot) {
  if (!FreezesLava(*shot)) return false;
  return TEnemy::HitByShot(shot);
}

void THLava::ShotArrived(TVAObj* shot) {
  (void)shot;
  if (FMolten == 0) return;
  FMolten = 0;
  GoToEntry(*this, eFrozen);
  // Empty boxes leave nothing to touch or hit; from here on the pool acts through its tiles, now
  // kFrozen.
  FTouchBox = FDamageBox = TRect{};
  MarkTiles(kFrozen);
}

void THLava::Draw(uint8_t visible) {
  int srcX = 0, srcY = 0;
  if (visible && FAnimIndex >= 0 && FAnimIndex < kAnimEntries && CellSource(FAnimFrames[FAnimIndex], srcX, srcY)) {
    const TCamera& cam = *FGame->FCamera;
    const int full = FLength / FWidth, rest = FLength % FWidth;
    for (int i = 0; i < full; ++i)
      FGame->DrawBitmap(FBitmap, FX + i * FWidth - cam.X, FY - cam.Y, srcX, srcY, FWidth, FHeight, kNoMirror,
                        kDrawTransparent, kUpright);
    if (rest > 0)
      FGame->DrawBitmap(FBitmap, FX + full * FWidth - cam.X, FY - cam.Y, srcX, srcY, rest, FHeight, kNoMirror,
                        kDrawTransparent, kUpright);
  }
  StepAnim();
}

// ---- The two-tile fall ----

TVLava1::TVLava1(TGame* game, int x, int y, TVoltaro* hero, int length) : TVLava1(game, x, y, hero, length, 0) {
  // Marking happens here and not in the shared constructor below: during construction Tiles would
  // resolve to this class, and TVLava2 would get the tiles of the two-tile fall.
  MarkTiles(kDeadly);
}

TVLava1::TVLava1(TGame* game, int x, int y, TVoltaro* hero, int length, int)
    : TScrapoFixture(game, x, y, 0, hero, "vlava1"), FLength(length) {}

std::array<TVLava1::TTile, 4> TVLava1::Tiles(int& count) const {
  // The top two tiles of the right column and the foot row are marked, nothing between. With
  // FLength 96 the foot lies five rows below the top.
  const int tx = FX / 16, ty = FY / 16, ey = (FY + FLength) / 16;
  count = 4;
  return {{{tx + 1, ty}, {tx + 1, ty + 1}, {tx, ey - 1}, {tx + 1, ey - 1}}};
}

TRect TVLava1::TouchArea() const { return {16, 0, 31, FLength - 1}; }

TRect TVLava1::ShotArea(int n) const {
  // Two boxes make up the L shape: the column, 2 px wider to the left and ending 16 px short of
  // the bottom, and the left foot tile, taken from 18 px above the bottom.
  return n == 0 ? TRect{14, 0, 31, FLength - 16} : TRect{0, FLength - 18, 15, FLength - 1};
}

void TVLava1::MarkTiles(uint8_t attr) {
  int count = 0;
  const std::array<TTile, 4> tiles = Tiles(count);
  for (int i = 0; i < count; ++i) FGame->SetTileAttr(tiles[i].Column, tiles[i].Row, attr);
}

void TVLava1::Action() {
  FHP = kLavaHP;
  // FCounter starts to run with the freezing and goes on after the break, where BrokenRange reads
  // it. The equality below makes the break and its sound happen once.
  if (FAnimIndex == eFrozen || FAnimIndex == eBroken) ++FCounter;
  if (FAnimIndex == eFrozen && FCounter == kBreakAfter) {
    GoToEntry(*this, eBroken);
    FGame->FSE->Play("turara_break", kSeOnce, kSeWeaponChannel, kSeForce);
  }
}

bool TVLava1::TouchesHero() {
  if (FMolten == 0) return false;
  FTouchBox = TouchArea();
  return TEnemy::TouchesHero();
}

bool TVLava1::HitByShot(TVAObj* shot) {
  if (FMolten == 0 || !FreezesLava(*shot)) return false;
  // The first test may use the shot up and destroy it, so the second runs only while the reference
  // still holds it. FHit, set by ShotArrived, keeps one shot from arriving twice.
  const TRef<TVAObj> live(shot);
  FHit = false;
  FDamageBox = ShotArea(0);
  bool used = TEnemy::HitByShot(shot);
  if (!FHit && live) {
    FDamageBox = ShotArea(1);
    used = TEnemy::HitByShot(shot);
  }
  return used;
}

void TVLava1::ShotArrived(TVAObj* shot) {
  (void)shot;
  FHit = true;
  FMolten = 0;
  GoToEntry(*this, eFrozen);
  MarkTiles(kFrozen);
}

void TVLava1::BrokenRange(int& first, int& last) const {
  // Once broken, the column loses its top piece every 8 ticks. For FLength 96 last is 4: first is
  // 1 at the break, 2 after 8 ticks and 5 after 32, when the range is empty.
  first = (FCounter - kBreakAfter) / 8 + 1;
  last = (FLength - 32) / 16;
}

void TVLava1::Piece(int srcX, int srcY, int w, int x, int y, uint8_t mirror) const {
  const TCamera& cam = *FGame->FCamera;
  FGame->DrawBitmap(FBitmap, x - cam.X, y - cam.Y, srcX, srcY, w, 16, mirror, kDrawTransparent, kUpright);
}

void TVLava1::Draw(uint8_t visible) {
  if (visible && FAnimIndex >= 0 && FAnimIndex < kAnimEntries) {
    const int f = FAnimFrames[FAnimIndex];
    Piece(32 * f + 16, 0, 16, FX + 16, FY, kNoMirror);
    Piece(32 * f, 32, 32, FX, FY + FLength - 16, kNoMirror);
    if (FMolten || FCounter < kBreakAfter) {
      if (FLength >= 48)
        for (int i = 1; i <= FLength / 16 - 2; ++i) Piece(32 * f + 16, 16, 16, FX + 16, FY + 16 * i, kNoMirror);
    } else {
      Piece(144, 16, 16, FX + 16, FY + 16, kNoMirror);
      int first = 0, last = 0;
      BrokenRange(first, last);
      if ((FGame->FTick & 2) == 0)
        for (int i = first; i <= last; ++i) Piece(112, 16, 16, FX + 16, FY + 16 * i, kNoMirror);
      if (first <= last) Piece(112, 32, 16, FX + 16, FY + FLength - 16, kNoMirror);
    }
  }
  StepAnim();
}

// ---- The three-tile fall ----

TVLava2::TVLava2(TGame* game, int x, int y, TVoltaro* hero, int length) : TVLava1(game, x, y, hero, length, 0) {
  MarkTiles(kDeadly);  // its foot only
  TCamera& cam = *game->FCamera;
  // A hero left of 2032 is closed in: the right limit moves to 256 px past the left one, and
  // Action opens it again by 4 px a tick up to 2816.
  if (hero && hero->FX < 2032) cam.SetRight(cam.Left + 256);
}

std::array<TVLava1::TTile, 4> TVLava2::Tiles(int& count) const {
  const int tx = FX / 16, ey = (FY + FLength) / 16;
  count = 3;
  return {{{tx, ey - 1}, {tx + 1, ey - 1}, {tx + 2, ey - 1}, {0, 0}}};
}

TRect TVLava2::TouchArea() const { return {0, 0, 15, FLength - 1}; }

TRect TVLava2::ShotArea(int n) const {
  return n == 0 ? TRect{-2, 0, 17, FLength - 1} : TRect{16, FLength - 18, 47, FLength - 1};
}

void TVLava2::Action() {
  TVLava1::Action();
  TCamera& cam = *FGame->FCamera;
  if (cam.Right < 2816) cam.SetRight(cam.Right + 4);
}

void TVLava2::Draw(uint8_t visible) {
  if (visible && FAnimIndex >= 0 && FAnimIndex < kAnimEntries) {
    const int f = FAnimFrames[FAnimIndex];
    const int footY = FY + FLength - 16;
    Piece(32 * f, 32, 32, FX, footY, kMirror);
    if (FMolten || FCounter < kBreakAfter) {
      if (FLength >= 32)
        for (int i = 0; i <= FLength / 16 - 2; ++i) Piece(32 * f + 16, 16, 16, FX, FY + 16 * i, kMirror);
      Piece(32 * f, 32, 16, FX + 32, footY, kMirror);
    } else {
      Piece(144, 16, 16, FX, FY, kMirror);
      int first = 0, last = 0;
      BrokenRange(first, last);
      if ((FGame->FTick & 2) == 0)
        for (int i = first; i <= last; ++i) Piece(112, 16, 16, FX, FY + 16 * i, kMirror);
      if (first <= last) Piece(112, 32, 16, FX, footY, kMirror);
    }
  }
  StepAnim();
}

// ---- The drop ----

TScrapoLava::TScrapoLava(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEnemy(game, x, y, dir, hero, "scrapolava") {}

void TScrapoLava::CheckSpawn() {
  // The spawn point need not leave the view first: while it is in sight, a spent drop starts
  // again.
  if (FActive == 0 && SpawnPointInView()) {
    FActive = 1;
    Respawn();
  }
}

void TScrapoLava::Respawn() {
  TEnemy::Respawn();
  FPool = nullptr;
  bool after = false;
  int seen = 0;
  // The pool is found by list order: it must be the first or second object after this drop. After
  // two others the search ends with FPool null.
  for (TRealObj* o : *FGame->FEnemies) {
    if (!after) {
      after = o == this;
      continue;
    }
    if (THLava* pool = dynamic_cast<THLava*>(o)) {
      FPool = pool;
      break;
    }
    if (++seen == 2) break;
  }
  FFalling = 1;
}

void TScrapoLava::Action() {
  TGame& g = *FGame;
  if (FCounter < kHangTicks) {
    ++FCounter;
    FDamageBox = TRect{};
    return;
  }
  FDamageBox = FSavedBoxes.Damage;
  const TCamera& cam = *g.FCamera;
  if (FFalling) {
    if (FSpeedY < 28) ++FSpeedY;
    AddY(FSpeedY / 4.0);
    // At 184 px down the view the pool decides: frozen, the drop shatters; molten, it sinks 0.2 px
    // a tick, about 200 ticks for the 40 px to the bottom, and freezing the pool meanwhile ends
    // it.
    if (FY > cam.Y + 184) {
      if (!PoolFrozen())
        FFalling = 0;
      else
        Shatter();
    }
  } else {
    AddY(0.2);
    if (FY > cam.Y + 224) {
      FActive = 0;
      FCounter = 0;
    } else if (PoolFrozen()) {
      Die();
      g.FSE->Play("athit", kSeOnce, kSeAnyChannel, kSeForce);
    }
  }
}

void TScrapoLava::Shatter() {
  TGame& g = *FGame;
  Die();
  g.FSE->Play("athit", kSeOnce, kSeAnyChannel, kSeForce);
  g.AddEffect(new TScrapoLavaEffect(&g, FX, FY));
}

void TScrapoLava::Die() {
  // It stays in the enemy list, inactive, so CheckSpawn can start it again; the counter at 0 makes
  // it hang anew.
  FActive = 0;
  AddSinglePyoon(*FGame, FX + (FWidth - 32) / 2, FY + (FHeight - 32) / 2);
  FCounter = 0;
}

void TScrapoLava::LandHero() {
  TVoltaro& hero = *FHero;
  // A hero already standing on it is just carried along by SetY; state and sound change only on a
  // landing from the air.
  if (hero.FState == hsAir && hero.FSpeedY > 0) {
    hero.FSpeedY = 0;
    hero.SetState(hsStand, 1);
    hero.PlaySound("tyakuti", kSeHeroChannel);
  }
  hero.SetY(FY + FSolidBox.Top - 30);
}

void TScrapoLava::StopHeroHead() {
  TVoltaro& hero = *FHero;
  if (hero.FState == hsSlide)
    hero.SetState(hsStand, 0);
  else
    TEnemy::StopHeroHead();
}

void TScrapoLava::BlockHeroLeft() {
  // While sinking it blocks the sides only if it lies higher than the hero, so one riding on top
  // is not pushed off.
  if (FFalling || FY < FHero->FY) TEnemy::BlockHeroLeft();
}

void TScrapoLava::BlockHeroRight() {
  if (FFalling || FY < FHero->FY) TEnemy::BlockHeroRight();
}

// ---- The splash ----

TScrapoLavaEffect::TScrapoLavaEffect(TGame* game, int x, int y) : TEFObj(game, x, y, 0) {
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("scrapolava");
  for (TParticle& p : FParticles) {
    p.X = x;
    p.Y = y;
    const int sx = Random(10), sy = Random(4);
    // Speeds are in fifths of a pixel across and quarters down: sx 0 gives 2 px left a tick, sx 9
    // gives 1.6 right; sy 0 starts 2 px up, sy 3 starts 3.5.
    p.SpeedX = sx * 2 - 10;
    p.SpeedY = -(sy * 2) - 8;
  }
}

void TScrapoLavaEffect::Action() {
  for (TParticle& p : FParticles) {
    p.X += p.SpeedX / 5.0;
    p.Y += p.SpeedY / 4.0;
    if (p.SpeedY < 28) ++p.SpeedY;
  }
}

void TScrapoLavaEffect::Draw(uint8_t visible) {
  int srcX = 0, srcY = 0;
  if (!visible || (FGame->FTick & 2) != 0 || !CellSource(1, srcX, srcY)) return;
  const TCamera& cam = *FGame->FCamera;
  for (const TParticle& p : FParticles)
    FGame->DrawBitmap(FBitmap, Trunc(p.X) - cam.X, Trunc(p.Y) - cam.Y, srcX, srcY, FWidth, FHeight, kNoMirror,
                      kDrawTransparent, kUpright);
}

bool TScrapoLavaEffect::IsGone() {
  const int bottom = FGame->FCamera->Y + 224;
  // No tile stops the particles and their fall speed grows to 7 px a tick, so they drop out of the
  // view; a single one still in it keeps the effect alive.
  for (const TParticle& p : FParticles)
    if (p.Y <= bottom) return false;
  return true;
}

}  // namespace vqx
