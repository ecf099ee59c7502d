// The diving birds: leader and followers.
#include "enemies/nimbo/avinno.h"

#include "enemies/nimbo/nimbo_common.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "stage/hero.h"

namespace vqx {

namespace {

constexpr double kSpeed = 2.0;

// The bitmap of the flock: "avinno_a" in the first section of the rendo stage.
void FlockBitmap(TEnemy& bird) {
  TGame& g = *bird.FGame;
  if (g.StageId() == TStageId::Rendo && g.FSceneNo == 0) bird.FBitmap = g.FBitmaps->Find("avinno_a");
}

// The dive heading: down and back against the flight.
int DiveAngle(uint8_t dir) { return dir == 0 ? 225 : 315; }

void FlyOn(TEnemy& bird) { bird.AddX(bird.FDir == 0 ? kSpeed : -kSpeed); }

// A pixel down on every tenth tick, a pixel up five ticks later.
void Bob(TEnemy& bird) {
  // The tick is the game's, not the bird's, so a flock bobs in step, and one pixel down and one up
  // in ten ticks leave no drift.
  const uint32_t t = bird.FGame->FTick % 10;
  if (t == 0)
    bird.AddY(1);
  else if (t == 5)
    bird.AddY(-1);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The leader

TAvinnoA::TAvinnoA(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "avinno") {
  FlockBitmap(*this);
  for (int i = 0; i < kFollowers; ++i) {
    auto* f = new TAvinnoB(game, x, y, dir, hero, this);
    const int off = 24 * (i + 1);
    f->SetX(dir == 1 ? x + off : x - off);
    FFollowers[static_cast<size_t>(i)] = f;
    game->AddEnemy(f);
  }
}

void TAvinnoA::Respawn() {
  TEnemy::Respawn();
  FDir = FacingHero(FX, FHero);
  FState = asFlying;
  // Marks left from an earlier flight would send the followers into a dive before the leader has
  // begun its own.
  FDiveX = FDiveY = -1;
}

void TAvinnoA::CheckSpawn() {
  if (FSpawnState == 0) {
    if (!SpawnPointInView()) FSpawnState = 1;
    return;
  }
  if (FSpawnState != 1 || !SpawnPointInView()) return;
  // The same three followers serve every flight, so one still flying would be pulled away to its
  // new place.
  for (const TRef<TAvinnoB>& f : FFollowers)
    if (f && f->FActive != 0) return;
  FActive = 1;
  // The leader goes first, since the followers are set up from its FDir and FX. SetX comes after
  // each follower's Respawn so that the place behind the leader is the last one set: flying left
  // from 400, they get 432, 464 and 496.
  Respawn();
  for (int i = 0; i < kFollowers; ++i) {
    TAvinnoB* f = FFollowers[static_cast<size_t>(i)];
    if (!f) continue;
    f->FDir = FDir;
    f->FActive = 1;
    f->Respawn();
    const int off = 32 * (i + 1);
    f->SetX(FDir == 1 ? FX + off : FX - off);
  }
}

void TAvinnoA::Action() {
  TVoltaro* hero = FHero;
  switch (FState) {
    case asFlying:
      FlyOn(*this);
      // Flying right, the dive starts 32 px short of the hero's X: with him at 200, once FX is 168
      // or more. Without a hero it never starts.
      if (hero && (FDir == 0 ? hero->FX <= FX + 32 : hero->FX + 32 >= FX)) {
        FState = asDiving;
        SetEntry(*this, aeDive);
        FDiveX = FX;
      }
      break;
    case asDiving:
      MoveByAngle(DiveAngle(FDir), kSpeed);
      if (hero && FY >= hero->FY) {
        FState = asFlyingOn;
        SetEntry(*this, aeFly);
        FDiveY = FY;
      }
      break;
    default:
      FlyOn(*this);
      break;
  }
  Bob(*this);
}

// ---------------------------------------------------------------------------------------
// The followers

TAvinnoB::TAvinnoB(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, TAvinnoA* leader)
    : TEnemy(game, x, y, dir, hero, "avinno"), FLeader(leader) {
  FlockBitmap(*this);
}

void TAvinnoB::Respawn() {
  TEnemy::Respawn();
  FState = asFlying;
  if (TAvinnoA* leader = FLeader) FDir = leader->FDir;
}

void TAvinnoB::CheckDespawn() {
  const TCamera& cam = *FGame->FCamera;
  const bool inX = cam.X - 4 * FWidth <= FX && FX <= cam.X + 256 + 4 * FWidth;
  const bool inY = cam.Y - FHeight <= FY && FY <= cam.Y + 224 + FHeight;
  TAvinnoA* leader = FLeader;
  // Being out on one axis is enough. Clearing FActive is what lets the leader's CheckSpawn bring
  // the flock again.
  if ((!inX || !inY) && (!leader || leader->FActive == 0)) {
    FActive = 0;
    FSpawnState = 0;
  }
}

void TAvinnoB::Action() {
  // The test below is on FHP, not FActive: an inactive leader with HP left still guides the flock
  // by its marks.
  TAvinnoA* leader = FLeader;
  // A leader shot down (or gone) sends the flock straight on.
  if ((!leader || leader->FHP <= 0) && FState != asFlyingOn) {
    FState = asFlyingOn;
    SetEntry(*this, aeFly);
  }
  switch (FState) {
    case asFlying:
      FlyOn(*this);
      // -1 has to be ruled out first, since a bird flying right would pass FX >= -1 at once. At 32
      // px behind and 2 px a tick, the first follower reaches the mark about 16 ticks after the
      // leader.
      if (leader && leader->FDiveX != -1 && (FDir == 0 ? FX >= leader->FDiveX : FX <= leader->FDiveX)) {
        FState = asDiving;
        SetEntry(*this, aeDive);
      }
      break;
    case asDiving:
      MoveByAngle(DiveAngle(FDir), kSpeed);
      // This is the leader's recorded height, so the followers level out there even if the hero
      // has moved since.
      if (leader && leader->FDiveY != -1 && FY >= leader->FDiveY) {
        FState = asFlyingOn;
        SetEntry(*this, aeFly);
      }
      break;
    default:
      FlyOn(*this);
      break;
  }
  Bob(*this);
}

}  // namespace vqx
