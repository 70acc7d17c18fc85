#pragma once

// Objects of one size made by the million (a grid's cells: four for every line of a 300,000-line
// import) taken from large blocks instead of one allocation each. A block is 2 MB, aligned to its
// size, and asks the system for large pages: filling it costs one page fault instead of 512, and
// making an object is a step along the block or off its free list. A block whose objects are all
// freed goes back to the system, except one kept for the next fill.
//
// Safe to use from any thread (one short lock). The address sanitizer cannot see objects inside a
// block (a use after free, a leak): its builds allocate each object alone where `kPool_Objects` says
// so.

#include <atomic>
#include <cstddef>
#include <new>

#include "foundation/sanitizer.h"

namespace zyl {

inline constexpr bool kPool_Objects = !kAddress_Sanitizer;

class T_Block_Pool {
 public:
  explicit T_Block_Pool(std::size_t object_size);
  T_Block_Pool(const T_Block_Pool&) = delete;
  T_Block_Pool& operator=(const T_Block_Pool&) = delete;
  // The kept empty block goes back; blocks still holding objects stay (objects may outlive a pool
  // at the program's exit).
  ~T_Block_Pool();

  void* Allocate();
  void Free(void* object);

  // Blocks held from the system, the kept empty one included.
  std::size_t Block_Count() const;

  static constexpr std::size_t kBlock_Size = std::size_t{2} << 20;

 private:
  struct T_Block;
  T_Block* New_Block();
  void Unlink(T_Block* block);
  void Push_Front(T_Block* block);

  const std::size_t f_size;  // the object size, rounded up to 16
  // A lock of its own: taken twice for every cell, never held for more than a few steps, so a
  // spin costs less than a mutex's call.
  class T_Spin_Lock {
   public:
    void lock() {
      while (f_held.exchange(true, std::memory_order_acquire))
        while (f_held.load(std::memory_order_relaxed)) {
        }
    }
    void unlock() { f_held.store(false, std::memory_order_release); }

   private:
    std::atomic<bool> f_held{false};
  };
  mutable T_Spin_Lock f_lock;
  T_Block* f_partial = nullptr;  // blocks with room, the one to take from first
  T_Block* f_spare = nullptr;    // one wholly free block, kept
  std::size_t f_blocks = 0;
};

// The pool of a type's objects, for its class's own operator new and delete. Made on first use and
// never destroyed: objects still held at exit are freed into it after static objects are gone.
template <class T>
T_Block_Pool& Pool_Of() {
  static T_Block_Pool* const pool = new T_Block_Pool(sizeof(T));
  return *pool;
}
// Only objects of the type's own size come from its pool (a derived class's are larger).
template <class T>
void* Pooled_New(std::size_t size) {
  return kPool_Objects && size == sizeof(T) ? Pool_Of<T>().Allocate() : ::operator new(size);
}
template <class T>
void Pooled_Delete(void* object, std::size_t size) {
  if (kPool_Objects && size == sizeof(T))
    Pool_Of<T>().Free(object);
  else
    ::operator delete(object);
}

// Memory for one large array (2 MB or more) on its own pages, with large pages asked for: an index
// looked up at random (a grid's key index over 300,000 rows) otherwise misses the address cache on
// nearly every look-up. Smaller arrays come from the ordinary heap.
void* Allocate_Large(std::size_t bytes);
void Free_Large(void* memory, std::size_t bytes);

template <class T>
struct T_Large_Allocator {
  using value_type = T;
  T_Large_Allocator() = default;
  template <class U>
  T_Large_Allocator(const T_Large_Allocator<U>&) {}
  T* allocate(std::size_t n) {
    if constexpr (!kPool_Objects) return static_cast<T*>(::operator new(n * sizeof(T)));
    return static_cast<T*>(Allocate_Large(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) {
    if constexpr (!kPool_Objects) return ::operator delete(p);
    Free_Large(p, n * sizeof(T));
  }
  template <class U>
  bool operator==(const T_Large_Allocator<U>&) const {
    return true;
  }
};

}  // namespace zyl
