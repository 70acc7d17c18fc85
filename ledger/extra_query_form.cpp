/*
 * Builds a list of filter conditions in a dialog and hands it to the dialog's owner as one
 * bracketed SQL text with bound values. The owner offers dictionaries with an alias and table;
 * choosing one loads its objects, and choosing an object decides which of four value inputs is
 * shown. Adding a condition checks the value, works out the column and appends a structured item;
 * connectives and brackets are appended to the same list. The list box, the close check and the
 * SQL are derived from that one list. The session must be set before the form starts, because the
 * dictionaries are looked up in it.
 */
#include "ledger/extra_query_form.h"

#include <algorithm>

#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "controls/list_utils.h"
#include "controls/pre_edit.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/table_registry.h"
#include "dictionary/basic_class.h"
#include "dictionary/code_lookups.h"
#include "dictionary/dict_lists.h"
#include "dictionary/module_config.h"
#include "forms/extra_obj_filter.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/text.h"
#include "ledger/form_widgets.h"
#include "ledger/gl_filter_form.h"
#include "platform/ui/application.h"
#include "platform/ui/lists.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Can_Close shows this one or the next for a list that cannot be used; the third refuses a value
// typed in the number input.
inline constexpr T_Result BRACKETS_NOT_BALANCED = -1231;  // "Brackets are not balanced"
inline constexpr T_Result AND_OR_ERROR = -1232;           // "Error in AND - OR"
inline constexpr T_Result INVALID_NUMBER = -1116;         // "Invalid Number"

// Built once, at the first call, and shared by the dialogs made later. The constructor and the
// button code find the fields by these ids as plain text, so an id changed here must be changed
// there too: a lookup that misses gives null and the step is skipped.
const T_Form_Decl& Extra_Query_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_EXTRA_QUERY_DATA",
      .ACaption = "البيانات الإضافية",
      .LCaption = "Additional Data",
      .Width = 604,
      .Columns = 2,
      .Caption_Width = 80,
      .Ctrls = {
          {.Id = "DICT", .Kind = dkCombo, .ACaption = "الرقم", .LCaption = "Object"},
          {.Id = "OBJ_ID", .Kind = dkCombo, .ACaption = "النوع", .LCaption = "Type", .Col = 1},
          {.Id = "OPERATOR_CTRL", .Kind = dkCombo, .ACaption = "العملية", .LCaption = "Operators", .Row = 1},
          {.Id = "FROM_OBJ", .Kind = dkCode, .ACaption = "القيمة", .LCaption = "Value", .Row = 1, .Col = 1},
          // The value inputs of the other kinds share FROM_OBJ's place; one shows at a time.
          {.Id = "FROM_NUM_OBJ", .Kind = dkNum, .ACaption = "القيمة", .LCaption = "Value", .Row = 1, .Col = 1},
          {.Id = "FROM_DATE_OBJ", .Kind = dkDate, .ACaption = "القيمة", .LCaption = "Value", .Row = 1, .Col = 1},
          {.Id = "FROM_COMBO_OBJ", .Kind = dkCombo, .ACaption = "القيمة", .LCaption = "Value", .Row = 1, .Col = 1},
          {.Id = "AND_OR", .Kind = dkCombo, .ACaption = "و - أو", .LCaption = "And - Or", .Row = 2},
          {.Id = "Add_Btn", .Kind = dkButton, .ACaption = "إ&ضـــافة", .LCaption = "&Add", .Row = 2, .Col = 1,
           .Caption_Width = 0},
          {.Id = "And_Or_Btn", .Kind = dkButton, .ACaption = "إضـــافة (&و-أو)ـ", .LCaption = "Add ( And &Or )",
           .Row = 3, .Caption_Width = 0},
          {.Id = "Remove_Btn", .Kind = dkButton, .ACaption = "&حــــــــــذف", .LCaption = "&Remove", .Row = 3,
           .Col = 1, .Caption_Width = 0},
          {.Id = "Clear_Btn", .Kind = dkButton, .ACaption = "مسح الكل", .LCaption = "Clear All", .Row = 4,
           .Caption_Width = 0},
      }};
  return decl;
}

// Gives the stored value of the chosen row, not the text the user sees. A missing combo and no
// choice both give an empty string, which the callers treat as nothing chosen.
std::string Combo_Value(O_ComboBox* c) {
  if (c == nullptr || c->Selected_Item() < 0) return {};
  return Trim_Text(c->get_buffer_atext(c->Selected_Item()));
}

}  // namespace

// The id is trimmed and put in upper case first, so " acc " is looked up as "ACC". The dictionary
// itself is added before the query runs, so the result has at least that one object for an id that
// is not blank.
std::vector<O_Extra_Obj> Load_Extra_Objects(std::string_view session_id, std::string_view dict_id) {
  std::vector<O_Extra_Obj> objects;
  const std::string id = Upper_Text(Trim_Text(dict_id));
  if (id.empty()) return objects;
  // A related dictionary the session does not know still makes an object, but with empty captions;
  // Select_Value_Control copes with that case.
  const auto object = [&](const std::string& owner, const std::string& related, const std::string& show, bool add) {
    O_Extra_Obj o;
    o.F_Dict_Id = owner;
    o.F_Related_Dict = o.F_Obj_Id = related;
    o.F_Is_Add = add;
    const O_Dict* dict = get_session_dict(session_id, related);
    // A show type given by the set-up is kept. A blank one becomes "ID" when the dictionary has a
    // table, and stays blank otherwise.
    o.F_Show_Type = show.empty() && dict != nullptr && dict->Table_Info() != nullptr ? "ID" : show;
    if (dict != nullptr) {
      o.ACaption = dict->Obj_Name.AText();
      o.LCaption = dict->Obj_Name.LText();
    }
    // Tested on the owner, not on the related dictionary, so the extra objects of a distribution
    // dictionary carry the mark as well.
    o.F_Is_Distr = is_distr_dict(owner) == LOGIC_TRUE;
    objects.push_back(std::move(o));
  };
  object(id, id, "", false);
  if (dict_has_extra_data(id) == LOGIC_TRUE) {
    // The parts of a braced list are evaluated from left to right, so the company is bound before
    // the dictionary, in the order their slots stand in the text.
    O_Query q;
    q.SQL = {"Select A.DICT_ID, A.RELATED_DICT, A.SHOW_TYPE From &S_Extra_Data_Config_Tbl A",
             "Where A.COMP_ID = " + Bind_Slot(q.Bound_Values, platform::Value(get_session_comp_id(session_id))),
             "And A.DICT_ID = " + Bind_Slot(q.Bound_Values, platform::Value(id)), "Order By A.RELATED_DICT"};
    // When the query cannot be opened no error is passed on: the caller gets the dictionary
    // without extra objects.
    if (q.Open_Query(session_id) == 0)
      for (q.First(); !q.Eof(); q.Next())
        object(q.AsText_trim("DICT_ID"), Upper_Text(q.AsText_trim("RELATED_DICT")), q.AsText_trim("SHOW_TYPE"), true);
  }
  return objects;
}

namespace {

// The objects into the combo: their names as texts, their ids as both stored values; the first chosen.
void Objects_Into_Combo(const std::vector<O_Extra_Obj>& objects, O_PreComboBox& combo) {
  combo.clear_Lists();
  // Rows follow the order of `objects`. Chosen_Object uses the selected row's number as an index
  // into the same list, so leaving out or sorting rows here would pick the wrong object.
  for (const O_Extra_Obj& o : objects) combo.Add_item_row(o.F_Obj_Id, o.ACaption, o.LCaption);
  combo.Refresh_Lists();
  if (combo.Items_Count() > 0) combo.Selected_Item(0);
}

}  // namespace

// The session comes from the combo, so it must be set there beforehand. The objects are moved into
// `list` after the combo has been filled from them.
void Fill_Extra_Obj_Combo(std::string_view dict_id, O_PreComboBox& combo, std::vector<O_Extra_Obj>* list) {
  std::vector<O_Extra_Obj> objects = Load_Extra_Objects(combo.session_id(), dict_id);
  Objects_Into_Combo(objects, combo);
  if (list != nullptr) *list = std::move(objects);
}

void Fill_Distr_Dict_Combo(std::string_view module_id, O_PreComboBox& combo, std::vector<O_Extra_Obj>* list) {
  std::vector<O_Extra_Obj> objects;
  const std::string session = std::string(combo.session_id());
  // Loaded before the ids are read: get_distr_dict_ids is given the module but no session.
  load_distr_dicts(session, module_id);
  for (const std::string& id : get_distr_dict_ids(module_id)) {
    const O_Dict* dict = get_session_dict(session, id);
    // A distribution dictionary without a table has no records to choose.
    if (dict == nullptr || dict->Table_Info() == nullptr) continue;
    O_Extra_Obj o;
    // The object stands for itself, so all three ids are the same and F_Is_Add keeps its false
    // default.
    o.F_Dict_Id = o.F_Related_Dict = o.F_Obj_Id = Upper_Text(Trim_Text(id));
    o.F_Show_Type = "ID";
    o.F_Is_Distr = true;
    o.ACaption = dict->Obj_Name.AText();
    o.LCaption = dict->Obj_Name.LText();
    objects.push_back(std::move(o));
  }
  Objects_Into_Combo(objects, combo);
  if (list != nullptr) *list = std::move(objects);
}

TQ_Extra_Query_Data::TQ_Extra_Query_Data(platform::Component* owner) : O_PForm(owner) {
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تشغيل", "PROCESS");
  // Its owner shows it again and again with the conditions kept, and frees it.
  prop->release_On_Close = false;
  // Runs when Show_Dialog starts the form, not during construction; by then the session and
  // language are set and the dictionaries can be looked up.
  prop->OnStartForm = [this](platform::Component*) {
    // The dialog builds conditions; it runs nothing.
    Hide_Button("SYS_BTN_PROCESS");
    Adjust_Filter_Dict();
    // Comes last, so that filling the combos does not leave the form marked as changed.
    DataChanged(LOGIC_FALSE);
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Extra_Query_Decl(), O_Custom_Bar::kHeight);
  // Every open criteria form keeps one: the second and later are named apart.
  set_class_name("TQ_EXTRA_QUERY_DATA");
  std::string name = "Q_EXTRA_QUERY_DATA";
  // With the plain name taken under this owner the loop tries "_2", then "_3", until one is free.
  // Without an owner there is nothing to clash with and the plain name stays.
  for (int n = 2; owner != nullptr && owner->find_component(name) != nullptr; ++n)
    name = "Q_EXTRA_QUERY_DATA_" + std::to_string(n);
  set_name(name);
  // These inputs serve to put a condition together; they are not fields of a record to be saved.
  for (const char* id : {"DICT", "OBJ_ID", "OPERATOR_CTRL", "FROM_OBJ", "FROM_NUM_OBJ", "FROM_DATE_OBJ",
                         "FROM_COMBO_OBJ", "AND_OR"})
    if (O_Control* c = Ctrl(id)) c->F_Saved2Disk = false;
  for (const char* id : {"FROM_NUM_OBJ", "FROM_DATE_OBJ", "FROM_COMBO_OBJ"})
    if (O_Control* c = Ctrl(id)) c->set_visible(false);
  // Must be set before any object is chosen: Select_Value_Control returns at once while there is
  // no current input.
  F_Current_From = Ctrl("FROM_OBJ");
  // The form is given as owner, so the raw pointer is not deleted in this class.
  f_list = new platform::ListBox(this);
  f_list->set_name("CONDITION_LIST");
  f_list->set_parent(this);
  const int width = std::max(604, client_width());
  // The list starts where the declared fields end and is 160 high. With a layout height of 200 it
  // covers 200 to 360, and the client area then adds one margin below it.
  f_list->set_bounds(kDecl_Margin, layout.Client_Height, width - 2 * kDecl_Margin, 160);
  set_client_size(width, layout.Client_Height + 160 + kDecl_Margin);
  On_Button(*this, "Add_Btn", [this] { Add_BtnClick(); });
  On_Button(*this, "And_Or_Btn", [this] { And_Or_BtnClick(); });
  On_Button(*this, "Remove_Btn", [this] { Remove_BtnClick(); });
  On_Button(*this, "Clear_Btn", [this] { Clear_BtnClick(); });
  // A new dictionary reloads the objects, which ends by choosing the value input again; a new
  // object needs just the second step.
  if (auto* dict = dynamic_cast<O_MedControl*>(Ctrl("DICT")))
    dict->OnChangeValue = [this](O_Control&) { Load_Obj_Data(); };
  if (auto* obj = dynamic_cast<O_MedControl*>(Ctrl("OBJ_ID")))
    obj->OnChangeValue = [this](O_Control&) { Select_Value_Control(); };
  // Closed only on a list that can be used.
  on_close_query = [this](platform::Component&, bool& can_close) { can_close = Can_Close(); };
}

// The cast away from const serves the lookup alone. The result is null for an unknown id and for a
// component that is not an O_Control, so callers test it.
O_Control* TQ_Extra_Query_Data::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TQ_Extra_Query_Data*>(this)->Get_Control(id));
}

O_ComboBox* TQ_Extra_Query_Data::Combo(std::string_view id) const { return dynamic_cast<O_ComboBox*>(Ctrl(id)); }

// The three parts are compared without regard to case, but the alias and table are stored as
// given. The same dictionary under another alias or table counts as a different entry.
void TQ_Extra_Query_Data::Add_Selected_Dict_Id(std::string_view dict_id, std::string_view alias,
                                               std::string_view table) {
  const std::string id = Upper_Text(Trim_Text(dict_id));
  for (const T_Entry& e : F_Dict_ID_List)
    if (e.dict_id == id && Upper_Text(e.alias) == Upper_Text(alias) && Upper_Text(e.table) == Upper_Text(table))
      return;
  F_Dict_ID_List.push_back({id, std::string(alias), std::string(table)});
}

// Empties the offer only. Conditions already built keep their columns and stay in the list.
void TQ_Extra_Query_Data::Clear_Selected_Dict() { F_Dict_ID_List.clear(); }

// Session and language come first because both branches look up dictionaries and captions with
// them.
void TQ_Extra_Query_Data::Show_Dialog(std::string_view session_id, T_Language language) {
  this->session_id(session_id);
  Language(language);
  // The start adjusts the dictionaries; a later showing does it again for what the owner offers now.
  if (Form_Active() != LOGIC_TRUE)
    Start_Form(this);
  else
    Adjust_Filter_Dict();
  Open_Form(LOGIC_TRUE, LOGIC_FALSE);
}

// Each run puts the choice back to the first dictionary, its first object and the matching input,
// while the conditions already in the list are left alone. An entry the session does not know
// stays in F_Dict_ID_List but gets no row.
void TQ_Extra_Query_Data::Adjust_Filter_Dict() {
  if (O_ComboBox* c = Combo("DICT")) {
    c->clear_Lists();
    // Only dictionaries the session knows are offered.
    for (const T_Entry& e : F_Dict_ID_List)
      if (const O_Dict* dict = get_session_dict(session_id(), e.dict_id))
        c->Add_item_row(e.dict_id, dict->Obj_Name.AText(), dict->Obj_Name.LText());
    c->Refresh_Lists();
    if (c->Items_Count() > 0) c->Selected_Item(0);
  }
  Fill_Filter_Choices(Combo("OPERATOR_CTRL"), Combo("AND_OR"));
  // The value inputs of the other kinds take FROM_OBJ's place; FROM_OBJ is the one in use until an
  // object says otherwise.
  if (O_Control* from = Ctrl("FROM_OBJ")) {
    for (const char* id : {"FROM_NUM_OBJ", "FROM_DATE_OBJ", "FROM_COMBO_OBJ"})
      if (O_Control* c = Ctrl(id)) {
        c->set_bounds(from->left(), from->top(), from->width(), from->height());
        c->set_visible(false);
      }
    if (F_Current_From != nullptr && F_Current_From != from) F_Current_From->set_visible(false);
    from->set_visible(true);
    F_Current_From = from;
  }
  // Fills the objects of the dictionary just chosen and, through Select_Value_Control, may replace
  // FROM_OBJ by another input.
  Load_Obj_Data();
}

// Without a chosen dictionary an empty id is passed on, which yields no objects and an empty
// combo.
void TQ_Extra_Query_Data::Load_Obj_Data() {
  const T_Entry* entry = Chosen_Entry();
  F_Obj_List.clear();
  if (O_ComboBox* c = Combo("OBJ_ID"))
    Fill_Extra_Obj_Combo(entry != nullptr ? entry->dict_id : std::string(), *c, &F_Obj_List);
  // Needed after the fill: Fill_Extra_Obj_Combo chooses the first row before it hands the objects
  // over, so a choice made during the fill would still find F_Obj_List empty.
  Select_Value_Control();
}

// Hides the current input, picks the next from the object's show type and its dictionary's data
// type, binds it to the dictionary whose values it takes, then shows it. Add_BtnClick reads
// whatever F_Current_From points to, so that pointer and the visible input must change together.
void TQ_Extra_Query_Data::Select_Value_Control() {
  if (F_Current_From == nullptr) return;
  F_Current_From->set_visible(false);
  // The object's values decide the input: a list of the related dictionary's records, a number, a
  // date, else a code or text (F5 searches the dictionary).
  const O_Extra_Obj* o = Chosen_Object();
  const O_Dict* dict = o != nullptr ? get_session_dict(session_id(), o->F_Related_Dict) : nullptr;
  O_Control* next = Ctrl("FROM_OBJ");
  if (dict != nullptr) {
    O_ComboBox* list = Combo("FROM_COMBO_OBJ");
    // "TEXT" gives a list only if the dictionary has a table to fill it from; otherwise the data
    // type decides, as for other objects.
    if (o->F_Show_Type == "TEXT" && dict->Table_Info() != nullptr && list != nullptr) {
      list->clear_Lists();
      // Each record by its name (its code when the dictionary names no name column).
      const std::string aname = dict->Name_AFld_Name.empty() ? dict->AFld_Name() : dict->Name_AFld_Name;
      // The Latin name falls back to the Arabic name column, and that one to the code. With
      // neither name column set, a code column "X_ID" is used for key and both texts.
      const std::string lname = dict->Name_LFld_Name.empty() ? aname : dict->Name_LFld_Name;
      Load_Combo_From_Table(*list, dict->Table_Info(), dict->AFld_Name(), aname, lname, "");
      next = list;
    } else if (dict->Data_Type() == T_Data_Type::IS_NUMBER) {
      next = Ctrl("FROM_NUM_OBJ");
    } else if (dict->Data_Type() == T_Data_Type::IS_DATE) {
      next = Ctrl("FROM_DATE_OBJ");
    }
    if (next != list) {
      // Binds the input to the dictionary of the object's values, which for an extra object
      // differs from the one chosen in DICT. The list is left out, as its records are already
      // loaded.
      next->Dict_ID(o->F_Related_Dict);
      next->force_Load_From_Dict();
    }
  } else if (const T_Entry* entry = Chosen_Entry(); entry != nullptr && next != nullptr) {
    // Reached when there is no object or its dictionary is unknown to the session: FROM_OBJ then
    // works on the chosen dictionary itself.
    next->Dict_ID(entry->dict_id);
    next->force_Load_From_Dict();
  }
  if (next == nullptr) return;
  // A code or text input offers its search where there is something to search: a dictionary with a
  // table, or values that are not free text.
  if (auto* edit = dynamic_cast<O_PreEDIT*>(next); edit != nullptr && next == Ctrl("FROM_OBJ"))
    if (const O_Dict* bound = get_session_dict(session_id(), next->Dict_ID()))
      edit->Button_Visible(bound->Data_Type() != T_Data_Type::IS_TEXT || bound->Table_Info() != nullptr);
  F_Current_From = next;
  next->set_visible(true);
  next->set_enabled(true);
  // A list keeps its records to choose from; an edit starts empty.
  if (next != Combo("FROM_COMBO_OBJ")) next->Clear_Data();
}

// The combo's stored values were written from these ids, already trimmed and in upper case, so a
// plain comparison is enough. The pointer is valid until F_Dict_ID_List changes.
const TQ_Extra_Query_Data::T_Entry* TQ_Extra_Query_Data::Chosen_Entry() const {
  const std::string id = Combo_Value(Combo("DICT"));
  for (const T_Entry& e : F_Dict_ID_List)
    if (e.dict_id == id) return &e;
  return nullptr;
}

// The row number is the index into F_Obj_List; no choice or a number outside the list gives null.
// Load_Obj_Data refills the list, so the pointer must not be kept across it.
const O_Extra_Obj* TQ_Extra_Query_Data::Chosen_Object() const {
  O_ComboBox* c = Combo("OBJ_ID");
  const int index = c != nullptr ? c->Selected_Item() : -1;
  return index >= 0 && index < static_cast<int>(F_Obj_List.size()) ? &F_Obj_List[static_cast<std::size_t>(index)]
                                                                     : nullptr;
}

void TQ_Extra_Query_Data::Show_Items() { Show_Filter_Items(*f_list, f_items, Language()); }

void TQ_Extra_Query_Data::Language(T_Language language) {
  O_PForm::Language(language);
  // The list is null until the constructor has made it. Items carry their text in both languages,
  // so showing them again is all a change of language takes.
  if (f_list) Show_Items();
}

// Checks everything before the append at the end, so an early return leaves the list and its state
// as they were. A missing choice, or a condition that still waits for its connective, returns
// without a message.
void TQ_Extra_Query_Data::Add_BtnClick() {
  const T_Entry* entry = Chosen_Entry();
  const O_Extra_Obj* object = Chosen_Object();
  if (entry == nullptr || object == nullptr || F_Must_And_Or) return;
  const O_Dict* dict = get_session_dict(session_id(), object->F_Related_Dict);
  if (dict == nullptr) return;
  O_Control* input = F_Current_From;
  if (input == nullptr) return;
  const std::string op = Combo_Value(Combo("OPERATOR_CTRL"));
  // The operator must be one of the fixed table; the item later takes the table's own text and not
  // the combo's.
  const auto oper = std::find_if(Filter_Operators().begin(), Filter_Operators().end(),
                                 [&](const T_Filter_Operator& o) { return op == o.sql; });
  if (oper == Filter_Operators().end()) return;
  // LIKE compares with a pattern, which need not be a full number, date or existing code. A value
  // such as "12%" would fail those checks, so they are skipped for it.
  const bool like = Upper_Text(op) == "LIKE";
  T_Filter_Item item;
  std::string value = input->Empty_Data() != LOGIC_TRUE ? Trim_Text(input->AsText()) : "";
  std::string ashown = value, lshown = value;
  if (auto* list = dynamic_cast<O_ComboBox*>(input); list != nullptr && list == Combo("FROM_COMBO_OBJ")) {
    // The record chosen: its key is compared, its name shown.
    const int index = list->Selected_Item();
    if (index < 0) return;
    // A record stored as "12" and named "Main" is compared as "12" while the line in the list
    // reads "Main".
    value = Trim_Text(list->get_buffer_atext(index));
    ashown = Trim_Text(list->get_items_atext(index));
    lshown = Trim_Text(list->get_items_ltext(index));
  } else if (input == Ctrl("FROM_NUM_OBJ")) {
    if (!like && Is_Number_Text_Logic(value) != LOGIC_TRUE) {
      Execute_Error(INVALID_NUMBER);
      return;
    }
    // A LIKE on a number keeps the item's default type, since its pattern is text.
    if (!like) item.value_type = T_Data_Type::IS_NUMBER;
  } else if (input == Ctrl("FROM_DATE_OBJ")) {
    if (!like) {
      // Compared as the date the columns store ("YYYY-MM-DD"), whichever way it was typed.
      const std::string date = Parse_Date_Text(value);
      if (date.empty()) {
        Execute_Error(INVALID_DATE);
        return;
      }
      // Only the compared value is rewritten; the line in the list keeps the date as it was typed.
      value = date;
    }
  } else if (!like) {
    // A code compared whole must be a code of the object's table.
    const std::string table =
        dict->Table_Info() != nullptr ? dict->Table_Info()->Name() : dict->master_Table_Info_Name();
    // Without a table of its own the dictionary may name a master table. If that is blank too
    // there is nothing to check against, and the text is accepted as typed.
    if (!Trim_Text(table).empty()) {
      O_Flds key, row;
      key.Add_Text_Fld(dict->AFld_Name(), value);
      // Any result but 0 refuses the value, so a read that fails is reported like a code that does
      // not exist.
      if (Read_Rec(session_id(), table, &key, "", &row) != 0) {
        Execute_Error(CODE_NOT_EXIST);
        return;
      }
    }
  }
  item.kind = T_Filter_Kind::Condition;
  item.dict_id = object->F_Related_Dict;
  item.op = oper->sql;
  item.value = value;
  // Both texts are for the list box; the column, operator and value are kept apart from them.
  item.atext = "(  " + dict->Obj_Name.AText() + "  " + oper->arabic + "  " + ashown + " ) ";
  item.ltext = "(  " + dict->Obj_Name.LText() + "  " + oper->sql + "  " + lshown + " ) ";
  // The column: an extra object's, a distribution or user dictionary's added column, else the field
  // that holds the dictionary's codes in the owner's table.
  std::string field;
  if (object->F_Is_Add || object->F_Is_Distr || entry->dict_id.starts_with("DICT_")) {
    // For an extra object CC this gives "DA_CC", whichever dictionary it was reached from.
    field = "DA_" + object->F_Related_Dict;
  } else {
    get_dict_fld_name(session_id(), entry->dict_id, entry->table, field, "");
  }
  // No field holds this dictionary's codes in the owner's table, so there is no column to compare
  // and nothing is added.
  if (field.empty()) return;
  // Alias and field are joined as they are, so the alias must bring its own dot: "A." and "DA_CC"
  // give "A.DA_CC".
  item.column = entry->alias + field;
  // The same condition twice adds nothing to a filter (connectives and brackets may repeat).
  for (const T_Filter_Item& had : f_items)
    if (had.kind == T_Filter_Kind::Condition && had.column == item.column && had.op == item.op &&
        had.value == item.value) {
      // The state is untouched, so the user can change the value and add again without another
      // connective.
      Show_Msg(Language(), "Condition is already exist", "Condition is already exist");
      return;
    }
  f_items.push_back(std::move(item));
  // From here a second condition is refused until AND or OR is added.
  F_Must_And_Or = true;
  Show_Items();
}

// An unknown or empty choice does nothing. After one condition, AND is accepted and clears
// F_Must_And_Or; pressing AND again is then ignored until another condition has been added.
// Brackets leave that flag as it is.
void TQ_Extra_Query_Data::And_Or_BtnClick() {
  T_Filter_Kind kind;
  if (!Filter_Connective_Of(Combo_Value(Combo("AND_OR")), kind)) return;
  const bool joiner = kind == T_Filter_Kind::And || kind == T_Filter_Kind::Or;
  // A connective follows a condition; brackets may come at any time.
  if (joiner && !F_Must_And_Or) return;
  if (joiner) F_Must_And_Or = false;
  if (kind == T_Filter_Kind::Open) ++F_Qaws_Count;
  if (kind == T_Filter_Kind::Close) --F_Qaws_Count;
  f_items.push_back(Make_Filter_Connective(kind));
  Show_Items();
}

void TQ_Extra_Query_Data::Remove_BtnClick() {
  // The list box shows the items in their own order, so the chosen line is the index of the item
  // to erase.
  const int index = f_list->item_index();
  if (index < 0 || index >= static_cast<int>(f_items.size())) return;
  f_items.erase(f_items.begin() + index);
  // The state is the list's, whichever line went: the open brackets, and whether the last line that
  // is not a bracket is a condition (a connective must follow it).
  F_Qaws_Count = 0;
  // Replayed from the start over what is left. Taking the last condition off "c1 AND c2" leaves
  // "c1 AND": the flag goes true, then false, and a condition may follow. Taking off the AND
  // leaves two conditions side by side, which Can_Close has to judge.
  F_Must_And_Or = false;
  for (const T_Filter_Item& item : f_items) switch (item.kind) {
      case T_Filter_Kind::Open: ++F_Qaws_Count; break;
      case T_Filter_Kind::Close: --F_Qaws_Count; break;
      case T_Filter_Kind::Condition: F_Must_And_Or = true; break;
      default: F_Must_And_Or = false; break;
    }
  Show_Items();
}

// The flag is reset with the list; left true, it would refuse the first condition of the new list.
void TQ_Extra_Query_Data::Clear_BtnClick() {
  F_Qaws_Count = 0;
  F_Must_And_Or = false;
  f_items.clear();
  Show_Items();
}

// An empty list may be closed, meaning no filter. Otherwise a failed check shows its message and
// keeps the dialog open, so the user can mend the list.
bool TQ_Extra_Query_Data::Can_Close() {
  if (f_items.empty()) return true;
  // The brackets by their running depth (a ")" before its "(" never balances), then the alternation.
  const T_Result checked = Check_Filter_Expression(f_items);
  if (checked == 0) return true;
  Execute_Error(checked == FILTER_PARENTHESES_NOT_BALANCED ? BRACKETS_NOT_BALANCED : AND_OR_ERROR);
  return false;
}

// An empty list gives 0 and an empty text, so the caller must test the text before joining it to a
// query. When compiling fails its result is returned and `sql` stays empty.
T_Result TQ_Extra_Query_Data::Condition_Sql(T_Bound_Values& bound, std::string& sql) const {
  sql.clear();
  if (f_items.empty()) return 0;
  std::string text;
  if (const T_Result r = Compile_Filter(f_items, "", bound, text); r != 0) return r;
  // The outer brackets keep the conditions together when the owner adds its own: without them "x
  // AND a OR b" would be read as "(x AND a) OR b".
  sql = "(" + text + ")";
  return 0;
}

namespace {

// Passes the criteria forms' calls on to a dialog of its own. The dialog is made with the
// application as owner, which may free it as well, so the reference is tested before use.
class T_Extra_Query_Filter final : public O_Extra_Obj_Filter {
 public:
  T_Extra_Query_Filter() : f_dialog(new TQ_Extra_Query_Data(&platform::Application::instance())) {
    f_dialog->Complete_Creation();
  }
  // If the dialog is already gone the reference gives null, and deleting null does nothing.
  ~T_Extra_Query_Filter() override { delete f_dialog.get(); }
  void Add_Selected_Dict_Id(std::string_view dict_id, std::string_view alias, std::string_view table) override {
    if (f_dialog) f_dialog->Add_Selected_Dict_Id(dict_id, alias, table);
  }
  void Clear_Selected_Dict() override {
    if (f_dialog) f_dialog->Clear_Selected_Dict();
  }
  bool Has_Selected_Dict() const override { return f_dialog && f_dialog->Has_Selected_Dict(); }
  void Show_Filter(std::string_view session_id, T_Language language) override {
    if (f_dialog) f_dialog->Show_Dialog(session_id, language);
  }
  T_Result Condition_Sql(T_Bound_Values& bound, std::string& sql) const override {
    // Cleared here too, so that a dialog that is gone yields no condition instead of the caller's
    // old text.
    sql.clear();
    return f_dialog ? f_dialog->Condition_Sql(bound, sql) : 0;
  }
  platform::Component* Dialog() const override { return f_dialog.get(); }

 private:
  platform::ComponentRef<TQ_Extra_Query_Data> f_dialog;
};

}  // namespace

void Install_Extra_Query_Filter() {
  // The maker creates a new filter, and with it a new dialog, at each call; this is why the
  // constructor has to number the names under one owner.
  Set_Extra_Obj_Filter_Maker([] { return std::make_unique<T_Extra_Query_Filter>(); });
}

}  // namespace zyl
