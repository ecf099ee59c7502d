// The lion-truck chase and its road.
#include "enemies/velox/velox_lion.h"

#include <cmath>
#include <span>

#include "enemies/velox/velox_tools.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/hero.h"

namespace vqx {


namespace {

// The jaw over the first 150 counts: the entry shown for each stretch of counts (it opens
// twice and stays open).
int JawEntry(int m) {
  struct Span {
    int Below, Entry;
  };
  static constexpr Span kSpans[] = {{80, 0},  {90, 1},  {100, 2}, {110, 1}, {120, 0}, {125, 1},
                                    {130, 2}, {135, 1}, {140, 0}, {145, 1}, {150, 2}};
  for (const Span& s : kSpans)
    if (m < s.Below) return s.Entry;
  return -1;
}

// The launches of the seven patterns: the count and one or two lanes.
struct TLaunch {
  int Count, Lane1, Lane2;
};
constexpr int kNoLane = -1;
constexpr TLaunch kPattern1[] = {{160, 80, 144}, {200, 128, 144}};
constexpr TLaunch kPattern2[] = {{180, 144, kNoLane}, {190, 128, kNoLane}};
constexpr TLaunch kPattern3[] = {{160, 144, kNoLane}, {180, 80, kNoLane}, {190, 96, kNoLane}, {200, 112, kNoLane}};
constexpr TLaunch kPattern4[] = {{180, 80, 144}};
constexpr TLaunch kPattern5[] = {{160, 144, kNoLane}, {180, 96, kNoLane}, {200, 144, kNoLane}};
constexpr TLaunch kPattern6[] = {{160, 80, kNoLane}, {170, 96, kNoLane}, {180, 112, kNoLane}};
constexpr TLaunch kPattern7[] = {{180, 144, kNoLane}, {185, 128, kNoLane}, {190, 112, kNoLane}};
constexpr std::span<const TLaunch> kPatterns[] = {kPattern1, kPattern2, kPattern3, kPattern4,
                                                  kPattern5, kPattern6, kPattern7};

}  // namespace

// ---------------------------------------------------------------------------------------
// The truck

TSisiTruck::TSisiTruck(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEnemy(game, x, y, dir, hero, "sisitruck") {
  FActive = 1;
  FSpawnState = 0;
  ClearAnim();
  SetAnim("0,1,2,3,4,5,6", "0,0,0,0,0,0,0");
  FAlive = 1;
  FPattern = 0;
  FJawTimer = 0;
  // The wall: the two columns after its own from the top of the view down to Y + 64. The
  // rows are kept, as the view may stand elsewhere when it dies (a restart centres it only
  // after the section's objects are made).
  FWallTop = game->FCamera->Y / 16;
  FWallBottom = (FY + 64) / 16 - 1;
  SetWall(15);
}

void TSisiTruck::SetWall(uint8_t attr) {
  TGame& g = *FGame;
  for (int row = FWallTop; row <= FWallBottom; ++row) {
    g.SetTileAttr(FX / 16 + 1, row, attr);
    g.SetTileAttr(FX / 16 + 2, row, attr);
  }
}

int TSisiTruck::ShutterStage(int timer) {
  static constexpr int kStages[] = {3, 4, 5, 4, 3, 4, 5, 4, 3};
  const int i = timer / 5;
  return i >= 0 && i < 9 ? kStages[i] : 3;
}

void TSisiTruck::Launch(int lane) {
  TGame& g = *FGame;
  g.AddEnemyAttack(new TMiniSisi(&g, FX + kLaunchX, FY + kLaunchY, FHero, lane));
}

void TSisiTruck::Action() {
  if (FAlive == 0) return;
  ++FCounter;
  const int m = FCounter;
  // 1. The jaw.
  if (const int e = JawEntry(m); e >= 0) FAnimIndex = e;
  // 2. A pattern chosen.
  if (m >= kPatternFrom && FPattern == 0) FPattern = Random(7) + 1;
  // 3. Its launches; at its end the next cycle starts the earlier the more damage it took.
  // (A count past the end, left by a record HP above 1045, ends it too.)
  if (m >= kPatternFrom && FPattern != 0) {
    for (const TLaunch& l : kPatterns[FPattern - 1]) {
      if (l.Count != m) continue;
      Launch(l.Lane1);
      if (l.Lane2 != kNoLane) Launch(l.Lane2);
    }
    if (m >= kPatternEnd) {
      const int recordHP = FData ? FData->HP : 0;
      FCounter = (recordHP - FHP) / 10 * 2;
      FAnimIndex = eShut;
      FPattern = 0;
    }
  }
  // 4. The shutter.
  if (FJawTimer > 0) {
    const int v = --FJawTimer;
    if (v == 0) {
      FGuardBox = TRect{};
    } else {
      const int s = ShutterStage(v);
      FGuardBox = FDamageBox;
      if (s == 3) FGuardBox.Bottom = FDamageBox.Top + 5;
      if (s == 4) FGuardBox.Bottom = FDamageBox.Top + 10;
    }
  }
}

void TSisiTruck::ShotArrived(TVAObj*) {
  if (FJawTimer == 0) FJawTimer = kShutterTicks;
}

void TSisiTruck::Draw(uint8_t visible) {
  FFlashTimer = 0;  // it never blinks
  TEnemy::Draw(visible);
  if (FJawTimer <= 0 || visible == 0 || !FBitmap) return;
  const TCamera& cam = *FGame->FCamera;
  const int s = ShutterStage(FJawTimer);
  FGame->DrawBitmap(FBitmap, FX - cam.X, FY - cam.Y, (s - 3) * FWidth, FHeight, FWidth, FHeight, FDir, kDrawTransparent,
                    kUpright);
}

void TSisiTruck::Die() {
  TGame& g = *FGame;
  // 1.
  g.AddEffect(new TD6S2(&g, FX + 32, FY + 32, 0));
  g.AddEffect(new TSisiBroken(&g, FX + 32, FY + 32));
  g.FSE->Play("d6s2", kSeOnce, kSeAnyChannel, kSeForce);
  // 2. The wreck stays, touching but never hit again.
  RestartAnim(*this, eWreck);
  FAlive = 0;
  FDamageBox = TRect{};
  FGuardBox = TRect{};
  FJawTimer = 0;
  // 3. The road stands still, and so do the chip animations.
  if (auto* road = dynamic_cast<TSisiScroll*>(g.FBackObject.get())) road->StopSound();
  g.FChipAnimOn = 0;
  // 4. The wall opens.
  SetWall(0);
  // 5-6.
  for (TMiniSisi* car : g.FEnemyAttacks->OfType<TMiniSisi>()) car->Die();
  for (TSisiWheel* wheel : g.FEnemies->OfType<TSisiWheel>()) wheel->Stop();
}

// ---------------------------------------------------------------------------------------
// The small car

TMiniSisi::TMiniSisi(TGame* game, int x, int y, TVoltaro* hero, int lane) : TEAObj(game, x, y, 0, hero) {
  FHP = 40;
  FPower = 2;
  FBitmap = game->FBitmaps->Find("minisisi");
  FWidth = 48;
  FHeight = 16;
  SetAnim("0,1,2,-1", "3,3,3,0");
  FTouchBox = FDamageBox = TRect{5, 0, 41, 13};
  FLaneY = lane + game->FCamera->Top;
  game->FSE->Play("jet", kSeOnce, kSeEffectChannel, kSeForce);
}

void TMiniSisi::Action() {
  const TCamera& cam = *FGame->FCamera;
  if (FDir == 0) {
    AddX(3.0);
    if (FX >= cam.Left + 48 + 256) {
      SetY(FLaneY);
      FDir = 1;
    }
  } else {
    AddX(-3.0);
  }
}

bool TMiniSisi::IsGone() { return FGame->FCamera->Left >= FX + 48; }

void TMiniSisi::Die() {
  FGame->AddEffect(new TSinglePyoon(FGame, FX + 8, FY - 8, 0));
  TEAObj::Die();
}

// ---------------------------------------------------------------------------------------
// The debris

TSisiBroken::TSisiBroken(TGame* game, double x, double y) : TEFObj(game, x, y, 0) {
  FBitmap = game->FBitmaps->Find("sisibroken");
  FWidth = FHeight = 16;
  for (TPiece& p : FPieces) {
    const int dx = Random(8), dy = Random(8), sx = Random(8), sy = Random(6), cell = Random(5);
    p.X = x + dx - 4;
    p.Y = y + dy - 4;
    p.SpeedX = sx - 4;
    p.SpeedY = -sy - 14;
    p.Cell = cell;
  }
}

void TSisiBroken::Action() {
  TGame& g = *FGame;
  for (TPiece& p : FPieces) {
    p.X += p.SpeedX / 4.0;
    p.Y += p.SpeedY / 4.0;
    if (p.SpeedY < 28) ++p.SpeedY;
    if (p.Bounced == 0 &&
        g.IsTileBlocked(static_cast<int>(std::trunc(p.X + 8)), static_cast<int>(std::trunc(p.Y + 8)))) {
      p.Bounced = 1;
      p.SpeedY = -16;
    }
  }
  ++FCounter;
}

bool TSisiBroken::IsGone() {
  const int bottom = FGame->FCamera->Bottom;
  for (const TPiece& p : FPieces)
    if (!(p.Y > bottom)) return false;
  return true;
}

void TSisiBroken::Draw(uint8_t visible) {
  if (visible == 0 || FCounter % 4 < 2) return;
  const TCamera& cam = *FGame->FCamera;
  for (const TPiece& p : FPieces) {
    const int x = static_cast<int>(std::trunc(p.X)), y = static_cast<int>(std::trunc(p.Y));
    FGame->DrawBitmap(FBitmap, x - cam.X, y - cam.Y, p.Cell % 3 * 16, p.Cell / 3 * 16, 16, 16, kNoMirror,
                      kDrawTransparent, kUpright);
  }
}

// ---------------------------------------------------------------------------------------
// The wheels

TSisiWheel::TSisiWheel(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero) {
  FActive = 1;
  FSpawnState = 0;
  FBitmap = game->FBitmaps->Find("sisi_wheel1");
  FWidth = 64;
  FHeight = 48;
  ClearBoxes();
  ClearAnim();
  SetAnim("0,1,-1", "10,10,0");
}

// ---------------------------------------------------------------------------------------
// The road

TSisiScroll::TSisiScroll(TGame* game, TVoltaro* hero) : TEnemy(game, 0, 0, 0, hero) {
  FActive = 1;
  FSpawnState = 0;
  FBitmap = game->FBitmaps->Find("stg_velox");
  ClearBoxes();
  for (auto& column : FLayerA) column.fill(6);
  // Row 0 and 1: two buildings of four tiles, a sign of two; row 2 the sign again; row 3 the
  // skyline's foot.
  for (int i = 0; i < 4; ++i) {
    FLayerA[static_cast<size_t>(1 + i)][0] = static_cast<uint16_t>(i);
    FLayerA[static_cast<size_t>(1 + i)][1] = static_cast<uint16_t>(16 + i);
    FLayerA[static_cast<size_t>(10 + i)][1] = static_cast<uint16_t>(i);
    FLayerA[static_cast<size_t>(10 + i)][2] = static_cast<uint16_t>(16 + i);
  }
  FLayerA[9][0] = 20;
  FLayerA[10][0] = 21;
  FLayerA[0][2] = 20;
  FLayerA[1][2] = 21;
  for (size_t i = 0; i < 16; ++i) FLayerA[i][3] = static_cast<uint16_t>(188 + i % 4);
  for (size_t i = 0; i < 4; ++i) {
    FLayerB[i][0] = static_cast<uint16_t>(204 + i);
    FLayerB[i][1] = static_cast<uint16_t>(220 + i);
  }
  FLayerC = {212, 213};
}

void TSisiScroll::Action() {
  if (FCounter != 0 || FGame->FSceneNo < 14) return;
  if (--FOffsetA <= -256) FOffsetA += 256;
  FOffsetB -= 2;
  if (FOffsetB <= -64) FOffsetB += 64;
}

void TSisiScroll::DrawTile(uint16_t tile, int x, int y) const {
  FGame->DrawBitmap(FBitmap, x, y, tile % 16 * 16, tile / 16 * 16, 16, 16, kNoMirror, kDrawTransparent, kUpright);
}

void TSisiScroll::Draw(uint8_t) {
  TGame& g = *FGame;
  if (g.FSceneNo < 14) return;
  // 1. The road's sound, once. A restart stops every channel and keeps the road when its
  // checkpoint lies in these sections: a channel found stopped while the road runs starts
  // the sound again.
  if (FSoundStarted != 0 && FCounter == 0 && g.FSE->FChannelKeys[kRoadChannel].empty()) FSoundStarted = 0;
  if (FSoundStarted == 0) {
    g.FSE->Play("car", kSeLoop, kRoadChannel, kSeForce);
    FSoundStarted = 1;
  }
  const int cx = g.FCamera->X;
  // 2. The buildings.
  for (int o = FOffsetA - cx % 256; o < 256; o += 256)
    for (int i = 0; i < 16; ++i)
      for (int j = 0; j < 4; ++j) DrawTile(FLayerA[static_cast<size_t>(i)][static_cast<size_t>(j)], o + 16 * i, 16 * j);
  // 3. The road.
  for (int o = FOffsetB - cx % 64; o < 256; o += 64) {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 2; ++j)
        DrawTile(FLayerB[static_cast<size_t>(i)][static_cast<size_t>(j)], o + 16 * i, 64 + 16 * j);
    for (int k = 0; k < 4; ++k) DrawTile(FLayerC[static_cast<size_t>(k % 2)], o + 16 * k, 208);
  }
}

void TSisiScroll::StopSound() {
  TGame& g = *FGame;
  ++FCounter;
  if (g.FSE->FChannelKeys[kRoadChannel] == "car") g.FSE->Stop(kRoadChannel);
}

}  // namespace vqx
