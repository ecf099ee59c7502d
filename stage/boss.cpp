// The boss base: the current boss, the hit flash and invulnerability, the defeat with the
// stage clear it leaves behind.
#include "stage/boss.h"

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/sound.h"
#include "engine/stage_unit.h"
#include "stage/effect.h"
#include "stage/hero.h"
#include "stage/item.h"
#include "stage/stage_clear.h"

namespace vqx {

namespace {

// The spark cell of the sheet "damage".
constexpr int kSpark = 32;

}  // namespace

bool BossSetHas(const std::bitset<256>& set, int n) { return n >= 0 && n <= 255 && set.test(static_cast<size_t>(n)); }

void BossSetAdd(std::bitset<256>& set, int n) {
  if (n >= 0 && n <= 255) set.set(static_cast<size_t>(n));
}

TBoss::TBoss(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, std::string_view name, int bossNo)
    : TEnemy(game, x, y, dir, hero, name), FBossNo(bossNo) {
  InitBoss();
}

void TBoss::InitBoss() {
  TGame& g = *FGame;
  // 1.
  g.FCurrentBoss = this;
  FDamageBitmap = g.FBitmaps->Find("damage");
  FBarBitmap = g.FBitmaps->Find("bar_boss");
  // 2.
  FBarShown = 0;
  FHitFlash = 0;
  FInvulTimer = 0;
  FActive = 1;
  FSpawnState = 0;
  FPower = 4;
  FSparkX = 0;
  FSparkY = 0;
  FDamageBox = TRect{};
  // 3. The fortress bosses give no weapon and are fought every time.
  if (g.FStageInfo->Fortress) {
    g.FNewWeapon = 0;
    return;
  }
  // 4.
  g.FNewWeapon = 1;
  if (BossSetHas(g.FBossSet, FBossNo)) {
    FActive = 0;
    g.AddEnemyAttack(new TStageClear(&g, FX, FY, 0, FHero, TStageClear::kWalkOutOnly));
    g.FNewWeapon = 0;
  }
}

bool TBoss::FillGauge(int amount) {
  FHP += amount;
  if (FHP < kBossFullHP) return false;
  FHP = kBossFullHP;
  return true;
}

void TBoss::TakeDamage(int damage) {
  if (FInvulTimer != 0) return;
  FHP = HPAfterHeroHit(FHP, damage, FGame->FHeroDamage);
  if (FHP <= 0) {
    Die();
    return;
  }
  FHitFlash = kBossHitTicks;
  FInvulTimer = kBossHitTicks;
}

void TBoss::DrawSpark() const {
  const TCamera& cam = *FGame->FCamera;
  const int dx = FSparkX != 0 ? FSparkX : (FWidth - kSpark) / 2;
  const int dy = FSparkY != 0 ? FSparkY : (FHeight - kSpark) / 2;
  FGame->DrawBitmap(FDamageBitmap, FX - cam.X + dx, FY - cam.Y + dy, 0, 0, kSpark, kSpark, FDir, kDrawTransparent, kUpright);
}

void TBoss::Draw(uint8_t visible) {
  (void)visible;
  // 1. The animation first, without the frame hooks.
  StepAnim(false);
  // 2. The cell of the current frame (nothing for a sheet narrower than the cell).
  const int frame = FAnimIndex >= 0 && FAnimIndex < kAnimEntries ? FAnimFrames[static_cast<size_t>(FAnimIndex)] : -1;
  // 3.
  if (FHitFlash > 0) --FHitFlash;
  if (FInvulTimer > 0) --FInvulTimer;
  // 4-6. The flash shows the boss, the spark and nothing by turns, three ticks each; then the
  // rest of the invulnerability blinks it.
  if (FHitFlash > 0) {
    switch ((FHitFlash % 9) / 3) {
      case 0: DrawBody(frame); break;
      case 1: DrawSpark(); break;
      default: break;
    }
  } else if (FInvulTimer > 0) {
    if ((FInvulTimer % 6) / 3 == 0) DrawBody(frame);
  } else {
    DrawBody(frame);
  }
}

void TBoss::Die() {
  TGame& g = *FGame;
  // 1-2.
  g.FCurrentBoss = nullptr;
  g.AddEffect(new TPyoon(&g, FX + (FWidth - 32) / 2, FY + (FHeight - 32) / 2, 0));
  g.FSE->Play("pyoon", kSeOnce, kSeAnyChannel, kSeForce);
  g.FBGM->Stop();
  // 3. Every bullet and item on screen vanishes.
  FActive = 0;
  FSpawnState = 0;
  if (g.FEnemyAttacks) g.FEnemyAttacks->Clear(kClearAll);
  g.FLastBoss = FBossNo;
  if (g.StageId() != TStageId::Morbek4) {
    // 4.
    g.AddEnemyAttack(new TStageClear(&g, FX, FY, 0, FHero, TStageClear::kVictory));
    if (TVoltaro* hero = FHero) hero->FScriptInvincible = 1;
  } else {
    // 5. The rematch room: a big health capsule at the centre of the touch box first.
    int cx = 0, cy = 0;
    TouchBoxCentre(cx, cy);
    g.AddEnemyAttack(new THPBig(&g, FX + cx, FY + cy, FHero, ikDropped, -1));
    g.AddEnemyAttack(new TStageClear(&g, FX, FY, 0, FHero, TStageClear::kVictory));
  }
}

void TBoss::TakeHeroControl() {
  if (TVoltaro* hero = FHero) {
    hero->FControl = 0;
    StopWalkingHero();
  }
}

void TBoss::StopWalkingHero() {
  // Without control SetState (0) takes the standing pose even with a direction held.
  if (TVoltaro* hero = FHero; hero && (hero->FState == hsWalk || hero->FState == hsSlide)) hero->SetState(hsStand, 0);
}

}  // namespace vqx
