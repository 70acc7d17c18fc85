/*
 * Gathers one administrator's id, names and password and passes them to the user service to load,
 * save or delete. Leaving the id box loads the stored names and notes the id in f_loaded_id, so
 * the same id is not loaded again over typed text. A save loads first when the box holds another
 * id, then reads the stored user again and lays the boxes over it.
 */
#include "admin/user_simple_form.h"

#include "admin/security_admin.h"
#include "forms/form_props.h"
#include "foundation/globals.h"
#include "foundation/text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/keys.h"
#include "platform/ui/misc_controls.h"

namespace zyl {

namespace {

constexpr int kSimple_Width = 460;
constexpr int kSimple_Caption_Width = 150;
constexpr int kSimple_Row = 32;

struct T_Simple_Box {
  const char* Id;
  const char* ACaption;
  const char* LCaption;
  bool Password;
};
// The row order counts: the constructor picks each box's length by index, and f_labels and f_edits
// follow it. The 5 is repeated in the loops, the heights and the header's arrays.
constexpr T_Simple_Box kSimple_Boxes[5] = {{"USER_ID", "رقم المستخدم", "User ID", false},
                             {"ANAME", "الإسم العربي", "Arabic Name", false},
                             {"LNAME", "الإسم اللاتيني", "Latin Name", false},
                             {"PASSWORD", "كلمة السر", "Password", true},
                             {"VALID_PASSWORD", "تأكيد كلمة السر", "Confirm Password", true}};

}  // namespace

TO_user_simple::TO_user_simple(platform::Component* owner) : o_preForm(owner) {
  set_name("O_USER_SIMPLE");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("O_USER_SIMPLE");
  System_Form(LOGIC_TRUE);
  Title().Assign("شاشة تعريف المستخدمين", "USER DEFINE FORM");
  for (int i = 0; i < 5; ++i) {
    auto* label = new platform::Label(this);
    label->set_name(std::string(kSimple_Boxes[i].Id) + "_LBL");
    label->set_parent(this);
    f_labels[i] = label;
    auto* edit = new platform::Edit(this);
    edit->set_name(kSimple_Boxes[i].Id);
    edit->set_parent(this);
    // Box 0 (the id) takes 10 characters, boxes 1 and 2 (the names) 40, boxes 3 and 4 (the
    // passwords) 20.
    edit->set_max_length(i == 0 ? 10 : i < 3 ? 40 : 20);
    if (kSimple_Boxes[i].Password) edit->set_password_char(U'*');
    f_edits[i] = edit;
  }
  // The exit is allowed even when the load is refused, so the user is not held in the box.
  f_edits[0]->on_exit = [this](platform::Component&, bool& allow) {
    User_Id_Entered();
    allow = true;
  };
  auto button = [this](const char* id) {
    auto* b = new platform::PushButton(this);
    b->set_name(id);
    b->set_parent(this);
    return b;
  };
  f_save = button("Save_Btn");
  f_save->on_click = [this](platform::Component&) { Save_Click(); };
  f_delete = button("Delete_Btn");
  // The question is asked here only; calling Delete_Click directly deletes without it.
  f_delete->on_click = [this](platform::Component&) {
    if (confirm_msg("هل تريد إلغاء المستخدم ؟", "Delete this user ?", T_Confirm_Risk::crDestructive) == LOGIC_TRUE) Delete_Click();
  };
  set_client_size(kSimple_Width, 8 + 5 * kSimple_Row + 44);
  set_key_preview(true);  // F2 from any box
  Register_Controls();
  // Last, because it uses every label, box and button made above.
  Take_Language();
}

// Null when no child has that name or it is not an edit. The handlers use the result unchecked, so
// their ids must match kSimple_Boxes.
platform::Edit* TO_user_simple::Edit(std::string_view id) const {
  return dynamic_cast<platform::Edit*>(find_component(id));
}

platform::PushButton* TO_user_simple::Button(std::string_view id) const {
  return dynamic_cast<platform::PushButton*>(find_component(id));
}

void TO_user_simple::Take_Language() {
  const bool arabic = Language() == T_Language::ARABIC;
  const bool rtl = right2left();
  // Mirrors x for right to left: a caption at 8, 150 wide, moves to 460 - 8 - 150 = 302, and its
  // box from 158 to 8.
  auto place = [&](platform::Control* c, int x, int y, int w, int h) { c->set_bounds(rtl ? kSimple_Width - x - w : x, y, w, h); };
  for (int i = 0; i < 5; ++i) {
    f_labels[i]->set_text(arabic ? kSimple_Boxes[i].ACaption : kSimple_Boxes[i].LCaption);
    place(f_labels[i], 8, 12 + i * kSimple_Row, kSimple_Caption_Width, 20);
    place(f_edits[i], 8 + kSimple_Caption_Width, 8 + i * kSimple_Row, kSimple_Width - kSimple_Caption_Width - 16, 24);
  }
  f_save->set_text(arabic ? "حفظ  (F2)" : "Save (F2)");
  f_delete->set_text(arabic ? "إلغاء" : "Delete");
  place(f_save, 8, 8 + 5 * kSimple_Row + 6, 120, 28);
  place(f_delete, 136, 8 + 5 * kSimple_Row + 6, 120, 28);
}

void TO_user_simple::Clear_Form() {
  for (platform::Edit* e : f_edits) e->set_text_silently("");
  // Forgetting the id makes the next entry of it load afresh.
  f_loaded_id.clear();
}

T_Result TO_user_simple::User_Id_Entered() {
  const std::string id = Trim_Text(Edit("USER_ID")->text());
  if (id.empty() || id == f_loaded_id) return 0;
  T_User_Edit edit;
  const T_Result r = Load_User_Edit(session_id(), id, O_Main_Data().main_module_id, edit);
  // Empties the id box too, so a refused id leaves a blank form and an accepted one is put back
  // below.
  Clear_Form();
  // -1225 means no such user: the id begins a new one.
  if (r != 0 && r != -1225) {
    Execute_Error(r);
    return r;
  }
  Edit("USER_ID")->set_text_silently(id);
  f_loaded_id = id;
  // The stored password is never read back: the boxes stay empty.
  if (r == 0) {
    Edit("ANAME")->set_text_silently(edit.aname);
    Edit("LNAME")->set_text_silently(edit.lname);
  }
  return 0;
}

T_Result TO_user_simple::Save_Click() {
  const std::string id = Trim_Text(Edit("USER_ID")->text());
  if (id.empty()) return 0;
  // F2 can come while the id box still has the focus, before its exit has loaded the user. The
  // load replaces what the other boxes held.
  if (id != f_loaded_id)
    if (const T_Result r = User_Id_Entered(); r != 0) return r;
  T_User_Edit edit;
  T_Result r = Load_User_Edit(session_id(), id, O_Main_Data().main_module_id, edit);
  if (r != 0 && r != -1225) {
    Execute_Error(r);
    return r;
  }
  edit.id = id;
  edit.aname = Trim_Text(Edit("ANAME")->text());
  edit.lname = Trim_Text(Edit("LNAME")->text());
  edit.password = Edit("PASSWORD")->text();
  edit.confirmation = Edit("VALID_PASSWORD")->text();
  // These are set whatever was loaded, so saving an existing user here also resets his type,
  // language and held flag.
  edit.type = T_User_Type::utADMIN_USER;
  edit.language = Language();
  edit.held = LOGIC_FALSE;
  edit.module_id = O_Main_Data().main_module_id;
  edit.groups.clear();
  edit.perms = nullptr;
  r = Save_User(session_id(), edit);
  Execute_Error(r == 0 ? -2001 : r);  // "Data is saved ."
  // After a refusal the boxes keep their text for correction.
  if (r == 0) Clear_Form();
  return r;
}

T_Result TO_user_simple::Delete_Click() {
  const std::string id = Trim_Text(Edit("USER_ID")->text());
  if (id.empty()) return 0;
  const T_Result r = Delete_User(session_id(), id);
  if (r != 0) {
    Execute_Error(r);
    return r;
  }
  Clear_Form();
  return 0;
}

void TO_user_simple::key_down(std::uint16_t& key, platform::ShiftState shift) {
  // Plain F2 only; with a shift key held it goes to the base form.
  if (key == platform::vk::f(2) && shift.keys() == platform::ShiftState()) {
    key = 0;
    Save_Click();
    return;
  }
  o_preForm::key_down(key, shift);
}

}  // namespace zyl
