#pragma once

// The reports by additional data: the additional-data balances ("Q_GL_OBJ_BALANCES" fires
// "R_GL_Obj_Balances": opening, movement and closing per code of a dictionary, per combination of its
// additional-data values, optionally by account and under a grouping dictionary) and the
// transactions by additional data ("Q_GL_Obj_TRANS" fires "R_GL_Obj_TRANS": the voucher lines of a
// range of codes grouped by the code at a level or by additional-data values, each group opening
// with its balance brought forward and carrying a running balance).
//
// The criteria forms keep the additional-data value ranges as structured items (the object and its
// two values) and make them conditions with bound values; their hidden SQL pieces are written with
// bound literals too. The balances report reads all its figures in one grouped statement
// (obj_balances.h); the transactions report reads its lines in one statement and each group's
// balance brought forward through `Get_Obj_Open_Balance`.
//
// User-interface thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/extra_query_form.h"
#include "ledger_reports/balance_report_forms.h"
#include "ledger_reports/balances_report.h"
#include "ledger_reports/obj_balances.h"

namespace zyl {

class O_ListBox;

// The common part of the two criteria forms: the report level, the additional-data objects of its
// dictionary, their value ranges (CONDITION_LIST) and the advanced selection.
class TQ_Obj_Form : public TQ_Dimension_Form {
 public:
  explicit TQ_Obj_Form(platform::Component* owner);
  O_ListBox* Condition_List() const { return f_conditions; }
  const std::vector<O_Extra_Obj>& Obj_List() const { return F_Obj_List; }
  const std::vector<O_Extra_Obj>& Selected_Obj_List() const { return F_Selected_Obj_List; }
  const std::vector<T_Obj_Range>& Ranges() const { return f_ranges; }
  const T_Strings& Where_List_Lines() const { return F_Where_List; }

  void Load_Level_Objects();
  void OBJ_IDChangeValue();
  void Use_Additional_dataChangeValue();
  // The chosen object's range from FROM_OBJ to TO_OBJ into the list; the same range twice is
  // refused ("Condition is already exist").
  void Add_BtnClick();
  void Remove_BtnClick();
  // The level dictionary's column of the voucher lines with its alias ("TBL_7C." + column).
  std::string Get_Trans_Fld_Alias() const;
  std::string Get_Trans_Grp_Fld_Alias() const;
  // The advanced selection over the voucher lines' dictionaries into F_Where_List.
  void Adv_SelectionClick();
  // The selection of lines the criteria make (extra lines: the ranges, the advanced selection's
  // lines and the extra-object filter's).
  T_Obj_Selection Selection() const;
  bool Use_Additional() const;
  // The toolbar's Report Filter: the dictionaries over the voucher lines (alias "TBL_7C.").
  void Add_Filter_List() override;

 protected:
  // Builds the level, object and range controls and binds their handlers (after the declaration).
  void Bind_Obj_Controls(int list_left, int list_top, int list_width);
  void Fill_Rep_Type_List(bool with_group);
  std::string Grp_Type() const;

  std::vector<O_Extra_Obj> F_Obj_List;
  std::vector<O_Extra_Obj> F_Selected_Obj_List;  // the object of each CONDITION_LIST row
  std::vector<T_Obj_Range> f_ranges;             // the range of each CONDITION_LIST row
  T_Strings F_Where_List;

 private:
  O_ListBox* f_conditions = nullptr;  // a child the form owns
};

class TQ_GL_Obj_Balances : public TQ_Obj_Form {
 public:
  explicit TQ_GL_Obj_Balances(platform::Component* owner);
  // Before the report fires: the flags adjusted, the SQL pieces and the extra WHERE lines rebuilt.
  void O_RQFrmProp1Before_Fire();
  // FILTER_CTRL, FILTER_JOIN_CTRL, TABLE_INFO_CTRL and GRP_FILTER.
  void Build_Filter_Controls();
  // SELECTED_FLD_NAME, ORDER_BY and the extra WHERE lines.
  void Build_Field_Lists();
  T_Obj_Balances_Criteria Criteria() const;
  std::string Dict_Fields_Form_Name() const override { return "Q_GL_OBJ_BALANCES"; }

 private:
  void Set_Grp_Dict();
};

class TR_GL_Obj_Balances : public O_ROForm {
 public:
  explicit TR_GL_Obj_Balances(platform::Component* owner);
  T_Fed_Table* Data_Table() const { return f_table; }
  const std::vector<T_Obj_Balances_Row>& Rows() const { return f_rows; }
  const T_Obj_Balances_Criteria& Criteria() const { return f_criteria; }
  T_Result Rows_Error() const { return f_error; }

 private:
  void O_ROFrmProp1StartForm();
  const T_Obj_Balances_Row* Current() const;
  std::string Name_Of(const std::string& dict_id, const std::string& code, T_Language language);

  T_Fed_Table* f_table = nullptr;
  T_Obj_Balances_Criteria f_criteria;
  std::vector<T_Obj_Balances_Row> f_rows;
  T_Result f_error = 0;
  T_Row_Feed f_feed;
  T_Strings f_obj_dicts;  // the dictionary of each object value
  std::map<std::string, std::map<std::string, T_Code_Name>> f_names;
};

// The transactions by additional data as data.
struct T_Obj_Trans_Criteria {
  T_Obj_Selection Selection;
  int Level_No = 0;
  bool Use_Additional_Data = false;
  std::vector<T_Obj_Range> Ranges;
  std::string From_Date, To_Date;
  bool Include_Open_Balance = true;
  bool Include_Curr = false;
};

struct T_Obj_Trans_Row {
  std::string Group;     // the group's key: the cut code, or the object values joined by ";"
  bool Open_Row = false;  // the group's "Open Balance :" row
  std::string JVR_Type, Trans_No, Ref_No, Trans_Date, ADescr, LDescr, Ac_Id, Id_Id, Cc_Id, Prj_Id;
  long double Debit = 0, Credit = 0, Cur_Debit = 0, Cur_Credit = 0;
  long double Balance = 0;      // the running balance after the row (the opening balance on its row)
  long double Cur_Balance = 0;  // the row's own currency movement (the opening one on its row)
};

struct T_Obj_Trans_Group {
  std::string Key, Id;  // the key, and the cut code in level mode
  T_Strings Values;     // the object values in additional-data mode
  T_Trans_Balance Open;
};

// The lines of the period by group, each group with its balance brought forward (when asked) and
// the running balance; lines before the from date form their group but are not listed.
T_Result Obj_Trans_Rows(std::string_view session_id, const T_Obj_Trans_Criteria& criteria,
                        std::vector<T_Obj_Trans_Group>& groups, std::vector<T_Obj_Trans_Row>& rows);

class TQ_GL_Obj_TRANS : public TQ_Obj_Form {
 public:
  explicit TQ_GL_Obj_TRANS(platform::Component* owner);
  void O_RQFrmProp1Before_Fire();
  T_Obj_Trans_Criteria Criteria() const;
  void INCLUDE_OPEN_BALANCEChangeValue();
};

class TR_GL_Obj_TRANS : public O_ROForm {
 public:
  explicit TR_GL_Obj_TRANS(platform::Component* owner);
  T_Fed_Table* Data_Table() const { return f_table; }
  const std::vector<T_Obj_Trans_Row>& Rows() const { return f_rows; }
  const std::vector<T_Obj_Trans_Group>& Groups() const { return f_groups; }
  T_Result Rows_Error() const { return f_error; }

 private:
  void Set_Data_table_Query();
  const T_Obj_Trans_Row* Current() const;
  const T_Obj_Trans_Group* Group_Of(const std::string& key) const;
  std::string Name_Of(const std::string& dict_id, const std::string& code, T_Language language);

  T_Fed_Table* f_table = nullptr;
  T_Obj_Trans_Criteria f_criteria;
  std::vector<T_Obj_Trans_Group> f_groups;
  std::vector<T_Obj_Trans_Row> f_rows;
  T_Result f_error = 0;
  T_Row_Feed f_feed;
  T_Strings f_obj_dicts;
  std::map<std::string, std::map<std::string, T_Code_Name>> f_names;
};

// The four forms for creation by id (run by the ledger reports' registration).
void Register_Obj_Report_Forms();

}  // namespace zyl
