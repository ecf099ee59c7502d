// The zombie robots, their setter and their effects.
#include "enemies/duskel/zombies.h"

#include <cstdlib>

#include "enemies/duskel/duskel_tools.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/hero.h"

namespace vqx {


namespace {

int CamX(const TGame& g) { return g.FCamera->X; }
int CamY(const TGame& g) { return g.FCamera->Y; }

// The frame of the current entry, or -1 on a jump entry.
int CurrentFrame(const TRealObj& o) {
  if (o.FAnimIndex < 0 || o.FAnimIndex >= kAnimEntries) return -1;
  return o.FAnimFrames[static_cast<size_t>(o.FAnimIndex)];
}

}  // namespace

// ---- The zombie ----

TZombie::TZombie(TGame* game, int x, int y, TVoltaro* hero, std::string_view word)
    : TEnemy(game, x, y, 0, hero, "zombie") {
  FRobotBitmap = game->FBitmaps->Find("robot");
  FWindowBitmap = game->FBitmaps->Find("window");
  // Frames and durations pair up by entry number. The -11 at entry 13 jumps back to entry 10 and
  // the -16 at entry 19 to entry 15; a frame with duration 0 holds until the code restarts the
  // animation elsewhere.
  ClearAnim();
  SetAnim("0,1,2,3,4,6,7,8,9,10,15,14,13,-11,0,18,19,20,19,-16,21,22,23,24,25,26,27",
          "10,10,10,10,0,10,10,30,10,10,0,0,40,0,0,10,10,10,10,0,20,5,5,5,5,10,0", 0, "zombie");
  SetMode(word, 0);
}

// Moves down a pixel at a time until the feet meet a tile. There must be floor somewhere below, as
// nothing else ends the loop.
void TZombie::DropToFloor() {
  while (FGame->IsTileOpen(FX + 24, FY + 44)) AddY(1.0);
}

// Sets mode, entry and spawn point from the current position, so the caller must place the zombie
// first. An elevator zombie instead takes its X from the door type and keeps the FSpawnY it had.
void TZombie::SetMode(std::string_view word, int doorType) {
  const bool elevator = word == "elevator";
  if (!elevator) {
    FSpawnX = FX;
    FSpawnY = FY;
  }
  if (word == "ground") {
    FMode = mGround;
    DropToFloor();
    // Saved again after the drop, since Draw puts the ground mark at the spawn point and it has to
    // lie on the floor.
    FSpawnY = FY;
  } else if (word == "robot") {
    FMode = mRobot;
    RestartAnim(*this, eClimb);
    // Starts 16 px below the spawn point; Appear raises it a pixel a tick until it is back at
    // FSpawnY.
    AddY(16.0);
  } else if (!elevator) {
    // Words other than the three tested, such as "normal", end up here.
    FMode = mDormant;
    RestartAnim(*this, eRisen);
    FTouchBox = FGuardBox = FSavedBoxes.Touch;  // shots are turned away
    DropToFloor();
    FSpawnY = FY;
  } else {
    FMode = mElevator;
    RestartAnim(*this, eClimb);
    FSpawnX = doorType == 2 ? kDoorX[2] : doorType == 1 || doorType == 3 ? kDoorX[1] : kDoorX[0];
    // CheckSpawn does nothing in this mode, so the zombie is switched on here.
    FActive = 1;
    SetX(FSpawnX);
    SetY(FSpawnY);
    AddY(16.0);
    FDoorType = doorType;
  }
}

void TZombie::CheckSpawn() {
  if (FMode == mDormant) TEnemy::CheckSpawn();
}

// Ground and robot zombies don't leave with the view; while active they count toward the setter's
// limit.
void TZombie::CheckDespawn() {
  if (FMode == mDormant || FMode == mElevator) TEnemy::CheckDespawn();
}

void TZombie::Respawn() {
  TEnemy::Respawn();
  FWalking = 0;
  FMarkShown = 0;
  FCollapsed = 0;
  FLifeTime = 0;
  FHasHead = FHasHand = 1;
  // This must come before SetMode, which gives a dormant zombie its touch and guard boxes back. In
  // the other modes the boxes stay empty until Appear sets them, and the caller has to choose the
  // mode again.
  FTouchBox = FDamageBox = FGuardBox = TRect{};
  if (FMode == mDormant) SetMode("normal", 0);
}

void TZombie::StartWalking() {
  FCounter = 0;
  // Compares centres: FX + 24 against the hero's FX + 16 comes down to FX + 8.
  FDir = FHero->FX < FX + 8 ? 1 : 0;
  RestartAnim(*this, eWalk);
  FFast = Random(2) == 0 ? 1 : 0;
  FWalking = 1;
}

// The count restarts because Action uses it to time the 90 ticks on the last entry. With both
// boxes empty the remains neither hurt nor can be hit.
void TZombie::Collapse() {
  FCounter = 0;
  FCollapsed = 1;
  RestartAnim(*this, eCollapse);
  FTouchBox = FDamageBox = TRect{};
}

void TZombie::Action() {
  if (FCollapsed != 0) {
    ++FLifeTime;
    // The count goes up only once the collapse has reached its last entry, so the 90 ticks start
    // there; Draw blinks by the same count.
    if (FAnimIndex == eCollapsed && ++FCounter >= 90) {
      FActive = 0;
      FSpawnState = 0;
    }
    return;
  }
  if (FWalking != 0)
    Walk();
  else
    Appear();
}

void TZombie::Walk() {
  TGame& g = *FGame;
  const TVoltaro& hero = *FHero;
  ++FLifeTime;
  // From its 240th tick of walking it has a 1 in 15 chance a tick to collapse, while there is
  // floor below its middle.
  if (g.IsTileBlocked(FX + 24, FY + 44) && FLifeTime > 239 && Random(15) == 0) Collapse();
  // FHasHead is also cleared by TakeDamage, so the head comes off once, either way.
  if (FHasHead != 0 && FLifeTime > 100 && Random(240) == 0) {
    FHasHead = 0;
    g.AddEffect(new TZombieParts(&g, FX, FY, FDir, "head"));
  }
  if (FHasHand != 0 && Random(480) == 0) {
    FHasHand = 0;
    g.AddEffect(new TZombieParts(&g, FX, FY, FDir, "hand"));
  }
  const double speed = FFast != 0 ? 1.1 : 0.7;
  AddX(FDir == 0 ? speed : -speed);
  // A wall between it and the hero ends it; otherwise it turns.
  if (FDir == 0) {
    if (g.IsTileBlocked(FX + 32, FY + 24) || g.IsTileBlocked(FX + 32, FY + 40)) {
      SetX((FX + 32) / 16 * 16 - 32);
      if (FX + 8 < hero.FX)
        Collapse();
      else
        FDir = 1;
    }
  } else if (g.IsTileBlocked(FX + 15, FY + 24) || g.IsTileBlocked(FX + 15, FY + 40)) {
    // +1 is 16 - 15, which puts the left probe just past the wall: a probe at 170 gives FX 161,
    // and 161 + 15 = 176.
    SetX((FX + 15) / 16 * 16 + 1);
    if (hero.FX < FX + 8)
      Collapse();
    else
      FDir = 0;
  }
  // Both feet must be over open tiles before it falls, so it can stand with one foot over an edge.
  if (g.IsTileOpen(FX + 16, FY + 44) && g.IsTileOpen(FX + 32, FY + 44)) {
    FallStep(*this);
    if (g.IsTileBlocked(FX + 16, FY + 44) || g.IsTileBlocked(FX + 32, FY + 44)) {
      SetY(SnapOntoTile(FY, 44));
      FSpeedY = 0;
    }
  }
}

void TZombie::Appear() {
  TGame& g = *FGame;
  const TVoltaro& hero = *FHero;
  if (FMode == mGround) {
    if (FAnimIndex >= eRise && FAnimIndex <= eRisen && g.FTick % 3 == 0) {
      const int dx = Random(32);
      g.AddEffect(new TZombieKemuri(&g, FX + dx, FY + 40));
    }
    if (FAnimIndex == eRise && FAnimTick == 1) g.FSE->Play("dcrasher", kSeOnce, kSeEffectChannel, kSeForce);
    if (FAnimIndex == eRisen) {
      ++FCounter;
      if (FCounter == 1) {
        // Out of the ground it can touch the hero but still turns shots away; the damage box comes
        // with the hop.
        FTouchBox = FGuardBox = FSavedBoxes.Touch;
        g.FSE->Stop(kSeEffectChannel);
      }
      if (FCounter >= 10) {
        RestartAnim(*this, eWake);
        FCounter = 0;
      }
    }
  } else if (FMode == mDormant) {
    // Wakes when the hero's centre is within kWake of its own, on either side.
    if (FAnimIndex == eRisen && std::abs(FX + FWidth / 2 - (hero.FX + 16)) <= kWake) {
      RestartAnim(*this, eWake);
      FCounter = 0;
    }
  }
  if (FMode == mGround || FMode == mDormant) {
    if (FAnimIndex == eArm && FAnimTick == 0) g.FSE->Play("armreturn", kSeOnce, kSeAnyChannel, kSeForce);
    if (FAnimIndex == eHop && FAnimTick == 9) {
      FSpeedY = -12;
      FMarkShown = 1;
      // From the hop on it can be hurt: the guard box gives way to a damage box the size of the
      // touch box.
      FDamageBox = FTouchBox;
      FGuardBox = TRect{};
    }
  }
  if ((FMode == mRobot || FMode == mElevator) && FAnimIndex == eClimb) {
    if (FY > FSpawnY) AddY(-1.0);
    // The leap waits for the climb entry's last tick; the touch and damage boxes are set at that
    // moment.
    if (AtLastAnimTick(*this)) {
      if (FMode == mElevator && FDoorType == 1) {
        // The door opens: its back-layer chips become those of the open door further right.
        for (int row = kDoorFirstRow; row <= kDoorLastRow; ++row) {
          g.SetBackChip(kDoorColumn, row, g.BackChip(kDoorOpenColumn, row));
          g.SetBackChip(kDoorColumn + 1, row, g.BackChip(kDoorOpenColumn + 1, row));
        }
        g.FSE->Play("chargeshot", kSeOnce, kSeAnyChannel, kSeForce);
      }
      FSpeedY = -12;
      FTouchBox = FDamageBox = FSavedBoxes.Touch;
    }
  }
  if (FMode == mElevator && FAnimIndex == eAir) {
    // Door type 0 drifts right and type 2 left as it leaps; the other types come straight down.
    if (FDoorType == 0) AddX(0.4);
    if (FDoorType == 2) AddX(-0.4);
  }
  if (FAnimIndex == eAir) {
    FallStep(*this);
    if (g.IsTileBlocked(FX + 24, FY + 44)) {
      SetY(SnapOntoTile(FY, 44));
      FSpeedY = 0;
      RestartAnim(*this, eLanded);
    }
  } else if (FAnimIndex == eLanded) {
    if (++FCounter >= 10) StartWalking();
  }
}

void TZombie::TakeDamage(int damage) {
  TEnemy::TakeDamage(damage);
  // The head goes when health first falls to half or less without reaching 0: from 9, that is at
  // 4. Before it walks, the head is just marked as gone, with no effect.
  if (FHasHead != 0 && FHP > 0 && FData && FHP <= FData->HP / 2) {
    FHasHead = 0;
    if (FWalking != 0) {
      // The head flies away from the hero: to the left when the zombie's centre is left of his.
      const uint8_t flyLeft = FX + 8 < FHero->FX ? 1 : 0;
      FGame->AddEffect(new TFlyHead(FGame, FX, FY, FDir, flyLeft));
    }
  }
}

void TZombie::Draw(uint8_t visible) {
  TGame& g = *FGame;
  if (FCollapsed != 0 && FAnimIndex == eCollapsed && FCounter % 4 < 2) visible = 0;  // it blinks out
  if (visible != 0 && (FMode == mGround || FMode == mDormant) && FMarkShown != 0) {
    // FLifeTime stays 0 until it walks, so the mark is steady at first, then blinks, and is
    // dropped in a dark phase after 30 ticks.
    if (FLifeTime % 4 < 2)
      g.DrawBitmap(FBitmap, FSpawnX - CamX(g), FSpawnY - CamY(g), kMarkColumn * FWidth, kMarkRow * FHeight, FWidth,
                   FHeight, kNoMirror, kDrawTransparent, kUpright);
    else if (FLifeTime > 30)
      FMarkShown = 0;
  }
  bool hidden = false;
  if (FFlashTimer > 0) {
    --FFlashTimer;
    // While the flash timer runs, 4 ticks of every 8 are hidden.
    hidden = (FFlashTimer % 8) / 4 == 1;
  } else if (FAnimIndex >= eRise && FAnimIndex <= eRiseLast && (g.FTick & 2) == 0) {
    hidden = true;  // it flickers while it rises
  }
  const int frame = CurrentFrame(*this);
  // Jump entries hold negative values, which must not reach DrawCell.
  if (visible != 0 && !hidden && frame >= 0) {
    DrawCell(frame);
    if (FWalking != 0 || FCollapsed != 0) {
      // Head and hand are separate cells laid over the body, at a fixed offset from its frame, so
      // losing one needs no other animation.
      if (FHasHead != 0) DrawCell(frame + kHeadCells);
      if (FHasHand != 0) DrawCell(frame + kHandCells);
    }
  }
  // Drawn after the zombie, so the robot or window covers it while it climbs.
  if (visible != 0 && FAnimIndex == eClimb) {
    if (FMode == mRobot)
      g.DrawBitmap(FRobotBitmap, FSpawnX - CamX(g), FSpawnY + 32 - CamY(g), 0, 0, 80, 32, FDir, kDrawTransparent,
                   kUpright);
    else if (FMode == mElevator)
      g.DrawBitmap(FWindowBitmap, FSpawnX + 8 - CamX(g), FSpawnY - CamY(g),
                   FDoorType == 1   ? 32
                   : FDoorType == 3 ? 64
                                    : 0,
                   0, 32, 64, FDir, kDrawTransparent, kUpright);
  }
  // This Draw doesn't call the base one, so it steps the animation itself, on hidden ticks too.
  StepAnim();
}

// ---- The setter ----

TZombieSetter::TZombieSetter(TGame* game, TVoltaro* hero) : TEnemy(game, 0, 0, 0, hero) {
  FBitmap = nullptr;
  FActive = 1;
  FSpawnState = 0;
}

void TZombieSetter::Action() {
  TGame& g = *FGame;
  ++FCounter;
  // The first try comes on tick 1, then one every kEvery ticks. A try that gives up leaves the
  // count running, so the next is a full interval later.
  if (FCounter % kEvery != 1) return;
  int active = 0;
  // Counts the active enemies of every kind in the list, not just zombies.
  for (TEnemy* e : g.FEnemies->As<TEnemy>())
    if (e->FActive == 1) ++active;
  if (active >= kMostActive) return;
  // The point at or left of the hero (points further left count up to 48 px past him).
  const int hx = FHero->FX;
  auto pointX = [](size_t i) { return kPoints[i].Column * 16; };
  int base = 0;
  if (hx < pointX(0)) {
    base = 0;
  } else if (hx > pointX(8)) {
    base = 8;
  } else {
    // The ranges overlap by 48 px and the last match wins, so with ascending columns a hero 20 px
    // past point 3 gets 3, not 2.
    for (size_t j = 0; j < 8; ++j)
      if (hx >= pointX(j) && hx <= pointX(j + 1) + 48) base = static_cast<int>(j);
  }
  auto clampPoint = [](int i) { return i < 0 ? 0 : i > 8 ? 8 : i; };
  // At the ends the clamp repeats the base point: for base 0 the candidates are 0, 0 and 1, so
  // point 0 is twice as likely.
  const int candidates[3] = {base, clampPoint(base - 1), clampPoint(base + 1)};
  const int chosen = candidates[Random(3)];
  TZombie* zombie = nullptr;
  // Zombies are reused: an inactive one from the list is needed, and none is created here.
  for (TZombie* z : g.FEnemies->OfType<TZombie>())
    if (z->FActive == 0) {
      zombie = z;
      break;
    }
  if (!zombie || chosen == FLastPoint) return;
  const TSetterPoint& p = kPoints[static_cast<size_t>(chosen)];
  // Respawn clears the last life's state, then the position is set, and SetMode comes last because
  // it saves that position and may drop the zombie to the floor.
  zombie->Respawn();
  zombie->FActive = 1;
  zombie->FSpawnState = 0;
  zombie->SetX(p.Column * 16);
  zombie->SetY(p.Row * 16);
  zombie->SetMode(p.Word, 0);
  FLastPoint = chosen;
  FCounter = 1;
}

// ---- The effects ----

TZombieKemuri::TZombieKemuri(TGame* game, double x, double y) : TEFObj(game, x, y, 0) {
  FBitmap = game->FBitmaps->Find("zombie_kemuri");
  FWidth = FHeight = 16;
  SetAnim("0,1,2,3,3", "3,3,3,3,0");
}

TZombieParts::TZombieParts(TGame* game, double x, double y, uint8_t dir, std::string_view part)
    : TEFObj(game, x, y, dir) {
  FIsHead = part == "head" ? 1 : 0;
  FBitmap = game->FBitmaps->Find("zombie_" + std::string(part));
  FWidth = FHeight = 48;
  if (FIsHead != 0)
    SetAnim("1,0,1", "5,5,0");
  else
    SetAnim("0", "0");
}

void TZombieParts::Action() {
  ++FCounter;
  // A landed part lies still, but its count has already gone up, so it goes on blinking and runs
  // out at kLife.
  if (FLanded != 0) return;
  FallStep(*this);
  // The head's probe is mirrored within the 48 px cell: 33 facing right, 47 - 33 = 14 facing left.
  const int dx = FIsHead == 0 ? 22 : FDir == 0 ? 33 : 14;
  const int dy = FIsHead == 0 ? 39 : 31;
  if (FGame->IsTileBlocked(FX + dx, FY + dy)) {
    SetY(SnapOntoTile(FY, dy));
    FSpeedY = 0;
    FLanded = 1;
  }
}

void TZombieParts::Draw(uint8_t visible) { TEFObj::Draw(FCounter % 4 < 2 ? visible : 0); }

bool TZombieParts::IsGone() { return FCounter >= kLife; }

TFlyHead::TFlyHead(TGame* game, double x, double y, uint8_t dir, uint8_t flyLeft)
    : TEFObj(game, x, y, dir), FFlyLeft(flyLeft) {
  FBitmap = game->FBitmaps->Find("zombie_head");
  FWidth = FHeight = 48;
  SetAnim("1,0,1", "5,5,0");
}

// Takes the head out of the effect list, so callers return at once and don't touch it again.
void TFlyHead::Explode() {
  FGame->FSE->Play("explosion", kSeOnce, kSeAnyChannel, kSeForce);
  FGame->AddEffect(new TSinglePyoon(FGame, FX + 8, FY + 8, 0));
  FGame->FEffects->Remove(this);
}

void TFlyHead::Action() {
  TGame& g = *FGame;
  ++FCounter;
  AddX(FFlyLeft != 0 ? -2.5 : 2.5);
  // The probe sits on the leading side, 34 or its mirror 47 - 34 = 13.
  const int probe = FFlyLeft != 0 ? FX + 13 : FX + 34;
  if (g.IsTileBlocked(probe, FY + 22) || g.IsTileBlocked(probe, FY + 28)) {
    Explode();
    return;
  }
  FallStep(*this);
  if (g.IsTileBlocked(probe, FY + 31)) {
    SetY(SnapOntoTile(FY, 31));
    FSpeedY = 0;
    // The first landing bounces it up again at 3 px a tick; the second blows it up, as does a wall
    // at any time.
    if (++FLandings >= 2) {
      Explode();
      return;
    }
    FSpeedY = -12;
  }
}

void TFlyHead::Draw(uint8_t visible) { TEFObj::Draw(FCounter % 4 < 2 ? visible : 0); }

}  // namespace vqx
