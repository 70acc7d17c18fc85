#pragma once

namespace zyl {

// Sets a flag for the length of a scope and restores its old value (re-entry guards).
class Flag_Scope {
 public:
  explicit Flag_Scope(bool& flag) : f_flag(flag), f_old(flag) { flag = true; }
  ~Flag_Scope() { f_flag = f_old; }
  Flag_Scope(const Flag_Scope&) = delete;
  Flag_Scope& operator=(const Flag_Scope&) = delete;

 private:
  bool& f_flag;
  bool f_old;
};

}  // namespace zyl
