// A grid's rows among a form's saved values, on SQLite and MariaDB: a save keeps one table row per
// cell of each filled row under the grid row's number, a second save under the same id replaces the
// first, a load gives back the filled rows in order (both languages of a two-language column, the
// row key validated so that what follows from it is filled again) and skips columns the grid no
// longer has. Columns made from records of column attributes take their kind, width and fields.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "database/fields.h"
#include "database/query.h"
#include "database/records.h"
#include "dictionary/dict_lists.h"
#include "foundation/basic_session.h"
#include "grid_db_fixture.h"
#include "grids/column_kinds.h"
#include "grids/grid_form_values.h"
#include "jv_grid_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

class Grid_Form_Values_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    if (IsSkipped()) return;
    testing_grids::Prepare_Grid_Tables(session_id(), {});
    if (HasFatalFailure()) return;
    jv = std::make_unique<testing_grids::Jv_Grid>();
    jv->grid->session_id_external(session_id());
  }
  void TearDown() override {
    jv.reset();
    Db_Test::TearDown();
  }
  // The stored rows of the grid under the form and save id: "ROW_NO CTRL_NAME CTRL_AVAL|CTRL_LVAL".
  std::vector<std::string> Stored(const std::string& save_id) {
    O_Query q;
    EXPECT_EQ(Select_Rows(session_id(), "S_FORM_VALUES_TBL", "", q, false, false, "A.ROW_NO, A.CTRL_NAME",
                          "A.ROW_NO, A.CTRL_NAME, A.CTRL_AVAL, A.CTRL_LVAL",
                          {"A.FORM_NAME = \"JV_FORM\" And A.KEY_VAL = \"" + save_id + "\" And A.GRID_NAME = \"LINES\""}),
              0);
    std::vector<std::string> out;
    for (; q.not_eof(); q.Next())
      out.push_back(Trim_Text(q.AsText("ROW_NO")) + " " + Trim_Text(q.AsText("CTRL_NAME")) + " " +
                    Trim_Text(q.AsText("CTRL_AVAL")) + "|" + Trim_Text(q.AsText("CTRL_LVAL")));
    return out;
  }
  // The filled rows as "account name debit credit description(Arabic)|description(Latin)".
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (int r = 1; r <= jv->grid->Row_Count(); ++r) {
      if (jv->grid->Empty_Row(r) == '1') continue;
      out.push_back(jv->account->Get_LText(r) + " " + jv->name->Get_LText(r) + " " + jv->debit->Get_LText(r) + " " +
                    jv->credit->Get_LText(r) + " " + jv->description->Get_AText(r) + "|" +
                    jv->description->Get_LText(r));
    }
    return out;
  }
  std::unique_ptr<testing_grids::Jv_Grid> jv;
};

TEST_P(Grid_Form_Values_Test, ASavedGridComesBackWithItsFilledRowsOnly) {
  jv->Fill(1, "1101", 100, 0, "نقدية");
  jv->description->Set_LText(1, "Cash in");
  jv->grid->Add_Empty_Row();  // row 2 stays empty
  jv->Fill(3, "1201", 0, 100, "بنك");
  jv->description->Set_LText(3, "To bank");
  ASSERT_EQ(Save_Grid_Form_Values("JV_FORM", "S1", *jv->grid), 0);
  const std::vector<std::string> stored = Stored("S1");
  ASSERT_FALSE(stored.empty());
  for (const std::string& row : stored) EXPECT_TRUE(row.rfind("0001 ", 0) == 0 || row.rfind("0003 ", 0) == 0) << row;
  EXPECT_NE(std::find(stored.begin(), stored.end(), "0003 DESCR بنك|To bank"), stored.end());
  EXPECT_EQ(dict_has_extra_data("JV_FORM"), LOGIC_TRUE);

  // The names are not stored: the row key's validation fills them again; a value of a column the
  // grid no longer has is skipped.
  ASSERT_EQ(Exec_Sql(session_id(), {"Delete From &S_FORM_VALUES_TBL Where CTRL_NAME = \"ACC_NAME\""}), 0);
  O_Flds gone;
  for (const auto& [f, v] : std::vector<std::pair<const char*, const char*>>{
           {"COMP_NO", ""}, {"FORM_NAME", "JV_FORM"}, {"KEY_VAL", "S1"}, {"GRID_NAME", "LINES"}, {"ROW_NO", "0003"},
           {"CTRL_NAME", "GONE"}, {"CTRL_AVAL", "x"}, {"CTRL_LVAL", "x"}})
    gone.Add_Text_Fld(f, std::string(f) == "COMP_NO" ? get_session_comp_id(session_id()) : v);
  ASSERT_EQ(Add_Rec(session_id(), "", "S_FORM_VALUES_TBL", gone), 0);

  jv->grid->Init_Data();
  jv->Fill(1, "4101", 5, 0, "other");
  ASSERT_EQ(Load_Grid_Form_Values_If_Any("JV_FORM", "S1", *jv->grid), 0);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1101 الصندوق 100 0 نقدية|Cash in", "1201 البنك 0 100 بنك|To bank"}));

  // A second save under the same id replaces the first.
  jv->grid->Init_Data();
  jv->Fill(1, "4101", 7, 0, "مبيعات");
  ASSERT_EQ(Save_Grid_Form_Values("JV_FORM", "S1", *jv->grid), 0);
  for (const std::string& row : Stored("S1")) EXPECT_EQ(row.rfind("0001 ", 0), 0u) << row;
  ASSERT_EQ(Load_Grid_Form_Values("JV_FORM", "S1", *jv->grid), 0);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"4101 المبيعات 7 0 مبيعات|مبيعات"}));
}

TEST_P(Grid_Form_Values_Test, ColumnsAreMadeFromRecordsOfTheirAttributes) {
  struct Case {
    const char* name;
    const char* ctrl_type;
    const char* data_type;
    int width;
    const char* kind;  // the column class made
    int shown_width;
  };
  const Case cases[] = {
      {"AMOUNT", "", "n", 0, "num", 80},   // no control type: the data type's
      {"CHOICE", "C", "N", 120, "id", 120},  // a combo record makes an id column
      {"WHEN", "", "D", 90, "date", 90},
      {"DONE", "K", "", 40, "check", 40},
      {"NOTES", "M", "", 200, "memo", 200},
  };
  for (const Case& c : cases) {
    O_Flds record;
    record.Add_Text_Fld("CTRL_TYPE", c.ctrl_type);
    record.Add_Text_Fld("DATA_TYPE", c.data_type);
    record.Add_Text_Fld("AFLD_NAME", std::string("A_") + c.name);
    record.Add_Text_Fld("LFLD_NAME", "");
    record.Add_Text_Fld("ANAME", "عمود");
    record.Add_Text_Fld("LNAME", c.name);
    record.Add_Text_Fld("WIDTH", std::to_string(c.width));
    record.Add_Text_Fld("CTRL_MODE", "E");
    record.Add_Text_Fld("SAVED", "1");
    O_Column* col = Add_Column_From_Flds(*jv->grid, c.name, record);
    ASSERT_NE(col, nullptr) << c.name;
    const std::string kind = dynamic_cast<O_Num_Column*>(col)     ? "num"
                             : dynamic_cast<O_Date_Column*>(col)  ? "date"
                             : dynamic_cast<O_Check_Column*>(col) ? "check"
                             : dynamic_cast<O_Memo_Column*>(col)  ? "memo"
                             : dynamic_cast<O_ID_Column*>(col)    ? "id"
                                                                  : "other";
    EXPECT_EQ(kind, c.kind) << c.name;
    EXPECT_EQ(col->Col_Width(), c.shown_width) << c.name;
    EXPECT_EQ(col->Fld_Name_Latin(), std::string("A_") + c.name) << c.name;  // the Arabic name stands in
    EXPECT_TRUE(col->F_Saved2Disk) << c.name;
    EXPECT_EQ(col->Ctrl_Caption(T_Language::LATIN), c.name);
    EXPECT_EQ(jv->grid->get_column_by_id(c.name), col);
  }
  // A name the grid has already makes nothing; an empty name takes CTRL_NAME.
  O_Flds record;
  record.Add_Text_Fld("CTRL_NAME", "EXTRA");
  EXPECT_EQ(Add_Column_From_Flds(*jv->grid, "DEBIT", record), nullptr);
  O_Column* extra = Add_Column_From_Flds(*jv->grid, " ", record);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->name(), "EXTRA");
}

INSTANTIATE_TEST_SUITE_P(Engines, Grid_Form_Values_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::ZYL_TEST_FILE
