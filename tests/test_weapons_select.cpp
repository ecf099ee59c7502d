// The boss weapons chosen with 'A' and 'S' from the bosses that config.ini's [Boss] switches
// mark as beaten, each then fired with Attack: in the game on the headless platform, and
// through the driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "stage/weapons/bomb_coil.h"
#include "stage/weapons/claw_noise.h"
#include "stage/weapons/cracker_strike.h"
#include "stage/weapons/shield_wheel.h"
#include "tests/test_hero_fixture.h"
#include "tests/test_support.h"
#include "tests/test_weapons.h"

namespace vqx {
namespace {

constexpr int VK_A = 'A', VK_S = 'S';

// The hero's world with the bosses of the [Boss] keys beaten.
struct BossConfigWorld {
  explicit BossConfigWorld(const std::vector<std::string>& beaten) : content(test::HeroFixtureMap()) {
    std::string ini = test::HeroConfig() + "[Boss]\r\n";
    for (const std::string& key : beaten) ini += key + "=1\r\n";
    rig = std::make_unique<test::GameRig>(ini, content.path());
    for (int i = 0; i < 400 && !(g().FVoltaro && hero().FReady); ++i) rig->Pass();
  }
  TGame& g() { return rig->game(); }
  TVoltaro& hero() { return *g().FVoltaro; }
  // A key down for a tick, then up for a tick.
  void Tap(int vk) {
    rig->Key(vk, true);
    rig->Pass();
    rig->Key(vk, false);
    rig->Pass();
  }
  test::HeroContent content;
  std::unique_ptr<test::GameRig> rig;
};

TEST(WeaponSelect, SAndAGoThroughTheWeaponsOfTheBossesConfiguredAsBeaten) {
  // Glacio (boss 1: weapon 1), Scrapo (5: weapon 3) and Hoppo (0: weapon 8).
  BossConfigWorld w({"GlacioMan", "ScrapoMan", "HoppoMan"});
  TVoltaro& h = w.hero();
  ASSERT_EQ(h.FReady, 1);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    w.Tap(VK_S);
    seen.push_back(h.FWeapon);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 8, 0}));
  seen.clear();
  for (int i = 0; i < 4; ++i) {
    w.Tap(VK_A);
    seen.push_back(h.FWeapon);
  }
  EXPECT_EQ(seen, (std::vector<int>{8, 3, 1, 0}));
}

TEST(WeaponSelect, WithEveryBossBeatenEachWeaponFiresItsAttack) {
  BossConfigWorld w({"HoppoMan", "GlacioMan", "RendoMan", "NimboMan", "ScrapoMan", "VeloxMan", "KabloMan", "DuskelMan"});
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  ASSERT_EQ(h.FReady, 1);
  const std::vector<const std::type_info*> kinds = {
      &typeid(TVGCracker),  &typeid(TElekronStrike), &typeid(TScrapoShield), &typeid(TCindrelWheel),
      &typeid(TRendoClaw),  &typeid(TKlaxoNoise1),   &typeid(TVHazaroWrap),  &typeid(TZiboCoil1),
  };
  for (int weapon = 1; weapon <= 8; ++weapon) {
    SCOPED_TRACE(weapon);
    g.FHeroAttacks->Clear(kClearAll);  // switching waits for an empty field
    for (int t = 0; t < 30 && h.FShootTimer > 0; ++t) w.rig->Pass();  // the wheel waits for the pose to end
    w.Tap(VK_S);
    ASSERT_EQ(h.FWeapon, weapon);
    w.Tap(test::VK_ATTACK);
    for (int t = 0; t < 12 && g.FHeroAttacks->IsEmpty(); ++t) w.rig->Pass();  // the coils leave late
    ASSERT_FALSE(g.FHeroAttacks->IsEmpty());
    const TRealObj& first = *g.FHeroAttacks->First();
    EXPECT_EQ(typeid(first), *kinds[static_cast<size_t>(weapon - 1)]);
    EXPECT_LT(h.FEnergy[static_cast<size_t>(weapon)], kHeroMaxHP);
  }
  g.FHeroAttacks->Clear(kClearAll);
  w.Tap(VK_S);
  EXPECT_EQ(h.FWeapon, 0);  // past the last, the buster
}

// The driver in the test room with config.ini's [Boss] switches: 'S' then Attack fires the
// ice cracker, and the state shows it.
TEST(WeaponSelect, TheDriverShowsTheChosenWeaponFiring) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  for (const auto& e : fs::directory_iterator(test::ContentDir()))
    if (e.path().filename() != "config.ini") fs::create_symlink(e.path(), fs::path(dir.path()) / e.path().filename());
  dir.write("config.ini", "[Boss]\r\nGlacioMan=1\r\nNimboMan=1\r\n");
  dir.write("keys", "250 83 1\n251 83 0\n260 88 1\n261 88 0\n");
  const test::RunResult r =
      test::RunDriver("--dir " + test::ShellQuote(dir.path()) + " --passes 262 --stage morbek4,0 --keys " +
                      test::ShellQuote(dir.file("keys")) + " --state " + test::ShellQuote(dir.file("s")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> lines = test::ReadLines(dir.file("s"));
  ASSERT_GE(lines.size(), 262u);
  const std::string& last = lines.back();
  EXPECT_EQ(test::JsonInt(last, "HeroWeapon"), 1);
  EXPECT_NE(test::JsonRaw(last, "HeroAttackObjects").find("TVGCracker"), std::string::npos)
      << test::JsonRaw(last, "HeroAttackObjects");
  EXPECT_EQ(test::JsonRaw(last, "HeroEnergy").rfind("[280,270,", 0), 0u) << test::JsonRaw(last, "HeroEnergy");
}

}  // namespace
}  // namespace vqx
