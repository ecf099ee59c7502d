// The coil stage's boss in the boss room of the placeholder "hoppo" stage (section 13: screen
// 14 of the third screen row, floor top at 640, walls in columns 224 and 239, a ceiling in
// row 26, a row above the view), driven through
// the stage tick: the intro's fall, bounces and fill; the hop to the middle and the two
// punches from the top of the vertical hop, with the fist's path and links; the coils and
// the chase hops; the grab, the slam and the throw; the magnetised pull; the slam at the top
// of the leap where no ceiling is in reach; and, through the driver, the whole chain from
// the room before his to the stage select.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bosses/hoppo/hoppoman.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "stage/stage_clear.h"
#include "tests/stage_play.h"
#include "tests/test_common_enemies.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

constexpr int kRoomLeft = 14 * 256, kRoomTop = 2 * 224, kFloorY = 640 - 47, kStandY = 640 - 31;

struct BossRoom : test::StagePlay {
  explicit BossRoom(int section = 13, double heroX = kRoomLeft + 40, double heroY = kStandY,
                    const std::string& configIni = "")
      : StagePlay(test::ContentDir(), configIni) {
    EnterPlaying("hoppo", section);
    if (section != 13) {
      g().FEnemies->Clear();
      g().SpawnObject("hoppoman,0,0");
    }
    for (THoppoMan* b : g().FEnemies->OfType<THoppoMan>()) boss = b;
    Stand(heroX, heroY);
  }
  // Passes until pred holds (true) or max passes went by (false); the hero kept standing
  // where he is when keep is set.
  bool Until(const std::function<bool()>& pred, int max) {
    for (int i = 0; i < max; ++i) {
      if (pred()) return true;
      Pass();
    }
    return pred();
  }
  void Intro() { ASSERT_TRUE(Until([&] { return boss->FState != THoppoMan::hsIntro; }, 1200)); }
  int Count(TTwinList& list, const char* what) {
    int n = 0;
    for (TRealObj* o : list) {
      if (std::string(what) == "punch" && dynamic_cast<THoppoManPunch*>(o)) ++n;
      if (std::string(what) == "coil" && dynamic_cast<THoppoManCoil*>(o)) ++n;
    }
    return n;
  }
  THoppoMan* boss = nullptr;
};

TEST(HoppoMan, TheIntroFallsInBouncesThreeTimesAndFillsTheGauge) {
  test::StagePlay p;
  p.Enter("hoppo", 13);
  THoppoMan* b = nullptr;
  for (THoppoMan* e : p.g().FEnemies->OfType<THoppoMan>()) b = e;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->FX, kRoomLeft + (256 - 48) / 2);
  EXPECT_EQ(b->FY, kRoomTop - 48) << "above the view";
  EXPECT_EQ(b->FDir, 1);
  EXPECT_FALSE(RectIsSet(b->FDamageBox)) << "unhurt until the gauge is full";
  TGame& g = p.g();
  int landings = 0, musicAt = -1, shownAt = -1, fullAt = -1, controlOffAt = -1;  // counters of the intro
  std::vector<int> fillSteps;  // ticks between HP rises
  int lastHP = b->FHP, lastRise = -1;
  for (int t = 0; t < 1200 && b->FState == THoppoMan::hsIntro; ++t) {
    const int entry = b->FAnimIndex;
    const size_t log = p.rig.host->log.lines.size();
    p.Pass();
    for (size_t i = log; i < p.rig.host->log.lines.size(); ++i)
      if (p.rig.host->log.lines[i].find("boss1") != std::string::npos && musicAt < 0) musicAt = b->FCounter;
    if (controlOffAt < 0 && p.hero().FControl == 0) controlOffAt = b->FCounter;
    if (b->FAnimIndex == heSquash && entry != heSquash) {
      ++landings;
      EXPECT_EQ(b->FY, kFloorY);
    }
    if (shownAt < 0 && b->FBarShown == 1) {
      shownAt = t;
      EXPECT_EQ(b->FAnimIndex, heBarShown);
    }
    if (b->FHP != lastHP) {
      EXPECT_EQ(b->FHP - lastHP, 10);
      if (lastRise >= 0) fillSteps.push_back(t - lastRise);
      lastRise = t;
      lastHP = b->FHP;
    }
    if (b->FState != THoppoMan::hsIntro) fullAt = t;
  }
  ASSERT_GE(fullAt, 0);
  EXPECT_EQ(controlOffAt, 1) << "on the intro's first tick";
  EXPECT_EQ(musicAt, 30);
  EXPECT_EQ(landings, 3);
  EXPECT_GT(b->FX, kRoomLeft + 104) << "he drifts right after the first bounce";
  EXPECT_LE(b->FX, kRoomLeft + 15 * 16 - 47) << "held off the right wall";
  ASSERT_FALSE(fillSteps.empty());
  for (int s : fillSteps) EXPECT_EQ(s, 4);
  EXPECT_EQ(b->FHP, kBossFullHP);
  EXPECT_EQ(b->FDamageBox, b->FSavedBoxes.Damage);
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_EQ(b->FState, THoppoMan::hsToMiddle);
  EXPECT_EQ(b->FAnimIndex, heStand);
  EXPECT_TRUE(p.Events("hprecover") > 0);
  EXPECT_FALSE(g.FSE->IsPlaying(kSeScreenChannel)) << "the fill's sound stopped";
}

TEST(HoppoMan, HeHopsToTheMiddleThenStraightUpAndPunchesTwiceFromTheTop) {
  BossRoom p;
  THoppoMan* b = p.boss;
  ASSERT_NE(b, nullptr);
  p.Intro();
  // 1. The hop lands him at the room's centre.
  ASSERT_TRUE(p.Until([&] { return b->FCounter == 1; }, 400));
  // The speed is the way over 52 ticks; the hop lasts a tick or two longer.
  EXPECT_NEAR(b->FExactX + 24, kRoomLeft + 128, 2 * std::abs(b->FHopSpeed) + 1e-9);
  EXPECT_EQ(b->FY, kFloorY);
  // 2. The vertical hop: the punches from its top.
  const double x = b->FExactX;
  ASSERT_TRUE(p.Until([&] { return b->FState == THoppoMan::hsPunches; }, 200));
  EXPECT_DOUBLE_EQ(b->FExactX, x);
  EXPECT_EQ(b->FSpeedY, 0);
  const int apexY = b->FY;
  EXPECT_LT(apexY, kFloorY - 60);
  // Two wind-ups (4 entries of 3 ticks each), then the first punch.
  int punches = 0, lastPunch = -1;
  std::vector<int> gaps;
  for (int t = 0; t < 400 && b->FState == THoppoMan::hsPunches; ++t) {
    const int before = p.Count(*p.g().FEnemyAttacks, "punch");
    p.Stand(kRoomLeft + 40, kStandY);
    p.Pass();
    if (p.Count(*p.g().FEnemyAttacks, "punch") > before) {
      ++punches;
      if (lastPunch >= 0) gaps.push_back(t - lastPunch);
      lastPunch = t;
      EXPECT_EQ(b->FY, apexY) << "he hangs at the top while punching";
      EXPECT_EQ(b->FDir, 1) << "toward the hero";
    }
  }
  EXPECT_EQ(punches, 2);
  ASSERT_EQ(gaps.size(), 1u);
  // The punch's 60 ticks, the recoil's 10 and two wind-ups of 12, less a tick for each of
  // the recoil and the wind-up, which begin on a tick that also draws them.
  EXPECT_EQ(gaps[0], 60 + 10 + 2 * 12 - 2);
  // 3. He drops to the floor, then the coils.
  EXPECT_EQ(b->FState, THoppoMan::hsCoils);
}

TEST(HoppoMan, TheFistFlies20TicksHolds20AndComesBackWithItsLinksBySixthsAndSevenths) {
  BossRoom p;
  THoppoMan* b = p.boss;
  ASSERT_NE(b, nullptr);
  p.Intro();
  ASSERT_TRUE(p.Until([&] { return p.Count(*p.g().FEnemyAttacks, "punch") == 1; }, 800));
  THoppoManPunch* f = nullptr;
  for (THoppoManPunch* o : p.g().FEnemyAttacks->OfType<THoppoManPunch>()) f = o;
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->FPower, 3);
  EXPECT_EQ(f->FTouchBox, f->FGuardBox);
  EXPECT_EQ(f->FBaseX, b->FX + 12) << "facing left";
  EXPECT_EQ(f->FBaseY, b->FY + 3);
  const double c = std::cos(f->FHeading), s = std::sin(f->FHeading);
  const TRef<THoppoManPunch> live(f);
  // The punch was made and acted once on the tick it came.
  for (int t = 1; t < 62 && live; ++t) {
    const double dx = live->FExactX - live->FBaseX, dy = live->FExactY - live->FBaseY;
    const int out = t <= 20 ? t : t <= 40 ? 20 : 60 - t;
    EXPECT_NEAR(dx, 8 * out * c, 1e-9) << "tick " << t;
    EXPECT_NEAR(dy, 8 * out * s, 1e-9) << "tick " << t;
    const double parts = t <= 40 ? 6 : 7;
    if (t != 40 && t >= 1) {
      for (int i = 0; i < 5; ++i) EXPECT_NEAR(live->FLinkX[i], live->FBaseX + (i + 1) * dx / parts, 1e-9) << t;
    }
    p.Stand(kRoomLeft + 40, kStandY);
    p.Pass();
  }
  EXPECT_FALSE(live) << "gone at 60";
}

TEST(HoppoMan, HisCoilsComeOnlyWhenNoAttackIsOutAndBounceUntilShotDown) {
  BossRoom p;
  THoppoMan* b = p.boss;
  ASSERT_NE(b, nullptr);
  p.Intro();
  ASSERT_TRUE(p.Until([&] { return b->FState == THoppoMan::hsCoils; }, 1200));
  EXPECT_EQ(b->FStep, 0) << "the fists are back: the list is empty";
  ASSERT_TRUE(p.Until([&] { return p.Count(*p.g().FEnemyAttacks, "coil") == 2; }, 200));
  std::vector<THoppoManCoil*> coils;
  for (THoppoManCoil* c : p.g().FEnemyAttacks->OfType<THoppoManCoil>()) coils.push_back(c);
  ASSERT_EQ(coils.size(), 2u);
  EXPECT_EQ(coils[0]->FDir, 0);
  EXPECT_EQ(coils[1]->FDir, 1);
  EXPECT_EQ(coils[0]->FHP, 20);
  // They bounce: each reaches the floor and rises again at -16.
  const TRef<THoppoManCoil> c0(coils[0]);
  int bounces = 0;
  for (int t = 0; t < 120 && c0; ++t) {
    const int speed = c0->FSpeedY;
    p.Pass();
    if (c0 && c0->FSpeedY == -16 && speed > 0) {
      ++bounces;
      EXPECT_EQ(c0->FY + 31, 640) << "snapped onto the floor";
    }
  }
  EXPECT_GE(bounces, 1);
  // A coil still out when the next coil phase comes: no new ones.
  auto* keep = new THoppoManCoil(&p.g(), kRoomLeft + 100, kRoomTop + 40, 0, p.g().FVoltaro);
  p.g().AddEnemyAttack(keep);
  keep->FDir = 0;
  const TRef<THoppoManCoil> kept(keep);
  b->PunchPhase();
  for (int t = 0; t < 800 && b->FState != THoppoMan::hsCoils; ++t) {
    if (kept) kept->SetX(kRoomLeft + 100);  // it stays in the room
    p.Pass();
  }
  ASSERT_EQ(b->FState, THoppoMan::hsCoils);
  EXPECT_EQ(b->FStep, 1) << "straight to the chase hops";
}

// The chase: the hero where the grab test takes him, in front of the boss.
TEST(HoppoMan, GrabbedInTheChaseTheHeroIsCarriedUpSlammedAndThrown) {
  BossRoom p;
  THoppoMan* b = p.boss;
  TVoltaro& h = p.hero();
  ASSERT_NE(b, nullptr);
  p.Intro();
  ASSERT_TRUE(p.Until([&] { return b->FState == THoppoMan::hsCoils && b->FStep == 1; }, 1500));
  p.g().FEnemyAttacks->Clear();
  // A knocked-back hero in reach is not taken.
  auto place = [&] { p.Stand(b->FDir == 0 ? b->FX + 30 : b->FX - 14, b->FY + 10); };
  place();
  h.FKnockTimer = 5;
  p.Pass();
  EXPECT_EQ(b->FState, THoppoMan::hsCoils);
  h.FKnockTimer = 0;
  h.FInvulTimer = 0;
  place();
  p.Pass();
  ASSERT_EQ(b->FState, THoppoMan::hsHolding);
  EXPECT_EQ(b->FAnimIndex, heCrouch) << "taken on the floor";
  p.Pass();
  EXPECT_EQ(h.FX, b->FDir == 0 ? b->FX + 25 : b->FX - 9) << "carried";
  EXPECT_EQ(h.FY, b->FY + 3) << "frame 34";
  EXPECT_EQ(h.FVisible, 0);
  EXPECT_EQ(h.FScriptInvincible, 1);
  EXPECT_EQ(h.FControl, 0);
  EXPECT_FALSE(RectIsSet(b->FTouchBox));
  EXPECT_FALSE(RectIsSet(b->FDamageBox));
  const int hp = h.FHP;
  const size_t log = p.LogSize();
  // The leap: the slam at the ceiling, the hang, the fall, the throw.
  ASSERT_TRUE(p.Until([&] { return b->FStep == 1; }, 200));
  EXPECT_EQ(hp - h.FHP, 6 * p.g().FEnemyDamage);
  EXPECT_TRUE(p.Logged("eq", log));
  EXPECT_GT(p.g().FShakeCount, 0);
  EXPECT_TRUE(p.g().IsTileBlocked(b->FX + 24, b->FY - 2)) << "at the ceiling";
  ASSERT_TRUE(p.Until([&] { return b->FStep == 3; }, 300));
  EXPECT_EQ(b->FY, kFloorY);
  EXPECT_EQ(h.FVisible, 1);
  EXPECT_EQ(h.FScriptInvincible, 0);
  EXPECT_EQ(h.FControl, 1);
  EXPECT_EQ(h.FState, hsAir);
  // Set to 90 on the throw, counted on that tick by both drawings (the boss's, on his entry
  // 72 still, and the hero's own again).
  EXPECT_EQ(h.FInvulTimer, 88);
  EXPECT_EQ(h.FKnockTimer, 0);
  EXPECT_EQ(h.FSpeedX, b->FDir == 0 ? -44 : 44) << "thrown toward the boss's back (45, one tick decayed)";
  EXPECT_EQ(b->FTouchBox, b->FSavedBoxes.Touch);
  EXPECT_EQ(b->FDamageBox, b->FSavedBoxes.Damage);
  ASSERT_TRUE(p.Until([&] { return b->FState == THoppoMan::hsToMiddle; }, 40));
}

// Slammed into the ceiling, at either end of the room or in its middle: the hero he holds
// there is clear of the ceiling row, and the hero's own knock-back and collision, run after
// the boss every tick, leave him in the air where he is held, only his fall step's drift
// lower (no landing on a wall's top inside the ceiling, no walking off it the next tick).
TEST(HoppoMan, HeldAtTheCeilingTheHeroStaysClearOfItInEveryCornerOfTheRoom) {
  struct Case {
    const char* where;
    int x;
    uint8_t dir;
  };
  for (const Case& c : {Case{"left end", kRoomLeft + 6, 1}, Case{"middle", kRoomLeft + 104, 0},
                        Case{"right end", kRoomLeft + 196, 0}}) {
    SCOPED_TRACE(c.where);
    BossRoom p;
    THoppoMan* b = p.boss;
    ASSERT_NE(b, nullptr);
    p.Intro();
    p.g().FEnemyAttacks->Clear();
    b->SetX(c.x);
    b->SetY(kFloorY);
    b->FSpeedY = 0;
    b->FDir = c.dir;
    p.hero().FDir = c.dir == 0 ? 1 : 0;
    b->Grab();
    ASSERT_TRUE(p.Until([&] { return b->FStep == 1; }, 200));
    ASSERT_EQ(b->FAnimIndex, heCeiling);
    EXPECT_TRUE(p.g().IsTileBlocked(b->FX + 24, b->FY - 2)) << "at the ceiling";
    // Held at Y - 1 on this entry: his head and wall probes (y+2, y+3) below the ceiling.
    EXPECT_TRUE(p.g().IsTileOpen(b->FX + 24, b->FY - 1 + 2)) << "the held hero's head in the ceiling";
    const TVoltaro& h = p.hero();
    std::vector<std::array<int, 2>> hang;
    for (int tick = 0; tick < 10; ++tick) {
      p.Pass();
      ASSERT_EQ(b->FStep, 1);
      hang.push_back({h.FState, h.FX});
      EXPECT_EQ(h.FState, hsAir) << "tick " << tick << " of the hang";
      EXPECT_EQ(hang.back(), hang.front()) << "tick " << tick << " of the hang";
      EXPECT_GE(h.FY, b->FY - 1);
      EXPECT_LE(h.FY, b->FY - 1 + 7) << "held, only his fall step lower";
    }
  }
}

TEST(HoppoMan, TheElectricWeaponMagnetisesHimAndHePullsTheHeroFor300Ticks) {
  BossRoom p;
  THoppoMan* b = p.boss;
  ASSERT_NE(b, nullptr);
  p.Intro();
  ASSERT_EQ(b->FState, THoppoMan::hsToMiddle);
  const int hp = b->FHP;
  auto* shot = new test::TStillShot(&p.g(), b->FX + 20, b->FY + 20, wkStrike);
  p.g().FHeroAttacks->Add(shot);
  p.Pass();
  ASSERT_EQ(b->FState, THoppoMan::hsMagnetised);
  EXPECT_EQ(b->FHP, hp) << "no harm";
  EXPECT_EQ(b->FGuardBox, b->FTouchBox);
  p.g().FHeroAttacks->Clear();
  // The pull: 2 px a tick toward X + 8 while he pulses, until 300 ticks are up.
  p.Stand(kRoomLeft + 24, kStandY);
  int pulled = 0;
  for (int t = 0; t < 600 && b->FState == THoppoMan::hsMagnetised; ++t) {
    const double x = p.hero().FExactX;
    p.Pass();
    if (b->FAnimIndex >= hePulse && p.hero().FExactX - x > 1.5) ++pulled;
  }
  EXPECT_EQ(b->FState, THoppoMan::hsHolding) << "pulled in close, grabbed";
  EXPECT_GT(pulled, 10);
}

TEST(HoppoMan, MagnetisedHeLetsGoAfter300Ticks) {
  BossRoom p;
  THoppoMan* b = p.boss;
  ASSERT_NE(b, nullptr);
  p.Intro();
  b->Magnetise();
  int pulses = 0;
  for (int t = 0; t < 600 && b->FState == THoppoMan::hsMagnetised; ++t) {
    p.Stand(kRoomLeft + 24, kStandY);
    p.hero().FKnockTimer = 1;  // no pull, no grab
    p.Pass();
    if (b->FAnimIndex >= hePulse) ++pulses;
  }
  EXPECT_EQ(b->FState, THoppoMan::hsToMiddle);
  EXPECT_EQ(pulses, 301);
  EXPECT_FALSE(RectIsSet(b->FGuardBox));
}

TEST(HoppoMan, WithNoCeilingInReachTheSlamComesAtTheTopOfTheLeap) {
  // The approach's step (row 34, from X 2688) has nothing above it for 20 rows; the boss comes
  // down onto its left end.
  BossRoom p(12, 2700, 513);
  THoppoMan* b = p.boss;
  ASSERT_NE(b, nullptr);
  p.Intro();
  const int floorY = 544 - 47;
  ASSERT_EQ(b->FY, floorY);
  b->Grab();
  const int hp = p.hero().FHP;
  ASSERT_TRUE(p.Until([&] { return b->FStep == 1; }, 200));
  EXPECT_EQ(b->FSpeedY, 0);
  EXPECT_GT(b->FY, floorY - 200);
  EXPECT_FALSE(p.g().IsTileBlocked(b->FX + 24, b->FY - 2)) << "no ceiling here";
  EXPECT_EQ(hp - p.hero().FHP, 6 * p.g().FEnemyDamage);
  ASSERT_TRUE(p.Until([&] { return b->FStep == 3; }, 300));
  EXPECT_EQ(b->FY, floorY) << "back on the floor, not through it";
  EXPECT_EQ(p.hero().FVisible, 1);
}

// The largest hero damage setting: one buster hit ends him (in 32 bits the hit's loss wrapped
// to -10, div 100 = 0, and he could not be beaten).
TEST(HoppoMan, AtTheLargestHeroDamageSettingOneBusterHitEndsHim) {
  BossRoom p(13, kRoomLeft + 40, kStandY, "[Damage]\r\nVoltaroATK=2147483647\r\n");
  ASSERT_EQ(p.g().FHeroDamage, 2147483647);
  THoppoMan* b = p.boss;
  ASSERT_NE(b, nullptr);
  p.Intro();
  ASSERT_EQ(b->FHP, kBossFullHP);
  p.g().FHeroAttacks->Add(new test::TStillShot(&p.g(), b->FX + 20, b->FY + 20, wkBuster));
  p.Pass();
  EXPECT_LE(b->FHP, 0);
  EXPECT_EQ(b->FActive, 0);
  EXPECT_EQ(p.g().FCurrentBoss, nullptr);
  EXPECT_EQ(p.CountOf<TStageClear>(*p.g().FEnemyAttacks), 1) << "the stage clear follows his defeat";
}

TEST(HoppoMan, FromTheApproachThroughTheFightTheStageClearAndTheWeaponGetToTheStageSelect) {
  test::TempDir dir;
  test::LayOutFight(dir);
  // From his landing on the step Left, off it down to the passage, then Right along it through
  // the boss room's door, then the buster every 8 passes. The continue screen's menu then takes
  // X on to the stage select.
  std::string keys = "170 37 1\n262 37 0\n264 39 1\n1060 39 0\n";
  for (int p = 1400; p <= 3300; p += 8) keys += std::to_string(p) + " 88 1\n" + std::to_string(p + 3) + " 88 0\n";
  keys += "4600 88 1\n4603 88 0\n";
  dir.write("keys.txt", keys);
  const test::RunResult r =
      test::RunDriver("--dir " + test::ShellQuote(dir.path()) + " --passes 5000 --stage hoppo,12 --keys " +
                      test::ShellQuote(dir.file("keys.txt")) + " --state " + test::ShellQuote(dir.file("s.json")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = test::ReadLines(dir.file("s.json"));
  ASSERT_EQ(states.size(), 5000u);
  std::vector<long long> scenes;
  bool fought = false, cleared = false;
  for (const std::string& s : states) {
    const long long scene = test::JsonInt(s, "FScene");
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    if (scene != 2) continue;
    if (test::JsonInt(s, "FSceneNo") == 13 && test::JsonRaw(s, "EnemyObjects").find("THoppoMan") != std::string::npos)
      fought = true;
    if (test::JsonRaw(s, "EnemyAttackObjects").find("TStageClear") != std::string::npos) cleared = true;
  }
  EXPECT_TRUE(fought);
  EXPECT_TRUE(cleared);
  EXPECT_EQ(scenes, (std::vector<long long>{2, 5, 4, 1})) << "stage, weapon get, continue, stage select";
  EXPECT_EQ(test::JsonRaw(states.back(), "FBossSet"), "[0]");
}

}  // namespace
}  // namespace vqx
