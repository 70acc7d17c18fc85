// The data-entry road on a real database: save (header, lines, audit row, one transaction), vetoes,
// taken automatic numbers, a save refused while another write runs, navigation, held codes,
// deletion, record-in-use locks, and the form rendered.

#include <filesystem>

#include "data_form_fixture.h"
#include "platform/ui/graphics.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

TEST_P(Data_Form_Test, SaveWritesHeaderLinesAndAuditRowInOneTransaction) {
  Doc_Form* f = New_Doc_Form();
  f->Header("First document", "1001");
  f->lines->Add_Line("1001", 10);
  f->lines->Add_Line("1002", 20);
  f->lines->Add_Line("1003", 30);
  // An accepting after-save handler: the codes the lines use are recorded against the document.
  f->F_ASv_Ev = [](platform::Component*, T_Logic&) {};
  int commits = 0;
  f->F_After_Commit = [&](platform::Component*) {
    ++commits;
    // After the commit the form is still the saved new record: its key carries the drawn number.
    EXPECT_EQ(f->Ctrl("DOC_NO")->AsText(), "000001");
  };
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(Count(kHdr, "A.DOC_NO = \"000001\""), 1);
  EXPECT_EQ(Count(kLines, "A.DOC_NO = \"000001\""), 3);
  EXPECT_EQ(Log_Rows("10"), 1);
  EXPECT_EQ(Count("S_DICT_TRANS_TBL", "A.TRANS_DICT_VAL = \"000001\" AND A.DICT_ID = \"ZT_DACC\""), 3);
  // Saved, the form is cleared for the next document.
  EXPECT_EQ(f->Ctrl("DOC_NO")->Empty_Data(), LOGIC_TRUE);
  EXPECT_EQ(f->lines->Filled_Lines(), 0);
  EXPECT_EQ(f->RecExist(), LOGIC_FALSE);

  // Loading it back by its key: the header and the three lines; a modification logs "11".
  f->Ctrl("DOC_NO")->AsText("000001");
  ASSERT_EQ(f->Valid_Form_Id(*f->Ctrl("DOC_NO"), ""), 0);
  EXPECT_EQ(f->RecExist(), LOGIC_TRUE);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "First document");
  EXPECT_EQ(f->lines->Filled_Lines(), 3);
  // With change logging on, the one changed value is logged with its old and new texts.
  f->F_Save_changes = 1;
  f->Ctrl("ANAME")->AsText("Changed");
  ASSERT_EQ(f->Do_Save(), 0);
  EXPECT_EQ(Count(kHdr, "A.ANAME = \"Changed\""), 1);
  EXPECT_EQ(Count(kLines), 3);
  EXPECT_EQ(Log_Rows("11"), 1);
  ASSERT_EQ(Count("S_FORM_TRANS_LOG_TBL"), 1);
  O_Flds change;
  ASSERT_EQ(Read_Row(session_id(), "S_FORM_TRANS_LOG_TBL", "A.*", &change, {}, false, ""), 0);
  EXPECT_EQ(change.Name_AsText("CTRL_NAME"), "ANAME");
  EXPECT_EQ(change.Name_AsText("CTRL_LVAL"), "Changed");
  EXPECT_EQ(change.Name_AsText("CTRL_LVAL_OLD"), "First document");
  EXPECT_EQ(change.Name_AsText("OP_TYPE"), "11");
  EXPECT_EQ(change.Name_AsText("KEY_VAL"), "000001");
}

TEST_P(Data_Form_Test, AVetoingAfterSaveLeavesNothingAndKeepsTheForm) {
  Doc_Form* f = New_Doc_Form();
  // A vetoing after-save handler: header and lines were written inside the transaction, then undone.
  f->F_ASv_Ev = [](platform::Component*, T_Logic& ok) { ok = LOGIC_FALSE; };
  f->Header("Vetoed", "1001");
  f->lines->Add_Line("1001", 5);
  EXPECT_EQ(f->Do_Save(), OP_VETOED);
  EXPECT_EQ(Count(kHdr), 0);
  EXPECT_EQ(Count(kLines), 0);
  EXPECT_EQ(Log_Rows("10"), 0);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Vetoed");
  EXPECT_EQ(f->lines->Filled_Lines(), 1);
  // The automatic key of the refused new record is cleared for the next number.
  EXPECT_EQ(f->Ctrl("DOC_NO")->Empty_Data(), LOGIC_TRUE);
  // Exactly one message for the failure.
  ASSERT_EQ(shown.size(), 1u);

}

TEST_P(Data_Form_Test, AnAuditRowThatCannotBeWrittenFailsTheSave) {
  Doc_Form* f = New_Doc_Form();
  // The audit row is refused by the database (a column it needs is too narrow for the form's name).
  f->Title().Assign("عنوان", std::string(400, 'x'));
  f->Header("No audit", "1001");
  f->lines->Add_Line("1001", 1);
  int exported = 0;
  f->f_save_astext = LOGIC_TRUE;
  f->Save_As_Text = [&](O_Form&) { ++exported; };
  EXPECT_EQ(f->Do_Save(), OP_DB_ERROR);
  EXPECT_EQ(Count(kHdr), 0);
  EXPECT_EQ(Count(kLines), 0);
  EXPECT_EQ(exported, 0);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "No audit");
}

// Another user's program stores the number drawn, committed, before this save's insert. On a server
// the unique key refuses our row: -1117, the key cleared, the other's row kept. On SQLite the save's
// transaction holds the file's write lock from its start: the other cannot store anything until we
// commit, and the collision cannot happen.
TEST_P(Data_Form_Test, ANumberTakenByAnotherConnectionGives1117AndClearsTheKey) {
  auto other = location().Other_Connection(200);
  ASSERT_NE(other, nullptr);
  const std::string physical = Physical_Table_Name_By_Name(session_id(), kHdr);
  ASSERT_FALSE(physical.empty());
  platform::Db_Status other_status = platform::Db_Status::Ok;
  std::string stolen;
  Doc_Form* f = New_Doc_Form();
  f->On_Number_Drawn = [&](const std::string& number) {
    if (!stolen.empty()) return;  // only the first number drawn
    stolen = number;
    other_status = other->execute("INSERT INTO " + physical + " (DOC_NO, ANAME, S_SERIAL) VALUES (?, ?, ?)",
                                  {platform::Value(number), platform::Value("another saver"), platform::Value("OTHER-1")});
  };
  f->Header("Raced", "1001");
  f->lines->Add_Line("1001", 7);
  EXPECT_EQ(stolen, "");
  const T_Result first = f->Do_Save();
  EXPECT_EQ(stolen, "000001");
  if (maria()) {
    EXPECT_EQ(other_status, platform::Db_Status::Ok);
    EXPECT_EQ(first, KEY_NOT_GENERATED);
    EXPECT_EQ(f->Ctrl("DOC_NO")->Empty_Data(), LOGIC_TRUE);
    EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Raced");
    EXPECT_EQ(Count(kLines), 0);
    // The other user's row stands; the next save draws the number after it.
    EXPECT_EQ(Count(kHdr, "A.DOC_NO = \"000001\" And A.ANAME = \"another saver\""), 1);
    EXPECT_EQ(f->Do_Save(), 0);
    EXPECT_EQ(Count(kHdr, "A.DOC_NO = \"000002\" And A.ANAME = \"Raced\""), 1);
  } else {
    EXPECT_EQ(other_status, platform::Db_Status::Busy);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(Count(kHdr, "A.DOC_NO = \"000001\" And A.ANAME = \"Raced\""), 1);
  }
  EXPECT_EQ(Count(kHdr), 2 - (maria() ? 0 : 1));
  EXPECT_EQ(Count(kLines), 1);
}

TEST_P(Data_Form_Test, ASecondSaveWhileOneRunsIsRefusedAndTheFormKeepsItsData) {
  Doc_Form* f = New_Doc_Form();
  f->Header("Busy", "1001");
  f->lines->Add_Line("1001", 3);
  // Another write of the process is running.
  DB_On_Progress(LOGIC_TRUE);
  EXPECT_EQ(f->Do_Save(), DB_IN_PROGRESS);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Busy");
  EXPECT_EQ(f->lines->Filled_Lines(), 1);
  EXPECT_EQ(Count(kHdr), 0);
  ASSERT_EQ(shown.size(), 1u);
  DB_On_Progress(LOGIC_FALSE);

  // A save asked for from inside a running save (a handler, a nested message loop) is refused too,
  // and the outer save completes.
  T_Result inner = 0;
  f->F_BSv_Ev = [&](platform::Component*, T_Logic&) { inner = f->Do_Save(); };
  EXPECT_EQ(f->Do_Save(), 0);
  EXPECT_EQ(inner, DB_IN_PROGRESS);
  EXPECT_EQ(Count(kHdr), 1);
  EXPECT_EQ(DB_On_Progress(), LOGIC_FALSE);
}

TEST_P(Data_Form_Test, RequiredLinesAreChecked) {
  Doc_Form* f = New_Doc_Form();
  f->Header("No lines", "1001");
  EXPECT_EQ(f->Do_Save(), FIELDS_EMPTY);
  EXPECT_EQ(Count(kHdr), 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("Grid Cant not be empty"), std::string::npos);
}

TEST_P(Data_Form_Test, NavigationWalksTheKeysAndStopsAtTheEnds) {
  Doc_Form* f = New_Doc_Form();
  for (const char* name : {"One", "Two", "Three"}) {
    f->Header(name, "1001");
    f->lines->Add_Line("1002", 1);
    ASSERT_EQ(f->Do_Save(), 0);
  }
  EXPECT_EQ(f->First_Record(), 0);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "One");
  EXPECT_EQ(f->Prev_Record(), NO_MORE_PREV);
  EXPECT_EQ(f->Next_Record(), 0);
  EXPECT_EQ(f->Ctrl("DOC_NO")->AsText(), "000002");
  EXPECT_EQ(f->Last_Record(), 0);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Three");
  EXPECT_EQ(f->lines->Filled_Lines(), 1);
  EXPECT_EQ(f->Next_Record(), NO_MORE_NEXT);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Three");
  // An automatic number that does not exist cannot be typed in.
  f->Do_Clear_Form(f);
  f->Ctrl("DOC_NO")->AsText("000099");
  EXPECT_EQ(f->Valid_Form_Id(*f->Ctrl("DOC_NO"), ""), AUTO_CODE_MISSING);
}

TEST_P(Data_Form_Test, HeldCodesAreReplacedByTheirAlternateAndCirclesStop) {
  Doc_Form* f = New_Doc_Form();
  O_Control* acc = f->Ctrl("REF_ACC");
  const struct {
    const char* typed;
    T_Result result;
    const char* shown;
  } cases[] = {
      {"1002", 0, "1002"},
      {"2001", 0, "1001"},          // held, replaced by its alternate
      {"3001", CODE_HELD, "3001"},  // 3001 -> 3002 -> 3001: stops, the typed text stays
      {"4001", CODE_HELD, "4001"},  // held without alternate
      {"9999", DATA_NOT_EXIST, "9999"},
  };
  for (const auto& c : cases) {
    acc->AsText(c.typed);
    O_Flds row;
    EXPECT_EQ(f->Valid_Foreign_Id(*acc, LOGIC_TRUE, &row), c.result) << c.typed;
    EXPECT_EQ(acc->AsText(), c.shown) << c.typed;
    if (c.result == 0) {
      EXPECT_EQ(row.Name_AsText("ACC_ID"), c.shown);
    }
  }
  // The same rule for a code of a grid cell.
  std::string code = "2001";
  O_Flds row;
  EXPECT_EQ(f->Valid_Cell_Code(acc->Dictionary(), code, row, LOGIC_TRUE), 0);
  EXPECT_EQ(code, "1001");
  code = "3002";
  EXPECT_EQ(f->Valid_Cell_Code(acc->Dictionary(), code, row, LOGIC_TRUE), CODE_HELD);
  // Through the grid: the form is the host of its grid's cell checks.
  O_Column* col = f->grid->get_column_by_id("ACC_ID");
  col->Dict_ID("ZT_DACC");
  col->Load_From_Dict();
  f->grid->Host = &f->Grid_Host();
  f->lines->Add_Line("2001", 1);
  EXPECT_EQ(f->Grid_Host().Valid_Cell_Id(*col, 1), 0);
  EXPECT_EQ(f->grid->astext("ACC_ID", 1), "1001");
  f->lines->Add_Line("3001", 1);
  EXPECT_EQ(f->Grid_Host().Valid_Cell_Id(*col, 2), CODE_HELD);
  EXPECT_EQ(f->grid->astext("ACC_ID", 2), "3001");
  f->grid->Host = nullptr;
}

TEST_P(Data_Form_Test, DeleteRemovesTheDocumentAndLogs15) {
  Doc_Form* f = New_Doc_Form();
  f->Header("To delete", "1001");
  f->lines->Add_Line("1001", 1);
  f->lines->Add_Line("1002", 2);
  ASSERT_EQ(f->Do_Save(), 0);
  // A new record is not deleted (nothing asked).
  EXPECT_EQ(f->Do_Delete(), OP_VETOED);
  EXPECT_EQ(Count(kHdr), 1);
  f->Ctrl("DOC_NO")->AsText("000001");
  ASSERT_EQ(f->Valid_Form_Id(*f->Ctrl("DOC_NO"), ""), 0);
  // A vetoing after-delete handler keeps everything.
  f->F_ADel_Ev = [](platform::Component*, T_Logic& ok) { ok = LOGIC_FALSE; };
  EXPECT_EQ(f->Do_Delete(), OP_VETOED);
  EXPECT_EQ(Count(kHdr), 1);
  EXPECT_EQ(Count(kLines), 2);
  EXPECT_EQ(f->RecExist(), LOGIC_TRUE);
  f->F_ADel_Ev = nullptr;
  EXPECT_EQ(f->Do_Delete(), 0);
  EXPECT_EQ(Count(kHdr), 0);
  EXPECT_EQ(Count(kLines), 0);
  EXPECT_EQ(Log_Rows("15"), 1);
  EXPECT_EQ(f->RecExist(), LOGIC_FALSE);
  EXPECT_EQ(f->Ctrl("DOC_NO")->Empty_Data(), LOGIC_TRUE);
}

// Rows of one grid that cannot be deleted fail the delete even when a later grid's rows go: the
// document and all its rows stay (the last grid's answer was taken before, and the commit kept the
// first grid's rows without their document).
TEST_P(Data_Form_Test, AGridWhoseRowsCannotBeDeletedKeepsTheDocument) {
  struct Undeletable_Lines : I_Form_Lines {
    std::string Lines_Name() const override { return "NOTES"; }
    int Filled_Lines() const override { return 0; }
    T_Result Save_Lines(std::string_view, std::string_view, const O_Flds&) override { return 0; }
    T_Result Retrieve_Lines(std::string_view, const O_Flds&) override { return 0; }
    T_Result Delete_Lines(std::string_view, const O_Flds&) override { return -1059; }
    void Clear_Lines() override {}
  } notes;
  Doc_Form* f = Open_Form(new Doc_Form(&platform::Application::instance(), session_id(), false));
  f->Add_Form_Lines(&notes);
  f->Add_Form_Lines(f->lines.get());
  f->Header("Kept", "1001");
  f->lines->Add_Line("1001", 1);
  ASSERT_EQ(f->Do_Save(), 0);
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_NE(f->Do_Delete(), 0);
  EXPECT_EQ(Count(kHdr), 1);
  EXPECT_EQ(Count(kLines), 1);
  EXPECT_EQ(Log_Rows("15"), 0);
  EXPECT_EQ(f->RecExist(), LOGIC_TRUE);
}

TEST_P(Data_Form_Test, TwoInstancesGive1160OnOneRecord) {
  Main_Sys_Params().use_concurency('1');
  Set_Lock_Instance_Services({[&] { return instance; }, [&](std::string_view i) { return live.count(std::string(i)) > 0; }});
  Doc_Form* f = New_Doc_Form();
  f->Header("Shared", "1001");
  f->lines->Add_Line("1001", 1);
  ASSERT_EQ(f->Do_Save(), 0);
  // SAM in instance 00 holds the document.
  f->Ctrl("DOC_NO")->AsText("000001");
  ASSERT_EQ(f->Valid_Form_Id(*f->Ctrl("DOC_NO"), ""), 0);
  EXPECT_EQ(Count("S_CONCURENCY_TBL"), 1);

  // ALI in instance 01 brings the same document: shown -1160, read-only.
  instance = "T$GL01";
  set_session_user_id(session_id(), "ALI");
  EXPECT_EQ(Check_Rec_In_Use(session_id(), "ZT_DOC", "000001"), REC_IN_USE);
  EXPECT_EQ(Set_Rec_Lock(session_id(), "GL", "ZT_DOC", "000001", "ZT_DOC_FORM"), REC_IN_USE);
  Doc_Form* g = New_Doc_Form();
  shown.clear();
  g->Ctrl("DOC_NO")->AsText("000001");
  EXPECT_EQ(g->Valid_Form_Id(*g->Ctrl("DOC_NO"), ""), 0);
  EXPECT_EQ(g->RecExist(), LOGIC_TRUE);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FALSE(g->Panel()->Button("SYS_BTN_MODIFY")->enabled());
  EXPECT_FALSE(g->Panel()->Button("SYS_BTN_DELETE")->enabled());
  // The same user in a second instance works beside the first, with a row of its own, and lets go.
  set_session_user_id(session_id(), "SAM");
  EXPECT_EQ(Set_Rec_Lock(session_id(), "GL", "ZT_DOC", "000001", "ZT_DOC_FORM"), 0);
  EXPECT_EQ(Count("S_CONCURENCY_TBL"), 2);
  EXPECT_EQ(Release_Form_Locks(session_id(), "ZT_DOC_FORM"), 0);

  // Instance 00 dies: its row is stale and ALI takes the record.
  set_session_user_id(session_id(), "ALI");
  live.erase("T$GL00");
  EXPECT_EQ(Check_Rec_In_Use(session_id(), "ZT_DOC", "000001"), 0);
  EXPECT_EQ(Set_Rec_Lock(session_id(), "GL", "ZT_DOC", "000001", "ZT_DOC_FORM"), 0);
  O_Flds row;
  O_Flds key;
  key.Add_Text_Fld("DICT_VALUE", "000001");
  ASSERT_EQ(Read_Rec(session_id(), "S_CONCURENCY_TBL", &key, "", &row), 0);
  EXPECT_EQ(row.Name_AsText("INSTANCEID"), "T$GL01");
  EXPECT_EQ(row.Name_AsText("USER_ID"), "ALI");
  // Clearing the form releases its locks.
  g->Do_Clear_Form(g);
  EXPECT_EQ(Count("S_CONCURENCY_TBL"), 0);

  // With locks off nothing is written.
  Main_Sys_Params().use_concurency('0');
  EXPECT_EQ(Set_Rec_Lock(session_id(), "GL", "ZT_DOC", "000001", "ZT_DOC_FORM"), 0);
  EXPECT_EQ(Count("S_CONCURENCY_TBL"), 0);
}

TEST_P(Data_Form_Test, ButtonsFollowTheRecordStateAndTheFormRenders) {
  Doc_Form* f = New_Doc_Form();
  auto on = [&](const char* key) { return f->Panel()->Button(key)->enabled(); };
  EXPECT_TRUE(on("SYS_BTN_SAVE"));
  EXPECT_FALSE(on("SYS_BTN_MODIFY"));
  EXPECT_FALSE(on("SYS_BTN_DELETE"));
  f->Header("Shown", "1001");
  f->lines->Add_Line("1001", 125.5);
  f->lines->Add_Line("1002", 74.5);
  f->lines->Add_Line("1003", 300);
  ASSERT_EQ(f->Do_Save(), 0);
  f->Ctrl("DOC_NO")->AsText("000001");
  ASSERT_EQ(f->Valid_Form_Id(*f->Ctrl("DOC_NO"), ""), 0);
  EXPECT_FALSE(on("SYS_BTN_SAVE"));
  EXPECT_TRUE(on("SYS_BTN_MODIFY"));
  EXPECT_TRUE(on("SYS_BTN_DELETE"));
  f->perm_astext("");
  f->RecExist(LOGIC_TRUE);
  EXPECT_FALSE(on("SYS_BTN_MODIFY"));
  EXPECT_FALSE(on("SYS_BTN_DELETE"));
  f->set_full_permission();
  f->RecExist(LOGIC_TRUE);

  f->show();
  platform::Application::instance().process_messages();
  platform::Bitmap png;
  ASSERT_TRUE(platform::render_control(*f, png));
  png.save_to_file((Output_Dir() / ("forms_doc_form_" + std::string(maria() ? "maria" : "sqlite") + ".png")).string());
  EXPECT_GT(png.width(), 500);
}

INSTANTIATE_TEST_SUITE_P(Engines, Data_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test
