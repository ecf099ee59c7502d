// The camera: view position and scroll limits.
#pragma once

namespace vqx {

class TCamera {
 public:
  void Reset() {}
  int X = 0, Y = 0;
};

}  // namespace vqx
