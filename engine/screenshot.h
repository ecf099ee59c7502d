// Pictures written to files: the Print Screen screenshot and the test driver's frames.
#pragma once

#include <cstdint>
#include <string>

#include "engine/bitmap.h"
#include "platform/platform.h"

namespace vqx {

class TGame;

// Saves the window's picture as "zqvle" + 17 digits of local time + ".bmp" in the working
// folder, on the template "image\select.bmp". A failure shows the platform's message.
void TakeScreenshot(TGame& game);

// "zqvle" + year (4 digits), month, day, hour, minute, second (2 each), milliseconds (3) + ".bmp".
std::string ScreenshotName(const plat::LocalTime& t);

// The index of a colour in a colour table: the first exact match, otherwise the entry of least
// squared distance (the lowest index among equals).
uint8_t NearestColourIndex(const CPalette& table, uint8_t blue, uint8_t green, uint8_t red);

// The frame buffer with the output palette as an 8-bit BMP; false when it cannot be written.
bool WriteFramePicture(TGame& game, const std::string& path);
// The window's 24-bit picture as a BMP.
bool WriteWindowPicture(const uint8_t* bgrBottomUp, int w, int h, const std::string& path);

}  // namespace vqx
