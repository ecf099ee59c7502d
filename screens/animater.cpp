// Scene sprites.
#include "screens/animater.h"

#include <memory>

#include "engine/assets.h"
#include "engine/game.h"

namespace vqx {

// Creates and dresses the sprites of the story screens. MakeSceneLists has to run before
// AddAnimater, which puts each new sprite into the effect list made there.
TAnimater::TAnimater(TGame* game, double x, double y, uint8_t dir) : TEFObj(game, x, y, dir) {}

// Uses the current FWidth, so set the cell size first: a width of 96 gives x = 80.
void TAnimater::CenterX() { SetX((256 - FWidth) / 2); }

TAutoAnimater::TAutoAnimater(TGame* game, double x, double y, uint8_t dir) : TEFObj(game, x, y, dir) {}

void MakeSceneLists(TGame& game) {
  game.FHeroAttacks = std::make_unique<TTwinList>();
  game.FEffects = std::make_unique<TTwinList>();
  game.FEnemies = std::make_unique<TTwinList>();
  game.FEnemyAttacks = std::make_unique<TTwinList>();
}

void FreeSceneLists(TGame& game) {
  game.FHeroAttacks.reset();
  game.FEffects.reset();
  game.FEnemies.reset();
  game.FEnemyAttacks.reset();
}

TAnimater* AddAnimater(TGame& game, double x, double y, int w, int h, uint8_t dir) {
  auto* s = new TAnimater(&game, x, y, dir);
  s->FWidth = w;
  s->FHeight = h;
  game.AddEffect(s);
  return s;
}

// Position and animation stay as they were; a caller changing the picture resets those itself.
void DressAnimater(TAnimater* s, TGame& game, const char* key, int w, int h) {
  if (!s) return;
  s->FBitmap = key ? game.FBitmaps->Find(key) : nullptr;
  s->FWidth = w;
  s->FHeight = h;
}

}  // namespace vqx
