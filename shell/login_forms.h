#pragma once

// The log-in dialog and the password forms.
//
// Every check is the log-in layer's (dictionary/login.h, login_user): the dialog gathers the user id,
// the password and the company and hands them over. What the dialog adds:
//  - one message for an unknown user, a held user and a wrong password ("the user id or the password is
//    not correct"), so nobody learns from the dialog which ids exist or are held; the audit rows keep the
//    reason, and the log-in layer makes a user's further tries wait after three wrong passwords;
//  - after the third refused try the dialog closes (the start-up ends with -1082);
//  - a user without a password yet (the default administrator of a fresh location) sets one first, and
//    a user whose password expired changes it, both through the change-password form, then logs in;
//  - a company whose no-password flag is set logs in without the dialog only through the log-in
//    layer's own road (login_without_password: the flag is an authenticated administrator's switch, and
//    that log-in is audited).
// The change-password form asks the old password first (the new and confirmation boxes stay closed
// until it matched) and writes one audit row per attempt's outcome ("06" or "07", by the log-in
// layer: a confirmation that differs or an empty new password is a refused attempt too); closing it
// writes none.

#include <string>
#include <string_view>

#include "forms/pre_form.h"
#include "foundation/enums.h"

namespace zyl::platform {
class ComboBox;
class Control;
class Edit;
class Label;
class PushButton;
}  // namespace zyl::platform

namespace zyl {

// The rows of a log-in dialog (a caption and its control each) and its buttons, laid out in the
// dialog's language; a row not shown leaves no gap.
struct O_Dialog_Rows {
  struct T_Dialog_Row {
    platform::Label* label;
    platform::Control* control;
    const char* acaption;
    const char* lcaption;
    bool shown = true;
  };
  std::vector<T_Dialog_Row> rows;
  platform::PushButton* accept = nullptr;
  platform::PushButton* refuse = nullptr;
  platform::PushButton* language = nullptr;  // switches the dialog (and the program) to the other language
  bool language_chosen = false;               // the user pressed it
  void Lay_Out(o_preForm& form) const;
};

// The text shown for every refusal that must not tell its reason.
inline constexpr const char* kLogin_Refused_AText = "رقم المستخدم أو كلمة السر غير صحيحة";
inline constexpr const char* kLogin_Refused_LText = "The user id or the password is not correct";

class TPassword_User_Form : public o_preForm {
 public:
  explicit TPassword_User_Form(platform::Component* owner);

  // OK (F2): checks the typed user and password through the log-in layer.
  void Check_Password();
  void Cancel();

  platform::Edit* User_Edit() const { return f_user; }
  platform::Edit* Password_Edit() const { return f_password; }
  platform::ComboBox* Company_List() const { return f_companies; }
  platform::PushButton* Language_Button() const { return f_rows.language; }
  std::string Chosen_Company() const;
  // The session's company asks no password ("No Security"): only the user id is typed.
  bool No_Password_Company() const;

  std::string Running_Comp_Id;
  std::string Running_Module_Id;
  int Tray_Times = 0;
  T_Logic F_valid_User = LOGIC_FALSE;
  // 0 at start, 2 while checking, 1 accepted, 3 cancelled.
  int F_check_status = 0;

 protected:
  void Start_Form(platform::Component* sender) override;
  void KeysHandling(std::uint16_t& key, platform::ShiftState shift) override;
  void Language_Changed(T_Language language) override;

 private:
  void Fill_Companies();
  // The typed id's user names, read when the id is left (empty for no such user).
  void Show_User_Name();
  void Show_User_Name_Text();
  O_Dialog_Rows f_rows;
  void Finish(int modal_result);

  platform::Edit* f_user = nullptr;
  platform::Edit* f_password = nullptr;
  platform::ComboBox* f_companies = nullptr;
  platform::Label* f_user_name = nullptr;
  std::vector<std::string> f_company_ids;
  std::string f_user_aname;
  std::string f_user_lname;
};

class TCHANGE_Password_Form : public o_preForm {
 public:
  explicit TCHANGE_Password_Form(platform::Component* owner);

  // The first password of a user who has none: no old password is asked for.
  void First_Password(bool on);
  // OK (F2): checks the pair and stores it through the log-in layer.
  void Accept();

  platform::Edit* Old_Edit() const { return f_old; }
  platform::Edit* New_Edit() const { return f_new; }
  platform::Edit* Confirm_Edit() const { return f_confirm; }
  bool Old_Password_Shown() const { return f_rows.rows.front().shown; }

  std::string Running_User;
  std::string Running_Module_Id;
  int Tray_Times = 0;
  T_Logic F_valid_User = LOGIC_FALSE;
  // "1" once the typed old password matched (or for a first password): only then can the new
  // password and its confirmation be typed.
  T_Logic F_valid_Old_Pass = LOGIC_FALSE;
  // The password stored when F_valid_User is "1" (handed once to the log-in that follows).
  std::string New_Password() const;
  // Leaving the old-password box: checks it through the log-in layer; a match opens the new boxes,
  // a mismatch shows -1084 and keeps them closed.
  void Validate_Old_Password();

 protected:
  void KeysHandling(std::uint16_t& key, platform::ShiftState shift) override;
  void Language_Changed(T_Language language) override;

 private:
  O_Dialog_Rows f_rows;
  bool f_first = false;
  platform::Edit* f_old = nullptr;
  platform::Edit* f_new = nullptr;
  platform::Edit* f_confirm = nullptr;
  void Open_New_Boxes(bool on);
};

// The log-in of the start-up: 0 logged in, -1 cancelled, -1082 no valid user after three tries.
T_Result Login_Dialog(std::string_view session_id);
// The change-password form for the session's user; "1" when the password was changed.
T_Logic Change_Password_Dialog(std::string_view session_id);

// Registers the forms of this file ("PASSWORD_USER_FORM", "CHANGE_PASSWORD_FORM").
void Register_Login_Forms();

// The program's language becomes that of the platform's own dialogs too (the file dialog): on the
// log-in window's switch, after the log-in, and on every switch of the main window.
void Use_Language_In_Dialogs(T_Language language);

}  // namespace zyl
