/*
 * Keeps the framework's settings as keyed entries in the inherited parameter list and gives them
 * typed access. The constructor registers defaults, and getters and setters reach an entry through
 * its key constant, so the list is the only store apart from the suspension counter. The
 * operations near the end derive answers from those settings: texts and directions by language,
 * date prefixes, and a nested switch-off of use_Dureve. The free functions run the same operations
 * on one process-wide set, while any other object of the class keeps its own values and its own
 * counter.
 */
#include "foundation/sys_params.h"

#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace zyl {

namespace {

// Keys, as stored in the parameter table.
constexpr std::string_view K_USE_ALARM = "_USE_ALARM";
// Constructor, getter and setter find an entry by this text, so a changed spelling would leave a
// value saved under the old key unread. Odd spellings such as CONCURENCY have to stay.
constexpr std::string_view K_OLD_DATE_PREFIX = "_OLD_DATE_PREFIX";
constexpr std::string_view K_CODED_DATA = "S_CODED_DATA";
constexpr std::string_view K_REPLICATION = "_REPLICATION";
constexpr std::string_view K_FORM_TRANS_LOG = "_FORM_TRANS_LOG";
constexpr std::string_view K_READ_ONLY = "S_READ_ONLY";
constexpr std::string_view K_ADD_SITE_FLD = "_ADD_SITE_FLD";
constexpr std::string_view K_USE_CONSOLID_COMP = "S_USE_CONSOLID_COMP";
constexpr std::string_view K_IGNORE_INCR_SEARCH = "S_IGNORE_INCR_SEARCH";
constexpr std::string_view K_USE_OUTLOOK_MAIL = "_USE_OUTLOOK_MAIL";
constexpr std::string_view K_PASSWORD_COMPOUND = "S_PASSWORD_COMPOUND";
constexpr std::string_view K_PASSWORD_LEN = "S_PASSWORD_LEN";
constexpr std::string_view K_PASSWORD_DAYS = "S_PASSWORD_DAYS";
constexpr std::string_view K_OLD_PASSWORD_TIMES = "S_OLD_PASSWORD_TIMES";
constexpr std::string_view K_LANG1 = "S_LANG1";
constexpr std::string_view K_LANG2 = "S_LANG2";
constexpr std::string_view K_LANG1_DIRECTION = "S_Lang1_Direction";
constexpr std::string_view K_LANG2_DIRECTION = "S_Lang2_Direction";
constexpr std::string_view K_CAPTION_TEXT_CATEGORY = "S_CAPTION_TEXT_CATEGORY";
constexpr std::string_view K_USE_CAPTION_TEXT = "S_USE_CAPTION_TEXT";
constexpr std::string_view K_USE_SITE = "S_USE_SITE";
constexpr std::string_view K_SINGLE_SITE = "S_SINGLE_SITE";
constexpr std::string_view K_USE_CTRL_SECURITY = "S_Use_Ctrl_Security";
constexpr std::string_view K_CLOSE_LEVEL = "S_CLOSE_LEVEL";
constexpr std::string_view K_OUTLOOK_INSTALLED = "S_OUTLOOK_INSTALLED";
constexpr std::string_view K_USE_CONCURENCY = "S_USE_CONCURENCY";
constexpr std::string_view K_NOT_CLOSED_PROG = "S_NOT_CLOSED_PROG";
constexpr std::string_view K_COMP_LOGO_WIDTH = "S_comp_logo_width";
constexpr std::string_view K_COMP_LOGO_HEIGHT = "S_comp_logo_HEIGHT";
constexpr std::string_view K_SHOW_MENU_BUTTONS = "_SHOW_MENU_BUTTONS";
constexpr std::string_view K_FAST_FORM_START = "S_Fast_Form_start_PARAM";
constexpr std::string_view K_USE_DUREVE = "S_USE_DUREVE";
constexpr std::string_view K_DUREVE_INTERVAL = "SYS_DUREVE_INTERVAL";
constexpr std::string_view K_DUREVE_LOAD_DAYS = "SYS_DUREVE_LOAD_DAYS";
constexpr std::string_view K_ORG_USE_DUREVE = "S_ORG_USE_DUREVE";
constexpr std::string_view K_CHECK_OUTLOOK = "S_CHECK_OUTLOOK";
constexpr std::string_view K_IMAGE2FILE = "_IMAGE2FILE";
constexpr std::string_view K_MAX_ATTACHMENT_MB = "_MAX_ATTACHMENT_MB";
constexpr std::string_view K_IMAGE_PATH = "_IMAGE_PATH";
constexpr std::string_view K_ASSIGN_FORM2TAB = "_ASSIGN_FORM2TAB";
constexpr std::string_view K_IGNORE_TABLE_EXIST = "S_IGNORE_TABLE_EXIST_";
constexpr std::string_view K_FOCUS_COLOR = "S_FOCUS_COLOR";
constexpr std::string_view K_SMTP_SERVER_NAME = "S_SMTP_SERVER_NAME";
constexpr std::string_view K_SMTP_PORT_NO = "S_SMTP_PORT_NO";
constexpr std::string_view K_SMTP_USER_NAME = "S_SMTP_USER_NAME";
constexpr std::string_view K_SMTP_USER_PASSWORD = "S_SMTP_USER_PASSWORD";
constexpr std::string_view K_SMTP_MAIL = "S_SMTP_MAIL";
constexpr std::string_view K_SMTP_MODE = "S_SMTP_MODE";
constexpr std::string_view K_WHATS_PROVIDER_URL = "S_WHATS_PROVIDER_URL";
constexpr std::string_view K_WHATS_USER_ID = "S_WHATS_USER_ID";
constexpr std::string_view K_WHATS_TOKEN = "S_WHATS_TOKEN";
constexpr std::string_view K_IMAGE_BACKGROUND_PATH = "_IMAGE_BACKGROUND_PATH";

// Narrows a wide stored integer to int by pinning it at the ends, since a plain cast could turn a
// large value into an unrelated one. For example 3000000000 gives 2147483647. The lower end is
// -2147483647, one above the smallest int, so the result can be negated without overflow.
int Clamp_Int(long long n) {
  if (n > 2147483647LL) return 2147483647;
  if (n < -2147483647LL) return -2147483647;
  return static_cast<int>(n);
}

}  // namespace

// Each default is added by the call for its kind (logic, int, num, text or boolean), the same
// calls the setters use later to overwrite it.
o_main_sys_params::o_main_sys_params() {
  add_param_logic(K_USE_ALARM, '0');
  add_param_logic(K_OLD_DATE_PREFIX, '0');
  add_param_logic(K_CODED_DATA, '0');
  add_param_logic(K_REPLICATION, '0');
  add_param_logic(K_FORM_TRANS_LOG, '0');
  add_param_logic(K_READ_ONLY, '0');
  add_param_logic(K_ADD_SITE_FLD, '0');
  add_param_logic(K_USE_CONSOLID_COMP, '1');
  add_param_logic(K_IGNORE_INCR_SEARCH, '0');
  add_param_logic(K_USE_OUTLOOK_MAIL, '0');
  add_param_logic(K_PASSWORD_COMPOUND, '0');
  add_param_int(K_PASSWORD_LEN, 8);
  add_param_int(K_PASSWORD_DAYS, 0);
  add_param_int(K_OLD_PASSWORD_TIMES, 0);
  // Languages are stored as the integer from Language2Int and read back with Int2Language. The two
  // conversions have to stay inverse, or saved settings would change language.
  add_param_int(K_LANG1, Language2Int(T_Language::ARABIC));
  add_param_int(K_LANG2, Language2Int(T_Language::LATIN));
  add_param_int(K_LANG1_DIRECTION, 0);
  add_param_int(K_LANG2_DIRECTION, 1);
  add_param_text(K_CAPTION_TEXT_CATEGORY, "");
  add_param_logic(K_USE_CAPTION_TEXT, '1');
  add_param_logic(K_USE_SITE, '1');
  add_param_logic(K_SINGLE_SITE, '0');
  add_param_logic(K_USE_CTRL_SECURITY, '0');
  add_param_logic(K_CLOSE_LEVEL, '0');
  add_param_logic(K_OUTLOOK_INSTALLED, '0');
  add_param_logic(K_USE_CONCURENCY, '0');
  add_param_logic(K_NOT_CLOSED_PROG, '0');
  add_param_int(K_COMP_LOGO_WIDTH, 0);
  add_param_int(K_COMP_LOGO_HEIGHT, 0);
  add_param_boolean(K_SHOW_MENU_BUTTONS, false);
  add_param_logic(K_FAST_FORM_START, '0');
  add_param_logic(K_USE_DUREVE, '0');
  // Registered as num, not int, to match the long double setters; the getters still answer an int.
  add_param_num(K_DUREVE_INTERVAL, 3);
  add_param_num(K_DUREVE_LOAD_DAYS, 10);
  add_param_logic(K_ORG_USE_DUREVE, '0');
  add_param_logic(K_CHECK_OUTLOOK, '1');
  add_param_logic(K_IMAGE2FILE, '0');
  add_param_int(K_MAX_ATTACHMENT_MB, 50);
  // Worked out once, when the set is built, so a later change of Program_Path() does not reach an
  // existing set.
  add_param_text(K_IMAGE_PATH, Program_Path() + "IMAGES/");
  add_param_logic(K_ASSIGN_FORM2TAB, '0');
  add_param_boolean(K_IGNORE_TABLE_EXIST, false);
  add_param_int(K_FOCUS_COLOR, 16777215);
  add_param_text(K_SMTP_SERVER_NAME, "");
  add_param_int(K_SMTP_PORT_NO, 0);
  add_param_text(K_SMTP_USER_NAME, "");
  add_param_text(K_SMTP_USER_PASSWORD, "");
  add_param_text(K_SMTP_MAIL, "");
  add_param_int(K_SMTP_MODE, 0);
  add_param_text(K_WHATS_PROVIDER_URL, "");
  add_param_text(K_WHATS_USER_ID, "");
  add_param_text(K_WHATS_TOKEN, "");

  // A further setting that holds a credential needs the same mark, or it would appear in the set's
  // text and INI forms.
  set_secret(K_SMTP_USER_PASSWORD);
  set_secret(K_WHATS_TOKEN);
}

// The T_Logic getters all read through here and the T_Logic setters all write through put_logic,
// so a change in how switches are stored has these two places and the constructor to touch.
T_Logic o_main_sys_params::logic_of(std::string_view key) const {
  return get_param_logic(key);
}

void o_main_sys_params::put_logic(std::string_view key, T_Logic value) {
  add_param_logic(key, value);
}

// ---------------------------------------------------------------------------------------------
// Logic switches

T_Logic o_main_sys_params::use_alarm() const {
  return logic_of(K_USE_ALARM);
}
void o_main_sys_params::use_alarm(T_Logic value) {
  put_logic(K_USE_ALARM, value);
}
T_Logic o_main_sys_params::old_Date_Prefix() const {
  return logic_of(K_OLD_DATE_PREFIX);
}
void o_main_sys_params::old_Date_Prefix(T_Logic value) {
  put_logic(K_OLD_DATE_PREFIX, value);
}
T_Logic o_main_sys_params::Coded_Data() const {
  return logic_of(K_CODED_DATA);
}
void o_main_sys_params::Coded_Data(T_Logic value) {
  put_logic(K_CODED_DATA, value);
}
T_Logic o_main_sys_params::Replication() const {
  return logic_of(K_REPLICATION);
}
void o_main_sys_params::Replication(T_Logic value) {
  put_logic(K_REPLICATION, value);
}
T_Logic o_main_sys_params::Form_Trans_Log() const {
  return logic_of(K_FORM_TRANS_LOG);
}
void o_main_sys_params::Form_Trans_Log(T_Logic value) {
  put_logic(K_FORM_TRANS_LOG, value);
}
T_Logic o_main_sys_params::Read_Only() const {
  return logic_of(K_READ_ONLY);
}
void o_main_sys_params::Read_Only(T_Logic value) {
  put_logic(K_READ_ONLY, value);
}
T_Logic o_main_sys_params::Add_Site_Field() const {
  return logic_of(K_ADD_SITE_FLD);
}
void o_main_sys_params::Add_Site_Field(T_Logic value) {
  put_logic(K_ADD_SITE_FLD, value);
}
T_Logic o_main_sys_params::Use_Consolid_Comp() const {
  return logic_of(K_USE_CONSOLID_COMP);
}
void o_main_sys_params::Use_Consolid_Comp(T_Logic value) {
  put_logic(K_USE_CONSOLID_COMP, value);
}
T_Logic o_main_sys_params::Ignore_Incremental_Search() const {
  return logic_of(K_IGNORE_INCR_SEARCH);
}
void o_main_sys_params::Ignore_Incremental_Search(T_Logic value) {
  put_logic(K_IGNORE_INCR_SEARCH, value);
}
T_Logic o_main_sys_params::Use_Outlook_Mail() const {
  return logic_of(K_USE_OUTLOOK_MAIL);
}
void o_main_sys_params::Use_Outlook_Mail(T_Logic value) {
  put_logic(K_USE_OUTLOOK_MAIL, value);
}
T_Logic o_main_sys_params::Use_Caption_Text() const {
  return logic_of(K_USE_CAPTION_TEXT);
}
void o_main_sys_params::Use_Caption_Text(T_Logic value) {
  put_logic(K_USE_CAPTION_TEXT, value);
}
T_Logic o_main_sys_params::Use_Site_ID() const {
  return logic_of(K_USE_SITE);
}
void o_main_sys_params::Use_Site_ID(T_Logic value) {
  put_logic(K_USE_SITE, value);
}
T_Logic o_main_sys_params::single_Site() const {
  return logic_of(K_SINGLE_SITE);
}
void o_main_sys_params::single_Site(T_Logic value) {
  put_logic(K_SINGLE_SITE, value);
}
T_Logic o_main_sys_params::Use_Ctrl_Security() const {
  return logic_of(K_USE_CTRL_SECURITY);
}
void o_main_sys_params::Use_Ctrl_Security(T_Logic value) {
  put_logic(K_USE_CTRL_SECURITY, value);
}
T_Logic o_main_sys_params::Use_Close_Level() const {
  return logic_of(K_CLOSE_LEVEL);
}
void o_main_sys_params::Use_Close_Level(T_Logic value) {
  put_logic(K_CLOSE_LEVEL, value);
}
T_Logic o_main_sys_params::Outlook_is_Installed() const {
  return logic_of(K_OUTLOOK_INSTALLED);
}
void o_main_sys_params::Outlook_is_Installed(T_Logic value) {
  put_logic(K_OUTLOOK_INSTALLED, value);
}
T_Logic o_main_sys_params::use_concurency() const {
  return logic_of(K_USE_CONCURENCY);
}
void o_main_sys_params::use_concurency(T_Logic value) {
  put_logic(K_USE_CONCURENCY, value);
}
T_Logic o_main_sys_params::not_closed_prog() const {
  return logic_of(K_NOT_CLOSED_PROG);
}
void o_main_sys_params::not_closed_prog(T_Logic value) {
  put_logic(K_NOT_CLOSED_PROG, value);
}
T_Logic o_main_sys_params::Fast_Form_start() const {
  return logic_of(K_FAST_FORM_START);
}
void o_main_sys_params::Fast_Form_start(T_Logic value) {
  put_logic(K_FAST_FORM_START, value);
}
T_Logic o_main_sys_params::use_Dureve() const {
  return logic_of(K_USE_DUREVE);
}
// A value set while a suspension is open lasts only until the closing Restore_Dureve, which
// overwrites it with org_use_Dureve.
void o_main_sys_params::use_Dureve(T_Logic value) {
  put_logic(K_USE_DUREVE, value);
}
T_Logic o_main_sys_params::org_use_Dureve() const {
  return logic_of(K_ORG_USE_DUREVE);
}
// Suspend_Dureve writes this entry at depth 0. Writing it during a suspension changes what the
// closing Restore_Dureve puts back.
void o_main_sys_params::org_use_Dureve(T_Logic value) {
  put_logic(K_ORG_USE_DUREVE, value);
}
T_Logic o_main_sys_params::Check_outlook() const {
  return logic_of(K_CHECK_OUTLOOK);
}
void o_main_sys_params::Check_outlook(T_Logic value) {
  put_logic(K_CHECK_OUTLOOK, value);
}
T_Logic o_main_sys_params::Images_to_Files() const {
  return logic_of(K_IMAGE2FILE);
}
void o_main_sys_params::Images_to_Files(T_Logic value) {
  put_logic(K_IMAGE2FILE, value);
}
T_Logic o_main_sys_params::assign_form2tab() const {
  return logic_of(K_ASSIGN_FORM2TAB);
}
void o_main_sys_params::assign_form2tab(T_Logic value) {
  put_logic(K_ASSIGN_FORM2TAB, value);
}

// ---------------------------------------------------------------------------------------------
// Booleans

bool o_main_sys_params::Show_Menu_area() const {
  return get_param_boolean(K_SHOW_MENU_BUTTONS);
}
void o_main_sys_params::Show_Menu_area(bool value) {
  add_param_boolean(K_SHOW_MENU_BUTTONS, value);
}
bool o_main_sys_params::ignore_table_exist() const {
  return get_param_boolean(K_IGNORE_TABLE_EXIST);
}
void o_main_sys_params::ignore_table_exist(bool value) {
  add_param_boolean(K_IGNORE_TABLE_EXIST, value);
}

// ---------------------------------------------------------------------------------------------
// Languages

T_Language o_main_sys_params::Lang1() const {
  // The integer is clamped first because the list answers a wider type than the conversion is
  // given here. A missing key is read as ordinal 0.
  return Int2Language(Clamp_Int(assign_asint(K_LANG1, 0)));
}
void o_main_sys_params::Lang1(T_Language value) {
  add_param_int(K_LANG1, Language2Int(value));
}
T_Language o_main_sys_params::Lang2() const {
  return Int2Language(Clamp_Int(assign_asint(K_LANG2, 0)));
}
void o_main_sys_params::Lang2(T_Language value) {
  add_param_int(K_LANG2, Language2Int(value));
}
int o_main_sys_params::Max_Attachment_MB() const {
  const int mb = Clamp_Int(assign_asint(K_MAX_ATTACHMENT_MB, 50));
  // Zero or a negative stored value falls back to 50, so callers get a limit of at least 1: -5
  // gives 50, 20 gives 20. The setter stores what it is given; the correction happens only on
  // reading.
  return mb > 0 ? mb : 50;
}
void o_main_sys_params::Max_Attachment_MB(int value) {
  add_param_int(K_MAX_ATTACHMENT_MB, value);
}
int o_main_sys_params::Lang1_Direction() const {
  return Clamp_Int(assign_asint(K_LANG1_DIRECTION, 0));
}
void o_main_sys_params::Lang1_Direction(int value) {
  add_param_int(K_LANG1_DIRECTION, value);
}
int o_main_sys_params::Lang2_Direction() const {
  return Clamp_Int(assign_asint(K_LANG2_DIRECTION, 0));
}
void o_main_sys_params::Lang2_Direction(int value) {
  add_param_int(K_LANG2_DIRECTION, value);
}

// ---------------------------------------------------------------------------------------------
// Numbers and texts

std::string o_main_sys_params::Caption_Text_Category() const {
  return get_param_text(K_CAPTION_TEXT_CATEGORY);
}
void o_main_sys_params::Caption_Text_Category(std::string_view value) {
  add_param_text(K_CAPTION_TEXT_CATEGORY, value);
}
int o_main_sys_params::comp_logo_width() const {
  return Clamp_Int(assign_asint(K_COMP_LOGO_WIDTH, 0));
}
void o_main_sys_params::comp_logo_width(int value) {
  add_param_int(K_COMP_LOGO_WIDTH, value);
}
int o_main_sys_params::comp_logo_height() const {
  return Clamp_Int(assign_asint(K_COMP_LOGO_HEIGHT, 0));
}
void o_main_sys_params::comp_logo_height(int value) {
  add_param_int(K_COMP_LOGO_HEIGHT, value);
}
int o_main_sys_params::Dureve_interval() const {
  return Clamp_Int(assign_asint(K_DUREVE_INTERVAL, 0));
}
void o_main_sys_params::Dureve_interval(long double value) {
  add_param_num(K_DUREVE_INTERVAL, value);
}
int o_main_sys_params::Dureve_load_days() const {
  return Clamp_Int(assign_asint(K_DUREVE_LOAD_DAYS, 0));
}
void o_main_sys_params::Dureve_load_days(long double value) {
  add_param_num(K_DUREVE_LOAD_DAYS, value);
}
std::string o_main_sys_params::Images_Path() const {
  return get_param_text(K_IMAGE_PATH);
}
void o_main_sys_params::Images_Path(std::string_view value) {
  add_param_text(K_IMAGE_PATH, value);
}
std::string o_main_sys_params::background_Images_Path() const {
  return get_param_text(K_IMAGE_BACKGROUND_PATH);
}
void o_main_sys_params::background_Images_Path(std::string_view value) {
  add_param_text(K_IMAGE_BACKGROUND_PATH, value);
}

// ---------------------------------------------------------------------------------------------
// Mail server and WhatsApp gateway

std::string o_main_sys_params::smtp_mail_server() const {
  return get_param_text(K_SMTP_SERVER_NAME);
}
int o_main_sys_params::smtp_mail_port() const {
  // An untouched set answers 0, the constructor's default, which a caller can tell from the -1 of
  // a missing key.
  return Clamp_Int(assign_asint(K_SMTP_PORT_NO, -1));
}
std::string o_main_sys_params::smtp_user() const {
  return get_param_text(K_SMTP_USER_NAME);
}
std::string o_main_sys_params::smtp_password() const {
  // Answers the password as stored. The secret mark covers only the set's own text and INI forms,
  // so the caller has to keep the result out of logs and messages.
  return get_param_text(K_SMTP_USER_PASSWORD);
}
std::string o_main_sys_params::smtp_send_mail() const {
  return get_param_text(K_SMTP_MAIL);
}
int o_main_sys_params::smtp_mode() const {
  return Clamp_Int(assign_asint(K_SMTP_MODE, -1));
}

std::string o_main_sys_params::whats_provider_url() const {
  return get_param_text(K_WHATS_PROVIDER_URL);
}
void o_main_sys_params::whats_provider_url(std::string_view value) {
  add_param_text(K_WHATS_PROVIDER_URL, value);
}
std::string o_main_sys_params::whats_user() const {
  return get_param_text(K_WHATS_USER_ID);
}
void o_main_sys_params::whats_user(std::string_view value) {
  add_param_text(K_WHATS_USER_ID, value);
}
std::string o_main_sys_params::whats_token() const {
  return get_param_text(K_WHATS_TOKEN);
}
void o_main_sys_params::whats_token(std::string_view value) {
  add_param_text(K_WHATS_TOKEN, value);
}

// ---------------------------------------------------------------------------------------------
// Operations

int o_main_sys_params::Prefix_Length() const {
  // The width that Date_Year_Prefix pads to. Only '1' selects 3; any other switch value counts as
  // off.
  return old_Date_Prefix() == '1' ? 3 : 4;
}

// Toggles between the two slots. A language in neither slot gets Lang1, and if both slots hold the
// same language the answer is that language.
T_Language o_main_sys_params::Other_Lang(T_Language language) const {
  return language == Lang1() ? Lang2() : Lang1();
}

// Lang1 is tested first, so its direction wins if both slots hold the same language. A language in
// neither slot counts as left to right.
int o_main_sys_params::Lang_Direction(T_Language language) const {
  if (language == Lang1()) return Lang1_Direction();
  if (language == Lang2()) return Lang2_Direction();
  return 1;
}

// Only slot two's language picks the second text; any other language, including one in neither
// slot, gets the first. The choice is copied, so the result does not depend on how long the two
// views stay valid.
std::string o_main_sys_params::Lang_Text(T_Language language, std::string_view first,
                                         std::string_view second) const {
  return std::string(language == Lang2() ? second : first);
}

bool o_main_sys_params::Use_Concurrency() const {
  return use_concurency() == '1';
}

// Prefix_Length() here is the member, found before the free function of that name, so a session's
// set uses its own switch. Pad_Left only adds zeros and never cuts: at width 4 year 987 becomes
// 0987, while 2024 stays as it is.
std::string o_main_sys_params::Date_Year_Prefix(std::string_view date) const {
  return Pad_Left(std::to_string(Date_Year(date)), U'0', Prefix_Length());
}

// Joins characters 3 and 4 of the year prefix to the two-digit month: a date in May 2024 gives 24
// and 05, so 2405. The century is dropped, so years 100 apart share a prefix.
std::string o_main_sys_params::Date_Year_Month_Prefix(std::string_view date) const {
  return Copy_Text(Date_Year_Prefix(date), 3, 2) + Int2Zero_Text(Date_Month(date), 2);
}

// The depth test keeps a nested call from overwriting the saved switch. Starting at '1', the first
// call saves '1', sets '0' and returns '1'; a second skips the save and returns '0'; two restores
// then bring the depth from 2 to 0 and the '1' back. Each call needs its own Restore_Dureve, on
// error paths too, or the switch stays off.
T_Logic o_main_sys_params::Suspend_Dureve() {
  const T_Logic old = use_Dureve();
  if (f_dureve_depth == 0) org_use_Dureve(old);
  use_Dureve('0');
  ++f_dureve_depth;
  return old;
}

// Leaving at depth 0 keeps the counter from going negative and a stray call from copying an old
// saved value over the current switch. Only the call that takes the counter from 1 to 0 touches
// the switch.
void o_main_sys_params::Restore_Dureve() {
  if (f_dureve_depth == 0) return;
  if (--f_dureve_depth == 0) use_Dureve(org_use_Dureve());
}

// ---------------------------------------------------------------------------------------------
// The process-wide set

o_main_sys_params& Main_Sys_Params() {
  // A local static is built on the first call, and the language guarantees this happens once even
  // if several threads arrive together. Changes made through the reference are seen by the free
  // functions below.
  static o_main_sys_params params;
  return params;
}

// This and the functions after it answer for the process-wide set alone. Code working for a
// session whose own set may differ has to call the member on that set.
int Prefix_Length() {
  return Main_Sys_Params().Prefix_Length();
}
T_Language Get_Lang1() {
  return Main_Sys_Params().Lang1();
}
T_Language Get_Lang2() {
  return Main_Sys_Params().Lang2();
}
T_Language Other_Lang(T_Language language) {
  return Main_Sys_Params().Other_Lang(language);
}
int Lang_Direction(T_Language language) {
  return Main_Sys_Params().Lang_Direction(language);
}
std::string Lang_Text(T_Language language, std::string_view first, std::string_view second) {
  return Main_Sys_Params().Lang_Text(language, first, second);
}
bool Use_Concurrency() {
  return Main_Sys_Params().Use_Concurrency();
}
std::string Date_Year_Prefix(std::string_view date) {
  return Main_Sys_Params().Date_Year_Prefix(date);
}
std::string Date_Year_Month_Prefix(std::string_view date) {
  return Main_Sys_Params().Date_Year_Month_Prefix(date);
}
// Counts on the process-wide set, so only a Restore_Dureve on that same set closes it.
T_Logic Suspend_Dureve() {
  return Main_Sys_Params().Suspend_Dureve();
}
void Restore_Dureve() {
  return Main_Sys_Params().Restore_Dureve();
}

}  // namespace zyl
