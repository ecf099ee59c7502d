// Map drawing, pixel for pixel: a fixture map and chip sheet are drawn by the game and
// compared with a picture computed here from the written map and the sheet, pixel by pixel:
// both layers, empty cells, chips beyond the sheet, the camera's sub-tile offset (negative
// positions too), chip animation phases, the camera limits, and the passes of particular
// stages (the kablo liquid, the scrapo backdrop, the morbek3 liquid, the nimbo storm, the
// spotlight sections, the weather overlay, the big background object).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/object.h"
#include "engine/parse.h"
#include "engine/stagemap.h"
#include "stage/hero.h"
#include "stage/scripts/kablo.h"
#include "stage/scripts/nimbo.h"
#include "stage/scripts/scrapo.h"
#include "stage/stage_table.h"
#include "tests/stage_fixtures.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

using test::FloorDiv;
using test::FloorMod;
using writers::StageMap;

constexpr int kCols = 20, kRows = 16;     // 320 x 256 pixels
constexpr int kSheetChips = 16 * 11;      // chips 0 to 175 lie on the sheet
constexpr uint16_t kOffSheet = 200;       // a chip beyond the sheet
constexpr uint16_t kFarOffSheet = 65534;  // the last chip number

using Frame = std::vector<uint8_t>;  // 256 x 224 colour indexes
using Sample = std::optional<uint8_t>;

// Chip c's pixel (x, y): a value of its own below 240, or 255 (transparent) on a pattern.
uint8_t SheetValue(int c, int x, int y) {
  if ((x * y + c) % 7 == 0) return 255;
  return static_cast<uint8_t>((c * 37 + x * 3 + y * 11) % 240);
}

CBitmap8 MakeSheet() {
  CBitmap8 b;
  b.Width = 256;
  b.Height = kSheetChips / 16 * 16;
  b.Pixels.resize(static_cast<size_t>(b.Width * b.Height));
  for (int c = 0; c < kSheetChips; ++c)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        b.Pixels[static_cast<size_t>(((c / 16) * 16 + y) * 256 + (c % 16) * 16 + x)] = SheetValue(c, x, y);
  return b;
}

StageMap MakeMap() {
  StageMap m(kCols * 16, kRows * 16);
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) {
      m.SetBack(col, row, static_cast<uint16_t>((col * 3 + row * 5) % 64));
      if ((col + row) % 3 == 0) m.SetFront(col, row, static_cast<uint16_t>(100 + col % 8));
    }
  // Empty cells, chips beyond the sheet, animated chips on both layers.
  for (int col = 0; col < kCols; col += 4) m.SetBack(col, 3, kNoChip);
  m.SetBack(7, 7, kOffSheet);
  m.SetBack(8, 7, kFarOffSheet);
  m.SetBack(2, 9, 5);
  m.SetBack(3, 9, 9);
  m.SetBack(4, 9, 12);
  m.SetFront(2, 2, 5);
  m.SetFront(5, 5, kOffSheet);
  // The storm chips, far right.
  m.SetFront(18, 2, 140);
  m.SetFront(19, 6, 143);
  return m;
}

// The test's own animation table: chip -> replacements (-1 shows the chip itself).
const std::map<int, std::vector<int>>& Anims() {
  static const std::map<int, std::vector<int>> anims = {{5, {6, 7}}, {9, {kOffSheet}}, {12, {-1, 13}}};
  return anims;
}

uint16_t RefShown(uint16_t chip, uint32_t tick, bool animate) {
  auto it = Anims().find(chip);
  if (!animate || it == Anims().end()) return chip;
  const uint32_t phase = tick % static_cast<uint32_t>((it->second.size() + 1) * 10) / 10;
  if (phase == 0 || it->second[phase - 1] == -1) return chip;
  return static_cast<uint16_t>(it->second[phase - 1]);
}

struct View {
  int camX = 0, camY = 0;
  uint32_t tick = 0;
  bool animate = true;
  int maxCol = 1 << 30, maxRow = 1 << 30;  // the camera limits' cut (clamped passes)
};

class StageDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    rig = std::make_unique<test::GameRig>();
    map = MakeMap();
    sheet = MakeSheet();
    stage = test::ReadStage(map);
    TGame& g = game();
    g.ClearChipAnims(stage);
    for (const auto& [chip, frames] : Anims()) {
      std::string line = std::to_string(chip);
      for (int f : frames) line += "," + std::to_string(f);
      g.AddChipAnim(stage, line);
    }
    g.FStage = &stage;
    g.FTileBitmap = &sheet;
    SelectStage(g, "glacio");
    g.FSceneNo = 0;
    g.FChipAnimOn = 1;
  }
  void TearDown() override {
    game().FStage = nullptr;
    game().FTileBitmap = nullptr;
    game().FBackObject.reset();
  }
  TGame& game() { return rig->game(); }
  void Place(const View& v) {
    game().FCamera->SetX(v.camX);
    game().FCamera->SetY(v.camY);
    game().FTick = v.tick;
    game().FChipAnimOn = v.animate ? 1 : 0;
  }

  // What a layer shows at view pixel (px, py): mode 0 draws every pixel of the chip, mode 1
  // leaves colour 255 out; a chip beyond the sheet shows nothing.
  Sample Layer(const std::vector<uint16_t>& layer, const View& v, int px, int py, uint8_t mode,
               std::function<uint16_t(uint16_t)> choose) const {
    const int sx = px + v.camX, sy = py + v.camY;
    const int col = FloorDiv(sx, 16), row = FloorDiv(sy, 16);
    if (col < 0 || row < 0 || col >= kCols || row >= kRows || col > v.maxCol || row > v.maxRow) return {};
    const uint16_t raw = layer[static_cast<size_t>(row * kCols + col)];
    if (raw == kNoChip) return {};
    const uint16_t chip = choose(raw);
    if (chip == kNoChip || chip >= kSheetChips) return {};
    const uint8_t value = SheetValue(chip, FloorMod(sx, 16), FloorMod(sy, 16));
    if (mode == 1 && value == 255) return {};
    return value;
  }
  Sample Back(const View& v, int px, int py, uint8_t mode = 1) const {
    return Layer(map.Back, v, px, py, mode, [&](uint16_t c) { return RefShown(c, v.tick, v.animate); });
  }
  Sample Front(const View& v, int px, int py) const {
    return Layer(map.Front, v, px, py, 1, [&](uint16_t c) { return RefShown(c, v.tick, v.animate); });
  }
  // A picture built pixel by pixel from layers in drawing order; the view starts black.
  static Frame Compose(const std::function<void(int, int, uint8_t&)>& paint) {
    Frame f(256 * 224, 15);
    for (int py = 0; py < 224; ++py)
      for (int px = 0; px < 256; ++px) paint(px, py, f[static_cast<size_t>(py * 256 + px)]);
    return f;
  }
  static void Over(uint8_t& pixel, Sample s) {
    if (s) pixel = *s;
  }
  // The weather overlay at a view pixel: a grid of 32 x 32 cells offset by the camera's
  // remainder, source cell at srcX.
  Sample Weather(const View& v, int px, int py, int srcX, bool mirror) const {
    const CBitmap8& w = *game_const().FWeatherBitmap;
    const int ox = v.camX % 32, oy = v.camY % 32;
    const int j = FloorDiv(px + ox, 32), i = FloorDiv(py + oy, 32);
    if (j < 0 || j > 8 || i < 0 || i > 7) return {};
    int x = FloorMod(px + ox, 32);
    if (mirror) x = 31 - x;
    const uint8_t value = w.Pixels[static_cast<size_t>(FloorMod(py + oy, 32) * w.Width + srcX + x)];
    if (value == 255) return {};
    return value;
  }
  const TGame& game_const() const { return rig->game(); }

  // Compares the game's frame buffer with a reference picture; reports the first mismatches.
  void ExpectFrame(const Frame& want, const std::string& what) {
    const Frame& got = game().FFrameBuffer;
    int bad = 0;
    for (int i = 0; i < 256 * 224 && bad < 5; ++i)
      if (got[static_cast<size_t>(i)] != want[static_cast<size_t>(i)]) {
        ++bad;
        ADD_FAILURE() << what << ": pixel (" << i % 256 << ", " << i / 256 << ") is "
                      << int(got[static_cast<size_t>(i)]) << ", expected " << int(want[static_cast<size_t>(i)]);
      }
  }

  std::unique_ptr<test::GameRig> rig;
  StageMap map;
  CBitmap8 sheet;
  TStageData stage;
};

std::string Describe(const View& v) {
  return "camera (" + std::to_string(v.camX) + ", " + std::to_string(v.camY) + ") tick " + std::to_string(v.tick) +
         (v.animate ? "" : " still");
}

TEST_F(StageDraw, BothLayersAtManyCameraPositionsAndAnimationPhases) {
  const int cams[][2] = {{0, 0}, {5, 3}, {-5, -3}, {-15, -1}, {-16, -16}, {-20, -17}, {37, 21}, {64, 32}, {17, -31}};
  for (const auto& cam : cams)
    for (uint32_t tick : {0u, 12u, 25u, 39u})
      for (bool animate : {true, false}) {
        if (!animate && tick != 12) continue;
        View v{cam[0], cam[1], tick, animate};
        SCOPED_TRACE(Describe(v));
        Place(v);
        std::fill(game().FFrameBuffer.begin(), game().FFrameBuffer.end(), 252);
        game().DrawStageBack(kFreeCamera);
        ExpectFrame(Compose([&](int x, int y, uint8_t& p) { Over(p, Back(v, x, y)); }), "back");
        game().DrawStageFront(kFreeCamera);
        ExpectFrame(Compose([&](int x, int y, uint8_t& p) {
                      Over(p, Back(v, x, y));
                      Over(p, Front(v, x, y));
                    }),
                    "both");
        EXPECT_EQ(game().FCamera->X, cam[0]);  // an unclamped pass leaves the camera alone
      }
}

TEST_F(StageDraw, ChipsBeyondTheSheetAndEmptyCellsShowWhatLiesBelow) {
  View v{0, 0, 0};
  Place(v);
  game().DrawStageBack(kFreeCamera);
  const Frame& f = game().FFrameBuffer;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) EXPECT_EQ(f[static_cast<size_t>((7 * 16 + y) * 256 + 7 * 16 + x)], 15);  // 200, 65534
  for (int x = 0; x < 16; ++x) EXPECT_EQ(f[static_cast<size_t>((3 * 16 + 8) * 256 + 4 * 16 + x)], 15);    // 65535
  game().FTick = 10;  // chip 9 now shows chip 200, which is beyond the sheet
  game().DrawStageBack(kFreeCamera);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(f[static_cast<size_t>((9 * 16 + 8) * 256 + 3 * 16 + x)], 15);
}

TEST_F(StageDraw, ClampedPassesClampTheCameraAndStopAtTheLimits) {
  TCamera& cam = *game().FCamera;
  // A room narrower and lower than the view: the camera stays at the left and top limits, and
  // no tile past the right and bottom limits' tiles is drawn.
  cam.Left = 0;
  cam.Top = 0;
  cam.Right = 200;
  cam.Bottom = 150;
  View v{-10, -10, 3};
  Place(v);
  game().DrawStageBack(kClampCamera);
  EXPECT_EQ(cam.X, 0);
  EXPECT_EQ(cam.Y, 0);
  View drawn{0, 0, 3};
  drawn.maxCol = 200 / 16;
  drawn.maxRow = 150 / 16;
  ExpectFrame(Compose([&](int x, int y, uint8_t& p) { Over(p, Back(drawn, x, y)); }), "narrow room");
  // (A second clamp in so narrow a room would take the camera on to the right limit - 256.)
  Place(v);
  game().DrawStageFront(kClampCamera);
  ExpectFrame(Compose([&](int x, int y, uint8_t& p) {
                Over(p, Back(drawn, x, y));
                Over(p, Front(drawn, x, y));
              }),
              "narrow room, both");
  // Beyond the right and bottom limits of the whole map.
  cam.Right = 320;
  cam.Bottom = 256;
  Place({500, 500, 3});
  game().DrawStageBack(kClampCamera);
  EXPECT_EQ(cam.X, 64);
  EXPECT_EQ(cam.Y, 32);
  const View corner{64, 32, 3};
  ExpectFrame(Compose([&](int x, int y, uint8_t& p) { Over(p, Back(corner, x, y)); }), "corner");
  cam.Reset();
}

TEST_F(StageDraw, NoChipSheetDrawsNothing) {
  game().FTileBitmap = nullptr;
  std::fill(game().FFrameBuffer.begin(), game().FFrameBuffer.end(), 252);
  game().DrawStageBack(kFreeCamera);
  game().DrawStageFront(kFreeCamera);
  EXPECT_EQ(std::count(game().FFrameBuffer.begin(), game().FFrameBuffer.end(), 252), 256 * 224);
}

TEST_F(StageDraw, KabloLiquidShowsOnlyBehindChipZero) {
  TGame& g = game();
  SelectStage(g, "kablo");
  g.StartLiquid(100);
  const CBitmap8& liquid = *g.FLiquidBitmap;
  for (const View& v : {View{-8, 20, 45}, View{40, 90, 5}, View{0, 0, 30}}) {
    SCOPED_TRACE(Describe(v));
    Place(v);
    KabloUnitOf(g)->FSpecialChip = 0;
    g.DrawStageBack(kFreeCamera);
    const int top = 100 - v.camY, f = static_cast<int>(v.tick % 60 / 20);
    ExpectFrame(
        Compose([&](int x, int y, uint8_t& p) {
          // Chip 0 unanimated, the liquid over it, then every other chip opaque.
          Over(p, Layer(map.Back, v, x, y, 0, [](uint16_t c) { return c == 0 ? c : kNoChip; }));
          if (x >= 16 && x < 224 && y >= top && y < top + 32) {
            const uint8_t l = liquid.Pixels[static_cast<size_t>((y - top) * liquid.Width + 32 * f + (x - 16) % 32)];
            if (l != 255) p = l;
          }
          Over(p,
               Layer(map.Back, v, x, y, 0, [&](uint16_t c) { return c == 0 ? kNoChip : RefShown(c, v.tick, true); }));
        }),
        "kablo");
  }
  // Without the liquid the chip-0 tiles still show.
  g.ClearLiquid();
  const View v{0, 0, 0};
  Place(v);
  g.DrawStageBack(kFreeCamera);
  ExpectFrame(Compose([&](int x, int y, uint8_t& p) { Over(p, Back(v, x, y, 0)); }), "kablo, no liquid");
}

TEST_F(StageDraw, Morbek3LiquidInSections14And15) {
  TGame& g = game();
  SelectStage(g, "morbek3");
  g.StartLiquid(120);
  const CBitmap8& liquid = *g.FLiquidBitmap;
  for (int section : {13, 14, 15}) {
    const View v{-13, 40, 27};
    SCOPED_TRACE(section);
    Place(v);
    g.FSceneNo = section;
    g.DrawStageBack(kFreeCamera);
    const int top = 120 - v.camY, ox = v.camX % 32;
    ExpectFrame(Compose([&](int x, int y, uint8_t& p) {
                  Over(p, Back(v, x, y));
                  const int i = FloorDiv(x + ox, 32);
                  if (section != 13 && i >= 0 && i < 9 && y >= top && y < top + 196) {
                    const uint8_t l =
                        liquid.Pixels[static_cast<size_t>((y - top) * liquid.Width + 32 + FloorMod(x + ox, 32))];
                    if (l != 255) p = l;
                  }
                }),
                "morbek3");
  }
}

TEST_F(StageDraw, ScrapoBackdropWrapsWithTheSignOfItsScroll) {
  TGame& g = game();
  CBitmap8 backdrop;
  backdrop.Width = 256;
  backdrop.Height = 224;
  backdrop.Pixels.resize(256 * 224);
  for (int i = 0; i < 256 * 224; ++i) backdrop.Pixels[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 251);
  SelectStage(g, "scrapo");
  TScrapoUnit& scrapo = *ScrapoUnitOf(g);
  scrapo.FBackdropBitmap = &backdrop;
  scrapo.FBackdropX = 40;
  scrapo.FBackdropWrap = 224;
  for (int scroll : {300, -50, 0}) {
    SCOPED_TRACE(scroll);
    const View v{10, 5, 0};
    Place(v);
    scrapo.FBackdropScroll = scroll;
    g.DrawStageBack(kFreeCamera);
    const int y0 = scroll % 224;  // the remainder keeps the scroll's sign
    ExpectFrame(Compose([&](int x, int y, uint8_t& p) {
                  const int bx = x - 30;
                  for (int top : {y0, y0 - 224})
                    if (bx >= 0 && bx < 256 && y - top >= 0 && y - top < 224)
                      p = backdrop.Pixels[static_cast<size_t>((y - top) * 256 + bx)];
                  Over(p, Back(v, x, y));
                }),
                "backdrop");
  }
  scrapo.FBackdropBitmap = nullptr;
}

// Front chips 138 to 143 in view: the storm pass draws the front layer behind the objects with
// those chips swapped for c + 16, and the front pass leaves it out.
TEST_F(StageDraw, StormSwapsChipsAndDrawsTheFrontLayerBehindTheObjects) {
  TGame& g = game();
  SelectStage(g, "nimbo");
  g.FWeather = 2;
  const CBitmap8& weather = *g.FWeatherBitmap;
  ASSERT_GE(weather.Width, 224);
  auto stormFront = [&](const View& v, int x, int y) {
    return Layer(map.Front, v, x, y, 1, [](uint16_t c) { return c >= 138 && c <= 143 ? uint16_t(c + 16) : c; });
  };
  // The storm chips lie in columns 18 and 19: in the tile range only with the camera right.
  for (const View& v : {View{64, 8, 47}, View{0, 8, 47}}) {
    const bool swapped = v.camX == 64;
    SCOPED_TRACE(Describe(v));
    Place(v);
    g.DrawStageBack(kFreeCamera);
    EXPECT_EQ(NimboUnitOf(g)->FNimboForeground, swapped ? 1 : 0);
    const Frame behind = Compose([&](int x, int y, uint8_t& p) {
      Over(p, Back(v, x, y));
      Over(p, stormFront(v, x, y));
    });
    ExpectFrame(behind, "storm, back pass");
    g.DrawStageFront(kFreeCamera);
    const int srcX = static_cast<int>(v.tick % 80 / 20 * 32 + 96);
    ExpectFrame(Compose([&](int x, int y, uint8_t& p) {
                  Over(p, Back(v, x, y));
                  Over(p, stormFront(v, x, y));
                  if (!swapped) Over(p, Front(v, x, y));  // drawn a second time, animated
                  Over(p, Weather(v, x, y, srcX, false));
                }),
                "storm, front pass");
  }
}

TEST_F(StageDraw, WeatherOverlayOnlyInNimboAndMorbek4) {
  TGame& g = game();
  g.FWeather = 1;
  for (const char* key : {"morbek4", "nimbo", "glacio"})
    for (int flip : {0, 1, 2})
      for (uint32_t tick : {0u, 7u, 17u}) {
        const View v{-7, 45, tick};
        SCOPED_TRACE(std::string(key) + " flip " + std::to_string(flip) + " " + Describe(v));
        SelectStage(g, key);
        g.FWeatherFlip = static_cast<uint8_t>(flip);
        Place(v);
        g.DrawStageBack(kFreeCamera);
        g.DrawStageFront(kFreeCamera);
        const bool shown = std::string(key) != "glacio";
        ExpectFrame(Compose([&](int x, int y, uint8_t& p) {
                      Over(p, Back(v, x, y));
                      Over(p, Front(v, x, y));
                      if (shown) Over(p, Weather(v, x, y, static_cast<int>(tick % 18 / 6 * 32), flip == 1));
                    }),
                    "weather 1");
      }
}

TEST_F(StageDraw, SpotlightDrawsFrontTilesWithin64PixelsOfTheLight) {
  TGame& g = game();
  struct Case {
    View v;
    int lightX, lightY;
  };
  // Camera X 6: tiles at view x 10, 26, ..., so with the light at 100 the tile at 170 (70 to
  // the right) is left out; with camera 0 the tile at 164 (64 to the right) is drawn.
  const Case cases[] = {{{6, 0, 0}, 100, 100}, {{0, 0, 0}, 100, 100}, {{-3, -9, 14}, 0, 0}, {{30, 20, 14}, 250, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.v) + " light " + std::to_string(c.lightX) + ", " + std::to_string(c.lightY));
    Place(c.v);
    std::fill(g.FFrameBuffer.begin(), g.FFrameBuffer.end(), 15);
    DrawFrontNearLight(g, StageTileRange(g, kFreeCamera), c.lightX, c.lightY);
    ExpectFrame(Compose([&](int x, int y, uint8_t& p) {
                  const int tx = FloorDiv(x + c.v.camX, 16) * 16 - c.v.camX;
                  const int ty = FloorDiv(y + c.v.camY, 16) * 16 - c.v.camY;
                  if (std::abs(tx - c.lightX) <= 64 && std::abs(ty - c.lightY) <= 64) Over(p, Front(c.v, x, y));
                }),
                "spotlight");
  }
  // The edge itself: a tile 64 pixels right of the light shows, one 70 pixels right does not.
  ASSERT_NE(map.Front[12], kNoChip);  // row 0, column 12
  auto tileDrawn = [&](int left) {
    int changed = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = left; x < left + 16; ++x) changed += g.FFrameBuffer[static_cast<size_t>(y * 256 + x)] != 252;
    return changed;
  };
  Place({0, 0, 0});
  std::fill(g.FFrameBuffer.begin(), g.FFrameBuffer.end(), 252);
  DrawFrontNearLight(g, StageTileRange(g, kFreeCamera), 128, 0);  // the tile at view x 192
  EXPECT_GT(tileDrawn(192), 0);
  Place({-6, 0, 0});
  std::fill(g.FFrameBuffer.begin(), g.FFrameBuffer.end(), 252);
  DrawFrontNearLight(g, StageTileRange(g, kFreeCamera), 128, 0);  // the same tile at view x 198
  EXPECT_EQ(tileDrawn(198), 0);
  EXPECT_GT(tileDrawn(150), 0);  // column 9, 54 pixels right of the light
}

TEST_F(StageDraw, SpotlightSectionsWithoutAHeroShowNoFrontLayer) {
  TGame& g = game();
  ASSERT_EQ(static_cast<TVoltaro*>(g.FVoltaro), nullptr);
  struct Case {
    const char* key;
    int section;
    bool spotlight;
  };
  const Case cases[] = {{"nimbo", 3, true},   {"nimbo", 4, true},    {"nimbo", 2, false}, {"morbek3", 1, true},
                        {"morbek3", 3, true}, {"morbek3", 4, false}, {"glacio", 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.section));
    SelectStage(g, c.key);
    g.FSceneNo = c.section;
    g.FWeather = 0;
    EXPECT_EQ(g.FStageUnit->IsSpotlightSection(g), c.spotlight);
    const View v{9, 4, 0};
    Place(v);
    g.DrawStageBack(kFreeCamera);
    g.DrawStageFront(kFreeCamera);
    ExpectFrame(Compose([&](int x, int y, uint8_t& p) {
                  Over(p, Back(v, x, y));
                  if (!c.spotlight) Over(p, Front(v, x, y));
                }),
                "spotlight without a hero");
  }
}

TEST_F(StageDraw, SpotlightFollowsTheHero) {
  TGame& g = game();
  auto hero = std::make_unique<TVoltaro>(&g);
  g.FVoltaro = hero.get();
  SelectStage(g, "morbek3");
  g.FSceneNo = 2;
  struct Case {
    View v;
    int heroX, heroY;
  };
  const Case cases[] = {{{6, 0, 14}, 92, 92}, {{-11, 7, 3}, 0, 40}, {{40, 30, 25}, 300, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.v) + " hero " + std::to_string(c.heroX) + ", " + std::to_string(c.heroY));
    hero->SetX(c.heroX);
    hero->SetY(c.heroY);
    Place(c.v);
    g.DrawStageBack(kFreeCamera);
    const Frame behind = g.FFrameBuffer;
    g.DrawStageFront(kFreeCamera);
    EXPECT_EQ(g.FFrameBuffer, behind);  // nothing over the objects
    const int lightX = c.heroX + 8 - c.v.camX, lightY = c.heroY + 8 - c.v.camY;
    ExpectFrame(Compose([&](int x, int y, uint8_t& p) {
                  Over(p, Back(c.v, x, y));
                  const int tx = FloorDiv(x + c.v.camX, 16) * 16 - c.v.camX;
                  const int ty = FloorDiv(y + c.v.camY, 16) * 16 - c.v.camY;
                  if (std::abs(tx - lightX) <= 64 && std::abs(ty - lightY) <= 64) Over(p, Front(c.v, x, y));
                }),
                "spotlight");
  }
  g.FVoltaro = nullptr;
}

// A big background object that paints a band and records its calls.
class BandObject : public TRealObj {
 public:
  BandObject(TGame* game, std::vector<std::string>& log) : TRealObj(game), log_(log) {}
  void Draw(uint8_t visible) override {
    log_.push_back("draw " + std::to_string(visible));
    FGame->FillRect(0, 100, 256, 20, 250);
  }
  void Action() override { log_.push_back("action"); }

 private:
  std::vector<std::string>& log_;
};

TEST_F(StageDraw, BackObjectIsDrawnThenActsBehindOrOverTheTiles) {
  TGame& g = game();
  std::vector<std::string> log;
  g.FBackObject = std::make_unique<BandObject>(&g, log);
  for (int over : {0, 1}) {
    SCOPED_TRACE(over);
    log.clear();
    g.FBackObjectOverTiles = static_cast<uint8_t>(over);
    const View v{3, 3, 0};
    Place(v);
    g.DrawStageBack(kFreeCamera);
    EXPECT_EQ(log, (std::vector<std::string>{"draw 1", "action"}));
    ExpectFrame(Compose([&](int x, int y, uint8_t& p) {
                  const bool band = y >= 100 && y < 120;
                  if (band && !over) p = 250;
                  Over(p, Back(v, x, y));
                  if (band && over) p = 250;
                }),
                "back object");
  }
  // The kablo pass has no place for it.
  log.clear();
  SelectStage(g, "kablo");
  g.DrawStageBack(kFreeCamera);
  EXPECT_TRUE(log.empty());
  g.FBackObject.reset();
}

}  // namespace
}  // namespace vqx

namespace vqx {
namespace {

// The placeholder stages show each pass: the camera at the left edge of a section of the
// game's own scene data, the map and chip sheet of the stage as the game loaded them.
class PlaceholderPasses : public ::testing::Test {
 protected:
  void SetUp() override { rig = std::make_unique<test::GameRig>(); }
  void TearDown() override {
    TGame& g = rig->game();
    g.FStage = nullptr;
    g.FTileBitmap = nullptr;
    SelectStage(g, "");
    g.ClearLiquid();
    g.FCamera->Reset();
  }
  TGame& Enter(const std::string& key, int section) {
    TGame& g = rig->game();
    SelectStage(g, key);
    g.FStage = g.FStages->Find(key);
    g.FTileBitmap = g.FBitmaps->Find("stg_" + key);
    g.FSceneNo = section;
    const TSceneLines& lines = g.FSceneData->GetScene(key, section);
    const TCommaText camera(lines[g.FSceneData->FindHeader(key, section, "[Camera]") + 1]);
    g.FCamera->SetLeft(camera.Int(2) * 256);
    g.FCamera->SetTop(camera.Int(3) * 224);
    g.FCamera->SetRight(camera.Int(4) * 256);
    g.FCamera->SetBottom(camera.Int(5) * 224);
    g.FCamera->SetX(camera.Int(2) * 256);
    g.FCamera->SetY(camera.Int(3) * 224);
    return g;
  }
  // Front chips whose tiles lie in the view.
  static int FrontChipsInView(const TGame& g) {
    int n = 0;
    for (int col = g.FCamera->X / 16; col < g.FCamera->X / 16 + 16; ++col)
      for (int row = g.FCamera->Y / 16; row < g.FCamera->Y / 16 + 14; ++row) n += g.FrontChip(col, row) != kNoChip;
    return n;
  }
  std::unique_ptr<test::GameRig> rig;
};

TEST_F(PlaceholderPasses, KabloLiquidShowsBehindTheChipZeroBackground) {
  TGame& g = Enter("kablo", 0);
  g.DrawStageBack(kClampCamera);
  const Frame dry = g.FFrameBuffer;
  g.StartLiquid(g.FCamera->Y + 180);  // over the floor's top (row 192)
  g.DrawStageBack(kClampCamera);
  int changed = 0;
  for (size_t i = 0; i < dry.size(); ++i) changed += dry[i] != g.FFrameBuffer[i];
  EXPECT_GT(changed, 16 * 16);
  // Below the floor's top the solid chips cover it.
  for (int x = 16; x < 224; ++x)
    EXPECT_EQ(dry[static_cast<size_t>(200 * 256 + x)], g.FFrameBuffer[static_cast<size_t>(200 * 256 + x)]);
}

TEST_F(PlaceholderPasses, NimboStormChipsAndSpotlightTiles) {
  TGame& g = Enter("nimbo", 2);
  g.FWeather = 2;
  g.DrawStageBack(kClampCamera);
  EXPECT_EQ(NimboUnitOf(g)->FNimboForeground, 1);
  for (const auto& [key, section] :
       std::vector<std::pair<std::string, int>>{{"nimbo", 3}, {"morbek3", 1}, {"morbek3", 2}, {"morbek3", 3}}) {
    SCOPED_TRACE(key + " " + std::to_string(section));
    TGame& s = Enter(key, section);
    s.FWeather = 0;
    EXPECT_TRUE(s.FStageUnit->IsSpotlightSection(s));
    EXPECT_GE(FrontChipsInView(s), 20);
  }
}

}  // namespace
}  // namespace vqx
