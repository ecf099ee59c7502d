// Scene 7: the laboratory.
#include "screens/laboratory.h"

#include <span>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/music.h"
#include "engine/scenes.h"
#include "engine/sound.h"
#include "screens/scenes.h"
#include "stage/hero.h"
#include "stage/stage_table.h"

namespace vqx {

namespace {

constexpr uint8_t kBack = 15;
constexpr int kTicksPerChar = 5;
constexpr int kPageWait = 179;  // a complete page turns by itself after 180 ticks

TLaboratoryScene Scene;

// Phase 0: the fade-in, the hero's arrival and the scientist turning to talk.
void Arrival(TLaboratoryScene& s, TGame& g) {
  ++s.Counter;
  if (s.Counter < kLabArriveTick && g.FFadeLevel < 16) ++g.FFadeLevel;
  if (s.Counter == kLabArriveTick) {
    g.FBGM->Play("labo", kBgmOnce, kBgmNoAlt);
    g.FVoltaro = s.Stage.Hero.get();  // he beams down from above the view and lands
  }
  if (s.Counter == kLabFaceTick) s.Mode = 0;
  if (s.Counter == kLabTalkTick) {
    s.Mode = 2;
    s.Page = 0;
    s.Elapsed = 0;
    s.Wait = 0;
  }
}

// Phase 1, by the counter (+1 a tick except where it waits).
void Departure(TLaboratoryScene& s, TGame& g) {
  TVoltaro& hero = *s.Stage.Hero;
  switch (s.Counter) {
    case kLabWalkTick:
      hero.FDir = 0;
      hero.SetState(hsWalk, 0);
      hero.StepWalk();
      ++s.Counter;
      break;
    case kLabLeaveTick:  // waits: he walks right, then beams out
      hero.StepWalk();
      g.FCamera->Clamp();
      if (hero.FX > kLabExitX) {
        hero.SetState(hsTeleportOut, 0);
        hero.FAutoWalk = 0;
        g.FSE->Play("teleportout", kSeOnce, kSeAnyChannel, kSeForce);
        ++s.Counter;
      }
      break;
    case kLabDarkTick:  // waits: once he is far above the view the room fades to black
      if (hero.FY + 32 < -224) {
        if (s.TuneStopped == 0) {
          g.FBGM->Stop();
          s.TuneStopped = 1;
        }
        if (g.FFadeLevel > 0) --g.FFadeLevel;
        if (g.FFadeLevel == 0) {
          // He leaves before his own teleport would end the scene.
          s.RoomShown = 0;
          g.FVoltaro = nullptr;
          ++s.Counter;
        }
      }
      break;
    case kLabChoiceTick:  // the end of the dark pause
      if (!g.KeyDown(kSlotUp)) {
        g.FNextScene = kSceneGameOver;
        SelectStage(g, s.Stage.SavedStageKey);
        g.FFromGameOver = 0;
      } else {
        if (g.FFadeLevel < 16) ++g.FFadeLevel;
        if (g.FFadeLevel >= 16) {
          s.Phase = 2;
          s.Flight.Start();
        }
      }
      break;
    default:
      ++s.Counter;
      break;
  }
}

// The running page and its typewriter count, once a tick.
void Dialogue(TLaboratoryScene& s, TGame& g) {
  if (s.Page < 0) return;
  const auto& lines = kLabPages[static_cast<size_t>(s.Page)];
  int total = 0;
  const bool done = g.DrawMessage(std::span<const std::u16string_view>(lines), static_cast<int>(lines.size()),
                                  s.Elapsed, kTicksPerChar, total);
  if (!done) {
    s.Elapsed += g.KeyDown(kSlotAttack) ? 10 : 1;
    return;
  }
  s.Elapsed = total;
  ++s.Wait;
  if (g.KeyPressed(kSlotAttack) || s.Wait > kPageWait) {
    s.Elapsed = 0;
    s.Wait = 0;
    if (++s.Page >= static_cast<int>(kLabPages.size())) {
      s.Page = -1;
      s.Phase = 1;
      s.Counter = 0;
    }
  }
}

void DrawRoom(TLaboratoryScene& s, TGame& g) {
  g.FillRect(0, 0, 256, 224, kBack);
  if (s.RoomShown != 0) g.DrawBitmap(s.Stage.Room, 0, 0, 0, 0, 256, 224, kNoMirror, kDrawTransparent, kUpright);
  if (TVoltaro* hero = g.FVoltaro) hero->Draw(kStepAnim);
  if (s.RoomShown != 0) {
    g.DrawBitmap(s.Stage.Scientist, kScientistX, kScientistY, (s.Mode % 2) * 32, (s.Mode / 2) * 32, 32, 32,
                 kNoMirror, kDrawTransparent, kUpright);
    if (s.Mode == 2 || s.Mode == 3) {
      if (++s.Mouth >= 10) {
        s.Mouth = 0;
        s.Mode = s.Mode == 2 ? 3 : 2;
      }
    }
  }
  Dialogue(s, g);
}

}  // namespace

const TLaboratoryScene* LaboratoryScene() { return Scene.Stage.Entered ? &Scene : nullptr; }

void EnterFortressIntro(TGame& game) {
  Scene.Phase = 0;
  Scene.Counter = 0;
  Scene.Mode = 1;
  Scene.Mouth = 0;
  Scene.Page = -1;
  Scene.Elapsed = 0;
  Scene.Wait = 0;
  Scene.RoomShown = 1;
  Scene.TuneStopped = 0;
  Scene.Flight.Start();
  EnterLabStage(game, Scene.Stage);
}

void RunFortressIntro(TGame& g) {
  if (!Scene.Stage.Entered) return;
  TLaboratoryScene& s = Scene;
  if (s.Phase >= 2) {
    s.Flight.Run(g, s.Stage);
    return;
  }
  // 1. The hero acts while he is registered.
  if (TVoltaro* hero = g.FVoltaro) hero->Action();
  // 2. The phase.
  if (s.Phase == 0)
    Arrival(s, g);
  else
    Departure(s, g);
  // 3. The picture (the dialogue steps as it is drawn); on the tick the flight starts it is
  // the dark room, and from the next one the flight's own.
  DrawRoom(s, g);
}

void LeaveFortressIntro(TGame& game) { LeaveLabStage(game, Scene.Stage); }

}  // namespace vqx
