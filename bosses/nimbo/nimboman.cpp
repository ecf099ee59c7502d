// The nimbo stage's boss and his attacks.
#include "bosses/nimbo/nimboman.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "enemies/nimbo/nimbo_common.h"
#include "enemies/nimbo/nubelo.h"
#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/fatal.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/music.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

namespace {

// The intro's counter: the hero walked in, the tune, the descent, the thunder and the column,
// the pose, the fill.
constexpr int kWalkIn = 40;
constexpr int kTune = 60;
constexpr int kDescend = 91;
// The counter is set to this when he reaches his floating height, and to kPosed when the first
// charge ends, so the intro follows his movement and animation as well as the clock.
constexpr int kFlourish = 180;
constexpr int kIntroThunder = 200;
constexpr int kIntroColumn = 220;
constexpr int kPosed = 300;
constexpr int kFillFrom = 400;
// Heights below the room's top T.
constexpr int kStand = 144;     // his floating height
constexpr int kFastDown = 126;  // the intro's descent at 4 px a tick above this
constexpr int kSlowDown = 112;  // a descent at 2 px a tick above this
constexpr int kTopSlow = 80;    // the rise at 2 px a tick below this, then 1
constexpr int kTopHeight = 48;  // the rise ends above this
constexpr int kDriftHeight = 132;
constexpr double kWind = 1.5;
// A charge lasts until entry 8 comes round after more than five loops.
constexpr int kChargeLoops = 5;

// The trigger of a charge: ChargeCheck starts one while a TLightning is among the effects.
bool AnyLightning(TTwinList& effects) {
  for (TLightning* l : effects.OfType<TLightning>())
    if (l) return true;
  return false;
}

// The strict overlap of the hero's touch box with a box placed at (x, y).
bool HeroMeetsBoxAt(const TVoltaro& hero, int x, int y, const TRect& box) {
  // An unset box meets nothing, and edges that merely touch do not count: a box ending at 40
  // misses a hero whose box begins at 40.
  const TRect& hb = hero.FTouchBox;
  return RectIsSet(hb) && RectIsSet(box) && hero.FX + hb.Left < x + box.Right && x + box.Left < hero.FX + hb.Right &&
         hero.FY + hb.Top < y + box.Bottom && y + box.Top < hero.FY + hb.Bottom;
}

// "first,...,first+5,-1" with 2 ticks a frame: a bolt's looping animation.
void BoltAnimation(TRealObj& o, int first) {
  std::string frames;
  // With first 6 the frames are 6,7,8,9,10,11,-1; the seventh duration belongs to the -1.
  for (int i = 0; i < 6; ++i) frames += std::to_string(first + i) + ",";
  o.SetAnim(frames + "-1", "2,2,2,2,2,2,0");
}

}  // namespace

// A quick and a slow spark run each way from one point. Both the bolt's impact on a floor and the
// Sparks state use this.
void AddFourSparks(TGame& game, int x, int y, TVoltaro* hero) {
  game.AddEnemyAttack(new TNimboThunder2(&game, x, y, 0, hero, 6.0));
  game.AddEnemyAttack(new TNimboThunder2(&game, x, y, 0, hero, 2.5));
  game.AddEnemyAttack(new TNimboThunder2(&game, x, y, 1, hero, 6.0));
  game.AddEnemyAttack(new TNimboThunder2(&game, x, y, 1, hero, 2.5));
}

// ---------------------------------------------------------------------------------------
// TNimboMan

TNimboMan::TNimboMan(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TBoss(game, x, y, dir, hero, "nimboman", bnNimbo) {
  // The column's point falls 8 px a tick through x 24 of him: his touch box must hold it.
  const TRect& t = FSavedBoxes.Touch;
  // The edges count as inside, hence the + 1: rows 10 to 17 make 8, and a point falling 8 px a
  // tick lands on one of them.
  if (!RectIsSet(t) || t.Left > kColumnProbeX || t.Right < kColumnProbeX || t.Bottom - t.Top + 1 < 8)
    FatalExit(
        LineMessage(FData->File, FData->Line > 0 ? FData->Line + 5 : 0,
                    "エネミーデータキー：nimbomanの当たり判定が雷の柱を受けられません（X 24を高さ8以上含むこと）"));
  struct Entry {
    int Kind, Damage;
  };
  static constexpr Entry kDamage[] = {{wkCracker, 10},    {wkCrackerMini, 10}, {wkStrike, 20}, {wkStrikeMini, 20},
                                      {wkFlameWheel, 10}, {wkClaw, 10},        {wkNoise1, 10}, {wkNoise2, 20},
                                      {wkBubbleWrap, 40}, {wkBubbleBomb, 40},  {wkCoil1, 10},  {wkCoil2, 10},
                                      {wkFist, 30}};
  // Kinds missing from the list keep what the base constructor left in the table.
  for (const Entry& e : kDamage) FDamageTable[static_cast<size_t>(e.Kind)] = e.Damage;
  ClearAnim();
  SetAnim(kNimboManFrames, kNimboManDurations, 0, "nimboman");
  TCamera& cam = *game->FCamera;
  FSpawnY = cam.Top;
  SetY(cam.Top - 48);
  // Cuts half a screen off a room that ends on a multiple of 256: 2560 becomes 2432. That is no
  // multiple any more, so doing this again changes nothing.
  if (cam.Right % 256 == 0) cam.SetRight(cam.Right - 128);
  FState = nsIntro;
}

// The tick restarts so that the new entry gets its full time. FAnimLoops is left alone, and code
// that counts loops has to clear it.
void TNimboMan::SetEntry(int entry) {
  FAnimIndex = entry;
  FAnimTick = 0;
}

void TNimboMan::FaceHero() {
  if (TVoltaro* hero = FHero) FDir = hero->FX > FX ? 0 : 1;
}

void TNimboMan::CallThunder() {
  PlayOnce(*FGame, "thunder");
  FGame->Flash(16);
}

void TNimboMan::CallColumn() {
  TGame& g = *FGame;
  // The column starts 32 px above the 224 px screen row he is in: at FY 500 that is 448 - 32 =
  // 416.
  g.AddEnemyAttack(new TNubeloThunder(&g, FX + 8, FY / 224 * 224 - 32, FHero, this));
}

void TNimboMan::ChargeCheck(bool fighting) {
  // In the fight a charge can start just from the floating entries, so one that is running or
  // being released is not restarted while the lightning lasts. The intro accepts whatever entry
  // comes before nmCharge.
  const bool waiting = fighting ? FAnimIndex >= nmFloat && FAnimIndex <= nmFloatLast : FAnimIndex < nmCharge;
  if (!waiting || !AnyLightning(*FGame->FEffects)) return;
  SetEntry(nmCharge);
  // ChargeEnds counts from here; old loops would end the charge too early.
  FAnimLoops = 0;
  PlayOnce(*FGame, "thunder");
  if (fighting) FGuardBox = FTouchBox;  // shots are turned away while he charges
}

// Its callers leave nmCharge as soon as this is true, so a charge is released once.
bool TNimboMan::ChargeEnds() const { return FAnimIndex == nmCharge && FAnimLoops > kChargeLoops; }

// True comes on a tick without movement, once he is at or below kStand. Callers hold their counter
// until then.
bool TNimboMan::Descend() {
  if (FY < Top() + kSlowDown) {
    AddY(2);
    return false;
  }
  if (FY < Top() + kStand) {
    AddY(1);
    return false;
  }
  return true;
}

// A state returns false on ticks when the wind must not push the hero, such as his descents; the
// wind then rests for that tick.
void TNimboMan::Action() {
  bool full = true;
  switch (FState) {
    case nsIntro:
      full = Intro();
      break;
    case nsBolt:
      full = Bolt();
      break;
    case nsGale:
      full = Gale();
      break;
    case nsSparks:
      full = Sparks();
      break;
    case nsDrift:
      full = Drift();
      break;
    default:
      break;
  }
  if (full) WindStep();
}

bool TNimboMan::Intro() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  // The tests below use the counter as it was at the start of the tick. Branches that set FCounter
  // return early, or the increment at the end would spoil their value.
  const int c = FCounter;
  if (c < kWalkIn) {
    // 1. The hero loses control and, except in the rematch room, walks into the room.
    if (hero) {
      const bool walkIn = g.StageId() != TStageId::Morbek4;
      if (c == 0) {
        if (walkIn)
          hero->FControl = 0;  // he walks on into the room
        else
          TakeHeroControl();
      }
      if (walkIn) {
        if (hero->FState == hsStand || hero->FState == hsSlide)
          hero->SetState(hsWalk, 0);
        else if (hero->FState == hsWalk)
          hero->StepWalk();
      }
    }
  } else if (c < kFlourish) {
    // 2. The tune; from 91 on he comes down.
    if (c == kWalkIn && hero) hero->SetState(hsStand, 0);
    if (c == kTune) {
      g.FBGM->Play("boss1", kBgmLoop, kBgmNoAlt);
      g.FSE->Mute(kSeWeaponChannel);
    }
    if (c >= kDescend) {
      // From 48 px above the top this takes 44 ticks at 4 px and 8 at 2 px. He is then down well
      // before the counter itself reaches kFlourish.
      if (FY < Top() + kFastDown) {
        AddY(4);
      } else if (FY < Top() + kStand) {
        AddY(2);
      } else {
        FCounter = kFlourish;
        SetEntry(nmFlourish);
        return true;
      }
    }
  } else if (c < kPosed) {
    // 3. The first charge; its end shows the gauge.
    if (c == kIntroThunder) CallThunder();
    if (c == kIntroColumn) CallColumn();
    ChargeCheck(false);
    if (ChargeEnds()) {
      SetEntry(nmPose);
      // Jumps past the rest of the range, so the charge is not checked again and the gauge shows
      // from here on.
      FCounter = kPosed;
      FBarShown = 1;
      return true;
    }
  } else if (FAnimIndex == nmFill && c > kFillFrom) {
    // 4. The fill: 10 every third tick to 280.
    g.FSE->Play("hprecover", kSeLoop, kSeScreenChannel, kSeNoForce);
    // The filling waits for both the nmFill entry and the counter; the first 10 come at 403. The
    // damage box is set when the gauge is full, together with the hero's control and the weapon
    // sounds.
    if ((c - kFillFrom) % 3 == 0 && FillGauge(10)) {
      FDamageBox = FSavedBoxes.Damage;
      FState = nsBolt;
      SetEntry(nmFloat);
      FCounter = 0;
      g.FSE->Stop(kSeScreenChannel);
      if (hero) hero->FControl = 1;
      g.FSE->Unmute(kSeWeaponChannel);
      return true;
    }
  }
  ++FCounter;
  return true;
}

bool TNimboMan::Bolt() {
  TGame& g = *FGame;
  FaceHero();
  const int c = FCounter;
  if (c < 30) {
    ++FCounter;
    return true;
  }
  // The counter stays at 30 during the rise, so the thunder at 31 is timed from his arrival. From
  // kStand he needs 32 ticks at 2 px and 33 at 1 px.
  if (c == 30) {
    // Up to the room's top.
    if (FY > Top() + kTopSlow)
      AddY(-2);
    else if (FY >= Top() + kTopHeight)
      AddY(-1);
    else
      ++FCounter;
    return true;
  }
  if (c > 119) return true;
  if (c == 31) CallThunder();
  if (c == 51) CallColumn();
  ChargeCheck(true);
  if (ChargeEnds()) {
    SetEntry(nmBolted);
    // Released from below him, aimed by the bolt's constructor at where the hero is now. The guard
    // box goes with the charge, so the turning away of shots ends here.
    g.AddEnemyAttack(new TNimboThunder1(&g, FX, FY + 36, 0, FHero));
    FGuardBox = TRect{};
  }
  if (FAnimIndex == nmBolted && c == 119) {
    FCounter = 0;
    SetEntry(nmFloat);
    FState = nsGale;
    return false;
  }
  ++FCounter;
  return true;
}

bool TNimboMan::Gale() {
  TGame& g = *FGame;
  FaceHero();
  // Counter 0 lasts as long as the descent from the top; the timings below start after it.
  if (FCounter == 0) {
    if (Descend()) FCounter = 1;
    return false;
  }
  const int c = FCounter;
  if (c == 10) CallThunder();
  if (c == 31) CallColumn();
  if (c > 31) ChargeCheck(true);
  if (ChargeEnds()) {
    SetEntry(nmRelease);
    FGuardBox = TRect{};
    // The gale outlives this state: it blows on through the sparks until the drift turns it off.
    // The flip picks the wind's side, with even chances.
    g.SetWeather(kWeatherGale);
    g.FWeatherFlip = Random(100) < 50 ? 0 : 1;
  }
  if (FAnimIndex == nmReleased && c > 150) {
    SetEntry(nmFloat);
    FAnimLoops = 0;
    FState = nsSparks;
    FCounter = 0;
    return true;
  }
  ++FCounter;
  return true;
}

bool TNimboMan::Sparks() {
  TGame& g = *FGame;
  FaceHero();
  const int c = FCounter;
  // Two rounds, 150 ticks apart, each with thunder, a column and a charge. Between them he must be
  // back in nmFloat, or ChargeCheck would not start the second.
  if (c == 10 || c == 160) CallThunder();
  if (c == 31 || c == 181) CallColumn();
  if (c > 31) ChargeCheck(true);
  if (ChargeEnds()) {
    SetEntry(nmRelease);
    AddFourSparks(g, FX, FY + 32, FHero);
    FGuardBox = TRect{};
  }
  if (FAnimIndex == nmReleased) {
    if (c == 150) {
      SetEntry(nmFloat);  // the second charge
    } else if (c == 300) {
      SetEntry(nmFloat);
      FState = nsDrift;
      FCounter = 0;
      return false;
    }
  }
  ++FCounter;
  return true;
}

bool TNimboMan::Drift() {
  TGame& g = *FGame;
  if (FCounter == 0) {
    // A little up, then the gale ends.
    if (FY > Top() + kDriftHeight) {
      AddY(-1);
      return false;
    }
    FaceHero();
    FCounter = 1;
    g.SetWeather(kWeatherNone);
    g.StopPaletteChange();
    return false;
  }
  if (FCounter == 300) {
    // The counter stays at 300 while he sinks the last pixels, then the cycle starts again with
    // the bolt.
    if (Descend()) {
      SetEntry(nmFloat);
      FAnimLoops = 0;
      FCounter = 0;
      FState = nsBolt;
      FSpeedX = 0;
    }
    return false;
  }
  // He looks for the hero at 60, 120, 180 and 240, so between these he may drift past him.
  if (FCounter % 60 == 0) FaceHero();
  // Eighths of a pixel: at most 1.5 px a tick, and turning from full speed one way to full speed
  // the other takes 24 ticks.
  FSpeedX = StepToward(FSpeedX, FDir == 0 ? 12 : -12, 1);
  AddX(FSpeedX / 8.0);
  // No floor 80 px below one side: he turns there.
  if (g.IsTileOpen(FX + 16, FY + 80)) {
    // Moves him so that the probed side is back over the next tile: with FX 100 the probe at 116
    // is open, X becomes 112 and the probe 128. Speed 0 makes him start afresh in the new
    // direction.
    SetX((FX + 16) / 16 * 16);
    FDir = 0;
    FSpeedX = 0;
  } else if (g.IsTileOpen(FX + 31, FY + 80)) {
    SetX((FX + 31) / 16 * 16 - 31);
    FDir = 1;
    FSpeedX = 0;
  }
  ++FCounter;
  return true;
}

void TNimboMan::WindStep() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  // A hero who is beaten or not free in his status is left alone.
  if (g.FWeather != kWeatherGale || !hero || hero->FHP <= 0 || !hero->IsStatusFree()) return;
  hero->MoveX(kFollowCamera, g.FWeatherFlip == 0 ? kWind : -kWind);
  // Comes after the push, which could otherwise leave the hero inside a wall.
  hero->CollideWalls(1);
}

void TNimboMan::Die() {
  // Cleared before the base's end runs, so that neither the wind nor the palette change outlasts
  // him.
  FGame->SetWeather(kWeatherNone);
  FGame->StopPaletteChange();
  TBoss::Die();
}

// ---------------------------------------------------------------------------------------
// The bolt

TNimboThunder1::TNimboThunder1(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("nimbo_thunder");
  FWidth = FHeight = 32;
  FPower = 2;
  FHitKind = 0;
  const TVoltaro* h = hero;
  // Without a hero the bolt compares with itself, finds no distance and goes straight down.
  const int hx = h ? h->FX : x;
  const int hw = h ? h->FWidth : FWidth;
  int first = 30;
  if (CentreDelta(FX, FWidth, hx, hw, true) < 32) {
    // The hero under him: straight down.
    FDir = 0;
    FHeading = 270;
    AddX(8);
    FTouchBox = {8, 0, 23, 31};
  } else {
    const bool right = FX < hx;
    FDir = right ? 0 : 1;
    AddX(right ? 16 : 8);
    // Measured after the shift to the side: from 100 to the right the bolt stands at 116, so a
    // hero at 150 is near and gets the steep 300, one at 200 gets 315. Angles are in degrees, with
    // 270 straight down.
    const bool near = std::abs(FX - hx) <= 64;
    FHeading = right ? (near ? 300 : 315) : (near ? 240 : 225);
    first = near ? 6 : 12;
    FTouchBox = near ? TRect{9, 0, 21, 31} : TRect{5, 3, 22, 24};
  }
  BoltAnimation(*this, first);
  // Taken after the shift, as the trail's length is measured from here.
  FStartX = FX;
  FStartY = FY;
}

// The bolt is not stopped: it flies on unseen, and the distance from this point tells how much of
// the trail has run into the impact. Sparks appear at the bolt's own place, where the floor under
// their probe is the tile just hit.
void TNimboThunder1::Impact(bool sparks) {
  TGame& g = *FGame;
  FImpact = 1;
  FImpactX = FX;
  FImpactY = FY;
  AddSinglePyoon(g, FX + Trunc(TableCos(FHeading) * 8), FY + Trunc(TableNegSin(FHeading) * 8));
  PlayOnce(g, "explosion");
  if (sparks) AddFourSparks(g, FX, FY, FHero);
}

void TNimboThunder1::Action() {
  TGame& g = *FGame;
  MoveByAngle(FHeading, 6);
  if (FImpact != 0) return;
  // The side points lie 8 px above the bottom one and the bolt moves 6 px a tick, so on a floor
  // the bottom point hits first and makes sparks. A wall meets a side point and makes none.
  if (g.IsTileBlocked(FX + 10, FY + 16) || g.IsTileBlocked(FX + 22, FY + 16))
    Impact(false);
  else if (g.IsTileBlocked(FX + 16, FY + 24))
    Impact(true);
}

int TNimboThunder1::TrailCells() const {
  // The trail grows by a cell for 32 px flown, up to two: 40 px give one, 70 px two.
  if (FImpact == 0) return std::min(2, Trunc(PointDistance({FX, FY}, {FStartX, FStartY})) / 32);
  return Trunc(PointDistance({FX, FY}, {FImpactX, FImpactY})) / 32;
}

// Before the impact the cells nearest the head show first. After it the same ones go first: 40 px
// past the impact cell 1 is gone and cell 2 remains.
bool TNimboThunder1::TrailShows(int i) const { return FImpact == 0 ? i <= TrailCells() : i > TrailCells(); }

TPoint TNimboThunder1::TrailPoint(int i) const {
  // Steps back along the path from the exact position, 32 px a cell.
  const int back = FHeading - 180;
  return {Trunc(FExactX + TableCos(back) * 32 * i), Trunc(FExactY + TableNegSin(back) * 32 * i)};
}

void TNimboThunder1::Draw(uint8_t visible) {
  int srcX = 0, srcY = 0;
  const int cell = FAnimIndex >= 0 && FAnimIndex < kAnimEntries ? FAnimFrames[static_cast<size_t>(FAnimIndex)] : 0;
  if (visible != 0 && CellSource(cell, srcX, srcY)) {
    const TCamera& cam = *FGame->FCamera;
    for (int i = 2; i >= 1; --i) {
      if (!TrailShows(i)) continue;
      const TPoint p = TrailPoint(i);
      FGame->DrawBitmap(FBitmap, p.X - cam.X, p.Y - cam.Y, srcX, srcY, FWidth, FHeight, FDir, kDrawTransparent,
                        kUpright);
    }
  }
  // The head, until the impact; the animation runs on either way.
  TEAObj::Draw(FImpact == 0 ? visible : 0);
}

bool TNimboThunder1::TouchesHero() {
  TVoltaro* hero = FHero;
  if (!hero || hero->FHP <= 0) return false;
  // The head counts until the impact, but the visible trail cells hurt as well, each with the
  // head's own box.
  if (FImpact == 0 && TEAObj::TouchesHero()) return true;
  for (int i = 1; i <= 2; ++i) {
    if (!TrailShows(i)) continue;
    const TPoint p = TrailPoint(i);
    if (HeroMeetsBoxAt(*hero, p.X, p.Y, FTouchBox)) return true;
  }
  return false;
}

bool TNimboThunder1::IsGone() {
  // 64 px past the impact both trail cells are used up, 11 ticks at 6 px. A bolt that hits nothing
  // ends below the view instead.
  if (FImpact != 0) return TrailCells() >= 2;
  return FY >= FGame->FCamera->Y + 352;
}

// ---------------------------------------------------------------------------------------
// The floor spark

TNimboThunder2::TNimboThunder2(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, double speed)
    : TEAObj(game, x, y, dir, hero), FSpeed(speed) {
  FBitmap = game->FBitmaps->Find("nimbo_thunder");
  FWidth = FHeight = 32;
  FPower = 2;
  FHitKind = 0;
  FTouchBox = {1, 7, 30, 26};
  SetAnim("18,19,20,21,22,23,24,25,26,27,28,29,-1", "2,2,2,2,2,2,2,2,2,2,2,2,0");
}

void TNimboThunder2::Action() {
  // FSpeedX is in half pixels, so speed 6.0 is reached after 12 ticks and 2.5 after 5.
  if (FSpeedX < 2 * FSpeed) ++FSpeedX;
  AddX((FDir == 0 ? FSpeedX : -FSpeedX) / 2.0);
}

bool TNimboThunder2::IsGone() {
  TGame& g = *FGame;
  // The spark lives as long as there is floor under its middle. Out of view it ends silently; in
  // view a true answer also adds the explosion and its sound, so asking is not free of effects.
  if (!g.IsTileOpen(FX + 16, FY + 24)) return false;
  const int viewX = g.FCamera->X;
  if (FX + 32 >= viewX && viewX + 256 >= FX) {
    AddSinglePyoon(g, FX, FY);
    PlayOnce(g, "explosion", kSeEffectChannel);
  }
  return true;
}

}  // namespace vqx
