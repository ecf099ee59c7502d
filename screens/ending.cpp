// Scene 8: ending.
#include "screens/ending.h"

#include <algorithm>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/music.h"
#include "engine/random.h"
#include "engine/scenes.h"
#include "engine/sound.h"
#include "screens/animater.h"
#include "screens/scenes.h"

namespace vqx {

// Plays the ending as a state machine, one step per call of RunEnding. EnterEnding fills the
// single Scene record and the sprite lists; RunEnding picks the step by Scene.State, the steps
// advance Scene.Counter and set the next state, and Draw paints the frame from the same record.
// The Hero sprite is reused throughout, dressed in turn as hero, rival, band and staff roll. The
// parade shows the cards of this table in order.
const std::array<TBossCard, 8> kBossCards = {{
    {"glacioman", "7,8,7,9,10,11,12,13,14,10", "30,10,10,4,4,4,4,4,4,0", 48, 48, -8, -7, u"ＤＭＮ．ＮＯー４９",
     u"ＧＬＡＣＩＯ　ＭＡＮ"},
    {"scrapoman", "1,2,3", "30,5,0", 64, 64, -8, -3, u"ＤＭＮ．ＮＯー５０", u"ＳＣＲＡＰＯ　ＭＡＮ"},
    {"kabloman", "0,1,2,3,4", "30,6,6,3,0", 48, 48, 0, -3, u"ＤＭＮ．ＮＯー５１", u"ＫＡＢＬＯ　ＭＡＮ"},
    {"nimboman", "6,7,8,9", "30,5,5,0", 48, 48, 0, 0, u"ＤＭＮ．ＮＯー５２", u"ＮＩＭＢＯ　ＭＡＮ"},
    {"hoppoman", "11,4,5,4,5,4,5,4,5,6,11,2,12,13,14", "30,3,3,3,3,3,3,2,2,30,5,5,5,5,0", 48, 48, 0, -7,
     u"ＤＭＮ．ＮＯー５３", u"ＨＯＰＰＯ　ＭＡＮ"},
    {"rendoman", "4,3,2,9,8,7,6,5,6,2,3,4", "30,5,5,5,5,5,5,5,5,30,7,0", 64, 48, -8, -7, u"ＤＭＮ．ＮＯー５４",
     u"ＲＥＮＤＯ　ＭＡＮ"},
    {"duskelman", "0,1,2,3,4,5,4,6,7,4,1,0", "30,10,30,5,5,15,5,10,10,60,10,0", 48, 48, 0, -7, u"ＤＭＮ．ＮＯー５５",
     u"ＤＵＳＫＥＬ　ＭＡＮ"},
    {"veloxman", "16,18,12,0,2,3,4,5,6,7", "30,2,2,2,15,2,2,10,2,0", 48, 48, 0, -7, u"ＤＭＮ．ＮＯー５６",
     u"ＶＥＬＯＸ　ＭＡＮ"},
}};

// ---- The star field ----

TMoveStar::TMoveStar(TGame* game, double x, double y, uint8_t dir, int count) : TEFObj(game, x, y, dir) {
  FBitmap = game->FBitmaps->Find("ed_star");
  FWidth = FHeight = 16;
  const int n = std::max(count, 0);
  // With 18 stars a third is 6 and a sixth 3: stars 0-2 lie in the upper band, stars 3-5 are moved
  // down by 144, and so on. Fewer than 6 stars give a sixth of 0 and all stay in the upper band,
  // with no division by 0.
  const int sixth = n / 6;
  FStarX.resize(static_cast<size_t>(n));
  FStarY.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int sx = Random(256);
    const int sy = Random(64);
    // In each third the first half lies in the upper band, the second half in the lower.
    const int band = sixth > 0 ? (i % (n / 3)) / sixth : 0;
    FStarX[static_cast<size_t>(i)] = sx;
    FStarY[static_cast<size_t>(i)] = sy + band * 144;
  }
}

int TMoveStar::Third(int i) const {
  const int third = static_cast<int>(FStarX.size()) / 3;
  return third > 0 ? std::min(i / third, 2) : 0;
}

void TMoveStar::Action() {
  for (size_t i = 0; i < FStarX.size(); ++i) {
    int& x = FStarX[i];
    x -= Third(static_cast<int>(i)) + 1;
    // A star wraps only once all its 16 pixels are past the left edge: at speed 3, x = -15 becomes
    // -18 and then 238.
    if (x < -16) x += 256;
  }
}

void TMoveStar::Draw(uint8_t visible) {
  if (visible == 0 || !FGame) return;
  const int camX = FGame->FCamera ? FGame->FCamera->X : 0;
  const int camY = FGame->FCamera ? FGame->FCamera->Y : 0;
  for (size_t i = 0; i < FStarX.size(); ++i)
    FGame->DrawBitmap(FBitmap, FStarX[i] - camX, FStarY[i] - camY, Third(static_cast<int>(i)) * 16, 0, 16, 16,
                      kNoMirror, kDrawTransparent, kUpright);
}

// ---- The scene ----

namespace {

constexpr int kCentre = -65536;
constexpr int kStarCount = 18;
constexpr int kBlastChannel = 0;  // the castle blasts cut each other off

TEndingScene Scene;

// An animater's animation entry, from its first tick.
void SetEntry(TAnimater* s, int entry) {
  if (!s) return;
  s->FAnimIndex = entry;
  s->FAnimTick = 0;
}

void SpawnCastleBlast(TGame& g) {
  TAnimater* castle = Scene.Castle;
  if (!castle) return;
  const int dx = Random(10) * 8;
  const int dy = Random(10) * 6;
  auto* blast = new TAutoAnimater(&g, castle->FX + 4 + dx, castle->FY + 20 + dy, 0);
  blast->FBitmap = g.FBitmaps->Find("ed_bomb");
  blast->FWidth = blast->FHeight = 16;
  // The last entry repeats cell 3 with duration 0, which makes IsGone true, so Collapse removes
  // the blast after four cells of 4 ticks.
  blast->SetAnim("0,1,2,3,3", "4,4,4,4,0", 0, "ed_bomb");
  g.AddEffect(blast);
}

void ClearBossCard() {
  if (TAnimater* p = Scene.Parade) {
    p->FBitmap = nullptr;
    p->ClearAnim();
  }
  Scene.Line1.clear();
  Scene.Line2.clear();
  Scene.Typed = 0;
}

void ShowBossCard(TGame& g, int n) {
  ClearBossCard();
  if (n < 0 || n >= static_cast<int>(kBossCards.size())) return;
  const TBossCard& c = kBossCards[static_cast<size_t>(n)];
  if (TAnimater* p = Scene.Parade) {
    DressAnimater(p, g, c.Bitmap, c.Width, c.Height);
    p->SetAnim(c.Frames, c.Durations, 0, c.Bitmap);
    // The first card, 48 x 48 with offset (-8, -7), stands at x = 104 - 8 = 96 and y = 135 - 48 -
    // 7 = 80. Counting up from 135 gives sheets of different heights one floor.
    p->SetX((256 - c.Width) / 2 + c.Dx);
    p->SetY(135 - c.Height + c.Dy);
  }
  Scene.Line1 = c.Line1;
  Scene.Line2 = c.Line2;
}

// State 0: the fortress collapses in blasts while the hero watches.
void Collapse(TGame& g) {
  TEndingScene& s = Scene;
  // The value before the increment: steps 1 and 3 see 0 on the first pass, while steps 4 and 5
  // test the advanced counter.
  const int c = s.Counter;
  // 1. The blasts: every 30 ticks at first, every 6 in the end, the last minute silent.
  if (c >= kEndFirstBlast && c < kEndLastBlast && c == s.NextBlast) {
    SpawnCastleBlast(g);
    if (c < kEndSilentBlasts)
      g.FSE->Play("explosion", kSeOnce, kBlastChannel, kSeForce);
    else
      g.FSE->Stop(kSeAllChannels);
    // The gap shrinks by 1 for every 6 ticks: the blast at 60 sets the next to 90, then come 115
    // and 136; from tick 204 on the gap is 6. The test above is for equality, so the counter must
    // not skip a value.
    s.NextBlast += std::max(6, 30 - (c - kEndFirstBlast) / 6);
  }
  // 2.
  for (TAutoAnimater* b : g.FEffects->OfType<TAutoAnimater>())
    if (b->IsGone()) g.FEffects->Remove(b);
  // 3.
  switch (c) {
    case 0:
      s.NextBlast = kEndFirstBlast;
      break;
    case kEndQuiet:
      g.FSE->Stop(kSeAllChannels);
      SetEntry(s.Castle, 1);
      break;
    case kEndTune:
      g.FBGM->Play("ending", kBgmLoop, kBgmNoAlt);
      g.StartPaletteChange("flash");
      break;
    // Hero and ground get their bitmaps only here, halfway between the start of the flash at 480
    // and its reversal at 600.
    case kEndWatch:
      if (TAnimater* h = s.Hero) h->FBitmap = g.FBitmaps->Find("ed_voltaro");
      if (TAnimater* gr = s.Ground) gr->FBitmap = g.FBitmaps->Find("ed_ground");
      SetEntry(s.Castle, 2);
      break;
    case kEndFlashBack:
      g.PaletteChangeBackward();
      break;
    default:
      break;
  }
  // 4. A fade-in of its own.
  ++s.Counter;
  if (s.Counter < 60 && g.FFadeLevel < 16) ++g.FFadeLevel;
  // 5.
  if (s.Counter == kEndCollapseFade) {
    g.FadeOut();
  } else if (s.Counter == kEndCollapse) {
    s.Counter = 0;
    s.State = 1;
    g.FadeIn();
    if (TAnimater* castle = s.Castle) g.FEffects->Remove(castle);
    if (TAnimater* ground = s.Ground) g.FEffects->Remove(ground);
    if (TAnimater* h = s.Hero) {
      DressAnimater(h, g, "ed_kresh1", 256, 224);
      h->ClearAnim();
      h->SetX(128);
      h->SetY(0);
    }
  }
}

// State 1: the rival's two pictures, the first sliding in from the middle.
void Rival(TGame& g) {
  TEndingScene& s = Scene;
  const int t = ++s.Counter;
  TAnimater* pic = s.Hero;
  if (pic && pic->FX > 0) pic->SetX(pic->FX - 0.75);  // Trunc: 0.25 gives 0
  if (t == kEndSecondRival) {
    if (pic) pic->FBitmap = g.FBitmaps->Find("ed_kresh2");
  } else if (t == kEndRivalFade) {
    g.FadeOut();
  } else if (t == kEndRival) {
    g.FadeIn();
    s.State = 2;
    s.Counter = kEndHeading;
    auto* stars = new TMoveStar(&g, 0, 0, 0, kStarCount);
    g.AddEffect(stars);
    s.Stars = stars;
    if (pic) {
      DressAnimater(pic, g, "sel_start1", 256, 64);
      pic->ClearAnim();
      pic->SetX(0);
      pic->SetY(80);
    }
    s.Parade = AddAnimater(g, 0, 0, 0, 0, 1);
  }
}

// State 2: the boss parade, a card every 480 ticks after the heading.
void Parade(TGame& g) {
  TEndingScene& s = Scene;
  const int t = ++s.Counter;
  if (t < 0) return;
  if (t % kEndCardStep == 0) {
    ++s.Typed;
    // Setting the counter back makes every pass meet the same multiple of 180 until Typed reaches
    // 300. At t = 0 this holds the counter at -1, which keeps the heading up; at 180, 360 and so
    // on it gives the card time to be typed.
    if (s.Typed < kEndHold) {
      --s.Counter;
    } else {
      ClearBossCard();
      // The eighth card's hold is at 8 x 180 = 1440; earlier holds only clear the card and let the
      // counter run on.
      if (t / kEndCardStep == static_cast<int>(kBossCards.size())) {
        g.FadeOut();
        s.State = 3;
        s.Counter = 0;
      }
    }
  }
  if (t % kEndCardStep == kEndCardShow) ShowBossCard(g, t / kEndCardStep);
}

// State 3: the staff roll, a pixel up every other tick until its bottom meets the view's.
void StaffRoll(TGame& g) {
  TEndingScene& s = Scene;
  const int t = ++s.Counter;
  TAnimater* roll = s.Hero;
  if (t == kEndRollIn) {
    if (TAnimater* p = s.Parade) g.FEffects->Remove(p);
    if (roll) {
      DressAnimater(roll, g, "ed_staff", 256, kEndRollHeight);
      roll->SetX(0);
      roll->SetY(224);
    }
    g.FadeIn();
  } else if (t == kEndRollStart) {
    if (roll && roll->FY + kEndRollHeight > 224) {
      // Holds the counter at 59, so each pass comes back to kEndRollStart while the roll climbs
      // from 224 to 224 - 1820 = -1596. Without a roll sprite the scene moves on at once.
      --s.Counter;
      if (g.FTick % 2 == 0) roll->AddY(-1);
    } else {
      if (roll) roll->SetY(224 - kEndRollHeight);
      s.State = 5;
      s.Counter = 0;
    }
  }
}

// State 5: Attack or Jump ends the game; false from that key on (nothing more is drawn).
bool TheEnd(TGame& g) {
  TEndingScene& s = Scene;
  if (s.Counter == 0) {
    if (!g.KeyPressed(kSlotAttack) && !g.KeyPressed(kSlotJump)) return true;
    g.FadeOut();
    g.FBGM->Stop();
    s.Counter = 1;
    return false;
  }
  ++s.Counter;
  // Covers the last picture before the FadeIn below, so that the brightness returns on a plain
  // colour and not on the staff roll.
  if (s.Counter >= kEndBlank) g.FillRect(0, 0, 256, 224, kEndBlankColour);
  if (s.Counter == kEndLeave) {
    g.FadeIn();
    g.FNextScene = kSceneGameOver;
    // Makes the game over screen show the all-clear password and return to the title; that screen
    // clears the flag when it is left.
    g.FCleared = 1;
  }
  return false;
}

void Draw(TGame& g) {
  TEndingScene& s = Scene;
  g.FillRect(0, 0, 256, 224, kEndBack);
  for (TRealObj* o : *g.FEffects) o->Draw(kVisible);
  if (s.State == 2 && s.Counter < 0) {
    g.DrawText(kBossHeading, kCentre, kCentre);
  } else if (!s.Line1.empty() && !s.Line2.empty()) {
    const int shown = s.Typed / kEndTicksPerChar;
    g.DrawText(s.Line1, kEndLine1X, kEndLineY, shown);
    g.DrawText(s.Line2, kEndLine2X, kEndLineY, std::max(0, shown - static_cast<int>(s.Line1.size())));
  }
}

}  // namespace

const TEndingScene* EndingScene() { return Scene.Game ? &Scene : nullptr; }

void EnterEnding(TGame& game) {
  game.FCamera->Reset();
  game.StopShake();
  Scene = TEndingScene{};
  Scene.Game = &game;
  MakeSceneLists(game);
  TAnimater* castle = AddAnimater(game, 80, 16, 96, 96);
  castle->FBitmap = game.FBitmaps->Find("ed_castle");
  // Entries 0 and 1 have duration 0; Collapse itself moves the castle to entry 1 and then to entry
  // 2, where the timed cells begin.
  castle->SetAnim("0,1,2,3,4,5,-3", "0,0,8,8,8,8,0", 0, "ed_castle");
  Scene.Castle = castle;
  TAnimater* ground = AddAnimater(game, 80, 112, 96, 112);
  ground->SetAnim("0,1,2,-1", "12,12,12,0", 0, "ed_ground");
  Scene.Ground = ground;
  TAnimater* hero = AddAnimater(game, 104, 112, 48, 112);
  hero->SetAnim("0,1,2,3,4,5,6,7,-1", "9,9,9,9,9,9,9,9,0", 0, "ed_voltaro");
  Scene.Hero = hero;
}

void RunEnding(TGame& g) {
  if (!Scene.Game || !g.FEffects) return;
  TEndingScene& s = Scene;
  if (s.State >= 2)
    if (TMoveStar* stars = s.Stars) stars->Action();
  switch (s.State) {
    case 0:
      Collapse(g);
      break;
    case 1:
      Rival(g);
      break;
    case 2:
      Parade(g);
      break;
    case 3:
      StaffRoll(g);
      break;
    case 5:
      // Skips Draw, which would paint the scene over the blank fill.
      if (!TheEnd(g)) return;
      break;
    default:
      break;
  }
  Draw(g);
}

void LeaveEnding(TGame& game) {
  // Read before the reset clears it. The references to the sprites are dropped before the lists
  // are freed, and a leave without an enter frees nothing.
  const bool entered = Scene.Game != nullptr;
  Scene = TEndingScene{};
  if (entered) FreeSceneLists(game);
}

}  // namespace vqx
