/*
 * Ties a code of one dictionary to a set of codes of another, through two database functions and a
 * form with a grid on top of them. Show_Dict_Relation_Form passes the dictionary ids as lines of
 * text, and the start handler turns them into the two choice lists. An accepted base code, or
 * another related dictionary, calls Load_Codes, which refills the grid from the database. PROCESS
 * goes the other way: Run collects the grid's codes and Save_Relation_Codes replaces the stored
 * rows. Until then, edits in the grid exist in memory alone.
 */
#include "ledger/dict_relation_form.h"

#include <algorithm>
#include <set>

#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/dict_relations.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/text.h"
#include "grids/column_kinds.h"
#include "grids/data_grid.h"
#include "ledger/grid_columns.h"
#include "ledger/posting_forms.h"
#include "platform/ui/application.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Given by the grid's check at entry and again by Save_Relation_Codes, so a caller that does not
// use the form meets the same rule.
constexpr T_Result DUPLICATED_DATA = -1130;

// A function-local static, built on the first call and shared by later forms. BASE_NAME shares row
// 1 with BASE_CODE and has a caption width of 0, so the name stands beside its code.
const T_Form_Decl& Relation_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_DICT_RELATION_FORM",
      .ACaption = "ربط العناصر",
      .LCaption = "Objects Relations",
      .Width = 640,
      .Columns = 2,
      .Caption_Width = 110,
      .Ctrls = {
          {.Id = "BASE_DICT", .Kind = dkCombo, .ACaption = "العنصر الرئيسي", .LCaption = "Main Object"},
          {.Id = "BASE_CODE", .ACaption = "الرقم", .LCaption = "Code", .Row = 1},
          {.Id = "BASE_NAME", .Row = 1, .Col = 1, .Caption_Width = 0},
          {.Id = "DETAIL_DICT", .Kind = dkCombo, .ACaption = "العنصر التابع", .LCaption = "Related Object",
           .Row = 2},
          {.Id = "FORCE_EXIST", .Kind = dkCheck, .ACaption = "الإلنزام به", .LCaption = "Force Exist", .Row = 2,
           .Col = 1},
      }};
  return decl;
}

// Adds the value to the query's bound values and returns the text that stands for it, so the value
// itself is not pasted into the statement.
std::string Rel_Bind(T_Bound_Values& values, std::string_view value) {
  return Bind_Slot(values, platform::Value(std::string(value)));
}

// Ids come back trimmed and in upper case, with blanks dropped and their order kept: "cc; ;PRJ"
// gives CC and PRJ. The order matters to Fill_Dict_Lists, which selects the first.
T_Strings Split_Ids(std::string_view text) {
  T_Strings ids;
  std::string id;
  // The added ";" closes the last id, which would otherwise stay in the buffer and be lost.
  for (char ch : std::string(text) + ";") {
    if (ch == ';') {
      if (!Trim_Text(id).empty()) ids.push_back(Upper_Text(Trim_Text(id)));
      id.clear();
    } else {
      id += ch;
    }
  }
  return ids;
}

// Fills the key that the rows of one relation share. DETAIL_DICT_VAL is not part of it, so a
// delete by this key takes the whole set of related codes, and an insert has to add that column
// itself.
void Relation_Key(O_Flds& key, std::string_view sid, std::string_view base_dict, std::string_view base_code,
                  std::string_view detail_dict) {
  key.Add_Text_Fld("COMP_ID", get_session_comp_id(sid));
  key.Add_Text_Fld("BASE_DICT_ID", std::string(base_dict));
  key.Add_Text_Fld("BASE_DICT_VAL", std::string(base_code));
  key.Add_Text_Fld("DETAIL_DICT_ID", std::string(detail_dict));
  key.Add_Text_Fld("OWNER", std::string(DICT_RELATION_OWNER));
}

}  // namespace

// Both outputs are reset before the query, so a failed open and a key without rows both leave an
// empty list and mandatory false. The result tells them apart: the open's error, or 0.
T_Result Load_Relation_Codes(std::string_view session_id, std::string_view base_dict, std::string_view base_code,
                             std::string_view detail_dict, std::vector<std::string>& codes, bool& mandatory) {
  codes.clear();
  mandatory = false;
  O_Query q;
  q.Name = "Relation_Codes";
  q.SQL = {"Select A.DETAIL_DICT_VAL, A.ID_LEVEL From &S_OBJ_DEF_DETAIL_TBL A",
           "Where A.COMP_ID = " + Rel_Bind(q.Bound_Values, get_session_comp_id(session_id)),
           "And A.BASE_DICT_ID = " + Rel_Bind(q.Bound_Values, base_dict),
           "And A.BASE_DICT_VAL = " + Rel_Bind(q.Bound_Values, base_code),
           "And A.DETAIL_DICT_ID = " + Rel_Bind(q.Bound_Values, detail_dict),
           "And A.OWNER = " + Rel_Bind(q.Bound_Values, DICT_RELATION_OWNER), "Order By A.DETAIL_DICT_VAL"};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next()) {
    // The first row is enough, because Save_Relation_Codes writes the same ID_LEVEL on each row of
    // a key.
    if (codes.empty()) mandatory = q.AsText_trim("ID_LEVEL") == "X";
    codes.push_back(q.AsText_trim("DETAIL_DICT_VAL"));
  }
  return 0;
}

// Deletes the key's rows and inserts the given codes in one unit of work, so a refusal halfway is
// rolled back with the delete. An empty list is valid and leaves the key without relations.
T_Result Save_Relation_Codes(std::string_view session_id, std::string_view base_dict, std::string_view base_code,
                             std::string_view detail_dict, const std::vector<std::string>& codes, bool mandatory) {
  // Duplicates are looked for before the unit of work starts, so this refusal has nothing to roll
  // back. Codes are compared trimmed, as they are stored: "100" and "100 " are the same code.
  std::set<std::string> seen;
  for (const std::string& code : codes)
    if (!seen.insert(Trim_Text(code)).second) return DUPLICATED_DATA;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  O_Flds key;
  Relation_Key(key, session_id, base_dict, base_code, detail_dict);
  T_Result r = Delete_Rows(session_id, DICT_RELATION_TABLE, &key, "");
  // A key saved for the first time has no rows to delete, and that result must not stop the
  // inserts.
  if (r == DATA_NOT_EXIST) r = 0;
  for (const std::string& code : codes) {
    if (r != 0) break;
    O_Flds row;
    row.Add_Flds(key);
    row.Add_Text_Fld("DETAIL_DICT_VAL", Trim_Text(code));
    row.Add_Text_Fld("ID_LEVEL", mandatory ? "X" : "");
    r = Add_Rec(session_id, "00", DICT_RELATION_TABLE, row);
  }
  if (r != 0) {
    work.Rollback(r);
    return r;
  }
  return static_cast<T_Result>(work.Commit());
}

// The start handler uses f_grid and the declared controls, which do not exist yet when it is
// assigned, so it must not run before the constructor is done. The grid comes after the controls
// because its top is the height that the declaration's layout returns.
TO_DICT_RELATION_FORM::TO_DICT_RELATION_FORM(platform::Component* owner) : O_PForm(owner) {
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تشغيل", "PROCESS");
  prop->OnDoIt = [this](platform::Component*) { Run(); };
  prop->OnStartForm = [this](platform::Component*) {
    // The dictionaries the opener named ("BASE_DICT=ACC\nDETAIL_DICT=CC;PRJ").
    std::string base, detail;
    std::string line;
    // The added line end closes the last line. A line without "=" is skipped, names match in any
    // letter case, and the value is kept raw because Split_Ids trims it.
    for (char ch : text_buffer() + "\n") {
      if (ch != '\n') {
        line += ch;
        continue;
      }
      const std::size_t eq = line.find('=');
      if (eq != std::string::npos) {
        const std::string name = Upper_Text(Trim_Text(line.substr(0, eq)));
        if (name == "BASE_DICT") base = line.substr(eq + 1);
        if (name == "DETAIL_DICT") detail = line.substr(eq + 1);
      }
      line.clear();
    }
    if (!base.empty() || !detail.empty()) Fill_Dict_Lists(base, detail);
    Ctrl("BASE_NAME")->Disable_Org_Ctrl();
    // The grid is bound to no table: its columns take the form's session and language here, which
    // also places their cell editors (hidden until a cell is entered) over the mirrored columns.
    f_grid->session_id_external(session_id());
    for (int i = 0; i < f_grid->columncount(); ++i) f_grid->get_column(i)->session_id_external(session_id());
    f_grid->Language(Language());
    f_grid->Adjust_Grid();
    f_grid->Init_Data();
    DataChanged(LOGIC_FALSE);
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Relation_Decl(), O_Custom_Bar::kHeight);
  f_grid = new O_Grid(this);
  f_grid->set_name("RELATION_GRID");
  f_grid->set_parent(this);
  f_grid->Append = '1';
  f_grid->Host = &Grid_Host();
  Add_Grid_Columns(*f_grid, {
      {"OBJ_ID", T_Control_Type::IS_EDIT, "DETAIL_DICT_VAL", "رقم العنصر", "Obj ID", 180, 1},
      {"OBJ_NAME", T_Control_Type::IS_TEXT_EDIT, "", "إسم العنصر", "Obj. name", 380, 1},
  });
  Col("OBJ_NAME")->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  // Checks a related code on entry. A blank cell passes, since Grid_Codes drops blank rows.
  // Otherwise the code must exist in the chosen related dictionary (-1106), and then must not
  // stand in another row. Existence is tested first, and the row scan does not start after a
  // refusal. Codes that are not detail codes are accepted, as detail_only is false.
  Col("OBJ_ID")->On_Valid = [this](O_Column& c, int row, T_Logic& ok) {
    const std::string code = Trim_Text(c.Get_AsText(row));
    if (code.empty()) return;
    std::string name;
    T_Result r = Code_Of(Detail_Dict(), code, false, name) ? 0 : -1106;
    for (int other = 1; r == 0 && other <= f_grid->Row_Count(); ++other)
      if (other != row && Trim_Text(c.Get_AsText(other)) == code) r = DUPLICATED_DATA;
    if (r != 0) {
      Execute_Error(r);
      ok = LOGIC_FALSE;
      return;
    }
    Col("OBJ_NAME")->Set_AsText(row, name);
  };
  // The grid is laid out for a client width of 640 or more, less a margin on both sides. The
  // client area then grows by the grid's height of 220 and one margin below it.
  const int width = std::max(640, client_width());
  f_grid->set_bounds(kDecl_Margin, layout.Client_Height, width - 2 * kDecl_Margin, 220);
  set_client_size(width, layout.Client_Height + 220 + kDecl_Margin);
}

O_Control* TO_DICT_RELATION_FORM::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TO_DICT_RELATION_FORM*>(this)->Get_Control(id));
}

O_ComboBox* TO_DICT_RELATION_FORM::Combo(std::string_view id) const { return dynamic_cast<O_ComboBox*>(Ctrl(id)); }

O_Column* TO_DICT_RELATION_FORM::Col(std::string_view id) const { return f_grid->get_column_by_id(id); }

std::string TO_DICT_RELATION_FORM::Base_Dict() const { return Upper_Text(Trim_Text(Ctrl("BASE_DICT")->AsText())); }

std::string TO_DICT_RELATION_FORM::Detail_Dict() const {
  return Upper_Text(Trim_Text(Ctrl("DETAIL_DICT")->AsText()));
}

// Reuses the last row when it is empty, so filling the grid leaves no blank row before the first
// code. Rows count from 1, so a grid with 0 rows is tested first, before Empty_Row is asked about
// a row.
int TO_DICT_RELATION_FORM::New_Line() {
  int row = f_grid->Row_Count();
  if (row == 0 || f_grid->Empty_Row(row) != '1') row = f_grid->Add_Empty_Row();
  return row;
}

void TO_DICT_RELATION_FORM::Fill_Dict_Lists(std::string_view base_dicts, std::string_view detail_dicts) {
  for (auto [id, text] : {std::pair{"BASE_DICT", base_dicts}, std::pair{"DETAIL_DICT", detail_dicts}}) {
    O_ComboBox* combo = Combo(id);
    if (!combo) continue;
    combo->clear_Lists();
    const T_Strings ids = Split_Ids(text);
    for (const std::string& dict_id : ids) {
      const O_Dict* dict = get_session_dict(session_id(), dict_id);
      // An id the session does not know is still listed, with blank names.
      combo->Add_item_row(dict_id, dict ? dict->Obj_Name.AText() : std::string(),
                          dict ? dict->Obj_Name.LText() : std::string());
    }
    combo->Refresh_Lists();
    if (!ids.empty()) combo->AsText(ids.front());
    // A list of one dictionary offers no choice.
    if (ids.size() == 1) combo->Disable_Org_Ctrl();
  }
}

// Looks the code up in the dictionary's own table by the dictionary's key field. An unknown
// dictionary, one without a table and a failed read all answer false, so the two validators show
// -1106 for each of them.
bool TO_DICT_RELATION_FORM::Code_Of(std::string_view dict_id, const std::string& code, bool detail_only,
                                    std::string& name) const {
  name.clear();
  const O_Dict* dict = get_session_dict(session_id(), dict_id);
  if (dict == nullptr || dict->Table_Info() == nullptr) return false;
  O_Flds key;
  key.Add_Text_Fld(dict->AFld_Name(), code);
  O_Flds row;
  if (Read_Rec(session_id(), dict->Table_Info()->Name(), &key, "", &row) != 0) return false;
  // A DETAILED value of "0" refuses the code. A table without that column passes, so a dictionary
  // without such levels can still be the base.
  if (detail_only)
    if (const O_Fld* detailed = row.Fld_Is_Exist("DETAILED"); detailed && Trim_Text(detailed->AsText()) == "0")
      return false;
  name = Trim_Text(row.get_text(Language() == T_Language::ARABIC ? "ANAME" : "LNAME"));
  return true;
}

void TO_DICT_RELATION_FORM::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
  OnDoIt([this](platform::Component&) { Fire_Process_Click(); });
  // The name is blanked before the check, so a refused code does not keep the name of the former
  // one. Load_Codes runs after the code is accepted.
  Ctrl("BASE_CODE")->OnValidate = [this](O_Control& c, T_Logic& ok) {
    const std::string code = Trim_Text(c.AsText());
    Ctrl("BASE_NAME")->AsText("");
    if (code.empty()) return;
    std::string name;
    if (!Code_Of(Base_Dict(), code, true, name)) {
      Execute_Error(-1106);
      ok = LOGIC_FALSE;
      return;
    }
    Ctrl("BASE_NAME")->AsText(name);
    Load_Codes();
  };
  // Another related dictionary: its codes, the grid's unsaved rows dropped.
  Ctrl("DETAIL_DICT")->OnChangeValue = [this](O_Control&) { Load_Codes(); };
  // A base code belongs to its dictionary, so another base dictionary empties it. Load_Codes then
  // finds no code and stops after clearing the grid.
  Ctrl("BASE_DICT")->OnChangeValue = [this](O_Control&) {
    Ctrl("BASE_CODE")->AsText("");
    Ctrl("BASE_NAME")->AsText("");
    Load_Codes();
  };
}

// The grid is cleared first, so rows of the former key do not remain under the new one when there
// is no code or the load fails.
void TO_DICT_RELATION_FORM::Load_Codes() {
  f_grid->Clear_grid_data();
  const std::string code = Trim_Text(Ctrl("BASE_CODE")->AsText());
  if (code.empty()) return;
  std::vector<std::string> codes;
  bool mandatory = false;
  if (Load_Relation_Codes(session_id(), Base_Dict(), code, Detail_Dict(), codes, mandatory) != 0) return;
  for (const std::string& related : codes) {
    const int row = New_Line();
    Col("OBJ_ID")->Set_AsText(row, related);
    std::string name;
    // The result is not tested: a related code that is gone from its dictionary keeps its row,
    // with an empty name, and is saved again with the rest.
    Code_Of(Detail_Dict(), related, false, name);
    Col("OBJ_NAME")->Set_AsText(row, name);
  }
  // The flag is kept on the rows, so without rows there is none to show.
  if (!codes.empty()) Ctrl("FORCE_EXIST")->AsText(mandatory ? "1" : "0");
}

std::vector<std::string> TO_DICT_RELATION_FORM::Grid_Codes() const {
  std::vector<std::string> codes;
  for (int row = 1; row <= f_grid->Row_Count(); ++row) {
    const std::string code = Trim_Text(Col("OBJ_ID")->Get_AsText(row));
    if (!code.empty()) codes.push_back(code);
  }
  return codes;
}

// Answers through F_Op_Error instead of a return value. A blank base code is refused before the
// save, which would otherwise write rows under a blank key.
void TO_DICT_RELATION_FORM::Run() {
  const std::string code = Trim_Text(Ctrl("BASE_CODE")->AsText());
  if (code.empty()) {
    F_Op_Error = -1106;
    return;
  }
  F_Op_Error = Save_Relation_Codes(session_id(), Base_Dict(), code, Detail_Dict(), Grid_Codes(),
                                   Trim_Text(Ctrl("FORCE_EXIST")->AsText()) == "1");
}

// A refusal returns early and leaves the entries for correction. After a success the code fields
// and the grid are emptied, while the chosen dictionaries stay for the next code.
T_Result TO_DICT_RELATION_FORM::Fire_Process_Click() {
  F_Last_Result = Do_Process();
  if (F_Last_Result != 0) return F_Last_Result;
  Load_Dict_Relations(session_id());
  Execute_Error(OPERATION_DONE);
  Ctrl("BASE_CODE")->AsText("");
  Ctrl("BASE_NAME")->AsText("");
  Ctrl("FORCE_EXIST")->AsText("0");
  f_grid->Clear_grid_data();
  return F_Last_Result;
}

// Session, language and text must be set before Open_Form, because the start handler reads them.
// The form is deleted as soon as Open_Form returns, so that call has to last until the user closes
// the form.
void Show_Dict_Relation_Form(std::string_view session_id, std::string_view form_id, std::string_view base_dicts,
                             std::string_view detail_dicts) {
  auto* form = new TO_DICT_RELATION_FORM(&platform::Application::instance());
  form->session_id(session_id);
  form->Language(O_Main_Data().Current_Language);
  form->text_buffer("BASE_DICT=" + std::string(base_dicts) + "\nDETAIL_DICT=" + std::string(detail_dicts));
  if (!form_id.empty()) form->set_name(std::string(form_id));
  form->Open_Form(LOGIC_TRUE, LOGIC_TRUE);
  delete form;
}

}  // namespace zyl
