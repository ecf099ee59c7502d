// Scene 0: opening and title.
#include "screens/opening.h"

#include <string>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/music.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "screens/animater.h"
#include "screens/scenes.h"
#include "stage/effect.h"

namespace vqx {

namespace {

// Goes in as a coordinate for captions and sprites alike. CaptionX and CaptionY in TOpeningScene
// default to the same number, so change them together.
constexpr int kCentre = -65536;
// Divided by kTicksPerChar this gives 9362 characters, far more than the longest caption holds.
constexpr int kShownAtOnce = 65536;  // a caption counter that shows every character
constexpr int kTicksPerChar = 7;
constexpr uint8_t kBackColour = 141;
constexpr int kCursorStartY = 135, kCursorPasswordY = 151;
constexpr int kIdleTicks = 900;
constexpr int kRequestTick = 120;

// OpeningCaption counts these from 1 and checks against a literal 11, so a new caption needs that
// bound raised too.
const char16_t* const kCaptions[11] = {
    u"ＩＮ　ＴＨＥ　ＹＥＡＲ　２０ＸＸＡＤ",
    u"Ｄｒ．モルヘ゛クのたいほ、というかたちて゛；そのまくを　とし゛た",
    u"Ｄｒ．モルヘ゛クの；いくと゛にわたる　世界征服計画も；ホ゛ルタロの　かつやくにより",
    u"そして　ふたたひ゛；世界に　平和な日々か゛；もと゛ったようにおもわれた",
    u"しかし…",
    u"へいさ　されていた；Ｄｒ．モルヘ゛クの　ひみつ研究所か゛；ひそかにかつと゛うを　開始し",
    u"ロホ゛ットたちは　街をしゅうけ゛きし；そのすきをついて",
    u"８体の　せんとうロホ゛ットを；目覚めさせてしまった…",
    u"けいむしょから　た゛つこ゛くしてしまった；Ｄｒ．モルヘ゛ク",
    u"そして…　かけつけた　ホ゛ルタロのまえに；クレシュとなのる　なそ゛のロホ゛ットか゛あらわれた",
    u"『きみはいったい！？』",
};

// The eight robots of phase 3, in the order they appear.
const char* const kRobotPictures[8] = {"op_glacio", "op_scrapo", "op_kablo", "op_nimbo",
                                       "op_hoppo",  "op_rendo",  "op_duskel", "op_velox"};

// A non-null Game marks the scene as entered; the accessor, the blast spawner, the run and the
// leave all test it.
TOpeningScene Scene;

TAnimater* MakeSprite(TGame& g, double x, double y, int w, int h) { return AddAnimater(g, x, y, w, h); }

void Dress(TAnimater* s, TGame& g, const char* key, int w, int h) { DressAnimater(s, g, key, w, h); }

// Sets the text and restarts the typewriter but leaves the position alone, so the caption appears
// wherever the last one was placed unless the caller moves it in the same tick.
void Typed(int no) {
  Scene.Caption = OpeningCaption(no);
  Scene.CaptionCounter = 0;
}

void ShownAtCentre(int no) {
  Scene.Caption = OpeningCaption(no);
  Scene.CaptionX = kCentre;
  Scene.CaptionY = kCentre;
  Scene.CaptionCounter = kShownAtOnce;
}

// Brings a picture up; FadeChangeForward with the same key later takes it away.
void FadeChangeBackward(TGame& g, const char* key) {
  g.StartPaletteChange(key);
  g.PaletteChangeBackward();
}

void FadeChangeForward(TGame& g, const char* key) {
  g.StopPaletteChange();
  g.StartPaletteChange(key);
}

// RunOpening increments T before it calls the phase, so a phase sees 1 as its first tick and never
// 0. A change made by Input takes effect in the same tick, one made by a phase on the next.
void NextPhase(int phase) {
  Scene.Phase = phase;
  Scene.T = 0;
}

// Phase 0, the logo.
void PhaseLogo(TGame& g, int t) {
  if (t == 1) {
    g.FadeIn();
    g.FBGM->Play("presents", kBgmOnce, kBgmNoAlt);
  } else if (t == 240) {
    g.FadeOut();
  } else if (t == 300) {
    if (TAnimater* p = Scene.Presents) g.FEffects->Remove(p);
    NextPhase(1);
  }
}

// Phase 1, the villain's past: seven pictures, each faded in and (but the last) out by the
// "fade" palette change.
void PhasePast(TGame& g, int t) {
  if (t == 1) {
    g.FBGM->Play("op1", kBgmOnce, kBgmNoAlt);
    g.FadeIn();
    ShownAtCentre(1);
  } else if (t == 450) {
    g.FadeOut();
  } else if (t == 1529) {
    NextPhase(2);
  } else if (t >= 480 && (t - 480) % 150 == 0 && (t - 480) / 150 < 7) {
    // Pictures come at 480, 630 and so on to 1380; t = 780 gives k = 300 / 150 + 1 = 3.
    const int k = (t - 480) / 150 + 1;
    TAnimater* pic = Scene.Picture;
    if (pic) {
      Dress(pic, g, ("op_morbek" + std::to_string(k)).c_str(), pic->FWidth, pic->FHeight);
      if (k == 7)
        pic->CenterX();
      else
        pic->SetX(k % 2 == 1 ? 0 : 256 - 192);
    }
    Scene.CaptionX = 32;
    Scene.CaptionY = 160;
    FadeChangeBackward(g, "fade");
    if (k == 1) {
      g.FadeIn();
      // Caption 1 would otherwise stay, fully typed, at the position just set for the typed
      // captions.
      Scene.Caption.clear();
    } else if (k == 3) {
      Typed(3);
    } else if (k == 7) {
      Typed(2);
    }
  } else if (t >= 600 && (t - 600) % 150 == 0 && (t - 600) / 150 < 6) {
    // Starts 120 ticks after each of the first six pictures, leaving 30 before the next. The
    // seventh stays up until tick 240 of phase 2.
    FadeChangeForward(g, "fade");
  }
}

// Phase 2, peace and the warning.
void PhasePeace(TGame& g, int t) {
  switch (t) {
    case 240:
      g.FadeOut();
      FadeChangeForward(g, "fade");
      break;
    case 360:
      Dress(Scene.Picture, g, "op_newspaper", 192, 128);
      g.FadeIn();
      FadeChangeBackward(g, "fade");
      Typed(4);
      break;
    case 840:
      g.FadeOut();
      break;
    case 900:
      // Only the bitmap goes; the sprite itself is dressed again for the robots in phase 3.
      if (TAnimater* pic = Scene.Picture) pic->FBitmap = nullptr;
      ShownAtCentre(5);
      g.FadeIn();
      g.FBGM->FadeOut(2000);
      break;
    case 1080:
      g.FadeOut();
      break;
    case 1110:
      g.FadeIn();
      // This caption goes on typing into phase 3, since NextPhase leaves the caption alone; it is
      // replaced there at tick 400. Its position also serves the captions of phases 3 to 5.
      Typed(6);
      Scene.CaptionX = 32;
      Scene.CaptionY = 168;
      break;
    case 1140:
      NextPhase(3);
      g.FBGM->Play("op2", kBgmOnce, kBgmNoAlt);
      break;
    default:
      break;
  }
}

// Phase 3, the eight robots, each brought up and (but the last) taken down by "op_boss".
void PhaseRobots(TGame& g, int t) {
  // Hits 1, 101 up to 701, so k runs from 0 to 7 and stays inside kRobotPictures; the phase ends
  // at 799.
  if (t < 800 && t % 100 == 1) {
    const int k = t / 100;
    TAnimater* pic = Scene.Picture;
    if (pic) {
      Dress(pic, g, kRobotPictures[k], 128, 96);
      pic->CenterX();
      pic->SetY(kCentre);
    }
    FadeChangeBackward(g, "op_boss");
  } else if (t < 770 && t % 100 == 70) {
    FadeChangeForward(g, "op_boss");
  }
  if (t == 400) {
    Typed(8);
  } else if (t == 770) {
    g.FadeOut();
  } else if (t == 799) {
    g.FadeIn();
    g.StopPaletteChange();
    if (TAnimater* pic = Scene.Picture) {
      Dress(pic, g, "op_town", 256, 128);
      pic->SetX(0);
      pic->SetY(16);
    }
    Typed(7);
    NextPhase(4);
  }
}

// Phase 4, the town under attack; the small robot flies across it.
void PhaseTown(TGame& g, int t) {
  if (t < 540 && t % 5 == 0) SpawnOpeningBlast();
  if (t == 210) {
    Dress(Scene.Small, g, "op_mini", 16, 16);
    Typed(9);
  }
  // 209 steps of 1.5 allow 313.5 pixels, enough for the 272 from x = 256 to fully off the left
  // edge at -16.
  if (t >= 241 && t <= 449) {
    TAnimater* small = Scene.Small;
    if (small && small->FX > -small->FWidth) small->AddX(-1.5);
  }
  if (t == 510) {
    g.FadeOut();
  } else if (t == 570) {
    NextPhase(5);
  }
}

// Phase 5, the rival meets the hero.
void PhaseRival(TGame& g, int t) {
  if (t == 1) {
    g.FadeIn();
    if (TAnimater* pic = Scene.Picture) {
      Dress(pic, g, "op_back", 256, 135);
      pic->SetX(0);
      pic->SetY(16);
    }
    if (TAnimater* hero = Scene.Hero) {
      Dress(hero, g, "op_volt", hero->FWidth, hero->FHeight);
      hero->SetY(83);
    }
    if (TAnimater* rival = Scene.Rival) {
      Dress(rival, g, "op_kresh", rival->FWidth, rival->FHeight);
      rival->SetY(22);
    }
    Typed(10);
  }
  // One pixel every second tick: the hero goes from 256 to 48 and the rival from -96 to 112, 208
  // steps each, so both stop at tick 416, each 48 pixels from a side of the view.
  if (t >= 2 && t <= 418 && t % 2 == 0) {
    TAnimater* hero = Scene.Hero;
    if (hero && hero->FX > 48) hero->AddX(-1);
    TAnimater* rival = Scene.Rival;
    if (rival && rival->FX < 256 - 96 - 48) rival->AddX(1);
  }
  if (t == 480) {
    Typed(11);
  } else if (t == 660) {
    NextPhase(9);
  }
}

// Phase 9, the fade to the title.
void PhaseToTitle(TGame& g, int t) {
  if (t == 1) {
    g.FadeOut();
    g.FBGM->Stop();
  } else if (t == 60) {
    // A skip can arrive in the middle of a palette change, so it is stopped before the title is
    // set up. The list is emptied before the title's own sprites are made, or they would go with
    // it.
    g.StopPaletteChange();
    g.FEffects->Clear();
    Scene.Caption.clear();
    TAnimater* title = MakeSprite(g, 0, 0, 256, 224);
    title->FBitmap = g.FBitmaps->Find("op_title");
    Scene.Title = title;
    TAnimater* cursor = MakeSprite(g, 40, kCursorStartY, 4, 8);
    cursor->FBitmap = g.FBitmaps->Find("op_cursor");
    Scene.Cursor = cursor;
    NextPhase(10);
  }
}

// Phase 10, the title. False when the idle time-out reset the game (nothing is drawn then).
bool PhaseTitle(TGame& g) {
  const int t = Scene.T;
  if (t == 1) {
    g.FadeIn();
    g.FBGM->Play("title", kBgmOnce, kBgmNoAlt);
  } else if (t == 2) {
    // Setting T back makes every waiting tick arrive here as 2 again. Input accepts the menu keys
    // only while T is 1, which is this wait. Moving the cursor does not restart Idle.
    Scene.T = 1;
    ++Scene.Idle;
    if (Scene.Idle >= kIdleTicks) {
      g.ResetToTitle();
      return false;
    }
  } else if (t == kRequestTick) {
    g.FNextScene = static_cast<uint8_t>(Scene.ChosenScene);
  }
  return true;
}

// The skip of the opening and the title menu, before the phase step.
void Input(TGame& g) {
  const bool confirm = g.KeyPressed(kSlotAttack) || g.KeyPressed(kSlotQ);
  if (Scene.Phase >= 0 && Scene.Phase <= 5) {
    // A press during a fade is ignored.
    if (g.FFadeLevel == 16 && confirm) NextPhase(9);
    return;
  }
  if (Scene.Phase != 10 || Scene.T != 1) return;
  if (confirm) {
    // Steps past the waiting value 2, so T now runs on to kRequestTick, and with T no longer 1 the
    // menu takes no further keys.
    Scene.T = 3;
    g.Flash(30);
    g.FadeOut();
    g.FSE->Play("start", kSeOnce, kSeScreenChannel, kSeForce);
    g.FBGM->Stop();
    Scene.ChosenScene = Scene.Choice == 0 ? kSceneStageSelect : kScenePasswordEntry;
  } else if (g.KeyPressed(kSlotDown) && Scene.Choice == 0) {
    Scene.Choice = 1;
    g.FSE->Play("select", kSeOnce, kSeScreenChannel, kSeForce);
    if (TAnimater* c = Scene.Cursor) c->SetY(kCursorPasswordY);
  } else if (g.KeyPressed(kSlotUp) && Scene.Choice == 1) {
    Scene.Choice = 0;
    g.FSE->Play("select", kSeOnce, kSeScreenChannel, kSeForce);
    if (TAnimater* c = Scene.Cursor) c->SetY(kCursorStartY);
  }
}

// Paints back to front: background, sprites, caption. Finished effects are removed in a second
// pass, so the list is not changed while it is being walked for drawing.
void Draw(TGame& g) {
  g.FillRect(0, 0, 256, 224, kBackColour);
  // Effects do not act in this scene; drawing steps their animations.
  for (TRealObj* o : *g.FEffects) o->Draw(kVisible);
  if (!Scene.Caption.empty()) {
    ++Scene.CaptionCounter;
    g.DrawText(Scene.Caption, Scene.CaptionX, Scene.CaptionY, Scene.CaptionCounter / kTicksPerChar);
  }
  for (TEFObj* e : g.FEffects->OfType<TEFObj>())
    if (e->IsGone()) g.FEffects->Remove(e);
}

}  // namespace

const TOpeningScene* OpeningScene() { return Scene.Game ? &Scene : nullptr; }

// The view points into string literals, so it stays valid after the scene is left.
std::u16string_view OpeningCaption(int no) {
  if (no < 1 || no > 11) return {};
  return kCaptions[no - 1];
}

// Does nothing unless the scene is entered. Bitmap, size and animation are overwritten after
// construction, and the old animation is cleared before one of two is picked at random: cells 4 to
// 6 or 0 to 3.
void SpawnOpeningBlast() {
  TGame* g = Scene.Game;
  if (!g) return;
  const int x = 32 + Random(176);
  const int y = 32 + Random(96);
  auto* blast = new TSinglePyoon(g, x, y, 0);
  blast->FBitmap = g->FBitmaps->Find("op_mini");
  blast->FWidth = blast->FHeight = 16;
  blast->ClearAnim();
  if (Random(2) != 0)
    blast->SetAnim("4,5,6", "5,5,5");
  else
    blast->SetAnim("0,1,2,3", "5,5,5,5");
  g->AddEffect(blast);
}

// The state is wiped before Game is set, and the lists are made before the first sprite. Picture,
// Small, Hero and Rival get their bitmaps later, when a phase dresses them; the last three start
// just outside the 256-wide view.
void EnterOpening(TGame& game) {
  game.FCamera->Reset();
  game.StopShake();
  Scene = TOpeningScene{};
  Scene.Game = &game;
  MakeSceneLists(game);
  TAnimater* presents = MakeSprite(game, kCentre, kCentre, 88, 30);
  presents->FBitmap = game.FBitmaps->Find("op_presents");
  presents->SetAnim("0,1,2,3,4,5,6,7,0", "120,4,4,4,4,4,4,4,0", 0, "op_presents");
  Scene.Presents = presents;
  Scene.Picture = MakeSprite(game, 0, 16, 192, 128);
  TAnimater* small = MakeSprite(game, 256, 24, 16, 16);
  small->SetAnim("8,9,-1", "10,10,0", 0, "op_mini");
  Scene.Small = small;
  Scene.Hero = MakeSprite(game, 256, 128, 64, 64);
  Scene.Rival = MakeSprite(game, -96, 32, 96, 64);
}

// Input comes before the tick count so that a skip or a menu choice is acted on in the same tick.
void RunOpening(TGame& g) {
  if (!Scene.Game || !g.FEffects) return;
  // 1.
  Input(g);
  // 2.
  const int t = ++Scene.T;
  switch (Scene.Phase) {
    case 0: PhaseLogo(g, t); break;
    case 1: PhasePast(g, t); break;
    case 2: PhasePeace(g, t); break;
    case 3: PhaseRobots(g, t); break;
    case 4: PhaseTown(g, t); break;
    case 5: PhaseRival(g, t); break;
    case 9: PhaseToTitle(g, t); break;
    case 10:
      // The reset has ended this run of the scene, so the tick stops before drawing.
      if (!PhaseTitle(g)) return;
      break;
    default: break;
  }
  // 3.
  Draw(g);
}

void LeaveOpening(TGame& g) {
  // Read before the wipe clears Game. A second leave, or one without an enter, therefore does not
  // free the lists.
  const bool entered = Scene.Game != nullptr;
  Scene = TOpeningScene{};
  if (entered) FreeSceneLists(g);
}

}  // namespace vqx
