// The villain capsule's closing scenes through the stage tick, in its room of the placeholder
// "morbek4" (section 12: view 1024-1280 x 896-1120, the floor's top at 1088): the wreck's drift
// and the hero's walk to their spots, the burst and the villain's fall, his scene with the
// charge, the alarm, the scrap, the quiet, the wolf and his rise, then the rival's farewell,
// the collapse, the hero's teleport and the ending's request after the fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "bosses/mcapsule/mcapsule.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/scenes.h"
#include "engine/sound.h"
#include "stage/hero.h"
#include "tests/test_morbek4.h"
#include "tests/test_support.h"
#include "tools/writers/writers.h"

namespace vqx {
namespace {

using test::kVillainRoomFloor;
using test::Morbek4Play;

constexpr int kAttackKey = 88;

constexpr const char* kNoDamage = "[Damage]\r\nEnemyATK=0\r\n";

struct ClosingPlay : Morbek4Play {
  explicit ClosingPlay(const std::string& configIni = kNoDamage, const std::string& content = test::ContentDir())
      : Morbek4Play(12, false, configIni, content) {
    c = Find<TMCapsule>(*g().FEnemies);
  }
  // The fight to the capsule's first appearance, then the last hit (the hero falling from
  // (dropX, 1000) when dropX is set).
  void Defeat(int dropX = 0) {
    While([&] { return c->FState != TMCapsule::csShown; }, 1000);
    if (dropX != 0) Drop(dropX, 1000);
    c->FHP = 10;
    c->FInvulTimer = 0;
    c->TakeDamage(10);
    ASSERT_EQ(c->FState, TMCapsule::csDefeated);
  }
  // One pass; the log lines it wrote that hold `what`.
  int PassCounting(const std::string& what) {
    const size_t from = rig.host->log.lines.size();
    Pass();
    return Count(what, from);
  }
  // Passes until the script's state and clock are at least there.
  void To(uint8_t state, int counter, int limit = 3000) {
    While([&] { return c->FState < state || (c->FState == state && c->FCounter < counter); }, limit);
  }
  TMCapsule* c = nullptr;
};

TEST(MCapsuleEnd, TheWreckDriftsWhileTheHeroIsWalkedToHisSpotThenBlinksBurstsAndTheVillainFallsOut) {
  ClosingPlay p;
  TMCapsule* c = p.c;
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  // A hero in the air lands first; the clock holds until both are on their spots.
  p.Defeat(1010);
  EXPECT_EQ(hero.FControl, 0);
  EXPECT_EQ(hero.FDir, 0) << "turned to his spot";
  std::vector<long long> blasts;
  long long pass = 0;
  bool landed = false;
  while (c->FCounter == 0 && pass < 600) {
    if (p.PassCounting("se play\t4\texplosion") > 0) blasts.push_back(pass);
    landed = landed || hero.FState != hsAir;
    if (!landed) {
      EXPECT_EQ(c->FCounter, 0);
    }
    ++pass;
  }
  ASSERT_EQ(c->FCounter, 1);
  EXPECT_EQ(c->FExactX, TMCapsule::kWreckX);
  EXPECT_EQ(c->FExactY, TMCapsule::kWreckY);
  EXPECT_EQ(hero.FX, TMCapsule::kHeroSpot);
  EXPECT_EQ(hero.FDir, 0) << "faces right on his spot";
  EXPECT_EQ(hero.FScriptInvincible, 1);
  // The blasts: 10 ticks apart while the clock is at 0.
  ASSERT_GE(blasts.size(), 3u);
  for (size_t i = 1; i < blasts.size(); ++i) EXPECT_EQ(blasts[i] - blasts[i - 1], 10) << i;
  // Later on the gap grows with the clock: counter div 10 + 10, up to 21.
  std::set<long long> gaps;
  long long last = -1;
  pass = 0;
  while (c->FCounter < 120 && pass < 600) {
    if (p.PassCounting("se play\t4\texplosion") > 0) {
      if (last >= 0) gaps.insert(pass - last);
      last = pass;
    }
    ++pass;
  }
  ASSERT_FALSE(gaps.empty());
  EXPECT_GT(*gaps.rbegin(), 15);
  EXPECT_LE(*gaps.rbegin(), 21);
  // At 120 it blinks.
  EXPECT_EQ(c->FCounter, 120);
  EXPECT_GT(c->FInvulTimer, 100);
  EXPECT_EQ(p.PassCounting("se play\t4\texplosion"), 0) << "no more blasts once it blinks";
  // At 180 the burst: the villain, 64 x 32, 8 px right of the wreck, falls out.
  p.To(TMCapsule::csDefeated, 179);
  EXPECT_NE(c->FCockpitBitmap, nullptr);
  hero.FWeapon = 3;
  p.Pass();
  EXPECT_EQ(c->FCounter, 180);
  EXPECT_EQ(c->FCockpitBitmap, nullptr);
  EXPECT_EQ(c->FWidth, 64);
  EXPECT_EQ(c->FHeight, 32);
  EXPECT_EQ(c->FBitmap, g.FBitmaps->Find("morbek"));
  EXPECT_EQ(c->FExactX, TMCapsule::kWreckX + 8);
  EXPECT_EQ(hero.FWeapon, 0);
  EXPECT_EQ(c->FInvulTimer, 0);
  EXPECT_GT(g.FFlash, 0);
  EXPECT_TRUE(p.Logged("se play\t") && p.Count("pyoon") > 0);
  // He falls, drifting left, onto the floor; only then does the clock go on (a step that
  // holds takes the clock back to the step before).
  const double x0 = c->FExactX;
  const int falling = p.While([&] { return c->FCounter == 180; }, 300);
  EXPECT_GT(falling, 5);
  EXPECT_EQ(c->FY + 32, kVillainRoomFloor + 1) << "standing on the floor";
  EXPECT_LT(c->FExactX, x0 - 0.9 * (falling - 1));
  EXPECT_EQ(c->FAnimIndex, TMCapsule::veSitting);
  // 240 the victory tune, 540 the villain's scene.
  p.To(TMCapsule::csDefeated, 241);
  EXPECT_EQ(p.Count("bgm start\tvictory2"), 1);
  p.To(TMCapsule::csVillain, 0, 400);
  EXPECT_EQ(c->FState, TMCapsule::csVillain);
}

// A blast whose tick went by while the wreck did not act (a refill's pause) goes off on its
// next tick, and the blasts go on from there.
TEST(MCapsuleEnd, AMissedBlastTickDoesNotEndTheBlasts) {
  ClosingPlay p;
  TMCapsule* c = p.c;
  TGame& g = p.g();
  p.Defeat();
  p.Pass(3);
  c->FNextBlastTick = static_cast<int>(g.FTick) - 4;
  EXPECT_EQ(p.PassCounting("se play\t4\texplosion"), 1);
  int later = 0;
  for (int i = 0; i < 40; ++i) later += p.PassCounting("se play\t4\texplosion");
  EXPECT_GE(later, 3);
}

TEST(MCapsuleEnd, TheVillainsSceneTheChargeTheAlarmTheScrapTheQuietTheWolfAndHisRise) {
  ClosingPlay p;
  TMCapsule* c = p.c;
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  p.Defeat();
  p.To(TMCapsule::csVillain, 1);
  // The hero charges: the sounds at 30 and 90, the villain cowering.
  p.To(TMCapsule::csVillain, 31);
  EXPECT_EQ(hero.FCharge, 31);
  EXPECT_EQ(p.Count("se play\t0\tcharge\tonce"), 1);
  p.To(TMCapsule::csVillain, 91);
  EXPECT_EQ(p.Count("se play\t0\tcharge_loop\tloop"), 1);
  EXPECT_EQ(c->FAnimFrames[0], 4) << "cowering";
  const double beforeCreep = c->FExactX;
  p.To(TMCapsule::csVillain, 131);
  EXPECT_NEAR(c->FExactX, beforeCreep + 0.1 * 11, 1e-9) << "pushed back above a charge of 120";
  // 300: the alarm.
  p.To(TMCapsule::csVillain, 300);
  EXPECT_EQ(hero.FCharge, 0);
  EXPECT_EQ(p.Count("se play\t7\talert\tloop"), 1);
  EXPECT_EQ(g.FPCKey, "alert");
  EXPECT_EQ(g.FPCState, 1);
  EXPECT_GT(g.FShakeCount, 0);
  EXPECT_EQ(c->FSpawnX, c->FX);
  // 301-539: debris every 10 ticks of the game's clock, the hero looking round every 20 (0 and
  // 1 only), the villain pacing within 16 px of his centre, at rest on its left end from 505.
  std::set<int> dirs;
  int minX = c->FX, maxX = c->FX, debris = 0;
  const int before = p.CountOf<TMorbekScrapo3>(*g.FEnemyAttacks);
  while (c->FCounter < 539) {
    const int n = p.CountOf<TMorbekScrapo3>(*g.FEnemyAttacks);
    p.Pass();
    if (p.CountOf<TMorbekScrapo3>(*g.FEnemyAttacks) > n) ++debris;
    dirs.insert(hero.FDir);
    minX = std::min(minX, c->FX);
    maxX = std::max(maxX, c->FX);
  }
  EXPECT_EQ(before, 0);
  EXPECT_NEAR(debris, 24, 1);
  EXPECT_EQ(dirs, (std::set<int>{0, 1}));
  EXPECT_EQ(maxX - c->FSpawnX, 16);
  EXPECT_EQ(c->FSpawnX - minX, 16);
  EXPECT_EQ(c->FX, c->FSpawnX - 16) << "at rest on the left end";
  EXPECT_EQ(hero.FDir, 0);
  // 540: the hero jumps back; three pieces of scrap come down on the villain; the first one's
  // "eq" hits him, and 20 ticks later he is dazed and the scrap is gone.
  const double heroX = hero.FExactX;
  p.Pass();
  EXPECT_EQ(hero.FState, hsAir);
  p.While([&] { return hero.FState == hsAir; }, 200);
  EXPECT_LT(hero.FExactX, heroX - 20);
  p.While([&] { return c->FAnimIndex != TMCapsule::veHit; }, 200);
  EXPECT_TRUE(g.FSE->IsPlaying(kSeEffectChannel));
  EXPECT_FALSE(p.All<TMorbekScrapo1>(*g.FEnemyAttacks).empty());
  p.Pass(20);
  EXPECT_EQ(c->FAnimIndex, TMCapsule::veDazed);
  EXPECT_TRUE(p.All<TMorbekScrapo1>(*g.FEnemyAttacks).empty());
  EXPECT_TRUE(p.All<TMorbekScrapo2>(*g.FEnemyAttacks).empty());
  // 750: the quiet waits for the alarm palette's second step, then all is still.
  p.To(TMCapsule::csVillain, 750);
  EXPECT_EQ(g.FPCState, 2);
  EXPECT_EQ(g.FShakeCount, 0);
  EXPECT_FALSE(g.FSE->IsPlaying(kSeScreenChannel));
  // 790: the heavy piece; 791 waits for its thud on the hero's channel.
  p.To(TMCapsule::csVillain, 790);
  const std::vector<TMorbekScrapo3*> rubble = p.All<TMorbekScrapo3>(*g.FEnemyAttacks);
  EXPECT_EQ(std::count_if(rubble.begin(), rubble.end(), [](const TMorbekScrapo3* r) { return r->FHeavy == 1; }), 1);
  const int waited = p.While([&] { return c->FCounter == 790; }, 200);
  EXPECT_GT(waited, 5);
  EXPECT_EQ(p.Count("se play\t1\tetyakuti"), 1);
  EXPECT_EQ(c->FAnimIndex, TMCapsule::veShaken);
  // 915: the wolf drops in beside the villain, lands, snarls and rises.
  p.To(TMCapsule::csVillain, 916);
  std::vector<TMorbekLupex*> wolves = p.All<TMorbekLupex>(*g.FEnemyAttacks);
  ASSERT_EQ(wolves.size(), 1u);
  EXPECT_EQ(wolves[0]->FX, c->FX - 32);
  EXPECT_EQ(wolves[0]->FDir, 1);
  p.While([&] { return wolves[0]->FAnimIndex == TMorbekLupex::eFalling; }, 100);
  EXPECT_EQ(wolves[0]->FY + 32, kVillainRoomFloor + 1);
  p.To(TMCapsule::csVillain, 1068);
  EXPECT_EQ(p.Count("\tsirokuma\tonce"), 1);
  // 1068: he rises, the scrap thrown off him, out of the view; then the rival's scene.
  EXPECT_EQ(p.All<TMorbekScrapo1>(*g.FEnemyAttacks).size(), 2u);
  EXPECT_EQ(p.All<TMorbekScrapo2>(*g.FEnemyAttacks).size(), 1u);
  const int rising = p.While([&] { return c->FState == TMCapsule::csVillain; }, 200);
  EXPECT_NEAR(rising, (kVillainRoomFloor - 31 - (p.cam().Top - 224)) / 8, 2);
  EXPECT_EQ(c->FX, TMCapsule::kRivalX);
  EXPECT_EQ(c->FWidth, 48);
  EXPECT_EQ(c->FBitmap, g.FBitmaps->Find("morbek1kresh"));
  EXPECT_EQ(hero.FState, hsWalk);
}

TEST(MCapsuleEnd, TheRivalLandsSpeaksThreePagesBeamsUpTheHeroTeleportsAndTheEndingFollowsTheFade) {
  ClosingPlay p;
  TMCapsule* c = p.c;
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  p.Defeat();
  p.To(TMCapsule::csRival, 0);
  // He comes down while the hero walks back to his spot.
  p.While([&] { return c->FCounter == 0; }, 200);
  EXPECT_EQ(c->FY + 48, kVillainRoomFloor + 1);
  EXPECT_EQ(hero.FHudOn, 0);
  EXPECT_EQ(c->FBarShown, 0);
  EXPECT_EQ(c->FPages.size(), 3u);
  // 59: the dialogue, typed at 5 ticks a character; Attack pressed turns a complete page, and
  // the clock waits at 60 meanwhile.
  p.To(TMCapsule::csRival, 59);
  EXPECT_EQ(c->FPage, 0);
  const int chars0 = static_cast<int>(c->FPages[0][0].size() + c->FPages[0][1].size());
  const int typed = p.While([&] { return c->FCharTicks < 5 * chars0; }, 1000);
  EXPECT_NEAR(typed, 5 * chars0, 1);
  p.Pass(10);
  EXPECT_EQ(c->FPage, 0) << "waits for the key";
  p.rig.Key(kAttackKey, true);
  p.Pass();
  EXPECT_EQ(c->FPage, 1);
  // Held, the second page types ten times faster (2 characters a tick); it has an empty
  // full-width middle line. Still held once complete, it waits for the key to go down again.
  EXPECT_EQ(c->FPages[1][1], u"　");
  const int chars1 = DialogueChars(c->FPages[1]);
  const int fast = p.While([&] { return c->FCharTicks < 5 * chars1; }, 100);
  EXPECT_NEAR(fast, chars1 / 2, 1);
  p.Pass(5);
  EXPECT_EQ(c->FPage, 1);
  p.rig.Key(kAttackKey, false);
  p.Pass();
  p.rig.Key(kAttackKey, true);
  p.Pass();
  p.rig.Key(kAttackKey, false);
  EXPECT_EQ(c->FPage, 2);
  EXPECT_EQ(c->FCounter, 59) << "the clock waits at 60 meanwhile";
  // Left alone, the last page turns after 180 ticks; then the status display is back.
  p.While([&] { return c->FPage >= 0; }, 600);
  EXPECT_EQ(hero.FHudOn, 1);
  EXPECT_EQ(c->FBarShown, 1);
  // 61 he beams up; once above the view, the collapse: shake, "dcrasher", explosions.
  p.While([&] { return c->FCounter <= 62; }, 200);
  EXPECT_LT(c->FY + 96, p.cam().Top);
  EXPECT_GT(g.FShakeCount, 5000);
  EXPECT_EQ(p.Count("se play\t0\tdcrasher\tloop"), 1);
  // 240 the hero teleports out; from 212 an explosion every 7.
  p.To(TMCapsule::csRival, 240);
  EXPECT_EQ(hero.FState, hsTeleportLeave);
  EXPECT_EQ(p.Count("se play\t4\texplosion", 0) > 0, true);
  // 600 the fade; the ending is asked for only once it is black.
  p.To(TMCapsule::csRival, 600);
  EXPECT_EQ(g.FNextScene, kNoScene);
  int fade = 0;
  while (g.FNextScene == kNoScene && fade < 100) {
    EXPECT_NE(g.FFadeLevel, 16);
    p.Pass();
    ++fade;
  }
  EXPECT_EQ(g.FNextScene, kSceneEnding);
  EXPECT_EQ(g.FFadeLevel, 0);
  EXPECT_NEAR(fade, 17, 1);
  p.Pass();
  EXPECT_EQ(g.FScene, kSceneEnding);
}

// Two ways the script could wait for ever: without sound nothing ever plays on the channels it
// listens to (the villain's hit, the heavy piece's thud), and an alarm palette too short to come
// round to its second step never ends the quiet's wait. Either way the scene runs to the ending,
// the villain still reacts to the scrap and the quiet still comes.
TEST(MCapsuleEnd, WithoutSoundOrWithAnAlarmPaletteTooShortToLoopTheScriptStillReachesTheEnding) {
  struct Case {
    const char* name;
    bool sound;
    int alarmFrames;
  };
  for (const Case& k : {Case{"no sound", false, 60}, Case{"a one-step alarm", true, 1}}) {
    SCOPED_TRACE(k.name);
    test::TempDir dir;
    test::LayOutFight(dir);
    dir.write("pc/alert.pc", writers::PaletteChangeText(k.alarmFrames, {{16, 32, 48, 64}}));
    ClosingPlay p(std::string(kNoDamage) + (k.sound ? "" : "[Sound]\r\nSE=0\r\n"), dir.path());
    TMCapsule* c = p.c;
    TGame& g = p.g();
    p.Defeat();
    bool hit = false, quiet = false;
    int n = 0;
    for (; n < 4000 && g.FScene == kSceneStage; ++n) {
      p.rig.Key(kAttackKey, n % 40 == 0);  // turns each page of the farewell
      p.Pass();
      if (g.FScene != kSceneStage) break;
      hit = hit || (c->FState == TMCapsule::csVillain && c->FAnimIndex == TMCapsule::veHit);
      quiet = quiet || (c->FState == TMCapsule::csVillain && c->FCounter > 750 && g.FShakeCount == 0);
    }
    EXPECT_EQ(g.FScene, kSceneEnding) << "after " << n << " passes";
    EXPECT_TRUE(hit) << "the scrap hit the villain";
    EXPECT_TRUE(quiet);
  }
}

}  // namespace
}  // namespace vqx
