/*
 * A dialog that edits the rights of one user or group on the menu item that opens another form.
 * Start_Form copies the item's data into f_target, USER_NOValidate loads the stored letters into
 * f_perm, a click on a box changes f_perm, and O_PFrmProp1DoIt writes it. f_perm is the working
 * copy, and Show_Boxes redraws the boxes from it. f_checked_id records which id was last looked
 * up, so that a check runs again only for a changed id. Session, language and opener must be set
 * before Start_Form.
 */
#include "admin/form_menu_security.h"

#include "admin/admin_search_forms.h"
#include "admin/perm_editor.h"
#include "controls/search_lookup.h"
#include "grids/search_grid.h"
#include "forms/form_registry.h"
#include "forms/form_props.h"
#include "forms/med_form.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"
#include "platform/ui/misc_controls.h"

namespace zyl {

namespace {

constexpr int kFms_Width = 500;
constexpr int kFms_Label_Width = 130;
constexpr int kFms_Row = 32;
// The boxes start below four rows of controls: 8 + 4 * 32 = 136.
constexpr int kFms_Boxes_Top = 8 + 4 * kFms_Row;

struct T_Type_Item {
  const char* Letter;
  const char* ACaption;
  const char* LCaption;
};
// The principal's main-row type as the display combo shows it.
constexpr std::array<T_Type_Item, 5> kUser_Types = {{{"A", "مدير النظام", "Administrator"},
                                                     {"S", "مستخدم متميز", "Super User"},
                                                     {"N", "مستخدم عادي", "Normal User"},
                                                     {"I", "مدخل بيانات", "Data Entry"},
                                                     {"O", "مستخدم مخرجات", "Output User"}}};

// The result is a position in kUser_Types, so the two must change together; a data entry user
// gives 3, the "Data Entry" entry.
int User_Type_Item(T_User_Type type) {
  switch (type) {
    case T_User_Type::utADMIN_USER:
      return 0;
    case T_User_Type::utNORMAL_USER:
      return 2;
    case T_User_Type::utDATA_ENTRY_USER:
      return 3;
    case T_User_Type::utQUERY_REPORT_USER:
      return 4;
    default:
      return 1;  // the super users of a company, a module or both
  }
}

}  // namespace

TForm_Menu_Security::TForm_Menu_Security(platform::Component* owner) : o_preForm(owner) {
  set_name("FORM_MENU_SECURITY");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("FORM_CTRL_SECURITY");
  // Show_Form_Menu_Security deletes the form itself, so closing must not release it first.
  prop->release_On_Close = false;
  System_Form(LOGIC_TRUE);
  Title().Assign("سرية قائمة الشاشة", "Form Menu Security");
  auto label = [this](const char* id) {
    auto* l = new platform::Label(this);
    l->set_name(id);
    l->set_parent(this);
    return l;
  };
  f_obj_type_label = label("OBJ_TYPE_LBL");
  f_obj_type = new platform::ComboBox(this);
  f_obj_type->set_name("OBJ_TYPE");
  f_obj_type->set_parent(this);
  f_obj_type->on_change = [this](platform::Component&) { OBJ_TYPEChangeValue(); };
  f_user_no_label = label("USER_NO_LBL");
  f_user_no = new platform::Edit(this);
  f_user_no->set_name("USER_NO");
  f_user_no->set_max_length(10);
  f_user_no->set_parent(this);
  // An unchanged id is not checked again: that would reload the stored letters over box changes
  // not yet saved. Leaving the box is allowed even after a refusal; the process button is disabled
  // instead.
  f_user_no->on_exit = [this](platform::Component&, bool& allow) {
    if (Trim_Text(f_user_no->text()) != f_checked_id) USER_NOValidate();
    allow = true;
  };
  // F5 in the id box searches the ids.
  f_user_no->on_key_down = [this](platform::Component&, std::uint16_t& key, platform::ShiftState shift) {
    // Only F5 without a shift key counts; setting the key to 0 marks it as handled.
    if (key != platform::vk::f(5) || shift.keys() != platform::ShiftState()) return;
    key = 0;
    Search_User_No();
  };

  f_user_name = label("USER_NAME_CTRL");
  f_user_type = new platform::ComboBox(this);
  f_user_type->set_name("USER_TYPE");
  f_user_type->set_parent(this);
  // For display only: the type comes from the principal's record and cannot be chosen here.
  f_user_type->set_enabled(false);
  f_form_name = new platform::Edit(this);
  f_form_name->set_name("FORM_NAME");
  f_form_name->set_parent(this);
  f_form_name->set_visible(false);
  f_item = label("MENU_ITEM_LBL");
  // One index ties together kPerm_Kind_Boxes, kEdited_Kinds and f_boxes, so all three must keep
  // the same order.
  for (std::size_t i = 0; i < kPerm_Kind_Boxes.size(); ++i) {
    auto* box = new platform::CheckBox(this);
    box->set_name(kPerm_Kind_Boxes[i].Id);
    box->set_parent(this);
    // Captured by value, because the handler runs long after this loop has ended.
    const T_Perm_Type kind = kEdited_Kinds[i];
    box->on_click = [this, kind](platform::Component&) { Box_Changed(kind); };
    f_boxes[i] = box;
  }
  f_process = new platform::PushButton(this);
  f_process->set_name("SYS_BTN_PROCESS");
  f_process->set_parent(this);
  f_process->on_click = [this](platform::Component&) { O_PFrmProp1DoIt(); };
  // The height is 136 + 4 * 28 + 44 = 292, room for four rows of boxes and the button.
  set_client_size(kFms_Width, kFms_Boxes_Top + 4 * 28 + 44);
  Register_Controls();
  // Runs last because it sets texts and places on all the controls created above.
  Take_Language();
}

// Null for a kind that has no box.
platform::CheckBox* TForm_Menu_Security::Kind_Box(T_Perm_Type kind) const {
  for (std::size_t i = 0; i < f_boxes.size(); ++i)
    if (kEdited_Kinds[i] == kind) return f_boxes[i];
  return nullptr;
}

// Goes by position, not caption, so it works in both languages; no selection counts as a user.
std::string TForm_Menu_Security::Obj_Type() const { return f_obj_type->item_index() == 1 ? "G" : "U"; }

void TForm_Menu_Security::Start_Form(platform::Component* sender) {
  o_preForm::Start_Form(sender);
  // Emptied first, so when no item is found the form does not keep the one of an earlier start.
  f_target = {};
  f_item_aname.clear();
  f_item_lname.clear();
  if (f_frm != nullptr) {
    Form_Parent(f_frm);
    f_form_name->set_text_silently(Upper_Text(f_frm->Form_Name()));
    const std::string module_id = f_frm->Owner_Module_Id();
    const std::string comp_id = get_session_comp_id(session_id());
    // The opener may have no property object; the search then goes on with an empty id.
    const std::string form_id = f_frm->Form_Prop() != nullptr ? f_frm->Form_Prop()->Id() : std::string();
    // The item belongs to the shared menu: what the row needs is copied, the item is left alone.
    if (const O_Menu_Item* item = Find_Form_Menu_Item(session_id(), module_id, comp_id, "", f_frm->Form_Name(),
                                                      form_id, f_frm->Dict_ID())) {
      f_target.module_id = module_id;
      f_target.comp_id = comp_id;
      f_target.menu_id = item->Id();
      f_target.main_id = Main_Menu_Id();
      f_target.access = item->Access_Type();
      f_item_aname = item->ACaption;
      f_item_lname = item->LCaption;
    }
  }
  f_perm.Access_Type(f_target.access);
  f_obj_type->set_item_index(0);
  Clear_Principal();
  // Repeated here because the item's caption is known only now.
  Take_Language();
}

// Brings the form back to no principal. The empty f_checked_id matches the empty box, so leaving
// it untouched starts no check, and the process button stays off until an id has been accepted.
void TForm_Menu_Security::Clear_Principal() {
  f_checked_id.clear();
  f_aname.clear();
  f_lname.clear();
  f_user_no->set_text_silently("");
  f_user_name->set_text("");
  f_user_type->set_item_index(-1);
  f_perm.Set_no_Permission();
  f_process->set_enabled(false);
  Show_Boxes();
}

void TForm_Menu_Security::OBJ_TYPEChangeValue() {
  // The id now names a principal of the other kind: it is asked again.
  Clear_Principal();
  // The label of the id box depends on the chosen kind.
  Take_Language();
}

// Offers only normal users or groups of the chosen kind, since the check would refuse the other
// types.
void TForm_Menu_Security::USER_NOSearch_Query_Filter_Event(T_Strings& where) const {
  // One line: the grid encloses its extra lines as they are, without joining them.
  where.push_back("A.OBJ_TYPE = \"" + Obj_Type() + "\" And A.USER_TYPE = \"N\"");
}

T_Result TForm_Menu_Security::Search_User_No() {
  T_Strings where;
  USER_NOSearch_Query_Filter_Event(where);
  std::string chosen;
  if (const T_Result r = Choose_By_Search(*this, "SEARCH_USER", where, "USER_ID", chosen); r != 0) return r;
  // Nothing was chosen: the typed id and the boxes stay as they are.
  if (chosen.empty()) return 0;
  // The text is set silently, so the check is called by hand.
  f_user_no->set_text_silently(chosen);
  USER_NOValidate();
  return 0;
}

T_Result TForm_Menu_Security::USER_NOValidate() {
  const std::string id = Trim_Text(f_user_no->text());
  // Remembered before the result is known, so leaving the box again with the same refused id does
  // not repeat the message.
  f_checked_id = id;
  f_aname.clear();
  f_lname.clear();
  f_user_type->set_item_index(-1);
  f_perm.Set_no_Permission();
  // Switched on provisionally; a refusal or a failed load below switches it off again.
  f_process->set_enabled(Has_Menu_Item() && !id.empty());
  T_Result r = 0;
  if (!id.empty()) {
    T_User_Type type = T_User_Type::utNORMAL_USER;
    r = Check_Form_Menu_Principal(session_id(), f_target.module_id, Obj_Type(), id, f_aname, f_lname, type);
    // Any refusal but "not existing" still has a type to show. For an administrator's id the combo
    // shows "Administrator" next to the -1250 message.
    if (r != -1225) f_user_type->set_item_index(User_Type_Item(type));
    std::string letters;
    if (r == 0 && Has_Menu_Item()) r = Load_Form_Menu_Perm(session_id(), f_target, Obj_Type(), id, letters);
    // Without a menu item nothing was loaded, so the letters are empty and no right is shown.
    if (r == 0) f_perm.astext(letters);
    if (r != 0) {
      f_process->set_enabled(false);
      Execute_Error(r);
    }
  }
  // Puts the name just read, or the cleared one, into the name label.
  Take_Language();
  Show_Boxes();
  return r;
}

// Redraws the boxes from f_perm: the item's access type decides which are open, f_perm which are
// ticked. A closed box can therefore still show a right that is held.
void TForm_Menu_Security::Show_Boxes() {
  bool keep = false;
  const t_perm_type_set editable = Editable_Kinds(f_target.access, keep);
  // Keeps Box_Changed from taking a tick set by this loop for a click of the user.
  f_showing = true;
  for (std::size_t i = 0; i < f_boxes.size(); ++i) {
    // A security item leaves the boxes open as they were; the others follow the access type.
    const bool on = keep || editable.contains(kEdited_Kinds[i]);
    f_boxes[i]->set_enabled(on && Has_Menu_Item());
    f_boxes[i]->set_checked(f_perm.Get_Logic(kEdited_Kinds[i]) == LOGIC_TRUE);
  }
  f_showing = false;
}

void TForm_Menu_Security::Box_Changed(T_Perm_Type kind) {
  if (f_showing) return;
  // Never null here: the handlers pass only kinds from kEdited_Kinds.
  const bool on = Kind_Box(kind)->checked();
  f_perm.Put(kind, Boolean2Logic(on));
  // Granting a kind grants access along with it, while clearing a box changes its own kind alone.
  if (on) f_perm.Put(T_Perm_Type::ptACCESS_PERM, LOGIC_TRUE);
  Show_Boxes();
}

T_Result TForm_Menu_Security::O_PFrmProp1DoIt() {
  if (!Has_Menu_Item()) return 0;
  const std::string id = Trim_Text(f_user_no->text());
  // A typed id not yet left is checked first, as leaving the box would.
  if (id != f_checked_id)
    if (const T_Result r = USER_NOValidate(); r != 0) return r;
  // After a check made just above, f_perm holds the stored rights of the new id, so ticks made for
  // the previous one are not written to it.
  const T_Result r = Save_Form_Menu_Perm(session_id(), f_target, Obj_Type(), id, f_perm.astext());
  Execute_Error(r == 0 ? -2001 : r);  // "Data is saved ."
  // After a failure the id and the ticks stay, so the save can be tried again.
  if (r == 0) Clear_Principal();
  return r;
}

void TForm_Menu_Security::Take_Language() {
  const bool arabic = Language() == T_Language::ARABIC;
  // Saved and put back around the new item list. On the first call there is no selection yet, and
  // the user entry is taken.
  const int type_index = f_obj_type->item_index();
  f_obj_type->set_items(arabic ? std::vector<std::string>{"مستخدم", "مجموعة"}
                               : std::vector<std::string>{"User", "Group"});
  f_obj_type->set_item_index(type_index < 0 ? 0 : type_index);
  f_obj_type_label->set_text(arabic ? "نوع السرية" : "Security Type");
  // Obj_Type reads the combo, so this must come after its selection is restored.
  f_user_no_label->set_text(Obj_Type() == "G" ? (arabic ? "رقم المجموعة" : "Group ID")
                                              : (arabic ? "رقم عنصر السرية" : "Security Obj ID"));
  f_user_name->set_text(arabic ? f_aname : f_lname);
  // Unlike the kind above, -1 is kept: it means that no principal's type is shown.
  const int user_type = f_user_type->item_index();
  std::vector<std::string> types;
  for (const T_Type_Item& t : kUser_Types) types.emplace_back(arabic ? t.ACaption : t.LCaption);
  f_user_type->set_items(types);
  f_user_type->set_item_index(user_type);
  f_item->set_text(Has_Menu_Item() ? (arabic ? "بند القائمة : " + f_item_aname : "Menu Item : " + f_item_lname)
                                   : (arabic ? "لا يوجد بند قائمة لهذه الشاشة" : "No menu item opens this form"));
  for (std::size_t i = 0; i < f_boxes.size(); ++i)
    f_boxes[i]->set_text(arabic ? kPerm_Kind_Boxes[i].ACaption : kPerm_Kind_Boxes[i].LCaption);
  f_process->set_text(arabic ? "تشغيل" : "PROCESS");
  // Arabic reads from the right: every row is mirrored.
  const bool rtl = right2left();
  // Callers give left-to-right positions. A label at x 8 with width 130 moves to 500 - 8 - 130 =
  // 362 when mirrored.
  auto place = [&](platform::Control* c, int x, int y, int w, int h) {
    c->set_bounds(rtl ? kFms_Width - x - w : x, y, w, h);
  };
  place(f_obj_type_label, 8, 12, kFms_Label_Width, 20);
  place(f_obj_type, 8 + kFms_Label_Width, 8, 160, 24);
  place(f_user_no_label, 8, 12 + kFms_Row, kFms_Label_Width, 20);
  place(f_user_no, 8 + kFms_Label_Width, 8 + kFms_Row, 110, 24);
  place(f_user_name, 8 + kFms_Label_Width + 118, 12 + kFms_Row, kFms_Width - kFms_Label_Width - 134, 20);
  place(f_user_type, 8 + kFms_Label_Width, 8 + 2 * kFms_Row, 160, 24);
  place(f_item, 8, 12 + 3 * kFms_Row, kFms_Width - 16, 20);
  // Two columns filled row by row: box 3 lies in the second column of the second row, at x 16 +
  // 230 = 246 and y 136 + 28 = 164.
  for (std::size_t i = 0; i < f_boxes.size(); ++i)
    place(f_boxes[i], 16 + static_cast<int>(i % 2) * 230, kFms_Boxes_Top + static_cast<int>(i / 2) * 28, 220, 24);
  place(f_process, 8, kFms_Boxes_Top + 4 * 28 + 8, 130, 28);
}

T_Result Show_Form_Menu_Security(O_MedForm& frm) {
  auto* form = new TForm_Menu_Security(&frm);
  form->session_id(frm.session_id());
  form->Language(frm.Language());
  form->Frm(&frm);
  // Reads the session, language and opener set above, so it must follow them.
  form->Start_Form(form);
  // Kept in a local because the form is gone when the result is given.
  const bool found = form->Has_Menu_Item();
  // Placed as the form engine places every form it opens, as the user data security form is.
  if (found) form->Show_Form(LOGIC_FALSE, LOGIC_TRUE);
  delete form;
  return found ? 0 : -1225;
}

}  // namespace zyl
