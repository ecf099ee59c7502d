// Scene 6: the fortress map.
#include "screens/fortress_map.h"

#include <string>

#include "engine/assets.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/scenes.h"
#include "engine/sound.h"
#include "screens/scenes.h"

namespace vqx {

namespace {

constexpr int kPathChannel = kSeEffectChannel;
constexpr int kCompleteHold = 90;  // ticks the finished path stands before the fade-out
constexpr int kPathSoundEnd = 5;
constexpr int kGrowthDelay = -60;

// A path letter: a 4 x 4 cell of "morbek_mark" at the pen, and while the double flag is set
// a second cell below it; then the pen moves 4 px.
struct TPathLetter {
  char Letter;
  int SrcX, SrcY;
  bool Extra;  // the second cell while the double flag is set
  int ExtraSrcX, ExtraSrcY, ExtraDY;
  int DX, DY;
  int SetDouble;  // 1 sets the double flag, 0 clears it, -1 leaves it
};
constexpr TPathLetter kLetters[] = {
    {'r', 0, 16, true, 0, 16, 16, 4, 0, -1},   {'u', 4, 16, true, 4, 16, 8, 0, -4, -1},
    {'d', 4, 16, true, 4, 16, 8, 0, 4, -1},    {'A', 0, 24, true, 0, 20, 16, 4, 0, -1},
    {'B', 4, 24, false, 0, 0, 0, 0, -4, -1},   {'C', 0, 20, false, 0, 0, 0, 4, 0, -1},
    {'D', 4, 20, true, 4, 24, 16, 0, 4, -1},   {'E', 0, 28, false, 0, 0, 0, 0, -4, 1},
    {'F', 4, 28, false, 0, 0, 0, 4, 0, 0},
};

TFortressMapScene Scene;

void DrawPathStep(TFortressMapScene& s, TGame& g, char letter) {
  for (const TPathLetter& l : kLetters) {
    if (l.Letter != letter) continue;
    g.DrawBitmap(s.Mark, s.PenX, s.PenY, l.SrcX, l.SrcY, 4, 4, kNoMirror, kDrawTransparent, kUpright);
    if (l.Extra && s.Double != 0)
      g.DrawBitmap(s.Mark, s.PenX, s.PenY + l.ExtraDY, l.ExtraSrcX, l.ExtraSrcY, 4, 4, kNoMirror, kDrawTransparent,
                   kUpright);
    if (l.SetDouble >= 0) s.Double = static_cast<uint8_t>(l.SetDouble);
    s.PenX += l.DX;
    s.PenY += l.DY;
    return;
  }
}

// The pen to the start of segment 1-4; 0 is the segment that leads to the target.
void SetPathStart(TFortressMapScene& s, int segment) {
  if (segment == 0) segment = s.Target - 1;
  if (segment < 1 || segment > static_cast<int>(kMapSegments.size())) return;
  s.PenX = kMapSegments[static_cast<size_t>(segment - 1)].Start.X;
  s.PenY = kMapSegments[static_cast<size_t>(segment - 1)].Start.Y;
}

// The first `letters` letters of segment 1-4 from its start (npos: all of them).
void DrawSegment(TFortressMapScene& s, TGame& g, int segment, size_t letters) {
  if (segment < 1 || segment > static_cast<int>(kMapSegments.size())) return;
  SetPathStart(s, segment);
  const std::string_view path = kMapSegments[static_cast<size_t>(segment - 1)].Path;
  for (size_t i = 0; i < path.size() && i < letters; ++i) DrawPathStep(s, g, path[i]);
}

size_t GrowingLength(const TFortressMapScene& s) {
  return static_cast<size_t>(kMapSegments[static_cast<size_t>(s.Target - 2)].Path.size());
}

void Draw(TFortressMapScene& s, TGame& g) {
  if (s.State == 0) {
    g.DrawBitmap(s.Castle, 0, 0, 0, 0, 256, 224, kNoMirror, kDrawOpaque, kUpright);
    return;
  }
  g.DrawBitmap(s.Map, 0, 0, 0, 0, 256, 224, kNoMirror, kDrawOpaque, kUpright);
  s.Double = 0;
  for (int seg = 1; seg <= s.Target - 2; ++seg) DrawSegment(s, g, seg, std::string_view::npos);
  size_t letters = GrowingLength(s);
  if (s.State == 1) letters = s.Counter > 0 ? static_cast<size_t>(2 * (s.Counter / 4)) : 0;
  DrawSegment(s, g, s.Target - 1, letters);
  const bool blink = g.FTick % 20 < 10;
  for (int m = 1; m <= 5; ++m) {
    const TMapPoint p = kMapMarkers[static_cast<size_t>(m - 1)];
    int srcX = m == 5 ? 32 : 0;
    if (m == s.Target && blink) srcX += 16;
    g.DrawBitmap(s.Mark, p.X, p.Y, srcX, 0, 16, 16, kNoMirror, kDrawTransparent, kUpright);
  }
}

}  // namespace

const TFortressMapScene* FortressMapScene() { return Scene.Entered ? &Scene : nullptr; }

void EnterFortressMap(TGame& game) {
  Scene = TFortressMapScene{};
  Scene.Entered = true;
  Scene.Castle = game.FBitmaps->Find("morbek_castle1");
  Scene.Map = game.FBitmaps->Find("morbek_castle2");
  Scene.Mark = game.FBitmaps->Find("morbek_mark");
  // A fortress stage outside 1-4 (the continue screen counts on from the last one) is taken
  // as the first already here, as the map's end does, so that the path always exists.
  if (game.FFortressStage < 1 || game.FFortressStage > 4) game.FFortressStage = 1;
  Scene.Target = game.FFortressStage + 1;
  game.FRematchSet.reset();
}

void RunFortressMap(TGame& g) {
  if (!Scene.Entered) return;
  TFortressMapScene& s = Scene;
  switch (s.State) {
    case 0:  // the castle view, fading itself in
      ++s.Counter;
      if (s.Counter < kCastleTuneTick && g.FFadeLevel < 16) ++g.FFadeLevel;
      if (s.Counter == kCastleTuneTick) g.FBGM->Play("castle", kBgmOnce, kBgmNoAlt);
      if (s.Counter == kLightning1Tick || s.Counter == kLightning2Tick) {
        g.StartPaletteChange("morbek_castle");
        g.FSE->Play("thunder", kSeOnce, kSeAnyChannel, kSeForce);
      }
      if (s.Counter == kCastleEndTick) {
        s.Counter = kGrowthDelay;
        s.State = 1;
      }
      break;
    case 1:  // the path grows two letters every 4 ticks
      ++s.Counter;
      if (s.Counter == 1) g.FSE->Play("morbek_root", kSeLoop, kPathChannel, kSeForce);
      if (s.Counter == 2 * static_cast<int>(GrowingLength(s))) {
        s.Counter = 0;
        s.State = 2;
      }
      break;
    default:  // complete: a pause, its own fade-out, then the fortress stage
      if (s.Counter < kCompleteHold) {
        ++s.Counter;
        if (s.Counter == kPathSoundEnd) g.FSE->Stop(kPathChannel);
      } else if (s.Counter == kCompleteHold) {
        if (g.FFadeLevel > 0) --g.FFadeLevel;
        if (g.FFadeLevel == 0) ++s.Counter;
      } else {
        g.FNextScene = kSceneStage;
        g.SkipTicks(120);
        if (g.FFortressStage < 1 || g.FFortressStage > 4) g.FFortressStage = 1;
        g.FStageKey = std::string(kFortressStageKeys[static_cast<size_t>(g.FFortressStage - 1)]);
      }
      break;
  }
  Draw(s, g);
}

void LeaveFortressMap(TGame& game) {
  (void)game;
  Scene.Entered = false;
}

}  // namespace vqx
