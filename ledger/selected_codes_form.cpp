/*
 * Collects a list of codes in a two-column grid and hands it back as plain text, as a bound SQL
 * condition or as list box items. Codes given before the form starts wait in f_given; the start
 * handler loads them into the grid, and from then on Codes() reads the grid rows alone. Typed and
 * loaded codes both go through Read_Code, but a bad typed code raises an error while a bad loaded
 * one is dropped silently. The dictionary has to be set with codes_dict_id before codes are loaded
 * into the grid, otherwise none is accepted.
 */
#include "ledger/selected_codes_form.h"

#include <algorithm>
#include <set>

#include "controls/list_box.h"
#include "database/records.h"
#include "dictionary/dict_lists.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/text.h"
#include "grids/column_kinds.h"
#include "grids/data_grid.h"
#include "ledger/grid_columns.h"
#include "platform/ui/application.h"

namespace zyl {

namespace {

constexpr T_Result kSelected_Duplicated_Data = -1130;
constexpr T_Result TOO_MANY_CODES = -1141;
constexpr int kWidth = 520, kGrid_Height = 300;

const T_Form_Decl& Selected_Codes_Decl() {
  static const T_Form_Decl decl{.Id = "O_SELECTED_CODES",
                                .ACaption = "الأكواد المختارة",
                                .LCaption = "Selected Codes",
                                .Width = kWidth,
                                .Columns = 1};
  return decl;
}

}  // namespace

To_selected_codes::To_selected_codes(platform::Component* owner) : O_PForm(owner) {
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تشغيل", "PROCESS");
  // f_grid is created further down in this constructor; the handler can use it because it runs
  // only when the form starts.
  prop->OnStartForm = [this](platform::Component*) {
    f_grid->session_id_external(session_id());
    for (int i = 0; i < f_grid->columncount(); ++i) f_grid->get_column(i)->session_id_external(session_id());
    f_grid->Language(Language());
    f_grid->Adjust_Grid();
    f_grid->Init_Data();
    // The codes given before the start (the list box's) are shown now.
    f_started = true;
    // f_started must already be true here: otherwise this call would only store the list in
    // f_given again and leave the grid empty.
    fill_codes_from_text_list(f_given);
    // The dialog chooses codes; it runs nothing.
    Hide_Button("SYS_BTN_PROCESS");
    DataChanged(LOGIC_FALSE);
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Selected_Codes_Decl(), O_Custom_Bar::kHeight);
  f_grid = new O_Grid(this);
  f_grid->set_name("CODES_GRID");
  f_grid->set_parent(this);
  f_grid->Append = '1';
  f_grid->Host = &Grid_Host();
  Add_Grid_Columns(*f_grid, {
      {"ID_COL", T_Control_Type::IS_EDIT, "ID", "الرقم", "ID", 160, 1},
      {"NAME_COL", T_Control_Type::IS_TEXT_EDIT, "", "مسمى الرقم", "ID Name", 320, 1},
  });
  Col("NAME_COL")->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  // Tests existence, then duplicates, then the maximum, and the first failure wins because each
  // later test needs r to be 0. With Max_Codes 3 and three other filled rows, others + 1 is 4, so
  // a valid new code is refused with TOO_MANY_CODES. An empty cell passes untested.
  Col("ID_COL")->On_Valid = [this](O_Column& c, int row, T_Logic& ok) {
    const std::string code = Trim_Text(c.Get_AsText(row));
    if (code.empty()) return;
    std::string aname, lname;
    T_Result r = Read_Code(code, aname, lname) ? 0 : -1106;
    int others = 0;
    // Rows count from 1. The row being validated is skipped so that a code does not match itself,
    // and blank rows do not count towards the maximum.
    for (int other = 1; other <= f_grid->Row_Count(); ++other) {
      if (other == row || Trim_Text(c.Get_AsText(other)).empty()) continue;
      ++others;
      if (r == 0 && Trim_Text(c.Get_AsText(other)) == code) r = kSelected_Duplicated_Data;
    }
    if (r == 0 && Max_Codes > 0 && others + 1 > Max_Codes) r = TOO_MANY_CODES;
    if (r != 0) {
      Execute_Error(r);
      ok = LOGIC_FALSE;
      return;
    }
    Col("NAME_COL")->Set_AsText(row, Language() == T_Language::ARABIC ? aname : lname);
  };
  f_grid->set_bounds(kDecl_Margin, layout.Client_Height, kWidth - 2 * kDecl_Margin, kGrid_Height);
  set_client_size(kWidth, layout.Client_Height + kGrid_Height + kDecl_Margin);
}

O_Column* To_selected_codes::Col(std::string_view id) const { return f_grid->get_column_by_id(id); }

// An unknown dictionary id is still stored, but captions and search form stay as they were, and
// Read_Code then fails for every code.
void To_selected_codes::codes_dict_id(std::string_view dict_id) {
  f_dict_id = Upper_Text(Trim_Text(dict_id));
  const O_Dict* dict = get_session_dict(session_id(), f_dict_id);
  if (dict == nullptr) return;
  Col("ID_COL")->Caption().Assign(dict->Obj_Name.AText(), dict->Obj_Name.LText());
  Col("NAME_COL")->Caption().Assign("مسمى  " + dict->Obj_Name.AText(), dict->Obj_Name.LText() + " Name");
  Col("ID_COL")->F_Search_ID = dict->Module_Search_Form_Id("GL");
  Col("ID_COL")->Master_Table_Info(dict->Table_Info());
  f_grid->Adjust_Grid();
}

// Looks the code up by key with Search_Filter as an extra condition, so a code outside the filter
// counts as missing. A missing name is filled from the other language; when the result is false,
// both output strings are left as they were.
bool To_selected_codes::Read_Code(const std::string& code, std::string& aname, std::string& lname) const {
  const O_Dict* dict = get_session_dict(session_id(), f_dict_id);
  if (dict == nullptr || dict->Table_Info() == nullptr || code.empty()) return false;
  O_Flds key;
  key.Add_Text_Fld(dict->AFld_Name(), code);
  O_Flds row;
  if (Read_Rec(session_id(), dict->Table_Info()->Name(), &key, Search_Filter, &row) != 0) return false;
  aname = Trim_Text(row.get_text("ANAME"));
  lname = Trim_Text(row.get_text("LNAME"));
  if (aname.empty()) aname = lname;
  if (lname.empty()) lname = aname;
  return true;
}

// Reuses the last row when it is blank, so that loading codes leaves no gap; otherwise a row is
// appended.
int To_selected_codes::New_Line() {
  int row = f_grid->Row_Count();
  if (row == 0 || f_grid->Empty_Row(row) != '1') row = f_grid->Add_Empty_Row();
  return row;
}

// The lookup result is not tested: a code that is not found would be written with an empty name,
// so callers check the code first.
void To_selected_codes::Put_Code(int row, const std::string& code) {
  std::string aname, lname;
  Read_Code(code, aname, lname);
  Col("ID_COL")->Set_AsText(row, code);
  Col("NAME_COL")->Set_AsText(row, Language() == T_Language::ARABIC ? aname : lname);
}

// Before the start the given list comes back as it is, neither trimmed nor checked.
std::vector<std::string> To_selected_codes::Codes() const {
  if (!f_started) return f_given;
  std::vector<std::string> codes;
  for (int row = 1; row <= f_grid->Row_Count(); ++row)
    if (const std::string code = Trim_Text(Col("ID_COL")->Get_AsText(row)); !code.empty()) codes.push_back(code);
  return codes;
}

// Table_Alias is put in front of the field unchanged, so it must carry its own dot, as in "A.".
// The outer parentheses keep the OR terms together when the caller joins the condition to others
// with And. The codes themselves are in bound, which must go with the text to the query.
std::string To_selected_codes::get_codes_filter(T_Bound_Values& bound) const {
  std::string text;
  for (const std::string& code : Codes())
    text += (text.empty() ? "(" : " OR (") + Table_Alias + Field_Name + "= " +
            Bind_Slot(bound, platform::Value(code)) + ")";
  return text.empty() ? text : "(" + text + ")";
}

T_Strings To_selected_codes::fill_codes2text_list() const { return Codes(); }

void To_selected_codes::fill_codes_from_text_list(const T_Strings& codes) {
  if (!f_started) {
    f_given = codes;
    return;
  }
  f_grid->Clear_grid_data();
  std::set<std::string> seen;
  std::string aname, lname;
  for (const std::string& raw : codes) {
    const std::string code = Trim_Text(raw);
    // A code enters seen only after Read_Code accepts it, so unknown and repeated codes use up
    // none of the maximum. With Max_Codes 2 and the valid codes A, A, B, C, the grid gets A and B,
    // and C makes the size 3 and ends the loop.
    if (!Read_Code(code, aname, lname) || !seen.insert(code).second) continue;
    if (Max_Codes > 0 && static_cast<int>(seen.size()) > Max_Codes) break;
    Put_Code(New_Line(), code);
  }
}

void To_selected_codes::fill_codes2listbox(O_PreListBox& list) const {
  list.Clear_list();
  std::string aname, lname;
  for (const std::string& code : Codes()) {
    Read_Code(code, aname, lname);
    list.Add_Item(aname, lname, code, code);
  }
}

void To_selected_codes::fill_codes_from_listbox(const O_PreListBox& list) {
  fill_codes_from_text_list(list.Items_Buffer_Latin());
}

int Choose_Codes_To_ListBox(std::string_view session_id, std::string_view dict_id, std::string_view search_filter,
                            O_PreListBox* list) {
  if (list == nullptr || Trim_Text(dict_id).empty()) return -1;
  auto* dialog = dynamic_cast<To_selected_codes*>(Create_Form_By_Id("O_SELECTED_CODES"));
  if (dialog == nullptr) return -1;
  dialog->set_name("SELECT_" + Upper_Text(Trim_Text(dict_id)));
  dialog->session_id(session_id);
  dialog->Search_Filter = std::string(search_filter);
  dialog->Language(O_Main_Data().Current_Language);
  // Started before it is shown: the grid takes the dictionary and the list box's codes.
  dialog->Start_Form(dialog);
  // The dictionary comes before the codes, because the load checks each one against it.
  dialog->codes_dict_id(dict_id);
  dialog->fill_codes_from_listbox(*list);
  // The dialog is modal, so the next call reads the final rows; it must be deleted only after they
  // are copied.
  dialog->Open_Form(LOGIC_TRUE, LOGIC_FALSE);
  dialog->fill_codes2listbox(*list);
  delete dialog;
  return 0;
}

}  // namespace zyl
