/*
 * Edits the rows that join users to sites, from either side: by_site decides which column is the
 * fixed key and which is listed. Leaving the id box fills the grid through Load_User_Sites.
 * PROCESS sends the whole grid to Save_User_Sites, which deletes the key's rows and writes the
 * list anew, so a value taken out of the grid loses its row.
 */
#include "admin/user_sites.h"

#include "admin/dict_choice.h"
#include "admin/security_admin.h"
#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/record_security.h"
#include "dictionary/users.h"
#include "dictionary/login.h"
#include "forms/form_props.h"
#include "foundation/basic_session.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edits.h"
#include "platform/ui/lists.h"

namespace zyl {

namespace {

constexpr std::string_view kSites = "S_USER_SITE_TBL";
constexpr int kSites_Width = 420;


// Fills the key for the delete in Save_User_Sites. The listed column is left out on purpose, so
// the key covers all rows of that one user or site in the company.
void Site_Key(std::string_view session_id, bool by_site, std::string_view id, O_Flds& key) {
  key.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
  key.Add_Text_Fld("OBJ_TYPE", "U");
  key.Add_Text_Fld(by_site ? "SITE_ID" : "USER_ID", Trim_Text(id));
}

}  // namespace

T_Result Load_User_Sites(std::string_view session_id, bool by_site, std::string_view id, T_Strings& others) {
  // Emptied before the check, so a refused or failed call leaves no old values with the caller.
  others.clear();
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  // By site "A" this reads USER_ID where SITE_ID is "A"; by user "001" it reads SITE_ID where
  // USER_ID is "001".
  const std::string mine = by_site ? "SITE_ID" : "USER_ID";
  const std::string other = by_site ? "USER_ID" : "SITE_ID";
  // The values go in as the query layer's literals, which it binds.
  O_Query q;
  q.SQL = {"Select A." + other + " From &" + std::string(kSites) + " A",
           "Where A.COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)),
           "And A.OBJ_TYPE = " + Sql_Literal("U"), "And A." + mine + " = " + Sql_Literal(Trim_Text(id)),
           "Order By A." + other};
  const T_Result r = q.Open_Query(session_id);
  // No rows is a valid answer here: an empty list and 0.
  if (r == -1225) return 0;
  if (r != 0) return r;
  for (q.First(); !q.Eof(); q.Next()) others.push_back(q.AsText_trim(other));
  return 0;
}

T_Result Save_User_Sites(std::string_view session_id, bool by_site, std::string_view id, const T_Strings& others) {
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  const std::string key_id = Trim_Text(id);
  // The checks from here to the transaction come before any write, so a refusal leaves the stored
  // rows as they were.
  if (key_id.empty()) return -1174;
  if (const T_Result r = Check_No_Duplicates(others); r != 0) return r;
  // Every user named must exist.
  for (const std::string& user : by_site ? others : T_Strings{key_id}) {
    // Blank values are skipped here and again when writing. By user, this loop sees just the key;
    // the listed sites are not looked up.
    if (Trim_Text(user).empty()) continue;
    O_User u;
    u.session_id = std::string(session_id);
    u.SetId(Trim_Text(user));
    if (load_security_object(session_id, u) != 0) return -1225;
  }
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  O_Flds key;
  Site_Key(session_id, by_site, key_id, key);
  // The delete's result enters the loop below, so a failed delete writes no row and the first
  // failed row stops the rest.
  T_Result r = Delete_Rows(session_id, kSites, &key, "");
  for (const std::string& value : others) {
    if (r != 0) break;
    if (Trim_Text(value).empty()) continue;
    O_Flds row;
    row.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id));
    row.Add_Text_Fld("OBJ_TYPE", "U");
    // By user "001" with sites A and B the rows are (001, A) and (001, B); by site A with users
    // 001 and 002 they are (001, A) and (002, A).
    row.Add_Text_Fld("USER_ID", by_site ? Trim_Text(value) : key_id);
    row.Add_Text_Fld("SITE_ID", by_site ? key_id : Trim_Upper(value));
    row.Add_Text_Fld("VIEW_TYPE", "0");
    r = Add_Rec(session_id, "00", kSites, row);
  }
  if (r != 0) {
    // Brings back the deleted rows together with undoing the new ones.
    work.Rollback(r);
    return r;
  }
  r = work.Commit();
  // The logged-in user sees his sites as they now are.
  if (r == 0) load_user_sites(session_id);
  return r;
}

TO_User_Sites::TO_User_Sites(platform::Component* owner) : o_preForm(owner) {
  set_name("O_USER_SITES");
  auto* prop = new O_PREFrmProp(this);
  prop->Id("O_USER_SITES");
  System_Form(LOGIC_TRUE);
  Title().Assign("مواقع المستخدمين", "User Sites");
  f_entry = new platform::RadioGroup(this);
  f_entry->set_name("ENTRY_TYPE");
  f_entry->set_parent(this);
  f_entry->set_columns(2);
  f_entry->set_bounds(8, 4, 260, 44);
  // The id means something else after a switch, so it and its rows are dropped, and Take_Language
  // gives the column its new heading.
  f_entry->on_click = [this](platform::Component&) {
    f_id->set_text_silently("");
    Clear_Grid();
    Take_Language();
  };
  f_id = new platform::Edit(this);
  f_id->set_name("ID");
  f_id->set_parent(this);
  f_id->set_bounds(276, 16, kSites_Width - 284, 24);
  f_id->on_exit = [this](platform::Component&, bool& allow) {
    IDValidate();
    allow = true;
  };
  f_grid = new O_Admin_List_Grid(this);
  f_grid->set_name("DATA_GRID");
  f_grid->ID("DATA_GRID");
  f_grid->set_parent(this);
  f_grid->set_bounds(8, 56, kSites_Width - 16, 220);
  O_Column* col = f_grid->Add_column("ID_COL", T_Control_Type::IS_TEXT_EDIT);
  col->Order(1);
  col->Col_Width(200);
  col->Single_Value(LOGIC_TRUE);
  f_grid->Adjust_Grid();
  f_grid->Height_In_Rows(9);
  Make_List_Grid(*f_grid);
  f_process = Add_Process_Button_Under(*this, *f_grid, kSites_Width, [this](platform::Component&) { O_PFrmProp1DoIt(); });
  Register_Controls();
  // Last, because it uses all four controls, and it also makes the first choice of entry type.
  Take_Language();
}

// Index 1 is the second item set in Take_Language; keep the two in step.
bool TO_User_Sites::By_Site() const { return f_entry->item_index() == 1; }

void TO_User_Sites::Clear_Grid() { Clear_List_Grid(*f_grid); }

T_Result TO_User_Sites::IDValidate() {
  // Cleared before anything can return, so rows of an earlier id are not left to be saved under
  // the new one.
  Clear_Grid();
  const std::string id = Trim_Text(f_id->text());
  if (id.empty()) return 0;
  T_Strings others;
  const T_Result r = Load_User_Sites(session_id(), By_Site(), id, others);
  if (r != 0) {
    Execute_Error(r);
    return r;
  }
  for (const std::string& v : others) {
    const int row = Next_List_Row(*f_grid);
    f_grid->astext("ID_COL", row, v);
  }
  return 0;
}

T_Result TO_User_Sites::O_PFrmProp1DoIt() {
  T_Strings others;
  // Grid rows count from 1. An empty list is still sent, and it removes all rows of the id.
  for (int r = 1; r <= f_grid->Row_Count(); ++r)
    if (const std::string v = Trim_Text(f_grid->astext("ID_COL", r)); !v.empty()) others.push_back(v);
  const T_Result r = Save_User_Sites(session_id(), By_Site(), f_id->text(), others);
  Execute_Error(r == 0 ? -2001 : r);  // "Data is saved ."
  // On a refusal the id and the grid stay as typed.
  if (r == 0) {
    f_id->set_text_silently("");
    Clear_Grid();
  }
  return r;
}

void TO_User_Sites::Take_Language() {
  const bool arabic = Language() == T_Language::ARABIC;
  // Read before the items are replaced and set again after them, so a language change keeps the
  // choice. With nothing chosen yet it is negative and becomes 0, by user.
  const int entry = f_entry->item_index();
  f_entry->set_text(arabic ? "طريقة الإدخال" : "Entry Type");
  f_entry->set_items(arabic ? std::vector<std::string>{"الإدخال بالمستخدم", "الإدخال بالموقع"}
                            : std::vector<std::string>{"By User", "By Site"});
  f_entry->set_item_index(entry < 0 ? 0 : entry);
  // By_Site reads the choice, so the heading must come after the index is set.
  if (O_Column* col = f_grid->get_column_by_id("ID_COL"))
    col->Caption().Assign(By_Site() ? "رقم المستخدم" : "الموقع", By_Site() ? "User ID" : "Site");
  f_grid->Language(Language());
  f_process->set_text(arabic ? "تشغيل" : "PROCESS");
  // Arabic reads from the right: the choice on the right, the id on its left.
  const bool rtl = right2left();
  // In a width of 420 the choice moves from 8 to 152 and the 136 wide id box from 276 to 8, which
  // leaves the same gap of 8 between them.
  f_entry->set_left(rtl ? kSites_Width - 8 - 260 : 8);
  f_id->set_left(rtl ? 8 : 276);
  f_process->set_left(rtl ? kSites_Width - 8 - 130 : 8);
}

}  // namespace zyl
