// The hero's drawing: the cell of his frame in the weapon's colour rows and poses, the status
// timers and their cells, the teleport and READY pictures; and the status display.
#include <algorithm>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/parse.h"
#include "engine/sound.h"
#include "stage/boss.h"
#include "stage/hero.h"

namespace vqx {

namespace {

constexpr int kCell = 32;
constexpr int kCentred = -65536;

bool HasStoppingPose(int weapon) { return weapon == 3 || weapon == 4 || weapon == 5 || weapon == 8; }

// One 8 x 56 gauge at (x, 17): the bitmap's cell opaque, and the missing part (10 units a
// 2-pixel notch) in black from the top, drawn only at 270 or less.
void DrawGauge(TGame& g, const CBitmap8* bitmap, int x, int srcX, int srcY, int value) {
  g.DrawBitmap(bitmap, x, 17, srcX, srcY, 8, 56, kNoMirror, kDrawOpaque, kUpright);
  if (value <= 270) {
    const int64_t missing = (int64_t{280} - value) / 10 * 2;
    g.FillRect(x, 17, 8, static_cast<int>(std::min<int64_t>(missing, 56)), 15);
  }
}

}  // namespace

void TVoltaro::WeaponCell(int& column, int& row, bool& forward) const {
  const bool shooting = FShootTimer > 0;
  const bool air = FState == hsAir, ladder = FState == hsLadder;
  const int charge = ChargeColour(FCharge) * kCell;
  const int t = FShootTimer;
  forward = false;
  auto plain = [&](int still, int shot) {
    row += shooting ? shot : still;
    forward = shooting;
  };
  switch (FWeapon) {
    case 0:
    case 12:
      plain(FCharge >= 30 ? charge : 0, 32);
      break;
    case 1:
      plain(320, 352);
      break;
    case 2:
      plain(384, 416);
      break;
    case 3:
    case 4: {
      const int base = FWeapon == 3 ? 448 : 512;
      if (!shooting) {
        row += base;
        break;
      }
      row += base + 32;
      if (ladder)
        column = t >= 13 ? 288 : 320;
      else if (air)
        column = t >= 13 ? 224 : 256;
      else
        column = t >= 17 ? 32 : t >= 9 ? 64 : 96;
      break;
    }
    case 5:
      if (!shooting) {
        row += 576;
        break;
      }
      row += 608;
      column = (t > 15 ? 0 : t > 11 ? 32 : t > 7 ? 64 : 96) + (air ? 128 : ladder ? 256 : 0);
      break;
    case 6:
      plain(640 + charge, 672 + charge);
      break;
    case 7:
      plain(896, 928);
      break;
    case 8:
      if (!shooting) {
        row += 960 + charge;
        break;
      }
      row += 992;
      if (ladder)
        column = t >= 10 ? 288 : 320;
      else if (air)
        column = t >= 10 ? 224 : 256;
      else
        column = t >= 13 ? 32 : t >= 7 ? 64 : 96;
      break;
    case 9:
    case 10:
      plain(256, 288);
      break;
    case 11:
      if (!FAdaptorOn && FGame->FWorldFrozen) {
        // The dog docking: his own row of poses, counted on by the docking timer.
        if (ladder) {
          row += FAnimLoops > 0 ? 1248 : 256;
        } else {
          row = 1248;
          column = FDockTimer / 3 > 6 ? 288 : (FDockTimer / 3 + 2) * kCell;
        }
      } else if (!FAdaptorOn) {
        plain(256, 288);
      } else {
        row += 1248 + (shooting ? 32 : 0) + ChargeColourAlt(FCharge) * kCell + (FFistReady ? 0 : 192);
        forward = shooting;
        if (FJetTimer > 0) {
          column = 128 + ((FJetTimer % 6) / 2) * kCell;
          row += FFistReady ? 256 : 224;
          if (!shooting) row += 32;
        }
      }
      break;
    case 13:
      plain(1728 + charge, 1760);
      break;
    default:
      break;
  }
}

void TVoltaro::ComposeCell(int& srcX, int& srcY, bool& forward) {
  const int frame = (FAnimIndex >= 0 && FAnimIndex < kAnimEntries) ? FAnimFrames[static_cast<size_t>(FAnimIndex)] : 0;
  const int perRow = FBitmap && FBitmap->Width >= kCell ? FBitmap->Width / kCell : 1;
  const int f = std::max(frame, 0);
  srcX = (f % perRow) * kCell;
  srcY = (f / perRow) * kCell;
  WeaponCell(srcX, srcY, forward);
  FSheetRow = srcY;
}

int TVoltaro::StatusRow(int kind) const {
  static constexpr int kPlain[3] = {1984, 2016, 1984};
  static constexpr int kFist[3] = {2080, 2112, 2016};
  static constexpr int kNoFist[3] = {2176, 2208, 2048};
  static constexpr int kShield[3] = {2272, 2304, 2080};
  if (FWeapon == 11 && FAdaptorOn) return FFistReady ? kFist[kind] : kNoFist[kind];
  if (FWeapon == 13) return kShield[kind];
  return kPlain[kind];
}

void TVoltaro::CountStatusTimers() {
  // Each timer counts down to 0 and its end runs once there. A timer that another object has
  // set below 0 is ended at once; a timer at rest stays at rest.
  auto count = [](int& timer, auto&& end) {
    if (timer > 0) {
      if (--timer == 0) end();
    } else if (timer < 0) {
      end();
      timer = 0;
    }
  };
  count(FKnockTimer, [&] { FGame->FSE->Unmute(kSeHeroChannel); });
  if (FInvulTimer > 0) --FInvulTimer;
  count(FFrozenTimer, [&] { Thaw(); });
  count(FShockTimer, [&] { EndShock(); });
  count(FShockMeter, [&] { EndShock(); });
  count(FFootIceTimer, [&] { BreakFootIce(); });
  count(FGrabTimer, [&] { EndGrab(); });
  // A stun runs out with the others; nothing else would ever end one that a stun attack or
  // an object has started.
  if (FStunTimer > 0) --FStunTimer;
  if (FGooTimer < 0) ShakeOffGoo();
}

bool TVoltaro::StatusCell(int& column, int& row) {
  if (FFrozenTimer > 0) {
    row = StatusRow(0);
    column = FFrozenTimer >= 176 ? 224 : 256;  // the first 4 ticks, then frozen stiff
  } else if (FShockTimer > 0) {
    row = StatusRow(1);
    column = 224 + (std::max(0, 179 - FShockTimer) / 6 % 3) * kCell;  // from the first drawn tick
  } else if (FStunTimer > 0) {
    row = StatusRow(0);
    column = 352;
  } else if (FKnockTimer > 0) {
    // Nine ticks: 3 thrown back in his own row, 3 the hurt cell of row 0, 3 not drawn.
    switch (std::max(0, 29 - FKnockTimer) / 3 % 3) {
      case 0:
        column = 256;
        break;
      case 1:
        row = 0;
        column = 352;
        break;
      default:
        return false;
    }
  } else if (FInvulTimer > 0) {
    if (FInvulTimer % 6 < 3) return false;  // 3 ticks drawn, 3 not
  } else if (FGooTimer > 0) {
    --FGooTimer;
    row = StatusRow(2);
    column -= kCell;
  }
  return true;
}

void TVoltaro::Draw(uint8_t hold) {
  TGame& g = *FGame;
  const int camX = g.FCamera->X, camY = g.FCamera->Y;

  if (FState == hsReady) {
    if (FCounter % 12 < 6) g.DrawText(u"ＲＥＡＤＹ", kCentred, 96, 255);
    return;
  }
  if (FState == hsDead) return;
  if (FState == hsTeleportIn || FState == hsTeleportOut || FState == hsTeleportHeld || FState == hsTeleportLeave) {
    StepAnim();
    const int frame = FAnimFrames[static_cast<size_t>(std::clamp(FAnimIndex, 0, kAnimEntries - 1))];
    if (!FWarpBitmap || FWarpBitmap->Width < kCell || frame < 0) return;
    const int perRow = FWarpBitmap->Width / kCell;
    g.DrawBitmap(FWarpBitmap, FX - camX, FY - camY, (frame % perRow) * kCell, (frame / perRow) * kCell, kCell, kCell,
                 kNoMirror, kDrawTransparent, kUpright);
    return;
  }

  if (!hold) StepAnim();
  if (FState == hsLadder && FAnimIndex != 3) {
    // The ladder pose follows his height: the top pose with his body above the ladder's top,
    // else the two climbing cells by turns every 12 px.
    if (g.IsTileOpen(FX + 16, FY + 16) && g.IsLadderTile(FX + 16, FY + 31))
      FAnimIndex = 2;
    else
      FAnimIndex = FY % 24 > 11 ? 1 : 0;
  }
  if (HasStoppingPose(FWeapon) && FShootTimer > 0 && FState == hsWalk) {
    // The stopping pose stands him; control off for the moment so that the held direction
    // does not turn it back into a walk.
    const uint8_t control = FControl;
    FControl = 0;
    SetState(hsStand, 0);
    FControl = control;
  }
  int column = 0, row = 0;
  bool forward = false;
  ComposeCell(column, row, forward);

  if (FVisible == 0) return;  // hidden (held by a boss): not drawn, timers stand still
  CountStatusTimers();
  const bool drawn = StatusCell(column, row);

  uint8_t mirror = FDir;
  if (FState == hsLadder && FShootTimer <= 0) mirror = 0;
  int x = FX - camX;
  const int y = FY - camY + (FState == hsSlide ? 1 : 0);
  if (forward && FState == hsStand) x += FDir == 0 ? 4 : -4;
  if (drawn) g.DrawBitmap(FBitmap, x, y, column, row, kCell, kCell, mirror, kDrawTransparent, kUpright);
  if (FFootIceTimer > 0) g.DrawBitmap(FFootIceBitmap, x, y + 16, 0, 0, kCell, 16, mirror, kDrawTransparent, kUpright);
  if (FGooTimer > 0) {
    const int gooColumn = FGooTimer >= 290 ? 0 : FGooTimer >= 280 ? 32 : 64;
    g.DrawBitmap(FGooBitmap, x, y, gooColumn, 96, kCell, kCell, mirror, kDrawTransparent, kUpright);
  }
}

void TVoltaro::DrawHud() {
  if (!FHudOn) return;
  TGame& g = *FGame;
  DrawGauge(g, FHudBitmap, 24, 0, 0, g.FBarHP > 0 ? g.FBarHP : FHP);

  if ((FWeapon >= 1 && FWeapon <= 10) || FWeapon == 12) {
    int srcX = FWeapon <= 8 ? FWeapon * 9 : FWeapon == 12 ? 90 : 81;
    int srcY = 0;
    if (FWeapon == 6 || FWeapon == 8) {
      // The charging weapons' gauges take the charge colours.
      srcX = std::max(ChargeColour(FCharge) - 1, 0) * 9;
      srcY = FWeapon == 6 ? 56 : 112;
    }
    DrawGauge(g, FHudBitmap, 16, srcX, srcY, FEnergy[static_cast<size_t>(FWeapon)]);
  }

  // The current boss's bar, while it shows: its column of "bar_boss" by boss number.
  if (const TBoss* boss = g.FCurrentBoss; boss && boss->FBarShown != 0) {
    static constexpr int kColumn[16] = {4, 0, 5, 3, 0, 1, 7, 2, 6, 9, 10, 9, 11, 12, 13, 13};
    const int b = boss->FBossNo >= 0 && boss->FBossNo < 16 ? kColumn[boss->FBossNo] : 0;
    DrawGauge(g, boss->FBarBitmap, 40, b * 9, 0, boss->FHP);
  }
}

}  // namespace vqx
