// The data-bound grid as a form's lines: the header and its rows saved in one transaction, the rows
// marked stored only after the commit, so a save that rolled back writes them again in full.

#include <functional>

#include "bound_doc_fixture.h"
#include "database/table_schema_ops.h"
#include "grids/query_grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

TEST_P(Grid_Lines_Test, HeaderAndGridRowsSaveInOneTransactionAndAVetoedSaveLeavesTheRowsNew) {
  Bound_Doc_Form* f = New_Bound_Form();
  bool veto = true;
  f->F_ASv_Ev = [&](platform::Component*, T_Logic& ok) { ok = veto ? LOGIC_FALSE : LOGIC_TRUE; };
  std::vector<T_Logic> exist_at_commit;
  f->F_After_Commit = [&](platform::Component*) {
    for (int r = 1; r <= f->bound->Row_Count(); ++r)
      if (f->bound->Empty_Row(r) != '1') exist_at_commit.push_back(f->bound->Row_Info(r)->Exist());
  };
  f->Header("Grid document", "1001");
  f->Add("1001", 10);
  f->Add("1002", 20);
  f->Add("1003", 30);
  ASSERT_EQ(f->grid_lines->Filled_Lines(), 3);

  // Vetoed after the header and the rows were written: nothing stays, and the rows are still new.
  EXPECT_EQ(f->Do_Save(), OP_VETOED);
  EXPECT_EQ(Count(kHdr), 0);
  EXPECT_EQ(Count(kGLines), 0);
  EXPECT_EQ(Log_Rows("10"), 0);
  ASSERT_EQ(f->grid_lines->Filled_Lines(), 3);
  for (int r = 1; r <= 3; ++r) EXPECT_NE(f->bound->Row_Info(r)->Exist(), '1') << r;
  EXPECT_TRUE(exist_at_commit.empty());

  // The second save writes all three rows with the header, in the same transaction as audit row "10".
  veto = false;
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Count(kHdr, "A.DOC_NO = \"000001\""), 1);
  EXPECT_EQ(Count(kGLines, "A.DOC_NO = \"000001\""), 3);
  EXPECT_EQ(Log_Rows("10"), 1);
  // By the time the form heard of the commit, the grid counted its rows stored.
  EXPECT_EQ(exist_at_commit, (std::vector<T_Logic>{'1', '1', '1'}));
  // Saved, the form is cleared, grid included.
  EXPECT_EQ(f->grid_lines->Filled_Lines(), 0);

  // Loaded back by its key, the rows are the stored ones; a modification rewrites no row twice.
  f->Ctrl("DOC_NO")->AsText("000001");
  ASSERT_EQ(f->Valid_Form_Id(*f->Ctrl("DOC_NO"), ""), 0);
  ASSERT_EQ(f->grid_lines->Filled_Lines(), 3);
  EXPECT_EQ(f->account->Get_AsText(2), "1002");
  f->amount->Set_AsNum(2, 25);
  f->bound->Set_Row_Changed(2, '1');
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Count(kGLines, "A.DOC_NO = \"000001\""), 3);
  EXPECT_EQ(Count(kGLines, "A.DOC_NO = \"000001\" AND A.AMOUNT = 25"), 1);

  // Deleting the document takes its rows with it.
  f->Ctrl("DOC_NO")->AsText("000001");
  ASSERT_EQ(f->Valid_Form_Id(*f->Ctrl("DOC_NO"), ""), 0);
  EXPECT_EQ(f->Do_Delete(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Count(kHdr), 0);
  EXPECT_EQ(Count(kGLines), 0);
  EXPECT_EQ(Log_Rows("15"), 1);
}

TEST_P(Grid_Lines_Test, TheCodesOfTheLinesAndTheHeaderAreRecordedAsTheirUses) {
  Bound_Doc_Form* f = New_Bound_Form();
  // Account codes record their uses; the amount describes a line's use; the document's name is its
  // description control.
  f->account->Dict_ID("ZT_DACC");
  f->account->Load_From_Dict();
  ASSERT_NE(f->account->Dictionary(), nullptr);
  f->account->Dictionary()->Save_Dict_Trans = LOGIC_TRUE;
  f->amount->F_Save2Dict_Trans = LOGIC_TRUE;
  f->amount->Caption().Assign("المبلغ", "Amount");
  f->Ctrl("DOC_NO")->Dictionary()->Name_AFld_Name = "ANAME";
  f->F_ASv_Ev = [](platform::Component*, T_Logic&) {};
  f->Header("Uses", "1003");
  f->Add("1001", 10);
  f->Add("1002", 20);
  f->Add("1001", 30);
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  // One row per code and document (1001, 1002 and the header's 1003): 1001 keeps its last line's
  // number and description.
  const std::string doc = "A.TRANS_DICT_ID = \"ZT_DOC\" AND A.TRANS_DICT_VAL = \"000001\" AND A.DICT_ID = \"ZT_DACC\"";
  EXPECT_EQ(Count("S_DICT_TRANS_TBL", doc), 3);
  O_Flds use;
  ASSERT_EQ(Read_Row(session_id(), "S_DICT_TRANS_TBL", "A.*", &use, {doc + " AND A.DICT_VAL = \"1001\""}, false, ""), 0);
  EXPECT_EQ(use.Name_AsText("TRANS_COUNTER"), "0003");
  EXPECT_EQ(Trim_Text(use.Name_AsText("TRANS_LNAME")), "Amount=30 -");
  EXPECT_EQ(use.Name_AsText("TRANS_DICT_LNAME"), "Uses");
  // The header's account is a use of its own, numbered "0000".
  use.clear_data();
  ASSERT_EQ(Read_Row(session_id(), "S_DICT_TRANS_TBL", "A.*", &use, {doc + " AND A.DICT_VAL = \"1003\""}, false, ""), 0);
  EXPECT_EQ(use.Name_AsText("TRANS_COUNTER"), "0000");

  // Without an accepting after-save handler nothing is recorded.
  f->F_ASv_Ev = nullptr;
  f->Header("No uses", "1002");
  f->Add("1002", 1);
  ASSERT_EQ(f->Do_Save(), 0);
  EXPECT_EQ(Count("S_DICT_TRANS_TBL", "A.TRANS_DICT_VAL = \"000002\""), 0);
}

}  // namespace

TEST_P(Grid_Lines_Test, ALineChangedOrRemovedByAnotherUserSinceLoadingStopsTheSave) {
  Bound_Doc_Form* f = New_Bound_Form();
  f->Header("Lines", "1001");
  f->Add("1001", 10);
  f->Add("1002", 20);
  ASSERT_EQ(f->Do_Save(), 0);
  O_Flds line;
  line.Add_Text_Fld("ACC_ID", "1002");
  // Untouched, a loaded document saves again (stored 20 and shown 20.00 are one value).
  ASSERT_EQ(Load_Doc(f), 0);
  f->Ctrl("ANAME")->AsText("Again");
  ASSERT_EQ(f->Do_Save(), 0);
  const struct {
    const char* what;
    std::function<T_Result()> other_user;
  } cases[] = {{"changed",
                [&] {
                  O_Flds data;
                  data.Add_Num_Fld("AMOUNT", 99);
                  return Update_Rows(session_id(), kGLines, &line, "", data);
                }},
               {"removed", [&] { return Delete_Rows(session_id(), kGLines, &line, ""); }}};
  for (const auto& c : cases) {
    ASSERT_EQ(Load_Doc(f), 0) << c.what;
    ASSERT_EQ(c.other_user(), 0) << c.what;
    f->Ctrl("ANAME")->AsText("Mine");
    EXPECT_EQ(f->Do_Save(), -1176) << c.what;
    EXPECT_EQ(Count(kHdr, "A.ANAME = \"Again\""), 1) << c.what;
    f->Do_Clear_Form(f);
  }
}

TEST_P(Grid_Lines_Test, ALoadedDocumentMadeNewSavesAsASecondDocumentAndLeavesTheFirstWhole) {
  Bound_Doc_Form* f = New_Bound_Form();
  f->Header("Original", "1001");
  f->Add("1001", 10);
  f->Add("1002", 20);
  f->Add("1003", 30);
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  ASSERT_EQ(Load_Doc(f), 0);
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
  // A stored row removed before the data becomes new must not be deleted by the new record's save.
  f->bound->Force_Delete_Row(1);
  ASSERT_EQ(f->bound->Deleted_Row_Count(), 1);

  f->Init_New_Form_data();
  EXPECT_EQ(f->RecExist(), LOGIC_FALSE);
  EXPECT_EQ(f->bound->Deleted_Row_Count(), 0);
  for (int r = 1; r <= f->bound->Row_Count(); ++r) {
    EXPECT_EQ(f->bound->Row_Info(r)->Exist(), '0') << r;
    EXPECT_TRUE(f->bound->Row_Info(r)->Row_Key.empty()) << r;
  }
  // The values stay on the form: only their stored state is forgotten.
  EXPECT_EQ(f->account->Get_AsText(1), "1002");

  f->Ctrl("DOC_NO")->AsText("");
  f->Ctrl("ANAME")->AsText("Copy");
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Count(kHdr), 2);
  EXPECT_EQ(Count(kGLines, "A.DOC_NO = \"000001\""), 3);
  EXPECT_EQ(Count(kGLines, "A.DOC_NO = \"000002\""), 2);
  EXPECT_EQ(Count(kGLines, "A.DOC_NO = \"000002\" AND A.ACC_ID = \"1001\""), 0);
}

// The form installs no grid host: a typed account is still checked against its dictionary when
// the cell is left, as on every data form.
TEST_P(Grid_Lines_Test, ACodeTypedIntoALineIsCheckedOnAFormWithoutAHost) {
  Bound_Doc_Form* f = New_Bound_Form();
  ASSERT_EQ(f->bound->Host, nullptr);
  f->account->Dict_ID("ZT_DACC");
  f->account->Load_From_Dict();
  f->account->F_Validate_Foreign = LOGIC_TRUE;
  f->show();
  platform::Application::instance().process_messages();
  f->bound->set_focus();
  f->bound->Go_To("B_ACC_ID", 1);
  platform::Application::instance().process_messages();
  platform::simulate_typing(*f->bound, "9999");
  platform::simulate_key(*f->bound, platform::vk::kTab);
  EXPECT_FALSE(shown.empty()) << "an account not in the chart is refused";
  EXPECT_EQ(f->bound->Current_Column(), f->account);
  shown.clear();
  // A known one passes, and the cursor moves on.
  f->account->Set_AsText(1, "1003");
  EXPECT_EQ(f->account->force_Validate_Cell(1), LOGIC_TRUE) << (shown.empty() ? "" : shown.back());
}

// A document under approval: its lines are saved with the document's approval state.
TEST_P(Grid_Lines_Test, TheLinesOfADocumentUnderApprovalCarryItsState) {
  ASSERT_EQ(Add_Close_Level_Columns_Info(session_id(), GTable().table.get()), 0);
  // The levels are the program's start-up lists: forgotten again when the test ends.
  struct Levels {
    Levels() { add_dict_close_level("ZT_DOC", 2); }
    ~Levels() { Clear_Dict_Start_Lists(); }
  } levels;
  Bound_Doc_Form* f = New_Bound_Form();
  ASSERT_EQ(f->F_Max_Close_Level, 2);
  f->Header("Under approval", "1001");
  f->Add("1001", 10);
  f->Add("1002", 20);
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Count(kGLines, "A.DOC_NO = \"000001\""), 2);
  EXPECT_EQ(Count(kGLines, "A.S_APPROVED = \"N\" AND A.CLOSE_LEVEL = \"0\""), 2);
}

// A list on a data form takes its query's parameters from the values the form's controls show.
TEST_P(Grid_Lines_Test, AQueryListTakesItsParametersFromTheFormsControls) {
  Bound_Doc_Form* f = New_Bound_Form();
  O_Query query;
  query.SQL = {"Select ACC_ID, ANAME From &" + std::string(kAcc) + " Where ACC_ID <> :REF_ACC And ANAME <> :ANAME",
               "Order By ACC_ID"};
  auto* list = new O_QUERY_Grid(f);
  list->set_parent(f);
  list->set_bounds(8, 8, 300, 200);
  list->session_id_external(session_id());
  list->Language(T_Language::LATIN);
  O_Column* acc = list->Add_column("LIST_ACC", T_Control_Type::IS_TEXT_EDIT);
  acc->Fld_Name("ACC_ID");
  acc->Single_Value('1');
  list->Query = &query;
  for (O_Grid_Host* host : {static_cast<O_Grid_Host*>(nullptr), &f->Grid_Host()}) {
    list->Host = host;
    f->Header("Account 1003", "1002");
    ASSERT_EQ(list->Load_Data(), 0) << (shown.empty() ? "" : shown.back());
    std::vector<std::string> codes;
    for (int r = 1; r <= list->Row_Count(); ++r) codes.push_back(acc->Get_AsText(r));
    EXPECT_EQ(codes, (std::vector<std::string>{"1001", "2001", "3001", "3002", "4001"})) << (host ? "host" : "none");
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Grid_Lines_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace zyl::test
