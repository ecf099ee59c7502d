// Music: one tune at a time.
#pragma once

namespace vqx {

class TBGM {
 public:
  void Stop() {}
};

}  // namespace vqx
