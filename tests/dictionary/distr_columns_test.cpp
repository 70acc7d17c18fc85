// Distribution columns of masters and details, and the conversions of a document to field records
// and in-memory tables and back.

#include <gtest/gtest.h>

#include "database/data_table.h"
#include "database/table_schema_ops.h"
#include "dictionary/distr_columns.h"
#include "dictionary/module_config.h"
#include "voucher_fixture.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using test_vouchers::T_Vch_Class;

// The test voucher with distribution on its header and its lines.
class T_Distr_Vch_Class : public T_Vch_Class {
 public:
  using T_Vch_Class::T_Vch_Class;

 protected:
  // The base Design must run first: Lines is dereferenced below and has to exist by then. Name
  // becomes the front part of the header property's name, so "JVR" leads to "JVR_DA_ZT_ACC".
  void Design() override {
    T_Vch_Class::Design();
    Name = "JVR";
    Use_Distr = LOGIC_TRUE;
    Lines->Use_Distr = LOGIC_TRUE;
  }
};

class Distr_Columns_Test : public test_vouchers::Voucher_Test {
 protected:
  void SetUp() override {
    Voucher_Test::SetUp();
    if (IsSkipped()) return;
    // The account dictionary distributes the GL module's documents.
    O_Flds row;
    // The row is tied to the session's company and to GL, the module the vouchers are created in.
    // It must be stored before a voucher is created, since the tests expect the columns as soon as
    // the object exists.
    row.Add_Text_Fld("COMP_ID", get_session_comp_id(session_id()));
    row.Add_Text_Fld("DICT_ID", "ZT_ACC");
    row.Add_Text_Fld("DICT_MODULE_ID", "GL");
    row.Add_Text_Fld("MODULE_ID", "GL");
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_DICT_MODULE_TBL", row), 0);
  }
  void TearDown() override {
    // Clears the remembered distribution dictionaries so that the next test or engine does not
    // start with this one's answers.
    Forget_Distr_Dicts();
    Voucher_Test::TearDown();
  }
  std::unique_ptr<T_Distr_Vch_Class> New_Distr_Voucher() {
    return O_Abs_Class::create_session_class<T_Distr_Vch_Class>(nullptr, session_id(), "GL");
  }
};

TEST_P(Distr_Columns_Test, MasterAndLinesGainADistributionColumnThatIsSavedAndRead) {
  auto voucher = New_Distr_Voucher();
  // Property names start with their owner, JVR or LINES, but the field is DA_ZT_ACC in both
  // tables: "DA_" followed by the dictionary id.
  O_Abs_Property* header_distr = voucher->Get_Prop("JVR_DA_ZT_ACC");
  ASSERT_NE(header_distr, nullptr);
  EXPECT_EQ(header_distr->Fld_Name(), "DA_ZT_ACC");
  O_Detail_Property* line_distr = voucher->Detail().Get_Col("LINES_DA_ZT_ACC");
  ASSERT_NE(line_distr, nullptr);
  EXPECT_EQ(line_distr->Fld_Name(), "DA_ZT_ACC");
  // Both tables have the column now.
  for (O_Table_Info* table : {vch_table_.get(), line_table_.get()}) {
    O_Flds structure;
    ASSERT_EQ(Read_Table_Structure(session_id(), table, structure), '1');
    EXPECT_NE(structure.Fld_Is_Exist("DA_ZT_ACC"), nullptr) << table->Name();
  }
  // A second object adds nothing twice.
  auto again = New_Distr_Voucher();
  int columns = 0;
  // Counts by field name and not by property name, so a duplicate under another property name
  // would be found too.
  for (int i = 0; i < again->Detail().Col_Count(); ++i)
    if (again->Detail().Get_Column(i)->Fld_Name() == "DA_ZT_ACC") ++columns;
  EXPECT_EQ(columns, 1);

  voucher->Date_prop->AsDate("2024-02-01");
  header_distr->AsText("10");
  // The line has to be added before its distribution value is set, because row 0 does not exist
  // until then.
  voucher->Add_Line("10-001", 5);
  line_distr->Set_AsText(0, "20");
  ASSERT_EQ(voucher->Save2Disk(), 0);

  // Only the id is copied to the new object, so both distribution values must come from the
  // database. Trim_Text keeps padding in the stored text from affecting the comparison.
  auto loaded = New_Distr_Voucher();
  loaded->ID_Prop->AsText(voucher->ID_Prop->AsText());
  ASSERT_EQ(loaded->Disk2Class_By_Key(), LOGIC_TRUE);
  EXPECT_EQ(Trim_Text(loaded->Get_Prop("JVR_DA_ZT_ACC")->AsText()), "10");
  ASSERT_EQ(loaded->Detail().Rows_Count(), 1);
  EXPECT_EQ(Trim_Text(loaded->Detail().Get_Col("LINES_DA_ZT_ACC")->Get_AsText(0)), "20");
}

TEST_P(Distr_Columns_Test, ADocumentGoesToRecordsAndTablesAndBackUnchanged) {
  auto voucher = New_Voucher();
  voucher->ID_Prop->AsText("000007");
  voucher->Date_prop->AsDate("2024-03-05");
  // The quotation marks and Arabic letters show that the conversion neither escapes nor cuts the
  // text.
  voucher->Descr_AProp->AsText("قيد \"اختبار\"");
  // 12.5 has an exact binary form, so the amount can be compared for equality after the round
  // trip.
  voucher->Add_Line("10-001", 12.5);
  voucher->Add_Line("20-002", -12.5);

  O_Flds header;
  o_data_table_list tables;
  voucher->class2data(header, &tables);
  ASSERT_EQ(tables.count(), 1);
  // The detail table is found in the list by the id made from the voucher's detail, the same id
  // class2data files it under. Rows count from 0, so row 1 is the second line.
  O_Data_Table* lines = tables.get_data_table(O_PreMaster_Class::Detail_Table_Id(voucher->Detail()));
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->Rows_Count(), 2);
  EXPECT_EQ(lines->Get_Cell_AsText("ACC", 1), "20-002");

  auto copy = New_Voucher();
  copy->data2class(header, &tables);
  EXPECT_EQ(copy->ID_Prop->AsText(), "000007");
  EXPECT_EQ(copy->Descr_AProp->AsText(), "قيد \"اختبار\"");
  ASSERT_EQ(copy->Detail().Rows_Count(), 2);
  EXPECT_EQ(copy->Line_Acc->Get_AsText(0), "10-001");
  EXPECT_EQ(copy->Line_Amount->Get_AsNum(1), -12.5L);

  // Converting into a list that holds the table already reuses it.
  voucher->class2data(header, &tables);
  EXPECT_EQ(tables.count(), 1);
  tables.clear_data();
}

// Runs both tests on each engine, since adding and reading columns depends on the database behind
// them.
INSTANTIATE_TEST_SUITE_P(Engines, Distr_Columns_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
