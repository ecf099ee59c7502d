/*
 * Moves, animates, measures and draws game objects, and runs the linked lists that own them.
 * Lists, walks and references cooperate through three things kept in each object: the removed
 * flag, the count of walks standing on it, and the life cell its references read. Removal first
 * takes the object out of the chain and redirects the walks, then either frees it at once or
 * leaves that to the last walk stepping off.
 */
#include "engine/object.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/bitmap.h"
#include "engine/camera.h"
#include "engine/fatal.h"
#include "engine/game.h"

namespace vqx {

void ObjectRefGone() { FatalExit("a reference to an object that is gone was used"); }

namespace detail {

// The cell is made on the first reference, so an object nobody refers to needs none. A reference
// taken after removal gets a cell that already reads null.
std::shared_ptr<TLifeCell> LifeCellOf(TRealObj* obj) {
  if (!obj->FLife) {
    obj->FLife = std::make_shared<TLifeCell>();
    obj->FLife->obj = obj->FRemoved ? nullptr : obj;
  }
  return obj->FLife;
}

}  // namespace detail

// ---------------------------------------------------------------------------------------
// TRealObj

TRealObj::TRealObj(TGame* game) : FGame(game) {}

TRealObj::TRealObj(TGame* game, double x, double y, uint8_t dir) : FGame(game), FDir(dir) {
  SetX(x);
  SetY(y);
}

TRealObj::~TRealObj() {
  if (FHolder) {
    // Freed directly while still in a list: leave the list properly, and let the walks that
    // stand on it go on without it.
    TTwinList* list = FHolder;
    // Each walk standing here gives up its pin and its current object, so its later Leave does not
    // touch freed memory. Its next object is kept, so it can still go on.
    for (TListWalk* w = list->FWalks; w; w = w->FNextWalk) {
      if (w->FCur == this) {
        w->FCur = nullptr;
        --FWalkPins;
      }
    }
    list->Unlink(this);
  }
  // An object already unlinked has no holder, so its pins were not given up above; deleting it
  // directly during a walk ends the program here.
  if (FWalkPins > 0) FatalExit("an object was freed while a list walk stood on it");
  MarkGone();
}

void TRealObj::MarkGone() {
  FRemoved = true;
  if (FLife) FLife->obj = nullptr;
}

// Fractions add up in the exact position: from 10, three steps of 0.4 give 10.4, 10.8 and 11.2, so
// FX reads 10, 10 and 11.
void TRealObj::AddX(double dx) {
  FExactX += dx;
  FX = Trunc(FExactX);
}

void TRealObj::AddY(double dy) {
  FExactY += dy;
  FY = Trunc(FExactY);
}

void TRealObj::Draw(uint8_t visible) {
  if (!FBitmap) return;
  if (visible != 0 && FAnimIndex >= 0 && FAnimIndex < kAnimEntries)
    DrawCell(FAnimFrames[static_cast<size_t>(FAnimIndex)]);
  // Stepping comes after drawing, so a newly reached entry is first shown by the next call.
  // Without a bitmap the animation does not advance either.
  StepAnim();
}

void TRealObj::OnAnimFrame(int oldIndex, int newIndex) { (void)oldIndex, (void)newIndex; }
void TRealObj::OnAnimLoop(int oldIndex, int newIndex) { (void)oldIndex, (void)newIndex; }

void TRealObj::SetX(double x) {
  FExactX = x;
  FX = Trunc(x);
}

void TRealObj::SetY(double y) {
  FExactY = y;
  FY = Trunc(y);
}

void TRealObj::MoveByAngle(int angle, double speed) {
  FExactX += TableCos(angle) * speed;
  FX = Trunc(FExactX);
  FExactY += TableNegSin(angle) * speed;
  FY = Trunc(FExactY);
}

bool TRealObj::MoveToward(double tx, double ty, double speed) {
  const double dx = tx - FExactX, dy = ty - FExactY;
  const double d = std::sqrt(dx * dx + dy * dy);
  // The comparison is strict: at distance 3 with speed 3 the step covers the whole way but still
  // answers false, and the next call reports the arrival.
  if (d < speed) {
    SetX(tx);
    SetY(ty);
    return true;
  }
  double heading;
  if (tx == FExactX)
    heading = FExactY >= ty ? 4.71238898038469 : 1.5707963267948966;  // up : down
  else
    heading = std::atan2(dy, dx);
  AddX(speed * std::cos(heading));
  AddY(speed * std::sin(heading));
  return false;
}

void TRealObj::ClearAnim() {
  FAnimFrames.fill(0);
  FAnimDurations.fill(0);
  FAnimIndex = 0;
  FAnimTick = 0;
  FAnimLoops = 0;
}

int TRealObj::SetAnim(std::string_view frames, std::string_view durations, int start, std::string_view key) {
  const TCommaText f(frames), d(durations);
  const int64_t first = start;
  // Checked before either list is written, so a failure leaves no partial animation; 64-bit sums
  // keep a large start from overflowing. Entries outside the written range keep their old values.
  if (first < 0 || first + f.Count() > kAnimEntries || first + d.Count() > kAnimEntries)
    FatalExit(ContentMessage("animation too long (" + std::string(key.empty() ? frames : key) + ")"));
  for (int i = 0; i < f.Count(); ++i) FAnimFrames[static_cast<size_t>(start + i)] = f.Int(i);
  for (int i = 0; i < d.Count(); ++i) FAnimDurations[static_cast<size_t>(start + i)] = d.Int(i);
  return start + d.Count();
}

void TRealObj::ClearBoxes() {
  FTouchBox = FDamageBox = FGuardBox = FSolidBox = TRect{};
}

void TRealObj::SetBoxes(const TBoxes& boxes) {
  FTouchBox = boxes.Touch;
  FDamageBox = boxes.Damage;
  FGuardBox = boxes.Guard;
  FSolidBox = boxes.Solid;
}

bool TRealObj::PointInSolidBox(int x, int y) const { return PointInBox(x, y, FX, FY, FSolidBox); }

// A box from 10 to 50 gives 10 + (40 - 16) / 2 = 22. In a box narrower than 16 the corner falls
// outside it: from 0 to 8 it is -4.
void TRealObj::TouchBoxCentre(int& x, int& y) const {
  x = FTouchBox.Left + (FTouchBox.Right - FTouchBox.Left - 16) / 2;
  y = FTouchBox.Top + (FTouchBox.Bottom - FTouchBox.Top - 16) / 2;
}

double TRealObj::DistanceTo(const TRealObj& obj, int dx, int dy) const {
  const double h = static_cast<double>(static_cast<int64_t>(FX) + FWidth / 2) -
                   static_cast<double>(static_cast<int64_t>(obj.FX) + obj.FWidth / 2) - dx;
  const double v = static_cast<double>(static_cast<int64_t>(FY) - obj.FY - dy);
  return std::sqrt(h * h + v * v);
}

int TRealObj::AngleTo(const TRealObj& obj, int dx, int dy) const {
  const int64_t sx = static_cast<int64_t>(FX) + FWidth / 2, sy = static_cast<int64_t>(FY) + FHeight / 2;
  const int64_t px = static_cast<int64_t>(obj.FX) + obj.FWidth / 2 + dx;
  const int64_t py = static_cast<int64_t>(obj.FY) + obj.FHeight / 2 + dy;
  if (sx == px && sy == py) return -1;
  if (sx == px) return py < sy ? 90 : 270;
  double t = std::atan2(static_cast<double>(sy - py), static_cast<double>(px - sx));
  if (t < 0) t += 2 * std::numbers::pi;
  // Cuts to whole degrees, then rounds to tens: 44.9 becomes 44 and then 40, while 357 becomes
  // 360, which the last remainder turns into 0.
  int g = Trunc(t / std::numbers::pi / 2 * 360);
  const int r = g % 10;
  g = r >= 5 ? g - r + 10 : g - r;
  return g % 360;
}

void TRealObj::StepAnim(bool callHooks) {
  if (FGame && FGame->FAnimate == 0) return;
  if (FAnimIndex < 0 || FAnimIndex >= kAnimEntries) return;
  const int64_t duration = FAnimDurations[static_cast<size_t>(FAnimIndex)];
  if (duration == 0) return;
  // A duration of 3 lasts three calls: the tick goes 0, 1, 2, and the third call moves on. A
  // negative duration moves on at once.
  if (FAnimTick < duration - 1) {
    ++FAnimTick;
    return;
  }
  const int old = FAnimIndex;
  const int next = old + 1;
  if (next >= kAnimEntries) return;  // the last entry holds
  const int frame = FAnimFrames[static_cast<size_t>(next)];
  if (frame < 0) {
    // A frame of -1 leads to entry 0, and -4 to entry 3. The jump is taken from the entry before
    // it, so the jump entry itself takes up no tick.
    const int64_t target = -static_cast<int64_t>(frame) - 1;
    if (target >= kAnimEntries) return;  // a jump outside the animation holds
    FAnimLoops += 1;
    FAnimIndex = static_cast<int>(target);
    FAnimTick = 0;
    if (callHooks) OnAnimLoop(old, FAnimIndex);
  } else {
    FAnimIndex = next;
    FAnimTick = 0;
    // Hooks run last, with index and tick already updated, so an animation set inside a hook is
    // not overwritten here.
    if (callHooks) OnAnimFrame(old, next);
  }
}

// Cells are numbered row by row: on a sheet 256 wide with 32 x 32 cells there are 8 to a row, so
// cell 10 starts at (64, 32).
bool TRealObj::CellSource(int cell, int& srcX, int& srcY) const {
  if (!FBitmap || FWidth <= 0 || cell < 0) return false;
  const int perRow = FBitmap->Width / FWidth;
  if (perRow <= 0) return false;  // the cell is wider than the sheet
  const int64_t x = static_cast<int64_t>(cell % perRow) * FWidth;
  const int64_t y = static_cast<int64_t>(cell / perRow) * FHeight;
  if (y > std::numeric_limits<int>::max() || y < std::numeric_limits<int>::min()) return false;
  srcX = static_cast<int>(x);
  srcY = static_cast<int>(y);
  return true;
}

void TRealObj::DrawCell(int cell) const {
  int srcX = 0, srcY = 0;
  if (!FGame || !CellSource(cell, srcX, srcY)) return;
  const int camX = FGame->FCamera ? FGame->FCamera->X : 0;
  const int camY = FGame->FCamera ? FGame->FCamera->Y : 0;
  FGame->DrawBitmap(FBitmap, FX - camX, FY - camY, srcX, srcY, FWidth, FHeight, FDir, kDrawTransparent, kUpright);
}

// ---------------------------------------------------------------------------------------
// Walks

TListWalk::TListWalk(TTwinList* list) : FList(list) {
  if (!FList) return;
  FNextWalk = FList->FWalks;
  if (FNextWalk) FNextWalk->FPrevWalk = this;
  FList->FWalks = this;
  StepOnto(FList->FHead);
}

// Leaving a loop early also ends here, which releases the pin and frees an object removed
// meanwhile.
TListWalk::~TListWalk() {
  Leave();
  if (!FList) return;
  if (FPrevWalk)
    FPrevWalk->FNextWalk = FNextWalk;
  else
    FList->FWalks = FNextWalk;
  if (FNextWalk) FNextWalk->FPrevWalk = FPrevWalk;
}

void TListWalk::StepOnto(TRealObj* obj) {
  FCur = obj;
  FNext = nullptr;
  if (!obj) return;
  ++obj->FWalkPins;
  FNext = obj->FNext;  // taken before anything calls into the object
}

void TListWalk::Leave() {
  TRealObj* obj = FCur;
  if (!obj) return;
  FCur = nullptr;
  // With nested walks on one removed object, the inner walk only lowers the count and the outer
  // one frees it.
  if (--obj->FWalkPins == 0 && obj->FRemoved) delete obj;  // may move FNext on
}

// FNext must be read after Leave, because freeing the object can run a destructor that removes the
// next one.
void TListWalk::Next() {
  Leave();
  StepOnto(FNext);
}

// ---------------------------------------------------------------------------------------
// TTwinList

TTwinList::~TTwinList() {
  while (FHead) Clear(kClearAll);
  // Walks still running are cut loose: each ends at its next step and no longer touches the freed
  // list when destroyed.
  for (TListWalk* w = FWalks; w; w = w->FNextWalk) {
    w->FList = nullptr;
    w->FNext = nullptr;
  }
}

void TTwinList::Add(TRealObj* obj) {
  if (!obj) return;
  // Removal is final: an object taken out may be waiting for a walk to free it, so it cannot join
  // a list again.
  if (obj->FHolder || obj->FRemoved) FatalExit("an object was added to a list twice");
  obj->FPrev = FTail;
  obj->FNext = nullptr;
  if (FTail)
    FTail->FNext = obj;
  else
    FHead = obj;
  FTail = obj;
  obj->FHolder = this;
  ++FCount;
}

void TTwinList::Remove(TRealObj* obj) {
  if (!obj || obj->FHolder != this) return;
  Unlink(obj);
  Dispose(obj);
}

void TTwinList::Clear(uint8_t all) {
  for (TListWalk w(this); w.Current(); w.Next()) {
    TRealObj* obj = w.Current();
    if (obj->FHolder == this && (all != 0 || !obj->OutlivesSectionChange())) Unlink(obj);
    // stepping on frees it, unless an outer walk stands on it too
  }
}

void TTwinList::Unlink(TRealObj* obj) {
  // Must run while obj->FNext is still set. In a list A, B, C with a walk on A, removing B moves
  // the walk's next to C, and then removing C makes it null.
  for (TListWalk* w = FWalks; w; w = w->FNextWalk)
    if (w->FNext == obj) w->FNext = obj->FNext;
  if (obj->FPrev)
    obj->FPrev->FNext = obj->FNext;
  else
    FHead = obj->FNext;
  if (obj->FNext)
    obj->FNext->FPrev = obj->FPrev;
  else
    FTail = obj->FPrev;
  obj->FPrev = obj->FNext = nullptr;
  obj->FHolder = nullptr;
  --FCount;
  obj->MarkGone();
}

void TTwinList::Dispose(TRealObj* obj) {
  if (obj->FWalkPins == 0) delete obj;
}

const std::string& RuntimeClassName(const TRealObj& obj) {
  static std::unordered_map<std::type_index, std::string> names;  // demangled once a class
  const std::type_index type(typeid(obj));
  // The returned reference stays valid as more classes are added, since the map does not move its
  // elements when it grows.
  if (auto it = names.find(type); it != names.end()) return it->second;
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string cls = status == 0 && name ? name : type.name();
  // The demangler allocates the name with malloc, so it is released with free, which accepts null
  // after a failure.
  std::free(name);
  if (cls.rfind("vqx::", 0) == 0) cls = cls.substr(5);
  return names.emplace(type, std::move(cls)).first->second;
}

}  // namespace vqx
