#pragma once

// The account activity's two forms: `TQ_ACTIVITY` ("Q_ACTIVITY"), the criteria form the menu item
// "Account Activity" opens, and `TR_Activity` ("R_ACTIVITY"), the report form its Display (F4)
// fires: the voucher lines of the chosen codes grouped by the order levels, each innermost group
// opened by its balance brought forward ("Open Balance :") and followed by its totals, a running
// balance, the report's totals, and a double click on a voucher number that opens the voucher.
//
// The criteria form hands the report its choices as `T_Activity_Criteria` (activity.h), which builds
// the statement with every value bound; no SQL text travels through controls.
//
// User-interface thread only.

#include <string>
#include <string_view>

#include "ledger_reports/activity.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"

namespace zyl {

class O_Control;
class O_ListBox;
class O_Rep_Column;
class O_Rep_Group;
class O_Text_Item;
class o_rep_table;

class TQ_ACTIVITY : public O_RQForm {
 public:
  explicit TQ_ACTIVITY(platform::Component* owner);

  O_Control* Ctrl(std::string_view id) const;
  // The choices of the form as the report reads them.
  T_Activity_Criteria Criteria() const;

  // --- the grouping levels (the order list), outermost first; the report type's level is always
  // in it. Answers whether the list changed.
  const T_Strings& Order_List() const { return f_order_list; }
  // The dictionaries that can become levels: the ledger's codes and the module's distribution
  // dictionaries.
  const T_Strings& Level_Dicts() const { return f_level_dicts; }
  bool Sel(std::string_view dict_id);      // appended while the list has fewer than five levels
  bool Sel_All();                           // every level dictionary, up to five levels in all
  bool Remove_One(int index);               // never the report type's level
  bool Remove_All();                        // every level but the report type's
  bool Move(int index, int step);           // up (-1) or down (+1)
  static constexpr int kMax_Levels = 5;

  // The advanced selection over the lines of Get_Selectable_Dicts; its conditions become the extra
  // WHERE lines, its ranges the rows of WHERE_LIST.
  T_Strings Get_Selectable_Dicts() const;
  void Adv_SelectionClick();
  O_ListBox* Where_List() const { return f_where_list; }
  // Selected Codes: the code-list dialog over FROM_ID's dictionary, pre-filled from and written back
  // to SELECTED_CODES_LIST; the statement keeps the lines of those codes alone.
  void Select_codes_btnClick();
  O_ListBox* Codes_List() const { return f_codes_list; }
  // The list boxes of the level dictionaries and of the order list, with the buttons between them
  // ("Sel_All_Btn", "Sel_Btn", "Remove_one_Btn", "Remove_All_Btn", "Up_Btn", "Down_Btn").
  O_ListBox* Obj_List() const { return f_obj_list; }
  O_ListBox* Order_Box() const { return f_order_box; }

  // "For One JV": the voucher boxes open with it and are emptied and closed without it.
  void For_One_JVR_Changed();

  // The picked extra columns are stored under the form's id, whichever copy of the form picks them.
  std::string Dict_Fields_Form_Name() const override { return "Q_ACTIVITY"; }

  // The JV type's numbering dictionary the voucher numbers follow (empty without a type).
  const std::string& Numbering_Dict() const { return f_numbering; }
  void KeysHandling(std::uint16_t& key, platform::ShiftState shift) override;

  // The ledger's codes and the module's distribution dictionaries offered to the Report Filter,
  // its conditions written over the statement's lines (alias "TRANS.").
  void Add_Filter_List() override;

  // The report type (a dictionary id of the type combo, "" for "None").
  std::string Rep_Type() const;
  void Rep_Type_Changed();

 protected:
  void Set_Form_Defaults() override;

 private:
  void Sync_Order_With_Rep_Type();
  // The checks of the voucher numbers and references of the chosen JV type.
  void Set_Voucher_Checks();
  // FROM_NUMBER and TO_NUMBER on the JV type's numbering dictionary.
  void Bind_Voucher_Numbers();
  std::string f_numbering;  // the JV type's numbering dictionary, empty without a type
  // The order list into its list box, the row at `selected` chosen.
  void Show_Order_List(int selected);
  std::string f_last_rep_type;
  T_Strings f_level_dicts, f_distr_dicts;
  T_Strings f_order_list;
  O_ListBox* f_where_list = nullptr;  // a child the form owns
  O_ListBox* f_codes_list = nullptr;  // a child the form owns
  O_ListBox* f_obj_list = nullptr;    // a child the form owns
  O_ListBox* f_order_box = nullptr;   // a child the form owns
};

class TR_Activity : public O_ROForm {
 public:
  explicit TR_Activity(platform::Component* owner);
  ~TR_Activity() override;

  O_Query& Rep_Query() { return *f_query; }
  o_rep_table* Data_Table() const { return f_table; }
  const T_Activity_Criteria& Criteria() const { return f_criteria; }
  // The voucher of a data cell of VOUCHER_NO opened in its entry form, for a user with rights on
  // its JV type; "1" when opened.
  T_Logic Fire_Voucher_Form(std::string_view jvr_type, std::string_view trans_no);
  // The error of the last firing's statement (0 when it ran).
  T_Result Statement_Error() const { return f_statement_error; }

 private:
  void Init_Report();
  void Group_Started(O_Rep_Group& group);
  std::string Header_Text(int level, T_Language language);
  void Print_Open_Balance_Row();

  std::unique_ptr<O_Query> f_query;
  o_rep_table* f_table = nullptr;  // a band of the report
  O_Text_Item* f_from_item = nullptr;  // an item of the page header
  T_Activity_Criteria f_criteria;
  T_Activity_Openings f_openings;
  T_Result f_statement_error = 0;
  int f_page_width = 0;        // the report's width before it was widened to its table
  int f_widened_width = -1;    // the width it was widened to
  int f_levels = 0;            // groups of order levels
  int f_jvr_group = -1;        // the per-voucher group's level, -1 without one
  T_Strings f_header_a, f_header_l;  // the last header text of each level
};

// "Q_ACTIVITY" and "R_ACTIVITY" for creation by id (the GL module's start runs it).
void Register_Ledger_Report_Forms();

}  // namespace zyl
