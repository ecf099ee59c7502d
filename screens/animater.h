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

}  // namespace vqx
