// A shared library of someone else's inside the leak checker's test program: it shares the
// global allocation operators, but its blocks are not the program's.
#include <sstream>
#include <string>

extern "C" void* ForeignBlock() {
  int* block = new int[4]{1, 2, 3, 4};
  return block;
}

// An object of its own, and a buffer the C++ run-time library grows on its behalf.
extern "C" void* ForeignStream() {
  auto* stream = new std::ostringstream;
  *stream << std::string(300, 'f');
  return stream;
}
