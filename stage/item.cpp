// Items: persistence, the hop and fall of dropped ones, the blink, the weapon colours, and
// each pickup's effect with the health and weapon refills.
#include "stage/item.h"

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/hero.h"

namespace vqx {

namespace {

void PlayOneUp(TGame& game) { game.FSE->Play("oneup", kSeOnce, kSeAnyChannel, kSeForce); }

void SetMark(std::array<uint8_t, 32>& marks, int slot) {
  if (slot >= 0 && slot < 32) marks[static_cast<size_t>(slot)] = 1;
}

// The range test comes first, so slot -1 counts as not owned and never turns into a huge index.
bool HasItemBit(const TGame& game, int bit) { return bit >= 0 && bit < 256 && game.FItemSet.test(static_cast<size_t>(bit)); }

// The pause of a refill: objects stop and stop animating, the refill loop plays.
void PauseForRefill(TGame& game) {
  game.FObjectsRun = 0;
  game.FAnimate = 0;
  game.FSE->Play("hprecover", kSeLoop, kSeHeroChannel, kSeForce);
  game.SkipTicks(5);
}

}  // namespace

bool ItemMarkSet(const std::array<uint8_t, 32>& marks, int slot) {
  return slot >= 0 && slot < 32 && marks[static_cast<size_t>(slot)] != 0;
}

// An item already taken is still built, but with life 0, so IsGone reports it gone. Placed items
// keep the 240, since Action never lowers it for them, and so stay above the 60 at which blinking
// begins.
TItem::TItem(TGame* game, int x, int y, TVoltaro* hero, uint8_t kind, int slot)
    : TEAObj(game, x, y, 0, hero), FKind(kind), FSlot(slot) {
  FCounter = 240;
  FBitmap = game->FBitmaps->Find("item");
  FWidth = FHeight = 16;
  switch (kind) {
    case ikDropped:
      FSpeedY = -10;  // a hop, in quarter pixels
      FFalling = 1;
      break;
    case ikStageVisit:
      if (ItemMarkSet(game->FStageMarks, slot)) FCounter = 0;
      break;
    case ikUntilRestart:
      if (ItemMarkSet(game->FSectionMarks, slot)) FCounter = 0;
      break;
    case ikPermanent:
      if (HasItemBit(*game, slot)) FCounter = 0;
      break;
    default: break;
  }
}

// Speed is in quarter pixels a tick and grows by 1 after each move, up to 28, which is 7 px. A hop
// from -10 rises (10 + 9 + ... + 1) / 4 = 13.75 px over ten ticks unless a ceiling cuts it short.
void TItem::Fall() {
  if (FFalling == 0) return;
  TGame& g = *FGame;
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) FSpeedY += 1;
  if (FSpeedY < 0) {
    if (g.IsTileBlocked(FX + FTouchBox.Left, FY + FTouchBox.Top) ||
        g.IsTileBlocked(FX + FTouchBox.Right, FY + FTouchBox.Top))
      FSpeedY = 0;
  } else if (g.IsTileBlocked(FX + FTouchBox.Left, FY + 15) || g.IsTileBlocked(FX + FTouchBox.Right, FY + 15)) {
    FSpeedY = 0;
    // Lifts the item flush onto the tile it sank into: at FY 100 its bottom row is 115, 115 / 16 *
    // 16 gives 112, and minus 16 gives 96. Clearing FFalling then makes later Fall calls return at
    // once.
    SetY((FY + 15) / 16 * 16 - 16);
    FFalling = 0;
  }
}

void TItem::Action() {
  if (FKind != ikDropped) return;
  Fall();
  // The countdown stops at 0 because IsGone tests for exactly 0.
  if (FCounter > 0) --FCounter;
}

int TItem::WeaponColourOffset() const {
  const TVoltaro* hero = FHero;
  if (!hero) return 0;
  const int n = hero->FWeapon;
  const int charge = hero->FCharge;
  int offset = 0;
  switch (n) {
    case 1: offset = 128; break;
    case 2: offset = 144; break;
    case 3: offset = 160; break;
    case 4: offset = 176; break;
    case 5: offset = 192; break;
    case 6: offset = 208; break;
    case 7: offset = 320; break;
    case 8: offset = 336; break;
    case 9:
    case 10:
    case 13: offset = 112; break;
    case 11: offset = 448; break;
    default: offset = 0; break;
  }
  if ((n == 0 || n == 6 || n == 8) && charge >= 30) {
    // Colour steps 2 to 6 move the cell down by one to five rows; the charge ticks of step 0
    // show the plain colours (as the hero's weapon gauge does).
    const int c = ChargeColour(charge);
    if (c != 0) offset += (c - 1) * 16;
  } else if (n == 11 && charge >= 30) {
    int c = ChargeColourAlt(charge);
    // Steps 2 and 3 become rows 1 and 2, so step 3 gives 448 + 32 = 480; other steps serve as the
    // row unchanged.
    if (c == 2 || c == 3) c -= 1;
    offset += c * 16;
  }
  return offset;
}

void TItem::Draw(uint8_t visible) {
  // Blinking out: hidden on three of every six ticks of the last 60.
  const bool hidden = FCounter >= 0 && FCounter <= 60 && FCounter % 6 < 3;
  if (FWeaponColoured == 0) {
    if (hidden) return;
    TEAObj::Draw(visible);
    return;
  }
  if (!hidden && visible != 0 && FAnimIndex >= 0 && FAnimIndex < kAnimEntries) {
    int srcX = 0, srcY = 0;
    if (CellSource(FAnimFrames[static_cast<size_t>(FAnimIndex)], srcX, srcY)) {
      const TCamera& cam = *FGame->FCamera;
      FGame->DrawBitmap(FBitmap, FX - cam.X, FY - cam.Y, srcX, srcY + WeaponColourOffset(), FWidth, FHeight, FDir,
                        kDrawTransparent, kUpright);
    }
  }
  // Runs outside the test above, so the animation keeps its pace through hidden ticks.
  StepAnim();
}

// A dropped item also ends once it is above the top edge of the view; placed ones are not tested
// for that.
bool TItem::IsGone() {
  // The robot's thrown item (FHelperItem) reads null by itself once the item has gone.
  return FCounter == 0 || (FKind == ikDropped && FY < FGame->FCamera->Y);
}

// The pickups apply their effect first and call this last, whether or not the effect did anything,
// so a capsule touched at full health is used up too. The slot recorded here is the one the
// constructor looks up.
void TItem::HeroTouched() {
  FCounter = 0;
  switch (FKind) {
    case ikStageVisit: SetMark(FGame->FStageMarks, FSlot); break;
    case ikUntilRestart: SetMark(FGame->FSectionMarks, FSlot); break;
    case ikPermanent:
      if (FSlot >= 0 && FSlot < 256) FGame->FItemSet.set(static_cast<size_t>(FSlot));
      break;
    default: break;
  }
}

// ---- Refills ----

void StartHealthRefill(TGame& game, TVoltaro& hero, int amount) {
  if (hero.FHP >= kHeroMaxHP) return;
  game.FRefillHP = amount;
  PauseForRefill(game);
}

// The balancer steps in for weapons 0, 11 and 13 at any energy, and for the others up to 12 only
// when they are full; a partly spent weapon keeps its own refill.
int BalancerTarget(const TGame& game, const TVoltaro& hero) {
  if (!HasItemBit(game, ibBalancer)) return -1;
  const int n = hero.FWeapon;
  const bool full = n >= 1 && n <= 12 && n != 11 && hero.FEnergy[static_cast<size_t>(n)] >= kHeroMaxHP;
  if (!(n == 0 || n == 11 || n == 13 || full)) return -1;
  int target = 0;
  // The search starts from entry 0 and needs a strictly lower energy, so ties go to the lower
  // number: with weapons 3 and 5 at 200 and all other entries at 280, the result is 3. With every
  // entry at 280 it stays 0.
  for (int w = 1; w < kWeaponCount; ++w)
    if (hero.FEnergy[static_cast<size_t>(w)] < hero.FEnergy[static_cast<size_t>(target)]) target = w;
  return target;
}

void StartWeaponRefill(TGame& game, TVoltaro& hero, int amount) {
  int target = BalancerTarget(game, hero);
  if (target == 0) return;  // the balancer finds nothing below the buster's energy
  if (target < 0) {
    const int n = hero.FWeapon;
    if (n < 0 || n >= kWeaponCount || hero.FEnergy[static_cast<size_t>(n)] >= kHeroMaxHP) return;
    target = n;
  }
  game.FRefillWeapon = amount;
  game.FRefillIndex = target;
  PauseForRefill(game);
}

// Any n outside 0 to 49, negative included, creates nothing, so the range the caller draws from
// sets the odds: drawn evenly from 0 to 99, half the calls would drop nothing.
void DropItemByNumber(TGame& game, TVoltaro* hero, int n, int x, int y) {
  TItem* item = nullptr;
  if (n == 0)
    item = new TOneUp(&game, x, y, hero, ikDropped, -1);
  else if (n >= 1 && n <= 15)
    item = new THPSmall(&game, x, y, hero, ikDropped, -1);
  else if (n >= 16 && n <= 19)
    item = new THPBig(&game, x, y, hero, ikDropped, -1);
  else if (n >= 20 && n <= 44)
    item = new TWPSmall(&game, x, y, hero, ikDropped, -1);
  else if (n >= 45 && n <= 49)
    item = new TWPBig(&game, x, y, hero, ikDropped, -1);
  if (item) game.AddEnemyAttack(item);
}

// ---- The pickups ----

namespace {
// Animation, touch box and colours of a pickup.
void Look(TItem& item, const char* frames, const char* durations, TRect touch, uint8_t coloured) {
  item.SetAnim(frames, durations);
  item.FTouchBox = touch;
  item.FWeaponColoured = coloured;
}
constexpr TRect kWhole{0, 0, 15, 15};
// An 8 by 8 box at the bottom centre of the 16 px cell. Fall tests its left and right edges too,
// so a small capsule slips past a ledge that reaches under only its outer 4 px.
constexpr TRect kSmall{4, 8, 11, 15};
}  // namespace

#define VQX_PICKUP_CTOR(Name)                                                   \
  Name::Name(TGame* game, int x, int y, TVoltaro* hero, uint8_t kind, int slot) \
      : TItem(game, x, y, hero, kind, slot)

VQX_PICKUP_CTOR(TOneUp) { Look(*this, "34", "0", kWhole, 1); }
// With 9 lives nothing is added and no sound plays, yet the item is still collected. The tank
// pickups below follow the same pattern with their own limits.
void TOneUp::HeroTouched() {
  if (FGame->FLives < 9) {
    FGame->FLives += 1;
    PlayOneUp(*FGame);
  }
  TItem::HeroTouched();
}

VQX_PICKUP_CTOR(THPSmall) { Look(*this, "0,1,-1", "10,10,0", kSmall, 0); }
void THPSmall::HeroTouched() {
  StartHealthRefill(*FGame, *FHero, 20);
  TItem::HeroTouched();
}

VQX_PICKUP_CTOR(THPBig) { Look(*this, "2,3,-1", "10,10,0", kWhole, 0); }
void THPBig::HeroTouched() {
  StartHealthRefill(*FGame, *FHero, 100);
  TItem::HeroTouched();
}

VQX_PICKUP_CTOR(TWPSmall) { Look(*this, "28,29,-1", "10,10,0", kSmall, 1); }
void TWPSmall::HeroTouched() {
  StartWeaponRefill(*FGame, *FHero, 20);
  TItem::HeroTouched();
}

VQX_PICKUP_CTOR(TWPBig) { Look(*this, "30,31,-1", "10,10,0", TRect{0, 4, 15, 15}, 1); }
void TWPBig::HeroTouched() {
  StartWeaponRefill(*FGame, *FHero, 100);
  TItem::HeroTouched();
}

VQX_PICKUP_CTOR(TLifpot) { Look(*this, "32,33,-1", "10,10,0", kWhole, 1); }
void TLifpot::HeroTouched() {
  if (FGame->FEnergyTanks < 4) {
    FGame->FEnergyTanks += 1;
    PlayOneUp(*FGame);
  }
  TItem::HeroTouched();
}

VQX_PICKUP_CTOR(TAmpot) { Look(*this, "35,33,-1", "10,10,0", kWhole, 1); }
void TAmpot::HeroTouched() {
  if (FGame->FWeaponTanks < 4) {
    FGame->FWeaponTanks += 1;
    PlayOneUp(*FGame);
  }
  TItem::HeroTouched();
}

VQX_PICKUP_CTOR(TOmnipot) { Look(*this, "36,33,-1", "10,10,0", kWhole, 1); }
void TOmnipot::HeroTouched() {
  if (FGame->FSuperTanks == 0) {
    FGame->FSuperTanks = 1;
    PlayOneUp(*FGame);
  }
  TItem::HeroTouched();
}

// The lasting effect is the bit in FItemSet that TItem::HeroTouched sets, so such a pickup counts
// as owned only if it was created with kind ikPermanent and its ib number as the slot.
#define VQX_PLAIN_PICKUP(Name, frames, durations)               \
  VQX_PICKUP_CTOR(Name) { Look(*this, frames, durations, kWhole, 0); } \
  void Name::HeroTouched() {                                    \
    PlayOneUp(*FGame);                                          \
    TItem::HeroTouched();                                       \
  }

VQX_PLAIN_PICKUP(TDplate, "4,8,-1", "10,10,0")
VQX_PLAIN_PICKUP(TAplate, "5,8,-1", "10,10,0")
VQX_PLAIN_PICKUP(TKplate, "6,8,-1", "10,10,0")
VQX_PLAIN_PICKUP(TOplate, "7,8,-1", "10,10,0")
VQX_PLAIN_PICKUP(TDJ, "10", "0")
VQX_PLAIN_PICKUP(TExit, "9,8", "10,0")
VQX_PLAIN_PICKUP(TEB, "12,13", "10,0")

#undef VQX_PLAIN_PICKUP

VQX_PICKUP_CTOR(TSA) {
  Look(*this, "11", "0", kWhole, 0);
  // Set here because the base constructor starts a hop only for ikDropped.
  FSpeedY = -10;
  FFalling = 1;
}
// Leaves out the countdown of TItem::Action, so the life of an untaken part stays at 240.
void TSA::Action() { Fall(); }
void TSA::HeroTouched() {
  PlayOneUp(*FGame);
  TItem::HeroTouched();
}

#undef VQX_PICKUP_CTOR

}  // namespace vqx
