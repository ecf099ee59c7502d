// The pictures of the screens between the stages in the placeholder set: the password
// screen and its cursor sheet (password entry, continue screen), the castle pictures, the
// map marks and the lightning palette change (fortress map, saucer flight), the laboratory
// room, the scientist and the saucer sheet. The screens' sheets (screens.cpp) include them.
#pragma once

#include <string>

#include "engine/bitmap.h"

namespace vqx::content {

// The sheet of one of the keys above: true with the bitmap when it is one of theirs.
bool BetweenStagesSheet(const std::string& key, CBitmap8& out);

// The palette change "morbek_castle": the castle's sky under the lightning.
std::string CastleLightningChange();

}  // namespace vqx::content
