/*
 * Lets a user pick dictionary fields as extra report columns and keeps the choice. Reports
 * register dictionaries as text entries; Add_Columns loads the fields for them, runs a modal
 * chooser over the shared f_selected list and saves it if the user confirms. In the chooser, one
 * list offers the fields of the dictionary picked in the combo and the other holds the chosen
 * ones, each row carrying a semicolon-separated text that identifies its field. Process turns
 * those texts back into field objects, so the row format and its reader have to stay in step.
 */
#include "reporting/dict_columns.h"

#include <algorithm>

#include "controls/combo_box.h"
#include "controls/custom_buttons.h"
#include "controls/list_box.h"
#include "controls/list_utils.h"
#include "database/sql_text.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/toolbars.h"
#include "platform/ui/application.h"
#include "platform/ui/modal_host.h"
#include "reporting/dict_fields.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Built on the first call and shared afterwards. The control ids are looked up as plain strings in
// the chooser's constructor and in Dict_List, so renaming one here alone would leave that control
// without its handler. The combo fills the first row across all four columns, with the buttons one
// per column beneath it.
const T_Form_Decl& Chooser_Decl() {
  static const T_Form_Decl decl{
      .Id = "O_DICT_FIELDS_FORM",
      .ACaption = "تحديد خيارات التقرير",
      .LCaption = "Report Selection",
      .Width = 620,
      .Columns = 4,
      .Caption_Width = 90,
      .Ctrls = {
          {.Id = "DICT_LIST", .Kind = dkCombo, .ACaption = "الإختيار", .LCaption = "Choose Item", .Span = 4},
          {.Id = "Sel_Btn", .Kind = dkButton, .ACaption = ">", .LCaption = ">", .Row = 1},
          {.Id = "Up_Btn", .Kind = dkButton, .ACaption = "أعلى", .LCaption = "Up", .Row = 1, .Col = 1},
          {.Id = "Down_Btn", .Kind = dkButton, .ACaption = "أسفل", .LCaption = "Down", .Row = 1, .Col = 2},
          {.Id = "Del_Selected_btn", .Kind = dkButton, .ACaption = "إلغ&اء", .LCaption = "&Delete", .Row = 1,
           .Col = 3},
      }};
  return decl;
}

// A row's stored text: dictionary ; grid alias ; alias ; field name.
std::string Row_Buffer(const std::string& dict, const std::string& grid, const std::string& alias,
                       const std::string& field) {
  // Process reads the parts back by position: "CUST;NO;A;NAME" gives dictionary CUST, grid alias
  // NO, alias A and field NAME. A semicolon inside a part would shift those after it.
  return dict + ";" + grid + ";" + alias + ";" + field;
}

}  // namespace

void Ensure_Dict_Fields_Loaded(std::string_view session_id, O_Dict& dict, std::string_view grid_alias) {
  const std::string alias = Trim_Text(grid_alias).empty() ? std::string("NO") : Trim_Text(grid_alias);
  // A set already present under this alias is taken as loaded, so repeated calls cost no further
  // read.
  if (dict.Dict_Fields_List.Get_By_Grid_Alias(alias) != nullptr) return;
  // The general set and the entry's own: an entry of another grid alias (a report's "7C") would find
  // nothing among the general set alone.
  std::string filter = "GRID_ALIAS=\"NO\"";
  // For "7C" the filter accepts both the NO rows and the 7C rows; the parentheses hold the Or
  // together if other conditions are joined to it. The alias goes through Sql_Literal because it
  // comes from the caller.
  if (Upper_Text(alias) != "NO") filter = "(" + filter + " Or GRID_ALIAS=" + Sql_Literal(alias) + ")";
  Load_Dict_Table_Fields(session_id, dict.Id(), dict.Dict_Fields_List, filter);
}

void O_Report_Dict_Columns::Add_Dict_Fields(std::string_view dict_id, std::string_view grid_alias,
                                           std::string_view table_alias, T_Logic grouping) {
  // The entry is kept as text and parsed again by each user of the list. A blank grid alias is
  // stored as "NO", and a grouping value other than LOGIC_TRUE becomes LOGIC_FALSE. Nothing checks
  // for duplicates: registering the same dictionary twice gives two entries.
  T_Dict_Fields_Rec rec;
  rec.Dict_Id = Trim_Text(dict_id);
  rec.Grid_Alias = Trim_Text(grid_alias).empty() ? "NO" : Trim_Text(grid_alias);
  rec.Alias = Trim_Text(table_alias);
  rec.Grouping = grouping == LOGIC_TRUE ? LOGIC_TRUE : LOGIC_FALSE;
  f_entries.push_back(dict_fields_rec_to_text(rec));
}

void O_Report_Dict_Columns::Clear_Dict_Fields_List() {
  f_entries.clear();
  f_selected.Clear();
}

// Starts from an empty selection, then handles the entries in the order they were registered. An
// entry without a dictionary id, with an unknown dictionary or without a field set is skipped. The
// result tells whether entries are registered, not whether fields were found for them.
bool O_Report_Dict_Columns::Load_Dict_Fields(std::string_view session_id, std::string_view form_name) {
  f_selected.Clear();
  for (const std::string& entry : f_entries) {
    T_Dict_Fields_Rec rec;
    text_to_dict_fields_rec(entry, rec);
    if (rec.Dict_Id.empty()) continue;
    O_Dict* dict = get_session_dict(session_id, Upper_Text(rec.Dict_Id));
    if (dict == nullptr) continue;
    Ensure_Dict_Fields_Loaded(session_id, *dict, rec.Grid_Alias);
    const O_Dict_Fields* set = dict->Dict_Fields_List.Get_By_Grid_Alias(rec.Grid_Alias);
    if (set == nullptr) continue;
    // These values describe one dictionary at a time and are set before the list is handed to
    // Load_Selected_Fields; with several entries they are overwritten on each turn.
    f_selected.Form_Id = Upper_Text(form_name);
    f_selected.Grid_Alias = Upper_Text(rec.Grid_Alias);
    f_selected.Dict_Id = Upper_Text(rec.Dict_Id);
    f_selected.Alias = rec.Alias;
    f_selected.Grouping = rec.Grouping;
    Load_Selected_Fields(session_id, rec.Dict_Id, rec.Grid_Alias, f_selected);
    f_selected.Copy_From(*set);
  }
  return !f_entries.empty();
}

T_Logic O_Report_Dict_Columns::Add_Columns(std::string_view session_id, std::string_view form_name,
                                           std::string_view module_id, T_Language language) {
  Load_Dict_Fields(session_id, form_name);
  // The chooser receives f_selected by reference, so what Process writes there is what gets saved
  // below.
  auto* chooser = new TO_Dict_Fields_Form(&platform::Application::instance(), session_id, f_selected, f_entries);
  chooser->Complete_Creation();
  chooser->form_data().owner_module_id = std::string(module_id);
  chooser->set_full_permission();
  chooser->Language(language);
  // Permission and language are set before the form starts, and the lists are filled by the start
  // handler before the modal display.
  chooser->Start_Form(chooser);
  chooser->show_modal();
  // Read before the delete, since the answer belongs to the chooser.
  const T_Logic ok = chooser->OK();
  delete chooser;
  if (ok != LOGIC_TRUE) return LOGIC_FALSE;
  // Set again here because Load_Dict_Fields gives the form id only when an entry resolves. A save
  // that returns an error is reported to the caller just like a cancelled dialog.
  f_selected.Form_Id = Upper_Text(form_name);
  return Save_Selected_Fields(session_id, module_id, f_selected) == 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

// ---------------------------------------------------------------------------------------------

TO_Dict_Fields_Form::TO_Dict_Fields_Form(platform::Component* owner, std::string_view session_id,
                                         O_Dict_Selected_Fields& selected, const T_Strings& entries)
    : O_PForm(owner), f_selected(selected), f_entries(entries) {
  this->session_id(session_id);
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("موافق", "OK");
  prop->OnDoIt = [this](platform::Component*) { Process(); };
  // Uses both list boxes, which are created further down in this constructor, so it may fire only
  // once construction is complete.
  prop->OnStartForm = [this](platform::Component*) {
    const std::string sid = this->session_id();
    if (O_ComboBox* combo = Dict_List()) {
      for (const std::string& entry : f_entries) {
        T_Dict_Fields_Rec rec;
        text_to_dict_fields_rec(entry, rec);
        O_Dict* dict = get_session_dict(sid, Upper_Text(rec.Dict_Id));
        if (dict == nullptr) continue;
        // The normalized entry text serves as the item's value in both languages, and
        // Dict_ListChangeValue parses it back; only the displayed names differ by language.
        const std::string text = dict_fields_rec_to_text(rec);
        combo->Add_Item(text, text, dict->Obj_Name.AText(), dict->Obj_Name.LText());
      }
      if (combo->Items_Count() > 0) combo->Selected_Item(0);
    }
    // Called directly so that the offered fields are filled whether or not selecting the first
    // item raised the change event.
    Dict_ListChangeValue();
    for (int i = 0; i < f_selected.count(); ++i) {
      const O_Dict_Field& f = *f_selected.Get_Index(i);
      O_Dict* dict = get_session_dict(sid, f.Dict_Id);
      if (dict == nullptr) continue;
      f_selected_list->Add_raw_element(Row_Buffer(f.Dict_Id, f_selected.Grid_Alias, f.Alias, f.AFld),
                                       Row_Buffer(f.Dict_Id, f_selected.Grid_Alias, f.Alias, f.LFld),
                                       dict->Obj_Name.AText() + "-" + f.ACaption,
                                       dict->Obj_Name.LText() + "-" + f.LCaption);
    }
    f_selected_list->Refresh_Lists();
  };
  const T_Form_Layout layout = Build_Form_Decl(*this, Chooser_Decl(), O_Custom_Bar::kHeight);
  // Both lists sit just below the declared controls, starting at the height the layout came to.
  // Each is 290 wide, which leaves 40 of the 620 for the margins and the gap; the form then grows
  // by 210, the lists' 200 and 10 below them.
  const auto list = [this, &layout](const char* name, int left) {
    auto* l = new O_ListBox(this);
    l->set_name(name);
    l->ID(name);
    l->set_parent(this);
    l->Caption().Assign("", "");
    l->Edit_Width(290);
    l->set_bounds(left, layout.Client_Height, 290, 200);
    return l;
  };
  f_obj_list = list("OBJ_LIST", kDecl_Margin);
  f_selected_list = list("SELECTED_LIST", 620 - kDecl_Margin - 290);
  set_client_size(620, layout.Client_Height + 210);
  if (auto* combo = dynamic_cast<O_MedControl*>(Get_Control("DICT_LIST")))
    combo->OnChangeValue = [this](O_Control&) { Dict_ListChangeValue(); };
  // Sel_Btn is wired separately because its handler returns bool and does not fit this table's
  // pointer type.
  const std::pair<const char*, void (TO_Dict_Fields_Form::*)()> buttons[] = {
      {"Up_Btn", &TO_Dict_Fields_Form::Up_BtnClick},
      {"Down_Btn", &TO_Dict_Fields_Form::Down_BtnClick},
      {"Del_Selected_btn", &TO_Dict_Fields_Form::Del_Selected_btnClick}};
  for (const auto& [name, handler] : buttons)
    if (auto* b = dynamic_cast<o_button*>(find_component(name)))
      b->on_click = [this, h = handler](platform::Component&) { (this->*h)(); };
  if (auto* b = dynamic_cast<o_button*>(find_component("Sel_Btn")))
    b->on_click = [this](platform::Component&) { Sel_BtnClick(); };
}

O_ComboBox* TO_Dict_Fields_Form::Dict_List() const {
  return dynamic_cast<O_ComboBox*>(const_cast<TO_Dict_Fields_Form*>(this)->Get_Control("DICT_LIST"));
}

void TO_Dict_Fields_Form::Dict_ListChangeValue() {
  // Cleared before the checks, so an early return leaves an empty list and not the fields of the
  // previously picked dictionary.
  f_obj_list->Clear_list();
  O_ComboBox* combo = Dict_List();
  if (combo == nullptr || combo->Selected_Item() < 0) return;
  T_Dict_Fields_Rec rec;
  text_to_dict_fields_rec(combo->get_buffer_atext(combo->Selected_Item()), rec);
  O_Dict* dict = get_session_dict(session_id(), Upper_Text(rec.Dict_Id));
  if (dict == nullptr) return;
  Ensure_Dict_Fields_Loaded(session_id(), *dict, rec.Grid_Alias);
  const O_Dict_Fields* set = dict->Dict_Fields_List.Get_By_Grid_Alias(rec.Grid_Alias);
  if (set == nullptr) return;
  for (int i = 0; i < set->count(); ++i) {
    const O_Dict_Field& f = *set->Get_Index(i);
    // Fields whose control mode is not visible are not offered.
    if (Is_Visible_Mode_Logic(f.Ctrl_Mode) != LOGIC_TRUE) continue;
    f_obj_list->Add_raw_element(Row_Buffer(Upper_Text(rec.Dict_Id), Upper_Text(rec.Grid_Alias), rec.Alias, f.AFld),
                                Row_Buffer(Upper_Text(rec.Dict_Id), Upper_Text(rec.Grid_Alias), rec.Alias, f.LFld),
                                dict->Obj_Name.AText() + "-" + f.ACaption, dict->Obj_Name.LText() + "-" + f.LCaption);
  }
  f_obj_list->Refresh_Lists();
}

bool TO_Dict_Fields_Form::Sel_BtnClick() {
  // The limit is tested before copying, so the chosen list stops at kMax_Fields.
  if (f_selected_list->Items_Count() >= O_Report_Dict_Columns::kMax_Fields) return false;
  const int index = f_obj_list->Selected_Item();
  if (index < 0 || index >= f_obj_list->Items_Count()) return false;
  const int before = f_selected_list->Items_Count();
  Copy_List_Item(index, *f_obj_list, *f_selected_list);
  // Moves on to the next field so that repeated clicks take the fields in turn; on the last one,
  // index 4 of 5, the selection stays.
  if (index + 1 < f_obj_list->Items_Count()) f_obj_list->Selected_Item(index + 1);
  // Judged by the row count, so a copy that adds nothing gives false.
  return f_selected_list->Items_Count() > before;
}

void TO_Dict_Fields_Form::Up_BtnClick() {
  const int index = f_selected_list->Selected_Item();
  // Covers both no selection and the first row, which cannot go higher.
  if (index <= 0) return;
  Shift_List_Item(*f_selected_list, LOGIC_TRUE);
  // The selection follows the moved row, so further clicks keep moving the same field.
  f_selected_list->Selected_Item(index - 1);
}

void TO_Dict_Fields_Form::Down_BtnClick() {
  const int index = f_selected_list->Selected_Item();
  // With 5 rows, index 4 stops here because 4 + 1 reaches the count.
  if (index < 0 || index + 1 >= f_selected_list->Items_Count()) return;
  Shift_List_Item(*f_selected_list, LOGIC_FALSE);
  f_selected_list->Selected_Item(index + 1);
}

void TO_Dict_Fields_Form::Del_Selected_btnClick() {
  const int index = f_selected_list->Selected_Item();
  if (index >= 0 && index < f_selected_list->Items_Count()) f_selected_list->Delete_Item(index);
}

void TO_Dict_Fields_Form::Process() {
  f_ok = LOGIC_TRUE;
  f_selected.Clear();
  // Runs from the last row to the first, so deleting a row does not shift those still to be
  // visited. The field sets are only looked up here, not loaded; they come from the earlier calls
  // to Ensure_Dict_Fields_Loaded.
  for (int i = f_selected_list->Items_Count() - 1; i >= 0; --i) {
    T_Strings parts;
    Split_Text(f_selected_list->Get_Buffer_Item(i), ";", parts);
    // A position the text does not have reads as empty instead of going past the end of the parts.
    const auto part = [&](std::size_t n) { return n < parts.size() ? Trim_Text(parts[n]) : std::string(); };
    O_Dict* dict = get_session_dict(session_id(), Upper_Text(part(0)));
    const O_Dict_Fields* set = dict != nullptr ? dict->Dict_Fields_List.Get_By_Grid_Alias(part(1)) : nullptr;
    const O_Dict_Field* source = set != nullptr ? set->Get_By_Field(part(3)) : nullptr;
    if (source == nullptr) {
      // A stored field its dictionary no longer offers is dropped.
      f_selected_list->Delete_Item(i);
      continue;
    }
    auto field = std::make_unique<O_Dict_Field>();
    field->Copy_Values_From(*source);
    field->Dict_Id = Upper_Text(part(0));
    field->Grid_Alias = Upper_Text(part(1));
    field->Alias = part(2);
    field->Ctrl_Name = part(4);
    // Keeps the position on screen. If the middle one of three rows is dropped, the others keep 3
    // and 1: the numbers may have gaps, but their sequence holds.
    field->Order = i + 1;
    f_selected.Grid_Alias = field->Grid_Alias;
    f_selected.Dict_Id = field->Dict_Id;
    f_selected.Alias = field->Alias;
    f_selected.Add(std::move(field));
  }
  // Needed because the loop added the fields last row first.
  f_selected.Sort_by_Order();
  set_modal_result(platform::IDOK);
  close();
}

}  // namespace zyl
