// The rival joined with his wolf, his rocket arm and the wolf.
#include "bosses/superkresh/superkresh.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "bosses/kresh/morbek1_kresh.h"
#include "enemies/common_dialogue.h"
#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/music.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "engine/stagemap.h"
#include "stage/effect.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

namespace {

// Caps his own fall at 21 / 4 = 5.25 px a tick, and HalfGravity holds the hero to the same limit.
constexpr int kFallMax = 21;       // quarter px a tick
constexpr double kPushHero = 1.4;  // a hero in the air at the room's left edge
constexpr int kShotWaitTicks = 50;
constexpr int kChargeGlow = 90;
constexpr int kDashTop = 20;          // 5 px a tick, in quarter px
constexpr int kDashFast = 16;         // 4 px a tick
constexpr double kDashRise = 1.25;
constexpr double kDiveSpeed = 3;
constexpr int kHopSpeed = -21;
constexpr int kArmPower = 6;
constexpr double kArmSpeed = 4;
constexpr double kPi = std::numbers::pi;

const std::vector<std::vector<std::u16string>>& Pages() {
  static const std::vector<std::vector<std::u16string>> pages = {
      {u"まっていたせ゛、ホ゛ルタロ！", u"さっきは　おまえを　あまくみていたか゛", u"こんと゛は　せ゛んりょくて゛………たおす！！"},
      {u"　　　", u"こい！　ルヘ゜クス！！", u"　　　"},
      {u"なせ゛た゛…………", u"なせ゛、おれは、ホ゛ルタロに", u"かてない…………"},
  };
  return pages;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The rival

TSuperKresh::TSuperKresh(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TKreshRival(game, x, y, dir, hero, "superkresh", kBossNumber) {
  TGame& g = *game;
  FState = ssDropIn;
  // Both boxes from the start; no guard box but during the dash.
  FTouchBox = FDamageBox = TRect{16, 22, 31, 47};
  FJumps = 0;
  FMoveDir = 1;
  FArmHome = 1;
  // A one-screen room.
  TCamera& cam = *g.FCamera;
  // The right edge is derived from the left and the top from the bottom, so this must come before
  // the placing below, which reads the new edges: X ends up at the old left + 176.
  cam.SetRight(cam.Left + 256);
  cam.SetTop(cam.Bottom - 224);
  SetX(cam.Right - 80);
  SetY(cam.Top - 96);
  FPages = Pages();
  // A value's position in the list is the weapon kind it belongs to, so the order must follow the
  // numbering of the kinds.
  static constexpr int kDamage[] = {10, 10, 20, 20, 10, 20, 20, 10, 20, 10, 20, 20, 20, 20, 10, 20, 40};
  for (size_t kind = 0; kind < std::size(kDamage); ++kind) FDamageTable[kind] = kDamage[kind];
  // In the frame lists a negative number -n jumps to entry n - 1: the -17 at the end of the
  // power-up goes back to entry 16. A duration of 0 holds the entry until the code changes it.
  ClearAnim();
  const char* key = "superkresh";
  SetAnim("0,1,2,3,4,5", "0,3,3,0,0,0", skFalling, key);
  SetAnim("6,7,-9,8,9,10,11", "3,3,0,5,5,5,0", skJoin, key);
  SetAnim("12,13,12,14,-17", "3,3,3,3,0", skPowerUp, key);
  SetAnim("19,20,18", "0,3,0", skAir, key);
  SetAnim("19,11", "10,0", skRising, key);
  SetAnim("15,16,15,17,-33", "3,3,3,3,0", skDash, key);
  SetAnim("60,61,62,63,64,-41", "5,5,5,5,5,0", skKneel, key);
  SetAnim("59,58,57", "3,3,0", skBeamUp, key);
  SetColumnAttr(0);
}

// Sets both end rows too, 82 to 105. The constructor passes 0 to open the column and Leaving
// passes kAttrSolid to close it.
void TSuperKresh::SetColumnAttr(uint8_t attr) {
  for (int row = kSuperKreshColumnTop; row <= kSuperKreshColumnBottom; ++row)
    FGame->SetTileAttr(kSuperKreshColumn, row, attr);
}

// The loop count must restart with the entry: Join and Air leave the flash and the power-up by
// FAnimLoops, and an old count would end them at once.
void TSuperKresh::SetEntry(int entry) {
  FAnimIndex = entry;
  FAnimTick = 0;
  FAnimLoops = 0;
}

// Tests the single map point at this offset from his top left corner; 47 is the row of his feet,
// 24 his middle.
bool TSuperKresh::Blocked(int dx, int dy) const { return FGame->IsTileBlocked(FX + dx, FY + dy); }

// Without a hero the facing stays as it is, and the direction of travel is still brought into line
// with it.
void TSuperKresh::FaceHero() {
  if (TVoltaro* hero = FHero) FDir = FX + 8 >= hero->FX ? 1 : 0;
  FMoveDir = FDir;
}

// The speed is in quarter pixels and grows only on even game ticks, so a hop starting at -21 needs
// about 42 ticks to its top, some 115 px up.
void TSuperKresh::FallStep() {
  AddY(FSpeedY / 4.0);
  if (FGame->FTick % 2 == 0 && FSpeedY < kFallMax) ++FSpeedY;
}

void TSuperKresh::Landing() {
  SetY(SnapOntoTile(FY, 47));
  PlayOnce(*FGame, "etyakuti", kSeAnyChannel);
  // Only the airborne entry runs on into the landing pose and then skStand, the entry that Join,
  // Air and Hop wait for.
  if (FAnimIndex == skAir) SetEntry(skLanding);
  FSpeedY = 0;
}

void TSuperKresh::PlainShot() {
  TGame& g = *FGame;
  FShotPose = kShotPoseTicks;
  // Both shot sounds use the effect channel, so a charged shot still sounding there is not cut off
  // by the plain one.
  if (!(g.FSE->IsPlaying(kSeEffectChannel) && g.FSE->FChannelKeys[kSeEffectChannel] == "chargeshot"))
    PlayOnce(g, "buster", kSeEffectChannel);
  FireBuster();
}

// Opens a volley only while he rises or is at the top of a hop, with his arm home and Y + 16
// within 10 px of the hero's Y. Above 140 HP the first shot is plain, from 140 down it is charged.
// Hop adds the later shots from FShotWait.
void TSuperKresh::ShotCheck() {
  TVoltaro* hero = FHero;
  if (FShotWait != 0 || FAnimIndex != skAir || FSpeedY > 0 || FArmHome != 1 || !hero) return;
  if (std::abs(FY + 16 - hero->FY) > 10) return;
  FShotWait = kShotWaitTicks;
  if (FHP > 140)
    PlainShot();
  else
    ChargedShot();
}

void TSuperKresh::RocketPunch() {
  TGame& g = *FGame;
  FShotPose = kShotPoseTicks;
  FCharge = 0;
  PlayOnce(g, "hwrap", kSeAnyChannel);
  // A speed other than 0 marks the punch as thrown: Air tests FSpeedX to choose between falling
  // toward the punch and hanging after it. Without this step he would punch again on the next
  // tick.
  ++FSpeedX;
  FSpeedY = 0;
  // Until ArmReturned sets this back, ShotCheck refuses to fire and DrawBody uses the armless
  // cells.
  FArmHome = 0;
  g.AddEnemyAttack(new TKreshArm(&g, FX, FY, FDir, FHero, this));
}

void TSuperKresh::ArmReturned() {
  FArmHome = 1;
  PlayOnce(*FGame, "armreturn", kSeAnyChannel);
}

// FJumps picks the hop of the series. The first keeps the direction FaceHero gave it; the second
// turns round if he stands within 4 px of the room's floor level, but goes on the same way from a
// ledge.
void TSuperKresh::StartHop() {
  SetEntry(skAir);
  FSpeedY = kHopSpeed;
  FCounter = 0;
  if (FJumps == 0) {
    FSpeedX = 5;
  } else if (FJumps == 1) {
    if (std::abs(kSuperKreshFloorY - FY) <= 4) {
      FMoveDir = FMoveDir == 0 ? 1 : 0;
      FDir = FMoveDir;
    }
    FSpeedX = 5 + Random(2);
  } else {
    TVoltaro* hero = FHero;
    // With the hero within 48 px the third hop is short: about 84 ticks in the air at 2 / 4 px
    // make 42 px, against 105 px at speed 5.
    if (hero && std::abs(hero->FX - (FX + 8)) <= 48)
      FSpeedX = 2;
    else
      FSpeedX = 5 + Random(2);
  }
}

// Starts the Air round, after the fill and after each series of three hops. FCounter 0 means that
// he is still climbing.
void TSuperKresh::Rise() {
  FState = ssAir;
  FSpeedY = -10;
  FCounter = 0;
  SetEntry(skRising);
}

// Also ends the dash: the damage box, which the dash had turned into a guard box, is restored from
// the touch box, so he can be hurt again.
void TSuperKresh::PowerUp() {
  SetEntry(skPowerUp);
  PlayOnce(*FGame, "fire", kSeAnyChannel);
  FDamageBox = FTouchBox;
  FGuardBox = TRect{};
}

// Takes 1 off the hero's vertical speed on odd ticks, while he is in the air and his jet timer is
// 0. Action calls it ahead of the state switch, so it works in every state, the dialogue and the
// defeat included.
void TSuperKresh::HalfGravity() {
  TVoltaro* hero = FHero;
  if (!hero || hero->FState != hsAir || hero->FJetTimer != 0) return;
  if (FGame->FTick % 2 == 1) --hero->FSpeedY;
  if (hero->FSpeedY > kFallMax) hero->FSpeedY = kFallMax;
}

void TSuperKresh::Action() {
  HalfGravity();
  switch (FState) {
    case ssDropIn: DropIn(); break;
    case ssDialogue: Dialogue(); break;
    case ssJoin: Join(); break;
    case ssAir: Air(); break;
    case ssHop: Hop(); break;
    case ssDefeated: Defeated(); break;
    case ssLastPage: LastPage(); break;
    case ssLeaving: Leaving(); break;
    default: break;
  }
}

void TSuperKresh::DropIn() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  if (FAnimIndex == skFalling) {
    // FCounter steps the entrance: 0 stops the hero's actions, 1 waits for him to stand, 2 lets
    // the rival drop. The tests follow one another, so a hero already standing starts the tune and
    // the drop in the same tick.
    if (FCounter == 0) {
      if (hero) hero->StopActions();
      FCounter = 1;
    }
    if (FCounter == 1) {
      // He waits above the room until the hero stands.
      if (hero && hero->FState == hsAir && hero->FX < g.FCamera->Left + 24) hero->MoveX(kFollowCamera, kPushHero);
      if (!hero || hero->FState != hsStand) return;
      g.FBGM->Play("superkresh", kBgmLoop, kBgmNoAlt);
      FCounter = 2;
    }
    if (DropStep()) SetEntry(skArrive);
  } else if (FAnimIndex == skStanding) {
    if (StandAfterDrop()) FState = ssDialogue;
  }
}

void TSuperKresh::Dialogue() {
  TGame& g = *FGame;
  if (!TypePage(TypingGrowth())) return;
  if (FPage == 0) {
    FPage = 1;
    return;
  }
  // The wolf is called.
  FPage = -1;
  FCounter = 0;
  // Join uses the vertical speed as its waiting clock, so it has to start from 0.
  FSpeedY = 0;
  if (TVoltaro* hero = FHero) hero->FHudOn = 1;
  FState = ssJoin;
  // The wolf starts 32 px above the top of the 224 px high room and 36 px to the right of him,
  // facing left.
  TSuperLupex* wolf = new TSuperLupex(&g, FX + 36, g.FCamera->Bottom - 256, 1, FHero, this);
  g.AddEnemyAttack(wolf);
  FWolf = wolf;
}

void TSuperKresh::Join() {
  TGame& g = *FGame;
  TSuperLupex* wolf = FWolf;
  if (FAnimIndex < skJoin && FCounter == 0) {
    // 1. Once the wolf is beside him (a wolf gone meanwhile counts as there), he jumps.
    if (wolf && !wolf->Arrived()) return;
    // Counts ten ticks from the wolf's arrival; the jump then overwrites this clock with its real
    // speed.
    if (++FSpeedY < 10) return;
    SetEntry(skJump);
    FSpeedY = kHopSpeed;
    FCounter = 1;
  } else if (FCounter == 1 && FAnimIndex < skJoin) {
    // 2. Up onto the wolf: the flash.
    FallStep();
    if (FSpeedY == -11) SetEntry(skJumpTop);
    // The flash comes once he is more than 8 px above the wolf, or at once if there is no wolf.
    if (!wolf || FY + 8 < wolf->FY) {
      SetEntry(skJoin);
      g.Flash(60);
      PlayOnce(g, "start", kSeAnyChannel);
      // The wolf leaves the attack list here, since from now on the joined form's own frames show
      // him.
      if (wolf && g.FEnemyAttacks) g.FEnemyAttacks->Remove(wolf);
      FWolf = nullptr;
    }
  } else if (FAnimIndex == skJoin || FAnimIndex == skJoin + 1) {
    // 3.
    if (FAnimLoops >= 3) SetEntry(skJoined);
  } else if (FAnimIndex == skJoinedEnd) {
    // The power-up waits until the screen flash started at the join has run out.
    if (g.FFlash == 0) PowerUp();
  } else if (FAnimIndex >= skPowerUp && FAnimIndex < skAir) {
    if (FAnimLoops >= 5) {
      SetEntry(skAir);
      FSpeedY = 0;
    }
  } else if (FAnimIndex == skAir) {
    // 4.
    FallStep();
    // Landing also sets the vertical speed to 0, which the fill below needs as the start of its
    // clock.
    if (Blocked(24, 47)) {
      Landing();
      FCounter = 0;
      FBarShown = 1;
    }
  } else if (FAnimIndex == skStand) {
    // 5. The fill; the vertical speed is its clock.
    if (FillStep()) Rise();
  }
}

void TSuperKresh::Air() {
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  TVoltaro* hero = FHero;
  if (FY < cam.Top - 48) SetY(cam.Top - 48);
  if (FAnimIndex == skRising || FAnimIndex == skHover) {
    // 1. Up over the hero, then down to his height: the dash.
    FaceHero();
    FallStep();
    // While climbing, the speed is put back to -8 whenever it gets slower, so he keeps rising at
    // about 2 px a tick until Y + 32 is above the hero's Y. Then gravity takes over, and the dash
    // starts on the way down as the hero's Y comes above Y + 16.
    if (FCounter == 0) {
      if (hero && FY + 32 < hero->FY) {
        FCounter = 1;
        SetEntry(skHover);
      } else if (FSpeedY > -8) {
        FSpeedY = -8;
      }
    } else if (FSpeedY > 0 && hero && hero->FY < FY + 16) {
      // Dash uses FCounter as its stage and builds its speed up from 0, so both are cleared first.
      FCounter = 0;
      SetEntry(skDash);
      FSpeedX = FSpeedY = 0;
      FMoveDir = FDir;
      PlayOnce(g, "velox_run", kSeAnyChannel);
      // The damage box becomes the guard box for the whole dash; PowerUp at its end swaps them
      // back.
      FGuardBox = FDamageBox;
      FDamageBox = TRect{};
    }
  } else if (FAnimIndex >= skDash && FAnimIndex < skDash + 4) {
    Dash();
  } else if (FAnimIndex >= skPowerUp && FAnimIndex < skAir) {
    // 3. The hover: charged, and sometimes a dive.
    FaceHero();
    if (FAnimLoops >= 5) {
      SetEntry(skAir);
      FSpeedX = FSpeedY = 0;
      FCounter = 0;
      // Any value above 0 starts the glow; Draw counts it on until RocketPunch clears it.
      FCharge = kChargeGlow;
      // About one hover in five ends in a dive, with FCounter 1 as its mark. The angle is taken
      // once here and not corrected later. Y grows downward, so pi / 2 is straight down.
      if (Random(100) < 20) {
        FCounter = 1;
        if (hero && hero->FX == FX + 8)
          FDiveAngle = kPi / 2;
        else if (hero)
          FDiveAngle = std::atan2(hero->FY - FY, hero->FX - FX);
        else
          FDiveAngle = kPi / 2;
      }
    }
  } else if (FAnimIndex == skAir && FSpeedX == 0) {
    // 4. Falling or diving, until level with the hero or over the floor: the rocket punch.
    if (FCounter == 0) {
      FallStep();
    } else {
      AddX(std::cos(FDiveAngle) * kDiveSpeed);
      AddY(std::sin(FDiveAngle) * kDiveSpeed);
      // Reaching a side of the room ends the dive, and he falls on straight down from speed 0.
      if (FX > cam.Right - 40) {
        SetX(cam.Right - 40);
        FCounter = 0;
      } else if (FX < cam.Left - 8) {
        SetX(cam.Left - 8);
        FCounter = 0;
      }
    }
    // The floor test looks at row 51, 4 px below his feet, so the punch leaves before he lands. It
    // counts only in the lower half of the room, so higher ledges do not trigger it.
    if ((hero && std::abs(FY + 20 - hero->FY) <= 10) || (FY > cam.Bottom - 112 && Blocked(24, 51))) {
      FaceHero();
      RocketPunch();
    }
  } else if (FAnimIndex == skAir) {
    // 5. After the punch he hangs through his shooting pose, then drops.
    if (FShotPose != 0) return;
    FallStep();
    if (FY > cam.Bottom - 112 && Blocked(24, 47)) Landing();
  } else if (FAnimIndex == skStand) {
    // 6.
    if (++FCounter == 30) {
      FaceHero();
      FState = ssHop;
      FSpeedX = 0;
      FJumps = 0;
      StartHop();
    }
  }
}

// Stage 0 speeds up toward and past the hero, stage 1 slows down while rising and turns round at
// speed 0, stage 2 speeds up the other way, still rising, until PowerUp ends the dash.
void TSuperKresh::Dash() {
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  TVoltaro* hero = FHero;
  auto move = [&] {
    AddX(FMoveDir == 0 ? FSpeedX / 4.0 : -FSpeedX / 4.0);
    // His 48 px wide cell may hang 8 px over either side of the room, but no further.
    if (FX > cam.Right - 40) SetX(cam.Right - 40);
    if (FX < cam.Left - 8) SetX(cam.Left - 8);
  };
  if (FCounter == 0) {
    move();
    if (FMoveDir == 0) {
      if (FX >= cam.Right - 40 && FSpeedX >= kDashFast) ++FCounter;
      // Passing the hero counts only from speed 16 on. Gaining 1 a tick from 0, he covers up to 34
      // px before he can leave this stage, even if the hero is right beside him.
      if (hero && hero->FX + 16 <= FX + 32 && FSpeedX >= kDashFast) ++FCounter;
    } else if (hero && hero->FX + 16 >= FX && FSpeedX >= kDashFast) {
      ++FCounter;
    }
    if (FSpeedX < kDashTop) ++FSpeedX;
  } else if (FCounter == 1) {
    AddY(-kDashRise);
    move();
    if (FSpeedX > 0) --FSpeedX;
    if (FSpeedX == 0) {
      FCounter = 2;
      FDir = FDir == 0 ? 1 : 0;
      FMoveDir = FMoveDir == 0 ? 1 : 0;
    }
  } else {
    AddY(-kDashRise);
    move();
    if (FSpeedX < kDashTop) ++FSpeedX;
    // The way back ends when his middle, X + 24, is less than 72 px from the side he is heading
    // for.
    if ((FMoveDir == 0 && cam.Right - 72 < FX + 24) || (FMoveDir != 0 && FX + 24 < cam.Left + 72)) PowerUp();
  }
}

void TSuperKresh::Hop() {
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  // The wait runs on the floor too, but shots leave only in the air: one due at 42 or 34 while he
  // stands is dropped. In the air the volley's shots come 8 ticks apart, and the next volley can
  // start after 50.
  if (FShotWait > 0) --FShotWait;
  if (FAnimIndex != skAir) {
    // 1.
    if (FAnimIndex == skStand && ++FCounter == 10) {
      if (FJumps >= 3)
        Rise();
      else
        StartHop();
    }
    return;
  }
  // 2. A volley of three while in the air.
  if (FShotWait == 0)
    ShotCheck();
  else if (FShotWait == 42 || FShotWait == 34)
    PlainShot();
  FallStep();
  if (FSpeedY < 0 && (Blocked(16, 20) || Blocked(31, 20))) {
    // Puts the head probe just under the tile it hit: at Y 100 it is at 120, in the tile 112 to
    // 127, so Y becomes 108 and the probe 128.
    SetY((FY + 20) / 16 * 16 - 4);
    FSpeedY = 0;
  } else if (FSpeedY > 0 && (Blocked(16, 47) || Blocked(31, 47))) {
    Landing();
    ++FJumps;
  }
  // 3. Across the room, turning at walls and at the room's limits.
  auto turn = [this] {
    FMoveDir = FMoveDir == 0 ? 1 : 0;
    FDir = FMoveDir;
  };
  if (FMoveDir == 0) {
    AddX(FSpeedX / 4.0);
    if (Blocked(32, 21) || Blocked(32, 34) || Blocked(32, 46)) {
      // Walls count only below the room's top edge; above it he passes them without turning.
      if (FY > cam.Bottom - 224) {
        // Leaves his right side on the last free column: at X 70 the probe is at 102, in the tile
        // from 96, so X becomes 64 and X + 31 is 95.
        SetX((FX + 32) / 16 * 16 - 32);
        turn();
      }
    } else if (cam.Right < FX + 34) {
      turn();
    }
  } else {
    AddX(-FSpeedX / 4.0);
    if (Blocked(15, 21) || Blocked(15, 34) || Blocked(15, 46)) {
      if (FY > cam.Bottom - 224) {
        // The same for the left side: at X 70 the probe is at 85, in the tile 80 to 95, so X
        // becomes 81 and X + 15 is 96.
        SetX((FX + 15) / 16 * 16 + 1);
        turn();
      }
    } else if (FX + 13 < cam.Left) {
      turn();
    }
  }
}

void TSuperKresh::TakeDamage(int damage) {
  // Relies on the order of the states: all those before ssAir belong to the entrance, where
  // kLeastHP is the floor for his energy.
  if (FState >= ssAir) {
    TBoss::TakeDamage(damage);
    return;
  }
  if (FInvulTimer != 0) return;
  FHP = std::max(kLeastHP, HPAfterHeroHit(FHP, damage, FGame->FHeroDamage));
  FHitFlash = kBossHitTicks;
  FInvulTimer = kBossHitTicks;
}

void TSuperKresh::Die() {
  TGame& g = *FGame;
  GoDown();
  // With all three boxes empty he neither hurts the hero nor takes or turns back shots while he
  // falls and kneels.
  FTouchBox = FDamageBox = FGuardBox = TRect{};
  FState = ssDefeated;
  FSpeedX = FSpeedY = 0;
  SetEntry(skAir);
  TVoltaro* hero = FHero;
  if (hero) hero->StopActions();
  // Opens the block of cells, both end columns and rows included.
  for (int c = kSuperKreshBlockLeft; c <= kSuperKreshBlockRight; ++c)
    for (int row = kSuperKreshBlockTop; row <= kSuperKreshBlockBottom; ++row) g.SetTileAttr(c, row, 0);
  FaceHero();
  // The hero is turned toward him, the opposite of the facing just chosen.
  if (hero) hero->FDir = FDir == 0 ? 1 : 0;
}

void TSuperKresh::Defeated() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  if (g.FTick % 8 == 0) Smoke();
  if (FAnimIndex == skAir) {
    FallStep();
    if (Blocked(24, 47)) {
      SetY(SnapOntoTile(FY, 47));
      PlayOnce(g, "etyakuti", kSeAnyChannel);
      FSpeedY = 0;
      SetEntry(skKneel);
    }
  } else if (FAnimIndex >= skKneel && FAnimIndex <= skKneelEnd) {
    // The test is >= and not ==, so if the hero is missing or has no energy at count 90, the page
    // simply waits.
    if (++FCounter >= 90 && hero && hero->FHP > 0) {
      OpenLastPage(*hero);
      FState = ssLastPage;
    }
  }
}

void TSuperKresh::LastPage() {
  if (!LastPageDone()) return;
  FState = ssLeaving;
  SetEntry(skBeamUp);
}

void TSuperKresh::Leaving() {
  TGame& g = *FGame;
  TCamera& cam = *g.FCamera;
  // Gone: the tune and the hero's control come back, the room opens to the right.
  if (!BeamUp(skBeam, "morbek2")) return;
  // The room is widened only after the beam has gone; the column that had been open during the
  // fight is then made solid again.
  cam.SetRight(cam.Right + 256);
  cam.SetTop(cam.Bottom - 224);
  g.FChipAnimOn = 0;
  g.FCheckpoint = kCheckpoint;
  SetColumnAttr(kAttrSolid);
}

void TSuperKresh::Draw(uint8_t visible) {
  // Drawn before the FActive test, so a page does not depend on him being active.
  DrawDialoguePage(*FGame, FPages, FPage, FCharTicks, kTicksPerChar);
  if (!FActive) return;
  // The shooting pose and the glow count here, whether or not the blink shows him.
  FRowShift = 0;
  // The pose goes before the glow: while it lasts, the charge count stands still.
  if (FShotPose > 0) {
    --FShotPose;
    FRowShift = 1;
  } else if (FCharge > 0) {
    ++FCharge;
    FRowShift = ChargeColour(FCharge);
  }
  TBoss::Draw(visible);
}

void TSuperKresh::DrawBody(int frame) {
  // The armless pose is three cells right.
  const bool armless = FArmHome == 0 && ((frame >= 18 && frame <= 20) || frame == 25);
  DrawSheetCell(frame, armless ? 3 : 0, FRowShift, FDir);
}

// ---------------------------------------------------------------------------------------
// The rocket arm

TKreshArm::TKreshArm(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, TSuperKresh* owner)
    : TEAObj(game, x, y, dir, hero), FOwner(owner) {
  constexpr int cell = TKreshRival::kCell;  // the rival's sheet
  FBitmap = game->FBitmaps->Find("superkresh");
  FWidth = FHeight = cell;
  SetAnim("33,34,35,-1", "2,2,2,0");
  FPower = kArmPower;
  FHitKind = hkKnockBack;
  // Facing left, the box is mirrored within the cell: x becomes cell - 1 - x, with left and right
  // swapped.
  FTouchBox = dir == 0 ? TRect{24, 28, 37, 38} : TRect{cell - 1 - 37, 28, cell - 1 - 24, 38};
  FDamageBox = TRect{};
}

// The heading is worked out anew each tick, so the arm follows a moving hero on the way out and
// its moving owner on the way back. Without a hero it turns back at once.
void TKreshArm::Action() {
  TVoltaro* hero = FHero;
  if (FCounter == 0 && hero) {
    // 1. Out at the hero.
    if (hero->FX == FX + 8)
      FHeading = hero->FY < FY + 8 ? -kPi / 2 : kPi / 2;
    else
      FHeading = std::atan2(hero->FY - FY - 8, hero->FX - FX - 8);
    // Limits the climb: headings between straight up and 45 degrees to either side are pushed out
    // to that side's 45 degrees. A hero exactly overhead gives -pi / 2, which falls in the first
    // case and sends the arm up to the left.
    if (FHeading > -3 * kPi / 4 && FHeading <= -kPi / 2)
      FHeading = -3 * kPi / 4;
    else if (FHeading > -kPi / 2 && FHeading < -kPi / 4)
      FHeading = -kPi / 4;
    AddX(std::cos(FHeading) * kArmSpeed);
    AddY(std::sin(FHeading) * kArmSpeed);
    // Being within 2 px of the hero sideways is enough to turn back, at whatever height he is, so
    // the arm can pass under a hero it cannot climb to.
    if (DistanceTo(*hero, 8, 8) <= 2 || std::abs(hero->FX - (FX + 8)) <= 2) FCounter = 1;
  } else {
    // 2. Back to its owner (an owner gone takes it along).
    TSuperKresh* owner = FOwner;
    if (!owner) {
      FGame->FEnemyAttacks->Remove(this);
      return;
    }
    if (owner->FX == FX)
      FHeading = owner->FY < FY ? -kPi / 2 : kPi / 2;
    else
      FHeading = std::atan2(owner->FY - FY, owner->FX - FX);
    AddX(std::cos(FHeading) * kArmSpeed);
    AddY(std::sin(FHeading) * kArmSpeed);
    if (DistanceTo(*owner, 0, 0) <= 2) {
      // The owner is told before the arm is removed; otherwise he would stay armless and could not
      // start another volley.
      owner->ArmReturned();
      FGame->FEnemyAttacks->Remove(this);
      return;
    }
  }
  // 3.
  FDir = std::abs(FHeading) > kPi / 2 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// The wolf

TSuperLupex::TSuperLupex(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, TSuperKresh* owner)
    : TEAObj(game, x, y, dir, hero), FOwner(owner) {
  FBitmap = game->FBitmaps->Find("lupex");
  FWidth = 48;
  FHeight = 32;
  ClearBoxes();
  // With no boxes and no power the wolf only plays his part and cannot hurt the hero.
  FPower = 0;
  FSpeedX = 0;
  ClearAnim();
  // The lists are chained by their last entries: the landing goes on to entry 6, that one to the
  // growl at 15, and the growl to 21, from where the leap runs into its held last pose.
  SetAnim("9,10,11,0,-7", "0,3,3,10,0", lxFalling, "lupex");
  SetAnim("0,1,0,1,0,1,-16", "4,4,4,4,4,4,0", 6, "lupex");
  SetAnim("2,3,2,0,-22", "4,30,4,10,0", lxGrowl, "lupex");
  SetAnim("4,6,7,8", "4,5,5,0", lxLeap - 1, "lupex");
}

void TSuperLupex::Action() {
  TGame& g = *FGame;
  if (FAnimIndex == lxFalling) {
    AddY(TKreshRival::kBeamSpeed);
    // He drops at beam speed and can land only in the lower half of the room. Entry 1 then starts
    // the chain of poses.
    if (FY > g.FCamera->Bottom - 112 && g.IsTileBlocked(FX + 24, FY + 31)) {
      SetY(SnapOntoTile(FY, 31));
      PlayOnce(g, "teleportin", kSeAnyChannel);
      FAnimIndex = 1;
      FAnimTick = 0;
    }
  } else if (FAnimIndex == lxGrowl && FAnimTick == 1) {
    PlayOnce(g, "sirokuma", kSeAnyChannel);
  } else if (FAnimIndex >= lxLeap && FAnimIndex <= lxLeapEnd && !Arrived()) {
    TSuperKresh* owner = FOwner;
    // He leaps left until he is no longer right of the owner's X + 6, then is set exactly there
    // and flagged as arrived, which lets Join go on. With no owner he counts as arrived at once.
    if (owner && owner->FX + 6 < FX) {
      MoveByAngle(110, 4);
    } else {
      FSpeedX = 1;
      if (owner) SetX(owner->FX + 6);
    }
  }
}

}  // namespace vqx
