// The object model: owning lists, walks that survive removals and clears, references that
// cannot dangle, the animation step, and the movement and aiming routines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/bitmap.h"
#include "engine/game.h"
#include "engine/object.h"
#include "platform/headless.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

// An object that logs its actions and its freeing, and runs a scripted action.
class TProbe : public TRealObj {
 public:
  TProbe(std::string name, std::vector<std::string>& log, std::function<void(TProbe&)> act = {})
      : Name(std::move(name)), Events(log), Act(std::move(act)) {}
  ~TProbe() override { Events.push_back("free " + Name); }
  void Action() override {
    Events.push_back("act " + Name);
    if (Act) Act(*this);
  }
  std::string Name;
  std::vector<std::string>& Events;
  std::function<void(TProbe&)> Act;
};

// Stands for the hero's weapons that stay through a section change.
class TStaysProbe : public TProbe {
 public:
  using TProbe::TProbe;
  bool OutlivesSectionChange() const override { return true; }
};
class TStaysChild : public TStaysProbe {
 public:
  using TStaysProbe::TStaysProbe;
};

class ListTest : public ::testing::Test {
 protected:
  TProbe* Add(const std::string& name, std::function<void(TProbe&)> act = {}) {
    return list.Make<TProbe>(name, log, std::move(act));
  }
  std::string Names() {
    std::string s;
    for (TRealObj* o : list) s += static_cast<TProbe*>(o)->Name;
    return s;
  }
  void Walk() {
    for (TRealObj* o : list) o->Action();
  }
  std::vector<std::string> log;
  TTwinList list;
};

using Log = std::vector<std::string>;

TEST_F(ListTest, RemoveHeadTailMiddleAndOnly) {
  struct Case { const char* before; char remove; const char* after; };
  const Case cases[] = {{"abc", 'a', "bc"}, {"abc", 'c', "ab"}, {"abc", 'b', "ac"}, {"a", 'a', ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " - " + c.remove);
    Log lg;
    TTwinList l;
    TRealObj* victim = nullptr;
    for (const char* p = c.before; *p; ++p) {
      TRealObj* o = l.Make<TProbe>(std::string(1, *p), lg);
      if (*p == c.remove) victim = o;
    }
    l.Remove(victim);
    EXPECT_EQ(lg, Log{std::string("free ") + c.remove});
    std::string names, backwards;
    for (TRealObj* o : l) names += static_cast<TProbe*>(o)->Name;
    EXPECT_EQ(names, c.after);
    EXPECT_EQ(l.Count(), static_cast<int>(names.size()));
    if (names.empty()) {
      EXPECT_EQ(l.First(), nullptr);
      EXPECT_EQ(l.Last(), nullptr);
    } else {
      EXPECT_EQ(static_cast<TProbe*>(l.First())->Name, names.substr(0, 1));
      EXPECT_EQ(static_cast<TProbe*>(l.Last())->Name, names.substr(names.size() - 1));
    }
    l.Add(new TProbe("z", lg));  // the links still hold after the removal
    EXPECT_EQ(static_cast<TProbe*>(l.Last())->Name, "z");
  }
}

TEST_F(ListTest, RemovingNullOrAnotherListsObjectChangesNothing) {
  Add("a");
  TTwinList other;
  TRealObj* foreign = other.Make<TProbe>("x", log);
  list.Remove(nullptr);
  list.Remove(foreign);
  EXPECT_EQ(Names(), "a");
  EXPECT_TRUE(other.Contains(foreign));
  EXPECT_TRUE(log.empty());
}

TEST_F(ListTest, ClearZeroKeepsOnlyWhatOutlivesASectionChange) {
  struct Case { const char* kinds; const char* kept; };  // e effect, k stays, c derived from k
  const Case cases[] = {{"eke", "k"}, {"kek", "kk"}, {"ece", "c"}, {"ee", ""}, {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kinds);
    Log lg;
    TTwinList l;
    for (const char* p = c.kinds; *p; ++p) {
      const std::string n(1, *p);
      if (*p == 'e') l.Make<TProbe>(n, lg);
      if (*p == 'k') l.Make<TStaysProbe>(n, lg);
      if (*p == 'c') l.Make<TStaysChild>(n, lg);
    }
    l.Clear(kKeepTravellers);
    std::string names;
    for (TRealObj* o : l) names += static_cast<TProbe*>(o)->Name;
    EXPECT_EQ(names, c.kept);
    EXPECT_EQ(l.Count(), static_cast<int>(names.size()));
    l.Clear(kClearAll);
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(l.First(), nullptr);
    EXPECT_EQ(lg.size(), std::string(c.kinds).size());  // every object freed exactly once
  }
}

TEST_F(ListTest, WalkSurvivesRemovingTheNextObject) {
  TProbe* b = nullptr;
  Add("a", [&](TProbe&) { list.Remove(b); });
  b = Add("b");
  Add("c");
  Walk();
  EXPECT_EQ(log, (Log{"act a", "free b", "act c"}));  // freed at once, never visited
  EXPECT_EQ(list.Count(), 2);
}

TEST_F(ListTest, AnObjectRemovingItselfIsFreedWhenTheWalkStepsOn) {
  Add("a", [&](TProbe& self) {
    list.Remove(&self);
    EXPECT_TRUE(self.IsRemoved());
    EXPECT_FALSE(list.Contains(&self));
    EXPECT_EQ(list.Count(), 1);          // no count sees it any more
    self.Events.push_back("after " + self.Name);  // its memory is still its own
  });
  Add("b");
  Walk();
  EXPECT_EQ(log, (Log{"act a", "after a", "free a", "act b"}));
  EXPECT_EQ(Names(), "b");
}

TEST_F(ListTest, ClearDuringAWalkEndsTheWalk) {
  Add("a");
  Add("b", [&](TProbe& self) {
    list.Clear(kClearAll);
    self.Events.push_back("after clear");
  });
  Add("c");
  Walk();
  EXPECT_EQ(log, (Log{"act a", "act b", "free a", "free c", "after clear", "free b"}));
  EXPECT_TRUE(list.IsEmpty());
}

TEST_F(ListTest, ClearZeroDuringAWalkGoesOnWithTheSurvivors) {
  Add("a", [&](TProbe&) { list.Clear(kKeepTravellers); });
  Add("b");
  list.Make<TStaysProbe>("k", log);
  Add("c");
  Walk();
  EXPECT_EQ(log, (Log{"act a", "free b", "free c", "free a", "act k"}));
  EXPECT_EQ(Names(), "k");
}

TEST_F(ListTest, AppendedObjectsAreVisitedUnlessAppendedByTheLastOne) {
  // The next object is taken before the current one acts: an object appended while the
  // last object acts comes after the walk's end.
  Add("a", [&](TProbe&) { Add("x"); });
  Add("b");
  Walk();
  EXPECT_EQ(log, (Log{"act a", "act b", "act x"}));

  list.Clear(kClearAll);
  log.clear();
  Add("a");
  Add("b", [&](TProbe&) { Add("y"); });
  Walk();
  EXPECT_EQ(log, (Log{"act a", "act b"}));
  EXPECT_EQ(Names(), "aby");
}

TEST_F(ListTest, NestedWalkRemovingEverything) {
  // a walks its own list and removes every object, itself included.
  Add("a", [&](TProbe&) {
    for (TRealObj* o : list) list.Remove(o);
  });
  Add("b");
  Add("c");
  Walk();
  EXPECT_EQ(log, (Log{"act a", "free b", "free c", "free a"}));
  EXPECT_TRUE(list.IsEmpty());
}

TEST_F(ListTest, DestructorRemovingItsPartnerDuringClearAndDuringAWalk) {
  // A parent frees its part when it goes; the part may be the object visited next.
  TProbe* part = nullptr;
  class TParent : public TProbe {
   public:
    TParent(TTwinList& l, TProbe*& p, Log& lg) : TProbe("p", lg), L(l), Part(p) {}
    ~TParent() override { L.Remove(Part); }
    TTwinList& L;
    TProbe*& Part;
  };
  list.Make<TParent>(list, part, log);
  part = Add("q");
  Add("r");
  list.Clear(kClearAll);
  EXPECT_EQ(log, (Log{"free q", "free p", "free r"}));  // the part goes inside its parent's freeing

  log.clear();
  TRealObj* parent = nullptr;
  Add("a", [&](TProbe&) { list.Remove(parent); });
  parent = list.Make<TParent>(list, part, log);
  part = Add("q");
  Add("r");
  Walk();
  EXPECT_EQ(log, (Log{"act a", "free q", "free p", "act r"}));
}

TEST(TwinList, ListFreedDuringItsWalk) {
  Log log;
  auto list = std::make_unique<TTwinList>();
  list->Make<TProbe>("a", log, [&](TProbe& self) {
    list.reset();
    self.Events.push_back("after");
  });
  list->Make<TProbe>("b", log);
  TTwinList* walked = list.get();
  for (TRealObj* o : *walked) o->Action();
  EXPECT_EQ(log, (Log{"act a", "free b", "after", "free a"}));
}

TEST(TwinList, FilteredAndCastWalks) {
  Log log;
  TTwinList list;
  list.Make<TProbe>("a", log);
  list.Make<TStaysProbe>("k", log);
  list.Make<TStaysChild>("c", log);
  std::string all, stays;
  for (TProbe* p : list.As<TProbe>()) all += p->Name;
  for (TStaysProbe* p : list.OfType<TStaysProbe>()) stays += p->Name;
  EXPECT_EQ(all, "akc");
  EXPECT_EQ(stays, "kc");
  int n = 0;
  list.ForEach([&](TRealObj*) { ++n; });
  EXPECT_EQ(n, 3);
}

TEST(TwinList, ObjectFreedDirectlyLeavesItsList) {
  Log log;
  TTwinList list;
  TRealObj* a = list.Make<TProbe>("a", log);
  list.Make<TProbe>("b", log);
  delete a;
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(static_cast<TProbe*>(list.First())->Name, "b");
}

TEST(ObjectRef, ReadsNullOnceItsObjectIsGone) {
  Log log;
  TTwinList list;
  TProbe* a = list.Make<TProbe>("a", log);
  TProbe* b = list.Make<TProbe>("b", log);
  TProbe* c = list.Make<TProbe>("c", log);
  TRef<TProbe> ra = a, rb = b;
  TRef<TRealObj> rc = TRef<TProbe>(c);  // converts to a base reference
  TRef<TProbe> seenRemoved;
  a->Act = [&](TProbe& self) {
    list.Remove(&self);
    seenRemoved = &self;  // a reference made after the removal is null too
  };
  EXPECT_EQ(ra.Get(), a);
  EXPECT_TRUE(rb == b);
  for (TRealObj* o : list) {
    o->Action();
    if (o == a) {
      EXPECT_EQ(ra.Get(), nullptr);  // at once, while the walk still stands on it
      EXPECT_EQ(seenRemoved.Get(), nullptr);
    }
  }
  EXPECT_EQ(rb->Name, "b");
  list.Remove(b);
  EXPECT_FALSE(rb);
  EXPECT_TRUE(rc);
  list.Clear(kClearAll);
  EXPECT_EQ(rc.Get(), nullptr);

  // An object outside every list (the hero) reads null once freed.
  auto hero = std::make_unique<TProbe>("h", log);
  TRef<TProbe> rh = hero.get();
  EXPECT_EQ(rh.Get(), hero.get());
  hero.reset();
  EXPECT_EQ(rh.Get(), nullptr);
  rh = nullptr;
  EXPECT_EQ(rh.Get(), nullptr);
}

TEST(ObjectRef, UsingAGoneReferenceIsAFatalErrorNotACrash) {
  EXPECT_EXIT(
      {
        plat::HeadlessPlatform host("/tmp/");
        Log log;
        TRef<TProbe> r;
        {
          TProbe p("p", log);
          r = &p;
        }
        r->Action();
      },
      ::testing::ExitedWithCode(3), "FATAL\ta reference to an object that is gone was used");
}

// ---------------------------------------------------------------------------------------
// Animation

class TAnimProbe : public TRealObj {
 public:
  TAnimProbe() {
    FBitmap = &Sheet;
    FWidth = FHeight = 16;
    Sheet.Width = 64;
    Sheet.Height = 64;
    Sheet.Pixels.assign(64 * 64, 255);
  }
  void Action() override {}
  void OnAnimFrame(int o, int n) override { Calls += "f" + std::to_string(o) + ">" + std::to_string(n) + " "; }
  void OnAnimLoop(int o, int n) override { Calls += "l" + std::to_string(o) + ">" + std::to_string(n) + " "; }
  // The cell shown on each of n draws.
  std::string Shown(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
      s += std::to_string(FAnimFrames[static_cast<size_t>(FAnimIndex)]);
      Draw(kVisible);
    }
    return s;
  }
  CBitmap8 Sheet;
  std::string Calls;
};

TEST(Animation, StepsHoldsAndJumps) {
  struct Case { const char* frames; const char* durations; int draws; const char* shown; int loops; };
  const Case cases[] = {
      {"0,1,-1", "5,5,0", 12, "000001111100", 1},  // two cells every 5 ticks
      {"0,1,2", "2,2,0", 9, "001122222", 0},       // a last duration 0 stops there
      {"3,4,-2", "1,1,0", 5, "34444", 4},          // jumps back to entry 1 every tick
      {"7", "0", 3, "777", 0},                     // duration 0 holds the first entry
      {"0,-200", "1,0", 4, "0000", 0},             // a jump outside the animation holds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.frames) + " / " + c.durations);
    TAnimProbe o;
    o.SetAnim(c.frames, c.durations);
    EXPECT_EQ(o.Shown(c.draws), c.shown);
    EXPECT_EQ(o.FAnimLoops, c.loops);
  }
}

TEST(Animation, CallbacksNameTheEntriesBeforeAndAfter) {
  TAnimProbe o;
  o.SetAnim("0,1,-1", "1,1,0");
  o.Shown(3);
  EXPECT_EQ(o.Calls, "f0>1 l1>0 f0>1 ");
}

TEST(Animation, WithoutABitmapNothingSteps) {
  TAnimProbe o;
  o.SetAnim("0,1", "1,0");
  o.FBitmap = nullptr;
  o.Draw(kVisible);
  EXPECT_EQ(o.FAnimIndex, 0);
  EXPECT_EQ(o.FAnimTick, 0);
}

TEST(Animation, AnIndexReachingTheEndOfTheArraysHolds) {
  // 128 entries of one tick each and no jump: the last entry holds instead of running past.
  std::string frames, durations;
  for (int i = 0; i < kAnimEntries; ++i) {
    frames += (i ? "," : "") + std::to_string(i);
    durations += i ? ",1" : "1";
  }
  TAnimProbe o;
  EXPECT_EQ(o.SetAnim(frames, durations), kAnimEntries);
  o.Shown(300);
  EXPECT_EQ(o.FAnimIndex, kAnimEntries - 1);
  // An index set out of range by an object draws nothing and does not step.
  o.FAnimIndex = 500;
  o.Draw(kVisible);
  EXPECT_EQ(o.FAnimIndex, 500);
}

TEST(Animation, SetAnimFillsFromStartAndAnswersTheNextFreeEntry) {
  TAnimProbe o;
  EXPECT_EQ(o.SetAnim("4,5", "3,3,9", 10), 13);  // counted by durations
  EXPECT_EQ(o.FAnimFrames[10], 4);
  EXPECT_EQ(o.FAnimFrames[11], 5);
  EXPECT_EQ(o.FAnimFrames[12], 0);
  EXPECT_EQ(o.FAnimDurations[12], 9);
  EXPECT_EQ(o.SetAnim("", "", 20), 20);
}

void RunWithPlatform(const std::function<void()>& f) {
  plat::HeadlessPlatform host("/tmp/");
  f();
}

TEST(Animation, TooLongIsAFatalContentError) {
  std::string frames129, durations129;
  for (int i = 0; i <= kAnimEntries; ++i) {
    frames129 += i ? ",0" : "0";
    durations129 += i ? ",1" : "1";
  }
  TAnimProbe o;
  EXPECT_EXIT(RunWithPlatform([&] { o.SetAnim(frames129, durations129, 0, "walker"); }),
              ::testing::ExitedWithCode(3), "FATAL\tanimation too long \\(walker\\)");
  EXPECT_EXIT(RunWithPlatform([&] { o.SetAnim("0,1", "5,5", 127, "robo"); }), ::testing::ExitedWithCode(3),
              "animation too long \\(robo\\)");
  EXPECT_EXIT(RunWithPlatform([&] { o.SetAnim("0,1", "5,5,5", 126); }), ::testing::ExitedWithCode(3),
              "animation too long \\(0,1\\)");
  EXPECT_EXIT(RunWithPlatform([&] { o.SetAnim("0,x", "5,5"); }), ::testing::ExitedWithCode(3),
              "'x' is not a valid integer value");
}

TEST(Animation, CellsAreNumberedRowByRowAndNothingIsDrawnWithoutARow) {
  TAnimProbe o;  // 64 x 64 sheet of 16 x 16 cells: four to a row
  o.FHeight = 32;
  struct Case { int width, cell; bool ok; int sx, sy; };
  const Case cases[] = {
      {16, 0, true, 0, 0}, {16, 5, true, 16, 32}, {16, 7, true, 48, 32}, {24, 3, true, 24, 32},
      {80, 0, false, 0, 0},  // a cell wider than the sheet: no cells per row
      {0, 0, false, 0, 0},   {16, -1, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.cell));
    o.FWidth = c.width;
    int sx = -7, sy = -7;
    ASSERT_EQ(o.CellSource(c.cell, sx, sy), c.ok);
    if (c.ok) {
      EXPECT_EQ(sx, c.sx);
      EXPECT_EQ(sy, c.sy);
    }
  }
  // Drawing such an object is harmless and the animation still runs.
  o.FWidth = 80;
  o.SetAnim("0,1", "1,0");
  o.Draw(kVisible);
  EXPECT_EQ(o.FAnimIndex, 1);
}

TEST(Animation, StopsWhileTheGameHoldsAnimations) {
  test::GameRig rig;
  TAnimProbe o;
  o.FGame = &rig.game();
  o.SetAnim("0,1", "1,0");
  rig.game().FAnimate = 0;
  o.Draw(kVisible);
  EXPECT_EQ(o.FAnimIndex, 0);
  rig.game().FAnimate = 1;
  o.Draw(kVisible);
  EXPECT_EQ(o.FAnimIndex, 1);
}

// ---------------------------------------------------------------------------------------
// Movement and aiming

class TMover : public TRealObj {
 public:
  using TRealObj::TRealObj;
  void Action() override {}
  void AddX(double dx) override {
    ++AddCalls;
    TRealObj::AddX(dx);
  }
  void AddY(double dy) override {
    ++AddCalls;
    TRealObj::AddY(dy);
  }
  int AddCalls = 0;
};

TEST(Movement, MoveTowardStepsThenSnaps) {
  struct Case { double x, y, tx, ty, speed; bool arrives; double nx, ny; };
  const Case cases[] = {
      {0, 0, 3, 4, 5, false, 3, 4},      // exactly Speed away: a full step, not yet arrived
      {0, 0, 3, 4, 6, true, 3, 4},       // nearer than Speed: snaps
      {10, 10, 10, 0, 2, false, 10, 8},  // straight up
      {10, 0, 10, 10, 2, false, 10, 2},  // straight down
      {5, 5, 5, 5, 0, false, 5, 5},      // speed 0 never arrives
      {0, 0, -8, 0, 2, false, -2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tx) + "," + std::to_string(c.ty) + " at " + std::to_string(c.speed));
    TMover m(nullptr, c.x, c.y);
    EXPECT_EQ(m.MoveToward(c.tx, c.ty, c.speed), c.arrives);
    EXPECT_NEAR(m.FExactX, c.nx, 1e-9);
    EXPECT_NEAR(m.FExactY, c.ny, 1e-9);
    EXPECT_EQ(m.AddCalls, c.arrives ? 0 : 2);  // steps go through the overridable AddX/AddY
  }
  TMover m(nullptr, 0, 0);
  EXPECT_FALSE(m.MoveToward(3, 4, 5));
  EXPECT_TRUE(m.MoveToward(3, 4, 5));
  EXPECT_EQ(m.FX, 3);
  EXPECT_EQ(m.FY, 4);
}

TEST(Movement, MoveByAngleUsesTheTablesAndTruncatesTowardZero) {
  struct Case { int angle; double speed; double ex, ey; int x, y; };
  const Case cases[] = {
      {0, 2, 2, 0, 2, 0},          {90, 2, 0, -2, 0, -2},  {45, 2, 1.4142, -1.4142, 1, -1},
      {180, 1.5, -1.5, 0, -1, 0},  {225, 1, -0.7071, 0.7071, 0, 0},
      {33, 1, 0.866, -0.5, 0, 0},  // between tens: the multiple below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    TMover m(nullptr, 0, 0);
    m.MoveByAngle(c.angle, c.speed);
    EXPECT_NEAR(m.FExactX, c.ex, 1e-12);
    EXPECT_NEAR(m.FExactY, c.ey, 1e-12);
    EXPECT_EQ(m.FX, c.x);
    EXPECT_EQ(m.FY, c.y);
    EXPECT_EQ(m.AddCalls, 0);  // the fields are written directly
  }
}

TEST(Movement, AngleToRoundsToTensFromTheCentres) {
  struct Case { int px, py; int angle; };  // target point relative to the centre, y down
  const Case cases[] = {
      {100, -97, 40},  {100, -101, 50}, {100, 10, 350}, {100, 6, 0},  {100, 7, 0},
      {-100, -1, 180}, {-5, 100, 270},  {0, -3, 90},    {0, 3, 270},  {0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
    TMover self(nullptr, 40, 60), target(nullptr, 0, 0);
    self.FWidth = 15;  // centre (47, 70)
    self.FHeight = 20;
    target.FWidth = 10;
    target.FHeight = 4;
    target.SetX(47 + c.px - 5 - 3);  // the offset (3, -2) is added to the target's centre
    target.SetY(70 + c.py - 2 + 2);
    EXPECT_EQ(self.AngleTo(target, 3, -2), c.angle);
  }
}

TEST(Movement, DistanceToComparesCentresAcrossAndPlainYDown) {
  TMover a(nullptr, 0, 0), b(nullptr, 20, 12);
  a.FWidth = 16;
  a.FHeight = 100;
  b.FWidth = 8;
  b.FHeight = 2;
  EXPECT_DOUBLE_EQ(a.DistanceTo(b, 0, 0), 20.0);   // (8 - 24, 0 - 12)
  EXPECT_DOUBLE_EQ(a.DistanceTo(b, -16, -12), 0.0);
}

TEST(Movement, TouchBoxCentreAndSolidBox) {
  TMover m(nullptr, 100, 50);
  m.FTouchBox = {2, 4, 11, 31};  // 16 x 16 square: left 2 + (9 - 16) div 2 = -1, top 4 + 11 div 2
  int x = 0, y = 0;
  m.TouchBoxCentre(x, y);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, 9);
  m.FSolidBox = {0, 0, 15, 7};
  EXPECT_TRUE(m.PointInSolidBox(100, 50));
  EXPECT_TRUE(m.PointInSolidBox(115, 57));
  EXPECT_FALSE(m.PointInSolidBox(116, 57));
  EXPECT_FALSE(m.PointInSolidBox(100, 49));
}

// ---------------------------------------------------------------------------------------
// The game's four lists

TEST(GameLists, AddAppendsToItsListAndWithoutListsFreesTheObject) {
  Log log;  // outlives the game, whose lists free the objects last
  test::GameRig rig;
  TGame& g = rig.game();
  g.FHeroAttacks = std::make_unique<TTwinList>();
  g.FEnemies = std::make_unique<TTwinList>();
  g.FEnemyAttacks = std::make_unique<TTwinList>();
  g.FEffects = std::make_unique<TTwinList>();
  g.AddHeroAttack(new TProbe("h", log));
  g.AddEnemy(new TProbe("e", log));
  g.AddEnemy(new TProbe("f", log));
  g.AddEnemyAttack(new TProbe("a", log));
  g.AddEffect(new TProbe("x", log));
  EXPECT_EQ(g.FHeroAttacks->Count(), 1);
  EXPECT_EQ(g.FEnemies->Count(), 2);
  EXPECT_EQ(static_cast<TProbe*>(g.FEnemies->Last())->Name, "f");
  EXPECT_EQ(g.FEnemyAttacks->Count(), 1);
  EXPECT_EQ(static_cast<TProbe*>(g.FEffects->First())->Name, "x");
  EXPECT_TRUE(log.empty());
  g.FEffects.reset();
  g.AddEffect(new TProbe("y", log));
  EXPECT_EQ(log, (Log{"free x", "free y"}));
}

}  // namespace
}  // namespace vqx
