#include "shell/data_modules.h"

#include <array>
#include <memory>

#include "database/query.h"
#include "database/query_prepare.h"
#include "database/sql_text.h"
#include "database/table_schema_ops.h"
#include "dictionary/dict_lists.h"
#include "dictionary/modules.h"
#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "shell/gl_menu.h"

namespace zyl {

namespace {

// Runs a one-column select and hands each trimmed value (and the second column, when asked) on.
template <class F>
void For_Each_Row(std::string_view session_id, std::string_view name, T_Strings sql, F&& each) {
  O_Query query;
  query.Name = std::string(name);
  query.SQL = std::move(sql);
  if (query.Open_Query(session_id) != 0) return;
  for (query.First(); query.not_eof(); query.Next()) each(query);
}

}  // namespace

void Create_System_Modules() {
  static constexpr std::array kModules = {"GL", "AR", "AP", "CB", "FA", "PN"};
  for (const char* id : kModules) {
    bool made = false;
    for (TDLLModule* m : TDLL_module_list())
      if (m->Module_Id == id) made = true;
    if (made) continue;
    TDLLModule& data_module = Keep_Data_Module(std::make_unique<TDLLModule>(id));
    if (std::string_view(id) == "GL") Declare_GL_Menu(data_module);
  }
}

void Create_Default_Modules() {
  // The table definitions of the ledger and of the other suite modules are declared beside their
  // descriptors by the layers that own them; the module data modules are made here.
  Create_System_Modules();
}

// The table alias is written "A" throughout: MariaDB on Linux compares aliases with their case, so
// "from T A ... group by a.X" would fail there.
T_Result Load_Custom_Form_Lists(std::string_view session_id) {
  const std::string comp = Sql_Literal(get_session_comp_id(session_id));
  For_Each_Row(session_id, "Ctrl_Attr_Forms",
               {"select A.FORM_NAME as FORM_NAME", "from &S_CTRL_ATTR_TBL A", "where A.COMP_ID=" + comp,
                "group by A.FORM_NAME"},
               [](O_Query& q) { add_ctrl_attr_form(q.AsText_trim("FORM_NAME")); });
  if (Is_Table_Exist(session_id, "S_FORM_ATTR_TBL") == 0)
    For_Each_Row(session_id, "Form_Attr_Forms",
                 {"select A.FORM_NAME as FORM_NAME", "from &S_FORM_ATTR_TBL A", "where A.COMP_ID=" + comp,
                  "group by A.FORM_NAME"},
                 [](O_Query& q) { add_form_attr_form(q.AsText_trim("FORM_NAME")); });
  For_Each_Row(session_id, "Extra_Data_Dicts",
               {"select A.DICT_ID as DICT_ID", "from &S_Extra_Data_Config_Tbl A", "where A.COMP_ID=" + comp,
                "and (    (OBJ_ADD=\"1\")", "      or (OBJ_SEGMENT = \"1\"))", "group by A.DICT_ID",
                "union ALL", "select A.FORM_NAME as DICT_ID", "from &S_FORM_VALUES_TBL A",
                "where A.COMP_NO =" + comp, "group by A.FORM_NAME"},
               [](O_Query& q) { add_extra_data_dict(q.AsText_trim("DICT_ID")); });
  if (Table_Exist_By_Name(session_id, "S_FORM_CTRL_SECURITY_TBL") == 0)
    For_Each_Row(session_id, "Ctrl_Security_Forms",
                 {"select A.FORM_NAME as FORM_NAME", "from &S_FORM_CTRL_SECURITY_TBL A",
                  "where A.COMP_NO=" + comp, "group by A.FORM_NAME"},
                 [](O_Query& q) { add_ctrl_security_form(q.AsText_trim("FORM_NAME")); });
  if (Is_Table_Exist(session_id, "S_CLOSE_USER_DICT_TBL") == 0) {
    auto add = [](O_Query& q) {
      add_dict_close_level(q.AsText_trim("DICT_ID"), static_cast<int>(Str2Int(q.AsText_trim("MAX_LEVEL"))));
    };
    For_Each_Row(session_id, "User_Close_Levels",
                 {"select A.DICT_ID as DICT_ID,MAX(A.CLOSE_LEVEL) as MAX_LEVEL",
                  "from &S_CLOSE_USER_DICT_TBL A", "where A.COMP_ID=" + comp, "group by A.DICT_ID"},
                 add);
    if (Is_Table_Exist(session_id, "S_CLOSE_GRP_DICT_TBL") == 0)
      For_Each_Row(session_id, "Group_Close_Levels",
                   {"Select A.DICT_ID as DICT_ID,MAX(A.CLOSE_LEVEL) as MAX_LEVEL",
                    "From &S_CLOSE_GRP_DICT_TBL A", "where A.COMP_ID=" + comp, "group by A.DICT_ID"},
                   add);
  }
  return 0;
}

}  // namespace zyl
