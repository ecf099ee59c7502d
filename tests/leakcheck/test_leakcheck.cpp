// The leak checker, in a test program of its own that carries it (the main suite keeps the
// normal allocator). Each case starts this program again as a small run ("--scenario NAME
// PROGRAM") that installs the checker first, allocates, and ends; the report written at its
// exit is then read back. The last cases run the game program itself.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "engine/leakcheck.h"

extern "C" void* ForeignBlock();
extern "C" void* ForeignStream();

namespace vqx::leaktest {

// Classes of this program, for the class-name guess.
class TLeakTarget {
 public:
  TLeakTarget();
  virtual ~TLeakTarget();
  std::uint64_t FValue;
};
TLeakTarget::TLeakTarget() : FValue(0x1122334455667788ull) {}
TLeakTarget::~TLeakTarget() = default;

class TLeakChild : public TLeakTarget {
 public:
  ~TLeakChild() override;
};
TLeakChild::~TLeakChild() = default;

}  // namespace vqx::leaktest

namespace {

namespace hc = vqx::heapcheck;

// ---------------------------------------------------------------------------------------
// The scenario side: runs in a child process; failures end it with exit code 10.

#define SCENARIO_CHECK(cond)                                                      \
  do {                                                                            \
    if (!(cond)) {                                                                \
      std::fprintf(stderr, "scenario check failed: %s (line %d)\n", #cond, __LINE__); \
      std::fflush(stderr);                                                        \
      std::_Exit(10);                                                             \
    }                                                                             \
  } while (0)

void* volatile gKeep[8];

// Statics of the program filled during the run: destroyed after main, before the report.
std::vector<std::string> gFilledLater;
const std::string& LateStatic() {
  static const std::string text(300, 'z');
  return text;
}

bool ScenarioAsk(const char* caption, const char* text) {
  const char* a = std::getenv("VQX_HEAPCHECK_ANSWER");
  const bool yes = a && std::strcmp(a, "yes") == 0;
  std::printf("YESNO\t%s\t%s\t%s\n", caption, text, yes ? "yes" : "no");
  std::fflush(stdout);
  return yes;
}

void ScenarioErrorBox(const char* caption, const char* text) {
  std::printf("MSGBOX\t%s\t%s\n", caption, text);
  std::fflush(stdout);
}

void PrintAddress(const char* what, const void* p) {
  std::printf("%s %08X\n", what, static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(p)));
  std::fflush(stdout);
}

// Keeps a block alive to the end of the run (the leak the report should find).
void* Keep(int i, void* p) {
  gKeep[i] = p;
  return p;
}

// Hides where a pointer came from, so the deliberate writes around a block raise no warning.
unsigned char* Around(void* p) {
  asm volatile("" : "+r"(p));
  return static_cast<unsigned char*>(p);
}

void* Filled(std::size_t n, const unsigned char* bytes) { return std::memcpy(::operator new(n), bytes, n); }

void WriteWord(void* block, const void* word) { std::memcpy(block, &word, sizeof word); }

// Each form of operator new adds one live block and its delete takes it away again.
void AllForms() {
  struct Form {
    const char* name;
    std::function<void*()> make;
    std::function<void(void*)> free;
    std::size_t align;
  };
  const auto a64 = std::align_val_t{64};
  const auto a4k = std::align_val_t{4096};
  {
    std::vector<Form> forms = {
        {"plain", [] { return ::operator new(24); }, [](void* p) { ::operator delete(p); }, 16},
        {"array", [] { return ::operator new[](0); }, [](void* p) { ::operator delete[](p); }, 16},
        {"nothrow", [] { return ::operator new(7, std::nothrow); },
         [](void* p) { ::operator delete(p, std::nothrow); }, 16},
        {"array nothrow", [] { return ::operator new[](9, std::nothrow); },
         [](void* p) { ::operator delete[](p, std::nothrow); }, 16},
        {"aligned", [=] { return ::operator new(10, a64); }, [=](void* p) { ::operator delete(p, a64); }, 64},
        {"array aligned", [=] { return ::operator new[](100, a64); },
         [=](void* p) { ::operator delete[](p, a64); }, 64},
        {"aligned nothrow", [=] { return ::operator new(3, a64, std::nothrow); },
         [=](void* p) { ::operator delete(p, a64, std::nothrow); }, 64},
        {"array aligned nothrow", [=] { return ::operator new[](3, a4k, std::nothrow); },
         [=](void* p) { ::operator delete[](p, a4k, std::nothrow); }, 4096},
    };
#if __cpp_sized_deallocation
    forms.insert(forms.end(), {
        {"plain sized", [] { return ::operator new(24); }, [](void* p) { ::operator delete(p, 24); }, 16},
        {"array sized", [] { return ::operator new[](40); }, [](void* p) { ::operator delete[](p, 40); }, 16},
        {"aligned sized", [=] { return ::operator new(10, a4k); },
         [=](void* p) { ::operator delete(p, 10, a4k); }, 4096},
        {"array aligned sized", [=] { return ::operator new[](100, a64); },
         [=](void* p) { ::operator delete[](p, 100, a64); }, 64},
    });
    SCENARIO_CHECK(forms.size() == 12);
#endif
    for (const Form& f : forms) {
      const std::size_t before = hc::LiveCount();
      void* p = f.make();
      std::fprintf(stderr, "form %s\n", f.name);
      SCENARIO_CHECK(p != nullptr);
      SCENARIO_CHECK(reinterpret_cast<std::uintptr_t>(p) % f.align == 0);
      SCENARIO_CHECK(hc::LiveCount() == before + 1);
      f.free(p);
      SCENARIO_CHECK(hc::LiveCount() == before);
    }
  }
  SCENARIO_CHECK(hc::LiveCount() == 0);
  // A request too large for any heap gives null (nothrow) or bad_alloc.
  volatile std::size_t huge = SIZE_MAX - 8;
  SCENARIO_CHECK(::operator new(huge, std::nothrow) == nullptr);
  SCENARIO_CHECK(::operator new[](huge / 2, std::align_val_t{64}, std::nothrow) == nullptr);
  bool threw = false;
  try {
    gKeep[0] = ::operator new(huge);
  } catch (const std::bad_alloc&) {
    threw = true;
  }
  SCENARIO_CHECK(threw);
  SCENARIO_CHECK(hc::LiveCount() == 0);
  // Ordinary library use frees everything too.
  {
    std::vector<std::string> v(50, std::string(100, 'x'));
    auto s = std::make_shared<vqx::leaktest::TLeakChild>();
    std::unique_ptr<int[]> a(new int[33]);
    SCENARIO_CHECK(hc::LiveCount() > 50);
  }
  SCENARIO_CHECK(hc::LiveCount() == 0);
}

// Resizing keeps the bytes, the count and a correct tail guard.
void Resizes() {
  auto* p = static_cast<unsigned char*>(hc::Resize(nullptr, 5));
  SCENARIO_CHECK(p && hc::LiveCount() == 1);
  std::memcpy(p, "abcde", 5);
  // In place (the platform block holds a few more bytes), then far beyond it.
  p = static_cast<unsigned char*>(hc::Resize(p, 8));
  SCENARIO_CHECK(p && std::memcmp(p, "abcde", 5) == 0 && hc::LiveCount() == 1);
  p = static_cast<unsigned char*>(hc::Resize(p, 100000));
  SCENARIO_CHECK(p && std::memcmp(p, "abcde", 5) == 0 && hc::LiveCount() == 1);
  p = static_cast<unsigned char*>(hc::Resize(p, 3));
  SCENARIO_CHECK(p && std::memcmp(p, "abc", 3) == 0 && hc::LiveCount() == 1);
  // The tail guard follows the new size: with the header's self reference spoiled, the
  // block is still accepted through the tail alone.
  std::memset(Around(p) - 8, 0x5A, 8);
  ::operator delete(p);
  SCENARIO_CHECK(hc::LiveCount() == 0);
  // A failed resize keeps the block.
  void* q = hc::Resize(nullptr, 16);
  volatile std::size_t huge = SIZE_MAX - 8;
  SCENARIO_CHECK(hc::Resize(q, huge) == nullptr && hc::LiveCount() == 1);
  ::operator delete(q);
  SCENARIO_CHECK(hc::LiveCount() == 0);
}

int RunScenario(const std::string& name) {
  if (name == "before-install") {
    // Blocks of the normal allocator's time free correctly once the checker is installed,
    // and are not counted; a block freed after the report is unlinked correctly.
    void* early = ::operator new(10);
    auto* earlyVec = new std::vector<int>(1000, 7);
    hc::SetBoxes({ScenarioAsk, ScenarioErrorBox});
    hc::Install();
    SCENARIO_CHECK(hc::IsInstalled() && hc::LiveCount() == 0);
    ::operator delete(early);
    delete earlyVec;
    SCENARIO_CHECK(hc::LiveCount() == 0);
    void* during = ::operator new(12);
    SCENARIO_CHECK(hc::LiveCount() == 1);
    hc::RemoveAndReport();
    SCENARIO_CHECK(!hc::IsInstalled());
    void* after = ::operator new(12);
    SCENARIO_CHECK(hc::LiveCount() == 1);
    ::operator delete(during);
    ::operator delete(after);
    SCENARIO_CHECK(hc::LiveCount() == 0);
    hc::Install();  // once removed, stays removed
    SCENARIO_CHECK(!hc::IsInstalled());
    return 0;
  }

  hc::Install();
  hc::SetClassNames(name != "names-off");
  hc::SetDump(name != "dump-off");
  hc::SetBoxes({ScenarioAsk, ScenarioErrorBox});

  if (name == "clean") {
    AllForms();
    Resizes();
    gFilledLater.assign(20, std::string(64, 'q'));
    SCENARIO_CHECK(LateStatic().size() == 300 && hc::LiveCount() == 22);
  } else if (name == "two") {
    static const unsigned char kFive[5] = {'H', 0x00, 0x19, 0x1A, '~'};
    static const unsigned char kTwenty[20] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9',
                                              'a', 'b', 'c', 'd', 'e', 'f', 0x01, 0x20, 0x80, 'Z'};
    gKeep[0] = Filled(sizeof kFive, kFive);
    void* between = ::operator new(33);  // freed: the ring closes over it
    gKeep[1] = Filled(sizeof kTwenty, kTwenty);
    ::operator delete(between);
    PrintAddress("block", gKeep[0]);
    PrintAddress("block", gKeep[1]);
  } else if (name == "objects" || name == "names-off" || name == "dump-off") {
    gKeep[0] = new vqx::leaktest::TLeakTarget;
    gKeep[1] = new vqx::leaktest::TLeakChild;
    // First words that are no class of the program: a function of the program, an object
    // of the C library, an address nothing is mapped at; and a block too short for a word.
    WriteWord(Keep(2, ::operator new(8)), reinterpret_cast<const void*>(&RunScenario));
    WriteWord(Keep(3, ::operator new(16)), static_cast<const void*>(stdout));
    WriteWord(Keep(4, ::operator new(8)), reinterpret_cast<const void*>(0x4141414141414141ull));
    void* vtableWord = nullptr;
    std::memcpy(&vtableWord, gKeep[0], sizeof vtableWord);
    std::memcpy(Keep(5, ::operator new(7)), &vtableWord, 7);
  } else if (name == "foreign") {
    // Blocks another library asks for stay out of the ring, also those the C++ run-time
    // library grows for it; the same growth for the program counts.
    Keep(0, ForeignBlock());
    Keep(1, ForeignStream());
    delete[] static_cast<int*>(Keep(2, ForeignBlock()));
    SCENARIO_CHECK(hc::LiveCount() == 0);
    auto* own = new std::ostringstream;
    *own << std::string(300, 'o');
    Keep(3, own);
    SCENARIO_CHECK(hc::LiveCount() == 2);
  } else if (name == "unwritable") {
    gKeep[0] = ::operator new(1);
  } else if (name.rfind("corrupt-", 0) == 0) {
    // Spoils a block's self reference, its tail guard or both, then frees or resizes it.
    unsigned char* p = Around(::operator new(20));
    PrintAddress("block", p);
    std::printf("pointer %p\n", static_cast<void*>(p));
    std::fflush(stdout);
    if (name.find("self") != std::string::npos || name.find("both") != std::string::npos)
      std::memset(p - 8, 0xEE, 8);
    if (name.find("links") != std::string::npos) std::memset(p - 32, 0xEE, 16);  // ring links
    if (name.find("tail") != std::string::npos || name.find("both") != std::string::npos)
      std::memset(p + 20, 0xEE, 8);  // an overrun of eight bytes
    if (name.find("resize") != std::string::npos) {
      p = Around(hc::Resize(p, 30));
      SCENARIO_CHECK(p != nullptr);
    }
    if (name.find("double") != std::string::npos) ::operator delete(p);
    ::operator delete(p);
    std::printf("freed\n");
    SCENARIO_CHECK(hc::LiveCount() == 0);
  } else {
    std::fprintf(stderr, "unknown scenario %s\n", name.c_str());
    return 2;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------
// The test side.

std::string Quote(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class TempFolder {
 public:
  TempFolder() {
    char tmpl[] = "/tmp/vqx-leak-XXXXXX";
    path_ = mkdtemp(tmpl) ? tmpl : "";
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct Outcome {
  bool signalled = false;
  int code = -1;  // exit code, or the signal
  std::string out, err;
};

Outcome RunShell(const std::string& command) {
  TempFolder tmp;
  const std::string cmd = command + " >" + Quote(tmp.file("out")) + " 2>" + Quote(tmp.file("err"));
  const int status = std::system(cmd.c_str());
  Outcome o;
  if (WIFEXITED(status)) {
    o.code = WEXITSTATUS(status);
    // "exec" below replaces the shell, but a shell may still report a signal as 128 + n.
    if (o.code > 128) {
      o.signalled = true;
      o.code -= 128;
    }
  } else if (WIFSIGNALED(status)) {
    o.signalled = true;
    o.code = WTERMSIG(status);
  }
  o.out = ReadFile(tmp.file("out"));
  o.err = ReadFile(tmp.file("err"));
  return o;
}

std::string SelfPath() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

// Runs a scenario with "<folder>/prog" as the program path, so the log is prog.heapchecker.log.
Outcome Scenario(const std::string& name, const std::string& program, const std::string& answer = "yes") {
  return RunShell("VQX_HEAPCHECK_ANSWER=" + answer + " exec " + Quote(SelfPath()) + " --scenario " + name + " " +
                  Quote(program));
}

std::vector<std::string> Addresses(const std::string& out) {
  std::vector<std::string> r;
  std::istringstream in(out);
  std::string word, value;
  while (in >> word)
    if (word == "block" && in >> value) r.push_back(value);
  return r;
}

std::string HexPlus16(const std::string& hex8) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(std::stoul(hex8, nullptr, 16) + 16u));
  return buf;
}

const std::string kRule(77, '-');
const std::string kBoxText1 = "1個のヒープ領域が未開放です。\n詳細を出力しますか？";

std::string Lines(const std::vector<std::string>& lines) {
  std::string r;
  for (const std::string& l : lines) r += l + "\r\n";
  return r;
}

std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> r;
  size_t at = 0;
  while (at < text.size()) {
    size_t e = text.find("\r\n", at);
    if (e == std::string::npos) {
      r.push_back(text.substr(at) + "<no CR LF>");
      break;
    }
    r.push_back(text.substr(at, e - at));
    at = e + 2;
  }
  return r;
}

TEST(LeakCheck, AFreedRunShowsNoBoxAndWritesNoFile) {
  TempFolder dir;
  Outcome o = Scenario("clean", dir.file("prog"));
  SCOPED_TRACE(o.out + o.err);
  EXPECT_FALSE(o.signalled);
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out.find("YESNO"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.file("prog.heapchecker.log")));
}

TEST(LeakCheck, BlocksOfTheNormalAllocatorFreeAndAreNotCounted) {
  TempFolder dir;
  Outcome o = Scenario("before-install", dir.file("prog"), "no");
  SCOPED_TRACE(o.out + o.err);
  EXPECT_EQ(o.code, 0);
  // Only the block made while installed is reported; the late frees change nothing.
  EXPECT_EQ(o.out, "YESNO\tHeapChecker\t" + kBoxText1 + "\tno\n");
}

TEST(LeakCheck, TwoLeakedBlocksGiveTheDumpByteForByte) {
  TempFolder dir;
  Outcome o = Scenario("two", dir.file("prog"));
  SCOPED_TRACE(o.out + o.err);
  ASSERT_EQ(o.code, 0);
  EXPECT_NE(o.out.find("YESNO\tHeapChecker\t2個のヒープ領域が未開放です。\n詳細を出力しますか？\tyes\n"),
            std::string::npos);
  const std::vector<std::string> at = Addresses(o.out);
  ASSERT_EQ(at.size(), 2u);
  const std::vector<std::string> expected = {
      kRule,
      " ADDRESS | 未解放領域1(size:5)",
      kRule,
      at[0] + " | 48 00 19 1A 7E" + std::string(9, ' ') + "-" + std::string(24, ' ') + "| H??\x1A~" +
          std::string(11, ' '),
      kRule,
      kRule,
      " ADDRESS | 未解放領域2(size:20)",
      kRule,
      at[1] + " | 30 31 32 33 34 35 36 37-38 39 61 62 63 64 65 66 | 0123456789abcdef",
      HexPlus16(at[1]) + " | 01 20 80 5A" + std::string(12, ' ') + "-" + std::string(24, ' ') + "| ? \x80Z" +
          std::string(12, ' '),
      kRule,
  };
  for (size_t i : {3u, 8u, 9u}) EXPECT_EQ(expected[i].size(), 77u) << i;
  const std::string log = ReadFile(dir.file("prog.heapchecker.log"));
  EXPECT_EQ(SplitCrLf(log), expected);
  EXPECT_EQ(log, Lines(expected));
}

TEST(LeakCheck, ALeakedObjectOfTheProgramShowsItsClassName) {
  struct Case {
    const char* scenario;
    std::vector<std::string> titles;
  };
  const std::string kTarget = "(推定クラス名:vqx::leaktest::TLeakTarget)";
  const std::string kChild = "(推定クラス名:vqx::leaktest::TLeakChild)";
  const std::vector<Case> cases = {
      {"objects",
       {" ADDRESS | 未解放領域1" + kTarget + "(size:16)", " ADDRESS | 未解放領域2" + kChild + "(size:16)",
        " ADDRESS | 未解放領域3(size:8)", " ADDRESS | 未解放領域4(size:16)", " ADDRESS | 未解放領域5(size:8)",
        " ADDRESS | 未解放領域6(size:7)"}},
      {"names-off",
       {" ADDRESS | 未解放領域1(size:16)", " ADDRESS | 未解放領域2(size:16)", " ADDRESS | 未解放領域3(size:8)",
        " ADDRESS | 未解放領域4(size:16)", " ADDRESS | 未解放領域5(size:8)", " ADDRESS | 未解放領域6(size:7)"}},
      {"dump-off", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    TempFolder dir;
    Outcome o = Scenario(c.scenario, dir.file("prog"));
    SCOPED_TRACE(o.out + o.err);
    ASSERT_EQ(o.code, 0);
    EXPECT_NE(o.out.find("\t6個のヒープ領域が未開放です。"), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(dir.file("prog.heapchecker.log")));
    std::vector<std::string> titles;
    for (const std::string& line : SplitCrLf(ReadFile(dir.file("prog.heapchecker.log"))))
      if (line.rfind(" ADDRESS | ", 0) == 0) titles.push_back(line);
    EXPECT_EQ(titles, c.titles);
  }
}

TEST(LeakCheck, BlocksOfOtherLibrariesAreNotTheProgramsLeaks) {
  TempFolder dir;
  Outcome o = Scenario("foreign", dir.file("prog"), "no");
  SCOPED_TRACE(o.out + o.err);
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out, "YESNO\tHeapChecker\t2個のヒープ領域が未開放です。\n詳細を出力しますか？\tno\n");
}

TEST(LeakCheck, AnsweringNoWritesNothing) {
  TempFolder dir;
  std::ofstream(dir.file("prog.heapchecker.log")) << "earlier report";
  Outcome o = Scenario("two", dir.file("prog"), "no");
  SCOPED_TRACE(o.out + o.err);
  EXPECT_EQ(o.code, 0);
  EXPECT_NE(o.out.find("YESNO\tHeapChecker\t2個のヒープ領域が未開放です。\n詳細を出力しますか？\tno\n"),
            std::string::npos);
  EXPECT_EQ(ReadFile(dir.file("prog.heapchecker.log")), "earlier report");
}

TEST(LeakCheck, ALogThatCannotBeMadeShowsTheErrorBox) {
  TempFolder dir;
  const std::string program = dir.file("missing-folder/prog");
  Outcome o = Scenario("unwritable", program);
  SCOPED_TRACE(o.out + o.err);
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.out, "YESNO\tHeapChecker\t" + kBoxText1 + "\tyes\n" + "MSGBOX\t" + program +
                       "\tレポートオブジェクトの初期化に失敗しました\n");
}

TEST(LeakCheck, ABlockFailingItsCheckAbortsWithItsAddress) {
  struct Case {
    const char* scenario;
    bool aborts;
  };
  // Accepted while the self reference or the tail guard still holds the header's address,
  // and a damaged header's ring links still hold.
  const Case cases[] = {
      {"corrupt-self", false},        {"corrupt-tail", false},        {"corrupt-both", true},
      {"corrupt-self-resize", false}, {"corrupt-both-resize", true},  {"corrupt-double", true},
      {"corrupt-self-links", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    TempFolder dir;
    Outcome o = Scenario(c.scenario, dir.file("prog"));
    SCOPED_TRACE(o.out + o.err);
    if (!c.aborts) {
      EXPECT_FALSE(o.signalled);
      EXPECT_EQ(o.code, 0);
      EXPECT_NE(o.out.find("freed"), std::string::npos);
      continue;
    }
    EXPECT_TRUE(o.signalled);
    EXPECT_EQ(o.code, SIGABRT);
    const size_t p = o.out.find("pointer ");
    ASSERT_NE(p, std::string::npos);
    const std::string pointer = o.out.substr(p + 8, o.out.find('\n', p) - p - 8);
    EXPECT_EQ(o.err, "HeapChecker: corrupt block " + pointer + "\n");
    EXPECT_EQ(o.out.find("freed"), std::string::npos);
  }
}

// ---------------------------------------------------------------------------------------
// The game program, started and closed without a display (SDL's dummy video driver) or on
// a virtual one.

struct GameRun {
  Outcome outcome;
  std::string log;
  bool logWritten = false;
};

GameRun RunGame(const std::string& env, const std::string& display = "") {
  TempFolder dir;
  GameRun r;
  std::filesystem::copy_file(VQX_GAME, dir.file("voltaro"));
  std::filesystem::permissions(dir.file("voltaro"), std::filesystem::perms::owner_all);
  const std::string content = VQX_CONTENT;
  if (!content.empty()) {
    Outcome made = RunShell(Quote(content) + " " + Quote(dir.path()));
    if (made.code != 0) ADD_FAILURE() << "voltaro-content failed: " << made.err;
  }
  std::ofstream(dir.file("config.ini"), std::ios::trunc) << "[Sound]\nBGM=0\nSE=0\n";
  // SDL turns the terminate signal into a close request, so the game ends as when the
  // window is closed.
  const std::string video = display.empty() ? " SDL_VIDEODRIVER=dummy" : "";
  const std::string script = "cd " + Quote(dir.path()) + " || exit 99; " + env + video +
                             " SDL_AUDIODRIVER=dummy ./voltaro & pid=$!;"
                             " sleep " + (display.empty() ? "0.5" : "1") + "; kill -TERM $pid; wait $pid";
  r.outcome = RunShell(display + "bash -c " + Quote(script));
  r.logWritten = std::filesystem::exists(dir.file("voltaro.heapchecker.log"));
  r.log = ReadFile(dir.file("voltaro.heapchecker.log"));
  return r;
}

TEST(LeakCheckGame, TheGameStartedAndClosedReportsNoLeak) {
  GameRun r = RunGame("VQX_HEAPCHECK_ANSWER=yes");
  SCOPED_TRACE(r.outcome.out + r.outcome.err);
  EXPECT_EQ(r.outcome.code, 0);
  EXPECT_EQ(r.outcome.err.find("YESNO"), std::string::npos);
  EXPECT_FALSE(r.logWritten);
}

// On a display the window system loads a graphics driver into the game, and the driver's
// C++ code allocates through the same operators; its blocks are not the game's.
TEST(LeakCheckGame, TheGameOnADisplayReportsNoLeak) {
  if (RunShell("command -v xvfb-run").code != 0) GTEST_SKIP() << "xvfb-run missing";
  GameRun r = RunGame("VQX_HEAPCHECK_ANSWER=yes", "xvfb-run -a -n 250 -s '-screen 0 1024x768x24' ");
  SCOPED_TRACE(r.outcome.out + r.outcome.err);
  EXPECT_EQ(r.outcome.code, 0);
  EXPECT_EQ(r.outcome.err.find("YESNO"), std::string::npos);
  EXPECT_FALSE(r.logWritten);
}

TEST(LeakCheckGame, TheTestLeakHookGivesTheReportBesideTheProgram) {
  GameRun r = RunGame("VQX_TEST_LEAK=1 VQX_HEAPCHECK_ANSWER=yes");
  SCOPED_TRACE(r.outcome.out + r.outcome.err);
  EXPECT_EQ(r.outcome.code, 0);
  EXPECT_NE(r.outcome.err.find("YESNO\tHeapChecker\t3個のヒープ領域が未開放です。\n詳細を出力しますか？\tyes\n"),
            std::string::npos);
  ASSERT_TRUE(r.logWritten);
  const std::vector<std::string> lines = SplitCrLf(r.log);
  ASSERT_EQ(lines.size(), 16u);
  // Addresses differ from run to run; everything after them is fixed.
  auto data = [](const std::string& line) { return line.size() == 77 ? line.substr(8) : "<" + line + ">"; };
  const std::string blank5 = std::string(9, ' ') + "-" + std::string(24, ' ');
  EXPECT_EQ(lines[0], kRule);
  EXPECT_EQ(lines[1], " ADDRESS | 未解放領域1(size:5)");
  EXPECT_EQ(lines[2], kRule);
  EXPECT_EQ(data(lines[3]), " | 4C 6B 00 19 1A" + blank5 + "| Lk??\x1A" + std::string(11, ' '));
  EXPECT_EQ(lines[4], kRule);
  EXPECT_EQ(lines[6], " ADDRESS | 未解放領域2(size:20)");
  EXPECT_EQ(data(lines[8]), " | 30 31 32 33 34 35 36 37-38 39 41 42 43 44 45 46 | 0123456789ABCDEF");
  EXPECT_EQ(data(lines[9]),
            " | 00 1A 7F 21" + std::string(12, ' ') + "-" + std::string(24, ' ') + "| ?\x1A\x7F!" + std::string(12, ' '));
  EXPECT_EQ(lines[9].substr(0, 8), HexPlus16(lines[8].substr(0, 8)));
  EXPECT_EQ(lines[12], " ADDRESS | 未解放領域3(推定クラス名:vqx::TLeakProbe)(size:16)");
  // The virtual-table word, then the tag.
  ASSERT_EQ(lines[14].size(), 77u);
  EXPECT_EQ(lines[14].substr(34, 24), "-70 72 6F 62 65 21 00 00");
  EXPECT_EQ(lines[14].substr(58, 3), " | ");
  EXPECT_EQ(lines[14].substr(69), "probe!??");
  EXPECT_EQ(lines[15], kRule);
}

TEST(LeakCheckGame, AnsweringNoInTheGameWritesNothing) {
  GameRun r = RunGame("VQX_TEST_LEAK=1 VQX_HEAPCHECK_ANSWER=no");
  SCOPED_TRACE(r.outcome.out + r.outcome.err);
  EXPECT_EQ(r.outcome.code, 0);
  EXPECT_NE(r.outcome.err.find("\t3個のヒープ領域が未開放です。\n詳細を出力しますか？\tno\n"), std::string::npos);
  EXPECT_FALSE(r.logWritten);
}

// An exit forced by the display: the X library ends the process with exit() when its
// connection is gone (the display closed it, as when the window is killed from outside, or
// the X server ended). That is no shutdown of the game's own: no report, no box (which could
// not be shown any more) and no abort, whether or not the answer is given beforehand.
TEST(LeakCheckGame, AnExitForcedByTheDisplayEndsWithoutTheReport) {
  if (RunShell("command -v Xvfb >/dev/null && command -v xwininfo >/dev/null && command -v xkill").code != 0)
    GTEST_SKIP() << "Xvfb, xwininfo or xkill missing";
  struct Case {
    const char* what;
    const char* end;  // what ends the connection
    const char* answer;
  };
  const Case cases[] = {
      {"the display closes the game's connection", "xkill -id \"$id\" >/dev/null", "VQX_HEAPCHECK_ANSWER=yes"},
      {"the display closes it, no answer given", "xkill -id \"$id\" >/dev/null", ""},
      {"the X server ends", "kill $x", "VQX_HEAPCHECK_ANSWER=yes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    std::filesystem::copy_file(VQX_GAME, dir.file("voltaro"));
    std::filesystem::permissions(dir.file("voltaro"), std::filesystem::perms::owner_all);
    const std::string content = VQX_CONTENT;
    if (!content.empty()) {
      Outcome made = RunShell(Quote(content) + " " + Quote(dir.path()));
      if (made.code != 0) ADD_FAILURE() << "voltaro-content failed: " << made.err;
    }
    std::ofstream(dir.file("config.ini"), std::ios::trunc) << "[Sound]\nBGM=0\nSE=0\n";
    // A display of its own (Xvfb picks a free number), the game on it with blocks still live
    // (the test leak), its window found, then the connection ended from outside.
    const std::string script =
        std::string("cd ") + Quote(dir.path()) + " || exit 99;"
        " Xvfb -displayfd 3 -screen 0 1024x768x24 3>display >/dev/null 2>&1 & x=$!;"
        " for i in $(seq 100); do [ -s display ] && break; sleep 0.1; done;"
        " export DISPLAY=:$(cat display);"
        " env " + c.answer + " VQX_TEST_LEAK=1 SDL_AUDIODRIVER=dummy ./voltaro & pid=$!;"
        " for i in $(seq 300); do xwininfo -name Voltaro-QX >/dev/null 2>&1 && break; sleep 0.1; done;"
        " id=$(xwininfo -name Voltaro-QX | awk '/Window id/{print $4}'); sleep 0.3; " + c.end + ";"
        " ( sleep 30; kill -9 $pid 2>/dev/null ) & guard=$!;"
        " wait $pid; code=$?; kill $guard 2>/dev/null; kill $x 2>/dev/null; wait $x 2>/dev/null; exit $code";
    const Outcome o = RunShell("timeout 90 bash -c " + Quote(script));
    SCOPED_TRACE(o.out + o.err);
    EXPECT_FALSE(o.signalled);
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err.find("YESNO"), std::string::npos);
    EXPECT_EQ(o.err.find("HeapChecker"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("voltaro.heapchecker.log")));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--scenario") == 0) {
    hc::SetProgramPath(argv[3]);
    return RunScenario(argv[2]);
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
