/*
 * Edits the condition of a notification rule through two forms: a grid with one row per part of
 * the condition, and a line editor for one comparison row. Load_Filters turns the rule's filter
 * list into grid rows and Save_Filters turns them back; a row's edit button carries that row
 * through a temporary O_Notify_Filter into the line editor and back. Both forms offer the controls
 * of the same edited form, so Obj_Form on the grid form passes it on to the line editor. The
 * condition's verdict, Filter_Ok, is worked out from the START_PART cells and travels with the
 * list.
 */
#include "messaging/notify_filter_forms.h"

#include <tuple>

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/memo.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/column_kinds.h"
#include "grids/combo_column.h"
#include "grids/data_grid.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// One choice of a list: Value is what a combo stores and what the code compares, the captions are
// only what the user sees in Arabic or Latin.
struct T_Item {
  const char* Value;
  const char* ACaption;
  const char* LCaption;
};
// Set_Operand_Modes compares these codes literally: "0" opens the control combo, "1" the typed
// value, "2" the query memo. A new kind needs a branch there too.
constexpr T_Item kOperand_Kinds[] = {{"0", "حقل", "Ctrl"}, {"1", "قيمة", "Value"}, {"2", "طلب عملية", "Query"}};
// The letters are the ones Type_Letter writes and Type_Of_Letter reads; the three must stay in
// step.
constexpr T_Item kData_Types[] = {{"C", "Text", "Text"}, {"N", "Number", "Number"}, {"D", "Date", "Date"}};
constexpr const char* kOperators[] = {"=", ">", "<", ">=", "<=", "<>"};
// A loaded rule may hold "NOT" (the reader understands it): it is offered so that it is never lost.
constexpr T_Item kStart_Parts[] = {{"0", "معادلة", "Condition"}, {"(", "(", "("},       {")", ")", ")"},
                                   {"AND", "And", "And"},         {"OR", "OR", "OR"}, {"NOT", "NOT", "NOT"}};

// Built once on first use and shared by later instances. Rows 2 to 4 hold a text, a number and a
// date edit for each operand; Show_Value_Edits leaves one of the three visible. The ids follow the
// pattern "Opr" + operand digit + suffix, which the code composes at run time, so renaming one
// here breaks its lookup.
const T_Form_Decl& Line_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_Form_Line_Condition",
      .ACaption = "الشرط",
      .LCaption = "Condition",
      .Width = 680,
      .Columns = 2,
      .Caption_Width = 115,
      .Ctrls = {
          {.Id = "Opr1_Type", .Kind = dkCombo, .ACaption = "نوع القيمة 1", .LCaption = "Value Type 1"},
          {.Id = "Opr2_Type", .Kind = dkCombo, .ACaption = "نوع القيمة 2", .LCaption = "Value Type 2", .Col = 1},
          {.Id = "Opr1_Ctrl", .Kind = dkCombo, .ACaption = "الحقل المطلوب 1", .LCaption = "Selected Ctrl 1",
           .Row = 1},
          {.Id = "Opr2_Ctrl", .Kind = dkCombo, .ACaption = "الحقل المطلوب 2", .LCaption = "Selected Ctrl 2",
           .Row = 1, .Col = 1},
          {.Id = "Opr1_Text", .ACaption = "بيان 1", .LCaption = "Data 1", .Row = 2},
          {.Id = "Opr2_Text", .ACaption = "بيان 2", .LCaption = "Data 2", .Row = 2, .Col = 1},
          {.Id = "Opr1_Num", .Kind = dkNum, .ACaption = "بيان 1", .LCaption = "Data 1", .Row = 3},
          {.Id = "Opr2_Num", .Kind = dkNum, .ACaption = "بيان 2", .LCaption = "Data 2", .Row = 3, .Col = 1},
          {.Id = "Opr1_Date", .Kind = dkDate, .ACaption = "بيان 1", .LCaption = "Data 1", .Row = 4},
          {.Id = "Opr2_Date", .Kind = dkDate, .ACaption = "بيان 2", .LCaption = "Data 2", .Row = 4, .Col = 1},
          {.Id = "Operator_combo", .Kind = dkCombo, .ACaption = "العملية", .LCaption = "Operators", .Row = 5},
          {.Id = "OK_Btn", .Kind = dkButton, .ACaption = "مو&فق", .LCaption = "&OK", .Row = 5, .Col = 1},
      }};
  return decl;
}

// Declares only the OK button, since the grid is added by the constructor. The width of 900 is
// repeated there for the grid's bounds and the client size, so change them together.
const T_Form_Decl& Filter_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_SQL_DATA_ENTRY",
      .ACaption = "شروط التنبيه",
      .LCaption = "Notifi. Cond.",
      .Width = 900,
      .Columns = 6,
      .Caption_Width = 0,
      .Ctrls = {{.Id = "OK_Btn", .Kind = dkButton, .ACaption = "مو&فق", .LCaption = "&OK", .Col = 5}}};
  return decl;
}

// Accepts a null combo because callers hand over the result of a dynamic_cast. The old items are
// cleared first, so filling again at another start of the form does not double the list.
void Fill_Combo(O_ComboBox* combo, const T_Item* items, std::size_t n) {
  if (!combo) return;
  combo->clear_Lists();
  for (std::size_t i = 0; i < n; ++i) combo->Add_Item(items[i].Value, items[i].Value, items[i].ACaption, items[i].LCaption);
  combo->Refresh_Lists();
}

// Appends without clearing, unlike Fill_Combo: it is meant for a column that has just been
// created. A second call on the same column would add the items again.
void Fill_Combo_Column(O_Combo_Column* col, const T_Item* items, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) col->Add_raw_Item(items[i].Value, items[i].Value, items[i].ACaption, items[i].LCaption);
  col->Refresh_Lists();
}

char Type_Letter(T_Data_Type type) {
  return type == T_Data_Type::IS_NUMBER ? 'N' : type == T_Data_Type::IS_DATE ? 'D' : 'C';
}

// Blanks and letter case do not matter, so " n " gives IS_NUMBER. An empty or unknown letter falls
// back to text, the same default Type_Letter uses in the other direction.
T_Data_Type Type_Of_Letter(std::string_view letter) {
  const std::string t = Upper_Text(Trim_Text(letter));
  return t == "N" ? T_Data_Type::IS_NUMBER : t == "D" ? T_Data_Type::IS_DATE : T_Data_Type::IS_TEXT;
}

// Ties a handler to the button with this id. When no such button exists, or the component is of
// another class, nothing is tied and nothing is said.
void On_Filter_Click(platform::Component& form, std::string_view id, std::function<void()> handler) {
  if (auto* b = dynamic_cast<o_button*>(form.find_component(std::string(id))))
    b->on_click = [h = std::move(handler)](platform::Component&) { h(); };
}

}  // namespace

// Puts a break between lines but none at the end: {"a", "", "b"} becomes "a\n\nb", keeping the
// empty line. An empty list and a list of one empty line both give an empty text.
std::string Join_Notify_Lines(const T_Strings& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

// Grids are left out because an operand names a single control, and unnamed controls because the
// name is what a rule stores. The pointers still belong to the form and must not outlive it.
std::vector<O_Control*> Notify_Form_Ctrls(O_Form& form) {
  std::vector<O_Control*> ctrls;
  O_Controls& list = form.Form_Controls();
  for (int i = 0; i < list.count(); ++i) {
    O_Control* c = list.Get_Index(i);
    if (c && !dynamic_cast<O_Custom_Grid*>(c) && !c->name().empty()) ctrls.push_back(c);
  }
  return ctrls;
}

// A control whose caption is blank in the asked language appears under its name, so no list entry
// is left without a text.
std::string Notify_Ctrl_Caption(const O_Control& c, T_Language language) {
  const std::string caption = Trim_Text(c.Ctrl_Caption(language));
  return caption.empty() ? c.name() : caption;
}

// Refills the combo from the form's controls, storing the name and showing the caption. An empty
// keep function lets every control through; a null form leaves the list empty, or with the "None"
// entry alone when with_none is set.
void Fill_Notify_Ctrl_Combo(O_ComboBox& combo, O_Form* form, bool with_none,
                            const std::function<bool(O_Control&)>& keep) {
  combo.clear_Lists();
  if (with_none) combo.Add_Item("", "", "بدون", "None");
  if (form)
    for (O_Control* c : Notify_Form_Ctrls(*form))
      if (!keep || keep(*c))
        combo.Add_Item(c->name(), c->name(), Notify_Ctrl_Caption(*c, T_Language::ARABIC),
                       Notify_Ctrl_Caption(*c, T_Language::LATIN));
  combo.Refresh_Lists();
}

// Expects the grid's words, "AND" and "OR", not the "&" and "|" that Row_To_Line writes into a
// rule. An empty list is accepted: no connective is met and 0 brackets equal 0.
T_Logic Notify_Filter_Ok(const T_Strings& start_parts) {
  int open = 0, close = 0;
  bool after_connective = true;  // the first line counts as following one
  for (const std::string& part : start_parts) {
    const std::string p = Upper_Text(Trim_Text(part));
    const bool connective = p == "AND" || p == "OR";
    // Refuses a connective at the start or straight after another: {"0", "AND", "0"} passes, while
    // {"AND", "0"} stops at its first part and {"0", "AND", "OR", "0"} at its third.
    if (connective && after_connective) return LOGIC_FALSE;
    after_connective = connective;
    if (p == "(") ++open;
    if (p == ")") ++close;
  }
  return open == close ? LOGIC_TRUE : LOGIC_FALSE;
}

// ---------------------------------------------------------------------------------------------
// The line editor

TO_Form_Line_Condition::TO_Form_Line_Condition(platform::Component* owner) : O_PForm(owner) {
  set_name("O_Form_Line_Condition");
  set_position(platform::Position::poScreenCenter);
  auto* prop = new O_PFrmProp(this);
  // Opened again and again by its filter editor: closing only hides it.
  prop->release_On_Close = false;
  prop->Button_Caption.Assign("مو&فق", "&OK");
  prop->OnDoIt = [this](platform::Component*) { OK_BtnClick(); };
  // Runs when the form starts, after the constructor. Show_Value_Edits comes last because it reads
  // the operand type combos filled above it.
  prop->OnStartForm = [this](platform::Component*) {
    Hide_Button("SYS_BTN_CLEAR_FORM");
    Fill_Combo(dynamic_cast<O_ComboBox*>(Ctrl("Opr1_Type")), kOperand_Kinds, std::size(kOperand_Kinds));
    Fill_Combo(dynamic_cast<O_ComboBox*>(Ctrl("Opr2_Type")), kOperand_Kinds, std::size(kOperand_Kinds));
    if (auto* op = dynamic_cast<O_ComboBox*>(Ctrl("Operator_combo"))) {
      op->clear_Lists();
      for (const char* o : kOperators) op->Add_Item(o, o, o, o);
      op->Refresh_Lists();
    }
    Obj_Form(f_obj_form);
    Show_Value_Edits();
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Line_Decl(), O_Custom_Bar::kHeight);
  // The query memos side by side under the operands, each under its operand's column.
  const int half = (client_width() - 3 * kDecl_Margin) / 2;
  for (int i = 0; i < 2; ++i) {
    auto* memo = new O_MEMO(this);
    memo->set_name(i == 0 ? "Opr1_Sql" : "Opr2_Sql");
    memo->set_parent(this);
    // Margin, memo, margin, memo, margin fill the client width, which is why half was taken after
    // removing three margins. The layout's height serves as the memos' top.
    memo->set_bounds(kDecl_Margin + i * (half + kDecl_Margin), layout.Client_Height, half, 110);
  }
  // Makes room for the memos; 110 is their height in set_bounds above and must change with it.
  set_client_size(client_width(), layout.Client_Height + 110 + kDecl_Margin);
  // Comes after the memos are created and before the Ctrl lookups that follow.
  Register_Controls();
  On_Filter_Click(*this, "OK_Btn", [this] { OK_BtnClick(); });
  for (char operand : {'1', '2'}) {
    const std::string n(1, operand);
    // Choosing another operand kind at once moves the editable state to the matching input;
    // nothing already entered in the other inputs is erased.
    if (O_Control* type = Ctrl("Opr" + n + "_Type")) type->OnChangeValue = [this](O_Control&) { Set_Operand_Modes(); };
    if (O_Control* ctrl = Ctrl("Opr" + n + "_Ctrl"))
      ctrl->OnChangeValue = [this, operand](O_Control&) { Ctrl_Chosen(operand); };
  }
}

void TO_Form_Line_Condition::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  // Set after the base defaults, so whatever handler they may put there does not replace this one.
  OnDoIt([this](platform::Component&) { OK_BtnClick(); });
}

// Null when the id is unknown or names something that is not an O_Control; callers test the result
// before using it.
O_Control* TO_Form_Line_Condition::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TO_Form_Line_Condition*>(this)->Get_Control(id));
}

O_PreMEMO* TO_Form_Line_Condition::Memo(std::string_view id) const {
  return dynamic_cast<O_PreMEMO*>(Get_Control(id));
}

// Refills both operand combos. Edit_Row calls this before Put_Line, so the names being put are
// looked for in the current form's list.
void TO_Form_Line_Condition::Obj_Form(O_Form* form) {
  f_obj_form = form;
  for (const char* id : {"Opr1_Ctrl", "Opr2_Ctrl"})
    if (auto* combo = dynamic_cast<O_ComboBox*>(Ctrl(id))) Fill_Notify_Ctrl_Combo(*combo, form);
}

// The answer depends on Line_Data_Type: operand '2' on a date line gives Opr2_Date, on a text line
// Opr2_Text. Set the type before asking, or a value goes into an edit that will be hidden.
O_Control* TO_Form_Line_Condition::Value_Edit(char operand) const {
  const std::string n(1, operand);
  switch (Line_Data_Type) {
    case T_Data_Type::IS_NUMBER:
      return Ctrl("Opr" + n + "_Num");
    case T_Data_Type::IS_DATE:
      return Ctrl("Opr" + n + "_Date");
    default:
      return Ctrl("Opr" + n + "_Text");
  }
}

// Keeps one value edit per operand and hides the other two. The visible one is first made editable
// whatever the operand kind, so Set_Operand_Modes has to follow to lock it again when the operand
// is a control or a query.
void TO_Form_Line_Condition::Show_Value_Edits() {
  for (char operand : {'1', '2'})
    for (const char* kind : {"_Text", "_Num", "_Date"})
      if (O_Control* c = Ctrl("Opr" + std::string(1, operand) + kind))
        c->Ctrl_Mode(c == Value_Edit(operand) ? T_Control_Mode::CONTROL_IS_EDITED : T_Control_Mode::CONTROL_IS_HIDDEN);
  Set_Operand_Modes();
}

// Of an operand's control combo, value edit and query memo, at most one is editable. With kind "1"
// the value edit opens and the other two only display; with an empty kind all three only display.
// Only the value edit of the current data type is touched, so the hidden ones stay hidden.
void TO_Form_Line_Condition::Set_Operand_Modes() {
  for (char operand : {'1', '2'}) {
    const std::string n(1, operand);
    O_Control* type = Ctrl("Opr" + n + "_Type");
    const std::string kind = type ? Trim_Text(type->AsText()) : "";
    const auto mode = [](bool editable) {
      return editable ? T_Control_Mode::CONTROL_IS_EDITED : T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP;
    };
    if (O_Control* c = Ctrl("Opr" + n + "_Ctrl")) c->Ctrl_Mode(mode(kind == "0"));
    if (O_Control* c = Value_Edit(operand)) c->Ctrl_Mode(mode(kind == "1"));
    if (O_PreMEMO* c = Memo("Opr" + n + "_Sql")) c->Ctrl_Mode(mode(kind == "2"));
  }
}

// Looks the chosen name up in the edited form to compare data types. An empty choice, a missing
// form or a name the form does not know passes without a message.
void TO_Form_Line_Condition::Ctrl_Chosen(char operand) {
  O_Control* combo = Ctrl("Opr" + std::string(1, operand) + "_Ctrl");
  if (!combo || !f_obj_form) return;
  const std::string name = Trim_Text(combo->AsText());
  if (name.empty()) return;
  // A control of another data type than the line's is said; the choice stays, as typed.
  if (auto* c = dynamic_cast<O_Control*>(f_obj_form->Get_Control(name)); c && c->Data_Type() != Line_Data_Type)
    Execute_Error(-1108);
}

// Shows a line in the editor. The data type is taken first because Value_Edit picks the target
// edits by it, and Show_Value_Edits runs last because it reads the operand kinds put here.
void TO_Form_Line_Condition::Put_Line(const O_Notify_Filter& line) {
  Line_Data_Type = Type_Of_Letter(line.Data_Type);
  const auto put = [this](const std::string& id, const std::string& value) {
    if (O_Control* c = Ctrl(id)) {
      // The value goes into the control's buffer and from there to the screen; Get_Line takes the
      // opposite way.
      c->AsText(value);
      c->Buffer2Screen(Language());
    }
  };
  put("Opr1_Type", line.Opr1_Type);
  put("Opr2_Type", line.Opr2_Type);
  put("Operator_combo", line.Operator);
  put("Opr1_Ctrl", line.Opr1_Ctrl);
  put("Opr2_Ctrl", line.Opr2_Ctrl);
  // The editor is reused for one row after another, so all six value edits are emptied first.
  // Otherwise a number from an earlier line could still sit in its edit when a date line is shown.
  for (char operand : {'1', '2'})
    for (const char* kind : {"_Text", "_Num", "_Date"}) put("Opr" + std::string(1, operand) + kind, "");
  if (O_Control* c = Value_Edit('1')) {
    c->AsText(line.Opr1_Value);
    c->Buffer2Screen(Language());
  }
  if (O_Control* c = Value_Edit('2')) {
    c->AsText(line.Opr2_Value);
    c->Buffer2Screen(Language());
  }
  for (const auto& [id, lines] : {std::pair{"Opr1_Sql", &line.Opr1_SQL}, std::pair{"Opr2_Sql", &line.Opr2_SQL}})
    if (O_PreMEMO* memo = Memo(id)) {
      memo->fill_from_stringlist(*lines);
      memo->Buffer2Screen(Language());
    }
  Show_Value_Edits();
}

// Reads the editor back into the line, including inputs the operand kind does not use, so a query
// survives a switch of the kind to "1". Start_Part is left alone; the caller sets it.
void TO_Form_Line_Condition::Get_Line(O_Notify_Filter& line) const {
  const auto get = [this](const std::string& id) {
    O_Control* c = Ctrl(id);
    if (!c) return std::string();
    // Takes what is on the screen into the buffer first, so that AsText returns the user's latest
    // typing.
    c->Screen2Buffer();
    return Trim_Text(c->AsText());
  };
  line.Data_Type = std::string(1, Type_Letter(Line_Data_Type));
  line.Opr1_Type = get("Opr1_Type");
  line.Opr2_Type = get("Opr2_Type");
  line.Operator = get("Operator_combo");
  line.Opr1_Ctrl = get("Opr1_Ctrl");
  line.Opr2_Ctrl = get("Opr2_Ctrl");
  // Only the edit of the line's data type is read. Its name doubles as the id the lookup needs.
  line.Opr1_Value = Value_Edit('1') ? get(Value_Edit('1')->name()) : "";
  line.Opr2_Value = Value_Edit('2') ? get(Value_Edit('2')->name()) : "";
  for (const auto& [id, lines] : {std::pair{"Opr1_Sql", &line.Opr1_SQL}, std::pair{"Opr2_Sql", &line.Opr2_SQL}})
    if (O_PreMEMO* memo = Memo(id)) {
      memo->Screen2Buffer();
      memo->fill2stringlist(*lines);
    }
}

void TO_Form_Line_Condition::OK_BtnClick() {
  // The result is set before closing. The form object remains, so Edit_Row can still read its
  // controls afterwards.
  set_modal_result(platform::mrOk);
  close();
}

// ---------------------------------------------------------------------------------------------
// The filter editor

TO_Form_Filter_Condition::TO_Form_Filter_Condition(platform::Component* owner) : O_PForm(owner) {
  set_name("O_Form_Filter_Condition");
  set_position(platform::Position::poScreenCenter);
  auto* prop = new O_PFrmProp(this);
  prop->release_On_Close = false;
  prop->Button_Caption.Assign("مو&فق", "&OK");
  prop->OnDoIt = [this](platform::Component*) { OK_BtnClick(); };
  // Prepares the grid and then the line editor with this form's session and language. The grid and
  // its columns get the session before Init_Data, and the line editor gets its session, language
  // and edited form before its own start. Both objects are created further down in the
  // constructor, so this must not run before it ends.
  prop->OnStartForm = [this](platform::Component*) {
    Hide_Button("SYS_BTN_CLEAR_FORM");
    f_grid->session_id_external(session_id());
    for (int i = 0; i < f_grid->columncount(); ++i) f_grid->get_column(i)->session_id_external(session_id());
    f_grid->Language(Language());
    f_grid->Adjust_Grid();
    f_grid->Init_Data();
    f_line_form->session_id(session_id());
    f_line_form->Complete_Creation();
    f_line_form->set_full_permission();
    f_line_form->Language(Language());
    f_line_form->Obj_Form(f_obj_form);
    f_line_form->Start_Form(f_line_form);
  };
  // Works the verdict out again on closing, so Filter_Ok also matches the grid when the form is
  // closed without OK.
  prop->OnCloseForm = [this](platform::Component*) { Calc_Filter_Ok(); };
  const T_Form_Layout layout = Build_Form_Decl(*this, Filter_Decl(), O_Custom_Bar::kHeight);
  f_grid = new O_Grid(this);
  f_grid->set_name("FILTER_GRID");
  f_grid->set_parent(this);
  f_grid->Append = '1';
  int order = 0;
  // The table's sequence is the columns' order on screen, through the running order number. The
  // ids are the keys used by Col throughout this class, and the control types must agree with the
  // static_casts below.
  for (const auto& [id, kind, acaption, lcaption, width] :
       {std::tuple{"START_PART", T_Control_Type::IS_COMBO_COLUMN, "", "", 80},
        std::tuple{"LINE_DATA_TYPE", T_Control_Type::IS_COMBO_COLUMN, "نوع البيان", "Data Type", 70},
        std::tuple{"EDIT_BTN", T_Control_Type::IS_BTN_COLUMN, "", "", 30},
        std::tuple{"OPR1_TYPE", T_Control_Type::IS_COMBO_COLUMN, "النوع 1", "Type 1", 60},
        std::tuple{"OPR1_CTRL", T_Control_Type::IS_COMBO_COLUMN, " 1الحقل المطلوب", "Selected Ctrl 1", 100},
        std::tuple{"OPR1_DATA", T_Control_Type::IS_TEXT_EDIT, "بيان 1", "Data 1", 70},
        std::tuple{"OPR1_SQL", T_Control_Type::IS_TEXT_EDIT, "نص الطلب 1", "Query SQL 1", 110},
        std::tuple{"OPERATOR", T_Control_Type::IS_COMBO_COLUMN, "العملية", "Operator", 50},
        std::tuple{"OPR2_TYPE", T_Control_Type::IS_COMBO_COLUMN, "النوع 2", "Type 2", 60},
        std::tuple{"OPR2_CTRL", T_Control_Type::IS_COMBO_COLUMN, "الحقل المطلوب 1", "Selected Ctrl 1", 100},
        std::tuple{"OPR2_DATA", T_Control_Type::IS_TEXT_EDIT, "بيان 2", "Data 2", 70},
        std::tuple{"OPR2_SQL", T_Control_Type::IS_TEXT_EDIT, "نص الطلب 2", "Query SQL 2", 110}}) {
    O_Column* col = f_grid->Add_column(id, kind);
    col->Caption().Assign(acaption, lcaption);
    col->Order(order++);
    col->Col_Width(width);
    col->Line_No(1);
    col->Single_Value(LOGIC_TRUE);
    // The operands, the operator and the queries are edited through the line editor only.
    const bool edited = std::string_view(id) == "START_PART" || std::string_view(id) == "LINE_DATA_TYPE" ||
                        std::string_view(id) == "EDIT_BTN";
    // START_PART, LINE_DATA_TYPE and EDIT_BTN open for input; the other nine columns only display.
    col->Start_Mode(edited ? T_Control_Mode::CONTROL_IS_EDITED : T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
    col->Init_Mode();
  }
  // The cast is unchecked: it holds because the table above creates these ids as combo columns.
  // Giving one another control type there makes the cast invalid.
  Fill_Combo_Column(static_cast<O_Combo_Column*>(Col("START_PART")), kStart_Parts, std::size(kStart_Parts));
  Fill_Combo_Column(static_cast<O_Combo_Column*>(Col("LINE_DATA_TYPE")), kData_Types, std::size(kData_Types));
  for (const char* id : {"OPR1_TYPE", "OPR2_TYPE"})
    Fill_Combo_Column(static_cast<O_Combo_Column*>(Col(id)), kOperand_Kinds, std::size(kOperand_Kinds));
  auto* op = static_cast<O_Combo_Column*>(Col("OPERATOR"));
  for (const char* o : kOperators) op->Add_raw_Item(o, o, o, o);
  op->Refresh_Lists();
  // The data type and the editor belong to comparison rows only.
  for (const char* id : {"LINE_DATA_TYPE", "EDIT_BTN"})
    Col(id)->On_PreValid = [this](O_Column&, int row, T_Logic& ok) {
      // On a "(" or "AND" row the type and the button are refused; only the start part "0", a
      // comparison, lets them be entered.
      if (Trim_Text(Col("START_PART")->Get_AsText(row)) != "0") ok = LOGIC_FALSE;
    };
  static_cast<O_Btn_Column*>(Col("EDIT_BTN"))->OnClick = [this](O_Column&, int row) { Edit_Row(row); };
  f_grid->set_bounds(kDecl_Margin, layout.Client_Height, 900 - 2 * kDecl_Margin, 260);
  // The client height is the declared controls, the grid's 260 and a margin; 260 repeats the
  // height given to the grid just above.
  set_client_size(900, layout.Client_Height + 260 + kDecl_Margin);
  Register_Controls();
  // Created last, which is why Obj_Form tests the pointer before passing the edited form on.
  f_line_form = new TO_Form_Line_Condition(this);
  On_Filter_Click(*this, "OK_Btn", [this] { OK_BtnClick(); });
}

void TO_Form_Filter_Condition::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  OnDoIt([this](platform::Component&) { OK_BtnClick(); });
}

// Callers use the result without a null test, so an id passed here must be one of the
// constructor's table.
O_Column* TO_Form_Filter_Condition::Col(std::string_view id) const {
  return f_grid->get_column_by_id(id);
}

// Rebuilds both operand lists from the edited form. The empty item goes in first, so a row whose
// operand names no control still has an entry to match; without a form it is the only one.
void TO_Form_Filter_Condition::Fill_Ctrl_Columns() {
  for (const char* id : {"OPR1_CTRL", "OPR2_CTRL"}) {
    auto* col = static_cast<O_Combo_Column*>(Col(id));
    col->Items_Count(0);
    col->Add_raw_empty_Item();
    if (f_obj_form)
      for (O_Control* c : Notify_Form_Ctrls(*f_obj_form))
        col->Add_raw_Item(c->name(), c->name(), Notify_Ctrl_Caption(*c, T_Language::ARABIC),
                          Notify_Ctrl_Caption(*c, T_Language::LATIN));
    col->Refresh_Lists();
  }
}

void TO_Form_Filter_Condition::Obj_Form(O_Form* form) {
  f_obj_form = form;
  Fill_Ctrl_Columns();
  if (f_line_form) f_line_form->Obj_Form(form);
}

// Translates a rule's symbols into the grid's words, "&" to "AND", "|" to "OR", "!" to "NOT";
// anything else passes unchanged. For parts other than "0" the operand cells are not written, so
// the row should be empty beforehand, as it is in Load_Filters.
void TO_Form_Filter_Condition::Line_To_Row(const O_Notify_Filter& line, int row) {
  std::string start = line.Start_Part;
  if (start == "&") start = "AND";
  if (start == "|") start = "OR";
  if (start == "!") start = "NOT";
  Col("START_PART")->Set_AsText(row, start);
  Col("LINE_DATA_TYPE")->Set_AsText(row, start == "0" ? line.Data_Type : "");
  if (start != "0") return;
  Col("OPR1_TYPE")->Set_AsText(row, line.Opr1_Type);
  Col("OPR1_CTRL")->Set_AsText(row, line.Opr1_Ctrl);
  Col("OPR1_DATA")->Set_AsText(row, line.Opr1_Value);
  Col("OPR1_SQL")->Set_AsText(row, Join_Notify_Lines(line.Opr1_SQL));
  Col("OPERATOR")->Set_AsText(row, line.Operator);
  Col("OPR2_TYPE")->Set_AsText(row, line.Opr2_Type);
  Col("OPR2_CTRL")->Set_AsText(row, line.Opr2_Ctrl);
  Col("OPR2_DATA")->Set_AsText(row, line.Opr2_Value);
  Col("OPR2_SQL")->Set_AsText(row, Join_Notify_Lines(line.Opr2_SQL));
}

// The reverse of Line_To_Row. It copies the operand cells whatever the start part is, and the
// cells are trimmed except the two queries, whose text is split into lines as it stands.
void TO_Form_Filter_Condition::Row_To_Line(int row, O_Notify_Filter& line) {
  const auto cell = [this, row](const char* id) { return Trim_Text(Col(id)->Get_AsText(row)); };
  const std::string start = Upper_Text(cell("START_PART"));
  // Back to the rule's symbols: "AND" becomes "&", while "0" and the brackets are kept as they
  // are.
  line.Start_Part = start == "AND" ? "&" : start == "OR" ? "|" : start == "NOT" ? "!" : start;
  line.Data_Type = cell("LINE_DATA_TYPE");
  line.Opr1_Type = cell("OPR1_TYPE");
  line.Opr1_Ctrl = cell("OPR1_CTRL");
  line.Opr1_Value = cell("OPR1_DATA");
  line.Opr1_SQL = Text2Lines(Col("OPR1_SQL")->Get_AsText(row));
  line.Operator = cell("OPERATOR");
  line.Opr2_Type = cell("OPR2_TYPE");
  line.Opr2_Ctrl = cell("OPR2_CTRL");
  line.Opr2_Value = cell("OPR2_DATA");
  line.Opr2_SQL = Text2Lines(Col("OPR2_SQL")->Get_AsText(row));
}

// Replaces the grid's content with the list. Filter_Ok is taken over from the list, not worked
// out, and holds until the next Calc_Filter_Ok.
void TO_Form_Filter_Condition::Load_Filters(const O_Notify_Filter_List& list) {
  f_grid->Delete_Rows_data();
  for (int i = 0; i < list.Count(); ++i) {
    const int row = i < f_grid->Row_Count() ? i + 1 : f_grid->Add_Empty_Row();
    Line_To_Row(*list.Get(i), row);
  }
  Filter_Ok = list.Filter_Ok;
  f_grid->invalidate();
}

// Rebuilds the list from the grid, dropping what it held. Rows without a start part are skipped,
// so blank rows between filled ones do not reach the rule.
void TO_Form_Filter_Condition::Save_Filters(O_Notify_Filter_List& list) {
  list.Clear();
  for (int row = 1; row <= f_grid->Row_Count(); ++row) {
    if (Trim_Text(Col("START_PART")->Get_AsText(row)).empty()) continue;
    Row_To_Line(row, *list.Add());
  }
  list.Filter_Ok = Calc_Filter_Ok();
}

// Skips blank rows just as Save_Filters does, so the verdict covers exactly the parts that would
// be saved. Rows "(", "0", blank, ")" are judged as three parts and pass.
T_Logic TO_Form_Filter_Condition::Calc_Filter_Ok() {
  T_Strings parts;
  for (int row = 1; row <= f_grid->Row_Count(); ++row)
    if (const std::string part = Trim_Text(Col("START_PART")->Get_AsText(row)); !part.empty()) parts.push_back(part);
  Filter_Ok = Notify_Filter_Ok(parts);
  return Filter_Ok;
}

// Opens the line editor on one comparison row and writes the result back. A row outside the grid,
// another start part or a missing data type is ignored; the type is needed because it decides
// which value edits appear.
void TO_Form_Filter_Condition::Edit_Row(int row) {
  if (row < 1 || row > f_grid->Row_Count()) return;
  if (Trim_Text(Col("START_PART")->Get_AsText(row)) != "0") return;
  const std::string type = Trim_Text(Col("LINE_DATA_TYPE")->Get_AsText(row));
  if (type.empty()) return;
  O_Notify_Filter line;
  Row_To_Line(row, line);
  line.Data_Type = type;
  f_line_form->Obj_Form(f_obj_form);
  f_line_form->Put_Line(line);
  f_line_form->show_modal();
  f_line_form->Get_Line(line);
  // Line_To_Row writes the operand cells for "0" only, so the edited values reach the grid through
  // this start part.
  line.Start_Part = "0";
  Line_To_Row(line, row);
  f_grid->invalidate();
}

void TO_Form_Filter_Condition::OK_BtnClick() {
  // The cell still being edited is settled first, so the verdict reads its final text.
  f_grid->force_valid_current_form_control();
  Calc_Filter_Ok();
  set_modal_result(platform::mrOk);
  close();
}

void TO_Form_Filter_Condition::Clear_Form() {
  O_PForm::Clear_Form();
  f_grid->Delete_Rows_data();
  // An empty condition counts as valid, the same answer Notify_Filter_Ok gives for no parts.
  Filter_Ok = LOGIC_TRUE;
}

}  // namespace zyl
