#pragma once

// The system's two languages as the report tests need them (Arabic first, read right to left;
// Latin second, left to right), set for the life of the object and put back afterwards.

#include "foundation/sys_params.h"

namespace zyl::testing {

class Report_Languages {
 public:
  Report_Languages() {
    auto& p = Main_Sys_Params();
    l1_ = p.Lang1();
    l2_ = p.Lang2();
    d1_ = p.Lang1_Direction();
    d2_ = p.Lang2_Direction();
    p.Lang1(T_Language::ARABIC);
    p.Lang2(T_Language::LATIN);
    p.Lang1_Direction(0);
    p.Lang2_Direction(1);
  }
  ~Report_Languages() {
    auto& p = Main_Sys_Params();
    p.Lang1(l1_);
    p.Lang2(l2_);
    p.Lang1_Direction(d1_);
    p.Lang2_Direction(d2_);
  }
  Report_Languages(const Report_Languages&) = delete;
  Report_Languages& operator=(const Report_Languages&) = delete;

 private:
  T_Language l1_, l2_;
  int d1_, d2_;
};

}  // namespace zyl::testing
