// Object model: linked objects, owning lists, drawn objects.
#pragma once

namespace vqx {

class TRealObj {
 public:
  virtual ~TRealObj() = default;
  int FX = 0, FY = 0, FWidth = 0, FHeight = 0;
};

class TTwinList {};

}  // namespace vqx
