// Placeholder content of the screens between the stages: the password screen and its
// cursor sheet (password entry, continue screen), the castle pictures, the map marks and the
// lightning palette change (fortress map, saucer flight), the laboratory room, the scientist
// and the saucer sheet.
#pragma once

#include <string>

#include "engine/bitmap.h"

namespace vqx::content {

// The sheet of one of the keys above; false for any other key.
bool ScreenPlaceholderBitmap(const std::string& key, CBitmap8& out);

// Writes these bitmaps and the palette change "morbek_castle" into `dir` (over the generic
// files of the same names); false with a message on failure.
bool WriteScreenPlaceholders(const std::string& dir, std::string& error);

}  // namespace vqx::content
