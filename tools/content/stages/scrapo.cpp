// The placeholder "scrapo": seventeen sections on a map of 22 screens by 8 screen rows,
// laid out so that the positions its objects know match: the elevator rides of sections 2
// and 7 stand where the backdrop of sections 1 and 6 is drawn (x 1024 and 2816), the lifts
// of section 12 lie on both sides of x 2160, the propeller rides and the dispenser's columns
// of section 11 between x 3328 and 4352, whose lower level (below y 545) reaches further
// right. Sections 14 and 15 lie on the fourth screen row, 9 four rows lower, so that the
// shafts of sections 16 and 10 (896 px down and up) land on a floor: 16, right of 11's
// lower level, leads down into 9, and 10, right of 9, up into 14. The two shaft sections
// have no room of their own: each has the camera limits of the screen it leads to, so that
// the camera follows the hero there (in a one-screen room it stands at the room's top) and
// he arrives in view; with the limits of the screen he leaves he would arrive 896 px below
// the view, deep enough to die as in a pit.
//
// The way through: 0 (three screens: the helmets, the thrower, the nest and roaches), 1
// (a lava drop over a pool, a lava fall), 2 (elevator ride), 3, 4, 5 (the crasher), 12
// (lifts and generator), 8, 6 (the three-tile fall), 7 (elevator ride), 13 (the crane with
// its generator), 11 (the propeller rides, then down to its lower level and right), 16 (down
// the shaft into 9), 9, 10 (up the shaft into 14), 14 (the second crasher and the K plate)
// and 15, the boss room. The backdrop "elevator" (256 x 224) shows behind the rides.
//
// The lava rooms, sections 1 and 4, have no ledge or ladder: over a pool the ledge's
// underside would cut short the hero's jump across it. Their pools are two tiles wide,
// within a running jump of a hero who comes with the buster only (his foot probes clear
// 44 px of the 56 he covers), and begin far enough into the room that the scroll from the
// section before leaves him a run-up: section 1's at x 880, 72 px right of where he
// arrives, section 4's at x 1616, 64 px. The lava falls of sections 1 and 6 pour from the
// top of the view onto shelves (row 4) out of the hero's reach from the floor; the way on
// passes under them.
//
// Section 12: the small lift (x 2144-2175, top y 160) stands against the
// left end of the ledge (top y 128), whose right half is the big lift resting as a 64 px
// wall: from the floor a jump onto the small lift, from there one up onto the ledge. The
// spiked crawler, which the buster only stops, paces the floor under the ledge between the
// two lifts (x 2176-2207), out of the way of a hero who comes by the scroll from section 5
// and climbs over it, until the generator's start sets the lifts going and destroys it.
//
// Section 11 is entered from above, on a short ledge at its top left. The hero drops (a
// wall on his right keeps him from the moat) onto a floor (top y 384) at the left end of a
// lava moat (x 3408-3823, y 416) and crosses it on the propeller platforms, which fly at the
// dispenser's columns: the first one out to the right over the moat, three in step straight
// down to the moat and back up (x 3536, 3600 and 3664: jumps between them), and the last one
// out to the left to meet them and back to a landing at x 3824-3871 (top y 416), from which
// the hero drops to the lower level (x 3872 on, at most x 3951 where it passes y 545) and
// walks right to the exit. The ride keeps him low in the view (camera y about 190-225), so
// that the blocks dropped at y 208 fall in view onto the platforms and stay in view there.
// The floor the hero drops onto also shows in the front layer: the blocks dropped at x 3344
// fall behind it.
//
// The boss room (section 15, x 4864-5120 on the fourth screen row) is walled at both ends
// (the scroll from section 14 carries the hero past its left wall) under a ceiling row; its
// floor, flat across the room, also shows in the front layer, so that the boss waiting in
// it is hidden until he jumps out. Its right wall is the view's last column (x 5104-5119),
// and the map is solid behind it.
#include <utility>

#include "bosses/scrapo/scrapo_dust.h"
#include "bosses/scrapo/scrapoman.h"
#include "enemies/scrapo/scrapo_crasher.h"
#include "enemies/scrapo/scrapo_enemies.h"
#include "enemies/scrapo/scrapo_lava.h"
#include "enemies/scrapo/scrapo_machines.h"
#include "enemies/scrapo/scrapo_rides.h"
#include "tools/content/canvas.h"
#include "tools/content/records.h"
#include "tools/content/sheets.h"
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {

constexpr int kRideLeft = 13, kRideRight = 17;  // section 11, in screens
// Section 11's ride, in map columns and rows: the floor the hero drops onto (top row
// kStartRow) up to the moat, the moat's lava row and the solid row under it, the landing
// after it, from which the hero drops to the lower level.
constexpr int kStartRow = 24, kMoatRow = 26;
constexpr int kMoatLeft = kRideLeft * kScreenColumns + 5, kMoatRight = kMoatLeft + 26, kLandingRight = kMoatRight + 3;
constexpr int kLowRow = 3, kShaftRow = 7;       // screen rows of sections 16/14/15 and 9/10
constexpr int kMapRows = 8 * kScreenRows;
constexpr int kBossScreen = 19;  // section 15, on screen row kLowRow

// The lava of sections 1, 4 and 6, in columns from the section's left end: the pools (and
// the drops over them) and the falls, which pour from the top of the view onto a shelf.
constexpr int kPool1 = 7, kPool4 = 5, kPoolLength = 32, kFall1 = 13, kFall6 = 4;
constexpr int kShelfRow = 4, kFallLength = kShelfRow * 16;
// Section 0's second ledge (four columns from this one, row 8), under which a roach starts.
constexpr int kCeilingRoach = 34;

int FloorRow(int screenRow) { return screenRow * kScreenRows + 12; }

// A screen row's floor over columns [fromColumn, toColumn): its rows 12 and 13.
void Floor(writers::StageMap& m, int fromColumn, int toColumn, int screenRow) {
  GroundTiles(m, fromColumn, toColumn, FloorRow(screenRow), FloorRow(screenRow) + 2);
}

// A wall of one column over rows [fromRow, toRow).
void Wall(writers::StageMap& m, int column, int fromRow, int toRow) {
  FillTiles(m, column, column + 1, fromRow, toRow, kWall, kSolid);
}

void Tiles(writers::StageMap& m, const StageLayout& l) {
  FillTiles(m, kCeilingRoach, kCeilingRoach + 4, 8, 9, kPlatform, kSolid);
  // The lava rooms without the ledge and ladder every section has; the falls' shelves, a
  // tile wider than a fall's foot on each side.
  for (size_t n : {size_t{1}, size_t{4}}) ClearLedge(m, l, n);
  for (const auto& [column, foot] :
       {std::pair{FirstColumn(l, 1) + kFall1, 2}, std::pair{FirstColumn(l, 6) + kFall6, 3}})
    FillTiles(m, column - 1, column + foot + 1, kShelfRow, kShelfRow + 1, kPlatform, kSolid);
  const int rideLeft = kRideLeft * kScreenColumns, rideRight = kRideRight * kScreenColumns;
  // Section 11: only a ledge to enter on at its top left, then open down to its floor four
  // screen rows lower, which runs on under sections 16, 14 and 15.
  ClearCells(m, rideLeft, m.Columns(), 0, kScreenRows);
  Floor(m, rideLeft, rideLeft + 2, 0);
  // The ride: a wall two tiles right of the ledge, from the hero's height on it down to
  // above the floor under it, so that the hero walking off the ledge lands on that floor;
  // the floor (also in front, for the blocks dropped at x 3344), the moat (its lava pool set
  // by the spawn line) and the landing.
  Wall(m, kMoatLeft - 1, FloorRow(0) - 2, kStartRow - 3);
  GroundTiles(m, rideLeft, kMoatLeft, kStartRow, kMoatRow + 2);
  for (int x = rideLeft; x < kMoatLeft; ++x)
    for (int y = kStartRow; y < kMoatRow + 2; ++y) m.SetFront(x, y, y == kStartRow ? kFloorTop : kFloor);
  GroundTiles(m, kMoatLeft, kMoatRight, kMoatRow, kMoatRow + 2);
  GroundTiles(m, kMoatRight, kLandingRight, kMoatRow, kMoatRow + 2);
  Floor(m, rideLeft, rideRight + 3 * kScreenColumns, kLowRow);
  // Sections 9 and 10 under 16 and 14.
  Floor(m, rideRight, rideRight + 2 * kScreenColumns, kShaftRow);
  Wall(m, rideRight - 1, kShaftRow * kScreenRows, FloorRow(kShaftRow));
  Wall(m, rideRight + 2 * kScreenColumns, kShaftRow * kScreenRows, FloorRow(kShaftRow));
  // The boss room: its left wall, its ceiling, its floor in front, and solid from its right
  // wall, the view's last column, to the map's end. The hidden floor a sunk hero stands on
  // reaches from the left wall to the right one (x 4880-5103), wherever in the room he sinks.
  const int boss = kBossScreen * kScreenColumns, top = kLowRow * kScreenRows;
  Wall(m, boss, top, FloorRow(kLowRow));
  FillTiles(m, boss + 1, boss + kScreenColumns, top, top + 1, kWall, kSolid);
  FillTiles(m, boss + kScreenColumns - 1, m.Columns(), top, FloorRow(kLowRow) + 2, kWall, kSolid);
  for (int x = boss; x < boss + kScreenColumns; ++x) {
    m.SetFront(x, FloorRow(kLowRow), kFloorTop);
    m.SetFront(x, FloorRow(kLowRow) + 1, kFloor);
  }
}

// The sections off the top screen row: left, top, right, bottom in screens, and the start.
bool Camera(const StageLayout&, size_t n, std::string& line) {
  struct Room {
    size_t Section;
    int Left, Top, Right, Bottom, Column, Row;
  };
  static const Room kRooms[] = {
      {11, kRideLeft, 0, kRideRight, kLowRow + 1, kRideLeft * kScreenColumns + 1, 10},
      // The shafts: entered, each moves the hero on at once, with the camera of the screen
      // it leads to (the camera follows him there, and he arrives in view).
      {16, 17, kShaftRow, 18, kShaftRow + 1, 17 * kScreenColumns + 2, FloorRow(kShaftRow) - 2},
      {14, 18, kLowRow, 19, kLowRow + 1, 18 * kScreenColumns + 2, FloorRow(kLowRow) - 2},
      {15, 19, kLowRow, 20, kLowRow + 1, 19 * kScreenColumns + 2, FloorRow(kLowRow) - 2},
      {9, 17, kShaftRow, 18, kShaftRow + 1, 17 * kScreenColumns + 2, FloorRow(kShaftRow) - 2},
      {10, 18, kLowRow, 19, kLowRow + 1, 18 * kScreenColumns + 2, FloorRow(kLowRow) - 2},
  };
  for (const Room& r : kRooms)
    if (r.Section == n) {
      line = Join({r.Column, r.Row, r.Left, r.Top, r.Right, r.Bottom});
      return true;
    }
  return false;
}

bool Exits(const StageLayout&, size_t n, std::vector<std::string>& exits) {
  const int lowY = FloorRow(kLowRow) - 2, shaftY = FloorRow(kShaftRow) - 2;
  switch (n) {
    case 11: exits.push_back(Join({kRideRight * kScreenColumns - 1, lowY}) + ",sdRight,16"); return true;
    case 9: exits.push_back(Join({19 * kScreenColumns - 16 - 1, shaftY}) + ",sdRight,10"); return true;
    case 14: exits.push_back(Join({19 * kScreenColumns - 1, lowY}) + ",sdRight,15"); return true;
    case 10:
    case 15:
    case 16: return true;
    default: return false;
  }
}

std::vector<std::string> Spawns(const StageLayout& l, size_t n) {
  std::vector<std::string> lines;
  switch (n) {
    // Nothing within reach of the start (x 32) while the hero drops in and stands: the
    // helmet opens for him only 111 px off, the roach on the ceiling starts under the second
    // ledge, and the propeller helmet comes down once he has been in play a while.
    case 0:
      lines = {"capulo_run,14,10,cdLeft",
               "lobbito,18,10",
               "blatto-mo," + Join({kCeilingRoach + 1, 9}) + ",cdLeft,up",
               "blatto-mo,24,10,cdLeft",
               "blattoden,30,10,cdLeft",
               "capulo_heli,0,0,240",
               "capulo_run,40,10,cdLeft"};
      break;
    // Each drop before its pool, which it finds as the next object of the list.
    case 1:
      lines = {"scrapolava," + Join({kPool1, 2}), "hlava," + Join({kPool1, 12, kPoolLength}),
               "vlava1," + Join({kFall1, 0, kFallLength})};
      break;
    case 2:
    case 7: lines = {"elevator,8,10,cdLeft,0"}; break;
    case 3: lines = {"capulo_heli,0,0,30", "blatto-mo,6,10,cdRight", "lobbito,14,10"}; break;
    // The scroll from section 3 carries the hero about 16 px in, 64 px short of the pool.
    case 4:
      lines = {"scrapolava," + Join({kPool4, 2}), "hlava," + Join({kPool4, 12, kPoolLength}),
               "capulo_run,12,10,cdLeft"};
      break;
    case 5: lines = {"dcrasher,3,12", "lobbito,14,10"}; break;
    case 12:
      lines = {"lift_small,6,10,true", "lift_big,10,8", "dynamo,14,10", "stribulo,8,11"};
      break;
    case 8: lines = {"capulo_heli,0,0,60", "blatto-mo,4,10,cdRight", "capulo_run,13,10,cdLeft"}; break;
    case 6:
      lines = {"vlava2," + Join({kFall6, 0, kFallLength}), "lobbito,13,10"};
      break;
    case 13: lines = {"chain,3,0", "magnet,4,1,cdRight", "chain,11,0", "magnet,12,1,cdLeft", "dynamo,7,10"}; break;
    default: break;
  }
  lines = PlaceInSection(l, n, lines);
  // The sections off the top row are written in map columns.
  const int low = FloorRow(kLowRow) - 2, shaft = FloorRow(kShaftRow) - 2;
  auto at = [](int column, int row) { return Join({column, row}); };
  switch (n) {
    case 11:
      // The platforms stand at the dispenser's columns x 3408, 3536, 3600, 3664 and 3792:
      // the first flies out right from the start floor, the next three fly down in step to
      // the moat and back up, the last flies out left to meet them and back to the landing.
      lines = {"hlava," + at(kMoatLeft, kMoatRow) + "," + std::to_string((kMoatRight - kMoatLeft) * 16),
               "propelleride,213,24,0",
               "propelleride,221,18,270",
               "propelleride,225,18,270",
               "propelleride,229,18,270",
               "propelleride,237,25,180",
               "propdustgen,0,0",
               "css,0,0",
               "blatto-mo," + at(236, low) + ",cdLeft",
               "capulo_run," + at(256, low) + ",cdLeft"};
      break;
    case 9: lines = {"lobbito," + at(282, shaft), "blatto-mo," + at(285, shaft) + ",cdLeft"}; break;
    case 14: lines = {"dcrasher," + at(294, FloorRow(kLowRow)), "kplate," + at(300, low + 1)}; break;
    case 15: lines = {"scrapoman," + at(312, low) + ",cdLeft"}; break;
    default: break;
  }
  return lines;
}

std::vector<writers::EnemyRecord> Records() {
  using A = Animation;
  const A capuloRun = A().At(TCapuloRun::eHide).Show(0, 0)
                          .At(TCapuloRun::eOpen).Show(1, 6).Show(2, 6)
                          .At(TCapuloRun::eFire).Show(3, 10)
                          .At(TCapuloRun::eRun).Show(4, 6).Show(5, 6)
                          .At(TCapuloRun::eRunLoop).JumpTo(TCapuloRun::eRun)
                          .At(TCapuloRun::eClose).Show(2, 6)
                          .At(TCapuloRun::eCloseLoop).JumpTo(TCapuloRun::eHide);
  const A heli = A().Show(0, 4).Show(1, 4).JumpTo(0);
  const A lobbito = A().At(TLobbito::eWatch).Show(0, 0)
                        .At(TLobbito::eWind).Show(1, 6)
                        .At(TLobbito::eWindLast).Show(2, 6)
                        .At(TLobbito::eWindLoop).JumpTo(TLobbito::eWind)
                        .Show(0, 0)
                        .At(TLobbito::eThrow).Show(3, 6)
                        .At(TLobbito::eThrowRelease).Show(4, 8)
                        .At(TLobbito::eThrowLoop).JumpTo(TLobbito::eThrow);
  // The roach makes its animations itself; the record holds its idle entry.
  const A roach = A().Show(0, 0);
  const A nest = A().At(TBlattoden::eShut).Show(0, 0)
                     .At(TBlattoden::eOpen).Show(1, 8).Show(2, 8).Show(3, 8)
                     .At(TBlattoden::eRelease).Show(4, 20)
                     .JumpTo(TBlattoden::eShut);
  const A pool = A().At(THLava::eMolten).Show(0, 8).Show(1, 8).Show(2, 8).JumpTo(THLava::eMolten)
                     .At(THLava::eFrozen).Show(3, 0);
  const A fall = A().At(TVLava1::eMolten).Show(0, 8).Show(1, 8).Show(2, 8).JumpTo(TVLava1::eMolten)
                     .At(TVLava1::eFrozen).Show(3, 0)
                     .At(TVLava1::eBroken).Show(3, 0);
  const A drop = A().Show(2, 6).Show(3, 6).JumpTo(0);
  const A lift = A().At(TLift::eRest).Show(0, 0).At(TLift::eMoving).Show(1, 0);
  const A dynamo = A().At(TDynamo::eOff).Show(0, 0)
                       .At(TDynamo::eSwitch).Show(1, 3).Show(2, 3).JumpTo(TDynamo::eSwitch)
                       .At(TDynamo::eRunning).Show(3, 5).Show(4, 5).JumpTo(TDynamo::eRunning);
  // The crasher makes its animation itself.
  const A crasher = A().Show(7, 0);
  const A chain = A().Show(0, 4).Show(1, 4).JumpTo(0);
  const A magnet = A().At(TMagnet::eStopped).Show(0, 0)
                       .At(TMagnet::eRunning).Show(1, 4).Show(2, 4).Show(3, 4).Show(4, 4).Show(5, 4)
                       .JumpTo(TMagnet::eRunning)
                       .At(TMagnet::eHolding).Show(6, 0);
  const A ride = A().Show(0, 0);
  using M = TScrapoMan;
  const A boss = A().At(M::eSpin).Show(8, 2).Show(9, 2).Show(10, 2).Show(11, 2).Show(12, 2).Show(13, 2)
                     .At(M::eSpinLoop).JumpTo(M::eSpin)
                     .At(M::eLanded).Show(0, 40).Show(1, 50).Show(2, 5)
                     .At(M::eFill).Show(3, 0)
                     .At(M::eWindUp).Show(1, 10).Show(2, 5).Show(1, 5).Show(0, 30)
                     .At(M::eRising).Show(7, 0)
                     .At(M::eTop).Show(14, 0)
                     .At(M::eFalling).Show(7, 0)
                     .At(M::eAfterQuake).Show(0, 150)
                     .At(M::eAfterQuakeHeld).Show(1, 0)
                     .At(M::eBuild).Show(3, 30).Show(4, 5).Show(5, 5)
                     .At(M::eBuildLoop).JumpTo(M::eBuild + 1)
                     .At(M::eKick).Show(18, 40).Show(19, 3)
                     .At(M::eKickStart).Show(20, 40).Show(19, 3).Show(18, 40)
                     .At(M::eKickHeld).Show(0, 0)
                     .At(M::eDropLanded).Show(0, 30)
                     .At(M::eDropHeld).Show(1, 0)
                     .At(M::eRingCrouch).Show(0, 10)
                     .At(M::eRingHop).Show(14, 0)
                     .At(M::eRingLand).Show(0, 10)
                     .At(M::eRingTurn).Show(1, 10)
                     .At(M::eThrow).Show(2, 10)
                     .At(M::eThrowPose).Show(3, 120)
                     .At(M::eThrowEnd).Show(1, 0)
                     .At(M::eHopCrouch).Show(0, 20)
                     .At(M::eHopAir).Show(14, 0)
                     .At(M::eLongCrouch).Show(0, 10)
                     .At(M::eLongRise).Show(14, 0)
                     .At(M::eLongTop).Show(15, 3)
                     .At(M::eLongFire).Show(16, 3)
                     .At(M::eLongFall).Show(17, 0)
                     .At(M::eLongLand).Show(0, 10)
                     .At(M::eLongHeld).Show(1, 0)
                     .At(M::ePause).Show(1, 60)
                     .At(M::ePauseLoop).JumpTo(M::eHopCrouch);
  return {
      Record("capulo_run", 30, 32, 32, 2, "6,12,26,31,6,8,26,31,4,10,28,31,0,0,0,0", capuloRun),
      Record("capulo_heli", 20, 32, 32, 2, "4,4,28,28,4,4,28,28,0,0,0,0,0,0,0,0", heli),
      Record("lobbito", 30, 32, 32, 2, "4,4,28,31,4,4,28,31,0,0,0,0,0,0,0,0", lobbito),
      Record("blatto-mo", 20, 32, 32, 2, "4,22,27,31,4,22,27,31,0,0,0,0,0,0,0,0", roach),
      Record("blattoden", 60, 32, 32, 2, "2,8,30,31,2,8,30,31,0,0,0,0,0,0,0,0", nest),
      Record("hlava", 280, 16, 16, 4, "0,4,15,15,0,4,15,15,0,0,0,0,0,0,0,0", pool),
      Record("vlava1", 280, 48, 48, 4, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", fall),
      Record("scrapolava", 10, 32, 32, 3, "8,8,24,24,8,8,24,24,0,0,0,0,6,6,26,26", drop),
      Record("lift_small", 280, 32, 32, 0, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,31,31", lift),
      Record("lift_big", 280, 32, 64, 0, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,31,63", lift),
      Record("dynamo", 280, 32, 32, 0, "0,0,0,0,4,4,28,28,0,0,0,0,0,0,0,0", dynamo),
      Record("dcrasher", 60, 32, 32, 4, "4,4,28,28,4,4,28,28,0,0,0,0,0,0,0,0", crasher),
      Record("chain", 280, 16, 16, 0, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", chain),
      Record("magnet", 280, 32, 32, 0, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", magnet),
      Record("propelleride", 280, 32, 32, 0, "0,0,0,0,0,0,0,0,0,0,0,0,2,2,29,10", ride),
      // A multiple of 10 for the intro's fill; the touch box leaves room for its shift of
      // 16 px when he faces left.
      Record("scrapoman", 10, 64, 64, 4, "10,12,38,63,10,12,38,63,0,0,0,0,0,0,0,0", boss),
  };
}

constexpr uint8_t kLava = 32 + 3, kLavaLight = 48 + 3, kIce = 48 + 12, kMetal = 16 + 8, kMetalLight = 32 + 8;

bool Sheet(const std::string& key, CBitmap8& out) {
  // The boss's frames 0-20; the block's cells 0-6; the pieces' columns 0-8.
  if (key == "scrapoman") {
    out = EffectSheet(key, 64, 64, 4, 6);
    return true;
  }
  if (key == "scrapo_dust1") {
    out = EffectSheet(key, kScrapBlock, kScrapBlock, 7, 1);
    return true;
  }
  if (key == "scrapo_dust2") {
    out = EffectSheet(key, kScrapPiece, kScrapPiece, 9, 1);
    return true;
  }
  if (key == "elevator") {
    Canvas c(256, 224, 16 + 9);
    for (int x = 0; x < 256; x += 32) c.Fill(x, 0, 4, 224, 32 + 9);
    for (int y = 0; y < 224; y += 56) c.Fill(0, y, 256, 2, 48 + 9);
    out = c.bitmap();
    return true;
  }
  if (key == "hlava") {
    // Cells 0-2 molten, 3 frozen.
    Canvas c(64, 16, kTransparent);
    for (int f = 0; f < 4; ++f) {
      c.Fill(f * 16, 4, 16, 12, f == 3 ? kIce : kLava);
      for (int x = 0; x < 16; x += 4) c.Fill(f * 16 + x + f % 3, 3, 2, 2, f == 3 ? kWhite : kLavaLight);
    }
    out = c.bitmap();
    return true;
  }
  if (key == "vlava1") {
    // Frames 0-2 molten, 3 frozen: a top and a middle piece in the right half of each
    // 32-pixel column, the 32 x 16 foot below; the broken ice at (112, 16), (144, 16) and
    // (112, 32).
    Canvas c(160, 48, kTransparent);
    for (int f = 0; f < 4; ++f) {
      const uint8_t col = f == 3 ? kIce : kLava;
      c.Fill(32 * f + 18, 0, 12, 16, col);
      c.Fill(32 * f + 18, 16, 12, 16, col);
      c.Fill(32 * f + 19 + f % 3 * 3, 20, 2, 6, kLavaLight);
      c.Fill(32 * f, 36, 32, 12, col);
    }
    c.Frame(112, 16, 16, 16, kWhite);
    c.Frame(144, 16, 16, 16, kWhite);
    c.Fill(146, 18, 12, 12, kIce);
    c.Frame(112, 32, 16, 16, kWhite);
    out = c.bitmap();
    return true;
  }
  if (key == "scrapolava") {
    // Cell 0 the propeller block, 1 a spark or splash drop, 2-3 the lava drop.
    Canvas c(128, 32, kTransparent);
    c.Fill(3, 4, 26, 24, kMetal);
    c.Frame(3, 4, 26, 24, kMetalLight);
    c.Fill(32 + 12, 12, 8, 8, kLavaLight);
    for (int f = 0; f < 2; ++f) c.Fill(64 + f * 32 + 8 - f, 8 - f, 16 + 2 * f, 16 + 2 * f, kLava);
    out = c.bitmap();
    return true;
  }
  if (key == "magnet_dust") {
    // The 16 x 32 block, then the 16 x 16 debris as cell 1.
    Canvas c(32, 32, kTransparent);
    c.Fill(1, 1, 14, 30, kMetal);
    c.Frame(1, 1, 14, 30, kMetalLight);
    c.Fill(20, 3, 8, 8, kMetalLight);
    out = c.bitmap();
    return true;
  }
  if (key == "chain") {
    Canvas c(32, 16, kTransparent);
    for (int f = 0; f < 2; ++f) {
      c.Frame(f * 16 + 5, f * 4, 6, 8, kMetalLight);
      c.Frame(f * 16 + 5, 8 + f * 4 - (f ? 8 : 0), 6, 8, kMetal);
    }
    out = c.bitmap();
    return true;
  }
  if (key == "lift_small" || key == "lift_big") {
    const int h = key == "lift_big" ? 64 : 32;
    Canvas c(64, h, kTransparent);
    for (int f = 0; f < 2; ++f) {
      c.Fill(f * 32, 0, 32, h, kMetal);
      c.Frame(f * 32, 0, 32, h, f ? kLavaLight : kMetalLight);
    }
    out = c.bitmap();
    return true;
  }
  if (key == "propelleride") {
    // Frames 0-5 the propeller's spin, 6-7 loaded.
    Canvas c(256, 32, kTransparent);
    for (int f = 0; f < 8; ++f) {
      c.Fill(f * 32 + 2, 2, 28, 9, kMetal);
      c.Fill(f * 32 + (f % 2 ? 4 : 14), 12, f % 2 ? 24 : 4, 2, f >= 6 ? kLavaLight : kMetalLight);
      c.Small(f * 32 + 2, 20, std::to_string(f), kWhite);
    }
    out = c.bitmap();
    return true;
  }
  return false;
}

}  // namespace

StageContent ScrapoStage() {
  StageContent s;
  std::vector<int> screens = Screens(17);
  screens[0] = 3;
  screens[11] = kRideRight - kRideLeft;
  s.Layout = {.Key = "scrapo",
              .Screens = screens,
              .MinRows = kMapRows,
              .ContinueScene = 6,
              .BossScene = 15,
              .FirstOnMap = {0, 1, 2, 3, 4, 5, 12, 8, 6, 7, 13, 11, 16, 14, 15, 9, 10}};
  s.AddTiles = Tiles;
  s.Camera = Camera;
  s.Exits = Exits;
  s.Spawns = Spawns;
  s.Records = Records;
  s.Sheet = Sheet;
  return s;
}

}  // namespace vqx::content
