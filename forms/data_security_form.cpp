#include "forms/data_security_form.h"

#include <algorithm>

#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/basic_class.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/record_security.h"
#include "forms/form_props.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "grids/data_grid.h"
#include "platform/ui/buttons.h"

namespace zyl {

namespace {

constexpr const char* kAccessTable = "S_USER_ACCESS_TBL";
constexpr int kWidth = 520;
constexpr int kGridTop = 8;
constexpr int kButtonHeight = 26;

// An entry grid (cells entered, checked and left as in every data grid) bound to no table: the form
// writes its rows itself.
class O_User_Access_Grid : public O_Grid {
 public:
  explicit O_User_Access_Grid(platform::Component* owner) : O_Grid(owner) {}
};

// Condition lines are SQL text: the conditions are joined into one, every value bound.
T_Strings Joined(const T_Strings& conditions) {
  std::string where;
  for (const std::string& c : conditions) where += (where.empty() ? "" : " and ") + c;
  return {where};
}

}  // namespace

TData_Security_Form::TData_Security_Form(platform::Component* owner) : o_preForm(owner) {
  set_name("DATA_SECURITY_FORM");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("DATA_SECURITY_FORM");
  // Kept by its definition form between uses and freed with it.
  prop->release_On_Close = false;
  // A system form: no control attributes, no control security of its own.
  System_Form(LOGIC_TRUE);
  f_grid = new O_User_Access_Grid(this);
  f_grid->set_name("USER_ACCESS_GRID");
  f_grid->ID("USER_ACCESS_GRID");
  f_grid->set_parent(this);
  f_grid->set_bounds(8, kGridTop, kWidth - 16, 300);
  f_grid->Append = LOGIC_TRUE;
  f_grid->Row_Key_Col_Id = "USER_ID";
  O_Column* user = f_grid->Add_column("USER_ID", T_Control_Type::IS_EDIT);
  user->Caption().Assign("رقم المستخدم", "User ID");
  user->Order(1);
  user->Col_Width(140);
  user->SizeInChar(20);
  user->Clear_Row_On_Change = LOGIC_FALSE;
  // The search offers no administrator: they are never restricted.
  user->F_SQL_Where_Filter = {"A.USER_TYPE <> \"A\""};
  user->On_Valid = [this](O_Column&, int row, T_Logic& ok) { ok = User_Id_Valid(row); };
  O_Column* name = f_grid->Add_column("USER_NAME", T_Control_Type::IS_TEXT_EDIT);
  name->Caption().Assign("إسم المستخدم", "User name");
  name->Order(2);
  name->Col_Width(300);
  name->Start_Mode(T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);
  // One value whatever the language (a text column keeps one per language by default); the name
  // column is written again in the form's language when it changes.
  name->Single_Value(LOGIC_TRUE);
  f_grid->Adjust_Grid();
  f_grid->Height_In_Rows(10);
  const int buttons_top = f_grid->top() + f_grid->height() + 8;
  auto button = [&](const char* id) {
    auto* b = new platform::PushButton(this);
    b->set_name(id);
    b->set_parent(this);
    b->set_bounds(0, buttons_top, 130, kButtonHeight);
    return b;
  };
  f_load_users = button("Load_users_Btn");
  f_load_users->on_click = [this](platform::Component&) {
    if (const T_Result r = Load_Users(); r != 0) Execute_Error(r);
  };
  f_close = button("Close_Btn");
  f_close->set_modal_result(2);
  f_close->on_click = [this](platform::Component&) {
    if (!modal()) close();
  };
  set_client_size(kWidth, buttons_top + kButtonHeight + 8);
  Register_Controls();
  Take_Language();
}

void TData_Security_Form::Start_Form(platform::Component* sender) {
  o_preForm::Start_Form(sender);
  if (f_users_loaded) return;
  f_users_loaded = true;
  // The user dictionary (when the program has it) gives the column its search form.
  if (get_session_dict(session_id(), "S_USER")) {
    O_Column* user = f_grid->get_column_by_id("USER_ID");
    user->Dict_ID("S_USER");
    user->Load_From_Dict();
  }
}

void TData_Security_Form::Take_Language() {
  const bool arabic = Language() == T_Language::ARABIC;
  f_load_users->set_text(arabic ? "تحميل المستخدمين" : "Load Users");
  f_close->set_text(arabic ? "إ&غلاق" : "&Close");
  // The buttons run from the reading edge: load first, close last.
  const bool rtl = Lang_Direction(Language()) == 0;
  int x = rtl ? client_width() - 8 - f_load_users->width() : 8;
  for (platform::PushButton* b : {f_load_users, f_close}) {
    b->set_left(x);
    x += rtl ? -(b->width() + 8) : b->width() + 8;
  }
  f_grid->Language(Language());
  for (int r = 1; r <= f_grid->Row_Count(); ++r) Show_Name(r);
  set_form_data_sec_type();
}

void TData_Security_Form::set_form_data_sec_type() {
  const O_Dict* dict = f_data_dict.empty() ? nullptr : get_session_dict(session_id(), f_data_dict);
  if (dict && dict->User_Secured_Access_Type == 1)
    Title().Assign("مستخدمين مسموح لهم فقط بإستخدام البيانات", "Users Can only Access Data");
  else
    Title().Assign("مستخدمين غير مسموح لهم إستخدام البيانات", "Users Can not Access Data");
}

int TData_Security_Form::Row_Of(std::string_view user_id, int except_row) const {
  const std::string wanted = Trim_Upper(user_id);
  for (int r = 1; r <= f_grid->Row_Count(); ++r)
    if (r != except_row && Trim_Upper(f_grid->astext("USER_ID", r)) == wanted) return r;
  return -1;
}

std::vector<std::string> TData_Security_Form::Listed_Users() const {
  std::vector<std::string> users;
  for (int r = 1; r <= f_grid->Row_Count(); ++r)
    if (std::string id = Trim_Text(f_grid->astext("USER_ID", r)); !id.empty()) users.push_back(std::move(id));
  return users;
}

namespace {

// The users who may be listed: every user (not a group) who is no administrator; one user when
// `user_id` is given. Each row: USER_ID, ANAME, LNAME.
T_Result Select_Listable_Users(std::string_view session_id, O_Query& q, std::string_view user_id = {}) {
  T_Bound_Values bound;
  T_Strings conditions = {"A.OBJ_TYPE = " + Bind_Slot(bound, platform::Value(std::string("U"))),
                          "(A.USER_TYPE IS NULL OR A.USER_TYPE <> " +
                              Bind_Slot(bound, platform::Value(std::string("A"))) + ")"};
  if (!user_id.empty())
    conditions.push_back("A.USER_ID = " + Bind_Slot(bound, platform::Value(std::string(user_id))));
  return Select_Rows(session_id, "S_USER_TBL", "", q, false, false, "USER_ID", "A.*", Joined(conditions), &bound);
}

}  // namespace

bool TData_Security_Form::Check_User(std::string_view user_id, bool listed) {
  const int found = Row_Of(user_id);
  if (!listed) {
    if (found > 0) f_grid->Force_Delete_Row(found);
    if (f_grid->Row_Count() == 0) f_grid->Add_Empty_Row();
    return true;
  }
  if (found > 0) return true;
  int row = f_grid->Row_Count();
  if (row == 0 || f_grid->Empty_Row(row) != LOGIC_TRUE) row = f_grid->Add_Empty_Row();
  f_grid->astext("USER_ID", row, Trim_Upper(user_id));
  if (User_Id_Valid(row) == LOGIC_TRUE) return true;
  f_grid->astext("USER_ID", row, "");
  return false;
}

void TData_Security_Form::Show_Name(int row) {
  const auto it = f_user_names.find(Trim_Upper(f_grid->astext("USER_ID", row)));
  const bool arabic = Language() == T_Language::ARABIC;
  f_grid->astext("USER_NAME", row,
                 it == f_user_names.end() ? std::string() : arabic ? it->second.first : it->second.second);
}

T_Logic TData_Security_Form::User_Id_Valid(int row) {
  const std::string id = Trim_Upper(f_grid->astext("USER_ID", row));
  if (id.empty()) {
    f_grid->astext("USER_NAME", row, "");
    return LOGIC_TRUE;
  }
  T_Result result = 0;
  if (Row_Of(id, row) > 0) {
    result = -1130;
  } else if (f_user_names.find(id) == f_user_names.end()) {
    O_Query q;
    result = Select_Listable_Users(session_id(), q, id);
    if (result == 0 && q.Eof()) result = -1225;
    if (result == 0) f_user_names[id] = {q.AsText("ANAME"), q.AsText("LNAME")};
    // No such user, or an administrator: not a code this list takes.
    if (result == -1225) result = CODE_NOT_EXIST;
  }
  if (result != 0) {
    Execute_Error(result);
    return LOGIC_FALSE;
  }
  Show_Name(row);
  return LOGIC_TRUE;
}

T_Result TData_Security_Form::Load_Users() {
  O_Query q;
  const T_Result r = Select_Listable_Users(session_id(), q);
  if (r == -1225) return 0;
  if (r != 0) return r;
  O_Column* user = f_grid->get_column_by_id("USER_ID");
  for (; q.not_eof(); q.Next()) {
    const std::string id = Trim_Text(q.AsText("USER_ID"));
    if (id.empty() || Row_Of(id) > 0) continue;
    f_user_names[Upper_Text(id)] = {q.AsText("ANAME"), q.AsText("LNAME")};
    // The grid keeps one empty row at its end: it is filled first.
    int row = f_grid->Row_Count();
    if (row == 0 || f_grid->Empty_Row(row) != LOGIC_TRUE) row = f_grid->Add_Empty_Row();
    user->Set_AsText(row, id);
    user->force_Validate_Cell(row);
  }
  return 0;
}

T_Result TData_Security_Form::Load_Access() {
  f_grid->Init_Data();
  f_stored_users.clear();
  set_form_data_sec_type();
  if (f_data_dict.empty() || Trim_Text(f_data_code).empty()) return 0;
  T_Bound_Values bound;
  const T_Strings cond = Joined({"A.COMP_ID = " + Bind_Slot(bound, platform::Value(Comp_Id())),
                                 "A.DICT_ID = " + Bind_Slot(bound, platform::Value(f_data_dict)),
                                 "A.ID_CODE = " + Bind_Slot(bound, platform::Value(f_data_code))});
  O_Query q;
  const T_Result r = Select_Rows(session_id(), kAccessTable, "", q, false, false, "USER_ID", "A.USER_ID", cond, &bound);
  if (r == -1225) return 0;
  if (r != 0) return r;
  // A listed user who has since become an administrator or left keeps the row (so that it can be
  // seen and removed), without a name.
  std::vector<std::string> missing;
  for (; q.not_eof(); q.Next()) {
    const std::string id = Trim_Text(q.AsText("USER_ID"));
    if (id.empty() || Row_Of(id) > 0) continue;
    f_stored_users.insert(Upper_Text(id));
    int row = f_grid->Row_Count();
    if (row == 0 || f_grid->Empty_Row(row) != LOGIC_TRUE) row = f_grid->Add_Empty_Row();
    f_grid->astext("USER_ID", row, id);
    if (f_user_names.find(Upper_Text(id)) == f_user_names.end()) missing.push_back(Upper_Text(id));
  }
  for (const std::string& id : missing) {
    O_Query user;
    if (Select_Listable_Users(session_id(), user, id) == 0 && user.not_eof())
      f_user_names[id] = {user.AsText("ANAME"), user.AsText("LNAME")};
  }
  for (int row = 1; row <= f_grid->Row_Count(); ++row) {
    Show_Name(row);
    f_grid->get_column_by_id("USER_ID")->assign_Old_Value_Cell(row);
  }
  // A free row at the end for the next user typed.
  if (f_grid->Row_Count() == 0 || f_grid->Empty_Row(f_grid->Row_Count()) != LOGIC_TRUE) f_grid->Add_Empty_Row();
  return 0;
}

T_Result TData_Security_Form::Save_Access() {
  if (f_data_dict.empty() || Trim_Text(f_data_code).empty()) return EMPTY_KEY_VALUE;
  const O_Dict* dict = get_session_dict(session_id(), f_data_dict);
  const int access_type = dict ? dict->User_Secured_Access_Type : 0;
  const std::string session_user = Trim_Upper(get_session_user_id(session_id()));
  const std::vector<std::string> users = Listed_Users();
  const bool outermost = get_session_transaction_depth(session_id()) == 0;
  T_Session_Transaction trans(session_id());
  if (!trans.started()) return trans.start_result();
  // Every listed user is written: the stored list is replaced whole.
  if (const T_Result r = Delete_Record_Access(session_id(), Comp_Id(), f_data_dict, f_data_code); r != 0)
    return trans.Rollback(r);
  std::set<std::string> saved;
  for (const std::string& user : users) {
    if (!saved.insert(Upper_Text(user)).second) continue;
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", Comp_Id());
    row.Add_Text_Fld("USER_ID", user);
    row.Add_Text_Fld("DICT_ID", f_data_dict);
    row.Add_Text_Fld("ID_CODE", f_data_code);
    row.Add_Num_Fld("ACCESS_TYPE", access_type);
    if (const T_Result done = Add_Rec(session_id(), Owner_Module_Id(), kAccessTable, row); done != 0)
      return trans.Rollback(done);
  }
  if (const int ended = trans.Commit(); ended != 0) return ended;
  // The own user's codes change when he was listed or is now.
  if (f_stored_users.count(session_user) != 0 || saved.count(session_user) != 0) f_own_rows_changed = true;
  f_stored_users = std::move(saved);
  if (outermost) Access_Committed();
  return 0;
}

void TData_Security_Form::Access_Committed() {
  // The session's own user: the change applies without a new log-in.
  if (f_own_rows_changed)
    if (O_Dict* entry = get_session_dict(session_id(), f_data_dict)) load_user_dict_security(entry, session_id());
  f_own_rows_changed = false;
}

void TData_Security_Form::Forget_Record() {
  f_data_code.clear();
  f_own_rows_changed = false;
  f_stored_users.clear();
  f_grid->Init_Data();
}

T_Result Delete_Record_Access(std::string_view session_id, std::string_view comp_id, std::string_view dict_id,
                              std::string_view code) {
  if (dict_id.empty() || Trim_Text(code).empty()) return 0;
  O_Flds key;
  key.Add_Text_Fld("COMP_ID", std::string(comp_id));
  key.Add_Text_Fld("DICT_ID", std::string(dict_id));
  key.Add_Text_Fld("ID_CODE", std::string(code));
  const T_Result r = Delete_Rows(session_id, kAccessTable, &key, "");
  return r == DATA_NOT_EXIST ? 0 : r;
}

namespace {

class O_Data_Access_Lines : public I_Form_Lines {
 public:
  explicit O_Data_Access_Lines(platform::ComponentRef<TData_Security_Form> form) : f_form(std::move(form)) {}
  std::string Lines_Name() const override { return "USER_ACCESS_GRID"; }
  // The list is not a document's lines: it never counts as rows of the record.
  int Filled_Lines() const override { return 0; }
  T_Result Save_Lines(std::string_view, std::string_view, const O_Flds&) override {
    TData_Security_Form* form = f_form.get();
    // Opened for no record, or for one no longer shown: nothing to write for this one.
    if (!form || Trim_Text(form->f_data_code).empty()) return 0;
    return form->Save_Access();
  }
  T_Result Retrieve_Lines(std::string_view, const O_Flds&) override {
    Clear_Lines();
    return 0;
  }
  T_Result Delete_Lines(std::string_view, const O_Flds&) override { return 0; }
  void Clear_Lines() override {
    if (TData_Security_Form* form = f_form.get()) form->Forget_Record();
  }
  void Lines_Committed() override {
    if (TData_Security_Form* form = f_form.get()) form->Access_Committed();
  }

 private:
  platform::ComponentRef<TData_Security_Form> f_form;
};

}  // namespace

std::unique_ptr<I_Form_Lines> Make_Data_Access_Lines(platform::ComponentRef<TData_Security_Form> form) {
  return std::make_unique<O_Data_Access_Lines>(std::move(form));
}

}  // namespace zyl
