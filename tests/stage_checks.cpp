#include "tests/stage_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "engine/assets.h"
#include "engine/object.h"
#include "stage/boss.h"
#include "stage/item.h"
#include "stage/stage_scene.h"
#include "tests/routes/route.h"

namespace vqx::test {

const std::vector<std::string>& PlayStages() {
  static const std::vector<std::string> stages = {"kablo", "nimbo",   "scrapo", "glacio",  "velox",   "duskel",
                                                  "hoppo", "morbek4", "rendo",  "morbek1", "morbek2", "morbek3"};
  return stages;
}

int SectionCountOf(TGame& g, const std::string& key) { return g.FSceneData->SectionCount(key) - 1; }

int SectionCountOf(const std::string& key) {
  StagePlay p;
  return SectionCountOf(p.g(), key);
}

bool RidesLiquid(const TGame& g, const TVoltaro& h) {
  constexpr int kRideSlack = 8;
  return h.FInWater && g.FLiquidOn && std::abs(h.FY - g.FLiquidY) <= kRideSlack;
}

bool FreeSlot(const TSceneTrigger& t) { return t.Kind == 0 && t.Target == 0 && t.X == 0 && t.Y == 0; }

std::vector<std::pair<int, TSceneTrigger>> ExitsOf(const std::string& key, int section) {
  StagePlay p(ContentDir(), ShippedConfig());
  p.Enter(key, section);
  std::vector<std::pair<int, TSceneTrigger>> exits;
  if (p.g().FSceneNo != section) return exits;
  for (int i = 0; i < static_cast<int>(p.g().FTriggers.size()); ++i) {
    const TSceneTrigger& t = p.g().FTriggers[static_cast<size_t>(i)];
    if (FreeSlot(t)) break;
    exits.emplace_back(i, t);
  }
  return exits;
}

namespace {

// "right", "door left", ... for messages.
const char* ExitKindName(int kind) {
  static const char* const kNames[] = {"none", "up", "right", "down", "left", "ladder up", "door right", "door left"};
  return kind >= 0 && kind <= 7 ? kNames[kind] : "unknown";
}

}  // namespace

std::string ExitName(const std::string& key, int section, int index, const TSceneTrigger& t) {
  return key + " " + std::to_string(section) + " exit " + std::to_string(index) + " (" + ExitKindName(t.Kind) + " to " +
         std::to_string(t.Target) + " at " + std::to_string(t.X) + "," + std::to_string(t.Y) + ")";
}

namespace {

int ScreenRow(int v) { return v / 224 * 224; }
int ScreenColumn(int v) { return v / 256 * 256; }

// The floor before a side exit or a door: where he stands when it fires (`fire`), and the
// place up to 40 px before it (against `dir`, the way he walks) that the same floor reaches.
std::optional<ExitApproach> SideApproach(const TGame& g, const TCamera& cam, int fire, int dir, int fromY, int toY,
                                         int key, const std::string& what, std::string& why) {
  const std::optional<int> y = StandingY(g, fire, fromY, toY);
  if (!y) {
    why = "no floor with room to stand at x " + std::to_string(fire) + " between y " + std::to_string(fromY) + " and " +
          std::to_string(toY) + " where the " + what + " fires";
    return std::nullopt;
  }
  int walk = 0;
  for (int d = 4; d <= 40; d += 4) {
    const int x = fire - dir * d;
    if (x + 10 < cam.Left || x + 21 > cam.Right) break;
    if (!FloorUnderAt(g, x, *y) || !BodyClearAt(g, x, *y)) break;
    walk = d;
  }
  ExitApproach a;
  a.x = fire - dir * walk;
  a.y = *y;
  a.keys = {key};
  a.how = "standing at " + std::to_string(a.x) + "," + std::to_string(a.y) + ", walking " + std::to_string(walk) +
          " px " + (dir > 0 ? "right" : "left") + " into it";
  return a;
}

// The place and keys from the map near the trigger (the floor before a side exit or a door,
// the ladder under a ladder exit, the top of a ladder down a down exit, else the hole over
// it); none, with the reason in `why`, when the map holds no such place inside the section's
// limits (or anywhere, with withinLimits false).
std::optional<ExitApproach> FindApproach(const TGame& g, const TSceneTrigger& t, std::string& why,
                                         bool withinLimits = true) {
  TCamera cam = *g.FCamera;
  if (!withinLimits) {
    cam.Left = cam.Top = -(1 << 24);
    cam.Right = cam.Bottom = 1 << 24;
  }
  const int bottom = cam.Bottom - 32;  // the lowest top of a cell still in the section's view
  switch (t.Kind) {
    case 2:
    case 4: {
      // Side exits fire on the trigger's screen row at or below its Y.
      const int row = ScreenRow(t.Y);
      const int fromY = std::max({t.Y, row, cam.Top}), toY = std::min(row + 223, bottom);
      const bool right = t.Kind == 2;
      const int fire = right ? std::min(t.X - 8, cam.Right - 21) : std::max(t.X, cam.Left - 10);
      if (right ? fire < t.X - 8 : fire > t.X) {
        why = "the exit lies beyond the section's " + std::string(right ? "right" : "left") + " limit";
        return std::nullopt;
      }
      return SideApproach(g, cam, fire, right ? 1 : -1, fromY, toY, right ? kVkRight : kVkLeft, "exit", why);
    }
    case 6:
    case 7: {
      const bool right = t.Kind == 6;
      const int fire = right ? t.X - 24 : t.X + 8;
      return SideApproach(g, cam, fire, right ? 1 : -1, std::max(t.Y - 2, cam.Top), bottom, right ? kVkRight : kVkLeft,
                          "door", why);
    }
    case 3: {
      // A ladder down through it: its top within a tile above or below the trigger's Y, in a
      // column where the exit fires; he stands on the top and climbs down.
      for (int c = (t.X + 8 + 15) / 16; c * 16 - 8 - t.X < 128; ++c) {
        const int x = c * 16 - 8, cx = c * 16 + 8;
        if (x + 10 < cam.Left || x + 21 > cam.Right) continue;
        for (int row = (t.Y - 16) / 16; row * 16 <= t.Y + 16; ++row) {
          if (!g.IsLadderTile(cx, row * 16) || g.IsLadderTile(cx, row * 16 - 16)) continue;
          const std::optional<int> y = StandingY(g, x, row * 16 - 32, row * 16 - 31);
          if (!y || *y < cam.Top || *y > bottom) continue;
          ExitApproach a;
          a.x = x;
          a.y = *y;
          a.keys = {kVkDown};
          a.ladder = true;
          a.how = "standing on the ladder's top at " + std::to_string(a.x) + "," + std::to_string(a.y) +
                  ", climbing down into it";
          return a;
        }
      }
      // A hole: a run of places from the trigger's X on where he falls clear from a cell above
      // its Y to a cell below it; he is dropped over its middle.
      const int top = t.Y - 32;
      auto clear = [&](int x) {
        for (int dx : kHeroProbeX)
          for (int y = top; y <= t.Y + 31; y += 4)
            if (g.IsTileBlocked(x + dx, y)) return false;
        return true;
      };
      int first = -1, last = -1;
      for (int x = t.X; x - t.X < 128; ++x) {
        if (clear(x)) {
          if (first < 0) first = x;
          last = x;
        } else if (first >= 0) {
          break;
        }
      }
      if (first < 0) {
        why = "no hole from y " + std::to_string(top) + " through the trigger's row within 128 px right of it";
        return std::nullopt;
      }
      ExitApproach a;
      a.x = (first + last) / 2;
      a.y = top;
      a.state = hsAir;
      a.how = "dropped into the hole at " + std::to_string(a.x) + "," + std::to_string(a.y);
      return a;
    }
    case 5: {
      // A ladder in the trigger's 256-px column, right of its X, reaching up to its Y: he
      // climbs the last 40 px (or what the ladder has) to it.
      for (int c = (t.X + 8 + 15) / 16; c * 16 - 8 < ScreenColumn(t.X) + 256; ++c) {
        const int x = c * 16 - 8, cx = c * 16 + 8;
        if (x < t.X || ScreenColumn(x) != ScreenColumn(t.X)) continue;
        if (!g.IsLadderTile(cx, t.Y + 9) && !g.IsLadderTile(cx, t.Y + 25)) continue;
        int climb = 0;
        for (int d = 4; d <= 40; d += 4) {
          if (!g.IsLadderTile(cx, t.Y + d + 9) || !g.IsLadderTile(cx, t.Y + d + 25)) break;
          if (t.Y + d > bottom) break;
          climb = d;
        }
        ExitApproach a;
        a.x = x;
        a.y = t.Y + climb;
        a.state = hsLadder;
        a.keys = {kVkUp};
        a.ladder = true;
        a.how = "on the ladder at " + std::to_string(a.x) + "," + std::to_string(a.y) + ", climbing " +
                std::to_string(climb) + " px";
        return a;
      }
      why = "no ladder tile at the trigger's Y in the columns right of it";
      return std::nullopt;
    }
    case 1: {
      // Reached from below: a floor under the trigger from which a held jump takes him up.
      for (int x = t.X; x < t.X + 64; x += 4) {
        const std::optional<int> y = StandingY(g, x, std::max(t.Y, cam.Top), std::min(t.Y + 96, bottom));
        if (!y) continue;
        ExitApproach a;
        a.x = x;
        a.y = *y;
        a.keys = {kVkJump};
        a.how = "standing at " + std::to_string(x) + "," + std::to_string(*y) + ", jumping up into it";
        return a;
      }
      why = "no floor within 96 px under the trigger";
      return std::nullopt;
    }
    default:
      why = "a kind no player can take";
      return std::nullopt;
  }
}

// The hero put at an approach, under control, at rest; in the water only where there is some.
void Put(StagePlay& p, const ExitApproach& a) {
  TGame& g = p.g();
  TVoltaro& h = p.hero();
  h.SetState(a.state, 0);
  h.FReady = 1;
  h.FControl = 1;
  h.FSpeedY = 0;
  h.FSpeedX = 0;
  h.FPushSpeed = 0;
  h.SetX(a.x);
  h.SetY(a.y);
  h.FDir = std::find(a.keys.begin(), a.keys.end(), kVkLeft) != a.keys.end() ? 1 : 0;
  h.FInWater = g.IsWaterTile(a.x + 16, a.y + 16) || (g.FLiquidOn && a.y >= g.FLiquidY) ? 1 : 0;
}

// With VQX_CHECK_TRACE set, every pass of every trip is printed on standard error, with the
// objects about the hero.
void Trace(StagePlay& p, const char* phase, int pass) {
  static const bool on = std::getenv("VQX_CHECK_TRACE") != nullptr;
  if (!on) return;
  const TVoltaro& h = p.hero();
  std::fprintf(stderr, "  %s %3d sec %d view %d,%d hero %d,%d state %d hp %d knock %d ctl %d dir %d sx %d push %d\n",
               phase, pass, p.g().FSceneNo, p.cam().X, p.cam().Y, h.FX, h.FY, h.FState, h.FHP, h.FKnockTimer,
               h.FControl, h.FDir, h.FSpeedX, h.FPushSpeed);
  for (TTwinList* list : {p.g().FEnemies.get(), p.g().FEnemyAttacks.get()})
    for (TRealObj* o : *list)
      if (std::abs(o->FX - h.FX) < 96 && std::abs(o->FY - h.FY) < 96)
        std::fprintf(stderr, "      %s at %d,%d\n", RuntimeClassName(*o).c_str(), o->FX, o->FY);
}

TripPass Snapshot(StagePlay& p) {
  TripPass s;
  s.camX = p.cam().X;
  s.camY = p.cam().Y;
  s.heroX = p.hero().FX;
  s.heroY = p.hero().FY;
  s.hp = p.hero().FHP;
  s.section = p.g().FSceneNo;
  s.state = p.hero().FState;
  return s;
}

// The mid-bosses: enemies (not bosses) whose fight holds a section's way on.
bool IsMidBoss(const TRealObj& o) {
  // (The car stage's trucks: the chase truck keeps the exit beyond it shut until its end.)
  static const char* const kClasses[] = {"TKing",     "TSisiTruck", "TChelaro",   "TVan",
                                         "TBobbaroo", "TTruckGardo", "TScarlo"};
  for (const char* c : kClasses)
    if (RuntimeClassName(o) == c) return true;
  return false;
}

}  // namespace

bool IsFightClass(const TRealObj& o) { return dynamic_cast<const TBoss*>(&o) || IsMidBoss(o); }

bool IsFight(const TRealObj& o, bool alive) {
  const auto* e = dynamic_cast<const TEnemy*>(&o);
  return e && e->FActive == 1 && (!alive || e->FHP > 0) && IsFightClass(o);
}

namespace {

// The section holds a fight: an active boss or mid-boss.
bool HoldsFight(TGame& g) {
  for (TRealObj* o : *g.FEnemies)
    if (IsFight(*o)) return true;
  return false;
}

// Ends the room's fight as a player who won it: every boss's intro played, then the bosses
// and the mid-bosses defeated through their damage, their end played out with the hero kept
// from harm (he takes what they leave). An empty string, or why not. `stop`, when given,
// ends it as soon as it holds after a pass.
std::string FinishFight(StagePlay& p, const std::function<bool()>& stop = {}) {
  TGame& g = p.g();
  if (!LandKept(p)) return "the hero does not land at the start point";
  // The intros first: each boss's gauge filled and the hero's control back (a mid-boss a
  // second on). (Attack pressed now and then: a rival's talk types faster and turns its pages, as a
  // player who has read them makes it.)
  int controlled = 0;
  for (int i = 0; i < 3000; ++i) {
    controlled = p.hero().FControl == 1 ? controlled + 1 : 0;
    bool ready = i >= 60 && controlled >= 30;
    for (TBoss* b : g.FEnemies->OfType<TBoss>())
      if (b->FActive == 1 && (b->FBarShown == 0 || b->FHP < kHeroMaxHP)) ready = false;
    if (ready) break;
    p.rig.Key(kVkAttack, i % 20 < 10);
    SafePass(p);
  }
  // Each boss and mid-boss takes one last hit; one that shrugs it off (a mid-boss hurt only
  // in some parts of its fight) is defeated a few passes on.
  std::set<const TRealObj*> hit, ended;
  int free = 0;
  for (int i = 0; i < 2400 && free < 60; ++i) {
    for (TRealObj* o : *g.FEnemies) {
      if (!IsFight(*o, true)) continue;
      auto* e = dynamic_cast<TEnemy*>(o);
      if (hit.insert(o).second) {
        if (auto* b = dynamic_cast<TBoss*>(o)) b->FInvulTimer = 0;
        e->TakeDamage(1 << 20);
      } else if (i >= 5 && ended.insert(o).second && !dynamic_cast<TBoss*>(o)) {
        e->Die();
      }
    }
    // Then its end: the hero takes what it leaves (the shield of the elder brother), and has
    // his control back a while.
    for (TItem* item : g.FEnemyAttacks->OfType<TItem>()) {
      p.hero().SetX(item->FX);
      p.hero().SetY(item->FY + item->FHeight - 32);
      break;
    }
    p.rig.Key(kVkAttack, i % 20 < 10);
    SafePass(p);
    if (stop && stop()) {
      p.rig.Key(kVkAttack, false);
      return "";
    }
    if (std::getenv("VQX_CHECK_TRACE") && i % 100 == 0) {
      std::fprintf(stderr, "  fight end %d: control %d state %d at %d,%d\n", i, p.hero().FControl, p.hero().FState,
                   p.hero().FX, p.hero().FY);
      for (TRealObj* o : *g.FEnemies)
        if (auto* e = dynamic_cast<TEnemy*>(o))
          std::fprintf(stderr, "      %s active %d hp %d at %d,%d\n", RuntimeClassName(*o).c_str(), e->FActive, e->FHP,
                       e->FX, e->FY);
    }
    if (p.hero().FState == hsDead) return "the hero died in the fight's end";
    // Over once every boss and mid-boss has gone (or, for a wreck that stays, a while on).
    free = p.hero().FControl == 0 || (HoldsFight(g) && i < 600) ? 0 : free + 1;
  }
  p.rig.Key(kVkAttack, false);
  if (free < 60) return "the fight does not end";
  return "";
}

// The index of the trigger of the section that fires for the hero where he is, or -1.
int FiringTrigger(const TGame& g) {
  if (g.FTriggersOn != 1) return -1;
  for (size_t i = 0; i < g.FTriggers.size(); ++i) {
    const TSceneTrigger& t = g.FTriggers[i];
    if (t.Kind == 0) break;
    if (TriggerFires(g, *g.FVoltaro, t)) return static_cast<int>(i);
  }
  return -1;
}

// A way's ride: boarded from its place with its keys, then ridden with no key and kept from
// harm, the enemies of its classes that come at him defeated, until it is over.
std::string Ride(StagePlay& p, const ExitRide& r, const std::function<void(const ExitApproach&)>& settle) {
  TGame& g = p.g();
  const int section = g.FSceneNo;
  ExitApproach board;
  board.x = r.x;
  board.y = r.y;
  settle(board);
  for (int vk : r.keys) p.rig.Key(vk, true);
  for (int i = 0; i < 600 && !r.aboard(g); ++i) SafePass(p);
  for (int vk : r.keys) p.rig.Key(vk, false);
  if (!r.aboard(g)) return "the ride does not take him on (" + r.how + ")";
  constexpr int kRideLimit = 6000;
  for (int i = 0; i < kRideLimit && !r.over(g); ++i) {
    for (TRealObj* o : *g.FEnemies) {
      auto* e = dynamic_cast<TEnemy*>(o);
      if (!e || e->FActive != 1 || e->FHP <= 0) continue;
      if (std::find(r.defeat.begin(), r.defeat.end(), RuntimeClassName(*o)) != r.defeat.end()) e->TakeDamage(1 << 20);
    }
    SafePass(p);
    Trace(p, "ride", i);
    if (p.hero().FState == hsDead) return "the hero died on the ride (" + r.how + ")";
    if (g.FSceneNo != section) return "";
  }
  if (!r.over(g)) return "the ride does not end in " + std::to_string(kRideLimit) + " passes (" + r.how + ")";
  return "";
}

std::string StandAfterArrival(StagePlay& p, ExitTrip& trip, int after, int& pass, const TripWatch& watch);

}  // namespace

std::string TakeExit(StagePlay& p, const std::string& key, int section, int index, const ExitWay* way, int after,
                     ExitTrip& trip, const TripWatch& watch) {
  TGame& g = p.g();
  p.Enter(key, section);
  if (g.FScene != kSceneStage || g.FSceneNo != section) return "the section is not one of play";
  trip.trigger = g.FTriggers[static_cast<size_t>(index)];
  p.Pass(16);  // the fade-in
  // In a room with a fight the exits are met after it.
  if (HoldsFight(g)) {
    const std::string fight = FinishFight(p);
    if (!fight.empty()) return "after the fight: " + fight;
    if (g.FSceneNo != section) return "the fight's end takes the hero into section " + std::to_string(g.FSceneNo);
  }
  // One that the room shut as it came is met as the fight's end leaves it.
  if (trip.trigger.Kind == 0) trip.trigger = g.FTriggers[static_cast<size_t>(index)];
  if (trip.trigger.Kind == 0) return "the exit stays shut";

  // The hero stands a few passes at each place of his way there, for the room's controllers
  // to set the limits they set: the table's places, then, while the limits keep the exit from
  // him, the place nearest it inside them, on and on as they open (a road's opening setter).
  // Then where a player meets the exit inside the limits, with the view where he has it when
  // he walked there: on his screen row, his centre in the middle, held inside the limits.
  TCamera& cam = p.cam();
  auto settle = [&](const ExitApproach& a) {
    Put(p, a);
    cam.CenterOn(a.x, a.y);
    cam.Clamp();
    for (int i = 0; i < 6; ++i) {
      Put(p, a);
      SafePass(p);
    }
    Put(p, a);
  };
  if (way)
    for (const auto& [x, y] : way->via) {
      ExitApproach v;
      v.x = x;
      v.y = y;
      settle(v);
    }
  if (way && way->ride) {
    const std::string ride = Ride(p, *way->ride, settle);
    if (!ride.empty()) return ride;
    if (g.FSceneNo != section) return "the ride took the hero into section " + std::to_string(g.FSceneNo);
    trip.approachHow = way->ride->how + ", then ";
  }
  std::string why;
  std::optional<ExitApproach> found;
  for (int step = 0; step < 100; ++step) {
    found = FindApproach(g, trip.trigger, why);
    if (found && step > 0) break;
    std::string whyNear;
    const std::optional<ExitApproach> near = FindApproach(g, trip.trigger, whyNear, false);
    if (!near) break;
    const int x = std::clamp(near->x, cam.Left - 10, cam.Right - 21);
    ExitApproach v = *near;
    if (x != near->x) {
      std::optional<int> y = StandingY(g, x, near->y - 96, near->y + 96);
      if (!y) y = StandingY(g, x, cam.Top, cam.Bottom - 32);
      if (!y) break;
      v = ExitApproach{};
      v.x = x;
      v.y = *y;
    }
    const int l = cam.Left, t = cam.Top, r = cam.Right, b = cam.Bottom;
    settle(v);
    if (g.FSceneNo != section) return "the section changed while the hero was put near the exit";
    if (l == cam.Left && t == cam.Top && r == cam.Right && b == cam.Bottom) {
      found = FindApproach(g, trip.trigger, why);
      break;
    }
  }
  if (!found) return "no place to meet it: " + why;
  const ExitApproach& a = *found;
  trip.approachHow += a.how;
  trip.ladder = a.ladder;
  trip.keys = a.keys;
  settle(a);
  if (g.FSceneNo != section) return "the section changed while the hero was put at the exit";
  // An exit that something in the room keeps shut for a while (a ride) is met when it opens.
  auto open = [&] { return g.FTriggersOn == 1 && g.FTriggers[static_cast<size_t>(index)].Kind == trip.trigger.Kind; };
  for (int i = 0; i < 1200 && !open(); ++i) {
    Put(p, a);
    SafePass(p);
  }
  if (!open())
    return "the exit stays shut (kind " + std::to_string(g.FTriggers[static_cast<size_t>(index)].Kind) + ", exits " +
           (g.FTriggersOn == 1 ? "on" : "off") + ")";
  settle(a);

  for (int vk : a.keys) p.rig.Key(vk, true);
  auto release = [&] {
    for (int vk : a.keys) p.rig.Key(vk, false);
  };
  int pass = 0;
  const int approachLimit = 200, transitionLimit = 300;
  while (g.FSceneNo == section) {
    if (trip.firedAt < 0 && g.FTriggersOn == 1 && TriggerFires(g, p.hero(), g.FTriggers[static_cast<size_t>(index)]))
      trip.firedAt = pass;
    SafePass(p);
    const TripPhase phase = g.FSceneNo != section ? TripPhase::Arrived
                            : trip.firedAt >= 0   ? TripPhase::Transition
                                                  : TripPhase::Approach;
    if (phase == TripPhase::Arrived) trip.arrivedAt = pass;
    Trace(p, phase == TripPhase::Approach ? "approach" : phase == TripPhase::Transition ? "transit" : "arrived", pass);
    watch(phase, pass, Snapshot(p));
    ++pass;
    if (trip.firedAt < 0 && pass >= approachLimit) {
      release();
      return "the exit did not fire in " + std::to_string(approachLimit) + " passes (hero at " +
             std::to_string(p.hero().FX) + "," + std::to_string(p.hero().FY) + ", state " +
             std::to_string(p.hero().FState) + ")";
    }
    if (trip.firedAt >= 0 && pass - trip.firedAt >= transitionLimit) {
      release();
      return "the transition did not end in " + std::to_string(transitionLimit) + " passes";
    }
    if (p.hero().FState == hsDead) {
      release();
      return std::string(phase == TripPhase::Arrived
                             ? "the hero dies as he arrives in section " + std::to_string(g.FSceneNo)
                             : "the hero died on the way") +
             " (at " + std::to_string(p.hero().FX) + "," + std::to_string(p.hero().FY) + ")";
    }
  }
  release();
  if (trip.firedAt < 0) return "another exit took him, into section " + std::to_string(g.FSceneNo);
  return StandAfterArrival(p, trip, after, pass, watch);
}

namespace {

// The passes after an arrival of TakeExit and TakeWarp, `pass` counting on.
std::string StandAfterArrival(StagePlay& p, ExitTrip& trip, int after, int& pass, const TripWatch& watch) {
  TGame& g = p.g();
  // No key: `after` passes, and besides them those in which he falls or an exit of the
  // section he came to carries him on (each section he comes to starts the count again).
  int still = 0;
  for (int spent = 0; still < after && spent < 900; ++spent) {
    const int chained = FiringTrigger(g);
    const int from = g.FSceneNo;
    if (chained >= 0 && trip.arrivedAt >= 0) {
      trip.trigger = g.FTriggers[static_cast<size_t>(chained)];
      trip.firedAt = pass;
      trip.arrivedAt = -1;
    }
    p.Pass();
    TripPhase phase = TripPhase::Arrived;
    if (g.FSceneNo != from) {
      trip.arrivedAt = pass;
      still = 0;
    } else if (trip.arrivedAt < 0) {
      phase = TripPhase::Transition;
    } else if (p.hero().FState != hsAir || RidesLiquid(g, p.hero())) {
      ++still;
    }
    Trace(p, phase == TripPhase::Transition ? "transit" : "after", pass);
    watch(phase, pass, Snapshot(p));
    ++pass;
  }
  if (still < after)
    return "he does not come to stand " + std::to_string(after) + " passes in the section he came to (state " +
           std::to_string(p.hero().FState) + " in section " + std::to_string(g.FSceneNo) + ")";
  return "";
}

}  // namespace

std::string TakeWarp(StagePlay& p, const std::string& key, int section, int after, ExitTrip& trip,
                     const TripWatch& watch) {
  TGame& g = p.g();
  p.Enter(key, section);
  if (g.FScene != kSceneStage || g.FSceneNo != section) return "the section is not one of play";
  p.Pass(16);
  if (!HoldsFight(g)) return "the section holds no fight";
  trip.firedAt = 0;
  const std::string fight = FinishFight(p, [&] { return g.FWarpScene != -1; });
  if (!fight.empty()) return "the fight: " + fight;
  for (int i = 0; i < 1200 && g.FWarpScene == -1; ++i) SafePass(p);
  if (g.FWarpScene == -1) return "the fight's end asks for no warp";
  // The warp's tick.
  int pass = 0;
  p.Pass();
  trip.arrivedAt = pass;
  Trace(p, "arrived", pass);
  watch(TripPhase::Arrived, pass, Snapshot(p));
  ++pass;
  if (g.FSceneNo == section) return "the warp leaves him in section " + std::to_string(section);
  return StandAfterArrival(p, trip, after, pass, watch);
}

}  // namespace vqx::test
