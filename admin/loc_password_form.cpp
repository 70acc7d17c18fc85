/*
 * Drives a three-box password dialog whose decisions are left to a T_Loc_Password_Change object.
 * The constructor builds the controls, and Start_Form creates a new change object and sets which
 * boxes are open. Leaving the old box runs Old_PasswordValidate, which opens or shuts the two new
 * boxes, and OK_BTNClick hands both new texts to the change object. Until Start_Form has run there
 * is no such object, so both methods answer -1225.
 */
#include "admin/loc_password_form.h"

#include "forms/form_props.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/misc_controls.h"

namespace zyl {

namespace {

constexpr int kLoc_Width = 420;
constexpr int kLoc_Caption_Width = 150;
constexpr int kLoc_Row = 32;

struct T_Loc_Box {
  const char* Id;
  const char* ACaption;
  const char* LCaption;
};
constexpr T_Loc_Box kLoc_Boxes[3] = {{"OLD_PASSWORD", "كلمة السر السابقة", "Last Password"},
                             {"PASSWORD", "كلمة السر الجديدة", "New Password"},
                             {"CONFIRM_PASSWORD", "تأكيد كلمة السر", "Confirm Password"}};

}  // namespace

TCHANGE_Loc_Password_Form::TCHANGE_Loc_Password_Form(platform::Component* owner) : o_preForm(owner) {
  set_name("CHANGE_LOC_PASSWORD_FORM");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("CHANGE_LOC_PASSWORD_FORM");
  System_Form(LOGIC_TRUE);
  Title().Assign("كلمة السر", "Password Form");
  for (int i = 0; i < 3; ++i) {
    auto* label = new platform::Label(this);
    label->set_name(std::string(kLoc_Boxes[i].Id) + "_LBL");
    label->set_parent(this);
    f_labels[i] = label;
    auto* edit = new platform::Edit(this);
    edit->set_name(kLoc_Boxes[i].Id);
    edit->set_parent(this);
    edit->set_password_char(U'*');
    f_edits[i] = edit;
  }
  // An empty box is not checked, so passing through it shows no error. The focus may leave even
  // after a refusal, which keeps Cancel within reach.
  f_edits[0]->on_exit = [this](platform::Component&, bool& allow) {
    if (!f_edits[0]->text().empty()) Old_PasswordValidate();
    allow = true;
  };
  f_ok = new platform::PushButton(this);
  f_ok->set_name("OK_BTN");
  f_ok->set_parent(this);
  f_ok->on_click = [this](platform::Component&) { OK_BTNClick(); };
  f_cancel = new platform::PushButton(this);
  f_cancel->set_name("Canel_Btn");
  f_cancel->set_parent(this);
  f_cancel->on_click = [this](platform::Component&) { Finish(platform::mrCancel); };
  // 8 + 3 * 32 + 44 gives a height of 148; the buttons end at 110 + 28 = 138.
  set_client_size(kLoc_Width, 8 + 3 * kLoc_Row + 44);
  set_key_preview(true);  // F2 from any box
  Register_Controls();
  Take_Language();
}

TCHANGE_Loc_Password_Form::~TCHANGE_Loc_Password_Form() = default;

void TCHANGE_Loc_Password_Form::Start_Form(platform::Component* sender) {
  o_preForm::Start_Form(sender);
  // Each start replaces the change object, so an old password accepted in an earlier run does not
  // carry over.
  f_change = std::make_unique<T_Loc_Password_Change>(session_id(), Owner_Module_Id());
  f_changed = false;
  for (platform::Edit* e : f_edits) e->set_text_silently("");
  f_edits[1]->set_enabled(false);
  f_edits[2]->set_enabled(false);
  f_ok->set_enabled(f_change->Start_Result() == 0);
  f_edits[0]->set_enabled(f_change->Start_Result() == 0);
}

T_Result TCHANGE_Loc_Password_Form::Old_PasswordValidate() {
  if (!f_change) return -1225;
  const T_Result r = f_change->Check_Old(f_edits[0]->text());
  // A refusal also shuts boxes that an earlier acceptance had opened.
  f_edits[1]->set_enabled(r == 0);
  f_edits[2]->set_enabled(r == 0);
  if (r != 0) Execute_Error(r);
  return r;
}

T_Result TCHANGE_Loc_Password_Form::OK_BTNClick() {
  if (!f_change) return -1225;
  // F2 can arrive while the focus is still in the old box, before on_exit has run, so the check is
  // made here. An empty old box goes on to Accept, which gives the answer.
  if (!f_change->Old_Accepted() && !f_edits[0]->text().empty())
    if (const T_Result r = Old_PasswordValidate(); r != 0) return r;
  const T_Result r = f_change->Accept(f_edits[1]->text(), f_edits[2]->text());
  if (r == 0) {
    f_changed = true;
    // The typed passwords are wiped before closing, so they do not stay in the controls.
    for (platform::Edit* e : f_edits) e->set_text_silently("");
    Finish(platform::mrOk);
    return 0;
  }
  Execute_Error(r);
  // Both new boxes are emptied because the masked text cannot be compared by eye; the old password
  // stays for the next try.
  f_edits[1]->set_text_silently("");
  f_edits[2]->set_text_silently("");
  if (f_change->Exhausted()) Finish(platform::mrAbort);
  return r;
}

void TCHANGE_Loc_Password_Form::Finish(int result) {
  if (modal())
    set_modal_result(result);
  else
    close();
}

void TCHANGE_Loc_Password_Form::Take_Language() {
  const bool arabic = Language() == T_Language::ARABIC;
  const bool rtl = right2left();
  // Mirrors x for right-to-left reading: a caption at 8, 150 wide, moves to 420 - 8 - 150 = 262,
  // and its box at 158, 254 wide, moves to 8.
  auto place = [&](platform::Control* c, int x, int y, int w, int h) { c->set_bounds(rtl ? kLoc_Width - x - w : x, y, w, h); };
  for (int i = 0; i < 3; ++i) {
    f_labels[i]->set_text(arabic ? kLoc_Boxes[i].ACaption : kLoc_Boxes[i].LCaption);
    place(f_labels[i], 8, 12 + i * kLoc_Row, kLoc_Caption_Width, 20);
    place(f_edits[i], 8 + kLoc_Caption_Width, 8 + i * kLoc_Row, kLoc_Width - kLoc_Caption_Width - 16, 24);
  }
  f_ok->set_text(arabic ? "م&وافق  (F2)" : "&Accept (F2)");
  f_cancel->set_text(arabic ? "&غير موافق" : "C&ancel");
  place(f_ok, 8, 8 + 3 * kLoc_Row + 6, 120, 28);
  place(f_cancel, 136, 8 + 3 * kLoc_Row + 6, 120, 28);
}

void TCHANGE_Loc_Password_Form::key_down(std::uint16_t& key, platform::ShiftState shift) {
  if (key == platform::vk::f(2) && shift.keys() == platform::ShiftState()) {
    key = 0;
    // The key bypasses the button, so its disabled state has to be tested here.
    if (f_ok->enabled()) OK_BTNClick();
    return;
  }
  o_preForm::key_down(key, shift);
}

}  // namespace zyl
