// The laboratory and the saucer flight through the real tick: the hero's arrival, the two
// pages, the walk and the teleport, the dark pause and its two ends (the continue screen, or
// with Up held the saucer flight to the fortress map and the first fortress stage); the
// flight's approach, arcs and end, its pictures, and that it reads no key.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "screens/fortress_map.h"
#include "screens/game_over.h"
#include "screens/laboratory.h"
#include "screens/saucer_flight.h"
#include "stage/hero.h"
#include "stage/stage_table.h"
#include "tests/screen_rig.h"

namespace vqx {
namespace {

using namespace test;

// The lab after the weapon get of the eighth boss: every boss defeated, the stage key that
// of the last stage, the picture faded out.
class LabRig : public ScreenRig {
 public:
  LabRig()
      : ScreenRig(7, [](TGame& g) {
          for (int b : {0, 1, 2, 3, 5, 6, 7, 8}) g.FBossSet.set(static_cast<size_t>(b));
          g.FStageKey = "duskel";
          g.FNewWeapon = 1;  // still set from the last boss
          g.FFromGameOver = 1;
          g.FFadeLevel = 0;
          g.FFadeState = 2;
        }) {}
  const TLaboratoryScene& s() {
    const TLaboratoryScene* p = LaboratoryScene();
    if (!p) throw std::runtime_error("the laboratory is not running");
    return *p;
  }
  TVoltaro& hero() { return *s().Stage.Hero; }
  // Through both pages without a key.
  void ToDeparture() {
    ASSERT_TRUE(RunUntil([&] { return s().Phase == 1; }, 2000));
  }
  // To the start of the dark pause's last tick (counter 90 reached).
  void ToChoice() {
    ToDeparture();
    ASSERT_TRUE(RunUntil([&] { return s().Counter == kLabChoiceTick; }, 2000));
    ASSERT_EQ(game().FNextScene, kNoScene);
  }
};

int PageLength(int page) {
  int n = 0;
  for (std::u16string_view l : kLabPages[static_cast<size_t>(page)]) n += static_cast<int>(l.size());
  return n;
}

TEST(Laboratory, TheHeroBeamsInAtTick30AndLandsByHisOwnTeleport) {
  LabRig r;
  TGame& g = r.game();
  EXPECT_EQ(g.FStageKey, "labo");
  EXPECT_EQ(g.FVoltaro.Get(), nullptr);
  EXPECT_EQ(r.hero().FState, hsTeleportIn);
  EXPECT_EQ(r.hero().FX, 32);
  EXPECT_EQ(r.hero().FY, -31);
  EXPECT_EQ(r.hero().FLandY, 160);
  EXPECT_EQ(r.hero().FControl, 0);
  EXPECT_EQ(r.hero().FDir, 1);
  EXPECT_EQ(g.FFadeLevel, 1);
  ASSERT_NE(g.FEffects, nullptr);
  r.Pass(28);  // tick 29
  EXPECT_EQ(g.FVoltaro.Get(), nullptr);
  EXPECT_EQ(r.hero().FY, -31);
  EXPECT_EQ(g.FFadeLevel, 16);
  r.Events();
  r.Pass();  // tick 30: registered and the tune, but he first acts on the next tick
  EXPECT_EQ(g.FVoltaro.Get(), &r.hero());
  EXPECT_EQ(r.hero().FY, -31);
  auto events = r.Events();
  EXPECT_EQ(CountEvents(events, "bgm start\tlabo"), 1);
  EXPECT_EQ(CountEvents(events, "bgm loop\t0"), 1);
  r.Pass();
  EXPECT_EQ(r.hero().FY, -23);
  ASSERT_TRUE(r.RunUntil([&] { return r.hero().FState == hsStand; }, 100));
  EXPECT_EQ(r.hero().FY, 161);  // standing on the floor at 192
  EXPECT_EQ(r.hero().FX, 32);
  EXPECT_EQ(r.hero().FControl, 0);
  EXPECT_EQ(CountEvents(r.Events(), "se play\t1\tteleportin\tonce"), 1);
  // The scientist turns at 80 and starts talking at 110.
  r.Pass(79 - r.passes);
  EXPECT_EQ(r.s().Mode, 1);
  r.Pass();
  EXPECT_EQ(r.s().Mode, 0);
  r.Pass(109 - r.passes);
  EXPECT_EQ(r.s().Page, -1);
  r.Pass();
  EXPECT_EQ(r.s().Page, 0);
  EXPECT_EQ(r.s().Mode, 2);
  // Talking: the mouth cells take turns every 10 ticks.
  std::vector<int> modes;
  for (int i = 0; i < 30; ++i) {
    r.Pass();
    modes.push_back(r.s().Mode);
  }
  std::vector<int> changes;
  for (size_t i = 1; i < modes.size(); ++i)
    if (modes[i] != modes[i - 1]) changes.push_back(static_cast<int>(i));
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[1] - changes[0], 10);
  EXPECT_EQ(changes[2] - changes[1], 10);
  for (int m : modes) EXPECT_TRUE(m == 2 || m == 3);
}

TEST(Laboratory, PagesTypeOneCharacterPerFiveTicksAndTurnByAttackOrAfter180) {
  {  // no key: each page types out, waits 180 ticks and turns
    LabRig r;
    r.Pass(110 - r.passes);
    ASSERT_EQ(r.s().Page, 0);
    const int typed = 5 * PageLength(0);
    const int start = r.passes;
    ASSERT_TRUE(r.RunUntil([&] { return r.s().Page == 1; }, 2000));
    // The page was first drawn on the tick it started, with the count at 0; it is complete
    // when the count reaches its total, and the 180th tick of the wait (that one counted)
    // turns it.
    EXPECT_EQ(r.passes - start, typed + 179);
    // The second page is first drawn on the tick after the turn.
    const int start2 = r.passes;
    ASSERT_TRUE(r.RunUntil([&] { return r.s().Phase == 1; }, 2000));
    EXPECT_EQ(r.passes - start2, 5 * PageLength(1) + 180);
    EXPECT_EQ(r.s().Page, -1);
    EXPECT_EQ(r.s().Counter, 0);
  }
  {  // Attack held types ten times faster; a press on the complete page turns it
    LabRig r;
    r.Pass(110 - r.passes);
    r.Key(kVkAttack, true);
    r.Pass(5);
    EXPECT_EQ(r.s().Elapsed, 1 + 5 * 10);  // the tick it went down counts as held
    ASSERT_TRUE(r.RunUntil([&] { return r.s().Wait > 0; }, 200));
    EXPECT_EQ(r.s().Elapsed, 5 * PageLength(0));
    r.Pass(50);  // held: no press, the page waits
    EXPECT_EQ(r.s().Page, 0);
    r.Key(kVkAttack, false);
    r.Pass();
    r.Key(kVkAttack, true);
    r.Pass();
    EXPECT_EQ(r.s().Page, 1);
    EXPECT_EQ(r.s().Elapsed, 0);
    EXPECT_EQ(r.s().Wait, 0);
  }
}

TEST(Laboratory, TheHeroWalksOutBeamsUpAndTheRoomGoesDarkBeforeHisOwnTeleportEnds) {
  LabRig r;
  TGame& g = r.game();
  r.ToDeparture();
  r.Pass(29);
  EXPECT_EQ(r.hero().FState, hsStand);
  r.Pass();  // counter 29
  EXPECT_EQ(r.hero().FState, hsWalk);
  EXPECT_EQ(r.hero().FDir, 0);
  r.Events();
  ASSERT_TRUE(r.RunUntil([&] { return r.hero().FState == hsTeleportOut; }, 400));
  EXPECT_GT(r.hero().FX, kLabExitX);
  EXPECT_LE(r.hero().FX, kLabExitX + 2);
  EXPECT_EQ(r.hero().FAutoWalk, 0);
  EXPECT_EQ(CountEvents(r.Events(), "teleportout\tonce"), 1);
  EXPECT_EQ(g.FCamera->X, 0);
  // Up and away; the fade starts once he is 224 px above the view, and at black he is
  // dropped, before his own teleport would fade out and ask for the weapon get again.
  ASSERT_TRUE(r.RunUntil([&] { return g.FFadeLevel < 16; }, 200));
  EXPECT_LT(r.hero().FY + 32, -224);
  EXPECT_EQ(CountEvents(r.Events(), "bgm stop\tlabo"), 1);
  ASSERT_TRUE(r.RunUntil([&] { return g.FFadeLevel == 0; }, 20));
  EXPECT_EQ(g.FVoltaro.Get(), nullptr);
  EXPECT_EQ(r.s().RoomShown, 0);
  EXPECT_GT(r.hero().FY, g.FCamera->Y - 448);
  EXPECT_EQ(g.FFadeState, 2);
  // The dark pause: nothing is asked for until 90, then the continue screen.
  for (int i = 0; i < 100 && r.s().Counter < kLabChoiceTick; ++i) {
    EXPECT_EQ(g.FNextScene, kNoScene);
    r.Pass();
  }
  r.Pass();
  EXPECT_EQ(g.FNextScene, 4);
  EXPECT_EQ(g.FStageKey, "duskel");
  EXPECT_EQ(g.FFromGameOver, 0);
  r.Pass();
  EXPECT_EQ(g.FScene, 4);
  EXPECT_EQ(g.FVoltaro.Get(), nullptr);
  EXPECT_EQ(g.FEffects, nullptr);
}

TEST(Laboratory, UpHeldAtTheEndOfThePauseFadesInTheFlight) {
  {  // Up down on the last tick only, and held: the fade-in, then the flight
    LabRig r;
    r.ToChoice();
    r.Key(kVkUp, true);
    r.Pass(15);
    EXPECT_EQ(r.game().FFadeLevel, 15);
    EXPECT_EQ(r.s().Phase, 1);
    r.Pass();
    EXPECT_EQ(r.s().Phase, 2);
    EXPECT_EQ(r.s().Flight.X, 256.0);
    EXPECT_EQ(r.s().Flight.Frame, 5);
    EXPECT_EQ(r.game().FNextScene, kNoScene);
  }
  {  // let go before the fade is complete: the continue screen at once
    LabRig r;
    r.ToChoice();
    r.Key(kVkUp, true);
    r.Pass(8);
    r.Key(kVkUp, false);
    r.Pass();
    EXPECT_EQ(r.game().FNextScene, 4);
    EXPECT_EQ(r.game().FStageKey, "duskel");
  }
}

TEST(Laboratory, TheWholeWayToTheFirstFortressStage) {
  LabRig r;
  r.ToChoice();
  r.Key(kVkUp, true);
  ASSERT_TRUE(r.RunUntil([&] { return r.game().FScene == 6; }, 1200));
  r.Key(kVkUp, false);
  EXPECT_EQ(r.game().FFortressStage, 1);
  ASSERT_NE(FortressMapScene(), nullptr);
  EXPECT_EQ(FortressMapScene()->Target, 2);
  EXPECT_EQ(r.game().FVoltaro.Get(), nullptr);
  ASSERT_TRUE(r.RunUntil([&] { return r.game().FScene == 2; }, 1500));
  EXPECT_EQ(r.game().FStageKey, "morbek1");
}

TEST(LaboratoryPicture, RoomScientistAndTheTypedPage) {
  LabRig r;
  r.Pass(110 + 37 - r.passes);
  ASSERT_EQ(r.s().Page, 0);
  const CBitmap8& font = r.Bitmap("text");
  for (int i = 0; i < 3; ++i) {
    r.Pass(7);
    const TLaboratoryScene& s = r.s();
    // Drawn with the count before this tick's step.
    const int elapsed = s.Elapsed - 1;
    Picture p;
    p.Fill(0, 0, 256, 224, 15);
    p.Cell(r.Bitmap("labo"), 0, 0, 0, 0, 256, 224, true);
    // The cell the scientist showed: the mode before this tick's mouth step.
    const int mode = s.Mouth == 0 ? (s.Mode == 2 ? 3 : 2) : s.Mode;
    p.Cell(r.Bitmap("pelliq"), 64, 128, (mode % 2) * 32, (mode / 2) * 32, 32, 32, true);
    p.Fill(0, 0, 256, 64, 15);
    int before = 0;
    for (int e = 0; e < 3; ++e) {
      const std::u16string_view line = kLabPages[0][static_cast<size_t>(e)];
      p.Text(font, line, 48, 8 + 16 * e);
      const int len = static_cast<int>(line.size());
      if (elapsed < 5 * (before + len)) p.Fill(48 + 8 * std::clamp(elapsed / 5 - before, 0, len), 8 + 16 * e, 256, 8, 15);
      before += len;
    }
    // The hero's own cell is left out of the comparison.
    const int hx = r.hero().FX - r.game().FCamera->X, hy = r.hero().FY - r.game().FCamera->Y;
    for (int y = hy; y < hy + 32; ++y)
      for (int x = hx; x < hx + 32; ++x)
        if (x >= 0 && x < 256 && y >= 0 && y < 224) p.px[static_cast<size_t>(y * 256 + x)] = r.game().FFrameBuffer[static_cast<size_t>(y * 256 + x)];
    ExpectPicture(r.game(), p, "page 1, elapsed " + std::to_string(elapsed));
  }
}
// From the weapon get of the eighth boss: the laboratory, and with Up held at its end the
// saucer flight, the fortress map and the first fortress stage; without Up the continue
// screen, with the stage key the weapon get found.
TEST(Laboratory, FromTheWeaponGetOfTheEighthBoss) {
  for (bool up : {true, false}) {
    SCOPED_TRACE(up ? "Up held" : "no key");
    ScreenRig r(5, [](TGame& g) {
      for (int b : {0, 2, 3, 5, 6, 7, 8}) g.FBossSet.set(static_cast<size_t>(b));
      g.FLastBoss = 1;  // the eighth
      g.FStageKey = "glacio";
    });
    TGame& g = r.game();
    std::vector<int> scenes = {g.FScene};
    auto until = [&](int scene, int limit) {
      return r.RunUntil(
          [&] {
            if (scenes.back() != g.FScene) scenes.push_back(g.FScene);
            return g.FScene == scene;
          },
          limit);
    };
    ASSERT_TRUE(until(7, 2000));
    EXPECT_TRUE(g.FBossSet.test(1));
    EXPECT_EQ(g.FStageKey, "labo");
    ASSERT_NE(LaboratoryScene(), nullptr);
    if (up) {
      r.Key(kVkUp, true);
      ASSERT_TRUE(until(2, 4000));
      EXPECT_EQ(scenes, (std::vector<int>{5, 7, 6, 2}));
      EXPECT_EQ(g.FStageKey, "morbek1");
      EXPECT_EQ(g.StageId(), TStageId::Morbek1);
      EXPECT_EQ(g.FFortressStage, 1);
      ASSERT_NE(g.FVoltaro.Get(), nullptr);
    } else {
      ASSERT_TRUE(until(4, 2000));
      EXPECT_EQ(scenes, (std::vector<int>{5, 7, 4}));
      EXPECT_EQ(g.FStageKey, "glacio");
      EXPECT_EQ(g.FFromGameOver, 0);
      ASSERT_NE(GameOverScene(), nullptr);
      EXPECT_EQ(GameOverScene()->InFortress, 0);
      EXPECT_EQ(GameOverScene()->Item, 0);
    }
  }
}

// Both scenes on the labo stage follow another stage's play (the eighth boss's stage, or
// whatever was played before the stage select) and enter the labo stage with its own row
// and plain unit: the section change runs no script of the stage before (duskel's section 0
// darkens the upper palette and widens the view to the right).
TEST(Laboratory, BothScenesEnterTheLaboStageItselfAfterAnotherStagesPlay) {
  for (int scene : {7, 9}) {
    SCOPED_TRACE(scene);
    int right = 0;
    {  // the stage key set, the stage never entered
      ScreenRig r(scene, [](TGame& g) { g.FStageKey = "duskel"; });
      EXPECT_EQ(r.game().StageId(), TStageId::Labo);
      right = r.game().FCamera->GetRight();
    }
    ScreenRig r(scene, [](TGame& g) { SelectStage(g, "duskel"); });  // as duskel's stage play leaves it
    TGame& g = r.game();
    EXPECT_EQ(g.FStageKey, "labo");
    EXPECT_EQ(g.StageId(), TStageId::Labo);
    EXPECT_EQ(g.FStageInfo->Key, "labo");
    EXPECT_EQ(g.FUpperLevel, 16);
    EXPECT_EQ(g.FCamera->GetRight(), right);
    r.Pass(40);
    EXPECT_EQ(g.FUpperLevel, 16);
  }
}


// ---- The saucer flight, scene 9 ----

class FlightRig : public ScreenRig {
 public:
  explicit FlightRig(const std::string& ini = "")
      : ScreenRig(
            9,
            [](TGame& g) {
              g.FStageKey = "morbek1";
              g.FFadeLevel = 0;
              g.FFadeState = 2;
            },
            ini) {}
  const TSaucerFlight& f() {
    const TSaucerFlight* p = FortressFlight();
    if (!p) throw std::runtime_error("the saucer flight is not running");
    return *p;
  }
};

TEST(SaucerFlight, TheApproach) {
  FlightRig r;
  EXPECT_EQ(r.f().Phase, 2);
  EXPECT_EQ(r.game().FStageKey, "labo");
  EXPECT_EQ(r.game().FVoltaro.Get(), nullptr);
  EXPECT_EQ(r.f().Counter, 1);
  r.Events();
  r.Pass();
  EXPECT_EQ(CountEvents(r.Events(), "se play\t7\tmorbek_ufo\tloop"), 1);
  // From X 256 to 96 at 2 px a tick, the picture fading in over the first 16.
  r.Pass();
  EXPECT_EQ(r.f().X, 254.0);
  EXPECT_EQ(r.game().FFadeLevel, 1);
  r.Pass(78);
  EXPECT_EQ(r.f().X, 98.0);
  EXPECT_EQ(r.game().FFadeLevel, 16);
  EXPECT_EQ(r.f().Counter, 2);
  r.Pass();
  EXPECT_EQ(r.f().X, 96.0);
  EXPECT_EQ(r.f().Counter, 3);
  // The third cell rises to 24 px above the saucer (27 ticks to counter 30, then 24).
  r.Pass(27);
  EXPECT_EQ(r.f().Counter, 30);
  r.Pass(23);
  EXPECT_EQ(r.f().ThirdY, 65);
  r.Pass();
  EXPECT_EQ(r.f().ThirdY, 64);
  EXPECT_EQ(r.f().Counter, 31);
  // Frames 5 and 6 take turns every 10 ticks.
  std::vector<int> frames;
  for (int i = 0; i < 40; ++i) {
    r.Pass();
    frames.push_back(r.f().Frame);
  }
  EXPECT_EQ(frames[8], 5);
  EXPECT_EQ(frames[9], 6);
  EXPECT_EQ(frames[19], 5);
  EXPECT_EQ(frames[29], 6);
  // At 180 the third cell sinks back and the flight begins.
  ASSERT_TRUE(r.RunUntil([&] { return r.f().Counter == 180; }, 200));
  EXPECT_EQ(r.f().ThirdY, 64);
  ASSERT_TRUE(r.RunUntil([&] { return r.f().Phase == 3; }, 40));
  EXPECT_EQ(r.f().ThirdY, 88);
  EXPECT_EQ(r.f().Counter, 0);
  EXPECT_EQ(r.f().Frame, 0);
  EXPECT_EQ(r.f().CastleY, 224.0);
  EXPECT_EQ(r.f().Theta, 0.0);
}

TEST(SaucerFlight, ArcsOfHalfATurnTheRisingCastleAndTheEnd) {
  FlightRig r;
  ASSERT_TRUE(r.RunUntil([&] { return r.f().Phase == 3; }, 400));
  const double x0 = r.f().X, y0 = r.f().Y;
  r.Pass(29);
  EXPECT_EQ(r.f().X, x0 + 58);
  EXPECT_EQ(r.f().Frame, 0);
  EXPECT_NEAR(r.f().CastleY, 224 - 29 * 0.7, 1e-9);
  r.Pass(30);  // the first arc: heading right to left, about 19 px down
  EXPECT_NEAR(r.f().Theta, std::numbers::pi, 1e-9);
  EXPECT_GT(r.f().Y - y0, 18.5);
  EXPECT_LT(r.f().Y - y0, 19.5);
  EXPECT_NEAR(r.f().X, x0 + 59, 0.01);  // the arc's cosines add up to its first one, 1
  EXPECT_EQ(r.f().Frame, 13);
  r.Pass(50);  // 2 px left for 50 ticks
  EXPECT_NEAR(r.f().X, x0 + 59 - 100, 0.01);
  r.Pass(30);  // the second arc turns back
  EXPECT_NEAR(r.f().Theta, 0.0, 1e-9);
  EXPECT_GT(r.f().Y - y0, 37);
  EXPECT_EQ(r.f().Frame, 14);
  ASSERT_TRUE(r.RunUntil([&] { return r.f().Counter == 256; }, 200));
  EXPECT_EQ(r.f().Frame, 16);
  r.Events();
  ASSERT_TRUE(r.RunUntil([&] { return r.f().Counter == 280; }, 40));
  EXPECT_EQ(CountEvents(r.Events(), "se stop\t7"), 1);
  // The castle rises 0.7 px a tick from 224: it is found at 0 or below after more than
  // 320 ticks; the map follows on the tick that sets it to exactly 0.
  double castle = 224;
  int settled = 0;
  for (int c = 1; settled == 0; ++c) {
    if (castle > 0)
      castle -= 0.7;
    else
      settled = c;
  }
  EXPECT_GT(settled, 320);
  ASSERT_TRUE(r.RunUntil([&] { return r.game().FNextScene == 6; }, 100));
  EXPECT_EQ(r.f().Counter, settled);
  EXPECT_EQ(r.f().CastleY, 0.0);
  EXPECT_EQ(r.game().FFortressStage, 1);
  EXPECT_EQ(r.game().FStageKey, "morbek1");
  r.Pass();
  EXPECT_EQ(r.game().FScene, 6);
  EXPECT_EQ(r.game().FEffects, nullptr);
}

TEST(SaucerFlight, ThePicturesOfBothPhases) {
  FlightRig r;
  const CBitmap8& ufo = r.Bitmap("morbek_ufo");
  auto frameCell = [&](Picture& p, int frame, int x, int y) {
    p.Cell(ufo, x, y, (frame % 4) * 64, (frame / 4) * 48, 64, 48, true);
  };
  for (int pass : {40, 100, 101, 102, 150}) {
    r.Pass(pass - r.passes);
    const TSaucerFlight& f = r.f();
    Picture p;
    p.Fill(0, 0, 256, 224, 15);
    frameCell(p, f.Frame, static_cast<int>(f.X), static_cast<int>(f.Y));
    p.Cell(ufo, static_cast<int>(f.X), static_cast<int>(f.Y), static_cast<int>(r.game().FTick % 15 / 5) * 64, 96, 64,
           48, true);
    frameCell(p, 4, static_cast<int>(f.X), f.ThirdY);
    ExpectPicture(r.game(), p, "approach, pass " + std::to_string(pass));
  }
  ASSERT_TRUE(r.RunUntil([&] { return r.f().Phase == 3; }, 400));
  for (int step : {1, 40, 100, 139, 30}) {
    r.Pass(step);
    const TSaucerFlight& f = r.f();
    Picture p;
    p.Fill(0, 0, 256, 224, 15);
    p.Cell(r.Bitmap("morbek_castle1"), 0, static_cast<int>(f.CastleY), 0, 0, 256, 224, false);
    if (f.Counter < 280) frameCell(p, f.Frame, static_cast<int>(f.X), static_cast<int>(f.Y));
    ExpectPicture(r.game(), p, "flight, counter " + std::to_string(f.Counter));
  }
}

TEST(SaucerFlight, ReadsNoKey) {
  // One game at a time: the flight's state per pass without keys, then with keys pressed.
  struct Tick {
    int scene, counter;
    double x, y;
    std::vector<uint8_t> frame;
    bool operator==(const Tick&) const = default;
  };
  auto run = [](bool keys) {
    std::vector<Tick> ticks;
    FlightRig r;
    for (int i = 0; i < 700 && r.game().FScene == 9; ++i) {
      if (keys)
        for (int vk : {kVkUp, kVkDown, kVkLeft, kVkRight, kVkAttack, kVkJump, kVkA, kVkS, kVkQ})
          r.Key(vk, (i / (1 + vk % 5)) % 2 == 0);
      r.Pass();
      const TSaucerFlight* f = FortressFlight();
      ticks.push_back({r.game().FScene, f ? f->Counter : -1, f ? f->X : 0, f ? f->Y : 0, r.game().FFrameBuffer});
    }
    return ticks;
  };
  const std::vector<Tick> quiet = run(false);
  const std::vector<Tick> pressed = run(true);
  ASSERT_EQ(quiet.size(), pressed.size());
  for (size_t i = 0; i < quiet.size(); ++i) ASSERT_TRUE(quiet[i] == pressed[i]) << "pass " << i;
  EXPECT_EQ(quiet.back().scene, 6);
}

}  // namespace
}  // namespace vqx
