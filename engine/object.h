// Object model: every moving thing of the game is a TRealObj living in an owning TTwinList.
//
// Lifetime rules, for the whole game:
// - TTwinList::Remove and TTwinList::Clear take an object out of its list at once: no later
//   walk, test or count sees it, and every TRef to it reads null from then on.
// - The object is freed at once, unless a walk stands on it (its Action, or whatever the walk
//   called, is still running); then it is freed when that walk steps on, so an object may
//   remove itself, or clear its own list, and still return safely. (Outside such a walk,
//   code that calls into an object must not touch it again when the call may remove it.)
// - A walk survives the removal of any object, its next one included, and a Clear of the
//   list it walks; it goes on with the objects that are left, in order. The next object is
//   taken before the current one is called into, so an object appended while the current
//   object is the last one is not visited by that walk; otherwise it is.
// - An object that keeps another one keeps a TRef, never a plain pointer: a TRef reads null
//   once its object has left its list or has been freed.
//
// Walking a list:
//   for (TRealObj* o : *Game->FEffects) o->Action();
//   for (TEnemy* e : Game->FEnemies->As<TEnemy>()) ...        (every object is a TEnemy)
//   for (TItem* i : Game->FEnemyAttacks->OfType<TItem>()) ...  (only the TItems)
//   Game->FEffects->ForEach([](TRealObj* o) { o->Action(); });
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/geometry.h"
#include "engine/parse.h"

namespace vqx {

class TGame;
class CBitmap8;
class TRealObj;
class TTwinList;

inline constexpr int kAnimEntries = 128;

[[noreturn]] void ObjectRefGone();

namespace detail {
// Shared by an object and the references to it; obj becomes null when the object goes.
struct TLifeCell {
  TRealObj* obj = nullptr;
};
std::shared_ptr<TLifeCell> LifeCellOf(TRealObj* obj);
}  // namespace detail

// A reference from one object to another that cannot dangle: it reads null once its object
// has left its list (removed or cleared) or has been freed. It converts to T*, so it reads
// like a pointer: if (FHero) ..., FHero->FX, Game->FCurrentBoss == this.
template <class T>
class TRef {
 public:
  TRef() = default;
  TRef(std::nullptr_t) {}
  TRef(T* obj) { Set(obj); }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  TRef(const TRef<U>& other) : FObj(other.FObj), FLife(other.FLife) {}

  TRef& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  TRef& operator=(T* obj) {
    Set(obj);
    return *this;
  }

  // The object, or null once it is gone.
  T* Get() const { return FLife && FLife->obj ? FObj : nullptr; }
  operator T*() const { return Get(); }
  T* operator->() const {
    T* p = Get();
    if (!p) ObjectRefGone();
    return p;
  }
  T& operator*() const { return *operator->(); }
  void Reset() {
    FObj = nullptr;
    FLife.reset();
  }

 private:
  template <class U>
  friend class TRef;
  void Set(T* obj) {
    FObj = obj;
    FLife = obj ? detail::LifeCellOf(obj) : nullptr;
  }
  T* FObj = nullptr;
  std::shared_ptr<detail::TLifeCell> FLife;
};

// A list node: the previous and next object of the list that holds it.
class TLinkedObj {
 public:
  TLinkedObj() = default;
  TLinkedObj(const TLinkedObj&) = delete;
  TLinkedObj& operator=(const TLinkedObj&) = delete;

 private:
  friend class TTwinList;
  friend class TListWalk;
  TRealObj* FPrev = nullptr;
  TRealObj* FNext = nullptr;
};

// Arguments of TRealObj::Draw (visible).
inline constexpr uint8_t kVisible = 1;    // draws the cell and steps the animation
inline constexpr uint8_t kInvisible = 0;  // only steps the animation

// A drawn, moving object: position, bitmap cell, frame animation and four boxes.
// Derive from it and override Action (and Draw when the plain cell drawing does not fit).
class TRealObj : public TLinkedObj {
 public:
  explicit TRealObj(TGame* game = nullptr);
  TRealObj(TGame* game, double x, double y, uint8_t dir = 0);
  virtual ~TRealObj();

  // Virtual operations, in slot order.
  // Exact position += d, integer position := its truncation.
  virtual void AddX(double dx);
  virtual void AddY(double dy);
  // The per-tick behaviour.
  virtual void Action() = 0;
  // Draws the current cell when visible is non-zero and steps the animation (see StepAnim).
  virtual void Draw(uint8_t visible);
  // Called after the animation moved on to the next entry; empty.
  virtual void OnAnimFrame(int oldIndex, int newIndex);
  // Called after a negative entry made the animation jump; empty.
  virtual void OnAnimLoop(int oldIndex, int newIndex);
  // Whether the object stays in its list when the list is cleared for a section change
  // (TTwinList::Clear(0)). The hero's persistent weapons answer true.
  virtual bool OutlivesSectionChange() const { return false; }

  void SetX(double x);
  void SetY(double y);
  // Moves along a table angle (degrees, 90 up); writes the fields directly, AddX and AddY
  // are not called.
  void MoveByAngle(int angle, double speed);
  // One step of speed toward (tx, ty) through AddX and AddY; closer than speed it snaps onto
  // the target and answers true. With speed 0 it never arrives.
  bool MoveToward(double tx, double ty, double speed);
  // Every entry, index, tick and loop count 0.
  void ClearAnim();
  // Comma lists of frames and durations into the entries from start on; answers the next
  // free entry (start + the number of durations). Entries beyond the 128 of the animation
  // end the program with "animation too long (name)", name being the given key or else the
  // frame list.
  int SetAnim(std::string_view frames, std::string_view durations, int start = 0, std::string_view key = {});
  void ClearBoxes();
  void SetBoxes(const TBoxes& boxes);
  // (x, y) lies in the solid box, edges included.
  bool PointInSolidBox(int x, int y) const;
  // Top-left corner, relative to the object, of a 16 x 16 square centred in the touch box.
  void TouchBoxCentre(int& x, int& y) const;
  // Distance from this object's horizontal centre and plain Y to obj's, offset by (dx, dy).
  double DistanceTo(const TRealObj& obj, int dx = 0, int dy = 0) const;
  // Degrees (0 right, 90 up) from this object's centre to obj's centre + (dx, dy), rounded
  // to the nearest multiple of 10 (0 to 350); -1 when the points are equal.
  int AngleTo(const TRealObj& obj, int dx = 0, int dy = 0) const;

  // The animation step of Draw: the current entry's duration counts down, then the
  // animation moves to the next entry or follows a jump. It holds while the game's FAnimate
  // is 0, on an entry of duration 0, and on the last of the 128 entries. With callHooks
  // false, OnAnimFrame and OnAnimLoop are not called (the bosses' drawing steps that way).
  void StepAnim(bool callHooks = true);
  // The animation stands on an entry of duration 0 (one that holds, or the end of a one-shot
  // animation); also true for an index outside the animation.
  bool AnimHolds() const {
    return FAnimIndex < 0 || FAnimIndex >= kAnimEntries || FAnimDurations[static_cast<size_t>(FAnimIndex)] == 0;
  }
  // Source corner of cell number cell in FBitmap; false when there is nothing to draw (no
  // bitmap, a cell wider than the sheet, a negative cell).
  bool CellSource(int cell, int& srcX, int& srcY) const;
  // Draws a cell at the object's view position, mirrored by FDir, colour 255 transparent.
  void DrawCell(int cell) const;

  // The object has been taken out of its list but a walk still stands on it.
  bool IsRemoved() const { return FRemoved; }
  // The list that holds the object, or null.
  TTwinList* List() const { return FHolder; }

  TGame* FGame = nullptr;
  int FHP = 0;
  int FX = 0, FY = 0;                 // Trunc of the exact position
  double FExactX = 0, FExactY = 0;    // stage pixels (scene sprites: view pixels)
  int FSpeedX = 0, FSpeedY = 0;       // in a unit of the class's choosing
  int FWidth = 0, FHeight = 0;        // cell size
  uint8_t FDir = 0;                   // 0 faces right, 1 left (mirrored when drawn)
  int FCounter = 0;
  const CBitmap8* FBitmap = nullptr;  // nil draws nothing
  std::array<int, kAnimEntries> FAnimFrames{};     // cell numbers, or -n: jump to entry n - 1
  std::array<int, kAnimEntries> FAnimDurations{};  // ticks per entry; 0 holds the entry
  int FAnimIndex = 0, FAnimTick = 0, FAnimLoops = 0;
  TRect FTouchBox, FDamageBox, FGuardBox, FSolidBox;  // relative to (FX, FY)

 private:
  friend class TTwinList;
  friend class TListWalk;
  friend std::shared_ptr<detail::TLifeCell> detail::LifeCellOf(TRealObj* obj);
  void MarkGone();

  TTwinList* FHolder = nullptr;
  int FWalkPins = 0;      // walks standing on the object
  bool FRemoved = false;  // out of its list, freed when the last walk steps on
  std::shared_ptr<detail::TLifeCell> FLife;
};

// A walk over a list: registered with the list, which moves it on when the object it would
// visit next is removed, and ends it when the list is cleared or freed. Used through the
// range-for of TTwinList; it can be neither copied nor moved.
class TListWalk {
 public:
  explicit TListWalk(TTwinList* list);
  ~TListWalk();
  TListWalk(const TListWalk&) = delete;
  TListWalk& operator=(const TListWalk&) = delete;

  TRealObj* Current() const { return FCur; }
  // Leaves the current object (freeing it if it was removed meanwhile) and steps onto the
  // next one that is still in the list.
  void Next();

 private:
  friend class TTwinList;
  friend class TRealObj;
  void StepOnto(TRealObj* obj);
  void Leave();

  TTwinList* FList;
  TRealObj* FCur = nullptr;
  TRealObj* FNext = nullptr;
  TListWalk* FPrevWalk = nullptr;
  TListWalk* FNextWalk = nullptr;
};

struct TListEnd {};

// The iterator of the range-for: T* items, every object when Filter is false (cast), only
// those of class T (or derived) when Filter is true.
template <class T, bool Filter>
class TListIter : public TListWalk {
 public:
  explicit TListIter(TTwinList* list) : TListWalk(list) { Skip(); }
  T* operator*() const { return Cast(Current()); }
  TListIter& operator++() {
    Next();
    Skip();
    return *this;
  }
  bool operator!=(TListEnd) const { return Current() != nullptr; }
  bool operator==(TListEnd) const { return Current() == nullptr; }

 private:
  static T* Cast(TRealObj* o) {
    if constexpr (Filter)
      return dynamic_cast<T*>(o);
    else
      return static_cast<T*>(o);
  }
  void Skip() {
    if constexpr (Filter)
      while (Current() && !Cast(Current())) Next();
  }
};

template <class T, bool Filter>
class TListRange {
 public:
  explicit TListRange(TTwinList* list) : FList(list) {}
  TListIter<T, Filter> begin() const { return TListIter<T, Filter>(FList); }
  TListEnd end() const { return {}; }

 private:
  TTwinList* FList;
};

// Arguments of TTwinList::Clear (all) and of TGame::ChangeScene's first flag.
inline constexpr uint8_t kClearAll = 1;        // every object goes
inline constexpr uint8_t kKeepTravellers = 0;  // objects that outlive a section change stay

// An owning doubly linked list of objects.
class TTwinList {
 public:
  TTwinList() = default;
  ~TTwinList();  // frees every object
  TTwinList(const TTwinList&) = delete;
  TTwinList& operator=(const TTwinList&) = delete;

  // Appends at the tail; the list owns the object from now on. Null is ignored.
  void Add(TRealObj* obj);
  // Creates an object and appends it.
  template <class T, class... Args>
  T* Make(Args&&... args) {
    T* obj = new T(std::forward<Args>(args)...);
    Add(obj);
    return obj;
  }
  // Takes the object out and frees it; null or an object of another list changes nothing.
  void Remove(TRealObj* obj);
  // All non-zero: frees every object. All 0: frees every object except those that outlive
  // a section change, which stay in their order.
  void Clear(uint8_t all = 1);

  TRealObj* First() const { return FHead; }
  TRealObj* Last() const { return FTail; }
  int Count() const { return FCount; }
  bool IsEmpty() const { return FCount == 0; }
  bool Contains(const TRealObj* obj) const { return obj && obj->FHolder == this; }

  TListIter<TRealObj, false> begin() { return TListIter<TRealObj, false>(this); }
  TListEnd end() { return {}; }
  // Every object, seen as a T (the list holds only Ts).
  template <class T>
  TListRange<T, false> As() {
    return TListRange<T, false>(this);
  }
  // Only the objects of class T or derived from it.
  template <class T>
  TListRange<T, true> OfType() {
    return TListRange<T, true>(this);
  }
  template <class F>
  void ForEach(F&& f) {
    for (TRealObj* obj : *this) f(obj);
  }

 private:
  friend class TListWalk;
  friend class TRealObj;
  // Takes the object out of the chain and out of every walk's path; it is then gone.
  void Unlink(TRealObj* obj);
  // Frees an unlinked object unless a walk stands on it.
  static void Dispose(TRealObj* obj);

  TRealObj* FHead = nullptr;
  TRealObj* FTail = nullptr;
  int FCount = 0;
  TListWalk* FWalks = nullptr;
};

// The class of an object as the test driver and the tests name it: its run-time class
// without the namespace ("TOneUp").
const std::string& RuntimeClassName(const TRealObj& obj);

}  // namespace vqx
