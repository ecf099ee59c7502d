// The stage scripts of the tick: palette loops, camera limits and checkpoints that particular
// stages change while they are played, their fix-ups after a restart, and the stage bosses.
#include <string>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/object.h"
#include "engine/stagedata.h"
#include "stage/hero.h"
#include "stage/stage_scene.h"

namespace vqx {

namespace {

// The palette change is at its start or has run through: start `key` again.
void LoopPalette(TGame& g, const std::string& key, int at) {
  if (g.FPCStep == 0 || g.FPCStep == at) g.StartPaletteChange(key);
}

void HoppoHooks(TGame& g, const TVoltaro* hero) {
  const int s = g.FSceneNo;
  if ((s >= 0 && s <= 2) || s >= 10) {
    LoopPalette(g, "hoppo_stg1", 60);
  } else if (s == 3) {
    LoopPalette(g, "hoppo_stg2", 40);
  } else if (s == 9 && hero) {
    // The tower: the camera may look one screen further right only from the top floor.
    if (hero->FX > 3440 && hero->FY < 288)
      g.FCamera->SetRight(3840);
    else if (hero->FX < 3440 && hero->FY > 288)
      g.FCamera->SetRight(3584);
  }
}

void Morbek4Hooks(TGame& g) {
  const int s = g.FSceneNo;
  if (s == 1) {
    if (g.FPCStep == 0) {
      g.StartPaletteChange("morbek4");
      g.PaletteChangeBackward();
    }
  } else if (s == 10) {
    // The section fades in by itself, and its tune starts with the first step.
    if (g.FFadeLevel == 0) {
      g.StopPaletteChange();
      g.FBGM->Play("morbek4", true, false);
      ++g.FFadeLevel;
    } else if (g.FFadeLevel < 16) {
      ++g.FFadeLevel;
    }
  } else if (s == 11) {
    if (g.FEnemies && IsParkedWalkingMachine(g.FEnemies->First())) g.ChangeScene(12, 0, 1, 1);
  }
}

}  // namespace

int StageBossOf(std::string_view key, int current) {
  struct Entry {
    const char* key;
    int boss;
  };
  static const Entry kBosses[] = {
      {"kablo", 7}, {"nimbo", 3}, {"scrapo", 5},  {"glacio", 1},  {"velox", 6},   {"duskel", 8},
      {"hoppo", 0}, {"rendo", 2}, {"morbek1", 4}, {"morbek2", 4}, {"morbek3", 4}, {"morbek4", 4},
  };
  for (const Entry& e : kBosses)
    if (key == e.key) return e.boss;
  return current;
}

void StageFrameHooks(TGame& g) {
  const std::string& key = g.FStageKey;
  const int s = g.FSceneNo;
  const TVoltaro* hero = g.FVoltaro;
  if (key == "kablo") {
    if ((s < 4 || s > 7) && (g.FPCState == 2 || g.FPCStep == g.FPCData.Frames)) {
      g.StopPaletteChange();
      g.StartPaletteChange("kablo");
    }
  } else if (key == "scrapo") {
    // Lightning: the flicker restarts four times every 240 ticks, each time with its own length.
    static const int kAt[] = {0, 48, 54, 72}, kFrames[] = {32, 6, 6, 80};
    for (int i = 0; i < 4; ++i)
      if (g.FTick % 240 == static_cast<uint32_t>(kAt[i])) {
        g.StopPaletteChange();
        g.StartPaletteChange("scrapo");
        g.FPCData.Frames = kFrames[i];
      }
  } else if (key == "duskel") {
    if (s == 17 && g.FUpperLevel < 16 && g.FTick % 8 == 0) ++g.FUpperLevel;
  } else if (key == "hoppo") {
    HoppoHooks(g, hero);
  } else if (key == "rendo") {
    if (s == 0) LoopPalette(g, "taki", g.FPCData.Frames);
  } else if (key == "morbek4") {
    Morbek4Hooks(g);
  } else if (key == "morbek1") {
    if (s == 0 && hero) g.FCamera->SetLeft(hero->FX > 2128 && hero->FY < 512 ? 2048 : 0);
  } else if (key == "morbek2") {
    if (s == 6 || s == 7)
      LoopPalette(g, "morbek2_2", g.FPCData.Frames);
    else
      LoopPalette(g, "morbek2_1", g.FPCData.Frames);
  } else if (key == "morbek3") {
    if (g.FCheckpoint == 7) g.FCheckpoint = 6;
    if (g.FCheckpoint == 0 && hero && hero->FX > 2048) g.FCheckpoint = 6;
  }
}

void RestartFixups(TGame& g) {
  const std::string& key = g.FStageKey;
  const int s = g.FSceneNo;
  if (key == "kablo" || key == "morbek2") {
    g.StopPaletteChange();
  } else if (key == "duskel") {
    if (s == 0 && g.FAltMusic != 0) {
      g.FBGM->Stop();
      g.FBGM->Play("duskel_intro", false, false);
    }
  } else if (key == "rendo") {
    if (s == 4 && g.FStage) TSTGList::Reload(g.FPlatform.files, *g.FStage, "stg\\rendo.dat");
  } else if (key == "morbek1") {
    if (s == 8 && g.FStage) {
      TSTGList::Reload(g.FPlatform.files, *g.FStage, "stg\\morbek1.dat");
      for (int row = 5; row <= 8; ++row) g.SetFrontChip(336, row, kNoChip);
    }
  }
}

bool IsParkedWalkingMachine(const TRealObj* obj) {
  // The walking machine (TMMachine) belongs to the fortress bosses' unit, which answers here
  // "obj is a TMMachine whose FActive is 0"; until then there is none.
  (void)obj;
  return false;
}

}  // namespace vqx
