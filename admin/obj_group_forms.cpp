/*
 * Edits a named group of users: an id, two names and a grid of member codes. One base form serves
 * two dictionaries, and the base dictionary id passed by each subclass selects the captions, the
 * storage and whether rows carry a member kind. Leaving the id box runs Valid_doc, which completes
 * the id and loads the group; Save_Click collects the boxes and grid rows into a T_Obj_Group and
 * stores it. f_loaded_id remembers which id the form shows, so the same group is not loaded over
 * unsaved edits.
 */
#include "admin/obj_group_forms.h"

#include "admin/admin_search_forms.h"
#include "admin/dict_choice.h"
#include "admin/approval_levels.h"
#include "dictionary/basic_class.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "forms/form_props.h"
#include "foundation/basic_session.h"
#include "foundation/message_box.h"
#include "controls/search_lookup.h"
#include "foundation/text.h"
#include "database/records.h"
#include "forms/form_registry.h"
#include "forms/search_form.h"
#include "grids/column.h"
#include "grids/combo_column.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/misc_controls.h"

namespace zyl {

namespace {

constexpr int kGroup_Width = 520;
constexpr int kGroup_Caption_Width = 150;
constexpr int kGroup_Row = 32;

// Holds an id with its two captions. Take_Language builds these at run time, because the first
// caption depends on the group dictionary.
struct T_Group_Box {
  const char* Id;
  const char* ACaption;
  const char* LCaption;
};

}  // namespace

TObj_Group_Form::TObj_Group_Form(platform::Component* owner, std::string_view form_id, std::string_view base_dict_id,
                                 std::string_view grid_id, std::string_view member_column)
    : o_preForm(owner), f_base_dict_id(base_dict_id), f_member_column(member_column) {
  set_name(std::string(form_id));
  auto* prop = new O_PREFrmProp(this);
  prop->Id(form_id);
  System_Form(LOGIC_TRUE);
  for (int i = 0; i < 3; ++i) {
    // The edits carry these names, and Edit() finds them by name, so a change here must be made in
    // its callers too.
    static constexpr const char* kIds[3] = {"DICT_TYPE_ID", "ANAME", "LNAME"};
    auto* label = new platform::Label(this);
    label->set_name(std::string(kIds[i]) + "_LBL");
    label->set_parent(this);
    f_labels[i] = label;
    auto* edit = new platform::Edit(this);
    edit->set_name(kIds[i]);
    edit->set_parent(this);
    // Eight characters for the group id, 100 for either name.
    edit->set_max_length(i == 0 ? 8 : 100);
    f_edits[i] = edit;
  }
  // The result is ignored and the focus may always leave; a failed load has already been shown by
  // Valid_doc.
  f_edits[0]->on_exit = [this](platform::Component&, bool& allow) {
    Valid_doc();
    allow = true;
  };
  f_grid = new O_Admin_List_Grid(this);
  f_grid->set_name(std::string(grid_id));
  f_grid->ID(grid_id);
  f_grid->set_parent(this);
  f_grid->set_bounds(8, 8 + 3 * kGroup_Row, kGroup_Width - 16, 220);
  O_Column* member = f_grid->Add_column(f_member_column, T_Control_Type::IS_TEXT_EDIT);
  member->Order(1);
  member->Col_Width(140);
  member->Single_Value(LOGIC_TRUE);
  // The users' dictionary: its search on F5 (the users only), its code format.
  member->Dict_ID("S_USER");
  member->No_Duplication = '1';
  // Valid_Member shows the error itself, so only the refusal is passed to the grid.
  member->On_Valid = [this](O_Column&, int row, T_Logic& ok) {
    if (Valid_Member(row) != 0) ok = LOGIC_FALSE;
  };
  // Only this dictionary's rows name a kind. Member_Dict and Start_Form rely on the flag, as the
  // DETAIL_DICT_ID column exists only when it is set.
  f_typed_kind = f_base_dict_id == "S_DICT_OBJ_GRP";
  if (f_typed_kind) {
    // Each row names its member's dictionary; the users' is the only kind offered, so the column
    // keeps the users' dictionary and a row naming another kind is refused in Valid_Member.
    auto* kind = dynamic_cast<O_Combo_Column*>(f_grid->Add_column("DETAIL_DICT_ID", T_Control_Type::IS_COMBO_COLUMN));
    kind->Bind_Fields("DETAIL_DICT_ID", "DETAIL_DICT_ID");
    kind->Order(3);
    kind->Caption().Assign("نوع العنصر", "Obj Type");
    kind->Start_Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
    kind->Ctrl_Mode(T_Control_Mode::CONTROL_IS_HIDDEN);
    // The column is hidden, so a row has to receive its kind here rather than from the user.
    kind->Init_Event = [](O_Value& value) { value.AsText("S_USER"); };
    kind->OnCellChange = [this](O_Column&, int row) {
      O_Column* m = f_grid->get_column_by_id(f_member_column);
      // The code is judged again against the row's dictionary.
      if (!Trim_Text(m->Get_AsText(row)).empty()) m->force_Validate_Cell(row);
    };
  }
  // Display only: Fill_Names writes this column, and Save_Click does not read it.
  O_Column* name = f_grid->Add_column("USER_NAME", T_Control_Type::IS_TEXT_EDIT);
  name->Order(2);
  name->Col_Width(300);
  name->Single_Value(LOGIC_TRUE);
  name->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  f_grid->Adjust_Grid();
  f_grid->Height_In_Rows(8);
  Make_List_Grid(*f_grid);
  auto button = [this](const char* id) {
    auto* b = new platform::PushButton(this);
    b->set_name(id);
    b->set_parent(this);
    return b;
  };
  f_save = button("Save_Btn");
  f_save->on_click = [this](platform::Component&) { Save_Click(); };
  f_delete = button("Delete_Btn");
  f_delete->on_click = [this](platform::Component&) {
    // The question is asked here and not in Delete_Click, so code that calls Delete_Click directly
    // deletes without asking.
    if (confirm_msg("هل تريد إلغاء المجموعة ؟", "Delete this group ?", T_Confirm_Risk::crDestructive) == LOGIC_TRUE) Delete_Click();
  };
  // Taken after Height_In_Rows, since the grid's final height decides where the buttons and the
  // lower edge go.
  set_client_size(kGroup_Width, f_grid->top() + f_grid->height() + 44);
  set_key_preview(true);  // F2 from any box
  Register_Controls();
  Take_Language();
}

// Null for a name that is not an edit of this form; the callers here pass only the three names
// from the constructor and use the result unchecked.
platform::Edit* TObj_Group_Form::Edit(std::string_view id) const {
  return dynamic_cast<platform::Edit*>(find_component(id));
}

void TObj_Group_Form::Take_Language() {
  const bool arabic = Language() == T_Language::ARABIC;
  const bool approval = f_base_dict_id == "S_APPROVE_GRP";
  const T_Group_Box boxes[3] = {
      approval ? T_Group_Box{"DICT_TYPE_ID", "رقم مجموعة الإعتماد", "Approval Grp. ID"}
               : T_Group_Box{"DICT_TYPE_ID", "رقم مجموعة العناصر", "Objects Grp. ID"},
      {"ANAME", "الإسم العربي", "Arabic Name"},
      {"LNAME", "الإسم اللاتيني", "Latin Name"}};
  if (approval)
    Title().Assign("مجموعة الإعتماد", "Approval Groups");
  else
    Title().Assign("مجموعة العناصر", "Objects Groups");
  const bool rtl = right2left();
  auto place = [&](platform::Control* c, int x, int y, int w, int h) {
    // Mirrors x for right-to-left reading: a caption at 8, 150 wide, moves to 520 - 8 - 150 = 362,
    // and its box at 158, 354 wide, moves to 8.
    c->set_bounds(rtl ? kGroup_Width - x - w : x, y, w, h);
  };
  for (int i = 0; i < 3; ++i) {
    f_labels[i]->set_text(arabic ? boxes[i].ACaption : boxes[i].LCaption);
    place(f_labels[i], 8, 12 + i * kGroup_Row, kGroup_Caption_Width, 20);
    place(f_edits[i], 8 + kGroup_Caption_Width, 8 + i * kGroup_Row, kGroup_Width - kGroup_Caption_Width - 16, 24);
  }
  if (approval)
    f_grid->get_column_by_id(f_member_column)->Caption().Assign("رقم المستخدم", "User ID");
  else
    f_grid->get_column_by_id(f_member_column)->Caption().Assign("رقم العنصر", "Obj ID");
  f_grid->get_column_by_id("USER_NAME")->Caption().Assign("إسم المستخدم", "User Name");
  f_grid->Language(Language());
  f_save->set_text(arabic ? "حفظ  (F2)" : "Save (F2)");
  f_delete->set_text(arabic ? "إلغاء" : "Delete");
  const int buttons = f_grid->top() + f_grid->height() + 8;
  place(f_save, 8, buttons, 120, 28);
  place(f_delete, 136, buttons, 120, 28);
  // The names in the grid are in one language, so they are looked up again when it changes.
  Fill_Names();
}

void TObj_Group_Form::Clear_Form() {
  for (platform::Edit* e : f_edits) e->set_text_silently("");
  Clear_List_Grid(*f_grid);
  // Forgetting the id lets the same group be loaded again after a save or delete; otherwise
  // Valid_doc would take it as already shown.
  f_loaded_id.clear();
}

// Looks up the user of every row again, one load per filled row. An empty or unknown code gets a
// blank name, so the name of a previous code cannot remain beside a new one.
void TObj_Group_Form::Fill_Names() {
  for (int r = 1; r <= f_grid->Row_Count(); ++r) {
    const std::string id = Trim_Text(f_grid->astext(f_member_column, r));
    std::string name;
    if (!id.empty()) {
      O_User user;
      user.session_id = session_id();
      user.SetId(id);
      if (load_security_object(session_id(), user) == 0)
        name = Language() == T_Language::ARABIC ? user.Name.AText() : user.Name.LText();
    }
    f_grid->astext("USER_NAME", r, name);
  }
}

void TObj_Group_Form::Start_Form(platform::Component* sender) {
  o_preForm::Start_Form(sender);
  O_Column* member = f_grid->get_column_by_id(f_member_column);
  member->Load_From_Dict();
  if (f_typed_kind)
    if (auto* kind = dynamic_cast<O_Combo_Column*>(f_grid->get_column_by_id("DETAIL_DICT_ID"))) {
      const O_Dict* users = get_session_dict(session_id(), "S_USER");
      // The form can be started more than once, so the choice is added only while the list is
      // empty. Without the users' dictionary the id serves as its caption.
      if (kind->Items_Count() == 0)
        kind->Add_Item("S_USER", "S_USER", users ? users->Obj_Name.AText() : "S_USER",
                       users ? users->Obj_Name.LText() : "S_USER");
    }
}

std::string TObj_Group_Form::Member_Dict(int row) const {
  if (!f_typed_kind) return "S_USER";
  const std::string kind = Trim_Text(f_grid->astext("DETAIL_DICT_ID", row));
  // A row without a kind counts as a user, the same as in a form that has no kind column.
  return kind.empty() ? std::string("S_USER") : kind;
}

// An empty code passes, so unfinished rows raise no error. A kind other than S_USER is refused
// with -1225 before any lookup; for a user, a failed load of whatever cause is reported as
// CODE_NOT_EXIST.
T_Result TObj_Group_Form::Valid_Member(int row) {
  const std::string id = Trim_Text(f_grid->astext(f_member_column, row));
  if (id.empty()) return 0;
  // Members are the company's users (the only kind a row may name).
  T_Result r = Member_Dict(row) == "S_USER" ? 0 : -1225;
  if (r == 0) {
    O_User user;
    user.session_id = session_id();
    user.SetId(id);
    r = load_security_object(session_id(), user) == 0 ? 0 : CODE_NOT_EXIST;
  }
  if (r != 0) {
    Execute_Error(r);
    return r;
  }
  Fill_Names();
  return 0;
}

T_Result TObj_Group_Form::Search_Id() {
  O_Dict* dict = get_session_dict(session_id(), f_base_dict_id);
  // Without the dictionary the search form id stays empty, and Choose_By_Search deals with it.
  const std::string search_id = dict ? dict->Module_Search_Form_Id(dict->Module_Id) : std::string();
  std::string chosen;
  if (const T_Result r = Choose_By_Search(*this, search_id, {}, "BASE_DICT_VAL", chosen); r != 0) return r;
  // Nothing was picked, so the form keeps the group it shows.
  if (chosen.empty()) return 0;
  Edit("DICT_TYPE_ID")->set_text_silently(chosen);
  // Loads the chosen group just as if its id had been typed and the box left.
  return Valid_doc();
}

T_Result TObj_Group_Form::Valid_doc() {
  std::string id = Trim_Text(Edit("DICT_TYPE_ID")->text());
  if (id.empty()) return 0;
  // The id takes the group dictionary's code format (eight digits, leading zeros), as the group
  // levels' columns bound to that dictionary complete it: "1" is group 00000001 everywhere.
  if (O_Dict* dict = get_session_dict(session_id(), f_base_dict_id)) id = dict->Adjust_Code_Text(id);
  // Written back before the comparison, so a short id is shown completed even when its group is
  // already loaded: typing 1 over 00000001 restores the full id.
  Edit("DICT_TYPE_ID")->set_text_silently(id);
  // Leaving the box again without a new id must not reload, or names and members edited since
  // would be lost.
  if (id == f_loaded_id) return 0;
  T_Obj_Group group;
  const T_Result r = Load_Obj_Group(session_id(), f_base_dict_id, id, group);
  Clear_Form();
  // Clear_Form has just emptied the id box and f_loaded_id, so both are set again; doing this
  // before the clear would lose them.
  Edit("DICT_TYPE_ID")->set_text_silently(id);
  f_loaded_id = id;
  // An unknown id is no error: the form stays empty under that id, ready to be filled in and
  // saved.
  if (r == CODE_NOT_EXIST) return 0;  // a new group
  if (r != 0) {
    Execute_Error(r);
    return r;
  }
  Edit("ANAME")->set_text_silently(group.aname);
  Edit("LNAME")->set_text_silently(group.lname);
  for (const std::string& user : group.users) {
    // Asked for anew for each user, because the row before has just been filled.
    const int row = Next_List_Row(*f_grid);
    f_grid->astext(f_member_column, row, user);
  }
  Fill_Names();
  return 0;
}

T_Result TObj_Group_Form::Save_Click() {
  Valid_doc();  // F2 from the id box itself: the id completed as on leaving it
  const std::string id = Trim_Text(Edit("DICT_TYPE_ID")->text());
  if (id.empty()) return 0;
  T_Obj_Group group;
  group.id = id;
  group.aname = Trim_Text(Edit("ANAME")->text());
  group.lname = Trim_Text(Edit("LNAME")->text());
  // Rows without a code are skipped, so gaps in the grid do not become members. The order of the
  // rows is kept.
  for (int r = 1; r <= f_grid->Row_Count(); ++r)
    if (const std::string user = Trim_Text(f_grid->astext(f_member_column, r)); !user.empty())
      group.users.push_back(user);
  const T_Result r = Save_Obj_Group(session_id(), f_base_dict_id, group);
  Execute_Error(r == 0 ? -2001 : r);  // "Data is saved ."
  // After a failure the entries stay in place, so the user can correct them and save again.
  if (r == 0) Clear_Form();
  return r;
}

T_Result TObj_Group_Form::Delete_Click() {
  const std::string id = Trim_Text(Edit("DICT_TYPE_ID")->text());
  if (id.empty()) return 0;
  const T_Result r = Delete_Obj_Group(session_id(), f_base_dict_id, id);
  if (r != 0) {
    Execute_Error(r);
    return r;
  }
  // Reached only when the deletion succeeded; a refused one leaves the group on display.
  Clear_Form();
  return 0;
}

void TObj_Group_Form::key_down(std::uint16_t& key, platform::ShiftState shift) {
  if (key == platform::vk::f(2) && shift.keys() == platform::ShiftState()) {
    key = 0;
    Save_Click();
    return;
  }
  // F5 is taken only while the id box has the focus. Elsewhere it goes on to the base form, so the
  // search of the member column is not cut off.
  if (key == platform::vk::f(5) && shift.keys() == platform::ShiftState() && Edit("DICT_TYPE_ID")->focused()) {
    key = 0;
    Search_Id();
    return;
  }
  o_preForm::key_down(key, shift);
}

// Members are plain users here: with this dictionary the form has no kind column, and the code
// column is USER_ID.
TO_APPROVE_GRP_FORM::TO_APPROVE_GRP_FORM(platform::Component* owner)
    : TObj_Group_Form(owner, "O_APPROVE_GRP_FORM", "S_APPROVE_GRP", "USER_GRID", "USER_ID") {}

// This dictionary id switches on f_typed_kind, so the grid gets the hidden DETAIL_DICT_ID column
// beside its code column DETAIL_DICT_VAL.
TO_DICT_OBJ_GRP_FORM::TO_DICT_OBJ_GRP_FORM(platform::Component* owner)
    : TObj_Group_Form(owner, "O_DICT_OBJ_GRP_FORM", "S_DICT_OBJ_GRP", "DICT_OBJ_GRID", "DETAIL_DICT_VAL") {}

}  // namespace zyl
