#pragma once

// Which data location the program works in, settled before anything touches its database.
//
// The locations table S_LOC_TBL (in the locations database "ZYLLOC.CFG" of the program folder names)
// lists the locations an installation serves: id, folder, names and an optional password. A data path
// given on the command line wins, but a protected location is protected on every road: its password is
// asked for also when its folder comes from the command line. Without a path: a protected location in
// the table asks for an id and password; otherwise a chooser offers the other locations. A table that
// names only the current folder, or no other location, goes on in the current location.
//
// Location passwords are kept as salted slow hashes (foundation/scramble.h) like user passwords; an
// older scrambled value still opens once and is then stored as a hash. A location's database
// credentials are never taken from the shared table: a location's connection is its own folder's
// "ZYLINI.CFG" (written 0600).

#include <string>
#include <string_view>

#include "database/fields.h"
#include "forms/pre_form.h"
#include "foundation/enums.h"

namespace zyl::platform {
class Edit;
class ListBox;
class Label;
}  // namespace zyl::platform

namespace zyl {

// The folder of the location to work in (with a trailing "/"), from the command line's path (may be
// empty) and the current location (the default folder). 0, or -1 when the user cancelled or the
// location's password was refused three times, or a question was needed and can_ask is false (the
// program runs without windows).
T_Result Choose_Data_Location(std::string_view session_id, const std::string& given_path,
                              const std::string& current_path, std::string& folder, bool can_ask = true);

// Stores the location's password as a salted hash (empty: no password). The write's result.
T_Result Set_Location_Password(std::string_view session_id, std::string_view path_id, std::string_view password);

// The location's row when the typed password opens it: 0, else LOGIN_PASSWORD_WRONG (-1084) or -1089
// (no such location).
T_Result Check_Location_Password(std::string_view session_id, std::string_view path_id, std::string_view typed,
                                 O_Flds& row);

class TLoc_Password_Form : public o_preForm {
 public:
  explicit TLoc_Password_Form(platform::Component* owner);
  // OK (F2): checks the id and the password.
  void Accept();
  platform::Edit* Id_Edit() const { return f_id; }
  platform::Edit* Password_Edit() const { return f_password; }
  O_Flds Loc_Flds;
  int Tray_Times = 0;
  T_Logic is_Valid = LOGIC_FALSE;

 protected:
  void KeysHandling(std::uint16_t& key, platform::ShiftState shift) override;

 private:
  platform::Edit* f_id = nullptr;
  platform::Edit* f_password = nullptr;
};

class TChoose_Location_Form : public o_preForm {
 public:
  explicit TChoose_Location_Form(platform::Component* owner);
  // Fills the list: "Current Site" first, then every other location of the table.
  void Fill(std::string_view session_id, const std::string& current_path);
  void Accept();
  platform::ListBox* List() const { return f_list; }
  int Entry_Count() const { return static_cast<int>(f_paths.size()); }
  std::string Chosen_Path;
  T_Logic OK_Close = LOGIC_FALSE;

 private:
  platform::ListBox* f_list = nullptr;
  std::vector<std::string> f_paths;
};

}  // namespace zyl
