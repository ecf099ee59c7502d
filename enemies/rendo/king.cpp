// The tyrant lizard, its fire and energy balls, and the darkening sky behind it.
#include "enemies/rendo/king.h"

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"

namespace vqx {

namespace {

// The jaw point of each frame, in the picture (frames 0-4 on the first row, 5-9 on the second).
constexpr TPoint kJaw[10] = {{152, 40},  {360, 34},  {568, 33},  {776, 33},  {984, 32},
                             {152, 200}, {360, 194}, {568, 193}, {776, 193}, {984, 192}};
// The forward displacement on reaching frame f (index f); frames 1 and 6 move nothing.
constexpr int kStride[10] = {0, 0, 6, 8, 4, 11, 0, 2, 26, 4};
// The quake's length in ticks and its amplitude.
constexpr int kQuakeTicks = 16;
// Both are offsets from its top left corner. While it drops, the single point (FX + 104, FY + 159)
// is tested for ground.
constexpr int kLandingProbeX = 104, kFeet = 159;
// Both count in FCounter from Die: explosions before 120, then 31 ticks with no picture, long
// enough for the sky's 20 fade levels to run back before it leaves.
constexpr int kDeathTicks = 120, kGoneAt = 151;
constexpr int kTickBitFlicker = 4;

void Play(TGame& g, const char* key) { g.FSE->Play(key, kSeOnce, kSeEffectChannel, kSeForce); }

}  // namespace

// ---- The lizard ----

TKing::TKing(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "king") {
  FJawBitmap = game->FBitmaps->Find("king_ago");
  ClearAnim();
  // A duration of 0 holds an entry until the code moves it on, so the drop and the planted entries
  // wait for Action, while the entries of 8 ticks run by themselves.
  SetAnim("0", "0", eDrop);
  SetAnim("0,1,2,3,4", "0,8,8,8,8", eFrontA);
  SetAnim("5,6,7,8,9", "0,8,8,8,8", eFrontB);
  SetAnim("4,3,2,1,0", "8,8,8,8,0", eBackA);
  SetAnim("9,8,7,6,5", "8,8,8,8,0", eBackB);
  // Its head hurts on contact through an invisible box among the enemy attacks.
  auto* head = new TTransparentRect(game, x, y, hero);
  game->AddEnemyAttack(head);
  FHeadBox = head;
  PlaceBoxes();
}

int TKing::Frame() const {
  return FAnimIndex >= 0 && FAnimIndex < kAnimEntries ? FAnimFrames[static_cast<size_t>(FAnimIndex)] : 0;
}

// These four entries are held ones showing frame 0 or 5. Only here may Action count the pause and
// choose what comes next.
bool TKing::Planted() const {
  return FAnimIndex == eFrontA || FAnimIndex == eFrontB || FAnimIndex == eBackAEnd || FAnimIndex == eBackBEnd;
}

int TKing::Hurt() const { return (FData ? FData->HP : 0) - FHP; }

void TKing::SetBackFade(int direction) {
  // The section may have made no sky (entered from above, in the air or on a ladder).
  if (auto* back = dynamic_cast<TKingBack*>(FGame->FBackObject.get())) back->FSpeedX = direction;
}

// A jump made by hand must report itself through OnAnimFrame, or the boxes would stay at the old
// jaw and the displacement of the new frame would be lost.
void TKing::GoToEntry(int entry) {
  const int old = FAnimIndex;
  FAnimIndex = entry;
  FAnimTick = 0;
  OnAnimFrame(old, entry);
}

void TKing::PlaceBoxes() {
  const int frame = Frame();
  // The table holds points of the whole sheet; the remainders by cell width and height bring them
  // into one cell. With cells 208 wide, 360 % 208 gives 152.
  const TPoint p = kJaw[frame >= 0 && frame < 10 ? frame : 0];
  FJawX = FWidth > 0 ? p.X % FWidth : 0;
  FJawY = FHeight > 0 ? p.Y % FHeight : 0;
  FTouchBox = FGuardBox = TRect{FJawX - 120, FJawY - 8, FJawX - 9, FJawY + 82};
  FDamageBox = TRect{FJawX, FJawY - 16, FJawX + 47, FJawY + 36};
}

void TKing::Quake() {
  Play(*FGame, "eq");
  FGame->StartShake(kQuakeTicks, 1, 0);
}

// The displacement follows from the two frames alone, so both directions share one table: 2 to 3
// moves +kStride[3] = 8, and 3 to 2 moves -8. The wraps 9 to 0 and 0 to 9 move +2 and -2. A full
// cycle is therefore 63 px either way, and steps back never drift against steps forward.
void TKing::Step(int oldIndex, int newIndex) {
  auto frameOf = [this](int i) { return i >= 0 && i < kAnimEntries ? FAnimFrames[static_cast<size_t>(i)] : 0; };
  const int f0 = frameOf(oldIndex), f1 = frameOf(newIndex);
  int dx = 0;
  if (f1 == f0 + 1) {
    dx = f1 >= 0 && f1 < 10 ? kStride[f1] : 0;
    if (f1 == 5) Quake();
  } else if (f0 == 9 && f1 == 0) {
    Quake();
    dx = 2;
  } else if (f0 == f1 + 1) {
    // Going backward, a foot comes down on reaching frame 0 or 5. Frames 1 and 6 have no stride to
    // take back, so the quake replaces nothing.
    if (f0 == 1 || f0 == 6)
      Quake();
    else
      dx = f0 >= 0 && f0 < 10 ? -kStride[f0] : 0;
  } else if (f0 == 0 && f1 == 9) {
    dx = -2;
  }
  if (dx == 0) return;
  AddX(dx);
  // Walking in, it pushes the view ahead of it while the hero lives.
  if (dx > 0 && FKingState == ksWalkIn && FHero && FHero->FHP > 0) {
    TCamera& cam = *FGame->FCamera;
    cam.SetLeft(cam.Left + dx);
  }
}

void TKing::OnAnimFrame(int oldIndex, int newIndex) {
  PlaceBoxes();
  Step(oldIndex, newIndex);
}

void TKing::OnAnimLoop(int oldIndex, int newIndex) {
  PlaceBoxes();
  Step(oldIndex, newIndex);
}

void TKing::CheckSpawn() {
  if (FSpawnState != 1) return;
  const TCamera& cam = *FGame->FCamera;
  // It wakes only while the view's X is within 256 px from its place on. FSpawnState then drops to
  // 0, so the test above stops a second entrance.
  if (cam.X >= FSpawnX && cam.X < FSpawnX + 256) {
    FActive = 1;
    FSpawnState = 0;
    Respawn();
    SetBackFade(1);
  }
}

void TKing::Respawn() {
  TEnemy::Respawn();
  TCamera& cam = *FGame->FCamera;
  // It starts with its whole height above the view's top, and the boxes are placed again to match
  // the frame it now shows.
  SetY(cam.Top - FHeight);
  PlaceBoxes();
  cam.SetLeft(FSpawnX);
  FKingState = ksDrop;
  FBreath = 0;
  FBreathing = 0;
  FForward = 1;
  FPictureGone = 0;
  if (TTransparentRect* head = FHeadBox) {
    head->FTouchBox = TRect{0, -15, 55, 31};
    head->FPower = FPower;
    head->SetX(FX + FJawX);
    head->SetY(FY + FJawY);
  }
}

void TKing::Action() {
  TGame& g = *FGame;
  TCamera& cam = *g.FCamera;
  switch (FKingState) {
    case ksDrop:
      // In this state FCounter 0 means still falling. Landing sets it to 1, and the same counter
      // then times the pause up to 20.
      if (FCounter == 0) {
        // Speed is in quarter pixels a tick, so the limit of 28 is 7 px a tick.
        AddY(FSpeedY / 4.0);
        if (FSpeedY < 28) ++FSpeedY;
        if (g.IsTileBlocked(FX + kLandingProbeX, FY + kFeet)) {
          // Rounding down to a multiple of 16 puts the feet on the tile's top row: with FY + 159 =
          // 197 the row is 192 and FY becomes 33.
          SetY((FY + kFeet) / 16 * 16 - kFeet);
          FSpeedY = 0;
          Quake();
          FCounter = 1;
        }
      } else if (++FCounter == 20) {
        FKingState = ksWalkIn;
        GoToEntry(eFrontA);
        FCounter = 0;
      }
      break;
    case ksWalkIn:
      // HP is filled up again on every tick of the entrance, so hits before the fight do not
      // count.
      if (FData) FHP = FData->HP;
      if (FAnimIndex == eFrontA || FAnimIndex == eFrontB) {
        if (++FCounter >= 20) {
          FCounter = 0;
          // Once its right side is within 16 px of the view's right edge there is no room for
          // another stride, and ChooseWalk opens the fight.
          if (cam.Right < FX + FWidth + 16)
            ChooseWalk();
          else
            GoToEntry(FAnimIndex + 1);
        }
      } else if (FAnimIndex == eFrontALast && FAnimTick + 1 >= FAnimDurations[eFrontALast]) {
        GoToEntry(eFrontB);
      } else if (FAnimIndex == eFrontBLast && FAnimTick + 1 >= FAnimDurations[eFrontBLast]) {
        GoToEntry(eFrontA);
      }
      break;
    case ksFight: {
      // 1. Its steps speed up with the damage.
      if (FAnimTick == 1) FAnimTick += Hurt() / 80;
      // 2.
      if (Planted()) {
        // The pause shortens by a tick for each 20 HP lost, so after 200 it is 10 ticks.
        if (++FCounter >= 20 - Hurt() / 20) {
          FCounter = 0;
          // While it breathes, or its jaw is still closing, it may only walk; this keeps a volley
          // or a second breath from starting on top.
          if (FBreathing == 1 || FBreath > 0) {
            ChooseWalk();
          } else {
            // Of 100 draws, 10 start volleys, 16 start the breath (10 to 25) and 74 walk. The
            // breath leaves it planted, so its first step comes after another pause.
            const int n = Random(100);
            if (n < 10) {
              FKingState = ksVolleys;
              FVolleys = 0;
            } else if (n <= 25) {
              FBreathing = 1;
            } else {
              ChooseWalk();
            }
          }
        }
      }
      // 3.
      if (FAnimIndex == eFrontALast && FAnimTick + 1 >= FAnimDurations[eFrontALast])
        GoToEntry(eFrontB);
      else if (FAnimIndex == eFrontBLast && FAnimTick + 1 >= FAnimDurations[eFrontBLast])
        GoToEntry(eFrontA);
      // 4. The breath.
      if (FBreathing == 1) {
        // The first 16 ticks only open the jaw; DrawJaw picks its cell from this same counter.
        if (FBreath < 16) {
          ++FBreath;
        } else {
          if (FBreath % 8 == 0) {
            BreatheFire();
            // The chance to stop grows with each puff. At 16, 24 and 32 the right side is at most
            // 0 and it goes on; at 40 it stops in 1 of 5 cases, at 72 surely. A breath is thus 4
            // to 8 puffs.
            if (Random(5) < (FBreath - 16) / 8 - 2) {
              FBreathing = 0;
              // Starting the countdown at 24 lets the jaw stay wide open for a moment and then
              // close, as the other branch counts down to 0.
              FBreath = 24;
            }
          }
          ++FBreath;
        }
      } else if (FBreath > 0) {
        --FBreath;
      }
      break;
    }
    case ksVolleys:
      ++FCounter;
      if (FCounter == 45) {
        FireEnergy();
        ++FVolleys;
      } else if (FCounter == 90) {
        // After volleys 1 and 2 the limit is 140 and 100, which no draw passes. After the third it
        // is 60, after the fourth 20, and after the fifth it is negative, so it fires three to
        // five volleys.
        if (Random(100) > 180 - 40 * FVolleys) ChooseWalk();
        FCounter = 0;
      }
      break;
    case ksDying:
      ++FCounter;
      if (FCounter < kDeathTicks) {
        if (FCounter % 8 == 0) {
          Play(g, "explosion");
          const int dx = Random(FWidth - 32);
          const int dy = Random(FHeight - 32);
          AddSinglePyoon(g, FX + dx, FY + dy);
        }
      } else if (FCounter == kDeathTicks) {
        DropItemSure();
        FPictureGone = 1;
        SetBackFade(-1);
      } else if (FCounter == kGoneAt) {
        FActive = 0;
        FSpawnState = 0;
        // The view's right limit moves on by 512 px, which opens the way out of the arena.
        cam.SetRight(cam.Right + 512);
      }
      break;
    default:
      break;
  }
  if (TTransparentRect* head = FHeadBox) {
    head->SetX(FX + FJawX);
    head->SetY(FY + FJawY);
  }
}

void TKing::ChooseWalk() {
  TCamera& cam = *FGame->FCamera;
  if (FKingState == ksWalkIn || FKingState == ksVolleys) {
    FKingState = ksFight;
    // The left limit is set one view width, 256 px, before the right one, closing the arena to a
    // single screen.
    cam.SetLeft(cam.Right - 256);
  }
  uint8_t forward = 0;
  // After a forward step it keeps going forward until its left side is back in view; after a
  // backward step it may go up to 48 px out before being turned. Between these limits a coin
  // decides.
  if (FForward == 1 && cam.Left > FX)
    forward = 1;
  else if (cam.Right < FX + FWidth + 16)
    forward = 0;
  else if (cam.Left > FX + 48)
    forward = 1;
  else
    forward = Random(2) == 0 ? 1 : 0;
  FForward = forward;
  const int frame = Frame();
  int entry = FAnimIndex;
  // It is planted on frame 0 or 5 whenever this is called. From frame 0 forward enters frame 1 and
  // back enters frame 9; from frame 5 they enter 6 and 4.
  if (frame == 0)
    entry = forward ? eFrontA + 1 : eBackB;
  else if (frame == 5)
    entry = forward ? eFrontB + 1 : eBackA;
  GoToEntry(entry);
}

void TKing::FireEnergy() {
  TGame& g = *FGame;
  Play(g, "boostmini");
  for (int angle : {0, 45, 315})
    g.AddEnemyAttack(new TKingEnergy(&g, FX + FJawX - 24, FY + FJawY + 56, 0, FHero, angle));
}

void TKing::BreatheFire() {
  TGame& g = *FGame;
  Play(g, "fire");
  g.AddEnemyAttack(new TKingFire(&g, FX + FJawX, FY + FJawY, 0, FHero));
}

void TKing::TakeDamage(int damage) {
  TEnemy::TakeDamage(damage);
  if (FHP <= 0) return;
  FFlashTimer = 0;  // it never blinks: its colours flash instead
  FGame->StartPaletteChange("king_dmg");
  FGame->PaletteChangeBackward();
}

void TKing::Die() {
  // The empty boxes last because nothing calls PlaceBoxes while it dies: Action changes no entry
  // then, and Draw returns before StepAnim.
  FTouchBox = FGuardBox = FDamageBox = TRect{};
  FFlashTimer = 0;
  FCounter = 0;
  FKingState = ksDying;
  if (TTransparentRect* head = FHeadBox) FGame->FEnemyAttacks->Remove(head);
  FHeadBox = nullptr;
}

void TKing::DrawJaw() {
  const TCamera& cam = *FGame->FCamera;
  const int cell = FBreath <= 7 ? 0 : FBreath <= 15 ? 1 : 2;
  FGame->DrawBitmap(FJawBitmap, FX + FJawX - cam.X, FY + FJawY - cam.Y, cell * 48, 0, 48, 48, kNoMirror,
                    kDrawTransparent, kUpright);
}

void TKing::Draw(uint8_t visible) {
  if (FPictureGone) return;
  if (FKingState == ksDying) {
    FAnimTick = 0;
    if ((FGame->FTick & kTickBitFlicker) != 0) {
      DrawCell(Frame());
      DrawJaw();
    }
    return;
  }
  if (visible != 0) {
    DrawCell(Frame());
    DrawJaw();
  }
  // The animation advances here and not in Action, even when the picture is hidden, so the walk's
  // displacement and quakes also come from this call.
  StepAnim(true);
}

// ---- Its attacks ----

TKingEnergy::TKingEnergy(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int angle)
    : TEAObj(game, x, y, dir, hero), FAngle(angle) {
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("king_at");
  FTouchBox = TRect{8, 8, 23, 23};
  FPower = 4;
  // A negative entry -n jumps back to entry n - 1, so -1 repeats from the first frame.
  SetAnim("0,1,2,-1", "5,5,5,0");
}

void TKingEnergy::Action() { MoveByAngle(FAngle, 4.0); }

TKingFire::TKingFire(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("king_fire");
  FTouchBox = TRect{3, 10, 28, 30};
  FPower = 3;
  SetAnim("0,1,2,3,4,5,6,7,8", "4,4,4,4,4,4,4,4,4");
  FAngle = Random(30) + 300;
}

void TKingFire::Action() { MoveByAngle(FAngle, 4.0); }

// The nine frames are entries 0 to 8, so index 9 means the last one has run out.
bool TKingFire::IsGone() { return FAnimIndex >= kFrames; }

// ---- The sky ----

TKingBack::TKingBack(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero) {
  FActive = 1;
  FSpawnState = 0;
}

void TKingBack::Action() {
  // The level moves by one a tick and stops at 0 and 20, so turning the direction halfway fades
  // back from the level reached.
  if (FSpeedX == 1 && FCounter < 20)
    ++FCounter;
  else if (FSpeedX == -1 && FCounter > 0)
    --FCounter;
}

void TKingBack::Draw(uint8_t) {
  const uint8_t colour = FCounter <= 9 ? 18 : FCounter <= 19 ? 2 : 13;
  FGame->FillRect(0, 0, 256, 224, colour);
}

}  // namespace vqx
