// Sections: reading a section block, the six exits, ChangeScene with the section scripts of
// every stage, and the scroll and door transitions that the stage tick runs.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/fatal.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/object.h"
#include "engine/parse.h"
#include "engine/sound.h"
#include "engine/stagedata.h"
#include "engine/stagemap.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "stage/stage_scene.h"

namespace vqx {

namespace {

// Tile numbers of the scene data become pixels, limits in screens become pixels; a value
// beyond the integer range is held at its end (far off any map).
int Scaled(int value, int by) {
  const int64_t v = int64_t{value} * by;
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
int Offset(int value, int64_t by) {
  return static_cast<int>(
      std::clamp<int64_t>(value + by, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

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

// A tile of the current stage by column and row: the back chip and the attribute.
void SetTile(TGame& game, int column, int row, uint16_t chip, uint8_t attr) {
  game.SetBackChip(column, row, chip);
  game.SetTileAttr(column, row, attr);
}

TVoltaro* HeroOf(TGame& game) { return game.FVoltaro; }

// ---- Section scripts, by stage ----

void KabloScript(TGame& g, int scene) {
  TVoltaro* hero = HeroOf(g);
  switch (scene) {
    case 0:
    case 14:
      g.StopPaletteChange();
      break;
    case 5:
      // The flooded corridor drained: spikes at its bottom.
      if (hero) hero->FInWater = 1;
      for (int c = 129; c <= 142; ++c) SetTile(g, c, 70, 269, kAttrSpikes);
      break;
    case 7:
      g.StartPaletteChange("yakueki");
      if (hero) {
        hero->FInWater = 1;
        hero->SetState(hsAir, 0);
      }
      g.StartLiquid(848);
      for (int c = 129; c <= 142; ++c) SetTile(g, c, 70, 124, kAttrWater);
      g.FCamera->SetY(g.FCamera->Bottom - 224);
      break;
    case 8:
      if (g.FPCState == 2) {
        g.StartPaletteChange("yakueki");
        g.FPCStep = g.FPCData.Frames - 1;
      }
      g.StartLiquid(848);
      break;
    case 12:
      g.StartLiquid(848);
      break;
    default:
      break;
  }
}

void Morbek3Script(TGame& g, int scene, int previous) {
  TVoltaro* hero = HeroOf(g);
  if (scene == 6) {
    g.StopPaletteChange();
  } else if (scene == 12) {
    if (hero) hero->FInWater = 1;
    for (int c = 161; c <= 174; ++c) SetTile(g, c, 98, 30, kAttrSpikes);
  } else if (scene == 14) {
    g.StartPaletteChange("yakueki");
    g.StartLiquid(792);
    for (int c = 161; c <= 174; ++c) SetTile(g, c, 98, g.BackChip(c, 99), kAttrWater);
    if (previous == 13) {
      if (hero) {
        hero->FInWater = 1;
        hero->SetState(hsAir, 0);
      }
      g.FCamera->SetY(g.FCamera->Bottom - 224);
    } else {
      g.FPCStep = g.FPCData.Frames;
    }
  }
}

void NimboScript(TGame& g, int scene, int previous, uint8_t saved) {
  TVoltaro* hero = HeroOf(g);
  TCamera& cam = *g.FCamera;
  const bool windy = saved == 1 || saved == 2;
  switch (scene) {
    case 0:
      if (windy) g.SetWeather(saved);
      if (previous != 0 && hero && hero->FX / 256 == 6 && hero->FY > 1104 && hero->FY < 1184)
        cam.SetLeft(Offset(cam.Right, -256));
      break;
    case 1:
      if (saved == 0 && hero && (hero->FX / 256 == 6 || hero->FX / 256 == 10))
        g.SetWeather(1);
      else if (windy)
        g.SetWeather(saved);
      if (hero && hero->FX > 2576) cam.SetLeft(Offset(cam.Right, -256));
      break;
    case 2:
    case 3:
    case 4:
      if (saved != 0) g.SetWeather(saved);
      break;
    case 5:
      g.FUpperLevel = 16;
      g.StopPaletteChange();
      break;
    case 6:
      if (hero && hero->FX > 4496 && hero->FX / 256 == 17 && hero->FY / 224 == 1) cam.SetRight(Offset(cam.Left, 256));
      break;
    case 10:
      g.SetBackChip(401, 12, 193);
      g.SetBackChip(402, 12, 163);
      g.SetBackChip(403, 12, 194);
      break;
    default:
      break;
  }
}

void ScrapoScript(TGame& g, int scene) {
  TVoltaro* hero = HeroOf(g);
  auto backdrop = [&g](int x) {
    g.FBackdropBitmap = g.FBitmaps->Find("elevator");
    g.FBackdropX = x;
    g.FBackdropScroll = 1568;
    g.FBackdropScrollStart = 1568;
  };
  switch (scene) {
    case 0:
    case 4:
      g.FBackdropBitmap = nullptr;
      g.FBackdropX = 0;
      g.FBackdropScroll = 0;
      g.FBackdropScrollStart = 0;
      break;
    case 1:
      backdrop(1024);
      break;
    case 6:
      backdrop(2816);
      break;
    case 10:
      // The elevator shaft: the hero rides 896 pixels up onto the ladder of section 14.
      if (hero) {
        hero->MoveY(1, -896);
        hero->SetState(hsLadder, 0);
      }
      g.ChangeScene(14, 0, 1, 1);
      break;
    case 16:
      if (hero) hero->MoveY(1, 896);
      g.ChangeScene(9, 0, 1, 1);
      break;
    default:
      break;
  }
}

void VeloxScript(TGame& g, int scene) {
  if (scene >= 13 && scene <= 15) {
    if (!g.FBackObject) {
      g.FBackObjectOverTiles = 1;
      g.FBackObject = MakeSisiScroll(g);
    }
  } else {
    g.RetireBackObject();
  }
}

void DuskelScript(TGame& g, int scene, int previous) {
  TCamera& cam = *g.FCamera;
  switch (scene) {
    case 0:
      g.StopPaletteChange();
      g.FChipAnimOn = 1;
      g.FUpperLevel = 7;
      cam.SetRight(Offset(cam.Right, 96));
      if (g.FAltMusic != 0) {
        g.FBGM->Stop();
        g.FBGM->Play("duskel_intro", false, false);
      }
      break;
    case 1:
      cam.SetLeft(Offset(cam.Left, 96));
      break;
    case 4:
      g.StopPaletteChange();
      g.FChipAnimOn = 1;
      break;
    case 5:
      g.StopPaletteChange();
      g.FChipAnimOn = 1;
      g.FUpperLevel = 16;
      for (int i = 0; i < 4; ++i) {
        SetTile(g, 178 + i, 54, static_cast<uint16_t>(98 + i % 2), kAttrSolid);
        SetTile(g, 178 + i, 55, static_cast<uint16_t>(32 + i % 2), kAttrSolid);
      }
      for (int row = 50; row <= 53; ++row) SetTile(g, 191, row, 50, kAttrSolid);
      break;
    case 6:
      g.FCheckpoint = 5;
      break;
    case 7:
      for (int c = 178; c <= 181; ++c) g.SetTileAttr(c, 55, kAttrSolid);
      break;
    case 8:
      // Back from the elder brother's room with the shield: that door stays shut.
      if (previous == 9 && g.FItemSet.test(4)) {
        for (int i = 0; i < 4; ++i)
          if (g.FTriggers[static_cast<size_t>(i)].Kind == 6) {
            g.FTriggers[static_cast<size_t>(i)].Kind = 0;
            break;
          }
      }
      break;
    case 12:
      for (int c : {241, 242, 243, 252, 253, 254}) SetTile(g, c, 110, 135, kAttrSolid);
      break;
    case 13:
      for (int row = 75; row <= 78; ++row) {
        g.SetBackChip(247, row, g.BackChip(258, row));
        g.SetBackChip(248, row, g.BackChip(259, row));
      }
      for (int c = 241; c <= 254; ++c)
        for (int row = 70; row <= 97; ++row) g.SetTileAttr(c, row, kAttrEmpty);
      break;
    case 20:
      g.FTriggers[1].Kind = 0;
      g.FTriggers[2].Kind = 0;
      break;
    default:
      break;
  }
}

void RendoScript(TGame& g, int scene, int previous) {
  TVoltaro* hero = HeroOf(g);
  TCamera& cam = *g.FCamera;
  if (g.FBackObject) {
    if (scene == 3 || scene == 4) {
      g.FBackObject->FCounter = 0;
      g.FBackObject->FSpeedX = 0;
    } else {
      g.RetireBackObject();
    }
  }
  auto kingBack = [&g] {
    if (g.FBackObject) return;
    g.FBackObjectOverTiles = 0;
    g.FBackObject = MakeKingBack(g, 0, 0, 0);
  };
  switch (scene) {
    case 0:
      if (hero && hero->FX < 256 && g.FStage) TSTGList::Reload(g.FPlatform.files, *g.FStage, "stg\\rendo.dat");
      break;
    case 3:
      kingBack();
      break;
    case 4:
      if (previous == 5 && hero && (hero->FState == hsAir || hero->FState == hsLadder)) {
        cam.SetLeft(4352);
        cam.SetRight(4864);
      } else {
        cam.SetLeft(Offset(cam.Left, -48));
        kingBack();
      }
      break;
    case 5:
      cam.SetRight(Offset(cam.Right, 48));
      break;
    case 7:
      cam.SetLeft(Offset(cam.Left, 48));
      break;
    case 1:
    case 2:
    case 6:
      g.StopPaletteChange();
      break;
    default:
      if (scene >= 8) g.StopPaletteChange();
      break;
  }
}

void Morbek4Script(TGame& g, int scene) {
  if (scene == 0) {
    g.FRematchSet.reset();
  } else if (scene == 2) {
    // The boss room's floor turns to ice: every ice tile in the room becomes solid with the
    // icy chip six further on. Only tiles on the map can change.
    const TCamera& cam = *g.FCamera;
    const int columns = g.FStage ? g.FStage->Attrs.Columns() : 0;
    const int rows = g.FStage ? g.FStage->Attrs.Rows() : 0;
    const int c0 = std::max(cam.Left / 16, 0), c1 = std::min(cam.Right / 16 - 1, columns - 1);
    const int r0 = std::max(Offset(cam.Top / 16, 8), 0), r1 = std::min(cam.Bottom / 16 - 1, rows - 1);
    for (int c = c0; c <= c1; ++c)
      for (int row = r0; row <= r1; ++row)
        if (g.FStage->Attrs.Get(c, row) == kAttrIce) {
          g.SetTileAttr(c, row, kAttrSolid);
          g.SetBackChip(c, row, static_cast<uint16_t>(g.BackChip(c, row) + 6));
        }
  } else if (scene == 10) {
    g.FCheckpoint = 10;
  }
}

void SectionScript(TGame& g, int scene, int previous, uint8_t saved) {
  const std::string& key = g.FStageKey;
  if (key == "kablo") {
    KabloScript(g, scene);
  } else if (key == "morbek3") {
    Morbek3Script(g, scene, previous);
  } else if (key == "nimbo") {
    NimboScript(g, scene, previous, saved);
  } else if (key == "scrapo") {
    ScrapoScript(g, scene);
  } else if (key == "velox") {
    VeloxScript(g, scene);
  } else if (key == "duskel") {
    DuskelScript(g, scene, previous);
  } else if (key == "hoppo") {
    if (scene == 0 || scene == 3 || scene == 10) g.StopPaletteChange();
  } else if (key == "rendo") {
    RendoScript(g, scene, previous);
  } else if (key == "morbek1") {
    if (scene == 3 && previous == 2) g.FCheckpoint = 3;
  } else if (key == "morbek4") {
    Morbek4Script(g, scene);
  }
  // "glacio" and every other stage: nothing more.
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
    g.ChangeScene(target, 0, 1, 1);
    hero.FControl = 1;
    return false;
  }
  DrawTransitionFrame(g, hero, 0, 0);
  return true;
}

// One step of a door passage (kinds 6 and 7); it always draws its frame.
void DoorStep(TGame& g, TVoltaro& hero, TSceneTrigger& t) {
  TCamera& cam = *g.FCamera;
  const int tick = t.Counter;
  t.Counter = Offset(t.Counter, 1);
  const bool right = t.Kind == 6;
  const int column = t.X / 16, row = t.Y / 16;
  if (tick <= 24) {
    // The door opens, its four tiles from the bottom up.
    if (tick == 0) {
      g.FSE->Play("shatter", 0, -1, true);
      hero.FShootTimer = 0;
    }
    if (tick % 8 == 0) g.SetFrontChip(column, Offset(row, (24 - int64_t{tick}) / 8), kNoChip);
    DrawTransitionFrame(g, hero, 0, 1);
  } else if (tick < kDoorCloseFrom) {
    hero.AddX(right ? 0.85 : -0.85);
    cam.SetX(cam.ExactX + (right ? 4 : -4));
    DrawTransitionFrame(g, hero, 0, 0);
  } else if (tick < kDoorSwitchAt) {
    // The door behind the hero closes from the top down.
    if (tick == kDoorCloseFrom) {
      g.FSE->Play("shatter", 0, -1, true);
      cam.SetX(right ? cam.Right : Offset(cam.Left, -256));
    }
    if ((tick - kDoorCloseFrom) % 8 == 0)
      g.SetFrontChip(right ? Offset(column, 1) : Offset(column, -1), row + (tick - kDoorCloseFrom) / 8,
                     static_cast<uint16_t>(t.A));
    DrawTransitionFrame(g, hero, 0, 1);
  } else {
    const int target = t.Target;
    g.ChangeScene(target, 0, 1, 1);
    hero.FSlideTimer = 0;
    hero.FSpeedY = 0;
    hero.FJetTimer = 0;
    DrawTransitionFrame(g, hero, 1, 0);
    hero.FControl = 1;
  }
}

}  // namespace

// ---- Section blocks ----

TPoint TGame::LoadScene(const TSceneLines& lines) {
  // 1. Camera: start tile and the four limits in screens.
  const size_t camera = HeaderLine(*this, lines, "[Camera]");
  const TCommaText c(camera + 1 < lines.size() ? std::string_view(lines[camera + 1]) : std::string_view());
  const TPoint start{Scaled(c.Int(0), 16), Scaled(c.Int(1), 16)};
  FCamera->SetLeft(Scaled(c.Int(2), 256));
  FCamera->SetTop(Scaled(c.Int(3), 224));
  FCamera->SetRight(Scaled(c.Int(4), 256));
  FCamera->SetBottom(Scaled(c.Int(5), 224));

  // 2-3. The exits, between "[SceneChange]" and "[Enemy]".
  ClearTriggers();
  const size_t exits = HeaderLine(*this, lines, "[SceneChange]");
  const size_t enemies = HeaderLine(*this, lines, "[Enemy]");
  if (enemies < exits)
    FatalExit(std::string(kSceneDataPath) + " が正しくありません：ステージ「" + FStageKey + "」のセクション" +
              std::to_string(FSceneNo) + "で「[Enemy]」が「[SceneChange]」より前にあります");
  for (size_t i = exits + 1; i < enemies; ++i) {
    const TCommaText f(lines[i]);
    const int x = f.Int(0), y = f.Int(1);
    const uint8_t kind = ExitKind(f[2]);
    if (kind == 0) continue;  // an unknown word adds nothing
    const TPoint pos{Scaled(x, 16), Scaled(y, 16)};
    const int target = f.Int(3);
    if (kind <= 5) {
      AddTrigger(pos, kind, target, 0, 0);
      continue;
    }
    // A door: the closed door's chip in column x, the far side's column empty.
    const int a = f.Int(4), b = f.Int(5);
    AddTrigger(pos, kind, target, a, b);
    const int side = kind == 6 ? Offset(x, 1) : Offset(x, -1);
    for (int r = 0; r < 4; ++r) {
      SetFrontChip(x, Offset(y, r), static_cast<uint16_t>(a));
      SetFrontChip(side, Offset(y, r), kNoChip);
    }
  }

  // 4. The spawn lines, in file order.
  for (size_t i = enemies + 1; i < lines.size(); ++i) SpawnObject(lines[i]);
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
  if (clearEnemies != 0 && FEnemies) FEnemies->Clear(1);
  if (clearEnemyAttacks != 0 && FEnemyAttacks) FEnemyAttacks->Clear(1);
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
  SetWeather(0);
  // 6. The section's script.
  SectionScript(*this, scene, previous, saved);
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
    TransitionHooks(game, t.Kind);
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

void TransitionHooks(TGame& game, uint8_t kind) {
  const int s = game.FSceneNo;
  if (game.FStageKey == "duskel") {
    if (s == 3) {
      const TVoltaro* hero = game.FVoltaro;
      if (game.FPCState == 2 && hero && int64_t{hero->FX} > int64_t{game.FCamera->Left} + 256) {
        game.StartPaletteChange("duskel_armor");
        game.FChipAnimOn = 0;
      }
    } else if (s == 4) {
      if (kind == 3) game.FChipAnimOn = 0;
    } else if (s == 16) {
      if (game.FUpperLevel < 16 && game.FTick % 6 == 0) ++game.FUpperLevel;
    }
  } else if (game.FStageKey == "morbek2") {
    auto loop = [&game] {
      if (game.FPCStep == 0 || game.FPCStep == game.FPCData.Frames) game.StartPaletteChange("morbek2_1");
    };
    auto stopRunning = [&game] {
      if (game.FPCState != 2) game.StopPaletteChange();
    };
    if (s <= 4 || s >= 8) {
      loop();
    } else if (s == 5) {
      if (kind == 2)
        stopRunning();
      else
        loop();
    } else if (kind == 2) {
      stopRunning();
    }
  }
}

void MoveAttachedWeapons(TGame& game) {
  // The attacks that go with the hero into the next section move on (the scrap shield
  // orbits, the fist flies home), then they are drawn.
  if (!game.FHeroAttacks) return;
  for (TVAObj* attack : game.FHeroAttacks->OfType<TVAObj>())
    if (attack->OutlivesSectionChange()) attack->MoveAttached();
  for (TRealObj* attack : *game.FHeroAttacks)
    if (attack->OutlivesSectionChange()) attack->Draw(1);
}

}  // namespace vqx
