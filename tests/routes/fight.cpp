#include "tests/routes/fight.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bosses/kablo/kabloman.h"
#include "bosses/mmachine/mmachine.h"
#include "bosses/velox/veloxman.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "stage/boss.h"
#include "stage/enemy.h"
#include "stage/enemy_attack.h"
#include "stage/hero.h"
#include "stage/item.h"
#include "tests/routes/foresee.h"

namespace vqx::test {

namespace {

// Passes looked ahead; in the air on to the landing, up to the longest.
constexpr int kHorizon = 36, kLongest = 60;
constexpr double kTrail = 10;       // passes of a fast threat's way behind it that still hurt
constexpr double kBossMargin = 12;  // px beside a boss's touch box (a third of it below)
constexpr double kSuction = 2;      // the car boss's suction, px a pass
constexpr double kMotionJump = 12;  // px an object moves in a pass at most; more is a jump
// The walking machine's small walkers: their walk, the X of their middle in their cell, and
// the pause of a turn.
constexpr double kWalkerSpeed = 1.9, kWalkerCentre = 24;
constexpr int kWalkerPause = 60;
// The energy a shot of each boss weapon takes (the scrap shield's raising, the coil's pair).
constexpr int kWeaponCost[] = {0, 10, 10, 30, 20, 10, 10, 20, 10};
constexpr int kJumpReach = 48;  // how much higher a jump's shot goes
// A general bomb's touch box and its ticks; the kablo boss's bombs burst at this count.
constexpr TRect kBlastBox{11, 11, 53, 53};
constexpr int kBlastTicks = 16, kBombFuse = 120;
constexpr int kSlideTicks = 26;
constexpr double kSlideSpeed = 2.5;

// Something that hurts or holds the hero on contact, and where it is heading: its motion over
// the last pass and its fall (taken to stop on the floor).
struct Threat {
  Box box;
  double vx, vy, ay;
  int from = 0, to = 1 << 20;  // the passes ahead it is there (a bomb's blast later)
  // A walking machine's small walker, which walks at the hero and turns after him (with a
  // pause) whenever he gets behind it: its facing (1 right, -1 left), pause and centre offset.
  bool walker = false;
  int facing = 0, pause = 0;
  double centre = 0;
};

// An object's motion since the last pass, from its place then (kept in the route's notes by
// the object's address; notes of objects not seen for a while are dropped): not known (none)
// unless it was seen on the last pass, nor when it has jumped more than 12 px across or up
// and down since (another object where a gone one was, or one put elsewhere).
void Motion(RouteTick& t, const TRealObj& o, double& vx, double& vy, double& ay) {
  char key[40];
  std::snprintf(key, sizeof key, "@%p", static_cast<const void*>(&o));
  const std::string base = key;
  long long& x = t.memo[base + "x"];
  long long& y = t.memo[base + "y"];
  long long& seen = t.memo[base + "t"];
  long long& lastVY = t.memo[base + "vy"];
  auto px = [](long long v) { return static_cast<double>(v) / 256; };
  vx = vy = ay = 0;
  const double dx = o.FExactX - px(x), dy = o.FExactY - px(y);
  const bool known = seen == t.inStage - 1 && seen != 0 && std::abs(dx) <= kMotionJump && std::abs(dy) <= kMotionJump;
  if (known) {
    vx = dx;
    vy = dy;
    const double a = vy - px(lastVY);
    if (a > 0 && a <= 1.5) ay = a;
  }
  x = std::llround(o.FExactX * 256);
  y = std::llround(o.FExactY * 256);
  seen = t.inStage;
  lastVY = std::llround(vy * 256);
}

void ForgetOldMotion(RouteTick& t) {
  if (t.inStage % 600 != 0) return;
  std::vector<std::string> old;
  for (const auto& [key, value] : t.memo)
    if (key.size() > 2 && key[0] == '@' && key.back() == 't' && value < t.inStage - 2) old.push_back(key);
  for (const std::string& key : old) {
    const std::string base = key.substr(0, key.size() - 1);
    for (const char* f : {"x", "y", "t", "vy"}) t.memo.erase(base + f);
  }
}

// Every active enemy and enemy attack but the items. The boss is given a margin beside and
// below its touch box: some grab or hold the hero there, and a slide under one that sinks
// meets it. An attack without a touch box counts by its solid box (bubbles that trap, carry or
// push him); a kablo boss's bomb by the blast it becomes at 120 ticks.
std::vector<Threat> Threats(RouteTick& t) {
  std::vector<Threat> out;
  auto add = [&](const TRealObj& o, const TRect& r, double margin) {
    if (!RectIsSet(r)) return false;
    Threat th{BoxAt(o.FExactX, o.FExactY, r), 0, 0, 0};
    th.box.left -= margin;
    th.box.right += margin;
    th.box.bottom += margin / 3;
    Motion(t, o, th.vx, th.vy, th.ay);
    out.push_back(th);
    return true;
  };
  for (const TEnemy* e : t.g.FEnemies->As<TEnemy>())
    if (e->FActive == 1) add(*e, e->FTouchBox, dynamic_cast<const TBoss*>(e) ? kBossMargin : 0);
  for (const TEAObj* a : t.g.FEnemyAttacks->As<TEAObj>()) {
    if (dynamic_cast<const TItem*>(a)) continue;
    if (dynamic_cast<const THazaroBomb*>(a)) {
      Threat blast{BoxAt(a->FExactX - 16, a->FExactY - 16, kBlastBox), 0, 0, 0};
      blast.from = std::max(0, kBombFuse - a->FCounter);
      blast.to = blast.from + kBlastTicks;
      out.push_back(blast);
      continue;
    }
    const bool added = add(*a, a->FTouchBox, 0) || add(*a, a->FSolidBox, 0);
    if (const auto* mini = dynamic_cast<const TMiniMachine*>(a);
        added && mini && mini->FAnimIndex >= TMiniMachine::eWalk) {
      Threat& th = out.back();
      th.walker = true;
      th.vx = th.vy = th.ay = 0;
      th.facing = mini->FDir == 0 ? 1 : -1;
      th.pause = mini->FCounter;
      th.centre = mini->FExactX + kWalkerCentre - th.box.left;
    }
  }
  return out;
}

// The room the hero fights in: the view's limits less the walls' tile at each side, the standing
// Y on its floor (two tile rows above the view's bottom), and what moves him along besides his
// legs (the gale pushes a hero free of every status 1.5 px a pass, the car boss's suction
// pulls him in).
struct Room {
  double left, right, standY, wind;
};

Room RoomOf(const TGame& g, const TVoltaro& h) {
  const TCamera& cam = *g.FCamera;
  double wind = g.FWeather == kWeatherGale && h.IsStatusFree() ? (g.FWeatherFlip ? -1.5 : 1.5) : 0;
  for (const TVeloxMan* car : g.FEnemies->OfType<TVeloxMan>())
    if (car->FState == TVeloxMan::vsSuction && car->FAnimIndex >= veSuck && car->FAnimIndex <= veSuckLoop &&
        h.FInvulTimer == 0)
      wind += car->FX + 8 > h.FX ? kSuction : -kSuction;
  return {static_cast<double>(cam.GetLeft() + 6), static_cast<double>(cam.GetRight() - 38),
          static_cast<double>(cam.GetBottom() - 63), wind};
}

// One pass's keys in the fight: a way to walk, and a jump (started on the floor, kept in the
// air) or a slide (Down with Jump on the floor, the way he faces).
enum class Act { None, Jump, Slide };
struct Move {
  int dir;  // -1 left, 0 none, 1 right
  Act act;
};

// The first pass on which the hero, keeping to the move, would meet a threat (kHorizon at the
// latest, a jump's landing beyond); kLongest + 1 when he stays clear.
int FirstHit(const TVoltaro& h, const Room& room, std::vector<Threat> threats, Move m, bool canJump) {
  double x = h.FExactX, y = h.FExactY, vy = h.FSpeedY;
  enum { Floor, Air, Sliding } pose = h.FState == hsAir ? Air : h.FState == hsSlide ? Sliding : Floor;
  int slide = h.FState == hsSlide ? h.FSlideTimer : 0, slideDir = h.FSlideDir == 0 ? 1 : -1;
  for (int k = 1; k <= kHorizon || (pose == Air && k <= kLongest); ++k) {
    if (k == 1 && pose == Floor && canJump && m.act == Act::Jump) {
      y += kHeroJumpDrop;
      vy = kHeroJumpSpeed;
      pose = Air;
    } else if (k == 1 && pose == Floor && canJump && m.act == Act::Slide) {
      pose = Sliding;
      slide = kSlideTicks;
      slideDir = h.FDir == 0 ? 1 : -1;
    }
    if (pose == Sliding) {
      x = std::clamp(x + slideDir * kSlideSpeed + room.wind, room.left, room.right);
      if (--slide <= 0) pose = Floor;
    } else {
      x = std::clamp(x + m.dir * kHeroWalk + room.wind, room.left, room.right);
    }
    if (pose == Air) {
      if (m.act != Act::Jump && vy < 0) vy = 0;
      y += vy / 4;
      if (vy < 28) ++vy;
      if (vy > 0 && y + 25 >= room.standY + 31) {
        y = room.standY;
        pose = Floor;
      }
    }
    const Box hero = BoxAt(x, y, pose == Air ? kHeroAirBox : pose == Sliding ? kHeroSlideBox : kHeroStandBox);
    for (Threat& th : threats) {
      if (th.walker) {
        const double heroCentre = x + 16, own = th.box.left + th.centre;
        if (th.pause > 0) {
          --th.pause;
        } else if (th.facing > 0 ? heroCentre < own : own < heroCentre) {
          th.facing = -th.facing;
          th.pause = kWalkerPause;
        } else {
          th.box.left += th.facing * kWalkerSpeed;
          th.box.right += th.facing * kWalkerSpeed;
        }
        if (hero.Meets(th.box)) return std::min(k, kHorizon);
        continue;
      }
      if (k < th.from || k > th.to) continue;
      // A fast one is taken with the stretch it has just swept (a bolt's trail), a slow walker
      // with all of its way from where it is (it may stop, as one does that turns after him).
      const double speed = std::hypot(th.vx, th.vy);
      const double back = speed >= 3 ? kTrail : th.vy == 0 && th.ay == 0 ? k : 0;
      const double x0 = th.vx * k, x1 = th.vx * (k - back);
      double y0 = th.vy * k + th.ay * k * k / 2, y1 = th.vy * (k - back);
      const double floor = room.standY + 31;
      if (th.box.bottom <= floor && th.box.bottom + y0 > floor) y0 = floor - th.box.bottom;
      if (th.box.bottom <= floor && th.box.bottom + y1 > floor) y1 = floor - th.box.bottom;
      const Box b{th.box.left + std::min(x0, x1), th.box.top + std::min(y0, y1), th.box.right + std::max(x0, x1),
                  th.box.bottom + std::max(y0, y1)};
      if (hero.Meets(b)) return std::min(k, kHorizon);
    }
  }
  return kLongest + 1;
}

const TBoss* RoomBoss(const TGame& g) {
  if (g.FCurrentBoss) return g.FCurrentBoss;
  return FirstOf<TBoss>(*g.FEnemies);
}

// Whether a shot along the line from the hero's side would meet the boss's guard box before
// its damage box (and be turned away).
bool Guarded(const TBoss& boss, double centre, int top, int bottom) {
  const TRect& guard = boss.FGuardBox;
  if (!RectIsSet(guard) || bottom < boss.FY + guard.Top || top > boss.FY + guard.Bottom) return false;
  const TRect& damage = boss.FDamageBox;
  if (centre < boss.FExactX + boss.FWidth / 2.0) return guard.Left < damage.Left;
  return guard.Right > damage.Right;
}

// The side of the boss a shot can hurt it from: 1 right, -1 left, 0 either (no guard box).
int OpenSide(const TBoss& boss) {
  const TRect &guard = boss.FGuardBox, &damage = boss.FDamageBox;
  if (!RectIsSet(guard) || !RectIsSet(damage)) return 0;
  const int g = guard.Left + guard.Right, d = damage.Left + damage.Right;
  return d > g ? 1 : d < g ? -1 : 0;
}

// The weapon fired when its shot can meet the boss: the charged shot (Attack held, let go for a
// pass once the charge is full), or a press of a boss weapon while none of his shots is out.
// The ice cracker goes up or down on the diagonal towards a boss above or below his line.
void Fire(RouteTick& t, RouteKeys& k, const TBoss& boss, int weapon) {
  const TVoltaro& h = t.h;
  int top = 0, bottom = 0;
  ShotLine(h, weapon, top, bottom);
  const double centre = h.FExactX + 16, bossCentre = boss.FExactX + boss.FWidth / 2.0;
  const bool facing = h.FDir == 0 ? bossCentre > centre : bossCentre < centre;
  const bool open = RectIsSet(boss.FDamageBox) && boss.FInvulTimer == 0 && !Guarded(boss, centre, top, bottom);
  const int boxTop = boss.FY + boss.FDamageBox.Top, boxBottom = boss.FY + boss.FDamageBox.Bottom;
  const bool meets = bottom >= boxTop && top <= boxBottom;
  if (weapon == 0) {
    if (!(h.FCharge >= 90 && meets && facing && open)) k.Hold(kVkAttack);
    return;
  }
  if (!facing || !open || t.g.FHeroAttacks->Count() != 0 || t.inStage % 2 != 0) return;
  if (weapon == 1) {
    // The diagonal meets the boss's box where it is as far above (below) his line as ahead.
    const double ahead = std::abs(bossCentre - centre), mid = (top + bottom) / 2.0;
    const bool up = mid - ahead >= boxTop - 8 && mid - ahead <= boxBottom + 8;
    const bool down = mid + ahead >= boxTop - 8 && mid + ahead <= boxBottom + 8;
    if (meets || up || down) {
      if (!meets) k.Hold(up ? kVkUp : kVkDown);
      k.Hold(kVkAttack);
    }
    return;
  }
  if (meets) k.Hold(kVkAttack);
}

// Whether his weapon would fire now: the charge full, or no shot of his out; facing the boss
// while it can be hurt.
bool ReadyToFire(const TVoltaro& h, const TBoss& boss, int weapon) {
  const double centre = h.FExactX + 16, bossCentre = boss.FExactX + boss.FWidth / 2.0;
  const bool facing = h.FDir == 0 ? bossCentre > centre : bossCentre < centre;
  const bool ready = weapon == 0 ? h.FCharge >= 90 : h.FGame->FHeroAttacks->Count() == 0;
  return facing && ready && RectIsSet(boss.FDamageBox) && boss.FInvulTimer == 0;
}

// Whether the boss's box lies above the line of a shot from the floor but within a jump's
// reach (some 48 px higher).
bool AboveTheLine(const TVoltaro& h, const TBoss& boss, int weapon) {
  int top = 0, bottom = 0;
  ShotLine(h, weapon, top, bottom);
  const int boxBottom = boss.FY + boss.FDamageBox.Bottom;
  return boxBottom < top && boxBottom >= top - kJumpReach;
}

// Presses every key that shakes the hero free (every other pass) while something holds him:
// a grab, a bubble, goo, ice, a shock. Answers whether he is held.
bool ShakeFree(RouteTick& t, RouteKeys& k) {
  const TVoltaro& h = t.h;
  const bool held = h.FGrabTimer > 0 || h.FFrozenTimer > 0 || h.FGooTimer > 0 || h.FShockTimer > 0 ||
                    h.FFootIceTimer > 0 || Sees(t.g, "THazaroBubble") || (h.FControl == 0 && h.FHP > 0);
  if (held && t.inStage % 2 == 0)
    for (int vk : {kVkAttack, kVkJump, kVkUp, kVkDown, kVkLeft, kVkRight}) k.Hold(vk);
  return held;
}

}  // namespace

bool TakeWeapon(RouteTick& t, RouteKeys& k, int weapon) {
  const TVoltaro& h = t.h;
  if (h.FWeapon == weapon) return true;
  if (h.FControl && t.g.FHeroAttacks->Count() == 0 && t.inStage % 2 == 0) k.Hold(weapon > h.FWeapon ? kVkS : kVkA);
  return false;
}

void FightKeys(RouteTick& t, RouteKeys& k, const FightPlan& plan) {
  ForgetOldMotion(t);
  TGame& g = t.g;
  const TVoltaro& h = t.h;
  const TBoss* boss = RoomBoss(g);
  const Room room = RoomOf(g, h);
  if (!boss || boss->FHP <= 0) {
    // Beaten: the health it left.
    if (const TItem* item = FirstOf<TItem>(*g.FEnemyAttacks)) WalkToward(t, k, item->FX - 8, 2);
    return;
  }
  const std::vector<Threat> threats = Threats(t);
  if (ShakeFree(t, k)) return;
  // Off a ladder he has taken (there is none to fight from).
  if (h.FState == hsLadder) {
    if (t.inStage % 2 == 0) k.Hold(kVkJump);
    return;
  }
  if (!boss->FBarShown || h.FControl == 0) return;
  // The boss weapon while its energy lasts, then the charged shot.
  const int weapon = h.FEnergy[static_cast<size_t>(plan.weapon)] >= kWeaponCost[plan.weapon] ? plan.weapon : 0;
  if (!TakeWeapon(t, k, weapon)) return;

  // Where he would like to be: on the boss's open side, else on the side with more room.
  const double bossX = boss->FExactX + boss->FWidth / 2.0 - 16;
  int side = plan.side ? plan.side(*boss) : 0;
  if (side == 0) side = OpenSide(*boss);
  if (side == 0) side = bossX - room.left > room.right - bossX ? -1 : 1;
  double wantX = bossX + side * plan.distance;
  if (wantX < room.left || wantX > room.right) wantX = bossX - side * plan.distance;
  wantX = std::clamp(wantX, room.left, room.right);
  int wantDir = h.FExactX < wantX - 8 ? 1 : h.FExactX > wantX + 8 ? -1 : 0;
  // A boss whose box lies above his shot's line from the floor is shot from a jump, held to
  // its full height.
  const bool jumpToShoot = OnFloor(h) && ReadyToFire(h, *boss, weapon) && AboveTheLine(h, *boss, weapon);
  const Act wantAct = jumpToShoot || h.FState == hsAir ? Act::Jump : Act::None;

  // The move that keeps him clear longest; his wish among equals.
  long long& jumpHeld = t.memo["fight jump"];
  const bool onFloor = OnFloor(h);
  const bool canJump = onFloor && jumpHeld == 0;
  Move best{wantDir, wantAct};
  int bestHit = -1;
  bool bestWish = false;
  for (int dir : {wantDir, 0, -1, 1})
    for (Act act : {Act::None, Act::Jump, Act::Slide}) {
      if (act == Act::Slide && (dir != 0 || !canJump)) continue;
      if (act == Act::Jump && onFloor && !canJump) continue;
      const Move m{dir, act};
      const int hit = FirstHit(h, room, threats, m, canJump);
      const bool wish = dir == wantDir && act == wantAct;
      if (hit > bestHit || (hit == bestHit && wish && !bestWish)) {
        best = m;
        bestHit = hit;
        bestWish = wish;
      }
    }
  if (best.dir < 0) k.Hold(kVkLeft);
  if (best.dir > 0) k.Hold(kVkRight);
  bool jumpKey = false;
  if (best.act == Act::Slide) {
    k.Hold(kVkDown);
    jumpKey = true;
  } else if (best.act == Act::Jump) {
    jumpKey = onFloor ? canJump : h.FState == hsAir;
  }
  if (jumpKey) k.Hold(kVkJump);
  jumpHeld = jumpKey ? 1 : 0;

  // Turned to the boss when standing still.
  const double centre = h.FExactX + 16, bossCentre = boss->FExactX + boss->FWidth / 2.0;
  const bool behind = h.FDir == 0 ? bossCentre < centre : bossCentre > centre;
  if (best.dir == 0 && best.act == Act::None && h.FState != hsSlide && behind && t.inStage % 6 == 0)
    k.Hold(bossCentre < centre ? kVkLeft : kVkRight);

  Fire(t, k, *boss, weapon);
}

}  // namespace vqx::test
