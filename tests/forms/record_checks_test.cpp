// What a loaded record allows: posted, system and closed-date records stay on the form read-only and
// the save and delete roads refuse them; a document whose key is used elsewhere keeps DELETE off.

#include "data_form_fixture.h"
#include "dictionary/companies.h"
#include "dictionary/modules.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Record_Checks_Test : public Data_Form_Test {
 protected:
  void TearDown() override {
    Free_Companies_And_Modules();
    Free_Kept_Data_Modules();
    Free_Module_Registries();
    Data_Form_Test::TearDown();
  }
  // Saves one document with a line and brings it back onto the form.
  Doc_Form* Saved_Document() {
    Doc_Form* f = New_Doc_Form();
    f->Header("Saved", "1001");
    f->lines->Add_Line("1001", 1);
    EXPECT_EQ(f->Do_Save(), 0);
    return f;
  }
  void Set_Header_Column(const char* column, const char* value) {
    O_Flds key, data;
    key.Add_Text_Fld("DOC_NO", "000001");
    data.Add_Text_Fld(column, value);
    ASSERT_EQ(Update_Rows(session_id(), kHdr, &key, "", data), 0) << get_session_error_no(session_id());
  }
  bool On(Doc_Form* f, const char* key) { return f->Panel()->Button(key)->enabled(); }
};

TEST_P(Record_Checks_Test, PostedAndSystemRecordsAreShownReadOnlyAndNeitherSavedNorDeleted) {
  Doc_Form* f = Saved_Document();
  const struct {
    const char* column;
    const char* value;
    T_Result shown;
  } cases[] = {{"POSTED", "1", REC_POSTED}, {"REC_OWNER", "S", -1164}};
  for (const auto& c : cases) {
    Set_Header_Column("POSTED", "0");
    Set_Header_Column("REC_OWNER", "");
    Set_Header_Column(c.column, c.value);
    f->Do_Clear_Form(f);
    shown.clear();
    ASSERT_EQ(Load_Doc(f), 0) << c.column;
    EXPECT_EQ(f->RecExist(), LOGIC_TRUE);
    ASSERT_EQ(shown.size(), 1u) << c.column;
    EXPECT_EQ(f->Record_Edit_Block(), c.shown);
    for (const char* b : {"SYS_BTN_SAVE", "SYS_BTN_MODIFY", "SYS_BTN_DELETE"}) EXPECT_FALSE(On(f, b)) << b;
    // A later refresh of the buttons (permissions, record state) keeps them off.
    f->RecExist(LOGIC_TRUE);
    EXPECT_FALSE(On(f, "SYS_BTN_MODIFY"));
    // The roads refuse it too, and nothing changes.
    f->Ctrl("ANAME")->AsText("Changed");
    EXPECT_EQ(f->Do_Save(), c.shown);
    EXPECT_EQ(f->Do_Delete(), c.shown);
    EXPECT_EQ(Count(kHdr, "A.ANAME = \"Saved\""), 1);
    EXPECT_EQ(Count(kLines), 1);
    EXPECT_EQ(Log_Rows("11") + Log_Rows("15"), 0);
    EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Changed");
  }

  // Clearing the form ends the block: a new record saves again.
  f->Do_Clear_Form(f);
  EXPECT_EQ(f->Record_Edit_Block(), 0);
  EXPECT_TRUE(On(f, "SYS_BTN_SAVE"));

  // A posted record may be edited when the form allows it, and refused outright when the form does
  // not navigate to posted records.
  Set_Header_Column("REC_OWNER", "");
  Set_Header_Column("POSTED", "1");
  f->F_edit_with_Posted = LOGIC_TRUE;
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_TRUE(On(f, "SYS_BTN_MODIFY"));
  f->F_edit_with_Posted = LOGIC_FALSE;
  f->F_Navigate_with_Posted = LOGIC_FALSE;
  f->Do_Clear_Form(f);
  EXPECT_EQ(Load_Doc(f), REC_POSTED);
  EXPECT_FALSE(On(f, "SYS_BTN_MODIFY"));
}

TEST_P(Record_Checks_Test, ADocumentDatedOnOrBeforeTheCloseDateIsNeitherSavedNorDeleted) {
  O_Flds master;
  master.Add_Text_Fld("COMP_ID", "001");
  master.Add_Text_Fld("LNAME", "Test company");
  ASSERT_EQ(Add_Rec(session_id(), "00", "S_Master_Comp_Tbl", master), 0);
  Doc_Form* f = Saved_Document();
  O_Company* company = get_module_company(session_id(), "GL", "001");
  ASSERT_NE(company, nullptr);
  company->Comp_Close_date("2024-06-30");
  f->F_Date_Ctrl_Id = "DOC_DATE";
  f->Ctrl("DOC_DATE")->Fld_Name("DOC_DATE");
  f->Ctrl("DOC_DATE")->Load_From_Dict();

  // A new document on a closed date: refused before anything is written, the form kept.
  f->Header("Closed", "1001");
  f->lines->Add_Line("1002", 1);
  f->Ctrl("DOC_DATE")->AsText("2024-06-30");
  shown.clear();
  EXPECT_EQ(f->Do_Save(), DATE_CLOSED);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(Count(kHdr), 1);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Closed");
  // A later date saves.
  f->Ctrl("DOC_DATE")->AsText("2024-07-01");
  EXPECT_EQ(f->Do_Save(), 0);
  EXPECT_EQ(Count(kHdr), 2);

  // The stored document, dated on the closed date, is shown read-only; deleting it is refused.
  f->Do_Clear_Form(f);
  f->Ctrl("DOC_DATE")->AsText("2024-06-01");
  shown.clear();
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_EQ(f->Record_Edit_Block(), DATE_CLOSED);
  EXPECT_FALSE(On(f, "SYS_BTN_DELETE"));
  EXPECT_EQ(f->Do_Delete(), DATE_CLOSED);
  EXPECT_EQ(Count(kHdr), 2);
  EXPECT_EQ(Log_Rows("15"), 0);
}

TEST_P(Record_Checks_Test, AKeyUsedByARegisteredFieldTransactionKeepsDeleteOff) {
  // The documents' numbers are used by the rows of the lines table.
  auto& module = Keep_Data_Module(std::make_unique<TDLLModule>("ZT"));
  module.Add_Flds_Trans({{.Dict_Id = "ZT_DOC", .master_table_Info_name = kLines, .Fld_Name = "DOC_NO"}});
  ASSERT_EQ(register_module_data_modules("ZT"), 0);
  Doc_Form* f = Saved_Document();
  // A control that turns display-only while the record is used.
  f->Ctrl("REF_ACC")->F_Has_Trans_Mode = T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP;
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_EQ(f->F_Has_Transaction(), LOGIC_TRUE);
  EXPECT_FALSE(On(f, "SYS_BTN_DELETE"));
  EXPECT_TRUE(On(f, "SYS_BTN_MODIFY"));
  EXPECT_EQ(f->Ctrl("REF_ACC")->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_DISPLAYED_NON_STOP);

  // Without the using rows the document may be deleted, and the control is editable again.
  O_Flds key;
  key.Add_Text_Fld("DOC_NO", "000001");
  ASSERT_EQ(Delete_Rows(session_id(), kLines, &key, ""), 0);
  f->Do_Clear_Form(f);
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_EQ(f->F_Has_Transaction(), LOGIC_FALSE);
  EXPECT_TRUE(On(f, "SYS_BTN_DELETE"));
  EXPECT_EQ(f->Ctrl("REF_ACC")->Ctrl_Mode(), T_Control_Mode::CONTROL_IS_EDITED);
}

TEST_P(Record_Checks_Test, AYearlyNumberedDocumentKeepsItsYear) {
  Doc_Form* f = New_Doc_Form();
  f->Ctrl("DOC_NO")->Dictionary()->Auto_Type = T_Auto_Number_Type::atYearly;
  f->F_Date_Ctrl_Id = "DOC_DATE";
  f->Ctrl("DOC_DATE")->Fld_Name("DOC_DATE");
  f->Ctrl("DOC_DATE")->Load_From_Dict();
  f->Header("Dated", "1001");
  f->lines->Add_Line("1001", 1);
  f->Ctrl("DOC_DATE")->AsText("2024-03-01");
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  O_Flds row;
  ASSERT_EQ(Read_Row(session_id(), kHdr, "A.*", &row, {}, false, ""), 0);
  const std::string number = row.Name_AsText("DOC_NO");
  // The stored document moved to another year no longer matches its number; within its year it does.
  ASSERT_EQ(Load_Doc(f, number), 0);
  f->Ctrl("DOC_DATE")->AsText("2025-01-10");
  EXPECT_EQ(f->Do_Save(), DATE_SERIAL_MISMATCH) << number;
  EXPECT_EQ(Log_Rows("11"), 0);
  f->Ctrl("DOC_DATE")->AsText("2024-05-05");
  EXPECT_EQ(f->Do_Save(), 0) << number;
  EXPECT_EQ(Log_Rows("11"), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Record_Checks_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test
