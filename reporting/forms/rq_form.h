#pragma once

// The report criteria form: the base of every criteria form ("Q_" + id). It names its report output
// form by id (`ROForm_Id` of its property component, "Q_BALANCES" fires "R_BALANCES"), obtains it
// by that id (an open one is reused, else the class "T" + id is made), hands it the extra WHERE
// lines and report filter, runs its before-fire event, which may cancel by setting `Dont_Fire` to
// "1", and fires it to the screen with DISPLAY (F4). Every road that fires the report runs the
// before-fire event first, so criteria forms that build their SQL pieces there never fire stale
// ones.
//
// User-interface thread only.

#include <memory>
#include <string>

#include "forms/extra_obj_filter.h"
#include "reporting/dict_columns.h"
#include "forms/data_form.h"
#include "platform/ui/component.h"
#include "platform/ui/geometry.h"

namespace zyl {

class O_ListBox;
class O_ROForm;
class O_RQFrmProp;
class TPAGESETUP;

// Every criteria form's date range: a form holding FROM_DATE and TO_DATE (shown, both dated) whose
// from-date is after its to-date is told so with both dates and answers true (the caller fires
// nothing); any other form answers false. Each road that fires a report asks it first.
bool Refuse_Reversed_Date_Range(O_Form& form);

class O_RQForm : public O_Form {
 public:
  explicit O_RQForm(platform::Component* owner);
  // Its report form goes with it, fired or not (a form made for a firing that before-fire stopped
  // would otherwise stay hidden until the program ends).
  ~O_RQForm() override;

  // The report output form, made (or found) on first use and bound to this form; nil when the id
  // names no report output form.
  O_ROForm* ROForm();
  // Forgets the report output form (it is not freed).
  void Init_ROForm() { F_ROForm = nullptr; }
  const std::string& ROForm_Id() const { return F_ROForm_Id; }
  void ROForm_Id(std::string_view id) { F_ROForm_Id = id; }

  // DISPLAY (F4): the report on the screen.
  void Fire_Report();
  // As Fire_Report, with another report output form in place of the current one.
  void Fire_Selected_Report(std::string_view rep_form_id);
  // PRINT: the report straight to the current printer after the print dialog, with the abort
  // window open; a cancelled dialog or a before-fire that cancels prints nothing. "1" when printed.
  T_Logic Fire_Report_Direct_To_Printer();
  // EXPORT: the report straight into a workbook the user names. The before-fire event runs on this
  // road too (criteria forms build their SQL pieces there), and may cancel it.
  T_Logic Fire_Report_Direct_To_Excel();

  // "0" while its report form is open (the report form's start sets it, its close sets "1" again);
  // closing this form then closes the report form.
  T_Logic Report_Closed() const { return F_Report_Closed; }
  void Report_Closed(T_Logic v) { F_Report_Closed = v; }
  // A before-fire handler cancels the firing by setting it to "1".
  T_Logic Dont_Fire() const { return F_Dont_Fire; }
  void Dont_Fire(T_Logic v) { F_Dont_Fire = v; }
  T_Logic extra_where_off() const { return f_extra_where_off; }
  void extra_where_off(T_Logic v) { f_extra_where_off = v; }
  T_Logic Report_is_Modal() const { return F_Report_is_Modal; }
  void Report_is_Modal(T_Logic v) { F_Report_is_Modal = v; }
  T_Strings& Extra_Where() { return F_Extra_Where; }
  T_Strings& Extra_Rep_Filter() { return F_Extra_Rep_Filter; }
  T_Strings& Extra_Obj_SQL() { return F_Extra_Obj_SQL; }
  // The values the extra-object lines bind (their slots number from 0 here).
  T_Bound_Values& Extra_Obj_Values() { return F_Extra_Obj_Values; }

  // --- the extra-object filter: the dictionaries the form offers (its `Add_Filter_List`, run at each
  // activation), the dialog through the toolbar's Report Filter (shown only while a dictionary is
  // offered), and its conditions as the extra-object lines with their values.
  virtual void Add_Filter_List() {}
  // The dictionaries a user report's criteria file lists for its Advanced button (its section
  // ADVANCE_BTN_SEC, key DICT) are handed here; the user report form keeps them, others ignore them.
  void fill_Advanced_filter_list(const T_Strings& dict_ids) override { (void)dict_ids; }
  bool Is_Report_Criteria_Form() const override { return true; }
  void Add_Filter_Dict_Id(std::string_view dict_id, std::string_view table_alias, std::string_view trans_table_name);
  void Clear_Filter_Dict();
  // SYS_BTN_EXTRA_OBJ_FILTER.
  void Show_Extra_Obj_Filter();
  O_Extra_Obj_Filter* Extra_Obj_Query_Form() const { return F_Extra_Obj_Query_Form.get(); }

  // --- dictionary fields as extra report columns: the dictionaries the form offers (a subclass adds
  // them at its start), the user's pick read at the start and chosen through the toolbar's Add
  // Columns (shown only when the form offers a dictionary); the report's tables read the pick.
  void Add_Dict_Fields(std::string_view dict_id, std::string_view grid_alias, std::string_view table_alias,
                       T_Logic grouping);
  void Clear_Dict_Fields_List();
  // The pick rebuilt from the offered dictionaries and the company's stored picks of the form.
  bool Load_Dict_Fields();
  O_Dict_Selected_Fields& Dict_Selected_Fields() { return f_dict_columns.Dict_Selected_Fields(); }
  // SYS_BTN_ADD_COLUMNS: the chooser, its pick stored when confirmed.
  void Add_Columns();
  // --- the page: the printable page in report pixels (96 to the inch), measured from the current
  // printer when the form is made; the page setup (SYS_BTN_PAGESETUP) chooses another. A page the
  // user chose is the report's page height and the paper printing and PDF files are given; a
  // measured one changes nothing (the design's page stays, so a report pages alike on every machine).
  platform::Size PageSize() const { return F_PageSize; }
  void PageSize(platform::Size size);
  bool Page_Size_Chosen() const { return f_page_size_chosen; }
  void Measure_Page_Size();
  // SYS_BTN_PAGESETUP: the page setup form filled from this form and shown modally.
  void Show_Page_Setup();
  TPAGESETUP* Page_Setup() const;
  // What the page setup's counting switches give the report's tables.
  T_Logic Print_Grp_Rows() const { return F_Print_Grp_Rows; }
  void Print_Grp_Rows(T_Logic v) { F_Print_Grp_Rows = v; }
  T_Logic Count_Rep_Rows() const { return F_Count_Rep_Rows; }
  void Count_Rep_Rows(T_Logic v) { F_Count_Rep_Rows = v; }
  // The popup's "Show Comp. Logo": the company's logo on the report's page header (a report or
  // layout that prints it prints it anyway).
  T_Logic print_comp_logo() const { return f_print_comp_logo; }
  // The user's column selection the report shows (its file under REP_COLUMNS, by this id).
  const std::string& selected_columns_id() const { return f_selected_columns_id; }
  void selected_columns_id(std::string_view id) { f_selected_columns_id = id; }

  // The name the pick is stored under: the form's own name by default (a second open copy of a form
  // is named apart, so a form that offers columns names itself by its id).
  virtual std::string Dict_Fields_Form_Name() const { return Upper_Text(name()); }

 protected:
  // The list box of the advanced selection's ranges ("Additional Box", its caption above it), made
  // at the bounds with its id.
  O_ListBox* New_Where_List(const char* id, int left, int top, int width, int height);
  void Set_Form_Defaults() override;
  // At the form's start the report form is made and the company's default layout of the report
  // applied, so a layout saved as the default is the one the user fires.
  T_Result Activate_Form() override;
  // Closing the form closes its report form while that is open.
  void DeActivate_Form() override;

 private:
  void Add_Criteria_Menu_Items();
  // The report form made ready for a firing: the before-fire event run (false when it cancelled)
  // and the criteria pieces handed over.
  bool Prepare_Firing(O_ROForm& ro);
  void Fire_To_Screen();
  void Release_Direct(O_ROForm& ro);
  O_RQFrmProp* RQ_Prop() const;

  platform::ComponentRef<O_ROForm> F_ROForm;
  std::string F_ROForm_Id;
  T_Logic F_Dont_Fire = LOGIC_FALSE;
  T_Logic F_Report_Closed = LOGIC_TRUE;
  T_Logic f_extra_where_off = LOGIC_FALSE;
  T_Logic F_Report_is_Modal = LOGIC_FALSE;
  T_Strings F_Extra_Where, F_Extra_Rep_Filter, F_Extra_Obj_SQL;
  T_Bound_Values F_Extra_Obj_Values;
  std::unique_ptr<O_Extra_Obj_Filter> F_Extra_Obj_Query_Form;
  O_Report_Dict_Columns f_dict_columns;
  platform::Size F_PageSize;
  bool f_page_size_chosen = false;
  platform::ComponentRef<platform::Component> F_Page_Setup;  // a TPAGESETUP, made on first use
  T_Logic F_Print_Grp_Rows = LOGIC_FALSE;
  T_Logic F_Count_Rep_Rows = LOGIC_FALSE;
  T_Logic f_print_comp_logo = LOGIC_FALSE;
  std::string f_selected_columns_id;
};

}  // namespace zyl
