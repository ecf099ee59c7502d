// The placeholder "rendo": nine sections on a map at least 304 x 28 tiles, the cells its
// scripts rewrite. The jungle's own objects are met on the way through it: the egg in
// section 0, the plated walker in section 1, two floating logs over a pit in section 2 and
// the rideable dinosaur in the last section, 8 (three screens: a gap it jumps, a low
// ceiling it ducks under and a step where it turns).
#include "enemies/rendo/dorsaplax.h"
#include "enemies/rendo/ovulor.h"
#include "enemies/rendo/rendo_platforms.h"
#include "tools/content/canvas.h"
#include "tools/content/records.h"
#include "tools/content/sheets.h"
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {

constexpr size_t kLogSection = 2, kRideSection = 8;
// Columns from the section's left end. The log pit is open to the map's bottom, 224 px
// below the view: a fall into it is lost.
constexpr int kPitFirst = 4, kPitLast = 11;
constexpr int kGapFirst = 20, kGapLast = 22;          // the dinosaur's gap
constexpr int kCeilingFirst = 28, kCeilingLast = 31;  // its low ceiling (row 8 only)
constexpr int kStepFirst = 40, kStepLast = 41;        // its step (rows 10-11)

void Open(writers::StageMap& m, int col, int row) { m.SetTile(col, row, 65535, 0); }

void AddTiles(writers::StageMap& m, const StageLayout& l) {
  const int logs = FirstColumn(l, kLogSection), ride = FirstColumn(l, kRideSection);
  for (int col = logs + kPitFirst; col <= logs + kPitLast; ++col)
    for (int row = 8; row < 14; ++row) Open(m, col, row);  // no ledge over the pit
  for (int col = ride + kGapFirst; col <= ride + kGapLast; ++col)
    for (int row = 12; row < 14; ++row) Open(m, col, row);
  for (int col = ride + kCeilingFirst; col <= ride + kCeilingLast; ++col) m.SetTile(col, 8, kPlatform, kSolid);
  for (int col = ride + kStepFirst; col <= ride + kStepLast; ++col)
    for (int row = 10; row < 12; ++row) m.SetTile(col, row, kWall, kSolid);
  // No ledge where the walker and the dinosaur walk through it, nor over the pit.
  for (size_t n : {size_t{1}, kLogSection, kRideSection}) {
    const int x0 = FirstColumn(l, n);
    for (int col = x0 + 8; col < x0 + 12; ++col) Open(m, col, 8);
    for (int row = 8; row < 12; ++row) Open(m, x0 + 12, row);
  }
}

std::vector<std::string> Spawns(const StageLayout& l, size_t n) {
  std::vector<std::string> lines;
  switch (n) {
    case 0:
      lines = {"ovulor,10,10"};
      break;
    case 1:
      lines = {"dorsaplax,9,8"};
      break;
    // Floating, their tops a pixel below the floor's.
    case kLogSection:
      lines = {"maruta,4,12,0", "maruta,8,12,1"};
      break;
    case kRideSection:
      lines = {"saddlor,4,7,cdRight"};
      break;
    default:
      break;
  }
  return PlaceInSection(l, n, lines);
}

std::vector<writers::EnemyRecord> Records() {
  // Their constructors make the animations; the records hold a still first entry.
  const Animation walker = Animation().At(TDorsaplax::eWalk).Show(0, 0);
  const Animation egg = Animation().At(TOvulor::eStill).Show(0, 0);
  const Animation dinosaur = Animation().At(TSaddlor::eAsleep).Show(0, 0);
  return {
      // Facing right: the body, the head low at the front (where the hero's shots fly), the
      // plates on the back turn shots away.
      Record("dorsaplax", 120, 96, 64, 4, "8,8,88,63,60,24,90,52,16,0,56,24,0,0,0,0", walker),
      // The hatchling's numbers (the egg holds 280 HP itself).
      Record("ovulor", 30, 32, 32, 2, "6,4,26,31,6,4,26,31,0,0,0,0,0,0,0,0", egg),
      // Harmless to touch, so that a rider is not hurt; the head can be shot.
      Record("saddlor", 80, 112, 80, 0, "20,24,90,71,84,8,108,36,0,0,0,0,0,0,0,0", dinosaur),
  };
}

// "dorsaplax": 36 cells of 96 x 64, six a row: a plated walker facing right.
CBitmap8 WalkerSheet() {
  Canvas c(6 * 96, 6 * 64, kTransparent);
  for (int f = 0; f < 36; ++f) {
    const int x = (f % 6) * 96, y = (f / 6) * 64, stride = (f % 4) * 3;
    // body
    c.Fill(x + 8, y + 22, 72, 30, 32 + 10);
    // head, low at the front
    c.Fill(x + 60, y + 24, 30, 24, 32 + 11);
    // eye
    c.Fill(x + 82, y + 30, 4, 4, kWhite);
    for (int p = 0; p < 4; ++p) c.Fill(x + 16 + p * 10, y + 4 + (p % 2) * 4, 8, 18, 16 + 5);  // plates
    // legs
    c.Fill(x + 16 + stride, y + 52, 10, 12, 16 + 10);
    c.Fill(x + 56 - stride, y + 52, 10, 12, 16 + 10);
    c.Small(x + 2, y + 2, std::to_string(f), kWhite);
  }
  return c.bitmap();
}

// "ovulor": 24 cells of 32 x 32, six a row: the egg (0-6), the shell pieces (7-11), the
// hatchling (12-21).
CBitmap8 EggSheet() {
  Canvas c(6 * 32, 4 * 32, kTransparent);
  for (int f = 0; f < 24; ++f) {
    const int x = (f % 6) * 32, y = (f / 6) * 32;
    if (f <= 6) {
      const int tilt = f == 1 ? -2 : f == 2 ? 2 : 0;
      c.Fill(x + 8 + tilt, y + 6, 16, 26, 48 + 3);
      c.Fill(x + 6 + tilt, y + 12, 20, 16, 48 + 3);
      if (f >= 3) c.Fill(x + 8, y + 14 + (f - 3) * 2, 16, 2, kBlack);  // the crack
    } else if (f <= 11) {
      c.Fill(x + 12, y + 12, 8, 6, 48 + 3);
    } else {
      c.Fill(x + 8, y + 12, 16, 14, 32 + 6);
      c.Fill(x + 18, y + 8, 10, 8, 32 + 6);
      c.Fill(x + 10 + (f % 2) * 4, y + 26, 4, 6, 16 + 6);
      c.Fill(x + 18 - (f % 2) * 4, y + 26, 4, 6, 16 + 6);
    }
    c.Small(x + 1, y + 1, std::to_string(f), kWhite);
  }
  return c.bitmap();
}

// "saddlor": 24 cells of 112 x 80, six a row: the dinosaur facing right, its saddle drawn
// where the saddle box of the frame lies.
CBitmap8 DinosaurSheet() {
  static constexpr TPoint kSaddle[24] = {
      {42, 48}, {42, 48}, {39, 36}, {44, 28}, {44, 28}, {44, 28}, {44, 23}, {44, 24},
      {44, 25}, {44, 23}, {44, 24}, {44, 25}, {44, 48}, {44, 16}, {44, 20}, {44, 48},
      {44, 36}, {44, 23}, {45, 23}, {45, 24}, {45, 25}, {45, 23}, {45, 24}, {45, 25},
  };
  Canvas c(6 * 112, 4 * 80, kTransparent);
  for (int f = 0; f < 24; ++f) {
    const int x = (f % 6) * 112, y = (f / 6) * 80;
    const int a = kSaddle[f].X, b = kSaddle[f].Y;
    const int body = b + 6, head = f <= 2 ? 44 : f >= 18 ? 40 : 8;  // asleep and ducked: head low
    // body under the saddle
    c.Fill(x + 24, y + body, 64, 66 - b > 8 ? 66 - b : 8, 32 + 2);
    // neck
    c.Fill(x + 82, y + head + 8, 10, body + 12 - head - 8 > 4 ? body + 12 - head - 8 : 4, 32 + 2);
    // head
    c.Fill(x + 84, y + head, 24, 18, 32 + 3);
    // eye
    c.Fill(x + 100, y + head + 4, 3, 3, kWhite);
    // tail
    c.Fill(x + 8, y + body + 4, 18, 6, 32 + 2);
    // legs
    c.Fill(x + 30 + (f % 3) * 2, y + 60, 10, 12, 16 + 2);
    c.Fill(x + 70 - (f % 3) * 2, y + 60, 10, 12, 16 + 2);
    // the saddle
    c.Fill(x + a, y + b - 2, 27, 8, 48 + 9);
    c.Small(x + 2, y + 2, std::to_string(f), kWhite);
  }
  return c.bitmap();
}

// "maruta": 18 cells of 48 x 16, three a row: rising (column 0, lower in the first rows),
// floating (column 1), sinking (column 2, lower in the later rows).
CBitmap8 LogSheet() {
  Canvas c(3 * 48, 6 * 16, kTransparent);
  for (int f = 0; f < 18; ++f) {
    const int col = f % 3, row = f / 3, x = col * 48, y = row * 16;
    const int down = col == 0 ? 12 - 2 * row : col == 2 ? 2 * row : 0;
    const int h = 8 + down > 16 ? 16 - down - 1 : 8;
    if (h > 0) {
      c.Fill(x + 8, y + 1 + down, 32, h, 16 + 4);
      c.Fill(x + 36, y + 2 + down, 3, h > 2 ? h - 2 : 1, 32 + 4);
    }
  }
  return c.bitmap();
}

bool Sheet(const std::string& key, CBitmap8& out) {
  if (key == "dorsaplax")
    out = WalkerSheet();
  else if (key == "dorsaplax_at")
    out = EffectSheet(key, 32, 32, 10, 4);  // the missile's cells c and c + 10
  else if (key == "ovulor")
    out = EggSheet();
  else if (key == "saddlor")
    out = DinosaurSheet();
  else if (key == "maruta")
    out = LogSheet();
  else
    return false;
  return true;
}

}  // namespace

StageContent RendoStage() {
  StageContent s;
  std::vector<int> screens = Screens(9);
  screens[kRideSection] = 3;
  s.Layout = {.Key = "rendo", .Screens = screens, .MinColumns = 304, .MinRows = 28, .ContinueScene = 2, .BossScene = 3};
  s.AddTiles = AddTiles;
  s.Spawns = Spawns;
  s.Records = Records;
  s.Sheet = Sheet;
  return s;
}

}  // namespace vqx::content
