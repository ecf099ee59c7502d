// The second fortress stage from its first section: right through sections 0-5 and down the
// shaft into the rival's room (6). There the hero keeps clear of the rival joined with his
// wolf: each pass he foresees, by the rival's own rules and from where each of his own
// choices would take him, the rival's rise and dash, his hover, his rocket punch and its
// homing arm, his hops and their volleys, and takes the choice that stays clear longest,
// firing at him whenever he can; until the rival has beamed away. Then right through
// section 7 and the door into the turtle machine's room (8), where the hero stays at the
// room's left. A jump every 40 passes and the buster every 8 on the way.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "bosses/kresh/morbek1_kresh.h"
#include "bosses/superkresh/superkresh.h"
#include "engine/actor_steps.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "stage/hero.h"
#include "tests/routes/dodge.h"
#include "tests/routes/stage_routes.h"

namespace vqx::test {

namespace {

constexpr int kRivalRoom = 6, kBossRoom = 8;
constexpr int kHorizon = 80;
constexpr double kChargedSpeed = 4;  // his charged shot's px a pass in this stage
constexpr double kPi = std::numbers::pi;
// The rival's room while he fights: where the hero keeps (clear of the low way in at its
// left), his half gravity.
constexpr DodgeRoom kRoom{1558, 1771, 2};

// The arm's touch box, mirrored across its cell when it was fired facing left.
TRect ArmTouch(uint8_t dir) { return dir == 0 ? TRect{24, 28, 37, 38} : TRect{10, 28, 23, 38}; }

// The rival's arm on its way: out at the hero, never climbing more steeply than 45 degrees,
// until it is level with him; then back to its owner.
struct ArmSim {
  double x, y;
  TRect box;
  bool back;
  bool gone = false;
  void Step(double hx, double hy, double ox, double oy) {
    if (gone) return;
    double heading;
    if (!back) {
      heading = hx == x + 8 ? (hy < y + 8 ? -kPi / 2 : kPi / 2) : std::atan2(hy - y - 8, hx - x - 8);
      if (heading > -3 * kPi / 4 && heading <= -kPi / 2)
        heading = -3 * kPi / 4;
      else if (heading > -kPi / 2 && heading < -kPi / 4)
        heading = -kPi / 4;
    } else {
      heading = ox == x ? (oy < y ? -kPi / 2 : kPi / 2) : std::atan2(oy - y, ox - x);
    }
    x += std::cos(heading) * 4;
    y += std::sin(heading) * 4;
    if (!back && std::abs(hx - (x + 8)) <= 2) back = true;
    if (back && std::hypot(ox - x, oy - y) <= 2) gone = true;
  }
};

// One pass of the rival by his rules, given where the hero is on it.
struct RivalSim {
  const TGame& g;
  double x, y;
  int vy, vx;
  uint8_t dir, moveDir;
  uint8_t state;
  int entry, counter, hover, shotWait, shotPose, jumps, hp;
  bool armHome, dive;
  double diveAngle;
  unsigned tick;
  std::vector<ArmSim> arms;
  std::vector<DodgeTrack> shots;  // fired on the way, each from its pass

  RivalSim(const TGame& game, const TSuperKresh& r)
      : g(game),
        x(r.FExactX),
        y(r.FExactY),
        vy(r.FSpeedY),
        vx(r.FSpeedX),
        dir(r.FDir),
        moveDir(r.FMoveDir),
        state(r.FState),
        entry(r.FAnimIndex),
        counter(r.FCounter),
        hover(0),
        shotWait(r.FShotWait),
        shotPose(r.FShotPose),
        jumps(r.FJumps),
        hp(r.FHP),
        armHome(r.FArmHome != 0),
        dive(false),
        diveAngle(r.FDiveAngle),
        tick(game.FTick) {
    // The hover's passes gone: its four frames three passes each, five times round.
    if (entry >= skPowerUp && entry < skAir) hover = r.FAnimLoops * 12 + (entry - skPowerUp) * 3 + r.FAnimTick;
    dive = entry == skAir && vx == 0 && counter == 1;
    for (const TKreshArm* a : g.FEnemyAttacks->OfType<TKreshArm>())
      arms.push_back({a->FExactX, a->FExactY, a->FTouchBox, a->FCounter != 0});
  }

  bool Blocked(double dx, double dy) const {
    return g.IsTileBlocked(static_cast<int>(x) + static_cast<int>(dx), static_cast<int>(y) + static_cast<int>(dy));
  }
  void Fall() {
    y += vy / 4.0;
    if (tick % 2 == 0 && vy < 21) ++vy;
  }
  void Face(double hx) {
    dir = x + 8 >= hx ? 1 : 0;
    moveDir = dir;
  }
  void Shot(int pass, double hx, bool charged) {
    shots.push_back(RivalShotTrack(pass, x, y, hx, charged, charged ? kChargedSpeed : kRivalBusterSpeed, kHorizon));
  }
  // A hop; the second turns back when it starts from the arena floor at Y 1664 (in this
  // room's placeholder map, where he stands at Y 1713, it never does).
  void Hop(double hx) {
    entry = skAir;
    vy = -21;
    counter = 0;
    if (jumps == 1 && std::abs(kSuperKreshFloorY - static_cast<int>(y)) <= 4) {
      moveDir = moveDir == 0 ? 1 : 0;
      dir = moveDir;
    }
    vx = jumps == 0 ? 5 : jumps == 1 ? 5 : std::abs(hx - (x + 8)) <= 48 ? 2 : 5;
  }

  void Step(int pass, double hx, double hy) {
    const TCamera& cam = *g.FCamera;
    if (shotPose > 0) --shotPose;
    if (state == TSuperKresh::ssAir) {
      if (y < cam.Top - 48) y = cam.Top - 48;
      if (entry == skRising || entry == skHover) {
        Face(hx);
        Fall();
        if (counter == 0) {
          if (y + 32 < hy) {
            counter = 1;
            entry = skHover;
          } else if (vy > -8) {
            vy = -8;
          }
        } else if (vy > 0 && hy < y + 16) {
          counter = 0;
          entry = skDash;
          vx = vy = 0;
          moveDir = dir;
        }
      } else if (entry >= skDash && entry < skDash + 4) {
        const auto move = [&] {
          x += moveDir == 0 ? vx / 4.0 : -vx / 4.0;
          x = std::clamp(x, cam.Left - 8.0, cam.Right - 40.0);
        };
        if (counter == 0) {
          move();
          if (moveDir == 0) {
            if (x >= cam.Right - 40 && vx >= 16) ++counter;
            if (hx + 16 <= x + 32 && vx >= 16) ++counter;
          } else if (hx + 16 >= x && vx >= 16) {
            ++counter;
          }
          if (vx < 20) ++vx;
        } else if (counter == 1) {
          y -= 1.25;
          move();
          if (vx > 0) --vx;
          if (vx == 0) {
            counter = 2;
            dir = dir == 0 ? 1 : 0;
            moveDir = moveDir == 0 ? 1 : 0;
          }
        } else {
          y -= 1.25;
          move();
          if (vx < 20) ++vx;
          if ((moveDir == 0 && cam.Right - 72 < x + 24) || (moveDir != 0 && x + 24 < cam.Left + 72)) {
            entry = skPowerUp;
            hover = 0;
          }
        }
      } else if (entry >= skPowerUp && entry < skAir) {
        Face(hx);
        if (++hover >= 60) {
          entry = skAir;
          vx = vy = 0;
          counter = 0;
          dive = false;  // one in five dives: not foreseen
        }
      } else if (entry == skAir && vx == 0) {
        if (!dive) {
          Fall();
        } else {
          x += std::cos(diveAngle) * 3;
          y += std::sin(diveAngle) * 3;
          if (x > cam.Right - 40 || x < cam.Left - 8) {
            x = std::clamp(x, cam.Left - 8.0, cam.Right - 40.0);
            dive = false;
          }
        }
        if (std::abs(y + 20 - hy) <= 10 || (y > cam.Bottom - 112 && Blocked(24, 51))) {
          Face(hx);
          shotPose = 15;
          ++vx;
          vy = 0;
          armHome = false;
          arms.push_back({x, y, ArmTouch(dir), false});
        }
      } else if (entry == skAir) {
        if (shotPose == 0) {
          Fall();
          if (y > cam.Bottom - 112 && Blocked(24, 47)) {
            y = SnapOntoTile(static_cast<int>(y), 47);
            vy = 0;
            entry = skStand;
            counter = -3;  // the landing's three passes
          }
        }
      } else if (entry == skLanding || entry == skStand) {
        if (++counter == 30) {
          Face(hx);
          state = TSuperKresh::ssHop;
          vx = 0;
          jumps = 0;
          Hop(hx);
        }
      }
    } else if (state == TSuperKresh::ssHop) {
      if (shotWait > 0) --shotWait;
      if (entry != skAir) {
        if (++counter == 10) {
          if (jumps >= 3) {
            state = TSuperKresh::ssAir;
            vy = -10;
            counter = 0;
            entry = skRising;
          } else {
            Hop(hx);
          }
        }
      } else {
        if (shotWait == 0) {
          if (vy <= 0 && armHome && std::abs(y + 16 - hy) <= 10) {
            shotWait = 50;
            shotPose = 15;
            Shot(pass, hx, hp <= 140);
          }
        } else if (shotWait == 42 || shotWait == 34) {
          shotPose = 15;
          Shot(pass, hx, false);
        }
        Fall();
        if (vy < 0 && (Blocked(16, 20) || Blocked(31, 20))) {
          y = static_cast<int>(y + 20) / 16 * 16 - 4;
          vy = 0;
        } else if (vy > 0 && (Blocked(16, 47) || Blocked(31, 47))) {
          y = SnapOntoTile(static_cast<int>(y), 47);
          vy = 0;
          entry = skStand;
          counter = -3;
          ++jumps;
        }
        const auto turn = [&] {
          moveDir = moveDir == 0 ? 1 : 0;
          dir = moveDir;
        };
        // A wall stops and turns him only below the top of the view's lowest place.
        const bool low = static_cast<int>(y) > cam.Bottom - 224;
        if (moveDir == 0) {
          x += vx / 4.0;
          if (Blocked(32, 21) || Blocked(32, 34) || Blocked(32, 46)) {
            if (low) {
              x = static_cast<int>(x + 32) / 16 * 16 - 32;
              turn();
            }
          } else if (cam.Right < x + 34) {
            turn();
          }
        } else {
          x -= vx / 4.0;
          if (Blocked(15, 21) || Blocked(15, 34) || Blocked(15, 46)) {
            if (low) {
              x = static_cast<int>(x + 15) / 16 * 16 + 1;
              turn();
            }
          } else if (x + 13 < cam.Left) {
            turn();
          }
        }
      }
    } else if (state == TSuperKresh::ssDefeated && entry == skAir) {
      Fall();
      if (Blocked(24, 47)) {
        y = SnapOntoTile(static_cast<int>(y), 47);
        entry = skKneel;
      }
    }
    for (ArmSim& a : arms) {
      a.Step(hx, hy, x, y);
      if (a.gone && a.back) armHome = true;
    }
    ++tick;
  }
};

void RivalFight(RouteTick& t, RouteKeys& k, const TSuperKresh& r) {
  const TVoltaro& h = t.h;
  if (!h.FControl) return;
  const bool body = RectIsSet(r.FTouchBox);
  // Where the rival, his arms and shots will be on the hero's way.
  std::vector<DodgeTrack> dangers;
  AddRivalShotsInFlight(t.g, kChargedSpeed, kHorizon, dangers);
  const DodgeReaction rival = [&](const std::vector<DodgeStep>& way, std::vector<DodgeTrack>& more) {
    RivalSim sim(t.g, r);
    DodgeTrack bodyTrack;
    std::vector<DodgeTrack> armTracks(sim.arms.size());
    for (size_t i = 0; i < way.size(); ++i) {
      sim.Step(static_cast<int>(i), way[i].x, way[i].y);
      bodyTrack.push_back(body ? BoxAt(sim.x, sim.y, r.FTouchBox) : Box{});
      armTracks.resize(sim.arms.size(), DodgeTrack(i));
      for (size_t a = 0; a < sim.arms.size(); ++a) {
        const ArmSim& arm = sim.arms[a];
        armTracks[a].push_back(arm.gone ? Box{} : BoxAt(arm.x, arm.y, arm.box));
      }
    }
    more.push_back(bodyTrack);
    more.insert(more.end(), armTracks.begin(), armTracks.end());
    more.insert(more.end(), sim.shots.begin(), sim.shots.end());
  };
  const double rivalX = r.FX + 24, hero = h.FX + 16;
  const int away = rivalX < hero ? 1 : -1;
  const DodgeChoice c = ChooseDodge(t, kRoom, dangers, kHorizon, away, rivalX, rival);
  HoldDodge(t, k, kRoom, c);
  if (c.walk == 0) FaceToward(t, k, rivalX);
  ChargeAt(t, k, r);
}

void Keys(RouteTick& t, RouteKeys& k) {
  const int s = t.section;
  if (s == kRivalRoom) {
    if (const TSuperKresh* r = FirstOf<TSuperKresh>(*t.g.FEnemies); r && r->FActive) {
      RivalFight(t, k, *r);
      return;
    }
  }
  if (s != kBossRoom) k.Hold(kVkRight);
  JumpNowAndThen(t, k);
  Fire(t, k);
}

}  // namespace

std::vector<StageRoute> Morbek2Routes() {
  return {{"morbek2",
           "morbek2",
           -1,
           2,
           Keys,
           {0, 1, 2, 3, 4, 5, 6, 7, 8},
           {{6, "TSuperKresh"}, {6, "TSuperLupex"}, {8, "TKame"}, {8, "TKameMini"}},
           15000}};
}

}  // namespace vqx::test
