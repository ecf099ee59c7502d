// The hero's per-tick action: the teleport, READY and death states, the status effects with
// their key mashing, the player's input, ice, pushes and conveyors, gravity, water and the
// liquid, and the calls of the collision routines, in their binding order.
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "engine/stagedata.h"
#include "stage/hero.h"

namespace vqx {

namespace {

// Slots 0-5 (Attack, Jump and the arrows) that went down this tick: the mashing of a status.
int MashedKeys(const TGame& g) {
  int n = 0;
  for (int slot = kSlotAttack; slot <= kSlotLeft; ++slot)
    if (g.KeyPressed(slot)) ++n;
  return n;
}

}  // namespace

bool TVoltaro::StoppingPose() const {
  return (FWeapon == 3 || FWeapon == 4 || FWeapon == 5 || FWeapon == 8) && FShootTimer >= 1;
}

void TVoltaro::FallStep() {
  if (FState != hsAir) return;
  MoveY(kFollowCamera, FSpeedY / 4.0);
  if (!FInWater) {
    if (FSpeedY < 28) ++FSpeedY;
  } else if (FGame->FLiquidOn == 1) {
    // Floating up in the liquid at 1 px a tick.
    if (FSpeedY < -3)
      FSpeedY = -4;
    else
      --FSpeedY;
  } else if (FGame->FTick % 3 == 0 && FSpeedY < 21) {
    ++FSpeedY;
  }
}

void TVoltaro::LadderGrab() {
  SetState(hsLadder, 0);
  SetX((FX + 16) / 16 * 16 - 8);
  FSpeedX = 0;
  FPushSpeed = 0;
}

void TVoltaro::LeaveLiquid() {
  FInWater = 0;
  AddSplash(*this, FX, (FY + 31) / 16 * 16 - 16);
  PlaySound("waterin", kSeAnyChannel);
}

void TVoltaro::Action() {
  TGame& g = *FGame;
  switch (FState) {
    case hsReady:
      if (FCounter >= 119) SetState(hsTeleportIn, 0);
      ++FCounter;
      return;
    case hsTeleportIn:
      if (FY < FLandY) {
        MoveY(kFollowCamera, 8);
        return;  // the beam lands first, then the warp pictures play
      }
      if (FAnimIndex == 0) {
        FAnimIndex = 1;
        FAnimTick = 0;
        g.FSE->Play("teleportin", kSeOnce, kSeHeroChannel, kSeForce);
      } else if (FAnimIndex == 2 && FAnimTick >= 3) {
        SetState(hsStand, 0);
        FSpeedX = 0;
        FReady = 1;
      }
      return;
    case hsTeleportOut:
      if (g.FCamera->Y < FY + 448) {
        if (FAnimIndex >= 2) MoveY(kCameraStays, -8);
      } else {
        if (g.FFadeLevel == 16 && g.FFadeState != 1) g.FadeOut();
        if (g.FFadeLevel == 0) {
          g.SkipTicks(90);
          g.FFromGameOver = 0;
          if (g.FNewWeapon)
            g.FNextScene = kSceneWeaponGet;
          else if (g.FStageInfo->Fortress)
            g.FNextScene = kSceneFortressMap;
          else
            g.FNextScene = kSceneGameOver;
        }
      }
      return;
    case hsDead:
      FControl = 0;  // whatever an intro or a script has given back
      if (FDeathTimer >= 300 && g.FFadeLevel == 0) {
        if (g.FStageInfo->ReloadOnDeath) g.FStages->Reload(g.FStageKey);
        PrepareRestart();
        g.FRestart = 1;
        g.FSE->Stop(kSeAllChannels);
        if (g.FLives < 0) {
          g.FFromGameOver = 1;
          g.FNextScene = kSceneGameOver;
          g.FCheckpoint = 0;
          g.FLives = 2;
        }
      } else if (FDeathTimer == 300) {
        g.FadeOut();
      }
      ++FDeathTimer;
      CommonTail();  // with control off
      return;
    case hsTeleportHeld:
      return;
    case hsTeleportLeave:
      if (FAnimIndex == 2) MoveY(kFollowCamera, -8);
      return;
    default:
      break;
  }
  ActPlay();
}

void TVoltaro::ActPlay() {
  TGame& g = *FGame;
  if (g.FWorldFrozen) {
    // The dog docks: once it has reached him (it moves his animation on), the docking pose
    // counts on. On a ladder the drawing sets the entry by his height, so there only the loop
    // count tells; elsewhere the entry does, and the loop count once the stand animation has
    // come round to its first entry again.
    const bool reached = FState == hsLadder ? FAnimLoops > 0 : FAnimIndex > 0 || FAnimLoops > 0;
    if (reached) {
      ++FDockTimer;
      if (FDockTimer > 50) AdaptorEquipped();
    }
    return;
  }

  if (FJetTimer >= 1) {
    --FJetTimer;
    MoveX(kFollowCamera, FDir == 0 ? 2 : -2);
    MoveY(kFollowCamera, -2);
    CollideWalls(1);
    CollideFloor();
    FireWeapon();
    if (FState != hsDead && g.KeyDown(kSlotUp) && g.IsLadderTile(FX + 16, FY + 10)) {
      FJetTimer = 0;
      LadderGrab();
    }
    return;
  }
  if (FGrabTimer >= 1) {
    FGrabTimer -= 5 * MashedKeys(g);
    if (FGrabTimer < 1)
      EndGrab();
    else
      FKnockTimer = 30;
    return;
  }
  if (FStunTimer >= 1) {
    FallStep();
    CollideFloor();
    return;
  }
  if (FShockTimer >= 1) {
    FShockMeter -= 5 * MashedKeys(g);
    if (FShockMeter < 1) {
      EndShock();
      return;
    }
    if (FShockTimer % 36 == 0) TakeDamage(1, hkKnockBack, kWithKnockBack);
    FallStep();
    CollideFloor();
    return;
  }
  if (FGooTimer > 0) {
    FGooTimer -= 7 * MashedKeys(g);
    if (FGooTimer <= 0) {
      ShakeOffGoo();
      return;
    }
    // In goo he moves on, but cannot jump, slide or dash.
  } else if (FFrozenTimer >= 1) {
    FFrozenTimer -= 5 * MashedKeys(g);
    if (FFrozenTimer < 1) {
      Thaw();
      return;
    }
    FallStep();
    CollideFloor();
    return;
  } else if (FFootIceTimer > 0) {
    FFootIceTimer -= 5 * MashedKeys(g);
    if (FFootIceTimer <= 0) BreakFootIce();
    return;
  } else if (FKnockTimer >= 1) {
    MoveX(kFollowCamera, FDir == 0 ? -0.5 : 0.5);
    CollideWalls(1);
    if (FState == hsSlide) FSlideTimer = 0;
    FallStep();
    CollideFloor();
    return;
  }

  CommonTail();
}

void TVoltaro::ActSlideInput() {
  TGame& g = *FGame;
  if (FSlideTimer == 25) AddSlideDust(*this, FDir == 0 ? FX - 5 : FX + 29, FY + 24, FDir);
  --FSlideTimer;
  if (FSlideTimer <= 0) {
    if (CollideFloor() == 0) SetState(hsStand, 0);
  } else if (CollideFloor() == 0 && g.KeyPressed(kSlotJump) && g.KeyUp(kSlotDown) && FGooTimer == 0) {
    Jump();
  }
  if (FState != hsSlide) return;
  // Pressing against the slide: he stops where there is room to stand, else turns about.
  const int against = FSlideDir == 0 ? kSlotLeft : kSlotRight;
  if (g.KeyDown(against)) {
    const uint8_t room = CollideFloor();
    if (FState != hsSlide) return;
    if (room == 0) {
      SetState(hsStand, 0);
    } else {
      FSlideDir = FSlideDir == 0 ? 1 : 0;
      FDir = FSlideDir;
    }
  }
}

void TVoltaro::CommonTail() {
  TGame& g = *FGame;
  // The stopping pose of the heavy weapons.
  bool pose = StoppingPose();
  // The player's input.
  if (FControl == 1) {
    if (g.FShortcut && g.FStage) {
      // Debug keys: F10, F11 and F12 move the checkpoint to the start, the continue section
      // and the section before the boss.
      const int f10 = kSlotF1 + 9;
      int checkpoint = -1;
      if (g.KeyPressed(f10))
        checkpoint = 0;
      else if (g.KeyPressed(f10 + 1))
        checkpoint = g.FStage->ContinueScene;
      else if (g.KeyPressed(f10 + 2))
        checkpoint = g.FStage->BossScene - 1;
      if (g.KeyPressed(f10) || g.KeyPressed(f10 + 1) || g.KeyPressed(f10 + 2)) {
        g.FCheckpoint = checkpoint;
        g.FSE->Play("oneup", kSeOnce, kSeAnyChannel, kSeForce);
      }
    }
    if (!pose) {
      const bool inLiquid = FInWater && g.FLiquidOn == 1;
      if (FWeapon == 11 && FAdaptorOn && FJetTimer == 0 && FJetAllowed && FState == hsAir &&
          g.KeyPressed(kSlotJump) && FGooTimer == 0 && !inLiquid) {
        JetDash();
      } else {
        switch (FState) {
          case hsStand:
          case hsWalk:
            if (g.KeyPressed(kSlotJump) && FGooTimer == 0) {
              if (g.KeyDown(kSlotDown))
                Slide();
              else
                Jump();
            }
            if (g.KeyDown(kSlotUp) && g.IsLadderTile(FX + 16, FY + 16)) {
              LadderGrab();
              MoveY(kFollowCamera, -1);
            } else if (g.KeyDown(kSlotDown) && g.IsLadderTile(FX + 16, FY + 31)) {
              LadderGrab();
              SetY((FY + 31) / 16 * 16 - 18);
              FAnimIndex = 3;  // climbing down from the top
            }
            break;
          case hsSlide:
            ActSlideInput();
            break;
          case hsAir:
            if (g.KeyPressed(kSlotJump) && g.FLiquidOn == 1 && FInWater && FY <= g.FLiquidY + 1) {
              FSpeedY = -21;  // out of the liquid
              SetState(hsAir, 0);
              LeaveLiquid();
            }
            if (g.KeyDown(kSlotUp) && g.IsLadderTile(FX + 16, FY + 10)) LadderGrab();
            break;
          case hsLadder:
            if (g.KeyPressed(kSlotJump)) {
              FSpeedY = 0;
              SetState(hsAir, 0);  // lets go
            }
            break;
          default:
            break;
        }
      }
    }
  }
  // Weapons: switching, then firing; the pose is taken again.
  SwitchWeapons();
  FireWeapon();
  pose = StoppingPose();

  // Horizontal motion.
  const bool right = g.KeyDown(kSlotRight), left = g.KeyDown(kSlotLeft);
  const bool held = right || left;
  auto face = [&] {
    if (right)
      FDir = 0;
    else if (left)
      FDir = 1;
  };

  if (FControl == 1) {
    const bool onIce = g.IsIceTile(FX + 10, FY + 32) || g.IsIceTile(FX + 21, FY + 32);
    if (onIce) {
      switch (FState) {
        case hsStand:
          if (held) {
            face();
            SetState(hsWalk, 0);
          }
          WalkPhysics();
          break;
        case hsWalk:
          if (held)
            face();
          else if (!FAutoWalk)
            SetState(hsStand, 0);
          WalkPhysics();
          break;
        case hsAir:
          if (held) {
            face();
            StepWalk();
          }
          break;
        case hsSlide:
          SlidePhysics();
          break;
        default:
          break;
      }
      FStepSpeed = 0;
    } else {
      if (FSpeedX != 0 && !g.FStageInfo->Icy) {
        MoveX(kFollowCamera, FSpeedX / 8.0);
        CollideWalls(1);
        FSpeedX += FSpeedX > 0 ? -1 : 1;
      }
      if (FPushSpeed != 0) {
        MoveX(kFollowCamera, FPushSpeed / 8.0);
        CollideWalls(1);
        FPushSpeed += FPushSpeed > 0 ? -1 : 1;
      }
      if (FState == hsStand || FState == hsWalk || FState == hsSlide) {
        // Conveyor chips of the front layer.
        const uint16_t toLeft = g.FStageInfo->ConveyorLeft, toRight = g.FStageInfo->ConveyorRight;
        if (toLeft) {
          auto chip = [&](int x) { return g.FrontChip((FX + x) / 16, (FY + 31) / 16); };
          if (chip(3) == toLeft || chip(28) == toLeft)
            MoveX(kFollowCamera, -0.4);
          else if (chip(3) == toRight || chip(28) == toRight)
            MoveX(kFollowCamera, 0.4);
        }
      }
      switch (FState) {
        case hsStand:
          if (!pose && held) {
            SetState(hsWalk, 0);
            face();
            StepWalk();
          }
          break;
        case hsWalk:
          if (pose) break;
          if (held) {
            face();
            StepWalk();
          } else if (!FAutoWalk) {
            SetState(hsStand, 0);
            FStepSpeed = 0;
          }
          break;
        case hsAir:
          if (held) {
            face();
            StepWalk();
          }
          break;
        case hsSlide:
          SlidePhysics();
          break;
        case hsLadder:
          if (!pose && FShootTimer == 0 && held) face();
          break;
        default:
          break;
      }
    }
  }

  // Walls after the moves.
  CollideWalls(1);

  // Vertical motion.
  if (FState == hsAir && !FHover) {
    const int push = FPushSpeed < 0 ? -FPushSpeed : FPushSpeed;
    if (!FInWater && push >= 32) {
      MoveY(kFollowCamera, FSpeedY / 4.0);  // a strong push carries him level: no gravity
    } else {
      FallStep();
    }
    const bool inLiquid = FInWater && g.FLiquidOn == 1;
    if (!inLiquid && FJumpCut && g.KeyReleased(kSlotJump) && FSpeedY < 0 && FControl) FSpeedY = 0;
  } else if (FState == hsLadder) {
    if (FAnimIndex == 3) {
      MoveY(kFollowCamera, 1.3);
      if (g.IsLadderTile(FX + 16, FY + 12) && g.IsLadderTile(FX + 16, FY + 31)) FAnimIndex = 0;
    } else if (FAnimIndex == 2) {
      MoveY(kFollowCamera, -1.3);
    } else if (FShootTimer == 0 && FControl) {
      if (g.KeyDown(kSlotUp) && (!g.IsTileBlocked(FX + 16, FY) || g.IsLadderTile(FX + 16, FY)))
        MoveY(kFollowCamera, -1.3);
      else if (g.KeyDown(kSlotDown))
        MoveY(kFollowCamera, 1.3);
    }
  }

  // Floors, ceilings, ladders, water; then a bubble now and then in water.
  CollideFloor();
  if (FInWater && FHP >= 1 && g.FTick % 192 == 0) AddBubble(*this, FDir == 0 ? FX + 16 : FX + 8, FY + 13);
}

}  // namespace vqx
