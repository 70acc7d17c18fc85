#pragma once

// User list reports defined from a definition form: `TO_Form_Rep_Ctrl_List`
// ("O_FORM_REP_CTRL_LIST", the form's context menu "Create Report") lists the form's controls that
// hold a field; the user moves the ones to print into the order box, orders them, gives each a
// caption and a width, names the report and processes. `Save_User_List_Report` then stores the
// report's record in the dictionary S_FORM_REP, a menu item under the branch chosen with "Menu
// Father" (the module's "Additional user Rep." branch when none is chosen) that opens the generic list report ("O_Q_Prn_List", parameter "<form>;<report id>"),
// and, once both are committed, the definition file "FREP/<FORM>_<COMP>_<ID>.FRP" the list report
// reads (its [MAIN], [DICT_LINK], one section per field, [SQL] and [SQL_VALUES] sections).
//
// The record and the menu item change what every user of the company sees: only an administrator
// (or a super user of the form's module) may write them, asked in the service on every save.
//
// User-interface thread only.

#include <string>
#include <string_view>
#include <vector>

#include "forms/process_form.h"
#include "platform/ui/component.h"

namespace zyl {

class O_Form;
class O_ListBox;
class O_Custom_Grid;

inline constexpr T_Result NO_MENU_CHOSEN = -1095;
inline constexpr T_Result DATA_IS_EMPTY = -1235;

struct T_User_List_Field {
  std::string Ctrl_Id;  // the source control's component name, upper-cased
  std::string ACaption, LCaption;
  int Width = 100;
};

struct T_User_List_Report {
  std::string Rep_Id;  // empty: the next code of S_FORM_REP
  std::string AName, LName;
  std::string Father_Menu_Id;  // empty: the module's additional user reports branch
  std::vector<T_User_List_Field> Fields;  // in print order
};

// The id of the module's branch of additional user reports (module + "_USER_REP_MENU_ID"), made
// under the menu's first report branch when missing (empty when the menu has none).
std::string Get_User_Rep_Menu_Id(std::string_view session_id, std::string_view module_id);
// Writes the report (see the header comment): ADMIN_ONLY for other users, DATA_IS_EMPTY without a
// name or a field, NO_MENU_CHOSEN without a branch or when the chosen father is not a branch of the active menu, a write's code (nothing kept); `file` the
// definition file written.
T_Result Save_User_List_Report(O_Form& source, T_User_List_Report& report, std::string& file);
// The report's definition read back from its file; DATA_NOT_EXIST when there is none.
T_Result Load_User_List_Report(O_Form& source, std::string_view rep_id, T_User_List_Report& report);

// One row of the form's grid: a control of the source form that holds a field.
struct T_Ctrl_Row {
  std::string Ctrl_Id;               // upper-cased
  std::string AOrg, LOrg;            // its caption on its form
  std::string Data_Type, Ctrl_Type;  // the one-letter codes
  std::string ACaption, LCaption;    // the column caption the user gives
  int Width = 100;
  int Order = 0;  // 0: not printed
};

class TO_Form_Rep_Ctrl_List : public O_PForm {
 public:
  TO_Form_Rep_Ctrl_List(platform::Component* owner, O_Form& source);
  // CTRLS_GRID: one row per control (name, caption, type, the user's caption, print order, width).
  O_Custom_Grid* Ctrls_Grid() const { return f_grid; }
  O_ListBox* Selected_List() const { return f_selected; }
  O_Control* Ctrl(std::string_view id) const;
  const std::vector<T_Ctrl_Row>& Rows() const { return f_rows; }
  const T_User_List_Report& Report() const { return f_report; }
  // Controls in a hidden mode are listed too ("1", the definition form's entry asks for it).
  T_Logic Show_Hidden = LOGIC_FALSE;
  // The order box from a stored report (USER_REP_ID left).
  void USER_REP_IDValidate();
  // The grid's current control to the order box (not twice), the next row made current.
  void Sel_BtnClick();
  // "Menu Father": the branch of the running menu the report's item goes under (the module's
  // additional user reports when none is chosen).
  void O_UserBtn1Click();
  void del_BtnClick();
  void Up_BtnClick();
  void Down_BtnClick();
  // The user's caption and width are given only to a printed row; a print order to any row.
  void Ctrl_Cap_PreValid(int row, T_Logic& ok);
  void Ctrl_Width_PreValid(int row, T_Logic& ok);
  void PRN_ORDER_PreValid(int row, T_Logic& ok);
  // Saves the report; the form closes when it was written. The file's name is shown.
  void Process();
  T_Result Last_Result() const { return f_result; }

 private:
  void Load_Ctrls_From_Form();
  // The rows' captions, widths and orders from the stored report (every order 0 first).
  void Load_Ctrls_From_Ini();
  void Fill_Order_Box();
  // Every order 0, then each entry of the order box its place.
  void Renumber_Print_Order();
  void Show_Row(int index);
  int Row_Of(std::string_view ctrl_id) const;
  // FATHER_MENU_NAME: the captions of the chosen father item (the id is kept in the report).
  void Show_Father_Menu();
  O_Form& f_source;
  O_Custom_Grid* f_grid = nullptr;
  O_ListBox* f_selected = nullptr;
  std::vector<T_Ctrl_Row> f_rows;
  T_User_List_Report f_report;
  T_Result f_result = 0;
};

// Opens the form modally for the definition form and frees it.
T_Result Show_Form_Rep_Ctrl_List(O_Form& form);

}  // namespace zyl
