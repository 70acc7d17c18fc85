/*
 * Collects from/to ranges on a report's fields and turns them into SQL conditions.
 * Show_Prn_SQL_Where runs the form and hands back its list, or nothing if it was not accepted. In
 * the form the combo box picks a field, Set_Controls prepares the editors for that field's type,
 * and the Add button copies their values into f_conditions. The combo box follows F_Selections and
 * the list box follows f_conditions by position, so both must be filled in vector order.
 * Addition_SQL works apart from the form and compiles such a list into lines and bound values.
 */
#include "reporting/forms/prn_sql_where.h"

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/list_box.h"
#include "controls/pre_edit.h"
#include "database/condition_sql.h"
#include "dictionary/dict_lists.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"
#include "platform/ui/application.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

constexpr T_Result kData_Is_Empty = -1235;  // "Data is empty"
constexpr int kList_Height = 170;

// Built once and shared by the forms made. The ids are looked up as plain strings by the
// constructor and Set_Controls, so a renamed control has to change there too.
const T_Form_Decl& Where_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_ABSSQL",
      .ACaption = "تحديد خيارات التقرير",
      .LCaption = "Report Selection",
      .Width = 620,
      .Columns = 2,
      .Caption_Width = 90,
      .Ctrls = {
          {.Id = "CONDITION_COMPO", .Kind = dkCombo, .ACaption = "الإختيار", .LCaption = "Choose Item", .Span = 2},
          {.Id = "FROM_ID", .Kind = dkCode, .ACaption = "من رقم", .LCaption = "From Id.", .Row = 1},
          {.Id = "TO_ID", .Kind = dkCode, .ACaption = "إلى رقم", .LCaption = "To Id.", .Row = 1, .Col = 1},
          // The editors of the other kinds share FROM_ID's and TO_ID's places; one pair shows at a time.
          {.Id = "FROM_NUM", .Kind = dkNum, .ACaption = "من", .LCaption = "From", .Row = 1},
          {.Id = "TO_NUM", .Kind = dkNum, .ACaption = "إلى", .LCaption = "To", .Row = 1, .Col = 1},
          {.Id = "FROM_DATE", .Kind = dkDate, .ACaption = "من تاريخ", .LCaption = "From Date", .Row = 1},
          {.Id = "TO_DATE", .Kind = dkDate, .ACaption = "إلى تاريخ", .LCaption = "To Date", .Row = 1, .Col = 1},
          {.Id = "Add_Btn", .Kind = dkButton, .ACaption = "إ&ضـــافة", .LCaption = "&Add", .Row = 2,
           .Caption_Width = 0},
          {.Id = "Remove_Btn", .Kind = dkButton, .ACaption = "&حــــــــــذف", .LCaption = "&Remove", .Row = 2,
           .Col = 1, .Caption_Width = 0},
      }};
  return decl;
}

// A missing control, an empty one and one holding only blanks all give an empty string, so callers
// need a single test.
std::string Value_Of(O_Control* c) {
  return c != nullptr && c->Empty_Data() != LOGIC_TRUE ? Trim_Text(c->AsText()) : std::string();
}

}  // namespace

T_Result Addition_SQL(const std::vector<T_Prn_Condition>& conditions, const T_Prn_Column_Of& column_of,
                      T_Bound_Values& bound, T_Strings& lines) {
  // Work goes on in copies that reach the caller's values and lines only at the end, so an error
  // halfway leaves both as they were.
  T_Bound_Values values = bound;
  T_Strings made;
  for (const T_Prn_Condition& c : conditions) {
    const std::string column = column_of ? column_of(c.Ctrl_Id) : std::string();
    if (column.empty()) return FILTER_UNKNOWN_ITEM;
    // The range's sides as conditions of the fixed operators, on the report's own column.
    std::vector<T_Filter_Item> items;
    // From 10 and To 20 become three items: >= 10, And, <= 20. With one side given there is a
    // single item and no And.
    const auto side = [&](const char* op, const std::string& value) {
      if (value.empty()) return;
      if (!items.empty()) {
        T_Filter_Item conj;
        conj.kind = T_Filter_Kind::And;
        items.push_back(std::move(conj));
      }
      T_Filter_Item item;
      item.op = op;
      item.value = value;
      item.column = column;
      // Only numbers keep their type; dates, like codes, are passed on as text.
      item.value_type = c.Data_Type == T_Data_Type::IS_NUMBER ? T_Data_Type::IS_NUMBER : T_Data_Type::IS_TEXT;
      items.push_back(std::move(item));
    };
    side(">=", c.From);
    side("<=", c.To);
    // A condition without values adds no line; otherwise an empty pair of brackets would end up in
    // the SQL.
    if (items.empty()) continue;
    std::string sql;
    if (const T_Result r = Compile_Conditions(items, {}, values, sql); r != 0) return r;
    // The leading And lets the line follow a condition that already stands in the statement.
    made.push_back("And ( " + sql + " )");
  }
  bound = std::move(values);
  lines.insert(lines.end(), made.begin(), made.end());
  return 0;
}

TPrn_SQLWhere_Form::TPrn_SQLWhere_Form(platform::Component* owner, std::vector<T_Prn_Selection> selections,
                                       std::vector<T_Prn_Condition> conditions)
    : O_PForm(owner), F_Selections(std::move(selections)), f_conditions(std::move(conditions)) {
  set_name("Q_ABSSQL");
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("موافق", "OK");
  prop->OnDoIt = [this](platform::Component*) { O_PFrmProp1DoIt(); };
  prop->OnStartForm = [this](platform::Component*) {
    if (auto* combo = dynamic_cast<O_ComboBox*>(Ctrl("CONDITION_COMPO"))) {
      combo->Items_Count(0);
      for (const T_Prn_Selection& s : F_Selections) combo->Add_Item(s.Ctrl_Id, s.Ctrl_Id, s.ACaption, s.LCaption);
      if (combo->Items_Count() > 0) combo->Selected_Item(0);
    }
    Set_Controls();
    Show_List();
    DataChanged(LOGIC_FALSE);
  };
  // Has to run before the lookups below, which find the controls it makes. Its height also tells
  // where the list box goes: directly under the declared controls, with the form then made taller
  // to hold it.
  const T_Form_Layout layout = Build_Form_Decl(*this, Where_Decl(), O_Custom_Bar::kHeight);
  for (const char* id : {"CONDITION_COMPO", "FROM_ID", "TO_ID", "FROM_NUM", "TO_NUM", "FROM_DATE", "TO_DATE"})
    if (O_Control* c = Ctrl(id)) c->F_Saved2Disk = false;
  f_list = new O_ListBox(this);
  f_list->set_name("CONDITION_LIST");
  f_list->ID("CONDITION_LIST");
  f_list->set_parent(this);
  f_list->Caption().Assign("", "");
  const int width = client_width();
  f_list->Edit_Width(width - 2 * kDecl_Margin);
  f_list->set_bounds(kDecl_Margin, layout.Client_Height, width - 2 * kDecl_Margin, kList_Height);
  set_client_size(width, layout.Client_Height + kList_Height + kDecl_Margin);
  if (auto* b = dynamic_cast<o_button*>(find_component("Add_Btn")))
    b->on_click = [this](platform::Component&) { Add_To_Condition_List(); };
  if (auto* b = dynamic_cast<o_button*>(find_component("Remove_Btn")))
    b->on_click = [this](platform::Component&) { Remove_Item(); };
  if (auto* combo = dynamic_cast<O_MedControl*>(Ctrl("CONDITION_COMPO")))
    combo->OnChangeValue = [this](O_Control&) { Set_Controls(); };
  // A code range of a dictionary with a table: the first and the last code that exist.
  for (const char* id : {"FROM_ID", "TO_ID"})
    if (auto* c = dynamic_cast<O_MedControl*>(Ctrl(id)))
      c->OnValidate = [this, first = std::string(id) == "FROM_ID"](O_Control& code, T_Logic& ok) {
        // Blank codes and fields whose dictionary has no table pass unchecked. The dictionary is
        // looked up at each validation because Set_Controls changes it with the chosen field.
        ok = LOGIC_TRUE;
        const O_Dict* dict = code.Dict_ID().empty() ? nullptr : get_session_dict(session_id(), code.Dict_ID());
        if (dict == nullptr || dict->Table_Info() == nullptr || Trim_Text(code.AsText()).empty()) return;
        ok = Execute_Error(first ? Valid_first_Id(code, LOGIC_TRUE) : Valid_last_Id(code, LOGIC_TRUE));
      };
}

O_Control* TPrn_SQLWhere_Form::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TPrn_SQLWhere_Form*>(this)->Get_Control(id));
}

void TPrn_SQLWhere_Form::Set_Controls() {
  auto* combo = dynamic_cast<O_ComboBox*>(Ctrl("CONDITION_COMPO"));
  const int index = combo != nullptr ? combo->Selected_Item() : -1;
  const T_Prn_Selection* s =
      index >= 0 && index < static_cast<int>(F_Selections.size()) ? &F_Selections[static_cast<std::size_t>(index)] : nullptr;
  const T_Data_Type type = s != nullptr ? s->Data_Type : T_Data_Type::IS_TEXT;
  // The pair for codes and text is the default; it also serves logic fields and the case where
  // nothing is chosen.
  const char* pair[2] = {"FROM_ID", "TO_ID"};
  if (type == T_Data_Type::IS_NUMBER) {
    pair[0] = "FROM_NUM";
    pair[1] = "TO_NUM";
  } else if (type == T_Data_Type::IS_DATE) {
    pair[0] = "FROM_DATE";
    pair[1] = "TO_DATE";
  }
  O_Control* from_place = Ctrl("FROM_ID");
  O_Control* to_place = Ctrl("TO_ID");
  for (const char* id : {"FROM_ID", "TO_ID", "FROM_NUM", "TO_NUM", "FROM_DATE", "TO_DATE"}) {
    O_Control* c = Ctrl(id);
    if (c == nullptr) continue;
    const bool from_side = std::string_view(id).starts_with("FROM");
    if (O_Control* place = from_side ? from_place : to_place; place != nullptr && c != place)
      c->set_bounds(place->left(), place->top(), place->width(), place->height());
    const bool used = id == pair[0] || id == pair[1];
    c->set_visible(used);
    if (!used) continue;
    (from_side ? F_From_Ctrl : F_To_Ctrl) = c;
    // A code or text takes the field's dictionary; its search shows only where there is a table.
    if (type != T_Data_Type::IS_NUMBER && type != T_Data_Type::IS_DATE) {
      const std::string dict_id = s != nullptr && type != T_Data_Type::IS_LOGIC ? s->Dict_Id : std::string();
      // Loaded even when empty: a field without a dictionary drops the format (the code's mask) of the
      // field chosen before it.
      c->Dict_ID(dict_id);
      c->force_Load_From_Dict();
      const O_Dict* dict = dict_id.empty() ? nullptr : get_session_dict(session_id(), dict_id);
      if (auto* edit = dynamic_cast<O_PreEDIT*>(c)) edit->Button_Visible(dict != nullptr && dict->Table_Info() != nullptr);
    }
    c->set_enabled(true);
    // Drops what was typed for the field chosen before, which could otherwise be added under the
    // new one.
    c->Clear_Data();
  }
}

void TPrn_SQLWhere_Form::Add_To_Condition_List() {
  auto* combo = dynamic_cast<O_ComboBox*>(Ctrl("CONDITION_COMPO"));
  const int index = combo != nullptr ? combo->Selected_Item() : -1;
  if (index < 0 || index >= static_cast<int>(F_Selections.size())) return;
  const T_Prn_Selection& s = F_Selections[static_cast<std::size_t>(index)];
  T_Prn_Condition c;
  c.Ctrl_Id = s.Ctrl_Id;
  c.Data_Type = s.Data_Type;
  c.From = Value_Of(F_From_Ctrl);
  c.To = Value_Of(F_To_Ctrl);
  // One side is enough and makes an open range; with neither there is nothing to compare.
  if (c.From.empty() && c.To.empty()) {
    Execute_Error(kData_Is_Empty);
    return;
  }
  if (!c.From.empty()) {
    c.AText = "من  " + s.ACaption + " >= " + c.From;
    c.LText = "From " + s.LCaption + " >= " + c.From;
  }
  if (!c.To.empty()) {
    // For a field captioned Account with both sides given, the English text reads "From Account >=
    // 10   To Account <= 20"; with the upper side alone it starts at "To".
    c.AText += std::string(c.AText.empty() ? "" : "  ") + "إلى  " + s.ACaption + " <= " + c.To;
    c.LText += std::string(c.LText.empty() ? "" : "   ") + "To " + s.LCaption + " <= " + c.To;
  }
  // A duplicate has the same field and the same two texts, so 1 and 01 would count as different;
  // overlapping ranges are accepted.
  for (const T_Prn_Condition& other : f_conditions)
    if (other.Ctrl_Id == c.Ctrl_Id && other.From == c.From && other.To == c.To) {
      show_message("Condition is already exist", "Condition is already exist");
      return;
    }
  f_conditions.push_back(std::move(c));
  Show_List();
  f_list->Selected_Item(f_list->Items_Count() - 1);
}

void TPrn_SQLWhere_Form::Remove_Item() {
  const int index = f_list->Selected_Item();
  if (index < 0 || index >= static_cast<int>(f_conditions.size())) return;
  // The selected row is the position in the vector, since Show_List adds rows in vector order. The
  // id would not do, because a field may have several conditions.
  f_conditions.erase(f_conditions.begin() + index);
  Show_List();
  // The selection stays in place: after removing row 0 of 3 the row that moved up is selected,
  // after removing the last row the one before it.
  if (f_list->Items_Count() > 0) f_list->Selected_Item(std::min(index, f_list->Items_Count() - 1));
}

void TPrn_SQLWhere_Form::Show_List() {
  f_list->Clear_list();
  for (const T_Prn_Condition& c : f_conditions) f_list->Add_raw_element(c.Ctrl_Id, c.Ctrl_Id, c.AText, c.LText);
  f_list->Refresh_Lists();
}

void TPrn_SQLWhere_Form::O_PFrmProp1DoIt() {
  // Raised before closing, so that it is set when Show_Form returns to Show_Prn_SQL_Where.
  f_ok = true;
  close();
}

// An accepted form with all its conditions removed returns an empty vector, which differs from the
// empty optional of a form that was not accepted.
std::optional<std::vector<T_Prn_Condition>> Show_Prn_SQL_Where(std::string_view session_id, T_Language language,
                                                               std::vector<T_Prn_Selection> selections,
                                                               const std::vector<T_Prn_Condition>& conditions) {
  auto* f = new TPrn_SQLWhere_Form(&platform::Application::instance(), std::move(selections), conditions);
  // Watches for the form being destroyed while shown; the answer is read and the form deleted only
  // if it still exists.
  platform::ComponentRef<TPrn_SQLWhere_Form> alive(f);
  // Set before the form is completed and shown, since its dictionary lookups go by this id.
  f->session_id(session_id);
  f->Complete_Creation();
  f->set_full_permission();
  f->Language(language);
  f->Show_Form(LOGIC_TRUE, LOGIC_TRUE);
  std::optional<std::vector<T_Prn_Condition>> answer;
  if (alive && alive->OK()) answer = alive->Conditions();
  if (alive) delete alive.get();
  return answer;
}

}  // namespace zyl
