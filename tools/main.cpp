// voltaro: the game.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "compose/compose.h"
#include "engine/mainwindow.h"
#include "platform/sdl_platform.h"
#ifdef VQX_HEAPCHECK
#include "engine/leakcheck.h"
#endif

#ifdef VQX_HEAPCHECK
namespace vqx {

// An object of the game's own that the leak test hook leaves behind, so that the report
// can be seen naming its class.
class TLeakProbe {
 public:
  TLeakProbe();
  virtual ~TLeakProbe();
  char FTag[8];
};
TLeakProbe::TLeakProbe() { std::memcpy(FTag, "probe!\0", sizeof FTag); }
TLeakProbe::~TLeakProbe() = default;

}  // namespace vqx

// Where the test leaks are kept, so that nothing frees or drops them.
void* volatile gTestLeaks[3];

namespace {

bool AnsweredByEnvironment() { return std::getenv("VQX_HEAPCHECK_ANSWER") != nullptr; }

// The leak checker's boxes at exit. The game's platform is gone by then, so a fresh one is
// made for the box alone. With VQX_HEAPCHECK_ANSWER set no box is shown: the question goes
// to standard error and the variable answers it ("yes" is Yes, anything else No).
bool AskYesNo(const char* caption, const char* text) {
  if (AnsweredByEnvironment()) {
    const bool yes = std::strcmp(std::getenv("VQX_HEAPCHECK_ANSWER"), "yes") == 0;
    std::fprintf(stderr, "YESNO\t%s\t%s\t%s\n", caption, text, yes ? "yes" : "no");
    return yes;
  }
  auto host = vqx::plat::makeSdlPlatform();
  return host->platform().dialogs.askYesNo(caption, text);
}

void ErrorBox(const char* caption, const char* text) {
  if (AnsweredByEnvironment()) {
    std::fprintf(stderr, "MSGBOX\t%s\t%s\n", caption, text);
    return;
  }
  auto host = vqx::plat::makeSdlPlatform();
  host->platform().dialogs.messageBox(caption, text);
}

// VQX_TEST_LEAK: three blocks of known content that are never freed (5 bytes, 20 bytes and
// an object of the game's own class), for the tests of the leak report.
void LeakForTest() {
  void* volatile* kept = gTestLeaks;
  static const unsigned char kFive[5] = {'L', 'k', 0x00, 0x19, 0x1A};
  static const unsigned char kTwenty[20] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9',
                                            'A', 'B', 'C', 'D', 'E', 'F', 0x00, 0x1A, 0x7F, '!'};
  kept[0] = std::memcpy(::operator new(sizeof kFive), kFive, sizeof kFive);
  kept[1] = std::memcpy(::operator new(sizeof kTwenty), kTwenty, sizeof kTwenty);
  kept[2] = new vqx::TLeakProbe;
}

}  // namespace
#endif

int main(int, char**) {
#ifdef VQX_HEAPCHECK
  // The leak checker comes first; it reports after everything else is gone (after main
  // and the destruction of every other static object).
  vqx::heapcheck::Install();
  // The report is the game's own shutdown's: an exit forced from elsewhere (the window
  // system's library ends the process when the display is gone) leaves it out, as its box
  // could not be shown there anyway.
  vqx::heapcheck::ExpectShutdown();
  vqx::heapcheck::SetClassNames(true);
  vqx::heapcheck::SetDump(true);
  vqx::heapcheck::SetBoxes({AskYesNo, ErrorBox});
  if (const char* leak = std::getenv("VQX_TEST_LEAK"); leak && *leak) LeakForTest();
#endif
  auto host = vqx::plat::makeSdlPlatform();
#ifdef VQX_HEAPCHECK
  vqx::heapcheck::SetProgramPath(host->platform().files.exePath().c_str());
#endif
  {
    vqx::TMainWindow window(host->platform(), vqx::GameParts());
    window.FormCreate();
    while (host->platform().video.pumpEvents()) window.OnIdle();
    window.FormDestroy();
  }
  host.reset();
#ifdef VQX_HEAPCHECK
  vqx::heapcheck::ShutdownReached();
#endif
  return 0;
}
