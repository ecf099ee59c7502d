// The pause menu through the real stage tick: opening on Q (its fade, mute, sound and the
// conditions), the slots that the bosses and items offer, the cursor's moves and sounds as a
// table, the tanks whose refills hold the keys, the choice of a weapon (the field cleared,
// the dog jet sent away) and what the new weapon then fires, the exit to the continue screen,
// and the picture compared with one composed from the placeholder sheets.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/music.h"
#include "engine/sound.h"
#include "engine/text.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "stage/item.h"
#include "stage/pause_menu.h"
#include "stage/stage_scene.h"
#include "stage/weapons/dog_jet.h"
#include "stage/weapons/support_dog.h"
#include "tests/stage_play.h"

namespace vqx {
namespace {

constexpr int VK_Q = 'Q', VK_ATTACK = 88;

int Volume(TGame& g, int channel) { return g.FSE->Component().GetChannel(channel)->Volume(); }

TBossSet SetOf(std::initializer_list<int> bits) {
  TBossSet s;
  for (int b : bits) s.set(static_cast<size_t>(b));
  return s;
}

TMenuSlots SlotsOf(std::initializer_list<int> slots) {
  TMenuSlots s{};
  for (int i : slots) s[static_cast<size_t>(i)] = 1;
  return s;
}

template <class T>
int CountIn(TTwinList& list) {
  int n = 0;
  for (T* o : list.OfType<T>()) {
    (void)o;
    ++n;
  }
  return n;
}

struct Menu : test::StagePlay {
  TStageSceneState& s() { return StageScene(); }
  // Stage play in `key` past its fade-in, the hero standing at x 100 with nothing about.
  void Begin(const std::string& key = "glacio") {
    EnterPlaying(key, 0);
    Quiet();
  }
  void Quiet() {
    g().FEnemies->Clear();
    g().FEnemyAttacks->Clear();
    g().FHeroAttacks->Clear();
    Stand(100);
    Pass();
  }
  // Q, and on until the menu reads the keys (its picture shown in full).
  void Open() {
    Tap(VK_Q);
    ASSERT_EQ(s().MenuClosed, 0);
    for (int i = 0; i < 60 && !(s().MenuBitmap && g().FFadeLevel == 16); ++i) Pass();
    ASSERT_TRUE(s().MenuBitmap);
    ASSERT_EQ(g().FFadeLevel, 16);
  }
  // A press read by the menu, then a tick with the key up (so that the next press is one).
  void Press(int vk) {
    Tap(vk);
    Pass();
  }
  // Attack on the cursor, then on through the closing fade-out and the stage's fade-in.
  void Close() {
    Press(VK_ATTACK);
    for (int i = 0; i < 60 && (s().MenuClosed == 0 || s().MenuBitmap || g().FFadeState == 0); ++i) Pass();
    ASSERT_EQ(s().MenuClosed, 1);
    ASSERT_FALSE(s().MenuBitmap);
    ASSERT_NE(g().FFadeState, 0);
  }
  int Selects() const { return Events("se play\t7\tselect\t"); }
  // Effects started with this key, on any channel.
  int CountPlays(const std::string& key) const {
    int n = 0;
    for (const std::string& l : rig.host->log.lines)
      if (l.find("se play\t") != std::string::npos && l.find("\t" + key + "\t") != std::string::npos) ++n;
    return n;
  }
};

// ---- Opening ----

TEST(PauseMenu, QOpensItWithAFadeTheMuteAndItsSound) {
  Menu m;
  m.Begin();
  TGame& g = m.g();
  TVoltaro& h = m.hero();
  TStageSceneState& s = m.s();
  h.FWeapon = 0;
  g.StartShake(200, 2, 0);
  m.rig.Key(VK_RIGHT, true);  // walking on
  m.Pass(3);
  const double walked = h.FExactX;
  m.Tap(VK_Q);
  EXPECT_EQ(s.MenuClosed, 0);
  EXPECT_GT(h.FExactX, walked);  // the opening tick still plays
  EXPECT_EQ(s.MenuCursor, kMenuBuster);
  EXPECT_EQ(s.MenuSavedCursor, kMenuBuster);
  EXPECT_EQ(g.FFadeState, 1);
  EXPECT_EQ(g.FFadeLevel, 15);
  EXPECT_EQ(Volume(g, 0), -10000);
  EXPECT_EQ(Volume(g, 1), -10000);
  EXPECT_EQ(g.FSE->FChannelKeys[7], "menu");
  EXPECT_EQ(g.FShakeCount, 0);
  EXPECT_FALSE(s.MenuBitmap);
  // The stage stands still while it fades out; a sound on channels 2-6 plays on until the
  // menu's picture comes.
  g.FSE->Play("oneup", kSeLoop, 3, kSeForce);
  const std::vector<uint8_t> stage = g.FFrameBuffer;
  const double opened = h.FExactX;
  m.Pass(15);
  EXPECT_EQ(g.FFadeLevel, 0);
  EXPECT_EQ(h.FExactX, opened);
  EXPECT_EQ(g.FFrameBuffer, stage);  // nothing drawn over the fading stage
  EXPECT_TRUE(g.FSE->IsPlaying(3));
  const double x = h.FExactX;
  m.Pass();
  EXPECT_EQ(s.MenuBitmap, g.FBitmaps->Find("menu"));
  EXPECT_EQ(g.FFadeState, 0);
  EXPECT_FALSE(g.FSE->IsPlaying(3));
  EXPECT_EQ(h.FExactX, x);
  // Keys are read only once it is shown in full.
  m.rig.Key(VK_RIGHT, false);
  m.Pass();
  m.Press(VK_DOWN);
  EXPECT_EQ(s.MenuCursor, kMenuBuster);
  while (g.FFadeLevel < 16) m.Pass();
  m.Press(VK_DOWN);
  EXPECT_EQ(s.MenuCursor, kMenuEnergyTank);
}

TEST(PauseMenu, OpensOnlyForAReadyHeroUnderControlWhileTheStageShows) {
  struct Case {
    const char* what;
    void (*set)(TGame&, TVoltaro&);
    bool opens;
  };
  const Case cases[] = {
      {"standing", [](TGame&, TVoltaro&) {}, true},
      {"in the air", [](TGame&, TVoltaro& h) { h.SetState(hsAir, 0); }, true},
      {"on a ladder", [](TGame&, TVoltaro& h) { h.SetState(hsLadder, 0); }, true},
      {"no control", [](TGame&, TVoltaro& h) { h.FControl = 0; }, false},
      {"not landed yet", [](TGame&, TVoltaro& h) { h.FReady = 0; }, false},
      {"teleporting out", [](TGame&, TVoltaro& h) { h.SetState(hsTeleportOut, 0); }, false},
      {"the stage fading in", [](TGame& g, TVoltaro&) { g.FadeIn(); }, false},
  };
  Menu m;
  m.Begin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.Quiet();
    c.set(m.g(), m.hero());
    m.Tap(VK_Q);
    EXPECT_EQ(m.s().MenuClosed, c.opens ? 0 : 1);
    if (c.opens) {
      for (int i = 0; i < 40 && m.g().FFadeLevel != 16; ++i) m.Pass();
      m.Close();
    } else {
      m.Pass(17);  // past a fade-in
    }
  }
}

TEST(PauseMenu, TheSlotsFollowTheDefeatedBossesAndTheItems) {
  struct Case {
    const char* what;
    TBossSet bosses, items;
    TMenuSlots slots;
  };
  const Case cases[] = {
      {"nothing yet: the dog coil", {}, {}, SlotsOf({8})},
      // Slots 0-7 by the bosses 1, 3, 5, 6, 2, 8, 7, 0.
      {"glacio and hoppo", SetOf({1, 0}), {}, SlotsOf({0, 7, 8})},
      {"nimbo and scrapo", SetOf({3, 5}), {}, SlotsOf({1, 2, 8})},
      {"velox, rendo, duskel, kablo", SetOf({6, 2, 8, 7}), {}, SlotsOf({3, 4, 5, 6, 8})},
      {"the fortress and its bosses give none", SetOf({4, 9, 10, 15}), {}, SlotsOf({8})},
      {"three plates are not the adaptor", {}, SetOf({0, 1, 2}), SlotsOf({8})},
      {"jet, plates, shield and bird", {}, SetOf({5, 0, 1, 2, 3, 4, 9}), SlotsOf({8, 9, 10, 11, 12})},
      {"homing part, exit and balancer are no weapons", {}, SetOf({6, 7, 8}), SlotsOf({8})},
  };
  Menu m;
  m.Begin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.g().FBossSet = c.bosses;
    m.g().FItemSet = c.items;
    m.Open();
    EXPECT_EQ(m.s().MenuSlots, c.slots);
    m.Close();
  }
}

// ---- The cursor ----

TEST(PauseMenu, CursorMovesAndTheirSounds) {
  const TMenuSlots all = SlotsOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  struct Case {
    TMenuSlots slots;
    bool exitOwned;
    int from, key, to;
    bool select;
  };
  const Case cases[] = {
      // Right from the left column: the right column on that row or below, else above.
      {all, false, -1, VK_RIGHT, 0, true},
      {SlotsOf({8}), false, -1, VK_RIGHT, 8, true},
      {SlotsOf({0, 1, 3, 8}), false, 3, VK_RIGHT, 8, true},
      {SlotsOf({0, 8, 9}), false, 9, VK_RIGHT, 8, true},
      {SlotsOf({1, 3}), false, 1, VK_RIGHT, 1, false},  // nothing on the right: no move, no sound
      // Right from the right column acts as Left.
      {all, false, 0, VK_RIGHT, -1, true},
      {SlotsOf({1, 2, 8}), false, 2, VK_RIGHT, 1, true},
      // Left from the right column: this row, below, above, else the buster; always "select".
      {all, false, 0, VK_LEFT, -1, true},
      {SlotsOf({8, 9, 10}), false, 10, VK_LEFT, 9, true},
      {SlotsOf({2, 5, 8}), false, 2, VK_LEFT, 5, true},
      {SlotsOf({1, 4, 8}), false, 4, VK_LEFT, 1, true},
      {SlotsOf({8, 12}), false, 12, VK_LEFT, -1, true},
      // Left from the left column acts as Right.
      {all, false, -1, VK_LEFT, 0, true},
      {SlotsOf({1, 2, 8}), false, 1, VK_LEFT, 2, true},
      {SlotsOf({7, 8}), false, 7, VK_LEFT, 8, true},
      // Down the column, past the last row to the energy tank; from the bottom row to the buster.
      {all, false, -1, VK_DOWN, 1, true},
      {SlotsOf({8}), false, -1, VK_DOWN, 16, true},
      {SlotsOf({8}), false, 0, VK_DOWN, 8, true},
      {SlotsOf({8, 12}), false, 8, VK_DOWN, 12, true},
      {SlotsOf({8}), false, 8, VK_DOWN, 16, true},
      {SlotsOf({8}), false, 13, VK_DOWN, 16, true},
      {all, false, 16, VK_DOWN, -1, true},
      {all, true, 15, VK_DOWN, -1, true},
      {all, false, 18, VK_DOWN, -1, true},
      // Up: from the top row to the energy tank; from the bottom row to the lowest slot of the
      // left column; up a column, the left one ending at the buster.
      {all, false, -1, VK_UP, 16, true},
      {all, false, 0, VK_UP, 16, true},
      {SlotsOf({8, 9, 11}), false, 17, VK_UP, 11, true},
      {all, false, 16, VK_UP, 11, true},
      {SlotsOf({8}), true, 15, VK_UP, -1, true},
      {SlotsOf({1, 8, 9}), false, 9, VK_UP, 1, true},
      {SlotsOf({8, 9}), false, 9, VK_UP, -1, true},
      {SlotsOf({4, 8, 10}), false, 10, VK_UP, 8, true},
      {SlotsOf({0, 8}), false, 8, VK_UP, 0, true},
      {SlotsOf({8}), false, 8, VK_UP, 8, false},  // nothing above in the right column
      // The bottom row: the exit only with the exit unit owned.
      {all, false, 16, VK_RIGHT, 17, true},
      {all, false, 17, VK_RIGHT, 18, true},
      {all, true, 18, VK_RIGHT, 15, true},
      {all, false, 18, VK_RIGHT, 18, false},
      {all, true, 15, VK_RIGHT, 15, false},
      {all, false, 18, VK_LEFT, 17, true},
      {all, false, 17, VK_LEFT, 16, true},
      {all, false, 16, VK_LEFT, 16, false},
      {all, true, 15, VK_LEFT, 18, true},
  };
  Menu m;
  m.Begin();
  m.Open();
  TGame& g = m.g();
  TStageSceneState& s = m.s();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << c.from << " key " << c.key << " exit " << c.exitOwned);
    s.MenuSlots = c.slots;
    g.FItemSet.set(ibExit, c.exitOwned);
    s.MenuCursor = c.from;
    const int selects = m.Selects();
    m.Press(c.key);
    EXPECT_EQ(s.MenuCursor, c.to);
    EXPECT_EQ(m.Selects() - selects, c.select ? 1 : 0);
  }
  // The pure rules agree with the tick.
  EXPECT_EQ(MenuCursorRight(SlotsOf({8}), 18, true), (TMenuMove{15, true}));
  EXPECT_EQ(MenuCursorUp(SlotsOf({8}), 8), (TMenuMove{8, false}));
}

// ---- Tanks ----

TEST(PauseMenu, AnEnergyTankRefillsTheHealthAndHoldsTheKeysTillFull) {
  Menu m;
  m.Begin();
  TGame& g = m.g();
  TVoltaro& h = m.hero();
  TStageSceneState& s = m.s();
  h.FHP = 205;
  g.FEnergyTanks = 2;
  m.Open();
  m.Press(VK_UP);
  ASSERT_EQ(s.MenuCursor, kMenuEnergyTank);
  m.Tap(VK_ATTACK);
  EXPECT_EQ(g.FEnergyTanks, 1);
  EXPECT_EQ(s.MenuRefillHP, 1);
  EXPECT_EQ(m.CountPlays("hprecover"), 1);
  // +10 on every third tick; Right, Down and Attack are not read meanwhile.
  int ticks = 0;
  while (s.MenuRefillHP != 0 && ticks < 40) {
    const int hp = h.FHP;
    m.rig.Key(ticks % 2 ? VK_RIGHT : VK_ATTACK, ticks % 4 < 2);
    m.Pass();
    ++ticks;
    EXPECT_EQ(h.FHP - hp, g.FTick % 3 == 0 ? std::min(10, 280 - hp) : 0) << g.FTick;
    if (s.MenuRefillHP != 0) {
      EXPECT_EQ(s.MenuCursor, kMenuEnergyTank);
    }
  }
  m.rig.Key(VK_RIGHT, false);
  m.rig.Key(VK_ATTACK, false);
  EXPECT_EQ(h.FHP, 280);  // 275 + 10 cut to 280
  EXPECT_EQ(s.MenuCursor, kMenuBuster);
  EXPECT_EQ(s.MenuClosed, 0);
  for (int c = 0; c < 8; ++c) EXPECT_FALSE(g.FSE->IsPlaying(c)) << c;
  // At full health a tank is not used.
  m.Pass();
  m.Press(VK_UP);
  m.Press(VK_ATTACK);
  EXPECT_EQ(g.FEnergyTanks, 1);
  EXPECT_EQ(s.MenuRefillHP, 0);
  EXPECT_EQ(m.CountPlays("hprecover"), 1);
}

TEST(PauseMenu, WeaponAndSuperTanksAreUsedOnlyWhenSomethingIsLow) {
  Menu m;
  m.Begin();
  TGame& g = m.g();
  TVoltaro& h = m.hero();
  TStageSceneState& s = m.s();
  g.FWeaponTanks = 1;
  g.FSuperTanks = 1;
  m.Open();
  auto at = [&](int cursor) {
    s.MenuCursor = cursor;
    m.Press(VK_ATTACK);
  };
  // Everything full: neither tank is used.
  at(kMenuWeaponTank);
  at(kMenuSuperTank);
  EXPECT_EQ(g.FWeaponTanks, 1);
  EXPECT_EQ(g.FSuperTanks, 1);
  EXPECT_EQ(m.CountPlays("hprecover"), 0);
  // The weapon tank: every energy 1-15 by 10 a step, each cut to 280.
  h.FEnergy[2] = 275;
  h.FEnergy[5] = 100;
  h.FEnergy[15] = 265;
  at(kMenuWeaponTank);
  EXPECT_EQ(g.FWeaponTanks, 0);
  EXPECT_EQ(m.CountPlays("hprecover"), 1);
  int steps = 0;
  for (int i = 0; i < 100 && s.MenuRefillWeapons != 0; ++i) {
    const int e5 = h.FEnergy[5];
    m.Pass();
    if (h.FEnergy[5] != e5) ++steps;
  }
  EXPECT_EQ(steps, 18);
  for (int w = 0; w < kWeaponCount; ++w) EXPECT_EQ(h.FEnergy[static_cast<size_t>(w)], 280) << w;
  EXPECT_EQ(s.MenuCursor, kMenuBuster);
  // The super tank for the health alone.
  h.FHP = 250;
  at(kMenuSuperTank);
  EXPECT_EQ(g.FSuperTanks, 0);
  EXPECT_EQ(s.MenuRefillHP, 1);
  EXPECT_EQ(s.MenuRefillWeapons, 0);
  for (int i = 0; i < 30 && s.MenuRefillHP != 0; ++i) m.Pass();
  EXPECT_EQ(h.FHP, 280);
  // With no tank left nothing happens.
  h.FHP = 100;
  at(kMenuSuperTank);
  at(kMenuEnergyTank);
  EXPECT_EQ(s.MenuRefillHP, 0);
  EXPECT_EQ(m.CountPlays("hprecover"), 2);
}

// ---- Choosing a weapon ----

TEST(PauseMenu, ANewWeaponClearsTheFieldAndFiresAsItself) {
  Menu m;
  m.Begin("morbek4");
  TGame& g = m.g();
  TVoltaro& h = m.hero();
  TStageSceneState& s = m.s();
  g.FItemSet = SetOf({ibDogJet, ibShield});
  // The shield up and a shot out, a dog jet about, the adaptor docked, a charge going.
  h.FWeapon = 13;
  m.Pass();
  ASSERT_TRUE(RectIsSet(h.FGuardBox));
  m.Tap(VK_ATTACK);
  ASSERT_EQ(g.FHeroAttacks->Count(), 1);
  g.AddEnemyAttack(new TDakoJet(&g, h.FX, h.FY, 0, &h));
  h.FAdaptorOn = 1;
  h.FFistReady = 0;
  // The same weapon again changes nothing.
  m.Open();
  EXPECT_EQ(s.MenuCursor, 12);
  m.Close();
  EXPECT_EQ(h.FWeapon, 13);
  EXPECT_TRUE(RectIsSet(h.FGuardBox));
  EXPECT_EQ(CountIn<TDakoJet>(*g.FEnemyAttacks), 1);
  EXPECT_EQ(h.FAdaptorOn, 1);
  // Up to the dog coil (slot 8) and confirmed.
  g.FHeroAttacks->Make<TBuster>(&g, h.FX + 20, h.FY + 3, uint8_t{0}, &h, uint8_t{0});
  m.Open();
  h.FCharge = 50;
  h.FShootTimer = 9;
  m.Press(VK_UP);
  ASSERT_EQ(s.MenuCursor, 8);
  const int starts = m.CountPlays("start");
  m.Tap(VK_ATTACK);
  EXPECT_EQ(h.FWeapon, 9);
  EXPECT_TRUE(g.FHeroAttacks->IsEmpty());
  EXPECT_FALSE(RectIsSet(h.FGuardBox));
  EXPECT_EQ(CountIn<TDakoJet>(*g.FEnemyAttacks), 0);
  EXPECT_EQ(h.FAdaptorOn, 0);
  EXPECT_EQ(h.FFistReady, 1);
  EXPECT_EQ(h.FCharge, 0);
  EXPECT_EQ(h.FShootTimer, 0);
  EXPECT_EQ(m.CountPlays("start"), starts + 1);
  EXPECT_EQ(g.FSE->FChannelKeys[7], "start");
  EXPECT_EQ(s.MenuClosed, 1);
  // The closing fade-out draws nothing; at its end the stage fades in and channels 0 and 1
  // sound again.
  const std::vector<uint8_t> menu = g.FFrameBuffer;
  while (g.FFadeLevel != 0) {
    m.Pass();
    EXPECT_EQ(g.FFrameBuffer, menu);
  }
  EXPECT_EQ(Volume(g, 0), -10000);
  m.Pass();
  EXPECT_FALSE(s.MenuBitmap);
  EXPECT_EQ(g.FFadeState, 0);
  EXPECT_EQ(Volume(g, 0), 0);
  EXPECT_EQ(Volume(g, 1), 0);
  m.Pass(16);
  // Weapon 9 calls the dog coil.
  m.Stand(100);
  m.Press(VK_ATTACK);
  EXPECT_EQ(CountIn<TDakoCoil>(*g.FHeroAttacks), 1);
  // Weapon 10 calls the dog jet into the enemy attacks; the dog coil goes with the change.
  m.Open();
  m.Press(VK_RIGHT);
  ASSERT_EQ(s.MenuCursor, 9);
  m.Close();
  EXPECT_EQ(h.FWeapon, 10);
  EXPECT_TRUE(g.FHeroAttacks->IsEmpty());
  m.Stand(100);
  m.Press(VK_ATTACK);
  EXPECT_EQ(CountIn<TDakoJet>(*g.FEnemyAttacks), 1);
  EXPECT_EQ(h.FEnergy[10], 280);  // calling it costs nothing
}

// ---- The exit ----

TEST(PauseMenu, TheExitLeavesOnlyAThemedStageWhoseBossIsDefeated) {
  struct Case {
    const char* what;
    const char* stage;
    TBossSet bosses;
    int stageBoss;  // set after the entry, or 0 to keep the stage's own
    bool leaves;
  };
  const Case cases[] = {
      {"glacio, its boss defeated", "glacio", SetOf({1}), 0, true},
      {"glacio, its boss still there", "glacio", SetOf({0, 2, 3}), 0, false},
      {"a fortress stage", "morbek4", SetOf({0, 1, 2, 3, 4, 5, 6, 7, 8}), 0, false},
      {"a stage without a boss number", "glacio", SetOf({0, 1, 2}), -100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Menu m;
    m.Begin(c.stage);
    TGame& g = m.g();
    TStageSceneState& s = m.s();
    if (c.stageBoss != 0) g.FStageBoss = c.stageBoss;
    g.FBossSet = c.bosses;
    g.FItemSet = SetOf({ibExit});
    g.FFromGameOver = 1;
    m.Open();
    // The exit is reached only from the super tank.
    for (int key : {VK_UP, VK_RIGHT, VK_RIGHT, VK_RIGHT}) m.Press(key);
    ASSERT_EQ(s.MenuCursor, kMenuExit);
    const int starts = m.CountPlays("start");
    m.Tap(VK_ATTACK);
    if (!c.leaves) {
      EXPECT_EQ(s.MenuExit, 0);
      EXPECT_EQ(m.CountPlays("start"), starts);
      m.Pass(20);
      EXPECT_EQ(g.FFadeLevel, 16);
      EXPECT_EQ(s.MenuClosed, 0);
      EXPECT_EQ(g.FScene, 2);
      continue;
    }
    EXPECT_EQ(s.MenuExit, 1);
    EXPECT_EQ(m.CountPlays("start"), starts + 1);
    EXPECT_EQ(g.FFadeState, 1);
    while (g.FFadeLevel != 0) m.Pass();
    EXPECT_EQ(g.FNextScene, kNoScene);
    const int stops = m.Events("bgm stop");
    m.Pass();
    EXPECT_EQ(g.FNextScene, 4);
    EXPECT_EQ(g.FFromGameOver, 0);
    EXPECT_EQ(g.FSkipTicks, 60);
    EXPECT_EQ(m.Events("bgm stop"), stops + 1);
    for (int i = 0; i < 80 && g.FScene == 2; ++i) m.Pass();
    EXPECT_EQ(g.FScene, 4);
  }
}

// ---- The picture ----

// The menu's picture composed here from the placeholder sheets, cell by cell.
struct Picture {
  std::vector<uint8_t> px = std::vector<uint8_t>(256 * 224, 0);
  void Cell(const CBitmap8& b, int x, int y, int sx, int sy, int w, int h, bool transparent = false) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const int dx = x + i, dy = y + j, bx = sx + i, by = sy + j;
        if (dx < 0 || dy < 0 || dx >= 256 || dy >= 224 || bx >= b.Width || by >= b.Height) continue;
        const uint8_t c = b.Pixels[static_cast<size_t>(by * b.Width + bx)];
        if (!transparent || c != 255) px[static_cast<size_t>(dy * 256 + dx)] = c;
      }
  }
  void Fill(int x, int y, int w, int h, uint8_t c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) px[static_cast<size_t>(j * 256 + i)] = c;
  }
  // The gauge's spent part: black, then every other pixel of rows 3 and 4 in the dot colour.
  void Spent(int x, int y, int w, uint8_t dots) {
    Fill(x, y, w, 8, 15);
    for (int i = x; i < x + w; i += 2) px[static_cast<size_t>((y + 3) * 256 + i)] = px[static_cast<size_t>((y + 4) * 256 + i)] = dots;
  }
  void Digit(const CBitmap8& font, int n, int x, int y) {
    const int cell = FontIndex(static_cast<char16_t>(u'０' + n));
    Cell(font, x, y, (cell % 16) * 8, (cell / 16) * 8, 8, 8, true);
  }
};

TEST(PauseMenu, ThePictureShowsSlotsGaugesTanksAndPreviews) {
  Menu m;
  m.Begin();
  TGame& g = m.g();
  TVoltaro& h = m.hero();
  TStageSceneState& s = m.s();
  g.FBossSet = SetOf({1, 3, 8});  // slots 0, 1, 5
  g.FItemSet = SetOf({0, 1, 2, 3, 5, 6, 7, 8});  // the adaptor, the jet, the homing part, the exit, the balancer
  g.FEnergyTanks = 0;
  g.FWeaponTanks = 3;
  g.FSuperTanks = 1;
  g.FLives = 12;  // more than one digit holds: no digit at all
  h.FHP = 135;
  h.FEnergy[2] = 95;
  h.FEnergy[6] = 0;
  h.FEnergy[9] = 275;
  h.FEnergy[10] = 270;
  h.FWeapon = 2;
  m.Open();
  const CBitmap8& menu = *g.FBitmaps->Find("menu");
  const CBitmap8& items = *g.FBitmaps->Find("menuitem");
  const CBitmap8& heroSheet = *g.FBitmaps->Find("voltaro");
  const CBitmap8& itemSheet = *g.FBitmaps->Find("item");
  const CBitmap8& font = *g.FBitmaps->Find("text");
  auto expected = [&](int cursor) {
    Picture p;
    p.Cell(menu, 0, 0, 0, 0, 256, 224);
    p.Fill(105 - 28, 33, 28, 6, 15);  // 135: 14 notches spent
    const int energySpent[16] = {0, 0, 36, 0, 0, 0, 56, 0, 0, 0, 2};
    for (int slot : {0, 1, 5, 8, 9, 10}) {
      const int w = slot + 1, x0 = (w % 2) * 112, y0 = (w / 2) * 16;
      const bool sel = slot == cursor;
      p.Cell(items, x0 + 24, y0 + 56, sel ? 16 : 0, w * 16, 16, 16);
      p.Cell(items, x0 + 49, y0 + 57, sel ? 64 : 128, 7 * slot + 23, 64, 7);
      p.Cell(items, x0 + 49, y0 + 64, 64, sel ? 8 : 0, 55, 8);
      if (const int a = energySpent[w]) p.Spent(x0 + 105 - a, y0 + 64, a, sel ? 44 : 16);
    }
    p.Cell(items, 224, 184, cursor == kMenuExit ? 48 : 32, 80, 16, 24);
    const int counts[3] = {0, 3, 1};
    for (int t = 0; t < 3; ++t) {
      p.Cell(items, 80 + 24 * t, 184, 32, 32 + 16 * t, 16, 16);
      p.Digit(font, counts[t], 88 + 24 * t, 201);
    }
    if (cursor >= 16) p.Cell(items, 80 + 24 * (cursor - 16), 184, 48, 32 + 16 * (cursor - 16), 16, 16);
    p.Cell(items, 48, 184, 48, 0, 16, 24);
    p.Cell(items, 16, 184, 32, 0, 16, 24);
    p.Cell(items, 144, 24, 32, 176, 16, 16);
    p.Cell(items, 160, 24, 48, 176, 16, 16);
    p.Cell(items, 176, 24, 32, 192, 16, 16);
    p.Cell(items, 192, 24, 48, 192, 16, 16);
    if (cursor == kMenuBuster) {
      p.Cell(items, 24, 56, 16, 0, 16, 16);
      p.Cell(items, 49, 57, 64, 16, 64, 7);
      p.Cell(items, 49, 64, 64, 8, 55, 8);
    }
    // The previews of the weapon under the cursor (2, 6 and 10 here; the rest the buster's).
    const int heroY = cursor == 1 ? 416 : cursor == 5 ? 672 : cursor == 9 ? 288 : 32;
    const int itemY = cursor == 1 ? 176 : cursor == 5 ? 240 : cursor == 9 ? 144 : 32;
    p.Cell(heroSheet, 16, 11, 32, heroY, 32, 32, true);
    p.Cell(itemSheet, 164, 187, 96, itemY, 16, 16, true);
    return p.px;
  };
  ASSERT_EQ(s.MenuCursor, 1);
  EXPECT_EQ(g.FFrameBuffer, expected(1));
  m.Press(VK_DOWN);  // 1 -> 3, 5: the noise
  ASSERT_EQ(s.MenuCursor, 5);
  EXPECT_EQ(g.FFrameBuffer, expected(5));
  m.Press(VK_DOWN);  // 5 -> 7, 9: the dog jet
  ASSERT_EQ(s.MenuCursor, 9);
  EXPECT_EQ(g.FFrameBuffer, expected(9));
  s.MenuCursor = kMenuSuperTank;
  m.Pass();
  EXPECT_EQ(g.FFrameBuffer, expected(kMenuSuperTank));
  m.Press(VK_RIGHT);
  ASSERT_EQ(s.MenuCursor, kMenuExit);
  EXPECT_EQ(g.FFrameBuffer, expected(kMenuExit));
  m.Press(VK_DOWN);  // from the bottom row to the buster
  ASSERT_EQ(s.MenuCursor, kMenuBuster);
  EXPECT_EQ(g.FFrameBuffer, expected(kMenuBuster));
}

}  // namespace
}  // namespace vqx
