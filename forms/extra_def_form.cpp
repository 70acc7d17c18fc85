/*
 * Lets a user pick a main dictionary entry and edit the list of other entries whose data is kept
 * with it. Start fills the two lists; Choose_Main_Dict sets F_Dict_Id and has Retrieve read the
 * stored objects into the grid, Add_Chosen_Dict appends rows, and Save_Extra hands the rows to the
 * service and reads them back. F_Dict_Id names the entry the grid belongs to, and whatever empties
 * the grid must clear it too, or choosing that entry again would be taken for no change.
 */
#include "forms/extra_def_form.h"

#include <memory>

#include "controls/custom_buttons.h"
#include "controls/dict_choices.h"
#include "controls/list_box.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/extra_data.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/med_form.h"
#include "forms/toolbars.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/combo_column.h"
#include "grids/data_grid.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// Built on the first call and shared by later ones. The "_AREA" labels are placeholders: Build
// takes their bounds for the lists and the grid and then hides them.
const T_Form_Decl& Extra_Def_Decl() {
  static const T_Form_Decl decl{
      .Id = "EXTRA_DEF_FORM",
      .ACaption = "تعريف البيانات الإضافية",
      .LCaption = "Additional Data Definition",
      .Width = 760,
      .Columns = 2,
      .Caption_Width = 0,
      .Ctrls = {
          // The two lists stand here, captioned; these rows only give them their places.
          {.Id = "DICT_LIST_LABEL", .Kind = dkLabel, .ACaption = "العنصر الرئيسي", .LCaption = "Main Object"},
          {.Id = "ADD_DICT_LIST_LABEL", .Kind = dkLabel, .ACaption = "عنصر الإضافة", .LCaption = "Added Object",
           .Col = 1},
          {.Id = "DICT_LIST_AREA", .Kind = dkLabel, .Row = 1, .Rows = 5},
          {.Id = "ADD_DICT_LIST_AREA", .Kind = dkLabel, .Row = 1, .Col = 1, .Rows = 5},
          {.Id = "add_obj_btn", .Kind = dkButton, .ACaption = "<", .LCaption = "<", .Row = 6, .Col = 1},
          {.Id = "GRID_AREA", .Kind = dkLabel, .Row = 7, .Span = 2, .Rows = 7},
      }};
  return decl;
}

// Tells whether an entry has a description to show besides its code; a null entry has none.
bool Shows_Text(const O_Dict* d) {
  return d != nullptr && d->Data_Type() == T_Data_Type::IS_TEXT && d->Table_Info() != nullptr;
}

}  // namespace

TExtra_Def_Form::TExtra_Def_Form(platform::Component* owner) : O_PForm(owner) {
  set_name(Form_Id);
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تشغيل", "PROCESS");
  prop->OnStartForm = [this](platform::Component*) { Start(); };
  // The declaration comes before Build, which looks its placeholders up by name; the controls are
  // registered last, when the lists and the grid exist as well.
  Build_Form_Decl(*this, Extra_Def_Decl(), O_Custom_Bar::kHeight);
  Build();
  Register_Controls();
}

void TExtra_Def_Form::Set_Form_Defaults() {
  O_PForm::Set_Form_Defaults();
  // The save runs its own unit of work in the service.
  OnDoIt([this](platform::Component&) { Save_Extra(); });
}

void TExtra_Def_Form::Clear_Form() {
  O_PForm::Clear_Form();
  // Without this Choose_Main_Dict would see the same id on the next choice and leave the cleared
  // grid empty.
  F_Dict_Id.clear();
}

void TExtra_Def_Form::Build() {
  // Makes a list box in the place of a placeholder and under the same parent. It returns null when
  // the placeholder is not found or has no parent, so the members it fills can stay null.
  auto list_in = [this](const char* area_id, const char* id, const char* a, const char* l) -> O_ListBox* {
    auto* area = dynamic_cast<platform::Control*>(find_component(area_id));
    if (area == nullptr || area->parent() == nullptr) return nullptr;
    auto* list = new O_ListBox(this);
    list->set_name(id);
    list->ID(id);
    list->set_parent(area->parent());
    // The label above carries the caption; the list takes its whole place.
    list->Caption().Assign("", "");
    (void)a;
    (void)l;
    list->Edit_Width(area->width());
    list->set_bounds(area->left(), area->top(), area->width(), area->height());
    area->set_visible(false);
    return list;
  };
  DICT_LIST = list_in("DICT_LIST_AREA", "DICT_LIST", "العنصر الرئيسي", "Main Object");
  ADD_DICT_LIST = list_in("ADD_DICT_LIST_AREA", "ADD_DICT_LIST", "عنصر الإضافة", "Added Object");
  if (DICT_LIST != nullptr) {
    // Another main entry empties the grid; a double click or Enter chooses it.
    DICT_LIST->OnChangeValue = [this](O_Control&) {
      // The rows belong to the entry chosen before, so they go together with its id; the new
      // entry's rows are read only when it is chosen.
      if (f_grid != nullptr) f_grid->Init_Data();
      F_Dict_Id.clear();
    };
    DICT_LIST->ListBox()->on_dbl_click = [this](platform::Component&) { Choose_Main_Dict(); };
    // A double click followed by the validation calls this twice for one entry; the second call
    // finds the id unchanged and does nothing.
    DICT_LIST->OnValidate = [this](O_Control&, T_Logic&) { Choose_Main_Dict(); };
  }
  if (ADD_DICT_LIST != nullptr) {
    ADD_DICT_LIST->ListBox()->on_dbl_click = [this](platform::Component&) { Add_Chosen_Dict(); };
    // Repeated calls for the same selection add one row only, because Add_Chosen_Dict refuses an
    // entry that is already listed.
    ADD_DICT_LIST->OnValidate = [this](O_Control&, T_Logic&) { Add_Chosen_Dict(); };
  }
  if (auto* b = dynamic_cast<o_button*>(find_component("add_obj_btn")))
    b->OnClick = [this](platform::Component&) { Add_Chosen_Dict(); };

  auto* area = dynamic_cast<platform::Control*>(find_component("GRID_AREA"));
  if (area == nullptr || area->parent() == nullptr) return;
  f_grid = new O_Grid(this);
  f_grid->set_name("EXTRA_DEF_GRID");
  f_grid->ID("EXTRA_DEF_GRID");
  f_grid->set_parent(area->parent());
  f_grid->set_bounds(area->left(), area->top(), area->width(), area->height());
  area->set_visible(false);
  f_grid->No_PopupMenu(true);
  // The user cannot append lines by typing; rows come from Retrieve and Add_Chosen_Dict, which
  // keeps the codes to entries of the lists.
  f_grid->Append = LOGIC_FALSE;
  int order = 0;
  // Adds a column and gives it the next order number, so the order of the calls below is the order
  // on the screen.
  auto add = [&](const char* id, T_Control_Type kind, int width, const char* a, const char* l, T_Control_Mode mode,
                 bool two_languages = false) {
    O_Column* col = f_grid->Add_column(id, kind);
    col->Order(order++);
    col->Col_Width(width);
    col->Caption().Assign(a, l);
    col->Single_Value(two_languages ? LOGIC_FALSE : LOGIC_TRUE);
    // A text column holds a value per language only when named by two fields: without them its first
    // row makes it single-valued and the Latin name written last is what either language shows.
    if (two_languages) {
      col->Fld_Name_Arab("ANAME");
      col->Fld_Name_Latin("LNAME");
    }
    col->Start_Mode(mode);
    col->Init_Mode();
    return col;
  };
  using enum T_Control_Mode;
  using enum T_Control_Type;
  add("COUNTER", IS_COUNTER_COLUMN, 50, "", "", CONTROL_IS_DISPLAYED_NON_STOP);
  add("RELATED_DICT", IS_EDIT_COLUMN, 160, "كود العنصر", "Obj. Code", CONTROL_IS_DISPLAYED_NON_STOP);
  add("RELATED_DICT_NAME", IS_TEXT_COLUMN, 300, "الإسم", "Name", CONTROL_IS_DISPLAYED_NON_STOP, true);
  // The cast holds because the column is asked for as IS_COMBO_COLUMN; keep the kind and the cast
  // together.
  auto* show = static_cast<O_Combo_Column*>(add("SHOW_DATA", IS_COMBO_COLUMN, 140, "نوع العرض", "Show Type",
                                                CONTROL_IS_EDITED));
  show->Add_raw_Item("CODE", "CODE", "الرقم", "Code");
  show->Add_raw_Item("TEXT", "TEXT", "الوصف", "Description");
  show->Refresh_Lists();
  // These two hidden columns carry the size and the segment flag from Retrieve or Add_Chosen_Dict
  // to Save_Extra; without them a save would lose both values.
  add("COL_SIZE", IS_NUM_COLUMN, 60, "", "", CONTROL_IS_ALWAYS_HIDDEN)->Decimals(0);
  add("OBJ_SEGMENT", IS_EDIT_COLUMN, 20, "", "", CONTROL_IS_ALWAYS_HIDDEN);
  // Only a text entry with a table shows its description.
  show->On_PreValid = [this](O_Column&, int row, T_Logic& ok) {
    // The dictionary is looked up from the code in the same row, so the answer can differ from row
    // to row; an unknown code is refused as well.
    if (!Shows_Text(get_session_dict(session_id(), Trim_Upper(f_grid->astext("RELATED_DICT", row))))) ok = LOGIC_FALSE;
  };
  f_grid->Max_Lines(1);
  f_grid->Init_Data();
}

// Puts the lists, labels and grid made in Build into the form's language, since that is not
// settled when the constructor runs, and then fills the lists.
void TExtra_Def_Form::Start() {
  for (O_ListBox* list : {DICT_LIST, ADD_DICT_LIST})
    if (list != nullptr) list->Language(Language());
  const bool arabic = Language() == T_Language::ARABIC;
  if (auto* label = dynamic_cast<platform::Control*>(find_component("DICT_LIST_LABEL")))
    label->set_text(arabic ? "العنصر الرئيسي" : "Main Object");
  if (auto* label = dynamic_cast<platform::Control*>(find_component("ADD_DICT_LIST_LABEL")))
    label->set_text(arabic ? "عنصر الإضافة" : "Added Object");
  if (f_grid != nullptr) {
    f_grid->Language(Language());
    for (O_Column* c : f_grid->Cols().Items()) c->Language(Language());
    f_grid->Adjust_Grid();
  }
  Fill_Lists();
  // Done last, so that filling the lists does not count as a change by the user.
  DataChanged(LOGIC_FALSE);
}

// Only records the choice; Fill_Lists acts on it when the form starts, so the call belongs before
// that. An id the session does not know puts the form back into its general mode, with the
// module's whole list.
void TExtra_Def_Form::Open_For_Dict(std::string_view dict_id) {
  f_only_dict = Trim_Upper(dict_id);
  f_fire_from_form = get_session_dict(session_id(), f_only_dict) != nullptr ? "1" : "0";
  if (f_fire_from_form != "1") f_only_dict.clear();
  // The form is for that entry alone: nothing to clear it for.
  if (O_Bar_Btn* clear = Panel()->Button("SYS_BTN_CLEAR_FORM"); clear && f_fire_from_form == "1") clear->set_visible(false);
}

void TExtra_Def_Form::Fill_Lists() {
  if (DICT_LIST == nullptr || ADD_DICT_LIST == nullptr) return;
  T_Dict_Status_Set statuses;
  statuses.include(T_Dict_Status::dtBasic);
  statuses.include(T_Dict_Status::dtVoucher);
  // In the single-entry mode the list holds just that entry, whatever its status or module;
  // otherwise the owner module's basic and voucher entries are listed.
  if (f_fire_from_form == "1") {
    DICT_LIST->Clear_list();
    if (O_Dict* d = get_session_dict(session_id(), f_only_dict))
      Fill_Dict_ListBox(*DICT_LIST, {d}, "", LOGIC_FALSE);
  } else {
    Fill_Module_Dict_ListBox(Owner_Module_Id(), *DICT_LIST, statuses, LOGIC_TRUE, "");
  }
  Fill_Add_List();
  if (DICT_LIST->Items_Count() > 0) {
    // The first entry is selected in both modes, but its rows are read at once only in the
    // single-entry mode; in the general one the user still has to choose it.
    DICT_LIST->Selected_Item(0);
    if (f_fire_from_form == "1") Choose_Main_Dict();
  }
}

// Every module's visible basic and voucher entries, the main entry excepted.
void TExtra_Def_Form::Fill_Add_List() {
  T_Dict_Status_Set statuses;
  statuses.include(T_Dict_Status::dtBasic);
  statuses.include(T_Dict_Status::dtVoucher);
  const int i = DICT_LIST->Selected_Item();
  // An index outside the list, as when nothing is selected, gives an empty main id instead of
  // reading past the items.
  const std::string main = i >= 0 && i < DICT_LIST->Items_Count() ? DICT_LIST->Get_Buffer_Item(i) : std::string();
  Fill_Module_Dict_ListBox("", *ADD_DICT_LIST, statuses, LOGIC_FALSE, main);
}

void TExtra_Def_Form::Choose_Main_Dict() {
  const int i = DICT_LIST->Selected_Item();
  if (i < 0 || i >= DICT_LIST->Items_Count()) return;
  const std::string id = Trim_Upper(DICT_LIST->Get_Buffer_Item(i));
  // The list is validated each time the focus leaves it: the entry already shown keeps the rows the
  // user added and has not saved yet (reading them again from storage would drop them).
  if (id == F_Dict_Id) return;
  // Set before Retrieve, which reads the objects of F_Dict_Id.
  F_Dict_Id = id;
  Fill_Add_List();
  Retrieve();
}

// Replaces the grid's rows with the stored objects of the main entry, dropping whatever was not
// saved; Choose_Main_Dict guards against doing so for the entry already shown.
void TExtra_Def_Form::Retrieve() {
  f_grid->Init_Data();
  if (F_Dict_Id.empty()) return;
  for (const T_Extra_Obj_Def& o : Read_Extra_Objs(session_id(), F_Dict_Id)) {
    // A blank last row is used before a new one is added: if the emptied grid keeps one blank row,
    // the first object goes into row 1 and the second into a new row 2.
    int row = f_grid->Row_Count();
    if (row < 1 || f_grid->Empty_Row(row) != LOGIC_TRUE) row = f_grid->Add_Empty_Row();
    const O_Dict* d = get_session_dict(session_id(), o.Related_Dict);
    f_grid->astext("RELATED_DICT", row, o.Related_Dict);
    O_Column* name = f_grid->get_column_by_id("RELATED_DICT_NAME");
    // An object whose dictionary the session does not know is still listed, with its code in place
    // of both names, so a later save keeps it.
    name->Set_AText(row, d ? d->Obj_Name.AText() : o.Related_Dict);
    name->Set_LText(row, d ? d->Obj_Name.LText() : o.Related_Dict);
    f_grid->get_column_by_id("SHOW_DATA")->Set_AsText(row, o.Show_Type);
    f_grid->get_column_by_id("COL_SIZE")->Set_AsNum(row, o.Cont_Size);
    f_grid->astext("OBJ_SEGMENT", row, o.Segment ? "1" : "0");
    f_grid->Paint_Row(row);
  }
}

// Compares trimmed, upper-case codes. Rows count from 1, which leaves 0 free to mean that the
// entry is not listed.
int TExtra_Def_Form::Row_Of(std::string_view dict_id) const {
  for (int r = 1; r <= f_grid->Row_Count(); ++r)
    if (Trim_Upper(f_grid->astext("RELATED_DICT", r)) == Trim_Upper(dict_id)) return r;
  return 0;
}

int TExtra_Def_Form::Add_Chosen_Dict() {
  // The main entry is settled before the selection is read, because choosing it refills
  // ADD_DICT_LIST and an index taken earlier could point at another entry.
  if (F_Dict_Id.empty()) Choose_Main_Dict();
  const int i = ADD_DICT_LIST->Selected_Item();
  if (F_Dict_Id.empty() || i < 0 || i >= ADD_DICT_LIST->Items_Count()) return 0;
  const std::string id = Trim_Upper(ADD_DICT_LIST->Get_Buffer_Item(i));
  if (id.empty() || Row_Of(id) > 0) return 0;
  const O_Dict* d = get_session_dict(session_id(), id);
  int row = f_grid->Row_Count();
  if (row < 1 || f_grid->Empty_Row(row) != LOGIC_TRUE) row = f_grid->Add_Empty_Row();
  f_grid->astext("RELATED_DICT", row, id);
  O_Column* name = f_grid->get_column_by_id("RELATED_DICT_NAME");
  name->Set_AText(row, ADD_DICT_LIST->Get_AItem(i));
  name->Set_LText(row, ADD_DICT_LIST->Get_LItem(i));
  // An entry without a description gets an empty show type, matching the combo's refusal to be
  // edited for it; the others start with the code.
  f_grid->get_column_by_id("SHOW_DATA")->Set_AsText(row, Shows_Text(d) ? "CODE" : "");
  f_grid->get_column_by_id("COL_SIZE")->Set_AsNum(row, d ? d->Format.Length() : 0);
  f_grid->astext("OBJ_SEGMENT", row, "0");
  f_grid->Paint_Row(row);
  return row;
}

// Collects the rows and passes them on as one list. Without a known main entry nothing is written
// and the result is 0.
T_Result TExtra_Def_Form::Save_Extra() {
  const O_Dict* dict = F_Dict_Id.empty() ? nullptr : get_session_dict(session_id(), F_Dict_Id);
  if (dict == nullptr) return 0;
  std::vector<T_Extra_Obj_Def> objs;
  for (int r = 1; r <= f_grid->Row_Count(); ++r) {
    const std::string id = Trim_Upper(f_grid->astext("RELATED_DICT", r));
    // A blank row, such as the one an emptied grid may keep, is no object.
    if (id.empty()) continue;
    objs.push_back({id, Trim_Upper(f_grid->get_column_by_id("SHOW_DATA")->Get_AsText(r)),
                    static_cast<int>(f_grid->get_column_by_id("COL_SIZE")->Get_AsNum(r)),
                    Trim_Text(f_grid->astext("OBJ_SEGMENT", r)) == "1"});
  }
  // On a refusal the grid is left as it is, so the user's rows are still there for another try.
  if (const T_Result r = Save_Extra_Objs(session_id(), *dict, objs); r != 0) {
    Execute_Error(r);
    return r;
  }
  Execute_Error(DATA_SAVED);
  // Called directly, since Choose_Main_Dict would return early for the entry already shown; the
  // grid then holds what was really stored.
  Retrieve();
  return 0;
}

T_Result Open_Extra_Def_For(O_MedForm& form) {
  return Open_Dict_Admin_Form<TExtra_Def_Form>(form, TExtra_Def_Form::Form_Id);
}

// Must run before the form can be opened by its id or from a definition form's "DICT_ADD" entry.
void Register_Extra_Def_Form() {
  Register_Form_Class(TExtra_Def_Form::Form_Id, [](platform::Component* o) { return new TExtra_Def_Form(o); });
  Set_Form_Admin_Entry_Opener("DICT_ADD", [](O_MedForm& form, std::string_view) { return Open_Extra_Def_For(form); });
}

}  // namespace zyl
