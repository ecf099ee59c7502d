/*
 * Builds a flat JSON object out of the running game's fields by appending text, without a JSON
 * library. StateJson goes through the fields in a fixed order and adds them with two small
 * helpers, one for numbers and one for values that are already JSON. JsonString, BitList and
 * ObjectList prepare those ready-made values. The camera, hero, stage-select and opening fields
 * are left out while their object is absent, so a reader of the record must treat them as
 * optional.
 */
#include "tools/state_json.h"

#include <cstdio>
#include <cstdlib>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/mainwindow.h"
#include "engine/object.h"
#include "screens/opening.h"
#include "screens/stage_select.h"
#include "stage/hero.h"

namespace vqx {

std::string JsonString(const std::string& s) {
  std::string r = "\"";
  for (const char ch : s) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass the test for
    // control bytes below. The unsigned copy prevents that.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      r += '\\';
      r += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      // The escape is six characters and a terminating zero, which fits the 8 bytes.
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      r += buf;
    } else {
      r += static_cast<char>(c);
    }
  }
  return r + "\"";
}

namespace {
// Lists the positions of the set bits in rising order: bits 0 and 3 give [0,3], and an empty set
// gives [].
std::string BitList(const TBossSet& set) {
  std::string r = "[";
  bool first = true;
  for (size_t i = 0; i < set.size(); ++i)
    if (set.test(i)) {
      if (!first) r += ",";
      r += std::to_string(i);
      first = false;
    }
  return r + "]";
}
// [{"class":"TOneUp","x":96,"y":176}, ...]; [] while the scene has no such list.
std::string ObjectList(TTwinList* list) {
  std::string r = "[";
  if (list)
    for (TRealObj* o : *list) {
      // The text starts as one bracket, so a length above 1 means an object is already there and a
      // comma is due.
      if (r.size() > 1) r += ",";
      r += "{\"class\":" + JsonString(RuntimeClassName(*o)) + ",\"x\":" + std::to_string(o->FX) +
           ",\"y\":" + std::to_string(o->FY) + "}";
    }
  return r + "]";
}
}  // namespace

std::string StateJson(TMainWindow& window, uint32_t pass) {
  // The game is dereferenced without a test, so the window must already have one when this is
  // called.
  const TGame& g = *window.game();
  std::string j = "{";
  // Names go in without escaping, so they must be plain identifiers. Flags arrive here converted
  // to 0 or 1. The comma test relies on j starting as a single brace.
  auto num = [&](const char* name, long long v) {
    if (j.size() > 1) j += ",";
    j += "\"";
    j += name;
    j += "\":" + std::to_string(v);
  };
  // The value is inserted as it stands, so a text must go through JsonString first or the whole
  // record stops being valid JSON.
  auto raw = [&](const char* name, const std::string& v) {
    if (j.size() > 1) j += ",";
    j += "\"";
    j += name;
    j += "\":" + v;
  };
  num("pass", pass);
  num("FTick", g.FTick);
  num("FScene", g.FScene);
  num("FNextScene", g.FNextScene);
  num("FSkipTicks", g.FSkipTicks);
  num("FLives", g.FLives);
  raw("FStageKey", JsonString(g.FStageKey));
  num("FSceneNo", g.FSceneNo);
  num("FCheckpoint", g.FCheckpoint);
  num("FFadeState", g.FFadeState);
  num("FFadeLevel", g.FFadeLevel);
  num("FUpperLevel", g.FUpperLevel);
  num("FFlash", g.FFlash);
  num("FPCState", g.FPCState);
  num("FPCStep", g.FPCStep);
  raw("FPCKey", JsonString(g.FPCKey));
  num("FHeroDamage", g.FHeroDamage);
  num("FEnemyDamage", g.FEnemyDamage);
  num("FAttackKey", g.FAttackKey);
  num("FJumpKey", g.FJumpKey);
  num("FScale", g.FScale);
  // Taken from the window; the fields around it belong to the game.
  num("SpeedDivider", window.SpeedDivider);
  num("FShakeCount", g.FShakeCount);
  num("FFortressStage", g.FFortressStage);
  num("FEnergyTanks", g.FEnergyTanks);
  num("FWeaponTanks", g.FWeaponTanks);
  num("FSuperTanks", g.FSuperTanks);
  num("FScarloMet1", g.FScarloMet1);
  num("FScarloMet2", g.FScarloMet2);
  num("FShortcut", g.FShortcut);
  num("FShiftSkip", g.FShiftSkip);
  raw("FBossSet", BitList(g.FBossSet));
  raw("FItemSet", BitList(g.FItemSet));
  raw("FRematchSet", BitList(g.FRematchSet));
  if (g.FCamera) {
    num("CameraX", g.FCamera->X);
    num("CameraY", g.FCamera->Y);
  }
  // Objects in each list; -1 while the scene has no lists.
  auto count = [](const std::unique_ptr<TTwinList>& l) { return l ? l->Count() : -1; };
  // An empty list counts 0 and a missing one -1. The object arrays further down show [] for both,
  // so only these counts tell the two apart.
  num("HeroAttacks", count(g.FHeroAttacks));
  num("Enemies", count(g.FEnemies));
  num("EnemyAttacks", count(g.FEnemyAttacks));
  num("Effects", count(g.FEffects));
  // And what they are: per list, each object's class and position, in list order.
  raw("HeroAttackObjects", ObjectList(g.FHeroAttacks.get()));
  raw("EnemyObjects", ObjectList(g.FEnemies.get()));
  raw("EnemyAttackObjects", ObjectList(g.FEnemyAttacks.get()));
  raw("EffectObjects", ObjectList(g.FEffects.get()));
  num("FAltMusic", g.FAltMusic);
  // Stage play: the pending warp and restart, and the hero while he exists.
  num("FWarpScene", g.FWarpScene);
  num("FRestart", g.FRestart);
  num("FTriggersOn", g.FTriggersOn);
  if (const TVoltaro* hero = g.FVoltaro) {
    num("HeroX", hero->FX);
    num("HeroY", hero->FY);
    num("HeroHP", hero->FHP);
    num("HeroState", hero->FState);
    num("HeroControl", hero->FControl);
    // His weapon, its charge and pose, and the energies by weapon number.
    num("HeroWeapon", hero->FWeapon);
    num("HeroCharge", hero->FCharge);
    num("HeroShootTimer", hero->FShootTimer);
    std::string energy = "[";
    // The position in the array is the weapon number, so zero energies are written too. The comma
    // is skipped only for n = 0: energies 28 and 0 give [28,0].
    for (size_t n = 0; n < hero->FEnergy.size(); ++n) energy += (n ? "," : "") + std::to_string(hero->FEnergy[n]);
    raw("HeroEnergy", energy + "]");
  }
  // The stage-select cursor, only while that screen runs.
  if (const TSelCursor* c = StageSelectCursor()) {
    num("SelCell", c->FCell);
    num("SelCounter", c->FCounter);
    num("SelSelecting", c->FSelecting);
    num("SelIntro", c->FIntro);
    num("SelSkipIntro", c->FSkipIntro);
    num("SelAllDefeated", c->FAllDefeated);
    num("SelFortressEvent", c->FFortressEvent);
    num("SelX", c->FX);
    num("SelY", c->FY);
  }
  // The opening and title, only while that scene runs.
  if (const TOpeningScene* o = OpeningScene()) {
    num("OpPhase", o->Phase);
    num("OpT", o->T);
    num("OpChoice", o->Choice);
    num("OpIdle", o->Idle);
  }
  return j + "}";
}

}  // namespace vqx
