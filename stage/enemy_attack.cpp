// The enemy-attack base and the shared attacks.
#include "stage/enemy_attack.h"

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/enemy.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "stage/item.h"

namespace vqx {

// Power, cell size, bitmap and boxes are left for the subclass or creator to set.
TEAObj::TEAObj(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TRealObj(game, x, y, dir), FHero(hero) {
  InitDamageTable(FDamageTable);
}

void TEAObj::Draw(uint8_t visible) {
  if (FFlashTimer > 0) {
    --FFlashTimer;
    if ((FFlashTimer % 8) / 4 == 1) return;
  }
  TRealObj::Draw(visible);
}

bool TEAObj::IsGone() {
  const TCamera& cam = *FGame->FCamera;
  // The bounds themselves count as out. With the camera at X 100 and a width of 8, whole positions
  // 93 to 355 are in view.
  return !(cam.X - FWidth < FX && FX < cam.X + 256 && cam.Y - FHeight < FY && FY < cam.Y + 224);
}

bool TEAObj::TouchesHero() {
  TVoltaro* hero = FHero;
  return hero && hero->FHP > 0 && BoxesMeet(*hero, hero->FTouchBox, *this, FTouchBox);
}

void TEAObj::HeroTouched() {}

bool TEAObj::HitByShot(TVAObj* shot) {
  // Bird shots are turned away before the guard test, so they are neither reflected nor do damage
  // here.
  if (!RectIsSet(shot->FTouchBox) || shot->FWeaponKind == wkBird) return false;
  // No shot passes the guard box of an enemy attack.
  if (BoxesMeet(*shot, shot->FTouchBox, *this, FGuardBox)) {
    ShotGuarded(shot);
    shot->Reflect();
    return false;
  }
  if (!BoxesMeet(*shot, shot->FTouchBox, *this, FDamageBox)) return false;
  return TakeShot(shot);
}

bool TEAObj::TakeShot(TVAObj* shot) {
  const int e = DamageFor(FDamageTable, shot->FWeaponKind);
  if (e == 0) {
    shot->Reflect();
    return false;
  }
  // HitTarget may remove the shot: it is read again only while it is there.
  const TRef<TVAObj> live(shot);
  // The damage comes before the hooks and the pierce test, so both see the remaining HP. HitTarget
  // gets null because this object is not a TEnemy.
  TakeDamage(e);
  shot->HitTarget(nullptr);
  if (live) ShotHit(shot);
  bool used = false;
  if (live && shot->FPierceAlways == 0 && (shot->FPierceOnKill == 0 || FHP > 0)) {
    FGame->FHeroAttacks->Remove(shot);
    used = true;
  }
  // Kept for last because the base Die frees this object. After it only the local used is read.
  if (FHP > 0)
    FFlashTimer = 7;
  else
    Die();
  return used;
}

void TEAObj::ShotHit(TVAObj* shot) { (void)shot; }
void TEAObj::ShotGuarded(TVAObj* shot) { (void)shot; }
void TEAObj::Die() { FGame->FEnemyAttacks->Remove(this); }
void TEAObj::Vanish() {}

// Only lowers the HP. TakeShot decides between the blink and Die, so another caller must test FHP
// itself.
void TEAObj::TakeDamage(int damage) { FHP = HPAfterHeroHit(FHP, damage, FGame->FHeroDamage); }

void TEAObj::DropItem() {
  const int n = Random(128);
  DropItemByNumber(*FGame, FHero, n, FX + (FWidth - 16) / 2, FY + (FHeight - 16) / 2);
}

// ---- The solid box: as the enemies', without the after-contact hook; the hero's position
// is set directly and the camera does not follow ----

bool TEAObj::CheckSolidSide(int side) {
  // Also answers false without a hero, which the reactions below depend on when they use FHero.
  if (!HeroTouchesSolidSide(*this, FHero, side)) return false;
  switch (side) {
    case 0: StopHeroHead(); break;
    case 1: BlockHeroLeft(); break;
    case 2: BlockHeroRight(); break;
    default: LandHero(); break;
  }
  return true;
}

void TEAObj::StopHeroHead() { StopHeroUnder(*FHero, *this); }

void TEAObj::LandHero() {
  TVoltaro& hero = *FHero;
  if (hero.FState == hsAir && hero.FSpeedY > 0) {
    hero.FSpeedY = 0;
    hero.SetState(hsStand, 0);
    hero.PlaySound("tyakuti", kSeHeroChannel);
  }
  hero.SetY(FY + FSolidBox.Top - 31);
}

// A slide ends here without the floor test that the enemies' version makes. With the left edge at
// 200 the hero goes to 172 from a slide and to 178 otherwise.
void TEAObj::BlockHeroLeft() {
  TVoltaro& hero = *FHero;
  if (hero.FState == hsSlide) {
    hero.SetState(hsStand, 0);
    hero.SetX(FX + FSolidBox.Left - 28);
  } else {
    hero.SetX(FX + FSolidBox.Left - 22);
  }
}

void TEAObj::BlockHeroRight() {
  TVoltaro& hero = *FHero;
  if (hero.FState == hsSlide) {
    hero.SetX(FX + FSolidBox.Right - 2);
    hero.SetState(hsStand, 0);
  } else {
    // Puts the standing left-side points, 10 pixels in, one pixel past the right edge.
    hero.SetX(FX + FSolidBox.Right - 9);
  }
}

// ---- Shared attacks ----

TGeneralEA::TGeneralEA(TGame* game, int x, int y, int angle, double speed, TVoltaro* hero, int power)
    : TEAObj(game, x, y, 0, hero), FAngle(angle), FSpeed(speed) {
  FPower = power;
  // The base starts with 1; clearing it is what lets the hero's shield destroy the bullet.
  FShieldProof = 0;
  FWidth = FHeight = 8;
  FBitmap = game->FBitmaps->Find("generalea");
  SetAnim("0", "0");
  FTouchBox = {0, 0, 7, 7};
}

void TGeneralEA::Action() { MoveByAngle(FAngle, FSpeed); }

TGeneralBomb::TGeneralBomb(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int power)
    : TEAObj(game, x, y, dir, hero) {
  FPower = power;
  FWidth = FHeight = 64;
  FBitmap = game->FBitmaps->Find("bomb");
  SetAnim("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
  // Inset 11 pixels on each side of the 64-pixel cell, so the outer rim of the blast does no harm.
  FTouchBox = {11, 11, 53, 53};
}

void TGeneralBomb::Action() {
  // The sixteen entries have indexes 0 to 15, so 16 means the last one has run out. Remove frees
  // the object, so nothing may follow it.
  if (FAnimIndex >= 16) FGame->FEnemyAttacks->Remove(this);
}

TTransparentRect::TTransparentRect(TGame* game, int x, int y, TVoltaro* hero) : TEAObj(game, x, y, 0, hero) {
  // The power is still 0 and no boxes are set, so the object has no effect until its creator fills
  // them in.
  FWidth = FHeight = 4;
}

}  // namespace vqx
