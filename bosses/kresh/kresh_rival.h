// TKreshRival: what the rival's two fights (TMorbek1Kresh in the first fortress stage,
// TSuperKresh joined with his wolf in the second) do alike.
//
// He drops into the room from above and stands 30 ticks; he speaks two typed pages (the
// second types itself) and fills his gauge; he fires the plain and the charged shot
// (TKreshBuster, TKreshShot); beaten, he keeps 10 HP and smokes; he speaks a last page and
// beams up out of the room, and the stage tune and the hero's control come back. Each fight
// keeps its own moves, its own animation entries and its own order of the intro.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stage/boss.h"

namespace vqx {

class TGame;
class TVoltaro;

class TKreshRival : public TBoss {
 public:
  static constexpr int kTicksPerChar = 5;
  static constexpr int kPageWait = 180;  // ticks a complete page waits at most
  static constexpr int kCell = 48;       // his sheet's cells
  static constexpr int kLeastHP = 10;    // what he keeps when beaten (and before the fight)
  static constexpr int kLastPage = 2;    // the page he speaks beaten
  static constexpr int kShotPoseTicks = 15;
  static constexpr int kBeamSpeed = 8;  // px a tick, beaming in and away

  // The ticks his page `page` takes to type: 5 a character of all its lines.
  int PageTicks(int page) const;

  int FShotPose = 0;
  int FCharge = 0;
  std::vector<std::vector<std::u16string>> FPages;
  int FCharTicks = 0;
  int FPage = -1;
  int FPageWait = 0;
  uint8_t FMoveDir = 1;

 protected:
  // The boss with data key `name` and number `bossNo`; his 48x48 cell of the bitmap `name`,
  // active, power 4, the spark 16 px below his top, no guard or solid box, no page shown.
  TKreshRival(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, std::string_view name, int bossNo);

  // One tick of the drop into the room, 8 px; true on the tick he lands (snapped onto the
  // floor, "teleportin", the counter from 0).
  bool DropStep();
  // One tick of his stand after the drop; true at the 30th, when the first page begins (the
  // hero's status display off, the counter from 0).
  bool StandAfterDrop();
  // The typewriter's growth this tick: 3 on the second page, which types itself; otherwise 1,
  // or 10 while Attack is held.
  int TypingGrowth() const;
  // One typewriter tick of the current page; true on the tick the complete page is let go
  // (Attack released, or its wait ran out).
  bool TypePage(int growth);
  // One tick of the gauge's fill (the vertical speed is its clock: "hprecover" at 1, 10 HP
  // every fourth tick); true on the tick it is full, when the hero's control comes back.
  bool FillStep();
  // He faces the hero (left while X + 16 ≥ the hero's X).
  void AimAtHero();
  // The plain shot's bolt, aimed at the hero (the pose and the sound are the fight's own).
  void FireBuster();
  // The charged shot, aimed at the hero.
  void ChargedShot();
  // A puff of smoke with its bang somewhere in the 16x16 square 8 px below his top left.
  void Smoke();
  // Beaten: he keeps 10 HP, his charge and pose end, the effects' channel and the tune stop
  // and the counter starts again (the boxes and the state are the fight's own).
  void GoDown();
  // The last page begins (the state is the fight's own): the hero's status display and the
  // gauge go.
  void OpenLastPage(TVoltaro& hero);
  // One tick of the last page; true once it is let go: the status display and the gauge are
  // back, "teleportout", the counter from 0.
  bool LastPageDone();
  // One tick of the leave: nothing until his animation shows the beam (`beamEntry`), then up
  // 8 px a tick; 10 ticks after he is out of the room, true: inactive, the stage tune `tune`
  // looping, the hero's control back and no current boss.
  bool BeamUp(int beamEntry, std::string_view tune);
  // His cell for `frame`, `columnShift` cells right and `rowShift` rows down of the frame's,
  // mirrored by `mirror`.
  void DrawSheetCell(int frame, int columnShift, int rowShift, uint8_t mirror);
};

}  // namespace vqx
