// Pictures written to files: the Print Screen screenshot and the test driver's frames.
#pragma once

#include <string>

namespace vqx {

class TGame;

// Saves the window's picture as "zqvle" + 17 digits of local time + ".bmp" in the working
// folder, on the template "image\select.bmp". A failure shows the platform's message.
void TakeScreenshot(TGame& game);

// The frame buffer with the output palette as an 8-bit BMP; false when it cannot be written.
bool WriteFramePicture(TGame& game, const std::string& path);
// The window's 24-bit picture as a BMP.
bool WriteWindowPicture(const uint8_t* bgrBottomUp, int w, int h, const std::string& path);

}  // namespace vqx
