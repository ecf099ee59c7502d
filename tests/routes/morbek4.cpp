// The last fortress stage from its entry: right through the test room's sections 0, 13 and
// 14 and down its hole, left along the way down (15) to its wall and down the hole there into
// the capsule room (1); into each capsule in turn for its rematch (sections 2-9), then section
// 10 over the count jets, the walking machine's room (11) and the villain capsule's (12),
// whose defeat plays the closing scenes into the ending. The rematches and the machine are
// fought by tests/routes/fight.h, each with the weapon its boss fears that the route can aim.
#include "bosses/mcapsule/mcapsule.h"
#include "bosses/mmachine/mmachine.h"
#include "enemies/morbek4/morbek4_gimmicks.h"
#include "engine/game.h"
#include "stage/boss.h"
#include "stage/hero.h"
#include "tests/routes/fight.h"
#include "tests/routes/stage_routes.h"

namespace vqx::test {

// The capsules of the capsule room in the order the hero goes into them: the four on the
// floor from where he drops in between the middle two (the right one first), then up the left
// ladder to the two on the left ledges, and up the right one to the two on the right.
const int kCapsuleOrder[8] = {8, 9, 7, 6, 4, 2, 5, 3};

namespace {

TCapsule* NextCapsule(TGame& g) {
  for (int destination : kCapsuleOrder)
    for (TCapsule* c : g.FEnemies->OfType<TCapsule>())
      if (c->FDestination == destination && c->FDone == 0) return c;
  return nullptr;
}

// In the capsule room: on the capsule's level, walk into it; below it, walk to the ladder on
// its side and climb (to the top for the upper ledge, for the middle ledge let go with a jump
// towards it just above its top); above it, walk off the ledge towards the room's middle.
void CapsuleRoomKeys(RouteTick& t, RouteKeys& k) {
  TVoltaro& h = t.h;
  TCapsule* c = NextCapsule(t.g);
  if (!c || h.FControl == 0) return;
  // Where he stands in it; the ladders of columns 4 and 11 as he takes them.
  const int tx = c->FX + 8 - 16, ty = c->FY + 1;
  const bool left = tx < 128;
  const int ladder = left ? 56 : 168, side = left ? kVkLeft : kVkRight;
  if (h.FState == hsLadder) {
    if (ty > 960 && h.FY <= ty - 3) {
      k.Hold(kVkJump);
      k.Hold(side);
    } else {
      k.Hold(kVkUp);
    }
  } else if (h.FState == hsAir) {
    if (h.FY < ty) WalkToward(t, k, tx, 1);
  } else if (h.FY >= ty - 2 && h.FY <= ty + 2) {
    WalkToward(t, k, tx, 1);
  } else if (h.FY < ty) {
    WalkToward(t, k, 112, 1);
  } else if (h.FX >= ladder - 3 && h.FX <= ladder + 3) {
    k.Hold(kVkUp);
  } else {
    WalkToward(t, k, ladder, 1);
  }
}

// The villain capsule: only a charged shot hurts it. Attack held all the time; while it
// shows itself, turned towards it, with a jump when it hangs above the shot's line, and
// Attack let go for one pass (the shot) once the charge is full and the line meets it.
// Beaten, Attack tapped now and then (it turns the rival's pages in the closing scenes).
void VillainCapsuleKeys(RouteTick& t, RouteKeys& k) {
  k.Hold(kVkAttack);
  const TVoltaro& h = t.h;
  const TMCapsule* c = nullptr;
  for (TMCapsule* m : t.g.FEnemies->OfType<TMCapsule>()) c = m;
  if (c && c->FState >= TMCapsule::csDefeated) {
    k.Clear();
    k.Pulse(kVkAttack, t.inSection, 100, 3);
    return;
  }
  if (!c || h.FControl == 0 || c->FState != TMCapsule::csShown) return;
  const int centre = c->FX + TMCapsule::kWidth / 2, line = h.FY + 16;
  const bool behind = h.FDir == 0 ? centre < h.FX + 16 : centre > h.FX + 16;
  const bool onFloor = h.FState == hsStand || h.FState == hsWalk;
  if (behind && onFloor) {
    k.Hold(h.FDir == 0 ? kVkLeft : kVkRight);
    return;
  }
  const bool meets = line >= c->FY + 8 && line <= c->FY + TMCapsule::kHeight - 8;
  if (!meets && line > c->FY + TMCapsule::kHeight - 8) {
    if (onFloor || h.FSpeedY < 0) k.Hold(kVkJump);
  }
  if (meets && h.FCharge >= 90) k.Release(kVkAttack);
}

// The weapon each room's boss fears most that the route can aim, by room: the scrap shield
// for the ice boss, the ice cracker for the claw and kablo bosses, the strike for the scrap
// yard's, the noise for the car boss, the coil for the bat; the charged shot for the storm
// boss (the strike's energy goes to the scrap yard's), the spring boss (his weak claw is a
// close-range weapon) and the walking machine.
// While the walking machine walks with its small walkers out, the hero keeps behind it: then it
// walks straight out of the view into the big jump, whose landing ends the walkers.
int MachineSide(const TBoss& boss) {
  const auto* machine = dynamic_cast<const TMMachine*>(&boss);
  if (!machine || machine->FState != TMMachine::msWalk) return 0;
  return machine->FDir == 0 ? -1 : 1;
}

FightPlan RoomPlan(int room) {
  static constexpr int kWeapons[] = {3, 1, 2, 0, 6, 0, 8, 1};
  FightPlan plan;
  if (room >= kFirstRematchRoom && room <= kLastRematchRoom) plan.weapon = kWeapons[room - kFirstRematchRoom];
  if (room == 11) plan.side = MachineSide;
  return plan;
}

void Keys(RouteTick& t, RouteKeys& k) {
  const int s = t.section, n = t.inSection;
  if (s == 0 || s == 13 || s == 14 || s == 15) {
    k.Hold(s == 15 ? kVkLeft : kVkRight);
  } else if (s == 1) {
    CapsuleRoomKeys(t, k);
  } else if (s >= kFirstRematchRoom && s <= kLastRematchRoom) {
    FightKeys(t, k, RoomPlan(s));
  } else if (s == 10) {
    k.Hold(kVkRight);  // onto the first jet with a jump, and over the pit
    k.Pulse(kVkJump, n, 40, 22);
  } else if (s == 11) {
    FightKeys(t, k, RoomPlan(s));
  } else if (s == 12) {
    if (TakeWeapon(t, k, 0)) VillainCapsuleKeys(t, k);
  }
}

}  // namespace

std::vector<StageRoute> Morbek4Routes() {
  std::vector<int> sections = {0, 13, 14, 15};
  std::vector<std::pair<int, std::string>> meets = {{1, "TCapsule"}};
  for (int room : kCapsuleOrder) {
    sections.push_back(1);
    sections.push_back(room);
    meets.emplace_back(room, BossClass(CapsuleBoss(room)));
  }
  for (int s : {10, 11, 12}) sections.push_back(s);
  meets.insert(meets.end(), {{10, "TCountJet"}, {11, "TMMachine"}, {12, "TMCapsule"}});
  return {{"morbek4", "morbek4", -1, 4, Keys, sections, meets, 60000}};
}

}  // namespace vqx::test
