#include "forms/de_grid_view.h"

#include <algorithm>
#include <fstream>

#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "controls/date_edit.h"
#include "controls/pre_edit.h"
#include "database/query.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/dict_entry.h"
#include "forms/de_form.h"
#include "forms/form_props.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/messages.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/column_kinds.h"
#include "grids/combo_column.h"
#include "grids/custom_grid.h"
#include "grids/data_grid.h"
#include "grids/grid_load_columns_form.h"
#include "platform/ui/bidi_text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/color.h"
#include "platform/ui/keys.h"

namespace zyl {

namespace {

constexpr T_Result kNo_Column_File = -1064;
// A cell its control refused: the control said why.
constexpr T_Result kCell_Refused = -2;

// The rows are the form's records: the view saves them through the form.
class O_DE_Grid : public O_Grid {
 public:
  explicit O_DE_Grid(platform::Component* owner) : O_Grid(owner) {}
};

// The column kind of a control's kind; IS_NONE for a control no column shows.
T_Control_Type Column_Kind(const O_Control& c) {
  switch (c.Ctrl_Type()) {
    case T_Control_Type::IS_TEXT_EDIT:
    case T_Control_Type::IS_DATE_EDIT:
    case T_Control_Type::IS_NUM_EDIT:
    case T_Control_Type::IS_CHECK:
    case T_Control_Type::IS_MEMO_CTRL:
      return c.Ctrl_Type();
    case T_Control_Type::IS_EDIT:
    case T_Control_Type::IS_EDIT_NAME:
      // A code of a dictionary is a code column; any other text a text column.
      return c.Dict_ID().empty() ? T_Control_Type::IS_TEXT_EDIT : T_Control_Type::IS_EDIT;
    case T_Control_Type::IS_COMBO:
    case T_Control_Type::IS_RADIO:
      return T_Control_Type::IS_COMBO_COLUMN;
    default:
      return T_Control_Type::IS_NONE;
  }
}

void Set_Control_Texts(O_Control& c, const std::string& arabic, const std::string& latin) {
  if (c.Two_Values()) {
    if (O_Value* v = c.Get_Buffer(T_Language::ARABIC)) v->AsText(arabic);
    if (O_Value* v = c.Get_Buffer(T_Language::LATIN)) v->AsText(latin);
  } else {
    c.AsText(latin);
  }
}

// A choice column offers the control's choices: a combo box's items, or a radio group's captions
// under the codes "0", "1", ...
void Copy_Choices(const O_Control& c, O_Combo_Column& col) {
  if (const auto* combo = dynamic_cast<const O_PreComboBox*>(&c)) {
    const T_Strings &abuf = combo->Items_Buffer_Arabic(), &lbuf = combo->Items_Buffer_Latin();
    const T_Strings &atext = combo->Items_Arabic(), &ltext = combo->Items_Latin();
    for (std::size_t i = 0; i < atext.size(); ++i) {
      const std::string a = i < abuf.size() ? abuf[i] : std::to_string(i);
      const std::string l = i < lbuf.size() ? lbuf[i] : a;
      col.Add_raw_Item(a, l, atext[i], i < ltext.size() ? ltext[i] : atext[i]);
    }
  } else if (const auto* radio = dynamic_cast<const o_radiogroupbox*>(&c)) {
    const T_Strings &atext = radio->RadioCaptionArabic(), &ltext = radio->RadioCaptionLatin();
    for (std::size_t i = 0; i < atext.size(); ++i)
      col.Add_raw_Item(std::to_string(i), std::to_string(i), atext[i], i < ltext.size() ? ltext[i] : atext[i]);
  }
}

// The column stores and shows what its control does: field names, size and format, dictionary, the
// calendar of a date and the search button of a code.
void Copy_Settings(const O_Control& c, O_Column& col) {
  col.Fld_Name_Arab(c.Fld_Name_Arab());
  col.Fld_Name_Latin(c.Fld_Name_Latin());
  col.Master_FldName_Arab(c.Master_FldName_Arab());
  col.Master_FldName_Latin(c.Master_FldName_Latin());
  col.Save_Empty(c.Save_Empty());
  col.Format().Assign(c.Format());
  col.F_Saved2Disk = c.F_Saved2Disk;
  col.F_search_not_held = c.F_search_not_held;
  col.F_Search_Where_Detailed = c.F_Search_Where_Detailed;
  if (!c.Dict_ID().empty()) {
    col.Dict_ID(c.Dict_ID());
    col.Load_From_Dict();
  }
  if (const auto* date = dynamic_cast<const O_Date_EDIT*>(&c))
    if (auto* date_col = dynamic_cast<O_Date_Column*>(&col)) date_col->Date_Type(date->Date_Type());
  if (const auto* edit = dynamic_cast<const O_PreEDIT*>(&c))
    if (auto* edit_col = dynamic_cast<O_PreEdit_Column*>(&col);
        edit_col != nullptr && dynamic_cast<O_Date_Column*>(&col) == nullptr)
      edit_col->Search_Button(edit->Button_Visible());
}

// A changed row is painted yellow; an unchanged row has no colour of its own.
void Paint_Row_State(O_Custom_Grid& grid, int row, bool changed) {
  grid.Set_row_Color(row, changed ? platform::clYellow : static_cast<platform::Color>(CL_NONE));
}

}  // namespace

TO_Data_Entry_Form_Grid::TO_Data_Entry_Form_Grid(platform::Component* owner, O_DEForm& form)
    : o_preForm(owner), Form(&form) {
  set_name("O_DATA_ENTRY_FORM_GRID");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("O_DATA_ENTRY_FORM_GRID");
  // The window says whose records it lists and that it is their grid (the toolbar button's words);
  // the caption is the property component's, which the start gives the window.
  prop->Caption().Assign(Trim_Text(form.Title().AText() + " - إدخال البيانات في جدول"),
                         Trim_Text(form.Title().LText() + " - Data Entry in Grid"));
  System_Form(LOGIC_TRUE);
  Title().Assign(prop->Caption().AText(), prop->Caption().LText());
  DATA_ENTRY_GRID = new O_DE_Grid(this);
  DATA_ENTRY_GRID->set_name("DATA_ENTRY_GRID");
  DATA_ENTRY_GRID->ID("DATA_ENTRY_GRID");
  DATA_ENTRY_GRID->set_parent(this);
  DATA_ENTRY_GRID->set_bounds(8, 8, 640, 300);
  DATA_ENTRY_GRID->Append = LOGIC_TRUE;
  // Rows are records: the grid's delete keys remove none.
  DATA_ENTRY_GRID->Before_Delete_Row = [](int, O_Custom_Grid&, T_Logic& ok) { ok = LOGIC_FALSE; };
  DATA_ENTRY_GRID->On_Change_Row = [this](int old_row, int new_row, O_Custom_Grid& grid) {
    if (f_back_to_row != 0) return;
    if (old_row >= 1) {
      // A row whose save failed keeps the cursor, and the form keeps it as typed.
      if (const T_Result r = Save_Row(old_row); r != 0) {
        f_back_to_row = old_row;
        return;
      }
      // A row left empty holds nothing to save.
      if (old_row <= grid.Row_Count() && grid.Empty_Row(old_row) == LOGIC_TRUE) f_changed_rows.erase(old_row);
      Paint_Row_State(grid, old_row, f_changed_rows.count(old_row) > 0);
    }
    Paint_Row_State(grid, new_row, f_changed_rows.count(new_row) > 0);
    // The row left is done with: the form behind is a new record again, its lock given back. A
    // record shows there (its related texts and picture) when a row's key loads it.
    Form->Clear_Form();
  };
  DATA_ENTRY_GRID->on_select_row_event = [this](O_Custom_Grid& grid, std::string_view, int) {
    // The row whose save failed keeps the cursor.
    if (const int back = f_back_to_row; back != 0) {
      grid.Current_Row(back);
      f_back_to_row = 0;
    }
  };
  Load_All_Data_Btn = new platform::PushButton(this);
  Load_All_Data_Btn->set_name("Load_All_Data_Btn");
  Load_All_Data_Btn->set_parent(this);
  Load_All_Data_Btn->set_bounds(8, 316, 150, 26);
  // Load_All_Data says its own failures (a refused row in the form's words, once).
  Load_All_Data_Btn->on_click = [this](platform::Component&) { Load_All_Data(); };
  set_client_size(656, 350);
  Register_Controls();
  Take_Language();
}

void TO_Data_Entry_Form_Grid::Take_Language() {
  Load_All_Data_Btn->set_text(Language() == T_Language::ARABIC ? "تح&ميل كل البيانات" : "Loa&d All Data");
  Load_All_Data_Btn->set_left(Lang_Direction(Language()) == 0 ? client_width() - 8 - Load_All_Data_Btn->width() : 8);
  DATA_ENTRY_GRID->Language(Language());
}

T_Result TO_Data_Entry_Form_Grid::Build_Columns() {
  const std::string file = Form->Get_DE_Grid_Ini_File_Name();
  std::ifstream in(file);
  if (!in) {
    Show_Msg(Language(), Get_Message_AText(kNo_Column_File) + " " + platform::isolate_path(file),
             Get_Message_LText(kNo_Column_File) + " " + file);
    return kNo_Column_File;
  }
  F_Key_Ctrl = Form->Key_Control();
  const bool auto_key = F_Key_Ctrl && F_Key_Ctrl->Auto_Number() == LOGIC_TRUE;
  for (std::string line; std::getline(in, line);)
    if (std::string name = Trim_Upper(line); !name.empty()) F_Ctrl_Name_List.push_back(std::move(name));
  if (F_Key_Ctrl) {
    const std::string key = Upper_Text(F_Key_Ctrl->name());
    std::erase(F_Ctrl_Name_List, key);
    if (auto_key)
      F_Ctrl_Name_List.push_back(key);
    else
      F_Ctrl_Name_List.insert(F_Ctrl_Name_List.begin(), key);
  }
  int total = 0;
  for (const std::string& name : F_Ctrl_Name_List) {
    auto* c = dynamic_cast<O_Control*>(Form->Get_Control(name));
    if (!c || !c->F_Saved2Disk || DATA_ENTRY_GRID->get_column_by_id(name)) continue;
    const T_Control_Type kind = Column_Kind(*c);
    if (kind == T_Control_Type::IS_NONE) continue;
    O_Column* col = DATA_ENTRY_GRID->Add_column(name, kind);
    if (auto* choices = dynamic_cast<O_Combo_Column*>(col)) Copy_Choices(*c, *choices);
    col->Order(static_cast<int>(F_Ctrl_List.size()) + 1);
    col->Caption().Assign(c->Ctrl_Caption(T_Language::ARABIC), c->Ctrl_Caption(T_Language::LATIN));
    col->Single_Value(c->Two_Values() ? LOGIC_FALSE : LOGIC_TRUE);
    col->session_id_external(Form->session_id());
    Copy_Settings(*c, *col);
    col->Col_Width(std::clamp(c->width() / 2, 50, 120));
    col->Start_Mode(c == F_Key_Ctrl && auto_key ? T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP
                                                : T_Control_Mode::CONTROL_IS_EDITED);
    col->Init_Mode();
    // Only a cell whose value changed goes into its control: leaving a cell as it was (a stored
    // key among them) neither reloads the form nor marks the row.
    col->F_Validate_On_Change_Only = LOGIC_TRUE;
    col->On_Valid = [this](O_Column& column, int row, T_Logic& ok) { Cell_Valid(column, row, ok); };
    col->On_PreValid = [this](O_Column& column, int row, T_Logic& ok) { Cell_Pre_Valid(column, row, ok); };
    if (c == F_Key_Ctrl) F_Key_Col = col;
    F_Ctrl_List.push_back(c);
    total += col->Width;
  }
  for (int i = 0; i < Form->Form_Controls().count(); ++i) {
    O_Control* c = Form->Form_Controls().Get_Index(i);
    if (c && c->F_Saved2Disk && c != F_Key_Ctrl && std::find(F_Ctrl_List.begin(), F_Ctrl_List.end(), c) == F_Ctrl_List.end())
      F_Extra_Saved_Flds.push_back({c, c->AText(), c->LText()});
  }
  DATA_ENTRY_GRID->Adjust_Grid();
  DATA_ENTRY_GRID->Height_In_Rows(10);
  if (total + 30 > DATA_ENTRY_GRID->width()) {
    DATA_ENTRY_GRID->set_width(total + 30);
    set_client_size(total + 60, client_height());
    DATA_ENTRY_GRID->set_left(15);
  }
  // The cleared grid keeps one empty row for the first record: no second one above the records.
  DATA_ENTRY_GRID->Init_Data();
  DATA_ENTRY_GRID->Get_New_Row();
  return 0;
}

void TO_Data_Entry_Form_Grid::Copy_Form_To_Row(int row) {
  for (std::size_t i = 0; i < F_Ctrl_List.size(); ++i) {
    O_Column* col = DATA_ENTRY_GRID->get_column_by_id(Upper_Text(F_Ctrl_List[i]->name()));
    if (!col) continue;
    col->Get_Cell_Value(T_Language::ARABIC, row).AsText(F_Ctrl_List[i]->AText());
    col->Get_Cell_Value(T_Language::LATIN, row).AsText(F_Ctrl_List[i]->LText());
    col->assign_Old_Value_Cell(row);
  }
  DATA_ENTRY_GRID->Set_Row_Changed(row, LOGIC_FALSE);
  f_changed_rows.erase(row);
  Paint_Row_State(*DATA_ENTRY_GRID, row, false);
}

void TO_Data_Entry_Form_Grid::Cell_Valid(O_Column& col, int row, T_Logic& ok) {
  auto* c = dynamic_cast<O_Control*>(Form->Get_Control(col.ID()));
  if (!c) return;
  O_Custom_Grid& g = *DATA_ENTRY_GRID;
  // A row with nothing in it (a blank key confirmed on the new row) is no record yet.
  if (g.Empty_Row(row) == LOGIC_TRUE) {
    f_changed_rows.erase(row);
    Paint_Row_State(g, row, false);
    if (c == F_Key_Ctrl) Form->Clear_Form();
    return;
  }
  f_changed_rows.insert(row);
  g.Set_Row_Changed(row, LOGIC_TRUE);
  Paint_Row_State(g, row, true);
  if (c != F_Key_Ctrl) {
    Set_Control_Texts(*c, col.Get_AText(row), col.Get_LText(row));
    ok = c->Force_DoValidate();
    return;
  }
  // A key typed in a row: the stored record it names fills the row.
  Form->Clear_Form();
  c->AsText(col.Get_LText(row));
  ok = Form->Valid_Form_Id(*c, "") == 0 ? LOGIC_TRUE : LOGIC_FALSE;
  if (ok == LOGIC_TRUE && Form->RecExist() == LOGIC_TRUE) Copy_Form_To_Row(row);
}

void TO_Data_Entry_Form_Grid::Cell_Pre_Valid(O_Column& col, int row, T_Logic& ok) {
  Paint_Row_State(*DATA_ENTRY_GRID, row, f_changed_rows.count(row) > 0);
  auto* c = dynamic_cast<O_Control*>(Form->Get_Control(col.ID()));
  if (!c) return;
  // What the form shows but does not let the user type is not typed here either.
  if (c->Is_Editable() != LOGIC_TRUE || c->Is_Hidden() == LOGIC_TRUE) {
    ok = LOGIC_FALSE;
    return;
  }
  ok = c->DoPreValidate();
}

T_Result TO_Data_Entry_Form_Grid::Save_Row(int row) {
  O_Custom_Grid& g = *DATA_ENTRY_GRID;
  if (row < 1 || row > g.Row_Count() || g.Empty_Row(row) == LOGIC_TRUE || f_changed_rows.count(row) == 0) return 0;
  Form->Clear_Form();
  if (F_Key_Ctrl && F_Key_Col && !Trim_Text(F_Key_Col->Get_LText(row)).empty()) {
    F_Key_Ctrl->AsText(F_Key_Col->Get_LText(row));
    // The record is loaded without a word: what keeps it from being changed (its approval, a lock)
    // is said once, by the save that refuses it, or here when the load itself fails.
    Push_Silent_On();
    const T_Result loaded = Form->Valid_Form_Id(*F_Key_Ctrl, "");
    Pop_Silent_Mode();
    if (loaded != 0) {
      Form->Execute_Error(loaded);
      return loaded;
    }
    // The key stands validated: the save's check of the form's current control (the key, when the
    // form's focus is there) must not load the stored record again over the row's texts.
    F_Key_Ctrl->assign_Old_Value();
  }
  if (Form->RecExist() != LOGIC_TRUE)
    for (const T_Extra_Fld& extra : F_Extra_Saved_Flds) Set_Control_Texts(*extra.Ctrl, extra.AText, extra.LText);
  for (O_Control* c : F_Ctrl_List) {
    if (c == F_Key_Ctrl) continue;
    O_Column* col = g.get_column_by_id(Upper_Text(c->name()));
    Set_Control_Texts(*c, col->Get_AText(row), col->Get_LText(row));
  }
  // The saved record's controls, number included, before the form starts the next record.
  bool copied = false;
  const T_Form_Notify kept = Form->F_After_Commit;
  Form->F_After_Commit = [&](platform::Component* sender) {
    Copy_Form_To_Row(row);
    copied = true;
    if (kept) kept(sender);
  };
  // The row's colour tells it was saved; a failure still shows the form's message.
  const T_Logic quiet = Form->F_Quiet_Save;
  Form->F_Quiet_Save = LOGIC_TRUE;
  const T_Result r = Form->Do_Save();
  Form->F_Quiet_Save = quiet;
  Form->F_After_Commit = kept;
  // A refused row stays in the form as typed, beside its message (the save said it, once).
  if (r != 0) return r;
  if (!copied) Copy_Form_To_Row(row);
  Form->Clear_Form();
  return 0;
}

T_Result TO_Data_Entry_Form_Grid::Save_Changed_Rows() {
  O_Custom_Grid& g = *DATA_ENTRY_GRID;
  // The cell being typed in counts as typed.
  if (g.Current_Row() >= 1 && g.Valid_Current_Cell() != LOGIC_TRUE) return kCell_Refused;
  const std::vector<int> rows(f_changed_rows.begin(), f_changed_rows.end());
  for (const int row : rows)
    if (const T_Result r = Save_Row(row); r != 0) {
      // The refused row takes the cursor, where the user mends it.
      if (g.Current_Row() != row) {
        f_back_to_row = row;
        g.Current_Row(row);
        f_back_to_row = 0;
      }
      return r;
    }
  return 0;
}

T_Result TO_Data_Entry_Form_Grid::Load_All_Data() {
  O_Custom_Grid& g = *DATA_ENTRY_GRID;
  O_Table_Info* table = Form->Master_Table_Info();
  if (!table || !F_Key_Ctrl) return 0;
  // What was typed is saved before the list is read, as leaving its row would save it: the list
  // then shows it, and a row the form refuses keeps the grid as it is, with the form's message.
  if (const T_Result saved = Save_Changed_Rows(); saved != 0) return saved;
  const O_Dict* dict = F_Key_Ctrl->Dictionary();
  const std::string filter = dict ? dict->Dict_Filter("A", LOGIC_FALSE) : std::string();
  O_Query q;
  const T_Result r =
      Select_Rows(session_id(), table->Name(), filter, q, false, false, F_Key_Ctrl->Fld_Name(), "A.*", {});
  if (r != 0 && r != DATA_NOT_EXIST) {
    Execute_Error(r);
    return r;
  }
  // Nothing typed is left to save: clearing the grid moves no row's save.
  f_changed_rows.clear();
  g.Init_Data();
  f_changed_rows.clear();
  for (; r == 0 && q.not_eof(); q.Next()) {
    // The empty row the cleared grid keeps takes the first record.
    const int row = g.Get_New_Row();
    for (O_Control* c : F_Ctrl_List) {
      O_Column* col = g.get_column_by_id(Upper_Text(c->name()));
      const std::string latin = q.AsText(c->Fld_Name());
      const std::string arabic = c->Fld_Name_Arab().empty() ? latin : q.AsText(c->Fld_Name_Arab());
      col->Get_Cell_Value(T_Language::ARABIC, row).AsText(arabic);
      col->Get_Cell_Value(T_Language::LATIN, row).AsText(latin);
      col->assign_Old_Value_Cell(row);
    }
    g.Set_Row_Changed(row, LOGIC_FALSE);
  }
  g.Add_Empty_Row();
  g.repaint();
  Form->Clear_Form();
  return 0;
}

void TO_Data_Entry_Form_Grid::KeysHandling(std::uint16_t& key, platform::ShiftState shift) {
  o_preForm::KeysHandling(key, shift);
  if (key == platform::vk::kEscape && shift.keys().empty()) {
    key = 0;
    set_modal_result(platform::mrCancel);
  }
}

T_Result Show_DE_Grid(O_DEForm& form) {
  TO_Data_Entry_Form_Grid view(nullptr, form);
  view.form_data().session_id = form.session_id();
  view.form_data().owner_module_id = form.Owner_Module_Id();
  view.Complete_Creation();
  view.Language(form.Language());
  form.Clear_Form();
  // Without its column file the view would be an empty grid: the message says which file is missing.
  if (const T_Result r = view.Build_Columns(); r != 0) return r;
  view.Show_Form(LOGIC_FALSE, LOGIC_TRUE);
  // The row being typed when the view closes is saved too: nothing typed is lost. One the form
  // refuses stays on the form as typed, where the user mends and saves it; the save said why.
  if (O_Custom_Grid* g = view.DATA_ENTRY_GRID; g->Current_Row() >= 1)
    if (view.Save_Row(g->Current_Row()) != 0) return 0;
  form.Clear_Form();
  return 0;
}

bool Create_DE_Grid_Ini(O_DEForm& form) {
  T_Column_Choices choices;
  choices.Ini_File = get_session_ini_folder(form.session_id()) + form.Form_Name() + "_DE_GRID.ini";
  choices.Old_Ini_File = form.Get_DE_Grid_Ini_File_Name();
  choices.ACaption = "عمل ملف تعريف أعمدة الجدول";
  choices.LCaption = "Create Grid Ini File";
  choices.Session_Id = form.session_id();
  choices.Language = form.Language();
  for (int i = 0; i < form.Form_Controls().count(); ++i) {
    const O_Control* c = form.Form_Controls().Get_Index(i);
    if (!c || !c->F_Saved2Disk || Column_Kind(*c) == T_Control_Type::IS_NONE) continue;
    choices.Items.push_back({c->name(), c->Ctrl_Caption(T_Language::ARABIC), c->Ctrl_Caption(T_Language::LATIN)});
  }
  const bool written = Show_Column_Choices_Form(std::move(choices));
  form.Set_DE_Grid_Btn();
  return written;
}

}  // namespace zyl
