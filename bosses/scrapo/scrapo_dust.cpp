// The scrap of the scrap-yard boss.
#include "bosses/scrapo/scrapo_dust.h"

#include <cmath>
#include <numbers>
#include <string>

#include "bosses/scrapo/scrapoman.h"
#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/enemy.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

namespace {

// Moves, collides and draws the scrap that TScrapoMan puts on the stage during his phases. He
// steers two of these actors from outside: he kicks the block by writing its FSpeedX, and he sends
// the ring off through Throw. Block and ring each keep a reference to him and clear his reference
// to them when they die. FCounter changes meaning with the stage an actor is in, so each change of
// stage resets it or relies on the value left. The hero's FControl is shared with the boss: 0
// while he is sunk or held, 1 once he is freed.
constexpr double kDegree = 2 * std::numbers::pi / 360;
// The ring's turn a tick: orbiting and holding 10 degrees, thrown (drawn) 20.
constexpr double kRingTurn = 0.1745329, kThrownTurn = 2 * kRingTurn;
constexpr TRect kPieceBox{0, 0, 15, 15};

void Explosion(TGame& g, int channel) { g.FSE->Play("explosion", kSeOnce, channel, kSeForce); }

// A 16 x 16 piece of "scrapo_dust2" (frame n in column n) at stage position (x, y).
void DrawPiece(const TRealObj& o, int frame, int x, int y) {
  const TCamera& cam = *o.FGame->FCamera;
  o.FGame->DrawBitmap(o.FBitmap, x - cam.X, y - cam.Y, frame * kScrapPiece, 0, kScrapPiece, kScrapPiece, kNoMirror,
                      kDrawTransparent, kUpright);
}

double RandomAngle() { return Random(360) * kDegree; }

}  // namespace

// ---- The intro's debris ----

TScrapoDust1::TScrapoDust1(TGame* game, int x, int y, uint8_t dir) : TEFObj(game, x, y, dir) {
  FBitmap = game->FBitmaps->Find("scrapo_dust2");
  FWidth = FHeight = kScrapPiece;
  const int sx = Random(11), sy = Random(8), frame = Random(2) + 1;
  FSpeedX = sx - 5;
  FSpeedY = sy - 22;
  SetAnim(std::to_string(frame), "0");
  // A starting point too low is raised to 48 px above the camera's Bottom; higher ones stay as
  // given.
  const int lowest = game->FCamera->Bottom - 48;
  if (FY > lowest) SetY(lowest);
}

void TScrapoDust1::Action() {
  TGame& g = *FGame;
  ++FCounter;
  AddX(FSpeedX / 4.0);
  FallStep(*this);
  // Tiles are ignored until the counter reaches 11, so a piece born inside the floor can fly out
  // of it before the landing test starts.
  if (FCounter < 11) return;
  if (g.IsTileBlocked(FX + 8, FY + 24) || g.IsTileBlocked(FX + 15, FY + 24) || g.IsTileBlocked(FX, FY + 24)) {
    Explosion(g, kSeScreenChannel - Random(2));
    g.AddEffect(new TSinglePyoon(&g, FX - 8, FY - 8, 0));
    g.FEffects->Remove(this);
  }
}

// ---- The ceiling scrap ----

TScrapoDust2::TScrapoDust2(TGame* game, int x, int y, TVoltaro* hero, int delay)
    : TEAObj(game, x, y, 0, hero), FDelay(delay) {
  FBitmap = game->FBitmaps->Find("scrapo_dust2");
  FWidth = FHeight = kScrapPiece;
  FPower = 2;
  // The box reaches 4 px below the 16 px picture, so the hero is touched slightly before the scrap
  // is drawn on him.
  FTouchBox = TRect{0, 0, 15, 20};
  FGuardBox = TRect{0, 0, 15, 15};  // shots are turned away
  SetAnim("0", "0");
  // Over a random column of its screen, one time in ten over the hero.
  const int column = Random(12), overHero = Random(10);
  if (overHero == 0 && hero)
    SetX(hero->FX + 8);
  else
    SetX(column * 16 + x / kViewWidth * kViewWidth + 24);
  SetY(y / kViewHeight * kViewHeight - 12);
}

void TScrapoDust2::Action() {
  TGame& g = *FGame;
  if (FCounter < FDelay) {
    ++FCounter;
    return;
  }
  FallStep(*this);
  // Solid cells are ignored until the falling speed reaches 15; without that test a piece starting
  // inside a solid ceiling would break at once.
  if (FSpeedY >= 15 && g.IsTileBlocked(FX + 8, FY + 8)) {
    Explosion(g, kSeAnyChannel);
    g.AddEffect(new TScrapoBroken(&g, FX, FY, 0));
    g.FEnemyAttacks->Remove(this);
  }
}

// The boss's FreeHero is preferred because it also closes the floor cells opened by the sinking
// and lifts the hero 6 px. Setting FControl alone serves when the current boss is not a
// TScrapoMan; the cast also yields null when there is no boss.
void TScrapoDust2::HeroTouched() {
  TVoltaro* hero = FHero;
  if (!hero || hero->FControl != 0) return;
  if (auto* boss = dynamic_cast<TScrapoMan*>(FGame->FCurrentBoss.Get()))
    boss->FreeHero();
  else
    hero->FControl = 1;
}

// ---- The block ----

TScrapoDust3::TScrapoDust3(TGame* game, int x, int y, TVoltaro* hero, TScrapoMan* boss)
    : TEAObj(game, x, y, 0, hero), FBoss(boss) {
  FBitmap = game->FBitmaps->Find("scrapo_dust1");
  FWidth = FHeight = kScrapBlock;
  FHP = kHP;
  FPower = 2;
  FTouchBox = FDamageBox = TRect{17, 18, 30, 26};
  SetAnim("0,1,2,3,4,5,6,-4", "0,0,0,2,2,2,2,0");
  // Sixteen pieces fly in from the floor of the view.
  const TCamera& cam = *game->FCamera;
  for (TPiece& p : FPieces) {
    const int frame = Random(8), column = Random(12), low = Random(2), speed = Random(10);
    p.Frame = frame;
    p.X = cam.Left + column * 16 + 24;
    if (Trunc(p.X) == FX + 16) p.X += 1;
    p.Y = cam.Bottom + low * 8 - 32;
    // Aimed so that the 16 px piece ends centred across the 48 px block, 8 px below its top.
    p.Heading = std::atan2((FY + 8) - p.Y, (FX + 16) - p.X);
    p.Speed = speed / 10.0 + 1.2;
  }
}

// The pieces are moved here and not in Action, so they advance once per call, also when visible is
// 0. They come from below, so reaching the height FY + 8 is enough to count as arrived; from then
// on a piece is neither moved nor drawn.
void TScrapoDust3::Draw(uint8_t visible) {
  TEAObj::Draw(visible);
  for (TPiece& p : FPieces) {
    if (p.Arrived) continue;
    p.X += p.Speed * std::cos(p.Heading);
    p.Y += p.Speed * std::sin(p.Heading);
    if (p.Y <= FY + 8) {
      p.Arrived = 1;
      continue;
    }
    if (visible) DrawPiece(*this, p.Frame, Trunc(p.X), Trunc(p.Y));
  }
}

// Three forming steps of 30 ticks and 60 ticks of settling add up to 150, the gap between the
// boss's kBlockAt (60) and kKickAt (210). Only after that does Slide run, and it needs the
// FCounter of 0 left here.
void TScrapoDust3::Action() {
  TGame& g = *FGame;
  if (g.FTick % 6 == 0) g.FSE->Play("estrike", kSeOnce, kSeScrapChannel, kSeForce);
  if (FMoving != 1) FHP = kHP;  // it cannot be worn down while it settles
  if (FAnimIndex < eSettled) {
    // Forming: the boxes grow three times.
    if (++FCounter < 30) return;
    // The case is the entry being left. The solid box is set only with the last step, so the block
    // cannot carry or stop the hero while it is still forming.
    switch (FAnimIndex) {
      case 0: FTouchBox = TRect{16, 16, 31, 30}; break;
      case 1: FTouchBox = TRect{9, 9, 37, 36}; break;
      default:
        FTouchBox = TRect{8, 9, 39, 40};
        FSolidBox = TRect{10, 10, 36, 39};
        break;
    }
    FDamageBox = FTouchBox;
    ++FAnimIndex;
    FAnimTick = 0;
    FCounter = 0;
  } else if (FMoving == 0) {
    if (++FCounter == 60) {
      FMoving = 1;
      FCounter = 0;
    }
  } else {
    Slide();
  }
}

void TScrapoDust3::Slide() {
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  FallStep(*this);
  if (g.IsTileBlocked(FX + 24, FY + 40)) {
    // Rests the point 40 px below FY on the top of the tile row it entered: with FY = 75, 115 / 16
    // * 16 = 112, so FY becomes 72.
    SetY((FY + 40) / 16 * 16 - 40);
    FSpeedY = 0;
  }
  // Gravity and the floor test above still run for a block that is waiting for its kick or has
  // finished its slide. The boss's kick sets FSpeedX to 1 or -1; from there it grows by one a tick
  // up to 48, which is 12 px a tick.
  if (FCounter != 0 || FSpeedX == 0) return;  // the counter marks a finished slide
  AddX(FSpeedX / 4.0);
  TVoltaro* hero = FHero;
  if (FSpeedX > 0) {
    if (FSpeedX < 48) ++FSpeedX;
    if (FX + 48 >= cam.Right - 24) FPinned = 1;
    if (FPinned && hero && g.IsTileBlocked(hero->FX + 29, hero->FY)) {
      // The hero caught against a wall (so too on the left side below): back off, put him
      // clear, hurt him once (not again when its contact has just hit him).
      AddX(-8);
      hero->MoveX(kFollowCamera, -8);
      hero->CollideWalls(0);
      FSpeedX = 0;
      FCounter = 1;
      FPinned = 0;
      hero->Hurt(2, hkKnockBack, kWithKnockBack);
    } else if (g.IsTileBlocked(FX + 40, FY + 24)) {
      // Puts the probe point on the wall's left edge: FX = 105 gives 145 / 16 * 16 - 40 = 104.
      SetX((FX + 40) / 16 * 16 - 40);
      FSpeedX = 0;
      FCounter = 1;
    }
  } else {
    if (FSpeedX > -48) --FSpeedX;
    if (cam.Left + 24 >= FX) FPinned = 1;
    if (FPinned && hero && g.IsTileBlocked(hero->FX + 2, hero->FY)) {
      AddX(8);
      hero->MoveX(kFollowCamera, 8);
      hero->CollideWalls(0);
      FSpeedX = 0;
      FCounter = 1;
      FPinned = 0;
      hero->Hurt(2, hkKnockBack, kWithKnockBack);
    } else if (g.IsTileBlocked(FX + 7, FY + 24)) {
      // The extra 9 is 16 - 7 and moves the probe point just past the wall tile: FX = 100 gives 96
      // + 9 = 105, and 105 + 7 = 112 is the tile's right edge.
      SetX((FX + 7) / 16 * 16 + 9);
      FSpeedX = 0;
      FCounter = 1;
    }
  }
}

// FPinned is rewritten at each such contact, so a block at rest or sliding away clears it. While
// it is set, Slide looks for a wall behind the hero.
void TScrapoDust3::BlockHeroLeft() {
  TEAObj::BlockHeroLeft();
  FHero->CollideWalls(0);
  FPinned = FSpeedX < 0 ? uint8_t{1} : uint8_t{0};  // coming at him from his right
}

void TScrapoDust3::BlockHeroRight() {
  TEAObj::BlockHeroRight();
  FHero->CollideWalls(0);
  FPinned = FSpeedX > 0 ? uint8_t{1} : uint8_t{0};
}

void TScrapoDust3::LandHero() {
  TVoltaro& hero = *FHero;
  if (hero.FState == hsAir && hero.FSpeedY > 0) {
    hero.FSpeedY = 0;
    hero.SetState(hsStand, 0);
    hero.PlaySound("tyakuti", kSeHeroChannel);
  }
  // A rising hero is left alone, otherwise he could not jump off the block. With the block at FY =
  // 72 and its solid top at 10, he is placed at 72 + 10 - 31 = 51.
  if (hero.FSpeedY >= 0) hero.SetY(FY + FSolidBox.Top - 31);
}

// The boss's reference is cleared only if it still names this block. His own smash does not come
// through here: it removes the block and clears FBlock itself.
void TScrapoDust3::Die() {
  TGame& g = *FGame;
  if (TScrapoMan* boss = FBoss; boss && boss->FBlock == this) boss->FBlock = nullptr;
  g.AddEffect(new TSinglePyoon(&g, FX + 8, FY + 8, 0));
  g.FEnemyAttacks->Remove(this);
}

// ---- The ring ----

TScrapoDust4::TScrapoDust4(TGame* game, int x, int y, TVoltaro* hero, TScrapoMan* boss)
    : TEAObj(game, x, y, 0, hero), FBoss(boss) {
  FBitmap = game->FBitmaps->Find("scrapo_dust2");
  FWidth = FHeight = kScrapPiece;
  FHP = kHP;
  FPower = 0;
  for (TPiece& p : FPieces) {
    const int frame = Random(7) + 2;
    p.Frame = frame;
    p.X = FExactX;
    p.Y = FExactY;
    p.Angle = RandomAngle();
    p.Speed = 0;
  }
}

// The comparisons are strict, so edges that merely touch do not meet: a piece at x = 100 ends at
// 115 and misses a box starting at 115. An unset box meets nothing.
bool TScrapoDust4::PieceMeets(const TPiece& p, const TRealObj& other, const TRect& box) const {
  if (!RectIsSet(box)) return false;
  const int x = Trunc(p.X), y = Trunc(p.Y);
  return x + kPieceBox.Left < other.FX + box.Right && other.FX + box.Left < x + kPieceBox.Right &&
         y + kPieceBox.Top < other.FY + box.Bottom && other.FY + box.Top < y + kPieceBox.Bottom;
}

void TScrapoDust4::Action() {
  switch (FMode) {
    case rmOrbit: Orbit(); break;
    case rmThrown: Stream(); break;
    default: Hold(); break;
  }
}

void TScrapoDust4::Orbit() {
  if (const TScrapoMan* boss = FBoss) {
    SetX(boss->FDir == 0 ? boss->FX + 16 : boss->FX + 32);
    SetY(boss->FY + 32);
  }
  // The count stops at 60 and stays there after the throw, where Draw uses it to scale the pieces'
  // wobble. At 30 the ellipse has half its size, 8 by 12 px.
  if (FCounter < 60) ++FCounter;
  // An ellipse that grows over 60 ticks; the odd pieces turn the other way.
  for (size_t i = 0; i < FPieces.size(); ++i) {
    TPiece& p = FPieces[i];
    p.Angle += i % 2 == 1 ? -kRingTurn : kRingTurn;
    p.X = FExactX + std::cos(p.Angle) * 16 * FCounter / 60.0;
    p.Y = FExactY + std::sin(p.Angle) * 24 * FCounter / 60.0;
  }
}

// Called by the boss, who then drops his reference. All pieces restart from the centre at speed 0,
// and Stream draws them apart again.
void TScrapoDust4::Throw() {
  FMode = rmThrown;
  for (TPiece& p : FPieces) {
    p.X = FExactX;
    p.Y = FExactY;
    p.Angle = RandomAngle();
    p.Speed = 0;
  }
}

void TScrapoDust4::Stream() {
  // Its way is the boss's facing of this tick: it turns when he turns.
  if (const TScrapoMan* boss = FBoss) FDir = boss->FDir;
  const double s = FDir == 1 ? -1 : 1;
  TPiece& lead = FPieces[0];
  lead.X += lead.Speed / 4.0 * s;
  if (lead.Speed < 40) ++lead.Speed;
  SetX(lead.X);
  for (size_t i = 1; i < FPieces.size(); ++i) {
    TPiece& p = FPieces[i];
    // The lead covers 0, 0.25, 0.5 and 0.75 px in its first four ticks, so the second piece is
    // released in the fourth, at a distance of 1.5 px. Followers stop gaining at 4 px a tick and
    // the lead at 10, so the stream keeps stretching.
    if (std::abs(p.X - FPieces[i - 1].X) < 1) continue;  // it waits until the one before is off
    p.X += p.Speed / 4.0 * s;
    if (p.Speed < 16) ++p.Speed;
  }
}

void TScrapoDust4::Hold() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  if (!hero) {
    Die();
    return;
  }
  // One deduction a tick whatever the number of keys pressed.
  if (g.KeyPressed(kSlotLeft) || g.KeyPressed(kSlotRight) || g.KeyPressed(kSlotAttack) || g.KeyPressed(kSlotJump))
    FCounter = HPAfterHeroHit(FCounter, 10, g.FHeroDamage);  // the grip wears as a hit of 10
  // FCounter is the strength of the grip here, 280 at the catch. Time alone does not lower it;
  // only ticks with a key press do.
  if (FCounter < 1) {
    Die();
    return;
  }
  hero->SetX(FHeldX);
  // This method leaves the timer at 2 each tick, so 3 or more means another hit has raised it. The
  // test must come before the reset below, which would wipe out that sign.
  if (hero->FKnockTimer >= 3) {
    Die();  // something else hit him: he is let go
    return;
  }
  hero->FKnockTimer = 2;
  for (size_t i = 0; i < FPieces.size(); ++i) {
    TPiece& p = FPieces[i];
    p.Angle += i % 2 == 1 ? -kRingTurn : kRingTurn;
    p.X = hero->FX + 8 + std::cos(p.Angle) * 12;
    p.Y = hero->FY + 8 + std::sin(p.Angle) * 12;
  }
}

// The catch is a side effect of the touch test, and the answer is false on every path. One piece
// is enough: the change to rmHolding sends Action to Hold from then on and keeps this test from
// catching him again.
bool TScrapoDust4::TouchesHero() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  if (FMode != rmThrown || !hero || hero->FHP <= 0) return false;
  for (const TPiece& p : FPieces) {
    if (!PieceMeets(p, *hero, hero->FTouchBox)) continue;
    // The trap.
    g.FSE->Play("damage", kSeOnce, kSeScreenChannel, kSeForce);
    FHeldX = hero->FX;
    hero->FShootTimer = 0;
    hero->FSpeedY = 0;
    hero->FCharge = 0;
    hero->FControl = 0;
    hero->FKnockTimer = 2;
    g.FSE->Stop(kSeWeaponChannel);
    FMode = rmHolding;
    FCounter = 280;
    for (TPiece& q : FPieces) {
      q.X = hero->FX + 8;
      q.Y = hero->FY + 8;
      q.Angle = RandomAngle();
    }
    break;
  }
  return false;  // it does no contact damage
}

bool TScrapoDust4::HitByShot(TVAObj* shot) {
  // The bird is no weapon against it.
  if (FMode != rmOrbit || !RectIsSet(shot->FTouchBox) || shot->FWeaponKind == wkBird) return false;
  // The first piece met takes the shot for the whole ring, so one shot overlapping several pieces
  // counts once per call.
  for (const TPiece& p : FPieces) {
    if (!PieceMeets(p, *shot, shot->FTouchBox)) continue;
    return TakeShot(shot);
  }
  return false;
}

void TScrapoDust4::Draw(uint8_t visible) {
  bool show = visible != 0;
  if (FFlashTimer > 0) {
    --FFlashTimer;
    // Hides the ring for four calls out of eight: a timer of 15 gives 7 / 4 = 1 and hides it, 11
    // gives 3 / 4 = 0 and shows it.
    if ((FFlashTimer % 8) / 4 == 1) show = false;
  }
  for (TPiece& p : FPieces) {
    double x = p.X, y = p.Y;
    if (FMode == rmThrown) {
      // The wobble is added to the drawn position only; p.X and p.Y, which the touch test uses,
      // stay on the straight line. At a count of 60 its radius is 4 px.
      p.Angle += kThrownTurn;
      x += std::cos(p.Angle) * 4 * FCounter / 60.0;
      y += std::sin(p.Angle) * 4 * FCounter / 60.0;
    }
    if (show) DrawPiece(*this, p.Frame, Trunc(x), Trunc(y));
  }
}

// Judged by the pieces and not by the actor's own position, which follows the lead: the ring stays
// while a single follower is within the camera's horizontal limits.
bool TScrapoDust4::IsGone() {
  const TCamera& cam = *FGame->FCamera;
  for (const TPiece& p : FPieces)
    if (p.X >= cam.Left - 16 && p.X <= cam.Right) return false;
  return true;
}

void TScrapoDust4::Die() {
  TGame& g = *FGame;
  // Hold took the control away and relies on this line to give it back, however the grip ended.
  if (TVoltaro* hero = FHero) hero->FControl = 1;
  Explosion(g, kSeAnyChannel);
  for (const TPiece& p : FPieces) g.AddEffect(new TSinglePyoon(&g, Trunc(p.X) - 8, Trunc(p.Y) - 8, 0));
  if (TScrapoMan* boss = FBoss; boss && boss->FRing == this) boss->FRing = nullptr;
  g.FEnemyAttacks->Remove(this);
}

// ---- The shot ----

TScrapoDust5::TScrapoDust5(TGame* game, int x, int y, TVoltaro* hero) : TEAObj(game, x, y, 0, hero) {
  FBitmap = game->FBitmaps->Find("scrapo_dust2");
  FWidth = FHeight = kScrapPiece;
  FHP = 280;
  FPower = 2;
  FTouchBox = TRect{0, 0, 15, 15};
  SetAnim("0", "0");
  // The heading is fixed at the start, so the shot does not follow the hero. One 22 px to the
  // right and 32 px below gives 30 and 40, hence 3.6 px right and 4.8 px down a tick. Without a
  // hero it stays 0 and the shot flies right.
  if (hero) FHeading = std::atan2(hero->FY - FY + 8, hero->FX - FX + 8);
}

void TScrapoDust5::Action() {
  TGame& g = *FGame;
  AddX(6 * std::cos(FHeading));
  AddY(6 * std::sin(FHeading));
  if (g.IsTileBlocked(FX, FY) || g.IsTileBlocked(FX + 15, FY) || g.IsTileBlocked(FX, FY + 15) ||
      g.IsTileBlocked(FX + 15, FY + 15)) {
    Explosion(g, kSeAnyChannel);
    g.AddEffect(new TScrapoBroken(&g, FX, FY, 0));
    Die();
  }
}

// ---- The fragments ----

TScrapoBroken::TScrapoBroken(TGame* game, int x, int y, uint8_t dir) : TEFObj(game, x, y, dir) {
  FBitmap = game->FBitmaps->Find("scrapo_dust2");
  FWidth = FHeight = kScrapPiece;
  for (TFragment& f : FFragments) {
    const int sx = Random(9), sy = Random(12), frame = Random(8);
    f.X = x;
    f.Y = y;
    f.SpeedX = sx - 4;
    f.SpeedY = sy - 22;
    f.Frame = frame + 1;
  }
}

// No tile is tested, so the fragments drop through the floor. One starting at -20 rises (20 + 19 +
// ... + 1) / 4 = 52.5 px before it falls, at 7 px a tick at most.
void TScrapoBroken::Action() {
  for (TFragment& f : FFragments) {
    f.X += f.SpeedX / 4.0;
    f.Y += f.SpeedY / 4.0;
    if (f.SpeedY < 28) ++f.SpeedY;
  }
}

void TScrapoBroken::Draw(uint8_t visible) {
  if (!visible) return;
  for (const TFragment& f : FFragments) DrawPiece(*this, f.Frame, Trunc(f.X), Trunc(f.Y));
}

// Only the lower limit counts. A fragment that leaves sideways still ends below it, because its
// downward speed keeps growing to the cap.
bool TScrapoBroken::IsGone() {
  const int bottom = FGame->FCamera->Bottom;
  for (const TFragment& f : FFragments)
    if (f.Y <= bottom) return false;
  return true;
}

// ---- The floor under a sunk hero ----

TScrapoAsiba::TScrapoAsiba(TGame* game, TVoltaro* hero) : TEAObj(game, 0, 0, 0, hero) {
  FWidth = kWidth;
  FHeight = 16;
  FHP = 280;
  FPower = 0;
  FSolidBox = TRect{0, 0, kWidth, 16};
  const TCamera& cam = *game->FCamera;
  const int x = cam.Left + 16;
  // Up from the bottom limit through the floor. The search ends at the top limit: a column
  // solid all the way up (and anything above the map counts as solid) has no floor to find.
  int y = cam.Bottom;
  while (y > cam.Top && game->IsTileBlocked(x, y - 1)) --y;
  // Testing the tile again tells a floor whose top lies exactly at the top limit from a column
  // with no free cell above it.
  if (y <= cam.Top && game->IsTileBlocked(x, y - 1)) y = cam.Bottom - 16;
  SetX(x);
  // The 6 px match the depth by which the boss's SinkHero lowers the hero. With the floor's top at
  // 208 this one lies at 214.
  SetY(y + 6);
}

}  // namespace vqx
