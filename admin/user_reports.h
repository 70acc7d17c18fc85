#pragma once

// The users' own reports. A report is a code of the type "USER_REP" (dictionary S_USER_REP) with a
// description and a place in the main menu:
// - `TO_USER_REP_DEF` ("O_USER_REP_DEF") keeps the definition; its save writes the menu item
//   "Q_<module>_<company>_<id>" under the chosen father item (opening "O_Q_User_Rep" with the report id)
//   and, when missing, the report's criteria file "UREP/Q_<module>_<company>_<id>.URQ" (from/to code,
//   from/to date) and an empty layout file "UREP/R_<module>_<company>_<id>.URP"; existing files are
//   never touched. Its delete removes the menu item, the files stay.
// - `TO_Q_User_Rep` ("O_Q_User_Rep", from the menu item) builds its criteria controls from the
//   criteria file and fires `TO_R_User_Rep` ("O_R_USER_REP"), which builds its report from the layout
//   file (the layout reader's rules: names inside the data folder, each statement one read-only
//   SELECT, criteria bound).
// The layout files carry statements the program runs: writing a definition (its row, its menu item,
// its files) is an administrator's or a module super user's, checked in the services. While the
// report is generated no message box shows (a report's queries must not stop it); before and after,
// boxes show as always.
//
// User-interface thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/de_form.h"
#include "forms/form_decl.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"

namespace zyl {

class O_ListBox;
class o_button;

inline constexpr T_Result NO_MENU_CHOSEN = -1095;     // "No Menu choosen"
inline constexpr T_Result REP_OF_OTHER_MODULE = -1166;  // the report belongs to another module

// A report id names files: letters, digits and "_" only.
bool Valid_User_Rep_Id(std::string_view rep_id);
// The menu item's id: "Q_" + module + "_" + company + "_" + report id.
std::string User_Rep_Menu_Id(std::string_view session_id, std::string_view module_id, std::string_view rep_id);
// The files' names relative to the data folder.
std::string User_Rep_Criteria_File(std::string_view session_id, std::string_view module_id, std::string_view rep_id);
std::string User_Rep_Layout_File(std::string_view session_id, std::string_view module_id, std::string_view rep_id);

// The menu item of the report under the father item, written or replaced.
T_Result Save_Rep_Menu(std::string_view session_id, std::string_view module_id, std::string_view rep_id,
                       std::string_view aname, std::string_view lname, std::string_view father_id);
// The default criteria file and an empty layout file, each only when missing.
T_Result Ensure_Rep_Files(std::string_view session_id, std::string_view module_id, std::string_view rep_id);
// The menu item removed.
T_Result Delete_Rep_Menu(std::string_view session_id, std::string_view module_id, std::string_view rep_id);

class TO_USER_REP_DEF : public O_DEForm {
 public:
  explicit TO_USER_REP_DEF(platform::Component* owner);
  O_Control* Ctrl(std::string_view id) const;
  // The father item's id and captions from the report's stored menu item.
  void Load_Father_Menu();

 private:
  T_Logic O_DEFrmProp1Before_Save();
  T_Logic O_DEFrmProp1After_Save();
};

class TO_Q_User_Rep : public O_RQForm {
 public:
  explicit TO_Q_User_Rep(platform::Component* owner);
  // The report's id (the menu item's parameter).
  std::string Rep_Id() const;
  O_ROForm* GetROForm();
  // The dictionaries of the criteria file's ADVANCE_BTN_SEC (its DICT list), copied.
  void fill_Advanced_filter_list(const T_Strings& dict_ids) override { F_Advanced_filter_list = dict_ids; }
  const T_Strings& Advanced_Filter_List() const { return F_Advanced_filter_list; }
  // Adv_Selection: the advanced selection over those dictionaries; its ranges show in WHERE_LIST
  // and its conditions become the report's extra WHERE lines (none when cancelled).
  void Adv_SelectionClick() { Apply_Adv_Selection(); }

 private:
  void O_RQFrmProp1StartForm();
  // With no dictionaries the advanced button and its list box hide; the criteria controls move up by
  // the list box's height, and with dictionaries the list box and button go under them.
  void Arrange_Adv_Selection();
  void Apply_Adv_Selection();
  T_Strings F_Advanced_filter_list;
  O_ListBox* f_where_list = nullptr;    // a child the form owns
  o_button* f_adv_btn = nullptr;  // a child the form owns
};

class TO_R_User_Rep : public O_ROForm {
 public:
  explicit TO_R_User_Rep(platform::Component* owner);
  ~TO_R_User_Rep() override;
  std::string rep_id;
  // Whether the layout file was read.
  bool Layout_Loaded() const { return f_loaded; }

  // --- what the layout file registers while it is read
  void add_grp_print_data(std::string_view grp_id, std::string_view flds) override;
  void add_grp_fld_name_data(std::string_view grp_id, std::string_view arabic_flds,
                             std::string_view latin_flds) override;
  void add_ctrl_fld_name_data(std::string_view col_id, std::string_view ctrl_name) override;
  // --- the hooks the file's items, columns, groups and tables are bound to
  void user_item_arabic_Value_Event(O_Rep_Custom_Item& item, O_Value& value) override;
  void user_item_latin_Value_Event(O_Rep_Custom_Item& item, O_Value& value) override;
  void user_befor_print_Row(T_Logic& result) override;
  void user_col_arabic_Value_Event(O_Rep_Column& column, O_Value& value, int row_no) override;
  void user_col_latin_Value_Event(O_Rep_Column& column, O_Value& value, int row_no) override;
  void Grp_check_event(O_Rep_Group& group, O_Flds& record) override;
  void get_grp_Arabic_caption(O_Rep_Custom_Item& group, O_Value& value) override;
  void get_grp_Latin_caption(O_Rep_Custom_Item& group, O_Value& value) override;
  void assign_query_params_flds(o_rep_table_abs& table, O_Flds& record) override;

  // Every text value cut after its first "." ("A.ACC_ID" is ACC_ID): what criteria and rows hand
  // the report's own statements.
  static void Strip_Text_Aliases(O_Flds& record);
  // The report built from its layout file (once): before its first generation on every road.
  void O_ROFrmProp1StartForm();

 protected:
  // While the report is open no message box shows; its close shows them again.
  T_Result Activate_Form() override;
  void DeActivate_Form() override;

 private:
  void O_ROFrmProp1CloseForm();
  void End_Silence();
  // The parameter sources, each adding the fields the record lacks.
  void Add_Criteria_Flds(O_Flds& record) const;
  void Add_Main_Query_Flds(O_Flds& record) const;
  void Add_Header_Items_Flds(O_Flds& record) const;
  void Add_Table_Query_Flds(O_Flds& record) const;
  void Add_Table_Row_Flds(O_Flds& record) const;
  O_Query* F_Rep_query() const;
  O_Query* F_table_row_query() const;
  o_rep_table_abs* First_Table() const;
  // The first row of the item's or column's own statement; nil without one.
  std::unique_ptr<O_Flds> Run_Own_Query(O_Query& query, O_Flds& params);
  std::unique_ptr<O_Flds> Run_Item_Query(const O_Rep_Custom_Item& item);
  std::unique_ptr<O_Flds> Run_Column_Query(const O_Rep_Column& column);
  void Get_Column_Value(O_Rep_Column& column, O_Value& value, T_Language language);
  void Apply_Column_Controls();
  void Build_Group_Caption(const O_Rep_Custom_Item& group, O_Value& value, T_Language language);

  O_Flds f_table_row_query_flds;
  std::map<std::string, std::string> f_Grp_Print_List;
  std::map<std::string, std::pair<std::string, std::string>> f_Grp_flds_List;
  std::vector<std::pair<std::string, std::string>> f_col_ctrl_fld_name_List;
  bool f_loaded = false;
  bool f_started = false;
  bool f_silent = false;       // silent mode pushed for the generation running
  bool f_open_silent = false;  // silent mode pushed while the report is open
};

void Register_User_Report_Forms();
void Unregister_User_Report_Forms();

}  // namespace zyl
