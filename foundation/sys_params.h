#pragma once

// The installation-wide switches and settings of the framework, held as a parameter list with a
// typed property for most keys. One process-wide set lives from start to shut-down
// (Main_Sys_Params); each basic session owns another. Values are loaded from and saved to the
// parameter table; a fresh set holds the defaults registered by the constructor.
//
// The mail password (S_SMTP_USER_PASSWORD) and the WhatsApp gateway token (S_WHATS_TOKEN) are marked
// secret: their properties answer them, but the set's text and INI forms leave them out.

#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/param_list.h"

namespace zyl {

class o_main_sys_params : public o_param_list {
 public:
  o_main_sys_params();

  // --- logic switches ("0"/"1")
  T_Logic use_alarm() const;
  void use_alarm(T_Logic value);
  T_Logic old_Date_Prefix() const;
  void old_Date_Prefix(T_Logic value);
  T_Logic Coded_Data() const;
  void Coded_Data(T_Logic value);
  T_Logic Replication() const;
  void Replication(T_Logic value);
  T_Logic Form_Trans_Log() const;
  void Form_Trans_Log(T_Logic value);
  T_Logic Read_Only() const;
  void Read_Only(T_Logic value);
  T_Logic Add_Site_Field() const;
  void Add_Site_Field(T_Logic value);
  T_Logic Use_Consolid_Comp() const;
  void Use_Consolid_Comp(T_Logic value);
  T_Logic Ignore_Incremental_Search() const;
  void Ignore_Incremental_Search(T_Logic value);
  T_Logic Use_Outlook_Mail() const;
  void Use_Outlook_Mail(T_Logic value);
  T_Logic Use_Caption_Text() const;
  void Use_Caption_Text(T_Logic value);
  T_Logic Use_Site_ID() const;
  void Use_Site_ID(T_Logic value);
  T_Logic single_Site() const;
  void single_Site(T_Logic value);
  T_Logic Use_Ctrl_Security() const;
  void Use_Ctrl_Security(T_Logic value);
  T_Logic Use_Close_Level() const;
  void Use_Close_Level(T_Logic value);
  T_Logic Outlook_is_Installed() const;
  void Outlook_is_Installed(T_Logic value);
  T_Logic use_concurency() const;
  void use_concurency(T_Logic value);
  T_Logic not_closed_prog() const;
  void not_closed_prog(T_Logic value);
  T_Logic Fast_Form_start() const;
  void Fast_Form_start(T_Logic value);
  T_Logic use_Dureve() const;
  void use_Dureve(T_Logic value);
  T_Logic org_use_Dureve() const;
  void org_use_Dureve(T_Logic value);
  T_Logic Check_outlook() const;
  void Check_outlook(T_Logic value);
  T_Logic Images_to_Files() const;
  void Images_to_Files(T_Logic value);
  T_Logic assign_form2tab() const;
  void assign_form2tab(T_Logic value);

  // --- booleans
  bool Show_Menu_area() const;
  void Show_Menu_area(bool value);
  bool ignore_table_exist() const;
  void ignore_table_exist(bool value);

  // --- languages (the stored integer is the language's ordinal)
  T_Language Lang1() const;
  void Lang1(T_Language value);
  T_Language Lang2() const;
  void Lang2(T_Language value);
  int Lang1_Direction() const;  // 0 right to left, 1 left to right
  void Lang1_Direction(int value);
  int Lang2_Direction() const;
  void Lang2_Direction(int value);

  // --- numbers and texts
  std::string Caption_Text_Category() const;
  void Caption_Text_Category(std::string_view value);
  int comp_logo_width() const;
  void comp_logo_width(int value);
  int comp_logo_height() const;
  void comp_logo_height(int value);
  int Dureve_interval() const;
  void Dureve_interval(long double value);
  int Dureve_load_days() const;
  void Dureve_load_days(long double value);
  // The largest file a record may carry, in megabytes (default 50; 0 or less: the default).
  int Max_Attachment_MB() const;
  void Max_Attachment_MB(int value);
  std::string Images_Path() const;
  void Images_Path(std::string_view value);
  std::string background_Images_Path() const;
  void background_Images_Path(std::string_view value);

  // --- mail server (read only: the values reach the set by loading)
  std::string smtp_mail_server() const;
  int smtp_mail_port() const;  // -1 when the key is missing
  std::string smtp_user() const;
  std::string smtp_password() const;
  std::string smtp_send_mail() const;
  int smtp_mode() const;  // -1 when the key is missing

  // --- WhatsApp gateway
  std::string whats_provider_url() const;
  void whats_provider_url(std::string_view value);
  std::string whats_user() const;
  void whats_user(std::string_view value);
  std::string whats_token() const;
  void whats_token(std::string_view value);

  // --- operations on this set
  int Prefix_Length() const;  // 3 when old date prefixes are in use, else 4
  T_Language Other_Lang(T_Language language) const;
  int Lang_Direction(T_Language language) const;
  std::string Lang_Text(T_Language language, std::string_view first, std::string_view second) const;
  bool Use_Concurrency() const;
  std::string Date_Year_Prefix(std::string_view date) const;
  std::string Date_Year_Month_Prefix(std::string_view date) const;

  // Internal mail is switched off while a form opens. Suspensions nest: the switch is saved by the
  // outermost Suspend_Dureve and put back by the Restore_Dureve that closes it; a Restore_Dureve
  // with no open suspension changes nothing. Suspend_Dureve answers the switch as it was.
  T_Logic Suspend_Dureve();
  void Restore_Dureve();
  int Dureve_Suspend_Depth() const { return f_dureve_depth; }

 private:
  T_Logic logic_of(std::string_view key) const;
  void put_logic(std::string_view key, T_Logic value);

  // Invariant: use_Dureve is "0" and org_use_Dureve holds the switch of before the outermost
  // suspension whenever f_dureve_depth > 0.
  int f_dureve_depth = 0;
};

// The process-wide set, created on first use with the defaults.
o_main_sys_params& Main_Sys_Params();

// The same operations on the process-wide set.
int Prefix_Length();
T_Language Get_Lang1();
T_Language Get_Lang2();
T_Language Other_Lang(T_Language language);
int Lang_Direction(T_Language language);
std::string Lang_Text(T_Language language, std::string_view first, std::string_view second);
bool Use_Concurrency();
std::string Date_Year_Prefix(std::string_view date);
std::string Date_Year_Month_Prefix(std::string_view date);
T_Logic Suspend_Dureve();
void Restore_Dureve();

}  // namespace zyl
