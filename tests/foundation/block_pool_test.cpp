#include "foundation/block_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace zyl::ZYL_TEST_FILE {

constexpr std::size_t kObject = 248;  // a grid cell's size

// Enough objects for three blocks and a part of a fourth.
std::size_t Three_Blocks_And_More() { return 3 * (T_Block_Pool::kBlock_Size / kObject) + 100; }

TEST(BlockPool, ObjectsAreDistinctAlignedAndKeepWhatIsWrittenIntoThem) {
  T_Block_Pool pool(kObject);
  std::vector<unsigned char*> objects;
  for (std::size_t i = 0; i < Three_Blocks_And_More(); ++i) {
    auto* p = static_cast<unsigned char*>(pool.Allocate());
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
    std::memset(p, static_cast<int>(i % 251), kObject);
    objects.push_back(p);
  }
  EXPECT_EQ(pool.Block_Count(), 4u);
  // No two objects overlap: sorted, each starts at least an object after the one before.
  std::vector<unsigned char*> sorted = objects;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i) ASSERT_GE(sorted[i] - sorted[i - 1], static_cast<long>(kObject));
  for (std::size_t i = 0; i < objects.size(); ++i) {
    ASSERT_EQ(objects[i][0], static_cast<unsigned char>(i % 251));
    ASSERT_EQ(objects[i][kObject - 1], static_cast<unsigned char>(i % 251));
  }
  for (unsigned char* p : objects) pool.Free(p);
}

TEST(BlockPool, EmptiedBlocksGoBackButOneAndFreedObjectsAreTakenAgain) {
  T_Block_Pool pool(kObject);
  std::vector<void*> objects;
  for (std::size_t i = 0; i < Three_Blocks_And_More(); ++i) objects.push_back(pool.Allocate());
  ASSERT_EQ(pool.Block_Count(), 4u);

  // Every other object freed: no block is empty, and the freed places are used before new ones.
  std::set<void*> freed;
  for (std::size_t i = 0; i < objects.size(); i += 2) {
    pool.Free(objects[i]);
    freed.insert(objects[i]);
  }
  EXPECT_EQ(pool.Block_Count(), 4u);
  for (std::size_t i = 0; i < freed.size(); ++i) {
    void* again = pool.Allocate();
    ASSERT_EQ(freed.count(again), 1u);
    objects[2 * i] = again;
  }
  EXPECT_EQ(pool.Block_Count(), 4u);

  // All freed: the blocks go back to the system, one kept for the next fill, which uses it.
  for (void* p : objects) pool.Free(p);
  EXPECT_EQ(pool.Block_Count(), 1u);
  void* next = pool.Allocate();
  EXPECT_EQ(pool.Block_Count(), 1u);
  pool.Free(next);
  EXPECT_EQ(pool.Block_Count(), 1u);
}

TEST(BlockPool, ThreadsShareOnePool) {
  T_Block_Pool pool(kObject);
  constexpr int kThreads = 4, kRounds = 20000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&pool, t] {
      std::vector<unsigned char*> mine;
      for (int i = 0; i < kRounds; ++i) {
        auto* p = static_cast<unsigned char*>(pool.Allocate());
        std::memset(p, t + 1, kObject);
        mine.push_back(p);
        if (i % 3 == 2) {  // some freed on the way, so that threads take each other's places
          pool.Free(mine.front());
          mine.erase(mine.begin());
        }
      }
      for (unsigned char* p : mine) {
        // Nobody else wrote into an object this thread holds.
        EXPECT_EQ(p[0], t + 1);
        EXPECT_EQ(p[kObject - 1], t + 1);
        pool.Free(p);
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(pool.Block_Count(), 1u);
}

TEST(BlockPool, LargeArraysStartOnALargePageAndSmallOnesComeFromTheHeap) {
  for (const std::size_t bytes : {T_Block_Pool::kBlock_Size, 3 * T_Block_Pool::kBlock_Size + 8}) {
    auto* p = static_cast<unsigned char*>(Allocate_Large(bytes));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % T_Block_Pool::kBlock_Size, 0u) << bytes;
    std::memset(p, 7, bytes);
    EXPECT_EQ(p[bytes - 1], 7);
    Free_Large(p, bytes);
  }
  auto* small = static_cast<unsigned char*>(Allocate_Large(100));
  std::memset(small, 1, 100);
  Free_Large(small, 100);  // the sanitizer build tells a mismatched free
}

}  // namespace zyl::ZYL_TEST_FILE
