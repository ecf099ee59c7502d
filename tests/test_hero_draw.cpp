// The hero's picture through the real stage tick: which cell of the hero sheet is drawn
// (weapon colour rows, shooting poses, status cells and their timing), where (mirroring, the
// slide's 1 px, the shot's forward shift), the teleport frames, the READY text; and the
// status display's gauges at several energies, the current boss's too. The sheets are marked cell by cell in memory
// so that the frame buffer tells which cell was drawn.
#include <gtest/gtest.h>

#include <optional>

#include "engine/assets.h"
#include "stage/boss.h"
#include "tests/test_hero_fixture.h"

namespace vqx {
namespace {

using test::HeroWorld;
using test::kStandY;

constexpr int kX = 96, kAirY = 100;

struct Cell {
  int column, row;
  bool operator==(const Cell&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Cell& c) { return os << "(" << c.column << ", " << c.row << ")"; }

// Marks every 32 x 32 cell of the hero sheet with its column (pixel 0) and row (pixels 1, 2)
// and makes the rest transparent; the warp sheet's cells with their number + 1.
void MarkSheets(TGame& g) {
  CBitmap8& s = *g.FBitmaps->Find("voltaro");
  for (auto& p : s.Pixels) p = 255;
  for (int r = 0; r < s.Height / 32; ++r)
    for (int c = 0; c < s.Width / 32; ++c) {
      uint8_t* cell = &s.Pixels[static_cast<size_t>(r * 32 * s.Width + c * 32)];
      cell[0] = static_cast<uint8_t>(1 + c);
      cell[1] = static_cast<uint8_t>(1 + r % 100);
      cell[2] = static_cast<uint8_t>(1 + r / 100);
    }
  // The effects that may show over him (the hit mark of a shock) leave his marks readable.
  for (auto& p : g.FBitmaps->Find("vulnerable")->Pixels) p = 255;
  CBitmap8& wsheet = *g.FBitmaps->Find("volt_warp");
  for (auto& p : wsheet.Pixels) p = 255;
  for (int n = 0; n < (wsheet.Width / 32) * (wsheet.Height / 32); ++n)
    wsheet.Pixels[static_cast<size_t>((n / (wsheet.Width / 32)) * 32 * wsheet.Width + (n % (wsheet.Width / 32)) * 32)] =
        static_cast<uint8_t>(1 + n);
}

uint8_t Pixel(TGame& g, int x, int y) {
  if (x < 0 || y < 0 || x >= 256 || y >= 224) return 0;
  return g.FFrameBuffer[static_cast<size_t>(y * 256 + x)];
}

// The cell whose marks lie at view (x, y) reading to the right (or to the left, mirrored).
std::optional<Cell> CellAt(TGame& g, int x, int y, bool mirrored = false) {
  const int d = mirrored ? -1 : 1;
  const uint8_t c = Pixel(g, x, y), r1 = Pixel(g, x + d, y), r2 = Pixel(g, x + 2 * d, y);
  if (c < 1 || c > 12) return std::nullopt;
  return Cell{(c - 1) * 32, ((r2 - 1) * 100 + (r1 - 1)) * 32};
}

// The cell drawn for the hero after one tick, looked for at his place, 1 px lower (slide)
// and 4 px ahead (a shot standing).
std::optional<Cell> DrawnCell(HeroWorld& w, int dx = 0, int dy = 0) {
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  const int x = h.FX - g.FCamera->X + dx, y = h.FY - g.FCamera->Y + dy;
  if (h.FDir == 1 || h.FState == hsLadder) {
    if (auto mirrored = CellAt(g, x + 31, y, true)) return mirrored;
  }
  return CellAt(g, x, y);
}

struct Pose {
  const char* name;
  int weapon, state, shoot = 0, charge = 0;
  uint8_t adaptor = 0, fist = 1;
  Cell expect{};
  int dx = 0, dy = 0;
};

TEST(HeroDraw, WeaponRowsAndShootingPoses) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  MarkSheets(g);
  // Standing shows frame 13 (column 32, row 32), in the air frame 19 (column 224, row 32),
  // sliding frame 12 (column 0, row 32). A shooting timer is counted down by one before the
  // drawing.
  const std::vector<Pose> poses = {
      {"buster", 0, hsStand, 0, 0, 0, 1, {32, 32}},
      {"buster charged", 0, hsStand, 0, 40, 0, 1, {32, 32 + 3 * 32}},
      {"buster shooting", 0, hsStand, 10, 0, 0, 1, {32, 64}, 4},
      {"ice cracker", 1, hsStand, 0, 0, 0, 1, {32, 32 + 320}},
      {"ice cracker shooting", 1, hsStand, 10, 0, 0, 1, {32, 32 + 352}, 4},
      {"thunder", 2, hsStand, 0, 0, 0, 1, {32, 32 + 384}},
      {"shield throw, early", 3, hsStand, 20, 0, 0, 1, {32, 32 + 480}},
      {"shield throw, middle", 3, hsStand, 12, 0, 0, 1, {64, 32 + 480}},
      {"shield throw, late", 3, hsStand, 5, 0, 0, 1, {96, 32 + 480}},
      {"shield throw in the air", 3, hsAir, 20, 0, 0, 1, {224, 32 + 480}},
      {"wheel in the air, late", 4, hsAir, 5, 0, 0, 1, {256, 32 + 544}},
      {"claw in the air", 5, hsAir, 17, 0, 0, 1, {128, 32 + 608}},
      {"claw standing, late", 5, hsStand, 3, 0, 0, 1, {96, 32 + 608}},
      {"noise charged", 6, hsStand, 0, 40, 0, 1, {32, 32 + 640 + 96}},
      {"bubble", 7, hsStand, 0, 0, 0, 1, {32, 32 + 896}},
      {"coil", 8, hsStand, 0, 0, 0, 1, {32, 32 + 960}},
      {"coil pose", 8, hsStand, 14, 0, 0, 1, {32, 32 + 992}},
      {"dog coil", 9, hsStand, 0, 0, 0, 1, {32, 32 + 256}},
      {"adaptor away", 11, hsStand, 0, 0, 0, 1, {32, 32 + 256}},
      {"adaptor docked", 11, hsStand, 0, 0, 1, 1, {32, 32 + 1248}},
      {"adaptor docked, fist out", 11, hsStand, 0, 0, 1, 0, {32, 32 + 1248 + 192}},
      {"bird", 12, hsStand, 0, 0, 0, 1, {32, 32}},
      {"shield", 13, hsStand, 0, 0, 0, 1, {32, 32 + 1728}},
      {"slide", 0, hsSlide, 0, 0, 0, 1, {0, 32}, 0, 1},
  };
  for (const Pose& p : poses) {
    SCOPED_TRACE(p.name);
    w.Place(kX, p.state == hsAir ? kAirY : kStandY, p.state);
    h.FHover = 1;
    h.FSlideTimer = 20;
    h.FWeapon = p.weapon;
    h.FShootTimer = p.shoot;
    h.FCharge = p.charge;
    h.FAdaptorOn = p.adaptor;
    h.FFistReady = p.fist;
    // A charge is shown while Attack is down (released, it would fire). The noise's charge
    // shows by itself: a press would fire its charged shot.
    w.Key(g.FAttackKey, p.charge > 0 && p.weapon != 6);
    w.Tick();
    EXPECT_EQ(DrawnCell(w, p.dx, p.dy), std::optional<Cell>(p.expect));
    EXPECT_EQ(h.FSheetRow, p.expect.row);
  }
  h.FWeapon = 0;
  h.FAdaptorOn = 0;
  h.FCharge = 0;
}

TEST(HeroDraw, MirroringFollowsTheFacingButNotOnALadder) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  MarkSheets(g);
  const int vx = kX - g.FCamera->X;
  w.Place(kX, kStandY, hsStand);
  h.FDir = 1;
  w.Tick();
  EXPECT_EQ(CellAt(g, vx + 31, kStandY - g.FCamera->Y, true), std::optional<Cell>({32, 32}));
  const int lx = test::HeroMapLayout::LadderX - 8;
  w.Place(lx, 120, hsLadder);
  g.FCamera->SetX(lx - 100);
  h.FDir = 1;
  w.Tick();
  const int lvx = lx - g.FCamera->X;
  EXPECT_TRUE(CellAt(g, lvx, 120 - g.FCamera->Y));  // unmirrored
  h.FShootTimer = 10;
  w.Tick();
  EXPECT_TRUE(CellAt(g, lvx + 31, 120 - g.FCamera->Y, true));  // mirrored while shooting
}

TEST(HeroDraw, StatusCellsAndTheirTiming) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  MarkSheets(g);
  auto place = [&] {
    w.Place(kX, kStandY, hsStand);
    h.FWeapon = 0;
  };
  // Frozen: column 224 for the first 4 ticks, then 256.
  place();
  h.FFrozenTimer = 180;
  for (int t = 1; t <= 6; ++t) {
    w.Tick();
    EXPECT_EQ(DrawnCell(w), std::optional<Cell>({t <= 4 ? 224 : 256, 1984})) << t;
  }
  // With the shield the status rows move.
  place();
  h.FWeapon = 13;
  h.FFrozenTimer = 180;
  w.Tick();
  EXPECT_EQ(DrawnCell(w), std::optional<Cell>({224, 2272}));
  // Shocked: 224, 256, 288, 6 ticks each.
  place();
  h.FShockTimer = h.FShockMeter = 180;
  for (int t = 1; t <= 18; ++t) {
    w.Tick();
    EXPECT_EQ(DrawnCell(w), std::optional<Cell>({224 + (t - 1) / 6 * 32, 2016})) << t;
  }
  // Stunned.
  place();
  h.FStunTimer = 100;
  w.Tick();
  EXPECT_EQ(DrawnCell(w), std::optional<Cell>({352, 1984}));
  // Knocked back: 3 ticks thrown back in his row, 3 the hurt cell, 3 not drawn.
  place();
  h.FKnockTimer = 30;
  for (int t = 1; t <= 9; ++t) {
    w.Tick();
    const auto cell = DrawnCell(w);
    if (t <= 3)
      EXPECT_EQ(cell, std::optional<Cell>({256, 32})) << t;
    else if (t <= 6)
      EXPECT_EQ(cell, std::optional<Cell>({352, 0})) << t;
    else
      EXPECT_FALSE(cell) << t;
  }
  // Invincible: 3 ticks drawn, 3 not.
  place();
  h.FInvulTimer = 90;
  for (int t = 1; t <= 12; ++t) {
    w.Tick();
    EXPECT_EQ(DrawnCell(w).has_value(), (t - 1) % 6 < 3) << t;
  }
  // In goo: the goo row, a column to the left; the goo timer counts only here.
  place();
  h.FGooTimer = 300;
  w.Tick();
  EXPECT_EQ(DrawnCell(w), std::optional<Cell>({0, 1984}));
  EXPECT_EQ(h.FGooTimer, 299);
  h.FInvulTimer = 30;
  w.Tick(5);
  EXPECT_EQ(h.FGooTimer, 299);
  h.FGooTimer = 0;
  h.FInvulTimer = 0;
  // Hidden by a grabbing boss: not drawn and the timers stand still.
  place();
  h.FKnockTimer = 20;
  h.FVisible = 0;
  w.Tick(5);
  EXPECT_FALSE(DrawnCell(w));
  EXPECT_EQ(h.FKnockTimer, 20);
  h.FVisible = 1;
  w.Tick();
  EXPECT_EQ(h.FKnockTimer, 19);
}

TEST(HeroDraw, TeleportFramesByWeaponAndTheReadyText) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  MarkSheets(g);
  for (auto [weapon, group] : {std::pair{0, 0}, {3, 12}, {8, 27}, {9, 3}, {12, 0}, {13, 3}}) {
    SCOPED_TRACE(weapon);
    w.Place(kX, kStandY, hsStand);
    h.FWeapon = weapon;
    h.SetState(hsTeleportIn, 0);
    h.FLandY = h.FY;  // already down: the warp pictures play
    w.Tick();         // entry 1: frame g + 1
    EXPECT_EQ(Pixel(g, kX - g.FCamera->X, kStandY - g.FCamera->Y), 1 + group + 1);
    w.Tick(3);  // entry 2
    EXPECT_EQ(Pixel(g, kX - g.FCamera->X, kStandY - g.FCamera->Y), 1 + group + 2);
    w.Tick(4);
    EXPECT_EQ(h.FState, hsStand);
    EXPECT_EQ(h.FReady, 1);
  }
  h.FWeapon = 0;

  auto readyPixels = [&] {
    int n = 0;
    for (int y = 96; y < 104; ++y)
      for (int x = 0; x < 256; ++x) n += Pixel(g, x, y) == 48;
    return n;
  };
  w.Place(kX, kStandY, hsReady);
  h.FCounter = 0;
  w.Tick();  // counter 1
  EXPECT_GT(readyPixels(), 0);
  h.FCounter = 5;
  w.Tick();  // counter 6: the blink's dark half
  EXPECT_EQ(readyPixels(), 0);
  w.Place(kX, kStandY, hsStand);
}

// The gauge at x, y 17-72: rows from the top drawn in black (the missing part), and the
// colour below.
std::pair<int, int> Gauge(TGame& g, int x) {
  int black = 0;
  while (black < 56 && Pixel(g, x + 3, 17 + black) == 15) ++black;
  return {black, black < 56 ? Pixel(g, x + 3, 17 + 55) : -1};
}

TEST(HeroHud, HealthAndWeaponGauges) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  // "bar" marked by its cells: 100 + column + 20 x row of gauges.
  CBitmap8& bar = *g.FBitmaps->Find("bar");
  for (int y = 0; y < bar.Height; ++y)
    for (int x = 0; x < bar.Width; ++x)
      bar.Pixels[static_cast<size_t>(y * bar.Width + x)] = static_cast<uint8_t>(100 + x / 9 + 20 * (y / 56));
  w.Place(kX, kStandY, hsStand);
  for (auto [hp, missing] : {std::pair{280, 0}, {275, 0}, {271, 0}, {270, 2}, {265, 2}, {200, 16}, {10, 54},
                             {1, 54}, {0, 56}, {-30, 56}}) {
    SCOPED_TRACE(hp);
    h.FHP = hp;
    w.Tick();
    EXPECT_EQ(Gauge(g, 24), std::make_pair(missing, missing < 56 ? 100 : -1));
  }
  // After a pit death the gauge shows the health he had.
  h.FHP = 0;
  g.FBarHP = 120;
  w.Tick();
  EXPECT_EQ(Gauge(g, 24).first, 32);
  g.FBarHP = 0;
  h.FHP = 280;

  // The weapon gauge, by weapon; the charging weapons 6 and 8 take their colour rows.
  struct W {
    int weapon, energy, charge, missing, colour;
  };
  for (const W& c : {W{1, 150, 0, 26, 101}, W{2, 280, 0, 0, 102}, W{8, 10, 0, 54, 140}, W{9, 270, 0, 2, 109},
                     W{10, 0, 0, 56, -1}, W{12, 100, 0, 36, 110}, W{6, 200, 0, 16, 120}, W{6, 200, 100, 16, 125},
                     W{6, 200, 40, 16, 122}}) {
    SCOPED_TRACE(c.weapon);
    h.FWeapon = c.weapon;
    h.FEnergy[static_cast<size_t>(c.weapon)] = c.energy;
    h.FCharge = c.charge;
    w.Tick();
    EXPECT_EQ(Gauge(g, 16), std::make_pair(c.missing, c.colour));
  }
  // No weapon gauge for the buster, the adaptor and the shield.
  for (int weapon : {0, 11, 13}) {
    h.FWeapon = weapon;
    h.FCharge = 0;
    w.Tick();
    const uint8_t p = Pixel(g, 19, 60);
    EXPECT_TRUE(p < 100 || p > 160) << weapon;
  }
  // Nothing while the display is off.
  h.FHudOn = 0;
  h.FWeapon = 0;
  w.Tick();
  const uint8_t p = Pixel(g, 27, 60);
  EXPECT_TRUE(p < 100 || p > 160);
}

class TFixtureBoss : public TBoss {
 public:
  using TBoss::TBoss;
  void Action() override {}
};

// The current boss's gauge at x 40 while it shows its bar: the column of "bar_boss" by its
// boss number, the missing part by its HP; none before the bar shows or once it is gone.
TEST(HeroHud, TheCurrentBossGaugeWhileItsBarShows) {
  HeroWorld w;
  TGame& g = w.g();
  CBitmap8& bar = *g.FBitmaps->Find("bar_boss");
  for (int y = 0; y < bar.Height; ++y)
    for (int x = 0; x < bar.Width; ++x) bar.Pixels[static_cast<size_t>(y * bar.Width + x)] = static_cast<uint8_t>(100 + x / 9);
  w.Place(kX, kStandY, hsStand);
  auto* boss = new TFixtureBoss(&g, 160, 100, 1, g.FVoltaro);
  g.AddEnemy(boss);
  boss->FBarBitmap = &bar;
  g.FCurrentBoss = boss;
  auto noGauge = [&] {
    const uint8_t p = Pixel(g, 43, 60);
    return p < 100 || p > 120;
  };
  boss->FHP = 280;
  w.Tick();
  EXPECT_TRUE(noGauge()) << "the bar is not shown yet";

  boss->FBarShown = 1;
  struct B {
    int bossNo, hp, missing, column;
  };
  for (const B& c : {B{0, 280, 0, 4}, B{1, 200, 16, 0}, B{2, 10, 54, 5}, B{4, 100, 36, 0}, B{7, 270, 2, 2},
                     B{8, 0, 56, -1}, B{11, 280, 0, 9}, B{14, 140, 28, 13}, B{15, 140, 28, 13}, B{16, 280, 0, 0}}) {
    SCOPED_TRACE(c.bossNo);
    boss->FBossNo = c.bossNo;
    boss->FHP = c.hp;
    w.Tick();
    EXPECT_EQ(Gauge(g, 40), std::make_pair(c.missing, c.column < 0 ? -1 : 100 + c.column));
  }
  // A boss freed (a section change clears the list) leaves no bar behind.
  g.FEnemies->Remove(boss);
  w.Tick();
  EXPECT_EQ(g.FCurrentBoss, nullptr);
  EXPECT_TRUE(noGauge());
}

}  // namespace
}  // namespace vqx
