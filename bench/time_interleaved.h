#pragma once

// Both sides of a bench timed in turns: the helper every ratio bench uses.

#include <chrono>
#include <functional>
#include <vector>

namespace zyl::bench {

// Each side once to warm up (the dictionaries, the fonts, the page cache), then `rounds` rounds of
// both, taking turns to go first; the milliseconds of each side's runs. `before`, when given, runs
// untimed before every timed part (a start state both sides share).
inline void Time_Interleaved(int rounds, const std::function<void()>& ours, const std::function<void()>& plain,
                             std::vector<double>& ours_ms, std::vector<double>& plain_ms,
                             const std::function<void()>& before = nullptr) {
  auto time = [&before](const std::function<void()>& work) {
    if (before) before();
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  };
  ours();
  plain();
  for (int r = 0; r < rounds; ++r) {
    if (r % 2 == 0) {
      ours_ms.push_back(time(ours));
      plain_ms.push_back(time(plain));
    } else {
      plain_ms.push_back(time(plain));
      ours_ms.push_back(time(ours));
    }
  }
}

}  // namespace zyl::bench
