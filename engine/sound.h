// Sound effects on eight channels.
#pragma once

#include <string_view>

namespace vqx {

class TSE {
 public:
  void Stop(int channel) { (void)channel; }
};

}  // namespace vqx
