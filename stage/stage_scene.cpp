// Scene 2: stage play. The scene owns the hero and the four object lists, and its tick
// decides in a fixed order what acts, what touches what and what is drawn.
#include "stage/stage_scene.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/music.h"
#include "engine/object.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/enemy.h"
#include "stage/enemy_attack.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "stage/item.h"
#include "stage/pause_menu.h"
#include "stage/stage_table.h"

namespace vqx {

TStageSceneState& StageScene() {
  static TStageSceneState state;
  return state;
}

namespace {

// ---- The actor classes' side of the tick ----
// What the tick asks of enemies (TEnemy), enemy attacks and items (TEAObj, TItem), effects
// (TEFObj) and hero attacks (TVAObj), through their bases. An object of another class in
// these lists acts (and is drawn) but touches nothing, is never hit and never finished.

TEnemy* AsEnemy(TRealObj* obj) { return dynamic_cast<TEnemy*>(obj); }
TEAObj* AsAttack(TRealObj* obj) { return dynamic_cast<TEAObj*>(obj); }

uint8_t EnemyActive(TRealObj* enemy) {  // TEnemy::FActive
  TEnemy* e = AsEnemy(enemy);
  return e ? e->FActive : 1;
}
void EnemyCheckSpawn(TRealObj* enemy) {
  if (TEnemy* e = AsEnemy(enemy)) e->CheckSpawn();
}
void EnemyCheckDespawn(TRealObj* enemy) {
  if (TEnemy* e = AsEnemy(enemy)) e->CheckDespawn();
}
bool EnemyTouchesHero(TRealObj* enemy) {
  TEnemy* e = AsEnemy(enemy);
  return e && e->TouchesHero();
}
int EnemyPower(TRealObj* enemy) {
  TEnemy* e = AsEnemy(enemy);
  return e ? e->FPower : 0;
}
void EnemyHeroTouched(TRealObj* enemy) {
  if (TEnemy* e = AsEnemy(enemy)) e->HeroTouched();
}
// TEnemy::HitByShot: true when the enemy used the attack up (and removed it).
bool EnemyHitByShot(TRealObj* enemy, TRealObj* shot) {
  TEnemy* e = AsEnemy(enemy);
  auto* s = dynamic_cast<TVAObj*>(shot);
  return e && s && e->HitByShot(s);
}

bool IsItem(TRealObj* attack) { return dynamic_cast<TItem*>(attack) != nullptr; }
bool AttackTouchesHero(TRealObj* attack) {
  TEAObj* a = AsAttack(attack);
  return a && a->TouchesHero();
}
int AttackPower(TRealObj* attack) {
  TEAObj* a = AsAttack(attack);
  return a ? a->FPower : 0;
}
int AttackHitKind(TRealObj* attack) {
  TEAObj* a = AsAttack(attack);
  return a ? a->FHitKind : 0;
}
uint8_t AttackShieldProof(TRealObj* attack) {
  TEAObj* a = AsAttack(attack);
  return a ? a->FShieldProof : 1;
}
void AttackHeroTouched(TRealObj* attack) {
  if (TEAObj* a = AsAttack(attack)) a->HeroTouched();
}
void AttackVanish(TRealObj* attack) {
  if (TEAObj* a = AsAttack(attack)) a->Vanish();
}
bool AttackHitByShot(TRealObj* attack, TRealObj* shot) {
  TEAObj* a = AsAttack(attack);
  auto* s = dynamic_cast<TVAObj*>(shot);
  return a && s && a->HitByShot(s);
}
bool AttackIsGone(TRealObj* attack) {
  TEAObj* a = AsAttack(attack);
  return a && a->IsGone();
}

// Hero attacks and effects answer through their bases; an object of another class in their
// lists is never finished.
bool HeroAttackIsGone(TRealObj* shot) {  // TVAObj::IsGone
  auto* attack = dynamic_cast<TVAObj*>(shot);
  return attack && attack->IsGone();
}
// TVAObj::Explode: removes the attack with its explosion.
void HeroAttackExplode(TRealObj* shot) {
  if (auto* attack = dynamic_cast<TVAObj*>(shot))
    attack->Explode();
  else
    shot->FGame->FHeroAttacks->Remove(shot);
}

bool EffectIsGone(TRealObj* effect) {  // TEFObj::IsGone
  auto* e = dynamic_cast<TEFObj*>(effect);
  return e && e->IsGone();
}

// ---- Pieces of the tick ----

TVoltaro* Hero(TGame& g) { return g.FVoltaro; }

// The hero at a start point: READY at the top of the screen row that holds y, landing at y.
void PlaceHero(TVoltaro& hero, TPoint start) {
  hero.SetState(hsReady, 0);
  hero.SetX(start.X);
  hero.FLandY = start.Y;
  hero.SetY(start.Y / 224 * 224 - 31);
}

// Step 2: the restart at the checkpoint.
void Restart(TGame& g, TVoltaro& hero) {
  g.SetWeather(kWeatherNone);
  g.ClearSectionMarks();
  const TPoint start = g.ChangeScene(g.FCheckpoint, kClearAll, kClearEnemies, kClearEnemyAttacks);
  // A warp asked for by an object that the restart cleared away (or before the death) must
  // not carry the hero out of the checkpoint section.
  g.FWarpScene = -1;
  g.FCamera->CenterOn(start.X, start.Y);
  hero.Reset();
  PlaceHero(hero, start);
  g.FBGM->Play(g.FStageKey, kBgmLoop, g.FAltMusic != 0);
  g.FadeIn();
  g.StopPaletteChange();
  g.FRestart = 0;
  g.FSE->Stop(kSeAllChannels);
  g.FStageUnit->RestartFixups(g);
}

// The end of a refill: objects act and animate again and the refill loop on channel 1 stops.
void EndRefill(TGame& g) {
  g.FObjectsRun = 1;
  g.FAnimate = 1;
  g.FSE->Stop(kSeHeroChannel);
}

// Step 3, the refill: 10 points every third tick, up to 280.
void RefillStep(TGame& g, TVoltaro& hero) {
  if (g.FRefillHP <= 0 && g.FRefillWeapon <= 0) return;
  if (hero.FHP <= 0 || hero.FState == hsDead) {
    // A hero killed during the pause gets nothing more (the HP must not bring a dead hero
    // back for a second death); play goes on at once.
    g.FRefillHP = 0;
    g.FRefillWeapon = 0;
    g.FRefillIndex = 0;
    EndRefill(g);
    return;
  }
  const bool step = g.FTick % 3 == 0;
  if (g.FRefillHP > 0) {
    if (step) {
      hero.FHP += 10;
      g.FRefillHP -= 10;
    }
    if (hero.FHP >= kHeroMaxHP || g.FRefillHP <= 0) {
      g.FRefillHP = 0;
      EndRefill(g);
      if (hero.FHP > kHeroMaxHP) hero.FHP = kHeroMaxHP;
    }
    return;
  }
  const bool valid = g.FRefillIndex >= 0 && g.FRefillIndex < kWeaponCount;
  int dummy = 0;
  int& energy = valid ? hero.FEnergy[static_cast<size_t>(g.FRefillIndex)] : dummy;
  if (step) {
    energy += 10;
    g.FRefillWeapon -= 10;
  }
  if (energy >= kHeroMaxHP || g.FRefillWeapon <= 0) {
    // The refilled weapon is cut to 280 before its number is cleared.
    if (energy > kHeroMaxHP) energy = kHeroMaxHP;
    g.FRefillWeapon = 0;
    g.FRefillIndex = 0;
    EndRefill(g);
  }
}

// Step 4's closing fade: true while the tick ends there.
bool MenuClosing(TGame& g, TStageSceneState& s) {
  if (!s.MenuBitmap) return false;
  if (g.FFadeLevel != 0) return true;
  g.FadeIn();
  s.MenuBitmap = nullptr;
  g.FSE->Unmute(kSeWeaponChannel);
  g.FSE->Unmute(kSeHeroChannel);
  return false;
}

// Step 6: everything acts.
void ObjectsAct(TGame& g, TVoltaro& hero) {
  g.FStageUnit->StageFrameHooks(g);
  for (TRealObj* shot : *g.FHeroAttacks) shot->Action();
  for (TRealObj* enemy : *g.FEnemies) {
    const uint8_t active = EnemyActive(enemy);
    if (active == 0) {
      EnemyCheckSpawn(enemy);
    } else if (active == 1) {
      enemy->Action();
      if (!enemy->IsRemoved()) EnemyCheckDespawn(enemy);
    }
  }
  for (TRealObj* attack : *g.FEnemyAttacks) attack->Action();
  hero.Action();
  for (TRealObj* effect : *g.FEffects) effect->Action();
  g.UpdateLiquid();
}

// Step 7: what touches the hero hurts him, and is told so afterwards.
void HeroContacts(TGame& g, TVoltaro& hero) {
  if (hero.IsInvincible()) {
    for (TRealObj* attack : *g.FEnemyAttacks)
      if (IsItem(attack) && AttackTouchesHero(attack)) {
        hero.TakeDamage(AttackPower(attack), AttackHitKind(attack), kWithKnockBack);
        AttackHeroTouched(attack);
      }
    return;
  }
  if (RectIsSet(hero.FGuardBox)) {
    for (TRealObj* attack : *g.FEnemyAttacks)
      if (AttackShieldProof(attack) == 0 && hero.ShieldTouches(*attack)) {
        g.FSE->Play("atreflect", kSeOnce, kSeAnyChannel, kSeForce);
        AttackVanish(attack);
        g.FEnemyAttacks->Remove(attack);
      }
  }
  for (TRealObj* enemy : *g.FEnemies)
    if (EnemyActive(enemy) == 1 && EnemyTouchesHero(enemy)) {
      hero.TakeDamage(EnemyPower(enemy), hkKnockBack, kWithKnockBack);
      EnemyHeroTouched(enemy);
    }
  for (TRealObj* attack : *g.FEnemyAttacks)
    if (AttackTouchesHero(attack)) {
      hero.TakeDamage(AttackPower(attack), AttackHitKind(attack), kWithKnockBack);
      AttackHeroTouched(attack);
    }
}

// Step 8: each hero attack against the active enemies, then, unless used up, against the
// enemy attacks. An attack that is gone, whether used up or removed by its reflection (a
// shot that explodes on a guard box), is offered to nobody else in this tick.
void HeroAttacksHit(TGame& g) {
  for (TRealObj* shot : *g.FHeroAttacks) {
    bool used = false;
    for (TRealObj* enemy : *g.FEnemies)
      if (EnemyActive(enemy) == 1 && (EnemyHitByShot(enemy, shot) || shot->IsRemoved())) {
        used = true;
        break;
      }
    if (used || shot->IsRemoved()) continue;
    for (TRealObj* attack : *g.FEnemyAttacks)
      if (AttackHitByShot(attack, shot) || shot->IsRemoved()) break;
  }
}

// Step 9: finished objects go.
void RemoveFinished(TGame& g) {
  for (TRealObj* shot : *g.FHeroAttacks)
    if (HeroAttackIsGone(shot)) {
      if (shot->FHP > 0)
        g.FHeroAttacks->Remove(shot);
      else
        HeroAttackExplode(shot);
    }
  for (TRealObj* attack : *g.FEnemyAttacks)
    if (AttackIsGone(attack)) {
      AttackVanish(attack);
      g.FEnemyAttacks->Remove(attack);
    }
  for (TRealObj* effect : *g.FEffects) {
    if (EffectIsGone(effect)) g.FEffects->Remove(effect);
    if (g.FEffects->IsEmpty()) break;
  }
}

void DrawHeroAndAttacks(TGame& g, TVoltaro& hero) {
  hero.Draw(kStepAnim);
  for (TRealObj* shot : *g.FHeroAttacks) shot->Draw(kVisible);
}

// Step 10: the picture.
void DrawStage(TGame& g, TVoltaro& hero, bool playing) {
  TStageSceneState& s = StageScene();
  g.DrawStageBack(kClampCamera);
  if (playing) {
    for (TRealObj* attack : *g.FEnemyAttacks)
      if (IsItem(attack)) attack->Draw(kVisible);
    for (TRealObj* enemy : *g.FEnemies)
      if (EnemyActive(enemy) != 0) enemy->Draw(kVisible);
    for (TRealObj* attack : *g.FEnemyAttacks)
      if (!IsItem(attack)) attack->Draw(kVisible);
    if (g.FCaptureFrame == 0) DrawHeroAndAttacks(g, hero);
    for (TRealObj* effect : *g.FEffects) effect->Draw(kVisible);
  }
  if (g.FCaptureFrame != 0) {
    // The still frame holds the stage without the hero and his attacks.
    std::copy_n(g.FFrameBuffer.begin(), s.StillFrame.size(), s.StillFrame.begin());
    DrawHeroAndAttacks(g, hero);
  }
  g.DrawStageFront(kClampCamera);
  if (playing) hero.DrawHud();
}

// The frozen world: only the hero and his attacks act, over the still frame.
void FrozenWorld(TGame& g, TVoltaro& hero) {
  TStageSceneState& s = StageScene();
  for (TRealObj* shot : *g.FHeroAttacks) shot->Action();
  hero.Action();
  std::copy_n(s.StillFrame.begin(), s.StillFrame.size(), g.FFrameBuffer.begin());
  DrawHeroAndAttacks(g, hero);
  g.DrawStageFront(kClampCamera);
  hero.DrawHud();
}

// Steps 1-10 of a tick; false when the tick ended early (in steps 2, 3, 4 or 5).
bool StageTick(TGame& g) {
  TStageSceneState& s = StageScene();
  TVoltaro* heroPtr = Hero(g);
  if (!heroPtr) return false;
  TVoltaro& hero = *heroPtr;

  // 1. The debug restart (Esc with [Debug] Shortcut), only while the menu is wholly gone.
  if (g.FShortcut != 0 && g.KeyPressed(kSlotEsc) && s.MenuClosed == 1 && !s.MenuBitmap && hero.FHP > 0) {
    hero.PrepareRestart();
    g.FHeroAttacks->Clear(kClearAll);
    g.FFadeLevel = 0;
    g.FRestart = 1;
    g.FBGM->Stop();
    g.FSE->Stop(kSeAllChannels);
    g.FWorldFrozen = 0;
  }
  // 2. The restart at the checkpoint: nothing else this tick, nothing drawn.
  if (g.FRestart == 1) {
    Restart(g, hero);
    return false;
  }
  // 3. A warp, the frozen world or the refill.
  if (g.FWarpScene != -1) {
    g.ChangeScene(g.FWarpScene, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
    g.FWarpScene = -1;
  } else if (g.FWorldFrozen != 0) {
    FrozenWorld(g, hero);
    return false;
  } else {
    RefillStep(g, hero);
  }
  // 4. The pause menu.
  if (s.MenuClosed == 0) {
    RunPauseMenu(g);
    return true;
  }
  if (s.MenuBitmap) {
    if (MenuClosing(g, s)) return false;
  } else if (g.FFadeState != 0 && g.KeyPressed(kSlotQ) && hero.FControl != 0 && hero.FReady != 0 && hero.FState < 5) {
    OpenPauseMenu(g);
  }
  // 5. The section exits.
  if (RunSectionExits(g)) return false;
  const bool playing = g.FFadeState != 0;
  // 6-9. Acting, contacts, hits and removal, not while the stage fades in.
  if (playing && g.FObjectsRun != 0) ObjectsAct(g, hero);
  if (playing) {
    HeroContacts(g, hero);
    HeroAttacksHit(g);
    RemoveFinished(g);
  }
  // 10. Drawing.
  DrawStage(g, hero, playing);
  return true;
}

}  // namespace

// ---- The scene routines ----

void EnterStageScene(TGame& game) {
  TStageSceneState& s = StageScene();
  // From here on the stage scene is the current one (the weather acts only in it, and the
  // entry resets it).
  game.FScene = 2;
  // The stage of the key: its row of the stage table and a fresh unit, before anything that
  // asks them (the weather's reset below already does).
  SelectStage(game, game.FStageKey);
  // 1. Lists and the menu's state.
  game.FHeroAttacks = std::make_unique<TTwinList>();
  game.FEffects = std::make_unique<TTwinList>();
  game.FEnemies = std::make_unique<TTwinList>();
  game.FEnemyAttacks = std::make_unique<TTwinList>();
  s.MenuClosed = 1;
  s.MenuBitmap = nullptr;
  s.MenuItemBitmap = game.FBitmaps->Find("menuitem");
  s.HeroSheet = game.FBitmaps->Find("voltaro");
  s.ItemBitmap = game.FBitmaps->Find("item");
  s.MenuSlots.fill(0);
  s.MenuCursor = -1;
  s.MenuSavedCursor = -1;
  s.MenuRefillHP = s.MenuRefillWeapons = s.MenuExit = 0;
  // 2. No weather; the pickups of this visit are all there again.
  game.SetWeather(kWeatherNone);
  game.ClearStageMarks();
  game.ClearSectionMarks();
  // 3-4. The stage of the key, its chips and tune; the fade-in starts.
  if (!game.FStageKey.empty()) {
    game.FStage = game.FStages->Find(game.FStageKey);
    game.FLiquidOn = 0;
    game.FStageBoss = StageBossOf(*game.FStageInfo, game.FStageBoss);
    game.FCheckpoint = 0;
    game.FTileBitmap = game.FBitmaps->Find("stg_" + game.FStageKey);
    game.FBGM->Play(game.FStageKey, kBgmLoop, game.FAltMusic != 0);
    game.FadeIn();
    game.StopPaletteChange();
  }
  // 5. The hero.
  s.Hero = std::make_unique<TVoltaro>(&game);
  game.FVoltaro = s.Hero.get();
  // 6-7. The start section; the hero READY above its start point.
  const TPoint start = game.ChangeScene(game.FStartScene, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
  game.FCamera->CenterOn(start.X, start.Y);
  PlaceHero(*s.Hero, start);
  // 8. Nothing captured yet (the still frame is the scene's own buffer).
  game.FCaptureFrame = 0;
}

void RunStageScene(TGame& g) {
  // Background objects that section scripts replaced are freed here, where none runs.
  g.FRetiredBackObjects.clear();
  // 11. A tick that ended early leaves the capture request for the next one.
  if (StageTick(g)) g.FCaptureFrame = 0;
}

void LeaveStageScene(TGame& g) {
  TStageSceneState& s = StageScene();
  g.FBackObject.reset();
  g.FRetiredBackObjects.clear();
  g.FVoltaro = nullptr;
  s.Hero.reset();
  g.FHeroAttacks.reset();
  g.FEffects.reset();
  g.FEnemies.reset();
  g.FEnemyAttacks.reset();
  g.FCamera->Reset();
}

}  // namespace vqx
