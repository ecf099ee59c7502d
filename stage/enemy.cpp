// The enemy base: data record, spawn and despawn windows, blinking, damage, death and drops,
// and the solid box with its four reactions.
#include "stage/enemy.h"

#include <string>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/fatal.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "stage/item.h"

namespace vqx {

// Adds the hero's position to a fixed row of offsets picked by state and side. A standing hero at
// (100, 50) with side 3 gets (110, 81) and (121, 81) and the answer 2. Entries of points past the
// answered count are left untouched, so callers must loop by the count.
int HeroContactPoints(const TVoltaro& hero, int side, TPoint points[3]) {
  // By side: head, right side, left side, feet; by state: standing or walking, air, sliding.
  struct Row {
    int count;
    TPoint p[3];
  };
  static const Row kStand[4] = {
      {2, {{10, 8}, {21, 8}, {}}},
      {3, {{21, 9}, {21, 20}, {21, 30}}},
      {3, {{10, 9}, {10, 20}, {10, 30}}},
      {2, {{10, 31}, {21, 31}, {}}},
  };
  static const Row kAirRows[4] = {
      {2, {{10, 2}, {21, 2}, {}}},
      {3, {{21, 3}, {21, 15}, {21, 24}}},
      {3, {{10, 3}, {10, 15}, {10, 24}}},
      {2, {{10, 25}, {21, 25}, {}}},
  };
  static const Row kSlideRows[4] = {
      {2, {{10, 14}, {21, 14}, {}}},
      {3, {{28, 15}, {28, 22}, {28, 30}}},
      {3, {{3, 15}, {3, 22}, {3, 30}}},
      {3, {{3, 31}, {15, 31}, {28, 31}}},
  };
  // The side indexes the row tables below, so it must be checked first. Answering 0 points makes a
  // wrong side count as no contact.
  if (side < 0 || side > 3) return 0;
  const Row* table = nullptr;
  switch (hero.FState) {
    case hsStand:
    case hsWalk: table = kStand; break;
    case hsAir: table = kAirRows; break;
    case hsSlide: table = kSlideRows; break;
    default: return 0;
  }
  const Row& row = table[side];
  for (int i = 0; i < row.count; ++i) points[i] = {hero.FX + row.p[i].X, hero.FY + row.p[i].Y};
  return row.count;
}

TEnemy::TEnemy(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, std::string_view name)
    : TRealObj(game, x, y, dir), FName(name), FHero(hero) {
  FSpawnX = x;
  FSpawnY = y;
  FSpawnDir = dir;
  InitDamageTable(FDamageTable);
  if (!FName.empty()) {
    FBitmap = game->FBitmaps->Find(FName);
    FData = game->FEnemyData->Find(FName);
    // Made for a spawn line of the scene data, the message names that line too.
    if (!FData) FatalExit(ContentMessage("エネミーデータキー：" + FName + "が見つかりません"));
    FHP = FData->HP;
    FWidth = FData->Width;
    FHeight = FData->Height;
    FPower = FData->Power;
    {
      const TContentPlace at(FData->File, FData->Line > 0 ? FData->Line + 5 : 0);  // a bad field names its line
      ParseBoxes(FSavedBoxes, FData->Boxes);
    }
    SetBoxes(FSavedBoxes);
    const std::string& anim = FData->Animation;
    const size_t semi = anim.find(';');
    const std::string_view text(anim);
    const TContentPlace at(FData->File, FData->Line > 0 ? FData->Line + 6 : 0);
    // The text before the semicolon and the text after it go in separately. Without a semicolon
    // the whole text is the first part and the second is empty.
    SetAnim(text.substr(0, semi), semi == std::string::npos ? std::string_view{} : text.substr(semi + 1), 0, FName);
  }
  // Inactive but armed: in state 1 the first CheckSpawn that finds the spawn point in view
  // activates the enemy, even when the stage opens on it.
  FActive = 0;
  FSpawnState = 1;
}

void TEnemy::Draw(uint8_t visible) {
  // After a hit sets the timer to 7, the draws see 6, 5, 4 (hidden) and then 3, 2, 1, 0 (shown).
  if (FFlashTimer > 0) {
    --FFlashTimer;
    if ((FFlashTimer % 8) / 4 == 1) visible = 0;
  }
  TRealObj::Draw(visible);
}

// Tests the placement, not the current position. With the camera at X 100 and a width of 32, spawn
// X from 68 to 356 is in view.
bool TEnemy::SpawnPointInView() const {
  const TCamera& cam = *FGame->FCamera;
  return cam.X - FWidth <= FSpawnX && FSpawnX <= cam.X + 256 && cam.Y - FHeight <= FSpawnY &&
         FSpawnY <= cam.Y + 224;
}

void TEnemy::CheckSpawn() {
  // State 0 waits until the spawn point has left the view. Without this step an enemy destroyed on
  // screen would come back on the next tick.
  if (FSpawnState == 0) {
    if (!SpawnPointInView()) FSpawnState = 1;
  } else if (FSpawnState == 1) {
    if (SpawnPointInView()) {
      FActive = 1;
      Respawn();
    }
  }
}

// Uses the current position and a wider window than the spawn test: two cells to the left and top,
// one to the right and bottom. With the camera at X 100 and a width of 32 that is 36 to 388, so an
// enemy that has just appeared at the edge is not put to sleep at once.
void TEnemy::CheckDespawn() {
  const TCamera& cam = *FGame->FCamera;
  const bool inX = cam.X - 2 * FWidth <= FX && FX <= cam.X + 256 + FWidth;
  const bool inY = cam.Y - 2 * FHeight <= FY && FY <= cam.Y + 224 + FHeight;
  if (!inX || !inY) {
    FActive = 0;
    FSpawnState = 0;
  }
}

void TEnemy::Respawn() {
  SetX(FSpawnX);
  SetY(FSpawnY);
  FSpeedX = FSpeedY = 0;
  FDir = FSpawnDir;
  // A class without a record (one that forgot to replace CheckSpawn) keeps HP 0.
  FHP = FData ? FData->HP : 0;
  FCounter = 0;
  FFlashTimer = 0;
  // Undoes box changes made during the last activation. FPower and FDamageTable are not reset
  // here, so a subclass that changes them must restore them itself.
  SetBoxes(FSavedBoxes);
  FAnimIndex = FAnimTick = FAnimLoops = 0;
}

bool BoxesMeet(const TRealObj& a, const TRect& ab, const TRealObj& b, const TRect& bb) {
  return RectIsSet(ab) && RectIsSet(bb) && a.FX + ab.Left < b.FX + bb.Right && b.FX + bb.Left < a.FX + ab.Right &&
         a.FY + ab.Top < b.FY + bb.Bottom && b.FY + bb.Top < a.FY + ab.Bottom;
}

void AddSinglePyoon(TGame& game, int x, int y) { game.AddEffect(new TSinglePyoon(&game, x, y, 0)); }

bool TEnemy::TouchesHero() {
  TVoltaro* hero = FHero;
  return hero && hero->FHP > 0 && BoxesMeet(*hero, hero->FTouchBox, *this, FTouchBox);
}

void TEnemy::HeroTouched() {}
void TEnemy::ShotGuarded(TVAObj* shot) { (void)shot; }
void TEnemy::ShotArrived(TVAObj* shot) { (void)shot; }

bool TEnemy::HitByShot(TVAObj* shot) {
  // Reflect and HitTarget may remove the shot: it is read again only while it is there.
  const TRef<TVAObj> live(shot);
  if (!RectIsSet(shot->FTouchBox)) return false;
  if (BoxesMeet(*shot, shot->FTouchBox, *this, FGuardBox)) {
    ShotGuarded(shot);
    shot->Reflect();
    // Reflect may have freed the shot: only a shot that passes guard boxes is read again.
    if (!live || shot->FPassGuard == 0) return false;
  }
  if (!BoxesMeet(*shot, shot->FTouchBox, *this, FDamageBox)) return false;
  ShotArrived(shot);
  // Copied now because HitTarget may free the shot, while the damage is looked up after it.
  const uint8_t kind = shot->FWeaponKind;
  if (DamageFor(FDamageTable, kind) == 0) {
    ShotGuarded(shot);
    shot->Reflect();
    return false;
  }
  shot->HitTarget(this);
  // The shot's hook may have changed the table (the support bird's does).
  TakeDamage(DamageFor(FDamageTable, kind));
  // The damage has been dealt, but the shot was already taken away by its hook, so there is
  // nothing left to remove and the answer is false.
  if (!live) return false;
  // FHP is the value after the damage: a shot with only FPierceOnKill set flies on through an
  // enemy it destroyed and is used up by one that survived.
  if (shot->FPierceAlways == 0 && (shot->FPierceOnKill == 0 || FHP > 0)) {
    FGame->FHeroAttacks->Remove(shot);
    return true;
  }
  return false;
}

void TEnemy::TakeDamage(int damage) {
  FHP = HPAfterHeroHit(FHP, damage, FGame->FHeroDamage);
  if (FHP > 0)
    FFlashTimer = 7;
  else
    Die();
}

// The enemy stays in its list and only goes to sleep, so it can return once its spawn point has
// left the view and come back.
void TEnemy::Die() {
  FActive = 0;
  FSpawnState = 0;
  // Centres the 32-pixel burst on the cell: 16 pixels in for a width of 64, 8 pixels out for a
  // width of 16.
  AddSinglePyoon(*FGame, FX + (FWidth - 32) / 2, FY + (FHeight - 32) / 2);
  DropItem(-1, -1);
}

void TEnemy::DropByNumber(int n, int x, int y) { DropItemByNumber(*FGame, FHero, n, x, y); }
void TEnemy::DropItem(int x, int y) {
  // Numbers from 50 up drop nothing, so this roll can leave nothing, unlike the Random(50) of
  // DropItemSure.
  const int n = Random(128);
  // Each axis is tested by itself, so -1 cannot be passed as a real coordinate.
  if (x == -1) x = FX + (FWidth - 16) / 2;
  if (y == -1) y = FY + (FHeight - 16) / 2;
  DropByNumber(n, x, y);
}

void TEnemy::DropItemSure() {
  const int n = Random(50);
  DropByNumber(n, FX + (FWidth - 16) / 2, FY + (FHeight - 16) / 2);
}

bool TEnemy::IsParkedWalkingMachine() const { return false; }

// ---- The solid box ----

bool HeroTouchesSolidSide(const TRealObj& obj, const TVoltaro* hero, int side) {
  if (!hero || !RectIsSet(obj.FSolidBox)) return false;
  TPoint points[3];
  const int n = HeroContactPoints(*hero, side, points);
  for (int i = 0; i < n; ++i)
    if (obj.PointInSolidBox(points[i].X, points[i].Y)) return true;
  return false;
}

// The reactions use FHero without a test. They rely on HeroTouchesSolidSide answering false when
// there is no hero.
bool TEnemy::CheckSolidSide(int side) {
  if (!HeroTouchesSolidSide(*this, FHero, side)) return false;
  switch (side) {
    case 0: StopHeroHead(); break;
    case 1: BlockHeroLeft(); break;
    case 2: BlockHeroRight(); break;
    default: LandHero(); break;
  }
  SolidTouched();
  return true;
}

void StopHeroUnder(TVoltaro& hero, const TRealObj& obj) {
  // Only upward speed is cancelled, so a hero who is already falling keeps his speed.
  if (hero.FSpeedY < 0) hero.FSpeedY = 0;
  hero.SetY(obj.FY + obj.FSolidBox.Bottom - 1);
}

void TEnemy::StopHeroHead() { StopHeroUnder(*FHero, *this); }

void TEnemy::LandHero() {
  TVoltaro& hero = *FHero;
  if (hero.FState == hsAir && hero.FSpeedY > 0) {
    hero.FSpeedY = 0;
    hero.SetState(hsStand, 1);
    hero.PlaySound("tyakuti", kSeHeroChannel);
  }
  // Runs on every contact, not just on landing, so the hero stays on a moving top. With the top at
  // Y 100 he is put at 69, and his standing feet points, 31 lower, lie at 100.
  hero.SetY(FY + FSolidBox.Top - 31);
}

// The offsets follow the right-side contact points. With the box's left edge at 200, a standing
// hero goes to 178 (points at 199) and a sliding one to 172 (points at 200).
void TEnemy::BlockHeroLeft() {
  TVoltaro& hero = *FHero;
  if (hero.FState == hsSlide) {
    hero.MoveX(kFollowCamera, (FX + FSolidBox.Left - 28) - hero.FExactX);
    if (hero.CollideFloor() == 0) hero.SetState(hsStand, 0);
  } else {
    const int x = FX + FSolidBox.Left - 22;
    hero.MoveX(kFollowCamera, x - hero.FExactX);
    // Sets the position outright, so he ends at x whatever distance MoveX covered.
    hero.SetX(x);
  }
}

// Mirrors BlockHeroLeft with the left-side points. With the right edge at 232 a sliding hero goes
// to 230 and a standing one to 223, and both have their points at 233.
void TEnemy::BlockHeroRight() {
  TVoltaro& hero = *FHero;
  if (hero.FState == hsSlide) {
    hero.MoveX(kFollowCamera, (FX + FSolidBox.Right - 2) - hero.FExactX);
    if (hero.CollideFloor() == 0) hero.SetState(hsStand, 0);
  } else {
    hero.MoveX(kFollowCamera, (FX + FSolidBox.Right - 9) - hero.FExactX);
  }
}

void TEnemy::SolidTouched() {}

// ---- Room controllers ----

TCameraSetter::TCameraSetter(TGame* game, TVoltaro* hero) : TEnemy(game, 0, 0, 0, hero) {
  FBitmap = nullptr;
  // CheckSpawn is empty in this class, so nothing later would activate the controller.
  FActive = 1;
}

}  // namespace vqx
