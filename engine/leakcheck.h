// Leak checker: the program's memory manager for the whole run.
//
// engine/leakcheck.cpp replaces every form of the global operator new and operator delete
// (plain, array, nothrow, sized, aligned). It is linked only into the game program and into
// its own test program; builds with a sanitizer leave it out, since they bring their own
// allocator.
//
// Every block carries a header (next and previous block of the ring, requested size, a self
// reference) and a tail guard (the header's address again), so a block is always freed
// correctly, also one made before Install or after the report. While the checker is
// installed each new block is linked into a ring of live blocks and counted.
//
// A block that fails its check on free or resize writes "HeapChecker: corrupt block <p>" to
// standard error and aborts the program.
//
// At exit (a static object of the checker runs it after every other static object of the
// program is gone, or an explicit RemoveAndReport call; see ExpectShutdown) the checker stops
// linking; when
// blocks are still live it asks through the Yes/No hook whether to write a report, and on
// Yes dumps every live block, oldest first, into "<program path>.heapchecker.log".
#pragma once

#include <cstddef>

namespace vqx::heapcheck {

// Boxes the report shows. The game's platform is gone when the report runs, so the program
// hands in plain functions that show a box of their own.
struct ReportBoxes {
  // Yes/No question with caption and text; true for Yes. Null: the answer is No.
  bool (*askYesNo)(const char* caption, const char* text) = nullptr;
  // Error box when the log cannot be made. Null: the text goes to standard error.
  void (*errorBox)(const char* caption, const char* text) = nullptr;
};

// First thing at start-up: from here on new blocks are linked and counted. A second call
// does nothing.
void Install();
bool IsInstalled();

// The two switches the program turns on at the very start: guess the class name of a
// leaked object, and dump leaked blocks into the log.
void SetClassNames(bool on);
void SetDump(bool on);

void SetBoxes(const ReportBoxes& boxes);
// The program's full path; the log is this path followed by ".heapchecker.log". Copied
// into the checker's own storage (at most 4,095 bytes). Not set: /proc/self/exe.
void SetProgramPath(const char* path);

// Live blocks in the ring.
std::size_t LiveCount();

// Resizes a block from operator new (not an aligned one) to n bytes: in place when the
// platform block is large enough, otherwise a new block with the smaller of the two sizes
// copied and the old block freed. Null p allocates. Failure gives null and keeps the block.
void* Resize(void* p, std::size_t n) noexcept;

// Last thing at exit: stops linking, then the report. Runs once; later calls do nothing.
// Does nothing when the checker was never installed.
void RemoveAndReport();

// The report belongs to the program's own shutdown. Once ExpectShutdown has been called (the
// game does it first thing), the report at exit runs only when ShutdownReached was called
// before it (the game does it at the end of main): a process that something else ends on
// its way, as the window system's library does with exit() when the display closes the
// connection, ends without the report and without its box.
void ExpectShutdown();
void ShutdownReached();

}  // namespace vqx::heapcheck
