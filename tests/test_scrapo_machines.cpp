// The lava, the elevator ride, the lifts and the generator, the crane, the propeller rides
// and the digging crasher, placed by their spawn lines and driven through the stage tick.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/common_walkers.h"
#include "enemies/scrapo/scrapo_crasher.h"
#include "enemies/scrapo/scrapo_lava.h"
#include "enemies/scrapo/scrapo_machines.h"
#include "enemies/scrapo/scrapo_rides.h"
#include "engine/camera.h"
#include "stage/effect.h"
#include "stage/scripts/scrapo.h"
#include "stage/weapons/cracker_strike.h"
#include "tests/test_scrapo.h"

namespace vqx {
namespace {

using test::ScrapoPlay;
using test::TStillShot;

// Parks a shot of the given kind at a point and returns it, so that a test can ask whether it was
// turned, used up or left in the list. In these tests kinds 3 and 4 freeze lava, 5 and 6 switch
// the generator, and 0 does neither.
TStillShot* ShotAt(test::StagePlay& p, int x, int y, uint8_t kind) {
  auto* s = new TStillShot(&p.g(), x, y, kind);
  p.g().FHeroAttacks->Add(s);
  return s;
}

// ---- Lava ----

TEST(HLava, MarksItsTilesDeadlyOnlyTheIceWeaponFreezesItAndTheTilesTurnSolid) {
  ScrapoPlay p;
  // The pool covers X 64 to 103. Columns 4 and 5 are filled and marked deadly, while the last 8 px
  // reach into column 6, which stays plain floor.
  auto* pool = p.Spawn<THLava>("hlava,4,12,40");  // 2 whole tiles of 40 px
  auto* small = p.Spawn<THLava>("hlava,10,12,12");
  // In the tile attributes 2 is deadly and 15 solid. The loop takes in a column on either side to
  // show that the marking does not spill over.
  for (int c = 3; c <= 7; ++c) EXPECT_EQ(p.g().TileAttr(c * 16, 192), c == 4 || c == 5 ? 2 : 15) << c;
  EXPECT_EQ(p.g().TileAttr(160, 192), 15) << "a pool shorter than a tile marks none";
  EXPECT_EQ(pool->FTouchBox.Right, 40);
  // The damage box reaches 2 px above the surface, so shots just over the floor line at 192 can
  // hit it. The shots below are therefore placed at Y 190.
  EXPECT_EQ(pool->FDamageBox.Top, -2);
  auto* buster = ShotAt(p, 70, 190, 0);
  p.Pass(3);
  EXPECT_TRUE(p.g().FHeroAttacks->Contains(buster)) << "other weapons pass through";
  EXPECT_EQ(pool->FMolten, 1);
  p.g().FHeroAttacks->Remove(buster);
  // Each of the two ice kinds is tried on a pool of its own, the second on the one too short to
  // mark a tile.
  ShotAt(p, 70, 190, 3);
  ShotAt(p, 162, 190, 4);
  p.Pass();
  EXPECT_EQ(pool->FMolten, 0);
  EXPECT_EQ(small->FMolten, 0);
  EXPECT_EQ(pool->FAnimIndex, THLava::eFrozen);
  EXPECT_FALSE(RectIsSet(pool->FTouchBox));
  EXPECT_EQ(p.g().TileAttr(64, 192), 15);
  EXPECT_EQ(p.g().TileAttr(80, 192), 15);
  // The freezing shot took 15 off 280. The next tick fills the HP up again, so hits do not add up
  // until the pool dies.
  EXPECT_EQ(pool->FHP, 265);
  p.Pass();
  EXPECT_EQ(pool->FHP, 280) << "kept at 280 every tick";
  // Frozen lava no longer takes the shot, so the shot must still be in the list after the pass.
  auto* ice = ShotAt(p, 70, 190, 3);
  p.Pass();
  EXPECT_TRUE(p.g().FHeroAttacks->Contains(ice)) << "ice passes through frozen lava";
}

TEST(VLava, FallsTouchWhileMoltenFreezeByTheirBoxesAndBreakUpAfterNinetyTicks) {
  ScrapoPlay p;
  p.Stand(200);
  auto* f = p.Spawn<TVLava1>("vlava1,4,0,192");  // X 64: columns 4 and 5, rows 0-11
  EXPECT_EQ(p.g().TileAttr(80, 0), 2);
  EXPECT_EQ(p.g().TileAttr(80, 16), 2);
  EXPECT_EQ(p.g().TileAttr(64, 176), 2);
  EXPECT_EQ(p.g().TileAttr(80, 176), 2);
  // The top of the fall fills only its right column, so the left one stays open there. At the foot
  // both columns are deadly.
  EXPECT_EQ(p.g().TileAttr(64, 0), 0);
  // Its upper part is hit only in its right column; the foot across both.
  auto* miss = ShotAt(p, 66, 40, 3);
  p.Pass();
  EXPECT_EQ(f->FMolten, 1);
  p.g().FHeroAttacks->Remove(miss);
  // Puts the hero inside the molten fall, so that a single pass is enough to burn him.
  p.Stand(60, 150);
  p.Pass();
  EXPECT_LT(p.hero().FHP, kHeroMaxHP) << "it burns while molten";
  // HP and the time of invulnerability are reset and he is moved away, so that the burn does not
  // carry over into the checks of the frozen fall.
  p.hero().FHP = kHeroMaxHP;
  p.Stand(200);
  p.hero().FInvulTimer = 0;
  // The same X as the shot that missed, but at Y 180, inside the foot, which is hit across both
  // columns.
  ShotAt(p, 66, 180, 3);
  p.Pass();
  EXPECT_EQ(f->FMolten, 0);
  EXPECT_EQ(f->FAnimIndex, TVLava1::eFrozen);
  for (int y : {0, 16, 176}) EXPECT_EQ(p.g().TileAttr(80, y), 15) << y;
  EXPECT_FALSE(f->TouchesHero());
  // The pass of the hit starts the count. After 89 more the fall is still frozen, and the
  // ninetieth breaks it up.
  p.Pass(89);
  EXPECT_EQ(f->FAnimIndex, TVLava1::eFrozen);
  p.Pass();
  EXPECT_EQ(f->FAnimIndex, TVLava1::eBroken);
  EXPECT_EQ(p.Channel(0), "turara_break");
  EXPECT_EQ(p.g().TileAttr(80, 176), 15) << "broken up, it stays solid";
}

TEST(VLava, TheThreeTileFallMarksItsFootAndPullsTheRightLimitOutTo2816) {
  ScrapoPlay p(5, 1800);  // section 5: x 1792-2048
  p.cam().SetLeft(1792);
  auto* f = p.Spawn<TVLava2>("vlava2,115,0,192");  // X 1840
  // Section 5 ends at 2048, and the limit has to stay there until the fall's first tick.
  EXPECT_EQ(p.cam().Right, 1792 + 256) << "the hero left of 2032";
  for (int c = 115; c <= 117; ++c) EXPECT_EQ(p.g().TileAttr(c * 16, 176), 2) << c;
  EXPECT_EQ(p.g().TileAttr(116 * 16, 0), 0) << "no top tiles";
  p.Pass();
  EXPECT_EQ(p.cam().Right, 2052);
  // The limit moves 4 px a tick from 2048. 200 more passes would carry it to 2852, so reading 2816
  // shows that it stops there and does not overshoot.
  p.Pass(200);
  EXPECT_EQ(p.cam().Right, 2816);
  // The foot is hit right of its column; the ice makes the foot solid.
  ShotAt(p, 1840 + 30, 180, 4);
  p.Pass();
  EXPECT_EQ(f->FMolten, 0);
  for (int c = 115; c <= 117; ++c) EXPECT_EQ(p.g().TileAttr(c * 16, 176), 15) << c;
}

TEST(ScrapoLava, HangsThenFallsAndSinksIntoAMoltenPoolOrShattersOnAFrozenOne) {
  for (bool frozen : {false, true}) {
    SCOPED_TRACE(frozen);
    ScrapoPlay p;
    auto* drop = p.Spawn<TScrapoLava>("scrapolava,8,2");
    // The pool has to be spawned right after the drop, because the drop takes its pool from what
    // follows it in the enemy list. In the next test, with the order reversed, it finds none.
    auto* pool = p.Spawn<THLava>("hlava,6,12,64");
    // The pool is frozen while the drop still hangs, so its state is settled well before the drop
    // lands.
    if (frozen) {
      ShotAt(p, 100, 190, 3);
      p.Pass();
      ASSERT_EQ(pool->FMolten, 0);
    } else {
      p.Pass();
    }
    EXPECT_EQ(drop->FPool.Get(), pool);
    // Out of reach of shots while it hangs.
    p.Pass(100);
    EXPECT_FALSE(RectIsSet(drop->FDamageBox));
    EXPECT_EQ(drop->FY, 32);
    while (drop->FCounter < TScrapoLava::kHangTicks) p.Pass();
    p.Pass();
    EXPECT_EQ(drop->FDamageBox, drop->FSavedBoxes.Damage);
    // The fall ends in one of two ways: over frozen lava the drop leaves play, over molten lava it
    // stays active with FFalling cleared. The loop stops at either, or after 200 passes.
    int ticks = 0;
    while (drop->FActive && drop->FFalling && ticks < 200) p.Pass(), ++ticks;
    if (frozen) {
      EXPECT_EQ(drop->FActive, 0);
      EXPECT_EQ(p.CountOf<TScrapoLavaEffect>(*p.g().FEffects), 1);
      p.Pass();
      EXPECT_EQ(drop->FActive, 1) << "back at its spawn point at once";
      EXPECT_EQ(drop->FY, 32);
      // The splinters of the shattered drop are an effect of their own and outlive it, so they are
      // waited for separately.
      int gone = 0;
      while (p.CountOf<TScrapoLavaEffect>(*p.g().FEffects) && gone < 300) p.Pass(), ++gone;
      EXPECT_LT(gone, 300);
    } else {
      EXPECT_EQ(drop->FActive, 1);
      EXPECT_EQ(drop->FFalling, 0);
      EXPECT_GT(drop->FY, 184);
      const double y = drop->FExactY;
      p.Pass();
      // Sinking goes on at 0.2 px a tick. The tolerance is there because 0.2 has no exact binary
      // form.
      EXPECT_NEAR(drop->FExactY - y, 0.2, 1e-9);
      while (drop->FActive) p.Pass();
      // The count must be back at 0 when the drop leaves play, or its next hang would be cut
      // short.
      EXPECT_EQ(drop->FCounter, 0);
    }
  }
}

TEST(ScrapoLava, ADropWithNoPoolAfterItSinksAsIntoMoltenLava) {
  ScrapoPlay p;
  // This pool lies under the first drop but stands before it in the list, so it must not be taken.
  // The test shows that list order decides, not position.
  p.Spawn<THLava>("hlava,6,12,64");
  auto* drop = p.Spawn<TScrapoLava>("scrapolava,8,2");  // two drops after it: no pool
  p.Spawn<TScrapoLava>("scrapolava,12,2");
  auto* other = p.Spawn<TScrapoLava>("scrapolava,13,2");  // the last of the list
  p.Pass(130);
  EXPECT_EQ(drop->FPool.Get(), nullptr);
  EXPECT_EQ(other->FPool.Get(), nullptr);
  while (drop->FFalling && drop->FActive) p.Pass();
  EXPECT_EQ(drop->FActive, 1);
  EXPECT_EQ(drop->FFalling, 0) << "sinking";
}

// ---- The elevator ride ----

TEST(Elevator, ScrollsTheBackdropKeepsTheExitsShutAndOpensThem661TicksOn) {
  for (int section : {2, 7}) {
    SCOPED_TRACE(section);
    // Plain StagePlay is used because ScrapoPlay clears the section's objects away, and the ride's
    // controller is one of them.
    test::StagePlay p;
    p.EnterPlaying("scrapo", section);
    TGame& g = p.g();
    TElevatorController* e = nullptr;
    for (TElevatorController* x : g.FEnemies->OfType<TElevatorController>()) e = x;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(g.FTriggersOn, 0);
    const TScrapoUnit& unit = *ScrapoUnitOf(g);
    const int start = unit.FBackdropScrollStart;
    // The backdrop scrolls 1 px a tick, downward in count in section 2 and upward in section 7.
    const int step = section == 2 ? -1 : 1;
    while (e->FCounter < 100) p.Pass();
    EXPECT_EQ(unit.FBackdropScroll, start + step * 100);
    EXPECT_EQ(g.FSE->FChannelKeys[4], "elevator_start");
    while (e->FCounter < 120) p.Pass();
    EXPECT_EQ(g.FSE->FChannelKeys[4], "elevator_loop");
    while (e->FCounter < 224) p.Pass();
    // The scroll repeats every 224 px, the height of the view, so at this count it stands at its
    // start value again and not 224 away from it.
    EXPECT_EQ(unit.FBackdropScroll, start) << "wrapped back to its start";
    while (e->FCounter < 660) p.Pass();
    // At 660 the end sound has started but the exits are still shut. They open on the very next
    // tick.
    EXPECT_EQ(g.FTriggersOn, 0);
    EXPECT_EQ(g.FSE->FChannelKeys[4], "elevator_end");
    p.Pass();
    EXPECT_EQ(e->FCounter, 661);
    EXPECT_EQ(g.FTriggersOn, 1);
  }
}

// ---- The lifts and the generator ----

TEST(Dynamo, OnlyTheThunderSwitchesItAndItStartsTheLiftsEachWayByTheSplit) {
  // The direction of the thunder shot chooses the way the lifts go, and the two lifts go opposite
  // ways: direction 0 sends the small one down and the big one up, direction 1 the reverse.
  struct Case {
    uint8_t shotDir;
    uint8_t smallDown, bigDown;
  };
  for (const Case k : {Case{0, 1, 0}, Case{1, 0, 1}}) {
    SCOPED_TRACE(k.shotDir);
    ScrapoPlay p(12, 2060);  // section 12: x 2048-2304
    TGame& g = p.g();
    auto* small = p.Spawn<TLiftSmall>("lift_small,131,10");  // X 2096
    auto* big = p.Spawn<TLiftBig>("lift_big,138,8");          // X 2208
    // The crawler is there to show that starting the lifts kills the walkers of the section.
    auto* crawler = p.Spawn<TSTribulo>("stribulo,134,11");
    auto* dynamo = p.Spawn<TDynamo>("dynamo,142,10");
    EXPECT_EQ(dynamo->FMagnets, 0);
    // A resting lift is solid through the map's tiles and has no solid box of its own. When it
    // starts, the two change places.
    EXPECT_EQ(g.TileAttr(2096, 160), 15);
    EXPECT_EQ(g.TileAttr(2112, 176), 15);
    EXPECT_EQ(g.TileAttr(2224, 128), 15);
    EXPECT_FALSE(RectIsSet(small->FSolidBox)) << "at rest it is part of the map";
    p.Pass();
    // A buster shot must pass through the generator: it stays in the list and the picture stays at
    // off.
    auto* buster = ShotAt(p, dynamo->FX + 10, dynamo->FY + 10, 0);
    p.Pass();
    EXPECT_TRUE(g.FHeroAttacks->Contains(buster));
    EXPECT_EQ(dynamo->FAnimIndex, TDynamo::eOff);
    g.FHeroAttacks->Remove(buster);
    auto* thunder = ShotAt(p, dynamo->FX + 10, dynamo->FY + 10, 5);
    // Set before the pass, since the generator reads the shot's direction when it is hit.
    thunder->FDir = k.shotDir;
    p.Pass();
    EXPECT_EQ(dynamo->FAnimIndex, TDynamo::eSwitch);
    EXPECT_FALSE(RectIsSet(dynamo->FDamageBox)) << "it cannot be hit while switching";
    int ticks = 0;
    while (dynamo->FAnimIndex != TDynamo::eRunning && ticks < 200) p.Pass(), ++ticks;
    EXPECT_EQ(ticks, 60) << "ten loops of six ticks";
    EXPECT_EQ(small->FAnimIndex, TLift::eMoving);
    EXPECT_EQ(small->FMovesDown, k.smallDown);
    EXPECT_EQ(big->FMovesDown, k.bigDown);
    EXPECT_EQ(small->FSolidBox, small->FSavedBoxes.Solid);
    // The tiles must be cleared when the lift leaves, or an invisible block would stay behind at
    // its resting place.
    EXPECT_EQ(g.TileAttr(2096, 160), 0);
    EXPECT_EQ(g.TileAttr(2224, 128), 0);
    // Inactive, without HP and with its spawning forbidden, the crawler cannot come back when its
    // spawn point is seen again.
    EXPECT_EQ(crawler->FActive, 0);
    EXPECT_EQ(crawler->FHP, 0);
    EXPECT_EQ(crawler->FSpawnAllowed, 0);
    EXPECT_EQ(p.Channel(0), "athit");
    EXPECT_EQ(p.Channel(4), "lift");
    const int y = small->FY;
    p.Pass();
    EXPECT_EQ(small->FY, y + (k.smallDown ? 1 : -1));
    // Switched off again: the lifts stop, the loop ends.
    ShotAt(p, dynamo->FX + 10, dynamo->FY + 10, 6);
    // One pass takes the hit and 60 make up the switching, so after 61 the generator is off.
    p.Pass(61);
    EXPECT_EQ(dynamo->FAnimIndex, TDynamo::eOff);
    EXPECT_EQ(small->FAnimIndex, TLift::eRest);
    EXPECT_TRUE(p.Channel(4).empty());
  }
}

TEST(Lift, WrapsBetweenTheLimitsAndCrushesTheHeroAgainstTheCeilingTakingOneLife) {
  ScrapoPlay p;
  TGame& g = p.g();
  auto* lift = p.Spawn<TLiftSmall>("lift_small,6,8,true");  // under the ceiling of row 5
  // A solid ceiling at Y 80 to 95, wider than the lift, which starts at 128 and carries the hero
  // up against it.
  for (int c = 4; c < 10; ++c) g.SetTileAttr(c, 5, 15);
  lift->Start(0);
  // The hero is placed 30 px above the lift, so that he stands on it when it starts to rise.
  p.Stand(lift->FX, lift->FY - 30);
  // The lives are counted beforehand, because being crushed must cost exactly one, even if the
  // death is called again.
  const int lives = g.FLives;
  int died = 0;
  for (int i = 1; i <= 80 && !died; ++i) {
    p.Pass();
    if (p.hero().FState == hsDead) died = i;
  }
  EXPECT_GT(died, 0);
  EXPECT_EQ(g.FLives, lives - 1);
  p.hero().Die();  // a second death call on the dead hero
  EXPECT_EQ(g.FLives, lives - 1);
  // Going down it leaves below the bottom limit and comes back from the top.
  lift->FMovesDown = 1;
  // One step below the bottom limit: the pass moves the lift to 225, past 224, and it returns at
  // -64, above the view.
  lift->SetY(224);
  p.Pass();
  EXPECT_EQ(lift->FY, -64);
}

TEST(CameraSetterS, SwitchesTheRightLimitByTheHerosHeight) {
  ScrapoPlay p(11, 3340);
  p.g().SpawnObject("css,0,0");
  EXPECT_EQ(p.cam().Right, 4096);
  const struct {
    // The steps run in order and each depends on the one before. At Y 544 the limit stays as it
    // was, 4096 on the way down and 4352 on the way back. Going above 544 restores 4096 only when
    // the hero is also far enough left: 3960 keeps 4352, 3951 does not.
    int x, y, right;
  } steps[] = {{3900, 544, 4096}, {3900, 545, 4352}, {3900, 544, 4352}, {3960, 500, 4352}, {3951, 543, 4096}};
  for (const auto& s : steps) {
    p.hero().SetX(s.x);
    p.hero().SetY(s.y);
    // Keeps him in the air, so that the tick sees the height just set and not one changed by a
    // fall.
    p.hero().FHover = 1;
    p.Pass();
    EXPECT_EQ(p.cam().Right, s.right) << s.x << "," << s.y;
  }
}

// ---- The real weapons, fired by the attack key ----

TEST(HLava, TheIceCrackerFiredDownAtAPoolFreezesItAndItsTilesTurnSolid) {
  ScrapoPlay p(1, 830);  // section 1: x 768-1024
  TGame& g = p.g();
  // The pool starts 34 px to the right of the hero, close enough for a shot aimed down to reach
  // it.
  auto* pool = p.Spawn<THLava>("hlava,54,12,64");  // X 864, four tiles
  p.hero().FWeapon = 1;                             // the ice cracker
  p.hero().FDir = 0;
  // Down must be held when the attack key is tapped, as it aims the shot at the floor.
  p.rig.Key(VK_DOWN, true);
  p.Tap(g.FAttackKey);
  p.rig.Key(VK_DOWN, false);
  EXPECT_EQ(p.CountOf<TVGCracker>(*g.FHeroAttacks), 1);
  // The wait gives up after 60 passes without failing by itself, so the state of the pool is
  // checked again on the next line. The count only serves the message.
  const int t = p.Until([&] { return pool->FMolten == 0; }, 60);
  EXPECT_EQ(pool->FMolten, 0) << "after " << t << " ticks";
  EXPECT_EQ(pool->FAnimIndex, THLava::eFrozen);
  for (int c = 54; c < 58; ++c) EXPECT_EQ(g.TileAttr(c * 16, 192), 15) << c;
  // Weapon 1 draws on its own energy, so that slot must be below the full amount after one shot.
  EXPECT_LT(p.hero().FEnergy[1], kHeroMaxHP);
}

TEST(Dynamo, TheThunderStrikeFiredAtItStartsTheLifts) {
  ScrapoPlay p(12, 2200);  // section 12: x 2048-2304
  TGame& g = p.g();
  auto* small = p.Spawn<TLiftSmall>("lift_small,131,10");
  auto* dynamo = p.Spawn<TDynamo>("dynamo,142,10");  // X 2272
  p.Pass();
  p.hero().FWeapon = 2;  // the thunder strike
  // Facing right, toward the generator 72 px away.
  p.hero().FDir = 0;
  p.Tap(g.FAttackKey);
  EXPECT_EQ(p.CountOf<TElekronStrike>(*g.FHeroAttacks), 1);
  p.Until([&] { return dynamo->FAnimIndex == TDynamo::eSwitch; }, 60);
  EXPECT_EQ(dynamo->FAnimIndex, TDynamo::eSwitch);
  // Switching takes 60 ticks, so 100 passes leave room to spare and still end if the generator
  // sticks.
  p.Until([&] { return dynamo->FAnimIndex == TDynamo::eRunning; }, 100);
  EXPECT_EQ(dynamo->FAnimIndex, TDynamo::eRunning);
  EXPECT_EQ(small->FAnimIndex, TLift::eMoving);
  EXPECT_EQ(p.Channel(kSeEffectChannel), "lift");
}

// ---- The crane ----

TEST(Magnet, ShuttlesMakesABlockAtTheFarEndAndGrabsItAtTheSpawnEnd) {
  ScrapoPlay p(13, 3080);
  TGame& g = p.g();
  // The chain is spawned before the magnet on purpose, because the magnet takes its column from
  // the object ahead of it in the list.
  auto* chain = p.Spawn<TChain>("chain,195,3");  // X 3120, Y snapped to 0
  auto* magnet = p.Spawn<TMagnet>("magnet,196,1,cdRight");
  auto* dynamo = p.Spawn<TDynamo>("dynamo,199,10");
  EXPECT_EQ(chain->FY, 0);
  // The count of magnets is already set before the first pass, so the generator has to be spawned
  // after the magnet.
  EXPECT_EQ(dynamo->FMagnets, 1);
  p.Pass();
  // This is the chain's X, a tile to the left of the magnet's own 3136. Blocks are later made in
  // this column.
  EXPECT_EQ(magnet->FColumnX, 3120);
  // With this flag at 0 the coming switch starts the crane. At 1 it would stop it.
  dynamo->FWasRunning = 0;
  ShotAt(p, dynamo->FX + 10, dynamo->FY + 10, 5);
  p.Pass(61);
  ASSERT_EQ(magnet->FRunning, 1);
  EXPECT_EQ(chain->FRunning, 1);
  // The chain: 0.75 px up, 16 px back down once more than 15 px up.
  std::vector<int> chainY;
  const double x0 = magnet->FExactX;
  // Twenty steps of 0.75 bring the chain to -15. The next gives -15.75, more than 15 px up, so 16
  // is added and it shows at 0 again, with the quarter pixel left over kept in its exact position.
  for (int i = 0; i < 22; ++i) p.Pass(), chainY.push_back(chain->FY);
  EXPECT_EQ(chainY[19], -15);
  EXPECT_EQ(chainY[20], 0);
  EXPECT_NEAR(magnet->FExactX - x0, 22 * 0.6, 1e-6);
  TMagnetDust* block = nullptr;
  // The block is read after each pass, so the loop ends on the very tick that makes it, and the
  // positions below are those of that tick.
  for (int i = 0; i < 200 && !block; ++i) p.Pass(), block = magnet->FBlock;
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(magnet->FDir, 1) << "turned at the far end";
  EXPECT_DOUBLE_EQ(magnet->FExactX, 3136 + TMagnet::kReach);
  // The block appears in the column at the spawn end, not under the magnet, which is at the far
  // end at this moment. It rises while the magnet travels back to meet it.
  EXPECT_EQ(block->FX, 3120);
  EXPECT_NEAR(block->FExactY, 208 - 0.75, 1e-9) << "made at row 208, it rose on the same tick";
  while (magnet->FDir == 1) p.Pass();
  EXPECT_EQ(block->FBlockState, TMagnetDust::dsCarried);
  // A carried block gives up its solid box, so nobody can stand on it.
  EXPECT_FALSE(RectIsSet(block->FSolidBox));
  EXPECT_EQ(magnet->FAnimIndex, TMagnet::eHolding);
  std::vector<int> shed;
  for (int t = 1; t <= 100; ++t) {
    // The dust is counted before and after each pass, so only a pass that adds a piece is noted,
    // even while older pieces disappear.
    const int before = p.CountOf<TMagnetDustAt>(*g.FEnemyAttacks);
    p.Pass();
    if (p.CountOf<TMagnetDustAt>(*g.FEnemyAttacks) > before) shed.push_back(t);
  }
  // It counted its first carried tick on the tick of the grab.
  EXPECT_EQ(shed, (std::vector<int>{49, 89}));
}

TEST(Magnet, AFirstMagnetOfTheListUsesItsOwnColumnAndABlockFreedWhileCarriedIsForgotten) {
  ScrapoPlay p(13, 3080);
  TGame& g = p.g();
  auto* magnet = p.Spawn<TMagnet>("magnet,196,1,cdRight");
  p.Spawn<TDynamo>("dynamo,199,10");
  p.Pass();
  // No object stands before this magnet in the list, so it has no column to take over and must
  // fall back on its own X.
  EXPECT_EQ(magnet->FColumnX, magnet->FX);
  magnet->Run(true);
  // The block is made and tied to the magnet by hand, in the carried state, to skip the long trip
  // to both ends.
  auto* block = new TMagnetDust(&g, magnet->FX, 100, g.FVoltaro, magnet);
  g.AddEnemyAttack(block);
  magnet->FBlock = block;
  block->FBlockState = TMagnetDust::dsCarried;
  p.Pass();
  // The generator switched off drops it; it falls out of the view and is freed.
  for (TDynamo* d : g.FEnemies->OfType<TDynamo>()) {
    // Puts the generator at the end of a switch that began while it was running, so that the next
    // pass completes it and stops the crane.
    d->FWasRunning = 1;
    scrapo::GoToEntry(*d, TDynamo::eSwitch);
    d->FAnimLoops = TDynamo::kSwitchLoops;
  }
  p.Pass();
  EXPECT_EQ(magnet->FRunning, 0);
  EXPECT_EQ(block->FBlockState, TMagnetDust::dsDropped);
  // The magnet still refers to the dropped block until that one is freed below the view. The
  // reference must then read as null, or the next trip would use a block that is gone.
  for (int i = 0; i < 100 && magnet->FBlock; ++i) p.Pass();
  EXPECT_EQ(magnet->FBlock.Get(), nullptr);
  magnet->Run(true);
  p.Pass(300);  // both ends again, with no block to read
  // On its new round the magnet passed the grabbing end empty-handed and made a new block, so a
  // missing block does not stop the cycle.
  EXPECT_NE(magnet->FBlock.Get(), nullptr);
}

TEST(Magnet, CatchesAJumpingHeroAndTheArrowKeyOfItsWayCarriesHimFurther) {
  ScrapoPlay p(13, 3080);
  auto* magnet = p.Spawn<TMagnet>("magnet,196,1,cdRight");  // X 3136, Y 16
  p.Pass();
  magnet->Run(true);
  TVoltaro& h = p.hero();
  // The catch needs a hero in the air. He is placed close under the magnet, at X 3140 against its
  // 3136, and still rising.
  h.SetState(hsAir, 0);
  h.SetX(3140);
  h.SetY(60);
  h.FSpeedY = -10;
  // Key 39 is the right arrow, the way the magnet travels.
  p.rig.Key(39, true);
  p.Pass();
  EXPECT_EQ(magnet->FHolding, 1);
  EXPECT_EQ(magnet->FAnimIndex, TMagnet::eHolding);
  for (int i = 0; i < 20; ++i) p.Pass();
  // A held hero hangs 32 px below the magnet's Y, whatever his own jump would have done.
  EXPECT_EQ(h.FY, magnet->FY + 32);
  p.rig.Key(39, false);
  // Carried far to the side of the magnet with the key up, he is let go, and the picture returns
  // from holding to running.
  h.SetX(3200);
  p.Pass();
  EXPECT_EQ(magnet->FHolding, 0);
  EXPECT_EQ(magnet->FAnimIndex, TMagnet::eRunning);
}

TEST(MagnetDust, CarriesAStandingHeroUpAndHurtsHimAgainstTheCeiling) {
  ScrapoPlay p(13, 3080);
  TGame& g = p.g();
  // With no magnet given, the block rises on its own and nothing comes to grab it.
  auto* block = new TMagnetDust(&g, 3200, 120, g.FVoltaro, nullptr);
  g.AddEnemyAttack(block);
  for (int c = 196; c < 206; ++c) g.SetTileAttr(c, 4, 15);  // a ceiling at y 64-79
  // The hero's feet are 31 px below his Y, so this sets them 1 px into the block's top, where he
  // counts as standing on it.
  p.Stand(3192, 120 + 1 - 31);
  const int hp = p.hero().FHP;
  int hurt = 0;
  for (int i = 1; i <= 60 && !hurt; ++i) {
    p.Pass();
    if (p.hero().FHP < hp) hurt = i;
  }
  EXPECT_GT(hurt, 0);
  // The squeeze costs twice the normal enemy damage.
  EXPECT_EQ(hp - p.hero().FHP, 2 * g.FEnemyDamage);
  EXPECT_FALSE(RectIsSet(block->FSolidBox)) << "he drops through it";
}

// ---- The propeller rides ----

TEST(Propelleride, FliesOutHoversComesBackAndCarriesItsBlockAndTheHero) {
  ScrapoPlay p(11, 3340);
  TGame& g = p.g();
  p.hero().FHover = 1;
  // The camera is lowered by hand because the hovering hero does not bring it along, and the
  // platform must be in view to act.
  p.cam().SetY(160);
  auto* ride = p.Spawn<TPropelleride>("propelleride,221,22,90");  // X 3536, Y 352, straight up
  p.g().SpawnObject("propdustgen,0,0");
  std::vector<double> ys;
  // One full cycle is 480 ticks in four parts of 120: out, hovering, back and resting. The samples
  // are taken at the last tick of each part.
  for (int t = 0; t < 480; ++t) {
    p.Pass();
    ys.push_back(ride->FExactY);
  }
  EXPECT_NEAR(ys[0], 352 - TPropelleride::kStep, 1e-9);
  EXPECT_NEAR(ys[119], 352 - 120 * TPropelleride::kStep, 1e-6);
  // Exact equality is meant here: while the platform hovers no step at all may be added, whereas
  // the travelled parts allow for rounding.
  EXPECT_DOUBLE_EQ(ys[239], ys[119]);
  EXPECT_NEAR(ys[359], 352, 1e-6);
  EXPECT_DOUBLE_EQ(ys[479], ys[359]);
  // The block dropped at tick 120 rides it at its exact position less 16.
  TPropDust* block = ride->FBlock;
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->FOnRide, 1);
  EXPECT_EQ(block->FY, ride->FY - 16);
  // With a block aboard the platform's solid box grows up to -13, so that it covers the block as
  // well and the hero can stand on top.
  EXPECT_EQ(ride->FSolidBox, (TRect{4, -13, 27, 20}));
  EXPECT_EQ(ride->FSpeedY, 3) << "sunk 6 px under its load";
  EXPECT_GT(p.CountOf<TPropDustAt>(*g.FEnemyAttacks), 0);
  // Blocks at columns with no platform fall out of the view; none is dropped twice at one.
  int at3536 = 0;
  // Counts the blocks within 2 px of this platform's column. A second drop there would show as 2.
  for (TPropDust* d : g.FEnemyAttacks->OfType<TPropDust>()) at3536 += std::abs(d->FX - 3536) <= 2;
  EXPECT_EQ(at3536, 1);
  // Shot down, it gives the platform its own solid box back.
  block->FHP = 1;
  ShotAt(p, block->FX + 10, block->FY + 10, 0);
  p.Pass();
  EXPECT_EQ(ride->FBlock.Get(), nullptr);
  // If the enlarged box stayed, the hero would stand on empty air above the platform.
  EXPECT_EQ(ride->FSolidBox, ride->FSavedBoxes.Solid);
}

TEST(PropDustAt, ZigZagsOnePixelEveryFiveTicks) {
  ScrapoPlay p(11, 3340);
  p.hero().FHover = 1;
  p.cam().SetY(160);
  auto* spark = new TPropDustAt(&p.g(), 3500, 300, 0, p.g().FVoltaro);
  p.g().AddEnemyAttack(spark);
  std::vector<int> ys;
  for (int i = 0; i < 20; ++i) p.Pass(), ys.push_back(spark->FY);
  // The first pixel comes on the fifth tick and is taken back on the tenth, so the spark swings
  // between 300 and 299 while it moves 1.5 px sideways each tick.
  EXPECT_EQ(ys[3], 300);
  EXPECT_EQ(ys[4], 299);
  EXPECT_EQ(ys[9], 300);
  EXPECT_EQ(ys[14], 299);
  EXPECT_DOUBLE_EQ(spark->FExactX, 3500 + 20 * 1.5);
}

// ---- The digging crasher ----

TEST(DCrasher, HopsInAnArcLettingSegmentsOutAndPeeksWhenTheHeroIsNearItsHeight) {
  // The hero is kept far above the crasher's spawn height, because it goes on hopping only as long
  // as he is not near that height.
  ScrapoPlay p(5, 1800, 161 - 200);  // the hero far above its spawn height
  TGame& g = p.g();
  auto* c = p.Spawn<TDCrasher>("dcrasher,115,12");  // X 1840, Y 192
  p.Pass();
  ASSERT_EQ(c->FActive, 1);
  p.hero().FHover = 1;
  p.Pass();
  EXPECT_GE(c->FSoundChannel, 2);
  EXPECT_EQ(p.Channel(c->FSoundChannel), "dcrasher");
  int top = c->FY, out0 = 0;
  // The counter starts at 2 because two passes have gone by, so out0 holds the tick on which the
  // first segment came out.
  for (int i = 2; i < 200; ++i) {
    p.Pass();
    top = std::min(top, c->FY);
    if (!out0 && c->FSegOut[0]) out0 = i;
  }
  // Y grows downward, so the smallest Y is the top of the arc: about 45 px above the spawn point.
  EXPECT_NEAR(192 - top, 45, 1);
  EXPECT_NEAR(out0, 21, 1);
  while (c->FSpeedY != -90) p.Pass();
  // A speed of -90 marks the first moment of a new hop. By then the sound of the last hop has been
  // stopped and its channel forgotten.
  EXPECT_EQ(c->FPhase, TDCrasher::cpHop) << "another hop";
  EXPECT_EQ(c->FSoundChannel, TDCrasher::kNoChannel);
  // The hero near its height: the next hop ends in a peek beside the spawn point.
  p.hero().FHover = 0;
  p.Stand(1820, 161);
  while (c->FPhase == TDCrasher::cpHop) p.Pass();
  EXPECT_EQ(c->FPhase, TDCrasher::cpPeek);
  EXPECT_EQ(c->FX, 1840 + 48);
  // Peeking it neither hurts nor can be hit.
  auto* shot = ShotAt(p, c->FX + 10, c->FY + 10, 0);
  p.Pass(20);
  // The shot is neither turned nor does it cost HP, so a peeking crasher ignores it altogether.
  EXPECT_EQ(shot->Reflected, 0);
  EXPECT_EQ(c->FHP, c->FData->HP);
  // Removed before the crasher breaks out, when the same shot could hit it.
  g.FHeroAttacks->Remove(shot);
  // It rises 1 px a tick while peeking, hence 20 px after 20 passes.
  EXPECT_EQ(192 - c->FY, 20);
  while (c->FPhase == TDCrasher::cpPeek) p.Pass();
  EXPECT_EQ(c->FPhase, TDCrasher::cpBreakOut);
  EXPECT_EQ(c->FDir, 1) << "it lunged at the hero to its left";
  while (!c->FSegOut[6]) p.Pass();
  // The seven segments trail the head in a straight line, each 12 px further right and 6 px lower.
  // The last is therefore 84 px right and 42 px below.
  for (int i = 0; i < 7; ++i) {
    EXPECT_DOUBLE_EQ(c->FSegX[i], c->FExactX + 12 * (i + 1)) << i;
    EXPECT_DOUBLE_EQ(c->FSegY[i], c->FExactY + 6 * (i + 1)) << i;
  }
  p.Pass(61);
  EXPECT_EQ(c->FPhase, TDCrasher::cpSink);
}

TEST(DCrasher, TheBodyTurnsShotsOnlyTheHeadTakesDamageAndItDiesSegmentBySegment) {
  ScrapoPlay p(5, 1800, 161 - 200);
  TGame& g = p.g();
  auto* c = p.Spawn<TDCrasher>("dcrasher,115,12");
  p.hero().FHover = 1;
  p.Pass(200);  // segments out along its hop
  ASSERT_EQ(c->FPhase, TDCrasher::cpHop);
  ASSERT_TRUE(c->FSegOut[3]);
  // Aimed at the middle of the fourth segment, whose position is kept apart from that of the head.
  auto* body = ShotAt(p, static_cast<int>(c->FSegX[3]) + 12, static_cast<int>(c->FSegY[3]) + 12, 0);
  const int hp = c->FHP;
  p.Pass();
  EXPECT_GT(body->Reflected, 0);
  EXPECT_EQ(c->FHP, hp);
  g.FHeroAttacks->Remove(body);
  // Low enough for a single hit on the head to kill it.
  c->FHP = 5;
  ShotAt(p, c->FX + 12, c->FY + 12, 0);
  p.Pass();
  EXPECT_EQ(c->FPhase, TDCrasher::cpDying);
  // The head blows up on the first tick of its death, then a segment every 10 counts.
  std::vector<int> blasts;
  for (int t = 1; t <= 75 && c->FActive; ++t) {
    p.Pass();
    for (TSinglePyoon* e : g.FEffects->OfType<TSinglePyoon>())
      if (e->FAnimIndex == 0 && e->FAnimTick == 1) blasts.push_back(t);  // drawn once: new this tick
  }
  // Eight blasts: the head on tick 1, then the seven segments at ten-tick intervals. With the last
  // one, on tick 70, the crasher leaves play.
  EXPECT_EQ(blasts, (std::vector<int>{1, 10, 20, 30, 40, 50, 60, 70}));
  EXPECT_EQ(c->FActive, 0);
  EXPECT_EQ(g.FSE->FChannelKeys[4], "explosion");
  // Its death leaves it armed: its spawn point in view, it comes back on the next tick, hopping
  // from its spawn point with full HP.
  EXPECT_EQ(c->FSpawnState, 1);
  p.Pass();
  EXPECT_EQ(c->FActive, 1);
  EXPECT_EQ(c->FPhase, TDCrasher::cpHop);
  EXPECT_EQ(c->FHP, c->FData->HP);
  EXPECT_EQ(c->FX, c->FSpawnX);
}

TEST(DCrasher, WithEveryChannelBusyItNotesNoneAndItsStopSilencesNothingElse) {
  ScrapoPlay p(5, 1800, 161 - 200);
  TGame& g = p.g();
  // Fills the channels from 2 to 7 with forced loops, so that the crasher finds none free for its
  // own sound.
  for (int ch = 2; ch <= 7; ++ch) g.FSE->Play("lift", kSeLoop, ch, kSeForce);
  auto* c = p.Spawn<TDCrasher>("dcrasher,115,12");
  p.hero().FHover = 1;
  p.Pass(2);
  EXPECT_EQ(c->FSoundChannel, TDCrasher::kNoChannel);
  // Until the hop has ended (its sound stopped) and the next has begun.
  int ticks = 0;
  while (c->FSpeedY != -90 && ticks < 1000) p.Pass(), ++ticks;
  ASSERT_LT(ticks, 1000);
  EXPECT_EQ(c->FPhase, TDCrasher::cpHop);
  // Ending a hop stops the crasher's sound. With no channel noted there is nothing to stop, so
  // each of the loops must still be playing.
  for (int ch = 2; ch <= 7; ++ch) EXPECT_TRUE(g.FSE->IsPlaying(ch)) << ch;
}

}  // namespace
}  // namespace vqx
