#include "foundation/block_pool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>

namespace zyl {

struct T_Block_Pool::T_Block {
  T_Block* prev = nullptr;
  T_Block* next = nullptr;
  void* free_list = nullptr;  // freed objects, each holding the next one's address
  char* bump = nullptr;       // where the part never used yet begins
  char* end = nullptr;
  std::size_t used = 0;
  bool listed = false;  // among the blocks with room

  char* First() { return reinterpret_cast<char*>(this) + ((sizeof(T_Block) + 63) & ~std::size_t{63}); }
};

T_Block_Pool::T_Block_Pool(std::size_t object_size) : f_size((std::max<std::size_t>(object_size, 16) + 15) & ~std::size_t{15}) {}

T_Block_Pool::~T_Block_Pool() {
  if (f_spare == nullptr) return;
  f_spare->~T_Block();
  munmap(f_spare, kBlock_Size);
}

std::size_t T_Block_Pool::Block_Count() const {
  std::lock_guard<T_Spin_Lock> hold(f_lock);
  return f_blocks;
}

namespace {

constexpr std::size_t kLarge_Page = T_Block_Pool::kBlock_Size;

// Pages of the system for the bytes (a whole number of large pages), starting on a large page's
// boundary, with large pages asked for (a hint; refused or ignored it changes nothing).
void* Map_Large(std::size_t bytes) {
  // A large page more than asked for, then cut to start on a boundary.
  void* got = mmap(nullptr, bytes + kLarge_Page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (got == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(got);
  const std::uintptr_t aligned = (start + kLarge_Page - 1) & ~(kLarge_Page - 1);
  if (aligned > start) munmap(got, aligned - start);
  const std::uintptr_t tail = aligned + bytes;
  if (start + bytes + kLarge_Page > tail) munmap(reinterpret_cast<void*>(tail), start + bytes + kLarge_Page - tail);
  madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

std::size_t Large_Pages_For(std::size_t bytes) { return (bytes + kLarge_Page - 1) & ~(kLarge_Page - 1); }

}  // namespace

void* Allocate_Large(std::size_t bytes) {
  if (bytes >= kLarge_Page) return Map_Large(Large_Pages_For(bytes));
  return ::operator new(bytes);
}

void Free_Large(void* memory, std::size_t bytes) {
  if (memory == nullptr) return;
  if (bytes >= kLarge_Page) {
    munmap(memory, Large_Pages_For(bytes));
    return;
  }
  ::operator delete(memory);
}

T_Block_Pool::T_Block* T_Block_Pool::New_Block() {
  // The block of an object is its address with the low bits cleared.
  auto* block = new (Map_Large(kBlock_Size)) T_Block();
  const auto aligned = reinterpret_cast<std::uintptr_t>(block);
  block->bump = block->First();
  block->end = reinterpret_cast<char*>(aligned) + kBlock_Size;
  ++f_blocks;
  return block;
}

void T_Block_Pool::Unlink(T_Block* block) {
  if (block->prev != nullptr) block->prev->next = block->next;
  if (block->next != nullptr) block->next->prev = block->prev;
  if (f_partial == block) f_partial = block->next;
  block->prev = block->next = nullptr;
  block->listed = false;
}

void T_Block_Pool::Push_Front(T_Block* block) {
  block->prev = nullptr;
  block->next = f_partial;
  if (f_partial != nullptr) f_partial->prev = block;
  f_partial = block;
  block->listed = true;
}

void* T_Block_Pool::Allocate() {
  std::lock_guard<T_Spin_Lock> hold(f_lock);
  if (f_partial == nullptr) {
    T_Block* block = f_spare != nullptr ? f_spare : New_Block();
    f_spare = nullptr;
    Push_Front(block);
  }
  T_Block* block = f_partial;
  void* object;
  if (block->free_list != nullptr) {
    object = block->free_list;
    block->free_list = *static_cast<void**>(object);
  } else {
    object = block->bump;
    block->bump += f_size;
  }
  ++block->used;
  if (block->free_list == nullptr && block->bump + f_size > block->end) Unlink(block);  // full
  return object;
}

void T_Block_Pool::Free(void* object) {
  if (object == nullptr) return;
  auto* block = reinterpret_cast<T_Block*>(reinterpret_cast<std::uintptr_t>(object) & ~(kBlock_Size - 1));
  std::lock_guard<T_Spin_Lock> hold(f_lock);
  *static_cast<void**>(object) = block->free_list;
  block->free_list = object;
  --block->used;
  if (!block->listed) Push_Front(block);
  if (block->used != 0) return;
  Unlink(block);
  if (f_spare == nullptr) {
    // Kept for the next fill, as new: its pages are already the process's.
    block->free_list = nullptr;
    block->bump = block->First();
    f_spare = block;
    return;
  }
  block->~T_Block();
  munmap(block, kBlock_Size);
  --f_blocks;
}

}  // namespace zyl
