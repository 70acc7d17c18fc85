// Records brought onto the data-entry form by a filter, by the key fields, by the loaded serial and by
// key fields handed over; the helpers over the form's controls and keys.

#include "bound_doc_fixture.h"
#include "controls/num_edit.h"
#include "grids/column_kinds.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

// The test form whose master table can be taken away.
class Tableless_Form : public Doc_Form {
 public:
  using Doc_Form::Doc_Form;
  O_Table_Info* Master_Table_Info() const override { return no_table ? nullptr : Doc_Form::Master_Table_Info(); }
  bool no_table = false;
};

class Data_Form_Retrieve_Test : public Data_Form_Test {
 protected:
  // Two stored documents: "One" (000001, one line) and "Two" (000002, three lines).
  Doc_Form* Form_With_Two_Docs() {
    Doc_Form* f = New_Doc_Form();
    f->Header("One", "1001");
    f->lines->Add_Line("1001", 1);
    EXPECT_EQ(f->Do_Save(), 0);
    f->Header("Two", "1002");
    for (const char* acc : {"1001", "1002", "1003"}) f->lines->Add_Line(acc, 5);
    EXPECT_EQ(f->Do_Save(), 0);
    return f;
  }
};

TEST_P(Data_Form_Retrieve_Test, AFilterOrTheKeyFieldsLoadTheRecord) {
  Doc_Form* f = Form_With_Two_Docs();
  // By a filter: header, lines, serial.
  ASSERT_EQ(f->Valid_Form_by_filter("A.ANAME = \"Two\""), 0);
  EXPECT_EQ(f->RecExist(), LOGIC_TRUE);
  EXPECT_EQ(f->Ctrl("DOC_NO")->AsText(), "000002");
  EXPECT_EQ(f->lines->Filled_Lines(), 3);
  EXPECT_FALSE(f->Record_Key().empty());
  EXPECT_EQ(f->Current_Flds().Name_AsText("ANAME"), "Two");
  EXPECT_EQ(f->DataChanged(), LOGIC_FALSE);
  // Nothing selected: the form holds a new record.
  EXPECT_EQ(f->Valid_Form_by_filter("A.ANAME = \"Three\""), 0);
  EXPECT_EQ(f->RecExist(), LOGIC_FALSE);

  // By the key on the form, with and without a filter that excludes it.
  f->Do_Clear_Form(f);
  f->Ctrl("DOC_NO")->AsText("000001");
  ASSERT_EQ(f->Valid_Form_Key(""), 0);
  EXPECT_EQ(f->RecExist(), LOGIC_TRUE);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "One");
  EXPECT_EQ(f->lines->Filled_Lines(), 1);
  EXPECT_EQ(f->Valid_Form_Key("A.ANAME = \"Two\""), 0);
  EXPECT_EQ(f->RecExist(), LOGIC_FALSE);
}

TEST_P(Data_Form_Retrieve_Test, TheLoadedRecordIsReadAgainAndKeyFieldsHandedOverLoadIt) {
  Doc_Form* f = Form_With_Two_Docs();
  ASSERT_EQ(Load_Doc(f, "000001"), 0);
  // Edits on the screen give way to the stored row.
  f->Ctrl("ANAME")->AsText("scratch");
  f->lines->Add_Line("1003", 9);
  ASSERT_EQ(f->Disk2Form(), 0);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "One");
  EXPECT_EQ(f->lines->Filled_Lines(), 1);

  // Key fields of another record.
  O_Flds key;
  key.Add_Text_Fld("DOC_NO", "000002");
  ASSERT_EQ(f->Disk2Form_By_Flds(key), 0);
  EXPECT_EQ(f->RecExist(), LOGIC_TRUE);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Two");
  EXPECT_EQ(f->lines->Filled_Lines(), 3);
  // The key controls alone, as loaded: nothing to undo.
  f->Do_Clear_Form(f);
  f->Copy_Disk2Key_Controls(key);
  EXPECT_EQ(f->Ctrl("DOC_NO")->AsText(), "000002");
  EXPECT_EQ(f->Ctrl("DOC_NO")->Old_Value().AsText(), "");
  EXPECT_EQ(f->Ctrl("ANAME")->Empty_Data(), LOGIC_TRUE);
}

TEST_P(Data_Form_Retrieve_Test, MissingRowsAndAMissingMasterTableAreRefused) {
  Doc_Form* f = Form_With_Two_Docs();
  ASSERT_EQ(Load_Doc(f, "000002"), 0);
  O_Flds key;
  key.Add_Text_Fld("DOC_NO", "000077");
  EXPECT_EQ(f->Disk2Form_By_Flds(key), DATA_NOT_EXIST);
  EXPECT_EQ(f->RecExist(), LOGIC_FALSE);
  EXPECT_TRUE(f->Record_Key().empty());
  // Not loaded: nothing is read again.
  EXPECT_EQ(f->Disk2Form(), 0);
  EXPECT_EQ(f->Load_Rec_By_Key_Flds(O_Flds{}), DATA_NOT_EXIST);

  auto* t = Open_Form(new Tableless_Form(&platform::Application::instance(), session_id()));
  ASSERT_EQ(Load_Doc(t, "000001"), 0);
  t->no_table = true;
  f = t;
  EXPECT_EQ(f->Valid_Form_by_filter(""), NO_MASTER_TABLE);
  EXPECT_EQ(f->Valid_Form_Key(""), NO_MASTER_TABLE);
  EXPECT_EQ(f->Disk2Form(), NO_MASTER_TABLE);
  key.Fld_Is_Exist("DOC_NO")->AsText("000001");
  EXPECT_EQ(f->Disk2Form_By_Flds(key), NO_MASTER_TABLE);
  // Without a master table there is nothing to look for.
  EXPECT_EQ(f->Check_Form_Key_Is_Exist(), 0);
}

TEST_P(Data_Form_Retrieve_Test, ControlsAsFieldsAndTheKeyAndDateControls) {
  Doc_Form* f = Form_With_Two_Docs();
  ASSERT_EQ(Load_Doc(f, "000002"), 0);
  O_Flds flds;
  f->Get_Controls_as_Flds("ANAME; REF_ACC;NO_SUCH_CTRL", flds);
  ASSERT_EQ(flds.count(), 2);
  EXPECT_EQ(flds.Name_AsText("ANAME"), "Two");
  EXPECT_EQ(flds.Name_AsText("REF_ACC"), "1002");

  EXPECT_EQ(f->Get_Key_Control(1), f->Ctrl("DOC_NO"));
  EXPECT_EQ(f->Get_Key_Control(2), nullptr);
  EXPECT_EQ(f->Is_Key_Control(*f->Ctrl("DOC_NO")), LOGIC_TRUE);
  EXPECT_EQ(f->Is_Key_Control(*f->Ctrl("ANAME")), LOGIC_FALSE);
  // The controls learn it from their form too.
  EXPECT_EQ(f->Ctrl("DOC_NO")->is_Form_Key(), LOGIC_TRUE);

  EXPECT_EQ(f->Get_Date_Ctrl(), nullptr);
  f->F_Date_Ctrl_Id = "DOC_DATE";
  EXPECT_EQ(f->Get_Date_Ctrl(), f->Ctrl("DOC_DATE"));
  f->F_Date_Ctrl_Id = "NO_SUCH_CTRL";
  EXPECT_EQ(f->Get_Date_Ctrl(), nullptr);
}

TEST_P(Data_Form_Retrieve_Test, KeyExistenceAndEmptyKeys) {
  Doc_Form* f = Form_With_Two_Docs();
  f->Ctrl("DOC_NO")->AsText("000001");
  EXPECT_EQ(f->Check_Form_Key_Is_Exist(), 0);
  f->Ctrl("DOC_NO")->AsText("000050");
  EXPECT_EQ(f->Check_Form_Key_Is_Exist(), DATA_NOT_EXIST);

  // An empty automatically numbered key is not an empty key: the save draws it.
  f->Do_Clear_Form(f);
  EXPECT_EQ(f->Empty_Key(), LOGIC_FALSE);
  EXPECT_EQ(f->Form_Keys_Empty(), LOGIC_FALSE);
  // A typed key part before it (key order 1) that is empty is.
  f->Ctrl("REF_ACC")->F_Key_Order = 1;
  f->Ctrl("DOC_NO")->F_Key_Order = 2;
  EXPECT_EQ(f->Empty_Key(), LOGIC_FALSE);
  EXPECT_EQ(f->Form_Keys_Empty(), LOGIC_TRUE);
  f->Ctrl("REF_ACC")->AsText("1001");
  EXPECT_EQ(f->Form_Keys_Empty(), LOGIC_FALSE);
  // As the last key control it is the key itself.
  f->Ctrl("REF_ACC")->F_Key_Order = 3;
  EXPECT_EQ(f->Empty_Key(), LOGIC_FALSE);
  f->Ctrl("REF_ACC")->Clear_Data();
  EXPECT_EQ(f->Empty_Key(), LOGIC_TRUE);
  EXPECT_EQ(f->Form_Keys_Empty(), LOGIC_TRUE);
}

using Calc_Column_Test = Grid_Lines_Test;

TEST_P(Calc_Column_Test, ACalculatedColumnIsComputedPerRow) {
  Bound_Doc_Form* f = New_Bound_Form();
  f->Add("1001", 10);
  f->Add("1002", 20);
  ASSERT_EQ(f->bound->Row_Count(), 2);
  auto cells = [&] { return std::pair{f->amount->Get_AsNum(1), f->amount->Get_AsNum(2)}; };
  f->Set_Ctrl_Expression("B_AMOUNT", "B_AMOUNT*2");
  EXPECT_EQ(f->Calc_Main_Calc_Col(*f->amount, 2), 0);
  EXPECT_EQ(cells(), (std::pair<long double, long double>{10, 40}));
  EXPECT_EQ(f->Calc_Main_Calc_Col(*f->amount, 0), 0);
  EXPECT_EQ(cells(), (std::pair<long double, long double>{20, 80}));
  // Every calculated column again, all rows.
  f->Set_Ctrl_Expression("B_AMOUNT", "(B_AMOUNT+5)/5");
  f->Refresh_Calc_Ctrls(0);
  EXPECT_EQ(cells(), (std::pair<long double, long double>{5, 17}));
  // An operand that is no numeric control nor numeric column, or no expression: nothing computed.
  f->Set_Ctrl_Expression("B_AMOUNT", "B_ACC_ID+1");
  EXPECT_EQ(f->Calc_Main_Calc_Col(*f->amount, 0), -1);
  EXPECT_EQ(f->Calc_Main_Calc_Col(*f->account, 0), -1);
  EXPECT_EQ(cells(), (std::pair<long double, long double>{5, 17}));
}

TEST_P(Calc_Column_Test, ALoadRecomputesCalculatedControlsAndClearsSlaveControls) {
  Bound_Doc_Form* f = New_Bound_Form();
  // Not stored: a column of twice the amount plus one, and a header total of that column.
  O_Column* twice = f->bound->Add_column("B_TWICE", T_Control_Type::IS_NUM_EDIT);
  twice->Order(3);
  twice->Single_Value('1');
  f->bound->Adjust_Grid();
  auto* total = new O_Num_EDIT(f);
  total->set_name("TOTAL");
  total->set_parent(f);
  f->Register_Controls();
  ASSERT_EQ(f->Ctrl("TOTAL"), total);
  // Both declared calculated, as a designed form does: adjusting the controls registers them.
  auto* twice_num = dynamic_cast<O_Num_Column*>(twice);
  ASSERT_NE(twice_num, nullptr);
  twice_num->Calculated = LOGIC_TRUE;
  twice_num->Calc_Exp = "B_AMOUNT*2+1";
  total->Calculated(LOGIC_TRUE);
  total->Calc_Exp("B_TWICE+0");
  f->Adjust_Main_Controls();
  // The date shows something of the account's row: a slave of the account whose row has no such field.
  f->Ctrl("DOC_DATE")->Master_Ctrl_ID("REF_ACC");
  f->Adjust_Slave_Ctrls();

  f->Header("Calculated", "1001");
  f->Add("1001", 10);
  f->Add("1002", 20.5L);
  ASSERT_EQ(f->Do_Save(), 0);
  // What the form showed before the load is not the record's.
  total->AsNum(999);
  f->Ctrl("DOC_DATE")->AsText("left over");
  ASSERT_EQ(Load_Doc(f), 0);
  ASSERT_GE(f->bound->Row_Count(), 2);
  // The entry row after the lines stays empty: nothing is computed into it.
  for (int r = 3; r <= f->bound->Row_Count(); ++r) EXPECT_EQ(f->bound->Empty_Row(r), '1') << r;
  EXPECT_EQ(twice->Get_AsNum(1), 21);
  EXPECT_EQ(twice->Get_AsNum(2), 42);
  EXPECT_EQ(total->AsNum(), 63);
  EXPECT_TRUE(f->Ctrl("DOC_DATE")->AsText().empty()) << f->Ctrl("DOC_DATE")->AsText();
  // The stored values stand as stored; the load leaves nothing to save.
  EXPECT_EQ(f->amount->Get_AsNum(2), 20.5L);
  EXPECT_EQ(f->DataChanged(), LOGIC_FALSE);
  // Saved again and loaded again: the same two lines, no new one from the recomputed cells.
  ASSERT_EQ(f->Do_Save(), 0);
  EXPECT_EQ(Count(kGLines), 2);
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_EQ(total->AsNum(), 63);
}

INSTANTIATE_TEST_SUITE_P(Engines, Calc_Column_Test, test_db::All_Engines(), test_db::Engine_Test_Name);
INSTANTIATE_TEST_SUITE_P(Engines, Data_Form_Retrieve_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test
