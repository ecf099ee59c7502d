// The ending's pictures in the placeholder set: the collapsing castle, the ground and the
// watching hero, the rival's two pictures, the star cells, the castle blasts, the staff
// roll, and the sheets of the parade's bosses that their stages do not draw. The screens'
// sheets (screens.cpp) include them.
#pragma once

#include <string>

#include "engine/bitmap.h"

namespace vqx::content {

// The sheet of one of the ending's keys: true with the bitmap when it is one of theirs.
bool EndingSheet(const std::string& key, CBitmap8& out);

}  // namespace vqx::content
