// The paged search grid over a 1,000-row account table on SQLite and MariaDB: pages forward and
// back by key, sorts descending on a second header choice, keeps marks while paging, takes typed
// filters as literal text and selects only its own columns.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>
#include <string>

#include "database/records.h"
#include "database/schema.h"
#include "database/sql_text.h"
#include "database/sessions.h"
#include "database/system_tables.h"
#include "database/table_registry.h"
#include "controls/dict_edit.h"
#include "dictionary/dict_entry.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"
#include "grids/column_kinds.h"
#include "grids/search_grid.h"
#include "dictionary/dict_lists.h"
#include "dictionary/program_services.h"
#include "grid_db_fixture.h"
#include "../controls/form_double.h"
#include "jv_grid_fixture.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

constexpr const char* kTable = "ZT_SRCH_ACC_TBL";
constexpr const char* kCities = "ZT_SRCH_CITY_TBL";
constexpr int kRows = 1000;

struct Test_Tables {
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> table, cities;
  Test_Tables() {
    table = test_db::Test_Sys_Table(kTable, "ZSA", comp);
    Register_Table_Schema(kTable, {"ACC_ID;C;20", "ANAME;C;100", "LNAME;C;100", "SECRET;C;50", "CITY_ID;C;10", "BALANCE;N;20"},
                          {{"ACC_ID"}, {"ANAME"}});
    cities = test_db::Test_Sys_Table(kCities, "ZSC", comp);
    Register_Table_Schema(kCities, {"CITY_ID;C;10", "ANAME;C;100"}, {{"CITY_ID"}});
  }
};

Test_Tables& Tables() {
  static Test_Tables tables;
  return tables;
}

std::string code(int i) {
  std::string s = std::to_string(i);
  return "A" + std::string(4 - s.size(), '0') + s;
}

class Search_Grid_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    testing_grids::Prepare_Grid_Tables(session_id(), {Tables().table.get(), Tables().cities.get()});
    if (HasFatalFailure()) return;
    {
      T_Session_Transaction unit(session_id());
      // Account i lies in city i mod 3 and holds a balance of i.
      for (int i = 1; i <= kRows; ++i) Add(code(i), "Account " + std::to_string(i), "C" + std::to_string(i % 3), i);
      for (int c = 0; c < 3; ++c) {
        O_Flds city;
        city.Add_Text_Fld("CITY_ID", "C" + std::to_string(c));
        city.Add_Text_Fld("ANAME", "City " + std::to_string(c));
        ASSERT_EQ(Add_Rec(session_id(), "00", kCities, city), 0);
      }
      ASSERT_EQ(unit.Commit(), 0);
    }
    platform::Application::instance();
    form = std::make_unique<platform::Form>(nullptr);
    form->set_name("ZT_SEARCH_FORM");
    form->set_bounds(0, 0, 520, 330);
    grid = new O_Query_Search_Grid(form.get());
    grid->set_name("SEARCH");
    grid->set_parent(form.get());
    grid->set_bounds(8, 8, 500, 300);
    grid->session_id_external(session_id());
    grid->Table_Info(Tables().table.get());
    grid->Language(T_Language::LATIN);
    counter = grid->Add_column("IS_COUNTER", T_Control_Type::IS_COUNTER_COLUMN);
    account = grid->Add_column("ACC_COL", T_Control_Type::IS_TEXT_EDIT);
    account->Order(1);
    account->Fld_Name("ACC_ID");
    account->Caption().Assign("الحساب", "Account");
    account->Col_Width(120);
    name = grid->Add_column("NAME_COL", T_Control_Type::IS_TEXT_EDIT);
    name->Order(2);
    name->Fld_Name("ANAME");
    name->Caption().Assign("الاسم", "Name");
    name->Col_Width(300);
    for (O_Column* c : {counter, account, name}) {
      c->session_id_external(session_id());
      c->Single_Value('1');
      c->Language(T_Language::LATIN);
    }
    grid->Max_Lines(1);
    grid->Height_In_Rows(10);
    grid->Adjust_Grid();
  }
  void TearDown() override {
    form.reset();
    Db_Test::TearDown();
  }
  void Add(const std::string& acc, const std::string& aname, const std::string& city = "C9", int balance = 0) {
    O_Flds row;
    row.Add_Text_Fld("ACC_ID", acc);
    row.Add_Text_Fld("ANAME", aname);
    row.Add_Text_Fld("SECRET", "password-hash");
    row.Add_Text_Fld("CITY_ID", city);
    row.Add_Num_Fld("BALANCE", balance);
    ASSERT_EQ(Add_Rec(session_id(), "00", kTable, row), 0);
  }
  // A column a user defined for a form's search grid.
  struct User_Col {
    std::string form = "ZT_SEARCH_FORM", rep_table = "SEARCH_GRID", comp{};
    int order = 0;
    std::string fld_names{}, type = "C", acaption{}, lcaption{};
    int width = 100, dec = 0;
  };
  void Define(User_Col c) {
    O_Flds row;
    row.Add_Text_Fld("FORM_NAME", c.form);
    row.Add_Text_Fld("REP_TABLE_NAME", c.rep_table);
    row.Add_Text_Fld("COMP_ID", c.comp.empty() ? Table_Comp_Id(session_id(), Tables().table.get()) : c.comp);
    row.Add_Num_Fld("COL_ORDER", c.order);
    row.Add_Text_Fld("FLD_NAMES", c.fld_names);
    row.Add_Text_Fld("COL_DATA_TYPE", c.type);
    row.Add_Text_Fld("ACAPTION", c.acaption);
    row.Add_Text_Fld("LCAPTION", c.lcaption);
    row.Add_Num_Fld("COL_WIDTH", c.width);
    row.Add_Num_Fld("COL_DEC", c.dec);
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_REP_USER_COL_TBL", row), 0);
  }
  // The accounts of one city, read through the city table.
  const T_Strings city_join = {"Left Join &" + std::string(kCities) + " C On C.CITY_ID = A.CITY_ID"};
  std::string sql_text() const {
    std::string sql;
    for (const std::string& line : grid->Last_SQL()) sql += line + "|";
    return sql;
  }
  std::string shown(int row) { return account->Get_AsText(row); }

  std::unique_ptr<platform::Form> form;
  O_Query_Search_Grid* grid = nullptr;
  O_Column *counter = nullptr, *account = nullptr, *name = nullptr;
};

TEST_P(Search_Grid_Test, PagesForwardAndBackByKey) {
  ASSERT_EQ(grid->Load_Data(), '1');
  EXPECT_EQ(grid->Last_Visible_Record(), 10);
  EXPECT_EQ(shown(1), code(1));
  EXPECT_EQ(shown(10), code(10));
  // Only the grid's columns are read, in the first column's order when no sort was chosen.
  ASSERT_FALSE(grid->Last_SQL().empty());
  EXPECT_EQ(grid->Last_SQL().front(), "Select A.S_SERIAL,A.ACC_ID,A.ANAME");
  EXPECT_EQ(grid->Last_SQL().back(), "Order By A.ACC_ID, A.S_SERIAL");

  ASSERT_EQ(grid->Move_PgDn(), '1');
  EXPECT_EQ(shown(1), code(11));
  EXPECT_EQ(shown(10), code(20));
  ASSERT_EQ(grid->Move_PgDn(), '1');
  EXPECT_EQ(shown(1), code(21));
  ASSERT_EQ(grid->Move_PgUp(), '1');
  EXPECT_EQ(shown(1), code(11));
  // Down on the last row of the page scrolls one record and keeps the last row current.
  grid->Go_To_Location(1, 10);
  ASSERT_EQ(grid->Move_Down(), '1');
  EXPECT_EQ(shown(10), code(21));
  EXPECT_EQ(grid->Current_Row(), 10);
  // Up on row 1 brings the record before it.
  grid->Go_To_Location(1, 1);
  ASSERT_EQ(grid->Move_Up(), '1');
  EXPECT_EQ(shown(1), code(11));

  grid->Move_Bottom();
  EXPECT_EQ(shown(10), code(kRows));
  EXPECT_EQ(shown(1), code(kRows - 9));
  grid->Go_To_Location(1, 10);
  EXPECT_EQ(grid->Move_Down(), '0') << "the end of the table";
  EXPECT_EQ(grid->Move_PgDn(), '0');
  grid->Move_Top();
  EXPECT_EQ(shown(1), code(1));
  grid->Go_To_Location(1, 1);
  EXPECT_EQ(grid->Move_Up(), '0');

  // A resized form shows more rows, read after the last shown one, or fewer.
  grid->Extend_Grid_From_Bottom(15);
  EXPECT_EQ(grid->Last_Visible_Record(), 15);
  EXPECT_EQ(shown(15), code(15));
  grid->Extend_Grid_From_Bottom(4);
  EXPECT_EQ(grid->Last_Visible_Record(), 4);
  EXPECT_EQ(shown(1), code(1));
  ASSERT_EQ(grid->Move_PgDn(), '1');
  EXPECT_EQ(shown(1), code(5));
}

TEST_P(Search_Grid_Test, ASecondChoiceOfTheSameHeaderSortsDescending) {
  grid->Choose_Column(*account);
  EXPECT_EQ(grid->Order_Text(), "A.ACC_ID");
  grid->Choose_Column(*account);
  EXPECT_EQ(grid->Order_Text(), "A.ACC_ID DESC");
  EXPECT_EQ(shown(1), code(kRows));
  ASSERT_EQ(grid->Move_PgDn(), '1');
  EXPECT_EQ(shown(1), code(kRows - 10));
  ASSERT_EQ(grid->Move_PgUp(), '1');
  EXPECT_EQ(shown(1), code(kRows));
  grid->Choose_Column(*name);
  EXPECT_EQ(grid->Order_Text(), "A.ANAME");
  grid->Freez_Choice = '1';
  grid->Choose_Column(*name);
  EXPECT_EQ(grid->Order_Text(), "A.ANAME") << "a frozen choice does not sort";
}

// Walks the whole result: one record at a time down and up, and page by page down and up; each
// walk in the order it shows.
struct Walks {
  std::vector<std::string> down, up, pg_down, pg_up;
};
Walks walk(O_Query_Search_Grid& grid, O_Column& col) {
  Walks w;
  const int h = grid.Height_In_Rows();
  auto page = [&] {
    std::vector<std::string> out;
    for (int r = 1; r <= grid.Last_Visible_Record(); ++r) out.push_back(col.Get_AsText(r));
    return out;
  };
  grid.Move_Top();
  w.down = page();
  grid.Go_To_Location(1, h);
  for (int guard = 0; guard < 200 && grid.Move_Down() == '1'; ++guard) w.down.push_back(col.Get_AsText(h));
  grid.Move_Bottom();
  w.up = page();
  std::reverse(w.up.begin(), w.up.end());
  grid.Go_To_Location(1, 1);
  for (int guard = 0; guard < 200 && grid.Move_Up() == '1'; ++guard) w.up.push_back(col.Get_AsText(1));
  std::reverse(w.up.begin(), w.up.end());
  // Page by page: a new page ends after the last record seen (the last page may overlap).
  grid.Move_Top();
  w.pg_down = page();
  for (int guard = 0; guard < 200 && grid.Move_PgDn() == '1'; ++guard) {
    const std::vector<std::string> p = page();
    auto at = std::find(p.begin(), p.end(), w.pg_down.back());
    w.pg_down.insert(w.pg_down.end(), at == p.end() ? p.begin() : at + 1, p.end());
  }
  grid.Move_Bottom();
  w.pg_up = page();
  for (int guard = 0; guard < 200 && grid.Move_PgUp() == '1'; ++guard) {
    const std::vector<std::string> p = page();
    auto at = std::find(p.begin(), p.end(), w.pg_up.front());
    w.pg_up.insert(w.pg_up.begin(), p.begin(), at);
  }
  return w;
}

TEST_P(Search_Grid_Test, RecordsWithoutASortValueAreReachedEveryWay) {
  // Seven accounts without a city: their own CITY_ID is NULL, and so is the city name read through
  // the left join. With the accounts A0001..A0030 there are 37 records.
  {
    T_Session_Transaction unit(session_id());
    for (char c = 'a'; c <= 'g'; ++c) {
      O_Flds row;
      row.Add_Text_Fld("ACC_ID", std::string("A0000") + c);
      row.Add_Text_Fld("ANAME", std::string("No city ") + c);
      ASSERT_EQ(Add_Rec(session_id(), "00", kTable, row), 0);
    }
    ASSERT_EQ(unit.Commit(), 0);
  }
  ASSERT_TRUE(grid->Add_Filter("ACC_COL", "<", "A0031"));
  grid->SQL_Main_Extra = {"Left Join &" + std::string(kCities) + " C On C.CITY_ID = A.CITY_ID"};
  O_Column* own = grid->Add_column("CITY_COL", T_Control_Type::IS_TEXT_EDIT);
  own->Fld_Name("CITY_ID");
  O_Column* joined = grid->Add_column("CITY_NAME_COL", T_Control_Type::IS_TEXT_EDIT);
  joined->Fld_Name("ANAME");
  joined->F_Table_Letter = "C";
  for (O_Column* c : {own, joined}) {
    c->session_id_external(session_id());
    c->Single_Value('1');
    c->Language(T_Language::LATIN);
  }
  grid->Height_In_Rows(5);
  const auto no_city = [](const std::string& acc) { return acc.size() == 6; };
  for (O_Column* sort : {own, joined}) {
    for (bool descending : {false, true}) {
      SCOPED_TRACE(sort->ID() + (descending ? " descending" : " ascending"));
      grid->Choose_Column(*name);  // another column first: the next choice sorts ascending
      grid->Choose_Column(*sort);
      if (descending) grid->Choose_Column(*sort);
      ASSERT_EQ(grid->Ascending, descending ? '0' : '1');
      const Walks w = walk(*grid, *account);
      ASSERT_EQ(w.down.size(), 37u) << sql_text();
      std::set<std::string> distinct(w.down.begin(), w.down.end());
      EXPECT_EQ(distinct.size(), 37u);
      EXPECT_TRUE(distinct.count("A0000d") && distinct.count(code(30)));
      EXPECT_EQ(w.up, w.down);
      EXPECT_EQ(w.pg_down, w.down);
      EXPECT_EQ(w.pg_up, w.down);
      // The records without a value come first ascending and last descending, as both engines sort.
      const auto first = w.down.begin() + (descending ? 30 : 0);
      EXPECT_TRUE(std::all_of(first, first + 7, no_city)) << ::testing::PrintToString(w.down);
    }
  }
}

// Names typed with a leading blank sort before the others; paging from such a record must start
// after the name as it is stored, blank included, or every later record is skipped.
TEST_P(Search_Grid_Test, SortValuesStartingWithABlankPageToTheEnd) {
  {
    T_Session_Transaction unit(session_id());
    for (int i = 1; i <= 13; ++i)
      Add("B" + std::to_string(100 + i), std::string(i % 3 == 0 ? "  " : " ") + "Blank " + std::to_string(100 + i));
    ASSERT_EQ(unit.Commit(), 0);
  }
  ASSERT_TRUE(grid->Add_Filter("ACC_COL", ">=", "B"));
  grid->Height_In_Rows(3);
  grid->Choose_Column(*name);
  for (bool descending : {false, true}) {
    SCOPED_TRACE(descending ? "descending" : "ascending");
    if (descending) grid->Choose_Column(*name);
    const Walks w = walk(*grid, *account);
    EXPECT_EQ(std::set<std::string>(w.down.begin(), w.down.end()).size(), 13u) << ::testing::PrintToString(w.down);
    EXPECT_EQ(w.down.size(), 13u);
    EXPECT_EQ(w.up, w.down);
    EXPECT_EQ(w.pg_down, w.down);
    EXPECT_EQ(w.pg_up, w.down);
  }
}

// The user sorts by clicking a column's header (again: descending) and moves along the row with
// Tab, Shift+Tab, Ctrl+Home and Ctrl+End; the page stays where it is.
TEST_P(Search_Grid_Test, AHeaderClickSortsAndTabAndCtrlHomeEndMoveAlongTheRow) {
  form->show();
  platform::Application::instance().process_messages();
  ASSERT_EQ(grid->Load_Data(), '1');
  form->focus_control(grid, true);
  auto click_header = [this](O_Column& c) {
    const platform::Rect r = grid->Header_Rect(c);
    platform::simulate_click(*grid, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  click_header(*name);
  EXPECT_EQ(grid->Order_Text(), "A.ANAME");
  EXPECT_EQ(name->Get_AsText(2), "Account 10") << "names sort as text";
  click_header(*name);
  EXPECT_EQ(grid->Order_Text(), "A.ANAME DESC");
  EXPECT_EQ(name->Get_AsText(1), "Account 999");
  click_header(*account);
  EXPECT_EQ(grid->Order_Text(), "A.ACC_ID");
  EXPECT_EQ(shown(1), code(1));

  namespace vk = platform::vk;
  const platform::ShiftState ctrl(platform::Shift::ssCtrl), shift(platform::Shift::ssShift);
  grid->Go_To_Location(0, 3);
  struct Step {
    const char* what;
    std::uint16_t key;
    platform::ShiftState shift;
    O_Column* col;
  };
  for (const Step& s : {Step{"Ctrl+Home", vk::kHome, ctrl, counter}, Step{"Tab", vk::kTab, {}, account},
                        Step{"Tab", vk::kTab, {}, name}, Step{"Tab on the last", vk::kTab, {}, name},
                        Step{"Shift+Tab", vk::kTab, shift, account}, Step{"Ctrl+End", vk::kEnd, ctrl, name},
                        Step{"Ctrl+Home", vk::kHome, ctrl, counter}}) {
    platform::simulate_key(*form, s.key, s.shift);
    EXPECT_EQ(grid->Current_Column(), s.col) << s.what;
    EXPECT_EQ(grid->Current_Row(), 3) << s.what;
    EXPECT_EQ(shown(1), code(1)) << s.what;
  }
}

// In the second language, typed text positions the page by the column's Latin field.
TEST_P(Search_Grid_Test, TypedTextInTheSecondLanguageSearchesTheLatinField) {
  ASSERT_NE(Get_Lang1(), T_Language::LATIN);
  {
    T_Session_Transaction unit(session_id());
    int i = 0;
    for (const char* latin : {"Delta", "Alpha", "Zeta", "Gamma"}) {
      O_Flds key, data;
      key.Add_Text_Fld("ACC_ID", code(++i));
      data.Add_Text_Fld("LNAME", latin);
      ASSERT_EQ(Update_Rec(session_id(), kTable, key, data), 0);
    }
    ASSERT_EQ(unit.Commit(), 0);
  }
  ASSERT_TRUE(grid->Add_Filter("ACC_COL", "<=", code(4)));
  name->Single_Value('0');
  name->Fld_Name_Arab("ANAME");
  name->Fld_Name_Latin("LNAME");
  grid->Choose_Column(*name);
  EXPECT_EQ(grid->Order_Text(), "A.LNAME");
  ASSERT_EQ(grid->Move2Search_Flds(*name, "Ze"), '1') << sql_text();
  EXPECT_EQ(shown(1), code(3));
  ASSERT_EQ(grid->Move2Search_Flds(*name, "Ga"), '1');
  EXPECT_EQ(shown(1), code(4));
  EXPECT_EQ(grid->Move2Search_Flds(*name, "Account"), '0') << "the Arabic field is not searched";
  EXPECT_EQ(shown(1), code(4));
}

TEST_P(Search_Grid_Test, MarksStayWithTheirRecordsWhilePaging) {
  ASSERT_EQ(grid->Load_Data(), '1');
  grid->Mark_Row(2);
  grid->Mark_Row(5);
  EXPECT_EQ(grid->Is_Row_Marked(2), 0);
  EXPECT_EQ(grid->Is_Row_Marked(5), 1);
  grid->Move_PgDn();
  EXPECT_EQ(grid->Is_Row_Marked(2), -1);
  grid->Go_To_Location(1, 1);
  grid->Move_Up();  // the page now starts at record 10
  grid->Move_PgUp();
  ASSERT_EQ(shown(1), code(1));
  EXPECT_EQ(grid->Is_Row_Marked(2), 0);
  EXPECT_EQ(grid->Row_Info(5)->marked, '1');
  grid->Mark_Row(2);  // unmarked again
  ASSERT_EQ(grid->Selected_List().size(), 1u);
  EXPECT_EQ(grid->Selected_List()[0]->Name_AsText("ACC_ID"), code(5));
}

TEST_P(Search_Grid_Test, TypedFiltersMatchOnlyLiteralText) {
  for (const char* n : {"50% off", "50 percent", "a_b", "axb", "x' OR '1'='1", "x", "-- comment", "--"})
    Add("Z" + std::string(n), n);
  struct Case {
    const char* op;
    const char* text;
    int rows;
  };
  for (const Case& c : {Case{"LIKE", "50%", 1}, Case{"LIKE", "a_b", 1}, Case{"=", "x' OR '1'='1", 1},
                        Case{"LIKE", "--", 2}, Case{"=", "--", 1}, Case{"CONTAINS", "%", 1},
                        Case{"LIKE", "x'", 1}}) {
    grid->Clear_Filters();
    ASSERT_TRUE(grid->Add_Filter("NAME_COL", c.op, c.text));
    grid->Load_Data();
    EXPECT_EQ(grid->Last_Result(), 0) << c.op << " " << c.text;
    EXPECT_EQ(grid->Last_Visible_Record(), c.rows) << c.op << " " << c.text;
  }
  // Only the grid's own columns and the fixed operators.
  EXPECT_FALSE(grid->Add_Filter("SECRET", "=", "x"));
  EXPECT_FALSE(grid->Add_Filter("NAME_COL", "= 1 OR 1 =", "x"));
  // Positioning by a typed prefix takes it literally too.
  grid->Clear_Filters();
  grid->Choose_Column(*name);
  grid->Move2Search_Flds(*name, "a_");
  EXPECT_EQ(name->Get_AsText(1), "a_b");
}

// Two users of two sites; the first fifteen accounts were written by the user of site S1.
TEST_P(Search_Grid_Test, AnOpenerUsingTheSystemPrefixSeesOnlyItsSitesRecords) {
  for (auto [id, site] : {std::pair{"ZU1", "S1"}, {"ZU2", "S2"}}) {
    O_Flds user;
    user.Add_Text_Fld("OBJ_TYPE", "U");
    user.Add_Text_Fld("USER_ID", id);
    user.Add_Text_Fld("SITE_ID", site);
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_USER_TBL", user), 0);
  }
  for (int i = 1; i <= 20; ++i) {
    O_Flds key, data;
    key.Add_Text_Fld("ACC_ID", code(i));
    data.Add_Text_Fld("USER_ID", i <= 15 ? "ZU1" : "ZU2");
    ASSERT_EQ(Update_Rec(session_id(), kTable, key, data), 0);
  }
  auto dict = New_Dict({.Id = "ZT_SRCH_ACC", .Format = {.Length = 20}, .Fld_Names = "ACC_ID",
                        .Use_System_Prefix = '1'});
  auto* opener = new O_EDIT(form.get());
  opener->Dictionary(dict.get());
  grid->Calling_Control(opener);
  o_basic_session* session = Get_Basic_Session(session_id());
  ASSERT_NE(session, nullptr);
  const T_Logic add_site = get_session_params(session_id()).Add_Site_Field();
  struct Case {
    const char* what;
    const char* prefix;
    T_Logic disable_prefix, add_site_field;
    int first_page;  // records on the first page
    int last;        // the last record in the order
  };
  for (const Case& c : {Case{"the site's users' records", "S1", '0', '0', 10, 15},
                        Case{"another site", "S2", '0', '0', 5, 20},
                        Case{"a prefix that is SQL text is a value", "S1' OR '1'='1", '0', '0', 0, 0},
                        Case{"no prefix: no restriction", "", '0', '0', 10, kRows},
                        Case{"the opener disables the prefix", "S1", '1', '0', 10, kRows},
                        Case{"a site kept on every row instead", "S1", '0', '1', 10, kRows}}) {
    session->init_site_id_prefix();
    session->site_id_prefix(c.prefix);
    opener->F_Disable_Prefix = c.disable_prefix;
    get_session_params(session_id()).Add_Site_Field(c.add_site_field);
    grid->Load_Data();
    EXPECT_EQ(grid->Last_Result(), 0) << c.what;
    EXPECT_EQ(grid->Last_Visible_Record(), c.first_page) << c.what;
    if (c.first_page == 0) continue;
    grid->Move_Bottom();
    EXPECT_EQ(shown(grid->Last_Visible_Record()), code(c.last)) << c.what;
  }
  // The join and its values: the site and the user kind are bound, never written into the text.
  session->site_id_prefix("S1");
  get_session_params(session_id()).Add_Site_Field('0');
  opener->F_Disable_Prefix = '0';
  grid->Load_Data();
  std::string sql;
  for (const std::string& line : grid->Last_SQL()) sql += line + "|";
  EXPECT_NE(sql.find("&S_USER_TBL USR_TBL ,"), std::string::npos) << sql;
  EXPECT_NE(sql.find("A.USER_ID = USR_TBL.USER_ID And USR_TBL.OBJ_TYPE = "), std::string::npos) << sql;
  EXPECT_EQ(sql.find("S1"), std::string::npos) << sql;
  EXPECT_EQ(grid->Last_Bound_Count(), 2u);
  // A designed statement gets the user table and the site condition put into it.
  grid->Build_SQL = '0';
  grid->SQL_Main = {"Select A.S_SERIAL,A.ACC_ID,A.ANAME", "From &" + std::string(kTable) + " A"};
  grid->Load_Data();
  EXPECT_EQ(grid->Last_Result(), 0);
  EXPECT_EQ(grid->Last_Bound_Count(), 2u);
  grid->Move_Bottom();
  EXPECT_EQ(shown(grid->Last_Visible_Record()), code(15));
  grid->Build_SQL = '1';
  // Without an opener no restriction applies.
  grid->Calling_Control(nullptr);
  grid->Load_Data();
  EXPECT_EQ(grid->Last_Bound_Count(), 0u);
  EXPECT_EQ(grid->Prefix_Flag(), LOGIC_FALSE);
  session->init_site_id_prefix();
  get_session_params(session_id()).Add_Site_Field(add_site);
  delete opener;
}

// A designed, grouped statement pages by key like a table; the opener's condition goes into it and
// the user's filters onto its result.
TEST_P(Search_Grid_Test, AJoinedTableServesTheOpenersCondition) {
  // The same table again as B, joined on the code: the account that B names "Account 7".
  grid->SQL_Join = {kTable};
  grid->SQL_Where = {"B.ACC_ID = A.ACC_ID And B.ANAME = \"Account 7\""};
  ASSERT_EQ(grid->Load_Data(), '1');
  EXPECT_EQ(grid->Last_SQL()[3], ", &" + std::string(kTable) + " B");
  EXPECT_EQ(grid->Last_Visible_Record(), 1);
  EXPECT_EQ(shown(1), code(7));
}

TEST_P(Search_Grid_Test, ADesignedGroupedStatementPagesByKey) {
  grid->Build_SQL = '0';
  grid->SQL_Main = {"Select A.ACC_ID,MAX(A.S_SERIAL) As S_SERIAL,MAX(A.ANAME) As ANAME", "From &" + std::string(kTable) + " A",
                    "GROUP BY A.ACC_ID"};
  grid->SQL_Where = {"A.ACC_ID <= \"A0025\""};
  grid->SQL_Order = "A.ACC_ID";
  ASSERT_EQ(grid->Load_Data(), '1');
  EXPECT_EQ(grid->Last_Result(), 0);
  EXPECT_EQ(grid->Last_SQL().front(), "Select Q.*");
  EXPECT_EQ(grid->Last_SQL()[2], "From (");
  EXPECT_EQ(grid->Order_Text(), "Q.ACC_ID");
  EXPECT_EQ(shown(1), code(1));
  ASSERT_EQ(grid->Move_PgDn(), '1');
  ASSERT_EQ(grid->Move_PgDn(), '1');
  EXPECT_EQ(grid->Last_Visible_Record(), 10);
  EXPECT_EQ(shown(10), code(25)) << "the opener's condition holds inside the statement";
  EXPECT_EQ(grid->Move_PgDn(), '0');
  grid->Choose_Column(*account);
  grid->Choose_Column(*account);
  EXPECT_EQ(grid->Order_Text(), "Q.ACC_ID DESC");
  EXPECT_EQ(shown(1), code(25));
  ASSERT_TRUE(grid->Add_Filter("NAME_COL", "LIKE", "Account 1"));
  grid->Load_Data();
  EXPECT_EQ(grid->Last_Result(), 0);
  // Accounts 1 and 10 to 19 (at most A0025), last first.
  EXPECT_EQ(grid->Last_Visible_Record(), 10);
  EXPECT_EQ(shown(1), code(19));
  ASSERT_EQ(grid->Move_PgDn(), '1');
  EXPECT_EQ(shown(10), code(1));
  grid->Clear_Filters();
  // The statement's parameters take the opener's filter values.
  grid->SQL_Main = {"Select A.S_SERIAL,A.ACC_ID,A.ANAME", "From &" + std::string(kTable) + " A",
                    "Where A.ACC_ID <= :LAST_ID"};
  grid->SQL_Where.clear();
  grid->Control_Filter_Flds.Add_Text_Fld("LAST_ID", "A0003");
  ASSERT_EQ(grid->Load_Data(), '1');
  EXPECT_EQ(grid->Last_Visible_Record(), 3);
  EXPECT_EQ(shown(1), code(3));
  EXPECT_EQ(O_Query_Search_Grid::User_Table_Alias({"Select *", "From &S_USER_TBL B", "Where B.X = 1"}), "B");
  EXPECT_EQ(O_Query_Search_Grid::User_Table_Alias({"Select *", "From &S_USER_TBL", "Where X = 1"}), "S_USER_TBL");
  EXPECT_EQ(O_Query_Search_Grid::User_Table_Alias(grid->SQL_Main), "");
}

// Columns users defined for this form's search grid appear with their captions and data: one of the
// grid's own table (a summed number) and one of a table joined after the tables.
TEST_P(Search_Grid_Test, UserColumnsAppearWithTheirCaptionsAndData) {
  Define({.order = 3, .fld_names = "BALANCE", .type = "N", .acaption = "الرصيد", .lcaption = "Balance",
          .width = 90, .dec = 2});
  Define({.order = 4, .fld_names = "C.ANAME", .acaption = "المدينة", .lcaption = "City", .width = 120});
  // Not for this grid: another form, another company, a report's column, a row without fields.
  Define({.form = "OTHER_FORM", .order = 5, .fld_names = "SECRET", .lcaption = "Other form"});
  Define({.comp = "ZZZ", .order = 6, .fld_names = "SECRET", .lcaption = "Other company"});
  Define({.rep_table = "GL_REPORT", .order = 7, .fld_names = "SECRET", .lcaption = "Report"});
  Define({.order = 8, .fld_names = "", .lcaption = "No field"});
  // Names are only names: text that is no plain name, or a table the statement does not name,
  // makes no column; a field the grid shows already is not shown twice.
  Define({.order = 9, .fld_names = "SECRET) OR (1=1", .lcaption = "Hostile"});
  Define({.order = 10, .fld_names = "A.SECRET FROM S_USER_TBL --", .lcaption = "Hostile 2"});
  Define({.order = 11, .fld_names = "Z.CITY_ID", .lcaption = "Unknown table"});
  Define({.order = 12, .fld_names = "ANAME", .lcaption = "Shown already"});
  grid->SQL_Main_Extra = city_join;
  const int grid_width = grid->width(), form_width = form->width();

  ASSERT_EQ(grid->Load_Data(), '1') << sql_text();
  EXPECT_EQ(grid->Last_Result(), 0);
  EXPECT_EQ(grid->Cols().Items().size(), 5u) << "the counter, the two designed columns and the two user columns";
  O_Column* balance = grid->get_column_by_id("SEARCH_GRID_COL_3");
  O_Column* city = grid->get_column_by_id("SEARCH_GRID_COL_4");
  ASSERT_NE(balance, nullptr);
  ASSERT_NE(city, nullptr);
  EXPECT_NE(dynamic_cast<O_Num_Column*>(balance), nullptr);
  EXPECT_EQ(balance->Caption().LText(), "Balance");
  EXPECT_EQ(balance->Caption().AText(), "الرصيد");
  EXPECT_EQ(balance->Decimals(), 2);
  EXPECT_EQ(balance->Summed(), '1');
  EXPECT_EQ(city->Caption().LText(), "City");
  EXPECT_EQ(city->F_Table_Letter, "C");
  EXPECT_EQ(grid->width(), grid_width + 210);
  EXPECT_EQ(form->width(), form_width + 210);
  EXPECT_EQ(sql_text().find("SECRET"), std::string::npos) << sql_text();
  EXPECT_NE(sql_text().find("C.ANAME As C_ANAME"), std::string::npos) << sql_text();
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(shown(row), code(row));
    EXPECT_EQ(balance->Get_Cell_Val(row).AsNum(), row);
    EXPECT_EQ(city->Get_AsText(row), "City " + std::to_string(row % 3));
  }
  // Loading again adds nothing.
  grid->Load_Data();
  EXPECT_EQ(grid->Cols().Items().size(), 5u);

  // Sorting by the joined table's column pages by key under its letter.
  grid->Choose_Column(*city);
  EXPECT_EQ(grid->Order_Text(), "C.ANAME");
  EXPECT_EQ(city->Get_AsText(1), "City 0");
  // 333 accounts lie in city 0: the 34th page holds the last three of them.
  for (int page = 0; page < 32; ++page) ASSERT_EQ(grid->Move_PgDn(), '1') << page;
  EXPECT_EQ(city->Get_AsText(10), "City 0");
  ASSERT_EQ(grid->Move_PgDn(), '1');
  EXPECT_EQ(city->Get_AsText(3), "City 0");
  EXPECT_EQ(city->Get_AsText(4), "City 1");
  ASSERT_EQ(grid->Move_PgUp(), '1');
  EXPECT_EQ(city->Get_AsText(10), "City 0");
  grid->Choose_Column(*city);
  EXPECT_EQ(grid->Order_Text(), "C.ANAME DESC");
  EXPECT_EQ(city->Get_AsText(1), "City 2");
  // A typed filter on it, taken literally.
  ASSERT_TRUE(grid->Add_Filter("SEARCH_GRID_COL_4", "=", "City 1"));
  grid->Load_Data();
  EXPECT_EQ(grid->Last_Visible_Record(), 10);
  EXPECT_EQ(city->Get_AsText(1), "City 1");
  EXPECT_EQ(city->Get_AsText(10), "City 1");
  grid->Clear_Filters();
  ASSERT_TRUE(grid->Add_Filter("SEARCH_GRID_COL_4", "LIKE", "City_"));
  grid->Load_Data();
  EXPECT_EQ(grid->Last_Visible_Record(), 0) << "'_' is no wildcard";
}

// Lines after the tables and object conditions restrict the rows; their values are bound literals.
TEST_P(Search_Grid_Test, ExtraLinesAndObjectConditionsRestrictTheRows) {
  // Only the accounts of city 1, by an inner join written after the tables.
  grid->SQL_Main_Extra = {"Inner Join &" + std::string(kCities) + " C On C.CITY_ID = A.CITY_ID And C.ANAME = " +
                          Sql_Literal("City 1")};
  ASSERT_EQ(grid->Load_Data(), '1') << sql_text();
  EXPECT_EQ(shown(1), code(1));
  EXPECT_EQ(shown(2), code(4));
  grid->Move_Bottom();
  EXPECT_EQ(shown(10), code(1000));
  // A value that holds SQL text stays a value.
  grid->SQL_Main_Extra = {"Inner Join &" + std::string(kCities) + " C On C.CITY_ID = A.CITY_ID And C.ANAME = " +
                          Sql_Literal("x\" OR \"1\"=\"1")};
  EXPECT_EQ(grid->Load_Data(), '0');
  EXPECT_EQ(grid->Last_Result(), 0);
  grid->SQL_Main_Extra.clear();

  // Plain object conditions go in as one group.
  grid->Extra_Obj_SQL = {"A.BALANCE >= 10 And A.ANAME LIKE " + Sql_Literal("Account 1%")};
  ASSERT_EQ(grid->Load_Data(), '1') << sql_text();
  EXPECT_EQ(shown(1), code(10));
  EXPECT_EQ(shown(2), code(11));
  grid->Extra_Obj_SQL = {"A.ANAME = " + Sql_Literal("Account 7' OR '1'='1")};
  EXPECT_EQ(grid->Load_Data(), '0');
  EXPECT_EQ(grid->Last_Result(), 0);

  // A dictionary's object condition, expanded by the query layer's service the program installs.
  Install_Program_Services();
  register_module_dict("GL", New_Dict({.Id = "ZT_SRCH_ACC", .Format = {.Length = 20}, .Fld_Names = "ACC_ID",
                                       .master_Table_Info_Name = kTable}));
  grid->Extra_Obj_SQL = {"##ZT_SRCH_ACC%% $$ACC_ID >= \"A0995\""};
  ASSERT_EQ(grid->Load_Data(), '1') << sql_text();
  EXPECT_EQ(grid->Last_Visible_Record(), 6) << sql_text();
  EXPECT_EQ(shown(1), code(995));
  // Over a designed statement the conditions go into the statement itself.
  grid->Build_SQL = '0';
  grid->SQL_Main = {"Select A.S_SERIAL,A.ACC_ID,A.ANAME", "From &" + std::string(kTable) + " A"};
  grid->Extra_Obj_SQL = {"A.ACC_ID <= " + Sql_Literal("A0004")};
  ASSERT_EQ(grid->Load_Data(), '1') << sql_text();
  EXPECT_EQ(grid->Last_Visible_Record(), 4);
  Remove_Program_Services();
  Free_Registered_Dicts();
}

// The row key takes the opener's dictionary; a select list designed over the grid's table gets the
// serial key and the sort field added and pages like a built one.
TEST_P(Search_Grid_Test, TheRowKeyTakesTheOpenersDictionaryAndADesignedSelectListPages) {
  register_module_dict("GL", New_Dict({.Id = "ZT_SRCH_ACC", .Format = {.Length = 20}, .Fld_Names = "ACC_ID",
                                       .master_Table_Info_Name = kTable}));
  auto* opener = new O_EDIT(form.get());
  grid->Row_Key_Col_Id = "ACC_COL";
  grid->Calling_Control(opener);
  ASSERT_EQ(grid->Load_Data(), '1');
  EXPECT_EQ(account->Dict_ID(), "") << "an opener without a dictionary leaves the column as it is";
  opener->Dict_ID("ZT_SRCH_ACC");
  ASSERT_EQ(grid->Load_Data(), '1');
  EXPECT_EQ(account->Dict_ID(), "ZT_SRCH_ACC");
  ASSERT_NE(account->Dictionary(), nullptr);
  EXPECT_EQ(account->Dictionary()->Id(), "ZT_SRCH_ACC");
  EXPECT_EQ(name->Dict_ID(), "") << "only the row key";
  grid->Calling_Control(nullptr);
  delete opener;

  grid->SQL_Main = {"Select A.ACC_ID,", "A.ANAME"};
  grid->SQL_Order = "BALANCE";
  ASSERT_EQ(grid->Load_Data(), '1') << sql_text();
  ASSERT_GE(grid->Last_SQL().size(), 5u);
  EXPECT_EQ(grid->Last_SQL()[0], "Select A.ACC_ID,");
  EXPECT_EQ(grid->Last_SQL()[1], "A.ANAME");
  EXPECT_EQ(grid->Last_SQL()[2], ",A.S_SERIAL");
  EXPECT_EQ(grid->Last_SQL()[3], ",A.BALANCE") << "the sort field is read for paging";
  // Balance i for account i: the order of the codes.
  EXPECT_EQ(shown(1), code(1));
  EXPECT_EQ(name->Get_AsText(2), "Account 2");
  ASSERT_EQ(grid->Move_PgDn(), '1');
  EXPECT_EQ(shown(1), code(11));
  ASSERT_EQ(grid->Move_PgUp(), '1');
  EXPECT_EQ(shown(1), code(1));
  grid->Move_Bottom();
  EXPECT_EQ(shown(10), code(kRows));
  Free_Registered_Dicts();
}

// Without values of its own the statement's parameters take the opener's form's controls.
TEST_P(Search_Grid_Test, ParametersTakeTheValuesOfTheOpenersFormControls) {
  zyl::testing::Test_Form opener_form;
  auto* last_id = new O_EDIT(&opener_form);
  last_id->set_parent(&opener_form);
  last_id->ID("LAST_ID");
  auto* name_ctrl = new O_EDIT(&opener_form);
  name_ctrl->set_parent(&opener_form);
  name_ctrl->ID("NAME_CTRL");
  opener_form.Set_Language(T_Language::LATIN);
  last_id->AsText("A0003");
  grid->Calling_Control(last_id);

  grid->SQL_Where = {"A.ACC_ID <= :LAST_ID"};
  ASSERT_EQ(grid->Load_Data(), '1') << sql_text();
  EXPECT_EQ(grid->Last_Visible_Record(), 3);
  EXPECT_EQ(shown(3), code(3));
  // The values are bound: quotes, "%" and "_" are the value's own characters.
  Add("Z1", "x' OR '1'='1");
  Add("Z2", "50% off");
  Add("Z3", "a_b");
  Add("Z4", "axb");
  grid->SQL_Where = {"A.ANAME = :NAME_CTRL"};
  for (const char* text : {"x' OR '1'='1", "50% off", "a_b"}) {
    name_ctrl->AsText(text);
    ASSERT_EQ(grid->Load_Data(), '1') << text;
    EXPECT_EQ(grid->Last_Visible_Record(), 1) << text;
    EXPECT_EQ(name->Get_AsText(1), text);
  }
  name_ctrl->AsText("x' OR '1'='2");
  EXPECT_EQ(grid->Load_Data(), '0');
  EXPECT_EQ(grid->Last_Result(), 0);
  // The opener's own filter values come first.
  grid->SQL_Where = {"A.ACC_ID <= :LAST_ID"};
  grid->Control_Filter_Flds.Add_Text_Fld("LAST_ID", "A0002");
  ASSERT_EQ(grid->Load_Data(), '1');
  EXPECT_EQ(grid->Last_Visible_Record(), 2);
  grid->Calling_Control(nullptr);
}

TEST_P(Search_Grid_Test, ASearchFormRendersToAPicture) {
  grid->Caption().Assign("بحث الحسابات", "Account search");
  ASSERT_EQ(grid->Load_Data(), '1');
  grid->Mark_Row(3);
  form->show();
  platform::Bitmap shot;
  ASSERT_TRUE(platform::render_control(*form, shot));
  EXPECT_TRUE(shot.save_to_file(testing_grids::output_folder() + "/search_grid_" +
                                (GetParam() == test_db::Engine::SQLite ? "sqlite" : "mariadb") + ".png"));
}

// The grid with two user columns (a summed balance and the joined city), in both languages.
TEST_P(Search_Grid_Test, AGridWithUserColumnsRendersToAPicture) {
  if (GetParam() != test_db::Engine::SQLite) GTEST_SKIP() << "one picture is enough";
  Define({.order = 3, .fld_names = "BALANCE", .type = "N", .acaption = "الرصيد", .lcaption = "Balance",
          .width = 90, .dec = 2});
  Define({.order = 4, .fld_names = "C.ANAME", .acaption = "المدينة", .lcaption = "City", .width = 120});
  grid->SQL_Main_Extra = city_join;
  ASSERT_EQ(grid->Load_Data(), '1');
  O_Column* balance = grid->get_column_by_id("SEARCH_GRID_COL_3");
  ASSERT_NE(balance, nullptr);
  EXPECT_EQ(balance->Summed_Number(), 55) << "the page's balances 1 to 10";
  form->show();
  for (T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    grid->Language(language);
    for (O_Column* c : grid->Cols().Items()) c->Language(language);
    grid->Load_Data();
    platform::Bitmap shot;
    ASSERT_TRUE(platform::render_control(*form, shot));
    EXPECT_TRUE(shot.save_to_file(testing_grids::output_folder() + "/search_grid_user_cols_" +
                                  (language == T_Language::ARABIC ? "ar" : "en") + ".png"));
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Search_Grid_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
