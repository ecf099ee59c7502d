// Items through the real stage tick in the engine test room ("morbek4" section 0 places every
// pickup): persistence of the four kinds across a restart, a section change and a stage
// visit; lives and tanks at their caps; the health refill's pace; the weapon refill and the
// energy balancer's choice; a dropped capsule's hop, landing, blink and end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/object.h"
#include "engine/sound.h"
#include "stage/hero.h"
#include "stage/item.h"
#include "tests/stage_play.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

struct Play : test::StagePlay {
  Play() { Enter(); }
  // Stage play from the stage select's side, faded in, the hero standing at the left.
  void Enter() {
    EnterPlaying("morbek4", 0);
    Stand(40);
  }
  // The hero steps onto the item at (x, y) for a tick, then back to the left.
  void Collect(int x, int y) {
    Stand(x - 8, y - 15);
    Pass();
    Stand(40);
    Pass();
  }
  template <class T>
  int Count() {
    int n = 0;
    for (T* i : g().FEnemyAttacks->OfType<T>())
      if (i->FCounter != 0) ++n;
    return n;
  }
  bool Played(const std::string& key) {
    const auto& k = g().FSE->FChannelKeys;
    return std::find(k.begin(), k.end(), key) != k.end();
  }
};

TEST(Items, TheTestRoomPlacesEveryPickup) {
  Play p;
  EXPECT_EQ(p.Count<THPSmall>(), 1);
  EXPECT_EQ(p.Count<THPBig>(), 1);
  EXPECT_EQ(p.Count<TWPSmall>(), 1);
  EXPECT_EQ(p.Count<TWPBig>(), 1);
  EXPECT_EQ(p.Count<TOneUp>(), 1);
  EXPECT_EQ(p.Count<TLifpot>(), 1);
  EXPECT_EQ(p.Count<TAmpot>(), 1);
  EXPECT_EQ(p.Count<TOmnipot>(), 1);
  EXPECT_EQ(p.Count<TDplate>() + p.Count<TAplate>() + p.Count<TKplate>() + p.Count<TOplate>(), 4);
  EXPECT_EQ(p.Count<TDJ>() + p.Count<TExit>() + p.Count<TEB>(), 3);
}

TEST(Items, PersistenceAcrossRestartSectionChangeAndStageVisit) {
  Play p;
  TGame& g = p.g();
  const int lives = g.FLives;
  p.Collect(224, 176);  // the extra life: kind 1, mark 4
  p.Collect(128, 176);  // the big health capsule: kind 2, mark 2
  p.Collect(352, 176);  // the D plate: kind 3, item bit 0
  EXPECT_EQ(g.FLives, lives + 1);
  EXPECT_EQ(g.FStageMarks[4], 1);
  EXPECT_EQ(g.FSectionMarks[2], 1);
  EXPECT_TRUE(g.FItemSet.test(ibDPlate));
  EXPECT_EQ(p.Count<TOneUp>() + p.Count<THPBig>() + p.Count<TDplate>(), 0);

  // A section change keeps every mark.
  g.ChangeScene(13, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
  g.ChangeScene(0, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
  EXPECT_EQ(p.Count<TOneUp>() + p.Count<THPBig>() + p.Count<TDplate>(), 0);
  EXPECT_EQ(p.Count<TWPBig>(), 1);

  // A restart brings back only the kind-2 capsule (section 13 moved the checkpoint on).
  g.FCheckpoint = 0;
  g.FRestart = 1;
  p.Pass(20);
  EXPECT_EQ(g.FSectionMarks[2], 0);
  EXPECT_EQ(p.Count<THPBig>(), 1);
  EXPECT_EQ(p.Count<TOneUp>(), 0);
  EXPECT_EQ(p.Count<TDplate>(), 0);

  // A new visit of the stage brings back the life too; the plate never comes back.
  g.FNextScene = 0;
  p.Pass(2);
  p.Enter();
  EXPECT_EQ(p.Count<TOneUp>(), 1);
  EXPECT_EQ(p.Count<THPBig>(), 1);
  EXPECT_EQ(p.Count<TDplate>(), 0);
}

TEST(Items, MarksOutsideTheirRangeAreNeverTakenNorRecorded) {
  Play p;
  TGame& g = p.g();
  auto* item = new TOneUp(&g, 50, 176, g.FVoltaro, ikStageVisit, 40);
  g.AddEnemyAttack(item);
  EXPECT_EQ(item->FCounter, 240);
  const auto marks = g.FStageMarks;
  item->HeroTouched();
  EXPECT_EQ(g.FStageMarks, marks);
  auto* plate = new TDplate(&g, 50, 176, g.FVoltaro, ikPermanent, 300);
  g.AddEnemyAttack(plate);
  plate->HeroTouched();
  EXPECT_FALSE(g.FItemSet.test(ibDPlate));
}

TEST(Items, TheRobotsThrownItemIsForgottenOnEveryWayOut) {
  Play p;
  TGame& g = p.g();
  // Collected (and removed by IsGone) ...
  auto* item = new THPSmall(&g, 50, 176, g.FVoltaro, ikDropped, -1);
  g.AddEnemyAttack(item);
  g.FHelperItem = item;
  p.Pass(2);
  EXPECT_EQ(g.FHelperItem.Get(), nullptr);
  // ... and cleared away with its list, which no IsGone sees.
  item = new THPSmall(&g, 240, 100, g.FVoltaro, ikDropped, -1);
  g.AddEnemyAttack(item);
  g.FHelperItem = item;
  g.ChangeScene(0, kKeepTravellers, kKeepEnemies, kClearEnemyAttacks);
  EXPECT_EQ(g.FHelperItem.Get(), nullptr);
}

TEST(Items, LivesAndTanksStopAtTheirCaps) {
  struct Case {
    const char* what;
    std::function<TItem*(TGame&)> make;
    int before, after;
    bool sound;
  };
  const Case cases[] = {
      {"a life below nine", [](TGame& g) { return new TOneUp(&g, 50, 176, g.FVoltaro, ikDropped, -1); }, 8, 9, true},
      {"the tenth life", [](TGame& g) { return new TOneUp(&g, 50, 176, g.FVoltaro, ikDropped, -1); }, 9, 9, false},
  };
  for (const Case& c : cases) {
    Play p;
    TGame& g = p.g();
    g.FLives = c.before;
    g.FSE->FChannelKeys.fill("");
    g.AddEnemyAttack(c.make(g));
    p.Pass();
    EXPECT_EQ(g.FLives, c.after) << c.what;
    EXPECT_EQ(p.Played("oneup"), c.sound) << c.what;
  }
  // The tanks: energy and weapon tanks up to 4, the super tank one.
  struct Tank {
    const char* what;
    std::function<TItem*(TGame&)> make;
    uint8_t TGame::*field;
    uint8_t before, after;
  };
  const Tank tankCases[] = {
      {"energy tank 4th", [](TGame& g) { return new TLifpot(&g, 50, 176, g.FVoltaro, ikDropped, -1); }, &TGame::FEnergyTanks, 3, 4},
      {"energy tank 5th", [](TGame& g) { return new TLifpot(&g, 50, 176, g.FVoltaro, ikDropped, -1); }, &TGame::FEnergyTanks, 4, 4},
      {"weapon tank 4th", [](TGame& g) { return new TAmpot(&g, 50, 176, g.FVoltaro, ikDropped, -1); }, &TGame::FWeaponTanks, 3, 4},
      {"weapon tank 5th", [](TGame& g) { return new TAmpot(&g, 50, 176, g.FVoltaro, ikDropped, -1); }, &TGame::FWeaponTanks, 4, 4},
      {"super tank", [](TGame& g) { return new TOmnipot(&g, 50, 176, g.FVoltaro, ikDropped, -1); }, &TGame::FSuperTanks, 0, 1},
      {"second super tank", [](TGame& g) { return new TOmnipot(&g, 50, 176, g.FVoltaro, ikDropped, -1); }, &TGame::FSuperTanks, 1, 1},
  };
  for (const Tank& c : tankCases) {
    Play p;
    TGame& g = p.g();
    g.*c.field = c.before;
    g.FSE->FChannelKeys.fill("");
    g.AddEnemyAttack(c.make(g));
    p.Pass();
    EXPECT_EQ(g.*c.field, c.after) << c.what;
    EXPECT_EQ(p.Played("oneup"), c.after != c.before) << c.what;
  }
}

TEST(Items, HealthRefillPausesAndAddsTenEveryThirdTick) {
  Play p;
  TGame& g = p.g();
  TVoltaro& h = p.hero();
  h.FHP = 200;
  g.AddEnemyAttack(new THPBig(&g, 50, 176, g.FVoltaro, ikDropped, -1));
  p.Pass();
  EXPECT_EQ(g.FRefillHP, 100);
  EXPECT_EQ(g.FObjectsRun, 0);
  EXPECT_EQ(g.FAnimate, 0);
  EXPECT_EQ(g.FSE->FChannelKeys[1], "hprecover");
  std::vector<uint32_t> steps;
  int last = h.FHP;
  for (int i = 0; i < 80 && g.FObjectsRun == 0; ++i) {
    p.Pass();
    if (h.FHP != last) {
      EXPECT_EQ(h.FHP, last + 10);
      last = h.FHP;
      steps.push_back(g.FTick);
    }
  }
  EXPECT_EQ(h.FHP, kHeroMaxHP);
  EXPECT_EQ(steps.size(), 8u);
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], 3u);
  EXPECT_EQ(g.FRefillHP, 0);
  EXPECT_EQ(g.FObjectsRun, 1);
  EXPECT_EQ(g.FAnimate, 1);
  // At full health a capsule is collected without effect.
  g.AddEnemyAttack(new THPSmall(&g, 50, 176, g.FVoltaro, ikDropped, -1));
  p.Pass();
  EXPECT_EQ(g.FRefillHP, 0);
  EXPECT_EQ(g.FObjectsRun, 1);
}

TEST(Items, WeaponRefillAndTheBalancersChoice) {
  struct Case {
    const char* what;
    bool balancer;
    int weapon;
    std::vector<std::pair<int, int>> energies;  // (weapon, energy); the rest full
    int refill, index;                          // FRefillWeapon, FRefillIndex afterwards
  };
  const Case cases[] = {
      {"the buster without balancer", false, 0, {}, 0, 0},
      {"a weapon below full", false, 3, {{3, 100}}, 20, 3},
      {"a full weapon", false, 3, {{5, 0}}, 0, 0},
      {"balancer, a selected weapon below full is refilled itself", true, 3, {{3, 100}, {5, 0}}, 20, 3},
      {"balancer, full weapon: the first emptiest", true, 3, {{5, 0}, {7, 0}}, 20, 5},
      {"balancer, the buster: the emptiest", true, 0, {{9, 40}, {2, 50}}, 20, 9},
      {"balancer, nothing below the buster", true, 0, {}, 0, 0},
      {"balancer, weapon 11 always asks it", true, 11, {{11, 100}, {2, 50}}, 20, 2},
      {"balancer, weapon 13 always asks it", true, 13, {{4, 200}}, 20, 4},
  };
  for (const Case& c : cases) {
    Play p;
    TGame& g = p.g();
    TVoltaro& h = p.hero();
    h.FEnergy.fill(kHeroMaxHP);
    for (auto [w, e] : c.energies) h.FEnergy[static_cast<size_t>(w)] = e;
    h.FWeapon = c.weapon;
    g.FItemSet.reset();
    if (c.balancer) g.FItemSet.set(ibBalancer);
    StartWeaponRefill(g, h, 20);
    EXPECT_EQ(g.FRefillWeapon, c.refill) << c.what;
    EXPECT_EQ(g.FRefillIndex, c.index) << c.what;
    EXPECT_EQ(g.FObjectsRun, c.refill ? 0 : 1) << c.what;
  }
}

TEST(Items, WeaponCapsuleRefillsThroughTheTickToExactlyFull) {
  Play p;
  TGame& g = p.g();
  TVoltaro& h = p.hero();
  h.FWeapon = 3;
  h.FEnergy[3] = 265;  // 275, then 285 cut to 280
  g.AddEnemyAttack(new TWPSmall(&g, 50, 176, g.FVoltaro, ikDropped, -1));
  p.Pass();
  EXPECT_EQ(g.FRefillIndex, 3);
  for (int i = 0; i < 40 && g.FObjectsRun == 0; ++i) p.Pass();
  EXPECT_EQ(h.FEnergy[3], kHeroMaxHP);
  EXPECT_EQ(g.FRefillIndex, 0);
}

TEST(Items, DroppedCapsuleHopsLandsBlinksOutAndEnds) {
  Play p;
  TGame& g = p.g();
  g.FEnemies->Clear();  // the room's item robot would walk over the capsule's picture
  auto* item = new THPSmall(&g, 240, 100, g.FVoltaro, ikDropped, -1);
  g.AddEnemyAttack(item);
  const TRef<TRealObj> live(item);
  p.Pass();
  EXPECT_LT(item->FY, 100);  // the hop
  p.Pass(60);
  EXPECT_EQ(item->FFalling, 0);
  EXPECT_EQ(item->FY, 176);  // on the floor of row 12
  const uint8_t ink = item->FBitmap->Pixels[0];
  const size_t at = static_cast<size_t>(176 * 256 + 240 - g.FCamera->X);
  int hidden = 0, shown = 0;
  while (live && item->FCounter > 0) {
    p.Pass();
    if (!live) break;
    const int life = item->FCounter;
    const bool drawn = g.FFrameBuffer[at] == ink;
    if (life > 60) {
      EXPECT_TRUE(drawn) << life;
    } else if (life > 0) {
      EXPECT_EQ(drawn, life % 6 >= 3) << life;
      (drawn ? shown : hidden)++;
    }
  }
  EXPECT_GT(hidden, 20);
  EXPECT_GT(shown, 20);
  p.Pass();
  EXPECT_FALSE(live.Get());
}

// The source row that the weapon colours give a weapon-coloured pickup while the hero charges
// the buster: colour steps 2 to 6 move it down one to five cell rows, and the charge ticks of
// step 0 (two of every four, of every six from 90 on) leave it where it is. The item sheet is
// marked cell by cell (pixel 0 its column + 1, pixel 1 its row + 1), so that the frame
// buffer tells which cell was drawn.
TEST(Items, WeaponColouredPickupsWhileTheBusterCharges) {
  Play p;
  TGame& g = p.g();
  CBitmap8& sheet = *g.FBitmaps->Find("item");
  for (auto& px : sheet.Pixels) px = 255;
  for (int r = 0; r < sheet.Height / 16; ++r)
    for (int c = 0; c < sheet.Width / 16; ++c) {
      uint8_t* cell = &sheet.Pixels[static_cast<size_t>(r * 16 * sheet.Width + c * 16)];
      cell[0] = static_cast<uint8_t>(1 + c);
      cell[1] = static_cast<uint8_t>(1 + r);
    }
  TOneUp* life = nullptr;
  for (TOneUp* i : g.FEnemyAttacks->OfType<TOneUp>()) life = i;
  ASSERT_TRUE(life);
  ASSERT_EQ(life->FWeaponColoured, 1);
  TVoltaro& h = p.hero();
  // Attack goes down with a charge that neither fires nor counts; from then on it is held.
  h.FCharge = 100;
  p.rig.Key(g.FAttackKey, true);
  p.Pass();
  struct Case {
    int charge;  // as the pickup is drawn
    int rows;    // cell rows below the plain cell (frame 34: column 2, row 4)
  };
  const Case cases[] = {
      {29, 0}, {30, 0}, {31, 0}, {32, 1}, {33, 1}, {34, 0}, {37, 1}, {38, 0}, {40, 2},
      {46, 0}, {48, 3}, {89, 3}, {90, 0}, {91, 0}, {92, 4}, {94, 5}, {95, 5}, {96, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charge);
    h.FCharge = c.charge - 1;
    p.Pass();
    ASSERT_EQ(h.FCharge, c.charge);
    const int x = life->FX - g.FCamera->X, y = life->FY - g.FCamera->Y;
    const uint8_t column = g.FFrameBuffer[static_cast<size_t>(y * 256 + x)];
    const uint8_t row = g.FFrameBuffer[static_cast<size_t>(y * 256 + x + 1)];
    EXPECT_EQ(column, 1 + 2);
    EXPECT_EQ(row, 1 + 4 + c.rows);
  }
  p.rig.Key(g.FAttackKey, false);
}

}  // namespace
}  // namespace vqx
