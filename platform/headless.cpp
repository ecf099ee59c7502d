/*
 * Runs the game without a display: the picture is copied into memory, and dialogs and fatal exits
 * become log lines. The HeadlessPlatform constructor builds the devices around one shared clock
 * and log, then bundles them into the Platform that current() hands out. Log lines carry the pass
 * number held at the time of the event.
 */
#include "platform/headless.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vqx::plat {

void HeadlessLog::event(std::string_view text) {
  if (!keepLines && !file_.is_open()) return;
  std::string line = std::to_string(pass) + "\t" + std::string(text);
  if (file_.is_open()) {
    file_ << line << '\n';
    // Flushed line by line because the exits below use _Exit, which would drop buffered text.
    file_.flush();
  }
  if (keepLines) lines.push_back(std::move(line));
}

void HeadlessLog::openFile(const std::string& path) { file_.open(path, std::ios::binary | std::ios::trunc); }

void HeadlessVideo::open(int w, int h, std::string_view caption) {
  // Only the first call sizes the window; later ones change just the caption. Rows are padded to a
  // multiple of 4 bytes: 5 pixels take 15, stored as 16.
  if (width == 0) {
    width = w;
    height = h;
    window.assign(static_cast<size_t>((w * 3 + 3) & ~3) * static_cast<size_t>(h), 0);
  }
  caption_ = caption;
}

void HeadlessVideo::present(const uint8_t* src, int w, int h, int dx, int dy) {
  ++presents;
  lastDx = dx;
  lastDy = dy;
  if (!keepPicture || width == 0 || !src) return;
  const size_t srcStride = static_cast<size_t>((w * 3 + 3) & ~3), dstStride = static_cast<size_t>((width * 3 + 3) & ~3);
  // Rows in the buffers are stored bottom first; (dx, dy) is measured from the top-left.
  // The columns of the picture that land inside the window, as one span per row.
  const int x0 = std::max(0, -dx), x1 = std::min(w, width - dx);
  // Without this, a negative width would turn into a huge size in the memcpy. A 100-wide picture
  // at dx -10 in a 50-wide window gives x0 = 10 and x1 = 60, so 50 columns.
  if (x0 >= x1) return;
  for (int y = 0; y < h; ++y) {
    const int ty = y + dy;  // top-down row in the window
    if (ty < 0 || ty >= height) continue;
    const uint8_t* s = src + static_cast<size_t>(h - 1 - y) * srcStride;
    uint8_t* d = window.data() + static_cast<size_t>(height - 1 - ty) * dstStride;
    std::memcpy(d + (x0 + dx) * 3, s + x0 * 3, static_cast<size_t>(x1 - x0) * 3);
  }
}

void HeadlessDialogs::fatalExit(std::string_view msg) {
  std::string line = "FATAL\t" + std::string(msg) + "\n";
  log_.event("FATAL\t" + std::string(msg));
  // Written straight to descriptor 2, since _Exit does not flush stdio buffers.
  ssize_t ignored = ::write(2, line.data(), line.size());
  (void)ignored;
  std::_Exit(3);
}

void HeadlessDialogs::haltSilently(std::string_view why) {
  std::string line = "HALT\t" + std::string(why) + "\n";
  log_.event("HALT\t" + std::string(why));
  ssize_t ignored = ::write(2, line.data(), line.size());
  (void)ignored;
  // Code 4 tells a silent halt from a fatal exit, which uses 3.
  std::_Exit(4);
}

void HeadlessDialogs::messageBox(std::string_view caption, std::string_view text) {
  log_.event("MSGBOX\t" + std::string(caption) + "\t" + std::string(text));
}

bool HeadlessDialogs::askYesNo(std::string_view caption, std::string_view text) {
  log_.event("YESNO\t" + std::string(caption) + "\t" + std::string(text) + "\t" + (yesNoAnswer ? "yes" : "no"));
  return yesNoAnswer;
}

HeadlessPlatform::HeadlessPlatform(const std::string& exeDir, bool makeCurrent) : madeCurrent_(makeCurrent) {
  std::string dir = exeDir.empty() ? std::string("./") : exeDir;
  if (dir.back() != '/') dir += '/';
  files = std::make_unique<PosixFiles>(dir, dir + "voltaro", &log);
  dialogs = std::make_unique<HeadlessDialogs>(log);
  if (const char* a = std::getenv("VQX_HEAPCHECK_ANSWER")) dialogs->yesNoAnswer = std::strcmp(a, "yes") == 0;
  sound = makeHeadlessSound(clock, log);
  music = makeHeadlessMusic(clock, log);
  platform_ = std::make_unique<Platform>(Platform{video, input, clock, *files, *dialogs, *sound, *music, log});
  if (makeCurrent) setCurrent(platform_.get());
}

HeadlessPlatform::~HeadlessPlatform() {
  // Clears the pointer only if it is still this platform, so one made current later stays.
  // hasCurrent comes first because current() ends the process when nothing is set.
  if (madeCurrent_ && hasCurrent() && &current() == platform_.get()) setCurrent(nullptr);
}

}  // namespace vqx::plat
