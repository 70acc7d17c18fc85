#pragma once

// The data-security form `TData_Security_Form`: for one code of a dictionary (the record on a
// definition form), the users who are listed for it in S_USER_ACCESS_TBL. What being listed means is
// the dictionary's (User_Secured_Access_Type): 1, the listed users are the only ones who may use the
// code; any other type, the listed users may not use it. Record security (dictionary/
// record_security.h) reads the same rows.
//
// One typed row per listed user: the user id (its search and its check offer only users who are not
// administrators, who are never restricted) and the user's name beside it; "Load Users" adds every
// such user not yet listed. The list is saved with the record: the definition form holds it as lines
// of its own (Make_Data_Access_Lines), so the record's save writes the rows of the users listed, and
// only those, for the form's company, dictionary and code, inside the record's transaction (a save
// that fails or is vetoed writes none of them). Once that transaction commits, when the session's own
// user was or is listed, that user's secured codes of the dictionary are loaded again so the change
// applies at once. Deleting the record deletes its list in the delete's transaction
// (Delete_Record_Access).
//
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/form_lines.h"
#include "forms/pre_form.h"
#include "platform/ui/component.h"

namespace zyl {

namespace platform {
class PushButton;
}

class O_Custom_Grid;

class TData_Security_Form : public o_preForm {
 public:
  explicit TData_Security_Form(platform::Component* owner);

  // The first start fills the user rows.
  void Start_Form(platform::Component* sender) override;
  using o_preForm::Start_Form;

  // The user rows: USER_ID and USER_NAME.
  O_Custom_Grid* User_Access_Grid() const { return f_grid; }
  // The dictionary and the code the list is for.
  std::string f_data_dict;
  std::string f_data_code;
  // The form's title from the dictionary's access type: "Users Can only Access Data" for type 1,
  // "Users Can not Access Data" otherwise.
  void set_form_data_sec_type();
  // Every user of the user table who is not an administrator, ordered by id, gets a row unless one
  // is there, its cell checked so that the name shows; 0 or the read's code.
  T_Result Load_Users();
  // The rows of the stored list of the company, dictionary and code; 0 or the read's code.
  T_Result Load_Access();
  // The check of a typed user id: -1130 when another row holds it, -1106 when it is no user or an
  // administrator (shown either way); the name is shown for a good one.
  T_Logic User_Id_Valid(int row);
  // The listed users written, the stored rows of users no longer listed removed, in one transaction
  // (a level of the caller's when one runs); 0, -1174 without a dictionary or code, or the first
  // failure (nothing written then). The session's own user's secured codes are loaded again when the
  // transaction was the outermost; inside a caller's, Access_Committed does it after the commit.
  T_Result Save_Access();
  // After the record's transaction committed: the own user's secured codes again when they changed.
  void Access_Committed();
  // The list no longer belongs to a record (the form cleared or another record loaded): no code, no
  // rows; the next opening reads the stored list of the record then shown.
  void Forget_Record();
  // The user ids of the rows, in row order.
  std::vector<std::string> Listed_Users() const;
  // Whether the user has a row.
  bool User_Checked(std::string_view user_id) const { return Row_Of(user_id) > 0; }
  // The user listed (a row added and checked as a typed one; false when refused) or no longer
  // listed (the row removed).
  bool Check_User(std::string_view user_id, bool listed);

  void Language_Changed(T_Language) override { Take_Language(); }

 private:
  int Row_Of(std::string_view user_id, int except_row = 0) const;
  void Take_Language();
  void Show_Name(int row);
  O_Custom_Grid* f_grid = nullptr;                   // a child the form owns
  platform::PushButton* f_load_users = nullptr;      // a child the form owns
  platform::PushButton* f_close = nullptr;           // a child the form owns
  std::map<std::string, std::pair<std::string, std::string>> f_user_names;  // Arabic and Latin names
  std::set<std::string> f_stored_users;  // the list as loaded or last saved
  bool f_own_rows_changed = false;       // by a save whose transaction has not committed yet
  bool f_users_loaded = false;
};

// The form's list as lines of a definition form: a save writes it (when the form was opened for the
// record being saved), a load or a clear makes the form forget the earlier record. Idle once the form
// is freed.
std::unique_ptr<I_Form_Lines> Make_Data_Access_Lines(platform::ComponentRef<TData_Security_Form> form);

// The stored list of one code removed (a deleted record's), in the caller's transaction; 0 also when
// there was none.
T_Result Delete_Record_Access(std::string_view session_id, std::string_view comp_id, std::string_view dict_id,
                              std::string_view code);

}  // namespace zyl
