// The digging crasher.
#include "enemies/scrapo/scrapo_crasher.h"

#include <cmath>
#include <cstdlib>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "enemies/scrapo/scrapo_tools.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

using scrapo::GoToEntry;

namespace {
constexpr int kHeadPower = 4, kSegmentPower = 3;
// In ninetieths of a pixel: the hop starts at 1 px up per tick and slows to nothing after 90
// ticks, about 45 px higher.
constexpr int kHopStart = -90;
}  // namespace

TDCrasher::TDCrasher(TGame* game, int x, int y, TVoltaro* hero) : TEnemy(game, x, y, 0, hero, "dcrasher") {
  if (game->StageId() == TStageId::Scrapo && game->FSceneNo == 14) FBitmap = game->FBitmaps->Find("dcrasher_a");
  ClearAnim();
  SetAnim("7,7,6,-2,12,13,14,13,12,15,16,17,16,15,-5,12,13,10,13,16,11,16",
          "0,7,7,0,0,5,5,5,5,5,5,5,5,5,0,5,10,10,0,10,10,0");
  ResetToHead(true);
}

TDCrasher::~TDCrasher() {
  // The sound loops, so it would outlast the object. StopSound uses both pointers without testing
  // them, hence the test here.
  if (FGame && FGame->FSE) StopSound();
}

void TDCrasher::StartSound() {
  const int ch = FGame->FSE->Play("dcrasher", kSeLoop, kSeAnyChannel, kSeForce);
  // No idle channel: no channel is noted, so the stop cannot silence every channel.
  FSoundChannel = ch >= 0 ? ch : kNoChannel;
}

void TDCrasher::StopSound() {
  TSE& se = *FGame->FSE;
  // Another sound may have taken the channel since, so it is stopped only while it still carries
  // this machine's key.
  if (FSoundChannel >= 0 && FSoundChannel < 8 && se.FChannelKeys[static_cast<size_t>(FSoundChannel)] == "dcrasher")
    se.Stop(FSoundChannel);
  FSoundChannel = kNoChannel;
}

// Stacks all segments on the head and marks them as not yet out. Callers must move the head first,
// since its exact position is copied. Without `counts` the picture counters keep their values.
void TDCrasher::ResetToHead(bool counts) {
  for (int i = 0; i < kSegments; ++i) {
    FSegX[i] = FExactX;
    FSegY[i] = FExactY;
    FSegOut[i] = 0;
    if (counts) FSegCount[i] = FSegRow[i] = 0;
  }
}

void TDCrasher::Respawn() {
  TEnemy::Respawn();
  FSoundChannel = kNoChannel;
  FPhase = cpHop;
  FSpeedY = kHopStart;
  FDir = 0;
  ResetToHead(true);
}

bool TDCrasher::HeroNearSpawnHeight() const { return FHero && std::abs(FHero->FY - FSpawnY) <= 96; }

void TDCrasher::StartPeek() {
  FPhase = cpPeek;
  SetX(FSpawnX + 48);
  SetY(FSpawnY);
  FSpeedY = 0;
  FDir = 0;
  GoToEntry(*this, ePeek);
  // Peek waits for a completed loop before it lunges, so loops from earlier must not count.
  FAnimLoops = 0;
  FCounter = 0;
  ResetToHead(false);
}

void TDCrasher::StartHop(double x, uint8_t dir) {
  FPhase = cpHop;
  SetX(x);
  SetY(FSpawnY);
  FSpeedY = kHopStart;
  FDir = dir;
  GoToEntry(*this, eDig);
  // Zero makes the next Hop start the digging sound.
  FCounter = 0;
  ResetToHead(false);
}

void TDCrasher::Action() {
  switch (FPhase) {
    case cpHop: Hop(); break;
    case cpPeek: Peek(); break;
    case cpBreakOut: BreakOut(); break;
    case cpSink: Sink(); break;
    default: Dying(); break;
  }
}

void TDCrasher::Hop() {
  TGame& g = *FGame;
  if (FCounter == 0) StartSound();
  ++FCounter;
  const double d = FDir == 0 ? 1 : -1;
  AddX(0.6 * d);
  if (FDir == 1 && g.IsTileBlocked(FX, FY - 1))
    SetX(FX / 16 * 16 + 16);
  else if (FDir == 0 && g.IsTileBlocked(FX + 31, FY - 1))
    SetX((FX + 31) / 16 * 16 - 31);
  // Kept before the increment, so that head and segments use the same tick's speed.
  const int speed = FSpeedY;
  AddY(speed / 90.0);
  ++FSpeedY;
  // Holds the head at the bottom of the view while the tail finishes its arc.
  const int floor = g.FCamera->Y + 224;
  if (FY > floor) SetY(floor);
  for (int i = 0; i < kSegments; ++i) {
    const double before = i == 0 ? FExactX : FSegX[i - 1];
    // A segment comes out when the one before it is 12 px away, about 20 ticks for the first.
    if (!FSegOut[i] && std::abs(before - FSegX[i]) >= 12) FSegOut[i] = 1;
    if (!FSegOut[i]) continue;
    FSegX[i] += 0.6 * d;
    if (FSegX[i] < FSpawnX) FSegX[i] = FSpawnX;
    if (FSegX[i] > FSpawnX + 112) FSegX[i] = FSpawnX + 112;
    // Each segment repeats the head's arc later. The first comes out at about speed -71, and -71 -
    // 19 = -90 is the head's own starting speed; the next follows about 19 ticks behind.
    FSegY[i] += (speed - 19 * (i + 1)) / 90.0;
  }
  // The last segment ends the hop, so the whole body has passed before a new phase begins.
  if (FSegY[kSegments - 1] > FSpawnY) {
    StopSound();
    if (HeroNearSpawnHeight())
      StartPeek();
    else
      StartHop(FSpawnX, 0);
  }
}

void TDCrasher::Peek() {
  if (FAnimIndex == ePeek) {
    if (FSpawnY - FY < 38)
      AddY(-1);
    else
      GoToEntry(*this, eLook);
  } else if (FAnimIndex == eLookLast && FAnimLoops >= 1) {
    // Without a hero it lunges left.
    GoToEntry(*this, FHero && FHero->FX > FX ? eLungeRight : eLungeLeft);
  } else if (FAnimIndex == eLungeRightHeld || FAnimIndex == eLungeLeftHeld) {
    ++FCounter;
    if (FCounter > 50) AddY(1);
    if (FY > FSpawnY) {
      // Must be read before GoToEntry replaces the entry that tells the side of the lunge.
      FDir = FAnimIndex == eLungeRightHeld ? 0 : 1;
      SetX(FSpawnX + 48);
      SetY(FSpawnY - 16);
      FPhase = cpBreakOut;
      GoToEntry(*this, eMove);
      FCounter = 0;
      StartSound();
      for (int i = 0; i < kSegments; ++i) {
        FSegX[i] = FExactX;
        // Only the first seven segments take part in the break-out; any further one is parked
        // below the spawn height.
        FSegY[i] = i < 7 ? FExactY : FSpawnY + 16;
        FSegOut[i] = 0;
        FSegCount[i] = FSegRow[i] = 0;
      }
    }
  }
}

void TDCrasher::BreakOut() {
  const double d = FDir == 0 ? 1 : -1;
  // Segments come out every 8 ticks, so the seventh appears after about 56, when the head is 84 px
  // along. Those that are out are set in a straight slanting line behind the head, 12 px across
  // and 6 px down apiece.
  if (!FSegOut[6]) {
    AddX(1.5 * d);
    AddY(-0.85);
    for (int i = 0; i < 7; ++i) {
      const double before = i == 0 ? FExactX : FSegX[i - 1];
      if (!FSegOut[i] && std::abs(before - FSegX[i]) >= 12) FSegOut[i] = 1;
      if (!FSegOut[i]) continue;
      FSegX[i] = FExactX - 12 * (i + 1) * d;
      FSegY[i] = FExactY + 6 * (i + 1);
      ++FSegCount[i];
    }
    if (FSegOut[6]) {
      GoToEntry(*this, eDig);
      FCounter = 0;
      StopSound();
    }
    return;
  }
  for (int i = 0; i < 7; ++i)
    if (FSegOut[i]) ++FSegCount[i];
  ++FCounter;
  if (FCounter > 60) {
    FPhase = cpSink;
    FCounter = 0;
    // Draw plays the segment pictures backwards in the next phase, counting from zero.
    for (int& c : FSegCount) c = 0;
  }
}

void TDCrasher::Sink() {
  const double back = FDir == 0 ? -1 : 1;
  AddX(0.75 * back);
  AddY(0.425);
  for (int i = 0; i < kSegments; ++i) {
    if (!FSegOut[i]) continue;
    // A segment that has sunk 16 px below the spawn height is dropped, and it stays hidden because
    // nothing in this phase brings it out again.
    if (FSegY[i] >= FSpawnY + 16) {
      FSegOut[i] = 0;
      continue;
    }
    FSegX[i] = FExactX + 12 * (i + 1) * back;
    FSegY[i] = FExactY + 6 * (i + 1);
    // The picture advances only within 32 px of the spawn height.
    if (std::abs(FSegY[i] - FSpawnY) <= 32) ++FSegCount[i];
  }
  if (FExactY >= FSpawnY) {
    if (HeroNearSpawnHeight())
      StartPeek();
    else
      StartHop(FDir == 0 ? FSpawnX : FSpawnX + 104, FDir);
  }
}

// Only switches the phase; Dying plays the explosions over the next ticks and then makes the
// machine inactive.
void TDCrasher::Die() {
  FPhase = cpDying;
  FCounter = 0;
  StopSound();
}

void TDCrasher::Dying() {
  TGame& g = *FGame;
  if (FCounter == 0) {
    AddSinglePyoon(g, FX, FY);
    g.FSE->Play("explosion", kSeOnce, kSeEffectChannel, kSeForce);
    DropItem(-1, -1);
  }
  ++FCounter;
  if (FCounter % 10 == 0 && FCounter <= 70) {
    // Bursts run from the head towards the tail: tick 10 takes segment 0 and tick 70 segment 6.
    // Draw leaves out the same segments by its own FCounter / 10.
    const int i = FCounter / 10 - 1;
    AddSinglePyoon(g, Trunc(FSegX[i]), Trunc(FSegY[i]));
    g.FSE->Play("explosion", kSeOnce, kSeEffectChannel, kSeForce);
  }
  // Inactive, but still armed: with its spawn point in view it digs in again at once, as a
  // machine of the yard that keeps coming back.
  if (FCounter > 70) FActive = 0;
}

void TDCrasher::CheckDespawn() {
  const int camX = FGame->FCamera->X;
  // Only the horizontal distance counts, and a single segment still near the view keeps the whole
  // machine alive.
  if (camX - 2 * FWidth <= FX && FX <= camX + 256 + FWidth) return;
  for (int i = 0; i < kSegments; ++i) {
    const int x = Trunc(FSegX[i]);
    if (camX - FWidth <= x && x <= camX + 256) return;
  }
  FActive = 0;
  FSpawnState = 0;
  StopSound();
}

bool TDCrasher::SegmentMeets(int i, const TRealObj& other, const TRect& box) const {
  if (!RectIsSet(box)) return false;
  const int x = Trunc(FSegX[i]), y = Trunc(FSegY[i]);
  // Strict comparisons: boxes that merely share an edge do not meet.
  return x + kSegmentBox.Left < other.FX + box.Right && other.FX + box.Left < x + kSegmentBox.Right &&
         y + kSegmentBox.Top < other.FY + box.Bottom && other.FY + box.Top < y + kSegmentBox.Bottom;
}

bool TDCrasher::TouchesHero() {
  if (FPhase == cpPeek || FPhase == cpDying) return false;
  if (TEnemy::TouchesHero()) {
    // The power depends on the part that touches, and the head is tested first, so it wins where
    // both overlap the hero.
    FPower = kHeadPower;
    return true;
  }
  const TVoltaro* hero = FHero;
  if (!hero || hero->FHP <= 0 || !RectIsSet(hero->FTouchBox) || !RectIsSet(FTouchBox)) return false;
  for (int i = 0; i < kSegments; ++i)
    if (SegmentMeets(i, *hero, hero->FTouchBox)) {
      FPower = kSegmentPower;
      return true;
    }
  return false;
}

bool TDCrasher::HitByShot(TVAObj* shot) {
  if (FPhase == cpPeek || FPhase == cpDying || !RectIsSet(shot->FTouchBox)) return false;
  if (BoxesMeet(*shot, shot->FTouchBox, *this, FDamageBox)) {
    // The head: the base rule without its guard box.
    const TRect guard = FGuardBox;
    FGuardBox = TRect{};
    // The result is held until the guard box is back. A deadly hit does not break this, as Die
    // only changes the phase.
    const bool used = TEnemy::HitByShot(shot);
    FGuardBox = guard;
    return used;
  }
  for (int i = 0; i < kSegments; ++i)
    if (SegmentMeets(i, *shot, shot->FTouchBox)) {
      shot->Reflect();  // may free the shot
      // Leaves at once, as the shot may no longer exist for a test against the next segment.
      return false;
    }
  return false;
}

void TDCrasher::DrawSegment(int i, int srcX, int srcY) const {
  const TCamera& cam = *FGame->FCamera;
  FGame->DrawBitmap(FBitmap, Trunc(FSegX[i]) - cam.X, Trunc(FSegY[i]) - cam.Y, srcX, srcY, 32, 32, kNoMirror,
                    kDrawTransparent, kUpright);
}

void TDCrasher::Draw(uint8_t visible) {
  const bool show = visible != 0;
  switch (FPhase) {
    case cpHop:
      if (show) {
        // Drawn from the tail forwards, with the head last, so that parts nearer the head cover
        // those behind.
        DrawSegment(kSegments - 1, 160, 0);
        for (int i = kSegments - 2; i >= 0; --i)
          if (FSegOut[i]) DrawSegment(i, 0, 0);
      }
      break;
    case cpBreakOut:
      for (int i = 5; i >= 0; --i) {
        if (!FSegOut[i]) continue;
        // Five rows of 6 ticks each, then row 0 again: a count of 13 gives 13 / 6 * 32 = 64. The
        // row is stored even when nothing is shown, because the dying phase draws with it.
        FSegRow[i] = FSegCount[i] < 30 ? FSegCount[i] / 6 * 32 : 0;
        if (show) DrawSegment(i, 0, FSegRow[i]);
      }
      break;
    case cpSink:
      for (int i = 6; i >= 0; --i) {
        if (!FSegOut[i]) continue;
        // The same rows in reverse: a count of 1 gives 128 and 29 gives 0.
        FSegRow[i] = FSegCount[i] != 0 ? (4 - (FSegCount[i] % 30) / 6) * 32 : 0;
        if (show) DrawSegment(i, 0, FSegRow[i]);
      }
      break;
    case cpDying:
      if (show && FCounter <= 79)
        for (int i = 7; i >= FCounter / 10; --i) DrawSegment(i, 0, FSegRow[i]);
      return;  // no head
    default: break;
  }
  TEnemy::Draw(visible);
}

}  // namespace vqx
