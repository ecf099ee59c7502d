// The placeholder "glacio": twelve sections on a map of 14 screens by 3 screen rows, laid out
// so that the positions its objects know match. Sections 0 to 5 lie side by side on the top
// screen row (0 the plain start room, 2 the continue section); section 5 has a hole in its
// floor, a scroll down into the shaft of section 6 (second screen row) and on down into
// section 7 on the third screen row, which spans x 768 to 2304: its lower level (floor top
// y 640) runs its whole width, its upper level (floor top y 528) from x 1360 on, so that the
// camera setter's rule (past x 1440 the upper level scrolls left only to 1280, the lower
// one to 768) has both levels to work on. The hero lands on the upper level, drops to the
// lower one at its left end and leaves it at the right, through sections 8, 9 and 10 into
// the boss room, section 11: walls at both ends, a ceiling at y 480-495, a flat floor of the
// chips whose icy look lies 6 chips before them.
//
// The way through: 0 and 1 (plain rooms), 2 (a strip of meltable ice and a foothold over a
// pit), 3 (the skater, whose bounds keep it clear of where the hero starts or comes in; the
// icicle walker under a ceiling), 4 (a low wall that shelters the start from the bear's ice
// blocks, the bear; the bomb sled and a low wall that wrecks it), 5 (the bear that calls
// icicles; the hole), 6 (the shaft), 7 (the
// camera setter; icicle walkers under the upper level, a skater, a bear and meltable ice on
// the lower level), 8 (a foothold over a pit, a skater), 9 (an icicle walker, a bomb sled),
// 10 (the meltable ice, the O plate) and 11, which is solid behind its right wall and over
// its ceiling (behind its left wall lies the way in).
#include <string>
#include <vector>

#include "bosses/glacio/glacioman.h"
#include "enemies/glacio/glacio_enemies.h"
#include "enemies/glacio/glacio_terrain.h"
#include "tools/content/canvas.h"
#include "tools/content/records.h"
#include "tools/content/sheets.h"
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {

// The sections off the top screen row and their screens.
constexpr size_t kShaft = 6, kLevels = 7, kBossRoom = 11;
constexpr int kLevelsLeft = 3, kLevelsRight = 9;  // section 7, in screens
constexpr int kShaftScreen = 7;
constexpr int kMapScreens = 14, kMapRows = 3 * kScreenRows;
// Rows of the third screen row: the floor (tops of the lower level and of sections 8-11),
// the upper level of section 7, the boss room's ceiling.
constexpr int kLowFloor = 2 * kScreenRows + 12;  // 40: y 640
constexpr int kUpperFloor = 33;                  // y 528
constexpr int kUpperFrom = 85;                   // x 1360
constexpr int kBossCeiling = 30;                 // y 480
// The hole in section 5's floor and the shaft below it: the hero falls through columns
// 118-121; the shaft's walls stand in columns 116 and 123.
constexpr int kHoleFrom = 118, kHoleTo = 122;
constexpr int kShaftLeftWall = 116, kShaftRightWall = 123;
// Section 4, columns from its left end: the sheltering low wall and the bear, right of it.
constexpr int kShelterColumn = 5, kBearColumn = 10;
// Section 3, columns from its left end: the skater and its bounds, its left one well right of
// the hero's start (column 2) and of where the scroll from section 2 leaves him (column 1).
constexpr int kSkaterColumn = 14, kSkaterLeft = 7, kSkaterRight = 17;
// Chips of the stage's sheet: meltable ground (its icy look 8 before), the boss room's floor
// (its icy look 6 before).
constexpr uint16_t kMeltGround = 26, kBossFloor = 12;

void Tiles(writers::StageMap& m, const StageLayout& l) {
  // Section 2: meltable ground and a pit under the foothold.
  const int s2 = FirstColumn(l, 2);
  ClearLedge(m, l, 2);
  for (int c = s2 + 1; c < s2 + 8; ++c) m.SetBack(c, 12, static_cast<uint16_t>(kMeltGround + c % 2));
  ClearCells(m, s2 + 10, s2 + 14, 12, 14);
  // Section 3: the icicle walker's ceiling over its second screen.
  const int s3 = FirstColumn(l, 3);
  ClearLedge(m, l, 3);
  FillTiles(m, s3 + 18, s3 + 30, 2, 4, kWall, kSolid);
  // Section 4: the low wall that breaks the bear's ice blocks before they reach the hero where
  // he starts or comes in, and the one that wrecks the sled.
  const int s4 = FirstColumn(l, 4);
  ClearLedge(m, l, 4);
  m.SetTile(s4 + kShelterColumn, 11, kWall, kSolid);
  m.SetTile(s4 + 16, 11, kWall, kSolid);
  // Section 5: the hole.
  ClearLedge(m, l, 5);
  ClearCells(m, kHoleFrom, kHoleTo, 12, 14);
  // The unused top-row screens of the sections that lie elsewhere.
  ClearCells(m, 8 * kScreenColumns, kMapScreens * kScreenColumns - 1, 0, kScreenRows);
  // Section 6: the shaft, a ledge to start on at its left.
  FillTiles(m, kShaftScreen * kScreenColumns, kShaftLeftWall + 1, kScreenRows, 2 * kScreenRows, kWall, kSolid);
  FillTiles(m, kShaftRightWall, (kShaftScreen + 1) * kScreenColumns, kScreenRows, 2 * kScreenRows, kWall, kSolid);
  m.SetTile(kShaftLeftWall + 1, 25, kPlatform, kSolid);
  // The third screen row: the floor from section 7 to the boss room.
  const int rowFrom = kLevelsLeft * kScreenColumns, rowTo = 13 * kScreenColumns;
  GroundTiles(m, rowFrom, rowTo, kLowFloor, kLowFloor + 2);
  // Section 7: its left wall, the upper level, meltable ground at the lower level's left.
  FillTiles(m, rowFrom, rowFrom + 1, 2 * kScreenRows, kLowFloor, kWall, kSolid);
  GroundTiles(m, kUpperFrom, kLevelsRight * kScreenColumns, kUpperFloor, kUpperFloor + 2);
  for (int c = rowFrom + 2; c < rowFrom + 12; ++c) m.SetBack(c, kLowFloor, static_cast<uint16_t>(kMeltGround + c % 2));
  // Section 8: a pit under the foothold.
  ClearCells(m, 148, 152, kLowFloor, kLowFloor + 2);
  // Section 9: the icicle walker's ceiling.
  FillTiles(m, 162, 174, 29, 31, kWall, kSolid);
  // Section 10: meltable ground; the lintel over the way into the boss room.
  for (int c = 178; c < 186; ++c) m.SetBack(c, kLowFloor, static_cast<uint16_t>(kMeltGround + c % 2));
  FillTiles(m, 191, 192, 2 * kScreenRows, 34, kWall, kSolid);
  // Section 11: walls, ceiling, the floor chips that ice; solid map behind the right wall and
  // over the ceiling.
  FillTiles(m, 192, 193, 2 * kScreenRows, kLowFloor, kWall, kSolid);
  FillTiles(m, 207, 208, 2 * kScreenRows, kLowFloor, kWall, kSolid);
  FillTiles(m, 192, 208, 2 * kScreenRows, kBossCeiling + 1, kWall, kSolid);
  FillTiles(m, 208, m.Columns(), 2 * kScreenRows, kMapRows, kWall, kSolid);
  FillTiles(m, 192, 208, kScreenRows, 2 * kScreenRows, kWall, kSolid);
  for (int c = 192; c < 208; ++c) m.SetBack(c, kLowFloor, static_cast<uint16_t>(kBossFloor + c % 2));
}

// The sections off the top screen row: left, top, right, bottom in screens, and the start.
bool Camera(const StageLayout&, size_t n, std::string& line) {
  struct Room {
    size_t Section;
    int Left, Top, Right, Bottom, Column, Row;
  };
  static const Room kRooms[] = {
      {kShaft, kShaftScreen, 1, kShaftScreen + 1, 2, kShaftLeftWall + 1, 23},
      {kLevels, kLevelsLeft, 2, kLevelsRight, 3, 50, kLowFloor - 2},
      {8, 9, 2, 10, 3, 146, kLowFloor - 2},
      {9, 10, 2, 11, 3, 162, kLowFloor - 2},
      {10, 11, 2, 12, 3, 178, kLowFloor - 2},
      {kBossRoom, 12, 2, 13, 3, 195, kLowFloor - 2},
  };
  for (const Room& r : kRooms)
    if (r.Section == n) {
      line = Join({r.Column, r.Row, r.Left, r.Top, r.Right, r.Bottom});
      return true;
    }
  return false;
}

bool Exits(const StageLayout&, size_t n, std::vector<std::string>& exits) {
  const std::string low = std::to_string(kLowFloor - 2);
  switch (n) {
    case 5: exits = {"116,12,sdDown,6"}; return true;
    case kShaft: exits = {"116,26,sdDown,7"}; return true;
    case kLevels: exits = {"143," + low + ",sdRight,8"}; return true;
    case 8: exits = {"159," + low + ",sdRight,9"}; return true;
    case 9: exits = {"175," + low + ",sdRight,10"}; return true;
    case 10: exits = {"191," + low + ",sdRight,11"}; return true;
    case kBossRoom: exits.clear(); return true;
    default: return false;
  }
}

std::vector<std::string> Spawns(const StageLayout& l, size_t n) {
  // Top-row sections, in columns from the section's left end; the skater's bounds are map
  // columns.
  const int x3 = FirstColumn(l, 3);
  switch (n) {
    case 2: return PlaceInSection(l, n, {"meltice,1,12,7", "iceasiba,10,12"});
    case 3:
      return PlaceInSection(
          l, n,
          {"sattacker," + Join({kSkaterColumn, 10}) + ",cdLeft," + Join({x3 + kSkaterLeft, x3 + kSkaterRight}),
           "turarateku,22,4,cdRight"});
    case 4:
      return PlaceInSection(l, n, {"sirokuma," + Join({kBearColumn, 9}) + ",cdLeft", "bombsleigh,26,10,cdLeft"});
    case 5: return PlaceInSection(l, n, {"sirokuma,11,9,cdLeft,1"});
    default: break;
  }
  // The sections below, in map columns.
  const std::string low = std::to_string(kLowFloor - 2), bear = std::to_string(kLowFloor - 3);
  switch (n) {
    case kLevels:
      return {"csg2,0,0",
              "meltice,50,40,10",
              "sattacker,64," + low + ",cdLeft,52,78",
              "sirokuma,72," + bear + ",cdLeft,1",
              "turarateku,100,35,cdLeft",
              "turarateku,124,35,cdRight"};
    case 8: return {"iceasiba,148,40", "sattacker,156," + low + ",cdLeft,152,156"};
    case 9: return {"turarateku,166,31,cdLeft", "bombsleigh,172," + low + ",cdLeft"};
    case 10:
      return {"meltice,178,40,8", "oplate,187,39"};
    case kBossRoom: return {"glacioman,200,37,cdLeft"};
    default: return {};
  }
}

std::vector<writers::EnemyRecord> Records() {
  using A = Animation;
  using B = TSirokuma;
  // The classes with tables of their own: their records hold the same tables.
  const A bear = A().At(B::eRoar).Show(0, 20).At(B::eShout).Show(1, 15).Show(2, 15).At(B::eRoarHold).Show(0, 0)
                     .At(B::eLift).Show(4, 5).Show(5, 5).At(B::eLiftLoop).JumpTo(B::eLift)
                     .At(B::eThrow).Show(6, 8).Show(7, 8).At(B::eRelease).Show(8, 8).Show(7, 8)
                     .At(B::eThrowHold).Show(0, 0)
                     .At(B::eCall).Show(1, 15).Show(2, 15).At(B::eCallDrop).Show(3, 30).At(B::eCallHold).Show(0, 0);
  using S = TSAttacker;
  const A skater = A().At(S::eStart).Show(0, 10).At(S::eGlide).Show(1, 3).Show(2, 3).At(S::eGlideLast).Show(0, 3)
                       .At(S::eGlideLoop).JumpTo(S::eGlide)
                       .At(S::eBrake).Show(3, 10).Show(4, 10).At(S::eStand).Show(5, 0);
  using W = TTuraraTeku;
  A walker;
  walker.At(W::eWalk);
  for (int f : {0, 1, 0, 2, 4, 5, 4, 6, 0, 1, 0}) walker.Show(f, 8);
  walker.At(W::eBareWalk);
  for (int f : {8, 9, 8, 10, 12, 13, 12, 14, 8, 9, 8}) walker.Show(f, 8);
  walker.At(W::eDrop).Show(0, 5).Show(3, 5).Show(0, 5).Show(3, 5).Show(0, 30).At(W::eDropHold).Show(9, 0)
      .Show(0, 0).Show(0, 0)
      .At(W::eStand).Show(0, 0)
      .Show(0, 0).Show(0, 0).Show(0, 0).Show(0, 0).Show(0, 0).Show(0, 0)
      .At(W::eBare).Show(8, 0)
      .At(W::eRegrow).Show(8, 5).Show(11, 5).Show(8, 5).Show(11, 5).Show(8, 30).At(W::eRegrowHold).Show(7, 0);
  A sled;
  for (int g = 0; g <= TBombSleigh::kLastGroup; ++g)
    sled.At(g * TBombSleigh::kGroupEntries).Show(g, 3).Show(g + 4, 3).Show(g + 8, 3).JumpTo(g * TBombSleigh::kGroupEntries);
  A boss;
  {
    std::vector<int> frames, ticks;
    const std::string f(kGlacioFrames), d(kGlacioDurations);
    for (size_t at = 0, next = 0; next != std::string::npos; at = next + 1) {
      next = f.find(',', at);
      frames.push_back(std::stoi(f.substr(at, next - at)));
    }
    for (size_t at = 0, next = 0; next != std::string::npos; at = next + 1) {
      next = d.find(',', at);
      ticks.push_back(std::stoi(d.substr(at, next - at)));
    }
    for (size_t i = 0; i < frames.size(); ++i) boss.Show(frames[i], ticks[i]);
    boss.At(geDropLanded + 1);
  }
  return {
      Record("sirokuma", 60, 48, 48, 3, "6,8,42,47,6,8,42,47,0,0,0,0,0,0,0,0", bear),
      Record("sattacker", 30, 32, 32, 3, "4,2,28,31,4,2,28,31,0,0,0,0,0,0,0,0", skater),
      // Touch box: the body and the icicle under it; damage box: the body.
      Record("turarateku", 30, 48, 48, 2, "8,0,40,40,8,0,40,24,0,0,0,0,0,0,0,0", walker),
      Record("bombsleigh", 40, 64, 32, 3, "20,6,63,31,20,6,63,31,0,0,0,0,0,0,0,0", sled),
      // HP a multiple of 10: the intro fills it to 280. Touch box = damage box, its left edge
      // 9 or more (moved 9 px left when he faces right).
      Record("glacioman", 10, 48, 48, 4, "10,6,38,47,10,6,38,47,0,0,0,0,0,0,0,0", boss),
  };
}

constexpr uint8_t kIce = 48 + 12, kIceDark = 32 + 12, kSnow = kWhite, kGround = 16 + 7, kGroundLight = 32 + 7;

// A 16 x 16 block of ice at (x, y).
void IceBlock(Canvas& c, int x, int y) {
  c.Fill(x + 1, y + 1, 14, 14, kIce);
  c.Frame(x + 1, y + 1, 14, 14, kIceDark);
  c.Fill(x + 3, y + 3, 4, 2, kSnow);
}

bool Sheet(const std::string& key, CBitmap8& out) {
  if (key == "stg_glacio") {
    // The common chips, with the icy looks of the meltable ground (18-19, the ground 26-27)
    // and of the boss room's floor (6-7, the floor 12-13).
    Canvas c(256, 512, kTransparent);
    c.bitmap() = ChipSheet(512);
    for (int n : {kMeltGround - 8, kMeltGround - 7, kBossFloor - 6, kBossFloor - 5}) {
      const int x = n % 16 * 16, y = n / 16 * 16;
      c.Fill(x, y, 16, 16, kIce);
      c.Fill(x, y, 16, 3, kSnow);
      c.Fill(x + 4 + n % 2 * 6, y + 6, 3, 2, kSnow);
      c.Frame(x, y, 16, 16, kIceDark);
    }
    for (int n : {static_cast<int>(kMeltGround), kMeltGround + 1, static_cast<int>(kBossFloor), kBossFloor + 1}) {
      const int x = n % 16 * 16, y = n / 16 * 16;
      c.Fill(x, y, 16, 16, kGround);
      c.Fill(x, y, 16, 3, kSnow);
      c.Fill(x + 3 + n % 2 * 7, y + 8, 4, 3, kGroundLight);
    }
    out = c.bitmap();
    return true;
  }
  if (key == "sirokuma_at") {
    // The block (frames 0-2), its trail (row 16), the icicle (cell 3, 16 x 32).
    Canvas c(64, 32, kTransparent);
    for (int f = 0; f < 3; ++f) {
      IceBlock(c, f * 16, 0);
      c.Fill(f * 16 + 10 - 2 * f, 10, 3, 3, kSnow);
    }
    for (int f = 0; f < 3; ++f)
      for (int i = 0; i < 3; ++i) c.Fill(f * 16 + 2 + i * 5 + f, 26 - i * 2, 3, 3, kSnow);
    for (int y = 0; y < 23; ++y) {
      const int w = 12 - y / 2;
      if (w > 0) c.Fill(48 + 8 - w / 2, y, w, 1, y < 3 ? kSnow : kIce);
    }
    out = c.bitmap();
    return true;
  }
  if (key == "iceasiba") {
    // The foothold whole and cracking (four 64 x 16 cells stacked), the shards at y 64.
    Canvas c(64, 80, kTransparent);
    for (int f = 0; f < 4; ++f) {
      c.Fill(0, f * 16, 64, 16, kIce);
      c.Fill(0, f * 16, 64, 3, kSnow);
      c.Frame(0, f * 16, 64, 16, kIceDark);
      for (int k = 0; k < f * 3; ++k) c.Fill(6 + k * 7, f * 16 + 4 + k % 3 * 3, 1, 8, kIceDark);
    }
    for (int s = 0; s < 4; ++s) {
      c.Fill(s * 16 + 4 + s % 2 * 2, 68, 6, 5, kIce);
      c.Set(s * 16 + 5, 68, kSnow);
    }
    out = c.bitmap();
    return true;
  }
  if (key == "turaraattack") {
    // The icicle falling and lying (0), cracking (1-2).
    Canvas c(48, 16, kTransparent);
    for (int f = 0; f < 3; ++f)
      for (int y = 0; y < 16; ++y) {
        const int w = 12 - y * 3 / 4;
        if (w > 0) c.Fill(f * 16 + 8 - w / 2, y, w, 1, y < 2 ? kSnow : kIce);
        if (f > 0 && y % (4 - f) == 0) c.Set(f * 16 + 6 + y % 5, y, kIceDark);
      }
    out = c.bitmap();
    return true;
  }
  if (key == "glacioman_wp1") {
    // Frames 0-7 (0, 1, 4 and 5 shown), the shell fragments at y 32.
    Canvas c(64, 48, kTransparent);
    for (int f = 0; f < 8; ++f) {
      const int x = f % 4 * 16, y = f / 4 * 16;
      c.Fill(x + 4 - f % 2, y + 4 - f % 2, 8 + f % 2 * 2, 8 + f % 2 * 2, f == 1 ? kSnow : kIce);
      c.Frame(x + 4 - f % 2, y + 4 - f % 2, 8 + f % 2 * 2, 8 + f % 2 * 2, kIceDark);
    }
    for (int i = 0; i < 4; ++i) c.Fill(i * 16 + 4 + i, 36 + i % 2 * 2, 7 - i, 6, kIce);
    out = c.bitmap();
    return true;
  }
  if (key == "glacioman_wp2") {
    // The icicle forming (0-1) and whole (2), 16 x 32.
    Canvas c(48, 32, kTransparent);
    for (int f = 0; f < 3; ++f)
      for (int y = 0; y < 18 + f * 7; ++y) {
        const int w = 10 - y * 10 / (18 + f * 7);
        if (w > 0) c.Fill(f * 16 + 8 - w / 2, y, w, 1, y < 2 ? kSnow : kIce);
      }
    out = c.bitmap();
    return true;
  }
  if (key == "glacioman_wp3") {
    // The floor icer, two frames.
    Canvas c(32, 16, kTransparent);
    for (int f = 0; f < 2; ++f) {
      c.Fill(f * 16 + 1, 9, 14, 7, kIce);
      for (int i = 0; i < 3; ++i) c.Fill(f * 16 + 2 + i * 5 + f * 2, 6 + i % 2 * 2, 2, 3, kSnow);
    }
    out = c.bitmap();
    return true;
  }
  if (key == "sirokuma" || key == "turarateku")
    out = EffectSheet(key, 48, 48, 5, 3);  // frames 0-8 / 0-14
  else if (key == "sattacker")
    out = EffectSheet(key, 32, 32, 6, 1);  // frames 0-5
  else if (key == "bombsleigh")
    out = EffectSheet(key, 64, 32, 4, 3);  // frames 0-11
  else if (key == "bombsleigh_at")
    out = EffectSheet(key, 16, 16, 8, 1);  // frames 0-7
  else if (key == "bombsleigh_bomb")
    out = EffectSheet(key, 32, 32, 5, 1);  // frames 0-4
  else if (key == "glacioman")
    out = EffectSheet(key, 48, 48, 5, 7);  // frames 0-30
  else
    return false;
  return true;
}

}  // namespace

StageContent GlacioStage() {
  StageContent s;
  std::vector<int> screens = Screens(12);
  screens[3] = 2;
  screens[4] = 2;
  s.Layout = {.Key = "glacio",
              .Screens = screens,
              .MinColumns = kMapScreens * kScreenColumns,
              .MinRows = kMapRows,
              .ContinueScene = 2,
              .BossScene = static_cast<int>(kBossRoom)};
  s.AddTiles = Tiles;
  s.Camera = Camera;
  s.Exits = Exits;
  s.Spawns = Spawns;
  s.Records = Records;
  s.Sheet = Sheet;
  return s;
}

}  // namespace vqx::content
