// The haunted castle from its first section, both ways through it.
//
// The main way: right past the intro moon (0), the turret, bats, thrower and press (1), down
// the pit into the zombies' ground (2) and along the dark candle room (3, 4) to its ladder, up
// into the haunted van's room (7). There the hero fires only while the van is open, so that
// its body goes first and it breaks the floor: down through it into the candle room again,
// on through the moonlit room of the hunzels (5) to its ladder, down the way to the lift's
// shaft (11) and onto the lift (12). Standing in its middle he shoots the zombies that come
// out of the elevator doors on both sides, so that none knocks him off, and at the top he
// walks on into the boss room (6).
//
// The side way ("duskel-side"): the same to the van's room, where he fires only while the
// van is closed and faces him, from a jump at its eyes' height, so that its eyes go first and
// it rams the right wall open; through it into the passage (8) and the elder brother's door
// (9): the duel, the talk and the shield he gives, which comes down on the hero where he
// waits; then out of the room by its right door (10) and down its hole into the moonlit room,
// over the ladder's top and the lift's mouth into the boss room.
//
// The boss: the hero keeps to the room's middle while the boss is up by the ceiling and runs
// from his swoops, so that he soon lands and stays low; turned to him, the buster.
#include <algorithm>
#include <cstdlib>

#include "bosses/duskel/duskelman.h"
#include "bosses/duskel/scarlo.h"
#include "enemies/duskel/elevator.h"
#include "enemies/duskel/van.h"
#include "enemies/duskel/zombies.h"
#include "engine/game.h"
#include "stage/hero.h"
#include "tests/routes/stage_routes.h"

namespace vqx::test {

namespace {

// Places of the placeholder castle, in stage pixels (the hero's X, his cell's left edge).
constexpr int kCandleLadderX = 2824;  // under the ladder up into the van's room
constexpr int kBrokenFloorX = 2864;   // over the floor the van breaks (X 2848-2911)
constexpr int kSideHoleX = 3696;      // over section 10's hole (X 3680-3743)
constexpr int kWayDownX = 3704;       // on the ladder down from the moonlit room to the lift (X 3712-3727)
constexpr int kLiftMiddle = 3952;     // the middle of the lift (X 3904-4031)
// The hero's X out of the van room's low passage (where he cannot jump), its right wall.
constexpr int kVanRoomLeft = 2870, kVanRoomRight = 3056;
constexpr int kBossRoomMiddle = 4208;                     // the hero's X in the boss room's middle (X 4128-4319)

int Frame(const TRealObj& o) {
  return o.FAnimIndex >= 0 && o.FAnimIndex < kAnimEntries ? o.FAnimFrames[static_cast<size_t>(o.FAnimIndex)] : -1;
}

// Attack pressed now unless it was pressed on the pass before (each press is one shot).
void Shoot(RouteTick& t, RouteKeys& k) {
  long long& last = t.memo["shot"];
  if (t.inStage - last < 2) return;
  k.Hold(kVkAttack);
  last = t.inStage;
}

// Whether a buster shot fired now from the air would meet the van's damage box head on: at
// its height, the hero turned to it; the eyes only from the side the van faces (its shield
// covers the other).
bool ShotMeetsVan(const TVoltaro& h, const TVan& v, bool eyes) {
  const int top = h.FY - 4 + 13, bottom = h.FY - 4 + 18;  // the shot's box
  if (h.FState != hsAir || bottom < v.FY + v.FDamageBox.Top || top > v.FY + v.FDamageBox.Bottom) return false;
  const int centre = h.FX + 16;
  const bool fromLeft = h.FDir == 0 && centre < v.FX + v.FDamageBox.Left;
  const bool fromRight = h.FDir == 1 && centre > v.FX + v.FDamageBox.Right;
  if (!eyes) return fromLeft || fromRight;
  return v.FDir == 1 ? fromLeft : fromRight;
}

// The van's room. Up the ladder; then the hero keeps clear of the van, on the side with more
// room (it turns to face him there), jumps while the pool he means to destroy is exposed
// (the eyes while it is closed, the body while it is open) and shoots whenever a shot would
// meet it. Once the van has broken its way out: along the side way through the wall, or
// down through the floor.
void VanRoom(RouteTick& t, RouteKeys& k, bool eyes) {
  TVoltaro& h = t.h;
  if (h.FState == hsLadder) {
    k.Hold(kVkUp);
    return;
  }
  TVan* v = FirstOf<TVan>(*t.g.FEnemies);
  if (!v) return;
  if (v->FMode == TVan::mDestroyed && v->FActive == 0) {
    if (eyes)
      k.Hold(kVkRight);
    else
      WalkToward(t, k, kBrokenFloorX, 4);
    return;
  }
  const int f = Frame(*v);
  const bool exposed = v->FMode != TVan::mDestroyed && (eyes ? f == 0 : f > 3);
  const int left = v->FX + 23, right = v->FX + 104;  // its body's extent
  const bool leftSide = left - kVanRoomLeft >= kVanRoomRight - right;
  const double spot =
      leftSide ? std::max<double>(kVanRoomLeft, left - 56) : std::min<double>(kVanRoomRight - 32, right + 24);
  const bool there = OnFloor(h) ? WalkToward(t, k, spot, 12) : true;
  if (there) FaceToward(t, k, v->FX + v->FWidth / 2);
  if (exposed && there && OnFloor(h) && t.inStage % 2 == 0) k.Hold(kVkJump);
  HoldJumpWhileRising(t, k);
  if (exposed && ShotMeetsVan(h, *v, eyes)) Shoot(t, k);
}

// The lift: onto it, then from its middle the nearest zombie that can be hit is faced and
// shot; at the top, off it to the right.
void LiftRoom(RouteTick& t, RouteKeys& k) {
  TVoltaro& h = t.h;
  const TEvDuskel* lift = FirstOf<TEvDuskel>(*t.g.FEnemies);
  if (!lift || lift->FPhase == TEvDuskel::lpWaiting) {
    k.Hold(kVkRight);
    return;
  }
  if (lift->FFloor == TEvDuskel::kLastFloor) {
    k.Hold(kVkRight);
    return;
  }
  if (!OnFloor(h)) return;
  const TZombie* near = nullptr;
  for (const TZombie* z : t.g.FEnemies->OfType<TZombie>())
    if (z->FActive == 1 && z->FDamageBox.Right > z->FDamageBox.Left &&
        (!near || std::abs(z->FX + 8 - h.FX) < std::abs(near->FX + 8 - h.FX)))
      near = z;
  if (!WalkToward(t, k, kLiftMiddle, 6)) return;
  if (!near) return;
  const int centre = near->FX + near->FWidth / 2;
  const bool behind = h.FDir == 0 ? centre < h.FX + 16 : centre > h.FX + 16;
  if (behind) {
    k.Hold(h.FDir == 0 ? kVkLeft : kVkRight);
    return;
  }
  Shoot(t, k);
}

// The elder brother's room: at him while he duels, turned towards him; his pages turned with
// Attack (the shield he gives comes down on the hero meanwhile); once control is back, out
// to the right.
void BrotherRoom(RouteTick& t, RouteKeys& k) {
  TVoltaro& h = t.h;
  const TScarlo* s = FirstOf<TScarlo>(*t.g.FEnemies);
  if (h.FControl == 0) {
    k.Pulse(kVkAttack, t.inSection, 20, 3);
    return;
  }
  if (s && s->FActive == 1 && s->FState >= TScarlo::ssShoot && s->FState != TScarlo::ssBeaten) {
    FaceToward(t, k, s->FX + 16);
    k.Pulse(kVkJump, t.inSection, 50, 16);
    Fire(t, k);
    return;
  }
  k.Hold(kVkRight);
}

// The boss: held, the hero works himself free with every key pressed by turns. While the
// boss is up by the ceiling the hero keeps to the room's middle; when he winds up for a
// swoop the hero runs away from him, so that the dive misses (the middle leaves room on
// either side): then the boss soon lands by a wall and stays low for his beams and balls.
// Turned to him, the buster whenever the hero is not running.
void BossRoom(RouteTick& t, RouteKeys& k) {
  TVoltaro& h = t.h;
  if (h.FGrabTimer > 0) {
    if (t.inSection % 2 == 0)
      for (int vk : {kVkAttack, kVkJump, kVkUp, kVkDown, kVkLeft, kVkRight}) k.Hold(vk);
    return;
  }
  const TDuskelMan* b = FirstOf<TDuskelMan>(*t.g.FEnemies);
  if (!b || h.FControl == 0) return;
  const int centre = b->FX + b->FWidth / 2;
  long long& away = t.memo["dodge"];
  if (b->FState == TDuskelMan::dsCrawl && (b->FAnimIndex == deSwoop || b->FAnimIndex == deDive)) {
    if (away == 0) away = centre < h.FX + 16 ? kVkRight : kVkLeft;
    k.Hold(static_cast<int>(away));
    return;
  }
  away = 0;
  const bool up = b->FState == TDuskelMan::dsRise || b->FState == TDuskelMan::dsCrawl;
  if (up && !WalkToward(t, k, kBossRoomMiddle, 8)) return;
  FaceToward(t, k, centre);
  Fire(t, k);
}

void Keys(RouteTick& t, RouteKeys& k, bool side) {
  TVoltaro& h = t.h;
  switch (t.section) {
    case 4:
      // First up the ladder into the van's room, after it on to the right.
      if (t.memo.count("van") == 0 && h.FX >= kCandleLadderX - 64) {
        if (WalkToward(t, k, kCandleLadderX, 1) || h.FState == hsLadder) k.Hold(kVkUp);
        return;
      }
      RunRight(t, k);
      return;
    case 7:
      t.memo["van"] = 1;
      VanRoom(t, k, side);
      return;
    case 5:
      // The main way takes the ladder down to the lift; the side way walks on over it.
      if (side || h.FX < kWayDownX - 32) {
        RunRight(t, k);
        return;
      }
      if (WalkToward(t, k, kWayDownX, 1) || h.FState == hsLadder) k.Hold(kVkDown);
      return;
    case 9:
      BrotherRoom(t, k);
      return;
    case 10:
      WalkToward(t, k, kSideHoleX, 2);
      return;
    case 11:
      k.Hold(h.FState == hsLadder ? kVkDown : kVkRight);
      return;
    case 12:
      LiftRoom(t, k);
      return;
    case 6:
      BossRoom(t, k);
      return;
    default:
      RunRight(t, k);
      return;
  }
}

void MainKeys(RouteTick& t, RouteKeys& k) { Keys(t, k, false); }
void SideKeys(RouteTick& t, RouteKeys& k) { Keys(t, k, true); }

}  // namespace

std::vector<StageRoute> DuskelRoutes() {
  // Both ways: the intro moon, the dark candle room, the moonlit room and its hunzels, the van.
  const std::vector<std::pair<int, std::string>> both = {{0, "TMoon"}, {3, "TCandleMaster"}, {3, "TCandle"},
                                                         {5, "TMoon"}, {5, "THunzel"},       {7, "TVan"}};
  std::vector<std::pair<int, std::string>> mainMeets = both, sideMeets = both;
  mainMeets.insert(mainMeets.end(), {{12, "TEvDuskel"}, {12, "TZombie"}, {6, "TDuskelMan"}});
  sideMeets.insert(sideMeets.end(), {{9, "TScarlo"}, {9, "TScarloShield"}, {6, "TDuskelMan"}});
  return {{"duskel", "duskel", 8, 0, MainKeys, {0, 1, 2, 3, 4, 7, 4, 5, 11, 12, 6}, mainMeets, 15000},
          {"duskel-side", "duskel", 8, 0, SideKeys, {0, 1, 2, 3, 4, 7, 8, 9, 10, 5, 6}, sideMeets, 12500}};
}

}  // namespace vqx::test
