// libFuzzer target: the parse helpers that spawn lines of the scene data go through. The
// stage-object factory splits a line with TCommaText, reads X and Y with ParseCoord, the
// direction with ParseDir and integer fields with TCommaText::Int; enemy records give their
// boxes to ParseBoxes, and byte lists go through ParseByteList. A field that is not a number
// ends the game with the conversion message: that is an expected outcome here, any other
// message or a crash is a finding.
#include <algorithm>

#include "engine/parse.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

template <class F>
void Expect(F&& f) {
  try {
    f();
  } catch (const vqx::fuzz::FatalError& e) {
    if (!vqx::fuzz::IsConversionMessage(e.Message)) vqx::fuzz::Finding();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vqx::fuzz::UseThrowingPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vqx;
  const std::string_view line = fuzz::Text(data, size);

  // The split: one item more than there are commas, and the items put back together give
  // the line again.
  const TCommaText fields(line);
  if (!line.empty()) {
    if (static_cast<size_t>(fields.Count()) != static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1)
      fuzz::Finding();
    std::string joined;
    for (int i = 0; i < fields.Count(); ++i) joined += (i ? "," : "") + fields[i];
    if (joined != line) fuzz::Finding();
  } else if (fields.Count() != 0) {
    fuzz::Finding();
  }

  // The factory's reading of a line: X, Y, the direction when there is a fourth field,
  // then every further field as an integer.
  Expect([&] {
    volatile int x = ParseCoord(fields[1]);
    volatile int y = ParseCoord(fields[2]);
    (void)x;
    (void)y;
    const uint8_t dir = fields.Count() > 3 ? ParseDir(fields[3]) : 1;
    if (dir > 1 || (dir == 0) != (fields.Count() > 3 && fields[3] == "cdRight")) fuzz::Finding();
    for (int i = 4; i < fields.Count(); ++i) (void)fields.Int(i);
  });
  Expect([&] { (void)ParseCoord(line); });
  Expect([&] {
    TBoxes boxes;
    ParseBoxes(boxes, line);
  });
  Expect([&] { (void)FirstField(line); });
  Expect([&] {
    std::vector<uint8_t> bytes;
    const int n = ParseByteList(bytes, line);
    if (n < 0 || n > 255 || static_cast<size_t>(n) != bytes.size()) fuzz::Finding();
  });
  return 0;
}
