// The enemy base and the enemy-attack base through the real stage tick, with a fixture enemy
// of a known record (the placeholder's "damage": 16 x 16, HP 20, power 2, touch and damage
// boxes over the cell) and fixture shots: the spawn window, despawn and re-arming, damage by
// weapon kind and damage percent, guard boxes and reflection, piercing shots, death and its
// drop table, the hit blink, contact damage, the solid box's contact points and reactions,
// the room controller, and the shared attacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/enemy.h"
#include "stage/enemy_attack.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "stage/item.h"
#include "tests/asset_fixtures.h"
#include "tests/stage_play.h"
#include "tests/test_support.h"
#include "tools/writers/writers.h"

namespace vqx {
namespace {

// Stage play in the engine test room ("morbek4" section 0), faded in, the hero standing on
// the floor at the room's left with the view at (0, 0).
struct Play : test::StagePlay {
  Play() {
    EnterPlaying("morbek4", 0);
    Stand(40);
    cam().SetX(0);
    cam().SetY(0);
  }
};

struct ActorLog {
  int acted = 0, guarded = 0, arrived = 0, reflected = 0, hits = 0, touched = 0;
};

// The fixture enemy: moves by MoveX a tick and counts its hooks.
class TFixtureEnemy : public TEnemy {
 public:
  TFixtureEnemy(TGame* g, int x, int y, ActorLog* log, std::string_view name = "damage")
      : TEnemy(g, x, y, 1, g->FVoltaro, name), Log(log) {}
  void Action() override {
    ++Log->acted;
    AddX(MoveX);
  }
  void ShotGuarded(TVAObj* shot) override {
    (void)shot;
    ++Log->guarded;
  }
  void ShotArrived(TVAObj* shot) override {
    (void)shot;
    ++Log->arrived;
  }
  void SolidTouched() override { ++Log->touched; }
  ActorLog* Log;
  double MoveX = 0;
};

// A still 8 x 8 shot of a weapon kind; its reflection keeps it.
class TFixtureShot : public TVAObj {
 public:
  TFixtureShot(TGame* g, int x, int y, uint8_t kind, ActorLog* log) : TVAObj(g, x, y, 0, g->FVoltaro), Log(log) {
    FWeaponKind = kind;
    FWidth = FHeight = 8;
    FTouchBox = {0, 0, 7, 7};
  }
  void Action() override {}
  void Reflect() override { ++Log->reflected; }
  void HitTarget(TEnemy* target) override {
    (void)target;
    ++Log->hits;
  }
  ActorLog* Log;
};

template <class T>
int CountOf(TTwinList& list) {
  int n = 0;
  for (T* obj : list.OfType<T>()) (void)obj, ++n;
  return n;
}

// ---- The spawn window ----

TEST(Enemy, SpawnWindowIsTheViewWidenedByTheCellBoundsIncluded) {
  struct Case {
    int x, y;
    uint8_t active;
  };
  const Case cases[] = {
      {256, 100, 1}, {257, 100, 0}, {-16, 100, 1}, {-17, 100, 0},
      {100, 224, 1}, {100, 225, 0}, {100, -16, 1}, {100, -17, 0},
  };
  for (const Case& c : cases) {
    Play p;
    ActorLog log;
    auto* e = new TFixtureEnemy(&p.g(), c.x, c.y, &log);
    p.g().AddEnemy(e);
    p.Pass();
    ASSERT_EQ(p.g().FCamera->X, 0);
    EXPECT_EQ(e->FActive, c.active) << c.x << "," << c.y;
  }
}

// The enemy base reads a record's boxes and animation when an enemy of it is made: a field
// that is no number ends the program naming the file and the line of the record.
TEST(Enemy, ABadBoxOrAnimationFieldNamesItsLineInTheEnemyData) {
  struct Case {
    std::string boxes, animation, message;  // the message after the file's name
  };
  const std::string good = "0,0,15,15,0,0,15,15,0,0,0,0,0,0,0,0";
  const Case cases[] = {
      {"0,0,15,15,0,0,x,15,0,0,0,0,0,0,0,0", "0;0", " 13行目：'x' is not a valid integer value"},
      {"0,0,15,15", "0;0", " 13行目：'' is not a valid integer value"},  // too few fields
      {good, "0,1a,-1;8,8,0", " 14行目：'1a' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    writers::EnemyRecord other{"other", 1, 16, 16, 1, good, "0;0"};
    writers::EnemyRecord record{"damage", 20, 16, 16, 2, c.boxes, c.animation};
    dir.write("enemydata.dat", writers::EnemyDataFile({other, record}));
    EXPECT_EXIT(
        {
          Play p;
          TGame& g = p.g();
          g.FEnemyData = std::make_unique<TEnemyDataList>(g.FPlatform.files, dir.file("enemydata.dat"));
          ActorLog log;
          TFixtureEnemy e(&g, 0, 0, &log);
        },
        ::testing::ExitedWithCode(3), test::FatalLine(dir.file("enemydata.dat") + c.message));
  }
}

TEST(Enemy, EveryActivationRespawnsBeforeTheFirstAction) {
  Play p;
  ActorLog log;
  auto* e = new TFixtureEnemy(&p.g(), 200, 100, &log);
  p.g().AddEnemy(e);
  e->SetX(5);
  e->FHP = 3;
  e->FDir = 0;
  p.Pass();  // the spawn point is in view: activated and placed, not yet acting
  EXPECT_EQ(e->FActive, 1);
  EXPECT_EQ(log.acted, 0);
  EXPECT_EQ(e->FX, 200);
  EXPECT_EQ(e->FHP, 20);
  EXPECT_EQ(e->FDir, 1);
  p.Pass();
  EXPECT_EQ(log.acted, 1);
}

TEST(Enemy, LeavesTheExtendedViewAndComesBackOnlyAfterItsSpawnPointLeftTheView) {
  Play p;
  TGame& g = p.g();
  ActorLog log;
  auto* e = new TFixtureEnemy(&g, 200, 100, &log);
  g.AddEnemy(e);
  p.Pass();
  ASSERT_EQ(e->FActive, 1);
  e->MoveX = 8;
  // Out once X passes camX + 256 + width (272).
  int ticks = 0;
  while (e->FActive == 1 && ticks < 40) p.Pass(), ++ticks;
  EXPECT_EQ(e->FActive, 0);
  EXPECT_EQ(e->FSpawnState, 0);
  EXPECT_EQ(e->FX, 280);
  // The spawn point is still in view: it stays away.
  p.Pass(5);
  EXPECT_EQ(e->FActive, 0);
  EXPECT_EQ(e->FSpawnState, 0);
  // The view moves on until the spawn point is out (camX - 16 > 200), which arms it ...
  g.FCamera->SetX(216);
  p.Pass();
  EXPECT_EQ(e->FSpawnState, 0);
  g.FCamera->SetX(217);
  p.Pass();
  EXPECT_EQ(e->FSpawnState, 1);
  EXPECT_EQ(e->FActive, 0);
  // ... and back: the enemy is there again at its spawn point with full HP.
  e->MoveX = 0;
  g.FCamera->SetX(0);
  p.Pass();
  EXPECT_EQ(e->FActive, 1);
  EXPECT_EQ(e->FX, 200);
  EXPECT_EQ(e->FHP, 20);
}

TEST(Enemy, DespawnWindowIsTheViewWidenedByTwoCellsUpAndLeftAndOneDownAndRight) {
  // The view at (0, 0), the fixture 16 x 16: X from -32 to 272 and Y from -32 to 240 stay,
  // bounds included.
  struct Case {
    int x, y;
    uint8_t active;
  };
  const Case cases[] = {
      {-32, 100, 1}, {-33, 100, 0}, {272, 100, 1}, {273, 100, 0},
      {100, -32, 1}, {100, -33, 0}, {100, 240, 1}, {100, 241, 0},
  };
  for (const Case& c : cases) {
    Play p;
    ActorLog log;
    auto* e = new TFixtureEnemy(&p.g(), 200, 100, &log);
    p.g().AddEnemy(e);
    p.Pass();
    ASSERT_EQ(e->FActive, 1);
    e->SetX(c.x);
    e->SetY(c.y);
    p.Pass();  // it acts (standing still), then is asked to despawn
    ASSERT_EQ(p.g().FCamera->X, 0);
    ASSERT_EQ(p.g().FCamera->Y, 0);
    EXPECT_EQ(e->FActive, c.active) << c.x << "," << c.y;
    EXPECT_EQ(e->FSpawnState, c.active) << c.x << "," << c.y;
  }
}

// Boxes meet only when they overlap strictly, on each of the four sides: a shot and a damage
// box, an enemy and the hero.
TEST(Enemy, BoxesMeetOnlyByStrictOverlapOnEverySide) {
  struct Case {
    int x, y;
    bool meet;
  };
  // The fixture's damage box covers x 200-215, y 100-115; the shot's 8 x 8 box starts at
  // (x, y).
  const Case shots[] = {
      {214, 104, true}, {215, 104, false}, {194, 104, true}, {193, 104, false},
      {204, 114, true}, {204, 115, false}, {204, 94, true},  {204, 93, false},
  };
  for (const Case& c : shots) {
    Play p;
    TGame& g = p.g();
    ActorLog log;
    auto* e = new TFixtureEnemy(&g, 200, 100, &log);
    g.AddEnemy(e);
    p.Pass();
    g.AddHeroAttack(new TFixtureShot(&g, c.x, c.y, wkBuster, &log));
    p.Pass();
    EXPECT_EQ(log.arrived, c.meet ? 1 : 0) << "shot at " << c.x << "," << c.y;
    EXPECT_EQ(e->FHP, c.meet ? 10 : 20) << "shot at " << c.x << "," << c.y;
  }
  // The standing hero at (40, 161) has his touch box at x 50-61, y 170-192; the enemy's
  // 16 x 16 box starts at its place.
  const Case contacts[] = {
      {60, 170, true},  {61, 170, false}, {36, 170, true},  {35, 170, false},
      {50, 191, true},  {50, 192, false}, {50, 156, true},  {50, 155, false},
  };
  for (const Case& c : contacts) {
    Play p;
    TGame& g = p.g();
    ActorLog log;
    g.AddEnemy(new TFixtureEnemy(&g, c.x, c.y, &log));
    p.Pass();  // activated at its place and tested against the hero in the same tick
    EXPECT_EQ(p.hero().FHP, c.meet ? kHeroMaxHP - 2 * g.FEnemyDamage : kHeroMaxHP) << "enemy at " << c.x << "," << c.y;
  }
}

// ---- Shots ----

TEST(Enemy, DamageByWeaponKindAndDamagePercent) {
  struct Case {
    int percent;
    uint8_t kind;
    int entry;
    int hp;          // after the hit
    int flash;       // the blink timer after the tick's drawing
    int reflected;   // reflections of the shot
    bool shotLeft;   // the shot is still in the hero attacks
  };
  const Case cases[] = {
      {100, wkBuster, 15, 5, 6, 0, false},
      {50, wkBuster, 15, 13, 6, 0, false},     // 15 x 50 div 100 = 7
      {100, wkCracker, 0, 20, 0, 1, true},     // entry 0: reflected, through the damage box too
      {100, wkStrike, 20, 0, 0, 0, true},      // killed: the shot goes on (it pierces on a kill)
      // [Damage] VoltaroATK=999999999: 15 x 999,999,999 div 100 is computed in 64 bits.
      {999999999, wkBuster, 15, -149999979, 0, 0, true},
  };
  for (const Case& c : cases) {
    Play p;
    TGame& g = p.g();
    g.FHeroDamage = c.percent;
    ActorLog log;
    auto* e = new TFixtureEnemy(&g, 200, 100, &log);
    e->FDamageTable[c.kind] = c.entry;
    g.AddEnemy(e);
    p.Pass();
    ASSERT_EQ(e->FActive, 1);
    auto* shot = new TFixtureShot(&g, 204, 104, c.kind, &log);
    g.AddHeroAttack(shot);
    const TRef<TVAObj> live(shot);
    p.Pass();
    SCOPED_TRACE(std::to_string(c.percent) + "%, kind " + std::to_string(c.kind));
    EXPECT_EQ(e->FHP, c.hp);
    EXPECT_EQ(e->FFlashTimer, c.flash);
    EXPECT_EQ(log.reflected, c.reflected);
    EXPECT_EQ(log.guarded, c.reflected);
    EXPECT_EQ(log.arrived, 1);
    EXPECT_EQ(live.Get() != nullptr, c.shotLeft);
    if (c.hp <= 0) {
      EXPECT_EQ(e->FActive, 0);
      EXPECT_EQ(e->FSpawnState, 0);
      EXPECT_EQ(CountOf<TSinglePyoon>(*g.FEffects), 1);
    }
  }
}

TEST(Enemy, PiercingShotsGoOnThroughWhatTheyKill) {
  struct Case {
    uint8_t onKill, always;
    int entry;  // 25 kills the fixture, 5 does not
    bool shotLeft;
  };
  const Case cases[] = {
      {1, 0, 25, true},  {1, 0, 5, false},  // a charged shot: through only on a kill
      {0, 0, 25, false}, {0, 0, 5, false},  // a plain shot is used up either way
      {0, 1, 5, true},   {1, 1, 25, true},  // always through
  };
  for (const Case& c : cases) {
    Play p;
    TGame& g = p.g();
    ActorLog log;
    auto* e = new TFixtureEnemy(&g, 200, 100, &log);
    e->FDamageTable[wkBuster] = c.entry;
    g.AddEnemy(e);
    p.Pass();
    auto* shot = new TFixtureShot(&g, 204, 104, wkBuster, &log);
    shot->FPierceOnKill = c.onKill;
    shot->FPierceAlways = c.always;
    g.AddHeroAttack(shot);
    const TRef<TVAObj> live(shot);
    EXPECT_EQ(e->HitByShot(shot), !c.shotLeft);
    EXPECT_EQ(live.Get() != nullptr, c.shotLeft) << int(c.onKill) << int(c.always) << c.entry;
    EXPECT_EQ(log.hits, 1);
  }
}

TEST(Enemy, GuardBoxReflectsUnlessTheShotPassesGuards) {
  for (uint8_t pass = 0; pass <= 1; ++pass) {
    Play p;
    TGame& g = p.g();
    ActorLog log;
    auto* e = new TFixtureEnemy(&g, 200, 100, &log);
    e->FDamageTable[wkBuster] = 5;
    g.AddEnemy(e);
    p.Pass();
    e->FGuardBox = {0, 0, 15, 7};
    auto* shot = new TFixtureShot(&g, 204, 100, wkBuster, &log);
    shot->FPassGuard = pass;
    g.AddHeroAttack(shot);
    p.Pass();
    EXPECT_EQ(log.guarded, 1);
    EXPECT_EQ(log.reflected, 1);
    EXPECT_EQ(e->FHP, pass ? 15 : 20) << int(pass);
  }
}

// A shot that explodes on a guard box is gone for the rest of the tick: of two guard boxes
// it overlaps, only the first reflects it (one "atreflect", one explosion), whether they
// belong to enemies or to enemy attacks.
TEST(Enemy, AShotGoneByAReflectionIsOfferedToNobodyElse) {
  for (bool enemies : {true, false}) {
    SCOPED_TRACE(enemies ? "two enemies" : "two enemy attacks");
    Play p;
    TGame& g = p.g();
    ActorLog log;
    std::vector<TRealObj*> guards;
    for (int x : {200, 204}) {
      if (enemies) {
        auto* e = new TFixtureEnemy(&g, x, 100, &log);
        g.AddEnemy(e);
        guards.push_back(e);
      } else {
        auto* a = new TTransparentRect(&g, x, 100, g.FVoltaro);
        g.AddEnemyAttack(a);
        guards.push_back(a);
      }
    }
    p.Pass();  // the enemies are active from here on
    for (TRealObj* o : guards) o->FGuardBox = {0, 0, 15, 15};
    // The mini shot's touch box (5, 10)-(27, 21), 5 px on after its move, covers both boxes.
    auto* shot = new TMiniShot(&g, 196, 94, 0, g.FVoltaro);
    g.AddHeroAttack(shot);
    const TRef<TVAObj> live(shot);
    const int reflections = p.Events("se play\t0\tatreflect");
    p.Pass();
    EXPECT_FALSE(live.Get());
    EXPECT_EQ(p.Events("se play\t0\tatreflect"), reflections + 1);
    EXPECT_EQ(CountOf<TSinglePyoon>(*g.FEffects), 1);
    EXPECT_EQ(log.guarded, enemies ? 1 : 0);
  }
}

TEST(Enemy, DropTableByTheDrawnNumber) {
  struct Case {
    int n;
    const char* cls;
  };
  const Case cases[] = {{0, "TOneUp"},   {1, "THPSmall"}, {15, "THPSmall"}, {16, "THPBig"},
                        {19, "THPBig"},  {20, "TWPSmall"}, {44, "TWPSmall"}, {45, "TWPBig"},
                        {49, "TWPBig"},  {50, nullptr},    {127, nullptr}};
  Play p;
  TGame& g = p.g();
  ActorLog log;
  auto* e = new TFixtureEnemy(&g, 200, 100, &log);
  g.AddEnemy(e);
  for (const Case& c : cases) {
    g.FEnemyAttacks->Clear();
    e->DropByNumber(c.n, 50, 60);
    if (!c.cls) {
      EXPECT_TRUE(g.FEnemyAttacks->IsEmpty()) << c.n;
      continue;
    }
    ASSERT_EQ(g.FEnemyAttacks->Count(), 1) << c.n;
    auto* item = dynamic_cast<TItem*>(g.FEnemyAttacks->First());
    ASSERT_TRUE(item);
    const std::string name = typeid(*item).name();
    EXPECT_NE(name.find(c.cls), std::string::npos) << c.n << " " << name;
    EXPECT_EQ(item->FKind, ikDropped);
    EXPECT_EQ(item->FSlot, -1);
    EXPECT_EQ(item->FX, 50);
    EXPECT_EQ(item->FY, 60);
  }
}

TEST(Enemy, DeathLeavesTheBurstAndDropsAtTheCentre) {
  // A seed whose first draw of Random(128) is 49: a big weapon capsule.
  uint32_t seed = 0;
  for (;; ++seed) {
    RandSeed(seed);
    if (Random(128) == 49) break;
  }
  Play p;
  TGame& g = p.g();
  ActorLog log;
  auto* e = new TFixtureEnemy(&g, 200, 100, &log);
  g.AddEnemy(e);
  p.Pass();
  g.FEnemyAttacks->Clear();
  RandSeed(seed);
  e->TakeDamage(20);
  EXPECT_EQ(e->FActive, 0);
  EXPECT_TRUE(g.FEnemies->Contains(e));  // it stays and can spawn again
  ASSERT_EQ(CountOf<TWPBig>(*g.FEnemyAttacks), 1);
  const TRealObj* item = g.FEnemyAttacks->First();
  EXPECT_EQ(item->FX, 200);
  EXPECT_EQ(item->FY, 100);
  ASSERT_EQ(CountOf<TSinglePyoon>(*g.FEffects), 1);
  EXPECT_EQ(g.FEffects->Last()->FX, 200 - 8);  // centred: X + (16 - 32) div 2
}

TEST(Enemy, HitBlinkHidesThreeTicksThenShows) {
  Play p;
  TGame& g = p.g();
  ActorLog log;
  auto* e = new TFixtureEnemy(&g, 200, 40, &log);
  g.AddEnemy(e);
  p.Pass();
  const uint8_t ink = e->FBitmap->Pixels[0];  // the cell's top-left pixel
  auto drawn = [&] { return g.FFrameBuffer[static_cast<size_t>(40 * 256 + 200)] == ink; };
  ASSERT_TRUE(drawn());
  e->FFlashTimer = 7;
  std::vector<bool> seen;
  for (int t = 0; t < 5; ++t) {
    p.Pass();
    seen.push_back(drawn());
  }
  EXPECT_EQ(seen, (std::vector<bool>{false, false, false, true, true}));
  EXPECT_EQ(e->FFlashTimer, 2);
}

TEST(Enemy, ContactHurtsTheHeroByItsPower) {
  Play p;
  TGame& g = p.g();
  ActorLog log;
  TVoltaro& h = p.hero();
  auto* e = new TFixtureEnemy(&g, 52, 176, &log);
  g.AddEnemy(e);
  ASSERT_EQ(h.FHP, kHeroMaxHP);
  p.Pass(2);
  EXPECT_EQ(h.FHP, kHeroMaxHP - 2 * g.FEnemyDamage);
}

TEST(Enemy, MissingDataRecordEndsTheProgram) {
  Play p;
  ActorLog log;
  EXPECT_EXIT(TFixtureEnemy(&p.g(), 0, 0, &log, "dcanon_b"), ::testing::ExitedWithCode(3),
              "エネミーデータキー：dcanon_bが見つかりません");
}

// ---- The solid box ----

TEST(Enemy, SolidBoxContactPointsAndReactionsByHeroState) {
  // The box covers (200, 100)-(231, 131).
  struct Case {
    const char* what;
    uint8_t state;
    int side, hx, hy, speedY;
    bool hit;
    int x, y;         // the hero afterwards (y -1: left to his own floor test after a slide)
    uint8_t stateAfter;
  };
  const Case cases[] = {
      {"walking into its left edge", hsWalk, 1, 181, 101, 0, true, 178, 101, hsWalk},
      {"standing off its left edge", hsStand, 1, 178, 101, 0, false, 178, 101, hsStand},
      {"sliding into its left edge", hsSlide, 1, 174, 101, 0, true, 172, -1, hsStand},
      {"jumping into its left edge", hsAir, 1, 181, 101, 0, true, 178, 101, hsAir},
      {"walking into its right edge", hsWalk, 2, 221, 101, 0, true, 222, 101, hsWalk},
      {"sliding into its right edge", hsSlide, 2, 228, 101, 0, true, 229, -1, hsStand},
      {"jumping into its bottom", hsAir, 0, 200, 129, -20, true, 200, 130, hsAir},
      {"falling onto its top", hsAir, 3, 200, 75, 5, true, 200, 69, hsStand},
      {"standing on its top", hsStand, 3, 200, 69, 0, true, 200, 69, hsStand},
      {"on a ladder", hsLadder, 1, 181, 101, 0, false, 181, 101, hsLadder},
  };
  for (const Case& c : cases) {
    Play p;
    TGame& g = p.g();
    ActorLog log;
    auto* e = new TFixtureEnemy(&g, 200, 100, &log);
    g.AddEnemy(e);
    e->FSolidBox = {0, 0, 31, 31};
    TVoltaro& h = p.hero();
    h.SetState(c.state, 0);
    h.SetX(c.hx);
    h.SetY(c.hy);
    h.FSpeedY = c.speedY;
    EXPECT_EQ(e->CheckSolidSide(c.side), c.hit) << c.what;
    EXPECT_EQ(h.FX, c.x) << c.what;
    if (c.y >= 0) {
      EXPECT_EQ(h.FY, c.y) << c.what;
    }
    EXPECT_EQ(h.FState, c.stateAfter) << c.what;
    EXPECT_EQ(log.touched, c.hit ? 1 : 0) << c.what;
    if (c.hit && c.speedY != 0) {
      EXPECT_EQ(h.FSpeedY, 0) << c.what;
    }
  }
}

TEST(Enemy, WalkingHeroStopsAtASolidEnemyThroughTheTick) {
  Play p;
  TGame& g = p.g();
  ActorLog log;
  p.Stand(380);
  g.FCamera->SetX(256);
  auto* e = new TFixtureEnemy(&g, 430, 150, &log);
  g.AddEnemy(e);
  p.Pass();
  e->FSolidBox = {0, 0, 15, 41};
  p.rig.Key(39, true);  // Right held
  p.Pass(90);
  p.rig.Key(39, false);
  EXPECT_EQ(p.hero().FX, 430 - 22);
  EXPECT_GT(log.touched, 0);
}

// ---- The room controller ----

class TFixtureRoom : public TCameraSetter {
 public:
  TFixtureRoom(TGame* g, ActorLog* log) : TCameraSetter(g, g->FVoltaro), Log(log) {}
  void Action() override { ++Log->acted; }
  ActorLog* Log;
};

TEST(CameraSetter, ActsEveryTickWithoutDataOrBoxes) {
  Play p;
  TGame& g = p.g();
  ActorLog log;
  auto* room = new TFixtureRoom(&g, &log);
  g.AddEnemy(room);
  EXPECT_EQ(room->FActive, 1);
  g.FCamera->SetX(256);  // wherever the view is
  p.Pass(3);
  EXPECT_EQ(log.acted, 3);
  EXPECT_EQ(room->FHP, 0);
  EXPECT_FALSE(RectIsSet(room->FTouchBox));
  EXPECT_EQ(room->FBitmap, nullptr);
  // A respawn without a data record keeps HP 0.
  room->FHP = 5;
  room->Respawn();
  EXPECT_EQ(room->FHP, 0);
}

// ---- Enemy attacks ----

TEST(EnemyAttack, LeavesOnceOutOfTheViewStrictBounds) {
  struct Case {
    int x;
    bool stays;
  };
  for (const Case& c : {Case{255, true}, Case{256, false}, Case{-7, true}, Case{-8, false}}) {
    Play p;
    TGame& g = p.g();
    auto* bullet = new TGeneralEA(&g, c.x, 60, 0, 0.0, g.FVoltaro, 1);
    g.AddEnemyAttack(bullet);
    const TRef<TRealObj> live(bullet);
    p.Pass();
    EXPECT_EQ(live.Get() != nullptr, c.stays) << c.x;
  }
}

TEST(EnemyAttack, BulletFliesAtItsAngleAndTheShieldDestroysOnlyIt) {
  Play p;
  TGame& g = p.g();
  auto* bullet = new TGeneralEA(&g, 100, 60, 0, 2.0, g.FVoltaro, 1);
  g.AddEnemyAttack(bullet);
  p.Pass(3);
  EXPECT_EQ(bullet->FX, 106);
  EXPECT_EQ(bullet->FShieldProof, 0);
  auto* bomb = new TGeneralBomb(&g, 100, 0, 0, g.FVoltaro, 2);
  EXPECT_EQ(bomb->FShieldProof, 1);
  delete bomb;
}

TEST(EnemyAttack, TheShieldDestroysOnlyWhatIsNotShieldProof) {
  Play p;
  TGame& g = p.g();
  TVoltaro& h = p.hero();
  auto* bullet = new TGeneralEA(&g, 44, 170, 0, 0.0, g.FVoltaro, 1);
  auto* bomb = new TGeneralBomb(&g, 20, 140, 0, g.FVoltaro, 0);
  g.AddEnemyAttack(bullet);
  g.AddEnemyAttack(bomb);
  const TRef<TRealObj> bulletLive(bullet), bombLive(bomb);
  h.FGuardBox = {0, 0, 31, 31};
  p.Pass();
  EXPECT_FALSE(bulletLive.Get());
  EXPECT_TRUE(bombLive.Get());
  const auto& keys = g.FSE->FChannelKeys;
  EXPECT_NE(std::find(keys.begin(), keys.end(), "atreflect"), keys.end());
}

TEST(EnemyAttack, BombLastsSixteenTicks) {
  Play p;
  TGame& g = p.g();
  auto* bomb = new TGeneralBomb(&g, 150, 0, 0, g.FVoltaro, 2);
  g.AddEnemyAttack(bomb);
  const TRef<TRealObj> live(bomb);
  p.Pass(16);
  EXPECT_TRUE(live.Get());
  p.Pass();
  EXPECT_FALSE(live.Get());
}

TEST(EnemyAttack, ShotsAgainstEnemyAttacks) {
  struct Case {
    const char* what;
    uint8_t kind, passGuard;
    bool guard;
    int entry;
    int reflected, hits;
    bool used, attackLeft;
    int percent = 100;  // [Damage] VoltaroATK
  };
  const Case cases[] = {
      {"the bird never meets enemy attacks", wkBird, 0, true, 20, 0, 0, false, true},
      {"a guard box reflects, even a shot that passes enemies' guards", wkBuster, 1, true, 20, 1, 0, false, true},
      {"damage 0 reflects", wkBuster, 0, false, 0, 1, 0, false, true},
      {"a hit that does not destroy uses the shot up", wkBuster, 0, false, 3, 0, 1, true, true},
      {"a destroying hit of a shot that pierces on a kill", wkBuster, 0, false, 20, 0, 1, false, false},
      {"a huge damage percent destroys", wkBuster, 0, false, 15, 0, 1, false, false, 999999999},
  };
  for (const Case& c : cases) {
    Play p;
    TGame& g = p.g();
    ActorLog log;
    auto* attack = new TTransparentRect(&g, 200, 100, g.FVoltaro);
    attack->FHP = 10;
    attack->FDamageBox = {0, 0, 15, 15};
    if (c.guard) attack->FGuardBox = {0, 0, 15, 15};
    attack->FDamageTable[c.kind] = c.entry;
    g.FHeroDamage = c.percent;
    g.AddEnemyAttack(attack);
    const TRef<TRealObj> attackLive(attack);
    auto* shot = new TFixtureShot(&g, 204, 104, c.kind, &log);
    shot->FPassGuard = c.passGuard;
    g.AddHeroAttack(shot);
    const TRef<TVAObj> shotLive(shot);
    EXPECT_EQ(attack->HitByShot(shot), c.used) << c.what;
    EXPECT_EQ(log.reflected, c.reflected) << c.what;
    EXPECT_EQ(log.hits, c.hits) << c.what;
    EXPECT_EQ(shotLive.Get() == nullptr, c.used) << c.what;
    EXPECT_EQ(attackLive.Get() != nullptr, c.attackLeft) << c.what;
    if (c.used) {
      EXPECT_EQ(attack->FFlashTimer, 7);
    }
  }
}

}  // namespace
}  // namespace vqx
