// Dictionary filters and left joins: the table that follows "Left [Outer] Join" gets no dictionary
// filter (its rows are optional partners), while the main table keeps its own, also when the join is
// written on the same line as the main table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/query.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "db_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using test_db::Db_Test;

constexpr const char* kMain = "ZT_LJ_MAIN_TBL";
constexpr const char* kPart = "ZT_LJ_PART_TBL";

struct Join_Tables {
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> main;
  std::unique_ptr<O_Table_Info> part;
  Join_Tables() {
    main = test_db::Test_Sys_Table(kMain, "ZLM", comp);
    part = test_db::Test_Sys_Table(kPart, "ZLP", comp);
    main->Dict_Id("ZD_LJ_MAIN");
    part->Dict_Id("ZD_LJ_PART");
    Register_Table_Schema(kMain, {"CODE;C;20", "KIND;C;5"}, {{"CODE"}});
    Register_Table_Schema(kPart, {"CODE;C;20", "PNAME;C;30", "KIND;C;5"});
  }
};

Join_Tables& Tables() {
  static Join_Tables tables;
  return tables;
}

class Left_Join_Filter_Test : public Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    create_system_tables();
    Tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Table(session_id(), *Tables().main, *Get_Table_Schema(kMain)), 0);
    ASSERT_EQ(Prepare_Table(session_id(), *Tables().part, *Get_Table_Schema(kPart)), 0);
    // Each dictionary keeps the rows of kind "1" only.
    T_Dict_Query_Services services;
    services.Dict_Filter = [](std::string_view, std::string_view dict_id, std::string_view alias, bool) {
      if (dict_id != "ZD_LJ_MAIN" && dict_id != "ZD_LJ_PART") return std::string();
      return "(" + std::string(alias) + ".KIND = \"1\")";
    };
    saved_ = Set_Dict_Query_Services(std::move(services));
  }
  void TearDown() override {
    Set_Dict_Query_Services(std::move(saved_));
    Db_Test::TearDown();
  }

  T_Result Add(const char* table, const std::string& code, const std::string& kind, const std::string& name = "") {
    O_Flds row;
    row.Add_Text_Fld("CODE", code);
    row.Add_Text_Fld("KIND", kind);
    if (!name.empty()) row.Add_Text_Fld("PNAME", name);
    return Add_Rec(session_id(), "00", table, row);
  }

 private:
  T_Dict_Query_Services saved_;
};

TEST_P(Left_Join_Filter_Test, TheMainTableKeepsItsFilterAndTheJoinedTableGetsNone) {
  ASSERT_EQ(Add(kMain, "A", "1"), 0);
  ASSERT_EQ(Add(kMain, "B", "1"), 0);
  ASSERT_EQ(Add(kMain, "X", "2"), 0);  // excluded by the main table's dictionary
  ASSERT_EQ(Add(kPart, "A", "2", "partner of another kind"), 0);

  // The partner's filter would turn the left join into an inner one and lose A and B's rows
  // without a partner of kind "1"; the main table's filter must exclude X.
  const std::vector<std::string> expected{"A=partner of another kind", "B="};
  const std::vector<T_Strings> forms{
      {"select A.CODE, B.PNAME from &ZT_LJ_MAIN_TBL A left outer join &ZT_LJ_PART_TBL B on A.CODE = B.CODE",
       "order by A.CODE"},
      {"select A.CODE, B.PNAME from &ZT_LJ_MAIN_TBL A Left Join", "&ZT_LJ_PART_TBL B on A.CODE = B.CODE",
       "order by A.CODE"},
      {"select A.CODE, B.PNAME from", "(&ZT_LJ_MAIN_TBL As A", "Left Outer Join &ZT_LJ_PART_TBL As B ON (",
       "(A.CODE=B.CODE) ))", "order by A.CODE"},
  };
  for (const T_Strings& sql : forms) {
    O_Query join;
    join.SQL = sql;
    ASSERT_EQ(join.Open_Query(session_id()), 0) << sql.front();
    std::vector<std::string> rows;
    for (join.First(); !join.Eof(); join.Next()) rows.push_back(join.AsText("CODE") + "=" + join.AsText("PNAME"));
    EXPECT_EQ(rows, expected) << sql.front();
  }

  // A table of the FROM list is filtered as before.
  O_Query both;
  both.SQL = {"select A.CODE from &ZT_LJ_MAIN_TBL A, &ZT_LJ_PART_TBL B", "where A.CODE = B.CODE"};
  ASSERT_EQ(both.Open_Query(session_id()), 0);
  EXPECT_TRUE(both.Eof());
}

INSTANTIATE_TEST_SUITE_P(Engines, Left_Join_Filter_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
