// Built into every program of the sanitizer build (-DVQX_SANITIZE=ON): the default options
// of AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer, so that the tests, the
// driver and the game report the same way however they are started. The environment's
// ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS are read after these and win.
#include <cstdlib>

#define VQX_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used, no_sanitize("address", "undefined")))

VQX_SANITIZER_HOOK const char* __asan_default_options() {
  return "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:"
         "detect_invalid_pointer_pairs=0:strict_string_checks=1:print_suppressions=0";
}

VQX_SANITIZER_HOOK const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

VQX_SANITIZER_HOOK const char* __lsan_default_options() {
  return "suppressions=" VQX_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

namespace {

// SDL shows the window's picture through a GL texture when it can; Mesa's driver then keeps
// a few blocks to the end, and as the driver is unloaded before the leak check, no
// suppression can name it. Under the sanitizers the window surface is shown through the
// X server's shared memory instead (the same calls of the game, another path inside SDL).
// Set before main, so child processes (the game started by a test) inherit it.
[[maybe_unused]] const bool kNoFramebufferGl = [] {
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  return true;
}();

}  // namespace
