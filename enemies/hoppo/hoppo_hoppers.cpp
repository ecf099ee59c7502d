// The coil stage's hopping coil and big coil robot.
#include "enemies/hoppo/hoppo_hoppers.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/hero.h"

namespace vqx {

namespace {

// Gives the comma-separated form SetAnim takes: {4, 30} becomes "4,30", and an empty list an empty
// string.
std::string JoinInts(const std::vector<int>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The hopping coil

TCoiln::TCoiln(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "coiln") {
  if (game->StageId() == TStageId::Morbek3) FBitmap = game->FBitmaps->Find("coiln_a");
  ClearAnim();
  // The closing -1 leads back to entry 0. Entries 6 and 8 have duration 0 and are held until
  // Action sees the top of the hop or a landing.
  SetAnim("0,1,2,3,4,5,4,6,7,8,9,-1", "10,3,3,3,3,3,0,3,0,3,3,0");
}

void TCoiln::SetEntry(int entry) {
  FAnimIndex = entry;
  FAnimTick = 0;
}

void TCoiln::Respawn() {
  TEnemy::Respawn();
  if (TVoltaro* hero = FHero) FDir = hero->FX < FX ? 1 : 0;
}

// Horizontal and vertical movement run only on the airborne frames; crouch and landing return
// early, so the speed chosen at a landing waits unchanged for the next hop.
void TCoiln::Action() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  if (FAnimIndex == cnCrouch) {
    // The counter goes up once per crouch, on tick 9, so the coil aims at the hero before every
    // other hop and otherwise keeps its direction.
    if (FAnimTick == 5 && FCounter % 2 == 0 && hero) FDir = hero->FX < FX ? 1 : 0;
    if (FAnimTick == 9) {
      PlayOnce(g, "coil1", kSeEffectChannel);
      ++FCounter;
    }
    return;
  }
  if (FAnimIndex < 0 || FAnimIndex >= kAnimEntries) return;
  const int frame = FAnimFrames[static_cast<size_t>(FAnimIndex)];
  if (frame < 1 || frame > 7) return;  // the landing frames do nothing
  // 1. Forward, turning at walls.
  AddX(FDir == 1 ? -1.5 : 1.5);
  if (FDir == 1) {
    if (g.IsTileBlocked(FX + 9, FY + 15) || g.IsTileBlocked(FX + 9, FY + 31) || g.IsTileBlocked(FX + 9, FY + 45)) {
      FDir = 0;
      // Puts the left probe on the first pixel right of the wall tile: FX 100 probes 109, the tile
      // starts at 96, and FX becomes 103, probing 112.
      SetX((FX + 9) / 16 * 16 + 7);
    }
  } else if (g.IsTileBlocked(FX + 22, FY + 15) || g.IsTileBlocked(FX + 22, FY + 31) ||
             g.IsTileBlocked(FX + 22, FY + 45)) {
    FDir = 1;
    SetX((FX + 22) / 16 * 16 - 22);
  }
  // 2. Up and down.
  FallStep(*this);
  if (FSpeedY == 0) SetEntry(cnTop);
  if (FSpeedY > 0 && (g.IsTileBlocked(FX + 10, FY + 47) || g.IsTileBlocked(FX + 21, FY + 47))) {
    // Sets the foot probe on the top row of the floor tile: FY 150 probes 197, the tile starts at
    // 192, and FY becomes 145.
    SetY((FY + 47) / 16 * 16 - 47);
    // The crouch between two landings adds one to the counter, which is what alternates the high
    // and low hops.
    FSpeedY = FCounter % 2 != 0 ? -26 : -20;
    SetEntry(cnLand);
  } else if (FSpeedY < 0 && (g.IsTileBlocked(FX + 10, FY) || g.IsTileBlocked(FX + 21, FY))) {
    SetEntry(cnTop);
    // Moves the head just below the ceiling tile, so FY 100 becomes 112; the reversed speed then
    // carries the coil down.
    SetY(FY / 16 * 16 + 16);
    FSpeedY = -FSpeedY;
    PlayOnce(g, "coil1", kSeEffectChannel);
  }
}

// ---------------------------------------------------------------------------------------
// The big coil robot

namespace {

struct TAnimText {
  std::string Frames, Durations;
};

// Builds the table by entry number rather than as one long string, so the blocks stay in line with
// the br entries. The gaps between blocks keep frame 0 and duration 0; Action leaves each block on
// its last entry.
TAnimText BuildBobbarooAnim() {
  std::vector<int> f(63, 0), d(63, 0);
  auto put = [&](int from, std::initializer_list<int> fr, int ticks) {
    int i = from;
    for (int x : fr) {
      f[static_cast<size_t>(i)] = x;
      d[static_cast<size_t>(i)] = ticks;
      ++i;
    }
  };
  put(brGather, {8, 9, 10, 11, 12, 11}, 4);
  // A negative frame -(n + 1) is a jump to entry n: -10 here goes to entry 9, the start of the
  // hop.
  f[6] = -(brHop + 1);
  put(brHop, {0, 1, 2, 3, 4, 5, 6, 5, 4}, 4);
  put(brTurn, {9, 13, 14, 13, 9, 13, 14, 13, 9, 15}, 4);
  // Must follow the put above, which gives these two entries 4 ticks like the rest.
  d[brTurn] = d[brTurnEnd] = 30;
  put(brStepDown, {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 25}, 4);
  put(brDrop, {32, 33, 34, 33, 32, 33, 34, 33, 32, 35, 36, 37, 38}, 4);
  // Its duration stays 0, so the falling frame is held until Action finds the floor.
  f[brFalling] = 39;
  return {JoinInts(f), JoinInts(d)};
}

// Built on the first call and shared by every robot after that.
const TAnimText& BobbarooAnim() {
  static const TAnimText text = BuildBobbarooAnim();
  return text;
}

// The frame range is inclusive at both ends; the box is for an upright robot with FDir 0.
struct TBodyRow {
  int FromFrame, ToFrame;
  TRect Box;
};
constexpr TBodyRow kBodyBoxes[] = {
    {0, 1, {0, 22, 47, 47}},   {2, 3, {24, 8, 47, 47}},   {4, 6, {32, 8, 47, 47}},  {8, 8, {0, 0, 15, 47}},
    {9, 9, {0, 8, 35, 47}},    {13, 15, {0, 8, 35, 47}},  {10, 12, {0, 24, 47, 47}}, {16, 16, {1, 22, 47, 62}},
    {17, 19, {1, 21, 47, 72}}, {20, 21, {32, 16, 47, 79}}, {22, 29, {32, 32, 47, 79}}, {32, 37, {32, 0, 47, 39}},
    {38, 38, {32, 0, 47, 61}}, {39, 39, {32, 0, 47, 79}},
};

}  // namespace

TBobbaroo::TBobbaroo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, std::string_view word)
    : TEnemy(game, x, y, dir, hero, "bobba_roo") {
  FReverseStart = word == "Reverse" ? 1 : 0;
  FReversed = FReverseStart;
  ClearAnim();
  SetAnim(BobbarooAnim().Frames, BobbarooAnim().Durations);
  SetBodyBoxes();
}

// Setting the index directly does not go through OnAnimFrame, so the boxes are refreshed here.
void TBobbaroo::SetEntry(int entry) {
  FAnimIndex = entry;
  FAnimTick = 0;
  SetBodyBoxes();
}

// An entry of 4 ticks matches at tick 3, the last moment to act before the animation moves on by
// itself.
bool TBobbaroo::LastTickOf(int entry) const {
  return FAnimIndex == entry && FAnimTick + 1 == FAnimDurations[static_cast<size_t>(entry)];
}

void TBobbaroo::SetBodyBoxes() {
  const int frame =
      FAnimIndex >= 0 && FAnimIndex < kAnimEntries ? FAnimFrames[static_cast<size_t>(FAnimIndex)] : 0;
  TRect box{};
  // A frame with no row leaves the box empty, and an empty box is not mirrored.
  for (const TBodyRow& r : kBodyBoxes)
    if (frame >= r.FromFrame && frame <= r.ToFrame) box = r.Box;
  if (RectIsSet(box)) {
    if (FDir == 1) MirrorBoxX(box, FWidth);
    if (FReversed == 1) MirrorBoxY(box, FHeight);
  }
  FTouchBox = FDamageBox = box;
}

void TBobbaroo::OnAnimFrame(int, int) { SetBodyBoxes(); }
void TBobbaroo::OnAnimLoop(int, int) { SetBodyBoxes(); }

void TBobbaroo::Respawn() {
  TEnemy::Respawn();
  FReversed = FReverseStart;
  // A ceiling robot starts 32 pixels above its spawn point. One facing left starts 48 pixels
  // further left; without a hero it faces right and is not shifted.
  if (FReversed == 1) SetY(FExactY - 32);
  TVoltaro* hero = FHero;
  if (hero && hero->FX < FX) {
    FDir = 1;
    SetX(FExactX - 48);
  } else {
    FDir = 0;
  }
  SetBodyBoxes();
}

void TBobbaroo::StartTurn() { SetEntry(brTurn); }
void TBobbaroo::StartStepDown() { SetEntry(brStepDown); }

// The shift reads the old facing, so it must come before the flip. The animation then joins the
// hop partway, and FinishHop moves the robot 32 pixels in the new direction.
void TBobbaroo::FinishTurn() {
  SetX(FExactX + (FDir == 1 ? 16 : -16));
  FDir = FDir == 1 ? 0 : 1;
  SetEntry(brHopOn);
}

// During the hop only the frames and their boxes move; the position catches up here in one step,
// together with the entry change.
void TBobbaroo::FinishHop() {
  SetX(FExactX + (FDir == 1 ? -32 : 32));
  SetEntry(brGather);
}

// On a ceiling, stepping down a ledge means going up.
void TBobbaroo::FinishStepDown() {
  SetY(FExactY + (FReversed == 1 ? -32 : 32));
  SetEntry(brDropCheck);
}

void TBobbaroo::StartDrop() {
  SetY(FExactY + 32);
  // Cleared before SetEntry, so the boxes are rebuilt upright; Respawn brings the ceiling start
  // back.
  FReversed = 0;
  SetEntry(brDrop);
}

void TBobbaroo::Action() {
  TGame& g = *FGame;
  // The probe column ahead: 28 is 63 - 35, the same column mirrored.
  const int c = FDir == 1 ? 28 : 35;
  auto blocked = [&](int dx, int dy) { return g.IsTileBlocked(FX + dx, FY + dy); };
  if (FReversed == 0) {
    if (LastTickOf(brTurnCheck)) {
      // Turns at a wall ahead. With no wall it goes on in two cases: the floor continues at 60, or
      // 60 and 70 are free and 88 is blocked, which the step test one entry later takes as a
      // ledge.
      if (blocked(c, 16) || blocked(c, 40) || (!blocked(c, 60) && blocked(c, 70)) ||
          (!blocked(c, 60) && !blocked(c, 70) && !blocked(c, 88)))
        StartTurn();
    } else if (LastTickOf(brStepCheck)) {
      if (!blocked(c, 60) && !blocked(c, 70) && blocked(c, 88)) StartStepDown();
    } else if (FAnimIndex == brFalling) {
      FallStep(*this);
      // Probes the middle of the box used while falling, then rests FY + 80 on the tile's top and
      // clears the speed for the next fall.
      if (FDir == 0 ? blocked(40, 80) : blocked(24, 80)) {
        SetY((FY + 80) / 16 * 16 - 80);
        FSpeedY = 0;
        SetEntry(brLanded);
      }
    } else if (FAnimIndex == brDropSound && FAnimTick == 1) {
      PlayOnce(g, "byon", kSeAnyChannel);
    }
  } else {
    if (LastTickOf(brTurnCheck)) {
      // The floor test upside down: 16, 40, 60 and 70 become 63, 39, 19 and 9, each 79 minus the
      // old offset, and the last probe lies 8 pixels above the top.
      if (blocked(c, 63) || blocked(c, 39) || (!blocked(c, 19) && blocked(c, 9)) ||
          (!blocked(c, 19) && !blocked(c, 9) && !blocked(c, -8)))
        StartTurn();
    } else if (LastTickOf(brStepCheck)) {
      if (!blocked(c, 19) && !blocked(c, 9) && blocked(c, -8)) StartStepDown();
    } else if (LastTickOf(brDropCheck)) {
      TVoltaro* hero = FHero;
      const int strip = FDir == 0 ? 32 : 16;
      // The hero's middle must be within 16 pixels of the column the robot will fall in. At FX 200
      // with FDir 0 that column is 240, so a hero FX from 208 to 240 passes. The tile probe at 111
      // becomes 79 once StartDrop has moved the robot down 32.
      if (hero && !blocked(FDir == 0 ? 40 : 24, 111) && std::abs(hero->FX + 16 - (FX + strip + 8)) <= 16)
        StartDrop();
    }
  }
  if ((FAnimIndex == brLandSound || FAnimIndex == brStepSound) && FAnimTick == 0) PlayOnce(g, "etyakuti", kSeAnyChannel);
  // These tests come after the starts above; a start sets tick 0 of a longer entry, so no finish
  // can follow it in the same call.
  if (LastTickOf(brTurnEnd))
    FinishTurn();
  else if (LastTickOf(brHopEnd))
    FinishHop();
  else if (LastTickOf(brStepEnd))
    FinishStepDown();
}

void TBobbaroo::Draw(uint8_t visible) {
  TGame& g = *FGame;
  if (FFlashTimer > 0) {
    --FFlashTimer;
    // While the timer runs, the robot is hidden for four ticks out of eight, at remainders 4 to 7.
    if ((FFlashTimer % 8) / 4 == 1) visible = 0;
  }
  int srcX = 0, srcY = 0;
  if (visible != 0 && FAnimIndex >= 0 && FAnimIndex < kAnimEntries &&
      CellSource(FAnimFrames[static_cast<size_t>(FAnimIndex)], srcX, srcY)) {
    // The picture is drawn one pixel up on the ceiling and through the drop to entry 60, and one
    // pixel down otherwise.
    const bool up = FReversed == 1 || (FAnimIndex >= brDrop && FAnimIndex <= 60);
    const int camX = g.FCamera ? g.FCamera->X : 0, camY = g.FCamera ? g.FCamera->Y : 0;
    g.DrawBitmap(FBitmap, FX - camX, FY + (up ? -1 : 1) - camY, srcX, srcY, FWidth, FHeight, FDir, kDrawTransparent,
                 FReversed == 1 ? kUpsideDown : kUpright);
  }
  // Runs even when nothing is drawn, so blinking does not stall the checks in Action that wait for
  // animation ticks.
  StepAnim();
}

void TBobbaroo::Die() {
  FActive = 0;
  FSpawnState = 0;
  const TRect& t = FTouchBox;
  // Centres a 32-pixel square on the touch box: for a box from 0 to 47 the offset is (47 - 32) / 2
  // = 7.
  AddSinglePyoon(*FGame, FX + t.Left + (t.Right - t.Left - 32) / 2, FY + t.Top + (t.Bottom - t.Top - 32) / 2);
  int cx = 0, cy = 0;
  TouchBoxCentre(cx, cy);
  DropItem(FX + cx, FY + cy);
}

}  // namespace vqx
