// The count jets and the rematch capsules of the last fortress stage through the stage tick,
// and the rematches: each capsule into its boss's room, the stage clear back beside it, and
// after the eighth on to section 10.
#include <gtest/gtest.h>

#include <algorithm>

#include "bosses/hoppo/hoppoman.h"
#include "bosses/nimbo/nimboman.h"
#include "enemies/morbek4/morbek4_gimmicks.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/scenes.h"
#include "engine/stagedata.h"
#include "engine/stagemap.h"
#include "stage/boss.h"
#include "stage/enemy_attack.h"
#include "stage/factory.h"
#include "stage/hero.h"
#include "stage/item.h"
#include "stage/stage_clear.h"
#include "tests/boss_fixture.h"
#include "tests/parts_without.h"
#include "tests/test_morbek4.h"

namespace vqx {
namespace {

using test::Morbek4Play;

// ---- Count jets ----

TEST(CountJet, TheFirstLandingStartsTheCountdownTheJetCarriesItsRiderRightAndBlowsUp) {
  Morbek4Play p(10);
  TGame& g = p.g();
  TCountJet* jet = p.Find<TCountJet>(*g.FEnemies);
  ASSERT_NE(jet, nullptr);
  ASSERT_EQ(jet->FActive, 1);
  EXPECT_EQ(jet->FX, test::kJetRoomX + 64);
  EXPECT_EQ(jet->FY, test::kJetRoomY + 160);
  EXPECT_EQ(jet->FSolidBox, (TRect{32, 10, 63, 31}));
  // It waits, still, for its first rider.
  p.Pass(30);
  EXPECT_EQ(jet->FExactX, test::kJetRoomX + 64);
  EXPECT_FALSE(jet->Counting());
  p.Drop(jet->FX + 36, jet->FY - 60);
  const size_t log = p.LogSize();
  p.While([&] { return !jet->Counting(); }, 100);
  TVoltaro& hero = p.hero();
  EXPECT_EQ(hero.FState, hsStand);
  EXPECT_EQ(hero.FY, jet->FY + 10 - 31);
  const double x0 = jet->FExactX, offset = hero.FExactX - jet->FExactX;
  // The countdown: entries 1-4 of 50 ticks (the landing's tick the first), "countdown" on
  // entering each of 2-5; the jet and its rider 0.5 px a tick to the right.
  struct Row {
    int tick, entry, beeps;
  };
  const Row rows[] = {{1, 1, 0}, {48, 1, 0}, {49, 2, 1}, {99, 3, 2}, {149, 4, 3}, {198, 4, 3}, {199, 5, 4}, {248, 5, 4}};
  int t = 0;
  for (const Row& r : rows) {
    p.Pass(r.tick - t);
    t = r.tick;
    EXPECT_EQ(jet->FAnimIndex, r.entry) << r.tick;
    EXPECT_EQ(p.Count("se play\t7\tcountdown", log), r.beeps) << r.tick;
    EXPECT_DOUBLE_EQ(jet->FExactX, x0 + 0.5 * r.tick) << r.tick;
    EXPECT_NEAR(hero.FExactX - jet->FExactX, offset, 0.51) << "the rider moves with it " << r.tick;
  }
  // On the 250th tick from the landing: the blast of power 2 over it, and the jet sleeps.
  EXPECT_EQ(p.Find<TGeneralBomb>(*g.FEnemyAttacks), nullptr);
  p.Pass();
  auto* bomb = p.Find<TGeneralBomb>(*g.FEnemyAttacks);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->FX, jet->FX + 8);
  EXPECT_EQ(bomb->FY, jet->FY - 8);
  EXPECT_EQ(bomb->FPower, 2);
  EXPECT_EQ(p.Count("se play\t4\td6s2", log), 1);
  EXPECT_EQ(jet->FActive, 0);
  EXPECT_EQ(jet->FSpawnState, 0);
}

TEST(CountJet, ALandingDuringTheCountdownOnlyCarriesTheHeroAndTheBlastComesWithoutHimToo) {
  Morbek4Play p(10);
  TGame& g = p.g();
  TCountJet* jet = p.Find<TCountJet>(*g.FEnemies);
  ASSERT_NE(jet, nullptr);
  p.Drop(jet->FX + 36, jet->FY - 60);
  p.While([&] { return !jet->Counting(); }, 100);
  // Off again, then back on after 60 ticks: the countdown goes on where it was.
  p.Stand(jet->FX - 60, test::kJetRoomY + 161);
  p.Pass(60);
  EXPECT_EQ(jet->FAnimIndex, 2);
  const int tick = jet->FAnimTick;
  p.Drop(jet->FX + 36, jet->FY - 60);
  p.While([&] { return p.hero().FState == hsAir; }, 100);
  EXPECT_EQ(jet->FAnimIndex, 2);
  EXPECT_GT(jet->FAnimTick, tick);
  // Away once more: it blows up on time, empty.
  p.Stand(jet->FX - 60, test::kJetRoomY + 161);
  int n = 0;
  while (jet->FActive == 1 && n < 400) p.Pass(), ++n;
  EXPECT_NE(p.Find<TGeneralBomb>(*g.FEnemyAttacks), nullptr);
  EXPECT_EQ(jet->FActive, 0);
}

// ---- Capsules ----

TEST(Capsule, OpenCapsulesWriteTheirChipsAndStandEightPixelsRightABeatenBossesCapsuleIsClosedForGood) {
  for (bool beaten : {false, true}) {
    SCOPED_TRACE(beaten);
    test::StagePlay p;
    if (beaten) p.g().FRematchSet.set(bnNimbo);  // destination 5
    p.EnterPlaying("morbek4", 1);
    TGame& g = p.g();
    int open = 0;
    for (TCapsule* c : g.FEnemies->OfType<TCapsule>()) {
      const bool done = c->FDestination == 5 && beaten;
      EXPECT_EQ(c->FBoss, CapsuleBoss(c->FDestination));
      EXPECT_EQ(c->FDone, done ? 1 : 0);
      EXPECT_EQ(c->FActive, done ? 0 : 1);
      const int col = (c->FX - (done ? 0 : 8)) / 16, row = c->FY / 16 + 1;
      const uint16_t* chips = done ? TCapsule::kClosedChips : TCapsule::kOpenChips;
      EXPECT_EQ(g.FrontChip(col, row), chips[0]);
      EXPECT_EQ(g.FrontChip(col + 1, row), chips[1]);
      EXPECT_EQ(g.FrontChip(col, row + 1), chips[2]);
      EXPECT_EQ(g.FrontChip(col + 1, row + 1), chips[3]);
      if (!done) ++open;
    }
    EXPECT_EQ(open, beaten ? 7 : 8);
  }
  // The bosses of the destinations; any other keeps boss 0.
  const int bosses[] = {bnGlacio, bnRendo, bnScrapo, bnNimbo, bnVelox, bnHoppo, bnDuskel, bnKablo};
  for (int d = 2; d <= 9; ++d) EXPECT_EQ(CapsuleBoss(d), bosses[d - 2]);
  EXPECT_EQ(CapsuleBoss(1), 0);
  EXPECT_EQ(CapsuleBoss(10), 0);
}

TEST(Capsule, ACapsuleWritesNoChipOffTheMap) {
  Morbek4Play p(1);
  TGame& g = p.g();
  const int columns = g.FStage->Attrs.Columns(), rows = g.FStage->Attrs.Rows();
  const uint16_t corner = g.FrontChip(columns - 1, rows - 1);
  g.SpawnObject("capsule," + std::to_string(columns - 1) + "," + std::to_string(rows - 1) + ",3");
  g.AddEnemy(new TCapsule(&g, -16, -32, 4, g.FVoltaro));
  p.Pass(5);
  EXPECT_EQ(g.FrontChip(columns - 1, rows - 1), corner) << "its chips start a row lower, off the map";
  EXPECT_EQ(g.FrontChip(0, 0), TCapsule::kOpenChips[3]) << "the corner that is on the map";
  EXPECT_EQ(g.FSceneNo, 1);
}

// A capsule of the capsule room by destination.
TCapsule* CapsuleTo(TGame& g, int destination) {
  for (TCapsule* c : g.FEnemies->OfType<TCapsule>())
    if (c->FDestination == destination) return c;
  return nullptr;
}

// The hero standing centred in a capsule (shifted by dx).
void StandIn(Morbek4Play& p, TCapsule& c, int dx = 0) { p.Stand(c.FX + 8 - 16 + dx, c.FY + 1); }

TEST(Capsule, OnlyAHeroCentredWithinFourPixelsAndNotJumpingOrBeamingInIsTaken) {
  Morbek4Play p(1);
  TGame& g = p.g();
  TCapsule* c = CapsuleTo(g, 7);
  ASSERT_NE(c, nullptr);
  TVoltaro& hero = p.hero();
  for (int dx : {-5, 5}) {
    StandIn(p, *c, dx);
    p.Pass(3);
    EXPECT_EQ(c->FEntered, 0) << dx;
  }
  // Jumping through it: not while his Y is above the capsule's.
  StandIn(p, *c);
  hero.SetState(hsAir, 0);
  hero.FSpeedY = -20;
  hero.SetY(c->FY - 10);
  p.Pass();
  EXPECT_EQ(c->FEntered, 0);
  // Beaming in.
  StandIn(p, *c);
  hero.SetState(hsTeleportIn, 0);
  p.Pass();
  EXPECT_EQ(c->FEntered, 0);
  for (int dx : {-4, 4}) {
    Morbek4Play q(1);
    TCapsule* d = CapsuleTo(q.g(), 7);
    StandIn(q, *d, dx);
    q.hero().FCharge = 40;
    q.Pass();
    EXPECT_EQ(d->FEntered, 1) << dx;
    EXPECT_EQ(q.hero().FState, hsTeleportHeld);
    EXPECT_EQ(q.hero().FCharge, 0);
  }
}

TEST(Capsule, TheHeroFadesOutBeamsIntoTheBossRoomAndTheCapsuleFadesItBackInAndRetires) {
  Morbek4Play p(1);
  TGame& g = p.g();
  TCapsule* c = CapsuleTo(g, 9);  // the kablo boss's room
  ASSERT_NE(c, nullptr);
  const TRef<TCapsule> ref(c);
  StandIn(p, *c);
  p.Pass();
  ASSERT_EQ(c->FEntered, 1);
  // Its counter from the tick he entered: at 10 the fade starts, a step a tick; at 0 the
  // section changes.
  p.Pass(8);
  EXPECT_EQ(g.FFadeLevel, 16);
  for (int level = 15; level > 0; --level) {
    p.Pass();
    EXPECT_EQ(g.FFadeLevel, level);
    EXPECT_EQ(g.FSceneNo, 1);
  }
  p.Pass();
  EXPECT_EQ(g.FSceneNo, 9);
  ASSERT_TRUE(ref) << "the enemies stay";
  TVoltaro& hero = p.hero();
  EXPECT_EQ(hero.FState, hsTeleportIn);
  EXPECT_EQ(hero.FDir, 0);
  EXPECT_EQ(hero.FFistReady, 1);
  EXPECT_EQ(hero.FX, test::Morbek4SectionX(9) + 32);
  EXPECT_EQ(hero.FLandY, 160) << "the section's start point";
  EXPECT_LE(hero.FY, 161);
  EXPECT_EQ(c->FCounter, 0);
  // The room fades in over 16 ticks; then the capsule is done.
  p.Pass(15);
  EXPECT_EQ(g.FFadeLevel, 15);
  EXPECT_EQ(c->FActive, 1);
  p.Pass();
  EXPECT_EQ(g.FFadeLevel, 16);
  EXPECT_EQ(c->FActive, 0);
  EXPECT_NE(p.Find<TBoss>(*g.FEnemies), nullptr) << "the boss of the room";
}

TEST(Capsule, AFadeAlreadyAtZeroTeleportsAtOnceInsteadOfWrappingRound) {
  // The fade level is a byte: stepping it down from 0 would give 255 (full brightness) and
  // miss the teleport for 255 ticks.
  Morbek4Play p(1);
  TGame& g = p.g();
  TCapsule* c = CapsuleTo(g, 7);
  ASSERT_NE(c, nullptr);
  StandIn(p, *c);
  p.Pass();
  ASSERT_EQ(c->FEntered, 1);
  p.Pass(8);
  g.FFadeLevel = 0;
  p.Pass();
  EXPECT_EQ(g.FSceneNo, 7);
  EXPECT_EQ(g.FFadeLevel, 0);
  p.Pass();
  EXPECT_EQ(g.FFadeLevel, 1) << "the boss room's fade-in has begun";
}

TEST(Capsule, ARoomWhoseBossHasNoMakerYetHoldsNoBossAndTheStagePlaysOn) {
  test::PartsWithout parts("glacioman");
  test::GameRig rig("", test::ContentDir(), parts.get());
  TGame& g = rig.game();
  g.FStageKey = "morbek4";
  g.FStartScene = 1;
  g.FNextScene = kSceneStage;
  rig.Passes(200);
  TCapsule* c = CapsuleTo(g, 2);  // the ice boss's room
  ASSERT_NE(c, nullptr);
  TVoltaro& hero = *g.FVoltaro;
  hero.SetState(hsStand, 0);
  hero.SetX(c->FX + 8 - 16);
  hero.SetY(c->FY + 1);
  for (int i = 0; i < 100 && g.FSceneNo == 1; ++i) rig.Pass();
  EXPECT_EQ(g.FSceneNo, 2);
  rig.Passes(300);
  EXPECT_EQ(g.FFadeLevel, 16);
  EXPECT_EQ(hero.FHP, 280);
  EXPECT_EQ(hero.FState, hsStand);
  for (TEnemy* e : g.FEnemies->As<TEnemy>()) EXPECT_EQ(dynamic_cast<TBoss*>(e), nullptr);
  EXPECT_EQ(g.FCurrentBoss, nullptr);
}

// ---- The eight rematches ----

// Through each capsule in turn: its room's boss (a stage boss where its maker is bound, else a
// fixture boss of its number) beaten, the stage clear back beside the capsule, now closed;
// after the eighth the way on to section 10.
TEST(Rematch, EachCapsuleLeadsToItsBossAndAfterTheEighthRematchTheWayOnOpens) {
  Morbek4Play p(1, false, "[Damage]\r\nEnemyATK=0\r\n");
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  const char* keys[] = {"glacioman", "rendoman", "scrapoman", "nimboman", "veloxman", "hoppoman", "duskelman", "kabloman"};
  int real = 0;
  for (int room = 2; room <= 9; ++room) {
    SCOPED_TRACE(room);
    const int boss = CapsuleBoss(room);
    const bool bound = g.FParts.Stage->SpawnMaker(keys[room - 2]) != nullptr;
    TCapsule* c = CapsuleTo(g, room);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->FDone, 0);
    StandIn(p, *c);
    p.While([&] { return g.FSceneNo == 1; }, 100);
    ASSERT_EQ(g.FSceneNo, room);
    p.While([&] { return g.FFadeLevel < 16 || hero.FState == hsTeleportIn; }, 200);
    TBoss* b = p.Find<TBoss>(*g.FEnemies);
    EXPECT_EQ(b != nullptr, bound) << "the room holds its boss once the boss's maker is bound";
    if (b) {
      ++real;
      EXPECT_EQ(b->FBossNo, boss);
      // Its intro over (the gauge full), it is beaten by one big hit.
      p.While([&] { return !(b->FBarShown && b->FHP >= kBossFullHP && hero.FControl == 1); }, 3000);
      // The view stands within the room's limits, which his coming may have narrowed.
      const TCamera& cam = p.cam();
      EXPECT_GE(cam.GetX(), cam.GetLeft());
      EXPECT_LE(cam.GetX() + 256, cam.GetRight());
      b->FInvulTimer = 0;
      b->TakeDamage(100000);
    } else {
      test::TFixtureBoss* f = new test::TFixtureBoss(&g, hero.FX + 64, 150, boss);
      g.AddEnemy(f);
      f->Die();
    }
    EXPECT_EQ(g.FLastBoss, boss);
    ASSERT_NE(p.Find<TStageClear>(*g.FEnemyAttacks), nullptr);
    EXPECT_NE(p.Find<THPBig>(*g.FEnemyAttacks), nullptr) << "the rematch leaves a big health capsule";
    const int back = room == 9 ? 10 : 1;
    p.While([&] { return g.FSceneNo == room; }, 1500);
    ASSERT_EQ(g.FSceneNo, back);
    EXPECT_TRUE(BossSetHas(g.FRematchSet, boss));
    // In the capsule room the stage clear fades the picture in and goes; section 10 fades in
    // by itself.
    if (back == 1) p.While([&] { return p.Find<TStageClear>(*g.FEnemyAttacks) != nullptr; }, 400);
    p.While([&] { return hero.FState != hsStand || g.FFadeLevel < 16; }, 200);
    if (back == 1) {
      int column = 0, row = 0;
      ASSERT_TRUE(RematchCapsuleCell(boss, column, row));
      EXPECT_EQ(hero.FX, column * 16);
      EXPECT_EQ(g.FFadeLevel, 16);
      // Back beside its capsule, closed now; the hero is not taken.
      TCapsule* closed = CapsuleTo(g, room);
      ASSERT_NE(closed, nullptr);
      EXPECT_EQ(closed->FDone, 1);
      EXPECT_EQ(closed->FActive, 0);
      EXPECT_EQ(g.FrontChip(column, row + 1), TCapsule::kClosedChips[0]);
      EXPECT_FALSE(g.AllRematchesWon());
    }
  }
  EXPECT_TRUE(g.AllRematchesWon());
  EXPECT_EQ(g.FSceneNo, 10);
  EXPECT_EQ(g.FCheckpoint, 10);
  EXPECT_GE(real, 5) << "the ice, scrap yard, sky, spring and kablo bosses at least";
}

// The storm boss drifts about his room after his sparks, turning where the floor's lower row
// has holes 80 px under him: in his rematch room, as in his own, that keeps him inside the view
// his coming narrowed, and clear of a hero who keeps to either end of it.
TEST(Rematch, TheStormBossDriftsWithinHisRoomClearOfAHeroAtEitherEnd) {
  for (int vk : {VK_LEFT, VK_RIGHT}) {
    SCOPED_TRACE(vk);
    Morbek4Play p(5);
    TGame& g = p.g();
    TVoltaro& hero = p.hero();
    TNimboMan* boss = p.Find<TNimboMan>(*g.FEnemies);
    ASSERT_NE(boss, nullptr);
    hero.FScriptInvincible = 1;
    p.rig.Key(vk, true);
    int drift = 0, touches = 0, left = 1 << 20, right = -(1 << 20);
    for (int i = 0; i < 5000 && drift < 600; ++i) {
      p.Pass();
      if (boss->FState != TNimboMan::nsDrift) continue;
      ++drift;
      left = std::min(left, boss->FX + boss->FTouchBox.Left);
      right = std::max(right, boss->FX + boss->FTouchBox.Right);
      if (boss->TouchesHero()) ++touches;
    }
    ASSERT_GT(drift, 0) << "the drift came";
    const TCamera& cam = p.cam();
    EXPECT_GE(left, cam.GetLeft());
    EXPECT_LE(right, cam.GetRight());
    EXPECT_EQ(touches, 0) << "he drifts into the hero at the room's end";
  }
}

// Each rematch room offers its boss what his own room does, measured from the view (the
// limits after the section's script) in the room's middle column: the ceiling's lowest row
// (the map's top edge counting as one), the floor's top row and whether the map is solid under
// it, and, at the room's middle height, walls at least as thick at either edge, up to the two
// tiles that hold every boss.
struct RoomShape {
  int ceiling = 0, floor = 0;  // rows from the view's top row
  bool solidUnder = false;
  int leftWall = 0, rightWall = 0;  // blocked columns from the view's edges outward, up to 2
};

RoomShape ShapeOf(const std::string& stage, int section) {
  test::StagePlay p;
  p.Enter(stage, section);
  const TGame& g = p.g();
  const TCamera& cam = p.cam();
  const int top = cam.Top / 16, x = (cam.Left + cam.Right) / 2;
  RoomShape r;
  auto blocked = [&](int px, int row) { return g.IsTileBlocked(px, row * 16); };
  r.ceiling = -3;  // none in reach
  for (int row = top + 3; row >= top - 2; --row)
    if (blocked(x, row)) {
      r.ceiling = row - top;
      break;
    }
  for (int row = top + 4; row < top + 14; ++row)
    if (blocked(x, row)) {
      r.floor = row - top;
      break;
    }
  r.solidUnder = blocked(x, top + r.floor + 2);
  const int middle = top + 6;
  while (r.leftWall < 2 && blocked(cam.Left - 16 * r.leftWall, middle)) ++r.leftWall;
  while (r.rightWall < 2 && blocked(cam.Right - 16 - 16 * r.rightWall, middle)) ++r.rightWall;
  return r;
}

TEST(Rematch, EachRoomOffersWhatItsBossesOwnRoomDoes) {
  struct Case {
    int room;
    const char* stage;
    int section;
  };
  const Case cases[] = {{2, "glacio", 11}, {3, "rendo", 9},  {4, "scrapo", 15}, {5, "nimbo", 11},
                        {6, "velox", 16},  {7, "hoppo", 13}, {8, "duskel", 6},  {9, "kablo", 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stage) + " " + std::to_string(c.section) + ", rematch " + std::to_string(c.room));
    const RoomShape own = ShapeOf(c.stage, c.section), rematch = ShapeOf("morbek4", c.room);
    EXPECT_EQ(rematch.ceiling, own.ceiling) << "the ceiling";
    EXPECT_EQ(rematch.floor, own.floor) << "the floor";
    EXPECT_EQ(rematch.solidUnder, own.solidUnder) << "the map under the floor";
    EXPECT_GE(rematch.leftWall, own.leftWall) << "the left wall";
    EXPECT_GE(rematch.rightWall, own.rightWall) << "the right wall";
  }
}

// The ice boss's rematch room holds its floor's top row in its icy form; the room's script
// turns it into the solid floor of his own room (the chips whose icy look lies six before
// them, which his floor icers turn back to ice), and so does the restart after a death there,
// whatever he has iced, for the hero's way back into the room by its capsule.
TEST(Rematch, TheIceBossRoomsFloorIsIcyInTheMapAndSolidInPlayAndAfterARestart) {
  test::StagePlay before;
  const TStageData* read = before.g().FStages->Find("morbek4");
  ASSERT_NE(read, nullptr);
  const TStageData file = *read;  // as the map file has it
  Morbek4Play p(2);
  TGame& g = p.g();
  const int first = test::Morbek4SectionX(2) / 16;
  for (int c = first + 1; c < first + 15; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(file.Attrs.Get(c, 12), kAttrIce) << "in the map";
    EXPECT_EQ(file.Layer1.Get(c, 12), 6 + c % 2);
    EXPECT_EQ(g.TileAttr(c * 16, 12 * 16), kAttrSolid) << "in play";
    EXPECT_EQ(g.BackChip(c, 12), 12 + c % 2) << "the ice boss's floor chips";
  }
  // Iced where he iced it, then a death and the restart in the room.
  for (int c = first + 3; c < first + 6; ++c) {
    g.SetBackChip(c, 12, static_cast<uint16_t>(g.BackChip(c, 12) - 6));
    g.SetTileAttr(c, 12, kAttrIce);
  }
  p.Pass(30);
  p.hero().Die();
  p.While([&] { return g.FRestart == 0; }, 900);
  p.Pass();
  ASSERT_EQ(g.FRestart, 0) << "restarted";
  for (int c = first + 1; c < first + 15; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(g.TileAttr(c * 16, 12 * 16), kAttrSolid);
    EXPECT_EQ(g.BackChip(c, 12), 12 + c % 2);
  }
}

// The coil boss's leap with the hero he holds meets his rematch room's ceiling as it meets his
// own room's: at either end of the room and in its middle, the ceiling he stops under is a row
// of the map above the view, the held hero's head is clear of it, and through the hang the
// hero stays where he is held, in the air, no more than his height above the view.
TEST(Rematch, TheCoilBossesLeapMeetsTheCeilingWithTheHeroHeldClearOfIt) {
  for (int offset : {6, 104, 196}) {
    SCOPED_TRACE(offset);
    Morbek4Play p(7, false, "[Damage]\r\nEnemyATK=0\r\n");
    TGame& g = p.g();
    THoppoMan* b = p.Find<THoppoMan>(*g.FEnemies);
    ASSERT_NE(b, nullptr);
    p.While([&] { return b->FState == THoppoMan::hsIntro; }, 1200);
    g.FEnemyAttacks->Clear();
    const TCamera& cam = p.cam();
    const int floorY = cam.Top + 12 * 16 - 47;
    ASSERT_TRUE(g.IsTileBlocked(b->FX + 24, floorY + 47)) << "his floor";
    b->SetX(cam.Left + offset);
    b->SetY(floorY);
    b->FSpeedY = 0;
    b->FDir = offset < 128 ? 1 : 0;
    p.hero().FDir = b->FDir == 0 ? 1 : 0;
    b->Grab();
    p.While([&] { return b->FStep != 1; }, 200);
    ASSERT_EQ(b->FAnimIndex, heCeiling);
    EXPECT_TRUE(g.IsTileBlocked(b->FX + 24, b->FY - 2)) << "at the ceiling";
    EXPECT_GE(b->FY - 2, 0) << "a ceiling of the map, not its top edge";
    EXPECT_TRUE(g.IsTileOpen(b->FX + 24, b->FY - 1 + 2)) << "the held hero's head in the ceiling";
    const TVoltaro& h = p.hero();
    const int heldX = h.FX;
    for (int tick = 0; tick < 10; ++tick) {
      p.Pass();
      ASSERT_EQ(b->FStep, 1);
      EXPECT_EQ(h.FState, hsAir) << "tick " << tick << " of the hang";
      EXPECT_EQ(h.FX, heldX) << "tick " << tick << " of the hang";
      EXPECT_GE(h.FY, b->FY - 1);
      EXPECT_LE(h.FY, b->FY - 1 + 7) << "held, only his fall step lower";
      EXPECT_GE(h.FY + 32, cam.Top) << "tick " << tick << ": above the view";
    }
  }
}

}  // namespace
}  // namespace vqx
