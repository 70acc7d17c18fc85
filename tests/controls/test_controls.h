#pragma once

// A captioned test control: a caption label and an inner edit box, the smallest concrete control
// that exercises the control chain the way the edits do.

#include <string>

#include "controls/basic_controls.h"
#include "platform/ui/edits.h"

namespace zyl::testing {

class Test_Caption_Control : public O_Basic_caption_Control {
 public:
  explicit Test_Caption_Control(platform::Component* owner) : O_Basic_caption_Control(owner) {
    edit_ = new O_Inner_Edit(this);
    edit_->set_parent(this);
    edit_->set_tab_stop(true);
    Edit_Ctrl(edit_);
  }

  O_Inner_Edit& Edit() const { return *edit_; }
  int screen_writes = 0;

  void Buffer2Screen(T_Language language) override {
    ++screen_writes;
    edit_->set_text_silently(Screen_Text(language));
  }
  void Screen2Buffer() override { asValue()->AsText(edit_->text()); }
  // The edit part shows the value of the new language.
  using O_Basic_caption_Control::Language;
  void Language(T_Language language) override {
    O_Basic_caption_Control::Language(language);
    DoBuffer2Screen(Language());
  }

 private:
  O_Inner_Edit* edit_;
};

// Makes a data control of type T named `name` (also its id) and places it on a parent.
template <class T>
T* Place_Control(platform::Component* owner, platform::WinControl* parent, const std::string& name, int left,
                 int top, int width = 200, int height = 21) {
  auto* c = new T(owner);
  c->set_name(name);
  c->ID(name);
  c->set_parent(parent);
  c->set_bounds(left, top, width, height);
  return c;
}

// Places a captioned control on a parent.
inline Test_Caption_Control* Make_Control(platform::Component* owner, platform::WinControl* parent,
                                          const std::string& name, int left, int top, int width = 200,
                                          int height = 21) {
  auto* c = Place_Control<Test_Caption_Control>(owner, parent, name, left, top, width, height);
  c->Put_Caption_Width(80);
  return c;
}

}  // namespace zyl::testing
