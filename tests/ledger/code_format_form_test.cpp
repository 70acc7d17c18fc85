// The code format form ("Id Format" of the System Tools): the administrator chooses the ledger's
// accounts, types level widths and watches the width follow; an empty level in the middle is refused
// as it is typed; "Save" writes the format, and an account chart that already holds codes keeps its
// format whatever is typed. A segmented code takes its width from its segments' dictionaries and a
// format that is no longer segmented drops its segment rows (the additional-data rows stay). A clerk
// logged in through the log-in is refused the save.

#include "database/connections.h"
#include "database/records.h"
#include "database/session_connections.h"
#include "database/sessions.h"
#include "database/table_registry.h"
#include "dictionary/code_format_def.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "controls/dict_edit.h"
#include "forms/code_format_form.h"
#include "forms/voucher_number_form.h"
#include "forms/med_form.h"
#include "forms/popup_menu.h"
#include "forms/pre_form.h"
#include "foundation/globals.h"
#include "gl_form_fixture.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Code_Format_Form_Test : public GL_Form_Test {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    // The ledger is the program's module, as its start makes it.
    Add_Linked_Module("GL");
    Register_Code_Format_Form();
  }
  void TearDown() override {
    Set_Form_Admin_Entry_Opener("DICT_ID_FORMAT", nullptr);
    Unregister_Form_Class(TAbs_ID_DEF_FORM::Form_Id);
    Unregister_Form_Class(TAbs_ID_Vouchers::Form_Id);
    std::erase(Linked_Modules(), std::string("GL"));
    GL_Form_Test::TearDown();
  }

  // The form as the menu item opens it (its id in the System Tools branch), on the chosen entry.
  TAbs_ID_DEF_FORM* Open_On(const std::string& dict_id) {
    auto* f = Open<TAbs_ID_DEF_FORM>("Abs_ID_DEF_FORM");
    if (f == nullptr) return nullptr;
    EXPECT_TRUE(f->Choose_Module("GL"));
    EXPECT_TRUE(f->Choose_Dict(dict_id)) << dict_id;
    return f;
  }
  static void Choose_Separator(TAbs_ID_DEF_FORM* f, const std::string& sep) {
    O_ComboBox* c = f->Combo("DICT_SEPARATOR");
    for (int i = 0; i < c->Items_Count(); ++i)
      if (c->get_buffer_ltext(i) == sep) {
        c->Selected_Item(i);
        return;
      }
    FAIL() << "no separator " << sep;
  }
  static void Press_Save(TAbs_ID_DEF_FORM* f) {
    O_Bar_Btn* save = f->Panel()->Button("SYS_BTN_PROCESS");
    ASSERT_NE(save, nullptr);
    save->click();
  }
  std::string Stored(const std::string& dict_id, const char* column) {
    auto rows = Rows({"Select A." + std::string(column) + " As V From &S_DICT_TBL A",
                      "Where A.DICT_ID = \"" + dict_id + "\" And A.COMP_ID = \"001\""});
    return rows->Rows_Count() > 0 ? Trim_Text(rows->Get_Cell_AsText("V", 0)) : std::string("<none>");
  }
  // A principal of the company logged in through the log-in, as the program's log-in does.
  void Log_In_As(const std::string& id, T_User_Type type) {
    O_User user;
    user.session_id = session_id();
    user.Comp_Id = "001";
    user.SetId(id);
    user.Name.Assign("م " + id, "User " + id);
    user.Local_User_Type = type;
    user.Set_Password(id + "-pass1");
    ASSERT_EQ(save_security_object(user), 0);
    if (type != T_User_Type::utADMIN_USER) {
      auto* gl = new O_Module_Security_Class(&user, "GL");
      gl->User_Type = type;
      ASSERT_EQ(save_module_security(*gl), 0);
    }
    forget_session_authentication(session_id());
    ASSERT_EQ(login_user(session_id(), "GL", id, id + "-pass1", "001"), 0);
  }
  long long Segment_Rows(const std::string& dict_id, const char* kind) {
    return Count("S_EXTRA_DATA_CONFIG_TBL",
                 "A.DICT_ID = \"" + dict_id + "\" And A." + std::string(kind) + " = \"1\"");
  }
};

TEST_P(Code_Format_Form_Test, LevelsGiveTheWidthAGapIsRefusedAndTheSaveWritesTheFormat) {
  TAbs_ID_DEF_FORM* f = Open_On("ACC");
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->Dict(), nullptr);
  // The ledger's accounts are 1-22-333-4444: shown as stored.
  EXPECT_EQ(Value(f, "LEVEL4"), "4");
  EXPECT_EQ(Value(f, "WIDTH"), "13");
  EXPECT_EQ(Value(f, "MAX_WIDTH"), std::to_string(std::max(20, f->Dict()->Max_Width())));
  Png(*f, "code_format_before_" + std::string(maria() ? "maria" : "sqlite"));

  Type(f, "LEVEL4", "");
  Type(f, "LEVEL3", "3");
  Type(f, "LEVEL2", "2");
  Type(f, "LEVEL1", "1");
  EXPECT_EQ(Value(f, "WIDTH"), "8");
  Choose_Separator(f, "");
  EXPECT_EQ(Value(f, "WIDTH"), "6");
  Choose_Separator(f, "-");
  EXPECT_EQ(Value(f, "WIDTH"), "8");
  // Level 5 while level 4 is empty: refused as it is typed, the width as it was.
  shown.clear();
  Type(f, "LEVEL5", "2");
  EXPECT_TRUE(Last_Shown(EMPTY_MIDDLE_LEVEL)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Value(f, "WIDTH"), "8");
  Type(f, "LEVEL5", "");
  Png(*f, "code_format_levels_" + std::string(maria() ? "maria" : "sqlite"));
  f->Language(T_Language::ARABIC);
  Png(*f, "code_format_levels_arabic_" + std::string(maria() ? "maria" : "sqlite"));
  f->Language(T_Language::LATIN);

  shown.clear();
  Press_Save(f);
  EXPECT_TRUE(Last_Shown(DATA_SAVED)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored("ACC", "LEVEL1"), "1");
  EXPECT_EQ(Stored("ACC", "LEVEL2"), "2");
  EXPECT_EQ(Stored("ACC", "LEVEL3"), "3");
  EXPECT_EQ(Stored("ACC", "LEVEL4"), "0");
  EXPECT_EQ(Stored("ACC", "SEPARATOR"), "-");
  EXPECT_EQ(get_session_dict(session_id(), "ACC")->Format.Length(), 8);

  // A width above the entry's maximum is refused whole.
  const int max = std::max(20, f->Dict()->Max_Width());
  Type(f, "LEVEL1", std::to_string(max - 5));
  ASSERT_EQ(Value(f, "LEVEL1"), std::to_string(max - 5));
  shown.clear();
  Press_Save(f);
  EXPECT_TRUE(Last_Shown(CODE_TOO_WIDE)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored("ACC", "LEVEL1"), "1");
  EXPECT_EQ(get_session_dict(session_id(), "ACC")->Format.Length(), 8);
}

// The activities and analytical numbers are trees of levels (their tables keep a level field) though
// their one-level start format sets no separator: after Level 1 the user reaches Level 2 by Tab or
// by a click, not the sample, and saves a two-level format.
TEST_P(Code_Format_Form_Test, ACodeTreeOfOneLevelTakesASecondLevelByTabOrClick) {
  for (const bool by_click : {false, true}) {
    const std::string dict = by_click ? "ID" : "PRJ";
    SCOPED_TRACE(dict);
    TAbs_ID_DEF_FORM* f = Open_On(dict);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Value(f, "LEVEL2").empty());
    auto* level1 = dynamic_cast<platform::WinControl*>(f->Ctrl("LEVEL1")->Edit_Ctrl());
    auto* level2 = dynamic_cast<platform::WinControl*>(f->Ctrl("LEVEL2")->Edit_Ctrl());
    auto* sample = dynamic_cast<platform::WinControl*>(f->Sample()->Edit_Ctrl());
    ASSERT_TRUE(level1 && level2 && sample);
    platform::simulate_click(*level1);
    ASSERT_TRUE(level1->focused());
    if (auto* edit = dynamic_cast<platform::Edit*>(level1)) edit->select_all();
    platform::simulate_typing(*f, "3");
    if (by_click)
      platform::simulate_click(*level2);
    else
      platform::simulate_key(*f, platform::vk::kTab);
    EXPECT_TRUE(level2->focused());
    EXPECT_FALSE(sample->focused());
    platform::simulate_typing(*f, "4");
    platform::simulate_key(*f, platform::vk::kTab);
    EXPECT_EQ(Value(f, "LEVEL1"), "3");
    EXPECT_EQ(Value(f, "LEVEL2"), "4");
    EXPECT_TRUE(Trim_Text(f->Sample()->AsText()).empty());
    EXPECT_EQ(Value(f, "WIDTH"), "7");
    Png(*f, "code_format_two_levels_" + dict + (maria() ? "_maria" : "_sqlite"));
    shown.clear();
    Press_Save(f);
    EXPECT_TRUE(Last_Shown(DATA_SAVED)) << (shown.empty() ? "" : shown.back());
    EXPECT_EQ(Stored(dict, "LEVEL1"), "3");
    EXPECT_EQ(Stored(dict, "LEVEL2"), "4");
    EXPECT_EQ(get_session_dict(session_id(), dict)->Format.Max_levels(), 2);
    delete f;
  }
}

TEST_P(Code_Format_Form_Test, AChartThatHoldsCodesKeepsItsFormat) {
  Add_Account("1-00-000-0000", "0", "0");
  TAbs_ID_DEF_FORM* f = Open_On("ACC");
  ASSERT_NE(f, nullptr);
  Type(f, "LEVEL4", "");
  EXPECT_EQ(Value(f, "WIDTH"), "8");
  shown.clear();
  Press_Save(f);
  EXPECT_TRUE(Last_Shown(CODE_HAS_DATA)) << (shown.empty() ? "" : shown.back());
  // Nothing written, the entry as it was.
  EXPECT_EQ(Stored("ACC", "LEVEL4"), "<none>");
  EXPECT_EQ(get_session_dict(session_id(), "ACC")->Format.Length(), 13);
  EXPECT_EQ(get_session_dict(session_id(), "ACC")->Format.Levels().Get(4), 4);
  // The accounts form is not open: one is made to read its controls and freed.
  Tick(f, "AUTO_SERIAL");
  f->Load_Form_Dict_BtnClick();
  EXPECT_GT(f->Combo("DICT_SELECTED")->Items_Count(), 1);
  EXPECT_EQ(Find_Open_Form("GL_AC_FORM"), nullptr);
}

// The count that tells whether the chart holds codes failing (the table out of reach) is no "no codes":
// the change is refused with the failure and nothing is written; once the count reads again, the
// chart's codes refuse it as before.
TEST_P(Code_Format_Form_Test, AFailedCountOfTheStoredCodesRefusesTheChangeWithTheFailure) {
  Add_Account("1-00-000-0000", "0", "0");
  TAbs_ID_DEF_FORM* f = Open_On("ACC");
  ASSERT_NE(f, nullptr);
  Type(f, "LEVEL4", "");
  const O_Table_Info* table = Registered_Table_By_Name("ACC_TABLE");
  ASSERT_NE(table, nullptr);
  O_DB_Info* db = get_table_db_info(session_id(), *table);
  ASSERT_NE(db, nullptr);
  const std::string physical = Physical_Table_Name_By_Name(session_id(), "ACC_TABLE");
  ASSERT_EQ(Exec_Sql(session_id(), {"Alter Table &ACC_TABLE Rename To ACC_AWAY"}), 0);
  shown.clear();
  Press_Save(f);
  ASSERT_FALSE(shown.empty());
  EXPECT_FALSE(Last_Shown(DATA_SAVED)) << shown.back();
  EXPECT_FALSE(Last_Shown(CODE_HAS_DATA)) << shown.back();
  EXPECT_EQ(Stored("ACC", "LEVEL4"), "<none>");
  EXPECT_EQ(get_session_dict(session_id(), "ACC")->Format.Length(), 13);
  ASSERT_EQ(Exec_Sql_Db(session_id(), {"Alter Table ACC_AWAY Rename To " + physical}, nullptr, db), 0);
  test_db::Forget_Table_Answers();
  shown.clear();
  Press_Save(f);
  EXPECT_TRUE(Last_Shown(CODE_HAS_DATA)) << (shown.empty() ? "" : shown.back());
  delete f;
}

TEST_P(Code_Format_Form_Test, AClerkLoggedInIsRefusedTheSave) {
  Log_In_As("CLERK", T_User_Type::utNORMAL_USER);

  TAbs_ID_DEF_FORM* f = Open_On("ACC");
  ASSERT_NE(f, nullptr);
  Type(f, "LEVEL4", "");
  shown.clear();
  Press_Save(f);
  EXPECT_TRUE(Last_Shown(-1101)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored("ACC", "LEVEL4"), "<none>");
  EXPECT_EQ(get_session_dict(session_id(), "ACC")->Format.Length(), 13);
}

// The accounts' definition form offers "Code formating" to an administrator: the form opens on the
// accounts alone, in their module alone; with an automatic number, "Load Form Controls" lists the
// dictionaries of the accounts form's own data controls, the key's not among them.
TEST_P(Code_Format_Form_Test, TheAccountsFormOpensItForTheAccountsAlone) {
  Log_In_As("ADM", T_User_Type::utADMIN_USER);
  auto* accounts = Open<O_MedForm>("GL_AC_FORM");
  ASSERT_NE(accounts, nullptr);
  O_Form_PopupMenu* menu = accounts->APopupMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->Get_Menu_By_Name("DICT_ID_FORMAT"), nullptr);
  menu->Get_Menu_By_Name("DICT_ID_FORMAT")->click();
  TAbs_ID_DEF_FORM* f = nullptr;
  for (platform::Form* open : platform::Application::instance().forms())
    if (auto* codes = dynamic_cast<TAbs_ID_DEF_FORM*>(open)) f = codes;
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Combo("MODULES")->Items_Count(), 1);
  ASSERT_EQ(f->Combo("DICT_NAME")->Items_Count(), 1);
  EXPECT_EQ(f->Combo("DICT_NAME")->get_buffer_ltext(0), "ACC");
  ASSERT_NE(f->Dict(), nullptr);
  EXPECT_EQ(f->Dict()->Id(), "ACC");

  Tick(f, "AUTO_SERIAL");
  ASSERT_EQ(Value(f, "AUTO_SERIAL"), "1");
  EXPECT_EQ(Value(f, "LEVEL2"), "");
  f->Load_Form_Dict_BtnClick();
  O_ComboBox* prefixes = f->Combo("DICT_SELECTED");
  ASSERT_GT(prefixes->Items_Count(), 1);
  EXPECT_EQ(prefixes->get_buffer_ltext(0), "");
  for (int i = 0; i < prefixes->Items_Count(); ++i) EXPECT_NE(prefixes->get_buffer_ltext(i), "ACC");
}

// The activities get codes of 3 and the document types codes of 4; a cost centre made of an
// activity and a document type, joined by "-", is 8 wide, kept as its one level. Made flat again, it
// keeps no segment rows; its additional-data row stays.
TEST_P(Code_Format_Form_Test, SegmentsGiveTheWidthAndAFlatFormatDropsThem) {
  TAbs_ID_DEF_FORM* f = Open_On("PRJ");
  ASSERT_NE(f, nullptr);
  for (const auto& [dict, width] : {std::pair{"PRJ", "3"}, std::pair{"DOC", "4"}}) {
    ASSERT_TRUE(f->Choose_Dict(dict));
    Type(f, "LEVEL1", width);
    shown.clear();
    Press_Save(f);
    ASSERT_TRUE(Last_Shown(DATA_SAVED)) << dict << " " << (shown.empty() ? "" : shown.back());
  }
  ASSERT_TRUE(f->Choose_Dict("CC"));
  Tick(f, "SEGMENTED");
  ASSERT_EQ(Value(f, "SEGMENTED"), "1");
  Choose_Separator(f, "-");
  O_Grid* g = f->Segment_Grid();
  ASSERT_NE(g, nullptr);
  g->get_column_by_id("DICT_COMBO")->Set_AsText(1, "PRJ");
  g->get_column_by_id("DICT_COMBO")->Set_AsText(g->Add_Empty_Row(), "DOC");
  f->Refresh_Width();
  EXPECT_EQ(Value(f, "WIDTH"), "8");
  EXPECT_EQ(Value(f, "LEVEL1"), "8");
  Png(*f, "code_format_segments_" + std::string(maria() ? "maria" : "sqlite"));
  shown.clear();
  Press_Save(f);
  ASSERT_TRUE(Last_Shown(DATA_SAVED)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored("CC", "LEVEL1"), "8");
  EXPECT_EQ(Segment_Rows("CC", "OBJ_SEGMENT"), 2);
  EXPECT_EQ(get_session_dict(session_id(), "CC")->Format.Segments().Count(), 2);
  EXPECT_EQ(get_session_dict(session_id(), "CC")->Format.Length(), 8);

  // An additional field of the cost centres (the extra-data definition's row), then the flat format.
  ASSERT_EQ(Add("S_EXTRA_DATA_CONFIG_TBL", {{"MODULE_ID", "GL"}, {"COMP_ID", "001"}, {"DICT_ID", "CC"},
                                            {"RELATED_DICT", "CURR"}, {"OBJ_ADD", "1"}, {"OBJ_SEGMENT", "0"}}),
            0);
  Tick(f, "SEGMENTED");
  ASSERT_EQ(Value(f, "SEGMENTED"), "0");
  Type(f, "LEVEL1", "6");
  shown.clear();
  Press_Save(f);
  ASSERT_TRUE(Last_Shown(DATA_SAVED)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Segment_Rows("CC", "OBJ_SEGMENT"), 0);
  EXPECT_EQ(Segment_Rows("CC", "OBJ_ADD"), 1);
  EXPECT_EQ(get_session_dict(session_id(), "CC")->Format.Length(), 6);
}

INSTANTIATE_TEST_SUITE_P(Engines, Code_Format_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

// The ledger's voucher numbering on the "Vouchers Format" form: the kind of serial turns the automatic
// number and the padding on and off; the save stores the width and a user prefix switched off as
// width 0, whatever its box shows; once a document of the entry exists the numbering stays.
class Voucher_Number_Form_Test : public Code_Format_Form_Test {
 protected:
  TAbs_ID_Vouchers* Open_Vouchers() {
    auto* f = Open<TAbs_ID_Vouchers>("Abs_ID_Vouchers");
    if (f == nullptr) return nullptr;
    EXPECT_TRUE(f->Choose_Module("GL"));
    return f;
  }
  static void Choose_Type(TAbs_ID_Vouchers* f, const std::string& letter) {
    O_ComboBox* c = f->Combo("AUTO_TYPE");
    for (int i = 0; i < c->Items_Count(); ++i)
      if (c->get_buffer_ltext(i) == letter) {
        c->Selected_Item(i);
        return;
      }
    FAIL() << "no auto type " << letter;
  }
};

TEST_P(Voucher_Number_Form_Test, TheSerialKindDrivesTheNumberAndTheSaveStoresIt) {
  TAbs_ID_Vouchers* f = Open_Vouchers();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->Dict(), nullptr) << "no voucher entry listed";
  const std::string id = f->Dict()->Id();
  Choose_Type(f, "Y");
  EXPECT_EQ(Value(f, "AUTO_NUMBER"), "1");
  EXPECT_EQ(Value(f, "PAD_ZERO"), "1");
  Type(f, "START_NUM", "100");
  EXPECT_EQ(Value(f, "START_NUM"), "100");
  Choose_Type(f, "");
  EXPECT_EQ(Value(f, "AUTO_NUMBER"), "0");
  Choose_Type(f, "C");
  Type(f, "WIDTH", "8");
  Tick(f, "USE_USER_AS_PREFIX");
  Type(f, "USER_WIDTH", "3");
  Tick(f, "USE_USER_AS_PREFIX");
  EXPECT_EQ(Value(f, "USE_USER_AS_PREFIX"), "0");
  Png(*f, "voucher_number_" + std::string(maria() ? "maria" : "sqlite"));
  f->Language(T_Language::ARABIC);
  Png(*f, "voucher_number_arabic_" + std::string(maria() ? "maria" : "sqlite"));
  f->Language(T_Language::LATIN);
  shown.clear();
  O_Bar_Btn* save = f->Panel()->Button("SYS_BTN_PROCESS");
  ASSERT_NE(save, nullptr);
  save->click();
  ASSERT_TRUE(Last_Shown(DATA_SAVED)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored(id, "WIDTH"), "8");
  EXPECT_EQ(Stored(id, "AUTO_TYPE"), "C");
  EXPECT_EQ(Stored(id, "START_NUM"), "100");
  const O_Dict* dict = get_session_dict(session_id(), id);
  EXPECT_EQ(dict->Format.Length(), 8);
  EXPECT_EQ(dict->user_prefix_width, 0);
  EXPECT_NE(Stored(id, "S_PARAM").find("USER=0"), std::string::npos) << Stored(id, "S_PARAM");
}

TEST_P(Voucher_Number_Form_Test, AClerkLoggedInIsRefusedTheSave) {
  Log_In_As("CLERK", T_User_Type::utNORMAL_USER);
  TAbs_ID_Vouchers* f = Open_Vouchers();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->Dict(), nullptr);
  const std::string id = f->Dict()->Id();
  const int width = f->Dict()->Format.Length();
  Type(f, "WIDTH", std::to_string(width + 1));
  shown.clear();
  f->Panel()->Button("SYS_BTN_PROCESS")->click();
  EXPECT_TRUE(Last_Shown(-1101)) << (shown.empty() ? "" : shown.back());
  EXPECT_EQ(Stored(id, "WIDTH"), "<none>");
  EXPECT_EQ(get_session_dict(session_id(), id)->Format.Length(), width);
}

INSTANTIATE_TEST_SUITE_P(Engines, Voucher_Number_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
