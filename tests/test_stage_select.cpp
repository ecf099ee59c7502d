// Stage select: cursor moves and edges, the confirm of undefeated and defeated bosses, the
// locked and opened fortress with its thunder event, the alternative tune, the intro
// timeline and the screen's picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/bitmap.h"
#include "engine/game.h"
#include "engine/text.h"
#include "screens/stage_select.h"
#include "tests/bitmap_file.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

using test::GameRig;

constexpr int kUp = 38, kDown = 40, kLeft = 37, kRight = 39, kAttack = 88, kJump = 90, kQ = 'Q';

const char* const kAllBosses =
    "[Boss]\nHoppoMan=1\nGlacioMan=1\nRendoMan=1\nNimboMan=1\nScrapoMan=1\nVeloxMan=1\nKabloMan=1\nDuskelMan=1\n";

// The game on the stage-select screen; `before` runs on the fresh game before the first tick.
class SelectRig {
 public:
  explicit SelectRig(const std::string& ini = "", const std::function<void(TGame&)>& before = {})
      : rig("[Debug]\nGoSelect=1\n" + ini) {
    if (before) before(rig.game());
    rig.Pass();  // enters the screen and runs its first pass
  }
  TGame& game() { return rig.game(); }
  TSelCursor& cursor() {
    TSelCursor* c = StageSelectCursor();
    if (!c) throw std::runtime_error("the stage select is not running");
    return *c;
  }
  void Pass(int n = 1) { rig.Passes(n); }
  // The keys go down before one pass and up after it.
  void Tap(std::initializer_list<int> vks) {
    for (int vk : vks) rig.Key(vk, true);
    rig.Pass();
    for (int vk : vks) rig.Key(vk, false);
  }
  void Tap(int vk) { Tap({vk}); }
  // Runs until the intro counter reads `value` at the end of a pass.
  void RunToCounter(int value) {
    for (int i = 0; i < 1000 && cursor().FCounter != value; ++i) rig.Pass();
    ASSERT_EQ(cursor().FCounter, value);
  }
  // Events logged since the last call, without their pass numbers.
  std::vector<std::string> Events() {
    std::vector<std::string> r;
    for (const std::string& l : rig.host->log.lines) r.push_back(l.substr(l.find('\t') + 1));
    rig.host->log.lines.clear();
    return r;
  }
  static int Count(const std::vector<std::string>& events, const std::string& prefix) {
    int n = 0;
    for (const std::string& e : events) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  GameRig rig;
};

int SoundsOf(const std::vector<std::string>& events, const std::string& key) {
  int n = 0;
  for (const std::string& e : events)
    if (e.rfind("se play\t", 0) == 0 && e.find("\t" + key + "\t") != std::string::npos) ++n;
  return n;
}

// The expected picture, drawn from the sheets pixel by pixel.
struct Picture {
  std::vector<uint8_t> px = std::vector<uint8_t>(256 * 224, 0);
  void Cell(const CBitmap8& b, int x, int y, int sx, int sy, int w, int h, bool mirror, bool transparent) {
    for (int dy = 0; dy < h; ++dy)
      for (int dx = 0; dx < w; ++dx) {
        const int X = x + dx, Y = y + dy, col = mirror ? sx + w - 1 - dx : sx + dx, row = sy + dy;
        if (X < 0 || X >= 256 || Y < 0 || Y >= 224 || col < 0 || col >= b.Width || row < 0 || row >= b.Height)
          continue;
        const uint8_t c = b.Pixels[static_cast<size_t>(row * b.Width + col)];
        if (!transparent || c != 255) px[static_cast<size_t>(Y * 256 + X)] = c;
      }
  }
  void Fill(int x, int y, int w, int h, uint8_t colour) {
    for (int Y = std::max(y, 0); Y < std::min(y + h, 224); ++Y)
      for (int X = std::max(x, 0); X < std::min(x + w, 256); ++X) px[static_cast<size_t>(Y * 256 + X)] = colour;
  }
  void Text(const CBitmap8& font, std::u16string_view s, int x, int y) {
    for (size_t i = 0; i < s.size(); ++i) {
      const int cell = FontIndex(s[i]);
      Cell(font, x + 8 * static_cast<int>(i), y, (cell % 16) * 8, (cell / 16) * 8, 8, 8, false, true);
    }
  }
};

// The screen as drawn after a pass: `frame` is the cell the sprite showed.
Picture ExpectedScreen(TGame& g, const TSelCursor& c, int frame) {
  Picture p;
  p.Cell(*g.FBitmaps->Find("select"), 0, 0, 0, 0, 256, 224, false, false);
  const CBitmap8& item = *g.FBitmaps->Find("item");
  const struct { int cell, bit, srcX; } plates[] = {{7, 0, 64}, {3, 1, 80}, {5, 2, 96}, {1, 3, 112}};
  if (c.FAllDefeated) p.Cell(*g.FBitmaps->Find("morbek_face"), 112, 96, 0, 0, 32, 32, false, true);
  for (int i = 0; i < 9; ++i) {
    if (i == 4 || !g.FBossSet.test(static_cast<size_t>(i))) continue;
    const int x = (i % 3) * 80 + 32, y = (i / 3) * 64 + 32;
    p.Fill(x, y, 32, 32, 15);
    for (const auto& pl : plates)
      if (pl.cell == i && g.FItemSet.test(static_cast<size_t>(pl.bit))) p.Cell(item, x + 8, y + 8, pl.srcX, 0, 16, 16, false, true);
  }
  if (c.FBand)
    for (int i = 0; i < 9; ++i) p.Fill((i % 3) * 80 + 32, (i / 3) * 64 + 32, 32, 32, 15);
  if (c.FStars) {
    p.Fill(0, 0, 256, 80, 15);
    p.Fill(0, 144, 256, 80, 15);
    for (int i = 0; i < TStar::kStreaks; ++i) {
      const uint8_t colour = i < 9 ? 17 : i < 18 ? 33 : 48;
      for (const auto& s : {c.FStars->FUpper[static_cast<size_t>(i)], c.FStars->FLower[static_cast<size_t>(i)]})
        p.Fill(s.X, s.Y, s.Length, 2, colour);
    }
  }
  if (c.FBand) p.Cell(*c.FBand, c.FBandX, 80, 0, 0, 256, 64, false, false);
  if (c.FCounter >= 210) {
    p.Cell(*g.FBitmaps->Find("bosstext"), 32, 90, 0, c.FCell * 16, 80, 16, false, true);
    if (c.FCounter >= 226) {
      p.Text(*g.FBitmaps->Find("text"), c.FSubtitle1, 32, 116);
      p.Text(*g.FBitmaps->Find("text"), c.FSubtitle2, 32, 126);
    }
  }
  const int perRow = c.FBitmap->Width / c.FWidth;
  p.Cell(*c.FBitmap, c.FX, c.FY, (frame % perRow) * c.FWidth, (frame / perRow) * c.FHeight, c.FWidth, c.FHeight,
         c.FDir == 1, true);
  return p;
}

void ExpectPicture(TGame& g, const Picture& want, const std::string& what) {
  int wrong = 0;
  for (int i = 0; i < 256 * 224; ++i)
    if (g.FFrameBuffer[static_cast<size_t>(i)] != want.px[static_cast<size_t>(i)] && ++wrong <= 3)
      ADD_FAILURE() << what << ": pixel " << i % 256 << "," << i / 256 << " is "
                    << int(g.FFrameBuffer[static_cast<size_t>(i)]) << ", not " << int(want.px[static_cast<size_t>(i)]);
  EXPECT_EQ(wrong, 0) << what;
}

// ---- Cursor moves ----

TEST(StageSelectCursor, StartsOnTheFortressAndMovesWithinTheGrid) {
  struct Case {
    std::vector<int> keys;  // one tap each
    int cell;
    int sounds;  // "select" sounds in all
  };
  const Case cases[] = {
      {{kUp}, 1, 1},
      {{kUp, kUp}, 1, 1},  // the top row stops Up, silently
      {{kUp, kLeft, kLeft}, 0, 2},
      {{kDown, kDown}, 7, 1},
      {{kRight, kRight}, 5, 1},
      {{kLeft, kLeft}, 3, 1},
      {{kDown, kRight, kRight, kDown}, 8, 2},
      {{kUp, kRight, kUp, kRight}, 2, 2},
      {{kDown, kLeft, kDown, kLeft, kLeft}, 6, 2},
  };
  for (const Case& c : cases) {
    SelectRig s;
    ASSERT_EQ(s.cursor().FCell, 4);
    EXPECT_EQ(s.cursor().FX, 104);
    EXPECT_EQ(s.cursor().FY, 88);
    s.Events();
    for (int k : c.keys) s.Tap(k);
    const auto events = s.Events();
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(s.cursor().FCell, c.cell);
    EXPECT_EQ(s.cursor().FX, (c.cell % 3) * 80 + 24);
    EXPECT_EQ(s.cursor().FY, (c.cell / 3) * 64 + 24);
    EXPECT_EQ(SoundsOf(events, "select"), c.sounds);
    for (const std::string& e : events)
      if (e.rfind("se play\t", 0) == 0) {
        EXPECT_EQ(e, "se play\t7\tselect\tonce");
      }
    EXPECT_EQ(s.cursor().FSelecting, 1);
  }
}

TEST(StageSelectCursor, OneCaseATickInTheirOrderAndEdgeKeysArePassedOver) {
  {  // Up and Down together from the middle: Up is taken
    SelectRig s;
    s.Tap({kUp, kDown});
    EXPECT_EQ(s.cursor().FCell, 1);
  }
  {  // on the top row Up cannot move, so Down of the same tick is taken
    SelectRig s;
    s.Tap(kUp);
    s.Tap({kUp, kDown});
    EXPECT_EQ(s.cursor().FCell, 4);
  }
  {  // a move and a confirm together: only the move
    SelectRig s;
    s.Tap({kLeft, kAttack});
    EXPECT_EQ(s.cursor().FCell, 3);
    EXPECT_EQ(s.cursor().FSelecting, 1);
    EXPECT_EQ(s.cursor().FIntro, 0);
  }
  {  // Up at the edge with a confirm: the confirm counts
    SelectRig s;
    s.Tap(kUp);
    s.Events();
    s.Tap({kUp, kQ});
    EXPECT_EQ(s.cursor().FCell, 1);
    EXPECT_EQ(s.cursor().FIntro, 1);
    EXPECT_EQ(s.game().FStageKey, "glacio");
    const auto events = s.Events();
    EXPECT_EQ(SoundsOf(events, "select"), 0);
    EXPECT_EQ(SoundsOf(events, "start"), 1);
  }
  {  // a held key moves only once
    SelectRig s;
    s.rig.Key(kLeft, true);
    s.Pass(5);
    EXPECT_EQ(s.cursor().FCell, 3);
  }
}

// ---- Confirm ----

TEST(StageSelectConfirm, EachCellGivesItsStageKey) {
  struct Case {
    std::vector<int> path;
    const char* key;
  };
  const Case cases[] = {
      {{kUp, kLeft}, "hoppo"},    {{kUp}, "glacio"},         {{kUp, kRight}, "rendo"},
      {{kLeft}, "nimbo"},         {{kRight}, "scrapo"},      {{kDown, kLeft}, "velox"},
      {{kDown}, "kablo"},         {{kDown, kRight}, "duskel"},
  };
  for (const Case& c : cases) {
    SelectRig s;
    for (int k : c.path) s.Tap(k);
    s.Tap(kAttack);
    SCOPED_TRACE(c.key);
    EXPECT_EQ(s.game().FStageKey, c.key);
    EXPECT_EQ(s.cursor().FSelecting, 0);
    EXPECT_EQ(s.cursor().FIntro, 1);
    EXPECT_EQ(s.cursor().FSkipIntro, 0);
    EXPECT_EQ(s.cursor().FCounter, 1);  // the confirm's own tick ends at 1
    s.Tap(kLeft);                      // input is over
    EXPECT_EQ(s.game().FStageKey, c.key);
  }
}

TEST(StageSelectConfirm, IntroRunsOnItsTicksAndRequestsStagePlay) {
  SelectRig s;
  s.Tap(kUp);
  s.Tap(kLeft);  // cell 0, Hoppo
  s.Events();
  s.Tap(kAttack);
  auto events = s.Events();
  EXPECT_EQ(SoundsOf(events, "start"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "se play\t7\tstart\tonce"), 1);
  EXPECT_EQ(SelectRig::Count(events, "bgm stop"), 0);  // the tune plays on until the band comes
  TSelCursor& c = s.cursor();

  s.RunToCounter(60);
  EXPECT_EQ(c.FBand, nullptr);
  EXPECT_EQ(c.FX, 24);  // still the cursor on its cell
  s.Events();
  s.Pass();  // the tick of counter 60: band, tune, sprite
  events = s.Events();
  EXPECT_EQ(SelectRig::Count(events, "bgm start\tstart"), 1);
  EXPECT_EQ(SelectRig::Count(events, "bgm loop\t0"), 1);
  ASSERT_NE(c.FBand, nullptr);
  EXPECT_EQ(c.FBand, s.game().FBitmaps->Find("sel_start1"));
  EXPECT_EQ(c.FBandY, (224 - c.FBand->Height) / 2);
  EXPECT_EQ(c.FBandX, 248);  // 256, then the first slide of the same tick
  EXPECT_EQ(c.FBitmap, s.game().FBitmaps->Find("hoppoman"));
  EXPECT_EQ(c.FWidth, 48);
  EXPECT_EQ(c.FHeight, 48);
  EXPECT_EQ(c.FDir, 1);
  EXPECT_EQ(c.FX, -48);
  EXPECT_EQ(c.FY, c.FBandY + 56 - 48 - 7);
  EXPECT_EQ(c.FSubtitle1, u"ＢＯＹＯＹＯＮ");
  EXPECT_EQ(c.FSubtitle2, u"　　　ＰＡＲＡＤＩＳＥ");
  EXPECT_EQ(c.FAnimFrames[0], 11);
  EXPECT_EQ(c.FAnimDurations[0], 150);

  s.RunToCounter(92);  // the band has arrived; the sprite has not moved yet
  EXPECT_EQ(c.FBandX, 0);
  EXPECT_EQ(c.FX, -48);
  s.Pass();
  EXPECT_EQ(c.FX, -44);
  s.RunToCounter(144);
  EXPECT_EQ(c.FX, 160);
  EXPECT_EQ(c.FStars, nullptr);
  s.Pass();  // counter 144: the stars
  ASSERT_NE(c.FStars, nullptr);
  EXPECT_EQ(c.FX, 160);  // the walk stops at 160

  s.RunToCounter(540);
  EXPECT_EQ(s.game().FFadeState, 2);
  s.Pass();
  EXPECT_EQ(s.game().FFadeState, 1);  // the fade-out starts at 540
  s.RunToCounter(556);
  EXPECT_EQ(s.game().FNextScene, kNoScene);
  s.Events();
  s.Pass();  // counter 556: the request
  EXPECT_EQ(s.game().FNextScene, 2);
  EXPECT_EQ(s.game().FSkipTicks, 120);
  EXPECT_EQ(s.game().FStageKey, "hoppo");
  s.Pass(120);  // the skipped ticks: nothing of the scene runs
  EXPECT_EQ(s.cursor().FCounter, 557);
  EXPECT_EQ(s.game().FScene, 1);
  s.Pass();
  events = s.Events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "scene leave\t1");
  EXPECT_EQ(events[1], "scene enter\t2");
  EXPECT_EQ(StageSelectCursor(), nullptr);
}

TEST(StageSelectConfirm, VeloxComesInFacingRightAndTurnsBeforeItsFirstFrameEnds) {
  for (bool velox : {true, false}) {
    SelectRig s;
    s.Tap(kDown);
    if (velox) s.Tap(kLeft);  // cell 6, else Kablo on cell 7
    s.Tap(kAttack);
    TSelCursor& c = s.cursor();
    s.RunToCounter(61);
    EXPECT_EQ(c.FDir, velox ? 0 : 1);
    s.RunToCounter(205);
    EXPECT_EQ(c.FDir, velox ? 0 : 1);
    EXPECT_EQ(c.FAnimTick, 145);
    s.Pass();
    EXPECT_EQ(c.FDir, 1);
    EXPECT_EQ(c.FAnimIndex, 0);
  }
}

TEST(StageSelectConfirm, DefeatedBossSkipsItsIntro) {
  SelectRig s("[Boss]\nGlacioMan=1\n");
  s.Tap(kUp);
  s.Events();
  s.Tap(kAttack);
  auto events = s.Events();
  TSelCursor& c = s.cursor();
  EXPECT_EQ(c.FSkipIntro, 1);
  EXPECT_EQ(c.FIntro, 1);
  EXPECT_EQ(c.FCounter, 540);
  EXPECT_EQ(SelectRig::Count(events, "bgm stop"), 1);
  EXPECT_EQ(SoundsOf(events, "start"), 1);
  EXPECT_EQ(s.game().FStageKey, "glacio");
  // Nothing of the cursor shows from the confirm on: only the screen with its dark cell.
  const CBitmap8* select = s.game().FBitmaps->Find("select");
  for (int y = 0; y < 224; ++y)
    for (int x = 0; x < 256; ++x) {
      const bool dark = x >= 112 && x < 144 && y >= 32 && y < 64;
      const uint8_t want = dark ? 15 : select->Pixels[static_cast<size_t>(y * 256 + x)];
      ASSERT_EQ(s.game().FFrameBuffer[static_cast<size_t>(y * 256 + x)], want) << x << "," << y;
    }
  s.Pass();
  EXPECT_EQ(s.game().FFadeState, 1);  // the fade-out on the next tick
  s.Pass(15);
  EXPECT_EQ(s.game().FNextScene, kNoScene);
  s.Pass();  // 16 ticks after the fade
  EXPECT_EQ(s.game().FNextScene, 2);
  EXPECT_EQ(s.game().FSkipTicks, 120);
  EXPECT_EQ(c.FBand, nullptr);
  EXPECT_EQ(c.FStars, nullptr);
  events = s.Events();
  EXPECT_EQ(SelectRig::Count(events, "bgm start"), 0);  // no intro tune
}

// ---- The fortress ----

TEST(StageSelectFortress, LockedUntilAllEightAreDefeated) {
  for (const char* ini : {"", "[Boss]\nHoppoMan=1\nGlacioMan=1\nRendoMan=1\nNimboMan=1\nScrapoMan=1\nVeloxMan=1\n"
                              "KabloMan=1\n"}) {
    SelectRig s(ini);
    EXPECT_EQ(s.cursor().FAllDefeated, 0);
    EXPECT_EQ(s.cursor().FFortressEvent, 0);
    s.Events();
    s.Tap(kAttack);
    s.Tap(kQ);
    const auto events = s.Events();
    EXPECT_EQ(SelectRig::Count(events, "se play"), 0);
    EXPECT_EQ(SelectRig::Count(events, "bgm"), 0);
    EXPECT_EQ(s.cursor().FSelecting, 1);
    EXPECT_EQ(s.cursor().FIntro, 0);
    EXPECT_EQ(s.cursor().FCounter, 0);
    EXPECT_EQ(s.game().FStageKey, "morbek4");  // as the start left it
    s.Pass(100);
    EXPECT_EQ(s.game().FNextScene, kNoScene);
    s.Tap(kUp);  // input goes on
    EXPECT_EQ(s.cursor().FCell, 1);
  }
}

TEST(StageSelectFortress, ThunderEventThenTheFaceAndTheSaucerFlight) {
  SelectRig s(kAllBosses);
  TSelCursor& c = s.cursor();
  EXPECT_EQ(c.FFortressEvent, 1);
  EXPECT_EQ(c.FAllDefeated, 0);
  EXPECT_EQ(c.FBitmap, nullptr);
  EXPECT_EQ(c.FCounter, 1);
  s.Events();
  s.Pass(12);
  s.Tap({kUp, kAttack});  // no input during the event
  EXPECT_EQ(c.FCell, 4);
  EXPECT_EQ(c.FCounter, 14);
  EXPECT_EQ(s.game().FFlash, 0);
  s.Pass();  // counter 15: the flash and the thunder
  EXPECT_EQ(s.game().FFlash, 29);  // 30, less the step of the same tick
  auto events = s.Events();
  EXPECT_EQ(SoundsOf(events, "thunder"), 1);
  EXPECT_EQ(SoundsOf(events, "select"), 0);
  s.Pass(29);
  EXPECT_EQ(c.FCounter, 44);
  EXPECT_EQ(c.FAllDefeated, 0);
  s.Pass();  // counter 45: the end of the event
  EXPECT_EQ(c.FCounter, 0);
  EXPECT_EQ(c.FFortressEvent, 0);
  EXPECT_EQ(c.FAllDefeated, 1);
  EXPECT_EQ(c.FBitmap, s.game().FBitmaps->Find("sel_cursor"));
  ExpectPicture(s.game(), ExpectedScreen(s.game(), c, 0), "the opened fortress");
  // Every other defeated cell is dark.
  EXPECT_EQ(s.game().FFrameBuffer[static_cast<size_t>(40 * 256 + 40)], 15);
  s.Events();
  s.Tap(kAttack);
  events = s.Events();
  EXPECT_EQ(c.FSkipIntro, 1);
  EXPECT_EQ(c.FCounter, 540);
  EXPECT_EQ(SelectRig::Count(events, "bgm stop"), 1);
  EXPECT_EQ(SoundsOf(events, "start"), 1);
  EXPECT_EQ(s.game().FStageKey, "morbek1");
  s.Pass(16);  // the fade on the next tick, the request 16 ticks after it
  EXPECT_EQ(s.game().FNextScene, kNoScene);
  s.Pass();
  EXPECT_EQ(s.game().FNextScene, 9);
  EXPECT_EQ(s.game().FSkipTicks, 120);
}

TEST(StageSelectFortress, ThunderPlaysOnEveryEntryWhileTheFortressStageIsOne) {
  SelectRig s(kAllBosses);
  s.Pass(60);
  EXPECT_EQ(s.cursor().FAllDefeated, 1);
  s.game().FNextScene = 1;  // the screen entered again
  s.Pass();
  EXPECT_EQ(s.cursor().FFortressEvent, 1);
  EXPECT_EQ(s.cursor().FAllDefeated, 0);
  EXPECT_EQ(s.cursor().FCounter, 1);
}

TEST(StageSelectFortress, FortressStageChoosesKeyAndScene) {
  struct Case {
    int stage;
    bool thunder;
    const char* key;
    int scene;
    int stageAfter;
  };
  const Case cases[] = {
      {1, true, "morbek1", 9, 1},  {2, false, "morbek2", 9, 2}, {3, false, "morbek3", 9, 3},
      {4, false, "morbek4", 2, 4}, {0, false, "morbek1", 9, 1}, {5, false, "morbek1", 9, 1},
      {-3, false, "morbek1", 9, 1},
  };
  for (const Case& c : cases) {
    SelectRig s(kAllBosses, [&](TGame& g) { g.FFortressStage = c.stage; });
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(s.cursor().FFortressEvent, c.thunder ? 1 : 0);
    if (c.thunder) s.Pass(45);
    EXPECT_EQ(s.cursor().FAllDefeated, 1);
    s.Tap(kAttack);
    EXPECT_EQ(s.game().FStageKey, c.key);
    EXPECT_EQ(s.game().FFortressStage, c.stageAfter);
    s.Pass(17);
    EXPECT_EQ(s.game().FNextScene, c.scene);
  }
}

// ---- The alternative tune ----

TEST(StageSelectAltMusic, JumpHeldOnAnUndefeatedDuskel) {
  struct Case {
    const char* ini;
    std::vector<int> path;
    bool jump;
    int alt;
    const char* tune;  // the intro tune, or none
  };
  const Case cases[] = {
      {"", {kDown, kRight}, true, 1, "start_a"},
      {"", {kDown, kRight}, false, 0, "start"},
      {"", {kDown}, true, 0, "start"},
      {"[Boss]\nDuskelMan=1\n", {kDown, kRight}, true, 0, nullptr},
  };
  for (const Case& c : cases) {
    SelectRig s(c.ini, [](TGame& g) { g.FAltMusic = 1; });
    EXPECT_EQ(s.game().FAltMusic, 0);  // every entry clears it
    for (int k : c.path) s.Tap(k);
    if (c.jump) {
      s.rig.Key(kJump, true);
      s.Pass();
    }
    s.Tap(kAttack);
    s.rig.Key(kJump, false);
    EXPECT_EQ(s.game().FAltMusic, c.alt);
    s.Events();
    s.Pass(60);
    const auto events = s.Events();
    if (c.tune) {
      EXPECT_EQ(std::count(events.begin(), events.end(), std::string("bgm start\t") + c.tune), 1);
      EXPECT_EQ(SelectRig::Count(events, "bgm start"), 1);
    } else {
      EXPECT_EQ(SelectRig::Count(events, "bgm start"), 0);
    }
  }
}

// ---- The picture ----

TEST(StageSelectPicture, IntroFramesMatchTheSheets) {
  // Kablo and Glacio defeated with the plates of cells 7 and 3 owned: only Kablo's shows.
  SelectRig s("[Boss]\nKabloMan=1\nGlacioMan=1\n[Item]\nD=1\nA=1\nK=1\n");
  TGame& g = s.game();
  TSelCursor& c = s.cursor();
  s.Tap(kRight);  // cell 5, Scrapo: a 64 x 64 sprite
  s.Pass(4);
  {  // the cursor on its cell, frame 0 for ten ticks, then 1
    const int frame = c.FAnimFrames[static_cast<size_t>(c.FAnimIndex)];
    s.Pass();
    ExpectPicture(g, ExpectedScreen(g, c, frame), "cursor");
    EXPECT_EQ(g.FFrameBuffer[static_cast<size_t>(40 * 256 + 120)], 15) << "a defeated portrait is dark";
    EXPECT_EQ(g.FFrameBuffer[static_cast<size_t>(104 * 256 + 40)], g.FBitmaps->Find("select")->Pixels[104 * 256 + 40])
        << "an undefeated portrait with its plate owned";
  }
  s.Tap(kAttack);
  struct Shot {
    int counter;  // after the pass
    int bandX, x;
  };
  const Shot shots[] = {{30, 0, 184}, {75, 136, -64}, {100, 0, -32}, {212, 0, 160}, {300, 0, 160}};
  for (const Shot& shot : shots) {
    s.RunToCounter(shot.counter - 1);
    const int frame = c.FAnimFrames[static_cast<size_t>(c.FAnimIndex)];
    s.Pass();
    SCOPED_TRACE(shot.counter);
    if (shot.counter > 60) {
      EXPECT_EQ(c.FBandX, shot.bandX);
      EXPECT_EQ(c.FX, shot.x);
      EXPECT_EQ(c.FY, 80 + 56 - 64 - 3);
      EXPECT_EQ(c.FWidth, 64);
    } else {
      EXPECT_EQ(c.FX, shot.x);
    }
    ExpectPicture(g, ExpectedScreen(g, c, frame), "counter " + std::to_string(shot.counter));
  }
  // The streak area beyond the band holds only black and the three streak colours.
  for (int y : {0, 40, 68, 144, 200, 223})
    for (int x = 0; x < 256; ++x) {
      const uint8_t v = g.FFrameBuffer[static_cast<size_t>(y * 256 + x)];
      ASSERT_TRUE(v == 15 || v == 17 || v == 33 || v == 48) << x << "," << y;
    }
}

TEST(StageSelectStars, StreaksStartWhereTheyShouldAndWrap) {
  TStar stars(nullptr);
  for (int i = 0; i < TStar::kStreaks; ++i) {
    const auto& up = stars.FUpper[static_cast<size_t>(i)];
    const auto& low = stars.FLower[static_cast<size_t>(i)];
    EXPECT_EQ(up.X, (i * 16) % 256);
    EXPECT_EQ(low.X, up.X);
    EXPECT_EQ(up.Y, (i * 5) % 70);
    EXPECT_EQ(low.Y, (i * 8) % 100 + 150);
    for (const auto& s : {up, low}) {
      EXPECT_GE(s.Length, 9);
      EXPECT_LE(s.Length, 26);
      EXPECT_GE(s.Speed, 3);
      EXPECT_LE(s.Speed, 9);
    }
  }
  stars.FUpper[0] = {5, 0, 10, 4};   // 1, then -3: not yet gone
  stars.FUpper[1] = {-6, 0, 10, 4};  // -10: at -length, restarts
  stars.Action();
  EXPECT_EQ(stars.FUpper[0].X, 1);
  EXPECT_EQ(stars.FUpper[1].X, 256);
  stars.Action();
  EXPECT_EQ(stars.FUpper[0].X, -3);
}

// ---- Through the test driver ----

TEST(StageSelectDriver, StateAndFrameOfAnIntro) {
  test::TempDir out;
  // Right, Down, then the confirm on cell 8 at pass 9: the request comes at pass 565 and the
  // stage starts after the 120 skipped passes.
  out.write("keys.txt", "3 39 1\n4 39 0\n6 40 1\n7 40 0\n9 88 1\n10 88 0\n");
  const test::RunResult r =
      test::RunDriver("--dir " + test::ShellQuote(test::ContentDir()) + " --scene 1 --passes 687 --keys " +
                      test::ShellQuote(out.file("keys.txt")) + " --state " + test::ShellQuote(out.file("state.json")) +
                      " --frame 100=" + test::ShellQuote(out.file("band.bmp")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = test::ReadLines(out.file("state.json"));
  ASSERT_EQ(lines.size(), 687u);
  EXPECT_EQ(test::JsonInt(lines[2], "SelCell"), 4);
  EXPECT_EQ(test::JsonInt(lines[3], "SelCell"), 5);
  EXPECT_EQ(test::JsonInt(lines[6], "SelCell"), 8);
  EXPECT_EQ(test::JsonInt(lines[6], "SelX"), 184);
  EXPECT_EQ(test::JsonInt(lines[6], "SelY"), 152);
  EXPECT_EQ(test::JsonInt(lines[8], "SelSelecting"), 1);
  EXPECT_EQ(test::JsonInt(lines[9], "SelSelecting"), 0);
  EXPECT_EQ(test::JsonInt(lines[9], "SelIntro"), 1);
  EXPECT_EQ(test::JsonInt(lines[9], "SelCounter"), 1);
  EXPECT_EQ(test::JsonRaw(lines[9], "FStageKey"), "\"duskel\"");
  EXPECT_EQ(test::JsonInt(lines[9], "FAltMusic"), 0);
  EXPECT_EQ(test::JsonInt(lines[564], "FNextScene"), kNoScene);
  EXPECT_EQ(test::JsonInt(lines[565], "FNextScene"), 2);
  EXPECT_EQ(test::JsonInt(lines[565], "FSkipTicks"), 120);
  EXPECT_EQ(test::JsonInt(lines[685], "FScene"), 1);
  EXPECT_EQ(test::JsonInt(lines[686], "FScene"), 2);
  EXPECT_EQ(test::JsonRaw(lines[686], "SelCell"), "");  // the cursor is gone with its screen

  // Pass 100: counter 92, the band has just arrived and the sprite waits off the left edge.
  EXPECT_EQ(test::JsonInt(lines[100], "SelCounter"), 92);
  const CBitmap8 frame = test::ReadBitmap(out.file("band.bmp"));
  const CBitmap8 select = test::ReadBitmap(test::ContentDir() + "/image/select.bmp");
  const CBitmap8 band = test::ReadBitmap(test::ContentDir() + "/image/sel_start1.bmp");
  ASSERT_EQ(frame.Width, 256);
  ASSERT_EQ(frame.Height, 224);
  ASSERT_EQ(band.Height, 64);
  for (int y = 0; y < 224; ++y)
    for (int x = 0; x < 256; ++x) {
      uint8_t want = select.Pixels[static_cast<size_t>(y * 256 + x)];
      const bool portrait = (x - 32) % 80 >= 0 && (x - 32) % 80 < 32 && x >= 32 && (y - 32) % 64 < 32 && y >= 32 &&
                            x < 224 && y < 224;
      if (portrait) want = 15;
      if (y >= 80 && y < 144) want = band.Pixels[static_cast<size_t>((y - 80) * band.Width + x)];
      ASSERT_EQ(frame.Pixels[static_cast<size_t>(y * 256 + x)], want) << x << "," << y;
    }
}

}  // namespace
}  // namespace vqx
