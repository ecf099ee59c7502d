// Sections: reading a section block, the six exits, ChangeScene with the stage unit's section
// script, and the scroll and door transitions that the stage tick runs.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/fatal.h"
#include "engine/game.h"
#include "engine/object.h"
#include "engine/parse.h"
#include "engine/sound.h"
#include "engine/stagedata.h"
#include "engine/stagemap.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "stage/scripts/script_tools.h"
#include "stage/stage_scene.h"

namespace vqx {

namespace {

// The exit kind of a word of the scene data (exact spelling); 0 for any other word.
uint8_t ExitKind(const std::string& word) {
  static const char* const kWords[] = {"sdUp", "sdRight", "sdDown", "sdLeft", "sdLadder", "sdShatter", "sdShatterSp"};
  for (uint8_t k = 0; k < 7; ++k)
    if (word == kWords[k]) return static_cast<uint8_t>(k + 1);
  return 0;
}

// The header line of the section; a section without it is bad data and ends the program.
size_t HeaderLine(const TGame& game, const TSceneLines& lines, std::string_view header) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (SameText(lines[i], header)) return i;
  FatalExit(std::string(kSceneDataPath) + " が正しくありません：ステージ「" + game.FStageKey + "」のセクション" +
            std::to_string(game.FSceneNo) + "に「" + std::string(header) + "」がありません");
}

// The file line of line i of a section of the scene data (0 for lines from elsewhere).
int LineInFile(const TGame& game, const TSceneLines& lines, size_t i) {
  return game.FSceneData ? game.FSceneData->LineOf(lines, i) : 0;
}

// A number of the section's line i that becomes pixels, value x by (tiles x 16, screens x 256
// or 224). The pixels must lie within the content range, or the program ends naming the file
// and the line (for lines from elsewhere, the stage and the section).
int PixelsOf(const TGame& game, const TSceneLines& lines, size_t i, int value, int by) {
  const int64_t v = int64_t{value} * by;
  if (ContentValueInRange(v)) return static_cast<int>(v);
  const std::string line = i < lines.size() ? lines[i] : std::string();
  const int at = LineInFile(game, lines, i);
  const std::string where = at > 0 ? std::to_string(at) + "行目「" + line + "」"
                                   : "ステージ「" + game.FStageKey + "」のセクション" + std::to_string(game.FSceneNo) +
                                         "の行「" + line + "」";
  FatalExit(OutOfRangeMessage(kSceneDataPath, where, value));
}

// ---- Transition frames ----

// A transition draws its own frame: the map without clamping during the passage, the hero,
// the weapons that travel with him, and the status display.
void DrawTransitionFrame(TGame& g, TVoltaro& hero, uint8_t clamp, uint8_t hold) {
  g.DrawStageBack(clamp);
  hero.Draw(hold);
  MoveAttachedWeapons(g);
  g.DrawStageFront(clamp);
  hero.DrawHud();
}

// One step of a scroll exit (kinds 1-5). True when it drew its frame; false when the scroll
// has reached the new section, which is then loaded.
bool ScrollStep(TGame& g, TVoltaro& hero, const TSceneTrigger& t) {
  TCamera& cam = *g.FCamera;
  const int64_t cx = cam.X, cy = cam.Y;
  bool done = false;
  switch (t.Kind) {
    case 1:
    case 5:
      if (cy + 224 <= cam.Top) {
        done = true;
        break;
      }
      if (t.Kind == 1 && g.FLiquidOn != 0) g.ClearLiquid();
      hero.AddY(-0.5);
      cam.SetY(cam.ExactY - 4);
      break;
    case 2:
      if (cx >= cam.Right) {
        done = true;
        break;
      }
      hero.AddX(0.6);
      cam.SetX(cam.ExactX + 4);
      break;
    case 3:
      if (cy >= cam.Bottom) {
        done = true;
        break;
      }
      hero.AddY(0.4);
      cam.SetY(cam.ExactY + 4);
      break;
    case 4:
      if (cx <= int64_t{cam.Left} - 256) {
        done = true;
        break;
      }
      hero.AddX(-0.4);
      cam.SetX(cam.ExactX - 4);
      break;
    default:
      return false;
  }
  if (done) {
    // The hero stays where the scroll left him; the new section's start point is not used.
    const int target = t.Target;
    g.ChangeScene(target, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
    hero.FControl = 1;
    return false;
  }
  DrawTransitionFrame(g, hero, kFreeCamera, kStepAnim);
  return true;
}

// One step of a door passage (kinds 6 and 7); it always draws its frame.
void DoorStep(TGame& g, TVoltaro& hero, TSceneTrigger& t) {
  TCamera& cam = *g.FCamera;
  const int tick = t.Counter;
  t.Counter = AddClamped(t.Counter, 1);
  const bool right = t.Kind == 6;
  const int column = t.X / 16, row = t.Y / 16;
  if (tick <= 24) {
    // The door opens, its four tiles from the bottom up.
    if (tick == 0) {
      g.FSE->Play("shatter", kSeOnce, kSeAnyChannel, kSeForce);
      hero.FShootTimer = 0;
    }
    if (tick % 8 == 0) g.SetFrontChip(column, AddClamped(row, (24 - int64_t{tick}) / 8), kNoChip);
    DrawTransitionFrame(g, hero, kFreeCamera, kHoldAnim);
  } else if (tick < kDoorCloseFrom) {
    hero.AddX(right ? 0.85 : -0.85);
    cam.SetX(cam.ExactX + (right ? 4 : -4));
    DrawTransitionFrame(g, hero, kFreeCamera, kStepAnim);
  } else if (tick < kDoorSwitchAt) {
    // The door behind the hero closes from the top down.
    if (tick == kDoorCloseFrom) {
      g.FSE->Play("shatter", kSeOnce, kSeAnyChannel, kSeForce);
      cam.SetX(right ? cam.Right : AddClamped(cam.Left, -256));
    }
    if ((tick - kDoorCloseFrom) % 8 == 0)
      g.SetFrontChip(right ? AddClamped(column, 1) : AddClamped(column, -1), row + (tick - kDoorCloseFrom) / 8,
                     static_cast<uint16_t>(t.A));
    DrawTransitionFrame(g, hero, kFreeCamera, kHoldAnim);
  } else {
    const int target = t.Target;
    g.ChangeScene(target, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
    hero.FSlideTimer = 0;
    hero.FSpeedY = 0;
    hero.FJetTimer = 0;
    DrawTransitionFrame(g, hero, kClampCamera, kStepAnim);
    hero.FControl = 1;
  }
}

}  // namespace

// ---- Section blocks ----

TPoint TGame::LoadScene(const TSceneLines& lines) {
  // (A bad line of one of the scene data's own sections ends the program naming its file line.)
  // 1. Camera: start tile and the four limits in screens.
  const size_t camera = HeaderLine(*this, lines, "[Camera]");
  TPoint start;
  {
    const size_t at = camera + 1;
    const TContentPlace place(kSceneDataPath, LineInFile(*this, lines, at));
    const TCommaText c(at < lines.size() ? std::string_view(lines[at]) : std::string_view());
    auto pixels = [&](int field, int by) { return PixelsOf(*this, lines, at, c.Int(field), by); };
    start = TPoint{pixels(0, 16), pixels(1, 16)};
    FCamera->SetLeft(pixels(2, 256));
    FCamera->SetTop(pixels(3, 224));
    FCamera->SetRight(pixels(4, 256));
    FCamera->SetBottom(pixels(5, 224));
  }

  // 2-3. The exits, between "[SceneChange]" and "[Enemy]".
  ClearTriggers();
  const size_t exits = HeaderLine(*this, lines, "[SceneChange]");
  const size_t enemies = HeaderLine(*this, lines, "[Enemy]");
  if (enemies < exits)
    FatalExit(std::string(kSceneDataPath) + " が正しくありません：ステージ「" + FStageKey + "」のセクション" +
              std::to_string(FSceneNo) + "で「[Enemy]」が「[SceneChange]」より前にあります");
  for (size_t i = exits + 1; i < enemies; ++i) {
    const TContentPlace place(kSceneDataPath, LineInFile(*this, lines, i));
    const TCommaText f(lines[i]);
    const int x = f.Int(0), y = f.Int(1);
    const uint8_t kind = ExitKind(f[2]);
    if (kind == 0) continue;  // an unknown word adds nothing
    const TPoint pos{PixelsOf(*this, lines, i, x, 16), PixelsOf(*this, lines, i, y, 16)};
    const int target = f.Int(3);
    if (kind <= 5) {
      AddTrigger(pos, kind, target, 0, 0);
      continue;
    }
    // A door: the closed door's chip in column x, the far side's column empty.
    const int a = f.Int(4), b = f.Int(5);
    AddTrigger(pos, kind, target, a, b);
    const int side = kind == 6 ? AddClamped(x, 1) : AddClamped(x, -1);
    for (int r = 0; r < 4; ++r) {
      SetFrontChip(x, AddClamped(y, r), static_cast<uint16_t>(a));
      SetFrontChip(side, AddClamped(y, r), kNoChip);
    }
  }

  // 4. The spawn lines, in file order.
  for (size_t i = enemies + 1; i < lines.size(); ++i) {
    const TContentPlace place(kSceneDataPath, LineInFile(*this, lines, i));
    SpawnObject(lines[i]);
  }
  return start;
}

void TGame::ClearTriggers() { FTriggers.fill(TSceneTrigger{}); }

void TGame::AddTrigger(TPoint pos, uint8_t kind, int target, int a, int b) {
  for (TSceneTrigger& t : FTriggers) {
    if (t.Kind != 0) continue;
    t.X = pos.X;
    t.Y = pos.Y;
    t.Kind = kind;
    t.Target = target;
    if (kind == 6 || kind == 7) {
      t.A = static_cast<int16_t>(a);
      t.B = static_cast<int16_t>(b);
    }
    return;
  }
  // Six exits in use: this one is dropped.
}

TPoint TGame::ChangeScene(int scene, uint8_t clearAll, uint8_t clearEnemies, uint8_t clearEnemyAttacks) {
  // 1. The lists; the weapons that travel with the hero stay unless everything goes.
  if (FHeroAttacks) FHeroAttacks->Clear(clearAll);
  if (FEffects) FEffects->Clear(clearAll);
  if (clearEnemies != 0 && FEnemies) FEnemies->Clear(kClearAll);
  if (clearEnemyAttacks != 0 && FEnemyAttacks) FEnemyAttacks->Clear(kClearAll);
  // 2-3. The new section.
  FTriggersOn = 1;
  FChipAnimOn = 1;
  const int previous = FSceneNo;
  FSceneNo = scene;
  const TPoint start = LoadScene(FSceneData->GetScene(FStageKey, scene));
  // 4. The checkpoint follows the continue section and the section before the boss.
  if (FStage) {
    if (scene == FStage->ContinueScene)
      FCheckpoint = scene;
    else if (scene == FStage->BossScene)
      FCheckpoint = scene - 1;
  }
  // 5. No liquid, no weather (the section script may bring the weather back).
  ClearLiquid();
  const uint8_t saved = FWeather;
  SetWeather(kWeatherNone);
  // 6. The section's script.
  FStageUnit->SectionScript(*this, scene, previous, saved);
  return start;
}

void TGame::RetireBackObject() {
  if (FBackObject) FRetiredBackObjects.push_back(std::move(FBackObject));
}

// ---- Exits ----

bool TriggerFires(const TGame& game, const TVoltaro& hero, const TSceneTrigger& t) {
  (void)game;
  const int64_t hx = hero.FX, hy = hero.FY, x = t.X, y = t.Y;
  auto row = [](int64_t v) { return v / 224 * 224; };
  auto column = [](int64_t v) { return v / 256 * 256; };
  switch (t.Kind) {
    case 1:
      return hx >= x && hy <= y;
    case 2:
      return hx >= x - 8 && hy >= y && row(y) == row(hy);
    case 3:
      return hx >= x && hy >= y && hx - x < 128;
    case 4:
      return hx <= x && hy >= y && row(y) == row(hy);
    case 5:
      return hero.FState == hsLadder && hx >= x && hy <= y && column(x) == column(hx);
    case 6:
      return hx >= x - 24 && hy >= y - 2;
    case 7:
      return hero.FDir == 1 && hx <= x + 8 && hy >= y - 2;
    default:
      return false;  // kinds above 128 pass the list test but never fire
  }
}

bool RunSectionExits(TGame& game) {
  if (game.FTriggersOn != 1) return false;
  TVoltaro* hero = game.FVoltaro;
  if (!hero) return false;
  // A scroll that reaches its section loads it; the test goes on with the next entry of the
  // new section's list.
  for (size_t i = 0; i < game.FTriggers.size(); ++i) {
    TSceneTrigger& t = game.FTriggers[i];
    if (t.Kind == 0) break;
    const int kind = t.Kind % 128;
    if (kind < 1 || kind > 7) continue;
    if (!TriggerFires(game, *hero, t)) continue;
    game.FStageUnit->TransitionHooks(game, t.Kind);
    hero->FControl = 0;
    if (t.Kind <= 5) {
      if (ScrollStep(game, *hero, t)) return true;
    } else {
      DoorStep(game, *hero, t);
      return true;
    }
  }
  return false;
}

void MoveAttachedWeapons(TGame& game) {
  // Every hero attack that travels with the hero follows him, then each of them is drawn.
  if (!game.FHeroAttacks) return;
  for (TVAObj* attack : game.FHeroAttacks->OfType<TVAObj>())
    if (attack->FollowsHero()) attack->FollowHero();
  for (TVAObj* attack : game.FHeroAttacks->OfType<TVAObj>())
    if (attack->FollowsHero()) attack->Draw(kVisible);
}

}  // namespace vqx
