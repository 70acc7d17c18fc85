#include "shell/login_forms.h"

#include "database/query.h"
#include "database/records.h"
#include "database/sql_text.h"
#include "dictionary/companies.h"
#include "dictionary/login.h"
#include "dictionary/module_config.h"
#include "forms/form_props.h"
#include "forms/form_registry.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "platform/ui/application.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/lists.h"
#include "platform/ui/misc_controls.h"

namespace zyl {

namespace {

constexpr std::uint16_t kLogin_F2 = platform::vk::kF1 + 1;
constexpr int kRow = 34;
constexpr int kLabel_Width = 130;
constexpr int kEdit_Width = 220;
constexpr int kMargin = 16;
constexpr int kWidth = kMargin * 3 + kLabel_Width + kEdit_Width;

bool Arabic(const o_Abs_form& f) {
  return f.Language() == T_Language::ARABIC;
}

// A new row of the dialog: its caption and its control, placed (and captioned) by Lay_Out.
template <class C>
C* Add_Row(o_preForm& form, O_Dialog_Rows& rows, const char* name, const char* acaption, const char* lcaption) {
  auto* label = new platform::Label(&form);
  label->set_parent(&form);
  auto* control = new C(&form);
  control->set_name(name);
  control->set_parent(&form);
  rows.rows.push_back({label, control, acaption, lcaption});
  return control;
}

platform::Edit* Add_Password_Row(o_preForm& form, O_Dialog_Rows& rows, const char* name, const char* acaption,
                                 const char* lcaption) {
  auto* edit = Add_Row<platform::Edit>(form, rows, name, acaption, lcaption);
  edit->set_password_char(U'*');
  return edit;
}

platform::PushButton* Add_Button(o_preForm& form, const char* name, std::function<void()> action) {
  auto* button = new platform::PushButton(&form);
  button->set_name(name);
  button->set_parent(&form);
  button->on_click = [action](platform::Component&) { action(); };
  return button;
}

// Accept, Cancel and the language button under the rows; the language button switches the dialog to
// the other language, and the choice stays the program's language from then on.
void Add_Buttons(o_preForm& form, O_Dialog_Rows& rows, std::function<void()> ok, std::function<void()> cancel) {
  rows.accept = Add_Button(form, "OK_BTN", std::move(ok));
  rows.refuse = Add_Button(form, "Canel_Btn", std::move(cancel));
  rows.language = Add_Button(form, "LANGUAGE_BTN", [&form, &rows] {
    rows.language_chosen = true;
    const T_Language other = Other_Lang(form.Language());
    O_Main_Data().Current_Language = other;
    Use_Language_In_Dialogs(other);
    form.Language(other);
    // What is typed next goes into a box, not to the button: reached with the keys, the button
    // hands the focus to the first box still empty (else the first box).
    if (rows.language->focused()) {
      platform::WinControl* target = nullptr;
      for (const O_Dialog_Rows::T_Dialog_Row& r : rows.rows) {
        auto* edit = dynamic_cast<platform::Edit*>(r.control);
        if (edit == nullptr || !r.shown || !edit->enabled()) continue;
        if (target == nullptr) target = edit;
        if (edit->text().empty()) {
          target = edit;
          break;
        }
      }
      if (target != nullptr) target->set_focus();
    }
  });
  // A click on it leaves the focus in the box being typed into.
  rows.language->set_focus_on_click(false);
}

}  // namespace

void Use_Language_In_Dialogs(T_Language language) {
  platform::Application::instance().set_dialog_language(language == T_Language::ARABIC ? "ar" : "en");
}

namespace {

void Prepare_Dialog(o_preForm& form, const char* acaption, const char* lcaption) {
  form.Language(O_Main_Data().Current_Language);
  form.Title().Assign(acaption, lcaption);
  form.Refresh_Caption();
  form.set_border_style(platform::FormBorderStyle::bsDialog);
  form.set_position(platform::Position::poScreenCenter);
}

}  // namespace

void O_Dialog_Rows::Lay_Out(o_preForm& form) const {
  // An Arabic dialog reads from the right: captions at the right edge, the buttons from the right.
  if (accept == nullptr) return;  // the dialog is still being built
  const bool ar = Arabic(form);
  int row = 0;
  for (const T_Dialog_Row& r : rows) {
    r.label->set_visible(r.shown);
    r.control->set_visible(r.shown);
    if (!r.shown) continue;
    const int top = kMargin + row++ * kRow;
    r.label->set_text(ar ? r.acaption : r.lcaption);
    r.label->set_bounds(ar ? kWidth - kMargin - kLabel_Width : kMargin, top + 4, kLabel_Width, 20);
    r.label->set_alignment(ar ? platform::Alignment::taRightJustify : platform::Alignment::taLeftJustify);
    r.control->set_bounds(ar ? kMargin : kMargin * 2 + kLabel_Width, top, kEdit_Width, 24);
    r.control->set_bidi_mode(ar ? platform::BiDiMode::bdRightToLeft : platform::BiDiMode::bdLeftToRight);
  }
  const int top = kMargin + row * kRow + 8;
  constexpr int w = 100;
  accept->set_text(ar ? "م&وافق  (F2)" : "&Accept (F2)");
  refuse->set_text(ar ? "&غير موافق" : "C&ancel");
  language->set_text(ar ? "English" : "عربي");
  int x = ar ? kWidth - kMargin - w : kMargin;
  for (platform::PushButton* b : {accept, refuse, language}) {
    b->set_bounds(x, top, w, 28);
    x += ar ? -(w + kMargin / 2) : w + kMargin / 2;
  }
  form.set_client_size(kWidth, top + 28 + kMargin);
  form.Refresh_Caption();
}

namespace {

bool Tells_Who_Exists(T_Result r) {
  return r == LOGIN_USER_NOT_EXIST || r == LOGIN_USER_HELD || r == LOGIN_PASSWORD_WRONG || r == -1225;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TPassword_User_Form

TPassword_User_Form::TPassword_User_Form(platform::Component* owner) : o_preForm(owner) {
  auto* prop = new O_IFFrmProp(this);
  prop->Id("PASSWORD_USER_FORM");
  // The creation that follows takes the caption and the language from here.
  prop->Caption().Assign("كلمة السر", "Password Form");
  prop->Language(O_Main_Data().Current_Language);
  Prepare_Dialog(*this, "كلمة السر", "Password Form");
  f_user = Add_Row<platform::Edit>(*this, f_rows, "USER_ID", "رقم المستخدم", "User ID");
  f_password = Add_Password_Row(*this, f_rows, "PASSWORD", "كلمة السر", "Password");
  f_user_name = Add_Row<platform::Label>(*this, f_rows, "USER_NAME", "إسم المستخدم", "User Name");
  f_companies = Add_Row<platform::ComboBox>(*this, f_rows, "COMP_LIST", "الشركة المختارة", "Chosen Company");
  Add_Buttons(*this, f_rows, [this] { Check_Password(); }, [this] { Cancel(); });
  // Leaving the id shows whose it is.
  f_user->on_exit = [this](platform::Component&, bool&) { Show_User_Name(); };
  Language_Changed(Language());
  Running_Module_Id = O_Main_Data().main_module_id;
  Running_Comp_Id = Cmd_Line_Comp_Id();
}

void TPassword_User_Form::Start_Form(platform::Component* sender) {
  o_preForm::Start_Form(sender);
  Tray_Times = 0;
  F_valid_User = LOGIC_FALSE;
  F_check_status = 0;
  Fill_Companies();
  // A company that needs no password still asks who is working: the password box is closed.
  f_password->set_enabled(!No_Password_Company());
  f_companies->on_change = [this](platform::Component&) { f_password->set_enabled(!No_Password_Company()); };
}

bool TPassword_User_Form::No_Password_Company() const {
  const std::string comp = Chosen_Company();
  if (Trim_Text(comp).empty()) return false;
  const O_Company* company = get_module_company(Current_Session_Id(), Running_Module_Id, comp);
  return company != nullptr && company->Not_Password() == LOGIC_TRUE;
}

void TPassword_User_Form::Show_User_Name() {
  f_user_aname.clear();
  f_user_lname.clear();
  const std::string id = f_user->text();
  if (!Trim_Text(id).empty()) {
    O_Flds row;
    if (Open_Sql_Rec(Current_Session_Id(),
                     {"Select A.ANAME,A.LNAME From &S_USER_TBL A",
                      "Where A.OBJ_TYPE = " + Sql_Literal("U") + " And A.USER_ID = " + Sql_Literal(id)},
                     nullptr, &row) == 0) {
      f_user_aname = Trim_Text(row.Name_AsText("ANAME"));
      f_user_lname = Trim_Text(row.Name_AsText("LNAME"));
    }
  }
  Show_User_Name_Text();
}

void TPassword_User_Form::Show_User_Name_Text() {
  // A name kept in one language only shows in the other too.
  const std::string& mine = Arabic(*this) ? f_user_aname : f_user_lname;
  f_user_name->set_text(mine.empty() ? (Arabic(*this) ? f_user_lname : f_user_aname) : mine);
}

void TPassword_User_Form::Fill_Companies() {
  f_company_ids.clear();
  std::vector<std::string> names;
  const std::string session = Current_Session_Id();
  auto read = [&](T_Strings sql) {
    O_Query query;
    query.Name = "Login_Companies";
    query.SQL = std::move(sql);
    if (query.Open_Query(session) != 0) return;
    for (query.First(); query.not_eof(); query.Next()) {
      const std::string id = query.AsText_trim("COMP_ID");
      if (std::find(f_company_ids.begin(), f_company_ids.end(), id) != f_company_ids.end()) continue;
      f_company_ids.push_back(id);
      // A company named in one language only shows that name in the other window language too.
      std::string name = query.AsText_trim(Arabic(*this) ? "ANAME" : "LNAME");
      if (name.empty()) name = query.AsText_trim(Arabic(*this) ? "LNAME" : "ANAME");
      names.push_back(name.empty() ? id : id + " - " + name);
    }
  };
  read({"Select A.COMP_ID,A.ANAME,A.LNAME", "From &S_MASTER_COMP_TBL A, &S_MODULE_COMP_TBL B",
        "Where A.COMP_ID = B.COMP_ID", "And B.MODULE_ID = " + Sql_Literal(Running_Module_Id), "Order By A.COMP_ID"});
  if (f_company_ids.empty()) read({"Select A.COMP_ID,A.ANAME,A.LNAME", "From &S_MASTER_COMP_TBL A", "Order By A.COMP_ID"});
  // A location without company rows (a new one) logs in to the given or the session's company: the
  // box shows that one rather than nothing.
  if (f_company_ids.empty()) {
    const std::string id = Trim_Text(Running_Comp_Id).empty() ? get_session_comp_id(session) : Running_Comp_Id;
    if (!Trim_Text(id).empty()) {
      f_company_ids.push_back(id);
      names.push_back(id);
    }
  }
  f_companies->set_items(names);
  int chosen = 0;
  for (std::size_t i = 0; i < f_company_ids.size(); ++i)
    if (f_company_ids[i] == Running_Comp_Id) chosen = static_cast<int>(i);
  if (!names.empty()) f_companies->set_item_index(chosen);
  f_companies->set_enabled(names.size() > 1);
}

void TPassword_User_Form::Language_Changed(T_Language language) {
  o_preForm::Language_Changed(language);
  if (f_password == nullptr) return;  // still being built
  f_rows.Lay_Out(*this);
  f_password->set_hint(Arabic(*this) ? "أدخل كلمة السر" : "Enter Password");
  Show_User_Name_Text();
  // The company names in the dialog's language, the chosen one kept.
  if (!f_company_ids.empty()) {
    const std::string chosen = Chosen_Company();
    const std::string given = Running_Comp_Id;
    Running_Comp_Id = chosen;
    Fill_Companies();
    Running_Comp_Id = given;
  }
}

void TCHANGE_Password_Form::Language_Changed(T_Language language) {
  o_preForm::Language_Changed(language);
  f_rows.Lay_Out(*this);
}

std::string TPassword_User_Form::Chosen_Company() const {
  const int i = f_companies->item_index();
  if (i >= 0 && i < static_cast<int>(f_company_ids.size())) return f_company_ids[static_cast<std::size_t>(i)];
  return Running_Comp_Id;
}

void TPassword_User_Form::Finish(int modal_result) {
  if (modal()) {
    set_modal_result(modal_result);
  } else {
    close();
  }
}

void TPassword_User_Form::Check_Password() {
  if (F_check_status > 2) return;
  F_valid_User = LOGIC_FALSE;
  F_check_status = 2;
  const std::string session = Current_Session_Id();
  const std::string user = f_user->text();
  std::string password = f_password->text();
  const std::string comp = Chosen_Company();
  // Without passwords the typed id is still required and the log-in layer's own road (audited)
  // takes it; no id never means the first administrator here.
  const bool no_password = No_Password_Company();
  T_Result r = 0;
  if (!no_password) {
    r = login_user(session, Running_Module_Id, user, password, comp);
  } else if (Trim_Text(user).empty()) {
    r = LOGIN_USER_NOT_EXIST;
  } else {
    // The road without password logs in to the session's company: the chosen one becomes it.
    set_session_comp_id(session, comp);
    set_session_company(session, Running_Module_Id, comp);
    r = login_without_password(session, Running_Module_Id, user, false);
  }
  if (r == LOGIN_NEW_PASSWORD_REQUIRED || r == LOGIN_PASSWORD_EXPIRED) {
    // A first password, or a new one for an expired one: set it, then log in with it.
    if (r == LOGIN_PASSWORD_EXPIRED) Show_Error(Language(), r);
    auto* change = new TCHANGE_Password_Form(&platform::Application::instance());
    change->set_name("CHANGE_PASSWORD_FORM");
    change->Complete_Creation();
    change->release_On_Close(false);  // freed here once it closed
    change->Running_User = user;
    change->Running_Module_Id = Running_Module_Id;
    change->First_Password(r == LOGIN_NEW_PASSWORD_REQUIRED);
    if (r == LOGIN_PASSWORD_EXPIRED) {
      // The expired password was just accepted as typed: it stands as the old one.
      change->Old_Edit()->set_text(password);
      change->Validate_Old_Password();
    }
    change->Open_Form(LOGIC_TRUE, LOGIC_TRUE);
    const bool changed = change->F_valid_User == LOGIC_TRUE;
    if (changed) password = change->New_Password();
    delete change;
    r = changed ? login_user(session, Running_Module_Id, user, password, comp) : r;
  }
  f_password->set_text("");
  if (r == 0) {
    // The language the user switched the dialog to is the user's own from now on.
    if (f_rows.language_chosen) save_user_language(session, user, Language());
    F_valid_User = LOGIC_TRUE;
    F_check_status = 1;
    Running_Comp_Id = comp;
    Finish(platform::mrOk);
    return;
  }
  ++Tray_Times;
  F_check_status = 0;
  if (Tells_Who_Exists(r))
    show_message(kLogin_Refused_AText, kLogin_Refused_LText);
  else if (r != LOGIN_NEW_PASSWORD_REQUIRED && r != LOGIN_PASSWORD_EXPIRED)
    Show_Error(Language(), r);
  if (Tray_Times >= 3) Finish(platform::mrAbort);
}

void TPassword_User_Form::Cancel() {
  F_check_status = 3;
  F_valid_User = LOGIC_FALSE;
  Finish(platform::mrCancel);
}

void TPassword_User_Form::KeysHandling(std::uint16_t& key, platform::ShiftState shift) {
  if (key == kLogin_F2) {
    key = 0;
    Check_Password();
    return;
  }
  o_preForm::KeysHandling(key, shift);
}

// ---------------------------------------------------------------------------------------------
// TCHANGE_Password_Form

TCHANGE_Password_Form::TCHANGE_Password_Form(platform::Component* owner) : o_preForm(owner) {
  auto* prop = new O_IFFrmProp(this);
  prop->Id("CHANGE_PASSWORD_FORM");
  // The creation that follows takes the caption and the language from here.
  prop->Caption().Assign("كلمة السر", "Password Form");
  prop->Language(O_Main_Data().Current_Language);
  Prepare_Dialog(*this, "كلمة السر", "Password Form");
  f_old = Add_Password_Row(*this, f_rows, "OLD_PASSWORD", "كلمة السر السابقة", "Last Password");
  f_new = Add_Password_Row(*this, f_rows, "PASSWORD", "كلمة السر", "Password");
  f_confirm = Add_Password_Row(*this, f_rows, "CONFIRM_PASSWORD", "تأكيد كلمة السر", "Confirm Password");
  Add_Buttons(*this, f_rows, [this] { Accept(); }, [this] {
    F_valid_User = LOGIC_FALSE;
    if (modal()) set_modal_result(platform::mrCancel); else close();
  });
  f_rows.Lay_Out(*this);
  Running_User = get_session_user_id(Current_Session_Id());
  Running_Module_Id = O_Main_Data().main_module_id;
  Open_New_Boxes(false);
  f_old->on_exit = [this](platform::Component&, bool&) { Validate_Old_Password(); };
  // Another old password typed after one matched is asked for again.
  f_old->on_change = [this](platform::Component&) {
    if (f_first || F_valid_Old_Pass != LOGIC_TRUE) return;
    F_valid_Old_Pass = LOGIC_FALSE;
    Open_New_Boxes(false);
  };
}

void TCHANGE_Password_Form::Open_New_Boxes(bool on) {
  for (platform::Edit* edit : {f_new, f_confirm}) {
    if (!on) edit->set_text("");
    edit->set_enabled(on);
  }
}

void TCHANGE_Password_Form::Validate_Old_Password() {
  if (f_first || F_valid_Old_Pass == LOGIC_TRUE || f_old->text().empty()) return;
  if (const T_Result r = check_user_password(Current_Session_Id(), Running_User, f_old->text()); r != 0) {
    Show_Error(Language(), r);
    return;
  }
  F_valid_Old_Pass = LOGIC_TRUE;
  Open_New_Boxes(true);
}

void TCHANGE_Password_Form::First_Password(bool on) {
  f_first = on;
  // A user without a password has none to give: the box is not shown at all.
  f_old->set_enabled(!on);
  f_rows.rows.front().shown = !on;
  f_rows.Lay_Out(*this);
  F_valid_Old_Pass = on ? LOGIC_TRUE : LOGIC_FALSE;
  Open_New_Boxes(on);
  if (on) {
    Title().Assign("تعيين كلمة السر", "Set your password");
    Refresh_Caption();
  }
}

std::string TCHANGE_Password_Form::New_Password() const {
  return F_valid_User == LOGIC_TRUE ? f_new->text() : std::string();
}

void TCHANGE_Password_Form::Accept() {
  const std::string session = Current_Session_Id();
  // Each refused attempt writes its "07" row, a pair that does not match included; the old password
  // is checked again by the change itself.
  T_Result r = check_new_password_pair(session, Running_Module_Id, Running_User, f_new->text(), f_confirm->text());
  if (r == 0 && f_first)
    r = set_first_password(session, Running_Module_Id, Running_User, f_new->text());
  else if (r == 0)
    r = change_user_password(session, Running_Module_Id, Running_User, f_old->text(), f_new->text());
  if (r == 0) {
    F_valid_User = LOGIC_TRUE;
    if (modal()) set_modal_result(platform::mrOk); else close();
    return;
  }
  ++Tray_Times;
  Show_Error(Language(), r);
  if (Tray_Times >= 3) {
    if (modal()) set_modal_result(platform::mrAbort); else close();
  }
}

void TCHANGE_Password_Form::KeysHandling(std::uint16_t& key, platform::ShiftState shift) {
  if (key == kLogin_F2) {
    key = 0;
    Accept();
    return;
  }
  o_preForm::KeysHandling(key, shift);
}

// ---------------------------------------------------------------------------------------------

T_Result Login_Dialog(std::string_view session_id) {
  // A company that needs no password still shows the dialog for the user id (its password box closed).
  auto* form = new TPassword_User_Form(&platform::Application::instance());
  form->set_name("PASSWORD_USER_FORM");
  form->Complete_Creation();
  form->release_On_Close(false);  // freed here once it closed
  form->Open_Form(LOGIC_TRUE, LOGIC_TRUE);
  const int status = form->F_check_status;
  const bool valid = form->F_valid_User == LOGIC_TRUE;
  delete form;
  if (status == 3) return -1;
  return valid ? 0 : LOGIN_USER_NOT_EXIST;
}

T_Logic Change_Password_Dialog(std::string_view session_id) {
  auto* form = new TCHANGE_Password_Form(&platform::Application::instance());
  form->set_name("CHANGE_PASSWORD_FORM");
  form->Complete_Creation();
  form->release_On_Close(false);  // freed here once it closed
  form->Running_User = get_session_user_id(session_id);
  form->Open_Form(LOGIC_TRUE, LOGIC_TRUE);
  const T_Logic changed = form->F_valid_User;
  delete form;
  return changed;
}

void Register_Login_Forms() {
  Register_Form_Class("PASSWORD_USER_FORM", [](platform::Component* o) { return new TPassword_User_Form(o); });
  Register_Form_Class("CHANGE_PASSWORD_FORM", [](platform::Component* o) { return new TCHANGE_Password_Form(o); });
}

}  // namespace zyl
