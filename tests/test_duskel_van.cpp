// The haunted van through the real tick in its room of the placeholder castle (section 7:
// x 2816-3071 with the view from y 672, its floor top at 864 (row 54), walls at columns 176
// and 191, a low passage over columns 177-179 (two tiles high under a wall down to row 51),
// the wall's rows 50-53 and the floor's columns 178-181 being what it breaks).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "enemies/duskel/van.h"
#include "engine/stagemap.h"
#include "stage/hero_attack.h"
#include "stage/weapons/support_fist_bird.h"
#include "tests/test_duskel.h"
#include "tests/test_weapons.h"

namespace vqx {
namespace {

constexpr int kRoomLeft = 2816, kRoomTop = 672;
constexpr int kHeroY = 864 - 31;
constexpr int kVanFloorY = 864 - 108;

struct VanRoom : test::DuskelPlay {
  VanRoom() : DuskelPlay(7, 3030, kHeroY, kRoomLeft, kRoomTop) {
    hero().FScriptInvincible = 1;  // out of the way: nothing of the van's touches him
    van = Spawn<TVan>("van,0,0,cdLeft");
  }
  template <class F>
  int Until(F done, int limit = 2000) {
    for (int t = 1; t <= limit; ++t) {
      Pass();
      if (done()) return t;
    }
    return -1;
  }
  // A buster shot into the middle of a box of the van's.
  test::TStillShot* ShootAt(const TRect& box, uint8_t kind = wkBuster) {
    return Shoot(van->FX + (box.Left + box.Right) / 2 - 2, van->FY + (box.Top + box.Bottom) / 2 - 2, kind, 4);
  }
  // Entry `entry` from its first tick, its boxes set by the next Action.
  void ShowEntry(int entry) {
    van->FAnimIndex = entry;
    van->FAnimTick = 0;
    Pass();
  }
  TVan* van = nullptr;
};

TEST(Van, DropsInBouncesOnceSettlesAndStartsBouncingAtTheHero) {
  VanRoom p;
  TVan& v = *p.van;
  EXPECT_EQ(v.FX, kRoomLeft + 128);
  EXPECT_EQ(v.FY, kRoomTop - 112 + 16);
  EXPECT_EQ(v.FActive, 1);
  ASSERT_GT(p.Until([&] { return v.FCounter == 1; }), 0);
  EXPECT_EQ(v.FY, kVanFloorY);
  EXPECT_EQ(v.FSpeedY, -20) << "bounced once";
  EXPECT_EQ(p.Plays("eq"), 1);
  ASSERT_GT(p.Until([&] { return v.FCounter == 10; }), 0);
  EXPECT_EQ(p.Plays("eq"), 2);
  EXPECT_EQ(p.Until([&] { return v.FMode == TVan::mBounce; }), 60);
  EXPECT_EQ(v.FDir, 0) << "turned to the hero, on its right";
  EXPECT_DOUBLE_EQ(v.FMoveSpeed, 0.7);
}

// What a shot does by the van's frame: the eyes while closed, nothing but reflection while it
// opens and on its bumper, the body while open.
TEST(Van, ShotsHitTheEyesWhileClosedTheBodyWhileOpenAndAreTurnedAwayBetween) {
  struct Case {
    int Entry;
    bool AtBumper;
    int EyeLoss, BodyLoss;
    bool Reflected;
  };
  const Case cases[] = {
      {TVan::eClosed, false, 10, 0, false},
      {TVan::eOpening + 1, false, 0, 0, true},  // frame 2
      {TVan::eOpen, false, 0, 10, false},
      {TVan::eOpen, true, 0, 0, true},
  };
  for (const Case& c : cases) {
    VanRoom p;
    TVan& v = *p.van;
    ASSERT_GT(p.Until([&] { return v.FCounter == 10; }), 0);
    p.g().FEnemyAttacks->Clear();  // its shields out of the way
    v.FShieldA = nullptr;
    v.FShieldB = nullptr;
    p.ShowEntry(c.Entry);
    v.FAnimTick = 0;  // held while the shot flies
    const int eyes = v.FEyeHP, body = v.FHP;
    // A shot that hits is used up (and freed): it is watched by reference.
    const TRef<test::TStillShot> shot =
        p.ShootAt(c.AtBumper ? TRect{v.FGuardBox.Left, 100, v.FGuardBox.Right, 104} : v.FDamageBox);
    p.Pass();
    EXPECT_EQ(eyes - v.FEyeHP, c.EyeLoss) << c.Entry << c.AtBumper;
    EXPECT_EQ(body - v.FHP, c.BodyLoss) << c.Entry << c.AtBumper;
    EXPECT_EQ(shot && shot->Reflected > 0, c.Reflected) << c.Entry << c.AtBumper;
  }
}

// Its shields turn shots away too, and follow it.
TEST(Van, ItsShieldsTurnShotsAwayAndFollowIt) {
  VanRoom p;
  TVan& v = *p.van;
  ASSERT_GT(p.Until([&] { return v.FCounter == 10; }), 0);
  TTransparentRect* a = v.FShieldA;
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->FX, v.FX + v.FShieldAX);
  EXPECT_EQ(a->FY, v.FY + v.FShieldY);
  auto* shot = p.Shoot(a->FX + 40, a->FY + 1, wkBuster, 4);  // clear of the eyes
  p.Pass();
  EXPECT_GT(shot->Reflected, 0);
}

struct EndCase {
  bool Eyes;  // the eyes destroyed first (else the body)
};

class VanEnd : public ::testing::TestWithParam<EndCase> {};

// Killing the eyes first rams the right wall and breaks column 191; killing the body first
// flees left and breaks the floor's columns 178-181. The other cells stay.
TEST_P(VanEnd, BreaksTheWallOrTheFloorByWhichPoolRanOutFirst) {
  const bool eyes = GetParam().Eyes;
  VanRoom p;
  TVan& v = *p.van;
  ASSERT_GT(p.Until([&] { return v.FCounter == 10; }), 0);
  p.ShowEntry(eyes ? TVan::eClosed : TVan::eOpen);
  v.FAnimTick = 0;
  if (eyes)
    v.FEyeHP = 5;
  else
    v.FHP = 5;
  p.ShootAt(v.FDamageBox);
  if (!eyes) {
    // Inside the open van: its shields out of the shot's way.
    p.g().FEnemyAttacks->Remove(v.FShieldA);
    p.g().FEnemyAttacks->Remove(v.FShieldB);
  }
  p.Pass();
  ASSERT_EQ(v.FMode, TVan::mDestroyed);
  EXPECT_EQ(v.FBodyDestroyed, eyes ? 0 : 1);
  EXPECT_FALSE(RectIsSet(v.FTouchBox));
  EXPECT_EQ(p.CountOf<TTransparentRect>(*p.g().FEnemyAttacks), 0) << "both shields gone";
  const int gone = p.Until([&] { return v.FActive == 0; }, 1000);
  ASSERT_GT(gone, 0);
  EXPECT_GE(gone, eyes ? 300 : 330) << "counts 301 and 331 at the earliest";
  EXPECT_EQ(p.Plays("d6s2"), 1);
  for (int row = TVan::kWallFirstRow; row <= TVan::kWallLastRow; ++row)
    EXPECT_EQ(p.g().TileAttr(TVan::kWallColumn * 16, row * 16), eyes ? kAttrEmpty : kAttrSolid) << row;
  for (int col = TVan::kFloorFirstColumn; col <= TVan::kFloorLastColumn; ++col)
    for (int row = TVan::kFloorFirstRow; row <= TVan::kFloorLastRow; ++row)
      EXPECT_EQ(p.g().TileAttr(col * 16, row * 16), eyes ? kAttrSolid : kAttrEmpty) << col << "," << row;
  if (eyes) {
    EXPECT_EQ(v.FX, (TVan::kWallColumn * 16) - 104) << "rammed against the wall";
    EXPECT_EQ(p.g().BackChip(TVan::kWallColumn, TVan::kWallFirstRow), 65535);
  } else {
    EXPECT_LT(v.FX, kRoomLeft + 24) << "fled to the left";
  }
}

INSTANTIATE_TEST_SUITE_P(Pools, VanEnd, ::testing::Values(EndCase{true}, EndCase{false}),
                         [](const auto& p) { return p.param.Eyes ? std::string("Eyes") : std::string("Body"); });

// A floating shot falls, kicks up sideways once its speed reaches 14, and the hero's shield
// destroys it.
TEST(Van, AFloatingShotKicksUpSideways) {
  VanRoom p;
  p.g().FEnemies->Clear();
  p.g().FEnemyAttacks->Clear();
  auto* s = new TVanAtRandom(&p.g(), 2950, 700, p.g().FVoltaro);
  p.g().FEnemyAttacks->Add(s);
  EXPECT_EQ(s->FShieldProof, 0);
  p.Pass(14);
  EXPECT_EQ(s->FKicked, 1);
  EXPECT_EQ(s->FSpeedY, -16);
  EXPECT_GE(std::abs(s->FSpeedXQ), 6);
  EXPECT_LE(std::abs(s->FSpeedXQ), 11);
  const double x = s->FExactX;
  p.Pass();
  EXPECT_DOUBLE_EQ(s->FExactX, x + s->FSpeedXQ / 4.0);
}

// The support bird called in the van's room perches and stays: the van is one of the big
// set pieces it never takes, however weak it is, and its energy is not spent on it.
TEST(Van, TheSupportBirdLeavesItAlone) {
  VanRoom p;
  TVoltaro& h = p.hero();
  ASSERT_GT(p.Until([&] { return p.van->FCounter == 10; }), 0);  // settled on the floor
  h.FWeapon = 12;
  p.Tap(test::VK_ATTACK);
  const TRef<TPipo> bird(test::FirstAttack<TPipo>(p.g()));
  ASSERT_TRUE(bird);
  const int eyes = p.van->FEyeHP, body = p.van->FHP;
  ASSERT_LT(body, TPipo::kMaxTargetHP);
  bool perched = false, attacked = false;
  for (int t = 0; t < 400 && bird; ++t) {
    p.Pass();
    perched = perched || bird->FMode == TPipo::Perched;
    attacked = attacked || bird->FMode == TPipo::Attacking;
  }
  ASSERT_TRUE(bird);
  EXPECT_TRUE(perched);
  EXPECT_FALSE(attacked);
  EXPECT_EQ(p.van->FEyeHP, eyes);
  EXPECT_EQ(p.van->FHP, body);
  EXPECT_NE(p.van->FMode, TVan::mDestroyed);
  EXPECT_EQ(h.FEnergy[12], kHeroMaxHP);
}

}  // namespace
}  // namespace vqx

namespace vqx {
namespace {

// The side way as a player takes it, through the driver: from the candle room (on through its
// second section) up its ladder into the van's low passage, out of it into the room, where
// jumping shots meet the van's eyes while it hops at him, so that they go first and it rams its
// wall open; through the passage and the brother's doors (no meetings recorded: his room is
// empty), and down the drop into the moonlit room, then on into the boss room, no life lost.
TEST(DuskelSideWay, UpTheLadderPastTheVanAndTheBrothersRoomDownIntoTheMoonlitRoom) {
  test::TempDir dir;
  test::LayOutFight(dir);
  // Right into the candle room's second section, which he enters beside the ladder: a step
  // back onto it and up; out of the passage (to about x 2900) and, turned to the van, a jump
  // and two shots every 20 passes; then Right, through the broken wall.
  std::string keys = "150 39 1\n1246 39 0\n2400 39 1\n";
  const auto key = [&](int at, int vk, int held) {
    keys += std::to_string(at) + " " + std::to_string(vk) + " 1\n" + std::to_string(at + held) + " " +
            std::to_string(vk) + " 0\n";
  };
  for (int t = 200; t < 1200; t += 45) key(t, 90, 16);
  key(1250, 37, 12);
  key(1264, 38, 200);
  key(1470, 39, 60);
  for (int t = 1520; t < 1720; t += 20) key(t, 90, 14), key(t + 8, 88, 2), key(t + 12, 88, 2);
  for (int t = 2450; t < 4000; t += 45) key(t, 90, 16);
  dir.write("keys.txt", keys);
  const int passes = 4000;
  const test::RunResult r = test::RunDriver(
      "--dir " + test::ShellQuote(dir.path()) + " --passes " + std::to_string(passes) + " --stage duskel,3 --keys " +
      test::ShellQuote(dir.file("keys.txt")) + " --state " + test::ShellQuote(dir.file("s.json")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = test::ReadLines(dir.file("s.json"));
  ASSERT_EQ(states.size(), static_cast<size_t>(passes));
  std::vector<long long> sections;
  bool van = false, vanLeft = false;
  for (const std::string& s : states) {
    const long long section = test::JsonInt(s, "FSceneNo");
    if (sections.empty() || sections.back() != section) sections.push_back(section);
    if (section == 7) {
      const bool there = test::JsonRaw(s, "EnemyObjects").find("TVan") != std::string::npos;
      van = van || there;
    }
    if (section == 8 && !vanLeft) vanLeft = true;
  }
  EXPECT_TRUE(van);
  EXPECT_TRUE(vanLeft) << "through the wall it rammed open";
  EXPECT_EQ(sections, (std::vector<long long>{3, 4, 7, 8, 9, 10, 5, 6}));
  EXPECT_EQ(test::JsonInt(states.back(), "FLives"), 2);
  EXPECT_GT(test::JsonInt(states.back(), "HeroHP"), 0);
}

}  // namespace
}  // namespace vqx
