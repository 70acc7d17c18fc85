#pragma once

// A framework form for tests of the controls (and of the grids above them): a platform form that
// implements the form services the controls call, answers what the test sets, and records what the
// controls asked of it. The form engine's real forms implement the same services.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/control_lists.h"
#include "controls/data_control.h"
#include "controls/form_services.h"
#include "platform/ui/form.h"

namespace zyl::testing {

class Test_Form : public platform::Form, public O_Form_Services {
 public:
  explicit Test_Form(T_Form_Type type = T_Form_Type::ftDE_Form, platform::Component* owner = nullptr)
      : platform::Form(owner), type_(type) {}

  // --- what the test sets
  T_Form_Type type_;
  o_form_data data;
  T_Form_state states;
  bool hidden = false;
  bool system_form = false;
  O_Table_Info* table_info = nullptr;
  T_Logic rec_exist = LOGIC_FALSE;
  T_Logic has_transaction = LOGIC_FALSE;
  // The form's key control (Is_Key_Control answers "1" for it).
  const O_CustomControl* key_control = nullptr;
  std::string date_ctrl_id;
  bool background_picture = false;
  // The segment dialog the data-entry form keeps for its key (not owned).
  TSegment_Data* segments_form = nullptr;
  // Answers of the form checks, by check; each call is recorded in `calls`.
  T_Result foreign_result = 0, first_result = 0, last_result = 0, key_result = 0;
  O_Controls F_Form_Controls;

  // --- what the controls asked
  std::vector<std::string> calls;
  std::vector<T_Result> shown_errors;
  std::vector<std::string> released_locks;
  int started = 0;

  // --- the services
  T_Form_Type Form_Type() const override { return type_; }
  std::string Date_Ctrl_Id() const override { return date_ctrl_id; }
  bool Has_Background_Picture() const override { return background_picture; }
  platform::Form& Platform_Form() override { return *this; }
  o_form_data& form_data() override { return data; }
  void Add_Form_State(T_Form_Operation s) override { states.include(s); }
  void Remove_Form_State(T_Form_Operation s) override { states.exclude(s); }
  T_Logic Running_State(T_Form_Operation s) const override { return states.contains(s) ? '1' : '0'; }
  bool in_hidden_state() const override { return hidden; }
  platform::WinControl* Get_Active_Control() const override { return active_control(); }
  O_CustomControl* Get_Control(std::string_view id) const override { return F_Form_Controls.Get_Control(id); }
  void GoNextControlOf(platform::WinControl* control, bool forward) override {
    calls.push_back(forward ? "GoNextControlOf forward" : "GoNextControlOf backward");
    select_next(control, forward, true);
  }
  bool Last_Move_Forward() const override { return last_move_forward(); }
  platform::WinControl* Controled_Not_Entered() const override { return not_entered_.get(); }
  void Set_Controled_Not_Entered() override { not_entered_ = active_control(); }
  void Clear_Controled_Not_Entered() override { not_entered_ = nullptr; }
  O_Controls& Get_Controls() override { return F_Form_Controls; }
  O_CustomControl* Get_CustomControl(std::string_view id) const override { return Get_Control(id); }
  T_Logic DataChanged() const override { return data_changed_; }
  void DataChanged(T_Logic changed) override { data_changed_ = changed; }
  T_Logic Execute_Error(T_Result code) override {
    if (code == 0) return LOGIC_TRUE;
    shown_errors.push_back(code);
    return LOGIC_FALSE;
  }
  // Starts the form once: every data control gets on_activate_form once, window controls depth
  // first in child order; afterwards the form counts as unchanged.
  void Start_Form() override {
    if (started++ > 0) return;
    Register_Controls();
    states.include(T_Form_Operation::foStart);
    Visit_Data_Controls(*this, [](O_PreControl& c) { c.on_activate_form(); });
    states.exclude(T_Form_Operation::foStart);
    DataChanged(LOGIC_FALSE);
  }

  // --- what the form engine does and the tests need of it
  // Lists the data controls the form owns that are not listed yet (the form lists its controls
  // once they are built: while a component is being inserted it is not yet a control).
  void Register_Controls() {
    for_each_component([this](platform::Component& c) {
      if (auto* control = dynamic_cast<O_Control*>(&c); control && control->owner() == this)
        F_Form_Controls.add(control);
    });
  }
  // The form's language: every data control takes it and the form as its parent form.
  void Set_Language(T_Language language) {
    Register_Controls();
    states.include(T_Form_Operation::foLanguage);
    Visit_Data_Controls(*this, [this, language](O_PreControl& c) {
      c.ParentForm(this);
      c.Language(language);
    });
    states.exclude(T_Form_Operation::foLanguage);
  }
  bool Is_System_Form() const override { return system_form; }
  T_Result Release_Record_Lock(std::string_view dict_id) override {
    released_locks.emplace_back(dict_id);
    return 0;
  }
  O_Table_Info* Form_Table_Info() const override { return table_info; }
  T_Logic RecExist() const override { return rec_exist; }
  T_Logic F_Has_Transaction() const override { return has_transaction; }
  T_Logic Is_Key_Control(const O_CustomControl& c) const override { return &c == key_control ? '1' : '0'; }
  TSegment_Data* Segments_Data_Form() const override { return segments_form; }
  void Copy_Segments2Additional(O_CustomControl& c) override {
    calls.push_back("Copy_Segments2Additional " + c.ID());
  }
  T_Result Valid_Foreign_Id(O_CustomControl&, T_Logic must_exist, O_Flds*) override {
    calls.push_back(std::string("Valid_Foreign_Id ") + must_exist);
    return foreign_result;
  }
  T_Result Valid_first_Id(O_CustomControl&, T_Logic must_exist) override {
    calls.push_back(std::string("Valid_first_Id ") + must_exist);
    return first_result;
  }
  T_Result Valid_last_Id(O_CustomControl&, T_Logic must_exist) override {
    calls.push_back(std::string("Valid_last_Id ") + must_exist);
    return last_result;
  }
  T_Result Valid_Id(O_CustomControl&) override {
    calls.push_back("Valid_Id");
    return key_result;
  }

 private:
  static void Visit_Data_Controls(platform::WinControl& parent,
                                  const std::function<void(O_PreControl&)>& visit) {
    for (int i = 0; i < parent.control_count(); ++i) {
      platform::Control* child = parent.control(i);
      if (auto* data = dynamic_cast<O_PreControl*>(child)) visit(*data);
      if (auto* win = dynamic_cast<platform::WinControl*>(child)) Visit_Data_Controls(*win, visit);
    }
  }

  T_Logic data_changed_ = LOGIC_FALSE;
  platform::ComponentRef<platform::WinControl> not_entered_;
};

}  // namespace zyl::testing
