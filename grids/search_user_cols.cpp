/*
 * Reads the columns users defined for a form's search grid from a database table and turns each
 * stored field-name text into an alias, an Arabic field and a Latin field. Load needs the list's
 * Form_Name set beforehand; it replaces the items and passes each row's names through the
 * Fld_Names setter, on whose parts the name getters and Plain_Names rely. Load keeps columns whose
 * names are not plain, so a caller must ask Plain_Names before putting a name into SQL text.
 */
#include "grids/search_user_cols.h"

#include <algorithm>
#include <cctype>

#include "database/query.h"
#include "database/query_prepare.h"
#include "database/sql_text.h"
#include "foundation/sys_params.h"
#include "foundation/text.h"

namespace zyl {

namespace {
constexpr std::string_view kTable = "S_REP_USER_COL_TBL";
}  // namespace

// The first character is tested apart because a digit may follow but not lead: "A1" passes, "1A"
// does not. The 0x80 bound covers the first character too, so a letter of a non-ASCII locale is
// refused.
bool Is_Plain_Sql_Name(std::string_view name) {
  if (name.empty()) return false;
  const auto first = static_cast<unsigned char>(name.front());
  if (!(std::isalpha(first) || first == '_')) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x80 && (std::isalnum(u) || c == '_');
  });
}

// ---------------------------------------------------------------------------------------------
// One column

void O_Search_User_Col::Fld_Names(std::string_view names) {
  f_fld_names = std::string(names);
  f_fld_aname.clear();
  f_fld_lname.clear();
  f_fld_alias.clear();
  const std::size_t semi = f_fld_names.find(';');
  const std::string first = Trim_Text(f_fld_names.substr(0, semi));
  // Only the first dot splits: "A.X.Y" leaves "X.Y" as the field, which Plain_Names then refuses.
  if (const std::size_t dot = first.find('.'); dot != std::string::npos) {
    f_fld_alias = Trim_Text(first.substr(0, dot));
    f_fld_aname = Trim_Text(Copy_Text(first.substr(dot + 1), 1, 100));
  } else {
    f_fld_aname = first;
  }
  if (semi == std::string::npos) {
    f_fld_lname = f_fld_aname;
    return;
  }
  std::string second = Trim_Text(f_fld_names.substr(semi + 1));
  // An alias in the second part is dropped; Alias_Fld_Name puts the first part's alias before
  // either field.
  if (const std::size_t dot = second.find('.'); dot != std::string::npos) second = Trim_Text(second.substr(dot + 1));
  f_fld_lname = second.empty() ? f_fld_aname : second;
}

std::string O_Search_User_Col::NO_Alias_Fld_Name(T_Language language) const {
  return language == Get_Lang1() ? f_fld_aname : f_fld_lname;
}

std::string O_Search_User_Col::Alias_Fld_Name(T_Language language) const {
  const std::string name = NO_Alias_Fld_Name(language);
  return f_fld_alias.empty() ? name : f_fld_alias + "." + name;
}

bool O_Search_User_Col::Plain_Names() const {
  return Is_Plain_Sql_Name(f_fld_aname) && Is_Plain_Sql_Name(f_fld_lname) &&
         (f_fld_alias.empty() || Is_Plain_Sql_Name(f_fld_alias));
}

// ---------------------------------------------------------------------------------------------
// The list

O_Search_User_Col* O_Search_User_Col_List::Get_Index(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return f_items[static_cast<std::size_t>(index)].get();
}

O_Search_User_Col* O_Search_User_Col_List::Get_User_Column(std::string_view col_name) const {
  for (const auto& c : f_items)
    if (c->Col_Name == col_name) return c.get();
  return nullptr;
}

void O_Search_User_Col_List::Sort_by_Order() {
  // Stable, so columns of equal Order keep their relative places.
  std::stable_sort(f_items.begin(), f_items.end(), [](const auto& a, const auto& b) { return a->Order < b->Order; });
}

T_Result O_Search_User_Col_List::Load(std::string_view session_id, std::string_view comp_id) {
  // A location made before the table existed has no user columns.
  if (Table_Exist_By_Name(session_id, kTable) != 0) return 0;
  // Cleared before the query opens, so a failed read leaves an empty list and not the previous
  // form's or company's columns.
  Clear();
  O_Query q;
  q.session_id(session_id);
  T_Bound_Values& bound = q.Bound_Values;
  q.SQL = {"Select A.COL_ORDER,A.FLD_NAMES,A.CAPTION_ID,A.ACAPTION,A.LCAPTION,A.COL_WIDTH,A.COL_DEC,"
           "A.COL_DATA_TYPE,A.EXP_RESULT",
           "From &" + std::string(kTable) + " A",
           "Where A.FORM_NAME = " + Bind_Slot(bound, platform::Value(Form_Name)),
           " And A.REP_TABLE_NAME = " + Bind_Slot(bound, platform::Value(std::string(SEARCH_GRID_REP_TABLE))),
           " And A.COMP_ID = " + Bind_Slot(bound, platform::Value(std::string(comp_id))),
           "Order By A.COL_ORDER"};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  for (; !q.Eof(); q.Next()) {
    const std::string names = Trim_Text(q.AsText("FLD_NAMES"));
    if (names.empty()) continue;
    auto c = std::make_unique<O_Search_User_Col>();
    c->Form_Name = Form_Name;
    c->Caption_Id = Trim_Text(q.AsText("CAPTION_ID"));
    c->ACaption = q.AsText("ACAPTION");
    c->LCaption = q.AsText("LCAPTION");
    c->Width = static_cast<int>(q.Fld_Get_AsInt("COL_WIDTH"));
    c->Order = static_cast<int>(q.Fld_Get_AsInt("COL_ORDER"));
    c->Dec = static_cast<int>(q.Fld_Get_AsInt("COL_DEC"));
    c->Fld_Names(names);
    c->Col_Data_Type = Trim_Text(q.AsText("COL_DATA_TYPE"));
    c->Data_Type = Text2Data_Type(c->Col_Data_Type);
    c->Grouped = Trim_Text(q.AsText("EXP_RESULT")) == "1" ? LOGIC_TRUE : LOGIC_FALSE;
    // The name comes from the order number: COL_ORDER 3 gives "SEARCH_GRID_COL_3". Rows sharing an
    // order share the name, and Get_User_Column then finds the first.
    c->Col_Name = std::string(SEARCH_GRID_COL_PREFIX) + std::to_string(c->Order);
    Add(std::move(c));
  }
  q.Close();
  return 0;
}

}  // namespace zyl
