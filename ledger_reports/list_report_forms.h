#pragma once

// The list reports of the ledger's codes: one criteria form (`TQ_LIST`, "PRJ_LIST_FORM") chooses the
// dimension (accounts, cost centres, projects, analytical numbers) and its code range and fires the
// dimension's report form: "ACC_LIST_REP" (the chart of accounts with group, type, result class,
// analytical flag and cash-flow class, names indented by level, optionally grouped by account group),
// "CC_LIST_REPORT", "PRJ_REPORT" and "R_ACC_WHL_LIST" (optionally grouped by account). Each report
// reads the dimension's master table between the two codes (bound) in one statement, ordered by a
// choice of a fixed list.
//
// User-interface thread only.

#include <map>
#include <string>
#include <vector>

#include "ledger_reports/balance_report_forms.h"

namespace zyl {

class TQ_LIST : public TQ_Dimension_Form {
 public:
  explicit TQ_LIST(platform::Component* owner);
  // The dimension's index ("0" accounts ... "3" analytical numbers).
  int Dimension() const;
  // The dimension's settings: the range's dictionary, the report form, the title, GROUPED.
  void Rep_TypeChangeValue();
  // ORDER_BY from the dimension and GROUPED.
  void GROUPEDChangeValue();
  bool Grouped() const { return Flag_Of("GROUPED"); }
};

// One master-table row as the list reports print it.
using T_List_Row = std::map<std::string, std::string>;

// The codes of the dimension's table between the two codes, ordered by the grouping choice.
T_Result Read_List_Rows(std::string_view session_id, int dimension, std::string_view from_id, std::string_view to_id,
                        bool grouped, std::vector<T_List_Row>& rows);

// A list report: the rows of its dimension, a page header with the title, the codes and their names,
// and an optional group.
class TR_Code_List : public O_ROForm {
 public:
  TR_Code_List(platform::Component* owner, int dimension, const char* form_id);
  T_Fed_Table* Data_Table() const { return f_table; }
  const std::vector<T_List_Row>& Rows() const { return f_rows; }

 protected:
  std::string Field(const char* name) const;
  // The group breaks on the rows' field.
  void Key_By(O_Rep_Group& group, const char* field);
  T_Fed_Table* f_table = nullptr;
  O_Rep_Group* f_group = nullptr;  // the accounts' account group, the analytical numbers' account
  int f_dimension = 0;

 private:
  void Before_Fire_Rep();
  std::vector<T_List_Row> f_rows;
  T_Row_Feed f_feed;
};

class TACC_LIST_REP : public TR_Code_List {
 public:
  explicit TACC_LIST_REP(platform::Component* owner);
  // The name padded with "_" on the left: two per level below the first.
  static std::string Get_Account_Name(const std::string& name, int level);
};
class TCC_LIST_REPORT : public TR_Code_List {
 public:
  explicit TCC_LIST_REPORT(platform::Component* owner);
};
class TPRJ_REPORT : public TR_Code_List {
 public:
  explicit TPRJ_REPORT(platform::Component* owner);
};
class TR_ACC_WHL_LIST : public TR_Code_List {
 public:
  explicit TR_ACC_WHL_LIST(platform::Component* owner);
};

void Register_List_Report_Forms();

}  // namespace zyl
