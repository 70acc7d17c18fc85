#pragma once

// The form-property components. Every designed form carries exactly one: it holds the form's id,
// caption, language, dictionary, master table and flags, and the handlers of the form's events, which
// the designed form binds in its declaration. It is invisible at run time; the form reads it once
// while it is set up and afterwards calls the handlers it took from it. One class per form kind.
//
// Events veto by setting their T_Logic variable to "0" (the form sets it to "1" before the call).

#include <memory>
#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/values.h"
#include "platform/ui/control.h"

namespace zyl {

class O_Table_Info;
class O_Flds;
class U_Abs_form;

using T_Form_Notify = std::function<void(platform::Component* sender)>;
using T_Form_Logic_Event = std::function<void(platform::Component* sender, T_Logic& go_on)>;
using T_Form_Text_Event = std::function<void(platform::Component* sender, std::string& text)>;
using T_Form_Error_Event = std::function<void(platform::Component* sender, T_Result& result)>;
using T_Form_Flds_Event = std::function<void(platform::Component* sender, O_Flds& record)>;

class O_PREFrmProp : public platform::GraphicControl {
 public:
  explicit O_PREFrmProp(platform::Component* owner);
  ~O_PREFrmProp() override;

  static constexpr int kHeight = 32;

  // Stored upper-cased.
  const std::string& Id() const { return f_id; }
  void Id(std::string_view id);
  T_Language Language() const { return f_language; }
  // At run time every control of the owning form that follows a language takes it too.
  void Language(T_Language language);
  O_Text& Caption() { return *f_caption; }
  const O_Text& Caption() const { return *f_caption; }
  const std::string& Caption_Id() const { return f_caption_id; }
  void Caption_Id(std::string_view id) { f_caption_id = id; }
  const std::string& Dict_ID() const { return f_dict_id; }
  void Dict_ID(std::string_view id);
  O_Table_Info* Master_Table_Info() const { return f_master_table; }
  void Master_Table_Info(O_Table_Info* table);
  const std::string& Master_Table_Info_name() const { return f_master_table_name; }
  // The single character "0" is the designer's empty value and counts as empty.
  std::string Main_Menu_Id() const;
  void Main_Menu_Id(std::string_view id) { f_main_menu_id = id; }
  std::string Key_Group_Id;
  bool Confirm_Close = false;
  bool release_On_Close = true;
  bool Caption_From_Menu = false;
  bool Show_In_Area = false;
  bool Lock_Controls = false;
  std::string Bgrnd_ResID;

  T_Form_Notify OnStartForm;
  T_Form_Notify before_Start_form;
  T_Form_Notify after_Start_Form;
  T_Form_Notify OnCloseForm;

  // The height is always 32, whatever the design asks.
  void set_bounds(int left, int top, int width, int height) override;

 private:
  U_Abs_form* owner_form() const;
  std::string f_id;
  T_Language f_language = T_Language::LATIN;
  std::unique_ptr<O_Text> f_caption;
  std::string f_caption_id;
  std::string f_dict_id;
  O_Table_Info* f_master_table = nullptr;
  std::string f_master_table_name;
  std::string f_main_menu_id;
};

class O_IFFrmProp : public O_PREFrmProp {
 public:
  explicit O_IFFrmProp(platform::Component* owner) : O_PREFrmProp(owner) {}
  T_Logic Use_Distr = LOGIC_FALSE;
  T_Form_Notify OnClear;
};

// Data-entry forms.
class O_DEFrmProp : public O_IFFrmProp {
 public:
  explicit O_DEFrmProp(platform::Component* owner) : O_IFFrmProp(owner) {}

  // Without an OnSave, OnDelete or navigation handler the default operation runs only when true.
  bool Default_Events = false;
  T_Form_Logic_Event Before_Save;
  T_Form_Notify OnSave;
  T_Form_Flds_Event Saved_Flds_Event;
  T_Form_Logic_Event After_Save;
  T_Form_Notify before_db_trans, After_db_trans, After_Commit, After_Rollback;
  T_Form_Logic_Event Before_Delete;
  T_Form_Notify OnDelete;
  T_Form_Logic_Event After_Delete;
  T_Form_Logic_Event Before_Clear_Form;
  T_Form_Notify OnPrint;
  T_Form_Logic_Event before_Print_event;
  T_Form_Notify after_Print_event;
  T_Form_Notify OnFirst, OnLast, OnNext, OnPrev;
  T_Form_Error_Event after_approve_event;
  T_Form_Text_Event Menu_Form_Id_Event, Menu_Form_Param_Event, Menu_Exe_Name_Event, Menu_Dict_Id_Event,
      Menu_Access_Type_Event;
  bool Add2Menu = false;
  std::string Date_ctrl_Id, level_ctrl_id, detailed_ctrl_id;
  std::string PrePrintedName;
  T_Form_Notify OnPrePrint;  // kept in designs; the form engine does not fire it
};

// Search forms.
class O_SFrmProp : public O_IFFrmProp {
 public:
  explicit O_SFrmProp(platform::Component* owner) : O_IFFrmProp(owner) {}
  // "1": one filter control per visible grid column.
  T_Logic create_search_ctrls = LOGIC_TRUE;
};

// Query forms.
class O_QFrmProp : public O_IFFrmProp {
 public:
  explicit O_QFrmProp(platform::Component* owner) : O_IFFrmProp(owner) {}
  T_Form_Notify OnPrint, after_Print_event, OnFirst, OnLast, OnNext, OnPrev, OnDoIt;
  T_Form_Logic_Event before_Print_event, Before_Clear_Form;
  bool Default_Events = false;
};

// Report criteria forms.
class O_RQFrmProp : public O_IFFrmProp {
 public:
  explicit O_RQFrmProp(platform::Component* owner) : O_IFFrmProp(owner) {}
  const std::string& ROForm_Id() const { return f_roform_id; }
  void ROForm_Id(std::string_view id);
  T_Form_Notify Before_Fire, after_Fire;
  T_Rep_Sum_Type Sum_Rep_Columns = T_Rep_Sum_Type::rstNone;
  T_Form_Logic_Event Before_Clear_Form;

 private:
  std::string f_roform_id;
};

// Process forms.
class O_PFrmProp : public O_IFFrmProp {
 public:
  explicit O_PFrmProp(platform::Component* owner) : O_IFFrmProp(owner), Button_Caption("تشغيل", "PROCESS") {}
  O_Text Button_Caption;
  std::string Button_Caption_Id;
  T_Logic clear_after_process = LOGIC_FALSE;
  T_Form_Notify OnDoIt, After_Commit, After_Rollback, before_db_trans, After_db_trans;
  T_Form_Logic_Event Before_Clear_Form;
};

// Report output forms.
class O_ROFrmProp : public O_IFFrmProp {
 public:
  explicit O_ROFrmProp(platform::Component* owner) : O_IFFrmProp(owner) {}
  T_Form_Notify OnPrint, after_Print_event, OnSave, OnPrintPreview, OnSearch, OnSplitVertically,
      OnSplitHorizontally;
  T_Form_Logic_Event before_Print_event;
  T_Logic Pass_Obj_SQL = LOGIC_TRUE;
  T_Logic allow_sort_columns = LOGIC_FALSE;
  T_Logic fixed_width = LOGIC_FALSE;
};

// Runs a veto event: "1" when there is no handler or the handler left the variable at "1".
T_Logic Fire_Logic_Event(const T_Form_Logic_Event& event, platform::Component* sender);

}  // namespace zyl
