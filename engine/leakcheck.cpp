// Leak checker: the global allocation operators on top of malloc and free, a ring of live
// blocks, and the report at exit. Nothing in here allocates through operator new.
#include "engine/leakcheck.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <malloc.h>
#include <sched.h>
#include <unistd.h>
#include <unwind.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vqx::heapcheck {
namespace {

// Header in front of every block. Four pointer-sized fields keep the caller's bytes at the
// platform's 16-byte alignment on a 64-bit machine (16 bytes of header on a 32-bit one).
struct alignas(16) BlockHeader {
  BlockHeader* next;  // ring of live blocks; null while the block is not linked
  BlockHeader* prev;
  std::size_t size;   // the caller's size
  BlockHeader* self;  // the header's own address
};
constexpr std::size_t kHeader = sizeof(BlockHeader);
constexpr std::size_t kGuard = sizeof(BlockHeader*);  // tail guard: the header's address
constexpr std::size_t kPlainAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t kFreedSize = SIZE_MAX;  // written into a freed header
static_assert(kHeader % 16 == 0);

// The sentinel of the ring: new blocks go right after it, so the oldest block is its prev.
BlockHeader gRing{&gRing, &gRing, 0, &gRing};
std::size_t gLive = 0;
std::atomic<bool> gInstalled{false};  // read without the lock on every allocation
bool gReported = false;
bool gExpectShutdown = false;   // the report waits for the program's own shutdown
bool gShutdownReached = false;
bool gClassNames = false;
bool gDump = false;
ReportBoxes gBoxes;
char gProgramPath[4096];
char gClassName[512];
int gProbe[2] = {-1, -1};

// Only blocks the program asks for are its own. Other libraries that share the global
// operators (a graphics driver the window system loads, say) keep their blocks out of the
// ring, as they would with heaps of their own. The caller of operator new tells: code of the
// program's image is the program's; code of the C++ run-time library (a string growing, say)
// works for whoever called it, found further up the stack. (A library function that ends in
// a bare tail call of operator new counts for its own caller.)
struct CodeRange {
  std::uintptr_t begin, end;
};
struct CodeRanges {
  CodeRange at[16];
  int count = 0;
  bool holds(std::uintptr_t a) const {
    for (int i = 0; i < count; ++i)
      if (a >= at[i].begin && a < at[i].end) return true;
    return false;
  }
};
CodeRanges gProgramCode, gRuntimeCode;

// The game itself has one thread, but the libraries under it (sound) may allocate on their
// own threads, so the ring is guarded.
std::atomic_flag gLock = ATOMIC_FLAG_INIT;
class RingLock {
 public:
  RingLock() {
    while (gLock.test_and_set(std::memory_order_acquire)) sched_yield();
  }
  ~RingLock() { gLock.clear(std::memory_order_release); }
  RingLock(const RingLock&) = delete;
  RingLock& operator=(const RingLock&) = delete;
};

// Bytes in front of the header: the header itself, or a whole aligned lead for alignments
// above the platform's.
std::size_t LeadFor(std::size_t align) {
  if (align <= kPlainAlign) return kHeader;
  return (kHeader + align - 1) / align * align;
}

BlockHeader* HeaderOf(void* p) { return reinterpret_cast<BlockHeader*>(static_cast<char*>(p) - kHeader); }
char* UserOf(BlockHeader* h) { return reinterpret_cast<char*>(h) + kHeader; }

void WriteTail(BlockHeader* h) { std::memcpy(UserOf(h) + h->size, &h, kGuard); }

int AddCodeRanges(dl_phdr_info* info, std::size_t, void*) {
  const char* name = info->dlpi_name ? info->dlpi_name : "";
  CodeRanges* ranges = name[0] == '\0'                           ? &gProgramCode
                       : std::strstr(name, "/libstdc++.so") != nullptr ? &gRuntimeCode
                                                                      : nullptr;
  if (!ranges) return 0;
  for (int i = 0; i < info->dlpi_phnum && ranges->count < 16; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD || (ph.p_flags & PF_X) == 0) continue;
    const std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
    ranges->at[ranges->count++] = {begin, begin + ph.p_memsz};
  }
  return 0;
}

// Walks up from a block asked for by the run-time library to the first frame outside it.
struct OwnerWalk {
  int frames = 0;
  bool inRuntime = false;  // the walk has reached the run-time library's frames
  bool owned = false;
};

_Unwind_Reason_Code OwnerStep(_Unwind_Context* context, void* arg) {
  auto* walk = static_cast<OwnerWalk*>(arg);
  const std::uintptr_t ip = _Unwind_GetIP(context);
  if (ip == 0 || ++walk->frames > 64) return _URC_END_OF_STACK;
  const bool runtime = gRuntimeCode.holds(ip - 1);
  if (!walk->inRuntime) {
    // The checker's own frames come first.
    walk->inRuntime = runtime;
    return _URC_NO_REASON;
  }
  if (runtime) return _URC_NO_REASON;
  walk->owned = gProgramCode.holds(ip - 1);
  return _URC_END_OF_STACK;
}

bool OwnedByProgram(const void* caller) {
  const auto at = reinterpret_cast<std::uintptr_t>(caller);
  if (gProgramCode.holds(at)) return true;
  if (!gRuntimeCode.holds(at)) return false;
  OwnerWalk walk;
  _Unwind_Backtrace(OwnerStep, &walk);
  return walk.owned;
}

void Link(BlockHeader* h, bool owned) {
  RingLock lock;
  if (!gInstalled || !owned) {
    h->next = h->prev = nullptr;
    return;
  }
  h->prev = &gRing;
  h->next = gRing.next;
  gRing.next->prev = h;
  gRing.next = h;
  ++gLive;
}

void Unlink(BlockHeader* h) {
  RingLock lock;
  if (!h->next) return;
  h->prev->next = h->next;
  h->next->prev = h->prev;
  h->next = h->prev = nullptr;
  --gLive;
}

void WriteAll(int fd, const char* s, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, s, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    s += w;
    n -= static_cast<std::size_t>(w);
  }
}

[[noreturn]] void Corrupt(const void* p) {
  char line[80];
  int len = std::snprintf(line, sizeof line, "HeapChecker: corrupt block %p\n", p);
  if (len > 0) WriteAll(2, line, static_cast<std::size_t>(len));
  std::abort();
}

// Copies kGuard bytes from an address that may not be mapped: the kernel reads it for us
// through a pipe and reports a bad address instead of faulting.
bool ProbeRead(const void* at, void* out) {
  if (gProbe[0] < 0 && ::pipe2(gProbe, O_CLOEXEC) != 0) return false;
  if (::write(gProbe[1], at, kGuard) != static_cast<ssize_t>(kGuard)) return false;
  return ::read(gProbe[0], out, kGuard) == static_cast<ssize_t>(kGuard);
}

// The ring's neighbours of a block with a damaged header still point back at it.
bool LinksHold(BlockHeader* h) {
  if (!h->next && !h->prev) return true;
  BlockHeader* back = nullptr;
  BlockHeader* forward = nullptr;
  return h->next && h->prev && ProbeRead(&h->next->prev, &back) && back == h &&
         ProbeRead(&h->prev->next, &forward) && forward == h;
}

// A block is accepted when its self reference or its tail guard holds the header's address.
// The tail is found through the size field, which a damaged header may have lost too, so it
// is read only through the probe; and such a block is taken out of the ring only when its
// neighbours still point at it.
void Verify(BlockHeader* h, const void* p) {
  if (h->self == h) return;
  const std::uintptr_t user = reinterpret_cast<std::uintptr_t>(p);
  const std::size_t n = h->size;
  if (n <= UINTPTR_MAX - kGuard - user) {
    BlockHeader* tail = nullptr;
    if (ProbeRead(reinterpret_cast<const void*>(user + n), &tail) && tail == h && LinksHold(h)) return;
  }
  Corrupt(p);
}

void* Allocate(std::size_t n, std::size_t align, const void* caller) noexcept {
  const std::size_t lead = LeadFor(align);
  if (n > SIZE_MAX - lead - kGuard) return nullptr;
  const std::size_t total = lead + n + kGuard;
  void* base = nullptr;
  if (align <= kPlainAlign)
    base = std::malloc(total);
  else if (::posix_memalign(&base, align, total) != 0)
    base = nullptr;
  if (!base) return nullptr;
  auto* h = reinterpret_cast<BlockHeader*>(static_cast<char*>(base) + lead - kHeader);
  h->size = n;
  h->self = h;
  WriteTail(h);
  Link(h, gInstalled && OwnedByProgram(caller));
  return UserOf(h);
}

void Release(void* p, std::size_t align) noexcept {
  if (!p) return;
  BlockHeader* h = HeaderOf(p);
  Verify(h, p);
  Unlink(h);
  // A second free of the same block fails its check.
  h->self = nullptr;
  h->size = kFreedSize;
  std::free(reinterpret_cast<char*>(h) - (LeadFor(align) - kHeader));
}

void* AllocateOrThrow(std::size_t n, std::size_t align, const void* caller) {
  for (;;) {
    if (void* p = Allocate(n, align, caller)) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* AllocateNoThrow(std::size_t n, std::size_t align, const void* caller) noexcept {
  try {
    return AllocateOrThrow(n, align, caller);
  } catch (...) {
    return nullptr;
  }
}

const char* ProgramPath() {
  if (gProgramPath[0] == '\0') {
    ssize_t n = ::readlink("/proc/self/exe", gProgramPath, sizeof gProgramPath - 1);
    gProgramPath[n > 0 ? n : 0] = '\0';
  }
  return gProgramPath;
}

// The class of an object is guessed from its first word: when that word lies in the
// program's own image on the virtual table of one of its classes, the class's name. The
// word is only compared with the image's symbols, never followed.
const char* GuessClassName(const char* user, std::size_t n) {
  if (!gClassNames || n < sizeof(void*)) return nullptr;
  void* word = nullptr;
  std::memcpy(&word, user, sizeof word);
  Dl_info program{}, info{};
  if (::dladdr(&gRing, &program) == 0 || ::dladdr(word, &info) == 0) return nullptr;
  if (info.dli_fbase != program.dli_fbase || !info.dli_sname) return nullptr;
  if (std::strncmp(info.dli_sname, "_ZTV", 4) != 0) return nullptr;
  // The symbol's rest is the class's type name; the demangler hands back malloc'ed text.
  int status = -1;
  char* name = abi::__cxa_demangle(info.dli_sname + 4, nullptr, nullptr, &status);
  if (!name || status != 0) {
    std::free(name);
    return nullptr;
  }
  std::snprintf(gClassName, sizeof gClassName, "%s", name);
  std::free(name);
  return gClassName;
}

void WriteLine(int fd, const char* s, std::size_t n) {
  WriteAll(fd, s, n);
  WriteAll(fd, "\r\n", 2);
}

constexpr std::size_t kLineWidth = 77;

void WriteRule(int fd) {
  char rule[kLineWidth];
  std::memset(rule, '-', sizeof rule);
  WriteLine(fd, rule, sizeof rule);
}

void DumpBlock(int fd, const char* title, const unsigned char* bytes, std::size_t n) {
  static constexpr char kTemplate[] = "12345678 |                        -                        | ????????????????";
  static_assert(sizeof kTemplate - 1 == kLineWidth);
  static constexpr char kHex[] = "0123456789ABCDEF";
  WriteRule(fd);
  char head[1024];
  int len = std::snprintf(head, sizeof head, " ADDRESS | %s(size:%zu)", title, n);
  if (len > 0) WriteLine(fd, head, std::min(static_cast<std::size_t>(len), sizeof head - 1));
  WriteRule(fd);
  for (std::size_t at = 0; at < n; at += 16) {
    char line[kLineWidth];
    std::memcpy(line, kTemplate, kLineWidth);
    // Addresses are written as their low 32 bits, which keeps the line at 77 columns.
    const auto address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(bytes + at));
    for (int i = 0; i < 8; ++i) line[i] = kHex[(address >> (28 - 4 * i)) & 15];
    for (std::size_t k = 0; k < 16; ++k) {
      if (at + k < n) {
        const unsigned char b = bytes[at + k];
        line[11 + 3 * k] = kHex[b >> 4];
        line[12 + 3 * k] = kHex[b & 15];
        line[61 + k] = b > 25 ? static_cast<char>(b) : '?';
      } else {
        line[61 + k] = ' ';
      }
    }
    WriteLine(fd, line, kLineWidth);
  }
  WriteRule(fd);
}

void ErrorBox(const char* caption, const char* text) {
  if (gBoxes.errorBox) {
    gBoxes.errorBox(caption, text);
    return;
  }
  char line[4352];
  int len = std::snprintf(line, sizeof line, "%s: %s\n", caption, text);
  if (len > 0) WriteAll(2, line, std::min(static_cast<std::size_t>(len), sizeof line - 1));
}

// Runs the report after every other static object of the program is destroyed: it is
// constructed before them, so it goes last.
struct ReportAtExit {
  ReportAtExit() noexcept {}
  ~ReportAtExit() {
    if (!gExpectShutdown || gShutdownReached) RemoveAndReport();
  }
};
__attribute__((init_priority(101))) ReportAtExit gReportAtExit;

}  // namespace

void Install() {
  if (IsInstalled() || gReported) return;
  // The program's image and the C++ run-time library are loaded before main runs.
  gProgramCode.count = gRuntimeCode.count = 0;
  ::dl_iterate_phdr(AddCodeRanges, nullptr);
  RingLock lock;
  gInstalled = true;
}

bool IsInstalled() {
  RingLock lock;
  return gInstalled;
}

void ExpectShutdown() { gExpectShutdown = true; }
void ShutdownReached() { gShutdownReached = true; }

void SetClassNames(bool on) { gClassNames = on; }
void SetDump(bool on) { gDump = on; }
void SetBoxes(const ReportBoxes& boxes) { gBoxes = boxes; }

void SetProgramPath(const char* path) {
  std::snprintf(gProgramPath, sizeof gProgramPath, "%s", path ? path : "");
}

std::size_t LiveCount() {
  RingLock lock;
  return gLive;
}

void* Resize(void* p, std::size_t n) noexcept {
  const void* caller = __builtin_return_address(0);
  if (!p) return Allocate(n, kPlainAlign, caller);
  BlockHeader* h = HeaderOf(p);
  Verify(h, p);
  // In place when the platform block already holds the new size.
  if (n <= SIZE_MAX - kHeader - kGuard && ::malloc_usable_size(h) >= kHeader + n + kGuard) {
    h->size = n;
    WriteTail(h);
    return p;
  }
  void* q = Allocate(n, kPlainAlign, caller);
  if (!q) return nullptr;
  std::memcpy(q, p, std::min(h->size, n));
  Release(p, kPlainAlign);
  return q;
}

void RemoveAndReport() {
  std::size_t live = 0;
  {
    RingLock lock;
    if (!gInstalled) return;
    gInstalled = false;
    gReported = true;
    live = gLive;
  }
  if (live == 0) return;

  char text[256];
  std::snprintf(text, sizeof text, "%zu個のヒープ領域が未開放です。\n詳細を出力しますか？", live);
  if (!gBoxes.askYesNo || !gBoxes.askYesNo("HeapChecker", text)) return;

  const char* program = ProgramPath();
  char logPath[sizeof gProgramPath + 32];
  std::snprintf(logPath, sizeof logPath, "%s.heapchecker.log", program);
  const int fd = ::open(logPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    ErrorBox(program, "レポートオブジェクトの初期化に失敗しました");
    return;
  }
  {
    RingLock lock;
    std::size_t number = 0;
    for (BlockHeader* h = gRing.prev; h != &gRing; h = h->prev) {
      ++number;
      if (!gDump) continue;
      const char* user = UserOf(h);
      char title[sizeof gClassName + 64];
      if (const char* name = GuessClassName(user, h->size))
        std::snprintf(title, sizeof title, "未解放領域%zu(推定クラス名:%s)", number, name);
      else
        std::snprintf(title, sizeof title, "未解放領域%zu", number);
      DumpBlock(fd, title, reinterpret_cast<const unsigned char*>(user), h->size);
    }
  }
  ::close(fd);
}

}  // namespace vqx::heapcheck

// The global allocation operators, every form.
using vqx::heapcheck::kPlainAlign;

void* operator new(std::size_t n) { return vqx::heapcheck::AllocateOrThrow(n, kPlainAlign, __builtin_return_address(0)); }
void* operator new[](std::size_t n) { return vqx::heapcheck::AllocateOrThrow(n, kPlainAlign, __builtin_return_address(0)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return vqx::heapcheck::AllocateNoThrow(n, kPlainAlign, __builtin_return_address(0));
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return vqx::heapcheck::AllocateNoThrow(n, kPlainAlign, __builtin_return_address(0));
}
void* operator new(std::size_t n, std::align_val_t a) {
  return vqx::heapcheck::AllocateOrThrow(n, static_cast<std::size_t>(a), __builtin_return_address(0));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return vqx::heapcheck::AllocateOrThrow(n, static_cast<std::size_t>(a), __builtin_return_address(0));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return vqx::heapcheck::AllocateNoThrow(n, static_cast<std::size_t>(a), __builtin_return_address(0));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return vqx::heapcheck::AllocateNoThrow(n, static_cast<std::size_t>(a), __builtin_return_address(0));
}

void operator delete(void* p) noexcept { vqx::heapcheck::Release(p, kPlainAlign); }
void operator delete[](void* p) noexcept { vqx::heapcheck::Release(p, kPlainAlign); }
void operator delete(void* p, const std::nothrow_t&) noexcept { vqx::heapcheck::Release(p, kPlainAlign); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { vqx::heapcheck::Release(p, kPlainAlign); }
void operator delete(void* p, std::size_t) noexcept { vqx::heapcheck::Release(p, kPlainAlign); }
void operator delete[](void* p, std::size_t) noexcept { vqx::heapcheck::Release(p, kPlainAlign); }
void operator delete(void* p, std::align_val_t a) noexcept {
  vqx::heapcheck::Release(p, static_cast<std::size_t>(a));
}
void operator delete[](void* p, std::align_val_t a) noexcept {
  vqx::heapcheck::Release(p, static_cast<std::size_t>(a));
}
void operator delete(void* p, std::align_val_t a, const std::nothrow_t&) noexcept {
  vqx::heapcheck::Release(p, static_cast<std::size_t>(a));
}
void operator delete[](void* p, std::align_val_t a, const std::nothrow_t&) noexcept {
  vqx::heapcheck::Release(p, static_cast<std::size_t>(a));
}
void operator delete(void* p, std::size_t, std::align_val_t a) noexcept {
  vqx::heapcheck::Release(p, static_cast<std::size_t>(a));
}
void operator delete[](void* p, std::size_t, std::align_val_t a) noexcept {
  vqx::heapcheck::Release(p, static_cast<std::size_t>(a));
}
