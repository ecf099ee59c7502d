// The placeholder "velox": seventeen sections on a map of 17 screens by 7 screen rows (the
// way uses the first 15), laid out to the positions its objects know: the trucks' floor at
// y 1536 (screen row 6) with the walled truck's wall at tile column 80, the wheel loop
// between x 1152 and 1888 over a floor at y 944, the road that the camera setter opens up to
// x 3584, and the elder brother's meeting, which walks the hero in to x 2336. So the way
// runs right along the lower screen rows to x 3584, climbs to screen row 2 and runs back
// left on it to x 1792, climbs again to screen row 1 and runs right along that through the
// meeting (entered at its left end, x 2048) to the boss room, which stands over the first
// climb.
//
// Where the way goes on in a section of a different height, the view goes on where the last
// one left it: the wheel loop's floor leads into a road two screen rows high, and both climbs
// end in a ladder's scroll up a screen row into the one-row section above, so that the view
// arrives at that section's top.
//
// The way through:
//   0  (screen row 6, screens 0-3) the chase truck and a rocking wheel;
//   1  (row 6, screens 4-5) the walled truck; behind its wall a ladder up into
//   2  (rows 3-5, screens 4-8) the wheel loop, on a floor at y 944;
//   3  (rows 3-4, screens 9-13) the road that the camera setter opens: a drop to the floor at
//      y 1088, a rocking wheel, a jumping shooter, a tyre stack, a traffic light and the
//      special light;
//   4  (rows 3-4, screen 14) fire blocks with upward bars on the floor at y 1088 and, at the
//      right end, a ladder up to the floor at y 640 of screen row 2, whose scroll leads into
//   5-9 (row 2, right to left, back down the ladder from 5): 5 (screens 13-14) the ladder's
//      top and downward bars under a low ceiling, 6 (screens 11-12) a rocking wheel and a tyre
//      stack, 7 (10) sideways bars and a tyre stack, 8 (9, the continue section) the
//      spreading fire, which starts under the left end of a raised floor and runs along the
//      floor below it; the way out is over it, up a ladder; 9 (7-8) shooters, then wheels on
//      the floor of its right screen and, a screen on at the left end, a ladder up whose
//      scroll leads into
//   10 (row 1, screen 7) the ladder's top on the floor at y 416 of screen row 1, which leads
//      right into
//   11-16 (row 1, left to right): 11 (screens 8-9) the elder brother's meeting and a light,
//      12 (10) a tyre stack and a fire block, 13-15 (11-13) the road of the lion truck (made
//      on 13, scrolling from 14; the truck in 14, so that 15, where the hero starts again
//      after a death in the boss room, is quiet), 16 (14) the boss room, solid round its
//      walls but for the way in.
#include <cmath>

#include "bosses/velox/veloxman.h"
#include "enemies/velox/velox_fire.h"
#include "enemies/velox/velox_gimmicks.h"
#include "enemies/velox/velox_lion.h"
#include "enemies/velox/velox_road.h"
#include "tools/content/canvas.h"
#include "tools/content/records.h"
#include "tools/content/sheets.h"
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {

// Screen rows and the floors' tile rows (a screen row's floor 12 tile rows below its top).
constexpr int kTruckRow = 6, kTruckFloor = 96;  // y 1536: the trucks' floor
constexpr int kWheelTop = 3, kWheelFloor = 59;  // y 944: the wheel loop's floor
constexpr int kRoadRow = 4, kRoadFloor = 68;    // y 1088: section 3's road and section 4
constexpr int kBackRow = 2, kBackFloor = 40;    // y 640: the way back, sections 5-9
constexpr int kTopRow = 1, kTopFloor = 26;      // y 416: sections 10-16
// Ledges four tiles over the wheel loop's floor, in the screen row above it, out of the
// wheels' way (they run along the floor, up to y 908): the starts of sections 2 and 3 (right
// of the loop) stand on two, on which the view comes in: the hero stands there clear of the
// gauges, and steps off down onto the floor with the view following him. The ladder up from
// the walled truck's section ends on the third, so that the hero who climbs out into the
// loop stands where no wheel shoves him, and steps off between two. The way runs on under
// them.
constexpr int kLedgeRow = kWheelTop * kScreenRows + 12, kWheelStartRow = kLedgeRow - 2;
constexpr int kWheelStart = 130, kRoadStart = 146;  // the start columns
constexpr int kMapRows = (kTruckRow + 1) * kScreenRows;
constexpr int kMapScreens = 17;
// Columns.
constexpr int kWallSideLadder = 88;                // behind the walled truck, up into section 2
constexpr int kWheelLeft = 64, kWheelRight = 144;  // section 2
constexpr int kRoadLeft = 144, kRoadDrop = 160;    // section 3 and where its floor drops
// Section 8: the raised floor's width from the section's left end and its top tile row; the
// fire's row, the gap under it.
constexpr int kRaisedColumns = 7, kRaisedFloor = kBackFloor - 4, kFireRow = kBackFloor - 1;
constexpr size_t kFirstBand = 4, kContinue = 8, kClimb = 9, kBack = 10, kMeeting = 11, kLionTruck = 14, kBoss = 16;

// The tile row of both exits of a ladder between a screen row and the one below it (`lower`,
// the lower one's number): the last row of the upper one. The way up fires once the climbing
// hero's head is a tile above the lower view's top, so that the scroll, which lifts him
// 28 px, leaves him whole in the upper view; the way down once his feet are a tile below the
// upper view's bottom, most of him still in the picture, and the scroll takes him 22 px down
// with the view. Each scroll leaves him past the row, so that the other way does not carry
// him back.
int LadderJoinRow(int lower) { return lower * kScreenRows - 1; }

// Sections 4 to 16: their first screen, their width in screens and the screen row of their
// floor (section 4 also spans the row above).
struct Band {
  int Screen, Screens, Row;
};
constexpr Band kBands[] = {
    {14, 1, kRoadRow},                                                                            // 4
    {13, 2, kBackRow}, {11, 2, kBackRow}, {10, 1, kBackRow}, {9, 1, kBackRow}, {7, 2, kBackRow},  // 5-9
    {7, 1, kTopRow},                                                                              // 10
    {8, 2, kTopRow},   {10, 1, kTopRow},  {11, 1, kTopRow},  {12, 1, kTopRow}, {13, 1, kTopRow},  // 11-15
    {14, 1, kTopRow},                                                                             // 16
};
const Band& BandOf(size_t n) { return kBands[n - kFirstBand]; }
int BandColumn(size_t n) { return BandOf(n).Screen * kScreenColumns; }
int BandColumns(size_t n) { return BandOf(n).Screens * kScreenColumns; }
int BandTop(size_t n) { return BandOf(n).Row * kScreenRows; }
int BandFloor(size_t n) { return BandTop(n) + 12; }
// Sections 5 to 9 run right to left.
bool Leftward(size_t n) { return n > kFirstBand && n < kBack; }

// The chips of "stg_velox" drawn for the lights: the lit lamps (the lights' own cells), the
// unlit light of the map and its pole.
constexpr uint16_t kLitTop = 151, kUnlitTop = 154, kUnlitBottom = 170, kPole = 173;

std::string At(int column, int row) { return Join({column, row}); }

// A block of two by two wall tiles standing on a floor whose top is `floorRow`.
void FloorBlock(writers::StageMap& m, int column, int floorRow) {
  FillTiles(m, column, column + 2, floorRow - 2, floorRow, kWall, kSolid);
}

void Ladder(writers::StageMap& m, int column, int fromRow, int toRow) {
  for (int y = fromRow; y <= toRow; ++y) m.SetTile(column, y, kLadder, kLadderAttr);
}

// The unlit light (three lamps, two tile rows) at (column, row) on a pole down to the floor.
void Light(writers::StageMap& m, int column, int row, int floorRow) {
  for (int i = 0; i < 3; ++i) {
    m.SetBack(column + i, row, static_cast<uint16_t>(kUnlitTop + i));
    m.SetBack(column + i, row + 1, static_cast<uint16_t>(kUnlitBottom + i));
  }
  for (int y = row + 2; y < floorRow; ++y) m.SetBack(column + 1, y, kPole);
}

void Tiles(writers::StageMap& m, const StageLayout&) {
  ClearCells(m, 0, m.Columns(), 0, m.Rows());
  // Sections 0 and 1: one floor under both; the ladder behind the wall.
  GroundTiles(m, 0, kWheelLeft + 2 * kScreenColumns, kTruckFloor, kTruckFloor + 2);
  Ladder(m, kWallSideLadder, kWheelFloor, kTruckFloor - 1);
  // Section 2: the floor at y 944 with ground down to section 1's ceiling; the ladder comes up
  // through it and on to its ledge, a tile either side of its top.
  GroundTiles(m, kWheelLeft, kWheelRight, kWheelFloor, kTruckRow * kScreenRows);
  GroundTiles(m, kWallSideLadder - 1, kWallSideLadder + 2, kLedgeRow, kLedgeRow + 1);
  Ladder(m, kWallSideLadder, kLedgeRow, kTruckRow * kScreenRows - 1);
  // Section 3: the wheel loop's floor goes on for a screen, then drops to the road, which
  // ends with section 4.
  const int s4 = BandColumn(4), end = s4 + kScreenColumns;
  GroundTiles(m, kRoadLeft, kRoadDrop, kWheelFloor, (kRoadRow + 1) * kScreenRows);
  GroundTiles(m, kRoadDrop, end, kRoadFloor, kRoadFloor + 2);
  // The ledges of the starts of sections 2 and 3.
  for (int start : {kWheelStart, kRoadStart}) GroundTiles(m, start - 1, start + 3, kLedgeRow, kLedgeRow + 1);
  Light(m, 196, 63, kRoadFloor);
  Light(m, 216, 63, kRoadFloor);
  // Section 4: two blocks on the floor (their bars go up); the floor of the way back, from
  // section 9's left end over sections 5 and 4, and the ladder up through it at the right.
  FloorBlock(m, s4 + 4, kRoadFloor);
  FloorBlock(m, s4 + 10, kRoadFloor);
  GroundTiles(m, BandColumn(kClimb), end, kBackFloor, kBackFloor + 2);
  Ladder(m, s4 + 13, kBackFloor, kRoadFloor - 1);
  // Section 5: a low ceiling with two blocks in its underside (their bars go down).
  FillTiles(m, BandColumn(5) + 3, BandColumn(5) + 13, BandTop(5), BandTop(5) + 8, kWall, kSolid);
  // Section 7: two blocks on the floor whose bars go sideways towards each other; the hero
  // enters right of the right one and leaves left of the left one.
  const int s7 = BandColumn(7);
  FloorBlock(m, s7 + 2, kBackFloor);
  FloorBlock(m, s7 + 11, kBackFloor);
  // Section 8: a floor raised 64 px over its left end, up to its exit, reached by a ladder
  // at its right end; under it a gap a tile high, too low for the hero, where the fire starts
  // and through which it runs out along the floor. So no floor he walks on holds the fire's
  // start.
  const int s8 = BandColumn(kContinue);
  GroundTiles(m, s8, s8 + kRaisedColumns, kRaisedFloor, kFireRow);
  Ladder(m, s8 + kRaisedColumns, kRaisedFloor, kBackFloor - 1);
  // Section 9: the ladder up from its left end through the floor of screen row 1, which runs
  // over sections 10-16.
  GroundTiles(m, BandColumn(kBack), end, kTopFloor, kTopFloor + 2);
  Ladder(m, BandColumn(kClimb) + 2, kTopFloor, kBackFloor - 1);
  // Section 11: a light.
  Light(m, BandColumn(kMeeting) + 2, BandTop(kMeeting) + 7, kTopFloor);
  // Section 12: a block on the floor.
  FloorBlock(m, BandColumn(12) + 4, kTopFloor);
  // The boss room: tile walls at both ends (his braking and the ram need them; the scroll
  // from section 15 carries the hero past the left one) and a ceiling that breaks the flame
  // ring; behind the right wall and over the ceiling the map is solid (behind the left wall
  // lies the way in).
  const int boss = BandColumn(kBoss), bossTop = BandTop(kBoss);
  for (int y = bossTop; y < kTopFloor; ++y) {
    m.SetTile(boss, y, kWall, kSolid);
    m.SetTile(boss + kScreenColumns - 1, y, kWall, kSolid);
  }
  FillTiles(m, boss, boss + kScreenColumns, 0, bossTop + 1, kWall, kSolid);
  FillTiles(m, boss + kScreenColumns, m.Columns(), 0, kTopFloor + 2, kWall, kSolid);
}

bool Camera(const StageLayout&, size_t n, std::string& line) {
  // Start tile, then the limits in screens: left, top, right, bottom.
  switch (n) {
    case 0:
      line = Join({2, kTruckFloor - 2, 0, kTruckRow, 4, kTruckRow + 1});
      return true;
    case 1:
      line = Join({66, kTruckFloor - 2, 4, kTruckRow, 6, kTruckRow + 1});
      return true;
    case 2:
      line = Join({kWheelStart, kWheelStartRow, 4, kWheelTop, 9, kTruckRow});
      return true;
    // The right limit starts a screen in; the setter opens it to x 3584. Two screen rows
    // high, so that the view the wheel loop hands on (the hero on its floor at y 944, the
    // view's top above y 896) goes on; the drop takes it down to the road's screen row.
    case 3:
      line = Join({kRoadStart, kWheelStartRow, 9, kRoadRow - 1, 10, kRoadRow + 1});
      return true;
    default: {
      const Band& b = BandOf(n);
      // Section 4 reaches up to the row between the road and the way back, where its
      // ladder's scroll starts.
      const int top = n == kFirstBand ? b.Row - 1 : b.Row;
      // The start on the side the way enters from: section 5's left of its ladder, 10's right
      // of its ladder.
      int start = BandColumn(n) + 2;
      if (n == 5)
        start = BandColumn(n) + BandColumns(n) - 5;
      else if (Leftward(n))
        start = BandColumn(n) + BandColumns(n) - 3;
      else if (n == kBack)
        start = BandColumn(n) + 4;
      // Section 9's right of its ladder, on its left screen, where the view shows none of
      // the shooters and wheels of its right screen. The lion truck's road at the view's
      // right end: the small cars of its first launch, which leave the jaw as a start beams
      // him in, reach him a second after he stands.
      if (n == kClimb)
        start = BandColumn(n) + 3;
      else if (n == kLionTruck)
        start = BandColumn(n) + kScreenColumns - 2;
      line = Join({start, BandFloor(n) - 2, b.Screen, top, b.Screen + b.Screens, b.Row + 1});
      return true;
    }
  }
}

bool Exits(const StageLayout&, size_t n, std::vector<std::string>& exits) {
  const std::string next = std::to_string(n + 1);
  switch (n) {
    // The chase truck keeps this first exit shut until its death.
    case 0:
      exits.push_back(At(63, kTruckFloor - 2) + ",sdRight,1");
      break;
    // Up the ladder behind the wall.
    case 1:
      exits.push_back(At(84, LadderJoinRow(kTruckRow)) + ",sdLadder,2");
      break;
    case 2:
      exits.push_back(At(kWheelRight - 1, kWheelFloor - 2) + ",sdRight,3");
      exits.push_back(At(84, LadderJoinRow(kTruckRow)) + ",sdDown,1");  // back down the ladder
      break;
    case 3:
      exits.push_back(At(BandColumn(4) - 1, kRoadFloor - 2) + ",sdRight,4");
      break;
    // Up the ladder at the right end, with the view held at the section's top: its scroll up
    // a screen row into section 5.
    case kFirstBand:
      exits.push_back(At(BandColumn(n), LadderJoinRow(kRoadRow - 1)) + ",sdLadder," + next);
      break;
    // Left along screen row 2, or back down the ladder.
    case 5:
      exits.push_back(At(BandColumn(n), BandFloor(n) - 2) + ",sdLeft," + next);
      exits.push_back(At(BandColumn(n) + BandColumns(n) - 8, LadderJoinRow(kBackRow + 1)) + ",sdDown,4");
      break;
    // Left off the raised floor.
    case kContinue:
      exits.push_back(At(BandColumn(n), kRaisedFloor - 2) + ",sdLeft," + next);
      break;
    // Up the ladder at the left end: its scroll up a screen row into section 10, as above.
    case kClimb:
      exits.push_back(At(BandColumn(n), LadderJoinRow(kBackRow)) + ",sdLadder," + next);
      break;
    // From the top of the ladder, right along screen row 1, or back down the ladder.
    case kBack:
      exits.push_back(At(BandColumn(n) + BandColumns(n) - 1, kTopFloor - 2) + ",sdRight," + next);
      exits.push_back(At(BandColumn(n), LadderJoinRow(kBackRow)) + ",sdDown,9");
      break;
    case kBoss:
      break;
    default:
      if (Leftward(n))
        exits.push_back(At(BandColumn(n), BandFloor(n) - 2) + ",sdLeft," + next);
      else
        exits.push_back(At(BandColumn(n) + BandColumns(n) - 1, BandFloor(n) - 2) + ",sdRight," + next);
      break;
  }
  return true;
}

std::vector<std::string> Spawns(const StageLayout&, size_t n) {
  // Sections 0 to 3 give map columns; the others columns from their left end and rows from
  // their floor.
  const int x0 = n >= kFirstBand ? BandColumn(n) : 0;
  const int floor = n >= kFirstBand ? BandFloor(n) : kRoadFloor;
  auto at = [&](int column, int row) { return std::to_string(x0 + column) + "," + std::to_string(row); };
  const int stand = floor - 2;                                        // a 32-pixel enemy's row on the floor
  auto wheel = [&](int column) { return at(column, stand) + "+1"; };  // the rocking wheel and the shooter
  switch (n) {
    case 0:
      // The truck waits off the view's left edge, its floor line at y 1537.
      return {"truckgardo,0-96,93+1,cdRight,1", "veloxtirono,45,94+1"};
    case 1:
      return {"truckgardo,72,93+1,cdRight"};
    case 2:
      return {"wheel,0,0"};
    case 3:
      return {"csv1,0,0",      "veloxtirono," + wheel(170), "trisko," + wheel(184),
              "signal,196,63", "twheel," + at(206, stand),  "spsignal,216,63"};
    case 4:
      return {"fireblock_g1," + at(4, stand) + ",100,60,1,0,0", "fireblock_w1," + at(10, stand) + ",60,100,0,1,30"};
    // The blocks in the ceiling's underside, their bars reaching the floor.
    case 5:
      return {"fireblock_w2," + at(5, floor - 6) + ",90,40,1,0,0",
              "fireblock_g2," + at(9, floor - 6) + ",40,90,0,1,60"};
    case 6:
      return {"veloxtirono," + wheel(24), "twheel," + at(10, stand)};
    case 7:
      return {"fireblock_g3," + at(2, stand) + ",80,80,1,1,0", "fireblock_g4," + at(11, stand) + ",80,80,1,1,40",
              "twheel," + at(7, stand)};
    // The fire starts under the raised floor's left end and spreads right along the floor
    // below it.
    case kContinue:
      return {"deathfire," + at(0, kFireRow) + ",cdRight,400"};
    // On its right screen: the shooters nearer where the hero comes down from section 8 (at
    // x 2277; their downward shots, at 45 degrees from the tops of their jumps, come down to
    // the floor 70 px from them, short of him), the wheels beyond them. The ladder at its left
    // end lies 320 px and more from them: while the hero stands at it or climbs it, the view
    // holds none of them, so that none fires at him there, and the level shot of a shooter
    // he walked away from, 2 px a tick against his 1.4, passes the ladder while he is still
    // under its height.
    case kClimb:
      return {"veloxtirono," + wheel(18), "veloxtirono," + wheel(20) + ",cdLeft", "trisko," + wheel(22),
              "trisko," + wheel(24) + ",cdLeft"};
    // The brother lands 96 px right of the meeting point.
    case kMeeting:
      return {"signal," + at(2, BandTop(n) + 7), "veloxscarlo," + at(24, stand) + ",cdLeft"};
    case 12:
      return {"fireblock_g1," + at(4, stand) + ",60,60,0,1,0", "twheel," + at(11, stand)};
    // The lion truck at the view's left, its wall over the view's first column and the one
    // before it, so that the hero the scroll from section 13 leaves 16 px into the view
    // stands clear of its wall and its body; its wheels under it, drawn first.
    case kLionTruck:
      return {"sisi_wheel1," + at(-3, floor - 3), "sisi_wheel1," + at(0, floor - 3),
              "sisitruck," + at(-2, floor - 6) + ",cdRight"};
    case kBoss:
      return {"veloxman," + at(11, stand) + ",cdLeft"};
    default:
      return {};
  }
}

// The boss: HP 10, a multiple of 10 that the intro fills to 280; his touch and damage boxes
// alike (facing left he moves them 4 px left himself).
writers::EnemyRecord VeloxManRecord() {
  writers::EnemyRecord boss;
  boss.Key = "veloxman";
  boss.HP = 10;
  boss.Width = 48;
  boss.Height = 48;
  boss.Power = 4;
  boss.Boxes = "10,8,41,47,10,8,41,47,0,0,0,0,0,0,0,0";
  boss.Animation = std::string(kVeloxFrames) + ";" + std::string(kVeloxDurations);
  return boss;
}

std::vector<writers::EnemyRecord> Records() {
  using A = Animation;
  // The truck, the wheel, the tyre stack and the wheel loop make their animations
  // themselves; their records hold a still first entry.
  const A still = A().Show(0, 0);
  const A shooter = A().At(TTrisko::eStand)
                        .Show(0, 0)
                        .At(TTrisko::eAirSlow)
                        .Show(1, 0)
                        .At(TTrisko::eAirFast)
                        .Show(2, 0)
                        .At(TTrisko::eLanded)
                        .Show(3, 0);
  return {
      // The truck's probes at X + 64 and Y + 40 take a truck 64 px long; its touch box is
      // low enough to jump over.
      Record("truckgardo", 120, 64, 48, 3, "2,14,61,47,2,14,61,47,0,0,0,0,0,0,0,0", still),
      Record("veloxtirono", 30, 32, 32, 3, "4,4,27,31,4,4,27,31,0,0,0,0,0,0,0,0", still),
      // On the ground only the guard box: until its first jump it turns every shot away.
      Record("trisko", 30, 32, 32, 3, "4,4,27,31,0,0,0,0,4,4,27,31,0,0,0,0", shooter),
      // The boxes follow the tyres left (the stack sets them itself).
      Record("twheel", 40, 32, 72, 3, "4,14,27,68,6,14,25,68,0,0,0,0,0,0,0,0", still),
      // A wheel of the loop only pushes: a solid box, no touch or damage box.
      Record("wheel", 280, 36, 36, 0, "0,0,0,0,0,0,0,0,0,0,0,0,2,2,33,35", A().Show(1, 0)),
      // The lion truck, 64 x 96 on the road's floor: its touch box under its wall, the face
      // (its damage box) around the mouth that the small cars leave at (46, 72).
      Record("sisitruck", 200, 64, 96, 4, "16,8,47,95,40,56,63,92,0,0,0,0,0,0,0,0", still),
      VeloxManRecord(),
  };
}

constexpr uint8_t kGrey = 16, kDark = 0, kRed = 48 + 1, kAmber = 48 + 3, kGreen = 48 + 5, kIce = 48 + 7;
constexpr uint8_t kFlame = 32 + 1, kFlameLight = 48 + 3, kIceLight = 48 + 8;

// "truckgardo": 64 x 48 cells, frames 0-3 driving (the wheels turn), 4-5 winding up, 8-11
// swinging back, 12-14 reaching back; the cab at the right (it faces right unmirrored), the
// arm at its back.
CBitmap8 TruckSheet() {
  Canvas c(256, 192, kTransparent);
  for (int f = 0; f < 15; ++f) {
    const int x = f % 4 * 64, y = f / 4 * 48;
    c.Fill(x + 2, y + 18, 44, 22, 32 + 12);   // the box
    c.Fill(x + 46, y + 10, 16, 30, 32 + 10);  // the cab
    c.Fill(x + 50, y + 14, 8, 8, kIce);       // its window
    for (int w : {8, 40}) {
      c.Fill(x + w, y + 38, 12, 10, kDark);
      c.Fill(x + w + 2 + f % 4 * 2, y + 42, 2, 2, kGrey);
    }
    const int lift = f >= 12 ? 0 : f >= 8 ? 4 : f >= 4 ? 10 : 16;
    c.Fill(x + lift / 2, y + 6 + lift / 2, 14, 4, kAmber);
    c.Small(x + 20, y + 24, std::to_string(f), kWhite);
  }
  return c.bitmap();
}

// A tyre turning, cells of width x height: a dark tyre with a rim of the colour, its hub
// and a spoke that turns on by the frame.
CBitmap8 TyreSheet(int cells, int width, int height, uint8_t colour) {
  Canvas c(cells * width, height, kTransparent);
  const double rx = width / 2.0 - 1, ry = height / 2.0 - 1;
  for (int f = 0; f < cells; ++f) {
    const int x0 = f * width;
    const double angle = f * 3.14159265 / 3;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const double dx = (x + 0.5 - width / 2.0) / rx, dy = (y + 0.5 - height / 2.0) / ry;
        const double d = dx * dx + dy * dy;
        if (d > 1) continue;
        // The spoke: points near the line through the hub at the frame's angle.
        const double across = std::abs(dx * std::sin(angle) - dy * std::cos(angle));
        uint8_t px = kDark;
        if (d > 0.6) px = d > 0.8 ? kDark : colour;
        else if (d < 0.08) px = kWhite;
        else if (across < 0.12) px = kGrey;
        c.Set(x0 + x, y, px);
      }
  }
  return c.bitmap();
}

// The tyre stack's head sheet: 32 x 72 cells, the head in the top 32 rows (the tyres are
// drawn apart); frames 0-2 idle, 3-5 landing.
CBitmap8 HeadSheet(uint8_t colour) {
  Canvas c(192, 72, kTransparent);
  for (int f = 0; f < 6; ++f) {
    const int x = f * 32, squash = f >= 3 ? (f - 2) * 2 : 0;
    c.Fill(x + 6, 10 + squash, 20, 22 - squash, colour);
    c.Fill(x + 9 + f % 3, 16 + squash, 4, 4, kWhite);
    c.Fill(x + 19 + f % 3, 16 + squash, 4, 4, kWhite);
    c.Small(x + 2, 2, std::to_string(f), kWhite);
  }
  return c.bitmap();
}

// A fire block: 32 x 32 cells 1-5 (cell 0 unused), warming from dull to bright.
CBitmap8 FireBlockSheet(bool iron) {
  static constexpr uint8_t kWarm[6] = {0, 16 + 2, 32 + 2, 32 + 1, 48 + 2, 48 + 3};
  Canvas c(192, 32, kTransparent);
  for (int f = 1; f < 6; ++f) {
    const int x = f * 32;
    c.Fill(x, 0, 32, 32, iron ? kGrey : 16 + 5);
    c.Frame(x, 0, 32, 32, kWhite);
    c.Fill(x + 8, 8, 16, 16, kWarm[f]);
  }
  return c.bitmap();
}

// A flame bar: three cells along its length, the tip at the far end from the block; below
// them (a row lower) the frozen look.
CBitmap8 BarSheet(bool sideways) {
  const int cellW = sideways ? 64 : 32, cellH = sideways ? 32 : 64;
  Canvas c(cellW * 3, cellH * 2, kTransparent);
  for (int f = 0; f < 3; ++f)
    for (int frozen = 0; frozen < 2; ++frozen) {
      const int x = f * cellW, y = frozen * cellH;
      const uint8_t outer = frozen ? kIce : kFlame, inner = frozen ? kIceLight : kFlameLight;
      if (sideways) {
        // The tip at the right.
        c.Fill(x, y + 6 + f, cellW - 4 - f * 2, 20 - f * 2, outer);
        c.Fill(x, y + 12, cellW - 12, 8, inner);
      } else {
        // The tip at the top.
        c.Fill(x + 6 + f, y + 4 + f * 2, 20 - f * 2, cellH - 4 - f * 2, outer);
        c.Fill(x + 12, y + 12, 8, cellH - 12, inner);
      }
    }
  return c.bitmap();
}

// "stg_velox": the chip sheet, with the lights' chips: the three lit lamps (red, amber,
// green; 16 x 32 each at x 112-159, y 144-175), the unlit light beside them and its pole.
CBitmap8 VeloxChips() {
  CBitmap8 b = ChipSheet(512);
  Canvas c(256, 512, kTransparent);
  c.bitmap() = b;
  const uint8_t lit[3] = {kRed, kAmber, kGreen};
  for (int i = 0; i < 3; ++i) {
    for (int set = 0; set < 2; ++set) {
      const int x = (set == 0 ? kLitTop % 16 : kUnlitTop % 16) * 16 + i * 16, y = kLitTop / 16 * 16;
      c.Fill(x, y, 16, 32, kDark);
      c.Frame(x, y, 16, 32, kGrey);
      c.Fill(x + 3, y + 9, 10, 10, set == 0 ? lit[i] : kGrey);
    }
  }
  c.Fill(kPole % 16 * 16, kPole / 16 * 16, 16, 16, kTransparent);
  c.Fill(kPole % 16 * 16 + 6, kPole / 16 * 16, 4, 16, kGrey);
  return c.bitmap();
}

bool Sheet(const std::string& key, CBitmap8& out) {
  if (key == "stg_velox")
    out = VeloxChips();
  else if (key == "truckgardo")
    out = TruckSheet();
  else if (key == "veloxtirono")
    out = TyreSheet(8, 32, 32, 48 + 10);
  else if (key == "wheel")
    out = TyreSheet(3, 36, 36, 48 + 4);
  else if (key == "twheel_part")
    out = TyreSheet(4, 32, 16, 48 + 6);
  else if (key == "twheel")
    out = HeadSheet(32 + 9);
  else if (key == "twheel_a")
    out = HeadSheet(32 + 11);
  else if (key == "twheel_b")
    out = HeadSheet(32 + 13);
  else if (key == "trisko" || key == "trisko_a")
    out = EffectSheet(key, 32, 32, 4, 1);
  else if (key == "sisitruck")
    out = EffectSheet(key, 64, 96, 7, 2);  // frames 0-6, the shutter's three cells below
  else if (key == "minisisi")
    out = EffectSheet(key, 48, 16, 3, 1);
  else if (key == "sisibroken")
    out = EffectSheet(key, 16, 16, 3, 2);  // pieces 0-4
  else if (key == "sisi_wheel1")
    out = TyreSheet(2, 64, 48, 48 + 12);
  else if (key == "veloxman")
    out = EffectSheet(key, 48, 48, 8, 3);  // frames 0-18
  else if (key == "velox_cw1" || key == "velox_cw2")
    out = EffectSheet(key, 16, 16, 2, 1);  // the flicker's two cells at x 0 and 16
  else if (key == "velox_cw3")
    out = EffectSheet(key, 8, 32, 6, 1);  // frames 0-5
  else if (key == "exgus")
    out = EffectSheet(16, 16, 4, 1, kGrey);
  else if (key == "spsignal")
    out = EffectSheet(16, 32, 1, 1, kWhite);
  else if (key == "fireblock_w1" || key == "fireblock_w2")
    out = FireBlockSheet(false);
  else if (key.rfind("fireblock_g", 0) == 0)
    out = FireBlockSheet(true);
  else if (key == "firebar")
    out = BarSheet(false);
  else if (key == "firebar_a")
    out = BarSheet(true);
  else if (key == "deathfire") {
    // Row 0 the front, row 1 the body (its right half the tail), three frames.
    Canvas c(48, 32, kTransparent);
    for (int f = 0; f < 3; ++f) {
      c.Fill(f * 16 + 2, 4 - f, 12, 12 + f, kFlame);
      c.Fill(f * 16 + 5, 8 - f, 6, 8 + f, kFlameLight);
      c.Fill(f * 16, 16 + 6 + f, 16, 10 - f, kFlame);
      c.Fill(f * 16 + 2, 16 + 10, 12, 6, kFlameLight);
    }
    out = c.bitmap();
  } else {
    return false;
  }
  return true;
}

}  // namespace

StageContent VeloxStage() {
  StageContent s;
  // One screen a section makes the map's 17 screens; the sections' places are the file's own.
  const std::vector<int> screens = Screens(17);
  s.Layout = {.Key = "velox",
              .Screens = screens,
              .MinColumns = kMapScreens * kScreenColumns,
              .MinRows = kMapRows,
              .ContinueScene = static_cast<int>(kContinue),
              .BossScene = static_cast<int>(kBoss)};
  s.AddTiles = Tiles;
  s.Camera = Camera;
  s.Exits = Exits;
  s.Spawns = Spawns;
  s.Records = Records;
  s.Sheet = Sheet;
  return s;
}

}  // namespace vqx::content
