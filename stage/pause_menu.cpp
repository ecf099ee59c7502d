// The pause menu: its slots, the cursor rules, the menu tick with its fades and tank refills,
// the choice of a weapon, the exit, and the picture.
#include "stage/pause_menu.h"

#include <algorithm>
#include <string_view>

#include "engine/assets.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/music.h"
#include "engine/scenes.h"
#include "engine/sound.h"
#include "stage/boss.h"
#include "stage/hero.h"
#include "stage/item.h"
#include "stage/stage_scene.h"
#include "stage/weapons/dog_jet.h"

namespace vqx {

namespace {

constexpr int kLastSlot = 14;
constexpr uint8_t kColourBlack = 15;

bool Available(const TMenuSlots& slots, int cursor) {
  return cursor >= 0 && cursor <= kLastSlot && slots[static_cast<size_t>(cursor)] != 0;
}
// -1 counts as odd: the buster stands in the left column.
bool IsOdd(int cursor) { return cursor % 2 != 0; }

TMenuMove To(int cursor) { return {cursor, true}; }
TMenuMove Stay(int cursor) { return {cursor, false}; }

// The first available slot of from, from + step, ... while it is at least low and at most
// high; -2 when there is none.
int FirstAvailable(const TMenuSlots& slots, int from, int step, int low, int high) {
  for (int c = from; c >= low && c <= high; c += step)
    if (Available(slots, c)) return c;
  return -2;
}

bool AnyWeaponBelowFull(const TVoltaro& hero) {
  for (int w = 1; w < kWeaponCount; ++w)
    if (hero.FEnergy[static_cast<size_t>(w)] < kHeroMaxHP) return true;
  return false;
}

}  // namespace

TMenuSlots BuildMenuSlots(const TGame& game) {
  TMenuSlots slots{};
  const TVoltaro* hero = game.FVoltaro;
  for (int slot = 0; slot < 8; ++slot) slots[static_cast<size_t>(slot)] = hero && hero->WeaponAvailable(slot + 1);
  const auto item = [&](int bit) { return BossSetHas(game.FItemSet, bit); };
  slots[8] = 1;
  slots[9] = item(ibDogJet);
  slots[10] = item(ibDPlate) && item(ibAPlate) && item(ibKPlate) && item(ibOPlate);
  slots[11] = item(ibBird);
  slots[12] = item(ibShield);
  return slots;
}

// ---- The cursor ----

TMenuMove MenuCursorRight(const TMenuSlots& slots, int cursor, bool exitOwned) {
  if (cursor <= kLastSlot) {
    if (!IsOdd(cursor)) return MenuCursorLeft(slots, cursor);
    // Left column: the right column on this row or below, else above.
    int c = FirstAvailable(slots, cursor + 1, 2, 0, kLastSlot);
    if (c < -1) c = FirstAvailable(slots, cursor - 1, -2, 0, kLastSlot);
    return c < -1 ? Stay(cursor) : To(c);
  }
  switch (cursor) {
    case kMenuEnergyTank: return To(kMenuWeaponTank);
    case kMenuWeaponTank: return To(kMenuSuperTank);
    case kMenuSuperTank: return exitOwned ? To(kMenuExit) : Stay(cursor);
    default: return Stay(cursor);
  }
}

TMenuMove MenuCursorLeft(const TMenuSlots& slots, int cursor) {
  if (cursor <= kLastSlot) {
    if (cursor == 0) return To(kMenuBuster);
    if (IsOdd(cursor)) return MenuCursorRight(slots, cursor, false);
    // Right column: the left column on this row, then below; else above, else the buster
    // ("select" plays in every case).
    if (Available(slots, cursor - 1)) return To(cursor - 1);
    int c = FirstAvailable(slots, cursor + 1, 2, 0, kLastSlot);
    if (c < -1) c = FirstAvailable(slots, cursor - 3, -2, 0, kLastSlot);
    return To(c < -1 ? kMenuBuster : c);
  }
  switch (cursor) {
    case kMenuSuperTank: return To(kMenuWeaponTank);
    case kMenuWeaponTank: return To(kMenuEnergyTank);
    case kMenuExit: return To(kMenuSuperTank);
    default: return Stay(cursor);
  }
}

TMenuMove MenuCursorDown(const TMenuSlots& slots, int cursor) {
  if (cursor > kLastSlot) return To(kMenuBuster);
  if (cursor == 13 || cursor == 14) return To(kMenuEnergyTank);
  const int c = FirstAvailable(slots, cursor + 2, 2, 0, kLastSlot);
  return To(c < -1 ? kMenuEnergyTank : c);
}

TMenuMove MenuCursorUp(const TMenuSlots& slots, int cursor) {
  if (cursor == kMenuBuster || cursor == 0) return To(kMenuEnergyTank);
  if (cursor > kLastSlot) {
    const int c = FirstAvailable(slots, 13, -2, 1, kLastSlot);
    return To(c < -1 ? kMenuBuster : c);
  }
  if (IsOdd(cursor)) {
    const int c = FirstAvailable(slots, cursor - 2, -2, 1, kLastSlot);
    return To(c < -1 ? kMenuBuster : c);
  }
  const int c = FirstAvailable(slots, cursor - 2, -2, 0, kLastSlot);
  return c < -1 ? Stay(cursor) : To(c);
}

// ---- Opening, the tick, closing ----

void OpenPauseMenu(TGame& game) {
  TStageSceneState& s = StageScene();
  TVoltaro* hero = game.FVoltaro;
  const int weapon = hero ? hero->FWeapon : 0;
  s.MenuSavedCursor = weapon - 1;
  s.MenuClosed = 0;
  s.MenuSlots = BuildMenuSlots(game);
  s.MenuCursor = weapon - 1;
  game.FadeOut();
  game.FSE->Mute(kSeWeaponChannel);
  game.FSE->Mute(kSeHeroChannel);
  game.FSE->Play("menu", kSeOnce, kSeScreenChannel, kSeForce);
  game.StopShake();
}

void CloseMenuWithWeapon(TGame& game) {
  TStageSceneState& s = StageScene();
  TVoltaro* hero = game.FVoltaro;
  if (hero && s.MenuCursor != s.MenuSavedCursor) {
    game.FHeroAttacks->Clear(kClearAll);
    hero->FCharge = 0;
    hero->FShootTimer = 0;
    game.FSE->Stop(kSeWeaponChannel);
    hero->FAdaptorOn = 0;
    hero->FFistReady = 1;
    RemoveDakoJets(game);
    hero->FWeapon = s.MenuCursor + 1;
    hero->FGuardBox = TRect{};
  }
  game.FSE->Play("start", kSeOnce, kSeScreenChannel, kSeForce);
  s.MenuClosed = 1;
  game.FadeOut();
}

namespace {

// A tank's refill step (every third tick): 10 points of health, 10 of every weapon energy
// 1-15, up to 280; when both are full all sound stops and the cursor returns to the buster.
void TankRefillStep(TGame& game, TVoltaro& hero, TStageSceneState& s) {
  auto done = [&] {
    if (s.MenuRefillHP == 0 && s.MenuRefillWeapons == 0) {
      game.FSE->Stop(kSeAllChannels);
      s.MenuCursor = kMenuBuster;
    }
  };
  if (s.MenuRefillHP != 0) {
    hero.FHP += 10;
    if (hero.FHP >= kHeroMaxHP) {
      hero.FHP = kHeroMaxHP;
      s.MenuRefillHP = 0;
      done();
    }
  }
  if (s.MenuRefillWeapons != 0) {
    s.MenuRefillWeapons = 0;
    for (int w = 1; w < kWeaponCount; ++w) {
      int& e = hero.FEnergy[static_cast<size_t>(w)];
      e = std::min(e + 10, kHeroMaxHP);
      if (e < kHeroMaxHP) s.MenuRefillWeapons = 1;
    }
    done();
  }
}

void PlayRefill(TGame& game) { game.FSE->Play("hprecover", kSeOnce, kSeAnyChannel, kSeForce); }

// Attack or Q on the cursor.
void Confirm(TGame& game, TVoltaro& hero, TStageSceneState& s) {
  const int cursor = s.MenuCursor;
  if (cursor <= kLastSlot) {
    CloseMenuWithWeapon(game);
  } else if (cursor == kMenuExit) {
    // Only a themed stage whose boss is already defeated may be left (a stage of no boss
    // number, -100, has none in the set).
    if (game.FStageBoss != bnFortress && BossSetHas(game.FBossSet, game.FStageBoss)) {
      s.MenuExit = 1;
      game.FSE->Play("start", kSeOnce, kSeAnyChannel, kSeForce);
      game.FadeOut();
    }
  } else if (cursor == kMenuEnergyTank) {
    if (game.FEnergyTanks > 0 && hero.FHP < kHeroMaxHP) {
      --game.FEnergyTanks;
      s.MenuRefillHP = 1;
      PlayRefill(game);
    }
  } else if (cursor == kMenuWeaponTank) {
    if (game.FWeaponTanks > 0 && AnyWeaponBelowFull(hero)) {
      --game.FWeaponTanks;
      s.MenuRefillWeapons = 1;
      PlayRefill(game);
    }
  } else if (cursor == kMenuSuperTank) {
    if (game.FSuperTanks > 0) {
      s.MenuRefillHP = hero.FHP < kHeroMaxHP;
      s.MenuRefillWeapons = AnyWeaponBelowFull(hero);
      if (s.MenuRefillHP != 0 || s.MenuRefillWeapons != 0) {
        --game.FSuperTanks;
        PlayRefill(game);
      }
    }
  }
}

void MoveCursor(TGame& game, TStageSceneState& s) {
  TMenuMove move;
  if (game.KeyPressed(kSlotRight))
    move = MenuCursorRight(s.MenuSlots, s.MenuCursor, BossSetHas(game.FItemSet, ibExit));
  else if (game.KeyPressed(kSlotLeft))
    move = MenuCursorLeft(s.MenuSlots, s.MenuCursor);
  else if (game.KeyPressed(kSlotDown))
    move = MenuCursorDown(s.MenuSlots, s.MenuCursor);
  else if (game.KeyPressed(kSlotUp))
    move = MenuCursorUp(s.MenuSlots, s.MenuCursor);
  else
    return;
  s.MenuCursor = move.Cursor;
  if (move.Select) game.FSE->Play("select", kSeOnce, kSeScreenChannel, kSeForce);
}

}  // namespace

void RunPauseMenu(TGame& game) {
  TStageSceneState& s = StageScene();
  TVoltaro* hero = game.FVoltaro;
  if (!hero) return;
  if (game.FFadeLevel == 0) {
    if (s.MenuExit != 0) {
      // The exit's fade-out has ended: on to the continue screen.
      game.SkipTicks(60);
      game.FFromGameOver = 0;
      game.FNextScene = kSceneGameOver;
      game.FBGM->Stop();
    } else {
      // The stage has faded out: the menu fades in over it.
      game.FadeIn();
      for (int channel = 2; channel <= 6; ++channel) game.FSE->Stop(channel);
      s.MenuBitmap = game.FBitmaps->Find("menu");
    }
  } else if (game.FFadeLevel == 16) {
    if (s.MenuRefillHP != 0 || s.MenuRefillWeapons != 0) {
      // No key is read while a tank refills.
      if (game.FTick % 3 == 0) TankRefillStep(game, *hero, s);
    } else if (game.KeyPressed(kSlotAttack) || game.KeyPressed(kSlotQ)) {
      Confirm(game, *hero, s);
    } else {
      MoveCursor(game, s);
    }
  }
  if (s.MenuBitmap) DrawPauseMenu(game);
}

// ---- The picture ----

namespace {

constexpr std::u16string_view kDigits = u"０１２３４５６７８９";

// One full-width digit; a count outside 0-9 has none and shows nothing.
void DrawDigit(TGame& game, int n, int x, int y) {
  if (n < 0 || n > 9) return;
  game.DrawText(kDigits.substr(static_cast<size_t>(n), 1), x, y);
}

void Cell(TGame& game, const CBitmap8* sheet, int x, int y, int srcX, int srcY, int w, int h,
          uint8_t mode = kDrawOpaque) {
  game.DrawBitmap(sheet, x, y, srcX, srcY, w, h, kNoMirror, mode, kUpright);
}

// The spent part of a gauge 56 px wide ending at x + 56: (280 - energy) div 10 notches of 2 px.
int SpentWidth(int energy) { return (kHeroMaxHP - energy) / 10 * 2; }

// The previews of the weapon under the cursor: the hero's cell row in "voltaro" and the
// item's in "item".
struct TPreview {
  int HeroY, ItemY;
};
TPreview PreviewOf(int weapon) {
  switch (weapon) {
    case 1: return {352, 160};
    case 2: return {416, 176};
    case 3: return {480, 192};
    case 4: return {544, 208};
    case 5: return {608, 224};
    case 6: return {672, 240};
    case 7: return {928, 352};
    case 8: return {992, 368};
    case 9:
    case 10: return {288, 144};
    case 11: return {1280, 144};
    case 13: return {1760, 144};
    default: return {32, 32};  // the buster, the bird, the exit and the tanks
  }
}

}  // namespace

void DrawPauseMenu(TGame& game) {
  TStageSceneState& s = StageScene();
  const TVoltaro* hero = game.FVoltaro;
  if (!hero) return;
  const CBitmap8* items = s.MenuItemBitmap;
  const int cursor = s.MenuCursor;
  const auto owned = [&](int bit) { return BossSetHas(game.FItemSet, bit); };

  Cell(game, s.MenuBitmap, 0, 0, 0, 0, kViewWidth, kViewHeight);
  // Health: the spent part of the bar hidden in black.
  if (hero->FHP <= 270) {
    const int a = SpentWidth(hero->FHP);
    game.FillRect(105 - a, 33, a, 6, kColourBlack);
  }
  // The weapon grid.
  for (int i = 0; i <= kLastSlot; ++i) {
    if (s.MenuSlots[static_cast<size_t>(i)] == 0) continue;
    const int p = i + 1, x0 = (p % 2) * 112, y0 = (p / 2) * 16;
    const bool sel = cursor == i;
    Cell(game, items, x0 + 24, y0 + 56, sel ? 16 : 0, p * 16, 16, 16);
    Cell(game, items, x0 + 49, y0 + 57, sel ? 64 : 128, 7 * i + 23, 64, 7);
    Cell(game, items, x0 + 49, y0 + 64, 64, sel ? 8 : 0, 55, 8);
    const int energy = hero->FEnergy[static_cast<size_t>(p)];
    if (energy <= 270) {
      const int a = SpentWidth(energy);
      game.FillRect(x0 + 105 - a, y0 + 64, a, 8, kColourBlack);
      game.DrawDotRows(x0 + 105 - a, y0 + 64, a, 8, sel ? 44 : 16);
    }
  }
  if (cursor == kMenuBuster) {
    Cell(game, items, 24, 56, 16, 0, 16, 16);
    Cell(game, items, 49, 57, 64, 16, 64, 7);
    Cell(game, items, 49, 64, 64, 8, 55, 8);
  }
  if (owned(ibExit)) Cell(game, items, 224, 184, cursor == kMenuExit ? 48 : 32, 80, 16, 24);
  // The tanks and their counts.
  const int counts[3] = {game.FEnergyTanks, game.FWeaponTanks, game.FSuperTanks};
  for (int t = 0; t < 3; ++t) {
    Cell(game, items, 80 + 24 * t, 184, 32, 32 + 16 * t, 16, 16);
    DrawDigit(game, counts[t], 88 + 24 * t, 201);
  }
  if (cursor >= kMenuEnergyTank && cursor <= kMenuSuperTank) {
    const int t = cursor - kMenuEnergyTank;
    Cell(game, items, 80 + 24 * t, 184, 48, 32 + 16 * t, 16, 16);
  }
  if (owned(ibBalancer)) Cell(game, items, 48, 184, 48, 0, 16, 24);
  if (owned(ibHoming)) Cell(game, items, 16, 184, 32, 0, 16, 24);
  // The letter plates.
  const int plateBits[4] = {ibDPlate, ibAPlate, ibKPlate, ibOPlate};
  for (int n = 0; n < 4; ++n)
    if (owned(plateBits[n])) Cell(game, items, 144 + 16 * n, 24, 32 + 16 * (n % 2), 176 + 16 * (n / 2), 16, 16);
  DrawDigit(game, game.FLives, 200, 193);
  // The previews of the weapon under the cursor.
  const TPreview preview = PreviewOf(cursor + 1);
  Cell(game, s.HeroSheet, 16, 11, 32, preview.HeroY, 32, 32, kDrawTransparent);
  Cell(game, s.ItemBitmap, 164, 187, 96, preview.ItemY, 16, 16, kDrawTransparent);
}

}  // namespace vqx
