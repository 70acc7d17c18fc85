/*
 * Two maintenance forms and the service functions they call: one form sets the first and second
 * language with their reading directions, the other edits the caption texts of each language in a
 * grid. The forms only gather and show values; rights, checks and the unit of work sit in the save
 * functions, so other callers get the same rules. Languages travel as positions from 0, and the
 * combo boxes, table columns and grid columns share the key Text_Column makes from a position.
 * Saved settings also go into the running parameters, while the caption form keeps a snapshot of
 * what it loaded so that only changed rows are written.
 */
#include "shell/language_forms.h"

#include <algorithm>

#include "controls/choice_controls.h"
#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "database/param_table.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/table_schema_ops.h"
#include "dictionary/admin_rights.h"
#include "dictionary/basic_class.h"
#include "forms/code_format_form.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/captions.h"
#include "foundation/lang_records.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/data_grid.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

constexpr const char* kCaptions = "S_CAPTION_TEXT_TBL";
constexpr const char* kSys_Module = "00";

// Position 0 gives "TEXT_L00", the language shown as "Lang 1". The key fits single digits only,
// which Chosen_Language relies on when it tests for eight characters.
std::string Text_Column(int language) { return "TEXT_L0" + std::to_string(language); }

// The position of the chosen language ("TEXT_L0n"), -1 when none is chosen.
int Chosen_Language(const O_ComboBox* box) {
  // The inverse of Text_Column: "TEXT_L03" has eight characters and ends in '3', so the answer is
  // 3. An empty value or any other key gives -1, which callers treat as no choice.
  const std::string v = Combo_Value(box);
  return v.size() == 8 && v.starts_with("TEXT_L0") && v[7] >= '0' && v[7] <= '4' ? v[7] - '0' : -1;
}

// The keys are the stored direction values, 1 for left and 0 for right; Shown and
// Save_Lang_Settings accept just these two.
void Fill_Direction_Box(O_ComboBox& box) {
  box.Items_Count(0);
  box.Add_raw_Item("1", "1", "شمال", "Left");
  box.Add_raw_Item("0", "0", "يمين", "Right");
  box.Refresh_Lists();
}

// Built on the first call and kept for the life of the process, so the reference stays valid. The
// control ids are looked up as plain strings by the form's methods, so an id changed here must be
// changed there as well.
const T_Form_Decl& Settings_Decl() {
  static const T_Form_Decl decl{
      .Id = "LANG_SETTINGS",
      .ACaption = "إعدادات اللغات",
      .LCaption = "Languages Settings",
      .Width = 560,
      .Columns = 2,
      .Caption_Width = 130,
      .Ctrls = {
          {.Id = "LANG1", .Kind = dkCombo, .ACaption = "اللغة الأولى", .LCaption = "First Lang"},
          {.Id = "LANG1_DIRECTION", .Kind = dkCombo, .ACaption = "إتجاه اللغة الأولى",
           .LCaption = "First Lang Direction", .Col = 1},
          {.Id = "LANG2", .Kind = dkCombo, .ACaption = "اللغة الثانية", .LCaption = "Second Lang", .Row = 1},
          {.Id = "LANG2_DIRECTION", .Kind = dkCombo, .ACaption = "إتجاه اللغة الثانية",
           .LCaption = "Second Lang Direction", .Row = 1, .Col = 1},
          {.Id = "SAVE_LANG", .Kind = dkCheck, .ACaption = "حفظ اللغة", .LCaption = "Save Lang.", .Row = 2},
          {.Id = "SAVE_LANG_DIRECTION", .Kind = dkCheck, .ACaption = "حفظ إتجاه اللغة",
           .LCaption = "Save Lang. Direction", .Row = 2, .Col = 1},
      }};
  return decl;
}

const T_Form_Decl& Caption_Decl() {
  static const T_Form_Decl decl{
      .Id = "CAPTION_TEXT_EDIT",
      .ACaption = "نصوص العناوين",
      .LCaption = "Caption Texts",
      .Width = 900,
      .Columns = 3,
      .Caption_Width = 110,
      .Ctrls = {
          {.Id = "LANG1", .Kind = dkCombo, .ACaption = "اللغة الأولى", .LCaption = "First Lang"},
          {.Id = "LANG2", .Kind = dkCombo, .ACaption = "اللغة الثانية", .LCaption = "Second Lang", .Col = 1},
          {.Id = "Load_btn", .Kind = dkButton, .ACaption = "تحميل", .LCaption = "Load", .Col = 2},
      }};
  return decl;
}

class O_Caption_Grid : public O_Grid {
 public:
  // While the base constructor runs, a virtual call cannot reach this class's override, so the
  // type is set again here once the base part exists.
  explicit O_Caption_Grid(platform::Component* owner) : O_Grid(owner) { Set_Ctrl_Type(); }
  void Set_Ctrl_Type() override { F_Control_Type = T_Control_Type::IS_GRID; }
};

// Text made of blanks alone counts as no text; one language with real text is enough.
bool Has_Text(const T_Caption_Row& row) {
  return std::any_of(row.texts.begin(), row.texts.end(), [](const std::string& t) { return !Trim_Text(t).empty(); });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The services

void Fill_Lang_Box(O_ComboBox& box) {
  // Indexed by language position, so kCaption_Languages may not grow past the five names here
  // without adding to them. The grid's headings keep a list of their own that needs the same
  // change.
  static const char* const kArabic[] = {"اللغة 1", "اللغة 2", "اللغة 3", "اللغة 4", "اللغة 5"};
  box.Items_Count(0);
  for (int n = 0; n < kCaption_Languages; ++n)
    box.Add_raw_Item(Text_Column(n), Text_Column(n), kArabic[n], "Lang " + std::to_string(n + 1));
  box.Refresh_Lists();
}

// Reads the running parameters, not the database. The save flags are left as T_Lang_Settings
// starts them, since the caller decides what to save.
T_Lang_Settings Current_Lang_Settings() {
  const o_main_sys_params& p = Main_Sys_Params();
  T_Lang_Settings s;
  s.lang1 = static_cast<int>(p.Lang1());
  s.lang2 = static_cast<int>(p.Lang2());
  s.lang1_dir = p.Lang1_Direction();
  s.lang2_dir = p.Lang2_Direction();
  return s;
}

// Works in a fixed order: right, values, database, then running parameters. A refusal or failure
// at any step returns its code before the running parameters are touched, so memory never gets
// ahead of what was committed.
T_Result Save_Lang_Settings(std::string_view session_id, const T_Lang_Settings& s) {
  // The slots decide what every user of the company reads.
  if (const T_Result refused = check_admin_right(session_id); refused != 0) return refused;
  const auto language_ok = [](int n) { return n >= 0 && n < kCaption_Languages; };
  const auto direction_ok = [](int d) { return d == 0 || d == 1; };
  // Each pair is checked only when it is to be saved, so an unchosen direction (-1) does not block
  // saving the languages alone. A -1 in a ticked pair is refused here, before a transaction is
  // opened.
  if (s.save_lang && (!language_ok(s.lang1) || !language_ok(s.lang2))) return EMPTY_KEY_VALUE;
  if (s.save_direction && (!direction_ok(s.lang1_dir) || !direction_ok(s.lang2_dir))) return EMPTY_KEY_VALUE;
  T_Session_Transaction unit(session_id);
  if (!unit.started()) return unit.start_result();
  // Collecting the values first lets one loop save them under one rollback rule: if the second of
  // four fails, the first is undone too. With neither flag set the list is empty and the commit
  // has nothing to write.
  std::vector<std::pair<const char*, int>> values;
  if (s.save_lang) values.insert(values.end(), {{"S_LANG1", s.lang1}, {"S_LANG2", s.lang2}});
  if (s.save_direction) values.insert(values.end(), {{"S_Lang1_Direction", s.lang1_dir}, {"S_Lang2_Direction", s.lang2_dir}});
  for (const auto& [id, value] : values)
    if (const T_Result r = Save_Comp_Param_Value(session_id, kSys_Module, id, std::to_string(value)); r != 0)
      return unit.Rollback(r);
  if (const T_Result r = unit.Commit(); r != 0) return r;
  // The running program takes them at once.
  o_main_sys_params& p = Main_Sys_Params();
  // Only the saved pair is taken over; the other keeps its running value even when the form showed
  // a different one. The cast is sound because language_ok has already limited the range.
  if (s.save_lang) {
    p.Lang1(static_cast<T_Language>(s.lang1));
    p.Lang2(static_cast<T_Language>(s.lang2));
  }
  if (s.save_direction) {
    p.Lang1_Direction(s.lang1_dir);
    p.Lang2_Direction(s.lang2_dir);
  }
  return 0;
}

// Replaces the contents of rows. A missing caption table is not an error: the result is 0 with an
// empty list, and the form then shows the program's own captions.
T_Result Load_Caption_Texts(std::string_view session_id, std::vector<T_Caption_Row>& rows) {
  rows.clear();
  if (Is_Table_Exist(session_id, kCaptions) != 0) return 0;
  O_Query q;
  q.SQL = {"Select A.*", "From &" + std::string(kCaptions) + " A", "Order By A.TEXT_ID"};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (q.First(); !q.Eof(); q.Next()) {
    T_Caption_Row row;
    row.id = Trim_Upper(q.AsText("TEXT_ID"));
    if (row.id.empty()) continue;
    // The lines "n=text" are what the start reads; the columns say the same.
    for (std::string line : Split2List(q.AsText("TEXTS"), "\n")) {
      // Lines are written with "\r\n" but split at "\n", so the '\r' left at the end must go or it
      // would become part of the text.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::size_t eq = line.find('=');
      // The '=' must be the second character, after one digit from 0 to 4; other lines are
      // ignored. Only the first '=' divides, so "1=a=b" puts "a=b" in position 1.
      if (eq == 1 && line[0] >= '0' && line[0] <= '4') row.texts[static_cast<std::size_t>(line[0] - '0')] = line.substr(2);
    }
    rows.push_back(std::move(row));
  }
  return 0;
}

// All rows share one transaction, so a failure in any of them rolls back the whole batch. The
// right is checked before the table, so a user without it is refused even where the table does not
// exist.
T_Result Save_Caption_Texts(std::string_view session_id, const std::vector<T_Caption_Row>& rows) {
  // The captions are the company's texts every user reads.
  if (const T_Result refused = check_admin_right(session_id, T_Admin_Need::Administrator); refused != 0) return refused;
  if (Is_Table_Exist(session_id, kCaptions) != 0) return 0;
  T_Session_Transaction unit(session_id);
  if (!unit.started()) return unit.start_result();
  for (const T_Caption_Row& row : rows) {
    const std::string id = Trim_Upper(row.id);
    // A row needs an id, its key in the table, and at least one text.
    if (id.empty() || !Has_Text(row)) continue;
    O_Flds data, keys;
    keys.Add_Text_Fld("TEXT_ID", id);
    std::string lines;
    for (int n = 0; n < kCaption_Languages; ++n) {
      const std::string& text = row.texts[static_cast<std::size_t>(n)];
      if (Trim_Text(text).empty()) continue;
      data.Add_Text_Fld(Text_Column(n), text);
      // The number is the language position, not a running count: texts in positions 0 and 2 give
      // "0=A", a line break, then "2=B". Load_Caption_Texts depends on this exact form.
      lines += (lines.empty() ? "" : "\r\n") + std::to_string(n) + "=" + text;
    }
    data.Add_Memo_text_Fld("TEXTS", lines);
    data.Add_Text_Fld("CATEGORY_ID", "");
    if (const T_Result r = Save_Rec(session_id, kSys_Module, kCaptions, data, keys); r != 0) return unit.Rollback(r);
  }
  return unit.Commit();
}

// ---------------------------------------------------------------------------------------------
// The languages' settings

TLang_settings::TLang_settings(platform::Component* owner) : O_PForm(owner) {
  set_name(Form_Id);
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تشغيل", "PROCESS");
  prop->OnStartForm = [this](platform::Component*) { Start(); };
  // The declared controls must exist before the loops below look them up and fill them, and the
  // lists must be filled before Start chooses a value in them.
  Build_Form_Decl(*this, Settings_Decl(), O_Custom_Bar::kHeight);
  for (const char* id : {"LANG1", "LANG2"})
    if (O_ComboBox* box = Combo(id)) Fill_Lang_Box(*box);
  for (const char* id : {"LANG1_DIRECTION", "LANG2_DIRECTION"})
    if (O_ComboBox* box = Combo(id)) Fill_Direction_Box(*box);
  Register_Controls();
}

void TLang_settings::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  // The save runs its own unit of work in the service.
  OnDoIt([this](platform::Component&) { Process(); });
}

// Answers null when the id is unknown or names a control of another kind. The const_cast only lets
// const methods such as Shown use the lookup.
O_ComboBox* TLang_settings::Combo(std::string_view id) const {
  return dynamic_cast<O_ComboBox*>(const_cast<TLang_settings*>(this)->Get_Control(id));
}

// Both boxes start ticked, so pressing the button without further changes saves languages and
// directions together.
void TLang_settings::Start() {
  for (const char* id : {"SAVE_LANG", "SAVE_LANG_DIRECTION"})
    if (auto* box = dynamic_cast<O_CHECKBOX*>(Get_Control(id))) box->Checked(true);
  const T_Lang_Settings s = Current_Lang_Settings();
  Choose_Combo_Value(Combo("LANG1"), Text_Column(s.lang1));
  Choose_Combo_Value(Combo("LANG2"), Text_Column(s.lang2));
  Choose_Combo_Value(Combo("LANG1_DIRECTION"), std::to_string(s.lang1_dir));
  Choose_Combo_Value(Combo("LANG2_DIRECTION"), std::to_string(s.lang2_dir));
}

// Turns the screen into plain values without judging them: a combo with no usable choice becomes
// -1, and a missing check box counts as not ticked. Save_Lang_Settings decides whether a -1
// matters.
T_Lang_Settings TLang_settings::Shown() const {
  T_Lang_Settings s;
  s.lang1 = Chosen_Language(Combo("LANG1"));
  s.lang2 = Chosen_Language(Combo("LANG2"));
  const auto dir = [this](const char* id) {
    const std::string v = Combo_Value(Combo(id));
    return v == "0" ? 0 : v == "1" ? 1 : -1;
  };
  s.lang1_dir = dir("LANG1_DIRECTION");
  s.lang2_dir = dir("LANG2_DIRECTION");
  const auto ticked = [this](const char* id) {
    auto* box = dynamic_cast<O_CHECKBOX*>(const_cast<TLang_settings*>(this)->Get_Control(id));
    return box != nullptr && box->Checked();
  };
  s.save_lang = ticked("SAVE_LANG");
  s.save_direction = ticked("SAVE_LANG_DIRECTION");
  return s;
}

void TLang_settings::Process() {
  if (const T_Result r = Save_Lang_Settings(session_id(), Shown()); r != 0) Execute_Error(r);
}

// ---------------------------------------------------------------------------------------------
// The caption texts

TCAPTION_TEXT_EDIT::TCAPTION_TEXT_EDIT(platform::Component* owner) : O_PForm(owner) {
  set_name(Form_Id);
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تشغيل", "PROCESS");
  const T_Form_Layout layout = Build_Form_Decl(*this, Caption_Decl(), O_Custom_Bar::kHeight);
  for (const char* id : {"LANG1", "LANG2"})
    if (O_ComboBox* box = Combo(id)) {
      Fill_Lang_Box(*box);
      // Attached after the list is filled, because Apply_Editable uses f_grid, which is created
      // only further down; a change event during the fill would otherwise reach a grid that is not
      // there yet.
      box->OnChangeValue = [this](O_Control&) { Apply_Editable(); };
    }
  // The grid goes under the declared controls. Its height of 420 is used again when the client
  // size is set below, so the two must change together.
  const int top = layout.Client_Height + kDecl_Gap;
  f_grid = new O_Caption_Grid(this);
  f_grid->set_name("CAPTION_GRID");
  f_grid->ID("CAPTION_GRID");
  f_grid->set_parent(this);
  f_grid->set_bounds(kDecl_Margin, top, Caption_Decl().Width - 2 * kDecl_Margin, 420);
  static const char* const kArabic[] = {"اللغة 1", "اللغة 2", "اللغة 3", "اللغة 4", "اللغة 5"};
  const auto column = [this](const std::string& id, const char* acaption, const std::string& lcaption, int order,
                             int width, T_Control_Mode mode) {
    O_Column* c = f_grid->Add_column(id, T_Control_Type::IS_TEXT_EDIT);
    c->Order(order);
    c->Col_Width(width);
    c->Single_Value(LOGIC_TRUE);
    c->Caption().Assign(acaption, lcaption);
    c->Start_Mode(mode);
    return c;
  };
  column("COUNTER", "", "", 1, 45, T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  column("CAPTION_ID", "الرمز", "Caption ID", 2, 150, T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  // Language columns take orders 3 to 7 for positions 0 to 4, which leaves 8 for the group column.
  // One more language would collide with it.
  for (int n = 0; n < kCaption_Languages; ++n)
    column(Text_Column(n), kArabic[n], "Lang " + std::to_string(n + 1), 3 + n, 120, T_Control_Mode::CONTROL_IS_EDITED)
        ->SizeInChar(250);
  column("GROUP_ID", "المجموعة", "Group Id", 8, 70, T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  f_grid->Adjust_Grid();
  set_client_size(Caption_Decl().Width, top + 420 + kDecl_Margin);
  if (auto* b = dynamic_cast<o_button*>(find_component("Load_btn")))
    b->OnClick = [this](platform::Component&) { Load_btnClick(); };
  Register_Controls();
}

void TCAPTION_TEXT_EDIT::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  OnDoIt([this](platform::Component&) { Process(); });
}

O_ComboBox* TCAPTION_TEXT_EDIT::Combo(std::string_view id) const {
  return dynamic_cast<O_ComboBox*>(const_cast<TCAPTION_TEXT_EDIT*>(this)->Get_Control(id));
}

// Grid rows count from 1, so 0 can mean not found. Both sides are trimmed and put in upper case,
// so " abc" finds "ABC".
int TCAPTION_TEXT_EDIT::Row_Of(std::string_view id) const {
  const std::string wanted = Trim_Upper(id);
  O_Column* c = f_grid->get_column_by_id("CAPTION_ID");
  for (int row = 1; row <= f_grid->Row_Count(); ++row)
    if (Trim_Upper(c->Get_AsText(row)) == wanted) return row;
  return 0;
}

// Texts are trimmed on the way out of the grid. The snapshot and the later comparison both come
// through here, so blanks at the ends never count as an edit.
T_Caption_Row TCAPTION_TEXT_EDIT::Row_Texts(int row) const {
  T_Caption_Row r;
  r.id = Trim_Upper(f_grid->get_column_by_id("CAPTION_ID")->Get_AsText(row));
  for (int n = 0; n < kCaption_Languages; ++n)
    r.texts[static_cast<std::size_t>(n)] = Trim_Text(f_grid->get_column_by_id(Text_Column(n))->Get_AsText(row));
  return r;
}

void TCAPTION_TEXT_EDIT::Load_btnClick() {
  // The program's captions, then the stored ones over them (and those the program lacks).
  std::map<std::string, T_Caption_Row> rows;
  // The map is keyed by the trimmed upper-case id, so a program caption and a stored one that
  // differ only in case or outer blanks meet in one row, and the grid comes out sorted by id.
  const O_language_Caption_Collection& program = Caption_Store().Captions;
  for (int i = 0; i < program.count(); ++i) {
    const O_language_Caption_Item* item = program.GetItem(i);
    if (item == nullptr || Trim_Text(item->caption_ID()).empty()) continue;
    T_Caption_Row& row = rows[Trim_Upper(item->caption_ID())];
    row.id = Trim_Upper(item->caption_ID());
    for (int n = 0; n < kCaption_Languages; ++n)
      row.texts[static_cast<std::size_t>(n)] = program.Get_Lang_Text(static_cast<T_Language>(n), row.id);
  }
  std::vector<T_Caption_Row> stored;
  // A failed read returns before the grid is cleared, so the rows on screen and any edits in them
  // stay.
  if (const T_Result r = Load_Caption_Texts(session_id(), stored); r != 0) {
    Execute_Error(r);
    return;
  }
  for (const T_Caption_Row& s : stored) {
    T_Caption_Row& row = rows[s.id];
    row.id = s.id;
    // A stored text replaces the program's only where it is not empty. If the program has "Date"
    // in position 1 and the record holds only position 0, "Date" stays.
    for (int n = 0; n < kCaption_Languages; ++n)
      if (!s.texts[static_cast<std::size_t>(n)].empty()) row.texts[static_cast<std::size_t>(n)] = s.texts[static_cast<std::size_t>(n)];
  }
  // From here unsaved edits are gone; the grid and its snapshot are emptied together because
  // Process compares one with the other.
  f_grid->Delete_grid_data();
  f_loaded.clear();
  for (const auto& [id, row] : rows) {
    // A grid holding a single empty row gets its first caption there, so no blank line stays on
    // top. For the next caption row 1 is no longer empty, so a row is added.
    const int r = f_grid->Row_Count() == 1 && f_grid->Empty_Row(1) == LOGIC_TRUE ? 1 : f_grid->Add_Empty_Row();
    f_grid->get_column_by_id("COUNTER")->Set_AsText(r, std::to_string(r));
    f_grid->get_column_by_id("CAPTION_ID")->Set_AsText(r, id);
    for (int n = 0; n < kCaption_Languages; ++n)
      f_grid->get_column_by_id(Text_Column(n))->Set_AsText(r, row.texts[static_cast<std::size_t>(n)]);
    // The snapshot is read back from the grid, not copied from the map, so it holds the texts just
    // as Process will see them.
    f_loaded[id] = Row_Texts(r);
  }
  Choose_Combo_Value(Combo("LANG1"), Text_Column(static_cast<int>(Get_Lang1())));
  Choose_Combo_Value(Combo("LANG2"), Text_Column(static_cast<int>(Get_Lang2())));
  // Called directly so that the columns match the chosen languages whether or not setting a combo
  // raises its change event.
  Apply_Editable();
}

// Opens the columns of the two chosen languages and makes the others display only. The same
// language in both boxes opens one column; no choice gives -1, which matches no column.
void TCAPTION_TEXT_EDIT::Apply_Editable() {
  const int first = Chosen_Language(Combo("LANG1")), second = Chosen_Language(Combo("LANG2"));
  for (int n = 0; n < kCaption_Languages; ++n) {
    O_Column* c = f_grid->get_column_by_id(Text_Column(n));
    const bool edited = n == first || n == second;
    c->Start_Mode(edited ? T_Control_Mode::CONTROL_IS_EDITED : T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
    c->Ctrl_Mode(edited ? T_Control_Mode::CONTROL_IS_EDITED : T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  }
}

void TCAPTION_TEXT_EDIT::Process() {
  std::vector<T_Caption_Row> changed;
  for (int row = 1; row <= f_grid->Row_Count(); ++row) {
    const T_Caption_Row now = Row_Texts(row);
    if (now.id.empty()) continue;
    const auto loaded = f_loaded.find(now.id);
    // A row counts as changed when its id was not in the last load or any of its texts differs
    // from the snapshot.
    if (loaded == f_loaded.end() || loaded->second.texts != now.texts) changed.push_back(now);
  }
  // On failure the snapshot stays as it was, so the same rows are still seen as changed and the
  // next attempt sends them again.
  if (const T_Result r = Save_Caption_Texts(session_id(), changed); r != 0) {
    Execute_Error(r);
    return;
  }
  // What is stored is the new unchanged state.
  for (const T_Caption_Row& row : changed) f_loaded[row.id] = row;
}

// Ties each form's id to a function that builds it for a given owner; no form is created until
// that function is called.
void Register_Language_Forms() {
  Register_Form_Class(TLang_settings::Form_Id, [](platform::Component* o) { return new TLang_settings(o); });
  Register_Form_Class(TCAPTION_TEXT_EDIT::Form_Id, [](platform::Component* o) { return new TCAPTION_TEXT_EDIT(o); });
}

}  // namespace zyl
