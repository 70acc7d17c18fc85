/*
 * Collects the permission report as plain data, with all texts already in the language asked for.
 * Build_User_Perm_Report first reads the headers of the id range into blocks, then goes through
 * the blocks to add members and permission rows. The rows hold only menu ids, so T_Menu_Captions
 * loads the menus they belong to and finds the captions there. One caption store serves the whole
 * report, which keeps a module's menu from being built again for each principal.
 */
#include "admin/perm_report.h"

#include <map>
#include <memory>

#include "admin/perm_editor.h"
#include "admin/security_admin.h"
#include "database/query.h"
#include "database/sql_text.h"
#include "dictionary/menus.h"
#include "dictionary/perms.h"
#include "foundation/basic_session.h"
#include "foundation/text.h"

namespace zyl {

namespace {

std::string In_Language(T_Language language, std::string_view arabic, std::string_view latin) {
  return std::string(language == T_Language::ARABIC ? arabic : latin);
}

// The menus of the modules the rows name, built once per report, and the captions found in them.
class T_Menu_Captions {
 public:
  T_Menu_Captions(std::string_view session_id, std::string_view comp_id) : f_session(session_id), f_comp(comp_id) {}

  // Falls back to the menu id when the module has no menu, the item is not in it, or its caption
  // is blank, so a stored row never prints without a name.
  std::string Caption(std::string_view module_id, std::string_view menu_id, T_Language language) {
    auto found = f_menus.find(std::string(module_id));
    if (found == f_menus.end()) {
      auto menu = std::make_unique<o_main_menu>();
      // The principal is left empty and no list is passed, as only the captions are used here. The
      // System Tools branch is asked for so that rows stored for its items find their captions
      // too.
      if (Load_Perm_Menu(f_session, module_id, f_comp, "U", "", true, *menu, nullptr) != 0) menu.reset();
      // A failed load is kept as a null menu, so later rows of that module go straight to the
      // fallback instead of loading again.
      found = f_menus.emplace(std::string(module_id), std::move(menu)).first;
    }
    const O_Menu_Item* item = found->second != nullptr ? found->second->Get_Menu_Item(menu_id) : nullptr;
    if (item == nullptr) return std::string(menu_id);
    const std::string text = language == T_Language::ARABIC ? item->ACaption : item->LCaption;
    return Trim_Text(text).empty() ? std::string(menu_id) : Trim_Text(text);
  }

 private:
  std::string f_session, f_comp;
  std::map<std::string, std::unique_ptr<o_main_menu>> f_menus;
};

// One query serves both directions by swapping the two columns of the link table. For a group,
// B.GROUP_ID is matched to the block's id and C supplies the users; for a user, B.USER_ID is
// matched and C supplies the groups.
void Read_Members(std::string_view session_id, const T_Perm_Report_Criteria& c, T_Perm_Report_Block& block) {
  // A user's groups, or a group's users, with their names and types.
  const bool groups = c.groups;
  O_Query query;
  query.SQL = {"Select C.USER_ID As OTHER_ID,C.USER_TYPE As OTHER_TYPE,C.ANAME As OTHER_ANAME,C.LNAME As OTHER_LNAME",
               "From &S_USER_GRP_TBL B", "  ,&S_USER_TBL C",
               std::string("Where B.") + (groups ? "GROUP_ID" : "USER_ID") + " = " + Sql_Literal(block.id),
               std::string("And C.USER_ID = B.") + (groups ? "USER_ID" : "GROUP_ID"),
               "And C.OBJ_TYPE = " + Sql_Literal(groups ? "U" : "G"),
               "And B.COMP_ID = " + Sql_Literal(get_session_comp_id(session_id)),
               std::string("Order By B.") + (groups ? "USER_ID" : "GROUP_ID")};
  // Members are optional to the report: if they can't be read, the block keeps an empty list and
  // its permission rows are still collected.
  if (query.Open_Query(session_id) != 0) return;
  const std::string label = groups ? In_Language(c.language, "المستخدم :", "User :")
                                   : In_Language(c.language, "المجموعة :", "Group :");
  for (query.First(); !query.Eof(); query.Next())
    block.members.push_back(
        label + " " + query.AsText_trim("OTHER_ID") + " " +
        query.AsText_trim(c.language == T_Language::ARABIC ? "OTHER_ANAME" : "OTHER_LNAME") + " " +
        User_Type_Name(Text2User_Type(query.AsText_trim("OTHER_TYPE")), c.language));
}

}  // namespace

T_Result Build_User_Perm_Report(std::string_view session_id, const T_Perm_Report_Criteria& c,
                                std::vector<T_Perm_Report_Block>& blocks) {
  // Cleared before the right is checked, so a refused caller is not left with the blocks of an
  // earlier report.
  blocks.clear();
  if (const T_Result refused = check_admin_form(session_id); refused != 0) return refused;
  const std::string comp = get_session_comp_id(session_id);
  const std::string obj_type = c.groups ? "G" : "U";
  O_Query heads;
  heads.SQL = {"Select A.*", "From &S_USER_TBL A", "Where A.OBJ_TYPE = " + Sql_Literal(obj_type)};
  // Both ends are included and a blank end leaves that side open: the same id in both gives one
  // block, two blanks give every principal of the kind.
  if (!Trim_Text(c.from_id).empty()) heads.SQL.push_back("And A.USER_ID >= " + Sql_Literal(Trim_Text(c.from_id)));
  if (!Trim_Text(c.to_id).empty()) heads.SQL.push_back("And A.USER_ID <= " + Sql_Literal(Trim_Text(c.to_id)));
  heads.SQL.push_back("Order By A.USER_ID");
  if (const T_Result r = heads.Open_Query(session_id); r != 0) return r;
  for (heads.First(); !heads.Eof(); heads.Next()) {
    T_Perm_Report_Block block;
    block.id = heads.AsText_trim("USER_ID");
    block.name = heads.AsText_trim(c.language == T_Language::ARABIC ? "ANAME" : "LNAME");
    block.type_name = User_Type_Name(Text2User_Type(heads.AsText_trim("USER_TYPE")), c.language);
    block.status = heads.AsText_trim("HELD") == "1" ? In_Language(c.language, "موقوف", "Held")
                                                    : In_Language(c.language, "يعمل", "Active");
    blocks.push_back(std::move(block));
  }
  heads.Close();

  // Shared by all blocks: 50 users with rows in the same 3 modules cost 3 menu loads, not 150.
  T_Menu_Captions captions(session_id, comp);
  for (T_Perm_Report_Block& block : blocks) {
    Read_Members(session_id, c, block);
    O_Query rows;
    // The left join keeps a row whose module has no S_CONFIG_TBL record; its module name is then
    // empty and the module id is shown instead.
    rows.SQL = {"Select A.MODULE_ID,A.MENU_ID,A.PERMISSION,B.MODU_ANAME,B.MODU_LNAME",
                "From &S_USER_PERM_TBL A", "Left Join &S_CONFIG_TBL B On B.MODULE_ID = A.MODULE_ID",
                "Where A.USER_ID = " + Sql_Literal(block.id), "And A.OBJ_TYPE = " + Sql_Literal(obj_type),
                "And A.COMP_ID = " + Sql_Literal(comp)};
    if (!c.all_modules) rows.SQL.push_back("And A.MODULE_ID = " + Sql_Literal(c.module_id));
    rows.SQL.push_back("Order By A.MODULE_ID,A.ADD_DATE,A.ADD_TIME,A.MENU_ID");
    // Ends the report with the blocks as they stand: earlier ones complete, this one without
    // lines, later ones with their header only.
    if (const T_Result r = rows.Open_Query(session_id); r != 0) return r;
    for (rows.First(); !rows.Eof(); rows.Next()) {
      T_Perm_Report_Line line;
      line.module_id = rows.AsText_trim("MODULE_ID");
      line.module_name = rows.AsText_trim(c.language == T_Language::ARABIC ? "MODU_ANAME" : "MODU_LNAME");
      if (line.module_name.empty()) line.module_name = line.module_id;
      line.menu_id = rows.AsText_trim("MENU_ID");
      // The row does not carry its item's access type, so the set is made for ALL_ACCESS.
      O_Perms perm(T_Access_Type::ALL_ACCESS);
      perm.astext(rows.AsText_trim("PERMISSION"));
      // The marks stand in kReport_Kinds order, which the form's columns rely on. A row granting
      // Add and Access gives "X" at positions 0 and 4 and empty text at the other five.
      for (std::size_t k = 0; k < kReport_Kinds.size(); ++k)
        line.marks[k] = perm.Get_Logic(kReport_Kinds[k]) == LOGIC_TRUE ? "X" : "";
      block.lines.push_back(std::move(line));
    }
    rows.Close();
    // Captions wait until the row query is closed, since the first one asked of a module loads its
    // whole menu.
    for (T_Perm_Report_Line& line : block.lines)
      line.menu_name = captions.Caption(line.module_id, line.menu_id, c.language);
  }
  return 0;
}

}  // namespace zyl
