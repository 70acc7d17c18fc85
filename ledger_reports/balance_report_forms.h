#pragma once

// The forms of the balances, monthly and periods-summary reports: each a criteria form ("Q_BALANCES",
// "Q_MONTHLY", "Q_PERIODS") whose Display (F4) fires its report form ("R_BALANCES", "R_MONTHLY",
// "R_PERIODS"). The criteria form hands its choices over as a criteria record (balances_report.h,
// monthly_report.h, periods_report.h); the report form computes its rows through them once per
// generation and prints them through its report table, whose groups are keyed by the rows' codes.
// A double click on a balance of the balances report opens the account activity of that code.
//
// User-interface thread only.

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ledger_reports/balances_report.h"
#include "ledger_reports/monthly_report.h"
#include "ledger_reports/periods_report.h"
#include "reporting/forms/ro_form.h"
#include "reporting/forms/rq_form.h"
#include "reporting/tables/rep_table.h"
#include "reporting/tables/row_feed.h"

namespace zyl {

class O_Control;
class O_ListBox;
class O_Month_EDIT;
class O_Rep_Group;
struct T_Form_Decl;

// The report table of rows held in memory. The dictionary fields chosen as extra columns on the
// criteria form take their values from the record of the row's code in that dictionary's table, read
// once per generation (`Read_Code_Fields`), not from a query the table does not have.
class T_Fed_Table : public o_rep_table {
 public:
  // The current row's code.
  std::function<std::string()> Row_Code;
  // The chosen fields of every code of the dictionary's table, under the alias the fields name;
  // none (the columns hidden) when `apply` is false, e.g. for another dictionary's codes.
  T_Result Read_Code_Fields(std::string_view session_id, std::string_view dict_id, std::string_view alias, bool apply);
  void Create_Columns_From_Dict_Fields() override;

 private:
  void Show_Dict_Columns();
  std::map<std::string, std::unique_ptr<O_Flds>> f_code_fields;
  bool f_apply = true;
};

// The report's width: the table's shown columns, from 1000 up to `widest`.
void Fit_Report_Width(o_rep_table& table, int widest);

// Shows or hides the table's group or column of the id.
void Show_Rep_Item(o_rep_table& table, std::string_view id, bool on);

// A double click's drill-down: the criteria form of the id, filled from the record (each field into
// the control of that name or id, validated), with the extra condition lines given, fired modally
// without message boxes and freed.
void Fire_RQForm_With_Values(std::string_view session_id, std::string_view form_id, const O_Flds& record,
                             T_Language language, const T_Strings& extra_where = {});

// Offers the dictionaries, then the ledger's distribution dictionaries, to the form's extra-object
// filter, its conditions written over the voucher lines (alias "TRANS.").
void Offer_Trans_Filter_Dicts(O_RQForm& form, std::initializer_list<std::string_view> dicts);

// The criteria forms' common part: the dimension combo, the code range with names and the level.
class TQ_Dimension_Form : public O_RQForm {
 public:
  explicit TQ_Dimension_Form(platform::Component* owner);
  O_Control* Ctrl(std::string_view id) const;
  // The selected dimension's dictionary id ("ACC" when none is chosen).
  std::string Rep_Type() const;
  O_ListBox* Where_List() const { return f_where_list; }
  // The codes chosen one by one ("Selected Codes"), nil on a form without them.
  O_ListBox* Selected_Codes_List() const { return f_codes; }
  void Adv_SelectionClick();
  // The accounts, the lines' dictionaries and the distribution ones.
  void Add_Filter_List() override;
  // The title to print in the language: the proposal in that language while the box shows the
  // proposal, else what the user typed.
  std::string Title_In(T_Language language) const;

 protected:
  void Set_Form_Defaults() override;
  // The dimension combo's items: the dictionaries of the ids (and the module's distribution ones).
  void Fill_Dimensions(std::string_view combo_id, const T_Strings& ids, bool empty_first);
  // The range's dictionary follows the combo; the level goes to the format's levels.
  void Switch_Range(std::string_view from_id, std::string_view to_id, const std::string& dict_id);
  // Code defaults: the first and the last code of their dictionary.
  void First_And_Last(std::string_view from_id, std::string_view to_id);
  // The range's checks when a code is left: an empty to-code becomes the dictionary's last code and
  // a typed one must exist; an empty from-code becomes the first code when `from_must_exist`, and a
  // typed one must then exist too.
  void Range_Checks(std::string_view from_id, std::string_view to_id, bool from_must_exist);
  int Format_Levels(std::string_view dict_id) const;
  // The dimension combo's change: the range follows it (first and last code), the title becomes the
  // one `title` makes of the item's Arabic and Latin texts, the level control the format's levels.
  using T_Title_Maker = std::function<std::string(T_Language language, const std::string& atext, const std::string& ltext)>;
  void Bind_Dimension_Switch(std::string_view level_id, T_Title_Maker title);
  // A level of 0 or less: -1215; above the format's levels: -1230.
  void Bind_Level_Check(std::string_view level_id);
  void Add_Where_List(int top);
  // SELECTED_CODES_LIST at the place, filled by the Select_codes_btn button through the code-list
  // dialog of the report type's dictionary; another report type empties it.
  void Add_Selected_Codes(int left, int top, int width, int height);
  T_Strings Selected_Codes() const;
  // The report title the form proposes (REPORTTITLE_EDIT) in both languages: the box shows the form's
  // language's, and a switch of the form's language shows the other's unless the user typed a title.
  void Propose_Title(const std::string& arabic, const std::string& latin, const char* title_id = "REPORTTITLE_EDIT");
  // The name boxes beside code boxes ({code id, name id}): each shows its code's name in the form's
  // language, and again in the other language when the form's language is switched.
  void Name_Boxes(std::initializer_list<std::pair<const char*, const char*>> pairs);
  // Each name box shows its code's name now, in the form's language (after a code was set by the
  // program: a proposal, the dimension's first and last codes).
  void Refresh_Name_Boxes();
  void Language_Changed(T_Language language) override;
  // The date type (DATE_TYPE, the ten period choices) over FROM_DATE and TO_DATE, placed by the
  // declaration's rows; the declaration's dates are not in the form's own.
  void Add_Date_Range(const T_Form_Decl& decl);
  std::string Text_Of(std::string_view id) const;
  bool Flag_Of(std::string_view id) const;
  T_Strings f_selectable;  // the advanced selection's dictionaries
  // A typed from-code must exist in every dimension (else in the accounts only).
  bool f_from_exists_always = true;

 private:
  O_ListBox* f_where_list = nullptr;  // a child the form owns
  O_ListBox* f_codes = nullptr;       // a child the form owns
  O_Text f_title;                     // the proposed title (Arabic, Latin)
  std::string f_title_id = "REPORTTITLE_EDIT";
  std::vector<std::pair<std::string, std::string>> f_name_boxes;
};

// The title a report of the criteria form prints in the language: the form's `Title_In` where it
// is a dimension form, else the title box's text (`title_id`).
std::string Criteria_Title(O_ROForm& report_form, T_Language language, const char* title_id = "REPORTTITLE_EDIT");

class TQ_Balances : public TQ_Dimension_Form {
 public:
  explicit TQ_Balances(platform::Component* owner);
  T_Balances_Criteria Criteria() const;
  std::string Dict_Fields_Form_Name() const override { return "Q_BALANCES"; }

 private:
  void Grp_Type_Changed();
  void Sort_Changed();
};

class TR_BALANCES : public O_ROForm {
 public:
  explicit TR_BALANCES(platform::Component* owner);
  ~TR_BALANCES() override;
  T_Fed_Table* Data_Table() const { return f_table; }
  const T_Balances_Criteria& Criteria() const { return f_criteria; }
  const std::vector<T_Balances_Row>& Rows() const { return f_rows; }
  T_Result Rows_Error() const { return f_error; }
  // The drill-down of a rendered balance cell: the row's code and the column's dates.
  void Drill_Down(const O_Element& cell, T_Balance_Column column);

 private:
  void Init_Report();
  const T_Balances_Row* Current() const;
  std::string Group_Text(const std::string& dict_id, const std::string& code, T_Language language);

  T_Fed_Table* f_table = nullptr;
  T_Balances_Criteria f_criteria;
  std::vector<T_Balances_Row> f_rows;
  T_Result f_error = 0;
  T_Row_Feed f_feed;
  std::map<std::string, std::map<std::string, T_Code_Name>> f_names;  // by dictionary
};

class TQ_Monthly : public TQ_Dimension_Form {
 public:
  explicit TQ_Monthly(platform::Component* owner);
  T_Monthly_Criteria Criteria() const;
  // Recomputes FROM_DATE, TO_MONTH and TO_DATE from the month and the slots.
  void Compute_Dates();
  O_ListBox* Obj_List() const { return f_obj_list; }
  O_ListBox* Order_List() const { return f_order_list; }
  void Sel_BtnClick();
  void Sel_All_BtnClick();
  void Un_Sel_BtnClick();
  void Un_Sel_All_BtnClick();
  std::string Dict_Fields_Form_Name() const override { return "Q_MONTHLY"; }
  // Published for a from-period control the form does not show: its default is the month of the
  // first open period (FROM_MONTH's default too), its validation recomputes the dates.
  void FROM_PERIOD_OLDInitData(O_Control& sender);
  void FROM_PERIOD_OLDValidate(O_Control& sender, T_Logic& ok);

 private:
  O_ListBox* f_obj_list = nullptr;
  O_ListBox* f_order_list = nullptr;
  O_Month_EDIT* f_from_month = nullptr;
};

class TR_Monthly : public O_ROForm {
 public:
  explicit TR_Monthly(platform::Component* owner);
  ~TR_Monthly() override;
  T_Fed_Table* Data_Table() const { return f_table; }
  const std::vector<T_Monthly_Row>& Rows() const { return f_rows; }
  T_Result Rows_Error() const { return f_error; }

 private:
  void Init_Report();
  const T_Monthly_Row* Current() const;

  T_Fed_Table* f_table = nullptr;
  T_Monthly_Criteria f_criteria;
  std::vector<T_Monthly_Row> f_rows;
  T_Result f_error = 0;
  T_Row_Feed f_feed;
  T_Strings f_order_ids;
};

class TQ_Periods : public TQ_Dimension_Form {
 public:
  explicit TQ_Periods(platform::Component* owner);
  T_Periods_Criteria Criteria() const;
  // Published, bound to no control of the form: a year's range from the sending control's period.
  // An empty period becomes the first open period (three digits); a negative one: -1215; one after
  // the last open period: -1224; else FROM_DATE is its start, TO_PERIOD the earlier of the period +
  // 11 and the last open period, TO_DATE that period's end.
  void Valid_First_Period(O_Control& sender, T_Logic& ok);
  // The sending control: the first open period (three digits); "0".
  void Init_First_Period(O_Control& sender);
  static void Init_Posting_Flag(O_Control& sender);

 private:
  void Period_Changed();
};

class TR_Periods : public O_ROForm {
 public:
  explicit TR_Periods(platform::Component* owner);
  ~TR_Periods() override;
  T_Fed_Table* Data_Table() const { return f_table; }
  const std::vector<T_Periods_Row>& Rows() const { return f_rows; }
  T_Result Rows_Error() const { return f_error; }

 private:
  void Init_Report();
  const T_Periods_Row* Current() const;

  T_Fed_Table* f_table = nullptr;
  T_Periods_Criteria f_criteria;
  std::vector<T_Periods_Row> f_rows;
  T_Result f_error = 0;
  T_Row_Feed f_feed;
};

// The three reports' forms for creation by id (the GL module's start runs it).
void Register_Balance_Report_Forms();

}  // namespace zyl
