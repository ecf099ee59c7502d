// Scene sprites: pictures of the story screens (opening, title, ending). They live in the
// effect list, never act and never collide; their animation steps as they are drawn.
#pragma once

#include <cstdint>

#include "stage/effect.h"

namespace vqx {

class TGame;

// A sprite that stays until it is removed.
class TAnimater : public TEFObj {
 public:
  TAnimater(TGame* game, double x, double y, uint8_t dir);
  void Action() override {}
  bool IsGone() override { return false; }
  // Centres the sprite horizontally in the 256-pixel view by its cell width.
  void CenterX();
};

// A sprite that is gone once its animation reaches an entry of duration 0.
class TAutoAnimater : public TEFObj {
 public:
  TAutoAnimater(TGame* game, double x, double y, uint8_t dir);
  void Action() override {}
  // (TEFObj::IsGone: the current entry's duration is 0.)
};

// The four object lists of a story screen, made when it is entered and freed when it is left.
void MakeSceneLists(TGame& game);
void FreeSceneLists(TGame& game);
// A sprite of the given cell size, without a bitmap, added to the effect list.
TAnimater* AddAnimater(TGame& game, double x, double y, int w, int h, uint8_t dir = 0);
// Gives a sprite its bitmap (none for a null key) and cell size; a null sprite is left alone.
void DressAnimater(TAnimater* s, TGame& game, const char* key, int w, int h);

}  // namespace vqx
