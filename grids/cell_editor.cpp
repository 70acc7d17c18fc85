#include "grids/cell_editor.h"

#include <vector>

#include "controls/basic_controls.h"
#include "controls/choice_controls.h"
#include "controls/date_edit.h"
#include "controls/mask_edit.h"
#include "controls/memo.h"
#include "controls/num_edit.h"
#include "controls/pre_edit.h"
#include "foundation/sys_params.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/lists.h"

namespace zyl {

using platform::ComponentRef;
using platform::WinControl;

void O_Cell_Editor::Language(T_Language language) {
  f_language = language;
  if (WinControl* c = Control())
    c->set_bidi_mode(Lang_Direction(language) == 0 ? platform::BiDiMode::bdRightToLeft
                                                   : platform::BiDiMode::bdLeftToRight);
}

void O_Cell_Editor::Mode(T_Control_Mode mode) {
  f_mode = mode;
  WinControl* c = Control();
  if (c == nullptr) return;
  switch (mode) {
    case T_Control_Mode::CONTROL_IS_HIDDEN:
    case T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN:
      c->set_visible(false);
      break;
    case T_Control_Mode::CONTROL_IS_DISPLAYED:
    case T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP:
    case T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED:
      Apply_Read_Only(true);
      c->set_visible(true);
      break;
    default:
      Apply_Read_Only(false);
      c->set_visible(true);
      break;
  }
}

void O_Cell_Editor::Reset() {
  Set_Value_Text(T_Language::ARABIC, "");
  Set_Value_Text(T_Language::LATIN, "");
}

void O_Cell_Editor::Place(int left, int top, int width, int height) {
  WinControl* c = Control();
  if (c == nullptr) return;
  if (c->left() != left || c->top() != top || c->width() != width || c->height() != height)
    c->set_bounds(left, top, width, height);
}

bool O_Cell_Editor::Focus() {
  WinControl* c = Key_Control();
  return c != nullptr && c->visible() && c->set_focus();
}

namespace {

// The grid's navigation keys must reach the grid through the editor, so the editors ask for them.
template <typename W>
W* make_widget(platform::Component* owner, WinControl* parent) {
  auto* w = new W(owner);
  w->set_parent(parent);
  w->set_visible(false);
  w->set_wants(platform::WantKey::wkTab, true);
  w->set_wants(platform::WantKey::wkArrows, true);
  w->set_wants(platform::WantKey::wkReturn, true);
  return w;
}

// A data control of the controls layer as the editor. Its buffers hold the value; what the user
// types reaches them through the control's own inner box, and its change event is the editor's.
// The editor owns its control, outside the form's tree of components: a form takes every data
// control it owns (however deep) as one of its own and sets its mode, language and value in its
// passes, which would show every column's editor over the grid, empty. Only the column drives it.
// The modes in which a cell's box shows its value without taking typing.
bool Shows_Only(T_Control_Mode mode) {
  return mode == T_Control_Mode::CONTROL_IS_DISPLAYED || mode == T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP ||
         mode == T_Control_Mode::CONTROL_IS_ALWAYS_DISPLAYED;
}

class Control_Editor : public O_Cell_Editor {
 public:
  explicit Control_Editor(O_Control* control) : f_control(control) {
    if (platform::Component* owner = control->owner()) owner->remove_component(control);
    control->set_visible(false);
    if (auto* captioned = dynamic_cast<O_Basic_caption_Control*>(control)) {
      captioned->Put_Caption_Width(0);
      captioned->Set_Name_Width(0);
    }
    if (WinControl* keys = Key_Control()) {
      keys->set_wants(platform::WantKey::wkTab, true);
      keys->set_wants(platform::WantKey::wkArrows, true);
      keys->set_wants(platform::WantKey::wkReturn, true);
    }
    control->OnChangeValue = [this](O_Control&) {
      if (f_silent == 0 && On_Change) On_Change();
    };
  }
  ~Control_Editor() override {
    // Null when the grid, its parent, has freed it already.
    if (O_Control* c = f_control.get()) {
      c->OnChangeValue = nullptr;
      delete c;
    }
  }
  O_Control* Data_Control() const override { return f_control.get(); }
  WinControl* Control() const override { return f_control.get(); }
  WinControl* Key_Control() const override {
    if (!f_control) return nullptr;
    WinControl* inner = f_control->Edit_Ctrl();
    return inner != nullptr ? inner : f_control.get();
  }
  std::string Value_Text(T_Language language) const override {
    if (!f_control) return {};
    const O_Value* v = f_control->Get_Buffer(language);
    return v != nullptr ? v->AsText() : std::string();
  }
  void Set_Value_Text(T_Language language, std::string_view text) override {
    O_Control* c = f_control.get();
    if (c == nullptr) return;
    ++f_silent;
    if (O_Value* v = c->Get_Buffer(language)) v->AsText(text);
    c->DoBuffer2Screen(c->Language());
    --f_silent;
  }
  void Language(T_Language language) override {
    O_Cell_Editor::Language(language);
    if (O_Control* c = f_control.get()) {
      ++f_silent;
      c->Language(language);
      c->DoBuffer2Screen(language);
      --f_silent;
    }
  }
  void Mode(T_Control_Mode mode) override {
    f_mode = mode;
    O_Control* c = f_control.get();
    if (c == nullptr) return;
    c->Ctrl_Mode(mode);
    // A cell that only shows takes no typing, whatever mode the box keeps of its own (a box bound to
    // a dictionary keeps the dictionary's; a plain text box has no read-only state of its own).
    if (auto* box = dynamic_cast<platform::Edit*>(Key_Control()))
      box->set_read_only(Shows_Only(mode) || Shows_Only(c->Ctrl_Mode()));
  }
  void Select_All() override {
    if (auto* box = dynamic_cast<platform::Edit*>(Key_Control())) box->select_all();
  }
  void Place(int left, int top, int width, int height) override {
    O_Control* c = f_control.get();
    if (c == nullptr) return;
    if (c->left() == left && c->top() == top && c->width() == width && c->height() == height) return;
    c->set_bounds(left, top, width, height);
    c->Put_Edit_Width(width);
    c->Adjust_Layout();
  }

 private:
  ComponentRef<O_Control> f_control;
  int f_silent = 0;
};

// The single-line text box of a text, code or date cell: the masked edit box in a captionless data
// control of one text value.
class O_Cell_Text_Edit : public O_Basic_Control {
 public:
  explicit O_Cell_Text_Edit(platform::Component* owner) : O_Basic_Control(owner) {
    f_edit = new O_CustomMaskEdit(this);
    f_edit->set_parent(this);
    f_edit->set_tab_stop(true);
    Edit_Ctrl(f_edit);
    Data_Type(T_Data_Type::IS_TEXT);
  }
  void Buffer2Screen(T_Language language) override {
    const std::string text = Screen_Text(language);
    f_edit->set_text_silently(text);
    f_edit->model().Set_Text_Silently(text);
  }
  void Screen2Buffer() override {
    if (O_Value* v = asValue()) v->AsText(f_edit->text());
  }
  void Adjust_Layout() override { f_edit->set_bounds(0, 0, client_width(), client_height()); }

 private:
  O_CustomMaskEdit* f_edit;
};

// The date edit of a date cell: its calendar button belongs to the column, which knows the cell.
class O_Cell_Date_Edit : public O_Date_EDIT {
 public:
  explicit O_Cell_Date_Edit(platform::Component* owner) : O_Date_EDIT(owner) {}
  std::function<void()> On_Fire;
  void Fire_Click_Button() override {
    if (On_Fire)
      On_Fire();
    else
      O_Date_EDIT::Fire_Click_Button();
  }
};

class Date_Editor : public Control_Editor {
 public:
  explicit Date_Editor(O_Cell_Date_Edit* control) : Control_Editor(control), f_date(control) {
    control->On_Fire = [this] {
      if (On_Fire_Button) On_Fire_Button();
    };
  }
  ~Date_Editor() override {
    if (O_Cell_Date_Edit* c = f_date.get()) c->On_Fire = nullptr;
  }

 private:
  ComponentRef<O_Cell_Date_Edit> f_date;
};

// The edit box of a code cell with its search button: the search is the column's, which knows the
// cell, so the button and F5 go to it.
class O_Cell_Search_Edit : public O_PreEDIT {
 public:
  explicit O_Cell_Search_Edit(platform::Component* owner) : O_PreEDIT(owner) {
    Data_Type(T_Data_Type::IS_TEXT);
    Button_Visible(true);
  }
  std::function<void()> On_Fire;
  void Fire_Click_Button() override {
    if (On_Fire && Is_Editable() == LOGIC_TRUE) On_Fire();
  }
};

class Search_Editor : public Control_Editor {
 public:
  explicit Search_Editor(O_Cell_Search_Edit* control) : Control_Editor(control), f_edit(control) {
    control->On_Fire = [this] {
      if (On_Fire_Button) On_Fire_Button();
    };
  }
  ~Search_Editor() override {
    if (O_Cell_Search_Edit* c = f_edit.get()) c->On_Fire = nullptr;
  }

 private:
  ComponentRef<O_Cell_Search_Edit> f_edit;
};

template <typename C>
std::unique_ptr<O_Cell_Editor> control_editor(platform::Component* owner, WinControl* parent) {
  auto* control = new C(owner);
  control->set_parent(parent);
  return std::make_unique<Control_Editor>(control);
}

class Button_Editor : public O_Cell_Editor {
 public:
  Button_Editor(platform::Component* owner, WinControl* parent)
      : f_button(make_widget<platform::PushButton>(owner, parent)) {
    f_button->set_text("...");
    f_button->on_click = [this](platform::Component&) {
      if (On_Change) On_Change();
    };
  }
  ~Button_Editor() override {
    if (platform::PushButton* b = f_button.get()) b->on_click = nullptr;
  }
  WinControl* Control() const override { return f_button.get(); }
  std::string Value_Text(T_Language) const override { return f_button ? f_button->text() : std::string(); }
  void Set_Value_Text(T_Language, std::string_view text) override {
    if (f_button) f_button->set_text(std::string(text));
  }
  void Reset() override { Set_Value_Text(T_Language::LATIN, "..."); }

 protected:
  void Apply_Read_Only(bool read_only) override {
    if (f_button) f_button->set_enabled(!read_only);
  }

 private:
  ComponentRef<platform::PushButton> f_button;
};

}  // namespace

std::unique_ptr<O_Cell_Editor> New_Edit_Editor(platform::Component* owner, WinControl* parent, bool numeric) {
  if (numeric) return control_editor<O_Num_EDIT>(owner, parent);
  return control_editor<O_Cell_Text_Edit>(owner, parent);
}
std::unique_ptr<O_Cell_Editor> New_Search_Editor(platform::Component* owner, WinControl* parent) {
  auto* control = new O_Cell_Search_Edit(owner);
  control->set_parent(parent);
  return std::make_unique<Search_Editor>(control);
}
std::unique_ptr<O_Cell_Editor> New_Date_Editor(platform::Component* owner, WinControl* parent) {
  auto* control = new O_Cell_Date_Edit(owner);
  control->set_parent(parent);
  return std::make_unique<Date_Editor>(control);
}
std::unique_ptr<O_Cell_Editor> New_Check_Editor(platform::Component* owner, WinControl* parent) {
  return control_editor<O_CHECKBOX>(owner, parent);
}
std::unique_ptr<O_Cell_Editor> New_Memo_Editor(platform::Component* owner, WinControl* parent) {
  return control_editor<O_MEMO>(owner, parent);
}
std::unique_ptr<O_Cell_Editor> New_Button_Editor(platform::Component* owner, WinControl* parent) {
  return std::make_unique<Button_Editor>(owner, parent);
}
std::unique_ptr<O_Cell_Editor> New_Control_Editor(O_Control* control) {
  return std::make_unique<Control_Editor>(control);
}
O_Control* Editor_Data_Control(const O_Cell_Editor* editor) {
  const auto* control = dynamic_cast<const Control_Editor*>(editor);
  return control != nullptr ? control->Data_Control() : nullptr;
}

}  // namespace zyl
