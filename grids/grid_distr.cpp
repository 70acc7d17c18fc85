/*
 * Turns the dictionaries that apply to a grid's rows into extra saved columns, and edits the ones
 * not shown in the grid through a dialog for one row. Create_Dict_Distr_Data starts it: the grid
 * makes the dialog once, hands it the module id, has it rebuild columns and edits, then shows or
 * hides the button column by the number of edits. A click loads the row's cells into the edits,
 * and processing writes them back through the grid's cell check. An edit and its column are tied
 * by their shared name. The other routines fill empty cells from a header or a record and report
 * forced ones left empty.
 */
#include "grids/grid_distr.h"

#include <algorithm>

#include "controls/dict_edit.h"
#include "controls/text_edit.h"
#include "dictionary/code_lookups.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "dictionary/dict_lists.h"
#include "dictionary/extra_data.h"
#include "dictionary/module_config.h"
#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column_kinds.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/modal_host.h"

namespace zyl {

namespace {
// Starting size only: Create_DD_Controls widens the form when the layout needs it and sets its
// height from the layout cursor.
constexpr int kClientWidth = 402, kClientHeight = 413;
}  // namespace

TO_Distr_Dict_Col_Trans::TO_Distr_Dict_Col_Trans(platform::Component* owner, O_Custom_Grid& grid)
    : platform::Form(owner), Grid(&grid) {
  set_name(Form_Id);
  set_bounds(0, 0, kClientWidth, kClientHeight);
  // The button is not in the lists that Free_Controls empties, so it survives every rebuild of the
  // edits.
  f_process = new platform::PushButton(this);
  f_process->set_parent(this);
  f_process->set_bounds(5, 5, 90, 24);
  f_process->set_text("PROCESS");
  f_process->on_click = [this](platform::Component&) { Process(); };
}

TO_Distr_Dict_Col_Trans::~TO_Distr_Dict_Col_Trans() { Free_Controls(); }

// The name boxes go first because each holds its edit as master control. A reference that has
// become null does no harm here, since deleting a null pointer does nothing.
void O_Distr_Dict_Col_Trans::Free_Controls() {
  for (auto& ref : f_name_boxes) delete ref.get();
  f_name_boxes.clear();
  for (auto& ref : f_controls) delete ref.get();
  f_controls.clear();
}

// The match ignores case and depends on the suffix Make_Name_Box gives: the edit LINES_CC finds
// the box LINES_CC_NAME.
O_Text_EDIT* O_Distr_Dict_Col_Trans::Name_Box(std::string_view control_name) const {
  const std::string wanted = Upper_Text(control_name) + "_NAME";
  for (const auto& ref : f_name_boxes)
    if (O_Text_EDIT* e = ref.get(); e != nullptr && Upper_Text(e->name()) == wanted) return e;
  return nullptr;
}

// Without a name field no box is made and no validate handler is set; Show_Names then finds no box
// and returns at once.
void O_Distr_Dict_Col_Trans::Make_Name_Box(O_EDIT& control, O_Dict& dict) {
  if (Trim_Text(dict.Name_AFld_Name).empty()) return;
  auto* box = new O_Text_EDIT(this);
  box->set_name(control.name() + "_NAME");
  box->ID(box->name());
  box->set_parent(this);
  box->session_id_external(Grid->session_id());
  box->Caption().Assign("وصف " + control.Caption().AText(), control.Caption().LText() + " Descr.");
  // Beside its code edit in the reading direction: laid out left to right here, mirrored with the
  // edit when the dialog turns to a right-to-left language.
  box->set_bounds(control.left() + control.width() + 5, control.top(), 180, 20);
  box->Caption_Width(0);
  box->External_Ctrl(true);
  box->External_Ctrl_Type(T_External_Ctrl_Type::ectName);
  box->Master_Ctrl(&control);
  // The names are looked up again from the code by Show_Names, so the box holds nothing of its own
  // to store.
  box->F_Saved2Disk = false;
  box->Ctrl_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED);
  box->set_enabled(false);
  f_name_boxes.emplace_back(box);
  // The handler leaves the logic argument alone, so it only refreshes the names and refuses
  // nothing; a wrong code is refused later, in Process. The cast holds because the handler is set
  // on an O_EDIT.
  control.OnValidate = [this](O_Control& c, T_Logic&) { Show_Names(static_cast<O_EDIT&>(c)); };
}

// Both language buffers are written on each call, also with empty text, so the names of an earlier
// code cannot stay beside a new, empty or unknown one.
void O_Distr_Dict_Col_Trans::Show_Names(O_EDIT& control) {
  O_Text_EDIT* box = Name_Box(control.name());
  if (box == nullptr) return;
  std::string arabic, latin;
  const std::string code = Trim_Text(control.asValue()->AsText());
  if (!code.empty() && get_code_names(Grid->session_id(), control.Dict_ID(), code, arabic, latin) != 0)
    arabic.clear(), latin.clear();
  if (O_Value* v = box->Get_Buffer(T_Language::ARABIC)) v->AsText(arabic);
  if (O_Value* v = box->Get_Buffer(T_Language::LATIN)) v->AsText(latin);
  box->DoBuffer2Screen(box->Language());
}

O_EDIT* O_Distr_Dict_Col_Trans::Control(std::string_view name) const {
  const std::string wanted = Upper_Text(name);
  for (const auto& ref : f_controls)
    if (O_EDIT* e = ref.get(); e != nullptr && Upper_Text(e->name()) == wanted) return e;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Building

O_Column* O_Distr_Dict_Col_Trans::Make_Column(O_Dict& dict, const std::string& field, int order, bool shown) {
  // The name is the key that lets a rebuild find the column again: grid "Lines" with dictionary
  // "CC" gives "LINES_CC". A column already there keeps its kind and order.
  const std::string name = Upper_Text(Grid->name()) + "_" + dict.Id();
  O_Column* col = Grid->Cols().Get_Col(name);
  if (col == nullptr) {
    T_Control_Type kind = T_Control_Type::IS_EDIT;
    if (dict.Data_Type() == T_Data_Type::IS_DATE) kind = T_Control_Type::IS_DATE_EDIT;
    if (dict.Data_Type() == T_Data_Type::IS_NUMBER) kind = T_Control_Type::IS_NUM_EDIT;
    if (dict.Data_Type() == T_Data_Type::IS_MEMO) kind = T_Control_Type::IS_MEMO_CTRL;
    col = Grid->Add_column(name, kind);
    col->Order(order);
    col->session_id_external(Grid->session_id());
  }
  // From here on the settings apply to found columns as well as new ones, so a rebuild takes up a
  // changed field, forced flag or visibility.
  col->Dict_ID(dict.Id());
  col->Dictionary(&dict);
  col->Fld_Name(field);
  col->F_Saved2Disk = true;
  col->Save_Empty(dict.Distr_Is_forced != LOGIC_TRUE);
  // A grid of several lines has no room for them: every such column is edited in the dialog.
  if (!shown || Grid->Max_Lines() > 1) {
    // A hidden column still holds the row's value and is marked as saved; the dialog reads and
    // writes that cell.
    col->Start_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
  } else {
    col->Start_Mode(T_Control_Mode::CONTROL_IS_EDITED);
    col->Col_Width(dict.Data_Type() == T_Data_Type::IS_MEMO ? 180 : 90);
    col->Language(Grid->Language());
    // A code kept in a table must exist there; its search offers detail codes only.
    if (dict.Table_Info() != nullptr) {
      col->F_Validate_Foreign = LOGIC_TRUE;
      col->F_Search_Where_Detailed = LOGIC_TRUE;
    }
  }
  col->Init_Mode();
  // f_columns and f_forced must grow together, as Check_Empty_Forced_DD reads both by the same
  // index. A dictionary that is both a distribution and a related one yields the same column name
  // and is listed once.
  if (std::find(f_columns.begin(), f_columns.end(), col) == f_columns.end()) {
    f_columns.push_back(col);
    f_forced.push_back(dict.Distr_Is_forced == LOGIC_TRUE);
  }
  return col;
}

// The edit must bear the same name as its column, because Show_Data and Process find the cell to
// read or write by that name. Its place comes from the layout cursor, which the call then moves
// on.
O_EDIT* O_Distr_Dict_Col_Trans::Make_Control(O_Dict& dict, const std::string& name, const std::string& field,
                                             bool name_box) {
  auto* edit = new O_EDIT(this);
  edit->set_name(name);
  edit->ID(name);
  edit->set_parent(this);
  edit->session_id_external(Grid->session_id());
  edit->Dict_ID(dict.Id());
  edit->Dictionary(&dict);
  edit->Fld_Name(field);
  // Each language falls back by itself: a dictionary with only a Latin caption shows that one and
  // takes its object name for the Arabic.
  edit->Caption().Assign(dict.Caption.AText().empty() ? dict.Obj_Name.AText() : dict.Caption.AText(),
                         dict.Caption.LText().empty() ? dict.Obj_Name.LText() : dict.Caption.LText());
  edit->Button_Visible(dict.Table_Info() != nullptr);
  if (dict.Table_Info() != nullptr) {
    edit->F_Validate_Foreign = LOGIC_TRUE;
    edit->F_Search_Where_Detailed = LOGIC_TRUE;
  }
  edit->set_bounds(F_Left, F_Top, 180, 20);
  edit->Caption_Width(80);
  edit->Ctrl_Mode(T_Control_Mode::CONTROL_IS_EDITED);
  f_controls.emplace_back(edit);
  if (name_box) Make_Name_Box(*edit, dict);
  // The layout cursor: down the form, then a new layout column when the form is full.
  F_Top += edit->height() + 5;
  // With edits 20 high the cursor moves 25 at a time from 35. In a client height of 413 the
  // fifteenth edit leaves it at 410, and the sixteenth takes it to 435 and so starts a new layout
  // column. The first new column begins at 190, the second at 375.
  if (F_Top > client_height()) {
    ++F_Ctrl_Row;
    F_Top = 35;
    F_Left = 190 + 185 * (F_Ctrl_Row - 1);
  }
  return edit;
}

bool O_Distr_Dict_Col_Trans::Create_DD_Controls() {
  // A rebuild starts from nothing on the dialog's side: edits, counters and cursor are reset. The
  // grid keeps its columns; only the pointers to them are dropped here, and Make_Column finds them
  // again by name.
  Free_Controls();
  f_columns.clear();
  f_forced.clear();
  Distr_Col_Count = Distr_Ctrl_Count = Add_Col_Count = Add_Ctrl_Count = 0;
  F_Top = 35;
  F_Left = 5;
  F_Ctrl_Row = 0;
  const std::string session = Grid->session_id();
  const std::string grid_name = Upper_Text(Grid->name());
  bool any = false;

  // The dictionaries are loaded only when the grid uses distribution; a load that fails leaves
  // this part out, and the related dictionaries below are still handled.
  if (Grid->Use_Distr == LOGIC_TRUE && load_distr_dicts(session, Owner_Module_Id) == 0) {
    int i = 0;
    for (const std::string& id : get_distr_dict_ids(Owner_Module_Id)) {
      // An id without a dictionary is passed over before the counter moves, so the orders stay
      // without gaps: 51, 52 and so on.
      O_Dict* dict = get_session_dict(session, id);
      if (dict == nullptr) continue;
      any = true;
      const bool as_column = dict->Distr_Is_column == LOGIC_TRUE;
      // The edit is made only when the value cannot be entered in the grid itself, whereas the
      // column below is made in either case, since its cell is where the value lives.
      if (!as_column || Grid->Max_Lines() > 1) {
        Make_Control(*dict, grid_name + "_" + dict->Id(), dict->Distr_Fld_name(), true);
        ++Distr_Ctrl_Count;
      }
      Make_Column(*dict, dict->Distr_Fld_name(), i + 51, as_column);
      ++Distr_Col_Count;
      ++i;
    }
  }

  if (has_additional_data(session, "", Grid->Grid_Full_Name()) == LOGIC_TRUE) {
    const std::string comp = get_session_comp_id(session);
    O_Query q;
    const std::string condition =
        "COMP_ID = " + Sql_Literal(comp) + " And DICT_ID = " + Sql_Literal(Grid->Grid_Full_Name());
    if (Select_Where(session, Extra_Data_Config_Tbl, "RELATED_DICT,OBJ_ADD", q, condition, "") == 0) {
      for (; !q.Eof(); q.Next()) {
        O_Dict* dict = get_or_load_comp_dict(session, comp, Trim_Text(q.AsText("RELATED_DICT")));
        if (dict == nullptr) continue;  // a related id that names no dictionary is skipped
        any = true;
        ++Add_Col_Count;
        const bool shown = q.AsText("OBJ_ADD") == "1" && Grid->Max_Lines() <= 1;
        // The field name depends on who defined the dictionary: user-defined ones use their
        // additional field, the rest their ordinary one. Column and edit must be given the same
        // field.
        const std::string field = dict->Is_Dict_User_Defined() == LOGIC_TRUE ? dict->ADD_Fld_name() : dict->AFld_Name();
        Make_Column(*dict, field, Add_Ctrl_Count + 50, shown);
        if (!shown) {
          // A name box is asked for only when the dictionary has a table to look a code up in;
          // Make_Name_Box may still decline for want of a name field.
          Make_Control(*dict, grid_name + "_" + dict->Id(), field, dict->Table_Info() != nullptr);
          ++Add_Ctrl_Count;
        }
      }
      q.Close();
    }
  }

  if (Ctrl_Count() > 0 || !f_columns.empty()) Grid->Adjust_Grid();
  // The form is only ever widened here. With F_Left at 5 it needs 365, which a client width of 402
  // covers; at 190 it needs 550 and is set to 560.
  if (client_width() < F_Left + 360) set_bounds(left(), top(), F_Left + 370, height());
  // The difference between height and client height is the window's frame, added so that the space
  // reckoned from the cursor is client space.
  set_bounds(left(), top(), width(), F_Top + 60 + (height() - client_height()));
  return any;
}

// ---------------------------------------------------------------------------------------------
// A row

void O_Distr_Dict_Col_Trans::Show_Data(int row) {
  // Without edits or with an invalid row no dialog opens, and Current_Row and the two flags keep
  // the values of the last showing.
  if (Ctrl_Count() == 0 || !Grid->Valid_row_Location(row)) return;
  // Both flags are cleared before the dialog opens, so closing it without processing leaves them
  // at '0' and nothing carries over from an earlier row.
  Data_Changed = '0';
  Close_Normal = '0';
  Current_Row = row;
  f_process->set_text(Grid->Language() == Get_Lang1() ? "تشغيل" : "PROCESS");
  // The button stands at the reading start, like the edits mirrored in a right-to-left language.
  f_process->set_bounds(Lang_Direction(Grid->Language()) == 0 ? client_width() - 5 - 90 : 5, 5, 90, 24);
  for (auto& ref : f_controls) {
    O_EDIT* e = ref.get();
    if (e == nullptr) continue;
    e->Language(Grid->Language());
    if (O_Column* col = Grid->get_column_by_id(e->name())) {
      e->asValue()->AsText(col->Get_Cell_Value(col->Language(), row).AsText());
      e->DoBuffer2Screen(e->Language());
    }
    if (O_Text_EDIT* box = Name_Box(e->name())) box->Language(Grid->Language());
    // Run for each edit as it is loaded, so that the box matches this row's code and not that of
    // the row shown before.
    Show_Names(*e);
  }
  show_modal();
}

// Works in passes over one list: collect the old and new values, write all the new ones, check
// them, and only then mark the row and close. Any refusal ends it before the closing steps.
bool O_Distr_Dict_Col_Trans::Process() {
  const int row = Current_Row;
  // Current_Row starts at 0 and this method is public, so the row is checked again before it is
  // used to reach cells.
  if (!Grid->Valid_row_Location(row)) return false;
  struct Taken {
    O_Column* col;
    std::string before, after;
  };
  std::vector<Taken> taken;
  for (auto& ref : f_controls) {
    O_EDIT* e = ref.get();
    O_Column* col = e != nullptr ? Grid->get_column_by_id(e->name()) : nullptr;
    if (col == nullptr) continue;
    // The edit's buffer follows what the user types (its inner box's change copies it over).
    O_Value& cell = col->Get_Cell_Value(col->Language(), row);
    taken.push_back({col, cell.AsText(), e->asValue()->AsText()});
  }
  // Every value goes in, then each is checked as a cell of the row; a refused code puts the row
  // back as it was and keeps the dialog open.
  for (const Taken& t : taken) t.col->Get_Cell_Value(t.col->Language(), row).AsText(t.after);
  for (const Taken& t : taken) {
    // Unchanged values are not checked, so an old code that would now be refused does not block
    // edits to other cells. Emptied ones pass too; an empty forced dictionary is reported by
    // Check_Empty_Forced_DD.
    if (t.after.empty() || t.after == t.before) continue;
    if (const T_Result error = Grid->Form_Valid_Cell_Id(*t.col, row); error != 0) {
      // Restores every collected cell, including those already accepted: if A went from 10 to 20
      // and B from 5 to a refused 99, A returns to 10 as well.
      for (const Taken& back : taken) back.col->Get_Cell_Value(back.col->Language(), row).AsText(back.before);
      Show_Error(Grid->Language(), error);
      return false;
    }
  }
  for (const Taken& t : taken)
    if (t.after != t.before) Data_Changed = '1';
  // Processing without altering a value still closes the dialog but does not mark the row.
  if (Data_Changed == '1') Grid->Set_Row_Changed(row, LOGIC_TRUE);
  Close_Normal = '1';
  Grid->Request_Data_Paint();
  Grid->Paint_If_Needed();
  set_modal_result(platform::IDOK);
  return true;
}

// Fields and columns meet by trimmed field name, ignoring case. The search runs over f_columns, so
// columns of related dictionaries are filled as well as those of the distribution.
void O_Distr_Dict_Col_Trans::Fill_Distr_From_Header(const O_Flds& header) {
  for (int i = 0; i < header.count(); ++i) {
    const O_Fld* field = header.Get(i);
    const std::string value = field != nullptr ? Trim_Text(field->AsText()) : std::string();
    if (value.empty()) continue;
    const std::string name = Upper_Text(Trim_Text(field->Name()));
    for (O_Column* col : f_columns) {
      if (Upper_Text(Trim_Text(col->Fld_Name())) != name) continue;
      for (int row = 1; row <= Grid->Row_Count(); ++row) {
        // Empty rows are left alone so that a header value does not turn a blank line into data,
        // and a cell already filled wins over the header.
        if (Grid->Empty_Row(row) == LOGIC_TRUE || !Trim_Text(col->Get_AsText(row)).empty()) continue;
        col->Set_AsText(row, value);
        Grid->Set_Row_Changed(row, LOGIC_TRUE);
      }
    }
  }
}

// Stops at the first gap found and returns just the code, so the caller does not learn which row
// or column it was. Empty rows are exempt.
int O_Distr_Dict_Col_Trans::Check_Empty_Forced_DD() const {
  for (int row = 1; row <= Grid->Row_Count(); ++row) {
    if (Grid->Empty_Row(row) == LOGIC_TRUE) continue;
    for (std::size_t i = 0; i < f_columns.size(); ++i)
      if (f_forced[i] && Trim_Text(f_columns[i]->Get_AsText(row)).empty()) return -1107;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The grid's side

O_Distr_Dict_Col_Trans* O_Custom_Grid::Distr_Form() const { return f_distr_form.get(); }
O_Btn_Column* O_Custom_Grid::Distr_Btn() const { return f_distr_btn.get(); }

// The grid's own setting comes first, then the owner's module, then the module the grid itself
// belongs to.
std::string O_Custom_Grid::Distr_Module() const {
  if (!Distr_Module_Id.empty()) return Distr_Module_Id;
  const std::string owner = Owner_Module_Id();
  return owner.empty() ? Module_Id() : owner;
}

// Empty until Create_Dict_Distr_Data has made the dialog. The list is a copy, but its pointers are
// the grid's live columns.
std::vector<O_Column*> O_Custom_Grid::Distr_Columns() const {
  if (const O_Distr_Dict_Col_Trans* form = f_distr_form.get()) return form->Distr_Columns();
  return {};
}

// The order matters: the table receives its distribution columns first, the module id is set
// before Create_DD_Controls reads it, and the button is adjusted last because it depends on the
// new edit count. The result is that count, and 0 at design time.
int O_Custom_Grid::Create_Dict_Distr_Data() {
  if (Is_Design_Time()) return 0;
  const std::string session = session_id();
  if (O_Table_Info* table = Table_Info()) add_distr_columns(session, table, Distr_Module());
  O_Distr_Dict_Col_Trans* form = f_distr_form.get();
  if (form == nullptr) {
    form = new O_Distr_Dict_Col_Trans(this, *this);
    f_distr_form = form;
  }
  form->Owner_Module_Id = Distr_Module();
  form->Create_DD_Controls();
  Adjust_Distr_Btn();
  Adjust_Grid();
  return form->Ctrl_Count();
}

// With no edits the button column is hidden, not deleted, so a later rebuild that makes edits can
// bring the same one back.
void O_Custom_Grid::Adjust_Distr_Btn() {
  O_Distr_Dict_Col_Trans* form = f_distr_form.get();
  if (form == nullptr || form->Ctrl_Count() == 0) {
    if (O_Btn_Column* btn = f_distr_btn.get()) {
      btn->Start_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
      btn->Ctrl_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
    }
    return;
  }
  O_Btn_Column* btn = f_distr_btn.get();
  if (btn == nullptr) {
    platform::Component* owner = this->owner() != nullptr ? this->owner() : this;
    btn = new O_Btn_Column(owner);
    btn->set_name(Upper_Text(name()) + "_DISTR_BTN");
    btn->ID(btn->name());
    btn->Line_No(Max_Lines());
    btn->Order(999);
    btn->Col_Width(20);
    btn->OnClick = [this](O_Column&, int row) { Distr_Btn_Click(row); };
    btn->Place_On_Grid(this);
    f_distr_btn = btn;
  }
  // Also reached for a button that an earlier call hid, which is why the mode is set outside the
  // creation block.
  btn->Start_Mode(T_Control_Mode::CONTROL_IS_EDITED);
  btn->Init_Mode();
  btn->Header_Alignment = T_Cell_Alignment::taCenter;
  std::string arabic, latin;
  // The caption tells which kinds of edit the dialog holds; with both it reads "Distr-Add".
  if (form->Distr_Ctrl_Count > 0) {
    arabic = "توزيع";
    latin = "Distr";
  }
  if (form->Add_Ctrl_Count > 0) {
    arabic += "-إضافة";
    latin += "-Add";
  }
  btn->Caption().Assign(arabic, latin);
}

void O_Custom_Grid::Distr_Btn_Click(int row) {
  O_Distr_Dict_Col_Trans* form = f_distr_form.get();
  if (form == nullptr) return;
  // Taken afresh on each click, since the module the grid answers with may have changed since the
  // edits were built.
  form->Owner_Module_Id = Distr_Module();
  form->Show_Data(row);
}

// Fills one row from a record, cell by cell, where the record has the field and the cell is still
// empty. Unlike Fill_Distr_From_Header it does not mark the row as changed.
void O_Custom_Grid::Fill_Distr_Grid_Flds(int row, const O_Flds& record) {
  if (Is_Design_Time() || !Valid_row_Location(row)) return;
  const std::string session = session_id();
  const std::string module = Distr_Module();
  load_distr_dicts(session, module);
  for (const std::string& id : get_distr_dict_ids(module)) {
    O_Dict* dict = get_session_dict(session, id);
    if (dict == nullptr) continue;
    const O_Fld* field = record.Fld_Is_Exist(dict->ADD_Fld_name());
    O_Column* col = field != nullptr ? get_column_by_fld_name(dict->ADD_Fld_name()) : nullptr;
    if (col == nullptr || !Trim_Text(col->Get_AsText(row)).empty()) continue;
    col->Set_AsText(row, field->AsText());
  }
}

}  // namespace zyl
