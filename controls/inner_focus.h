#pragma once

// The inner platform control of a data control (check box, radio group, memo): its focus entry
// and exit run the data control's checks, as the inner edit box's do.

#include "controls/data_control.h"

namespace zyl {

template <class Base>
class O_Inner_Focus : public Base {
 public:
  using Base::Base;
  bool do_enter() override {
    if (auto* c = dynamic_cast<O_Control*>(this->parent()); c && !c->Focus_Enter()) return false;
    return Base::do_enter();
  }
  bool do_exit() override {
    if (auto* c = dynamic_cast<O_Control*>(this->parent()); c && !c->Focus_Exit()) return false;
    return Base::do_exit();
  }
};

}  // namespace zyl
