// The coil stage's pads, bouncy block and punch blocks.
#include "enemies/hoppo/hoppo_pads.h"

#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/sound.h"
#include "stage/hero.h"

namespace vqx {

namespace {

bool JumpHeld(const TGame& g) { return g.KeyDown(kSlotJump); }

// At speed 0 in the air the hero is neither rising nor falling, so neither guard turns the bounce
// away.
bool Rising(const TVoltaro& hero) { return hero.FState == hsAir && hero.FSpeedY < 0; }
bool Falling(const TVoltaro& hero) { return hero.FState == hsAir && hero.FSpeedY > 0; }

// The pads' spring: frames 1, 2, 3, 1, 4, 1, 0, 1, 0 after the resting frame, each frame
// number times `scale` plus `add`.
void SetSpringAnim(TRealObj& o, int scale, int add) {
  static constexpr int kFrames[] = {0, 1, 2, 3, 1, 4, 1, 0, 1, 0};
  // Eleven durations for the ten frames and the closing -1. With scale 2 and add 1 the frames are
  // 1, 3, 5, 7, 3, 9, 3, 1, 3, 1. The first entry has duration 0 and holds until a bounce jumps to
  // cpSpring.
  std::string frames, durations = "0,3,5,3,3,5,5,5,5,5,0";
  for (int f : kFrames) frames += std::to_string(f * scale + add) + ",";
  frames += "-1";
  o.ClearAnim();
  o.SetAnim(frames, durations);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Floor and ceiling pads

TCoil1::TCoil1(TGame* game, int x, int y, uint8_t kind, TVoltaro* hero)
    : TEnemy(game, x, y, 0, hero, "coil1"), FKind(kind) {
  SetSpringAnim(*this, 1, FKind == ckCeiling ? 5 : 0);
  // The solid part is the 16-pixel half next to the surface: the upper half for a ceiling pad, the
  // lower for a floor pad.
  FSavedBoxes.Solid = FKind == ckCeiling ? TRect{0, 0, 15, 15} : TRect{0, 16, 15, 31};
  FSolidBox = FSavedBoxes.Solid;
}

// Throws the hero up at 30 with jump held and at 20 without. A hero already rising is left alone,
// so the pad does not fire again while he leaves it or passes upward.
void TCoil1::LandHero() {
  if (FKind != ckFloor) return;
  TVoltaro& hero = *FHero;
  if (Rising(hero)) return;
  TGame& g = *FGame;
  hero.SetState(hsAir, 0);
  hero.SetY(FY + FTouchBox.Top - 26);
  hero.FJumpCut = 0;
  hero.FJetAllowed = 1;
  hero.FSpeedY = JumpHeld(g) ? -30 : -20;
  FAnimIndex = cpSpring;
  FAnimTick = 0;
  PlayOnce(g, "coil1", kSeHeroChannel);
}

// The ceiling counterpart of LandHero: a fixed push down that ignores the jump key, skipped when
// the hero is already falling.
void TCoil1::StopHeroHead() {
  if (FKind != ckCeiling) return;
  TVoltaro& hero = *FHero;
  if (Falling(hero)) return;
  hero.SetState(hsAir, 0);
  hero.FSpeedY = 20;
  hero.FJetAllowed = 1;
  FAnimIndex = cpSpring;
  FAnimTick = 0;
  PlayOnce(*FGame, "coil1", kSeCoilChannel);
}

// ---------------------------------------------------------------------------------------
// Wall pads

TCoil2::TCoil2(TGame* game, int x, int y, uint8_t kind, TVoltaro* hero)
    : TEnemy(game, x, y, 0, hero, "coil2"), FKind(kind) {
  if (game->StageId() == TStageId::Morbek2) FBitmap = game->FBitmaps->Find("coil2_a");
  // The two kinds share one sheet: with scale 2 the left-pushing pad takes the odd frames and the
  // other the even ones.
  SetSpringAnim(*this, 2, FKind == ckPushLeft ? 1 : 0);
  FSavedBoxes.Solid = FKind == ckPushLeft ? TRect{16, 0, 31, 15} : TRect{0, 0, 15, 15};
  FSolidBox = FSavedBoxes.Solid;
}

// Shared by both faces; the sign of pushSpeed gives the direction. A slide is ended first, and the
// jump key decides whether the hero also goes up or down at 14.
void TCoil2::Push(int pushSpeed, int channel) {
  TVoltaro& hero = *FHero;
  TGame& g = *FGame;
  if (hero.FState == hsSlide) hero.SetState(hsStand, 0);
  hero.FPushSpeed = pushSpeed;
  hero.FSpeedY = JumpHeld(g) ? -14 : 14;
  hero.FJumpCut = 0;
  FAnimIndex = cpSpring;
  FAnimTick = 0;
  PlayOnce(g, "coil1", channel);
}

// The hero walks into the pad's left face.
void TCoil2::BlockHeroLeft() {
  // A hero already pushed left is ignored, while one flung right by a facing pad is sent back.
  if (FKind != ckPushLeft || FHero->FPushSpeed < 0) return;
  Push(-40, kSeEffectChannel);
}

// The hero walks into the pad's right face.
void TCoil2::BlockHeroRight() {
  if (FKind != ckPushRight || FHero->FPushSpeed > 0) return;
  Push(40, 5);
}

// Lays `count` pads 16 pixels apart, along x for floor and ceiling pads and along y for wall pads.
// An unknown word or a count of 0 or less makes none.
void CreateCoilRow(TGame& game, int x, int y, std::string_view word, int count, TVoltaro* hero) {
  uint8_t kind = 0;
  if (word == "Up")
    kind = ckFloor;
  else if (word == "Down")
    kind = ckCeiling;
  else if (word == "Right")
    kind = ckPushRight;
  else if (word == "Left")
    kind = ckPushLeft;
  else
    return;
  // The solid half of a floor pad starts 16 pixels down, so the pad moves up to put it on the
  // spawn row: y 160 gives a pad at 144, solid from 160 to 175. The next line does the same
  // sideways for a left-pushing pad.
  if (kind == ckFloor) y -= 16;
  if (kind == ckPushLeft) x -= 16;
  for (int k = 0; k < count; ++k) {
    if (kind == ckFloor || kind == ckCeiling)
      game.AddEnemy(new TCoil1(&game, x + 16 * k, y, kind, hero));
    else
      game.AddEnemy(new TCoil2(&game, x, y + 16 * k, kind, hero));
  }
}

// ---------------------------------------------------------------------------------------
// The bouncy block

TByonBlock::TByonBlock(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEnemy(game, x, y, dir, hero, "byon_block") {
  ClearAnim();
  // The rest entry has duration 0 and holds. Both tables end in -1, so a bounce from either side
  // returns to rest.
  SetAnim("0,1,2,3,4,5,3,1,2,1,3,-1", "0,3,3,3,3,3,3,3,3,3,3,0", bbRest);
  SetAnim("7,8,9,10,11,9,7,8,7,9,-1", "3,3,3,3,3,3,3,3,3,3,0", bbFromBelow);
}

// Unlike the floor pad, the block leaves the hero's state and position alone and sets just his
// speed and jump flags. The guard against a rising hero keeps one landing from bouncing twice.
void TByonBlock::LandHero() {
  TVoltaro& hero = *FHero;
  if (Rising(hero)) return;
  TGame& g = *FGame;
  hero.FJumpCut = 0;
  hero.FSpeedY = JumpHeld(g) ? -30 : -20;
  hero.FJetAllowed = 1;
  FAnimIndex = bbFromTop;
  FAnimTick = 0;
  PlayOnce(g, "coil1", kSeHeroChannel);
}

// A hit from below sends the hero down at a fixed speed and plays the second animation table.
void TByonBlock::StopHeroHead() {
  TVoltaro& hero = *FHero;
  if (Falling(hero)) return;
  hero.FJumpCut = 0;
  hero.FSpeedY = 20;
  hero.FJetAllowed = 1;
  FAnimIndex = bbFromBelow;
  FAnimTick = 0;
  PlayOnce(*FGame, "coil1", kSeHeroChannel);
}

// ---------------------------------------------------------------------------------------
// The punch block

namespace {

struct TFacingRow {
  uint8_t Dir, VFlip;
  bool Vertical;  // "pblock_y", 48 x 96
  TRect Solid;
};
// SetFacing indexes this table by the facing, so the row order must match the pf values.
constexpr TFacingRow kFacings[] = {
    {0, 0, true, {12, 56, 35, 79}},   // Up
    {0, 1, true, {12, 16, 32, 39}},   // Down
    {0, 0, false, {16, 12, 39, 35}},  // Right
    {1, 0, false, {56, 12, 79, 35}},  // Left
};

// Any word other than these three, an empty one included, gives Up.
uint8_t FacingOfWord(std::string_view word) {
  if (word == "Down") return pfDown;
  if (word == "Right") return pfRight;
  if (word == "Left") return pfLeft;
  return pfUp;
}

// CounterClockwise is the exact inverse, so a turn one way and then the other restores the facing.
uint8_t Clockwise(uint8_t f) {
  switch (f) {
    case pfUp: return pfRight;
    case pfRight: return pfDown;
    case pfDown: return pfLeft;
    default: return pfUp;
  }
}

uint8_t CounterClockwise(uint8_t f) {
  switch (f) {
    case pfUp: return pfLeft;
    case pfLeft: return pfDown;
    case pfDown: return pfRight;
    default: return pfUp;
  }
}

}  // namespace

// The bitmaps must be found before SetFacing, which picks one of them. FDirection keeps the
// starting facing for Respawn, while FFacing changes with each turn.
TPBlock::TPBlock(TGame* game, int x, int y, TVoltaro* hero, std::string_view word, int wall)
    : TEnemy(game, x, y, 0, hero) {
  FName = "pblock";
  FPower = 2;
  FHP = 0;
  FTargetable = 0;
  FBitmapY = game->FBitmaps->Find("pblock_y");
  FBitmapX = game->FBitmaps->Find("pblock_x");
  FWallBitmap = game->FBitmaps->Find("stg_hoppo");
  ClearAnim();
  SetAnim("0,1,2,0,1,2,0,1,3,0,4,5,6,7,8,9,7,8,9,7,6,5,4,-1", "0,5,5,5,5,5,5,5,5,5,3,3,3,3,5,5,5,5,30,5,5,5,5,0",
          pbRest);
  // Two turn frames of 7 ticks, each followed by a held entry; Action ends the turn on the seventh
  // tick, before the held entry is reached.
  SetAnim("10,0,11,0", "7,0,7,0", pbTurnA);
  FDirection = FacingOfWord(word);
  SetFacing(FDirection);
  // The mark is set once the wall has been pushed away, so a block made later does not put it
  // back.
  if (wall != 0 && game->FStageMarks[kHoppoWallMark] == 0) {
    FWallOn = 1;
    SetWallTiles(15);
  }
}

void TPBlock::SetWallTiles(uint8_t attr) {
  for (int c = kHoppoWallColumn; c < kHoppoWallColumn + 2; ++c)
    for (int r = kHoppoWallRow; r < kHoppoWallRow + kHoppoWallRows; ++r) FGame->SetTileAttr(c, r, attr);
}

// The sprite changes between 48 x 96 and 96 x 48, so the position is worked out again from the
// spawn point to keep the solid box's corner at spawn + 8. Up gives X = FSpawnX - 4 and Y =
// FSpawnY - 48; Right gives X = FSpawnX - 8 and Y = FSpawnY - 4. The touch box is cleared because
// it belonged to the old facing.
void TPBlock::SetFacing(uint8_t facing) {
  const TFacingRow& row = kFacings[facing & 3];
  FFacing = facing & 3;
  FDir = row.Dir;
  FVFlip = row.VFlip;
  FBitmap = row.Vertical ? FBitmapY : FBitmapX;
  FWidth = row.Vertical ? 48 : 96;
  FHeight = row.Vertical ? 96 : 48;
  FSolidBox = row.Solid;
  FTouchBox = {};
  SetX(FSpawnX + 8 - row.Solid.Left);
  SetY(FSpawnY + 8 - row.Solid.Top);
}

void TPBlock::SetFistBox() {
  const int frame =
      FAnimIndex >= 0 && FAnimIndex < kAnimEntries ? FAnimFrames[static_cast<size_t>(FAnimIndex)] : 0;
  int reach = 0;  // 1 to 4 for frames 5, 6, 7 and 8-9
  if (frame == 5)
    reach = 1;
  else if (frame == 6)
    reach = 2;
  else if (frame == 7)
    reach = 3;
  else if (frame == 8 || frame == 9)
    reach = 4;
  // With the fist in, there is nothing to touch.
  if (reach == 0) {
    FTouchBox = {};
    return;
  }
  // Far edge of the fist by reach: frame 7 gives 3, so the box spans 39 to 79 across on a Right
  // block and 16 to 56 down on an Up block. Left and Down are mirrored from these, which needs the
  // width and height SetFacing has set.
  static constexpr int kSideEnd[] = {43, 62, 79, 95}, kUpTop[] = {52, 33, 16, 1};
  if (FFacing == pfRight || FFacing == pfLeft) {
    FTouchBox = {39, 16, kSideEnd[reach - 1], 31};
    if (FFacing == pfLeft) MirrorBoxX(FTouchBox, FWidth);
  } else {
    FTouchBox = {16, kUpTop[reach - 1], 31, 56};
    if (FFacing == pfDown) MirrorBoxY(FTouchBox, FHeight);
  }
}

// Like the two animation hooks below, it refreshes the fist box, so the box follows the frame
// however the entry changes.
void TPBlock::SetEntry(int entry) {
  FAnimIndex = entry;
  FAnimTick = 0;
  SetFistBox();
}

void TPBlock::OnAnimFrame(int, int) { SetFistBox(); }
void TPBlock::OnAnimLoop(int, int) { SetFistBox(); }

// Goes back to the starting facing and a fresh punch count, but leaves the wall's state as it is.
void TPBlock::Respawn() {
  FCounter = 0;
  FAnimIndex = FAnimTick = FAnimLoops = 0;
  FFlashTimer = 0;
  FStoodOn = 0;
  SetFacing(FDirection);
}

void TPBlock::LandHero() {
  TEnemy::LandHero();
  FStoodOn = 1;
}

void TPBlock::Action() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  // 1. The punch every 180 ticks.
  if (FAnimIndex == pbRest) {
    // Counts resting ticks only; a turn pauses the count without clearing it.
    if (++FCounter >= 180) {
      FCounter = 0;
      SetEntry(pbWarn);
    }
  } else {
    // Forgets a hero who stood here before a punch or turn, so his leaving does not turn the block
    // later.
    FStoodOn = 0;
  }
  // 2. A hero leaving it in the air turns it a quarter.
  if (FStoodOn == 1 && FAnimIndex == pbRest && hero && hero->FState == hsAir) {
    const bool rising = hero->FSpeedY < 0, left = hero->FDir == 1;
    const bool upRight = FFacing == pfUp || FFacing == pfRight;
    // Rising while facing left, or not rising while facing right, gives a clockwise turn whatever
    // the block's facing. On an Up block a rising hero facing left picks pbTurnA; on a Down block
    // he picks pbTurnB. The facing changes just when the turn ends, so step 3 can work the
    // direction back from the entry.
    const bool a = rising ? left : !left;  // entry 30 on an Up or Right block
    SetEntry(upRight == a ? pbTurnA : pbTurnB);
    PlayOnce(g, "etyakuti", kSeAnyChannel);
    FStoodOn = 0;
  }
  // 3. The turn ends on the last tick of its entry.
  if ((FAnimIndex == pbTurnA || FAnimIndex == pbTurnB) &&
      FAnimTick + 1 == FAnimDurations[static_cast<size_t>(FAnimIndex)]) {
    const bool upRight = FFacing == pfUp || FFacing == pfRight;
    const bool clockwise = (FAnimIndex == pbTurnA) == upRight;
    SetFacing(clockwise ? Clockwise(FFacing) : CounterClockwise(FFacing));
    SetEntry(pbRest);
  }
  // 4. The wall, pushed while the fist is out.
  if (FWallOn == 1) {
    if (FFacing == pfLeft && FAnimIndex >= pbFistOutFrom && FAnimIndex <= pbFistOutTo) {
      // The position changes right after this test, so the sound marks the first push and not the
      // later ones.
      if (FWallX == kHoppoWallX) PlayOnce(g, "eq", kSeAnyChannel);
      FWallX -= 4;
    }
    // The wall is 32 pixels wide, so this holds once it is wholly left of the scroll limit. Its
    // tiles stay in place until then, while the picture slides 4 pixels a tick.
    if (FWallX + 32 < g.FCamera->GetLeft()) {
      FWallOn = 0;
      SetWallTiles(0);
      g.FStageMarks[kHoppoWallMark] = 1;
    }
  }
  if (FAnimIndex == pbPunch + 2 && FAnimTick == 1) PlayOnce(g, "byon", kSeAnyChannel);
}

void TPBlock::Draw(uint8_t visible) {
  TGame& g = *FGame;
  if (FFlashTimer > 0) {
    --FFlashTimer;
    if ((FFlashTimer % 8) / 4 == 1) visible = 0;
  }
  const TCamera& cam = *g.FCamera;
  int srcX = 0, srcY = 0;
  if (visible != 0 && FAnimIndex >= 0 && FAnimIndex < kAnimEntries &&
      CellSource(FAnimFrames[static_cast<size_t>(FAnimIndex)], srcX, srcY))
    g.DrawBitmap(FBitmap, FX - cam.X, FY - cam.Y, srcX, srcY, FWidth, FHeight, FDir, kDrawTransparent,
                 FVFlip != 0 ? kUpsideDown : kUpright);
  StepAnim();
  // Drawn apart from `visible`, so the wall shows even when the block is hidden.
  if (FWallOn == 1)
    for (int i = 0; i < kHoppoWallRows; ++i)
      g.DrawBitmap(FWallBitmap, FWallX - cam.X, FWallY + 16 * i - cam.Y, 96, 48, 32, 16, kNoMirror, kDrawTransparent,
                   kUpright);
}

}  // namespace vqx
