/*
 * Search forms for users, companies, sites, groups and dictionary codes, and the routine that runs
 * one of them modally and returns a single field of the chosen row. Each form mostly hands its
 * table and column list to the base class and then narrows or replaces what the grid reads.
 * Conditions that are known at construction are added there; those that depend on the session wait
 * until the form is activated, because the session id is set on the form after it is created.
 */
#include "admin/admin_search_forms.h"

#include "admin/approval_levels.h"
#include "foundation/basic_session.h"
#include "controls/search_lookup.h"
#include "forms/form_registry.h"
#include "forms/pre_form.h"
#include "foundation/enums.h"
#include "foundation/text.h"
#include "grids/column.h"
#include "grids/search_grid.h"

namespace zyl {

T_Result Choose_By_Search(o_preForm& caller, std::string_view search_id, const T_Strings& extra_where,
                          std::string_view field, std::string& chosen) {
  // Cleared before anything can fail, so the caller never sees an older choice after an error or a
  // cancelled search.
  chosen.clear();
  auto* search = dynamic_cast<TGL_Search_Form*>(Create_Form_By_Id(search_id));
  if (search == nullptr) {
    caller.Execute_Error(Err_No_Search);
    return Err_No_Search;
  }
  // Tracks the form through the modal run: it may be destroyed before Show_Form returns, so the
  // selection and the delete below both go through this reference instead of the raw pointer.
  platform::ComponentRef<TGL_Search_Form> alive(search);
  search->session_id(caller.session_id());
  search->Language(caller.Language());
  // The conditions, session and language must be in place before the form is shown; TS_OBJ_GRP,
  // for one, reads the session when it activates.
  for (const std::string& line : extra_where) search->Grid().Extra_Obj_SQL.push_back(line);
  search->Show_Form(LOGIC_TRUE, LOGIC_TRUE);
  // The field is copied out before the form is deleted. A cancelled search and a row lacking the
  // field both return 0 with an empty result, so callers must test the text and not just the
  // return code.
  if (alive && alive->Chosen())
    if (const O_Fld* id = alive->Selected_Flds.Fld_Is_Exist(field)) chosen = Trim_Text(id->Value().AsText());
  if (alive) delete alive.get();
  return 0;
}

TSEARCH_USER::TSEARCH_USER(platform::Component* owner)
    : TGL_Search_Form(owner, "SEARCH_USER", "بحث عن مستخد", "User Search Form", "S_USER_TBL",
                      {{"USER_ID", "USER_ID", "", "رقم المستخدم", "User Id", 110},
                       {"NAME", "ANAME", "LNAME", "إسم المستخدم", "User Name", 220},
                       {"USER_TYPE", "USER_TYPE", "", "نوع المستخدم", "User Type", 140}}) {
  // The stored letter by its name; nothing on a row without an id.
  if (O_Column* col = Col("USER_TYPE"))
    col->On_Display = [this](O_Column&, int row, O_Value& value) {
      // Only the displayed value is changed here: the letter is turned into a type name in the
      // form's current language, and the result is typed as text to match.
      const std::string letter = Trim_Text(value.AsText());
      std::string shown;
      if (!Trim_Text(Col("USER_ID")->Get_AsText(row)).empty() && !letter.empty())
        shown = User_Type_Name(Text2User_Type(letter), Language());
      value.Data_Type(T_Data_Type::IS_TEXT);
      value.AsText(shown);
    };
}

T_S_COMP::T_S_COMP(platform::Component* owner)
    : TGL_Search_Form(owner, "SEARCH_USER", "بحث عن مستخد", "User Search Form", "S_MASTER_COMP_TBL",
                      {{"COMP_ID", "COMP_ID", "", "رقم الشركة", "Comp Id", 110},
                       {"NAME", "ANAME", "LNAME", "إسم الشركة", "Comp Name", 260}}) {
  set_name("_S_COMP");
}

TOS_SITES::TOS_SITES(platform::Component* owner)
    : TGL_Search_Form(owner, "OS_SITES", "بحث عن مستخد", "User Search Form", "S_USER_TBL",
                      {{"SITE_ID", "SITE_ID", "", "الموقع", "Site", 110},
                       {"USER_ID", "USER_ID", "", "رقم المستخدم", "User Id", 110},
                       {"NAME", "ANAME", "LNAME", "إسم المستخدم", "User Name", 220}}) {
  // Only the users that hold a site.
  Grid().Extra_Obj_SQL.push_back("A.SITE_ID > \"0000000000\"");
}

// The captions test the parameter and not f_base_dict_id, because the base class is constructed
// before that member exists. A kind other than S_APPROVE_GRP gets the object group wording.
TS_OBJ_GRP::TS_OBJ_GRP(platform::Component* owner, std::string_view search_id, std::string_view base_dict_id)
    : TGL_Search_Form(owner, search_id,
                      base_dict_id == "S_APPROVE_GRP" ? "مجموعة الإعتماد" : "مجموعة العناصر",
                      base_dict_id == "S_APPROVE_GRP" ? "Approval Groups" : "Objects Groups", "S_OBJ_DEF_TBL",
                      {{"BASE_DICT_VAL", "BASE_DICT_VAL", "",
                        base_dict_id == "S_APPROVE_GRP" ? "رقم مجموعة الإعتماد" : "رقم مجموعة العناصر",
                        base_dict_id == "S_APPROVE_GRP" ? "Approval Grp. ID" : "Objects Grp. ID", 130},
                       {"NAME", "ANAME", "LNAME", "الإسم", "Name", 260}}),
      f_base_dict_id(base_dict_id) {}

T_Result TS_OBJ_GRP::Activate_Form() {
  // The groups of one kind and of the running company only; the table made ready first (a location
  // may search before its first group is saved).
  if (!f_limited) {
    // A failure here leaves f_limited false, so the next activation tries again and no search runs
    // without its condition.
    if (const T_Result r = Prepare_Obj_Group_Table(session_id()); r != 0) return r;
    // For S_APPROVE_GRP in a company 01 this adds: A.BASE_DICT_ID = "S_APPROVE_GRP" And A.COMP_ID
    // = "01".
    Grid().Extra_Obj_SQL.push_back("A.BASE_DICT_ID = \"" + f_base_dict_id + "\" And A.COMP_ID = \"" +
                                   get_session_comp_id(session_id()) + "\"");
    // The condition list keeps its entries between activations; without this flag each one would
    // append the same line again.
    f_limited = true;
  }
  return TGL_Search_Form::Activate_Form();
}

TS_SEG::TS_SEG(platform::Component* owner)
    : TGL_Search_Form(owner, "S_SEG", "أكواد العناصر", "Dict. Values", "S_DICT_VAL_TBL",
                      {{"DICT_VAL_ID", "DICT_VAL_ID", "", "الرقم", "الإسم", 130},
                       {"Ctrl_NAME", "ANAME", "LNAME", "الإسم ", "Name", 260}}) {
  // One row per code, whatever number of types hold it: a designed grouped statement the grid pages
  // by the code. The opener's dictionary condition goes into it through the grid's object conditions.
  Grid().Build_SQL = '0';
  // MAX picks each column on its own, so the two names of a code may come from different rows:
  // with "Cash" and "Main Cash" stored, "Main Cash" is shown. The Where line compares the code
  // with itself, so it filters out no code that has a value.
  Grid().SQL_Main = {"Select A.DICT_VAL_ID,MAX(A.S_SERIAL) As S_SERIAL,MAX(A.ANAME) As ANAME,MAX(A.LNAME) As LNAME",
                     "From &S_DICT_VAL_TBL A", "Where A.DICT_VAL_ID = A.DICT_VAL_ID", "GROUP BY A.DICT_VAL_ID"};
  Grid().SQL_Order = "A.DICT_VAL_ID";
}

}  // namespace zyl
