/*
 * Keeps the pointer to the running platform and does the host side of the game's file access,
 * program path and local time. A path to be read has its backslashes turned by toHostPath and its
 * letter case matched to the disk by resolveCaseInsensitive before it is opened. File failures
 * come back as false plus a message that quotes the path as the game spelt it. setCurrent has to
 * run before current(), which ends the process when there is no platform.
 */
#include "platform/common.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

namespace vqx::plat {

namespace {
// Borrowed, not owned: whoever sets it keeps the object alive and clears it again, as
// ~HeadlessPlatform does.
Platform* gCurrent = nullptr;

// stat follows symbolic links, so a dangling link counts as missing.
bool pathExists(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0;
}
}  // namespace

Platform& current() {
  if (!gCurrent) {
    std::fputs("FATAL\tno platform\n", stderr);
    // _Exit skips static destructors and exit handlers, so no code that might itself need the
    // platform runs here.
    std::_Exit(3);
  }
  return *gCurrent;
}
void setCurrent(Platform* p) { gCurrent = p; }
bool hasCurrent() { return gCurrent != nullptr; }

std::string toHostPath(std::string_view gamePath) {
  std::string s(gamePath);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

// With "/g/Data/a.bmp" on disk, "/g/data/A.BMP" comes back in the disk's spelling. An exact name
// wins; among several names differing only in case, the first that readdir returns is taken. A
// component without a match stays as written, so the result may name nothing and the caller's open
// reports it.
std::string resolveCaseInsensitive(const std::string& hostPath) {
  if (hostPath.empty() || pathExists(hostPath)) return hostPath;
  // Walk the components, replacing each one that does not exist by a case-insensitive match.
  std::string result;
  size_t pos = 0;
  if (hostPath[0] == '/') {
    result = "/";
    pos = 1;
  }
  while (pos <= hostPath.size()) {
    size_t next = hostPath.find('/', pos);
    if (next == std::string::npos) next = hostPath.size();
    std::string part = hostPath.substr(pos, next - pos);
    if (!part.empty()) {
      std::string candidate = result + part;
      if (!pathExists(candidate)) {
        std::string dir = result.empty() ? "." : result;
        if (DIR* d = ::opendir(dir.c_str())) {
          while (dirent* e = ::readdir(d)) {
            if (::strcasecmp(e->d_name, part.c_str()) == 0) {
              candidate = result + e->d_name;
              break;
            }
          }
          ::closedir(d);
        }
      }
      result = candidate;
      // Empty components are skipped and the slash is added only here, so "a//b" becomes "a/b".
      if (next < hostPath.size()) result += '/';
    }
    pos = next + 1;
  }
  return result;
}

std::string fileOpenMessage(std::string_view gamePath, int err) {
  return fileOpenMessage(gamePath, std::string_view(std::strerror(err)));
}

std::string fileOpenMessage(std::string_view gamePath, std::string_view reason) {
  return "Cannot open file \"" + std::string(gamePath) + "\". " + std::string(reason);
}

PosixFiles::PosixFiles(std::string exeDir, std::string exePath, EventLog* log)
    : exeDir_(std::move(exeDir)), exePath_(std::move(exePath)), log_(log) {}

std::string PosixFiles::exeDir() { return exeDir_; }
std::string PosixFiles::exePath() { return exePath_; }

bool PosixFiles::exists(std::string_view gamePath) {
  return pathExists(resolveCaseInsensitive(toHostPath(gamePath)));
}

bool PosixFiles::readAll(std::string_view gamePath, std::vector<uint8_t>& out, std::string& platformMsg) {
  out.clear();
  std::string host = resolveCaseInsensitive(toHostPath(gamePath));
  if (log_) log_->event("open\t" + std::string(gamePath));
  // Only regular files are read. The open does not wait (a FIFO would wait for a writer), and
  // a FIFO, device, socket or folder gets the file-open message.
  const int fd = ::open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    platformMsg = fileOpenMessage(gamePath, errno);
    return false;
  }
  struct stat st {};
  const bool known = ::fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    // The message is built before the close below, which may change errno.
    platformMsg = !known                ? fileOpenMessage(gamePath, errno)
                  : S_ISDIR(st.st_mode) ? fileOpenMessage(gamePath, EISDIR)
                                        : fileOpenMessage(gamePath, "Not a regular file");
    ::close(fd);
    return false;
  }
  // Straight into the vector at the size the file has; a file that has grown since is still
  // read to its end, one that has shrunk ends where it ends. A file larger than the memory
  // to be had gets the file-open message too.
  size_t got = 0;
  bool ok = true;
  try {
    out.resize(static_cast<size_t>(st.st_size));
    for (;;) {
      // A read into a full buffer would ask for 0 bytes and look like the end of the file. A
      // 1000-byte file thus grows the buffer to 66536, and the next read returns 0 and ends the
      // loop.
      if (got == out.size()) out.resize(got + 65536);
      const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
      if (n > 0) {
        got += static_cast<size_t>(n);
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        platformMsg = fileOpenMessage(gamePath, errno);
        ok = false;
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    platformMsg = fileOpenMessage(gamePath, ENOMEM);
    ok = false;
  }
  // Cuts the spare room off. After a failure the bytes read so far remain in out, so callers go by
  // the result.
  out.resize(got);
  ::close(fd);
  return ok;
}

bool PosixFiles::writeAll(std::string_view gamePath, std::span<const uint8_t> data, std::string& platformMsg) {
  std::string host = toHostPath(gamePath);
  if (log_) log_->event("write\t" + std::string(gamePath));
  std::FILE* f = std::fopen(host.c_str(), "wb");
  if (!f) {
    platformMsg = fileOpenMessage(gamePath, errno);
    return false;
  }
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  int err = errno;
  // fclose stands first in the && so that the file is closed after a short write too. Its flush
  // can be the first place where a full disk shows.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) platformMsg = fileOpenMessage(gamePath, err);
  return ok;
}

std::string programPath() {
  char buf[4096];
  // readlink writes no terminator; the byte held back leaves room for the one added below.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  buf[n] = 0;
  return buf;
}

// "/opt/game/run" gives "/opt/game/"; a bare name gives "./", so a file name can be appended
// directly.
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

LocalTime localTimeNow() {
  timespec ts {};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  std::tm tm {};
  ::localtime_r(&ts.tv_sec, &tm);
  // tm counts years from 1900 and months from 0; nanoseconds div 1000000 gives 0 to 999
  // milliseconds.
  return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                   static_cast<int>(ts.tv_nsec / 1000000)};
}

}  // namespace vqx::plat
