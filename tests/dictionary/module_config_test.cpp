// Module configuration read once and written from defaults, the session's active company switched
// with its prefix, calendar, permissions and consolidation company, and distribution dictionaries
// kept per module with their "DA_" columns.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "database/table_registry.h"
#include "database/table_schema_ops.h"
#include "dictionary/companies.h"
#include "dictionary/dict_entry.h"
#include "dictionary/module_config.h"
#include "services_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

TEST(ModuleConfig, DistributionPropertyNames) {
  // Each builder joins table and field with an underscore and upper-cases the result. The header
  // variant is also given blanks around both parts, which must be trimmed: " jvr " and " br_id "
  // become "JVR_BR_ID".
  EXPECT_EQ(detail_distr_prop_name("jv_lines", "prj_id"), "JV_LINES_PRJ_ID");
  EXPECT_EQ(header_distr_prop_name(" jvr ", " br_id "), "JVR_BR_ID");
}

class Module_Config_Test : public test_services::Services_Db_Test {
 protected:
  std::string Config_Name(const std::string& module) {
    O_Flds row;
    if (Read_Rec_By_Keys(session_id(), "S_CONFIG_TBL", "MODULE_ID", module, &row) != 0) return "<none>";
    return row.get_text("MODU_LNAME");
  }
};

TEST_P(Module_Config_Test, ConfigurationIsReadOnceAndMissingRowsAreWritten) {
  ASSERT_EQ(Add("S_CONFIG_TBL",
                {{"MODULE_ID", "GL"}, {"MODU_ANAME", "الأستاذ"}, {"MODU_LNAME", "Ledger from row"}}),
            0);

  // The list is both input and output: it goes in as "gl" and "AR" and comes back holding the ids
  // that had no row. Lower-case "gl" still matches the row stored under "GL".
  T_Strings ids = {"gl", "AR"};
  ASSERT_EQ(load_modules_config(session_id(), ids), 0);
  O_Module* gl = get_session_module(session_id(), "GL");
  ASSERT_NE(gl, nullptr);
  EXPECT_EQ(gl->Module_Name().LText(), "Ledger from row");
  EXPECT_EQ(gl->Module_Name().AText(), "الأستاذ");
  ASSERT_NE(get_session_module(session_id(), "AR"), nullptr);
  EXPECT_EQ(ids, (T_Strings{"AR"}));  // the one without a row
  EXPECT_NE(Config_Name("AR"), "<none>");

  // A second call reads nothing: a changed row is not taken.
  O_Flds key;
  key.Add_Text_Fld("MODULE_ID", "GL");
  O_Flds data;
  data.Add_Text_Fld("MODU_LNAME", "Changed");
  // The row is changed in the table behind the module object's back, so the name checks that
  // follow can tell a second read from values already held.
  ASSERT_EQ(Update_Rec(session_id(), "S_CONFIG_TBL", key, data), 0);
  T_Strings again = {"GL"};
  ASSERT_EQ(load_modules_config(session_id(), again), 0);
  // GL is already loaded, so it is not reported as missing although no row is read for it.
  EXPECT_TRUE(again.empty());
  EXPECT_EQ(gl->Module_Name().LText(), "Ledger from row");
  EXPECT_EQ(load_module_config(*gl), 0);
  EXPECT_EQ(gl->Module_Name().LText(), "Ledger from row");

  // One module at a time: a missing row is written once from the module's own names.
  O_Module* cb = create_session_module(session_id(), "CB");
  // Creating the module also loads its configuration: the init flag is set and the CB row exists
  // without a separate load call.
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(cb->Init_Flag(), '1');
  EXPECT_EQ(Config_Name("CB"), cb->Module_Name().LText());
  // Another spelling of the id must give the same object, not a second module. The row count of 1
  // then shows that the repeated call wrote no second row.
  EXPECT_EQ(create_session_module(session_id(), "cb"), cb);
  EXPECT_EQ(Table_Rec_Count(session_id(), Registered_Table_By_Name("S_CONFIG_TBL"), "MODULE_ID = \"CB\""), 1);
}

TEST_P(Module_Config_Test, ActiveCompanySwitchedWithItsPrefixCalendarPermissionsAndConsolidation) {
  O_Module* gl = create_session_module(session_id(), "GL");
  ASSERT_NE(gl, nullptr);
  gl->Module_Name().Assign("الأستاذ العام", "General Ledger");
  // The first company sets no prefix, calendar or consolidation company, while the second sets all
  // three. Going 001, 002, 001 therefore shows what a switch takes over, what it leaves and what
  // it clears.
  auto* first = new O_Company(session_id(), "001");
  first->Module_Id("GL");
  first->Comp_name().Assign("ألفا", "Alpha");
  Company_List().Add(first);
  auto* second = new O_Company(session_id(), "002");
  second->Module_Id("GL");
  second->System_Prefix("01");
  second->Date_Type(T_Date_Type::HEJRY);
  second->Consolid_Comp_Id("003");
  Company_List().Add(second);
  // Company 003 is stored as a table row and never added to the company list here. The switch to
  // 002 has to bring it into the list, which is checked after that switch.
  ASSERT_EQ(Add("S_MASTER_COMP_TBL", {{"COMP_ID", "003"}, {"LNAME", "Consolidated"}}), 0);
  set_session_user_id(session_id(), "U1");
  // This row is for user "NO", not for U1, yet it must hide ACC once U1 works in company 002: such
  // rows apply to users other than the one named.
  ASSERT_EQ(Add("S_DICT_PERM_TBL",
                {{"COMP_ID", "002"}, {"USER_ID", "NO"}, {"DICT_ID", "ACC"}, {"ACCESSPERM", "H"}}),
            0);
  ASSERT_EQ(
      Add("S_DICT_PERM_TBL", {{"COMP_ID", "002"}, {"USER_ID", "U1"}, {"DICT_ID", "CC"}, {"ACCESSPERM", "R"}}),
      0);
  // The same user and dictionary as the row before, but "H" instead of "R". CC must go from hidden
  // under 001 to displayed under 002, so a permission left over from the earlier company would be
  // noticed.
  ASSERT_EQ(
      Add("S_DICT_PERM_TBL", {{"COMP_ID", "001"}, {"USER_ID", "U1"}, {"DICT_ID", "CC"}, {"ACCESSPERM", "H"}}),
      0);

  set_session_site_prefix(session_id(), "77");
  EXPECT_EQ(set_session_company(session_id(), "GL", "001"), first);
  EXPECT_EQ(get_session_company(session_id()), first);
  EXPECT_EQ(get_session_comp_id(session_id()), "001");
  EXPECT_EQ(get_session_site_prefix(session_id()), "77");  // no prefix of its own: left as it was
  EXPECT_EQ(Dict("CC")->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_HIDDEN);
  EXPECT_EQ(O_Main_Data().Date_Type, T_Date_Type::GREGORIAN);

  EXPECT_EQ(set_session_company(session_id(), "GL", "002"), second);
  EXPECT_EQ(get_session_company(session_id()), second);
  // Only one company may stay active: the switch has to clear the flag of the company it leaves.
  EXPECT_EQ(first->active_comp(), '0');
  EXPECT_EQ(get_session_comp_id(session_id()), "002");
  EXPECT_EQ(get_session_site_prefix(session_id()), "01");
  EXPECT_EQ(O_Main_Data().Date_Type, T_Date_Type::HEJRY);
  EXPECT_EQ(get_session_consolid_comp_id(session_id()), "003");
  EXPECT_NE(Company_List().Get(session_id(), "GL", "003"), nullptr);
  // The company's entries took the company's rows.
  EXPECT_EQ(Dict("ACC")->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_HIDDEN);
  EXPECT_EQ(Dict("CC")->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_DISPLAYED);

  std::string arabic, latin;
  ASSERT_EQ(get_module_company_title(session_id(), "GL", "001", arabic, latin), 0);
  // Module and company names are joined with three blanks. The title is asked for 001 while 002 is
  // active, so it follows the arguments and not the session's company.
  EXPECT_EQ(latin, "General Ledger   Alpha");
  EXPECT_EQ(arabic, "الأستاذ العام   ألفا");

  // A module the session does not have takes no company.
  EXPECT_EQ(set_session_company(session_id(), "ZZ", "001"), nullptr);
  // A refused switch answers null and leaves the earlier company in force.
  EXPECT_EQ(get_session_company(session_id()), second);
  // Back to the company without a consolidation company: the session has none either.
  EXPECT_EQ(set_session_company(session_id(), "GL", "001"), first);
  // Unlike the site prefix, which a company without one leaves in place, the consolidation id is
  // emptied. Otherwise 003 would stay attached to a company that does not consolidate into it.
  EXPECT_EQ(get_session_consolid_comp_id(session_id()), "");
}

TEST_P(Module_Config_Test, DistributionListsOfTwoModulesAreKeptApart) {
  // Each row gives company, dictionary, the module whose list it joins, and the owning module. The
  // last two are there to be left out of GL's list: one names an unknown dictionary, the other
  // belongs to company 099.
  for (const auto& [comp, dict, target, owner] :
       std::vector<std::tuple<std::string, std::string, std::string, std::string>>{
           {comp_, "PRJ", "GL", "GL"},
           {comp_, "BR", "AR", "GL"},
           {comp_, "CC", "AR", "GL"},
           {comp_, "NO_SUCH_DICT", "GL", "GL"},
           {"099", "CC", "GL", "GL"}}) {
    ASSERT_EQ(Add("S_DICT_MODULE_TBL",
                  {{"COMP_ID", comp}, {"DICT_ID", dict}, {"DICT_MODULE_ID", target}, {"MODULE_ID", owner}}),
              0);
  }

  ASSERT_EQ(load_distr_dicts(session_id(), "GL"), 0);
  // Four of the five rows belong to this company. The row with the unknown dictionary is counted
  // here, although it never reaches GL's list below.
  EXPECT_EQ(dict_module_map_count(comp_), 4);
  ASSERT_EQ(load_distr_dicts(session_id(), "ar"), 0);
  // Asking for AR last changes nothing of GL's list.
  EXPECT_EQ(get_distr_dict_ids("GL"), (T_Strings{"PRJ"}));
  EXPECT_EQ(get_distr_dict_ids("AR"), (T_Strings{"BR", "CC"}));
  EXPECT_EQ(is_distr_dict("PRJ", "GL"), '1');
  EXPECT_EQ(is_distr_dict("CC", "GL"), '0');
  EXPECT_EQ(is_distr_dict("cc", "AR"), '1');
  EXPECT_EQ(is_distr_dict("PRJ", "AR"), '0');
  // Without a module id, membership in one module's list is enough: BR is in AR's list and not in
  // GL's.
  EXPECT_EQ(is_distr_dict("BR"), '1');
  EXPECT_EQ(is_distr_dict("ACC"), '0');
  EXPECT_EQ(Dict("PRJ")->is_distr, '1');
  EXPECT_EQ(Dict("ACC")->is_distr, '0');
  // The owning module joined the session.
  EXPECT_NE(get_session_module(session_id(), "GL"), nullptr);

  O_module_Dict_List list;
  ASSERT_EQ(fill_distr_dicts(session_id(), "AR", list), 0);
  ASSERT_EQ(list.count(), 2);
  // The filled list points at the same entry objects that Dict returns, not at copies.
  EXPECT_EQ(list.Get_By_Id("BR"), Dict("BR"));
}

// A GL table of the system database, made without its distribution columns.
struct Distr_Table {
  // The table keeps a pointer to this member, so it is declared first and destroyed last. Moving
  // the struct would leave that pointer aimed at the old object.
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> table;
  Distr_Table() {
    comp.Module_Id("00");
    table = std::make_unique<O_Table_Info>();
    table->Name("ZT_DISTR_TBL");
    table->Table_Id("ZDT");
    table->DB_Type(T_DB_TYPE::SYS_DB_TYPE);
    table->Comp_Info = &comp;
    table->Module_Id("GL");
  }
};

TEST_P(Module_Config_Test, DistributionColumnsAreAddedToTheModulesTables) {
  // Static, so one descriptor serves every engine's run and stays valid after the test body
  // returns.
  static Distr_Table distr;
  T_Table_Schema schema;
  schema.Name = "ZT_DISTR_TBL";
  schema.Columns = {"CODE;C;20", "S_SERIAL;C;50"};
  ASSERT_EQ(Prepare_Table(session_id(), *distr.table, schema), 0);
  ASSERT_EQ(Add("S_DICT_MODULE_TBL",
                {{"COMP_ID", comp_}, {"DICT_ID", "PRJ"}, {"DICT_MODULE_ID", "GL"}, {"MODULE_ID", "GL"}}),
            0);
  // BR goes to AR's list although GL owns the row. The columns must follow the target module, so
  // this GL table gets DA_PRJ and no DA_BR.
  ASSERT_EQ(Add("S_DICT_MODULE_TBL",
                {{"COMP_ID", comp_}, {"DICT_ID", "BR"}, {"DICT_MODULE_ID", "AR"}, {"MODULE_ID", "GL"}}),
            0);

  // A null table is accepted as nothing to do and answers 0.
  EXPECT_EQ(add_distr_columns(session_id(), nullptr), 0);
  ASSERT_EQ(add_distr_columns_by_name(session_id(), "ZT_DISTR_TBL"), 0);
  O_Flds structure;
  // This call answers the logic value '1' on success, unlike the neighbouring calls, which answer
  // 0.
  ASSERT_EQ(Read_Table_Structure(session_id(), distr.table.get(), structure), '1');
  ASSERT_NE(structure.Fld_By_Name("DA_PRJ"), nullptr);
  EXPECT_EQ(structure.Fld_By_Name("DA_PRJ")->Data_Type(), T_Data_Type::IS_TEXT);
  EXPECT_EQ(structure.Fld_By_Name("DA_PRJ")->Size, 50);  // length 40, at least 50
  EXPECT_EQ(structure.Fld_By_Name("DA_BR"), nullptr);    // AR's, not GL's
  // Adding again finds the column in place.
  EXPECT_EQ(add_distr_columns(session_id(), distr.table.get()), 0);
  structure.clear_data();
}

INSTANTIATE_TEST_SUITE_P(Engines, Module_Config_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
