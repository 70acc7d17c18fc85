// The form-side checks of a foreign code (secured, summary and detail-only codes of a levelled
// dictionary) and the controls and cells filled from a valid code's row.

#include "controls/basic_controls.h"
#include "data_form_fixture.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Related_Controls_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // A two-level chart on the accounts table: "10" has the son "1001"; "20" is marked not detailed; "50" is a detailed code without sons.
    auto chart = New_Dict({.Id = "ZT_LACC",
                           .Format = {.Levels = {2, 2}},
                           .Name_AFld_Name = "ANAME",
                           .Name_LFld_Name = "ANAME",
                           .Fld_Names = "ACC_ID"});
    chart->Master_Table_Info(Doc_Tbls().acc.get());
    register_module_dict("GL", std::move(chart));
    for (auto [id, detailed] : {std::pair{"10", ""}, {"20", "0"}, {"50", "1"}}) {
      O_Flds row;
      row.Add_Text_Fld("ACC_ID", id);
      row.Add_Text_Fld("ANAME", std::string("Group ") + id);
      row.Add_Text_Fld("DETAILED", detailed);
      ASSERT_EQ(Add_Rec(session_id(), "GL", kAcc, row), 0);
    }
  }
};

TEST_P(Related_Controls_Test, SummaryDetailOnlyAndSecuredCodesAreRefused) {
  Doc_Form* f = New_Doc_Form();
  O_Control* acc = f->Ctrl("REF_ACC");
  acc->Dict_ID("ZT_LACC");
  acc->Load_From_Dict();
  ASSERT_NE(acc->Dictionary(), nullptr);
  ASSERT_EQ(acc->Dictionary()->max_levels(), 2);
  auto check = [&](const char* code) {
    acc->AsText(code);
    O_Flds row;
    return f->Valid_Foreign_Id(*acc, LOGIC_TRUE, &row);
  };
  EXPECT_EQ(check("1001"), 0);
  EXPECT_EQ(check("10"), CODE_SUMMARY);  // has a son
  EXPECT_EQ(check("20"), CODE_SUMMARY);  // marked not detailed
  EXPECT_EQ(check("50"), 0);
  // A detail-only control names the kind of refusal.
  acc->f_detail_only = LOGIC_TRUE;
  EXPECT_EQ(check("20"), CODE_NOT_DETAILED);
  acc->f_detail_only = LOGIC_FALSE;
  // Summary codes accepted by the control, or by the caller.
  acc->f_Summary_Accept_Trans = LOGIC_TRUE;
  EXPECT_EQ(check("10"), 0);
  acc->f_Summary_Accept_Trans = LOGIC_FALSE;
  acc->AsText("10");
  EXPECT_EQ(f->Valid_Foreign_Key_Id(*acc, LOGIC_TRUE, LOGIC_TRUE, nullptr, "", LOGIC_TRUE), 0);
  // A code secured from the user.
  acc->Dictionary()->add_user_secured_code("50");
  EXPECT_EQ(check("50"), CODE_SECURED);
  EXPECT_EQ(acc->AsText(), "50");
  acc->Dictionary()->clear_user_secured_codes();
}

TEST_P(Related_Controls_Test, SlaveControlsFollowTheirMasterAndCirclesStop) {
  Doc_Form* f = New_Doc_Form();
  O_Control* acc = f->Ctrl("REF_ACC");
  O_Control* name = f->Ctrl("ANAME");
  // The description shows the account's name: a slave of the account control.
  name->Master_Ctrl_ID("REF_ACC");
  f->Adjust_Slave_Ctrls();
  f->Adjust_Slave_Ctrls();  // once only
  auto* master = dynamic_cast<O_Basic_Control*>(acc);
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(master->Slave_Ctrls(), T_Strings{"ANAME"});

  acc->AsText("1002");
  ASSERT_EQ(f->Valid_Foreign_Id(*acc, LOGIC_TRUE, nullptr), 0);
  EXPECT_EQ(name->AsText(), "Account 1002");
  // A refused code leaves the slave as it was.
  acc->AsText("9999");
  EXPECT_EQ(f->Valid_Foreign_Id(*acc, LOGIC_TRUE, nullptr), DATA_NOT_EXIST);
  EXPECT_EQ(name->AsText(), "Account 1002");
  // An emptied master that need not exist clears its slave.
  acc->AsText("");
  EXPECT_EQ(f->Valid_Foreign_Id(*acc, LOGIC_FALSE, nullptr), 0);
  EXPECT_EQ(name->Empty_Data(), LOGIC_TRUE);
  // A slave asks its master's row itself.
  acc->AsText("1003");
  EXPECT_EQ(f->Fill_Slave_Control_By_Master_Control(*name), 0);
  EXPECT_EQ(name->AsText(), "Account 1003");

  // Two controls that are each other's slave: filling stops instead of running forever.
  acc->Master_Ctrl_ID("ANAME");
  f->Adjust_Slave_Ctrls();
  acc->AsText("1001");
  EXPECT_EQ(f->Valid_Foreign_Id(*acc, LOGIC_TRUE, nullptr), 0);
  EXPECT_EQ(name->AsText(), "Account 1001");
}

TEST_P(Related_Controls_Test, ACellsRelatedColumnsTakeTheCodesRow) {
  Doc_Form* f = New_Doc_Form();
  O_Column* acc = f->grid->get_column_by_id("ACC_ID");
  acc->Dict_ID("ZT_DACC");
  acc->Load_From_Dict();
  auto* name = f->grid->Add_column("ACC_NAME", T_Control_Type::IS_EDIT);
  name->Master_Ctrl_ID("ACC_ID");
  name->Master_FldName_Arab("ANAME");
  f->grid->Adjust_Grid();
  f->grid->Host = &f->Grid_Host();
  f->lines->Add_Line("2001", 1);  // held: replaced by 1001, whose name the row shows
  EXPECT_EQ(f->Grid_Host().Valid_Cell_Id(*acc, 1), 0);
  EXPECT_EQ(f->grid->astext("ACC_ID", 1), "1001");
  EXPECT_EQ(f->grid->astext("ACC_NAME", 1), "Account 1001");
  f->grid->Host = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Engines, Related_Controls_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test
