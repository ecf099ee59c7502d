// The placeholder pictures of the screens between the stages.
#include "tools/content/between_stages.h"

#include "tools/content/canvas.h"
#include "tools/writers/writers.h"

namespace vqx::content {

namespace {

// Hues of the placeholder palette's columns; rows 0-3 of a group of 64 are its brightness
// steps, darkest first (16 + hue dark, 32 + hue middle, 48 + hue light).
constexpr int kRed = 1, kOrange = 2, kYellow = 3, kGreen = 5, kCyan = 7, kBlue = 9, kMagenta = 11, kPink = 13;
constexpr uint8_t Dark(int hue) { return static_cast<uint8_t>(16 + hue); }
constexpr uint8_t Mid(int hue) { return static_cast<uint8_t>(32 + hue); }
constexpr uint8_t Light(int hue) { return static_cast<uint8_t>(48 + hue); }

constexpr uint8_t kDot1Colour = Light(kYellow), kDot2Colour = Light(kCyan);
// The castle's sky: the slot that the lightning palette change replaces.
constexpr uint8_t kSky = Dark(kBlue);

// "password": the grid of 16 x 16 cells whose dots the screens draw at ((column - 1) x 16 +
// 36, (row - 1) x 16 + 34), the two colour buttons (colour 2 at x 198, colour 1 at x 214,
// y 54) with the marker's places below them, the OK button at (197, 110), and the band at
// the bottom where the messages and the continue menu stand.
CBitmap8 PasswordScreen() {
  Canvas c(256, 224, Dark(kBlue));
  c.Frame(0, 0, 256, 224, kWhite);
  c.LargeText((256 - 6 * 8) / 2, 8, "PASSWORD", kWhite);
  for (int row = 0; row < 8; ++row) {
    c.Small(24, 30 + row * 16 + 5, std::string(1, static_cast<char>('A' + row)), kWhite);
    for (int col = 0; col < 8; ++col) {
      const int x = 32 + col * 16, y = 30 + row * 16;
      c.Fill(x + 1, y + 1, 14, 14, Mid(kBlue));
      c.Frame(x, y, 16, 16, Light(kBlue));
      if (row == 0) c.Small(x + 6, 23, std::to_string(col + 1), kWhite);
    }
  }
  c.Frame(192, 48, 40, 34, kWhite);
  c.Fill(200, 56, 8, 8, kDot2Colour);
  c.Fill(216, 56, 8, 8, kDot1Colour);
  c.Fill(198, 111, 27, 9, Mid(kBlue));
  c.LargeText(205, 112, "OK", kWhite);
  c.Fill(8, 182, 240, 36, kBlack);
  c.Frame(8, 182, 240, 36, Light(kBlue));
  return c.bitmap();
}

// A round 8 x 8 dot.
void Dot(Canvas& c, int x, int y, uint8_t colour) {
  c.Fill(x + 2, y + 1, 4, 6, colour);
  c.Fill(x + 1, y + 2, 6, 4, colour);
  c.Set(x + 2, y + 2, kWhite);
}

// "passcursor": colour-1 dot (0, 0), colour-2 dot (8, 0), colour marker (16, 0), each 8 x 8;
// the square cursor (0, 8) 12 x 12 and the OK cursor (12, 8) 29 x 11; transparent round them.
CBitmap8 PassCursor() {
  Canvas c(41, 20, kTransparent);
  Dot(c, 0, 0, kDot1Colour);
  Dot(c, 8, 0, kDot2Colour);
  for (int i = 0; i < 4; ++i) c.Fill(16 + 3 - i, 1 + i * 2, 2 + 2 * i, 2, kWhite);  // an arrow pointing up
  c.Frame(0, 8, 12, 12, kWhite);
  c.Frame(1, 9, 10, 10, Light(kRed));
  c.Frame(12, 8, 29, 11, kWhite);
  return c.bitmap();
}

// "morbek_castle1": the castle on its hill under a dark sky (the lightning's slot).
CBitmap8 CastleView() {
  Canvas c(256, 224, kSky);
  c.Fill(0, 168, 256, 56, Dark(kGreen));
  c.Fill(40, 150, 176, 24, Dark(kGreen));
  c.Fill(72, 72, 112, 80, Dark(0));
  for (int x : {64, 112, 168}) {
    c.Fill(x, 40, 24, 112, Mid(0));
    for (int k = 0; k < 3; ++k) c.Fill(x + k * 9, 34, 6, 6, Mid(0));
    c.Fill(x + 9, 64, 6, 10, Light(kYellow));
  }
  c.Fill(116, 120, 24, 32, kBlack);
  c.Small(4, 214, "MORBEK-CASTLE1", kWhite);
  return c.bitmap();
}

// "morbek_castle2": the map the path is drawn on, with the castle near the last marker.
CBitmap8 FortressMapPicture() {
  Canvas c(256, 224, Dark(kGreen));
  c.Fill(0, 0, 256, 40, Dark(kBlue));
  c.Fill(200, 0, 56, 224, Dark(kBlue));
  c.Fill(150, 140, 44, 44, Mid(kOrange));
  c.Frame(150, 140, 44, 44, Light(kOrange));
  c.LargeText(8, 8, "FORTRESS", kWhite);
  c.Small(4, 214, "MORBEK-CASTLE2", kWhite);
  return c.bitmap();
}

// "morbek_mark": the markers (0, 0), the blinking target (16, 0), the castle (32, 0) and
// the blinking castle (48, 0), 16 x 16 each; the path cells, 4 x 4, at (0 or 4, 16 to 28).
CBitmap8 MapMarks() {
  Canvas c(64, 32, kTransparent);
  c.Frame(3, 3, 10, 10, Light(kRed));
  c.Fill(5, 5, 6, 6, Mid(kRed));
  c.Fill(19, 3, 10, 10, Light(kYellow));
  c.Frame(19, 3, 10, 10, kWhite);
  for (int x : {32, 48}) {
    const uint8_t colour = x == 32 ? Light(kMagenta) : Light(kYellow);
    c.Fill(x + 3, 6, 10, 8, colour);
    c.Fill(x + 3, 3, 2, 3, colour);
    c.Fill(x + 7, 3, 2, 3, colour);
    c.Fill(x + 11, 3, 2, 3, colour);
  }
  const uint8_t path[8] = {Light(kOrange), Light(kGreen), Light(kCyan), Light(kPink),
                           Light(kRed),    Light(kBlue),  Light(kMagenta), kWhite};
  for (int i = 0; i < 8; ++i) {
    const int x = (i % 2) * 4, y = 16 + (i / 2) * 4;
    c.Fill(x + 1, y + 1, 2, 2, path[i]);
  }
  return c.bitmap();
}

// "labo": the room, its floor at y 192 where the hero lands, a window left open
// (transparent) onto the black behind.
CBitmap8 LaboRoom() {
  Canvas c(256, 224, Dark(kCyan));
  c.Fill(0, 192, 256, 32, Mid(kOrange));
  c.Fill(0, 190, 256, 2, Light(kOrange));
  c.Fill(144, 40, 64, 40, kTransparent);
  c.Frame(143, 39, 66, 42, kWhite);
  for (int i = 0; i < 3; ++i) {
    c.Fill(160 + i * 28, 136, 20, 56, Mid(kBlue));
    c.Fill(164 + i * 28, 144, 12, 6, Light(kGreen + i));
  }
  c.LargeText(8, 8, "LABO", kWhite);
  return c.bitmap();
}

// "pelliq": the scientist in four 32 x 32 cells: 0 facing the hero, 1 turned away, 2 and 3
// talking (mouth shut, open).
CBitmap8 Scientist() {
  Canvas c(64, 64, kTransparent);
  for (int n = 0; n < 4; ++n) {
    const int x = (n % 2) * 32, y = (n / 2) * 32;
    c.Fill(x + 10, y + 14, 12, 18, kWhite);   // coat
    c.Fill(x + 11, y + 4, 10, 10, Light(kPink));  // head
    c.Fill(x + 10, y + 3, 12, 3, Light(0));   // hair
    if (n != 1) {
      c.Fill(x + 12, y + 7, 3, 2, kBlack);  // glasses
      c.Fill(x + 17, y + 7, 3, 2, kBlack);
      c.Fill(x + 14, y + 11, 4, n == 3 ? 2 : 1, Mid(kRed));
    }
    c.Small(x + 1, y + 1, std::to_string(n), Light(kBlue));
  }
  return c.bitmap();
}

// "morbek_ufo": 64 x 48 cells, four a row. The saucer in frames 0, 5, 6 and 13-16, the third
// cell (a light under it) in frame 4, the exhaust in the three cells of row 96.
CBitmap8 SaucerSheet() {
  Canvas c(256, 240, kTransparent);
  auto cell = [](int f, int& x, int& y) {
    x = (f % 4) * 64;
    y = (f / 4) * 48;
  };
  for (int f : {0, 5, 6, 13, 14, 15, 16}) {
    int x = 0, y = 0;
    cell(f, x, y);
    c.Fill(x + 20, y + 8, 24, 12, Light(kCyan));
    c.Fill(x + 4, y + 20, 56, 10, Mid(0));
    c.Fill(x + 10, y + 30, 44, 4, Dark(0));
    c.Fill(x + 12 + (f % 3) * 14, y + 23, 6, 4, Light(kYellow));
    c.Small(x + 2, y + 2, std::to_string(f), kWhite);
  }
  int x = 0, y = 0;
  cell(4, x, y);
  c.Fill(x + 26, y + 34, 12, 12, Light(kGreen));
  c.Frame(x + 26, y + 34, 12, 12, kWhite);
  for (int k = 0; k < 3; ++k) {
    const int ex = k * 64, ey = 96;
    c.Fill(ex + 24, ey + 34, 16, 4 + k * 3, Light(kOrange));
    c.Fill(ex + 28, ey + 34, 8, 2 + k * 3, Light(kYellow));
  }
  return c.bitmap();
}

}  // namespace

// The sky flashes white, then a lighter blue, and is back to normal at the last step (the
// change stays applied at it while the map shows).
std::string CastleLightningChange() {
  return writers::PaletteChangeText(30, {{kSky, kWhite, Mid(kBlue), kSky}});
}

bool BetweenStagesSheet(const std::string& key, CBitmap8& out) {
  if (key == "password") out = PasswordScreen();
  else if (key == "passcursor") out = PassCursor();
  else if (key == "morbek_castle1") out = CastleView();
  else if (key == "morbek_castle2") out = FortressMapPicture();
  else if (key == "morbek_mark") out = MapMarks();
  else if (key == "labo") out = LaboRoom();
  else if (key == "pelliq") out = Scientist();
  else if (key == "morbek_ufo") out = SaucerSheet();
  else return false;
  return true;
}

}  // namespace vqx::content
