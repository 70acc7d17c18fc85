/*
 * Settles which folder the program works in, asking the user only when the locations table makes
 * that necessary. Choose_Data_Location reads the table, brings each folder to one text form so
 * that folders can be compared as strings, and then keeps the current folder, asks for an id and
 * password, or shows the chooser. Both dialogs run modally and leave their outcome in public
 * members, which the opening code copies before deleting the form. The password dialog relies on
 * Check_Location_Password, which reads the table afresh at each attempt.
 */
#include "shell/data_location.h"

#include <filesystem>

#include "database/connections.h"
#include "database/query.h"
#include "database/records.h"
#include "database/session_connections.h"
#include "database/sql_text.h"
#include "dictionary/login.h"
#include "dictionary/system_services.h"
#include "forms/form_props.h"
#include "foundation/globals.h"
#include "foundation/message_box.h"
#include "foundation/scramble.h"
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

namespace fs = std::filesystem;

constexpr T_Result kInvalid_Location = -1089;
// Function key codes are consecutive, so F2 is the code after F1.
constexpr std::uint16_t kF2 = platform::vk::kF1 + 1;

// Pass is empty (no password), a hash, or an older scrambled text; Check_Location_Password tests
// for them in that order.
struct T_Location {
  std::string Id, Path, AName, LName, Pass;
};

// A folder as one text: "/" separators, absolute, symbolic links resolved, a trailing "/".
std::string Normal_Folder(std::string path, const std::string& current) {
  // Done before the path is parsed: outside Windows a backslash is an ordinary character in a file
  // name, not a separator. For example, " \srv\b " becomes "/srv/b", and with no links on the way
  // the result is "/srv/b/".
  for (char& c : path)
    if (c == '\\') c = '/';
  path = Trim_Text(path);
  // Only an empty path or "." means the current location. Another relative path is resolved by
  // fs::absolute against the working directory of the process.
  if (path.empty() || path == ".") path = current;
  std::error_code ec;
  // weakly_canonical resolves the part of the path that exists and keeps the rest, so a folder
  // that isn't there still gets a comparable text. The error code overloads report file system
  // failures without throwing.
  fs::path p = fs::weakly_canonical(fs::absolute(fs::path(path), ec), ec);
  std::string text = p.lexically_normal().string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

std::vector<T_Location> Read_Locations(std::string_view session_id) {
  std::vector<T_Location> rows;
  // No configured database, no table and a failed query all give an empty list, which callers
  // treat like a table without rows.
  if (locations_db_configured() != LOGIC_TRUE || loc_table_exists() != 0) return rows;
  O_Query query;
  query.Name = "Loc_Query";
  query.SQL = {"Select *", "From &S_LOC_TBL A"};
  if (query.Open_Query(session_id) != 0) return rows;
  for (query.First(); query.not_eof(); query.Next())
    rows.push_back({query.AsText_trim("PATH_ID"), query.AsText_trim("PATH"), query.AsText_trim("PATH_ANAME"),
                    query.AsText_trim("PATH_LNAME"), query.AsText_trim("PATH_PASS")});
  return rows;
}

// Either file is enough to mark a location. A path that can't be examined counts as not having the
// file.
bool Is_Location_Folder(const std::string& folder) {
  std::error_code ec;
  return fs::exists(fs::path(folder) / "ZYLINI.CFG", ec) || fs::exists(fs::path(folder) / "A0000000.DBF", ec);
}

// The id and password form; 0 with the location's row, -1 when cancelled or refused three times.
T_Result Ask_Loc_Password(const std::string& path_id, O_Flds& row) {
  auto* form = new TLoc_Password_Form(&platform::Application::instance());
  form->set_name("LOC_PASSWORD_FORM");
  form->Complete_Creation();
  form->release_On_Close(false);  // freed here once it closed
  // A given id is fixed, so the user can only type the password for that location. With an empty
  // id the user names the location too.
  if (!path_id.empty()) {
    form->Id_Edit()->set_text(path_id);
    form->Id_Edit()->set_enabled(false);
  }
  form->Open_Form(LOGIC_TRUE, LOGIC_TRUE);
  const bool valid = form->is_Valid == LOGIC_TRUE;
  // Copied here because Loc_Flds is a member of the form and goes with it.
  if (valid) row.Assign(form->Loc_Flds);
  delete form;
  return valid ? 0 : -1;
}

}  // namespace

T_Result Set_Location_Password(std::string_view session_id, std::string_view path_id, std::string_view password) {
  O_Flds key;
  key.Add_Text_Fld("PATH_ID", path_id);
  O_Flds data;
  // An empty password is stored as empty text, not as the hash of an empty text, because an empty
  // PATH_PASS is what marks a location as unprotected.
  data.Add_Text_Fld("PATH_PASS", password.empty() ? std::string() : hash_password(password));
  return Update_Recs_Where(session_id, "S_LOC_TBL", data, "PATH_ID = " + Sql_Literal(path_id));
}

T_Result Check_Location_Password(std::string_view session_id, std::string_view path_id, std::string_view typed,
                                 O_Flds& row) {
  // A blank id is refused before the table is read.
  if (Trim_Text(path_id).empty()) return LOGIN_USER_NOT_EXIST;
  for (const T_Location& loc : Read_Locations(session_id)) {
    // The stored id was trimmed on reading, so the typed one is trimmed to match. The comparison
    // is case-sensitive, and the first row with the id decides.
    if (loc.Id != Trim_Text(path_id)) continue;
    bool opens = false;
    // The hash test has to come before the unscrambling, or a stored hash would be treated as an
    // older scrambled value.
    if (loc.Pass.empty()) {
      opens = true;
    } else if (is_password_hash(loc.Pass)) {
      opens = passwords_match(typed, loc.Pass);
    } else if (unscramble_connection_text(loc.Pass) == typed) {
      // An older scrambled password opens once and is kept as a hash from now on.
      opens = true;
      Set_Location_Password(session_id, loc.Id, typed);
    }
    // A refusal returns before row is touched, so it keeps its earlier contents. On success the
    // row gets id, folder and names, but not the stored password.
    if (!opens) return LOGIN_PASSWORD_WRONG;
    row.clear_data();
    row.Add_Text_Fld("PATH_ID", loc.Id);
    row.Add_Text_Fld("PATH", loc.Path);
    row.Add_Text_Fld("PATH_ANAME", loc.AName);
    row.Add_Text_Fld("PATH_LNAME", loc.LName);
    return 0;
  }
  return kInvalid_Location;
}

T_Result Choose_Data_Location(std::string_view session_id, const std::string& given_path,
                              const std::string& current_path, std::string& folder, bool can_ask) {
  // Normalised first, because it is compared as text with the other folders below.
  const std::string current = Normal_Folder(current_path, current_path);
  const std::vector<T_Location> rows = Read_Locations(session_id);
  if (!given_path.empty()) {
    folder = Normal_Folder(given_path, current);
    // A protected location is protected on every road, the command line too.
    for (const T_Location& loc : rows) {
      // The first protected row with the same folder decides. folder is already set by then, even
      // when the answer is -1, so the caller must check the result before using it.
      if (loc.Pass.empty() || Normal_Folder(loc.Path, current) != folder) continue;
      O_Flds row;
      return can_ask ? Ask_Loc_Password(loc.Id, row) : -1;
    }
    return 0;
  }
  folder = current;
  if (rows.empty()) return 0;
  // One protected row is enough to send the choice through the id and password form instead of the
  // chooser. An unprotected location can still be reached there by its id.
  const bool protected_any =
      std::any_of(rows.begin(), rows.end(), [](const T_Location& l) { return !l.Pass.empty(); });
  if (protected_any) {
    if (!can_ask) return -1;
    O_Flds row;
    if (Ask_Loc_Password({}, row) != 0) return -1;
    folder = Normal_Folder(row.AsText("PATH"), current);
    return 0;
  }
  // Nothing else to choose: the current location.
  const bool other = std::any_of(rows.begin(), rows.end(),
                                 [&](const T_Location& l) { return Normal_Folder(l.Path, current) != current; });
  // Without windows this goes on in the current folder with 0, whereas the protected case above
  // answers -1.
  if (!other || !can_ask) return 0;
  auto* chooser = new TChoose_Location_Form(&platform::Application::instance());
  chooser->set_name("CHOOSE_LOCATION_FORM");
  chooser->Complete_Creation();
  chooser->release_On_Close(false);  // freed here once it closed
  chooser->Fill(session_id, current);
  chooser->Open_Form(LOGIC_TRUE, LOGIC_TRUE);
  const bool chosen = chooser->OK_Close == LOGIC_TRUE;
  if (chosen) folder = chooser->Chosen_Path;
  delete chooser;
  return chosen ? 0 : -1;
}

// ---------------------------------------------------------------------------------------------
// The forms

namespace {

// Rows are 34 apart: row 1 puts the label at 54 and the edit at 50. Arabic mirrors the columns.
// The caption is picked once, here, so the form's language must be set before the call.
platform::Edit* Add_Edit(o_preForm& form, const char* name, const char* acaption, const char* lcaption, int row) {
  const bool ar = form.Language() == T_Language::ARABIC;
  auto* label = new platform::Label(&form);
  label->set_parent(&form);
  label->set_text(ar ? acaption : lcaption);
  label->set_bounds(ar ? 236 : 16, 20 + row * 34, 120, 20);
  auto* edit = new platform::Edit(&form);
  edit->set_name(name);
  edit->set_parent(&form);
  edit->set_bounds(ar ? 16 : 144, 16 + row * 34, 200, 24);
  return edit;
}

void Add_Ok_Cancel(o_preForm& form, int row, const char* aok, const char* lok, std::function<void()> ok,
                   std::function<void()> cancel) {
  const bool ar = form.Language() == T_Language::ARABIC;
  auto* a = new platform::PushButton(&form);
  a->set_parent(&form);
  a->set_name("OK_BTN");
  a->set_text(ar ? aok : lok);
  a->set_bounds(ar ? 246 : 16, 24 + row * 34, 100, 28);
  a->on_click = [ok](platform::Component&) { ok(); };
  auto* c = new platform::PushButton(&form);
  c->set_parent(&form);
  c->set_name("CANCEL_BTN");
  c->set_text(ar ? "&إلغاء" : "&Cancel");
  c->set_bounds(ar ? 136 : 126, 24 + row * 34, 100, 28);
  c->on_click = [cancel](platform::Component&) { cancel(); };
  // The height leaves 12 below the buttons: for row 2 they end at 120 and the client height is
  // 132.
  form.set_client_size(362, 64 + row * 34);
}

// A modal form ends through its result; one opened without a modal loop is simply closed.
void End_Modal(o_preForm& form, int result) {
  if (form.modal())
    form.set_modal_result(result);
  else
    form.close();
}

}  // namespace

TLoc_Password_Form::TLoc_Password_Form(platform::Component* owner) : o_preForm(owner) {
  auto* prop = new O_IFFrmProp(this);
  prop->Id("LOC_PASSWORD_FORM");
  // The creation that follows takes the caption and the language from here.
  prop->Caption().Assign("كلمة السر", "Password Form");
  prop->Language(O_Main_Data().Current_Language);
  // Must precede the Add_Edit and Add_Ok_Cancel calls, which read the language to choose texts and
  // sides.
  Language(O_Main_Data().Current_Language);
  Title().Assign("كلمة السر", "Password Form");
  Refresh_Caption();
  set_border_style(platform::FormBorderStyle::bsDialog);
  set_position(platform::Position::poScreenCenter);
  f_id = Add_Edit(*this, "SYS_CUST_ID", "رقم العميل", "Customer ID", 0);
  f_password = Add_Edit(*this, "PASSWORD", "كلمة السر", "Password", 1);
  f_password->set_password_char(U'*');
  f_password->set_hint(Language() == T_Language::ARABIC ? "أدخل كلمة السر" : "Enter Password");
  Add_Ok_Cancel(*this, 2, "م&وافق (F2)", "&Accept (F2)", [this] { Accept(); }, [this] {
    is_Valid = LOGIC_FALSE;
    End_Modal(*this, platform::mrCancel);
  });
}

void TLoc_Password_Form::Accept() {
  const T_Result r = Check_Location_Password(Current_Session_Id(), f_id->text(), f_password->text(), Loc_Flds);
  // Cleared after each attempt, accepted or refused, so the next try starts empty.
  f_password->set_text("");
  if (r == 0) {
    is_Valid = LOGIC_TRUE;
    End_Modal(*this, platform::mrOk);
    return;
  }
  ++Tray_Times;
  // An unknown location and a wrong password read alike.
  Show_Error(Language(), LOGIN_PASSWORD_WRONG);
  // The third refusal closes the form with is_Valid still LOGIC_FALSE, which Ask_Loc_Password
  // turns into -1.
  if (Tray_Times >= 3) End_Modal(*this, platform::mrAbort);
}

void TLoc_Password_Form::KeysHandling(std::uint16_t& key, platform::ShiftState shift) {
  if (key == kF2) {
    // Zeroing the key marks it as used. Other keys go to the base form.
    key = 0;
    Accept();
    return;
  }
  o_preForm::KeysHandling(key, shift);
}

TChoose_Location_Form::TChoose_Location_Form(platform::Component* owner) : o_preForm(owner) {
  auto* prop = new O_IFFrmProp(this);
  prop->Id("CHOOSE_LOCATION_FORM");
  // The creation that follows takes the caption and the language from here.
  prop->Caption().Assign("إختيار موقع العمل", "Choose Location");
  prop->Language(O_Main_Data().Current_Language);
  Language(O_Main_Data().Current_Language);
  Title().Assign("إختيار موقع العمل", "Choose Location");
  Refresh_Caption();
  set_border_style(platform::FormBorderStyle::bsDialog);
  set_position(platform::Position::poScreenCenter);
  f_list = new platform::ListBox(this);
  f_list->set_name("LOC_LIST");
  f_list->set_parent(this);
  f_list->set_bounds(16, 16, 330, 160);
  // Row 5 puts the buttons at 194, below the list, which ends at 176.
  Add_Ok_Cancel(*this, 5, "م&وافق", "&OK", [this] { Accept(); }, [this] {
    OK_Close = LOGIC_FALSE;
    End_Modal(*this, platform::mrCancel);
  });
}

void TChoose_Location_Form::Fill(std::string_view session_id, const std::string& current_path) {
  const bool ar = Language() == T_Language::ARABIC;
  // f_paths and the list's names run in parallel: the same index must mean the same location in
  // both. current_path must already be normalised, or the comparison below would list the current
  // folder twice.
  f_paths = {current_path};
  std::vector<std::string> names = {ar ? "الموقع الجارى" : "Current Site"};
  for (const T_Location& loc : Read_Locations(session_id)) {
    const std::string folder = Normal_Folder(loc.Path, current_path);
    if (folder == current_path) continue;
    f_paths.push_back(folder);
    names.push_back(ar ? loc.AName : loc.LName);
  }
  f_list->set_items(names);
  f_list->set_item_index(0);
}

void TChoose_Location_Form::Accept() {
  if (f_paths.empty()) return;
  int i = f_list->item_index();
  // No selection counts as the first entry.
  if (i < 0) i = 0;
  const std::string path = f_paths[static_cast<std::size_t>(i)];
  if (Is_Location_Folder(path)) {
    Chosen_Path = path;
    OK_Close = LOGIC_TRUE;
    End_Modal(*this, platform::mrOk);
    return;
  }
  show_message("مسار خاطئ", "Invalid Path");
  // The bad entry leaves both lists at the same index, which keeps them parallel: from current, A,
  // B, a failed A leaves current, B. The dialog stays open for another choice.
  f_paths.erase(f_paths.begin() + i);
  std::vector<std::string> items = f_list->items();
  items.erase(items.begin() + i);
  f_list->set_items(items);
  f_list->set_item_index(0);
}

}  // namespace zyl
