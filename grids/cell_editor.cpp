#include "grids/cell_editor.h"

#include <vector>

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
  WinControl* c = Control();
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

// Keeps both languages' texts; the widget shows the one of the editor's language.
class Edit_Editor : public O_Cell_Editor {
 public:
  Edit_Editor(platform::Component* owner, WinControl* parent, bool numeric)
      : f_edit(make_widget<platform::Edit>(owner, parent)) {
    if (numeric) f_edit->set_alignment(platform::Alignment::taRightJustify);
    f_edit->on_change = [this](platform::Component&) {
      texts()[index(f_language)] = f_edit->text();
      if (On_Change) On_Change();
    };
  }
  ~Edit_Editor() override {
    if (platform::Edit* e = f_edit.get()) e->on_change = nullptr;
  }
  WinControl* Control() const override { return f_edit.get(); }
  std::string Value_Text(T_Language language) const override { return f_texts[index(language)]; }
  void Set_Value_Text(T_Language language, std::string_view text) override {
    f_texts[index(language)] = std::string(text);
    if (index(language) == index(f_language) && f_edit) f_edit->set_text_silently(std::string(text));
  }
  void Language(T_Language language) override {
    O_Cell_Editor::Language(language);
    if (f_edit) f_edit->set_text_silently(f_texts[index(language)]);
  }

 protected:
  void Apply_Read_Only(bool read_only) override {
    if (f_edit) f_edit->set_read_only(read_only);
  }

 private:
  static int index(T_Language language) { return language == Get_Lang1() ? 0 : 1; }
  std::string* texts() { return f_texts; }
  ComponentRef<platform::Edit> f_edit;
  std::string f_texts[2];
};

class Memo_Editor : public O_Cell_Editor {
 public:
  Memo_Editor(platform::Component* owner, WinControl* parent)
      : f_memo(make_widget<platform::Memo>(owner, parent)) {
    f_memo->set_wants(platform::WantKey::wkReturn, false);
    f_memo->on_change = [this](platform::Component&) {
      f_texts[index(f_language)] = f_memo->text();
      if (On_Change) On_Change();
    };
  }
  ~Memo_Editor() override {
    if (platform::Memo* m = f_memo.get()) m->on_change = nullptr;
  }
  WinControl* Control() const override { return f_memo.get(); }
  std::string Value_Text(T_Language language) const override { return f_texts[index(language)]; }
  void Set_Value_Text(T_Language language, std::string_view text) override {
    f_texts[index(language)] = std::string(text);
    if (index(language) == index(f_language) && f_memo) f_memo->set_text_silently(std::string(text));
  }
  void Language(T_Language language) override {
    O_Cell_Editor::Language(language);
    if (f_memo) f_memo->set_text_silently(f_texts[index(language)]);
  }

 protected:
  void Apply_Read_Only(bool read_only) override {
    if (f_memo) f_memo->set_read_only(read_only);
  }

 private:
  static int index(T_Language language) { return language == Get_Lang1() ? 0 : 1; }
  ComponentRef<platform::Memo> f_memo;
  std::string f_texts[2];
};

// One logic value ("0"/"1") for both languages.
class Check_Editor : public O_Cell_Editor {
 public:
  Check_Editor(platform::Component* owner, WinControl* parent)
      : f_check(make_widget<platform::CheckBox>(owner, parent)) {
    f_check->on_click = [this](platform::Component&) {
      if (f_silent == 0 && On_Change) On_Change();
    };
  }
  ~Check_Editor() override {
    if (platform::CheckBox* c = f_check.get()) c->on_click = nullptr;
  }
  WinControl* Control() const override { return f_check.get(); }
  std::string Value_Text(T_Language) const override { return f_check && f_check->checked() ? "1" : "0"; }
  void Set_Value_Text(T_Language, std::string_view text) override {
    if (!f_check) return;
    ++f_silent;
    f_check->set_checked(text == "1");
    --f_silent;
  }

 protected:
  void Apply_Read_Only(bool read_only) override {
    if (f_check) f_check->set_enabled(!read_only);
  }

 private:
  ComponentRef<platform::CheckBox> f_check;
  int f_silent = 0;
};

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
  return std::make_unique<Edit_Editor>(owner, parent, numeric);
}
std::unique_ptr<O_Cell_Editor> New_Check_Editor(platform::Component* owner, WinControl* parent) {
  return std::make_unique<Check_Editor>(owner, parent);
}
std::unique_ptr<O_Cell_Editor> New_Memo_Editor(platform::Component* owner, WinControl* parent) {
  return std::make_unique<Memo_Editor>(owner, parent);
}
std::unique_ptr<O_Cell_Editor> New_Button_Editor(platform::Component* owner, WinControl* parent) {
  return std::make_unique<Button_Editor>(owner, parent);
}

}  // namespace zyl
