// The search screen of a definition form's dictionary, made by an administrator through "Create
// Search": the form lists the definition form's controls, the user types the orders of those that
// make up the search screen (a caption changed, a control left out), PROCESS writes the search
// definition file of the dictionary. Its query selects the form's table joined to the table of a
// code's name shown on the form, and runs on the engine; the columns stand in the order typed (1, 2,
// 10); "Load" reads the file back into the list. All orders emptied, PROCESS removes the file
// ("Deleted"). A user who is no super user of the module writes his own file whatever user he types,
// and the writer itself refuses him any other file and every name that is not a plain name.

#include <filesystem>

#include "controls/combo_box.h"
#include "controls/dict_edit.h"
#include "controls/text_edit.h"
#include "data_form_fixture.h"
#include "database/query.h"
#include "forms/dict_search_ctrls_form.h"
#include "forms/dict_search_file.h"
#include "forms/dict_search_forms.h"
#include "grids/search_grid.h"
#include "foundation/ini_file.h"
#include "grids/column.h"
#include "grids/custom_grid.h"
#include "platform/ui/buttons.h"
#include "platform/ui/keys.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

namespace vk = platform::vk;

class Dict_Search_Ctrls_Test : public Code_Edit_Form_Test {
 protected:
  void SetUp() override {
    Code_Edit_Form_Test::SetUp();
    if (IsSkipped()) return;
    Add_User("ADM", "A");
    set_session_user_id(session_id(), "ADM");
    Current_User().Local_User_Type = T_User_Type::utADMIN_USER;
    host.on_form(TDict_Search_Ctrls_Form::Form_Id, [this](platform::Form& form) {
      auto& s = dynamic_cast<TDict_Search_Ctrls_Form&>(form);
      if (!f_script) return platform::IDCANCEL;
      f_opened = true;
      s.show();
      platform::Application::instance().process_messages();
      f_script(s);
      return s.modal_result();
    });
  }
  void TearDown() override {
    Current_User().Local_User_Type = f_kept_type;
    set_session_user_id(session_id(), "SAM");
    Code_Edit_Form_Test::TearDown();
  }
  T_User_Type f_kept_type = Current_User().Local_User_Type;
  std::function<void(TDict_Search_Ctrls_Form&)> f_script;
  bool f_opened = false;
  // The document form with the account's name shown beside its code (a field of the account's row).
  Doc_Form* Form_With_Account_Name() {
    Doc_Form* f = New_Doc_Form();
    auto* name = new O_Text_EDIT(f);
    name->set_name("ACC_NAME");
    name->ID("ACC_NAME");
    name->set_parent(f);
    name->set_bounds(8, 120, 300, 21);
    name->Caption().Assign("اسم الحساب", "Account name");
    name->Master_Ctrl_ID("REF_ACC");
    name->External_Ctrl(true);
    name->Fld_Name("ANAME");
    name->Master_Table_Info(Doc_Tbls().acc.get());
    f->Form_Controls().Add_Control(name);
    return f;
  }
  // "Create Search" from the form's popup menu; the script runs in the columns form.
  bool Create_Search(Doc_Form* f, const std::function<void(TDict_Search_Ctrls_Form&)>& script) {
    f_opened = false;
    f_script = script;
    f->show();
    host.choose_menu_item("DICT_SEARCH_CTRLS");
    platform::simulate_right_click(*f->Ctrl("ANAME"));
    f_script = nullptr;
    return f_opened;
  }
  // Types the order into the control's row: a click on its order cell, the digits, Enter.
  static void Type_Order(TDict_Search_Ctrls_Form& s, const std::string& ctrl, const std::string& order) {
    O_Custom_Grid* grid = s.Ctrls_Grid();
    const int row = s.Row_Of(ctrl);
    ASSERT_GT(row, 0) << ctrl;
    O_Column* col = grid->get_column_by_id("SEARCH_ORDER");
    const platform::Rect h = grid->Header_Rect(*col);
    platform::simulate_click(*grid, (h.left + h.right) / 2, grid->Get_data_Cell_Top(*col, row) + 4);
    platform::simulate_key(s, vk::kDelete, platform::ShiftState(platform::Shift::ssCtrl));
    platform::simulate_typing(s, order);
    platform::simulate_key(s, vk::kReturn);
  }
};

TEST_P(Dict_Search_Ctrls_Test, TheChosenControlsBecomeTheDictionarysSearchFile) {
  Doc_Form* f = Form_With_Account_Name();
  std::string file;
  ASSERT_TRUE(Create_Search(f, [&](TDict_Search_Ctrls_Form& s) {
    EXPECT_TRUE(s.User_Edit()->Is_Editable() == LOGIC_TRUE) << "a super user may write anybody's search";
    platform::simulate_click(*s.Load_Button());
    for (const char* name : {"DOC_NO", "REF_ACC", "ANAME", "ACC_NAME"}) EXPECT_GT(s.Row_Of(name), 0) << name;
    EXPECT_EQ(s.Row_Of("LINES"), 0) << "grids are not listed";
    Type_Order(s, "ANAME", "10");
    Type_Order(s, "DOC_NO", "2");
    Type_Order(s, "ACC_NAME", "1");
    file = s.Search_File();
    shown.clear();
    platform::simulate_click(*s.Process_Button());
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("SRCH/ZT_DOC_"), std::string::npos) << shown.back();
  }));
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  O_Ini_File ini(file);
  T_Strings sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, (T_Strings{"ACC_NAME", "DOC_NO", "ANAME", "SQL"}));
  EXPECT_EQ(ini.ReadString("ACC_NAME", "TABLE_LETTER", ""), "B");
  EXPECT_EQ(ini.ReadString("ACC_NAME", "LCAPTION", ""), "Account name");
  EXPECT_EQ(ini.ReadString("DOC_NO", "ORDER", ""), "2");
  T_Strings query = ini.Section_By_Name("SQL") ? ini.Section_By_Name("SQL")->ReadStringList("SQL_LINE") : T_Strings{};
  ASSERT_FALSE(query.empty());
  bool joined = false;
  for (const std::string& line : query)
    if (line.find("Left Outer Join &ZT_DACC_TBL B On (A.REF_ACC = B.ACC_ID) )") != std::string::npos) joined = true;
  EXPECT_TRUE(joined) << List2Text(query, "\n");

  // The query the file holds runs, and finds the saved document with its account's name.
  f->Header("Rent", "1001");
  f->lines->Add_Line("1001", 5);
  ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  O_Query q;
  q.SQL = query;
  ASSERT_EQ(q.Open_Query(session_id()), 0) << List2Text(query, "\n");
  ASSERT_TRUE(q.not_eof());
  EXPECT_EQ(q.AsText("A_DOC_NO"), "000001");
  EXPECT_EQ(q.AsText("B_ANAME"), "Account 1001");

  // Loaded again: the orders of the file; all emptied, PROCESS removes the file.
  ASSERT_TRUE(Create_Search(f, [&](TDict_Search_Ctrls_Form& s) {
    platform::simulate_click(*s.Load_Button());
    EXPECT_EQ(s.Ctrls_Grid()->astext("SEARCH_ORDER", s.Row_Of("ANAME")), "10");
    const std::string not_shown = Trim_Text(s.Ctrls_Grid()->astext("SEARCH_ORDER", s.Row_Of("REF_ACC")));
    EXPECT_TRUE(not_shown.empty() || not_shown == "0") << not_shown;
    for (const char* name : {"DOC_NO", "ANAME", "ACC_NAME"}) Type_Order(s, name, "0");
    shown.clear();
    platform::simulate_click(*s.Process_Button());
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("Deleted"), std::string::npos) << shown.back();
  }));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_P(Dict_Search_Ctrls_Test, AGroupingColumnGroupsTheOthersAsMaxima) {
  Doc_Form* f = Form_With_Account_Name();
  O_Dict_Search writer(*f, {{"REF_ACC", "", "", 80, 1, 1}, {"ANAME", "", "", 80, 0, 2}}, "", "");
  const T_Strings& text = writer.Build_Ini_Text();
  ASSERT_FALSE(text.empty());
  const std::string query = List2Text(writer.Query_Lines(), "\n");
  EXPECT_NE(query.find("GROUP BY A.REF_ACC"), std::string::npos) << query;
  EXPECT_NE(query.find(",MAX(A.ANAME) as A_ANAME"), std::string::npos) << query;
  EXPECT_NE(query.find(",A.REF_ACC as A_REF_ACC"), std::string::npos) << query;
  O_Query q;
  q.SQL = writer.Query_Lines();
  EXPECT_EQ(q.Open_Query(session_id()), 0) << query;
}

TEST_P(Dict_Search_Ctrls_Test, AUserWhoIsNoSuperUserWritesHisOwnSearchOnly) {
  Add_User("CLERK", "N");
  set_session_user_id(session_id(), "CLERK");
  Current_User().Local_User_Type = T_User_Type::utNORMAL_USER;
  Doc_Form* f = New_Doc_Form();
  TDict_Search_Ctrls_Form s(nullptr, *f);
  EXPECT_NE(s.User_Edit()->Is_Editable(), LOGIC_TRUE);
  EXPECT_EQ(s.User_Edit()->AsText(), "CLERK");
  s.User_Edit()->AsText("SAM");  // whatever reaches the box
  platform::simulate_click(*s.Load_Button());
  s.Ctrls_Grid()->astext("SEARCH_ORDER", s.Row_Of("DOC_NO"), "1");
  shown.clear();
  EXPECT_EQ(s.Process(), 0);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("_CLERK.SRH"), std::string::npos) << shown.back();
}

// The writer asks itself: whoever calls it, a user who is no super user of the module writes no file
// for everybody or for another user, and no name part leaves the search folder. Nothing of the refused
// writes exists afterwards, nor is the file already there removed.
TEST_P(Dict_Search_Ctrls_Test, TheWriterRefusesAnotherUsersFileAndANameOutsideItsFolder) {
  Doc_Form* f = Form_With_Account_Name();
  const std::vector<T_Dict_Search_Col> chosen = {{"DOC_NO", "الرقم", "Number", 90, 0, 1}};
  std::string general;
  ASSERT_EQ(Write_Dict_Search_File(*f, chosen, "", "", general), 0);
  ASSERT_TRUE(std::filesystem::exists(general)) << general;
  const std::filesystem::path folder = std::filesystem::path(general).parent_path();
  const auto files_in = [](const std::filesystem::path& dir) {
    std::error_code ec;
    int n = 0;
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
      ++n;
    return n;
  };
  const int before = files_in(folder), parent_before = files_in(folder.parent_path());

  struct Case {
    const char* module;
    const char* user;
  };
  for (const Case& c : {Case{"../x", ""}, Case{"", "../../ADM"}, Case{"GL", "A/B"}, Case{"G L", ""}}) {
    std::string file = "kept";
    EXPECT_EQ(Write_Dict_Search_File(*f, chosen, c.module, c.user, file), SEARCH_FILE_BAD_NAME)
        << c.module << " " << c.user;
    EXPECT_TRUE(file.empty());
  }
  EXPECT_EQ(files_in(folder), before);
  EXPECT_EQ(files_in(folder.parent_path()), parent_before);

  Add_User("CLERK", "N");
  set_session_user_id(session_id(), "CLERK");
  Current_User().Local_User_Type = T_User_Type::utNORMAL_USER;
  for (const char* user : {"", "ADM"}) {
    std::string file;
    EXPECT_EQ(Write_Dict_Search_File(*f, chosen, "", user, file), ADMIN_ONLY) << user;
    EXPECT_TRUE(file.empty());
  }
  // Not even the deletion an empty choice makes.
  std::string file;
  EXPECT_EQ(Write_Dict_Search_File(*f, {}, "", "", file), ADMIN_ONLY);
  EXPECT_TRUE(std::filesystem::exists(general)) << general;
  // His own file he writes, and it reads back.
  ASSERT_EQ(Write_Dict_Search_File(*f, chosen, "", "clerk", file), 0);
  O_Ini_File ini(file);
  EXPECT_EQ(ini.ReadString("DOC_NO", "LCAPTION", ""), "Number");
  EXPECT_EQ(ini.ReadString("DOC_NO", "TABLE_LETTER", ""), "A");
  EXPECT_EQ(std::filesystem::path(file).parent_path(), folder);
}

// A code whose row is keyed by a fixed value before the code (here the account's flag "0") joins
// on that value as a parameter: the file's query names ":SRCH_B_HELD" and its "[SQL_PARAMS]" holds the
// value, which the search binds when it runs (F5 in the document number). A value tampered into the
// file stays a value: it matches no account and changes nothing else.
TEST_P(Dict_Search_Ctrls_Test, AJoinsFixedKeyValueIsAParameterOfTheSavedSearch) {
  Doc_Form* f = Form_With_Account_Name();
  for (const char* account : {"1001", "1002"}) {
    f->Header(std::string("Paid from ") + account, account);
    f->lines->Add_Line("1001", 5);
    ASSERT_EQ(f->Do_Save(), 0) << (shown.empty() ? "" : shown.back());
  }
  O_Query change;
  change.SQL = {"Update &ZT_DACC_TBL Set HELD = \"X\" Where ACC_ID = \"1002\""};
  ASSERT_EQ(change.Exec_Query(session_id()), 0);
  O_Dict* accounts = get_session_dict(session_id(), "ZT_DACC");
  ASSERT_NE(accounts, nullptr);
  accounts->AFld_Name_List = {"HELD", "ACC_ID"};
  accounts->Init_Value.AsText("0");

  std::string file;
  ASSERT_EQ(Write_Dict_Search_File(*f, {{"DOC_NO", "الرقم", "Number", 90, 0, 1}, {"ACC_NAME", "", "Account", 150, 0, 2}},
                                   "", "", file),
            0);
  O_Ini_File ini(file);
  const T_Strings query = ini.Section_By_Name("SQL")->ReadStringList("SQL_LINE");
  const std::string text = List2Text(query, "\n");
  EXPECT_NE(text.find("Left Outer Join &ZT_DACC_TBL B On (B.HELD = :SRCH_B_HELD AND A.REF_ACC = B.ACC_ID) )"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find('"'), std::string::npos) << "no value is text of the query: " << text;
  EXPECT_EQ(ini.ReadString("SQL_PARAMS", "SRCH_B_HELD", "?"), "0");

  // The search screen of the file: each document with its account's name where the account is not held.
  std::vector<std::pair<std::string, std::string>> rows;
  host.on_form("S_" + Upper_Text(std::filesystem::path(file).stem().string()), [&](platform::Form& form) {
    auto* s = dynamic_cast<TO_DICT_SEARCH_FORM*>(&form);
    EXPECT_NE(s, nullptr);
    if (s == nullptr) return platform::mrCancel;
    O_Query_Search_Grid* g = s->Query_Grid();
    for (int row = 1; row <= g->Last_Visible_Record(); ++row)
      rows.emplace_back(g->Row_Record(row)->Name_AsText("A_DOC_NO"), g->Row_Record(row)->Name_AsText("B_ANAME"));
    return platform::mrCancel;
  });
  auto search = [&] {
    rows.clear();
    auto* key = dynamic_cast<O_PreEDIT*>(f->Ctrl("DOC_NO"));
    EXPECT_NE(key, nullptr);
    if (key == nullptr) return rows;
    f->Do_Clear_Form(f);
    f->show();
    f->focus_control(&key->EDIT(), true);
    platform::simulate_key(*f, vk::f(5));
    return rows;
  };
  using Rows = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(search(), (Rows{{"000001", "Account 1001"}, {"000002", ""}}));

  // Tampered: the value is compared as it stands, whatever quotes it holds.
  O_Ini_File tampered(file);
  tampered.WriteString("SQL_PARAMS", "SRCH_B_HELD", "0\" OR \"1\"=\"1");
  ASSERT_EQ(tampered.write_Ini_File(file), 0);
  EXPECT_EQ(search(), (Rows{{"000001", ""}, {"000002", ""}}));
  EXPECT_TRUE(host.unexpected.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Dict_Search_Ctrls_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
