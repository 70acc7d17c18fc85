/*
 * Builds and runs a modal dialog that edits which related dictionaries give a grid extra data, one
 * list row per dictionary with a show flag and a code width. The constructor prepares an empty
 * list and the dictionary choices, Fill_Grid loads the stored rows, and Process replaces them with
 * the list and then has the edited grid add its extra columns. The edited grid is only borrowed:
 * it supplies the session, the module and the name the rows are kept under, and must outlive the
 * dialog.
 */
#include "grids/grid_add_def_col.h"

#include <memory>
#include <vector>

#include "controls/dict_choices.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/extra_data.h"
#include "dictionary/login.h"
#include "dictionary/perms.h"
#include "dictionary/system_services.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column_kinds.h"
#include "grids/combo_column.h"
#include "grids/data_grid.h"
#include "platform/ui/buttons.h"

namespace zyl {

namespace {

constexpr int kDefColWidth = 382, kDefColHeight = 325;

}  // namespace

TAdd_Def_Col::TAdd_Def_Col(platform::Component* owner, O_Grid& grid) : platform::Form(owner), F_Grid(&grid) {
  set_name(Form_Id);
  set_client_size(kDefColWidth, kDefColHeight);
  const std::string session = grid.session_id();
  f_process = new platform::PushButton(this);
  f_process->set_name("PROCESS_BTN");
  f_process->set_parent(this);
  f_process->on_click = [this](platform::Component&) { Process(); };

  auto* rows = new O_Grid(this);
  rows->No_PopupMenu(true);  // the list of related dictionaries offers no row commands
  f_grid = rows;
  f_grid->set_name("EXTRA_DEF_GRID");
  f_grid->set_parent(this);
  f_grid->set_bounds(5, 35, kDefColWidth - 10, kDefColHeight - 40);
  f_grid->session_id_external(session);
  f_grid->Append = LOGIC_TRUE;
  f_dict_col = static_cast<O_Combo_Column*>(f_grid->Add_column("DICT_COMBO", T_Control_Type::IS_COMBO_COLUMN));
  f_dict_col->Caption().Assign("مكون من", "Related ID");
  f_dict_col->Col_Width(241);
  f_show_col = f_grid->Add_column("SHOW_IN_GRID", T_Control_Type::IS_CHECK);
  f_show_col->Caption().Assign("تظهر كعمود", "Show as Column");
  f_show_col->Col_Width(73);
  f_show_col->Order(1);
  // The related code's width, kept hidden: it follows the chosen dictionary's code length.
  f_size_col = static_cast<O_Num_Column*>(f_grid->Add_column("COL_SIZE", T_Control_Type::IS_NUM_COLUMN));
  f_size_col->Caption().Assign("العرض", "Width");
  f_size_col->Col_Width(57);
  f_size_col->Order(2);
  f_size_col->SizeInChar(4);
  f_size_col->Decimals(1);
  f_size_col->Signed = LOGIC_TRUE;
  f_size_col->Clear_Empty_Cell = LOGIC_FALSE;
  for (O_Column* c : {static_cast<O_Column*>(f_dict_col), f_show_col, static_cast<O_Column*>(f_size_col)}) {
    c->session_id_external(session);
    c->Single_Value(LOGIC_TRUE);
    c->Start_Mode(c == f_size_col ? T_Control_Mode::CONTROL_IS_HIDDEN : T_Control_Mode::CONTROL_IS_EDITED);
    c->Init_Mode();
  }
  // The width is written only when the combo sits in a grid and its current row exists; without a
  // parent grid the row is 0 and the change is ignored.
  f_dict_col->On_Change_Value = [this](O_Combo_Column& combo) {
    const int row = combo.Parent_Grid() == nullptr ? 0 : combo.Parent_Grid()->Current_Row();
    if (row >= 1 && row <= f_grid->Row_Count()) f_size_col->Set_AsNum(row, Code_Length(combo.Get_LText(row)));
  };
  // The company's visible basic and voucher dictionaries of the grid's module (the program's, for a
  // grid outside a form).
  std::string module = grid.Owner_Module_Id();
  if (module.empty()) module = O_Main_Data().main_module_id;
  O_Dict_Copy_List dicts;
  T_Dict_Status_Set statuses;
  statuses.include(T_Dict_Status::dtBasic);
  statuses.include(T_Dict_Status::dtVoucher);
  collect_visible_dicts(session, dicts, module, statuses);
  for (const O_Item_Row& row : Dict_Name_Rows(Dict_List_Entries(dicts), "", LOGIC_FALSE))
    f_dict_col->Add_raw_Item(row.buffer_arabic, row.buffer_latin, row.arabic, row.latin);
  f_dict_col->Refresh_Lists();  // the cell's editor was made before the list: it gets the items now
  f_grid->Max_Lines(1);
  f_grid->Init_Data();
  Apply_Language(grid.Language());
}

TAdd_Def_Col::~TAdd_Def_Col() = default;

// In a right-to-left language the button's left edge is 382 - 5 - 90 = 287 at the client width set
// by the constructor; otherwise it is 5.
void TAdd_Def_Col::Apply_Language(T_Language language) {
  f_language = language;
  const bool arabic = language == Get_Lang1();
  set_caption(arabic ? "بيانات إضافية" : "Add Columns");
  f_process->set_text(arabic ? "تشغيل" : "PROCESS");
  f_process->set_bounds(Lang_Direction(language) == 0 ? client_width() - 5 - 90 : 5, 5, 90, 24);
  f_grid->Language(language);
  for (O_Column* c : f_grid->Cols().Items()) c->Language(language);
  f_grid->Adjust_Grid();
}

int TAdd_Def_Col::Row_Of(std::string_view dict_id) const {
  const std::string wanted = Upper_Text(Trim_Text(dict_id));
  for (int r = 1; r <= f_grid->Row_Count(); ++r)
    if (!wanted.empty() && Upper_Text(Trim_Text(f_dict_col->Get_LText(r))) == wanted) return r;
  return 0;
}

// A code for which the session has no dictionary gives 0 instead of failing.
int TAdd_Def_Col::Code_Length(std::string_view dict_id) const {
  const O_Dict* dict = get_session_dict(F_Grid->session_id(), Upper_Text(Trim_Text(dict_id)));
  return dict == nullptr ? 0 : dict->Format.Length();
}

long double TAdd_Def_Col::Col_Size(int row) const { return f_size_col->Get_AsNum(row); }

// A row outside 1 to Row_Count means append: the last row is reused if it is empty, otherwise a
// new one is added. With three rows and the third empty, row 0 fills row 3; with the third filled
// it adds a row. The row used is returned.
int TAdd_Def_Col::Set_Row(int row, std::string_view dict_id, bool show_in_grid, long double size) {
  if (row <= 0 || row > f_grid->Row_Count()) {
    row = f_grid->Row_Count();
    if (f_grid->Empty_Row(row) != LOGIC_TRUE) row = f_grid->Add_Empty_Row();
  }
  f_dict_col->Set_AsText(row, std::string(dict_id));
  f_show_col->Set_AsText(row, show_in_grid ? "1" : "0");
  // A negative size asks for the dictionary's code length: -1 with a length of 6 stores 6, while 0
  // is kept as 0. It is written after the code so that a width set by the change handler cannot
  // replace the given one.
  f_size_col->Set_AsNum(row, size < 0 ? Code_Length(dict_id) : size);
  f_grid->Paint_Row(row);
  return row;
}

// Clears the list before the query, so a failed open returns its code with the earlier rows
// already gone. Passing row 0 to Set_Row appends each stored row.
T_Result TAdd_Def_Col::Fill_Grid() {
  const std::string session = F_Grid->session_id();
  f_grid->Init_Data();
  O_Query q;
  q.session_id(session);
  T_Bound_Values& bound = q.Bound_Values;
  q.SQL = {"Select A.RELATED_DICT, A.OBJ_ADD, A.CONT_SIZE", "From &" + std::string(Extra_Data_Config_Tbl) + " A",
           "Where A.COMP_ID = " + Bind_Slot(bound, platform::Value(get_session_comp_id(session))),
           "And A.DICT_ID = " + Bind_Slot(bound, platform::Value(F_Grid->Grid_Full_Name())),
           "Order By A.RELATED_DICT"};
  if (const T_Result r = q.Open_Query(session); r != 0) return r;
  for (; !q.Eof(); q.Next())
    Set_Row(0, Trim_Text(q.AsText("RELATED_DICT")), Trim_Text(q.AsText("OBJ_ADD")) == "1", q.AsNum("CONT_SIZE"));
  q.Close();
  return 0;
}

// Blank rows are removed backwards because a deletion moves the later rows up, and a forward count
// would then skip one. This happens before the transaction starts and touches only the list.
T_Result TAdd_Def_Col::Process() {
  const std::string session = F_Grid->session_id();
  if (get_user_is_admin(session, get_session_user_id(session)) != LOGIC_TRUE) {
    Show_Error(f_language, LOGIN_NO_PERMISSION);
    return LOGIN_NO_PERMISSION;
  }
  // Empty rows go, from the last up.
  for (int r = f_grid->Row_Count(); r >= 1; --r)
    if (Trim_Text(f_dict_col->Get_LText(r)).empty()) f_grid->Force_Delete_Row(r);
  const std::string comp = get_session_comp_id(session);
  const std::string module = F_Grid->Owner_Module_Id();
  T_Session_Transaction work(session);
  if (!work.started()) return work.start_result();
  O_Flds key;
  // The key leaves out the module, so the company's rows for this grid are deleted whatever module
  // they were stored under.
  key.Add_Text_Fld("COMP_ID", comp);
  key.Add_Text_Fld("DICT_ID", F_Grid->Grid_Full_Name());
  T_Result result = Delete_Rows(session, Extra_Data_Config_Tbl, &key, "");
  // Runs only if the delete succeeded and stops at the first failed insert; the rollback below
  // then brings back the deleted rows.
  for (int r = 1; result == 0 && r <= f_grid->Row_Count(); ++r) {
    const std::string dict = Upper_Text(Trim_Text(f_dict_col->Get_LText(r)));
    if (dict.empty()) continue;
    O_Flds row;
    row.Add_Text_Fld("MODULE_ID", module);
    row.Add_Text_Fld("COMP_ID", comp);
    row.Add_Text_Fld("DICT_ID", F_Grid->Grid_Full_Name());
    row.Add_Text_Fld("RELATED_DICT", dict);
    row.Add_Text_Fld("OBJ_ADD", Trim_Text(f_show_col->Get_LText(r)) == "1" ? "1" : "0");
    row.Add_Num_Fld("CONT_SIZE", f_size_col->Get_AsNum(r));
    row.Add_Text_Fld("SHOW_TYPE", "CODE");
    result = Add_Rec(session, module, Extra_Data_Config_Tbl, row);
  }
  if (result != 0) {
    work.Rollback(result);
    Show_Error(f_language, result);
    return result;
  }
  if (result = work.Commit(); result != 0) {
    Show_Error(f_language, result);
    return result;
  }
  Fill_Grid();
  // The rows are committed by now: a failure here keeps the dialog open but does not undo the
  // save.
  if (result = F_Grid->Add_Extra_Data_Columns(); result != 0) {
    Show_Error(f_language, result);
    return result;
  }
  set_modal_result(platform::mrOk);
  return 0;
}

// The list is filled before the dialog is shown, since the constructor leaves it without the
// stored rows.
void Show_Add_Def_Col(O_Grid& grid) {
  auto form = std::make_unique<TAdd_Def_Col>(nullptr, grid);
  form->Fill_Grid();
  form->show_modal();
}

}  // namespace zyl
