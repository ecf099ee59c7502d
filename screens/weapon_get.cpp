// Scene 5: weapon get.
#include "screens/weapon_get.h"

#include <memory>
#include <string>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/music.h"
#include "engine/object.h"
#include "engine/palette.h"
#include "engine/scenes.h"
#include "engine/sound.h"
#include "screens/scenes.h"
#include "stage/boss.h"
#include "stage/effect.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "stage/stage_table.h"

namespace vqx {

namespace {

constexpr int kPoseW = 158, kPoseH = 143;
constexpr int kPoseY = 48;
// Where the slides stop: the backdrop moves while its X is 1 or more, the pose while its X
// is 97 or less, 6 px a tick.
constexpr int kSlide = 6;
constexpr int kBackStopsBelow = 1, kPoseStopsAbove = 97;
// The caption 33 ticks after the flash; the upper entries fade at 60; the demonstration
// after 119.
constexpr int kCaptionAfter = 33, kFadeAt = 60, kDemoAfter = 119;
constexpr int kLeaveAfter = 180;
// The bosses whose weapons, all eight given, open the laboratory.
constexpr int kBossBits[8] = {0, 1, 2, 3, 5, 6, 7, 8};

struct TWeaponRow {
  int Boss;
  const char16_t* Name;
  int Column, Row;
};
constexpr TWeaponRow kRows[8] = {
    {0, u"ＺＩＢＯ；　　ＣＯＩＬ", 0, 0},
    {1, u"ＧＬＡＣＩＯ；　　ＣＲＡＣＫＥＲ", 0, 1},
    {2, u"ＲＥＮＤＯ；　　　ＣＬＡＷ", 3, 1},
    {3, u"ＥＬＥＫＲＯＮ；　　　ＳＴＲＩＫＥ", 2, 0},
    {5, u"ＳＣＲＡＰＯ；　　　ＳＨＩＥＬＤ", 3, 0},
    {6, u"ＣＩＮＤＲＥＬ；　　　　ＷＨＥＥＬ", 1, 1},
    {7, u"ＨＡＺＡＲＯ；　　　　ＷＲＡＰ", 2, 1},
    {8, u"ＫＬＡＸＯ；　　ＮＯＩＳＥ", 1, 0},
};

const TWeaponRow* RowOf(int boss) {
  for (const TWeaponRow& r : kRows)
    if (r.Boss == boss) return &r;
  return nullptr;
}

TWeaponGetState Scene;

// Every hero attack and effect acts; the finished ones go (a hero attack with HP above 0 is
// freed, any other explodes).
void RunObjects(TGame& g) {
  for (TRealObj* shot : *g.FHeroAttacks) shot->Action();
  for (TRealObj* effect : *g.FEffects) effect->Action();
  for (TVAObj* shot : g.FHeroAttacks->As<TVAObj>())
    if (shot->IsGone()) {
      if (shot->FHP > 0)
        g.FHeroAttacks->Remove(shot);
      else
        shot->Explode();
    }
  for (TRealObj* effect : *g.FEffects)
    if (auto* e = dynamic_cast<TEFObj*>(effect); e && e->IsGone()) g.FEffects->Remove(effect);
}

// The top of a jump: in the air, neither rising nor falling.
bool AtTheTop(const TVoltaro& hero) { return hero.FState == hsAir && hero.FSpeedY == 0; }

// The charge counts on while it is 30 or more; "charge_loop" as it reaches 90.
void CountCharge(TGame& g, TVoltaro& hero) {
  if (hero.FCharge < 30) return;
  ++hero.FCharge;
  if (hero.FCharge == 90) g.FSE->Play("charge_loop", kSeLoop, kSeWeaponChannel, kSeForce);
}

// The demonstration's script of weapon `weapon` at tick `t` of step 5.
void Demonstrate(TGame& g, TVoltaro& hero, int weapon, int t) {
  switch (weapon) {
    case 1:  // the ice cracker: straight, jump, down-diagonal at the top, up-diagonal
      if (t == 30) hero.FireCracker(2);
      if (t == 90) hero.Jump();
      if (AtTheTop(hero)) hero.FireCracker(1);
      if (t == 180) hero.FireCracker(0);
      break;
    case 2:  // the thunder strike
      if (t == 30) hero.FireElekronStrike();
      if (t == 90) hero.Jump();
      if (AtTheTop(hero)) hero.FireElekronStrike();
      if (t == 180) hero.FireElekronStrike();
      break;
    case 3:  // the scrap shield: raised, thrown at the top, raised and thrown again
      if (t == 30) hero.RaiseScrapoShield();
      if (t == 90) hero.Jump();
      if (AtTheTop(hero)) hero.ThrowScrapoShield();
      if (t == 180) hero.RaiseScrapoShield();
      if (t == 240) hero.ThrowScrapoShield();
      break;
    case 4:  // the flame wheel: held and launched, then launched at the top of a jump
      if (t == 30) hero.FireCindrelWheel();
      if (t == 90) hero.LaunchCindrelWheel();
      if (t == 150) hero.FireCindrelWheel();
      if (t == 180) hero.Jump();
      if (AtTheTop(hero)) hero.LaunchCindrelWheel();
      break;
    case 5:  // the claw: standing, rising, standing
      if (t == 30) hero.FireRendoClaw();
      if (t == 90) hero.Jump();
      if (hero.FState == hsAir && hero.FSpeedY == -5) hero.FireRendoClaw();
      if (t == 180) hero.FireRendoClaw();
      break;
    case 6:  // the noise: the shot comes back and charges him; the charged shot
      if (t == 30) hero.FireKlaxoNoise();
      if (t == 240) hero.FireChargedKlaxoNoise();
      CountCharge(g, hero);
      break;
    case 7:  // the bubble bomb: forward, a walk, forward fast, the mine
      if (t == 30) hero.FireHazaroWrap(0);
      if (t == 90) hero.SetState(hsWalk, 0);
      if (t >= 90 && t <= 119) hero.StepWalk();
      if (t == 120) {
        hero.SetState(hsStand, 0);
        hero.FireHazaroWrap(1);
      }
      if (t == 180) hero.PlaceHazaroTrap();
      break;
    case 8:  // the bouncing coil: a pair in the shooting pose, then a charged pair
      if (t == 30) hero.FShootTimer = 15;
      if (t < 90 && hero.FShootTimer == 5) hero.FireZiboCoil();
      if (t == 120) {
        hero.FCharge = 30;
        g.FSE->Play("charge", kSeOnce, kSeWeaponChannel, kSeForce);
      }
      if (t >= 121 && t <= 269) {
        ++hero.FCharge;
        if (hero.FCharge == 90) g.FSE->Play("charge_loop", kSeLoop, kSeWeaponChannel, kSeForce);
      }
      if (t == 270) hero.FShootTimer = 15;
      if (t > 270 && t < 330 && hero.FShootTimer == 5) {
        hero.FireChargedZiboCoil("Normal");
        hero.FCharge = 0;
      }
      break;
    default:
      break;
  }
}

bool AllBossesDefeated(const TGame& g) {
  for (int bit : kBossBits)
    if (!BossSetHas(g.FBossSet, bit)) return false;
  return true;
}

void Draw(TGame& g) {
  TWeaponGetState& s = Scene;
  g.FillRect(0, 0, kViewWidth, kViewHeight, kColourBlack);
  g.DrawBitmap(s.Back, s.BackX, 0, 0, 0, 256, 224, kNoMirror, kDrawTransparent, kUpright);
  if (s.Pose) g.DrawBitmap(s.Pose, s.PoseX, kPoseY, s.PoseSrcX, s.PoseSrcY, kPoseW, kPoseH, kNoMirror, kDrawTransparent, kUpright);
  if (s.Caption) {
    g.DrawText(u"ＹＯＵ　ＧＥＴ", 16, 54);
    g.DrawText(s.Name, 16, 70);
  }
  if (s.Demo && s.Hero) {
    s.Hero->Draw(kStepAnim);
    for (TRealObj* shot : *g.FHeroAttacks) shot->Draw(kVisible);
    for (TRealObj* effect : *g.FEffects) effect->Draw(kVisible);
  }
}

}  // namespace

const TWeaponGetState& WeaponGetState() { return Scene; }

const char16_t* WeaponGetName(int boss) {
  const TWeaponRow* r = RowOf(boss);
  return r ? r->Name : u"ＮＯ　ＷＥＡＰＯＮ";
}

void WeaponGetPoseCell(int boss, int& column, int& row) {
  const TWeaponRow* r = RowOf(boss);
  column = r ? r->Column : 0;
  row = r ? r->Row : 0;
}

int WeaponGetScriptEnd(int weapon) {
  switch (weapon) {
    case 3:
    case 5:
    case 6: return 241;
    case 4: return 181;
    case 8: return 421;
    default: return 240;
  }
}

void EnterWeaponGet(TGame& game) {
  TWeaponGetState& s = Scene;
  s = TWeaponGetState{};
  game.FHeroAttacks = std::make_unique<TTwinList>();
  game.FEffects = std::make_unique<TTwinList>();
  game.FEnemies = std::make_unique<TTwinList>();
  game.FEnemyAttacks = std::make_unique<TTwinList>();
  s.Back = game.FBitmaps->Find("wpget_back");
  s.Name = WeaponGetName(game.FLastBoss);
  BossSetAdd(game.FBossSet, game.FLastBoss);
  // The demonstration's room.
  s.SavedStageKey = game.FStageKey;
  SelectStage(game, std::string(kStageDemo));
  game.FStage = game.FStages->Find(kStageDemo);
  s.Hero = std::make_unique<TVoltaro>(&game);
  game.FVoltaro = s.Hero.get();
  const TPoint start = game.ChangeScene(0, kClearAll, kClearEnemies, kClearEnemyAttacks);
  // While an enter routine runs, FScene still names the scene being left (stage play after
  // a stage clear, none after a debug start), so the section change's weather reset has
  // run or not by where the game came from. The screen sets what it relies on itself: no
  // weather and the upper palette entries at full brightness for step 4 to fade.
  game.FWeather = 0;
  game.FUpperLevel = 16;
  TVoltaro& hero = *s.Hero;
  hero.FControl = 0;  // before the state, so that a held arrow does not make it a walk
  hero.SetState(hsStand, 0);
  hero.SetX(start.X);
  hero.SetY(start.Y + 1);
  game.StopPaletteChange();
}

void RunWeaponGet(TGame& g) {
  TWeaponGetState& s = Scene;
  if (!s.Hero) return;
  TVoltaro& hero = *s.Hero;
  switch (s.Step) {
    case 0:
      g.FadeIn();
      g.FBGM->Play("weapon", kBgmLoop, kBgmNoAlt);
      s.Step = 1;
      break;
    case 1:
      if (s.BackX >= kBackStopsBelow) {
        s.BackX -= kSlide;
      } else {
        s.Step = 2;
        s.Pose = g.FBitmaps->Find("wpget_v");
      }
      break;
    case 2:
      if (s.PoseX <= kPoseStopsAbove) {
        s.PoseX += kSlide;
      } else {
        s.Step = 3;
        g.FSE->Play("start", kSeOnce, kSeAnyChannel, kSeForce);
        g.Flash(32);
      }
      break;
    case 3:
      if (++s.Counter >= kCaptionAfter) {
        s.Step = 4;
        s.Counter = 0;
        s.Caption = 1;
        int column = 0, row = 0;
        WeaponGetPoseCell(g.FLastBoss, column, row);
        s.PoseSrcX = column * kPoseW;
        s.PoseSrcY = row * kPoseH;
      }
      break;
    case 4:
      // The counter waits at 60 while the upper entries fade out.
      if (s.Counter == kFadeAt && g.FUpperLevel > 0) {
        --g.FUpperLevel;
      } else if (++s.Counter > kDemoAfter) {
        s.Demo = 1;
        s.Weapon = WeaponOfBoss(g.FLastBoss);
        hero.FWeapon = s.Weapon;
        s.Counter = 0;
        // Without a weapon there is nothing to demonstrate: the screen goes on to its end.
        s.Step = s.Weapon != 0 ? 5 : 6;
      }
      break;
    case 5:
      ++s.Counter;
      RunObjects(g);
      hero.Action();
      Demonstrate(g, hero, s.Weapon, s.Counter);
      if (s.Counter >= WeaponGetScriptEnd(s.Weapon) && g.FHeroAttacks->IsEmpty()) {
        s.Counter = 0;
        s.Step = 6;
      }
      break;
    case 6:
      if (g.FFlash == 0 && g.FFadeLevel == 16) {
        ++s.Counter;
        if (g.KeyPressed(kSlotQ) || g.KeyPressed(kSlotAttack) || s.Counter >= kLeaveAfter) g.FadeOut();
      }
      if (g.FFadeLevel == 0 && g.FNextScene == kNoScene) {
        g.FBGM->Stop();
        g.SkipTicks(60);
        if (AllBossesDefeated(g)) {
          g.FNextScene = kSceneLaboratory;
        } else {
          g.FFromGameOver = 0;
          g.FNextScene = kSceneGameOver;
        }
      }
      break;
    default:
      break;
  }
  Draw(g);
}

void LeaveWeaponGet(TGame& g) {
  TWeaponGetState& s = Scene;
  g.FVoltaro = nullptr;
  g.FHeroAttacks.reset();
  g.FEffects.reset();
  g.FEnemies.reset();
  g.FEnemyAttacks.reset();
  s.Hero.reset();
  g.FCamera->Reset();
  SelectStage(g, s.SavedStageKey);
  g.FUpperLevel = 16;
}

}  // namespace vqx
