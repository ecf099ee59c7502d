// Scene 9, the saucer flight, and the set-up it shares with the laboratory scene.
#include "screens/saucer_flight.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/object.h"
#include "engine/scenes.h"
#include "engine/sound.h"
#include "engine/stagedata.h"
#include "screens/scenes.h"
#include "stage/hero.h"
#include "stage/stage_table.h"

namespace vqx {

namespace {

constexpr uint8_t kBack = 15;
constexpr double kTurn = std::numbers::pi / 30;  // a half turn in 30 ticks

struct TFlightScene {
  TLabStage Stage;
  TSaucerFlight Flight;
};
TFlightScene Scene;

void DrawFrame(TGame& g, const CBitmap8* sheet, int frame, int x, int y) {
  g.DrawBitmap(sheet, x, y, (frame % 4) * kSaucerWidth, (frame / 4) * kSaucerHeight, kSaucerWidth, kSaucerHeight,
               kNoMirror, kDrawTransparent, kUpright);
}

// Phase 2, by the counter (+1 a tick except where it waits).
void Approach(TSaucerFlight& f, TGame& g) {
  switch (f.Counter) {
    case 1:
      g.FSE->Play("morbek_ufo", kSeLoop, kSaucerChannel, kSeForce);
      ++f.Counter;
      break;
    case 2:  // waits: the picture fades in and the saucer comes in from the right
      if (g.FFadeLevel < 16) ++g.FFadeLevel;
      if (f.X > 96) f.X -= 2;
      if (f.X <= 96) ++f.Counter;
      break;
    case 30:  // waits: the third cell rises 24 px above the saucer
      if (f.ThirdY > Trunc(f.Y) - 24) --f.ThirdY;
      if (f.ThirdY <= Trunc(f.Y) - 24) ++f.Counter;
      break;
    default:
      if (f.Counter > 30 && f.Counter <= 180) {
        // The saucer's two frames take turns every 10 ticks.
        if (++f.FrameCounter >= 10) {
          f.FrameCounter = 0;
          f.Frame = f.Frame == 5 ? 6 : 5;
        }
      }
      if (f.Counter == 180) {  // waits: the third cell sinks back, then the flight begins
        if (f.ThirdY < Trunc(f.Y)) ++f.ThirdY;
        if (f.ThirdY >= Trunc(f.Y)) {
          f.Phase = 3;
          f.Counter = 0;
          f.Frame = 0;
          f.FrameCounter = 0;
          f.CastleY = 224.0;
          f.Theta = 0.0;
        }
      } else {
        ++f.Counter;
      }
      break;
  }
}

// Phase 3: straight runs of 2 px a tick and half-turn arcs, while the castle rises.
void Flight(TSaucerFlight& f, TGame& g) {
  ++f.Counter;
  if (f.CastleY > 0)
    f.CastleY -= 0.7;
  else
    f.CastleY = 0.0;
  const int c = f.Counter;
  auto arc = [&](double turn) {
    f.X += std::cos(f.Theta);
    f.Y += std::sin(f.Theta);
    f.Theta += turn;
  };
  if (c >= 1 && c <= 29) f.X += 2;
  else if (c >= 30 && c <= 59) arc(kTurn);
  else if (c >= 60 && c <= 109) f.X -= 2;
  else if (c >= 110 && c <= 139) arc(-kTurn);
  else if (c >= 140 && c <= 179) f.X += 2;
  else if (c >= 180 && c <= 209) arc(kTurn);
  else if (c >= 210 && c <= 239) f.X -= 2;
  else if (c >= 240 && c <= 269) arc(-kTurn);
  else if (c >= 270 && c <= 279) f.X += 2;
  if (c == 45) f.Frame = 13;
  if (c == 125 || c == 195 || c == 255) ++f.Frame;
  if (c == kSaucerGoneTick) g.FSE->Stop(kSaucerChannel);
  if (c > kSaucerGoneTick && f.CastleY == 0.0) {
    g.FNextScene = kSceneFortressMap;
    g.FFortressStage = 1;
    g.FStageKey = std::string(kStageMorbek1);
  }
}

}  // namespace

void EnterLabStage(TGame& game, TLabStage& stage) {
  stage.Entered = true;
  stage.Room = game.FBitmaps->Find("labo");
  stage.Scientist = game.FBitmaps->Find("pelliq");
  stage.Saucer = game.FBitmaps->Find("morbek_ufo");
  stage.Castle = game.FBitmaps->Find("morbek_castle1");
  game.FHeroAttacks = std::make_unique<TTwinList>();
  game.FEffects = std::make_unique<TTwinList>();
  game.FEnemies = std::make_unique<TTwinList>();
  game.FEnemyAttacks = std::make_unique<TTwinList>();
  stage.SavedStageKey = game.FStageKey;
  // The laboratory's own stage entry: its row and its (plain) unit, so that neither the
  // section change nor the hero sees the stage played before.
  SelectStage(game, std::string(kStageLabo));
  game.FStage = game.FStages->Find(game.FStageKey);
  // The hero exists but is not FVoltaro yet, also while the section loads.
  game.FVoltaro = nullptr;
  stage.Hero = std::make_unique<TVoltaro>(&game);
  stage.Start = game.ChangeScene(0, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
  TVoltaro& hero = *stage.Hero;
  hero.SetState(hsTeleportIn, 0);
  hero.SetX(stage.Start.X);
  hero.SetY(-31);
  hero.FLandY = stage.Start.Y;
  hero.FControl = 0;
  hero.FDir = 1;
}

void LeaveLabStage(TGame& g, TLabStage& stage) {
  if (!stage.Entered) return;
  g.FVoltaro = nullptr;
  stage.Hero.reset();
  g.FHeroAttacks.reset();
  g.FEffects.reset();
  g.FEnemies.reset();
  g.FEnemyAttacks.reset();
  g.FCamera->Reset();
  stage.Entered = false;
}

void TSaucerFlight::Run(TGame& game, const TLabStage& stage) {
  if (Phase == 2)
    Approach(*this, game);
  else
    Flight(*this, game);
  game.FillRect(0, 0, 256, 224, kBack);
  if (Phase == 2) {
    DrawFrame(game, stage.Saucer, Frame, Trunc(X), Trunc(Y));
    game.DrawBitmap(stage.Saucer, Trunc(X), Trunc(Y), static_cast<int>(game.FTick % 15 / 5) * kSaucerWidth,
                    kSaucerExhaustRow, kSaucerWidth, kSaucerHeight, kNoMirror, kDrawTransparent, kUpright);
    DrawFrame(game, stage.Saucer, 4, Trunc(X), ThirdY);
  } else {
    game.DrawBitmap(stage.Castle, 0, Trunc(CastleY), 0, 0, 256, 224, kNoMirror, kDrawOpaque, kUpright);
    if (Counter < kSaucerGoneTick) DrawFrame(game, stage.Saucer, Frame, Trunc(X), Trunc(Y));
  }
}

const TSaucerFlight* FortressFlight() { return Scene.Stage.Entered ? &Scene.Flight : nullptr; }
const TLabStage* FortressFlightStage() { return Scene.Stage.Entered ? &Scene.Stage : nullptr; }

void EnterFortressFlight(TGame& game) {
  EnterLabStage(game, Scene.Stage);
  Scene.Flight.Start();
}

void RunFortressFlight(TGame& game) {
  if (!Scene.Stage.Entered) return;
  Scene.Flight.Run(game, Scene.Stage);
}

void LeaveFortressFlight(TGame& game) { LeaveLabStage(game, Scene.Stage); }

}  // namespace vqx
