#pragma once

// The dictionary transaction report (System Tools > Transaction Log > "Obj. Transaction Report"): for
// a dictionary that records where its codes are used (its `Save_Dict_Trans` flag) and a range of its
// codes, the documents that used them within a date range, as the saves recorded them in
// S_DICT_TRANS_TBL, grouped by code. `TO_Q_DICT_TRANS` ("O_Q_DICT_TRANS") is the criteria form: the
// dictionary, the code range with names, the dates, and the document types: ticking "Select Trans."
// and Load lists the kinds of document that used the dictionary; the move buttons choose among them
// and only the chosen kinds are reported (none chosen: every kind). `TO_R_DICT_TRANS`
// ("O_R_DICT_TRANS") prints the rows. Every value reaches the statement bound, the company's rows only.
//
// User-interface thread only.

#include <string>
#include <string_view>
#include <vector>

#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"
#include "reporting/tables/row_feed.h"

namespace zyl {

class O_Control;
class O_Dict;
class O_ListBox;
class o_rep_table;

struct T_Dict_Trans_Criteria {
  std::string Dict_Id, From_Id, To_Id, From_Date, To_Date;
  T_Strings Trans_Dict_Ids;  // the kinds of document chosen; none: every kind
};

// One use of a code by a document.
struct T_Dict_Trans_Row {
  std::string Dict_Val, Trans_Dict_Id, Trans_Dict_Val, Trans_Date, Trans_AName, Trans_LName, Data_AName, Data_LName;
};

// The uses of the criteria, by code, document date and document.
T_Result Read_Dict_Trans_Rows(std::string_view session_id, const T_Dict_Trans_Criteria& c,
                              std::vector<T_Dict_Trans_Row>& rows);
// The kinds of document (their dictionary ids) that used the dictionary's codes.
T_Result Read_Dict_Trans_Kinds(std::string_view session_id, std::string_view dict_id, T_Strings& kinds);

class TO_Q_DICT_TRANS : public O_RQForm {
 public:
  explicit TO_Q_DICT_TRANS(platform::Component* owner);
  O_Control* Ctrl(std::string_view id) const;
  T_Dict_Trans_Criteria Criteria() const;
  O_ListBox* From_List() const { return f_from_list; }
  O_ListBox* To_List() const { return f_to_list; }
  // The dictionary chosen (nil when the company has none that records its use).
  O_Dict* F_Current_Dict = nullptr;
  std::string F_Current_Dict_Id;

  void Fill_Trans_Dicts();
  void Dict_Name_Change_Value();
  void Load_Trans_Types();
  void Set_Trans_Type_Mode();
  // ">" ">>" "<" "<<": the chosen kinds of document.
  void Move(bool all, bool back);

 protected:
  void Set_Form_Defaults() override;

 private:
  void Set_Current_Dict();
  O_ListBox* f_from_list = nullptr;  // children the form owns
  O_ListBox* f_to_list = nullptr;
};

class TO_R_DICT_TRANS : public O_ROForm {
 public:
  explicit TO_R_DICT_TRANS(platform::Component* owner);
  const std::vector<T_Dict_Trans_Row>& Rows() const { return f_rows; }
  o_rep_table* Rep_Table() const { return f_table; }

 private:
  void Start_Report(T_Logic& go_on);
  const T_Dict_Trans_Row* Current() const;
  std::string Kind_Name(const std::string& dict_id, T_Language language) const;
  T_Dict_Trans_Criteria f_criteria;
  std::vector<T_Dict_Trans_Row> f_rows;
  o_rep_table* f_table = nullptr;
  T_Row_Feed f_feed;
};

void Register_Dict_Trans_Report_Forms();

}  // namespace zyl
