/*
 * Lets the user build a ledger filter: a code and names in bound controls, and an expression kept
 * as a sequence of items in f_items. The buttons add or remove items, and Show_Items() redraws the
 * list box from f_items after a change, so that a row's position equals its item's index. The
 * first Activate_Form() sets the table, the dictionary and the choices the buttons read. On
 * saving, Do_Before_Save() checks the expression and Save_Form2Disk() writes names and items
 * together; Copy_Flds2Form() brings the items back when a stored filter is shown.
 */
#include "ledger/gl_filter_form.h"

#include <algorithm>

#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/records.h"
#include "database/table_registry.h"
#include "dictionary/basic_class.h"
#include "dictionary/dict_lists.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/text.h"
#include "ledger/form_widgets.h"
#include "platform/ui/lists.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Built on the first call and reused afterwards. The Ids are the keys by which Ctrl() and
// On_Button() find the controls, and FILTER_ID, ANAME and LNAME are also bound as column names, so
// an Id cannot be renamed here alone.
const T_Form_Decl& Filter_Decl() {
  static const T_Form_Decl decl{
      .Id = "B_GL_FILTER",
      .ACaption = "المرشحات",
      .LCaption = "Filters",
      .Width = 720,
      .Columns = 2,
      .Caption_Width = 110,
      .Ctrls = {
          {.Id = "FILTER_ID", .Kind = dkCode, .Dict_Fld = "GL_FILTER", .ACaption = "رقم المرشح",
           .LCaption = "Filter Id."},
          {.Id = "ANAME", .Dict_Fld = "ANAME", .ACaption = "الإسم العربي", .LCaption = "Arabic Name", .Row = 1},
          {.Id = "LNAME", .Dict_Fld = "LNAME", .ACaption = "الإسم اللاتيني", .LCaption = "Latin Name", .Row = 1,
           .Col = 1},
          {.Id = "OBJ_DICT", .Kind = dkCombo, .ACaption = "الرقم", .LCaption = "Object", .Row = 2},
          {.Id = "OPERATOR", .Kind = dkCombo, .ACaption = "المعامل", .LCaption = "Operator", .Row = 2, .Col = 1},
          {.Id = "OBJ_VALUE", .ACaption = "القيمة", .LCaption = "Value", .Row = 3},
          {.Id = "ADD_BTN", .Kind = dkButton, .ACaption = "إ&ضـــافة", .LCaption = "&Add", .Row = 3, .Col = 1,
           .Caption_Width = 0},
          {.Id = "AND_OR", .Kind = dkCombo, .ACaption = "و - أو", .LCaption = "And - Or", .Row = 4},
          {.Id = "ADD_AND_OR_BTN", .Kind = dkButton, .ACaption = "إضـــافة (&و-أو)ـ", .LCaption = "Add ( And &Or )",
           .Row = 4, .Col = 1, .Caption_Width = 0},
          {.Id = "REMOVE_BTN", .Kind = dkButton, .ACaption = "&حــــــــــذف", .LCaption = "&Remove", .Row = 5,
           .Caption_Width = 0},
          {.Id = "CLEAR_BTN", .Kind = dkButton, .ACaption = "مس&ح", .LCaption = "Cl&ear", .Row = 5, .Col = 1,
           .Caption_Width = 0},
      }};
  return decl;
}

// The connectives and parentheses of the "And - Or" choice, by their stored codes.
constexpr std::pair<const char*, T_Filter_Kind> kConnectives[] = {
    {"AND", T_Filter_Kind::And}, {"OR", T_Filter_Kind::Or}, {"(", T_Filter_Kind::Open}, {")", T_Filter_Kind::Close}};

}  // namespace

// The first argument of a row is the value the combo stands for: the operator's SQL text, or the
// connective's code that Filter_Connective_Of() turns back into a kind. Either combo may be null
// and is then skipped.
void Fill_Filter_Choices(O_ComboBox* operators, O_ComboBox* connectives) {
  if (operators != nullptr) {
    operators->clear_Lists();
    for (const T_Filter_Operator& o : Filter_Operators()) operators->Add_item_row(o.sql, o.arabic, o.sql);
    operators->Refresh_Lists();
    operators->Selected_Item(0);
  }
  if (connectives != nullptr) {
    connectives->clear_Lists();
    for (const auto& [code, kind] : kConnectives) {
      // The captions are taken from a real item, so the choice and the item list use the same
      // wording.
      const T_Filter_Item item = Make_Filter_Connective(kind);
      connectives->Add_item_row(code, item.atext, Trim_Text(item.ltext));
    }
    connectives->Refresh_Lists();
    connectives->Selected_Item(0);
  }
}

// The match is exact, so the caller trims the code first. On false, kind is left as it was.
bool Filter_Connective_Of(std::string_view code, T_Filter_Kind& kind) {
  for (const auto& [c, k] : kConnectives)
    if (code == c) {
      kind = k;
      return true;
    }
  return false;
}

// Writes one line per item in the same order; Remove_Item() relies on this to use the chosen row
// as an index.
void Show_Filter_Items(platform::ListBox& list, const std::vector<T_Filter_Item>& items, T_Language language) {
  const bool arabic = language == T_Language::ARABIC;
  std::vector<std::string> lines;
  for (const T_Filter_Item& item : items) lines.push_back(arabic ? item.atext : item.ltext);
  // The items read in the form's language and direction.
  list.set_bidi_mode(arabic ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  list.set_items(lines);
}

TB_GL_FILTER::TB_GL_FILTER(platform::Component* owner) : O_DEForm(owner) {
  form_data().owner_module_id = "GL";
  auto* prop = new O_DEFrmProp(this);
  prop->Default_Events = true;
  // The controls must exist before bind() and the calls below, which use what Ctrl() returns
  // without a null test. The layout's height then tells where the item list can start.
  const T_Form_Layout layout = Build_Form_Decl(*this, Filter_Decl(), O_Custom_Bar::kHeight);
  set_name("B_GL_FILTER");
  // A key order of 1 marks the filter's key; 0 marks an ordinary column.
  const auto bind = [this](std::string_view id, int key_order) {
    O_Control* c = Ctrl(id);
    c->Fld_Name(std::string(id));
    c->F_Saved2Disk = true;
    c->F_Key_Order = key_order;
  };
  bind("FILTER_ID", 1);
  bind("ANAME", 0);
  bind("LNAME", 0);
  Ctrl("FILTER_ID")->F_Validate_key = LOGIC_TRUE;
  // The choices build items; they are not the filter's columns.
  for (const char* id : {"OBJ_DICT", "OPERATOR", "OBJ_VALUE", "AND_OR"}) Ctrl(id)->F_Saved2Disk = false;
  f_list = new platform::ListBox(this);
  f_list->set_name("FILTER_ITEMS");
  f_list->set_parent(this);
  // The list is 200 high and sits under the declared controls, with a margin on both sides. The
  // form is then made taller by the list and one more margin.
  const int width = std::max(720, client_width());
  f_list->set_bounds(kDecl_Margin, layout.Client_Height, width - 2 * kDecl_Margin, 200);
  set_client_size(width, layout.Client_Height + 200 + kDecl_Margin);
  On_Button(*this, "ADD_BTN", [this] { Add_Condition(); });
  On_Button(*this, "ADD_AND_OR_BTN", [this] { Add_Connective(); });
  On_Button(*this, "REMOVE_BTN", [this] { Remove_Item(); });
  On_Button(*this, "CLEAR_BTN", [this] { Clear_Items(); });
}

// Answers null when no control has the id or when it is of another type. The cast lets const
// callers use the lookup.
O_Control* TB_GL_FILTER::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TB_GL_FILTER*>(this)->Get_Control(id));
}

O_ComboBox* TB_GL_FILTER::Combo(std::string_view id) const { return dynamic_cast<O_ComboBox*>(Ctrl(id)); }

void TB_GL_FILTER::Set_Form_Defaults() {
  O_DEForm::Set_Form_Defaults();
  form_data().owner_module_id = "GL";
}

T_Result TB_GL_FILTER::Activate_Form() {
  const T_Result r = O_DEForm::Activate_Form();
  // The setup runs once, so activating the form again keeps the choices the user has made. It runs
  // whatever the base call answered, and that answer is still returned.
  if (!f_started) {
    f_started = true;
    Master_Table_Info(Registered_Table_By_Name(GL_FILTER_TBL));
    Dict_ID("GL_FILTER");
    Ctrl("FILTER_ID")->force_Load_From_Dict();
    Fill_Choices();
  }
  return r;
}

void TB_GL_FILTER::Fill_Choices() {
  // The dictionaries of the session a condition can name, captioned with their object names.
  if (O_ComboBox* c = Combo("OBJ_DICT")) {
    c->clear_Lists();
    // A dictionary the session does not have is left out of the choice, so the list can end up
    // empty; hence the count test before the first row is chosen.
    for (const T_Filter_Dict& d : Filter_Dicts())
      if (const O_Dict* dict = get_session_dict(session_id(), d.dict_id))
        c->Add_item_row(d.dict_id, dict->Obj_Name.AText(), dict->Obj_Name.LText());
    c->Refresh_Lists();
    if (c->Items_Count() > 0) c->Selected_Item(0);
  }
  Fill_Filter_Choices(Combo("OPERATOR"), Combo("AND_OR"));
}

void TB_GL_FILTER::Show_Items() { Show_Filter_Items(*f_list, f_items, Language()); }

// The base call comes first because Show_Items() reads the language back from the form. The list
// is tested because it is null until the constructor has created it.
void TB_GL_FILTER::Language(T_Language language) {
  O_DEForm::Language(language);
  if (f_list) Show_Items();
}

void TB_GL_FILTER::Show_Filter_Message(T_Result code) {
  const auto [atext, ltext] = Filter_Message(code);
  show_message(atext, ltext);
}

// Appends a condition to the end of the expression once its parts have passed the checks. An
// unknown dictionary, an empty value or a condition that cannot be built ends the call without a
// message; a missing code and a duplicate are reported.
void TB_GL_FILTER::Add_Condition() {
  const std::string dict_id = Upper_Text(Trim_Text(Ctrl("OBJ_DICT")->AsText()));
  const std::string op = Trim_Text(Ctrl("OPERATOR")->AsText());
  const std::string value = Trim_Text(Ctrl("OBJ_VALUE")->AsText());
  const O_Dict* dict = get_session_dict(session_id(), dict_id);
  if (dict == nullptr || value.empty()) return;
  // A code compared whole must be a code of the dictionary.
  if (op != "Like" && dict->Table_Info() != nullptr) {
    O_Flds key;
    key.Add_Text_Fld(dict->AFld_Name(), value);
    O_Flds row;
    if (Read_Rec(session_id(), dict->Table_Info()->Name(), &key, "", &row) != 0) {
      Execute_Error(CODE_NOT_EXIST);
      return;
    }
  }
  T_Filter_Item item;
  if (Make_Filter_Condition(dict_id, op, value, dict->Obj_Name.AText(), dict->Obj_Name.LText(), item) != 0) return;
  // The whole item is compared, so the same dictionary and operator with another value is
  // accepted. Connectives are not tested this way, because an expression may need "(" or "AND"
  // several times.
  if (std::find(f_items.begin(), f_items.end(), item) != f_items.end()) {
    Show_Filter_Message(FILTER_CONDITION_EXISTS);
    return;
  }
  f_items.push_back(std::move(item));
  Show_Items();
  DataChanged(LOGIC_TRUE);
}

// No check is made on the position, so an unfinished expression such as a lone "(" can stand while
// it is being built; Do_Before_Save() judges the whole. kind has no value until the lookup
// succeeds.
void TB_GL_FILTER::Add_Connective() {
  T_Filter_Kind kind;
  if (!Filter_Connective_Of(Trim_Text(Ctrl("AND_OR")->AsText()), kind)) return;
  f_items.push_back(Make_Filter_Connective(kind));
  Show_Items();
  DataChanged(LOGIC_TRUE);
}

void TB_GL_FILTER::Remove_Item() {
  const int index = f_list->item_index();
  // The index is negative when no row is chosen; the size is cast so that the comparison is
  // between signed numbers.
  if (index < 0 || index >= static_cast<int>(f_items.size())) return;
  f_items.erase(f_items.begin() + index);
  Show_Items();
  DataChanged(LOGIC_TRUE);
}

// Emptying the items by button is an edit and marks the form as changed; Clear_Form() empties them
// without marking it.
void TB_GL_FILTER::Clear_Items() {
  f_items.clear();
  Show_Items();
  DataChanged(LOGIC_TRUE);
}

void TB_GL_FILTER::Clear_Form() {
  O_DEForm::Clear_Form();
  f_items.clear();
  if (f_list) Show_Items();
}

// The base call fills the controls from the record and must come first, since the filter is loaded
// by the code then shown in FILTER_ID.
T_Result TB_GL_FILTER::Copy_Flds2Form(const O_Flds& record) {
  const T_Result r = O_DEForm::Copy_Flds2Form(record);
  if (r != 0) return r;
  T_GL_Filter stored;
  const T_Result loaded = Load_GL_Filter(session_id(), Trim_Text(Ctrl("FILTER_ID")->AsText()), stored);
  // A failed load empties the items, so those of the filter shown before do not stay under the new
  // code.
  f_items = loaded == 0 ? stored.items : std::vector<T_Filter_Item>{};
  Show_Items();
  // A filter without stored data is shown with an empty list and is no error; other failures go
  // back to the caller.
  return loaded == DATA_NOT_EXIST ? 0 : loaded;
}

T_Result TB_GL_FILTER::Do_Before_Save() {
  const T_Result r = O_DEForm::Do_Before_Save();
  if (r != 0) return r;
  // A filter without items may be saved; the expression check is for a non-empty one.
  if (f_items.empty()) return 0;
  if (const T_Result checked = Check_Filter_Expression(f_items); checked != 0) {
    Show_Filter_Message(checked);
    // Records that the user has already been told the reason, as the refusal code is also
    // returned.
    f_error_shown = true;
    return checked;
  }
  return 0;
}

// Builds the filter from the controls and f_items and saves it as one object, without calling the
// base form's save. The items are copied, so the form keeps showing them afterwards.
T_Result TB_GL_FILTER::Save_Form2Disk() {
  T_GL_Filter filter;
  filter.id = Trim_Text(Ctrl("FILTER_ID")->AsText());
  filter.aname = Trim_Text(Ctrl("ANAME")->AsText());
  filter.lname = Trim_Text(Ctrl("LNAME")->AsText());
  filter.items = f_items;
  return Save_GL_Filter(session_id(), filter);
}

T_Result TB_GL_FILTER::Del_Master_Rec() {
  // A filter that is not stored has nothing to delete, which counts as success.
  if (RecExist() != LOGIC_TRUE) return 0;
  return Delete_GL_Filter(session_id(), Trim_Text(Ctrl("FILTER_ID")->AsText()));
}

}  // namespace zyl
