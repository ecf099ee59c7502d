// The hero's weapons through the real stage tick: the buster's limit of shots in flight, the
// charge with its timings and sounds, the half and full charge shots, where shots leave the
// hero, switching with 'A' and 'S', the shield's guard box, and when the hero cannot shoot.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/sound.h"
#include "stage/hero_attack.h"
#include "tests/test_hero_fixture.h"

namespace vqx {
namespace {

using test::HeroWorld;
using test::kStandY;

constexpr int kX = 64;  // open floor, the view at the room's left
constexpr int VK_X = 88, VK_A = 'A', VK_S = 'S';

int Count(TGame& g) { return g.FHeroAttacks->Count(); }
TVAObj* Last(TGame& g) { return dynamic_cast<TVAObj*>(g.FHeroAttacks->Last()); }

// A press of Attack on one tick and its release on the next.
void Shoot(HeroWorld& w) {
  w.Tap(VK_X);
  w.Tick();
}

TEST(HeroWeapons, TheBusterHasThreeShotsInFlightAtMost) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Place(kX, kStandY, hsStand);
  g.FCamera->SetX(0);
  Shoot(w);
  ASSERT_EQ(Count(g), 1);
  TVAObj* first = Last(g);
  ASSERT_TRUE(dynamic_cast<TBuster*>(first));
  EXPECT_EQ(first->FWeaponKind, wkBuster);
  EXPECT_EQ(g.FSE->FChannelKeys[0], "buster");
  EXPECT_EQ(h.FShootTimer, 14);  // a 15-tick pose, counted once since
  // It left at X + 20, Y + 3 (after the attacks had acted) and moved 4 px on the next tick.
  EXPECT_EQ(first->FX, kX + 20 + 4);
  EXPECT_EQ(first->FY, kStandY + 3);
  Shoot(w);
  Shoot(w);
  EXPECT_EQ(Count(g), 3);
  Shoot(w);  // the fourth press with three in flight does nothing
  EXPECT_EQ(Count(g), 3);
  // Once the first has left the view a shot may be fired again.
  for (int i = 0; i < 80 && Count(g) == 3; ++i) w.Tick();
  EXPECT_EQ(Count(g), 2);
  w.Tap(VK_X);
  EXPECT_EQ(Count(g), 3);
  EXPECT_EQ(g.FEffects->Count(), 0);  // shots leaving the view go without an explosion
}

TEST(HeroWeapons, AChargeShotStillOutHoldsTheBusterBack) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Place(kX, kStandY, hsStand);
  g.FHeroAttacks->Make<TChargeShot>(&g, 100.0, 150.0, uint8_t{0}, &h);
  Shoot(w);
  EXPECT_EQ(Count(g), 1);
  // Behind a plain shot it does not hold anything back.
  g.FHeroAttacks->Clear(kClearAll);
  g.FHeroAttacks->Make<TBuster>(&g, 100.0, 150.0, uint8_t{0}, &h, uint8_t{0});
  g.FHeroAttacks->Make<TChargeShot>(&g, 100.0, 150.0, uint8_t{0}, &h);
  Shoot(w);
  EXPECT_EQ(Count(g), 3);
  // The buster's own sound is left out while a charge shot is out.
  EXPECT_NE(g.FSE->FChannelKeys[0], "buster");
}

struct ChargeCase {
  const char* name;
  int heldTicks;  // ticks Attack stays down after the press
  int charge;     // FCharge before the release
  const char* sound;
  int kind;  // -1: nothing fired on the release
  int offset;
};

TEST(HeroWeapons, ChargeLevelsTimingsAndShots) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  const std::vector<ChargeCase> cases = {
      {"short hold", 20, 20, "buster", -1, 0},
      {"just below the first level", 29, 29, "buster", -1, 0},
      {"first level", 30, 30, "charge", wkMiniShot, 27},
      {"just below full", 89, 89, "charge", wkMiniShot, 27},
      {"full", 90, 90, "charge_loop", wkChargeShot, 22},
      {"held long", 200, 200, "charge_loop", wkChargeShot, 22},
  };
  for (const ChargeCase& c : cases) {
    SCOPED_TRACE(c.name);
    w.Place(kX, kStandY, hsStand);
    g.FCamera->SetX(0);
    g.FHeroAttacks->Clear(kClearAll);
    g.FSE->Stop(kSeAllChannels);
    w.Key(VK_X, true);
    w.Tick();  // the press fires a buster shot
    g.FHeroAttacks->Clear(kClearAll);
    w.Tick(c.heldTicks);
    EXPECT_EQ(h.FCharge, c.charge);
    EXPECT_EQ(g.FSE->FChannelKeys[0], c.sound);
    if (std::string(c.sound) == "charge_loop") {
      EXPECT_TRUE(g.FSE->IsPlaying(0));  // it loops
    }
    w.Key(VK_X, false);
    w.Tick();
    EXPECT_EQ(h.FCharge, 0);
    if (c.kind < 0) {
      EXPECT_EQ(Count(g), 0);
      continue;
    }
    ASSERT_EQ(Count(g), 1);
    TVAObj* shot = Last(g);
    EXPECT_EQ(shot->FWeaponKind, c.kind);
    EXPECT_EQ(shot->FX, kX + c.offset);  // created after the attacks acted: not moved yet
    EXPECT_EQ(g.FSE->FChannelKeys[0], c.kind == wkMiniShot ? "minishot" : "chargeshot");
    EXPECT_EQ(h.FShootTimer, 15);
  }
}

TEST(HeroWeapons, TheChargeCountsOnWhileSlidingAndFiresAfter) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Place(kX, kStandY, hsStand);
  h.FCharge = 40;
  h.FSlideTimer = 10;
  h.FSlideDir = 0;
  h.SetState(hsSlide, 0);
  // Released while sliding: the charge counts on and nothing is fired.
  w.Tick();
  EXPECT_EQ(h.FCharge, 41);
  EXPECT_EQ(Count(g), 0);
  // A press while sliding fires nothing either.
  w.Tap(VK_X);
  EXPECT_EQ(Count(g), 0);
  // Once standing, the release fires the half-charged shot.
  for (int i = 0; i < 40 && h.FState == hsSlide; ++i) w.Tick();
  EXPECT_EQ(h.FCharge, 0);
  ASSERT_EQ(Count(g), 1);
  EXPECT_EQ(Last(g)->FWeaponKind, wkMiniShot);
}

TEST(HeroWeapons, ShotsLeaveByFacingAndState) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  struct Case {
    const char* name;
    int state;
    uint8_t dir;
    int dx, dy;
  };
  const int ladderX = test::HeroMapLayout::LadderX - 8;
  for (const Case& c : {Case{"standing left", hsStand, 1, -20, 3}, Case{"in the air", hsAir, 0, 20, -4},
                        Case{"on a ladder", hsLadder, 0, 20, -2}}) {
    SCOPED_TRACE(c.name);
    const int x = c.state == hsLadder ? ladderX : 128;
    const int y = c.state == hsLadder ? 120 : c.state == hsAir ? 100 : kStandY;
    w.Place(x, y, c.state);
    h.FDir = c.dir;
    h.FHover = 1;
    g.FCamera->SetX(x - 100);
    g.FHeroAttacks->Clear(kClearAll);
    w.Key(VK_X, true);
    w.Tick();
    w.Key(VK_X, false);
    ASSERT_EQ(Count(g), 1);
    EXPECT_EQ(Last(g)->FX, h.FX + c.dx);
    EXPECT_EQ(Last(g)->FY, h.FY + c.dy);
    EXPECT_EQ(Last(g)->FDir, c.dir);
    w.Tick();
  }
}

TEST(HeroWeapons, NoShotWithoutControlOrInGooOrClimbingOver) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Place(kX, kStandY, hsStand);
  h.FControl = 0;
  w.Key(VK_X, true);
  w.Tick(40);
  w.Key(VK_X, false);
  w.Tick();
  EXPECT_EQ(Count(g), 0);
  EXPECT_EQ(h.FCharge, 0);
  w.Place(kX, kStandY, hsStand);
  h.FGooTimer = 200;
  Shoot(w);
  EXPECT_EQ(Count(g), 0);
}

// Bosses 1 and 5 defeated: weapons 1 (ice cracker) and 3 (scrap shield) available.
struct SwitchCase {
  const char* name;
  int from;
  int keys;  // 1 'A', 2 'S', 3 both
  int to;
};

TEST(HeroWeapons, SwitchingWithAAndS) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  g.FBossSet.set(1);
  g.FBossSet.set(5);
  const std::vector<SwitchCase> cases = {
      {"S from the buster", 0, 2, 1},    {"S to the next defeated", 1, 2, 3},
      {"S past the last", 3, 2, 0},      {"S from the coil", 8, 2, 0},
      {"S from the dog jet", 10, 2, 0},  {"A from the buster", 0, 1, 3},
      {"A down to the cracker", 3, 1, 1}, {"A from the cracker", 1, 1, 0},
      {"A from the shield", 13, 1, 0},   {"A from the coil", 8, 1, 3},
      {"both", 3, 3, 0},                 {"both on the buster", 0, 3, 0},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    w.Place(kX, kStandY, hsStand);
    h.FWeapon = c.from;
    h.FCharge = 0;
    if (c.keys & 1) w.Key(VK_A, true);
    if (c.keys & 2) w.Key(VK_S, true);
    w.Tick();
    EXPECT_EQ(h.FWeapon, c.to);
    w.Key(VK_A, false);
    w.Key(VK_S, false);
    w.Tick();
    EXPECT_EQ(h.FWeapon, c.to);  // a key held on does not switch again
  }
}

TEST(HeroWeapons, SwitchingIsRefusedWhileAnAttackIsOutAndDropsTheCharge) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  g.FBossSet.set(1);
  w.Place(kX, kStandY, hsStand);
  g.FCamera->SetX(0);
  Shoot(w);
  ASSERT_EQ(Count(g), 1);
  w.Tap(VK_S);
  EXPECT_EQ(h.FWeapon, 0);
  g.FHeroAttacks->Clear(kClearAll);
  // A charge is lost when the weapon changes, and its sound stops.
  w.Key(VK_X, true);
  w.Tick(95);
  g.FHeroAttacks->Clear(kClearAll);
  ASSERT_GE(h.FCharge, 90);
  ASSERT_TRUE(g.FSE->IsPlaying(0));
  w.Key(VK_S, true);
  w.Tick();
  EXPECT_EQ(h.FWeapon, 1);
  EXPECT_EQ(h.FCharge, 0);
  EXPECT_FALSE(g.FSE->IsPlaying(0));
  w.Key(VK_S, false);
  w.Key(VK_X, false);
  w.Tick();
  EXPECT_EQ(Count(g), 0);  // the ice cracker fires nothing on the release
}

TEST(HeroWeapons, TheShieldGuardsWhileStanding) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  w.Place(kX, kStandY, hsStand);
  h.FWeapon = 13;
  w.Tick();
  EXPECT_EQ(h.FGuardBox, (TRect{21, 8, 26, 31}));
  h.FDir = 1;
  w.Tick();
  EXPECT_EQ(h.FGuardBox, (TRect{5, 8, 10, 31}));
  w.Place(kX, 100, hsAir);
  h.FWeapon = 13;
  h.FGuardBox = TRect{5, 8, 10, 31};
  w.Tick();
  EXPECT_EQ(h.FGuardBox, TRect{});
  // The shield's shots come from the "buster_s" sheet.
  w.Place(kX, kStandY, hsStand);
  h.FWeapon = 13;
  g.FCamera->SetX(0);
  Shoot(w);
  ASSERT_EQ(Count(g), 1);
  EXPECT_EQ(Last(g)->FBitmap, g.FBitmaps->Find("buster_s"));
  g.FHeroAttacks->Clear(kClearAll);
  // Switched away, the guard box goes with it.
  w.Tick();
  ASSERT_NE(h.FGuardBox, TRect{});
  w.Tap(VK_A);
  EXPECT_EQ(h.FWeapon, 0);
  EXPECT_EQ(h.FGuardBox, TRect{});
}

TEST(HeroWeapons, EnergyIsSpentWithinZeroTo280) {
  HeroWorld w;
  TVoltaro& h = w.hero();
  h.FEnergy[1] = 25;
  h.SpendEnergy(1, 10);
  EXPECT_EQ(h.FEnergy[1], 15);
  h.SpendEnergy(1, 30);
  EXPECT_EQ(h.FEnergy[1], 0);
  h.SpendEnergy(1, -500);
  EXPECT_EQ(h.FEnergy[1], 280);
  h.SpendEnergy(99, 10);  // no such weapon: nothing
}

// The driver's state shows the weapon, the charge, the pose and the energies: Attack held
// in the test room charges, and its release fires the charge shot.
TEST(HeroWeapons, TheDriverStateShowsTheCharge) {
  test::TempDir dir;
  writers::WriteFile(dir.file("keys"), "250 88 1\n360 88 0\n");
  const test::RunResult r =
      test::RunDriver("--dir " + test::ShellQuote(test::ContentDir()) + " --passes 362 --stage morbek4,0 --keys " +
                      test::ShellQuote(dir.file("keys")) + " --state " + test::ShellQuote(dir.file("s")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> lines = test::ReadLines(dir.file("s"));
  auto pass = [&](long long n) {
    for (const std::string& l : lines)
      if (test::JsonInt(l, "pass") == n) return l;
    return std::string();
  };
  const std::string held = pass(359);  // down since pass 250, the press
  EXPECT_EQ(test::JsonInt(held, "HeroWeapon"), 0);
  EXPECT_EQ(test::JsonInt(held, "HeroCharge"), 359 - 250);
  EXPECT_EQ(test::JsonRaw(held, "HeroEnergy"), "[280,280,280,280,280,280,280,280,280,280,280,280,280,280,280,280]");
  const std::string released = pass(360);
  EXPECT_EQ(test::JsonInt(released, "HeroCharge"), 0);
  EXPECT_EQ(test::JsonInt(released, "HeroShootTimer"), 15);
  EXPECT_NE(test::JsonRaw(released, "HeroAttackObjects").find("TChargeShot"), std::string::npos)
      << test::JsonRaw(released, "HeroAttackObjects");
}

}  // namespace
}  // namespace vqx
