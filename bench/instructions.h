#pragma once

// Instructions counted by callgrind when a bench runs under it (else nothing): collection is off
// (--collect-atstart=no --instr-atstart=no) but for the stretches between Start() and Stop(); Take()
// dumps what was collected since the last Take() and reads its total back from the dump file, which
// callgrind names after its output file (ZYL_BENCH_CALLGRIND_OUT, else its default
// callgrind.out.<pid> in the current folder) with the dump's number appended.

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ZYL_BENCH_CALLGRIND 1
#endif

namespace zyl::bench {

class T_Instructions {
 public:
  using T_Fail = void (*)(const std::string& what);
  explicit T_Instructions(T_Fail fail) : fail_(fail) {
#ifdef ZYL_BENCH_CALLGRIND
    on_ = RUNNING_ON_VALGRIND != 0;
    const char* out = std::getenv("ZYL_BENCH_CALLGRIND_OUT");
    base_ = out != nullptr && *out != '\0' ? out : "callgrind.out." + std::to_string(getpid());
#endif
  }
  bool on() const { return on_; }
  void Start() {
#ifdef ZYL_BENCH_CALLGRIND
    if (on_) {
      CALLGRIND_START_INSTRUMENTATION;
      CALLGRIND_TOGGLE_COLLECT;
    }
#endif
  }
  void Stop() {
#ifdef ZYL_BENCH_CALLGRIND
    if (on_) CALLGRIND_TOGGLE_COLLECT;
#endif
  }
  long long Take() {
#ifdef ZYL_BENCH_CALLGRIND
    if (!on_) return 0;
    CALLGRIND_DUMP_STATS;
    std::ifstream dump(base_ + "." + std::to_string(++dumps_));
    if (!dump)
      fail_("callgrind's dump " + base_ + "." + std::to_string(dumps_) +
            " is not there (run in the folder callgrind writes to, or set ZYL_BENCH_CALLGRIND_OUT to its "
            "--callgrind-out-file)");
    for (std::string line; std::getline(dump, line);)
      if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0)
        return std::atoll(line.c_str() + line.find(':') + 1);
    fail_("no totals in callgrind's dump");
#endif
    return 0;
  }

 private:
  T_Fail fail_;
  bool on_ = false;
  std::string base_;
  int dumps_ = 0;
};

}  // namespace zyl::bench
