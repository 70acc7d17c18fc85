/*
 * Lets the user build from-to code ranges on dictionary fields and turns each into a line of SQL
 * condition text. The caller's selectable lines are parsed into selection items, whose order is
 * also the order of the dialog's combo rows. Adding a range stores its SQL as the list row's
 * buffer and a readable sentence as its caption. On OK the buffers become the result, and the rows
 * are copied back to the caller's list, which refills the dialog the next time it opens.
 */
#include "ledger_reports/adv_selection.h"

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/data_control.h"
#include "controls/list_box.h"
#include "database/sql_text.h"
#include "database/table_registry.h"
#include "dictionary/dict_lists.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "foundation/code_format.h"
#include "foundation/message_box.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// The ids declared here are the strings the form later looks its controls up by. Those lookups
// tolerate a missing control, so an id renamed on one side alone disconnects the control without
// an error.
const T_Form_Decl& Selection_Decl() {
  static const T_Form_Decl decl{
      .Id = "Q_ABSSQL",
      .ACaption = "تحديد خيارات التقرير",
      .LCaption = "Report Selection",
      .Width = 620,
      .Columns = 2,
      .Caption_Width = 90,
      .Ctrls = {
          {.Id = "CONDITION_COMPO", .Kind = dkCombo, .ACaption = "الإختيار", .LCaption = "Choose Item", .Span = 2},
          {.Id = "FROM_ID_EDIT", .Kind = dkCode, .ACaption = "من رقم", .LCaption = "From Id.", .Row = 1},
          {.Id = "ID_NAME", .Row = 1, .Col = 1, .Caption_Width = 0},
          {.Id = "TO_ID_EDIT", .Kind = dkCode, .ACaption = "إلى رقم", .LCaption = "To Id.", .Row = 2},
          {.Id = "TO_ID_DISPLAY", .Row = 2, .Col = 1, .Caption_Width = 0},
          {.Id = "Add_Btn", .Kind = dkButton, .ACaption = "إ&ضـــافة", .LCaption = "&Add", .Row = 3},
          {.Id = "Remove_Btn", .Kind = dkButton, .ACaption = "&حــــــــــذف", .LCaption = "&Remove", .Row = 3,
           .Col = 1},
      }};
  return decl;
}

// A field missing at the end of a line reads as empty, which lets Load fall back to the
// dictionary's own values.
std::string Part(const T_Strings& parts, std::size_t i) { return i < parts.size() ? Trim_Text(parts[i]) : std::string(); }

}  // namespace

// A line reads "id;column;Arabic name;Latin name;alias", with everything after the id optional.
// For example, "acc; ACC_NO; x; y; TRANS" looks up dictionary "ACC" and gives column "ACC_NO" with
// the prefix "TRANS.". Loading again destroys the earlier items, so pointers taken from Get_Item
// don't survive it.
void O_Selection_Data_List::Load(std::string_view session_id, const T_Strings& lines) {
  f_items.clear();
  for (const std::string& line : lines) {
    T_Strings parts;
    Split_Text(line, ";", parts);
    const std::string id = Upper_Text(Part(parts, 0));
    O_Dict* dict = id.empty() ? nullptr : get_session_dict(session_id, id);
    // Skipping unknown ids means each stored item has a dictionary, which the form relies on when
    // it calls s.Dict without a check. Skipped lines also shift the positions, so an item's index
    // need not match its line's.
    if (dict == nullptr) continue;
    const T_Control_Mode mode = dict->Ctrl_Mode();
    if (mode == T_Control_Mode::CONTROL_IS_HIDDEN || mode == T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN) continue;
    auto data = std::make_unique<O_Selection_Data>();
    data->Dict = dict;
    data->Master_Fld_Name = dict->AFld_Name();
    data->Query_Fld_Name = Part(parts, 1).empty() ? data->Master_Fld_Name : Part(parts, 1);
    data->Table_Info = Registered_Table_By_Name(dict->master_Table_Info_Name());
    data->AObj_Name = Part(parts, 2).empty() ? dict->Obj_Name.AText() : Part(parts, 2);
    data->LObj_Name = Part(parts, 3).empty() ? dict->Obj_Name.LText() : Part(parts, 3);
    // The dot is stored with the alias, so the column name is plain concatenation whether or not
    // there is an alias.
    if (!Part(parts, 4).empty()) data->Table_Alias = Part(parts, 4) + ".";
    f_items.push_back(std::move(data));
  }
}

// An index outside the list gives nullptr, which Chosen passes on as "nothing chosen". The list
// keeps ownership of the item.
O_Selection_Data* O_Selection_Data_List::Get_Item(int index) const {
  return index >= 0 && index < Count() ? f_items[static_cast<std::size_t>(index)].get() : nullptr;
}

std::string Selection_Condition(const O_Selection_Data& s, std::string_view from_code, std::string_view to_code) {
  // The column is the caller's code-written name (or the dictionary's field), never typed text.
  const std::string column = s.Table_Alias + s.Query_Fld_Name;
  const std::string from = Trim_Text(from_code), to = Trim_Text(to_code);
  std::string condition = "(" + column + " >= " + Sql_Literal(from) + ") AND ";
  const O_Format* format = s.Dict != nullptr ? &s.Dict->Format : nullptr;
  // A code without levels needs just the two bounds. With levels, "1205" sorts after "12" as text,
  // so the upper bound alone would drop it, and the Like test brings it back. The Or stays inside
  // its own parentheses so that the lower bound applies to both halves.
  if (format == nullptr || format->Max_levels() <= 1) return condition + "(" + column + " <= " + Sql_Literal(to) + ")";
  // A summary to code brings every code below it.
  return condition + "((" + column + " <= " + Sql_Literal(to) + ") Or (" + column + " Like " +
         Sql_Literal(Level_Search_Text(format, to)) + "))";
}

// Text for the list row, not for the statement. With the Latin name "Account" and the codes 100
// and 200 it reads "From Account ID >= 100   To Account ID <= 200".
std::string Selection_Text(const O_Selection_Data& s, T_Language language, std::string_view from_code,
                           std::string_view to_code) {
  const std::string from = Trim_Text(from_code), to = Trim_Text(to_code);
  if (language == T_Language::ARABIC)
    return "من رقم " + s.AObj_Name + " >= " + from + "  إلى رقم " + s.AObj_Name + " <= " + to;
  return "From " + s.LObj_Name + " ID >= " + from + "   To " + s.LObj_Name + " ID <= " + to;
}

TSQLWhere_Form::TSQLWhere_Form(platform::Component* owner, std::string_view session_id, const T_Strings& selectable)
    : O_PForm(owner) {
  this->session_id(session_id);
  F_Selections.Load(session_id, selectable);
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("موافق", "OK");
  prop->OnDoIt = [this](platform::Component*) { Confirm(); };
  prop->OnStartForm = [this](platform::Component*) {
    if (O_ComboBox* combo = Condition_Combo()) {
      // Rows must be added in item order with none left out, because Chosen uses the selected row
      // number as the index into F_Selections.
      for (int i = 0; i < F_Selections.Count(); ++i) {
        const O_Selection_Data& s = *F_Selections.Get_Item(i);
        combo->Add_Item(s.Dict->Id(), s.Dict->Id(), s.AObj_Name, s.LObj_Name);
      }
      if (F_Selections.Count() > 0) combo->Selected_Item(0);
    }
    Set_Controls();
    // The ranges chosen before are shown and kept.
    if (F_Selection_List != nullptr)
      for (int i = 0; i < F_Selection_List->Items_Count(); ++i)
        f_list->Add_raw_element(F_Selection_List->Get_Buffer_Item(i), F_Selection_List->Get_Buffer_Latin_Item(i),
                                F_Selection_List->Get_AItem(i), F_Selection_List->Get_LItem(i));
  };
  // The declared controls are laid out first because the list is placed at the height they end at.
  // The list is 150 high and the form grows by 160, leaving 10 below it. The 620 used below
  // matches the declared form width.
  const T_Form_Layout layout = Build_Form_Decl(*this, Selection_Decl(), O_Custom_Bar::kHeight);
  f_list = new O_ListBox(this);
  f_list->set_name("CONDITION_LIST");
  f_list->ID("CONDITION_LIST");
  f_list->set_parent(this);
  f_list->Caption().Assign("", "");
  f_list->set_bounds(kDecl_Margin, layout.Client_Height, 620 - 2 * kDecl_Margin, 150);
  set_client_size(620, layout.Client_Height + 160);
  if (auto* combo = dynamic_cast<O_MedControl*>(Ctrl("CONDITION_COMPO")))
    combo->OnChangeValue = [this](O_Control&) { Set_Controls(); };
  if (auto* add = dynamic_cast<o_button*>(find_component("Add_Btn")))
    add->on_click = [this](platform::Component&) { Add_To_Condition_List(); };
  if (auto* remove = dynamic_cast<o_button*>(find_component("Remove_Btn")))
    remove->on_click = [this](platform::Component&) { Remove_Item(); };
}

O_Control* TSQLWhere_Form::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TSQLWhere_Form*>(this)->Get_Control(id));
}

O_ComboBox* TSQLWhere_Form::Condition_Combo() const { return dynamic_cast<O_ComboBox*>(Ctrl("CONDITION_COMPO")); }

O_Selection_Data* TSQLWhere_Form::Chosen() const {
  O_ComboBox* combo = Condition_Combo();
  return combo == nullptr ? nullptr : F_Selections.Get_Item(combo->Selected_Item());
}

// Points both code boxes at the chosen item's dictionary. Codes and names already shown belong to
// the previous item, so they are cleared even when nothing is chosen.
void TSQLWhere_Form::Set_Controls() {
  O_Selection_Data* s = Chosen();
  for (const char* id : {"FROM_ID_EDIT", "TO_ID_EDIT"}) {
    O_Control* c = Ctrl(id);
    if (c == nullptr) continue;
    if (s != nullptr) {
      c->Dict_ID(s->Dict->Id());
      c->force_Load_From_Dict();
    }
    c->AsText("");
  }
  for (const char* id : {"ID_NAME", "TO_ID_DISPLAY"})
    if (O_Control* c = Ctrl(id)) c->AsText("");
}

// Answers false, leaving the list as it was, when no item is chosen or the range is already there.
// Duplicates are found by comparing the finished condition text, so two items on the same column
// with the same codes count as one.
bool TSQLWhere_Form::Add_To_Condition_List() {
  O_Selection_Data* s = Chosen();
  if (s == nullptr) return false;
  const auto code = [this](const char* id) {
    O_Control* c = Ctrl(id);
    return c == nullptr || c->Empty_Data() == LOGIC_TRUE ? std::string() : Trim_Text(c->AsText());
  };
  const std::string from = code("FROM_ID_EDIT"), to = code("TO_ID_EDIT");
  const std::string condition = Selection_Condition(*s, from, to);
  for (int i = 0; i < f_list->Items_Count(); ++i)
    if (f_list->Get_Buffer_Item(i) == condition) {
      Show_Msg(Language(), "Condition is already exist", "Condition is already exist");
      return false;
    }
  f_list->Add_raw_element(condition, condition, Selection_Text(*s, T_Language::ARABIC, from, to),
                          Selection_Text(*s, T_Language::LATIN, from, to));
  return true;
}

// Does nothing when the selected index is not an existing row.
void TSQLWhere_Form::Remove_Item() {
  const int i = f_list->Selected_Item();
  if (i >= 0 && i < f_list->Items_Count()) f_list->Delete_Item(i);
}

// Rebuilds the result from the rows, one condition per row, so ranges kept from an earlier opening
// are included and removed ones drop out.
void TSQLWhere_Form::Confirm() {
  F_SQL_Where.clear();
  for (int i = 0; i < f_list->Items_Count(); ++i) F_SQL_Where.push_back(f_list->Get_Buffer_Item(i));
  f_accepted = LOGIC_TRUE;
  set_modal_result(platform::IDOK);
  close();
}

// Replaces the caller's rows. Both buffers and both captions are copied because the start handler
// reads all four back.
void TSQLWhere_Form::Assign_Selections(O_PreListBox& list) const {
  list.Clear_list();
  for (int i = 0; i < f_list->Items_Count(); ++i)
    list.Add_raw_element(f_list->Get_Buffer_Item(i), f_list->Get_Buffer_Latin_Item(i), f_list->Get_AItem(i),
                         f_list->Get_LItem(i));
}

// Runs the dialog modally and blocks until it closes. Unless it was accepted, the result is empty
// and the caller's list keeps its rows; a null list just means that ranges are not remembered.
T_Strings Get_Adv_Selection_Where(std::string_view session_id, const T_Strings& selectable, O_PreListBox* list,
                                  T_Language language) {
  auto* form = new TSQLWhere_Form(&platform::Application::instance(), session_id, selectable);
  form->Complete_Creation();
  form->form_data().owner_module_id = "GL";
  form->set_full_permission();
  form->Language(language);
  // Must be set before the form starts, since the start handler reads the earlier ranges from it.
  form->F_Selection_List = list;
  form->Start_Form(form);
  form->show_modal();
  T_Strings result;
  if (form->Accepted() == LOGIC_TRUE) {
    result = form->F_SQL_Where;
    if (list != nullptr) form->Assign_Selections(*list);
  }
  // The conditions and rows live in the form, so both are copied out before it is destroyed.
  delete form;
  return result;
}

void Set_Adv_Selection_Where(std::string_view session_id, const T_Strings& selectable, O_PreListBox* list,
                             T_Strings& target, T_Language language) {
  target = Get_Adv_Selection_Where(session_id, selectable, list, language);
}

}  // namespace zyl
