// The jungle stage from its first section to its boss: the egg shot until its hatchling is
// dead (section 0) and the plated walker likewise (1); over the log pit on the two floating
// logs (2); down into the tyrant lizard's arena (3), up its ladder to shoot the head until the
// lizard is dead (after its fire breath has been seen), then right along the passage its
// death opens and up the passage's ladder into section 4, where the sky behind it is still
// up, past the trees and the beehive once a bee is out (4); the cage cut with a fully charged
// shot and the bird watched until it has flown off and is his (5); on through 6 and 7; onto
// the sleeping dinosaur's saddle and carried over the gap until it ducks for the low ceiling,
// off behind it and over the step on foot (8); the boss (9). The buster alone: the flame
// wheel that burns the trees comes from a later stage's boss.
#include "enemies/rendo/dorsaplax.h"
#include "enemies/rendo/king.h"
#include "enemies/rendo/ovulor.h"
#include "enemies/rendo/rendo_platforms.h"
#include "enemies/rendo/rendo_trees.h"
#include "engine/game.h"
#include "stage/boss.h"
#include "stage/hero.h"
#include "tests/routes/stage_routes.h"

namespace vqx::test {

namespace {

// A jump: Jump pressed (let go for one pass first when it is still held from the last one)
// and held in the air for the jump's full height (see HoldJump).
void JumpNow(RouteTick& t, RouteKeys& k) {
  long long& held = t.memo["jumpHeld"];
  if (held && OnFloor(t.h)) {
    held = 0;
    return;
  }
  held = 1;
  k.Hold(kVkJump);
}

void HoldJump(RouteTick& t, RouteKeys& k) {
  if (t.memo["jumpHeld"]) k.Hold(kVkJump);
}

// Sections 0 and 1: the egg (the shots start its hatching) and its hatchling; the walker.
// The buster at it, towards it while it is far, turned to it when it is near, a step back
// when it is close in front; on once it is gone.
template <class T>
void ClearWay(RouteTick& t, RouteKeys& k) {
  const T* enemy = FirstOf<T>(*t.g.FEnemies);
  if (!enemy || !enemy->FActive) {
    k.Hold(kVkRight);
    return;
  }
  const double centre = enemy->FX + enemy->FWidth / 2.0;
  if (enemy->FX > t.h.FX + 120)
    k.Hold(kVkRight);
  else if (OnFloor(t.h) && centre > t.h.FX + 16 && centre < t.h.FX + 56)
    k.Hold(kVkLeft);  // backs off, and turns round after
  else
    FaceToward(t, k, centre);
  Fire(t, k);
}

// ---- The logs ----

// The passes a log will still hold a hero standing on it before it sinks (0 once it sinks).
int LogTicksLeft(const TMaruta& m) {
  if (m.FY != m.FSpawnY || m.FAnimLoops > 0 || (m.FAnimIndex >= TMaruta::eSink && m.FAnimIndex < TMaruta::eDip))
    return 0;
  if (m.FAnimIndex >= TMaruta::eDip) return 40;  // dipped: it rises again, three times as fast
  const int spent = m.FAnimIndex * 6 + m.FAnimTick;
  return m.FSinking ? (72 - spent) / 2 : 72 - spent;
}

// Whether a log will be there to land on after a jump (about 40 passes): up long enough, or
// sunk far and about to come up again.
bool LogHolds(const TMaruta& m) { return LogTicksLeft(m) >= 46 || (m.FY > m.FSpawnY + 180 && m.FSpeedY >= 24); }

// Over the pit: from its edge onto the first log when it will hold him, on to the second when
// that one will (back to the edge if the first is about to sink first), then onto the far
// floor.
void LogKeys(RouteTick& t, RouteKeys& k) {
  TVoltaro& h = t.h;
  std::vector<const TMaruta*> logs;
  for (const TMaruta* m : t.g.FEnemies->OfType<TMaruta>()) logs.push_back(m);
  if (logs.size() != 2) {
    k.Hold(kVkRight);
    return;
  }
  const TMaruta& first = logs[0]->FX < logs[1]->FX ? *logs[0] : *logs[1];
  const TMaruta& second = &first == logs[0] ? *logs[1] : *logs[0];
  long long& aim = t.memo["logAim"];  // where the jump comes down
  if (h.FState == hsAir) {
    HoldJump(t, k);
    if (aim != 0) WalkToward(t, k, static_cast<double>(aim), 2);
    return;
  }
  if (!OnFloor(h)) return;
  const int edge = first.FX - 14;
  if (h.FX >= second.FX + 40) {
    aim = 0;
    k.Hold(kVkRight);
  } else if (h.FX >= second.FX - 20) {
    aim = second.FX + 80;
    JumpNow(t, k);
  } else if (h.FX >= first.FX - 10) {
    if (LogHolds(second)) {
      aim = second.FX + 16;
      JumpNow(t, k);
    } else if (LogTicksLeft(first) < 10) {
      aim = edge - 20;
      JumpNow(t, k);
    } else {
      t.memo["jumpHeld"] = 0;
    }
  } else if (WalkToward(t, k, edge, 1) && LogHolds(first)) {
    aim = first.FX + 16;
    JumpNow(t, k);
  } else {
    t.memo["jumpHeld"] = 0;
  }
}

// ---- The tyrant lizard ----

constexpr int kArenaLadderX = 984, kPassageLadderX = 1032;  // the hero's X on each ladder
// Below this the shots wait for the fire breath: at most three shots are out, 40 HP each at
// the test's shot strength, so the lizard lives on.
constexpr int kKingHoldHP = 120;

// Up the arena's ladder to the height of the head and the buster into it (climbing only
// between shots: a shot holds him on the ladder). The head hurts too, and knocks him off the
// ladder: while it stands over the ladder, or comes forward to it, he waits below it. Near
// the lizard's end the shooting waits until its fire breath has come. Once it is dying, off
// the ladder and right, and up the passage's ladder once its death has opened the view.
void KingKeys(RouteTick& t, RouteKeys& k) {
  TVoltaro& h = t.h;
  const TKing* king = FirstOf<TKing>(*t.g.FEnemies);
  if (Sees(t.g, "TKingFire")) t.memo["kingFire"] = 1;
  if (king && king->FActive && king->FKingState != TKing::ksDying) {
    // The head's hurting box (from the jaw point, 56 px wide) reaches the ladder.
    const int head = king->FX + king->FJawX, jaw = king->FY + king->FJawY;
    const int reach = head + 55 - (kArenaLadderX + 9);  // its right edge past his left one
    const bool over = reach >= -2 || (reach >= -20 && king->FForward == 1 && !king->Planted());
    // His shot's line (11-16 px below him) through the middle of the head; below its reach.
    const int aim = over ? jaw + 32 : jaw - 4;
    if (h.FState == hsLadder) {
      if (h.FY > aim + 6 && h.FShootTimer == 0 && !over) {
        k.Hold(kVkUp);
      } else if (h.FY < aim - (over ? 0 : 6) && (h.FShootTimer == 0 || over)) {
        k.Hold(kVkDown);
      } else if (!over) {
        if (h.FDir == 0) k.Hold(kVkLeft);
        if (king->FHP > kKingHoldHP || t.memo["kingFire"]) Fire(t, k);
      }
    } else if (OnFloor(h) && WalkToward(t, k, kArenaLadderX, 3)) {
      k.Hold(kVkUp);
    }
    return;
  }
  if (h.FState == hsLadder && h.FX < kPassageLadderX - 16) {
    JumpNow(t, k);  // lets go of the arena's ladder
  } else if (h.FState == hsLadder) {
    k.Hold(kVkUp);
  } else if (OnFloor(h)) {
    t.memo["jumpHeld"] = 0;
    if (WalkToward(t, k, kPassageLadderX, 3)) k.Hold(kVkUp);
  }
}

// Up out of the passage, then past the trees and the hive, waiting near the exit until a bee
// has come out.
void TreeKeys(RouteTick& t, RouteKeys& k) {
  if (t.h.FState == hsLadder) {
    k.Hold(kVkUp);
    return;
  }
  if (Sees(t.g, "TBee")) t.memo["bee"] = 1;
  if (t.memo["bee"] || t.h.FX < 1200) k.Hold(kVkRight);
}

// The support bird's cage: towards it with the buster charging (no plain shot, which would
// set it swinging), the full charge let go into the cage hanging at rest; then waiting while
// the cage falls away and the bird flies off, until the bird is his.
void CageKeys(RouteTick& t, RouteKeys& k) {
  TVoltaro& h = t.h;
  const TJail* jail = FirstOf<TJail>(*t.g.FEnemies);
  if (t.g.FItemSet.test(kBirdItemBit) || !jail) {
    k.Hold(kVkRight);
  } else if (!jail->FCut) {
    k.Hold(kVkAttack);
    if (h.FX < jail->FX - 80)
      k.Hold(kVkRight);
    else if (h.FCharge >= 90 && jail->FSpeedX == 0 && h.FDir == 0)
      k.Release(kVkAttack);
  }
}

// The dinosaur: up onto its saddle while it sleeps and carried over the gap; when it ducks
// for the low ceiling, off its back behind it, then on on foot under the ceiling and up the
// step where it turns, and on into the boss room's door. No shot: its head can be hurt.
void RideKeys(RouteTick& t, RouteKeys& k) {
  TVoltaro& h = t.h;
  const TSaddlor* dino = FirstOf<TSaddlor>(*t.g.FEnemies);
  long long& phase = t.memo["ride"];  // 0 getting on and riding, 1 off its back, 2 on foot
  if (t.inSection == 0) phase = 0;    // entered afresh (also on a restart here)
  if (phase == 0 && dino && dino->FActive) {
    const int top = dino->FY + dino->FSolidBox.Top;
    const int saddle = dino->FX + dino->FSolidBox.Left + 13 - 16;  // his X over its middle
    if (h.FState == hsAir) {
      HoldJump(t, k);
      if (h.FY < top - 32) WalkToward(t, k, saddle, 1);
    } else if (OnFloor(h) && h.FY + 31 < top + 4) {
      t.memo["jumpHeld"] = 0;  // riding
      if (dino->FAnimIndex >= TSaddlor::eDuck) phase = 1;
    } else if (OnFloor(h) && WalkToward(t, k, saddle - 40, 3)) {
      JumpNow(t, k);
    }
    return;
  }
  if (phase == 1) {
    if (OnFloor(h) && h.FY < 150)
      k.Hold(kVkLeft);  // off the back of the saddle
    else if (OnFloor(h))
      phase = 2;
    return;
  }
  if (h.FState == hsAir) {
    HoldJump(t, k);
  } else if (OnFloor(h) && t.g.IsTileBlocked(h.FX + 21 + 12, h.FY + 20) &&
             !t.g.IsTileBlocked(h.FX + 21 + 12, h.FY - 12)) {
    JumpNow(t, k);  // up the step ahead (not at the boss room's wall, whose door he walks into)
  } else {
    t.memo["jumpHeld"] = 0;
  }
  k.Hold(kVkRight);
}

// The boss: turned towards him, the buster and a jump now and then; keys mashed while goo
// holds the hero.
void BossKeys(RouteTick& t, RouteKeys& k) {
  TVoltaro& h = t.h;
  if (h.FGooTimer > 0) {
    k.Pulse(kVkLeft, t.inSection, 4, 2);
    k.Pulse(kVkRight, t.inSection + 2, 4, 2);
    return;
  }
  FaceBoss(t, k);
  Fire(t, k);
  k.Pulse(kVkJump, t.inSection, 40, 20);
}

void Keys(RouteTick& t, RouteKeys& k) {
  switch (t.section) {
    case 0:
      ClearWay<TOvulor>(t, k);
      break;
    case 1:
      ClearWay<TDorsaplax>(t, k);
      break;
    case 2:
      LogKeys(t, k);
      break;
    case 3:
      KingKeys(t, k);
      break;
    case 4:
      TreeKeys(t, k);
      break;
    case 5:
      CageKeys(t, k);
      break;
    case 8:
      RideKeys(t, k);
      break;
    case 9:
      BossKeys(t, k);
      break;
    default:
      k.Hold(kVkRight);
      break;
  }
}

}  // namespace

std::vector<StageRoute> RendoRoutes() {
  return {{"rendo",
           "rendo",
           2,
           0,
           Keys,
           {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
           {{0, "TOvulor"},
            {1, "TDorsaplax"},
            {2, "TMaruta"},
            {3, "TKing"},
            {3, "TKingBack"},
            {3, "TKingFire"},
            {4, "TKingBack"},
            {4, "TTree"},
            {4, "THive"},
            {4, "TBee"},
            {5, "TJail"},
            {8, "TSaddlor"},
            {9, "TRendoMan"}},
           13000}};
}

}  // namespace vqx::test
