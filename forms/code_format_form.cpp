/*
 * Lets an administrator edit the shape of a dictionary entry's codes: level widths, separator,
 * padding, serial numbering or a composition of segments. Choosing a module fills the entry list,
 * choosing an entry makes it F_Dict and copies its stored format to the screen, and Form_Format
 * turns the screen back into one definition that the width, the sample and the save work from.
 * F_Dict is the state the methods share, and a null F_Dict makes loading, width refresh and saving
 * do nothing. f_loading marks values set by code, so that change handlers do not answer them.
 * Methods clear it outright instead of restoring it, so a helper that uses it has to be called
 * after the caller's own silent stretch has ended. The helpers at namespace level take the session
 * and combos as arguments and hold no form state.
 */
#include "forms/code_format_form.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "controls/basic_controls.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "controls/dict_choices.h"
#include "controls/dict_edit.h"
#include "dictionary/companies.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/extra_data.h"
#include "dictionary/system_services.h"
#include "forms/form_decl.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "forms/med_form.h"
#include "forms/pre_form.h"
#include "forms/voucher_number_form.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/combo_column.h"
#include "grids/data_grid.h"
#include "platform/ui/pages.h"

namespace zyl {

namespace {

using enum T_Decl_Kind;

// The page ids are compared with upper-cased component names in Show_Page, so they have to stay in
// capitals.
constexpr const char* kLevels_Page = "LEVELS_PAGE";
constexpr const char* kSegments_Page = "SEGMENTS_PAGE";
// Index k holds the control of level k + 1, the same offset as in T_Code_Format_Def::Levels: index
// 0 is LEVEL1, index 8 is LEVEL9.
constexpr const char* kLevel_Ids[Code_Format_Levels] = {"LEVEL1", "LEVEL2", "LEVEL3", "LEVEL4", "LEVEL5",
                                                        "LEVEL6", "LEVEL7", "LEVEL8", "LEVEL9"};

// Built on the first call and kept for the life of the program; Build_Sample reads its caption
// width again later. Rows and columns count from 0 and start anew on each page, so level n stands
// in row (n - 1) / 2 and column (n - 1) % 2: LEVEL7 is row 3, column 0. Row 4 of the upper part
// leaves column 1 free for SAMPLE. The form's methods look controls up by these ids and mostly use
// the result without a null test, so an id changed here must change there too.
const T_Form_Decl& Id_Def_Decl() {
  static const T_Form_Decl decl{
      .Id = "ABS_ID_DEF_FORM",
      .ACaption = "تعريف شكل الأكواد",
      .LCaption = "ID Code Definitions",
      .Width = 720,
      .Columns = 2,
      .Caption_Width = 130,
      .Pages = {{.Id = kLevels_Page, .ACaption = "المستويات", .LCaption = "Levels"},
                {.Id = kSegments_Page, .ACaption = "المقاطع", .LCaption = "Segments"}},
      .Ctrls = {
          {.Id = "MODULES", .Kind = dkCombo, .ACaption = "البرامج", .LCaption = "Modules"},
          {.Id = "DICT_NAME", .Kind = dkCombo, .ACaption = "الإسم", .LCaption = "Name", .Col = 1},
          {.Id = "DICT_CAPTION", .ACaption = "الإسم", .LCaption = "Caption", .Row = 1},
          {.Id = "FORCE_TEXT", .Kind = dkCheck, .ACaption = "الإلتزام بالعنوان", .LCaption = "Force Caption", .Row = 1,
           .Col = 1},
          {.Id = "WIDTH", .Kind = dkNum, .ACaption = "العرض", .LCaption = "Width", .Row = 2},
          {.Id = "MAX_WIDTH", .Kind = dkNum, .ACaption = "أقصى عرض", .LCaption = "Max Width", .Row = 2, .Col = 1},
          {.Id = "DICT_SEPARATOR", .Kind = dkCombo, .ACaption = "الفاصل", .LCaption = "Separator", .Row = 3},
          {.Id = "PAD_ZERO", .Kind = dkCheck, .ACaption = "يملئ أصفار", .LCaption = "Pad Zeros", .Row = 3, .Col = 1},
          {.Id = "EDIT_FORMAT", .ACaption = "شكل الرقم", .LCaption = "Edit Mask", .Row = 4},
          {.Id = "DECIMALS", .Kind = dkNum, .ACaption = "علامة عشرية", .LCaption = "Decimals", .Row = 5},
          {.Id = "SEGMENTED", .Kind = dkCheck, .ACaption = "مقاطع", .LCaption = "Segmented", .Row = 5, .Col = 1},
          {.Id = "AUTO_SERIAL", .Kind = dkCheck, .ACaption = "مسلسل تلقائي", .LCaption = "Auto Number", .Row = 6},
          {.Id = "START_NUM", .ACaption = "بداية الترقيم", .LCaption = "Start ID", .Row = 6, .Col = 1},
          {.Id = "DICT_SELECTED", .Kind = dkCombo, .ACaption = "الرقم", .LCaption = "Object", .Row = 7},
          {.Id = "Load_Form_Dict_Btn", .Kind = dkButton, .ACaption = "&تحميل محتوات النموذج",
           .LCaption = "L&oad Form Controls", .Row = 7, .Col = 1},
          {.Id = "USE_SYSTEM_PREFIX", .Kind = dkCheck, .ACaption = "يستخدم رقم النظام",
           .LCaption = "Use System Prefix", .Row = 8},
          {.Id = "DATA_SEC_TYPE", .Kind = dkCombo, .ACaption = "نوع سرية البيانات", .LCaption = "Data Sec. Type",
           .Row = 8, .Col = 1},
          {.Id = "LEVEL1", .Kind = dkNum, .ACaption = "المستوى 1", .LCaption = "Level 1", .Page = kLevels_Page},
          {.Id = "LEVEL2", .Kind = dkNum, .ACaption = "المستوى 2", .LCaption = "Level 2", .Col = 1,
           .Page = kLevels_Page},
          {.Id = "LEVEL3", .Kind = dkNum, .ACaption = "المستوى 3", .LCaption = "Level 3", .Row = 1,
           .Page = kLevels_Page},
          {.Id = "LEVEL4", .Kind = dkNum, .ACaption = "المستوى 4", .LCaption = "Level 4", .Row = 1, .Col = 1,
           .Page = kLevels_Page},
          {.Id = "LEVEL5", .Kind = dkNum, .ACaption = "المستوى 5", .LCaption = "Level 5", .Row = 2,
           .Page = kLevels_Page},
          {.Id = "LEVEL6", .Kind = dkNum, .ACaption = "المستوى 6", .LCaption = "Level 6", .Row = 2, .Col = 1,
           .Page = kLevels_Page},
          {.Id = "LEVEL7", .Kind = dkNum, .ACaption = "المستوى 7", .LCaption = "Level 7", .Row = 3,
           .Page = kLevels_Page},
          {.Id = "LEVEL8", .Kind = dkNum, .ACaption = "المستوى 8", .LCaption = "Level 8", .Row = 3, .Col = 1,
           .Page = kLevels_Page},
          {.Id = "LEVEL9", .Kind = dkNum, .ACaption = "المستوى 9", .LCaption = "Level 9", .Row = 4,
           .Page = kLevels_Page},
          // The segments' grid stands on its page alone; this row only gives the page its height.
          {.Id = "SEGMENTS_AREA", .Kind = dkLabel, .Span = 2, .Rows = 5, .Page = kSegments_Page, .Caption_Width = 0},
      }};
  return decl;
}

// The SAMPLE edit stands beside the edit mask: a code edit with a format of its own.
const T_Ctrl_Decl kSample_Decl{.Id = "SAMPLE", .ACaption = "شكل الكود", .LCaption = "Sample", .Row = 4, .Col = 1};

}  // namespace

// A missing control is passed over, so callers can hand in the result of a lookup or cast
// directly.
void Enable_Format_Ctrl(O_Control* c, bool on) {
  if (c == nullptr) return;
  if (on)
    c->Enable_Ctrl();
  else
    c->Disable_Ctrl();
}

// Rounds to the nearest whole number instead of cutting off: "2.6" gives 3, "2.4" gives 2.
// Negative values come through, so callers that need a width clamp the result at 0.
int Whole_Number(const std::string& text) {
  return static_cast<int>(std::lround(static_cast<double>(Text2Num(Trim_Text(text)))));
}

// Hands the controls of a form to visit, one by one in index order. When the form was made just
// for this, it is destroyed on return, so visit must copy what it wants to keep and not store the
// references.
void For_Each_Definition_Form_Ctrl(std::string_view form_id, std::string_view session_id,
                                   const std::function<void(U_Abs_form& form, O_Control& ctrl)>& visit) {
  // A dictionary without a definition form has a blank id, and then there is nothing to visit.
  if (Trim_Text(form_id).empty()) return;
  // The user's open form of that id serves as it is (a form's name is unique among the open ones);
  // otherwise one is made only to read its controls, never shown, and freed.
  std::unique_ptr<o_Abs_form> made;
  // An open form stays with its owner; made holds just a form created here, so the user's own form
  // is not freed at the end.
  U_Abs_form* form = Find_Open_Form(form_id);
  if (form == nullptr) {
    // made keeps the object even when it turns out not to be a U_Abs_form, so it is freed in that
    // case too. The session is set before the controls are asked for.
    made.reset(Create_Form_By_Id(form_id));
    form = dynamic_cast<U_Abs_form*>(made.get());
    if (form != nullptr) form->session_id(session_id);
  }
  if (form == nullptr) return;
  O_Controls& ctrls = form->Form_Controls();
  for (int i = 0; i < ctrls.count(); ++i)
    if (O_Control* c = ctrls.Get_Index(i)) visit(*form, *c);
}

// Compares trimmed and without regard to case, and takes the first match. Without a match the
// selection stays as it was and the result is false. An empty value is a real value here: it finds
// an item whose stored text is empty, such as the separator's "None".
bool Choose_Combo_Value(O_ComboBox* box, std::string_view value) {
  if (box == nullptr) return false;
  for (int i = 0; i < box->Items_Count(); ++i)
    if (Trim_Upper(box->get_buffer_ltext(i)) == Trim_Upper(value)) {
      box->Selected_Item(i);
      return true;
    }
  return false;
}

// Empty both when nothing is selected and when the selected item stores an empty text; callers
// treat the two alike. The index is checked against the item count because a selection may be
// absent or outside the list.
std::string Combo_Value(const O_ComboBox* box) {
  if (box == nullptr) return {};
  const int i = box->Selected_Item();
  return i >= 0 && i < box->Items_Count() ? Trim_Text(box->get_buffer_ltext(i)) : std::string();
}

TAbs_ID_DEF_FORM::TAbs_ID_DEF_FORM(platform::Component* owner) : O_PForm(owner) {
  set_name(Form_Id);
  auto* prop = new O_PFrmProp(this);
  prop->Button_Caption.Assign("تسجـــيل البيان", "Save");
  prop->OnStartForm = [this](platform::Component*) { Start(); };
  // The declared controls come first: the sample is measured against EDIT_FORMAT, and the grid
  // looks for its page and for SEGMENTS_AREA.
  const T_Form_Layout layout = Build_Form_Decl(*this, Id_Def_Decl(), O_Custom_Bar::kHeight);
  Build_Sample();
  Build_Segment_Grid();
  Register_Controls();

  if (O_Control* c = Ctrl("DICT_CAPTION")) c->Single_Value(LOGIC_FALSE);  // a caption per language
  for (const char* id : {"WIDTH", "MAX_WIDTH"})
    if (O_Control* c = Ctrl(id)) c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  // "None" stores an empty text, which is what makes Has_Separator false and lets
  // Choose_Combo_Value select this item for a format without a separator.
  if (O_ComboBox* sep = Combo("DICT_SEPARATOR")) {
    sep->Add_raw_Item("", "", "بدون", "None");
    sep->Add_raw_Item("-", "-", "-", "-");
    sep->Add_raw_Item("/", "/", "/", "/");
    sep->Refresh_Lists();
  }
  // The stored texts are the digits of Data_Sec_Type: Load_Dict selects by std::to_string, and
  // Form_Format reads "1" as 1 and the rest as 0.
  if (O_ComboBox* sec = Combo("DATA_SEC_TYPE")) {
    sec->Add_raw_Item("0", "0", "حظر بيانات مختارة", "Prevent Selected Data");
    sec->Add_raw_Item("1", "1", "سماح ببيانات مختارة", "Allow Selected Data");
    sec->Refresh_Lists();
  }
  // The owner module is set before the entries are listed, since loading the prefix dictionaries
  // later asks Owner_Module_Id which definition form to read.
  if (O_Control* c = Ctrl("MODULES"))
    c->OnChangeValue = [this](O_Control&) {
      if (f_loading) return;
      Owner_Module_Id(Module_Id());
      Fill_Dict_List();
    };
  if (O_Control* c = Ctrl("DICT_NAME"))
    c->OnChangeValue = [this](O_Control&) {
      if (!f_loading) Load_Dict();
    };
  for (const char* id : kLevel_Ids)
    if (O_Control* c = Ctrl(id)) c->OnValidate = [this](O_Control& level, T_Logic& ok) { valid_Level(level, ok); };
  // DECIMALS shares the level check. It matches none of the level ids, so valid_Level tests the
  // levels as they stand and then refreshes the width.
  if (O_Control* c = Ctrl("DECIMALS")) c->OnValidate = [this](O_Control& level, T_Logic& ok) { valid_Level(level, ok); };
  for (const char* id : {"PAD_ZERO", "DICT_SEPARATOR", "FORCE_TEXT", "DATA_SEC_TYPE"})
    if (O_Control* c = Ctrl(id))
      c->OnChangeValue = [this](O_Control&) {
        if (!f_loading) Refresh_Width();
      };
  // The mask may be as long as the code but no longer: with WIDTH 5 a mask of length 5 passes and
  // one of 6 is refused. A refusal returns before the refresh, leaving width and sample as they
  // were.
  if (O_Control* c = Ctrl("EDIT_FORMAT"))
    c->OnValidate = [this](O_Control& mask, T_Logic& ok) {
      if (Text_Length(Trim_Text(mask.AsText())) > Whole_Number(Ctrl("WIDTH")->AsText())) {
        Execute_Error(MASK_TOO_LONG);
        ok = LOGIC_FALSE;
        return;
      }
      Refresh_Width();
    };
  if (O_Control* c = Ctrl("AUTO_SERIAL"))
    c->OnChangeValue = [this](O_Control&) {
      if (!f_loading) Auto_SerialChangeValue();
    };
  if (O_Control* c = Ctrl("SEGMENTED"))
    c->OnChangeValue = [this](O_Control&) {
      if (!f_loading) SegmentedChangeValue();
    };
  if (auto* b = dynamic_cast<o_button*>(find_component("Load_Form_Dict_Btn")))
    b->OnClick = [this](platform::Component&) { Load_Form_Dict_BtnClick(); };
  Set_PreValidations();
  (void)layout;
}

void TAbs_ID_DEF_FORM::Set_Form_Defaults() {
  // The base runs first, so that its defaults cannot replace the save handler set below.
  O_PForm::Set_Form_Defaults();
  // The save runs its own unit of work in the service; the process road's frame is not needed.
  OnDoIt([this](platform::Component&) { Save_Id(); });
}

// Get_Control is not const, hence the cast; the lookup itself changes nothing here. The result is
// null for an unknown id and for a component that is not an O_Control.
O_Control* TAbs_ID_DEF_FORM::Ctrl(std::string_view id) const {
  return dynamic_cast<O_Control*>(const_cast<TAbs_ID_DEF_FORM*>(this)->Get_Control(id));
}

O_ComboBox* TAbs_ID_DEF_FORM::Combo(std::string_view id) const { return dynamic_cast<O_ComboBox*>(Ctrl(id)); }

// A ticked box reads as the text "1". A missing control counts as not ticked.
bool TAbs_ID_DEF_FORM::Checked(std::string_view id) const {
  O_Control* c = Ctrl(id);
  return c != nullptr && Trim_Text(c->AsText()) == "1";
}

// False as well when no entry is loaded, so the rules for text codes apply then.
bool TAbs_ID_DEF_FORM::Numeric() const { return F_Dict != nullptr && F_Dict->Data_Type() == T_Data_Type::IS_NUMBER; }
// A code of levels: one whose codes must have a father, one whose table keeps each code's level (a
// tree such as the activities, which starts with one level and no separator), or one already stored
// in several levels or with a separator (the module definitions of levelled charts do not all set the
// flag; reading them as flat would drop their separator and levels at the next save, and would keep
// the user from reaching Level 2 at all).
bool TAbs_ID_DEF_FORM::Hierarchical() const {
  // Judged from the loaded dictionary and not from the screen: picking a separator or typing a
  // second level does not change the answer while the user edits. Has_Separator below, by
  // contrast, reads the screen.
  if (F_Dict == nullptr) return false;
  return F_Dict->Must_Has_Father == LOGIC_TRUE || !Trim_Text(F_Dict->Level_Fld_name).empty() ||
         F_Dict->Format.Max_levels() > 1 || !F_Dict->Format.Separator().empty();
}
bool TAbs_ID_DEF_FORM::Has_Separator() const { return !Combo_Value(Combo("DICT_SEPARATOR")).empty(); }

std::string TAbs_ID_DEF_FORM::Module_Id() const { return Combo_Value(Combo("MODULES")); }

// ---------------------------------------------------------------------------------------------
// Building

void TAbs_ID_DEF_FORM::Build_Sample() {
  // The sample borrows its size and place from the mask edit, so it follows a change of the
  // layout. A mask at left 100 with width 200 puts it at 300 plus kDecl_Gap. Without a placed mask
  // f_sample is not created, which is why Refresh_Width tests it.
  O_Control* mask = Ctrl("EDIT_FORMAT");
  if (mask == nullptr || mask->parent() == nullptr) return;
  f_sample = new O_EDIT(this);
  T_Placed place;
  place.Decl = &kSample_Decl;
  place.Width = mask->width();
  place.Height = mask->height();
  place.Top = mask->top();
  place.Left = mask->left() + mask->width() + kDecl_Gap;
  place.Caption_Width = Id_Def_Decl().Caption_Width;
  Place_Decl_Edit(*f_sample, *mask->parent(), place);
  f_sample->ID("SAMPLE");
}

void TAbs_ID_DEF_FORM::Build_Segment_Grid() {
  auto* sheet = dynamic_cast<platform::WinControl*>(find_component(kSegments_Page));
  auto* area = dynamic_cast<platform::Control*>(find_component("SEGMENTS_AREA"));
  if (sheet == nullptr) return;
  f_grid = new O_Grid(this);
  f_grid->set_name("SEGMENT_DEF_GRID");
  f_grid->ID("SEGMENT_DEF_GRID");
  f_grid->set_parent(sheet);
  // The layout has already given the label the room of the page, so the grid takes over its bounds
  // and the label is hidden. Without the label the grid spans the page less a margin on both
  // sides, 150 high.
  if (area != nullptr) {
    f_grid->set_bounds(area->left(), area->top(), area->width(), area->height());
    area->set_visible(false);
  } else {
    f_grid->set_bounds(kDecl_Margin, kDecl_Margin, sheet->width() - 2 * kDecl_Margin, 150);
  }
  f_grid->Append = LOGIC_TRUE;
  f_grid->No_PopupMenu(true);
  // Sets what the columns have in common and returns the column, so that the caller can narrow it
  // to its own type or change single properties. Init_Mode comes after Start_Mode because it has
  // to see the mode just chosen.
  auto add = [this](const char* id, T_Control_Type kind, int order, int width, const char* a, const char* l) {
    O_Column* col = f_grid->Add_column(id, kind);
    col->Order(order);
    col->Col_Width(width);
    col->Caption().Assign(a, l);
    col->Single_Value(LOGIC_TRUE);
    col->Start_Mode(T_Control_Mode::CONTROL_IS_EDITED);
    col->Init_Mode();
    return col;
  };
  add("COUNTER", T_Control_Type::IS_COUNTER_COLUMN, 0, 40, "", "")->Start_Mode(
      T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  // The static_cast relies on IS_COMBO_COLUMN giving an O_Combo_Column; the kind and the cast have
  // to change together. The same holds for SHOW_DATA.
  f_dict_col = static_cast<O_Combo_Column*>(
      add("DICT_COMBO", T_Control_Type::IS_COMBO_COLUMN, 1, 220, "مكون من", "Related ID"));
  f_show_col = static_cast<O_Combo_Column*>(
      add("SHOW_DATA", T_Control_Type::IS_COMBO_COLUMN, 2, 110, "نوع العرض", "Show Type"));
  // Fill_Segments writes "CODE" for a segment stored without a show type, so this value must
  // remain among the items.
  f_show_col->Add_raw_Item("CODE", "CODE", "الرقم", "Code");
  f_show_col->Add_raw_Item("TEXT", "TEXT", "الوصف", "Description");
  f_show_col->Refresh_Lists();
  add("ADDITIONAL_DATA", T_Control_Type::IS_CHECK, 3, 90, "بيان إضافى", "Add Data");
  add("SEG_AUTO_SERIAL", T_Control_Type::IS_CHECK, 4, 90, "مسلسل تلقائي", "Auto Serial");
  // The width follows from the row's dictionary and is not typed, so the editable mode given by
  // add is replaced and Init_Mode is run again.
  O_Column* size = add("COL_SIZE", T_Control_Type::IS_NUM_COLUMN, 5, 70, "العرض", "Width");
  size->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  size->Init_Mode();
  size->Decimals(0);
  // Choosing a segment's dictionary gives the row that dictionary's code width.
  f_dict_col->On_Change_Value = [this](O_Combo_Column& combo) {
    // Grid rows count from 1. A change reported while no valid row is current is ignored, since
    // there is no row to give the width to.
    const int row = f_grid->Current_Row();
    if (row < 1 || row > f_grid->Row_Count()) return;
    f_grid->get_column_by_id("COL_SIZE")->Set_AsNum(row, Code_Length(combo.Get_LText(row)));
    Refresh_Width();
  };
  // The segment's text can be shown only for a text dictionary with a table; an automatic serial
  // segment is no additional field.
  f_show_col->On_PreValid = [this](O_Column&, int row, T_Logic& ok) {
    // A row without a known dictionary is refused too, because what can be shown depends on the
    // dictionary's type and table.
    const O_Dict* d = get_session_dict(session_id(), Trim_Upper(f_dict_col->Get_LText(row)));
    if (d == nullptr || d->Data_Type() != T_Data_Type::IS_TEXT || d->Table_Info() == nullptr) ok = LOGIC_FALSE;
  };
  f_grid->get_column_by_id("ADDITIONAL_DATA")->On_PreValid = [this](O_Column&, int row, T_Logic& ok) {
    if (Trim_Text(f_grid->astext("SEG_AUTO_SERIAL", row)) == "1") ok = LOGIC_FALSE;
  };
  f_grid->Max_Lines(1);
  f_grid->Init_Data();
}

// ---------------------------------------------------------------------------------------------
// Start, the module and entry lists

void TAbs_ID_DEF_FORM::Start() {
  // The module combo is filled silently. Otherwise its change handler could load entries before
  // the list is complete; the same steps are run once by hand after the flag is cleared.
  f_loading = true;
  // Where the system does not use site ids there is no prefix to offer, so the box is taken off
  // the screen.
  if (O_Control* c = Ctrl("USE_SYSTEM_PREFIX"); c && Main_Sys_Params().Use_Site_ID() == LOGIC_FALSE)
    c->Ctrl_Org_Mode(T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN);
  f_grid->Language(Language());
  for (O_Column* c : f_grid->Cols().Items()) c->Language(Language());
  f_grid->Adjust_Grid();
  Fill_Modules();
  f_loading = false;
  Owner_Module_Id(Module_Id());
  Fill_Dict_List();
  // From here on Open_For_Dict refills the lists itself; before this point it just notes the entry
  // and leaves the filling to Start.
  f_started = true;
  // The values set while starting are not the user's edits, so the change mark is taken away last.
  DataChanged(LOGIC_FALSE);
}

// Module ids in upper case without repeats, in the order first met: linked, started, suite, then
// the known modules.
std::vector<std::string> Format_Form_Module_Ids(std::string_view session_id) {
  std::vector<std::string> ids;
  // Drops blank ids, the system module "00" and consolidation modules. An id for which no module
  // object is found is kept, and Fill_Format_Modules then shows the id in place of a name.
  auto take = [&](const std::string& id, const O_Module* m) {
    if (Trim_Text(id).empty() || id == "00" || (m != nullptr && m->Consolid_Module() == LOGIC_TRUE)) return;
    Add_If_Not_Exist(ids, Upper_Text(id));
  };
  // The modules of the program, then those the process knows (the system module's entries are
  // listed with every module).
  for (const T_Strings* list : {&Linked_Modules(), &Started_Modules(), &Suite_Modules()})
    for (const std::string& id : *list) take(id, get_session_module(session_id, id));
  const O_Modules_List& known = init_modules_list();
  for (int i = 0; i < known.count(); ++i)
    if (const O_Module* m = known.Get_Index(i)) take(m->Module_Id(), m);
  return ids;
}

// Refills the combo and selects the first module. With one module or none there is nothing to
// choose, so the combo is disabled. Selecting can reach the combo's change handler, so this form
// calls it with f_loading set.
void Fill_Format_Modules(O_ComboBox& box, std::string_view session_id, const std::vector<std::string>& ids) {
  box.clear_Lists();
  for (const std::string& id : ids) {
    const O_Module* m = get_session_module(session_id, id);
    box.Add_raw_Item(id, id, m ? m->Module_Name().AText() : id, m ? m->Module_Name().LText() : id);
  }
  box.Refresh_Lists();
  box.Selected_Item(0);
  Enable_Format_Ctrl(&box, box.Items_Count() > 1);
}

// A form opened for one dictionary offers just that dictionary's module, with "00" standing for an
// entry that names none.
void TAbs_ID_DEF_FORM::Fill_Modules() {
  std::vector<std::string> ids;
  if (f_fire_from_form == "1" && F_Dict != nullptr)
    ids.push_back(F_Dict->Module_Id.empty() ? std::string("00") : F_Dict->Module_Id);
  else
    ids = Format_Form_Module_Ids(session_id());
  Fill_Format_Modules(*Combo("MODULES"), session_id(), ids);
}

// Gathers the visible entries that accept lets through, over the given modules, sorted by id.
// accept also receives the module being read, so a caller can compare it with the entry's own
// module.
std::vector<T_Offered_Dict> Offered_Dicts(std::string_view session_id, const std::vector<std::string>& module_ids,
                                          const std::function<bool(const O_Dict&, const std::string&)>& accept) {
  std::vector<T_Offered_Dict> offered;
  for (const std::string& module : module_ids) {
    // The list lives for one pass of the loop, so the id and names are copied into the item
    // instead of keeping a pointer to the entry.
    std::unique_ptr<O_module_Dict_List> list = get_module_dicts(session_id, module);
    if (!list) continue;
    for (O_Dict* d : Dict_List_Entries(*list)) {
      if (d == nullptr || d->Dict_Visible != LOGIC_TRUE) continue;
      if (d->Ctrl_Mode() == T_Control_Mode::CONTROL_IS_ALWAYS_HIDDEN || d->Ctrl_Mode() == T_Control_Mode::CONTROL_IS_HIDDEN)
        continue;
      if (!accept(*d, module)) continue;
      T_Offered_Dict item{d->Id(), d->Obj_Name.AText(), d->Obj_Name.LText()};
      // An id met again replaces the earlier item in its place: with modules A and B both holding
      // the same id, the names from B are shown, and the id is offered once.
      const auto same = std::find_if(offered.begin(), offered.end(), [&](const T_Offered_Dict& o) { return o.Id == d->Id(); });
      if (same != offered.end())
        *same = std::move(item);
      else
        offered.push_back(std::move(item));
    }
  }
  std::sort(offered.begin(), offered.end(), [](const T_Offered_Dict& a, const T_Offered_Dict& b) { return a.Id < b.Id; });
  return offered;
}

void Fill_Dict_Names(O_ComboBox& box, const std::vector<T_Offered_Dict>& dicts) {
  box.clear_Lists();
  for (const T_Offered_Dict& d : dicts) box.Add_raw_Item(d.Id, d.Id, d.AName, d.LName);
  box.Refresh_Lists();
}

// Lists either the single entry the form was opened for or those of the chosen module, then loads
// the first one.
void TAbs_ID_DEF_FORM::Fill_Dict_List() {
  O_ComboBox* box = Combo("DICT_NAME");
  const std::string sid = session_id();
  const std::string module = Module_Id();
  std::vector<T_Offered_Dict> offered;
  if (f_fire_from_form == "1") {
    if (const O_Dict* d = get_session_dict(sid, f_only_dict)) offered.push_back({d->Id(), d->Obj_Name.AText(), d->Obj_Name.LText()});
  } else {
    // The module's basic entries and the shared ones.
    offered = Offered_Dicts(sid, {module}, [](const O_Dict& d, const std::string& m) {
      return d.Status == T_Dict_Status::dtBasic && (d.Module_Id == m || d.Module_Id == "00" || d.Module_Id.empty());
    });
  }
  // The names are replaced silently, because a change reported halfway would load an entry from a
  // list still being built.
  f_loading = true;
  Fill_Dict_Names(*box, offered);
  f_loading = false;
  // The first entry is loaded explicitly, not left to the combo's handler. With an empty list
  // F_Dict is cleared, so that a save cannot reach the entry of the module shown before.
  if (box->Items_Count() > 0) {
    box->Selected_Item(0);
    Load_Dict();
  } else {
    F_Dict = nullptr;
  }
}

// False when the value is not in the list. Nothing is loaded here; that is left to the combo's
// change handler. An entry can be found just among those of the current module, so the module has
// to be chosen first.
bool TAbs_ID_DEF_FORM::Choose_Module(std::string_view module_id) { return Choose_Combo_Value(Combo("MODULES"), module_id); }
bool TAbs_ID_DEF_FORM::Choose_Dict(std::string_view dict_id) { return Choose_Combo_Value(Combo("DICT_NAME"), dict_id); }

// Ties the form to one dictionary. Both orders work: before Start the choice is noted and Start
// fills the lists from it, afterwards the lists are refilled at once. An unknown id sets the mark
// to "0", and the form then offers the modules and entries as usual.
void TAbs_ID_DEF_FORM::Open_For_Dict(std::string_view dict_id) {
  f_only_dict = Trim_Upper(dict_id);
  F_Dict = get_session_dict(session_id(), f_only_dict);
  f_fire_from_form = F_Dict != nullptr ? "1" : "0";
  if (f_started) {
    f_loading = true;
    Fill_Modules();
    f_loading = false;
    Fill_Dict_List();
  }
}

// Shows the stored format of the chosen entry and drops what was on the screen. The prefix list is
// emptied even when no entry is found, so that it does not keep the previous entry's choice.
void TAbs_ID_DEF_FORM::Load_Dict() {
  const std::string id = Combo_Value(Combo("DICT_NAME"));
  F_Dict = id.empty() ? nullptr : get_session_dict(session_id(), id);
  if (O_ComboBox* sel = Combo("DICT_SELECTED")) sel->clear_Lists();
  if (F_Dict == nullptr) return;
  // The segments are brought into the dictionary before its format is read, because Fill_Segments
  // and Code_Format_Def work from what F_Dict holds.
  load_dict_segments(*F_Dict);
  const T_Code_Format_Def def = Read_Code_Format(*F_Dict);
  // Silent from here to the end of the assignments: a handler answering one value would build a
  // format from a mix of the old entry and the new one.
  f_loading = true;
  if (O_Control* c = Ctrl("DICT_CAPTION")) {
    // The two captions go to their language buffers, and then the one of the current language is
    // brought to the screen.
    if (O_Value* v = c->Get_Buffer(T_Language::ARABIC)) v->AsText(def.ACaption);
    if (O_Value* v = c->Get_Buffer(T_Language::LATIN)) v->AsText(def.LCaption);
    c->DoBuffer2Screen(c->Language());
  }
  Ctrl("FORCE_TEXT")->AsText(def.Force_Text == LOGIC_TRUE ? "1" : "0");
  for (int k = 0; k < Code_Format_Levels; ++k) {
    // Unused levels are left blank, not "0", since the rule for EDIT_FORMAT tests LEVEL2 for an
    // empty text. A segmented code shows its first level alone: stored levels 8 and 2 appear as 8
    // and blank.
    const int w = def.Segmented == LOGIC_TRUE && k > 0 ? 0 : def.Levels[static_cast<std::size_t>(k)];
    Ctrl(kLevel_Ids[k])->AsText(w > 0 ? std::to_string(w) : std::string());
  }
  Ctrl("WIDTH")->AsText(std::to_string(F_Dict->Format.Length()));
  Ctrl("MAX_WIDTH")->AsText(std::to_string(Code_Format_Max_Width(*F_Dict)));
  Ctrl("PAD_ZERO")->AsText(def.Pad_Zero == LOGIC_TRUE ? "1" : "0");
  Ctrl("USE_SYSTEM_PREFIX")->AsText(def.Use_System_Prefix == LOGIC_TRUE ? "1" : "0");
  Ctrl("EDIT_FORMAT")->AsText(def.Edit_Format);
  Ctrl("SEGMENTED")->AsText(def.Segmented == LOGIC_TRUE ? "1" : "0");
  Ctrl("DECIMALS")->AsText(Numeric() ? std::to_string(def.Decimals) : std::string());
  std::string separator = def.Separator;
  // Only a code of levels or segments has anything to separate.
  if (!Hierarchical() && def.Segmented != LOGIC_TRUE) separator.clear();
  // An empty separator selects the "None" item.
  Choose_Combo_Value(Combo("DICT_SEPARATOR"), separator);
  Ctrl("AUTO_SERIAL")->AsText(def.Auto_Serial == LOGIC_TRUE ? "1" : "0");
  Ctrl("START_NUM")->AsText(def.Start_Num);
  Choose_Combo_Value(Combo("DATA_SEC_TYPE"), std::to_string(def.Data_Sec_Type));
  // The stored prefix is listed alone, so that it is shown and goes back unchanged at the next
  // save without opening the definition form. The blank item is index 0, which makes the prefix
  // index 1. Its id serves as the name when the dictionary is not found.
  if (!def.Prefix_Dict_Id.empty())
    if (O_ComboBox* sel = Combo("DICT_SELECTED")) {
      const O_Dict* prefix = get_session_dict(session_id(), def.Prefix_Dict_Id);
      sel->Add_raw_empty_Item();
      sel->Add_raw_Item(def.Prefix_Dict_Id, def.Prefix_Dict_Id, prefix ? prefix->Obj_Name.AText() : def.Prefix_Dict_Id,
                        prefix ? prefix->Obj_Name.LText() : def.Prefix_Dict_Id);
      sel->Refresh_Lists();
      sel->Selected_Item(1);
    }
  // Cleared before the calls below, which set and clear the flag themselves.
  f_loading = false;
  const bool auto_serial = def.Auto_Serial == LOGIC_TRUE;
  Enable_Format_Ctrl(dynamic_cast<O_Control*>(find_component("Load_Form_Dict_Btn")), auto_serial);
  if (auto* b = dynamic_cast<platform::Control*>(find_component("Load_Form_Dict_Btn"))) b->set_enabled(auto_serial);
  // Run by hand because the handler was silent: it fills the segment rows, shows the right page
  // and, for a segmented code, unticks AUTO_SERIAL and PAD_ZERO.
  SegmentedChangeValue();
  Refresh_Width();
  // Last, so that the values just loaded do not count as changes by the user.
  DataChanged(LOGIC_FALSE);
}

// ---------------------------------------------------------------------------------------------
// The format being defined

T_Code_Format_Def TAbs_ID_DEF_FORM::Form_Format() const {
  // Reads the whole screen into a definition without changing the form or F_Dict. It does not
  // check the values: the levels are tested by valid_Level, and Save_Code_Format reports a refusal
  // by its result.
  T_Code_Format_Def def;
  if (O_Control* c = Ctrl("DICT_CAPTION")) {
    if (O_Value* v = c->Get_Buffer(T_Language::ARABIC)) def.ACaption = Trim_Text(v->AsText());
    if (O_Value* v = c->Get_Buffer(T_Language::LATIN)) def.LCaption = Trim_Text(v->AsText());
  }
  def.Force_Text = Checked("FORCE_TEXT") ? LOGIC_TRUE : LOGIC_FALSE;
  for (int k = 0; k < Code_Format_Levels; ++k)
    def.Levels[static_cast<std::size_t>(k)] = std::max(0, Whole_Number(Ctrl(kLevel_Ids[k])->AsText()));
  def.Separator = Combo_Value(Combo("DICT_SEPARATOR"));
  def.Pad_Zero = Checked("PAD_ZERO") ? LOGIC_TRUE : LOGIC_FALSE;
  def.Edit_Format = Trim_Text(Ctrl("EDIT_FORMAT")->AsText());
  // Blank or negative input must not become a negative count, so it is clamped at 0, as the levels
  // are.
  def.Decimals = std::max(0, Whole_Number(Ctrl("DECIMALS")->AsText()));
  def.Auto_Serial = Checked("AUTO_SERIAL") ? LOGIC_TRUE : LOGIC_FALSE;
  def.Start_Num = Trim_Text(Ctrl("START_NUM")->AsText());
  def.Prefix_Dict_Id = Combo_Value(Combo("DICT_SELECTED"));
  def.Use_System_Prefix = Checked("USE_SYSTEM_PREFIX") ? LOGIC_TRUE : LOGIC_FALSE;
  def.Segmented = Checked("SEGMENTED") ? LOGIC_TRUE : LOGIC_FALSE;
  def.Data_Sec_Type = Combo_Value(Combo("DATA_SEC_TYPE")) == "1" ? 1 : 0;
  // Rows count just while SEGMENTED is ticked, and a row without a dictionary is skipped, so the
  // empty line at the end of the grid does not become a segment. The order of the rows is the
  // order of the segments.
  if (def.Segmented == LOGIC_TRUE && f_grid != nullptr)
    for (int r = 1; r <= f_grid->Row_Count(); ++r) {
      const std::string dict = Trim_Upper(f_dict_col->Get_LText(r));
      if (dict.empty()) continue;
      def.Segments.push_back({dict, Trim_Upper(f_show_col->Get_LText(r)),
                              Trim_Text(f_grid->astext("ADDITIONAL_DATA", r)) == "1" ? LOGIC_TRUE : LOGIC_FALSE,
                              Trim_Text(f_grid->astext("SEG_AUTO_SERIAL", r)) == "1" ? LOGIC_TRUE : LOGIC_FALSE});
    }
  return def;
}

// 0 for a blank or unknown dictionary, so such a row adds no width of its own to the grid's
// column.
int TAbs_ID_DEF_FORM::Code_Length(std::string_view dict_id) const {
  const O_Dict* d = get_session_dict(session_id(), Trim_Upper(dict_id));
  return d == nullptr ? 0 : d->Format.Length();
}

// Works out the code width from the screen and brings WIDTH, the levels of a segmented code and
// the sample in line with it. It ends with f_loading cleared, so a caller must not count on its
// own silent stretch lasting past this call.
void TAbs_ID_DEF_FORM::Refresh_Width() {
  if (F_Dict == nullptr) return;
  const T_Code_Format_Def def = Form_Format();
  const int width = Code_Format_Width(session_id(), def);
  f_loading = true;
  if (def.Segmented == LOGIC_TRUE) {
    // A segmented code is one level as wide as its segments.
    Ctrl("LEVEL1")->AsText(std::to_string(width));
    // The further levels are blanked, so that a width left over from a levelled format is not read
    // as part of the segmented one.
    for (int k = 1; k < Code_Format_Levels; ++k) Ctrl(kLevel_Ids[k])->AsText("");
  }
  Ctrl("WIDTH")->AsText(std::to_string(width));
  f_loading = false;
  // The sample takes the format being defined and starts empty.
  if (f_sample != nullptr) {
    O_Format& format = f_sample->Format();
    std::array<int, Code_Format_Levels> levels = def.Levels;
    // def was read before LEVEL1 was rewritten above, so its levels are replaced here: a segmented
    // width of 12 becomes 12 followed by zeros. At least 1 is kept for a code without segments so
    // far.
    if (def.Segmented == LOGIC_TRUE) levels = {std::max(1, width)};
    // Counts the levels up to the first unused one. Widths 2, 3, 0 give n = 2; with no level at
    // all n = 0, and the sample still gets one level of width 1, so that its format is not empty.
    int n = 0;
    while (n < Code_Format_Levels && levels[static_cast<std::size_t>(n)] > 0) ++n;
    format.Levels().Clear();
    format.Levels().Count(std::max(1, n));
    // The format's levels count from 1, the array from 0.
    for (int k = 1; k <= std::max(1, n); ++k)
      format.Levels().Put(k, std::max(1, levels[static_cast<std::size_t>(k - 1)]));
    format.Separator(def.Separator);
    format.Pad_Zero = def.Pad_Zero;
    // Applied after levels, separator and padding are in place; the old text is then cleared, as
    // it was entered under the former format.
    f_sample->Set_Format();
    f_sample->Clear_Data();
  }
}

void TAbs_ID_DEF_FORM::valid_Level(O_Control& level, T_Logic& ok) {
  if (f_loading) return;
  // Starts from the screen and puts the value being checked over its own level, so the levels are
  // judged together and not one alone.
  T_Code_Format_Def def = Form_Format();
  // The value being typed is the control's own, not yet in the form's other reads.
  for (int k = 0; k < Code_Format_Levels; ++k)
    if (&level == Ctrl(kLevel_Ids[k])) def.Levels[static_cast<std::size_t>(k)] = std::max(0, Whole_Number(level.AsText()));
  // Refused levels keep the user in the control with the reason shown, and the width stays that of
  // the last accepted levels.
  if (const T_Result r = Check_Code_Levels(def.Levels); r != 0) {
    Execute_Error(r);
    ok = LOGIC_FALSE;
    return;
  }
  Refresh_Width();
}

// Brings the other controls in line with the AUTO_SERIAL box. Turning it on reduces levels 3 and 2
// with "-" to one level of 3, padded and without separator; turning it off clears the start
// number.
void TAbs_ID_DEF_FORM::Auto_SerialChangeValue() {
  const bool on = Checked("AUTO_SERIAL");
  if (auto* b = dynamic_cast<platform::Control*>(find_component("Load_Form_Dict_Btn"))) b->set_enabled(on);
  Enable_Format_Ctrl(Ctrl("DICT_SELECTED"), on);
  // Unticking SEGMENTED and setting the separator below would otherwise call their handlers while
  // the format is half changed.
  f_loading = true;
  if (!on) {
    Ctrl("START_NUM")->AsText("");
  } else {
    // An automatic number is one level of digits.
    Ctrl("PAD_ZERO")->AsText("1");
    Choose_Combo_Value(Combo("DICT_SEPARATOR"), "");
    Ctrl("SEGMENTED")->AsText("0");
    for (int k = 1; k < Code_Format_Levels; ++k) Ctrl(kLevel_Ids[k])->AsText("");
  }
  f_loading = false;
  // SEGMENTED was unticked silently, so its follow-up is run here to disable the grid and switch
  // the page. As the box is now "0", that method skips its first branch and leaves PAD_ZERO
  // ticked.
  if (on) SegmentedChangeValue();
  Refresh_Width();
}

// The counterpart of Auto_SerialChangeValue: a segmented code is neither an automatic number nor
// padded as a whole. The two boxes are unticked silently, so the two methods do not call each
// other in a circle.
void TAbs_ID_DEF_FORM::SegmentedChangeValue() {
  const bool on = Checked("SEGMENTED");
  if (on) {
    f_loading = true;
    Ctrl("AUTO_SERIAL")->AsText("0");
    Ctrl("PAD_ZERO")->AsText("0");
    f_loading = false;
  }
  if (f_grid != nullptr) f_grid->set_enabled(on);
  // The rows are built again from the dictionary's stored segments, so rows entered but not saved
  // are lost when the box is toggled.
  Fill_Segments();
  Show_Page();
  Refresh_Width();
}

// One page shows, the one SEGMENTED calls for; the other's tab is hidden (a page shows only with its
// own tab, so the one shown keeps it).
void TAbs_ID_DEF_FORM::Show_Page() {
  auto* pages = dynamic_cast<platform::PageControl*>(find_component("DECL_PAGES"));
  if (pages == nullptr) return;
  const std::string wanted = Checked("SEGMENTED") ? kSegments_Page : kLevels_Page;
  // The wanted page is made visible and active before the other tab is hidden, so the active page
  // is not the one being hidden.
  for (int i = 0; i < pages->page_count(); ++i)
    if (Upper_Text(pages->page(i)->name()) == wanted) {
      pages->page(i)->set_tab_visible(true);
      pages->set_active_page_index(i);
    }
  for (int i = 0; i < pages->page_count(); ++i)
    if (Upper_Text(pages->page(i)->name()) != wanted) pages->page(i)->set_tab_visible(false);
}

void TAbs_ID_DEF_FORM::Fill_Segments() {
  if (f_grid == nullptr) return;
  // Refills the choices of the segment column, then the rows from F_Dict. The choices come first,
  // since the rows select among them.
  const std::string sid = session_id();
  // The segments are codes of the company's visible basic dictionaries, the edited one excepted.
  f_dict_col->Items_Count(0);
  // entries holds pointers taken from dicts, so dicts has to live until Dict_Name_Rows has turned
  // them into rows.
  O_Dict_Copy_List dicts;
  T_Dict_Status_Set statuses;
  statuses.include(T_Dict_Status::dtBasic);
  collect_visible_dicts(sid, dicts, Module_Id(), statuses);
  std::vector<O_Dict*> entries;
  for (int i = 0; i < dicts.count(); ++i)
    if (O_Dict* d = dicts.Get_Item(i)) entries.push_back(d);
  for (const O_Item_Row& row : Dict_Name_Rows(entries, F_Dict ? F_Dict->Id() : std::string(), LOGIC_FALSE))
    f_dict_col->Add_raw_Item(row.buffer_arabic, row.buffer_latin, row.arabic, row.latin);
  f_dict_col->Refresh_Lists();
  f_grid->Init_Data();
  // Without SEGMENTED the grid keeps its choices but shows no segments.
  if (F_Dict == nullptr || !Checked("SEGMENTED")) return;
  const O_Segments& segments = F_Dict->Format.Segments();
  for (int i = 0; i < segments.Count(); ++i) {
    const O_Segment* s = segments.Get_Segment(i);
    if (s == nullptr) continue;
    // Uses the last row when it is still empty and adds one otherwise, so the first segment fills
    // the line a fresh grid may already have instead of leaving a gap above it.
    int row = f_grid->Row_Count();
    if (row < 1 || f_grid->Empty_Row(row) != LOGIC_TRUE) row = f_grid->Add_Empty_Row();
    f_dict_col->Set_AsText(row, s->Related_Dict);
    f_show_col->Set_AsText(row, s->Show_Type.empty() ? std::string("CODE") : Trim_Upper(s->Show_Type));
    f_grid->astext("ADDITIONAL_DATA", row, s->Is_Additional == LOGIC_TRUE ? "1" : "0");
    f_grid->astext("SEG_AUTO_SERIAL", row, s->Auto_Serial == LOGIC_TRUE ? "1" : "0");
    // Written for this row directly: the column's change handler works on the grid's current row,
    // which need not be the one being filled.
    f_grid->get_column_by_id("COL_SIZE")->Set_AsNum(row, Code_Length(s->Related_Dict));
    f_grid->Paint_Row(row);
  }
}

// ---------------------------------------------------------------------------------------------
// Which controls can be entered

void TAbs_ID_DEF_FORM::Set_PreValidations() {
  // Ties a control to the condition under which it can be entered. The conditions are evaluated
  // when the user tries to enter, so they follow the boxes and the loaded entry without being set
  // again.
  struct Rule {
    const char* id;
    std::function<bool()> enterable;
  };
  // A numeric entry can be given decimals but no padding, separator, segments or serial. For a
  // text entry AUTO_SERIAL opens the start number and closes the shape controls. The mask is for a
  // plain code of one level: ticking PAD_ZERO, choosing a separator or filling LEVEL2 shuts it.
  const Rule rules[] = {
      {"PAD_ZERO", [this] { return !Numeric() && !Checked("AUTO_SERIAL"); }},
      {"DICT_SEPARATOR", [this] { return !Numeric() && Hierarchical() && !Checked("AUTO_SERIAL"); }},
      {"DATA_SEC_TYPE", [this] { return !Numeric() && Hierarchical() && !Checked("AUTO_SERIAL"); }},
      {"SEGMENTED", [this] { return !Numeric() && !Checked("AUTO_SERIAL"); }},
      {"START_NUM", [this] { return !Numeric() && Checked("AUTO_SERIAL"); }},
      {"DICT_SELECTED", [this] { return Checked("AUTO_SERIAL"); }},
      {"DECIMALS", [this] { return Numeric(); }},
      {"AUTO_SERIAL", [this] { return !Numeric(); }},
      {"USE_SYSTEM_PREFIX", [this] { return !Numeric(); }},
      {"EDIT_FORMAT",
       [this] { return !Checked("PAD_ZERO") && !Has_Separator() && Trim_Text(Ctrl("LEVEL2")->AsText()).empty(); }},
  };
  for (const Rule& rule : rules)
    if (O_Control* c = Ctrl(rule.id))
      c->OnPreValidate = [enterable = rule.enterable](O_Control&, T_Logic& ok) {
        if (!enterable()) ok = LOGIC_FALSE;
      };
  // Starts at index 1: LEVEL1 gets no rule, since a flat or serial code needs its one width too.
  // The further levels are for hierarchical codes without a serial.
  for (int k = 1; k < Code_Format_Levels; ++k)
    if (O_Control* c = Ctrl(kLevel_Ids[k]))
      c->OnPreValidate = [this](O_Control&, T_Logic& ok) {
        if (Checked("AUTO_SERIAL") || !Hierarchical()) ok = LOGIC_FALSE;
      };
}

// ---------------------------------------------------------------------------------------------
// Loading the prefix dictionaries and saving

void TAbs_ID_DEF_FORM::Load_Form_Dict_BtnClick() {
  // Offers the dictionaries used on the entry's own definition form as the prefix of its serial
  // number.
  O_ComboBox* sel = Combo("DICT_SELECTED");
  if (F_Dict == nullptr || sel == nullptr) return;
  const std::string form_id = F_Dict->Module_Form_Id(Owner_Module_Id());
  sel->clear_Lists();
  sel->Add_raw_empty_Item();
  std::vector<std::string> seen;
  For_Each_Definition_Form_Ctrl(form_id, session_id(), [&](U_Abs_form& form, O_Control& c) {
    const std::string dict = Trim_Upper(c.Dict_ID());
    // Controls without a dictionary, external controls and the form's key control are left out;
    // the key is the code being numbered and cannot be its own prefix.
    if (dict.empty() || c.External_Ctrl() || form.Is_Key_Control(c) == LOGIC_TRUE) return;
    // A dictionary used by several controls is offered once, at the place of the first.
    if (std::find(seen.begin(), seen.end(), dict) != seen.end()) return;
    seen.push_back(dict);
    const O_Dict* d = get_session_dict(session_id(), dict);
    sel->Add_raw_Item(dict, dict, d ? d->Obj_Name.AText() : dict, d ? d->Obj_Name.LText() : dict);
  });
  sel->Refresh_Lists();
  // The blank item is selected, so an earlier prefix is dropped from the definition until the user
  // picks one again.
  sel->Selected_Item(0);
}

// Saves what Form_Format reads from the screen. With no entry loaded it returns 0 without a
// message. On a refusal the reason is shown and the screen stays as typed, so the user can correct
// it.
T_Result TAbs_ID_DEF_FORM::Save_Id() {
  if (F_Dict == nullptr) return 0;
  const T_Result r = Save_Code_Format(session_id(), *F_Dict, Form_Format());
  if (r != 0) {
    Execute_Error(r);
    return r;
  }
  // The segments are read again and the entry reloaded, so the screen shows what was stored and
  // the change mark is cleared. Execute_Error also carries the success message.
  load_dict_segments(*F_Dict);
  Execute_Error(DATA_SAVED);
  Load_Dict();
  return 0;
}

T_Result Open_Code_Format_For(O_MedForm& form) {
  // A voucher entry's numbers are defined on the voucher numbering form.
  const O_Dict* dict = get_session_dict(form.session_id(), form.Dict_ID());
  // A form whose dictionary is not found counts as no voucher and gets the general code form.
  const bool voucher = dict != nullptr && dict->Status == T_Dict_Status::dtVoucher;
  return voucher ? Open_Dict_Admin_Form<TAbs_ID_Vouchers>(form, TAbs_ID_Vouchers::Form_Id)
                 : Open_Dict_Admin_Form<TAbs_ID_DEF_FORM>(form, TAbs_ID_DEF_FORM::Form_Id);
}

// Makes both forms known by id with a factory that takes the owner, and ties the menu entry to its
// opener. It has to run before a form is asked for by these ids.
void Register_Code_Format_Form() {
  Register_Form_Class(TAbs_ID_DEF_FORM::Form_Id, [](platform::Component* o) { return new TAbs_ID_DEF_FORM(o); });
  // The menu item names the voucher numbering form by its class's name.
  Register_Form_Class(TAbs_ID_Vouchers::Form_Id, [](platform::Component* o) { return new TAbs_ID_Vouchers(o); },
                      "ABS_ID_VOUCHERS");
  // A definition form's "Code formating" opens the form of its own dictionary.
  Set_Form_Admin_Entry_Opener("DICT_ID_FORMAT", [](O_MedForm& form, std::string_view) { return Open_Code_Format_For(form); });
}

}  // namespace zyl
