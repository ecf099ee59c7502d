// The records of the common enemies, met in many stages: their numbers, boxes (touch,
// damage, guard, solid) and animations, each entry placed by the name its class gives it.
#include "enemies/common_blocks.h"
#include "enemies/common_flyers.h"
#include "enemies/common_turrets.h"
#include "enemies/common_walkers.h"
#include "tools/content/records.h"

namespace vqx::content {

// Builds the animations first, then hands each to its record. A chain reads as a timeline: At
// names the place of the steps that follow, Show gives a cell and its ticks, JumpTo sends play
// back to a named entry. The names come from the enemy classes, so a change to a class's entries
// has to be matched here.
std::vector<writers::EnemyRecord> CommonEnemyRecords() {
  using A = Animation;
  // The cannon waits 60 ticks, then holds its firing entry 100 ticks.
  const A dcanon = A().At(TDCanon::eWait).Show(0, 10).Show(0, 10).Show(0, 10).Show(0, 10).Show(0, 10).Show(0, 10)
                       .At(TDCanon::eFire).Show(1, 100)
                       .At(TDCanon::eLoop).JumpTo(TDCanon::eWait);
  // Two separate loops of 8 ticks each. No jump joins them, so the change from hovering to bombing
  // is not made by this table.
  const A tpropellern = A().At(TTPropellern::eHover).Show(0, 4).Show(1, 4)
                            .At(TTPropellern::eHoverLoop).JumpTo(TTPropellern::eHover)
                            .At(TTPropellern::eBomb).Show(2, 4).Show(3, 4)
                            .At(TTPropellern::eBombLoop).JumpTo(TTPropellern::eBomb);
  const A cfn24 = A().At(TCfn24::eBob).Show(0, 8).Show(1, 8).At(TCfn24::eBobLoop).JumpTo(TCfn24::eBob);
  const A ondulo = A().At(TOndulo::eFly).Show(0, 6).Show(1, 6).At(TOndulo::eFlyLoop).JumpTo(TOndulo::eFly);
  // The walk jumps back to eLook, not to eHide, so look, hop and walk repeat every 4 + 20 + 30 =
  // 54 ticks. No jump leads to eClose; once played, it returns to eHide.
  const A capulo = A().At(TCapulo::eHide).Show(0, 0)
                       .At(TCapulo::eOpen).Show(1, 8).Show(2, 8)
                       .At(TCapulo::eLook).Show(2, 4)
                       .At(TCapulo::eHop).Show(3, 20)
                       .At(TCapulo::eWalk).Show(4, 30)
                       .At(TCapulo::eWalkLoop).JumpTo(TCapulo::eLook)
                       .At(TCapulo::eClose).Show(1, 8)
                       .At(TCapulo::eCloseLoop).JumpTo(TCapulo::eHide);
  // A round is 30 ticks in cells 0, 1, 0. The jump back stands before eJump, so sitting does not
  // run on into the leap.
  const A bufoli = A().At(TBufoli::eSit).Show(0, 10).Show(1, 10)
                       .At(TBufoli::eSitLast).Show(0, 10)
                       .At(TBufoli::eSitLoop).JumpTo(TBufoli::eSit)
                       .At(TBufoli::eJump).Show(2, 0);
  // The loop returns to eLift, so the 20 ticks of standing are not repeated; each later round
  // takes 4 x 10 = 40 ticks.
  const A pforce = A().At(TPForce::eStand).Show(0, 20)
                       .At(TPForce::eLift).Show(1, 10).Show(2, 10)
                       .At(TPForce::eStep).Show(3, 10)
                       .At(TPForce::eLand).Show(4, 10)
                       .At(TPForce::eLoop).JumpTo(TPForce::eLift);
  // The crawler's two entries after its loop are never reached.
  const A stribulo = A().At(TSTribulo::eCrawl).Show(0, 6).Show(1, 6)
                         .At(TSTribulo::eCrawlLoop).JumpTo(TSTribulo::eCrawl).Show(0, 0).Show(0, 0)
                         .At(TSTribulo::eStop).Show(2, 0);
  const A btank = A().At(TBTank::eDrive).Show(0, 8).Show(1, 8)
                      .At(TBTank::eDriveLoop).JumpTo(TBTank::eDrive)
                      .At(TBTank::eRider).Show(2, 0);
  // The bomb makes its count-down itself; the record holds only its idle entry.
  const A cbomb = A().At(TCBomb::eIdle).Show(0, 0);
  // Builds up over 16 ticks and runs on into eFull without a jump. That cell comes from the
  // class's own constant, so the two cannot drift apart.
  const A bblock = A().At(TBBlock::eBuild).Show(0, 4).Show(1, 4).Show(2, 4).Show(3, 4)
                       .At(TBBlock::eFull).Show(TBBlock::kFullCell, 0);
  // Each box string holds four groups of four numbers, in the order touch, damage, guard, solid.
  // Only capulo fills the third group and only bblock the fourth, where 0,0,15,15 spans its whole
  // 16 x 16 cell. The damage box of btank is smaller than its touch box and ends at 24 instead of
  // 47.
  return {
      Record("dcanon", 30, 32, 32, 2, "4,6,28,31,4,6,28,31,0,0,0,0,0,0,0,0", dcanon),
      Record("tpropellern", 30, 32, 32, 2, "6,4,26,28,6,4,26,28,0,0,0,0,0,0,0,0", tpropellern),
      Record("cfn24", 10, 32, 32, 2, "6,6,26,26,6,6,26,26,0,0,0,0,0,0,0,0", cfn24),
      Record("ondulo", 20, 32, 32, 2, "6,8,26,24,6,8,26,24,0,0,0,0,0,0,0,0", ondulo),
      Record("capulo", 30, 32, 32, 2, "6,8,26,26,6,8,26,26,4,4,28,26,0,0,0,0", capulo),
      Record("bufoli", 30, 32, 32, 2, "4,12,28,31,4,12,28,31,0,0,0,0,0,0,0,0", bufoli),
      Record("pforce", 40, 48, 48, 3, "12,8,36,47,12,8,36,47,0,0,0,0,0,0,0,0", pforce),
      Record("stribulo", 40, 32, 16, 2, "2,2,30,15,2,2,30,15,0,0,0,0,0,0,0,0", stribulo),
      Record("btank", 40, 48, 48, 2, "12,4,36,47,16,4,32,24,0,0,0,0,0,0,0,0", btank),
      Record("cbomb", 10, 32, 32, 2, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", cbomb),
      Record("bblock", 10, 16, 16, 0, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,15,15", bblock),
  };
}

}  // namespace vqx::content
