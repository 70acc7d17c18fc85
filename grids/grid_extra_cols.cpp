/*
 * Stores a user's choice of further dictionary fields for a grid and turns it into hidden grid
 * columns and a form showing one row's values. The choice form gathers three-part entries, Process
 * hands them to Save_Extra_Col_Choice, and Read_Extra_Col_Choice returns them in order to both the
 * choice form and the grid. Both sides meet through a choice id made from the form's and the
 * grid's names, so it must be built alike in each place. Create_Extra_Grid_Data_Form has to run
 * before Extra_Grid_data_Click_Event can show anything; Show_Data then pairs controls with columns
 * by name.
 */
#include "grids/grid_extra_cols.h"

#include <algorithm>
#include <memory>

#include "controls/combo_box.h"
#include "controls/date_edit.h"
#include "controls/dict_edit.h"
#include "controls/list_box.h"
#include "controls/list_utils.h"
#include "controls/memo.h"
#include "controls/num_edit.h"
#include "controls/text_edit.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/dict_entry.h"
#include "dictionary/extra_data.h"
#include "dictionary/dict_lists.h"
#include "foundation/basic_session.h"
#include "foundation/file_names.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column_kinds.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/modal_host.h"

namespace zyl {

namespace {

constexpr const char* kDictFields = "S_DICT_TABLE_FIELDS_TBL";
constexpr int kChoiceWidth = 665, kChoiceHeight = 461;
constexpr int kDataWidth = 449, kDataHeight = 336;

// Builds the entry that Save_Extra_Col_Choice splits again at ";", so no part may hold a
// semicolon: it would push the later parts out of place. Dictionary "ACC", column "COL_A" and
// field "CURR" give "ACC;COL_A;CURR".
std::string Entry_Value(std::string_view dict, std::string_view ctrl, std::string_view field) {
  return std::string(dict) + ";" + std::string(ctrl) + ";" + std::string(field);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The stored choice

T_Result Read_Extra_Col_Choice(std::string_view session_id, std::string_view choice_id,
                               std::vector<T_Extra_Col_Row>& rows) {
  // Emptied before the read, so after a failure the caller holds no rows rather than those of an
  // earlier call.
  rows.clear();
  O_Query q;
  q.session_id(std::string(session_id));
  T_Bound_Values& bound = q.Bound_Values;
  // The X_ aliases keep the stored row's values apart from B.*, as the field table has a CTRL_NAME
  // of its own (Col_List_Change sorts by it). The inner join drops a stored row whose field is no
  // longer registered under its dictionary, so such a field silently gets neither a list entry nor
  // a column.
  q.SQL = {"Select A.CTRL_NAME As X_CTRL_NAME,A.CTRL_LVAL As X_CTRL_LVAL,A.CTRL_AVAL As X_CTRL_AVAL,"
           "A.KEY_VAL As X_KEY_VAL,B.*",
           "From &" + std::string(Form_Values_Tbl) + " A", ",&" + std::string(kDictFields) + " B",
           "Where A.CTRL_AVAL=B.DICT_ID", "And A.KEY_VAL = B.AFLD_NAME",
           "And A.COMP_NO=" + Bind_Slot(bound, platform::Value(get_session_comp_id(session_id))),
           "And A.FORM_NAME=" + Bind_Slot(bound, platform::Value(std::string(choice_id))),
           "And B.GRID_ALIAS=" + Bind_Slot(bound, platform::Value(std::string("NO")))};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  std::vector<std::pair<long long, T_Extra_Col_Row>> read;
  for (; !q.Eof(); q.Next()) {
    T_Extra_Col_Row row;
    row.Ctrl_Name = Trim_Text(q.AsText("X_CTRL_NAME"));
    row.Dict_Id = Trim_Text(q.AsText("X_CTRL_AVAL"));
    row.Fld_Name = Trim_Text(q.AsText("X_KEY_VAL"));
    row.LFld_Name = Trim_Text(q.AsText("LFLD_NAME"));
    row.AName = Trim_Text(q.AsText("ANAME"));
    row.LName = Trim_Text(q.AsText("LNAME"));
    row.Data_Type = Trim_Text(q.AsText("DATA_TYPE"));
    row.Master_Dict_Id = Trim_Text(q.AsText("MASTER_DICT_ID"));
    // The position is kept as text: ordered as a number, so "10" follows "9".
    read.emplace_back(static_cast<long long>(Text2Num(Trim_Text(q.AsText("X_CTRL_LVAL")))), std::move(row));
  }
  q.Close();
  // Stable, so rows with equal positions stay in the order they were read.
  std::stable_sort(read.begin(), read.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [position, row] : read) rows.push_back(std::move(row));
  return 0;
}

// The delete and the inserts share one transaction; the first non-zero result ends the loop and
// rolls all of it back. An empty entry list is valid input: the old rows are deleted and the
// commit leaves the choice without rows.
T_Result Save_Extra_Col_Choice(std::string_view session_id, std::string_view module_id, std::string_view choice_id,
                               const std::vector<std::string>& entries) {
  const std::string comp = get_session_comp_id(session_id);
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  O_Flds key;
  key.Add_Text_Fld("COMP_NO", comp);
  key.Add_Text_Fld("FORM_NAME", std::string(choice_id));
  T_Result result = Delete_Rows(session_id, Form_Values_Tbl, &key, "");
  int position = 0;
  for (const std::string& entry : entries) {
    if (result != 0) break;
    const T_Strings parts = Split2List(entry, ";");
    // An entry of fewer than three parts is passed over without using up a position: "D;C1;F1",
    // "bad", "D;C2;F2" are stored at positions 0 and 1.
    if (parts.size() < 3) continue;
    O_Flds row;
    row.Add_Text_Fld("COMP_NO", comp);
    row.Add_Text_Fld("FORM_NAME", std::string(choice_id));
    // The parts do not keep their order in the table: "ACC;COL_A;CURR" gives CTRL_NAME "COL_A",
    // KEY_VAL "CURR" and CTRL_AVAL "ACC". Read_Extra_Col_Choice joins on the last two, so a change
    // here must be made there as well.
    row.Add_Text_Fld("CTRL_NAME", Trim_Text(parts[1]));
    row.Add_Text_Fld("KEY_VAL", Trim_Text(parts[2]));
    row.Add_Text_Fld("CTRL_AVAL", Trim_Text(parts[0]));
    row.Add_Text_Fld("CTRL_LVAL", std::to_string(position++));
    result = Add_Rec(session_id, module_id, Form_Values_Tbl, row);
  }
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  if (result = work.Commit(); result != 0) return result;
  // Only after the commit, so a failed save does not mark the id. An emptied choice does not take
  // the mark away here, which is why the mark alone does not prove that rows exist;
  // Has_Added_Columns_Data looks for them.
  if (!entries.empty()) add_extra_data_dict(choice_id);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The choice form

TO_Add_Col_Dict_Form::TO_Add_Col_Dict_Form(platform::Component* owner, std::string session_id,
                                           std::string choice_id, std::string module_id,
                                           std::vector<T_Extra_Col_Source> sources, T_Language language)
    : platform::Form(owner),
      f_session(std::move(session_id)),
      f_choice_id(std::move(choice_id)),
      f_module_id(std::move(module_id)),
      f_sources(std::move(sources)) {
  set_name(Form_Id);
  set_client_size(kChoiceWidth, kChoiceHeight);
  // Each button gets a parameterless action; the wrapper drops the component argument that
  // on_click passes.
  auto button = [this](const char* name, std::function<void()> click) {
    auto* b = new platform::PushButton(this);
    b->set_name(name);
    b->set_parent(this);
    b->on_click = [click = std::move(click)](platform::Component&) { click(); };
    return b;
  };
  f_process = button("PROCESS_BTN", [this] { Process(); });
  f_sel_btn = button("Sel_Btn", [this] { Sel_Btn_Click(); });
  f_up_btn = button("Up_Btn", [this] { Up_Btn_Click(); });
  f_down_btn = button("Down_Btn", [this] { Down_Btn_Click(); });
  f_del_btn = button("Del_Selected_btn", [this] { Del_Selected_btn_Click(); });

  f_col_list = new O_ComboBox(this);
  f_col_list->set_name("COL_LIST");
  f_col_list->set_parent(this);
  f_col_list->session_id_external(f_session);
  f_col_list->Caption().Assign("الإختيار", "Choose Item");
  f_col_list->Caption_Width(90);
  f_col_list->Ctrl_Mode(T_Control_Mode::CONTROL_IS_EDITED);
  f_col_list->OnChangeValue = [this](O_Control&) { Col_List_Change(); };
  // Runs over the addresses of the two member pointers, so each new list box is stored in its
  // member.
  for (auto** list : {&f_obj_list, &f_selected_list}) {
    *list = new O_ListBox(this);
    (*list)->set_parent(this);
    (*list)->session_id_external(f_session);
    (*list)->Caption_Width(0);
    (*list)->Ctrl_Mode(T_Control_Mode::CONTROL_IS_EDITED);
  }
  f_obj_list->set_name("OBJ_LIST");
  f_selected_list->set_name("SELECTED_LIST");

  // The dictionary id and the component name must stay the first two arguments: Col_List_Change
  // reads them back with get_buffer_atext and get_buffer_ltext.
  for (const T_Extra_Col_Source& s : f_sources)
    f_col_list->Add_raw_Item(s.Dict_Id, s.Ctrl_Name, s.ACaption, s.LCaption);
  f_col_list->Refresh_Lists();
  Apply_Language(language);
  if (f_col_list->Items_Count() > 0) f_col_list->Selected_Item(0);
  // Last, as it fills the selected list, which has to exist by then.
  Load_Choice();
}

TO_Add_Col_Dict_Form::~TO_Add_Col_Dict_Form() = default;

// Two separate tests steer the form: the words follow whether the language is the first one, while
// mirroring and the arrow on the select button follow its writing direction. The method can be
// called again for another language, since places are computed from fixed numbers and not from the
// current bounds.
void TO_Add_Col_Dict_Form::Apply_Language(T_Language language) {
  f_language = language;
  const bool arabic = language == Get_Lang1();
  const bool rtl = Lang_Direction(language) == 0;
  set_bidi_mode(rtl ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  set_caption(arabic ? "إضافة حقول" : "Add Ctrls");
  f_process->set_text("PROCESSSSSSSSSSSSS");
  f_sel_btn->set_text(rtl ? "<" : ">");
  f_up_btn->set_text(arabic ? "أعلى" : "Up");
  f_down_btn->set_text(arabic ? "أسفل" : "Down");
  f_del_btn->set_text(arabic ? "إلغ&اء" : "&Delete");
  // The data controls take the language first (they mirror their own places when the writing
  // direction changes); then everything is placed from the reading edge: the offered fields first,
  // the chosen ones after the buttons.
  for (O_Control* c : {static_cast<O_Control*>(f_col_list), static_cast<O_Control*>(f_obj_list),
                       static_cast<O_Control*>(f_selected_list)})
    c->Language(language);
  const int w = kChoiceWidth;
  auto place = [&](platform::Control& c, int x, int y, int cw, int ch) {
    // x is the distance from the reading edge. From right to left the offered list (x 8, width
    // 290) lands at 665 - 8 - 290 = 367 and the chosen list (x 364) at 665 - 364 - 290 = 11, so
    // the two change sides.
    c.set_bounds(rtl ? w - x - cw : x, y, cw, ch);
  };
  place(*f_process, 8, 6, 150, 24);
  place(*f_col_list, 8, 40, 400, 21);
  place(*f_obj_list, 8, 72, 290, kChoiceHeight - 80);
  place(*f_sel_btn, 306, 150, 50, 25);
  place(*f_up_btn, 306, 190, 50, 25);
  place(*f_down_btn, 306, 230, 50, 25);
  place(*f_del_btn, 306, 270, 50, 25);
  place(*f_selected_list, 364, 72, 290, kChoiceHeight - 80);
}

// Without a selected source or a dictionary known to the session it returns before the offered
// list is touched. Fields already chosen are not filtered out, so the same field can be offered,
// and chosen, again.
void TO_Add_Col_Dict_Form::Col_List_Change() {
  const int i = f_col_list->Selected_Item();
  if (i < 0) return;
  const std::string dict_id = Trim_Text(f_col_list->get_buffer_atext(i));
  const std::string ctrl = Trim_Text(f_col_list->get_buffer_ltext(i));
  O_Dict* dict = get_session_dict(f_session, dict_id);
  if (dict == nullptr) return;
  f_obj_list->Clear_list();
  O_Query q;
  q.session_id(f_session);
  T_Bound_Values& bound = q.Bound_Values;
  q.SQL = {"Select A.*", "From &" + std::string(kDictFields) + " A",
           "Where A.DICT_ID=" + Bind_Slot(bound, platform::Value(dict->Id())),
           "And A.GRID_ALIAS=" + Bind_Slot(bound, platform::Value(std::string("NO"))), "Order By A.CTRL_NAME"};
  if (q.Open_Query(f_session) != 0) return;
  for (; !q.Eof(); q.Next()) {
    // The mode is stored as text and has to be translated first, so hidden fields are sorted out
    // here and not in the SQL.
    if (Is_Hidden_Mode(Text2Ctrl_Mode(Trim_Text(q.AsText("CTRL_MODE"))))) continue;
    const std::string field = Trim_Text(q.AsText("AFLD_NAME"));
    if (field.empty()) continue;
    const std::string value = Entry_Value(dict->Id(), ctrl, field);
    // The texts read like "Account-Currency", so that fields of different dictionaries can be told
    // apart once they stand together in the selected list.
    f_obj_list->Add_raw_Item(dict->Obj_Name.AText() + "-" + Trim_Text(q.AsText("ANAME")),
                             dict->Obj_Name.LText() + "-" + Trim_Text(q.AsText("LNAME")), value, value);
  }
  q.Close();
  f_obj_list->Refresh_Lists();
  if (f_obj_list->Items_Count() > 0) f_obj_list->Selected_Item(0);
}

// The limit is tested before the move: with 14 entries one more is taken, with 15 the click does
// nothing. Save_Extra_Col_Choice does not count entries itself.
void TO_Add_Col_Dict_Form::Sel_Btn_Click() {
  if (f_selected_list->Items_Count() >= Max_Chosen || f_obj_list->Selected_Item() < 0) return;
  Move_List_Item(*f_obj_list, *f_selected_list);
}

void TO_Add_Col_Dict_Form::Up_Btn_Click() {
  const int i = f_selected_list->Selected_Item();
  // Covers both no selection (-1) and the first entry, which cannot go higher.
  if (i <= 0) return;
  Shift_List_Item(*f_selected_list, LOGIC_TRUE);
  // The selection follows the moved entry, so pressing again moves the same one further.
  f_selected_list->Selected_Item(i - 1);
}

void TO_Add_Col_Dict_Form::Down_Btn_Click() {
  const int i = f_selected_list->Selected_Item();
  if (i < 0 || i + 1 >= f_selected_list->Items_Count()) return;
  Shift_List_Item(*f_selected_list, LOGIC_FALSE);
  f_selected_list->Selected_Item(i + 1);
}

// The entry is not handed back to the offered list here; choosing a source again reads that
// source's fields afresh.
void TO_Add_Col_Dict_Form::Del_Selected_btn_Click() {
  const int i = f_selected_list->Selected_Item();
  if (i < 0) return;
  f_selected_list->Delete_Item(i);
  f_selected_list->Refresh_Lists();
  // Selects the entry that moved into the gap, or the new last one: deleting index 2 of three
  // leaves two entries and selects min(2, 1) = 1. This lets the user delete several in a row.
  if (f_selected_list->Items_Count() > 0)
    f_selected_list->Selected_Item(std::min(i, f_selected_list->Items_Count() - 1));
}

// Rebuilds each entry in the form Col_List_Change gives it, so Process can save loaded and newly
// picked entries alike. A row left out for its unknown dictionary is also missing from the
// entries, and the next Process stores the choice without it.
T_Result TO_Add_Col_Dict_Form::Load_Choice() {
  if (dict_has_extra_data(f_choice_id) != LOGIC_TRUE) return 0;
  f_selected_list->Clear_list();
  std::vector<T_Extra_Col_Row> rows;
  if (const T_Result r = Read_Extra_Col_Choice(f_session, f_choice_id, rows); r != 0) return r;
  for (const T_Extra_Col_Row& row : rows) {
    O_Dict* dict = get_session_dict(f_session, row.Dict_Id);
    if (dict == nullptr) continue;  // a dictionary no longer known
    const std::string value = Entry_Value(row.Dict_Id, row.Ctrl_Name, row.Fld_Name);
    f_selected_list->Add_raw_Item(dict->Obj_Name.AText() + "-" + row.AName,
                                  dict->Obj_Name.LText() + "-" + row.LName, value, value);
  }
  f_selected_list->Refresh_Lists();
  return 0;
}

// The list's order becomes the stored order. Processed and the modal result are set only after a
// successful save; on failure neither changes, so the user can try again with the list as it was.
T_Result TO_Add_Col_Dict_Form::Process() {
  std::vector<std::string> entries;
  for (int i = 0; i < f_selected_list->Items_Count(); ++i) entries.push_back(f_selected_list->Get_Buffer_Item(i));
  if (const T_Result r = Save_Extra_Col_Choice(f_session, f_module_id, f_choice_id, entries); r != 0) {
    Show_Error(f_language, r);
    return r;
  }
  Processed = LOGIC_TRUE;
  set_modal_result(platform::mrOk);
  return 0;
}

std::vector<T_Extra_Col_Source> Extra_Col_Sources(O_Custom_Grid& grid) {
  std::vector<T_Extra_Col_Source> sources;
  for (int i = 0; i < grid.columncount(); ++i) {
    O_Column* c = grid.get_column(i);
    if (c == nullptr || c->Hidden()) continue;
    const O_Dict* dict = c->fixed_Dict();
    // Without a table there is no record from which further fields could be shown.
    if (dict == nullptr || dict->Table_Info() == nullptr) continue;
    sources.push_back({dict->Id(), c->name(), c->Caption().AText(), c->Caption().LText()});
  }
  return sources;
}

// The form has no owner; the unique_ptr destroys it once show_modal returns. Saving a choice here
// does not alter the grid itself: its columns come from Create_Extra_Grid_Data_Form.
void Show_Add_Col_Dict_Form(O_Custom_Grid& grid) {
  const platform::Form* owner_form = grid.parent_form();
  const std::string form_name = owner_form != nullptr ? owner_form->name() : std::string();
  auto form = std::make_unique<TO_Add_Col_Dict_Form>(nullptr, grid.session_id(),
                                                     Added_Cols_Dict_Id(form_name, grid.name()),
                                                     grid.Owner_Module_Id(), Extra_Col_Sources(grid), grid.Language());
  form->Master_Grid = &grid;
  form->Master_Form_Id = form_name;
  form->show_modal();
}

// ---------------------------------------------------------------------------------------------
// The extra-data form

TO_Extra_Grid_Data::TO_Extra_Grid_Data(platform::Component* owner, O_Custom_Grid& grid)
    : platform::Form(owner), Grid(&grid) {
  set_name(Form_Id);
  set_caption("");
  set_client_size(kDataWidth, kDataHeight);
}

// A reference whose control is already gone gives null, and deleting null does nothing. The
// columns in F_COlumns_List are not deleted: the grid made them through Add_column and they stay
// in it.
TO_Extra_Grid_Data::~TO_Extra_Grid_Data() {
  for (auto& ref : F_Controls_List) delete ref.get();
}

// Compares without regard to case and passes over controls that no longer exist; null when none
// matches.
O_Control* TO_Extra_Grid_Data::Control(std::string_view name) const {
  const std::string wanted = Upper_Text(name);
  for (const auto& ref : F_Controls_List)
    if (O_Control* c = ref.get(); c != nullptr && Upper_Text(c->name()) == wanted) return c;
  return nullptr;
}

// May be called repeatedly on the same form: Make_Control and Make_Column skip names that exist,
// so a later call adds what is new and removes nothing.
T_Result TO_Extra_Grid_Data::Create_Extra_Col_Controls() {
  const platform::Form* owner_form = Grid->parent_form();
  const std::string choice = Added_Cols_Dict_Id(owner_form != nullptr ? owner_form->name() : "", Grid->name());
  if (dict_has_extra_data(choice) != LOGIC_TRUE) return 0;
  std::vector<T_Extra_Col_Row> rows;
  if (const T_Result r = Read_Extra_Col_Choice(Grid->session_id(), choice, rows); r != 0) return r;
  for (const T_Extra_Col_Row& row : rows) {
    Make_Control(row);
    Make_Column(row);
  }
  if (!F_Controls_List.empty()) {
    int left = 0, widest = 0;
    for (const auto& ref : F_Controls_List)
      if (O_Control* c = ref.get()) {
        // Overwritten on each pass, not maximised: controls are placed column by column, so the
        // last one stands in the rightmost column. With left 5 and a widest control of 320 the
        // form becomes 5 + 320 + 50 = 375 wide.
        left = c->left();
        widest = std::max(widest, c->width());
      }
    set_client_size(left + widest + 50, client_height());
    Grid->Adjust_Grid();
  }
  return 0;
}

// Makes the display control for one chosen field, unless one of that name exists. The name, column
// plus "_" plus field, is what Show_Data later extends to find the matching grid column. Types
// without a case of their own, such as logic values, get a plain edit here, although Make_Column
// gives them a check column.
void TO_Extra_Grid_Data::Make_Control(const T_Extra_Col_Row& row) {
  const std::string name = row.Ctrl_Name + "_" + row.Fld_Name;
  if (Control(name) != nullptr) return;
  const T_Data_Type type = Text2Data_Type(row.Data_Type);
  // A text field counts as bilingual when it has a Latin field name that differs from the Arabic
  // one; it then gets the wide two-language editor.
  const bool bilingual = !row.LFld_Name.empty() && row.LFld_Name != row.Fld_Name;
  O_Control* c = nullptr;
  bool wide = false;
  switch (type) {
    case T_Data_Type::IS_NUMBER:
      c = new O_Num_EDIT(this);
      break;
    case T_Data_Type::IS_MEMO:
      c = new O_MEMO(this);
      wide = true;
      break;
    case T_Data_Type::IS_DATE: {
      auto* date = new O_Date_EDIT(this);
      date->Date_Type(O_Main_Data().Date_Type);
      c = date;
      break;
    }
    case T_Data_Type::IS_TEXT:
      if (bilingual) {
        c = new O_Text_EDIT(this);
        wide = true;
        break;
      }
      [[fallthrough]];
    default:
      c = new O_EDIT(this);
      break;
  }
  // Down a column of controls, then the next column to the right.
  const int per_column = std::max(1, (client_height() - 35) / 25);
  // The count before this control is added, hence its index. At the starting height of 336,
  // per_column is (336 - 35) / 25 = 12: index 11 goes to top 310, left 5, and index 12 starts the
  // next column at top 35, left 330.
  const int n = Ctrl_Count();
  const int top = (n % per_column) * 25 + 35, left = (n / per_column) * 325 + 5;
  c->set_name(name);
  c->ID(name);
  c->set_parent(this);
  c->session_id_external(Grid->session_id());
  std::string acaption = row.AName, lcaption = row.LName;
  // Puts the code column's caption in front, as in "Account/Currency", since several columns may
  // offer a field of the same name.
  if (O_Column* master = Grid->get_column_by_id(row.Ctrl_Name)) {
    acaption = master->Caption().AText() + "/" + acaption;
    lcaption = master->Caption().LText() + "/" + lcaption;
  }
  c->Caption().Assign(acaption, lcaption);
  c->Master_Ctrl_ID(row.Ctrl_Name);
  const std::string& master_dict = row.Master_Dict_Id;
  c->Dict_ID(master_dict);
  c->Fld_Name_Arab(row.Fld_Name);
  c->Fld_Name_Latin(row.Fld_Name);
  const O_Dict* dict = master_dict.empty() ? nullptr : get_session_dict(Grid->session_id(), master_dict);
  c->SizeInChar(dict != nullptr ? dict->Format.Length() : 200);
  c->F_Saved2Disk = false;
  if (dict != nullptr) c->Load_From_Dict();
  c->set_bounds(left, top, wide ? 320 : 220, 20);
  c->Caption_Width(120);
  c->set_show_hint(true);
  c->Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  F_Controls_List.emplace_back(c);
  // Growing the form does not disturb the placement: the twelfth control at top 310 raises the
  // height to 340, and (340 - 35) / 25 is still 12.
  if (client_height() < top + 30) set_client_size(client_width(), top + 30);
}

// Makes the hidden column for one chosen field, unless the grid already has that id. The id must
// remain "COL_" plus the control's name from Make_Control: control "COL_A_CURR" belongs to column
// "COL_COL_A_CURR", and Show_Data finds its values by that rule.
void TO_Extra_Grid_Data::Make_Column(const T_Extra_Col_Row& row) {
  const std::string id = "COL_" + row.Ctrl_Name + "_" + row.Fld_Name;
  if (Grid->get_column_by_id(id) != nullptr) return;
  const bool bilingual = !row.LFld_Name.empty() && row.LFld_Name != row.Fld_Name;
  T_Control_Type kind = T_Control_Type::IS_EDIT;
  switch (Text2Data_Type(row.Data_Type)) {
    case T_Data_Type::IS_TEXT:
      kind = bilingual ? T_Control_Type::IS_TEXT_EDIT : T_Control_Type::IS_EDIT;
      break;
    case T_Data_Type::IS_NUMBER:
      kind = T_Control_Type::IS_NUM_EDIT;
      break;
    case T_Data_Type::IS_MEMO:
      kind = T_Control_Type::IS_MEMO_CTRL;
      break;
    case T_Data_Type::IS_DATE:
      kind = T_Control_Type::IS_DATE_EDIT;
      break;
    case T_Data_Type::IS_LOGIC:
      kind = T_Control_Type::IS_CHECK;
      break;
    default:
      break;
  }
  O_Column* col = Grid->Add_column(id, kind);
  if (auto* date = dynamic_cast<O_Date_Column*>(col)) date->Date_Type(O_Main_Data().Date_Type);
  col->session_id_external(Grid->session_id());
  const std::string& master_dict = row.Master_Dict_Id;
  col->Dict_ID(master_dict);
  // The dictionary object is attached only when the session knows it; otherwise the column keeps
  // just the id.
  if (!master_dict.empty())
    if (O_Dict* dict = get_session_dict(Grid->session_id(), master_dict)) col->Dictionary(dict);
  col->Fld_Name_Arab(row.Fld_Name);
  col->Fld_Name_Latin(row.Fld_Name);
  // The field of the code's record it shows.
  col->Master_FldName_Arab(row.Fld_Name);
  col->Master_FldName_Latin(row.Fld_Name);
  col->Caption().Assign(row.AName, row.LName);
  col->External_Ctrl(true);
  col->External_Ctrl_Type(T_External_Ctrl_Type::ectName);
  // The name that Extra_Col_Sources took from the code's column, carried through the stored
  // choice.
  col->Master_Ctrl_ID(row.Ctrl_Name);
  col->Start_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
  col->Init_Mode();
  col->Col_Width(90);
  col->Language(Grid->Language());
  col->F_Saved2Disk = false;
  F_COlumns_List.push_back(col);
}

// Copies one way, from the grid's cells to the controls; nothing is written back after the form
// closes. Language and direction are set on each call, because the grid's language may have
// changed since the controls were made.
void TO_Extra_Grid_Data::Show_Data(int row) {
  if (F_Controls_List.empty()) return;
  Data_Changed = LOGIC_FALSE;
  Current_Row = row;
  const T_Language language = Grid->Language();
  const bool rtl = Lang_Direction(language) == 0;
  set_bidi_mode(rtl ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  set_caption(language == Get_Lang1() ? "البيانات الإضافية" : "Additional Data");
  for (auto& ref : F_Controls_List) {
    O_Control* c = ref.get();
    if (c == nullptr) continue;
    c->Language(language);
    O_Column* col = Grid->get_column_by_id("COL_" + c->name());
    for (const T_Language l : {T_Language::ARABIC, T_Language::LATIN})
      if (O_Value* v = c->Get_Buffer(l))
        v->AsText(col != nullptr && Grid->Valid_row_Location(row) ? col->Get_Cell_Value(l, row).AsText() : "");
    c->DoBuffer2Screen(language);
  }
  show_modal();
}

// ---------------------------------------------------------------------------------------------
// The grid's side

T_Logic O_Custom_Grid::Has_Added_Columns_Data() const {
  if (Is_Design_Time()) return LOGIC_FALSE;
  const platform::Form* form = parent_form();
  const std::string choice = Added_Cols_Dict_Id(form != nullptr ? form->name() : "", name());
  if (dict_has_extra_data(choice) != LOGIC_TRUE) return LOGIC_FALSE;
  O_Query q;
  T_Bound_Values bound;
  const std::string session = session_id();
  if (Select_Rows(session, Form_Values_Tbl, "", q, false, false, "", "A.FORM_NAME",
                  {"A.COMP_NO = " + Bind_Slot(bound, platform::Value(get_session_comp_id(session))) +
                   " And A.FORM_NAME = " + Bind_Slot(bound, platform::Value(choice))},
                  &bound) != 0)
    return LOGIC_FALSE;
  return q.Eof() ? LOGIC_FALSE : LOGIC_TRUE;
}

// Brings the data form and its toolbar button in line with the stored choice: without rows the
// form is dropped and the button hidden, otherwise the form is made once and reused.
T_Logic O_Custom_Grid::Create_Extra_Grid_Data_Form() {
  if (Is_Design_Time()) return LOGIC_FALSE;
  if (Has_Added_Columns_Data() != LOGIC_TRUE) {
    if (TO_Extra_Grid_Data* form = f_extra_form.get()) {
      // Cleared before the delete, so that nothing running during the destruction can reach the
      // form through the grid.
      f_extra_form = nullptr;
      delete form;
    }
    set_panel_Btn_visible("SYS_BTN_EXTRA_DATA", false);
    return LOGIC_FALSE;
  }
  if (f_extra_form.get() == nullptr) f_extra_form = new TO_Extra_Grid_Data(this, *this);
  f_extra_form->Create_Extra_Col_Controls();
  // Decided by the controls and not by the stored rows: if the read failed or no chosen field is
  // registered any more, a new form has no controls and the button stays hidden, though the result
  // is still true.
  set_panel_Btn_visible("SYS_BTN_EXTRA_DATA", f_extra_form->Ctrl_Count() > 0);
  return LOGIC_TRUE;
}

TO_Extra_Grid_Data* O_Custom_Grid::Extra_Grid_Data_Form() const { return f_extra_form.get(); }

void O_Custom_Grid::Extra_Grid_data_Click_Event() {
  // Does nothing until Create_Extra_Grid_Data_Form has made the form.
  if (TO_Extra_Grid_Data* form = f_extra_form.get()) form->Show_Data(Current_Row());
}

void O_Custom_Grid::Set_Columns_Fields() { Show_Add_Col_Dict_Form(*this); }

}  // namespace zyl
