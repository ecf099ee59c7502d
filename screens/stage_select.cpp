// Scene 1: stage select.
#include "screens/stage_select.h"

#include <string_view>

#include "engine/assets.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/music.h"
#include "engine/palette.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "screens/scenes.h"

namespace vqx {

namespace {

// The intro tick counter's events.
constexpr int kBandTick = 60;
constexpr int kStarsTick = 144;
constexpr int kNameTick = 210;
constexpr int kSubtitleTick = 226;
constexpr int kFadeTick = 540;
constexpr int kRequestTick = 556;
// A confirm without intro sets the counter here, so the fade starts on the next tick.
constexpr int kSkipCounter = 539;
// The thunder event before the fortress face shows.
constexpr int kThunderFlashTick = 15;
constexpr int kThunderEndTick = 45;
constexpr int kFortressCell = 4;
constexpr int kVeloxCell = 6;
constexpr int kDuskelCell = 8;

// The bosses of the grid (bits of FBossSet); the fortress cell 4 has none.
constexpr int kBossCells[8] = {0, 1, 2, 3, 5, 6, 7, 8};

struct TBossRow {
  const char* Bitmap;
  const char* Frames;
  const char* Durations;
  int Width, Height, YOffset;
  const char16_t* Subtitle1;
  const char16_t* Subtitle2;
};

// Rows of the intro by cell; cell 4 has none.
const TBossRow kBossRows[9] = {
    {"hoppoman", "11,4,5,4,5,4,5,4,5,6,11,2,12,13,14", "150,3,3,3,3,3,3,2,2,30,5,5,5,5,0", 48, 48, -7,
     u"ＢＯＹＯＹＯＮ", u"　　　ＰＡＲＡＤＩＳＥ"},
    {"glacioman", "7,8,7,9,10,11,12,13,14,10", "150,10,10,4,4,4,4,4,4,0", 48, 48, -7,
     u"　　　　　　　　　　　　　", u"　　ＤＯＮ’Ｔ　ＳＬＩＰ！"},
    {"rendoman", "4,3,2,9,8,7,6,5,6,2,3,4", "150,5,5,5,5,5,5,5,5,30,7,0", 64, 48, -7, u"ＪＵＲＡＳＳＩＣ",
     u"　　　　　ＪＵＮＧＬＥ"},
    {"nimboman", "6,7,8,9", "150,5,5,0", 48, 48, 0, u"ＷＡＴＣＨ　ＹＯＵＲ", u"　　　　　　ＳＴＥＰ"},
    {nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr},
    {"scrapoman", "1,2,3", "150,5,0", 64, 64, -3, u"ＦＯＲＧＯＴＴＥＮ", u"　　　　　ＦＡＣＴＯＲＹ"},
    {"veloxman", "16,18,12,0,2,3,4,5,6,7", "150,2,2,2,15,2,2,10,2,0", 48, 48, -7, u"ＣＨＡＭＰ　ＯＦ",
     u"　　ＴＨＥ　ＲＯＡＤＳ"},
    {"kabloman", "0,1,2,3,4", "150,6,6,3,0", 48, 48, -3, u"ＢＯＭＢ　ＢＯＭＢＥＲ", u"　　　　ＢＯＭＢＥＳＴ"},
    {"duskelman", "0,1,2,3,4,5,4,6,7,4,1,0", "120,10,30,5,5,15,5,10,10,60,10,0", 48, 48, -7,
     u"ＭＹＳＴＥＲＹ！", u"　ＴＨＥ　ＨＯＲＲＯＲ"},
};

// The stage of each cell; the fortress cell enters the fortress stage FFortressStage names.
constexpr std::string_view kStageKeys[9] = {kStageHoppo,  kStageGlacio, kStageRendo, kStageNimbo, {},
                                            kStageScrapo, kStageVelox,  kStageKablo, kStageDuskel};
constexpr std::string_view kFortressKeys[4] = {kStageMorbek1, kStageMorbek2, kStageMorbek3, kStageMorbek4};

// Letter plates shown on defeated cells: the item bit and the icon's source X in "item".
struct TPlateIcon {
  int Cell, ItemBit, SrcX;
};
constexpr TPlateIcon kPlates[4] = {{7, 0, 64}, {3, 1, 80}, {5, 2, 96}, {1, 3, 112}};

bool HasBit(const TBossSet& set, int bit) { return set.test(static_cast<size_t>(bit)); }

// The scene's own state.
struct TSelectScene {
  TGame* Game = nullptr;
  std::unique_ptr<TSelCursor> Cursor;
  const CBitmap8* Select = nullptr;
  const CBitmap8* Item = nullptr;
  const CBitmap8* Face = nullptr;
  int Passes = 0;
};
TSelectScene Scene;

}  // namespace

// ---------------------------------------------------------------------------------------
// TStar

TStar::TStar(TGame* game) : TRealObj(game) {
  for (int i = 0; i < kStreaks; ++i) {
    TStreak& up = FUpper[static_cast<size_t>(i)];
    TStreak& low = FLower[static_cast<size_t>(i)];
    up.X = (i * 16) % 256;
    up.Y = (i * 5) % 70;
    low.X = up.X;
    low.Y = (i * 8) % 100 + 150;
    // Drawn per streak in this order: upper length, lower length, upper speed, lower speed.
    up.Length = Random(18) + 9;
    low.Length = Random(18) + 9;
    up.Speed = Random(7) + 3;
    low.Speed = Random(7) + 3;
  }
}

uint8_t TStar::StreakColour(int i) { return i <= 8 ? 17 : i <= 17 ? 33 : 48; }

void TStar::Action() {
  for (auto* streaks : {&FUpper, &FLower})
    for (TStreak& s : *streaks) {
      s.X -= s.Speed;
      if (s.X <= -s.Length) s.X = 256;
    }
}

void TStar::Draw(uint8_t visible) {
  if (visible == 0 || !FGame) return;
  for (int i = 0; i < kStreaks; ++i) {
    const uint8_t colour = StreakColour(i);
    for (const auto* streaks : {&FUpper, &FLower}) {
      const TStreak& s = (*streaks)[static_cast<size_t>(i)];
      FGame->FillRect(s.X, s.Y, s.Length, 2, colour);
    }
  }
}

// ---------------------------------------------------------------------------------------
// TSelCursor

TSelCursor::TSelCursor(TGame* game) : TRealObj(game) {
  // 1. The cursor cell on the fortress.
  FWidth = 48;
  FHeight = 48;
  FDir = 0;
  FCounter = 0;
  FCell = kFortressCell;
  SetX(SelCursorX(FCell));
  SetY(SelCursorY(FCell));
  // 2. Every entry to the screen clears the alternative-tune choice.
  game->FAltMusic = 0;
  // 3. Three cursor frames, looping.
  FBitmap = game->FBitmaps->Find("sel_cursor");
  ClearAnim();
  SetAnim("0,1,2,-1", "10,10,10,0");
  // 4.
  FSelecting = 1;
  FIntro = 0;
  FSkipIntro = 0;
  FBand = nullptr;
  FStars.reset();
  FSubtitle1.clear();
  FSubtitle2.clear();
  // 5. With every boss defeated the fortress opens, after the thunder on the first visit.
  FAllDefeated = 1;
  for (int bit : kBossCells)
    if (!HasBit(game->FBossSet, bit)) FAllDefeated = 0;
  FFortressEvent = (FAllDefeated != 0 && game->FFortressStage == 1) ? 1 : 0;
  FFaceBitmap = game->FBitmaps->Find("morbek_face");
  // 6. The cursor is hidden during the thunder event, and the face shows only after it.
  if (FFortressEvent != 0) {
    FAllDefeated = 0;
    FBitmap = nullptr;
  }
}

TSelCursor::~TSelCursor() = default;

void TSelCursor::SetStageKey() {
  if (FCell == kFortressCell) {
    if (FGame->FFortressStage < 1 || FGame->FFortressStage > 4) FGame->FFortressStage = 1;
    FGame->FStageKey = kFortressKeys[FGame->FFortressStage - 1];
  } else if (FCell >= 0 && FCell < 9) {
    FGame->FStageKey = kStageKeys[FCell];
  }
}

bool TSelCursor::Input() {
  TGame& g = *FGame;
  auto moved = [&](int to) {
    FCell = to;
    g.FSE->Play("select", kSeOnce, kSeScreenChannel, kSeForce);
  };
  // The first case that applies is taken; a key at the edge is passed over.
  if (g.KeyPressed(kSlotUp) && FCell >= 3)
    moved(FCell - 3);
  else if (g.KeyPressed(kSlotDown) && FCell <= 5)
    moved(FCell + 3);
  else if (g.KeyPressed(kSlotRight) && FCell % 3 != 2)
    moved(FCell + 1);
  else if (g.KeyPressed(kSlotLeft) && FCell % 3 != 0)
    moved(FCell - 1);
  else if (g.KeyPressed(kSlotAttack) || g.KeyPressed(kSlotQ)) {
    if (HasBit(g.FBossSet, FCell)) {
      FCounter = kSkipCounter;
      FSkipIntro = 1;
      g.FBGM->Stop();
    } else if (FCell == kFortressCell) {
      if (FAllDefeated == 0) return false;  // the locked fortress takes no confirm at all
      FCounter = kSkipCounter;
      FSkipIntro = 1;
      g.FBGM->Stop();
    }
    if (FCell == kDuskelCell) g.FAltMusic = (!HasBit(g.FBossSet, kDuskelCell) && g.KeyDown(kSlotJump)) ? 1 : 0;
    SetStageKey();
    FSelecting = 0;
    FIntro = 1;
    g.FSE->Play("start", kSeOnce, kSeScreenChannel, kSeForce);
  }
  SetX(SelCursorX(FCell));
  SetY(SelCursorY(FCell));
  return true;
}

void TSelCursor::StartSprite() {
  TGame& g = *FGame;
  FBand = g.FBitmaps->Find("sel_start1");
  FBandX = 256;
  FBandY = (224 - FBand->Height) / 2;
  g.FBGM->Stop();
  g.FBGM->Play(g.FAltMusic != 0 ? "start_a" : "start", kBgmOnce, kBgmNoAlt);
  ClearAnim();
  FDir = 1;
  if (FCell < 0 || FCell >= 9 || !kBossRows[FCell].Bitmap) return;
  const TBossRow& row = kBossRows[FCell];
  FBitmap = g.FBitmaps->Find(row.Bitmap);
  SetAnim(row.Frames, row.Durations, 0, row.Bitmap);
  FWidth = row.Width;
  FHeight = row.Height;
  FSubtitle1 = row.Subtitle1;
  FSubtitle2 = row.Subtitle2;
  // The Velox sprite comes in facing right and turns just before its first frame ends.
  if (FCell == kVeloxCell) FDir = 0;
  SetX(-FWidth);
  SetY(FBandY + 56 - FHeight + row.YOffset);
}

void TSelCursor::Intro() {
  TGame& g = *FGame;
  switch (FCounter) {
    case kBandTick:
      StartSprite();
      break;
    case kStarsTick:
      FStars = std::make_unique<TStar>(FGame);
      break;
    case kFadeTick:
      g.FadeOut();
      break;
    case kRequestTick:
      g.FNextScene = (FCell == kFortressCell && g.FFortressStage < 4) ? kSceneSaucerFlight : kSceneStage;
      g.SkipTicks(120);
      break;
    default:
      break;
  }
}

void TSelCursor::Action() {
  TGame& g = *FGame;
  // 1. The thunder event; nothing else happens in its ticks.
  if (FSelecting != 0 && FFortressEvent != 0) {
    ++FCounter;
    if (FCounter == kThunderFlashTick) {
      g.Flash(30);
      g.FSE->Play("thunder", kSeOnce, kSeAnyChannel, kSeForce);
    } else if (FCounter == kThunderEndTick) {
      FCounter = 0;
      FBitmap = g.FBitmaps->Find("sel_cursor");
      FFortressEvent = 0;
      FAllDefeated = 1;
    }
    return;
  }
  // 2. Input.
  if (FSelecting != 0) {
    if (!Input()) return;  // the locked fortress's confirm ends the tick
  }
  // 3. The intro's events by the counter.
  if (FIntro != 0) Intro();
  // 4. The Velox sprite turns five ticks before its first frame ends.
  if (FCell == kVeloxCell && FAnimIndex == 0 && FAnimTick == 145) FDir = 1;
  // 5. The band slides in, then the sprite walks in.
  if (FIntro != 0) {
    if (FCounter >= kBandTick) {
      if (FBandX > 0)
        FBandX -= 8;
      else if (FX < 160)
        SetX(FX + 4);
    }
    ++FCounter;
  }
  // 6.
  if (FStars) FStars->Action();
}

void TSelCursor::Draw(uint8_t visible) {
  if (FSkipIntro != 0) return;
  TGame& g = *FGame;
  // 1. The portraits go dark behind the band.
  if (FBand)
    for (int c = 0; c < 9; ++c) g.FillRect(SelPortraitX(c), SelPortraitY(c), 32, 32, kColourBlack);
  // 2. Black above and below the band, and the streaks.
  if (FStars) {
    const int bandHeight = FBand ? FBand->Height : 0;
    g.FillRect(0, 0, 256, FBandY, kColourBlack);
    g.FillRect(0, FBandY + bandHeight, 256, 224 - (FBandY + bandHeight), kColourBlack);
    FStars->Draw(kVisible);
  }
  // 3.
  if (FBand) g.DrawBitmap(FBand, FBandX, FBandY, 0, 0, FBand->Width, FBand->Height, kNoMirror, kDrawOpaque, kUpright);
  // 4. Name strip and subtitle.
  if (FCounter >= kNameTick) {
    g.DrawBossText(FCell, 32, 90);
    if (FCounter >= kSubtitleTick) {
      g.DrawText(FSubtitle1, 32, 116);
      g.DrawText(FSubtitle2, 32, 126);
    }
  }
  // 5. The cursor or boss sprite; the camera stands at the origin on this screen.
  if (!FBitmap) return;
  if (visible != 0 && FAnimIndex >= 0 && FAnimIndex < kAnimEntries) {
    int srcX = 0, srcY = 0;
    if (CellSource(FAnimFrames[static_cast<size_t>(FAnimIndex)], srcX, srcY))
      g.DrawBitmap(FBitmap, FX, FY, srcX, srcY, FWidth, FHeight, FDir, kDrawTransparent, kUpright);
  }
  StepAnim();
}

// ---------------------------------------------------------------------------------------
// The scene

TSelCursor* StageSelectCursor() { return Scene.Cursor.get(); }
int StageSelectPasses() { return Scene.Passes; }

void EnterStageSelect(TGame& game) {
  Scene.Game = &game;
  game.StopPaletteChange();
  Scene.Passes = 0;
  Scene.Select = game.FBitmaps->Find("select");
  Scene.Item = game.FBitmaps->Find("item");
  Scene.Face = game.FBitmaps->Find("morbek_face");
  Scene.Cursor = std::make_unique<TSelCursor>(&game);
}

void RunStageSelect(TGame& g) {
  if (!Scene.Game || !Scene.Cursor) return;
  TSelCursor& cursor = *Scene.Cursor;
  // 1.
  if (Scene.Passes == 0) {
    g.FadeIn();
    g.FBGM->Play("select", kBgmLoop, kBgmNoAlt);
  }
  // 2.
  cursor.Action();
  // 3.
  g.DrawBitmap(Scene.Select, 0, 0, 0, 0, 256, 224, kNoMirror, kDrawOpaque, kUpright);
  // 4. The fortress face once opened; defeated bosses go dark and show their letter plate.
  for (int i = 0; i < 9; ++i) {
    if (i == kFortressCell) {
      if (cursor.FAllDefeated != 0)
        g.DrawBitmap(Scene.Face, 112, 96, 0, 0, 32, 32, kNoMirror, kDrawTransparent, kUpright);
      continue;
    }
    if (!HasBit(g.FBossSet, i)) continue;
    g.FillRect(SelPortraitX(i), SelPortraitY(i), 32, 32, kColourBlack);
    for (const TPlateIcon& p : kPlates)
      if (p.Cell == i && HasBit(g.FItemSet, p.ItemBit))
        g.DrawBitmap(Scene.Item, SelPortraitX(i) + 8, SelPortraitY(i) + 8, p.SrcX, 0, 16, 16, kNoMirror,
                     kDrawTransparent, kUpright);
  }
  // 5.
  cursor.Draw(kVisible);
  // 6.
  ++Scene.Passes;
}

void LeaveStageSelect(TGame& game) {
  (void)game;
  Scene.Cursor.reset();
  Scene.Game = nullptr;
}

}  // namespace vqx
