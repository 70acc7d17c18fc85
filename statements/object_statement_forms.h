#pragma once

// The income statement analysed by objects: the income statement's four sections, each account's
// movement broken down into a column per object chosen from one dimension (cost centres, projects,
// analytical numbers or a distribution dictionary of the ledger).
//   "Q_GL_INCOME_STATEMENT_ANALYSIS" -> "R_GL_INCOME_STATEMENT_ANALYSIS"
//
// The criteria form lists the dimension's objects at a level (Load) and keeps the chosen ones in
// column order (the selection buttons); the report prints activity revenue and expenses, their gross
// line, non-activity expenses and revenue, their gross line and the net, every line with the object
// columns. The figures are Income_Statement_Analysis's (statement_data.h): one reading of the lines.
//
// User-interface thread only.

#include <string>
#include <vector>

#include "statements/statement_forms.h"

namespace zyl {

class O_ListBox;

class TQ_GL_Income_Statement_Analysis : public TQ_Statement {
 public:
  explicit TQ_GL_Income_Statement_Analysis(platform::Component* owner);
  T_ISA_Criteria Criteria() const;
  O_ListBox* Obj_List() const { return f_obj_list; }
  O_ListBox* Selected_List() const { return f_selected_list; }
  // The dimension's objects at OBJ_LEVEL (and the detail ones above it) into OBJ_LIST; the selection emptied.
  void LoadBtnClick();
  void Sel_BtnClick();
  void Sel_All_BtnClick();
  void Un_Sel_BtnClick();
  void Un_Sel_All_BtnClick();
  void Up_BtnClick();
  void Down_BtnClick();

 protected:
  bool Year_From_First_Month() const override { return true; }
  void Add_Filter_List() override;
  void Titles(int index, const std::string& aitem, const std::string& litem, std::string& atitle,
              std::string& ltitle) const override;
  void Defaults() override;
  T_Result Check() const override;

 private:
  // The dimension changed: its levels, its objects.
  void Dimension_Changed();
  O_ListBox* f_obj_list = nullptr;
  O_ListBox* f_selected_list = nullptr;
};

class TR_GL_Income_Statement_Analysis : public TR_Statement {
 public:
  explicit TR_GL_Income_Statement_Analysis(platform::Component* owner);
  const T_Income_Statement_Analysis& Statement() const { return f_isa; }
  const T_ISA_Criteria& Criteria() const { return f_criteria; }

 protected:
  void Read_Criteria() override;
  T_Result Fill(O_Data_Table& rows) override;
  std::vector<std::string> Header_Lines(bool arabic) const override;

 private:
  T_ISA_Criteria f_criteria;
  T_Income_Statement_Analysis f_isa;
};

// The forms above for creation by id (run by Register_Result_Statement_Forms).
void Register_Object_Statement_Forms();

}  // namespace zyl
