// The pictures of the screens in the placeholder set: the stage select's grid, cursor,
// intro band and fortress face, the opening's pictures, figures and title, the opening's
// palette-change fades, and those of the screens between the stages (between_stages.h).
#pragma once

#include <string>

#include "engine/bitmap.h"

namespace vqx::content {

// The screens' sheet of a BMP_LIST key: true with the bitmap when it is one of theirs.
bool ScreenSheet(const std::string& key, CBitmap8& out);
// The weapon-get screen's backdrop "wpget_back" and poses "wpget_v" (tools/content/weapon_get.cpp).
bool WeaponGetSheet(const std::string& key, CBitmap8& out);

// The opening's palette changes: every upper entry (128-254) darkens a row a step, then
// goes black, in five steps over `frames` ticks; forward it fades a picture out, backward in.
std::string OpeningFadeChange(int frames);

}  // namespace vqx::content
