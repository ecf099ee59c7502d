// The stage map record.
#pragma once

namespace vqx {

struct TStageData {};

}  // namespace vqx
