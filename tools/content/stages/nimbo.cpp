// The placeholder "nimbo": twelve sections on a map 448 tiles wide, the boss in section 11.
// The sections' views keep to the top screen row; the map is a screen deeper (28 rows),
// empty below their floors, so that its pits are open to 224 px below the view, where a
// fall is lost.
//
// Sections 0 to 8 are two screens wide, section 9 seven, section 10 one, and the boss room
// (11) two, so that the elder brother's meeting in section 9 lies right of the meeting point
// X 4640: section 9 spans X 4608-6399 and starts the hero at X 4768, from where he is walked
// back to it (a hero coming in from section 8 stands left of it already); and so that section
// 10 (X 6400-6655) holds the bridge at its left end, where the hero comes in, whose cells
// (row 12, columns 401-403) its script lays and its falling platform breaks. Every object of
// the stage is met on the way:
//   0 the weather charm (shoot it: the gale; shoot it again with the ice weapon: the storm)
//     and a circling cloud;            1 the diving flock and a sine flier;
//   2 the storm robots, plain and with thunder (and the storm chips 138-143, swapped for
//     154-159 in the storm);           3 the egg bird (the spotlight section, with railings);
//   4 the shield soldier (spotlight);  5 the wind fan;
//   6 two clouds over a pit too wide to jump (X 3264-3391: a cloud carries the hero over),
//     sparks;                          7 a shield soldier and a sine flier;
//   8 a flock, an egg bird and a fan (beyond its wind's reach of the hero the scroll from 7
//     leaves at the section's left end);            9 the meeting;
//   10 two falling platforms, sparks and the A plate (shown on the beaten boss's cell of
//      the stage select);               11 the boss.
// The boss room's right limit is its left + 512, which the boss lowers by 128: the room is
// 384 px wide. Its floor (rows 12 and 13) has holes in row 13 at its left end, where his
// drift turns, and a pit through both rows at its right end (X 7008-7039), where his sparks
// fall and the gale may carry the hero. Beyond the lowered limit the map is solid from top to
// bottom: the pit's right side is a wall, so a hero held at the limit has no floor there.
#include <string>
#include <vector>

#include "bosses/nimbo/nimboman.h"
#include "enemies/nimbo/avinno.h"
#include "enemies/nimbo/bohuu.h"
#include "enemies/nimbo/gardo.h"
#include "enemies/nimbo/hennobo.h"
#include "enemies/nimbo/nimbo_scarlo.h"
#include "enemies/nimbo/nubelo.h"
#include "enemies/nimbo/sky_platforms.h"
#include "enemies/nimbo/teruteru.h"
#include "tools/content/records.h"
#include "tools/content/sheets.h"
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {

constexpr int kCloudPit = 6, kMeeting = 9, kBossRoom = 11;
// The meeting's section reaches on to the bridge of section 10.
constexpr int kMeetingScreens = 7;
// The boss room's 384 px: holes under its floor at the left, a pit at the right.
constexpr int kRoomColumns = 24;
constexpr int kRoomScreens = 2;
// Two screens deep: the pits lead down past the view's bottom, 224 px below which a hero dies.
constexpr int kMapRows = 2 * kScreenRows;

void AddTiles(writers::StageMap& m, const StageLayout& l) {
  AddRailings(m, l, 3);
  const int storm = FirstColumn(l, 2);
  for (int i = 0; i < 6; ++i) m.SetFront(storm + 5 + i, 4, static_cast<uint16_t>(138 + i));
  // The clouds' pit.
  const int pit = FirstColumn(l, kCloudPit);
  ClearLedge(m, l, kCloudPit);
  ClearTiles(m, pit + 12, pit + 20, 12, 14);
  // The boss room.
  const int room = FirstColumn(l, kBossRoom);
  ClearLedge(m, l, kBossRoom);
  ClearTiles(m, room, room + 2, 13, 14);
  ClearTiles(m, room + kRoomColumns - 2, room + kRoomColumns, 12, 14);
  FillTiles(m, room + kRoomColumns, room + kRoomScreens * kScreenColumns, 0, kMapRows, kWall, kSolid);
}

// Section 9 starts the hero right of the meeting point.
bool Camera(const StageLayout& l, size_t n, std::string& line) {
  if (n != kMeeting) return false;
  const int left = ScreensBefore(l, n);
  line = Join({FirstColumn(l, n) + 10, 10, left, 0, left + l.Screens[n], 1});
  return true;
}

std::vector<std::string> Spawns(const StageLayout& l, size_t n) {
  switch (n) {
    case 0: return PlaceInSection(l, n, {"teruteru,20,8,Normal", "kumo,26,7,48,24,0"});
    case 1: return PlaceInSection(l, n, {"avinno,22,5,cdLeft", "sinuro,28,6,cdLeft"});
    case 2: return PlaceInSection(l, n, {"nubelo,14,10,1", "nubelo,26,10,0"});
    case 3: return PlaceInSection(l, n, {"hennobo,28,4,cdLeft"});
    case 4: return PlaceInSection(l, n, {"gardo,20,9"});
    case 5: return PlaceInSection(l, n, {"bohuu,24,10,cdLeft"});
    case kCloudPit:
      return PlaceInSection(l, n, {"kumo,16,8,40,16,0", "kumo,24,7,32,24,1800", "biribiri,4,1,cdRight",
                                   "biribiri,8,1,cdRight", "biribiri,12,1,cdRight"});
    case 7: return PlaceInSection(l, n, {"gardo,14,9", "sinuro,26,5,cdLeft"});
    case 8:
      return PlaceInSection(l, n, {"avinno,20,4,cdLeft", "hennobo,30,3,cdLeft", "bohuu,14,10,cdRight"});
    case kMeeting: return PlaceInSection(l, n, {"nimboscarlo,12,10,cdLeft"});
    case 10:
      return PlaceInSection(l, n, {"nimboasiba,5,9,cdRight", "nimboasiba,10,7,cdRight", "biribiri,2,1,cdRight",
                                   "biribiri,6,1,cdRight", "aplate,13,11"});
    case kBossRoom: return PlaceInSection(l, n, {"nimboman,10,0"});
    default: return {};
  }
}

std::vector<writers::EnemyRecord> Records() {
  using A = Animation;
  const A avinno = A().At(aeFly).Show(0, 5).Show(1, 5).JumpTo(aeFly).At(aeDive).Show(2, 5).Show(3, 5).JumpTo(aeDive);
  // Entries 3-5 of the storm robot are never reached.
  const A nubelo = A().At(neIdle).Show(0, 6).Show(1, 6).JumpTo(neIdle).Show(0, 0).Show(0, 0).Show(0, 0)
                       .At(neThunder).Show(2, 6)
                       .At(neThunderSound).Show(3, 6).Show(4, 6).Show(5, 6).Show(6, 6).Show(7, 6).Show(8, 6)
                       .At(neThunderDrop).Show(9, 6)
                       .At(neThunderHold).Show(2, 0);
  const A sinuro = A().Show(0, 8).Show(1, 8).JumpTo(0);
  const A hennobo = A().At(heFly).Show(0, 6).Show(1, 6).JumpTo(heFly).At(heDropped).Show(2, 6).Show(3, 6)
                        .JumpTo(heDropped);
  const A gardo = A().At(geStand).Show(0, 0)
                      .At(geShoot).Show(1, 6).Show(2, 6)
                      .At(geLower).Show(3, 6)
                      .At(geFire).Show(4, 10).JumpTo(geStand)
                      .At(geCrouch).Show(5, 4)
                      .At(geAir).Show(6, 0);
  const A bohuu = A().At(beStart).Show(0, 10)
                      .At(beBlow).Show(1, 4)
                      .At(beBlowLast).Show(2, 4).JumpTo(beBlow)
                      .At(bePause).Show(3, 10).Show(3, 10).Show(3, 10).Show(3, 10)
                      .At(beTurn).Show(3, 10).JumpTo(beBlow);
  // The charm's unused entries (3-4 and 18-19) hold a frame.
  A teruteru = A().At(teHang).Show(0, 8).Show(1, 8).JumpTo(teHang).Show(0, 0).Show(0, 0).At(teShotDown);
  for (int i = 0; i < 9; ++i) teruteru.Show(2 + i % 3, 4);
  teruteru.At(teFall).Show(5, 0).At(teRain).Show(6, 8).Show(7, 8).JumpTo(teRain).Show(6, 0).Show(6, 0).At(teFrozen);
  for (int i = 0; i < 4; ++i) teruteru.Show(8 + i % 2, 4);
  teruteru.At(teFrozenFall).Show(10, 0);
  const A kumo = A().At(keCloud).Show(0, 10)
                     .At(keCloudLast).Show(1, 10).JumpTo(keCloud)
                     .At(keFrozen).Show(2, 0).Show(2, 0).Show(2, 0)
                     .At(keBrokenFree).Show(3, 0).Show(3, 0).Show(3, 0).Show(3, 0).Show(3, 0)
                     .At(keElectrified).Show(4, 3).Show(5, 3).JumpTo(keElectrified);
  const A asiba = A().Show(0, 8).Show(1, 8).JumpTo(0);
  // The brother's constructor sets his own entries.
  const A scarlo = A().Show(0, 0);
  // The boss's table is his own; the record holds the same.
  writers::EnemyRecord boss;
  boss.Key = "nimboman";
  boss.HP = 10;  // a multiple of 10: the intro fills it to 280
  boss.Width = 48;
  boss.Height = 48;
  boss.Power = 4;
  // The touch box takes the column's point at x 24.
  boss.Boxes = "8,4,40,44,8,4,40,44,0,0,0,0,0,0,0,0";
  boss.Animation = std::string(kNimboManFrames) + ";" + std::string(kNimboManDurations);
  return {
      Record("avinno", 10, 32, 32, 2, "4,8,28,24,4,8,28,24,0,0,0,0,0,0,0,0", avinno),
      Record("nubelo", 30, 32, 32, 2, "4,4,28,31,4,4,28,31,0,0,0,0,0,0,0,0", nubelo),
      Record("sinuro", 10, 32, 32, 2, "4,6,28,26,4,6,28,26,0,0,0,0,0,0,0,0", sinuro),
      Record("hennobo", 20, 32, 48, 2, "4,4,28,44,4,4,28,44,0,0,0,0,0,0,0,0", hennobo),
      // Facing right; its constructor holds the boxes for facing left.
      Record("gardo", 30, 32, 48, 2, "10,22,30,47,10,22,21,47,19,26,30,47,0,0,0,0", gardo),
      Record("bohuu", 30, 32, 32, 2, "4,4,28,31,4,4,28,31,0,0,0,0,0,0,0,0", bohuu),
      // No touch box: the charm does not hurt.
      Record("teruteru", 280, 32, 32, 0, "0,0,0,0,6,4,26,28,0,0,0,0,0,0,0,0", teruteru),
      // No touch box until it is electrified; its top is the solid part.
      Record("kumo", 280, 64, 32, 2, "0,0,0,0,4,4,60,28,0,0,0,0,2,4,61,14", kumo),
      Record("nimboasiba", 10, 48, 16, 0, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,47,15", asiba),
      // No touch box: the brother does not hurt a hero he lands by. Shared by his three
      // meetings; the castle's duel fights with this HP as it is (no gauge fills it), a
      // duel's full 280.
      Record("scarlo", 280, 32, 32, 4, "0,0,0,0,8,4,23,31,0,0,0,0,0,0,0,0", scarlo),
      boss,
  };
}

bool Sheet(const std::string& key, CBitmap8& out) {
  struct Cells {
    const char* Key;
    int Width, Height, Columns, Rows;
  };
  static const Cells kSheets[] = {
      {"avinno", 32, 32, 4, 1},        {"avinno_a", 32, 32, 4, 1},   {"sinuro", 32, 32, 2, 1},
      {"sinuro_a", 32, 32, 2, 1},      {"sinuro_b", 32, 32, 2, 1},   {"hennobo", 32, 48, 4, 1},
      {"henno_egg", 32, 32, 2, 1},     {"henno_small", 16, 16, 4, 1}, {"gardo", 32, 48, 4, 2},
      {"gardo_a", 32, 48, 4, 2},       {"gardo_at", 16, 16, 2, 1},   {"gardo_at_a", 16, 16, 2, 1},
      {"bohuu", 32, 32, 4, 1},         {"teruteru", 32, 32, 4, 3},   {"kumo", 64, 32, 4, 3},
      {"nimboasiba", 48, 16, 2, 1},    {"nimbo_biribiri", 32, 64, 4, 1},
      {"scarlo", 32, 32, 8, 5},        {"nimboman", 48, 48, 6, 3},   {"nimbo_thunder", 32, 32, 8, 5},
      // The storm robot's cells, the column's head (cell 10) and its trail segment, the
      // 32 x 16 cell at (128, 32) (the top half of cell 12).
      {"nubelo", 32, 32, 8, 2},
  };
  for (const Cells& c : kSheets)
    if (key == c.Key) {
      out = EffectSheet(key, c.Width, c.Height, c.Columns, c.Rows);
      return true;
    }
  return false;
}

}  // namespace

StageContent NimboStage() {
  StageContent s;
  std::vector<int> screens(12, 2);
  screens[kMeeting] = kMeetingScreens;
  screens[10] = 1;
  screens[kBossRoom] = kRoomScreens;
  s.Layout = {.Key = "nimbo", .Screens = screens, .MinRows = kMapRows, .ContinueScene = 2, .BossScene = kBossRoom};
  s.AddTiles = AddTiles;
  s.Camera = Camera;
  s.Spawns = Spawns;
  s.Records = Records;
  s.Sheet = Sheet;
  return s;
}

}  // namespace vqx::content
