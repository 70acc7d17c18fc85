// The remaining checks of the data-entry roads: a record changed by another user since it was
// loaded, the father of a levelled code, the system prefix of a code, the bookkeeping of the record,
// the number shown after a save, printing after a save, the level and detailed controls, the "from"
// and "to" codes of report criteria, a cell whose master column is empty, and the administration
// entries of a form's context menu.

#include "controls/basic_controls.h"
#include "data_form_fixture.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "forms/med_form.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

constexpr const char* kExtra = "ZT_DOC_EXTRA";

// A table beside the document header for the values of controls kept in another table.
struct Extra_Table {
  O_Comp_Info comp;
  std::unique_ptr<O_Table_Info> table;
  Extra_Table() {
    table = test_db::Test_Sys_Table(kExtra, "ZDX", comp);
    Register_Table_Schema(kExtra, {"DOC_NO;C;20", "REF_ACC;C;20"}, {{"DOC_NO"}});
  }
};

Extra_Table& XTable() {
  static Extra_Table t;
  return t;
}

class Entry_Checks_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    test_db::Forget_Table_Answers();
    Extra_Table& extra = XTable();
    ASSERT_EQ(Prepare_Table(session_id(), *extra.table, *Get_Table_Schema(kExtra)), 0);
    // A two-level chart "d-dd" in the accounts table: "1-00" a summary code, "2-00" a detail code.
    for (const char* id : {"ZT_FCHART", "ZT_NCHART"}) {
      auto chart = New_Dict({.Id = id,
                             .Format = {.Pad_Zero = '1', .Separator = "-", .Levels = {1, 2}},
                             .Name_AFld_Name = "ANAME",
                             .Name_LFld_Name = "ANAME",
                             .Fld_Names = "ACC_ID",
                             .Must_Has_Father = std::string_view(id) == "ZT_FCHART" ? '1' : '0',
                             .Level_Fld_name = "ID_LEVEL"});
      chart->Master_Table_Info(Doc_Tbls().acc.get());
      register_module_dict("GL", std::move(chart));
    }
    // A one-level chart whose codes carry the system prefix "7".
    auto prefixed = New_Dict({.Id = "ZT_PCHART",
                              .Format = {.Length = 4},
                              .Name_AFld_Name = "ANAME",
                              .Name_LFld_Name = "ANAME",
                              .Fld_Names = "ACC_ID",
                              .Use_System_Prefix = '1',
                              .System_Prefix = "7"});
    prefixed->Master_Table_Info(Doc_Tbls().acc.get());
    register_module_dict("GL", std::move(prefixed));
    for (auto [id, detailed] : {std::pair{"1-00", "0"}, {"2-00", "1"}}) {
      O_Flds row;
      row.Add_Text_Fld("ACC_ID", id);
      row.Add_Text_Fld("ANAME", std::string("Chart ") + id);
      row.Add_Text_Fld("DETAILED", detailed);
      ASSERT_EQ(Add_Rec(session_id(), "GL", kAcc, row), 0);
    }
  }
  void TearDown() override {
    Set_Report_Output_Service({});
    Set_Form_Admin_Opener(nullptr);
    Data_Form_Test::TearDown();
  }
  // The document form made the definition form of a chart kept in the accounts table: its key is
  // the account code of the dictionary, its name the account's name.
  Doc_Form* Chart_Form(const char* dict) {
    Doc_Form* f = Open_Form(new Doc_Form(&platform::Application::instance(), session_id(), false));
    f->Master_Table_Info(Doc_Tbls().acc.get());
    f->Dict_ID(dict);
    O_Control* key = f->Ctrl("DOC_NO");
    key->Dict_ID(dict);
    key->Fld_Name("ACC_ID");
    key->Load_From_Dict();
    f->Ctrl("REF_ACC")->F_Saved2Disk = false;
    return f;
  }
  static T_Result Type_Key(Doc_Form* f, const std::string& code) {
    f->Do_Clear_Form(f);
    f->Ctrl("DOC_NO")->AsText(code);
    return f->Valid_Form_Id(*f->Ctrl("DOC_NO"), "");
  }
  std::string Stored(const char* table, const char* key_col, const std::string& key, const char* col) {
    O_Flds k, row;
    k.Add_Text_Fld(key_col, key);
    if (Read_Rec(session_id(), table, &k, "", &row) != 0) return "<none>";
    return Trim_Text(row.Name_AsText(col));
  }
  bool Shown(const std::string& text) const {
    return std::any_of(shown.begin(), shown.end(), [&](const std::string& s) { return s.find(text) != std::string::npos; });
  }
};

TEST_P(Entry_Checks_Test, AChangeByAnotherUserSinceLoadingIsNotOverwritten) {
  Doc_Form* f = New_Doc_Form();
  f->Header("First", "1001");
  f->lines->Add_Line("1001", 5);
  ASSERT_EQ(f->Do_Save(), 0);
  ASSERT_EQ(Load_Doc(f), 0);
  // Another user changes the stored header meanwhile.
  O_Flds key, data;
  key.Add_Text_Fld("DOC_NO", "000001");
  data.Add_Text_Fld("ANAME", "Theirs");
  ASSERT_EQ(Update_Rows(session_id(), kHdr, &key, "", data), 0);
  f->Ctrl("ANAME")->AsText("Mine");
  shown.clear();
  EXPECT_EQ(f->Do_Save(), RECORD_CHANGED);
  EXPECT_TRUE(Shown("Current Record is changed by another user"));
  EXPECT_EQ(Stored(kHdr, "DOC_NO", "000001", "ANAME"), "Theirs");
  EXPECT_EQ(Log_Rows("11"), 0);
  EXPECT_EQ(f->Ctrl("ANAME")->AsText(), "Mine");

  // Loaded again, the user's change saves.
  f->Do_Clear_Form(f);
  ASSERT_EQ(Load_Doc(f), 0);
  f->Ctrl("ANAME")->AsText("Mine");
  EXPECT_EQ(f->Do_Save(), 0);
  EXPECT_EQ(Stored(kHdr, "DOC_NO", "000001", "ANAME"), "Mine");

  // A record removed by another user is not written back either.
  ASSERT_EQ(Load_Doc(f), 0);
  ASSERT_EQ(Delete_Rows(session_id(), kHdr, &key, ""), 0);
  f->Ctrl("ANAME")->AsText("Again");
  EXPECT_EQ(f->Do_Save(), RECORD_CHANGED);
  EXPECT_EQ(Count(kHdr), 0);
}

TEST_P(Entry_Checks_Test, AControlKeptInAnotherTableIsSavedLoadedAndDeletedWithTheHeader) {
  Doc_Form* f = New_Doc_Form();
  O_Control* ref = f->Ctrl("REF_ACC");
  ref->Other_Table(LOGIC_TRUE);
  ref->Master_Table_Info(XTable().table.get());
  ASSERT_EQ(f->Collect_Extra_Master_Tables(), std::vector<O_Table_Info*>{XTable().table.get()});
  f->Header("Beside", "1001");
  f->lines->Add_Line("1001", 5);
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  // Written beside the header, not into it.
  EXPECT_EQ(Stored(kExtra, "DOC_NO", "000001", "REF_ACC"), "1001");
  EXPECT_EQ(Stored(kHdr, "DOC_NO", "000001", "REF_ACC"), "");
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_EQ(ref->AsText(), "1001");
  ref->AsText("1002");
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored(kExtra, "DOC_NO", "000001", "REF_ACC"), "1002");
  EXPECT_EQ(Count(kExtra), 1);
  ASSERT_EQ(Load_Doc(f), 0);
  ASSERT_EQ(f->Do_Delete(), 0);
  EXPECT_EQ(Count(kExtra), 0);
  EXPECT_EQ(Count(kHdr), 0);
}

TEST_P(Entry_Checks_Test, ANewNumberIsShownAndTheRecordsBookkeepingKept) {
  Doc_Form* f = New_Doc_Form();
  f->Header("Numbered", "1001");
  f->lines->Add_Line("1001", 5);
  shown.clear();
  ASSERT_EQ(f->Do_Save(), 0);
  EXPECT_TRUE(Shown("Saved With No : 000001")) << (shown.empty() ? "" : shown.back());
  // A form that does not show its numbers.
  f->F_Disp_Key_On_Save = LOGIC_FALSE;
  f->Header("Silent", "1001");
  f->lines->Add_Line("1002", 5);
  shown.clear();
  ASSERT_EQ(f->Do_Save(), 0);
  EXPECT_FALSE(Shown("Saved With No"));
  f->F_Disp_Key_On_Save = LOGIC_TRUE;

  // Loaded: the record's bookkeeping columns are kept; a modification shows no number.
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_EQ(f->Rec_Info().Name_AsText("S_SERIAL"), f->Record_Key());
  EXPECT_FALSE(f->Record_Key().empty());
  EXPECT_EQ(Trim_Text(f->Rec_Info().Name_AsText("COMP_ID")), "001");
  EXPECT_EQ(Trim_Text(f->Rec_Info().Name_AsText("USER_ID")), "SAM");
  EXPECT_EQ(f->Rec_Info().Fld_Is_Exist("ANAME"), nullptr);
  f->Ctrl("ANAME")->AsText("Changed");
  shown.clear();
  ASSERT_EQ(f->Do_Save(), 0);
  EXPECT_FALSE(Shown("Saved With No"));
  EXPECT_EQ(f->Rec_Info().count(), 0);  // cleared with the form
}

TEST_P(Entry_Checks_Test, PrintingAfterASaveGoesThroughTheReportingServiceAndIsAudited) {
  Doc_Form* f = New_Doc_Form();
  f->F_Prn_Add = LOGIC_TRUE;
  f->Header("Printed", "1001");
  f->lines->Add_Line("1001", 5);
  shown.clear();
  // Without the reporting subsystem: saved, the user told that nothing was printed, no print row.
  ASSERT_EQ(f->Do_Save(), 0);
  EXPECT_TRUE(Shown("Reports and PDF files are not available"));
  EXPECT_EQ(Log_Rows("18"), 0);
  EXPECT_EQ(Count(kHdr), 1);

  int printed = 0;
  T_Report_Output_Service service;
  service.Print_Form = [&](o_preForm&) {
    ++printed;
    return LOGIC_TRUE;
  };
  Set_Report_Output_Service(service);
  f->Header("Printed", "1001");
  f->lines->Add_Line("1002", 5);
  ASSERT_EQ(f->Do_Save(), 0);
  EXPECT_EQ(printed, 1);
  EXPECT_EQ(Log_Rows("18"), 1);

  // Asked first: declined, nothing printed; a modification prints only with its own flag.
  f->F_Prn_Confirm = LOGIC_TRUE;
  Set_Message_Dialog([&](T_Language, const std::string& text, const std::string&, T_Msg_Dlg_Kind) {
    shown.push_back(text);
    return text.find("Do you want to print") != std::string::npos ? LOGIC_FALSE : LOGIC_TRUE;
  });
  f->Header("Declined", "1001");
  f->lines->Add_Line("1003", 5);
  ASSERT_EQ(f->Do_Save(), 0);
  EXPECT_TRUE(Shown("Do you want to print"));
  EXPECT_EQ(printed, 1);
  f->F_Prn_Confirm = LOGIC_FALSE;
  ASSERT_EQ(Load_Doc(f), 0);
  f->Ctrl("ANAME")->AsText("Modified");
  ASSERT_EQ(f->Do_Save(), 0);
  EXPECT_EQ(printed, 1);
  f->F_Prn_Mod = LOGIC_TRUE;
  ASSERT_EQ(Load_Doc(f), 0);
  // A deletion never prints.
  ASSERT_EQ(f->Do_Delete(), 0);
  EXPECT_EQ(printed, 1);
  // The PRINT button prints the loaded record.
  ASSERT_EQ(Load_Doc(f, "000002"), 0);
  f->Panel()->Button("SYS_BTN_PRINT")->click();
  EXPECT_EQ(printed, 2);
  EXPECT_EQ(Log_Rows("18"), 2);
}

TEST_P(Entry_Checks_Test, ALevelledKeyNeedsASummaryFatherWhenItsDictionaryAsks) {
  Doc_Form* f = Chart_Form("ZT_FCHART");
  ASSERT_TRUE(f->Ctrl("DOC_NO")->F_Must_Has_Father);
  const struct {
    const char* code;
    T_Result result;
  } cases[] = {{"1-05", 0}, {"2-05", FATHER_DETAILED}, {"3-05", FATHER_NOT_EXIST}, {"1-00", 0}, {"3-00", 0}};
  for (const auto& c : cases) EXPECT_EQ(Type_Key(f, c.code), c.result) << c.code;
  EXPECT_EQ(f->RecExist(), LOGIC_FALSE);  // "3-00", a new level-1 code
  // A dictionary that does not ask for a father takes any code.
  Doc_Form* free = Chart_Form("ZT_NCHART");
  EXPECT_EQ(Type_Key(free, "3-05"), 0);

  // A new code saves with the columns its table keeps for a basic dictionary: DETAILED (the table has
  // it) is added, ID_LEVEL (it has not) is left out instead of refusing the row.
  ASSERT_EQ(Type_Key(f, "1-05"), 0);
  f->Ctrl("ANAME")->AsText("Cash");
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored(kAcc, "ACC_ID", "1-05", "ANAME"), "Cash");
  EXPECT_EQ(Stored(kAcc, "ACC_ID", "1-05", "DETAILED"), "1");
}

TEST_P(Entry_Checks_Test, CodesOfAPrefixedDictionaryCarryTheSystemPrefix) {
  const O_Dict* dict = get_session_dict(session_id(), "ZT_PCHART");
  ASSERT_NE(dict, nullptr);
  for (auto [code, result] : {std::pair{"7", SYSTEM_PREFIX_MISSING}, {"1234", SYSTEM_PREFIX_MISSING}, {"7001", 0}})
    EXPECT_EQ(Check_Code_Prefix(code, dict), result) << code;
  EXPECT_EQ(Check_Code_Prefix("1234", get_session_dict(session_id(), "ZT_DACC")), 0);
  EXPECT_EQ(Check_Code_Prefix("1234", nullptr), 0);

  // A new key without the prefix is refused; with it, it is a new record.
  Doc_Form* f = Chart_Form("ZT_PCHART");
  EXPECT_EQ(Type_Key(f, "1234"), SYSTEM_PREFIX_MISSING);
  EXPECT_EQ(Type_Key(f, "7"), SYSTEM_PREFIX_MISSING);
  EXPECT_EQ(Type_Key(f, "7001"), 0);
  // A stored code without it is not brought onto the form, unless the key's prefix is disabled.
  EXPECT_EQ(Type_Key(f, "1001"), SYSTEM_PREFIX_MISSING);
  EXPECT_EQ(f->RecExist(), LOGIC_FALSE);
  f->Ctrl("DOC_NO")->F_Disable_Prefix = LOGIC_TRUE;
  EXPECT_EQ(Type_Key(f, "1001"), 0);
  EXPECT_EQ(f->RecExist(), LOGIC_TRUE);

  // A foreign code is checked the same way.
  O_Control* acc = f->Ctrl("REF_ACC");
  acc->Dict_ID("ZT_PCHART");
  acc->Load_From_Dict();
  acc->AsText("1002");
  EXPECT_EQ(f->Valid_Foreign_Id(*acc, LOGIC_TRUE, nullptr), SYSTEM_PREFIX_MISSING);
  acc->F_Disable_Prefix = LOGIC_TRUE;
  EXPECT_EQ(f->Valid_Foreign_Id(*acc, LOGIC_TRUE, nullptr), 0);
}

TEST_P(Entry_Checks_Test, LevelAndDetailedControlsFollowTheKeysCode) {
  Doc_Form* f = Chart_Form("ZT_FCHART");
  O_Control* key = f->Ctrl("DOC_NO");
  O_Control* level = f->Ctrl("REF_ACC");
  O_Control* detailed = f->Ctrl("ANAME");
  f->F_level_ctrl_id = "REF_ACC";
  key->AsText("1-05");
  f->Fill_Level_Ctrls();
  EXPECT_EQ(level->AsText(), "2");
  key->AsText("");
  f->Fill_Level_Ctrls();
  EXPECT_EQ(level->AsText(), "1");

  // At the last level the code is a detail code, fixed; above it the flag stays editable.
  key->AsText("1-05");
  detailed->AsText("0");
  f->Set_Detailed(*key, *detailed);
  EXPECT_EQ(detailed->AsText(), "1");
  EXPECT_EQ(detailed->Is_Editable(), LOGIC_FALSE);
  ASSERT_EQ(Type_Key(f, "1-00"), 0);  // stored, and the father of nothing yet
  f->Set_Detailed(*key, *detailed);
  EXPECT_EQ(detailed->Is_Editable(), LOGIC_TRUE);
  f->Has_Transaction(LOGIC_TRUE);  // a stored code in use keeps its kind
  f->Set_Detailed(*key, *detailed);
  EXPECT_EQ(detailed->Is_Editable(), LOGIC_FALSE);

  // In a one-level format the detailed control reading "0" becomes "1" before a save.
  Doc_Form* one = Chart_Form("ZT_PCHART");
  one->F_detailed_ctrl_id = "ANAME";
  one->Ctrl("ANAME")->AsText("0");
  one->Fill_Level_Ctrls();
  EXPECT_EQ(one->Ctrl("ANAME")->AsText(), "1");
}

TEST_P(Entry_Checks_Test, RangeCriteriaTakeTheFirstAndLastCodes) {
  Doc_Form* f = New_Doc_Form();
  O_Control* acc = f->Ctrl("REF_ACC");
  O_Control* name = f->Ctrl("ANAME");
  name->Master_Ctrl_ID("REF_ACC");
  f->Adjust_Slave_Ctrls();
  // An empty "from" that must exist takes the first code, with its related controls.
  acc->AsText("");
  EXPECT_EQ(f->Valid_first_Id(*acc, LOGIC_TRUE), 0);
  EXPECT_EQ(acc->AsText(), "1-00");
  EXPECT_EQ(name->AsText(), "Chart 1-00");
  acc->AsText("");
  EXPECT_EQ(f->Valid_last_Id(*acc, LOGIC_TRUE), 0);
  EXPECT_EQ(acc->AsText(), "4001");
  // An empty one that need not exist stays empty and clears them.
  acc->AsText("");
  EXPECT_EQ(f->Valid_first_Id(*acc, LOGIC_FALSE), 0);
  EXPECT_EQ(acc->AsText(), "");
  EXPECT_EQ(name->Empty_Data(), LOGIC_TRUE);
  // A typed code is checked; an unknown one or one secured from the user is refused.
  acc->AsText("1002");
  EXPECT_EQ(f->Valid_first_Id(*acc, LOGIC_TRUE), 0);
  EXPECT_EQ(name->AsText(), "Account 1002");
  acc->AsText("9999");
  EXPECT_EQ(f->Valid_last_Id(*acc, LOGIC_TRUE), DATA_NOT_EXIST);
  acc->Dictionary()->add_user_secured_code("1003");
  acc->AsText("1003");
  EXPECT_EQ(f->Valid_Rep_Id(*acc, LOGIC_TRUE), CODE_SECURED);
  acc->Dictionary()->clear_user_secured_codes();

  // Detail codes of a levelled chart: the summary "1-00" and the rows without the flag are passed over.
  acc->Dict_ID("ZT_FCHART");
  acc->Load_From_Dict();
  acc->AsText("");
  EXPECT_EQ(f->Get_first_Detail(*acc, LOGIC_TRUE), 0);
  EXPECT_EQ(acc->AsText(), "2-00");
  acc->AsText("");
  EXPECT_EQ(f->Get_last_Detail(*acc, LOGIC_TRUE), 0);
  EXPECT_EQ(acc->AsText(), "2-00");
}

TEST_P(Entry_Checks_Test, ACellNeedsItsMasterColumnsCell) {
  Doc_Form* f = New_Doc_Form();
  f->grid->Add_column("NOTE", T_Control_Type::IS_EDIT);
  f->grid->Adjust_Grid();
  f->lines->Add_Line("1001", 5);
  const int empty_master = f->grid->Add_Empty_Row();
  const struct {
    int row;
    const char* note;
    T_Result result;
  } cases[] = {{1, "paid", 0}, {empty_master, "paid", MASTER_COLUMN_EMPTY}, {empty_master, "", 0}};
  for (const auto& c : cases) {
    f->grid->astext("NOTE", c.row, c.note);
    EXPECT_EQ(f->Allow_Col_Data(*f->grid, "NOTE", "ACC_ID", c.row), c.result) << c.row << " " << c.note;
  }
}

TEST_P(Entry_Checks_Test, AdministrationEntriesOfTheContextMenu) {
  Add_User("ADM", "A");
  Add_User("NORM", "N");
  set_session_user_id(session_id(), "ADM");
  const T_User_Type kept = Current_User().Local_User_Type;
  Current_User().Local_User_Type = T_User_Type::utADMIN_USER;
  Doc_Form* f = New_Doc_Form();
  O_Form_PopupMenu* menu = f->APopupMenu();
  ASSERT_NE(menu, nullptr);
  for (const char* id : {"PROPERTY", "CTRL_ATTRIBUTES", "FORM_SECURITY", "FORM_MENU_SECURITY", "USER_DATA_SEC",
                         "OBJ_DATA_SEC"}) {
    ASSERT_NE(menu->Get_Menu_By_Name(id), nullptr) << id;
    EXPECT_TRUE(menu->Get_Menu_By_Name(id)->enabled()) << id;
  }
  // The calculator and the calendar stay last.
  EXPECT_EQ(menu->get_item(menu->count() - 1)->name(), std::string(o_preForm::kCalendar_Item));

  // Forms of later subsystems: the entry says so.
  shown.clear();
  menu->Get_Menu_By_Name("PROPERTY")->click();
  EXPECT_TRUE(Shown("This form is not available in this version"));
  // Once the start-up installs their opener, the entries reach it.
  std::vector<std::string> opened;
  Set_Form_Admin_Opener([&](O_MedForm& form, std::string_view entry) {
    opened.push_back(std::string(entry) + "@" + form.Form_Name());
    return 0;
  });
  menu->Get_Menu_By_Name("PROPERTY")->click();
  menu->Get_Menu_By_Name("OBJ_DATA_SEC")->click();
  EXPECT_EQ(opened, (std::vector<std::string>{"PROPERTY@ZT_DOC_FORM", "OBJ_DATA_SEC@ZT_DOC_FORM"}));

  // The control attributes: the properties dialog of the control in focus, else the key control.
  std::vector<std::string> edited;
  host.on_form("O_CTRL_PROP_FORM", [&](platform::Form& dialog) {
    edited.push_back(dialog.caption());
    return platform::mrCancel;
  });
  menu->Get_Menu_By_Name("CTRL_ATTRIBUTES")->click();
  f->show();
  platform::Application::instance().process_messages();
  f->Ctrl("ANAME")->set_focus();
  EXPECT_EQ(f->Ctrl_Attr_Target(), f->Ctrl("ANAME"));
  menu->Get_Menu_By_Name("CTRL_ATTRIBUTES")->click();
  ASSERT_EQ(edited.size(), 2u);
  EXPECT_NE(edited[0].find("Document no."), std::string::npos) << edited[0];
  EXPECT_NE(edited[1].find("Description"), std::string::npos) << edited[1];

  // A user who is not an administrator is refused even with a menu built before.
  set_session_user_id(session_id(), "NORM");
  opened.clear();
  EXPECT_EQ(Open_Form_Admin_Entry(*f, "PROPERTY"), -1088);
  EXPECT_TRUE(opened.empty());
  Current_User().Local_User_Type = kept;
}

INSTANTIATE_TEST_SUITE_P(Engines, Entry_Checks_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test
