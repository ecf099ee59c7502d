// The placeholder "morbek4", whose first sections are the engine test room: sections 0, 13
// and 14 come first on the map. Section 0 is two screens with a two-tile pit at its left end
// (open down to the map's bottom, no wall: the stage kills a hero who falls 224 pixels below
// the view), the animated chip 40 at (10, 11) and an exit right into section 13, whose door
// at its right end leads into section 14, a dead end. Section 13 is the stage's continue
// section and 14 its boss section, so the checkpoint moves on with the hero. Every item
// stands in section 0, and the item robot; section 13 is the weapon range (weapons.h). The
// map is at least 28 tiles high.
#include "tools/content/stages/stages.h"
#include "tools/content/weapons.h"

namespace vqx::content {

namespace {

constexpr int kTestDoorColumn = 47;
constexpr uint16_t kDoorChip = 5, kTestChip = 40;

void TestRoom(writers::StageMap& m, const StageLayout&) {
  m.SetBack(10, 11, kTestChip);
  for (int x = 0; x < 2; ++x)
    for (int y = 12; y < 14; ++y) m.SetTile(x, y, 65535, 0);  // the pit
  for (int y = 10; y < 14; ++y) m.SetFront(kTestDoorColumn, y, kDoorChip);
  AddWeaponRange(m);
}

// Section 13 leaves by its door into 14, and 14 has no exit.
bool Exits(const StageLayout&, size_t n, std::vector<std::string>& exits) {
  if (n == 13) exits.push_back(Join({kTestDoorColumn, 10}) + ",sdShatter,14," + Join({kDoorChip, 0}));
  return n == 13 || n == 14;
}

// Every item on the floor of section 0 (tile row 11): the capsules, lives and tanks two
// tiles apart, then the plates and equipment side by side; kind-2 capsules hold marks 1-4,
// kind-1 pickups marks 4-7. Then the item robot.
std::vector<std::string> Spawns(const StageLayout&, size_t n) {
  if (n != 0) return WeaponRangeSpawns(n);
  return {"hpsmall,6,11,1", "hpbig,8,11,2", "wpsmall,10,11,3", "wpbig,12,11,4", "oneup,14,11,4",
          "lifpot,16,11,5", "ampot,18,11,6", "omnipot,20,11,7", "dplate,22,11", "aplate,23,11",
          "kplate,24,11",   "oplate,25,11", "dj,26,11",        "exit,27,11",    "eb,28,11",
          "tomko,24,5"};
}

}  // namespace

StageContent Morbek4Stage() {
  StageContent s;
  s.Layout = {.Key = "morbek4", .Screens = Screens(15, 2), .MinRows = 28, .ContinueScene = 13,
              .BossScene = 14, .FirstOnMap = {0, 13, 14}, .LeftWall = false};
  s.ChipAnims = {"40,41,42"};
  s.AddTiles = TestRoom;
  s.Exits = Exits;
  s.Spawns = Spawns;
  return s;
}

}  // namespace vqx::content
